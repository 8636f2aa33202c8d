#include "drivers/dataunit/dumo_nieuwer/forms/frm_dumo_nieuwer.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace dumo {

frm_dumo_nieuwer::frm_dumo_nieuwer() : Testvenster(kader::vensterontwerp("frm_dumo_nieuwer")) {}

}  // namespace dumo
