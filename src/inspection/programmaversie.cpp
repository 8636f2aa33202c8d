/*
 * Joins three version parts with dots after stripping leading zeros, the program's own coming from
 * the `KV_VERSIE_` macros.
 */
#include "inspection/programmaversie.h"

#include "kv_versie.h"

namespace Inspectie {

namespace {
std::string deel(const std::string& tekst) {
  const auto eerste = tekst.find_first_not_of('0');
  // Both an empty part and "000" end here.
  if (eerste == std::string::npos) return "0";
  return tekst.substr(eerste);
}
}  // namespace

std::string versie_opmaken(const std::string& major, const std::string& minor, const std::string& patch) {
  return deel(major) + "." + deel(minor) + "." + deel(patch);
}

std::string programmaversie() { return versie_opmaken(KV_VERSIE_MAJOR, KV_VERSIE_MINOR, KV_VERSIE_PATCH); }

}  // namespace Inspectie
