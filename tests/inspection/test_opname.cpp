// The film of each pipe: its name in the record or a part's "AEA" line, the buttons that record
// it with a scripted card and recorder, and the timers of size, running time and tape counter.
#include <gtest/gtest.h>

#include "beeldtekst_indeling.h"
#include "common/programmateksten.h"
#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "inspection/bestand_openen.h"
#include "inspection/filmnamen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/opname.h"
#include "inspection/waarneming_invoer.h"
#include "kleine_bestanden.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "records/editorstaat.h"

#include <filesystem>
#include <map>

namespace {

using Inspectie::Filmnaam;
using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

// A capture card that answers as told and makes the film file it is asked for.
class NepKaart : public platform::opname_stuurprogramma {
 public:
  // Calls are logged in the order they arrive, so a test can check both that the card was asked
  // and when. KanPauze and OpnameBytes leave no entry.
  std::vector<std::string> log;
  bool start_antwoord = true;
  // A non-empty text makes the start throw, and this goes before start_antwoord. A test that wants
  // a working start again has to clear it as well.
  std::string start_fout;
  bool kan_pauze = true;
  // A leading "!" turns the size read into a failure that carries the rest of the text: "!weg"
  // throws Apparaatfout with "weg".
  std::string bytes = "0.5 Mb";
  bool KanPauze() override { return kan_pauze; }
  bool OpnameStarten(std::string& naam) override {
    // Logged before the card refuses or throws, so failed starts show up in the log too.
    log.push_back("OpnameStarten " + naam);
    if (!start_fout.empty()) throw platform::Apparaatfout(start_fout);
    // The empty file stands for the film. It lets a test see whether the button removes the film
    // again when a later step fails.
    if (start_antwoord) testsupport::schrijf_bestand(naam, "");
    return start_antwoord;
  }
  void OpnameStoppen() override { log.push_back("OpnameStoppen"); }
  void OpnamePauze() override { log.push_back("OpnamePauze"); }
  void OpnameDoorgaan() override { log.push_back("OpnameDoorgaan"); }
  platform::Waarde OpnameBytes() override {
    if (bytes.starts_with("!")) throw platform::Apparaatfout(bytes.substr(1));
    return bytes;
  }
};

// The recorder, which is also a data unit for the overlay counter.
class NepRecorder : public nep::Apparaat {
 public:
  void video_record(platform::Waarde&) override { log.push_back("video_record"); }
  void video_Pause(platform::Waarde&) override { log.push_back("video_Pause"); }
  bool videoteller_niet_genomen = false;  // the unit does not acknowledge its counter field
  void videoteller(platform::Waarde& t) override {
    // Throws before the log line, so the log holds just the counter values that the unit accepted.
    if (videoteller_niet_genomen) throw platform::Schrijffout("DE not responding");
    log.push_back("videoteller [" + t.tekst() + "]");
  }
};

// Builds the observation line that names a further film part of pipe id. The film name is the last
// positional argument and the "1" and the time are fixed, since the tests vary only pipe and name.
std::string aea(const std::string& id, const std::string& naam) {
  return kleine_bestanden::waar(id, "0", "AEA", "", "", "1", "", "00:00:00", naam);
}

// One opened inspection file with its tree, button logic, fake devices and fake window. Members
// are built in the order written: o must come before the paths taken from it, and boom before
// rijen and opname, which are constructed from it.
struct Opnamefix {
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  Inspectie::Opnamebediening opname{boom, rijen};
  std::string map = o.pad("werk");
  std::string pad = map + "/PROEF.RIB";
  std::string videomap = map + "/PROEF";
  // The file's contents as first written. Tests compare bestand() with it to prove that nothing
  // was saved, or to find the bytes that changed.
  std::string voor;
  // The button code gets these two strings by reference, so they hold the real state of the
  // buttons: a click reads the icon to decide what to do and writes the next one. A test may set
  // them to begin in a chosen state.
  std::string digvid = Inspectie::kDigvidRust, recorder = Inspectie::kRecorderRust;
  std::map<std::string, bool> timers;
  std::map<std::string, std::string> teksten;
  std::vector<std::string> plaatjes;
  // Time in milliseconds. It moves only when a window hook below or a test adds to it, so elapsed
  // times do not depend on the speed of the machine.
  int64_t klok = 0;
  bool digvid_zichtbaar = true;
  std::shared_ptr<NepKaart> kaart = std::make_shared<NepKaart>();
  std::shared_ptr<NepRecorder> rec = std::make_shared<NepRecorder>();

