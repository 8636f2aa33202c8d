// A pipe's film recorded from the inspection window on copies of field files, through the Sorwen
// card component on its simulated source, as the program loads it. The tests wait for the frames
// they check and bound what they count by the spans their own clock measured, so that a busy
// machine, which drops frames and runs late, cannot fail them.
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "core/apparaten.h"
#include "common/programmateksten.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "drivers/capture/DLL_Sorwen_VM2_2/clsVC2_2.h"
#include "geopend_venster.h"
#include "core/haken.h"
#include "inspection/filmnamen.h"
#include "inspection/opname.h"
#include "inspection/waarneming_invoer.h"
#include "platform/componenten.h"
#include "platform/media/media.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "records/editorstaat.h"
#include "sim/film/film_lezen.h"

namespace {

using namespace std::chrono_literals;
using platform::vbNo;
using platform::vbYes;
using Klok = std::chrono::steady_clock;

double seconden(Klok::time_point van, Klok::time_point tot) { return std::chrono::duration<double>(tot - van).count(); }

// Runs the window's events until `gebeurd` holds; false when it did not within a bound that a
// checked build on a busy machine stays well inside.
bool wachten_tot(const std::function<bool()>& gebeurd) {
  const auto grens = Klok::now() + 60s;
  while (!gebeurd()) {
    if (Klok::now() >= grens) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

// The source's numbers in the frames of a film, in order.
std::vector<long> nummers_van(const std::vector<QImage>& beelden) {
  std::vector<long> n;
  for (const auto& b : beelden) n.push_back(platform::media::beeldnummer_lezen(b));
  return n;
}

// A card that refuses, or fails, every start.
class Weigerkaart : public platform::opname_stuurprogramma {
 public:
  std::string fout;
  bool OpnameStarten(std::string&) override {
    if (!fout.empty()) throw platform::Apparaatfout(fout);
    return false;
  }
};

struct Opnamevenster : GeopendVenster {
  std::shared_ptr<platform::Component> kaart;
  explicit Opnamevenster(const std::string& bestand, bool echte_kaart = true) : GeopendVenster("inspecteren", bestand) {
    auto& s = Module1::state();
    s.inspecteren_actief = true;
    s.digitale_videokaart_aanwezig = true;
    s.digvidkaart_type = 2;
    if (!echte_kaart) return;
    platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
    std::filesystem::create_directories(platform::settings_map());  // the card keeps its configuration there
    std::string waarom;
    kaart = platform::component_maken("DLL_Sorwen_VM2_2.clsVC2_2", &waarom);
    EXPECT_TRUE(kaart) << waarom;
    auto objdigvid = std::dynamic_pointer_cast<platform::opname_stuurprogramma>(kaart);
    Module1::apparaten().objdigvid = objdigvid;
    std::string map = "d:";
    EXPECT_TRUE(objdigvid->StartKaart(map));
  }
  ~Opnamevenster() {
    if (auto k = Module1::apparaten().objdigvid) {
      try {
        if (frm.digvid_icoon != Inspectie::kDigvidRust) k->OpnameStoppen();
        if (kaart) k->StopKaart();
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
    Module1::apparaten().objdigvid.reset();
    kaart.reset();
  }
  // Selects the pipe; what the selection itself writes (the evaluation's marks) becomes the
  // bytes the recording is measured against.
  void kies(const std::string& id) {
    platform::Knoop* k = rij(id);
    ASSERT_TRUE(k) << id;
    boom().SetSelected(k->ItemId());
    voor = testsupport::lees_bestand(pad);
  }
  void klik(std::initializer_list<int> antwoorden) {
    o.dialogs().antwoorden = antwoorden;
    frm.Picture3_Click();
  }
  std::string videomap() const { return Module1::state().videomap; }
  // The card's simulated source, which numbers its frames as they come, 25 a second at most.
  platform::media::Bron& bron() {
    auto* b = dynamic_cast<sorwen::clsVC2_2&>(*kaart).DeviceHandle()->bron();
    EXPECT_TRUE(b);
    return *b;
  }
  // The frames the card's encoder has written into the film.
  long geschreven() {
    std::int32_t n = 0;
    dynamic_cast<sorwen::clsVC2_2&>(*kaart).DeviceHandle()->GetFrameCount("Video Encoder", n);
    return n;
  }
  // The end key's press of the button: while the start or end key is at work nothing is asked.
  void eindtoets() {
    auto& invoer = frm.waarnemingsinvoer();
    invoer.start_eind_bezig = true;
    Module1::haken().Picture3_Click();
    invoer.start_eind_bezig = false;
  }
};

// A recording with a pause in it: the film grows while it runs, the window's running time and the
// counter leave the pause out, and the film holds none of the frames the source gave in the pause.
// The test's clock brackets each stretch (read before it can begin and after it surely ended), so
// that whatever runs late only widens the bracket. A second recording of the pipe is a part: one
// line for it, and its own film.
TEST(OpnameSimulator, RecordsPausesAndRecordsAPartOfAFieldPipe) {
  Opnamevenster v("224-4_DWA.rib");
  v.kies("2200231");
  platform::media::Bron& bron = v.bron();
  const auto voor_de_start = Klok::now();
  v.klik({vbYes});
  const auto gestart = Klok::now();
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname) << ::testing::PrintToString(v.o.dialogs().teksten());
  const std::string film = v.videomap() + "/2200231_0.mpg";
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 1 && std::filesystem::file_size(film) > 0; }));
  const auto eerst = std::filesystem::file_size(film);
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 25 && std::filesystem::file_size(film) > eerst; }));
  // the window's tick tells the size
  ASSERT_TRUE(wachten_tot([&] { return v.frm.Label9->text().endsWith(" Mb"); })) << v.frm.Label9->text().toStdString();
  EXPECT_FALSE(v.frm.Label2->text().isEmpty());
  // the record named this film already
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor);

  // The source counts its frames before it hands them on: those numbered from its count once the
  // pause took hold to one short of its count before the resume (the last may reach the
  // recording just after it) came in the pause. It lasts a second of the source's frames.
  const auto voor_de_pauze = Klok::now();
  v.klik({vbYes});
  const auto gepauzeerd = Klok::now();
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidPauze);
  const long bron_bij_de_pauze = long(bron.beelden());
  ASSERT_TRUE(wachten_tot([&] { return long(bron.beelden()) >= bron_bij_de_pauze + 25; }));
  const auto voor_het_hervatten = Klok::now();
  const long bron_bij_het_hervatten = long(bron.beelden());
  v.klik({vbYes});
  const auto hervat = Klok::now();
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  // the film goes on from the first frame that reaches it after the pause
  const long bij_het_hervatten = v.geschreven();
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() > bij_het_hervatten; }));
  const auto eerste_na_de_pauze = Klok::now();
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= bij_het_hervatten + 50; }));

  // The running time at the tick: the time recorded, the pause left out (the window's clock
  // counts whole milliseconds, each of its three readings up to one short).
  const auto voor_de_tik = Klok::now();
  const int64_t tik_van = v.frm.opname().verstreken_ms();
  v.frm.opname().timer_digvid_Timer();
  const int64_t tik_tot = v.frm.opname().verstreken_ms();
  const auto na_de_tik = Klok::now();
  EXPECT_GE(double(tik_van) / 1000.0, seconden(gestart, voor_de_tik) - seconden(voor_de_pauze, hervat) - 0.003);
  EXPECT_LE(double(tik_tot) / 1000.0, seconden(voor_de_start, na_de_tik) - seconden(gepauzeerd, voor_het_hervatten) + 0.003);
  const std::string teller = records::staat().videotellerstand;
  bool teller_klopt = false;
  for (long sec = long(tik_van / 1000); sec <= long(tik_tot / 1000); ++sec)
    teller_klopt = teller_klopt || teller == Inspectie::seconden_naar_tijd(sec);
  EXPECT_TRUE(teller_klopt) << teller << " " << tik_van << "-" << tik_tot << " ms";

  const auto voor_de_stop = Klok::now();
  v.klik({vbNo});  // no pause: stop
  const auto gestopt = Klok::now();
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
  const auto nummers = nummers_van(sim::film_lezen(film));
  ASSERT_FALSE(nummers.empty());
  // The source's numbers never go back (a frame that came late is repeated), and none of the
  // pause's frames is in the film.
  for (std::size_t i = 1; i < nummers.size(); ++i) ASSERT_GE(nummers[i], nummers[i - 1]) << i;
  const auto in_de_pauze = std::find_if(nummers.begin(), nummers.end(), [&](long n) {
    return n >= bron_bij_de_pauze && n < bron_bij_het_hervatten - 1;
  });
  EXPECT_TRUE(in_de_pauze == nummers.end()) << "beeld " << *in_de_pauze << " uit de pauze " << bron_bij_de_pauze
                                          << "-" << bron_bij_het_hervatten - 2;
  // 25 frames a second of the time each stretch ran at most (the pause is in neither), and after
  // the pause at least those of the time it surely ran: the stop writes the frames due till then.
  const double voor = double(std::count_if(nummers.begin(), nummers.end(), [&](long n) { return n < bron_bij_de_pauze; }));
  const double na = double(nummers.size()) - voor;
  EXPECT_GE(voor, 25.0);
  EXPECT_LE(voor, 25.0 * seconden(voor_de_start, gepauzeerd) + 2.0);
  EXPECT_LE(na, 25.0 * seconden(voor_het_hervatten, gestopt) + 2.0);
  EXPECT_GE(na, 25.0 * seconden(eerste_na_de_pauze, voor_de_stop) - 1.0);

  // Again on the same pipe: one part line, and its film.
  v.o.dialogs().invoer = {"12.5"};
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 25; }));
  v.eindtoets();  // the end key stops it
  EXPECT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
  const std::string na_bestand = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na_bestand.compare(0, v.voor.size(), v.voor), 0);
  const std::string erbij = na_bestand.substr(v.voor.size());
  EXPECT_EQ(std::count(erbij.begin(), erbij.end(), '\n'), 1);
  Module1::Waarrecord w;
  ASSERT_TRUE(Module1::waarregel_ontleden(w, erbij.substr(0, erbij.find('\r'))));
  EXPECT_EQ(w.waar_hoofdcode.getrimd(), "AEA");
  EXPECT_EQ(w.waar_digitale_video.getrimd(), "2200231_1.mpg");
  EXPECT_GE(sim::film_lezen(v.videomap() + "/2200231_1.mpg").size(), 25u);
}

