#pragma once
// The drawing surface of the system: the diagram strip, the report sheets, the previews and the
// printer all draw through this one contract, in twips, with the drawing state kept between calls
// (position, colours, stroke, fill, font) as the system's drawing calls expect it.
//
// Three devices: an image in memory (`Beeldvlak`, also the persistent image behind a picture box
// on screen), and any paged device (`Paginavlak`: a PDF writer or a printer). On pixel devices
// lines and figures are drawn without smoothing, so a figure drawn again in the background colour
// erases exactly what it drew.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;

namespace platform {

// A colour as the system stores it: red + 256 × green + 65536 × blue.
using Kleur = long;
constexpr Kleur RGB(int r, int g, int b) { return r + 256L * g + 65536L * b; }
QColor naar_qcolor(Kleur k);

// A point of a line; `step` makes it relative (to the position for the first point, to the first
// point for the second).
struct Punt {
  double x = 0;
  double y = 0;
  bool step = false;
};

enum class Vorm { lijn, B, BF };

class Tekenvlak {
 public:
  Tekenvlak();
  virtual ~Tekenvlak();
  Tekenvlak(const Tekenvlak&) = delete;
  Tekenvlak& operator=(const Tekenvlak&) = delete;

  // Outer size and drawable area in twips; the drawable area starts at (0, 0).
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // 1 = twips, the only scale the system draws in.
  int ScaleMode = 1;
  double TwipsPerPixelX() const { return twips_per_pixel_x_; }
  double TwipsPerPixelY() const { return twips_per_pixel_y_; }

  // Drawing state.
  Kleur ForeColor = RGB(0, 0, 0);
  Kleur BackColor = RGB(255, 255, 255);
  Kleur FillColor = RGB(0, 0, 0);
  int FillStyle = 1;   // 0 solid, 1 transparent
  int DrawWidth = 1;   // device pixels
  int DrawStyle = 0;   // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside solid
  double CurrentX = 0;
  double CurrentY = 0;

  // Line from a point to a point (or from the position), a box with `B` (its inside by FillStyle
  // and FillColor) or filled with the line's colour with `BF`; the position moves to the end.
  void Line(Punt van, Punt naar, std::optional<Kleur> kleur = std::nullopt, Vorm vorm = Vorm::lijn);
  void Line(Punt naar, std::optional<Kleur> kleur = std::nullopt, Vorm vorm = Vorm::lijn);
  void Line(double x1, double y1, double x2, double y2, std::optional<Kleur> kleur = std::nullopt,
            Vorm vorm = Vorm::lijn) {
    Line(Punt{x1, y1}, Punt{x2, y2}, kleur, vorm);
  }
  void PSet(double x, double y, std::optional<Kleur> kleur = std::nullopt);
  // A box (twips) that every line and box drawn from now on keeps inside: what reaches past it is
  // cut off at its sides, a line wholly outside leaves no mark (the position moves all the same).
  // `std::nullopt`: the whole surface again.
  struct Knipvak {
    double links = 0, boven = 0, rechts = 0, onder = 0;
  };
  void Knippen(std::optional<Knipvak> vak) { knipvak_ = vak; }
  std::optional<Knipvak> Knippen() const { return knipvak_; }
  // Circle, arc or pie slice: angles in radians counter-clockwise from 3 o'clock; a negative angle
  // draws the radius to that end. A full circle, or a slice with both radii, is filled like a box.
  void Circle(double x, double y, double straal, std::optional<Kleur> kleur = std::nullopt,
              std::optional<double> begin = std::nullopt, std::optional<double> eind = std::nullopt);
  // Clears to the background colour; the position returns to (0, 0).
  virtual void Cls();

  // Text: Windows-1252 bytes. The font name is a Windows name, mapped to an installed font.
  void FontName(const std::string& naam);
  std::string FontName() const { return font_naam_; }
  // Sets the size in points; reads back the size the device uses (whole pixels of the device).
  void FontSize(double punten);
  double FontSize() const { return font_punten_; }
  void FontBold(bool aan);
  bool FontBold() const { return font_.bold(); }
  void FontItalic(bool aan);
  bool FontItalic() const { return font_.italic(); }
  void FontUnderline(bool aan);
  bool FontUnderline() const { return font_.underline(); }
  double TextWidth(const std::string& tekst) const;
  double TextHeight(const std::string& tekst = "H") const;
  // Draws the text at the position; staying on the line moves CurrentX to its end, ending the
  // line puts CurrentX back to 0 and CurrentY one line height down.
  void Print(const std::string& tekst, bool regel_einde = true);

  // A picture stretched into a rectangle (twips).
  void PaintPicture(const QImage& beeld, double x, double y, double breedte, double hoogte);

  // Paged devices only; the others ignore them.
  virtual void NewPage() {}
  virtual void EndDoc() {}
  virtual int Orientation() const { return 1; }
  virtual void Orientation(int) {}
  virtual int PaperSize() const { return 9; }
  virtual void PaperSize(int) {}

