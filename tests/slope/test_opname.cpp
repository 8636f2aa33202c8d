// The live slope recorders without their windows: the slope file, the sampling, the device
// read-outs and the calibration.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/meldingen.h"
#include "platform/schrijffout.h"
#include "platform/settings.h"
#include "slope/opname.h"

namespace {

using platform::Waarde;

// A data unit whose answers the test sets; a member given no answer fails as a missing one.
class Proefunit : public platform::de_stuurprogramma {
 public:
  // Each queue scripts the answers of one kind of reading, handed out from the front by neem().
  std::deque<Waarde> afstanden, hellingen, groepen, statussen;
  std::string laatste_helling_lid;
  std::vector<std::string> opdrachten;
  Waarde afstand() override { return neem(afstanden, "afstand"); }
  Waarde helling_instant() override { return helling("helling_instant"); }
  Waarde helling_instant_60() override { return helling("helling_instant_60"); }
  Waarde helling_instant_ana() override { return helling("helling_instant_ana"); }
  Waarde ADomzetter0() override { return helling("ADomzetter0"); }
  Waarde helling_groep() override { return neem(groepen, "helling_groep"); }
  Waarde helling_status() override { return neem(statussen, "helling_status"); }
  void helling_achterwaarts() override { opdrachten.push_back("achterwaarts"); }
  void hellingmeting_starten() override { opdrachten.push_back("starten"); }
  void hellingmeting_initialiseren() override { opdrachten.push_back("initialiseren"); }
  // presets: refused as a unit that does not acknowledge them, or taken
  bool voorzetten_geweigerd = false;
  void afstand(Waarde& w) override { voorzetten("afstand", w); }
  void afstand2(Waarde& w) override { voorzetten("afstand2", w); }

 private:
  // The refusal is thrown before the command is noted, so opdrachten lists only the presets that
  // were taken.
  void voorzetten(const std::string& lid, const Waarde& w) {
    if (voorzetten_geweigerd) throw platform::Schrijffout("DE not responding");
    opdrachten.push_back(lid + " " + w.tekst());
  }
  Waarde helling(const std::string& lid) {
    // The name is noted before the queue is read, so a test can see which member was called even
    // when that call fails.
    laatste_helling_lid = lid;
    return neem(hellingen, lid);
  }
  // The last answer stays in the queue and is repeated: {a, b} gives a, b, b and so on. An empty
  // queue must end in ontbreekt(), because front() on an empty deque is undefined.
  static Waarde neem(std::deque<Waarde>& rij, const std::string& lid) {
    if (rij.empty()) ontbreekt(lid);
    Waarde w = rij.front();
    if (rij.size() > 1) rij.pop_front();
    return w;
  }
};

struct Opname : ::testing::Test {
  testsupport::Omgeving o;
  std::shared_ptr<Proefunit> unit = std::make_shared<Proefunit>();
  slope::Liveopname r;
  std::string hel = o.pad("R1.HEL");

