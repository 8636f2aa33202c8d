// The platform's messages: the user's language when the program handed its table over, the
// caller's Dutch without it, and the values of a message where its language puts them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "platform/folders.h"
#include "platform/forms/schermbeeld.h"
#include "platform/meldingen.h"

TEST(Schermmelding, ValuesStandWhereTheLanguagePutsThem) {
  struct Geval {
    const char* tekst;
    std::string verwacht;
  };
  for (const Geval& g : {Geval{"een %1-regel als een %2-regel", "een *PUT-regel als een *WAAR-regel"},
                         // the order is the language's: the second value may come first
                         Geval{"%2 : la ligne %1", "*WAAR : la ligne *PUT"},
                         // a value that holds a mark is not filled in again
                         Geval{"[%1|%1]", "[*PUT|*PUT]"}, Geval{"100% %3 %", "100% %3 %"}, Geval{"%", "%"},
                         Geval{"%1", "*PUT"}, Geval{"", ""}}) {
    SCOPED_TRACE(g.tekst);
    EXPECT_EQ(platform::invullen(g.tekst, {"*PUT", "*WAAR"}), g.verwacht);
  }
  EXPECT_EQ(platform::invullen("%1 en %2", {"%2", "x"}), "%2 en x");
}

TEST(Schermmelding, TheUsersLanguageOnceTheTableIsThereElseTheDutch) {
  testsupport::Omgeving o;
  EXPECT_EQ(platform::schermmelding(971, "%1: bestand niet gevonden", {"kaptions.txt"}), "kaptions.txt: bestand niet gevonden");
  const std::map<int, std::string> frans = {{971, "%1 : fichier introuvable"}};
  platform::schermmeldingen_instellen([&](int n) {
    auto it = frans.find(n);
    return it == frans.end() ? std::string() : it->second;
  });
  EXPECT_EQ(platform::schermmelding(971, "%1: bestand niet gevonden", {"kaptions.txt"}), "kaptions.txt : fichier introuvable");
  // a number the table lacks keeps the caller's Dutch
  EXPECT_EQ(platform::schermmelding(972, "%1: weg", {"x"}), "x: weg");
}

// A folder the program will not write in and a screen picture not kept are told in the user's
// language, with the folder where the language puts it; in Dutch without the program's messages.
TEST(Schermmelding, AFolderNotOfOneselfAndAPictureNotKeptInTheUsersLanguage) {
  struct Geval {
    const char* naam;
    std::function<std::string(testsupport::Omgeving&)> doen;  // the reason given
    std::string nederlands, gemarkeerd;                      // "<map>" stands for the test's folder
  };
  const std::vector<Geval> gevallen = {
      {"a link in the folder's place",
       [](testsupport::Omgeving& o) {
         std::filesystem::create_directories(o.pad("echt"));
         std::filesystem::create_directory_symlink(o.pad("echt"), o.pad("link"));
         std::string fout;
         EXPECT_FALSE(platform::eigen_map(o.pad("link"), fout));
         return fout;
       },
       "<map>/link: geen eigen map (een koppeling of geen map)", "M985 <map>/link"},
      {"another user's folder",
       [](testsupport::Omgeving& o) {
         std::filesystem::create_directories(o.pad("ander"));
         if (::chown(o.pad("ander").c_str(), ::getuid() + 1, static_cast<gid_t>(-1)) != 0) return std::string("(not root)");
         std::string fout;
         EXPECT_FALSE(platform::eigen_map(o.pad("ander"), fout));
         return fout;
       },
       "<map>/ander: de map is van een andere gebruiker", "M986 <map>/ander"},
      {"a screen picture never captured",
       [](testsupport::Omgeving& o) {
         platform::Schermbeeld b;
         b.FileName = o.pad("s.jpg");
         std::string fout;
         EXPECT_FALSE(b.Store(fout));
         return fout;
       },
       "geen beeld vastgelegd", "M990"},
  };
  for (const Geval& g : gevallen) {
    for (bool frans : {false, true}) {
      SCOPED_TRACE(std::string(g.naam) + (frans ? ", French" : ", Dutch"));
      testsupport::Omgeving o;
      if (frans) platform::schermmeldingen_instellen([](int n) { return "M" + std::to_string(n) + (n < 990 ? " %1" : ""); });
      const std::string fout = g.doen(o);
      if (fout == "(not root)") continue;  // another user's folder needs root
      std::string verwacht = frans ? g.gemarkeerd : g.nederlands;
      if (const auto p = verwacht.find("<map>"); p != std::string::npos) verwacht.replace(p, 5, o.map());
      EXPECT_EQ(fout, verwacht);
    }
  }
}
