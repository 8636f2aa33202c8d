// The explanation of a mark under the pointer: column, search, code texts, panel and photo.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "diagram/strooktoelichting.h"

using diagram::Treffer;
using platform::Waarde;

namespace {

using Tabel = std::array<Module1::Tabelrij, Module1::kTabelRijen>;

// A row: start, end, code; the other cells as given.
void rij(Tabel& t, int i, double van, double tot, const std::string& code, const std::string& deel = "") {
  t[i][0] = Waarde(van);
  t[i][1] = Waarde(tot);
  t[i][2] = Waarde(code);
  // Cell 8 is the row's own tree item, made different per row so that a panel's item tells which
  // row it came from. Cell 9 is the item at the far end, with 99999 for none.
  t[i][8] = Waarde(100 + i);
  t[i][9] = Waarde(99999);
  t[i][13] = Waarde(deel);
}

// Scale, begin, middle and width in twips, 15 to a pixel: 40 m ends at 180 + 216 * 40 = 8820,
// which is pixel 588.
const diagram::Strookmaat kMaat{216, 180, 1200, 800};  // the example strip of a 40 m pipe

}  // namespace

TEST(Strooktoelichting, KolomOnderDeMuis) {
  struct Geval {
    double X;
    std::optional<int> kolom;
  };
  // u = (X - 800) / 100
  const Geval gevallen[] = {{1700, 9},  {1699, 8},  {2300, 14}, {2299, 14}, {2301, std::nullopt},
                            {0, -8},    {-1, std::nullopt}, {850, 0}, {790, -1}, {1200, 4}};
  // Columns round downwards: 1699 gives 8.99 and so 8, 790 gives -0.1 and so -1. The right edge
  // still belongs to the last column, so 2300 gives 14 although u is exactly 15; one twip beyond
  // either edge there is no column.
  for (const Geval& g : gevallen) EXPECT_EQ(diagram::kolom_onder(g.X, kMaat), g.kolom) << g.X;
  EXPECT_EQ(diagram::kolom_onder(1200, diagram::Strookmaat{}), std::nullopt);
  // The flag changes the last point group of column 9 from CA to DG.
  EXPECT_EQ(diagram::kolomgroepen(9, false).punten.back(), "CA");
  EXPECT_EQ(diagram::kolomgroepen(9, true).punten.back(), "DG");
  EXPECT_EQ(diagram::kolomgroepen(8, true).punten.back(), "CB");
  EXPECT_TRUE(diagram::kolomgroepen(3, false).lijn.empty());
}

TEST(Strooktoelichting, TooltipsBovenDePijlen) {
  // The arguments are x, y, width and height of a strip of 160 by 600 pixels in twips. At half
  // height the left and right sides each have their own tooltip number; the middle, or a pointer
  // 500 twips higher, gives 0.
  EXPECT_EQ(diagram::strook_tooltip(100, 4500, 2400, 9000), 23);
  EXPECT_EQ(diagram::strook_tooltip(2200, 4500, 2400, 9000), 22);
  EXPECT_EQ(diagram::strook_tooltip(2200, 4000, 2400, 9000), 0);
  EXPECT_EQ(diagram::strook_tooltip(1200, 4500, 2400, 9000), 0);
}

