/*
 * Runs one conversion in a temporary window; its result box comes first, then an unlistable folder
 * becomes an exception.
 */
#include "tools/slope_import/forms/conversie.h"

#include <stdexcept>

#include "tools/slope_import/forms/frm_main.h"

namespace slope_import {

void Conversie_slope_import::StartConversie(std::string& strPath) {
  frmMain venster;
  venster.show();
  const Uitkomst u = venster.VoerUit(strPath);
  if (!u.lijst_gelezen) throw std::runtime_error(u.melding);
}

}  // namespace slope_import
