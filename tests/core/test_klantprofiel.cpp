/*
 * Checks which behaviours a customer profile word switches on. The helper ja puts one word to a
 * list of yes/no questions and collects the names of those answered with yes, so a case can
 * compare the whole set at once. The first test does this for known, unknown and differently cased
 * words, together with the placement from type9_plaatsing. The second calls the overloads without
 * an argument, which read the word from the shared Module1 state.
 */
#include <gtest/gtest.h>

#include "core/klantprofiel.h"
#include "core/module1.h"

#include <map>
#include <set>

namespace {
namespace kp = Module1::klantprofiel;
using P = kp::Type9Plaatsing;

// Every yes/no question by name, for one word.
std::set<std::string> ja(const std::string& w) {
  // Building the map calls each listed question straight away with the same word. A question left
  // out of this list is not covered by the first test, so a new one has to be added here as well.
  const std::map<std::string, bool> vragen = {
      {"opstart_type14", kp::opstart_type14(w)},
      {"helling_instant_bij_type7", kp::helling_instant_bij_type7(w)},
      {"eigen_videoteller", kp::eigen_videoteller(w)},
      {"afstand2_ook_zetten", kp::afstand2_ook_zetten(w)},
      {"profielknoppen_voertuig1", kp::profielknoppen_voertuig1(w)},
      {"overlay_leeg_na_wissen", kp::overlay_leeg_na_wissen(w)},
      {"overlay_wit_zwart_bij_start", kp::overlay_wit_zwart_bij_start(w)},
      {"hellingveld_type2", kp::hellingveld_type2(w)},
      {"camera_timer_leest", kp::camera_timer_leest(w)},
      {"rapport_voettekst_1", kp::rapport_voettekst_1(w)},
      {"rapport_voettekst_2", kp::rapport_voettekst_2(w)},
      {"rapport_profiel_c", kp::rapport_profiel_c(w)},
      {"rapport_profiel_d", kp::rapport_profiel_d(w)},
  };
  std::set<std::string> uit;
  // Only the names answered with yes are kept, so an unexpected yes fails the comparison just as a
  // missing one does, and the failure output shows the names.
  for (const auto& [naam, antwoord] : vragen)
    if (antwoord) uit.insert(naam);
  return uit;
}
}  // namespace

TEST(Klantprofiel, EveryWordAnswersItsOwnVariantsAndNoOther) {
  struct Geval {
    std::string woord;
    std::set<std::string> ja;
    P plaatsing;
  };
  // An empty set means that no question says yes, yet the placement may still differ: profiel_8
  // has no yes but gets P::normaal. Letter case counts separately per question: "PROFIEL_6" still
  // clears the overlay, but its placement falls back from P::verwisseld to P::geen.
  const Geval gevallen[] = {
      {"profiel_1", {"opstart_type14"}, P::verwisseld},
      {"profiel_2", {"helling_instant_bij_type7"}, P::verwisseld},
      {"profiel_3", {"eigen_videoteller"}, P::regels},
      {"profiel_4", {"eigen_videoteller", "afstand2_ook_zetten"}, P::verwisseld},
      {"profiel_5", {"profielknoppen_voertuig1"}, P::verwisseld},
      {"profiel_6", {"overlay_leeg_na_wissen"}, P::verwisseld},
      {"profiel_7", {"overlay_leeg_na_wissen", "overlay_wit_zwart_bij_start"}, P::verwisseld},
      {"profiel_8", {}, P::normaal},
      {"profiel_9", {"hellingveld_type2"}, P::geen},
      {"profiel_10", {"camera_timer_leest"}, P::geen},
      {"profiel_a", {"rapport_voettekst_1"}, P::geen},
      {"profiel_b", {"rapport_voettekst_2"}, P::geen},
      {"profiel_c", {"rapport_profiel_c"}, P::geen},
      {"profiel_d", {"rapport_profiel_d"}, P::geen},
      // nothing else selects anything; only the clearing rule ignores letter case
      {"", {}, P::geen},
      {"profiel_11", {}, P::geen},
      {"profiel_1 ", {}, P::geen},
      {"PROFIEL_1", {}, P::geen},
      {"PROFIEL_6", {"overlay_leeg_na_wissen"}, P::geen},
      {"Profiel_7", {"overlay_leeg_na_wissen"}, P::geen},
      {"PROFIEL_A", {}, P::geen},
  };
  for (const auto& g : gevallen) {
    EXPECT_EQ(ja(g.woord), g.ja) << g.woord;
    EXPECT_EQ(kp::type9_plaatsing(g.woord), g.plaatsing) << g.woord;
  }
}

TEST(Klantprofiel, QuestionsWithoutAWordAskTheProfileInForce) {
  auto& s = Module1::state();
  // Checked before a word is assigned here, so it relies on the state not already holding
  // profiel_10.
  EXPECT_FALSE(kp::camera_timer_leest());
  s.klantprofiel = "profiel_10";
  EXPECT_TRUE(kp::camera_timer_leest());
  EXPECT_FALSE(kp::opstart_type14());
  // Changing the state is enough to change the next answer; profiel_3 gives P::regels, the same as
  // when the word is passed directly.
  s.klantprofiel = "profiel_3";
  EXPECT_EQ(kp::type9_plaatsing(), P::regels);
}
