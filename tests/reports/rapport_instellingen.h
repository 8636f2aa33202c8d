#pragma once
// The report set-up of the office in the tests: a printer, Arial 10 on paper, MS Sans Serif 8
// on the screen, the messages loaded from the program's data.
#include <string>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "platform/folders.h"
#include "reports/uitvoer.h"

inline void rapport_instellen() {
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  auto& s = Module1::state();
  s.printer_aanwezig = true;
  s.printer_object = "Proefprinter";
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
  s.fontnaam_scherm = "MS Sans Serif";
  s.fontgrootte_scherm = 8;
}

// The report set-up with the code pick lists the overview lists translate with.
inline void lijsten_instellen() {
  rapport_instellen();
  Module1::rioolkeuzelijsten_laden();
  Module1::putkeuzelijsten_laden();
  Module1::rapportkeuzelijsten_laden();
}

// rapport.tmp as the list writers leave it.
inline void beschrijving_schrijven(const std::string& inhoud) {
  testsupport::schrijf_bestand(Rapport::rapportbestand("rapport.tmp"), inhoud);
}
