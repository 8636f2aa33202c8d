#pragma once
// The settings of the inspection window (section "frm_inspectie" of application "Kartodeel_EN"):
// every key with its kind and default, the conversions of their stored texts, and the reading
// of the section into the program-wide state when the window loads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Inspectie {

inline constexpr const char* kApp = "Kartodeel_EN";
inline constexpr const char* kSectie = "frm_inspectie";

// How a key's text is read: a whole number, free text, "True"/"False", or a number with
// decimals in the locale's form.
enum class Soort { geheel, tekst, waarheid, maat };

struct Sleutel {
  const char* naam;
  Soort soort;
  const char* standaard;  // nullptr: the key reads as the empty text when missing
};

// Every fixed key of the section. The numbered families ("Lijst_printen0".."15", ...) and
// "teller_videos_" + path are found through sleutel_zoeken.
const std::vector<Sleutel>& sleutels();
// The key of a name, regardless of letter case ("video" and "Video" name one key); nullptr for
// a name the section does not know.
std::optional<Sleutel> sleutel_zoeken(std::string_view naam);

// Conversions of stored texts. Unreadable texts give no value; the caller uses the default.
// A whole number may be stored with decimals (rounded, halves to even); decimals are read with
// the locale's separator or with "." (a section may outlive a change of locale).
std::optional<int> geheel_uit_tekst(std::string_view tekst);
std::optional<double> maat_uit_tekst(std::string_view tekst);
std::optional<bool> waarheid_uit_tekst(std::string_view tekst);
std::string waarheid_tekst(bool waarde);  // "True" / "False"
std::string maat_tekst(double waarde);    // decimals in the locale's form

// Reading and writing by key name, with the key's default from the table.
std::string tekst_lezen(const std::string& naam);
std::string tekst_lezen(const std::string& naam, const std::string& standaard);
int geheel_lezen(const std::string& naam);
double maat_lezen(const std::string& naam);
bool waarheid_lezen(const std::string& naam);
void tekst_opslaan(const std::string& naam, const std::string& waarde);
void geheel_opslaan(const std::string& naam, int waarde);
void maat_opslaan(const std::string& naam, double waarde);
void waarheid_opslaan(const std::string& naam, bool waarde);

// One-time renumbering of the card types (the old photo-card numbers 4 and 5 and the old
// capture-card number 4). Applies to the values given; tells whether it ran.
bool kaarten_hernummeren(int& fotkaart_type, int& digvidkaart_type);

// Exam mode: no devices, the Belgian standard and photo numbering, no alternative folders.
// The values are the session's; the user's stored device settings stay as they are.
void examenwaarden_toepassen();
// The keys that exam mode overrides; the shutdown does not store them while exam mode runs.
bool door_examen_bepaald(std::string_view naam);

// Whether asking the file system for a folder succeeds. A folder that merely does not exist
// does; a malformed path, or a folder whose place is unreachable (its parent is gone, as on a
// removed drive, or access fails), does not.
bool map_opvraagbaar(const std::string& map);

// What the load handler found, for the window's controls.
struct LaadUitkomst {
  int waarneming_poetsen_interval = 5000;  // milliseconds
  bool timer_lees_beheer = false;
};

// Reads the section into the program-wide state in the order of the window's load: the no-writes
// switch, exam values, the devices with the one-time card renumbering, ports, vehicle, photo
// numbering, screen font (defaults: the window's own), management link, standard, folders (with
// their tests and messages), integrity and the scanner link. Clears "Beheersysteem_vorige_streng".
LaadUitkomst instellingen_lezen(const std::string& venster_font = "MS Sans Serif", double venster_grootte = 8.25);

// The start folder of the file browser (root of the folder tree and the path to show).
struct Startmap {
  std::string wortel;
  std::string pad;
};
// In the inspecting function "rootfolder_i" (in exam mode the exam folder), in the viewer
// function "rootfolder_r"; empty gives the program folder. A folder named on the command line
// wins (not in exam mode).
Startmap startmap_kiezen(const std::string& programmafunctie, bool examenmodus, const std::string& examenmap,
                         const std::string& opdrachtregelmap);
// The folder the file list shows: the path when it is a folder, else the program folder.
std::string bestandslijst_map(const std::string& pad);

// The exam folder (under the per-user folder), its report folder and the exam file's name.
std::string examenmap();
inline constexpr const char* kExamenBestand = "Examen.SUF";
inline constexpr const char* kExamenRapportmap = "Rapporten";

// The device and photo settings that the shutdown stores in the inspecting function, in their
// order, with the display time of an observation text (milliseconds).
void apparaatinstellingen_opslaan(int standtijd_waarneming);

}  // namespace Inspectie

namespace Inspectie {
// The two lines of the exam file (a Belgian header line and one pipe line, SUF-RIB 2.0 widths),
// each ending in CR LF.
std::string examenbestand_inhoud();
}  // namespace Inspectie
