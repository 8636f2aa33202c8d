#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "common/codetabel_van.h"
#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sneltoetsen.h"
#include "core/tekst.h"
#include "observation/codeboom.h"
#include "observation/codewandeling.h"
#include "observation/waardata.h"
#include "platform/folders.h"

using Module1::Focus;

namespace {

using testsupport::codetabel_van;

// Columns: 0 letter, 1-6 texts, 7-10 kar1 kar2 q1 q2, 11 code, 12 clock, 13 complete, 14 filter,
// 15 continuous, 16 stationary complete, 17 joint.
const std::vector<std::string> kBoom = {
    "B|Leiding||||||||||B|0|0|0|0|0|0",
    "A||Toestand|||||||||BA|0|0|0|0|0|0",
    "B|||B=Scheur||||||1|-1|BAB|1|1|0|0|1|0",      // clocks required, value 1 required
    "A||||A=Oppervlak|||A||-1|-1|BABA|1|1|0|1|1|1", // at the joint
    "C|||C=Breuk||||||2|-1|BAC|2|1|0|0|1|0",       // clocks offered, value 1 optional
    "D|||D=Vervorming||||||-1|-1|BAD|0|1|0|0|1|0", // no clocks
    "E|||E=Raar||||||x|y|BAE|7|1|0|0|1|0",         // broken cells
    "D||Dienst|||||||||BD|0|0|0|0|0|0",
    "D|||D=Wijziging||||||-1|-1|BDD|0|1|0|0|1|0",
    "D|Put||||||||||D|0|0|0|0|0|0",
    "A||Deksel|||||||||DA|0|0|0|0|0|0",
    "B|||B=Verzakt||||||1|2|DAB|1|1|0|0|1|0",
};

struct Wandeling {
  testsupport::Omgeving o;
  Module1::Waardatascherm scherm;
  Module1::Codeboomvorm vorm;
  Module1::Codewandeling w{scherm, Module1::waardata().klok, vorm};

