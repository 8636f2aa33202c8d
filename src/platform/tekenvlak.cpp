#include "platform/tekenvlak.h"
#include "platform/tekstomslag.h"

#include "platform/cp1252.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QTextLayout>
#include <QPageSize>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr double kTweePi = 2 * std::numbers::pi;

// The font names the system uses are mapped once to the installed fonts.
void lettertypen_eenmaal_koppelen() {
  static const bool gekoppeld = [] {
    lettertypen_koppelen();
    return true;
  }();
  (void)gekoppeld;
}
}  // namespace

QColor naar_qcolor(Kleur k) {
  return QColor(static_cast<int>(k & 0xFF), static_cast<int>((k >> 8) & 0xFF), static_cast<int>((k >> 16) & 0xFF));
}

Tekenvlak::Tekenvlak() {
  lettertypen_eenmaal_koppelen();
  font_toepassen();
}

Tekenvlak::~Tekenvlak() = default;

void Tekenvlak::resolutie_zetten(double dpi_x, double dpi_y) {
  if (dpi_x > 0) twips_per_pixel_x_ = 1440.0 / dpi_x;
  if (dpi_y > 0) {
    twips_per_pixel_y_ = 1440.0 / dpi_y;
    dpi_y_ = dpi_y;
  }
  font_toepassen();
}

QPainter& Tekenvlak::schilder() {
  if (!schilder_) schilder_ = std::make_unique<QPainter>();
  if (!schilder_->isActive() && bruikbaar()) schilder_beginnen();
  return *schilder_;
}

bool Tekenvlak::schilder_beginnen() {
  if (!schilder_) schilder_ = std::make_unique<QPainter>();
  if (schilder_->isActive()) return true;
  if (!schilder_->begin(apparaat())) return false;
  schilder_->setRenderHint(QPainter::Antialiasing, gladmaken());
  font_op_schilder_ = false;
  return true;
}

QPainter* Tekenvlak::streek(bool tekst) {
  if (!tekst) tekst_uitzetten();
  if (!bruikbaar() || !streek_voorbereiden()) return nullptr;
  QPainter& s = schilder();
  return s.isActive() ? &s : nullptr;
}

void Tekenvlak::schilder_beeindigen() {
  tekst_uitzetten();
  if (schilder_ && schilder_->isActive()) schilder_->end();
}

void Tekenvlak::tekst_uitzetten() {
  if (bundels_in_gebruik_ == 0) return;
  if (schilder_actief()) {
    QPainter& s = *schilder_;
    QGlyphRun run;
    for (std::size_t i = 0; i < bundels_in_gebruik_; ++i) {
      const auto& b = bundels_[i];
      s.setPen(b.kleur);
      run.setRawFont(b.font);
      run.setGlyphIndexes(b.glyphen);
      run.setPositions(b.plaatsen);
      s.drawGlyphRun(QPointF(0, 0), run);
    }
  }
  tekst_vergeten();
}

void Tekenvlak::tekst_vergeten() {
  for (std::size_t i = 0; i < bundels_in_gebruik_; ++i) {
    bundels_[i].glyphen.clear();
    bundels_[i].plaatsen.clear();
  }
  bundels_in_gebruik_ = 0;
}

const QList<QGlyphRun>& Tekenvlak::zetsel(const std::string& tekst, const QString& unicode) {
  auto& zetsels = lettertypen_[lettertype_].zetsels;
  if (const auto it = zetsels.find(tekst); it != zetsels.end()) return it->second;
  // texts that come once (names, remarks) do not pile up over a long job
  constexpr std::size_t kBewaard = 4096;
  if (zetsels.size() >= kBewaard) zetsels.clear();
  QTextLayout zetter(unicode, font_, apparaat());
  QTextOption optie;
  optie.setWrapMode(QTextOption::NoWrap);
  zetter.setTextOption(optie);
  zetter.beginLayout();
  const QTextLine regel = zetter.createLine();
  zetter.endLayout();
  QList<QGlyphRun> runs = zetter.glyphRuns();
  // from the start of the baseline, as a text is placed
  const QPointF basis(0, regel.ascent());
  for (auto& run : runs) {
    QList<QPointF> plaatsen = run.positions();
    for (auto& p : plaatsen) p -= basis;
    run.setPositions(plaatsen);
  }
  return zetsels.emplace(tekst, std::move(runs)).first->second;
}

