#pragma once
// A lookup regardless of letter case (as platform::zoek_zonder_hoofdletters) from a listing kept
// for each folder from one call to the next and read again when the folder's modification time
// changes: for the photo under the pointer, looked up at every move over the strip.
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> zoek_in_bewaarde_lijst(const std::string& map, const std::string& naam);

}  // namespace platform
