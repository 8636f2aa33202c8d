#pragma once
// ribx-proef: the converter window's steps from the command line, without the window.
//   ribx-proef sorteer FILE   puts the RIB file into its record order
//   ribx-proef ribx FILE      reads the RIB file in and writes its RIBX beside it
//   ribx-proef rib FILE       reads the RIBX file in and writes its RIB beside it, answering
//                             every question (printed as "vraag: " + text) with yes
// It prints the info list, then each box as "melding: " + text; 0 when every step succeeded.
#include <ostream>
#include <string>
#include <vector>

namespace Sufxml {

int ribx_proef(const std::vector<std::string>& args, std::ostream& uit);

}  // namespace Sufxml