  // The port, the unit type and the device object live in global state and are set before each
  // test. Text7 is the offset at which recorded positions start: with a start distance of 20, a
  // reading of 19.97 is written at 1.4 + 0.03 = 1.43.
  void SetUp() override {
    auto& s = Module1::state();
    s.de_poort_open = true;
    s.de_type = 1;
    Module1::apparaten().objde = unit;
    r.v.Text6 = "25";
    r.v.Text7 = "1.4";
  }
  // The fake unit is held by the global device set, so it is released here lest it reach the next
  // test.
  void TearDown() override { Module1::apparaten_reset(); }
  std::string inhoud() { return testsupport::lees_bestand(hel); }
  // The reading `afstand` with the inclination `helling`, one tick; the line it appended, if any.
  std::string tik(const std::string& afstand, const std::string& helling) {
    // Both queues are replaced by a single answer, so it is repeated however often the tick reads
    // it.
    unit->afstanden = {Waarde(afstand)};
    unit->hellingen = {Waarde(helling)};
    const auto voor = inhoud().size();
    r.tik();
    // Cutting at the earlier size leaves just what this tick wrote, which works because the
    // recorder appends. An empty result means that no sample was recorded.
    return inhoud().substr(voor);
  }
  // Opening writes the header line. Text8 holds the distance of the last recorded sample, so it
  // must begin at the start distance for the first step to be measured properly.
  void starten(const std::string& d0) {
    ASSERT_TRUE(r.bestand.openen(hel, "12"));
    r.startafstand = d0;
    r.v.Text8 = d0;
  }
};

TEST(SlopeFile, PathHeaderAndBlockCount) {
  testsupport::Omgeving o;
  EXPECT_EQ(slope::opname_pad(o.pad("A.SUF")), o.pad("A.HEL"));
  std::ofstream(o.pad("B.hel")) << "";
  // An existing file with a lower-case extension is reused, where otherwise the path would end in
  // .HEL.
  EXPECT_EQ(slope::opname_pad(o.pad("B.RIB")), o.pad("B.hel"));
  EXPECT_EQ(slope::opname_kop(" 12 "), "*HELL, 12 ");

  // A block is counted for each line whose first field is *HELL and whose second field equals the
  // id once blanks are trimmed on both sides. Data lines and other ids do not count.
  const struct {
    const char* inhoud;
    const char* id;
    int aantal;
  } gevallen[] = {
      {"*HEL", "12", 0},  // four bytes: no blocks
      {"*HELL,12\r\n1.,2.\r\n*HELL,12\r\n", "12", 2},
      {"*HELL, 12\r\n", "12 ", 1},       // blanks of the converter and of the record
      {"$HELL,12\r\n*HELL,13\r\n", "12", 0},
      {"*HELL\r\n*HELL,12,x\r\n", "12", 1},  // no comma: no match; further fields ignored
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.inhoud);
    std::ofstream(o.pad("C.HEL"), std::ios::binary) << g.inhoud;
    EXPECT_EQ(slope::aantal_blokken(o.pad("C.HEL"), g.id), g.aantal);
  }
  EXPECT_EQ(slope::aantal_blokken(o.pad("geen.HEL"), "12"), 0);
}

TEST(SlopeFile, LineShapesOfTheThreeRecorders) {
  // The flag selects one decimal, as 1.75 becomes 1.8, and without it three are kept, as 1.2345
  // becomes 1.235. Whole numbers keep their point and a fraction below 1 loses its leading zero.
  EXPECT_EQ(slope::pc_regel(12, 1.75, true), "12.,1.8");
  EXPECT_EQ(slope::pc_regel(0.5, 1.2345, false), ".5,1.235");
  EXPECT_EQ(slope::tolm_regel(1.5, "1.618"), "1.5,1.618");
  // A raw 128 gives 20 * 128 / 255 - 10 = 0.0392. A positive value has a blank where the minus
  // sign would stand, and the line ends with a blank.
  EXPECT_EQ(slope::dumo_regel(1.48, 20.0 * 128 / 255 - 10), "1.48, .0392156862745097 ");
  EXPECT_EQ(slope::dumo_regel(1.64, -10), "1.64,-10 ");
}

TEST(SlopeFile, MadeWhenMissingAndAppendedWhole) {
  testsupport::Omgeving o;
  slope::Opnamebestand b;
  // A missing file is created with its header, and the blank in the id is written as given.
  ASSERT_TRUE(b.openen(o.pad("N.HEL"), "7 "));
  ASSERT_TRUE(b.schrijven({"1.5,1.618", "1.6,1.618"}));
  b.sluiten();
  // a short file without a line end gets one before the next header
  std::ofstream(o.pad("K.HEL"), std::ios::binary) << "*HEL";
  ASSERT_TRUE(b.openen(o.pad("K.HEL"), "8"));
  EXPECT_EQ(testsupport::lees_bestand(o.pad("N.HEL")), "*HELL,7 \r\n1.5,1.618\r\n1.6,1.618\r\n");
  EXPECT_EQ(testsupport::lees_bestand(o.pad("K.HEL")), "*HEL\r\n*HELL,8\r\n");
}

