#pragma once
// What a click on the diagram strip works out: the inspection direction turned over, and the
// film's time at the clicked distance from the table that ties observations to their films.
#include <array>
#include <optional>
#include <string>

#include "core/records.h"
#include "observation/waarnemingen_ordenen.h"


namespace diagram {

// " " or "1" becomes "2"; any other value "1".
std::string richting_omkeren(const std::string& inspectierichting);

// Whether a click at (X, Y) lies on the inspection-direction arrow of a strip of W × H.
bool op_richtingpijl(double X, double Y, double W, double H);

struct Filmtijd {
  std::optional<double> tijd;  // seconds at the distance; none when no two rows enclose it
  double laatst_gelezen = 0;   // the last time read by the search
  std::string filmpje;         // the film of the enclosing row (trimmed); empty when none
};
// The time at distance h, interpolated between the two rows whose distances enclose it
// (strictly); rows of equal distance at h give the first row's time. The search ends at the
// first empty row.
Filmtijd filmtijd_zoeken(const std::array<Module1::Filmpositie, 1001>& film_posities, double h);

// The size in twips of the enlarged scanner image at zoom n (1 to 4).
inline double vergroting_breedte(int n) { return n * 1024.0; }
inline double vergroting_hoogte(int n) { return n * 512.0; }

}  // namespace diagram
