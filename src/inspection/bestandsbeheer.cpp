#include "inspection/bestandsbeheer.h"
#include "platform/deur.h"
#include "platform/schermtekst.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/bestandsattributen.h"
#include "platform/bestandsbrowser.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

namespace Inspectie {

namespace fs = std::filesystem;

std::string pad_als_tekst(const std::string& pad) { return platform::pad_als_tekst(pad); }

std::string tooltip_van_regel(std::string_view regel, bool leeg_bestand) {
  if (leeg_bestand) return Module1::schermmelding(762);
  if (regel.size() > 8 && regel.substr(5, 3) == "1.0") return "SUFRIB1.0";
  if (regel.size() > 84 && regel.substr(68, 15).find("SUFRIB2.0") != std::string_view::npos) return "SUFRIB2.0";
  return std::string(regel);
}

std::optional<std::string> tooltip_van_bestand(const std::string& pad) {
  // Opened without waiting for a writer, and read only when it is a regular file: a pipe or a
  // device named as an inspection file holds the window for no moment.
  const int fd = platform::bestand_openen(pad, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return pad_als_tekst(pad) + Module1::schermmelding(Module1::kGeenGewoonBestand);
  }
  // The first line only, up to the longest a line can be: one line end more is read to know it ends.
  std::string blok(Module1::kLangsteRegel + 1, '\0');
  size_t n = 0;
  while (n < blok.size()) {
    const ssize_t r = ::read(fd, blok.data() + n, blok.size() - n);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (r == 0) break;
    n += static_cast<size_t>(r);
  }
  ::close(fd);
  blok.resize(n);
  const size_t eind = blok.find_first_of("\r\n");
  if (eind == std::string::npos && n > Module1::kLangsteRegel) return Module1::te_lange_regel_melding(pad, 1);
  return tooltip_van_regel(std::string_view(blok).substr(0, eind), n == 0);
}

std::string lijstmap_na_klik(const std::string& gekozen_map) {
  const std::string bureaublad = platform::speciale_map(platform::kBureaublad);
  if (!bureaublad.empty() &&
      platform::zonder_scheidingsteken(gekozen_map) == platform::zonder_scheidingsteken(bureaublad))
    return platform::speciale_map(platform::kGemeenschappelijkBureaublad);
  return gekozen_map;
}

void huidige_map_na_klik(const std::string& lijstmap) {
  auto& s = Module1::state();
  s.huidige_map = lijstmap;
  if (!s.dreskampbestand_aanwezig) tekst_opslaan(kOpstartmap, s.huidige_map);
}

bool huidig_bestand_vrijgeven() {
  auto& s = Module1::state();
  const std::string pad = Module1::bijsnijden(s.huidig_inspectiebestand);
  if (pad.empty()) return false;
  s.schijftype_bestand = platform::schijf_gegevens(pad).type;
  // A file that is gone or cannot be examined is passed over; only a refused change asks.
  if (!platform::bestandsmodus(pad)) return false;
  if (platform::schrijfbaar_maken(pad) || s.geen_schrijfbewerkingen) return false;
  const int antwoord = platform::MsgBox(Module1::schermmelding(763), platform::vbYesNo);
  if (antwoord == platform::vbYes) {
    s.geen_schrijfbewerkingen = true;
    waarheid_opslaan(kGeenSchrijfbewerkingen, true);
  }
  return true;
}

std::string lijstbestand(const std::string& lijstmap, const std::string& naam) {
  return platform::pad_samenvoegen(lijstmap, naam);
}

Rapportmenu rapportmenu_stand(bool examenmodus, bool gekozen) {
  Rapportmenu m;
  if (examenmodus) {
    m.bewerk = m.open = gekozen;
    m.naamwijzigen = false;
    return m;
  }
  m.bewerk = m.kopieer = m.open = m.verwijder = gekozen;
  m.nieuw = true;
  return m;
}

std::string vrije_mapnaam(const std::vector<std::string>& bestaande, const std::string& invoer) {
  std::string kandidaat = invoer;
  for (int teller = 1;; ++teller) {
    bool bezet = false;
    for (const std::string& naam : bestaande) {
      if (naam == kandidaat) {
        bezet = true;
        break;
      }
    }
    if (!bezet) return kandidaat;
    kandidaat = invoer + std::to_string(teller);
  }
}

std::optional<std::string> nieuwe_folder(const std::string& gekozen_map) {
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return std::nullopt;
  }
  const std::string basis = platform::met_scheidingsteken(gekozen_map);
  const std::vector<std::string> bestaande = platform::submappen(basis, 1001);
  const std::string invoer = platform::InputBox(Module1::schermmelding(764), {}, "New folder");
  const std::string kandidaat = vrije_mapnaam(bestaande, invoer);
  // The name is typed in the window's code page; the file system takes UTF-8. A name that would
  // leave the folder, or that differs from an existing entry in letter case only (as the
  // system's own file systems refuse), is not made.
  const std::string naam = platform::qstring_naar_pad(platform::cp1252_naar_unicode(kandidaat));
  bool gemaakt = false;
  if (!gekozen_map.empty() && platform::veilige_bestandsnaam(naam) &&
      !platform::zoek_zonder_hoofdletters(basis, naam)) {
    std::error_code fout;
    gemaakt = fs::create_directory(fs::path(basis + naam), fout) && !fout;
  }
  if (!gemaakt) {
    platform::MsgBox(Module1::schermmelding(296) + pad_als_tekst(basis) + kandidaat);
    return std::nullopt;
  }
  return basis + naam;
}

