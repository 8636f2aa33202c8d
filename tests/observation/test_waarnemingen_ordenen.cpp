/*
 * Checks how one pass orders, marks and numbers the observations under a pipe or manhole row of a
 * tree. Rijen builds the parent and its children from short literals. A test then sets the shared
 * pipe or manhole values it needs, calls ordenen(), and reads texts, marks and icons back from the
 * tree. The count of open continuous defects and the film positions come from the shared
 * doorlopend(), not from the tree. The shared values must be in place before ordenen(), since
 * positions are worked out during that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"

using Module1::doorlopend;

namespace {

// One observation as typed. richting is "1" or "2" under a pipe, "A" or "B" under a manhole, or a
// blank for none. teken "A" starts a continuous defect and "B" stops it; nummer ties the two
// together.
struct OrdenWaarneming {
  std::string afstand, richting, code, teken = "", nummer = "", video = "", tijd = "";
};

// Pads with blanks to exactly n characters, and also cuts a longer text: "10" with n = 6 gives "10
// ", hence the expected text "10    : BAC1".
std::string links(std::string t, size_t n) {
  t.resize(n, ' ');
  return t;
}

// A pipe (or manhole) row with one child per observation, in the order given; each child starts
// with icon 9 and a stale mark in cell 1, so that what the pass sets is seen.
struct Rijen {
  // Declared before the tree, so it is set up first and torn down last.
  testsupport::Omgeving o;
  platform::Boom boom;
  platform::Knoop* knoop = nullptr;

  Rijen(const std::vector<OrdenWaarneming>& waarnemingen, bool put = false) {
    knoop = boom.ExtractNode(boom.Add("R1"));
    knoop->SetCell(1000, put ? "*PUT|P1" : "*RIOO|R1");
    for (const auto& w : waarnemingen) {
      Module1::Waarrecord r;
      r.wissen();
      r.waar_afstand = w.afstand;
      r.waar_putonderdeel = w.richting;
      r.waar_doorlopend_teken = w.teken;
      r.waar_doorlopend_nummer = w.nummer;
      // The record gets only the first three characters. The digit of "BDA2" stands in the row's
      // text alone, so an order of BDA1 before BDA2 can come only from that text.
      r.waar_hoofdcode = w.code.substr(0, 3);
      r.waar_digitale_video = w.video;
      r.waar_videotijd = w.tijd;
      platform::Knoop* kind = boom.ExtractNode(knoop->Add(links(w.afstand, 6) + ": " + w.code, 0, 9, 9));
      kind->SetCell(1000, Module1::waarregel_samenstellen(r));
      kind->SetCell(1, "oud");
    }
  }
  void ordenen() { Module1::waarnemingen_van_knoop_bijwerken(knoop); }
  std::vector<std::string> teksten() const {
    std::vector<std::string> v;
    for (int i = 0; i < knoop->Count(); ++i) v.push_back(knoop->Item(i)->Text);
    return v;
  }
  std::vector<std::string> markeringen() const {
    std::vector<std::string> v;
    for (int i = 0; i < knoop->Count(); ++i) v.push_back(knoop->Item(i)->Cells(1));
    return v;
  }
  std::vector<int> iconen() const {
    std::vector<int> v;
    for (int i = 0; i < knoop->Count(); ++i) {
      // Both icon indexes of a row must change together; a difference is reported here, whichever
      // test asks for the icons.
      EXPECT_EQ(knoop->Item(i)->SelectedIndex, knoop->Item(i)->ImageIndex);
      v.push_back(knoop->Item(i)->ImageIndex);
    }
    return v;
  }
  // The marker and number of each row's own line, to tell rows with equal texts apart.
  std::vector<std::string> tekens() const {
    std::vector<std::string> v;
    // The marker is the character at index 15 of the stored line; substr throws if the line is
    // shorter than that.
    for (int i = 0; i < knoop->Count(); ++i) v.push_back(knoop->Item(i)->Cells(1000).substr(15, 1));
    return v;
  }
};

using Teksten = std::vector<std::string>;

}  // namespace

TEST(WaarnemingenOrdenen, PositionsFromEitherEndOfThePipe) {
  // Direction 2 is measured from the far end: with length 50, distance 12 lies at 50 - 12 = 38. A
  // length of 0 is replaced by 100, which gives 88. Either way the row follows the one at 10.
  for (const auto& [lengte, tweede] : {std::pair<std::string, double>{"     50", 38}, {"      0", 88}}) {
    Rijen t({{"12", "2", "BAB2"}, {"10", "1", "BAC1"}});
    Module1::records().riool_waarden[24] = lengte;
    t.ordenen();
    EXPECT_EQ(t.teksten(), (Teksten{"10    : BAC1", "12    : BAB2"})) << lengte;
    EXPECT_EQ(doorlopend().film_posities[2].positie, tweede);
    EXPECT_EQ(t.iconen(), (std::vector<int>{0, 1}));
    EXPECT_EQ(t.markeringen(), (Teksten{"", ""}));  // a mark of an earlier order does not stay
  }
}

// With length 100, distance 95 in direction 2 is position 5. At one position a start precedes its
// stop in direction 1, but follows it in direction 2. Direction 1 goes before direction 2, BDA
// before other codes, BCDXP to the front and BCEXP to the end. "0,5" and "0.5" are the same
// position, and a distance that is no number sorts ahead of both.
TEST(WaarnemingenOrdenen, RulesForObservationsAtOnePosition) {
  struct Geval {
    std::vector<OrdenWaarneming> in;
    Teksten teksten;
    std::string tekens;
  };
  const std::vector<Geval> gevallen = {
      {{{"5", "1", "BAB2", "B", "01"}, {"5", "1", "BAB2", "A", "01"}}, {"5     : BAB2", "5     : BAB2"}, "AB"},
      {{{"95", "2", "BAB2", "A", "01"}, {"95", "2", "BAB2", "B", "01"}}, {"95    : BAB2", "95    : BAB2"}, "BA"},
      {{{"3", "1", "BAF2"}, {"3", "1", "BAB4"}}, {"3     : BAF2", "3     : BAB4"}, ""},
      {{{"3", "1", "BDA2"}, {"3", "1", "BAC"}, {"3", "1", "BDA1"}}, {"3     : BDA1", "3     : BDA2", "3     : BAC"}, ""},
      {{{"97", "2", "BDA1"}, {"3", "1", "BDA2"}}, {"3     : BDA2", "97    : BDA1"}, ""},  // direction 1 first
      {{{"50", "2", "BAA3"}, {"50", "2", "BAA2"}, {"50", "1", "BAK"}}, {"50    : BAK", "50    : BAA2", "50    : BAA3"}, ""},
      {{{"0", "1", "BAA2"}, {"0", "1", "BAC1"}, {"0", "1", "BCDXP"}, {"4", "1", "BCEXP"}, {"4", "1", "BAB2"}},
       {"0     : BCDXP", "0     : BAA2", "0     : BAC1", "4     : BAB2", "4     : BCEXP"}, ""},
      {{{"0,5", " ", "BCDXP"}, {"0.5", "1", "BAA2"}, {"x", "1", "BAB"}}, {"x     : BAB", "0,5   : BCDXP", "0.5   : BAA2"}, ""},
  };
  for (const auto& g : gevallen) {
    Rijen t(g.in);
    Module1::records().riool_waarden[24] = "    100";
    t.ordenen();
    if (!g.teksten.empty()) {
      EXPECT_EQ(t.teksten(), g.teksten) << g.in[0].code;
    }
    // Compared only for the cases whose rows have equal texts, where a swap would not show in
    // teksten.
    if (!g.tekens.empty()) {
      std::string tekens;
      for (const auto& s : t.tekens()) tekens += s;
      EXPECT_EQ(tekens, g.tekens) << g.in[0].code;
    }
  }
}

// In direction 1 a plain row gets icon 0, a stop 3, and a start 2, or 6 once a later stop with its
// number and direction is found. In direction 2 a plain row gets 1, a stop 5 and a tied start 7. A
// row without a direction keeps its icon 9; there a stop is still marked and counted, a start is
// not.
TEST(WaarnemingenOrdenen, ContinuousDefectsAreMarkedAndCounted) {
  struct Geval {
    std::vector<OrdenWaarneming> in;
    Teksten markeringen;
    std::vector<int> iconen;
    int open;
  };
  const std::vector<Geval> gevallen = {
      {{{"5", "1", "BAB2", "A", "01"}, {"7", "1", "BAB2", "", "01"}, {"9", "1", "BAB2", "B", "01"}},
       {"Start", "Change", "Stop"}, {6, 0, 3}, 0},
      {{{"5", "1", "BAB2", "A", "01"}, {"7", "1", "BAB2", "", "01"}}, {"Start", "Change"}, {2, 0}, 1},
      {{{"5", "2", "BAB2", "B", "01"}, {"9", "2", "BAB2", "A", "01"}}, {"Start", "Stop"}, {7, 5}, 0},
      {{{"5", "1", "BAB2", "A", "01"}, {"9", "1", "BAB2", "B", "02"}}, {"Start", "Stop"}, {2, 3}, 0},  // another number
      {{{"5", "1", "BAB2", "A", "01"}, {"9", "2", "BAB2", "B", "01"}}, {"Start", "Stop"}, {2, 5}, 0},  // another direction
      {{{"5", "1", "BAC"}, {"9", "1", "BAB2", "B", "04"}}, {"", "Stop"}, {0, 3}, -1},
      {{{"5", "1", "BAC"}, {"9", " ", "BAB2", "B", "04"}}, {"", "Stop"}, {0, 9}, -1},
      {{{"5", " ", "BAB2", "A", "04"}, {"9", "1", "BAC"}}, {"", ""}, {9, 0}, 0},
      // numbers that are no numbers 0-99 tie nothing together and mark no change
      {{{"5", "1", "BAB2", "A", "xy"}, {"7", "1", "BAB2", "", "-1"}, {"9", "1", "BAB2", "B", "xy"}},
       {"Start", "", "Stop"}, {2, 0, 3}, 0},
  };
  for (const auto& g : gevallen) {
    Rijen t(g.in);
    t.ordenen();
    EXPECT_EQ(t.markeringen(), g.markeringen) << g.in[1].afstand << g.in[1].richting << g.in[1].teken;
    EXPECT_EQ(t.iconen(), g.iconen) << g.in[1].afstand << g.in[1].richting << g.in[1].teken;
    // Starts add one and stops take one off without looking at the number: "01" started and "02"
    // stopped gives 0, a lone stop -1.
    EXPECT_EQ(doorlopend().open_doorlopende, g.open);
  }
  // A single observation is left as it is.
  Rijen een({{"5", "1", "BAB2", "A", "01"}});
  // A leftover count from an earlier row must be reset even though the single child itself is not
  // touched.
  doorlopend().open_doorlopende = 4;
  een.ordenen();
  EXPECT_EQ(een.markeringen(), Teksten{"oud"});
  EXPECT_EQ(een.iconen(), std::vector<int>{9});
  EXPECT_EQ(doorlopend().open_doorlopende, 0);
}

TEST(WaarnemingenOrdenen, ManholeDistancesWithEitherSeparatorInEitherLocale) {
  for (const std::string teken : {",", "."}) {
    for (const std::string punt : {"A", "B"}) {
      // The stop lies at 2.5 and the start at 3. From point A these become 7.5 and 7, so the start
      // comes first and is tied (7). From point B the stop comes first, so the start stays untied
      // (2). The icon set follows the measuring point, not the row's own "A" or "B".
      Rijen t({{"2,5", "A", "DAB2", "B", "01"}, {"3", "A", "DAB2", "A", "01"}, {"2.5", "B", "DAC"}, {"2.4", "B", "DAA"}},
              true);
      Module1::state().decimaalteken = teken;
      Module1::records().put_waarden[9] = punt;
      t.ordenen();
      if (punt == "A") {  // measured from point A: 10 minus the distance
        EXPECT_EQ(t.teksten(), (Teksten{"3     : DAB2", "2,5   : DAB2", "2.5   : DAC", "2.4   : DAA"})) << teken;
        EXPECT_EQ(t.iconen(), (std::vector<int>{7, 5, 1, 1})) << teken;
      } else {
        EXPECT_EQ(t.teksten(), (Teksten{"2.4   : DAA", "2,5   : DAB2", "2.5   : DAC", "3     : DAB2"})) << teken;
        EXPECT_EQ(t.iconen(), (std::vector<int>{0, 3, 0, 2})) << teken;
      }
    }
  }
}

TEST(WaarnemingenOrdenen, FilmPositionsFollowTheOrder) {
  Rijen t({{"9", "1", "BAC", "", "", "B.mpg", "0:00:09"}, {"1", "1", "BAC", "", "", "A.mpg", "error"},
           {"5", "1", "BAC", "", "", "A.mpg", ""}});
  t.ordenen();
  const auto& f = doorlopend().film_posities;
  EXPECT_EQ(Module1::bijsnijden(f[0].video), "A.mpg");
  // Entry 0 stands ahead of the first observation, with that one's video at time zero; the
  // observations begin at entry 1.
  EXPECT_EQ(f[0].tijd, "0:00:00");
  // The time "error" is replaced by zero, while the empty time of the next row stays empty.
  EXPECT_EQ(f[1].tijd, "00:00:00");
  EXPECT_EQ(Module1::bijsnijden(f[2].tijd), "");
  EXPECT_EQ(Module1::bijsnijden(f[3].tijd), "0:00:09");
  // wissels counts the changes of video so far: A.mpg, A.mpg, B.mpg gives 0, 0, 1.
  EXPECT_EQ((std::vector<int>{f[1].wissels, f[2].wissels, f[3].wissels}), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ((std::vector<double>{f[1].positie, f[2].positie, f[3].positie}), (std::vector<double>{1, 5, 9}));
  EXPECT_EQ(f[3].richting, "1");
  EXPECT_TRUE(f[4].video.empty());
  // The shared record holds the last line read.
  EXPECT_EQ(Module1::records().waar_afstand.getrimd(), "9");
}

TEST(WaarnemingenOrdenen, ManyChildrenAreOrderedAndMarkedWhole) {
  std::vector<OrdenWaarneming> in;
  // Distances run down from 75.9 to 1.0, two rows to each, so the input is in reverse order and
  // full of ties.
  for (int i = 1499; i >= 0; --i) in.push_back({std::to_string(i / 20 + 1) + "." + std::to_string(i % 20 / 2), "1", "BAC"});
  in.back() = {"0", "1", "BAB2", "A", "07"};
  // The start at 0 was entered last and the stop at 99 first. They must end up around all the
  // other rows and still be tied, which icon 6 on the first row shows.
  in.front() = {"99", "1", "BAB2", "B", "07"};
  Rijen t(in);
  t.ordenen();
  ASSERT_EQ(t.knoop->Count(), 1500);
  EXPECT_EQ(t.knoop->Item(0)->Text, "0     : BAB2");
  EXPECT_EQ(t.knoop->Item(1499)->Text, "99    : BAB2");
  EXPECT_EQ(t.knoop->Item(0)->ImageIndex, 6);
  EXPECT_EQ(t.knoop->Item(1499)->Cells(1), "Stop");
  EXPECT_EQ(doorlopend().open_doorlopende, 0);
  const auto& f = doorlopend().film_posities;
  for (size_t i = 1; i + 1 < f.size(); ++i) EXPECT_LE(f[i].positie, f[i + 1].positie) << i;
}
