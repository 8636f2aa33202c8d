/*
 * Renames the two manholes of a pipe in a copied inspection file and checks that the file line,
 * the tree row, the loaded record and the search index stay in step. Hernoemen opens the copy in a
 * tree and writes an index beside it; a test then selects a row, queues the typed answers and
 * calls putnummers_wijzigen. Expected files are built by overwriting fixed-width fields in the old
 * bytes, so a shifted or extra byte fails the comparison. The last tests cover the helpers on
 * their own: index lines, typed names and the kind of a tree row.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/testsupport.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "inspection/putnummers.h"
#include "kleine_bestanden.h"
#include "platform/boom.h"
#include "platform/folders.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// Cuts or pads with spaces to exactly n characters, so that a replaced field never moves what
// follows: gepast("P1", 10) is P1 and eight spaces.
std::string gepast(const std::string& s, size_t n) {
  std::string v = s.substr(0, std::min(n, s.size()));
  v.resize(n, ' ');
  return v;
}

// A line of the search index: file, position, town, pipe line, quality figures.
std::string indexregel(const std::string& bestand, int64_t positie, const std::string& rioo) {
  // Tabs separate the five fields and a space precedes the position; the bars belong to the pipe
  // line itself. Town and figures are fixed filler.
  return bestand + "\t " + std::to_string(positie) + "\tALMERE\t" + rioo + "\t" + std::string(128, '1');
}

// A copy of a field file opened in the tree, and an index naming it and another file with the
// same manhole pair first.
struct Hernoemen {
  testsupport::Omgeving o;
  platform::Boom boom;
  // Holds a reference to boom, so boom must be declared before it.
  Inspectie::Boomrijen rijen{boom};
  std::string pad, oud, index_pad, index_oud;
  Module1::Bestandsregel r31, r42;  // the lines of pipes 2200231 and 2200242

  explicit Hernoemen(const std::string& functie = "inspecteren", bool met_index = true) {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.programmafunctie = functie;
    s.sufrib21 = true;
    std::filesystem::create_directories(o.pad("gebruiker"));
    s.gebruikersbestanden = o.pad("gebruiker") + "/";
    pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", o.pad("werk"));
    oud = lees_bestand(pad);
    for (const auto& r : Module1::regels_met_posities(oud)) {
      // The space after the number makes the match exact; a longer number starting with the same
      // digits is passed over.
      if (r.tekst.rfind("*RIOO|2200231 ", 0) == 0) r31 = r;
      if (r.tekst.rfind("*RIOO|2200242 ", 0) == 0) r42 = r;
    }
    index_pad = o.pad("gebruiker/inhoud.txt");
    // The first line differs from the target only in its file and the second is another pipe of
    // the same file, so a rename that matches on pipe or file alone changes the wrong line.
    index_oud = indexregel(o.pad("ander/224-4_DWA.rib"), r31.positie, r31.tekst) + "\r\n" +
                indexregel(pad, r42.positie, r42.tekst) + "\r\n" + indexregel(pad, r31.positie, r31.tekst) + "\r\n";
    if (met_index) schrijf_bestand(index_pad, index_oud);
    // Set before the file is opened, so that every later selection runs the row handler. It
    // captures this, so the fixture must not be copied or moved.
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("werk"), "224-4_DWA.rib", {"224-4_DWA.rib"}}).geopend);
    // Drops the dialogs shown while opening; what is found later comes from the test's own steps.
    o.dialogs().getoond.clear();
  }
  // Finds a pipe's row by the end of its text, which stays the same when the names before the dots
  // change; null when there is none.
  platform::Knoop* streng(const std::string& id) {
    for (int i = 0; i < boom.Top(0)->Count(); ++i)
      if (boom.Top(0)->Item(i)->Text.ends_with("..." + id)) return boom.Top(0)->Item(i);
    return nullptr;
  }
  // Only message boxes count, not the questions for a name. The const_cast lets this const method
  // reach o.dialogs().
  std::vector<std::string> meldingen() const {
    std::vector<std::string> v;
    for (const auto& g : const_cast<Hernoemen*>(this)->o.dialogs().getoond)
      if (g.soort == "msgbox") v.push_back(g.tekst);
    return v;
  }
  // The file with the names of pipe 2200231 at their places.
  std::string met_namen(const std::string& begin, const std::string& eind) const {
    // Positions count from 1, hence the - 1. For a line at position 101 the start name begins at
    // byte index 100 + 88 = 188 and the end name at 100 + 139 = 239, each 30 wide.
    std::string s = oud;
    s.replace(static_cast<size_t>(r31.positie - 1 + 88), 30, gepast(begin, 30));
    s.replace(static_cast<size_t>(r31.positie - 1 + 139), 30, gepast(eind, 30));
    return s;
  }
};

TEST(Putnummers, RenamesThatPipeLineItsRowAndOnlyItsOwnIndexLine) {
  Hernoemen f;
  platform::Knoop* k = f.streng("2200231");
  ASSERT_NE(k, nullptr);
  f.boom.SetSelected(k->ItemId());
  f.o.dialogs().getoond.clear();
  f.o.dialogs().invoer = {"K-1|x\t", "224/5"};  // a bar or TAB cannot shift a field
  Inspectie::putnummers_wijzigen(f.boom);

  EXPECT_EQ(lees_bestand(f.pad), f.met_namen("K-1 x", "224/5"));
  // The names are fixed-width, so the new line has the old one's size and can be cut out at the
  // same position.
  const std::string nieuw = f.met_namen("K-1 x", "224/5").substr(static_cast<size_t>(f.r31.positie - 1), f.r31.tekst.size());
  EXPECT_EQ(k->Text, "K-1 x - 224/5...2200231");
  // The row's key holds the line's text as well as its place, so it has to be rebuilt after a
  // rename; the item's own number follows the last bar.
  EXPECT_EQ(k->Cells(1000), Module1::regel_sleutel(f.pad, f.r31.positie, nieuw) + "|" + std::to_string(k->ItemId()));
  EXPECT_EQ(Module1::bijsnijden(Module1::records().riool_waarden[3]), "K-1 x");
  EXPECT_EQ(Module1::records().riool_positie, f.r31.positie);
  EXPECT_EQ(Module1::state().huidig_inspectiebestand, f.pad);
  // the other file's line with the same pair and the other pipe stay; this one keeps its length
  std::string index = f.index_oud;
  const std::string oude_lijn = indexregel(f.pad, f.r31.positie, f.r31.tekst);
  index.replace(index.rfind(oude_lijn), oude_lijn.size(), indexregel(f.pad, f.r31.positie, nieuw));
  EXPECT_EQ(lees_bestand(f.index_pad), index);
  EXPECT_TRUE(f.meldingen().empty());
  // Exactly the two questions were shown, start before end.
  ASSERT_EQ(f.o.dialogs().getoond.size(), 2u);
  EXPECT_EQ(f.o.dialogs().getoond[0].tekst, "Geef nieuwe naam beginput");
  EXPECT_EQ(f.o.dialogs().getoond[1].tekst, "Geef nieuwe naam eindput");
}

// An empty answer keeps that name but does not undo a start name already given. A name that
// differs only in letter case counts as unchanged, so 22d0212 leaves 22D0212 in the file.
TEST(Putnummers, AnswersAndSettingsThatLeaveOrChangeOneName) {
  struct Geval {
    const char* naam;
    std::deque<std::string> invoer;
    std::string begin, eind;  // the names in the file afterwards
    bool met_index = true;
    bool niet_schrijven = false;
  } gevallen[] = {
      {"letter case only, then cancel", {"22d0212", ""}, "22D0212", "224/4"},
      {"start changed, second cancelled", {"K-9", ""}, "K-9", "224/4"},
      {"end only", {"22D0212", "E-1"}, "22D0212", "E-1"},
      {"no index built yet", {"K-9", "E-1"}, "K-9", "E-1", false},
      {"writing switched off: the line is still written", {"K-9", "E-1"}, "K-9", "E-1", true, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Hernoemen f("inspecteren", g.met_index);
    // Set after the fixture has written its files, so it bears on the rename alone.
    Module1::state().geen_schrijfbewerkingen = g.niet_schrijven;
    f.boom.SetSelected(f.streng("2200231")->ItemId());
    f.o.dialogs().getoond.clear();
    f.o.dialogs().invoer = g.invoer;
    Inspectie::putnummers_wijzigen(f.boom);
    EXPECT_EQ(lees_bestand(f.pad), f.met_namen(g.begin, g.eind));
    EXPECT_EQ(f.streng("2200231")->Text, g.begin + " - " + g.eind + "...2200231");
    EXPECT_TRUE(f.meldingen().empty());
    // A rename must not create an index that was never built.
    if (!g.met_index) {
      EXPECT_FALSE(std::filesystem::exists(f.index_pad));
      continue;
    }
    // the index follows the file
    std::string index = f.index_oud;
    const std::string oude_lijn = indexregel(f.pad, f.r31.positie, f.r31.tekst);
    const std::string nieuw = f.met_namen(g.begin, g.eind).substr(static_cast<size_t>(f.r31.positie - 1), f.r31.tekst.size());
    // In the letter-case row both names stay, so the replacement equals the old line and the index
    // must come out unchanged.
    index.replace(index.rfind(oude_lijn), oude_lijn.size(), indexregel(f.pad, f.r31.positie, nieuw));
    EXPECT_EQ(lees_bestand(f.index_pad), index);
  }
}

// Message 49 answers a function or disk that may not be written, 69 a selection that is not a
// pipe. In each case both files and the row's text stay as they were.
TEST(Putnummers, RefusedWithoutTouchingAnyFile) {
  enum Keuze { streng, waarneming, bestand, geen };
  struct Geval {
    const char* naam;
    std::string functie;
    Keuze keuze;
    int melding;
    bool cd = false;
  } gevallen[] = {
      {"viewer function", "kavorint", streng, 49},
      {"file on a CD", "inspecteren", streng, 49, true},
      {"observation row", "inspecteren", waarneming, 69},
      {"file row", "inspecteren", bestand, 69},
      {"nothing selected", "inspecteren", geen, 69},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Hernoemen f(g.functie);
    platform::Knoop* pijp = f.streng("2200231");
    // The pipe is selected first in every case, so a refusal has to go by the row selected now and
    // not by the pipe chosen before it.
    f.boom.SetSelected(pijp->ItemId());
    if (g.keuze == waarneming) f.boom.SetSelected(pijp->Item(0)->ItemId());
    if (g.keuze == bestand) f.boom.SetSelected(f.boom.Top(0)->ItemId());
    if (g.keuze == geen) f.boom.SetSelected(0);
    // Reports every path as a CD, but only from here on: the file is already open.
    if (g.cd)
      platform::schijf_gegevens_instellen([](const std::string&) {
        platform::SchijfGegevens s;
        s.type = platform::schijf_cdrom;
        return s;
      });
    f.o.dialogs().getoond.clear();
    f.o.dialogs().invoer = {"K-9", "E-1"};
    Inspectie::putnummers_wijzigen(f.boom);
    // The override is global and is taken away at once, before a check or the next case can meet
    // it.
    platform::schijf_gegevens_instellen(nullptr);
    EXPECT_EQ(f.meldingen(), std::vector<std::string>{Module1::melding(g.melding)});
    EXPECT_EQ(f.o.dialogs().invoer.size(), 2u);  // nothing was asked
    EXPECT_EQ(lees_bestand(f.pad), f.oud);
    EXPECT_EQ(lees_bestand(f.index_pad), f.index_oud);
    EXPECT_EQ(pijp->Text, "22D0212 - 224/4...2200231");
  }
}

TEST(Putnummers, SufRib20CutsANameToTenCharacters) {
  using namespace kleine_bestanden;
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = false;
  auto& r = Module1::records();
  // Emptied first, so the built lines hold only the values set here.
  r.alg_waarden.fill("");
  r.alg_gelezen = {};
  r.alg_waarden[0] = "SUFRIB2.0";
  const std::string kop = Module1::alge_regel_bouwen();
  r.riool_waarden.fill("");
  r.riool_gelezen = {};
  r.riool_waarden[0] = "R1";
  r.riool_waarden[3] = "P1";
  r.riool_waarden[5] = "P2";
  const std::string pijp = Module1::rioolregel_bouwen();
  // Pins the layout the test relies on: a line of 561 characters with names of ten at offsets 68
  // and 99.
  ASSERT_EQ(pijp.size(), 561u);
  ASSERT_EQ(pijp.substr(68, 10), gepast("P1", 10));
  ASSERT_EQ(pijp.substr(99, 10), gepast("P2", 10));
  const std::string pad = o.pad("werk/oud.RIB");
  schrijf_bestand(pad, kop + "\r\n" + pijp + "\r\n");
  platform::Boom boom;
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("werk"), "oud.RIB", {"oud.RIB"}}).geopend);
  boom.SetSelected(boom.Top(0)->Item(0)->ItemId());
  // Twelve characters are typed and the first ten are kept; the empty second answer leaves P2.
  o.dialogs().invoer = {"ABCDEFGHIJKL", ""};
  Inspectie::putnummers_wijzigen(boom);
  std::string verwacht = pijp;
  verwacht.replace(68, 10, "ABCDEFGHIJ");
  EXPECT_EQ(lees_bestand(pad), kop + "\r\n" + verwacht + "\r\n");
  EXPECT_EQ(boom.Top(0)->Item(0)->Text, "ABCDEFGHIJ - P2...R1");
}

TEST(Putnummers, IndexLineAndTypedNames) {
  // Both names stand in fields five wide, narrower than in a real line, so the fit must come from
  // the line itself: Q1234567 is cut to Q1234 and Q2 padded with three spaces.
  const std::string regel = "a.RIB\t 5\tT\t*RIOO|R1   |x|y|P1   |z|P2   |w\t111";
  struct Geval {
    const char* naam;
    std::string regel, bestand, id, oud_begin;
    // No value means the line is not the one to rename.
    std::optional<std::string> uit;
  } gevallen[] = {
      {"fitted to the old items", regel, "a.RIB", "R1", "P1", "a.RIB\t 5\tT\t*RIOO|R1   |x|y|Q1234|z|Q2   |w\t111"},
      {"another file", regel, "b.RIB", "R1", "P1", std::nullopt},
      {"another pipe", regel, "a.RIB", "R2", "P1", std::nullopt},
      {"old names compared with case", regel, "a.RIB", "R1", "p1", std::nullopt},
      {"a line with too few fields", "a.RIB\t 5", "a.RIB", "R1", "P1", std::nullopt},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(Inspectie::indexregel_hernoemen(g.regel, g.bestand, g.id, g.oud_begin, "P2", "Q1234567", "Q2"), g.uit)
        << g.naam;
  // Bar, tab, carriage return and line feed each become a space, and the ends are trimmed.
  EXPECT_EQ(Inspectie::putnaam_opschonen(" a|b\tc\rd\ne "), "a b c d e");
}

// The kind is read directly after the key, so *RIOO| inside a remark does not make an observation
// a pipe, and text without a key is anders.
TEST(Knoopsoort, ByTheTagAfterTheKeyOnly) {
  const std::string sleutel = Module1::regel_sleutel("/m/a.RIB", 10);
  struct Geval {
    std::string cel;
    Inspectie::Knoopsoort soort;
  } gevallen[] = {
      {sleutel + "*RIOO|R1|", Inspectie::Knoopsoort::streng},
      {sleutel + "*PUT|P1|", Inspectie::Knoopsoort::put},
      {sleutel + "*WAAR|  1.00|remark *RIOO|", Inspectie::Knoopsoort::waarneming},
      {sleutel + "%WAAR|  1.00|", Inspectie::Knoopsoort::herstelde_waarneming},
      {sleutel + "$RIOO|R1|", Inspectie::Knoopsoort::anders},
      {"/m/a.RIB *RIOO|", Inspectie::Knoopsoort::anders},
  };
  for (const auto& g : gevallen) EXPECT_EQ(Inspectie::knoopsoort(g.cel), g.soort) << g.cel;
  // Given the node instead of its text, a top row holding only a path is recognised as a file.
  platform::Boom boom;
  const int top = boom.Add("/m/a.RIB");
  boom.ExtractNode(top)->SetCell(1000, "/m/a.RIB");
  EXPECT_EQ(Inspectie::knoopsoort(*boom.ExtractNode(top)), Inspectie::Knoopsoort::bestand);
}

}  // namespace
