#pragma once
// The film names of an inspection file. A pipe's or manhole's first film is named in its own
// record (pipe field 23, manhole field 17); each further film of it is registered by an "AEA"
// observation line naming that part. A recording start decides the name first and writes it only
// once the card records, so that a refused start leaves the file as it was; what the start asks
// (a part's distance) it asks before the card records, so that no film runs while the window
// still shows the rest state. The lookup turns a stored name into the film file that exists for it.
#include <string>

#include "core/bestand_schrijven.h"

namespace platform {
class Knoop;
}

namespace Inspectie {

class Boomrijen;

// Message numbers, shown in the user's language.
inline constexpr int kGeenUnderscore = 599;
inline constexpr int kGeenVrijeNaam = 594;
inline constexpr int kOngeldigeFilmnaam = 595;  // followed by the name

// The film a recording of a row is about to make.
struct Filmnaam {
  bool gelukt = false;    // false: no usable name (the user has been told)
  std::string naam;       // the film's name in the video folder
  bool deel = false;      // a further part: an "AEA" line names it
  bool herschrijven = false;  // the record's name field changes
  std::string afstand;    // a part: the distance its line gives, "." as decimal sign
};

// The name for a recording of the pipe or manhole row `rij` (its line in cell 1000), with the
// video folder `videomap` probed for what exists. Shows the message of a stored name without an
// underscore; a name made from the file's counter advances that counter. Writes nothing.
Filmnaam filmnaam_bepalen(const platform::Knoop& rij, const std::string& videomap);

// A part's distance, from the data unit or asked of the crew, into `film.afstand`; nothing for a
// first film. Read before the card records: the film and the window's counter begin together.
void deel_afstand_lezen(Filmnaam& film);

// The name written, once the card records: the record rewritten in place (its row's cell and
// `laatste_de_gegevens` follow), or the part's "AEA" line appended under the row at the distance
// `deel_afstand_lezen` gave; it asks nothing. `opname_bestand` and the observation record's video
// field take the name. A refusal (a CD or DVD, a changed file) is returned; the writer has told
// the user.
Module1::SchrijfUitkomst filmnaam_vastleggen(const Filmnaam& film, platform::Knoop& rij, Boomrijen& rijen);

// The largest part number that the row's "AEA" lines name ("P12_3.mpg" -> 3); 0 for none.
int hoogste_deelnummer(const platform::Knoop& rij);

// Frm_inspectie.filmpje_naam_controleren: `huidig_filmpje` completed to the film that exists,
// regardless of letter case: a name without extension gets ".MPG", ".AVI", "id-" + name +
// ".AVI", ".WMV" or ".IPF" (panoramic); "sub%name" looks for name + "_0" in the subfolder sub of
// `videomap` (which then becomes that folder); an ".mpg" name found in the alternative folder
// (four levels up, "video") sets `film_elders_gevonden`. A name that would leave its folder is
// left alone and never found.
void filmpje_naam_controleren();

// The alternative video folder beside a video folder.
std::string andere_videomap(const std::string& videomap);

}  // namespace Inspectie
