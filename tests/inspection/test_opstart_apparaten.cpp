// The start of the working function with stand-in devices: ports handed over and opened, the
// first distance, the unit's start-up options, the recorder's port, and the settings reset.
#include <gtest/gtest.h>

#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "inspection/apparaten.h"
#include "inspection/werkfunctie.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "records/editorstaat.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>

using namespace Inspectie;

namespace {

struct Opstart : testsupport::Omgeving {
  // Data units and recorders land in this one list in the order they are made, so with both
  // configured index 0 is the data unit and index 1 the recorder. The list owns its entries too,
  // which matters to a test that checks whether the program let go of them.
  std::vector<std::shared_ptr<nep::Apparaat>> gemaakt;
  std::vector<std::shared_ptr<nep::Poort>> poorten;
  // Read when the data unit factory runs, not when the fixture is built, so a change made before
  // vanallesladen still counts.
  std::string eerste_afstand = "12.34";
  Opstart() {
    // Has to be written before meldingen_laden reads it. The tests look for these texts literally,
    // so a change here must be carried through to their expectations.
    testsupport::schrijf_bestand(pad("prog/meldingen.txt"),
                                 testsupport::met_programmameldingen(
                                     "40\tRecorder uit?\r\n41\tRecorder uit\r\n70\tType 6\r\n71\tGeen poort\r\n"
                                     "126\tKavorint\r\n127\tVersie \r\n128\tGeen DE\r\n129\tIngesteld\r\n130\tKijk\r\n"
                                     "462\tReset registry\r\n463\tZeker?\r\n464\tHelpdesk\r\n465\tEerst een kopie\r\n"
                                     "466\tKopie mislukt: \r\n467\tNiet gewist\r\n"));
    Module1::meldingen_laden();
    // An empty printer overview takes the place of the machine's own, so that the start does not
    // depend on which printers are installed.
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    auto& s = Module1::state();
    s.inspectiesysteem = 1;  // no SUF-RIB question
    s.de_type = 10;
    s.de_poort = 1;
    auto& f = fabrieken();
    f.data_unit = [this](int) {
      auto d = std::make_shared<nep::Apparaat>();
      d->afstanden = {eerste_afstand};
      gemaakt.push_back(d);
      return std::shared_ptr<de_stuurprogramma>(d);
    };
    f.recorder = [this](int) {
      auto d = std::make_shared<nep::Apparaat>();
      gemaakt.push_back(d);
      return std::shared_ptr<videorecorder_stuurprogramma>(d);
    };
    f.poort = [this] {
      auto p = std::make_shared<nep::Poort>();
      poorten.push_back(p);
      return std::shared_ptr<platform::Poort>(p);
    };
  }
  ~Opstart() {
    apparaten_reset();
    platform::printers_instellen(nullptr);
  }
  // Compares the whole text of a message. Messages with a variable tail need a prefix search
  // instead.
  bool getoond(const std::string& t) {
    const auto v = dialogs().teksten();
    return std::find(v.begin(), v.end(), t) != v.end();
  }
};

}  // namespace

TEST(OpstartApparaten, TheDataUnitGetsAPortOpensItAndReadsTheFirstDistance) {
  Opstart o;
  o.dialogs().antwoorden = {platform::vbOK};
  vanallesladen();
  auto& s = Module1::state();
  ASSERT_EQ(o.gemaakt.size(), 1u);
  // The exact list fixes the order as well as the calls: port object before port number, closing
  // before opening, and the distance only once the port is open. An extra call fails it too.
  EXPECT_EQ(o.gemaakt[0]->log,
            (std::vector<std::string>{"ComObject", "Poort_nummer 1", "OpenClose false", "OpenClose false",
                                      "OpenClose true", "afstand"}));
  EXPECT_TRUE(s.de_poort_open);
  EXPECT_EQ(apparaten().de_poortobject, o.poorten.at(0));
  EXPECT_EQ(o.poorten[0]->nummer, 1);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 12.34);
}

TEST(OpstartApparaten, APortThatDoesNotOpenIsReportedAndTheDistanceAsked) {
  Opstart o;
  auto& f = fabrieken();
  // Replaces the fixture's factory but still records the port in the fixture's list; only the
  // refusal to open differs.
  f.poort = [&o] {
    auto p = std::make_shared<nep::Poort>();
    p->weigert = true;
    o.poorten.push_back(p);
    return std::shared_ptr<platform::Poort>(p);
  };
  o.dialogs().antwoorden = {platform::vbOK};
  o.dialogs().invoer = {"2.5"};
  vanallesladen();
  auto& s = Module1::state();
  EXPECT_FALSE(s.de_poort_open);
  const auto t = o.dialogs().teksten();
  // rfind with position 0 is a "starts with" test, leaving the detail after the bracket free. COM1
  // follows from de_poort being 1.
  EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const std::string& x) { return x.rfind("openclose: COM1 (", 0) == 0; }));
  EXPECT_TRUE(o.getoond("Geef handmatig de afstand:"));
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 2.5);
}

