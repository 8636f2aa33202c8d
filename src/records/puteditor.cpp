/*
 * Creates manhole records and runs the checks and saving behind their editor. A new record starts
 * from a template line, is written to the file and then gets its row in the tree. The editor
 * splits the line of an existing row into the shared put_waarden, shows these in its model, checks
 * and corrects the model field by field, and on saving copies it back and rewrites the line.
 * Cancelling depends on the line, cell, text and ID register kept at opening. Because put_waarden,
 * put_gelezen and the registers are shared with other code, the order in which they are changed
 * matters.
 */
#include "records/puteditor.h"

#include <QDate>

#include <algorithm>
#include <tuple>

#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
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

bool in(int v, std::initializer_list<int> lijst) { return std::find(lijst.begin(), lijst.end(), v) != lijst.end(); }

const Module1::Keuzelijst& codelijst(int veld) { return tabellen().codelijsten_put[static_cast<size_t>(veld)]; }

// The codes meaning other (and the digital stills of field 14) that need an explanation.
constexpr Toelichting kToelichtingen[] = {
    {3, "CAL:", 12, ""},  {7, "CAR:", 6, ""},   {9, "CBC:", 4, ""},   {10, "CBD:", 3, ""},  {13, "CBK:", 2, ""},
    {14, "CBL:", 1, "JPG"}, {14, "CBL:", 2, ""}, {15, "CBM:", 2, ""}, {18, "CCA:", 6, ""},  {21, "CCD:", 26, ""},
    {23, "CCK:", 5, ""},  {27, "CCO:", 6, ""},  {31, "CCS:", 5, ""},  {32, "CCT:", 6, ""},  {35, "CDC:", 3, ""},
};

}  // namespace

// Fields whose value is a code picked from a list. Together with put_tekstveld this covers fields
// 0 to 38 without overlap, except 34, which may hold a list choice or a number and is handled
// apart wherever it occurs.
bool put_codeveld(int veld) {
  return in(veld, {3, 6, 7, 9, 10, 13, 14, 15, 18, 21, 23, 25, 27, 28, 31, 32, 33, 35, 36});
}

// These fields are text fields as well, so in combo1_valideren they get the number check first and
// the text padding after it.
bool put_getalveld(int veld) { return in(veld, {19, 20, 22, 29, 30, 38}); }

bool put_tekstveld(int veld) {
  return in(veld, {0, 1, 2, 4, 5, 8, 11, 12, 16, 17, 19, 20, 22, 24, 26, 29, 30, 37, 38});
}

std::string ingebouwde_put_default(bool sufrib21) {
  const Module1::Layout& l = Module1::layout(Module1::Recordsoort::put, sufrib21);
  std::vector<std::string> w(l.velden.size());
  // field, SUF-RIB 2.0 value, SUF-RIB 2.1 value
  const std::tuple<int, const char*, const char*> waarden[] = {
      {0, "00000", "aa"},  {1, "99999.999/99999.999", ""}, {2, "", "Grotestraat"}, {4, "Wijk", "Centrum"},
      {5, "", "A"},        {6, "B", "A"},      {7, "A", "B"},       {8, "", "A"},         {9, "B", "A"},
      {10, "A", "C"},      {11, "2005-10-09", "2009-02-10"},        {12, "21:01", "11:21"}, {13, "B", "B"},
      {14, "B", "B"},      {15, "A", "A"},     {18, "B", "A"},      {19, "1000", "1000"}, {20, "1000", "1000"},
      {21, "AH", "AD"},    {23, "C", "A"},     {24, "xxxxxxxxxxxxx", ""}, {25, "B", "B"},  {26, "1800-2005", ""},
      {27, "A", "A"},      {28, "AP", "AN"},   {29, "610", "610"},  {30, "610", "610"},   {31, "E", "E"},
      {33, "A", ""},       {34, "A", ""},      {35, "A", ""},       {36, "E", ""},        {38, "", "+00.00"}};
  // Fields without an entry, such as 3 and 17, stay empty and are only padded to their width. An
  // entry beyond the end of the layout is skipped.
  for (const auto& [veld, v20, v21] : waarden)
    if (static_cast<size_t>(veld) < w.size()) w[static_cast<size_t>(veld)] = sufrib21 ? v21 : v20;
  std::string regel = "*PUT";
  for (size_t i = 0; i < w.size(); ++i) regel += "|" + rechts_uitgelijnd(w[i], static_cast<size_t>(l.velden[i].breedte));
  return regel;
}

