#include "drivers/capture/dazzle/forms/dazzlevak.h"

#include <QApplication>
#include <QPixmap>

#include <mutex>

#include "platform/twips.h"

namespace dazzle {

// The newest frame waits here for the window's thread; a frame that comes while one is on its way
// replaces it.
struct Dazzlevak::Deel {
  std::mutex m;
  QImage beeld;
  bool gepland = false;
  Dazzlevak* vak = nullptr;
};

Dazzlevak::Dazzlevak(std::unique_ptr<DazzleStreamCapture> besturing, QWidget* ouder)
    : QLabel(ouder), deel_(std::make_shared<Deel>()), besturing_(std::move(besturing)) {
  setObjectName("DazzleStreamCapture1");
  setStyleSheet("background: black");
  deel_->vak = this;
  if (auto* echt = dynamic_cast<DazzleBesturing*>(besturing_.get())) {
    echt->scherm_zetten([d = deel_](const QImage& b) {
      {
        std::lock_guard l(d->m);
        d->beeld = b;
        if (d->gepland) return;
        d->gepland = true;
      }
      QMetaObject::invokeMethod(
          qApp,
          [d] {
            QImage b;
            Dazzlevak* vak = nullptr;
            {
              std::lock_guard l(d->m);
              b = d->beeld;
              d->gepland = false;
              vak = d->vak;
            }
            if (vak && vak->isVisible() && !b.isNull()) vak->setPixmap(QPixmap::fromImage(b.scaled(vak->size())));
          },
          Qt::QueuedConnection);
    });
  }
}

Dazzlevak::~Dazzlevak() {
  {
    std::lock_guard l(deel_->m);
    deel_->vak = nullptr;
  }
  // the control goes before the box it paints: a film it writes is closed whole
  besturing_.reset();
}

void Dazzlevak::container_zetten(const std::string& naam, const platform::Waarde& waarde) {
  const int px = twips_naar_pixels(waarde.getal());
  if (naam == "Left")
    move(px, y());
  else if (naam == "Top")
    move(x(), px);
  else if (naam == "Width")
    resize(std::max(0, px), height());
  else if (naam == "Height")
    resize(width(), std::max(0, px));
  else if (naam == "Visible")
    setVisible(waarde.waar());
  besturing_->container_zetten(naam, waarde);
}

std::unique_ptr<DazzleStreamCapture> besturing_voor_bron(const std::string& bron_tekst) {
  return std::make_unique<DazzleBesturing>(bron_uit_tekst(bron_tekst));
}

void bovenop_zetten(QWidget* venster, bool bovenop) {
  if (venster->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == bovenop) return;
  const QRect plek = venster->geometry();
  const bool zichtbaar = venster->isVisible();
  venster->setWindowFlag(Qt::WindowStaysOnTopHint, bovenop);
  venster->setGeometry(plek);
  if (zichtbaar) venster->show();
}

void plaatsen(QWidget* w, int links, int boven, int breed, int hoog) {
  w->setGeometry(twips_naar_pixels(links), twips_naar_pixels(boven), twips_naar_pixels(breed), twips_naar_pixels(hoog));
}

}  // namespace dazzle
