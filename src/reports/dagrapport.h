#pragma once
// The day report of the open inspection file: its pipes gathered from the tree with their
// expected and inspected lengths, the inspection days in date order, and the two outputs, the
// report description (rapport.tmp) grouped per day by profile and dimensions, and the
// tab-separated file (Dagrapport_tab.txt) with one line per pipe. Lengths are summed in double
// precision: the client pays by these totals, and single precision loses centimetres.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Rapport {

// One pipe of the file; texts as they stand in its line unless said otherwise.
struct Dagrij {
  std::string id;          // pipe reference (field 0)
  std::string beginknoop;  // field 3
  std::string eindknoop;   // field 5
  std::string straat;      // field 9
  std::string datum;       // inspection date (field 17)
  std::string profiel;     // profile code (field 25)
  std::string hoogte;      // field 26
  std::string breedte;     // field 27
  double lengte = 0;       // expected length (field 24)
  double inspectie = 0;    // inspected length: greatest distance from the start plus from the end
};

// One pipe line (a *RIOO line, or a tree cell holding one) into a row.
Dagrij dagrij_uit_regel(std::string_view regel, double inspectie);

struct Dagbestand {
  std::vector<Dagrij> rijen;        // in tree order
  std::vector<std::string> dagen;   // the distinct dates in date order
  std::string bemalingsgebied;      // of the last pipe (field 13, trimmed)
  std::string tekening;             // of the last pipe (field 15, trimmed)
};

// The distinct dates of the rows in ascending order of year, month and day.
std::vector<std::string> dagen_ordenen(const std::vector<Dagrij>& rijen);

// How the walk reaches the inspection window's tree rows.
struct Dagboom {
  // Loads a pipe row's observation rows (it has none yet).
  std::function<void(platform::Knoop*)> lees_waarnemingen_in;
  // The greatest observation distances from the start and from the end of a pipe row.
  std::function<void(platform::Knoop*, double&, double&)> laatste_waarneming;
};

enum class Dagverzameling {
  gevonden,
  geen_bestand,    // no root row or a root without a path: the command ends silently
  geen_kinderen,   // the root has no children (message 58)
  geen_strengen,   // no pipe under the root ("No data")
};
// Every pipe row under the root, in order, its observations loaded where it has none yet.
Dagverzameling dagrijen_verzamelen(platform::Boom& boom, const Dagboom& toegang, Dagbestand& uit);

// A sum as the description prints it: cut to two decimals after rounding to six, "." as the
// decimal sign, "0.00" below 0.01 (negatives included).
std::string som_twee_decimalen(double som);
// A length or sum as the tab-separated file writes it: the locale's decimal sign, as many
// decimals as it needs after rounding to six ("12,5", "20").
std::string som_locale(double som);

// The day choice: entry 0 stands for every day, entry i + 1 for day i.
bool dag_gekozen(const std::vector<bool>& keuze, std::size_t dag);

// The opening part of the description: layout, titles, the file and the column captions, in the
// report language; in the customer report mode with the selection title and comment.
std::string dagrapport_kop();
// The day sections, the grand total and (with every day chosen) the overview by diameter.
std::string dagrapport_dagen(const Dagbestand& bestand, const std::vector<bool>& keuze);

// Dagrapport_tab.txt from its opening empty line; `vandaag` as "dd-mm-yyyy".
std::string dagrapport_tab(const Dagbestand& bestand, const std::vector<bool>& keuze, const std::string& vandaag);

}  // namespace Rapport
