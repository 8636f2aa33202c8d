// The film of the selected row: which film a load puts in the player, the player's buttons, the
// distance of a film moment between the observations, the next part at a part's end, and where
// a click moves the film; against a stand-in player.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/waarnemingentabel.h"
#include "inspection/filmspeler.h"
#include "platform/folders.h"
#include "platform/media/panoramo.h"
#include "platform/media/speler.h"
#include "inspection/functiewissel.h"

namespace {

using Inspectie::Volgend_deel;
using Rijen = std::array<Module1::Filmpositie, 1001>;

// Fills the front of the fixed table and leaves the rest as empty rows. It takes at most 1001
// rows, the size of the array, and does not check that itself.
Rijen tabel(const std::vector<Module1::Filmpositie>& rijen) {
  Rijen t{};
  for (size_t i = 0; i < rijen.size(); ++i) t[i] = rijen[i];
  return t;
}

TEST(Filmpositie, TheDistanceOfAMomentLiesBetweenTheObservationsAroundIt) {
  // Between two observations the distance is interpolated. At 5 s, halfway from 0 to 10 s, it is
  // halfway from 0 to 2 m, so 1. At 15 s the last row at 10 s counts: 3 + 0.5 × (7 - 3) = 5.
  // Exactly at 10 s the first of the two rows wins, giving 2.
  const Rijen heen = tabel({{"P1", "0:00:00", 0, 0, ""},
                            {"P1", "0:00:10", 2, 0, "1"},
                            {"P1", "0:00:10", 3, 0, "1"},
                            {"P1", "0:00:20", 7, 0, "1"}});
  // The rows are ordered by distance while their times fall: 20 s lies halfway between 10 s at 20
  // m and 30 s at 10 m, so 15 m.
  const Rijen terug = tabel({{"P", "0:00:00", 0, 0, ""}, {"Q", "0:00:30", 10, 1, "2"}, {"Q", "0:00:10", 20, 1, "2"}});
  struct Geval {
    const Rijen* rijen;
    std::string film;
    double cur, afstand;
  } gevallen[] = {
      {&heen, "P1", 10, 2},       // on an observation's time, with a second at the same time
      {&heen, "p1.mpg", 5, 1},    // the resolved name with its extension, any case
      {&heen, "P1.IPF", 5, 1},    // a panoramic film's resolved name
      {&heen, "P1", 15, 5},
      {&heen, "P1", 20, 7},
      {&heen, "P1", 25, 0},       // beyond the last observation
      {&heen, "P2", 5, 0},        // no rows of the film
      {&terug, "Q", 20, 15},      // against the pipe: later moments at smaller distances
      {&terug, "Q", 10, 20},
      {&terug, "Q", 30, 10},
  };
  for (const auto& g : gevallen)
    EXPECT_DOUBLE_EQ(Inspectie::film_afstand(*g.rijen, g.film, g.cur), g.afstand) << g.film << " " << g.cur;
}

TEST(Filmpositie, APartThatEndsHandsOverToTheNextPart) {
  // The fourth value numbers the parts and the last one holds the direction. A part with "1" is
  // compared with the next number and a part with "2" with the previous number. D is part 3 and
  // part 2 is also "2", so C follows; C is part 2 and part 1 is "1", so nothing follows.
  const Rijen t = tabel({{"A", "0:00:00", 0, 0, "1"},
                         {"A", "0:00:05", 1, 0, "1"},
                         {"B", "0:00:05", 4, 1, "1"},
                         {"C", "0:00:05", 6, 2, "2"},
                         {"D", "0:00:05", 8, 3, "2"},
                         {"E", "0:00:05", 9, 4, "1"}});
  struct Geval {
    std::string film;
    Volgend_deel::Soort soort;
    std::string volgende;
  } gevallen[] = {
      {"A.MPG", Volgend_deel::Soort::film, "B"},     // 1 then 1: the next part
      {"B", Volgend_deel::Soort::film, "E"},         // 1 then 2: the film of the table's last row
      {"D", Volgend_deel::Soort::film, "C"},         // 2 then 2: the film before
      {"C", Volgend_deel::Soort::geen_deel, ""},     // 2 then 1: none
      {"E", Volgend_deel::Soort::geen_rij, ""},      // no film 5
      {"X", Volgend_deel::Soort::geen_rij, ""},
  };
  for (const auto& g : gevallen) {
    const Volgend_deel v = Inspectie::volgend_deel(t, g.film);
    EXPECT_EQ(v.soort, g.soort) << g.film;
    EXPECT_EQ(v.film, g.volgende) << g.film;
  }
  // The player's own end flag is enough, whatever the position. Without it a film counts as ended
  // just before its duration: 0.05 s left is the end, 0.2 s left is not. A duration of 0 is no
  // end, though the position equals it.
  EXPECT_TRUE(Inspectie::film_ten_einde(true, 3, 20));
  EXPECT_TRUE(Inspectie::film_ten_einde(false, 19.95, 20));
  EXPECT_FALSE(Inspectie::film_ten_einde(false, 19.8, 20));
  EXPECT_FALSE(Inspectie::film_ten_einde(false, 0, 0));
}

TEST(Filmpositie, TimesDistancesAndJumps) {
  EXPECT_EQ(Inspectie::filmtijd_tekst(0), "00:00:00");
  // The fraction of a second is cut, so 3725.7 s shows as 3725 s.
  EXPECT_EQ(Inspectie::filmtijd_tekst(3725.7), "01:02:05");
  // Arguments are the pipe's length, the film position and the film's duration; the distance is
  // length × position / duration, cut to two decimals.
  EXPECT_EQ(Inspectie::examen_afstand(78.94, 12.34, 19.96), 48.8);  // 48.803..., cut
  EXPECT_EQ(Inspectie::examen_afstand(10, 19.99, 20), 9.99);         // 9.995 is not rounded up
  // Without a length or a duration there is no distance at all, which differs from a distance of
  // 0.
  EXPECT_FALSE(Inspectie::examen_afstand(0, 5, 20));
  EXPECT_FALSE(Inspectie::examen_afstand(10, 5, 0));
  // An empty position means that the film must not be moved. op_afstand tells that the distance
  // was used instead of the time, also when no position could be worked out.
  struct Geval {
    double tijd, afstand, duur, lengte;
    std::optional<double> positie;
    bool op_afstand;
  } gevallen[] = {
      {12, 5, 20, 10, 12, false},
      {0, 0.8, 20, 10, 0, false},           // no time within the first metre: the start
      {0, 3.04, 20, 10, 6, true},           // no time beyond 1 m: by distance, whole seconds
      {68, 3.04, 19.96, 10, 6, true},       // a time beyond the film
      {0, 3.04, 20, 0, std::nullopt, true}, // no length: not moved
  };
  for (const auto& g : gevallen) {
    const auto s = Inspectie::filmsprong(g.tijd, g.afstand, g.duur, g.lengte);
    EXPECT_EQ(s.positie, g.positie) << g.tijd << " " << g.afstand;
    EXPECT_EQ(s.op_afstand, g.op_afstand) << g.tijd << " " << g.afstand;
  }
}

// The button's text is the only state of the cycle: each step reads the current text and returns
// the next text with its rate. After x4 comes half speed and then x1 again, so five presses end
// where they began.
TEST(Filmspeler, TheSpeedButtonCyclesAndThePictureKeepsItsShape) {
  std::string t = "x1";
  std::vector<double> rates;
  for (int i = 0; i < 5; ++i) {
    const auto n = Inspectie::volgende_snelheid(t);
    t = n.tekst;
    rates.push_back(n.rate);
  }
  EXPECT_EQ(t, "x1");
  EXPECT_EQ(rates, (std::vector<double>{2, 3, 4, 0.5, 1}));
  // A text outside the cycle falls back to normal speed.
  EXPECT_EQ(Inspectie::volgende_snelheid("?").tekst, "x1");
  // The picture keeps the proportion 355 to 288 and fits the tighter side. In a window of 355 ×
  // 1000 the width decides; in one of 710 × 308 the height left under the top margin of 20 is 288,
  // so the width stays 355.
  const auto breed = Inspectie::video_rechthoek(355, 1000, 20);
  EXPECT_EQ(breed.boven, 20);
  EXPECT_EQ(breed.breedte, 355);
  EXPECT_EQ(breed.hoogte, 288);
  const auto laag = Inspectie::video_rechthoek(710, 308, 20);
  EXPECT_EQ(laag.breedte, 355);
  EXPECT_EQ(laag.hoogte, 288);
}

// The distance is a quoted field of its own in the list. Without a value the whole field is left
// out, so the list has seven fields instead of eight.
TEST(Filmspeler, ThePanoramicListHasTheDistanceInTheLocalesThatWriteIt) {
  EXPECT_EQ(Inspectie::pano_lijst("v/a.ipf", std::string("0,0")), R"("","v/a.ipf","0,0","0","0","0","120","1")");
  EXPECT_EQ(Inspectie::pano_lijst("v/a.ipf", std::string("0.0")), R"("","v/a.ipf","0.0","0","0","0","120","1")");
  EXPECT_EQ(Inspectie::pano_lijst("v/a.ipf", std::nullopt), R"("","v/a.ipf","0","0","0","120","1")");
  // Decimals are cut to two and the point is replaced by the locale's separator. A whole number
  // passes unchanged, and a separator other than point or comma gives an empty text.
  EXPECT_EQ(Inspectie::pano_afstand("12.3456", ","), "12,34");
  EXPECT_EQ(Inspectie::pano_afstand("12.3", "."), "12.3");
  EXPECT_EQ(Inspectie::pano_afstand("12", ","), "12");
  EXPECT_EQ(Inspectie::pano_afstand("12.3", "'"), "");
}

TEST(Filmspeler, DatenTxtGivesThePipesStartInTheSharedFilm) {
  testsupport::Omgeving o;
  const std::string daten = o.pad("daten.txt");
  testsupport::schrijf_bestand(daten,
                               "kop\n"
                               "P1 P2\n"            // two words: not a pipe's line
                               "x\tnope\n"
                               "p3 P2 streng\n"
                               "\t0:01:05 rest\n"
                               "P4 P5 streng\n"
                               "\t1:x:05\n"
                               "P6 P7 streng\n");  // no line after it
  // Both nodes are trimmed, compared without regard to case and accepted in either order, so "p3
  // P2" matches P2 and P3. The time stands on the line after it: 0:01:05 is 65 seconds.
  EXPECT_EQ(Inspectie::daten_starttijd(daten, " P2", "P3 "), 65);
  EXPECT_FALSE(Inspectie::daten_starttijd(daten, "P1", "P2"));
  // An unreadable time, a pipe on the last line and a missing file all give no start time instead
  // of 0, which would be a valid start.
  EXPECT_FALSE(Inspectie::daten_starttijd(daten, "P4", "P5"));
  EXPECT_FALSE(Inspectie::daten_starttijd(daten, "P6", "P7"));
  EXPECT_FALSE(Inspectie::daten_starttijd(o.pad("geen.txt"), "P2", "P3"));
  // The number is trimmed and brought to three digits: 12 is padded to 012, and 2345 keeps its
  // last three, 345.
  EXPECT_EQ(Inspectie::genummerde_film(" 12 "), "Video012.mpg");
  EXPECT_EQ(Inspectie::genummerde_film("2345"), "Video345.mpg");
}

// A player that records what it is told.
struct Stand_in : platform::media::Filmbediening {
  // The fields with a trailing underscore stand for the player's condition. Tests set them
  // directly, for instance to put the film at a moment without leaving a trace in posities.
  Stand stand_ = Stand::gestopt;
  std::vector<std::string> geopend;
  std::vector<double> posities;
  double duur_ = 20, positie_ = 0, rate_ = 1;
  bool einde = false;
  Stand stand() const override { return stand_; }
  void starten() override { stand_ = Stand::loopt; }
  void pauzeren() override { stand_ = Stand::gepauzeerd; }
  void stoppen() override { stand_ = Stand::gestopt; }
  // A path is recorded even when the file does not exist, and the result then says that opening
  // failed. The reset of the position is not logged, so posities holds explicit moves only.
  bool openen(const std::string& pad) override {
    geopend.push_back(pad);
    positie_ = 0;
    einde = false;
    stand_ = Stand::gestopt;
    return platform::bestand_bestaat(pad);
  }
  double duur() const override { return duur_; }
  double positie() const override { return positie_; }
  void positie_zetten(double s) override {
    posities.push_back(s);
    positie_ = s;
  }
  double snelheid() const override { return rate_; }
  void snelheid_zetten(double r) override { rate_ = r; }
  bool aan_einde() const override { return einde; }
};

struct Spelerproef {
  testsupport::Omgeving o;
  Stand_in speler;
  bool timer = false, lijn = true, snel = false;
  double lijn_y = -1;
  std::string tijd;
  std::vector<std::string> meldingen;
  Inspectie::Filmspeler film{speler, venster()};
  std::string video = o.pad("video");
  std::string zwart = o.pad("prog/zwart.mpg");

