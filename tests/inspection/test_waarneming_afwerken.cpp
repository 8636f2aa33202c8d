#include <gtest/gtest.h>

#include "common/programmateksten.h"
#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/bestand_openen.h"
#include "inspection/boom_bediening.h"
#include "inspection/boombewerking.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/live_toetsen.h"
#include "inspection/waarneming_invoer.h"
#include "geopend_venster.h"
#include "kleine_bestanden.h"
#include "observation/beeldmeting.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "records/editorstaat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <map>

namespace {

using Inspectie::Afgerond;

TEST(Afwerken, NodeTextsAndTheirCodedParts) {
  const struct {
    std::string tekst;
    double afstand;
    std::string gecodeerd, hele_code;
  } gevallen[] = {
      {"10.00 : BCEA", 10, "BCE", "BCEA"},
      {"0.5   : BCDA", 0.5, "BCD", "BCDA"},
      {"12.5  : BCD", 12.5, "", "BCD"},      // no characterisation: no coded part
      {"12.5  : BC", 12.5, "", ""},          // too short for either
      {"3: BDCA", 3, "BDC", "BDCA"},
      {"3: B D C A", 3, "BDC", "BDCA"},       // blanks never count
      {"abc   : BCEA", 0, "BCE", "BCEA"},     // a distance that is no number
      {": BCEA", 0, "BCE", "BCEA"},
      {"zonder dubbelpunt BCEA", 0, "", ""},  // no ":" at all
      {"", 0, "", ""},
  };
  for (const auto& g : gevallen) {
    const auto t = Inspectie::knooptekst_lezen(g.tekst);
    EXPECT_DOUBLE_EQ(t.afstand, g.afstand) << g.tekst;
    EXPECT_EQ(t.gecodeerd, g.gecodeerd) << g.tekst;
    EXPECT_EQ(t.hele_code, g.hele_code) << g.tekst;
  }
}

TEST(Afwerken, TheDistanceTableOfStartNodeEndNodeAndAbandonment) {
  const struct {
    std::string code;
    bool richting1;
    double d, min, max;
    int melding;  // 0: the distance stands
    double afstand;
  } gevallen[] = {
      {"BCD", true, 4, 2, 20, 300, 2},     // a start node after other observations moves before them
      {"BCD", true, 2, 2, 20, 0, 0},
      {"BCD", false, 0.5, 0.5, 30, 299, 30},  // seen from the end it lies beyond them
      {"BCD", false, 30, 0.5, 30, 0, 0},
      {"BCE", true, 10, 0, 12.5, 299, 12.5},
      {"BCE", true, 12.5, 0, 12.5, 0, 0},
      {"BCE", false, 5, 1, 9, 300, 1},
      {"BDC", true, 3, 0, 8, 299, 8},
      {"BDC", false, 3, 0, 8, 299, 8},
      {"BDC", false, 8, 0, 8, 0, 0},
      {"BAB", true, 3, 0, 8, 0, 0},  // any other code stands
  };
  for (const auto& g : gevallen) {
    const auto c = Inspectie::knooppuntafstand(g.code, g.richting1, g.d, g.min, g.max);
    const std::string naam = g.code + (g.richting1 ? " 1 " : " 2 ") + std::to_string(g.d);
    ASSERT_EQ(c.has_value(), g.melding != 0) << naam;
    if (!c) continue;
    EXPECT_EQ(c->melding, g.melding) << naam;
    EXPECT_DOUBLE_EQ(c->afstand, g.afstand) << naam;
  }
}

TEST(Afwerken, CounterpartsAndTheFinishedPipe) {
  EXPECT_TRUE(Inspectie::is_tegenhanger("BCE", "BCD"));
  EXPECT_TRUE(Inspectie::is_tegenhanger("BCD", "BCE"));
  EXPECT_TRUE(Inspectie::is_tegenhanger("BDC", "BCD"));
  EXPECT_TRUE(Inspectie::is_tegenhanger("BDC", "BCE"));
  EXPECT_FALSE(Inspectie::is_tegenhanger("BCD", "BCD"));
  EXPECT_FALSE(Inspectie::is_tegenhanger("BDC", "BDC"));
  EXPECT_FALSE(Inspectie::is_tegenhanger("BAB", "BCD"));

  using Inspectie::streng_afgerond;
  EXPECT_EQ(streng_afgerond(true, true, 0, false), Afgerond::ja);
  EXPECT_EQ(streng_afgerond(true, true, 0, true), Afgerond::ja);
  EXPECT_EQ(streng_afgerond(true, true, 1, false), Afgerond::nee);
  EXPECT_EQ(streng_afgerond(true, true, 2, false), Afgerond::vragen);
  EXPECT_EQ(streng_afgerond(true, true, 2, true), Afgerond::nee);
  EXPECT_EQ(streng_afgerond(true, true, 3, false), Afgerond::nee);
  EXPECT_EQ(streng_afgerond(true, false, 0, false), Afgerond::nee);
  EXPECT_EQ(streng_afgerond(false, true, 0, false), Afgerond::nee);
}

// The row of `ouder` that holds the line at the same place as `cel` (a refresh of the pipe moves
// lines between its rows).
platform::Knoop* zelfde_regel(platform::Knoop* ouder, const std::string& cel) {
  for (int i = 0; i < ouder->Count(); ++i)
    if (ouder->Item(i)->Cells(1000).compare(0, 265, cel, 0, 265) == 0) return ouder->Item(i);
  return nullptr;
}

// A made-up Belgian file: pipe R1 inspected from its start manhole (start node at 0, observations
// up to 12.50), pipe R2 from its end manhole (observations up to 30.00), and a manhole.
std::string nbn_bestand() {
  return kleine_bestanden::bestand(
      kleine_bestanden::kop21(), kleine_bestanden::streng("R1", "P1", "P2"),
      kleine_bestanden::waar("R1", "0", "BDB", "", "", "1", "Start"), kleine_bestanden::waar("R1", "0", "BCD", "A", "", "1"),
      kleine_bestanden::waar("R1", "3.20", "BAB", "A", "", "1"), kleine_bestanden::waar("R1", "12.50", "BAF", "B", "", "1"),
      kleine_bestanden::streng("R2", "P2", "P3"), kleine_bestanden::waar("R2", "4", "BAB", "A", "", "2"),
      kleine_bestanden::waar("R2", "30.00", "BAF", "B", "", "2"), kleine_bestanden::put("P1"));
}

// The tree of the made-up file with the completion on it; the window's timers, waits, recording
// buttons and keys are recorded here.
struct Afwerking {
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  Inspectie::Boombediening bediening{boom, rijen};
  Inspectie::Boombewerking bewerking{boom, rijen};
  Inspectie::Waarnemingsinvoer invoer{boom, rijen, bediening};
  std::string pad, voor;
  std::map<std::string, bool> timers;
  std::vector<int> wachttijden;
  std::function<void()> bij_wachten;
  std::vector<std::string> gedaan;  // recording buttons pressed, keys sent, windows closed
  std::string digvid = "film_camera.gif", recorder = "recorder.gif";

