// The profile graph of one measurement: its scale, frame and axes, the rebuilt bottom with the
// standing water in classes of depth, the ideal line and the greatest deviations from it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/tekenvlak.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace slope {

namespace {

using platform::RGB;

constexpr platform::Kleur kZwart = RGB(0, 0, 0), kBlauw = RGB(0, 0, 255), kRood = RGB(255, 0, 0),
                          kLichtcyaan = RGB(128, 255, 255), kLichtrood = RGB(255, 128, 128);

// The whole part with a blank for its sign when it is not negative.
std::string geheel(long long t) { return (t < 0 ? "-" : " ") + std::to_string(std::llabs(t)); }

std::string cijfers(long long waarde, int aantal) {
  std::string t = std::to_string(waarde);
  return std::string(static_cast<std::size_t>(std::max(0, aantal - static_cast<int>(t.size()))), '0') + t;
}

struct Afgerond {
  long long geheel, deel;
  bool negatief;
};

// The value rounded to `decimalen` (halves to even), split into its whole part and its digits.
Afgerond afronden(double v, int decimalen) {
  const long long schaal = decimalen == 2 ? 100 : decimalen == 3 ? 1000 : 10000;
  const long long r = std::llrint(v * static_cast<double>(schaal));
  return {r / schaal, std::llabs(r % schaal), r < 0};
}

std::string vervangen(std::string t, const std::string& van, const std::string& naar) {
  if (van.empty() || van == naar) return t;
  for (std::size_t p = 0; (p = t.find(van, p)) != std::string::npos; p += naar.size()) t.replace(p, van.size(), naar);
  return t;
}

// A number as the surface prints it: its sign place, the number, a blank.
std::string getal_op_vlak(double v) { return platform::blanco_teken(v) + " "; }

}  // namespace

std::string afstand_tekst(double v) {
  const auto a = afronden(v, 2);
  return (a.negatief && a.geheel == 0 ? "-" : "") + geheel(a.geheel) + "." + cijfers(a.deel, 2);
}

std::string niveau_tekst(double v) {
  const auto a = afronden(v, 3);
  return (a.negatief && a.geheel == 0 ? "-" : "") + geheel(a.geheel) + "." + cijfers(a.deel, 3);
}

std::string afwijking_tekst(double v) {
  const auto a = afronden(v, 4);
  return geheel(a.geheel) + "." + cijfers(a.deel, 4) + (a.negatief ? "-/-" : "+");
}

std::string vaste_stap(double d) {
  for (int stap : {250, 500, 1000, 2000, 5000, 10000})
    if (d >= 0 && d <= stap) return std::to_string(stap);
  return "50000";
}

void Helling::uitschalen() {
  if (meetlengte == 0) return;
  if (Option1 == 0) Text2.clear();
  double hi = -9999, lo = 9999;
  lopende_hoogte = 0;
  const long n = aantal_waarden;
  if (n <= 2) {
    platform::Beep();
    return;
  }
  schaal_y = 1;
  long i0 = 2;
  while (i0 <= n && std::fabs(x(i0) - x(i0 - 1)) >= 0.5) ++i0;
  if (i0 > n) return;
  const double r0 = g(i0) * (x(i0) - x(i0 - 1)) / 100;
  const double L = meetlengte, F = sluitfout;
  for (long i = i0; i <= n; ++i) {
    lopende_hoogte += g(i) * (x(i) - x(i - 1)) / 100;
    const double v = lopende_hoogte + F - (x(i - 1) - x(n)) * F / L;
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  }
  const double R = hi - lo;
  if (R == 0) return;
  const double H = uitvoer_object ? uitvoer_object->ScaleHeight() : 0;
  schaal_y = hoogte_factor * (H / 1.2) / std::fabs(R);
  lopende_hoogte = std::fabs(lo - r0);
  const double m = std::floor(1000 * std::fabs(R));
  if (helling_getal(Text2) < m) Text2 = Module1::getal_naar_tekst(m);
  if (Option1 == 1) lopende_hoogte += (helling_getal(Text3) / 1000 - std::fabs(R)) / 2;
  Text5 = vaste_stap(helling_getal(Text2));
  if (Option1 == 2) lopende_hoogte += (helling_getal(Text5) / 1000 - std::fabs(R)) / 2;
  if (Option1 == 3) lopende_hoogte += (helling_getal(Text4) / 1000 - std::fabs(R)) / 2;
}

