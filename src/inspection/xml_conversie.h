#pragma once
// The conversion menu's Belgian XML items: the checks before an export and the call of the export
// itself through the hook table (the export lies above the inspection window).
#include <string>

namespace Inspectie {

// "Rijdende camera": the open file sorted into its record order first, then the pipes exported
// for a crawler camera; nothing is exported when the sort was refused or failed.
void xml_nbn_rijdend();
// "Stationaire camera": the pipes exported for a stationary camera; the file is left as it is.
void xml_nbn_stationair();

// The record order that the crawler export asks first; false, after showing why, when the file
// may not or could not be put in order.
bool sorteren_voor_export(const std::string& pad);

}  // namespace Inspectie
