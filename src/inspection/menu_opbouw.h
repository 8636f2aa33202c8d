#pragma once
// The menu bar of the inspection window as designed: every menu and item by its control name,
// with its Dutch design caption, its place and its state at design; and which items the working
// function shows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Inspectie {

enum class Menusoort {
  menu,      // a menu or submenu that holds items
  item,      // a command
  opdracht,  // a command of its own in the menu bar
};

// A printed report, by the window that prints it.
enum class Afdruk {
  strengrapport,   // the pipe reports (NEN or Belgian by the file's header), photo list and slope pages
  putrapport,      // the manhole reports
  fotobladen,      // the photo sheets
  overzichten,     // the overview lists with their contents page
  dagrapport,      // the day report
  hellinggrafiek,  // the slope graph's page of the viewer
  schadeverslag,   // the damage report of the repair advice
};

struct Menuregel {
  std::string naam;    // control name; an element of a menu array is "name_index"
  std::string ouder;   // the menu that holds it; empty for the menu bar
  std::string kaptie;  // design caption
  Menusoort soort = Menusoort::item;
  bool popup = false;          // a menu never shown in the menu bar, only opened at the pointer
  bool verborgen = false;      // invisible at design
  bool uitgeschakeld = false;  // disabled at design
  bool vinkbaar = false;       // one of a list whose choice carries a check mark
  // The reports a user prints from the window the item opens; every item of the reports menu says
  // so, an empty list where it prints nothing (it writes a file). No value: the item prints nothing.
  std::optional<std::vector<Afdruk>> afdrukken = std::nullopt;
};

// Every menu and item in menu order (a parent comes before its items).
const std::vector<Menuregel>& menu_opbouw();
const Menuregel* menuregel(std::string_view naam);

// Every report the menus lead to, once each, in menu order.
std::vector<Afdruk> afdruksoorten();

// Whether the working function shows an item: true in every function but the viewer function,
// or always; no value for an item whose visibility does not follow the working function.
std::optional<bool> zichtbaar_in_werkfunctie(std::string_view naam, const std::string& programmafunctie);
// The items whose visibility follows the working function.
const std::vector<std::string>& werkfunctie_items();

// The report and pipe menus that the inspection tab enables and the file tabs disable.
const std::vector<std::string>& inspectietab_menus();

}  // namespace Inspectie