std::string map_omhoog(const std::string& gekozen_map) {
  const auto delen = Module1::splitsen_views(gekozen_map, '/');
  if (delen.size() <= 1) return gekozen_map;
  std::string wortel;
  for (size_t i = 0; i + 1 < delen.size(); ++i) (wortel += delen[i]) += '/';
  return wortel;
}

void basismap_opslaan(bool kavorint, const std::string& wortel) {
  tekst_opslaan(kavorint ? kRootfolderKavorint : kRootfolderInspecteren, wortel);
}

Mapverwijdering folder_verwijderen(const std::string& map) {
  if (platform::MsgBox(Module1::schermmelding(765), platform::vbYesNo) != platform::vbYes)
    return Mapverwijdering::afgezegd;
  std::error_code fout;
  const fs::file_status st = fs::symlink_status(map, fout);
  // Only an empty folder goes: removing one that still holds anything fails.
  if (fout || !fs::is_directory(st) || !fs::is_empty(map, fout) || fout) return Mapverwijdering::mislukt;
  return fs::remove(map, fout) && !fout ? Mapverwijdering::verwijderd : Mapverwijdering::mislukt;
}

bool rapport_verwijderen(const std::string& lijstmap, const std::string& naam, const std::string& open_bestand) {
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49));
    return false;
  }
  if (naam.empty()) {
    platform::MsgBox(Module1::schermmelding(766));
    return false;
  }
  const std::string pad = lijstbestand(lijstmap, naam);
  std::error_code fout;
  if (!open_bestand.empty() && fs::exists(pad, fout) && fs::equivalent(pad, open_bestand, fout)) {
    // The open file is the crew's work in the tree; it stays while it is open.
    platform::MsgBox(Module1::schermmelding(767) + pad_als_tekst(naam) + Module1::schermmelding(768));
    return false;
  }
  const int vraag = platform::vbYesNo | platform::vbDefaultButton2;
  if (platform::MsgBox(Module1::schermmelding(769) + pad_als_tekst(naam) + Module1::schermmelding(770), vraag) != platform::vbYes) return false;
  if (platform::MsgBox(Module1::schermmelding(771) + pad_als_tekst(naam) + " !!!", vraag) != platform::vbYes) return false;
  if (::unlink(pad.c_str()) != 0) {
    platform::MsgBox(Module1::schermmelding(767) + pad_als_tekst(naam) + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace Inspectie
