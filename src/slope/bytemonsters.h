#pragma once
// The byte-sample slope file ("_ALG.HEL") that another system reads: every inclination of a
// slope file as one small whole number, the samples filled out to a 0.1 m grid, each block headed
// by its pipe's length from the 2.0 inspection file.
#include <string>
#include <string_view>

namespace slope {

// The byte of an inclination in percent: 127 + 12.75 v rounded down (0 at +10 %, 255 near -10 %).
long byte_waarde(double helling);

// The byte-sample file of the slope file `hel` (its text), the pipe lengths taken from the
// inspection file `suf` (its text, read once). Lines end in CR LF.
std::string naar_bytemonsters(std::string_view hel, std::string_view suf);

// The conversion of the slope file at `pad` into base + "_ALG.HEL" beside it, with the checks and
// messages of the conversion window. The file is written only when the conversion succeeds: a
// missing inspection file leaves an earlier one as it was. True when written.
bool bytemonsters_schrijven(const std::string& pad);

}  // namespace slope
