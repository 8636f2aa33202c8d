// Standing water: the bottom rebuilt as levels between the ideal inverts, the water that stands
// behind every rise, and what it takes of the pipe's content over the measured length.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/beheer.h"
#include "core/bestand_lezen.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/tekenvlak.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace slope {

namespace {

constexpr double kPi = 3.14159265358979;

std::string vervangen_opschot(std::string_view t, const std::string& van, const std::string& naar) {
  std::string uit(t);
  if (van.empty() || van == naar) return uit;
  for (std::size_t p = 0; (p = uit.find(van, p)) != std::string::npos; p += naar.size()) uit.replace(p, van.size(), naar);
  return uit;
}

std::string putnaam(std::string_view t) { return platform::cp1252_hoofdletters(Module1::bijsnijden_view(t)); }

}  // namespace

std::optional<std::string> max_waterstanden_lezen() {
  auto gelezen = Module1::bestand_lezen(Beheer_Module1::beheerbestand("verloren_berging_max_waterstand.txt"), platform::Leessoort::beheer);
  if (!gelezen) return std::nullopt;
  return std::move(gelezen->inhoud);
}

namespace {

// A level as the readout shows it: three decimals, the locale sign, no "0" before it below 1.
std::string drie_decimalen(const std::optional<double>& cel) {
  if (!cel) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", *cel);
  std::string t = buf;
  if (t == "-0.000") t = "0.000";
  const std::size_t p = t[0] == '-' ? 1 : 0;
  if (t.compare(p, 2, "0.") == 0) t.erase(p, 1);
  return vervangen_opschot(t, ".", Module1::state().decimaalteken);
}

// The whole millimetres of a profile height, at least three digits.
std::string millimeters(double mm) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%03lld mm", static_cast<long long>(std::llround(mm)));
  return buf;
}

// The first row of a filling table (heights rising) whose height reaches `q`; the table's size
// when none does. Looked for from `j`, the row of the sample before: the water changes little
// from one sample to the next.
template <std::size_t N>
std::size_t vullingsrij(const std::array<Beheer_Module1::Vulling, N>& tabel, double q, std::size_t j) {
  while (j > 0 && !(tabel[j - 1].hoogte < q)) --j;
  while (j < N && tabel[j].hoogte < q) ++j;
  return j;
}

}  // namespace

std::array<std::string, 3> bergingsregels(double top, const std::string& woord, double profiel_mm, double inhoud, double verlies) {
  std::array<std::string, 3> r;
  // the words in the user's language, the numbers as the graph has always written them
  r[0] = Module1::schermmelding(1007) + platform::blanco_teken(std::floor(10 * top) / 1000) + ")";
  r[1] = woord + millimeters(profiel_mm) + " " + Module1::schermmelding(1008) + platform::blanco_teken(std::floor(100 * inhoud) / 100) + " m3";
  if (inhoud != 0)
    r[2] = Module1::schermmelding(1009) + " " + platform::blanco_teken(std::floor(100 * verlies) / 100) + " m3" + " (= " +
           platform::blanco_teken(std::floor(10000 * verlies / inhoud) / 100) + " %)";
  return r;
}

