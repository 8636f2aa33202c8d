/*
 * Feeds small pieces of slope data straight to the reader, without a file or a window, and
 * compares the rows it fills. The entry in List1 supplies the length and the marker, while the
 * slope file's name and the rmb_bron flag decide how the data are read. Most tests are tables of
 * cases that go through viewer, waardenin and then kolom with verwacht. The program state and the
 * dialogs are shared, so an Omgeving is set up before a viewer is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/getallen.h"
#include "core/module1.h"
#include "slope/helling.h"

namespace {

using slope::Helling;

// A viewer whose file 1 holds `data`, read from its start, with `entry` as current list entry.
Helling viewer(const std::string& entry, const std::string& data, bool rmb = false) {
  Helling h;
  h.List1.toevoegen(entry);
  h.List1.huidig = 0;
  h.bron = data;
  h.rmb_bron = rmb;
  h.waarden_legen();
  return h;
}

// Rows count from 1; column 1 holds the positions and column 2 the inclinations. An empty value
// comes out as 0 here, so a test that must tell empty from 0 has to look at waarden itself.
std::vector<double> kolom(const Helling& h, int k) {
  std::vector<double> uit;
  for (long i = 1; i <= h.aantal_waarden; ++i) uit.push_back(slope::getal(h.waarden[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]));
  return uit;
}

void verwacht(const std::vector<double>& gekregen, const std::vector<double>& verwacht) {
  // Unequal sizes end this function before the loop can index past the shorter list. They do not
  // end the test that called it.
  ASSERT_EQ(gekregen.size(), verwacht.size());
  for (std::size_t i = 0; i < verwacht.size(); ++i) EXPECT_NEAR(gekregen[i], verwacht[i], 1e-9) << "row " << i + 1;
}

TEST(HellingGetal, StopsAtAnInnerBlank) {
  struct Geval {
    const char* tekst;
    double waarde;
  };
  // Leading blanks are skipped and an exponent counts, but reading stops at the first character
  // that does not fit; text without a number gives 0.
  const Geval gevallen[] = {{"  12.5", 12.5}, {"12 3", 12}, {"12E3", 12000}, {"-.5x", -0.5}, {"", 0}, {"abc", 0}, {" 3.2 ", 3.2}};
  for (const auto& g : gevallen) EXPECT_DOUBLE_EQ(slope::helling_getal(g.tekst), g.waarde) << g.tekst;
  EXPECT_DOUBLE_EQ(Module1::getal_lezen("12 3"), 123);  // the ordinary rule is unchanged
}

TEST(WaardeninHEL, PositionsBackFromTheLengthAndReversal) {
  std::string blok;
  for (int i = 1; i <= 100; ++i) blok += std::to_string(i / 10.0) + "," + std::to_string(i % 7) + "\r\n";
  std::vector<double> pos, hel;
  // With a length of 10 the sample "0.1,1" becomes position 9.9 and inclination -1: the distance
  // is taken off the length and the sign turns.
  for (int i = 1; i <= 100; ++i) pos.push_back(10 - i / 10.0), hel.push_back(-(i % 7));
  {
    testsupport::Omgeving omg;
    Module1::state().hellingbestand = "/x/X_ALGEMEEN/a.HEL";  // the folder's name does not count
    // The third field, "3", must end up in helling_teken and the fourth is the length. The block
    // of pipe 13 behind the data must not add a row.
    auto h = viewer("*HELL,,3,10,12", blok + "*HELL,13\r\n1,1\r\n");
    h.waardenin();
    verwacht(kolom(h, 1), pos);
    verwacht(kolom(h, 2), hel);
    EXPECT_EQ(Module1::state().helling_teken, "3");
    EXPECT_EQ(omg.dialogs().piepjes, 0);
  }
  {
    testsupport::Omgeving omg;
    auto h = viewer("*HELL,,3,10,12", blok);
    // The tick turns the order of the rows round; positions and signs stay with their samples.
    h.Check5 = true;
    h.waardenin();
    std::reverse(pos.begin(), pos.end());
    std::reverse(hel.begin(), hel.end());
    verwacht(kolom(h, 1), pos);
    verwacht(kolom(h, 2), hel);
  }
}

TEST(WaardeninHEL, MalformedLines) {
  struct Geval {
    const char* naam;
    std::string data;
    std::vector<double> pos, hel;
    int piepjes;
  };
  // All cases have length 10. In the first, "xx" repeats "1,2" and gives 9 and -2 once more, after
  // which "3,4" gives 7 and -4. The distance 1011 gives 10 - 1011 = -1001: it beeps once but keeps
  // its row.
  const Geval gevallen[] = {
      {"line without comma repeats the one before", "1,2\r\nxx\r\n3,4\r\n", {9, 9, 7}, {-2, -2, -4}, 0},
      {"deleted block ends the block", "1,2\n$HELL,5\n3,4\n", {9}, {-2}, 0},
      {"CR-only line ends", "1,2\r3,4\r", {9, 7}, {-2, -4}, 0},
      {"first line without comma takes no row", "kop\r\n1,2\r\n", {9}, {-2}, 0},
      {"letters read 0", "a,b\r\n", {10}, {0}, 0},
      {"a distance far beyond the length beeps and stays", "1011,1\r\n", {-1001}, {-1}, 1},
      {"empty block", "", {}, {}, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving omg;
    auto h = viewer("*HELL,,,10,12", g.data);
    h.waardenin();
    verwacht(kolom(h, 1), g.pos);
    verwacht(kolom(h, 2), g.hel);
    EXPECT_EQ(omg.dialogs().piepjes, g.piepjes);
    // The third field of this entry is empty, which gives a blank as marker.
    EXPECT_EQ(Module1::state().helling_teken, " ");
  }
}

TEST(WaardeninElse, ByteSamples) {
  struct Geval {
    const char* naam;
    std::string data;
    bool vooruit;
    std::vector<double> pos, hel;
    int piepjes;
  };
  // A sample of 0 stands for 10 and one of 255 for -10, in a straight line between. Of "1234567"
  // the first five characters count, so 12345 goes through the same formula.
  const double t = 10 - 12345.0 / 255 * 20;
  // Backwards the positions start at the length, 2, and fall by 0.08 a sample: 2, 1.92, 1.84. The
  // sample 256 is out of range, beeps and takes the value before it, or 0 when there is none.
  const Geval gevallen[] = {
      {"bad sample takes the previous value", "0\r\n255\r\n256\r\n*ALG,2\r\n9\r\n", false, {2, 1.92, 1.84}, {10, -10, -10}, 1},
      {"first sample bad gives 0", "256\r\n0\r\n", false, {2, 1.92}, {0, 10}, 1},
      {"only five characters count", "1234567\r\n", false, {2}, {t}, 0},
      {"measured forwards starts at 0", "0\r\n0\r\n", true, {0.16, 0.24}, {10, 10}, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving omg;
    // The "_VLG" in the file's name selects the reader of byte samples.
    Module1::state().hellingbestand = "C:\\m\\X_VLG.HEL";
    auto h = viewer("*ALG,,,2,12", g.data);
    h.Check5 = g.vooruit;
    h.waardenin();
    verwacht(kolom(h, 1), g.pos);
    verwacht(kolom(h, 2), g.hel);
    EXPECT_EQ(omg.dialogs().piepjes, g.piepjes);
  }
}

// An *MRIO line of the given distance, marker, kind, unit, value and power.
std::string mrio(const std::string& d, const std::string& teken, const std::string& soort, const std::string& eenheid,
                 const std::string& waarde, const std::string& macht = "") {
  // The numbers go in as text, so a case can write ".5" or "-3" just as a file might. Without a
  // power its field stays empty.
  return "*MRIO|" + d + "|" + teken + "|12||||||||" + soort + "|" + eenheid + "|" + waarde + "|" + macht + "|\r\n";
}

TEST(WaardeninRMB, KindsAndUnits) {
  struct Geval {
    const char* naam;
    std::string data;
    bool vooruit;
    std::vector<double> pos, hel;
    int meldingen;
  };
  // Heights 100 and 110 with power -3 are 0.100 and 0.110; the rise of 0.010 over 0.5 m is 2
  // percent, stored as -2. The first row has no neighbour before it and gets 0. In the second case
  // the 300 at the repeated distance is dropped, so it does not affect that result.
  const Geval gevallen[] = {
      {"heights give the inclination between neighbours",
       mrio("0", "2", "C", "B", "100", "-3") + mrio(".5", "2", "C", "B", "110", "-3"), false, {0, 0.5}, {0, -2}, 0},
      {"a repeated distance takes no row",
       mrio("0", "2", "C", "B", "100", "-3") + mrio("0", "2", "C", "B", "300", "-3") + mrio(".5", "2", "C", "B", "110", "-3"),
       false, {0, 0.5}, {0, -2}, 0},
      {"A/F in percent, marker 1 reverses", mrio("1", "1", "A", "F", "2") + mrio("2", "1", "A", "F", "3"), false, {2, 1}, {-3, -2}, 0},
      {"marker 1 and forwards reverse twice", mrio("1", "1", "A", "F", "2") + mrio("2", "1", "A", "F", "3"), true, {1, 2}, {-2, -3}, 0},
      {"A/B empty, A/E a message per line, unknown kind empty",
       mrio("1", "2", "A", "B", "5") + mrio("2", "2", "A", "E", "5") + mrio("3", "2", "A", "E", "5") + mrio("4", "2", "Q", "Z", "5"),
       false, {1, 2, 3, 4}, {0, 0, 0, 0}, 2},
      {"next pipe ends the lines", mrio("1", "2", "A", "F", "2") + "*RIOO|x\r\n" + mrio("2", "2", "A", "F", "3"), false, {1}, {-2}, 0},
      {"line without | repeats the one before", mrio("1", "2", "A", "F", "2") + "rommel\r\n", false, {1, 1}, {-2, -2}, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving omg;
    Module1::state().hellingbestand = "/m/X.RMB";
    auto h = viewer("*RIOO,,,3,12", g.data, true);
    // Marker 1 and this tick each turn the rows round, so together they restore the order of the
    // file.
    h.Check5 = g.vooruit;
    h.waardenin();
    verwacht(kolom(h, 1), g.pos);
    verwacht(kolom(h, 2), g.hel);
    EXPECT_EQ(h.rmb_meldingen, g.meldingen);
    EXPECT_EQ(static_cast<int>(omg.dialogs().getoond.size()), g.meldingen);
  }
}

TEST(WaardeninRMB, EmptyInclinationStaysEmpty) {
  testsupport::Omgeving omg;
  auto h = viewer("*RIOO,,,3,12", mrio("1", "2", "A", "B", "5"), true);
  h.waardenin();
  ASSERT_EQ(h.aantal_waarden, 1);
  // Checked on the value itself, because kolom would show 0 for it.
  EXPECT_FALSE(h.waarden[1][2].has_value());
}

TEST(Waardenin, NoBoundOnTheNumberOfSamples) {
  testsupport::Omgeving omg;
  std::string blok;
  for (int i = 0; i < 15000; ++i) blok += "1,1\r\n";
  auto h = viewer("*HELL,,,10,12", blok);
  // The tick makes the reversal run over all the rows as well, not just the reading.
  h.Check5 = true;
  h.waardenin();
  EXPECT_EQ(h.aantal_waarden, 15000);
}

}  // namespace
