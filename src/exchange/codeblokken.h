#pragma once
// The code elements of the Belgian observations as tables: per main code the rows it writes, each
// row an item of the line layout (an opening or closing tag, an element with its value, a bare
// text, the clock lines) with the value rule and the condition it is written under. The rules
// that recur over the codes (number values, the mean value, the comment group, the clock
// variants, the remembered characterisations) live here once; the tables of the pipes and of the
// manholes are built from them.
#include "exchange/frm_xml.h"
#include "exchange/xml_schrijver.h"
#include "exchange/xml_waarden.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace exchange {

// One observation as a code block reads it.
struct Codewaarneming {
  Codewaarneming(frm_XML& venster, const Velden& regel, std::string hoofdcode)
      : f(venster), w(regel), code(std::move(hoofdcode)) {}
  frm_XML& f;
  const Velden& w;
  std::string code;
  std::string kar1, kar2;    // fields 7 and 8, trimmed
  std::string werk1, werk2;  // the same, an empty one replaced by the code's memory where it keeps one
  std::string klok1, klok2;  // fields 11 and 12; the clock rule may set the second to "12"
  std::string kwan1, kwan2;  // fields 9 and 10 as text
  double q1 = 0, q2 = 0;     // their number values
  std::string opmerking;     // field 16
};

using Waarde = std::function<std::string(const Codewaarneming&)>;
using Voorwaarde = std::function<bool(const Codewaarneming&)>;

// How a code writes its clock positions.
enum class Klok {
  // empty CL1 → "12" and CL2 forced to "12"; CL2 only when not empty
  beide,
  // CL1 only, empty → "12"; field 12 untouched
  alleen_cl1,
  // CL1 with its default, CL2 as the line gives it (when not empty)
  cl2_gegeven,
  // as `beide`, but CL2 always: an empty CL2 after a given CL1 is the hour after it
  uur_later,
  // as `beide`, but CL2 always: an empty CL2 repeats CL1
  cl2_volgt,
};

struct Rij {
  // `bevinding` writes nothing: it hands its text to the run as a finding of this observation.
  enum class Soort { open, sluit, element, tekst, klok, bevinding };
  Soort soort = Soort::open;
  bool nieuwe_regel = true;
  std::string naam;
  Waarde waarde;
  Voorwaarde als;
  Klok klok = Klok::beide;
};
using Rijen = std::vector<Rij>;

// Which characterisations a code remembers from its previous observation, and when it stores them.
struct Geheugen {
  enum class Bijwerken { nooit, niet_leeg, altijd };
  Bijwerken bijwerken = Bijwerken::nooit;
  bool kar2 = false;  // characterisation 2 as well
};

struct Codetabel {
  Geheugen geheugen;
  Rijen rijen;
};

// Runs the table of `code` on the observation `w`: reads the memories, writes the rows into the
// window's buffer, then updates the memories.
void codeblok_schrijven(frm_XML& f, const Velden& w, const std::string& code, const Codetabel& tabel);

// The blocks of the window's dispatch, one per table.
std::map<std::string, frm_XML::Codeblok> als_codeblokken(const std::map<std::string, Codetabel>& tabellen);

// --- Building rows -------------------------------------------------------------------------------

Rijen rijen(std::initializer_list<Rijen> delen);
// A tag on a new line, or on the current one.
Rijen open(const std::string& naam, Voorwaarde als = {});
Rijen open_erbij(const std::string& naam, Voorwaarde als = {});
Rijen sluit(const std::string& naam, Voorwaarde als = {});
Rijen sluit_erbij(const std::string& naam, Voorwaarde als = {});
// An element with its value on a new line, or on the current one.
Rijen regel(const std::string& naam, Waarde waarde, Voorwaarde als = {});
Rijen element_erbij(const std::string& naam, Waarde waarde, Voorwaarde als = {});
// A bare text on the current line, or on a line of its own.
Rijen tekst_erbij(Waarde waarde, Voorwaarde als = {});
Rijen tekst_regel(Waarde waarde, Voorwaarde als = {});
// The clock lines.
Rijen klok(Klok variant, Voorwaarde als = {});
// A finding of the observation, shown by the command after the run.
Rijen bevinding(const std::string& tekst, Voorwaarde als);
// A quantity group: `groep` on its own lines around the element `element` with the value.
Rijen hoeveelheid(const std::string& groep, const std::string& element, Waarde waarde, Voorwaarde als = {});
// The comment group of a "Z": `groep` around CODE_WITH_COMMENT with `letter` and COMMENT with the
// remark (one blank when empty), each on its own line.
Rijen commentaar(const std::string& groep, Waarde letter, Voorwaarde als = {});

// --- Value rules ---------------------------------------------------------------------------------

enum class Veld { kar1, kar2, werk1, werk2, kwan1, kwan2 };  // kwan: fields 9 and 10 as text
const std::string& veldwaarde(const Codewaarneming& c, Veld v);

Waarde veld(Veld v);
Waarde veld_of(Veld v, std::string leeg);
Waarde vast(std::string tekst);
Waarde opmerking();
Waarde opmerking_of_blank();
// The mean of the two quantities, the second only when above 0.
double gemiddelde_ruw(const Codewaarneming& c);
// That mean, at least 1.
double gemiddelde_waarde(const Codewaarneming& c);
// The whole part of that.
Waarde gemiddelde();
// The same mean with one decimal and "." ("3.5", "1.0").
Waarde gemiddelde_een_decimaal();
// The number value of quantity 1 or 2 as number text.
Waarde getal(int kwantiteit);
// The whole part of quantity 1 or 2.
Waarde heel(int kwantiteit);

// --- Conditions ----------------------------------------------------------------------------------

// The whole field is one of the single letters of `letters`.
Voorwaarde is_letter(Veld v, std::string letters);
// The whole field equals `tekst`.
Voorwaarde is(Veld v, std::string tekst);
// The first character of the field is one of `letters`.
Voorwaarde begint_met(Veld v, std::string letters);
Voorwaarde niet(Voorwaarde a);
Voorwaarde en(Voorwaarde a, Voorwaarde b);
Voorwaarde of(Voorwaarde a, Voorwaarde b);
// The camera of the pipe export.
Voorwaarde rijdend();
Voorwaarde stationair();
// Quantity 1 or 2 above 0.
Voorwaarde positief(int kwantiteit);

// The hour after a clock position: "03" → "4", "12" → "1".
std::string uur_erna(const std::string& klok);

}  // namespace exchange
