// The live recording windows on screen: their load by unit and profile, Start's refusals, Stop,
// "Hoofdmenu", closing during a recording, and the inspection window's command that opens them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "common/kapties_controle.h"
#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "platform/settings.h"
#include "slope/forms/form20_dumonw.h"
#include "slope/forms/frm_helling_instant.h"
#include "slope/forms/opname_vensters.h"
#include "slope/opname.h"

namespace {

using platform::Waarde;

// A driver without hardware. A test fills the queues with the replies the window will get, calls
// the window's handlers, and then reads in opdrachten which commands reached the unit and in what
// order. Reading a distance, slope, group or status is not logged.
class VensterProefunit : public platform::de_stuurprogramma {
 public:
  // Distance and slope have a standing reply from the start. Groups and statuses begin empty, so a
  // test that needs them must fill them.
  std::deque<Waarde> afstanden{Waarde("23.6")}, hellingen{Waarde("1.5")}, groepen, statussen;
  std::vector<std::string> opdrachten;
  std::string lees_antwoord;
  Waarde afstand() override { return eerste(afstanden); }
  void afstand(Waarde& w) override { opdrachten.push_back("afstand " + w.tekst()); }
  Waarde helling_instant() override { return eerste(hellingen); }
  Waarde helling_groep() override { return eerste(groepen); }
  Waarde helling_status() override { return eerste(statussen); }
  void helling_achterwaarts() override { opdrachten.push_back("achterwaarts"); }
  void hellingmeting_starten() override { opdrachten.push_back("starten"); }
  void hellingmeting_stoppen() override { opdrachten.push_back("stoppen"); }
  void hellingmeting_initialiseren() override { opdrachten.push_back("initialiseren"); }
  void helling_start_profiel(Waarde& a) override { opdrachten.push_back("start_profiel " + a.tekst()); }
  void helling_stop_profiel() override { opdrachten.push_back("stop_profiel"); }
  // The reply is handed out once and then emptied, so a second read without a new reply gets an
  // empty text.
  void helling_lees_groep(Waarde&, Waarde& tekst) override { tekst = Waarde(std::exchange(lees_antwoord, {})); }

 private:
  // Takes replies from the front but keeps the last one: a queue of a and b answers a, b, b, b. An
  // empty queue answers with an empty text.
  static Waarde eerste(std::deque<Waarde>& rij) {
    if (rij.empty()) return Waarde(std::string());
    Waarde w = rij.front();
    if (rij.size() > 1) rij.pop_front();
    return w;
  }
};

class Proeffoto : public platform::fotokaart_stuurprogramma {
 public:
  std::vector<bool> previews;
  // Keeps each switch of the live picture in order, so tests can compare the whole sequence.
  void Preview(bool& aan) override { previews.push_back(aan); }
};

struct HellingVenster : ::testing::Test {
  testsupport::Omgeving o;
  // The test shares ownership with the device store, so it can change replies and read the log
  // while the window uses the unit.
  std::shared_ptr<VensterProefunit> unit = std::make_shared<VensterProefunit>();
  std::shared_ptr<Proeffoto> foto = std::make_shared<Proeffoto>();
  std::string suf = o.pad("R1.SUF");

  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    slope::wachten_instellen([](int) {});
    auto& s = Module1::state();
    s.huidig_inspectiebestand = suf;
    std::ofstream(suf) << "*ALGE|\r\n";
    // No real port is opened here; the flag alone makes the unit count as connected.
    s.de_poort_open = true;
    s.de_type = 1;
    s.rpp_online = 1;
    s.fotokaart_aanwezig = true;
    Module1::apparaten().objde = unit;
    Module1::apparaten().objfoto = foto;
    auto& rw = Module1::records().riool_waarden;
    rw[0] = "12";
    rw[24] = "     25";
  }
  // The device store is global, so the doubles are taken out before the next test.
  void TearDown() override { Module1::apparaten_reset(); }
  std::string hel() { return testsupport::lees_bestand(o.pad("R1.HEL")); }
  std::vector<std::string> teksten() { return o.dialogs().teksten(); }
};

