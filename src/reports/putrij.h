#pragma once
// The rows of a manhole's observation table as the manhole report prints them: the same row
// conventions as the pipe report's table, with the manhole's vertical reference point in place of
// the row's direction, the manhole codes with their own units and the manhole component column.
#include <optional>
#include <string>

#include "core/waarnemingentabel.h"
#include "reports/strengrapport.h"

namespace Rapport {

// The class or first quantification printed in the smaller font: under NEN one line below line 1,
// under NBN on line 1 itself (where the column header captions it).
struct Putsubtekst {
  double kolom = 0;
  bool onder = false;  // one line below line 1
  std::string tekst;
};

// The texts of one printed manhole row.
struct Putregel {
  std::string pijl;  // "^" for vertical reference point "A", else "v"
  Afstanden afstand;
  std::string hoofdcode, omschrijving;
  std::optional<Putsubtekst> sub;
  std::string putdeel, klok, video;
  std::string foto;       // the bare photo name: its width places the NEN photo text
  std::string fototekst;  // "PS_" names, or ""
  bool voeg = false;
  std::string doorlopend;  // NBN only
  std::string tijd;
  std::string kwantificering2;                 // NBN line 2, column 42
  std::optional<std::string> karakterisering;  // line 2
  std::optional<std::string> klasseregel;      // line 3
  std::string regel4;
};

// A row the program generated itself is not printed; a repaired one is.
bool putrij_overslaan(const Module1::Tabelrij& rij);

// The first quantification of a manhole code with its unit ("B= 600| H= 800 mm"); none for an
// empty quantification or a code without a unit.
std::optional<std::string> put_kwantificering1(const std::string& code, const std::string& kwant1,
                                               const std::string& kwant2);
// The second quantification under NBN with its unit, or "".
std::string put_kwantificering2(const std::string& code, const std::string& kwant2);

// The texts of a row. `veld9` is the manhole's vertical reference point, `putten_en` the setting
// "Putten_en" ("0": class, "1": first quantification). `keer_lengte` carries over from row to row.
Putregel putregel(const Module1::Tabelrij& rij, const std::string& veld9, bool nbn, const std::string& putten_en,
                  double& keer_lengte);

// The setting "Putten_en" as it stands now ("1" when missing).
std::string putten_en();

}  // namespace Rapport
