#pragma once
// The engine the pipe and the manhole report sheets share: placing texts in the table's columns,
// the output's set-up, the header band of the column captions, a new page with its frame and
// footer, the header rows of the report's head and the print job's set-up. Each sheet passes its
// own set of variables (strengblad.h); `Strengblad::put` selects the manhole's columns.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/tekenvlak.h"
#include "reports/strengrapport.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Rapport::motor {

// Moves the position to (x, y) by a zero-length line in `kleur`; the next print starts there.
void plaats(platform::Tekenvlak& v, double x, double y, platform::Kleur kleur = platform::RGB(255, 255, 255));
double kolom_x(const Strengblad& sb, double c);
// Prints at column `c` of the current table line; `open` stays on the line.
void op_kolom(platform::Tekenvlak& v, const Strengblad& sb, double c, const std::string& tekst, bool open = false);
void box(platform::Tekenvlak& v, double x1, double y1, double x2, double y2);
// The lowest a printed line or box of a report sheet may reach: the frame's bottom, above the
// page's footer.
double onderrand(const Strengblad& sb);
// The line height of the report's body: 25 or 23 times the active font size.
double regelhoogte_regel();
// The printer's settling time after a change of its set-up.
void pauze();
// The body's font size: the printer font with the list's extra points, less what the table took
// off to fit.
double lichaamsgrootte(const Strengblad& sb);
// A printed observation table whose columns would run past the frame takes a smaller font, by
// half points down to 6: its columns are as wide as its font, so every value then stands whole
// inside the frame. Sets the active font size, the column width and the line height.
// `fotobreedte`: the widest photo text of the rows' second line at its font (the active one less
// 2 points): under the Belgian layout the photo name with its prefix and end photo, which starts at
// column 74; under NEN the video counter at column 45, a blank and the photo text after it. It must
// end inside the frame too.
void tabel_passend_maken(Strengblad& sb, double fotobreedte = 0);
void kopfont(const Strengblad& sb, bool aan);

struct Kopkolom {
  double c;
  std::string regel1, regel2;
};
// The band of column captions between two double rules, `w` wide; `tabel_y` 2.75 lines down.
void kopband(Strengblad& sb, double w, const std::vector<Kopkolom>& kolommen);

// A new page: frame, footer, page counter and the cursor at the top of the table. `orientatie`
// 0 leaves the orientation as it is.
void nieuwe_pagina(Strengblad& sb, Strengvenster& venster, int orientatie, bool opbrengen, bool papier);
// The observation table's title over its column captions.
void tabeltitel_en_kop(Strengblad& sb);
// The page a full printed page of the observation table goes on on, with its captions.
void vervolgpagina(Strengblad& sb, Strengvenster& venster, bool nbn);

bool heeft_foto(const Module1::Tabelrij& rij);
// Twips of the preview a report needs, rows and (pipes) list entries at their most.
double voorbeeldhoogte(const Waarnemingen& tabel, double rh, double rand, bool lijsten);
// Step 1 of a rendering: the output (printer or preview) chosen and laid out, the column width
// and line height set. True when it is the printer.
bool uitvoer_voorbereiden(Strengblad& sb, Strengvenster& venster, const Waarnemingen& tabel, bool lijsten);
// Fields 1 and 7 of the contract data of the open file in the customer report mode; else empty.
std::array<std::string, 8> bestekvelden();

// One row of a report's head: left text, value (leading blanks removed), bold right text.
// "Streng: id" or "Put: id", the first line of a page a report goes on on.
std::string objectregel(const Strengblad& sb);
struct Kopregel {
  std::string links, waarde, rechts;
};
// The rows one line height apart from `tabel_y`, each text placed by a line in `kleur`. Up to
// `extra_regels` lines below take the values too wide for their room, broken onto as many lines as
// they need, which moves the rows after them down; without them a value takes a smaller font.
void kopregels_drukken(Strengblad& sb, const std::vector<Kopregel>& regels, double waarde_x, platform::Kleur kleur,
                       int extra_regels = 0);
// The lines the rows need below them to keep their values in the header's font, in the current
// font of the output.
int kopregels_omslag(Strengblad& sb, const std::vector<Kopregel>& regels, double waarde_x);

// A print run in the print job, opened here unless one is open (false: nothing printed). Its
// common end; a failure drops the job, is shown as "Printen: description" and restores the window.
bool afdrukrun(Strengblad& sb, Strengvenster& venster, const std::function<void()>& run);
// The printer set up for a run: twips, portrait, A4; `lettergrootte` also sets the printer font.
void printer_klaarzetten(bool lettergrootte);
// The tree's selection put on `k` without loading it again.
void selectie_zetten(platform::Boom& boom, const platform::Knoop* k);
// The observations of the loaded object evaluated as the viewer does: nothing written.
void evalueren_zonder_schrijven(platform::Knoop* node);

}  // namespace Rapport::motor
