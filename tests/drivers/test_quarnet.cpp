// The Quarnet card component: its encoder window against a recording encoder (every member
// written or called, in order), its settings window, and the class with the real encoder on the
// simulated source, the films read back through GStreamer.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <functional>
#include <thread>

#include "core/apparaten.h"
#include "drivers/capture/DLL_Quarnet_EN/RteAx.h"
#include "drivers/capture/DLL_Quarnet_EN/forms/cls_Quarnet.h"
#include "drivers/capture/DLL_Quarnet_EN/forms/vensters.h"
#include "drivers/capture/DLL_Quarnet_EN/opname.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/media/media.h"
#include "platform/settings.h"
#include "sim/film/film_lezen.h"
#include "beeldvenster_proef.h"

namespace {
using namespace std::chrono_literals;
using quarnet::RteWaarde;
namespace fs = std::filesystem;

// What the recording encoder was told, and how it answers.
struct Script {
  struct Regel {
    char soort;  // 'w' write, 'c' call
    int id;
    // The value written, or the first argument of a call; further arguments are not kept, and a
    // call without arguments leaves it empty.
    RteWaarde waarde;
  };
  std::vector<Regel> log;
  // Governs both HasAudio and the audio connectors, so one switch takes the encoder window down
  // its audio or its video-only path.
  bool audio = false;
  int configuraties = 2;
  // A call that is not listed here answers 0, which the window takes as success.
  std::map<int, int> statussen;  // call -> status
  int index = 0;

  // The members written and called from the n-th call of `id` on (0: the first).
  std::vector<Regel> vanaf(int id, int n = 0) const {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].id == id && n-- == 0) return {log.begin() + long(i), log.end()};
    return {};
  }
};

// Shares the script with the fixture, so a test can change the answers while the encoder is in use
// and read the log whatever becomes of the encoder itself.
class Opnemer : public quarnet::RteAx {
 public:
  explicit Opnemer(std::shared_ptr<Script> s) : s_(std::move(s)) {}
  void schrijven(int id, const RteWaarde& w) override {
    s_->log.push_back({'w', id, w});
    // Remembered because ConfigName is answered for the configuration chosen last: after index 1
    // the name is "Config 1".
    if (id == quarnet::ConfigIndex) s_->index = int(w.geheel());
  }
  // Reads are not logged, so the tests can compare the log as the exact series of writes and
  // calls. Members without a case of their own answer 0.
  RteWaarde lezen(int id) override {
    switch (id) {
      case quarnet::ConfigCount: return RteWaarde::i32(s_->configuraties);
      case quarnet::ConfigName: return RteWaarde::tekst_("Config " + std::to_string(s_->index));
      case quarnet::VersionText: return RteWaarde::tekst_("1.0");
      case quarnet::HasVideo: return RteWaarde::boolean(true);
      case quarnet::HasAudio: return RteWaarde::boolean(s_->audio);
      case quarnet::DweCount: return RteWaarde::i32(1);
      case quarnet::DweName: return RteWaarde::tekst_("Dwe 0");
      default: return RteWaarde::i32(0);
    }
  }
  // Questions about capabilities are answered from the first argument: microcodes 0 and 3, video
  // connectors 1 and 2, and audio connector 1 when the script has audio. These answers fix the
  // lengths of the lists that the tests count.
  RteWaarde aanroepen(int id, const std::vector<RteWaarde>& a) override {
    s_->log.push_back({'c', id, a.empty() ? RteWaarde{} : a[0]});
    const long n = a.empty() ? 0 : a[0].geheel();
    switch (id) {
      case quarnet::ErrorText: return RteWaarde::tekst_("fout " + std::to_string(n));
      case quarnet::MicrocodeSupported: return RteWaarde::boolean(n == 0 || n == 3);
      case quarnet::VideoConnectorSupported: return RteWaarde::boolean(n == 1 || n == 2);
      case quarnet::AudioConnectorSupported: return RteWaarde::boolean(s_->audio && n == 1);
      default: {
        // A status set by the test comes back as a 16-bit value. With statussen[Record] = 7 the
        // window then asks ErrorText for 7 and gets "fout 7".
        const auto st = s_->statussen.find(id);
        return RteWaarde::i16(st == s_->statussen.end() ? 0 : st->second);
      }
    }
  }

 private:
  std::shared_ptr<Script> s_;
};

