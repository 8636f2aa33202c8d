/*
 * Settles which folders, printer, fonts and video numbers the program uses, from the state, the
 * platform and the stored settings. A filled `gebruikersbestanden` in the state overrides both the
 * user folder and the temporary folder. The printer functions share `printer_object`:
 * standaard_printer_bepalen fills it, and printer_instellen takes it as the default for the stored
 * name, so the first belongs before the second.
 */
#include "core/mappen.h"

#include <cmath>

#include "core/getallen.h"
#include "core/tekst.h"
#include "core/module1.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/printers.h"
#include "platform/settings.h"

namespace Beheer_Module1 {

void gebruikersmap_bepalen(std::string& map) {
  const auto& s = Module1::state();
  // The configured folder is passed on exactly as it stands; only the derived one gets a separator
  // added.
  if (!s.gebruikersbestanden.empty()) {
    map = s.gebruikersbestanden;
    return;
  }
  map = platform::met_scheidingsteken(Module1::gebruikersmap_onder(Module1::gebruikersmap_basis()));
}

}  // namespace Beheer_Module1

namespace Module1 {

std::string gebruikersmap_basis() {
  std::string basis = platform::gebruikers_data_basis();
  if (basis.empty()) tijdelijke_map_bepalen(basis);
  return basis;
}

// An existing folder in another letter case, such as "kavorint", is used rather than a second one
// beside it. A plain file of that name does not count, and nothing is created here.
std::string gebruikersmap_onder(const std::string& basis) {
  if (auto bestaand = platform::zoek_zonder_hoofdletters(basis, "Kavorint");
      bestaand && platform::map_bestaat(*bestaand))
    return *bestaand;
  return platform::pad_samenvoegen(basis, "Kavorint");
}

void tijdelijke_map_bepalen(std::string& map) {
  map = platform::temp_pad();
  if (!state().gebruikersbestanden.empty()) map = state().gebruikersbestanden;
  map = platform::met_scheidingsteken(map);
}

std::string programmabestand(const std::string& naam) {
  return platform::bestaand_pad(platform::programmamap(), naam);
}

std::string stilbeeld_pad() { return programmabestand("voeg.jpg"); }

std::string standaard_printer_bepalen() {
  const auto overzicht = platform::printers();
  auto& s = state();
  // Emptied first, so that a name without a match leaves no earlier printer behind.
  s.printer_object.clear();
  // The name is the part before the first comma: "Laser,winspool,Ne00:" gives "Laser".
  std::string naam = overzicht.standaard.substr(0, overzicht.standaard.find(','));
  if (naam.empty() && !overzicht.namen.empty()) naam = overzicht.namen.front();
  if (naam.empty()) return {};
  const std::string groot = platform::cp1252_hoofdletters(naam);
  for (const auto& p : overzicht.namen) {
    // A part of the name is enough, so "LASER" also finds a longer name that holds it; the first
    // in the list wins.
    if (platform::cp1252_hoofdletters(p).find(groot) != std::string::npos) {
      s.printer_object = p;
      break;
    }
  }
  platform::printer().DeviceName = s.printer_object;
  return s.printer_object;
}

void printer_instellen() {
  auto& s = state();
  if (!s.printer_aanwezig) return;
  const std::string app = "Kartodeel_EN";
  const std::string sectie = "frm_inspectie";
  const std::string printernaam = platform::GetSetting(app, sectie, "printernaam", s.printer_object);
  s.fontnaam_printer = platform::GetSetting(app, sectie, "fontnaamprinter", "Arial");
  std::string grootte = platform::GetSetting(app, sectie, "fontgrootteprinter", "10");
  // A stored 16 becomes 8 and is saved, so the next reading finds 8; 15 is kept.
  if (getal_lezen(grootte) > 15) {
    grootte = "8";
    platform::SaveSetting(app, sectie, "fontgrootteprinter", "8");
  }
  s.fontgrootte_printer = getal_lezen(grootte);
  // Comes after the settings so that these values win; they are not saved.
  if (s.dreskampbestand_aanwezig) {
    s.fontnaam_printer = "Verdana";
    s.fontgrootte_printer = 9;
  }
  // The stored name must match exactly. If that printer is no longer in the list, `printer_object`
  // keeps its value.
  for (const auto& p : platform::printers().namen) {
    if (p == printernaam) {
      s.printer_object = p;
      break;
    }
  }
  // The print dialog opens on the program's printer.
  platform::printer().DeviceName = s.printer_object;
}

void schermlettertype_lezen(const std::string& venster_font, double venster_grootte) {
  auto& s = state();
  s.fontnaam_scherm = platform::GetSetting("Kartodeel_EN", "frm_inspectie", "fontnaamscherm", venster_font);
  s.fontgrootte_scherm = getal_lezen(
      platform::GetSetting("Kartodeel_EN", "frm_inspectie", "fontgroottescherm", getal_naar_tekst(venster_grootte)));
}

void fotomap_zoeken(std::string& map) {
  // Network paths, with two leading slashes or backslashes, are left as given and not looked up on
  // disk.
  if (map.rfind("//", 0) == 0 || map.rfind("\\\\", 0) == 0) return;
  if (platform::map_bestaat(map)) return;
  for (const char* ext : {".suf", ".SUF"}) {
    if (platform::map_bestaat(map + ext)) {
      map += ext;
      return;
    }
  }
  // A file system that tells letter case apart: any spelling of the extension counts.
  const auto scheiding = map.find_last_of('/');
  // "map/route" is split into "map" and "route"; a name without a slash is sought in the current
  // folder. Without a find `map` stays unchanged.
  const std::string ouder = scheiding == std::string::npos ? "." : map.substr(0, scheiding);
  const std::string naam = scheiding == std::string::npos ? map : map.substr(scheiding + 1);
  if (auto gevonden = platform::zoek_zonder_hoofdletters(ouder, naam + ".suf");
      gevonden && platform::map_bestaat(*gevonden))
    map = *gevonden;
}

// The name is trimmed so that blanks around it do not start a second count. A file without a
// stored counter starts from "0" and gets 1.
long videoteller_volgende(const std::string& inspectiebestand) {
  const std::string sleutel = "teller_videos_" + bijsnijden(inspectiebestand);
  const long teller = std::lround(getal_lezen(platform::GetSetting("Kartodeel_EN", "frm_inspectie", sleutel, "0"))) + 1;
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", sleutel, std::to_string(teller));
  return teller;
}

// Each call uses up a number, "1_0.mpg" and then "2_0.mpg", so a caller must keep the name it got.
std::string videoteller_naam(const std::string& inspectiebestand) {
  return std::to_string(videoteller_volgende(inspectiebestand)) + "_0.mpg";
}

}  // namespace Module1
