/*
 * Makes an object from an identifier in three steps: the part before the first dot gives the
 * library's name, the library is found and loaded, and its factory gets the whole identifier. One
 * lock guards both the chosen folder and the loaded handles. It is released before the factory
 * runs, so a factory may itself ask for another component.
 */
#include "platform/meldingen.h"
#include "platform/componenten.h"

#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace platform {
namespace {
std::mutex& slot() {
  static std::mutex m;
  return m;
}
std::string& gekozen_map() {
  static std::string m;
  // Static, so that the reset is registered once, at the first use of the folder.
  static const bool herstel = herstel_aanmelden([] { m.clear(); });
  (void)herstel;
  return m;
}
// Without a dot, find gives npos and the whole identifier is the name.
std::string deliverable_van(const std::string& identificatie) {
  return identificatie.substr(0, identificatie.find('.'));
}
}  // namespace

std::string componentenmap() {
  std::lock_guard l(slot());
  return gekozen_map().empty() ? programmamap() : gekozen_map();
}

void componentenmap_instellen(const std::string& map) {
  std::lock_guard l(slot());
  gekozen_map() = map;
}

std::string component_bibliotheek(const std::string& identificatie) {
  const std::string naam = deliverable_van(identificatie);
  // The name becomes part of a path, so one that fails the check gives the same empty result as an
  // absent library.
  if (!veilige_bestandsnaam(naam) || naam.empty()) return {};
  return zoek_zonder_hoofdletters(componentenmap(), naam + ".so").value_or("");
}

std::shared_ptr<Component> component_maken(const std::string& identificatie, std::string* waarom) {
  auto reden = [&](const std::string& t) {
    if (waarom) *waarom = t;
    return nullptr;
  };
  const std::string pad = component_bibliotheek(identificatie);
  if (pad.empty()) return reden(schermmelding(646, "geen bibliotheek ") + deliverable_van(identificatie) + ".so" + schermmelding(647, " in ") +
                                  componentenmap());
  void* bibliotheek = nullptr;
  {
    // a library stays loaded for the life of the program: its objects may live as long
    std::lock_guard l(slot());
    static std::map<std::string, void*> geladen;
    auto& h = geladen[pad];
    // A failed load leaves null here, so the next call for this path tries again.
    if (!h) h = ::dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
    bibliotheek = h;
  }
  if (!bibliotheek) {
    const char* fout = ::dlerror();
    if (fout) return reden(platform::pad_als_tekst(pad) + ": " + fout);
    return reden(schermmelding(987, "%1: kan niet laden", {platform::pad_als_tekst(pad)}));
  }
  auto fabriek = reinterpret_cast<decltype(&kv_component_maken)>(::dlsym(bibliotheek, "kv_component_maken"));
  if (!fabriek) return reden(schermmelding(988, "%1: geen fabriek", {platform::pad_als_tekst(pad)}));
  Component* object = fabriek(identificatie.c_str());
  if (!object) return reden(schermmelding(989, "%1: geen klasse %2", {platform::pad_als_tekst(pad), identificatie}));
  // The shared_ptr ends the object with delete, so a factory has to hand over one made with new.
  return std::shared_ptr<Component>(object);
}

}  // namespace platform
