#pragma once
#include <functional>
#include <string>

namespace platform {

// The decimal separator of the user's locale ("," or "."); empty when it cannot be read.
std::string locale_decimaalteken();
// Tests inject a locale.
void locale_decimaalteken_instellen(std::function<std::string()> bron);

}  // namespace platform