 protected:
  // The painter of the device, begun when first needed; subclasses end it when they hand the
  // device out.
  virtual QPaintDevice* apparaat() = 0;
  QPainter& schilder();
  // Begins the painter on the device; false when the device refuses.
  bool schilder_beginnen();
  void schilder_beeindigen();
  // Every drawing call asks this first: false when the device takes no stroke now (a paged
  // device starts its page here).
  virtual bool streek_voorbereiden() { return true; }
  bool schilder_actief() const { return schilder_ && schilder_->isActive(); }
  // Called after each drawing call (a picture box shows it).
  virtual void getekend() {}
  void resolutie_zetten(double dpi_x, double dpi_y);
  virtual bool gladmaken() const { return false; }
  // Whether a line of no length with flat ends marks its point: a pixel does, paper does not.
  virtual bool punt_zonder_lengte() const { return true; }
  // False for a device of no size: drawing on it does nothing.
  virtual bool bruikbaar() const { return true; }
  // Paper: a report prints the same headings, labels and numbers on every page. Such a device
  // lays out each text once in each font and gathers the texts of one font and colour that are
  // printed one after the other into one stroke, drawn before anything else is drawn, before the
  // next page and at the end of the job (`tekst_uitzetten`).
  virtual bool tekst_bundelen() const { return false; }
  // Draws the gathered texts.
  void tekst_uitzetten();
  // Drops them (a job that is thrown away).
  void tekst_vergeten();

 private:
  // The painter for one stroke; none when the device takes nothing. Texts gathered so far are
  // drawn first unless the stroke is a text of its own.
  QPainter* streek(bool tekst = false);
  QPoint naar_pixels(double x, double y) const;
  QPen pen(Kleur kleur) const;
  void font_toepassen();

  std::unique_ptr<QPainter> schilder_;
  std::optional<Knipvak> knipvak_;
  double twips_per_pixel_x_ = 15.0;
  double twips_per_pixel_y_ = 15.0;
  double dpi_y_ = 96.0;
  std::string font_naam_ = "MS Sans Serif";
  double font_punten_ = 8.25;
  QFont font_;
  // the measures of the font, made once for each font set
  std::optional<QFontMetricsF> maten_;
  // whether the painter has the font in force
  bool font_op_schilder_ = false;
  struct Lettertype {
    std::string naam;
    int pixels;
    bool vet;
    bool schuin;
    bool onderstreept;
    QFont font;
    // Widths measured in this font, in pixels: a report measures the same labels, headings and
    // numbers on every page, and each measuring shapes the text anew.
    mutable std::unordered_map<std::string, double> breedtes;
    // Texts laid out in this font for a paged device: their glyphs, from the start of the
    // baseline.
    std::unordered_map<std::string, QList<QGlyphRun>> zetsels;
  };
  // The glyphs of `tekst` in the font in use, laid out as the device lays out a text.
  const QList<QGlyphRun>& zetsel(const std::string& tekst, const QString& unicode);
  // Texts gathered to be drawn as one stroke: glyphs of one font in one colour at their places
  // on the device.
  struct Tekstbundel {
    QRawFont font;
    QColor kleur;
    QList<quint32> glyphen;
    QList<QPointF> plaatsen;
  };
  // The first `bundels_in_gebruik_` hold gathered texts; the others keep their room for the next
  // texts, which every page gathers again.
  std::vector<Tekstbundel> bundels_;
  std::size_t bundels_in_gebruik_ = 0;
  std::vector<Lettertype> lettertypen_;
  std::size_t lettertype_ = 0;  // the one in use
};

// An image in memory: 15 twips a pixel, like the screen. It keeps what is drawn until Cls.
class Beeldvlak : public Tekenvlak {
 public:
  Beeldvlak(int breedte_pixels, int hoogte_pixels, Kleur achtergrond = RGB(255, 255, 255));
  ~Beeldvlak() override;

  double Width() const override;
  double Height() const override;
  double ScaleWidth() const override { return Width(); }
  double ScaleHeight() const override { return Height(); }
  void Cls() override;

  // The picture as drawn so far.
  const QImage& beeld();
  // A new size in pixels; what was drawn stays, new room takes the background colour.
  void maat_zetten(int breedte_pixels, int hoogte_pixels);
  // Told after every drawing call.
  void bij_tekenen(std::function<void()> melding) { melding_ = std::move(melding); }

 protected:
  QPaintDevice* apparaat() override { return &beeld_; }
  bool bruikbaar() const override { return !beeld_.isNull(); }
  void getekend() override {
    if (melding_) melding_();
  }

 private:
  QImage beeld_;
  std::function<void()> melding_;
};

// A paged device: pages of paper in twips from the top left of the printable area.
class Paginavlak : public Tekenvlak {
 public:
  explicit Paginavlak(QPagedPaintDevice& apparaat);
  ~Paginavlak() override;

  double Width() const override;
  double Height() const override;
  double ScaleWidth() const override;
  double ScaleHeight() const override;
  void Cls() override {}
  void NewPage() override;
  void EndDoc() override;
  int Orientation() const override;
  void Orientation(int orientatie) override;
  int PaperSize() const override { return papier_; }
  void PaperSize(int papier) override;

 protected:
  QPaintDevice* apparaat() override;
  bool gladmaken() const override { return true; }
  bool punt_zonder_lengte() const override { return false; }
  bool tekst_bundelen() const override { return true; }

 private:
  QPagedPaintDevice& apparaat_;
  int papier_ = 9;
};

}  // namespace platform