  // Sets up the global Module1 state, writes and opens the file, then hangs the fake devices and
  // window hooks in place. The hooks capture this, so a fixture must stay where it was built and
  // not be copied or moved.
  explicit Opnamefix(const std::string& inhoud) {
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    testsupport::schrijf_bestand(pad, inhoud);
    voor = inhoud;
    platform::map_maken(videomap);
    // EXPECT is used because the fatal ASSERT macros cannot return from a constructor. When
    // opening fails the test is marked failed but still runs on.
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {map, "PROEF.RIB", {"PROEF.RIB"}}).geopend);
    s.videomap = videomap;
    s.inspecteren_actief = true;
    s.digitale_videokaart_aanwezig = true;
    Module1::apparaten().objdigvid = kaart;
    Module1::apparaten().objvid = rec;
    // The same object serves as recorder and as data unit, so one log shows the calls to both.
    // Tests clear it before the step they want to look at.
    Module1::apparaten().objde = rec;
    auto& v = opname.venster;
    v.geselecteerd = [this] { return boom.ExtractNode(boom.Selected()); };
    v.selecteren = [this](int id) { boom.SetSelected(id); };
    v.digvid_icoon = [this]() -> std::string& { return digvid; };
    v.recorder_icoon = [this]() -> std::string& { return recorder; };
    v.plaatje = [this](const std::string& knop, const std::string& p) { plaatjes.push_back(knop + " " + p); };
    v.timer_zetten = [this](const std::string& t, bool aan) { timers[t] = aan; };
    v.tekst = [this](const std::string& n, const std::string& t) { teksten[n] = t; };
    v.digvid_knop_zichtbaar = [this] { return digvid_zichtbaar; };
    v.klok = [this] { return klok; };
    // Both waiting hooks move the clock 10 ms. A loop that waits for a time on this clock would
    // otherwise have no end, because nothing else advances it during a click.
    v.gebeurtenissen = [this] { klok += 10; };
    v.pauze = [this] { klok += 10; };
    // Drops whatever dialogs opening the file has shown, so that the message lists in the tests
    // start empty.
    o.dialogs().getoond.clear();
  }
  // The i-th row under the file row, counted from 0 in the order of the file. The header line has
  // no row, so rij(0) is the first pipe.
  platform::Knoop* rij(int i) { return boom.Top(0)->Item(i); }
  void kies(platform::Knoop* k) { boom.SetSelected(k->ItemId()); }
  std::string bestand() { return testsupport::lees_bestand(pad); }
  // Texts of the dialogs since getoond was last cleared. Questions are in it as well as plain
  // messages, so a question answered Yes still counts.
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
  // Replaces the queue of button answers, which the dialogs use up from the front. Leftovers from
  // an earlier step are dropped.
  void antwoorden(std::initializer_list<int> a) { o.dialogs().antwoorden = a; }
  void film(const std::string& naam) { testsupport::schrijf_bestand(videomap + "/" + naam, "x"); }
};

// Rows 0 to 5 are a pipe without film, one with a ten-character id, one with a stored name that
// lacks an underscore, one with a nine-character id and a film, Q1 with a film and parts 1 and 3,
// and a manhole. The tests address these rows by index, so a new row belongs at the end.
std::string standaardbestand() {
  using namespace kleine_bestanden;
  return bestand(kop21(), streng("P12", "A1", "A2"), streng("ABCDEFGHIJ", "A2", "A3"), streng("R7", "A3", "A4", "ABC"),
                 streng("123456789", "A4", "A5", "123456789_0.mpg"), streng("Q1", "A5", "A6", "Q1_0.mpg"),
                 aea("Q1", "Q1_1.mpg"), aea("Q1", "Q1_3.mpg"), put("A1"));
}

