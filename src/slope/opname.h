#pragma once
// Recording a pipe's slope live: the slope file's block writer, the PC-side sampling of the
// universal recording window, the read-out of a unit that records the profile itself (the Tolm
// family and the Dumo-new unit) and the inclination calibration. The windows hold the texts; the
// recorders here read and write them, call the data unit with its errors trapped, draw on the
// window's picture box and append to the slope file.
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Tekenvlak;
}

class QObject;

namespace slope {

// ---- the slope file -------------------------------------------------------------------------

// The slope file of an inspection file: an existing companion whatever its letter case, else the
// path with its last three characters "HEL".
std::string opname_pad(const std::string& inspectiebestand);
// The header of a block: "*HELL," and the id with its blanks.
std::string opname_kop(const std::string& id);
// The blocks of the file whose header names the id (both trimmed); a missing file, one of less
// than 5 bytes and a "*HEL" line without "," count nothing.
int aantal_blokken(const std::string& pad, const std::string& id);

// The sample lines of the three recorders.
std::string pc_regel(double afstand, double helling, bool stapmeting);  // "####.##" , "0.#" / "0.###"
std::string tolm_regel(double afstand, const std::string& helling_tekst);  // "0.##" , the shown text
std::string dumo_regel(double afstand, double helling);  // "0.##" , the plain print form and a blank

// A block being recorded: the file made when missing, the header appended; then its lines.
class Opnamebestand {
 public:
  // False when the file cannot be made or appended to: the writer has said why, nothing is open.
  bool openen(const std::string& pad, const std::string& id);
  // A line or a read-out group appended whole; false when it could not be written (said once).
  bool schrijven(const std::vector<std::string>& regels);
  void sluiten() { pad_.clear(); }
  bool is_open() const { return !pad_.empty(); }
  const std::string& pad() const { return pad_; }

 private:
  std::string pad_;
  bool fout_gemeld_ = false;
};

// ---- the universal recording window -----------------------------------------------------------

// The texts of the window's fields, by control.
struct Opnamevelden {
  std::string Text2_0, Text2_1;       // "Afstand", "Helling"
  std::string Text3 = "5";            // "Middeling"
  std::string Text5, Text8, Text15;   // "Meetwaarde:", "Vastgelegd op:", "Ltot:"
  std::string Text6 = "25", Text7 = "1.4", Text9 = "0.5", Text10 = "12";
  std::string Text4;                  // "Mededelingen"
  std::array<std::string, 5> Text13;  // "Storing", "Metingen", "Elke...cm", "Aan / Uit", "Richting"
  std::string Text14, Text11, Text93; // "m1 laatste meting", running count, "Huidige ijking"
  std::string Text12 = "10";          // the step entry beside "Elke ... cm"
};

// The window's settings section.
inline constexpr const char* kSectie = "frm_helling_instant";

// Whether the Tolm-family unit records on the PC side under the profile in force.
bool pc_meting(int de_type);
// Whether the unit records the profile itself (the frames "Bediening" and the rest shown).
bool apparaatmeting(int de_type);
// Whether the sampling runs in step mode (types 4 and 10 under a step profile).
bool stapmeting(int de_type);

// The read-out of a Tolm group.
struct Groepuitkomst {
  enum class Soort { gelezen, geen_lengte, verkeerd_begin, te_kort, fout } soort = Soort::gelezen;
  int waarden = 0;              // values decoded
  std::vector<std::string> regels;  // the lines appended (none while calibrating)
};

class Liveopname {
 public:
  Opnamevelden v;
  std::vector<double> metingen = std::vector<double>(501, 0.0);  // slot 0 newest
  std::string startafstand;
  int soort_hel = 0, tolm_meetwaarde = 0;
  std::string ede7_type_helling = "digitaal";
  bool ijking_zichtbaar = false;  // the calibration frame "Voorbereiding" is shown
  Opnamebestand bestand;
  platform::Tekenvlak* vlak = nullptr;  // Picture1; none: nothing is drawn

  // The window's settings into the fields (load) and each field's own save.
  void instellingen_lezen();
  void middeling_gewijzigd();  // "0", negative or no number becomes "1"; saved

  // "Lees data uit" (Command5): one reading of distance and inclination, errors trapped. Whether
  // the last reading gave a distance and an inclination.
  void lees_data_uit();
  bool afstand_gelezen() const { return afstand_gelezen_; }
  bool helling_gelezen() const { return helling_gelezen_; }
  // One tick of the sampling timer: the reading, the moving average, and a sample plotted and
  // recorded when it is one. True when a line was appended.
  bool tik();
  // How long the unit may give nothing before the notices say so (seconds, by the monotonic clock).
  double stilte_seconden = 2.0;
  // Presets the distance counter to `waarde` metres by the counter type in force (port open only);
  // a driver lacking the member is shown once by its label.
  void afstand_zetten(double waarde);

  // The plot of the PC sampling (axes every 0.05 m, 50 each way) and of the device read-out
  // (10 each way); both put the drawing position at (0.95 W, H/2).
  void assen_tekenen(int lijnen = 50);

