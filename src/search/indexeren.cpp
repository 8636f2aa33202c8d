#include "search/indexeren.h"


#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_set>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/bestand_sorteren.h"
#include "core/inspectiebestand.h"
#include "core/lijst_sorteren.h"
#include "core/meldingen.h"
#include "core/tekst.h"
#include "core/waarnemingsindex.h"
#include "platform/bestandsbrowser.h"
#include "platform/cp1252.h"
#include "platform/schermtekst.h"
#include "search/kwaliteitscijfers.h"

namespace Zoeken {

namespace {

bool doorgaan(const Voortgang& v) { return !v.doorgaan || v.doorgaan(); }
void stap(const Voortgang& v, Stap s) {
  if (v.stap) v.stap(s);
}
void bestand(const Voortgang& v, size_t gedaan, size_t totaal, const std::string& pad) {
  if (v.bestand) v.bestand(gedaan, totaal, pad);
}

// The folder a path leads to, links followed: each is walked once.
std::string echt_pad(const std::string& pad) {
  char* echt = ::realpath(pad.c_str(), nullptr);
  if (!echt) return pad;
  std::string uit(echt);
  std::free(echt);
  return uit;
}

// Why a folder cannot be listed; empty when it can.
std::string leesfout(const std::string& map) {
  DIR* d = ::opendir(map.c_str());
  if (!d) return std::strerror(errno);
  ::closedir(d);
  return {};
}

// The seconds of an indexing run as its closing line shows them: rounded to hundredths, with no
// zero before the point and none trailing behind it (0.5 reads ".5", 12.3 "12.3", 12 "12.").
std::string seconden_tekst_index(double s) {
  const long long honderdsten = std::llround(s * 100);
  std::string t = honderdsten >= 100 ? std::to_string(honderdsten / 100) : std::string();
  t += '.';
  const long long rest = honderdsten % 100;
  if (rest != 0) {
    t += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) t += static_cast<char>('0' + rest % 10);
  }
  return t;
}

// One pick list: its values per pipe line, sorted and written once each.
std::string keuzelijst(std::vector<std::string>& waarden) {
  if (!waarden.empty()) Module_ZQ::lijst_sorteren(waarden, 0, static_cast<int>(waarden.size()) - 1);
  std::string uit;
  const std::string* laatste = nullptr;
  for (const auto& w : waarden) {
    // A value of blanks alone is no value.
    if (Module1::bijsnijden_view(w).empty()) continue;
    if (laatste && platform::gelijk_zonder_hoofdletters(w, *laatste)) continue;
    uit += w;
    uit += "\r\n";
    laatste = &w;
  }
  return uit;
}

std::string_view veld(const std::vector<std::string_view>& velden, size_t i) { return i < velden.size() ? velden[i] : std::string_view(); }

// What one file adds to the index and the lists; taken over only when the file was read whole.
struct Bestandsdeel {
  std::vector<std::pair<size_t, std::string>> plaatsen;  // at the pipe count where the header stood
  std::vector<std::string> straten, kernen, tekeningen, rioolnamen;
  int64_t rioo = 0, waar = 0;
};

}  // namespace

std::string Indexuitkomst::samenvatting() const {
  return "Files: " + std::to_string(bestanden.size()) + "\n*RIOO: " + std::to_string(aantal_rioo) + "\n*WAAR: " +
         std::to_string(aantal_waar) + "\n" + seconden_tekst_index(seconden) + " sec";
}

bool inspectiebestand_kop(const std::string& pad) {
  struct stat st {};
  if (::stat(pad.c_str(), &st) != 0 || st.st_size <= 20) return false;
  Module1::Regelstroom stroom(pad, 0, 4096);
  int64_t p = 0;
  std::string_view r;
  if (!stroom.volgende(p, r)) return false;
  if (r.starts_with("*ALGE") && r.find("SUFRIB2.0") != std::string_view::npos) return true;
  return r.starts_with("*ALGE|SUFRIB2.1") || r.starts_with("*ALGB|NBN EN 13508-2:2003");
}

