/*
 * Tests the pipe search from the choices on the form to the hits in the tree. A Criteriastand
 * holds the chosen buttons and boxes; kwaliteit_lezen turns it into rules of row, group, class
 * column and comparison, which a Zoekopdracht carries to is_treffer or to a run over the index
 * file. The first tests check those steps on hand-made lines, without a window. The VeldZoeken
 * tests then index a copy of the field files and drive the real forms, using the same files opened
 * the ordinary way as the expected result. Settings, user folder and code table are shared through
 * Module1::state(), so a test sets what it depends on before it loads or searches.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <cstdlib>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/regel_sleutel.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/inspectie_instellingen.h"
#include "observation/waarneming_haken.h"
#include "platform/forms/boomweergave.h"
#include "search/forms/frm_indexeren.h"
#include "search/forms/frm_zoeken.h"
#include "search/zoekkapties.h"
#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/boom_lezen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "search/indexeren.h"
#include "search/zoekboom.h"
#include "search/zoekfilter.h"
#include "search/zoekkriteria.h"

namespace fs = std::filesystem;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
using namespace Zoeken;

namespace {

// 128 zeros with cells of (group, row) set.
std::string zoek_cijfers(const std::map<std::pair<int, int>, char>& cellen) {
  std::string s(128, '0');
  // Groups and rows count from 1 and a group takes 32 characters, so (3, 4) lands at (3-1)*32 +
  // 4-1 = 67. Four groups fill the 128 characters exactly; a group of 5 or more would write past
  // the end.
  for (const auto& [gr, c] : cellen) s[static_cast<size_t>((gr.first - 1) * 32 + gr.second - 1)] = c;
  return s;
}

// A *RIOO line with the given fields (0-based after the tag); the rest empty.
std::string rioo(const std::map<int, std::string>& velden) {
  std::string r = "*RIOO";
  // Writes 48 fields, each with its bar in front, so splitting the result at the bars puts the tag
  // at 0 and field i at i + 1. Field 3, the first node, is therefore element 4 of a split line.
  for (int i = 0; i < 48; ++i) {
    const auto it = velden.find(i);
    r += "|" + (it == velden.end() ? std::string() : it->second);
  }
  return r;
}

// Builds criteria from rules alone, leaving the BAH criterion and the abort flag at their
// defaults, so a selection test does not depend on how the form is read.
Kwaliteitskriteria zoek_regels(std::vector<Kwaliteitsregel> v) {
  Kwaliteitskriteria k;
  k.regels = std::move(v);
  return k;
}

}  // namespace

// An element's index is ten times its row plus its column, and the column counts from 0 while the
// rule's class counts from 1. Option2 153 is row 15, column 3, which gives class 4; with Option3
// 150 (column 0, at most) the rule is {15, 1, 4, 0}. The array decides the group: Option2 is 1,
// Option21 is 2, Check12 is 3 and Check13 and Option23 are both 4. A box has no class, so its rule
// holds class 0 with comparison 1.
TEST(Zoekkriteria, ElkeRijGeeftZijnRegel) {
  const Criteriastand leeg;
  EXPECT_TRUE(kwaliteit_lezen([&] { return leeg; }).regels.empty());
  // The text keeps a leading blank before each number and a tab between them; the list in the
  // search window shows a rule in this same form.
  EXPECT_EQ((Kwaliteitsregel{8, 1, 4, 1}.tekst()), " 8\t 1\t 4\t 1");

  struct Geval {
    Reeks reeks;
    int index;
    Reeks vergelijking;
    int vergelijk_index;  // -1: the start choice
    Kwaliteitsregel uit;
  };
  const std::vector<Geval> gevallen = {
      {Reeks::Option2, 12, Reeks::Option3, -1, {1, 1, 3, 1}},
      {Reeks::Option2, 153, Reeks::Option3, 150, {15, 1, 4, 0}},
      {Reeks::Option2, 320, Reeks::Option3, 322, {32, 1, 1, 2}},
      {Reeks::Option21, 81, Reeks::Option31, 80, {8, 2, 2, 0}},
      {Reeks::Check12, 240, Reeks::Check12, -1, {24, 3, 0, 1}},
      {Reeks::Check12, 10, Reeks::Check12, -1, {1, 3, 0, 1}},
      {Reeks::Check13, 230, Reeks::Check13, -1, {23, 4, 0, 1}},
      {Reeks::Check13, 70, Reeks::Check13, -1, {7, 4, 0, 1}},
      {Reeks::Option23, 43, Reeks::Option33, 42, {4, 4, 4, 2}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(reeksnaam(g.reeks)) + std::to_string(g.index));
    Criteriastand s;
    ASSERT_TRUE(s.zetten(g.reeks, g.index, 1));
    // With -1 no comparison is set, so the rule must show comparison 1, the one a fresh state
    // starts with.
    if (g.vergelijk_index >= 0) {
      ASSERT_TRUE(s.zetten(g.vergelijking, g.vergelijk_index, 1));
    }
    const auto k = kwaliteit_lezen([&] { return s; });
    ASSERT_EQ(k.regels.size(), 1u);
    EXPECT_EQ(k.regels[0], g.uit);
  }
  // The arrays hold exactly the elements a filter file depends on.
  const std::vector<size_t> aantallen = {76, 57, 32, 24, 20, 20, 4, 3};
  // A filter file holds values by position without naming the elements, so one element more or
  // less in an array would shift the meaning of the values after it on that line.
  for (int k = 0; k < kReeksen; ++k) EXPECT_EQ(elementen(static_cast<Reeks>(k)).size(), aantallen[static_cast<size_t>(k)]);
  // A comparison alone sets nothing; an index an array lacks is refused.
  Criteriastand s;
  EXPECT_TRUE(s.zetten(Reeks::Option3, 10, 1));
  // Row 4 of group 4 is a class row with elements 40 to 43 in Option23, so Check13 has no box 40.
  // Row 9 is likewise absent from Option2.
  EXPECT_FALSE(s.zetten(Reeks::Check13, 40, 1));
  EXPECT_FALSE(s.zetten(Reeks::Option2, 90, 1));
  EXPECT_TRUE(kwaliteit_lezen([&] { return s; }).regels.empty());
}

// Row 8 of group 1 needs a further choice when its comparison lets class column 4 through. At
// least 1 includes 4, and so do at most 4 and equal to 4; at most 3 and equal to 3 do not, and
// those cases go on without waiting.
TEST(Zoekkriteria, BahWachtOpDeKeuzeEnLeestDaarnaVerder) {
  struct Geval {
    int klasse, vergelijking;
    bool wacht;
  };
  // Class columns 1..4 are classes 2..5; comparisons 0 at most, 1 at least, 2 equal.
  for (const Geval g : {Geval{1, 1, true}, Geval{4, 0, true}, Geval{4, 2, true}, Geval{3, 0, false}, Geval{3, 2, false}}) {
    SCOPED_TRACE(std::to_string(g.klasse) + "/" + std::to_string(g.vergelijking));
    Criteriastand s;
    // klasse is the rule's class, counted from 1, so the column is one lower: class 4 is element
    // 83.
    s.zetten(Reeks::Option2, 80 + g.klasse - 1, 1);
    s.zetten(Reeks::Option3, 80 + g.vergelijking, 1);
    int gewacht = 0;
    // The state is passed as a function and not as a value, so that it can be fetched again after
    // the wait. The box set in this callback gives the second rule; a copy taken at the start
    // would miss it.
    const auto k = kwaliteit_lezen([&] { return s; }, [&]() -> std::optional<bool> {
      ++gewacht;
      // Set during the wait: read, since it comes after BAH.
      s.zetten(Reeks::Check12, 10, 1);
      return false;  // "Filter wel"
    });
    EXPECT_EQ(gewacht, g.wacht ? 1 : 0);
    EXPECT_EQ(k.bah_filter, g.wacht);
    // The BAH criterion is kept apart from the rules in the waiting and the non-waiting cases
    // alike, while bah_filter tells whether the observations must be checked against it.
    ASSERT_TRUE(k.bah);
    EXPECT_EQ(k.regels.size(), g.wacht ? 2u : 1u);
  }
  // Closing the window during the wait stops the run.
  Criteriastand s;
  s.zetten(Reeks::Option2, 80, 1);
  // The wait has three outcomes: no value means the window was closed and the run is aborted,
  // false keeps the BAH check on, and true switches it off. Element 80 with the starting
  // comparison is at least 1, which includes 4 and so does wait.
  EXPECT_TRUE(kwaliteit_lezen([&] { return s; }, [] { return std::optional<bool>(); }).afgebroken);
  // "Filter niet" switches the check off.
  EXPECT_FALSE(kwaliteit_lezen([&] { return s; }, [] { return std::optional<bool>(true); }).bah_filter);
}

// Tests single index lines against one search order each. The digits in the index are one higher
// than the class in a rule: row 1 holds '3', which is class 2 for a rule, so at least 2 and equal
// to 2 match but at least 3 does not. A box rule follows the same sum, since class 0 at least asks
// for a digit of 1 or more.
TEST(Zoekkriteria, Selectieregels) {
  const std::string lijn = rioo({{0, "STR1      "}, {3, "p12a      "}, {5, "P13       "}, {9, "Kerkstraat  "},
                                 {12, "Noord"}, {17, "2008-05-01"}, {25, "A "}, {28, "B"}});
  const std::string zonder_jaar = rioo({{3, "P1"}, {5, "P2"}, {17, "    -05-01"}});
  // Row 1 and row 15 of group 1 and row 4 of group 3 are filled and the other cells stay '0'. A
  // '0' means there is nothing to compare, so even at most 4 fails on row 2.
  const std::string klassen = zoek_cijfers({{{1, 1}, '3'}, {{1, 15}, '2'}, {{3, 4}, '1'}});
  const Indexregel r{"f.suf", " 1", "DELFT", lijn, klassen};

  // A case changes a fresh order through zet and leaves the rest at the defaults, so it shows the
  // effect of just those fields. Without a line of its own it is tested on r.
  struct Geval {
    const char* naam;
    std::function<void(Zoekopdracht&)> zet;
    bool treffer;
    const Indexregel* regel = nullptr;
  };
  // An index line without class digits cannot meet a quality rule, whatever its comparison; the
  // criteria on the pipe line itself still work on it.
  const Indexregel zonder_cijfers{"f.suf", " 1", "DELFT", lijn, ""};
  const Indexregel geen_jaar{"f.suf", " 1", "DELFT", zonder_jaar, klassen};
  const std::vector<Geval> gevallen = {
      {"geen criteria", [](Zoekopdracht&) {}, true},
      {"ten minste gehaald", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{1, 1, 2, 1}}); }, true},
      {"ten minste niet gehaald", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{1, 1, 3, 1}}); }, false},
      {"ten hoogste nooit op 0", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{2, 1, 4, 0}}); }, false},
      {"ten hoogste", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{1, 1, 2, 0}}); }, true},
      {"gelijk", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{1, 1, 2, 2}}); }, true},
      {"aanwezigheid", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{4, 3, 0, 1}}); }, true},
      {"BAO op rij 15", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{15, 1, 1, 1}}); }, true},
      {"Óf: een volstaat", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{1, 1, 2, 1}, {5, 3, 0, 1}}); }, true},
      {"Én: alle",
       [](Zoekopdracht& o) {
         // Row 1 meets its rule and row 5 of group 3, a '0', does not. The same two rules give a
         // hit in the case above, where kwaliteit_en stays false, so the flag alone turns the
         // outcome.
         o.kwaliteit = zoek_regels({{1, 1, 2, 1}, {5, 3, 0, 1}});
         o.kwaliteit_en = true;
       },
       false},
      {"index zonder klassen", [](Zoekopdracht& o) { o.kwaliteit = zoek_regels({{1, 1, 1, 0}}); }, false, &zonder_cijfers},
      {"putnummer bevat", [](Zoekopdracht& o) { o.putnummer = " 12a "; }, true},
      {"putnummer letterlijk", [](Zoekopdracht& o) { o.putnummer = "12a", o.letterlijk = true; }, false},
      {"putnummer letterlijk tweede knoop", [](Zoekopdracht& o) { o.putnummer = "p13", o.letterlijk = true; }, true},
      {"putnummer zet jaar en kenmerken opzij",
       [](Zoekopdracht& o) {
         // Year 1990 and district Zuid both contradict the line, yet it is a hit: a node number
         // takes the place of these criteria. The next case shows that the quality rules are not
         // set aside by it.
         o.putnummer = "P13", o.jaar = "1990", o.keuzelijsten[1] = "Zuid";
       },
       true},
      {"putnummer niet de kwaliteit",
       [](Zoekopdracht& o) {
         o.putnummer = "P13";
         o.kwaliteit = zoek_regels({{1, 1, 4, 1}});
       },
       false},
      {"jaar =", [](Zoekopdracht& o) { o.jaar = "2008"; }, true},
      {"jaar = anders", [](Zoekopdracht& o) { o.jaar = "2007"; }, false},
      {"jaar > zelfde jaar", [](Zoekopdracht& o) { o.jaar = "2008", o.jaar_vergelijking = 1; }, false},
      {"jaar > eerder", [](Zoekopdracht& o) { o.jaar = "2007", o.jaar_vergelijking = 1; }, true},
      {"jaar < later", [](Zoekopdracht& o) { o.jaar = "2009", o.jaar_vergelijking = 2; }, true},
      {"jaar geen getal", [](Zoekopdracht& o) { o.jaar = "abc", o.jaar_vergelijking = 1; }, true},
      {"datum zonder jaar", [](Zoekopdracht& o) { o.jaar = "0", o.jaar_vergelijking = 1; }, false, &geen_jaar},
      {"jaar buiten Én/Óf", [](Zoekopdracht& o) { o.jaar = "2007", o.keuzelijsten[1] = "Noord"; }, false},
      {"straat bevat", [](Zoekopdracht& o) { o.keuzelijsten[0] = "kerk"; }, true},
      {"straat exact deel", [](Zoekopdracht& o) { o.keuzelijsten[0] = "kerk", o.straat_exact = true; }, false},
      {"straat exact", [](Zoekopdracht& o) { o.keuzelijsten[0] = "KERKSTRAAT", o.straat_exact = true; }, true},
      {"kern hoofdlettergevoelig", [](Zoekopdracht& o) { o.keuzelijsten[1] = "noord"; }, false},
      {"plaats", [](Zoekopdracht& o) { o.keuzelijsten[4] = "DELFT"; }, true},
      {"code voor de dubbele punt", [](Zoekopdracht& o) { o.codelijsten[1] = "A: Rond"; }, true},
      {"code zonder dubbele punt is niet actief", [](Zoekopdracht& o) { o.codelijsten[2] = "X"; }, true},
      {"Óf kenmerken", [](Zoekopdracht& o) { o.codelijsten[1] = "A: Rond", o.codelijsten[2] = "C: x"; }, true},
      {"Én kenmerken",
       [](Zoekopdracht& o) {
         // List 1 matches code A in field 25, while list 2 asks for C and field 28 holds B. One
         // match is enough until riool_en asks for all of them. The year stands outside this
         // choice: a wrong year rejects the line even when another feature matches.
         o.codelijsten[1] = "A: Rond", o.codelijsten[2] = "C: x";
         o.riool_en = true;
       },
       false},
      {"kenmerk gehaald, kwaliteit niet",
       [](Zoekopdracht& o) {
         o.codelijsten[1] = "A: Rond";
         // The pipe features and the quality rules are two separate conditions and both must hold.
         // The digit 3 does not reach class 4, which asks for a digit of 5, so the matching code
         // cannot save the line.
         o.kwaliteit = zoek_regels({{1, 1, 4, 1}});
       },
       false},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Zoekopdracht op;
    g.zet(op);
    // The case's own line goes first; the pointers in the table refer to locals declared before
    // it, which must outlive this loop.
    EXPECT_EQ(is_treffer(op, g.regel ? *g.regel : r), g.treffer);
  }
}

// Runs the search over a small index file. A line counts in regels even when it cannot be a hit,
// and geselecteerd counts the hits that the callback accepted, not the ones offered to it.
TEST(Zoekkriteria, RunTeltElkeRegelEnGeeftSleutels) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::string index = o.pad("inhoud.txt");
  Zoekopdracht op;
  // No index has been written yet, and the result reports that through geen_index. An index
  // without hits is a different outcome, which the window must be able to tell apart.
  EXPECT_TRUE(zoeken(index, op, {}).geen_index);
  const std::string a = rioo({{0, "S1"}, {3, "A"}, {5, "B"}});
  // An index line holds path, position, place, pipe line and class digits, separated by tabs. The
  // last line leaves out the digits and is still offered as a hit, because this order has no
  // quality rule.
  schrijf_bestand(index, "/m/a.suf\t 120\tDELFT\t" + a + "\t" + zoek_cijfers({}) + "\r\n" +
                             "/m/b.suf\t 7\tDELFT\r\n" +  // a line without its pipe
                             "/m/c.suf\t 9\tDELFT\t" + a + "\r\n");
  std::vector<std::string> sleutels;
  Zoekstappen st;
  st.treffer = [&](const std::string& s, std::string_view regel) {
    EXPECT_EQ(regel, a);
    sleutels.push_back(s);
    // Accepts the first hit and refuses the second, which is why two keys arrive but one pipe is
    // counted as selected.
    return sleutels.size() == 1;
  };
  const Zoekuitkomst u = zoeken(index, op, st);
  EXPECT_EQ(u.regels, 3);
  EXPECT_EQ(u.geselecteerd, 1);
  ASSERT_EQ(sleutels.size(), 2u);
  // A key is the path set right in 255 characters followed by the position set right in 10. The
  // path has 8 characters, hence 247 blanks, and 120 has 3, hence 7. The other tests split a tree
  // cell at 265 for this reason.
  EXPECT_EQ(sleutels[0], std::string(247, ' ') + "/m/a.suf" + std::string(7, ' ') + "120");
  // A path longer than the key keeps its end.
  EXPECT_EQ(sleutel_prefix(std::string(300, 'x') + "y", "1").substr(0, 255), std::string(254, 'x') + "y");

  Zoekuitkomst v;
  v.seconden = 0.25;
  v.regels = 53;
  v.geselecteerd = 4;
  // A fraction below one is written without its leading zero, and a positive number has a blank in
  // front where the sign would stand. Seven significant digits remain, so 12.3456789 becomes
  // 12.34568.
  EXPECT_EQ(v.samenvatting(), "Duurde: .25 seconden\r\n Totaal aantal leidingen: 53\r\n Geselecteerde leidingen: 4");
  EXPECT_EQ(seconden_tekst(12.3456789), " 12.34568");
}

// A filter is plain text with one line for each array, in the order of Reeks, and one value for
// each element. Reading the text back into a fresh state must give an equal state.
TEST(Zoekfilter, HeenEnTerug) {
  Criteriastand s;
  s.zetten(Reeks::Option2, 321, 1);
  s.zetten(Reeks::Option3, 320, 1);
  s.zetten(Reeks::Check12, 240, 1);
  // A box can hold 2 as well as 0 and 1. The comparison with the state read back proves that the
  // text keeps this third value.
  s.zetten(Reeks::Check13, 10, 2);
  s.zetten(Reeks::Option23, 41, 1);
  const std::string t = filtertekst(s);
  const auto lijnen = Module1::splitsen(t, '\n');
  // Eight arrays give eight lines, and the line end after the last one leaves an empty ninth part.
  // Splitting at the newline alone leaves the carriage return on each line.
  ASSERT_EQ(lijnen.size(), 9u);
  EXPECT_EQ(lijnen[6], "False|True|False|False|\r");
  EXPECT_EQ(lijnen[7], "False|True|False|\r");
  Criteriastand terug;
  filter_toepassen(terug, t);
  EXPECT_EQ(terug, s);

  // Two chosen in one row: the higher index stays.
  Criteriastand twee;
  // Values are applied from left to right and choosing a button releases the others in its row, so
  // element 11 replaces element 10.
  filter_toepassen(twee, "True|True|False|False|");
  EXPECT_TRUE(twee.gekozen(Reeks::Option2, 11));
  EXPECT_FALSE(twee.gekozen(Reeks::Option2, 10));

  // Three lines set three arrays; what an element cannot take leaves it.
  Criteriastand drie;
  drie.zetten(Reeks::Check12, 10, 1);
  // "Ja" is neither True nor False, so its element is left alone. The text stops after the third
  // array, so Check12 is not reached and keeps the box set before.
  filter_toepassen(drie, "False|True|\r\nTrue|Ja|\r\nFalse|False|False|True|\r\n");
  EXPECT_TRUE(drie.gekozen(Reeks::Option2, 11));
  EXPECT_TRUE(drie.gekozen(Reeks::Option3, 10));
  EXPECT_TRUE(drie.gekozen(Reeks::Option21, 13));
  EXPECT_EQ(drie.waarde(Reeks::Check12, 10), 1);

  // The condition reset clears classes and boxes and keeps the comparisons.
  kwaliteit_wissen(s);
  Criteriastand verwacht;
  verwacht.zetten(Reeks::Option3, 320, 1);
  EXPECT_EQ(s, verwacht);
}

// Saving writes the text twice, under the chosen name and as the fixed copy in the same folder.
// The answers to the dialogs are queued beforehand, and an empty queue acts as Cancel.
TEST(Zoekfilter, OpslaanEnOpenenViaDeDialogen) {
  testsupport::Omgeving o;
  const std::string map = o.map() + "/";
  Criteriastand s;
  s.zetten(Reeks::Option2, 12, 1);
  // Cancel writes nothing.
  EXPECT_FALSE(filter_opslaan(s, map));
  EXPECT_FALSE(fs::exists(map + kVasteFilter));
  o.dialogs().invoer.push_back(map + "mijn.ZUK");
  ASSERT_TRUE(filter_opslaan(s, map));
  EXPECT_EQ(lees_bestand(map + "mijn.ZUK"), filtertekst(s));
  EXPECT_EQ(lees_bestand(map + kVasteFilter), filtertekst(s));

  Criteriastand geladen;
  EXPECT_FALSE(filter_openen(geladen, map));
  EXPECT_EQ(geladen, Criteriastand());
  o.dialogs().invoer.push_back(map + "mijn.ZUK");
  ASSERT_TRUE(filter_openen(geladen, map));
  EXPECT_EQ(geladen, s);

  // A file that cannot be read is named; the criteria stay.
  Module1::meldingen_laden();
  o.dialogs().invoer.push_back(map + "weg.ZUK");
  // The state still equals s afterwards, so a failed load does not leave the form half filled or
  // cleared.
  EXPECT_FALSE(filter_openen(geladen, map));
  EXPECT_NE(o.dialogs().getoond.back().tekst.find("weg.ZUK"), std::string::npos);
  EXPECT_EQ(geladen, s);

  // A file that cannot be written leaves the fixed copy as it was.
  Criteriastand ander;
  // A directory under the chosen name makes the write fail even though the queued answer is yes.
  // The state saved here is an empty one, so an overwritten fixed copy would differ from the text
  // of s.
  fs::create_directory(map + "map.ZUK");
  o.dialogs().invoer.push_back(map + "map.ZUK");
  o.dialogs().antwoorden.push_back(platform::vbYes);
  EXPECT_FALSE(filter_opslaan(ander, map));
  EXPECT_EQ(lees_bestand(map + kVasteFilter), filtertekst(s));
}

// Checks the second look at a hit, which judges its BAH rows one by one; one row that passes keeps
// the pipe, in whatever order the rows stand. For an E the class is not enough: its third
// characterisation must be one of the four ticked letters, and an empty one does not pass.
TEST(Zoekboom, BahControleElkeDoorgelatenWaarnemingHoudt) {
  // The observation rows of a hit, as the tree reads them: caption "distance: code", cell 1000
  // with the line's characterisations 1 (item 7) and 3 (item 18).
  auto waar = [](const std::string& k1, const std::string& k3) {
    std::string cel = "sleutel*WAAR";
    for (int i = 1; i <= 22; ++i) cel += "|" + std::string(i == 7 ? k1 : i == 18 ? k3 : "");
    return cel;
  };
  struct Geval {
    const char* naam;
    Kwaliteitsregel criterium;
    std::vector<std::pair<std::string, std::string>> bah;
    std::array<bool, 4> toegelaten;
    bool blijft;
  };
  const std::vector<Geval> gevallen = {
      {"D dan A onder ten minste 4", {8, 1, 3, 1}, {{"D", ""}, {"A", ""}}, {}, true},
      {"A dan D", {8, 1, 3, 1}, {{"A", ""}, {"D", ""}}, {}, true},
      {"alleen A", {8, 1, 3, 1}, {{"A", ""}}, {}, false},
      {"gelijk aan 5: geen A-D", {8, 1, 4, 2}, {{"D", ""}}, {}, false},
      {"E met aangevinkte C", {8, 1, 4, 2}, {{"E", "C"}}, {false, false, true, false}, true},
      {"E met niet aangevinkte C", {8, 1, 4, 2}, {{"E", "C"}}, {true, true, false, true}, false},
      {"E zonder karakteristiek 3", {8, 1, 4, 2}, {{"E", ""}}, {true, true, true, true}, false},
      {"ten hoogste 5", {8, 1, 4, 0}, {{"C", ""}}, {}, true},
      {"geen BAH", {8, 1, 1, 1}, {}, {}, false},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    platform::Boom boom;
    const int id = boom.Add("Kavorint");
    platform::Knoop* t = boom.ExtractNode(id);
    t->SetCell(1000, waar("A", ""));
    // The pipe's own cell and this BAB row carry characterisations too, and the D here would meet
    // at least 4. The case with a single A must still fail, so rows with another code may not
    // count.
    boom.ExtractNode(t->Add("1.00: BAB2"))->SetCell(1000, waar("D", ""));
    for (const auto& [k1, k3] : g.bah) boom.ExtractNode(t->Add("2.00: BAH" + k1))->SetCell(1000, waar(k1, k3));
    Bahcontrole c;
    // toegelaten holds the ticks for A to D in that order, so {false, false, true, false} allows
    // just C. Left empty, it allows none of them.
    c.criterium = g.criterium;
    c.toegelaten = g.toegelaten;
    EXPECT_EQ(bah_doorgelaten(*t, c), g.blijft);
  }
}

// Measures belong to a pipe by its two nodes, read without regard to letter case and in either
// direction: a line from P2 to P1 counts for the pipe P1 - p2.
TEST(Zoekboom, MaatregelenTellenZonderHoofdletters) {
  testsupport::Omgeving o;
  platform::Boom boom;
  zoekboom_voorbereiden(boom);
  platform::Knoop* wortel = boom.Top(0);
  const int a = wortel->Add("P1 - p2...S1");
  boom.ExtractNode(a)->SetCell(1000, "x*RIOO|");
  const int b = wortel->Add("P3 - P3...S2");
  boom.ExtractNode(b)->SetCell(1000, "x*RIOO|");
  zoekboom_afronden(boom);
  auto lijn = [](const std::string& van, const std::string& naar, const std::string& uitgevoerd) {
    // Columns 3 and 4 hold the two nodes and column 22 tells whether the measure was carried out;
    // the line with 2019 there is the one behind "U: 1". The other columns hold filler.
    std::string l;
    for (int i = 0; i <= 22; ++i) l += (i ? "\t" : "") + std::string(i == 3 ? van : i == 4 ? naar : i == 22 ? uitgevoerd : "x");
    return l + "\r\n";
  };
  const std::string rioo5 = o.pad("rioo5.txt");
  schrijf_bestand(rioo5, lijn("p1", "P2", "") + lijn("P2", "P1", "2019") + lijn("P3", "P3", "") + "x\tx\tx\tp2\tp1\r\n");
  Inspectie::beheer_aantallen_zetten(boom, rioo5, true);
  EXPECT_EQ(boom.ExtractNode(a)->Cells(2), "P: 2 / U: 1");
  // Both directions of P3 - P3 are the same, and its one line must still be counted once.
  EXPECT_EQ(boom.ExtractNode(b)->Cells(2), "P: 1 / U: 0");
}


namespace {

// The search over the index of a copy of the field files.
class VeldZoeken : public ::testing::Test {
 protected:
  // Prepares each test in a folder of its own. The program folder is set before the messages and
  // record tables are loaded, and the user folder stands apart from the field files, so the index
  // does not end up among the files it describes.
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    velden = o.map() + "/velden";
    gebruiker = o.map() + "/gebruiker/";
    fs::create_directories(gebruiker);
    for (const std::string& naam : testsupport::veldbestanden()) {
      const std::string p = testsupport::kopieer_veldbestand(naam, velden);
      ::chmod(p.c_str(), 0644);
    }
    Module1::state().gebruikersbestanden = gebruiker;
  }
  // Builds the index and then takes a copy in memory of the files as they are at that moment. That
  // copy is the reference for the positions and for the check that a search changes nothing, so a
  // test that uses bestanden must call this first.
  void indexeren() {
    Indexopdracht op;
    op.wortel = velden;
    op.gebruikersmap = gebruiker;
    ASSERT_TRUE(Zoeken::indexeren(op).weigering.empty());
    for (const auto& e : fs::directory_iterator(velden)) bestanden[e.path().string()] = lees_bestand(e.path().string());
  }
  std::vector<std::string> index_regels() {
    std::vector<std::string> v;
    Module1::regels_doorlopen(lees_bestand(gebruiker + kIndex), [&v](int64_t, std::string_view r) { v.emplace_back(r); });
    return v;
  }

  testsupport::Omgeving o;
  std::string velden, gebruiker;
  std::map<std::string, std::string> bestanden;
};

// Builds the expected rows by opening each field file in the inspection window, and then compares
// them with what the search puts in the tree. The two are matched by the first 265 characters of
// the cell, the path and position of the pipe line.
TEST_F(VeldZoeken, TreffersStaanInDeBoomAlsDeStrengenVanEenGeopendBestand) {
  Module1::waarneming_haken_installeren();
  indexeren();
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;

  // The observation rows of every pipe as the tree shows them for its opened file, with their
  // lines' positions, and which pipes have a BDA observation. A pipe written twice in its file
  // has a row of each line, each with the rows of its pipe after its own line; the second's line
  // is marked "$" in the tree, and a click on it loads nothing: its rows are read in directly.
  std::map<std::string, std::vector<std::pair<int64_t, std::string>>> rijen;  // key prefix -> rows
  std::set<std::string> met_bda;
  // The positions of the pipe lines of each file: a hit's rows end at the next one.
  std::map<std::string, std::vector<int64_t>> pijpregels;
  // How many lines each pipe has in its file.
  std::map<std::pair<std::string, std::string>, int> pijplijnen;
  for (const auto& [pad, inhoud] : bestanden)
    Module1::regels_doorlopen(inhoud, [&, &pad = pad](int64_t positie, std::string_view r) {
      if (!r.starts_with("*RIOO")) return;
      pijpregels[pad].push_back(positie);
      // The name is the first field after "*RIOO|", which is 6 characters, and is trimmed because
      // the fields are padded. Counting by file and name keeps equal names in different files
      // apart.
      ++pijplijnen[{pad, Module1::bijsnijden(r.substr(6, 30))}];
    });
  for (const auto& [pad, inhoud] : bestanden) {
    SCOPED_TRACE(pad);
    // A file without its header line is neither indexed nor opened: it has no hits.
    if (!inspectiebestand_kop(pad)) {
      for (const auto& l : index_regels()) EXPECT_FALSE(l.starts_with(pad + "\t"));
      continue;
    }
    Frm_inspectie frm;
    frm.bestandslijst_tonen(velden);
    if (!frm.File1->kies(fs::path(pad).filename().string())) {
      ADD_FAILURE() << "not in the file list";
      continue;
    }
    frm.menu("Mnu_open_rapport")->trigger();
    platform::Knoop* bestand = frm.TreeView1->boom().Top(0);
    if (!bestand) {
      ADD_FAILURE() << "not opened";
      continue;
    }
    for (int i = 0; i < bestand->Count(); ++i) {
      platform::Knoop* k = bestand->Item(i);
      const std::string cel = k->Cells(1000);
      // After the 265 characters of the key come the 5 of the tag, so a shorter cell cannot hold a
      // pipe line; the length is tested first because substr throws when it starts past the end.
      if (cel.size() < 270 || !(cel.substr(265).starts_with("*RIOO") || cel.substr(265).starts_with("$RIOO"))) continue;
      if (cel[265] == '$') frm.lees_waarnemingen_in(k);
      else frm.TreeView1_NodeClick(k);
      auto& v = rijen[cel.substr(0, 265)];
      for (int j = 0; j < k->Count(); ++j) {
        const auto rij = Module1::regel_sleutel_lezen(k->Item(j)->Cells(1000));
        // A row without a readable key takes the position of the row before it, or 0 when it is
        // the first. It then falls on the same side of the next pipe line as its neighbour when
        // the rows are cut off below.
        v.emplace_back(rij ? rij->positie : (v.empty() ? 0 : v.back().first), k->Item(j)->Text);
        if (Module1::bijsnijden(k->Item(j)->Text.substr(k->Item(j)->Text.find(": ") + 2)).starts_with("BDA")) met_bda.insert(cel.substr(0, 265));
      }
    }
  }

  Frm_inspectie inspectie;
  frm_zoeken z(&inspectie);
  // No criterion is set, so each line of the index must become a hit under the one root.
  z.Command1_Click();
  platform::Knoop* wortel = inspectie.TreeView1->boom().Top(0);
  ASSERT_NE(wortel, nullptr);
  EXPECT_EQ(wortel->Text, kZoekwortel);
  EXPECT_EQ(inspectie.TreeView1->boom().TopCount(), 1);
  const auto lijnen = index_regels();
  EXPECT_EQ(wortel->Count(), static_cast<int>(lijnen.size()));
  if (bestanden.size() == 2) {
    EXPECT_EQ(wortel->Count(), 53);
  }
  // Equal sizes also show that no two index lines share a key, since a shared one would merge in
  // the map.
  EXPECT_EQ(rijen.size(), lijnen.size());
  for (int i = 0; i < wortel->Count(); ++i) {
    platform::Knoop* t = wortel->Item(i);
    const std::string cel = t->Cells(1000);
    const auto sleutel = Module1::regel_sleutel_lezen(cel);
    ASSERT_TRUE(sleutel);
    const auto velden_ = Module1::splitsen(cel.substr(265), '|');
    // Split at the bars, the tag is element 0, so 4 and 6 are the two nodes and 1 is the name of
    // the pipe.
    EXPECT_EQ(t->Text, Module1::bijsnijden(velden_[4]) + " - " + Module1::bijsnijden(velden_[6]) + "..." + Module1::bijsnijden(velden_[1]));
    EXPECT_EQ(velden_.back(), std::to_string(t->ItemId()));
    // The tree adds its own item number behind the last bar of the pipe line. That part is cut off
    // before the comparison with the file, where positions count from 1 and offsets from 0.
    const std::string regel = cel.substr(265, cel.rfind('|') - 265);
    EXPECT_EQ(bestanden[sleutel->pad].compare(static_cast<size_t>(sleutel->positie - 1), regel.size(), regel), 0) << t->Text;
    // Selecting the hit reads the rows of the opened file up to the file's next pipe line: a hit
    // may stand beside those of other files, and its pipe's rows end where the next pipe begins.
    inspectie.TreeView1_NodeClick(t);
    std::vector<std::string> v, verwacht;
    for (int j = 0; j < t->Count(); ++j) v.push_back(t->Item(j)->Text);
    const auto& posities = pijpregels[sleutel->pad];
    // Finds the first pipe line beyond the hit's own. With pipe lines at 10, 50 and 90 and a hit
    // at 50 this is 90, so a row at 60 belongs to the hit and one at 95 does not. A search that
    // included 50 itself would drop all the rows.
    const auto volgende = std::upper_bound(posities.begin(), posities.end(), sleutel->positie);
    for (const auto& [positie, tekst] : rijen[cel.substr(0, 265)])
      if (volgende == posities.end() || positie < *volgende) verwacht.push_back(tekst);
    // The first row of a pipe held twice places the rows of both inspections among each other;
    // the hit holds its own inspection's rows in the file's order.
    if (pijplijnen[{sleutel->pad, Module1::bijsnijden(velden_[1])}] > 1) {
      std::sort(v.begin(), v.end());
      std::sort(verwacht.begin(), verwacht.end());
    }
    EXPECT_EQ(v, verwacht) << sleutel->pad << ": " << t->Text;
  }

  // BDA ticked: exactly the pipes with a BDA observation.
  z.Check13[10]->setChecked(true);
  z.Command1_Click();
  // The second search builds the tree again, so the root is fetched anew and the node pointers of
  // the first search may not be used any longer.
  wortel = inspectie.TreeView1->boom().Top(0);
  std::set<std::string> gevonden;
  std::string boomtekst;
  for (int i = 0; i < wortel->Count(); ++i) {
    const std::string cel = wortel->Item(i)->Cells(1000);
    gevonden.insert(cel.substr(0, 265));
    const auto sl = Module1::regel_sleutel_lezen(cel);
    boomtekst += wortel->Item(i)->Text + "\t" + sl->pad + "\t" + std::to_string(sl->positie) + "\r\n";
  }
  EXPECT_EQ(gevonden, met_bda);
  EXPECT_FALSE(gevonden.empty());
  // Writes the hits to a folder for comparison by hand when the environment variable names one;
  // unset or empty, nothing is written.
  if (const char* m = std::getenv("KAV_ZOEKEN"); m && *m) schrijf_bestand(std::string(m) + "/zoekboom_bda.txt", boomtekst);

  // A search only reads.
  for (const auto& [pad, inhoud] : bestanden) EXPECT_EQ(lees_bestand(pad), inhoud) << pad;
}

TEST_F(VeldZoeken, VensterWachtOpGaVerderEnSluitenStopt) {
  indexeren();
  Frm_inspectie inspectie;
  frm_zoeken z(&inspectie);
  // A frame reports itself visible only while its window is shown, so without this the test inside
  // the timer would fail.
  z.show();
  // Class 5 at least: the BAH frame shows and the search waits.
  z.Option2[83]->setChecked(true);
  bool getoond = false;
  // The click below does not return while the search waits for the BAH choice, so the answer is
  // queued first and runs from the event loop during that wait. Visibility is noted there because
  // the frame is hidden again by the time the click returns.
  QTimer::singleShot(0, &z, [&] {
    getoond = z.Frame7->isVisible();
    z.Command5->click();
  });
  z.Command1_Click();
  EXPECT_TRUE(getoond);
  EXPECT_FALSE(z.Frame7->isVisible());
  ASSERT_EQ(z.List1->count(), 1);
  EXPECT_EQ(z.List1->item(0)->text(), " 8\t 1\t 4\t 1");
  EXPECT_EQ(inspectie.TreeView1->boom().Top(0)->Text, kZoekwortel);

  // Closing the window during the wait stops the run; the tree stays as it was.
  inspectie.TreeView1->boom().Clear();
  // Puts a recognisable node in the tree. The class chosen above is still set, so the next click
  // waits again, and a run that is stopped must leave this node in place.
  inspectie.TreeView1->boom().Add("bestand");
  QTimer::singleShot(0, &z, [&] { z.close(); });
  z.Command1_Click();
  EXPECT_EQ(inspectie.TreeView1->boom().Top(0)->Text, "bestand");
  EXPECT_FALSE(z.isVisible());
}

// The index is deliberately not built here. The search must then give message 91, leave the tree
// as it was, and enable its button again so that the user can retry after indexing.
TEST_F(VeldZoeken, ZonderIndexMelding91) {
  Frm_inspectie inspectie;
  inspectie.TreeView1->boom().Add("bestand");
  frm_zoeken z(&inspectie);
  z.Command1_Click();
  ASSERT_FALSE(o.dialogs().getoond.empty());
  EXPECT_EQ(o.dialogs().getoond.back().tekst, Module1::melding(91));
  EXPECT_EQ(inspectie.TreeView1->boom().Top(0)->Text, "bestand");
  EXPECT_TRUE(z.Command1->isEnabled());
}

TEST_F(VeldZoeken, TabMaatregelenAlleenMetRioo5InDeBeheermap) {
  const std::string beheer = o.map() + "/beheer";
  fs::create_directories(beheer);
  // The folder is stored as a setting before laden() runs, because that is the step that brings it
  // into the shared state the search window looks at.
  Inspectie::tekst_opslaan("Beheermap", beheer);
  Frm_inspectie inspectie;
  inspectie.laden();
  EXPECT_EQ(Module1::state().beheermap, beheer);
  frm_zoeken z(&inspectie);
  // Starts on another tab, so that the return to the first one can be seen. Activating the window
  // looks for rioo5.txt afresh, which is why creating the file and activating once more is enough
  // to enable the tab.
  z.SSTab1->setCurrentIndex(4);
  z.Form_Activate();
  EXPECT_FALSE(z.SSTab1->isTabEnabled(5));
  EXPECT_EQ(z.SSTab1->currentIndex(), 0);
  schrijf_bestand(beheer + "/rioo5.txt", "Project\tStraat\r\nB\tkerk\r\nA\tKerk\r\n");
  z.Form_Activate();
  EXPECT_TRUE(z.SSTab1->isTabEnabled(5));
  z.SSTab1->setCurrentIndex(5);
  ASSERT_TRUE(z.beheertabel_geladen);
  // The heading and the two projects make three entries. They are sorted, since A comes first
  // although its line stands last in the file.
  EXPECT_EQ(z.Combo3->count(), 3);
  EXPECT_EQ(z.Combo4->count(), 3);  // letter case apart, and the heading like any value
  EXPECT_EQ(z.Combo3->itemText(0), "A");
}

// Captions for the search rows come from the code table, which depends on the inspection system
// and the language. Both are set in the shared state before the table is loaded, and the captions
// are read after that; another order would give the captions of the previous choice.
TEST(Zoekkapties, RijenVanDeCodetabel) {
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  auto& s = Module1::state();
  // Held by reference, so the rows read through it after the second load are those of the newly
  // loaded table.
  const auto& t = Module1::codetabel();
  // Gives the first row whose column 11 starts with the code, or -1 when there is none. The
  // expected captions stand at a fixed distance below that row.
  auto hoofd = [&t](const std::string& code) {
    for (int i = 0; i <= 1000; ++i)
      if (t.rijen[static_cast<size_t>(i)][11].starts_with(code)) return i;
    return -1;
  };
  // No value means that no caption was loaded for the row; the form then keeps the caption it was
  // designed with.
  auto kaptie = [](const std::vector<Hokkaptie>& v, int tab, int rij) -> std::optional<std::string> {
    for (const auto& k : v)
      if (k.tab == tab && k.rij == rij) return k.tekst;
    return std::nullopt;
  };

  // NEN 3399 in Dutch: the rows found by code are the lines the NEN tables keep them on.
  s.inspectiesysteem = 0;
  s.taal = 1;
  Module1::codetabel_laden();
  auto v = selectie_hokken_laden();
  struct Geval {
    int tab, rij;
    const char* code;
    int afstand;
  };
  const std::vector<Geval> nen = {{0, 30, "BAI", 1},  {0, 31, "BAI", 7},  {0, 27, "BAJ", 1},  {0, 28, "BAJ", 7},
                                  {0, 29, "BAJ", 13}, {2, 10, "BCB", 1},  {2, 15, "BCB", 6},  {2, 16, "BCC", 1},
                                  {2, 17, "BCC", 4},  {2, 18, "BCD", 1},  {2, 24, "BCD", 7},  {3, 20, "BDC", 1},
                                  {3, 23, "BDC", 4},  {3, 10, "BDE", 1},  {3, 11, "BDE", 5},  {3, 15, "BDF", 4},
                                  {3, 19, "BDG", 4}};
  for (const auto& g : nen) {
    SCOPED_TRACE(std::to_string(g.tab) + "/" + std::to_string(g.rij));
    const auto k = kaptie(v, g.tab, g.rij);
    ASSERT_TRUE(k);
    // Only the end is compared, because a caption has its short code in front of the text from the
    // table. Tab 0, row 30 takes its text from the line just below the heading of BAI.
    EXPECT_TRUE(k->ends_with(t.rijen[static_cast<size_t>(hoofd(g.code) + g.afstand)][4])) << *k;
  }
  const auto baf = kaptie(v, 0, 32);
  ASSERT_TRUE(baf);
  EXPECT_TRUE(baf->starts_with("AFA "));
  EXPECT_TRUE(baf->ends_with(" : " + t.rijen[static_cast<size_t>(hoofd("BAF") + 3)][5])) << *baf;
  EXPECT_EQ(s.zoekkriteria[30][2], "BAIA");
  EXPECT_EQ(s.zoekkriteria[8][2], "BAH");
  EXPECT_EQ(s.zoekkriteria[43][2], "BBH");
  EXPECT_EQ(s.zoekkriteria[49][2], "BDD");
  // The captions on the form leave off the first letter of the code; the search criteria put the B
  // back.
  EXPECT_EQ(s.zoekkriteria[8][0], "B" + *kaptie(v, 0, 8));

  // NBN in Flemish: found by code; BCC has no H or V, so those rows keep their design captions.
  s.zoekkriteria[20][1] = "x";
  s.inspectiesysteem = 1;
  s.taal = 5;
  Module1::codetabel_laden();
  v = selectie_hokken_laden();
  EXPECT_TRUE(s.zoekkriteria[20][1].empty());
  EXPECT_FALSE(kaptie(v, 2, 16));
  EXPECT_FALSE(kaptie(v, 2, 17));
  const auto aiz = kaptie(v, 0, 31);
  ASSERT_TRUE(aiz);
  // In this table the line lies 6 below its heading instead of 7, so a fixed line number or
  // distance taken from the NEN table would give the wrong text.
  EXPECT_TRUE(aiz->ends_with(t.rijen[static_cast<size_t>(hoofd("BAI") + 6)][4])) << *aiz;
  EXPECT_EQ(ontwerpkaptie(2, 16), "CC: H");
}

}  // namespace

namespace {

// The menu item opens the window beside the inspection window instead of blocking it, as the hits
// are shown in the tree of that window. The search window is a named child of it, and that is how
// the test finds it.
TEST(Zoekvenster, MenuZoekenToontHetVensterNietModaal) {
  testsupport::Omgeving o;
  Frm_inspectie inspectie;
  Zoeken::zoekmenu_koppelen(inspectie);
  QAction* item = inspectie.menu("mnu_zoeken_vaste_gegevens");
  ASSERT_TRUE(item);
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  auto* z = inspectie.findChild<frm_zoeken*>("frm_zoeken");
  ASSERT_TRUE(z);
  EXPECT_TRUE(z->isVisible());
  EXPECT_FALSE(z->isModal());
  // The management buttons are live; the arrays keep their elements.
  EXPECT_TRUE(z->Command4->isEnabled());
  EXPECT_TRUE(z->Command8->isEnabled());
  EXPECT_TRUE(z->Command9->isEnabled());
  EXPECT_EQ(z->Option2.size(), 76u);
  EXPECT_EQ(z->Check13.size(), 20u);
  item->trigger();
  // Choosing the item again while the window is open must bring back the same window; a second one
  // would have criteria of its own for the same tree.
  EXPECT_EQ(inspectie.findChildren<frm_zoeken*>().size(), 1);
  z->close();
}

}  // namespace