// "Stop recording" closes the film before "De opname is gestopt." shows: while the crew reads the
// message the film does not grow, and it holds the time recorded until they answered the question.
TEST(OpnameSimulator, StoppingClosesTheFilmBeforeItsMessage) {
  Opnamevenster v("224-4_DWA.rib");
  v.kies("2200231");
  platform::media::Bron& bron = v.bron();
  const auto begin = Klok::now();
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  const std::string film = v.videomap() + "/2200231_0.mpg";
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 1; }));
  const auto eerste_beeld = Klok::now();
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 25; }));
  // the dialogs of the stop: the moment the question comes; while message 37 stands, the film's
  // size and the source's count are taken, and the crew reads while the source gives a second of
  // frames
  struct Stopdialogen : platform::ScriptedDialogs {
    std::function<void(const std::string&)> bij_melding;
    int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override {
      if (bij_melding) bij_melding(tekst);
      return ScriptedDialogs::MsgBox(tekst, stijl, titel);
    }
  };
  auto eigen = std::make_unique<Stopdialogen>();
  Stopdialogen* d = eigen.get();
  std::optional<Klok::time_point> gevraagd, gemeld;
  long bron_bij_de_melding = -1;
  std::uintmax_t grootte_bij_melding = 0, grootte_na_het_lezen = 0;
  bool gelezen = false;
  d->bij_melding = [&](const std::string& tekst) {
    if (tekst == Module1::melding(33)) gevraagd = Klok::now();
    if (tekst != Module1::melding(37)) return;
    gemeld = Klok::now();
    bron_bij_de_melding = long(bron.beelden());
    grootte_bij_melding = std::filesystem::file_size(film);
    gelezen = wachten_tot([&] { return long(bron.beelden()) >= bron_bij_de_melding + 25; });
    grootte_na_het_lezen = std::filesystem::file_size(film);
  };
  d->antwoorden = {vbNo};  // no pause: stop
  auto vorig = platform::dialogs_instellen(std::move(eigen));
  v.frm.Picture3_Click();
  const auto teksten = d->teksten();
  platform::dialogs_instellen(std::move(vorig));
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
  ASSERT_TRUE(gevraagd && gemeld) << ::testing::PrintToString(teksten);
  ASSERT_TRUE(gelezen);
  EXPECT_EQ(grootte_na_het_lezen, grootte_bij_melding);
  EXPECT_EQ(std::filesystem::file_size(film), grootte_bij_melding);
  const auto nummers = nummers_van(sim::film_lezen(film));
  ASSERT_FALSE(nummers.empty());
  // no frame the source gave once the message stood
  EXPECT_LT(*std::max_element(nummers.begin(), nummers.end()), bron_bij_de_melding);
  // 25 frames a second: at most of the time until the message, at least of the time from the
  // first frame until the question (the stop writes the frames due till then)
  const double beelden = double(nummers.size());
  EXPECT_LE(beelden, 25.0 * seconden(begin, *gemeld) + 2.0);
  EXPECT_GE(beelden, 25.0 * seconden(eerste_beeld, *gevraagd) - 1.0);
}

