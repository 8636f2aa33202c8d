/*
 * Prints a chosen set of report lists as one batch and builds the descriptions of the code list,
 * annex B, the foreword and the cover sheet. A description is plain text made of command words,
 * parameters and data lines: the builders assemble it in a Uit, and the functions ending in _maken
 * fetch their input from the program state, files or the tree and write the result to rapport.tmp.
 * The batch has the window make a list and then print it, in that order, and collects the contents
 * entries in inhoud.tmp, which becomes the last page. The page counter and the photo sheet mark
 * are shared through uitvoer(), the list choice through Module1::state().
 */
#include "reports/rapportset.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/meldingen.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "reports/lijst_intern.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

constexpr const char* kNl = "\r\n";

// Gathers a description line by line. The line end is added on each call, so callers pass a line
// without one, and leeg(n) gives n empty lines.
class Uit {
 public:
  void operator()(const std::string& r) { s_.append(r).append(kNl); }
  void leeg(int n = 1) {
    for (int i = 0; i < n; ++i) s_.append(kNl);
  }
  std::string& tekst() { return s_; }

 private:
  std::string s_;
};

void opening(Uit& uit, const std::string& orientatie_grootte, const Bladkop& kop, bool titel) {
  uit("layout");
  uit(orientatie_grootte + "," + lettergrootte_tekst(kop.lettergrootte) + ",139");
  if (titel && kop.titel_boven) {
    uit("formkop");
    uit(dataregel(kop.titel));
  }
}

// The file's lines go in unchanged, so the file itself must be written in the form that a
// description expects at that point.
void bestandsregels(Uit& uit, std::string_view bestand) {
  for (const std::string& r : Module1::tekstregels(bestand)) uit(r);
}

// The whole of a file beside the program; none when it is not there.
std::optional<std::string> programmabestand_lezen(const std::string& naam) {
  auto gelezen = Module1::bestand_lezen(platform::bestaand_pad(platform::programmamap(), naam), platform::Leessoort::codetabel);
  if (!gelezen) return std::nullopt;
  return std::move(gelezen->inhoud);
}

// True only when the file was really written. An exception is shown to the user and turned into
// false, so callers need no handler of their own; another status gives false without a message.
bool beschrijving_schrijven(const std::string& b) {
  try {
    return Module1::bestand_aanmaken_of_vervangen(rapportbestand("rapport.tmp"), b).status ==
           Module1::SchrijfStatus::geschreven;
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::vbOKOnly);
    return false;
  }
}

