#include <gtest/gtest.h>

#include "common/nep_apparaten.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/codetabel.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/bestand_openen.h"
#include "inspection/evaluatie.h"
#include "inspection/hellingmeting.h"
#include "inspection/boom_bediening.h"
#include "inspection/boombewerking.h"
#include "inspection/live_toetsen.h"
#include "inspection/overlay_schrijver.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/waarneming_invoer.h"
#include "kleine_bestanden.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "records/editorstaat.h"
#include "platform/schrijffout.h"

#include <map>

namespace {

using Inspectie::kToetsF4;
using Inspectie::kToetsF5;

// An observation line as the keys build it, with its line end: every field blank but those given.
std::string regel(const std::string& afstand, const std::string& richting, const std::string& referentie,
                  const std::string& code, const std::string& kar1, const std::string& videotijd,
                  const std::string& opmerking, const std::string& video = "") {
  return kleine_bestanden::waar(referentie, afstand, code, kar1, "", richting, opmerking, videotijd, video) + "\r\n";
}

// The last n overlay blocks (selecting a row writes its block as well).
std::vector<std::string> laatste(const std::vector<std::string>& v, size_t n) {
  return {v.end() - static_cast<std::ptrdiff_t>(std::min(n, v.size())), v.end()};
}

// A data unit whose counter can be preset; every preset is logged.
class Voorzetbaar : public nep::Apparaat {
 public:
  using nep::Apparaat::afstand;
  using nep::Apparaat::afstand2;
  void afstand(platform::Waarde& w) override {
    if (voorzet_faalt) throw platform::Apparaatfout("Timeout");
    if (niet_genomen) throw platform::Schrijffout("DE not responding");
    log.push_back("afstand=" + w.tekst());
  }
  void afstand2(platform::Waarde& w) override { log.push_back("afstand2=" + w.tekst()); }
  bool voorzet_faalt = false;
  bool niet_genomen = false;  // the unit did not acknowledge the preset
};

class Pulsteller : public nep::Teller {
 public:
  std::vector<long> gezet;
  void teller_zetten(long t) override { gezet.push_back(t); }
};

class WaarnemingFotokaart : public platform::fotokaart_stuurprogramma {
 public:
  std::vector<std::string> log;
  std::string fout;
  void Preview(bool& aan) override { log.push_back(aan ? "Preview aan" : "Preview uit"); }
  void Foto(std::string& bestand, int& status) override {
    if (!fout.empty()) throw platform::Apparaatfout(fout);
    log.push_back("Foto " + bestand + " " + std::to_string(status));
  }
  void settings() override {}
};

// The made-up Belgian file opened in a tree with the tree's handlers and the entry; the window's
// timers, clock, pick list, countdown box and recording buttons are recorded here.
struct Invoer {
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  Inspectie::Boombediening bediening{boom, rijen};
  Inspectie::Waarnemingsinvoer invoer{boom, rijen, bediening};
  std::string pad;
  std::string voor;
  std::map<std::string, bool> timers;
  int64_t klok = 0;
  std::vector<std::string> kapties;
  std::vector<bool> vak;
  char soort = 'A';  // the letter chosen in the node-kind list; 0 closes it without a choice
  int lijsten = 0;
  std::string digvid = "film_camera.gif", recorder = "recorder.gif";
  std::vector<std::string> klikken;
  std::vector<std::string> blokken;
  std::vector<std::string> getoond;  // codes the observation window was opened with
  std::vector<bool> afwerken;
  std::string vastleggen_fout;
  std::vector<std::string> vastgelegd;

  explicit Invoer(int systeem = 1) {
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    s.inspectiesysteem = 1;
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    pad = o.pad("map/NBN.RIB");
    voor = testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/start_eind/NBN.RIB");
    testsupport::schrijf_bestand(pad, voor);
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("map"), "NBN.RIB", {"NBN.RIB"}}).geopend);
    s.inspectiesysteem = systeem;
    auto& v = invoer.venster;
    for (const char* t : {Inspectie::kTimerCamerapositie, Inspectie::kTimerRecorder, Inspectie::kTimerFilmpositie,
                          Inspectie::kTimerDigvid, Inspectie::kMeeloperControle})
      timers[t] = true;
    v.timer_loopt = [this](const std::string& t) { return timers[t]; };
    v.timer_zetten = [this](const std::string& t, bool aan) { timers[t] = aan; };
    v.afwerken_zetten = [this](bool aan) { afwerken.push_back(aan); };
    v.focus = [] {};
    v.klok = [this] { return klok; };
    v.gebeurtenissen = [this] { klok += 100; };
    v.pauze = [] {};
    v.soort_put_kiezen = [this](const std::vector<std::string>&) {
      ++lijsten;
      if (soort) Module1::records().waar_kar1 = std::string(1, soort);
      return soort != 0;
    };
    v.aftelvak_tonen = [this](bool aan) { vak.push_back(aan); };
    v.aftelvak_tekst = [this](const std::string& t) { kapties.push_back(t); };
    v.digvid_icoon = [this] { return digvid; };
    v.recorder_icoon = [this] { return recorder; };
    v.scherm_vastleggen = [this](const std::string& p, std::string& fout) {
      vastgelegd.push_back(p);
      fout = vastleggen_fout;
      return fout.empty();
    };
    bediening.venster.start_toets = [this](platform::Knoop* k) { return invoer.start_toets(k); };
    bediening.venster.eind_toets = [this](platform::Knoop* k) { return invoer.eind_toets(k); };
    auto& h = Module1::haken();
    h.Picture3_Click = [this] { klikken.push_back("Picture3"); };
    h.Picture5_Click = [this] { klikken.push_back("Picture5"); };
    h.gegevensblok_naar_de = [this](platform::Knoop* k, const std::string& layout) {
      blokken.push_back(layout);
      Module1::gegevensblok_eenvoudig(k, layout);
    };
    h.waarneming_venster_tonen = [this](const std::string& code) { getoond.push_back(code); };
    records::staat().inspectierichting = "1";
    // the rows of every pipe and manhole read, the first pipe selected
    kies(pijp(1));
    kies(pijp(0));
    o.dialogs().getoond.clear();
    o.dialogs().piepjes = 0;
    blokken.clear();
  }
  platform::Knoop* bestandsrij() { return boom.Top(0); }
  platform::Knoop* pijp(int i) { return boom.Top(0)->Item(i == 0 ? 0 : 2); }
  platform::Knoop* put() { return boom.Top(0)->Item(1); }
  void kies(platform::Knoop* k) { boom.SetSelected(k->ItemId()); }
  std::string erbij() {
    const std::string na = testsupport::lees_bestand(pad);
    EXPECT_EQ(na.compare(0, voor.size(), voor), 0) << "the file's earlier bytes changed";
    return na.substr(std::min(na.size(), voor.size()));
  }
  int toets(int keycode) {
    bediening.toets(keycode, 0);
    return keycode;
  }
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
};

