#pragma once
// The condition class of an observation: the row of the code table that describes the
// observation record, and from it the full code (main code, the characterisation letters the
// table distinguishes and the class digit). The classification only looks: it works on its own
// copy of the record, so a caller that builds a line afterwards writes what was read.
#include <array>
#include <optional>
#include <string>

#include "core/records.h"

namespace Module1 {

struct Klassering {
  std::string code;   // the full code, or the fallback built from the record
  int rij = -1;       // the code-table row that fitted; -1 when none did
  bool terugval = false;  // no row fitted: the code is the fallback
};

// Whose eyes an observation is classified for: the function in force (the viewer function shows
// the end line of a continuous defect in class 1 of its main code, and takes a row of two zero
// quantifications whatever its characterisations), or the observation as the crew coded it,
// whatever the function (the figures of the search index, which must not depend on who made them).
enum class Klasseringsblik { functie_in_werking, gecodeerd };

// Classifies `waarneming` against `codetabel` under the standard in force (reloading the table
// first when the standard, language or method changed). `vorige_code` is the code in force before
// the call: the end line of a continuous defect in the viewer function is held against it when no
// row fits.
Klassering toestandsklasse_van(const Waarrecord& waarneming, const std::string& vorige_code,
                               Klasseringsblik blik = Klasseringsblik::functie_in_werking);

// While one lives, the code-table rows of each main code are searched out once and kept, not for
// every observation: a reader that classifies the many observations of one pipe opens one. A
// table loaded again meanwhile is searched again.
class Klasseringsronde {
 public:
  Klasseringsronde();
  ~Klasseringsronde();
  Klasseringsronde(const Klasseringsronde&) = delete;
  Klasseringsronde& operator=(const Klasseringsronde&) = delete;
};

// The current observation record classified: `waarnemingscode` becomes the full code and `rij`
// the row that fitted (unchanged when none did). The record itself is not changed.
void toestandsklasse_bepalen(int& rij);
// The same without the row, as the file reader and the tree rows call it.
void toestandsklasse_bepalen();

// Joint-width class 1 to 5 of an open joint from the width, the pipe's material code (AX PVC-U,
// AG and AH concrete, any other), its height text in mm and its joint type ("A" tongue and groove).
void voegklasse_bepalen(double breedte, const std::string& materiaal, const std::string& hoogte, int& klasse,
                        const std::string& verbinding);
// The joint-width class limits t0..t4 (mm) of a pipe: PVC-U ("AX") by its height, concrete ("AG",
// "AH") by its height and joint type ("A" tongue and groove, any other the other table); none for
// a material without a table.
using Voeggrenzen = std::array<double, 5>;
std::optional<Voeggrenzen> voeggrenzen(const std::string& materiaal, const std::string& hoogte,
                                       const std::string& verbinding);
Voeggrenzen voeggrenzen_pvc(const std::string& hoogte);
Voeggrenzen voeggrenzen_beton_vaar_moer(const std::string& hoogte);
Voeggrenzen voeggrenzen_beton_overig(const std::string& hoogte);
void voegklasse_pvc(const std::string& hoogte, double breedte, int& klasse);
void voegklasse_beton(const std::string& hoogte, double breedte, int& klasse, const std::string& verbinding);
void voegklasse_beton_vaar_moer(const std::string& hoogte, double breedte, int& klasse);
void voegklasse_beton_overig(const std::string& hoogte, double breedte, int& klasse);
// The class of a value among the ascending limits t0..t4: below t1 class 1, [t1, t2) class 2,
// [t2, t3) class 3, [t3, t4) class 4, from t4 on class 5. Each class runs up to the next limit, so
// no value falls between two classes.
void klasse_uit_grenzen(double waarde, double t0, double t1, double t2, double t3, double t4, int& klasse);

}  // namespace Module1