// A file that is not there and one that cannot be read both give an empty text, so the caller
// cannot tell them apart from an empty file.
std::string inhoud_lezen(const std::string& naam) {
  try {
    auto gelezen = Module1::bestand_lezen(rapportbestand(naam), platform::Leessoort::lijst);
    return gelezen ? std::move(gelezen->inhoud) : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// The list number is the index of that list's own font size in the options; it is not checked, so
// it must lie within that array.
Bladkop bladkop(const Lijstopties& o, int lijst) {
  return {o.lettergrootte[static_cast<std::size_t>(lijst)], o.titel_boven, o.titel};
}

std::string twee(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Takes a date as the number yyyymmdd: 20240305 gives year 2024, 305 % 100 = 5 and 3, so
// "05-03-2024". The year is filled up to four digits.
std::string datum_van(long long n) {
  const long long jaar = n / 10000;
  std::string j = std::to_string(jaar);
  if (j.size() < 4) j.insert(0, 4 - j.size(), '0');
  return twee(static_cast<int>(n % 100)) + "-" + twee(static_cast<int>(n / 100 % 100)) + "-" + j;
}

}  // namespace

// --- The batch ---

std::optional<int> volgende_lijst(const std::array<std::string, kLijstrijen>& volgorde,
                                  const std::array<bool, kLijstrijen>& gedaan) {
  // Rows left blank are skipped, and so are numbers above this start value, since nothing higher
  // can pass the test below; 999 itself still can.
  double laagste = 999;
  std::optional<int> gekozen;
  for (int i = 0; i < kLijstrijen; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (gedaan[u] || Module1::bijsnijden(volgorde[u]).empty()) continue;
    const double v = Module1::getal_lezen(volgorde[u]);
    // Because equal numbers also pass, the later row wins a tie: the orders 2, 1, 1 give row 2
    // first, then row 1, then row 0.
    if (v <= laagste) {
      laagste = v;
      gekozen = i;
    }
  }
  return gekozen;
}

int startpagina(std::string_view tekst) {
  const double w = std::nearbyint(Module1::getal_lezen(tekst));
  // Written as a negated comparison so that NaN, which compares false with everything, also ends
  // at 0 and never reaches the cast. A small negative number passes unchanged.
  if (!(w > std::numeric_limits<int>::min() / 2)) return 0;
  // Stopping at half the largest int leaves the page counter room to count on without overflowing.
  if (w > std::numeric_limits<int>::max() / 2) return std::numeric_limits<int>::max() / 2;
  return static_cast<int>(w);
}

// Runs in four steps: prepare the numbering and contents, count the lists asked for, make and
// print them in order, then print the contents and end the job. After the preparations, a stop or
// failure leaves a loop by break instead of returning, so that the open print job is still ended
// below.
Setuitkomst rapportset_afdrukken(Setvenster& venster, const Setopties& o) {
  auto& s = Module1::state();
  auto& u = uitvoer();
  Setuitkomst uit;
  // The batch's mark lasts the batch: a list, day report or sheet printed after it, with the
  // composer still open, ends its own job again.
  struct Batchmerk {
    // A reference to the state's own field, so the destructor puts the old value back on every way
    // out, the early return and an exception included.
    int& keuze;
    int voor;
    ~Batchmerk() { keuze = voor; }
  } merk{s.overzicht_keuze, s.overzicht_keuze};
  // Must come after merk is built, as merk takes its copy of the old value there.
  s.overzicht_keuze = 99;
  u.fotoblad_in_rapport = false;
  if (o.nummeren) u.pagina_teller = startpagina(o.startpagina);
  // A start page of 0 means no numbering, since the page header and footer stay away while the
  // counter is 0. This is noted now because the counter changes during the run.
  const bool genummerd = o.nummeren && u.pagina_teller != 0;
  venster.voortgang("", false);
  if (o.klantmodus) {
    // Cleared before waiting, so that a mark left from an earlier run does not count for this one.
    s.bestek_klaar = false;
    if (!venster.bestek_afwachten()) {
      uit.afgebroken = true;
      return uit;
    }
  }
  if (o.inhoudsopgave) {
    std::string titel = Module1::melding(244);
    if (o.datum) titel += " (" + (o.vandaag.empty() ? datumtekst() : o.vandaag) + ")";
    (void)inhoudspagina_start(lettergrootte_tekst(o.inhoud_lettergrootte), o.formkop.empty() ? "" : dataregel(o.formkop),
                              dataregel(titel));
  }
  std::array<std::string, kLijstrijen> volgorde;
  // The order is read once, so later changes in the window do not affect it. The tick marks are
  // asked again when a list's turn comes.
  for (int i = 0; i < kLijstrijen; ++i) volgorde[static_cast<std::size_t>(i)] = venster.volgorde(i);
  std::array<bool, kLijstrijen> gedaan{};
  {
    // A rehearsal on a copy of the marks. It uses the same selection as the real run, so rows with
    // a blank order are not counted, nor is list 7.
    auto geteld = gedaan;
    while (const auto lijst = volgende_lijst(volgorde, geteld)) {
      geteld[static_cast<std::size_t>(*lijst)] = true;
      if (*lijst != 7 && venster.aangevinkt(*lijst)) ++uit.gevraagd;
    }
  }
  while (const auto lijst = volgende_lijst(volgorde, gedaan)) {
    if (venster.stoppen()) {
      uit.afgebroken = uit.gestopt = true;
      break;
    }
    const int i = *lijst;
    // Marked before the tests that skip a list; otherwise volgende_lijst would return the same row
    // for ever.
    gedaan[static_cast<std::size_t>(i)] = true;
    // The extended defect report is offered but never made.
    if (i == 7 || !venster.aangevinkt(i)) continue;
    venster.voortgang(std::string("Bezig met:\r") + venster.kaptie(i), true);
    // The entry goes first, so the one-to-one sheets' entries follow it; a list that prints
    // nothing takes it back.
    const std::string voor = o.inhoudsopgave ? inhoud_lezen("inhoud.tmp") : std::string();
    // The counter is passed before the list is made, so the entry carries the page at which the
    // list begins.
    if (o.inhoudsopgave) (void)inhoudspagina(cel(venster.kaptie(i)) + ",,,", u.pagina_teller);
    const bool gemaakt = venster.lijst_maken(i);
    // sheets of list 6 that stopped before their end
    if (venster.stoppen()) {
      // List 6 is recorded because its sheets are printed while it is being made; another list has
      // only been described at this point and does not count as printed.
      uit.afgebroken = uit.gestopt = true;
      if (gemaakt && i == 6) uit.afgedrukt.push_back(i);
      break;
    }
    if (!gemaakt) {
      // Puts back the contents as they were before this list's entry. A failure to write them is
      // ignored, so that it does not end the batch.
      if (o.inhoudsopgave) {
        try {
          (void)Module1::bestand_aanmaken_of_vervangen(rapportbestand("inhoud.tmp"), voor);
        } catch (const std::exception&) {
        }
      }
      continue;
    }
    // List 6 has already printed its sheets and skips this call. A refusal for another list sets
    // afgebroken but not gestopt, which is kept for a stop that was asked for.
    if (i != 6 && !venster.afdrukken()) {
      uit.afgebroken = true;
      break;
    }
    u.fotoblad_in_rapport = true;
    uit.afgedrukt.push_back(i);
    if (i == 6) venster.strengblad_sluiten();
  }
  // The counter stands one past the last page: at 13 the total is "12". With a start page above 1
  // this is the last page number, not the number of sheets. It has to be taken before the counter
  // is cleared for the contents.
  if (genummerd && o.inspectiesysteem == 1) uit.totaal = std::to_string(u.pagina_teller - 1);
  if (o.inhoudsopgave && !uit.afgebroken) {
    // With the counter at 0 the contents page gets no page header or footer.
    u.pagina_teller = 0;
    const std::string inhoud = inhoud_lezen("inhoud.tmp");
    if (beschrijving_schrijven(inhoud)) {
      if (venster.afdrukken())
        u.fotoblad_in_rapport = true;
      else
        uit.afgebroken = true;
    }
  }
  venster.voortgang("Klaar", false);
  auto& pr = platform::printer();
  // Whatever was printed, also the contents page alone, leaves the job ended.
  if (pr.job_open()) {
    // Set before the job is ended, so it stays true when EndDoc fails; that error is only shown.
    uit.gedrukt = true;
    try {
      pr.EndDoc();
    } catch (const platform::Printerfout& e) {
      platform::MsgBox(platform::schermmelding(982, "Printer") + ": " + e.what(), platform::vbOKOnly);
    }
  }
  return uit;
}

// --- The code list and annex B ---

std::string codelijst_bestand(int inspectiesysteem, int taal) {
  // The inspection system goes before the language: system 1 has one list whatever the language
  // is.
  if (inspectiesysteem == 1) return "coderingslijst_NBN.txt";
  return taal == 2 ? "coderingslijst_waals.txt" : "coderingslijst.txt";
}

std::string codelijst(const Bladkop& kop, bool datum, std::string_view bestand) {
  Uit uit;
  opening(uit, "2,8", kop, true);
  uit("hoofd");
  uit(datum ? "Coderingslijst" : Module1::melding(224));
  uit.leeg();
  uit("kolommen");
  // Five widths for the five captions below; the rows taken from the file have to follow the same
  // division.
  uit("20,40,56,32,60");
  uit("vetuit");
  uit("kolomtekst2");
  uit(cel(Module1::melding(220)) + "," + cel(Module1::melding(221)) + "," + cel(Module1::melding(222)) + "," +
      cel(Module1::melding(219)) + "," + cel(Module1::melding(223)));
  bestandsregels(uit, bestand);
  return uit.tekst();
}

std::string bijlage_b(const Bladkop& kop, std::string_view bestand) {
  // Sixteen columns: one for the row's name and three groups of five. The last column of the first
  // two groups is 10 wide instead of 7, which sets the groups apart.
  const char* breedtes = "17,7,7,7,7,10,7,7,7,7,10,7,7,7,7,7";
  Uit uit;
  opening(uit, "1,8", kop, true);
  uit("hoofd");
  uit(Module1::melding(238));
  uit.leeg();
  uit("kolommen");
  uit(breedtes);
  uit("vetuit");
  uit("kolomtekst2");
  uit("," + cel(Module1::melding(239)) + ",,,,,,,,,,,,,,,,");
  uit("kolommen");
  uit(breedtes);
  uit("vetaan");
  const std::string m240 = cel(Module1::melding(240));
  // The group names stand in cells 2, 7 and 12, the first of each group. When a column is added or
  // removed, the commas here and in the rows below must be counted again.
  uit("," + m240 + ", , , , ," + m240 + ", , , , ,PVC, , , ,");
  uit("lijn,,,,,,,,,,,,,");
  uit("125");
  uit("," + cel(Module1::melding(241)) + ", , , , ," + cel(Module1::melding(242)) + ", , , , , , , , ,");
  uit("lijn,,,,,,,,,,,,");
  uit("125");
  uit(cel(Module1::melding(243)) + ", 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5");
  uit("vetuit");
  bestandsregels(uit, bestand);
  return uit.tekst();
}

// --- The foreword ---

std::optional<std::string> voorwoord(const Voorwoordinvoer& in) {
  // Without client mode or a profile there is no foreword; voorwoord_maken then writes nothing and
  // returns false.
  if (!in.klantmodus && !in.profiel) return std::nullopt;
  Uit uit;
  uit("layout");
  uit("1,9," + lettergrootte_tekst(in.lettergrootte) + ",139");
  // Client mode goes before the profile. The chosen letter may be null, in which case the sheet
  // starts without one.
  const std::vector<std::string>* brief = in.klantmodus ? in.klantbrief : in.profielbrief;
  if (brief)
    for (const std::string& r : *brief) uit(r);
  if (in.klantmodus && in.bestand_open) {
    // Stands in when no contract record was found, so the labels are still printed with empty
    // values. It is declared separately because r refers to it instead of copying.
    const Module1::Bestekrecord leeg;
    const Module1::Bestekrecord& r = in.record ? *in.record : leeg;
    // Contract fields 9 to 17 are the window's lines 8 to 16.
    auto veld = [&](std::size_t k) { return Module1::bijsnijden(r.regels[k - 1]); };
    uit.leeg();
    uit(dataregel("Inspecteur(s): " + veld(9)));
    uit(dataregel("Bedrijfsleider: " + veld(10)));
    uit.leeg(2);
    uit("vetaan");
    for (std::size_t k : {11, 12, 13}) uit(dataregel(veld(k)));
    uit("vetuit");
    for (std::size_t k : {14, 15, 16, 17}) uit(dataregel(veld(k)));
    uit(kWebadres);
  }
  return uit.tekst();
}

// --- The cover sheet ---

std::string datumbereik(const std::vector<Schutbladstreng>& strengen) {
  // Without its dashes a year-first date is a number that sorts by time. The dates 2024-03-05 and
  // 2024-02-28 give "28-02-2024 t/m 05-03-2024"; equal ends give one date, and no dates at all an
  // empty text.
  std::optional<long long> laagste, hoogste;
  for (const auto& p : strengen) {
    std::string d;
    for (char c : p.datum)
      if (c != '-') d += c;
    if (d.empty()) continue;
    const auto n = static_cast<long long>(Module1::getal_lezen(d));
    if (!laagste || n < *laagste) laagste = n;
    if (!hoogste || n > *hoogste) hoogste = n;
  }
  if (!laagste) return {};
  return *laagste == *hoogste ? datum_van(*laagste) : datum_van(*laagste) + " t/m " + datum_van(*hoogste);
}

// Two different sheets: outside client mode a title page in the chosen language with the list of
// streets, in client mode a Dutch sheet with the contract data, the inspection's starting points
// and the same list.
std::string schutblad(const Schutbladinvoer& in) {
  // The streets in the order of a sorted list (letter case ignored), duplicates kept.
  Rijenopslag straten;
  for (const auto& p : in.strengen) {
    const std::string straat = cel(Module1::bijsnijden(p.straat));
    straten.toevoegen(straat, straat, {});
  }
  std::vector<std::string> gesorteerd;
  for (std::size_t i : straten.op_straat()) gesorteerd.push_back(straten.rij(i));

  Uit uit;
  uit("layout");
  uit("1,8," + lettergrootte_tekst(in.kop.lettergrootte) + ",139");
  // The label brings its own leading comma, which leaves the first cell empty: ",Adres:" puts the
  // label in the second cell and the value in the third. Commas in the label therefore divide
  // cells, while the value goes through cel.
  auto gegeven = [&](const std::string& label, const std::string& waarde) { uit(dataregel(label + "," + cel(waarde))); };
  auto straatregels = [&] {
    // Comparing with the previous street is enough, as the list is sorted. The comparison is
    // exact, so spellings that differ in letter case each get a line. The pointer stays valid
    // because gesorteerd no longer changes.
    const std::string* vorige = nullptr;
    for (const std::string& s : gesorteerd) {
      if (vorige && *vorige == s) continue;
      uit(dataregel(",," + s));
      vorige = &s;
    }
  };
  if (!in.klantmodus) {
    if (in.kop.titel_boven) {
      uit("formkop");
      uit(dataregel(in.kop.titel));
    }
    uit("kolommen");
    uit("15,30");
    uit.leeg(6);
    std::string p, t, st;
    switch (in.taal) {
      case 1:
      case 5:
        p = "Plaats", t = "Visuele inspectie in leidingen", st = "Betreft leidingen in de volgende straten";
        break;
      case 2:
        // The accented letter is written as a single byte, so the text does not depend on the
        // encoding of this source file.
        p = "Commune", t = "Inspection visuelle des \xe9" "gouts", st = "Des \xe9" "gouts dans les rue suivants";
        break;
      case 3:
        p = "Ort", t = "Visuelle inspektion vom Rohre";
        break;
      case 4:
        p = "Community", t = "Visual sewer inspection", st = "Concerning sewers in the following roads";
        break;
      default:
        break;
    }
    // A second title leaves column mode; the data lines below stand in the two columns again.
    uit("hoofd2");
    uit(t);
    uit.leeg();
    uit("kolommen");
    uit("15,30");
    gegeven("," + cel(Module1::melding(233)) + ":", Module1::bijsnijden(in.methode));
    gegeven("," + cel(Module1::melding(234)) + ":", Module1::bijsnijden(in.beheerder));
    gegeven("," + cel(Module1::melding(230)) + ":", Module1::bijsnijden(in.opdrachtcode));
    gegeven("," + p + ":", Module1::bijsnijden(in.plaats));
    uit.leeg(2);
    uit("hoofd2");
    uit(st);
    uit.leeg();
    uit("kolommen");
    uit("15,30");
    straatregels();
    return uit.tekst();
  }

  const Module1::Bestekrecord leeg;
  const Module1::Bestekrecord& r = in.record ? *in.record : leeg;
  // Counts contract fields from 1, as in the foreword: field 7 is regels[6].
  auto veld = [&](std::size_t k) { return Module1::bijsnijden(r.regels[k - 1]); };
  // A block heading. The font and bold commands before it are undone by those after it, so the two
  // rows must be changed together or the following lines take on the heading's look.
  auto blok = [&](const std::string& kop) {
    for (const char* regel : {"font", "1", "vetaan"}) uit(regel);
    uit(kop);
    for (const char* regel : {"font", "-1", "vetuit"}) uit(regel);
  };
  uit.leeg(7);
  uit("kolommen");
  uit("8,35");
  blok(",Visuele inspectie leidingen,");
  gegeven(",Soort inspectie:", in.methode);
  const std::string wijk = in.strengen.empty() ? std::string() : Module1::bijsnijden(in.strengen.front().wijk);
  gegeven(",Locatiegegevens:", in.plaats + (wijk.empty() ? std::string() : wijk + ": "));
  gegeven(",Ge\xef" "nspecteerde straten:", gesorteerd.empty() ? std::string() : gesorteerd.front());
  // With a single street an empty line takes the place of the closing one, so the lines below keep
  // their height on the sheet.
  if (gesorteerd.size() > 1)
    uit(dataregel(",, t/m " + gesorteerd.back()));
  else
    uit.leeg();
  gegeven(",Besteknummer:", veld(7));
  gegeven(",Besteks/opdrachtomschrijving:", veld(8));
  gegeven(",Inspectiedatum:", datumbereik(in.strengen));
  uit.leeg(2);
  blok(",Opdrachtgever");
  uit(dataregel(",Naam:," + cel(veld(1))));
  gegeven(",Contactpersoon:", veld(2));
  gegeven(",Adres:", veld(4));
  gegeven(",Plaats:", veld(5) + "  " + veld(6));
  gegeven(",Telefoonnr.:", veld(3));
  uit.leeg(2);
  blok(",Uitgangspunten inspectie,");
  const auto& t = r.opties;
  // These three options are tested separately, so the sheet shows one line for each that is set
  // and none when all are off.
  if (t[0]) uit(",Ge\xef" "nspecteerde objecten:,Leidingen");
  if (t[1]) uit(",Ge\xef" "nspecteerde objecten:,Putten");
  if (t[2]) uit(",Ge\xef" "nspecteerde objecten:,Leidingen en putten");
  if (t[3]) {
    uit(",Hellingmeting:,Wel uitgevoerd");
    uit(",,Hoogtematen BOB's conform opgave opdrachtgever");
  } else {
    uit(",Hellingmeting:,Niet uitgevoerd");
  }
  if (t[4])
    gegeven(",Toestandsaspecten:", Module1::bijsnijden(r.model));
  else
    uit(",Waargenomen toestandsaspecten:,Alle");
  uit(t[5] ? ",Voegen:,Alle rondom" : ",Voegen:,Volgens inspectie norm");
  uit.leeg();
  // Holds because rapportset_afdrukken prints the contents after all the lists.
  uit(",Voor inhoudsopgave zie laatste pagina");
  uit.leeg(2);
  blok(",Betreft leidingen en/of putten in de volgende straten,");
  straatregels();
  return uit.tekst();
}

// Fills the cover sheet's input from the selected rows under the tree's first node. The tree is
// hidden during the walk and shown again on both returns. False means that there were no rows;
// rows of which none is selected still give true, with an empty street list.
bool schutblad_verzamelen(Lijstbron& bron, const Lijstopties& opties, Schutbladinvoer& in) {
  const auto& s = Module1::state();
  in.klantmodus = s.dreskampbestand_aanwezig;
  in.taal = s.taal;
  in.kop = bladkop(opties, 3);
  if (bron.boom_tonen) bron.boom_tonen(false);
  platform::Knoop* w = bron.boom ? bron.boom->GetNodeAtRow(0) : nullptr;
  if (!w || w->Count() == 0) {
    platform::MsgBox(Module1::schermmelding(58), platform::vbOKOnly);
    if (bron.boom_tonen) bron.boom_tonen(true);
    return false;
  }
  bool kop_gelezen = false;
  for (int i = 0; i < w->Count(); ++i) {
    const platform::Knoop* k = w->Item(i);
    // Without a selection callback no row counts as selected.
    if (!bron.geselecteerd || !bron.geselecteerd(k->ItemId())) continue;
    const std::string& c = k->Cells(1000);
    if (c.find("*RIOO") == std::string::npos) continue;
    const Record r(c);
    if (!kop_gelezen) {
      kop_gelezen = true;
      // The file's path is the part of the row before the first "|", at most 255 characters; when
      // there is no "|", find gives npos and the limit of 255 applies. The general data come from
      // the first matching row's file alone, and a file that cannot supply a first line leaves
      // them empty.
      const std::string pad = Module1::bijsnijden(std::string_view(c).substr(0, std::min<std::size_t>(255, c.find('|'))));
      const std::string eerste = Module1::eerste_regel_lezen(pad).value_or(std::string());
      const Record kop(eerste);
      std::string code = kop.veld(4);
      Module1::rapportcode_vertalen(4, code, in.methode);
      in.beheerder = kop.getrimd(1);
      in.plaats = kop.getrimd(2);
      in.opdrachtcode = kop.getrimd(7);
    }
    // Filled by position, so the order of these fields must follow the declaration of
    // Schutbladstreng.
    in.strengen.push_back({r.getrimd(9), r.getrimd(12), r.veld(17)});
  }
  if (in.klantmodus && !s.huidig_inspectiebestand.empty())
    if (auto v = Module1::bestekrecord_lezen(Module1::bestek_sleutel(s.huidig_inspectiebestand))) in.record = v->record;
  if (bron.boom_tonen) bron.boom_tonen(true);
  return true;
}

// --- The sheets as their buttons write them ---

bool codelijst_maken(const Lijstopties& opties) {
  const auto& s = Module1::state();
  const auto bestand = programmabestand_lezen(codelijst_bestand(s.inspectiesysteem, s.taal));
  // Returning before the write leaves the rapport.tmp of an earlier sheet in place, so the caller
  // must heed the result.
  if (!bestand) return false;
  return beschrijving_schrijven(codelijst(bladkop(opties, 4), opties.datum, *bestand));
}

bool bijlage_b_maken(const Lijstopties& opties) {
  const auto bestand = programmabestand_lezen("Bijlage_B.txt");
  if (!bestand) return false;
  return beschrijving_schrijven(bijlage_b(bladkop(opties, 9), *bestand));
}

bool voorwoord_maken(const Lijstopties& opties) {
  const auto& s = Module1::state();
  Voorwoordinvoer in;
  in.klantmodus = s.dreskampbestand_aanwezig;
  in.profiel = Module1::klantprofiel::voorwoord_profiel();
  in.bestand_open = !s.huidig_inspectiebestand.empty();
  in.lettergrootte = opties.lettergrootte[8];
  // Both letters are passed as pointers to the lists themselves; voorwoord chooses between them
  // and only reads.
  in.klantbrief = &frm_bestanden::lijst("dreskamp_voorblad");
  in.profielbrief = &frm_bestanden::lijst("profiel_voorblad");
  if (in.klantmodus && in.bestand_open)
    if (auto v = Module1::bestekrecord_lezen(Module1::bestek_sleutel(s.huidig_inspectiebestand))) in.record = v->record;
  const auto b = voorwoord(in);
  // The write is reached only when there is a foreword; without one rapport.tmp stays as it was.
  return b && beschrijving_schrijven(*b);
}

bool schutblad_maken(const Lijstopties& opties, Lijstbron& bron) {
  Schutbladinvoer in;
  if (!schutblad_verzamelen(bron, opties, in)) return false;
  return beschrijving_schrijven(schutblad(in));
}

}  // namespace Rapport
