#pragma once
// The pipe report sheet: the layout of one sheet (frame, header box, the pipe sketch between its
// two shafts) and the pipe's data around it, in the Dutch and the Belgian layout. The window
// (forms/frm_tekst.h) keeps one set of the sheet's variables; everything here draws on the
// current report output (uitvoer.h) and reads the current pipe and header records.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/regel_sleutel.h"
#include "inspection/knoopsoort.h"

namespace platform {
class Boom;
class Knoop;
class Tekenvlak;
}  // namespace platform

namespace Rapport {

// The sheet window's variables: what it keeps of its settings and the layout of the current
// output. One set, reached through `strengblad()`; tests reset it.
struct Strengblad {
  // margins in percent as entered (Text9): left/right, top, bottom
  std::string marge_lr_invoer = "2.5";
  std::string marge_boven_invoer = "2.5";
  std::string marge_onder_invoer = "2.5";
  // 1 on screen, 0.3 while a print run lays out the head of a pipe's first page
  double bladfactor = 1;
  double schermfont_grootte = 8;
  // the ScaleHeight of the on-screen sheet (Picture1): the full preview takes its margins from it
  double picture1_schaalhoogte = 0;
  // points the list composer adds to the printer font of the sheets (its box for this list)
  double extra_punten = 0;

