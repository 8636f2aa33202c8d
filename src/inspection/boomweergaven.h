#pragma once
// The views of a long file's tree: only the last pipe, the last ten, all, or the pipes and
// manholes of a street. They only hide and show the rows under the file row; nothing is read or
// written. The view in force is remembered, so that a new or deleted pipe or manhole can apply
// it again; it stays when another file is opened.
#include <string>

namespace platform {
class Boom;
}

namespace Inspectie {

struct Weergave {
  bool alleen_laatste_streng = false;
  bool alleen_laatste_10_strengen = false;
};

// "Toon alle strengen", "Toon alleen laatste streng" and "Toon alleen laatste 10 strengen": each
// one update bracket of the tree.
void toon_alle_strengen(platform::Boom& boom, Weergave& w);
void toon_alleen_laatste_streng(platform::Boom& boom, Weergave& w);
void toon_alleen_laatste_10_strengen(platform::Boom& boom, Weergave& w);
// "Zoek straat" with the answer given: a pipe is shown when the answer (upper case, untrimmed)
// stands in its street or in either node reference, a manhole when it stands in its own
// location or ID.
void zoek_straat(platform::Boom& boom, Weergave& w, const std::string& antwoord);
// "Zoek straat" asked with its input box.
void zoek_straat_vragen(platform::Boom& boom, Weergave& w);
// After a new pipe or manhole the view in force again; after a delete (`na_verwijderen`) all
// rows are shown first.
void weergave_opnieuw(platform::Boom& boom, Weergave& w, bool na_verwijderen);

}  // namespace Inspectie