TEST(SlopeFile, AFolderThatCannotBeWrittenStartsNothing) {
  testsupport::Omgeving o;
  // Root ignores folder permissions, so opening would succeed and the test would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
  // Mode 0555 lets the folder be entered but no file be created in it. The mode is put back at the
  // end so that the folder can be cleaned up.
  const std::string map = o.pad("dicht");
  ::mkdir(map.c_str(), 0555);
  slope::Opnamebestand b;
  EXPECT_FALSE(b.openen(map + "/X.HEL", "12"));
  EXPECT_FALSE(b.is_open());
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_NE(o.dialogs().getoond[0].tekst.find("X.HEL"), std::string::npos);
  ::chmod(map.c_str(), 0755);
}

TEST_F(Opname, MovingAverageCountsMissingReadingsAsZero) {
  // Text3 sets the number of readings n, and the sum is always divided by n, even while slots are
  // still empty: the first 2 gives 2 / 5 = 0.4, and the fifth reaches 2.
  r.v.Text3 = "5";
  std::vector<std::string> gemiddelden;
  for (int i = 0; i < 6; ++i) {
    tik("10", "2");
    gemiddelden.push_back(r.v.Text5);
  }
  EXPECT_EQ(gemiddelden, (std::vector<std::string>{"0.4", "0.8", "1.2", "1.6", "2", "2"}));
  // Shrinking n takes effect at the next tick, which then averages just the newest reading.
  r.v.Text3 = "1";
  tik("10", "3.5");
  EXPECT_EQ(r.v.Text5, "3.5");
  // more readings than the 501 slots: the average still covers n of them
  r.v.Text3 = "600";
  // If only the 501 stored slots were summed but divided by 600, the result would be about 5.01
  // instead of 6.
  for (int i = 0; i < 600; ++i) tik("10", "6");
  EXPECT_EQ(r.v.Text5, "6");
}

TEST_F(Opname, StepModeRecordsEachTenthMetreMarkOnce) {
  // The unit type and the customer profile together switch on the step mode, in which positions
  // are written on whole tenths.
  Module1::state().de_type = 4;
  Module1::state().klantprofiel = "profiel_helling_stap_4";
  starten("23.6");
  const struct {
    const char* afstand;
    // From 23.6, a reading of 23.62 lies behind the start and gives nothing. 23.58 is 0.02 further
    // and is written at the next tenth, 1.5, not at 1.42. 23.52 falls in the same tenth and is
    // skipped, while 23.49 passes 23.5 and gives 1.6.
    const char* regel;
  } gevallen[] = {{"23.62", ""}, {"23.58", "1.5,2.\r\n"}, {"23.52", ""}, {"23.49", "1.6,2.\r\n"}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.afstand);
    EXPECT_EQ(tik(g.afstand, "2"), g.regel);
  }
}

TEST_F(Opname, OtherModeSkipsSmallStepsAndJumps) {
  starten("20");
  EXPECT_EQ(tik("19.97", "1.25"), "1.43,1.25\r\n");  // 3 cm
  EXPECT_EQ(tik("19.95", "1.25"), "");               // 2 cm from the last sample
  EXPECT_EQ(tik("7.9", "1.25"), "");                 // 12 m: a jump
  // The rejected jump must not move the last sample. Had Text8 become 7.9, the return to 19.9
  // would itself be a step of 12 m and recording would stay stuck.
  EXPECT_EQ(r.v.Text8, "19.97");
  EXPECT_EQ(tik("19.9", "1.25"), "1.5,1.25\r\n");
}