double Helling::kantlijn() const {
  const double m = helling_getal(Text11);
  auto* vlak = uitvoer_object;
  if (uitvoer_doel != "printer" || !vlak || vlak->ScaleWidth() <= 0) return m;
  const double grootte = vlak->FontSize();
  const bool vet = vlak->FontBold();
  vlak->FontSize(6);
  vlak->FontBold(true);
  const double getal = std::max(vlak->TextWidth("-8888"), vlak->TextWidth(breedste_hoogtegetal));
  vlak->FontBold(vet);
  vlak->FontSize(grootte);
  const double SW = vlak->ScaleWidth();
  return std::max(m, (0.025 * SW + 0.002 * SW + getal) / SW);
}

void Helling::kader() {
  auto* vlak = uitvoer_object;
  if (!vlak) return;
  const double W = vlak->ScaleWidth(), H = vlak->ScaleHeight(), m = kantlijn();
  const double x0 = m * W, x1 = (1 - m) * W;
  const double u = H / 60;
  // bold stays on for the first rows of the header that follows
  vlak->FontBold(true);
  // On paper the names stand in a band of their own above the graph's top, where no grid line or
  // profile reaches: the box grows upwards by it. The screen keeps them inside the graph.
  naamband = uitvoer_doel == "printer" ? vlak->TextHeight("Put:") + u / 2 : 0;
  const double y0 = grafiek_boven + 10 - naamband;
  vlak->Line(x0, y0, x1, grafiek_boven + hoogte_factor * H / 1.2, std::nullopt, platform::Vorm::B);
  const double naam_y = naamband > 0 ? y0 + u / 4 : y0 + u;
  // both manholes keep half a step from the frame, clear of the height scale's numbers beside it
  vlak->CurrentX = x0 + u / 2;
  vlak->CurrentY = naam_y;
  const auto ingang = velden(List1.huidige_tekst(), ',');
  std::string teken;
  if (ingang.size() >= 6)
    teken = platform::cp1252_hoofdletters(Module1::bijsnijden_view(ingang[5]));
  else if (rioolregel.size() > 4)
    teken = platform::cp1252_hoofdletters(rioolregel.substr(4, 1));
  const auto v = velden(rioolregel, '|');
  std::string begin(v.size() > 4 ? Module1::bijsnijden_view(v[4]) : std::string_view{});
  std::string eind(v.size() > 6 ? Module1::bijsnijden_view(v[6]) : std::string_view{});
  if (teken != "B") std::swap(begin, eind);
  const std::string put = Module1::schermmelding(1006) + " ";
  vlak->Print(put + begin);
  // the end manhole stays inside the box, clear of the height scale beside it, in any font
  const std::string eindput = put + eind;
  vlak->CurrentX = std::min(x1 - 4 * u, x1 - u / 2 - vlak->TextWidth(eindput));
  vlak->CurrentY = naam_y;
  vlak->Print(eindput);
}

