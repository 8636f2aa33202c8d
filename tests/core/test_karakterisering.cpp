/*
 * Pins the texts that two Module1 functions produce for inspection codes. The first test sends a
 * code, a value and a language number through vertaald, which sets the shared state and returns
 * the rewritten value. The second fills two entries of the shared message table and then checks
 * which of two class texts klassetekst_bepalen replaces. Both functions write through their
 * arguments, and the language and table entries set here stay set after the tests.
 */
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "core/karakterisering.h"
#include "core/meldingen.h"
#include "core/module1.h"

namespace {

// waarde is taken by value because karakterisering_vertalen rewrites its argument in place; the
// copy keeps the case table intact. The language has to be in the state before the call, since it
// is not passed along.
std::string vertaald(const std::string& code, std::string waarde, int taal) {
  Module1::state().taal = taal;
  Module1::karakterisering_vertalen(code, waarde);
  return waarde;
}

}  // namespace

// The shipped value lists, byte for byte: trailing blanks kept where a single column is taken,
// removed where the value went through all five languages.
TEST(Karakterisering, ValuesTakeTheTextOfTheCodesListInTheReportLanguage) {
  struct Geval {
    std::string code, waarde;
    int taal;
    std::string verwacht;
  };
  // A value without an entry comes back unchanged, as X does for BDB, while a blank or empty value
  // gives an empty text there. The BAC rows show values that carry their own columns: language 2
  // picks "twee" from the tabbed text. Language 1 strips the blanks around " een ", language 2
  // keeps them.
  const std::vector<Geval> gevallen = {
      {"BDB", "C", 1, "C=Eind buis vanuit hart put"},
      {"BDB", "C", 3, "C=Ende rohr von herz mannloch"},
      {"BDB", "D", 1, "D=Overzichtfoto"},
      {"BDB", "D", 4, "D=General view"},
      {"BDB", "I", 2, "I=Couche des briques de la chambre de visite="},
      {"BDB", "Z", 5, "Z=Vrije tekst"},
      {"BDB", " ", 1, ""},
      {"BDB", " ", 3, ""},
      {"BDB", "", 1, ""},
      {"BDB", "X", 2, "X"},
      {"BCA2", "5", 2, "5 = Gres niet waarneembaar"},
      {"BCAAB", "D", 4, "D = Beton naar beide zijden"},
      {"BBA3", "G", 4, "G=Through repairs"},
      {"BBA2", "B", 3, "B=Durch rißen/spalten/bruchen"},
      {"BBD3", "G", 4, "G"},
      {"BBD5", "F", 2, "F=Par la paroi des tuyaux"},
      {"BBF4", "E", 3, "E=Durch einlaß deckel"},
      {"BBF2", "A", 4, "A=Through joints between pipes"},
      {"BBA1", "G", 4, "G"},
      {"BDD2", "E", 1, "E=Waterdiepte in cm:"},
      {"BDD2", "E", 2, "E=Niveau de l'eau en cm: "},
      {"BDD4", "F", 5, "F=Normale waterdiepte in cm:"},
      {"BDD3", "B", 3, "B=Außergewönliche füllungsgrad"},
      {"BAH5", "D", 1, "D= > 50% doorsnede"},
      {"BAH5", "D", 4, "D= > 50% doorsnede"},
      {"BAH4", "D", 1, "D"},
      {"BAJB4", "B", 1, "B"},
      {"BAJB2", "A", 4, "A=Connection broken and open"},
      {"BAJA3", "B", 1, "B=Openverbinding (mm):"},
      {"BAJA3", "B", 2, "B=Ouverture de la jonction (mm):"},
      {"BAJA1", "B", 4, "B"},
      {"BAIZ5", "B", 3, "B=Zementmörter"},
      {"BAIZ4", "C", 4, "C=Joint cement"},
      {"BAC", "A", 1, "A"},
      {"BAC", "een\ttwee\tdrie", 2, "twee"},
      {"BAC", " een ", 1, "een"},
      {"BAC", " een ", 2, " een "},
  };
  for (const auto& g : gevallen) {
    // The lists are Windows-1252; the accented letters here are all of its Latin-1 part.
    const std::string verwacht = QString::fromUtf8(g.verwacht.c_str()).toLatin1().toStdString();
    EXPECT_EQ(vertaald(g.code, g.waarde, g.taal), verwacht) << g.code << " " << g.waarde << " taal " << g.taal;
  }
}

TEST(Karakterisering, StationaryCameraClassTexts) {
  // These entries must be filled before the calls, because the expected texts are built from them:
  // 166 yields "5=stationair" and 167 yields "1=geen open voeg".
  Module1::meldingentabel()[166] = "stationair";
  Module1::meldingentabel()[167] = "geen open voeg";
  struct Geval {
    std::string code, tekst1, tekst2;
  };
  // The class 5 text lands in the first argument for BAA5 but in the second for BAJA5. A code with
  // a trailing blank, "BAA5 ", matches nothing, so both texts stay as they were.
  const std::vector<Geval> gevallen = {
      {"BAA5", "5=stationair", "b"},   {"BAD5", "5=stationair", "b"}, {"BAE5", "5=stationair", "b"},
      {"BAH5", "5=stationair", "b"},   {"BAL5", "5=stationair", "b"}, {"BAM5", "5=stationair", "b"},
      {"BAJA5", "a", "5=stationair"},  {"BAJB3", "a", "3= <=10 mm"},  {"BAJB5", "a", "5= >10 mm"},
      {"BAJA1", "a", "1=geen open voeg"}, {"BAA4", "a", "b"},          {"BAJB", "a", "b"},
      {"BAA5 ", "a", "b"},
  };
  for (const auto& g : gevallen) {
    // Fresh markers on each pass, so an "a" or "b" that survives proves the call left that text
    // alone.
    std::string a = "a", b = "b";
    Module1::klassetekst_bepalen(g.code, a, b);
    EXPECT_EQ(a, g.tekst1) << g.code;
    EXPECT_EQ(b, g.tekst2) << g.code;
  }
}
