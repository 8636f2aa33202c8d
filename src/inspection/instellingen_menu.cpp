/*
 * Carries out the choices of the settings menu: folders, management system, vehicle, layout
 * editor, printer and fonts. Most choices are put in the program-wide state and written to the
 * settings section at the same moment, so that this session and the next agree; the vehicle number
 * goes to the state alone. Choosing a folder takes two steps, first the question in
 * mapkeuze_vragen and later mapkeuze_opslaan with the selected path, with the record from
 * mapkeuze() marking a choice in progress.
 */
#include "inspection/instellingen_menu.h"

#include "core/getallen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "inspection/apparaten.h"
#include "inspection/programmaversie.h"
#include "platform/printer.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/printers.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

#include <cstdlib>

namespace Inspectie {

namespace {
const char* const kMenuSectie = "frm_inspectie";

void sla_op(const std::string& sleutel, const std::string& waarde) {
  platform::SaveSetting(Module1::kApp, kMenuSectie, sleutel, waarde);
}

// These names must stay equal to the keys in the settings table, since the load reads the folders
// back by them.
const char* sleutel_van(Mapsoort soort) {
  switch (soort) {
    case Mapsoort::fotos: return "Foto_pad";
    case Mapsoort::videos: return "Video_pad";
    case Mapsoort::gebruikersbestanden: return "Gebruikersbestanden";
    case Mapsoort::beheer: return "Beheersysteem_pad";
  }
  return "";
}

// The global that holds the folder (the management file's folder is read from the key each time).
std::string* globaal_van(Mapsoort soort) {
  auto& s = Module1::state();
  switch (soort) {
    case Mapsoort::fotos: return &s.foto_pad;
    case Mapsoort::videos: return &s.video_pad;
    case Mapsoort::gebruikersbestanden: return &s.gebruikersbestanden;
    case Mapsoort::beheer: return nullptr;
  }
  return nullptr;
}

// The question with Yes, No and Cancel, Cancel the default.
constexpr int kVraag = platform::vbYesNoCancel + platform::vbDefaultButton3;

// The number as the system displays it: a blank in place of the sign of a positive number.
std::string getal_getoond(long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }
std::string getal_getoond(double n) {
  return n < 0 ? Module1::getal_naar_tekst(n) : " " + Module1::getal_naar_tekst(n);
}
}  // namespace

const char* mapkeuze_patroon(Mapsoort soort) {
  switch (soort) {
    case Mapsoort::fotos: return "*.jpg;*.bmp";
    case Mapsoort::videos: return "*.mpg;*.avi";
    case Mapsoort::gebruikersbestanden: return "*.*";
    case Mapsoort::beheer: return "*.rsc";
  }
  return "*.*";
}

// One record shared by the whole program. The first call also registers a callback that puts it
// back to its initial values; the static flag makes that registration happen once.
Mapkeuze& mapkeuze() {
  static Mapkeuze k;
  static const bool herstel = platform::herstel_aanmelden([] { k = Mapkeuze{}; });
  (void)herstel;
  return k;
}

// A returned path is where the selection should start, not yet the choice. No value means there is
// nothing to select: No has cleared the folder, Cancel has left it as it was. The shared record is
// not touched here, so bezig and soort must be set in it before mapkeuze_opslaan does anything.
std::optional<std::string> mapkeuze_vragen(Mapsoort soort, const std::string& geselecteerd) {
  auto& s = Module1::state();
  int antwoord = 0;
  std::string huidig;
  if (soort == Mapsoort::gebruikersbestanden) {
    // The standard place is the per-user folder the start-up made, whatever its letter case.
    const std::string basis = Module1::gebruikersmap_basis();
    const std::string standaard = platform::met_scheidingsteken(Module1::gebruikersmap_onder(basis));
    // An empty setting stands for the base folder, so that is what the question shows as the
    // current one.
    huidig = s.gebruikersbestanden.empty() ? basis : s.gebruikersbestanden;
    antwoord = platform::MsgBox(Module1::schermmelding(827) + platform::pad_als_tekst(huidig) + "\r\n" + Module1::schermmelding(246) +
                                    "\r\n" + Module1::schermmelding(828) + platform::pad_als_tekst(standaard),
                                kVraag);
  } else {
    const int nummer = soort == Mapsoort::fotos ? 163 : soort == Mapsoort::videos ? 164 : 309;
    antwoord = platform::MsgBox(Module1::schermmelding(nummer), kVraag);
  }
  if (antwoord == platform::vbNo) {
    // The management file has no global, so for that kind only the stored key is emptied.
    if (std::string* g = globaal_van(soort)) g->clear();
    sla_op(sleutel_van(soort), "");
    return std::nullopt;
  }
  if (antwoord != platform::vbYes) return std::nullopt;
  if (soort == Mapsoort::fotos || soort == Mapsoort::videos) platform::MsgBox(Module1::schermmelding(165));
  switch (soort) {
    case Mapsoort::fotos:
    case Mapsoort::videos:
      return platform::GetSetting(Module1::kApp, kMenuSectie, sleutel_van(soort), geselecteerd);
    case Mapsoort::beheer:
      return platform::GetSetting(Module1::kApp, kMenuSectie, sleutel_van(soort), platform::programmamap());
    case Mapsoort::gebruikersbestanden: return huidig;
  }
  return std::nullopt;
}

// False means only that a choice is in progress and nothing is selected; bezig then stays set, so
// the call can be repeated. Without a choice in progress it returns true and stores nothing.
bool mapkeuze_opslaan(const std::string& geselecteerd) {
  auto& k = mapkeuze();
  if (!k.bezig) return true;
  if (geselecteerd.empty()) return false;
  std::string waarde = geselecteerd;
  // The user-files folder is kept with a closing separator, the other kinds without: "/data/foto/"
  // is stored as "/data/foto". The length test keeps the root "/" from becoming empty.
  if (k.soort == Mapsoort::gebruikersbestanden) waarde = platform::met_scheidingsteken(waarde);
  else if (waarde.size() > 1 && waarde.back() == '/') waarde.pop_back();
  if (std::string* g = globaal_van(k.soort)) *g = waarde;
  sla_op(sleutel_van(k.soort), waarde);
  k.bezig = false;
  return true;
}

void beheersysteem_kiezen(int systeem) {
  Module1::state().beheersysteem = systeem;
  sla_op("Beheersysteem", std::to_string(systeem));
}

// Gives the menu item to tick and, from 6 up, the number to show with it: "3" gives item 3 without
// text, "12" gives item 5 with "12". Empty text, "0" and "3a" give no tick at all.
std::optional<Busvinkje> busvinkje(const std::string& bus_nummer) {
  if (bus_nummer.empty()) return std::nullopt;
  char* eind = nullptr;
  const long n = std::strtol(bus_nummer.c_str(), &eind, 10);
  if (eind == bus_nummer.c_str() || *eind != '\0' || n < 1) return std::nullopt;
  if (n >= 6) return Busvinkje{5, std::to_string(n)};
  return Busvinkje{static_cast<int>(n), {}};
}

// Only the state changes here; the number reaches the settings through
// apparaatinstellingen_opslaan. False tells the caller that the choice was refused and the tick
// should not move.
bool bus_kiezen(int item) {
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return false;
  }
  Module1::state().bus_nummer = std::to_string(item);
  return true;
}

