// The list bodies of the location and construction lists: their column lines, the walk over
// the tree's pipe and manhole rows and the rows they put into the store.
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "reports/lijst.h"
#include "reports/lijst_intern.h"

namespace Rapport {

namespace {

// "Waarnemingen moeten nog ingelezen worden. Duurt even", shown in the window: the user's language
constexpr int kWaarnemingenInlezen = 474;

// The code is passed on as stored, untrimmed, in a copy, so the record stays unchanged. The text
// starts empty, so a code for which the translation writes nothing gives an empty cell.
std::string rioolcode(int veld, const Record& r) {
  std::string code = r.veld(static_cast<std::size_t>(veld));
  std::string tekst;
  Module1::rioolcode_vertalen(veld, code, tekst);
  return tekst;
}

// The manhole counterpart of `rioolcode`: the field number goes along because the same code can
// mean something else in another field.
std::string putcode(int veld, const Record& r) {
  std::string code = r.veld(static_cast<std::size_t>(veld));
  std::string tekst;
  Module1::putcode_vertalen(veld, code, tekst);
  return tekst;
}

// A street cut to `hoogstens` characters: longer ones keep `hoogstens` - 2 and "..".
std::string straat_kort(const std::string& straat, std::size_t hoogstens) {
  // `hoogstens` must be at least 2, or the subtraction below wraps around. With 26, a street of 27
  // characters keeps its first 24 and "..", 26 in all.
  const std::string s = cel(straat);
  return s.size() > hoogstens ? s.substr(0, hoogstens - 2) + ".." : s;
}

// A code text longer than 22 characters: its first 10, "..." and its last `achter`.
std::string tekst_kort(const std::string& t, std::size_t achter) {
  // With `achter` 9 a long text becomes 10 + 3 + 9 = 22 characters, with 10 it becomes 23. A text
  // of exactly 22 stays whole.
  return t.size() > 22 ? t.substr(0, 10) + "..." + t.substr(t.size() - achter) : t;
}

// Joins the header texts `van` up to and including `tot`, without a closing comma; 2 to 16 gives
// 15 texts. The indices are not checked against the table sizes, and an unfilled text still takes
// its place between the commas.
std::string kopregel(const Rapportkoppen& k, int lijst, int rij, int van, int tot) {
  std::string s;
  for (int c = van; c <= tot; ++c) {
    if (c > van) s += ',';
    s += k.kolommen[static_cast<std::size_t>(lijst)][static_cast<std::size_t>(rij)][static_cast<std::size_t>(c)];
  }
  return s;
}

// The row's observations when they are not in the tree yet; false when they could not be read.
bool waarnemingen_zeker(platform::Knoop* k, Lijstbron& bron, bool boom_tonen) {
  // One child is enough to count as read; a row without children goes to the loader.
  if (k->Count() > 0) return true;
  if (bron.voortgang) bron.voortgang(Module1::schermmelding(kWaarnemingenInlezen) + k->Text);
  // The classes of the observations read follow the record they belong to (its diameter).
  std::string regel(Module1::regel_uit_tekst(k->Cells(1000)));
  // The tag must open the line here, whereas the walk accepts it anywhere in cell 1000. The split
  // is made for the state it leaves behind, so it has to come before the loader runs.
  if (regel.compare(0, 5, "*RIOO") == 0)
    (void)Module1::rioolregel_splitsen(regel);
  else if (regel.compare(0, 4, "*PUT") == 0)
    (void)Module1::putregel_splitsen(regel);
  if (boom_tonen && bron.boom_tonen) bron.boom_tonen(true);
  // Without a loader the row goes on with no observations, which is not a failure.
  return !bron.lees_waarnemingen_in || bron.lees_waarnemingen_in(k);
}

}  // namespace

// Rows go into the store and not into the description, so that they can still be sorted. The
// callers write their column lines before this call. A false return leaves those lines, and the
// rows stored so far, in place.
bool Lijstbouwer::rijen_doorlopen(Lijstbron& bron, const char* soort, std::size_t straatveld, Inlezen inlezen,
                                 bool laatste_zonder, const Rijmaker& maak) {
  if (bron.boom_tonen) bron.boom_tonen(false);
  platform::Knoop* w = wortel(bron);
  if (!w) return false;
  for (int i = 0; i < w->Count(); ++i) {
    platform::Knoop* k = w->Item(i);
    // Tested before anything is loaded, so unselected rows cost no reading. Without a selection
    // callback no row is taken.
    if (!bron.geselecteerd || !bron.geselecteerd(k->ItemId())) continue;
    const std::string& c = k->Cells(1000);
    if (c.find(soort) == std::string::npos) continue;
    // The first row that cannot be read ends the whole walk.
    if (inlezen != Inlezen::nee && !waarnemingen_zeker(k, bron, inlezen == Inlezen::boom_tonen)) return false;
    const Record r(c);
    const std::string id = idsleutel(r.veld(0));
    // The street key holds the full trimmed street, not the shortened one of the cell, so long
    // names with the same beginning stay apart. The ID behind it orders the rows within a street:
    // ID "12" gives "0000000012", which sorts after "0000000009".
    opslag.toevoegen(rij_van(maak(k, r), laatste_zonder), r.getrimd(straatveld) + "," + id, id);
  }
  return true;
}

bool Lijstbouwer::locatielijst(int lijst, Lijstbron& bron) {
  const bool putten = lijst == 12;
  const bool nbn = Module1::state().inspectiesysteem == 1;
  regel("kolommen");
  regel(putten ? "32,32,25,15,12,12" : nbn ? "32,32,25,15,26,12,12,14,12" : "32,32,25,15,26,12,12,12");
  regel("kolomtekst2");
  regel(kopregel(koppen, lijst, 3, 1, 8) + (nbn ? ",Hgte/brdte" : ""));
  if (putten)
    return rijen_doorlopen(bron, "*PUT", 2, Inlezen::boom_tonen, false, [&](platform::Knoop* k, const Record& r) {
      return std::vector<std::string>{plaats(k->Cells(1000)), r.getrimd(4), straat_kort(r.getrimd(2), 26), r.getrimd(0),
                                      r.getrimd(11), putcode(25, r), r.veld(26) + "/" + r.veld(27)};
    });
  return rijen_doorlopen(bron, "*RIOO", 9, Inlezen::boom_tonen, false, [&](platform::Knoop* k, const Record& r) {
    std::string lengte = "0";
    // The length comes from the observations, which is why this list has them read first. A row
    // that still has none keeps "0".
    if (k->Count() > 0 && bron.laatste_waarneming) {
      float b = 0, e = 0;
      bron.laatste_waarneming(k, b, e);
      // The two parts are added and then cut to two decimals in the cell: 0 and 42.756 give
      // "42.75".
      lengte = enkele_precisie_tekst(b + e);
    }
    return std::vector<std::string>{plaats(k->Cells(1000)),
                                    r.getrimd(12),
                                    straat_kort(r.getrimd(9), 26),
                                    r.getrimd(0),
                                    r.getrimd(3) + "-" + r.getrimd(5),
                                    r.getrimd(17),
                                    "^" + twee_decimalen(r.veld(24)),
                                    "^" + twee_decimalen(lengte),
                                    r.veld(26) + "/" + r.veld(27)};
  });
}

bool Lijstbouwer::constructielijst(int lijst, Lijstbron& bron) {
  const auto& s = Module1::state();
  regel("kolommen");
  // Any list number other than 2 gets the layout and header texts of list 1.
  if (lijst == 2) {
    regel("15,26,25,28,25,17,22,17,16");
    regel("kolomtekst");
    regel(kopregel(koppen, 2, 3, 1, 9));
    regel("kolomtekst2");
    regel(kopregel(koppen, 2, 4, 1, 9));
    // These cells need the record only, so no observations are read. The last cell gets no comma
    // behind it.
    return rijen_doorlopen(bron, "*RIOO", 9, Inlezen::nee, true, [](platform::Knoop*, const Record& r) {
      return std::vector<std::string>{r.getrimd(0),     r.getrimd(3) + "-" + r.getrimd(5), r.getrimd(15),
                                      rioolcode(29, r), rioolcode(30, r),                  rioolcode(34, r),
                                      rioolcode(35, r), rioolcode(44, r),                  rioolcode(37, r)};
    });
  }
  // The widths must keep step with the cells made below: 13 with `sufrib21`, 12 without.
  if (s.sufrib21) {
    regel("15,26,15,8,8,14,14,9,12,7,21,8,8");
    regel("kolomtekst");
    // Header row 4 comes first and row 3 second, the reverse of list 2.
    regel(kopregel(koppen, 1, 4, 2, 16));
    regel("kolomtekst2");
    regel(kopregel(koppen, 1, 3, 2, 16));
  } else {
    regel("25,15,26,15,8,8,14,14,9,12,7,21");
    regel("kolomtekst2");
    regel(kopregel(koppen, 1, 3, 1, 14));
  }
  // The tree stays hidden while observations are read. The cells do not use them, but an
  // unreadable row still gives up the list.
  return rijen_doorlopen(bron, "*RIOO", 9, Inlezen::boom_verborgen, false, [&s](platform::Knoop*, const Record& r) {
    std::vector<std::string> cellen;
    // The street is a column only in the layout of 12, whose header texts start at 1 instead of 2.
    if (!s.sufrib21) cellen.push_back(straat_kort(r.getrimd(9), 24));
    cellen.push_back(r.getrimd(0));
    cellen.push_back(r.getrimd(3) + "-" + r.getrimd(5));
    cellen.push_back(rioolcode(s.taal == 2 ? 37 : 41, r));
    // With `sufrib21` fields 46 and 47 take the place of 32 and 33, which then move to the end of
    // the row.
    cellen.push_back(r.veld(s.sufrib21 ? 46 : 32));
    cellen.push_back(r.veld(s.sufrib21 ? 47 : 33));
    cellen.push_back(rioolcode(25, r));
    cellen.push_back(r.veld(26) + "/" + r.veld(27));
    cellen.push_back(r.veld(31));
    cellen.push_back(rioolcode(39, r));
    cellen.push_back(r.veld(40));
    cellen.push_back(tekst_kort(rioolcode(28, r), 9));
    if (s.sufrib21) {
      cellen.push_back(r.veld(32));
      cellen.push_back(r.veld(33));
    }
    return cellen;
  });
}

// Manhole rows are made from the record alone, so this list fails only when the tree has no top
// node to walk.
bool Lijstbouwer::putconstructielijst(Lijstbron& bron) {
  regel("kolommen");
  regel("25,15,12,25,15,12,25,15,25,25");
  regel("kolomtekst2");
  regel(kopregel(koppen, 13, 3, 1, 12));
  return rijen_doorlopen(bron, "*PUT", 2, Inlezen::nee, false, [](platform::Knoop*, const Record& r) {
    // The " x " is written even when both sizes are empty. Ten cells answer to the ten widths
    // above, so a cell added here needs a width too.
    return std::vector<std::string>{straat_kort(r.getrimd(2), 24),
                                    r.getrimd(0),
                                    putcode(18, r),
                                    tekst_kort(putcode(21, r), 10),
                                    r.veld(19) + " x " + r.veld(20),
                                    putcode(27, r),
                                    tekst_kort(putcode(28, r), 10),
                                    r.veld(29) + " x " + r.veld(30),
                                    tekst_kort(putcode(31, r), 10),
                                    tekst_kort(putcode(32, r), 10)};
  });
}

}  // namespace Rapport