TEST_F(HellingVenster, LoadByUnitAndProfile) {
  auto& s = Module1::state();
  // The first five cases expect this stored choice. Type 13 overwrites it with 0, so it has to
  // stay last in the table.
  platform::SaveSetting("Kartodeel_EN", slope::kSectie, "soort_hel", "1");
  const struct {
    int type;
    const char* profiel;
    bool start, tolm, helling_jn;
    int optie;
  } gevallen[] = {
      {1, "", true, false, false, 1},
      {3, "", true, false, true, 1},
      {4, "", false, true, false, 1},
      {10, "Profiel_Helling_PC", true, false, false, 1},
      {7, "profiel_helling_graden", true, false, false, 1},
      {13, "", true, false, false, 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.type);
    s.de_type = g.type;
    // The profile decides along with the type: type 10 gets the plain Start here, while the same
    // type without a profile records on the device in a later test. The mixed case shows that
    // upper and lower case do not matter.
    s.klantprofiel = g.profiel;
    frm_helling_instant v;
    v.Form_Load();
    EXPECT_EQ(v.Command3->isVisibleTo(&v), g.start);
    EXPECT_EQ(v.Command15->isVisibleTo(&v), g.tolm);
    EXPECT_EQ(v.Frame_bediening->isVisibleTo(&v), g.tolm);
    EXPECT_EQ(v.Frame_hulpscherm->isVisibleTo(&v), g.tolm);
    EXPECT_EQ(v.Command2->isVisibleTo(&v), g.helling_jn);
    EXPECT_TRUE(v.Option1[static_cast<std::size_t>(g.optie)]->isChecked());
    EXPECT_FALSE(v.Label9->isVisibleTo(&v));
    EXPECT_EQ(v.Text6->text(), "     25");
    EXPECT_EQ(v.Text10->text(), "12");
  }
  // type 13 saved the percent choice
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", slope::kSectie, "soort_hel", ""), "0");
  EXPECT_TRUE(teksten().empty());
  // the photo card's live picture goes off at every load
  EXPECT_EQ(foto->previews, std::vector<bool>(6, false));

  s.sufrib21 = true;
  frm_helling_instant v;
  v.Form_Load();
  // The six loads above gave no message, so this one can only come from the SUFRIB 2.1 load.
  ASSERT_EQ(teksten().size(), 1u);
  EXPECT_EQ(teksten()[0].rfind("Je inspecteert nu volgens SUFRIB2.1\n", 0), 0u);
  EXPECT_NE(teksten()[0].find("Succes.\n\n"), std::string::npos);
}

TEST_F(HellingVenster, StartRefusesInOrderAndWritesNothing) {
  // The name is in lower case on purpose: the window works for R1.SUF and must still find the
  // pipe's earlier entry in this file.
  std::ofstream(o.pad("r1.hel"), std::ios::binary) << "*HELL,12\r\n1.5,1.2\r\n";
  frm_helling_instant v;
  v.Form_Load();
  // Text9 is still valid here, so the length is refused on its own, before the question about the
  // duplicate ID.
  v.Text6->setText("0");
  v.Command3_Click();
  v.Text6->setText("25");
  v.Text9->setText("0");
  // No ends the start at the question. Yes on the next press goes on to the refusal of Text9, so
  // three presses give four messages.
  o.dialogs().antwoorden = {platform::vbNo};
  v.Command3_Click();
  o.dialogs().antwoorden = {platform::vbYes};
  v.Command3_Click();
  const std::vector<std::string> verwacht{Module1::melding(25),
                                          "Dit ID komt reeds 1 maal in het HEL-bestand voor. Doorgaan??",
                                          "Dit ID komt reeds 1 maal in het HEL-bestand voor. Doorgaan??",
                                          Module1::melding(89)};
  EXPECT_EQ(teksten(), verwacht);
  EXPECT_EQ(testsupport::lees_bestand(o.pad("r1.hel")), "*HELL,12\r\n1.5,1.2\r\n");
  EXPECT_FALSE(v.Timer1->isActive());
  EXPECT_TRUE(unit->opdrachten.empty());
}

