#include "drivers/dataunit/dumo_nieuw/forms/frm_dumo_nieuw.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace dumo {

frm_dumo_nieuw::frm_dumo_nieuw() : Testvenster(kader::vensterontwerp("frm_dumo_nieuw")) {}

}  // namespace dumo
