/*
 * Counts what is irregular in an inspection file and words the counts as messages. Each line
 * passes through `regel`, which raises the totals and marks in `ids_` what carries each ID;
 * `uitkomst` then adds the stray observations. The lines come from bytes in memory or from a
 * streamed read, and both forms of `controle_snel` end in the same messages.
 */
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
  // `substr` throws when the start lies past the end, so a short line is caught first and gets the
  // empty ID.
  return van < regel.size() ? Module1::bijsnijden_view(regel.substr(van, lengte)) : std::string_view();
}
}  // namespace

Integriteitstelling::Integriteitstelling(bool sufrib21) { versie(sufrib21); }

void Integriteitstelling::versie(bool sufrib21) {
  strenglengte_ = sufrib21 ? 635 : 561;
  putlengte_ = sufrib21 ? 498 : 471;
  put_id_breedte_ = sufrib21 ? 30 : 10;
}

void Integriteitstelling::regel(std::string_view regel) {
  const std::string_view tag = regel.substr(0, 4);
  if (tag == "*RIO") {
    vorige_waarneming_ = false;
    Telling& id = ids_[deel(regel, 6, 30)];
    // The first line with an ID sets the mark and later ones count, so three equal pipe IDs give 2
    // duplicates. A manhole with a pipe's ID is no duplicate, as each kind has its own mark.
    if (id.streng) ++t_.dubbele_strengen;
    id.streng = true;
    ++t_.strengen;
    if (regel.size() != strenglengte_) ++t_.foute_strenglengtes;
  } else if (tag == "*PUT") {
    vorige_waarneming_ = false;
    Telling& id = ids_[deel(regel, 5, put_id_breedte_)];
    if (id.put) ++t_.dubbele_putten;
    id.put = true;
    ++t_.putten;
    if (regel.size() != putlengte_) ++t_.foute_putlengtes;
  } else if (tag == "*WAA") {
    // Lets `waarneming_als_vorige` reuse the entry found here. Pipe and manhole lines clear the
    // mark, because their lookup makes another entry the last one found; blank lines leave it.
    vorige_waarneming_ = true;
    ++ids_.veld(regel.size() > 20 ? regel.substr(20, 30) : std::string_view()).waarnemingen;
    ++t_.waarnemingen;
    if (regel.size() != kWaarnemingslengte) ++t_.foute_waarnemingslengtes;
  } else if (tag.find_first_not_of(' ') == std::string_view::npos) {
    // Reached by an empty line too, and by a line that starts with four blanks, whatever follows
    // them.
    ++t_.lege_regels;
  }
}

Integriteit Integriteitstelling::uitkomst() const {
  // Works on a copy, so asking for the result twice does not add the stray observations twice.
  Integriteit t = t_;
  ids_.voor_elk([&t](std::string_view, const Telling& id) {
    if (!id.streng && !id.put) t.losse_waarnemingen += id.waarnemingen;
  });
  return t;
}

Integriteit integriteit_tellen(std::string_view inhoud, bool sufrib21) {
  Integriteitstelling t(sufrib21);
  regels_doorlopen(inhoud, [&t](int64_t, std::string_view regel) { t.regel(regel); });
  return t.uitkomst();
}

std::vector<std::string> integriteit_meldingen(const Integriteit& i) {
  std::vector<std::string> m;
  const std::pair<int, int> getallen[] = {{134, i.foute_strenglengtes},
                                          {135, i.foute_putlengtes},
                                          {136, i.foute_waarnemingslengtes},
                                          {137, i.dubbele_strengen},
                                          {151, i.dubbele_putten}};
  for (const auto& [nummer, n] : getallen)
    if (n > 0) m.push_back(geteld(Module1::schermmelding(nummer), n));
  if (i.lege_regels > 0) m.push_back(Module1::schermmelding(kLegeRegels));
  if (i.losse_waarnemingen > 0) m.push_back(geteld(Module1::schermmelding(kLosseWaarnemingen), i.losse_waarnemingen));
  if (!m.empty()) m.push_back(Module1::schermmelding(kStatistiekHint));
  return m;
}

namespace {
void melden(const Integriteit& i) { platform::Meldingen(integriteit_meldingen(i)); }
}  // namespace

std::optional<bool> controleversie() {
  const auto& s = Module1::state();
  if (s.integriteit == 1) return std::nullopt;
  return s.sufrib21;
}

void controle_snel(const Integriteit& i) {
  if (Module1::state().integriteit == 1) return;
  melden(i);
}

bool controle_snel() {
  const auto& s = Module1::state();
  if (s.integriteit == 1) return true;
  Integriteitstelling t(s.sufrib21);
  if (!Module1::regels_lezen(s.huidig_inspectiebestand, 0, [&t](int64_t, std::string_view regel) { t.regel(regel); }))
    return false;
  melden(t.uitkomst());
  return true;
}

}  // namespace Inspectie