  Spelerproef() {
    std::filesystem::create_directories(video);
    std::filesystem::create_directories(o.pad("prog"));
    testsupport::schrijf_bestand(zwart, "zwart");
    platform::programmamap_instellen(o.pad("prog"));
    auto& s = Module1::state();
    s.programmafunctie = "kavorint";
    s.videomap = video;
    // The pipe is 10 m long and the player's film 20 s, so by distance one metre is two seconds.
    Module1::records().riool_waarden[24] = "10.00";
    auto& e = Module1::evaluatie();
    // The line's height follows from these two: start + distance × scale, so 3 m is drawn at 100 +
    // 3 × 50 = 250.
    e.tekening_begin = 100;
    e.tekening_schaal = 50;
  }
  // The callbacks only note what they are told. The timer in particular is just a flag: no tick
  // comes by itself, so tests call Timer_filmpositie_Timer where they want one.
  Inspectie::Filmvenster venster() {
    Inspectie::Filmvenster v;
    v.positielijn_tonen = [this](bool aan) { lijn = aan; };
    v.positielijn_zetten = [this](double y) { lijn_y = y; };
    v.picture10_tonen = [](bool) {};
    v.knoppen_bijwerken = [] {};
    v.filmtijd_tonen = [this](const std::string& t) { tijd = t; };
    v.video_plaatsen = [] {};
    v.positietimer_zetten = [this](bool aan) { timer = aan; };
    v.positietimer_loopt = [this] { return timer; };
    v.snelvooruit_zetten = [this](bool aan) { snel = aan; };
    v.snelvooruit_loopt = [this] { return snel; };
    v.gebeurtenissen = [] {};
    v.melden = [this](const std::string& t) { meldingen.push_back(t); };
    v.venster = [] { return static_cast<QWidget*>(nullptr); };
    v.videovenster = [] { return static_cast<QWidget*>(nullptr); };
    v.picture10 = [] { return static_cast<QWidget*>(nullptr); };
    v.picture10_maat = [] { return std::pair<double, double>(1500, 5000); };
    return v;
  }
  // The content is a dummy, as only the existence and the name of the file count here.
  std::string film_in_map(const std::string& naam) {
    testsupport::schrijf_bestand(video + "/" + naam, "film");
    return video + "/" + naam;
  }
};

TEST(Filmspeler, ALoadPlaysTheRowsFilmOrTheBlackFilm) {
  Spelerproef p;
  auto& s = Module1::state();
  const std::string f = p.film_in_map("2200231_0.mpg");
  // The blanks around the name must be trimmed, or the film would not be found in the video
  // folder.
  s.huidig_filmpje = " 2200231_0.mpg ";
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend, std::vector<std::string>{f});
  EXPECT_EQ(s.geladen_film, f);
  EXPECT_EQ(p.speler.stand_, platform::media::Mediabediening::Stand::loopt);
  EXPECT_EQ(p.film.knop0, "||");
  EXPECT_TRUE(p.timer);
  // the same film again is not loaded anew
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.size(), 1u);
  // a missing film, and a name that would leave its folder: the black film
  for (const char* naam : {"weg.mpg", "../2200231_0.mpg"}) {
    s.huidig_filmpje = naam;
    p.film.LaadFilmpje();
    EXPECT_EQ(p.speler.geopend.back(), p.zwart) << naam;
  }
  // no film name: the black film and no line
  p.timer = false;
  s.huidig_filmpje.clear();
  s.geladen_film.clear();
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.back(), p.zwart);
  EXPECT_FALSE(p.lijn);
  EXPECT_FALSE(p.timer);
  // not while inspecting outside exam mode, not while films are not played or loaded
  const size_t geladen = p.speler.geopend.size();
  s.huidig_filmpje = "2200231_0.mpg";
  // Each condition is switched back before the next, so that one of them alone has to stop the
  // load. The choice not to play films comes last, as it is not undone in this test.
  s.programmafunctie = "inspecteren";
  p.film.LaadFilmpje();
  s.programmafunctie = "kavorint";
  s.film_niet_laden = true;
  p.film.LaadFilmpje();
  s.film_niet_laden = false;
  Inspectie::digitale_videos_spelen_kiezen(0);
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.size(), geladen);
}

