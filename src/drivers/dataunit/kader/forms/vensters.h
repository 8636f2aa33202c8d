#pragma once
// The common parts of the eight data-unit test windows outside the Tolm family, from one table.
#include "drivers/dataunit/kader/forms/testvenster.h"

namespace kader {

// The design of window `naam` ("frm_kavu", "frm_ede7", "frm_Vyn", "frm_dumo_nieuw",
// "frm_dumo_nieuwer", "frm_Zandrift", "frm_vokarel", "frm_vokarelZOR10"); an unknown name is an error.
Vensterontwerp vensterontwerp(const QString& naam);

}  // namespace kader
