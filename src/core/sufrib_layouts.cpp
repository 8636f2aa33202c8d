/*
 * Describes the lines of an inspection file as ordered lists of fields with their widths, from
 * which line lengths and byte offsets follow. Constant tables hold each field once with its width
 * under both versions; they are turned into layouts on the first request and shared by reference
 * from then on. The functions at the end choose among these by the program state at the moment of
 * the call. The order of the rows is the order of the fields in a line, and the code that splits
 * and builds lines addresses fields by that index, so a row inserted or moved shifts every field
 * after it.
 */
#include "core/sufrib_layouts.h"

#include "core/module1.h"

namespace Module1 {
namespace {

constexpr auto L = Uitlijning::links;
// Blanks go in front of the value: "5" in a field of 4 bytes is written as three blanks and "5".
constexpr auto R = Uitlijning::rechts;

// One row per field: the widths under 2.0 and 2.1 (0: the field is not in that version).
struct Rij {
  // Points at a string literal, so the layouts can copy the view without owning the text.
  std::string_view label;
  int b20, b21;
  Uitlijning uitlijning;
  bool lijst;
  int nen, nbn;
};

// Labels are Windows-1252 bytes, spelled as the label tables store them.
constexpr Rij kRiool[] = {
    {"Strengreferentie", 30, 30, L, false, 1, 1},
    {"Beginknooppuntreferentie", 10, 30, L, false, 2, 2},
    {"Beginknooppunt coordinaat", 19, 19, L, false, 0, 2},
    {"Knooppuntreferentie 1", 10, 30, L, false, 1, 1},
    {"Co\xF6rdinaat knooppunt 1", 19, 19, L, false, 0, 2},
    {"Knooppunrtreferentie 2", 10, 30, L, false, 1, 1},
    {"Co\xF6rdinaat knooppunt 2", 19, 19, L, false, 0, 2},
    {"Afstand begin lateraal", 6, 6, L, false, 0, 2},
    {"Klokstand van begin lateraal", 2, 2, L, false, 0, 2},
    {"Locatie", 30, 30, L, false, 1, 1},
    {"Inspectierichting", 1, 1, R, true, 0, 1},
    {"Soort locatie", 2, 2, R, true, 0, 1},
    {"Wijk", 30, 30, L, false, 0, 2},
    {"Naam riolering", 30, 30, L, false, 0, 2},
    {"Grondeigendom", 1, 1, R, true, 0, 1},
    {"Tekeningnummer", 30, 30, L, false, 0, 2},
    {"Axiaal referentiepunt", 1, 1, R, true, 1, 1},
    {"Inspectiedatum", 10, 10, L, false, 1, 1},
    {"Inspectietijd", 5, 5, L, false, 0, 1},
    {"Opslag videobeelden", 1, 1, R, true, 0, 0},
    {"Opslag fotoafbeeldingen", 1, 1, R, true, 0, 1},
    {"Plaatsbepaling videobeelden", 1, 1, R, true, 0, 0},
    {"Fotopakketreferentie", 15, 15, L, false, 0, 0},
    {"Videopakketreferentie", 15, 15, L, false, 0, 0},
    {"Verwachte inspectielengte", 7, 7, L, false, 0, 0},
    {"Vorm", 2, 2, R, true, 1, 1},
    {"Hoogte", 4, 4, L, false, 1, 1},
    {"Breedte", 4, 4, L, false, 1, 1},
    {"Materiaal", 2, 2, R, true, 1, 1},
    {"Soort lining", 1, 1, R, true, 0, 0},
    {"Liningmateriaal", 2, 2, R, true, 0, 0},
    {"Lengte van het buisdeel", 5, 5, L, false, 0, 1},
    {"Diepte bij beginknoop relatief", 6, 6, L, false, 0, 1},
    {"Diepte bij eindknoop relatief", 6, 6, L, false, 0, 1},
    {"Soort riool", 1, 1, R, true, 0, 1},
    {"Gebruik riolering", 1, 1, R, true, 0, 1},
    {"Strategisch", 30, 30, L, false, 0, 1},
    {"Reinigen", 1, 1, R, true, 1, 1},
    {"Jaar van ingebruikneming", 9, 9, L, false, 0, 1},
    {"Verbindingtype", 1, 1, R, true, 1, 0},
    {"Wand dikte", 2, 2, L, false, 0, 0},
    {"Verharding wegdek", 2, 2, R, true, 0, 0},
    {"Neerslag", 1, 1, R, true, 0, 1},
    {"Temperatuur", 4, 4, R, true, 0, 1},
    {"Beheersing vloeistofstroom", 1, 1, R, true, 0, 1},
    {"Algemene opmerking", 120, 120, R, false, 0, 0},
    {"Diepte bij beginknoop absoluut", 0, 6, R, false, 0, 0},
    {"Diepte bij eindknoop absoluut", 0, 6, R, false, 0, 0},
};

// The last row exists under 2.1 only, which gives 39 fields against 38. putregel_splitsen relies
// on the widths of the last two fields: under 2.1 a line one separator short, ending in a piece of
// 120 + 6 = 126 bytes, is cut into remark and level.
constexpr Rij kPut[] = {
    {"Knooppunt referentie", 10, 30, L, false, 1, 1},
    {"Knooppuntco\xF6rdinaat", 19, 19, L, false, 0, 1},
    {"Locatie", 30, 30, L, false, 1, 0},
    {"Soort locatie", 2, 2, R, true, 0, 0},
    {"Wijk / Kern", 30, 30, L, false, 1, 1},
    {"Bemalingsgebied / district", 30, 30, L, false, 0, 1},
    {"Grondeigendom", 30, 30, R, true, 0, 1},
    {"Knooppunttype", 2, 2, R, true, 0, 1},
    {"Tekeningnummer", 30, 30, L, false, 0, 0},
    {"Vertikaal referentiepunt", 1, 1, R, true, 1, 1},
    {"Omtreksreferentiepunt", 1, 1, R, true, 1, 1},
    {"Inspectiedatum", 10, 10, L, false, 1, 1},
    {"Inspectietijd", 5, 5, L, false, 0, 1},
    {"Opslag videobeelden", 1, 1, R, true, 0, 0},
    {"Opslag fotoafbeeldingen", 1, 1, R, true, 0, 1},
    {"Plaatsbepaling videobeelden", 1, 1, R, true, 0, 1},
    {"Fotopakketreferentie", 15, 15, L, false, 0, 0},
    {"Videopakketreferentie", 15, 15, L, false, 0, 0},
    {"De vorm van de toegang", 1, 1, R, true, 0, 1},
    {"Lengte van de toegang", 4, 4, L, false, 0, 1},
    {"Breedte van de toegang", 4, 4, L, false, 0, 1},
    {"Materiaal", 2, 2, R, true, 0, 1},
    {"Lengte van een putdeel", 4, 4, L, false, 0, 0},
    {"Gebruik van riolering", 1, 1, R, true, 0, 1},
    {"Strategisch", 30, 30, L, false, 0, 1},
    {"Reinigen", 1, 1, R, true, 1, 1},
    {"Jaar van ingebruikneming", 9, 9, L, false, 0, 1},
    {"Vorm van het deksel", 1, 1, R, true, 0, 1},
    {"Materiaal van het deksel", 2, 2, R, true, 0, 1},
    {"Lengte deksel", 4, 4, L, false, 0, 1},
    {"Breedte deksel", 4, 4, L, false, 0, 1},
    {"Soort voetsteunen", 1, 1, R, true, 0, 1},
    {"Materiaal klimijzers", 1, 1, R, true, 0, 1},
    {"Neerslag", 1, 1, R, true, 0, 1},
    {"Temperatuur", 4, 4, R, true, 0, 1},
    {"Beheersing afvoer", 1, 1, R, true, 0, 1},
    {"Atmosfeer", 1, 1, R, true, 0, 1},
    {"Algemene opmerking", 120, 120, R, false, 0, 1},
    {"Peil deksel absoluut", 0, 6, L, false, 0, 0},
};

// The header: b20/b21 are the *ALGE widths; the *ALGB widths follow in their own list.
constexpr Rij kAlg[] = {
    {"Norm", 15, 15, L, false, 0, 1},
    {"Beherende instantie", 30, 30, L, false, 0, 1},
    {"Stad of dorp", 30, 30, L, false, 1, 1},
    {"Vorig coderingsysteem", 15, 15, L, false, 0, 0},
    {"Methode van inspectie", 1, 1, L, true, 1, 1},
    {"Code insp. / bedrijf", 60, 60, L, false, 1, 1},
    {"Opdr. code bedrijf", 15, 15, L, false, 0, 1},
    {"Opdr. code opdr. gever", 15, 15, L, false, 0, 1},
    {"Doel inspectie", 1, 1, L, true, 1, 1},
    {"Commentaar", 60, 60, L, false, 0, 0},
    {"Naam RMB-bestand", 0, 64, L, false, 0, 0},
};
// Matched by position to the first ten rows of kAlg. The list must stay as long as the number of
// rows there with a width under 2.0, because maak_algb indexes it by field.
constexpr int kAlgbBreedtes[] = {25, 50, 30, 15, 1, 60, 50, 50, 1, 120};

// The observation record: field 0 is the tag itself, so the line holds fields 1 to 22 after it.
constexpr Rij kWaar[] = {
    {"waar_afstand", 6, 6, L, false, 0, 0},
    {"waar_putonderdeel", 1, 1, L, false, 0, 0},
    {"waar_doorlopend_teken", 1, 1, L, false, 0, 0},
    {"waar_doorlopend_nummer", 2, 2, L, false, 0, 0},
    {"waar_referentie", 30, 30, L, false, 0, 0},
    {"waar_hoofdcode", 3, 3, L, false, 0, 0},
    {"waar_kar1", 5, 5, L, false, 0, 0},
    {"waar_kar2", 2, 2, L, false, 0, 0},
    {"waar_kwan1", 15, 15, L, false, 0, 0},
    {"waar_kwan2", 15, 15, L, false, 0, 0},
    {"waar_klok1", 2, 2, L, false, 0, 0},
    {"waar_klok2", 2, 2, L, false, 0, 0},
    {"waar_aan_de_voeg", 1, 1, L, false, 0, 0},
    {"waar_videotijd", 11, 11, L, false, 0, 0},
    {"waar_foto", 20, 20, L, false, 0, 0},
    {"waar_opmerking", 120, 120, L, false, 0, 0},
    {"waar_digitale_video", 15, 15, L, false, 0, 0},
    {"waar_kar3", 1, 1, L, false, 0, 0},
    {"waar_coordinaat", 30, 30, L, false, 0, 0},
    {"waar_reserve20", 30, 30, L, false, 0, 0},
    {"waar_reserve21", 30, 30, L, false, 0, 0},
    {"waar_reserve22", 30, 30, L, false, 0, 0},
};

// Copies the rows in table order, taking the width of the version asked for.
Layout maak(Recordsoort soort, std::string_view tag, std::span<const Rij> rijen, bool sufrib21) {
  Layout l{soort, tag, {}};
  for (const Rij& r : rijen) {
    const int b = sufrib21 ? r.b21 : r.b20;
    // A row of width 0 is left out altogether, separator included. In these tables such rows stand
    // last, so the other fields keep the same index under both versions: the pipe record has 46
    // fields under 2.0 and the same 46 plus two under 2.1. A zero width higher up would shift the
    // indices after it.
    if (b > 0) l.velden.push_back({r.label, b, r.uitlijning, r.lijst, r.nen, r.nbn});
  }
  return l;
}

// Starts from the 2.0 header because its eleventh row has width 0 there, leaving the ten fields
// that have a width in kAlgbBreedtes. Labels, alignment and the required marks come from kAlg
// unchanged.
Layout maak_algb() {
  Layout l = maak(Recordsoort::algb, "*ALGB", kAlg, false);
  for (size_t i = 0; i < l.velden.size(); ++i) l.velden[i].breedte = kAlgbBreedtes[i];
  return l;
}

}  // namespace

size_t Layout::regellengte() const {
  // One separator is counted for each field. For *ALGB this gives 5 for the tag, 10 separators and
  // 402 bytes of fields: 417.
  size_t n = tag.size() + velden.size();
  for (const Veld& v : velden) n += static_cast<size_t>(v.breedte);
  return n;
}

// Holds for lines whose fields all have their full width. A line in which regel_bouwen kept
// narrower or wider bytes as they were read does not follow these offsets.
size_t Layout::veldpositie(size_t i) const {
  size_t p = tag.size() + 1;
  // Each earlier field adds its width and the separator after it. In a *PUT line under 2.0 field 0
  // starts at 4 + 1 = 5, field 1 at 5 + 10 + 1 = 16 and field 2 at 16 + 19 + 1 = 36. An index past
  // the last field stops the sum there and gives regellengte() + 1, which lies outside the line.
  for (size_t k = 0; k < i && k < velden.size(); ++k) p += static_cast<size_t>(velden[k].breedte) + 1;
  return p;
}

const Layout& layout(Recordsoort soort, bool sufrib21) {
  // The first call builds all eight layouts, whichever kind it asks for. As function statics they
  // are initialised once, also with several threads, and the references returned stay valid while
  // the program runs.
  static const Layout alge20 = maak(Recordsoort::alge, "*ALGE", kAlg, false);
  static const Layout alge21 = maak(Recordsoort::alge, "*ALGE", kAlg, true);
  static const Layout algb = maak_algb();
  static const Layout rioo20 = maak(Recordsoort::rioo, "*RIOO", kRiool, false);
  static const Layout rioo21 = maak(Recordsoort::rioo, "*RIOO", kRiool, true);
  static const Layout put20 = maak(Recordsoort::put, "*PUT", kPut, false);
  static const Layout put21 = maak(Recordsoort::put, "*PUT", kPut, true);
  // The version passed makes no difference, as both widths are equal in every row of kWaar.
  static const Layout waar = maak(Recordsoort::waar, "*WAAR", kWaar, true);
  switch (soort) {
    case Recordsoort::alge: return sufrib21 ? alge21 : alge20;
    case Recordsoort::algb: return algb;
    case Recordsoort::rioo: return sufrib21 ? rioo21 : rioo20;
    case Recordsoort::put: return sufrib21 ? put21 : put20;
    // Leaves the switch for the return below it, so every path returns a layout.
    case Recordsoort::waar: break;
  }
  return waar;
}

// The state is read at each call. A reference kept while `inspectiesysteem` or `sufrib21` changes
// goes on describing the former layout, so ask again after a change. Any system other than 1 gets
// the *ALGE header.
const Layout& alg_layout() {
  return layout(state().inspectiesysteem == 1 ? Recordsoort::algb : Recordsoort::alge, state().sufrib21);
}
const Layout& riool_layout() { return layout(Recordsoort::rioo, state().sufrib21); }
const Layout& put_layout() { return layout(Recordsoort::put, state().sufrib21); }
const Layout& waar_layout() { return layout(Recordsoort::waar, state().sufrib21); }
size_t riool_veldaantal() { return riool_layout().velden.size(); }
// putregel_velden takes its minimum from this count in the same way.
size_t put_veldaantal() { return put_layout().velden.size(); }

}  // namespace Module1