TEST(Strooktoelichting, ZoekenPuntEnUitgestrekt) {
  auto t = std::make_unique<Tabel>();
  rij(*t, 0, 5, 5, "BAB3B");      // a crack at one point
  rij(*t, 1, 10, 20, "BAB4A");    // a crack over an extent
  rij(*t, 2, 30, 30, "BAA2");     // a deformation at one point
  rij(*t, 3, 35, 35, "BDB");      // a general remark
  rij(*t, 4, 38, 38, "BAB2B");    // two cracks at one place: the first row wins
  rij(*t, 5, 38, 38, "BAB5B");
  // Filler that keeps the table unbroken up to row 150, at a distance none of the cases comes
  // near.
  for (int i = 6; i < 150; ++i) rij(*t, i, 100, 100, "BBA2");
  rij(*t, 150, 60, 60, "BCAA2");  // beyond row 101
  // A sixteenth of the strip's width expressed in metres: 800 / 16 = 50 twips, and 50 / 216 is
  // about 0.23 m. So 5.21 still hits the crack at 5 and 5.25 misses it, while 20.1 still belongs
  // to the extent that ends at 20.
  const double tol = 800.0 / 216 / 16;
  struct Geval {
    double d;
    int kolom;
    int rij;
    Treffer soort;
  };
  // The kind of hit does not follow from the extent alone: the deformation begins and ends at 30
  // and is still found as uitgestrekt. The last two cases have a distance inside the crack's
  // extent but a column that does not hold its code.
  const Geval gevallen[] = {
      {5, -2, 0, Treffer::punt},        {5 + tol * 0.9, -2, 0, Treffer::punt},
      {5 + tol * 1.1, -2, -1, Treffer::geen}, {15, -2, 1, Treffer::uitgestrekt},
      {20.1, -2, 1, Treffer::uitgestrekt},    {30, -1, 2, Treffer::uitgestrekt},
      {35, -7, 3, Treffer::punt},       {38, -2, 4, Treffer::punt},
      {60, 9, 150, Treffer::punt},      {15, -3, -1, Treffer::geen},
      {15, 3, -1, Treffer::geen},
  };
  for (const Geval& g : gevallen) {
    const auto z = diagram::waarneming_zoeken(*t, g.d, tol, g.kolom, false);
    EXPECT_EQ(z.rij, g.rij) << g.d << " " << g.kolom;
    EXPECT_EQ(z.soort, g.soort) << g.d << " " << g.kolom;
  }
  // An empty table finds nothing.
  auto leeg = std::make_unique<Tabel>();
  EXPECT_EQ(diagram::waarneming_zoeken(*leeg, 5, tol, -2, false).soort, Treffer::geen);
}

TEST(Strooktoelichting, PutOpOnderdeel) {
  auto t = std::make_unique<Tabel>();
  // For a manhole the part in cell 13 decides the place, not the distance in cells 0 and 1: both
  // rows have distance 1, yet 0.95 finds nothing, while 2.65 and 3.25 find the row of part G.
  rij(*t, 0, 1, 1, "DAB3A", "X");  // no part A-J: never explained
  rij(*t, 1, 1, 1, "DAB3A", "G");
  const double tol = 0.1;
  EXPECT_EQ(diagram::waarneming_zoeken(*t, 2.65, tol, -2, true).rij, 1);
  EXPECT_EQ(diagram::waarneming_zoeken(*t, 3.25, tol, -2, true).rij, 1);
  EXPECT_EQ(diagram::waarneming_zoeken(*t, 3.35, tol, -2, true).rij, -1);
  EXPECT_EQ(diagram::waarneming_zoeken(*t, 0.95, tol, -2, true).rij, -1);
}

namespace {

// A small code table: cell 11 holds the code looked up, cells 3, 4 and 5 the texts for the
// successive parts of a code. BAB has its main text under the bare code, BAJ under "BAJ0".
Module1::Codetabel codetabel() {
  Module1::Codetabel c;
  auto zet = [&](int i, const std::string& code, int kolom, const std::string& tekst) {
    c.rijen[i][11] = code;
    c.rijen[i][kolom] = tekst;
  };
  zet(0, "BAB", 3, "B=Scheur");
  zet(1, "BAB3", 4, "3 breder dan 1 mm");
  zet(2, "BAB3A", 5, "A=Langsscheur");
  zet(3, "BAJ0", 3, "J=Verschoven verbinding");
  zet(4, "BAJA", 4, "A=Axiaal");
  zet(5, "BAJA3", 5, "3 groot");
  zet(6, "BDB", 3, "D=Algemene opmerking");
  zet(7, "BAA", 3, "A=Deformatie");
  zet(8, "BAA2", 4, "X=zonder klasse");
  return c;
}

// Stands in for the font measure, so that widths can be counted: ten per character.
double tien_per_teken(const std::string& s) { return 10.0 * static_cast<double>(s.size()); }

}  // namespace

