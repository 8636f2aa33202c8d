#pragma once
// The observation table of the pipe or manhole evaluated last, and what the evaluation and the
// strip share beside it. The reports, exports, advice and lifetime model read the table; the
// observation entry reads the stop distances; the strip's outline sets its geometry.
#include <array>

#include "platform/waarde.h"

namespace Module1 {

inline constexpr int kTabelRijen = 501;     // rows 0-500; at most 500 are filled, an empty row follows
inline constexpr int kTabelKolommen = 24;
using Tabelrij = std::array<platform::Waarde, kTabelKolommen>;

struct Evaluatiestaat {
  // One row per observation the strip shows, from row 0 without gaps; every cell empty, a text or
  // a number.
  std::array<Tabelrij, kTabelRijen> waarnemingentabel;
  // Stop distances of side 1 and side 2 of the object evaluated last (50 for a manhole); the
  // observation entry refuses new observations beyond them. 0: no limit.
  double eind_knooppunt = 0;
  double begin_knooppunt = 0;
  // The strip: twips per metre, y of distance 0, x of the centre line, a third of its width.
  // Zero until the outline is drawn.
  double tekening_schaal = 0;
  double tekening_begin = 0;
  double tekening_midden = 0;
  double tekening_breedte = 0;
  // The live camera distance: a number after a read from the data unit, the text typed (such as
  // "12.50") after a correction by hand.
  platform::Waarde huidige_afstand;
};
Evaluatiestaat& evaluatie();

// Every cell of the table empty.
void waarnemingentabel_legen();
// Rows filled: the first row whose code (column 2) is empty.
int waarnemingentabel_rijen();
// The live distance as a number, written with "." or ",".
double huidige_afstand_getal();

}  // namespace Module1
