/*
 * Edits the *RIOO record of one tree node and adds new pipes from a template. The constructor
 * reads the node's line into the shared `riool_waarden`, fills lists and registers from the rows
 * of the same file and shows the values in an editor model. `combo1_valideren` corrects and checks
 * one field and may change others through `afgeleide_velden`; `combo1_opslaan` checks the fields,
 * copies the model back to `riool_waarden` and writes the line. Registers and records are shared
 * with the rest of the program, so the editor keeps copies from its opening for `annuleren`, and
 * adding a pipe puts the current values back.
 */
#include "records/riooleditor.h"

#include <algorithm>
#include <cmath>

#include "core/bestand_schrijven.h"
#include "core/de_koppeling.h"
#include "core/meldingen.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "core/records.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "records/editorstaat.h"

namespace records {
namespace {

using Module1::records;
using Module1::registers;
using Module1::tabellen;

constexpr const char* kRioolSectie = "frm_riool_data";

bool in_lijst(int v, std::initializer_list<int> lijst) { return std::find(lijst.begin(), lijst.end(), v) != lijst.end(); }

// Entry 0 of each list carries the mandatory flag of its field, also for fields that are not
// chosen from a list.
const Module1::Keuzelijst& codelijst_riool(int veld) { return tabellen().codelijsten_riool[static_cast<size_t>(veld)]; }

// The codes meaning other (and the digital stills of field 20) that need an explanation.
constexpr Toelichting kRioolToelichtingen[] = {
    {11, "AAL:", 12, ""}, {16, "ABC:", 4, ""},  {19, "ABK:", 2, ""},  {20, "ABL:", 1, "JPG"}, {20, "ABL:", 2, ""},
    {21, "ABM:", 2, ""},  {25, "ACA:", 7, ""},  {28, "ACD:", 26, ""}, {29, "ACE:", 8, ""},    {30, "ACF:", 26, ""},
    {35, "ACK:", 5, ""},  {39, "ACO:", 2, ""},  {41, "ACQ:", 9, ""},  {44, "ADC:", 3, ""},
};

}  // namespace

// Field 43 is left out although it has a code list: it holds a code or a temperature and is stored
// apart by `temperatuur_waarde`.
bool riool_codeveld(int veld) {
  return in_lijst(veld, {10, 11, 14, 16, 19, 20, 21, 25, 28, 29, 30, 34, 35, 37, 39, 41, 42, 44});
}

// These are all text fields as well, so a number that `getalveld_lezen` accepts is still padded to
// its width afterwards.
bool riool_getalveld(int veld) { return in_lijst(veld, {7, 8, 24, 26, 27, 31, 32, 33, 40, 46, 47}); }

// Together with `riool_codeveld` this covers fields 0 to 47 once each, except 43, which is in
// neither.
bool riool_tekstveld(int veld) {
  return (veld >= 0 && veld <= 9) || in_lijst(veld, {12, 13, 15, 17, 18, 22, 23, 24, 26, 27, 31, 32, 33, 36, 38, 40}) ||
         (veld >= 45 && veld <= 47);
}

// Fields without a value here become blanks of their full width, so the line has every field of
// the layout asked for, also when that is not the version in force.
std::string ingebouwde_default(bool sufrib21) {
  const Module1::Layout& l = Module1::layout(Module1::Recordsoort::rioo, sufrib21);
  std::vector<std::string> w(l.velden.size());
  const std::pair<int, const char*> waarden[] = {{0, "1"},   {1, "van"},   {3, "van"},  {5, "naar"},       {9, "test"},
                                                 {11, "A"},  {16, "C"},    {17, "2003-06-23"}, {19, "B"}, {21, "A"},
                                                 {23, "CD"}, {25, "A"},    {26, "300"}, {27, "300"},       {28, "AG"},
                                                 {36, "A"},  {38, "B"},    {40, "A"}};
  for (const auto& [veld, waarde] : waarden) w[static_cast<size_t>(veld)] = waarde;
  std::string regel = "*RIOO";
  for (size_t i = 0; i < w.size(); ++i) regel += "|" + links_uitgelijnd(w[i], static_cast<size_t>(l.velden[i].breedte));
  return regel;
}

std::string Riooleditor::opgeslagen_default() { return platform::GetSetting(kApp, kRioolSectie, "default"); }

// `knoop_` is set only after the viewer function, the node's cell and the line itself have passed,
// so a refused opening touches neither the records nor the registers.
Riooleditor::Riooleditor(platform::Boom& boom, int item_id) : boom_(boom) {
  if (in_kijkfunctie_weigeren()) return;
  platform::Knoop* k = boom.ExtractNode(item_id);
  if (!k || k->Cells(1000).find("*RIOO") == std::string::npos) return;
  const std::string regel = regel_van_knoop(*k);
  if (!regel.starts_with("*RIOO")) return;
  knoop_ = k;
  // Line, cell and row text as they are now: `annuleren` needs all three to undo a save made in
  // between.
  regel_bij_openen_ = regel;
  cel_bij_openen_ = k->Cells(1000);
  tekst_bij_openen_ = k->Text;
  const auto sleutel = Module1::regel_sleutel_lezen(cel_bij_openen_);
  records().riool_positie = sleutel ? sleutel->positie : 0;
  laatste_ = Module1::state().sufrib21 ? 47 : 45;

  // All 48 fields exist in both versions; those after `laatste_` are only hidden, so fixed indexes
  // up to 47 stay valid.
  model.velden.assign(static_cast<size_t>(48), Veld{});
  for (int i = 0; i < 48; ++i) {
    Veld& v = model[i];
    v.soort = riool_codeveld(i) ? Veldsoort::keuzelijst
              : (in_lijst(i, {0, 3, 5, 9, 43})) ? Veldsoort::invoerlijst
                                           : Veldsoort::tekst;
    v.zichtbaar = i <= laatste_;
  }
  waarden_uit_regel(regel);

  // These copies must be taken before `keuzelijsten_vullen`, which empties both the ID register
  // and the list of node names and fills them anew.
  riool_ids_kopie_ = registers().riool_ids;
  if (staat().putnamen_tonen == 1) {
    putnamen_kopie_ = staat().gebruikte_putnamen;
    putnamen_gekopieerd_ = true;
  }
  Module1::labels_riool_laden();
  for (int i = 0; i <= laatste_; ++i) model[i].label = tabellen().veldlabels[static_cast<size_t>(i)];
  Module1::rioolkeuzelijsten_laden();
  for (int i = 0; i < 48; ++i) model[i].verplicht = codelijst_riool(i)[0].verplicht;
  // Switches on the checks that compare pipe IDs with manholes and node names; a file without
  // manholes skips them.
  bestand_heeft_putten_ = !kinderen_ids(*k->Parent(), "*PUT").empty();
  // Filling the lists clears every text and choice, so `combo1_codes_naar_tekst` has to come after
  // it.
  keuzelijsten_vullen();
  combo1_kleuren();
  labels_verplicht_kleuren();
  combo1_codes_naar_tekst();
  if (Module1::state().inspectiesysteem == 1) model[22].ingeschakeld = true;
  // Has to follow `combo1_kleuren`, which enables fields 0 to 45 under NBN. Field 23 opens later
  // through the code of field 19 or a click on its label.
  model[23].ingeschakeld = false;
  const auto delen = Module1::splitsen(regel_bij_openen_, '|');
  model.gelezen_vastleggen(delen.data() + 1, delen.size() - 1);
}

// Also used by `annuleren`, to bring the shared values back to the line of the opening.
void Riooleditor::waarden_uit_regel(const std::string& regel) {
  // The shared split keeps the line, so that what is written back starts from these bytes.
  std::string kopie = regel;
  (void)Module1::rioolregel_splitsen(kopie);
  velden_uit_regel(regel, laatste_, laatste_, records().riool_waarden);
}

int Riooleditor::breedte(int veld) const {
  const auto& l = Module1::riool_layout();
  return static_cast<size_t>(veld) < l.velden.size() ? l.velden[static_cast<size_t>(veld)].breedte : 0;
}

// Rebuilds the registers from the tree, not from the file: the rows beside this pipe supply the
// IDs and, when `putnamen_tonen` is 1, the node names. At most the first 1001 streets are offered,
// sorted.
void Riooleditor::keuzelijsten_vullen() {
  for (int i = 0; i <= laatste_; ++i) {
    model[i].lijst = lijstteksten(codelijst_riool(i));
    model[i].tekst.clear();
    model[i].keuze = -1;
  }
  auto& reg = registers();
  std::vector<std::string> straten;
  for (size_t i = 0; i < reg.straat_lijst.size() && i <= 1000; ++i) straten.emplace_back(reg.straat_lijst[i]);
  std::sort(straten.begin(), straten.end());
  model[9].lijst = straten;

  platform::Knoop* wortel = knoop_->Parent();
  reg.riool_ids.leegmaken();
  auto& namen = staat().gebruikte_putnamen;
  namen.clear();
  for (int k = 0; k < wortel->Count(); ++k) {
    const std::string& cel = wortel->Item(k)->Cells(1000);
    if (cel.find("*RIOO") == std::string::npos) continue;
    // The part before the first bar is no field, so part 1 is field 0 and part 4 is field 3.
    const auto delen = Module1::splitsen(cel, '|');
    const std::string id = delen.size() > 1 ? trim(delen[1]) : std::string();
    reg.riool_ids.toevoegen(id);
    model[0].lijst.push_back(id);
    if (staat().putnamen_tonen == 1) {
      const std::string naam = delen.size() > 4 ? trim(delen[4]) : std::string();
      if (std::find(namen.begin(), namen.end(), naam) == namen.end()) {
        namen.push_back(naam);
        model[3].lijst.push_back(naam);
        model[5].lijst.push_back(naam);
      }
    }
  }
  ids_uit_boom(reg.put_ids, *wortel, "*PUT", model[0].lijst);
}

void Riooleditor::combo1_codes_naar_tekst() {
  // The whole list is searched: the "other" code of the material lists stands at position 26.
  codes_naar_tekst(model, laatste_, tabellen().codelijsten_riool, riool_codeveld, 43, records().riool_waarden);
}

void Riooleditor::combo1_kleuren() {
  const auto& s = Module1::state();
  for (int i = 0; i <= 45; ++i) {
    uint32_t kleur = kWit;
    if (s.inspectiesysteem == 1) {
      model[i].ingeschakeld = true;
    } else if (s.sufrib21) {
      if (in_lijst(i, {3, 5, 7, 8, 10, 11, 37, 39}) || (i >= 15 && i <= 34) || (i >= 41 && i <= 44)) kleur = kLichtrood;
    } else if (in_lijst(i, {0, 3, 5, 9, 12, 17, 19, 20, 21, 31, 37, 39, 41}) || (i >= 23 && i <= 28)) {
      kleur = kLichtgroen;
    }
    model[i].achtergrond = kleur;
  }
}

void Riooleditor::labels_verplicht_kleuren() {
  for (int i = 0; i <= laatste_; ++i)
    if (model[i].verplicht == 1) model[i].labelkleur = kDonkerrood;
}

void Riooleditor::zet_verplicht(int veld, bool ja) {
  verplicht_zetten(model, veld, ja, tabellen().codelijsten_riool[static_cast<size_t>(veld)]);
}

void Riooleditor::combo0_verversen() { lijst_uit_register(model, 0, registers().riool_ids); }

// Fields 3 and 5 offer the same names; blank ones are left out.
void Riooleditor::combo3_verversen() {
  model[3].lijst.clear();
  model[5].lijst.clear();
  for (const auto& n : staat().gebruikte_putnamen) {
    if (trim(n).empty()) continue;
    model[3].lijst.push_back(n);
    model[5].lijst.push_back(n);
  }
}

// The order is fixed: number check, correction, checks of this field against others, the mandatory
// flags that depend on it, the mandatory check, explanations, derived fields. A refused number,
// coordinate, node name or ID returns at once, so nothing is derived from it. `opslaan` is true
// only for a save by OK and matters only to the ID.
void Riooleditor::combo1_valideren(int t, std::string& melding, bool opslaan) {
  auto& m = model;
  auto& rw = records().riool_waarden;
  // Goes back to the value last stored in `riool_waarden`, not to the one from the opening; after
  // Toepassen these can differ.
  const auto terugzetten = [&](int veld) { m.tekst_zetten(veld, rw[static_cast<size_t>(veld)]); };

  melding.clear();
  // before the commas go: a decimal comma is the number's own
  if (riool_getalveld(t) && !getalveld_lezen(m, t, rw[static_cast<size_t>(t)], melding)) return melding_tonen(m, t, melding);
  // A field still as read keeps its bytes: no characters replaced, no padding.
  if (!m.ongewijzigd(t)) {
    tekens_vervangen(m, t, t == 45);
    if (riool_tekstveld(t)) m.tekst_zetten(t, links_uitgelijnd(m[t].tekst, static_cast<size_t>(breedte(t))));
  }
  melding.clear();
  const auto einde = [&] { melding_tonen(m, t, melding); };

  // A filled coordinate is finished here, so field 4 must derive field 2 itself; the call near the
  // end is not reached for it. An empty coordinate goes on to the ordinary checks.
  if (in_lijst(t, {2, 4, 6}) && !m.getrimd(t).empty()) {
    if (!coordinaat_goed(m[t].tekst))
      melding = Module1::schermmelding(4);
    else if (t == 4)
      afgeleide_velden(4);
    return einde();
  }
  // Both node names are compared with the pipe's ID whichever of the two was edited, but only the
  // edited one is put back.
  if ((t == 3 || t == 5) && bestand_heeft_putten_) {
    const std::string id = m.getrimd(0);
    if (id == m.getrimd(3) || id == m.getrimd(5)) {
      melding = Module1::schermmelding(740);
      terugzetten(t);
      return einde();
    }
  }
  if (t == 0) {
    const std::string nieuw = m.getrimd(0);
    const std::string oud = trim(rw[0]);
    auto& reg = registers();
    if (!id_tekens_goed(nieuw)) {
      melding = Module1::schermmelding(kVerbodenTekens);
      return einde();
    }
    // The ID of a pipe whose row has child rows cannot change; the old ID returns to the field.
    if (nieuw != oud && knoop_->Count() > 0) {
      melding = Module1::schermmelding(kWaarnemingenAanwezig);
      terugzetten(0);
      return einde();
    }
    // Only a changed ID is looked up, because the pipe's own ID is in the register as well.
    if (nieuw != oud && !nieuw.empty() && reg.riool_ids.zoek(nieuw) >= 0) {
      melding = Module1::schermmelding(743);
      terugzetten(0);
      return einde();
    }
    // In a file with manholes a pipe may not share its ID with a manhole (744), nor with a known
    // node or one of its own end nodes (745).
    if (bestand_heeft_putten_) {
      if (!nieuw.empty() && reg.put_ids.zoek(nieuw) >= 0)
        melding = Module1::schermmelding(744);
      else if ((!nieuw.empty() && reg.knooppunt_lijst.zoek(nieuw) >= 0) || nieuw == m.getrimd(3) || nieuw == m.getrimd(5))
        melding = Module1::schermmelding(745);
      if (!melding.empty()) {
        terugzetten(0);
        return einde();
      }
    }
    // Reached only when every ID check has passed. `rw[0]` is handed over as the stored ID, which
    // is why `oud` was copied from it beforehand.
    id_wijziging_aanvaarden(m, reg.riool_ids, oud, nieuw, opslaan, rw[0]);
  }

  // Field 27 is optional only when field 25 stands at position 0; without a choice the position is
  // negative, so 27 is then mandatory. Field 30 becomes mandatory as soon as 29 is filled.
  if (t == 25) zet_verplicht(27, m.positie(25) != 0);
  if (t == 29) zet_verplicht(30, !m.getrimd(29).empty());

  if (m[t].verplicht == 1) {
    const bool leeg = m.getrimd(t).empty();
    if (t == 0 && leeg) melding = Module1::schermmelding(7);
    if (in_lijst(t, {3, 5, 26, 27, 31}) && leeg) melding = Module1::schermmelding(3);
    if (t == 9 && leeg) melding = Module1::schermmelding(8);
    // Position 2 is filled in along with the message, so the field passes when it is checked again
    // unchanged.
    if (t == 16 && m.positie(16) < 0) {
      melding = Module1::schermmelding(3);
      m.kiezen(16, 2);
    }
    if (t == 17 && datum_controleren(m, 17)) melding = Module1::schermmelding(9);
    if (t == 19 && m.positie(19) < 0) melding = Module1::schermmelding(10);
    if (t == 30 && m.positie(30) < 0) melding = Module1::schermmelding(187);
    // A code from the list passes as it is; otherwise -10 to 35 is accepted, both ends included.
    // "40" gives message 188 and keeps its number, "abc" gives message 6 and becomes "0".
    if (t == 43 && !leeg) {
      const std::string tekst = m.getrimd(43);
      if (!temperatuur_code(m[43], tekst)) {
        // A temperature of 0 degrees is a reading like any other; only a text that is no number
        // is refused.
        const double v = beginnend_getal(tekst);
        if (!begint_met_getal(tekst)) {
          m.tekst_zetten(43, "0");
          melding = Module1::schermmelding(6);
        } else if (v < -10 || v > 35) {
          m.tekst_zetten(43, Module1::getal_uit_veld(tekst));
          melding = Module1::schermmelding(188);
        }
      }
    }
  }

  toelichtingen_vragen(m, t, 45, kRioolToelichtingen);

  // Positions 0 and 1 of field 39 need no explanation, so a quoted ACO: text in the remarks is
  // blanked, quotes included. In `x "ACO:abc" y` p is 3 and q is 10, so 9 characters from position
  // 2 become spaces and the rest of the remark keeps its place. Without a closing quote nothing is
  // removed.
  if (t == 39 && !m.getrimd(39).empty() && m.positie(39) < 2) {
    std::string& opm = m[45].tekst;
    const size_t p = opm.find("ACO:");
    if (p != std::string::npos && p > 0 && opm[p - 1] == '"') {
      const size_t q = opm.find('"', p);
      if (q != std::string::npos) opm.replace(p - 1, q - p + 2, std::string(q - p + 2, ' '));
    }
  }

  if (t == 3 || t == 26 || t == 19) afgeleide_velden(t);
  einde();
}

// Fields 1 and 2 are only filled when blank and only under NBN, while field 27 is overwritten
// whenever field 26 is checked and the shape is A or C.
void Riooleditor::afgeleide_velden(int t) {
  auto& m = model;
  const bool nbn = Module1::state().inspectiesysteem == 1;
  if (t == 3 && nbn && m.getrimd(1).empty()) m.tekst_zetten(1, m[3].tekst);
  if (t == 4 && nbn && m.getrimd(2).empty()) m.tekst_zetten(2, m[4].tekst);
  if (t == 26) {
    // The shape in field 25 decides how 27 follows from 26, so without a choice the first shape is
    // taken and the user is told.
    if (m.positie(25) < 0) {
      m.kiezen(25, 0);
      platform::MsgBox(m[25].label + " =???: " + m[25].tekst, platform::vbOKOnly);
      m.kiezen(25, 0);
    }
    const std::string vorm = codelijst_riool(25)[static_cast<size_t>(std::max(0, m.positie(25)))].code;
    // Shape A copies the height; shape C takes two thirds rounded down, so 300 gives 200 and 500
    // gives 333.
    if (vorm == "A") m.tekst_zetten(27, m[26].tekst);
    if (vorm == "C")
      m.tekst_zetten(27, std::to_string(static_cast<long>(std::floor(beginnend_getal(m[26].tekst) * 2.0 / 3.0))));
  }
  // Without a choice position 1 is taken. Code B closes field 23 again, even after a click on its
  // label had opened it.
  if (t == 19) {
    if (m.positie(19) < 0) m.kiezen(19, 1);
    const std::string code = codelijst_riool(19)[static_cast<size_t>(std::max(0, m.positie(19)))].code;
    m[23].ingeschakeld = code != "B";
  }
}

// Checks every field first, then updates registers and shared values, then writes. An empty or
// zero field 26 takes over field 27 before the checks, so that the mandatory check sees the value
// that will be stored.
void Riooleditor::combo1_opslaan(int& index) {
  fout_veld = -1;
  const bool ok = index == 0;
  auto& m = model;
  auto& rw = records().riool_waarden;
  auto& reg = registers();
  // a height of no number is refused below, not replaced
  if (m.getrimd(26).empty() || (Module1::is_getaltekst(m[26].tekst) && beginnend_getal(m[26].tekst) == 0))
    m.tekst_zetten(26, m[27].tekst);
  if (!velden_controleren(laatste_, fout_veld, index,
                          [&](int i, std::string& melding) { combo1_valideren(i, melding, ok); }))
    return;
  const std::string id = m.getrimd(0);
  // The check of field 0 does not have to leave the ID in the register, so it is added here when
  // it is not there yet.
  if (reg.riool_ids.zoek(id) < 0) {
    reg.riool_ids.toevoegen(id);
    combo0_verversen();
  }
  if (staat().putnamen_tonen == 1) {
    auto& namen = staat().gebruikte_putnamen;
    for (int veld : {3, 5}) {
      const std::string naam = m.getrimd(veld);
      if (std::find(namen.begin(), namen.end(), naam) == namen.end()) namen.push_back(naam);
    }
    combo3_verversen();
  }
  // Code fields are stored as the code of their choice, not as the text shown. They and the fields
  // from 45 on get their width here; the other text fields got it in their check.
  for (int i = 0; i <= laatste_; ++i) {
    if (i == 43) continue;
    std::string w = riool_codeveld(i) ? gekozen_waarde(m, i, codelijst_riool(i)) : m[i].tekst;
    if (riool_codeveld(i) || i >= 45) w = rechts_uitgelijnd(w, static_cast<size_t>(breedte(i)));
    rw[static_cast<size_t>(i)] = m.te_schrijven(i, w);
  }
  rw[43] = m.te_schrijven(43, temperatuur_waarde(m, 43, codelijst_riool(43), static_cast<size_t>(breedte(43))));
  // Button 3 does not stop here: after the template is stored, the pipe itself is written as well.
  if (index == 3) platform::SaveSetting(kApp, kRioolSectie, "default", Module1::rioolregel_bouwen());

  // The write gets only the node's cell and takes the new values from `riool_waarden`, so these
  // must be complete by now. Street register and row text follow only a successful write.
  if (!regel_opgeslagen(Module1::rioolregel_wegschrijven(knoop_->Cells(1000)), *knoop_, index)) return;
  Module1::straatnaam_registreren(trim(rw[9]));
  knoop_->SetText(riool_knooptekst(rw[0], rw[3], rw[5]));
}

// Undoes the shared state as well as the line, since a check or a save may have changed values and
// registers already. The name list is put back only when it was copied at opening; otherwise the
// empty copy would wipe it.
void Riooleditor::annuleren() {
  Module1::state().waarnemingen_geladen = false;
  regel_herstellen(*knoop_, regel_bij_openen_, cel_bij_openen_, tekst_bij_openen_);
  waarden_uit_regel(regel_bij_openen_);
  registers().riool_ids = riool_ids_kopie_;
  if (putnamen_gekopieerd_) staat().gebruikte_putnamen = putnamen_kopie_;
}

// In version 2.1 the remarks (45) come last: 44, 46, 47, 45, 0, and the same backwards. Disabled
// and hidden fields are skipped; the limit of 100 steps ends the search when no field can take the
// focus.
int Riooleditor::volgend_veld(int i, bool terug) const {
  const bool v21 = laatste_ == 47;
  for (int stap = 0; stap < 100; ++stap) {
    int j;
    if (!terug) {
      if (v21 && i == 44) j = 46;
      else if (v21 && i == 47) j = 45;
      else if (v21 && i == 45) j = 0;
      else j = i < laatste_ ? i + 1 : 0;
    } else {
      if (v21 && i == 45) j = 47;
      else if (v21 && i == 46) j = 44;
      else if (v21 && i == 0) j = 45;
      else j = i > 0 ? i - 1 : laatste_;
    }
    if (model[j].ingeschakeld && model[j].zichtbaar) return j;
    i = j;
  }
  return i;
}

// Labels 17, 22 and 23 act as buttons for today's date, 22 and 23 only under NBN. Elsewhere a
// click on 23 unlocks the field after a question whose default button is No.
void Riooleditor::label_klik(int i) {
  const bool nbn = Module1::state().inspectiesysteem == 1;
  if (i == 17) model.tekst_zetten(17, vandaag());
  if (i == 22 && nbn) model.tekst_zetten(22, vandaag_kort());
  if (i == 23) {
    if (nbn) {
      model.tekst_zetten(23, vandaag_kort());
    } else if (!model[23].ingeschakeld &&
               platform::MsgBox(Module1::schermmelding(139), platform::vbYesNo | platform::vbDefaultButton2) == platform::vbYes) {
      platform::MsgBox(Module1::schermmelding(140), platform::vbOKOnly);
      model[23].ingeschakeld = true;
    }
  }
}

void Riooleditor::putnamen_tonen_kiezen(int i) { staat().putnamen_tonen = i; }

// No field of this window is filled: the template becomes a new pipe in the same file. Adding it
// puts back `riool_waarden` and `riool_gelezen` itself but not `riool_positie`, so all three are
// kept here.
void Riooleditor::vullen_met_default() {
  Module1::state().waarnemingen_geladen = false;
  platform::Knoop* wortel = knoop_->Parent();
  const auto bewaard = records().riool_waarden;
  const auto gelezen = records().riool_gelezen;
  const int64_t positie = records().riool_positie;
  streng_met_default_toevoegen(boom_, *wortel);
  records().riool_waarden = bewaard;
  records().riool_gelezen = gelezen;
  records().riool_positie = positie;
  // The lists are filled anew (the new pipe's ID among them); the fields show the pipe this window
  // edits, so that a following OK cannot write another record's values over it.
  keuzelijsten_vullen();
  combo1_codes_naar_tekst();
}

// Builds the new line in the shared record, because splitting and building work on it, then puts
// the old values back and appends the line. Returns the new row's item id, or 0 when nothing was
// appended.
int streng_met_default_toevoegen(platform::Boom& boom, platform::Knoop& ouder, const NieuweStreng& nieuw) {
  if (in_kijkfunctie_weigeren()) return 0;
  auto& s = Module1::state();
  auto& r = records();
  // The file row is the parent of the pipe rows.
  platform::Knoop* wortel = bestandsrij(ouder);
  const std::string pad = pad_van_knoop(ouder);

  // The tree's command counts on from the current pipe; a pending template brings its own ID.
  std::string kandidaat = nieuw.opdracht && nieuw.sjabloon.empty() ? trim(r.riool_waarden[0]) : std::string();
  // Current pipe "12" makes "13" the first candidate.
  if (!kandidaat.empty()) kandidaat = Module1::getal_naar_tekst(Module1::getal_lezen(kandidaat) + 1);
  std::string sjabloon = nieuw.sjabloon;
  if (sjabloon.empty()) {
    sjabloon = Riooleditor::opgeslagen_default();
    // A 2.1 line has 49 parts, the record name and 48 fields. A stored template with fewer is from
    // the other version, and the built-in one is taken instead.
    if (s.sufrib21 && !sjabloon.empty() && Module1::splitsen(sjabloon, '|').size() < 49) sjabloon.clear();
    if (sjabloon.empty() || !sjabloon.starts_with("*RIOO")) sjabloon = ingebouwde_default(s.sufrib21);
  }

  // From the split up to the second `terug` the shared record holds the new pipe, so every way out
  // in between has to call `terug`.
  const auto bewaard = r.riool_waarden;
  const auto gelezen = r.riool_gelezen;
  const auto terug = [&] {
    r.riool_waarden = bewaard;
    r.riool_gelezen = gelezen;
  };
  if (!Module1::rioolregel_splitsen(sjabloon)) {
    terug();
    return 0;
  }
  // The new line is built from the values alone, not from the template's bytes: a value that
  // reads as the template's (field 24 "0" over an empty field) is still written.
  r.riool_gelezen = {};
  auto& w = r.riool_waarden;
  const int laatste = s.sufrib21 ? 47 : 45;

  auto& reg = Module1::registers();
  const auto bezet = id_bezet_in(*wortel);
  std::string id;
  if (nieuw.opdracht) {
    if (kandidaat.empty()) kandidaat = trim(w[0]);
    if (kandidaat.empty()) kandidaat = "1";
    id = vrije_id(kandidaat, static_cast<size_t>(Module1::riool_layout().velden[0].breedte), bezet);
  } else {
    // An ID that the file has already would make two pipes share their observations: the next
    // free one is taken (a number counts up, any other ID gets "_2", "_3", ...).
    id = trim(w[0]);
    if (id.empty()) id = "1";
    // A taken "12" becomes "13", a taken "A" becomes "A_2" and then "A_3"; the suffix goes on the
    // template's ID, so suffixes do not pile up. Fewer than ten digits keeps the starting number
    // within the range of `long`. Counting drops leading zeros: "007" is followed by "8".
    const bool getal = id.find_first_not_of("0123456789") == std::string::npos && id.size() < 10;
    for (long n = 2; bezet(id); ++n) id = getal ? std::to_string(std::stol(id) + 1) : trim(w[0]) + "_" + std::to_string(n);
  }
  w[0] = id;

  w[17] = vandaag();
  staat().videotellerstand = "00:00:00";
  w[1].clear();
  if (s.inspectiesysteem == 0) {
    w[23].clear();
    // The ending has 6 characters, so an ID of up to 9 leaves field 23 blank, and one of 10 (16 in
    // all) gets a counter name.
    if ((id + "_0.mpg").size() > 15) {
      // The counter belongs to the file written.
      w[23] = Module1::videoteller_naam(pad);
    }
  } else {
    w[18] = nu_uren_minuten();
    w[20] = "B";
    w[21] = "A";
    w[23].clear();
    w[32] = w[33] = "999.00";
    if (nieuw.opdracht && s.putnummer_teller.empty()) s.putnummer_teller = vandaag_kort();
    if (s.examenmodus) w[23] = id + "_0.mpg";
  }
  // Looks at field 4 of the inspection header, which is shared through `alg_waarden`.
  if (trim(r.alg_waarden[4]) == "C") w[24] = "0";
  staat().inspectierichting = "1";
  const auto& l = Module1::riool_layout();
  // Every field is brought to its width, which the length check below relies on.
  for (int i = 0; i <= laatste; ++i)
    w[static_cast<size_t>(i)] = rechts_uitgelijnd(w[static_cast<size_t>(i)], static_cast<size_t>(l.velden[static_cast<size_t>(i)].breedte));
  const std::string regel = Module1::rioolregel_bouwen();
  const std::string tekst = riool_knooptekst(w[0], w[3], w[5]);
  // Only after line and row text have been built, as both read the new values from the shared
  // record.
  terug();

  // A line of the wrong length would shift the fields for whoever reads it by position, so it is
  // refused before the file is touched.
  if (regel.size() != l.regellengte()) {
    platform::MsgBox(Module1::schermmelding(747), platform::vbOKOnly);
    return 0;
  }
  // File first, then register and tree: a failed write leaves no ID in use and no row without a
  // line.
  const Module1::SchrijfUitkomst u = Module1::regel_toevoegen(pad, regel);
  if (!u.gelukt()) return 0;
  reg.riool_ids.toevoegen(id);
  const int nieuwe_rij = wortel->Add(tekst, 1, -1, -1, -1);
  platform::Knoop* k = boom.ExtractNode(nieuwe_rij);
  // The cell made from the write's result ties the row to its line; opening and saving the pipe
  // later start from it.
  k->SetCell(1000, knoopcel(u.cel, *k));
  return nieuwe_rij;
}

}  // namespace records
