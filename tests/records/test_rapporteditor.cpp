// The header editor's checks, standard switch, inspectors list and template over its model.
#include <gtest/gtest.h>

#include "core/sufrib_layouts.h"
#include "platform/settings.h"
#include "records/rapporteditor.h"
#include "veldbestand.h"

using records::Rapporteditor;

namespace {
std::string valideer(Rapporteditor& e, int i, const std::string& tekst) {
  e.model.tekst_zetten(i, tekst);
  std::string uit;
  e.combo1_valideren(i, uit);
  return uit;
}
}  // namespace

TEST(Rapporteditor, ChecksOfTheHeaderFields) {
  Veldbestand f;
  Rapporteditor e;
  ASSERT_TRUE(e.gelezen());
  EXPECT_EQ(e.laatste(), 10);
  EXPECT_EQ(valideer(e, 0, "iets anders"), "");
  EXPECT_EQ(e.model[0].tekst, "SUFRIB2.1      ");
  // Method C (stationary camera) with a purpose it cannot serve.
  e.model.kiezen(4, 2);
  auto& d = f.o.dialogs();
  e.model.kiezen(8, 6);
  std::string uit;
  e.combo1_valideren(8, uit);
  EXPECT_EQ(uit, "Keuze is niet toegestaan!!");
  EXPECT_EQ(d.teksten().back(), e.model[8].label + ": Keuze is niet toegestaan!!");
  e.model.kiezen(8, 2);
  const int piepjes = d.piepjes;
  e.combo1_valideren(8, uit);
  EXPECT_EQ(uit, "");
  EXPECT_EQ(d.piepjes, piepjes + 1);
  // The Belgian photo numbering asks inspector codes like B124/OCW and order codes of 20 at most.
  Module1::state().fotonummering_soort = 4;
  for (const char* goed : {"B124/OCW", "W1/X", "V/"}) EXPECT_EQ(valideer(e, 5, goed), "") << goed;
  for (const char* fout : {"X124/OCW", "B124"}) EXPECT_EQ(valideer(e, 5, fout), "Moet iets zijn als B124/OCW") << fout;
  EXPECT_EQ(valideer(e, 5, ""), Module1::melding(3));  // the empty mandatory field wins
  // A Dutch header cuts the order code to its 15 before the length is looked at.
  EXPECT_EQ(valideer(e, 7, std::string(21, 'x')), "");
  EXPECT_EQ(e.model[7].tekst, std::string(15, 'x'));
  EXPECT_EQ(valideer(e, 2, "  "), Module1::melding(7));
  EXPECT_EQ(valideer(e, 9, "a,b|c"), "");
  EXPECT_EQ(e.model[9].tekst, "a b c" + std::string(55, ' '));
}

TEST(Rapporteditor, InspectorsListAndTemplate) {
  EXPECT_EQ(records::inspecteurs_samenstellen("X", {"A", "X", "", "B"}), "X\tA\tB");
  EXPECT_EQ(records::inspecteurs_samenstellen(" X ", {}), "X\t");
  Veldbestand f;
  platform::SaveSetting("Kartodeel_EN", "frm_rapport_data", "Inspecteurs", "P1\tP2");
  Rapporteditor e;
  const auto& lijst = e.model[5].lijst;
  ASSERT_EQ(lijst.size(), 2u);
  EXPECT_EQ(lijst[1], "P2");
  f.o.dialogs().invoer.clear();
  int index = 3;
  e.combo1_opslaan(index);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(testsupport::lees_bestand(f.pad), f.origineel);  // Default stores the template only
  const std::string sjabloon = platform::GetSetting("Kartodeel_EN", "frm_rapport_data", "default");
  EXPECT_EQ(sjabloon, f.regels()[0]);
  e.inspecteurs_wissen();
  EXPECT_TRUE(e.model[5].lijst.empty());
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_rapport_data", "Inspecteurs", "x"), "");
}

TEST(Rapporteditor, FieldsTheUserLeavesAreWrittenBackAsTheirBytesWereRead) {
  Veldbestand f;
  // A header whose comment holds commas and whose field 3 is right-aligned.
  const std::string kop = f.regels()[0];
  const Module1::Layout& l = Module1::alg_layout();
  std::string eigen = kop;
  const auto breedte = [&](size_t i) { return static_cast<size_t>(l.velden[i].breedte); };
  eigen.replace(l.veldpositie(9), breedte(9), ("a, b,c" + std::string(breedte(9), ' ')).substr(0, breedte(9)));
  eigen.replace(l.veldpositie(3), breedte(3), std::string(breedte(3) - 1, ' ') + "@");
  std::string inhoud = f.origineel;
  inhoud.replace(0, kop.size(), eigen);
  testsupport::schrijf_bestand(f.pad, inhoud);
  {
    Rapporteditor e;
    int index = 2;
    e.combo1_opslaan(index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(testsupport::lees_bestand(f.pad), inhoud);
  }
  // A field the user changes is checked as ever: its comma becomes a blank.
  Rapporteditor e;
  e.model.tekst_zetten(9, "x,y");
  int index = 2;
  e.combo1_opslaan(index);
  const std::string na = testsupport::lees_bestand(f.pad);
  EXPECT_EQ(na.substr(l.veldpositie(9), 3), "x y");
  EXPECT_EQ(na.substr(l.veldpositie(3), breedte(3)), std::string(breedte(3) - 1, ' ') + "@");
}

TEST(Rapporteditor, ADutchHeaderSwitchesTheStandard) {
  Veldbestand f;
  Module1::state().inspectiesysteem = 1;
  Rapporteditor e;
  EXPECT_EQ(f.o.dialogs().teksten().back(), Module1::melding(190));
  EXPECT_EQ(Module1::state().inspectiesysteem, 0);
  EXPECT_EQ(e.laatste(), 9);  // prepared for the standard in force at opening
  int index = 2;
  e.combo1_opslaan(index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(testsupport::lees_bestand(f.pad), f.origineel);  // the RMB name (field 10) kept, nothing changed
}
