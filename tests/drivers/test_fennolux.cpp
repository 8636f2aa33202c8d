// The Fennolux card: its class and windows on the recording control, its settings sets, and the
// component loaded as a host loads it, recording from the simulated source.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "drivers/capture/FennoluxVideo/forms/vensters.h"
#include "drivers/dazzle_proef.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "sim/film/film_lezen.h"
#include "beeldvenster_proef.h"

namespace {
using namespace std::chrono_literals;
using dazzle_proef::bevat_reeks;
using platform::Waarde;

// The class with the component's windows on a recording control, settings in a folder of the
// test's own, every message recorded.
struct Fennolux {
  // Declared first and so destroyed last: the folder is still there while the card, its windows
  // and the dialog script go.
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogen;
  // Not owned: the control lives with whoever asked the maker for it. Null until a control has
  // been made, so tests open the video window or call log() before they use it.
  dazzle::DazzleProef* proef = nullptr;
  std::unique_ptr<fennolux::clsFennoluxVideo> kaart;
  Fennolux() {
    // Set before the card is made, so that whatever it reads while being built comes from the
    // test's own folder.
    platform::settings_map_instellen(map.path().toStdString());
    fennolux::besturingmaker() = [this] {
      auto p = std::make_unique<dazzle::DazzleProef>();
      proef = p.get();
      return p;
    };
    kaart = std::make_unique<fennolux::clsFennoluxVideo>(std::make_shared<fennolux::FennoluxVensters>());
  }
  ~Fennolux() {
    // The card goes while the settings folder is still the temporary one; the other way round,
    // anything stored on its way out would land outside the test's folder.
    kaart.reset();
    platform::settings_map_instellen("");
  }
  fennolux::frmFennoluxVideo* video() { return fennolux::FennoluxVensters::video(true); }
  fennolux::frmInstellingen* instellingen() { return fennolux::FennoluxVensters::instellingen(true); }
  // Calls video() first because proef is only filled in once the window's control has been made.
  // Returns the live log, so that a test can clear it in place.
  std::vector<std::string>& log() {
    video();
    return proef->log;
  }
  std::string stored(const char* sectie, const char* sleutel) { return platform::GetSetting(fennolux::kApp, sectie, sleutel); }
};

// State 67 leads to call 301, states 60 and 63 to call 302, and 65 to no call. In every case put
// 135 False comes first and put 135 with the wanted value after it, so the picture is switched off
// before it is set.
TEST(FennoluxTabel, PreviewByReadyState) {
  struct Geval {
    int klaar;
    bool waarde;
    std::vector<std::string> verwacht;
  };
  for (const auto& g : {Geval{67, true, {"get -525", "call 301", "put 135 False", "put 135 True", "Visible True"}},
                        Geval{63, true, {"get -525", "get -525", "call 302", "put 135 False", "put 135 True", "Visible True"}},
                        Geval{60, false, {"get -525", "get -525", "call 302", "put 135 False", "put 135 False", "Visible False"}},
                        Geval{65, false, {"get -525", "get -525", "put 135 False", "put 135 False", "Visible False"}}}) {
    // A fresh card for each case, so that neither a stored Preview setting nor a window left
    // visible carries over from the case before.
    Fennolux f;
    f.video()->show();
    f.proef->klaar = g.klaar;
    // Cleared after show(), so that only what Preview itself does is compared.
    f.proef->log.clear();
    bool w = g.waarde;
    f.kaart->Preview(w);
    EXPECT_TRUE(bevat_reeks(f.proef->log, g.verwacht)) << g.klaar << " " << ::testing::PrintToString(f.proef->log);
    EXPECT_EQ(dazzle_proef::aanroepen(f.proef->log), g.klaar == 65 ? 0 : 1);
    EXPECT_EQ(f.video()->isVisible(), g.waarde);
    EXPECT_EQ(f.stored("Instellingen", "Preview"), g.waarde ? "True" : "False");
    EXPECT_TRUE(f.dialogen->getoond.empty());
  }
}

// The control is told its size at 15 units to the pixel: 200 x 150 gives Width 3000 and Height
// 2250, while its Qt geometry stays in pixels. The whole log is compared, so an extra write or
// another order fails too.
TEST(FennoluxTabel, EveryResizeFillsTheWindowAndTurnsThePictureOn) {
  Fennolux f;
  f.video()->show();
  for (const QSize s : {QSize(200, 150), QSize(320, 240)}) {
    f.proef->log.clear();
    f.video()->resize(s);
    EXPECT_EQ(f.proef->log, (std::vector<std::string>{"Left 0", "Top 0", "Width " + std::to_string(s.width() * 15),
                                                       "Height " + std::to_string(s.height() * 15), "put 135 True"}));
    EXPECT_EQ(f.video()->DazzleStreamCapture1->geometry(), QRect(QPoint(0, 0), s));
  }
}

TEST(FennoluxTabel, ZettenWithNothingStoredAndWithPresets) {
  // The main window must exist for the stacking check further down.
  proef::Hoofdvenster hoofd;
  Fennolux f;
  auto* v = f.instellingen();
  // log() makes the video window and its control; clearing afterwards leaves only the writes of
  // LaadInstellingen to compare.
  f.log().clear();
  v->LaadInstellingen();
  std::vector<int> schuiven;
  for (auto* s : v->HScroll1) schuiven.push_back(s->value());
  EXPECT_EQ(schuiven, (std::vector<int>{64, 128, 64, 64, 2, 1500}));
  EXPECT_TRUE(v->Option1[0]->isChecked());
  EXPECT_TRUE(v->Check2->isChecked());
  // "On top" keeps the video window above the main window, never in the band over the questions
  EXPECT_TRUE(proef::onder_hoofdvenster_gestapeld(f.video(), &hoofd.venster));
  // The first five sliders are each written in order, 64, 128, 64, 64 and 2; the sixth, at 1500,
  // gives no write here. The last put chooses the input.
  EXPECT_EQ(f.proef->log, (std::vector<std::string>{"put 117 64", "put 114 128", "put 141 64", "put 137 64", "put 138 2", "put 152 20"}));

  struct Geval {
    int positie;
    std::vector<std::string> verwacht;
  };
  // Entries 5 and 0 write three values each, entry 6 only the bit rate through put 145, and no
  // choice (-1) writes nothing.
  for (const auto& g : {Geval{5, {"put 151 24", "put 146 41", "put 145 256000"}}, Geval{0, {"put 151 23", "put 146 41", "put 145 1150000"}},
                        Geval{6, {"put 145 2000000"}}, Geval{-1, {}}}) {
    v->Combo1->setCurrentIndex(g.positie);
    // Cleared after the entry is chosen, so that only the click on Command2 counts.
    f.proef->log.clear();
    v->Command2->click();
    // the sliders, input and on-top box stand as stored already: only the input is chosen again
    auto log = f.proef->log;
    std::erase(log, "put 152 20");
    EXPECT_EQ(log, g.verwacht) << g.positie;
  }
  // a typed text is no entry: nothing is written
  v->Combo1->setCurrentIndex(0);
  v->Combo1->lineEdit()->setText("VideoCD");
  // setText() does not emit textEdited, which Qt keeps for typing by the user, so the test sends
  // it itself. Entry 0 was chosen just before: if it still counted, its three writes would show up
  // in the log.
  Q_EMIT v->Combo1->lineEdit()->textEdited("VideoCD");
  f.proef->log.clear();
  v->Command2->click();
  EXPECT_EQ(f.proef->log, std::vector<std::string>{"put 152 20"});
  // a refused write is skipped, the next one made
  v->Combo1->setCurrentIndex(5);
  // Only put 151 is refused. Puts 146 and 145 must still follow, and the user gets no message
  // about it.
  f.proef->weigert = {151};
  f.proef->log.clear();
  v->Command2->click();
  EXPECT_TRUE(bevat_reeks(f.proef->log, {"put 151 24", "put 146 41", "put 145 256000"}));
  EXPECT_TRUE(f.dialogen->getoond.empty());
}

TEST(FennoluxTabel, StoredValuesAndTheirDefaults) {
  Fennolux f;
  // Stored before the settings window is made. The keys cover a good value, a text, a number
  // beyond the slider and a fraction with a decimal comma; HScroll1_4 and HScroll1_5 stay absent.
  for (const auto& [sleutel, waarde] : std::vector<std::pair<const char*, const char*>>{
           {"HScroll1_0", "100"}, {"HScroll1_1", "abc"}, {"HScroll1_2", "999"}, {"HScroll1_3", "12,5"}, {"Option1", "1"}, {"VideoOnTop", "0"}})
    platform::SaveSetting(fennolux::kApp, fennolux::kSectie, sleutel, waarde);
  auto* v = f.instellingen();
  v->LaadInstellingen();
  EXPECT_EQ(v->HScroll1[0]->value(), 100);
  EXPECT_EQ(v->HScroll1[1]->value(), 128);  // no number: the default
  EXPECT_EQ(v->HScroll1[2]->value(), 64);   // beyond the slider: the default
  EXPECT_EQ(v->HScroll1[3]->value(), 12);   // half to even
  EXPECT_TRUE(v->Option1[1]->isChecked());
  EXPECT_FALSE(v->Check2->isChecked());
  // unloading stores what the window shows
  v->HScroll1[4]->setValue(1);
  v->Combo1->setCurrentIndex(2);
  f.video();
  // v is gone after this, so the checks below read the settings store and not the window.
  delete v;
  EXPECT_EQ(f.stored(fennolux::kSectie, "HScroll1_4"), "1");
  EXPECT_EQ(f.stored(fennolux::kSectie, "VideoSoort"), "2");
  EXPECT_EQ(f.stored(fennolux::kSectie, "Option1"), "1");
  EXPECT_EQ(f.stored(fennolux::kSectie, "VideoSoort_BR"), "2000000");
  // Only its presence is checked, as the test sets no width of its own.
  EXPECT_FALSE(f.stored(fennolux::kSectie, "FormWidth").empty());
}

TEST(FennoluxTabel, CardMembers) {
  Fennolux f;
  EXPECT_FALSE(f.kaart->KaartOpen().waar());
  // Without a recording the size is an empty value, not 0; a film just begun gives 0, as the
  // recording test shows.
  EXPECT_TRUE(f.kaart->OpnameBytes().is_leeg());
  EXPECT_TRUE(f.kaart->BenJeEr());
  EXPECT_FALSE(f.kaart->KanPauze());
  std::string map = "d:";
  ASSERT_TRUE(f.kaart->StartKaart(map));
  // StartKaart changes the caller's string: "d:" comes back with a backslash. The second start
  // gets "d:\" and must neither double the backslash nor fail on a card that is already open.
  EXPECT_EQ(map, "d:\\");
  ASSERT_TRUE(f.kaart->StartKaart(map));
  EXPECT_EQ(map, "d:\\");
  EXPECT_TRUE(f.kaart->KaartOpen().waar());
  EXPECT_TRUE(f.video()->isVisible());
  EXPECT_TRUE(bevat_reeks(f.proef->log, {"put 152 20", "call 301"}));
  f.kaart->settings();
  EXPECT_TRUE(f.instellingen()->isVisible());
  EXPECT_FALSE(f.instellingen()->isModal());
}

TEST(FennoluxTabel, AFailingPreparationLeavesTheCardOpened) {
  Fennolux f;
  // Makes the control, without which proef would still be null on the next line.
  f.log();
  f.proef->weigert = {301};
  std::string map = "d:";
  EXPECT_FALSE(f.kaart->StartKaart(map));
  EXPECT_EQ(f.dialogen->teksten(), std::vector<std::string>{"geweigerd: 301"});
  // The failure returns False and shows its reason, but does not undo the opening: callers cannot
  // take a False from StartKaart to mean that the card is closed.
  EXPECT_TRUE(f.kaart->KaartOpen().waar());
}

TEST(FennoluxTabel, FilmNames) {
  Fennolux f;
  dazzle_proef::namen_controleren(*f.kaart, *f.dialogen, f.map);
}

TEST(FennoluxTabel, RecordingStopsAndTheStopThatFails) {
  Fennolux f;
  const std::string film = f.map.filePath("a.mpg").toStdString();
  std::string naam = film;
  f.log().clear();
  ASSERT_TRUE(f.kaart->OpnameStarten(naam));
  // Put 121 must come before call 204, which names the film and starts the recording.
  EXPECT_EQ(f.proef->log, (std::vector<std::string>{"put 121 15000000", "call 204 " + film}));
  // The recording control writes no film, so the test makes an empty one. The temporary QFile
  // closes it at the end of the statement, and its size then reads as 0.
  QFile(QString::fromStdString(film)).open(QIODevice::WriteOnly);
  EXPECT_EQ(f.kaart->OpnameBytes(), Waarde(0.0));
  // the card is put away: its film is closed first
  f.proef->log.clear();
  f.kaart->StopKaart();
  EXPECT_TRUE(bevat_reeks(f.proef->log, {"call 205", "put 135 False"}));
  EXPECT_TRUE(f.kaart->OpnameBytes().is_leeg());

  // The recording has already ended with StopKaart, yet OpnameStoppen makes call 205 again. Its
  // refusal is shown to the user, and the size stays empty.
  f.proef->weigert = {205};
  f.kaart->OpnameStoppen();
  EXPECT_EQ(f.dialogen->teksten(), std::vector<std::string>{"geweigerd: 205"});
  EXPECT_TRUE(f.kaart->OpnameBytes().is_leeg());
}

// ---- the settings sets

TEST(FennoluxSets, SavedWhereTheUserKeepsThemAndAskedBeforeReplacing) {
  Fennolux f;
  auto* v = f.instellingen();
  v->LaadInstellingen();
  v->HScroll1[0]->setValue(90);  // shown, not yet stored
  v->Combo1->setCurrentIndex(3);
  const QDir sets(QString::fromStdString(fennolux::setmap()));
  const std::string kVraag = "Geef de omschrijving van deze instelling-set";
  // Scripts one save: the name typed, then the buttons pressed in any question after it. The
  // dialogs shown are cleared first, so each check sees those of its own save only.
  auto bewaar = [&](const std::string& antwoord, std::deque<int> antwoorden = {}) {
    f.dialogen->getoond.clear();
    f.dialogen->invoer = {antwoord};
    f.dialogen->antwoorden = antwoorden;
    v->Command1[0]->click();
  };
  bewaar("test");
  ASSERT_TRUE(sets.exists("test.FNX"));
  // Twelve lines, each ended by CR LF: six sliders, input, on top, the preset between spaces,
  // format, level and bit rate. The 90 is the slider as shown, although it was never stored.
  EXPECT_EQ(sim::bytes_lezen(sets.filePath("test.FNX").toStdString()),
            "90\r\n128\r\n64\r\n64\r\n2\r\n1500\r\n0\r\n1\r\n 3 \r\n\r\n\r\n2000000\r\n");
  // The extension is recognised in small letters too and not added a second time. This name is a
  // file beside test.FNX, which takes a file system that tells capitals apart.
  bewaar("test.fnx");
  EXPECT_TRUE(sets.exists("test.fnx"));
  // Names that could lead out of the sets folder are refused after the question, with the name in
  // the message.
  for (const char* slecht : {"../x", "a/b", ".."}) {
    bewaar(slecht);
    EXPECT_EQ(f.dialogen->teksten(), (std::vector<std::string>{kVraag, std::string("Geen geldige naam: ") + slecht}));
  }
  bewaar("");
  // Still the two files from before: neither the refused names nor the empty answer saved
  // anything.
  EXPECT_EQ(sets.entryList(QDir::Files).size(), 2);
  EXPECT_FALSE(QDir(f.map.path()).exists("x.FNX"));

  // a second save asks; No keeps the first, Yes replaces it
  v->HScroll1[0]->setValue(91);
  bewaar("test", {platform::vbNo});
  EXPECT_EQ(f.dialogen->teksten(), (std::vector<std::string>{kVraag, "test.FNX bestaat al. Vervangen?"}));
  // The first four bytes are the first slider's line, enough to tell the old set (90) from the new
  // one (91).
  EXPECT_EQ(sim::bytes_lezen(sets.filePath("test.FNX").toStdString()).substr(0, 4), "90\r\n");
  bewaar("test", {platform::vbYes});
  EXPECT_EQ(sim::bytes_lezen(sets.filePath("test.FNX").toStdString()).substr(0, 4), "91\r\n");
}

TEST(FennoluxSets, LoadingThenZettenAppliesThePresetAndTheStoredPicture) {
  Fennolux f;
  auto* v = f.instellingen();
  v->LaadInstellingen();
  // QFile::open makes no folders, so the sets folder has to be there first.
  QDir().mkpath(QString::fromStdString(fennolux::setmap()));
  QFile set(QString::fromStdString(fennolux::setmap()) + "/p.FNX");
  set.open(QIODevice::WriteOnly);
  set.write("10\r\n20\r\n30\r\n40\r\n1\r\n700\r\n1\r\n0\r\n 4 \r\n176x144\r\nHigh\r\n500000\r\n");
  // Closed before the window lists and reads it, so that nothing is left in the buffer.
  set.close();
  v->Command1[1]->click();
  ASSERT_TRUE(v->Open->isVisibleTo(v));
  ASSERT_EQ(v->File1->count(), 1);
  v->File1->setCurrentRow(0);
  v->Command3[0]->click();
  EXPECT_FALSE(v->Open->isVisibleTo(v));
  EXPECT_EQ(v->HScroll1[0]->value(), 10);
  EXPECT_EQ(v->HScroll1[5]->value(), 700);
  EXPECT_TRUE(v->Option1[1]->isChecked());
  EXPECT_FALSE(v->Check2->isChecked());
  EXPECT_EQ(v->Combo2->currentText(), "176x144");
  f.proef->log.clear();
  v->Command2->click();
  // Loading only fills the controls. Command2 then takes the preset, level and bit rate from the
  // loaded set, but the sliders, input and on-top box from the settings store: slider 0 goes from
  // the loaded 10 back to 64, and Check2 is on again.
  EXPECT_TRUE(bevat_reeks(f.proef->log, {"put 117 64", "put 152 20", "put 151 24", "put 146 43", "put 145 500000"}));
  EXPECT_EQ(v->HScroll1[0]->value(), 64);
  EXPECT_TRUE(v->Check2->isChecked());

  // no file chosen, or one gone
  v->Command1[1]->click();
  // Row -1 leaves the list without a choice, even though p.FNX is still in it.
  v->File1->setCurrentRow(-1);
  v->Command3[0]->click();
  EXPECT_EQ(f.dialogen->teksten(), std::vector<std::string>{"Bestand bestaat niet"});
}

TEST(FennoluxSets, ALineThatDoesNotFitIsSkipped) {
  struct Geval {
    const char* inhoud;
    fennolux::Instellingset verwacht;
  };
  fennolux::Instellingset kort;
  // The file ends after three lines: the other sliders get no value, and the fields after them
  // stay as in a new Instellingset.
  kort.schuif = {1, 2, 3, std::nullopt, std::nullopt, std::nullopt};
  fennolux::Instellingset fout;
  // Line by line: "tekst" is no number, 300 is beyond its slider, and 63.5 rounds to 64. Input 5
  // and preset 9 do not exist and "Very High" is no known level, so these get no value. The bit
  // rate is kept as text, so "abc" stays. A line that is skipped does not shift the ones after it.
  fout.schuif = {std::nullopt, 2, std::nullopt, 4, 3, 64};
  fout.ingang = std::nullopt;
  fout.bovenop = 1;
  fout.voorinstelling = std::nullopt;
  fout.formaat = "";
  fout.niveau = std::nullopt;
  fout.bitrate = "abc";
  for (const auto& g : {Geval{"1\r\n2\r\n3\r\n", kort},
                        Geval{"tekst\r\n2\r\n300\r\n4\r\n3\r\n63.5\r\n5\r\n1\r\n 9 \r\n\r\nVery High\r\nabc\r\n", fout}}) {
    const auto s = fennolux::set_lezen(g.inhoud);
    EXPECT_EQ(s.schuif, g.verwacht.schuif) << g.inhoud;
    EXPECT_EQ(s.ingang, g.verwacht.ingang) << g.inhoud;
    EXPECT_EQ(s.bovenop, g.verwacht.bovenop) << g.inhoud;
    EXPECT_EQ(s.voorinstelling, g.verwacht.voorinstelling) << g.inhoud;
    EXPECT_EQ(s.formaat, g.verwacht.formaat) << g.inhoud;
    EXPECT_EQ(s.niveau, g.verwacht.niveau) << g.inhoud;
    EXPECT_EQ(s.bitrate, g.verwacht.bitrate) << g.inhoud;
  }
}

// ---- the component on the simulated source

using dazzle_proef::Geladen;

TEST(FennoluxSimulator, RecordsTheChosenFormatAndStopKaartClosesTheFilm) {
  Geladen k("FennoluxVideo.clsFennoluxVideo");
  std::string map = "d:";
  ASSERT_TRUE(k.kaart().StartKaart(map));
  EXPECT_EQ(map, "d:\\");
  // The component is loaded by its name, so its windows and controls are looked up by object name;
  // renaming one breaks this test.
  auto* instellingen = dazzle_proef::venster("frmInstellingen", "Form2");
  ASSERT_TRUE(instellingen);
  instellingen->findChild<QComboBox*>("Combo1")->setCurrentIndex(0);  // VideoCD
  instellingen->findChild<QPushButton*>("Command2")->click();

  const auto beelden = dazzle_proef::opnemen(k.kaart(), k.pad("vcd.mpg"), false);
  // Has to stop the test here, since front() on an empty list is undefined.
  ASSERT_GT(beelden.size(), 3u);
  EXPECT_EQ(beelden.front().size(), QSize(352, 288));
  EXPECT_FALSE(dazzle_proef::is_mpeg2(k.pad("vcd.mpg")));
  EXPECT_TRUE(k.kaart().OpnameBytes().is_leeg());

  // The same card records a second film, this time ended by StopKaart; its pictures must be
  // readable as well.
  const auto bij_stop = dazzle_proef::opnemen(k.kaart(), k.pad("stop.mpg"), true);
  EXPECT_GT(bij_stop.size(), 3u);
  EXPECT_TRUE(k.dialogen->getoond.empty()) << ::testing::PrintToString(k.dialogen->teksten());
}

TEST(FennoluxSimulator, AMissingDeviceFailsStartKaartWithItsReason) {
  Geladen k("FennoluxVideo.clsFennoluxVideo");
  // Stored after the component is loaded but before StartKaart, which must therefore still pick up
  // the source.
  platform::SaveSetting("FennoluxVideo", "Instellingen", "Bron", "/dev/video_niet_hier");
  std::string map = "d:";
  EXPECT_FALSE(k.kaart().StartKaart(map));
  // Exactly one message; the assert also guards the index on the next line, which looks only for
  // the device's path and leaves the rest of the wording free.
  ASSERT_EQ(k.dialogen->teksten().size(), 1u);
  EXPECT_NE(k.dialogen->teksten()[0].find("/dev/video_niet_hier"), std::string::npos) << k.dialogen->teksten()[0];
}

}  // namespace
