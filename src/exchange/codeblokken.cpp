/*
 * Turns one observation into lines of tagged text by running a table of rows, each a small
 * instruction with an optional condition and a value rule. Builders such as `regel` and
 * `hoeveelheid` produce row lists, which `rijen` joins; value rules and conditions are closures
 * that are evaluated only when a row runs. `codeblok_schrijven` fills a `Codewaarneming` from the
 * fields, merges in the remembered characterisations, walks the rows in order and then stores the
 * new memory. That memory lives in the window, keyed by main code, so the result depends on the
 * order in which observations are run. `als_codeblokken` wraps the tables as callables for the
 * window's dispatch.
 */
#include "exchange/codeblokken.h"

#include "core/getallen.h"
#include "exchange/frm_xml.h"

#include <cmath>

namespace exchange {

namespace {

Rij rij(Rij::Soort soort, bool nieuw, const std::string& naam, Waarde waarde, Voorwaarde als) {
  Rij r;
  r.soort = soort;
  r.nieuwe_regel = nieuw;
  r.naam = naam;
  r.waarde = std::move(waarde);
  r.als = std::move(als);
  return r;
}

// With CL1 empty, the variants that force CL2 overwrite even a given second position: "" and "05"
// under `beide` give 12 and 12. This happens before the switch, so `uur_later` with both empty
// writes 12 and 12, not 12 and 1. The change to `c.klok2` stays in the observation for later rows,
// while `c.klok1` remains as read.
void klok_schrijven(Codewaarneming& c, Klok variant) {
  XmlBuffer& b = c.f.Text1;
  std::string cl1 = c.klok1;
  if (cl1.empty()) {
    cl1 = "12";
    if (variant != Klok::alleen_cl1 && variant != Klok::cl2_gegeven) c.klok2 = "12";
  }
  b.regel("CL1", cl1);
  switch (variant) {
    case Klok::beide:
    case Klok::cl2_gegeven:
      if (!c.klok2.empty()) b.regel("CL2", c.klok2);
      break;
    case Klok::uur_later:
      b.regel("CL2", c.klok2.empty() ? uur_erna(cl1) : c.klok2);
      break;
    case Klok::cl2_volgt:
      b.regel("CL2", c.klok2.empty() ? cl1 : c.klok2);
      break;
    case Klok::alleen_cl1:
      break;
  }
}

}  // namespace

void codeblok_schrijven(frm_XML& f, const Velden& w, const std::string& code, const Codetabel& tabel) {
  Codewaarneming c(f, w, code);
  c.kar1 = w[7];
  c.kar2 = w[8];
  c.kwan1 = w[9];
  c.kwan2 = w[10];
  c.q1 = Module1::getal_lezen(c.kwan1);
  c.q2 = Module1::getal_lezen(c.kwan2);
  c.klok1 = w[11];
  c.klok2 = w[12];
  c.opmerking = w[16];
  // The `werk` fields are separate copies, so the memory can fill them while `kar1` and `kar2`
  // still show what the line itself gave; the store at the end relies on that difference.
  c.werk1 = c.kar1;
  c.werk2 = c.kar2;
  // a memory is read before this observation updates it
  const Geheugen& g = tabel.geheugen;
  if (g.bijwerken != Geheugen::Bijwerken::nooit) {
    // A code not met before gets a new, empty entry here, so the working value then stays empty.
    if (c.werk1.empty()) c.werk1 = f.vorige_kar1[code];
    if (g.kar2 && c.werk2.empty()) c.werk2 = f.vorige_kar2[code];
  }

  XmlBuffer& b = f.Text1;
  for (const Rij& r : tabel.rijen) {
    // A row without a condition is always written; the first test also keeps an empty
    // `std::function` from being called, which would throw.
    if (r.als && !r.als(c)) continue;
    switch (r.soort) {
      case Rij::Soort::open:
        if (r.nieuwe_regel) b.regel_open(r.naam);
        else b.open(r.naam);
        break;
      case Rij::Soort::sluit:
        if (r.nieuwe_regel) b.regel_sluit(r.naam);
        else b.sluit(r.naam);
        break;
      case Rij::Soort::element:
        // Element and text rows need a value rule, since calling an empty one throws
        // `std::bad_function_call`.
        if (r.nieuwe_regel) b.regel(r.naam, r.waarde(c));
        else b.element(r.naam, r.waarde(c));
        break;
      case Rij::Soort::tekst:
        if (r.nieuwe_regel) b.regeleinde();
        b.tekst(r.waarde(c));
        break;
      case Rij::Soort::klok:
        klok_schrijven(c, r.klok);
        break;
      case Rij::Soort::bevinding:
        // For a finding, `naam` carries the message instead of a tag name.
        f.laatste.bevindingen.push_back(w[5] + " " + f.waarneming_nummer + ": " + r.naam);
        break;
    }
  }

  const bool altijd = g.bijwerken == Geheugen::Bijwerken::altijd;
  if (g.bijwerken != Geheugen::Bijwerken::nooit) {
    // Stores the line's own value, not the filled-in one. For the inputs "A", "", "" `niet_leeg`
    // gives the working values A, A, A; `altijd` gives A, A and then empty, because the second
    // observation stored its blank.
    if (altijd || !c.kar1.empty()) f.vorige_kar1[code] = c.kar1;
    if (g.kar2 && (altijd || !c.kar2.empty())) f.vorige_kar2[code] = c.kar2;
  }
}

std::map<std::string, frm_XML::Codeblok> als_codeblokken(const std::map<std::string, Codetabel>& tabellen) {
  std::map<std::string, frm_XML::Codeblok> m;
  // Each block holds its own copy of the code and table, so it stays valid after `tabellen` is
  // gone.
  for (const auto& [naam, inhoud] : tabellen)
    m[naam] = [code = naam, tabel = inhoud](frm_XML& f, const Velden& w) { codeblok_schrijven(f, w, code, tabel); };
  return m;
}

// The order of the parts is the order of output; rows are a flat list, so nothing here checks that
// tags are nested or closed.
Rijen rijen(std::initializer_list<Rijen> delen) {
  Rijen uit;
  for (const Rijen& d : delen) uit.insert(uit.end(), d.begin(), d.end());
  return uit;
}

Rijen open(const std::string& naam, Voorwaarde als) { return {rij(Rij::Soort::open, true, naam, {}, std::move(als))}; }
Rijen open_erbij(const std::string& naam, Voorwaarde als) {
  return {rij(Rij::Soort::open, false, naam, {}, std::move(als))};
}
Rijen sluit(const std::string& naam, Voorwaarde als) { return {rij(Rij::Soort::sluit, true, naam, {}, std::move(als))}; }
Rijen sluit_erbij(const std::string& naam, Voorwaarde als) {
  return {rij(Rij::Soort::sluit, false, naam, {}, std::move(als))};
}
Rijen regel(const std::string& naam, Waarde waarde, Voorwaarde als) {
  return {rij(Rij::Soort::element, true, naam, std::move(waarde), std::move(als))};
}
Rijen element_erbij(const std::string& naam, Waarde waarde, Voorwaarde als) {
  return {rij(Rij::Soort::element, false, naam, std::move(waarde), std::move(als))};
}
Rijen tekst_erbij(Waarde waarde, Voorwaarde als) {
  return {rij(Rij::Soort::tekst, false, {}, std::move(waarde), std::move(als))};
}
Rijen tekst_regel(Waarde waarde, Voorwaarde als) {
  return {rij(Rij::Soort::tekst, true, {}, std::move(waarde), std::move(als))};
}
Rijen klok(Klok variant, Voorwaarde als) {
  Rij r = rij(Rij::Soort::klok, true, {}, {}, std::move(als));
  r.klok = variant;
  return {r};
}
Rijen bevinding(const std::string& tekst, Voorwaarde als) {
  return {rij(Rij::Soort::bevinding, false, tekst, {}, std::move(als))};
}
// The condition is copied to all three rows and evaluated for each, so it must give the same
// answer throughout or a tag is left unpaired.
Rijen hoeveelheid(const std::string& groep, const std::string& element, Waarde waarde, Voorwaarde als) {
  return rijen({open(groep, als), regel(element, std::move(waarde), als), sluit(groep, als)});
}
Rijen commentaar(const std::string& groep, Waarde letter, Voorwaarde als) {
  return rijen({open(groep, als), regel("CODE_WITH_COMMENT", std::move(letter), als),
                regel("COMMENT", opmerking_of_blank(), als), sluit(groep, als)});
}

// Returns a reference into `c`, valid only as long as that observation.
const std::string& veldwaarde(const Codewaarneming& c, Veld v) {
  switch (v) {
    case Veld::kar1: return c.kar1;
    case Veld::kar2: return c.kar2;
    case Veld::werk1: return c.werk1;
    case Veld::werk2: return c.werk2;
    case Veld::kwan1: return c.kwan1;
    case Veld::kwan2: return c.kwan2;
  }
  return c.kar1;
}

Waarde veld(Veld v) {
  return [v](const Codewaarneming& c) { return veldwaarde(c, v); };
}
Waarde veld_of(Veld v, std::string leeg) {
  return [v, leeg](const Codewaarneming& c) {
    const std::string& s = veldwaarde(c, v);
    return s.empty() ? leeg : s;
  };
}
Waarde vast(std::string tekst) {
  return [tekst](const Codewaarneming&) { return tekst; };
}
Waarde opmerking() {
  return [](const Codewaarneming& c) { return c.opmerking; };
}
Waarde opmerking_of_blank() {
  return [](const Codewaarneming& c) { return c.opmerking.empty() ? std::string(" ") : c.opmerking; };
}

// Only the second quantity can drop out: 3 and 4 give 3.5, 3 and 0 give 3, but 0 and 5 give 2.5.
double gemiddelde_ruw(const Codewaarneming& c) { return c.q2 > 0 ? (c.q1 + c.q2) / 2 : c.q1; }
double gemiddelde_waarde(const Codewaarneming& c) {
  const double v = gemiddelde_ruw(c);
  return v < 1 ? 1 : v;
}
// The minimum is applied before rounding down: 3.5 becomes 3, and 0.4 is first raised to 1.
Waarde gemiddelde() {
  return [](const Codewaarneming& c) { return getal_tekst(std::floor(gemiddelde_waarde(c))); };
}
Waarde gemiddelde_een_decimaal() {
  // "." whatever the machine's regional settings: a decimal comma is no number to the client
  return [](const Codewaarneming& c) { return masker(gemiddelde_waarde(c), 1, 1); };
}
// Any argument other than 1 selects the second quantity. Unlike the mean, there is no lower limit.
Waarde getal(int kwantiteit) {
  return [kwantiteit](const Codewaarneming& c) { return getal_tekst(kwantiteit == 1 ? c.q1 : c.q2); };
}
Waarde heel(int kwantiteit) {
  return [kwantiteit](const Codewaarneming& c) { return getal_tekst(std::floor(kwantiteit == 1 ? c.q1 : c.q2)); };
}

// The length test makes "AB" fail for the letters "AB", where `begint_met` would accept it.
Voorwaarde is_letter(Veld v, std::string letters) {
  return [v, letters](const Codewaarneming& c) {
    const std::string& s = veldwaarde(c, v);
    return s.size() == 1 && letters.find(s[0]) != std::string::npos;
  };
}
Voorwaarde is(Veld v, std::string tekst) {
  return [v, tekst](const Codewaarneming& c) { return veldwaarde(c, v) == tekst; };
}
Voorwaarde begint_met(Veld v, std::string letters) {
  return [v, letters](const Codewaarneming& c) {
    const std::string& s = veldwaarde(c, v);
    return !s.empty() && letters.find(s[0]) != std::string::npos;
  };
}
// The operand must be a real condition: the empty one that means "always" on a row throws when
// called from here, and likewise in `en` and `of`.
Voorwaarde niet(Voorwaarde a) {
  return [a](const Codewaarneming& c) { return !a(c); };
}
Voorwaarde en(Voorwaarde a, Voorwaarde b) {
  return [a, b](const Codewaarneming& c) { return a(c) && b(c); };
}
Voorwaarde of(Voorwaarde a, Voorwaarde b) {
  return [a, b](const Codewaarneming& c) { return a(c) || b(c); };
}
// Reads the window's flag when the row runs, so one table serves both settings.
Voorwaarde rijdend() {
  return [](const Codewaarneming& c) { return c.f.rijdend; };
}
Voorwaarde stationair() {
  return [](const Codewaarneming& c) { return !c.f.rijdend; };
}
Voorwaarde positief(int kwantiteit) {
  return [kwantiteit](const Codewaarneming& c) { return (kwantiteit == 1 ? c.q1 : c.q2) > 0; };
}

// Drops any fraction and leading zero: "03" is read as 3 and gives "4"; "12" gives 13, which wraps
// to "1".
std::string uur_erna(const std::string& klok) {
  long uur = static_cast<long>(std::floor(Module1::getal_lezen(klok))) + 1;
  if (uur == 13) uur = 1;
  return std::to_string(uur);
}

}  // namespace exchange
