#pragma once
// The reason shown for a failed write, the same for every writer of the program.
#include <string>

namespace Module1 {

// The reason for errno `fout`: a full disk and a read-only file or folder in the user's language,
// anything else as the system says it.
std::string schrijffout_tekst(int fout);

}  // namespace Module1