// Returns the new row, or 0 when nothing was added. The shared put_waarden serves as the
// workspace: it holds the new record after success and gets its former contents back after a
// failure.
int put_met_default_toevoegen(platform::Boom& boom, platform::Knoop& ouder) {
  if (in_kijkfunctie_weigeren()) return 0;
  auto& s = Module1::state();
  auto& r = records();
  platform::Knoop* wortel = bestandsrij(ouder);
  const std::string pad = pad_van_knoop(ouder);
  // Must be read before the template is split, since that overwrites put_waarden. With "12" as the
  // last manhole the search for a free ID starts from "12a".
  const std::string vorige = trim(r.put_waarden[0]);

  std::string sjabloon = platform::GetSetting(kApp, "frm_put_data", "default", ingebouwde_put_default(s.sufrib21));
  // The parts include "*PUT" itself: SUF-RIB 2.1 has fields 0 to 38, so 1 + 39 = 40 parts, and 2.0
  // has fields 0 to 37, so 39. A stored template of the other format, or one that is no manhole
  // line, gives way to the built-in one.
  const size_t delen = Module1::splitsen(sjabloon, '|').size();
  if ((s.sufrib21 && delen < 40) || (!s.sufrib21 && delen > 39) || !sjabloon.starts_with("*PUT"))
    sjabloon = ingebouwde_put_default(s.sufrib21);

  const auto bewaard = r.put_waarden;
  const auto gelezen = r.put_gelezen;
  const auto terug = [&] {
    r.put_waarden = bewaard;
    r.put_gelezen = gelezen;
  };
  if (!Module1::putregel_splitsen(sjabloon)) {
    terug();
    return 0;
  }
  r.put_gelezen = {};  // built from the values alone
  auto& w = r.put_waarden;
  const auto& l = Module1::put_layout();
  const std::string id = vrije_id(vorige + "a", static_cast<size_t>(l.velden[0].breedte), id_bezet_in(*wortel));
  w[0] = id;
  w[11] = vandaag();
  w[12] = nu_uren_minuten();
  w[17].clear();
  if (s.putnummer_teller.empty()) s.putnummer_teller = vandaag_kort();
  const size_t laatste = s.sufrib21 ? 38 : 37;
  // The ID, date and time set above do not have their column width yet, so the fields are padded
  // once more before the line is built.
  for (size_t i = 0; i <= laatste && i < l.velden.size(); ++i) w[i] = rechts_uitgelijnd(w[i], static_cast<size_t>(l.velden[i].breedte));
  const std::string regel = Module1::putregel_bouwen();

  // The file comes first: the ID register and the tree are touched only after the write succeeded,
  // so a failure leaves no row without a line.
  const Module1::SchrijfUitkomst u = Module1::regel_toevoegen(pad, regel);
  if (!u.gelukt()) {
    terug();
    return 0;
  }
  // put_gelezen was emptied to build the line, so the written line is split again to make it
  // describe the new record.
  std::string kopie = regel;
  (void)Module1::putregel_splitsen(kopie);
  registers().put_ids.toevoegen(id);
  const int nieuwe_rij = wortel->Add(id, 1, -1, -1, -1);
  platform::Knoop* k = boom.ExtractNode(nieuwe_rij);
  // Cell 1000 carries the key by which the row finds its line in the file again; the editor reads
  // the position from it.
  k->SetCell(1000, knoopcel(u.cel, *k));
  return nieuwe_rij;
}

std::string Puteditor::opgeslagen_default() { return platform::GetSetting(kApp, "frm_put_data", "default"); }