TEST_F(Opname, DegreesBecomePercent) {
  // Setting 1 marks the inclination as degrees, which become 100 times the tangent: 1 degree gives
  // 1.7455. The box keeps the full value, the file line rounds it to 1.746, or to 1.7 in step
  // mode.
  r.soort_hel = 1;
  starten("20");
  EXPECT_EQ(tik("19.9", "1"), "1.5,1.746\r\n");
  EXPECT_EQ(r.v.Text2_1, "1.74550668533051");
  Module1::state().de_type = 10;
  Module1::state().klantprofiel = "profiel_helling_stap_10";
  EXPECT_EQ(tik("19.8", "1"), "1.6,1.7\r\n");
}

TEST_F(Opname, MemberByUnitTypeAndSetting) {
  auto& s = Module1::state();
  const struct {
    int type;
    std::string bus, ede7;
    int tolm;
    const char* lid;
  } gevallen[] = {
      {5, "1", "", 0, "helling_instant_60"}, {5, "2", "", 0, "helling_instant"},
      {9, "1", "analoog", 0, "helling_instant_ana"}, {9, "1", "digitaal", 0, "helling_instant"},
      {4, "1", "", 1, "ADomzetter0"}, {10, "1", "", 0, "helling_instant"}, {3, "1", "", 0, "helling_instant"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.lid);
    s.de_type = g.type;
    s.bus_nummer = g.bus;
    r.ede7_type_helling = g.ede7;
    r.tolm_meetwaarde = g.tolm;
    // Clearing the name keeps a call from the previous row from passing as this row's result.
    unit->laatste_helling_lid.clear();
    tik("1", "0.5");
    EXPECT_EQ(unit->laatste_helling_lid, g.lid);
  }
  // an EDE7 setting outside its choices reads nothing
  s.de_type = 9;
  r.ede7_type_helling = "anders";
  unit->laatste_helling_lid.clear();
  tik("1", "0.5");
  EXPECT_EQ(unit->laatste_helling_lid, "");
  // With no member called, the tick must count as having no inclination, not as having read 0.
  EXPECT_FALSE(r.helling_gelezen());
}

TEST_F(Opname, ZandriftGivesDistanceWithTheInclination) {
  Module1::state().de_type = 2;
  starten("13");
  // One answer carries both values, split at the bar. The distance 12.3 lies 0.7 past the start of
  // 13, so the line is written at 1.4 + 0.7 = 2.1.
  unit->groepen = {Waarde("12.3|0.8")};
  r.tik();
  EXPECT_EQ(r.v.Text2_0, "12.3");
  EXPECT_EQ(r.v.Text2_1, "0.8");
  // Without the bar the reading is invalid: the distance becomes the failure value -999, the
  // inclination 0, and the file stays as it was.
  unit->groepen = {Waarde("12.3")};
  const auto voor = inhoud();
  r.tik();
  EXPECT_EQ(r.v.Text2_0, "-999");
  EXPECT_EQ(r.v.Text2_1, "0");
  EXPECT_EQ(inhoud(), voor);
  EXPECT_EQ(voor, "*HELL,12\r\n2.1,0.8\r\n");
}

TEST_F(Opname, AFailedReadingIsNoSample) {
  Module1::state().de_type = 4;
  Module1::state().klantprofiel = "profiel_helling_stap_4";
  starten("23.6");
  // Empty text, -999 and text that is no number all count as a failed reading, and a failure of
  // either value is enough to drop the sample.
  for (const auto& [afstand, helling] : std::vector<std::pair<std::string, std::string>>{
           {"", "2"}, {"-999", "2"}, {"abc", "2"}, {"22", ""}, {"22", "-999"}}) {
    SCOPED_TRACE(afstand + "/" + helling);
    EXPECT_EQ(tik(afstand, helling), "");
  }
  // a member that fails leaves nothing either, and the port closed reads nothing
  unit->afstanden.clear();
  r.tik();
  Module1::state().de_poort_open = false;
  r.tik();
  EXPECT_EQ(r.v.Text2_1, "");
  // Only the header from opening the file remains after all these ticks.
  EXPECT_EQ(inhoud(), "*HELL,12\r\n");
}