  explicit Wandeling(int systeem, const std::vector<std::string>& regels = kBoom) {
    Module1::state().inspectiesysteem = systeem;
    vorm.vullen(Module1::codeboom_bouwen(codetabel_van(regels), {"A", systeem, "1"}, Module1::codeboom()));
    Module1::state().waarnemingscode = "B";
    scherm.geselecteerd = "XXX";
  }
  Module1::Klokkiezer& klok() { return Module1::waardata().klok; }
  int toets(int k, int shift = 0) {
    scherm.focus = Focus::blijft;
    w.TreeView2_KeyUp(k, shift);
    return k;
  }
  void toetsen(const std::string& t) {
    for (char c : t) toets(static_cast<unsigned char>(c));
  }
  const std::string& code() { return Module1::state().waarnemingscode; }
};

TEST(Codewandeling, KeyFilter) {
  struct Geval {
    int toets;
    std::string code;
    int uit;
    bool esc;
  };
  const std::vector<Geval> gevallen = {
      {0, "B", 0, false},     {'5', "B", '5', false}, {96, "B", '1', false},  {97, "B", 'A', false},
      {105, "B", 'I', false}, {106, "B", -1, false},  {'Q', "B", 'Q', false}, {13, "B", -1, false},
      {32, "D", -1, false},   {13, "BA", 13, false},  {32, "BA", 32, false},  {27, "BA", -1, true},
      {37, "BA", -1, false},  {8, "BA", -1, false},   {',', "BA", -1, false}, {'z', "BA", -1, false},
  };
  for (const auto& g : gevallen) {
    bool esc = false;
    EXPECT_EQ(Module1::Codewandeling::toets_filteren(g.toets, g.code, esc), g.uit) << g.toets << " " << g.code;
    EXPECT_EQ(esc, g.esc);
  }
}

TEST(Codewandeling, DutchKeysWalkToACodeAndDecideClocksAndFinishing) {
  Wandeling t(0);
  EXPECT_EQ(t.toets('A'), 'A');  // an intermediate level keeps the key
  EXPECT_EQ(t.code(), "BA");
  EXPECT_EQ(t.scherm.geselecteerd, "BA");
  EXPECT_TRUE(t.scherm.uitgeklapt.count("BA"));
  EXPECT_EQ(t.scherm.titel, "BA: BA");
  EXPECT_EQ(t.toets('X'), 'X');  // continues no code: dropped
  EXPECT_EQ(t.code(), "BA");
  EXPECT_EQ(t.scherm.geselecteerd, "BA");

  struct Geval {
    std::string toetsen;
    bool picker, klaar;
    Focus focus;
    int positie;
  };
  const std::vector<Geval> gevallen = {
      {"B", true, false, Focus::ok, 0},      // clock kind 1
      {"C", true, true, Focus::ok, 0},       // clock kind 2
      {"D", false, true, Focus::klaar, 0},   // none
      {"BA", true, false, Focus::ok, 1},     // at the joint
      {"E", false, true, Focus::klaar, 0},   // broken cells count as 0
  };
  for (const auto& g : gevallen) {
    Module1::state().waarnemingscode = "BA";
    t.klok().klaar_aan = !g.klaar;
    int laatste = -1;
    for (char c : g.toetsen) laatste = t.toets(c);
    EXPECT_EQ(laatste, 0) << g.toetsen;  // the key completed a code
    EXPECT_EQ(t.scherm.picker, g.picker) << g.toetsen;
    EXPECT_EQ(t.klok().klokken_actief, g.picker);
    EXPECT_EQ(t.klok().klaar_aan, g.klaar) << g.toetsen;
    EXPECT_EQ(t.scherm.focus, g.focus) << g.toetsen;
    EXPECT_EQ(t.scherm.positie, g.positie) << g.toetsen;
    EXPECT_EQ(t.scherm.label4, "BA" + g.toetsen);
  }
  // BDD without clocks: the key sends the focus to Klaar (only the picker's OK picks Klaar+foto).
  Module1::state().waarnemingscode = "B";
  t.toetsen("DD");
  EXPECT_EQ(t.scherm.focus, Focus::klaar);
}

TEST(Codewandeling, DutchEnterSpaceEscAndTheEditFlag) {
  Wandeling t(0);
  t.toetsen("AC");  // clock kind 2
  ASSERT_TRUE(t.scherm.picker);
  Module1::state().waarneming_bewerken = true;
  t.toets(13);
  EXPECT_FALSE(Module1::state().waarneming_bewerken);
  EXPECT_TRUE(t.scherm.picker);  // only the flag changed
  Module1::records().waar_klok1 = "03";
  t.toets(13);
  EXPECT_FALSE(t.scherm.picker);
  EXPECT_EQ(Module1::records().waar_klok1.str(), "  ");
  EXPECT_EQ(t.scherm.focus, Focus::klaar);
  EXPECT_TRUE(t.klok().klaar_aan);
  // A dropped key after a complete code, then Enter: the row past the last one is empty.
  t.toets('Z');
  EXPECT_EQ(t.code(), "BAC");
  t.toets(13);
  EXPECT_FALSE(t.klok().klaar_aan);
  EXPECT_FALSE(t.scherm.picker);
  // Space starts from nothing; Enter and Space on a bare "B" do nothing.
  t.toets(32);
  EXPECT_EQ(t.code(), "");
  EXPECT_EQ(t.scherm.label4, "");
  EXPECT_TRUE(t.scherm.uitgeklapt.empty());
  Module1::state().waarnemingscode = "B";
  t.toets(32);
  t.toets(13);
  EXPECT_EQ(t.code(), "B");
  Module1::state().waarneming_invoer_bezig = true;
  t.toets(27);
  EXPECT_EQ(t.code(), "Bq");
  EXPECT_TRUE(t.scherm.verborgen);
  EXPECT_FALSE(Module1::state().waarneming_invoer_bezig);
}

TEST(Codewandeling, DutchHotkeyAndKeyCodeZero) {
  Wandeling t(0);
  Module1::sneltoetsen()[3] = {"BAB", "A"};
  EXPECT_EQ(t.toets('A', 2), 0);
  EXPECT_EQ(t.code(), "BAB");
  EXPECT_EQ(t.scherm.focus, Focus::ok);  // picker visible after the replay
  EXPECT_EQ(t.toets('Q', 2), 'Q');       // no such hotkey
  EXPECT_EQ(t.code(), "BAB");
  // Ctrl+Shift walks the letter like a plain key.
  Module1::state().waarnemingscode = "B";
  t.toets('A', 3);
  EXPECT_EQ(t.code(), "BA");
  // KeyCode 0 shows the code as it stands, focus left in the tree.
  Module1::state().waarnemingscode = "BAD";
  t.klok().klaar_aan = false;
  EXPECT_EQ(t.toets(0), 0);
  EXPECT_EQ(t.scherm.geselecteerd, "BAD");
  EXPECT_TRUE(t.klok().klaar_aan);
  EXPECT_EQ(t.scherm.focus, Focus::boom);
  // KeyCode 0 on an intermediate code disables finishing.
  Module1::state().waarnemingscode = "BA";
  t.toets(0);
  EXPECT_FALSE(t.klok().klaar_aan);
}

TEST(Codewandeling, DutchClicks) {
  Wandeling t(0);
  Module1::records().waar_kar3 = "X";
  t.w.TreeView2_NodeClick("BAB");
  EXPECT_EQ(t.code(), "BAB");
  EXPECT_TRUE(t.scherm.picker);
  EXPECT_FALSE(t.klok().klaar_aan);
  EXPECT_EQ(t.scherm.focus, Focus::blijft);  // a click moves no focus
  EXPECT_EQ(Module1::records().waar_kar3.str(), " ");
  // The root and a node without a row change nothing.
  t.w.TreeView2_NodeClick("XXX");
  t.w.TreeView2_NodeClick("GEEN");
  EXPECT_EQ(t.code(), "BAB");
  // Clock kind 7: caption, code and label change, picker and buttons stay.
  t.w.TreeView2_NodeClick("BAE");
  EXPECT_EQ(t.code(), "BAE");
  EXPECT_EQ(t.scherm.label4, "BAE");
  EXPECT_TRUE(t.scherm.picker);
  t.w.TreeView2_NodeClick("BAD");
  EXPECT_FALSE(t.scherm.picker);
  EXPECT_TRUE(t.klok().klaar_aan);
  t.w.TreeView2_NodeClick("BA");
  EXPECT_FALSE(t.klok().klaar_aan);
}

TEST(Codewandeling, BelgianFrameHoldsTheWalkForARequiredValue) {
  Wandeling t(1);
  t.toetsen("AB");
  EXPECT_EQ(t.code(), "BAB");
  EXPECT_TRUE(t.scherm.frame5);
  EXPECT_EQ(t.scherm.eenheid[0], "mm");
  EXPECT_TRUE(t.scherm.box[0]);
  EXPECT_FALSE(t.scherm.box[1]);
  EXPECT_EQ(t.scherm.focus, Focus::text11_0);
  EXPECT_FALSE(t.scherm.picker);  // held: no clocks yet
  // While an observation is being opened, the requirement does not hold the walk.
  Module1::state().waarneming_bewerken = true;
  Module1::state().waarnemingscode = "BAB";
  t.toets(0);
  EXPECT_TRUE(t.scherm.frame5);
  EXPECT_TRUE(t.scherm.picker);
  Module1::state().waarneming_bewerken = false;
  // An optional value never holds a key; clocks offered follow at once.
  Module1::state().waarnemingscode = "BA";
  t.toets('C');
  EXPECT_TRUE(t.scherm.frame5);
  EXPECT_TRUE(t.scherm.picker);
  EXPECT_TRUE(t.klok().klaar_aan);
  EXPECT_EQ(t.scherm.focus, Focus::ok);
  // No frame wanted: hidden.
  Module1::state().waarnemingscode = "BA";
  t.toets('D');
  EXPECT_FALSE(t.scherm.frame5);
  // The frame with box 1 hidden puts the focus on box 2.
  Module1::state().waarnemingscode = "D";
  t.toetsen("AB");
  EXPECT_TRUE(t.scherm.frame5);
  EXPECT_EQ(t.scherm.eenheid[0], "mm");
  // Ctrl only hides the frame and the picker.
  t.toets('A', 2);
  EXPECT_FALSE(t.scherm.frame5);
  EXPECT_EQ(t.code(), "DAB");
}

TEST(Codewandeling, BelgianClickHoldRulesAndNodeReferences) {
  Wandeling t(1);
  auto& rw = Module1::records().riool_waarden;
  rw[3] = "PUT1";
  rw[5] = "PUT2";
  // BAB clicked: value 1 required and empty holds; the picker stays hidden.
  t.w.TreeView2_NodeClick("BAB");
  EXPECT_TRUE(t.scherm.frame5);
  EXPECT_FALSE(t.scherm.picker);
  // An optional value holds a click as well.
  t.w.TreeView2_NodeClick("BAC");
  EXPECT_TRUE(t.scherm.frame5);
  EXPECT_FALSE(t.scherm.picker);
  // A click on a node without a row empties boxes and clocks and changes nothing else.
  t.scherm.q = {"5", "6"};
  Module1::records().waar_klok1 = "03";
  t.w.TreeView2_NodeClick("XXX");
  EXPECT_EQ(t.scherm.q[0], "");
  EXPECT_EQ(Module1::records().waar_klok1.str(), "  ");
  EXPECT_EQ(t.code(), "BAC");
  // The node key is compared cut before "kwan1".
  t.w.TreeView2_NodeClick("BABklsAkar1Akar2kwan1-1kwan2-1");
  EXPECT_EQ(t.code(), "BABA");
  EXPECT_EQ(t.scherm.positie, 1);
}

TEST(Codewandeling, UnitLabelsByCodeForKeyAndClick) {
  struct Geval {
    std::string code;
    std::string sleutel0, sleutel1, klik0, klik1;  // "=" keeps the label
  };
  const std::vector<Geval> gevallen = {
      {"BAA", "% H", "=", "% H", "="},       {"BBA", "% H", "=", "% H", "="},
      {"BAB", "mm", "=", "mm", "="},         {"BAE", "mm", "=", "mm", "="},
      {"BAI", "% A", "=", "% A", "="},       {"BBE", "% A", "=", "% A", "="},
      {"BAJA", "mm", "=", "mm", "="},        {"BAJB", "mm", "=", "mm", "="},
      {"BAJC", "\xBA", "=", "\xBA", "="},    {"BAJD", "=", "=", "=", "="},
      {"BBH", "", "=", "", "="},             {"BCA", "H in mm", "B in mm", "H in mm", "B in mm"},
      {"BCC", "\xBA", "=", "\xBA", "="},     {"BDF", "%", "ppm", "%", "ppm"},
      {"DAA", "% B", "=", "% B", "="},       {"DDE", "% H", "=", "% H", "="},
      {"DBA", "% A", "=", "% H", "="},       {"DAB", "mm", "=", "mm", "="},
      {"DBE", "mm", "=", "mm", "="},         {"DAI", "% A", "=", "% A", "="},
      {"DAJC", "mm", "=", "mm", "="},        {"DAJD", "=", "=", "=", "="},
      {"DAQ", "st.", "=", "st.", "="},       {"DBH", "st.", "=", "st.", "="},
      {"DCA", "Ref.leiding", "Ref. knoop", "Ref. leiding", "Ref. knoop"},
      {"DCG", "H in mm", "B in mm", "H in mm", "B in mm"},
      {"DCI", "B in mm", "H in mm", "B in mm", "H in mm"},
      {"DDF", "%", "ppm", "%", "ppm"},       {"BCD", "", "", "=", "="},
      {"XYZ", "", "", "=", "="},
  };
  for (const auto& g : gevallen)
    for (bool klik : {false, true}) {
      std::array<std::string, 2> e{"oud0", "oud1"};
      Module1::eenheden_zetten(g.code, klik, e);
      const std::string& v0 = klik ? g.klik0 : g.sleutel0;
      const std::string& v1 = klik ? g.klik1 : g.sleutel1;
      EXPECT_EQ(e[0], v0 == "=" ? "oud0" : v0) << g.code << klik;
      EXPECT_EQ(e[1], v1 == "=" ? "oud1" : v1) << g.code << klik;
    }
}

// Every unit the boxes can show that holds a word ("H in mm", "Ref. knoop", "st.") shows in the
// user's language: a French screen shows no Dutch unit. Every code the walk can meet is tried.
TEST(Codewandeling, EveryUnitWithAWordShowsInTheUsersLanguage) {
  std::set<std::string> met_woord;
  const auto heeft_woord = [](const std::string& e) {
    std::string woord;
    for (const char c : e + " ") {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        woord += c;
        continue;
      }
      if (woord.size() > 1 && woord != "mm" && woord != "ppm") return true;
      woord.clear();
    }
    return false;
  };
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b)
      for (char c = 'A'; c <= 'Z'; ++c)
        for (const char* vierde : {"", "A", "B", "C", "D"})
          for (const bool klik : {false, true}) {
            std::array<std::string, 2> e;
            Module1::eenheden_zetten(std::string{a, b, c} + vierde, klik, e);
            for (const std::string& x : e)
              if (heeft_woord(x)) met_woord.insert(x);
          }
  ASSERT_FALSE(met_woord.empty());
  for (const std::string& e : met_woord) {
    EXPECT_EQ(Module1::eenheid_op_scherm(e, 1), e);
    const std::string frans = Module1::eenheid_op_scherm(e, 2);
    EXPECT_NE(frans, e) << "\"" << e << "\" shows in Dutch on a French screen";
    for (int taal = 3; taal <= 5; ++taal) EXPECT_FALSE(Module1::eenheid_op_scherm(e, taal).empty()) << e << " " << taal;
  }
}

