#pragma once
// The component's class: a host (the slope viewer, or the launcher) converts a folder through it.
#include <string>

#include "platform/conversie.h"

namespace slope_import {

class Conversie_slope_import : public platform::Conversie_slope_import {
 public:
  // Shows the window while the folder's exports are converted; `strPath` gets its closing "/".
  // Throws std::runtime_error only when the folder cannot be listed.
  void StartConversie(std::string& strPath) override;
};

}  // namespace slope_import