// Each early return comes before knoop_ is assigned: view mode, a row that does not exist, a row
// without a parent, and a line that does not start with "*PUT".
Puteditor::Puteditor(platform::Boom& boom, int item_id) : boom_(boom) {
  if (in_kijkfunctie_weigeren()) return;
  platform::Knoop* k = boom.ExtractNode(item_id);
  if (!k || !k->Parent()) return;
  const std::string regel = regel_van_knoop(*k);
  if (!regel.starts_with("*PUT")) return;
  knoop_ = k;
  regel_bij_openen_ = regel;
  cel_bij_openen_ = k->Cells(1000);
  tekst_bij_openen_ = k->Text;
  const auto sleutel = Module1::regel_sleutel_lezen(cel_bij_openen_);
  records().put_positie = sleutel ? sleutel->positie : 0;
  laatste_ = Module1::state().sufrib21 ? 38 : 37;

  // The model has 39 fields in both formats, so any field number used here is a valid index. Under
  // 2.0 field 38 exists but is hidden.
  model.velden.assign(39, Veld{});
  for (int i = 0; i <= 38; ++i) {
    Veld& v = model[i];
    v.soort = put_codeveld(i) ? Veldsoort::keuzelijst : (i == 0 || i == 2 || i == 34) ? Veldsoort::invoerlijst : Veldsoort::tekst;
    v.zichtbaar = i <= laatste_;
  }
  waarden_uit_regel(regel);
  put_ids_kopie_ = registers().put_ids;
  Module1::labels_put_laden();
  for (int i = 0; i <= laatste_; ++i) model[i].label = tabellen().veldlabels[static_cast<size_t>(i)];
  for (size_t i = 0; i < registers().knooppunt_lijst.size(); ++i) knooppuntnamen.emplace_back(registers().knooppunt_lijst[i]);
  model[17].labelachtergrond = kActieveRand;
  // The lists must be loaded before the next steps: the first entry of each one tells whether its
  // field is mandatory, and keuzelijsten_vullen takes its texts from them.
  Module1::putkeuzelijsten_laden();
  for (int i = 0; i <= 38; ++i) model[i].verplicht = codelijst(i)[0].verplicht;
  keuzelijsten_vullen();
  for (int i = 0; i <= laatste_; ++i)
    if (model[i].verplicht == 1) model[i].labelkleur = kDonkerrood;
  // Comes after keuzelijsten_vullen, which clears texts and choices and would wipe what is put in
  // here.
  combo1_codes_naar_tekst();
  combo1_kleuren();
  // The fields as the shared split took them: a line whose last separator is missing has its
  // remark and cover level apart there.
  const auto delen = Module1::splitsen(records().put_gelezen.regel, '|');
  // Part 0 is "*PUT", so the fields start one further: part 1 is field 0.
  model.gelezen_vastleggen(delen.data() + 1, delen.size() - 1);
}

void Puteditor::waarden_uit_regel(const std::string& regel) {
  std::string kopie = regel;
  (void)Module1::putregel_splitsen(kopie);
  velden_uit_regel(records().put_gelezen.regel, laatste_, 37, records().put_waarden);
}

int Puteditor::breedte(int veld) const {
  const auto& l = Module1::put_layout();
  return static_cast<size_t>(veld) < l.velden.size() ? l.velden[static_cast<size_t>(veld)].breedte : 0;
}

// The loop stops before laatste_, so the last field, 37 or 38 and in both cases plain text, gets
// no list. Streets and IDs are added after the loop because it replaces the lists.
void Puteditor::keuzelijsten_vullen() {
  for (int i = 0; i < laatste_; ++i) {
    model[i].lijst = lijstteksten(codelijst(i), 29);
    model[i].tekst.clear();
    model[i].keuze = -1;
  }
  auto& reg = registers();
  for (size_t i = 0; i < reg.straat_lijst.size(); ++i) model[2].lijst.emplace_back(reg.straat_lijst[i]);
  platform::Knoop* wortel = knoop_->Parent();
  ids_uit_boom(reg.put_ids, *wortel, "*PUT", model[0].lijst);
  ids_uit_boom(reg.riool_ids, *wortel, "*RIOO", model[0].lijst);
}

