#pragma once
// What a row of the inspection tree stands for, decided by the tag of its line (after the
// 265-character key of cell 1000), never by a tag that happens to stand elsewhere in the cell
// (an observation's remark may hold "*RIOO"). The file row is the top row.
#include <string_view>

namespace platform {
class Knoop;
}

namespace Inspectie {

enum class Knoopsoort { streng, put, waarneming, herstelde_waarneming, bestand, anders };

// By the line's tag alone: "*RIOO", "*PUT", "*WAAR", "%WAAR"; anything else (a deleted line, a
// cell without a key) is `anders`.
Knoopsoort knoopsoort(std::string_view cel);
// The same for a row; a top row is the file row.
Knoopsoort knoopsoort(const platform::Knoop& knoop);

}  // namespace Inspectie
