/*
 * Gathers the real files for a sweep and turns the sort's outcome into a text, which is empty when
 * all is right and otherwise names the first thing found wrong. One judge handles refused files
 * and the other taken ones. Both look the source up with ploegvorm, whose row gives the expected
 * refusal number and line counts.
 */
#include "exchange/veldinvoer.h"

#include <filesystem>

#include "common/ploegbestanden.h"
#include "common/testsupport.h"
#include "core/meldingen.h"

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
  const std::string& melding = u.meldingen.back();
  const std::string naam = std::filesystem::path(pad).filename().string();
  if (melding.find(naam) == std::string::npos) return "the refusal does not name the file: " + melding;
  if (const testsupport::Ploegvorm* v = testsupport::ploegvorm(bron)) {
    // A refusal number of 0 in the row means the sort has to take the file.
    if (v->sorteren.weigering == 0) return std::string("a crews' file of a known shape (") + v->vorm + ") refused: " + melding;
    const std::string& verwacht = Module1::schermmelding(v->sorteren.weigering);
    // Needed before the search below: an empty text is found in any message, so without loaded
    // messages every refusal would seem to match.
    if (verwacht.empty()) return "the program's messages are not loaded: no text to compare the refusal with";
    if (melding.find(verwacht) == std::string::npos) return "refused with another message than \"" + verwacht + "\": " + melding;
  }
  if (testsupport::lees_bestand(pad) != voor) return "refused, and the file changed";
  return "";
}

std::string genomen_fout(const std::string& bron, const std::string& na) {
  const testsupport::Ploegvorm* v = testsupport::ploegvorm(bron);
  // A file without a known shape has no expected counts, so taking it is accepted.
  if (!v) return "";
  if (v->sorteren.weigering != 0)
    return std::string("a crews' file of a known shape (") + v->vorm + ") taken; refused with \"" +
           Module1::schermmelding(v->sorteren.weigering) + "\" expected";
  int objecten = 0, waarnemingen = 0;
  for (const testsupport::Regel& r : testsupport::regels_van(na)) {
    // Each comparison adds 0 or 1, so a line counts once for either tag.
    objecten += r.tekst.starts_with("*RIOO") || r.tekst.starts_with("*PUT");
    waarnemingen += r.tekst.starts_with("*WAAR") || r.tekst.starts_with("%WAAR");
  }
  if (objecten != v->sorteren.objecten || waarnemingen != v->sorteren.waarnemingen)
    return "sorted with " + std::to_string(objecten) + " pipe and manhole lines and " + std::to_string(waarnemingen) +
           " observation lines, not " + std::to_string(v->sorteren.objecten) + " and " + std::to_string(v->sorteren.waarnemingen);
  return "";
}

}  // namespace exchange_test
