/*
 * Answers questions about a profile word by comparing it with fixed words. The questions come in
 * pairs: the form with a word holds the rule, the form without one passes the word from the state
 * through in_gebruik, so a rule changes in one place. The state is read again at each call, so a
 * new word counts from the next question on. Comparisons that ignore letter case first convert the
 * word, and their literal must be written in that same case.
 */
#include "core/klantprofiel.h"

#include "core/module1.h"
#include "platform/cp1252.h"
#include "platform/settings.h"

#include <algorithm>
#include <cctype>

namespace Module1::klantprofiel {
namespace {

// Refers to the field in the state itself, not to a copy, so it follows any later change of the
// setting.
const std::string& in_gebruik() { return state().klantprofiel; }

// Compares the characters, not the pointers, because `woord` is a std::string; letter case counts.
bool een_van(const std::string& woord, std::initializer_list<const char*> woorden) {
  return std::any_of(woorden.begin(), woorden.end(), [&](const char* w) { return woord == w; });
}

// The lambda takes unsigned char because std::tolower is undefined for the negative values that a
// signed char gives above 127. The caller's text is untouched, as `s` is a copy.
std::string klein(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool opstart_type14(const std::string& woord) { return woord == "profiel_1"; }
bool opstart_type14() { return opstart_type14(in_gebruik()); }

bool helling_instant_bij_type7(const std::string& woord) { return woord == "profiel_2"; }
bool helling_instant_bij_type7() { return helling_instant_bij_type7(in_gebruik()); }

// No word stands in two of the tests, so their order does not affect the result. "profiel_5" fails
// the first two and is found in the list, giving `verwisseld`; an empty word falls through to
// `geen`.
Type9Plaatsing type9_plaatsing(const std::string& woord) {
  if (woord == "profiel_8") return Type9Plaatsing::normaal;
  if (woord == "profiel_3") return Type9Plaatsing::regels;
  if (een_van(woord, {"profiel_1", "profiel_2", "profiel_4", "profiel_5", "profiel_6", "profiel_7"}))
    return Type9Plaatsing::verwisseld;
  return Type9Plaatsing::geen;
}
Type9Plaatsing type9_plaatsing() { return type9_plaatsing(in_gebruik()); }

// Both words also choose a placement in type9_plaatsing, and "profiel_4" answers
// afstand2_ook_zetten too, so changing a word here means changing it there.
bool eigen_videoteller(const std::string& woord) { return een_van(woord, {"profiel_3", "profiel_4"}); }
bool eigen_videoteller() { return eigen_videoteller(in_gebruik()); }

bool afstand2_ook_zetten(const std::string& woord) { return woord == "profiel_4"; }
bool afstand2_ook_zetten() { return afstand2_ook_zetten(in_gebruik()); }

bool profielknoppen_voertuig1(const std::string& woord) { return woord == "profiel_5"; }
bool profielknoppen_voertuig1() { return profielknoppen_voertuig1(in_gebruik()); }

// "Profiel_7" is accepted here, while overlay_wit_zwart_bij_start wants the exact "profiel_7".
bool overlay_leeg_na_wissen(const std::string& woord) {
  const std::string w = klein(woord);
  return w == "profiel_6" || w == "profiel_7";
}
bool overlay_leeg_na_wissen() { return overlay_leeg_na_wissen(in_gebruik()); }

bool overlay_wit_zwart_bij_start(const std::string& woord) { return woord == "profiel_7"; }
bool overlay_wit_zwart_bij_start() { return overlay_wit_zwart_bij_start(in_gebruik()); }

bool hellingveld_type2(const std::string& woord) { return woord == "profiel_9"; }
bool hellingveld_type2() { return hellingveld_type2(in_gebruik()); }

bool camera_timer_leest(const std::string& woord) { return woord == "profiel_10"; }
bool camera_timer_leest() { return camera_timer_leest(in_gebruik()); }

// Made once, at the first call; the reference stays valid until the program ends.
const std::string& rapport_voettekst_1_woord() {
  static const std::string woord = "profiel_a";
  return woord;
}
const std::string& rapport_voettekst_1_naam() {
  static const std::string naam = "Profiel A";
  return naam;
}
// Compares with the key, not with the caption name, so "Profiel A" gives false.
bool rapport_voettekst_1(const std::string& woord) { return woord == rapport_voettekst_1_woord(); }
bool rapport_voettekst_1() { return rapport_voettekst_1(in_gebruik()); }
bool rapport_voettekst_2(const std::string& woord) { return woord == "profiel_b"; }
bool rapport_voettekst_2() { return rapport_voettekst_2(in_gebruik()); }
// Accepts "Profiel_B" as well, where rapport_voettekst_2 needs "profiel_b" exactly.
bool voorwoord_profiel(const std::string& woord) { return platform::cp1252_hoofdletters(woord) == "PROFIEL_B"; }
bool voorwoord_profiel() { return voorwoord_profiel(in_gebruik()); }
bool rapport_profiel_c(const std::string& woord) { return woord == "profiel_c"; }
bool rapport_profiel_c() { return rapport_profiel_c(in_gebruik()); }
bool rapport_profiel_d(const std::string& woord) { return woord == "profiel_d"; }
bool rapport_profiel_d() { return rapport_profiel_d(in_gebruik()); }

bool helling_uitgeschaald(const std::string& woord) { return platform::cp1252_hoofdletters(woord) == "PROFIEL_HELLING_UITGESCHAALD"; }
bool helling_uitgeschaald() { return helling_uitgeschaald(in_gebruik()); }
bool helling_zonder_bedrijf(const std::string& woord) { return woord == "profiel_helling_zonder_bedrijf"; }
bool helling_zonder_bedrijf() { return helling_zonder_bedrijf(in_gebruik()); }

bool helling_pc_meting(const std::string& woord) { return platform::cp1252_hoofdletters(woord) == "PROFIEL_HELLING_PC"; }
bool helling_pc_meting() { return helling_pc_meting(in_gebruik()); }
// Word and type must belong together: "profiel_helling_stap_4" with type 10 gives false.
bool helling_stapmeting(const std::string& woord, int de_type) {
  return (de_type == 4 && woord == "profiel_helling_stap_4") || (de_type == 10 && woord == "profiel_helling_stap_10");
}
bool helling_stapmeting(int de_type) { return helling_stapmeting(in_gebruik(), de_type); }
bool helling_graden(const std::string& woord) { return platform::cp1252_hoofdletters(woord) == "PROFIEL_HELLING_GRADEN"; }
bool helling_graden() { return helling_graden(in_gebruik()); }

std::string xml_bedrijf(const std::string& woord) {
  const std::string groot = platform::cp1252_hoofdletters(woord);
  // Both sides are put in capitals for the comparison, but the setting is read under the spelling
  // in this list: "PROFIEL_XML_2" looks up "profiel_xml_2". A profile without a stored company
  // gives the same empty text as an unknown word.
  for (const char* profiel : {"profiel_xml_1", "profiel_xml_2", "profiel_xml_3"})
    if (groot == platform::cp1252_hoofdletters(profiel)) return platform::GetSetting("Kartodeel_EN", "frm_XML", profiel, "");
  return {};
}
std::string xml_bedrijf() { return xml_bedrijf(in_gebruik()); }

}  // namespace Module1::klantprofiel
