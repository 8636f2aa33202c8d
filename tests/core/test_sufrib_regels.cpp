#include <gtest/gtest.h>

#include "common/pijplosser.h"

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "common/ploegbestanden.h"
#include "core/bestand_lezen.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

using namespace Module1;

namespace {

// The lines as the format has them: a line ends at CR LF or at a CR alone.
std::vector<std::string> regels_van(const std::string& inhoud) {
  std::vector<std::string> uit;
  testsupport::elke_regel(inhoud, [&uit](int64_t, std::string_view r) { uit.emplace_back(r); });
  return uit;
}

// A line of the layout with every field blank except those given.
std::string regel_met(const Layout& l, std::map<size_t, std::string> waarden) {
  std::string r(l.tag);
  for (size_t i = 0; i < l.velden.size(); ++i) {
    std::string w = waarden.count(i) ? waarden[i] : "";
    w.resize(static_cast<size_t>(l.velden[i].breedte), ' ');
    r += "|" + w;
  }
  return r;
}

std::string veld_in(const Layout& l, const std::string& regel, size_t i) {
  return regel.substr(l.veldpositie(i), static_cast<size_t>(l.velden[i].breedte));
}

std::string veldmap() { return testsupport::veldmap(); }

}  // namespace

namespace {

std::string zonder_blanco(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The number a field starts with, as the format writes numbers ("." as decimal point; anything
// else ends it, so "12,5" is 12): read by the C library, not by the code under test.
double getal(std::string_view veld) {
  const std::string t = zonder_blanco(veld);
  return t.empty() ? 0.0 : std::strtod(t.c_str(), nullptr);
}

// A line built without the bytes it was read from against the line as read, field by field
// without blanks: `getallen` hold the number the field starts with, `komma` a "." for each ","
// (numbers use "." whatever the locale), a NUL is a blank, and a value wider than its field is
// cut, so not compared.
// Only the first `aantal` fields are compared when given.
void velden_vergelijken(const Layout& l, const std::string& gebouwd, const std::string& origineel,
                        std::set<size_t> getallen = {}, std::set<size_t> komma = {}, size_t aantal = 0) {
  const auto uit = splitsen(gebouwd, '|');
  const auto in = splitsen(origineel, '|');
  ASSERT_EQ(uit.size(), l.velden.size() + 1) << gebouwd;
  for (size_t i = 0; i < (aantal ? aantal : l.velden.size()); ++i) {
    const std::string_view ruw = i + 1 < in.size() ? std::string_view(in[i + 1]) : std::string_view();
    if (getallen.count(i)) {
      EXPECT_DOUBLE_EQ(getal(uit[i + 1]), getal(ruw)) << "field " << i;
      continue;
    }
    // a NUL is written as a blank
    std::string ruw_blank(ruw);
    std::replace(ruw_blank.begin(), ruw_blank.end(), '\0', ' ');
    std::string verwacht = zonder_blanco(ruw_blank);
    if (verwacht.size() > static_cast<size_t>(l.velden[i].breedte)) continue;
    if (komma.count(i)) std::replace(verwacht.begin(), verwacht.end(), ',', '.');
    EXPECT_EQ(zonder_blanco(uit[i + 1]), verwacht) << "field " << i;
  }
}

}  // namespace

// Any crew's file: every line splits and builds back to the bytes it was read from, whatever its
// shape (a field a byte short, manhole lines of 38 fields, decimal commas, a blank first line); a
// line cut short (the file's last, where the writing stopped) comes back with every byte it had and
// its missing fields blank. A file whose lines end in LF alone is refused by the opening: no reader
// takes its lines.
// Built from the values alone, as a writer that kept no bytes would, every field holds the value
// the line held. Only the repository's own files are held to the shape: built from the values
// they have their kind's full length, pipe field 24 right-aligned in its 7.
TEST(SufribRegels, FieldFilesRoundTripByteForByte) {
  testsupport::Omgeving omgeving;
  ASSERT_FALSE(veldmap().empty());
  auto paden = testsupport::veldbestanden();
  ASSERT_FALSE(paden.empty()) << veldmap();
  const auto ploegen = testsupport::ploegbestanden();
  ASSERT_FALSE(ploegen.empty());
  paden.insert(paden.end(), ploegen.begin(), ploegen.end());
  auto& r = records();
  std::map<std::string, size_t> per_soort;
  for (const std::string& pad : paden) {
    const bool eigen = testsupport::eigen_veldbestand(pad);
    state().sufrib21 = true;
    state().inspectiesysteem = 0;
    rapportlengtes_laden();
    const std::string inhoud = testsupport::lees_bestand(pad);
    if (regeleinden_alleen_lf(inhoud)) continue;
    for (const std::string& origineel : regels_van(inhoud)) {
      SCOPED_TRACE(pad + ": " + origineel.substr(0, 60));
      ++per_soort[origineel.substr(0, origineel.find('|'))];
      // Lines of no record kind (a blank line) are no reader's; the positions sweep keeps them.
      if (origineel.empty() || !is_markering(origineel[0])) continue;
      const std::string soort = origineel.substr(1, origineel.find('|') - 1);
      std::string regel = origineel;
      // A record built from a line marked "$" or "%" is a live one: the mark is the writer's.
      const auto zelfde_bytes = [&](const std::string& gebouwd) {
        EXPECT_EQ(gebouwd[0], '*');
        if (gebouwd.size() > origineel.size() && gebouwd.compare(1, origineel.size() - 1, origineel, 1) == 0) {
          EXPECT_EQ(gebouwd.find_first_not_of(" |", origineel.size()), std::string::npos) << "after the cut: blank fields";
          return;
        }
        EXPECT_EQ(gebouwd.substr(1), origineel.substr(1));
      };
      if (soort == "ALGE" || soort == "ALGB") {
        versie_toepassen(origineel);
        // a Belgian header brings the Belgian widths, as the opening takes them over
        state().inspectiesysteem = soort == "ALGB" ? 1 : 0;
        rapportlengtes_laden();
        ASSERT_TRUE(alge_regel_splitsen(regel));
        zelfde_bytes(alge_regel_bouwen());
        r.alg_gelezen = {};
        const std::string gebouwd = alge_regel_bouwen();
        // The split takes fields 0 to 9; the 2.1 header's field 10 is not among them.
        const Layout& l = alg_layout();
        velden_vergelijken(l, gebouwd, origineel, {}, {}, 10);
        if (eigen) {
          EXPECT_EQ(gebouwd.size(), l.regellengte());
        }
      } else if (soort == "RIOO") {
        ASSERT_TRUE(rioolregel_splitsen(regel));
        EXPECT_TRUE(regel.starts_with(origineel));
        // A pipe line short of fields (the other version's, as a Belgian header keeps the version
        // in force) is written whole in the version in force, every value where it was.
        if (splitsen(origineel, '|').size() - 1 == layout(Recordsoort::rioo, !state().sufrib21).velden.size()) {
          const std::string gebouwd = rioolregel_bouwen();
          EXPECT_EQ(gebouwd.size(), riool_layout().regellengte());
          velden_vergelijken(riool_layout(), gebouwd, origineel, {24});
          continue;
        }
        zelfde_bytes(rioolregel_bouwen());
        r.riool_gelezen = {};
        const std::string gebouwd = rioolregel_bouwen();
        velden_vergelijken(riool_layout(), gebouwd, origineel, {24});
        if (eigen) {
          const Layout& l = riool_layout();
          EXPECT_EQ(gebouwd.size(), l.regellengte());
          const std::string veld24 = gebouwd.substr(l.veldpositie(24), 7);
          EXPECT_NE(veld24.back(), ' ') << veld24 << ": a number right-aligned";
        }
      } else if (soort == "PUT") {
        // A line one field short whose last field is as wide as the last two lacks the separator
        // between them (the format's widths: 120 and 6): it comes back with it.
        const Layout& l = put_layout();
        const auto stukken = splitsen(origineel, '|');
        const size_t b38 = static_cast<size_t>(l.velden.back().breedte);
        const bool zonder_scheiding = stukken.size() == l.velden.size() &&
                                      stukken.back().size() == static_cast<size_t>(l.velden[l.velden.size() - 2].breedte) + b38;
        std::string verwacht = origineel;
        if (zonder_scheiding) verwacht.insert(verwacht.size() - b38, "|");
        ASSERT_TRUE(putregel_splitsen(regel));
        EXPECT_EQ(putregel_bouwen().substr(1), verwacht.substr(1));
        r.put_gelezen = {};
        const std::string gebouwd = putregel_bouwen();
        velden_vergelijken(l, gebouwd, verwacht);
        if (eigen) {
          EXPECT_EQ(gebouwd.size(), put_layout().regellengte());
        }
      } else if (soort == "WAAR") {
        ASSERT_TRUE(waarregel_ontleden(regel));
        std::string gebouwd;
        zelfde_bytes(waarregel_samenstellen(gebouwd));
        r.waar_gelezen.clear();
        velden_vergelijken(waar_layout(), waarregel_samenstellen(gebouwd), origineel, {0}, {8, 9});
        if (eigen) {
          EXPECT_EQ(gebouwd.size(), waar_layout().regellengte());
        }
      } else {
        ADD_FAILURE() << "a marked line of no record kind";
      }
    }
  }
  // The sweep saw every kind, the shapes of other crews' files among them.
  for (const char* soort : {"*ALGE", "*RIOO", "*PUT", "*WAAR", ""}) EXPECT_GT(per_soort[soort], 0u) << soort;
}

TEST(SufribRegels, EachKindParsesIntoTheFieldsTheFileHolds) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  const auto regels = regels_van(testsupport::lees_bestand(veldmap() + "/224-4_DWA.rib"));
  ASSERT_GT(regels.size(), 4u);
  auto& r = records();
  std::string alge = regels[0];
  ASSERT_TRUE(alge_regel_splitsen(alge));
  EXPECT_EQ(r.alg_waarden[0], "SUFRIB2.1      ");
  EXPECT_EQ(r.alg_waarden[2], "Almere                        ");
  EXPECT_EQ(r.alg_waarden[4], "B");
  std::string riool = regels[1];
  ASSERT_TRUE(rioolregel_splitsen(riool));
  EXPECT_EQ(r.riool_waarden[0], "2200231                       ");
  EXPECT_EQ(r.riool_waarden[9], "Transistorstraat              ");
  EXPECT_EQ(r.riool_waarden[23], "2200231_0.mpg  ");
  EXPECT_EQ(r.riool_waarden[24], "   8.64");
  EXPECT_EQ(r.riool_waarden[47], " -6.57");
  ASSERT_TRUE(waarregel_ontleden(regels[4]));
  EXPECT_EQ(r.waar_afstand, "3.04  ");
  EXPECT_EQ(r.waar_referentie.getrimd(), "2200231");
  EXPECT_EQ(r.waar_hoofdcode, "BAJ");
  EXPECT_EQ(r.waar_kwan2.getrimd(), "90");
  EXPECT_EQ(r.waar_klok1, "9 ");
  EXPECT_EQ(r.waar_aan_de_voeg, "A");
  EXPECT_EQ(r.waar_digitale_video, "2200231_0.mpg  ");
  for (const std::string& regel : regels) {
    if (regel.rfind("*PUT|", 0) != 0) continue;
    std::string put = regel;
    ASSERT_TRUE(putregel_splitsen(put));
    EXPECT_EQ(r.put_waarden[0].size(), 30u);
    EXPECT_EQ(r.put_waarden[37].size(), 120u);
    EXPECT_EQ(r.put_waarden[38].size(), 6u);
    break;
  }
}

TEST(SufribRegels, PipeFieldTwentyFourIsHandedOutAsANumber) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  const struct {
    std::string veld, uit;
  } gevallen[] = {
      {" 12,5  ", "     12"}, {"0.5    ", "     .5"}, {"       ", "      0"}, {"12.50  ", "   12.5"},
      {"   8.64", "   8.64"}, {"-0.25  ", "   -.25"}, {"abc    ", "      0"}, {"1 2.5  ", "   12.5"},
  };
  for (const auto& g : gevallen) {
    std::string regel = regel_met(riool_layout(), {{0, "R1"}, {24, g.veld}});
    ASSERT_TRUE(rioolregel_splitsen(regel));
    EXPECT_EQ(records().riool_waarden[24], g.uit) << g.veld;
    EXPECT_EQ(rioolregel_bouwen(), regel) << "the file keeps its bytes";
  }
}