TEST(StartToets, WritesTheStartLinesOnceAndAgainAfterADirectionChange) {
  Invoer f;
  f.o.dialogs().invoer = {"0", "0", "0"};  // the counter stands at 0: no question
  EXPECT_FALSE(f.invoer.start_toets(f.pijp(0)));
  std::string verwacht = regel("0", "1", "R1", "BDB", "", "00:00:00", "Start") +
                         regel("0", "1", "R1", "BCD", "A", "00:00:00", "P1");
  EXPECT_EQ(f.erbij(), verwacht);
  EXPECT_EQ(f.lijsten, 1);
  // the handler asked only for the distance by hand
  for (const auto& t : f.meldingen()) EXPECT_EQ(t, "Geef handmatig de afstand:");
  EXPECT_EQ(laatste(f.blokken, 2), (std::vector<std::string>{"layout_Z1", "layout_DE"}));
  EXPECT_FALSE(f.invoer.start_bezig);
  EXPECT_FALSE(f.invoer.start_eind_bezig);
  EXPECT_FALSE(f.rijen.waarneming_naar_scherm);
  EXPECT_EQ(f.boom.Selected(), f.pijp(0)->ItemId());
  // the distance poll stays off; the countdown's follower comes back
  EXPECT_FALSE(f.timers["Timer_camerapositie"]);
  EXPECT_TRUE(f.timers["meeloper_controle"]);

  // Again in the same direction: the start line is found.
  EXPECT_FALSE(f.invoer.start_toets(f.pijp(0)));
  EXPECT_EQ(f.erbij(), verwacht);
  EXPECT_EQ(f.lijsten, 1);

  // The other direction skips the lines of the first.
  records::staat().inspectierichting = "2";
  EXPECT_FALSE(f.invoer.start_toets(f.pijp(0)));
  verwacht += regel("0", "2", "R1", "BDB", "", "00:00:00", "Start") + regel("0", "2", "R1", "BCE", "A", "00:00:00", "P1");
  EXPECT_EQ(f.erbij(), verwacht);
}

TEST(StartToets, AnswersToTheCounterQuestion) {
  struct Geval {
    const char* naam;
    int antwoord;
    int de_type;
    int teller_type;
    bool faalt;
    std::string afstand;          // huidige_afstand after the key
    std::vector<std::string> log;  // presets the data unit saw
    std::vector<long> pulsen;
    bool geschreven;
  } gevallen[] = {
      {"Ja keeps the distance", platform::vbYes, 0, 0, false, "12.5", {}, {}, true},
      {"Nee on type 6", platform::vbNo, 6, 0, false, ".01", {"afstand=0.01"}, {}, true},
      {"Nee on the second counter", platform::vbNo, 9, 2, false, ".00", {"afstand2=0"}, {}, true},
      {"Nee on the pulse counter", platform::vbNo, 6, 1, false, ".01", {}, {1}, true},
      // not taken as done: the unit counts on from the distance it gave
      {"Nee with a failing preset", platform::vbNo, 0, 0, true, "12.5", {}, {}, true},
      {"Annuleren", platform::vbCancel, 0, 0, false, "12.5", {}, {}, false},
  };
  for (const auto& g : gevallen) {
    Invoer f;
    auto& s = Module1::state();
    auto de = std::make_shared<Voorzetbaar>();
    de->afstanden = {"12.5"};
    de->afstanden2 = {"12.5"};
    de->voorzet_faalt = g.faalt;
    auto teller = std::make_shared<Pulsteller>();
    Module1::apparaten().objde = de;
    Module1::apparaten().alt_teller = teller;
    s.de_poort_open = true;
    s.de_type = g.de_type;
    s.alt_teller_type = g.teller_type;
    s.pulsen_meter = 100;
    s.afstand_correctie = 1;
    if (g.teller_type == 1) teller->telling = 1250;
    f.o.dialogs().antwoorden = {g.antwoord};
    const bool gestopt = f.invoer.start_toets(f.pijp(0));
    EXPECT_EQ(gestopt, !g.geschreven) << g.naam;
    EXPECT_EQ(Module1::evaluatie().huidige_afstand.tekst(), g.afstand) << g.naam;
    std::vector<std::string> voorzetten;
    for (const auto& l : de->log)
      if (l.rfind("afstand", 0) == 0 && l.find('=') != std::string::npos) voorzetten.push_back(l);
    EXPECT_EQ(voorzetten, g.log) << g.naam;
    EXPECT_EQ(teller->gezet, g.pulsen) << g.naam;
    const auto m = f.meldingen();
    ASSERT_FALSE(m.empty()) << g.naam;
    EXPECT_EQ(m[0], Module1::melding(196)) << g.naam;
    EXPECT_EQ(f.o.dialogs().getoond[0].stijl, platform::vbYesNoCancel | platform::vbDefaultButton2) << g.naam;
    EXPECT_EQ(s.afstand_correctie, g.antwoord == platform::vbNo && !g.faalt ? 13.5 : 1) << g.naam;
    if (g.faalt) {
      EXPECT_EQ(m.at(1), "zettekst: Timeout") << g.naam;
    }
    if (!g.geschreven) {
      EXPECT_EQ(m.at(1), Module1::melding(192)) << g.naam;
      EXPECT_EQ(f.erbij(), "") << g.naam;
      EXPECT_FALSE(f.invoer.start_bezig || f.invoer.start_eind_bezig) << g.naam;
      EXPECT_TRUE(f.timers["Timer_camerapositie"] && f.timers["timer_digvid"] && f.timers["Timer_recorder"]) << g.naam;
      EXPECT_TRUE(f.kapties.empty()) << g.naam;
      continue;
    }
    // A preset start line carries the distance 0 with a "." whatever the locale.
    EXPECT_EQ(f.erbij(), regel("0", "1", "R1", "BDB", "", "00:00:00", "Start") +
                             regel("0", "1", "R1", "BCD", "A", "00:00:00", "P1"))
        << g.naam;
  }
}

TEST(StartEindToets, RowsOfTheWrongKindWriteNothing) {
  Invoer f;
  platform::Knoop* waarneming = f.pijp(0)->Item(0);
  platform::Knoop* hersteld = f.pijp(1)->Item(0);
  struct Geval {
    const char* naam;
    platform::Knoop* rij;
    bool start;
    std::string melding;
    bool camerapositie;  // the distance poll after the key
  } gevallen[] = {
      {"F5 on an observation", waarneming, true, Module1::melding(53), true},
      {"F5 on a repaired observation", hersteld, true, "Kan niet", true},
      {"F5 on the file row", f.bestandsrij(), true, "Kan niet", true},
      {"F4 on a repaired observation", hersteld, false, "Kan niet", false},
      {"F4 on the file row", f.bestandsrij(), false, "Kan niet", false},
  };
  for (const auto& g : gevallen) {
    f.o.dialogs().getoond.clear();
    for (auto& [naam, aan] : f.timers) aan = false;
    EXPECT_TRUE(g.start ? f.invoer.start_toets(g.rij) : f.invoer.eind_toets(g.rij)) << g.naam;
    EXPECT_EQ(f.meldingen(), std::vector<std::string>{g.melding}) << g.naam;
    EXPECT_EQ(f.timers["Timer_camerapositie"], g.camerapositie) << g.naam;
    EXPECT_TRUE(f.timers["timer_digvid"] && f.timers["Timer_recorder"]) << g.naam;
    EXPECT_FALSE(f.invoer.start_bezig || f.invoer.start_eind_bezig) << g.naam;
    EXPECT_EQ(f.erbij(), "") << g.naam;
  }
}

