#pragma once
// The program set up as at a start with a Tolm-protocol component on COM1, that port leading to the
// in-process Tolm unit: the components' folder, the port setting, no printer, the data-unit type
// (10 Tolm_SV, 4 Tolm, 8 Brelix).
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "core/apparaten.h"
#include "core/module1.h"
#include "platform/componenten.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_in_proces.h"

inline void tolm_sv_aansluiten(sim::TolmInProces& eenheid, int de_type = 10) {
  platform::componentenmap_instellen(std::filesystem::path(KV_TOLM_SV).parent_path().string());
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", eenheid.pad());
  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  Module1::data_unit_componenten_installeren();
  auto& s = Module1::state();
  s.de_type = de_type;
  s.de_poort = 1;
}

// Lets the window run until the unit's row holds `tekst` at `kolom` (counted from 1), within a limit.
inline bool scherm_wacht_op(sim::TolmInProces& eenheid, int rij, int kolom, const std::string& tekst) {
  const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < einde) {
    const auto r = eenheid.scherm()[rij];
    if (r.size() >= kolom - 1 + tekst.size() && r.compare(static_cast<std::size_t>(kolom - 1), tekst.size(), tekst) == 0)
      return true;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "row " << rij << ": [" << eenheid.scherm()[rij] << "]";
  return false;
}
