/*
 * Checks the pipe sheet: the layout computed from margins and paper size, the texts of the Dutch
 * and Belgian blocks, the steps from pipe to pipe in the tree, and the loading of a pipe with its
 * file header. Sheet, output, program state and records are shared objects, so a test first fills
 * in what it needs and then calls vasten(), which turns the inputs into positions; drawing comes
 * after that.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tabellen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/tekenvlak.h"
#include "reports/strengblad.h"
#include "reports/uitvoer.h"
#include "core/sufrib_regels.h"

using namespace Rapport;

namespace {

class Strengbladtest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set before messages and record tables are loaded, so that they come from the
    // test data.
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    // The shared output holds a plain pointer to this fixture's surface, so it is set anew for
    // every test.
    uitvoer().uitvoer_object = &vlak;
  }
  // 12,000 by 9,000 twips.
  Strengblad& opgemaakt(const std::string& lr, const std::string& boven, const std::string& onder) {
    // Hands out the one shared sheet. A second call changes the values seen through a reference
    // from the first, which lets tests ignore the later return value.
    auto& sb = strengblad();
    sb.marge_lr_invoer = lr;
    sb.marge_boven_invoer = boven;
    sb.marge_onder_invoer = onder;
    vasten(sb);
    return sb;
  }
  testsupport::Omgeving o;
  platform::Beeldvlak vlak{800, 600};
  // The surface's 800 by 600 pixels at 15 twips per pixel.
  const double W = 12000, H = 9000;
};

// With 2.5 percent the side margin is 300 twips of 12000 and the top margin 225 of 9000; the other
// positions are fixed shares of the sheet.
TEST_F(Strengbladtest, IndelingVanHetBladBijDeStandaardmarges) {
  auto& sb = opgemaakt("2.5", "2.5", "2.5");
  EXPECT_DOUBLE_EQ(sb.rand_lr, 0.025 * W);
  EXPECT_DOUBLE_EQ(sb.rand_boven, 0.025 * H);
  EXPECT_DOUBLE_EQ(sb.rand_onder, 0.025 * H);
  EXPECT_DOUBLE_EQ(sb.vak_links, 0.05 * W);
  EXPECT_DOUBLE_EQ(sb.vak_kolom, 0.1 * W);
  EXPECT_NEAR(sb.vak_breedte, 0.7 * W, 1e-6);
  EXPECT_DOUBLE_EQ(sb.vak_boven, 0.25 * H);
  EXPECT_DOUBLE_EQ(sb.vak_midden, 0.5 * H);
  EXPECT_DOUBLE_EQ(sb.vak_hoogte, 0.2 * H);
  EXPECT_DOUBLE_EQ(sb.blad_breedte, W);
  EXPECT_DOUBLE_EQ(sb.blad_hoogte, H);
  // the print run's head: shafts from 0.0925 H to 0.2425 H, a pipe box of 0.06 H
  sb.bladfactor = 0.3;
  vasten(sb);
  EXPECT_NEAR(sb.vak_boven, 0.0925 * H, 1e-6);
  EXPECT_NEAR(sb.vak_boven + sb.vak_midden, 0.2425 * H, 1e-6);
  EXPECT_NEAR(sb.vak_hoogte, 0.06 * H, 1e-6);
}

// Either decimal sign is read, and the stored text is rewritten with the sign in force. A value
// that is unreadable or out of range keeps its text but counts as 2.5 percent: "37.5" stays on
// view while the margin is 300 twips. 0 and 25 are still accepted.
TEST_F(Strengbladtest, MargesInBeideDecimaaltekensEnBuitenHunBereik) {
  struct Geval {
    std::string teken, invoer, opgeslagen;
    double procent;
  };
  const Geval gevallen[] = {
      {",", "2.5", "2,5", 2.5}, {".", "2,5", "2.5", 2.5}, {".", "10", "10", 10},  {",", "0", "0", 0},
      {".", "25", "25", 25},    {".", "37.5", "37.5", 2.5}, {".", "-10", "-10", 2.5}, {".", "60", "60", 2.5},
      {".", "", "", 2.5},       {".", "abc", "abc", 2.5},  {".", "3x", "3x", 2.5},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.invoer + " met " + g.teken);
    // Has to be set before the layout runs, because that is what rewrites the margin text.
    Module1::state().decimaalteken = g.teken;
    auto& sb = opgemaakt(g.invoer, "2.5", "2.5");
    EXPECT_EQ(sb.marge_lr_invoer, g.opgeslagen);
    EXPECT_DOUBLE_EQ(sb.rand_lr, g.procent * W / 100);
    // no margin turns the sketch inside out
    EXPECT_GE(sb.vak_breedte, 0.2 * W - 1e-6);
  }
  // Photo margins are whole numbers from 0 up. Blanks around the number go, and anything else,
  // "1.5" included, becomes "0".
  for (const auto& [invoer, uit] : std::vector<std::pair<std::string, std::string>>{
           {"0", "0"}, {"12", "12"}, {" 7 ", "7"}, {"", "0"}, {"-3", "0"}, {"a1", "0"}, {"1.5", "0"}, {"x", "0"}})
    EXPECT_EQ(fotomarge_tekst(invoer), uit) << invoer;
}

// Under the fixed layout the typed 10 percent has no effect: top and bottom come out at 225 and
// 675 twips. The profile and the flag lead to it independently, so one is cleared before the other
// is tried.
TEST_F(Strengbladtest, VasteIndelingEnVoorbeeldregel) {
  Module1::state().klantprofiel = "profiel_c";
  auto& sb = opgemaakt("2.5", "10", "10");
  EXPECT_DOUBLE_EQ(sb.rand_boven, 0.025 * H);
  EXPECT_DOUBLE_EQ(sb.rand_onder, 0.075 * H);
  EXPECT_DOUBLE_EQ(sb.vak_boven, 0.25 * H);
  Module1::state().klantprofiel.clear();
  Module1::state().dreskampbestand_aanwezig = true;
  opgemaakt("2.5", "10", "10");
  EXPECT_DOUBLE_EQ(sb.vak_boven, 0.25 * H);
  // Switched off so that typed margins count again in the preview check.
  Module1::state().dreskampbestand_aanwezig = false;

  // the full preview takes its top and bottom from the on-screen sheet
  uitvoer().uitvoer_naar = "S2";
  // The edges are 2.5 percent of this height, 75 twips, whatever was typed. The typed top of 10
  // percent still moves the drawing: (0.225 + 0.1) * 9000 = 2925.
  sb.picture1_schaalhoogte = 3000;
  opgemaakt("2.5", "10", "5");
  EXPECT_DOUBLE_EQ(sb.rand_boven, 75);
  EXPECT_DOUBLE_EQ(sb.rand_onder, 75);
  EXPECT_DOUBLE_EQ(sb.vak_boven, (0.225 + 0.1) * H);
}

TEST_F(Strengbladtest, LengtemaatNaarHetReferentiepuntEnValpijl) {
  // Start, shaft width and pipe length. "A" measures between the shafts' inner sides, 100 + 50 =
  // 150 to 850. "B" and "D" start at the middle of the first shaft, 125, and run 700. "C" goes
  // from middle to middle, 125 to 875.
  const double x0 = 100, k = 50, b = 700;
  struct Geval {
    const char* veld16;
    double xs, xe;
  };
  for (const Geval& g : {Geval{"A", 150, 850}, Geval{"B", 125, 825}, Geval{"C", 125, 875}, Geval{"D", 125, 825}}) {
    const auto m = lengtemaat(g.veld16, x0, k, b);
    ASSERT_TRUE(m) << g.veld16;
    EXPECT_DOUBLE_EQ(m->xs, g.xs) << g.veld16;
    EXPECT_DOUBLE_EQ(m->xe, g.xe) << g.veld16;
  }
  // An unknown or empty reference point gives no dimension line at all, rather than a guessed one.
  EXPECT_FALSE(lengtemaat("Z", x0, k, b));
  EXPECT_FALSE(lengtemaat("", x0, k, b));

  // The arrow points away from the larger value. Without a readable difference it shows both
  // directions.
  EXPECT_EQ(valrichting("2.10", "1.95"), Valpijl::naar_eind);
  EXPECT_EQ(valrichting("1.95", "2.10"), Valpijl::naar_begin);
  EXPECT_EQ(valrichting("", ""), Valpijl::beide);
  EXPECT_EQ(valrichting("abc", "0"), Valpijl::beide);
}

TEST_F(Strengbladtest, SamengesteldeTekstenVanHetNederlandseBlok) {
  Rioolvelden r{};
  r[28] = "A";
  r[25] = "A";
  r[26] = "400";
  r[27] = "700";
  std::string materiaal, vorm;
  // The expected words come from the same code table, so a changed translation does not break the
  // test.
  Module1::rioolcode_vertalen(28, r[28], materiaal);
  Module1::rioolcode_vertalen(25, r[25], vorm);
  // Shape "A" prints one measure, although field 27 holds 700; shape "C" prints both, joined by "
  // x ".
  EXPECT_EQ(maatregel(r), materiaal + " " + vorm + " 400");
  r[25] = "C";
  r[26] = "600";
  r[27] = "900";
  EXPECT_TRUE(maatregel(r).ends_with(" 600 x 900"));
  r[28] = "?";
  r[25] = "";
  // A code that cannot be translated and an empty one both become "-", and the measures still
  // follow.
  EXPECT_EQ(maatregel(r), "- - 600 x 900");

  EXPECT_EQ(reiniging_tekst("A"), Module1::melding(271));
  EXPECT_EQ(reiniging_tekst("B"), Module1::melding(272));
  EXPECT_EQ(reiniging_tekst("C"), "?? ");

  EXPECT_FALSE(opmerking_tekst("", false));
  EXPECT_FALSE(opmerking_tekst("   geen", false));
  EXPECT_EQ(opmerking_tekst("  woord  ", false), "woord");
  // With true the first 15 characters are skipped, so "abcd" is left here and a text of 12
  // characters gives no remark. With false the text is just trimmed, and "geen" counts as no
  // remark.
  EXPECT_EQ(opmerking_tekst("123456789012345abcd ", true), "abcd");
  EXPECT_FALSE(opmerking_tekst("123456789012", true));
  EXPECT_FALSE(opmerking_tekst("", true));

  // No line is printed for a thickness that is empty, zero or not a number.
  EXPECT_FALSE(wanddikte_tekst(""));
  EXPECT_FALSE(wanddikte_tekst("0"));
  EXPECT_FALSE(wanddikte_tekst("dik"));
  EXPECT_EQ(wanddikte_tekst("12"), "12");

  EXPECT_EQ(moflengte_tekst("1.2", false), "1.2 m");
  EXPECT_EQ(moflengte_tekst("", false), " m");
  // With true, metres become millimetres: 1.2 * 1000 = 1200. Empty or unreadable text passes
  // unchanged and gets no unit, while the metre form adds its unit even to an empty value.
  EXPECT_EQ(moflengte_tekst("1.2", true), "1200 mm");
  EXPECT_EQ(moflengte_tekst("5    ", true), "5000 mm");
  EXPECT_EQ(moflengte_tekst("", true), "");
  EXPECT_EQ(moflengte_tekst("kort", true), "kort");

  EXPECT_EQ(diepte_tekst("1.95", ""), "1.95");
  EXPECT_EQ(diepte_tekst("1.95", " 7.40 "), "1.95 (7.40 NAP)");
}

TEST_F(Strengbladtest, BelgischBlok) {
  Rioolvelden r{};
  // Each field holds its own number, so a value taken from the wrong field betrays itself in the
  // result.
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = "w" + std::to_string(i);
  r[16] = "eigen";
  r[22] = " 0012 ";
  r[23] = "";
  r[25] = "A";
  r[31] = "1.2";
  r[32] = "";
  r[33] = "2.10";
  r[38] = "";
  r[44] = "Z";
  r[34] = "Q";
  std::array<std::string, 12> alg{};
  alg[0] = "NBN EN 13508-2";
  alg[5] = "JV/Firma";
  alg[7] = "OPD7";
  alg[8] = "A";
  const std::string onbekend = Module1::melding(317);

  const auto regels = belgische_regels(r, alg);
  // The block has a fixed length and order; empty fields keep their row.
  ASSERT_EQ(regels.size(), 44u);
  const char* codes[] = {"AAA", "AAB", "AAC", "AAD", "AAE", "AAF", "AAG", "AAH", "AAI", "AAJ", "AAK",
                         "AAL", "AAO", "AAP", "AAQ", "AAS", "ABA", "ABF", "ABG", "ABK", "ABL", "ABM",
                         "ABN", "ABO", "ABP", "ABQ", "ACA", "ACB", "ACC", "ACD", "ACE", "ACF", "ACG",
                         "ACH", "ACI", "ACJ", "ACK", "ACL", "ACM", "ACN", "ADA", "ADB", "ADC", "ADE"};
  for (std::size_t i = 0; i < 44; ++i) EXPECT_EQ(regels[i].code, codes[i]) << i;
  auto regel = [&](const std::string& code) {
    for (const auto& g : regels)
      if (g.code == code) return g;
    // An absent code yields an empty row, so the comparison fails instead of the test breaking
    // off.
    return Belgische_regel{};
  };
  std::string l;
  std::string sleutel = "@labels_rapport";
  Module1::vertaling_opzoeken(2, sleutel, 0, l);
  EXPECT_EQ(regel("ABA").label, l);
  EXPECT_EQ(regel("ABA").waarde, "NBN EN 13508-2");
  EXPECT_EQ(regel("AAA").waarde, "w0");
  EXPECT_EQ(regel("AAA").label, "Strengreferentie");
  EXPECT_EQ(regel("ACA").waarde, "A-Cirkelvormig");
  EXPECT_EQ(regel("ADC").waarde, "Z-Anders gevolgd door ADE");
  EXPECT_EQ(regel("ACJ").waarde, "Q");
  // Built from the prefix, the order "OPD7", the part of "JV/Firma" before the slash, and the
  // trimmed volume "0012".
  EXPECT_EQ(regel("ABN").waarde, "PS_OPD7_JV_0012");
  EXPECT_EQ(regel("ABO").waarde, onbekend);
  EXPECT_EQ(regel("ACG").waarde, "1200 mm");
  // The unit follows even when the value is unknown.
  EXPECT_EQ(regel("ACH").waarde, onbekend + " m");
  EXPECT_EQ(regel("ACI").waarde, "2.10 m");
  EXPECT_EQ(regel("ACN").waarde, "UNKNOWN");
  const auto abp = regel("ABP");
  EXPECT_TRUE(abp.label_na_code);
  Module1::vertaling_opzoeken(2, sleutel, 8, l);
  EXPECT_EQ(abp.label, l);
  std::string doel;
  Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 8, "A", doel);
  EXPECT_EQ(abp.waarde, doel);
  // Guards the comparison above: if the lookup failed on both sides, two equal "?-?" texts would
  // pass.
  EXPECT_NE(doel, "?-?");

  // profiles A and B: the text alone; an empty inspector part; a volume without a slash
  Module1::state().klantprofiel = "profiel_b";
  // An empty inspector keeps its underscore, which is why the volume name below has two in a row.
  // Rows 26 and 23 are ACA and ABO.
  alg[5] = "";
  r[23] = "v1";
  const auto b = belgische_regels(r, alg);
  EXPECT_EQ(b[26].waarde, "Cirkelvormig");
  EXPECT_EQ(b[23].waarde, "VS_OPD7__v1");
  EXPECT_EQ(volumenaam("PS_", "x", "JV", "O"), "PS_O_JV_x");
}

// A root with pipes, a manhole, a deleted pipe and an observation.
struct Stappenboom {
  platform::Boom boom;
  platform::Knoop* wortel;
  // The step test refers to nodes by their index in this list. The observation is added last and
  // so gets 6, though it hangs below row 2.
  std::vector<platform::Knoop*> rijen;
  Stappenboom() {
    wortel = boom.ExtractNode(boom.Add("bestand"));
    for (const char* regel : {"*RIOO|p1", "*PUT|m1", "*RIOO|p2", "$RIOO|weg", "*RIOO|p3", "*PUT|m2"}) {
      platform::Knoop* k = boom.ExtractNode(wortel->Add(regel));
      k->SetCell(1000, std::string(265, ' ') + regel);
      rijen.push_back(k);
    }
    platform::Knoop* w = boom.ExtractNode(rijen[2]->Add("waar"));
    w->SetCell(1000, std::string(265, ' ') + "*WAAR|1");
    rijen.push_back(w);
  }
};

// Steps go from pipe to pipe, past manholes and the deleted row, so from 2 the next is 4. An
// observation counts as its own pipe: from 6 the step also leads to 4. The two visibility flags
// describe the position after the step, or the current one when there is no target.
TEST_F(Strengbladtest, StappenLangsDeStrengenVanDeWortel) {
  struct Geval {
    int van;
    bool vooruit;
    int naar;  // -1: none
    bool terug, verder;
  };
  // rows: 0 p1, 1 m1, 2 p2, 3 deleted, 4 p3, 5 m2, 6 observation of p2
  const Geval gevallen[] = {
      {0, true, 2, true, true},    {2, true, 4, true, false},  {6, true, 4, true, false}, {4, true, -1, true, false},
      {4, false, 2, true, true},   {2, false, 0, false, true}, {0, false, -1, false, true}, {1, false, 0, false, true},
      {5, false, 4, true, false},  {1, true, 2, true, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::to_string(g.van) + (g.vooruit ? " >>" : " <<"));
    Stappenboom s;
    s.boom.SetSelected(s.rijen[static_cast<std::size_t>(g.van)]->ItemId());
    const Strengstap stap = strengstap(s.boom, g.vooruit);
    EXPECT_EQ(stap.doel, g.naar < 0 ? nullptr : s.rijen[static_cast<std::size_t>(g.naar)]);
    EXPECT_EQ(stap.terug_zichtbaar, g.terug);
    EXPECT_EQ(stap.vooruit_zichtbaar, g.verder);
  }
}

// Loads a pipe starting from one of its observations, then checks that refusals change nothing,
// and finally tries files that are empty, gone or without a header.
TEST_F(Strengbladtest, StrengrapportLaadtDeHeleRegelEnDeKop) {
  auto& s = Module1::state();
  s.sufrib21 = true;
  const std::string pad = o.pad("kort.RIB");
  const std::string kop = "*ALGE|NEN3399 |Gemeente |  Almere  |";
  const std::string regel = "*RIOO| 2200234 |a|b|22D0214 |c|22D0216 ";
  testsupport::schrijf_bestand(pad, kop + "\r\n" + regel + "\r\n");
  platform::Boom boom;
  platform::Knoop* bestand = boom.ExtractNode(boom.Add("bestand"));
  platform::Knoop* streng = boom.ExtractNode(bestand->Add("2200234"));
  // 38 is the offset of the pipe line in the file: 36 characters of header plus CR and LF.
  streng->SetCell(1000, Module1::regel_sleutel(pad, 38, regel));
  platform::Knoop* waar = boom.ExtractNode(streng->Add("waar"));
  waar->SetCell(1000, Module1::regel_sleutel(pad, 90, "*WAAR|1"));
  platform::Knoop* put = boom.ExtractNode(bestand->Add("put"));
  put->SetCell(1000, Module1::regel_sleutel(pad, 120, "*PUT|22D0214"));
  platform::Knoop* put_waar = boom.ExtractNode(put->Add("waar"));
  put_waar->SetCell(1000, Module1::regel_sleutel(pad, 130, "*WAAR|2"));

  auto& r = Module1::records();
  // what the pipe shown before left
  for (int i : {9, 45, 46, 47}) r.riool_waarden[static_cast<std::size_t>(i)] = "vorige";
  r.alg_waarden[9] = "vorige";
  // Supplies fixed lengths; their sum, 12.5 + 3.25 = 15.75, must end up in rapport_selectie.
  auto lengte = [](platform::Knoop*, float& b, float& e) {
    b = 12.5f;
    e = 3.25f;
  };
  ASSERT_EQ(strengrapport_laden(waar, lengte), Strengkeuze::geladen);
  EXPECT_EQ(r.riool_waarden[0], "2200234");
  EXPECT_EQ(r.riool_waarden[3], "22D0214");
  EXPECT_EQ(r.riool_waarden[5], "22D0216");
  for (int i : {9, 45, 46, 47}) EXPECT_EQ(r.riool_waarden[static_cast<std::size_t>(i)], "") << i;
  EXPECT_EQ(r.riool_positie, 38);
  EXPECT_EQ(r.alg_waarden[2], "Almere");
  EXPECT_EQ(r.alg_waarden[9], "");
  EXPECT_EQ(s.huidig_inspectiebestand, pad);
  EXPECT_FLOAT_EQ(s.rapport_selectie, 15.75f);
  EXPECT_FALSE(s.opgestart);
  // an unchanged field still builds as the bytes it was read from, not trimmed
  EXPECT_EQ(Module1::rioolregel_bouwen().substr(0, 15), "*RIOO| 2200234 ");

  // a refusal leaves the shared state as it was; the kind is the line's tag, not a tag that a
  // manhole's line holds further on
  platform::Knoop* put_met_tag = boom.ExtractNode(bestand->Add("put2"));
  put_met_tag->SetCell(1000, Module1::regel_sleutel(pad, 140, "*PUT|22D0216|*RIOO"));
  r.riool_waarden[0] = "blijft";
  r.alg_waarden[2] = "blijft";
  s.rapport_selectie = 99;
  s.opgestart = true;
  s.huidig_inspectiebestand = "vorig";
  // Compares with the marker values set just above. It is called after several refusals at once,
  // so a failure does not tell which of them wrote.
  auto ongewijzigd = [&] {
    EXPECT_EQ(r.riool_waarden[0], "blijft");
    EXPECT_EQ(r.alg_waarden[2], "blijft");
    EXPECT_EQ(s.rapport_selectie, 99);
    EXPECT_TRUE(s.opgestart);
    EXPECT_EQ(s.huidig_inspectiebestand, "vorig");
  };
  EXPECT_EQ(strengrapport_laden(put, lengte), Strengkeuze::geen_streng);
  EXPECT_EQ(strengrapport_laden(put_met_tag, lengte), Strengkeuze::geen_streng);
  // An observation below a manhole is refused with its own result, apart from the answer for rows
  // that are no pipe.
  EXPECT_EQ(strengrapport_laden(put_waar, lengte), Strengkeuze::stil);
  EXPECT_EQ(strengrapport_laden(bestand, lengte), Strengkeuze::geen_streng);
  ongewijzigd();

  // a file that has no first line, or is gone, is refused
  testsupport::schrijf_bestand(pad, "");
  EXPECT_EQ(strengrapport_laden(streng, lengte), Strengkeuze::geen_bestand);
  std::filesystem::remove(pad);
  EXPECT_EQ(strengrapport_laden(waar, lengte), Strengkeuze::geen_bestand);
  ongewijzigd();
  // a first line that is no header leaves the header fields empty
  testsupport::schrijf_bestand(pad, regel + "\r\n");
  // The old "blijft" must go, and the pipe line's own third field, "b", must not be taken for the
  // header's.
  ASSERT_EQ(strengrapport_laden(streng, lengte), Strengkeuze::geladen);
  EXPECT_EQ(r.alg_waarden[2], "");
}

// Draws the sheet with empty and unreadable fields for both inspection systems, on a normal
// surface and on one without any size.
TEST_F(Strengbladtest, KopBijLegeEnOnleesbareVelden) {
  auto& r = Module1::records();
  for (auto& v : r.riool_waarden) v.clear();
  // These fields get a text that cannot be read as a number.
  for (int i : {26, 27, 31, 32, 33, 40, 46}) r.riool_waarden[static_cast<std::size_t>(i)] = "x?";
  r.riool_waarden[16] = "Z";
  r.riool_waarden[25] = "?";
  for (auto& v : r.alg_waarden) v.clear();
  Module1::state().fontgrootte_scherm = 8;
  platform::Beeldvlak leeg{0, 0};
  for (int systeem : {0, 1}) {
    for (platform::Tekenvlak* v : {static_cast<platform::Tekenvlak*>(&vlak), static_cast<platform::Tekenvlak*>(&leeg)}) {
      SCOPED_TRACE(std::to_string(systeem) + (v == &leeg ? " leeg" : ""));
      Module1::state().inspectiesysteem = systeem;
      uitvoer().uitvoer_object = v;
      uitvoer().uitvoer_soort = "S";
      auto& sb = strengblad();
      // Positions are computed again for each surface before anything is drawn on it.
      vasten(sb);
      teken(sb);
      tekstrapport(sb);
      EXPECT_EQ(belgische_regels(r.riool_waarden, r.alg_waarden).size(), 44u);
    }
    // the head is drawn: the left shaft's edge
    const auto& sb = strengblad();
    const int x = static_cast<int>(sb.vak_links / 15), y = static_cast<int>((sb.vak_boven + 0.5 * sb.vak_midden) / 15);
    bool donker = false;
    for (int d = -1; d <= 1; ++d) donker = donker || qGray(vlak.beeld().pixel(x + d, y)) < 128;
    EXPECT_TRUE(donker);
  }
}

}  // namespace
