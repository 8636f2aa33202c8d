#pragma once
// "Start hellingmeting" of the inspection window: the recording window that fits the data unit,
// for the pipe selected in the tree.
class Frm_inspectie;

namespace slope {
void opname_koppelen(Frm_inspectie& inspectie);
}  // namespace slope