// Qt's own buttons (Ja/Nee, Oui/Non) are read on screen only: they speak the crew's language,
// whatever language the reports are written in.
TEST(OpstartApparaten, QtsOwnButtonsSpeakTheUsersLanguage) {
  auto& s = Module1::state();
  const struct {
    int rapport, gebruiker;
    const char* ja;
  } gevallen[] = {{1, 2, "&Oui"}, {2, 1, "&Ja"}, {2, 3, "&Ja"}};
  // The first two cases swap languages 1 and 2 between report and user, so picking the report's
  // language by mistake fails both. In the third, user language 3 also gets the Dutch text.
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.gebruiker);
    Opstart o;
    s.de_type = 0;
    s.taal = g.rapport;
    s.taal_inspectie = g.gebruiker;
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    // translate returns the source text "&Yes" when no installed translator knows it, so a
    // translation that was not loaded fails here as well.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(g.ja));
  }
  // The last case leaves 2 and 3 in the shared state, which outlives the fixture.
  s.taal = s.taal_inspectie = 1;
}

TEST(OpstartApparaten, EdgeCasesOfTheDeviceTypes) {
  auto& s = Module1::state();
  {
    // no data unit: 128 and 129, no port
    Opstart o;
    s.de_type = 0;
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    EXPECT_TRUE(o.getoond("Geen DE\nIngesteld"));
    EXPECT_TRUE(o.gemaakt.empty());
    EXPECT_FALSE(s.de_poort_open);
  }
  {
    // and in exam mode without them
    Opstart o;
    s.de_type = 0;
    s.examenmodus = true;
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    EXPECT_FALSE(o.getoond("Geen DE\nIngesteld"));
    // Set back by hand, because Opstart's constructor does not touch this flag and the blocks
    // below use the same state.
    s.examenmodus = false;
  }
  {
    // the USB unit needs no port number and gets no port object, and is still opened
    Opstart o;
    s.de_type = 11;
    s.de_poort = 0;
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    ASSERT_EQ(o.gemaakt.size(), 1u);
    // Compared with type 10, the port object, the port number and both closing calls are gone;
    // just the opening and the first reading remain.
    EXPECT_EQ(o.gemaakt[0]->log, (std::vector<std::string>{"OpenClose true", "afstand"}));
    EXPECT_TRUE(o.poorten.empty());
    EXPECT_TRUE(s.de_poort_open);
  }
  {
    // a component that is not there: said once by type and name; no object, ports clear
    Opstart o;
    s.de_type = 4;
    s.de_poort = 1;
    fabrieken().data_unit = [](int) { return std::shared_ptr<de_stuurprogramma>(); };
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    const auto t = o.dialogs().teksten();
    EXPECT_EQ(std::count(t.begin(), t.end(), "geen stuurprogramma voor DE-type 4 (Tolm)"), 1);
    EXPECT_FALSE(s.de_poort_open);
    EXPECT_FALSE(apparaten().objde);
  }
}

TEST(OpstartApparaten, TheUnitsStartUpOptionsFollowTypeAndProfile) {
  struct Geval {
    int type;
    const char* profiel;
    std::vector<std::string> extra;  // calls after the open, the distance read left out
  };
  // The pairs pin both conditions: type 14 reacts to profiel_1 but not profiel_2, types 10 and 4
  // react to profiel_7 while type 9 does not, and the upper-case spelling shows that the profile
  // is compared case-sensitively.
  const Geval gevallen[] = {
      {14, "profiel_1", {"herstart_DE", "tijd_wissel", "datum_wissel", "afstand_wissel", "afstand_wissel", "afstand_wissel"}},
      {14, "profiel_2", {}},
      {3, "", {"Achtergrond_tekst_aan"}},
      {10, "profiel_7", {"overlay_wit_zwart_wissel 1"}},
      {4, "profiel_7", {"overlay_wit_zwart_wissel 1"}},
      {4, "PROFIEL_7", {}},
      {9, "profiel_7", {}},
  };
  for (const auto& g : gevallen) {
    Opstart o;
    auto& s = Module1::state();
    s.de_type = g.type;
    s.klantprofiel = g.profiel;
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    ASSERT_EQ(o.gemaakt.size(), 1u);
    auto log = o.gemaakt[0]->log;
    // Cuts everything up to and including the opening. The next line drops whole entries equal to
    // "afstand", so "afstand_wissel" stays in the list.
    log.erase(log.begin(), std::find(log.begin(), log.end(), "OpenClose true") + 1);
    log.erase(std::remove(log.begin(), log.end(), "afstand"), log.end());
    EXPECT_EQ(log, g.extra) << g.type << " " << g.profiel;
  }
}

