#pragma once
// The submenu "Instellen hardware" of the inspection window, without the window: which devices
// and ports the vehicle carries, the drivers' own windows, the photo numbering and the options of
// the live work. Each handler works on the program-wide state and the settings, and shows its
// own boxes. A device choice only records the value; the next start of the working function
// creates the objects by it.
#include "inspection/apparaten.h"

#include <optional>
#include <string>
#include <vector>

namespace Inspectie {

// A one-of-many list of the menu: items "reeks_eerste" to "reeks_laatste", the item `waarde`
// carries the check mark (none when the value lies outside the list).
struct Vinklijst {
  std::string reeks;
  int eerste = 0;
  int laatste = 0;
  int waarde = 0;
};

// The device and port choices: data unit, recorder, the recorder's counter on the monitor,
// capture card, photo card, and the ports of the data unit and the recorder.
enum class Apparaatkeuze { de, videorecorder, teller_op_monitor, digitale_videokaart, fotokaart, poort_de, poort_video };
// The menu array of a choice ("mnu_instelleingen_instellen_hardware_DE_x", ...).
std::string keuze_reeks(Apparaatkeuze keuze);
// In the viewer function message 49 and nothing else; otherwise the global and its key get the
// item number. A type whose driver is not installed is stored all the same, with one box that
// says so.
void apparaat_kiezen(Apparaatkeuze keuze, int nummer);

// Opening "Instellen hardware": in the viewer function message 49 and no lists; otherwise the
// twelve lists in the order they are marked. With the scanner link on, its client is loaded.
std::vector<Vinklijst> instellen_hardware_openen();
// Opening "Communicatie poorten": in the viewer function message 49 and no lists.
std::vector<Vinklijst> communicatiepoorten_openen();
// Opening "Foto": the numbering scheme, in every working function.
Vinklijst foto_openen();

// The "Bediening" items: the driver's own test and settings window. A missing object or driver
// is told with the call's label and what is missing.
enum class Bediening { de, videorecorder, digitale_videokaart, fotokaart };
void bediening_tonen(Bediening welke);

// Chooses the photo numbering scheme (also called by the photo naming with 1). The running
// number and fotonum.cfg stay as they are.
void fotonummering_zetten(int soort);
// "Zelf beginnummer bepalen": the number of the next photo, kept in the settings and in
// fotonum.cfg of the open file's photo folder.
void zelf_beginnummer_bepalen();

// List options without side effects beyond their key (and the global where one exists).
enum class Optie { integriteit, voegwijdte, waarneming_op_digitale_foto, inlaten_meten };
std::string optie_reeks(Optie optie);
void optie_kiezen(Optie optie, int nummer);

// The free-text items, asked in an input box and stored as typed once they pass their check.
enum class Vrije_tekst { laserpuntafstand, tekstgrootte, sneltoetsen };
void vrije_tekst_vragen(Vrije_tekst welke);

// "Standtijd waarneming": asks the display time in seconds with `interval` (milliseconds) as the
// proposal; the new interval, stored, or none when nothing changes.
std::optional<int> standtijd_vragen(int interval);

// "RPP-Online": 0 on (the scanner client is loaded), 1 off.
void rpp_online_kiezen(int nummer);
// "Alternatieve afstandmeter": 0 none, 1 the outside counter (created and started at once),
// 2 the data unit's second counter. The distance correction is dropped.
void alternatieve_afstandmeter_kiezen(int nummer);
// Creates the outside counter into `alt_teller` and starts it with 0, 0, -1, 0; a failure, also a
// missing driver, is told after "alt_teller.teller_starten: ".
void afstandteller_starten();
// Why a device of a kind has no object: nothing chosen, its driver missing (by type and
// component name), or not started.
std::string apparaat_ontbreekt(Apparaatsoort soort, int type);
// "Pulsen per meter".
void pulsen_per_meter_vragen();

// The box shown when a chosen device's driver is not installed, after the item's caption: a
// message number, in the user's language.
inline constexpr int kNietGeinstalleerd = 817;

}  // namespace Inspectie