  explicit Afwerking(int systeem = 1) {
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    pad = o.pad("map/NBN.RIB");
    voor = nbn_bestand();
    testsupport::schrijf_bestand(pad, voor);
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("map"), "NBN.RIB", {"NBN.RIB"}}).geopend);
    s.inspectiesysteem = systeem;
    Module1::haken().waarnemingen_van_knoop_bijwerken = Module1::waarnemingen_van_knoop_bijwerken;
    auto& v = invoer.venster;
    for (const char* t : {Inspectie::kTimerCamerapositie, Inspectie::kTimerRecorder, Inspectie::kTimerFilmpositie,
                          Inspectie::kTimerDigvid})
      timers[t] = false;
    v.timer_loopt = [this](const std::string& t) { return timers[t]; };
    v.timer_zetten = [this](const std::string& t, bool aan) { timers[t] = aan; };
    v.afwerken_zetten = [](bool) {};
    v.wachten = [this](int ms) {
      wachttijden.push_back(ms);
      if (bij_wachten) bij_wachten();
    };
    v.digvid_icoon = [this] { return digvid; };
    v.recorder_icoon = [this] { return recorder; };
    v.waarneming_venster_sluiten = [this] { gedaan.push_back("venster dicht"); };
    v.toets = [this](int& k, int) { gedaan.push_back(k == Inspectie::kToetsF8 ? "F8" : std::to_string(k)); };
    auto& h = Module1::haken();
    h.Picture3_Click = [this] { gedaan.push_back("Picture3"); };
    h.Picture5_Click = [this] { gedaan.push_back("Picture5"); };
    // every row of the pipes read
    for (int i = 0; i < boom.Top(0)->Count(); ++i) boom.SetSelected(boom.Top(0)->Item(i)->ItemId());
    o.dialogs().getoond.clear();
  }
  platform::Knoop* rij(const std::string& id) {
    for (int i = 0; i < boom.Top(0)->Count(); ++i)
      if (Module1::bijsnijden(Module1::splitsen(boom.Top(0)->Item(i)->Cells(1000).substr(265), '|')[1]) == id)
        return boom.Top(0)->Item(i);
    return nullptr;
  }
  // An observation as the observation window leaves it stored: its line at the end of the file
  // with its code, its row selected as the row of the entry.
  platform::Knoop* opgeslagen(const std::string& id, const std::string& afstand, const std::string& code,
                              const std::string& kar1, const std::string& richting) {
    platform::Knoop* ouder = rij(id);
    auto& r = Module1::records();
    Module1::waarneming_leegmaken();
    r.waar_afstand = afstand;
    r.waar_putonderdeel = richting;
    r.waar_referentie = id;
    r.waar_hoofdcode = code;
    r.waar_kar1 = kar1;
    int nieuw = 0;
    const auto u = rijen.regel_in_boom_invoegen(ouder, Module1::waarregel_samenstellen(r), nieuw);
    EXPECT_TRUE(u.gelukt());
    // found again wherever loading the pipe put it, as the new-observation command does
    platform::Knoop* k = zelfde_regel(ouder, u.cel);
    auto& s = Module1::state();
    s.waarnemingscode = code + kar1;
    s.geselecteerde_rij = k->ItemId();
    boom.SetSelected(k->ItemId());
    bediening.invoer_loopt = true;
    return k;
  }
  bool afwerken() {
    Module1::state().waarneming_invoer_bezig = false;
    return invoer.waarneming_afwerken_Timer([this] { bewerking.Mnu_waarneming_verwijderen_Click(); });
  }
  // The same with the file on a CD or DVD.
  bool afwerken_op_cd() {
    platform::schijf_gegevens_instellen([](const std::string&) {
      platform::SchijfGegevens g;
      g.type = platform::schijf_cdrom;
      return g;
    });
    const bool klaar = afwerken();
    platform::schijf_gegevens_instellen(nullptr);
    return klaar;
  }
  std::string erbij() {
    const std::string na = testsupport::lees_bestand(pad);
    EXPECT_EQ(na.compare(0, voor.size(), voor), 0) << "the file's earlier bytes changed";
    return na.substr(std::min(na.size(), voor.size()));
  }
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
};

