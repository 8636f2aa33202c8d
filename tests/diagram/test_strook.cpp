// The strip's outline, scale and arrows, the marks of the evaluation and the observation lines,
// drawn onto an image of the strip's size and checked by scale and by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <limits>

#include "core/records.h"
#include "core/sufrib_regels.h"
#include "diagram/strook.h"
#include "platform/boom.h"

using diagram::Rioolinvoer;
using diagram::Strookmaat;
using platform::Kleur;
using platform::RGB;

namespace {

constexpr Kleur kGrijs = RGB(128, 128, 128);

// The example strip: 2400 × 9000 twips.
platform::Beeldvlak strook() { return platform::Beeldvlak(160, 600, kGrijs); }

QRgb pixel(platform::Beeldvlak& v, int x, int y) { return v.beeld().pixel(x, y); }
QRgb q(Kleur k) { return platform::naar_qcolor(k).rgb(); }

// Whether colour k lies within one pixel of (x, y).
bool bij(platform::Beeldvlak& v, int x, int y, Kleur k) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (v.beeld().valid(x + dx, y + dy) && pixel(v, x + dx, y + dy) == q(k)) return true;
  return false;
}

int tel(platform::Beeldvlak& v, Kleur k) {
  int n = 0;
  const QImage& b = v.beeld();
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) n += b.pixel(x, y) == q(k);
  return n;
}

}  // namespace

TEST(Strookomtrek, SchaalEnBeginVanEenStreng) {
  struct Geval {
    std::string veld16, veld24;
    float b, e;
    double huidig;
    double L;
    bool lichaam;  // distance 0 at the top of the pipe body
  };
  const Geval gevallen[] = {
      {"", "", 0, 0, 0, 50, false},          // nothing known: 50 m
      {"", "0", 0, 0, 0, 50, false},
      {"", "30", 20, 15, 0, 35, false},     // observations reach further than the length
      {"", "40", 0, 0, 42, 52, false},      // the camera beyond the length
      {"A", "40", 0, 0, 0, 40, true},
      {"B", "40", 0, 0, 0, 40, true},
      {"C", "40", 0, 0, 0, 40, false},
      {"", "abc", 3, 2, 0, 5, false},
      {"", "-5", 0, 0, 0, 50, false},
      {"", "40", 0, 0, 1e12, 1e12 + 10, false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.veld16 + "/" + g.veld24);
    auto v = strook();
    Rioolinvoer in{g.veld16, g.veld24, g.b, g.e, g.huidig};
    EXPECT_DOUBLE_EQ(diagram::rioollengte(in), g.L);
    const Strookmaat m = diagram::RIOOL_tekening(v, in);
    EXPECT_DOUBLE_EQ(m.midden, 1200);
    EXPECT_DOUBLE_EQ(m.breedte, 800);
    EXPECT_DOUBLE_EQ(m.begin, g.lichaam ? 270 : 180);
    EXPECT_DOUBLE_EQ(m.schaal, (g.lichaam ? 0.94 : 0.96) * 9000 / g.L);
  }
}

TEST(Strookomtrek, StrengTekening) {
  auto v = strook();
  v.Line(0, 0, 2400, 9000, RGB(255, 0, 0));  // cleared by the outline
  diagram::RIOOL_tekening(v, Rioolinvoer{"", "40"});
  EXPECT_EQ(tel(v, RGB(255, 0, 0)), 0);
  EXPECT_TRUE(bij(v, 80, 6, 0));     // top of the node-1 circle (radius 6 pixels at y 12)
  EXPECT_TRUE(bij(v, 80, 594, 0));   // bottom of the node-2 circle
  EXPECT_TRUE(bij(v, 53, 300, 0));   // left side of the pipe body, the middle third
  EXPECT_TRUE(bij(v, 107, 300, 0));  // right side
  EXPECT_EQ(pixel(v, 80, 300), q(kGrijs));
}

