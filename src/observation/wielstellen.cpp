/*
 * Finds the height a wheel set adds for a pipe diameter and sums it with the lift height into the
 * lens height text. The table is split anew at each lookup, up to a "*****" row. A lookup that
 * finds no number travels as nullopt and ends as "nvt". Lift heights and the chosen options are
 * kept in the program settings.
 */
#include "observation/wielstellen.h"

#include <cmath>
#include <vector>

#include "core/getallen.h"
#include "core/opstart.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/settings.h"

namespace Module1 {

namespace {

const std::array<const char*, 7> kPekStandaard{"76", "100", "130", "150", "180", "197", "254"};

// The range is checked on reading because wielopties_opslaan stores what it is given: a stored 4
// for optie1 comes back as 0.
int optie(const std::string& sleutel, int hoogste) {
  const long n = std::lround(getal_lezen(platform::GetSetting(kApp, "wielen_kavu", sleutel, "0")));
  return n >= 0 && n <= hoogste ? static_cast<int>(n) : 0;
}

// Only the first character decides: "nvt" fails, "-12" and ".5" pass.
bool is_getal(const std::string& t) {
  const std::string s = bijsnijden(t);
  return !s.empty() && ((s[0] >= '0' && s[0] <= '9') || s[0] == '.' || s[0] == '-');
}

}  // namespace

std::optional<double> wielstand_waarde(double diameter, int wielset) {
  std::vector<std::vector<std::string>> tabel;
  for (const auto& rij : frm_bestanden::lijst("wielstellen_kavu")) {
    if (rij == "*****") break;
    tabel.push_back(splitsen(rij, ','));
  }
  // Row 0 is never compared with the diameter, so a usable table has at least two rows.
  if (tabel.size() < 2 || wielset < 0 || wielset > 3) return std::nullopt;
  const std::vector<std::string>* gekozen = &tabel.back();
  // With sizes 200, 300 and 400, a diameter of 250 stops at 300, and 450 keeps the last row. The
  // rows must ascend for the first hit to be the nearest size.
  for (size_t n = 1; n < tabel.size(); ++n) {
    if (getal_lezen(tabel[n][0]) >= diameter) {
      gekozen = &tabel[n];
      break;
    }
  }
  // Column 0 holds the size, so wheel set 0 reads column 1.
  const size_t kolom = static_cast<size_t>(wielset) + 1;
  if (kolom >= gekozen->size() || !is_getal((*gekozen)[kolom])) return std::nullopt;
  return getal_lezen((*gekozen)[kolom]);
}

std::string lenshoogte_tekst(double diameter, int wielset, const std::string& lifthoogte) {
  const auto v = wielstand_waarde(diameter, wielset);
  if (!v) return "nvt";
  const double som = getal_lezen(lifthoogte) + *v;
  // Rounding to six decimals drops binary residue: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
  return getal_naar_tekst(std::round(som * 1e6) / 1e6);
}

std::array<std::string, 7> pek_waarden_lezen() {
  std::array<std::string, 7> uit;
  for (size_t i = 0; i < 7; ++i) uit[i] = platform::GetSetting(kApp, "pek_standen", std::to_string(i), kPekStandaard[i]);
  return uit;
}

void pek_waarden_opslaan(const std::array<std::string, 7>& waarden) {
  for (size_t i = 0; i < 7; ++i) platform::SaveSetting(kApp, "pek_standen", std::to_string(i), waarden[i]);
}

std::pair<int, int> wielopties_lezen() { return {optie("optie1", 3), optie("optie2", 6)}; }

void wielopties_opslaan(int wielset, int stand) {
  platform::SaveSetting(kApp, "wielen_kavu", "optie1", std::to_string(wielset));
  platform::SaveSetting(kApp, "wielen_kavu", "optie2", std::to_string(stand));
}

}  // namespace Module1