QPoint Tekenvlak::naar_pixels(double x, double y) const {
  // Positions of any size stay drawable: far outside the device is as good as outside.
  auto pixel = [](double v) {
    if (!std::isfinite(v)) v = v > 0 ? 1e7 : -1e7;
    return static_cast<int>(std::lround(std::clamp(v, -1e7, 1e7)));
  };
  return {pixel(x / twips_per_pixel_x_), pixel(y / twips_per_pixel_y_)};
}

QPen Tekenvlak::pen(Kleur kleur) const {
  if (DrawStyle == 5) return QPen(Qt::NoPen);
  const int breedte = DrawWidth < 1 ? 1 : DrawWidth;
  QPen p(naar_qcolor(kleur));
  p.setWidth(breedte);
  // A broken style only shows at width 1, as the system's first platform drew it.
  if (breedte == 1) {
    switch (DrawStyle) {
      case 1: p.setStyle(Qt::DashLine); break;
      case 2: p.setStyle(Qt::DotLine); break;
      case 3: p.setStyle(Qt::DashDotLine); break;
      case 4: p.setStyle(Qt::DashDotDotLine); break;
      default: break;
    }
    p.setCapStyle(Qt::FlatCap);
  } else {
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
  }
  return p;
}

namespace {

// The part of the line from (x1, y1) to (x2, y2) inside `vak` (Liang and Barsky): false when none is.
bool lijn_knippen(const Tekenvlak::Knipvak& vak, double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - vak.links, vak.rechts - x1, y1 - vak.boven, vak.onder - y1};
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(p[i]) || !std::isfinite(q[i])) return false;
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const double bx = x1, by = y1;
  x1 = bx + t0 * dx;
  y1 = by + t0 * dy;
  x2 = bx + t1 * dx;
  y2 = by + t1 * dy;
  return true;
}

}  // namespace

void Tekenvlak::Line(Punt van, Punt naar, std::optional<Kleur> kleur, Vorm vorm) {
  double x1 = van.step ? CurrentX + van.x : van.x;
  double y1 = van.step ? CurrentY + van.y : van.y;
  double x2 = naar.step ? x1 + naar.x : naar.x;
  double y2 = naar.step ? y1 + naar.y : naar.y;
  CurrentX = x2;
  CurrentY = y2;
  if (knipvak_) {
    const Knipvak& k = *knipvak_;
    if (vorm == Vorm::lijn) {
      if (!lijn_knippen(k, x1, y1, x2, y2)) return;
    } else {
      // a box keeps to the part of it inside
      const double l = std::max(std::min(x1, x2), k.links), r = std::min(std::max(x1, x2), k.rechts);
      const double b = std::max(std::min(y1, y2), k.boven), o = std::min(std::max(y1, y2), k.onder);
      if (l > r || b > o) return;
      x1 = l;
      x2 = r;
      y1 = b;
      y2 = o;
    }
  }
  // the texts gathered so far are drawn only before a line that leaves a mark
  QPainter* sp = streek(true);
  if (!sp) return;
  QPainter& s = *sp;
  const Kleur k = kleur.value_or(ForeColor);
  const QPoint a = naar_pixels(x1, y1);
  const QPoint b = naar_pixels(x2, y2);
  // A report moves the position by a line of no length; on paper its flat ends leave no mark, and
  // writing it would only make the page longer to write and to pack.
  if (vorm == Vorm::lijn && a == b && !punt_zonder_lengte() && (DrawStyle == 5 || DrawWidth <= 1)) {
    getekend();
    return;
  }
  tekst_uitzetten();
  s.setPen(pen(k));
  if (vorm == Vorm::lijn) {
    s.drawLine(a, b);
  } else {
    if (vorm == Vorm::BF)
      s.setBrush(naar_qcolor(k));
    else if (FillStyle == 0)
      s.setBrush(naar_qcolor(FillColor));
    else
      s.setBrush(Qt::NoBrush);
    s.drawRect(QRectF(QPointF(a), QPointF(b)).normalized());
    s.setBrush(Qt::NoBrush);
  }
  getekend();
}

void Tekenvlak::Line(Punt naar, std::optional<Kleur> kleur, Vorm vorm) {
  Line(Punt{CurrentX, CurrentY}, naar, kleur, vorm);
}