TEST_F(HellingVenster, StartSamplesStopClosesAndHoofdmenuLeaves) {
  // With 0 the window asks about driving the RPP back, both at Start and at Stop. The fixture's 1
  // keeps that question out of the other tests.
  Module1::state().rpp_online = 0;
  frm_helling_instant v;
  v.Form_Load();
  o.dialogs().antwoorden = {platform::vbNo};
  v.Command3_Click();
  // Start sets the unit to 23.6, the point from which the travel is counted down.
  EXPECT_EQ(unit->opdrachten, std::vector<std::string>{"afstand 23.6"});
  EXPECT_EQ(v.Text8->text(), "23.6");
  EXPECT_EQ(v.Text4->text().toStdString(), Module1::melding(27));
  EXPECT_TRUE(v.Timer1->isActive());
  EXPECT_TRUE(v.Command4->isVisibleTo(&v));
  EXPECT_FALSE(v.Command6->isVisibleTo(&v));
  EXPECT_FALSE(v.Command3->isVisibleTo(&v));
  EXPECT_EQ(teksten().back(), "RPP terugrijden starten??");

  // 0.1 m back gives 1.4 + 0.1 = 1.5 with the standing slope of 1.5. At 23.45 the travel is 0.15
  // m, so the next line starts with 1.55.
  unit->afstanden = {Waarde("23.5")};
  v.Timer1_Timer();
  unit->afstanden = {Waarde("23.45")};
  unit->hellingen = {Waarde("-0.25")};
  v.Timer1_Timer();
  EXPECT_EQ(hel(), "*HELL,12\r\n1.5,1.5\r\n1.55,-0.25\r\n");

  o.dialogs().antwoorden = {platform::vbNo};
  v.Command4_Click();
  EXPECT_FALSE(v.Timer1->isActive());
  EXPECT_FALSE(v.meting_loopt());
  EXPECT_TRUE(v.Command6->isVisibleTo(&v));
  EXPECT_TRUE(v.Command3->isVisibleTo(&v));
  EXPECT_EQ(teksten().back(), "RPP terugrijden stoppen??");

  v.Command6_Click();
  // Loading switched the photo card's picture off and leaving through the main menu switches it on
  // again.
  EXPECT_EQ(foto->previews, (std::vector<bool>{false, true}));
}

TEST_F(HellingVenster, ASlopeFileThatCannotBeWrittenStartsNothing) {
  // Root is not held back by the folder's mode, so the write would succeed and the test would
  // prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes every folder";
  const std::string map = o.pad("dicht");
  ::mkdir(map.c_str(), 0755);
  Module1::state().huidig_inspectiebestand = map + "/R2.SUF";
  // If Start went on past the failed write, the RPP question would follow and the count of one
  // message below would fail.
  Module1::state().rpp_online = 0;
  ::chmod(map.c_str(), 0555);
  frm_helling_instant v;
  v.Form_Load();
  v.Command3_Click();
  ::chmod(map.c_str(), 0755);
  // The folder is writable again by now. A failing ASSERT leaves the test at once and would
  // otherwise leave it closed for the clean-up.
  ASSERT_EQ(teksten().size(), 1u);
  EXPECT_NE(teksten()[0].find("R2.HEL"), std::string::npos);
  EXPECT_FALSE(v.Timer1->isActive());
  EXPECT_TRUE(v.Command3->isVisibleTo(&v));
  EXPECT_FALSE(std::filesystem::exists(map + "/R2.HEL"));
}

// A Tolm group of `n` values of raw 100.
std::string groep(int n) {
  // Built from a list because the zero bytes would end a C string. For n = 2 the bytes are 2 32 1
  // 0 0 2, then 100 0 twice, then 3.
  std::string g{2, 32, 1, 0, 0, static_cast<char>(n)};
  for (int i = 0; i < n; ++i) g += {100, 0};
  return g + "\x03";
}

