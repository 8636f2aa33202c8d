#include "platform/forms/qt_printers.h"

#include "platform/cp1252.h"
#include "platform/printer.h"
#include "platform/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

void qt_printers_installeren() {
  systeemprinters_instellen([] {
    PrinterOverzicht o;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) o.namen.push_back(n.toStdString());
    o.standaard = QPrinterInfo::defaultPrinterName().toStdString();
    return o;
  });
  printeropener_instellen([](const std::string& naam) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setPrinterName(cp1252_naar_unicode(naam));
    Printerapparaat a;
    if (!p->isValid()) return a;
    QPrinter* ruw = p.get();
    a.afbreken = [ruw] { ruw->abort(); };
    a.apparaat = std::move(p);
    return a;
  });
}

}  // namespace platform