TEST(Strooktoelichting, Codeteksten) {
  const auto c = codetabel();
  auto t = diagram::codeteksten("BAB3A", c);
  EXPECT_EQ(t.M, "B=Scheur");
  EXPECT_EQ(t.C, "3 breder dan 1 mm");
  EXPECT_EQ(t.S, "Langsscheur");
  // BAI and BAJ: the class from the second characterisation, the second line from the first
  t = diagram::codeteksten("BAJA3", c);
  EXPECT_EQ(t.M, "J=Verschoven verbinding");
  // Here the "A=" is already gone, whereas the text of BAB3A above keeps it and loses it only in
  // the panel.
  EXPECT_EQ(t.S, "Axiaal");
  EXPECT_EQ(t.C, "3 groot");
  // a code missing from the table: empty texts
  t = diagram::codeteksten("BZZ9Q", c);
  EXPECT_TRUE(t.M.empty() && t.S.empty() && t.C.empty());
}

TEST(Strooktoelichting, PaneelTekstEnMaat) {
  const auto c = codetabel();
  auto t = std::make_unique<Tabel>();
  rij(*t, 0, 5, 5, "BAB3A");
  t->at(0)[11] = Waarde("FOTO1");
  auto p = diagram::paneel_bouwen(t->at(0), Treffer::punt, false, 5, diagram::codeteksten("BAB3A", c), tien_per_teken,
                                  200, [](int) { return 5.0; }, ",");
  EXPECT_EQ(p.tekst, "Scheur Klasse: 3\r\nLangsscheur\r\nOp:  5\r\nFoto: FOTO1");
  // The widest line sets the width, 16 characters at ten each plus 100; the height is 200 per line
  // plus 150, so four lines make 950.
  EXPECT_DOUBLE_EQ(p.breedte, 10 * 16 + 100);  // "Scheur Klasse: 3"
  EXPECT_TRUE(p.zichtbaar);
  EXPECT_DOUBLE_EQ(p.hoogte, 4 * 200 + 150);
  EXPECT_EQ(p.item, 100);
  EXPECT_EQ(p.foto, "FOTO1");
  EXPECT_EQ(t->at(0)[9].getal(), 99999);  // the table keeps its "none"

  // over an extent, a class text that is no digit, no second line, no photo
  rij(*t, 1, 10, 20.5, "BAA2");
  // The class text "X=zonder klasse" has no digit in front, so the text itself follows the main
  // text in place of "Klasse:" and a number. No distance function is needed for this row, hence
  // the nullptr.
  p = diagram::paneel_bouwen(t->at(1), Treffer::uitgestrekt, false, 12, diagram::codeteksten("BAA2", c),
                             tien_per_teken, 200, nullptr, ",");
  EXPECT_EQ(p.tekst, "Deformatie zonder klasse\r\nVan:  10 tot:  20.5");
  EXPECT_DOUBLE_EQ(p.hoogte, 2 * 200 + 150);
  EXPECT_TRUE(p.foto.empty());

  // a general remark
  rij(*t, 2, 35, 35, "BDB");
  // The remark's own text comes from cell 7 and is trimmed before it follows the main text.
  t->at(2)[7] = Waarde("  Let op   ");
  p = diagram::paneel_bouwen(t->at(2), Treffer::punt, false, 35, diagram::codeteksten("BDB", c), tien_per_teken, 200,
                             nullptr, ",");
  EXPECT_EQ(p.tekst, "Algemene opmerking: Let op\r\nOp:  35");

  // a manhole over an extent: "###.00 m"
  p = diagram::paneel_bouwen(t->at(1), Treffer::uitgestrekt, true, 12, diagram::codeteksten("BAA2", c),
                             tien_per_teken, 200, nullptr, ",");
  // The manhole form shows only the row's start, 10, not the pointer's 12 or the end at 20.5. It
  // uses the decimal sign handed in, which the pipe form above does not.
  EXPECT_EQ(p.tekst, "Deformatie zonder klasse\r\nOp: 10,00 m");

  // too narrow to show: no photo step
  p = diagram::paneel_bouwen(t->at(1), Treffer::uitgestrekt, false, 12, diagram::Codeteksten{}, [](const std::string&) {
    // A fixed measure of 50, whatever the text, keeps the panel below the width at which it is
    // shown.
    return 50.0;
  }, 200, nullptr, ",");
  EXPECT_FALSE(p.zichtbaar);
  EXPECT_FALSE(p.foto_stap);
}