TEST(EindToets, WritesTheEndLinesAtTheDistanceAndWaitsForTheCompletion) {
  for (const std::string richting : {"1", "2"}) {
    Invoer f;
    records::staat().inspectierichting = richting;
    records::staat().videotellerstand = "00:04:10";
    Module1::state().opname_bestand = "R1.mpg";
    f.bediening.standtijd_waarneming = 3000;
    f.o.dialogs().invoer = {"25.5"};
    // On an observation the key works on its pipe.
    const int64_t voor = f.klok;
    EXPECT_FALSE(f.invoer.eind_toets(f.pijp(0)->Item(0)));
    const std::string verwacht =
        regel("25.5", richting, "R1", "BDB", "", "00:04:10", "End", "R1.mpg") +
        regel("25.5", richting, "R1", richting == "1" ? "BCE" : "BCD", "A", "00:04:10", richting == "1" ? "P2" : "P1", "R1.mpg");
    EXPECT_EQ(f.erbij(), verwacht) << richting;
    // the completion switched on, and the wait of the display time (plus 1 ms) on the clock
    EXPECT_EQ(f.afwerken, std::vector<bool>{true}) << richting;
    EXPECT_GE(f.klok - voor, 3001) << richting;
    EXPECT_LT(f.klok - voor, 3001 + 200) << richting;
    EXPECT_FALSE(f.rijen.waarneming_naar_scherm);
    // the end line is the row being finished; the file row is selected and the timers are off
    EXPECT_EQ(Module1::state().geselecteerde_rij, f.pijp(0)->Item(f.pijp(0)->Count() - 1)->ItemId());
    EXPECT_EQ(f.boom.Selected(), f.bestandsrij()->ItemId());
    EXPECT_FALSE(f.timers["Timer_camerapositie"] || f.timers["timer_digvid"] || f.timers["Timer_recorder"]);
    EXPECT_FALSE(f.invoer.start_eind_bezig);
  }
}

TEST(StartEindToets, TheNodeLineIsHandedOverInTheRowTheRefreshPutItIn) {
  // Both keys write before the pipe's observation at 3.20, so the refresh moves that observation
  // into the row the node line was appended in; the completion must get the node line's row.
  for (const bool start : {true, false}) {
    Invoer f;
    Module1::haken().waarnemingen_van_knoop_bijwerken = Module1::waarnemingen_van_knoop_bijwerken;
    f.o.dialogs().invoer = {"2"};
    f.o.dialogs().antwoorden = {platform::vbYes};  // the counter question of the start key
    if (start) f.invoer.start_toets(f.pijp(0));
    else f.invoer.eind_toets(f.pijp(0));
    const platform::Knoop* rij = f.boom.ExtractNode(Module1::state().geselecteerde_rij);
    ASSERT_NE(rij, nullptr) << start;
    EXPECT_EQ(rij->Parent(), f.pijp(0)) << start;
    EXPECT_NE(rij->Cells(1000).find(start ? "|BCD|A" : "|BCE|A"), std::string::npos) << start << ": " << rij->Text;
  }
}

TEST(EindToets, AManholeGetsOneEndLineAndNoWait) {
  Invoer f;
  f.kies(f.put());
  f.o.dialogs().invoer = {"2"};
  const int64_t voor = f.klok;
  EXPECT_FALSE(f.invoer.eind_toets(f.put()));
  EXPECT_EQ(f.erbij(), regel("2", " ", "P1", "DDB", "", "", "End"));
  EXPECT_EQ(f.lijsten, 0);
  EXPECT_TRUE(f.afwerken.empty());
  EXPECT_EQ(f.klok, voor);
}

TEST(StartEindToets, UnderNenOnlyTheOverlayTheRecordingAndTheCountdown) {
  Invoer f(0);
  Module1::state().digitale_videokaart_aanwezig = true;
  EXPECT_FALSE(f.invoer.start_toets(f.pijp(0)));
  EXPECT_TRUE(f.meldingen().empty());  // no distance asked
  EXPECT_EQ(laatste(f.blokken, 2), (std::vector<std::string>{"layout_Z1", "layout_DE"}));
  EXPECT_EQ(f.klikken, std::vector<std::string>{"Picture3"});
  // The countdown: "10" down to "1" on the monotonic clock, a beep each, the box shown and hidden.
  EXPECT_EQ(f.kapties, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_EQ(f.o.dialogs().piepjes, 10);
  EXPECT_EQ(f.vak, (std::vector<bool>{true, false}));
  EXPECT_GE(f.klok, 10000);
  EXPECT_LT(f.klok, 10000 + 200);

  // F4: the recording ends at once, without lines and without a wait.
  f.digvid = "film_camera_rood.gif";
  const int64_t voor = f.klok;
  EXPECT_FALSE(f.invoer.eind_toets(f.pijp(0)));
  EXPECT_EQ(f.klikken, (std::vector<std::string>{"Picture3", "Picture3"}));
  EXPECT_EQ(f.klok, voor);
  EXPECT_EQ(f.erbij(), "");
}

TEST(StartEindToets, TheRecordingButtonsPictures) {
  struct Geval {
    const char* naam;
    bool kaart;  // a capture card; otherwise the recorder's port is open
    std::string icoon;
    bool start;
    std::vector<std::string> klikken;
    bool geweigerd;  // message 184, no countdown
  } gevallen[] = {
      {"F5 with the digital recording idle", true, "film_camera.gif", true, {"Picture3"}, false},
      {"F5 with it paused", true, "film_camera_geel.gif", true, {}, true},
      {"F5 with it recording", true, "film_camera_rood.gif", true, {}, true},
      {"F5 with the recorder recording", false, "recorder_rood.gif", true, {}, true},
      {"F5 with the recorder idle", false, "recorder.gif", true, {"Picture5"}, false},
      {"F4 ends a digital recording", true, "film_camera_rood.gif", false, {"Picture3"}, false},
      {"F4 leaves a paused one paused", true, "film_camera_geel.gif", false, {}, false},
      {"F4 ends the recorder", false, "recorder_rood.gif", false, {"Picture5"}, false},
  };
  for (const auto& g : gevallen) {
    Invoer f;
    auto& s = Module1::state();
    s.digitale_videokaart_aanwezig = g.kaart;
    s.video_poort_open = !g.kaart;
    (g.kaart ? f.digvid : f.recorder) = g.icoon;
    f.o.dialogs().invoer = {"0"};
    const bool gestopt = g.start ? f.invoer.start_toets(f.pijp(0)) : f.invoer.eind_toets(f.pijp(0));
    EXPECT_EQ(f.klikken, g.klikken) << g.naam;
    EXPECT_EQ(gestopt, g.geweigerd) << g.naam;
    const auto m = f.meldingen();
    EXPECT_EQ(std::count(m.begin(), m.end(), Module1::melding(184)), g.geweigerd ? 1 : 0) << g.naam;
    if (!g.start) continue;
    EXPECT_EQ(f.kapties.size(), g.geweigerd ? 0u : 10u) << g.naam;
    // Refused after the start lines and the title block: those stay.
    EXPECT_EQ(f.erbij().size(), 2 * 401u) << g.naam;
    const std::vector<std::string> blokken =
        g.geweigerd ? std::vector<std::string>{"layout_Z1"} : std::vector<std::string>{"layout_Z1", "layout_DE"};
    EXPECT_EQ(laatste(f.blokken, blokken.size()), blokken) << g.naam;
    EXPECT_FALSE(f.invoer.start_bezig || f.invoer.start_eind_bezig) << g.naam;
  }
}

TEST(StartEindToets, TheViewerFunctionRefusesBothKeysInTheTree) {
  Invoer f;
  Module1::state().programmafunctie = "kavorint";
  f.bediening.KeyPreview = true;
  for (int toets : {kToetsF5, kToetsF4}) {
    f.o.dialogs().getoond.clear();
    f.toets(toets);
    EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(49)}) << toets;
  }
  EXPECT_EQ(testsupport::lees_bestand(f.pad), f.voor);
  EXPECT_TRUE(f.kapties.empty());
}

