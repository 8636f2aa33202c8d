#pragma once
// Completing an observation: "Klaar" checks the entry once more, fills the observation record
// from the window, classifies it, builds its *WAAR line and rewrites that line in place in the
// inspection file. The tree node takes the new line only once the file holds it, so tree and file
// never disagree; a refused or failed write leaves both as they were and the window open.
// "Klaar+foto" takes the same checks and then the photo sequence, which names the photo and comes
// back here.
#include <array>
#include <string>
#include <utility>

#include "observation/codewandeling.h"

namespace platform {
class Boom;
}

namespace Module1 {

// The record's two clock fields from the picker: blank when it is hidden or not in use, "12" and
// "12" for the whole circumference, else the first mark and (with two or more marks) the second,
// each its number 1-12 without a leading zero.
std::pair<std::string, std::string> klokvelden(bool picker_zichtbaar, const Klokkiezer& k);
// Codes that need two clocks under the Belgian standard.
bool twee_klokken_verplicht(const std::string& code);

// The quantity rules of AEC and AEF on the two measured-value boxes.
struct Hoeveelheden {
  bool verder = true;
  Focus focus = Focus::blijft;  // the box to correct when not
  bool meet2_legen = false;     // the second box is emptied (AEC "A", or AEC "C" refused)
};
Hoeveelheden hoeveelheden_controleren(const std::string& code, const std::string& kar1, const std::string& meet1,
                                      const std::string& meet2);

// A number typed with a decimal comma is stored with ".": "5,9" becomes "5.9". Texts that are not
// a plain number stay as typed.
std::string decimale_punt(const std::string& tekst);
// Measured value n (0 or 1) of a code as its field stores it: a number as typed with "." as the
// decimal sign (no "+", no sign on a zero), any other text with a decimal comma made a point.
std::string meetwaarde_veldtekst(const std::string& code, int n, const std::string& tekst);
// Message: the text typed does not fit the field it goes into; the field's width follows it.
inline constexpr int kMeldingTeLang = 1001;
// BAJA keeps its second measured value only from 6 up.
bool baja_kwan2_vervalt(const std::string& code, const std::string& kwan2);
// The line as a stationary-camera inspection stores it: no distance (characters 7-12), no
// continuous-defect marker (16) or number (18-19).
std::string zonder_afstand(std::string regel);
// "99" into the record's continuous-defect number when the chosen code's node row is flagged as
// continuous; true when set.
bool meelopers_bepalen(const std::string& knoopsleutel);

// The window's boxes that Klaar stores besides the walk's screen state.
struct Klaarinvoer {
  int index = 0;                      // 0 Klaar, 1 Klaar+foto
  std::array<std::string, 4> data;    // Text1(0)-Text1(3): distance, photo, digital video, video time
  // The captions of the distance and the two measured values (Label1(0), Label1(4), Label1(5)),
  // which name a field that refuses a text.
  std::array<std::string, 3> namen{"Afstand:", "Meetwaarde 1:", "Meetwaarde2:"};
};

// The fields the file holds as numbers: the distance (empty only for a stationary-camera file,
// which stores none) and the measured values the code measures. The first that holds no number
// is said and gets the focus; true when all hold numbers.
bool getallen_controleren(const Klaarinvoer& invoer, const std::string& code, Waardatascherm& scherm);

enum class Klaaruitkomst {
  gestopt,     // a check or the write refused; the window stays open with the focus in the screen state
  foto,        // Klaar+foto: the photo sequence takes over
  opgeslagen,  // the line is in the file and in the tree
};

// Klaar and Klaar+foto on the current observation (the tree row `geselecteerde_rij` of `boom`).
Klaaruitkomst klaar(const Klaarinvoer& invoer, Codewandeling& wandeling, Waardatascherm& scherm,
                    const Klokkiezer& klok, platform::Boom* boom);

}  // namespace Module1
