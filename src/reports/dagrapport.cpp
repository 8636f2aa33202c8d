/*
 * Builds the day report from the pipe rows of the inspection tree. dagrijen_verzamelen fills a
 * Dagbestand from the root's children, with the dates in order; dagrapport_dagen and
 * dagrapport_tab then read it together with the caller's choice of days, both regrouping the rows
 * by date text. dagrapport_kop works from the program state and records instead, and its last five
 * column widths belong to the five cells that groepen_schrijven writes. Sums are added as
 * unrounded doubles and rounded only on becoming text.
 */
#include "reports/dagrapport.h"
#include "platform/schermtekst.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/getallen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/knoopsoort.h"
#include "platform/boom.h"

namespace Rapport {

namespace {

// Piece 0 of the split line is skipped, so field 0 is stukken[1]. A line too short for the field
// gives an empty text.
std::string veld(const std::vector<std::string_view>& stukken, std::size_t nummer) {
  return nummer + 1 < stukken.size() ? std::string(stukken[nummer + 1]) : std::string();
}

// A text with every `wat` turned into `door`.
std::string vervangen(std::string tekst, char wat, char door) {
  std::replace(tekst.begin(), tekst.end(), wat, door);
  return tekst;
}

// The cells of a description row are separated by ","; a comma inside a value would shift them.
std::string dagcel(const std::string& waarde) { return vervangen(waarde, ',', ';'); }
// Likewise the tab in a value of the tab-separated file.
std::string tabcel(const std::string& waarde) { return vervangen(waarde, '\t', ' '); }

// Sums are kept to the micrometre, so that the cut to centimetres does not fall just below a
// value the lengths add up to (0.7 + 0.1 is 0.7999... in binary).
double afgerond(double som) { return std::round(som * 1e6) / 1e6; }

// The expected length: the locale's decimal sign read as ".".
double lengte_lezen(std::string tekst) {
  const std::string& teken = Module1::state().decimaalteken;
  // An empty sign must stay out of the loop, because find would match it at every position. With
  // "," as the sign, "12,5" becomes "12.5".
  if (!teken.empty() && teken != ".")
    for (std::size_t p = tekst.find(teken); p != std::string::npos; p = tekst.find(teken, p + 1)) tekst.replace(p, teken.size(), ".");
  std::erase_if(tekst, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
  return Module1::getal_lezen(tekst);
}

bool rond(const Dagrij& r) { return Module1::bijsnijden(r.profiel) == "A"; }

// A day's (or the file's) rows grouped by profile code and then by dimension text, both in order
// of first appearance, each group with its two sums.
struct Groep {
  std::string afmeting;
  double lengte = 0, inspectie = 0;
};
// `plek` maps a dimension text to its index in `groepen`; an index stays valid when the vector
// grows, where a pointer would not.
struct Profielgroep {
  std::string profiel;
  std::vector<Groep> groepen;
  std::unordered_map<std::string, std::size_t> plek;
};

// Fills two cells, since " , " holds the cell separator: width 300 and height 450 give "300 ,
// 450". Round pipes leave the second empty, so those differing only in height share a group.
std::string afmeting(const Dagrij& r) { return dagcel(r.breedte) + " , " + (rond(r) ? std::string() : dagcel(r.hoogte)); }

// The profile's text in the report language; a code the list lacks shows as itself.
std::string profieltekst(const std::string& profiel) {
  const std::string code = Module1::bijsnijden(profiel);
  const auto& lijst = Module1::tabellen().codelijsten_riool[25];
  for (std::size_t i = 0; i <= 25 && i < lijst.size(); ++i) {
    if (lijst[i].tekst.empty()) break;
    if (lijst[i].code == code) return lijst[i].tekst;
  }
  return code;
}

// The group rows of `rijen`; adds their sums to `lengte` and `inspectie`.
void groepen_schrijven(const std::vector<const Dagrij*>& rijen, std::string& uit, double& lengte, double& inspectie) {
  std::vector<Profielgroep> profielen;
  std::unordered_map<std::string, std::size_t> plek;
  for (const Dagrij* r : rijen) {
    // The size before the push is the index the new group will get, so the push must follow at
    // once. The dimension groups below work alike.
    auto [p, nieuw] = plek.try_emplace(r->profiel, profielen.size());
    if (nieuw) profielen.push_back({r->profiel, {}, {}});
    Profielgroep& pg = profielen[p->second];
    const std::string a = afmeting(*r);
    auto [g, nieuwe_groep] = pg.plek.try_emplace(a, pg.groepen.size());
    if (nieuwe_groep) pg.groepen.push_back({a});
    pg.groepen[g->second].lengte += r->lengte;
    pg.groepen[g->second].inspectie += r->inspectie;
  }
  for (const Profielgroep& pg : profielen) {
    const std::string tekst = dagcel(profieltekst(pg.profiel));
    for (const Groep& g : pg.groepen) {
      // Five cells, as g.afmeting already holds two: a round 300 with sums 12.25 and 11.75 gives
      // the profile text followed by ",300 , ,^12.25,^11.75".
      uit += tekst + "," + g.afmeting + ",^" + som_twee_decimalen(g.lengte) + ",^" + som_twee_decimalen(g.inspectie) + "\r\n";
      // The unrounded sums are passed on, so a total can exceed the sum of the printed rows: two
      // groups of 0.006 each print as 0.00 and their total as 0.01.
      lengte += g.lengte;
      inspectie += g.inspectie;
    }
  }
}

// The header definition's row in the report language.
std::string kop(std::size_t rij) {
  const auto& lijst = frm_bestanden::lijst("Dagproductie");
  if (rij >= lijst.size()) return {};
  const auto cellen = Module1::splitsen(lijst[rij], ',');
  const int taal = Module1::state().taal;
  // Languages 1 to 5 take columns 0 to 4 and any other value falls back to the first column. A row
  // or column the list lacks gives an empty caption.
  const std::size_t kolom = taal >= 1 && taal <= 5 ? static_cast<std::size_t>(taal - 1) : 0;
  return kolom < cellen.size() ? cellen[kolom] : std::string();
}
std::string titel(int n) { return kop(static_cast<std::size_t>(n)); }
std::string commentaar(int n) { return kop(static_cast<std::size_t>(5 + n)); }
// Both arguments count from 1, and each caption line has a block of 25 rows, the first starting at
// row 11: (1, 2) is row 12, and (4, 1) is 11 + 75 = 86.
std::string kolomkop(int regel, int kolom) { return kop(static_cast<std::size_t>(11 + 25 * (regel - 1) + (kolom - 1))); }

// The rows of every date, in row order.
std::unordered_map<std::string, std::vector<const Dagrij*>> per_dag(const std::vector<Dagrij>& rijen) {
  // Holds pointers into `rijen`, so that vector must outlive the map and must not grow meanwhile.
  std::unordered_map<std::string, std::vector<const Dagrij*>> m;
  for (const Dagrij& r : rijen) m[r.datum].push_back(&r);
  return m;
}

}  // namespace

Dagrij dagrij_uit_regel(std::string_view regel, double inspectie) {
  const auto stukken = Module1::splitsen_views(Module1::regel_uit_tekst(regel), '|');
  Dagrij r;
  r.id = veld(stukken, 0);
  r.beginknoop = veld(stukken, 3);
  r.eindknoop = veld(stukken, 5);
  r.straat = veld(stukken, 9);
  r.datum = veld(stukken, 17);
  r.profiel = veld(stukken, 25);
  r.hoogte = veld(stukken, 26);
  r.breedte = veld(stukken, 27);
  r.lengte = lengte_lezen(veld(stukken, 24));
  r.inspectie = inspectie;
  return r;
}

// Sorted by a key without separators but told apart by the full date text, so two spellings with
// the same key stay separate days, in row order. An empty date sorts first and counts as a day, so
// its pipes still reach the report.
std::vector<std::string> dagen_ordenen(const std::vector<Dagrij>& rijen) {
  // Year, month and day of "YYYY-MM-DD", compared as text.
  auto sleutel = [](const std::string& d) {
    // The check on `van` keeps substr from throwing on a short text: "2024-03-05" gives the key
    // "20240305", and "2024-03" gives "202403".
    auto deel = [&d](std::size_t van, std::size_t n) { return van < d.size() ? d.substr(van, n) : std::string(); };
    return deel(0, 4) + deel(5, 2) + deel(8, 2);
  };
  std::vector<std::pair<std::string, std::string>> datums;
  datums.reserve(rijen.size());
  for (const Dagrij& r : rijen) datums.emplace_back(sleutel(r.datum), r.datum);
  std::stable_sort(datums.begin(), datums.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> dagen;
  std::unordered_map<std::string, bool> gezien;
  for (const auto& [k, d] : datums)
    if (gezien.emplace(d, true).second) dagen.push_back(d);
  return dagen;
}

Dagverzameling dagrijen_verzamelen(platform::Boom& boom, const Dagboom& toegang, Dagbestand& uit) {
  uit = Dagbestand{};
  platform::Knoop* wortel = boom.GetNodeAtRow(0);
  if (!wortel || wortel->Path().empty()) return Dagverzameling::geen_bestand;
  if (wortel->Count() == 0) return Dagverzameling::geen_kinderen;
  for (int i = 0; i < wortel->Count(); ++i) {
    platform::Knoop* k = wortel->Item(i);
    if (Inspectie::knoopsoort(k->Cells(1000)) != Inspectie::Knoopsoort::streng) continue;
    // Loading comes before the count is read again below, since a pipe still without children
    // keeps both distances at 0.
    if (k->Count() == 0 && toegang.lees_waarnemingen_in) toegang.lees_waarnemingen_in(k);
    double b = 0, e = 0;
    if (k->Count() > 0 && toegang.laatste_waarneming) toegang.laatste_waarneming(k, b, e);
    // The distances from both ends add up: 20 from the start and 15 from the end make 35
    // inspected.
    uit.rijen.push_back(dagrij_uit_regel(k->Cells(1000), b + e));
    const auto stukken = Module1::splitsen_views(Module1::regel_uit_tekst(k->Cells(1000)), '|');
    uit.bemalingsgebied = Module1::bijsnijden(veld(stukken, 13));
    uit.tekening = Module1::bijsnijden(veld(stukken, 15));
  }
  uit.dagen = dagen_ordenen(uit.rijen);
  return uit.dagen.empty() ? Dagverzameling::geen_strengen : Dagverzameling::gevonden;
}

std::string som_twee_decimalen(double som) {
  // The locale text is cut first and its comma replaced last; a comma left in would split the cell
  // of the description row.
  std::string t = Module1::getal_naar_locale_tekst(afgerond(som));
  Module1::getal_op_twee_decimalen(t);
  return vervangen(t, ',', '.');
}

std::string som_locale(double som) { return Module1::getal_naar_locale_tekst(afgerond(som)); }

// The first day is decided by entry 1, so {false, true, false} chooses only that day. A choice too
// short for a day leaves it out unless entry 0 is set.
bool dag_gekozen(const std::vector<bool>& keuze, std::size_t dag) {
  return (!keuze.empty() && keuze[0]) || (dag + 1 < keuze.size() && keuze[dag + 1]);
}

std::string dagrapport_kop() {
  const auto& s = Module1::state();
  const auto& alg = Module1::records().alg_waarden;
  std::string u;
  auto regel = [&u](const std::string& t) { u += t + "\r\n"; };
  regel("layout");
  regel("1,8,0,139");
  regel("formkop");
  regel(Module1::bijsnijden(alg[5]));
  regel("");
  regel("hoofd");
  regel(titel(1));
  regel("");
  regel("hoofd2");
  regel(titel(2));
  regel("kolommen");
  regel("32,32");
  regel("kolomtekst2");
  regel(kolomkop(1, 1) + "," + kolomkop(1, 2));
  regel("Bestand: ," + dagcel(platform::pad_als_tekst(s.huidig_inspectiebestand)) + (s.taal == 1 ? "  (Opdracht: " : "  (Assignment: ") + dagcel(Module1::bijsnijden(alg[8])) + ")");
  regel("");
  if (s.dreskampbestand_aanwezig) {
    regel("hoofd2");
    regel(titel(3));
    regel(commentaar(2));
  }
  regel("kolommen");
  regel("20,10,10,15,15,");
  regel("kolomtekst2");
  regel(kolomkop(4, 1) + "," + kolomkop(4, 2) + "," + kolomkop(4, 3) + "," + kolomkop(4, 4) + "," + kolomkop(4, 5));
  return u;
}

// Each chosen day adds its sums to the grand total, which therefore covers the chosen days only.
// With no day chosen the total line is still written, with zero sums.
std::string dagrapport_dagen(const Dagbestand& bestand, const std::vector<bool>& keuze) {
  std::string u;
  const auto dagrijen = per_dag(bestand.rijen);
  double totaal_lengte = 0, totaal_inspectie = 0;
  for (std::size_t d = 0; d < bestand.dagen.size(); ++d) {
    if (!dag_gekozen(keuze, d)) continue;
    const std::string& dag = bestand.dagen[d];
    u += dag + "\r\n";
    double lengte = 0, inspectie = 0;
    const auto it = dagrijen.find(dag);
    if (it != dagrijen.end()) groepen_schrijven(it->second, u, lengte, inspectie);
    u += ",,,------------,-----------\r\nvetaan\r\n";
    u += ",Dagtotaal:,,^" + som_twee_decimalen(lengte) + ",^" + som_twee_decimalen(inspectie) + "\r\n";
    u += "vetuit\r\n\r\n";
    totaal_lengte += lengte;
    totaal_inspectie += inspectie;
  }
  u += "vetaan\r\nTotaal:,,,^" + som_twee_decimalen(totaal_lengte) + ",^" + som_twee_decimalen(totaal_inspectie) + "\r\nvetuit\r\n";
  // Only entry 0 brings the overview; choosing every day one by one does not. Rows of all days are
  // grouped together, so a size found on two days becomes one row.
  if (!keuze.empty() && keuze[0]) {
    u += "\r\nvetaan\r\nOverzicht diameters\r\nvetuit\r\n";
    std::vector<const Dagrij*> alle;
    alle.reserve(bestand.rijen.size());
    for (const Dagrij& r : bestand.rijen) alle.push_back(&r);
    double lengte = 0, inspectie = 0;
    groepen_schrijven(alle, u, lengte, inspectie);
    u += ",,,------------,-----------\r\nvetaan\r\n";
    u += ",Totaal:,,^" + som_twee_decimalen(lengte) + ",^" + som_twee_decimalen(inspectie) + "\r\n";
    u += "vetuit\r\n\r\n";
  }
  return u;
}

std::string dagrapport_tab(const Dagbestand& bestand, const std::vector<bool>& keuze, const std::string& vandaag) {
  const auto& alg = Module1::records().alg_waarden;
  // The span of the whole file, whatever days are chosen; a file with one day shows that date on
  // both sides.
  const std::string bereik = bestand.dagen.empty() ? std::string() : bestand.dagen.front() + " t/m " + bestand.dagen.back();
  std::string u = "\r\n";
  auto regel = [&u](const std::string& t) { u += t + "\r\n"; };
  regel("OPDRACHTGEVER:\t" + tabcel(Module1::bijsnijden(alg[1])) + "\t\tDATUM:\t" + tabcel(bereik));
  regel("OPDRACHTNUMMER:\t" + tabcel(Module1::bijsnijden(alg[7])));
  regel("");
  regel("");
  regel("");
  regel("Datum: \t" + vandaag + "\t\tInspecteur:\t" + tabcel(Module1::bijsnijden(alg[5])));
  regel("Plaats: \t" + tabcel(Module1::bijsnijden(alg[2])) + "\t\tAssistent:\t");
  regel("Bemalingsgebied: \t" + tabcel(bestand.bemalingsgebied) + "\t\tAan werk:\t");
  regel("Stadskrt/tek.: \t" + tabcel(bestand.tekening) + "\t\tAf werk:\t");
  regel("\t\t\tSchafttijd:\t");
  regel("");
  regel("ID\tBeginknoop\tEindknoop\tStraat\tAfmeting\tLengte\tInspectie");
  const auto dagrijen = per_dag(bestand.rijen);
  double totaal_lengte = 0, totaal_inspectie = 0;
  for (std::size_t d = 0; d < bestand.dagen.size(); ++d) {
    if (!dag_gekozen(keuze, d)) continue;
    const std::string& dag = bestand.dagen[d];
    double lengte = 0, inspectie = 0;
    if (const auto it = dagrijen.find(dag); it != dagrijen.end())
      for (const Dagrij* r : it->second) {
        const std::string breedte = Module1::bijsnijden(r->breedte);
        // Round pipes repeat the width, as in 300/300; others put height before width, as in
        // 450/300.
        const std::string afm = rond(*r) ? breedte + "/" + breedte : Module1::bijsnijden(r->hoogte) + "/" + breedte;
        regel(tabcel(Module1::bijsnijden(r->id)) + "\t" + tabcel(r->beginknoop) + "\t" + tabcel(r->eindknoop) + "\t" +
              tabcel(r->straat) + "\t" + tabcel(afm) + "\t" + som_locale(r->lengte) + "\t" + som_locale(r->inspectie));
        lengte += r->lengte;
        inspectie += r->inspectie;
      }
    // Four tabs place the label under Afmeting and the sums under Lengte and Inspectie.
    regel("\t\t\t\tTotaal " + tabcel(dag) + ":\t" + som_locale(lengte) + "\t" + som_locale(inspectie));
    regel("");
    totaal_lengte += lengte;
    totaal_inspectie += inspectie;
  }
  regel("\t\t\t\tTotaal generaal:\t" + som_locale(totaal_lengte) + "\t" + som_locale(totaal_inspectie));
  regel("");
  regel("Stortgegevens (tonnen, lokatie):");
  regel("");
  regel("Klachten omwonenden:");
  regel("Meerwerk:");
  regel("Stagnatie continu\xEFteit:");
  regel("");
  regel("Opmerking:");
  regel("");
  return u;
}

}  // namespace Rapport