std::string cel_regel(const platform::Knoop* k) { return k->Cells(1000).substr(265); }


TEST(Afwerken, AStartNodeSeenFromTheEndMovesBeyondTheOtherObservations) {
  Afwerking f;
  // writing without the attribute handling still writes
  Module1::state().geen_schrijfbewerkingen = true;
  platform::Knoop* k = f.opgeslagen("R2", "0.50", "BCD", "A", "2");
  const std::string toegevoegd = f.erbij();
  // the shared record holds another observation's fields by now
  auto& r = Module1::records();
  r.waar_opmerking = "van een andere waarneming";
  r.waar_kwan1 = "77";
  const std::string cel = k->Cells(1000);
  EXPECT_TRUE(f.afwerken());
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(299)});
  // only the six distance bytes of that line changed
  std::string verwacht = toegevoegd;
  verwacht.replace(6, 6, "30    ");
  EXPECT_EQ(f.erbij(), verwacht);
  k = zelfde_regel(f.rij("R2"), cel);
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Text, "30    : BCDA");
  EXPECT_EQ(cel_regel(k), verwacht.substr(0, verwacht.size() - 2));
  // no end node in that direction: not finished, nothing offered
  EXPECT_EQ(f.gedaan, std::vector<std::string>{"venster dicht"});
  EXPECT_FALSE(f.bediening.invoer_loopt);
}

