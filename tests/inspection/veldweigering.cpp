#include "inspection/veldweigering.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "common/ploegbestanden.h"
#include "common/testsupport.h"
#include "core/meldingen.h"

namespace inspection_test {

namespace {
constexpr int kGeenInspectiebestand[] = {414, 415, 416};  // message numbers of the opening's refusals
}  // namespace

std::string weigering_fout(const std::string& bron, const std::string& pad, const std::string& voor, const std::string& melding) {
  if (testsupport::eigen_veldbestand(bron)) return "a file of the repository's field folder refused: " + melding;
  if (melding.find(std::filesystem::path(pad).filename().string()) == std::string::npos) return "the refusal does not name the file: " + melding;
  // what makes a file no inspection file is said: empty, a byte order mark before its header
  // line, or no header line
  if (!voor.starts_with("*ALG") && std::none_of(std::begin(kGeenInspectiebestand), std::end(kGeenInspectiebestand),
                                                [&melding](int n) { return melding.find(Module1::melding(n)) != std::string::npos; }))
    return "a file without its header line refused for another reason: " + melding;
  if (testsupport::lees_bestand(pad) != voor) return "refused, and the file changed";
  return "";
}

}  // namespace inspection_test
