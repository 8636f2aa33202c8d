#include "platform/forms/schermbeeld.h"

#include "platform/deur_beeld.h"
#include "platform/meldingen.h"
#include "platform/schermtekst.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cerrno>

namespace platform {

bool Schermbeeld::Capture(QWidget* terugval) {
  QWidget* venster = QApplication::activeWindow();
  if (!venster && terugval) venster = terugval->window();
  beeld_ = venster ? venster->grab().toImage() : QImage();
  return !beeld_.isNull();
}

bool Schermbeeld::Capture(const QImage& beeld) {
  beeld_ = beeld;
  return !beeld_.isNull();
}

bool Schermbeeld::Store(std::string& fout) const {
  if (beeld_.isNull()) {
    fout = schermmelding(990, "geen beeld vastgelegd");
    return false;
  }
  // through the door: written whole beside the name and renamed over it; a name taken by a pipe,
  // a device or a read-only file is refused before anything is written
  const int f = beeld_schrijven(beeld_, FileName, "JPG");
  if (f == EINVAL) fout = schermmelding(991, "JPEG niet geschreven");
  else if (f != 0) fout = pad_als_tekst(FileName) + schermmelding(616, ": kan niet schrijven");
  return f == 0;
}

}  // namespace platform
