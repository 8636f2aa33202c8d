#include "core/lijst_sorteren.h"

#include "platform/cp1252.h"

#include <utility>

namespace Module_ZQ {

long long sorteersleutel(std::string_view tekst) {
  const std::string c = platform::cp1252_hoofdletters(tekst) + "     ";
  long long sleutel = 0;
  long long gewicht = 26LL * 26 * 26 * 26;
  for (size_t j = 0; j < 5; ++j) {
    sleutel += (static_cast<unsigned char>(c[j]) - 64LL) * gewicht;
    gewicht /= 26;
  }
  for (size_t j = 5; j < c.size(); ++j) sleutel += static_cast<unsigned char>(c[j]);
  return sleutel;
}

void lijst_sorteren(std::vector<std::string>& lijst, int eerste, int laatste) {
  if (eerste >= laatste) return;
  int i = eerste;
  int j = laatste;
  const long long p = sorteersleutel(lijst[static_cast<size_t>((eerste + laatste) / 2)]);
  while (i <= j) {
    while (i < laatste && sorteersleutel(lijst[static_cast<size_t>(i)]) < p) ++i;
    while (eerste < j && p < sorteersleutel(lijst[static_cast<size_t>(j)])) --j;
    if (j < i) break;
    std::swap(lijst[static_cast<size_t>(i)], lijst[static_cast<size_t>(j)]);
    ++i;
    --j;
  }
  if (eerste < j) lijst_sorteren(lijst, eerste, j);
  if (i < laatste) lijst_sorteren(lijst, i, laatste);
}

}  // namespace Module_ZQ

namespace Beheer_Module1 {

int aantal_formulieren_met_naam(const std::vector<std::string>& geladen, const std::string& naam) {
  int n = 0;
  for (const auto& g : geladen)
    if (platform::gelijk_zonder_hoofdletters(g, naam)) ++n;
  return n;
}

}  // namespace Beheer_Module1
