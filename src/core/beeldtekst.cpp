/*
 * Turns layout texts from the settings into number entries and builds such texts again, and
 * converts a text in place to the codes of the data unit. On reading, layout_lezen splits on "|"
 * and TAB and passes each field to layoutgetal; the builders write single entries that
 * layout_samenvoegen joins with the same separators.
 */
#include "core/beeldtekst.h"

#include "core/getallen.h"
#include "core/opstart.h"
#include "core/tekst.h"
#include "platform/settings.h"
#include "platform/waarde.h"

#include <cmath>

namespace Module1 {

void tekst_naar_de_tekenset(std::string& tekst) {
  // Windows-1252 code and the code the data unit shows that character at.
  static constexpr unsigned char kTabel[][2] = {
      {176, 248}, {196, 142}, {201, 144}, {219, 150}, {223, 225}, {224, 133}, {226, 131}, {228, 132}, {231, 135},
      {232, 138}, {233, 130}, {234, 136}, {235, 137}, {238, 140}, {239, 139}, {244, 147}, {248, 148}, {252, 154},
  };
  for (char& c : tekst) {
    // The code is taken before the replacement, so 176 becomes 248 and is not carried on to 148 in
    // the same pass. A second call on the same text would do that, so convert a text once.
    const auto code = static_cast<unsigned char>(c);
    for (const auto& regel : kTabel)
      if (regel[0] == code) {
        c = static_cast<char>(regel[1]);
        break;
      }
  }
}

int layoutgetal(const std::string& veld) {
  const double d = getal_lezen(veld);
  // The bound keeps the cast below within the range of int; a larger value reads as 0.
  if (!std::isfinite(d) || std::fabs(d) > 1e9) return 0;
  return static_cast<int>(platform::afronden_even(d));
}

std::vector<Layoutpost> layout_lezen(const std::string& tekst) {
  std::vector<Layoutpost> uit;
  if (tekst.empty()) return uit;
  for (const auto& post : splitsen_views(tekst, '|')) {
    const auto velden = splitsen(post, '\t');
    // An entry "3", TAB, "30" gives {3, 30, 0, 0}, which does not count as shown. Fields after the
    // fourth are ignored.
    auto veld = [&](std::size_t i) { return i < velden.size() ? layoutgetal(velden[i]) : 0; };
    uit.push_back({veld(0), veld(1), veld(2), veld(3)});
  }
  return uit;
}

std::string layout_instelling(const std::string& sleutel) {
  return platform::GetSetting(kApp, kLayoutSectie, sleutel, "");
}

std::string metingen_layout() { return platform::GetSetting(kApp, kLayoutSectie, kLayoutMetingen, kMetingenStandaard); }

std::vector<Layoutpost> metingen_voor_afstand() {
  auto posten = layout_lezen(platform::GetSetting(kApp, kLayoutSectie, kLayoutMetingen, kMetingenStandaardAfstand));
  // The item number follows from the count of entries: three stored entries are followed by items
  // 3, 4 and 5.
  for (int i = static_cast<int>(posten.size()); i < kMetingItems; ++i) posten.push_back({i, 30, 20, 1});
  return posten;
}

std::string bedrijf() { return platform::GetSetting(kApp, kLayoutSectie, "bedrijf", ""); }

std::string altijd_f7_tekst() { return platform::GetSetting(kApp, kLayoutSectie, "Altijd F7", "1"); }
bool altijd_f7() { return altijd_f7_tekst() == "1"; }

std::string layoutpost_tekst(int item, const std::string& kolom, const std::string& rij, bool vinkje) {
  return " " + std::to_string(item) + "\t" + kolom + "\t" + rij + "\t" + (vinkje ? " 1" : " 0");
}

std::string metingpost_tekst(int item, const std::string& kolom, const std::string& rij, bool vinkje) {
  return std::to_string(item) + "\t" + kolom + "\t" + rij + "\t" + (vinkje ? " 1" : " 0");
}

std::string layout_samenvoegen(const std::vector<std::string>& posten) {
  std::string uit;
  for (std::size_t i = 0; i < posten.size(); ++i) {
    if (i) uit += '|';
    uit += posten[i];
  }
  return uit;
}

}  // namespace Module1
