#include "exchange/sufxml_stappen.h"

#include "core/bestand_lezen.h"
#include "core/bestand_sorteren.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"

namespace Sufxml {

std::string regeleinden_melding(const std::string& pad) { return "Regeleinden zijn geen CR LF: " + pad; }

Stapuitkomst rib_sorteren(const std::string& pad, const std::function<void(const std::string& pad)>& herlezen) {
  Stapuitkomst u;
  {
    const auto gelezen = Module1::bestand_lezen(pad);
    if (!gelezen) {
      u.info.push_back("Niet gesorteerd: " + pad + ": het bestand kan niet gelezen worden");
      u.meldingen.push_back(u.info.back());
      return u;
    }
    if (Module1::regeleinden_alleen_lf(gelezen->inhoud)) {
      u.info.push_back(regeleinden_melding(pad));
      u.meldingen.push_back(u.info.back());
      return u;
    }
  }
  // The writer notes the drive of the file it writes; the program's drive stays that of the file
  // the tree shows, which this sort does not open.
  const int schijftype = Module1::state().schijftype_bestand;
  const Module1::SorteerUitkomst s = Module1::inspectiebestand_sorteren(pad, {.altijd_sorteren = true, .backup = true});
  Module1::state().schijftype_bestand = schijftype;
  u.info = s.meldingen;
  u.gelukt = s.bruikbaar();
  if (!u.gelukt) {
    // the reason stands last among the lines; the box repeats it
    u.meldingen.push_back(s.meldingen.empty() ? "Niet gesorteerd: " + pad : s.meldingen.back());
    return u;
  }
  if (s.herschreven && herlezen) herlezen(pad);
  return u;
}

}  // namespace Sufxml
