#pragma once
// "Maak reparatie bestand Tarvelo" of the Converteren menu: overdracht_maatregelen.txt in the
// per-user folder for a municipality's repair planning. One line per pipe of the open file with
// its identification, dimensions, material, road surface, the ground levels of its manholes from
// the drawing and its inverts, followed by every condition aspect that meets the selection saved
// in the search window (overdracht_zoek.zuk), with its texts and its distances from the manhole
// the inspection measured from.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Boom;
}

namespace Inspectie {

class Boomrijen;
struct Opschoonvenster;

using Zoekkriteria = std::array<std::array<std::string, 3>, 51>;

// The lowest class ticked per criterion row (column 1) from a saved selection: lines 1, 3 and 7,
// four values "True"/"False" per row (classes 2 to 5), "99" when none is ticked. A value the
// file lacks counts as "False". The other rows keep what they hold.
void selectie_inlezen(std::string_view zuk, Zoekkriteria& kriteria);

// Whether an aspect (its code text: main code, characterisation, class) meets the criteria: the
// first row whose code (three or four letters) the aspect begins with decides; its lowest class,
// compared as text, may not be above the aspect's class character.
bool aspect_geselecteerd(const std::string& code, const Zoekkriteria& kriteria);

// Some criterion row carries a code (the search window has filled them).
bool kriteria_geladen(const Zoekkriteria& kriteria);

// A distance of the observation table (metres, "." or ",") in whole centimetres, half to even.
int64_t centimeters(const std::string& afstand);
// Whole centimetres as metres in the shortest form with ".": 3770 is "37.7".
std::string meters_tekst(int64_t cm);

// The texts of an aspect from the code table: the main code's description (with the connection
// size of a BCA/DCA), the explanation and the class text; "??????" where the table lacks the code.
// `stationair`: the inspection was made with a stationary camera.
struct Aspectteksten {
  std::string hoofdcode, toelichting, klasse;
};
Aspectteksten aspectteksten(const std::string& code, const std::string& kwant1, const std::string& kwant2,
                            bool stationair);

// The seven fields of an aspect: the manhole measured from, the code, its three texts and the
// begin and end distance from that manhole. `van`/`naar`: the pipe's manholes, `lengte`: its
// expected inspection length (pipe field 24). A side other than "1" or "2" names no manhole and
// keeps the distances as recorded.
std::array<std::string, 7> aspectvelden(const std::string& code, const std::string& begin, const std::string& eind,
                                        const std::string& kant, const std::string& kwant1, const std::string& kwant2,
                                        const std::string& van, const std::string& naar, const std::string& lengte,
                                        bool stationair);

// The header line of the file.
std::string reparatiekop();

struct ReparatieUitkomst {
  bool geschreven = false;
  std::vector<std::string> regels;  // the file's lines, each with its CR LF
};

// The whole command on the file row of `boom`, writing into `map` (the per-user folder, ending in
// a separator). Nothing is written when the user says No, when the tree has no file row with
// children, or when no criterion row carries a code.
ReparatieUitkomst reparatiebestand_maken(platform::Boom& boom, Boomrijen& rijen, const Opschoonvenster& venster,
                                         const std::string& map);

}  // namespace Inspectie