// Too few fields: noted once in foutesuffers.txt, padded, and the record still builds to a full line.
TEST(SufribRegels, ShortPipeLineIsNotedAndPadded) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  state().huidig_inspectiebestand = "/data/Kort.RIB";
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  std::filesystem::create_directories(map);
  auto& r = records();
  r.riool_waarden[47] = "oud";

  std::string volledig = regel_met(riool_layout(), {{0, "R1"}, {45, "opmerking"}, {46, "  1.25"}});
  std::string kort = volledig.substr(0, volledig.rfind('|'));  // 47 fields
  const std::string gegeven = kort;
  ASSERT_TRUE(rioolregel_splitsen(kort));
  EXPECT_EQ(kort, gegeven + std::string(48, '|'));
  EXPECT_EQ(r.riool_waarden[46], "  1.25");
  EXPECT_EQ(r.riool_waarden[47], "");
  EXPECT_EQ(rioolregel_bouwen(), gegeven + "|      ");
  const std::string log = testsupport::lees_bestand(map + "foutesuffers.txt");
  EXPECT_EQ(log, "/data/Kort.RIB\t47\t" + gegeven + "\r\n");

  // A 2.0 line read while 2.1 is in force counts as too short (46 < 48).
  state().sufrib21 = false;
  std::string regel20 = regel_met(riool_layout(), {{0, "R2"}, {3, "P1"}, {5, "P2"}});
  ASSERT_EQ(regel20.size(), 561u);
  state().sufrib21 = true;
  std::string als21 = regel20;
  ASSERT_TRUE(rioolregel_splitsen(als21));
  EXPECT_EQ(regels_van(testsupport::lees_bestand(map + "foutesuffers.txt")).size(), 2u);
  EXPECT_EQ(rioolregel_bouwen().size(), 635u);
  EXPECT_EQ(veld_in(riool_layout(), rioolregel_bouwen(), 3), "P1" + std::string(28, ' '));

  // Under 2.0 the same line is whole: nothing noted, slots 46 and 47 keep their values.
  state().sufrib21 = false;
  r.riool_waarden[46] = "blijft";
  std::string heel = regel20;
  ASSERT_TRUE(rioolregel_splitsen(heel));
  EXPECT_EQ(heel, regel20);
  EXPECT_EQ(r.riool_waarden[46], "blijft");
  EXPECT_EQ(rioolregel_bouwen(), regel20);
  EXPECT_EQ(regels_van(testsupport::lees_bestand(map + "foutesuffers.txt")).size(), 2u);

  // The user's own folder is used as stored, with or without its closing separator.
  state().sufrib21 = true;
  const std::string eigen = omgeving.pad("eigen");
  std::filesystem::create_directories(eigen);
  state().gebruikersbestanden = eigen;
  std::string nog_eens = regel20;
  ASSERT_TRUE(rioolregel_splitsen(nog_eens));
  EXPECT_EQ(regels_van(testsupport::lees_bestand(eigen + "/foutesuffers.txt")).size(), 1u);

  // A note whose name is taken by a pipe nobody reads, or by a folder, is left out at once: the
  // line is read all the same, and the pipe or folder stays as it was.
  const std::string notities = eigen + "/foutesuffers.txt";
  for (const bool pijp : {true, false}) {
    SCOPED_TRACE(pijp ? "pipe" : "folder");
    std::filesystem::remove(notities);
    if (pijp) ASSERT_EQ(::mkfifo(notities.c_str(), 0600), 0);
    else std::filesystem::create_directory(notities);
    std::string nog = regel20;
    bool gesplitst = false;
    std::chrono::steady_clock::duration duur{};
    {
      const testsupport::Pijplosser losser(notities);
      const auto begin = std::chrono::steady_clock::now();
      gesplitst = static_cast<bool>(rioolregel_splitsen(nog));
      duur = std::chrono::steady_clock::now() - begin;
    }
    EXPECT_TRUE(gesplitst);
    EXPECT_LT(duur, std::chrono::seconds(1));
    EXPECT_EQ(rioolregel_bouwen().size(), 635u);
    EXPECT_TRUE(pijp ? std::filesystem::is_fifo(notities) : std::filesystem::is_directory(notities));
  }
}

