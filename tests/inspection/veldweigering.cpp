#include "inspection/veldweigering.h"

#include <filesystem>

#include "common/ploegbestanden.h"
#include "common/testsupport.h"
#include "core/meldingen.h"

namespace inspection_test {

std::string weigering_fout(const std::string& bron, const std::string& pad, const std::string& voor, const std::string& melding) {
  if (testsupport::eigen_veldbestand(bron)) return "a file of the repository's field folder refused: " + melding;
  if (melding.find(std::filesystem::path(pad).filename().string()) == std::string::npos) return "the refusal does not name the file: " + melding;
  if (!voor.starts_with("*ALG") && melding.find(Module1::melding(416)) == std::string::npos)
    return "a file without its header line refused for another reason: " + melding;
  if (testsupport::lees_bestand(pad) != voor) return "refused, and the file changed";
  return "";
}

}  // namespace inspection_test