TEST(Meetwaarden, RemarkCheckForCharacterisationZ) {
  Wandeling t(0);
  Module1::meldingen_laden();
  struct Geval {
    std::string code, opmerking, kar3;
    int antwoord;  // 0: not asked
    int resultaat;
  };
  const std::vector<Geval> gevallen = {
      {"BAFZ", "", "", platform::vbOK, 0},    {"BAFZ", "", "", platform::vbCancel, 1},
      {"BAFZ", "tekst", "", 0, 1},            {"BAFZ", "", "A", 0, 1},
      {"BAF", "", "", 0, 1},                  {"BAFA", "", "", 0, 1},
      {"BAAZ", "", "", 0, 1},                 {"BDGZ", "", "", platform::vbOK, 0},
  };
  for (const char* h : {"BAF", "BAH", "BAI", "BAK", "BAL", "BBB", "BBC", "BBD", "BBE", "BCA", "BCB", "BCD", "BCE",
                        "BDC", "BDF", "BDG"}) {
    Module1::state().waarnemingscode = std::string(h) + "Z";
    Module1::records().waar_kar3 = "";
    t.o.dialogs().antwoorden = {platform::vbOK};
    int r = 9;
    t.w.z1_controle(r);
    EXPECT_EQ(r, 0) << h;
  }
  for (const auto& g : gevallen) {
    t.o.dialogs().getoond.clear();
    Module1::state().waarnemingscode = g.code;
    t.scherm.opmerking = g.opmerking;
    Module1::records().waar_kar3 = g.kar3;
    if (g.antwoord) t.o.dialogs().antwoorden = {g.antwoord};
    int r = 9;
    t.w.z1_controle(r);
    EXPECT_EQ(r, g.resultaat) << g.code << g.opmerking << g.kar3;
    ASSERT_EQ(t.o.dialogs().getoond.size(), g.antwoord ? 1u : 0u) << g.code;
    if (g.antwoord) {
      EXPECT_EQ(t.o.dialogs().getoond[0].tekst, Module1::melding(155));
    }
    if (g.antwoord == platform::vbOK) {
      EXPECT_EQ(t.scherm.focus, Focus::text2);
    }
  }
}