TEST(Strooktoelichting, FotoEnRijNaarDeDichtsteKant) {
  auto t = std::make_unique<Tabel>();
  rij(*t, 0, 10, 20, "BAB4A");
  t->at(0)[9] = Waarde(200);
  t->at(0)[11] = Waarde("BEGIN");
  t->at(0)[12] = Waarde("EIND");
  // Item 100 lies at 10 and item 200 at 20. The pointer at 15 is 5 from both; at 16 it is 6 from
  // the first and 4 from the second, so item and photo both change to the far end, the photo then
  // coming from cell 12.
  auto afstand = [](int item) { return item == 100 ? 10.0 : 20.0; };
  const diagram::Codeteksten leeg{"xxScheur", "", ""};
  auto p = diagram::paneel_bouwen(t->at(0), Treffer::uitgestrekt, false, 15, leeg, tien_per_teken, 200, afstand, ".");
  EXPECT_EQ(p.item, 100);  // a tie goes to the observation's own line
  EXPECT_EQ(p.foto, "BEGIN");
  p = diagram::paneel_bouwen(t->at(0), Treffer::uitgestrekt, false, 16, leeg, tien_per_teken, 200, afstand, ".");
  EXPECT_EQ(p.item, 200);
  EXPECT_EQ(p.foto, "EIND");
}

TEST(Strooktoelichting, MeterTekst) {
  // Two decimals, rounded, and no zero in front of the decimal sign for less than a metre.
  EXPECT_EQ(diagram::meters_tekst(0.5, ","), ",50 m");
  EXPECT_EQ(diagram::meters_tekst(12.346, "."), "12.35 m");
  EXPECT_EQ(diagram::meters_tekst(3, ","), "3,00 m");
}

TEST(Strooktoelichting, PutfotoBlijftInDeFotomap) {
  QTemporaryDir map;
  auto maak = [&](const QString& naam) {
    QFile f(map.path() + "/" + naam);
    // A failed ASSERT leaves only this lambda, not the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  };
  maak("P1");
  maak("P1.JPG");
  maak("FOTOP2.jpg");
  const std::string m = map.path().toStdString();
  // The name is matched in capitals, and both P1 and P1.JPG exist, so this also fixes which of
  // them wins. P2 is found only through the FOTO prefix.
  EXPECT_EQ(diagram::putfoto_zoeken(m, "p1"), m + "/P1.JPG");  // the last existing candidate
  EXPECT_EQ(diagram::putfoto_zoeken(m, "P2"), m + "/FOTOP2.jpg");
  EXPECT_EQ(diagram::putfoto_zoeken(m, "P3"), "");
  // A name with a separator, a colon or only dots, and an empty one, gives no photo, even where
  // its last part, P1, does exist in the folder.
  for (const std::string naam : {"../P1", "sub/P1", "C:P1", "..", ""})
    EXPECT_EQ(diagram::putfoto_zoeken(m, naam), "") << naam;
}
