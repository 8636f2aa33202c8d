/*
 * Works out the year a pipe was laid and keeps the table behind that answer as text.
 * aanlegjaren_bestand writes the management pipes as lines of three comma-separated items,
 * aanlegjaren_lezen turns such text back into rows, and aanlegjaar_bepalen searches those rows
 * when the record field itself holds no year or period. Node references go through knoopsleutel
 * both when rows are read and when they are searched, so the two sides compare alike.
 */
#include "lifetime/aanlegjaren.h"

#include <algorithm>
#include <cmath>

#include "core/beheer.h"
#include "core/getallen.h"
#include "core/tekst.h"
#include "lifetime/gewichtreeks.h"
#include "platform/cp1252.h"

namespace Restlevensduur {

namespace {
constexpr int kLaagste = 1900;
}  // namespace

std::string knoopsleutel(std::string_view s) { return platform::cp1252_hoofdletters(Module1::bijsnijden(s)); }

std::string aanlegjaren_bestand() {
  const auto& b = Beheer_Module1::beheernet();
  std::string s;
  // The count is compared with <=, so index beheer_aantal itself is still visited, as far as the
  // vector reaches.
  for (size_t i = 0; i < b.beheer_strengen.size() && static_cast<int>(i) <= b.beheer_aantal; ++i) {
    const auto& st = b.beheer_strengen[i];
    if (st[0] == Beheer_Module1::kGeenKnoop || st[1] == Beheer_Module1::kGeenKnoop) continue;
    const std::string a = Beheer_Module1::knooppuntnaam(st[0]), e = Beheer_Module1::knooppuntnaam(st[1]);
    if (a.find(',') != std::string::npos || e.find(',') != std::string::npos) continue;
    const std::string jaar = i < b.beheer_tabel.size() ? b.beheer_tabel[i][2] : std::string();
    s += a + "," + e + "," + jaar + "\r\n";
  }
  return s;
}

std::vector<Aanlegjaarrij> aanlegjaren_lezen(std::string_view inhoud) {
  const std::vector<std::string> items = invoer_items(inhoud);
  std::vector<Aanlegjaarrij> tabel;
  // When the text ends inside a row, the items it lacks become empty strings.
  for (size_t i = 0; i < items.size() && tabel.size() < kAanlegjarenMax; i += 3)
    tabel.push_back({knoopsleutel(items[i]), i + 1 < items.size() ? knoopsleutel(items[i + 1]) : std::string(),
                     i + 2 < items.size() ? items[i + 2] : std::string()});
  return tabel;
}

int aanlegjaar_bepalen(std::string_view veld38, std::string_view standaard, const std::vector<Aanlegjaarrij>& tabel,
                       std::string_view begin, std::string_view eind, int hoogste) {
  std::string v = Module1::bijsnijden(veld38);
  // The default then takes the same length tests: a default of 1960-1970 gives 1965.
  if (v.find('#') != std::string::npos) v = std::string(standaard);
  double jaar = 0;
  if (v.size() == 4) {
    jaar = Module1::getal_lezen(v);
  } else if (v.size() == 8 || v.size() == 9) {
    // A period such as 1960-1970: the year halfway, rounded down.
    jaar = std::floor((Module1::getal_lezen(v.substr(0, 4)) + Module1::getal_lezen(v.substr(v.size() - 4))) / 2);
  } else {
    const std::string b = knoopsleutel(begin), e = knoopsleutel(eind);
    // A row fits in either direction, and the first that fits wins.
    const auto rij = std::find_if(tabel.begin(), tabel.end(), [&](const Aanlegjaarrij& r) {
      return (r.begin == b && r.eind == e) || (r.begin == e && r.eind == b);
    });
    if (rij != tabel.end()) {
      // A year that is no number counts as 0; an empty one or one before 1900 is the default's.
      const auto getal = gewicht_lezen(rij->jaar);
      jaar = getal ? *getal : 0;
      if (Module1::bijsnijden(rij->jaar).empty() || (getal && *getal < kLaagste)) jaar = Module1::getal_lezen(standaard);
    } else {
      jaar = Module1::getal_lezen(standaard);
    }
  }
  // The slider cannot show a year outside its range: such a year is kept at its nearest end.
  return static_cast<int>(std::clamp<long>(std::lrint(jaar), kLaagste, hoogste));
}

}  // namespace Restlevensduur