void Puteditor::combo1_codes_naar_tekst() {
  codes_naar_tekst(model, laatste_, tabellen().codelijsten_put, put_codeveld, 34, records().put_waarden);
}

// With inspectiesysteem 1 all fields are enabled and white. Otherwise the enabled state is left
// alone, and only SUF-RIB 2.1 colours the listed fields light red.
void Puteditor::combo1_kleuren() {
  const auto& s = Module1::state();
  for (int i = 0; i <= 38; ++i) {
    uint32_t kleur = kWit;
    if (s.inspectiesysteem == 1)
      model[i].ingeschakeld = true;
    else if (s.sufrib21 && (in(i, {0, 3, 7, 9, 25}) || (i >= 10 && i <= 22) || (i >= 27 && i <= 37)))
      kleur = kLichtrood;
    model[i].achtergrond = kleur;
  }
}

void Puteditor::zet_verplicht(int veld, bool ja) {
  verplicht_zetten(model, veld, ja, tabellen().codelijsten_put[static_cast<size_t>(veld)]);
}

void Puteditor::combo0_verversen() { lijst_uit_register(model, 0, registers().put_ids); }

// The position in the combo box is also the index in the code list. No choice gives an empty
// string, so comparisons such as code(27) == "A" are simply false.
std::string Puteditor::code(int veld) const {
  const int p = model.positie(veld);
  return p < 0 ? std::string() : codelijst(veld)[static_cast<size_t>(p)].code;
}

