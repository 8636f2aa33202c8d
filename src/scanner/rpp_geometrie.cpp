/*
 * Converts between metres along the pipe, positions on the screen and strip numbers, and reads the
 * end distance from the log's text. Band keeps a row of neighbouring strips: `positie_bepalen`
 * picks the first one, `laden` fills the row from there, and `positioneren` then exchanges at most
 * one strip per call while the row is scrolled. Meting turns pairs of clicked points into
 * measurements. Nothing here touches a window or a file; callers pass in sizes and apply the
 * results.
 */
#include "scanner/rpp_geometrie.h"

#include "core/getallen.h"
#include "core/tekst.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace Scanner {
namespace {

// A closing line break adds no empty line, so the last element is the last line written;
// `eind_afstand_lezen` depends on that.
std::vector<std::string> regels_van(const std::string& inhoud) {
  std::vector<std::string> regels;
  std::size_t p = 0;
  while (p < inhoud.size()) {
    std::size_t e = inhoud.find('\n', p);
    if (e == std::string::npos) e = inhoud.size();
    std::string r = inhoud.substr(p, e - p);
    if (!r.empty() && r.back() == '\r') r.pop_back();
    regels.push_back(r);
    p = e + 1;
  }
  return regels;
}

// The second blank-separated field of a line.
std::optional<std::string> tweede_veld(const std::string& regel) {
  std::size_t p = regel.find_first_not_of(' ');
  if (p == std::string::npos) return std::nullopt;
  p = regel.find(' ', p);
  if (p == std::string::npos) return std::nullopt;
  p = regel.find_first_not_of(' ', p);
  if (p == std::string::npos) return std::nullopt;
  // Without a further blank `find` gives npos, and the length is then larger than what remains, so
  // `substr` takes the rest of the line.
  return regel.substr(p, regel.find(' ', p) - p);
}

}  // namespace

std::optional<double> hoogte_mm(const std::string& veld) {
  const std::string t = Module1::bijsnijden(veld);
  if (t.empty()) return std::nullopt;
  bool ok = false;
  const double d = QString::fromStdString(t).toDouble(&ok);
  if (!ok || !(d > 0) || !std::isfinite(d)) return std::nullopt;
  return d;
}

// A complete log has the height line and at least two ticks. With a single tick the distance is
// still read, but `fout` is set as well.
Einde eind_afstand_lezen(const std::string& inhoud) {
  Einde e;
  const auto regels = regels_van(inhoud);
  if (regels.size() < 3) e.fout = true;
  if (regels.size() >= 2) {
    if (!tweede_veld(regels[1])) e.fout = true;
    if (const auto veld = tweede_veld(regels.back())) e.afstand = Module1::getal_lezen(*veld);
    else e.fout = true;
  }
  return e;
}

std::string scheiding_normaliseren(const std::string& tekst, const std::string& decimaalteken) {
  std::string t = tekst;
  const char van = decimaalteken == "," ? '.' : ',';
  const char naar = decimaalteken == "," ? ',' : '.';
  std::replace(t.begin(), t.end(), van, naar);
  return t;
}

double afstand_waarde(const std::string& tekst, const std::string& decimaalteken) {
  // once both separators are the locale's, "." is what the number reader takes
  std::string t = scheiding_normaliseren(tekst, decimaalteken);
  std::replace(t.begin(), t.end(), ',', '.');
  return Module1::getal_lezen(t);
}

// One strip covers `verhouding * c` metres. With 5.0 m, an end distance of 0.5, a ratio of 2 and c
// 0.4, 4.5 / 0.8 = 5.6 gives strip 5. A place before the end distance falls on strip 0, and the
// upper bound keeps the conversion to int in range.
std::optional<int> strook_voor_afstand(double meters, double eind_afstand, double verhouding, double c) {
  const double lengte = verhouding * c;
  if (!(lengte > 0) || !std::isfinite(lengte)) return std::nullopt;
  const double k = std::floor((meters - eind_afstand) / lengte);
  if (!std::isfinite(k)) return std::nullopt;
  if (k < 0) return 0;
  return static_cast<int>(std::min(k, 32767.0));
}

double maatlijn_links(int schuif_offset, double twips_per_pixel, double band_links, int rpp_positie,
                      double strookbreedte, double eind_afstand, double s) {
  // The width of the strips before the first loaded one, which lie out of view to the left. With
  // position 2, width 100 and 15 twips per pixel this is 3000; offset 10, band at 300, end
  // distance 0.5 and s 1000 then put the scale at 150 + 300 - 3000 - 500 = -3050.
  const double a = rpp_positie * strookbreedte * twips_per_pixel;
  return schuif_offset * twips_per_pixel + band_links - a - eind_afstand * s;
}