TEST(Strookomtrek, StrookZonderMaat) {
  platform::Beeldvlak v(0, 0, kGrijs);
  const Strookmaat m = diagram::RIOOL_tekening(v, Rioolinvoer{"", ""});
  EXPECT_DOUBLE_EQ(m.schaal, 0);
  EXPECT_DOUBLE_EQ(m.breedte, 0);
  const Strookmaat p = diagram::put_tekening(v);
  EXPECT_DOUBLE_EQ(p.schaal, 0);
  std::string richting = "1";
  diagram::Inspectierichting_zetten(v, "inspecteren", richting, false, "");
  diagram::Rijrichting_zetten(v, "1", false, "");
  platform::Waarde k(3);
  diagram::lijn_tekenen(v, m, 0, 0, k, 0, 10, "");
  diagram::symbool_plaatsen(v, m, 220, k, 0, 5, 0, "");
}

TEST(Strookomtrek, PutTekening) {
  auto v = strook();
  const Strookmaat m = diagram::put_tekening(v);
  EXPECT_DOUBLE_EQ(m.schaal, 2000);
  EXPECT_DOUBLE_EQ(m.begin, 0);
  EXPECT_DOUBLE_EQ(m.midden, 1200);
  EXPECT_DOUBLE_EQ(m.breedte, 800);
  // 1 unit: the top edge of the first box (half-width 0.55 units = 440 twips); 3.5 units: the
  // bottom edge of the last box (half-width 1.0)
  EXPECT_TRUE(bij(v, 80, 133, 0));
  EXPECT_EQ(pixel(v, 80, 2000 / 15 - 3), q(kGrijs));
  EXPECT_TRUE(bij(v, 80, 467, 0));
  EXPECT_TRUE(bij(v, 80 + 53, 420, 0));  // right side of the last box at x(1.0)
  EXPECT_EQ(pixel(v, 80, 480), q(kGrijs));
}

TEST(Strookrichting, Inspectierichting) {
  struct Geval {
    std::string functie, richting_in;
    bool put;
    std::string veld9;
    std::string richting_uit;
    bool omlaag;
    Kleur kleur;
  };
  const Kleur rood = RGB(255, 0, 0);
  const Geval gevallen[] = {
      {"inspecteren", "1", false, "", "1", true, rood},
      {"inspecteren", " ", false, "", "1", true, rood},
      {"inspecteren", "2", false, "", "2", false, rood},
      {"inspecteren", "0", false, "", "1", true, rood},
      {"inspecteren", std::string(1, '\0'), false, "", "1", true, rood},
      {"inspecteren", "2", true, "B", "1", true, rood},
      {"inspecteren", "1", true, "A", "2", false, rood},
      {"inspecteren", "2", true, "", "1", true, rood},
      {"tijdelijk", "1", false, "", "1", true, 0},
      {"kavorint", "2", false, "", "2", false, kGrijs},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.functie + " '" + g.richting_in + "' " + g.veld9);
    auto v = strook();
    std::string richting = g.richting_in;
    diagram::Inspectierichting_zetten(v, g.functie, richting, g.put, g.veld9);
    EXPECT_EQ(richting, g.richting_uit);
    EXPECT_EQ(v.DrawWidth, 1);
    // x 0.95 W = 152 pixels; heads of 4 pixels at y 270 (up) and 330 (down)
    EXPECT_TRUE(bij(v, 152, 300, g.kleur));
    EXPECT_TRUE(bij(v, 149, g.omlaag ? 327 : 273, g.kleur));
    EXPECT_FALSE(g.kleur != kGrijs && bij(v, 149, g.omlaag ? 273 : 327, g.kleur));
  }
  // Turning the direction wipes the other head.
  auto v = strook();
  std::string richting = "1";
  diagram::Inspectierichting_zetten(v, "inspecteren", richting, false, "");
  richting = "2";
  diagram::Inspectierichting_zetten(v, "inspecteren", richting, false, "");
  EXPECT_FALSE(bij(v, 148, 328, rood));
  EXPECT_TRUE(bij(v, 148, 272, rood));
}

