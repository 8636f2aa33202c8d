#pragma once
#include <functional>
#include <string>

namespace platform {

// The decimal separator of the user's locale ("," or "."); empty when it cannot be read.
std::string locale_decimaalteken();
// Tests inject a locale.
void locale_decimaalteken_instellen(std::function<std::string()> bron);

// Qt's own texts (the standard buttons of a message box, "Yes", "Cancel") in the program's
// language `taal` (1 Dutch, 2 French, 3 German, 4 English, 5 Flemish), from the translations
// of the system's Qt. False when there are none for the language (English needs none).
bool qt_vertalingen_laden(int taal);

}  // namespace platform