void Tekenvlak::PSet(double x, double y, std::optional<Kleur> kleur) {
  CurrentX = x;
  CurrentY = y;
  QPainter* sp = streek();
  if (!sp) return;
  QPainter& s = *sp;
  QPen p = pen(kleur.value_or(ForeColor));
  p.setStyle(Qt::SolidLine);
  s.setPen(p);
  s.drawPoint(naar_pixels(x, y));
  getekend();
}

void Tekenvlak::Circle(double x, double y, double straal, std::optional<Kleur> kleur, std::optional<double> begin,
                       std::optional<double> eind) {
  CurrentX = x;
  CurrentY = y;
  QPainter* sp = streek();
  if (!sp) return;
  QPainter& s = *sp;
  const Kleur k = kleur.value_or(ForeColor);
  s.setPen(pen(k));
  const QPointF m(naar_pixels(x, y));
  const double r = std::round(std::abs(straal) / twips_per_pixel_x_);
  const QRectF vak(m.x() - r, m.y() - r, 2 * r, 2 * r);
  const QBrush vulling = FillStyle == 0 ? QBrush(naar_qcolor(FillColor)) : QBrush(Qt::NoBrush);
  if (!begin && !eind) {
    s.setBrush(vulling);
    s.drawEllipse(vak);
  } else {
    const double b0 = begin.value_or(0.0);
    const double e0 = eind.value_or(kTweePi);
    const double a = std::fmod(std::abs(b0), kTweePi);
    const double e = std::fmod(std::abs(e0), kTweePi);
    double bereik = e - a;
    if (bereik <= 0) bereik += kTweePi;
    auto zestiende = [](double rad) { return static_cast<int>(std::lround(rad * 180.0 / std::numbers::pi * 16.0)); };
    if (b0 < 0 && e0 < 0) {
      s.setBrush(vulling);
      s.drawPie(vak, zestiende(a), zestiende(bereik));
    } else {
      s.setBrush(Qt::NoBrush);
      s.drawArc(vak, zestiende(a), zestiende(bereik));
      auto straal_naar = [&](double hoek) {
        s.drawLine(m, QPointF(m.x() + r * std::cos(hoek), m.y() - r * std::sin(hoek)));
      };
      if (b0 < 0) straal_naar(a);
      if (e0 < 0) straal_naar(e);
    }
  }
  s.setBrush(Qt::NoBrush);
  getekend();
}

void Tekenvlak::Cls() {
  CurrentX = 0;
  CurrentY = 0;
}

void Tekenvlak::font_toepassen() {
  // The device uses whole pixels; the size reads back as the one used.
  int pixels = static_cast<int>(std::lround(font_punten_ * dpi_y_ / 72.0));
  if (pixels < 1) pixels = 1;
  font_punten_ = pixels * 72.0 / dpi_y_;
  const bool vet = font_.bold();
  const bool schuin = font_.italic();
  const bool onderstreept = font_.underline();
  font_op_schilder_ = false;
  // A report switches between a few fonts on every row: each is made once, and measured and
  // drawn by the same font object, which keeps what the font system found for it.
  for (std::size_t i = 0; i < lettertypen_.size(); ++i) {
    const auto& l = lettertypen_[i];
    if (l.pixels == pixels && l.vet == vet && l.schuin == schuin && l.onderstreept == onderstreept &&
        l.naam == font_naam_) {
      font_ = l.font;
      maten_.emplace(font_);
      lettertype_ = i;
      return;
    }
  }
  QFont f(QString::fromStdString(font_naam_));
  f.setBold(vet);
  f.setItalic(schuin);
  f.setUnderline(onderstreept);
  f.setPixelSize(pixels);
  font_ = f;
  maten_.emplace(font_);
  constexpr std::size_t kBewaard = 32;
  if (lettertypen_.size() >= kBewaard) lettertypen_.clear();
  lettertypen_.push_back({font_naam_, pixels, vet, schuin, onderstreept, f, {}, {}});
  lettertype_ = lettertypen_.size() - 1;
}

void Tekenvlak::FontName(const std::string& naam) {
  font_naam_ = naam;
  font_toepassen();
}

void Tekenvlak::FontSize(double punten) {
  font_punten_ = punten;
  font_toepassen();
}

