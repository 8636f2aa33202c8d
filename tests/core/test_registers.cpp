#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/registers.h"

using namespace Module1;

namespace {

class Registreren : public ::testing::Test {
 protected:
  void SetUp() override { registers_leegmaken(); }
  void TearDown() override {
    registers_leegmaken();
    voortgang_melder_instellen(nullptr);
  }
  testsupport::Omgeving omgeving;
};

TEST_F(Registreren, AnswersAndComparisonsPerList) {
  std::string kop;
  voortgang_melder_instellen([&](const std::string& k) { kop = k; });
  std::string id = "S0013 ";
  EXPECT_EQ(streng_id_registreren(id), Registratie::nieuw);
  EXPECT_EQ(kop, " 0: S0013");                       // stored trimmed, caption names the slot
  EXPECT_EQ(registers().riool_ids[0], "S0013");
  id = "  S0013";
  EXPECT_EQ(streng_id_registreren(id), Registratie::aanwezig);
  EXPECT_EQ(id, "999999");
  std::string tweede = "R2";
  streng_id_registreren(tweede);
  EXPECT_EQ(kop, " 1: R2");

  std::string put = "P1 ";
  EXPECT_EQ(put_id_registreren(put), Registratie::nieuw);
  EXPECT_EQ(registers().put_ids[0], "P1 ");             // stored as passed
  put = " P1";
  EXPECT_EQ(put_id_registreren(put), Registratie::aanwezig);
  EXPECT_EQ(put, "999999");

  std::string knoop = "K7";
  knooppuntnaam_registreren(knoop);
  knoop = "K7";  // a node shared by two pipes
  EXPECT_EQ(knooppuntnaam_registreren(knoop), Registratie::aanwezig);
  EXPECT_EQ(knoop, "999999");

  EXPECT_EQ(straatnaam_registreren("Dorpsstraat"), Registratie::nieuw);
  EXPECT_EQ(straatnaam_registreren("Dorpsstraat "), Registratie::nieuw);  // compared exactly
  EXPECT_EQ(straatnaam_registreren("Dorpsstraat"), Registratie::aanwezig);
  EXPECT_EQ(registers().straat_lijst.size(), 2u);

  // An empty ID leaves its slot empty: the list does not grow and nothing is "present".
  std::string leeg;
  EXPECT_EQ(streng_id_registreren(leeg), Registratie::nieuw);
  EXPECT_EQ(leeg, "");
  EXPECT_EQ(kop, " 2: ");
  EXPECT_EQ(registers().riool_ids.size(), 2u);
  EXPECT_EQ(registers().riool_ids[5], "");
}

// A value asked again right after is answered as a lookup would: present at the first of equal
// entries, and no longer once the list was emptied or the entry taken out.
TEST_F(Registreren, AValueAskedAgainIsAnsweredAsALookupWould) {
  std::string kop;
  voortgang_melder_instellen([&](const std::string& k) { kop = k; });
  auto& lijst = registers().riool_ids;
  lijst.toevoegen("A");
  lijst.toevoegen("B");
  lijst.toevoegen(" B");  // a second entry equal to the first
  for (const char* id : {"B ", "B", "  B"}) {
    std::string s = id;
    EXPECT_EQ(streng_id_registreren(s), Registratie::aanwezig) << id;
    EXPECT_EQ(kop, " 1: B");
  }
  lijst.verwijderen("B");
  std::string b = "B";
  EXPECT_EQ(streng_id_registreren(b), Registratie::nieuw);
  EXPECT_EQ(kop, " 1: B");
  registers_leegmaken();
  lijst.toevoegen("B");
  lijst.toevoegen("B");
  b = "B";
  EXPECT_EQ(streng_id_registreren(b), Registratie::aanwezig);
  EXPECT_EQ(kop, " 0: B");

  // A node name stored with its blanks answers for the trimmed name, and a street only for itself.
  std::string knoop = "K1   ";
  EXPECT_EQ(knooppuntnaam_registreren(knoop), Registratie::nieuw);
  for (const char* naam : {"K1", " K1 "}) {
    knoop = naam;
    EXPECT_EQ(knooppuntnaam_registreren(knoop), Registratie::aanwezig) << naam;
  }
  EXPECT_EQ(straatnaam_registreren("Laan"), Registratie::nieuw);
  EXPECT_EQ(straatnaam_registreren("Laan "), Registratie::nieuw);
  EXPECT_EQ(straatnaam_registreren("Laan "), Registratie::aanwezig);
  EXPECT_EQ(registers().knooppunt_lijst.waarden(), std::vector<std::string>{"K1   "});
  EXPECT_EQ(registers().straat_lijst.waarden(), (std::vector<std::string>{"Laan", "Laan "}));
}

TEST_F(Registreren, FullListsRefuseOnceReportedAndTwentyThousandPipesAreLinear) {
  // 100001 pipe IDs fill the list; a quadratic walk would not finish in test time.
  for (int i = 0; i < 100001; ++i) {
    std::string id = "R" + std::to_string(i);
    ASSERT_EQ(streng_id_registreren(id), Registratie::nieuw);
  }
  std::string dubbel = "R20000";
  EXPECT_EQ(streng_id_registreren(dubbel), Registratie::aanwezig);
  for (const char* extra : {"X1", "X2"}) {
    std::string id = extra;
    EXPECT_EQ(streng_id_registreren(id), Registratie::vol);
    EXPECT_EQ(id, extra);
  }
  EXPECT_EQ(registers().riool_ids.size(), 100001u);
  EXPECT_EQ(omgeving.dialogs().getoond.size(), 1u);

  for (int i = 0; i < 5001; ++i) ASSERT_EQ(straatnaam_registreren("Straat " + std::to_string(i)), Registratie::nieuw);
  EXPECT_EQ(straatnaam_registreren("Laan"), Registratie::vol);
  EXPECT_EQ(omgeving.dialogs().getoond.size(), 2u);

  registers_leegmaken();
  std::string id = "X1";
  EXPECT_EQ(streng_id_registreren(id), Registratie::nieuw);
  EXPECT_EQ(registers().riool_ids[0], "X1");
}

TEST(Teksttabel, EveryKeyFoundOnceAcrossGrowthInTheOrderItCame) {
  Teksttabel<int> t;
  std::vector<std::string> sleutels;
  for (int i = 0; i < 5000; ++i) sleutels.push_back("S" + std::to_string(i * 7919 % 100000));
  sleutels.push_back("");  // an empty key is a key too
  for (size_t i = 0; i < sleutels.size(); ++i) {
    bool nieuw = false;
    t.invoegen(sleutels[i], &nieuw) = static_cast<int>(i);
    EXPECT_TRUE(nieuw) << sleutels[i];
  }
  bool nieuw = true;
  const std::string omringd = "x" + sleutels[1234] + "x";  // found as a view into another text
  EXPECT_EQ(t.invoegen(std::string_view(omringd).substr(1, sleutels[1234].size()), &nieuw), 1234);
  EXPECT_FALSE(nieuw);
  EXPECT_EQ(t.size(), sleutels.size());
  for (size_t i = 0; i < sleutels.size(); i += 97) {
    ASSERT_NE(t.zoek(sleutels[i]), nullptr);
    EXPECT_EQ(*t.zoek(sleutels[i]), static_cast<int>(i));
  }
  for (const char* weg : {"S", "S1 ", "s0", "S100000"}) EXPECT_EQ(t.zoek(weg), nullptr) << weg;
  size_t n = 0;
  t.voor_elk([&](std::string_view k, int w) {
    EXPECT_EQ(k, sleutels[n]);
    EXPECT_EQ(w, static_cast<int>(n));
    ++n;
  });
  EXPECT_EQ(n, sleutels.size());
}

// Keys whose hashes agree in the 32 bits the table keeps of them stand in the same chain of
// slots; each is told apart by its text, whichever came first, before and after growth.
TEST(Teksttabel, KeysWhoseKeptHashesAgreeStayApart) {
  const std::string a = "PUT2740", b = "PUT61377";
  ASSERT_EQ(static_cast<uint32_t>(TekstHash()(a)), static_cast<uint32_t>(TekstHash()(b)));
  for (const bool a_eerst : {true, false}) {
    Teksttabel<int> t;
    t.invoegen(a_eerst ? a : b) = 1;
    EXPECT_EQ(t.zoek(a_eerst ? b : a), nullptr);
    bool nieuw = false;
    t.invoegen(a_eerst ? b : a, &nieuw) = 2;
    EXPECT_TRUE(nieuw);
    for (int i = 0; i < 100; ++i) t.invoegen("R" + std::to_string(i)) = 0;  // grows the table
    ASSERT_NE(t.zoek(a), nullptr);
    ASSERT_NE(t.zoek(b), nullptr);
    EXPECT_EQ(*t.zoek(a), a_eerst ? 1 : 2);
    EXPECT_EQ(*t.zoek(b), a_eerst ? 2 : 1);
  }
}

}  // namespace
