#pragma once
// The manhole report: the sheet head (the explanatory manhole drawing and the manhole's data), the
// report itself (header block and observation table) and the print run of one or every manhole.
// It runs on the pipe sheet's engine (bladmotor.h) with the manhole window's own set of sheet
// variables, parameterised by where a manhole's sheet differs.
#include <string>
#include <vector>

#include "reports/bladmotor.h"
#include "reports/strengblad.h"
#include "reports/strengrapport.h"

namespace platform {
class Boom;
class Knoop;
class Tekenvlak;
}  // namespace platform

namespace Rapport {

// The manhole window's sheet variables (`put` set).
Strengblad& putblad();

// --- The manhole drawing ---
struct Pijlstreep {
  double x1, y1, x2, y2;
};
// The lines of an arrow with its tip at (x, y) and size s: 0 up, 1 down, 2 left; none for any
// other direction. The pen ends at the last line's end.
std::vector<Pijlstreep> pijlstrepen(int richting, double x, double y, double s);
// Draws the arrow in the surface's width and colour; the pen stays at the shaft's free end.
void pijl(platform::Tekenvlak& v, int richting, double x, double y, double s);

// Where the drawing printed a label: its message and the top left of its text.
struct Putlabel {
  int melding = 0;
  double x = 0, y = 0;
};
// The frame of the data region and the two manhole sections with their labelled arrows, on the
// current output; sets `regelhoogte` for the data block. Returns the labels in drawing order.
std::vector<Putlabel> teken_putten(Strengblad& sb);

// The data block: the output's font and line height, then the Belgian or the Dutch block.
void tekstrapport_put(Strengblad& sb);
void tekstrapport_put_belgie(Strengblad& sb);
void tekstrapport_NL(Strengblad& sb);

// --- Loading and stepping ---
// "Put(ten) rapport": the manhole of the selected row (or of the selected observation) into the
// manhole record, every field trimmed, and the header from the file's first line; refusals as
// the pipe report's.
Strengkeuze putrapport_laden(platform::Knoop* geselecteerd);
// "<<" and ">>" over the manholes under the tree's root.
Strengstap putstap(platform::Boom& boom, bool vooruit);

// --- The report ---
// The header rows of the manhole report (rows 1 to 8), from the loaded records.
// The title (the town) beside message 270, then the eight rows.
std::string puttitel();
std::vector<motor::Kopregel> putkopregels();

// "Dit rapport op scherm", or with `uitvoer_naar` "printer" the printed report of the loaded
// manhole after its head. Returns the observations in the order printed.
Waarnemingen putrapport_tekenen(Strengblad& sb, Strengvenster& venster);

// "Printen": the loaded manhole, or with `alle` every manhole of the file, each with its photo
// sheets when asked. Opens the print job unless one is open (false: nothing printed).
bool putrapport_afdrukken(Strengblad& sb, Strengvenster& venster, bool alle, bool fotobladen, const Strengboom& boom);

}  // namespace Rapport
