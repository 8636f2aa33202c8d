#pragma once
// A small Belgian inspection file for the export tests, every line built by the program's own
// line builders: a header, three pipes (one without observations), a manhole with an observation
// of its own, a continuous defect with its start and end, photos, a repaired observation, a
// deleted one, and an observation of the first pipe appended after the last pipe.
#include <string>
#include <vector>

namespace testsupport {
class Omgeving;
}

namespace exchange_test {

// The text of the file (Windows-1252, CR LF).
std::string belgisch_bestand();

// A file of manholes with the same header: P1 with every kind of header value and observations
// (AEA, a code outside the chain, a continuous defect, a photo, one appended after a pipe), and
// P2 without observations.
std::string putten_bestand();

// Writes it to `pad`, with the photos F001 and F002 in its photo folder (path without extension).
void belgisch_bestand_schrijven(const std::string& pad);

// Runs `xmllint --noout --schema` on a document; empty when it validates, else what it said.
std::string schemafouten(const std::string& document, const std::string& schema);

// The texts of the message boxes shown so far.
std::vector<std::string> meldingen(testsupport::Omgeving& o);

// `t` with the first `wat` replaced by `door`; a failure when `wat` is not there.
std::string vervangen(std::string t, const std::string& wat, const std::string& door);

// An observation line with the fields the code blocks read (23 fields).
struct Lijn {
  Lijn(const char* c, const char* k1 = "", const char* k2 = "", const char* q1 = "", const char* q2 = "",
       const char* c1 = "", const char* c2 = "", const char* opm = "", const char* coord = "")
      : code(c), kar1(k1), kar2(k2), kwan1(q1), kwan2(q2), klok1(c1), klok2(c2), opmerking(opm), coordinaat(coord) {}
  std::string code, kar1, kar2, kwan1, kwan2, klok1, klok2, opmerking, coordinaat;
};
// The line of `l` for the pipe or manhole `referentie`.
std::string lijn(const Lijn& l, const std::string& referentie = "S1");

// `t` with "\n" for its line ends.
std::string lf(std::string t);

// The complete nodes (column 13 "1") of a code-tree file of the data folder, split at "|".
std::vector<std::vector<std::string>> complete_knopen(const std::string& naam);

// The code element of one observation in a document's text (line ends "\n"): what stands
// between VIDEO_REF and the observation's closing tag `sluit`.
std::string code_element(const std::string& tekst, const std::string& sluit);
// The value of the first element `naam` in `tekst`, or "-" when there is none.
std::string element_waarde(const std::string& tekst, const std::string& naam);

// A run of observations of one or more codes and the value each writes in `element`.
struct Reeks {
  const char* naam;
  std::vector<Lijn> lijnen;
  const char* element;
  std::vector<std::string> waarden;
};

// Where an observation element made of a code-tree node lacks the node's letters: empty when
// characterisation 1 stands in a characterisation element of the code (or a bare C1_1, or the
// "Z" or "X" pair) and characterisation 2 in one of its C2 elements (or the "Z" pair).
std::string ontbrekende_letters(const std::string& element, const Lijn& knoop);
// The observation lines of the complete nodes of a code-tree file whose code passes `kiezen`:
// the node's code and letters, with a quantity where the node asks for one.
template <typename F>
std::vector<Lijn> knooplijnen(const std::string& boom, F kiezen) {
  std::vector<Lijn> lijnen;
  for (const auto& k : complete_knopen(boom)) {
    const std::string code = k[11].substr(0, 3);
    if (!kiezen(code)) continue;
    Lijn l(code.c_str(), "", "", k[9] == "-1" ? "" : "45", k[10] == "-1" ? "" : "30");
    l.kar1 = k[7];
    l.kar2 = k[8];
    lijnen.push_back(l);
  }
  return lijnen;
}

// The schema files beside the program.
std::string schema_pad(const std::string& naam);

}  // namespace exchange_test
