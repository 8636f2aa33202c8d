/*
 * Sorts texts by a number worked out from each, with a recursive quicksort that computes the
 * numbers once and swaps them along with their texts, so equal positions keep belonging together.
 * A separate function counts equal names.
 */
#include "core/lijst_sorteren.h"

#include "platform/cp1252.h"

#include <utility>

namespace Module_ZQ {

long long sorteersleutel(std::string_view tekst) {
  // The text in capitals with five blanks after it, read without building it.
  const auto teken = [tekst](size_t j) { return static_cast<unsigned char>(j < tekst.size() ? platform::cp1252_hoofdletter(tekst[j]) : ' '); };
  long long sleutel = 0;
  long long gewicht = 26LL * 26 * 26 * 26;
  for (size_t j = 0; j < 5; ++j) {
    // "A" counts 1 and a blank -32, so short texts come early: "A" gives 456976 - 32 * 18279 =
    // -127952, and the loop below adds one blank (32) for -127920.
    sleutel += (teken(j) - 64LL) * gewicht;
    gewicht /= 26;
  }
  // Only the sum counts here, so "STRAATAB" and "STRAATBA" get the same key.
  for (size_t j = 5; j < tekst.size() + 5; ++j) sleutel += teken(j);
  return sleutel;
}

namespace {

// The sort itself over keys worked out once; the elements move with their keys.
void sorteren(std::vector<std::string>& lijst, std::vector<long long>& sleutels, int eerste, int laatste) {
  if (eerste >= laatste) return;
  int i = eerste;
  int j = laatste;
  const auto sleutel = [&sleutels](int k) { return sleutels[static_cast<size_t>(k)]; };
  // Held as a value, so the swaps below cannot change it.
  const long long p = sleutel((eerste + laatste) / 2);
  while (i <= j) {
    while (i < laatste && sleutel(i) < p) ++i;
    while (eerste < j && p < sleutel(j)) --j;
    if (j < i) break;
    std::swap(lijst[static_cast<size_t>(i)], lijst[static_cast<size_t>(j)]);
    std::swap(sleutels[static_cast<size_t>(i)], sleutels[static_cast<size_t>(j)]);
    ++i;
    --j;
  }
  if (eerste < j) sorteren(lijst, sleutels, eerste, j);
  if (i < laatste) sorteren(lijst, sleutels, i, laatste);
}

}  // namespace

// Both bounds must lie within the list, which is not checked; an empty list with bounds 0 and -1
// returns before any access.
void lijst_sorteren(std::vector<std::string>& lijst, int eerste, int laatste) {
  if (eerste >= laatste) return;
  std::vector<long long> sleutels(lijst.size());
  for (int k = eerste; k <= laatste; ++k) sleutels[static_cast<size_t>(k)] = sorteersleutel(lijst[static_cast<size_t>(k)]);
  sorteren(lijst, sleutels, eerste, laatste);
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