// Exam mode is the exception that allows films while inspecting. The film is loaded but waits, and
// a tick derives the distance from the film position and the pipe's length instead of from the
// observations.
TEST(Filmspeler, ExamModePausesTheFilmAtLoadAndFollowsItsDistance) {
  Spelerproef p;
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.examenmodus = true;
  p.film_in_map("a.mpg");
  s.huidig_filmpje = "a.mpg";
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.stand_, platform::media::Mediabediening::Stand::gepauzeerd);
  EXPECT_EQ(p.film.knop0, ">");
  p.speler.positie_ = 12.34;
  p.speler.duur_ = 19.96;
  Module1::records().riool_waarden[24] = "78.94";
  p.film.Timer_filmpositie_Timer();
  // 78.94 × 12.34 / 19.96 = 48.803..., cut to 48.8.
  EXPECT_EQ(Module1::evaluatie().huidige_afstand.getal(), 48.8);
  EXPECT_EQ(p.tijd, "00:00:12");
  // the run/pause button, two seconds on and back, the speed
  p.film.Command3_Click(0);
  EXPECT_EQ(p.speler.stand_, platform::media::Mediabediening::Stand::loopt);
  EXPECT_EQ(p.film.knop0, "||");
  // Button 1 goes two seconds on and button 2 two seconds back: 12.34 to 14.34 and to 12.34 again.
  p.film.Command3_Click(1);
  p.film.Command3_Click(2);
  EXPECT_EQ(p.speler.posities, (std::vector<double>{14.34, 12.34}));
  // From 18.5 two more seconds would be 20.5, beyond the 19.96 of this film, so the player is not
  // moved.
  p.speler.positie_ = 18.5;
  p.film.Command3_Click(1);  // no two seconds left
  EXPECT_EQ(p.speler.posities.size(), 2u);
  p.film.Command3_Click(3);
  EXPECT_EQ(p.speler.rate_, 2);
  p.film.Command3_Click(5);
  EXPECT_TRUE(p.snel);
}

