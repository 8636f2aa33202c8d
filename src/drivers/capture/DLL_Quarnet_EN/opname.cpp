/*
 * Reads the component's stored settings with a range check and moves finished films to their final
 * name without replacing a file. `film_opzij_zetten` tries numbered names and hands each to
 * `film_verplaatsen`, which falls back from a no-replace rename to a hard link and then to a full
 * copy. All three refuse an existing target, and the old name is removed only once the new one is
 * in place, so a failed move leaves the film where it was.
 */
#include "drivers/capture/DLL_Quarnet_EN/opname.h"
#include "platform/deur.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/waarde.h"

namespace quarnet {

std::string instelling(const std::string& sleutel, const std::string& standaard) {
  return platform::GetSetting(kApp, kSectie, sleutel, standaard);
}

void instelling_opslaan(const std::string& sleutel, const std::string& waarde) {
  platform::SaveSetting(kApp, kSectie, sleutel, waarde);
}

namespace {
// A whole number in the range, the whole stored text being that number; none otherwise.
std::optional<int> geheel_in(const std::string& tekst, int laag, int hoog) {
  const auto g = platform::punt_of_komma_getal(tekst);
  // A fraction drops out in the round trip through `long`: 12.5 becomes 12, differs from itself
  // and yields nothing, so the caller's default applies.
  if (!g || *g != static_cast<double>(static_cast<long>(*g)) || *g < laag || *g > hoog) return std::nullopt;
  return static_cast<int>(*g);
}
}  // namespace

int beeldwaarde(const std::string& sleutel) { return geheel_in(instelling(sleutel, "128"), 0, 255).value_or(128); }

int vinkwaarde(const std::string& sleutel) { return geheel_in(instelling(sleutel, "0"), 0, 2).value_or(0); }

std::string componentmap() {
  Dl_info info{};
  // `dladdr` looks up which loaded library holds this very function, so the result is the
  // library's folder and not that of the running program. The program folder serves only when the
  // lookup fails.
  if (::dladdr(reinterpret_cast<void*>(&componentmap), &info) && info.dli_fname)
    return std::filesystem::path(info.dli_fname).parent_path().string();
  return platform::programmamap();
}

std::string opnamebasis() {
  return platform::pad_samenvoegen(platform::temp_pad(), "quarnet_" + std::to_string(::getpid()));
}

namespace {
// A copy into a new file that must not exist; the source goes only when the copy is whole on disk.
bool kopieren_en_wissen(const std::string& van, const std::string& naar) {
  const int in = platform::bestand_openen(van, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // `O_EXCL` makes this fail on an existing name, so the `unlink` after a failed copy can only hit
  // the file created here.
  const int uit = platform::bestand_openen(naar, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (uit < 0) {
    ::close(in);
    return false;
  }
  bool goed = true;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      goed = false;
      break;
    }
    // A write may take less than asked: of 65536 bytes read, 40000 may go first and the next pass
    // sends the other 25536.
    for (ssize_t gedaan = 0; gedaan < n;) {
      const ssize_t w = ::write(uit, buffer + gedaan, size_t(n - gedaan));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        goed = false;
        break;
      }
      gedaan += w;
    }
    if (!goed) break;
  }
  // `fsync` and `close` stand before `&& goed` so that both run even after a failed copy, and an
  // error that surfaces this late still keeps the source.
  goed = ::fsync(uit) == 0 && goed;
  goed = ::close(uit) == 0 && goed;
  ::close(in);
  if (!goed) {
    ::unlink(naar.c_str());
    return false;
  }
  ::unlink(van.c_str());
  return true;
}
}  // namespace

bool film_verplaatsen(const std::string& van, const std::string& naar) {
  struct stat s{};
  if (::stat(van.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  if (::renameat2(AT_FDCWD, van.c_str(), AT_FDCWD, naar.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Kept aside because `link` below overwrites `errno`, while the choice for copying depends on
  // why the rename failed.
  const int fout = errno;
  if (fout == EEXIST) return false;
  // a link is as safe where the file system does not know the no-replace rename
  if (fout == EINVAL || fout == ENOSYS) {
    if (::link(van.c_str(), naar.c_str()) == 0) {
      ::unlink(van.c_str());
      return true;
    }
    if (errno == EEXIST) return false;
  }
  if (fout == EXDEV || fout == EINVAL || fout == ENOSYS) return kopieren_en_wissen(van, naar);
  return false;
}

std::string film_opzij_zetten(const std::string& van, const std::string& basis) {
  for (int n = 1; n < 10000; ++n) {
    const std::string naam = basis + "_" + std::to_string(n) + ".mpg";
    if (platform::bestand_bestaat(naam) || platform::map_bestaat(naam)) continue;
    if (film_verplaatsen(van, naam)) return naam;
    // With the source gone no later number can succeed. Otherwise the name was probably taken in
    // between, and the next one is tried.
    if (!platform::bestand_bestaat(van)) return {};
  }
  return {};
}

}  // namespace quarnet
