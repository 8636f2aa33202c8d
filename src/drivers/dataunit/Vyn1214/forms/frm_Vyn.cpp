#include "drivers/dataunit/Vyn1214/forms/frm_Vyn.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace vyn {

frm_Vyn::frm_Vyn() : Testvenster(kader::vensterontwerp("frm_Vyn")) {}

}  // namespace vyn