// The builder writes exactly the layout's bytes whatever the values hold.
TEST(SufribRegels, BuiltValuesFitTheirFields) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  const Layout& l = riool_layout();
  std::string regel = regel_met(l, {{0, "R1"}, {9, "Dorpsstraat"}, {45, "oud"}});
  ASSERT_TRUE(rioolregel_splitsen(regel));
  auto& r = records();
  r.riool_waarden[9] = "Een straatnaam die veel langer is dan dertig tekens";  // cut
  r.riool_waarden[13] = "   Naam   ";                                          // fits as it stands
  r.riool_waarden[28] = "B";                                                   // right-aligned list field
  r.riool_waarden[45] = "A|B\r\nC";                                            // never shifts a field
  r.riool_waarden[36] = std::string(40, ' ') + "kort";                         // blanks go before cutting
  const std::string uit = rioolregel_bouwen();
  ASSERT_EQ(uit.size(), 635u);
  EXPECT_EQ(std::count(uit.begin(), uit.end(), '|'), 48);
  EXPECT_EQ(veld_in(l, uit, 9), "Een straatnaam die veel langer");
  EXPECT_EQ(veld_in(l, uit, 13), "   Naam   " + std::string(20, ' '));
  EXPECT_EQ(veld_in(l, uit, 28), " B");
  EXPECT_EQ(veld_in(l, uit, 45), std::string(114, ' ') + "A/B  C");
  EXPECT_EQ(veld_in(l, uit, 36), "kort" + std::string(26, ' '));
  // Fields nobody touched keep their bytes.
  EXPECT_EQ(veld_in(l, uit, 0), veld_in(l, regel, 0));
  EXPECT_EQ(uit.substr(l.veldpositie(46)), regel.substr(l.veldpositie(46)));

  // The observation record: a "|" in a remark is written as "/".
  Waarrecord w;
  w.waar_opmerking = "links|rechts";
  const std::string waar = waarregel_samenstellen(w);
  ASSERT_EQ(waar.size(), 399u);
  EXPECT_EQ(std::count(waar.begin(), waar.end(), '|'), 22);
  EXPECT_NE(waar.find("links/rechts"), std::string::npos);
}