TEST(Afwerken, AStartNodeWithoutCharacterisationIsNotChecked) {
  Afwerking f;
  f.recorder = "recorder_rood.gif";
  Module1::state().video_poort_open = true;
  f.opgeslagen("R2", "0.50", "BCD", "", "2");
  const std::string toegevoegd = f.erbij();
  EXPECT_TRUE(f.afwerken());
  EXPECT_TRUE(f.meldingen().empty());
  EXPECT_EQ(f.erbij(), toegevoegd);
  EXPECT_EQ(f.gedaan, std::vector<std::string>{"venster dicht"});
}

TEST(Afwerken, AFinishedPipeGetsOneBelgianEndLineThenThePipeLength) {
  for (const int systeem : {1, 0}) {
    Afwerking f(systeem);
    Module1::evaluatie().huidige_afstand = platform::Waarde("12.50");
    records::staat().videotellerstand = "00:01:02";
    Module1::state().opname_bestand = "R1.mpg";
    const std::string cel = f.opgeslagen("R1", "12.50", "BCE", "A", "1")->Cells(1000);
    const std::string toegevoegd = f.erbij();
    EXPECT_TRUE(f.afwerken());
    EXPECT_TRUE(f.meldingen().empty()) << systeem;
    const std::string eindregel =
        systeem == 1 ? kleine_bestanden::waar("R1", "12.50", "BDB", "", "", "1", "End", "00:01:02", "R1.mpg") + "\r\n" : "";
    EXPECT_EQ(f.erbij(), toegevoegd + eindregel) << systeem;
    EXPECT_EQ(f.gedaan, (std::vector<std::string>{"venster dicht", "F8"})) << systeem;
    // stored again: the end line is there already
    f.gedaan.clear();
    Module1::state().geselecteerde_rij = zelfde_regel(f.rij("R1"), cel)->ItemId();
    Module1::state().waarnemingscode = "BCEA";
    EXPECT_TRUE(f.afwerken());
    EXPECT_EQ(f.erbij(), toegevoegd + eindregel) << systeem;
    EXPECT_EQ(f.gedaan, (std::vector<std::string>{"venster dicht", "F8"})) << systeem;
  }
}

TEST(Afwerken, TwoAbandonmentsAskWhetherThePipeIsFinished) {
  for (const int antwoord : {platform::vbNo, platform::vbYes}) {
    Afwerking f;
    f.opgeslagen("R1", "12.50", "BCE", "A", "1");
    f.opgeslagen("R1", "12.50", "BDC", "A", "1");
    f.opgeslagen("R1", "12.50", "BDC", "B", "1");
    const std::string toegevoegd = f.erbij();
    f.o.dialogs().antwoorden = {antwoord};
    EXPECT_TRUE(f.afwerken());
    EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(193)});
    const bool af = antwoord == platform::vbYes;
    const std::string na = f.erbij();
    EXPECT_EQ(na.size(), toegevoegd.size() + (af ? 401 : 0)) << antwoord;
    if (af) {
      EXPECT_NE(na.find("|BDB|", toegevoegd.size()), std::string::npos);
    }
    EXPECT_EQ(f.gedaan.back(), af ? "F8" : "venster dicht") << antwoord;
    // an abandonment waits a second before it looks at its row, and one more for its distance
    EXPECT_EQ(f.wachttijden, (std::vector<int>{1000, 1000})) << antwoord;
  }
}