TEST_F(HellingVenster, ClosingDuringADeviceRecordingReadsOutAndSwitchesTheUnitOff) {
  Module1::state().de_type = 4;
  frm_helling_instant v;
  v.Form_Load();
  v.Command15_Click();
  // The order matters here: the distance is set before the unit starts recording, and the
  // initialising comes last.
  EXPECT_EQ(unit->opdrachten, (std::vector<std::string>{"afstand 23.6", "starten", "achterwaarts", "initialiseren"}));
  EXPECT_TRUE(v.Timer2->isActive());
  EXPECT_EQ(v.Text2[0]->text(), "     25");

  // the status timer: above 50 stored values the group is read out
  const std::string status = std::string(5, 'x') + std::string{0, 51, 10, 1, 0, 3};
  // The byte 51 is the stored count shown in Text13[1], one above the limit for a read-out.
  unit->statussen = {Waarde(status)};
  // The group holds two values although the status says 51. The lines written follow the group:
  // 1.5 and 1.6, and raw 100 becomes 1.618.
  unit->groepen = {Waarde(groep(2))};
  v.Timer2_Timer();
  EXPECT_EQ(v.Text13[1]->text(), "51");
  EXPECT_EQ(hel(), "*HELL,12\r\n1.5,1.618\r\n1.6,1.618\r\n");

  // Closing reads one more group before the window goes, and its value continues the travel at
  // 1.7.
  unit->groepen = {Waarde(groep(1))};
  v.close();
  EXPECT_EQ(hel(), "*HELL,12\r\n1.5,1.618\r\n1.6,1.618\r\n1.7,1.618\r\n");
  EXPECT_EQ(unit->opdrachten.back(), "stoppen");
  EXPECT_FALSE(v.meting_loopt());
  EXPECT_FALSE(v.Timer2->isActive());
}

TEST_F(HellingVenster, AReplyThatCannotBePlacedStopsThePolling) {
  Module1::state().de_type = 10;
  frm_helling_instant v;
  v.Form_Load();
  v.Command15_Click();
  std::string fout = groep(1);
  // The second byte is 32 in a group that is accepted. With 31 the reply is refused, the polling
  // stops and the file keeps its header alone.
  fout[1] = 31;
  unit->groepen = {Waarde(fout)};
  v.Command14_Click();
  EXPECT_FALSE(v.Timer2->isActive());
  // Guards the index size() - 2 below, which would wrap round with fewer than two messages.
  ASSERT_GE(teksten().size(), 2u);
  EXPECT_EQ(teksten()[teksten().size() - 2], Module1::melding(30));
  EXPECT_EQ(teksten().back(), Module1::melding(439));
  EXPECT_EQ(hel(), "*HELL,12\r\n");
}

TEST_F(HellingVenster, CalibrationStoresTheMeanAndAbortKeepsTheStoredValue) {
  Module1::state().de_type = 4;
  platform::SaveSetting("Kartodeel_EN", slope::kSectie, "ijking_tolm", "0.5");
  frm_helling_instant v;
  v.Form_Load();
  EXPECT_EQ(v.Text93->text(), "0.5");
  v.Command1_Click();
  EXPECT_TRUE(v.Frame91->isVisibleTo(&v));
  EXPECT_EQ(v.Frame96->title(), "Zet de motorwagen op een vlakke plaat");
  v.Command911_Click();
  EXPECT_TRUE(v.Timer4->isActive());
  // The factor in use drops to 0 while a phase is being measured; the stored 0.5 is not touched
  // yet.
  EXPECT_EQ(v.Text93->text(), "0");
  EXPECT_TRUE(v.Label98[1]->isVisibleTo(&v));
  // a read-out during the phase shows but writes nothing
  unit->groepen = {Waarde(groep(1))};
  v.Command14_Click();
  // Replaces the slope the read-out has just shown. The next press takes what stands in this
  // field, so the test chooses both phases' values.
  v.Text2[1]->setText("1.2");
  v.Command911_Click();
  EXPECT_FALSE(v.Timer4->isActive());
  EXPECT_EQ(v.Frame96->title(), "Draai de motorwagen 180 graden");
  v.Command911_Click();
  v.Text2[1]->setText("0.8");
  v.Command911_Click();
  // (1.2 + 0.8) / 2 = 1. It is stored by the press after this one.
  EXPECT_EQ(v.Text91[2]->text(), "1");
  v.Command911_Click();
  EXPECT_FALSE(v.Frame91->isVisibleTo(&v));
  EXPECT_EQ(v.Text93->text(), "1");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", slope::kSectie, "ijking_tolm", ""), "1");

  v.Command1_Click();
  v.Command911_Click();
  EXPECT_EQ(v.Text93->text(), "0");
  // Aborting during the first phase brings back the stored 1 and stops the timer.
  v.Command97_Click();
  EXPECT_EQ(v.Text93->text(), "1");
  EXPECT_FALSE(v.Timer4->isActive());
  // Neither the read-out during a phase nor the calibrations created a slope file.
  EXPECT_FALSE(std::filesystem::exists(o.pad("R1.HEL")));

  Module1::state().de_type = 1;
  frm_helling_instant w;
  w.Form_Load();
  w.Command1_Click();
  EXPECT_FALSE(w.Frame91->isVisibleTo(&w));
}