TEST(Filmspeler, TheTickDrawsTheLineAndALoadFollowsTheNextPart) {
  Spelerproef p;
  auto& s = Module1::state();
  // The next part must exist on disk before the end of P_0 is reported, since the tick loads it at
  // once.
  const std::string deel1 = p.film_in_map("P_1.mpg");
  // Both parts have the same direction "1", so part 1 follows part 0. The rows of P_0 also place
  // the line: at 15 s, halfway between 2 m at 10 s and 4 m at 20 s, it stands at 3 m.
  Module1::doorlopend().film_posities = tabel({{"P_0", "0:00:00", 0, 0, "1"},
                                               {"P_0", "0:00:10", 2, 0, "1"},
                                               {"P_0", "0:00:20", 4, 0, "1"},
                                               {"P_1", "0:00:05", 6, 1, "1"}});
  p.film_in_map("P_0.mpg");
  s.huidig_filmpje = "P_0.mpg";
  p.film.LaadFilmpje();
  p.speler.positie_ = 15;
  p.film.Timer_filmpositie_Timer();
  EXPECT_DOUBLE_EQ(p.lijn_y, 100 + 3 * 50);
  EXPECT_TRUE(p.lijn);
  // the end of film 0 of the series loads film 1
  p.speler.einde = true;
  p.film.Timer_filmpositie_Timer();
  EXPECT_EQ(p.speler.geopend.back(), deel1);
  EXPECT_EQ(s.huidig_filmpje, "P_1.MPG");  // the name resolved as the loader does
  // a click on an observation beyond the film: placed by distance, and the line stays put
  p.speler.positie_ = 2;
  // 68 s lies beyond the 20 s of the film, so the time is given up for the distance.
  p.film.zet_film_positie("68", "3.04");
  EXPECT_EQ(p.speler.posities.back(), 6);  // 20 × 3.04 / 10, whole seconds
  // -1 is a value the drawing cannot give here, so finding it unchanged proves that the tick left
  // the line alone.
  p.lijn_y = -1;
  p.film.Timer_filmpositie_Timer();
  EXPECT_EQ(p.lijn_y, -1);
  // until a positioning by time
  p.film.zet_film_positie("3", "1");
  p.film.Timer_filmpositie_Timer();
  EXPECT_NE(p.lijn_y, -1);
  // nothing moves while the timer is off
  p.timer = false;
  p.film.zet_film_positie("9", "1");
  // The position is still the 3 of the move before: the request for 9 s is dropped because the
  // timer flag is off.
  EXPECT_EQ(p.speler.posities.back(), 3);
}

