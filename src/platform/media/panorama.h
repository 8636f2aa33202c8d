#pragma once
// The geometry of a panoramic film: a forward-looking wide-angle camera in a pipe puts the whole
// pipe wall in one round picture, the far end in the centre and the wall near the camera at the
// rim. From that frame we draw
// - a perspective view: what an ordinary camera would see looking in a chosen direction with a
//   chosen field of view, by remapping the frame;
// - the unfolded wall: the ring between two radii around the centre unrolled into a strip, the
//   angle across (from 12 o'clock clockwise over 3, 6 and 9 back to 12) and the radius down
//   (inner radius on top).
//
// The lens is equidistant (the angle from the axis grows with the distance from the centre) and
// sees 180 degrees across the largest circle that fits the frame. Clock positions are as seen
// looking into the pipe: 12 up, 3 right, 6 down, 9 left. Directions are in degrees: pan to the
// right, tilt up.
#include <QImage>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::media {

// The round picture of the lens in a frame.
struct Lens {
  double cx = 0, cy = 0;  // centre, pixels
  double straal = 0;      // radius of the picture circle, pixels
  double halve_hoek = 90; // angle from the axis at the circle's rim, degrees
};
// The lens of a frame of this size: the largest circle around the frame's centre.
Lens lens_van(QSize frame);

// The angle of a clock position (hours, 12 = 0) in degrees clockwise from 12 o'clock.
double klok_hoek(double uur);
// The point of a clock position at a fraction of the picture circle's radius.
QPointF klok_punt(const Lens& lens, double uur, double fractie);
// The clock position (1 .. 12, whole hours) nearest to a point of the frame.
int klok_van_punt(const Lens& lens, QPointF punt);

// Where a view looks, and how wide.
struct Kijkrichting {
  double pan = 0;         // degrees right of straight ahead
  double tilt = 0;        // degrees above straight ahead
  double beeldhoek = 120; // horizontal field of view, degrees
};
// A view direction kept within what the lens sees, and a field of view a perspective can show.
Kijkrichting begrensd(Kijkrichting r);

// The frame point that pixel (x, y) of a perspective view of `uit` pixels shows; none when the
// ray falls outside the lens's picture.
std::optional<QPointF> perspectief_punt(const Lens& lens, const Kijkrichting& r, QSize uit, QPointF pixel);

// The ring of the unfolded view: inner and outer radius as fractions of the picture circle's.
struct Ring {
  double binnen = 0.30;
  double buiten = 0.95;
};
// A ring with 0 <= binnen < buiten <= 1; nonsense gives the default ring.
Ring geldige_ring(Ring r);
// The frame point that pixel (x, y) of an unfolded strip of `strook` pixels shows.
QPointF strook_punt(const Lens& lens, const Ring& ring, QSize strook, QPointF pixel);
// The column of a clock position in a strip `breedte` wide (12 at 0).
double strook_x(double uur, int breedte);

// A remapping from a frame of one size to a picture of another, worked out once and applied to
// every frame of that size.
class Afbeelding {
 public:
  // A perspective view.
  static Afbeelding perspectief(QSize frame, const Kijkrichting& r, QSize uit);
  // An unfolded strip.
  static Afbeelding ontrold(QSize frame, const Ring& ring, QSize strook);
  QSize frame() const { return frame_; }
  QSize uit() const { return uit_; }
  // The picture from a frame of the size it was made for (black where the lens saw nothing); a
  // null image for a frame of another size.
  QImage toepassen(const QImage& frame) const;

 private:
  QSize frame_, uit_;
  std::vector<std::int32_t> bron_;  // per output pixel the frame pixel, -1 for none
};

QImage perspectief(const QImage& frame, const Kijkrichting& r, QSize uit);
QImage ontrollen(const QImage& frame, const Ring& ring, QSize strook);

// The clock positions marked on a strip: 12, 3, 6 and 9 with their columns.
struct Klokmerk {
  int uur;
  double x;
};
std::vector<Klokmerk> klokmerken(int breedte);
// Draws the marks on a strip: a line down at each position and its hour beside it on top.
void klokken_tekenen(QImage& strook);

// The values the viewer is shown with: in double quotes, separated by commas; an empty value, the
// film's path, the distance (left out where the locale writes it with neither "," nor "."), then
// pan, tilt, a value we do not use, the field of view and a value we do not use.
struct Toonlijst {
  std::string film;
  std::optional<double> afstand;
  Kijkrichting richting;
};
std::vector<std::string> lijstwaarden(const std::string& lijst);
// None for a list without a film.
std::optional<Toonlijst> toonlijst_lezen(const std::string& lijst);

// The panoramic test picture: the picture circle split into twelve sectors, each centred on its
// clock position, in a colour of its own and with its hour written near the rim; black outside.
// The frame number and time of the simulated source, at the bottom of the frame, are left as
// they are.
void panorama_tekenen(QImage& frame);
QColor sectorkleur(int uur);
// The sector whose colour is nearest to this one; 0 for black or white.
int sector_van_kleur(QColor kleur);

}  // namespace platform::media
