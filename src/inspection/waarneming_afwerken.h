#pragma once
// The inspection window's completion of an observation entry: once the observation window says
// the entry is over (`waarneming_invoer_bezig` False), a cancelled new observation goes again and
// the rows of its pipe or manhole are brought up to date.
#include <functional>

namespace platform {
class Boom;
}

namespace Inspectie {

// One tick of the completion timer; true when the entry is done and the timer stops. `verwijderen`
// deletes the selected observation row (the tree's own delete).
bool waarneming_afwerken_tik(platform::Boom& boom, const std::function<void()>& verwijderen);

}  // namespace Inspectie
