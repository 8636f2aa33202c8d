#pragma once
// The program set up as at a start with the Tolm_SV component on COM1, that port leading to the
// in-process Tolm unit: the components' folder, the port setting, no printer, data-unit type 10.
#include <filesystem>

#include "core/apparaten.h"
#include "core/module1.h"
#include "platform/componenten.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_in_proces.h"

inline void tolm_sv_aansluiten(sim::TolmInProces& eenheid) {
  platform::componentenmap_instellen(std::filesystem::path(KV_TOLM_SV).parent_path().string());
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", eenheid.pad());
  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  Module1::data_unit_componenten_installeren();
  auto& s = Module1::state();
  s.de_type = 10;
  s.de_poort = 1;
}
