#pragma once
// The conversion menu's Belgian XML items: the checks before an export and the call of the export
// itself through the hook table (the export lies above the inspection window).
#include <functional>
#include <string>

namespace Inspectie {

// "Rijdende camera": the open file sorted into its record order first, then the pipes exported
// for a crawler camera; nothing is exported when the sort was refused or failed. A file the sort
// wrote anew is handed to `boom_herlezen`, for the tree that shows it.
void xml_nbn_rijdend(const std::function<void(const std::string& pad)>& boom_herlezen = {});
// "Stationaire camera": the pipes exported for a stationary camera; the file is left as it is.
void xml_nbn_stationair();
// "Putinspectie": the manholes exported; the file is left as it is.
void xml_nbn_putinspectie();


}  // namespace Inspectie
