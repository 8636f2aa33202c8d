#pragma once
// The explanation of the mark under the pointer on the diagram strip: which observation of the
// table lies in the column and at the distance under the pointer, its code texts and class, its
// place or extent, the panel's size and place, and which photo and tree row go with it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/codetabel.h"
#include "core/waarnemingentabel.h"
#include "diagram/strook.h"

namespace diagram {

// The tool tip of the strip at (X, Y − tekening_begin): message 23 over the driving-direction
// arrow's side, 22 over the inspection-direction arrow, 0 for none.
int strook_tooltip(double X, double Y_rel, double W, double H);

// The column of the grid under X (−8 to 14; a boundary belongs to the column on its right, u = 15
// to column 14); none outside the grid or on a strip never drawn.
std::optional<int> kolom_onder(double X, const Strookmaat& maat);

struct Kolomgroepen {
  std::string lijn;                  // compared with the code's second and third letters; empty: none
  std::vector<std::string> punten;   // compared with the code's letters from the second on
};
// The groups of a column; a manhole lacks "CA" in column 9 and "AN" in column 8.
Kolomgroepen kolomgroepen(int kolom, bool put);

enum class Treffer { geen, punt, uitgestrekt };
struct Zoekresultaat {
  int rij = -1;
  Treffer soort = Treffer::geen;
};
// The observation explained at distance d (metres, or manhole units) with tolerance t: the first
// point hit, else the first extent hit, over every filled row of the table. A manhole row is
// placed by the span of its part letter; a letter outside A-J has no span.
Zoekresultaat waarneming_zoeken(const std::array<Module1::Tabelrij, Module1::kTabelRijen>& tabel, double d, double t,
                                int kolom, bool put);

// M (main code), S (second line) and C (class text) of a full code from the code table; a later
// matching row replaces an earlier one. S is taken from its third character on.
struct Codeteksten {
  std::string M, S, C;
};
Codeteksten codeteksten(const std::string& code, const Module1::Codetabel& tabel);

struct Paneel {
  std::string tekst;   // Windows-1252, lines ended by CR LF
  double breedte = 0;  // twips
  double hoogte = 0;
  bool zichtbaar = false;
  int item = 0;        // tree row to select; 0 when none
  std::string foto;    // photo to show (trimmed); empty: the preview is emptied
  bool foto_stap = false;  // the photo step runs (visible panel, an item id in column 8)
};

// Builds the panel of a hit. `breedte` measures a text in the window's font, `regelhoogte` is the
// height of "H"; `afstand_van_item` gives the recorded distance of a tree row's observation line.
Paneel paneel_bouwen(const Module1::Tabelrij& rij, Treffer soort, bool put, double d, const Codeteksten& teksten,
                     const std::function<double(const std::string&)>& breedte, double regelhoogte,
                     const std::function<double(int)>& afstand_van_item, const std::string& decimaalteken);

// "###.00 m": two decimals with the locale's separator, no zero before it below 1.
std::string meters_tekst(double waarde, const std::string& decimaalteken);

// The manhole's photo: a bare name (no separator, "..", or drive) inside the photo folder, found
// regardless of letter case, as the name itself, with ".jpg" or ".bmp", or with "foto" before it
// (with ".jpg"); the last existing candidate wins. Empty when none exists.
std::string putfoto_zoeken(const std::string& fotomap, const std::string& naam);

}  // namespace diagram
