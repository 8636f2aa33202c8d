#pragma once
// How the sweeps over real files judge a file the program does not open.
#include <string>

#include "inspection/bestand_openen.h"

namespace inspection_test {

// Empty when a refusal of the field file `bron`, copied to `pad` with the content `voor`, is one
// the program gives: with the message `melding`, which names the file (and, for a file that does
// not begin with its header line, says that it is no inspection file), the file left as it was,
// and not of the repository's own field files, which all open. Otherwise what is wrong.
std::string weigering_fout(const std::string& bron, const std::string& pad, const std::string& voor, const std::string& melding);

}  // namespace inspection_test