// Settings and temporary folder of the test's own, every message recorded; with a script, the
// recording encoder in the card's place.
struct Kaart {
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogen;
  std::shared_ptr<Script> script;
  std::unique_ptr<quarnet::cls_Quarnet> object;

  // `ini`: the text of the card's configuration file in the per-user folder
  explicit Kaart(bool opnemer = true, const std::string& ini = "[Simulatie]\nbron=simulatie\n") {
    platform::settings_map_instellen(map.path().toStdString());
    const std::string tmp = map.path().toStdString();
    // Only TMPDIR is replaced, so recordings land in the test's folder; other names come from the
    // process. An unset variable gives nullopt, which differs from one set to an empty text. The
    // path is captured by value, so the function does not depend on this constructor's locals.
    platform::omgeving_instellen([tmp](const std::string& naam) -> std::optional<std::string> {
      if (naam == "TMPDIR") return tmp;
      const char* w = std::getenv(naam.c_str());
      return w ? std::optional<std::string>(w) : std::nullopt;
    });
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the object is created.
    std::ofstream(pad("RteSdk.ini")) << ini;
    if (opnemer) {
      script = std::make_shared<Script>();
      // Has to precede the creation of the object, which would otherwise get the component's own
      // encoder. Each encoder made this way writes to the same script.
      quarnet::rteax_maker_instellen([s = script] { return std::make_unique<Opnemer>(s); });
    }
    object = std::make_unique<quarnet::cls_Quarnet>();
  }
  ~Kaart() {
    // The object goes first, while the windows and settings it works with still exist.
    object.reset();
    // the windows go with the rest of the program's state
    platform::alles_herstellen();
  }
  std::string pad(const std::string& naam) const { return map.filePath(QString::fromStdString(naam)).toStdString(); }
  bool starten() {
    // StartKaart can change the folder text it is given, so it gets a named variable.
    std::string m = "d:\\";
    return object->StartKaart(m);
  }
  // Returns a copy. A reference such as getoond().back() holds only until the end of its
  // statement, and iterators of two calls must not be combined.
  std::vector<platform::ScriptedDialogs::Getoond> getoond() { return dialogen->getoond; }
};

// Drops values and the difference between write and call, which leaves the order to compare.
std::vector<int> ids(const std::vector<Script::Regel>& regels) {
  std::vector<int> uit;
  for (const auto& r : regels) uit.push_back(r.id);
  return uit;
}
// Gives the first match, or null when the member was not touched. The pointer leads into the given
// list, so it is lost once that log is cleared or grows.
const Script::Regel* gevonden(const std::vector<Script::Regel>& regels, int id) {
  for (const auto& r : regels)
    if (r.id == id) return &r;
  return nullptr;
}

std::vector<std::string> logregels() {
  std::vector<std::string> uit;
  auto* l = quarnet::testvenster().List1;
  for (int i = 0; i < l->count(); ++i) uit.push_back(l->item(i)->text().toStdString());
  return uit;
}

using namespace quarnet;

// The 22 members that a full init writes first, in this order. The size of this list is also used
// below to find the place of StreamFormat, so an added member moves both checks.
const std::vector<int> kVideo = {VideoEnabled, ColorSystem, VideoRate, Microcode, VideoConnector, HorizontalFilter,
                                 VerticalFilter, GopM, GopN, InverseTelecine, CompleteGops, Chroma, VideoPid, AudioPid,
                                 AudioStreamId, VideoStreamId, TransportId, ProgramNumber, PmtPid, FrameSampling,
                                 VideoInputMode, OutputTimeCode};
// What follows the audio part with decode-while-encode off; with it on, DweIndex is written too.
// Cue comes last, after all settings are in.
const std::vector<int> kNaAudio = {StreamFormat, OutputFile, DweEnabled, CreateFile, FirstSCR, Cue};

