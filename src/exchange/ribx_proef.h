#pragma once
// ribx-proef: the converter window's steps from the command line, without the window.
//   ribx-proef sorteer FILE   puts the RIB file into its record order
// It prints the info list, then each box as "melding: " + text; 0 when the step succeeded.
#include <ostream>
#include <string>
#include <vector>

namespace Sufxml {

int ribx_proef(const std::vector<std::string>& args, std::ostream& uit);

}  // namespace Sufxml
