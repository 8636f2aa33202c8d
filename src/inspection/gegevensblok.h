#pragma once
// The data block of the selected pipe or manhole on the video overlay: the ticked items of a
// layout (pipe or manhole fields, header fields, video counter, company name) written at their
// places through the data unit, code values shown as their texts in the report language. A block
// is written once per tree row: asked again for the row whose block stands on the overlay, it
// writes nothing; callers that want it again clear `laatste_de_gegevens` first.
#include <string>

namespace platform {
class Knoop;
}

namespace Inspectie {

// Writes the block of a pipe or manhole row in the layout named ("layout_DE", "layout_Z1").
void gegevensblok_naar_de(platform::Knoop* knoop, const std::string& layout);

// True while a block is being written; a call meanwhile returns at once.
bool gegevensblok_bezig();

// A code's text from the scratch list of a loaded section: the lines after the header
// "*<veld>" up to the next header or an empty line; the text unchanged when none matches.
std::string codetekst(int veld, const std::string& tekst);

}  // namespace Inspectie
