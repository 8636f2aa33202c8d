#include "drivers/dataunit/Vokarel/forms/frm_vokarel.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace vokarel {

frm_vokarel::frm_vokarel() : Testvenster(kader::vensterontwerp("frm_vokarel")) {}

}  // namespace vokarel