TEST(QuarnetEncoder, FirstInitWritesEveryMemberInOrderWithItsProgressLines) {
  for (bool audio : {false, true}) {
    SCOPED_TRACE(audio ? "with audio" : "video only");
    Kaart k;
    k.script->audio = audio;
    ASSERT_TRUE(k.starten());
    // Skips what the start did before the init, such as choosing a configuration.
    const auto init = k.script->vanaf(VideoEnabled);
    // Without audio the audio part is one write, AudioEnabled, and 22 + 1 + 6 = 29 ids are
    // expected. With audio it is seven, which makes 35.
    std::vector<int> verwacht = kVideo;
    if (audio)
      verwacht.insert(verwacht.end(), {AudioEnabled, AudioRate, AudioGain, AudioConnector, AudioSampling, AudioChannels, TimeScale});
    else
      verwacht.push_back(AudioEnabled);
    verwacht.insert(verwacht.end(), kNaAudio.begin(), kNaAudio.end());
    auto tot_cue = ids(init);
    // The log goes on after Cue, so it is cut to the expected length. The minimum keeps resize
    // from padding a short log with zeros, which would blur the failure report.
    tot_cue.resize(std::min(tot_cue.size(), verwacht.size()));
    EXPECT_EQ(tot_cue, verwacht);

    // the values that the preparation set, as their types
    EXPECT_EQ(gevonden(init, ColorSystem)->waarde, RteWaarde::i32(2));
    EXPECT_EQ(gevonden(init, VideoRate)->waarde, RteWaarde::r8(3000000));
    // The highest of the two microcodes that the recording encoder supports, 0 and 3; the
    // connector below is the first of its two.
    EXPECT_EQ(gevonden(init, Microcode)->waarde, RteWaarde::i32(3));
    EXPECT_EQ(gevonden(init, VideoConnector)->waarde, RteWaarde::i32(1));
    EXPECT_EQ(gevonden(init, HorizontalFilter)->waarde, RteWaarde::i16(2));
    EXPECT_EQ(gevonden(init, FrameSampling)->waarde, RteWaarde::i32(0));
    EXPECT_EQ(gevonden(init, OutputFile)->waarde, RteWaarde::tekst_(opnamebasis()));
    EXPECT_EQ(gevonden(init, DweEnabled)->waarde, RteWaarde::boolean(false));
    // With decode-while-encode off no index may be written at all, not even a zero.
    EXPECT_EQ(gevonden(init, DweIndex), nullptr);
    EXPECT_EQ(gevonden(init, CreateFile)->waarde, RteWaarde::i16(1));
    EXPECT_EQ(gevonden(init, FirstSCR)->waarde, RteWaarde::r8(36000));
    if (audio) {
      // Switched on, the member gets a 16-bit 1; switched off, it gets a boolean False. The two
      // branches check that difference in type.
      EXPECT_EQ(gevonden(init, AudioEnabled)->waarde, RteWaarde::i16(1));
      EXPECT_EQ(gevonden(init, AudioRate)->waarde, RteWaarde::i32(224000));
      EXPECT_EQ(gevonden(init, AudioSampling)->waarde, RteWaarde::i32(44100));
      EXPECT_EQ(gevonden(init, AudioGain)->waarde, RteWaarde::i16(8));
    } else {
      EXPECT_EQ(gevonden(init, AudioEnabled)->waarde, RteWaarde::boolean(false));
    }
    EXPECT_EQ(quarnet::testvenster().Text1->text().toStdString(), opnamebasis());

    const auto regels = logregels();
    const std::vector<std::string> stappen = {
        "Start INIT", " - Start set up video properties", " - Start set up audio properties", " - Set up the file format",
        " - Set up the filename", " - Set up for DWE", " - Specify create file true or false, RteAx1.CreateFile",
        " - RteAx1.FirstSCR", " - setting up RteAx1.Cue", " - Einde INIT", "Einde INIT"};
    ASSERT_EQ(regels.size(), stappen.size());
    for (std::size_t i = 0; i < stappen.size(); ++i) {
      const auto& r = regels[i];
      // Compares the end of the line only, since the time in front varies. The length is tested
      // first: for a shorter line the subtraction would wrap round and compare would throw.
      EXPECT_TRUE(r.size() >= stappen[i].size() && r.compare(r.size() - stappen[i].size(), std::string::npos, stappen[i]) == 0)
          << r;
      // a timed line begins with the seconds since the start
      if (stappen[i][0] == ' ') {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r[0]))) << r;
      }
    }
  }
}

