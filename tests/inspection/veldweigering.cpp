/*
 * Turns the outcome of an opening into a text that says what is wrong, empty when nothing is, so a
 * sweep compares it with "" and a failure prints the reason. One function judges refusals, the
 * other openings; both look the source file up among the known shapes, where a `weigering` of 0
 * means the file must open and another number is the message its refusal must carry. The first
 * check that fails gives the text.
 */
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
  // A file of no known shape skips this block and is held only to the checks around it.
  if (const testsupport::Ploegvorm* v = testsupport::ploegvorm(bron)) {
    if (v->openen.weigering == 0) return std::string("a crews' file of a known shape (") + v->vorm + ") refused: " + melding;
    const std::string& verwacht = Module1::melding(v->openen.weigering);
    // An empty text is found in every message, so without this stop the next check would pass
    // having compared nothing.
    if (verwacht.empty()) return "the program's messages are not loaded: no text to compare the refusal with";
    if (melding.find(verwacht) == std::string::npos) return "refused with another message than \"" + verwacht + "\": " + melding;
  }
  // what makes a file no inspection file is said: empty, a byte order mark before its header
  // line, or no header line
  if (!voor.starts_with("*ALG") && std::none_of(std::begin(kGeenInspectiebestand), std::end(kGeenInspectiebestand),
                                                [&melding](int n) { return melding.find(Module1::melding(n)) != std::string::npos; }))
    return "a file without its header line refused for another reason: " + melding;
  if (testsupport::lees_bestand(pad) != voor) return "refused, and the file changed";
  return "";
}

std::string geopend_fout(const std::string& bron, int objecten, int waarnemingen) {
  const testsupport::Ploegvorm* v = testsupport::ploegvorm(bron);
  // Without a row there are no expected counts, so whatever was shown passes.
  if (!v) return "";
  if (v->openen.weigering != 0)
    return std::string("a crews' file of a known shape (") + v->vorm + ") opened; refused with \"" +
           Module1::melding(v->openen.weigering) + "\" expected";
  // Both counts must match: 3 and 11 against a row of 3 and 12 is reported.
  if (objecten != v->openen.objecten || waarnemingen != v->openen.waarnemingen)
    return "opened with " + std::to_string(objecten) + " pipe and manhole rows and " + std::to_string(waarnemingen) +
           " observation rows, not " + std::to_string(v->openen.objecten) + " and " + std::to_string(v->openen.waarnemingen);
  return "";
}

}  // namespace inspection_test
