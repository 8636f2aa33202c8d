#pragma once
// The installed printers and the user's default printer.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct PrinterOverzicht {
  std::vector<std::string> namen;  // device names of the installed printers, in their order
  std::string standaard;           // the default printer's name; empty when there is none
};

// The printers of the source a test installed, else of the system's print layer (installed by the
// program's start through `qt_printers_installeren`), else none.
PrinterOverzicht printers();
void printers_instellen(std::function<PrinterOverzicht()> bron);
void systeemprinters_instellen(std::function<PrinterOverzicht()> bron);

}  // namespace platform
