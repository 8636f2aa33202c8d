#pragma once
// The report output state and the contents page live in the core (core/rapportuitvoer.h), where
// the slope graphs reach them too; the reports keep using them under their own names.
#include "core/rapportuitvoer.h"

namespace Rapport {

using Module1::inhoudspagina;
using Module1::inhoudspagina_start;
using Module1::inhoudsregel;
using Module1::naar_printer;
using Module1::rapportbestand;
using Module1::rapportmap;
using Module1::Uitvoer;
using Module1::uitvoer;

// Installs the reports' page furniture in the hook table: the renderer's footer and the
// composer's "Inhoudsopgave", for the pages that other parts print into a report's job.
void paginahaken_installeren();

}  // namespace Rapport
