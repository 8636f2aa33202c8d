#include "inspection/knoopsoort.h"

#include "core/regel_sleutel.h"
#include "platform/boom.h"

namespace Inspectie {

Knoopsoort knoopsoort(std::string_view cel) {
  if (cel.size() <= Module1::kSleutelLengte) return Knoopsoort::anders;
  const std::string_view regel = cel.substr(Module1::kSleutelLengte);
  const std::string_view tag = regel.substr(0, regel.find('|'));
  if (tag == "*RIOO") return Knoopsoort::streng;
  if (tag == "*PUT") return Knoopsoort::put;
  if (tag == "*WAAR") return Knoopsoort::waarneming;
  if (tag == "%WAAR") return Knoopsoort::herstelde_waarneming;
  return Knoopsoort::anders;
}

Knoopsoort knoopsoort(const platform::Knoop& knoop) {
  if (!knoop.Parent()) return Knoopsoort::bestand;
  return knoopsoort(knoop.Cells(1000));
}

}  // namespace Inspectie
