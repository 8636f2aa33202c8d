#pragma once
// The data block of the manhole report sheet: a line per field of the manhole record with the
// field's code in the coding standard, its label in the report language and its value. Under NBN
// every field and the standard of the file; under NEN 3399 the fields the Dutch standard reports.
#include <array>
#include <string>
#include <vector>

namespace Rapport {

struct Putgegevensregel {
  std::string code;
  std::string label;
  std::string waarde;  // as printed: trimmed
};

using Putvelden = std::array<std::string, 61>;
using Algvelden = std::array<std::string, 12>;

// The code of manhole field `veld` (0 to 38); "" outside.
std::string putveldcode(int veld);

// The value of a coded manhole field in the report language: under NBN "code-text", under NEN the
// text alone; the value itself when its list lacks it.
std::string put_keuzewaarde(int veld, const std::string& waarde, bool nbn);

// The lines of the block from the manhole and header records, in the report language.
std::vector<Putgegevensregel> putgegevens_regels(const Putvelden& put, const Algvelden& alg, bool nbn);

}  // namespace Rapport