TEST(Strookrichting, Rijrichting) {
  struct Geval {
    std::string zijde;
    bool put;
    std::string veld9;
    bool omlaag;
  };
  const Geval gevallen[] = {
      {"1", false, "", true}, {" ", false, "", true}, {"2", false, "", false}, {"X", false, "", false},
      {"2", true, "B", true}, {"1", true, "A", false}, {"2", true, "C", false},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE("'" + g.zijde + "' " + g.veld9);
    auto v = strook();
    diagram::Rijrichting_zetten(v, g.zijde, g.put, g.veld9);
    // x 0.05 W = 8 pixels, barbs of 4 pixels
    EXPECT_TRUE(bij(v, 8, 300, 0));
    EXPECT_TRUE(bij(v, 6, g.omlaag ? 328 : 272, 0));
    EXPECT_FALSE(bij(v, 5, g.omlaag ? 273 : 327, 0));
  }
}

TEST(Strookmerken, LijnenNaarKlasse) {
  auto v = strook();
  const Strookmaat m = diagram::RIOOL_tekening(v, Rioolinvoer{"", "40"});  // 216 twips a metre
  const Kleur oranje = RGB(255, 192, 128);
  const double kolom_min2 = -550;  // column -2: x 650 twips = 43 pixels
  platform::Waarde vijf(5);
  diagram::lijn_tekenen(v, m, kolom_min2, oranje, vijf, 10, 20, "");
  // solid, four pixels wide, from y(10) = 2340 (156 px) to y(20) = 4500 (300 px)
  int breed = 0;
  for (int x = 35; x < 52; ++x) breed += pixel(v, x, 228) == q(oranje);
  EXPECT_EQ(breed, 4);
  EXPECT_FALSE(bij(v, 43, 310, oranje));
  EXPECT_EQ(v.DrawWidth, 1);
  EXPECT_EQ(v.DrawStyle, 0);

  // class 3: five dotted lines 10 twips apart, the first in the column, the others to its left
  auto w = strook();
  platform::Waarde drie("3");
  diagram::lijn_tekenen(w, m, 0, oranje, drie, 0, 40, "");
  int kolommen = 0;
  for (int x = 70; x <= 82; ++x) {
    int n = 0;
    for (int y = 20; y < 580; ++y) n += pixel(w, x, y) == q(oranje);
    if (n > 0) {
      ++kolommen;
      EXPECT_LT(n, 400) << "dotted";
    }
  }
  EXPECT_GE(kolommen, 3);  // 10 twips are less than a pixel: some lines share a column
  EXPECT_TRUE(bij(w, 80, 300, oranje));
  EXPECT_TRUE(bij(w, 77, 300, oranje));
}

TEST(Strookmerken, PutbandenEnOnbekendeOnderdelen) {
  auto v = strook();
  const Strookmaat m = diagram::put_tekening(v);  // 2000 twips a unit
  const Kleur rood = RGB(255, 0, 0);
  platform::Waarde vier(4);
  // part C: band 1.55 to 2.05 whatever the distance
  diagram::lijn_tekenen(v, m, 0, rood, vier, 0, 50, "C");
  EXPECT_TRUE(bij(v, 80, 210, rood));
  EXPECT_TRUE(bij(v, 80, 272, rood));
  EXPECT_FALSE(bij(v, 80, 200, rood));
  EXPECT_FALSE(bij(v, 80, 280, rood));
  // a symbol on part H in the middle of its band, 3.35 units = 6700 twips (447 px)
  platform::Waarde een(1);
  diagram::symbool_plaatsen(v, m, 220, een, -500, 99, RGB(0, 0, 255), "H");
  EXPECT_TRUE(bij(v, 50, 447, RGB(0, 0, 255)));
  // a part letter outside A-J: no line, no symbol
  auto w = strook();
  diagram::put_tekening(w);
  diagram::lijn_tekenen(w, m, 0, rood, vier, 0, 50, "K");
  diagram::symbool_plaatsen(w, m, 220, een, 0, 1, rood, "");
  diagram::symbool_plaatsen(w, m, 220, een, 0, 1, RGB(0, 0, 255), "Z");
  EXPECT_EQ(tel(w, RGB(0, 0, 255)), 0);
  double van = 0, tot = 0;
  EXPECT_TRUE(diagram::putband("G", van, tot));
  EXPECT_DOUBLE_EQ(van, 2.7);
  EXPECT_DOUBLE_EQ(tot, 3.2);
  EXPECT_FALSE(diagram::putband("", van, tot));
  EXPECT_FALSE(diagram::putband("AB", van, tot));
}