TEST(Meetwaarden, RequirementAndRangePhases) {
  Wandeling t(1);
  Module1::meldingen_laden();
  auto controle = [&](const std::string& code, const std::string& q1, const std::string& q2, std::deque<int> antwoorden = {}) {
    Module1::state().waarnemingscode = code;
    t.scherm.q = {q1, q2};
    t.o.dialogs().getoond.clear();
    t.o.dialogs().antwoorden = antwoorden;
    t.klok().klaar_aan = true;
    int r = 9;
    t.w.meetwaarden_controleren(r);
    return r;
  };
  auto rij = [&](const std::string& c9, const std::string& c10) {
    auto& kn = Module1::codeboom();
    kn.codeboom_knopen[0][9] = c9;
    kn.codeboom_knopen[0][10] = c10;
    Module1::waardata().codetabel_rij = 0;
  };
  rij("1", "-1");
  EXPECT_EQ(controle("BAB", "", ""), 0);
  EXPECT_TRUE(t.scherm.frame5);
  EXPECT_EQ(t.scherm.focus, Focus::text11_0);
  EXPECT_TRUE(t.o.dialogs().getoond.empty());
  rij("2", "-1");
  EXPECT_EQ(controle("BAB", "", "", {platform::vbCancel}), 1);
  EXPECT_EQ(t.o.dialogs().getoond.at(0).tekst, Module1::melding(157));
  EXPECT_EQ(controle("BAB", "", "", {platform::vbOK}), 0);
  rij("2", "2");
  EXPECT_EQ(controle("BAB", "", "", {platform::vbCancel, platform::vbCancel}), 0);
  ASSERT_EQ(t.o.dialogs().getoond.size(), 3u);
  EXPECT_EQ(t.o.dialogs().getoond[2].tekst, Module1::melding(158));
  EXPECT_EQ(t.scherm.focus, Focus::text11_0);

  rij("2", "2");
  struct Geval {
    std::string code, q1, q2;
    int resultaat;
    std::string q1_na;
  };
  const std::vector<Geval> gevallen = {
      {"BDD", "120", "1", 0, ""},     {"BDD", "100", "1", 1, "100"},  {"BAA", "120,5", "1", 0, ""},
      {"BAA", "100,5", "1", 0, ""},   {"DDF", "101", "1", 0, ""},     {"BAJC", "91", "1", 0, ""},
      {"BAJB", "91", "1", 1, "91"},   {"BCC", "91", "1", 0, ""},      {"BCC", "90", "1", 1, "90"},
      {"BCA", "0", "5", 0, "0"},      {"DCG", "20", "0", 0, "20"},    {"BCA", "20", "5", 1, "20"},
      {"BBF", "1234567890123456789", "1", 1, "123456789012345"},
  };
  for (const auto& g : gevallen) {
    const int piep = t.o.dialogs().piepjes;
    EXPECT_EQ(controle(g.code, g.q1, g.q2), g.resultaat) << g.code << " " << g.q1;
    EXPECT_EQ(t.scherm.q[0], g.q1_na) << g.code << " " << g.q1;
    EXPECT_EQ(t.o.dialogs().piepjes - piep, (g.code == "BCA" || g.code == "DCG") && g.resultaat == 0 ? 1 : 0);
    if (g.resultaat == 1) {
      EXPECT_EQ(t.scherm.meet[0], g.q1_na);
    }
  }
  // Node references replace what was typed.
  Module1::records().riool_waarden[3] = "PUT1";
  EXPECT_EQ(controle("BCD", "x", "1"), 1);
  EXPECT_EQ(t.scherm.meet[0], "PUT1");
  // A generated line is not examined.
  Module1::records().waar_opmerking = "Generated by programm";
  Module1::state().waarnemingscode = "BDD";
  t.scherm.q = {"500", ""};
  int r = 9;
  t.w.meetwaarden_controleren(r);
  EXPECT_EQ(r, 9);
  Module1::records().waar_opmerking = "";
}

