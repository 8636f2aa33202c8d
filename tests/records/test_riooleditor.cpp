// The pipe editor's checks, saving and template commands over its model, on a copy of a field
// file (SUF-RIB 2.1, NEN 3399, with manholes).
#include <gtest/gtest.h>

#include <QDate>

#include "core/meldingen.h"
#include "core/sufrib_layouts.h"
#include "core/tabellen.h"
#include "platform/settings.h"
#include "records/riooleditor.h"
#include "veldbestand.h"

using records::Riooleditor;

namespace {

std::string valideer(Riooleditor& e, int t, const std::string& tekst, bool opslaan = false) {
  e.model.tekst_zetten(t, tekst);
  std::string melding;
  e.combo1_valideren(t, melding, opslaan);
  return melding;
}
std::string valideer_keuze(Riooleditor& e, int t, int positie) {
  e.model.kiezen(t, positie);
  std::string melding;
  e.combo1_valideren(t, melding, false);
  return melding;
}
std::string jaar(int delta) { return std::to_string(QDate::currentDate().year() + delta); }

}  // namespace

TEST(Riooleditor, OpensOnTheNodeWithListsColoursAndStoredCodes) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  ASSERT_TRUE(e.geopend());
  EXPECT_EQ(e.laatste(), 47);
  EXPECT_EQ(e.model[0].tekst, "2200231");
  EXPECT_EQ(e.model[11].tekst, Module1::tabellen().codelijsten_riool[11][0].tekst);  // " A"
  EXPECT_EQ(e.model.positie(43), 1);                                                 // "B   "
  EXPECT_EQ(e.model[46].tekst, "-6.57");
  // Field 0's list: the pipe IDs in tree order, then the manhole IDs.
  EXPECT_EQ(e.model[0].lijst.size(), 25u + 21u);
  EXPECT_EQ(e.model[0].lijst[25], "22D0201");
  // NEN 3399, SUF-RIB 2.1: light red backgrounds, mandatory labels dark red, field 23 locked.
  EXPECT_EQ(e.model[3].achtergrond, records::kLichtrood);
  EXPECT_EQ(e.model[0].achtergrond, records::kWit);
  EXPECT_EQ(e.model[0].labelkleur, records::kDonkerrood);
  EXPECT_EQ(e.model[12].labelkleur, records::kZwart);
  EXPECT_FALSE(e.model[23].ingeschakeld);
}

TEST(Riooleditor, ViewerFunctionAndNodesWithoutAPipeLineRefuse) {
  Veldbestand f;
  EXPECT_FALSE(Riooleditor(f.boom, f.knoop("22D0201")).geopend());
  Module1::state().programmafunctie = "kavorint";
  EXPECT_FALSE(Riooleditor(f.boom, f.knoop("2200231")).geopend());
  EXPECT_EQ(f.o.dialogs().teksten().back(), Module1::melding(49));
}

TEST(Riooleditor, CommasBarsAndWidths) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  EXPECT_EQ(valideer(e, 9, "Kerkstraat, 12"), "");
  EXPECT_EQ(e.model[9].tekst, "Kerkstraat  12" + std::string(16, ' '));
  EXPECT_EQ(f.o.dialogs().teksten().back(), Module1::melding(124));
  const size_t getoond = f.o.dialogs().getoond.size();
  valideer(e, 45, "een, twee");
  EXPECT_EQ(e.model[45].tekst.substr(0, 10), "een, twee ");  // the remark keeps its commas
  EXPECT_EQ(f.o.dialogs().getoond.size(), getoond);
  valideer(e, 12, "Wijk|Noord");
  EXPECT_EQ(e.model[12].tekst, "Wijk Noord" + std::string(20, ' '));  // a "|" never reaches the line
  valideer(e, 15, std::string(35, 'x'));
  EXPECT_EQ(e.model[15].tekst, std::string(30, 'x'));
}

