// The measurement condensed: the rebuilt bottom's height change and its extremes, the measured
// length, the ideal inverts at both ends and the closing difference the graph spreads.
#include <algorithm>
#include <cmath>

#include "core/meldingen.h"
#include "core/getallen.h"
#include "core/module1.h"
#include "platform/dialogs.h"
#include "slope/helling.h"

namespace slope {

namespace {

std::string zonder_spaties(std::string_view t) {
  std::string uit;
  for (char c : t)
    if (c != ' ') uit += c;
  return uit;
}

double honderdste(double v) { return std::nearbyint(v * 100) / 100; }

void alles_vervangen(std::string& t, const std::string& van, const std::string& naar) {
  if (van.empty() || van == naar) return;
  for (std::size_t p = 0; (p = t.find(van, p)) != std::string::npos; p += naar.size()) t.replace(p, van.size(), naar);
}

}  // namespace

// Looks for the first sample less than 0.5 from its predecessor, starting at 1 so that x(k - 1)
// exists; the larger jumps before it stay out of the sums.
long Helling::eerste_gebruikt() const {
  long k = 1;
  while (std::fabs(x(k) - x(k - 1)) >= 0.5) ++k;
  return k;
}

void Helling::maximalen() {
  const auto& s = Module1::state();
  if (rioolregel.empty()) rioolregel = std::string(s.sufrib21 ? 48 : 45, '|');
  std::vector<std::string> v;
  for (auto f : velden(rioolregel, '|')) v.emplace_back(f);
  const std::size_t a = s.sufrib21 ? 47 : 33, b = a + 1;
  // A record that ends early reads its missing fields as empty.
  const bool a_aanwezig = v.size() > a + 1;
  // Grown here because fa and fb below refer into v, and a later resize could leave them dangling.
  if (v.size() <= b) v.resize(b + 1);
  hoogte = 0;
  max_hoogte = -99999;
  min_hoogte = 99999;
  sluitfout = 0;
  eerste_monster = eerste_gebruikt();
  if (aantal_waarden == 0) aantal_waarden = 1;
  const long n = aantal_waarden, s0 = eerste_monster;
  for (long i = s0; i <= n; ++i) {
    // The slope is a percentage of the step: 2 forward at 1.5 lowers the height by 0.03.
    hoogte -= (x(i) - x(i - 1)) * g(i) / 100;
    max_hoogte = std::max(max_hoogte, hoogte);
    min_hoogte = std::min(min_hoogte, hoogte);
  }
  eind_afstand = x(n - 1);
  meetlengte = std::fabs(x(n - 1) - x(s0));
  // Leaves before the divisions by the measured length; the closing difference is then still 0.
  if (meetlengte == 0) return;
  bob_meting_begin = 0;
  bob_meting_eind = 0;
  std::string& fa = v[a];
  std::string& fb = v[b];
  if (a_aanwezig) {
    Text9[0] = Module1::getal_naar_locale_tekst(helling_getal(fa));
    Text9[1] = Module1::getal_naar_locale_tekst(helling_getal(fb));
  }
  if (!fa.empty() && ((!fa.empty() && fa.back() == '-') || (!fb.empty() && fb.back() == '-')))
    platform::MsgBox(Module1::schermmelding(651), platform::vbOKOnly);
  double dI = 0;
  // One blank end discards both inverts, since a fall needs the pair; the last test of the method
  // recognises this "000.00".
  if (zonder_spaties(fa).empty() || zonder_spaties(fb).empty()) fa = fb = "000.00";
  if (Check4) {
    fa = fb = "000.00";
    Text9[0] = Text9[1] = "000.00";
  }
  if (Check6) {
    Check4 = false;
    fa = fb = "      ";
  }
  alles_vervangen(fa, s.decimaalteken, ".");
  alles_vervangen(fb, s.decimaalteken, ".");
  // A zero written as "0.00" counts as a real level, while "000.00" stands for no level at all.
  if (helling_getal(fa) != 0 || zonder_spaties(fa) == "0.00") {
    double L = helling_getal(v.size() > 25 ? v[25] : std::string{});
    if (L == 0) L = meetlengte;
    double B1 = helling_getal(fa), B2 = helling_getal(fb);
    if (rioolregel.size() > 4 && rioolregel[4] == 'E') {
      std::swap(B1, B2);
      std::swap(Text9[0], Text9[1]);
    }
    // Straight line between the inverts, rounded to hundredths: 10.00 and 9.00 over 50 give 9.98
    // at 1.
    bob_meting_begin = honderdste(B1 + (B2 - B1) * x(s0) / L);
    bob_meting_eind = honderdste(B1 + (B2 - B1) * x(n - 1) / L);
    dI = bob_meting_eind - bob_meting_begin;
    // Inverts in another height system than the measurement would swamp the profile.
    if (std::fabs(dI) > 25) dI = 0.001;
    // The height is scaled down to a length 0.3 shorter: over 30, a height of 0.30 counts as 0.297
    // before the ideal fall is taken off.
    sluitfout = hoogte * (meetlengte - 0.3) / meetlengte - dI;
  }
  if (fa == "000.00" && fb == "000.00") sluitfout = hoogte - dI;
}

}  // namespace slope