TEST(QuarnetEncoder, ALaterInitOnlyCuesUnlessSafeModeIsTicked) {
  Kaart k;
  ASSERT_TRUE(k.starten());
  k.object->KaartKlaarzetten();
  auto na = k.script->vanaf(Cue, 0);
  // from the first Cue on: the picture values, then only the second Cue
  auto tweede = k.script->vanaf(Cue, 1);
  ASSERT_FALSE(tweede.empty());
  std::size_t schrijven_tussen = 0;
  // The difference in size is the position of the second Cue within na. For Cue, Brightness,
  // Saturation, Contrast, Cue that is 5 - 1 = 4, so positions 1 to 3 are looked at.
  for (std::size_t i = 1; i < na.size() - tweede.size(); ++i)
    if (na[i].id != Brightness && na[i].id != Saturation && na[i].id != Contrast) ++schrijven_tussen;
  EXPECT_EQ(schrijven_tussen, 0u);
  // The full init gives 11 progress lines, and the one that only cues adds 4.
  EXPECT_EQ(logregels().size(), 11u + 4u);

  quarnet::instellingenvenster().Check2->setChecked(true);
  k.object->KaartKlaarzetten();
  // A second VideoEnabled exists only if all members were written again, which is what ticking
  // Check2 has to bring about.
  const auto derde = k.script->vanaf(VideoEnabled, 1);
  ASSERT_FALSE(derde.empty());
  // Positions 0 to 21 are the video members and 22 is AudioEnabled, so StreamFormat is at 23.
  // Audio is off in this fixture.
  EXPECT_EQ(ids(derde).at(kVideo.size() + 1), StreamFormat);
}

TEST(QuarnetEncoder, ListsAndTheirItemValues) {
  Kaart k;
  ASSERT_TRUE(k.starten());
  DEMOAPP& d = demoapp();
  // microcodes 0 and 3 with their numbers; the decode-while-encode list after "No Dwe"
  ASSERT_EQ(d.IDC_COMBO_VMCODE->count(), 2);
  EXPECT_EQ(d.IDC_COMBO_VMCODE->itemText(0), "DVX_ML_MP");
  EXPECT_EQ(d.IDC_COMBO_VMCODE->itemData(0).toLongLong(), 0);
  EXPECT_EQ(d.IDC_COMBO_VMCODE->itemText(1), "DVX_MPEG1");
  EXPECT_EQ(d.IDC_COMBO_VMCODE->itemData(1).toLongLong(), 3);
  ASSERT_EQ(d.IDC_DWE->count(), 2);

  struct Geval {
    int dwe;
    const char* bemonstering;
    RteWaarde dwe_aan;
    long index;  // -1: none written
    long frame;
  };
  // The index written is one less than the place in the list, because "No Dwe" takes place 0:
  // place 1 writes index 0. The sampling texts become numbers, "Full" 0 and "1 FPS" 10.
  for (const Geval& g : {Geval{0, "Full", RteWaarde::boolean(false), -1, 0}, Geval{1, "1 FPS", RteWaarde::boolean(true), 0, 10}}) {
    SCOPED_TRACE(g.bemonstering);
    d.IDC_DWE->setCurrentIndex(g.dwe);
    d.IDC_COMBO_FR_SAMPLING->tekst_kiezen(g.bemonstering);
    // The start has already done the first init. Without this tick the next one would only cue,
    // and the members looked up below would be missing from the log.
    quarnet::instellingenvenster().Check2->setChecked(true);
    // gevonden returns the first match, so writes from the case before must be gone.
    k.script->log.clear();
    d.IDC_INIT_Click();
    EXPECT_EQ(gevonden(k.script->log, DweEnabled)->waarde, g.dwe_aan);
    const auto* index = gevonden(k.script->log, DweIndex);
    if (g.index < 0)
      EXPECT_EQ(index, nullptr);
    else
      EXPECT_EQ(index->waarde, RteWaarde::i32(g.index));
    EXPECT_EQ(gevonden(k.script->log, FrameSampling)->waarde, RteWaarde::i32(g.frame));
  }

  // the component's start and StartKaart each listed the configurations; the first stays chosen
  EXPECT_EQ(d.IDC_COMBO_CONFIG->count(), 4);
  EXPECT_EQ(d.IDC_COMBO_CONFIG->currentIndex(), 0);
  // Each of those two rounds adds the version to the title.
  EXPECT_EQ(d.windowTitle().count("(Rte Version = 1.0)"), 2);
  // Close and Open rebuild the capability lists without doubles
  d.IDC_CLOSE_Click();
  // Closing empties the list, which is why opening again gives 2 entries and not 4.
  EXPECT_EQ(d.IDC_COMBO_VMCODE->count(), 0);
  EXPECT_TRUE(d.IDC_OPEN->isEnabled());
  d.IDC_OPEN_Click();
  EXPECT_EQ(d.IDC_COMBO_VMCODE->count(), 2);
  EXPECT_EQ(d.IDC_DWE->count(), 2);
  EXPECT_EQ(d.IDC_COMBO_VSOURCE->count(), 2);
  EXPECT_EQ(d.IDC_COMBO_FR_SAMPLING->count(), 11);
}