// Every number field takes a number, with a point or the user's decimal comma (kept as a point),
// and refuses any other text with the program's message: the field goes back to what the record
// holds, and a save with a refused number stores nothing.
TEST(Riooleditor, NumberFieldsRefuseWhatIsNoNumber) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  const auto& rw = Module1::records().riool_waarden;
  for (int t : {7, 8, 24, 26, 27, 31, 32, 33, 40, 46, 47}) {
    SCOPED_TRACE(t);
    for (const char* fout : {"abc", "1,2,3", "12a", "-"}) {
      const std::string melding = "\"" + std::string(fout) + "\" " + Module1::schermmelding(records::kGeenGetal);
      EXPECT_EQ(valideer(e, t, fout), melding);
      EXPECT_EQ(e.model[t].tekst, rw[static_cast<size_t>(t)]);
      EXPECT_EQ(f.o.dialogs().teksten().back(), e.model[t].label + ": " + melding);
    }
    EXPECT_EQ(valideer(e, t, "12"), "");
    EXPECT_EQ(e.model.getrimd(t), "12");
  }
  for (const auto& [getypt, gelezen] : {std::pair{"1,5", "1.5"}, {"-6.5", "-6.5"}, {" 800 ", "800"}}) {
    EXPECT_EQ(valideer(e, 26, getypt), "");
    EXPECT_EQ(e.model.getrimd(26), gelezen);
  }
  const auto voor = f.regels();
  e.model.tekst_zetten(27, "500");
  e.model.tekst_zetten(26, "abc");
  f.o.dialogs().invoer = {"uitleg", "uitleg", "uitleg", "uitleg"};  // the explanations asked on the way
  int index = 0;
  e.combo1_opslaan(index);
  EXPECT_EQ(e.fout_veld, 26);
  EXPECT_EQ(f.regels(), voor);
}

TEST(Riooleditor, Coordinates) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  for (const char* fout : {"12/", "/12", "12", "12/34/"}) EXPECT_EQ(valideer(e, 2, fout), Module1::melding(4)) << fout;
  EXPECT_EQ(f.o.dialogs().teksten().back(), e.model[2].label + ": " + Module1::melding(4));
  EXPECT_EQ(valideer(e, 2, "12/34"), "");
  EXPECT_EQ(valideer(e, 6, ""), "");
  // Only under NBN a checked node-1 coordinate fills an empty start coordinate.
  valideer(e, 2, "");
  valideer(e, 4, "1/2");
  EXPECT_EQ(e.model.getrimd(2), "");
}

TEST(Riooleditor, PipeIds) {
  Veldbestand f;
  const int id = f.knoop("2200231");
  Riooleditor e(f.boom, id);
  struct Geval {
    std::string nieuw, melding, daarna;
  } gevallen[] = {
      {"A/1", Module1::schermmelding(records::kVerbodenTekens), "A/1"},
      {"2200242", "Dit ID bestaat al als streng ID. Veranderen !!", "2200231"},
      {"22D0201", "Deze naam bestaat al als put ID en dat mag niet. Veranderen !!", "2200231"},
      {"22D0212", "Deze naam bestaat al als put ID en dat mag niet. Veranderen !!", "2200231"},
      {"2200231", "", "2200231"},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(valideer(e, 0, g.nieuw), g.melding) << g.nieuw;
    EXPECT_EQ(e.model.getrimd(0), g.daarna) << g.nieuw;
  }
  e.model.tekst_zetten(3, "K9");
  EXPECT_EQ(valideer(e, 0, "K9"), "Dit ID bestaat al als putnaam. Veranderen !!");
  e.model.tekst_zetten(3, "22D0212");
  // A free ID is taken; leaving the field frees the old one, OK makes the new one the stored ID.
  EXPECT_EQ(valideer(e, 0, "P-NIEUW"), "");
  EXPECT_LT(Module1::registers().riool_ids.zoek("2200231"), 0);
  EXPECT_EQ(valideer(e, 0, "P-NIEUW", true), "");
  EXPECT_EQ(Module1::records().riool_waarden[0], "P-NIEUW");
  // A pipe with observations keeps its ID.
  f.boom.ExtractNode(f.knoop("2200242"))->Add("0.00: BCD");
  Riooleditor m(f.boom, f.knoop("2200242"));
  EXPECT_EQ(valideer(m, 0, "VRIJ"), Module1::schermmelding(records::kWaarnemingenAanwezig));
  EXPECT_EQ(m.model.getrimd(0), "2200242");
  // Node names equal to the pipe ID are refused in a file with manholes.
  EXPECT_EQ(valideer(m, 3, "2200242"), "Deze naam bestaat al als ID en dat mag niet. Veranderen !!");
}

