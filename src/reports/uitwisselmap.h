#pragma once
// The exchange folder: the data files of the open management drawing gathered into its subfolder
// Uitwisseling, for another office. The command counts which files of the fixed list (and the
// weight files) are present and which changed since the last exchange, asks, and copies them.
// The management folder's own files are never touched; what the last exchange copied is kept in a
// list beside the copies, by size and time of change.
#include <string>
#include <vector>

namespace Rapport {

inline constexpr const char* kUitwisselmap = "Uitwisseling";
inline constexpr const char* kUitwisselstand = "uitwisseling_stand.txt";
inline constexpr int kEerstTekeningOpenen = 720;  // message: open a drawing first
inline constexpr int kDoorgaanMetUitwisselen = 721;  // message: go on with the exchange?

// The fixed names, in their order.
const std::vector<std::string>& vaste_uitwisselingsbestanden();

struct Uitwisselbestand {
  std::string naam;  // as listed
  std::string bron;  // the file found; empty when absent
  bool gewijzigd = false;
};

// The list for the management folder `map`: the fixed names, then its *.gew files by name. Each
// entry is looked for regardless of letter case in the management folder; "rio3wijz" also as
// "rio3wijz.txt"; the measures files the planning writes into the per-user folder `gebruikersmap`
// are taken from there when the management folder lacks them. "Changed": absent from the list of
// the last exchange, or another size or time of change.
std::vector<Uitwisselbestand> uitwisseling_inventariseren(const std::string& map, const std::string& gebruikersmap);

// The three-line count message.
std::string uitwisseling_telling(const std::vector<Uitwisselbestand>& lijst);

// Copies every present file into the exchange folder under its own name, each through a new file
// renamed over the old copy, and records what was copied. Each failure is told at once (the
// reason, then the file) and the next file goes on. Returns the number copied.
int uitwisseling_kopieren(const std::string& map, const std::vector<Uitwisselbestand>& lijst);

// The command of the Info menu on the open management drawing.
void mnu_info_uitwisseling();

}  // namespace Rapport
