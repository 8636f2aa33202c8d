#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/beheer.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "reports/inspectietekening.h"

namespace {

using namespace Rapport;

std::string record(int r) {
  std::string s = "*RIOO" + std::string(343, ' ');
  const std::string n = std::to_string(r);
  s.replace(10 - n.size(), n.size(), n);
  s.replace(165, 8, "01011999");
  return s;
}

std::string tekening_waar(const std::string& ref) {
  std::string s = "*WAAR" + std::string(15, ' ') + ref;
  s.resize(50, ' ');
  return s + "|  1.00|BAF";
}

struct Tekening {
  testsupport::Omgeving o;
  std::string rioo;
  platform::Boom boom;

  Tekening() {
    auto& s = Module1::state();
    s.beheermap = o.pad("inspectie_kaart_stad");
    platform::map_maken(s.beheermap);
    // rows: 0 A-B, 1 C-D, 2 C-D again, 3 E-F, 4 I-J, 5 a node nowhere, 6 G-H (its record too short)
    Beheer_Module1::beheernet_zetten({{0, 1}, {2, 3}, {2, 3}, {4, 5}, {8, 9}, {0, 77}, {6, 7}},
                                     {{"a", "", ""}, {" B ", "", ""}, {"C", "", ""}, {"D", "", ""}, {"E", "", ""},
                                      {"F", "", ""}, {"G", "", ""}, {"H", "", ""}, {"I", "", ""}, {"J", "", ""}});
    for (auto& m : Beheer_Module1::beheernet().beheer_strengmarkering) m = {-1, -1, -1, 0};
    std::string inhoud;
    for (int r = 0; r < 6; ++r) inhoud += record(r) + "\r\n";
    inhoud += record(6).substr(0, 340) + "\r\n";  // the file ends in a short record
    rioo = s.beheermap + "/RIOO.txt";
    testsupport::schrijf_bestand(rioo, inhoud);
    s.huidig_inspectiebestand = o.pad("open.rib");
    // each pipe's line with its observation under it: P2's corrected in the viewer ("%") still is
    // one; P4's deleted ("$") is none
    std::string open;
    for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6"}) {
      std::string w = tekening_waar(p);
      if (std::string(p) == "P2") w[0] = '%';
      if (std::string(p) == "P4") w[0] = '$';
      open += "*RIOO|" + std::string(p) + "|\r\n" + w + "\r\n";
    }
    testsupport::schrijf_bestand(s.huidig_inspectiebestand, open);
    platform::Knoop* w = boom.ExtractNode(boom.Add("open.rib"));
    w->Add("b - A...P1");          // the other order than the table
    w->Add("C - D...P2");          // two rows with this pair: the first
    const int p3 = w->Add("I - J...P3");  // observation rows below it in the tree
    boom.ExtractNode(p3)->Add("  1.00: BAF");
    w->Add("E - F...P4");          // no observation in the file
    w->Add("G - H...P5");          // record refused
    w->Add("M1");                  // a manhole
    w->Add("X - Y...P6");          // no row with these nodes
  }
};

TEST(Inspectietekening, StampsThePipesObservedInTheOpenFile) {
  Tekening t;
  const std::string voor = testsupport::lees_bestand(t.rioo);
  std::vector<std::string> status;
  const Stempeling s = inspectietekening_stempelen(t.boom, QDate(2024, 12, 5), [&](const std::string& id) { status.push_back(id); });
  EXPECT_EQ(s.rijen, (std::vector<int>{0, 1, 4}));
  EXPECT_EQ(status, (std::vector<std::string>{"P1", "P2", "P3", "P4", "P5", "P6"}));
  const std::string na = testsupport::lees_bestand(t.rioo);
  ASSERT_EQ(na.size(), voor.size());
  for (int r = 0; r < 6; ++r) {
    const bool gestempeld = r == 0 || r == 1 || r == 4;
    EXPECT_EQ(na.substr(static_cast<size_t>(r) * 350 + 165, 8), gestempeld ? "05122024" : "01011999") << r;
  }
  std::string terug = na;
  for (int r : {0, 1, 4}) terug.replace(static_cast<size_t>(r) * 350 + 165, 8, "01011999");
  EXPECT_EQ(terug, voor);
  const auto& b = Beheer_Module1::beheernet();
  for (size_t r = 0; r < 7; ++r) {
    const bool gestempeld = r == 0 || r == 1 || r == 4;
    EXPECT_EQ(b.beheer_kwaliteit[r][3], gestempeld ? "2024" : "") << r;
    EXPECT_EQ(b.beheer_strengmarkering[r][3], gestempeld ? -1 : 0) << r;
    EXPECT_EQ(b.beheer_strengmarkering[r][2], 0) << r;
    EXPECT_EQ(b.beheer_strengmarkering[r][1], -1) << r;
  }
  // The short record was refused with its message; stamping again the same day changes nothing.
  ASSERT_EQ(t.o.dialogs().teksten().size(), 1u);
  EXPECT_TRUE(inspectietekening_stempelen(t.boom, QDate(2024, 12, 5)).rijen == s.rijen);
  EXPECT_EQ(testsupport::lees_bestand(t.rioo), na);
}

TEST(Inspectietekening, ShowOnlyOnAnInspectionDrawing) {
  Tekening t;
  int getoond = 0;
  tekencomponent().tekenvenster_tonen = [&] { ++getoond; };
  const std::string voor = testsupport::lees_bestand(t.rioo);
  Module1::state().beheermap = t.o.pad("Stad");
  mnu_rapportnaam_inspectietekening(t.boom);
  EXPECT_EQ(getoond, 0);
  EXPECT_EQ(testsupport::lees_bestand(t.rioo), voor);
  EXPECT_TRUE(t.o.dialogs().teksten().empty());
  Module1::state().beheermap = t.o.pad("inspectie_kaart_stad");
  mnu_rapportnaam_inspectietekening(t.boom);
  EXPECT_EQ(getoond, 1);
  EXPECT_NE(testsupport::lees_bestand(t.rioo), voor);
}

TEST(Inspectietekening, MakeNeedsAFileAndTheComponent) {
  testsupport::Omgeving o;
  auto& s = Module1::state();
  s.beheermap = o.pad("beheer");
  mnu_rapportnaam_maak_inspectietekening();
  s.huidig_inspectiebestand = o.pad("open.rib");
  mnu_rapportnaam_maak_inspectietekening();
  // Without the component nothing is built and the open drawing stays open.
  EXPECT_EQ(o.dialogs().teksten(), (std::vector<std::string>{Module1::melding(208), Module1::melding(210), Module1::melding(443)}));
  EXPECT_EQ(s.beheermap, o.pad("beheer"));
  int gebouwd = 0;
  tekencomponent().Bouw_tekening_SUFRIB20 = [&] { ++gebouwd; };
  mnu_rapportnaam_maak_inspectietekening();
  EXPECT_EQ(gebouwd, 1);
  EXPECT_EQ(s.beheermap, "");
}

}  // namespace