TEST(SufribRegels, ObservationParseAndBuild) {
  testsupport::Omgeving omgeving;
  const Layout& l = waar_layout();
  auto& r = records();

  // A cleared record builds "*WAAR|" and blanks.
  r.wissen();
  std::string regel;
  waarregel_samenstellen(regel);
  ASSERT_EQ(regel.size(), 399u);
  EXPECT_EQ(regel.substr(0, 6), "*WAAR|");
  EXPECT_EQ(regel.find_first_not_of(" |", 5), std::string::npos);

  // Distance read as a number, "," in a quantification becomes "."; the file's bytes stay.
  std::string lijn = regel_met(l, {{0, " 3.20"}, {4, "R7"}, {5, "BAB"}, {8, "1,5"}, {9, "12,25"}});
  lijn[0] = '%';
  ASSERT_TRUE(waarregel_ontleden(lijn));
  EXPECT_EQ(r.waar_regelsoort, "%WAAR");
  EXPECT_EQ(r.waar_afstand, "3.2   ");
  EXPECT_EQ(r.waar_kwan1.getrimd(), "1.5");
  EXPECT_EQ(r.waar_kwan2.getrimd(), "12.25");
  std::string gebouwd = waarregel_samenstellen(regel);
  EXPECT_EQ(gebouwd, "*" + lijn.substr(1)) << "a %WAAR record builds as *WAAR, its bytes kept";
  EXPECT_EQ(regel, gebouwd);
  r.waar_hoofdcode = "BAC";  // one field changed: only that field changes
  gebouwd = waarregel_samenstellen(regel);
  const size_t p = l.veldpositie(5);
  EXPECT_EQ(gebouwd.substr(0, p), "*" + lijn.substr(1, p - 1));
  EXPECT_EQ(gebouwd.substr(p, 3), "BAC");
  EXPECT_EQ(gebouwd.substr(p + 3), lijn.substr(p + 3));

  // Empty distance gives "0"; a tree cell (key in front) parses as its line; an empty text changes nothing.
  const std::string cel = regel_sleutel("/data/Straat.RIB", 4711, regel_met(l, {{4, "R8"}}));
  ASSERT_TRUE(waarregel_ontleden(cel));
  EXPECT_EQ(r.waar_afstand, "0     ");
  EXPECT_EQ(r.waar_regelsoort, "*WAAR");
  EXPECT_EQ(r.waar_referentie.getrimd(), "R8");
  ASSERT_TRUE(waarregel_ontleden(""));
  EXPECT_EQ(r.waar_referentie.getrimd(), "R8");

  // A file read without video names: the film is named after pipe field 23.
  state().bestand_zonder_video = true;
  r.riool_waarden[23] = "12             ";
  ASSERT_TRUE(waarregel_ontleden(regel_met(l, {{16, "andere.mpg"}})));
  EXPECT_EQ(r.waar_digitale_video, "Video012.mpg   ");
  EXPECT_EQ(waarregel_samenstellen(regel), regel_met(l, {{16, "andere.mpg"}}));
  r.waar_opmerking = "nieuw";  // a changed record writes the film it names
  EXPECT_EQ(veld_in(l, waarregel_samenstellen(regel), 16), "Video012.mpg   ");
}

