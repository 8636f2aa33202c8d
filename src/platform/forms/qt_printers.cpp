/*
 * Supplies the program's list of printers and opens the device for a print job, through two
 * callbacks that qt_printers_installeren registers. The opener first tries the device kept from
 * the print dialog, then builds a new one with dialoogprinter. The kept device sits in one static
 * slot, so dialoogprinter_bewaren must run before the job opens.
 */
#include "platform/forms/qt_printers.h"

#include "platform/cp1252.h"
#include "platform/printer.h"
#include "platform/printers.h"

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace platform {

std::unique_ptr<QPrinter> dialoogprinter(const std::string& naam, const std::string& pdf) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setCreator(QStringLiteral("Kavorint_EN"));
  const QString wachtrij = cp1252_naar_unicode(naam);
  // A file name wins over a queue: naam "Laser" with pdf "/tmp/a.pdf" gives the file, even where
  // that queue exists.
  if (pdf.empty() && !naam.empty() && naam != kPdfPrinter && !QPrinterInfo::printerInfo(wachtrij).isNull()) {
    p->setPrinterName(wachtrij);
    return p;
  }
  p->setOutputFormat(QPrinter::PdfFormat);
  QString bestand = QString::fromStdString(pdf);
  if (bestand.isEmpty()) {
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty() || !QDir(map).exists()) map = QDir::homePath();
    bestand = map + QStringLiteral("/Kavorint.pdf");
  }
  p->setOutputFileName(bestand);
  return p;
}

namespace {
std::unique_ptr<QPrinter>& bewaard() {
  static std::unique_ptr<QPrinter> p;
  return p;
}

// The dialog's device when it was set up for this target.
std::unique_ptr<QPrinter> bewaarde_voor(const Afdrukdoel& doel) {
  auto& b = bewaard();
  if (!b) return nullptr;
  const bool pdf = b->outputFormat() == QPrinter::PdfFormat;
  const bool past = pdf ? !doel.pdf.empty() && b->outputFileName() == QString::fromStdString(doel.pdf)
                        : doel.pdf.empty() && b->printerName() == cp1252_naar_unicode(doel.printer);
  if (!past) return nullptr;
  // Moving empties the slot, so a kept device serves one job; after a mismatch above it stays for
  // a later one.
  return std::move(b);
}
}  // namespace

void dialoogprinter_bewaren(std::unique_ptr<QPrinter> p) { bewaard() = std::move(p); }

void qt_printers_installeren() {
  systeemprinters_instellen([] {
    PrinterOverzicht o;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) o.namen.push_back(unicode_naar_cp1252(n));
    o.standaard = unicode_naar_cp1252(QPrinterInfo::defaultPrinterName());
    // A PDF file can always be written, printer or not.
    o.namen.push_back(kPdfPrinter);
    return o;
  });
  printeropener_instellen([](const Afdrukdoel& doel) {
    Printerapparaat a;
    std::unique_ptr<QPrinter> p = bewaarde_voor(doel);
    if (p) {
      // Read before the move below empties p. The pointer does not own the device, so afbreken may
      // run only while the device lives.
      QPrinter* ruw = p.get();
      a.afbreken = [ruw] { ruw->abort(); };
      a.apparaat = std::move(p);
      return a;
    }
    p = dialoogprinter(doel.printer, doel.pdf);
    // A queue that is not there is no PDF file: the job fails as the printer's.
    if (doel.pdf.empty() && !doel.printer.empty() && doel.printer != kPdfPrinter &&
        p->outputFormat() == QPrinter::PdfFormat)
      return a;
    // An invalid device is dropped here, and the caller gets a result without apparaat.
    if (!p->isValid()) return a;
    QPrinter* ruw = p.get();
    a.afbreken = [ruw] { ruw->abort(); };
    a.apparaat = std::move(p);
    return a;
  });
}

}  // namespace platform
