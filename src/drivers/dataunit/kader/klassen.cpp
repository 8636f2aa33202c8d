/*
 * Builds the frame row of one of eight driver classes by looking its name up in a constant table,
 * and reads two timing settings from the settings store. The table holds only what differs between
 * the classes; `klassenrij` adds what they share and the test window the caller passes in. Nothing
 * is kept between calls.
 */
#include "drivers/dataunit/kader/klassen.h"

#include "platform/settings.h"
#include "platform/waarde.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kader {
namespace {
struct Klasse {
  const char* naam;
  const char* settings;
  int handshaking;
  bool vokarel;   // "Fout: " and the description when opening fails
  bool comobject; // `ComObject` get, and its let reads `PortOpen`
};

constexpr std::array<Klasse, 8> kKlassen{{
    {"clsKavu", "4800,O,8,1", 0, false, false},
    {"clsede7", "19200,o,8,1", 0, false, false},
    {"clsVyn", "9600,n,8,2", 1, false, true},
    {"clsDumo_nieuw", "19200,n,8,1", 0, false, true},
    {"clsDumo_nieuwer", "38400,n,8,1", 0, false, true},
    {"clsZandrift", "9600,n,8,1", 0, false, true},
    {"clsVokarel", "19200,n,8,1", 2, true, true},
    {"clsVokarelZOR10", "19200,n,8,1", 2, true, true},
}};
}  // namespace

Rij klassenrij(const std::string& klasse, std::function<void(platform::Component&)> venster) {
  // The match is exact, case included: "clsEde7" does not find the row of "clsede7" and ends in
  // the exception.
  const auto it = std::find_if(kKlassen.begin(), kKlassen.end(), [&](const Klasse& k) { return klasse == k.naam; });
  if (it == kKlassen.end()) throw std::invalid_argument("no frame row for " + klasse);
  Rij r;
  r.settings = it->settings;
  r.handshaking = it->handshaking;
  r.fouttekst = it->vokarel ? "Fout: " : "";
  r.met_beschrijving = it->vokarel;
  r.sluitfout_met_beschrijving = true;
  r.comobject_get = it->comobject;
  r.comobject_leest_portopen = it->comobject;
  r.venster_tonen = std::move(venster);
  return r;
}

double vertraging_de_lezen() {
  // The stored text is parsed first and floored after: "0,5" gives 0.5, "-1" gives 0.0, and text
  // that is no number gives 0.2.
  const auto v = platform::punt_of_komma_getal(platform::GetSetting("Kartodeel_EN", "frm_waar_data", "Vertraging_DE", "0.2"));
  return v ? std::max(*v, 0.0) : 0.2;
}

double overwacht_lezen() {
  return platform::punt_of_komma_getal(platform::GetSetting("Kartodel", "Zandrift", "Overwacht", "0.15")).value_or(0.15);
}

}  // namespace kader
