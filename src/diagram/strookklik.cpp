/*
 * Turns a click on the strip into a direction change, an arrow hit or a film time; each function
 * works from its arguments alone.
 */
#include "diagram/strookklik.h"

#include "core/getallen.h"
#include "core/tekst.h"

namespace diagram {

std::string richting_omkeren(const std::string& inspectierichting) {
  return inspectierichting == " " || inspectierichting == "1" ? "2" : "1";
}

bool op_richtingpijl(double X, double Y, double W, double H) { return X > 0.9 * W && 0.45 * H < Y && Y < 0.55 * H; }

namespace {
// A row counts as empty only when all five members are; distance 0 alone does not end the search.
bool leeg(const Module1::Filmpositie& p) {
  return p.video.empty() && p.tijd.empty() && p.richting.empty() && p.positie == 0 && p.wissels == 0;
}
}  // namespace

Filmtijd filmtijd_zoeken(const std::array<Module1::Filmpositie, 1001>& fp, double h) {
  Filmtijd f;
  for (size_t i = 0; i + 1 < fp.size(); ++i) {
    const double di = fp[i].positie;
    const double dn = fp[i + 1].positie;
    if (di < h && h < dn) {
      const double ti = Module1::tijd_naar_seconden(fp[i].tijd);
      const double tn = Module1::tijd_naar_seconden(fp[i + 1].tijd);
      // Rows at 10 m / 60 s and 20 m / 100 s give 60 + 0.5 × 40 = 80 s at h = 15.
      f.tijd = ti + (h - di) / (dn - di) * (tn - ti);
      f.filmpje = Module1::bijsnijden(fp[i].video);
      f.laatst_gelezen = tn;
      break;
    }
    if (dn == di && di == h) {
      f.tijd = Module1::tijd_naar_seconden(fp[i].tijd);
      f.laatst_gelezen = *f.tijd;
    }
    if (leeg(fp[i + 1])) break;
  }
  return f;
}

}  // namespace diagram
