// The intervention and warning list (14) and the maximum class list (15): per pipe the highest
// class of each of 28 codes as a coloured verdict or class, with a legend after the pipes.
#include <fstream>
#include <iterator>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "reports/lijst.h"
#include "reports/lijst_intern.h"
#include "reports/strengrapport.h"

namespace Rapport {

namespace {

// Both lists read this file, so list 15 also stops with a message when it cannot be read, although
// its cells show the class itself.
const char* const kOordeelbestand = "waarschuwingingrijp.txt";

// The legend: the symbols of list 14, then the codes of both lists.
std::vector<std::string> legenda(int lijst) {
  std::vector<std::string> r;
  if (lijst == 14) {
    r = {"",
         "Verklaring van de gebgruikte symbolen",
         "W = waarschuwingsmaatstaf; geconstateerde grenstoestand welke beoordeeld dient te worden",
         "N = Nader onderzoek; de uitgevoerde inspectie heeft onvoldoende basis om tot maatregelen te besluiten; "
         "waarschuwingsmaatstaf is bereikt of overschreden",
         "I = Ingrijpmaatstaf; geconstateerde grenstoestand waarbij ingrijpen noodzakelijk is om functioneren te waarborgen"};
  }
  r.push_back("  ");
  // The three arrays are read side by side by one index, so each must keep ten entries; the blank
  // texts in the second and third keep them equally long.
  const char* const a[] = {"BAA  = Deformatie",
                           "BAB  = Scheur",
                           "BAC  = Breuk / instorting",
                           "BAD  = Defectieve bakstenen / metselwerk",
                           "BAE  = Ontbrekende voegmortel",
                           "BAF  = Oppervlakteschade",
                           "BAG  = Instekende inlaat",
                           "BAH  = Defectieve aansluiting",
                           "BAIA = Inhangende afdichtingsring",
                           "BAIZ = Ander indringend afdichtingsmateriaal"};
  const char* const b[] = {"BAJA = Verplaatste verbinding axiaal",
                           "BAJB = Verplaatste verbinding radiaal",
                           "BAJC = Hoekverdraaiing",
                           "  ",
                           "BAK  = Defectieve lining",
                           "BAL  = Defectieve reparatie",
                           "BAM = Lasfouten",
                           "BAN  = Poreuze buis",
                           "BAO  = Grond zichtbaar door defect",
                           "BAP  = Holle ruimte zichtbaar door defect"};
  const char* const c[] = {"BBA = Wortels",
                           "BBB = Aangehechte afzettingen",
                           "BBC = Bezonken afzettingen",
                           "BBD = Binnendringen van grond",
                           "BBE = Andere obstakels",
                           "BBF = Infiltratie",
                           "BBG = Exfiltratie",
                           "BBH = Ongedierte",
                           "BDD = Waterdiepte",
                           ""};
  for (int i = 0; i < 10; ++i)
    r.push_back(std::string(a[i]) + ", , " + b[i] + ", , , , , ,  , , , , , , , , " + c[i]);
  return r;
}

}  // namespace

// Row i of the result holds the verdicts for code column i, so the lines of the text must stand in
// the order of the riool_nen codes. The first two lines are skipped, and reading stops at
// kOordeelRijen rows.
Oordeeltabel oordeeltabel_uit_tekst(std::string_view inhoud) {
  Oordeeltabel t;
  std::size_t begin = 0;
  int regel = 0, rij = 0;
  while (begin < inhoud.size() && rij < kOordeelRijen) {
    std::size_t eind = inhoud.find('\n', begin);
    // A last line without a line feed runs to the end of the text; begin then passes the size and
    // ends the loop.
    if (eind == std::string_view::npos) eind = inhoud.size();
    std::string_view r = inhoud.substr(begin, eind - begin);
    if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
    begin = eind + 1;
    // Blank lines count too: one among the first two uses up a skipped line, and a later one takes
    // a table row, which keeps the rows after it in place.
    if (regel++ < 2) continue;
    std::size_t cb = 0;
    for (std::size_t veld = 0; veld < 11; ++veld) {
      const std::size_t tab = r.find('\t', cb);
      t.rijen[static_cast<std::size_t>(rij)][veld] = std::string(r.substr(cb, tab == std::string_view::npos ? std::string_view::npos : tab - cb));
      // A line with fewer than eleven fields leaves its remaining cells untouched; fields past the
      // eleventh are not read.
      if (tab == std::string_view::npos) break;
      cb = tab + 1;
    }
    ++rij;
  }
  return t;
}

// The cell is a colour number, a TAB and the text: class 3 in list 15 gives " 65280", TAB, "3".
// Classes up to 1 give a bare "-" without colour.
std::string matrixcel(int lijst, std::string_view klasse, const Oordeeltabel& t, std::size_t code, bool stationair) {
  const int k = getal_van(klasse);
  if (k <= 1) return "-";
  const char* kleur = k == 5 ? " 255" : k == 4 ? " 16711680" : k == 3 ? " 65280" : " 0";
  std::string tekst;
  // List 14 takes its text from the table: columns 2-5 for classes 2-5, or 7-10 when stationair,
  // so class 4 reads column 4 or 9. The limit of 5 keeps the index within the eleven fields; a
  // higher class gets an empty text.
  if (lijst == 15)
    tekst = std::to_string(k);
  else if (k <= 5 && code < t.rijen.size())
    tekst = Module1::bijsnijden(t.rijen[code][static_cast<std::size_t>(k + (stationair ? 5 : 0))]);
  return std::string(kleur) + "\t" + tekst;
}

bool Lijstbouwer::matrix(int lijst, Lijstbron& bron) {
  const std::string pad = platform::bestaand_pad(platform::programmamap(), kOordeelbestand);
  const auto gelezen = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!gelezen) {
    platform::MsgBox(Module1::schermmelding(kOordeelFout) + ": " + platform::pad_als_tekst(pad), platform::vbOKOnly);
    return false;
  }
  const Oordeeltabel tabel = oordeeltabel_uit_tekst(gelezen->inhoud);
  // Another coding system gives no lines yet counts as success, but an unreadable verdict file has
  // already been reported by then.
  if (Module1::state().inspectiesysteem != 0) return true;
  const bool stationair = Module1::bijsnijden(Module1::records().alg_waarden[4]) == "C";
  const Codekolommen basis = samenvatting_kolommen(Samenvattingsoort::riool_nen);
  std::string breedtes = "15,26", k1 = "- ,- ,", k2 = k1, k3 = k1;
  const auto& rij3 = koppen.kolommen[static_cast<std::size_t>(lijst)][3];
  std::string k4 = rij3[1] + "," + rij3[2] + ",";
  for (const auto& c : basis) {
    breedtes += ",4";
    k1 += c.code.substr(0, 1) + ",";
    k2 += c.code.substr(1, 1) + ",";
    k3 += c.code.substr(2, 1) + ",";
    k4 += (c.code.size() > 3 ? c.code.substr(3, 1) : std::string()) + ",";
  }
  breedtes += ",4,7";
  // k4 already ends in a comma, so this second one makes the empty heading above the blank column
  // that precedes the page number.
  k4 += ",Blz.";
  regel("kolommen");
  regel(breedtes);
  regel("kolomtekst");
  regel(k1);
  regel("kolomtekst1");
  regel(k2);
  regel("kolomtekst3");
  regel(k3);
  // The last heading row goes under kolomtekst2, after kolomtekst3; the numbers in these keywords
  // do not follow the order of the rows.
  regel("kolomtekst2");
  regel(k4);
  const bool gelukt = rijen_doorlopen(bron, "*RIOO", 9, Inlezen::boom_verborgen, true, [&](platform::Knoop* k, const Record& r) {
    // Each pipe starts from a fresh copy, or the classes of the previous pipe would carry over.
    Codekolommen kolommen = basis;
    for (int i = 0; i < k->Count(); ++i) klasse_zoeken(kolommen, codetekst(k->Item(i)->Text));
    std::vector<std::string> cellen = {r.getrimd(0), r.getrimd(3) + "-" + r.getrimd(5)};
    // The index i serves both the column and the table row, which ties the code order to the
    // verdict file.
    for (std::size_t i = 0; i < kolommen.size(); ++i) cellen.push_back(matrixcel(lijst, kolommen[i].waarde, tabel, i, stationair));
    std::string blz;
    // The page comes from the first report entry with the pipe's id; without one the cell stays
    // empty.
    for (const auto& e : rapport_lijst())
      if (Module1::bijsnijden(e.id) == r.getrimd(0)) {
        blz = Module1::bijsnijden(e.pagina);
        break;
      }
    cellen.push_back(" ");
    cellen.push_back(blz);
    return cellen;
  });
  // The legend is set after the walk over the pipes has succeeded, so a failed walk leaves
  // slotregels_ as it was.
  if (gelukt) slotregels_ = legenda(lijst);
  return gelukt;
}

}  // namespace Rapport
