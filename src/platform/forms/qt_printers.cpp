#include "platform/forms/qt_printers.h"

#include "platform/printers.h"

#include <QPrinterInfo>

namespace platform {

void qt_printers_installeren() {
  systeemprinters_instellen([] {
    PrinterOverzicht o;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) o.namen.push_back(n.toStdString());
    o.standaard = QPrinterInfo::defaultPrinterName().toStdString();
    return o;
  });
}

}  // namespace platform