TEST(Filmspeler, AFileWithoutFilmsPlaysItsNumberedFilmFromThePipesStart) {
  Spelerproef p;
  auto& s = Module1::state();
  auto& r = Module1::records();
  s.bestand_zonder_video = true;
  // These fields hold the pipe's two nodes and the number of its film. The nodes are in the
  // opposite order in DATEN.TXT, and both that file and the film are found although their names
  // are in capitals.
  r.riool_waarden[3] = "P2";
  r.riool_waarden[5] = "P3";
  r.riool_waarden[23] = "12";
  testsupport::schrijf_bestand(p.video + "/DATEN.TXT", "P3 P2 x\n\t0:01:05\n");
  const std::string f = p.film_in_map("VIDEO012.MPG");
  s.huidig_filmpje = "12";
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.back(), f);
  EXPECT_TRUE(p.speler.posities.empty());  // the first load plays from the start
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.size(), 1u);
  EXPECT_EQ(p.speler.posities, std::vector<double>{65});
  // without its numbered film "Video.mpg", without that the black film
  r.riool_waarden[23] = "13";
  const std::string alle = p.film_in_map("Video.mpg");
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.back(), alle);
  std::filesystem::remove(alle);
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.back(), p.zwart);
}

// Logs the calls in order, since the viewer has to be set up before it can show a film. One call
// both shows and hides; the log tells them apart by "Show" or "Hide" before the list.
struct Viewer : platform::media::IPanoramoViewer {
  std::vector<std::string> roep;
  void CreateUse(QWidget*, const std::string& t) override { roep.push_back("CreateUse " + t); }
  void SetLang(const std::string&) override { roep.push_back("SetLang"); }
  void SetParent(QWidget*, QWidget*) override { roep.push_back("SetParent"); }
  void SetUnfoldedViewParent(QWidget*) override { roep.push_back("SetUnfoldedViewParent"); }
  void SetWindowPos(int, int, int, int b, int h) override {
    roep.push_back("SetWindowPos " + std::to_string(b) + " " + std::to_string(h));
  }
  void Show(QWidget*, bool tonen, const std::string& lijst) override {
    roep.push_back(std::string(tonen ? "Show " : "Hide ") + lijst);
  }
  void OpenUnfoldedView() override { roep.push_back("OpenUnfoldedView"); }
  void FreeUse(QWidget*) override { roep.push_back("FreeUse"); }
  void AddPanoramoViewerMenu(QWidget*, int, int) override {}
};

