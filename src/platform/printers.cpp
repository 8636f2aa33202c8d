#include "platform/printers.h"

#include <QPrinterInfo>

namespace platform {
namespace {
std::function<PrinterOverzicht()>& bron() {
  static std::function<PrinterOverzicht()> b;
  return b;
}
}  // namespace

PrinterOverzicht printers() {
  if (bron()) return bron()();
  PrinterOverzicht o;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) o.namen.push_back(n.toStdString());
  o.standaard = QPrinterInfo::defaultPrinterName().toStdString();
  return o;
}

void printers_instellen(std::function<PrinterOverzicht()> b) { bron() = std::move(b); }

}  // namespace platform
