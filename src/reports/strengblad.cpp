#include "reports/strengblad.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <fstream>

#include "core/bestand_lezen.h"
#include "core/getallen.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_layouts.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/knoopsoort.h"
#include "platform/boom.h"
#include "platform/herstel.h"
#include "platform/tekenvlak.h"
#include "platform/tekstomslag.h"
#include "platform/waarde.h"
#include "reports/rapportblad.h"
#include "reports/uitvoer.h"

namespace Rapport {

namespace {

using platform::Kleur;
using platform::RGB;
using platform::Tekenvlak;
using platform::Vorm;

constexpr Kleur kBladWit = RGB(255, 255, 255);
constexpr Kleur kZwart = 0;
constexpr double kStandaardmarge = 2.5;
constexpr int kBestandOnleesbaar = 435;
constexpr int kStrenggegevens = 268;
constexpr int kBladGereinigd = 271;
constexpr int kBladNietGereinigd = 272;
constexpr int kBladStreng = 273;
constexpr int kBladPut = 274;
constexpr int kLengte = 275;
constexpr int kOnbekend = 317;

Tekenvlak& bladvlak() { return *uitvoer().uitvoer_object; }

std::string label(const char* sectie, int veld) { return veldlabel(sectie, veld); }

std::string rioolcode(int veld, const std::string& waarde) {
  std::string code = waarde;
  std::string tekst;
  Module1::rioolcode_vertalen(veld, code, tekst);
  return tekst;
}

// Moves the position there by a zero-length line in `kleur` and prints the text.
void tekst_op(Tekenvlak& v, double x, double y, const std::string& tekst, Kleur kleur = kBladWit) {
  v.Line(x, y, x, y, kleur);
  v.Print(tekst);
}

// The Belgian block moves by a point in white and prints; the line stays open unless `einde`.
void zet_en_print(Tekenvlak& v, double x, const std::string& tekst, bool einde) {
  v.PSet(x, v.CurrentY, kBladWit);
  v.CurrentX = x;
  v.Print(tekst, einde);
}

void bladbox(Tekenvlak& v, double x1, double y1, double x2, double y2) { v.Line(x1, y1, x2, y2, std::nullopt, Vorm::B); }

void stip(Tekenvlak& v, double x, double y, double straal) {
  v.FillStyle = 0;
  v.Circle(x, y, straal);
  v.FillStyle = 1;
}

// The number of printer points the sheets use: the printer font and the composer's offset.
double printerpunten(const Strengblad& sb) { return Module1::state().fontgrootte_printer + sb.extra_punten; }

void marges(const Strengblad& sb, double& lr, double& boven, double& onder) {
  lr = marge_waarde(sb.marge_lr_invoer);
  boven = marge_waarde(sb.marge_boven_invoer);
  onder = marge_waarde(sb.marge_onder_invoer);
}

// The triangle whose back is the vertical line at `rug` on the shaft's height and whose tip lies
// at `punt`.
void pijlpunt(Tekenvlak& v, double rug, double punt, double y, double r) {
  v.Line(rug, y - r, rug, y + r);
  v.Line(rug, y + r, punt, y);
  v.Line(punt, y, rug, y - r);
}

// A level marker with its tip at (px, py), its top line running `richting` (+1 right, -1 left).
void peilmerk(Tekenvlak& v, double px, double py, double r, int richting) {
  v.Line(px, py, px - r, py - r);
  v.Line(px - r, py - r, px + r, py - r);
  v.Line(px + r, py - r, px, py);
  v.Line(px, py, px, py - 1.5 * r);
  v.Line(px, py - 1.5 * r, px + richting * 3 * r, py - 1.5 * r);
}

// The code list of pipe field `veld` in the hidden text list 1: its rows up to the next list.
std::vector<std::vector<std::string>> codelijst(int veld) {
  const auto& tabel = frm_bestanden::lijst("Teksten_taal");
  const std::string kop = "*" + std::to_string(veld);
  std::vector<std::vector<std::string>> rijen;
  std::size_t i = 0;
  while (i < tabel.size() && Module1::splitsen(tabel[i], '\t')[0] != kop) ++i;
  for (++i; i < tabel.size() && !(tabel[i].empty() == false && tabel[i][0] == '*'); ++i)
    rijen.push_back(Module1::splitsen(tabel[i], '\t'));
  return rijen;
}

const char* belgische_code(int veld) {
  static const char* const codes[46] = {
      "AAA", "AAB", "AAC", "AAD", "AAE", "AAF", "AAG", "AAH", "AAI", "AAJ", "AAK", "AAL", "AAO", "AAP", "AAQ", "AAS",
      "ABA", "ABF", "ABG", "ABK", "ABL", "ABM", "ABN", "ABO", "ABQ", "ACA", "ACB", "ACC", "ACD", "ACE", "ACF", "ACG",
      "ACH", "ACI", "ACJ", "ACK", "ACL", "ACM", "ACN", "",    "",    "",    "ADA", "ADB", "ADC", "ADE"};
  return veld >= 0 && veld < 46 ? codes[veld] : "";
}

bool gecodeerd_belgisch(int veld) {
  for (int v : {10, 11, 14, 19, 20, 21, 25, 28, 29, 30, 34, 35, 37, 42, 43, 44})
    if (v == veld) return true;
  return false;
}

}  // namespace

std::string veldlabel(const char* sectie, int veld) {
  std::string sleutel = sectie;
  std::string tekst;
  Module1::vertaling_opzoeken(2, sleutel, veld, tekst);
  return tekst;
}

Strengblad& strengblad() {
  static Strengblad sb;
  static const bool herstel = platform::herstel_aanmelden([] { sb = Strengblad{}; });
  (void)herstel;
  return sb;
}

bool marge_geldig(const std::string& tekst) {
  const auto w = platform::punt_of_komma_getal(tekst);
  return w && *w >= 0 && *w <= 25;
}

double marge_waarde(const std::string& tekst) {
  return marge_geldig(tekst) ? *platform::punt_of_komma_getal(tekst) : kStandaardmarge;
}

std::string marge_normaliseren(std::string tekst, const std::string& decimaalteken) {
  if (decimaalteken == ".") std::replace(tekst.begin(), tekst.end(), ',', '.');
  else if (decimaalteken == ",") std::replace(tekst.begin(), tekst.end(), '.', ',');
  return tekst;
}

std::string fotomarge_tekst(const std::string& tekst) {
  const std::string t = Module1::bijsnijden(tekst);
  if (t.empty() || t.size() > 9) return "0";
  for (char c : t)
    if (c < '0' || c > '9') return "0";
  return t;
}

bool vaste_indeling() {
  return Module1::klantprofiel::rapport_profiel_c() || Module1::state().dreskampbestand_aanwezig;
}

bool codeprofiel_ab() {
  return Module1::klantprofiel::rapport_voettekst_1() || Module1::klantprofiel::rapport_voettekst_2();
}

void vasten(Strengblad& sb) {
  const std::string& teken = Module1::state().decimaalteken;
  sb.marge_lr_invoer = marge_normaliseren(sb.marge_lr_invoer, teken);
  sb.marge_boven_invoer = marge_normaliseren(sb.marge_boven_invoer, teken);
  sb.marge_onder_invoer = marge_normaliseren(sb.marge_onder_invoer, teken);
  double lr = 0, boven = 0, onder = 0;
  marges(sb, lr, boven, onder);
  const Tekenvlak& v = bladvlak();
  const double W = v.ScaleWidth();
  const double H = v.ScaleHeight();
  sb.rand_lr = lr * W / 100;
  sb.blad_breedte = W;
  sb.blad_hoogte = sb.bladfactor * H;
  double vak_marge = boven;
  if (vaste_indeling()) {
    sb.rand_boven = 0.025 * H;
    sb.rand_onder = 0.075 * H;
    vak_marge = sb.put ? boven : 2.5;
  } else {
    sb.rand_boven = boven * H / 100;
    sb.rand_onder = onder * H / 100;
  }
  if (uitvoer().uitvoer_naar == "S2") sb.rand_boven = sb.rand_onder = sb.bladfactor * 0.025 * sb.picture1_schaalhoogte;
  sb.vak_boven = (sb.bladfactor * 0.225 + vak_marge / 100) * H;
  sb.vak_links = (lr / 100 + 0.025) * W;
  sb.vak_kolom = 0.1 * W;
  sb.vak_midden = sb.bladfactor * 0.5 * H;
  sb.vak_breedte = W - 2 * sb.vak_links - 2 * sb.vak_kolom;
  sb.vak_hoogte = sb.bladfactor * 0.2 * H;
}

std::optional<Lengtemaat> lengtemaat(const std::string& veld16, double x0, double k, double b) {
  const std::string c = Module1::bijsnijden(veld16);
  if (c == "A") return Lengtemaat{x0 + k, x0 + k + b};
  if (c == "B" || c == "D") return Lengtemaat{x0 + k / 2, x0 + k / 2 + b};
  if (c == "C") return Lengtemaat{x0 + k / 2, x0 + 1.5 * k + b};
  return std::nullopt;
}

Valpijl valrichting(const std::string& veld32, const std::string& veld33) {
  const double d = Module1::getal_lezen(veld33) - Module1::getal_lezen(veld32);
  if (d < 0) return Valpijl::naar_eind;
  if (d > 0) return Valpijl::naar_begin;
  return Valpijl::beide;
}

namespace {

// The five lines beside the left shaft, from the top.
std::array<std::string, 5> naast_de_put(const Rioolvelden& r) {
  auto veldlabel = [](int n) { return label("@labels_riool", n); };
  return {veldlabel(13) + ": " + r[13], veldlabel(15) + ": " + r[15], veldlabel(37) + ": " + reiniging_tekst(r[37]),
          veldlabel(41) + ": " + rioolcode(41, r[41]), veldlabel(23) + ": " + r[23]};
}

}  // namespace

double tekeningfont(Strengblad& sb, double grootte) {
  const auto& s = Module1::state();
  Tekenvlak& v = bladvlak();
  const auto& r = Module1::records().riool_waarden;
  const bool nen = s.inspectiesysteem == 0;
  const bool vast = vaste_indeling();
  const double x0 = sb.vak_links, k = sb.vak_kolom, b = sb.vak_breedte, t = sb.vak_boven;
  const double h = sb.vak_hoogte, yb = t + sb.vak_midden;
  // The drawing's texts keep to their places in a large font: the lines beside the left shaft end
  // above the pipe, the pipe's own lines inside it and before the joint's box, the end's depth
  // after the fall arrow. Where they would not, the drawing's texts take a smaller font, down to
  // 6 points.
  const std::string in_de_buis[] = {maatregel(r), rioolcode(39, r[39]), Module1::melding(kBladStreng) + ": " + r[0]};
  const std::string eind = diepte_tekst(r[33], r[47]);
  auto past = [&](double f) {
    v.FontSize(f);
    const double regel = nen ? (vast ? 27 : 23) * f : (vast ? 26 : 22) * (f + 2);
    const double hoogte = v.TextHeight("Wg");
    if (t + 5 * regel + hoogte > yb - h || 2.1 * regel + hoogte > 0.8 * h) return false;
    // a line beside the left shaft on the height of the pipe length's measure above the pipe (its
    // line with end dots and its text above) ends a blank before the measure
    const double ys = yb - 1.2 * h, stip = h / 40;
    const double maat_boven = ys - stip - 1.1 * std::max((vast ? 26 : 22) * f, hoogte), maat_onder = ys + stip;
    const double maat_links = x0 + k + 0.6 * b - stip - v.TextWidth(" ");
    const auto regels = naast_de_put(r);
    for (std::size_t i = 0; i < regels.size(); ++i) {
      const double y = t + static_cast<double>(i + 1) * regel;
      if (y < maat_onder && y + hoogte > maat_boven && x0 + k + 2 * regel + v.TextWidth(regels[i]) > maat_links) return false;
    }
    const double voeg = x0 + k + 0.6 * b - v.TextWidth(" ");
    // the end's depth, right-aligned over the pipe's end, starts after the fall arrow's head
    const double pijl = x0 + k + 0.8 * b + 0.4 * h + v.TextWidth(" ");
    if (x0 + k + b - v.TextWidth(eind + "  ") < pijl) return false;
    return std::all_of(std::begin(in_de_buis), std::end(in_de_buis),
                       [&](const std::string& tekst) { return x0 + k + 0.3 * b + v.TextWidth(tekst) <= voeg; });
  };
  while (grootte > 6 && !past(grootte)) grootte = std::max(6.0, grootte - 0.5);
  return grootte;
}

namespace {

// The surface's font as the data block prints the drawing's texts: the printer font in
// `grootte`, plain; the screen's font as it is.
void tekeningfont_zetten(double grootte) {
  const auto& s = Module1::state();
  Tekenvlak& v = bladvlak();
  if (uitvoer().uitvoer_naar != "printer") return;
  if (!s.fontnaam_printer.empty()) v.FontName(s.fontnaam_printer);
  v.FontBold(false);
  v.FontItalic(false);
  v.FontSize(grootte);
}

// The size of the drawing's texts: on paper the printer's, as far as they fit the drawing; on
// the screen the screen's.
double tekeningfont_bepalen(Strengblad& sb) {
  Tekenvlak& v = bladvlak();
  if (uitvoer().uitvoer_naar != "printer") return tekeningfont(sb, v.FontSize());
  tekeningfont_zetten(printerpunten(sb) - 2);
  return tekeningfont(sb, printerpunten(sb) - 2);
}

}  // namespace

Lengteteksten lengteteksten(Strengblad& sb, double grootte) {
  const auto& s = Module1::state();
  Tekenvlak& v = bladvlak();
  const auto& r = Module1::records().riool_waarden;
  tekeningfont_zetten(grootte);
  if (uitvoer().uitvoer_naar != "printer") v.FontSize(grootte);
  Lengteteksten l;
  l.regelhoogte = (vaste_indeling() ? 26 : 22) * v.FontSize();
  const double k = sb.vak_kolom, b = sb.vak_breedte, yb = sb.vak_boven + sb.vak_midden;
  l.x = sb.vak_links + 1.5 * k + 0.45 * b + l.regelhoogte / 2;
  const double yd = yb + 0.3 * sb.vak_hoogte;
  l.y = {yd - l.regelhoogte / 2, yd + l.regelhoogte / 2};
  std::string verwacht = r[24];
  Module1::getal_op_twee_decimalen(verwacht);
  std::string geinspecteerd = Module1::getal_naar_tekst(s.rapport_selectie);
  Module1::getal_op_twee_decimalen(geinspecteerd);
  l.regels = {label("@labels_riool", 24) + ": " + verwacht, Module1::melding(kLengte) + ": " + geinspecteerd};
  return l;
}

Lengtemaat lengtegat(Strengblad& sb) {
  Tekenvlak& v = bladvlak();
  const double vorige = v.FontSize();
  const Lengteteksten l = lengteteksten(sb, tekeningfont_bepalen(sb));
  const double blanco = v.TextWidth(" ");
  const double breedte = std::max(v.TextWidth(l.regels[0]), v.TextWidth(l.regels[1]));
  v.FontSize(vorige);
  return {l.x - blanco, l.x + breedte + blanco};
}

void teken(Strengblad& sb) {
  const auto& s = Module1::state();
  auto& u = uitvoer();
  Tekenvlak& v = bladvlak();
  const std::array<std::string, 48>& r = Module1::records().riool_waarden;
  double lr = 0, boven = 0, onder = 0;
  marges(sb, lr, boven, onder);
  const double p = 1 - onder / 100 - boven / 100;
  auto kader = [&] { bladbox(v, sb.rand_lr, sb.rand_boven, sb.blad_breedte - sb.rand_lr, sb.rand_boven + p * v.Height()); };

  // Frame and page furniture.
  if (u.uitvoer_naar == "S2" || u.uitvoer_naar == "scherm") v.Cls();
  if (u.uitvoer_naar == "printer") {
    if (s.inspectiesysteem == 1) bladbox(v, sb.rand_lr, sb.gegevens_boven, sb.blad_breedte - sb.rand_lr, v.Height() - sb.rand_boven);
  } else if (u.uitvoer_naar == "S2" || u.uitvoer_naar == "scherm") {
    v.Cls();
    kader();
  }
  if (u.uitvoer_soort == "S") {
    v.Cls();
    kader();
  }
  if (s.inspectiesysteem == 0) {
    // The white head box blanks the top of a printed page; the table starts below it.
    const double q = u.uitvoer_naar == "printer" ? 0.28 * v.Height() : p * v.Height();
    v.FillColor = kBladWit;
    v.FillStyle = 0;
    bladbox(v, sb.rand_lr, sb.rand_boven, sb.blad_breedte - sb.rand_lr, sb.rand_boven + q);
    v.FillColor = kBladWit;
    v.FillStyle = 1;
  }
  if (u.uitvoer_soort == "P") {
    auto& blad = rapportblad();
    blad.paginanummer(u.pagina_teller, 2 * sb.rand_boven - 1.1 * v.TextHeight("6"), sb.rand_boven);
    v.ScaleMode = 1;
    blad.venster().gebeurtenissen();
    if (u.pagina_teller != 0) ++u.pagina_teller;
  }
  if (s.inspectiesysteem == 1) {
    sb.vak_boven *= 1.8;
    tekstrapport_belgie(sb);
  }

  // The pipe sketch.
  const double x0 = sb.vak_links, k = sb.vak_kolom, b = sb.vak_breedte, t = sb.vak_boven;
  const double h = sb.vak_hoogte, yb = t + sb.vak_midden;
  bladbox(v, x0, t, x0 + k, yb);
  bladbox(v, x0 + k, yb - h, x0 + k + b, yb);
  bladbox(v, x0 + k, yb - 0.9 * h, x0 + k + b, yb - 0.1 * h);
  bladbox(v, x0 + k + b, t, x0 + 2 * k + b, yb);
  bladbox(v, x0 + k + 0.6 * b, yb - h, x0 + k + 0.7 * b, yb);
  if (u.uitvoer_naar == "printer") v.FontSize(printerpunten(sb) - 2);
  // one pipe length, above the pipe
  const double ys = yb - 1.2 * h;
  v.Line(x0 + k + 0.6 * b, ys, x0 + k + 0.7 * b, ys);
  stip(v, x0 + k + 0.6 * b, ys, h / 40);
  stip(v, x0 + k + 0.7 * b, ys, h / 40);
  // The length, with a gap for the two lines of its values: as wide as they are in the font they
  // are printed in, a blank to spare on either side. A part the gap leaves no room for is not
  // drawn.
  if (const auto maat = lengtemaat(r[16], x0, k, b)) {
    const double yd = yb + 0.3 * h;
    const Lengtemaat gat = lengtegat(sb);
    if (gat.xs > maat->xs) v.Line(maat->xs, yd, std::min(gat.xs, maat->xe), yd);
    if (gat.xe < maat->xe) v.Line(std::max(gat.xe, maat->xs), yd, maat->xe, yd);
    stip(v, maat->xs, yd, h / 40);
    stip(v, maat->xe, yd, h / 40);
  }
  const double r10 = h / 10;
  peilmerk(v, x0 + k + h / 15, yb - 0.1 * h, r10, 1);
  peilmerk(v, x0 + k + b - h / 15, yb - 0.1 * h, r10, -1);
  // the fall arrow
  const double fx = x0 + k + 0.8 * b, fy = yb - 0.3 * h;
  v.Line(fx, fy, fx + 3 * r10, fy);
  const Valpijl pijl = valrichting(r[32], r[33]);
  if (pijl != Valpijl::naar_begin) pijlpunt(v, fx + 3 * r10, fx + 4 * r10, fy, r10);
  if (pijl != Valpijl::naar_eind) pijlpunt(v, fx, fx - r10, fy, r10);
}

std::string maatregel(const Rioolvelden& r) {
  std::string regel = rioolcode(28, r[28]) + " " + rioolcode(25, r[25]) + " " + r[26];
  if (Module1::bijsnijden(r[25]) != "A") regel += " x " + r[27];
  return regel;
}

std::string reiniging_tekst(const std::string& veld37) {
  if (veld37 == "A") return Module1::melding(kBladGereinigd);
  if (veld37 == "B") return Module1::melding(kBladNietGereinigd);
  return "?? ";
}

std::optional<std::string> opmerking_tekst(const std::string& veld45, bool profiel_d) {
  std::string opmerking = veld45;
  if (profiel_d) {
    if (opmerking.size() < 15) opmerking.resize(15);
    opmerking.replace(0, 15, 15, ' ');
  }
  const std::string_view zonder = [&] {
    std::string_view s = opmerking;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
  }();
  if (zonder.empty() || zonder == "geen") return std::nullopt;
  return Module1::bijsnijden(opmerking);
}

std::optional<std::string> wanddikte_tekst(const std::string& veld40) {
  if (Module1::getal_lezen(veld40) == 0) return std::nullopt;
  return veld40;
}

std::string moflengte_tekst(const std::string& veld31, bool nbn) {
  if (!nbn) return veld31 + " m";
  const std::string t = Module1::bijsnijden(veld31);
  if (t.empty()) return {};
  const auto getal = platform::punt_of_komma_getal(t);
  if (!getal) return t;
  const long long mm = std::llround(*getal * 1000);
  return (mm == 0 ? std::string() : std::to_string(mm)) + (mm == 0 ? "mm" : " mm");
}

std::string diepte_tekst(const std::string& diepte, const std::string& nap) {
  const std::string n = Module1::bijsnijden(nap);
  return n.empty() ? diepte : diepte + " (" + n + " NAP)";
}

void tekstrapport(Strengblad& sb) {
  const auto& s = Module1::state();
  Tekenvlak& v = bladvlak();
  const auto& r = Module1::records().riool_waarden;
  const auto& alg = Module1::records().alg_waarden;
  const bool nen = s.inspectiesysteem == 0;
  const bool vast = vaste_indeling();
  double s0 = 0;
  if (uitvoer().uitvoer_naar == "printer") {
    v.ScaleMode = 1;
    if (!s.fontnaam_printer.empty()) v.FontName(s.fontnaam_printer);
    v.FontBold(false);
    v.FontItalic(false);
    s0 = printerpunten(sb) - 2;
    v.FontSize(s0);
    rapportblad().venster().gebeurtenissen();
  } else {
    s0 = v.FontSize();
  }
  const double x0 = sb.vak_links, k = sb.vak_kolom, b = sb.vak_breedte, t = sb.vak_boven;
  const double h = sb.vak_hoogte, yb = t + sb.vak_midden;
  s0 = tekeningfont(sb, s0);
  v.FontSize(s0 + 2);
  double rh = (vast ? 26 : 22) * v.FontSize();
  const double rh2 = rh;
  const double y1 = sb.rand_boven + rh / 6;
  const double midden = 0.4 * sb.blad_breedte;

  v.FontBold(true);
  if (nen) tekst_op(v, x0, y1, Module1::melding(kBladStreng) + ": " + Module1::bijsnijden(r[0]));
  tekst_op(v, midden, y1, Module1::bijsnijden(alg[2]));
  v.FontBold(false);
  if (nen) {
    tekst_op(v, midden, y1 + rh, Module1::bijsnijden(r[12]));
    tekst_op(v, midden, y1 + 2 * rh, Module1::bijsnijden(r[9]));
  }
  v.FontSize(s0);
  if (nen) rh = (vast ? 27 : 23) * v.FontSize();
  if (nen) tekst_op(v, midden, y1 + 3 * rh2, Module1::bijsnijden(r[17]));

  // beside the left shaft
  const double xk = x0 + k + 2 * rh;
  const auto naast = naast_de_put(r);
  for (std::size_t i = 0; i < naast.size(); ++i) tekst_op(v, xk, t + static_cast<double>(i + 1) * rh, naast[i]);
  // inside the pipe
  const double xb = x0 + k + 0.3 * b;
  tekst_op(v, xb, yb - 0.9 * h + 0.1 * rh, maatregel(r));
  tekst_op(v, xb, yb - 0.9 * h + 1.1 * rh, rioolcode(39, r[39]));
  tekst_op(v, xb, yb - 0.9 * h + 2.1 * rh, Module1::melding(kBladStreng) + ": " + r[0]);

  // the nodes above the shafts
  v.FontSize(s0 + 2);
  rh = 22 * v.FontSize();
  tekst_op(v, x0, t - 2.1 * rh, Module1::melding(kBladPut) + " 1:");
  tekst_op(v, x0, t - 1.1 * rh, r[3]);
  tekst_op(v, x0 + k + b, t - 2.1 * rh, Module1::melding(kBladPut) + " 2:");
  tekst_op(v, x0 + k + b, t - 1.1 * rh, r[5]);
  if (nen) {
    if (const auto opmerking = opmerking_tekst(r[45], Module1::klantprofiel::rapport_profiel_d())) {
      v.ForeColor = s.dreskampbestand_aanwezig ? kZwart : RGB(0, 0, 192);
      tekst_op(v, x0, yb + 3 * rh, label("@labels_rapport", 9) + ": " + *opmerking);
      v.ForeColor = kZwart;
    }
  }

  const Lengteteksten lengte = lengteteksten(sb, s0);
  v.FontSize(s0);
  rh = lengte.regelhoogte;
  tekst_op(v, lengte.x, lengte.y[0], lengte.regels[0]);
  tekst_op(v, lengte.x, lengte.y[1], lengte.regels[1]);
  if (const auto dikte = wanddikte_tekst(r[40]))
    tekst_op(v, x0 + k + 0.6 * b + b / 6, yb - 0.65 * h - rh / 2, *dikte, v.ForeColor);
  // above the pipe length's line, clear of its end dots in a font higher than its line
  tekst_op(v, x0 + k + 0.6 * b + rh, yb - 1.2 * h - h / 40 - 1.1 * std::max(rh, v.TextHeight()), moflengte_tekst(r[31], !nen));
  const double yd = yb - 0.25 * h - 1.1 * rh;
  tekst_op(v, x0 + k + v.TextWidth("  "), yd, diepte_tekst(r[32], r[46]));
  const std::string eind = diepte_tekst(r[33], r[47]);
  tekst_op(v, x0 + k + b - v.TextWidth(eind + "  "), yd, eind);
  sb.regelhoogte = rh;
  v.FontSize(sb.schermfont_grootte);
}

std::string volumenaam(const std::string& prefix, const std::string& waarde, const std::string& alg5,
                       const std::string& alg7) {
  const std::string inspecteur = alg5.substr(0, alg5.find('/'));
  return Module1::bijsnijden(prefix + Module1::bijsnijden(alg7) + "_" + inspecteur + "_" + Module1::bijsnijden(waarde));
}

std::string gecodeerde_waarde(int veld, const std::string& waarde, bool alleen_tekst) {
  const int taal = Module1::state().taal;
  const std::string gezocht = Module1::bijsnijden(waarde);
  for (const auto& rij : codelijst(veld)) {
    if (Module1::bijsnijden(rij[0]) != gezocht) continue;
    const std::string tekst = taal >= 1 && static_cast<std::size_t>(taal) < rij.size() ? rij[static_cast<std::size_t>(taal)] : "";
    return alleen_tekst ? tekst : rij[0] + "-" + tekst;
  }
  return waarde;
}

std::vector<Belgische_regel> belgische_regels(const Rioolvelden& r, const std::array<std::string, 12>& alg) {
  const auto& tabel = frm_bestanden::lijst("Teksten_taal2");
  const int taal = Module1::state().taal;
  const std::string onbekend = Module1::melding(kOnbekend);
  const bool alleen_tekst = codeprofiel_ab();
  std::vector<Belgische_regel> regels;
  std::size_t i = 0;
  while (i < tabel.size() && Module1::splitsen(tabel[i], '\t')[0] != "@labels_riool") ++i;
  int n = 0;
  for (++i; i < tabel.size() && !tabel[i].empty() && tabel[i][0] != '@' && n <= 45; ++i, ++n) {
    if (n >= 39 && n <= 41) continue;
    Belgische_regel regel;
    regel.code = belgische_code(n);
    regel.label = frm_bestanden::taalcel(tabel[i], taal + 1);
    std::string waarde = r[static_cast<std::size_t>(n)];
    if (n == 16) {
      regel.label = label("@labels_rapport", 0);
      waarde = alg[0];
    }
    if (Module1::bijsnijden(waarde).empty()) waarde = onbekend;
    if (gecodeerd_belgisch(n)) waarde = gecodeerde_waarde(n, waarde, alleen_tekst);
    if (n == 24) {
      std::string doel;
      Module1::tekst_bij_code_opzoeken(1, "@combo1_rapport", 8, alg[8], doel);
      regels.push_back({"ABP", label("@labels_rapport", 8), Module1::bijsnijden(doel), true});
    }
    if (n == 22 || n == 23) {
      if (waarde != onbekend) waarde = volumenaam(n == 22 ? "PS_" : "VS_", waarde, alg[5], alg[7]);
    } else if (n == 31) {
      if (waarde != onbekend) waarde = moflengte_tekst(waarde, true);
    } else if (n == 32 || n == 33) {
      waarde = Module1::bijsnijden(waarde) + " m";
    } else if (n == 38 && waarde == onbekend) {
      waarde = "UNKNOWN";
    } else {
      waarde = Module1::bijsnijden(waarde);
    }
    regel.waarde = waarde;
    regels.push_back(std::move(regel));
  }
  return regels;
}

namespace {

// The lowest a line of the printed Belgian block may end: above the footer ("Versie: ...
// Datum: ..."), drawn at 0.975 of the page in the printer font. The font is left at that size.
double blokvoet(Tekenvlak& v) {
  v.FontSize(Module1::state().fontgrootte_printer);
  return 0.975 * v.Height() - 1.3 * v.TextHeight("T");
}

// The printed block's lines from `van` on, one text height apart from `y` down to `voet`, in
// the current font; returns the first line that no longer fits.
std::size_t blokregels_drukken(Tekenvlak& v, const std::vector<std::vector<std::pair<double, std::string>>>& lijnen,
                               std::size_t van, double y, double voet) {
  const double h = v.TextHeight();
  for (; van < lijnen.size() && y + h <= voet; ++van, y += h)
    for (const auto& [x, tekst] : lijnen[van]) {
      v.CurrentY = y;
      zet_en_print(v, x, tekst, false);
    }
  v.CurrentY = y;
  return van;
}

}  // namespace

void tekstrapport_belgie(Strengblad& sb) {
  const auto& s = Module1::state();
  Tekenvlak& v = bladvlak();
  const bool printer = uitvoer().uitvoer_naar == "printer";
  const double u = v.Width() / 1800;
  const auto& rec = Module1::records();
  const auto regels = belgische_regels(rec.riool_waarden, rec.alg_waarden);
  const double grootte = printer ? printerpunten(sb) : s.fontgrootte_scherm;
  v.FontSize(grootte);
  sb.regelhoogte = (vaste_indeling() ? 25 : 23) * s.fontgrootte_actief;
  sb.blok_vervolg.clear();
  const double xc = sb.vak_links;
  v.CurrentY = (printer ? sb.gegevens_boven + 10 * u : 20 * u) + sb.regelhoogte;
  v.FontBold(true);
  zet_en_print(v, xc, Module1::melding(kStrenggegevens), true);
  v.FontBold(false);
  const double regels_y = v.CurrentY + 580 * u;
  // The labels start a blank past the widest code with its ":" (a code of wide capitals, "ABM",
  // is wider than the column's measure), in the block's font.
  double xl = sb.vak_links + v.TextWidth("DDD:");
  for (const auto& regel : regels)
    if (!regel.label_na_code) xl = std::max(xl, sb.vak_links + v.TextWidth(regel.code + ": "));
  const double xv = sb.vak_links + v.TextWidth(std::string(40, 'D'));
  if (!printer) {
    v.CurrentY = regels_y;
    for (const auto& regel : regels) {
      if (regel.label_na_code) {
        zet_en_print(v, xc, regel.code + ": " + regel.label, false);
      } else {
        zet_en_print(v, xc, regel.code + ": ", false);
        zet_en_print(v, xl, regel.label, false);
      }
      zet_en_print(v, xv, regel.waarde, true);
    }
    v.FontSize(v.FontSize() + 1);
    return;
  }
  // On paper the names of the manholes above the drawing stay below the title, whose place grows
  // with the printer font; the drawing moves down with it.
  sb.vak_boven = std::max(sb.vak_boven, v.CurrentY + 2.4 * 22 * printerpunten(sb));
  // A label wider than its room up to the values' column, and a value wider than its room up to
  // the frame, go on on as many lines as they need in the block's size; the field's next line
  // starts below the longer of the two.
  const double blanco = v.TextWidth(" ");
  std::vector<std::vector<std::pair<double, std::string>>> lijnen;
  for (const auto& regel : regels) {
    std::vector<std::pair<double, std::string>> eerste;
    double x = xc;
    std::string label = regel.code + ": " + regel.label;
    if (!regel.label_na_code) {
      eerste.emplace_back(xc, regel.code + ": ");
      x = xl;
      label = regel.label;
    }
    const auto labels = platform::regels_in_ruimte(v, label, xv - blanco - x);
    const auto waarden = platform::regels_in_ruimte(v, regel.waarde, sb.blad_breedte - sb.rand_lr - blanco - xv);
    for (std::size_t i = 0; i < std::max(labels.size(), waarden.size()); ++i) {
      auto lijn = i == 0 ? eerste : std::vector<std::pair<double, std::string>>{};
      if (i < labels.size()) lijn.emplace_back(x, labels[i]);
      if (i < waarden.size()) lijn.emplace_back(xv, waarden[i]);
      lijnen.push_back(std::move(lijn));
    }
  }
  // The block starts below the drawing and ends above the footer: a block that would run into
  // the footer moves its lines up, to just below the drawing; the lines that still do not fit go
  // on on a page of their own.
  const double tekening = sb.vak_boven + sb.vak_midden + 0.3 * sb.vak_hoogte + 2.5 * 22 * printerpunten(sb);
  const double voet = blokvoet(v);
  v.FontSize(grootte);
  const double hoogte = static_cast<double>(lijnen.size()) * v.TextHeight();
  const double y = std::max(tekening, std::min(std::max(regels_y, tekening), voet - hoogte));
  const std::size_t gedrukt = blokregels_drukken(v, lijnen, 0, y, voet);
  sb.blok_vervolg.assign(lijnen.begin() + static_cast<std::ptrdiff_t>(gedrukt), lijnen.end());
  sb.blok_grootte = grootte;
  v.FontSize(v.FontSize() + 1);
}

void belgisch_blok_vervolgen(Strengblad& sb, const std::function<void()>& nieuwe_pagina) {
  Tekenvlak& v = bladvlak();
  const double grootte = v.FontSize();
  const bool vet = v.FontBold();
  for (std::size_t van = 0; van < sb.blok_vervolg.size();) {
    nieuwe_pagina();
    const double voet = blokvoet(v);
    v.FontSize(sb.blok_grootte);
    v.FontBold(false);
    std::size_t tot = blokregels_drukken(v, sb.blok_vervolg, van, sb.tabel_y, voet);
    // a page holds at least one line
    if (tot == van) tot = blokregels_drukken(v, sb.blok_vervolg, van, sb.tabel_y, sb.tabel_y + v.TextHeight());
    van = tot;
  }
  sb.blok_vervolg.clear();
  v.FontBold(vet);
  v.FontSize(grootte);
}

Strengkeuze rapportrij_kiezen(platform::Knoop* geselecteerd, Inspectie::Knoopsoort soort, Rapportrij& uit) {
  using Inspectie::Knoopsoort;
  if (!geselecteerd) return Strengkeuze::geen_streng;
  // The kind of a row is the tag of its line; a remark may hold another record's tag.
  platform::Knoop* rij = geselecteerd;
  const Knoopsoort eigen = Inspectie::knoopsoort(geselecteerd->Cells(1000));
  if (eigen != soort) {
    if (eigen != Knoopsoort::waarneming) return Strengkeuze::geen_streng;
    rij = geselecteerd->Parent();
    if (!rij || Inspectie::knoopsoort(rij->Cells(1000)) != soort) return Strengkeuze::stil;
  }
  auto sleutel = Module1::regel_sleutel_lezen(rij->Cells(1000));
  if (!sleutel) return Strengkeuze::geen_streng;
  // The header is read before anything changes, so the sheet never shows another file's header
  // with this object.
  auto gelezen_kop = Module1::eerste_regel_lezen(sleutel->pad);
  if (!gelezen_kop) return Strengkeuze::geen_bestand;
  std::string kop = std::move(*gelezen_kop);
  uit.rij = rij;
  uit.sleutel = std::move(*sleutel);
  uit.kop = std::move(kop);
  return Strengkeuze::geladen;
}

std::string bestand_onleesbaar(const platform::Knoop* geselecteerd) {
  const auto sleutel = geselecteerd ? Module1::regel_sleutel_lezen(geselecteerd->Cells(1000)) : std::nullopt;
  return Module1::schermmelding(kBestandOnleesbaar) + " " + (sleutel ? sleutel->pad : std::string());
}

Strengkeuze strengrapport_laden(platform::Knoop* geselecteerd,
                                const std::function<void(platform::Knoop*, float&, float&)>& laatste_waarneming) {
  Rapportrij gekozen;
  const Strengkeuze keuze = rapportrij_kiezen(geselecteerd, Inspectie::Knoopsoort::streng, gekozen);
  if (keuze != Strengkeuze::geladen) return keuze;
  const Module1::SleutelDelen& sleutel = gekozen.sleutel;
  auto& rec = Module1::records();
  const Module1::Records vorige = rec;
  std::string regel = sleutel.rest;
  if (!Module1::rioolregel_splitsen(regel)) {
    rec = vorige;
    return Strengkeuze::geen_streng;
  }
  // Every field of this pipe, trimmed; a field its line lacks is empty, never the previous
  // pipe's. Unchanged fields still write back as the bytes they were read from.
  const std::size_t n = Module1::riool_veldaantal();
  const std::size_t stukken = Module1::splitsen(Module1::regel_uit_tekst(sleutel.rest), '|').size();
  for (std::size_t i = 0; i < rec.riool_waarden.size(); ++i) {
    rec.riool_waarden[i] = i + 1 < stukken && i < n ? Module1::bijsnijden(rec.riool_waarden[i]) : std::string();
    rec.riool_gelezen.uitgegeven[i] = rec.riool_waarden[i];
  }
  rec.riool_gelezen.velden = rec.riool_waarden.size();
  rec.riool_positie = sleutel.positie;
  auto& s = Module1::state();
  s.huidig_inspectiebestand = sleutel.pad;
  kopregel_zetten(gekozen.kop);
  float b = 0, e = 0;
  if (laatste_waarneming) laatste_waarneming(gekozen.rij, b, e);
  s.rapport_selectie = b + e;
  s.opgestart = false;
  return Strengkeuze::geladen;
}

void kopregel_zetten(std::string kop) {
  auto& rec = Module1::records();
  // A first line that is no header leaves the header fields empty.
  if (Module1::alge_regel_splitsen(kop)) {
    for (std::size_t i = 0; i < rec.alg_waarden.size(); ++i) {
      rec.alg_waarden[i] = Module1::bijsnijden(rec.alg_waarden[i]);
      rec.alg_gelezen.uitgegeven[i] = rec.alg_waarden[i];
    }
  } else {
    for (std::size_t i = 0; i < 10; ++i) rec.alg_waarden[i].clear();
  }
}

Strengstap strengstap(platform::Boom& boom, bool vooruit) { return objectstap(boom, vooruit, "*RIOO"); }

Strengstap objectstap(platform::Boom& boom, bool vooruit, const std::string& soort) {
  Strengstap stap;
  platform::Knoop* wortel = boom.GetNodeAtRow(0);
  platform::Knoop* huidig = boom.ExtractNode(boom.Selected());
  if (!wortel) return stap;
  if (huidig && huidig->Cells(1000).find(soort) == std::string::npos && huidig->Parent() &&
      huidig->Parent()->Cells(1000).find(soort) != std::string::npos)
    huidig = huidig->Parent();
  auto is_streng = [&soort](const platform::Knoop* k) { return k->Cells(1000).find(soort) != std::string::npos; };
  const int positie = huidig && huidig->Parent() == wortel ? huidig->Index() : -1;
  if (vooruit) {
    for (int i = positie + 1; i < wortel->Count(); ++i)
      if (is_streng(wortel->Item(i))) {
        stap.doel = wortel->Item(i);
        break;
      }
  } else {
    for (int i = (positie < 0 ? wortel->Count() : positie) - 1; i >= 0; --i)
      if (is_streng(wortel->Item(i))) {
        stap.doel = wortel->Item(i);
        break;
      }
  }
  const int plek = stap.doel ? stap.doel->Index() : positie;
  stap.terug_zichtbaar = stap.vooruit_zichtbaar = false;
  for (int i = 0; i < wortel->Count(); ++i)
    if (is_streng(wortel->Item(i))) {
      if (i < plek) stap.terug_zichtbaar = true;
      if (i > plek) stap.vooruit_zichtbaar = true;
    }
  return stap;
}

}  // namespace Rapport
