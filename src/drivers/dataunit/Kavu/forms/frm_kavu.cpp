#include "drivers/dataunit/Kavu/forms/frm_kavu.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace kavu {

frm_kavu::frm_kavu() : Testvenster(kader::vensterontwerp("frm_kavu")) {}

}  // namespace kavu