TEST(OpnameSimulator, ARefusedStartLeavesTheFieldFileAlone) {
  for (const std::string& fout : {std::string(), std::string("Kaart niet gereed")}) {
    Opnamevenster v("224-4_DWA.rib", false);
    auto kaart = std::make_shared<Weigerkaart>();
    kaart->fout = fout;
    Module1::apparaten().objdigvid = kaart;
    v.kies("2200231");
    v.klik({vbYes});
    EXPECT_EQ(v.o.dialogs().teksten().back(), "objdigvid.OpnameStarten: " + (fout.empty() ? "False" : fout));
    EXPECT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
    EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor);
  }
}

// A node or abandonment entered while the film runs presses the button as the crew would: it asks
// whether to pause or stop, and a stop says so. Only the start and end keys stop without a word.
TEST(OpnameSimulator, AnObservationOffersTheStopAndEveryStopIsTold) {
  struct Geval {
    int antwoord;
    const char* icoon;
    bool gestopt_gemeld;
  } gevallen[] = {
      {vbNo, Inspectie::kDigvidRust, true},
      {vbYes, Inspectie::kDigvidPauze, false},
      {platform::vbCancel, Inspectie::kDigvidOpname, false},
  };
  for (const auto& g : gevallen) {
    Opnamevenster v("224-4_DWA.rib");
    v.kies("2200231");
    v.klik({vbYes});
    ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
    ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 1; }));
    const auto eerder = v.o.dialogs().teksten().size();
    v.o.dialogs().antwoorden = {g.antwoord};
    Module1::haken().Picture3_Click();  // as the completion of a node line presses it
    EXPECT_EQ(v.frm.digvid_icoon, g.icoon) << g.antwoord;
    const auto alle = v.o.dialogs().teksten();
    const std::vector<std::string> teksten(alle.begin() + long(eerder), alle.end());
    std::vector<std::string> verwacht{Module1::melding(33)};
    if (g.gestopt_gemeld) verwacht.push_back(Module1::melding(37));
    EXPECT_EQ(teksten, verwacht) << g.antwoord;
  }
}