TEST(Meetwaarden, FinishingStepWhenKlaarIsDisabled) {
  Wandeling t(1);
  Module1::state().waarnemingscode = "BA";
  t.toets('B');  // BAB: clocks required; value 1 required holds the walk
  ASSERT_TRUE(t.scherm.frame5);
  t.scherm.q[0] = "3";
  t.klok().klaar_aan = false;
  t.w.Command6_Click();
  EXPECT_TRUE(t.scherm.picker);
  EXPECT_FALSE(t.klok().klaar_aan);
  EXPECT_EQ(t.scherm.focus, Focus::ok);
  EXPECT_EQ(Module1::waardata().laatste_kwan1, "3");
  // BDD without clocks: the check ends on Klaar+foto, "Ok" then moves on to Klaar.
  Module1::state().waarnemingscode = "BD";
  t.toets('D');
  t.klok().klaar_aan = false;
  int r = 9;
  t.w.meetwaarden_controleren(r);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(t.scherm.focus, Focus::klaar_foto);
  t.klok().klaar_aan = false;
  t.w.Command6_Click();
  EXPECT_EQ(t.scherm.focus, Focus::klaar);
}

TEST(Meetwaarden, BoxesTheirKeysAndTheDerivedValue) {
  Wandeling t(0);
  for (const char* teken : {".", ","}) {
    Module1::state().decimaalteken = teken;
    EXPECT_EQ(Module1::aecc_tweede_waarde("9"), "6");
    EXPECT_EQ(Module1::aecc_tweede_waarde("10"), "6.67");
  }
  t.scherm.label4 = "AECC";
  t.scherm.meet = {"9", "x"};
  t.w.Text1_Change(4);
  EXPECT_EQ(t.scherm.meet[1], "6");
  t.w.Text1_Change(5);
  EXPECT_EQ(t.scherm.meet[1], "6");
  t.scherm.label4 = "AECA";
  t.w.Text1_Change(4);
  EXPECT_EQ(t.scherm.meet[1], "");
  // Space in a filled box does nothing; in an empty one it starts afresh.
  Module1::state().waarnemingscode = "BAB";
  t.scherm.q = {"12", ""};
  t.w.Text11_KeyUp(0, 32);
  EXPECT_EQ(t.code(), "BAB");
  t.w.Text11_KeyUp(1, 32);
  EXPECT_EQ(t.code(), "");
  // Enter in box 1: a second value wanted and BCA copies it, others go to box 2, none to "Ok".
  Module1::codeboom().codeboom_knopen[0][10] = "2";
  Module1::waardata().codetabel_rij = 0;
  Module1::state().waarnemingscode = "BCA";
  t.scherm.q = {"50", ""};
  t.w.Text11_KeyUp(0, 13);
  EXPECT_EQ(t.scherm.q[1], "50");
  EXPECT_EQ(t.scherm.focus, Focus::command6);
  Module1::state().waarnemingscode = "BAB";
  t.scherm.q = {"50", ""};
  t.w.Text11_KeyUp(0, 13);
  EXPECT_EQ(t.scherm.focus, Focus::text11_1);
  t.scherm.focus = Focus::blijft;
  t.w.Text11_KeyUp(1, 13);  // empty box 2: nothing
  EXPECT_EQ(t.scherm.focus, Focus::blijft);
  Module1::codeboom().codeboom_knopen[0][10] = "-1";
  t.w.Text11_KeyUp(0, 9);
  EXPECT_EQ(t.scherm.focus, Focus::command6);
}

