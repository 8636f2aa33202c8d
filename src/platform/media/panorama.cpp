/*
 * Turns a frame holding a circular wide-angle picture into a perspective view or an unfolded ring.
 * For each pixel of the view a point function finds the place in the frame; `maken` stores these
 * places in a table, and `toepassen` copies pixels through it. The table depends on sizes and view
 * but not on the picture, so one table serves a whole series of frames. The rest reads the list
 * that describes what to show, and draws clock marks and a test picture whose colours can be
 * turned back into hours.
 */
#include "platform/media/panorama.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace platform::media {
namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double graden) { return graden * kPi / 180.0; }
double graden(double r) { return r * 180.0 / kPi; }

// Takes a comma or a point as decimal sign, so "12,5" gives 12.5. Blanks around the number are
// allowed, but other text after it, as in "90x", makes the whole value count as absent, as do
// infinity and NaN.
std::optional<double> getal(std::string t) {
  std::replace(t.begin(), t.end(), ',', '.');
  const auto begin = t.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  t = t.substr(begin);
  try {
    size_t gelezen = 0;
    const double d = std::stod(t, &gelezen);
    if (t.find_first_not_of(' ', gelezen) != std::string::npos || !std::isfinite(d)) return std::nullopt;
    return d;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The source's frame number and time at the bottom of a frame (16 blocks of 32 pixels from x 96,
// the time above them).
QRect bronmerk(QSize frame) { return QRect(96, frame.height() - 104, 16 * 32, 104); }

}  // namespace

// The circle touches the shorter sides: a frame of 720 by 576 gives centre (360, 288) and radius
// 288.
Lens lens_van(QSize frame) {
  Lens l;
  l.cx = frame.width() / 2.0;
  l.cy = frame.height() / 2.0;
  l.straal = std::min(frame.width(), frame.height()) / 2.0;
  return l;
}

// Degrees clockwise from 12 o'clock. `fmod` keeps the sign, so -1 stays -1 and becomes 11 by the
// correction, giving 330; 15 gives 90.
double klok_hoek(double uur) {
  double u = std::fmod(uur, 12.0);
  if (u < 0) u += 12;
  return u * 30.0;
}

QPointF klok_punt(const Lens& lens, double uur, double fractie) {
  const double a = rad(klok_hoek(uur));
  const double r = fractie * lens.straal;
  return {lens.cx + r * std::sin(a), lens.cy - r * std::cos(a)};
}

// The arguments of `atan2` are placed so that zero points up and angles grow clockwise. At 350
// degrees the rounding gives 12, which the remainder turns into 0 and the last line back into 12.
int klok_van_punt(const Lens& lens, QPointF punt) {
  double a = graden(std::atan2(punt.x() - lens.cx, lens.cy - punt.y()));
  if (a < 0) a += 360;
  const int uur = static_cast<int>(std::lround(a / 30.0)) % 12;
  return uur == 0 ? 12 : uur;
}

Kijkrichting begrensd(Kijkrichting r) {
  r.pan = std::clamp(r.pan, -90.0, 90.0);
  r.tilt = std::clamp(r.tilt, -90.0, 90.0);
  // Keeps the tangent of half this angle finite and above zero; `perspectief_punt` divides by it.
  r.beeldhoek = std::clamp(r.beeldhoek, 10.0, 150.0);
  return r;
}

// Sends a ray through the pixel, turns it by tilt and pan, and looks up where the lens pictures
// that direction. Nothing is returned for a direction outside the lens's angle.
std::optional<QPointF> perspectief_punt(const Lens& lens, const Kijkrichting& richting, QSize uit, QPointF pixel) {
  const Kijkrichting r = begrensd(richting);
  if (uit.width() <= 0 || uit.height() <= 0 || lens.straal <= 0) return std::nullopt;
  // The distance to the picture plane in pixels: a width of 640 at 90 degrees gives 320. Height
  // uses the same distance, so pixels stay square and the field of view is the horizontal one.
  const double f = (uit.width() / 2.0) / std::tan(rad(r.beeldhoek) / 2.0);
  const double x = (pixel.x() - uit.width() / 2.0) / f;
  const double y = (pixel.y() - uit.height() / 2.0) / f;
  const double z = 1.0;
  // tilt about the horizontal axis (up is towards smaller y), then pan about the vertical one
  const double t = rad(r.tilt), p = rad(r.pan);
  const double y1 = y * std::cos(t) - z * std::sin(t);
  const double z1 = y * std::sin(t) + z * std::cos(t);
  const double x2 = x * std::cos(p) + z1 * std::sin(p);
  const double z2 = -x * std::sin(p) + z1 * std::cos(p);
  const double y2 = y1;
  const double zijwaarts = std::hypot(x2, y2);
  const double theta = graden(std::atan2(zijwaarts, z2));
  if (theta > lens.halve_hoek) return std::nullopt;
  // The distance from the centre grows evenly with the angle from the lens's axis: half of
  // `halve_hoek` lands at half the radius.
  const double rho = theta / lens.halve_hoek * lens.straal;
  // Straight ahead there is no sideways direction, and the division below would be zero by zero.
  if (zijwaarts == 0) return QPointF(lens.cx, lens.cy);
  return QPointF(lens.cx + rho * x2 / zijwaarts, lens.cy + rho * y2 / zijwaarts);
}

Ring geldige_ring(Ring r) {
  // Written as a negation so that NaN fails too. A ring without width is also replaced by the
  // default one.
  if (!(r.binnen >= 0 && r.binnen < r.buiten && r.buiten <= 1)) return Ring{};
  return r;
}

// The strip begins at 12 o'clock on the left and runs clockwise, with the inner edge of the ring
// on top. With a ring from 0.3 to 0.95, halfway down is 0.625 of the radius.
QPointF strook_punt(const Lens& lens, const Ring& ring, QSize strook, QPointF pixel) {
  const Ring g = geldige_ring(ring);
  const double a = rad(pixel.x() / std::max(1, strook.width()) * 360.0);
  const double fractie = g.binnen + pixel.y() / std::max(1, strook.height()) * (g.buiten - g.binnen);
  const double r = fractie * lens.straal;
  return {lens.cx + r * std::sin(a), lens.cy - r * std::cos(a)};
}

double strook_x(double uur, int breedte) { return klok_hoek(uur) / 360.0 * breedte; }

namespace {
// Fills the table with one index into the frame per view pixel, row by row; -1 stays where there
// is no source and is drawn black. In a frame 720 wide, point (10.7, 2.3) becomes 2 * 720 + 10 =
// 1450.
template <typename F>
void maken(QSize frame, QSize uit, F punt, std::vector<std::int32_t>& bron) {
  bron.assign(static_cast<size_t>(std::max(0, uit.width()) * std::max(0, uit.height())), -1);
  size_t i = 0;
  for (int y = 0; y < uit.height(); ++y)
    for (int x = 0; x < uit.width(); ++x, ++i) {
      const std::optional<QPointF> p = punt(QPointF(x + 0.5, y + 0.5));
      if (!p) continue;
      // Rounds down rather than towards zero, so that -0.4 becomes -1 and is refused instead of
      // passing as column 0.
      const int sx = static_cast<int>(std::floor(p->x())), sy = static_cast<int>(std::floor(p->y()));
      if (sx < 0 || sy < 0 || sx >= frame.width() || sy >= frame.height()) continue;
      bron[i] = sy * frame.width() + sx;
    }
}
}  // namespace

Afbeelding Afbeelding::perspectief(QSize frame, const Kijkrichting& r, QSize uit) {
  Afbeelding a;
  a.frame_ = frame;
  a.uit_ = uit;
  const Lens lens = lens_van(frame);
  maken(frame, uit, [&](QPointF p) { return perspectief_punt(lens, r, uit, p); }, a.bron_);
  return a;
}

Afbeelding Afbeelding::ontrold(QSize frame, const Ring& ring, QSize strook) {
  Afbeelding a;
  a.frame_ = frame;
  a.uit_ = strook;
  const Lens lens = lens_van(frame);
  maken(frame, strook, [&](QPointF p) { return std::optional<QPointF>(strook_punt(lens, ring, strook, p)); }, a.bron_);
  return a;
}

QImage Afbeelding::toepassen(const QImage& frame) const {
  // The indices hold only for the frame size they were made for; another size gives a null image.
  if (frame.size() != frame_ || uit_.isEmpty()) return {};
  const QImage bron = frame.format() == QImage::Format_RGB32 ? frame : frame.convertToFormat(QImage::Format_RGB32);
  QImage uit(uit_, QImage::Format_RGB32);
  const auto* b = reinterpret_cast<const QRgb*>(bron.constBits());
  const int bron_regel = static_cast<int>(bron.bytesPerLine() / 4);
  const int breedte = frame_.width();
  size_t i = 0;
  for (int y = 0; y < uit_.height(); ++y) {
    auto* regel = reinterpret_cast<QRgb*>(uit.scanLine(y));
    for (int x = 0; x < uit_.width(); ++x, ++i) {
      const std::int32_t k = bron_[i];
      // The table counts rows without padding, while the image's rows may be longer, so the index
      // is split again into row and column.
      regel[x] = k < 0 ? qRgb(0, 0, 0) : b[(k / breedte) * bron_regel + k % breedte];
    }
  }
  return uit;
}

// Builds the table anew at each call; for a series of frames, keep an `Afbeelding` and apply that.
QImage perspectief(const QImage& frame, const Kijkrichting& r, QSize uit) {
  return Afbeelding::perspectief(frame.size(), r, uit).toepassen(frame);
}

QImage ontrollen(const QImage& frame, const Ring& ring, QSize strook) {
  return Afbeelding::ontrold(frame.size(), ring, strook).toepassen(frame);
}

std::vector<Klokmerk> klokmerken(int breedte) {
  std::vector<Klokmerk> uit;
  for (int uur : {12, 3, 6, 9}) uit.push_back({uur, strook_x(uur, breedte)});
  return uit;
}

void klokken_tekenen(QImage& strook) {
  if (strook.isNull()) return;
  QPainter p(&strook);
  QFont f("DejaVu Sans");
  f.setPixelSize(std::clamp(strook.height() / 6, 8, 16));
  f.setBold(true);
  p.setFont(f);
  const QColor kleur(255, 255, 255);
  for (const Klokmerk& m : klokmerken(strook.width())) {
    // In a strip one pixel wide the 9 o'clock mark at 0.75 would round to 1, just outside.
    const int x = std::min(static_cast<int>(std::lround(m.x)), strook.width() - 1);
    p.fillRect(x, 0, 1, strook.height(), kleur);
    const QString tekst = QString::number(m.uur);
    const QRect vak(x + 2, 1, p.fontMetrics().horizontalAdvance(tekst) + 2, p.fontMetrics().height());
    p.fillRect(vak, QColor(0, 0, 0));
    p.setPen(kleur);
    p.drawText(vak, Qt::AlignCenter, tekst);
  }
}

// Quotes are dropped and protect the commas between them: "a,b",c gives two values. Empty values
// keep their place, also after a last comma, but an empty list gives none.
std::vector<std::string> lijstwaarden(const std::string& lijst) {
  std::vector<std::string> uit;
  std::string w;
  bool tussen = false;
  for (char c : lijst) {
    if (c == '"') {
      tussen = !tussen;
    } else if (c == ',' && !tussen) {
      uit.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!lijst.empty()) uit.push_back(w);
  return uit;
}

std::optional<Toonlijst> toonlijst_lezen(const std::string& lijst) {
  const auto v = lijstwaarden(lijst);
  if (v.size() < 7 || v[1].empty()) return std::nullopt;
  Toonlijst t;
  t.film = v[1];
  const size_t n = v.size();
  // The distance is there only from eight values on; with seven, `v[2]` is already the pan. That
  // is why the direction is counted from the end. Numbers that cannot be read leave the defaults.
  if (n >= 8) t.afstand = getal(v[2]);
  if (const auto d = getal(v[n - 5])) t.richting.pan = *d;
  if (const auto d = getal(v[n - 4])) t.richting.tilt = *d;
  if (const auto d = getal(v[n - 2])) t.richting.beeldhoek = *d;
  t.richting = begrensd(t.richting);
  return t;
}

QColor sectorkleur(int uur) { return QColor::fromHsv((uur % 12) * 30, 255, 255); }

int sector_van_kleur(QColor kleur) {
  const QColor h = kleur.toHsv();
  // Grey, dark or hueless colours belong to no sector and give 0; hue 350 rounds to 12 o'clock.
  if (h.hsvSaturation() < 80 || h.value() < 60 || h.hsvHue() < 0) return 0;
  const int uur = static_cast<int>(std::lround(h.hsvHue() / 30.0)) % 12;
  return uur == 0 ? 12 : uur;
}

void panorama_tekenen(QImage& frame) {
  if (frame.isNull()) return;
  const QRect merk = bronmerk(frame.size());
  const bool merk_past = frame.rect().contains(merk);
  // Copied before the black fill, so that the source's number and time survive the painting. A
  // frame too small to hold that area goes without.
  const QImage bewaard = merk_past ? frame.copy(merk) : QImage();
  const Lens lens = lens_van(frame.size());
  QPainter p(&frame);
  p.fillRect(frame.rect(), Qt::black);
  const QRectF cirkel(lens.cx - lens.straal, lens.cy - lens.straal, 2 * lens.straal, 2 * lens.straal);
  p.setPen(Qt::NoPen);
  for (int uur = 1; uur <= 12; ++uur) {
    p.setBrush(sectorkleur(uur));
    // Qt counts angles anticlockwise from 3 o'clock, in sixteenths of a degree
    const double begin = 90.0 - (klok_hoek(uur) + 15.0);
    // Each sector lies centred on its hour: 3 o'clock starts at -15 degrees and spans 30, up to
    // +15.
    p.drawPie(cirkel, static_cast<int>(std::lround(begin * 16)), 30 * 16);
  }
  QFont f("DejaVu Sans");
  f.setPixelSize(std::max(8, static_cast<int>(lens.straal * 0.09)));
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::black);
  for (int uur = 1; uur <= 12; ++uur) {
    const QPointF m = klok_punt(lens, uur, 0.87);
    const double h = lens.straal * 0.12;
    p.drawText(QRectF(m.x() - h, m.y() - h / 2, 2 * h, h), Qt::AlignCenter, QString::number(uur));
  }
  // An image takes one painter at a time, so this one must end before the next begins.
  p.end();
  if (merk_past) {
    QPainter t(&frame);
    t.drawImage(merk.topLeft(), bewaard);
  }
}

}  // namespace platform::media