TEST(Afwerken, TheRecordingIsOfferedToStopAtANodeOrAbandonment) {
  struct Geval {
    const char* naam;
    bool kaart;
    std::string digvid, recorder;
    std::string richting;  // R1's start node lies in direction 1
    std::vector<int> antwoorden;  // to the question whether to stop the recorder (message 34)
    std::vector<std::string> gedaan;
  } gevallen[] = {
      {"recording, counterpart", true, "film_camera_rood.gif", "recorder.gif", "1", {}, {"venster dicht", "Picture3"}},
      {"paused, counterpart", true, "film_camera_geel.gif", "recorder.gif", "1", {}, {"venster dicht", "Picture3"}},
      {"recording, none that way", true, "film_camera_rood.gif", "recorder.gif", "2", {}, {"venster dicht"}},
      {"not recording", true, "film_camera.gif", "recorder.gif", "1", {}, {"venster dicht"}},
      {"recorder, yes", false, "film_camera.gif", "recorder_rood.gif", "2", {platform::vbYes}, {"venster dicht", "Picture5"}},
      {"recorder, no", false, "film_camera.gif", "recorder_geel.gif", "1", {platform::vbNo}, {"venster dicht"}},
  };
  for (const auto& g : gevallen) {
    Afwerking f;
    auto& s = Module1::state();
    s.digitale_videokaart_aanwezig = g.kaart;
    s.video_poort_open = !g.kaart;
    f.digvid = g.digvid;
    f.recorder = g.recorder;
    f.o.dialogs().antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    f.opgeslagen("R1", "40", "BDC", "A", g.richting);
    EXPECT_TRUE(f.afwerken());
    EXPECT_EQ(f.meldingen(), g.antwoorden.empty() ? std::vector<std::string>{} : std::vector<std::string>{Module1::melding(34)})
        << g.naam;
    EXPECT_EQ(f.gedaan, g.gedaan) << g.naam;
  }
}

TEST(Afwerken, KeepsItsRowWhileItWaitsAndIsNeverEnteredTwice) {
  Afwerking f;
  const std::string cel = f.opgeslagen("R1", "5", "BDC", "A", "1")->Cells(1000);
  const std::string toegevoegd = f.erbij();
  platform::Knoop* ander = f.rij("R2")->Item(0);
  int binnen = 0;
  f.bij_wachten = [&] {
    // another row clicked and another entry begun meanwhile
    auto& s = Module1::state();
    f.boom.SetSelected(ander->ItemId());
    s.geselecteerde_rij = ander->ItemId();
    s.waarnemingscode = "BAB";
    if (f.invoer.waarneming_afwerken_Timer([] {})) ++binnen;
  };
  EXPECT_TRUE(f.afwerken());
  EXPECT_EQ(binnen, 0);
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(299)});
  std::string verwacht = toegevoegd;
  verwacht.replace(6, 6, "12.5  ");
  EXPECT_EQ(f.erbij(), verwacht);
  EXPECT_EQ(zelfde_regel(f.rij("R1"), cel)->Text, "12.5  : BDCA");
  EXPECT_EQ(ander->Text.find("12.5"), std::string::npos);
}

TEST(Afwerken, ATickWaitsForTheWindowAndForTheDataUnit) {
  Afwerking f;
  f.opgeslagen("R1", "5", "BAB", "A", "1");
  Module1::state().waarneming_invoer_bezig = true;
  EXPECT_FALSE(f.invoer.waarneming_afwerken_Timer([] {}));
  // a tick while a call on the data unit is under way
  auto de = std::make_shared<nep::Apparaat>();
  Module1::apparaten().objde = de;
  bool tik = true;
  de->uitvoerder().uitvoeren([&] { tik = f.afwerken(); });
  EXPECT_FALSE(tik);
  EXPECT_TRUE(f.bediening.invoer_loopt);
  EXPECT_TRUE(f.gedaan.empty());
  EXPECT_TRUE(f.afwerken());
  EXPECT_FALSE(f.bediening.invoer_loopt);
}

TEST(Afwerken, AFileOnACdIsNeverWrittenAndTheLiveWorkComesBack) {
  Afwerking f;
  testsupport::programmameldingen_laden();
  f.timers.clear();
  f.invoer.timerstand_camerapositie = true;
  f.invoer.timerstand_digvid = true;
  platform::Knoop* k = f.opgeslagen("R1", "10", "BCE", "A", "1");
  const std::string tekst = k->Text, cel = k->Cells(1000);
  const std::string toegevoegd = f.erbij();
  EXPECT_TRUE(f.afwerken_op_cd());
  // the correction and the end line are both refused, said once
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{Module1::melding(299), "Niet vanaf CD/DVD"}));
  EXPECT_EQ(f.erbij(), toegevoegd);
  EXPECT_EQ(k->Text, tekst);
  EXPECT_EQ(k->Cells(1000), cel);
  EXPECT_TRUE(f.timers[Inspectie::kTimerCamerapositie] && f.timers[Inspectie::kTimerDigvid]);
  EXPECT_TRUE(f.bediening.KeyPreview);
  EXPECT_FALSE(f.bediening.invoer_loopt);
}