TEST(Filmnamen, NamesFromTheRecordTheCounterAndTheParts) {
  Opnamefix f(standaardbestand());
  f.film("123456789_0.mpg");
  f.film("Q1_0.mpg");
  // With films 0 to 9 on disk the next is 10. "123456789_9.mpg" is 15 characters and just fills
  // the name field, while "123456789_10.mpg" would need 16.
  for (int i = 1; i <= 9; ++i) f.film("123456789_" + std::to_string(i) + ".mpg");
  struct Geval {
    int rij;
    std::string naam;
    bool deel;
    bool herschrijven;
    std::vector<std::string> meldingen;
  };
  // The cases share one fixture and their order matters. The ten-character id takes counters 1 and
  // 2 in its two cases, so the nine-character id that follows gets 3 as its base and becomes
  // "3_10.mpg".
  const std::vector<Geval> gevallen = {
      {0, "P12_0.mpg", false, true, {}},
      // an id too long for the field takes the file's counter, one more each time
      {1, "1_0.mpg", false, true, {}},
      {1, "2_0.mpg", false, true, {}},
      {2, "R7_0.mpg", false, true, {"Geen underscore in naam digitale video. Naam digitale film wordt automatisch nu aangemaakt"}},
      // film 10 of a nine-character id would not fit: the counter becomes its base
      {3, "3_10.mpg", true, false, {}},
      // films 1 and 3 named: the next is 4
      {4, "Q1_4.mpg", true, false, {}},
      {5, "A1_0.mpg", false, true, {}},
  };
  testsupport::programmameldingen_laden();
  for (const auto& g : gevallen) {
    f.o.dialogs().getoond.clear();
    // Reads the observation lines in as child rows, once for each row. Parts 1 and 3 of Q1 are not
    // in the folder but stand in these lines, and the next number follows the highest one, so the
    // gap at 2 stays open.
    if (f.rij(g.rij)->Count() == 0) f.rijen.lees_waarnemingen_in(f.rij(g.rij));
    const Filmnaam n = Inspectie::filmnaam_bepalen(*f.rij(g.rij), f.videomap);
    EXPECT_TRUE(n.gelukt) << g.naam;
    EXPECT_EQ(n.naam, g.naam);
    EXPECT_EQ(n.deel, g.deel) << g.naam;
    EXPECT_EQ(n.herschrijven, g.herschrijven) << g.naam;
    EXPECT_EQ(f.meldingen(), g.meldingen) << g.naam;
  }
  // deciding wrote nothing
  EXPECT_EQ(f.bestand(), f.voor);
}

TEST(Filmnamen, NoFreePartBelowAThousandAndNamesThatLeaveTheFolder) {
  using namespace kleine_bestanden;
  // Z has a valid first film and will run out of part numbers. Y stores a name that climbs out of
  // the video folder and must be refused before it is used as a path.
  Opnamefix f(bestand(kop21(), streng("Z", "A1", "A2", "Z_0.mpg"), streng("Y", "A2", "A3", "../x_0.mpg")));
  testsupport::programmameldingen_laden();
  f.film("Z_0.mpg");
  // Together with Z_0.mpg this takes the numbers 0 to 999. Even "Z_999.mpg" is well within 15
  // characters, so it is the limit on the number that ends the search and not the width of the
  // field.
  for (int k = 1; k < 1000; ++k) f.film("Z_" + std::to_string(k) + ".mpg");
  EXPECT_FALSE(Inspectie::filmnaam_bepalen(*f.rij(0), f.videomap).gelukt);
  EXPECT_FALSE(Inspectie::filmnaam_bepalen(*f.rij(1), f.videomap).gelukt);
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{"Hartstikke fout met toekenning mpg naam", "Geen geldige filmnaam: ../x_0.mpg"}));
}

TEST(Filmnamen, LookupCompletesTheStoredName) {
  testsupport::Omgeving o;
  // The folder lies this deep so that a/video is beside one of its ancestors and not directly next
  // to it. The film placed there tests the search outside the video folder.
  const std::string map = o.pad("a/b/c/d/PROEF");
  platform::map_maken(map);
  platform::map_maken(map + "/sub");
  platform::map_maken(o.pad("a/video"));
  for (const char* f : {"sub/P12_0.MPG", "L1.avi", "id-L2.AVI", "L3.wmv", "L4.ipf", "L5.mpg"})
    testsupport::schrijf_bestand(map + "/" + f, "x");
  testsupport::schrijf_bestand(o.pad("a/video/E1_0.mpg"), "x");
  struct Geval {
    std::string opgeslagen, naam, map;
    bool pano, elders;
  };
  // A "%" parts a subfolder from the name, and the video folder then moves to that subfolder. A
  // stored name without extension gets one in capitals but keeps its own letter case, as "l5"
  // shows. A film found elsewhere sets the flag and leaves name and folder alone, and ".ipf" marks
  // a panorama even when no such file exists.
  const std::vector<Geval> gevallen = {
      {"sub%P12", "P12_0.MPG", map + "/sub", false, false},
      {"L1", "L1.AVI", map, false, false},
      {"L2", "id-L2.AVI", map, false, false},
      {"L3", "L3.WMV", map, false, false},
      {"L4", "L4.IPF", map, true, false},
      {"l5", "l5.MPG", map, false, false},
      {"E1_0.mpg", "E1_0.mpg", map, false, true},
      {"X.ipf", "X.ipf", map, true, false},
      {"onbekend", "onbekend", map, false, false},
      {"../L1", "../L1", map, false, false},
  };
  for (const auto& g : gevallen) {
    // The lookup takes its input from the global state and puts its result back there. All four
    // fields are set again for each case because the first case already moves videomap to the
    // subfolder.
    auto& s = Module1::state();
    s.videomap = map;
    s.huidig_filmpje = g.opgeslagen;
    s.film_elders_gevonden = false;
    s.is_panoramafilm = false;
    Inspectie::filmpje_naam_controleren();
    EXPECT_EQ(s.huidig_filmpje, g.naam) << g.opgeslagen;
    EXPECT_EQ(s.videomap, g.map) << g.opgeslagen;
    EXPECT_EQ(s.is_panoramafilm, g.pano) << g.opgeslagen;
    EXPECT_EQ(s.film_elders_gevonden, g.elders) << g.opgeslagen;
  }
}

