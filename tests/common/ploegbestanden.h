#pragma once
// Inspection files in the shapes other crews' programs write, beside the repository's own.
#include <string>
#include <vector>

namespace testsupport {

// Small inspection files in shapes that other crews' programs write (tests/fixtures/ploegen): a
// pipe line a byte short, manhole lines of 38 fields, decimal commas, a leading blank line.
std::vector<std::string> ploegbestanden();
// Whether a file lies in the repository's own field folder, whose files have the canonical shape.
bool eigen_veldbestand(const std::string& pad);

}  // namespace testsupport