TEST(Afwerken, ACorrectionTheWriterRefusesLeavesRowAndFile) {
  Afwerking f(0);
  platform::Knoop* k = f.opgeslagen("R1", "10", "BCE", "A", "1");
  const std::string tekst = k->Text, cel = k->Cells(1000);
  // the line on disk is no longer the row's line
  std::string inhoud = testsupport::lees_bestand(f.pad);
  inhoud.replace(f.voor.size() + 6, 6, "11    ");
  testsupport::schrijf_bestand(f.pad, inhoud);
  EXPECT_TRUE(f.afwerken());
  const auto m = f.meldingen();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], Module1::melding(299));
  EXPECT_NE(m[1].find(f.pad), std::string::npos) << m[1];
  EXPECT_EQ(testsupport::lees_bestand(f.pad), inhoud);
  EXPECT_EQ(k->Text, tekst);
  EXPECT_EQ(k->Cells(1000), cel);
  // the pipe is finished all the same: under NEN only its length is asked
  EXPECT_EQ(f.gedaan, (std::vector<std::string>{"venster dicht", "F8"}));
}

TEST(Afwerken, ACancelledEntryOnACdStaysAndALostRowIsSaid) {
  Afwerking f;
  testsupport::programmameldingen_laden();
  platform::Knoop* k = f.opgeslagen("R1", "5", "B", "", "1");
  const int id = k->ItemId();
  const std::string toegevoegd = f.erbij();
  Module1::state().waarnemingscode = "Bq";
  EXPECT_TRUE(f.afwerken_op_cd());
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{"Niet vanaf CD/DVD"});
  EXPECT_EQ(f.erbij(), toegevoegd);
  EXPECT_TRUE(f.boom.ExtractNode(id));

  // the row gone before the completion: said, and the live work back all the same
  f.o.dialogs().getoond.clear();
  f.invoer.timerstand_filmpositie = true;
  f.bediening.KeyPreview = false;
  f.bediening.invoer_loopt = true;
  f.boom.ExtractNode(id)->Delete();
  Module1::state().waarnemingscode = "Bq";
  EXPECT_TRUE(f.afwerken());
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{"Er ging iets niet goed"});
  EXPECT_TRUE(f.timers[Inspectie::kTimerFilmpositie]);
  EXPECT_TRUE(f.bediening.KeyPreview);
  EXPECT_FALSE(f.bediening.invoer_loopt);
  EXPECT_EQ(f.erbij(), toegevoegd);
}