TEST(Opname, StartWritesTheNameOnlyAfterTheCardRecords) {
  Opnamefix f(standaardbestand());
  testsupport::programmameldingen_laden();
  f.kies(f.rij(2));  // R7 holds "ABC"
  // Answers question 39, which asks before recording when the button is used with the mouse. Each
  // click below needs its own Yes.
  f.antwoorden({vbYes});
  // The card says no without an error. No film R7_0.mpg is on disk to explain it, so the message
  // shows the bare answer "False".
  f.kaart->start_antwoord = false;
  f.opname.Picture3_Click();
  EXPECT_EQ(f.bestand(), f.voor);
  EXPECT_EQ(f.digvid, Inspectie::kDigvidRust);
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{Module1::melding(39), "Geen underscore in naam digitale video. Naam digitale film wordt automatisch nu aangemaakt",
                                                     "objdigvid.OpnameStarten: False"}));
  f.o.dialogs().getoond.clear();
  f.kaart->start_antwoord = true;
  f.kaart->start_fout = "Geen signaal";
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.bestand(), f.voor);
  EXPECT_EQ(f.meldingen().back(), "objdigvid.OpnameStarten: Geen signaal");

  // The card starts: only the name field's bytes change.
  f.o.dialogs().getoond.clear();
  f.kaart->start_fout.clear();
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  const std::string na = f.bestand();
  // Records have fixed widths, so a new name may not change the length of the file. The
  // comparisons by offset below make sense only if this holds, hence ASSERT.
  ASSERT_EQ(na.size(), f.voor.size());
  // The name field is 15 wide, so "ABC" is followed by 12 spaces. With the padding the search
  // passes over the pipe id "ABCDEFGHIJ", which comes earlier in the file.
  const size_t p = f.voor.find("ABC            ");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(na.substr(p, 15), "R7_0.mpg       ");
  EXPECT_EQ(na.substr(0, p) + na.substr(p + 15), f.voor.substr(0, p) + f.voor.substr(p + 15));
  EXPECT_EQ(f.kaart->log.back(), "OpnameStarten " + f.videomap + "/R7_0.mpg");
  EXPECT_EQ(f.digvid, Inspectie::kDigvidOpname);
  EXPECT_EQ(Module1::state().opname_bestand, "R7_0.mpg");
  EXPECT_EQ(Module1::state().laatste_de_gegevens, f.rij(2)->Cells(1000));
  EXPECT_TRUE(f.timers[Inspectie::kTimerDigvid]);
  EXPECT_EQ(f.plaatjes.back(), "Picture3 dcrood");
}

TEST(Opname, AnExistingFilmIsNamedAsTheCause) {
  Opnamefix f(standaardbestand());
  // The card gives the same bare refusal as in the test above, but now the file P12_0.mpg exists.
  // The button then reports the file as the reason instead of "False".
  f.kaart->start_antwoord = false;
  f.film("P12_0.mpg");  // the record is empty, yet the film is there
  f.kies(f.rij(0));
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.meldingen().back(), "Filmpje is reeds aanwezig in de map met foto's en video's. Verwijderen en dan opnieuw proberen");
  EXPECT_EQ(f.bestand(), f.voor);
}

TEST(Opname, FurtherPartAppendsItsLine) {
  Opnamefix f(standaardbestand());
  f.film("Q1_0.mpg");
  f.kies(f.rij(4));
  f.o.dialogs().invoer = {"3.5"};
  f.opname.sneltoets_opname = true;
  f.opname.Picture3_Click();
  // The new line is added at the end, so all bytes past the old length belong to it.
  const std::string erbij = f.bestand().substr(f.voor.size());
  Module1::Waarrecord w;
  // The last two bytes are the line end, which the parser is not given.
  ASSERT_TRUE(Module1::waarregel_ontleden(w, erbij.substr(0, erbij.size() - 2)));
  EXPECT_EQ(w.waar_hoofdcode.getrimd(), "AEA");
  EXPECT_EQ(w.waar_digitale_video.getrimd(), "Q1_4.mpg");
  EXPECT_EQ(w.waar_kwan1.getrimd(), "Q1_4.mpg");
  EXPECT_EQ(w.waar_referentie.getrimd(), "Q1");
  EXPECT_EQ(w.waar_videotijd.getrimd(), "00:00:00");
  EXPECT_EQ(f.digvid, Inspectie::kDigvidOpname);

  // The key flag is still set after the first click, so this second click stops the recording
  // without asking.
  f.opname.Picture3_Click();
  EXPECT_EQ(f.digvid, Inspectie::kDigvidRust);
}