TEST(Filmspeler, APanoramicFilmPlaysInThePlayerUnderThePanoramicViewer) {
  Spelerproef p;
  auto& s = Module1::state();
  const std::string f = p.film_in_map("a.ipf");
  s.huidig_filmpje = "a.ipf";
  s.is_panoramafilm = true;
  // The decimal comma makes the start distance "0,0" in the list, and makes 3.456 come out as
  // "3,45".
  s.decimaalteken = ",";
  Viewer v;
  p.film.panoramaviewer = &v;
  p.film.LaadFilmpje();
  // the film is in the player as any film, with its timer
  EXPECT_EQ(p.speler.geopend, std::vector<std::string>{f});
  EXPECT_EQ(p.speler.stand_, platform::media::Mediabediening::Stand::loopt);
  EXPECT_TRUE(p.timer);
  EXPECT_TRUE(p.film.pano_toont);
  p.film.LaadFilmpje();
  EXPECT_EQ(p.speler.geopend.size(), 1u);  // the same film again only runs on
  p.film.zet_film_positie("0", "3.456");
  const std::string lijst = "\"\",\"" + f + "\",\"0,0\",\"0\",\"0\",\"0\",\"120\",\"1\"";
  // The first load does the whole set-up and sizes the window. The second load of the same film
  // repeats only the unfolded view and the list, and the click sends just a new list with its
  // distance.
  const std::vector<std::string> verwacht{"CreateUse ," + p.o.pad("prog"),
                                          "SetLang",
                                          "SetParent",
                                          "SetUnfoldedViewParent",
                                          "Show " + lijst,
                                          "OpenUnfoldedView",
                                          "SetWindowPos 100 100",
                                          "SetUnfoldedViewParent",
                                          "Show " + lijst,
                                          "OpenUnfoldedView",
                                          "Show \"\",\"" + f + "\",\"3,45\",\"0\",\"0\",\"0\",\"120\",\"1\""};
  EXPECT_EQ(v.roep, verwacht);
  // ... and the film moved by the distance over the pipe's 10 m
  EXPECT_EQ(p.speler.posities, std::vector<double>{6});
  EXPECT_TRUE(p.film.film_op_afstand_gezet);

  // the strip's line follows a panoramic film as any film
  p.film.film_op_afstand_gezet = false;
  Module1::doorlopend().film_posities = tabel({{"a", "0:00:00", 0, 0, "1"}, {"a", "0:00:10", 5, 0, "1"}});
  p.speler.positie_ = 4;
  p.film.Timer_filmpositie_Timer();
  // At 4 s of the 10 s to 5 m the distance is 2 m, so the line stands at 200.
  EXPECT_DOUBLE_EQ(p.lijn_y, 100 + 2 * 50);

  // an ordinary film after it closes the panoramic view
  v.roep.clear();
  s.is_panoramafilm = false;
  const std::string g = p.film_in_map("b.mpg");
  s.huidig_filmpje = "b.mpg";
  p.film.LaadFilmpje();
  // Closing is one call with an empty list; the viewer itself is not freed.
  EXPECT_EQ(v.roep, std::vector<std::string>{"Hide "});
  EXPECT_FALSE(p.film.pano_toont);
  EXPECT_EQ(p.speler.geopend.back(), g);
}