TEST(StartToets, APipeWhoseLineHoldsAnObservationTagIsAPipe) {
  Invoer f;
  platform::Knoop* pijp = f.pijp(1);
  pijp->SetCell(1000, pijp->Cells(1000) + " *WAAR");
  f.kies(pijp);
  f.o.dialogs().invoer = {"0"};
  EXPECT_FALSE(f.invoer.start_toets(pijp));
  EXPECT_EQ(f.erbij(), regel("0", "1", "R2", "BDB", "", "00:00:00", "Start") +
                           regel("0", "1", "R2", "BCD", "A", "00:00:00", "P2"));
}

TEST(StartToets, ClosingTheNodeKindListWritesNoNodeLineAndGoesOn) {
  Invoer f;
  f.soort = 0;
  f.o.dialogs().invoer = {"0"};
  EXPECT_FALSE(f.invoer.start_toets(f.pijp(0)));
  EXPECT_EQ(f.erbij(), regel("0", "1", "R1", "BDB", "", "00:00:00", "Start"));
  EXPECT_EQ(f.kapties.size(), 10u);
}

TEST(Knooppuntsoorten, TheRowsThatFollowTheNodeCode) {
  testsupport::Omgeving o;
  auto& t = Module1::codetabel();
  const std::vector<std::pair<std::string, std::string>> rijen = {
      {"BCC", "Bocht"},        {"BCD", "Beginknooppunt"}, {"BCDA", "A Inspectieput"}, {"BCDB", "B Inspectiekamer"},
      {"BCE", "Eindknooppunt"}, {"BCEA", "A Inspectieput"}, {"BDA", "Foto"}};
  for (size_t i = 0; i < rijen.size(); ++i) {
    t.rijen[i][11] = rijen[i].first;
    t.rijen[i][4] = rijen[i].second;
  }
  t.aantal = static_cast<int>(rijen.size());
  EXPECT_EQ(Inspectie::knooppuntsoorten("BCD"), (std::vector<std::string>{"A Inspectieput", "B Inspectiekamer"}));
  EXPECT_EQ(Inspectie::knooppuntsoorten("BCE"), std::vector<std::string>{"A Inspectieput"});
  EXPECT_TRUE(Inspectie::knooppuntsoorten("BCX").empty());
}

TEST(Afstandvoorzet, PulsesGoHalfToEven) {
  EXPECT_EQ(Inspectie::afstandvoorzet(6).tekst, ".01");
  EXPECT_EQ(Inspectie::afstandvoorzet(0).tekst, ".00");
  const std::tuple<double, int, long> gevallen[] = {{0.01, 100, 1}, {0.01, 50, 0}, {0.03, 50, 2}, {0.05, 50, 2}, {0, 100, 0}};
  for (const auto& [afstand, per_meter, pulsen] : gevallen)
    EXPECT_EQ(Inspectie::pulsen_voor_afstand(afstand, per_meter), pulsen) << afstand << " " << per_meter;
}

// --- the edit command

TEST(Waarnemingscode, TheCodeARowOpensWith) {
  platform::Boom boom;
  platform::Knoop* bestand = boom.ExtractNode(boom.Add("/map/a.RIB"));
  const std::string sleutel(265, ' ');
  platform::Knoop* pijp = boom.ExtractNode(bestand->Add("R1"));
  pijp->SetCell(1000, sleutel + "*RIOO|R1");
  platform::Knoop* put = boom.ExtractNode(bestand->Add("P1"));
  put->SetCell(1000, sleutel + "*PUT|P1");
  const std::tuple<platform::Knoop*, std::string, std::string> gevallen[] = {
      {pijp, "3.20  : BABA2", "BABA2"}, {pijp, "3.2: B", "B"},        {put, "3.2: DA", "D"},
      {bestand, "3.2: X", "3.2: X"},    {pijp, "zonder dubbelpunt", "zonder dubbelpunt"}};
  for (const auto& [ouder, tekst, code] : gevallen) {
    platform::Knoop* k = boom.ExtractNode(ouder->Add(tekst));
    EXPECT_EQ(Inspectie::waarnemingscode_van(*k), code) << tekst;
  }
}

TEST(WaarnemingBewerken, OpensTheRowPausesTheTimersAndTheCompletionPutsThemBack) {
  Invoer f;
  auto& s = Module1::state();
  f.timers["Timer_recorder"] = false;
  platform::Knoop* k = f.pijp(0)->Item(0);
  f.kies(k);
  f.bediening.KeyPreview = true;
  f.invoer.Mnu_waarneming_bewerken_Click();
  EXPECT_EQ(f.getoond, std::vector<std::string>{"BABA"});
  EXPECT_EQ(s.waarnemingscode, "BABA");
  EXPECT_EQ(Module1::records().waar_afstand.getrimd(), "3.2");
  EXPECT_TRUE(s.waarneming_bewerken);
  EXPECT_TRUE(s.waarneming_invoer_bezig);
  EXPECT_TRUE(f.bediening.invoer_loopt);
  EXPECT_FALSE(f.bediening.KeyPreview);
  EXPECT_EQ(s.geselecteerde_rij, k->ItemId());
  EXPECT_EQ(f.afwerken, (std::vector<bool>{false, true}));
  for (const char* t : {"Timer_camerapositie", "Timer_recorder", "Timer_filmpositie", "timer_digvid"}) EXPECT_FALSE(f.timers[t]) << t;
  EXPECT_TRUE(f.timers["meeloper_controle"]);

  // Locked on the row: keys, focus and clicks put the selection back.
  f.kies(f.put());
  f.toets(kToetsF5);
  EXPECT_EQ(f.boom.Selected(), k->ItemId());
  f.kies(f.put());
  f.bediening.TreeView1_GotFocus();
  EXPECT_EQ(f.boom.Selected(), k->ItemId());
  f.kies(f.put());
  f.bediening.TreeView1_MouseDown(Inspectie::kKnopLinks, 0, 10, 10);
  EXPECT_EQ(f.boom.Selected(), k->ItemId());
  f.kies(f.put());
  f.invoer.TreeView1_DblClick();
  EXPECT_EQ(f.boom.Selected(), k->ItemId());
  EXPECT_EQ(f.getoond.size(), 1u);

  // The completion waits for the window, then restores the timers as they were.
  EXPECT_FALSE(f.invoer.waarneming_afwerken_Timer([] {}));
  s.waarneming_invoer_bezig = false;
  f.rijen.waarneming_naar_scherm = true;
  int op_scherm = 0;
  Module1::haken().waarneming_op_scherm_zetten = [&] { ++op_scherm; };
  EXPECT_TRUE(f.invoer.waarneming_afwerken_Timer([] { FAIL() << "an edited row is not deleted"; }));
  EXPECT_EQ(op_scherm, 1);
  EXPECT_FALSE(f.rijen.waarneming_naar_scherm);
  EXPECT_TRUE(f.bediening.KeyPreview);
  EXPECT_FALSE(f.bediening.invoer_loopt);
  EXPECT_TRUE(f.timers["Timer_camerapositie"] && f.timers["Timer_filmpositie"] && f.timers["timer_digvid"]);
  EXPECT_FALSE(f.timers["Timer_recorder"]);
  EXPECT_EQ(testsupport::lees_bestand(f.pad), f.voor);
}

