/*
 * Report lists are composed here as lines of text and written to rapport.tmp. lijst_maken reads
 * the heading file, tries the list's section and lets Lijstbouwer::bouwen compose the text. That
 * puts down the opening lines, has lichaam run the part for the list's kind, and then writes the
 * stored rows in the chosen order with street groups and totals. Headings must be read before the
 * opening lines, which take their title from them, and the row store must be emptied before
 * lichaam runs. Language, decimal sign and the choice of heading file come from the shared program
 * state.
 */
#include "reports/lijst.h"
#include "platform/schermtekst.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "reports/beschrijving.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

constexpr int kKopFout = 431;

// Returns the pointer itself by reference, so that the setter can assign through it. The object is
// not owned here and is never deleted.
Lijstsamensteller*& samensteller() {
  static Lijstsamensteller* s = nullptr;
  static const bool herstel = platform::herstel_aanmelden([] { s = nullptr; });
  (void)herstel;
  return s;
}

// Answers "no" to each question and drops progress texts, so that users of lijstsamensteller()
// need no null test.
class GeenSamensteller : public Lijstsamensteller {
 public:
  bool geselecteerd(int) override { return false; }
  bool inhoudsopgave() override { return false; }
  void voortgang(const std::string&) override {}
};

// The text of language `taal` of an entry line: field `taal`, untouched; empty when absent.
std::string taalveld(std::string_view regel, int taal) {
  // Language numbers start at 1: in "Straat,Rue,Strasse" language 2 skips one comma and gives
  // "Rue", while language 4 runs out of commas and gives an empty text.
  std::size_t begin = 0;
  for (int n = 1; n < taal; ++n) {
    const std::size_t komma = regel.find(',', begin);
    if (komma == std::string_view::npos) return {};
    begin = komma + 1;
  }
  const std::size_t eind = regel.find(',', begin);
  return std::string(regel.substr(begin, eind == std::string_view::npos ? std::string_view::npos : eind - begin));
}

std::string eerste_veld(std::string_view regel) {
  // Without a comma the find gives npos, and the whole line is the field.
  const std::size_t komma = regel.find(',');
  return std::string(regel.substr(0, komma));
}

// Upper case of the Windows code page, byte for byte, compared as unsigned bytes.
bool kleiner_zonder_hoofdletters(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The cast matters for letters above 0x7F: as a signed char they would be negative and sort
    // before "A".
    const auto x = static_cast<unsigned char>(platform::cp1252_hoofdletter(a[i]));
    const auto y = static_cast<unsigned char>(platform::cp1252_hoofdletter(b[i]));
    if (x != y) return x < y;
  }
  // When one text is the start of the other, the shorter comes first.
  return a.size() < b.size();
}

// Gives row numbers, not rows, so the keys stay where they are. The stable sort keeps rows with
// equal keys in the order they were added.
std::vector<std::size_t> gesorteerd(const std::vector<std::string>& sleutels) {
  std::vector<std::size_t> v(sleutels.size());
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = i;
  std::stable_sort(v.begin(), v.end(),
                   [&](std::size_t a, std::size_t b) { return kleiner_zonder_hoofdletters(sleutels[a], sleutels[b]); });
  return v;
}

// A length cell's value in whole hundredths: "^12.34" -> 1234.
long long honderdsten(std::string_view cel_tekst) {
  if (!cel_tekst.empty() && cel_tekst.front() == '^') cel_tekst.remove_prefix(1);
  const double w = getal(cel_tekst);
  // Lengths are added up as whole hundredths, so long totals gather no floating-point drift.
  // Rounding, not truncating, keeps a product just below 1234 at 1234.
  return std::llround(w * 100.0);
}

std::string uit_honderdsten(long long h) {
  // The sign is taken off first because -5 / 100 is 0 and would lose it; -5 now gives "-0.05".
  const bool min = h < 0;
  const long long a = min ? -h : h;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld", min ? "-" : "", a / 100, a % 100);
  return buf;
}

