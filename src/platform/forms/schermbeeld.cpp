#include "platform/forms/schermbeeld.h"

#include "platform/meldingen.h"

#include <QApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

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
  QSaveFile bestand(QString::fromLocal8Bit(FileName.c_str()));
  if (!bestand.open(QIODevice::WriteOnly)) {
    fout = bestand.errorString().toStdString();
    return false;
  }
  if (!beeld_.save(&bestand, "JPG") || !bestand.commit()) {
    fout = bestand.errorString().isEmpty() ? schermmelding(991, "JPEG niet geschreven") : bestand.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace platform
