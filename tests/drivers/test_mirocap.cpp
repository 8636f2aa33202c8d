// The Mirocap card: its class and windows on the recording control, and the component loaded as
// a host loads it, recording from the simulated source.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "drivers/capture/Mirocap/forms/vensters.h"
#include "drivers/dazzle_proef.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "beeldvenster_proef.h"
#include "platform/apparaatfouten.h"

namespace {
using dazzle_proef::bevat_reeks;
using platform::Waarde;

// The class with the component's windows on a recording control, settings in a folder of the
// test's own, every message recorded. The windows outlive the class, as they do in a host; the
// test closes them.
struct Mirocap {
  // The folder that holds the settings. The destructor body still writes to it when it deletes the
  // settings window, so it has to exist until then; as the first member it is destroyed last.
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogen;
  // Not owned: it points into the control that a window holds, and is null until the maker below
  // has run. A test asks for a window or starts the card before it uses this pointer.
  dazzle::DazzleProef* proef = nullptr;
  std::unique_ptr<mirocap::clsMirocap> kaart;
  Mirocap() {
    platform::settings_map_instellen(map.path().toStdString());
    // Set before the class exists, so that any control made from here on is the recording one and
    // leaves its address in proef.
    mirocap::besturingmaker() = [this] {
      auto p = std::make_unique<dazzle::DazzleProef>();
      proef = p.get();
      return p;
    };
    kaart = std::make_unique<mirocap::clsMirocap>(std::make_shared<mirocap::MirocapVensters>());
  }
  ~Mirocap() {
    // The order matters. The class goes first, then the windows, and only then the settings
    // folder, because the settings window stores its values as it is deleted. Deleting null does
    // nothing, which covers the test that has already deleted that window itself.
    kaart.reset();
    delete mirocap::MirocapVensters::instellingen(false);
    delete mirocap::MirocapVensters::video(false);
    platform::settings_map_instellen("");
  }
  mirocap::frmInstellingen* instellingen() { return mirocap::MirocapVensters::instellingen(true); }
  mirocap::frmMirocap* video() { return mirocap::MirocapVensters::video(true); }
};

TEST(MirocapTabel, FirstLoadAndWhatItStores) {
  // Declared before the fixture, so the main window is still there when the fixture deletes the
  // windows stacked on it.
  proef::Hoofdvenster hoofd;
  Mirocap m;
  auto* v = m.instellingen();
  EXPECT_EQ(v->Combo1->currentText(), "DVD MPG2");
  EXPECT_EQ(v->Combo2->currentText(), "176x144");
  EXPECT_EQ(v->Combo3->currentText(), "Normal");
  EXPECT_EQ(v->Text4->text(), "2000000");
  EXPECT_FALSE(v->Check1->isChecked());
  EXPECT_TRUE(v->Check2->isChecked());
  EXPECT_TRUE(proef::onder_hoofdvenster_gestapeld(m.video(), &hoofd.venster));
  // The label describes the preset in Combo1, not the free values beside it: Combo2 shows 176x144
  // here while preset 0 is 720x576 at 8000 K.
  EXPECT_EQ(v->Label1->text(), "MPEG 2\n\rFormaat: 720x576\n\rBitratelevel: Normal\n\rBitrate: 8000 K");
  // The settings window is never shown in this test, so isVisible would be false in either case.
  // isVisibleTo tells whether the frame would show along with its window.
  EXPECT_FALSE(v->Frame3->isVisibleTo(v));
  v->Combo1->setCurrentIndex(mirocap::kCustom);
  EXPECT_TRUE(v->Frame3->isVisibleTo(v));
  v->Combo1->setCurrentIndex(12);
  EXPECT_FALSE(v->Frame3->isVisibleTo(v));
  EXPECT_EQ(v->Label1->text(), "MPEG 1\n\rFormaat: 176x144\n\rBitratelevel: Very Low\n\rBitrate: 256 K");
  // Moves away from the default position 2, so that the stored "0" below can only come from this
  // choice.
  v->Combo3->setCurrentIndex(0);
  // Deleting the window is what stores its values; no button is pressed.
  delete v;
  for (const auto& [sleutel, waarde] : std::vector<std::pair<const char*, const char*>>{
           {"FennoluxSoortVideo", "12"}, {"FennoluxSoortVideo2", "1"}, {"FennoluxSoortVideo3", "0"},
           {"FennoluxSoortVideo4", "2000000"}, {"Preview", "0"}, {"OnTop", "1"}})
    EXPECT_EQ(platform::GetSetting(mirocap::kApp, mirocap::kSectie, sleutel), waarde) << sleutel;
}

TEST(MirocapTabel, AStoredValueThatDoesNotFitTakesTheDefault) {
  Mirocap m;
  // Each value is judged by itself: "abc" gives position 0, "7" gives 1, "-1" gives 2 and "x"
  // leaves OnTop ticked. Preview "1" does fit and differs from its default, so one bad value does
  // not discard the others.
  for (const auto& [sleutel, waarde] : std::vector<std::pair<const char*, const char*>>{
           {"FennoluxSoortVideo", "abc"}, {"FennoluxSoortVideo2", "7"}, {"FennoluxSoortVideo3", "-1"}, {"OnTop", "x"}, {"Preview", "1"}})
    platform::SaveSetting(mirocap::kApp, mirocap::kSectie, sleutel, waarde);
  std::string map = "d:";
  EXPECT_TRUE(m.kaart->StartKaart(map));
  auto* v = m.instellingen();
  EXPECT_EQ(v->Combo1->currentIndex(), 0);
  EXPECT_EQ(v->Combo2->currentIndex(), 1);
  EXPECT_EQ(v->Combo3->currentIndex(), 2);
  EXPECT_TRUE(v->Check2->isChecked());
  EXPECT_TRUE(v->Check1->isChecked());
  EXPECT_TRUE(m.dialogen->getoond.empty());
}

TEST(MirocapTabel, ZettenWritesThePresetOrTheFreeValues) {
  Mirocap m;
  auto* v = m.instellingen();
  // One press of Command2. A positie of -1 stands for text typed into Combo1 that matches no
  // preset.
  struct Geval {
    int positie;
    int mpeg;  // what the control reports for 167
    std::vector<std::string> verwacht;
    std::vector<std::string> meldingen;
  };
  // The two presets write 167 themselves: 69 leads to 171 True, 68 to 171 False. The custom and
  // typed cases leave 167 alone, so the mpeg value that the control reports decides in the same
  // way. The typed case expects 24 and 40 again because Combo2 and Combo3 keep their positions
  // from the case before.
  for (const auto& g : {Geval{0, 0, {"put 135 False", "put 167 69", "put 151 0", "put 146 42", "put 145 8000000", "get 167", "put 171 True", "put 135 True"}, {}},
                        Geval{7, 0, {"put 167 68", "put 151 0", "put 146 41", "put 145 1150000", "get 167", "put 171 False"}, {}},
                        Geval{mirocap::kCustom, 69, {"put 135 False", "put 151 24", "put 146 40", "put 145 256000", "get 167", "put 171 True", "put 135 True"}, {}},
                        Geval{-1, 68, {"put 135 False", "put 151 24", "put 146 40", "get 167", "put 171 False"}, {platform::fouttekst(platform::Fout::type_onjuist)}}}) {
    v->Combo1->setCurrentIndex(g.positie < 0 ? 0 : g.positie);
    if (g.positie < 0) {
      v->Combo1->lineEdit()->setText("eigen");
      // Setting the text from code does not emit textEdited, so the signal is given by hand to
      // make it count as typing.
      Q_EMIT v->Combo1->lineEdit()->textEdited("eigen");
      // Not a number: the write of 145 drops out with one type message, and the steps after it
      // still run.
      v->Text4->setText("veel");
    } else {
      v->Combo2->setCurrentIndex(1);
      v->Combo3->setCurrentIndex(0);
      v->Text4->setText("256000");
    }
    m.proef->waarden[167] = Waarde(g.mpeg);
    // Cleared after the choices are made, so the log holds only what the click itself sends.
    m.proef->log.clear();
    m.dialogen->getoond.clear();
    v->Command2->click();
    EXPECT_TRUE(bevat_reeks(m.proef->log, g.verwacht)) << g.positie << ::testing::PrintToString(m.proef->log);
    if (g.positie >= mirocap::kCustom || g.positie < 0) {
      // rfind with position 0 matches only at the start of the line, so "get 167" is allowed and a
      // write of 167 is not.
      for (const auto& r : m.proef->log) EXPECT_NE(r.rfind("put 167", 0), 0u) << g.positie;
    }
    EXPECT_EQ(m.dialogen->teksten(), g.meldingen) << g.positie;
    EXPECT_TRUE(m.video()->isVisible());
  }
  // a refused preset write: one message, the rest skipped
  v->Combo1->setCurrentIndex(3);
  m.proef->weigert = {151};
  m.proef->log.clear();
  v->Command2->click();
  EXPECT_EQ(m.dialogen->teksten().back(), "geweigerd: 151");
  EXPECT_FALSE(bevat_reeks(m.proef->log, {"put 146 42"}));
}

TEST(MirocapTabel, PreviewAndStartKaart) {
  Mirocap m;
  std::string map = "d:";
  ASSERT_TRUE(m.kaart->StartKaart(map));
  // StartKaart changes the caller's string: the folder gets its closing backslash.
  EXPECT_EQ(map, "d:\\");
  EXPECT_FALSE(m.video()->isVisible());
  EXPECT_FALSE(m.kaart->KaartOpen().waar());
  m.kaart->settings();
  EXPECT_TRUE(m.instellingen()->isVisible());
  // The reading of -525 decides whether a call is needed. Turning on calls 301 at 67 but not at
  // 63; turning off calls 302 at 63 but not at 65. The count in aanroepen catches an extra call
  // that the expected series would not reveal.
  struct Geval {
    int klaar;
    bool waarde;
    std::vector<std::string> verwacht;
    long aanroepen;
  };
  for (const auto& g : {Geval{67, true, {"get -525", "call 301", "put 135 True"}, 1}, Geval{63, true, {"get -525", "put 135 True"}, 0},
                        Geval{65, false, {"get -525", "put 135 False"}, 0}, Geval{63, false, {"get -525", "call 302", "put 135 False"}, 1}}) {
    m.proef->klaar = g.klaar;
    m.proef->log.clear();
    bool w = g.waarde;
    m.kaart->Preview(w);
    EXPECT_TRUE(bevat_reeks(m.proef->log, g.verwacht)) << g.klaar << ::testing::PrintToString(m.proef->log);
    EXPECT_EQ(dazzle_proef::aanroepen(m.proef->log), g.aanroepen) << g.klaar;
    EXPECT_EQ(m.video()->isVisible(), g.waarde);
  }
  // every step runs; the last failure is shown once
  m.proef->weigert = {-525, 135};
  bool aan = true;
  m.kaart->Preview(aan);
  // The messages are not cleared anywhere in this test, so this comparison also proves that the
  // four cases above showed none.
  EXPECT_EQ(m.dialogen->teksten(), std::vector<std::string>{"geweigerd: 135"});
  EXPECT_TRUE(m.video()->isVisible());
  try {
    // The class answers this question with an Apparaatfout that names the method; an ordinary
    // return is the failure.
    m.kaart->BenJeEr();
    ADD_FAILURE() << "BenJeEr beantwoord";
  } catch (const platform::Apparaatfout& e) {
    EXPECT_NE(std::string(e.what()).find("BenJeEr"), std::string::npos);
  }
}

TEST(MirocapTabel, FilmNames) {
  Mirocap m;
  dazzle_proef::namen_controleren(*m.kaart, *m.dialogen, m.map);
}

TEST(MirocapTabel, StartsStopsAndStopKaartClosesTheFilm) {
  Mirocap m;
  // Asking for the window makes the control and so fills proef, which the next lines use.
  m.video();
  const std::string een = m.map.filePath("een.mpg").toStdString(), twee = m.map.filePath("twee.mpg").toStdString();
  std::string naam = een;
  m.proef->log.clear();
  ASSERT_TRUE(m.kaart->OpnameStarten(naam));
  naam = twee;
  ASSERT_TRUE(m.kaart->OpnameStarten(naam));
  // a second start sends no stop first
  EXPECT_EQ(m.proef->log, (std::vector<std::string>{"put 121 999999", "call 204 " + een, "put 121 999999", "call 204 " + twee}));
  m.kaart->OpnameStoppen();
  EXPECT_TRUE(m.dialogen->getoond.empty());
  m.kaart->OpnameStoppen();
  EXPECT_EQ(m.dialogen->teksten(), std::vector<std::string>{"Opname stoppen is niet gelukt!"});
  // Two starts and one stop make three calls. The second stop finds no film running, so it gives
  // its message without calling the control.
  EXPECT_EQ(dazzle_proef::aanroepen(m.proef->log), 3);
  EXPECT_TRUE(m.kaart->OpnameBytes().is_leeg());

  ASSERT_TRUE(m.kaart->OpnameStarten(naam = m.map.filePath("drie.mpg").toStdString()));
  m.proef->log.clear();
  // With a film still running, StopKaart ends it through call 205. The second StopKaart sends
  // nothing at all, so repeating it does no harm.
  m.kaart->StopKaart();
  EXPECT_EQ(m.proef->log, (std::vector<std::string>{"get -525", "call 205"}));
  m.proef->log.clear();
  m.kaart->StopKaart();
  EXPECT_TRUE(m.proef->log.empty());
}

// ---- the component on the simulated source

TEST(MirocapSimulator, RecordsMpeg2ForDvdAndMpeg1ForVideoCd) {
  dazzle_proef::Geladen k("Mirocap.clsMirocap");
  // the windows outlive the object, as in a host: the test closes them
  struct Sluiten {
    ~Sluiten() {
      delete dazzle_proef::venster("frmInstellingen", "Instellingen");
      delete dazzle_proef::venster("frmMirocap", "Mirocap");
    }
  } sluiten;
  // Declared after k, sluiten is destroyed before it, so the windows are deleted while the
  // component is still loaded.
  std::string map = "d:";
  ASSERT_TRUE(k.kaart().StartKaart(map));
  const auto dvd = dazzle_proef::opnemen(k.kaart(), k.pad("dvd.mpg"), false);
  ASSERT_GT(dvd.size(), 3u);
  EXPECT_EQ(dvd.front().size(), QSize(720, 576));
  EXPECT_TRUE(dazzle_proef::is_mpeg2(k.pad("dvd.mpg")));

  auto* instellingen = dazzle_proef::venster("frmInstellingen", "Instellingen");
  ASSERT_TRUE(instellingen);
  instellingen->findChild<QComboBox*>("Combo1")->setCurrentIndex(7);  // VideoCD
  // Puts the new preset in force before the next film. Preset 0 gave 720x576 in MPEG-2; preset 7
  // must give 352x288 and no MPEG-2.
  k.kaart().KaartKlaarzetten();
  const auto vcd = dazzle_proef::opnemen(k.kaart(), k.pad("vcd.mpg"), false);
  ASSERT_GT(vcd.size(), 3u);
  EXPECT_EQ(vcd.front().size(), QSize(352, 288));
  EXPECT_FALSE(dazzle_proef::is_mpeg2(k.pad("vcd.mpg")));

  const auto bij_stop = dazzle_proef::opnemen(k.kaart(), k.pad("stop.mpg"), true);
  EXPECT_GT(bij_stop.size(), 3u);
  EXPECT_TRUE(k.dialogen->getoond.empty()) << ::testing::PrintToString(k.dialogen->teksten());
}

}  // namespace
