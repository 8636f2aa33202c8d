#include "core/registers.h"
#include "core/meldingen.h"

#include "platform/dialogs.h"
#include "platform/herstel.h"

namespace Module1 {
namespace {
std::string_view trim(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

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

// Registers `opslag`, looked up as `waarde`; a value already present comes back as "999999".
// `gevonden` gets the slot where it was present, -1 when it was not.
Registratie registreren(Register& lijst, std::string& waarde, const std::string& opslag, const char* naam,
                        long* gevonden = nullptr) {
  const long slot = lijst.zoek(waarde);
  if (gevonden) *gevonden = slot;
  if (slot >= 0) {
    waarde = kAlAanwezig;
    return Registratie::aanwezig;
  }
  if (opslag.empty()) return Registratie::nieuw;  // an empty slot stays empty
  if (!lijst.toevoegen(opslag)) return vol_melden(lijst, naam);
  return Registratie::nieuw;
}
// The same for a value stored as it is looked up.
Registratie registreren(Register& lijst, std::string& waarde, const char* naam) {
  if (lijst.zoek(waarde) >= 0) {
    waarde = kAlAanwezig;
    return Registratie::aanwezig;
  }
  if (waarde.empty()) return Registratie::nieuw;
  if (!lijst.toevoegen(waarde)) return vol_melden(lijst, naam);
  return Registratie::nieuw;
}
}  // namespace

const std::string& Register::operator[](size_t i) const {
  static const std::string leeg;
  return i < waarden_.size() ? waarden_[i] : leeg;
}

std::string_view Register::sleutel(std::string_view waarde) const {
  return vergelijking_ == Vergelijking::getrimd ? trim(waarde) : waarde;
}

long Register::zoek(std::string_view waarde) const {
  const size_t* slot = index_.zoek(sleutel(waarde));
  return slot ? static_cast<long>(*slot) : -1;
}

bool Register::toevoegen(const std::string& waarde) {
  if (vol()) return false;
  const std::string_view k = sleutel(waarde);
  // The first of equal entries is the one found.
  bool nieuw = false;
  size_t& slot = index_.invoegen(k, &nieuw);
  if (nieuw) slot = waarden_.size();
  waarden_.push_back(waarde);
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
  rest.reserve(waarden_.size());
  size_t aantal = 0;
  for (auto& w : waarden_) {
    if ((!alleen_eerste || aantal == 0) && sleutel(w) == weg) {
      ++aantal;
      continue;
    }
    rest.push_back(std::move(w));
  }
  leegmaken();
  for (auto& w : rest) toevoegen(w);
  return aantal;
}

void Register::leegmaken() {
  geweigerd_ = false;
  waarden_.clear();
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
  const std::string getrimd(trim(id));
  long gevonden = -1;
  const Registratie r = registreren(lijst, id, getrimd, "riool_ids", &gevonden);
  if (r != Registratie::vol) {
    // The caption names the slot of the ID: where it was found, or where it was stored.
    const size_t slot = gevonden >= 0 ? static_cast<size_t>(gevonden) : lijst.size() - (getrimd.empty() ? 0 : 1);
    std::string& voortgang = registers().voortgang;
    voortgang.assign(1, ' ');
    voortgang += std::to_string(slot);
    voortgang += ": ";
    voortgang += lijst[slot];
    if (melder()) melder()(registers().voortgang);
  }
  return r;
}

Registratie put_id_registreren(std::string& id) { return registreren(registers().put_ids, id, "put_ids"); }

Registratie knooppuntnaam_registreren(std::string& naam) {
  return registreren(registers().knooppunt_lijst, naam, "knooppunt_lijst");
}

Registratie straatnaam_registreren(const std::string& naam) {
  std::string kopie = naam;
  return registreren(registers().straat_lijst, kopie, naam, "straat_lijst");
}

}  // namespace Module1