// A Dumo group: 6, 2, 7, 2, the byte count, then the values.
std::string dumogroep(const std::vector<int>& ruw) {
  // The count is in bytes, two for each value, and each value goes low byte first: 300 becomes 44,
  // 1.
  std::string g{6, 2, 7, 2, static_cast<char>(2 * ruw.size()), 0};
  for (int w : ruw) g += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
  return g;
}

TEST_F(HellingVenster, DumoWindowRecordsTwiceFromItsOwnStarts) {
  Module1::state().de_type = 7;
  Form20_dumonw v;
  v.Form_Load();
  const auto kapties = testsupport::kapties_controleren(&v, "Hellingmeting Dumo nieuw");
  EXPECT_TRUE(kapties.sectie_gevonden);
  EXPECT_TRUE(kapties.zonder_rij.empty());
  EXPECT_EQ(v.Text5[2]->text(), "     25");
  v.Command3_Click();
  EXPECT_TRUE(v.Timer1->isActive());
  EXPECT_EQ(v.Text4->text(), "Je mag nu gaan rijden");
  // Exactly 25 bytes is not enough for a read-out; 26 is. Until then the file holds the header
  // alone.
  unit->statussen = {Waarde(" 25")};
  v.Timer1_Timer();
  EXPECT_EQ(hel(), "*HELL,12\r\n");
  unit->statussen = {Waarde(" 26")};
  // The slope is (raw - 127.5) / 12.75, so 128 gives .0392, 255 gives 10 and 0 gives -10. Three
  // values of 0.08 m make the -0.24 shown below.
  unit->lees_antwoord = dumogroep({128, 255, 0});
  v.Timer1_Timer();
  EXPECT_EQ(v.Text4->text(), " 6");
  EXPECT_EQ(v.Text8->text(), "-0.24");
  // 300 lies outside the byte range and comes out as 126 would: (126 - 127.5) / 12.75 = -.1176.
  // Stop reads this last group before it ends the recording.
  unit->lees_antwoord = dumogroep({300});
  v.Command4_Click();
  EXPECT_EQ(v.Text2[1]->text(), "-0.118");
  EXPECT_EQ(o.dialogs().piepjes, 1);
  // the second recording starts its travel again
  unit->lees_antwoord.clear();
  v.Command3_Click();
  unit->lees_antwoord = dumogroep({128});
  v.Command5_Click();
  // The third byte is 8 where an accepted group has 7. The read-out reports a failure and adds no
  // line.
  unit->lees_antwoord = std::string{6, 2, 8, 2, 2, 0, 1, 0};
  v.Command5_Click();
  EXPECT_EQ(v.Text4->text().left(18), "Uitlezing mislukt ");
  v.close();
  EXPECT_EQ(hel(), "*HELL,12\r\n1.48, .0392156862745097 \r\n1.56, 10 \r\n1.64,-10 \r\n1.72,-.117647058823529 \r\n"
                   "*HELL,12\r\n1.48, .0392156862745097 \r\n");
  // The unit gets the length without the padding it has in the record.
  EXPECT_NE(std::find(unit->opdrachten.begin(), unit->opdrachten.end(), "start_profiel 25"), unit->opdrachten.end());
  EXPECT_EQ(unit->opdrachten.back(), "stop_profiel");
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  EXPECT_EQ(testsupport::lees_bestand(platform::pad_samenvoegen(map, "hellstr.cfg")), "1.4\r\n0.5\r\n");
}

TEST_F(HellingVenster, DumoWindowRefusesALengthOrScaleOfZero) {
  Form20_dumonw v;
  v.Form_Load();
  v.Text9->setText("0");
  v.Command3_Click();
  // Text9 is still 0, yet the message is about the length, so the length is checked first.
  v.Text6->setText("");
  v.Command3_Click();
  EXPECT_EQ(teksten(), (std::vector<std::string>{Module1::melding(89), "Er is geen leidinglengte !!!"}));
  EXPECT_FALSE(v.Timer1->isActive());
  EXPECT_TRUE(unit->opdrachten.empty());
}

