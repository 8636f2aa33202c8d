/*
 * Checks how the hardware settings are chosen, stored and read back, by calling the settings
 * functions directly with no form. Most tests build a HardwareOmgeving, queue the answers its
 * dialogs will give, call one function, and then compare three things: the fields of
 * Module1::state(), the stored setting, and the boxes that were shown. State, devices and
 * factories are reached through global accessors, so answers and starting values have to be in
 * place before the call. The working function decides much of the outcome: "inspecteren" lets a
 * choice through, while "kavorint" is the viewer function, which refuses some actions and permits
 * others.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/bestand_openen.h"
#include "inspection/hardware_instellingen.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/werkfunctie.h"
#include "observation/beeldmeting.h"
#include "records/editorstaat.h"
#include "platform/printers.h"
#include "platform/settings.h"

#include <cmath>
#include <filesystem>
#include <functional>

using namespace Inspectie;
using platform::vbCancel;
using platform::vbOK;

namespace {

// Default handed to GetSetting, so that a key that was never written can be told apart from one
// that holds an empty text.
const char* const kGeen = "<leeg>";
std::string lees_hardware(const std::string& k, const std::string& sectie = kSectie) {
  return platform::GetSetting(kApp, sectie, k, kGeen);
}

// The messages the settings menu shows, in a program folder of its own.
struct HardwareOmgeving : testsupport::Omgeving {
  HardwareOmgeving() {
    // Each message is a number, a tab, the text and CRLF. The short texts let a test recognise a
    // box by its wording: 179 is the confirmation and 178 the number prompt of the photo
    // numbering, 194 and 195 are the prompt and title of the pulses box.
    testsupport::schrijf_bestand(pad("prog/meldingen.txt"),
                                 testsupport::met_programmameldingen(
                                     "49\tNiet in de kijkfunctie\r\n107\tStandtijd\r\n178\tNummer\r\n179\tZeker?\r\n"
                                     "194\tPulsen\r\n195\tTitel pulsen\r\n"));
    // Loading has to come after the file is written, otherwise the short texts above would not be
    // the ones shown.
    Module1::meldingen_laden();
    Module1::state().programmafunctie = "inspecteren";
  }
  // Devices put in place by a test are dropped here. The body of a derived destructor runs before
  // the base is destroyed, so the environment still exists while they are released.
  ~HardwareOmgeving() { apparaten_reset(); }
  // Input box prompts are in this list as well as message boxes, so a refused entry counts as two
  // texts: the question and the refusal.
  std::vector<std::string> teksten() { return dialogs().teksten(); }
  void invoer(const std::string& antwoord) { dialogs().invoer.push_back(antwoord); }
};

}  // namespace

TEST(HardwareKeuze, EachListStoresItsGlobalAndKeyAndTheViewerRefuses) {
  struct Geval {
    Apparaatkeuze keuze;
    int nummer;
    const char* sleutel;
    // A member pointer lets one loop set and check a different int of the state for each row.
    int Module1::State::*globaal;
    const char* vak;  // the box when the type's driver is missing; empty: none
  };
  using S = Module1::State;
  // Type 0 means no device and gives no notice, as the second row shows for the data unit. The
  // port rows and the counter on the monitor expect no box either. The recorder's key is spelled
  // "Video" in one row and "video" in the next, so the lookup is expected to find the value in
  // either letter case.
  const Geval gevallen[] = {
      {Apparaatkeuze::de, 4, "DE", &S::de_type, "Tolm"},
      {Apparaatkeuze::de, 0, "DE", &S::de_type, ""},
      {Apparaatkeuze::videorecorder, 3, "Video", &S::video_type, "JVC"},
      {Apparaatkeuze::videorecorder, 6, "video", &S::video_type, "Via Vokarel"},
      {Apparaatkeuze::teller_op_monitor, 1, "video_teller_op_monitor", &S::video_teller_op_monitor, ""},
      {Apparaatkeuze::digitale_videokaart, 2, "digvidkaart_type", &S::digvidkaart_type, "Sorwen_VM2_2"},
      {Apparaatkeuze::fotokaart, 1, "fotkaart_type", &S::fotkaart_type, "Leutron Picport"},
      {Apparaatkeuze::poort_de, 15, "DE_poort", &S::de_poort, ""},
      {Apparaatkeuze::poort_video, 7, "Video_poort", &S::video_poort, ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.sleutel) + " " + std::to_string(g.nummer));
    HardwareOmgeving o;
    auto& s = Module1::state();
    // No row chooses 9, so a field that still holds 9 was not written. The viewer half below
    // relies on the same value.
    s.*g.globaal = 9;
    apparaat_kiezen(g.keuze, g.nummer);
    EXPECT_EQ(s.*g.globaal, g.nummer);
    EXPECT_EQ(lees_hardware(g.sleutel), std::to_string(g.nummer));
    if (*g.vak) {
      // The escape \xEF is a single byte for the i with diaeresis. A hex escape runs on over
      // following hex digits, and the n after it is not one, so the literal needs no split here.
      EXPECT_EQ(o.teksten(), std::vector<std::string>{std::string(g.vak) + ": het stuurprogramma van dit apparaat is niet ge\xEFnstalleerd; de keuze is bewaard."});
    } else {
      EXPECT_TRUE(o.teksten().empty());
    }

    // A second environment gives an empty store and an empty list of boxes. The first half has
    // just written the same key, so without it the check that the key is absent could not hold.
    HardwareOmgeving kijk;
    Module1::state().programmafunctie = "kavorint";
    Module1::state().*g.globaal = 9;
    apparaat_kiezen(g.keuze, g.nummer);
    EXPECT_EQ(Module1::state().*g.globaal, 9);
    EXPECT_EQ(lees_hardware(g.sleutel), kGeen);
    EXPECT_EQ(kijk.teksten(), std::vector<std::string>{"Niet in de kijkfunctie"});
  }
}

// Opening the menu returns, per list, the array name, its first and last item and the value to
// mark. A value outside the range is passed on unchanged: data unit type 20 in a list of 0 to 14
// comes back as 20.
TEST(HardwareKeuze, OpeningMarksTheTwelveListsInOrder) {
  HardwareOmgeving o;
  auto& s = Module1::state();
  int client = 0;
  Module1::haken().frmMain_laden = [&] { ++client; };
  platform::SaveSetting(kApp, kSectie, "waarneming_op_digitale_foto", "0");
  // The store says 2 and the state says 1 on purpose. The same array name occurs twice in the
  // expected result: the second entry shows the stored 2, the sixth shows the 1 from the state.
  platform::SaveSetting(kApp, kSectie, "alt_teller_type", "2");
  s.alt_teller_type = 1;
  s.digvidkaart_type = 2;
  s.fotkaart_type = 1;
  s.de_type = 20;  // outside its list: no item is marked, the value is kept
  s.video_type = 8;
  s.video_teller_op_monitor = 0;  // the counter list has no item 0
  s.voegwijdte_systeem = 1;
  s.integriteit = 1;
  s.rpp_online = 1;
  const std::vector<std::tuple<std::string, int, int, int>> verwacht = {
      {"mnu_instelling_instellen_hardware_Waarneming_op_digitale_foto_x", 0, 1, 0},
      {"mnu_instelling_instellen_hardware_Alt_afstand_x", 0, 2, 2},
      {"mnu_instelling_instellen_hardware_Waarneming_inlaten_meten_x", 0, 1, 0},
      {"mnu_instelleingen_instellen_hardware_digitalevideo_X", 0, 2, 2},
      {"mnu_instelleingen_instellen_hardware_fotokaart_x", 0, 2, 1},
      {"mnu_instelling_instellen_hardware_Alt_afstand_x", 0, 2, 1},
      {"mnu_instelleingen_instellen_hardware_DE_x", 0, 14, 20},
      {"mnu_instelleingen_instellen_hardware_videorecorder_x", 0, 8, 8},
      {"mnu_instelleingen_instellen_hardware_BedieningVideorecorder_teller_x", 1, 2, 0},
      {"mnu_instelling_instellen_hardware_voegwijdte_X", 0, 1, 1},
      {"mnu_instelleingen_instellen_hardware_integriteit_x", 0, 1, 1},
      {"mnu_instelling_instellen_hardware_RPP_X", 0, 1, 1},
  };
  // Each call opens the menu again with its side effects, so the client counter depends on how
  // often this runs. The tuples give the entries a ready comparison with the expected list.
  auto lijsten = [] {
    std::vector<std::tuple<std::string, int, int, int>> uit;
    for (const auto& l : instellen_hardware_openen()) uit.emplace_back(l.reeks, l.eerste, l.laatste, l.waarde);
    return uit;
  };
  EXPECT_EQ(lijsten(), verwacht);
  EXPECT_EQ(client, 0);
  EXPECT_EQ(s.de_type, 20);

  // lists 1 to 3 come from the store each time; the scanner link on loads its client
  platform::SaveSetting(kApp, kSectie, "waarneming_inlaten_meten", "1");
  // Value 0 is the one that loads the client. The first opening ran with 1 and left the counter at
  // 0; this one raises it to 1.
  s.rpp_online = 0;
  const auto tweede = lijsten();
  EXPECT_EQ(std::get<3>(tweede[2]), 1);
  EXPECT_EQ(std::get<3>(tweede[11]), 0);
  EXPECT_EQ(client, 1);
  EXPECT_TRUE(o.teksten().empty());

  s.de_poort = 3;
  // The recorder's port list ends at 7, so 9 lies outside it and must still be returned as it is.
  s.video_poort = 9;
  const auto poorten = communicatiepoorten_openen();
  ASSERT_EQ(poorten.size(), 2u);
  EXPECT_EQ(poorten[0].reeks, "mnu_instelling_instellen_hardware_commports_DE_x");
  EXPECT_EQ(poorten[0].laatste, 15);
  EXPECT_EQ(poorten[0].waarde, 3);
  EXPECT_EQ(poorten[1].laatste, 7);
  EXPECT_EQ(poorten[1].waarde, 9);

  // Both openings are refused with a message each and return no lists. The counter stays at 1
  // although rpp_online is still 0, which shows that the refusal comes before the client is
  // loaded.
  s.programmafunctie = "kavorint";
  EXPECT_TRUE(instellen_hardware_openen().empty());
  EXPECT_TRUE(communicatiepoorten_openen().empty());
  EXPECT_EQ(o.teksten().size(), 2u);
  EXPECT_EQ(client, 1);
  s.fotonummering_soort = 3;
  EXPECT_EQ(foto_openen().waarde, 3);  // the scheme is marked in every working function
}

namespace {
// One object stands in for four kinds of driver and counts how often a settings window is asked
// for. The two settings overloads differ in what they receive: the one with a component also
// records which object it was bound to, the one without only counts. The other overrides do
// nothing beyond satisfying the interfaces.
struct HardwareVenster : de_stuurprogramma, videorecorder_stuurprogramma, opname_stuurprogramma, fotokaart_stuurprogramma {
  int getoond = 0;
  const void* met = nullptr;
  void OpenClose(bool&) override {}
  void settings(platform::Component& zelf) override {
    ++getoond;
    met = &zelf;
  }
  bool StartKaart(std::string&) override { return true; }
  void StopKaart() override {}
  void Preview(bool&) override {}
  void settings() override { ++getoond; }
};
}  // namespace

TEST(HardwareKeuze, DriverWindowsAndWhatIsMissing) {
  struct Geval {
    Bediening welke;
    const char* functie;
    int type;
    const char* tekst;
  };
  // The text depends on the type in the state. Type 0 reports that nothing is chosen, another type
  // without an object reports the missing driver with its number and name. The viewer function is
  // refused for the digital video card but not for the data unit, whose row in that function gets
  // the ordinary text.
  const Geval zonder[] = {
      {Bediening::de, "inspecteren", 4, "objde.settings: geen stuurprogramma voor DE-type 4 (Tolm)"},
      {Bediening::de, "kavorint", 0, "objde.settings: geen DE gekozen"},
      {Bediening::videorecorder, "inspecteren", 3, "objvid.settings: geen stuurprogramma voor videorecorder-type 3 (JVC)"},
      {Bediening::digitale_videokaart, "inspecteren", 1,
       "objdigvid.settings: geen stuurprogramma voor digitale videokaart-type 1 (Quarnet)"},
      {Bediening::digitale_videokaart, "kavorint", 1, "Niet in de kijkfunctie"},
      {Bediening::fotokaart, "inspecteren", 0, "objfoto.settings: geen fotokaart gekozen"},
  };
  for (const auto& g : zonder) {
    SCOPED_TRACE(g.tekst);
    HardwareOmgeving o;
    auto& s = Module1::state();
    s.programmafunctie = g.functie;
    // All four types get the same number, so only the requested window decides which name and text
    // appear.
    s.de_type = s.video_type = s.digvidkaart_type = s.fotkaart_type = g.type;
    bediening_tonen(g.welke);
    EXPECT_EQ(o.teksten(), std::vector<std::string>{g.tekst});
  }

  // with the objects: the data unit's and the recorder's window are bound to the object itself;
  // a card's window only while the card is present
  HardwareOmgeving o;
  auto v = std::make_shared<HardwareVenster>();
  auto& a = apparaten();
  a.objde = v;
  a.objvid = v;
  a.objdigvid = v;
  a.objfoto = v;
  // With several base classes the address of the whole object may differ from that of its
  // Component part. The cast gives the address that settings receives, so the two void pointers
  // can be compared.
  const void* zelf = static_cast<platform::Component*>(v.get());
  bediening_tonen(Bediening::de);
  EXPECT_EQ(v->met, zelf);
  // Cleared so that the next check cannot pass on the pointer left by the data unit's window.
  v->met = nullptr;
  bediening_tonen(Bediening::videorecorder);
  EXPECT_EQ(v->met, zelf);
  // An object alone is not enough for a card: the flag must be set too. The photo card below has
  // an object but no flag, so it gets the missing driver text, and the count ends at 3 for data
  // unit, recorder and video card.
  Module1::state().digitale_videokaart_aanwezig = true;
  bediening_tonen(Bediening::digitale_videokaart);
  Module1::state().fotkaart_type = 2;
  bediening_tonen(Bediening::fotokaart);  // the photo card is not present
  EXPECT_EQ(v->getoond, 3);
  EXPECT_EQ(o.teksten(),
            std::vector<std::string>{"objfoto.settings: geen stuurprogramma voor fotokaart-type 2 (Sorwen_VM2_2)"});
}

// The user types the number the next photo should get, and the number before it is what is kept as
// the last one used. Typing 250 therefore stores 249, and 1 stores 0.
TEST(Fotonummering, OwnStartNumber) {
  struct Geval {
    const char* naam;
    std::vector<int> vakken;
    const char* antwoord;  // nullptr: no input box
    int laatste;
    const char* sleutel;
    bool geweigerd;
  };
  const Geval gevallen[] = {
      {"1 gives 0", {vbOK}, "1", 0, "0", false},
      {"the typed number is the next", {vbOK}, "250", 249, "249", false},
      {"empty writes the number again", {vbOK}, "", 6, "6", false},
      {"not a number", {vbOK}, "abc", 6, kGeen, true},
      {"beyond 16 bits", {vbOK}, "32768", 6, kGeen, true},
      {"below 1", {vbOK}, "0", 6, kGeen, true},
      {"cancel in the first box", {vbCancel}, nullptr, 6, kGeen, false},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    HardwareOmgeving o;
    auto& s = Module1::state();
    // The last number starts at 6. An empty answer keeps it but still writes key and file, while a
    // refused or cancelled entry leaves the 6 in the state and writes neither.
    s.foto_laatste_nummer = 6;
    s.fotonummering_soort = 3;
    s.fotomap = o.pad("foto");
    std::filesystem::create_directories(s.fotomap);
    // Button answers and typed texts wait in separate queues: the confirmation takes from the
    // first, the number box from the second.
    for (int a : g.vakken) o.dialogs().antwoorden.push_back(a);
    if (g.antwoord) o.invoer(g.antwoord);
    zelf_beginnummer_bepalen();
    EXPECT_EQ(s.foto_laatste_nummer, g.laatste);
    EXPECT_EQ(lees_hardware("foto_laatste_nummer"), g.sleutel);
    const auto& getoond = o.dialogs().getoond;
    ASSERT_GE(getoond.size(), 1u);
    EXPECT_EQ(getoond[0].tekst, "Zeker?");
    EXPECT_EQ(getoond[0].stijl, platform::vbOKCancel);
    if (g.antwoord) {
      ASSERT_GE(getoond.size(), 2u);
      EXPECT_EQ(getoond[1].soort, "inputbox");
      EXPECT_EQ(getoond[1].tekst, "Nummer");
      EXPECT_EQ(getoond[1].titel, "");
    }
    // One box for the confirmation, one for the number and one for a refusal: "abc" gives 3, "250"
    // gives 2 and a cancel gives 1.
    EXPECT_EQ(getoond.size(), (g.antwoord ? 2u : 1u) + (g.geweigerd ? 1u : 0u));
    const std::string cfg = o.pad("foto/fotonum.cfg");
    // Key and file go together: the file exists exactly in the rows where the key was written.
    EXPECT_EQ(std::filesystem::exists(cfg), std::string(g.sleutel) != kGeen);
    if (std::filesystem::exists(cfg)) {
      // The file holds the numbering scheme and the last number, each with a blank on both sides,
      // split by a tab. For 250 typed under scheme 3 that is " 3 ", a tab and " 249 ".
      EXPECT_EQ(testsupport::lees_bestand(cfg), " 3 \t " + std::to_string(g.laatste) + " \r\n");
      // Both fields are spoiled first, so the values checked afterwards can only have come from
      // reading the file.
      s.fotonummering_soort = 0;
      s.foto_laatste_nummer = -1;
      fotonummering_lezen(s.fotomap);
      EXPECT_EQ(s.fotonummering_soort, 3);
      EXPECT_EQ(s.foto_laatste_nummer, g.laatste);
    }
  }
}

TEST(Fotonummering, ProposalFolderAndViewer) {
  HardwareOmgeving o;
  auto& s = Module1::state();
  s.foto_laatste_nummer = 41;
  // no photo folder: the settings only
  o.dialogs().antwoorden = {vbOK};
  o.invoer("5");
  zelf_beginnummer_bepalen();
  // the proposal is the next number with a blank in place of its sign
  EXPECT_EQ(o.dialogs().getoond[1].standaard, " 42");
  EXPECT_EQ(lees_hardware("foto_laatste_nummer"), "4");
  // This folder is not created by the test. The numbering must not create it either, and still
  // proposes 5 after the 4 kept by the previous entry.
  s.fotomap = o.pad("weg");
  o.dialogs().antwoorden = {vbOK};
  o.invoer("");
  zelf_beginnummer_bepalen();
  EXPECT_FALSE(std::filesystem::exists(o.pad("weg")));
  ASSERT_EQ(o.dialogs().getoond.size(), 4u);
  EXPECT_EQ(o.dialogs().getoond[3].standaard, " 5");

  // the viewer function changes neither the key nor the file of a viewed file's photo folder
  s.fotomap = o.pad("foto");
  // The upper case name matters: the later write must find this file and keep its spelling.
  testsupport::schrijf_bestand(o.pad("foto/FOTONUM.CFG"), " 1 \t 12 \r\n");
  s.programmafunctie = "kavorint";
  zelf_beginnummer_bepalen();
  fotonummering_zetten(2);
  EXPECT_EQ(o.teksten().back(), "Niet in de kijkfunctie");
  // Four boxes from the two entries above plus one refusal for each of the two calls in the viewer
  // function. No button answer is queued, since the refusal comes before the confirmation.
  EXPECT_EQ(o.dialogs().getoond.size(), 6u);
  EXPECT_EQ(lees_hardware("foto_laatste_nummer"), "4");
  EXPECT_EQ(lees_hardware("foto_nummering"), kGeen);

  // a scheme leaves number and file alone; the own number rewrites the file in its own spelling
  s.programmafunctie = "inspecteren";
  fotonummering_zetten(1);
  EXPECT_EQ(s.fotonummering_soort, 1);
  EXPECT_EQ(lees_hardware("foto_nummering"), "1");
  EXPECT_EQ(s.foto_laatste_nummer, 4);
  EXPECT_EQ(testsupport::lees_bestand(o.pad("foto/FOTONUM.CFG")), " 1 \t 12 \r\n");
  o.dialogs().antwoorden = {vbOK};
  o.invoer("100");
  zelf_beginnummer_bepalen();
  EXPECT_EQ(testsupport::lees_bestand(o.pad("foto/FOTONUM.CFG")), " 1 \t 99 \r\n");
  // Exactly one entry in the folder shows that no second file in lower case was written beside the
  // existing one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(o.pad("foto")), std::filesystem::directory_iterator()), 1);
}

TEST(Fotonummering, UnwritableFileIsToldAndTheNumberKept) {
  HardwareOmgeving o;
  auto& s = Module1::state();
  s.fotomap = o.pad("foto");
  // A folder under the file's name makes the write fail. Number and key are still updated, 8 typed
  // giving 7, and the third text after the two questions names the file.
  std::filesystem::create_directories(o.pad("foto/fotonum.cfg"));  // a folder in the file's place
  o.dialogs().antwoorden = {vbOK};
  o.invoer("8");
  zelf_beginnummer_bepalen();
  EXPECT_EQ(s.foto_laatste_nummer, 7);
  EXPECT_EQ(lees_hardware("foto_laatste_nummer"), "7");
  ASSERT_EQ(o.teksten().size(), 3u);
  EXPECT_NE(o.teksten()[2].find("fotonum.cfg"), std::string::npos);
}

TEST(HardwareOpties, PulsesPerMetre) {
  struct Geval {
    const char* decimaal;
    const char* antwoord;
    const char* sleutel;
    int pulsen;
    bool geweigerd;
  };
  // The stored text keeps the fraction, the working value is a rounded whole number. A half goes
  // to the even neighbour: 100.5 becomes 100 and 101.5 becomes 102. The point typed under a comma
  // locale is stored as "100,5". An empty answer changes nothing and shows no refusal.
  const Geval gevallen[] = {
      {".", "0", kGeen, 80, true},     {".", "0.3", kGeen, 80, true},  {".", "", kGeen, 80, false},
      {".", "250", "250", 250, false}, {".", "100.5", "100.5", 100, false}, {",", "100.5", "100,5", 100, false},
      {".", "101.5", "101.5", 102, false}, {".", "40000", kGeen, 80, true}, {".", "-5", kGeen, 80, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.decimaal) + " " + g.antwoord);
    HardwareOmgeving o;
    auto& s = Module1::state();
    s.decimaalteken = g.decimaal;
    platform::SaveSetting(kApp, kSectie, "pulsen_meter", "80");
    // State and store differ at the start. The proposal must be the stored 80, and the state must
    // end at 80 even when the entry is refused or empty, so the function takes the stored value
    // over before it handles the answer.
    s.pulsen_meter = 1;
    o.invoer(g.antwoord);
    pulsen_per_meter_vragen();
    const auto& vraag = o.dialogs().getoond.at(0);
    EXPECT_EQ(vraag.tekst, "Pulsen");
    EXPECT_EQ(vraag.titel, "Titel pulsen");
    EXPECT_EQ(vraag.standaard, "80");
    EXPECT_EQ(s.pulsen_meter, g.pulsen);
    EXPECT_EQ(lees_hardware("pulsen_meter"), std::string(g.sleutel) == kGeen ? "80" : g.sleutel);
    EXPECT_EQ(o.dialogs().getoond.size(), g.geweigerd ? 2u : 1u);
  }
}

// The settings boxes that take a number: what is typed is the number kept, or refused with the
// box that names the setting; a decimal comma or point is read whichever the locale writes, and
// what is stored reads back as the number typed. Each box's own reader reads it back.
TEST(HardwareOpties, TypedNumbersAreKeptOrRefusedAndReadBackTheSame) {
  struct Vak {
    const char* naam;
    std::function<void()> vragen;
    const char* sectie;
    const char* sleutel;
    int weigering;  // the message that names the setting
    // Reads through the same function the program uses for this setting, so a text that is stored
    // but cannot be read back is noticed.
    std::function<double()> teruglezen;
  };
  const Vak vakken[] = {
      {"pulses per metre", [] { pulsen_per_meter_vragen(); }, kSectie, "pulsen_meter", 826, [] { return maat_lezen("pulsen_meter"); }},
      {"laser dot distance", [] { vrije_tekst_vragen(Vrije_tekst::laserpuntafstand); }, "frm_waar_data", "laserpuntafstand", 820,
       [] { return Module1::laserpuntafstand_lezen(); }},
      {"letter size", [] { vrije_tekst_vragen(Vrije_tekst::tekstgrootte); }, "frm_riool_data", "lettergrootte", 822,
       [] { return records::lettergrootte_lezen(); }},
  };
  struct Geval {
    const char* getypt;
    // the number kept by each box in the order above; NAN: refused
    double kept[3];
  };
  // The limits differ per box, which is why "0,5" is kept as a laser dot distance but refused as
  // pulses per metre and as a letter size. Blanks around a number are accepted; letters behind it
  // are not.
  const Geval gevallen[] = {
      {"12345678901234567890", {NAN, NAN, NAN}},
      {"12abc", {NAN, NAN, NAN}},
      {"12,5", {12.5, 12.5, 12.5}},
      {"12.5", {12.5, 12.5, 12.5}},
      {"0,5", {NAN, 0.5, NAN}},
      {"-0", {NAN, NAN, NAN}},
      {" 40 ", {40, 40, 40}},
  };
  for (const char* decimaal : {".", ","})
    for (size_t v = 0; v < std::size(vakken); ++v)
      for (const Geval& g : gevallen) {
        const Vak& vak = vakken[v];
        SCOPED_TRACE(std::string(vak.naam) + ": \"" + g.getypt + "\" with \"" + decimaal + "\" as the locale's decimal sign");
        HardwareOmgeving o;
        // The environment has loaded its short texts already. The refusals here are compared by
        // message number, so the program folder is pointed at the real texts and these are loaded
        // again before a box is shown.
        platform::programmamap_instellen(KV_DATA_DIR);
        Module1::meldingen_laden();
        Module1::state().decimaalteken = decimaal;
        // A valid number for all three boxes that no row types, so reading 9 afterwards means the
        // old value was left alone.
        platform::SaveSetting(kApp, vak.sectie, vak.sleutel, "9");
        const double voor = vak.teruglezen();
        EXPECT_EQ(voor, 9);
        o.invoer(g.getypt);
        vak.vragen();
        const auto teksten = o.dialogs().teksten();
        // NAN compares unequal to everything, itself included, so a refused row has to be
        // recognised with isnan.
        if (std::isnan(g.kept[v])) {
          ASSERT_EQ(teksten.size(), 2u);
          EXPECT_EQ(teksten[1], Module1::schermmelding(vak.weigering));
          EXPECT_EQ(vak.teruglezen(), 9);
          EXPECT_EQ(platform::GetSetting(kApp, vak.sectie, vak.sleutel), "9");
          continue;
        }
        EXPECT_EQ(teksten.size(), 1u);
        EXPECT_EQ(vak.teruglezen(), g.kept[v]);
        // and so in the other locale too: the stored text reads as the same number
        Module1::state().decimaalteken = std::string(decimaal) == "." ? "," : ".";
        EXPECT_EQ(vak.teruglezen(), g.kept[v]);
      }
}

TEST(HardwareOpties, DisplayTime) {
  struct Geval {
    const char* decimaal;
    const char* antwoord;
    int interval;  // -1: nothing changes
  };
  // The user types seconds and the interval is kept in milliseconds: 2.5 gives 2500. The largest
  // value accepted is 65.535, or 65535; one millisecond more is refused. Zero is allowed.
  const Geval gevallen[] = {
      {".", "2.5", 2500}, {",", "2,5", 2500}, {".", "65.535", 65535}, {".", "65.536", -1},
      {".", "abc", -1},   {".", "-1", -1},    {".", "", -1},          {".", "0", 0},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.decimaal) + " " + g.antwoord);
    HardwareOmgeving o;
    Module1::state().decimaalteken = g.decimaal;
    o.invoer(g.antwoord);
    // The argument is the present interval, proposed in seconds as "3". The result is empty when
    // nothing changes; -1 can stand for that here because no accepted row is negative.
    const auto ms = standtijd_vragen(3000);
    EXPECT_EQ(o.dialogs().getoond.at(0).tekst, "Standtijd");
    EXPECT_EQ(o.dialogs().getoond.at(0).standaard, "3");
    EXPECT_EQ(ms.value_or(-1), g.interval);
    EXPECT_EQ(lees_hardware("standtijd_waarneming"), g.interval < 0 ? kGeen : std::to_string(g.interval));
    const bool box = g.interval < 0 && *g.antwoord;
    EXPECT_EQ(o.dialogs().getoond.size(), box ? 2u : 1u);
  }
}

TEST(HardwareOpties, FreeTextsAreCheckedAndStoredAsTyped) {
  struct Geval {
    Vrije_tekst welke;
    const char* sectie;
    const char* sleutel;
    const char* antwoord;
    bool bewaard;
  };
  // The rows sit on the limits: 1000 is the largest laser distance and 0 is too small, the letter
  // size runs from 4 to 72, and the shortcut setting takes 0 or 1. An empty answer leaves the old
  // value without a refusal.
  const Geval gevallen[] = {
      {Vrije_tekst::laserpuntafstand, "frm_waar_data", "laserpuntafstand", "35", true},
      {Vrije_tekst::laserpuntafstand, "frm_waar_data", "laserpuntafstand", "1000", true},
      {Vrije_tekst::laserpuntafstand, "frm_waar_data", "laserpuntafstand", "0", false},
      {Vrije_tekst::laserpuntafstand, "frm_waar_data", "laserpuntafstand", "1000.5", false},
      {Vrije_tekst::laserpuntafstand, "frm_waar_data", "laserpuntafstand", "dertig", false},
      {Vrije_tekst::tekstgrootte, "frm_riool_data", "lettergrootte", "4", true},
      {Vrije_tekst::tekstgrootte, "frm_riool_data", "lettergrootte", "72", true},
      {Vrije_tekst::tekstgrootte, "frm_riool_data", "lettergrootte", "3", false},
      {Vrije_tekst::tekstgrootte, "frm_riool_data", "lettergrootte", "73", false},
      {Vrije_tekst::sneltoetsen, "frm_inspectie", "sneltoets", "1", true},
      {Vrije_tekst::sneltoetsen, "frm_inspectie", "sneltoets", "0", true},
      {Vrije_tekst::sneltoetsen, "frm_inspectie", "sneltoets", "ja", false},
      {Vrije_tekst::sneltoetsen, "frm_inspectie", "sneltoets", "", false},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.sleutel) + " " + g.antwoord);
    HardwareOmgeving o;
    platform::SaveSetting(kApp, g.sectie, g.sleutel, "7");
    o.invoer(g.antwoord);
    vrije_tekst_vragen(g.welke);
    EXPECT_EQ(o.dialogs().getoond.at(0).standaard, "7");
    EXPECT_EQ(lees_hardware(g.sleutel, g.sectie), g.bewaard ? g.antwoord : "7");
    EXPECT_EQ(o.dialogs().getoond.size(), g.bewaard || !*g.antwoord ? 1u : 2u);
  }
  // the proposal without a stored value is the default
  HardwareOmgeving o;
  vrije_tekst_vragen(Vrije_tekst::laserpuntafstand);
  EXPECT_EQ(o.dialogs().getoond.at(0).tekst, "Geef afstand tussen laserpuntjes in mm");
  EXPECT_EQ(o.dialogs().getoond.at(0).standaard, "30");
}

namespace {
// Counts its living instances through the pointer, which shows from outside whether a counter was
// released. The int must outlive the object, because the destructor writes to it. The start
// arguments arrive by reference and are copied for later comparison.
struct HardwareTeller : afstandteller_stuurprogramma {
  int* levend;
  std::vector<int> argumenten;
  explicit HardwareTeller(int* l) : levend(l) { ++*levend; }
  ~HardwareTeller() override { --*levend; }
  void teller_starten(int& a, int& b, int& c, int& d) override { argumenten = {a, b, c, d}; }
};
}  // namespace

TEST(HardwareOpties, AlternativeCounterIsReleasedAndStartedAfresh) {
  HardwareOmgeving o;
  auto& s = Module1::state();
  int levend = 0;
  int gemaakt = 0;
  fabrieken().afstandteller = [&](int type) -> std::shared_ptr<afstandteller_stuurprogramma> {
    EXPECT_EQ(type, 1);
    ++gemaakt;
    return std::make_shared<HardwareTeller>(&levend);
  };
  s.afstand_correctie = 1.25;
  alternatieve_afstandmeter_kiezen(1);
  auto eerste = std::dynamic_pointer_cast<HardwareTeller>(apparaten().alt_teller);
  ASSERT_TRUE(eerste);
  EXPECT_EQ(eerste->argumenten, (std::vector<int>{0, 0, -1, 0}));
  EXPECT_EQ(s.afstand_correctie, 0);
  // The test gives up its own share first. While it held one, the old counter would stay alive and
  // the count below would be 2.
  eerste.reset();
  s.afstand_correctie = 0.5;
  alternatieve_afstandmeter_kiezen(1);
  EXPECT_EQ(gemaakt, 2);
  EXPECT_EQ(levend, 1);  // the first one is gone
  EXPECT_EQ(std::dynamic_pointer_cast<HardwareTeller>(apparaten().alt_teller)->argumenten, (std::vector<int>{0, 0, -1, 0}));
  EXPECT_EQ(s.afstand_correctie, 0);

  s.afstand_correctie = 0.5;
  alternatieve_afstandmeter_kiezen(0);
  EXPECT_EQ(levend, 0);
  EXPECT_EQ(s.afstand_correctie, 0);
  EXPECT_EQ(s.alt_teller_type, 0);
  EXPECT_EQ(lees_hardware("alt_teller_type"), "0");
  // Type 2 is stored, but the factory is not called: the number made stays at 2.
  alternatieve_afstandmeter_kiezen(2);  // the data unit's second counter: no object
  EXPECT_EQ(gemaakt, 2);
  EXPECT_EQ(lees_hardware("alt_teller_type"), "2");
  EXPECT_TRUE(o.teksten().empty());

  // without its driver, and the viewer function refuses nothing here
  fabrieken().afstandteller = nullptr;
  s.programmafunctie = "kavorint";
  alternatieve_afstandmeter_kiezen(1);
  EXPECT_EQ(s.alt_teller_type, 1);
  EXPECT_EQ(o.teksten(), std::vector<std::string>{
                             "alt_teller.teller_starten: geen stuurprogramma voor afstandteller-type 1 (Advantech 1784)"});
}

TEST(HardwareOpties, ListOptionsAndTheScannerLink) {
  HardwareOmgeving o;
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";  // none of the options is refused in the viewer function
  optie_kiezen(Optie::integriteit, 1);
  EXPECT_EQ(s.integriteit, 1);
  EXPECT_EQ(lees_hardware("Integriteit"), "1");
  optie_kiezen(Optie::voegwijdte, 1);
  EXPECT_EQ(s.voegwijdte_systeem, 1);
  EXPECT_EQ(lees_hardware("voegwijdte_systeem"), "1");
  optie_kiezen(Optie::waarneming_op_digitale_foto, 0);
  EXPECT_EQ(lees_hardware("waarneming_op_digitale_foto"), "0");
  optie_kiezen(Optie::inlaten_meten, 1);
  EXPECT_EQ(lees_hardware("waarneming_inlaten_meten"), "1");

  int client = 0;
  // Only one of the two choices below loads the client, so the counter ends at 1.
  Module1::haken().frmMain_laden = [&] { ++client; };
  rpp_online_kiezen(0);
  EXPECT_EQ(s.rpp_online, 0);
  EXPECT_EQ(lees_hardware("RPP_online"), "0");
  rpp_online_kiezen(1);
  EXPECT_EQ(lees_hardware("RPP_online"), "1");
  EXPECT_EQ(client, 1);
  EXPECT_TRUE(o.teksten().empty());
}

TEST(HardwareKeuze, AStoredTypeOutsideItsListCountsAsNoneAtTheStart) {
  HardwareOmgeving o;
  // The start gets an empty printer overview, so its outcome does not depend on the machine. The
  // source is set back to nullptr at the end of the test.
  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  auto& s = Module1::state();
  s.programmafunctie.clear();
  s.inspectiesysteem = 1;
  s.de_type = 20;
  s.de_poort = 1;
  s.digvidkaart_type = 7;
  s.fotkaart_type = 9;
  // The flags and the old object are set as if left from an earlier start, so the checks show that
  // the start clears them. Types 20, 7 and 9 lie beyond lists that end at 14, 2 and 2.
  s.de_poort_open = s.digitale_videokaart_aanwezig = s.fotokaart_aanwezig = true;
  apparaten().objde = std::make_shared<HardwareVenster>();  // the last start's data unit
  vanallesladen();
  EXPECT_EQ(s.programmafunctie, "inspecteren");
  EXPECT_FALSE(apparaten().objde);
  EXPECT_FALSE(s.de_poort_open);
  EXPECT_FALSE(s.digitale_videokaart_aanwezig);
  EXPECT_FALSE(s.fotokaart_aanwezig);
  EXPECT_EQ(s.de_type, 20);  // kept as stored
  platform::printers_instellen(nullptr);
}

TEST(HardwareKeuze, ATypeWhoseComponentLiesBesideTheProgramNeedsNoNotice) {
  HardwareOmgeving o;
  // An empty file is enough, as only its presence counts. It removes the notice at the choice and
  // changes the later text from a missing driver to one that was not started.
  testsupport::schrijf_bestand(o.pad("prog/tolm.so"), "");  // found in any letter case; nothing is loaded
  apparaat_kiezen(Apparaatkeuze::de, 4);
  EXPECT_EQ(lees_hardware("DE"), "4");
  EXPECT_TRUE(o.teksten().empty());
  // its driver window without an object: the type is there but did not start
  bediening_tonen(Bediening::de);
  EXPECT_EQ(o.teksten(), std::vector<std::string>{"objde.settings: DE-type 4 (Tolm) is niet gestart"});
}