TEST(WaarnemingBewerken, RowsThatOpenNothing) {
  Invoer f;
  // not an observation: says why
  f.kies(f.pijp(0));
  f.invoer.Mnu_waarneming_bewerken_Click();
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(198)});
  // from a CD-ROM drive: silently nothing
  f.o.dialogs().getoond.clear();
  Module1::state().schijfgegevens = "5|CDROM";
  f.kies(f.pijp(0)->Item(0));
  f.invoer.Mnu_waarneming_bewerken_Click();
  EXPECT_TRUE(f.meldingen().empty());
  EXPECT_TRUE(f.getoond.empty());
  EXPECT_FALSE(Module1::state().waarneming_invoer_bezig);
  // a double click on a pipe, a manhole or the file row opens nothing and gives the key preview
  Module1::state().schijfgegevens = "3|DATA";
  for (platform::Knoop* rij : {f.pijp(0), f.put(), f.bestandsrij()}) {
    f.kies(rij);
    f.bediening.KeyPreview = false;
    f.invoer.TreeView1_DblClick();
    EXPECT_TRUE(f.bediening.KeyPreview);
  }
  EXPECT_TRUE(f.getoond.empty());
  EXPECT_TRUE(f.meldingen().empty());
  // a repaired observation opens once, and so does one whose remark names the other mark
  f.kies(f.pijp(1)->Item(0));
  f.invoer.TreeView1_DblClick();
  EXPECT_EQ(f.getoond, std::vector<std::string>{"BAFB"});
  Module1::state().waarneming_invoer_bezig = false;  // that entry is over
  platform::Knoop* k = f.pijp(0)->Item(0);
  k->SetCell(1000, k->Cells(1000) + " zie %WAAR");
  f.kies(k);
  f.invoer.TreeView1_DblClick();
  EXPECT_EQ(f.getoond, (std::vector<std::string>{"BAFB", "BABA"}));
}

TEST(WaarnemingBewerken, TheStillOfThePhotoCardOrOfExamMode) {
  struct Geval {
    const char* naam;
    bool examen;
    std::string fout;
    std::vector<std::string> foto;     // what the card was asked
    std::vector<std::string> meldingen;
  } gevallen[] = {
      {"photo card", false, "", {"Preview uit", "Foto voeg.jpg 1"}, {}},
      {"failing photo card", false, "geen beeld", {"Preview uit"}, {"geen beeld"}},
      {"exam mode", true, "", {}, {}},
      {"exam mode, not written", true, "schijf vol", {}, {"schijf vol"}},
  };
  for (const auto& g : gevallen) {
    Invoer f;
    auto& s = Module1::state();
    auto kaart = std::make_shared<WaarnemingFotokaart>();
    s.examenmodus = g.examen;
    s.fotokaart_aanwezig = !g.examen;
    s.foto_preview_aan = true;
    Module1::apparaten().objfoto = kaart;
    if (g.examen) f.vastleggen_fout = g.fout;
    else kaart->fout = g.fout;
    f.kies(f.pijp(0)->Item(0));
    f.invoer.Mnu_waarneming_bewerken_Click();
    auto foto = g.foto;
    for (auto& regel : foto)
      if (regel == "Foto voeg.jpg 1") regel = "Foto " + Module1::stilbeeld_pad() + " 1";
    EXPECT_EQ(kaart->log, foto) << g.naam;
    EXPECT_EQ(f.vastgelegd, g.examen ? std::vector<std::string>{Module1::stilbeeld_pad()} : std::vector<std::string>{}) << g.naam;
    std::vector<std::string> verwacht;
    for (const auto& m : g.meldingen) verwacht.push_back(Module1::melding(73) + ": " + m);
    EXPECT_EQ(f.meldingen(), verwacht) << g.naam;
    // the window opens all the same
    EXPECT_EQ(f.getoond.size(), 1u) << g.naam;
    // the completion gives the card its live picture back
    s.waarneming_invoer_bezig = false;
    kaart->log.clear();
    f.invoer.waarneming_afwerken_Timer([] {});
    EXPECT_EQ(kaart->log, g.examen ? std::vector<std::string>{} : std::vector<std::string>{"Preview aan"}) << g.naam;
  }
}

}  // namespace

namespace {

// A new observation typed at the distance the operator gives (the data unit's port is closed).
bool nieuw(Invoer& f, platform::Knoop* k, const std::string& afstand, std::string code = "") {
  Module1::state().waarneming_invoer_bezig = false;  // the window of the one before is closed
  f.kies(k);
  f.o.dialogs().invoer = {afstand};
  return f.invoer.nieuwe_waarneming(code);
}

}  // namespace

TEST(NieuweWaarneming, AnObservationRowStartsOneForItsPipeAtTheGivenDistance) {
  Invoer f;
  platform::Knoop* pijp = f.pijp(0);
  const int voor = pijp->Count();
  ASSERT_GT(voor, 0);
  EXPECT_TRUE(nieuw(f, pijp->Item(0), "4,5"));
  EXPECT_EQ(f.erbij(), regel("4.5", "1", "R1", "B", "", "", ""));
  EXPECT_EQ(pijp->Count(), voor + 1);
  EXPECT_EQ(f.getoond, std::vector<std::string>{"B"});
  EXPECT_TRUE(f.rijen.waarneming_naar_scherm);
  EXPECT_EQ(f.boom.ExtractNode(f.boom.Selected())->Parent(), pijp);
  // every appended line has the record's whole width
  for (const auto& r : Module1::splitsen(f.erbij(), '\n')) {
    if (!r.empty()) {
      EXPECT_EQ(r.size(), 400u);
    }
  }
}

TEST(NieuweWaarneming, TheBelgianStartLineIsOfferedOnlyForTheFirstObservation) {
  {
    Invoer f;
    f.o.dialogs().antwoorden = {platform::vbYes};
    std::string code = " DA";
    f.kies(f.put());
    EXPECT_FALSE(f.invoer.nieuwe_waarneming(code));
    EXPECT_EQ(f.erbij(), regel("0", " ", "P1", "DDB", "", "", "Start"));
    EXPECT_TRUE(f.getoond.empty());
    EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(183)});
    // the second press finds the start line: the observation, its code from Ctrl+F
    const auto start = f.erbij();
    EXPECT_TRUE(nieuw(f, f.put(), "2", " DA"));
    EXPECT_EQ(f.erbij(), start + regel("2", " ", "P1", "DDA", "", "", ""));
    EXPECT_EQ(f.getoond, std::vector<std::string>{"DDA"});
  }
  {
    Invoer f;
    f.o.dialogs().antwoorden = {platform::vbNo};
    EXPECT_TRUE(nieuw(f, f.put(), "2"));
    EXPECT_EQ(f.erbij(), regel("2", " ", "P1", "D", "", "", ""));
  }
  {
    Invoer f(0);
    EXPECT_TRUE(nieuw(f, f.put(), "2"));
    EXPECT_EQ(f.erbij(), regel("2", " ", "P1", "D", "", "", ""));
    for (const auto& t : f.meldingen()) EXPECT_NE(t, Module1::melding(183));
  }
}