// The reason a line of another kind is refused is told in the user's language, the kinds where
// that language puts them; in Dutch before the messages are read.
TEST(SufribRegels, WrongKindIsToldInTheUsersLanguage) {
  struct Geval {
    const char* naam;
    std::function<Ontleding()> ontleden;
    std::string nederlands, frans;
  };
  std::string riool, put, waar, leeg;
  const std::vector<Geval> gevallen = {
      {"a pipe line as an observation", [&] { return waarregel_ontleden(riool); },
       "Het programma probeert een *RIOO-regel te zien als een *WAAR-regel",
       "Le programme essaie de lire une ligne *RIOO comme une ligne *WAAR"},
      {"an observation line as a manhole", [&] { return putregel_splitsen(waar); },
       "Het programma probeert een *WAAR-regel te zien als een *PUT-regel",
       "Le programme essaie de lire une ligne *WAAR comme une ligne *PUT"},
      {"a manhole line as a header", [&] { return alge_regel_splitsen(put); },
       "Het programma probeert een *PUT-regel te zien als een *ALGE-regel",
       "Le programme essaie de lire une ligne *PUT comme une ligne *ALGE"},
      {"a line without a tag as a pipe", [&] { return rioolregel_splitsen(leeg); },
       "Het programma probeert een lege regel te zien als een *RIOO-regel",
       "Le programme essaie de lire une ligne vide comme une ligne *RIOO"},
  };
  for (const Geval& g : gevallen) {
    for (bool frans : {false, true}) {
      SCOPED_TRACE(std::string(g.naam) + (frans ? ", French" : ", Dutch"));
      testsupport::Omgeving omgeving;
      state().sufrib21 = true;
      if (frans) {
        state().taal = 1;
        state().taal_inspectie = 2;
        testsupport::programmateksten_laden(omgeving);
      }
      riool = regel_met(riool_layout(), {{0, "R1"}});
      put = regel_met(put_layout(), {{0, "P1"}});
      waar = regel_met(waar_layout(), {{4, "R1"}});
      leeg = "|R1|" + std::string(10, '|');
      const Ontleding uit = g.ontleden();
      EXPECT_EQ(uit.fout, frans ? g.frans : g.nederlands);
    }
  }
}

