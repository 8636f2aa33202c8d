#pragma once
#include <string>

namespace Beheer_Module1 {
// How many loaded windows (top-level windows and windows inside the main frame) carry this name,
// letter case ignored.
int aantal_formulieren_met_naam(const std::string& naam);
}  // namespace Beheer_Module1