  double blad_breedte = 0, blad_hoogte = 0, rand_lr = 0, rand_boven = 0, rand_onder = 0;
  double vak_boven = 0, vak_links = 0, vak_midden = 0, vak_kolom = 0, vak_breedte = 0, vak_hoogte = 0;
  double gegevens_boven = 0;
  double regelhoogte = 0, tabel_links = 0, tabel_y = 0, teken_breedte = 0;
  // the points a printed observation table is set smaller than the body so that its columns end
  // inside the frame
  double tabel_verkleining = 0;
  // The manhole sheet's set: its data region always starts at the entered top margin, and its
  // table has the manhole's columns.
  bool put = false;
  // The lines of a printed Belgian data block that its first page no longer holds below the
  // drawing, each its texts at their left edges, in the points `blok_grootte`: they go on on a
  // page of their own before the table.
  std::vector<std::vector<std::pair<double, std::string>>> blok_vervolg;
  double blok_grootte = 0;
};
Strengblad& strengblad();

// The label of a field in the report language ("@labels_rapport", "@labels_riool"); "?_?" when
// the list lacks it.
std::string veldlabel(const char* sectie, int veld);

// A sheet margin as the layout reads it: a number from 0 to 25 (percent), written with "." or
// ","; an empty text, no number or a value outside that range counts as 2.5.
double marge_waarde(const std::string& tekst);
bool marge_geldig(const std::string& tekst);
// The margin text with its decimal sign made the locale's.
std::string marge_normaliseren(std::string tekst, const std::string& decimaalteken);
// A photo margin: a whole number of pixels from 0 up; anything else counts as "0".
std::string fotomarge_tekst(const std::string& tekst);

// The fixed layout of the sheets: customer profile C or the customer report mode.
bool vaste_indeling();
// Coded values of the Belgian block shown as their text alone: customer profiles A and B.
bool codeprofiel_ab();

// The layout of the current output (uitvoer().uitvoer_object) from its size and the margins.
void vasten(Strengblad& sb);
// Frame, header box, page footer of a printed page, the Belgian data block under NBN, and the
// pipe sketch.
void teken(Strengblad& sb);
// The texts of the sheet head (Dutch layout; on paper also under NBN beside the Belgian block).
void tekstrapport(Strengblad& sb);
// The Belgian data block: a bold title and one line per pipe field. On paper a label or value
// wider than its room goes on on as many lines as it needs; the lines the page no longer holds
// are kept in `sb.blok_vervolg`.
void tekstrapport_belgie(Strengblad& sb);
// The kept lines of the Belgian data block, each page begun by `nieuwe_pagina`, which leaves
// `sb.tabel_y` where the page's first line goes.
void belgisch_blok_vervolgen(Strengblad& sb, const std::function<void()>& nieuwe_pagina);

// The length dimension under the pipe by the longitudinal reference point (pipe field 16);
// none for a code other than "A" to "D".
struct Lengtemaat {
  double xs = 0, xe = 0;
};
std::optional<Lengtemaat> lengtemaat(const std::string& veld16, double x0, double k, double b);

// The size of the drawing's texts from `grootte` down, as far as they must shrink to keep to
// their places in the drawing (not below 6 points); measured on the current output.
double tekeningfont(Strengblad& sb, double grootte);
// The two lines beside the length line, the expected and the inspected length, as the data block
// prints them in the drawing's font `grootte`: their texts, left edge, tops and line height. The
// output's font is left in that size.
struct Lengteteksten {
  std::array<std::string, 2> regels;
  double x = 0;
  std::array<double, 2> y{};
  double regelhoogte = 0;
};
Lengteteksten lengteteksten(Strengblad& sb, double grootte);
// The stretch of the length line that the two lines take, a blank to spare on either side;
// measured in the font they are printed in. The output's font size is left as it was.
Lengtemaat lengtegat(Strengblad& sb);

// Which way the fall arrow points: towards the node whose depth (fields 32, 33) is the smaller.
enum class Valpijl { naar_eind, naar_begin, beide };
Valpijl valrichting(const std::string& veld32, const std::string& veld33);

// The composed texts of the Dutch block, from the current pipe record unless given.
using Rioolvelden = std::array<std::string, 48>;
// Material, shape and height, with " x " and the width unless the shape is circular ("A").
std::string maatregel(const Rioolvelden& r);
// Cleaning: message 271 for "A", 272 for "B", else "?? ".
std::string reiniging_tekst(const std::string& veld37);
// The general remark as printed (trimmed), or nothing: profile D blanks its first 15 characters;
// an empty remark or "geen" prints no line.
std::optional<std::string> opmerking_tekst(const std::string& veld45, bool profiel_d);
// The wall thickness as stored, or nothing when its number is 0.
std::optional<std::string> wanddikte_tekst(const std::string& veld40);
// The pipe-segment length: field 31 & " m" under NEN 3399; under NBN in millimetres (" mm"), a
// text that is not a number as stored, an empty field nothing.
std::string moflengte_tekst(const std::string& veld31, bool nbn);
// A depth with its absolute level: "1.95 (7.40 NAP)", or the depth alone.
std::string diepte_tekst(const std::string& diepte, const std::string& nap);

// One line of the Belgian block: header code, label and value. The purpose line (ABP) prints
// its label right after the code.
struct Belgische_regel {
  std::string code;
  std::string label;
  std::string waarde;
  bool label_na_code = false;
};
// The 44 lines of the Belgian block from the pipe and header records, in the report language.
std::vector<Belgische_regel> belgische_regels(const Rioolvelden& r, const std::array<std::string, 12>& alg);
// A photo ("PS_") or video ("VS_") volume name: prefix, client's order code, inspector, value.
std::string volumenaam(const std::string& prefix, const std::string& waarde, const std::string& alg5,
                       const std::string& alg7);
// A coded pipe field of the Belgian block: code & "-" & text (the text alone for profiles A and
// B); the value itself when the code is not in the field's list.
std::string gecodeerde_waarde(int veld, const std::string& waarde, bool alleen_tekst);

// What a report command makes of the selected row: its object loaded; a row of another kind
// (message 53); an observation under an object of the other kind (nothing shown); a file that
// cannot be read or has no first line. A refusal leaves the shared state as it was.
enum class Strengkeuze { geladen, geen_streng, stil, geen_bestand };
// The object row of kind `soort` for the selected row (the row itself, or the parent of a
// selected observation), its key and its file's first line.
struct Rapportrij {
  platform::Knoop* rij = nullptr;
  Module1::SleutelDelen sleutel;
  std::string kop;
};
Strengkeuze rapportrij_kiezen(platform::Knoop* geselecteerd, Inspectie::Knoopsoort soort, Rapportrij& uit);
// The message of `geen_bestand`, with the file of the selected row.
std::string bestand_onleesbaar(const platform::Knoop* geselecteerd);
// "Streng(en) rapport": the pipe of the selected row (or of the selected observation) into the
// pipe record, the header from the file's first line, the inspected length.
Strengkeuze strengrapport_laden(platform::Knoop* geselecteerd,
                                const std::function<void(platform::Knoop*, float&, float&)>& laatste_waarneming);
// The header fields from a file's first line, trimmed; empty when it is no header line.
void kopregel_zetten(std::string kop);

// "<<" and ">>": the previous or next pipe under the tree's root, skipping manholes and deleted
// rows, and which arrows show afterwards. `doel` is null at the first or last pipe.
struct Strengstap {
  platform::Knoop* doel = nullptr;
  bool terug_zichtbaar = true;
  bool vooruit_zichtbaar = true;
};
Strengstap strengstap(platform::Boom& boom, bool vooruit);
// The same over the rows whose line holds `soort` ("*RIOO", "*PUT").
Strengstap objectstap(platform::Boom& boom, bool vooruit, const std::string& soort);

}  // namespace Rapport