namespace {
// The editor is a function handed in from outside and may be empty, at the start or after the
// registered callback has run, so callers test it before the call.
Layouteditor& layouteditor() {
  static Layouteditor e;
  static const bool herstel = platform::herstel_aanmelden([] { e = nullptr; });
  (void)herstel;
  return e;
}
}  // namespace

void layouteditor_instellen(Layouteditor editor) { layouteditor() = std::move(editor); }

void layout_openen(bool algemeen) {
  auto& s = Module1::state();
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return;
  }
  s.de_layout = algemeen ? "Algemeen" : "Z1";
  if (!algemeen) {
    // The start block: the editor stays open beside the window, the live picture untouched.
    if (layouteditor()) layouteditor()(false);
    return;
  }
  // Remembered before the preview is switched off, so that it comes back on only if it was on when
  // the editor was opened.
  const bool voorbeeld = s.fotokaart_aanwezig && s.foto_preview_aan;
  if (voorbeeld) Module1::fotokaart_voorbeeld(false);
  if (layouteditor()) layouteditor()(true);
  if (voorbeeld) Module1::fotokaart_voorbeeld(true);
}

// Printer and font are two separate choices: the printer is stored before the font dialog opens,
// so cancelling the font keeps the new printer.
void printer_kiezen() {
  auto& s = Module1::state();
  const auto overzicht = platform::printers();
  if (overzicht.namen.empty()) {
    platform::MsgBox(Module1::schermmelding(55));
    return;
  }
  // The choice is the program's printer only: the computer's default printer stays as it is.
  // the PDF file by its name in the user's language; the settings keep the name the program knows
  platform::MsgBox(Module1::schermmelding(829) + platform::printernaam_getoond(s.printer_object));
  const std::string gekozen = platform::dialogs().PrinterKiezen(overzicht.namen, s.printer_object);
  if (gekozen.empty()) return;
  s.printer_object = gekozen;
  platform::printer().DeviceName = s.printer_object;
  platform::MsgBox(Module1::schermmelding(829) + platform::printernaam_getoond(s.printer_object));
  sla_op("printernaam", s.printer_object);

  // With this file present the font is fixed at Verdana 9. The dialog still opens, but picking
  // Arial 10 gives two messages and Verdana 9 is stored all the same.
  if (s.dreskampbestand_aanwezig) {
    s.fontnaam_printer = "Verdana";
    s.fontgrootte_printer = 9;
  }
  auto font = platform::dialogs().LettertypeKiezen({s.fontnaam_printer, s.fontgrootte_printer}, true);
  if (!font) return;
  if (s.dreskampbestand_aanwezig) {
    if (font->naam != "Verdana") platform::MsgBox(font->naam + Module1::schermmelding(830) + s.klantprofiel);
    if (font->grootte != 9) platform::MsgBox(getal_getoond(font->grootte) + Module1::schermmelding(830) + s.klantprofiel);
    font = platform::Lettertype{s.fontnaam_printer, s.fontgrootte_printer};
  }
  sla_op("fontnaamprinter", font->naam);
  sla_op("fontgrootteprinter", Module1::getal_naar_locale_tekst(font->grootte));
  s.fontnaam_printer = font->naam;
  s.fontgrootte_printer = font->grootte;
}

