#pragma once
// The system's printers through Qt's print layer, as the source of `platform::printers()`, and
// the opener of their devices for the program's printer.

namespace platform {

void qt_printers_installeren();

}  // namespace platform
