/*
 * Builds a small tree with one pipe or manhole row and a handful of observation rows, runs the
 * evaluation on that row, and reads the result back from the observation table in Module1. The
 * table, the stop distances and the record arrays are shared state outside the fixture, so a test
 * first constructs Proef, then overrides records or state, then adds observations, and runs the
 * evaluation last. The expected values are cells of that table by row and column, plus shown
 * messages, tree lines and strip marks caught through hooks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "diagram/strookmerken.h"
#include "platform/boom.h"

namespace {

// A pipe or manhole row with hand-made observation rows, children in position order, in the
// viewer function (nothing is written).
struct Proef {
  // Declared first, so it exists before the tree and before the constructor body touches Module1,
  // and is destroyed after both.
  testsupport::Omgeving o;
  platform::Boom boom;
  platform::Knoop* node = nullptr;

  // The defaults describe a pipe with an expected length of 50; "*PUT" makes the row a manhole. An
  // empty length leaves the evaluation to find one itself.
  explicit Proef(const std::string& soort = "*RIOO", const std::string& lengte = "50") {
    Module1::state().programmafunctie = "kavorint";
    auto& r = Module1::records();
    // Module1 outlives a test, so the three arrays are blanked here. A test that needs a field,
    // such as alg_waarden[4], must set it after constructing Proef or it is wiped.
    r.riool_waarden.fill("");
    r.put_waarden.fill("");
    r.alg_waarden.fill("");
    r.riool_waarden[24] = lengte;
    // The text that the full-table test expects to see; it is set here so that the test does not
    // depend on a loaded message file.
    Module1::meldingentabel()[82] = "Waarnemingentabel vol";
    const int wortel = boom.Add("a.RIB");
    node = boom.ExtractNode(boom.ExtractNode(wortel)->Add("R1"));
    node->SetCell(1000, Module1::regel_sleutel("/x/a.RIB", 100, soort + "|R1"));
  }

  // Adds one observation below the row. The stored line gets just the first three characters of
  // code, so in "BAB2A" the class digit and the letter behind it are present in the node text "10:
  // BAB2A" alone. A characteristic that must be in the line as well has to be passed as kar1.
  platform::Knoop* w(const std::string& afstand, const std::string& code, const std::string& zijde = "1",
                     const std::string& kar1 = "", const std::string& kwan1 = "", const std::string& kwan2 = "",
                     const std::string& nummer = "", const std::string& teken = "") {
    Module1::Waarrecord r;
    r.waar_regelsoort = "*WAAR";
    r.waar_afstand = afstand;
    r.waar_putonderdeel = zijde;
    r.waar_doorlopend_teken = teken;
    r.waar_doorlopend_nummer = nummer;
    r.waar_referentie = "R1";
    r.waar_hoofdcode = code.substr(0, 3);
    r.waar_kar1 = kar1;
    r.waar_kwan1 = kwan1;
    r.waar_kwan2 = kwan2;
    // Deriving the photo name from the distance lets a cell show which observation it came from:
    // "F20" is the one at 20.
    r.waar_foto = "F" + afstand;
    const std::string regel = Module1::waarregel_samenstellen(r);
    platform::Knoop* k = boom.ExtractNode(node->Add(afstand + ": " + code));
    // Count already includes the row just added, so the first child gets position 1401 and the
    // second 1802: distinct and rising in child order.
    k->SetCell(1000, Module1::regel_sleutel("/x/a.RIB", 1000 + 401 * node->Count(), regel));
    return k;
  }

  // Static because the table belongs to Module1: both helpers read whatever the latest run left
  // there.
  static std::string cel(int rij, int kolom) { return Module1::evaluatie().waarnemingentabel[rij][kolom].tekst(); }
  static bool leeg(int rij, int kolom) { return Module1::evaluatie().waarnemingentabel[rij][kolom].is_leeg(); }
  // Copies the stored lines, so that a snapshot taken before a run can be compared with the lines
  // after it.
  std::vector<std::string> cellen() const {
    std::vector<std::string> v;
    for (int i = 0; i < node->Count(); ++i) v.push_back(node->Item(i)->Cells(1000));
    return v;
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> v;
    for (const auto& g : o.dialogs().getoond) v.push_back(g.tekst);
    return v;
  }
};

TEST(Kavorintje, APipeWithoutObservationsOnlyMarksTheTableLoaded) {
  Proef p;
  auto& e = Module1::evaluatie();
  e.eind_knooppunt = 7;
  // A leftover row and a stop distance of 7 are planted first: the run must bring the row count to
  // 0, yet leave the 7 alone because no observation supplies a new distance.
  e.waarnemingentabel[0][2] = platform::Waarde("BAB2A");
  diagram::kavorintje(p.node);
  EXPECT_TRUE(Module1::state().waarnemingen_geladen);
  EXPECT_EQ(Module1::waarnemingentabel_rijen(), 0);
  EXPECT_EQ(e.eind_knooppunt, 7);
}

TEST(Kavorintje, ALineRunsToTheObservationThatEndsItAndVariantsDoNot) {
  Proef p;
  auto* start = p.w("10", "BAB2A");
  p.w("15", "BAB3B");  // fifth character B: a square of the same code, no end
  auto* einde = p.w("20", "BAB1A");
  p.w("45", "BCE");
  const auto voor = p.cellen();
  std::vector<diagram::Lijnmerk> lijnen;
  diagram::strookmerken().lijn = [&](const diagram::Lijnmerk& m) { lijnen.push_back(m); };
  diagram::kavorintje(p.node);
  ASSERT_EQ(Module1::waarnemingentabel_rijen(), 3);
  // Row 0 joins two observations: distance, code and class come from the start at 10, the end
  // distance from the one at 20. Columns 8 and 9 hold the ItemIds of both.
  EXPECT_EQ(Proef::cel(0, 0), "10");
  EXPECT_EQ(Proef::cel(0, 1), "20");
  EXPECT_EQ(Proef::cel(0, 2), "BAB2A");
  EXPECT_EQ(Proef::cel(0, 3), "2");
  EXPECT_EQ(Proef::cel(0, 6), "1");
  EXPECT_EQ(Proef::cel(0, 8), std::to_string(start->ItemId()));
  EXPECT_EQ(Proef::cel(0, 9), std::to_string(einde->ItemId()));
  // The photo is that of the closing observation, not F10 of the start.
  EXPECT_EQ(Proef::cel(0, 12), "F20");
  EXPECT_EQ(Proef::cel(0, 13), "1");
  EXPECT_EQ(Proef::cel(0, 20), "A");
  EXPECT_EQ(Proef::cel(0, 21), "B");
  EXPECT_EQ(Proef::cel(0, 22), "1");
  EXPECT_EQ(Proef::cel(0, 23), "*");
  EXPECT_TRUE(Proef::leeg(0, 7));
  // the square has its own row; the closing observation none
  EXPECT_EQ(Proef::cel(1, 2), "BAB3B");
  EXPECT_EQ(Proef::cel(1, 6), "");
  // 99999 takes the place of an ItemId when no observation closes the row.
  EXPECT_EQ(Proef::cel(1, 9), "99999");
  EXPECT_EQ(Proef::cel(2, 2), "BCE");
  EXPECT_TRUE(Proef::leeg(3, 2));
  // The stop distance is that of the BCE row, not the expected length of 50.
  EXPECT_EQ(Module1::evaluatie().eind_knooppunt, 45);
  EXPECT_EQ(Module1::evaluatie().begin_knooppunt, 0);
  // the viewer function changes no line of the tree
  EXPECT_EQ(p.cellen(), voor);
  ASSERT_EQ(lijnen.size(), 1u);
  EXPECT_EQ(lijnen[0].van, 10);
  EXPECT_EQ(lijnen[0].tot, 20);
  EXPECT_EQ(lijnen[0].putonderdeel, "");
}

TEST(Kavorintje, AnEndAtTheStopDistanceClosesElsewhereTheDefectGoesOn) {
  {
    Proef p;
    // The second BAB3A has the same class as the first, but lies at 45.3 where BCE stops the
    // inspection, so it closes the line.
    p.w("10", "BAB3A");
    p.w("45.3", "BAB3A");
    p.w("45.3", "BCE");
    diagram::kavorintje(p.node);
    ASSERT_EQ(Module1::waarnemingentabel_rijen(), 2);  // the closing observation has no row
    EXPECT_EQ(Proef::cel(0, 1), "45.3");
    EXPECT_EQ(Proef::cel(0, 21), "B");
    EXPECT_EQ(Proef::cel(1, 2), "BCE");
  }
  {
    Proef p;
    // Here the repeats lie before the stop, so each ends one stretch and starts the next: 10 to
    // 30, 30 to 40 and 40 to 45.3. With BCE that makes four rows.
    p.w("10", "BAB3A");
    p.w("30", "BAB3A");
    p.w("40", "BAB2A");
    p.w("45.3", "BCE");
    diagram::kavorintje(p.node);
    ASSERT_EQ(Module1::waarnemingentabel_rijen(), 4);
    // Column 21 tells how a stretch ends: "B" when closed, a space when the defect goes on, empty
    // when no end was found.
    EXPECT_EQ(Proef::cel(0, 21), " ");
    // the next stretch keeps the number and takes no spare one
    EXPECT_EQ(Proef::cel(1, 0), "30");
    EXPECT_EQ(Proef::cel(1, 6), "1");
    EXPECT_EQ(Proef::cel(1, 20), " ");
    EXPECT_EQ(Proef::cel(2, 6), "1");
    EXPECT_EQ(Proef::cel(2, 1), "45.3");  // no end: the largest side-1 distance
    EXPECT_EQ(Proef::cel(2, 9), "99999");
    EXPECT_EQ(Proef::cel(2, 21), "");
  }
}

TEST(Kavorintje, TheLastObservationOfAPassAndClassOneLines) {
  {
    Proef p;
    p.w("5", "BAF1B");
    p.w("12", "BAF2B");
    diagram::kavorintje(p.node);
    ASSERT_EQ(Module1::waarnemingentabel_rijen(), 2);
    // class 1: no number; the next line of the code starts its own
    EXPECT_EQ(Proef::cel(0, 6), "");
    EXPECT_EQ(Proef::cel(0, 9), "99999");
    EXPECT_EQ(Proef::cel(1, 6), "1");
    EXPECT_EQ(Proef::cel(1, 20), "A");
    // With no later observation the line ends at the largest distance, which is its own 12.
    EXPECT_EQ(Proef::cel(1, 1), "12");
  }
  {
    Proef p;
    p.w("12", "BAF1B");
    diagram::kavorintje(p.node);
    EXPECT_EQ(Proef::cel(0, 6), "");
    EXPECT_EQ(Proef::cel(0, 20), " ");
  }
}

TEST(Kavorintje, BlankSidesBothPassesAndTheStripLength) {
  {
    Proef p("*RIOO", "50");
    // A blank side counts in both passes, so two observations give three rows: this one at 5 in
    // pass 1 and again at 50 - 5 = 45 in pass 2. The side-2 row lands at 50 - 8 = 42.
    p.w("5", "BBA1", " ");
    p.w("8", "BDA", "2");
    diagram::kavorintje(p.node);
    ASSERT_EQ(Module1::waarnemingentabel_rijen(), 3);
    EXPECT_EQ(Proef::cel(0, 0), "5");
    EXPECT_EQ(Proef::cel(1, 0), "42");  // pass 2 from the last child
    EXPECT_EQ(Proef::cel(1, 7), "F8                  ");
    EXPECT_EQ(Proef::cel(2, 0), "45");
  }
  {
    // no expected length: the largest distances of both sides
    Proef p("*RIOO", "");
    p.w("10", "BBA1", "1");
    p.w("3", "BDA", "2");
    diagram::kavorintje(p.node);
    // The length becomes 10 + 3 = 13, so the side-2 observation at 3 lies at 13 - 3 = 10.
    EXPECT_EQ(Proef::cel(1, 0), "10");
  }
  {
    Proef p("*RIOO", "");
    // A stationary camera without a known length counts as 20, hence 20 - 3 = 17.
    Module1::records().alg_waarden[4] = "C";
    p.w("3", "BDA", "2");
    diagram::kavorintje(p.node);
    EXPECT_EQ(Proef::cel(0, 0), "17");
  }
}

TEST(Kavorintje, JointWidthOfBAJA) {
  Proef p;
  // A width of 0 counts as no width, so the class 2 from the text stands.
  p.w("3", "BAJA2", "1", "A", "0", "2");
  auto* breed = p.w("4", "BAJA2", "1", "A", "7.5", "");
  diagram::kavorintje(p.node);
  EXPECT_EQ(Proef::cel(0, 3), "2");
  EXPECT_EQ(Proef::cel(0, 2), "BAJA2");
  // a width: the class of the joint-width rules (any material: 5 from 5 mm), the row's text follows
  EXPECT_EQ(Proef::cel(1, 3), "5");
  EXPECT_EQ(Proef::cel(1, 2), "BAJA5");
  EXPECT_EQ(breed->Text, "4: BAJA5");
}

TEST(Kavorintje, StationaryCameraEmptiesTheMarkColumnsOfLines) {
  Proef p;
  Module1::records().alg_waarden[4] = "C";
  p.w("2", "BAB2A");
  p.w("4", "BAB2A");
  diagram::kavorintje(p.node);
  ASSERT_GE(Module1::waarnemingentabel_rijen(), 1);
  // The line still gets its number; just the columns that mark its start and end are blanked.
  EXPECT_EQ(Proef::cel(0, 6), "1");
  for (int k : {13, 20, 21, 22}) EXPECT_EQ(Proef::cel(0, k), "") << k;
}

TEST(Kavorintje, AManholeEvaluatesByItsReferencePoint) {
  Proef p("*PUT");
  Module1::records().put_waarden[9] = "A";
  p.w("1.5", "DAB2A", "C");
  p.w("2", "DDB", "H");
  diagram::kavorintje(p.node);
  auto& e = Module1::evaluatie();
  EXPECT_EQ(e.eind_knooppunt, 50);
  EXPECT_EQ(e.begin_knooppunt, 50);
  ASSERT_EQ(Module1::waarnemingentabel_rijen(), 2);
  // pass 2 only, from the last child; L is the largest distance
  EXPECT_EQ(Proef::cel(0, 2), "DDB");
  // The largest distance is 2, so the observation at 2 comes out at 2 - 2 = 0.
  EXPECT_EQ(Proef::cel(0, 0), "0");
  EXPECT_EQ(Proef::cel(1, 2), "DAB2A");
  EXPECT_EQ(Proef::cel(1, 13), "C");
}

TEST(Kavorintje, UnderNBNAnObservationWithoutARuleHasNoClass) {
  Proef p;
  Module1::state().inspectiesysteem = 1;
  p.w("2", "BBA", "1", "", "30");
  p.w("3", "BCAA", "1", "A");
  diagram::kavorintje(p.node);
  EXPECT_EQ(Proef::cel(0, 3), "4");
  // The class 4 of the row before must not carry over to a code without a rule.
  EXPECT_TRUE(Proef::leeg(1, 3));
}

TEST(Kavorintje, FiveHundredRowsFitTheFiveHundredAndFirstStops) {
  for (int n : {500, 501}) {
    Proef p;
    // The distances wrap at 50 to stay within the pipe, and BDA yields one plain row per
    // observation. Both rounds end at 500 rows, so the message is what tells them apart.
    for (int i = 0; i < n; ++i) p.w(std::to_string(i % 50), "BDA");
    diagram::kavorintje(p.node);
    EXPECT_EQ(Module1::waarnemingentabel_rijen(), 500);
    EXPECT_EQ(p.meldingen().size(), n == 500 ? 0u : 1u);
    if (n == 501) {
      EXPECT_EQ(p.meldingen()[0], "Waarnemingentabel vol");
    }
  }
}

TEST(Kavorintje, OutOfRangeNumbersCountAsNoneAndTheTransientFunctionKeepsStoredOnes) {
  Proef p;
  Module1::state().programmafunctie = "tijdelijk";
  // The stub inserts nothing and reports false, which keeps the tree as w() built it.
  diagram::evaluatiehaken().regel_in_boom_invoegen = [](platform::Knoop*, const std::string&) { return false; };
  p.w("2", "BAB2A", "1", "", "", "", "-5", "A");
  p.w("6", "BAF2B", "1", "", "", "", "7", "A");
  p.w("9", "BAF1B", "1", "", "", "", "7", "B");
  diagram::kavorintje(p.node);
  // The stored -5 is out of range and is replaced by the first free number, 1, while the 7 below
  // is kept.
  EXPECT_EQ(Proef::cel(0, 6), "1");
  EXPECT_EQ(Proef::cel(1, 6), "7");
}

TEST(KavorintjeAlleen, ReducedEvaluationWithoutWritesOrStopDistances) {
  Proef p;
  auto& e = Module1::evaluatie();
  // Marker values: this variant must leave both distances as they are, even though a BCE row is
  // present.
  e.eind_knooppunt = 7;
  e.begin_knooppunt = 3;
  p.w("2", "BAB1A");          // class 1: no row at all
  p.w("4", "BAK4B", "1", "D");  // a line here, numbered
  p.w("6", "BDB");
  p.w("8", "BCE");
  const auto voor = p.cellen();
  diagram::kavorintje_alleen(p.node);
  ASSERT_EQ(Module1::waarnemingentabel_rijen(), 3);
  EXPECT_EQ(Proef::cel(0, 2), "BAK4B");
  EXPECT_EQ(Proef::cel(0, 6), "1");
  EXPECT_EQ(Proef::cel(0, 1), "8");  // runs to the default end
  EXPECT_EQ(Proef::cel(1, 7).substr(0, 3), "   ");  // the remark of a BDB (blank here)
  // The columns that the full evaluation fills for line marks stay empty here.
  for (int k = 19; k < 24; ++k) EXPECT_TRUE(Proef::leeg(0, k)) << k;
  EXPECT_EQ(e.eind_knooppunt, 7);
  EXPECT_EQ(e.begin_knooppunt, 3);
  EXPECT_EQ(p.cellen(), voor);
  EXPECT_TRUE(Module1::state().waarnemingen_geladen);
}

}  // namespace
