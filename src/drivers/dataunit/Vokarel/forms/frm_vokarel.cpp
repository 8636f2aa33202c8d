/*
 * Configures the shared Vokarelvenster through its constructor arguments, with the flag false.
 */
#include "drivers/dataunit/Vokarel/forms/frm_vokarel.h"

namespace vokarel {

frm_vokarel::frm_vokarel() : Vokarelvenster("frm_vokarel", false) {}

}  // namespace vokarel
