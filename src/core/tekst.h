#pragma once
// Small text helpers over Windows-1252 bytes that the whole core shares.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {

// Leading and trailing blanks removed (blanks only, as Trim does).
std::string_view bijsnijden_view(std::string_view tekst);
std::string bijsnijden(std::string_view tekst);

// Splits at every separator; an empty text gives one empty field. The views point into `tekst`.
std::vector<std::string_view> splitsen_views(std::string_view tekst, char scheiding);
// The same into `velden`, emptied first: a reader that splits line after line reuses its room.
void splitsen_views(std::string_view tekst, char scheiding, std::vector<std::string_view>& velden);
std::vector<std::string> splitsen(std::string_view tekst, char scheiding);
// The positions of the first `max` separators in `tekst`, in order, into `posities`; returns how
// many there are (at most `max`). One pass over the text many bytes at a time, however short the
// fields: a record line of some fifty fields costs a pass, not a search per field.
size_t scheidingen_zoeken(std::string_view tekst, char scheiding, uint32_t* posities, size_t max);
// How many separators `tekst` holds, counted up to `max` (the count stops there).
size_t scheidingen_tellen(std::string_view tekst, char scheiding, size_t max);

// The lines of a small text file: a line ends at LF (a CR before it belongs to the line end), and
// a last line without one counts.
std::vector<std::string> regels_splitsen(std::string_view inhoud);
// The same as views into `inhoud`.
std::vector<std::string_view> regels_views(std::string_view inhoud);

// Every occurrence of `wat` replaced by `door`, left to right.
void alles_vervangen(std::string& s, std::string_view wat, std::string_view door);

// Whether the text ends in `staart`, letter case ignored (extensions).
bool eindigt_op(std::string_view s, std::string_view staart);

}  // namespace Module1