TEST(NieuweWaarneming, DistancesBeyondTheLimitOrBackwardsAndTheStationaryCamera) {
  Invoer f;
  testsupport::programmameldingen_laden();
  auto& e = Module1::evaluatie();
  e.eind_knooppunt = 42.5;
  EXPECT_TRUE(nieuw(f, f.pijp(0), "42.5"));
  const std::string na = f.erbij();
  e.eind_knooppunt = 42.5;
  f.o.dialogs().getoond.clear();
  EXPECT_FALSE(nieuw(f, f.pijp(0), "42.51"));
  EXPECT_EQ(f.erbij(), na);
  EXPECT_EQ(f.meldingen().back(), "Niet toegestaan waarnemingen verder dan afgebroken inspectie of eindput in te voeren");
  // the other direction's limit does not count
  records::staat().inspectierichting = "2";
  e.begin_knooppunt = 0;
  f.o.dialogs().getoond.clear();
  EXPECT_TRUE(nieuw(f, f.pijp(0), "50"));
  EXPECT_EQ(f.erbij(), na + regel("50", "2", "R1", "B", "", "", ""));

  // a stationary camera stores 0, after the warning judged on the distance read
  Module1::records().alg_waarden[4] = "C";
  f.o.dialogs().getoond.clear();
  const std::string voor = f.erbij();
  EXPECT_TRUE(nieuw(f, f.pijp(0), "10"));
  EXPECT_EQ(f.erbij(), voor + regel("0", "2", "R1", "B", "", "", ""));
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{"Geef handmatig de afstand:",
                                                     "LET OP nieuwe afstand is kleiner dan vorige afstand",
                                                     "Programma gaat gewoon door. Breek eventueel zelf de waarneming af en doe het opnieuw"}));
}

TEST(NieuweWaarneming, RowsAndFilesThatTakeNone) {
  Invoer f;
  testsupport::programmameldingen_laden();
  std::string code;
  // the file row and a repaired line
  f.kies(f.bestandsrij());
  EXPECT_FALSE(f.invoer.nieuwe_waarneming(code));
  f.kies(f.pijp(1)->Item(0));
  EXPECT_FALSE(f.invoer.nieuwe_waarneming(code));
  EXPECT_TRUE(f.meldingen().empty());
  // a file on a CD: said, nothing asked or written
  platform::schijf_gegevens_instellen([](const std::string&) {
    platform::SchijfGegevens g;
    g.type = platform::schijf_cdrom;
    return g;
  });
  EXPECT_FALSE(nieuw(f, f.pijp(0), "3"));
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{"Niet vanaf CD/DVD"});
  platform::schijf_gegevens_instellen(nullptr);
  // the viewer function
  Module1::state().programmafunctie = "kavorint";
  f.o.dialogs().getoond.clear();
  EXPECT_FALSE(nieuw(f, f.pijp(0), "3"));
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(49)});
  EXPECT_EQ(f.erbij(), "");
  // without attribute handling the line is still written
  Module1::state().programmafunctie = "inspecteren";
  Module1::state().geen_schrijfbewerkingen = true;
  EXPECT_TRUE(nieuw(f, f.pijp(0), "3"));
  EXPECT_EQ(f.erbij(), regel("3", "1", "R1", "B", "", "", ""));
}

namespace {

struct Toetsen : Invoer {
  Inspectie::Boombewerking bewerking{boom, rijen};
  Inspectie::Livetoetsen toetsen{boom, bewerking, invoer};
  std::string digvid_status = "film_camera.gif";
  explicit Toetsen(int systeem = 1) : Invoer(systeem) {
    toetsen.digvid_status = [this]() -> std::string& { return digvid_status; };
  }
  int druk(int keycode, int shift = 0) {
    toetsen.Form_KeyDown(keycode, shift);
    return keycode;
  }
};

}  // namespace

TEST(LiveToetsen, SwallowedKeysTheTreesOwnAndTheViewerFunction) {
  Toetsen f;
  f.kies(f.put());
  struct Geval {
    int toets;
    int shift;
    bool geslikt;
  };
  // the keys that move through the tree's rows pass to it
  const Geval gevallen[] = {{38, 0, false}, {40, 0, false}, {37, 0, false}, {13, 0, true},  {'A', 0, true},
                            {39, 0, false}, {115, 0, false}, {116, 0, false}, {117, 0, false}, {118, 0, false},
                            {'F', 1, false}, {'L', 2, false}, {'K', 2, false}, {'J', 2, false}, {46, 0, false}};
  for (const auto& g : gevallen) EXPECT_EQ(f.druk(g.toets, g.shift), g.geslikt ? 0 : g.toets) << g.toets;
  EXPECT_TRUE(f.meldingen().empty());
  EXPECT_EQ(f.erbij(), "");

  // the viewer function: every key passes, only F3 acts
  Module1::state().programmafunctie = "kavorint";
  EXPECT_EQ(f.druk(32), 32);
  EXPECT_EQ(f.druk(38), 38);
  EXPECT_EQ(f.erbij(), "");
  f.o.dialogs().invoer = {"R2"};
  f.druk(Inspectie::kToetsF3);
  EXPECT_EQ(f.boom.Selected(), f.pijp(1)->ItemId());
  f.o.dialogs().invoer = {"r2"};
  f.druk(Inspectie::kToetsF3);
  EXPECT_EQ(f.meldingen().back(), "Niet gevonden. Let op hoofd- en kleine letters");
}

TEST(LiveToetsen, SpaceAndCtrlFStartAnObservationOrAskForANewPipeOrManhole) {
  Toetsen f;
  // on the file row: no pipe or manhole; "No" to a new one ends it, "Cancel" to the choice too
  f.kies(f.bestandsrij());
  f.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  EXPECT_EQ(f.druk(32), 0);
  f.o.dialogs().antwoorden = {platform::vbOK, platform::vbYes, platform::vbCancel};
  f.druk(32);
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{Module1::melding(12), Module1::melding(13), Module1::melding(12),
                                                     Module1::melding(13), Module1::melding(14)}));
  EXPECT_EQ(f.erbij(), "");

  // Ctrl+F on a manhole without rows: no start line, the observation "DDA"
  f.o.dialogs().getoond.clear();
  f.kies(f.put());
  f.o.dialogs().antwoorden = {platform::vbNo};
  f.o.dialogs().invoer = {"1.5"};
  EXPECT_EQ(f.druk('F', Inspectie::kShiftCtrl), 'F');
  EXPECT_EQ(f.erbij(), regel("1.5", " ", "P1", "DDA", "", "", ""));
  EXPECT_EQ(f.getoond, std::vector<std::string>{"DDA"});
  // Space on the pipe's observation: one for the pipe
  Module1::state().waarneming_invoer_bezig = false;
  f.kies(f.pijp(0)->Item(0));
  f.o.dialogs().invoer = {"2"};
  const std::string voor = f.erbij();
  EXPECT_EQ(f.druk(32), 0);
  EXPECT_EQ(f.erbij(), voor + regel("2", "1", "R1", "B", "", "", ""));
}

