#pragma once
namespace platform {
// Maps the Windows font names the system uses (Arial, Times New Roman, Courier New, Verdana,
// MS Sans Serif, Tahoma) to metric-compatible fonts installed here, so that layouts in twips fit.
void lettertypen_koppelen();
}  // namespace platform
