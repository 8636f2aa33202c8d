#pragma once
// What the Fennolux settings window keeps apart from its controls: the format presets, the stored
// values with their defaults, and the named settings sets (".FNX") in the user's own folder.
#include <array>
#include <optional>
#include <string>

namespace fennolux {

// A format preset: image size, bit-rate level and bit rate, written in that order.
struct Voorinstelling {
  const char* naam;
  int formaat;
  int niveau;
  long bitrate;
};
inline constexpr std::array<Voorinstelling, 6> kVoorinstellingen{{{"VideoCD", 23, 41, 1150000},
                                                                  {"Movie Quality", 23, 42, 2000000},
                                                                  {"TV Quality", 23, 42, 1500000},
                                                                  {"Presentation", 23, 42, 1500000},
                                                                  {"WEB Quarter Size", 24, 43, 500000},
                                                                  {"Video Email", 24, 41, 256000}}};
inline constexpr int kCustom = 6;  // the free format's place in the preset list
inline constexpr std::array<int, 6> kSchuifMaximum{127, 255, 127, 127, 3, 3000};
// The control property each picture slider writes; the sixth writes none.
inline constexpr std::array<int, 5> kSchuifEigenschap{117, 114, 141, 137, 138};

// The stored values "Zetten" applies; a missing key, or one that holds no number or a value the
// control cannot take, gives the default (half the slider's maximum, half to even; input 0; on
// top 1).
int schuif_opgeslagen(int n);
int ingang_opgeslagen();
int bovenop_opgeslagen();

// A settings set as its twelve lines hold it. What a line of a file read does not give is empty.
struct Instellingset {
  std::array<std::optional<int>, 6> schuif;
  std::optional<int> ingang;
  std::optional<int> bovenop;
  std::optional<int> voorinstelling;  // -1 .. 6
  std::optional<std::string> formaat;  // "" or an entry of the size list
  std::optional<std::string> niveau;   // "" or an entry of the level list
  std::optional<std::string> bitrate;
};
// The file's bytes: twelve lines each ended by CR LF. Every field must be given.
std::string set_tekst(const Instellingset& s);
// Lines that are missing or hold what the line cannot take are skipped; the rest loads.
Instellingset set_lezen(const std::string& inhoud);

// The folder of the sets: the user's own.
std::string setmap();
// Asks for the set's name and writes `inhoud` there through a new file and a rename. Nothing is
// written on cancel or an empty answer, a name that is not bare ("Geen geldige naam: <naam>"),
// or a replacement the user refuses; a failing write is shown.
void set_opslaan(const std::string& inhoud);
// The bytes of the set `naam` in the sets folder; none, after "Bestand bestaat niet", when the
// name is empty or not bare or the file is not there.
std::optional<std::string> set_openen(const std::string& naam);

}  // namespace fennolux