TEST(LiveToetsen, DeleteQAndF11) {
  Toetsen f;
  auto& s = Module1::state();
  // Delete on a manhole row and on a repaired line does nothing
  f.kies(f.put());
  f.druk(Inspectie::kToetsDelete);
  f.kies(f.pijp(1)->Item(0));
  f.druk(Inspectie::kToetsDelete);
  EXPECT_TRUE(f.meldingen().empty());
  // Q changes only the state word
  f.druk('Q');
  EXPECT_EQ(f.digvid_status, "film_camera_rood.gif");
  f.druk('Q');
  EXPECT_EQ(f.digvid_status, "film_camera.gif");
  f.digvid_status = "film_camera_grijs.gif";
  f.druk('Q');
  EXPECT_EQ(f.digvid_status, "film_camera_grijs.gif");
  // F11 clears the correction, nothing else
  s.afstand_correctie = 3.5;
  Module1::evaluatie().huidige_afstand = platform::Waarde(std::string("12.50"));
  f.druk(Inspectie::kToetsF11);
  EXPECT_EQ(s.afstand_correctie, 0);
  EXPECT_EQ(Module1::evaluatie().huidige_afstand.tekst(), "12.50");
}

TEST(LiveToetsen, F9CorrectsTheDistanceAndPresetsTheCounter) {
  Toetsen f;
  auto& s = Module1::state();
  auto de = std::make_shared<Voorzetbaar>();
  Module1::apparaten().objde = de;
  s.de_poort_open = true;
  std::string label;
  Module1::haken().Label7_zetten = [&](const std::string& t) { label = t; };
  f.kies(f.pijp(0));
  s.afstand_correctie = 1;
  de->afstanden = {"7"};
  f.o.dialogs().invoer = {"12.5"};
  EXPECT_EQ(f.druk(Inspectie::kToetsF9), Inspectie::kToetsF9);
  EXPECT_EQ(Module1::evaluatie().huidige_afstand.tekst(), "12.50");
  EXPECT_DOUBLE_EQ(s.afstand_correctie, 8);
  EXPECT_EQ(de->log.back(), "afstand=12.5");
  EXPECT_EQ(label, Module1::afstandlabel(12.5, 8));
  EXPECT_FALSE(s.waarnemingen_geladen);

  // a comma: message 113 and the question again; an empty answer then changes nothing
  de->log.clear();
  de->afstanden = {"3"};
  f.o.dialogs().invoer = {"12,5", ""};
  f.o.dialogs().getoond.clear();
  f.druk(Inspectie::kToetsF9);
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{Module1::melding(15), Module1::melding(113), Module1::melding(15)}));
  for (const auto& r : de->log) EXPECT_NE(r.rfind("afstand=", 0), 0u) << r;
  EXPECT_DOUBLE_EQ(s.afstand_correctie, 8);

  // a preset that did not reach the unit is shown and not taken as done: the unit counts on from
  // its reading, without a correction for a preset it never had
  de->voorzet_faalt = true;
  de->afstanden = {"4"};
  f.o.dialogs().invoer = {"20"};
  f.o.dialogs().getoond.clear();
  f.druk(Inspectie::kToetsF9);
  EXPECT_EQ(f.meldingen().back(), "zettekst: Timeout");
  EXPECT_DOUBLE_EQ(s.afstand_correctie, 8);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 4);
  EXPECT_EQ(label, Module1::afstandlabel(4, 8));

  // a preset the unit did not acknowledge fails as a failed read does: shown, the crew asked
  // whether to switch the unit off (No keeps it), and not taken as done
  de->voorzet_faalt = false;
  de->niet_genomen = true;
  de->afstanden = {"6"};
  f.o.dialogs().invoer = {"30"};
  f.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  f.o.dialogs().getoond.clear();
  f.druk(Inspectie::kToetsF9);
  EXPECT_EQ(laatste(f.meldingen(), 2), (std::vector<std::string>{"zettekst: DE not responding", Module1::melding(869)}));
  EXPECT_TRUE(s.de_poort_open);
  EXPECT_DOUBLE_EQ(s.afstand_correctie, 8);
  EXPECT_DOUBLE_EQ(Module1::evaluatie().huidige_afstand.getal(), 6);
  Module1::apparaten().objde.reset();
}

// The overlay writer that keeps its failure for a check point: there a text the unit did not take
// is shown as a failed read is, with the question whether to switch the unit off (No keeps it);
// another failure is shown alone.
TEST(Overlayschrijver, ATextTheUnitDidNotTakeIsShownAsAFailedRead) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  Module1::state().de_poort_open = true;
  auto de = std::make_shared<nep::Apparaat>();
  struct Geval {
    bool niet_genomen;
    std::vector<std::string> getoond;
  };
  const Geval gevallen[] = {
      {true, {"objde.zettekst_x_y: DE not responding", Module1::schermmelding(869)}},
      {false, {"objde.zettekst_x_y: Timeout"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.niet_genomen ? "niet genomen" : "een andere fout");
    de->zettekst_niet_genomen = g.niet_genomen;
    de->zettekst_faalt = !g.niet_genomen;
    o.dialogs().getoond.clear();
    o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
    Inspectie::Overlayschrijver schrijver(de);
    schrijver.zettekst(1, 2, "PUT 7");
    schrijver.controle("objde.zettekst_x_y: ");
    std::vector<std::string> getoond;
    for (const auto& v : o.dialogs().getoond) getoond.push_back(v.tekst);
    EXPECT_EQ(getoond, g.getoond);
    EXPECT_TRUE(Module1::state().de_poort_open);
  }
}

TEST(LiveToetsen, CorrectedDistanceTexts) {
  const std::pair<double, const char*> gevallen[] = {{12.5, "12.50"}, {0, ".00"}, {0.01, ".01"}, {123.456, "123.46"}};
  for (const auto& [waarde, tekst] : gevallen) EXPECT_EQ(Inspectie::correctietekst(waarde), tekst) << waarde;
}

TEST(LiveToetsen, F8SetsThePipeLengthInItsLineOnly) {
  Toetsen f;
  // a manhole has no length
  f.kies(f.put());
  f.druk(Inspectie::kToetsF8);
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(69)});

  // from the pipe's observation: the pipe is selected, only field 24 of its line changes
  const std::string voor = testsupport::lees_bestand(f.pad);
  auto veld24 = [](const std::string& inhoud, const std::string& waarde) {
    std::string uit = inhoud;
    const std::size_t regel = uit.find("*RIOO|R1");
    std::size_t p = regel;
    for (int i = 0; i < 25; ++i) p = uit.find('|', p) + 1;  // after the tag and fields 0 to 23
    const std::size_t breedte = uit.find('|', p) - p;
    uit.replace(p, breedte, std::string(breedte - waarde.size(), ' ') + waarde);
    return uit;
  };
  f.kies(f.pijp(0)->Item(0));
  f.o.dialogs().antwoorden = {platform::vbNo};
  f.o.dialogs().invoer = {"25,5"};
  f.druk(Inspectie::kToetsF8);
  EXPECT_EQ(f.boom.Selected(), f.pijp(0)->ItemId());
  EXPECT_EQ(testsupport::lees_bestand(f.pad), veld24(voor, "25.5"));
  EXPECT_EQ(Module1::state().laatste_de_gegevens, f.pijp(0)->Cells(1000));
  // Yes takes the largest distances from both sides
  f.o.dialogs().antwoorden = {platform::vbYes};
  f.druk(Inspectie::kToetsF8);
  EXPECT_EQ(testsupport::lees_bestand(f.pad), veld24(voor, "3.2"));
  // an empty answer writes nothing
  f.o.dialogs().antwoorden = {platform::vbNo};
  f.o.dialogs().invoer = {""};
  f.druk(Inspectie::kToetsF8);
  EXPECT_EQ(testsupport::lees_bestand(f.pad), veld24(voor, "3.2"));
}

