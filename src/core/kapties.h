#pragma once
// The caption table kaptions.txt beside the program: one section per window, each row a
// control's name, its array index ("999" for every element or for a single control) and its
// caption in Dutch, French, German, English and Flemish. The logic here reads the table and
// decides, per control, which text it gets; the windows only apply the result.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Module1 {

// A caption row, split at TAB: [0] control name, [1] index, [2..6] the five languages.
using Kaptierij = std::vector<std::string>;

// The rows of one section. `gevonden` is false when the section is not in the file.
struct Kaptiesectie {
  bool gevonden = false;
  std::vector<Kaptierij> rijen;
};

// Raised when the table cannot be used (file missing, a row without the cell of the language).
class Kaptiefout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a control takes its row: a text box gets its text (no fallback), the listed list-like
// kinds are left alone, all other kinds get a caption with the Dutch fallback.
enum class Kaptiesoort { tekstvak, overslaan, opschrift };

// The section whose line holds "******" immediately followed by `sectie` (other characters may
// surround it); its rows run to the next line whose first field begins with "*".
Kaptiesectie kaptiesectie_uit_tekst(const std::string& inhoud, const std::string& sectie);
// The same from kaptions.txt beside the program; throws Kaptiefout when the file is missing.
Kaptiesectie kaptiesectie_lezen(const std::string& sectie);

// Splits an objectName into the control's name and its array index ("Text1_3" -> "Text1", 3)
// as seen from a row naming `rijnaam`: a control matches the row's name exactly (no index) or
// as "name_<digits>" (an element of the array).
struct Besturingsnaam {
  bool past = false;               // the control is the row's control or one of its elements
  std::optional<int> index;        // set for an element of a control array
};
Besturingsnaam naam_vergelijken(const std::string& objectnaam, const std::string& rijnaam);

// Does the row apply to the control? The name first, then the index: "999" applies to every
// element (and to a single control), a number only to the element with that index.
bool kaptierij_past(const Kaptierij& rij, const std::string& objectnaam);

// The text that the row gives a control of this kind in language `taal` (1..5); throws
// Kaptiefout when the row has no cell for the language. For captions, an untranslated marker
// ("Francais", "Deutsch", "English", "Vlaams") in the cell of languages 2..5 gives the Dutch cell.
std::string kaptietekst(const Kaptierij& rij, Kaptiesoort soort, int taal);

// The untranslated marker of caption cells of a language (empty for Dutch).
std::string kaptiemarkering(int taal);

// The caption of one control (objectName, e.g. "Check1_4") in the report language `taal`: the
// first row of the section with the control's name and a numeric index equal to the element's.
// Rows with "999" give nothing here, nor does any fallback apply. `caption` stays as it is
// when nothing matches. Throws Kaptiefout when kaptions.txt is missing.
void kaptie_opzoeken(const std::string& sectie, const std::string& control, std::string& caption);

}  // namespace Module1