// A tick of a silent or failing unit is no measurement: the moving average goes on over the
// measurements there were.
TEST_F(Opname, TheMovingAverageTakesOnlyMeasurements) {
  starten("0");
  // With n = 2 the averages run 2 / 2 = 1, then (2 + 4) / 2 = 3. The last tick gives (4 + 6) / 2 =
  // 5, which holds only if the failed ticks between them took no slot: a stored 0 would have given
  // 3.
  r.v.Text3 = "2";
  tik("1", "2");
  EXPECT_EQ(r.v.Text5, "1");  // 2 and the empty slot
  tik("1.5", "4");
  EXPECT_EQ(r.v.Text5, "3");
  for (const auto& [afstand, helling] : std::vector<std::pair<std::string, std::string>>{{"2", "-999"}, {"2", ""}, {"2", "abc"}}) {
    SCOPED_TRACE(helling);
    tik(afstand, helling);
    EXPECT_EQ(r.v.Text5, "3");
  }
  unit->hellingen.clear();  // the member fails
  r.tik();
  EXPECT_EQ(r.v.Text5, "3");
  tik("2.5", "6");
  EXPECT_EQ(r.v.Text5, "5");
}

// A unit that falls silent while recording is shown to the crew in the window's notices, from the
// distance of its last reading, once its silence lasts; when it speaks again the gap is named from
// that distance to the next, in the user's language, and the file holds no line of the silence.
TEST_F(Opname, ASilentUnitIsShownAndItsGapNamed) {
  // The message texts must be loaded first, because the notices are compared with the texts for
  // numbers 1060 and 1061.
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  starten("0");
  r.v.Text4 = "loopt";
  // A wait of 0 makes the notice appear at the first silent tick, so the test needs no delay.
  r.stilte_seconden = 0;
  tik("1.2", "2");
  EXPECT_EQ(r.v.Text4, "loopt");
  const std::string voor = inhoud();
  struct Stil {
    const char* afstand;
    const char* helling;
  };
  for (const auto& [afstand, helling] : {Stil{"", "3"}, Stil{"-999", "-999"}, Stil{"2.0", ""}}) {
    SCOPED_TRACE(std::string(afstand) + "/" + helling);
    EXPECT_EQ(tik(afstand, helling), "");
    // The notice keeps naming 1.2, even in the row where a distance of 2.0 arrives, because
    // without an inclination that is no complete reading.
    EXPECT_EQ(r.v.Text4, platform::invullen(Module1::schermmelding(1060), {"1.2"}));
  }
  EXPECT_EQ(inhoud(), voor);
  EXPECT_NE(tik("2.9", "1"), "");
  // The first complete reading is recorded as usual and also closes the gap, from 1.2 to 2.9.
  EXPECT_EQ(r.v.Text4, platform::invullen(Module1::schermmelding(1061), {"1.2", "2.9"}));
  // the notice is in the user's language
  EXPECT_NE(Module1::schermmelding(1061).find("%2"), std::string::npos);
  // a silence shorter than the wait says nothing
  r.stilte_seconden = 3600;
  r.v.Text4 = "loopt";
  tik("", "");
  tik("3.5", "1");
  EXPECT_EQ(r.v.Text4, "loopt");
}

