/*
 * Checks the slope graph from its number texts up to a finished printed page. The helpers fill a
 * Helling with a pipe record and samples, after which maximalen and then lijn draw on the surface
 * that uitvoer_object points to. On an image surface the result is read back by searching pixel
 * columns for a colour, on paper by reading the words of the written PDF. The surface has to
 * outlive the drawing calls, because Helling holds only a pointer to it. Smaller tests call the
 * scaling, the table and the header rows directly, without drawing.
 */
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "slope/proef.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/rapportuitvoer.h"
#include "platform/tekenvlak.h"
#include "slope/helling.h"

namespace {

using slope::Helling;

// A 2.0 pipe record P1 from K1 to K2: length, shape, height (mm), the inverts, the direction.
std::string record(const std::string& lengte, const std::string& hoogte, const std::string& a, const std::string& b,
                   char richting = 'B') {
  return proef::rioolrecord(richting, {{1, "P1"}, {4, "K1"}, {6, "K2"}, {25, lengte}, {26, "A"}, {27, hoogte}, {33, a}, {34, b}});
}

// Samples at `x` with inclinations `g` (rows 1 on).
void monsters(Helling& h, const std::vector<double>& x, const std::vector<double>& g) {
  // Each distance is paired with the inclination at the same index, so g needs at least as many
  // values as x.
  std::vector<std::pair<double, double>> rijen;
  for (std::size_t i = 0; i < x.size(); ++i) rijen.push_back({x[i], g[i]});
  proef::monsters(h, rijen);
}

TEST(Getalteksten, RoundedDigitsAndSignMarks) {
  struct Geval {
    std::string tekst, verwacht;
  };
  // A deviation between -1 and 0 shows its sign only in the mark behind it, while a distance or
  // level keeps the minus in front and a blank where the zero of the units would push it. 0.29
  // guards against cutting off digits, since 0.29 * 100 is just under 29 in floating point. 1.9996
  // has to carry over into the units, and -0.0125 ends on 0.012, not 0.013.
  for (const auto& g : {Geval{slope::afwijking_tekst(0.0025), " 0.0025+"}, Geval{slope::afwijking_tekst(-0.0025), " 0.0025-/-"},
                        Geval{slope::afwijking_tekst(-1.2), "-1.2000-/-"}, Geval{slope::afwijking_tekst(0), " 0.0000+"},
                        Geval{slope::afstand_tekst(-0.25), "- 0.25"}, Geval{slope::afstand_tekst(0.29), " 0.29"},
                        Geval{slope::afstand_tekst(12), " 12.00"}, Geval{slope::niveau_tekst(1.9996), " 2.000"},
                        Geval{slope::niveau_tekst(-1.2), "-1.200"}, Geval{slope::niveau_tekst(-0.0125), "- 0.012"}})
    EXPECT_EQ(g.tekst, g.verwacht);
}

TEST(Uitschalen, RangeBoxesAndTheFixedStep) {
  struct Geval {
    double bereik;  // m
    const char* text2;
    const char* text5;
  };
  // A range exactly on a step keeps that step (250 mm), and 263 mm goes up to 500. The inclination
  // is worked back from the wanted range: 0.25 / 0.125 * 100 = 200 %, which over 1/8 m rises 0.25
  // m again. Eighths are exact in binary, so the distances add no rounding.
  for (const auto& g : {Geval{0.2634, "263", "500"}, Geval{0.25, "250", "250"}, Geval{12.4, "12400", "50000"}}) {
    testsupport::Omgeving omg;
    platform::Beeldvlak vlak(800, 600);
    Helling h;
    h.uitvoer_object = &vlak;
    h.Option1 = 0;
    // steps of 1/8 m: the one rise makes the range
    monsters(h, {1.0, 1.125, 1.25, 1.375}, {0, 0, g.bereik / 0.125 * 100, 0});
    h.meetlengte = 0.375;
    h.uitschalen();
    EXPECT_EQ(h.Text2, g.text2);
    EXPECT_EQ(h.Text5, g.text5);
    // The scale follows the measured range and not the step in Text5: the range fills 1/1.2 of the
    // height, about 83 %.
    EXPECT_NEAR(h.schaal_y, vlak.ScaleHeight() / 1.2 / g.bereik, 1e-6);
  }
  // "Uitgeschaald" with an empty range: centred on a range of 0, the fitted scale kept
  testsupport::Omgeving omg;
  platform::Beeldvlak vlak(800, 600);
  Helling h;
  h.uitvoer_object = &vlak;
  h.Option1 = 1;
  monsters(h, {1.0, 1.125, 1.25, 1.375}, {0, 0, 200, 0});
  h.meetlengte = 0.375;
  h.uitschalen();
  // The 200 % sample rises 0.25 m, so the bottom starts at -0.125 and ends at +0.125, with its
  // middle on 0.
  EXPECT_NEAR(h.lopende_hoogte, 0 - 0.25 / 2, 1e-12);
  EXPECT_NEAR(h.schaal_y, vlak.ScaleHeight() / 1.2 / 0.25, 1e-6);
  // two samples: a beep, nothing scaled
  monsters(h, {1.0, 1.125}, {0, 0});
  // The 7 is a marker: it survives only if uitschalen returns before it sets a scale.
  h.schaal_y = 7;
  h.uitschalen();
  EXPECT_EQ(h.schaal_y, 7);
  EXPECT_EQ(omg.dialogs().piepjes, 1);
}

// The kuil: a 10 m pipe of 250 mm, level at 1.00, with a dip of 4 cm between 4.1 and 6.0 m,
// drawn on `vlak` as the viewer draws it.
void kuil(Helling& h, platform::Tekenvlak& vlak) {
  // The surface and the record are in place before maximalen runs, and lijn comes last. Options
  // such as Check9 therefore have to be set before kuil is called.
  h.uitvoer_object = &vlak;
  h.rioolregel = record("10.00", "250", "1.00", "1.00");
  std::vector<double> x, g;
  for (int i = 1; i <= 100; ++i) {
    const double d = i * 0.1;
    x.push_back(10 - d);
    // The limits lie halfway between samples, so rounding in i * 0.1 cannot move a sample across
    // them. Ten samples of -4 % over 0.1 m drop 4 mm each, 4 cm together, and the next ten climb
    // back to level.
    g.push_back(d > 4.05 && d < 5.05 ? -4 : d > 5.05 && d < 6.05 ? 4 : 0);
  }
  monsters(h, x, g);
  h.maximalen();
  h.lijn();
}

// Counts the columns with at least one pixel of the colour and gives the outermost two as
// fractions of the width. The alpha byte is masked off on both sides, so only red, green and blue
// are compared.
int kolommen_met(const QImage& beeld, QRgb kleur, double& links, double& rechts) {
  int aantal = 0;
  // Without a match links stays 1 and rechts 0, an impossible span, so the count has to be checked
  // before the two are used.
  links = 1, rechts = 0;
  for (int px = 0; px < beeld.width(); ++px)
    for (int py = 0; py < beeld.height(); ++py)
      if ((beeld.pixel(px, py) & 0xFFFFFF) == (kleur & 0xFFFFFF)) {
        ++aantal;
        links = std::min(links, px / static_cast<double>(beeld.width()));
        rechts = std::max(rechts, px / static_cast<double>(beeld.width()));
        break;
      }
  return aantal;
}

TEST(Lijn, TheStandingWaterOfADipInItsClasses) {
  testsupport::Omgeving omg;
  platform::Beeldvlak vlak(800, 400);  // 12,000 x 6,000 twips
  Helling h;
  kuil(h, vlak);
  double links = 0, rechts = 0;
  // The dip is 4 cm in a height of 25 cm, 16 %, which is the class above 10 up to 20 %. Near its
  // edges the water is at most 5 % deep and takes the lightest class. The dip covers 4.1 to 6.0 m
  // of 10 m, hence the middle fifth of the image.
  for (QRgb kleur : {qRgb(255, 128, 128), qRgb(128, 255, 255)}) {
    EXPECT_GT(kolommen_met(vlak.beeld(), kleur, links, rechts), 0);
    EXPECT_GE(links, 0.4);
    EXPECT_LE(rechts, 0.6);
  }
  // "Opschot tonen" off: no strokes and no water line
  platform::Beeldvlak zonder(800, 400);
  Helling h2;
  h2.Check9 = false;
  kuil(h2, zonder);
  for (QRgb kleur : {qRgb(255, 128, 128), qRgb(128, 255, 255), qRgb(0, 0, 255)})
    EXPECT_EQ(kolommen_met(zonder.beeld(), kleur, links, rechts), 0);
  // The ideal line has the same red as the deepest class, so red cannot be among the colours that
  // must be absent.
  EXPECT_GT(kolommen_met(zonder.beeld(), qRgb(255, 0, 0), links, rechts), 0);  // the ideal line stays
}

TEST(Lijn, DepthClassLimits) {
  // a water depth of 5, 10 and 20 % of the height and just above 20 %
  struct Geval {
    double diepte_cm;
    QRgb kleur;
  };
  // A depth on a limit belongs to the lower class: 1.25 of 25 cm is 5 %, 2.5 is 10 % and 5 is 20
  // %, while 5.5 cm is 22 % and moves to the last one.
  for (const auto& g : {Geval{1.25, qRgb(128, 255, 255)}, Geval{2.5, qRgb(0, 0, 255)}, Geval{5, qRgb(255, 128, 128)},
                        Geval{5.5, qRgb(255, 0, 0)}}) {
    testsupport::Omgeving omg;
    platform::Beeldvlak vlak(800, 400);
    Helling h;
    h.uitvoer_object = &vlak;
    h.rioolregel = record("1", "250", "0", "0");
    h.Check4 = true;
    std::vector<double> x, gr;
    for (int i = 1; i <= 9; ++i) {
      x.push_back(1 - (i - 1) * 0.125);
      // One step is 1/8 m, so a depth of 1.25 cm needs -10 % at row 5. Row 6 climbs back by the
      // same amount, which leaves row 5 alone below the level.
      gr.push_back(i == 5 ? -g.diepte_cm * 8 : i == 6 ? g.diepte_cm * 8 : 0);
    }
    monsters(h, x, gr);
    h.maximalen();
    h.lijn();
    // the stroke at row 5 is the only one that stands in water
    const int px = static_cast<int>(std::lround((h.linker_marge + h.schaal_x * x[4]) / vlak.TwipsPerPixelX()));
    bool gevonden = false;
    for (int py = 0; py < vlak.beeld().height(); ++py) gevonden = gevonden || (vlak.beeld().pixel(px, py) & 0xFFFFFF) == (g.kleur & 0xFFFFFF);
    EXPECT_TRUE(gevonden) << g.diepte_cm;
  }
}

TEST(Lijn, ThreeSamplesDrawTwoOnlyBeepAndWidthZeroDraws) {
  testsupport::Omgeving omg;
  platform::Beeldvlak vlak(400, 200);
  Helling h;
  h.uitvoer_object = &vlak;
  h.rioolregel = record("1", "250", "1", "1");
  h.Text12 = "0";
  monsters(h, {0.3, 0.2, 0.1}, {1, 1, 1});
  h.maximalen();
  h.lijn();
  EXPECT_EQ(vlak.DrawWidth, 1);
  double l = 0, r = 0;
  EXPECT_GT(kolommen_met(vlak.beeld(), qRgb(0, 0, 0), l, r), 0);
  EXPECT_EQ(omg.dialogs().piepjes, 0);
  // A new surface is needed, since the first one already holds black pixels from the three
  // samples.
  platform::Beeldvlak leeg(400, 200);
  h.uitvoer_object = &leeg;
  monsters(h, {0.2, 0.1}, {1, 1});
  h.meetlengte = 0.1;
  h.lijn();
  EXPECT_GE(omg.dialogs().piepjes, 1);
  EXPECT_EQ(kolommen_met(leeg.beeld(), qRgb(0, 0, 0), l, r), 0);
}

// The words the graph printed on an A4 page.
testsupport::PdfPagina op_papier(Helling& h, const std::string& lengte, double meetlengte, char richting = 'B') {
  QTemporaryDir map;
  const QString pdf = map.path() + "/grafiek.pdf";
  {
    // The inner block ends the writer's life before the PDF is read. Afterwards h still points to
    // the page that is gone, so it needs a new surface before it draws again.
    QPdfWriter schrijver(pdf);
    platform::Paginavlak p(schrijver);
    h.uitvoer_object = &p;
    h.rioolregel = record(lengte, "250", "1.00", "1.00", richting);
    std::vector<double> x, g;
    // The bound just below 0 keeps the sample at 0 m itself in the series.
    for (double d = meetlengte; d > -1e-9; d -= 0.5) {
      x.push_back(d);
      g.push_back(0);
    }
    // One more sample goes in front, a quarter metre further on, so the distances still fall from
    // row to row. Both lists get it, which keeps them equally long.
    x.insert(x.begin(), meetlengte + 0.25);
    g.insert(g.begin(), 0);
    monsters(h, x, g);
    h.maximalen();
    h.lijn();
    p.EndDoc();
  }
  const auto paginas = testsupport::pdf_lezen(pdf.toStdString());
  return paginas.empty() ? testsupport::PdfPagina{} : paginas[0];
}

TEST(Lijn, DistanceLabelsManholesAndCaptionOnPaper) {
  struct Geval {
    const char* lengte;
    double meting;
    std::vector<std::string> wel, niet;
  };
  // The label step grows with the pipe: every metre at 49.9 m, every second metre from 50 m
  // itself, every third at 120 m. The labels follow the record's length, so 120 appears although
  // the measurement stops at 60.
  const Geval gevallen[] = {
      {"49.9", 49.5, {"1", "2", "49"}, {"50"}},
      {"50", 49.5, {"2", "50"}, {"1", "49"}},
      {"120", 60, {"3", "60", "120"}, {"1", "2", "121"}},  // the pipe is longer than the measurement
  };
  for (const auto& g : gevallen) {
    testsupport::Omgeving omg;
    Helling h;
    const auto pagina = op_papier(h, g.lengte, g.meting);
    for (const auto& w : g.wel) EXPECT_TRUE(pagina.woord(w)) << g.lengte << " " << w;
    for (const auto& w : g.niet) EXPECT_FALSE(pagina.woord(w)) << g.lengte << " " << w;
    const auto *v = pagina.woord("Vertikale"), *hz = pagina.woord("Horizontale");
    ASSERT_TRUE(v && hz);
    EXPECT_NEAR(v->boven, hz->boven, 20);  // the axis caption on one line
  }
  // the direction marker puts the begin manhole left or right
  for (char richting : {'B', 'E'}) {
    testsupport::Omgeving omg;
    Helling h;
    const auto pagina = op_papier(h, "10", 9.5, richting);
    const auto *k1 = pagina.woord("K1"), *k2 = pagina.woord("K2");
    ASSERT_TRUE(k1 && k2);
    EXPECT_EQ(k1->links < k2->links, richting == 'B');
  }
}

TEST(TabelAlleenMax, TheGreatestDeviationsAboveAndBelow) {
  testsupport::Omgeving omg;
  Helling h;
  h.rioolregel = record("1", "250", "0", "0");
  h.Check4 = true;
  // Over steps of 1/8 m the bottom runs 0, 0, -2, +3, +3 cm. The 3 cm left at the end is taken off
  // as 1, 2 and 3 cm over the last three rows, which gives -3, +1 and 0 cm.
  monsters(h, {1.0, 0.875, 0.75, 0.625, 0.5}, {0, 0, -16, 40, 0});
  h.meetlengte = 0.5;
  h.opschot_bepalen();
  const auto a = h.tabel_alleen_max();
  // A side without a deviation has no row at all, so both are checked before they are
  // dereferenced.
  ASSERT_TRUE(a.boven && a.onder);
  // the bottom after its closing difference was spread: -3 cm at 0.75 m, 1 cm at 0.625 m
  EXPECT_EQ(*a.onder, (std::array<std::string, 4>{" 0.75", "- 0.030", " 0.000", " 0.0300-/-"}));
  // The distance 0.625 is exact in binary and its tie goes to the even digit, 0.62.
  EXPECT_EQ(*a.boven, (std::array<std::string, 4>{" 0.62", " 0.010", " 0.000", " 0.0100+"}));
  // a level bottom: nothing above or below
  monsters(h, {1.0, 0.875, 0.75}, {0, 0, 0});
  // The bottom is worked out again for the new samples before the table is asked for.
  h.opschot_bepalen();
  const auto b = h.tabel_alleen_max();
  EXPECT_FALSE(b.boven);
  EXPECT_FALSE(b.onder);
}

TEST(Lijntekstenboven, TheHeaderRows) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = "C:\\data\\X.RIB";
  struct Geval {
    std::string opmerking, reiniging, begin, eind;
    std::vector<std::pair<std::string, std::string>> staart;  // the rows from "Commentaar" on
    std::string reinigingstekst;
  };
  const std::string lang(75, 'a');
  // A remark breaks after 60 characters, and its second row stays even when empty. Two zero
  // inverts mean the 0 line, one that differs from zero brings the two NAP rows, and blanks give
  // "niet bekend". A cleaning code other than A or B gives question marks.
  const Geval gevallen[] = {
      {lang, "A", "000.00", "000.00", {{"Commentaar", std::string(60, 'a')}, {"", std::string(15, 'a')}, {"Meting t.o.v.", "0-lijn"}}, "Ja"},
      {std::string(40, 'b'), "C", "000.00", "012.34",
       {{"Commentaar", std::string(40, 'b')}, {"", ""}, {"Meting t.o.v.", "NAP-waarden BOB-putten"}, {"NAP beginput", "000.00 m"},
        {"NAP eindput", "012.34 m"}},
       "?? "},
      {"", "B", "      ", "      ", {{"Commentaar", ""}, {"", ""}, {"Meting t.o.v.", "niet bekend"}}, "Nee"},
  };
  for (const auto& g : gevallen) {
    Helling h;
    h.rioolregel = proef::rioolrecord('E', {{1, " P1 "}, {18, "2015-03-27"}, {38, g.reiniging}, {46, g.opmerking}, {33, g.begin}, {34, g.eind}});
    const auto links = h.kopregels_links();
    EXPECT_EQ(links[7].second, g.reinigingstekst);
    EXPECT_EQ(links[9].second, "X.RIB");
    // Comparing everything from row 10 to the end also catches a row too many or too few.
    const std::vector<std::pair<std::string, std::string>> staart(links.begin() + 10, links.end());
    EXPECT_EQ(staart, g.staart);
    const auto rechts = h.kopregels_rechts();
    EXPECT_EQ(rechts[0].second, "P1");
    EXPECT_EQ(rechts[1].second, "27-03-2015");
    EXPECT_EQ(h.kop_titel(), "R A P P O R T A G E   D I E P T E M E T I N G (Tegeninspectie !!)");
  }
}

