#pragma once
// Every observation a crew codes passes through here. The edit command opens the observation
// window on the selected observation row: it pauses the live timers, takes a still of the camera
// view and keeps the tree on that row until the entry is done; the completion then puts the live
// work back as it was. The start and end keys mark the beginning and the end of a pipe or
// manhole: under the Belgian standard they write its automatic start and end lines, show the
// overlay blocks, start and stop the recording and count down before the crawler drives.
// The window installs its controls through `venster`; the steps stand here, so the window and
// the tests drive the same code.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Inspectie {

class Boombediening;
class Boomrijen;

// The window's timers that an entry or a key switches, by their control names.
inline constexpr const char* kTimerCamerapositie = "Timer_camerapositie";
inline constexpr const char* kTimerRecorder = "Timer_recorder";
inline constexpr const char* kTimerFilmpositie = "Timer_filmpositie";
inline constexpr const char* kTimerDigvid = "timer_digvid";
inline constexpr const char* kMeeloperControle = "meeloper_controle";

// What the entry and the keys ask of the inspection window.
struct Invoervenster {
  std::function<bool(const std::string& timer)> timer_loopt;
  std::function<void(const std::string& timer, bool aan)> timer_zetten;
  // The completion timer `waarneming_afwerken` on or off.
  std::function<void(bool aan)> afwerken_zetten;
  std::function<void()> focus;
  // Exam mode: the active window captured and saved as a JPEG file at `pad`; false with the
  // reason when it could not be written.
  std::function<bool(const std::string& pad, std::string& fout)> scherm_vastleggen;
  // The node-kind pick list, filled with `soorten`, shown modally; true when an entry was chosen
  // (the window puts its letter into the record's characterisation 1).
  std::function<bool(const std::vector<std::string>& soorten)> soort_put_kiezen;
  // The countdown box over the strip, and its caption.
  std::function<void(bool zichtbaar)> aftelvak_tonen;
  std::function<void(const std::string& tekst)> aftelvak_tekst;
  // The picture each recording button shows (their clicks are up-calls, core/haken.h).
  std::function<std::string()> digvid_icoon;
  std::function<std::string()> recorder_icoon;
  // Whether the digital recording button (Picture3) is shown.
  std::function<bool()> digvid_knop_zichtbaar;
  // Pending window events, and the monotonic clock the waits run on (milliseconds) with the
  // pause between two looks at it.
  std::function<void()> gebeurtenissen;
  std::function<int64_t()> klok;
  std::function<void()> pauze;
  // A wait of `ms` milliseconds on a timer while the window's events run (the completion's waits).
  std::function<void(int ms)> wachten;
  // The observation window hidden when it is still shown after its entry.
  std::function<void()> waarneming_venster_sluiten;
  // The window's key handler (the completion presses F8 for a finished pipe).
  std::function<void(int& keycode, int shift)> toets;
};

class Waarnemingsinvoer {
 public:
  Waarnemingsinvoer(platform::Boom& boom, Boomrijen& rijen, Boombediening& bediening);

  // "Waarneming bewerken": opens the observation window on the selected observation row.
  void Mnu_waarneming_bewerken_Click();
  // A double click in the tree (or on the strip).
  void TreeView1_DblClick();
  // The observation popup opens: the next row click builds the table and the strip anew.
  void mnu_waarneming_Click();
  // "Klap alles in" of the observation popup.
  void mnu_waarneming_klap_in_Click();
  // One tick of the completion timer; true when the entry is done and the timer stops.
  // `verwijderen` deletes the selected observation row (the tree's own delete). A tick while the
  // observation window is open, while a call on the data unit is under way or while a completion
  // runs does nothing. The completion stops the timer at once, puts the live work back on every
  // way out, checks the distance of a start node, end node or abandonment, offers to stop the
  // recording there, closes a finished Belgian pipe with its end line and draws the pipe again.
  bool waarneming_afwerken_Timer(const std::function<void()>& verwijderen);
  // The program ends during an entry: the entry ends as Esc ends it, without a question. The
  // entry's row, while it holds only its code's first letter (a new observation, "12.50 : B"), is
  // deleted with `verwijderen` as Annuleren deletes it; a row coded before keeps its line.
  void invoer_afbreken(const std::function<void()>& verwijderen);

  // A new observation of the selected pipe or manhole (or of the selected observation's) at the
  // camera's distance: `ingave_c` is empty or three characters whose last two follow the prefix
  // letter, and comes back as the code with its prefix. The line is appended at once and the
  // observation window opened on it; true when it was. Under the Belgian standard the first
  // press on a pipe or manhole without rows may write only its start line.
  bool nieuwe_waarneming(std::string& ingave_c);

  // F5 and F4 on the selected row; true when the key handler stops there.
  bool start_toets(platform::Knoop* node);
  bool eind_toets(platform::Knoop* node);

  Invoervenster venster;
  // Whether each paused timer ran when the entry began; the completion sets them back.
  bool timerstand_camerapositie = false;
  bool timerstand_recorder = false;
  bool timerstand_filmpositie = false;
  bool timerstand_digvid = false;
  // F5 is at work (the overlay writer of observations keeps still), and a key has accepted its
  // row (the recording buttons take their answers without asking).
  bool start_bezig = false;
  bool start_eind_bezig = false;

