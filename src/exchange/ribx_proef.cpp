#include "exchange/ribx_proef.h"

#include "exchange/sufxml_stappen.h"

namespace Sufxml {

int ribx_proef(const std::vector<std::string>& args, std::ostream& uit) {
  if (args.size() != 2 || args[0] != "sorteer") {
    uit << "gebruik: ribx-proef sorteer BESTAND\n";
    return 2;
  }
  const Stapuitkomst u = rib_sorteren(args[1]);
  for (const auto& r : u.info) uit << r << '\n';
  for (const auto& m : u.meldingen) uit << "melding: " << m << '\n';
  return u.gelukt ? 0 : 1;
}

}  // namespace Sufxml
