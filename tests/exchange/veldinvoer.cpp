#include "exchange/veldinvoer.h"

#include <filesystem>

#include "common/ploegbestanden.h"
#include "common/testsupport.h"

namespace exchange_test {

std::vector<std::string> veldinvoer() {
  std::vector<std::string> paden = testsupport::veldbestanden();
  const std::vector<std::string> ploegen = testsupport::ploegbestanden();
  paden.insert(paden.end(), ploegen.begin(), ploegen.end());
  return paden;
}

std::string weigering_fout(const std::string& bron, const std::string& pad, const std::string& voor,
                           const Sufxml::Stapuitkomst& u) {
  if (u.gelukt) return "taken";
  if (testsupport::eigen_veldbestand(bron)) return "a file of the repository's field folder refused";
  if (u.meldingen.empty()) return "refused without a message";
  const std::string naam = std::filesystem::path(pad).filename().string();
  if (u.meldingen.back().find(naam) == std::string::npos) return "the refusal does not name the file: " + u.meldingen.back();
  if (testsupport::lees_bestand(pad) != voor) return "refused, and the file changed";
  return "";
}

}  // namespace exchange_test