TEST(Opname, ARefusedWriteTakesTheFilmBack) {
  // The file changed behind the program's back: the record cannot be rewritten, so the card
  // stops and its film goes.
  Opnamefix g(standaardbestand());
  g.kies(g.rij(0));
  std::string ander = g.voor;
  // One letter changes and the length stays equal, so the refusal has to come from comparing
  // contents and not from the file size.
  ander[ander.find("P12")] = 'X';
  testsupport::schrijf_bestand(g.pad, ander);
  g.opname.sneltoets_opname = true;
  g.opname.Picture3_Click();
  // The card is started before the record is written. That is why a failed write has something to
  // undo: first stop the card, then delete the film.
  EXPECT_EQ(g.kaart->log, (std::vector<std::string>{"OpnameStarten " + g.videomap + "/P12_0.mpg", "OpnameStoppen"}));
  EXPECT_FALSE(std::filesystem::exists(g.videomap + "/P12_0.mpg"));
  EXPECT_EQ(g.digvid, Inspectie::kDigvidRust);
  // The other program's version of the file must survive the failed attempt unchanged.
  EXPECT_EQ(g.bestand(), ander);
}

TEST(Opname, EveryStateAndQuestionOfTheDigitalButton) {
  Opnamefix f(standaardbestand());
  auto& s = Module1::state();
  // With the recorder's port open the digital button drives the recorder along with the card, so
  // both icons are checked at each step.
  s.video_poort_open = true;
  s.video_type = 7;
  f.kies(f.rij(0));
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  ASSERT_EQ(f.digvid, Inspectie::kDigvidOpname);
  EXPECT_EQ(f.recorder, Inspectie::kRecorderOpname);
  EXPECT_EQ(f.rec->log, std::vector<std::string>{"video_record"});
  f.rec->log.clear();

  // Recording: Cancel does nothing, Yes pauses.
  f.antwoorden({vbCancel});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.digvid, Inspectie::kDigvidOpname);
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.digvid, Inspectie::kDigvidPauze);
  EXPECT_EQ(f.recorder, Inspectie::kRecorderPauze);
  EXPECT_FALSE(f.timers[Inspectie::kTimerRecorder]);
  // Paused: Yes resumes (type 7 resumes with its stop key).
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.digvid, Inspectie::kDigvidOpname);
  EXPECT_EQ(f.rec->log, (std::vector<std::string>{"video_Pause", "video_stop"}));
  // Paused, No to resuming, No to stopping: stays paused.
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  // The first No declines to resume and the second declines to stop. The two questions come one
  // after the other in the same click.
  f.antwoorden({vbNo, vbNo});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.digvid, Inspectie::kDigvidPauze);
  // Yes to stopping: message 37, the recorder stopped twice (type 7), the card stopped.
  f.rec->log.clear();
  f.o.dialogs().getoond.clear();
  f.antwoorden({vbNo, vbYes});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.digvid, Inspectie::kDigvidRust);
  EXPECT_EQ(f.recorder, Inspectie::kRecorderRust);
  EXPECT_EQ(f.rec->log, (std::vector<std::string>{"video_stop", "video_stop"}));
  EXPECT_EQ(f.meldingen().back(), Module1::melding(37));
  EXPECT_EQ(f.kaart->log.back(), "OpnameStoppen");
  EXPECT_FALSE(f.timers[Inspectie::kTimerDigvid]);
  EXPECT_TRUE(s.opname_bestand.empty());

  // A card that cannot pause asks message 34; No keeps recording.
  f.kaart->kan_pauze = false;
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  f.o.dialogs().getoond.clear();
  f.antwoorden({vbNo});
  f.opname.Picture3_Click();
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(34)});
  EXPECT_EQ(f.digvid, Inspectie::kDigvidOpname);
}

