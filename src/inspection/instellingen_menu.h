#pragma once
// The settings of the inspection window's menu "Instellingen" that hold folders, the management
// system, the overlay layouts, the vehicle number, the printer and the fonts, and the "Info"
// menu's version text and window reset. The window reads its controls and passes them on.
#include <functional>
#include <optional>
#include <string>

namespace Inspectie {

// The folders picked in the file browser.
enum class Mapsoort { fotos, videos, gebruikersbestanden, beheer };

// The file list's pattern while a folder of this kind is picked.
const char* mapkeuze_patroon(Mapsoort soort);

// A pick from its preparation until the button is pressed. Only the kind of the last preparation
// is stored; the browser's folder and pattern from before the first preparation are what the
// press puts back, however often the pick was prepared again.
struct Mapkeuze {
  bool bezig = false;
  Mapsoort soort = Mapsoort::fotos;
  std::string terug_map;
  std::string terug_patroon;
};
Mapkeuze& mapkeuze();

// The question before a pick. No clears the location (key written empty); Yes returns the folder
// the browser should select, `geselecteerd` being the folder selected now. Anything else: none.
std::optional<std::string> mapkeuze_vragen(Mapsoort soort, const std::string& geselecteerd);
// The button pressed with `geselecteerd` selected in the tree: stores the folder of the pick's
// kind and ends the pick. False (nothing stored, the pick goes on) when no folder is selected.
bool mapkeuze_opslaan(const std::string& geselecteerd);

// The management system 0..3: stored and put in the state.
void beheersysteem_kiezen(int systeem);

// The item of "Nummer bus" that carries the check mark for a stored vehicle number, with its
// caption; none for an empty, zero or non-numeric number. 6 or more show on item 5.
struct Busvinkje {
  int item = 0;
  std::string kaptie;
};
std::optional<Busvinkje> busvinkje(const std::string& bus_nummer);
// Choosing a vehicle number: refused in the viewer function (message 49, false).
bool bus_kiezen(int item);

// The overlay layout editor, shown modally (waits) or without waiting; replaceable until the
// editor itself exists, and for tests.
using Layouteditor = std::function<void(bool modaal)>;
void layouteditor_instellen(Layouteditor editor);
// "Layout DE algemeen" (`algemeen`) and "Layout begin blok".
void layout_openen(bool algemeen);

// The printer set-up and the printer font ("Printer"), and the screen font ("Scherm").
void printer_kiezen();
void schermlettertype_kiezen();

// "Versie": message 126, LF, message 127 and the version.
std::string versietekst();
// The management program's stored window position for a screen of this size (twips).
std::string beheer_positie(long scherm_wijdte, long scherm_hoogte);
void beheer_positie_opslaan(long scherm_wijdte, long scherm_hoogte);

}  // namespace Inspectie
