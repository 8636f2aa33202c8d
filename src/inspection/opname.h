#pragma once
// The film of each pipe or manhole during an inspection: the digital-video button drives the
// capture card (and the analogue recorder beside it), the recorder button drives the recorder
// alone when no card is present. Two one-second timers show the recorded size, the running time
// and the recorder's tape counter, and write the counter onto the video overlay. The start and end
// keys press the same buttons with `sneltoets_opname`, which answers every question without asking.
//
// The states are the window's state words `digvid_icoon` ("film_camera.gif" idle,
// "film_camera_rood.gif" recording, "film_camera_geel.gif" paused) and `recorder_icoon`
// ("recorder.gif", "recorder_rood.gif", "recorder_geel.gif"). Running time and pauses are kept on
// the monotonic clock, so that a recording across midnight keeps counting and the counter written
// into the observations is the film's own time.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Inspectie {

class Boomrijen;

inline constexpr const char* kDigvidRust = "film_camera.gif";
inline constexpr const char* kDigvidOpname = "film_camera_rood.gif";
inline constexpr const char* kDigvidPauze = "film_camera_geel.gif";
inline constexpr const char* kRecorderRust = "recorder.gif";
inline constexpr const char* kRecorderOpname = "recorder_rood.gif";
inline constexpr const char* kRecorderPauze = "recorder_geel.gif";
inline constexpr const char* kTimerDummyVideo = "Timer_dummy_video";
inline constexpr int kFilmAanwezig = 839;  // message number, in the user's language
inline constexpr int kZandloperBezig = 592;  // message number, in the user's language

// hh:mm:ss of a number of seconds, each part the last two digits of "00" + the number.
std::string seconden_naar_tijd(long seconden);

// The tape counter's warning: the background of `Label4` after a tick, from its colour before,
// the counter read now and the one before ("h:m:s"; missing parts count 0).
enum class Tellerkleur { wit, rood, blauw };
Tellerkleur tellerkleur(Tellerkleur vorige, const std::string& nieuw, const std::string& oud);

// The text of the overlay's video counter and where it goes: nothing unless the general layout
// has exactly its 68 items and the counter item (62) is shown.
struct Tellerplek {
  int kolom = 0;
  int rij = 0;
};
bool tellerplek(Tellerplek& plek);

// What the buttons and timers ask of the inspection window.
struct Opnamevenster {
  std::function<platform::Knoop*()> geselecteerd;
  std::function<void(int itemid)> selecteren;
  std::function<void()> focus;
  // The state words (the window's `digvid_icoon` and `recorder_icoon`).
  std::function<std::string&()> digvid_icoon;
  std::function<std::string&()> recorder_icoon;
  // The picture of a button from the image list: "Picture3" "dcwit"/"dcrood"/"dcgeel",
  // "Picture5" "recwit"/"recrood"/"recgeel".
  std::function<void(const std::string& knop, const std::string& plaatje)> plaatje;
  std::function<void(const std::string& paneel, bool zichtbaar)> tonen;
  std::function<bool()> digvid_knop_zichtbaar;
  // The digital button's own pointer: the hourglass while a stop is under way.
  std::function<bool()> zandloper;
  std::function<void(bool)> zandloper_zetten;
  std::function<void(const std::string& timer, bool aan)> timer_zetten;
  // A label or text box by its control name ("Label2", "Label9", "Label4", "Text2").
  std::function<void(const std::string& naam, const std::string& tekst)> tekst;
  std::function<void(Tellerkleur)> label4_kleur;
  std::function<void()> gebeurtenissen;
  // The monotonic clock in milliseconds, and the pause between two looks at it.
  std::function<int64_t()> klok;
  std::function<void()> pauze;
};

class Opnamebediening {
 public:
  Opnamebediening(platform::Boom& boom, Boomrijen& rijen);

  // The digital-video button and the recorder button.
  void Picture3_Click();
  void Picture5_Click();
  // The one-second ticks.
  void timer_digvid_Timer();
  void Timer_recorder_Timer();
  void Timer_dummy_video_Timer() {}

  // Running time of the recording in seconds (the pauses left out).
  int64_t verstreken_ms() const;

  Opnamevenster venster;
  // True while a start or end key presses a button: no question is asked.
  bool sneltoets_opname = false;
  std::string recorderteller;
  Tellerkleur label4 = Tellerkleur::wit;

 private:
  std::string& digvid();
  std::string& recorder();
  void plaatje(const std::string& knop, const std::string& naam);
  void timer(const std::string& naam, bool aan);
  void tonen(const std::string& paneel, bool zichtbaar);
  void tekst(const std::string& naam, const std::string& t);
  void focus();
  void gebeurtenissen();
  int64_t nu() const;
  // Lets events run once and then waits `ms` on the clock.
  void wachten(int ms);
  void starten(platform::Knoop* node);
  void pauzeren();
  void hervatten();
  void stoppen();
  // The film stopped being written while it ran: the recording ends and the crew is told.
  void filmfout(const std::string& tekst);
  bool stopvraag();
  // KanPauze, a failing read counting as True after its message.
  bool kan_pauze();
  void teller_naar_overlay(const std::string& tekst, bool profiel_uitzondering);

  platform::Boom& boom_;
  Boomrijen& rijen_;
  int64_t start_ms_ = 0;
  int64_t pauze_begin_ms_ = 0;
  int64_t pauze_totaal_ms_ = 0;
  bool gepauzeerd_ = false;
  bool bytes_fout_gemeld_ = false;
};

}  // namespace Inspectie