TEST(Riooleditor, InspectionDate) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  const std::string vandaag = records::vandaag();
  struct Geval {
    std::string in, uit;
    bool melding;
  } gevallen[] = {
      {"20120130", "2012-01-30", false}, {"30-01-2012", "2012-01-30", false}, {"2012-1-3", "2012-01-03", false},
      {"1990-01-01", "1990-01-01", false}, {"1989-12-31", vandaag, true},   {jaar(1) + "-01-01", vandaag, true},
      {"abc", vandaag, true},              {"", vandaag, true},             {"2012-13-45", vandaag, true},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(valideer(e, 17, g.in), g.melding ? Module1::melding(9) : "") << g.in;
    EXPECT_EQ(e.model[17].tekst, g.uit) << g.in;
  }
}

TEST(Riooleditor, TemperatureUnderNbn) {
  Veldbestand f;
  Module1::state().inspectiesysteem = 1;
  Riooleditor e(f.boom, f.knoop("2200231"));
  ASSERT_EQ(e.model[43].verplicht, 1);
  struct Geval {
    std::string in, uit;
    int melding;
  } gevallen[] = {{"40", "40", 188}, {"-10.5", "-10.5", 188}, {"-10", "-10", 0}, {"35", "35", 0},
                  {"abc", "0", 6},   {"0", "0", 0},           {"0.0", "0.0", 0}, {"", "", 0}};
  for (const auto& g : gevallen) {
    EXPECT_EQ(valideer(e, 43, g.in), g.melding ? Module1::melding(g.melding) : "") << g.in;
    EXPECT_EQ(e.model.getrimd(43), g.uit) << g.in;
  }
  EXPECT_EQ(valideer_keuze(e, 43, 0), "");
  // Under NEN 3399 field 43 is not tested.
  Veldbestand nen;
  Riooleditor n(nen.boom, nen.knoop("2200231"));
  EXPECT_EQ(valideer(n, 43, "abc"), "");
}

TEST(Riooleditor, ExplanationsOfOther) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  auto& d = f.o.dialogs();
  e.model.tekst_zetten(45, "");
  d.invoer = {"", "klei"};  // an empty answer is asked again
  EXPECT_EQ(valideer_keuze(e, 28, 26), "");  // Z stands at position 26 of the material list
  EXPECT_EQ(e.model[45].tekst, "\"ACD: klei\" ");
  EXPECT_EQ(d.getoond.back().tekst, e.model[28].label + ": " + Module1::melding(11));
  const size_t gevraagd = d.getoond.size();
  valideer_keuze(e, 28, 26);
  EXPECT_EQ(d.getoond.size(), gevraagd);  // asked once while the remark holds the tag
  d.invoer = {"los"};
  valideer_keuze(e, 39, 2);
  EXPECT_EQ(e.model[45].tekst, "\"ACD: klei\"\"ACO: los\" ");
  valideer_keuze(e, 39, 0);  // back to A: its explanation is blanked out, the length kept
  EXPECT_EQ(e.model[45].tekst, "\"ACD: klei\"" + std::string(11, ' '));
  valideer_keuze(e, 28, 0);  // the material's entry stays
  EXPECT_NE(e.model[45].tekst.find("ACD:"), std::string::npos);
  d.invoer = {"JPG"};
  valideer_keuze(e, 20, 1);
  EXPECT_EQ(d.getoond.back().soort, "inputbox");
  EXPECT_NE(e.model[45].tekst.find("\"ABL: JPG\" "), std::string::npos);
}

