/*
 * Runs the slope calculation over real field files without a window. hellingbestanden pairs each
 * slope file with the inspection file beside it, and Meting copies the pair into a temporary
 * folder, opens it and lets the Helling fill its list. Each entry is then handled by draaien,
 * after which the samples can be inspected. One test sweeps through all files looking for values
 * that are not finite; the others check known figures of named files and skip when those are
 * absent. With KAV_HELLING set, the sweep also writes its lists and samples there for comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace {

namespace fs = std::filesystem;
using slope::Helling;

bool heeft_hellingdata(const std::string& naam) {
  return Module1::eindigt_op(naam, ".hel") || Module1::eindigt_op(naam, ".rmb") || Module1::eindigt_op(naam, ".i32");
}

// Every real field file that holds slope data, and the inspection file beside it in its folder
// (empty when there is none): whole paths.
std::vector<std::pair<std::string, std::string>> hellingbestanden() {
  const std::vector<std::string> paden = testsupport::alle_veldbestanden();
  std::vector<std::pair<std::string, std::string>> uit;
  for (const auto& n : paden) {
    if (!heeft_hellingdata(n)) continue;
    // The path without its extension. The folder is still part of it, so an inspection file of the
    // same name in another folder does not match.
    const std::string basis = n.substr(0, n.rfind('.'));
    std::string inspectie;
    // Four more characters leave room for the extension only, so "a-2.rib" is not taken for
    // "a.rmb". If both a .rib and a .suf match, the later one in the list wins.
    for (const auto& m : paden)
      if (m.size() == basis.size() + 4 && m.compare(0, basis.size(), basis) == 0 &&
          (Module1::eindigt_op(m, ".rib") || Module1::eindigt_op(m, ".suf")))
        inspectie = m;
    uit.push_back({n, inspectie});
  }
  return uit;
}

// A named file of the repository's field folder and its inspection file; empty when absent.
std::pair<std::string, std::string> eigen_hellingbestand(const std::string& naam) {
  // Compared by whole path, so a file of the same name outside the field folder is not returned.
  for (const auto& paar : hellingbestanden())
    if (paar.first == testsupport::veldmap() + "/" + naam) return paar;
  return {};
}

// Where the outputs go: the folder KAV_HELLING names, else nowhere.
std::string uitvoermap() {
  const char* m = std::getenv("KAV_HELLING");
  // An empty result tells the callers to write nothing.
  if (!m || !*m) return {};
  fs::create_directories(m);
  return m;
}

// An empty cell gives empty text and not 0, so a missing value stays distinguishable in the
// written file.
std::string cel(const std::optional<double>& c) { return c ? platform::getal_tekst(*c) : std::string{}; }

// A copy of the slope file (and its inspection file) opened as the inspection window opens it,
// its measurements listed.
struct Meting {
  testsupport::Omgeving o;
  platform::Boom boom;
  // Bound to `boom`, which therefore has to be declared above it.
  Inspectie::Boomrijen rijen{boom};
  Helling h;
  std::string basis;

  Meting(const std::string& naam, const std::string& inspectie) {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.sufrib21 = true;
    s.programmafunctie = "kavorint";  // the office views the file
    const std::string map = o.pad("veld");
    // From here on the name of the copy counts, not that of the original path.
    const std::string bestand = fs::path(testsupport::kopieer_veldbestand(naam, map)).filename().string();
    basis = bestand.substr(0, bestand.rfind('.'));
    if (!inspectie.empty()) {
      const std::string rib = fs::path(testsupport::kopieer_veldbestand(inspectie, map)).filename().string();
      EXPECT_TRUE(Inspectie::bestanden_openen(boom, {map, rib, {rib}}).geopend) << inspectie;
    } else {
      // No such file is made here: the name only tells the program which folder and base name to
      // look for slope data under.
      s.huidig_inspectiebestand = map + "/" + basis + ".RIB";
    }
    h.boom = &boom;
    // Holds the address of this object, so a Meting must not be copied or moved.
    h.boomrijen = [this](platform::Knoop* k) { rijen.lees_waarnemingen_in(k); };
    // Fills List1, and so comes last, once the current file, the tree and the hook are set.
    h.Command8_Click_HEL();
  }

  // A click on entry i: its pipe looked up, its samples read and worked out.
  void draaien(int i) {
    // Clears the earlier choice first, so that exactly one entry is chosen when the pipe is looked
    // up.
    for (auto& e : h.List1.items) e.gekozen = false;
    h.List1.items[static_cast<std::size_t>(i)].gekozen = true;
    h.List1.huidig = i;
    // The order matters: the pipe is found first, then its samples are read and worked out, and
    // the storage is determined from those.
    h.gegevens_rioo_zoeken();
    h.hellalg();
    h.opschot_bepalen();
  }

  // The pipe's id is the last field of the entry, after the last comma, without the blanks around
  // it.
  std::string id(int i) const { return Module1::bijsnijden(slope::velden(h.List1.items[static_cast<std::size_t>(i)].tekst, ',').back()); }

  void lijst_schrijven(const std::string& map) const {
    std::ofstream uit(map + "/lijst_" + basis + ".tsv", std::ios::binary);
    for (const auto& e : h.List1.items) uit << e.tekst << '\t' << e.positie << '\n';
  }
  void monsters_schrijven(const std::string& map, const std::string& naam) const {
    std::ofstream uit(map + "/monsters_" + naam + ".tsv", std::ios::binary);
    // Samples count from 1, so row 0 is passed over.
    for (long r = 1; r <= h.aantal_waarden; ++r) {
      const auto& rij = h.waarden[static_cast<std::size_t>(r)];
      uit << cel(rij[1]) << '\t' << cel(rij[2]) << '\t' << cel(rij[5]) << '\t' << cel(rij[6]) << '\n';
    }
  }
};

TEST(HellingVeldbestanden, EveryMeasurementOfEveryFileIsListedReadAndWorkedOut) {
  const auto bestanden = hellingbestanden();
  // Without this the test would pass when no file was found at all.
  ASSERT_FALSE(bestanden.empty());
  const std::string uit = uitvoermap();
  for (const auto& [naam, inspectie] : bestanden) {
    SCOPED_TRACE(naam);
    Meting m(naam, inspectie);
    EXPECT_FALSE(m.h.List1.items.empty());
    if (!uit.empty()) m.lijst_schrijven(uit);
    for (int i = 0; i < static_cast<int>(m.h.List1.items.size()); ++i) {
      m.draaien(i);
      EXPECT_GE(m.h.aantal_waarden, 0);
      for (long r = 1; r <= m.h.aantal_waarden; ++r)
        for (int k : {5, 6})
          if (const auto& c = m.h.waarden[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)]) {
            // Only filled cells get here; an empty one is allowed, a NaN or infinity is not.
            ASSERT_TRUE(std::isfinite(*c)) << r;
          }
      if (!uit.empty()) m.monsters_schrijven(uit, m.id(i));
    }
  }
}

// The lengths of the entries of a listed .RMB: each the greatest distance of its pipe.
std::map<std::string, double> grootste_afstanden(const std::string& pad) {
  std::map<std::string, double> uit;
  std::ifstream in(pad, std::ios::binary);
  std::string regel, id;
  while (std::getline(in, regel)) {
    // A *RIOO record starts a pipe at 0, and each later line with a second field may raise it:
    // "*MRIO|0001.00|1|" offers 1. Lines before the first pipe are passed over, and a decimal
    // comma is turned into a point before the number is read.
    const auto v = Module1::splitsen(regel, '|');
    if (regel.rfind("*RIOO", 0) == 0) {
      id = Module1::bijsnijden(v.size() > 1 ? v[1] : "");
      uit[id] = 0;
    } else if (!id.empty() && v.size() > 1) {
      std::string d = v[1];
      std::replace(d.begin(), d.end(), ',', '.');
      uit[id] = std::max(uit[id], slope::helling_getal(d));
    }
  }
  return uit;
}

int index_van(const Meting& m, const std::string& id) {
  for (int i = 0; i < static_cast<int>(m.h.List1.items.size()); ++i)
    if (m.id(i) == id) return i;
  return -1;
}

TEST(HellingVeldbestanden, ThePipesOfTheAlmereFiles) {
  const auto [naam, inspectie] = eigen_hellingbestand("224-4_DWA.RMB");
  if (naam.empty() || inspectie.empty()) GTEST_SKIP() << "no 224-4_DWA.RMB with its inspection file in " << testsupport::veldmap();
  Meting m(naam, inspectie);
  ASSERT_EQ(m.h.List1.items.size(), 25u);
  // Worked out from the original file apart from the Helling, so the listed lengths are checked
  // against a second calculation.
  const auto afstanden = grootste_afstanden(naam);
  std::vector<std::string> ids;
  for (int i = 0; i < 25; ++i) {
    ids.push_back(m.id(i));
    // The fourth field of an entry is its length. An id that the file does not have makes at()
    // throw, which fails the test.
    EXPECT_DOUBLE_EQ(slope::helling_getal(slope::velden(m.h.List1.items[static_cast<std::size_t>(i)].tekst, ',')[3]), afstanden.at(m.id(i)));
  }
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  const int i = index_van(m, "2200234");
  ASSERT_GE(i, 0);
  m.draaien(i);
  EXPECT_EQ(m.h.aantal_waarden, 382);
  // The two inverts of the pipe, written with the decimal sign of the locale so that the test
  // holds under each.
  EXPECT_EQ(m.h.Text9[0], Module1::getal_naar_locale_tekst(-6.37));
  EXPECT_EQ(m.h.Text9[1], Module1::getal_naar_locale_tekst(-6.36));
}

TEST(HellingVeldbestanden, ReversedPipesUnknownKindsAndEmptyInclinations) {
  const auto omgekeerd = eigen_hellingbestand("232-2_DWA.RMB"), onbekend = eigen_hellingbestand("f3478.rmb"),
             leeg = eigen_hellingbestand("f3478-bb.rmb");
  if (omgekeerd.first.empty() || onbekend.first.empty() || leeg.first.empty())
    GTEST_SKIP() << "232-2_DWA.RMB, f3478.rmb and f3478-bb.rmb are not all in " << testsupport::veldmap();
  {
    // the rows of a pipe measured in its file's order run back from its far end
    Meting m(omgekeerd.first, omgekeerd.second);
    EXPECT_EQ(m.h.List1.items.size(), 28u);
    for (int i = 0; i < static_cast<int>(m.h.List1.items.size()); ++i) {
      m.draaien(i);
      // Only the ends are compared: the first row must lie farther along the pipe than the last.
      EXPECT_GT(m.h.x(1), m.h.x(m.h.aantal_waarden)) << m.id(i);
    }
  }
  {
    Meting m(leeg.first, leeg.second);
    ASSERT_FALSE(m.h.List1.items.empty());
    for (int i = 0; i < static_cast<int>(m.h.List1.items.size()); ++i) {
      m.draaien(i);
      // A missing inclination has to stay empty; a 0 would read as a measured level pipe.
      for (long r = 1; r <= m.h.aantal_waarden; ++r) EXPECT_FALSE(m.h.waarden[static_cast<std::size_t>(r)][2]) << m.id(i) << " " << r;
    }
  }
  {
    // the message once for every line of an unreadable kind
    Meting m(onbekend.first, onbekend.second);
    // The messages are counted over all pipes together, so each must be worked out before the
    // count.
    for (int i = 0; i < static_cast<int>(m.h.List1.items.size()); ++i) m.draaien(i);
    EXPECT_EQ(m.o.dialogs().getoond.size(), 3u);
  }
}

}  // namespace
