/*
 * Works out the explanation for a point on the strip. kolom_onder turns x into a column,
 * kolomgroepen gives the codes belonging to that column, and waarneming_zoeken scans the table for
 * a row with such a code near the distance. codeteksten looks up the wording of the code, and
 * paneel_bouwen combines it with the row into the panel's text, size and photo. The tooltip number
 * and the manhole photo are looked up separately, and nothing is remembered between calls.
 */
#include "diagram/strooktoelichting.h"

#include <algorithm>
#include <cmath>

#include "core/tekst.h"
#include "platform/folders.h"

namespace diagram {

namespace {

std::string tekst_van(const platform::Waarde& w) { return w.is_leeg() ? std::string() : w.tekst(); }

std::string vanaf_derde(const std::string& s) { return s.size() > 2 ? s.substr(2) : std::string(); }

}  // namespace

int strook_tooltip(double X, double Y_rel, double W, double H) {
  int melding = 0;
  if (X < 0.075 * W) melding = 23;
  // The same area as op_richtingpijl: at H = 6000 it lies between 2700 and 3300.
  if (X > 0.9 * W && H / 2 - H / 20 < Y_rel && Y_rel < H / 2 + H / 20) melding = 22;
  return melding;
}

std::optional<int> kolom_onder(double X, const Strookmaat& maat) {
  if (maat.breedte == 0) return std::nullopt;
  // Column 0 begins half a breedte left of the centre line. With midden 1200 and breedte 800, X =
  // 1250 gives (50 + 400) / 100 = 4.5, column 4.
  const double u = (X - maat.midden + maat.breedte / 2) / (maat.breedte / 8);
  // Both edges count, and the search runs from right to left, so a point exactly on a shared edge
  // belongs to the right-hand column: u = 4 gives 4, not 3.
  for (int c = 14; c >= -8; --c)
    if (c <= u && u <= c + 1) return c;
  return std::nullopt;
}

Kolomgroepen kolomgroepen(int kolom, bool put) {
  Kolomgroepen g;
  switch (kolom) {
    case 14: g = {"XX", {"DC", "DG"}}; break;
    case 13: g = {"BF", {"DC", "DG"}}; break;
    case 12: g = {"BE", {"DC", "DG"}}; break;
    case 11: g = {"BD", {"DC", "DG"}}; break;
    case 10: g = {"DD", {"DC", "DG"}}; break;
    case 9: g = {"BC", {"CAA", "CAB", "CAC", "CAD", "CAE", "CAF", "CAG", "CAH", "CAZ", "DC", "DG", "CA"}}; break;
    case 8: g = {"BB", {"AM", "AO", "AP", "BG", "BH", "CC", "DC", "DG", "CB", "AN"}}; break;
    case 7: g = {"", {"BA", "DC", "DG"}}; break;
    case 6: g = {"", {"AJC", "DC", "DG"}}; break;
    case 5: g = {"", {"AJB", "DC", "DG"}}; break;
    case 4: g = {"", {"AJA", "DC", "CD", "CE", "DG"}}; break;
    case 3: g = {"", {"AIZ", "DC", "CD", "CE", "DF", "DG"}}; break;
    case 2: g = {"", {"AIA", "DC", "DE", "DG"}}; break;
    case 1: g = {"", {"AH", "DC", "DG"}}; break;
    case 0: g = {"", {"AG", "DC", "DG"}}; break;
    case -1: g = {"AA", {"DC", "DG"}}; break;
    case -2: g = {"AB", {"DC", "DG", "AB"}}; break;
    case -3: g = {"AC", {"DC", "DG"}}; break;
    case -4: g = {"AD", {"DC", "DG"}}; break;
    case -5: g = {"AE", {"DC", "DG"}}; break;
    case -6: g = {"AF", {"DC", "DG", "AF"}}; break;
    case -7: g = {"AK", {"DB", "DC", "DG"}}; break;
    case -8: g = {"AN", {"DA", "DC", "DG"}}; break;
    default: break;
  }
  // Drops "CA" from column 9 and "AN" from column 8 for a manhole, so these two must stay last in
  // their lists.
  if (put && (kolom == 9 || kolom == 8)) g.punten.pop_back();
  return g;
}

Zoekresultaat waarneming_zoeken(const std::array<Module1::Tabelrij, Module1::kTabelRijen>& tabel, double d, double t,
                                int kolom, bool put) {
  const Kolomgroepen g = kolomgroepen(kolom, put);
  // The window of a row: its extent (or its part's span) widened by t on both sides, both strict.
  auto in_venster = [&](const Module1::Tabelrij& rij) {
    double van = rij[0].getal();
    double tot = rij[1].getal();
    // For a manhole the band of the part letter replaces the row's own distances; a row without a
    // valid letter never matches.
    if (put && !putband(Module1::bijsnijden(tekst_van(rij[13])), van, tot)) return false;
    return van - t < d && d < tot + t;
  };
  // Points are searched first, so a symbol wins over a line that runs through the same place.
  for (int i = 0; i < Module1::kTabelRijen; ++i) {
    const Module1::Tabelrij& rij = tabel[i];
    const std::string code = tekst_van(rij[2]);
    if (code.empty()) break;
    if (rij[1].getal() != rij[0].getal() || !in_venster(rij)) continue;
    // Groups are compared from the code's second character on: "BAJA" matches "AJA" in column 4.
    for (const std::string& groep : g.punten)
      if (code.size() > 1 && code.compare(1, groep.size(), groep) == 0) return {i, Treffer::punt};
  }
  if (g.lijn.empty()) return {};
  for (int i = 0; i < Module1::kTabelRijen; ++i) {
    const Module1::Tabelrij& rij = tabel[i];
    const std::string code = tekst_van(rij[2]);
    if (code.empty()) break;
    // This pass does not compare begin and end, so a row of zero length with the line's letters is
    // also found and reported as uitgestrekt.
    if (code.size() >= 3 && code.compare(1, 2, g.lijn) == 0 && in_venster(rij)) return {i, Treffer::uitgestrekt};
  }
  return {};
}

Codeteksten codeteksten(const std::string& code, const Module1::Codetabel& tabel) {
  Codeteksten t;
  const std::string drie = code.substr(0, 3);
  const bool bai_baj = drie == "BAI" || drie == "BAJ";
  for (const Module1::Codetabelrij& rij : tabel.rijen) {
    const std::string volledig = Module1::bijsnijden(rij[11]);
    if (volledig.empty()) continue;
    // The loop runs on after a match, so the last fitting row decides each text.
    if (volledig == drie || volledig == drie + "0") t.M = rij[3];
    // For BAI and BAJ the fourth and fifth characters change roles: with "BAJA2" the row "BAJA"
    // fills S and the row "BAJA2" fills C.
    if (code.size() > 3 && volledig == code.substr(0, 4)) (bai_baj ? t.S : t.C) = rij[4];
    if (code.size() > 4 && volledig == code.substr(0, 5)) (bai_baj ? t.C : t.S) = rij[5];
  }
  // C and M keep their first two characters here: paneel_bouwen reads the class digit from the
  // start of C and cuts both itself.
  t.S = vanaf_derde(t.S);
  return t;
}

std::string meters_tekst(double waarde, const std::string& decimaalteken) {
  const double afgerond = std::round(std::abs(waarde) * 100) / 100;
  // Whole hundredths prevent rounding remnants in the digits. With "," as sign, 12.3 gives "12,30
  // m" and -0.347 gives "-,35 m": a zero before the sign is left out, and a value rounding to zero
  // gets no minus.
  long long centen = std::llround(afgerond * 100);
  std::string heel = centen / 100 == 0 ? "" : std::to_string(centen / 100);
  std::string fractie = std::to_string(centen % 100);
  if (fractie.size() < 2) fractie = "0" + fractie;
  return std::string(waarde < 0 && centen != 0 ? "-" : "") + heel + decimaalteken + fractie + " m";
}

Paneel paneel_bouwen(const Module1::Tabelrij& rij, Treffer soort, bool put, double d, const Codeteksten& teksten,
                     const std::function<double(const std::string&)>& breedte, double regelhoogte,
                     const std::function<double(int)>& afstand_van_item, const std::string& decimaalteken) {
  Paneel p;
  const std::string code = tekst_van(rij[2]);
  std::string K;
  // A text beginning with 1 to 5 is shown as a class number; other texts appear without their
  // first two characters.
  if (teksten.C.size() > 3 && teksten.C[0] >= '1' && teksten.C[0] <= '5')
    K = std::string(" Klasse: ") + teksten.C[0];
  else if (teksten.C.size() > 3)
    K = " " + vanaf_derde(teksten.C);
  const std::string regel1 = vanaf_derde(teksten.M) + K;
  const std::string& regel2 = teksten.S;
  const double begin = rij[0].getal();
  std::string afstandregel;
  if (soort == Treffer::punt)
    afstandregel = "Op: " + platform::blanco_teken(begin);
  else if (!put)
    afstandregel = "Van: " + platform::blanco_teken(begin) + " tot: " + platform::blanco_teken(rij[1].getal());
  else
    afstandregel = "Op: " + meters_tekst(begin, decimaalteken);
  std::string eerste = regel1;
  p.tekst = regel1;
  if (!regel2.empty()) p.tekst += "\r\n" + regel2;
  p.tekst += "\r\n" + afstandregel;
  const std::string letters = code.size() >= 3 ? code.substr(1, 2) : std::string();
  if (soort == Treffer::punt && (letters == "DA" || letters == "DB")) {
    // For these letters the row's own text in column 7 replaces the code's wording, and the second
    // line is dropped from the text.
    eerste = vanaf_derde(teksten.M) + ": " + Module1::bijsnijden(tekst_van(rij[7]));
    p.tekst = eerste + "\r\n" + afstandregel;
  }
  const std::string foto11 = tekst_van(rij[11]);
  const std::string foto12 = tekst_van(rij[12]);
  const bool met_foto = !Module1::bijsnijden(foto11).empty() || !Module1::bijsnijden(foto12).empty();
  const double breedte2 = regel2.empty() ? 0 : breedte(regel2);
  double grootste = std::max({breedte(eerste), breedte(afstandregel), breedte2});
  if (!Module1::bijsnijden(foto11).empty()) grootste = std::max(grootste, breedte("Foto: " + foto11));
  if (!Module1::bijsnijden(foto12).empty()) grootste = std::max(grootste, breedte("Foto: " + foto12));
  p.breedte = grootste + 100;
  // With the margin of 100 included, the panel shows only when its widest line measures at least
  // 100.
  p.zichtbaar = p.breedte >= 200;
  // Two lines are always counted; a second text line and a photo each add one. At a line height of
  // 200 this gives 550, 750 or 950.
  p.hoogte = 2 * regelhoogte + 150 + (breedte2 > 0 ? regelhoogte : 0) + (met_foto ? regelhoogte : 0);

  const std::string item8 = tekst_van(rij[8]);
  if (!p.zichtbaar || item8.empty()) return p;
  p.foto_stap = true;
  // The end row is a local value: the table keeps its "none" for later readers.
  const int eigen = static_cast<int>(rij[8].getal());
  const int eind = rij[9].getal() == 99999 ? eigen : static_cast<int>(rij[9].getal());
  const double ds = afstand_van_item ? afstand_van_item(eigen) : 0;
  const double de = afstand_van_item ? afstand_van_item(eind) : 0;
  std::string foto_kolom;
  // The photo belongs to whichever end of the observation is nearer to d; at equal distance the
  // start wins.
  if (std::abs(ds - d) <= std::abs(de - d)) {
    p.item = eigen;
    foto_kolom = foto11;
  } else {
    p.item = eind;
    foto_kolom = foto12;
  }
  p.foto = Module1::bijsnijden(foto_kolom);
  if (!p.foto.empty()) p.tekst += "\r\nFoto: " + foto_kolom;
  return p;
}

std::string putfoto_zoeken(const std::string& fotomap, const std::string& naam) {
  // A name from the file never leaves the photo folder.
  if (!platform::veilige_bestandsnaam(naam) || naam.find(':') != std::string::npos) return {};
  std::string keuze;
  // There is no break, so the last existing candidate wins: "foto" + naam + ".jpg" goes before the
  // bare name.
  for (const std::string& kandidaat : {naam, naam + ".jpg", naam + ".bmp", "foto" + naam, "foto" + naam + ".jpg"}) {
    if (auto pad = platform::zoek_zonder_hoofdletters(fotomap, kandidaat); pad && platform::bestand_bestaat(*pad))
      keuze = *pad;
  }
  return keuze;
}

}  // namespace diagram
