/*
 * Turns the state of the condition controls into text and back, with the file dialogs around it.
 * filtertekst and filter_toepassen walk the same series and the same lists of elementen, so a
 * value is known only by its place in the file: another order there would give saved filters
 * another meaning. Options are kept as True or False, check boxes as a digit from 0 to 2.
 */
#include "search/zoekfilter.h"

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace Zoeken {

std::string filtertekst(const Criteriastand& stand) {
  std::string t;
  for (int k = 0; k < kReeksen; ++k) {
    const auto r = static_cast<Reeks>(k);
    for (int i : elementen(r)) {
      const int w = stand.waarde(r, i);
      t += is_optie(r) ? (w == 1 ? "True" : "False") : std::to_string(w);
      t += '|';
    }
    t += "\r\n";
  }
  return t;
}

void filter_toepassen(Criteriastand& stand, std::string_view inhoud) {
  std::vector<std::string_view> lijnen;
  Module1::regels_doorlopen(inhoud, [&lijnen](int64_t, std::string_view r) { lijnen.push_back(r); });
  for (int k = 0; k < kReeksen && static_cast<size_t>(k) < lijnen.size(); ++k) {
    const auto r = static_cast<Reeks>(k);
    const auto stukken = Module1::splitsen_views(lijnen[static_cast<size_t>(k)], '|');
    const auto& el = elementen(r);
    for (size_t i = 0; i < el.size() && i < stukken.size(); ++i) {
      const std::string_view s = stukken[i];
      // -1 marks a piece that is no valid value for this kind of control, and is not passed on.
      int w = -1;
      if (is_optie(r)) w = s == "True" ? 1 : s == "False" ? 0 : -1;
      else if (s.size() == 1 && s[0] >= '0' && s[0] <= '2') w = s[0] - '0';
      // Setting an option to 1 clears the rest of its row, while 0 touches only itself. So
      // False|True|False|False leaves the second one chosen, and of two True values in a row the
      // last wins.
      if (w >= 0) (void)stand.zetten(r, el[i], w);
    }
  }
}

void kwaliteit_wissen(Criteriastand& stand) {
  for (Reeks r : {Reeks::Option2, Reeks::Option21, Reeks::Option23, Reeks::Check12, Reeks::Check13})
    for (int i : elementen(r)) (void)stand.zetten(r, i, 0);
}

namespace {
const char* kFilterOpslaan = "All Files (*.*)|*.*|Zoekfilter (*.ZUK)|*.ZUK";
const char* kFilterOpenen = "All Files (*.*)|*.*|Zoek filter (*.ZUK)|*.ZUK";
}  // namespace

bool filter_opslaan(const Criteriastand& stand, const std::string& gebruikersmap) {
  // Both files get this one text, taken before the dialog opens.
  const std::string tekst = filtertekst(stand);
  const std::string pad =
      platform::dialogs().BestandOpslaan("Opslaan", platform::pad_samenvoegen(gebruikersmap, "Laatste.ZUK"), kFilterOpslaan);
  if (pad.empty()) return false;
  if (platform::bestand_bestaat(pad) &&
      platform::MsgBox(Module1::schermmelding(429) + "\r\n" + platform::pad_als_tekst(pad), platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
    return false;
  if (!Module1::bestand_aanmaken_of_vervangen(pad, tekst).gelukt()) return false;
  // Reached only once the chosen file is written. The name is joined straight to gebruikersmap,
  // which must therefore end in a separator.
  return Module1::bestand_aanmaken_of_vervangen(gebruikersmap + kVasteFilter, tekst).gelukt();
}

bool filter_openen(Criteriastand& stand, const std::string& gebruikersmap) {
  const std::string pad =
      platform::dialogs().BestandOpenen("Openen", platform::pad_samenvoegen(gebruikersmap, "Laatste.ZUK"), kFilterOpenen);
  if (pad.empty()) return false;
  const auto inhoud = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!inhoud) {
    platform::MsgBox(Module1::schermmelding(430) + platform::pad_als_tekst(pad), platform::vbOKOnly | platform::vbExclamation);
    return false;
  }
  filter_toepassen(stand, inhoud->inhoud);
  return true;
}

}  // namespace Zoeken