// Cancelling changes nothing. The size is written in the locale's form, which the load reads back
// with maat_uit_tekst.
void schermlettertype_kiezen() {
  auto& s = Module1::state();
  const auto font = platform::dialogs().LettertypeKiezen({s.fontnaam_scherm, s.fontgrootte_scherm}, false);
  if (!font) return;
  sla_op("fontnaamscherm", font->naam);
  sla_op("fontgroottescherm", Module1::getal_naar_locale_tekst(font->grootte));
  s.fontnaam_scherm = font->naam;
  s.fontgrootte_scherm = font->grootte;
}

std::string versietekst() { return Module1::schermmelding(126) + "\n" + Module1::schermmelding(127) + programmaversie(); }

// Four fields separated by tabs. A screen of 1920 by 1080 gives 0, 0, 1080 and 1920, each with a
// leading blank. The zeros are written 0L because a plain 0 would be ambiguous between the long
// and double overloads.
std::string beheer_positie(long scherm_wijdte, long scherm_hoogte) {
  // Height before width: the management program reads them in this order.
  return getal_getoond(0L) + "\t" + getal_getoond(0L) + "\t" + getal_getoond(scherm_hoogte) + "\t" +
         getal_getoond(scherm_wijdte);
}

void beheer_positie_opslaan(long scherm_wijdte, long scherm_hoogte) {
  // The spelling of the key is part of the stored data; a corrected spelling would be a different
  // key.
  platform::SaveSetting("Kavorint_beheer", "Form2", "Posisite", beheer_positie(scherm_wijdte, scherm_hoogte));
}

}  // namespace Inspectie