TEST(Opname, TheKeysStopWithoutQuestionsAfterTheirWaits) {
  Opnamefix f(standaardbestand());
  f.kies(f.rij(0));
  f.opname.sneltoets_opname = true;
  f.opname.Picture3_Click();
  ASSERT_EQ(f.digvid, Inspectie::kDigvidOpname);
  const int64_t begin = f.klok;
  f.opname.Picture3_Click();  // the card can pause, yet a key stops
  EXPECT_EQ(f.digvid, Inspectie::kDigvidRust);
  // The hooks add 10 ms at a time, so this takes at least 60 calls of them. A stop that skipped
  // one of its two waits would fall short of 600.
  EXPECT_GE(f.klok - begin, 600);  // 0.5 s before the answer, 0.1 s instead of message 37
  EXPECT_TRUE(f.meldingen().empty());
  EXPECT_EQ(f.kaart->log.back(), "OpnameStoppen");
}

TEST(Opname, WhatTheButtonRefuses) {
  Opnamefix f(standaardbestand());
  auto& s = Module1::state();
  // no row
  f.boom.SetSelected(0);
  f.opname.Picture3_Click();
  // the file row
  f.kies(f.boom.Top(0));
  f.antwoorden({vbYes});
  f.opname.Picture3_Click();
  // not inspecting
  s.inspecteren_actief = false;
  f.kies(f.rij(0));
  f.opname.Picture3_Click();
  // The first click gives 47, the click on the file row gives question 39 and then 47, and the
  // click outside an inspection gives the text about the missing film.
  EXPECT_EQ(f.meldingen(), (std::vector<std::string>{Module1::melding(47), Module1::melding(39), Module1::melding(47),
                                                     "Er is geen film beschikbaar\nWel als dit symbool groen is\nKlik er dan op om te starten"}));
  EXPECT_TRUE(f.kaart->log.empty());
  // a missing video folder that cannot be made
  s.inspecteren_actief = true;
  f.o.dialogs().getoond.clear();
  // Linux does not let folders be made under /proc, so creating the video folder fails whatever
  // rights the test runs with. The file name is set to match the folder.
  s.videomap = "/proc/geen/map";
  s.huidig_inspectiebestand = "/proc/geen/map.RIB";
  f.opname.sneltoets_opname = true;
  f.opname.Picture3_Click();
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{"Map voor video's niet beschikbaar: /proc/geen/map"});
  EXPECT_EQ(f.bestand(), f.voor);
}

TEST(Opname, AnObservationRowRecordsItsPipeAndTheDistanceQuestion) {
  using namespace kleine_bestanden;
  Opnamefix f(bestand(kop21(), streng("P12", "A1", "A2"), waar("P12", "1.0", "BAB"), streng("P13", "A2", "A3")));
  f.rijen.lees_waarnemingen_in(f.rij(0));
  f.kies(f.rij(0)->Item(0));
  f.opname.sneltoets_opname = true;
  f.opname.Picture3_Click();
  // The selection has moved from the observation to its pipe, since a film belongs to the pipe
  // record.
  EXPECT_EQ(f.boom.Selected(), f.rij(0)->ItemId());
  EXPECT_EQ(f.digvid, Inspectie::kDigvidOpname);
  // Stops the recording again, so that the test does not end with the card running.
  f.opname.Picture3_Click();
}

TEST(Opname, ThePipeWithoutObservationsAsksBeyondTwoAndAHalfMetres) {
  using namespace kleine_bestanden;
  // The limit itself is still accepted: 2.5 starts at once and 2.6 asks. Each distance gets a new
  // fixture, because a started recording would change what the next click does.
  for (const auto& [afstand, vraag] : std::vector<std::pair<std::string, bool>>{{"2.5", false}, {"2.6", true}}) {
    Opnamefix g(bestand(kop21(), streng("P12", "A1", "A2")));
    Module1::evaluatie().huidige_afstand = platform::Waarde(afstand);
    g.kies(g.rij(0));
    g.opname.sneltoets_opname = true;
    // Queued in both cases but used only at 2.6, where No leaves the button at rest. At 2.5 there
    // is no question to take it.
    g.antwoorden({vbNo});
    g.opname.Picture3_Click();
    EXPECT_EQ(g.meldingen().size(), vraag ? 1u : 0u) << afstand;
    EXPECT_EQ(g.digvid, vraag ? Inspectie::kDigvidRust : Inspectie::kDigvidOpname) << afstand;
  }
}

