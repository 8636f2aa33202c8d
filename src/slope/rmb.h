#pragma once
// The measurement file (.RMB) beside an inspection file: a header line, then per measured pipe its
// pipe record followed by one *MRIO record per sample, each line of fixed width.
#include <string>
#include <string_view>

namespace slope {

// The measurement file of the slope data at `hellingbestand`: its name less the last four
// characters, ".RMB" after it (X.HEL gives X.RMB, X_ALG.HEL gives X_ALG.RMB).
std::string rmb_bestandsnaam(const std::string& hellingbestand);

// The header line: the first 257 characters of the inspection file's first line, "|", and the
// inspection file's name right-aligned in 64 (a longer name keeps its last 64 characters).
std::string rmb_kopregel(std::string_view eerste_regel, std::string_view inspectiebestand);

// The 270-character *MRIO record of one pipe with its constant parts in place: the separators,
// "2", the pipe id (30 characters) and the date (10), "C", "B", "-3"; the sample's parts blank.
std::string mrio_sjabloon(std::string_view riool_id, std::string_view datum);

// Fills a record made by mrio_sjabloon with a sample: its distance (m) with two decimals in
// positions 7-12 and its level in millimetres in 102-111, each right-aligned. False, the record
// untouched, when the distance does not fit its six positions (1000 m and more).
bool mrio_invullen(std::string& record, double afstand, double niveau_m);

}  // namespace slope
