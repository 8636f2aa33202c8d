// The canvas drawn onto an image, checked pixel by pixel, and onto a PDF of two pages.
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "common/pdf_lezen.h"
#include "platform/tekenvlak.h"

using platform::Beeldvlak;
using platform::Punt;
using platform::RGB;
using platform::Vorm;

namespace {

constexpr platform::Kleur kWit = RGB(255, 255, 255);
constexpr platform::Kleur kRood = RGB(255, 0, 0);
constexpr platform::Kleur kBlauw = RGB(0, 0, 255);
constexpr platform::Kleur kGeel = RGB(255, 255, 0);

QRgb rgb(platform::Kleur k) { return platform::naar_qcolor(k).rgb(); }

// Pixels of colour k in the rectangle [x0, x1] × [y0, y1].
int tel(Beeldvlak& v, platform::Kleur k, int x0, int y0, int x1, int y1) {
  const QImage& b = v.beeld();
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (b.valid(x, y) && b.pixel(x, y) == rgb(k)) ++n;
  return n;
}

QRgb pixel(Beeldvlak& v, int x, int y) { return v.beeld().pixel(x, y); }

// Twips of pixel p (15 twips a pixel).
double t(int p) { return p * 15.0; }

}  // namespace

TEST(Tekenvlak, MaatEnEenheden) {
  Beeldvlak v(160, 600);
  EXPECT_DOUBLE_EQ(v.Width(), 2400);
  EXPECT_DOUBLE_EQ(v.Height(), 9000);
  EXPECT_DOUBLE_EQ(v.ScaleWidth(), 2400);
  EXPECT_DOUBLE_EQ(v.TwipsPerPixelX(), 15);
  EXPECT_DOUBLE_EQ(v.TwipsPerPixelY(), 15);
  EXPECT_EQ(platform::RGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
}

TEST(Tekenvlak, LijndikteEnStijl) {
  Beeldvlak v(100, 100);
  // width 1: one column of pixels; width 4: four
  v.Line(t(10), t(10), t(10), t(90), kRood);
  EXPECT_EQ(tel(v, kRood, 0, 50, 99, 50), 1);
  v.DrawWidth = 4;
  v.Line(t(50), t(10), t(50), t(90), kBlauw);
  EXPECT_EQ(tel(v, kBlauw, 0, 50, 99, 50), 4);
  EXPECT_DOUBLE_EQ(v.CurrentX, t(50));
  EXPECT_DOUBLE_EQ(v.CurrentY, t(90));

  // dotted at width 1 leaves gaps; at width 2 the dots give way to a solid line
  Beeldvlak d(100, 100);
  d.DrawStyle = 2;
  d.Line(t(20), t(10), t(20), t(89), kRood);
  const int gestippeld = tel(d, kRood, 20, 10, 20, 89);
  EXPECT_GT(gestippeld, 15);
  EXPECT_LT(gestippeld, 60);
  d.DrawWidth = 2;
  d.Line(t(60), t(10), t(60), t(89), kBlauw);
  EXPECT_EQ(tel(d, kBlauw, 55, 10, 65, 89), 2 * 80);
}

TEST(Tekenvlak, DoosMetEnZonderVulling) {
  Beeldvlak v(100, 100);
  v.Line(t(10), t(10), t(30), t(30), kRood, Vorm::B);
  EXPECT_EQ(pixel(v, 10, 20), rgb(kRood));
  EXPECT_EQ(pixel(v, 30, 20), rgb(kRood));
  EXPECT_EQ(pixel(v, 20, 20), rgb(kWit));  // transparent inside

  v.FillStyle = 0;
  v.FillColor = kGeel;
  v.Line(Punt{t(40), t(10)}, Punt{t(20), t(20), true}, kRood, Vorm::B);  // relative corner
  EXPECT_EQ(pixel(v, 60, 20), rgb(kRood));
  EXPECT_EQ(pixel(v, 50, 20), rgb(kGeel));
  EXPECT_DOUBLE_EQ(v.CurrentX, t(60));

  v.Line(t(70), t(50), t(90), t(70), kBlauw, Vorm::BF);  // filled with the line's colour
  EXPECT_EQ(pixel(v, 80, 60), rgb(kBlauw));
  EXPECT_EQ(pixel(v, 70, 70), rgb(kBlauw));
}

TEST(Tekenvlak, CirkelTaartEnBoog) {
  Beeldvlak v(200, 100);
  v.FillStyle = 0;
  v.FillColor = kGeel;
  // upper-left quarter slice, both radii: closed and filled
  v.Circle(t(50), t(50), t(30), kRood, -std::numbers::pi / 2, -std::numbers::pi);
  EXPECT_EQ(pixel(v, 40, 40), rgb(kGeel));
  EXPECT_EQ(pixel(v, 60, 60), rgb(kWit));
  EXPECT_GT(tel(v, kRood, 20, 49, 50, 51), 20);  // the radius to 9 o'clock

  // the same slice with one radius: an open arc, nothing filled
  v.Circle(t(150), t(50), t(30), kRood, std::numbers::pi / 2, -std::numbers::pi);
  EXPECT_EQ(tel(v, kGeel, 100, 0, 199, 99), 0);
  EXPECT_GT(tel(v, kRood, 120, 49, 150, 51), 20);  // radius to 9 o'clock
  EXPECT_LT(tel(v, kRood, 149, 20, 151, 49), 5);   // no radius to 12 o'clock
  EXPECT_DOUBLE_EQ(v.CurrentX, t(150));

  // a full circle is filled like a box
  Beeldvlak c(100, 100);
  c.FillStyle = 0;
  c.FillColor = kBlauw;
  c.Circle(t(50), t(50), t(20), kRood);
  EXPECT_EQ(pixel(c, 50, 50), rgb(kBlauw));
  EXPECT_EQ(pixel(c, 50, 30), rgb(kRood));
}

TEST(Tekenvlak, WissenDoorOverschilderenLaatAlleenAchtergrond) {
  const platform::Kleur grijs = RGB(128, 128, 128);
  Beeldvlak v(120, 120, grijs);
  auto figuur = [&](platform::Kleur k) {
    v.DrawWidth = 2;
    v.Line(t(20), t(20), t(70), t(35), k, Vorm::B);
    v.Line(t(45), t(35), t(30), t(80), k);
    v.Line(Punt{t(30), t(80)}, Punt{t(30), 0, true}, k);
    v.Line(Punt{t(60), t(80)}, Punt{t(45), t(35)}, k);
    v.DrawWidth = 1;
    v.Circle(t(90), t(90), t(17), k, 0.3, -2.0);
  };
  figuur(RGB(0, 0, 0));
  EXPECT_GT(tel(v, RGB(0, 0, 0), 0, 0, 119, 119), 100);
  figuur(grijs);
  EXPECT_EQ(tel(v, grijs, 0, 0, 119, 119), 120 * 120);
}

TEST(Tekenvlak, PrintEnTekstmaten) {
  Beeldvlak v(300, 200);
  v.FontName("Arial");
  v.FontSize(8);
  EXPECT_DOUBLE_EQ(v.FontSize(), 8.25);  // 11 pixels at 96 dots per inch
  const double w = v.TextWidth("Bladzijde");
  const double h = v.TextHeight();
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  v.CurrentX = 150;
  v.CurrentY = 300;
  v.ForeColor = kRood;
  v.Print("Bladzijde", false);
  EXPECT_DOUBLE_EQ(v.CurrentX, 150 + w);
  EXPECT_DOUBLE_EQ(v.CurrentY, 300);
  v.Print("x");
  EXPECT_DOUBLE_EQ(v.CurrentX, 0);
  EXPECT_DOUBLE_EQ(v.CurrentY, 300 + h);
  // the text lies in the box the measures give it
  const int tekst = 10 * 20 - tel(v, kWit, 10, 20, 19, 39);
  EXPECT_GT(tekst, 10);
  EXPECT_EQ(tel(v, kWit, 0, 0, 299, 19) + tel(v, kWit, 0, 20 + static_cast<int>(h / 15) + 1, 299, 199),
            300 * 20 + 300 * (199 - 20 - static_cast<int>(h / 15)));
  v.FontBold(true);
  EXPECT_GT(v.TextWidth("Bladzijde"), w);
  v.Cls();
  EXPECT_DOUBLE_EQ(v.CurrentY, 0);
  EXPECT_EQ(tel(v, kRood, 0, 0, 299, 199), 0);
}

TEST(Tekenvlak, PaintPictureRektUit) {
  QImage plaatje(2, 2, QImage::Format_RGB32);
  plaatje.setPixel(0, 0, qRgb(255, 0, 0));
  plaatje.setPixel(1, 0, qRgb(0, 0, 255));
  plaatje.setPixel(0, 1, qRgb(0, 0, 255));
  plaatje.setPixel(1, 1, qRgb(255, 0, 0));
  Beeldvlak v(100, 100);
  v.PaintPicture(plaatje, t(10), t(10), t(40), t(20));
  EXPECT_EQ(tel(v, kRood, 10, 10, 29, 19), 20 * 10);
  EXPECT_EQ(tel(v, kBlauw, 30, 10, 49, 19), 20 * 10);
  EXPECT_EQ(tel(v, kRood, 30, 20, 49, 29), 20 * 10);
  EXPECT_EQ(pixel(v, 50, 10), rgb(kWit));
}

TEST(Tekenvlak, VlakZonderMaatTekentNiets) {
  Beeldvlak v(0, 0);
  v.Line(0, 0, 100, 100, kRood, Vorm::BF);
  v.Circle(10, 10, 10);
  v.Print("x");
  v.Cls();
  EXPECT_DOUBLE_EQ(v.Width(), 0);
  v.maat_zetten(10, 10);
  v.Line(0, 0, t(9), 0, kRood);
  const int getekend = tel(v, kRood, 0, 0, 9, 0);
  EXPECT_GE(getekend, 9);
  v.maat_zetten(20, 10);  // what was drawn stays
  EXPECT_EQ(tel(v, kRood, 0, 0, 19, 0), getekend);
}

TEST(Tekenvlak, PaginasNaarPdf) {
  QTemporaryDir map;
  const char* uit = std::getenv("KAV_TEKENINGEN");
  const QString pdf = (uit && *uit ? QString::fromLocal8Bit(uit) : map.path()) + "/canvas_pagina.pdf";
  {
    QPdfWriter schrijver(pdf);
    platform::Paginavlak p(schrijver);
    p.PaperSize(9);
    p.Orientation(1);
    EXPECT_EQ(p.Orientation(), 1);
    EXPECT_NEAR(p.Width(), 11906, 10);  // 210 mm
    EXPECT_NEAR(p.Height(), 16838, 10);  // 297 mm
    EXPECT_LE(p.ScaleWidth(), p.Width());
    EXPECT_NEAR(p.TwipsPerPixelX(), 1440.0 / schrijver.resolution(), 1e-9);
    p.FontName("Arial");
    p.FontSize(12);
    p.CurrentX = 1440;
    p.CurrentY = 1440;
    p.Print("Bladzijde 1");
    p.Line(1440, 2000, 6000, 2000);
    p.NewPage();
    EXPECT_DOUBLE_EQ(p.CurrentY, 0);
    p.CurrentX = 1440;
    p.CurrentY = 1440;
    p.Print("Bladzijde 2");
    p.EndDoc();
  }
  QProcess pdftotext;
  pdftotext.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished(20000));
  const QString tekst = QString::fromUtf8(pdftotext.readAllStandardOutput());
  const QStringList paginas = tekst.split(QChar('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(paginas.size(), 2) << tekst.toStdString();
  EXPECT_TRUE(paginas[0].contains("Bladzijde 1"));
  EXPECT_TRUE(paginas[1].contains("Bladzijde 2"));
}

namespace {

// The same page drawn text by text, as a screen's surface draws: the measure of the gathered texts.
class LosVlak : public platform::Paginavlak {
 public:
  using Paginavlak::Paginavlak;

 protected:
  bool tekst_bundelen() const override { return false; }
};

// What a report prints: texts in several fonts, sizes and colours, some one after the other on
// one line, with strokes between them (a white box over the end of a text, a text on a filled
// box), on two pages.
void bladen_tekenen(platform::Paginavlak& v) {
  struct Regel {
    const char* tekst;
    double punten;
    bool vet, schuin, onderstreept;
    platform::Kleur kleur;
  };
  const Regel regels[] = {
      {"Streng: 0012 Lindelaan", 10, false, false, false, 0},
      {"Inspectierapport", 12, true, false, false, 0},
      {"Opmerking: scheur \x85 zie foto", 8, false, true, false, kBlauw},
      {"Onderstreept kopje", 10, false, false, true, 0},
      {"Kolom\tna een tab", 10, false, false, false, 0},
      {"Prijs \x80 12,50 cr\xE8me br\xFBl\xE9" "e", 6, false, false, false, kRood},
      {"  21,00    8,67 BAF Oppervlakteschade", 14, true, true, false, 0},
  };
  v.FontName("Arial");
  double y = 1440;
  for (const auto& r : regels) {
    v.FontSize(r.punten);
    v.FontBold(r.vet);
    v.FontItalic(r.schuin);
    v.FontUnderline(r.onderstreept);
    v.ForeColor = r.kleur;
    v.CurrentX = 1440;
    v.CurrentY = y;
    v.Print(r.tekst, false);
    v.ForeColor = 0;
    v.Print(" en verder", false);
    v.Print("");
    y += 2 * v.TextHeight();
  }
  v.FontSize(10);
  v.FontBold(false);
  v.FontItalic(false);
  v.FontUnderline(false);
  v.CurrentX = 1440;
  v.CurrentY = y;
  v.Print("Verborgen achterkant");
  v.Line(1440 + v.TextWidth("Verborgen"), y, 6000, y + v.TextHeight(), kWit, Vorm::BF);
  y += 2 * v.TextHeight();
  v.Line(1440, y, 6000, y + v.TextHeight(), RGB(190, 190, 190), Vorm::BF);
  v.CurrentX = 1500;
  v.CurrentY = y;
  v.Print("Op grijs");
  v.NewPage();
  v.CurrentX = 1440;
  v.CurrentY = 1440;
  v.Print("Bladzijde 2");
  v.Circle(3000, 3000, 500);
  v.EndDoc();
}

}  // namespace

// Paper gathers the texts printed one after the other and draws each text laid out once: every
// word stands where a text drawn on its own stands it (on a device of 600 dots per inch or more
// within a fortieth of a point, from a whole dot), on its page, and under or over the strokes
// drawn after or before it.
TEST(Tekenvlak, GebundeldeTekstOpPapierStaatAlsLosseTekst) {
  QTemporaryDir map;
  const char* uit = std::getenv("KAV_TEKENINGEN");
  const QString plek = uit && *uit ? QString::fromLocal8Bit(uit) : map.path();
  for (const int dpi : {720, 1200, 96}) {
    SCOPED_TRACE(dpi);
    const std::string gebundeld = (plek + QString("/gebundeld_%1.pdf").arg(dpi)).toStdString();
    const std::string los = (plek + QString("/los_%1.pdf").arg(dpi)).toStdString();
    {
      QPdfWriter schrijver(QString::fromStdString(gebundeld));
      schrijver.setResolution(dpi);
      platform::Paginavlak v(schrijver);
      bladen_tekenen(v);
    }
    {
      QPdfWriter schrijver(QString::fromStdString(los));
      schrijver.setResolution(dpi);
      LosVlak v(schrijver);
      bladen_tekenen(v);
    }
    const auto a = testsupport::pdf_lezen(gebundeld, true);
    const auto b = testsupport::pdf_lezen(los, true);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    // half a dot of 720 dots per inch is a twips; the exact places differ by the rounding of the
    // PDF's numbers
    const double marge = dpi >= 600 ? 1.05 : 0.2;
    for (std::size_t p = 0; p < 2; ++p) {
      ASSERT_EQ(a[p].tekst(), b[p].tekst()) << "page " << p + 1;
      for (std::size_t w = 0; w < a[p].woorden.size(); ++w) {
        const auto& x = a[p].woorden[w];
        const auto& y = b[p].woorden[w];
        EXPECT_NEAR(x.links, y.links, marge) << x.tekst;
        EXPECT_NEAR(x.rechts, y.rechts, marge) << x.tekst;
        EXPECT_NEAR(x.boven, y.boven, marge) << x.tekst;
        EXPECT_NEAR(x.onder, y.onder, marge) << x.tekst;
      }
    }
    EXPECT_NE(a[0].woord("Inspectierapport"), nullptr);
    EXPECT_NE(a[1].woord("Bladzijde"), nullptr);
    // the end of a text under a white box is some hundred dots
    const auto verschillen = testsupport::beeldverschillen(gebundeld, los, 144, 0.001);
    EXPECT_TRUE(verschillen.empty()) << testsupport::opsomming(verschillen);
  }
}
