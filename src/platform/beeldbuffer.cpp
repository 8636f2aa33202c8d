/*
 * Holds pictures read through beeld_lezen, either one that can be cropped and drawn or a numbered
 * list. A failed load or a crop without overlap leaves a null picture.
 */
#include "platform/beeldbuffer.h"

#include "platform/deur_beeld.h"
#include "platform/tekenvlak.h"
#include "platform/meldingen.h"

#include <stdexcept>

namespace platform {

bool Beeldbuffer::laden(const std::string& pad) {
  const QImage nieuw = beeld_lezen(pad);
  if (nieuw.isNull()) {
    beeld_ = QImage();
    return false;
  }
  beeld_ = nieuw;
  return true;
}

void Beeldbuffer::bijsnijden(int x, int y, int breedte, int hoogte) {
  const QRect deel = QRect(x, y, breedte, hoogte).intersected(beeld_.rect());
  beeld_ = deel.isEmpty() ? QImage() : beeld_.copy(deel);
}

void Beeldbuffer::tekenen(Tekenvlak& vlak, double links, double boven, double breedte, double hoogte) const {
  // PaintPicture is given twips: at 15 twips per pixel, a width of 100 pixels becomes 1500.
  const double tx = vlak.TwipsPerPixelX();
  const double ty = vlak.TwipsPerPixelY();
  vlak.PaintPicture(beeld_, links * tx, boven * ty, breedte * tx, hoogte * ty);
}

Beeldlijst::Beeldlijst(const std::vector<std::string>& paden) {
  for (const auto& p : paden) {
    // An unreadable file still takes a place, so the numbers after it do not shift.
    beelden_.push_back(beeld_lezen(p));
  }
}

const QImage& Beeldlijst::beeld(int nummer) const {
  // The range tests come first, so the index is valid when the picture is tested for null.
  if (nummer < 1 || nummer > aantal() || beelden_[static_cast<size_t>(nummer - 1)].isNull())
    throw std::out_of_range(schermmelding(1087, "Beeld %1 bestaat niet", {std::to_string(nummer)}));
  return beelden_[static_cast<size_t>(nummer - 1)];
}

}  // namespace platform