void Helling::opschot_bepalen(bool printen) {
  const auto& s = Module1::state();
  berging.reset();
  const long s0 = eerste_gebruikt(), n = aantal_waarden;
  if (waarden.size() <= static_cast<std::size_t>(n)) waarden.resize(static_cast<std::size_t>(n) + 1);
  auto cel = [&](long i, int k) -> std::optional<double>& { return waarden[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]; };

  // A: the pipe's length, its inverts and their order.
  std::vector<std::string> v;
  for (auto f : velden(rioolregel, '|')) v.emplace_back(f);
  const std::size_t a = s.sufrib21 ? 47 : 33, b = a + 1;
  if (v.size() <= std::max<std::size_t>(b, 27)) v.resize(std::max<std::size_t>(b, 27) + 1);
  double L = helling_getal(vervangen_opschot(v[25], s.decimaalteken, "."));
  if (L == 0) {
    const auto e = velden(List1.huidige_tekst(), ',');
    L = helling_getal(e.size() > 3 ? e[3] : std::string_view{});
  }
  if (Check4) v[a] = v[b] = "000.00";
  if (Check6) {
    Check4 = false;
    v[a] = v[b] = "      ";
  }
  double B1 = helling_getal(vervangen_opschot(v[a], s.decimaalteken, "."));
  double B2 = helling_getal(vervangen_opschot(v[b], s.decimaalteken, "."));
  if (rioolregel.size() > 4 && rioolregel[4] == 'E') std::swap(B1, B2);
  if (L == 0) return;

  // B: the bottom from the inclinations, its closing difference spread over the distance so that
  // it ends on the ideal line; a measurement that ends where it began has nothing to spread.
  auto ideaal = [&](double afstand) { return B1 - (B1 - B2) * afstand / L; };
  const double Z0 = 100 * ideaal(x(2)), Zeind = 100 * ideaal(x(n));
  double S = 0;
  for (long i = s0; i <= n; ++i) S += g(i) * (x(i) - x(i - 1));
  const double r = x(s0) == x(n) ? 0.0 : (Zeind - (Z0 - S)) / (x(s0) - x(n));
  S = 0;
  for (long i = s0; i <= n; ++i) {
    S += g(i) * (x(i) - x(i - 1));
    cel(i, 5) = Z0 - S + (x(s0) - x(i)) * r;
  }
  if (s0 <= n) cel(s0, 5) = Z0;

  // C: the system's highest water levels stand in for the bottom at both ends of the measurement.
  if (s.met_max_waterstand && s0 + 1 <= n) {
    std::optional<std::string> eigen;
    if (!vaste_waterstanden) eigen = max_waterstanden_lezen();
    const auto& inhoud = vaste_waterstanden ? vaste_waterstanden->inhoud : eigen;
    if (inhoud) {
      const std::string begin = putnaam(v[4]), eind = putnaam(v[6]);
      for (const auto& regel : Module1::tekstregels(*inhoud)) {
        const auto f = velden(regel, '\t');
        auto veld = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view{}; };
        const std::string p0 = putnaam(veld(0)), p1 = putnaam(veld(1));
        const double h2 = 100 * helling_getal(veld(2)), h3 = 100 * helling_getal(veld(3));
        if (p0 == begin && p1 == eind) {
          cel(s0 + 1, 5) = h3;
          cel(n, 5) = h2;
          break;
        }
        if (p0 == eind && p1 == begin) {
          cel(s0 + 1, 5) = h2;
          cel(n, 5) = h3;
          break;
        }
      }
    }
  }

  // D: water stands at a sample up to the lower of the highest bottom before it and after it.
  if (s0 + 1 <= n) {
    std::vector<double> rechts(static_cast<std::size_t>(n - s0) + 2, -999);
    for (long i = n; i >= s0 + 1; --i)
      rechts[static_cast<std::size_t>(i - s0)] = std::max(rechts[static_cast<std::size_t>(i - s0) + 1], getal(cel(i, 5)));
    double links = -999;
    for (long i = s0 + 1; i <= n; ++i) {
      links = std::max(links, getal(cel(i, 5)));
      cel(i, 6) = std::min(links, rechts[static_cast<std::size_t>(i - s0)]);
    }
  }

  // E: the cross-section from the record as it stands in the file.
  std::vector<std::string_view> oorspronkelijk = velden(rioolregel, '|');
  auto origineel = [&](std::size_t i) { return i < oorspronkelijk.size() ? oorspronkelijk[i] : std::string_view{}; };
  const double profiel_mm = helling_getal(origineel(27));
  const double H = profiel_mm / 10, D = H / 100;
  const std::string vorm = Module1::bijsnijden(origineel(26));
  double A = 0;
  std::string woord;
  if (vorm == "C") {
    A = 4.594 * (D / 3) * (D / 3);
    woord = "Ei ";
  } else if (vorm == "A") {
    A = kPi * D * D / 4;
    woord = "Rond ";
  }
  Berging uit;
  uit.inhoud = meetlengte * A;

  // F: each water sample takes the filled part of the section up to the next tabulated height.
  if (profiel_mm <= 0) {
    uit.verlies = 999;
  } else {
    const auto& rond = Beheer_Module1::vullingstabel_rond();
    const auto& ei = Beheer_Module1::vullingstabel_eivormig();
    std::size_t j = 0;
    for (long i = s0 + 1; i <= n; ++i) {
      const double q = (getal(cel(i, 6)) - getal(cel(i, 5))) / H;
      double f = 0;
      if (vorm == "A") {
        j = vullingsrij(rond, q, j);
        if (j > 0 && j < rond.size()) f = rond[j].oppervlak;
      } else if (vorm == "C") {
        j = vullingsrij(ei, q, j);
        if (j > 0 && j < ei.size()) f = ei[j].oppervlak;
      }
      uit.verlies += (x(i - 1) - x(i)) * A * f;
    }
  }

  // G: the three lines, from the highest top of the water or the inverts.
  double T = -999;
  for (long i = s0 + 1; i <= n; ++i) T = std::max(T, getal(cel(i, 6)));
  T = std::max({T, 100 * Module1::locale_tekst_naar_getal(Text9[0]), 100 * Module1::locale_tekst_naar_getal(Text9[1])});
  uit.top = T;
  uit.regels = bergingsregels(T, woord, profiel_mm, uit.inhoud, uit.verlies);
  berging = std::move(uit);
  if (printen) bergingsregels_printen();
}