void Tekenvlak::FontBold(bool aan) {
  font_.setBold(aan);
  font_toepassen();
}

void Tekenvlak::FontItalic(bool aan) {
  font_.setItalic(aan);
  font_toepassen();
}

void Tekenvlak::FontUnderline(bool aan) {
  font_.setUnderline(aan);
  font_toepassen();
}

double Tekenvlak::TextWidth(const std::string& tekst) const {
  auto& breedtes = lettertypen_[lettertype_].breedtes;
  if (const auto it = breedtes.find(tekst); it != breedtes.end()) return it->second * twips_per_pixel_x_;
  const double pixels = maten_->horizontalAdvance(cp1252_naar_unicode(tekst));
  // texts that come once (numbers, names) do not pile up over a long job
  constexpr std::size_t kBewaard = 4096;
  if (breedtes.size() >= kBewaard) breedtes.clear();
  breedtes.emplace(tekst, pixels);
  return pixels * twips_per_pixel_x_;
}

double Tekenvlak::TextHeight(const std::string&) const { return maten_->height() * twips_per_pixel_y_; }

void Tekenvlak::Print(const std::string& tekst, bool regel_einde) {
  // the width only where the position stays on the line: measuring is a shaping of its own
  const double breedte = regel_einde || tekst.empty() ? 0 : TextWidth(tekst);
  const QString unicode = tekst.empty() ? QString() : cp1252_naar_unicode(tekst);
  // Gathered: a text in a font without lines through or under it, with no tab or other control
  // character, which a line lays out as the painter lays out a text.
  const bool bundelen = tekst_bundelen() && !font_.underline() && !font_.strikeOut() && !font_.overline() &&
                        std::none_of(unicode.begin(), unicode.end(), [](QChar c) { return c.unicode() < 0x20; });
  if (QPainter* sp = tekst.empty() ? nullptr : streek(bundelen)) {
    QPainter& s = *sp;
    const QPointF p(CurrentX / twips_per_pixel_x_, CurrentY / twips_per_pixel_y_ + maten_->ascent());
    if (bundelen) {
      const QColor kleur = naar_qcolor(ForeColor);
      // On a device of at least 600 dots per inch a glyph begins on a whole dot, no more than a
      // fortieth of a point from its exact place: the page holds a shorter number for each.
      const bool heel = twips_per_pixel_x_ <= 2.4;
      for (const QGlyphRun& run : zetsel(tekst, unicode)) {
        if (bundels_in_gebruik_ == 0 || bundels_[bundels_in_gebruik_ - 1].kleur != kleur ||
            bundels_[bundels_in_gebruik_ - 1].font != run.rawFont()) {
          if (bundels_in_gebruik_ == bundels_.size()) bundels_.emplace_back();
          auto& nieuw = bundels_[bundels_in_gebruik_++];
          nieuw.font = run.rawFont();
          nieuw.kleur = kleur;
        }
        auto& b = bundels_[bundels_in_gebruik_ - 1];
        b.glyphen += run.glyphIndexes();
        for (const QPointF& g : run.positions()) {
          const QPointF q = p + g;
          b.plaatsen.push_back(heel ? QPointF(std::round(q.x()), q.y()) : q);
        }
      }
    } else {
      // the painter makes a font of its own for the device each time it is given one
      if (!font_op_schilder_) {
        s.setFont(font_);
        font_op_schilder_ = true;
      }
      s.setPen(naar_qcolor(ForeColor));
      s.drawText(p, unicode);
    }
    getekend();
  }
  if (regel_einde) {
    CurrentX = 0;
    CurrentY += TextHeight();
  } else {
    CurrentX += breedte;
  }
}

void Tekenvlak::PaintPicture(const QImage& beeld, double x, double y, double breedte, double hoogte) {
  if (beeld.isNull()) return;
  QPainter* sp = streek();
  if (!sp) return;
  QPainter& s = *sp;
  s.drawImage(QRectF(x / twips_per_pixel_x_, y / twips_per_pixel_y_, breedte / twips_per_pixel_x_,
                     hoogte / twips_per_pixel_y_),
              beeld);
  getekend();
}

// ---- image ----

Beeldvlak::Beeldvlak(int breedte_pixels, int hoogte_pixels, Kleur achtergrond) {
  BackColor = achtergrond;
  resolutie_zetten(1440.0 / kTwipsPerPixel, 1440.0 / kTwipsPerPixel);
  maat_zetten(breedte_pixels, hoogte_pixels);
}