TEST(OpstartApparaten, ASecondRunReleasesTheObjectsAndOpensAnew) {
  Opstart o;
  o.dialogs().antwoorden = {platform::vbOK, platform::vbOK};
  vanallesladen();
  // Weak pointers watch the first run's objects without keeping them alive. Once the fixture's own
  // lists are cleared below, only the program can still hold them, so expiry after the second run
  // proves that it released them.
  std::weak_ptr<nep::Apparaat> eerste = o.gemaakt.at(0);
  std::weak_ptr<nep::Poort> eerste_poort = o.poorten.at(0);
  o.gemaakt.clear();
  o.poorten.clear();
  vanallesladen();
  EXPECT_TRUE(eerste.expired());
  EXPECT_TRUE(eerste_poort.expired());
  ASSERT_EQ(o.gemaakt.size(), 1u);
  EXPECT_TRUE(o.poorten.at(0)->open);
  EXPECT_TRUE(Module1::state().de_poort_open);
}

TEST(OpstartApparaten, TheRecordersPortAndItsFirstCounter) {
  auto& s = Module1::state();
  {
    Opstart o;
    // The data unit keeps the fixture's type 10 on port 1, hence two devices, with the recorder
    // second.
    s.video_type = 3;
    s.video_poort = 2;
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    ASSERT_EQ(o.gemaakt.size(), 2u);
    EXPECT_EQ(o.gemaakt[1]->log,
              (std::vector<std::string>{"ComObject", "Poort_nummer 2", "OpenClose false", "meldingen", "OpenClose true",
                                        "meldingen", "Video_CTLMode", "video_stop", "Video_Tellerstand"}));
    EXPECT_EQ(records::staat().videotellerstand, "00:01:02");
    EXPECT_TRUE(s.video_poort_open);
  }
  {
    // a counter "error": the offer to stop using the recorder
    Opstart o;
    s.video_type = 4;
    s.video_poort = 2;
    fabrieken().recorder = [&o](int) {
      auto d = std::make_shared<nep::Apparaat>();
      d->tellerstand = "error";
      o.gemaakt.push_back(d);
      return std::shared_ptr<videorecorder_stuurprogramma>(d);
    };
    // The first answer lets the start go on; the Yes accepts the offer in message 40, after which
    // the recorder's port must be closed.
    o.dialogs().antwoorden = {platform::vbOK, platform::vbYes};
    vanallesladen();
    EXPECT_TRUE(o.getoond("Recorder uit?"));
    EXPECT_FALSE(s.video_poort_open);
  }
  {
    // type 6 works through the data unit of type 1, whose port is closed here
    Opstart o;
    // Port 0 leaves the data unit without an open port. The recorder's own port number 2 does not
    // help, and message 71 is shown instead.
    s.de_type = 1;
    s.de_poort = 0;
    s.video_type = 6;
    s.video_poort = 2;
    o.dialogs().antwoorden = {platform::vbOK};
    vanallesladen();
    EXPECT_TRUE(o.getoond("Geen poort"));
    EXPECT_FALSE(s.video_poort_open);
  }
}

TEST(OpstartApparaten, TheResetAfterCancelWipesOnlyAfterAGoodCopy) {
  for (bool lukt : {false, true}) {
    Opstart o;
    int einde = 0;
    // Counts the request to end the program instead of ending the test process. One request is
    // expected whether or not the copy succeeds.
    programma_beeindigen_instellen([&] { ++einde; });
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE", "10");
    // Quotes and a backslash exercise the escaping in the copy: each gets a backslash in front, so
    // Co\Noord is written as Co\\Noord, while the ampersand stays as it is.
    platform::SaveSetting("Kartodeel_EN", "frm_DE_algemeen", "bedrijf", "Riool \"&\" Co\\Noord");
    const std::string kopie = o.pad("prog/Kavorint_EN.reg");
    // a folder in the copy's place makes the copy fail
    if (!lukt) std::filesystem::create_directories(kopie);
    // Cancel at the opening dialog is what leads into the reset; the remaining answers are used up
    // by the dialogs that follow.
    o.dialogs().antwoorden = {platform::vbCancel, platform::vbYes, platform::vbYes, platform::vbOK, platform::vbOK};
    vanallesladen();
    EXPECT_EQ(einde, 1);
    if (lukt) {
      const std::string reg = testsupport::lees_bestand(kopie);
      EXPECT_NE(reg.find("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Kartodeel_EN\\frm_inspectie]\r\n"
                         "\"DE\"=\"10\"\r\n"),
                std::string::npos);
      EXPECT_NE(reg.find("\"bedrijf\"=\"Riool \\\"&\\\" Co\\\\Noord\""), std::string::npos);
      // "weg" is the default passed in, so getting it back means the setting no longer exists.
      EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "DE", "weg"), "weg");
    } else {
      // With no copy made, both settings must read back unchanged, including the one with special
      // characters.
      EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "DE", "weg"), "10");
      EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_DE_algemeen", "bedrijf"), "Riool \"&\" Co\\Noord");
      const auto t = o.dialogs().teksten();
      EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const std::string& x) { return x.rfind("Kopie mislukt", 0) == 0; }));
    }
  }
}