TEST(Riooleditor, DerivedFields) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  e.model.kiezen(25, 2);  // C, egg-shaped
  valideer(e, 26, "1500");
  EXPECT_EQ(e.model.getrimd(27), "1000");
  e.model.kiezen(25, 0);
  valideer(e, 26, "400");
  EXPECT_EQ(e.model.getrimd(27), "400");
  e.model.kiezen(25, -1);
  valideer(e, 26, "300");
  EXPECT_EQ(e.model.positie(25), 0);
  EXPECT_EQ(f.o.dialogs().teksten().back(), e.model[25].label + " =???: " + e.model[25].lijst[0]);
  // The shape decides whether the width must be filled; a lining whether its material must.
  valideer_keuze(e, 25, 2);
  EXPECT_EQ(e.model[27].verplicht, 1);
  EXPECT_EQ(e.model[27].labelkleur, records::kDonkerrood);
  valideer_keuze(e, 25, 0);
  EXPECT_EQ(e.model[27].verplicht, 0);
  valideer_keuze(e, 29, 1);
  EXPECT_EQ(e.model[30].verplicht, 1);
  EXPECT_EQ(valideer_keuze(e, 30, -1), Module1::melding(187));
  // Video storage B locks the video reference; no choice becomes B.
  valideer_keuze(e, 19, 0);
  EXPECT_TRUE(e.model[23].ingeschakeld);
  valideer_keuze(e, 19, -1);
  EXPECT_EQ(e.model.positie(19), 1);
  EXPECT_FALSE(e.model[23].ingeschakeld);
  // Under NBN node 1 fills an empty start node, and node 1's coordinate the start coordinate.
  Veldbestand nbn;
  Module1::state().inspectiesysteem = 1;
  Riooleditor b(nbn.boom, nbn.knoop("2200231"));
  valideer(b, 1, "");
  valideer(b, 3, "K1");
  EXPECT_EQ(b.model.getrimd(1), "K1");
  valideer(b, 2, "");
  valideer(b, 4, "5/6");
  EXPECT_EQ(b.model.getrimd(2), "5/6");
}

TEST(Riooleditor, EnterRoutesOf21And20) {
  Veldbestand f;
  Riooleditor e(f.boom, f.knoop("2200231"));
  const std::vector<int> vooruit = {43, 44, 46, 47, 45, 0};
  for (size_t i = 0; i + 1 < vooruit.size(); ++i) EXPECT_EQ(e.volgend_veld(vooruit[i], false), vooruit[i + 1]);
  const std::vector<int> terug = {0, 45, 47, 46, 44};
  for (size_t i = 0; i + 1 < terug.size(); ++i) EXPECT_EQ(e.volgend_veld(terug[i], true), terug[i + 1]);
  EXPECT_EQ(e.volgend_veld(22, false), 24);  // field 23 is locked under NEN
  EXPECT_EQ(e.volgend_veld(24, true), 22);
}

TEST(Riooleditor, LayoutColumns) {
  records::Indelingsmaten m;
  m.veldhoogte = 300;
  m.labelhoogte = 200;
  m.labelbreedte = m.veldbreedte = 3800;
  m.binnenhoogte = 24 * 0.8 * 300;  // R = 24 - 4 = 20
  m.binnenbreedte = 20000;
  for (int i = 1; i <= 44; ++i) m.stroom.emplace_back(i, i);
  m.stroom.insert(m.stroom.end(), {{46, 46}, {47, 47}});
  m.profielrij = true;
  const auto d = records::indeling_berekenen(m);
  // The remark row stands at 5760 - 3 x 220 - 1.1 x 300 = 4770: a 20th row (4560 to 4860) would
  // lie under it, so a column holds 19.
  EXPECT_EQ(d.rijen, 19);
  EXPECT_EQ(d.velden[17].links, 3800);
  EXPECT_EQ(d.velden[18].boven, 0);
  EXPECT_EQ(d.labels[18].links, 7600);
  EXPECT_EQ(d.velden[37].boven, 0);
  EXPECT_EQ(d.labels[37].links, 15200);
  for (int i = 0; i < 48; ++i) {
    if (i != 45 && d.velden[static_cast<size_t>(i)].geplaatst) {
      EXPECT_LE(d.velden[static_cast<size_t>(i)].boven + 300, d.velden[45].boven) << "field " << i << " under the remark";
    }
  }
  EXPECT_DOUBLE_EQ(d.velden[46].boven, d.velden[44].boven + 240);
  EXPECT_EQ(d.knoppen.size(), 5u);
  EXPECT_EQ(d.profielknoppen.size(), 5u);
  EXPECT_DOUBLE_EQ(d.velden[45].breedte, 20000 - 3800);
  m.binnenhoogte = 100;  // too low for a single row: only field 0, buttons and remark
  const auto laag = records::indeling_berekenen(m);
  EXPECT_FALSE(laag.velden[1].geplaatst);
  EXPECT_TRUE(laag.velden[45].geplaatst);
}