// Checks field t and may correct it, or change fields that depend on it. An empty `melding` at the
// end means the field was accepted. The steps build on each other: number, clean-up, ID, mandatory
// value, explanation, dependent fields.
void Puteditor::combo1_valideren(int t, std::string& melding, bool opslaan) {
  auto& m = model;
  auto& pw = records().put_waarden;
  melding.clear();
  // before the commas go: a decimal comma is the number's own
  if (put_getalveld(t) && !getalveld_lezen(m, t, pw[static_cast<size_t>(t)], melding)) return melding_tonen(m, t, melding);
  // A field still as it was read skips the replacement and padding, so merely passing through it
  // does not alter its text.
  if (!m.ongewijzigd(t)) {
    tekens_vervangen(m, t, t == 37);
    if (put_tekstveld(t)) m.tekst_zetten(t, links_uitgelijnd(m[t].tekst, static_cast<size_t>(breedte(t))));
  }
  melding.clear();
  const auto einde = [&] { melding_tonen(m, t, melding); };

  // An empty coordinate is no error here; if the field is mandatory, the switch below fills in a
  // default.
  if (t == 1 && !m.getrimd(1).empty() && !coordinaat_goed(m[1].tekst)) {
    melding = Module1::schermmelding(4);
    return einde();
  }
  if (t == 0) {
    const std::string nieuw = m.getrimd(0);
    const std::string oud = trim(pw[0]);
    auto& reg = registers();
    const auto terug = [&](int tekst) {
      melding = Module1::schermmelding(tekst);
      m.tekst_zetten(0, pw[0]);
    };
    // Unlike the refusals below, this one leaves the typed text in place instead of putting the
    // old ID back.
    if (!id_tekens_goed(nieuw)) {
      melding = Module1::schermmelding(kVerbodenTekens);
      return einde();
    }
    if (nieuw != oud && knoop_->Count() > 0) {
      terug(kWaarnemingenAanwezig);
      return einde();
    }
    // The empty slots of the list count too: a cleared ID is refused like a taken one.
    if (nieuw != oud && (nieuw.empty() || reg.put_ids.zoek(nieuw) >= 0)) {
      terug(746);
      return einde();
    }
    // Observations belong to their owner by ID alone: a manhole may not share a pipe's ID.
    if (!nieuw.empty() && reg.riool_ids.zoek(nieuw) >= 0) {
      terug(740);
      return einde();
    }
    id_wijziging_aanvaarden(m, reg.put_ids, oud, nieuw, opslaan, pw[0]);
  }
  // The access shape decides whether the access width must be filled: a round access has its
  // width from its length.
  if (t == 18) zet_verplicht(20, m.positie(18) != 0);

  // An empty mandatory field is either reported, quietly filled with a default, or both, as with 9
  // and 10, where the comma puts both actions under the same condition. There is no return here,
  // so the dependent fields further down are still updated after a message.
  if (m[t].verplicht == 1) {
    const bool leeg = m.getrimd(t).empty();
    const int jaar = QDate::currentDate().year();
    switch (t) {
      case 0: if (leeg) melding = Module1::schermmelding(7); break;
      case 1: if (leeg) m.tekst_zetten(1, "99999.999/99999.999"); break;
      case 2: if (leeg) melding = Module1::schermmelding(8); break;
      case 4:
      case 25: if (leeg) melding = Module1::schermmelding(3); break;
      case 6: if (leeg) m.kiezen(6, 1); break;
      case 9: if (leeg) m.kiezen(9, 1), melding = Module1::schermmelding(3); break;
      case 10: if (leeg) m.kiezen(10, 0), melding = Module1::schermmelding(3); break;
      case 11: if (datum_controleren(m, 11)) melding = Module1::schermmelding(9); break;
      case 12: if (leeg) m.tekst_zetten(12, nu_uren_minuten()); break;
      case 13: if (leeg) melding = Module1::schermmelding(10); break;
      case 14: if (leeg) m.kiezen(14, 1); break;
      case 15: if (leeg) m.kiezen(15, 0); break;
      case 24: if (leeg) m.tekst_zetten(24, "xxxxxxxxxxxxx"); break;
      // In 2009, for example, this gives "1800-2009".
      case 26: if (leeg) m.tekst_zetten(26, "1800-" + std::to_string(jaar)); break;
      case 36: if (leeg) m.kiezen(36, 4); break;
      case 34:
        if (leeg) {
          melding = Module1::schermmelding(10);
        } else {
          const std::string tekst = m.getrimd(34);
          const bool lijsttekst = temperatuur_code(m[34], tekst);
          // A reading of 0 degrees is a temperature like any other; a text that is no number is not.
          if (!lijsttekst && !begint_met_getal(tekst)) {
            m.tekst_zetten(34, "0");
            melding = Module1::schermmelding(6);
          }
        }
        break;
      default:
        // A disabled field is not asked for: 32 may stay empty once 31 has switched it off.
        // Mandatory fields that are neither listed here nor given a case pass even when empty.
        if (leeg && m[t].ingeschakeld && in(t, {18, 19, 20, 21, 23, 27, 28, 29, 30, 31, 32, 33, 35}))
          melding = Module1::schermmelding(10);
        break;
    }
  }

  toelichtingen_vragen(m, t, 37, kToelichtingen);

  // With code A in field 27, field 30 follows field 29, so "610" in 29 overwrites whatever stood
  // in 30. Text and stored value are copied together to keep the model and put_waarden in step.
  if ((t == 27 || t == 29) && code(27) == "A") {
    m.tekst_zetten(30, m[29].tekst);
    pw[30] = pw[29];
  }
  if ((t == 18 || t == 19) && code(18) == "A") {
    m.tekst_zetten(20, m[19].tekst);
    pw[20] = pw[19];
  }
  // A missing choice becomes the second entry, even when the switch above has just reported it as
  // empty. Field 17 is open unless the code is B.
  if (t == 13) {
    if (m.positie(13) < 0) m.kiezen(13, 1);
    m[17].ingeschakeld = code(13) != "B";
  }
  if (t == 31) {
    if (m.positie(31) < 0) m.kiezen(31, 4);
    const bool geen = code(31) == "E";
    if (geen) m.kiezen(32, -1);
    m[32].ingeschakeld = !geen;
    // Without footholds there is no material of the climbing irons to ask for.
    zet_verplicht(32, !geen);
  }
  einde();
}