void Helling::lijn() {
  auto* vlak = uitvoer_object;
  if (!vlak || meetlengte == 0) return;
  Text2.clear();
  uitschalen();
  const double SW = vlak->ScaleWidth(), SH = vlak->ScaleHeight(), f = hoogte_factor;
  // A fixed range that is not a positive number keeps the fitted scale.
  if (Option1 >= 1 && Option1 <= 3) {
    const double V = helling_getal(Option1 == 1 ? Text3 : Option1 == 2 ? Text5 : Text4);
    if (V > 0) schaal_y = f * (SH / 1.2) / (V / 1000);
  }
  const long n = aantal_waarden;
  if (n <= 2) {
    platform::Beep();
    return;
  }
  if (uitvoer_doel == "printer") grafiek_boven = 0.36 * SH;
  const double T = grafiek_boven;
  // The height scale's numbers run from the level at the top down by 5 cm a line over the box's
  // height: the widest of them, at one end or the other, widens the margin where it must.
  {
    const double top = 100 * bob_meting_begin + 5 * std::trunc(lopende_hoogte / 0.05);
    const double stappen = schaal_y > 0 ? std::floor(f * (SH / 1.2) / schaal_y * 100 / 5) : 0;
    const std::string a = getal_op_vlak(top), b = getal_op_vlak(top - 5 * std::min(stappen, 100000.0));
    breedste_hoogtegetal = a.size() >= b.size() ? a : b;
  }
  const int breedte = vlak->DrawWidth;
  const int lijndikte = static_cast<int>(helling_getal(Text12));
  vlak->DrawWidth = lijndikte > 0 ? lijndikte : 1;
  kader();
  vlak->DrawStyle = 0;

  const auto& s = Module1::state();
  const auto v = velden(rioolregel, '|');
  auto veld = [&](std::size_t i) { return i < v.size() ? v[i] : std::string_view{}; };
  double P = helling_getal(vervangen(vervangen(std::string(veld(25)), ",", "."), s.decimaalteken, "."));
  if (P == 0) P = meetlengte;
  const double D = helling_getal(veld(27)) / 10;
  const double m = kantlijn();
  schaal_x = (1 - 2 * m) * SW / P;
  linker_marge = m * SW;
  const double R = (1 - m) * SW;

  const long s0 = eerste_gebruikt();
  const double h0 = lopende_hoogte;
  for (long i = s0; i <= n; ++i) lopende_hoogte += g(i) * (x(i) - x(i - 1)) / 100;
  // the storage lines are printed once the graph stands, over it
  opschot_bepalen(false);

  auto rij = [&](long i) -> const Rij& { return waarden[static_cast<std::size_t>(std::min<long>(i, static_cast<long>(waarden.size()) - 1))]; };
  const double referentie = getal(rij(s0)[5]) + 100 * h0;
  auto X = [&](double afstand) { return linker_marge + schaal_x * afstand; };
  auto Yb = [&](long i) { return T + schaal_y * (referentie - getal(rij(i)[5])) / 100; };
  auto Yw = [&](long i) { return T + schaal_y * (referentie - getal(rij(i)[6])) / 100; };

  // The profile, the water's lines and the ideal line keep inside the graph's box, below the
  // manholes' names, whatever the samples and the scale: a steep run or a sample far off is cut
  // off at the box's side.
  const auto buiten = vlak->Knippen();
  vlak->Knippen(platform::Tekenvlak::Knipvak{m * SW, T + 10, (1 - m) * SW, T + f * SH / 1.2});
  for (long i = s0 + 1; i <= n; ++i) {
    platform::Kleur kleur = kZwart;
    if (D != 0) {
      const double F = (getal(rij(i)[6]) - getal(rij(i)[5])) / D;
      kleur = F >= 0 && F <= 0.05 ? kLichtcyaan : F > 0.05 && F <= 0.1 ? kBlauw : F > 0.1 && F <= 0.2 ? kLichtrood : kRood;
    }
    if (Check9) vlak->Line(X(x(i)), Yw(i), X(x(i)), Yb(i), kleur);
  }
  if (Check9)
    for (long i = s0 + 2; i <= n; ++i) vlak->Line(X(x(i)), Yw(i), X(x(i - 1)), Yw(i - 1), kBlauw);
  for (long i = s0 + 1; i <= n; ++i) vlak->Line(X(x(i - 1)), Yb(i - 1), X(x(i)), Yb(i), kZwart);
  if (!s.met_max_waterstand) {
    vlak->Line(X(x(s0)), T + schaal_y * h0, X(x(n)), Yb(n), kRood);
  } else {
    // Fewer than four used samples have no third and second-to-last point: the line joins the ends.
    const bool genoeg = s0 + 2 <= n - 1;
    const long q1 = genoeg ? s0 + 2 : s0, q2 = genoeg ? n - 1 : n;
    vlak->Line(X(x(q1)), Yb(q1), X(x(q2)), Yb(q2), kZwart);
  }
  vlak->Knippen(buiten);
  profielbestanden_schrijven(s0, h0, P);

  // The distance axis, up to the pipe's length when the pipe is longer than the measurement.
  const double Ya = T + f * SH / 1.2, Yt = T + f * SH / 1.22, Yl = T + f * SH / 1.25, Yn = T + f * SH / 1.15;
  const std::string fontnaam = vlak->FontName();
  const double fontgrootte = vlak->FontSize();
  // The axes' numbers are small; on paper no smaller than 6 points, which still read.
  auto klein = [&] {
    if (uitvoer_doel != "printer") vlak->FontName("Small fonts");
    vlak->FontSize(uitvoer_doel == "printer" ? 6 : 5);
  };
  klein();
  const long w = static_cast<long>(std::fabs(P) / 50) + 1;
  auto streep = [&](long k) {
    vlak->Line(X(static_cast<double>(k)), Ya, X(static_cast<double>(k)), Yt);
    if (k % w != 0) return;
    vlak->Line(X(static_cast<double>(k)), Ya, X(static_cast<double>(k)), Yl);
    vlak->CurrentX = X(static_cast<double>(k)) - 50;
    vlak->CurrentY = Yn;
    vlak->Print(getal_op_vlak(static_cast<double>(k)), false);
  };
  const long M = static_cast<long>(std::fabs(meetlengte)), Pm = static_cast<long>(std::fabs(P));
  for (long k = 0; k <= M; ++k) streep(k);
  vlak->Line(X(x(s0)), Ya, X(x(s0)), Yl - 200);
  vlak->Line(X(x(n)), Ya, X(x(n)), Yl - 200);
  for (long k = M + 1; k <= Pm; ++k) streep(k);

  vlak->FontName(fontnaam);
  vlak->FontSize(8);
  regelafstand = 80;
  vlak->CurrentX = linker_marge;
  vlak->CurrentY = T + f * SH / 1.12 + 80;
  vlak->Print("Vertikale schaal in cm     Horizontale schaal in m");

  // The height scale on both sides, its grid on whole multiples of 5 cm of the level.
  klein();
  const double e = h0 - 0.05 * std::trunc(h0 / 0.05);
  const double hoogte = f * SH / 1.2;
  // The labels stay inside the sheet's frame of 2.5 % however narrow the graph's margin: at the
  // paper's edge a printer cannot print them.
  const double rand = 0.025 * SW;
  // Where the level spans metres the lines stand closer than a number is high: a number goes only
  // where it stands a text height below the last one printed, and a line without one stays inside
  // the box, with no ticks through the numbers beside it.
  const double regel = vlak->TextHeight("0");
  const double vrij = 0.002 * SW;  // at least between a number and the box's frame
  double vorige = -std::numeric_limits<double>::infinity();
  // the ticks and the grid's lines beside the box stop at the sheet's frame
  const auto buiten_schaal = vlak->Knippen();
  vlak->Knippen(platform::Tekenvlak::Knipvak{rand, 0, SW - rand, SH});
  for (int k = 0, keer = 0; keer < 100000; k += 5, ++keer) {
    const double y = T + schaal_y * e + schaal_y * k / 100;
    const bool getal = y - vorige >= regel;
    const std::string label = getal_op_vlak(100 * bob_meting_begin + 5 * std::trunc(h0 / 0.05) - k);
    if (getal) {
      // a number wider than the room between the sheet's edge room and the box reaches into the
      // edge room, never over the box's frame
      vlak->CurrentX = std::max(0.0, std::min(std::max(rand, linker_marge - 0.05 * SW), linker_marge - vrij - vlak->TextWidth(label)));
      vlak->CurrentY = y;
      vlak->Print(label, false);
      vorige = y;
    }
    if (getal) {
      vlak->Line(linker_marge - 0.03 * SW, y, linker_marge - 0.02 * SW, y);
      vlak->Line(R + 0.03 * SW, y, R + 0.02 * SW, y);
      vlak->CurrentX = std::max(R + vrij, std::min(R + 0.02 * SW, SW - rand - vlak->TextWidth(label)));
      vlak->CurrentY = y;
      vlak->Print(label, false);
    }
    vlak->DrawStyle = 2;
    if (getal)
      vlak->Line(linker_marge - 0.02 * SW, y, R + 0.03 * SW, y);
    else
      vlak->Line(linker_marge, y, R, y);
    vlak->DrawStyle = 0;
    if (!(schaal_y * (k + 5 + 1) / 100 <= hoogte)) break;
  }
  vlak->Knippen(buiten_schaal);

  vlak->DrawWidth = breedte;
  vlak->FontName(fontnaam);
  vlak->FontSize(fontgrootte);
  // The joint lines step on by 50 at each call: a redraw takes that back, so they stay put. Without
  // them the pattern keeps its place, for when they are shown again.
  if (Check1) voeglijn_verschuiving -= 50;
  buisstrepen();
  lijntekstenboven();
  kadergrafiek();
  bergingsregels_printen();
  const Afwijkingen afwijkingen = tabel_alleen_max();
  auto deel = [](const std::optional<std::array<std::string, 4>>& a, std::size_t i) { return a ? (*a)[i] : std::string{}; };
  vlak->CurrentX = linker_marge;
  vlak->CurrentY = T + f * SH / 1.12 + 1.5 * vlak->TextHeight("T");
  vlak->Print("Op " + deel(afwijkingen.boven, 0) + " m, een afwijking van" + deel(afwijkingen.boven, 3) + " m boven de ideale lijn");
  vlak->CurrentX = linker_marge;
  vlak->Print("Op " + deel(afwijkingen.onder, 0) + " m, een afwijking van" + deel(afwijkingen.onder, 3) + " m onder de ideale lijn");
  vlak->CurrentX = linker_marge;
  legenda_en_pagina_einde();
  tabel();

  vlak->DrawWidth = breedte;
  if (rmb_export) uitvoer_doel.clear();
  grafiek_boven = 0;
}

}  // namespace slope