Beeldvlak::~Beeldvlak() { schilder_beeindigen(); }

double Beeldvlak::Width() const { return beeld_.width() * TwipsPerPixelX(); }
double Beeldvlak::Height() const { return beeld_.height() * TwipsPerPixelY(); }

const QImage& Beeldvlak::beeld() {
  schilder_beeindigen();
  return beeld_;
}

void Beeldvlak::Cls() {
  schilder_beeindigen();
  beeld_.fill(naar_qcolor(BackColor));
  Tekenvlak::Cls();
  getekend();
}

void Beeldvlak::maat_zetten(int breedte_pixels, int hoogte_pixels) {
  schilder_beeindigen();
  if (breedte_pixels < 0) breedte_pixels = 0;
  if (hoogte_pixels < 0) hoogte_pixels = 0;
  if (!beeld_.isNull() && beeld_.width() == breedte_pixels && beeld_.height() == hoogte_pixels) return;
  QImage nieuw(breedte_pixels, hoogte_pixels, QImage::Format_RGB32);
  if (!nieuw.isNull()) {
    // 96 dots per inch, as the screen.
    nieuw.setDotsPerMeterX(3780);
    nieuw.setDotsPerMeterY(3780);
    nieuw.fill(naar_qcolor(BackColor));
    if (!beeld_.isNull()) {
      QPainter p(&nieuw);
      p.drawImage(0, 0, beeld_);
    }
  }
  beeld_ = nieuw;
}

// ---- paged device ----

Paginavlak::Paginavlak(QPagedPaintDevice& apparaat) : apparaat_(apparaat) {
  resolutie_zetten(apparaat_.logicalDpiX(), apparaat_.logicalDpiY());
  FontName("Arial");
  FontSize(10);
}

Paginavlak::~Paginavlak() { schilder_beeindigen(); }

QPaintDevice* Paginavlak::apparaat() { return &apparaat_; }

double Paginavlak::Width() const { return apparaat_.pageLayout().fullRectPoints().width() * 20.0; }
double Paginavlak::Height() const { return apparaat_.pageLayout().fullRectPoints().height() * 20.0; }
double Paginavlak::ScaleWidth() const { return apparaat_.pageLayout().paintRectPoints().width() * 20.0; }
double Paginavlak::ScaleHeight() const { return apparaat_.pageLayout().paintRectPoints().height() * 20.0; }

void Paginavlak::NewPage() {
  schilder();
  tekst_uitzetten();
  apparaat_.newPage();
  CurrentX = 0;
  CurrentY = 0;
}

void Paginavlak::EndDoc() {
  schilder();
  schilder_beeindigen();
  CurrentX = 0;
  CurrentY = 0;
}

int Paginavlak::Orientation() const {
  return apparaat_.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

void Paginavlak::Orientation(int orientatie) {
  apparaat_.setPageOrientation(orientatie == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void Paginavlak::PaperSize(int papier) {
  papier_ = papier;
  if (papier == 9) apparaat_.setPageSize(QPageSize(QPageSize::A4));
}

std::vector<std::string> regels_in_ruimte(const Tekenvlak& v, const std::string& tekst, double ruimte) {
  std::vector<std::string> regels;
  std::string regel;
  for (std::size_t b = 0, e; b < tekst.size(); b = e + 1) {
    e = std::min(tekst.find(' ', b), tekst.size());
    if (e == b) continue;
    std::string woord = tekst.substr(b, e - b);
    if (const std::string langer = regel.empty() ? woord : regel + " " + woord; v.TextWidth(langer) <= ruimte) {
      regel = langer;
      continue;
    }
    if (!regel.empty()) regels.push_back(regel);
    // a word wider than the room is broken where the room ends
    while (woord.size() > 1 && v.TextWidth(woord) > ruimte) {
      std::size_t n = woord.size() - 1;
      while (n > 1 && v.TextWidth(woord.substr(0, n)) > ruimte) --n;
      regels.push_back(woord.substr(0, n));
      woord.erase(0, n);
    }
    regel = woord;
  }
  if (!regel.empty() || regels.empty()) regels.push_back(regel);
  return regels;
}

}  // namespace platform