TEST(Riooleditor, OtherAtPosition26ShowsAndSavesAsZ) {
  Veldbestand f;
  // The material of the first pipe becomes "Z" (other), with its explanation in the remark.
  platform::Knoop* k = f.boom.ExtractNode(f.knoop("2200231"));
  std::string cel = k->Cells(1000);
  const size_t p28 = Module1::kSleutelLengte + Module1::riool_layout().veldpositie(28);
  ASSERT_EQ(cel.substr(p28, 2), "AX");
  cel.replace(p28, 2, " Z");
  std::string bestand = f.origineel;
  bestand.replace(static_cast<size_t>(Module1::regel_sleutel_lezen(cel)->positie - 1) + Module1::riool_layout().veldpositie(28),
                  2, " Z");
  const size_t p45 = Module1::riool_layout().veldpositie(45);
  const std::string opm = std::string(108, ' ') + "\"ACD: ijzer\"";
  cel.replace(Module1::kSleutelLengte + p45, 120, opm);
  bestand.replace(static_cast<size_t>(Module1::regel_sleutel_lezen(cel)->positie - 1) + p45, 120, opm);
  testsupport::schrijf_bestand(f.pad, bestand);
  k->SetCell(1000, cel);
  Riooleditor e(f.boom, k->ItemId());
  EXPECT_EQ(e.model.positie(28), 26);
  f.o.dialogs().invoer = {"JPG"};  // the stills of this pipe (field 20 B) get their explanation
  int index = 2;
  e.combo1_opslaan(index);
  ASSERT_EQ(index, 2);
  EXPECT_EQ(Module1::records().riool_waarden[28], " Z");
  EXPECT_EQ(f.regels()[1].substr(Module1::riool_layout().veldpositie(28), 2), " Z");
}

TEST(Riooleditor, VullenMetDefaultAppendsAFreshIdWithItsNode) {
  Veldbestand f;
  const int id = f.knoop("2200231");
  const auto voor = Module1::records().riool_waarden;
  Riooleditor e(f.boom, id);
  const std::string velden_voor = e.model[9].tekst;
  const int kinderen = f.boom.ExtractNode(f.bestand)->Count();
  e.vullen_met_default();
  e.vullen_met_default();
  const auto regels = f.regels();
  ASSERT_EQ(regels.size(), Veldbestand::regels_van(f.origineel).size() + 2);
  const auto delen1 = Module1::splitsen(regels[regels.size() - 2], '|');
  const auto delen2 = Module1::splitsen(regels.back(), '|');
  EXPECT_EQ(records::trim(delen1[1]), "1");
  EXPECT_EQ(records::trim(delen2[1]), "2");  // the template ID is in use now
  EXPECT_EQ(regels.back().size(), 635u);
  EXPECT_EQ(delen2[18], records::vandaag());
  EXPECT_EQ(delen2[12], " A");  // every field right-aligned
  const platform::Knoop* w = f.boom.ExtractNode(f.bestand);
  ASSERT_EQ(w->Count(), kinderen + 2);
  EXPECT_EQ(w->Item(w->Count() - 1)->Text, "van - naar...2");
  EXPECT_EQ(records::regel_van_knoop(*w->Item(w->Count() - 1)), regels.back());
  // The window goes on with its own pipe.
  EXPECT_EQ(e.model[9].tekst, velden_voor);
  EXPECT_EQ(Module1::records().riool_waarden[0], "2200231");
  // "= default" stores the edited pipe as the template, which the next append starts from.
  f.o.dialogs().invoer = {"JPG"};
  int index = 3;
  e.combo1_opslaan(index);
  ASSERT_EQ(index, 3);
  EXPECT_EQ(Riooleditor::opgeslagen_default().substr(0, 12), "*RIOO|220023");
  e.vullen_met_default();
  EXPECT_EQ(records::trim(Module1::splitsen(f.regels().back(), '|')[1]), "2200245");  // the next free number
  (void)voor;
}
