#pragma once
// Sorting short text lists (street names, pick lists) by the system's own key: the first five
// characters weigh as a base-26 number, the rest only by its code sum.
#include <string>
#include <string_view>
#include <vector>

namespace Module_ZQ {

long long sorteersleutel(std::string_view tekst);
// Sorts elements eerste..laatste (inclusive) in place; equal keys end in no particular order.
void lijst_sorteren(std::vector<std::string>& lijst, int eerste, int laatste);

}  // namespace Module_ZQ

namespace Beheer_Module1 {
// How many of the loaded windows carry this name, letter case ignored.
int aantal_formulieren_met_naam(const std::vector<std::string>& geladen, const std::string& naam);
}  // namespace Beheer_Module1
