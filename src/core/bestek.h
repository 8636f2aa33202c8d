#pragma once
// The contract data of an inspection file (client, contract, inspectors, the performing firm,
// the scope of the inspection and a model name), kept per file in bestek.cfg in the per-user
// folder: one record a line, 20 fields joined by ",", every record 689 characters so that it can
// be written over in place. The contract data window edits a record; the list composer's cover
// sheet reads it by the same lookup.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bestand_schrijven.h"

namespace Module1 {

inline constexpr size_t kBestekVeld = 30;      // fields 0 to 18
inline constexpr size_t kBestekOpties = 100;   // field 19
inline constexpr size_t kBestekRecord = 19 * (kBestekVeld + 1) + kBestekOpties;  // 689
inline constexpr int64_t kBestekMinimum = 360;  // a shorter file is not searched
inline constexpr size_t kBestekRegels = 17;
inline constexpr size_t kBestekOptieAantal = 12;

struct Bestekrecord {
  std::string sleutel;                              // field 0: the file's name (bestek_sleutel)
  std::array<std::string, kBestekRegels> regels;    // fields 1 to 17: the window's seventeen lines
  std::string model;                                // field 18
  std::array<int, kBestekOptieAantal> opties{};     // field 19: 0 or 1 each
};

// The key of an inspection file: its name without folder and without its last four characters.
std::string bestek_sleutel(const std::string& pad);
// A text as fields 0 to 18 hold it: trimmed, right-aligned in 30, a longer one keeping its last
// 30. A "," becomes a blank, so no field of the record can shift.
std::string bestekveld(std::string_view tekst);
// Field 19: " 0|" or " 1|" per option, trimmed, right-aligned in 100.
std::string bestekopties(const std::array<int, kBestekOptieAantal>& opties);
// The record line without its line end: always kBestekRecord characters.
std::string bestekrecord_bouwen(const Bestekrecord& record);

struct Bestekvondst {
  int64_t positie = 0;  // 1-based byte position of the record line
  std::string regel;    // the line as it stands
  Bestekrecord record;  // its fields, trimmed; fields the line lacks are empty
};
// The first record of `sleutel` in the text of bestek.cfg: field 0, trimmed and in upper case,
// equals the key as the record stores it (bestekveld), trimmed and in upper case. A text shorter
// than 360 bytes holds no record.
std::optional<Bestekvondst> bestekrecord_zoeken(std::string_view inhoud, std::string_view sleutel);

// bestek.cfg in the per-user folder.
std::string bestek_pad();
// The lookup in bestek.cfg; a missing or unreadable file holds no record.
std::optional<Bestekvondst> bestekrecord_lezen(std::string_view sleutel);

// Saves `record`: over the line at `positie` when that line still holds the record's key,
// otherwise over the record the lookup finds, otherwise appended. The file is written whole
// through the safe writer. `positie` receives the record's position when written; a failure has
// been shown with the file's name.
SchrijfUitkomst bestekrecord_opslaan(const Bestekrecord& record, int64_t& positie);

}  // namespace Module1