struct Totaalteksten {
  std::string straat, leiding, inspectie;
};
// Languages 1 and 5 share the Dutch texts. Another number gives empty texts, after which the total
// lines carry only their amounts.
Totaalteksten totaalteksten(int taal) {
  switch (taal) {
    case 1:
    case 5: return {"Totaal deze straat", "Totale leidinglengte", "Totale inspectielengte"};
    // The texts are single-byte Windows-1252, in which E9 is "é". The escape ends by itself before
    // the "g", which is no hexadecimal digit.
    case 2: return {"Totale cette rue", "Longeur totale des \xE9gouts", "Longeur totale d'inspection"};
    case 3: return {"Totales dieser strasse", "Totale abstand vom rohre", "Totale abstand vom inspektion"};
    case 4: return {"Total length this street", "Total length", "Total length inspection"};
    default: return {};
  }
}

}  // namespace

Lijstsamensteller& lijstsamensteller() {
  static GeenSamensteller geen;
  return samensteller() ? *samensteller() : geen;
}
// Only the pointer is kept: the object must outlive its use here, or be replaced by null first.
void lijstsamensteller_zetten(Lijstsamensteller* s) { samensteller() = s; }

// These words are compared with the first field of a heading line exactly, capitals included.
std::string sectiewoord(int lijst) {
  switch (lijst) {
    case 0: return "*strengenlokatie";
    case 1: return "*strengenconstructie";
    case 2: return "*strengenconstructie 2";
    case 5: return "*samfout";
    case 10: return "*BeoordelingB250";
    case 11: return "*samfout_put";
    case 12: return "*puttenlokatie";
    case 13: return "*puttenconstructie";
    case 14: return "*Waarschuwingingrijp";
    case 15: return "*Maximaleklasse";
    default: return {};
  }
}

std::string kopbestand_naam() { return Module1::state().dreskampbestand_aanwezig ? "kopDreskamp.txt" : "kopravik.txt"; }

// After the section line come 135 lines in fixed order: 5 titles, 5 subtitles and 5 rows of 25
// columns. The arrays are filled from index 1.
Kopuitkomst rapportkop_inlezen(std::string_view inhoud, int lijst, int taal, Rapportkoppen& koppen) {
  const std::string woord = sectiewoord(lijst);
  Regellezer lezer(inhoud, 0);
  std::string r;
  bool gevonden = false;
  while (lezer.volgende(r)) {
    if (eerste_veld(r) == woord) {
      gevonden = true;
      break;
    }
  }
  // The range test must come before the three arrays are indexed with `lijst`.
  if (!gevonden || lijst < 0 || lijst > 20) return Kopuitkomst::geen_sectie;
  auto& t = koppen.titels[static_cast<std::size_t>(lijst)];
  auto& st = koppen.subtitels[static_cast<std::size_t>(lijst)];
  auto& k = koppen.kolommen[static_cast<std::size_t>(lijst)];
  bool kort = false;
  // Past the end of the text each call gives an empty string and sets `kort`, so the remaining
  // cells are blanked. A line that merely lacks the language's field also gives an empty text, but
  // does not count as short.
  auto volgende = [&]() -> std::string {
    std::string regel;
    if (!lezer.volgende(regel)) {
      kort = true;
      return {};
    }
    return taalveld(regel, taal);
  };
  for (std::size_t n = 1; n <= 5; ++n) t[n] = volgende();
  for (std::size_t n = 1; n <= 5; ++n) st[n] = volgende();
  // The columns run fastest: row 2, column 3 is the 28th of the column lines.
  for (std::size_t rij = 1; rij <= 5; ++rij)
    for (std::size_t kol = 1; kol <= 25; ++kol) k[rij][kol] = volgende();
  return kort ? Kopuitkomst::kort : Kopuitkomst::gelezen;
}

