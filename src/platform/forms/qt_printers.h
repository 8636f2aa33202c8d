#pragma once
// The system's printers through Qt's print layer, as the source of `platform::printers()`.

namespace platform {

void qt_printers_installeren();

}  // namespace platform