TEST(QuarnetEncoder, StopWhilePausedContinuesFirstAndNeedsInitAgain) {
  Kaart k;
  ASSERT_TRUE(k.starten());
  DEMOAPP& d = demoapp();
  k.script->log.clear();
  d.IDC_START_Click();
  EXPECT_TRUE(d.Timer1->isActive());
  d.IDC_PAUSE_Click();
  d.IDC_STOP_Click();
  // Stop is not sent to a paused encoder: the window sends Continue before it.
  EXPECT_EQ(ids(k.script->log), (std::vector<int>{Record, Pause, Continue, Stop}));
  EXPECT_FALSE(d.Timer1->isActive());
  EXPECT_TRUE(d.IDC_INIT->isEnabled());
  EXPECT_FALSE(d.IDC_START->isEnabled());

  // live handlers: hue follows the user's dragging only, brightness every change
  k.script->log.clear();
  d.IDC_HUE->setValue(10);
  d.IDC_HOFFSET->setValue(3);
  d.IDC_BRIGHTNESS->setValue(10);
  // The same value again emits no change signal, so the log holds one Brightness, and the two hue
  // bars set from code add nothing.
  d.IDC_BRIGHTNESS->setValue(10);
  EXPECT_EQ(ids(k.script->log), std::vector<int>{Brightness});
  // the settings window's hue bar reaches the encoder once, through the scroll handler
  k.script->log.clear();
  quarnet::instellingenvenster().IDC_HUE->setValue(20);
  EXPECT_EQ(ids(k.script->log), std::vector<int>{Hue});
  // The hue is stored as soon as the bar moves, without a press of Command1.
  EXPECT_EQ(instelling("IDC_HUE", ""), "20");
}

TEST(QuarnetEncoder, ARefusedStartRecordsNothingAndRenamesNothing) {
  Kaart k;
  ASSERT_TRUE(k.starten());
  // Any status other than 0 counts as a refusal; the text shown is the encoder's own for that
  // number and the title names the failed call.
  k.script->statussen[Record] = 7;
  // an old film at the base must never become this pipe's film
  const std::string oud = opnamebasis() + ".mpg";
  std::ofstream(oud) << "oud";
  std::string naam = k.pad("P1.mpg");
  EXPECT_FALSE(k.object->OpnameStarten(naam));
  ASSERT_FALSE(k.getoond().empty());
  EXPECT_EQ(k.getoond().back().tekst, "fout 7");
  EXPECT_EQ(k.getoond().back().titel, "Record");
  // After the refusal the start buttons work again, so the user can retry.
  EXPECT_TRUE(demoapp().IDC_START->isEnabled());
  EXPECT_TRUE(testvenster().Command4[0]->isEnabled());

  k.script->log.clear();
  // Stop still goes to the encoder, but with no recording begun the class reports an error and
  // leaves the files alone: the old film keeps its place at the base and the asked name does not
  // appear.
  EXPECT_THROW(k.object->OpnameStoppen(), platform::Apparaatfout);
  EXPECT_NE(gevonden(k.script->log, Stop), nullptr);
  EXPECT_FALSE(fs::exists(naam));
  EXPECT_TRUE(fs::exists(oud));
  fs::remove(oud);
}

TEST(QuarnetEncoder, NamesThatAreRefused) {
  Kaart k;
  ASSERT_TRUE(k.starten());
  // A folder with a film's name makes that name taken just as a file would. It ends in ".mpg", so
  // it passes the extension check and reaches the second one.
  fs::create_directory(k.pad("map.mpg"));
  struct Geval {
    const char* naam;
    const char* melding;
  };
  for (const Geval& g : {Geval{"film.mpeg", "Naam heeft geen .MPG extensie!"}, Geval{"film.mp", "Naam heeft geen .MPG extensie!"},
                         Geval{"map.mpg", "Naam bestaat al! Geef andere naam!"}}) {
    SCOPED_TRACE(g.naam);
    k.script->log.clear();
    std::string naam = k.pad(g.naam);
    EXPECT_FALSE(k.object->OpnameStarten(naam));
    EXPECT_EQ(k.getoond().back().tekst, g.melding);
    // The name is judged before the encoder is started, so a refused name leaves no Record in the
    // log.
    EXPECT_EQ(gevonden(k.script->log, Record), nullptr);
  }
}