namespace {

std::string waarregel(const std::string& afstand, const std::string& zijde, const std::string& code,
                      const std::string& foto = "") {
  Module1::Waarrecord w;
  w.waar_regelsoort = "*WAAR";
  w.waar_afstand = afstand;
  w.waar_putonderdeel = zijde;
  w.waar_hoofdcode = code;
  w.waar_foto = foto;
  return Module1::waarregel_samenstellen(w);
}

// A pipe or manhole row with observation rows below it.
platform::Knoop* rij(platform::Boom& boom, const std::string& regel, const std::vector<std::string>& kinderen) {
  platform::Knoop* ouder = boom.ExtractNode(boom.Add("rij"));
  ouder->SetCell(1000, regel);
  for (const std::string& k : kinderen) boom.ExtractNode(ouder->Add("k"))->SetCell(1000, k);
  return ouder;
}

std::string rioolregel(const std::string& lengte) {
  auto& r = Module1::records();
  r.riool_waarden.fill("");
  r.riool_waarden[0] = "R1";
  r.riool_waarden[24] = lengte;
  return Module1::rioolregel_bouwen();
}

std::string putregel(const std::string& veld9) {
  auto& r = Module1::records();
  r.put_waarden.fill("");
  r.put_waarden[0] = "P1";
  r.put_waarden[9] = veld9;
  return Module1::putregel_bouwen();
}

// Rows of the strip holding red (or black) pixels between x 10 and 150.
std::vector<int> rijen_met(platform::Beeldvlak& v, Kleur k) {
  std::vector<int> rijen;
  for (int y = 0; y < 600; ++y) {
    int n = 0;
    for (int x = 10; x < 150; ++x) n += pixel(v, x, y) == q(k);
    if (n > 10) rijen.push_back(y);
  }
  return rijen;
}

}  // namespace

TEST(Waarnemingslijnen, StrengMetKleurEnFoto) {
  platform::Boom boom;
  platform::Knoop* streng = rij(boom, rioolregel("40"),
                                {waarregel("0", "1", "BCD"), waarregel("10", "2", "BAB", "FOTO1"),
                                 waarregel("15", "X", "BBA"), waarregel("20", " ", "BAB")});
  auto v = strook();
  const Strookmaat m = diagram::RIOOL_tekening(v, Rioolinvoer{"", "40"});  // 216 a metre, 0 at 180
  platform::Knoop* node = streng->Item(1);
  diagram::Waarneming_kleurtjes(v, m, node, 1, nullptr);
  EXPECT_EQ(node, streng);  // an observation row gives way to its pipe
  EXPECT_EQ(Module1::records().riool_waarden[0].substr(0, 2), "R1");
  EXPECT_EQ(v.DrawStyle, 0);
  // side 2 at 10 m lies at 30 m from the top: Int(216 × 30) + 180 = 6660 (444 px), red
  EXPECT_EQ(rijen_met(v, RGB(255, 0, 0)), std::vector<int>{444});
  // the others black: 0 m (12 px), a side "X" as side 1 at 15 m (228 px), 20 m (300 px)
  const auto zwart = rijen_met(v, 0);
  for (int y : {12, 228, 300}) EXPECT_NE(std::find(zwart.begin(), zwart.end(), y), zwart.end()) << y;
  // dotted from 5 % to 95 % of the width
  int rood = 0;
  for (int x = 0; x < 160; ++x) rood += pixel(v, x, 444) == q(RGB(255, 0, 0));
  EXPECT_GT(rood, 30);
  EXPECT_LT(rood, 140);
  int eerste = 160, laatste = 0;
  for (int x = 0; x < 160; ++x)
    if (pixel(v, x, 444) == q(RGB(255, 0, 0))) eerste = std::min(eerste, x), laatste = std::max(laatste, x);
  EXPECT_LE(eerste, 15);  // the photo dot covers the first pixels
  EXPECT_GE(laatste, 148);
  EXPECT_LE(laatste, 152);
  // the photo dot: yellow at the left end
  EXPECT_EQ(pixel(v, 8, 444), q(RGB(255, 255, 0)));
  EXPECT_NE(pixel(v, 8, 300), q(RGB(255, 255, 0)));
}

