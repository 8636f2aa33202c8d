#pragma once
// The system's printers through Qt's print layer, as the source of `platform::printers()` (the
// print queues and the PDF file), and the opener of their devices for the program's printer.
#include <QPrinter>

#include <memory>
#include <string>

namespace platform {

void qt_printers_installeren();

// The device the print dialog opens on for the program's printer `naam`, as the dialog keeps it:
// high resolution; a print queue by its name, or (the PDF printer, no name, a queue that is not
// there) a PDF file, `pdf` or else one in the user's documents.
std::unique_ptr<QPrinter> dialoogprinter(const std::string& naam, const std::string& pdf = {});

// Keeps the device of the print dialog for the job its answer opens: the opener hands it over for
// that printer or file, so the job is drawn on the device as the user left it (copies, page
// range, duplex), instead of a new one.
void dialoogprinter_bewaren(std::unique_ptr<QPrinter> p);

}  // namespace platform