TEST(QuarnetEncoder, TheProgramCreatesItAsCaptureCardOne) {
  // Loads the component from the folder of the test program, so this must be set before the
  // factory is asked for card 1.
  platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
  Module1::opname_componenten_installeren();
  auto kaart = Module1::fabrieken().opnamekaart(1);
  ASSERT_TRUE(kaart);
  EXPECT_TRUE(kaart->KanPauze());
  EXPECT_FALSE(kaart->KaartOpen().waar());
  bool aan = true;
  kaart->Preview(aan);
  EXPECT_TRUE(aan);
}

// ---- the settings window

TEST(QuarnetInstellingen, LoadsAndStoresWhatWasStored) {
  struct Geval {
    const char* bron;
    int gekozen;
  };
  // The stored text is compared with its case: "S-Video" chooses the second button, while
  // "s-video" falls back to the first, as "Composite" does.
  for (const Geval& g : {Geval{"S-Video", 1}, Geval{"s-video", 0}, Geval{"Composite", 0}}) {
    Kaart k;
    // Stored before the window is first asked for, since it reads its settings when it loads.
    instelling_opslaan("VideoSource", g.bron);
    EXPECT_TRUE(instellingenvenster().Option1[g.gekozen]->isChecked()) << g.bron;
    delete &instellingenvenster();
  }

  Kaart k;
  instelling_opslaan("VideoBitrate", "2000000");
  instelling_opslaan("Preview", "7");  // not a check-box value: counts as clear
  instelling_opslaan("IDC_BRIGHTNESS", "300");
  instelling_opslaan("IDC_CONTRAST", "40");
  k.object->settings();
  frmSettings& s = instellingenvenster();
  EXPECT_EQ(s.Combo1->currentText(), "2000000");
  EXPECT_EQ(s.Check1->checkState(), Qt::Unchecked);
  // The stored 300 does not fit and the bar stands at 128; the contrast of 40 fits and is kept,
  // with its label following.
  EXPECT_EQ(s.IDC_BRIGHTNESS->value(), 128);
  EXPECT_EQ(s.IDC_CONTRAST->value(), 40);
  EXPECT_EQ(s.IDC_STATIC_CON->text(), "40");
  s.Command1_Click();
  EXPECT_EQ(instelling("VideoBitrate", ""), "2000000");
  EXPECT_EQ(instelling("VideoSource", ""), "Composite");
  // Storing replaces the unusable "7" by a proper check-box value.
  EXPECT_EQ(instelling("Preview", ""), "0");

  // The typed bit rate is read as a number from its start: blanks in front are skipped, reading
  // stops at the first text after the digits, and text without a number gives 0.
  for (const auto& [getypt, opgeslagen] : std::vector<std::pair<const char*, const char*>>{
           {"2500000 bps", "2500000"}, {"geen", "0"}, {" 1500000", "1500000"}}) {
    instellingenvenster().Combo1->setEditText(getypt);
    instellingenvenster().Command1_Click();
    EXPECT_EQ(instelling("VideoBitrate", ""), opgeslagen) << getypt;
  }
}

// ---- the real encoder on the simulated source

// The frame numbers of a film read back, scaled to the source's size so that the number reads.
std::vector<long> nummers(const std::vector<QImage>& beelden) {
  std::vector<long> uit;
  for (const auto& b : beelden) uit.push_back(platform::media::beeldnummer_lezen(b.scaled(720, 576)));
  return uit;
}

// The decode-while-encode picture as the test sees it: every frame of the source while the film
// runs, paused or not, and the highest frame number among them.
struct Bronteller : quarnet::Dwescherm {
  std::mutex m;
  // Stays -1 until a frame has been read; the test waits for 0 or more to know that the source
  // runs.
  long hoogste = -1;
  void beeld(const QImage& b) override {
    const long n = platform::media::beeldnummer_lezen(b.scaled(720, 576));
    std::lock_guard l(m);
    // Takes the maximum, so a frame whose number does not read cannot lower the count.
    hoogste = std::max(hoogste, n);
  }
  void tonen() override {}
  void sluiten() override {}
  long gezien() {
    std::lock_guard l(m);
    return hoogste;
  }
};

// Waits for what the card or its source shows, however slowly a busy machine runs them.
bool wachten_tot(const std::function<bool()>& gebeurd) {
  const auto einde = std::chrono::steady_clock::now() + 30s;
  while (!gebeurd() && std::chrono::steady_clock::now() < einde) std::this_thread::sleep_for(10ms);
  return gebeurd();
}