TEST(LiveToetsen, TheHotkeyListStartsAnObservationAndTypesItsCode) {
  Toetsen f;
  std::vector<std::string> getypt;
  Module1::haken().waarneming_code_intypen = [&](const std::string& c) { getypt.push_back(c); };
  bool voorbeeld = false;
  f.toetsen.toetsvoorbeeld_aan = [&] { voorbeeld = true; };
  // a code of the other kind, a row of neither kind: two beeps, nothing written or typed
  struct Fout {
    platform::Knoop* rij;
    const char* item;
  };
  for (const Fout& g : {Fout{f.pijp(0), "7: DAB"}, Fout{f.put(), "8: BAB"}, Fout{f.bestandsrij(), "1: BAB"},
                        Fout{f.pijp(0)->Item(0), "2: DAA"}, Fout{f.pijp(0), "3:"}}) {
    f.kies(g.rij);
    f.o.dialogs().piepjes = 0;
    f.toetsen.List1_Click(g.item);
    EXPECT_EQ(f.o.dialogs().piepjes, 2) << g.item;
  }
  EXPECT_TRUE(voorbeeld);
  EXPECT_EQ(f.erbij(), "");
  EXPECT_TRUE(f.meldingen().empty());

  // on the pipe's observation: a new observation of the pipe, the code typed into its window;
  // an item without ":" is all code
  for (const char* item : {"1 : BA B2", "BAB"}) {
    Module1::state().waarneming_invoer_bezig = false;
    f.kies(f.pijp(0)->Item(0));
    f.o.dialogs().invoer = {"5"};
    const std::string voor = f.erbij();
    f.toetsen.List1_Click(item);
    EXPECT_EQ(f.erbij(), voor + regel("5", "1", "R1", "B", "", "", "")) << item;
    EXPECT_EQ(Module1::state().waarnemingscode, "") << item;
  }
  EXPECT_EQ(getypt, (std::vector<std::string>{"BAB2", "BAB"}));
  EXPECT_EQ(f.getoond, (std::vector<std::string>{"B", "B"}));

  // no window for a new observation: the click ends without typing and without a word of its own
  getypt.clear();
  struct Geen {
    const char* naam;
    std::function<void()> zetten;
    std::vector<int> antwoorden;
    std::string afstand;
  };
  const Geen gevallen[] = {
      {"the Belgian start line", [] {}, {platform::vbYes}, ""},
      {"a refused distance", [] { Module1::evaluatie().eind_knooppunt = 1; }, {}, "9"},
      {"the viewer function", [] { Module1::state().programmafunctie = "kavorint"; }, {}, ""},
  };
  for (const Geen& g : gevallen) {
    Toetsen t;
    Module1::haken().waarneming_code_intypen = [&](const std::string& c) { getypt.push_back(c); };
    g.zetten();
    t.kies(g.naam == std::string("the Belgian start line") ? t.put() : t.pijp(0));
    t.o.dialogs().antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    if (!g.afstand.empty()) t.o.dialogs().invoer = {g.afstand};
    t.toetsen.List1_Click(g.naam == std::string("the Belgian start line") ? "1: DAB" : "1: BAB");
    EXPECT_TRUE(t.getoond.empty()) << g.naam;
    EXPECT_EQ(t.o.dialogs().piepjes, 0) << g.naam;
  }
  EXPECT_TRUE(getypt.empty());
}

TEST(Hellingmeting, TheSlopeWindowThatFitsTheDataUnitForThePipeOfTheRow) {
  struct Geval {
    const char* naam;
    int rij;  // 0 the pipe's observation, 1 the manhole, 2 the pipe
    int de_type;
    const char* profiel;
    std::vector<std::string> gedaan;  // the card's live picture and the windows, in their order
    int melding;                      // 0 for none
  };
  const Geval gevallen[] = {
      {"an observation of a pipe", 0, 10, "", {"Preview uit", "frm_helling_instant", "Preview aan"}, 0},
      {"type 7 under profiel_2", 2, 7, "profiel_2", {"Preview uit", "frm_helling_instant", "Preview aan"}, 0},
      {"type 7", 2, 7, "", {"Preview uit", "Form20_dumonw"}, 0},
      {"a manhole", 1, 10, "", {}, 28},
      {"no data unit", 2, 0, "", {}, 24},
  };
  for (const Geval& g : gevallen) {
    Invoer f;
    auto& s = Module1::state();
    auto kaart = std::make_shared<WaarnemingFotokaart>();
    Module1::apparaten().objfoto = kaart;
    s.fotokaart_aanwezig = true;
    s.de_type = g.de_type;
    s.klantprofiel = g.profiel;
    f.kies(g.rij == 0 ? f.pijp(0)->Item(0) : g.rij == 1 ? f.put() : f.pijp(0));
    Inspectie::mnu_hellingmeting_start_Click(f.boom, {[&] { kaart->log.push_back("frm_helling_instant"); },
                                                      [&] { kaart->log.push_back("Form20_dumonw"); }});
    EXPECT_EQ(kaart->log, g.gedaan) << g.naam;
    EXPECT_EQ(f.meldingen(), g.melding ? std::vector<std::string>{Module1::melding(g.melding)} : std::vector<std::string>{})
        << g.naam;
  }
  // the viewer function, and a card without its object
  Invoer f;
  auto& s = Module1::state();
  s.de_type = 10;
  bool geopend = false;
  f.kies(f.pijp(0));
  s.programmafunctie = "kavorint";
  Inspectie::mnu_hellingmeting_start_Click(f.boom, {[&] { geopend = true; }, {}});
  s.programmafunctie = "inspecteren";
  s.fotokaart_aanwezig = true;
  Module1::apparaten().objfoto.reset();
  Inspectie::mnu_hellingmeting_start_Click(f.boom, {[&] { geopend = true; }, {}});
  EXPECT_FALSE(geopend);
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{Module1::melding(49), Module1::melding(29)}));
}

TEST(NieuweWaarneming, TheLimitIsTheOneTheEvaluationOfThePipeLeft) {
  Invoer f(0);
  testsupport::programmameldingen_laden();
  Inspectie::evaluatie_installeren(f.rijen);
  Module1::haken().waarnemingen_van_knoop_bijwerken = Module1::waarnemingen_van_knoop_bijwerken;
  // pipe R1 gets its end node at 42.5, then is selected again: the evaluation takes the limit
  auto& r = Module1::records();
  Module1::waarneming_leegmaken();
  r.waar_afstand = "42.5";
  r.waar_putonderdeel = "1";
  r.waar_referentie = "R1";
  r.waar_hoofdcode = "BCE";
  int id = 0;
  ASSERT_TRUE(f.rijen.regel_in_boom_invoegen(f.pijp(0), Module1::waarregel_samenstellen(r), id).gelukt());
  f.kies(f.put());
  Module1::state().waarnemingen_geladen = false;
  f.kies(f.pijp(0));
  EXPECT_EQ(Module1::evaluatie().eind_knooppunt, 42.5);
  const std::string voor = f.erbij();
  f.o.dialogs().getoond.clear();
  EXPECT_FALSE(nieuw(f, f.pijp(0), "42.51"));
  EXPECT_EQ(f.meldingen().back(), "Niet toegestaan waarnemingen verder dan afgebroken inspectie of eindput in te voeren");
  EXPECT_EQ(f.erbij(), voor);
  EXPECT_TRUE(nieuw(f, f.pijp(0), "42.5"));
}