// On entry `index` is the button: 0 is OK, and 3 also stores the record as the default for new
// manholes. Nothing is written as long as a field is refused.
void Puteditor::combo1_opslaan(int& index) {
  fout_veld = -1;
  const bool ok = index == 0;
  auto& m = model;
  auto& pw = records().put_waarden;
  auto& reg = registers();
  if (!velden_controleren(laatste_, fout_veld, index, [&](int i, std::string& melding) {
        if (i == 37) platform::Beep();
        combo1_valideren(i, melding, ok);
      }))
    return;
  const std::string id = m.getrimd(0);
  if (reg.put_ids.zoek(id) < 0) {
    reg.put_ids.toevoegen(id);
    combo0_verversen();
  }
  for (int i = 0; i <= laatste_; ++i) {
    // Field 34 is neither a code field nor a text field; its value is worked out separately after
    // the loop.
    if (i == 34) continue;
    std::string w = put_codeveld(i) ? gekozen_waarde(m, i, codelijst(i)) : m[i].tekst;
    if (put_codeveld(i) || i == 37) w = rechts_uitgelijnd(w, static_cast<size_t>(breedte(i)));
    pw[static_cast<size_t>(i)] = m.te_schrijven(i, w);
  }
  pw[34] = m.te_schrijven(34, temperatuur_waarde(m, 34, codelijst(34), static_cast<size_t>(breedte(34))));
  // The first entry of field 9 gives "2"; any other position, including no choice, gives "1".
  staat().inspectierichting = m.positie(9) == 0 ? "2" : "1";
  // Stored before the record is written, so the new default remains even if that write fails. Its
  // ID, date and time do no harm, as put_met_default_toevoegen replaces them.
  if (index == 3) platform::SaveSetting(kApp, "frm_put_data", "default", Module1::putregel_bouwen());

  // After a failed write the street register and the text in the tree stay as they were.
  if (!regel_opgeslagen(Module1::putregel_wegschrijven(knoop_->Cells(1000)), *knoop_, index)) return;
  Module1::straatnaam_registreren(trim(pw[2]));
  knoop_->SetText(trim(pw[0]));
}

// Needs an editor that accepted its row, since knoop_ is used unchecked. Putting back the copy of
// the register drops manhole IDs added since the editor was opened.
void Puteditor::annuleren() {
  Module1::state().waarnemingen_geladen = false;
  regel_herstellen(*knoop_, regel_bij_openen_, cel_bij_openen_, tekst_bij_openen_);
  waarden_uit_regel(regel_bij_openen_);
  registers().put_ids = put_ids_kopie_;
}

// Skips disabled and hidden fields. Forward from the last field leads to 0. Backward from 0 starts
// at 38 under 2.1 but at 36 under 2.0, passing over 37. Field 0 is also the answer when no usable
// field is found.
int Puteditor::volgend_veld(int i, bool terug) const {
  const auto bruikbaar = [&](int j) { return model[j].ingeschakeld && model[j].zichtbaar; };
  if (!terug) {
    for (int j = i + 1; j <= laatste_; ++j)
      if (bruikbaar(j)) return j;
    return 0;
  }
  for (int j = i == 0 ? (laatste_ == 38 ? 38 : 36) : i - 1; j >= 0; --j)
    if (bruikbaar(j)) return j;
  return 0;
}

// Field 17 opened here after a Yes closes again as soon as field 13 is checked while it holds code
// B.
void Puteditor::label_klik(int i) {
  if (i == 11) model.tekst_zetten(11, vandaag());
  if (i == 17 && !model[17].ingeschakeld &&
      platform::MsgBox(Module1::schermmelding(139), platform::vbYesNo | platform::vbDefaultButton2) == platform::vbYes) {
    platform::MsgBox(Module1::schermmelding(140), platform::vbOKOnly);
    model[17].ingeschakeld = true;
  }
}

}  // namespace records
