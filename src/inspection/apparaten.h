#pragma once
// The inspection window's use of the device objects, which live in the core.
#include "core/apparaten.h"

namespace Inspectie {

using Module1::afstandteller_stuurprogramma;
using Module1::Apparaatfout;
using Module1::apparaat_aanroepen;
using Module1::apparaat_bezig;
using Module1::Apparaten;
using Module1::apparaten;
using Module1::apparaten_reset;
using Module1::de_stuurprogramma;
using Module1::Fabrieken;
using Module1::fabrieken;
using Module1::fotokaart_stuurprogramma;
using Module1::opname_stuurprogramma;
using Module1::videorecorder_stuurprogramma;

// At program exit in the inspecting function the USB data unit (type 11) is closed; the others
// close with their port.
void data_unit_sluiten_bij_einde();

// The kinds of device a type number chooses.
enum class Apparaatsoort { data_unit, recorder, opnamekaart, fotokaart, afstandteller };
// Whether the driver component of a kind's type number is installed, asked without creating an
// object. The recorder and distance-counter classes lie outside the system: they answer false.
bool stuurprogramma_aanwezig(Apparaatsoort soort, int type);

}  // namespace Inspectie