TEST(Opname, RecorderButtonTypesSevenAndEight) {
  Opnamefix f(standaardbestand());
  auto& s = Module1::state();
  s.video_poort_open = true;
  f.digvid_zichtbaar = true;
  // While the digital button is visible the recorder has no button of its own to obey: this click
  // gives message 48 and starts nothing.
  f.opname.Picture5_Click();
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(48)});
  f.digvid_zichtbaar = false;
  struct Geval {
    int type;
    std::vector<int> antwoorden;
    std::string na;
    std::vector<std::string> log;
  };
  const std::vector<Geval> gevallen = {
      // pause, then resume: type 7 resumes with its stop key
      {7, {vbYes, vbYes, vbYes, vbYes}, Inspectie::kRecorderOpname, {"video_record", "video_Pause", "video_stop"}},
      // type 8 is never paused: the second click asks only to stop
      {8, {vbYes, vbYes}, Inspectie::kRecorderRust, {"video_record", "video_stop"}},
      // paused, no resume, stop: type 7 three times
      {7, {vbYes, vbYes, vbNo, vbYes}, Inspectie::kRecorderRust,
       {"video_record", "video_Pause", "video_stop", "video_stop", "video_stop"}},
  };
  for (const auto& g : gevallen) {
    s.video_type = g.type;
    // Each case begins at rest, whatever state the case before it ended in.
    f.recorder = Inspectie::kRecorderRust;
    f.rec->log.clear();
    f.o.dialogs().antwoorden.assign(g.antwoorden.begin(), g.antwoorden.end());
    // Clicks until the answers run out, with three as the limit. Type 8 is finished after two
    // clicks; a third would start recording again with no answer ready.
    for (int i = 0; i < 3 && !f.o.dialogs().antwoorden.empty(); ++i) f.opname.Picture5_Click();
    EXPECT_EQ(f.recorder, g.na) << g.type;
    EXPECT_EQ(f.rec->log, g.log) << g.type;
  }
  // under a key: a recording recorder stops without questions
  s.video_type = 2;
  f.recorder = Inspectie::kRecorderOpname;
  f.o.dialogs().getoond.clear();
  f.opname.sneltoets_opname = true;
  f.opname.Picture5_Click();
  EXPECT_EQ(f.recorder, Inspectie::kRecorderRust);
  EXPECT_TRUE(f.meldingen().empty());
}

TEST(Opname, SecondsAsTimeAndTheTapeWarning) {
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
  EXPECT_EQ(Inspectie::seconden_naar_tijd(3725), "01:02:05");
  EXPECT_EQ(Inspectie::seconden_naar_tijd(0), "00:00:00");
  using K = Inspectie::Tellerkleur;
  struct Geval {
    K vorige;
    std::string nieuw, oud;
    K na;
  };
  // Two equal readings mean the tape stands still, and red then alternates with white. A running
  // counter at 0:55:01 alternates blue with white in the same way. Standing still goes before the
  // blue warning: from blue, two readings of 0:55:00 give red.
  for (const auto& g : std::vector<Geval>{{K::wit, "0:10:01", "0:10:00", K::wit},
                                          {K::wit, "0:10:00", "0:10:00", K::rood},
                                          {K::rood, "0:10:00", "0:10:00", K::wit},
                                          {K::wit, "0:55:01", "0:55:00", K::blauw},
                                          {K::rood, "0:55:01", "0:55:00", K::blauw},
                                          {K::blauw, "0:55:01", "0:55:00", K::wit},
                                          {K::blauw, "0:55:00", "0:55:00", K::rood}})
    EXPECT_EQ(Inspectie::tellerkleur(g.vorige, g.nieuw, g.oud), g.na) << g.nieuw;
}

TEST(Opname, TimersShowSizeTimeAndWriteTheCounter) {
  Opnamefix f(standaardbestand());
  auto& s = Module1::state();
  s.de_poort_open = true;
  s.de_type = 2;
  f.kies(f.rij(0));
  f.opname.sneltoets_opname = true;
  f.opname.Picture3_Click();
  // Adds 1 hour, 2 minutes and 5 seconds of film time. The few milliseconds of waiting during the
  // start do not reach the next whole second.
  f.klok += 3725 * 1000;
  // Of these layouts only the one with 68 items gets the counter written. It has to come last,
  // because the check after the loop reads the log of the final pass.
  for (const auto& [items, geschreven] : std::vector<std::pair<int, bool>>{{67, false}, {69, false}, {68, true}}) {
    // Gives field 62 the position 5,14, which comes back in the logged "zettekst 5,14".
    testsupport::beeldtekst_indeling({{62, {"5", "14"}}}, items);
    f.rec->log.clear();
    f.opname.timer_digvid_Timer();
    EXPECT_EQ(!f.rec->log.empty(), geschreven) << items;
  }
  EXPECT_EQ(f.rec->log, std::vector<std::string>{"zettekst 5,14 [01:02:05]"});
  EXPECT_EQ(f.teksten["Label9"], "0 Mb");
  EXPECT_EQ(f.teksten["Label2"], "0.5 Mb");
  EXPECT_EQ(f.teksten["Text2"], "01:02:05");
  EXPECT_EQ(records::staat().videotellerstand, "01:02:05");
  // types 4, 9 and 10 get the unit's own counter field, except under the profiles that keep it
  s.de_type = 4;
  f.rec->log.clear();
  f.opname.timer_digvid_Timer();
  EXPECT_EQ(f.rec->log, std::vector<std::string>{"videoteller [01:02:05]"});
  s.klantprofiel = "profiel_3";
  f.rec->log.clear();
  f.opname.timer_digvid_Timer();
  EXPECT_TRUE(f.rec->log.empty());

  // A failing size read is said once.
  f.kaart->bytes = "!weg";
  f.opname.timer_digvid_Timer();
  f.opname.timer_digvid_Timer();
  EXPECT_EQ(f.meldingen(), std::vector<std::string>{"objdigvid.OpnameBytes: weg"});

  // A pause holds the counter: it stays the film's own time.
  f.o.dialogs().antwoorden = {vbYes};
  // Under a key the click would stop the film. With the flag off it asks, and the queued Yes
  // pauses.
  f.opname.sneltoets_opname = false;
  f.opname.Picture3_Click();
  ASSERT_EQ(f.digvid, Inspectie::kDigvidPauze);
  // A minute passes while paused, yet the counter must keep the value from before the pause.
  f.klok += 60000;
  f.opname.timer_digvid_Timer();
  EXPECT_EQ(records::staat().videotellerstand, "01:02:05");
}

