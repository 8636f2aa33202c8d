/*
 * Configures the same Vokarelvenster for the OSD unit, with the flag true.
 */
#include "drivers/dataunit/Vokarel_ZOR10/forms/frm_vokarelZOR10.h"

namespace vokarel {

frm_vokarelZOR10::frm_vokarelZOR10() : Vokarelvenster("frm_vokarelZOR10", true) {}

}  // namespace vokarel
