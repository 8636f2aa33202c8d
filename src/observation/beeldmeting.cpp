/*
 * Turns distances clicked in a camera image into joint widths, condition classes, bend angles,
 * pipe diameters and deformation, and lens heights. Joint width comes from the head's position and
 * angle: they give the distance to the wall, which scales the clicked spacing through a
 * calibration table or a single calibration reading. The width is then classed against limits for
 * material, joint and diameter, and the routing functions decide which fields of the observation
 * receive it. Calibrations and head position live in the program's settings between calls, and the
 * functions otherwise work from their arguments. Positive head heights lie below the pipe's axis.
 */
#include "observation/beeldmeting.h"

#include <algorithm>
#include <cmath>

#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/getal_invoer.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "observation/toestandsklasse.h"
#include "platform/settings.h"

namespace Module1 {

namespace {

const char* const kSectie = "frm_waar_data";
constexpr double kPi = 3.14159265358979;
// Rounding down a value that is meant to be exact (12.3 computed as 12.2999...) must not lose a step.
constexpr double kMarge = 1e-9;

double instelling_getal(const std::string& sleutel, const std::string& standaard) {
  return locale_tekst_naar_getal(platform::GetSetting(kApp, kSectie, sleutel, standaard));
}

// NaN and infinity become 0 here, so that a bad text or a failed division reaches neither the
// boxes nor the settings.
double eindig(double v) { return std::isfinite(v) ? v : 0; }

bool begint_met(const std::string& t, const char* voor) { return t.rfind(voor, 0) == 0; }
bool bevat(const std::string& t, const char* deel) { return t.find(deel) != std::string::npos; }
// Guards the building of "BAJA" plus a class: a longer text, a blank or a digit outside 1 to 5
// must not end up in an observation code.
bool klasse_cijfer(const std::string& k) { return k.size() == 1 && k[0] >= '1' && k[0] <= '5'; }

}  // namespace

// ---- numbers in the boxes ----

double vak_getal(const std::string& tekst) { return eindig(locale_tekst_naar_getal(tekst)); }

// Six decimals hide binary noise, so that 0.1 + 0.2 reads back as 0.3.
std::string vak_tekst(double waarde) { return getal_naar_locale_tekst(std::round(eindig(waarde) * 1e6) / 1e6); }

std::string plain_tekst(double waarde) {
  std::string tekst = getal_naar_tekst(std::round(eindig(waarde) * 1e6) / 1e6), plain;
  Beheer_Module1::getal_opmaken(tekst, plain);
  return plain;
}

// Both coordinates are divided by the width, not y by the height, so that a distance has the same
// scale in every direction. In an image 800 wide the point (400, 200) becomes (50, 25).
std::pair<double, double> beeld_eenheden(double x, double y, double breedte) {
  if (breedte <= 0) return {0, 0};
  return {static_cast<float>(x / breedte * 100), static_cast<float>(y / breedte * 100)};
}

// ---- the camera model ----

std::string voegijk_ontbreekt() { return schermmelding(480); }

std::optional<Voegijktabel> voegijktabel_lezen(const std::string& inhoud) {
  const auto regels = tekstregels(inhoud);
  if (regels.size() < 2 + 19) return std::nullopt;
  Voegijktabel t;
  const auto kop = splitsen(regels[0], '\t');
  t.referentie = kop.size() > 1 ? static_cast<int>(std::nearbyint(eindig(getal_lezen(kop[1])))) : 0;
  const size_t blokken = (regels.size() - 2) / 19;
  const size_t begin = 2 + (blokken - 1) * 19;
  for (size_t i = 0; i < 19; ++i) {
    const auto velden = splitsen(regels[begin + i], '\t');
    t.rijen[i] = {eindig(getal_lezen(velden.empty() ? "" : velden[0])), velden.size() > 1 ? eindig(getal_lezen(velden[1])) : 0};
  }
  return t;
}

// Brings an angle into one turn from 0; floor makes this work for negative angles too, so -90
// degrees becomes 270.
double kophoek_normaliseren(double kop_hoek) {
  if (!std::isfinite(kop_hoek)) return 0;
  return kop_hoek - 2 * kPi * std::floor(kop_hoek / (2 * kPi));
}

int kophoek_graden(double genormaliseerd) { return static_cast<int>(std::nearbyint(360 * genormaliseerd / (2 * kPi))); }

// Works on a circle of radius 1 with the head at height r on the vertical axis, looking at an
// angle from straight up. The result is in radii, so the caller multiplies it by the pipe's
// radius.
double wandafstand_stralen(double r, double kop_hoek) {
  const double hoek = kophoek_normaliseren(kop_hoek);
  const int g = kophoek_graden(hoek);
  // Upright and level directions are solved directly; straight up or down the tangent below would
  // be 0 and the division by it would fail.
  if (g == 0 || g == 360) return std::abs(1 - r);
  if (g == 180) return std::abs(-1 - r);
  if (g == 90 || g == 270) return std::sqrt(std::max(0.0, 1 - r * r));
  const double t = std::tan(hoek);
  double beste = 99999, bx = 0, by = r;
  // Follows the line of sight in steps of 0.01 and keeps the point nearest the circle; angles past
  // 180 are mirrored to positive x. The result is therefore approximate: from the centre at 45
  // degrees it stops at (0.71, 0.71) and returns about 1.004, not 1.
  for (int i = 0; i <= 100; ++i) {
    const double x = i * 0.01;
    const double y = g < 180 ? r + x / t : r - x / t;
    const double e = std::abs(x * x + y * y - 1);
    if (e < beste) beste = e, bx = x, by = y;
  }
  return std::sqrt(bx * bx + (by - r) * (by - r));
}

std::optional<Voeguitkomst> voegwijdte_rekenen(const Voegmeting& m) {
  // A head height of 0, which is also what hoogtekop_lezen gives without a stored value, is
  // refused just like a diameter of 0.
  if (m.diameter == 0 || m.kop_mm == 0 || !std::isfinite(m.diameter) || !std::isfinite(m.kop_mm)) return std::nullopt;
  const double straal = m.diameter / 2;
  const double L = wandafstand_stralen(-m.kop_mm / straal, m.kop_hoek);
  Voeguitkomst u;
  // Until something is measured this distance is in radii; with a measurement it is replaced below
  // by whole millimetres from the lens, unless a fixed distance was given.
  u.tot_wand = m.tot_wand_vast ? *m.tot_wand_vast : L;
  u.ijking = m.ijking;
  if (!(m.meting > 0)) return u;  // no clicks yet: no width
  if (!m.tot_wand_vast) u.tot_wand = std::floor(L * straal - m.draaipunt_lens + kMarge);
  if (u.ijking == 0) u.ijking = 35;
  if (m.tabel) {
    const auto& rij = m.tabel->rijen;
    const double d = u.tot_wand;
    int i = 0;
    while (i < kDiameterRijen && !(rij[i].first > d)) ++i;
    if (i >= kDiameterRijen) {
      u.melding = schermmelding(759) + " " + vak_tekst(rij[17].first);
    } else if (i == 0) {
      // Nothing below the first row to interpolate from: the single reading measures instead.
      u.melding = schermmelding(760) + " " + vak_tekst(rij[0].first);
    } else {
      // Row i is the first beyond d and the row before it is not, so dd is above 0. With rows
      // (200, 40) and (250, 32) and d = 225 the spacing s is 36; a reference of 10 and a
      // measurement of 9 then give 2.5.
      const double dd = rij[i].first - rij[i - 1].first;
      const double s = rij[i - 1].second + (d - rij[i - 1].first) * (rij[i].second - rij[i - 1].second) / dd;
      if (s > 0 && std::isfinite(s)) {
        u.voegwijdte = std::floor(10 * (m.tabel->referentie * m.meting / s) + kMarge) / 10;
        return u;
      }
    }
  }
  // Also reached when the table does not cover the distance or gives no positive spacing, so a
  // message can come together with a width. A measurement of 7 at calibration 35 and 199 mm from
  // the wall gives 7.96, cut to 7.9.
  const double w = m.meting / u.ijking * u.tot_wand / 100 * 20;
  u.voegwijdte = eindig(std::floor(10 * w + kMarge) / 10);
  return u;
}

// Up is towards negative values. A step past the top of the pipe comes back at the bottom: at
// diameter 300, -145 goes to 150. kop_neer wraps the other way.
double kop_op(double kop_mm, double diameter) {
  kop_mm -= 10;
  return kop_mm < -diameter / 2 ? diameter / 2 : kop_mm;
}

double kop_neer(double kop_mm, double diameter) {
  kop_mm += 10;
  return kop_mm > diameter / 2 ? -diameter / 2 : kop_mm;
}

// With diameter 300 and the head at -20 the lens is 170 above the bottom; kop_uit_lenshoogte turns
// 170 back into -20, apart from the fraction cut off here.
double lens_boven_bodem(double kop_mm, double diameter) { return std::floor(diameter / 2 - kop_mm + kMarge); }
double kop_uit_lenshoogte(double lenshoogte, double diameter) { return diameter / 2 - lenshoogte; }

// Half a turn is six hours. Both ways of rounding can meet the top of the dial, where 0 is written
// as 12; 11.6 hours gives 12 when rounded and 11 when cut.
int kop_uur(double kop_hoek, bool afronden) {
  const double h = kophoek_normaliseren(kop_hoek) * 6 / kPi;
  const int uur = static_cast<int>(afronden ? std::nearbyint(h) : std::floor(h + kMarge));
  return uur == 0 ? 12 : uur;
}

// A stored calibration of 0 or without a readable number means none was made: the defaults 35 and
// 45 are returned together, so a stored lens offset is then ignored. The texts read are written
// back, so both keys exist afterwards.
Voegijking leesijkingin() {
  const std::string c = platform::GetSetting(kApp, kSectie, "ijking_vorig", "0");
  const std::string d = platform::GetSetting(kApp, kSectie, "draaipunt_lens", "0");
  if (eindig(locale_tekst_naar_getal(c)) == 0) {
    platform::SaveSetting(kApp, kSectie, "ijking_vorig", c);
    platform::SaveSetting(kApp, kSectie, "draaipunt_lens", d);
    return {35, 45};
  }
  return {eindig(locale_tekst_naar_getal(c)), eindig(locale_tekst_naar_getal(d))};
}

// A measurement of 0 is stored as 1, because leesijkingin takes 0 for a missing calibration and
// would drop the lens offset with it.
void ijking_opslaan(double meting, double draaipunt_lens) {
  platform::SaveSetting(kApp, kSectie, "ijking_vorig", vak_tekst(meting == 0 ? 1 : meting));
  platform::SaveSetting(kApp, kSectie, "draaipunt_lens", vak_tekst(draaipunt_lens));
}

double hoogtekop_lezen() { return eindig(instelling_getal("hoogtekop", "0")); }
double hoekkop_lezen() { return eindig(instelling_getal("hoekkop", "0")); }
void hoogtekop_opslaan(double kop_mm) { platform::SaveSetting(kApp, kSectie, "hoogtekop", vak_tekst(kop_mm)); }
void hoekkop_opslaan(double kop_hoek) { platform::SaveSetting(kApp, kSectie, "hoekkop", vak_tekst(kop_hoek)); }

std::string voegijking_uitleg() {
  std::string uit;
  for (const auto& rij : frm_bestanden::lijst("Voegverk")) uit += frm_bestanden::taalcel(rij, state().taal_inspectie) + "\r\n";
  return uit;
}

// ---- classes and routing ----

namespace {

struct Band {
  double tot;  // the band holds diameters up to and including this one
  Klassegrenzen k;
};
constexpr double kOneindig = 1e300;

// Sorted by upper bound, since band_kiezen takes the first band that fits: diameter 600 is still
// in the second row, 601 in the third.
const Band kVaarmoer[] = {{450, {0, 5, 10, 15, 20}},   {600, {0, 5, 10, 20, 30}},  {700, {0, 5, 20, 30, 40}},
                          {750, {0, 5, 10, 20, 30}},   {1500, {0, 5, 20, 30, 40}}, {kOneindig, {0, 5, 20, 30, 50}}};

template <size_t N>
Klassegrenzen band_kiezen(const Band (&banden)[N], double d) {
  for (const auto& b : banden)
    if (d <= b.tot) return b.k;
  // Reached only by a value that compares with no bound or exceeds them all, such as NaN or
  // infinity.
  return banden[N - 1].k;
}

// The other concrete joints by whole-number ranges, read as bands below the next range's start so
// that a diameter between two ranges (399.5) has its band. The condition classes of the pipe
// record group 800-899 with the smaller pipes; the joint measurement groups it with the larger.
Klassegrenzen mofspie(double d) {
  if (d < 500) return {0, 20, 30, 50, 70};
  if (d < 800) return {0, 20, 40, 60, 80};
  return {0, 20, 40, 65, 90};
}

bool beton(const std::string& m) { return m == "AG" || m == "AH"; }

}  // namespace

// Materials other than AX, AG and AH have no limits; klassezoek then returns an empty class, on
// which the routing functions leave the code alone.
std::optional<Klassegrenzen> klassegrenzen(const std::string& materiaal, const std::string& verbinding, double diameter) {
  if (materiaal == "AX") return voeggrenzen_pvc(getal_naar_tekst(diameter));
  if (beton(materiaal)) return verbinding == "A" ? band_kiezen(kVaarmoer, diameter) : mofspie(diameter);
  return std::nullopt;
}

// Differs from klassegrenzen only for concrete with joint "A", where the limits come from
// voeggrenzen_beton_vaar_moer instead of the bands above.
std::optional<Klassegrenzen> grenzen_voor_limieten(const std::string& materiaal, const std::string& verbinding,
                                                   double diameter) {
  if (materiaal == "AX") return voeggrenzen_pvc(getal_naar_tekst(diameter));
  if (beton(materiaal))
    return verbinding == "A" ? voeggrenzen_beton_vaar_moer(getal_naar_tekst(diameter)) : mofspie(diameter);
  return std::nullopt;
}

// With limits 0, 5, 10, 15, 20 a width of 5 is class 2, 12 is class 3 and 20 is class 5. The
// lowest limit is not tested, so a width below it is class 1.
std::string zoek(const Klassegrenzen& k, double breedte) {
  // Half-open bands: a width belongs to class n from k[n-1] up to but not including k[n].
  for (int n = 1; n < 5; ++n)
    if (breedte < k[n]) return std::to_string(n);
  return "5";
}

std::string klassezoek(const std::string& materiaal, const std::string& verbinding, double diameter, double breedte) {
  const auto k = klassegrenzen(materiaal, verbinding, diameter);
  return k ? zoek(*k, breedte) : std::string();
}

// The order of the tests matters. BDB ends the routing at once, and BCA gets its width cut to tens
// (47 becomes 40) before the class is looked at, so it needs no class. The BAJA fields come last,
// and under system 1 they overwrite kwan1 with the full width.
Routering voegwijdte_routeren(const Routeringsinvoer& in) {
  Routering r;
  if (in.breedte.empty()) return r;
  if (begint_met(in.waarnemingscode, "BDB")) {
    if (in.kar3 == "L") r.opmerking = "Meetwaarde: " + in.breedte + " mm";
    return r;
  }
  if (begint_met(in.waarnemingscode, "BCA")) {
    const std::string tiental = vak_tekst(std::floor(vak_getal(in.breedte) / 10 + kMarge) * 10);
    r.kwan1 = r.kwan2 = tiental;
  }
  if (in.klasse.empty()) return r;
  if (!bevat(in.label4, "BAJA")) return r;
  if (in.inspectiesysteem == 0) {
    if (klasse_cijfer(in.klasse)) r.code = "BAJA" + in.klasse;
    r.meetwaarde1 = in.breedte;
    r.meetwaarde2 = "";
    r.focus_boom = true;
  } else if (in.inspectiesysteem == 1) {
    r.kwan1 = in.breedte;
    r.meetwaarde1 = in.breedte;
  }
  return r;
}

// Unlike voegwijdte_routeren this looks at neither the standard nor an empty width: a chosen class
// is enough to fill the BAJA fields.
Routering klasse_routeren(const Routeringsinvoer& in) {
  Routering r;
  if (in.klasse.empty() || !bevat(in.label4, "BAJA")) return r;
  if (klasse_cijfer(in.klasse)) r.code = "BAJA" + in.klasse;
  r.meetwaarde1 = in.breedte;
  r.meetwaarde2 = "";
  r.focus_boom = true;
  return r;
}

// ---- laser dots and the joint angle ----

double afstand(const Punt& a, const Punt& b) { return eindig(std::hypot(a.x - b.x, a.y - b.y)); }

// The known distance between the two laser dots sets the scale: dots 15 apart that stand for 30 mm
// make a joint of 6 units 12 mm wide. Dots on the same spot give no scale and so no result.
std::optional<int> laser_voegwijdte(const Punt& laser1, const Punt& laser2, const Punt& voeg1, const Punt& voeg2,
                                    double laserafstand) {
  const double L = afstand(laser1, laser2);
  if (L == 0) return std::nullopt;
  return static_cast<int>(std::floor(laserafstand * afstand(voeg1, voeg2) / L + kMarge));
}

double laserpuntafstand_lezen() {
  return getal_ingetypt(platform::GetSetting(kApp, kSectie, "laserpuntafstand", "30")).value_or(30);
}

// The difference between two opposite joint widths over the diameter is the tangent of the bend;
// 20 and 5 at diameter 500 give 1.7 degrees. The sign is dropped, so the order of the two does not
// matter.
std::string hoek_tekst(double m1, double m2, double diameter) {
  if (diameter == 0 || !std::isfinite(diameter)) return {};
  const double theta = std::abs(std::atan((m1 - m2) / diameter)) * 180 / kPi;
  return " " + getal_naar_tekst(eindig(std::floor(10 * theta + kMarge) / 10));
}

// ---- diameter, deformation and radial displacement ----

const std::array<double, kDiameterRijen>& diameter_afstanden() {
  static const std::array<double, kDiameterRijen> a = [] {
    std::array<double, kDiameterRijen> r{};
    r[0] = 100;
    for (int i = 1; i <= 14; ++i) r[i] = 100 + 50 * i;
    r[15] = 900, r[16] = 1000, r[17] = 2000;
    return r;
  }();
  return a;
}

std::array<double, kDiameterRijen> diameter_ijking_lezen() {
  std::array<double, kDiameterRijen> s{};
  // A row whose stored text is not a number counts as not measured, which volledig_gekalibreerd
  // then reports.
  for (int i = 0; i < kDiameterRijen; ++i) {
    const std::string t = platform::GetSetting(kApp, kSectie, "dia_ijk" + std::to_string(i), "999");
    s[i] = is_getaltekst(t) ? vak_getal(t) : kNietGemeten;
  }
  return s;
}

void diameter_ijking_opslaan(const std::array<double, kDiameterRijen>& spacings) {
  for (int i = 0; i < kDiameterRijen; ++i) platform::SaveSetting(kApp, kSectie, "dia_ijk" + std::to_string(i), plain_tekst(spacings[i]));
}

bool volledig_gekalibreerd(const std::array<double, kDiameterRijen>& spacings) {
  return std::none_of(spacings.begin(), spacings.end(), [](double s) { return s == kNietGemeten; });
}

// A distance belongs to a row when it is less than 5% of that row's distance away. The upper rows
// overlap and the first match wins: 770 lies within reach of both 750 and 800 and gets the row of
// 750.
std::optional<int> kalibratie_rij(double d) {
  const auto& a = diameter_afstanden();
  for (int i = 0; i < kDiameterRijen; ++i)
    if (std::abs((a[i] - d) / a[i]) < 0.05) return i;
  return std::nullopt;
}

// Spacings are expected to fall as the wall gets further away, so the search stops at the first
// row with a spacing below x. Outside the table the nearest two rows are extended in a straight
// line, with a warning.
Diameterlezing diameter_afstand(const std::array<double, kDiameterRijen>& s, double x) {
  const auto& d = diameter_afstanden();
  // A table whose spacings do not fall gives a row pair of equal spacings: that row's distance.
  auto deel = [](double teller, double noemer) { return noemer == 0 ? 0.0 : teller / noemer; };
  Diameterlezing u;
  int i = 0;
  while (i < kDiameterRijen && !(s[i] < x)) ++i;
  if (i >= kDiameterRijen) {
    u.waarschuwing = "Te ver van wand; meting minder betrouwbaar";
    u.afstand = d[17] + (d[17] - d[16]) * deel(s[17] - x, s[16] - s[17]);
  } else if (i == 0) {
    u.waarschuwing = "Te dicht bij wand; merting minder betrouwbaar";
    u.afstand = d[0] + (d[1] - d[0]) * deel(x - s[0], s[1] - s[0]);
  } else {
    // With spacing 60 at 100 mm and 40 at 150 mm, a reading of 45 lies a quarter of the way back
    // from 150, which gives 137.5.
    u.afstand = d[i] - deel(x - s[i], s[i - 1] - s[i]) * (d[i] - d[i - 1]);
  }
  u.afstand = eindig(u.afstand);
  return u;
}

namespace {

// Off centre only the marker text is filled in, and without a positive nominal size only the
// diameter and its record value. A reading of 480 at nominal 500 deviates 0.04: class 2, " 4 %",
// and not red, since red is for readings above nominal.
Deformatie deformatie(bool uit_midden, double v, double nominaal) {
  Deformatie d;
  if (uit_midden) {
    d.diameter = kUitMidden;
    return d;
  }
  d.diameter = vak_tekst(v);
  d.record = record_diameter(d.diameter);
  if (!(nominaal > 0)) return d;
  const double e = std::abs(v - nominaal) / nominaal;
  d.klasse = e < 0.01 ? "1" : e <= 0.05 ? "2" : e <= 0.10 ? "3" : e <= 0.15 ? "4" : "5";
  d.procent = " " + std::to_string(static_cast<long long>(std::floor(100 * e + kMarge))) + " %";
  d.rood = v > nominaal;
  return d;
}

// The head counts as centred between two opposite readings when it lies within the green square.
bool buiten_midden(double a, double b) { return a + b == 0 || std::abs(a - b) / (a + b) >= 0.15; }

}  // namespace

// Each diameter is checked with the readings across it: a head shifted sideways measures a chord
// instead of the height, which shows in 3 and 9 o'clock, not in 6 and 12. Readings of 240 and 260
// differ by 0.04 of their sum and pass; from 0.15 on they do not.
std::array<Deformatie, 2> diameter_berekenen(double r12, double r3, double r6, double r9, double hoogte,
                                             double breedte) {
  return {deformatie(buiten_midden(r3, r9), r6 + r12, hoogte), deformatie(buiten_midden(r12, r6), r3 + r9, breedte)};
}

// Rounds to tens, with a tie going to the even ten: 485 becomes 480 and 495 becomes 500. The
// off-centre marker is stored as 0.
int record_diameter(const std::string& tekst) {
  if (bijsnijden(tekst) == kUitMidden) return 0;
  return static_cast<int>(std::nearbyint(vak_getal(tekst) / 10) * 10);
}

// Right-aligns in exactly four characters; a longer text loses its front, so "12345" becomes
// "2345".
std::string record_veld(const std::string& tekst) {
  const std::string s = "    " + bijsnijden(tekst);
  return s.substr(s.size() - 4);
}

std::string radiaal_klasse(double mm) {
  if (mm < 1) return "1";
  if (mm <= 10) return "2";
  if (mm <= 20) return "3";
  if (mm <= 30) return "4";
  return "5";
}

// ---- lens height from the crawler ----

int maatklasse(double d) {
  static const std::pair<double, double> kReeksen[] = {{0, 249},    {250, 299},   {300, 399},   {400, 499},
                                                        {500, 599},  {600, 699},   {700, 799},   {800, 899},
                                                        {900, 999},  {1000, 1249}, {1250, 1499}};
  for (int k = 0; k < 11; ++k)
    if (d >= kReeksen[k].first && d <= kReeksen[k].second) return k;
  return d > 1499 ? 11 : 0;
}

// Line ends and commas separate alike, and empty fields are skipped without taking up a place.
// Values past kLiftWaarden are ignored.
Lifttabel lifttabel_lezen(const std::string& inhoud) {
  Lifttabel t;
  for (const auto& regel : tekstregels(inhoud))
    for (const auto& veld : splitsen(regel, ',')) {
      const std::string v = bijsnijden(veld);
      if (v.empty()) continue;
      if (static_cast<int>(t.waarden.size()) == kLiftWaarden) return t;
      t.waarden.push_back(eindig(getal_lezen(v)));
    }
  return t;
}

double lift_hoogte(const Lifttabel& t, double diameter, int wagen, int lift, int wiel) {
  if (!t.volledig()) return 0;
  wagen = std::clamp(wagen, 0, 2);
  // Crawler 0 has no second lift position in use, so its lift is forced to 0.
  lift = wagen == 0 ? 0 : std::clamp(lift, 0, 1);
  wiel = std::clamp(wiel, 0, 5);
  // The values are ordered by size class, then crawler (3), lift (2) and wheel (6), so each class
  // takes 36. Diameter 350 is class 2; with crawler 1, lift 1 and wheel 3 the index is ((2 * 3 +
  // 1) * 2 + 1) * 6 + 3 = 93.
  return t.waarden[static_cast<size_t>(((maatklasse(diameter) * 3 + wagen) * 2 + lift) * 6 + wiel)];
}

}  // namespace Module1