// 450 twips at s 1000 is 0.45 m, shown as ".45" or ",45". A scale of zero or less counts as 0 m
// and avoids the division.
std::string maatlijn_klik(double x_twips, double s, const std::string& decimaalteken) {
  const double m = s > 0 ? x_twips / s : 0;
  std::string t = QString::number(m, 'f', 2).toStdString();
  // "###.00": no leading zero
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  else if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
  return scheiding_normaliseren(t, decimaalteken);
}

std::vector<Maatstreep> maatstrepen(double s, double van, double tot) {
  std::vector<Maatstreep> uit;
  if (!(s > 0)) return uit;
  // Marks stand a tenth of a metre apart, from the one at or before `van` to the one at or after
  // `tot`. With s 1000, 250 to 1200 gives marks 2 to 12, and mark 10 is the metre mark 1. None
  // lies below zero or beyond mark 10000.
  const int eerste = std::max(0, static_cast<int>(std::floor(van / (s / 10))));
  const int laatste = std::min(10000, static_cast<int>(std::ceil(tot / (s / 10))));
  for (int j = eerste; j <= laatste; ++j) {
    const bool meter = j % 10 == 0;
    uit.push_back({s * j / 10, meter, meter ? j / 10 : 0});
  }
  return uit;
}

int Band::breedte(int k) const { return static_cast<int>(std::lround(verhouding(k) * hoogte)); }

// The pointer refers into `geladen`, so it must not be kept across a call of `laden`.
const Strook* Band::strook(int index) const {
  for (const auto& s : geladen)
    if (s.index == index) return &s;
  return nullptr;
}

void Band::laden(int positie, float& strookbreedte) {
  rpp_positie = positie;
  geladen.clear();
  overslaan = false;
  extra_stroken = kMaxExtra;
  // Near the end fewer strips follow; the loop below includes both ends and loads `extra_stroken +
  // 1`. A position past the last strip makes the number negative and leaves the band empty.
  if (rpp_positie + kMaxExtra > laatste_strook) extra_stroken = laatste_strook - rpp_positie;
  if (extra_stroken < 0) return;
  int links = 0;
  for (int i = rpp_positie; i <= rpp_positie + extra_stroken; ++i) {
    geladen.push_back({i, links, breedte(i)});
    links += breedte(i);
  }
  // The caller's width changes only when the last loaded strip is followed by at least two more;
  // otherwise it keeps its old value.
  if (rpp_positie + extra_stroken + 1 < laatste_strook)
    strookbreedte = static_cast<float>(verhouding(rpp_positie + extra_stroken) * hoogte);
}

Band::Wissel Band::positioneren(int& positie) {
  Wissel w;
  // An exchange alters `positie` itself, and the call that follows it is skipped once, leaving
  // strips and position as they are.
  if (overslaan) {
    overslaan = false;
    return w;
  }
  if (geladen.empty()) return w;
  const int p0 = positie + geladen.front().links;
  const int W = geladen.front().breedte;
  for (auto& s : geladen) s.links = positie + (s.index - rpp_positie) * W;
  // The last strip lies at `positie + W * extra_stroken`, so this holds when `positie` is above 0.
  // At 50 with widths of 100, the new first strip brings `positie` to -50, and the next layout
  // puts the old first strip back at 50.
  if (W * extra_stroken < geladen.back().links && rpp_positie != 0) {
    // a gap opened at the left: the strip before comes in, the last one goes
    w.vrijgegeven = geladen.back().index;
    geladen.pop_back();
    --rpp_positie;
    geladen.push_front({rpp_positie, p0, breedte(rpp_positie)});
    w.geladen = rpp_positie;
    overslaan = true;
    positie -= breedte(rpp_positie);
  } else if (geladen.front().links < -W && rpp_positie + extra_stroken != laatste_strook) {
    // the first strip left the band: the next one comes in at the right
    w.vrijgegeven = geladen.front().index;
    geladen.pop_front();
    ++rpp_positie;
    const int k = rpp_positie + extra_stroken;
    geladen.push_back({k, geladen.back().links + breedte(k), breedte(k)});
    w.geladen = k;
    overslaan = true;
    positie += breedte(k);
  }
  return w;
}

Band::Keuze Band::positie_bepalen(double meters, double eind_afstand, double c) {
  const double r = geladen.empty() ? verhouding_eerste : verhouding(geladen.back().index);
  const auto k = strook_voor_afstand(meters, eind_afstand, r, c);
  if (!k) return Keuze::fout;
  if (*k == rpp_positie) return Keuze::gelijk;
  // Only the number changes here; `herladen` tells the caller that `laden` still has to fill the
  // band from it. On `fout` the old position stands.
  rpp_positie = *k;
  return Keuze::herladen;
}

int schuifstap(int breedte, double c) {
  if (!(c > 0)) return 0;
  return static_cast<int>(std::lround(breedte / (5 * c)));
}

