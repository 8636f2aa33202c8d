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

struct Menuregel {
  std::string naam;    // control name; an element of a menu array is "name_index"
  std::string ouder;   // the menu that holds it; empty for the menu bar
  std::string kaptie;  // design caption
  Menusoort soort = Menusoort::item;
  bool popup = false;          // a menu never shown in the menu bar, only opened at the pointer
  bool verborgen = false;      // invisible at design
  bool uitgeschakeld = false;  // disabled at design
  bool vinkbaar = false;       // one of a list whose choice carries a check mark
};

// Every menu and item in menu order (a parent comes before its items).
const std::vector<Menuregel>& menu_opbouw();
const Menuregel* menuregel(std::string_view naam);

// Whether the working function shows an item: true in every function but the viewer function,
// or always; no value for an item whose visibility does not follow the working function.
std::optional<bool> zichtbaar_in_werkfunctie(std::string_view naam, const std::string& programmafunctie);
// The items whose visibility follows the working function.
const std::vector<std::string>& werkfunctie_items();

// The report and pipe menus that the inspection tab enables and the file tabs disable.
const std::vector<std::string>& inspectietab_menus();

}  // namespace Inspectie