TEST(Waarnemingslijnen, LengteVanDeStreng) {
  struct Geval {
    std::string lengte, methode;
    float b, e;
    int y;  // pixel row of a side-2 observation at 2 m
  };
  // The outline is drawn at 50 m (216 × 40 / 50 twips a metre); only the placing length differs.
  const Geval gevallen[] = {
      {"0", "C", 0, 0, 0},   // stationary camera: 20
      {"0", "", 30, 10, 0},  // the largest distances: 40
      {"0", "", 0, 0, 0},    // nothing: 50
  };
  const double L[] = {20, 40, 50};
  for (int i = 0; i < 3; ++i) {
    const Geval& g = gevallen[i];
    Module1::records().alg_waarden[4] = g.methode;
    platform::Boom boom;
    platform::Knoop* streng = rij(boom, rioolregel(g.lengte), {waarregel("2", "2", "BAB")});
    Module1::records().alg_waarden[4] = g.methode;
    auto v = strook();
    const Strookmaat m = diagram::RIOOL_tekening(v, Rioolinvoer{"", ""});
    platform::Knoop* node = streng;
    diagram::Waarneming_kleurtjes(v, m, node, 0, [&](platform::Knoop*, float& b, float& e) {
      b = g.b;
      e = g.e;
    });
    const int y = static_cast<int>(std::lround((std::floor(m.schaal * (L[i] - 2)) + m.begin) / 15));
    EXPECT_EQ(rijen_met(v, RGB(255, 0, 0)), std::vector<int>{y}) << i;
  }
}

TEST(Waarnemingslijnen, PutNaarVerticaalReferentiepunt) {
  for (const std::string veld9 : {"A", "B", "", "C"}) {
    platform::Boom boom;
    platform::Knoop* put = rij(boom, putregel(veld9), {waarregel(veld9 == "A" ? "7" : "2.5", "C", "DAB")});
    auto v = strook();
    const Strookmaat m = diagram::put_tekening(v);
    platform::Knoop* node = put;
    diagram::Waarneming_kleurtjes(v, m, node, 0, nullptr);
    // "A" measures from the bottom: Int(2000 × (10 - 7)); every other value from the top
    const double y = veld9 == "A" ? 6000 : 5000;
    EXPECT_EQ(rijen_met(v, RGB(255, 0, 0)), std::vector<int>{static_cast<int>(std::lround(y / 15))}) << veld9;
  }
}

TEST(Waarnemingslijnen, RijZonderWaarnemingenOfVanAndereSoort) {
  platform::Boom boom;
  platform::Knoop* streng = rij(boom, rioolregel("40"), {});
  Module1::records().riool_waarden[0] = "ONVERANDERD";
  auto v = strook();
  const Strookmaat m = diagram::RIOOL_tekening(v, Rioolinvoer{"", "40"});
  platform::Knoop* node = streng;
  diagram::Waarneming_kleurtjes(v, m, node, 0, nullptr);
  EXPECT_EQ(Module1::records().riool_waarden[0], "ONVERANDERD");
  platform::Knoop* ander = rij(boom, "*ALGE|x", {waarregel("1", "1", "BAB")});
  node = ander;
  diagram::Waarneming_kleurtjes(v, m, node, 0, nullptr);
  EXPECT_TRUE(rijen_met(v, RGB(255, 0, 0)).empty());
}