TEST(OpnameSimulator, ANameWithoutUnderscoreIsMadeOnceTheCardRecords) {
  Opnamevenster v("232-2_DWA.RIB");
  testsupport::programmameldingen_laden();
  v.kies("2700062");
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  const auto teksten = v.o.dialogs().teksten();
  EXPECT_NE(std::find(teksten.begin(), teksten.end(), "Geen underscore in naam digitale video. Naam digitale film wordt automatisch nu aangemaakt"), teksten.end());
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na.size(), v.voor.size());
  const size_t p = v.voor.find("|        2700062|");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(na.substr(p, 17), "|2700062_0.mpg  |");
  EXPECT_EQ(na.substr(0, p) + na.substr(p + 17), v.voor.substr(0, p) + v.voor.substr(p + 17));
  v.eindtoets();
  EXPECT_TRUE(std::filesystem::exists(v.videomap() + "/2700062_0.mpg"));
}

// A film that cannot be written on (the disk full: a file size limit stands in for it) is said at
// once, naming the film, and the recording stops: the counter stands still and the button shows
// the rest state, without waiting for the crew's stop.
TEST(OpnameSimulator, AFilmThatStopsBeingWrittenIsToldAtOnceAndTheRecordingStops) {
  Opnamevenster v("224-4_DWA.rib");
  v.kies("2200231");
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  const std::string film = v.videomap() + "/2200231_0.mpg";
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 1 && std::filesystem::file_size(film) > 0; }));
  const auto eerder = v.o.dialogs().teksten().size();
  // the limit holds from now: the film fills what is left in a second or so
  struct Grens {
    rlimit oud{};
    void (*signaal)(int) = SIG_DFL;
    explicit Grens(rlim_t bytes) {
      ::getrlimit(RLIMIT_FSIZE, &oud);
      signaal = std::signal(SIGXFSZ, SIG_IGN);
      rlimit nieuw = oud;
      nieuw.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &nieuw);
    }
    ~Grens() {
      ::setrlimit(RLIMIT_FSIZE, &oud);
      std::signal(SIGXFSZ, signaal);
    }
  };
  const auto grootte = std::filesystem::file_size(film);
  std::optional<Klok::time_point> vol;
  {
    Grens grens(grootte + 512 * 1024);
    ASSERT_TRUE(wachten_tot([&] { return std::filesystem::file_size(film) >= grootte + 512 * 1024; }));
    vol = Klok::now();
    wachten_tot([&] { return v.frm.digvid_icoon == Inspectie::kDigvidRust || seconden(*vol, Klok::now()) > 15; });
  }
  const double na = seconden(*vol, Klok::now());
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust) << na << " s";
  EXPECT_LT(na, 5.0);
  EXPECT_FALSE(v.frm.timer_digvid->isActive());
  const auto alle = v.o.dialogs().teksten();
  ASSERT_GT(alle.size(), eerder);
  EXPECT_NE(alle[eerder].find("2200231_0.mpg"), std::string::npos) << alle[eerder];
  ASSERT_FALSE(Module1::melding(1040).empty());
  EXPECT_NE(alle[eerder].find(Module1::melding(1040)), std::string::npos) << alle[eerder];
  // said once; the crew's stop is not waited for
  EXPECT_EQ(alle.size(), eerder + 1) << ::testing::PrintToString(alle);
  // what was written stays a film that plays
  EXPECT_FALSE(sim::film_lezen(film).empty());
}

