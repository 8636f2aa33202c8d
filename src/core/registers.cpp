#include "core/registers.h"
#include "core/meldingen.h"
#include "core/tekst.h"

#include <charconv>

#include "platform/dialogs.h"
#include "platform/herstel.h"

namespace Module1 {
namespace {
std::function<void(const std::string&)>& melder() {
  static std::function<void(const std::string&)> m;
  static const bool herstel = platform::herstel_aanmelden([] { m = nullptr; });
  (void)herstel;
  return m;
}

// A full list refuses the entry; the user hears of it once until the list is emptied.
Registratie vol_melden(Register& lijst, const char* naam) {
  if (lijst.eerste_weigering())
    platform::MsgBox(std::string(naam) + schermmelding(893) + std::to_string(lijst.capaciteit()) + schermmelding(894),
                     platform::vbOKOnly | platform::vbExclamation);
  return Registratie::vol;
}

struct Opname {
  Registratie registratie;
  long slot;  // where it was present or is stored now; -1 when neither
};

// Looks `waarde` up and stores it when it is absent, in one lookup; an empty value is not
// stored, nor one that a full list refuses.
Opname registreren(Register& lijst, std::string_view waarde, const char* naam) {
  if (waarde.empty() || lijst.vol()) {
    const long slot = lijst.zoek(waarde);
    if (slot >= 0) return {Registratie::aanwezig, slot};
    return {waarde.empty() ? Registratie::nieuw : vol_melden(lijst, naam), -1};
  }
  bool nieuw = false;
  const long slot = lijst.opnemen(waarde, nieuw);
  return {nieuw ? Registratie::nieuw : Registratie::aanwezig, slot};
}

// An argument already present is set to "999999", as the callers test for.
Registratie gemerkt(Registratie r, std::string& waarde) {
  if (r == Registratie::aanwezig) waarde = kAlAanwezig;
  return r;
}
}  // namespace

std::string_view Register::operator[](size_t i) const {
  if (i >= plekken_.size()) return {};
  return std::string_view(tekst_).substr(plekken_[i].begin, plekken_[i].lengte);
}

std::vector<std::string> Register::waarden() const {
  std::vector<std::string> v;
  v.reserve(plekken_.size());
  for (size_t i = 0; i < plekken_.size(); ++i) v.emplace_back((*this)[i]);
  return v;
}

void Register::opslaan(std::string_view waarde) {
  plekken_.push_back({tekst_.size(), waarde.size()});
  tekst_.append(waarde);
}

std::string_view Register::sleutel(std::string_view waarde) const {
  return vergelijking_ == Vergelijking::getrimd ? bijsnijden_view(waarde) : waarde;
}

long Register::zoek(std::string_view waarde) const {
  const size_t* slot = index_.zoek(sleutel(waarde));
  return slot ? static_cast<long>(*slot) : -1;
}

long Register::opnemen(std::string_view waarde, bool& nieuw) {
  const std::string_view k = sleutel(waarde);
  if (laatste_ < plekken_.size() && sleutel((*this)[laatste_]) == k) {
    nieuw = false;
    return static_cast<long>(laatste_);
  }
  size_t& slot = index_.invoegen(k, &nieuw);
  if (nieuw) {
    slot = plekken_.size();
    opslaan(waarde);
  }
  laatste_ = slot;
  return static_cast<long>(slot);
}

bool Register::toevoegen(std::string_view waarde) {
  if (vol()) return false;
  const std::string_view k = sleutel(waarde);
  // The first of equal entries is the one found.
  bool nieuw = false;
  size_t& slot = index_.invoegen(k, &nieuw);
  if (nieuw) slot = plekken_.size();
  opslaan(waarde);
  return true;
}

bool Register::eerste_weigering() {
  const bool eerste = !geweigerd_;
  geweigerd_ = true;
  return eerste;
}

size_t Register::verwijderen(const std::string& waarde, bool alleen_eerste) {
  if (zoek(waarde) < 0) return 0;
  const std::string weg(sleutel(waarde));
  std::vector<std::string> rest;
  rest.reserve(plekken_.size());
  size_t aantal = 0;
  for (size_t i = 0; i < plekken_.size(); ++i) {
    const std::string_view w = (*this)[i];
    if ((!alleen_eerste || aantal == 0) && sleutel(w) == weg) {
      ++aantal;
      continue;
    }
    rest.emplace_back(w);
  }
  leegmaken();
  for (auto& w : rest) toevoegen(w);
  return aantal;
}

void Register::leegmaken() {
  geweigerd_ = false;
  laatste_ = static_cast<size_t>(-1);
  tekst_.clear();
  plekken_.clear();
  index_.clear();
}

Registers& registers() {
  static Registers r;
  static const bool herstel = platform::herstel_aanmelden([] { r = Registers{}; });
  (void)herstel;
  return r;
}

void registers_leegmaken() {
  Registers& r = registers();
  r.riool_ids.leegmaken();
  r.put_ids.leegmaken();
  r.knooppunt_lijst.leegmaken();
  r.straat_lijst.leegmaken();
  r.voortgang.clear();
}

void voortgang_melder_instellen(std::function<void(const std::string&)> m) { melder() = std::move(m); }

Registratie streng_id_registreren(std::string& id) {
  Register& lijst = registers().riool_ids;
  // The list holds the ID trimmed, and compares it trimmed.
  const Opname o = registreren(lijst, bijsnijden_view(id), "riool_ids");
  if (o.registratie != Registratie::vol && melder()) {
    // The caption names the slot of the ID: where it was found, or where it was stored.
    const size_t slot = o.slot >= 0 ? static_cast<size_t>(o.slot) : lijst.size();
    std::string& voortgang = registers().voortgang;
    voortgang.assign(1, ' ');
    char getal[24];
    voortgang.append(getal, static_cast<size_t>(std::to_chars(getal, getal + sizeof getal, slot).ptr - getal));
    voortgang += ": ";
    voortgang += lijst[slot];
    melder()(voortgang);
  }
  return gemerkt(o.registratie, id);
}

Registratie put_id_registreren(std::string& id) {
  return gemerkt(registreren(registers().put_ids, id, "put_ids").registratie, id);
}

Registratie knooppuntnaam_registreren(std::string& naam) {
  return gemerkt(registreren(registers().knooppunt_lijst, naam, "knooppunt_lijst").registratie, naam);
}

Registratie straatnaam_registreren(std::string_view naam) {
  return registreren(registers().straat_lijst, naam, "straat_lijst").registratie;
}

}  // namespace Module1