TEST_F(Opname, APresetTheUnitDoesNotTakeIsShownWithTheQuestionToSwitchItOff) {
  auto& s = Module1::state();
  const std::string uitzetten = Module1::schermmelding(869);
  // the unit's own counter and its second counter; each refused preset asks, as the crew gave it
  for (const auto& [teller, lid] : std::vector<std::pair<int, std::string>>{{0, "afstand"}, {2, "afstand2"}}) {
    SCOPED_TRACE(lid);
    s.alt_teller_type = teller;
    unit->voorzetten_geweigerd = false;
    unit->opdrachten.clear();
    r.afstand_zetten(12.5);
    EXPECT_EQ(unit->opdrachten, std::vector<std::string>{lid + " 12.5"});
    unit->voorzetten_geweigerd = true;
    // The second round shows that the question returns with each refusal and is not asked just
    // once.
    for (int i = 0; i < 2; ++i) {
      o.dialogs().getoond.clear();
      // The first answer closes the error message and the second declines to switch off, so the
      // port must still be open afterwards.
      o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
      r.afstand_zetten(3);
      EXPECT_EQ(o.dialogs().teksten(), (std::vector<std::string>{lid + ": DE not responding", uitzetten}));
      EXPECT_TRUE(s.de_poort_open);
    }
  }
}

// A Tolm group: 2, 32, 1, two bytes, the count, then the values low byte first.
std::string groep(const std::vector<int>& ruw, int aantal = -1) {
  // By default the count byte matches the values. Passing aantal lets a test announce a number of
  // its own.
  std::string g{2, 32, 1, 0, 0, static_cast<char>(aantal < 0 ? ruw.size() : aantal)};
  // A raw 300 is sent as 44 and then 1, since 300 = 1 * 256 + 44.
  for (int w : ruw) g += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
  return g + "\x03";
}

TEST_F(Opname, TolmStatusFields) {
  // The five leading bytes are filler that the decoder skips, so the status values start at the
  // sixth byte.
  const auto status = [](std::vector<int> b) { return std::string(5, 'x') + std::string(b.begin(), b.end()) + "\x03"; };
  const struct {
    std::vector<int> bytes;
    std::array<std::string, 5> velden;
  } gevallen[] = {
      {{0, 51, 10, 1, 0}, {"O.K", "51", "10", "Aan", "Teruguit"}},
      {{1, 0, 5, 0, 1}, {"Overloop", "0", "5", "Uit", "Vooruit"}},
      {{7, 3, 10, 2, 9}, {"Storing", "3", "10", "Storing", "Storing"}},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(slope::tolm_status(status(g.bytes)), g.velden);
  }
  // Five bytes hold no status value at all, so there is no result, while a sixth byte is enough
  // for the first field.
  EXPECT_FALSE(slope::tolm_status("12345"));
  EXPECT_EQ((*slope::tolm_status(std::string{1, 2, 3, 4, 5, 6}))[0], "Overloop");
  unit->statussen = {Waarde("")};
  r.v.Text13[1] = "7";
  r.status_lezen();
  // An empty answer leaves the boxes as they were instead of clearing them.
  EXPECT_EQ(r.v.Text13[1], "7");
}

struct Tolmgroep : Opname {
  void SetUp() override {
    // The base setup comes first because it installs the fake unit and the offset 1.4, and its
    // unit type is then replaced by 4.
    Opname::SetUp();
    Module1::state().de_type = 4;
    ASSERT_TRUE(r.bestand.openen(hel, "12"));
    r.v.Text13 = {"O.K", "3", "10", "Aan", "Teruguit"};
    r.v.Text14 = "0";
    r.v.Text11 = "0";
  }
  // The file starts with the header written on opening, so dropping that many characters leaves
  // the sample lines.
  std::string regels() { return inhoud().substr(std::string("*HELL,12\r\n").size()); }
};