// A further part's distance, asked of the crew when no data unit gives it, comes before the card
// records: no film grows while the question stands and the window still shows the rest state
// (a disk that filled meanwhile went untold until the answer, and the film ran ahead of the
// counter by the time the crew took).
TEST(OpnameSimulator, APartsDistanceIsAskedBeforeItsFilmBegins) {
  Opnamevenster v("224-4_DWA.rib");
  v.kies("2200231");
  v.klik({vbYes});
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname);
  ASSERT_TRUE(wachten_tot([&] { return v.geschreven() >= 1; }));
  v.klik({vbNo});  // no pause: stop
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidRust);
  const std::string voor_het_deel = testsupport::lees_bestand(v.pad);

  const std::string deel = v.videomap() + "/2200231_1.mpg";
  struct Afstandvraag : platform::ScriptedDialogs {
    std::function<void()> bij_vraag;
    std::string InputBox(const std::string& vraag, const std::string& titel, const std::string& standaard) override {
      if (bij_vraag) bij_vraag();
      return ScriptedDialogs::InputBox(vraag, titel, standaard);
    }
  };
  auto eigen = std::make_unique<Afstandvraag>();
  Afstandvraag* d = eigen.get();
  std::optional<bool> film_bij_de_vraag;
  d->bij_vraag = [&] { film_bij_de_vraag = std::filesystem::exists(deel); };
  d->antwoorden = {vbYes};
  d->invoer = {"12.5"};
  auto vorig = platform::dialogs_instellen(std::move(eigen));
  v.frm.Picture3_Click();
  const auto teksten = d->teksten();
  platform::dialogs_instellen(std::move(vorig));
  ASSERT_TRUE(film_bij_de_vraag.has_value()) << ::testing::PrintToString(teksten);
  EXPECT_FALSE(*film_bij_de_vraag);
  ASSERT_EQ(v.frm.digvid_icoon, Inspectie::kDigvidOpname) << ::testing::PrintToString(teksten);
  ASSERT_TRUE(wachten_tot([&] { return std::filesystem::exists(deel) && std::filesystem::file_size(deel) > 0; }));
  // the part's line, at the distance given
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na.compare(0, voor_het_deel.size(), voor_het_deel), 0);
  const std::string erbij = na.substr(voor_het_deel.size());
  Module1::Waarrecord w;
  ASSERT_TRUE(Module1::waarregel_ontleden(w, erbij.substr(0, erbij.find('\r'))));
  EXPECT_EQ(w.waar_hoofdcode.getrimd(), "AEA");
  EXPECT_EQ(w.waar_digitale_video.getrimd(), "2200231_1.mpg");
  EXPECT_EQ(w.waar_afstand.getrimd(), "12.5");
}

}  // namespace