TEST(Filmspeler, AMissingPanoramicFilmClosesThePanoramicViewAndShowsTheBlackFilm) {
  Spelerproef p;
  auto& s = Module1::state();
  s.is_panoramafilm = true;
  s.huidig_filmpje = "weg.ipf";
  Viewer v;
  p.film.panoramaviewer = &v;
  // never started: nothing to close
  p.film.LaadFilmpje();
  EXPECT_TRUE(v.roep.empty());
  EXPECT_EQ(p.speler.geopend.back(), p.zwart);
  s.huidig_filmpje = "a.ipf";
  p.film_in_map("a.ipf");
  // An existing film first opens the view, so that the missing one after it has something to
  // close.
  p.film.LaadFilmpje();
  v.roep.clear();
  s.huidig_filmpje = "weg.ipf";
  p.film.LaadFilmpje();
  EXPECT_EQ(v.roep, std::vector<std::string>{"Hide "});
  EXPECT_EQ(p.speler.geopend.back(), p.zwart);
  // without a viewer a panoramic film plays as the wide-angle film it is
  Spelerproef q;
  // q's constructor has pointed the shared video folder at its own, so from here on the film is
  // looked up there; the flag and the name are set after it. No viewer is attached to q, and the
  // film must play without a message.
  Module1::state().is_panoramafilm = true;
  Module1::state().huidig_filmpje = "c.ipf";
  const std::string c = q.film_in_map("c.ipf");
  q.film.LaadFilmpje();
  EXPECT_EQ(q.speler.geopend.back(), c);
  EXPECT_TRUE(q.meldingen.empty());
}

}  // namespace