void Helling::bergingsregels_printen() {
  auto* vlak = uitvoer_object;
  if (!vlak || !berging) return;
  const auto& uit = *berging;
  const int regels = uit.inhoud != 0 ? 3 : 2;
  // from the middle of the page, but ending inside the graph's box in any font
  double breedste = 0;
  for (int k = 0; k < regels; ++k) breedste = std::max(breedste, vlak->TextWidth(uit.regels[static_cast<std::size_t>(k)]));
  const double blanco = vlak->TextWidth(" ");
  const double rechts = vlak->ScaleWidth() - linker_marge - blanco;
  const double x0 = std::max(linker_marge, std::min(vlak->ScaleWidth() / 2 + linker_marge, rechts - breedste));
  const double y0 = grafiek_boven + hoogte_factor * vlak->ScaleHeight() / 1.89 + vlak->TextHeight("T") / 2;
  // The lines stand over the profile, the ideal line and the water: a white ground a blank wider
  // than they are keeps every line of the graph out of their letters.
  vlak->Line(x0 - blanco / 2, y0, x0 + breedste + blanco / 2, y0 + regels * vlak->TextHeight("T"), platform::RGB(255, 255, 255),
             platform::Vorm::BF);
  vlak->CurrentX = x0;
  vlak->CurrentY = y0;
  for (int k = 0; k <= regels; ++k) {
    vlak->Print(k < regels ? uit.regels[static_cast<std::size_t>(k)] : std::string{});
    vlak->CurrentX += x0;
  }
}

std::optional<std::string> Helling::Picture1_MouseUp(double klik_x) {
  // Before a measurement is shown there is nothing under the mouse.
  if (aantal_waarden < 1 || rioolregel.empty()) return std::nullopt;
  opschot_bepalen();
  const double d = schaal_x != 0 ? (klik_x - linker_marge) / schaal_x : 0;
  const long s0 = eerste_gebruikt(), n = aantal_waarden;
  long i = s0;
  while (i <= n && x(i) > d) ++i;
  if (i > n) i = n;
  const auto& rij = waarden[static_cast<std::size_t>(i)];
  return drie_decimalen(rij[5]) + "\r\n" + "Topje:" + drie_decimalen(rij[6]);
}

}  // namespace slope
