#pragma once
// The picture buffer of the report pages: a picture from a file or from an image list, its size
// in pixels, a crop, and the picture stretched into a rectangle of a device in device pixels.
#include <QImage>

#include <string>
#include <vector>

namespace platform {

class Tekenvlak;

class Beeldbuffer {
 public:
  // False (and an empty buffer) when the file is missing or no picture.
  bool laden(const std::string& pad);
  void laden(const QImage& beeld) { beeld_ = beeld; }
  bool leeg() const { return beeld_.isNull(); }
  int breedte_pixels() const { return beeld_.width(); }
  int hoogte_pixels() const { return beeld_.height(); }
  // Keeps the part from (x, y) of that size; a rectangle outside the picture keeps what overlaps.
  void bijsnijden(int x, int y, int breedte, int hoogte);
  // Stretches the picture into the rectangle, given in device pixels of the surface.
  void tekenen(Tekenvlak& vlak, double links, double boven, double breedte, double hoogte) const;
  const QImage& beeld() const { return beeld_; }

 private:
  QImage beeld_;
};

// A numbered list of pictures (1-based, as the image lists of the windows count them).
class Beeldlijst {
 public:
  Beeldlijst() = default;
  // The files of the list, in order; a file that cannot be read leaves its place empty.
  explicit Beeldlijst(const std::vector<std::string>& paden);
  int aantal() const { return static_cast<int>(beelden_.size()); }
  // Picture `nummer`; an error naming the number when the list has none there.
  const QImage& beeld(int nummer) const;

 private:
  std::vector<QImage> beelden_;
};

}  // namespace platform
