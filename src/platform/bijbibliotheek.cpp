/*
 * Asks dladdr which library file holds this very function, loads the named library from that same
 * folder and looks up the factory in it, keeping each outcome, failures included, so that a later
 * call for the same pair repeats the answer without trying again.
 */
#include "platform/bijbibliotheek.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace platform {

void* bijbibliotheek_fabriek(const char* naam, const char* fabriek, std::string* waarom) {
  struct Geladen {
    void* fabriek = nullptr;
    std::string fout;
  };
  static std::mutex slot;
  static std::map<std::string, Geladen> geladen;
  std::lock_guard l(slot);
  // The newline keeps the two names apart: "ab" with "c" and "a" with "bc" would otherwise share
  // one entry.
  const std::string sleutel = std::string(naam) + '\n' + fabriek;
  auto [plek, nieuw] = geladen.try_emplace(sleutel);
  Geladen& g = plek->second;
  if (nieuw) {
    Dl_info eigen{};
    if (!::dladdr(reinterpret_cast<void*>(&bijbibliotheek_fabriek), &eigen) || !eigen.dli_fname) {
      g.fout = std::string(naam) + ": dladdr found no library of the platform's own";
    } else {
      const std::string pad = (std::filesystem::path(eigen.dli_fname).parent_path() / naam).string();
      if (void* h = ::dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        (void)::dlerror();
        g.fabriek = ::dlsym(h, fabriek);
        if (!g.fabriek) {
          const char* fout = ::dlerror();
          g.fout = pad + ": " + (fout ? fout : std::string("undefined symbol: ") + fabriek);
        }
      } else {
        const char* fout = ::dlerror();
        g.fout = pad + ": " + (fout ? fout : "cannot be loaded");
      }
    }
  }
  if (!g.fabriek && waarom) *waarom = g.fout;
  return g.fabriek;
}

}  // namespace platform