Punt klikpunt(double X, double Y, double maatlijn_links_twips, double s, double band_links) {
  if (!(s > 0)) return {0, 0};
  // Both terms are brought to the band's own origin first. With the scale at -3050 and the band at
  // 300, a click at 500 with s 1000 is (500 + 3350) / 1000 = 3.85 m.
  return {(X - (maatlijn_links_twips - band_links)) / s, Y / s};
}

// Trailing zeros go but the separator stays: 2.5 gives "2.5", 3 gives "3." and -0.5 gives "-.5".
// Zero leaves just the separator, without a sign.
std::string meetformaat(double waarde, const std::string& decimaalteken) {
  std::string t = QString::number(std::fabs(waarde), 'f', 2).toStdString();
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  if (waarde < 0 && t != ".") t = '-' + t;
  return scheiding_normaliseren(t, decimaalteken);
}

// The first click only clears the old results; the second measures and forgets both points, so a
// third starts a new pair. From (0,0) to (3,4) the distance is 5, the rectangle 12 and the circle
// with that distance as diameter 19.63.
void Meting::klik(Punt p) {
  punt2 = punt1;
  punt1 = p;
  if (punt1 && punt2) {
    const double dx = punt1->x - punt2->x;
    const double dy = punt1->y - punt2->y;
    const double d = std::sqrt(dx * dx + dy * dy);
    afstand = meetformaat(d, decimaalteken);
    oppervlak = meetformaat(std::fabs(dy) * std::fabs(dx), decimaalteken);
    cirkel = meetformaat(kPi * d * d / 4, decimaalteken);
    punt1.reset();
    punt2.reset();
  } else {
    afstand.clear();
    oppervlak.clear();
    cirkel.clear();
  }
}

std::optional<Vergroting> vergroting(Punt p, double eind_afstand, double c, int rpp_positie, int laatste_strook,
                                     double strook_breedte, double strook_hoogte, double beeld_breedte,
                                     double beeld_hoogte) {
  if (!(c > 0)) return std::nullopt;
  int k = rpp_positie;
  double f = ((p.x - eind_afstand) - 2 * c * k) / (2 * c);
  // Each strip counts as 2c metres. With c 0.5, 5.25 m past the end distance and a start at strip
  // 2, f falls from 3.25 to 0.25 at strip 5. Running past the last strip gives no enlargement.
  while (f > 1 && k <= laatste_strook) {
    ++k;
    f = ((p.x - eind_afstand) - 2 * c * k) / (2 * c);
  }
  if (k > laatste_strook) return std::nullopt;
  const double fy = p.y / c;
  Vergroting v{k, f, fy, strook_breedte / 2 - f * beeld_breedte, 0};
  // Both offsets bring the point to the middle of the view, but the top is never positive, so no
  // gap opens above the picture.
  v.top = std::min(0.0, strook_hoogte / 2 - fy * beeld_hoogte);
  return v;
}

std::optional<Indeling> indeling(double binnen_breedte, double binnen_hoogte, double knop_breedte) {
  if (binnen_breedte < 500 || binnen_hoogte < 500) return std::nullopt;
  Indeling i{};
  // Nine tenths for the band and a ninth of that for the scale fill the height exactly: 1000 gives
  // 900 and 100, with markers of 50.
  i.hb = 0.9 * binnen_hoogte;
  i.knop_hoogte = i.hb;
  i.band_links = 2 * knop_breedte;
  i.band_breedte = 16 * i.hb;
  i.band_hoogte = i.hb;
  i.maatlijn_top = i.hb;
  i.maatlijn_hoogte = i.hb / 9;
  i.marker_hoogte = i.hb / 18;
  return i;
}

Rechthoek standaardplaats(double diagram_links, double film_hoogte, double hoofd_top, double hoofd_hoogte,
                          double inspectie_breedte) {
  // The bottom edge coincides with that of the main window, and the right edge lies at
  // `inspectie_breedte`.
  return {diagram_links, hoofd_top + hoofd_hoogte - film_hoogte, inspectie_breedte - diagram_links, film_hoogte};
}

std::optional<double> diagram_hoogte(double strip_links, double strip_breedte, const Rechthoek& viewer,
                                     double hoofd_links, double hoofd_top, double hoofd_rand,
                                     double inspectie_binnenhoogte, double tab_hoogte) {
  const double a = hoofd_links + strip_links;
  const double b = a + strip_breedte;
  const double l = viewer.links;
  const double r = viewer.links + viewer.breedte;
  // A viewer entirely beside the strip takes no height from it. Otherwise the diagram ends near
  // the viewer's top, and when 500 or less would remain, no height is given.
  if ((l > b && r > b) || (l < a && r < a)) return inspectie_binnenhoogte - 100;
  const double hd = viewer.top - hoofd_top - hoofd_rand - tab_hoogte + 100;
  if (hd > 500) return hd;
  return std::nullopt;
}

}  // namespace Scanner