Mappenwandeling mappen_zoeken(const std::string& gegeven_wortel, const Voortgang& v) {
  Mappenwandeling w;
  const std::string wortel = platform::zonder_scheidingsteken(gegeven_wortel);
  // The whole file system or the desktop is no archive: the user must pick a real folder.
  const std::string computer = platform::zonder_scheidingsteken(platform::speciale_map(platform::kMijnComputer));
  const std::string bureaublad = platform::zonder_scheidingsteken(platform::speciale_map(platform::kBureaublad));
  if (wortel.empty() || wortel == computer || (!bureaublad.empty() && wortel == bureaublad)) {
    w.weigering = Module1::schermmelding(96);
    return w;
  }
  if (const std::string fout = leesfout(wortel); !fout.empty()) {
    w.weigering = Module1::schermmelding(97) + ": " + wortel + ": " + fout;
    return w;
  }

  std::unordered_set<std::string> gezien;
  gezien.insert(echt_pad(wortel));
  w.mappen.push_back(wortel + "/");
  size_t niveau_begin = 0;
  for (;;) {
    const size_t niveau_eind = w.mappen.size();
    for (size_t i = niveau_begin; i < niveau_eind; ++i) {
      if (!doorgaan(v)) {
        w.gestopt = true;
        return w;
      }
      const std::string map = w.mappen[i];
      w.bestanden.emplace_back();
      if (const std::string fout = leesfout(map); !fout.empty()) {
        w.meldingen.push_back("Map niet leesbaar: " + platform::pad_als_tekst(map) + ": " + fout);
        continue;
      }
      // Each folder is listed once: its sub-folders and its inspection files together, by the
      // names the file system holds, whatever their bytes.
      std::vector<std::pair<std::string, bool>> lijst;  // name, and whether it is a folder
      if (DIR* d = ::opendir(map.c_str())) {
        while (const dirent* e = ::readdir(d)) {
          const std::string n = e->d_name;
          struct stat st {};
          // hidden entries are no archive's
          if (n.starts_with('.') || ::stat((map + n).c_str(), &st) != 0) continue;
          if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) lijst.emplace_back(n, S_ISDIR(st.st_mode));
        }
        ::closedir(d);
      }
      std::sort(lijst.begin(), lijst.end());
      std::vector<std::string> suf, rib;
      for (const auto& [n, is_map] : lijst) {
        if (is_map) {
          if (gezien.insert(echt_pad(map + n)).second) w.mappen.push_back(map + n + "/");
        } else if (Module1::eindigt_op(n, ".suf")) {
          suf.push_back(n);
        } else if (Module1::eindigt_op(n, ".rib")) {
          rib.push_back(n);
        }
      }
      auto& b = w.bestanden[i];
      b = std::move(suf);
      b.push_back({});  // between the .suf and the .rib names
      b.insert(b.end(), rib.begin(), rib.end());
    }
    ++w.rondes;
    if (v.ronde) v.ronde(w.rondes);
    if (w.mappen.size() == niveau_eind) break;
    niveau_begin = niveau_eind;
  }
  return w;
}