// The sheet ticks in the two check1 arrays are only ever set here; one that was already on stays
// on. The scale and the photos per sheet are taken over only when they are 0 or 1, else the old
// choice remains.
void bladvinkjes_zetten(const Lijstopties& o, Bladvinkjes& v) {
  v.tekst_check1[0] = true;
  v.put_check1[0] = true;
  if (o.fotobladen) v.tekst_check1[1] = true;
  if (o.hellinggrafieken) v.tekst_check1[2] = true;
  if (o.tabellen) v.tekst_check1[3] = true;
  v.tekst_opschot = o.opschot;
  v.tekst_grafiek_even = o.grafiek_even;
  v.tekst_per_straat = o.sortering == 1;
  if (o.schaal == 0 || o.schaal == 1) v.tekst_schaal = o.schaal;
  if (o.fotobladen) v.put_check1[1] = true;
  if (o.fotos_per_blad == 0 || o.fotos_per_blad == 1) v.fotoblad_option1 = o.fotos_per_blad;
}

std::string idsleutel(std::string_view id) {
  // Padding to ten characters makes numeric ids sort as numbers when compared as text: "42"
  // becomes "0000000042". Of a longer id only the last ten characters remain.
  const std::string s = "0000000000" + Module1::bijsnijden(id);
  return s.substr(s.size() - 10);
}

void Rijenopslag::legen() {
  rijen_.clear();
  straat_.clear();
  id_.clear();
}

// The three vectors grow together, so one index stands for a row and both its keys.
void Rijenopslag::toevoegen(std::string rij, std::string straatsleutel, std::string idsleutel) {
  rijen_.push_back(std::move(rij));
  straat_.push_back(std::move(straatsleutel));
  id_.push_back(std::move(idsleutel));
}

// Plain numbering from 0, so that rijen_schrijven can walk each order in the same way.
std::vector<std::size_t> Rijenopslag::in_volgorde() const {
  std::vector<std::size_t> v(rijen_.size());
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = i;
  return v;
}
std::vector<std::size_t> Rijenopslag::op_straat() const { return gesorteerd(straat_); }
std::vector<std::size_t> Rijenopslag::op_id() const { return gesorteerd(id_); }

std::string straatdeel(std::string_view sleutel) { return eerste_veld(sleutel); }

// A comma separates the fields of a row, so one inside a value would push the rest of the row a
// column further.
std::string cel(std::string_view waarde) {
  std::string s(waarde);
  std::replace(s.begin(), s.end(), ',', ' ');
  return s;
}

std::string dataregel(std::string_view regel) {
  // The leading blank keeps data that happens to look like a rule line or a keyword from being
  // taken for one.
  if (is_lijnregel(regel) || sleutelwoord(regel)) return " " + std::string(regel);
  return std::string(regel);
}

std::string twee_decimalen(std::string_view getal_met_punt) {
  const std::string& teken = Module1::state().decimaalteken;
  std::string t(Module1::bijsnijden(getal_met_punt));
  // The stored number is read with "."; the locale's form only carries it through the rounding.
  if (teken != ".") {
    // Commas already present go before the points are changed; afterwards the two could not be
    // told apart where the decimal sign is a comma.
    for (char& c : t)
      if (c == ',') c = ' ';
    for (char& c : t)
      if (c == '.') c = teken[0];
  }
  Module1::getal_op_twee_decimalen(t);
  if (teken != ".")
    for (char& c : t)
      if (c == teken[0]) c = '.';
  return t;
}

