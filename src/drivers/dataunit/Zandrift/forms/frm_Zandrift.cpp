#include "drivers/dataunit/Zandrift/forms/frm_Zandrift.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace zandrift {

frm_Zandrift::frm_Zandrift() : Testvenster(kader::vensterontwerp("frm_Zandrift")) {}

}  // namespace zandrift
