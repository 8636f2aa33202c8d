// The joints of a pipe laid from sections: a line over the graph at every section length, and at
// each joint the angle between the two sections that meet there, where a sagging joint shows.
#include <cmath>
#include <string>

#include "platform/tekenvlak.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace slope {

namespace {

constexpr platform::Kleur kDonkerblauw = platform::RGB(0, 0, 128);

}  // namespace

double Helling::sectielengte() const {
  const double p = helling_getal(Text1);
  return p == 0 ? 1.0 : p;
}

std::vector<double> Helling::voeghoeken(double p) const {
  const double L = meetlengte;
  const long aantal = static_cast<long>(std::trunc(L / p)) + 2;
  const long n = aantal_waarden;
  std::vector<double> hoeken;
  hoeken.reserve(static_cast<std::size_t>(std::max(aantal, 0L)));
  const double start = max_hoogte - min_hoogte <= 0 ? std::fabs(min_hoogte) : std::fabs(max_hoogte);
  for (long k = 1; k <= aantal; ++k) {
    // The axis distances of this joint and its neighbours; each takes the running height of the
    // sample drawn nearest to it (the first of equals), so the angle is that under the drawn joint.
    double d[3], beste[3] = {999, 999, 999}, h[3] = {0, 0, 0}, plaats[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j) d[j] = p * static_cast<double>(k - 1 + j) + (voeglijn_verschuiving - linker_marge) / schaal_x;
    double loop = start;
    for (long i = 3; i <= n; ++i) {
      loop += g(i) * (x(i) - x(i - 1)) / 100;
      for (int j = 0; j < 3; ++j) {
        const double afstand = std::fabs(d[j] - x(i));
        if (afstand < beste[j]) {
          beste[j] = afstand;
          h[j] = loop;
          plaats[j] = x(i);
        }
      }
    }
    // Each section's slope over the samples taken, not over the section length: a joint near an end
    // of the measurement takes a sample nearer than a section, and a straight bottom gives 0 there
    // too. A side without a sample of its own (beyond the measurement) bends nothing.
    const double voor = plaats[0] - plaats[1], na = plaats[2] - plaats[1];
    double hoek = 0;
    if (voor != 0 && na != 0) hoek = std::fabs(std::atan((h[2] - h[1]) / std::fabs(na)) + std::atan((h[0] - h[1]) / std::fabs(voor)));
    hoeken.push_back(std::nearbyint(100 * (180 * hoek / 3.1415927)) / 100);
  }
  return hoeken;
}

std::vector<double> Helling::voeglijn_posities(double p) const {
  std::vector<double> uit;
  const long aantal = static_cast<long>(std::trunc(meetlengte / p)) + 2;
  for (long k = 1; k <= aantal; ++k) uit.push_back(std::nearbyint(schaal_x * p * static_cast<double>(k) + voeglijn_verschuiving));
  return uit;
}

void Helling::buisstrepen() {
  auto* vlak = uitvoer_object;
  if (!Check1 || !vlak) return;
  const double SW = vlak->ScaleWidth(), SH = vlak->ScaleHeight();
  linker_marge = kantlijn() * SW;
  const std::string fontnaam = vlak->FontName();
  const double fontgrootte = vlak->FontSize();
  const bool printer = uitvoer_doel == "printer";
  if (printer) vlak->FontSize(6);
  const double p = sectielengte();
  // The pattern moves one step; a whole section further is the same pattern again.
  // (After a shorter section was typed the offset may hold several of them.)
  voeglijn_verschuiving += 50;
  const double sectie = schaal_x * p;
  if (sectie > 0 && voeglijn_verschuiving > sectie) {
    voeglijn_verschuiving = std::fmod(voeglijn_verschuiving, sectie);
    if (voeglijn_verschuiving == 0) voeglijn_verschuiving = sectie;
  }
  // On the screen the lines start dotted; after the first angle they are solid.
  if (!printer) vlak->DrawStyle = 2;
  const double boven = grafiek_boven + 20 * hoogte_factor, onder = grafiek_boven + hoogte_factor * SH / 1.18;
  const auto posities = voeglijn_posities(p);
  const auto hoeken = Check2 ? voeghoeken(p) : std::vector<double>{};
  if (Check2) {
    lopende_hoogte = max_hoogte - min_hoogte <= 0 ? std::fabs(min_hoogte) : std::fabs(max_hoogte);
    for (long i = 3; i <= aantal_waarden; ++i) lopende_hoogte += g(i) * (x(i) - x(i - 1)) / 100;
  }
  for (std::size_t k = 0; k < posities.size(); ++k) {
    vlak->Line(posities[k], boven, posities[k], onder, kDonkerblauw);
    if (!Check2) continue;
    vlak->Print(platform::blanco_teken(hoeken[k]) + " " + " \xb0");
    vlak->DrawStyle = 0;
  }
  vlak->FontName(fontnaam);
  vlak->FontSize(fontgrootte);
}

}  // namespace slope