TEST(QuarnetSimulator, RecordsAFilmWithAPauseUnderItsName) {
  Kaart k(false);
  // Turns on the decode-while-encode picture, which is how the counter below gets its frames.
  instelling_opslaan("Preview", "1");
  ASSERT_TRUE(k.starten());
  EXPECT_TRUE(k.object->BenJeEr());
  auto bron = std::make_shared<Bronteller>();
  // Put in place before the recording starts, since that opens the screen. The maker hands out the
  // shared counter, so the test reads the same object that the card fills.
  quarnet::dwescherm_maker_instellen([bron] { return bron; });
  std::string film = k.pad("P12_0.mpg");
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_TRUE(k.object->OpnameStarten(film));
  // A start takes at least 2.4 seconds before it returns, and callers have to allow for that.
  EXPECT_GE(std::chrono::steady_clock::now() - begin, 2400ms);
  ASSERT_TRUE(wachten_tot([&] { return bron->gezien() >= 0; }));
  const long eerste = bron->gezien();
  // Lets 30 frames pass and waits for the file to grow, so the film has a part before the pause.
  ASSERT_TRUE(wachten_tot([&] { return bron->gezien() >= eerste + 30 && k.object->OpnameBytes().getal() > 0; }));
  // A frame the source gave after the pause began is never written, nor one before the last seen
  // before it ended: one past the last seen may still be on its way to the film at either end.
  k.object->OpnamePauze();
  // If 100 was the last frame seen, 101 may still reach the film, and 102 is the first that must
  // not.
  const long pauze_van = bron->gezien() + 2;
  ASSERT_TRUE(wachten_tot([&] { return bron->gezien() >= pauze_van + 25; }));
  // Read before the recording continues. If 127 is seen here, 128 may already belong to the second
  // part, and 102 to 127 must be absent.
  const long pauze_tot = bron->gezien();
  k.object->OpnameDoorgaan();
  ASSERT_TRUE(wachten_tot([&] { return bron->gezien() >= pauze_tot + 30; }));
  k.object->OpnameStoppen();
  // Takes the test's screen away again before the film is checked.
  quarnet::dwescherm_maker_instellen(nullptr);
  // The message is streamed only when the check fails, so front() is not reached on an empty list.
  EXPECT_TRUE(k.getoond().empty()) << k.getoond().front().tekst;

  ASSERT_TRUE(fs::exists(film));
  EXPECT_FALSE(fs::exists(opnamebasis() + ".mpg"));
  const auto beelden = sim::film_lezen(film);
  ASSERT_FALSE(beelden.empty());
  EXPECT_EQ(beelden.front().size(), QSize(352, 288));
  // The length is given because the text begins with zero bytes; without it the expected string
  // would be empty.
  EXPECT_EQ(sim::bytes_lezen(film).substr(0, 4), std::string("\x00\x00\x01\xba", 4));
  // frames in the order they came (a late one may be written twice to keep the rate, a busy
  // machine may drop some anywhere), none from the pause, and frames on both sides of it
  const auto n = nummers(beelden);
  std::size_t voor = 0, na = 0;
  for (std::size_t i = 0; i < n.size(); ++i) {
    // Both limits belong to the pause. A number below the first counts as before it and one above
    // the last as after it, so each frame falls in exactly one group.
    EXPECT_FALSE(n[i] >= pauze_van && n[i] <= pauze_tot)
        << "beeld " << i << " nummer " << n[i] << " uit de pauze " << pauze_van << ".." << pauze_tot;
    if (n[i] < pauze_van) ++voor;
    if (n[i] > pauze_tot) ++na;
    if (i > 0) {
      // Equal numbers are allowed, a step back is not.
      ASSERT_GE(n[i], n[i - 1]) << i;
    }
  }
  // About 30 frames went by on each side; asking for 10 leaves room for frames dropped on a busy
  // machine.
  EXPECT_GE(voor, 10u);
  EXPECT_GE(na, 10u);
  // the card is ready for the next film at once
  EXPECT_TRUE(demoapp().IDC_START->isEnabled());
  k.object->StopKaart();
  EXPECT_FALSE(k.object->KaartOpen().waar());
}