// "Start hellingmeting" on the inspection window: the universal window (modal) for a pipe or
// an observation of it, the Dumo-new window for type 7; the messages where nothing opens.
TEST_F(HellingVenster, StartCommandOpensTheWindowOfTheUnit) {
  const std::string rib = "224-4_DWA.rib";
  if (!std::filesystem::exists(testsupport::veldmap() + "/" + rib)) GTEST_SKIP() << "no " << rib;
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  const std::string map = o.pad("veld");
  testsupport::kopieer_veldbestand(rib, map);
  Frm_inspectie inspectie;
  auto& boom = inspectie.TreeView1->boom();
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {map, rib, {rib}}).geopend);
  slope::opname_koppelen(inspectie);
  QAction* start = inspectie.menu("mnu_hellingmeting_start");
  ASSERT_TRUE(start);
  ASSERT_TRUE(inspectie.menu_gekoppeld("mnu_hellingmeting_start"));
  // Triggering a disabled QAction does nothing, so the command is enabled by hand.
  inspectie.menu_inschakelen("mnu_hellingmeting_start", true);
  EXPECT_FALSE(inspectie.menu("mnu_streng_helling")->isEnabled());

  // the modal window's name as it opens, then closed
  std::vector<std::string> geopend;
  // The modal window keeps trigger() from returning. This has to be called first: the timer fires
  // inside the window's own event loop, notes its name and pipe, and closes it.
  const auto sluiten = [&] {
    QTimer::singleShot(0, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        geopend.push_back(w->objectName().toStdString() + " " + static_cast<frm_helling_instant*>(w)->Text10->text().toStdString());
        w->close();
      }
    });
  };
  start->trigger();  // the viewer function
  s.programmafunctie = "inspecteren";
  platform::Knoop* wortel = boom.Top(0);
  ASSERT_TRUE(wortel);
  platform::Knoop* put = nullptr;
  platform::Knoop* streng = nullptr;
  // Looks through the direct children of the first root and keeps the first manhole and the first
  // row of pipe 2200234.
  for (int i = 0; i < wortel->Count(); ++i) {
    platform::Knoop* k = wortel->Item(i);
    if (!put && k->Cells(1000).find("*PUT") != std::string::npos) put = k;
    if (!streng && k->Text.find("2200234") != std::string::npos) streng = k;
  }
  ASSERT_TRUE(put && streng);
  boom.SetSelected(put->ItemId());
  start->trigger();  // no pipe
  boom.SetSelected(streng->ItemId());
  s.de_type = 0;
  start->trigger();  // no data unit
  // (a selected row also goes to the unit's overlay, which this unit does not have)
  const std::vector<std::string> verwacht{Module1::melding(49), Module1::melding(28), Module1::melding(24)};
  std::vector<std::string> meldingen;
  // Other messages may come up when a row is selected, so only the three expected ones are
  // compared, in their order.
  for (const auto& t : teksten())
    if (std::find(verwacht.begin(), verwacht.end(), t) != verwacht.end()) meldingen.push_back(t);
  EXPECT_EQ(meldingen, verwacht);

  s.de_type = 1;
  // A wrong ID is put in the record, so the window can only show 2200234 if the command reads the
  // selected row again.
  Module1::records().riool_waarden[0] = "andere";
  sluiten();
  start->trigger();
  // Loads the pipe's observations as child rows, so that the command can also be tried from one of
  // them.
  inspectie.lees_waarnemingen_in(streng);
  if (streng->Count() > 0) {
    boom.SetSelected(streng->Item(0)->ItemId());
    Module1::records().riool_waarden[0] = "andere";
    sluiten();
    start->trigger();
  }
  // The second opening depends on the pipe having observations, so one is the least to expect.
  ASSERT_GE(geopend.size(), 1u);
  for (const auto& g : geopend) EXPECT_EQ(g.rfind("frm_helling_instant 2200234", 0), 0u) << g;

  s.de_type = 7;
  boom.SetSelected(streng->ItemId());
  // No closer is needed: this window is not modal, so trigger() returns while it is open and it
  // can be found as a child of the inspection window.
  start->trigger();
  Form20_dumonw* dumo = inspectie.findChild<Form20_dumonw*>("Form20_dumonw");
  ASSERT_TRUE(dumo);
  EXPECT_TRUE(dumo->isVisible());
  EXPECT_EQ(dumo->Text10->text().left(7), "2200234");
  dumo->close();
}

}  // namespace
