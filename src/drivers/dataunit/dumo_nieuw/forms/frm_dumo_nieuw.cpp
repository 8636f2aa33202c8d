/*
 * Passes Dumovenster this window's name and false; the newer unit's passes true.
 */
#include "drivers/dataunit/dumo_nieuw/forms/frm_dumo_nieuw.h"

namespace dumo {

frm_dumo_nieuw::frm_dumo_nieuw() : Dumovenster("frm_dumo_nieuw", false) {}

}  // namespace dumo
