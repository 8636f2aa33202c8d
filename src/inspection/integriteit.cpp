#include "inspection/integriteit.h"

#include <string_view>
#include <unordered_set>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "inspection/tekst.h"
#include "platform/dialogs.h"

namespace Inspectie {

namespace {
// "text n x" as the messages count: one blank, the number with a leading blank, " x".
std::string geteld(const std::string& tekst, int n) { return tekst + "  " + std::to_string(n) + " x"; }

// The trimmed ID at its place in the line (an empty one when the line is shorter).
std::string_view deel(std::string_view regel, size_t van, size_t lengte) {
  return van < regel.size() ? Module1::bijsnijden_view(regel.substr(van, lengte)) : std::string_view();
}
}  // namespace

Integriteit integriteit_tellen(std::string_view inhoud, bool sufrib21) {
  Integriteit t;
  std::unordered_set<std::string_view> strengen, putten;
  const size_t strenglengte = sufrib21 ? 635 : 561;
  const size_t putlengte = sufrib21 ? 498 : 471;
  const size_t put_id_breedte = sufrib21 ? 30 : 10;
  regels_doorlopen(inhoud, [&](int64_t, std::string_view regel) {
    const std::string_view tag = regel.substr(0, 4);
    if (tag == "*RIO") {
      if (!strengen.insert(deel(regel, 6, 30)).second) ++t.dubbele_strengen;
      ++t.strengen;
      if (regel.size() != strenglengte) ++t.foute_strenglengtes;
    } else if (tag == "*PUT") {
      if (!putten.insert(deel(regel, 5, put_id_breedte)).second) ++t.dubbele_putten;
      ++t.putten;
      if (regel.size() != putlengte) ++t.foute_putlengtes;
    } else if (tag.find_first_not_of(' ') == std::string_view::npos) {
      ++t.lege_regels;
    }
  });
  regels_doorlopen(inhoud, [&](int64_t, std::string_view regel) {
    if (regel.substr(0, 4) != "*WAA") return;
    const std::string_view sleutel = deel(regel, 20, 30);
    if (!strengen.count(sleutel) && !putten.count(sleutel)) ++t.losse_waarnemingen;
    ++t.waarnemingen;
    if (regel.size() != 399) ++t.foute_waarnemingslengtes;
  });
  return t;
}

std::vector<std::string> integriteit_meldingen(const Integriteit& i) {
  std::vector<std::string> m;
  const std::pair<int, int> getallen[] = {{134, i.foute_strenglengtes},
                                          {135, i.foute_putlengtes},
                                          {136, i.foute_waarnemingslengtes},
                                          {137, i.dubbele_strengen},
                                          {151, i.dubbele_putten}};
  for (const auto& [nummer, n] : getallen)
    if (n > 0) m.push_back(geteld(Module1::melding(nummer), n));
  if (i.lege_regels > 0) m.push_back(kLegeRegels);
  if (i.losse_waarnemingen > 0) m.push_back(geteld(kLosseWaarnemingen, i.losse_waarnemingen));
  if (!m.empty()) m.push_back(kStatistiekHint);
  return m;
}

void controle_snel(std::string_view inhoud) {
  if (Module1::state().integriteit == 1) return;
  for (const auto& tekst : integriteit_meldingen(integriteit_tellen(inhoud, Module1::state().sufrib21)))
    platform::MsgBox(tekst, platform::vbOKOnly);
}

bool controle_snel() {
  if (Module1::state().integriteit == 1) return true;
  const auto inhoud = bestand_inhoud(Module1::state().huidig_inspectiebestand);
  if (!inhoud) return false;
  controle_snel(*inhoud);
  return true;
}

}  // namespace Inspectie