TEST(Opname, ACounterTheUnitDoesNotTakeAsksOncePerFailure) {
  Opnamefix f(standaardbestand());
  auto& s = Module1::state();
  s.de_poort_open = true;
  f.kies(f.rij(0));
  f.opname.sneltoets_opname = true;
  f.opname.Picture3_Click();
  testsupport::beeldtekst_indeling({{62, {"5", "14"}}}, 68);
  const std::string uitzetten = Module1::schermmelding(869);
  // the overlay text (type 2) and the unit's own counter field (type 4)
  for (const auto& [type, lid] : std::vector<std::pair<int, std::string>>{{2, "objde.zettekst_x_y: "},
                                                                          {4, "objde.videoteller = tekst: "}}) {
    SCOPED_TRACE(type);
    s.de_type = type;
    // Both ways of writing fail, but each device type uses one of them. The name at the start of
    // the message shows which one was tried.
    f.rec->zettekst_niet_genomen = f.rec->videoteller_niet_genomen = true;
    f.o.dialogs().getoond.clear();
    // OK closes the error message and No answers the question whether to switch the unit off.
    f.antwoorden({vbOK, vbNo});
    f.opname.timer_digvid_Timer();
    EXPECT_EQ(f.meldingen(), (std::vector<std::string>{lid + "DE not responding", uitzetten}));
    EXPECT_TRUE(s.de_poort_open);
    // after No the next ticks go on writing without asking
    f.opname.timer_digvid_Timer();
    f.opname.timer_digvid_Timer();
    EXPECT_EQ(f.meldingen().size(), 2u);
    // a counter the unit takes again ends that failure
    f.rec->zettekst_niet_genomen = f.rec->videoteller_niet_genomen = false;
    f.rec->log.clear();
    // This successful write also ends the silence. Without it the second type, or the last part of
    // this test, would fail without asking again.
    f.opname.timer_digvid_Timer();
    EXPECT_EQ(f.rec->log.size(), 1u);
  }
  // Yes switches the unit off: no tick writes to it after that
  f.rec->videoteller_niet_genomen = true;
  f.o.dialogs().getoond.clear();
  f.antwoorden({vbOK, vbYes, vbOK});
  f.opname.timer_digvid_Timer();
  EXPECT_FALSE(s.de_poort_open);
  f.rec->log.clear();
  f.opname.timer_digvid_Timer();
  EXPECT_TRUE(f.rec->log.empty());
}

TEST(Opname, RecorderCounterKeepsItsValueOnNonsense) {
  Opnamefix f(standaardbestand());
  Module1::state().video_poort_open = true;
  f.digvid_zichtbaar = false;
  // The order matters: the three unusable readings must leave the first value standing, and the
  // last reading shows that a good one is accepted again afterwards.
  for (const auto& [gelezen, getoond] : std::vector<std::pair<std::string, std::string>>{
           {"00:01:02", "00:01:02"}, {"error", "00:01:02"}, {"-999", "00:01:02"}, {"@@", "00:01:02"}, {"00:01:03", "00:01:03"}}) {
    f.rec->tellerstand = gelezen;
    f.opname.Timer_recorder_Timer();
    EXPECT_EQ(f.teksten["Label4"], getoond) << gelezen;
    EXPECT_EQ(records::staat().videotellerstand, getoond) << gelezen;
  }
}

}  // namespace