// Every complete code of the shipped files, replayed from an empty code one character at a time,
// reaches its node.
TEST(Codewandeling, EveryShippedCompleteCodeIsReachedByItsCharacters) {
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  for (int systeem : {0, 1}) {
    auto& s = Module1::state();
    s.inspectiesysteem = systeem;
    s.taal = systeem == 1 ? 5 : 1;
    Module1::records().alg_waarden[4] = "A";
    Module1::codetabel_bijwerken();
    Module1::Waardatascherm scherm;
    Module1::Codeboomvorm vorm;
    vorm.vullen(Module1::codeboom_bouwen_voor_venster());
    Module1::Codewandeling w(scherm, Module1::waardata().klok, vorm);
    const auto& kn = Module1::codeboom();
    int getest = 0;
    for (int r = 0; r <= kn.codeboom_laatste; ++r) {
      const auto& rij = kn.codeboom_knopen[static_cast<size_t>(r)];
      if (Module1::knoopgetal(rij[3], 0) != 1) continue;
      int eerste = r;
      for (int i = 0; i < r; ++i)
        if (kn.codeboom_knopen[static_cast<size_t>(i)][0] == rij[0]) {
          eerste = i;
          break;
        }
      s.waarnemingscode.clear();
      scherm.geselecteerd = "XXX";
      for (char c : rij[0]) {
        int k = static_cast<unsigned char>(c);
        w.TreeView2_KeyUp(k, 0);
      }
      ASSERT_EQ(s.waarnemingscode, rij[0]) << systeem;
      EXPECT_EQ(scherm.titel, rij[0] + ": " + kn.codeboom_knopen[static_cast<size_t>(eerste)][1]);
      EXPECT_EQ(scherm.geselecteerd, kn.codeboom_knopen[static_cast<size_t>(eerste)][1]);
      ++getest;
    }
    EXPECT_GT(getest, 200) << systeem;
  }
}

}  // namespace
