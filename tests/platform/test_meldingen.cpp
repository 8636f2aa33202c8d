// The platform's messages: the user's language when the program handed its table over, the
// caller's Dutch without it, and the values of a message where its language puts them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/testsupport.h"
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