  // Tolm-family device read-out.
  void status_lezen();                  // "Status lezen"
  Groepuitkomst groep_uitlezen();       // "Lees data uit" of the "Hulpscherm"
  void bediening(int knop);             // Command9(0..5)
  // The status timer's tick: status, 0.1 s, and a read-out above `drempel` stored values.
  std::optional<Groepuitkomst> apparaat_tik(int drempel);

 private:
  double lengte() const;
  void punt(double x_meter, double hoogte_meter);
  // A unit that gives no distance or no inclination for `stilte_seconden` is shown in the notices
  // from the distance of its last reading; when it reads again, the notices name the gap.
  void stilte_bijhouden();
  bool afstand_gelezen_ = false, helling_gelezen_ = false;
  bool afstand2_gemeld_ = false;
  std::optional<std::chrono::steady_clock::time_point> stil_sinds_;
  bool stilte_gemeld_ = false;
  std::string laatste_afstand_;
};

// Reading a Tolm group reply and a status reply, without the window.
struct Tolmwaarde {
  int ruw = 0;
  double helling = 0;  // raw × 16.56832 / 1024 − c
  double reis = 0;     // travel from the start, metres
};
// The five status fields of a reply; none for a reply under 6 characters.
std::optional<std::array<std::string, 5>> tolm_status(const std::string& antwoord);
// The values of a group that begins 2, 32, 1: as many whole values as the reply holds of the
// count it announces. `stap_cm` and `vooruit` from the status; `reis` the last travel.
std::vector<Tolmwaarde> tolm_groep(const std::string& antwoord, double c, double stap_cm, bool vooruit, double reis);

// ---- the Dumo-new window -------------------------------------------------------------------

struct Dumowaarde {
  int ruw = 0;
  double helling = 0;  // 20 × raw / 255 − 10, raw above 256 as 126
  double reis = 0;
};
// The values of a reply that begins 6, 2, 7, 2: whole pairs of the byte count that the reply
// holds. None for a reply under 6 characters or with another beginning (`verkeerd` then true).
std::optional<std::vector<Dumowaarde>> dumo_groep(const std::string& antwoord, int exponent, bool terug, double reis,
                                                  bool* verkeerd = nullptr, int* bytes = nullptr);

// The Dumo-new window's recording, by its controls.
class Dumoopname {
 public:
  std::string Text10, Text6, Text7 = "1.4", Text9 = "0.5";
  std::string Text2_0, Text2_1, Text4;
  std::array<std::string, 3> Text5{"3", "1", "0"};  // step exponent, direction, "Begin op m:"
  std::string Text13_1;  // "Metingen": bytes stored in the unit
  std::string Text8;     // last travel
  Opnamebestand bestand;
  platform::Tekenvlak* vlak = nullptr;

  // "Zet afstand": the counter preset to the pipe length by the counter type in force.
  void afstand_zetten();
  // "Start meting" up to the unit's start: false (nothing started) for a length or scale of 0
  // or a slope file that cannot be written.
  bool starten(const std::string& pad);
  void status_lezen();  // "Status lezen"
  // "Lees data uit": the values decoded, drawn and appended; the number of values.
  int groep_uitlezen();
  // The poll: status, 0.1 s, a read-out above 25 stored bytes.
  void tik();
  // "Stop meting": the unit stopped, its last values read out, the file closed.
  void stoppen();
  bool loopt() const { return bestand.is_open(); }

 private:
  bool afstand2_gemeld_ = false;
};

// The grid of a recording's plot: heights every 0.05 m, `lijnen` each way from the middle, and a
// line at every whole metre of the pipe; the drawing position left at (0.95 W, H/2). Nothing but
// the position for a length or a scale of 0.
void assen_tekenen(platform::Tekenvlak* vlak, double lengte, double schaal, int lijnen);

// The live pictures of the photo and the capture card on again, as a recording window closes.
void previews_aan();

// Every wait of the recorders: on the monotonic clock while the window repaints. Tests put
// their own in place (restored with the program's start-up state). A close of the recording
// window (`wachtvenster_zetten`), of the program, or its end during a wait ends the wait at once;
// the close follows once the window's command in hand is done.
void wachten(int ms);
void wachtvenster_zetten(QObject* venster);
void wachten_instellen(std::function<void(int ms)> wachter);

// ---- the calibration ------------------------------------------------------------------------

// The steps of "voorbereiding": each "OK, verder" moves one on.
class Ijking {
 public:
  enum class Stap { dicht, plaat, meting1, gedraaid, meting2, resultaat };
  Stap stap() const { return stap_; }
  std::string meting1, meting2, uitkomst;  // Text91(0..2)

  // Opens at the plate; false (nothing opens) for a unit outside the Tolm family.
  bool openen(int de_type);
  // "OK, verder" with the "Helling" text shown now. Returns whether a measuring phase starts
  // (the window presses "IJking") or ends (stops the 50 ms timer), and on the results step the
  // value stored.
  struct Gevolg {
    bool fase_begint = false, fase_eindigt = false;
    std::optional<std::string> opgeslagen;
  };
  Gevolg verder(const std::string& helling);
  // "Afbreken": back to closed, nothing stored.
  void afbreken() { stap_ = Stap::dicht; }

 private:
  Stap stap_ = Stap::dicht;
};

}  // namespace slope
