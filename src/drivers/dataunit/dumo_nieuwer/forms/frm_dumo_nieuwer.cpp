/*
 * Passes Dumovenster this window's name and true, marking the newer unit.
 */
#include "drivers/dataunit/dumo_nieuwer/forms/frm_dumo_nieuwer.h"

namespace dumo {

frm_dumo_nieuwer::frm_dumo_nieuwer() : Dumovenster("frm_dumo_nieuwer", true) {}

}  // namespace dumo