TEST_F(Tolmgroep, ValuesBecomeLinesAndTheTravelMovesOn) {
  unit->groepen = {Waarde(groep({100, 100, 100}))};
  r.groep_uitlezen();
  EXPECT_EQ(r.v.Text2_1, "1.618");
  // Going backwards, each value lowers the travel by 0.1 and the position is the offset minus the
  // travel: 1.4 + 0.1 = 1.5 for the first, 1.7 for the third, ending at a travel of -0.3.
  EXPECT_EQ(regels(), "1.5,1.618\r\n1.6,1.618\r\n1.7,1.618\r\n");
  EXPECT_EQ(r.v.Text14, "-0.3");
  EXPECT_EQ(r.v.Text11, " 3");
  EXPECT_EQ(r.v.Text4, " 2 32 1 0 0");

  // forwards; a direction field "Storing" counts as backwards
  r.v.Text14 = "0";
  r.v.Text13[4] = "Vooruit";
  unit->groepen = {Waarde(groep({100, 100, 100}))};
  r.groep_uitlezen();
  // Forwards the travel grows, so the positions fall from 1.3 to 1.1.
  EXPECT_NE(regels().find("1.3,1.618\r\n1.2,1.618\r\n1.1,1.618\r\n"), std::string::npos);
  r.v.Text13[4] = "Storing";
  unit->groepen = {Waarde(groep({100}))};
  r.groep_uitlezen();
  // The travel stood at 0.3 after the forward group, and one value counted as backwards brings it
  // to 0.2.
  EXPECT_EQ(r.v.Text14, "0.2");
}

TEST_F(Tolmgroep, EmptyLargeShortAndMisplacedGroups) {
  r.v.Text2_0 = "25";
  unit->groepen = {Waarde(groep({}))};
  EXPECT_EQ(r.groep_uitlezen().waarden, 0);
  EXPECT_EQ(r.v.Text14, "0");  // the travel keeps its place
  EXPECT_EQ(regels(), "");

  // A count of 155 does not fit a signed char, so it must be read back as an unsigned byte. The
  // travel then moves 155 * 0.1 = 15.5.
  std::vector<int> veel(155, 100);
  std::string g = groep(veel, 155 % 256);
  unit->groepen = {Waarde(g)};
  EXPECT_EQ(r.groep_uitlezen().waarden, 155);
  EXPECT_EQ(r.v.Text14, "-15.5");

  // three announced, one and a half sent: one decoded, the travel moves on by three
  r.v.Text14 = "0";
  std::string kort = groep({100, 100, 100});
  // Nine bytes are the six of the heading plus three, so one value is whole and the second has
  // lost its high byte.
  kort.resize(9);
  unit->groepen = {Waarde(kort)};
  const auto voor = o.dialogs().getoond.size();
  const auto u = r.groep_uitlezen();
  EXPECT_EQ(u.soort, slope::Groepuitkomst::Soort::te_kort);
  EXPECT_EQ(u.waarden, 1);
  // The travel follows the announced count, not the decoded one, so later groups keep their place
  // along the pipe.
  EXPECT_EQ(r.v.Text14, "-0.3");
  EXPECT_EQ(o.dialogs().getoond.size(), voor + 1);

  std::string fout = groep({100});
  fout[1] = 33;
  unit->groepen = {Waarde(fout)};
  EXPECT_EQ(r.groep_uitlezen().soort, slope::Groepuitkomst::Soort::verkeerd_begin);
  // The total is compared with the count taken before the short group, which added one message, so
  // the wrong heading accounts for two.
  EXPECT_EQ(o.dialogs().getoond.size(), voor + 3);
}

TEST_F(Tolmgroep, CalibrationShowsButWritesNothing) {
  // While the calibration is visible the value is decoded and shown, but no line reaches the file.
  r.ijking_zichtbaar = true;
  unit->groepen = {Waarde(groep({100}))};
  r.groep_uitlezen();
  EXPECT_EQ(r.v.Text2_1, "1.618");
  EXPECT_EQ(regels(), "");
  r.ijking_zichtbaar = false;
  // Text93 holds the correction that is subtracted from each value: 1.618 - 1 = 0.618.
  r.v.Text93 = "1";
  unit->groepen = {Waarde(groep({100}))};
  r.groep_uitlezen();
  EXPECT_EQ(r.v.Text2_1, "0.618");
}