Indexuitkomst indexeren(const Indexopdracht& o, const Voortgang& v) {
  const auto begin = std::chrono::steady_clock::now();
  Indexuitkomst u;
  const auto gestopt = [&u] {
    u.gestopt = true;
    return u;
  };

  // The files of the run.
  std::vector<std::string> bestanden;
  if (o.alleen_bestand) {
    u.mappen = {o.bestand};
    bestanden = {o.bestand};
  } else {
    Mappenwandeling w = mappen_zoeken(o.wortel, v);
    if (!w.weigering.empty()) {
      u.weigering = w.weigering;
      return u;
    }
    if (w.gestopt) return gestopt();
    u.mappen = w.mappen;
    u.rondes = w.rondes;
    u.meldingen = std::move(w.meldingen);
    stap(v, Stap::bestanden_zoeken);
    std::vector<std::string> kandidaten;
    for (int deel = 0; deel < 2; ++deel) {
      for (size_t i = 0; i < w.mappen.size(); ++i) {
        bool rib = false;
        for (const auto& n : w.bestanden[i]) {
          if (n.empty()) rib = true;
          else if (rib == (deel == 1)) kandidaten.push_back(w.mappen[i] + n);
        }
      }
    }
    stap(v, Stap::bestanden_controleren);
    for (size_t i = 0; i < kandidaten.size(); ++i) {
      if (!doorgaan(v)) return gestopt();
      bestand(v, i, kandidaten.size(), kandidaten[i]);
      if (inspectiebestand_kop(kandidaten[i])) bestanden.push_back(kandidaten[i]);
    }
  }

  // Every file in its record order, so that each pipe's observations follow its line.
  stap(v, Stap::bestanden_sorteren);
  for (size_t i = 0; i < bestanden.size(); ++i) {
    if (!doorgaan(v)) return gestopt();
    bestand(v, i, bestanden.size(), bestanden[i]);
    Module1::SorteerUitkomst s = Module1::inspectiebestand_sorteren(bestanden[i], {.altijd_sorteren = o.altijd_sorteren});
    u.meldingen.insert(u.meldingen.end(), s.meldingen.begin(), s.meldingen.end());
    if (s.status != Module1::SorteerStatus::al_gemarkeerd) u.dubbel = s.dubbel;
  }

  // One read of each file gives its index lines, its figures and its pick-list values. The index
  // of a whole archive goes straight into the new files beside the old ones, a file's lines once
  // the file is read whole; the old index stays until the run has ended.
  stap(v, Stap::lijsten_maken);
  {
    std::error_code fout;  // a folder that cannot be made fails the writes that follow, each told
    std::filesystem::create_directories(o.gebruikersmap, fout);
  }
  Module1::Bestandsopbouw index_kopie(o.gebruikersmap + kIndexKopie), index(o.gebruikersmap + kIndex);
  std::string bestandsindex;
  std::vector<std::string> plaatsen, straten, kernen, tekeningen, rioolnamen;
  int64_t n = 0;
  std::string eerste_regels;
  {
    Standaardwissel standaard;
    for (size_t i = 0; i < bestanden.size(); ++i) {
      if (!doorgaan(v)) return gestopt();
      const std::string& pad = bestanden[i];
      bestand(v, i, bestanden.size(), pad);
      Bestandsdeel d;
      bestandsindex.clear();
      std::optional<Waarnemingsklassering> klassering;
      bool gesorteerd = false, eerste = true;
      std::string plaats, eerste_regel;
      // The index line of each pipe of a sorted file: its start, and the figures of the
      // observations that belong to it (Module1::Waarnemingstoewijzing), wherever they stand.
      struct Indexstreng {
        std::string kop;
        Kwaliteitscijfers cijfers;
      };
      std::vector<Indexstreng> strengen;
      std::vector<size_t> streng_van_object;  // by pipe and manhole line: its pipe, kGeen for a manhole
      constexpr size_t kGeen = Module1::Waarnemingstoewijzing::kGeen;
      Module1::Waarnemingstoewijzing toewijzing;
      using Soort = Module1::Waarnemingstoewijzing::Toewijzing::Soort;
      const bool gelezen = Module1::regels_lezen(pad, 0, [&](int64_t positie, std::string_view regel) {
        if (eerste) {
          eerste = false;
          eerste_regel = regel;
          gesorteerd = Module1::gesorteerd_gemarkeerd(regel);
          const bool nbn = regel.starts_with("*ALGB");
          standaard.zetten(nbn);
          klassering.emplace(nbn);
        }
        const auto toegewezen = toewijzing.regel(regel);
        const std::string_view kop = regel.substr(0, 4);
        if (toegewezen.soort == Soort::object)
          streng_van_object.push_back(kop == "*RIO" && gesorteerd ? strengen.size() : kGeen);
        if (kop == "*ALG") {
          const auto velden = Module1::splitsen_views(regel, '|');
          plaats = platform::cp1252_hoofdletters(Module1::bijsnijden_view(veld(velden, 3)));
          d.plaatsen.emplace_back(static_cast<size_t>(n + d.rioo), plaats);
        } else if (kop == "*RIO") {
          const auto velden = Module1::splitsen_views(regel, '|');
          d.straten.emplace_back(veld(velden, 10));
          d.kernen.emplace_back(veld(velden, 13));
          d.tekeningen.emplace_back(veld(velden, 16));
          d.rioolnamen.emplace_back(veld(velden, 14));
          ++d.rioo;
          if (gesorteerd) {
            std::string& k = strengen.emplace_back().kop;
            k += pad;
            k += "\t ";
            k += std::to_string(positie);
            k += '\t';
            k += plaats;
            k += '\t';
            k += regel;
          }
        } else if (toegewezen.soort == Soort::waarneming && toegewezen.object != kGeen &&
                   Module1::waarneming_voor_lader(regel)) {
          // an observation corrected in the viewer ("%WAAR") counts as the tree shows it
          // Only a pipe's own observations count; those of a manhole do not.
          if (const size_t s = streng_van_object[toegewezen.object]; s != kGeen) {
            klassering->invoeren(regel, strengen[s].cijfers);
            ++d.waar;
          }
        }
      });
      for (const Indexstreng& s : strengen) {
        bestandsindex += s.kop;
        bestandsindex += '\t';
        bestandsindex += s.cijfers.tekst();
        bestandsindex += "\r\n";
      }
      if (!gelezen) {
        u.meldingen.push_back("Niet gelezen: " + platform::pad_als_tekst(pad));
        continue;
      }
      // The pick lists take the pipes of every file; the index only those of a sorted one.
      plaatsen.resize(static_cast<size_t>(n + d.rioo) + 1);
      for (auto& [k, p] : d.plaatsen) plaatsen[k] = std::move(p);
      for (auto& s : d.straten) straten.push_back(std::move(s));
      for (auto& s : d.kernen) kernen.push_back(std::move(s));
      for (auto& s : d.tekeningen) tekeningen.push_back(std::move(s));
      for (auto& s : d.rioolnamen) rioolnamen.push_back(std::move(s));
      n += d.rioo;
      if (!gesorteerd) {
        if (d.rioo > 0) {
          u.niet_gesorteerd.push_back(pad);
          u.meldingen.push_back("Niet in index kwaliteit: " + platform::pad_als_tekst(pad));
          eerste_regels += "Het betreft bestand: " + platform::pad_als_tekst(pad) + "\r\nDe ingelezen eerste regel is:" + eerste_regel + "\r\n";
        }
        continue;
      }
      if (d.rioo > 0) u.bestanden.push_back(pad);
      index_kopie.toevoegen(bestandsindex);
      index.toevoegen(bestandsindex);
      u.aantal_waar += d.waar;
    }
  }
  u.aantal_rioo = n;
  if (!eerste_regels.empty())
    u.niet_gesorteerd_melding = Module1::schermmelding(702) + "\r\n" + eerste_regels + Module1::schermmelding(703) + "\r\n";

  stap(v, Stap::lijsten_sorteren);
  plaatsen.resize(static_cast<size_t>(n));
  const std::string lijsten[] = {keuzelijst(plaatsen), keuzelijst(straten), keuzelijst(kernen), keuzelijst(tekeningen),
                                 keuzelijst(rioolnamen)};
  stap(v, Stap::dubbelen_verwijderen);
  stap(v, Stap::kwaliteitscijfers);

  // The new index and lists replace the old ones only now, each whole.
  const Module1::Schrijfmeldingen_stil stil;
  const std::pair<const char*, const std::string*> lijsten_uit[] = {{kPlaatsen, &lijsten[0]},   {kStraten, &lijsten[1]},
                                                                   {kKernen, &lijsten[2]},     {kTekeningen, &lijsten[3]},
                                                                   {kRioolnamen, &lijsten[4]}};
  std::deque<Module1::Bestandsopbouw> lijstbestanden;
  std::vector<Module1::Bestandsopbouw*> uit = {&index_kopie, &index};
  for (const auto& [bestandsnaam, inhoud] : lijsten_uit) {
    uit.push_back(&lijstbestanden.emplace_back(o.gebruikersmap + bestandsnaam));
    uit.back()->toevoegen(*inhoud);
  }
  if (const auto w = Module1::samen_afronden(uit); !w.gelukt()) u.schrijffout = w.melding;
  u.seconden = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  stap(v, Stap::klaar);
  return u;
}

}  // namespace Zoeken
