#pragma once
// Creation of components by class identifier ("deliverable.class"). Each deliverable is a shared
// library "<deliverable>.so" beside the program, found in any letter case, exporting one factory
// that makes an object of each class it holds. The library shares the program's platform state
// (the dialogs in force, settings, type identities), so objects cross the boundary as themselves.
#include <memory>
#include <string>

#include "platform/stuurprogrammas.h"

// The factory every component library exports: a new object of class `identificatie`, or null.
extern "C" platform::Component* kv_component_maken(const char* identificatie);
// And the windows it shows by name (a card's test window, a unit's test window): their names, the
// list closed by a null, and the window of a name shown (false for a name it does not have).
extern "C" const char* const* kv_component_vensters();
extern "C" bool kv_component_venster(const char* venster);

namespace platform {

// The folder where components are looked for: the program's own folder. Tests point it elsewhere.
std::string componentenmap();
void componentenmap_instellen(const std::string& map);

// The path of the deliverable's library in the components folder, any letter case; empty when absent.
std::string component_bibliotheek(const std::string& identificatie);

// Creates an object of the class; null when its library or class is absent, with the reason in
// `waarom`.
std::shared_ptr<Component> component_maken(const std::string& identificatie, std::string* waarom = nullptr);

}  // namespace platform
