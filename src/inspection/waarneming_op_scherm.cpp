/*
 * Builds the text of the current observation in a grid of fixed-width lines and sends the lines in
 * use to the overlay of the data unit. The code table, the shared records and the layout setting
 * supply what is shown and where; the unit's type decides how each line is addressed. The grid
 * outlives the call, because the later cleaning tick reads it to find the lines to blank on type
 * 5. On other types that tick writes the block of the pipe or manhole instead. Window events run
 * between the steps, so shared state can change along the way.
 */
#include "inspection/waarneming_op_scherm.h"

#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/codetabel.h"
#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/karakterisering.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "inspection/knoopsoort.h"
#include "inspection/overlay_schrijver.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"

#include <chrono>
#include <thread>
#include <vector>

namespace Inspectie {
namespace {

using Regels = std::array<std::string, kOverlayregels>;
using Plaatsing = Module1::klantprofiel::Type9Plaatsing;
using Klok = std::chrono::steady_clock;

// Each line is exactly `kOverlaybreedte` characters long, which `plaatsen` relies on. The second
// static registers the reset to blanks just once, at the first use of the grid.
Regels& regels() {
  static Regels r = [] {
    Regels leeg;
    leeg.fill(std::string(kOverlaybreedte, ' '));
    return leeg;
  }();
  static const bool herstel = platform::herstel_aanmelden([] { r.fill(std::string(kOverlaybreedte, ' ')); });
  (void)herstel;
  return r;
}

// A field never written holds code-0 bytes; it counts as blank like one of blanks.
bool blanco(std::string_view t) { return t.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos; }

// A code-table text without its first two characters (the level's letters); a shorter text is empty.
std::string zonder_letters(const std::string& t) { return blanco(t) || t.size() <= 2 ? std::string() : t.substr(2); }

// The value of a code character: its digit, a letter counts as 0.
int cijfer(const std::string& c, std::size_t i) { return i < c.size() && c[i] >= '0' && c[i] <= '9' ? c[i] - '0' : 0; }

// The class digit is the fourth character, but for BAJ and BAI codes the fifth, whose text then
// replaces an earlier one. "BAJA2" with quantities 30 and 20 gives message 225 followed by ": 2
// (30/20 mm)"; "BAJC2" with quantity 5 gives ": 2(5 gr)".
std::string klassetekst(const std::string& c) {
  const auto& r = Module1::records();
  const std::string klasse = Module1::melding(225) + ": ";
  std::string t;
  if (cijfer(c, 3) > 0) {
    // the Belgian standard shows no class 1
    if (!(Module1::state().inspectiesysteem == 1 && c[3] == '1')) t = klasse + c[3];
  }
  if (c.starts_with("BAJ") && cijfer(c, 4) > 0) {
    t = klasse + c[4];
    const double kwan1 = Module1::getal_lezen(r.waar_kwan1.str());
    if (c.starts_with("BAJA") && kwan1 > 0) {
      t += " (" + Module1::bijsnijden(r.waar_kwan1.str());
      if (Module1::getal_lezen(r.waar_kwan2.str()) > 0) t += "/" + Module1::bijsnijden(r.waar_kwan2.str());
      t += " mm)";
    }
    if (c.starts_with("BAJC") && kwan1 > 0) t += "(" + Module1::getal_naar_locale_tekst(kwan1) + " gr)";
  }
  if (c.starts_with("BAI") && cijfer(c, 4) > 0) t = klasse + c[4];
  return t;
}

// The texts of the code's levels 3 to 6 from the code table; a later row overrides an earlier one.
std::array<std::string, 4> niveauteksten(const std::string& code) {
  // The added blanks let a short code be cut at every level. "BABAC" is looked up as "BAB",
  // "BABA", "BABAC" and "BABAC "; the last matches only a table code with that same blank.
  const std::string c = code + "     ";
  const auto& tabel = Module1::codetabel();
  std::array<std::string, 4> t;
  // A negative count is taken as 0 and a count beyond the table is cut to its size, so the index
  // stays valid.
  const std::size_t aantal = std::min<std::size_t>(static_cast<std::size_t>(std::max(tabel.aantal, 0)), tabel.rijen.size());
  for (std::size_t i = 0; i < aantal; ++i) {
    const auto& rij = tabel.rijen[i];
    // Column n of a row holds the text of level n, so the text for a code of length n lands in
    // `t[n - 3]`.
    for (std::size_t n = 3; n <= 6; ++n)
      if (rij[11] == c.substr(0, n)) t[n - 3] = rij[n];
  }
  return t;
}

std::string itemtekst(int item, const std::array<std::string, 4>& niveau, const std::string& code) {
  const auto& r = Module1::records();
  const auto& s = Module1::state();
  const std::string klok1 = r.waar_klok1.str(), klok2 = r.waar_klok2.str();
  switch (item) {
    case 55: return zonder_letters(niveau[0]);
    case 56: return klassetekst(code);
    case 57: return zonder_letters(niveau[1]);
    case 58: return zonder_letters(niveau[2]);
    case 59: return zonder_letters(niveau[3]);
    case 60: {
      if (blanco(klok1)) return {};
      std::string t = Module1::melding(226) + ": " + klok1;
      // Type 2 gets both clock positions in one item, "03 - 09" after the label. Other types get
      // the second through item 61, which has its own place in the layout.
      if (s.de_type == 2 && !blanco(klok2)) t += " - " + klok2;
      return t;
    }
    case 61: return s.de_type != 2 && !blanco(klok2) ? " - " + klok2 : std::string();
    case 62: return blanco(r.waar_videotijd.str()) ? std::string() : Module1::melding(227) + ": " + r.waar_videotijd.str();
    case 63: return blanco(r.waar_foto.str()) ? std::string() : Module1::melding(228) + ": " + r.waar_foto.str();
    case 64: return blanco(r.waar_opmerking.str()) ? std::string() : Module1::melding(229) + ": " + r.waar_opmerking.str();
    case 65: return s.alt_teller_type == 1 ? r.waar_afstand.str() + " m" : std::string();
    case 66: {
      if (blanco(r.waar_kar3.str())) return {};
      std::string kar = r.waar_kar3.str();
      Module1::karakterisering_vertalen(code, kar);
      // Only what follows the first "=" is shown: "A=links" becomes "links", and a text without
      // "=" stays whole.
      const auto is = kar.find('=');
      return is == std::string::npos ? kar : kar.substr(is + 1);
    }
    default: return {};
  }
}

// The text into its line from the column on; what lies outside the overlay is left out.
void plaatsen(Regels& r, int rij, int kolom, const std::string& t) {
  if (rij < 0 || rij >= kOverlayregels || kolom < 0 || kolom >= static_cast<int>(kOverlaybreedte)) return;
  auto& regel = r[static_cast<std::size_t>(rij)];
  const std::size_t van = static_cast<std::size_t>(kolom);
  // A text that runs past the right edge is cut: three columns before the edge, five characters
  // become three. Replacing as many characters as are put in keeps the line's width.
  const std::size_t n = std::min(t.size(), kOverlaybreedte - van);
  regel.replace(van, n, t.substr(0, n));
}

void gebeurtenissen() {
  // The hook may be empty; the waits then go on without events.
  if (const auto& g = Module1::haken().gebeurtenissen) g();
}

// Waits on the monotonic clock while the window's events run, without spinning.
void wachten(std::chrono::milliseconds duur) {
  const auto einde = Klok::now() + duur;
  while (Klok::now() < einde) {
    gebeurtenissen();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

const std::array<std::string, kOverlayregels>& overlayregels() { return regels(); }

Waarnemingtekst waarneming_op_scherm_zetten(bool boom_toetsactie_bezig) {
  auto& s = Module1::state();
  Waarnemingtekst uit;
  // 1.
  if (!s.de_poort_open || boom_toetsactie_bezig) return uit;
  // 2.
  auto& r = regels();
  r.fill(std::string(kOverlaybreedte, ' '));
  // 3, 4, 5.
  Module1::haken().toestandsklasse_bepalen();
  // A copy, so that events run in the loops below cannot change the code halfway through the
  // texts.
  const std::string code = s.waarnemingscode;
  auto niveau = niveauteksten(code);
  // A level 5 text that mentions "bijlage B" is kept only for the materials AG, AH and AX.
  const std::string materiaal = Module1::records().riool_waarden[28];
  if (materiaal != "AG" && materiaal != "AH" && materiaal != "AX" && niveau[2].find("bijlage B") != std::string::npos)
    niveau[2].clear();
  // 6, 7.
  const auto posten = Module1::layout_lezen(Module1::layout_instelling(Module1::kLayoutAlgemeen));
  // Set before the layout is checked, so it also holds when the layout is refused;
  // `poetsen_starten` is set only after the lines have been through the writing step.
  uit.bedrijf_tonen = true;
  // Items are found by their number as index, up to 66 below, so a layout of another length cannot
  // be used.
  if (posten.size() != static_cast<std::size_t>(Module1::kLayoutItems)) {
    platform::MsgBox(Module1::schermmelding(60));
    return uit;
  }
  // 8.
  std::vector<int> rijen;
  for (int i = 55; i <= 66; ++i) {
    const auto& p = posten[static_cast<std::size_t>(i)];
    if (!p.getoond()) continue;
    // Several items can share a row, so each row is noted once. Where their columns overlap, the
    // item with the higher number overwrites the lower one.
    if (p.rij >= 0 && p.rij < kOverlayregels && std::find(rijen.begin(), rijen.end(), p.rij) == rijen.end())
      rijen.push_back(p.rij);
    const std::string t = itemtekst(i, niveau, code);
    if (!t.empty()) plaatsen(r, p.rij, p.kolom, t);
    gebeurtenissen();
  }
  Overlayschrijver w(Module1::apparaten().objde);
  const int type = s.de_type;
  // 9. the rows in use cleared first; a clearing that hangs offers to switch the unit off
  if (type != 4 && type != 9 && type != 10 && type != 12) {
    for (const int rij : rijen) {
      if (blanco(r[static_cast<std::size_t>(rij)])) continue;
      // The time is taken per row, so many quick clearings together do not count as a hang; one
      // that lasts over a second does.
      const auto begin = Klok::now();
      // Tested again for each row, since the events and the switching off in this loop may have
      // changed the port's state.
      if (s.de_poort_open) w.zettekst(1, rij, std::string(kOverlaybreedte, ' '));
      if (Klok::now() - begin > std::chrono::seconds(1)) Module1::datamenging_uitzetten();
      gebeurtenissen();
    }
  }
  // 10.
  const auto plaatsing = Module1::klantprofiel::type9_plaatsing();
  for (int n = 0; n < kOverlayregels; ++n) {
    const std::string& regel = r[static_cast<std::size_t>(n)];
    if (blanco(regel)) continue;
    // The line is not blank here, so a last character is always found. Cutting and translating
    // work on a copy; the grid keeps the full-width line.
    std::string t = regel.substr(0, regel.find_last_not_of(' ') + 1);
    Module1::tekst_naar_de_tekenset(t);
    if (type == 9) {
      if (plaatsing == Plaatsing::normaal) w.zettekst(1, n, Module1::bijsnijden(t));
      else if (plaatsing != Plaatsing::geen) w.zettekst(n, 1, Module1::bijsnijden(t));
    } else if (type == 13) {
      w.zettekst(n, 1, t);
    } else {
      w.zettekst(1, n, t);
    }
  }
  // 11, 12.
  w.controle("objde.zettekst_x_y: ");
  uit.poetsen_starten = true;
  return uit;
}

bool waarneming_poetsen_tik(platform::Boom& boom) {
  auto& s = Module1::state();
  const auto de = Module1::apparaten().objde;
  // While the unit is busy nothing is written and the tick returns false; it does the same when no
  // suitable row is selected.
  if (Module1::apparaat_bezig(de)) return false;
  Overlayschrijver w(de);
  // Type 5 blanks just the lines that the grid still holds, without needing a selected row; the
  // grid itself is left as it is.
  if (s.de_type == 5) {
    const auto& r = regels();
    for (int n = 0; n < kOverlayregels; ++n)
      if (!blanco(r[static_cast<std::size_t>(n)])) w.zettekst(1, n, std::string(kOverlaybreedte, ' '));
    return true;
  }
  platform::Knoop* knoop = boom.ExtractNode(boom.Selected());
  if (!knoop) return false;
  const Knoopsoort soort = knoopsoort(*knoop);
  // An observation stands for its pipe or manhole, whose block is written; a pipe or manhole row
  // is used itself, and other kinds end the tick.
  if (soort == Knoopsoort::waarneming) knoop = knoop->Parent();
  else if (soort != Knoopsoort::streng && soort != Knoopsoort::put) return false;
  if (!knoop) return false;
  // the block is written whatever was written last, and the row it belongs to stays the same
  const std::string bewaard = s.laatste_de_gegevens;
  s.laatste_de_gegevens.clear();
  const auto& blok = Module1::haken().gegevensblok_naar_de;
  if (s.de_type == 4 || s.de_type == 10) {
    w.doe([](platform::de_stuurprogramma& d) { d.schermwissen(); });
    wachten(std::chrono::milliseconds(200));
    // After the clearing and a pause of 200 ms the block follows, unless the profile wants an
    // empty overlay and `altijd_f7` is false; when `altijd_f7` is true the block is written in
    // either case.
    if (!(Module1::klantprofiel::overlay_leeg_na_wissen() && !Module1::altijd_f7())) blok(knoop, Module1::kLayoutAlgemeen);
  } else if (s.de_type == 12) {
    w.doe([](platform::de_stuurprogramma& d) { d.schermwissen(); });
    blok(knoop, Module1::kLayoutAlgemeen);
  } else {
    blok(knoop, Module1::kLayoutAlgemeen);
  }
  // Put back only after the block has been written, since the block's writer may store its own
  // text here.
  s.laatste_de_gegevens = bewaard;
  return true;
}

}  // namespace Inspectie
