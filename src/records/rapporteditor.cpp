#include "records/rapporteditor.h"

#include <algorithm>
#include <fstream>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "platform/dialogs.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"
#include "records/editorstaat.h"

namespace records {
namespace {

using Module1::records;
using Module1::tabellen;

constexpr const char* kSectie = "frm_rapport_data";

// Entry 0 of a list also carries the mandatory flag of its field, so the constructor reads `[0]`
// for text fields too.
const Module1::Keuzelijst& codelijst_rapport(int veld) { return tabellen().codelijsten_alg[static_cast<size_t>(veld)]; }

// An absent line and an empty one both give false; `regel` is left alone in the first case and
// emptied in the second.
bool eerste_regel_lezen(const std::string& pad, std::string& regel) {
  auto eerste = Module1::eerste_regel_lezen(pad);
  if (!eerste) return false;
  regel = std::move(*eerste);
  return !regel.empty();
}

}  // namespace

// With "B12" as current code and the list "A1", "B12", "" the result is "B12", TAB, "A1". With no
// other code it is "B12" and a TAB; that TAB must stay, since `keuzelijsten_vullen` ignores a
// stored text without one. Only repeats of the current code are dropped, not repeats among the
// others.
std::string inspecteurs_samenstellen(const std::string& huidig, const std::vector<std::string>& lijst) {
  const std::string nu = trim(huidig);
  std::string uit = nu;
  bool ander = false;
  for (const auto& e : lijst) {
    const std::string t = trim(e);
    if (t.empty() || t == nu) continue;
    ander = true;
    uit += "\t" + t;
  }
  if (!ander) uit += "\t";
  return uit;
}

Rapporteditor::Rapporteditor() {
  auto& s = Module1::state();
  Module1::rapportlengtes_laden();
  laatste_ = (s.inspectiesysteem == 0 && s.sufrib21) ? 10 : 9;
  // Eleven fields exist even when field 10 is hidden, so the loops to 10 stay within the model.
  model.velden.assign(11, Veld{});
  for (int i = 0; i <= 10; ++i) {
    model[i].soort = (i == 4 || i == 5 || i == 8) ? Veldsoort::invoerlijst : Veldsoort::tekst;
    model[i].zichtbaar = i <= laatste_;
  }
  Module1::labels_rapport_laden();
  for (int i = 0; i <= 10; ++i) model[i].label = tabellen().veldlabels[static_cast<size_t>(i)];
  Module1::rapportkeuzelijsten_laden();
  for (int i = 0; i <= 10; ++i) model[i].verplicht = codelijst_rapport(i)[0].verplicht;
  keuzelijsten_vullen();
  combo1_kleuren();
  for (int i = 0; i <= 9; ++i)
    if (model[i].verplicht == 1) model[i].labelkleur = kDonkerrood;

  std::string regel;
  if (!eerste_regel_lezen(s.huidig_inspectiebestand, regel)) return;
  const auto delen = Module1::splitsen(regel, '|');
  // Twelve parts are the record name and eleven values; the limit keeps the copy into `aw` below
  // at index 10 or lower.
  if (delen.size() > 12) return;
  // The split works on a copy, so that `eerste_regel_` holds the line exactly as read.
  std::string kopie = regel;
  if (!Module1::alge_regel_splitsen(kopie)) return;
  gelezen_ = true;
  eerste_regel_ = regel;
  auto& aw = records().alg_waarden;
  // Part 0 is the record name, so part 1 belongs to field 0.
  for (size_t i = 1; i < delen.size(); ++i) aw[i - 1] = trim(delen[i]);
  // The record name in the file wins over the standard in force. The switch is made in the shared
  // state, so it lasts after this editor, and the field lengths are loaded again for it.
  if (delen[0] == "*ALGE" && s.inspectiesysteem == 1) {
    platform::MsgBox(Module1::schermmelding(190), platform::vbOKOnly);
    s.inspectiesysteem = 0;
    Module1::rapportlengtes_laden();
  } else if (delen[0] == "*ALGB" && s.inspectiesysteem == 0) {
    platform::MsgBox(Module1::schermmelding(191), platform::vbOKOnly);
    s.inspectiesysteem = 1;
    Module1::rapportlengtes_laden();
  }
  combo1_alge_codes_naar_tekst();
  // The model gets the parts untrimmed, with the padding they have in the file, and without the
  // record name so that index 0 is field 0.
  std::vector<std::string> zoals_gelezen(delen.begin() + 1, delen.end());
  model.gelezen_vastleggen(zoals_gelezen.data(), zoals_gelezen.size());
}

// A field outside the layout has width 0; a negative number ends up there too, as the cast makes
// it very large.
int Rapporteditor::breedte(int veld) const {
  const auto& l = Module1::alg_layout();
  return static_cast<size_t>(veld) < l.velden.size() ? l.velden[static_cast<size_t>(veld)].breedte : 0;
}

void Rapporteditor::keuzelijsten_vullen() {
  for (int i = 0; i <= 10; ++i) {
    model[i].lijst = lijstteksten(codelijst_rapport(i), 26);
    model[i].tekst.clear();
    model[i].keuze = -1;
  }
  const std::string inspecteurs = platform::GetSetting(kApp, kSectie, "Inspecteurs");
  if (inspecteurs.find('\t') != std::string::npos)
    for (const auto& deel : Module1::splitsen(inspecteurs, '\t')) model[5].lijst.push_back(deel);
}

// Only the NBN standard uses colours per field: 3 and 9 white, 0 to 2 and 4 to 8 light green, and
// field 10 keeps the button colour.
void Rapporteditor::combo1_kleuren() {
  const bool nbn = Module1::state().inspectiesysteem == 1;
  for (int i = 0; i <= 10; ++i) {
    if (!nbn) {
      model[i].achtergrond = kVensterkleur;
      continue;
    }
    model[i].achtergrond = kKnopvlak;
    if (i == 0 || i == 1 || i == 2 || (i >= 4 && i <= 8)) model[i].achtergrond = kLichtgroen;
    if (i == 3 || i == 9) model[i].achtergrond = kWit;
  }
}

// Only fields 4 and 8 are stored as codes. Field 5 has a list as well, but its text is stored as
// it stands.
void Rapporteditor::combo1_alge_codes_naar_tekst() {
  const auto& aw = records().alg_waarden;
  for (int i = 0; i <= laatste_; ++i) {
    const std::string& w = aw[static_cast<size_t>(i)];
    if (i != 4 && i != 8) {
      model.tekst_zetten(i, w);
      continue;
    }
    if (w.empty()) continue;
    const int p = code_positie(codelijst_rapport(i), w);
    // A code the list does not know stays visible, so that saving keeps it.
    if (p >= 0) model.kiezen(i, p);
    else model.tekst_zetten(i, w);
  }
}

// Corrects first, then checks. A later check overwrites the message of an earlier one, so for an
// empty mandatory field the message about the missing value is the one shown.
void Rapporteditor::combo1_valideren(int index, std::string& uit) {
  auto& m = model;
  const auto& s = Module1::state();
  uit.clear();
  // A field still as read is neither cleaned nor padded, so looking at it does not change its
  // bytes. Fields 4 and 8 are never padded, since their text has to match a list entry.
  if (!model.ongewijzigd(index)) {
    tekens_vervangen(m, index, false);
    if (index != 4 && index != 8)
      m.tekst_zetten(index, links_uitgelijnd(m[index].tekst, static_cast<size_t>(breedte(index))));
  }
  // Field 0 is not free: whatever was typed is replaced by the name of the standard in force.
  if (index == 0) {
    const char* norm = s.inspectiesysteem == 1 ? "NBN EN 13508-2:2003" : (s.sufrib21 ? "SUFRIB2.1" : "SUFRIB2.0");
    m.tekst_zetten(0, links_uitgelijnd(norm, static_cast<size_t>(breedte(0))));
  }
  // With field 4 at position 2, positions 0, 1, 6 and 7 of field 8 are refused: 6 gives the
  // message, 3 passes.
  if (index == 8 && m.positie(4) == 2) {
    platform::Beep();
    const int p = m.positie(8);
    if (p == 0 || p == 1 || p == 6 || p == 7) uit = "Keuze is niet toegestaan!!";
  }
  // "B124/OCW" passes; "B124" fails for want of a slash and "X1/OCW" for its first letter. The
  // test for empty must stand before `t[0]`.
  if (index == 5 && s.fotonummering_soort == 4) {
    const std::string t = m.getrimd(5);
    if (t.find('/') == std::string::npos || t.empty() || (t[0] != 'B' && t[0] != 'V' && t[0] != 'W'))
      uit = "Moet iets zijn als B124/OCW";
  }
  if (index == 7 && s.fotonummering_soort == 4 && m.getrimd(7).size() > 20) uit = "Te lang; max 20 posities";
  const bool leeg = m.getrimd(index).empty();
  if (index == 2 && m[2].verplicht == 1 && leeg) uit = Module1::schermmelding(7);
  if ((index == 4 || index == 5 || index == 8) && m[index].verplicht == 1 && leeg) uit = Module1::schermmelding(3);
  melding = uit;
  melding_tonen(m, index, uit);
}

// The position chosen is used directly as index in the code list, so `lijst` must keep the order
// of that list.
std::string Rapporteditor::gekozen_code(int veld) const {
  const Veld& v = model[veld];
  const auto& l = codelijst_rapport(veld);
  if (v.keuze >= 0 && v.lijst.size() >= 2) return l[static_cast<size_t>(v.keuze)].code;
  // A typed text that names an entry stores that entry's code; anything else stays as typed.
  for (const auto& k : l)
    if (!k.tekst.empty() && k.tekst == trim(v.tekst)) return k.code;
  return trim(v.tekst);
}

// The fields are all checked before anything is stored. `velden_controleren` gets `fout_veld` and
// `index` by reference to report a refused field; a failed write leaves `fout_veld` at -1.
void Rapporteditor::combo1_opslaan(int& index) {
  fout_veld = -1;
  if (!velden_controleren(laatste_, fout_veld, index, [&](int i, std::string& uit) { combo1_valideren(i, uit); }))
    return;
  auto& aw = records().alg_waarden;
  for (int i = 0; i <= laatste_; ++i)
    aw[static_cast<size_t>(i)] = model.te_schrijven(i, (i == 4 || i == 8) ? gekozen_code(i) : model[i].tekst);
  const std::string regel = Module1::alge_regel_bouwen();
  // The template goes to the settings only, so it can be saved without a readable header; the
  // inspection file and `eerste_regel_` stay as they were.
  if (index == 3) {
    platform::SaveSetting(kApp, kSectie, "default", regel);
    return;
  }
  if (!gelezen_) {
    platform::MsgBox(platform::pad_als_tekst(Module1::state().huidig_inspectiebestand) + Module1::schermmelding(748),
                     platform::vbOKOnly | platform::vbExclamation);
    index = 10;
    return;
  }
  const auto u = Module1::regel_herschrijven(Module1::state().huidig_inspectiebestand, 1, eerste_regel_, regel);
  if (!u.gelukt()) {
    index = 10;
    return;
  }
  // Must follow each successful write: after Toepassen the window can save again, and the old line
  // handed over then has to be this one.
  eerste_regel_ = regel;
  platform::SaveSetting(kApp, kSectie, "Inspecteurs", inspecteurs_samenstellen(model[5].tekst, model[5].lijst));
}

// Fields 0 to 9 form a ring: 9 goes on to 0, and 0 goes back to 9. Field 10 stands outside it and
// leads to 0, or back to 9.
int Rapporteditor::volgend_veld(int i, bool terug) const {
  if (i == 10) return terug ? 9 : 0;
  if (!terug) return i >= 9 ? 0 : i + 1;
  return i <= 0 ? 9 : i - 1;
}

// The text in field 5 stays, so the next save stores that one code again, followed by a TAB.
void Rapporteditor::inspecteurs_wissen() {
  platform::SaveSetting(kApp, kSectie, "Inspecteurs", "");
  model[5].lijst.clear();
  model[5].keuze = -1;
}

}  // namespace records
