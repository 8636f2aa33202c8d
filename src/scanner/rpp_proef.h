#pragma once
// rpp-proef: the scanner client from the command line. "--adres A --poort N" and then letters,
// each sent with `DLL.Actie` after `DLL.StartDLL`; "wacht S" waits S seconds with events running.
// Each result goes on its own line, `Status` last; boxes go to the error stream as "melding: "
// and the text. 1 when a result starts "01", 2 on bad arguments.
#include <ostream>
#include <string>
#include <vector>

namespace Scanner {
int rpp_proef(const std::vector<std::string>& args, std::ostream& uit, std::ostream& fout);
}
