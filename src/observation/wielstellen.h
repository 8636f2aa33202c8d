#pragma once
// The height of the camera lens above the pipe bottom from the crawler's wheel set, its lift
// position and the pipe diameter, by the wheel-set table the program carries. The wheel-set
// window and the observation window's wheel-set panel share it and its settings.
#include <array>
#include <optional>
#include <string>

namespace Module1 {

// The table value (mm) of a wheel set (0 to 3) for a pipe diameter (mm): the first row whose size
// is not below the diameter; a diameter above every row takes the largest. None when the wheel
// set does not fit that pipe ("nvt", "n.v.t.").
std::optional<double> wielstand_waarde(double diameter, int wielset);

// The lens height as the window shows it and hands it on: lift height + table value, "." as
// decimal point; "nvt" when the wheel set does not fit.
std::string lenshoogte_tekst(double diameter, int wielset, const std::string& lifthoogte);

// The saved lift heights of positions 0 to 6 (section "pek_standen"), with their defaults.
std::array<std::string, 7> pek_waarden_lezen();
void pek_waarden_opslaan(const std::array<std::string, 7>& waarden);
// The saved wheel set (0 to 3) and lift position (0 to 6); a value outside its range gives 0.
std::pair<int, int> wielopties_lezen();
void wielopties_opslaan(int wielset, int stand);

}  // namespace Module1
