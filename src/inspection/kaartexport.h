#pragma once
// "Zet klaar voor kaart" and "Zet klaar voor vervuilingsberekening" of the Converteren menu: the
// condition aspects of the open file's pipes as TAB-separated rows for the management map
// (Excel_EN.txt in the per-user folder), with the pipes taken and refused beside it. A pipe is
// linked to the drawing by its two manhole names, in either order, and taken only when its
// inspection is not older than what the drawing already holds.
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Boom;
class Knoop;
}

namespace Inspectie {

class Boomrijen;
struct Opschoonvenster;

// Values in print zones of 14 characters: the first from column 1, each next one at the start of
// the zone after the one the previous value ended in; an empty value writes nothing.
std::string printzones(const std::vector<std::string>& waarden);

// One Excel_EN.txt line: every field followed by a TAB, then CR LF. A TAB, CR or LF inside a
// value becomes a blank, so that no column shifts.
std::string excel_regel(const std::vector<std::string>& velden);

// The drawing test of "Zet klaar voor kaart": the inspection date (pipe field 17, "yyyy-mm-dd")
// against the construction year (value A, its year followed by "0000") and the date of the last
// linking (value B, "ddmmyyyy"; anything but eight characters counts 0). A date not in that form
// counts as later than anything; `piep` is then set.
bool kaart_genomen(const std::string& datum, const std::string& waarde_a, const std::string& waarde_b, bool& piep);
// The same for "Zet klaar voor vervuilingsberekening": the inspection year against the two years.
bool vervuiling_genomen(const std::string& datum, const std::string& waarde_a, const std::string& waarde_b, bool& piep);

// Splits the line of a pipe row into the pipe record; false (nothing split) for any other row.
bool strengregel_splitsen(const platform::Knoop& rij);

// The observation table of pipe row `rij` filled by its own evaluation (its observation rows read
// when it has none), after which the rows go again: the selection and the loaded row are moved
// off them first. The caption then shows the pipe.
void streng_evalueren(platform::Boom& boom, Boomrijen& rijen, platform::Knoop* rij, const Opschoonvenster& venster);

enum class Kaartsoort { kaart, vervuiling };

struct KaartUitkomst {
  bool geschreven = false;  // the three files were written
  std::vector<std::string> excel, gedaan, geweigerd;  // their lines, each with its CR LF
};

// Runs the command on the file row of `boom` and writes Excel_EN.txt, Excel_EN_gedaan.txt and
// Excel_EN_geweigerd.txt into `map` (ending in a separator). Nothing is written when the tree has
// no file row or the row has no children; a file that cannot be written is named to the user.
KaartUitkomst klaarzetten_voor_kaart(Kaartsoort soort, platform::Boom& boom, Boomrijen& rijen,
                                     const Opschoonvenster& venster, const std::string& map);

}  // namespace Inspectie