TEST(QuarnetSimulator, ANameTakenMeanwhileMovesTheFilmAside) {
  Kaart k(false);
  ASSERT_TRUE(k.starten());
  std::string bezet = k.pad("P2.mpg");
  std::ofstream(bezet) << "al hier";
  // A name that exists beforehand is refused at the start, unlike the one below that is taken
  // during the recording.
  EXPECT_FALSE(k.object->OpnameStarten(bezet));
  EXPECT_EQ(k.getoond().back().tekst, "Naam bestaat al! Geef andere naam!");

  std::string film = k.pad("P3.mpg");
  ASSERT_TRUE(k.object->OpnameStarten(film));
  // The name was free at the start and is taken while the film runs. The stop must then not
  // overwrite the other file: the film goes to the base name with "_1" and the message tells
  // where.
  std::ofstream(film) << "van een ander";
  k.object->OpnameStoppen();
  const std::string opzij = opnamebasis() + "_1.mpg";
  ASSERT_FALSE(k.getoond().empty());
  EXPECT_NE(k.getoond().back().tekst.find(opzij), std::string::npos) << k.getoond().back().tekst;
  EXPECT_EQ(sim::bytes_lezen(film), "van een ander");
  EXPECT_FALSE(sim::film_lezen(opzij).empty());
  // The base name is free again, so the next recording does not meet this film.
  EXPECT_FALSE(fs::exists(opnamebasis() + ".mpg"));
}

TEST(QuarnetSimulator, TheDecodeWhileEncodeWindowOpensAtItsStoredPlace) {
  // Declared before the fixture, so the main window outlives the card's windows that are stacked
  // on it.
  proef::Hoofdvenster hoofd;
  Kaart k(false);
  instelling_opslaan("Preview", "1");
  instelling_opslaan("QuarnetLeft", "10");
  instelling_opslaan("QuarnetTop", "60");
  instelling_opslaan("QuarnetRight", "330");
  instelling_opslaan("QuarnetBottom", "300");
  ASSERT_TRUE(k.starten());
  std::string film = k.pad("P4.mpg");
  ASSERT_TRUE(k.object->OpnameStarten(film));
  QWidget* dwe = nullptr;
  // The card does not hand out this window, so it is looked up by title; the check on visibility
  // passes over a hidden one.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == kDweTitel && w->isVisible()) dwe = w;
  ASSERT_NE(dwe, nullptr);
  // Right and bottom are stored as edges, not sizes: 330 - 10 = 320 wide and 300 - 60 = 240 high.
  EXPECT_EQ(dwe->geometry(), QRect(10, 60, 320, 240));
  EXPECT_TRUE(proef::onder_hoofdvenster_gestapeld(dwe, &hoofd.venster));
  EXPECT_TRUE(proef::vraag_blijft_voorop(dwe, &hoofd.venster, "Naam bestaat al! Geef andere naam!"));
  dwe->setGeometry(40, 70, 200, 100);
  k.object->OpnameStoppen();
  EXPECT_EQ(instelling("QuarnetLeft", ""), "40");
  // The stop stores the place where the user left the window: top 70 plus height 100 gives 170,
  // one more than QRect::bottom() would return.
  EXPECT_EQ(instelling("QuarnetBottom", ""), "170");
  EXPECT_TRUE(fs::exists(film));
}

TEST(QuarnetSimulator, WithoutAUsableConfigurationTheCardIsAbsent) {
  struct Geval {
    const char* ini;
    const char* melding;
  };
  // A configuration counts only as a section with a source in it. An empty file, an empty section,
  // a source before any section and a header without its closing bracket all give no card. A
  // section naming a device that does not exist fails on opening, and the message names the
  // device.
  for (const Geval& g : {Geval{"", "Kaart niet aanwezig"}, Geval{"[leeg]\n", "Kaart niet aanwezig"},
                         Geval{"bron=simulatie\n[zonder sluiting\nbron=simulatie", "Kaart niet aanwezig"},
                         Geval{"[Kaart]\nbron=/dev/quarnet-bestaat-niet\n", "/dev/quarnet-bestaat-niet"}}) {
    SCOPED_TRACE(g.ini);
    Kaart k(false, g.ini);
    EXPECT_FALSE(k.starten());
    bool gemeld = false;
    // Looks through all messages for the text as a part, because the start may show others around
    // it.
    for (const auto& m : k.getoond()) gemeld = gemeld || m.tekst.find(g.melding) != std::string::npos;
    EXPECT_TRUE(gemeld);
  }
}

}  // namespace