// A line of another kind is refused with a reason; the record is left as it was.
TEST(SufribRegels, WrongKindIsRefusedNotFatal) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  auto& r = records();
  std::string riool = regel_met(riool_layout(), {{0, "R1"}});
  std::string put = regel_met(put_layout(), {{0, "P1"}});
  std::string waar = regel_met(waar_layout(), {{4, "R1"}});
  std::string alge = regel_met(alg_layout(), {{0, "SUFRIB2.1"}});
  ASSERT_TRUE(waarregel_ontleden(waar));

  const auto fout = waarregel_ontleden(riool);
  EXPECT_FALSE(fout);
  EXPECT_EQ(fout.fout, "Het programma probeert een *RIOO-regel te zien als een *WAAR-regel");
  EXPECT_EQ(r.waar_referentie.getrimd(), "R1");
  EXPECT_FALSE(rioolregel_splitsen(waar));
  EXPECT_FALSE(rioolregel_splitsen(put));
  EXPECT_FALSE(putregel_splitsen(riool));
  EXPECT_FALSE(alge_regel_splitsen(put));
  EXPECT_FALSE(waarregel_ontleden("zomaar tekst"));
  EXPECT_TRUE(r.riool_waarden[0].empty());
  EXPECT_TRUE(r.put_waarden[0].empty());
  EXPECT_TRUE(alge_regel_splitsen(alge));
}

