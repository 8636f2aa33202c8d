/*
 * Answers which printers there are from two replaceable sources: printerbron is asked first,
 * systeembron when that one is empty, and without either the overview is empty. The function given
 * to herstel_aanmelden clears the first source and leaves the second.
 */
#include "platform/printers.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"

namespace platform {
namespace {
std::function<PrinterOverzicht()>& printerbron() {
  static std::function<PrinterOverzicht()> b;
  static const bool herstel = platform::herstel_aanmelden([] { b = nullptr; });
  (void)herstel;
  return b;
}
std::function<PrinterOverzicht()>& systeembron() {
  static std::function<PrinterOverzicht()> b;
  return b;
}
}  // namespace

PrinterOverzicht printers() {
  if (printerbron()) return printerbron()();
  if (systeembron()) return systeembron()();
  return {};
}

std::string printernaam_getoond(const std::string& naam) {
  // For display alone: Printer::job_openen compares with the untranslated kPdfPrinter.
  return naam == kPdfPrinter ? schermmelding(968, kPdfPrinter) : naam;
}

void printers_instellen(std::function<PrinterOverzicht()> b) { printerbron() = std::move(b); }
void systeemprinters_instellen(std::function<PrinterOverzicht()> b) { systeembron() = std::move(b); }

}  // namespace platform