 private:
  bool afwerken_bezig_ = false;
  bool cd_gemeld_ = false;
  struct Invoerrij {
    int id = 0;
    int ouder = 0;
    std::string sleutel;  // file and position of its line
  } rij_;
  bool timer_loopt(const char* naam) const;
  void timer_zetten(const char* naam, bool aan);
  void focus();
  void gebeurtenissen();
  int64_t nu() const;
  // Lets events run until the clock reaches `einde`.
  void wachten_tot(int64_t einde);
  // The completion's one-second waits.
  void wachten(int ms);
  // The completion's steps after the entry (waarneming_afwerken.cpp).
  void live_terug();
  void afwerken(const std::string& code);
  // The row of the entry being completed, wherever a refresh of its pipe put it.
  platform::Knoop* invoerrij() const;
  bool afstand_herschrijven(platform::Knoop& knoop, double afstand, const std::string& code);
  void opname_aanbieden(platform::Knoop* eigenaar, const platform::Knoop& knoop, const std::string& gecodeerd);
  void eindregel_toevoegen(platform::Knoop* eigenaar);
  // A write to a file on a CD or DVD is refused; the completion says so once.
  bool op_cd(const std::string& cel);
  void stilbeeld_nemen();
  // The automatic lines of a key ("Start" or "End") under `node` in direction `richting`; the
  // distance is read just before the end line when `afstand_lezen` is set.
  void automatische_regels(platform::Knoop* node, bool start, const std::string& richting, bool afstand_lezen);
  int regel_invoegen(platform::Knoop* node);
  void aftellen();
  // The three live timers back on after a key stopped early.
  void timers_terug(bool camerapositie);

  platform::Boom& boom_;
  Boomrijen& rijen_;
  Boombediening& bediening_;
};

// The code an observation row opens with: the caption after its first ":" (the whole caption
// without one) when it is longer than 10 characters; otherwise "B" under a pipe, "D" under a
// manhole, else the caption. Trimmed.
std::string waarnemingscode_van(const platform::Knoop& node);

// The row under `ouder` that holds the line of `cel` (the same file and byte position), wherever
// a refresh of the pipe or manhole put that line; nullptr when no row holds it.
platform::Knoop* rij_van_regel(const platform::Knoop* ouder, std::string_view cel);

// An observation row's caption ("distance: code") as the completion reads it. The distance is the
// number before the first ":" (0 when there is none). The coded part is the code after the ":"
// without its last character, blanks removed, taken only when the caption is more than four
// characters longer than the part up to the ":"; "10.00 : BCEA" gives "BCE", "10.00 : BCD" none.
// The whole code is all after the ":", blanks removed, when the caption is more than three
// characters longer. Both stay empty without a ":".
struct Knooptekst {
  double afstand = 0;
  std::string gecodeerd;
  std::string hele_code;
};
Knooptekst knooptekst_lezen(const std::string& tekst);

// The codes whose distance the completion checks: start node "BCD", end node "BCE" and
// abandonment "BDC".
bool is_knooppunt(const std::string& gecodeerd);

// The distance a start node, end node or abandonment at `d` must take beside the observations of
// its direction, whose distances run from `min` to `max` (the row itself included), with the
// message that says so (299 or 300). `richting1` for a row of inspection direction "1" (image 0).
// Empty when `d` stands.
struct Afstandcorrectie {
  int melding = 0;
  double afstand = 0;
};
std::optional<Afstandcorrectie> knooppuntafstand(const std::string& gecodeerd, bool richting1, double d, double min,
                                                 double max);

// Whether a row coded `ander` completes a new row coded `nieuw`: the end node completes a start
// node and the other way round, and either completes an abandonment.
bool is_tegenhanger(const std::string& nieuw, const std::string& ander);

// Whether a pipe is finished by its node rows: start and end node present and no abandonment;
// with exactly two abandonments and no end line yet the crew is asked (message 193).
enum class Afgerond { nee, ja, vragen };
Afgerond streng_afgerond(bool startknoop, bool eindknoop, int afbrekingen, bool eindregel);

// Whether the line of a row (its cell 1000) lies on a CD or DVD, where nothing is written.
bool knoop_op_cd(std::string_view cel);

// The node kinds offered for a start or end node code ("BCD", "BCE"): after each code-table row
// whose code is the node code, the texts (column 4) of the rows that follow while their code
// begins with it.
std::vector<std::string> knooppuntsoorten(const std::string& code);

// The distance counter preset of F5's "No": 0, or 0.01 on data-unit type 6, with its text
// ".00" or ".01" with "." whatever the locale.
struct Afstandvoorzet {
  double waarde = 0;
  std::string tekst;
};
Afstandvoorzet afstandvoorzet(int de_type);
// Presets the counter in use to `waarde`: the data unit's (and its second one as well when
// `tweede_teller_ook`), the pulse counter's in pulses, or the data unit's second counter, by
// `alt_teller_type`. A failure is shown as "zettekst: " and its description, and gives false: the
// counter was not set.
bool afstand_voorzetten(double waarde, bool tweede_teller_ook = false);
// Pulses for a distance: the distance times the pulses per metre, halves to the even neighbour.
long pulsen_voor_afstand(double afstand, int pulsen_meter);

}  // namespace Inspectie