// The inspection window on a copy of a field file coded to NEN 3399: a key of the live inspection
// opens the observation window on a new line, and the window's completion timer finishes it.
struct Afwerkvenster : GeopendVenster {
  int op_scherm = 0;
  Afwerkvenster() {
    Module1::state().inspectiesysteem = 0;
    Module1::haken().waarneming_op_scherm_zetten = [this] { ++op_scherm; };
    for (QTimer* t : {frm.Timer_camerapositie, frm.Timer_filmpositie, frm.timer_digvid}) t->start();
  }
  // The key on the pipe `id` with the distance typed when asked; the new row.
  platform::Knoop* nieuw(const std::string& id, int toets, int shift, const std::string& afstand) {
    platform::Knoop* pijp = rij(id);
    boom().SetSelected(pijp->ItemId());
    records::staat().inspectierichting = "1";
    o.dialogs().getoond.clear();
    o.dialogs().invoer = {afstand};
    frm.Form_KeyDown(toets, shift);
    EXPECT_TRUE(frm_waar_data::venster() && frm_waar_data::venster()->isVisible());
    return boom().ExtractNode(Module1::state().geselecteerde_rij);
  }
  void esc() {
    QKeyEvent in(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(frm_waar_data::venster()->TreeView2, &in);
    QKeyEvent uit(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(frm_waar_data::venster()->TreeView2, &uit);
  }
  void afwerken() {
    QElapsedTimer klok;
    klok.start();
    while (frm.waarneming_afwerken->isActive() && klok.elapsed() < 3000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(frm.waarneming_afwerken->isActive());
  }
  std::vector<std::string> vragen() {
    std::vector<std::string> v;
    // A fresh observation window says once that the joint-width calibration table is missing;
    // these tests are about the questions of the finishing.
    for (const auto& g : o.dialogs().getoond)
      if (g.soort == "msgbox" && g.tekst.rfind(Module1::voegijk_ontbreekt(), 0) != 0) v.push_back(g.tekst);
    return v;
  }
  // The live work as it was before the key.
  void live_terug() {
    EXPECT_TRUE(frm.Timer_camerapositie->isActive() && frm.Timer_filmpositie->isActive() && frm.timer_digvid->isActive());
    EXPECT_FALSE(frm.Timer_recorder->isActive());
    EXPECT_TRUE(frm.bediening().KeyPreview);
    EXPECT_FALSE(frm.bediening().invoer_loopt);
    EXPECT_FALSE(frm_waar_data::venster() && frm_waar_data::venster()->isVisible());
  }
};

TEST(Afwerken, SpaceThenEscMarksTheNewLineDeletedWithoutAQuestion) {
  Afwerkvenster v;
  const int pijp = v.rij("2200231")->ItemId();
  platform::Knoop* k = v.nieuw("2200231", 32, 0, "8.64");
  ASSERT_TRUE(k);
  const int id = k->ItemId();
  v.esc();
  v.afwerken();
  EXPECT_TRUE(v.vragen().empty());
  EXPECT_EQ(testsupport::lees_bestand(v.pad),
            v.voor + kleine_bestanden::met('$', kleine_bestanden::waar("2200231", "8.64", "B", "", "", "1")) + "\r\n");
  EXPECT_EQ(v.boom().ExtractNode(id), nullptr);
  EXPECT_EQ(v.boom().Selected(), pijp);
  EXPECT_EQ(v.op_scherm, 0);
  v.live_terug();
}

TEST(Afwerken, CtrlFThenEscAsksTwiceAndARefusalKeepsTheLine) {
  Afwerkvenster v;
  platform::Knoop* k = v.nieuw("2200231", 'F', Inspectie::kShiftCtrl, "8.64");
  ASSERT_TRUE(k);
  const std::string cel = k->Cells(1000);
  v.o.dialogs().antwoorden = {platform::vbYes, platform::vbNo};
  v.esc();
  v.afwerken();
  const auto vragen = v.vragen();
  ASSERT_EQ(vragen.size(), 2u);
  EXPECT_EQ(vragen[0].rfind("Wilt u de volgende waarneming verwijderen:", 0), 0u);
  EXPECT_EQ(vragen[1], "ZEKER WETEN ???");
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor + kleine_bestanden::waar("2200231", "8.64", "BDA", "", "", "1") + "\r\n");
  EXPECT_TRUE(zelfde_regel(v.rij("2200231"), cel));
  v.live_terug();
}

TEST(Afwerken, AnEndNodeBeforeTheLastObservationMovesToItAndNenAsksOnlyThePipeLength) {
  Afwerkvenster v;
  platform::Knoop* k = v.nieuw("2200241", 32, 0, "10");
  ASSERT_TRUE(k);
  // stored as the window's "Klaar" stores it: the line in place with its code, the row's text
  auto& r = Module1::records();
  r.waar_hoofdcode = "BCE";
  r.waar_kar1 = "A";
  const std::string regel = Module1::waarregel_samenstellen(r);
  ASSERT_TRUE(Module1::knoop_regel_herschrijven(k->Cells(1000), regel).gelukt());
  k->SetCell(1000, k->Cells(1000).substr(0, 265) + regel);
  k->SetText(r.waar_afstand.str() + ": BCEA");
  const std::string cel = k->Cells(1000);
  auto& s = Module1::state();
  s.waarnemingscode = "BCEA";
  frm_waar_data::venster()->hide();
  s.waarneming_invoer_bezig = false;
  v.o.dialogs().getoond.clear();
  v.o.dialogs().antwoorden = {platform::vbNo};  // the proposed pipe length, and no other typed
  v.afwerken();
  const auto vragen = v.vragen();
  ASSERT_EQ(vragen.size(), 2u);
  EXPECT_EQ(vragen[0], Module1::melding(299));
  EXPECT_EQ(vragen[1].rfind(Module1::melding(121), 0), 0u);
  // only the six distance bytes changed, in the file, the row's text and its cell
  std::string verwacht = regel;
  verwacht.replace(6, 6, "12.29 ");
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor + verwacht + "\r\n");
  platform::Knoop* na = zelfde_regel(v.rij("2200241"), cel);
  ASSERT_TRUE(na);
  EXPECT_EQ(na->Text, "12.29 : BCEA");
  EXPECT_EQ(na->Cells(1000), cel.substr(0, 265) + verwacht);
  v.live_terug();
}

TEST(Afwerken, ALostRowIsSaidAndTheLiveWorkComesBack) {
  Afwerkvenster v;
  testsupport::programmameldingen_laden();
  platform::Knoop* k = v.nieuw("2200231", 32, 0, "8.64");
  ASSERT_TRUE(k);
  k->Delete();
  v.esc();
  v.afwerken();
  EXPECT_EQ(v.vragen(), std::vector<std::string>{"Er ging iets niet goed"});
  v.live_terug();
}

TEST(Meelopers, OneOpenDefectBlinksWithItsNumberAndLeavesTheCaption) {
  GeopendVenster v;
  v.frm.setWindowTitle("Lindelaan.RIB");
  EXPECT_EQ(v.frm.meeloper_controle->interval(), 1000);
  Module1::doorlopend().open_doorlopende = 1;
  // shown one second, hidden the next: a period of two seconds
  for (const bool zichtbaar : {true, false, true}) {
    v.frm.meeloper_controle_Timer();
    EXPECT_EQ(!v.frm.Picture9->isHidden(), zichtbaar);
    EXPECT_EQ(v.frm.Label6->text().toStdString(), "Niet afgemeld:1");
    EXPECT_FALSE(v.frm.Label6->isHidden());
    EXPECT_EQ(v.frm.windowTitle().toStdString(), "Lindelaan.RIB");
  }
  // none open: hidden
  Module1::doorlopend().open_doorlopende = 0;
  v.frm.meeloper_controle_Timer();
  EXPECT_TRUE(v.frm.Picture9->isHidden());
  EXPECT_EQ(v.frm.windowTitle().toStdString(), "Lindelaan.RIB");
}

TEST(Meelopers, ThePanelFollowsTheStripAndGoesWhenTheTimerStops) {
  GeopendVenster v;
  // selecting a pipe starts the reminder
  v.frm.TreeView1_NodeClick(v.rij("2200231"));
  EXPECT_TRUE(v.frm.meeloper_controle->isActive());
  Module1::doorlopend().open_doorlopende = 2;
  v.frm.Picture2->setGeometry(310, 140, 260, 480);
  v.frm.meeloper_controle_Timer();
  const QPoint hoek = v.frm.Picture2->mapTo(&v.frm, QPoint(0, 0));
  EXPECT_EQ(v.frm.Picture9->geometry(), QRect(hoek.x(), hoek.y(), 260, v.frm.SSTab1->height()));
  EXPECT_EQ(v.frm.Label6->text().toStdString(), "Niet afgemeld:2");
  // the window resized: the next tick places it again
  v.frm.Picture2->setGeometry(200, 100, 400, 600);
  v.frm.meeloper_controle_Timer();
  v.frm.meeloper_controle_Timer();
  EXPECT_FALSE(v.frm.Picture9->isHidden());
  EXPECT_EQ(v.frm.Picture9->geometry(), QRect(v.frm.Picture2->mapTo(&v.frm, QPoint(0, 0)), QSize(400, v.frm.SSTab1->height())));
  // the tab switch stops the reminder, and the panel goes with it
  v.frm.SSTab1->setCurrentIndex(v.frm.SSTab1->currentIndex() == 0 ? 1 : 0);
  EXPECT_FALSE(v.frm.meeloper_controle->isActive());
  EXPECT_TRUE(v.frm.Picture9->isHidden());
}

}  // namespace
