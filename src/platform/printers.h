#pragma once
// The installed printers and the user's default printer.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The printer every computer has: a PDF file, named in the print dialog. The name holds blanks,
// which no print queue's name can, so it never stands for a queue. It is the name the program
// keeps (the settings' printer, the dialogs' answers) in every language; the screen shows it
// through printernaam_getoond.
inline constexpr const char* kPdfPrinter = "Naar PDF-bestand";

// A printer's name as the screen shows it: a print queue by its own name, the PDF file in the
// user's language.
std::string printernaam_getoond(const std::string& naam);

struct PrinterOverzicht {
  std::vector<std::string> namen;  // device names of the installed printers, in their order
  std::string standaard;           // the default printer's name; empty when there is none
};

// The printers of the source a test installed, else of the system's print layer (installed by the
// program's start through `qt_printers_installeren`: its print queues and the PDF file), else none.
PrinterOverzicht printers();
void printers_instellen(std::function<PrinterOverzicht()> bron);
void systeemprinters_instellen(std::function<PrinterOverzicht()> bron);

}  // namespace platform