std::string enkele_precisie_tekst(float waarde) {
  // Whatever the locale: "." and seven significant digits.
  char buf[40];
  // The general form turns to an exponent from ten million up: 12345678 gives "1.234568e+07". No
  // closing NUL is written, hence the length from `r.ptr`.
  const auto r = std::to_chars(buf, buf + sizeof buf, waarde, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}

std::string datumtekst() { return QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString(); }

// Reads a leading whole number and ignores what follows: " +12pt" gives "12" and a lone "-" gives
// "0". At most six digits are taken, so the conversion cannot overflow.
std::string lettergrootte_tekst(std::string_view tekst) {
  std::size_t i = 0;
  while (i < tekst.size() && (tekst[i] == ' ' || tekst[i] == '\t')) ++i;
  std::string s;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) s += tekst[i++];
  std::string cijfers;
  while (i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9' && cijfers.size() < 6) cijfers += tekst[i++];
  if (cijfers.empty()) return "0";
  const long w = std::strtol((s + cijfers).c_str(), nullptr, 10);
  return std::to_string(w);
}

// --- The frame ---

platform::Knoop* Lijstbouwer::wortel(Lijstbron& bron) {
  platform::Knoop* w = bron.boom ? bron.boom->GetNodeAtRow(0) : nullptr;
  // A root without children counts as an empty tree too. The message has been shown by then, so
  // callers only have to stop on null.
  if (!w || w->Count() == 0) {
    platform::MsgBox(Module1::schermmelding(58), platform::vbOKOnly);
    return nullptr;
  }
  return w;
}

std::string Lijstbouwer::plaats(const std::string& cel1000) {
  // The path stands in the first 255 characters of the cell, with the blanks around it trimmed
  // off.
  const std::string pad = Module1::bijsnijden(std::string_view(cel1000).substr(0, std::min<std::size_t>(255, cel1000.size())));
  for (const auto& [p, plaats] : plaatsen_)
    if (p == pad) return plaats;
  // The file is opened once per path and run. An unreadable file gives an empty place, which is
  // remembered as well and not tried again.
  const std::string eerste = Module1::eerste_regel_lezen(pad).value_or(std::string());
  std::string plaats;
  std::size_t begin = 0;
  // The place is the fourth field: in "a|b|c|Delft|x" three bars are passed and "Delft" is left.
  // With fewer bars it stays empty.
  for (int n = 0; n < 3 && begin != std::string::npos; ++n) {
    begin = eerste.find('|', begin);
    if (begin != std::string::npos) ++begin;
  }
  if (begin != std::string::npos) plaats = eerste.substr(begin, eerste.find('|', begin) - begin);
  plaatsen_.emplace_back(pad, plaats);
  return plaats;
}

void Lijstbouwer::openingsregels(int lijst, const Lijstopties& o, Lijstbron& bron) {
  const bool soort_b = lijst == 5 || lijst == 14 || lijst == 15;
  regel("layout");
  regel("2,8," + lettergrootte_tekst(o.lettergrootte[static_cast<std::size_t>(lijst)]) + ",139");
  if (o.titel_boven) {
    regel("formkop");
    regel(o.titel);
  }
  regel("hoofd");
  std::string titel = koppen.titels[static_cast<std::size_t>(lijst)][1];
  // Lists 5, 14 and 15 have the translated text of report code 4 added to their title.
  if (soort_b) {
    std::string code = Module1::records().alg_waarden[4];
    std::string tekst;
    Module1::rapportcode_vertalen(4, code, tekst);
    titel += " " + tekst;
    if (o.datum) titel += " ";
  }
  // A date supplied in `bron.vandaag` goes before the system date.
  if (o.datum) titel += " (" + (bron.vandaag.empty() ? datumtekst() : bron.vandaag) + ")";
  regel(titel);
  regel("");
}

void Lijstbouwer::bestandsregel() {
  const auto& s = Module1::state();
  if (s.huidig_inspectiebestand.empty() || s.dreskampbestand_aanwezig) return;
  const std::string eerste = Module1::eerste_regel_lezen(s.huidig_inspectiebestand).value_or(std::string());
  std::string code;
  {
    std::size_t begin = 0;
    int n = 0;
    // Eight bars are passed, so the code is the ninth field of the first line; with fewer bars it
    // stays empty.
    while (n < 8 && begin != std::string::npos) {
      begin = eerste.find('|', begin);
      if (begin != std::string::npos) ++begin;
      ++n;
    }
    if (begin != std::string::npos) code = Module1::bijsnijden(eerste.substr(begin, eerste.find('|', begin) - begin));
  }
  regel(dataregel(Module1::melding(231) + ": " + platform::pad_als_tekst(s.huidig_inspectiebestand) + " (" + Module1::melding(230) + ": " + code + ")"));
}

bool Lijstbouwer::bouwen(int lijst, const Lijstopties& opties, std::string_view kopinhoud, Lijstbron& bron, std::string& beschrijving) {
  beschrijving.clear();
  // The builder writes into the caller's string, so this pointer is good only for the length of
  // the run.
  uit_ = &beschrijving;
  plaatsen_.clear();
  const int taal = Module1::state().taal;
  if (lijst == 11) {
    // The manhole summary needs a manhole in the tree, and is not offered under the Belgian coding.
    if (Module1::state().inspectiesysteem == 1) return false;
    platform::Knoop* w = wortel(bron);
    if (!w) return false;
    putten_in_boom = false;
    // One manhole is enough, so the search ends at the first row with "*PUT" in cell 1000.
    for (int i = 0; i < w->Count() && !putten_in_boom; ++i)
      putten_in_boom = w->Item(i)->Cells(1000).find("*PUT") != std::string::npos;
    if (!putten_in_boom) return false;
  }
  // lijst_maken tested the same text on a spare object; this call fills the headings that the
  // builder itself uses.
  if (rapportkop_inlezen(kopinhoud, lijst, taal, koppen) != Kopuitkomst::gelezen) return false;
  if (lijst != 10) openingsregels(lijst, opties, bron);
  bestandsregel();
  // Rows and closing lines of an earlier list must be gone before lichaam runs, or they would be
  // written again with this one.
  opslag.legen();
  slotregels_.clear();
  const bool gelukt = lichaam(lijst, bron);
  // Called after a failed body too, so it has to stay ahead of the return below.
  if (bron.boom_tonen) bron.boom_tonen(true);
  if (!gelukt) return false;
  rijen_schrijven(lijst, opties.sortering);
  return true;
}

void Lijstbouwer::rijen_schrijven(int lijst, int sortering) {
  const bool totalen = lijst == 0;
  const Totaalteksten tt = totaalteksten(Module1::state().taal);
  // s7 and s8 hold the sums of the current street, t7 and t8 those of the whole list, for columns
  // 7 and 8 in hundredths.
  long long s7 = 0, s8 = 0, t7 = 0, t8 = 0;
  // Six commas put the first rule under column 7 and the next under column 8, where the sums
  // follow.
  const std::string onderstreping = ",,,,,,-------------+,-------------+";
  auto subtotaal = [&] {
    regel(onderstreping);
    regel(",,,," + tt.straat + ",,^" + uit_honderdsten(s7) + ",^" + uit_honderdsten(s8));
    s7 = s8 = 0;
  };
  const std::vector<std::size_t> volgorde =
      sortering == 1 ? opslag.op_straat() : sortering == 2 ? opslag.op_id() : opslag.in_volgorde();
  bool eerste = true;
  std::optional<std::string> groep;
  for (std::size_t i : volgorde) {
    const std::string& r = opslag.rij(i);
    if (sortering == 1) {
      const std::string straat = straatdeel(opslag.straatsleutel(i));
      // The rows are sorted by street here, so a change of street starts a new group.
      if (!groep || *groep != straat) {
        // The subtotal belongs to the group just ended, so none is written before the first row.
        if (!eerste) {
          if (totalen)
            subtotaal();
          else {
            regel("");
            regel("");
          }
        }
        regel("vertruimte");
        // A placeholder street heads its group without a name and opens a new group at every row.
        if (straat == "ZZZZZ") {
          regel("-----");
          groep.reset();
        } else {
          regel(dataregel("-----" + straat));
          groep = straat;
        }
      }
    }
    eerste = false;
    regel(r);
    if (totalen) {
      const std::vector<std::string> c = velden(r, false, 10);
      // A row without this column counts as zero length.
      const long long l7 = c.size() > 6 ? honderdsten(c[6]) : 0;
      const long long l8 = c.size() > 7 ? honderdsten(c[7]) : 0;
      s7 += l7;
      s8 += l8;
      t7 += l7;
      t8 += l8;
    }
  }
  if (!slotregels_.empty()) {
    // The legend stands after the last group, headed by a group line without a name.
    if (sortering == 1) {
      if (!eerste) {
        regel("");
        regel("");
      }
      regel("vertruimte");
      regel("-----");
    }
    for (const auto& r : slotregels_) regel(r);
  }
  if (!totalen) return;
  // Within the loop a subtotal is written only when the next group starts, so the last group is
  // closed here.
  if (sortering == 1 && !volgorde.empty()) subtotaal();
  regel("====================");
  regel(tt.leiding + ",^" + uit_honderdsten(t7));
  regel(tt.inspectie + ",^" + uit_honderdsten(t8));
  regel("====================");
}

bool Lijstbouwer::lichaam(int lijst, Lijstbron& bron) {
  switch (lijst) {
    case 0:
    case 12: return locatielijst(lijst, bron);
    case 1:
    case 2: return constructielijst(lijst, bron);
    case 13: return putconstructielijst(bron);
    case 5:
    case 11: return samenvatting(lijst, bron);
    case 14:
    case 15: return matrix(lijst, bron);
    // A number without a body of its own, such as 10, adds no rows and still succeeds.
    default: return true;
  }
}

bool lijst_maken(Lijstbouwer& bouwer, int lijst, const Lijstopties& opties, Lijstbron& bron) {
  const std::string naam = kopbestand_naam();
  const std::string pad = platform::bestaand_pad(platform::programmamap(), naam);
  std::string inhoud;
  bool gelezen = false;
  if (auto g = Module1::bestand_lezen(pad, platform::Leessoort::lijst)) {
    inhoud = std::move(g->inhoud);
    gelezen = true;
  }
  // The trial result is thrown away. It serves to report a heading problem here, since bouwen only
  // returns false for it.
  Rapportkoppen proef;
  // An unreadable heading file is treated as one without the section, so both give the same
  // message.
  const Kopuitkomst kop = gelezen ? rapportkop_inlezen(inhoud, lijst, Module1::state().taal, proef) : Kopuitkomst::geen_sectie;
  if (kop != Kopuitkomst::gelezen) {
    platform::MsgBox(Module1::schermmelding(kKopFout) + ": " + naam + " (" + sectiewoord(lijst) + ")", platform::vbOKOnly);
    return false;
  }
  std::string beschrijving;
  if (!bouwer.bouwen(lijst, opties, inhoud, bron, beschrijving)) {
    // A list given up after its opening lines leaves them, as far as written, in rapport.tmp.
    if (beschrijving.empty()) return false;
    // A failure to write is ignored here, because the list has already failed and false is
    // returned either way.
    try {
      (void)Module1::bestand_aanmaken_of_vervangen(rapportbestand("rapport.tmp"), beschrijving);
    } catch (const std::exception&) {
    }
    return false;
  }
  try {
    const auto r = Module1::bestand_aanmaken_of_vervangen(rapportbestand("rapport.tmp"), beschrijving);
    if (r.status != Module1::SchrijfStatus::geschreven) {
      // The bare file name is shown only when the writer's result carries no message of its own.
      if (r.melding.empty()) platform::MsgBox("rapport.tmp", platform::vbOKOnly);
      return false;
    }
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("rapport.tmp: ") + e.what(), platform::vbOKOnly);
    return false;
  }
  return true;
}

}  // namespace Rapport
