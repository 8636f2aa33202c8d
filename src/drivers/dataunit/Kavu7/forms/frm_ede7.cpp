#include "drivers/dataunit/Kavu7/forms/frm_ede7.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace kavu7 {

frm_ede7::frm_ede7() : Testvenster(kader::vensterontwerp("frm_ede7")) {}

}  // namespace kavu7
