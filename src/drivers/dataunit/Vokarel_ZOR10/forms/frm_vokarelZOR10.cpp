#include "drivers/dataunit/Vokarel_ZOR10/forms/frm_vokarelZOR10.h"

#include "drivers/dataunit/kader/forms/vensters.h"

namespace vokarel {

frm_vokarelZOR10::frm_vokarelZOR10() : Testvenster(kader::vensterontwerp("frm_vokarelZOR10")) {}

}  // namespace vokarel
