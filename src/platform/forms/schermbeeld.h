#pragma once
// The picture buffer: takes a picture of the window the user works in and saves it as a JPEG
// file, for the still of an observation when no camera card is there to take one.
#include <string>

#include <QImage>

class QWidget;

namespace platform {

class Schermbeeld {
 public:
  // Captures the active window; `terugval` when no window is active (a screen without focus).
  // False when there is nothing to capture.
  bool Capture(QWidget* terugval);
  // Takes this picture instead (the film's frame, which a capture of the window cannot see).
  bool Capture(const QImage& beeld);
  std::string FileName;
  // Saves the captured picture to `FileName` as a JPEG file, written beside it first and then put
  // in its place, so that a reader never sees half a picture. False with the reason.
  bool Store(std::string& fout) const;

 private:
  QImage beeld_;
};

}  // namespace platform
