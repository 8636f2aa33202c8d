#pragma once
// The frame rows of the eight data-unit classes outside the Tolm family, from one table, and the
// two settings that two of them read for their exchanges.
#include <string>

#include "drivers/dataunit/kader/kader.h"

namespace kader {

// The row of class `klasse` ("clsKavu", "clsede7", "clsVyn", "clsDumo_nieuw", "clsDumo_nieuwer",
// "clsZandrift", "clsVokarel", "clsVokarelZOR10") with the test window `settings` shows; an
// unknown name is an error.
Rij klassenrij(const std::string& klasse, std::function<void(platform::Component&)> venster = {});

// The Vyn unit's pacing in seconds: Kartodeel_EN/frm_waar_data/Vertraging_DE, written with "." or
// ","; absent, empty (a cancelled input box) or no number gives 0.2, a negative value 0.
double vertraging_de_lezen();
// The Zandrift unit's reply wait in seconds: Kartodel/Zandrift/Overwacht, written with "." or ",";
// absent, empty or no number gives 0.15.
double overwacht_lezen();

}  // namespace kader
