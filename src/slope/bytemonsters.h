#pragma once
// The byte-sample slope file ("_ALG.HEL") that another system reads: every inclination of a
// slope file as one small whole number, the samples filled out to a 0.1 m grid, each block headed
// by its pipe's length from the 2.0 inspection file.
#include <stdexcept>
#include <string>
#include <string_view>

namespace slope {

// A slope file the byte form cannot hold: the text names the file and the line.
class Bytemonsterfout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The byte of an inclination in percent: 127 + 12.75 v rounded down (0 at +10 %, 255 near -10 %).
// An inclination whose byte is no whole number of 32 bits throws std::out_of_range.
long byte_waarde(double helling);

// The byte-sample file of the slope file `hel` (its text), the pipe lengths taken from the
// inspection file `suf` (its text, read once). Lines end in CR LF. A value beyond the byte form's
// range, or a measurement that would need more than 100,000 samples, throws Bytemonsterfout
// naming `naam` and the line.
std::string naar_bytemonsters(std::string_view hel, std::string_view suf, std::string_view naam = {});

// The conversion of the slope file at `pad` into base + "_ALG.HEL" beside it, with the checks and
// messages of the conversion window. The file is written only when the conversion succeeds: a
// missing inspection file leaves an earlier one as it was. True when written.
bool bytemonsters_schrijven(const std::string& pad);

}  // namespace slope
