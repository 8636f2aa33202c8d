/*
 * Keeps what the record editors remember while the program runs, together with the tree-row
 * routines they share. Cell 1000 of a row is what these routines work on: it holds a key with the
 * record line, followed by the row's item id, or just a path on a file row. For a save,
 * velden_controleren checks the fields and regel_opgeslagen takes the outcome of the write to the
 * file; both signal failure by setting the caller's index to 10.
 */
#include "records/editorstaat.h"

#include <memory>
#include <unordered_set>

#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/getal_invoer.h"
#include "core/meldingen.h"
#include "core/registers.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "core/tabellen_lezen.h"
#include "platform/settings.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "records/editormodel.h"
#include "platform/herstel.h"

namespace records {

double lettergrootte_lezen() {
  const double grootte = Module1::getal_ingetypt(platform::GetSetting(kApp, "frm_riool_data", "lettergrootte", "8")).value_or(8);
  // When no number comes back, value_or has already given 8; this test catches a stored zero or
  // negative size, so "-3" also ends as 8.
  return grootte > 0 ? grootte : 8;
}

Editorstaat& staat() {
  static Editorstaat s;
  // The static flag makes the registration run once, on the first call. The callback assigns a
  // fresh value into s, so references handed out earlier stay valid.
  static const bool herstel = platform::herstel_aanmelden([] { s = Editorstaat{}; });
  (void)herstel;
  return s;
}
void staat_wissen() { staat() = Editorstaat{}; }

std::string regel_van_knoop(const platform::Knoop& knoop) {
  const auto d = Module1::regel_sleutel_lezen(knoop.Cells(1000));
  if (!d) return {};
  std::string r = d->rest;
  const std::string staart = "|" + std::to_string(knoop.ItemId());
  // Only this node's own id is cut off: with item id 12, "abc|12" becomes "abc", while "abc|7"
  // stays whole.
  if (r.size() > staart.size() && r.ends_with(staart)) r.resize(r.size() - staart.size());
  return r;
}

std::string knoopcel(const std::string& cel, const platform::Knoop& knoop) {
  return cel + "|" + std::to_string(knoop.ItemId());
}

std::string pad_van_knoop(const platform::Knoop& knoop) {
  const std::string& cel = knoop.Cells(1000);
  if (const auto d = Module1::regel_sleutel_lezen(cel); d && !d->rest.empty()) return d->pad;
  return cel.empty() ? Module1::state().huidig_inspectiebestand : cel;
}

std::string riool_knooptekst(const std::string& id, const std::string& knoop1, const std::string& knoop2) {
  return trim(knoop1) + " - " + trim(knoop2) + "..." + trim(id);
}

std::vector<std::string> kinderen_ids(const platform::Knoop& ouder, std::string_view tag, size_t deel) {
  std::vector<std::string> uit;
  for (int k = 0; k < ouder.Count(); ++k) {
    const platform::Knoop* kind = ouder.Item(k);
    const std::string& cel = kind->Cells(1000);
    if (cel.find(tag) == std::string::npos) continue;
    const auto delen = Module1::splitsen(cel, '|');
    uit.push_back(deel < delen.size() ? trim(delen[deel]) : std::string());
  }
  return uit;
}

platform::Knoop* bestandsrij(platform::Knoop& knoop) {
  platform::Knoop* k = &knoop;
  while (k->Parent()) {
    const auto d = Module1::regel_sleutel_lezen(k->Cells(1000));
    if (!d || d->rest.empty()) break;
    k = k->Parent();
  }
  return k;
}

std::function<bool(const std::string&)> id_bezet_in(const platform::Knoop& wortel) {
  // The rows' IDs are collected once and shared by copies of the returned function, so rows added
  // later are not in the set. The registers are searched afresh on each call.
  auto rijen = std::make_shared<std::unordered_set<std::string>>();
  for (const char* tag : {"*RIOO", "*PUT"})
    for (auto& id : kinderen_ids(wortel, tag)) rijen->insert(std::move(id));
  return [rijen](const std::string& id) {
    const auto& reg = Module1::registers();
    return reg.riool_ids.zoek(id) >= 0 || reg.put_ids.zoek(id) >= 0 || rijen->count(trim(id)) > 0;
  };
}

std::string vrije_id(std::string kandidaat, size_t breedte, const std::function<bool(const std::string&)>& bezet) {
  const auto in_veld = [breedte](const std::string& k) { return trim(rechts_uitgelijnd(k, breedte)); };
  std::string id = in_veld(kandidaat);
  // Counting goes on from kandidaat, not from the fitted id: if "12a" and "13" are taken, the
  // tries are "12a", "13" and "14".
  while (bezet(id)) {
    std::string volgend = Module1::getal_naar_tekst(Module1::getal_lezen(kandidaat) + 1);
    if (volgend == kandidaat) break;  // beyond the numbers that count up
    kandidaat = std::move(volgend);
    id = in_veld(kandidaat);
  }
  return id;
}

void ids_uit_boom(Module1::Register& r, const platform::Knoop& ouder, std::string_view tag, std::vector<std::string>& lijst) {
  r.leegmaken();
  for (const auto& id : kinderen_ids(ouder, tag)) {
    r.toevoegen(id);
    lijst.push_back(id);
  }
}

void regel_herstellen(platform::Knoop& knoop, const std::string& regel, const std::string& cel, const std::string& tekst) {
  // An unchanged line needs no write. Otherwise the present cell, which a save may have renewed,
  // addresses the line in the file; cell and caption follow only after a successful write, so the
  // tree keeps matching the file.
  if (regel_van_knoop(knoop) == regel) return;
  if (!Module1::knoop_regel_herschrijven(knoop.Cells(1000), regel).gelukt()) return;
  knoop.SetCell(1000, cel);
  knoop.SetText(tekst);
}

bool in_kijkfunctie_weigeren() {
  if (!Module1::kijkfunctie()) return false;
  platform::MsgBox(Module1::schermmelding(49), platform::vbOKOnly);
  return true;
}

bool velden_controleren(int laatste, int& fout_veld, int& index,
                        const std::function<void(int veld, std::string& melding)>& controle) {
  for (int i = 0; i <= laatste; ++i) {
    std::string melding;
    controle(i, melding);
    if (!melding.empty()) {
      fout_veld = i;
      index = 10;
      return false;
    }
  }
  return true;
}

bool regel_opgeslagen(const Module1::SchrijfUitkomst& u, platform::Knoop& knoop, int& index) {
  if (!u.gelukt()) {
    // A refusal by the viewer function leaves the button's number in index, so a form does not
    // take it for a faulty field.
    if (u.status != Module1::SchrijfStatus::kijkfunctie) index = 10;
    return false;
  }
  knoop.SetCell(1000, knoopcel(u.cel, knoop));
  return true;
}

}  // namespace records
