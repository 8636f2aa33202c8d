#pragma once
// The customer profiles: the setting `klantprofiel` of the inspection window chooses variants of
// the overlay, the start-up, the slope window, the profiler buttons and the report sheets. This is
// the one table of the profile words; every reader asks its question here. A question compares
// the word exactly, except where it says otherwise. Empty or any other word selects nothing.
#include <string>

namespace Module1 {

namespace klantprofiel {

// How the overlay texts of data-unit type 9 are placed.
enum class Type9Plaatsing {
  geen,        // no profile: nothing is sent
  normaal,     // at (column, row)
  verwisseld,  // row and column exchanged, row first
  regels,      // into the line buffer, whose lines are sent whole
};

// Each question reads the profile in force (`state().klantprofiel`) unless a word is given.
// Data unit type 14 gets its restart and display switches at start-up.
bool opstart_type14(const std::string& woord);
bool opstart_type14();
// Type 7's slope command opens the live slope window instead of the type's own.
bool helling_instant_bij_type7(const std::string& woord);
bool helling_instant_bij_type7();
// Placement of the overlay texts of type 9.
Type9Plaatsing type9_plaatsing(const std::string& woord);
Type9Plaatsing type9_plaatsing();
// The data unit keeps its own video counter (the program does not write it).
bool eigen_videoteller(const std::string& woord);
bool eigen_videoteller();
// Type 9 presets its second counter as well when the distance is set.
bool afstand2_ook_zetten(const std::string& woord);
bool afstand2_ook_zetten();
// The vehicle-1 rule of the profiler buttons.
bool profielknoppen_voertuig1(const std::string& woord);
bool profielknoppen_voertuig1();
// After an observation text is cleared the overlay stays empty unless `Altijd F7` is "1".
// Compared without letter case.
bool overlay_leeg_na_wissen(const std::string& woord);
bool overlay_leeg_na_wissen();
// Types 4 and 10 switch their overlay colours at start-up.
bool overlay_wit_zwart_bij_start(const std::string& woord);
bool overlay_wit_zwart_bij_start();
// Type 2's inclination field is placed at start-up.
bool hellingveld_type2(const std::string& woord);
bool hellingveld_type2();
// The camera timer reads the distance every second.
bool camera_timer_leest(const std::string& woord);
bool camera_timer_leest();
// The report sheets: the first and the second profile footer of every printed page, and the
// sheet layouts of customers C and D.
bool rapport_voettekst_1(const std::string& woord);
bool rapport_voettekst_1();
bool rapport_voettekst_2(const std::string& woord);
bool rapport_voettekst_2();
// The second profile has a foreword letter of its own (compared in capitals).
bool voorwoord_profiel(const std::string& woord);
bool voorwoord_profiel();
// The word of the first profile, which also names the customer model whose intervention and
// maximum-class lists the list composer offers.
const std::string& rapport_voettekst_1_woord();
// That profile as the user reads it in captions ("Profiel A"), where the word above is the key
// the setting holds.
const std::string& rapport_voettekst_1_naam();
bool rapport_profiel_c(const std::string& woord);
bool rapport_profiel_c();
bool rapport_profiel_d(const std::string& woord);
bool rapport_profiel_d();
// The slope viewer starts on "Uitgeschaald" (compared in upper case), and its printed page carries
// no company line (exact).
bool helling_uitgeschaald(const std::string& woord);
bool helling_uitgeschaald();
bool helling_zonder_bedrijf(const std::string& woord);
bool helling_zonder_bedrijf();
// The live slope recording: a Tolm-family unit samples on the PC side (compared in upper case);
// step mode for data-unit type 4 or 10 (exact, each type its own word); the Dumo units deliver
// degrees (compared in upper case).
bool helling_pc_meting(const std::string& woord);
bool helling_pc_meting();
bool helling_stapmeting(const std::string& woord, int de_type);
bool helling_stapmeting(int de_type);
bool helling_graden(const std::string& woord);
bool helling_graden();
// The company of an inspector whose header names no company in the Belgian XML: the firm that
// the installation configured for its profile (settings section "frm_XML", the profile word as
// key) under the words "profiel_xml_1" to "profiel_xml_3", compared without letter case; empty
// for any other word.
std::string xml_bedrijf(const std::string& woord);
std::string xml_bedrijf();

}  // namespace klantprofiel

}  // namespace Module1
