#pragma once
// What the Quarnet class keeps outside its windows: its stored settings and the films it records.
// The encoder writes into a base name of this process in the per-user temporary folder; a stopped
// film is moved to the name asked for, or aside to a free name, and never overwrites a file.
#include <string>

namespace quarnet {

inline constexpr const char* kApp = "DLL_Quarnet_EN";
inline constexpr const char* kSectie = "Instellingen";

// A stored setting of the component, with its default.
std::string instelling(const std::string& sleutel, const std::string& standaard);
void instelling_opslaan(const std::string& sleutel, const std::string& waarde);
// A stored picture value (0..255); anything else counts as 128.
int beeldwaarde(const std::string& sleutel);
// A stored check-box value (0..2); anything else counts as 0.
int vinkwaarde(const std::string& sleutel);

// The folder of the component's library: "RteSdk.ini" lies beside it.
std::string componentmap();

// The encoder's base name for this process: "quarnet_<pid>" in the per-user temporary folder. The
// film is this name with ".mpg".
std::string opnamebasis();

// Moves the film without ever replacing a file: false when `naar` exists or the move fails (the
// film then stays where it was). Works across file systems.
bool film_verplaatsen(const std::string& van, const std::string& naar);

// Moves the film to the first free name "<basis>_<n>.mpg" beside it; that name, or empty when no
// move succeeded.
std::string film_opzij_zetten(const std::string& van, const std::string& basis);

}  // namespace quarnet