// The few fields of a pipe or manhole line taken without the split are the split's own, in both
// versions; a line the split would refuse, note or mend (another kind, short of fields) is left to
// the split.
TEST(SufribRegels, FieldsWithoutTheSplitAreTheSplits) {
  testsupport::Omgeving omgeving;
  struct Soort {
    const char* naam;
    const Layout& (*layout)();
    bool (*velden)(std::string_view, std::string_view*, size_t);
    Ontleding (*splitsen)(std::string&);
    const std::array<std::string, 48>* riool;
    const std::array<std::string, 61>* put;
  };
  auto& r = records();
  const Soort soorten[] = {
      {"RIOO", riool_layout, rioolregel_velden, rioolregel_splitsen, &r.riool_waarden, nullptr},
      {"PUT", put_layout, putregel_velden, putregel_splitsen, nullptr, &r.put_waarden},
  };
  for (const Soort& soort : soorten) {
    for (const bool v21 : {true, false}) {
      SCOPED_TRACE(std::string(soort.naam) + (v21 ? " 2.1" : " 2.0"));
      state().sufrib21 = v21;
      const Layout& l = soort.layout();
      const size_t n = l.velden.size(), tag = l.tag.size();
      std::map<size_t, std::string> waarden;
      // Values of every length, so that separators fall at every place of an eight-byte word, and
      // Windows-1252 letters whose low seven bits are those of the separator.
      for (size_t i = 0; i < n; ++i) waarden[i] = std::string(i % 9, i % 2 ? '\xfc' : 'w') + std::to_string(i * 7 + (v21 ? 1 : 2));
      const std::string heel = regel_met(l, waarden);
      const std::string zonder_laatste = heel.substr(0, heel.rfind('|'));
      const std::string kaal = std::string(l.tag) + "|" + std::string(n - 1, '|');  // every field empty
      const struct {
        std::string regel;
        bool genomen;
      } gevallen[] = {
          {heel, true},
          {"$" + heel.substr(1), true},
          {heel + "|achter|de|laatste", true},
          {zonder_laatste + "|", true},  // the last field empty
          {kaal, true},
          {zonder_laatste, false},
          {kaal.substr(0, kaal.size() - 1), false},
          {std::string(l.tag) + "X" + heel.substr(tag), false},
          {std::string(l.tag).substr(0, tag - 1) + heel.substr(tag), false},
          {std::string(l.tag), false},
          {"", false},
      };
      for (const auto& g : gevallen) {
        SCOPED_TRACE(g.regel.substr(0, 30));
        std::string_view velden[24];
        ASSERT_EQ(soort.velden(g.regel, velden, 24), g.genomen);
        if (!g.genomen) continue;
        std::string gesplitst = g.regel;
        ASSERT_TRUE(soort.splitsen(gesplitst));
        for (size_t i = 0; i < 24; ++i) EXPECT_EQ(velden[i], soort.riool ? (*soort.riool)[i] : (*soort.put)[i]) << i;
      }
    }
  }
}

