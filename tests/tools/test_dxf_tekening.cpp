/*
 * Draws whole DXF files from tab-separated pipe, manhole and legend lines and checks the records
 * that come out. streng() and put() build lines from defaults in which a test replaces just the
 * fields it is about; Tekening writes them to its folder, runs SchrijfTekening and reads the
 * target back into rs. The indices rely on the order of the records: pipes, each with its line
 * before its texts, then manholes, each with its texts before its symbol, then the legend. The
 * pipes also fill put_kwadranten, on which the place of a manhole's texts depends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "platform/locale.h"
#include "tools/dxf_lezen.h"
#include "tools/kb_naar_acad/tekening.h"
#include "platform/apparaatfouten.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

using Velden = std::map<int, std::string>;

// A pipe line of 26 fields between two manholes, with texts at every place; `anders` replaces fields.
std::string streng(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2,
                   const std::string& begin = "P1", const std::string& eind = "P2", const Velden& anders = {}) {
  // As the checks find them: 1 to 4 are the two ends, 5 and 6 the line's colour and layer, 7 to 9
  // go into the label, 11 and 12 are its layer and height, 25 and 26 the manhole names.
  Velden v = {{1, x1},       {2, y1},      {3, x2},      {4, y2},       {5, "3"},      {6, "Riool"}, {7, "300"},
              {8, "1"},      {9, "PVC"},   {10, "7"},    {11, "Label"}, {12, "1.5"},   {13, "onder"}, {14, "2"},
              {15, "Onder"}, {16, "2"},    {17, "begin"}, {18, "4"},    {19, "Tekst"}, {20, "1"},    {25, begin},
              {26, eind}};
  for (const auto& [k, w] : anders) v[k] = w;
  std::string s;
  // Field 21 gets its default here, so an override in anders still wins. Fields 22 to 24 are empty
  // but keep their tabs, without which the names would not stand at 25 and 26.
  for (int i = 1; i <= 26; ++i) s += (i > 1 ? "\t" : "") + (v.count(i) ? v[i] : (i == 21 ? "eind" : ""));
  return s;
}

// A manhole line of 17 fields.
std::string put(const std::string& x, const std::string& y, const std::string& naam, const std::string& grootte = "2",
                const std::string& soort = "7", const Velden& anders = {}) {
  // 5 is the size, 6 the kind, 7 the name with its layer in 9, 11 the second text with its layer
  // in 13 and height in 14, 15 the layer of a filling.
  Velden v = {{1, x},     {2, y},     {3, "5"},     {4, "Put"},   {5, grootte}, {6, soort},  {7, naam},  {8, "1"},
              {9, "Naam"}, {10, "1"}, {11, "BOK"}, {12, "2"},   {13, "Bok"},  {14, "0.8"}, {15, "Vul"}, {16, "1"},
              {17, "2"}};
  for (const auto& [k, w] : anders) v[k] = w;
  std::string s;
  for (int i = 1; i <= 17; ++i) s += (i > 1 ? "\t" : "") + v[i];
  return s;
}

std::string regels(const std::vector<std::string>& r) {
  std::string s;
  for (const auto& x : r) s += x + "\r\n";
  return s;
}

// omgeving is declared before dxf, so it is there before the drawing object is made and outlives
// it.
struct Tekening {
  testsupport::Omgeving omgeving;
  kb_naar_acad::clsKBnaarDXF dxf;
  std::vector<dxf_test::Record> rs;
  Tekening() { testsupport::programmameldingen_laden(); }

  // Draws the files; a missing legend is the bare folder, as the window hands it.
  void tekenen(const std::vector<std::string>& strengen, const std::vector<std::string>& putten = {},
               const std::optional<std::string>& legenda = std::nullopt) {
    schrijf_bestand(omgeving.pad("s.txt"), regels(strengen));
    schrijf_bestand(omgeving.pad("p.txt"), regels(putten));
    std::string l = omgeving.map() + "/";
    if (legenda) {
      l = omgeving.pad("l.txt");
      schrijf_bestand(l, *legenda);
    }
    std::string doel = omgeving.pad("t.dxf"), p = omgeving.pad("p.txt"), s = omgeving.pad("s.txt"),
                m = omgeving.map() + "/";
    // The manholes file goes before the pipes file here, although the pipes come first in the
    // drawing.
    dxf.SchrijfTekening(doel, p, s, l, m);
    rs = dxf_test::records(lees_bestand(doel));
  }
  // The pointers lead into rs and are void after the next tekenen, which replaces its records.
  std::vector<const dxf_test::Record*> teksten() const {
    std::vector<const dxf_test::Record*> t;
    for (const auto& r : rs)
      if (r.soort == "TEXT") t.push_back(&r);
    return t;
  }
};

// A text's place, rotation and alignment, its numbers compared to 1e-9.
void tekst_op(const dxf_test::Record& r, const std::string& tekst, double x, double y, double draai, int h, int v) {
  EXPECT_EQ(r.waarde(1), tekst);
  EXPECT_NEAR(r.getal(10), x, 1e-9) << tekst;
  EXPECT_NEAR(r.getal(20), y, 1e-9) << tekst;
  EXPECT_EQ(r.waarde(11), r.waarde(10));
  EXPECT_EQ(r.waarde(21), r.waarde(20));
  EXPECT_NEAR(r.getal(50), draai, 1e-9) << tekst;
  EXPECT_EQ(std::stoi(r.waarde(72)), h) << tekst;
  EXPECT_EQ(std::stoi(r.waarde(73)), v) << tekst;
}

TEST(DxfTekening, SchuineStrengInDrieRichtingen) {
  struct Geval {
    const char *x1, *y1, *x2, *y2;
    double draai;
    double bx, by;
    int bh;
    double ex, ey;
    int eh;
    double ox, oy;
    int rij_begin, rij_eind;
  };
  const double h = 53.130102354156;
  // Reversing a pipe keeps the angle of its texts; the end texts swap alignment (0 and 2) instead.
  // They lie 1.5 inside the ends of this pipe of length 50: 1.5 × 0.6 = 0.9 and 1.5 × 0.8 = 1.2.
  // The text below lies 0.5 square to the middle (15, 20), which gives (15.4, 19.7), or (14.6,
  // 19.7) on the falling slope.
  const std::vector<Geval> gevallen = {
      {"0", "0", "30", "40", h, 0.9, 1.2, 0, 29.1, 38.8, 2, 15.4, 19.7, 2, 3},
      {"30", "40", "0", "0", h, 29.1, 38.8, 2, 0.9, 1.2, 0, 15.4, 19.7, 3, 2},
      {"30", "0", "0", "40", -h, 29.1, 1.2, 2, 0.9, 38.8, 0, 14.6, 19.7, 1, 4},
      {"0", "40", "30", "0", -h, 0.9, 38.8, 0, 29.1, 1.2, 2, 14.6, 19.7, 4, 1},
  };
  for (const Geval& g : gevallen) {
    Tekening t;
    t.tekenen({streng(g.x1, g.y1, g.x2, g.y2)});
    ASSERT_EQ(t.rs.size(), 5u) << g.x1 << g.y1;
    EXPECT_EQ(t.rs[0].soort, "LINE");
    EXPECT_EQ(t.rs[0].waarde(8), "Riool");
    EXPECT_EQ(t.rs[0].waarde(62), " 3 ");
    tekst_op(t.rs[1], "begin", g.bx, g.by, g.draai, g.bh, 1);
    tekst_op(t.rs[2], "eind", g.ex, g.ey, g.draai, g.eh, 1);
    tekst_op(t.rs[3], "onder", g.ox, g.oy, g.draai, 1, 3);
    tekst_op(t.rs[4], "50 %%c 300 PVC", 15, 20, g.draai, 1, 1);
    EXPECT_EQ(t.rs[1].waarde(8), "Tekst");
    EXPECT_EQ(t.rs[1].waarde(62), " 4 ");
    EXPECT_EQ(t.rs[3].waarde(8), "Onder");
    EXPECT_EQ(t.rs[4].waarde(8), "Label");
    EXPECT_EQ(t.rs[4].waarde(40), "1.5");
    const auto& k = t.dxf.put_kwadranten();
    ASSERT_EQ(k.size(), 2u);  // a slot for each manhole the pipes name
    EXPECT_EQ(k[0].naam, "P1");
    // Places 1 to 4 mark the side of the manhole on which the pipe lies: 1 upper left, 2 upper
    // right, 3 lower left, 4 lower right. From (0, 0) to (30, 40) that is 2 for P1 and 3 for P2.
    EXPECT_EQ(k[0].rij, (std::array<int, 5>{0, g.rij_begin == 1, g.rij_begin == 2, g.rij_begin == 3, g.rij_begin == 4}));
    EXPECT_EQ(k[1].rij, (std::array<int, 5>{0, g.rij_eind == 1, g.rij_eind == 2, g.rij_eind == 3, g.rij_eind == 4}));
  }
}

TEST(DxfTekening, AsEvenwijdigeStrengen) {
  struct Geval {
    const char *x1, *y1, *x2, *y2;
    const char* draai;
    double lx, ly;
  };
  // 100 and 100.0 are one coordinate: no division by zero, an axis-parallel pipe
  for (const Geval& g : std::vector<Geval>{{"10", "10", "10", "50", "0", 10, 30},
                                           {"10", "10", "50", "10", "90", 30, 10},
                                           {"100", "0", "100.0", "40", "0", 100, 20}}) {
    Tekening t;
    // With field 9 empty the label is field 7 alone. Two records mean that the end texts and the
    // text below, present in streng's defaults, are left out for such a pipe.
    t.tekenen({streng(g.x1, g.y1, g.x2, g.y2, "P1", "P2", {{9, ""}, {7, "label"}})});
    ASSERT_EQ(t.rs.size(), 2u) << g.x2;
    EXPECT_EQ(t.rs[0].soort, "LINE");
    tekst_op(t.rs[1], "label", g.lx, g.ly, std::stod(g.draai), 1, 1);
    EXPECT_EQ(t.rs[1].waarde(50), g.draai);
    for (const auto& k : t.dxf.put_kwadranten()) EXPECT_EQ(k.rij, (std::array<int, 5>{}));
  }
  // a pipe of no length: its line, no label
  Tekening t;
  t.tekenen({streng("5", "5", "5.0", "5")});
  EXPECT_EQ(dxf_test::soorten(t.rs), std::vector<std::string>{"LINE 3"});
}

TEST(DxfTekening, LabelEnPutnamen) {
  struct Geval {
    const char* x2;  // the pipe runs from (0, 0) along X
    Velden anders;
    const char* label;  // "" none
  };
  // The length is rounded to a tenth before it is held against 20: 19.94 becomes 19.9 and gets no
  // label, 19.96 becomes 20 and does. Field 8 counts as set when it is the text 1 apart from
  // blanks, so 01 gives no %%c. Without field 9 the limit still holds, as the last case shows.
  const std::vector<Geval> gevallen = {
      {"19.94", {}, ""},
      {"19.96", {}, "20 %%c 300 PVC"},
      {"45.3", {{8, "0"}}, "45.3 300 PVC"},
      {"45.3", {{8, " 1 "}}, "45.3 %%c 300 PVC"},
      {"45.3", {{8, "01"}}, "45.3 300 PVC"},
      {"45.3", {{9, ""}}, "300"},
      {"19", {{9, ""}}, ""},
  };
  for (const Geval& g : gevallen) {
    Tekening t;
    t.tekenen({streng("0", "0", g.x2, "0", "P1", "P2", g.anders)});
    const auto tk = t.teksten();
    EXPECT_EQ(tk.empty() ? "" : tk.back()->waarde(1), g.label) << g.x2;
  }

  // P1 and p1 are one manhole, named as first written; "x6"/"x7" is a loose line.
  Tekening t;
  // The second and fourth pipe repeat names in another case, so eight mentions give four numbers,
  // 0 to 3 in order of first mention.
  t.tekenen({streng("0", "0", "30", "40", "P1", "P2"), streng("30", "40", "60", "0", "p2", "p1"),
             streng("1", "2", "3", "4", "x6", "x7", {{5, "8"}, {6, "Los"}}),
             streng("1", "2", "3", "4", "X6", "x7")});
  EXPECT_EQ(t.dxf.putnummer("p1"), 0);
  EXPECT_EQ(t.dxf.putnummer("P2"), 1);
  EXPECT_EQ(t.dxf.putnummer("x6"), 2);
  EXPECT_EQ(t.dxf.putnummer("x7"), 3);
  EXPECT_EQ(t.dxf.put_kwadranten()[1].naam, "P2");
  EXPECT_EQ(t.dxf.put_kwadranten().size(), 4u);  // a slot for each manhole named, none made ahead
  const auto los = std::find_if(t.rs.begin(), t.rs.end(), [](const auto& r) { return r.waarde(8) == "Los"; });
  ASSERT_NE(los, t.rs.end());
  EXPECT_EQ(los->waarde(62), " 8 ");
  EXPECT_EQ(std::next(los)->soort, "LINE");  // nothing but its line
}

TEST(DxfTekening, KommaAlsDecimaalteken) {
  Tekening t;
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
  t.tekenen({streng("0", "0", "45,3", "0", "P1", "P2", {{12, "1,5"}})},
            {put("10,5", "0", "P1", "2,5", "999,0", {{14, "0,8"}})}, "100\t500\r\n3,7\tGroen\r\n");
  const auto tk = t.teksten();
  EXPECT_EQ(tk[0]->waarde(1), "45,3 %%c 300 PVC");
  EXPECT_EQ(tk[0]->waarde(10), "22.65");
  EXPECT_EQ(tk[0]->waarde(40), "1.5");
  EXPECT_EQ(t.rs[0].waarde(11), "45.3");
  // Group 1 is passed over because it holds the text itself, where the locale's comma stays, as in
  // 45,3.
  for (const auto& r : t.rs)
    for (const auto& [code, w] : r.groepen)
      if (code != 1) {
        EXPECT_EQ(w.find(','), std::string::npos) << r.soort << " " << code << " " << w;
      }
  // the manhole: size 2,5 read in the locale, its kind 999,0 filled
  EXPECT_EQ(std::count_if(t.rs.begin(), t.rs.end(), [](const auto& r) { return r.soort == "TRACE"; }), 16);
  // The legend's entry is the last text; its 3,7 is cut to colour 3, where rounding would give 4.
  EXPECT_EQ(tk.back()->waarde(62), " 3 ");
  // the name stands 1.25 second-text heights (0,8) above the label point (10.5 + 2 × 2.5, 5)
  EXPECT_EQ(tk[2]->waarde(1), "P1");
  EXPECT_EQ(tk[2]->waarde(10), "15.5");
  EXPECT_EQ(tk[2]->waarde(20), "6");
}

TEST(DxfTekening, PutlabelsInVrijKwadrant) {
  struct Geval {
    std::vector<std::string> strengen;
    double x, y;
    int h, v;
  };
  // pipes from the manhole P at (100, 200) to the upper right, the upper left, the lower left
  const std::string rb = streng("100", "200", "130", "240", "P", "A");
  const std::string lb = streng("100", "200", "70", "240", "P", "B");
  // P is the end of this pipe and the start of the others; either end marks a side as taken.
  const std::string lo = streng("70", "160", "100", "200", "C", "P");
  const std::string ro = streng("100", "200", "130", "160", "P", "D");
  // The upper right is tried first, then upper left, lower left and lower right. On a free side
  // the point lies twice the size of 2 away: rb alone gives (100 - 4, 200 + 4). With no side free,
  // or when no pipe has the name in that spelling, it lies one size away at (102, 202).
  const std::vector<Geval> gevallen = {
      {{}, 102, 202, 0, 1},                    // named by no pipe
      {{streng("0", "0", "0", "9", "Q", "R")}, 102, 202, 0, 1},
      {{streng("10", "10", "10", "50", "P", "Q")}, 104, 204, 0, 1},  // axis-parallel: no quadrant
      {{rb}, 96, 204, 2, 1},
      {{rb, lb}, 96, 196, 2, 3},
      {{rb, lb, lo}, 104, 196, 0, 3},
      {{rb, lb, lo, ro}, 102, 202, 0, 1},
      {{streng("100", "200", "130", "240", "p", "A")}, 102, 202, 0, 1},  // spelled otherwise
  };
  for (const Geval& g : gevallen) {
    Tekening t;
    t.tekenen(g.strengen, {put("100", "200", "P", "2", "7", {{14, "0.8"}})});
    const auto tk = t.teksten();
    ASSERT_GE(tk.size(), 2u);
    // The second text is written before the name, so the manhole's pair closes the list.
    const auto& tweede = *tk[tk.size() - 2];
    const auto& naam = *tk.back();
    tekst_op(tweede, "%%uBOK", g.x, g.y, 0, g.h, g.v);
    tekst_op(naam, "P", g.x, g.y + 1.25 * 0.8, 0, g.h, g.v);
    EXPECT_EQ(tweede.waarde(8), "Bok");
    EXPECT_EQ(naam.waarde(8), "Naam");
    EXPECT_EQ(t.rs.back().soort, "CIRCLE");  // the symbol after its texts
  }
}

TEST(DxfTekening, PuttenZonderNaamEnVulling) {
  Tekening t;
  t.tekenen({}, {put("1", "2", "", "2", "999"), put("1", "2", "Q", "2", "998.9", {{11, " "}, {14, ""}}),
                 put("1", "2", "R", "2", "999.0")});
  // The first has no texts: a circle and 16 traces. 998.9 is not a filled kind, so Q has its name
  // and a circle. 999.0 equals 999, so R has two texts, a circle and 16 traces.
  EXPECT_EQ(dxf_test::soorten(t.rs).size(), 17u + 2 + 19);
  EXPECT_EQ(t.rs[0].soort, "CIRCLE");
  EXPECT_EQ(t.rs[1].soort, "TRACE");
  EXPECT_EQ(t.rs[1].waarde(8), "Vul");
  // Q: a blank second text writes the name alone, at the label point
  tekst_op(t.rs[17], "Q", 3, 4, 0, 0, 1);
  EXPECT_EQ(t.rs[18].soort, "CIRCLE");
  EXPECT_EQ(t.rs[19].waarde(1), "%%uBOK");
  EXPECT_EQ(t.rs.back().soort, "TRACE");
}

TEST(DxfTekening, Legenda) {
  struct Geval {
    std::optional<std::string> legenda;
    std::vector<std::string> records;
  };
  // Colours go down to the whole number below: 3.7 gives 3 and -1.5 gives -2. An entry with an
  // empty text keeps its line.
  const std::vector<Geval> gevallen = {
      {std::nullopt, {}},
      {"", {}},
      {"100\t500\r\n", {"TEXT 255"}},
      {"100\t500\tx\r\n3.7\tRiool\r\n-1.5\t\r\n1\tDrie\r\n", {"TEXT 255", "LINE 3", "TEXT 3", "LINE -2", "LINE 1", "TEXT 1"}},
  };
  for (const Geval& g : gevallen) {
    Tekening t;
    t.tekenen({streng("0", "0", "10", "0", "A", "B", {{16, "2"}, {9, ""}, {7, ""}})}, {}, g.legenda);
    std::vector<dxf_test::Record> leg;
    for (const auto& r : t.rs)
      if (r.waarde(8) == "Legenda") leg.push_back(r);
    EXPECT_EQ(dxf_test::soorten(leg), g.records) << g.legenda.value_or("(geen)");
    if (g.records.size() < 6) continue;
    // The first legend line is the corner (100, 500). The heading stands 25 below it and the first
    // entry 30, with its text 1 lower than its line. Each next entry is 5 lower, text or not, so
    // the third has its line at 460 and its text at 459.
    tekst_op(leg[0], "Legenda", 110, 475, 0, 0, 1);
    EXPECT_EQ(leg[0].waarde(40), "6");
    EXPECT_EQ(leg[1].waarde(10) + "," + leg[1].waarde(20) + "-" + leg[1].waarde(11) + "," + leg[1].waarde(21),
              "100,470-150,470");
    tekst_op(leg[2], "Riool", 155, 469, 0, 0, 1);
    EXPECT_EQ(leg[2].waarde(40), "2");
    EXPECT_EQ(leg[3].waarde(20), "465");
    EXPECT_EQ(leg[5].waarde(20), "459");
  }
  // Entries beyond what a 16-bit counter holds keep their 5-unit steps.
  {
    std::string lang = "0\t0\r\n";
    for (int i = 0; i < 7000; ++i) lang += "1\t\r\n";
    Tekening t;
    t.tekenen({}, {}, lang);
    ASSERT_EQ(t.rs.size(), 7001u);
    // 30 + 6999 × 5 = 35025 below the corner, past the -32768 at which a signed 16-bit number
    // ends.
    EXPECT_EQ(t.rs.back().waarde(20), "-35025");
  }
  // an entry without colour or without text field ends the drawing; the target stays as it was
  for (const char* fout : {"0\t0\r\n\r\n", "0\t0\r\nx\tTekst\r\n", "0\t0\r\n1\r\n", "0\r\n"}) {
    Tekening t;
    schrijf_bestand(t.omgeving.pad("t.dxf"), "oud");
    EXPECT_FALSE(testsupport::foutmelding([&] { t.tekenen({}, {}, std::string(fout)); }).empty()) << fout;
    EXPECT_EQ(lees_bestand(t.omgeving.pad("t.dxf")), "oud");
    EXPECT_TRUE(t.omgeving.dialogs().getoond.empty());
  }
}

TEST(DxfTekening, OnleesbareRegelsOvergeslagen) {
  Tekening t;
  // The pipes fall away for being empty, having three fields, and having no number in field 5 or
  // 10; the manholes for being empty and for no number in field 5 or 3.
  t.tekenen({"", "1\t2\t3", streng("0", "0", "30", "40", "A", "B", {{5, "rood"}}),
             streng("0", "0", "30", "40", "C", "D", {{10, "x"}}), streng("0", "0", "30", "40", "E", "F")},
            {"", put("1", "2", "A", "groot"), put("1", "2", "A", "2", "7", {{3, ""}}), put("1", "2", "A")});
  EXPECT_EQ(t.dxf.overgeslagen_strengen, 4);
  EXPECT_EQ(t.dxf.overgeslagen_putten, 3);
  EXPECT_EQ(t.dxf.putnummer("A"), -1);  // a skipped line names no manhole
  EXPECT_EQ(t.dxf.putnummer("E"), 0);
  EXPECT_EQ(std::count_if(t.rs.begin(), t.rs.end(), [](const auto& r) { return r.soort == "LINE"; }), 1);
  ASSERT_EQ(t.omgeving.dialogs().getoond.size(), 1u);
  // Line numbers start at 1 and count the empty line too.
  EXPECT_EQ(t.omgeving.dialogs().getoond[0].tekst,
            "Klaar!\r\ns.txt: 4 regel(s) overgeslagen: 1, 2, 3, 4\r\np.txt: 3 regel(s) overgeslagen: 1, 2, 3");
  EXPECT_EQ(t.omgeving.dialogs().getoond[0].titel, "KbnA");
}

// A number a drawing's whole-number field cannot hold ends the drawing with "Out of range" and
// leaves the old target as it was.
TEST(DxfTekening, EenGetalBuitenBereikBreektDeTekeningAf) {
  Tekening t;
  schrijf_bestand(t.omgeving.pad("t.dxf"), "oud");
  // 1e300 can be read as a number, so the line is not skipped as one with rood is; it fails as a
  // colour and takes the whole drawing with it.
  schrijf_bestand(t.omgeving.pad("s.txt"), regels({streng("0", "0", "30", "40", "A", "B", {{5, "1e300"}})}));
  schrijf_bestand(t.omgeving.pad("p.txt"), "");
  std::string doel = t.omgeving.pad("t.dxf"), p = t.omgeving.pad("p.txt"), s = t.omgeving.pad("s.txt"),
              l = t.omgeving.map() + "/", m = l;
  const std::string fout = testsupport::foutmelding([&] { t.dxf.SchrijfTekening(doel, p, s, l, m); });
  // rfind at position 0 matches just the start of the message, so more text may follow.
  EXPECT_EQ(fout.rfind(platform::fouttekst(platform::Fout::buiten_bereik, "1E+300"), 0), 0u) << fout;
  EXPECT_EQ(lees_bestand(doel), "oud");
}

TEST(DxfTekening, BronnenDieOntbreken) {
  Tekening t;
  // Empty sources still make a drawing, unlike absent ones, and the message then lists no skipped
  // lines.
  t.tekenen({}, {});
  EXPECT_TRUE(t.rs.empty());
  EXPECT_TRUE(t.dxf.put_kwadranten().empty());
  EXPECT_EQ(t.omgeving.dialogs().getoond.at(0).tekst, "Klaar!");
  // A pipes or manholes file that cannot be read ends the drawing; the old target stays.
  for (const char* weg : {"s.txt", "p.txt"}) {
    Tekening f;
    schrijf_bestand(f.omgeving.pad("t.dxf"), "oud");
    schrijf_bestand(f.omgeving.pad("s.txt"), "");
    schrijf_bestand(f.omgeving.pad("p.txt"), "");
    // Both files are there first and one is taken away, so the message must name that one.
    std::filesystem::remove(f.omgeving.pad(weg));
    std::string doel = f.omgeving.pad("t.dxf"), p = f.omgeving.pad("p.txt"), s = f.omgeving.pad("s.txt"), l, m;
    EXPECT_NE(testsupport::foutmelding([&] { f.dxf.SchrijfTekening(doel, p, s, l, m); }).find(weg), std::string::npos);
    EXPECT_EQ(lees_bestand(doel), "oud");
    EXPECT_TRUE(f.omgeving.dialogs().getoond.empty());
    // the object draws again after a failure
    schrijf_bestand(f.omgeving.pad(weg), "");
    f.dxf.SchrijfTekening(doel, p, s, l, m);
    EXPECT_NE(lees_bestand(doel), "oud");
  }
}

}  // namespace