// The end of a printed graph page: the legend only with "Opschot tonen", the footer always, the
// contents entry only with the composer's box ticked (its number empty while pages are not
// counted), the counter raised only while it runs.
TEST(PaginaEinde, LegendFooterContentsAndCounter) {
  struct Geval {
    bool opschot, inhoudsopgave;
    int teller;
    bool legenda;
    std::string regel;  // the contents entry; none when empty
    int teller_na;
  };
  // A counter of 0 means pages are not counted, and it stays 0. From 3 it goes to 4, but the
  // contents entry still carries 3, the number of the page just ended.
  const Geval gevallen[] = {
      {false, true, 0, false, ",,Lengteprofiel,", 0},
      {true, false, 3, true, "", 4},
      {true, true, 3, true, ",,Lengteprofiel," + std::string(12, ' ') + " 3", 4},
  };
  for (const auto& g : gevallen) {
    testsupport::Omgeving omg;
    ASSERT_TRUE(Module1::inhoudspagina_start("10", "", "Inhoud"));
    // The contents file as it stands before drawing, so that the comparison at the end shows
    // exactly what the page added.
    const std::string kop = testsupport::lees_bestand(Module1::rapportbestand("inhoud.tmp"));
    std::vector<double> voeten;
    auto& haken = Module1::haken();
    // The hooks refer to variables of this round, so each round has to install its own.
    haken.paginanummer = [&voeten](double marge, std::optional<double>) { voeten.push_back(marge); };
    haken.inhoudsopgave = [&g] { return g.inhoudsopgave; };
    Module1::uitvoer().pagina_teller = g.teller;
    int paginas_beeindigd = 0;
    double marge = 0;
    QTemporaryDir map;
    const QString pdf = map.path() + "/grafiek.pdf";
    {
      QPdfWriter schrijver(pdf);
      platform::Paginavlak p(schrijver);
      Helling h;
      h.uitvoer_object = &p;
      h.uitvoer_doel = "printer";
      h.hoogte_factor = 0.55;
      h.Check9 = g.opschot;
      h.marge_boven = 4;
      h.pagina_einde = [&paginas_beeindigd] { ++paginas_beeindigd; };
      h.rioolregel = record("10", "250", "1.00", "1.00");
      monsters(h, {10.25, 10, 7.5, 5, 2.5, 0}, {0, 0, 0, 0, 0, 0});
      h.maximalen();
      h.lijn();
      // Twice the 4 % top margin is 8 % of the page height, less 1.1 text line. It is taken after
      // lijn and before EndDoc, with the page as the drawing left it.
      marge = 2 * 4 * p.ScaleHeight() / 100 - 1.1 * p.TextHeight("6");
      p.EndDoc();
    }
    ASSERT_EQ(voeten.size(), 1u) << g.teller;
    EXPECT_NEAR(voeten[0], marge, 1e-6);
    EXPECT_EQ(paginas_beeindigd, 1);
    EXPECT_EQ(Module1::uitvoer().pagina_teller, g.teller_na);
    EXPECT_EQ(testsupport::lees_bestand(Module1::rapportbestand("inhoud.tmp")), kop + (g.regel.empty() ? "" : g.regel + "\r\n"));
    const auto pagina = testsupport::pdf_lezen(pdf.toStdString());
    ASSERT_EQ(pagina.size(), 1u);
    EXPECT_EQ(pagina[0].tekst().find("Opschot 0 - 5% buishoogte") != std::string::npos, g.legenda) << g.teller;
  }
}

}  // namespace