TEST(SufribRegels, ManholeFieldsTheLineLacksAreEmptyAndTheShortLineWritesBackAsRead) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  auto& r = records();
  // A full manhole first, then one whose line lacks its last field.
  std::string vorige = regel_met(put_layout(), {{0, "P0"}, {38, "vorig"}});
  ASSERT_TRUE(putregel_splitsen(vorige));
  std::string kort = regel_met(put_layout(), {{0, "P1"}, {1, "x"}});
  kort.erase(kort.rfind('|'));
  const std::string gelezen = kort;
  ASSERT_TRUE(putregel_splitsen(kort));
  EXPECT_EQ(r.put_waarden[0].substr(0, 2), "P1");
  EXPECT_EQ(r.put_waarden[38], "");
  EXPECT_EQ(putregel_bouwen(), gelezen);
  // A value given to the missing field makes the line whole.
  r.put_waarden[38] = "1";
  EXPECT_EQ(putregel_bouwen().size(), put_layout().regellengte());
  std::string heel_kort = "*PUT|P1|x";
  ASSERT_TRUE(putregel_splitsen(heel_kort));
  EXPECT_EQ(r.put_waarden[2], "");
}

TEST(SufribRegels, NodeCellsAndHeaderSplitKeepTheirBytes) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  auto& r = records();

  // A tree cell of the file reader carries "|" and the ItemId after the line; the line builds without it.
  const std::string lijn = regel_met(put_layout(), {{0, "P2"}, {38, " 1.5"}});
  std::string cel = regel_sleutel("/data/Straat.RIB", 100, lijn) + "|17";
  ASSERT_TRUE(putregel_splitsen(cel));
  EXPECT_EQ(putregel_bouwen(), lijn);

  // The header split takes fields 0 to 9; field 10 still builds as the file holds it.
  r.alg_waarden[10] = "ander.RMB";
  std::string alge = regel_met(alg_layout(), {{0, "SUFRIB2.1"}, {2, "Zandvoort"}, {10, "eigen.RMB"}});
  ASSERT_TRUE(alge_regel_splitsen(alge));
  EXPECT_EQ(r.alg_waarden[10], "ander.RMB");
  EXPECT_EQ(alge_regel_bouwen(), alge);
}

TEST(SufribRegels, NodeCellTexts) {
  testsupport::Omgeving omgeving;
  state().sufrib21 = true;
  state().huidig_inspectiebestand = "/data/Straat.RIB";
  auto& r = records();
  std::string riool = regel_met(riool_layout(), {{0, "R1"}});
  ASSERT_TRUE(rioolregel_splitsen(riool));
  r.riool_positie = 1234;
  std::string cel;
  EXPECT_EQ(rioolregel_samenstellen(cel), std::string(239, ' ') + "/data/Straat.RIB" + "      1234" + riool);
  EXPECT_EQ(cel.size(), 265u + 635u);

  std::string put = regel_met(put_layout(), {{0, "P1"}});
  ASSERT_TRUE(putregel_splitsen(put));
  r.put_positie = 9;
  state().huidig_inspectiebestand = "/" + std::string(300, 'd') + "/Straat.RIB";
  putregel_samenstellen(cel);
  EXPECT_EQ(cel.substr(0, 255), state().huidig_inspectiebestand.substr(state().huidig_inspectiebestand.size() - 255));
  EXPECT_EQ(cel.substr(255), "         9" + put);
}

TEST(SufribRegels, HeaderCheckWarnsOnLeftoverFormTexts) {
  testsupport::Omgeving omgeving;
  testsupport::programmameldingen_laden();
  auto& getoond = omgeving.dialogs().getoond;
  alge_regel_controleren();  // no file open
  state().huidig_inspectiebestand = omgeving.pad("ontbreekt.RIB");
  alge_regel_controleren();  // cannot be read: passed over
  EXPECT_TRUE(getoond.empty());

  const std::string pad = omgeving.pad("Straat.RIB");
  state().huidig_inspectiebestand = pad;
  testsupport::schrijf_bestand(pad, "*ALGE|SUFRIB2.1      |Gemeente\r\n*RIOO|Text1\r\n");
  alge_regel_controleren();
  EXPECT_TRUE(getoond.empty()) << "only the first line counts";
  testsupport::schrijf_bestand(pad, "*ALGE|SUFRIB2.1      |Text2   \r\n");
  alge_regel_controleren();
  ASSERT_EQ(getoond.size(), 1u);
  EXPECT_EQ(getoond[0].tekst.rfind("Ernstige fout in Alge_regel.", 0), 0u);
}
