/*
 * Checks the building blocks for report descriptions, plain text files in which keyword lines,
 * rule lines and comma-separated fields steer the layout. The first tests feed single lines,
 * numbers and fields to the parsing functions; the later ones write a contents page and look at
 * the folder that holds the report files. Tests that touch the disk create an Omgeving first, and
 * the paths they check lie under its folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "common/testsupport.h"
#include "core/module1.h"
#include "reports/beschrijving.h"
#include "reports/rapportblad.h"
#include "reports/uitvoer.h"

using namespace Rapport;

TEST(Beschrijving, RegelsoortenVanDeRegelAlleen) {
  struct Geval {
    const char* regel;
    bool lijn;
    bool sleutel;
  };
  const Geval gevallen[] = {
      {"lijn,,,", true, false},   {"lijn,,,,", true, false},  {",lijn,,,", true, false}, {",,lijn,,", true, false},
      {",,,lijn,", true, false},  {",,,,lijn", true, false},  {"lijn,,", true, false},   {",lijn,,", true, false},
      {",,lijn", true, false},    {",lijn,", true, false},
      // the annex list writes longer rules; an eight-character form followed by anything is one
      {"lijn,,,,,,,,,,,,,", true, false}, {"lijn,,,,x", true, false},
      // a seven-character form followed by a letter, or "lijn" alone, is text
      {"lijn,,,x", false, false}, {"lijn", false, false}, {" lijn,,,", false, false},
      // keywords: the whole line, exactly
      {"vetaan", false, true}, {"vetaan ", false, false}, {"Vetaan", false, false}, {"kolomtekst2", false, true},
      {"kolomtekst4", false, false}, {"foto", false, true}, {"", false, false}, {"hoofd", false, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.regel);
    EXPECT_EQ(is_lijnregel(g.regel), g.lijn);
    EXPECT_EQ(sleutelwoord(g.regel).has_value(), g.sleutel);
  }
  EXPECT_TRUE(heeft_parameter(Sleutelwoord::layout));
  EXPECT_TRUE(heeft_parameter(Sleutelwoord::foto));
  EXPECT_FALSE(heeft_parameter(Sleutelwoord::newpage));
  EXPECT_TRUE(heeft_parameter(Sleutelwoord::kolomtekst2));
}

TEST(Beschrijving, GetallenMetPuntWatDeTaalOokIs) {
  struct Geval {
    const char* veld;
    double waarde;
  };
  // Blanks are passed over, so " 1 2 " gives 12, and reading stops at the first character that
  // does not fit: "12.5.6" gives 12.5. A d marks an exponent as e does, so "2d2" is 200, while the
  // overflowing "1e999" gives 0.
  const Geval gevallen[] = {
      {"12.5", 12.5}, {" 1 2 ", 12},  {"\t3,5", 3},   {"abc", 0},      {"", 0},        {"-2.5x", -2.5},
      {"1e3", 1000},  {"1e999", 0},   {".5", 0.5},    {" 255", 255},   {"16711680", 16711680}, {"+7", 7},
      {"3.", 3},      {"e5", 0},      {"12.5.6", 12.5}, {"2d2", 200},
  };
  // With a comma as the locale's sign, "3,5" must still give 3.
  Module1::state().decimaalteken = ",";
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.veld);
    EXPECT_DOUBLE_EQ(getal(g.veld), g.waarde);
  }
}

TEST(Beschrijving, VeldenAanDeKommas) {
  EXPECT_EQ(velden("20,,30", false), (std::vector<std::string>{"20", "", "30"}));
  EXPECT_EQ(velden("a,b,", false), (std::vector<std::string>{"a", "b", ""}));
  // The flag strips leading blanks only: "y " keeps its trailing one.
  EXPECT_EQ(velden("  x, y ,z", true), (std::vector<std::string>{"x", "y ", "z"}));
  EXPECT_EQ(velden("", false), (std::vector<std::string>{""}));
  std::string lang;
  for (int i = 0; i < 60; ++i) lang += std::to_string(i) + ",";
  const auto v = velden(lang, false);
  // The text holds 61 fields, counting the empty one after the last comma; those past the fiftieth
  // are dropped, not joined to the last.
  ASSERT_EQ(v.size(), 50u);
  EXPECT_EQ(v[49], "49");
}

TEST(Beschrijving, RegelsEindigenBijCr) {
  // The explicit length keeps the NUL and the x after it in the string.
  const std::string inhoud("a\rb\r\nc\nd\r\r\n\0x", 13);
  Regellezer l(inhoud, 0);
  std::vector<std::string> regels;
  std::string r;
  while (l.volgende(r)) regels.push_back(r);
  // A CR ends a line and takes one following LF with it, so the lone LF stays inside "c\nd" and
  // the second CR of "\r\r\n" yields an empty line. The tail without a CR still counts as a line.
  EXPECT_EQ(regels, (std::vector<std::string>{"a", "b", "c\nd", "", std::string("\0x", 2)}));
  Regellezer leeg("", 0);
  EXPECT_FALSE(leeg.volgende(r));
  Regellezer een("x\r\n", 0);
  EXPECT_TRUE(een.volgende(r));
  EXPECT_FALSE(een.volgende(r));
}

TEST(Beschrijving, MargeInBeideDecimaletekens) {
  // The result is twice the value read; zero, text and an empty field fall back to 5.
  EXPECT_DOUBLE_EQ(marge_procent_uit("2.5"), 5);
  EXPECT_DOUBLE_EQ(marge_procent_uit("3,5"), 7);
  EXPECT_DOUBLE_EQ(marge_procent_uit("3.5"), 7);
  EXPECT_DOUBLE_EQ(marge_procent_uit("0"), 5);
  EXPECT_DOUBLE_EQ(marge_procent_uit("geen"), 5);
  EXPECT_DOUBLE_EQ(marge_procent_uit(""), 5);
}

TEST(Beschrijving, InhoudspaginaInDrukzonesVanVeertien) {
  testsupport::Omgeving o;
  // The text is padded to the next multiple of 14, then come a space and the page number: 8
  // characters get 6 blanks here.
  EXPECT_EQ(inhoudsregel("Titel,,,", 7), "Titel,,,      " " 7");
  // A text of exactly 14 characters gains a whole extra zone. Page 0, below, leaves the line as it
  // is.
  EXPECT_EQ(inhoudsregel("Veertien tekst", 12), "Veertien tekst" + std::string(14, ' ') + " 12");
  EXPECT_EQ(inhoudsregel(",Inspectieverslag: R1,,", 0), ",Inspectieverslag: R1,,");
  ASSERT_TRUE(inhoudspagina_start("10", "Proef", "Inhoud"));
  ASSERT_TRUE(inhoudspagina("Lijst,,,", 3));
  EXPECT_EQ(testsupport::lees_bestand(rapportbestand("inhoud.tmp")),
            "layout\r\n1,8,10,139\r\nformkop\r\nProef\r\nhoofd\r\nInhoud\r\n\r\nkolommen\r\n5,5,50,50\r\n"
            "Lijst,,,      " " 3\r\n");
  // Starting again replaces the earlier file, and an empty second argument leaves out the formkop
  // block.
  ASSERT_TRUE(inhoudspagina_start("9", "", "Inhoud"));
  EXPECT_EQ(testsupport::lees_bestand(rapportbestand("inhoud.tmp")),
            "layout\r\n1,8,9,139\r\nhoofd\r\nInhoud\r\n\r\nkolommen\r\n5,5,50,50\r\n");
}

TEST(Beschrijving, RapportmapIsVanDeGebruikerAlleen) {
  testsupport::Omgeving o;
  const std::string map = rapportmap();
  EXPECT_EQ(map.rfind(o.map() + "/tmp/", 0), 0u) << map;
  struct stat st {};
  ASSERT_EQ(::lstat(map.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A folder another planted in its place as a link is refused.
  std::filesystem::remove_all(map);
  // The link gets an existing target, so the refusal comes from the link itself and not from a
  // missing folder.
  std::filesystem::create_directories(o.map() + "/elders");
  // The returned path ends in a slash, which is cut off to give the link the folder's own name.
  std::filesystem::create_directory_symlink(o.map() + "/elders", map.substr(0, map.size() - 1));
  EXPECT_THROW(rapportmap(), std::runtime_error);
  // A plain file of that name is no folder either.
  std::filesystem::remove(map.substr(0, map.size() - 1));
  testsupport::schrijf_bestand(map.substr(0, map.size() - 1), "x");
  EXPECT_THROW(rapportmap(), std::runtime_error);
  // A wider folder of the user's own is narrowed.
  std::filesystem::remove(map.substr(0, map.size() - 1));
  // The mode is widened with a separate chmod, since the umask limits what creation gives.
  std::filesystem::create_directory(map);
  ::chmod(map.c_str(), 0777);
  EXPECT_EQ(rapportmap(), map);
  ASSERT_EQ(::lstat(map.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The user-files folder, when it is set, is the folder itself.
  Module1::state().gebruikersbestanden = o.map() + "/eigen/";
  EXPECT_EQ(rapportmap(), o.map() + "/eigen/");
}
