#pragma once
// Inspection files in the shapes other crews' programs write, beside the repository's own, and
// what the program does with each.
#include <string>
#include <vector>

namespace testsupport {

// Small inspection files in shapes that other crews' programs write (tests/fixtures/ploegen): a
// pipe line a byte short, manhole lines of 38 fields, decimal commas, a leading blank line. A file
// there without its row in the table below fails the test that asks.
std::vector<std::string> ploegbestanden();
// Whether a file lies in the repository's own field folder, whose files have the canonical shape.
bool eigen_veldbestand(const std::string& pad);

// What one step of the program does with such a file: it takes it, with these counts, or refuses
// it with the message of this number (after the file's name).
struct Uitkomst {
  int weigering = 0;     // the message number of the refusal; 0: taken
  int objecten = 0;      // the opening: the pipe and manhole rows of the tree; the sort: the pipe and manhole lines
  int waarnemingen = 0;  // the opening: the observation rows under them; the sort: the observation lines
};
// Each crews' file with the shape it holds and what the opening (in the version its header names)
// and the converter's sort do with it, worked out by hand from its lines.
struct Ploegvorm {
  const char* naam;  // in tests/fixtures/ploegen
  const char* vorm;
  Uitkomst openen;
  Uitkomst sorteren;
};
const std::vector<Ploegvorm>& ploegvormen();
// The row of the file at `pad`, when it is one of the crews' files; else none: a file from outside
// the repository, whose shape no test knows.
const Ploegvorm* ploegvorm(const std::string& pad);

}  // namespace testsupport