TEST(Calibration, TwoPhasesGiveTheMean) {
  testsupport::Omgeving o;
  slope::Ijking ij;
  // Type 7 is refused, while 4 and 10 can be calibrated.
  EXPECT_FALSE(ij.openen(7));
  ASSERT_TRUE(ij.openen(4));
  // Each call moves one step on: an empty text starts a phase and a reading ends it. After two
  // phases the outcome is (1.2 + 0.8) / 2 = 1.
  EXPECT_TRUE(ij.verder("").fase_begint);
  EXPECT_TRUE(ij.verder("1.2").fase_eindigt);
  EXPECT_TRUE(ij.verder("").fase_begint);
  EXPECT_TRUE(ij.verder("0.8").fase_eindigt);
  EXPECT_EQ(ij.uitkomst, "1");
  // The outcome is shown before it is stored: the setting still returns its default, and one more
  // call saves it and closes the calibration.
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", slope::kSectie, "ijking_tolm", "-"), "-");
  EXPECT_EQ(ij.verder("").opgeslagen, "1");
  EXPECT_EQ(ij.stap(), slope::Ijking::Stap::dicht);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", slope::kSectie, "ijking_tolm", "-"), "1");

  ASSERT_TRUE(ij.openen(10));
  ij.verder("");
  // Breaking off during the first phase closes the calibration and leaves the stored value of 1
  // alone.
  ij.afbreken();
  EXPECT_EQ(ij.stap(), slope::Ijking::Stap::dicht);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", slope::kSectie, "ijking_tolm", "-"), "1");
}

TEST(DumoGroup, BytePairsToInclinationAndTravel) {
  const auto antwoord = [](std::vector<int> ruw, int b = -1) {
    std::string a{6, 2, 7, 2};
    // The heading gives its count in bytes, two per value, and b lets a test announce a false one.
    const int n = b < 0 ? static_cast<int>(ruw.size()) * 2 : b;
    a += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    for (int w : ruw) a += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
    return a;
  };
  // The bytes 0 to 255 map onto -10 to 10, and each value moves the travel by 0.08, so three
  // backwards end at -0.24 and the first is written at 1.4 + 0.08 = 1.48.
  auto w = slope::dumo_groep(antwoord({128, 255, 0}), 3, true, 0);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->size(), 3u);
  EXPECT_DOUBLE_EQ((*w)[1].helling, 10);
  EXPECT_DOUBLE_EQ((*w)[2].helling, -10);
  EXPECT_NEAR((*w)[2].reis, -0.24, 1e-12);
  EXPECT_EQ(slope::dumo_regel(1.4 - (*w)[0].reis, (*w)[0].helling).substr(0, 5), "1.48,");
  EXPECT_EQ((*slope::dumo_groep(antwoord({300}), 3, true, 0))[0].ruw, 126);
  // forwards, an odd count and one past the reply: whole pairs only
  EXPECT_NEAR((*slope::dumo_groep(antwoord({1}), 3, false, 1))[0].reis, 1.08, 1e-12);
  // A count of 3 bytes covers one whole pair and the odd byte is dropped. A count of 40 is limited
  // to the two pairs that the reply really holds.
  EXPECT_EQ(slope::dumo_groep(antwoord({1, 2}, 3), 3, true, 0)->size(), 1u);
  EXPECT_EQ(slope::dumo_groep(antwoord({1, 2}, 40), 3, true, 0)->size(), 2u);
  bool verkeerd = false;
  std::string fout = antwoord({1});
  fout[2] = 8;
  EXPECT_FALSE(slope::dumo_groep(fout, 3, true, 0, &verkeerd));
  EXPECT_TRUE(verkeerd);
  // A reply too short to hold the heading is no result but not a wrong one either, so the flag
  // still true from the previous call must be set back to false.
  EXPECT_FALSE(slope::dumo_groep("\x06\x02", 3, true, 0, &verkeerd));
  EXPECT_FALSE(verkeerd);
}

}  // namespace
