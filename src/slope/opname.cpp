/*
 * Records the slope of a pipe from a connected unit into a text file while drawing it as a running
 * profile. A timer tick either takes one sample, distance and slope together, or fetches a whole
 * group of buffered values once the unit reports enough of them. Replies are decoded into slope
 * and travel, turned into a position with the pipe length and the sensor offset, drawn from where
 * the pen stands and appended to the file, which must have been opened first. The calibration at
 * the end yields the offset that is subtracted from the Tolm values.
 */
#include "slope/opname.h"

#include "core/apparaten.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/lange_actie.h"
#include "platform/meldingen.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"
#include "platform/waarde.h"
#include "platform/schrijffout.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTime>

#include <chrono>
#include <cmath>
#include <exception>
#include <thread>

namespace slope {
namespace {

constexpr const char* kApp = "Kartodeel_EN";
constexpr int kGeenLengte = 25, kVerkeerdBegin = 30, kTeKort = 31, kNietTePlaatsen = 439;
// the unit silent since a distance; the gap it left, from one distance to the next
constexpr int kStilteSinds = 1060, kStilteGat = 1061;

// The leading-number rule of the slope windows: leading blanks skipped, "." the point, empty 0.
double getal(const std::string& tekst) { return Module1::getal_lezen(tekst, Module1::Binnenspaties::stoppen); }

// The number reader takes only "." as the point, so "12,5" has to become "12.5" before it is
// parsed.
std::string komma_punt(std::string t) {
  for (char& c : t)
    if (c == ',') c = '.';
  return t;
}

// Goes through unsigned char because plain char may be signed: a byte of 200 must not turn into a
// negative number in the sums below.
unsigned code(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Fetched anew for each use and possibly null, so callers test it; the shared pointer they hold
// keeps the driver alive during the call.
std::shared_ptr<platform::de_stuurprogramma> de() { return Module1::apparaten().objde; }

}  // namespace

// ---- the slope file -------------------------------------------------------------------------

std::string opname_pad(const std::string& inspectiebestand) {
  if (inspectiebestand.size() < 3) return {};
  // Replaces the last three characters whatever they are: "map/a.INS" becomes "map/a.HEL".
  const std::string pad = inspectiebestand.substr(0, inspectiebestand.size() - 3) + "HEL";
  const auto p = pad.find_last_of('/');
  const std::string map = p == std::string::npos ? "." : pad.substr(0, p);
  // A file that already exists under another letter case wins, so that "a.hel" is used again
  // instead of a second file appearing beside it.
  if (auto gevonden = platform::zoek_zonder_hoofdletters(map, p == std::string::npos ? pad : pad.substr(p + 1)))
    return *gevonden;
  return pad;
}

std::string opname_kop(const std::string& id) { return "*HELL," + id; }

// Counts the header lines whose second comma field equals the id, both trimmed. A file that cannot
// be read, or is shorter than five bytes, counts as 0.
int aantal_blokken(const std::string& pad, const std::string& id) {
  const auto gelezen = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  if (!gelezen || gelezen->inhoud.size() < 5) return 0;
  const std::string gezocht = Module1::bijsnijden(id);
  int n = 0;
  for (const auto& regel : Module1::tekstregels(gelezen->inhoud)) {
    if (regel.rfind("*HEL", 0) != 0) continue;
    const auto eerste = regel.find(',');
    if (eerste == std::string::npos) continue;
    const auto tweede = regel.find(',', eerste + 1);
    // The field ends at the next comma or, without one, at the end of the line, so headers with
    // and without further fields both match.
    const std::string veld = regel.substr(eerste + 1, tweede == std::string::npos ? std::string::npos : tweede - eerste - 1);
    if (Module1::bijsnijden(veld) == gezocht) ++n;
  }
  return n;
}

std::string pc_regel(double afstand, double helling, bool stapmeting) {
  return Module1::patroon_opmaken(afstand, "####.##") + "," + Module1::patroon_opmaken(helling, stapmeting ? "0.#" : "0.###");
}

// Takes the slope as text because the caller has already formatted it for the screen; file and
// window then show the same digits.
std::string tolm_regel(double afstand, const std::string& helling_tekst) {
  return Module1::patroon_opmaken(afstand, "0.##") + "," + helling_tekst;
}

std::string dumo_regel(double afstand, double helling) {
  return Module1::patroon_opmaken(afstand, "0.##") + "," + platform::blanco_teken(helling) + " ";
}

// The path is kept only after both the new file and its header line succeeded. After a failure it
// stays empty, which makes schrijven refuse every line.
bool Opnamebestand::openen(const std::string& pad, const std::string& id) {
  pad_.clear();
  fout_gemeld_ = false;
  if (!Module1::bestand_nieuw_aanmaken(pad).gelukt()) return false;
  if (!Module1::regel_toevoegen(pad, opname_kop(id)).gelukt()) return false;
  pad_ = pad;
  return true;
}

bool Opnamebestand::schrijven(const std::vector<std::string>& regels) {
  if (pad_.empty()) return false;
  // A recording goes on when a line is lost; the operator hears of it once, not every tick.
  std::optional<Module1::Schrijfmeldingen_stil> stil;
  // The optional keeps the mute alive until the method returns, so it covers the append below. The
  // first failure is still heard, because the flag is set only after that append.
  if (fout_gemeld_) stil.emplace();
  const bool gelukt = Module1::regels_toevoegen(pad_, regels).gelukt();
  if (!gelukt) fout_gemeld_ = true;
  return gelukt;
}

// ---- choices by unit and profile ---------------------------------------------------------------

bool pc_meting(int de_type) { return (de_type == 4 || de_type == 10) && Module1::klantprofiel::helling_pc_meting(); }
// For types 4 and 10 exactly one of this and pc_meting holds, depending on the customer profile;
// for other types neither does.
bool apparaatmeting(int de_type) { return (de_type == 4 || de_type == 10) && !pc_meting(de_type); }
bool stapmeting(int de_type) { return Module1::klantprofiel::helling_stapmeting(de_type); }

// ---- the universal window: reading and sampling ------------------------------------------------

namespace {
std::function<void(int)>& wachter() {
  static std::function<void(int)> w;
  // A static initialiser runs once, so the reset is registered on the first call only, however
  // often the waiter is asked for.
  static const bool herstel = platform::herstel_aanmelden([] { w = nullptr; });
  (void)herstel;
  return w;
}

const platform::Actiesoort kMeterWachten("Wachten op de hellingmeter");

QPointer<QObject>& wachtvenster() {
  // A QPointer becomes null by itself when the window is destroyed, so a later wait does not
  // receive a dangling pointer.
  static QPointer<QObject> v;
  static const bool herstel = platform::herstel_aanmelden([] { v = nullptr; });
  (void)herstel;
  return v;
}
}  // namespace

void wachten_instellen(std::function<void(int ms)> w) { wachter() = std::move(w); }

void wachtvenster_zetten(QObject* venster) { wachtvenster() = venster; }

// Blocks for the given time while events are still handled. A waiter set through wachten_instellen
// replaces the whole wait, including the event handling.
void wachten(int ms) {
  if (wachter()) return wachter()(ms);
  platform::LangeActie actie(kMeterWachten, wachtvenster());
  // On the monotonic clock; the window repaints and its timers run, input waits.
  const auto eind = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Ends at the deadline or as soon as the running action asks to stop, so callers cannot count on
  // the full time having passed.
  while (std::chrono::steady_clock::now() < eind && !actie.stoppen()) {
    if (QCoreApplication::instance())
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(eind - std::chrono::steady_clock::now());
    // Sleeps at most 5 ms at a time and never past the deadline, so repaints and timers get their
    // turn between the naps.
    if (rest.count() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(rest.count(), 5)));
  }
}

void Liveopname::instellingen_lezen() {
  v.Text7 = platform::GetSetting(kApp, kSectie, "hartput-sensor", "1.4");
  v.Text9 = platform::GetSetting(kApp, kSectie, "verticale schaal", "0.5");
  v.Text3 = platform::GetSetting(kApp, kSectie, "middeling", "5");
  // A stored choice outside its values is read as the first one.
  const int soort = static_cast<int>(getal(platform::GetSetting(kApp, kSectie, "soort_hel", "0")));
  soort_hel = soort == 1 ? 1 : 0;
  tolm_meetwaarde = static_cast<int>(getal(platform::GetSetting(kApp, kSectie, "Tolm meetwaarde", "0")));
  // The offset that Ijking::verder stores; groep_uitlezen hands it to tolm_groep, which subtracts
  // it from every slope.
  v.Text93 = platform::GetSetting(kApp, kSectie, "ijking_tolm", "");
  ede7_type_helling = platform::GetSetting(kApp, kSectie, "EDE7 type helling", "digitaal");
}

void Liveopname::middeling_gewijzigd() {
  // Written as "not at least 1" so that a NaN is replaced as well as 0 and negative numbers.
  if (!(getal(v.Text3) >= 1)) v.Text3 = "1";
  platform::SaveSetting(kApp, kSectie, "middeling", v.Text3);
}

double Liveopname::lengte() const { return getal(v.Text6); }

// Fills the distance and slope texts and then sets the two flags on which stilte_bijhouden and tik
// decide. The distance comes from the counter in use, except for type 2, where one group reply
// carries distance and slope together and overrides what a counter gave.
void Liveopname::lees_data_uit() {
  const auto& s = Module1::state();
  // Cleared first, so that values left from an earlier tick cannot pass for a fresh reading.
  afstand_gelezen_ = helling_gelezen_ = false;
  std::string helling;
  bool gelezen = false;
  if (s.de_poort_open) {
    auto objde = de();
    // 1. the distance
    if (s.alt_teller_type == 1) {
      try {
        platform::Waarde telling;
        if (auto teller = Module1::apparaten().alt_teller) {
          teller->teller_lezen(telling);
          // Pulses become metres: 500 pulses at 100 per metre give 5. Without a pulse rate the
          // division is skipped and the old text stays.
          if (s.pulsen_meter != 0) v.Text2_0 = platform::getal_tekst(telling.getal() / s.pulsen_meter);
        }
      } catch (const std::exception&) {
        // the count keeps its text
      }
    } else if (s.de_type != 2 && s.alt_teller_type == 2) {
      try {
        if (objde) v.Text2_0 = objde->afstand2().tekst();
      } catch (const std::exception&) {
      }
    } else if (s.de_type != 2 && s.alt_teller_type == 0) {
      try {
        v.Text2_0 = objde ? objde->afstand().tekst() : std::string();
      } catch (const std::exception&) {
        // An emptied text is no number, so this tick yields no sample; the other two counters keep
        // their previous text when they fail.
        v.Text2_0.clear();
      }
    }
    v.Text2_0 = komma_punt(v.Text2_0);
    v.Text15 = Module1::afstand_op_scherm(Module1::evaluatie().huidige_afstand.getal() + s.afstand_correctie);
    // 2. the inclination
    try {
      if (objde) {
        switch (s.de_type) {
          case 2: {
            const auto velden = Module1::splitsen(objde->helling_groep().tekst(), '|');
            if (velden.size() < 2) {
              // A reply without both parts is marked with -999, which the checks at the end take
              // as a distance that was not read.
              v.Text2_0 = "-999";
              helling = "0";
            } else {
              v.Text2_0 = komma_punt(velden[0]);
              helling = velden[1];
            }
            gelezen = true;
            break;
          }
          case 4:
          case 10:
            // With any other choice nothing is read and gelezen stays false, so the tick gives no
            // sample.
            if (tolm_meetwaarde == 0) helling = objde->helling_instant().tekst(), gelezen = true;
            else if (tolm_meetwaarde == 1) helling = objde->ADomzetter0().tekst(), gelezen = true;
            break;
          case 5:
            helling = (getal(s.bus_nummer) == 1 ? objde->helling_instant_60() : objde->helling_instant()).tekst();
            gelezen = true;
            break;
          case 9:
            if (ede7_type_helling == "analoog") helling = objde->helling_instant_ana().tekst(), gelezen = true;
            else if (ede7_type_helling == "digitaal") helling = objde->helling_instant().tekst(), gelezen = true;
            break;
          default: helling = objde->helling_instant().tekst(), gelezen = true;
        }
      }
    } catch (const std::exception&) {
      // Both are reset because the call may fail after part of the reading was done; a half-read
      // slope must not count.
      helling.clear();
      gelezen = false;
    }
    helling = komma_punt(helling);
  }
  // 3. the unit
  if (soort_hel == 0) v.Text2_1 = helling;
  else v.Text2_1 = platform::getal_tekst(std::tan(getal(helling) * 3.141593 / 180) * 100);

  // What was not read is no sample: an empty, failed or non-number distance, an empty or failed
  // inclination.
  const std::string a = Module1::bijsnijden(v.Text2_0);
  afstand_gelezen_ = s.de_poort_open && Module1::is_getaltekst(a) && getal(a) != -999;
  const std::string h = Module1::bijsnijden(helling);
  helling_gelezen_ = gelezen && !h.empty() && getal(h) != -999;
}

// Follows how long the unit gives no usable reading. The silence is announced once after
// stilte_seconden, and the first good reading afterwards reports the gap from the last good
// distance to the present one.
void Liveopname::stilte_bijhouden() {
  if (!Module1::state().de_poort_open) return;
  if (afstand_gelezen_ && helling_gelezen_) {
    const std::string hier = Module1::bijsnijden(v.Text2_0);
    // Has to come before laatste_afstand_ is overwritten below, or the gap would begin and end at
    // the same distance.
    if (stilte_gemeld_) v.Text4 = platform::invullen(Module1::schermmelding(kStilteGat), {laatste_afstand_, hier});
    stil_sinds_.reset();
    stilte_gemeld_ = false;
    laatste_afstand_ = hier;
    return;
  }
  const auto nu = std::chrono::steady_clock::now();
  if (!stil_sinds_) stil_sinds_ = nu;
  if (stilte_gemeld_ || std::chrono::duration<double>(nu - *stil_sinds_).count() < stilte_seconden) return;
  // When no good reading came before the silence, the distance of the last sample serves as its
  // start; it is stored too, so that the later gap message has a beginning.
  const std::string vanaf = laatste_afstand_.empty() ? Module1::bijsnijden(v.Text8) : laatste_afstand_;
  if (laatste_afstand_.empty()) laatste_afstand_ = vanaf;
  v.Text4 = platform::invullen(Module1::schermmelding(kStilteSinds), {vanaf});
  stilte_gemeld_ = true;
}

// One timer tick: read, watch for silence, update the average, then decide on a sample. Returns
// true only when a line was really written, so false covers both "no sample" and a failed write.
bool Liveopname::tik() {
  // 2, 3, 4.
  lees_data_uit();
  stilte_bijhouden();
  // 1. the moving average's slots move up; n above the slots grows them. A tick without an
  // inclination (a silent or failing unit, its -999) is no measurement and leaves the average.
  long n = std::lround(Module1::locale_tekst_naar_getal(v.Text3));
  // At least one slot is needed: the newest value goes into slot 0 and the sum is divided by n.
  if (n < 1) n = 1;
  if (static_cast<long>(metingen.size()) < n) metingen.resize(static_cast<std::size_t>(n), 0.0);
  if (helling_gelezen_ && Module1::is_getaltekst(Module1::bijsnijden(v.Text2_1))) {
    double som = 0;
    // Runs from the oldest slot down, so each value is moved before its place is overwritten. With
    // n 3 and slots 1, 2, 3, a new 4 gives 4, 1, 2 and an average of 7 / 3.
    for (long i = n - 1; i >= 1; --i) {
      metingen[static_cast<std::size_t>(i)] = metingen[static_cast<std::size_t>(i - 1)];
      som += metingen[static_cast<std::size_t>(i)];
    }
    metingen[0] = getal(v.Text2_1);
    som += metingen[0];
    v.Text5 = platform::getal_tekst(som / static_cast<double>(n));
  }

  // 5. a sample or not
  if (!afstand_gelezen_ || !helling_gelezen_) return false;
  const bool stap = stapmeting(Module1::state().de_type);
  const double d = getal(v.Text2_0);
  const double t = getal(v.Text8);
  if (stap) {
    // Counts whole tenths; the tiny addition catches products that fall just short of a whole
    // number. 12.37 gives 123 and is stored as 12.3, so 12.39 on the next tick is no new sample.
    const double c = std::floor(d * 10 + 1e-9);
    if (c == std::round(t * 10)) return false;
    v.Text8 = platform::getal_tekst(c / 10);
  } else {
    const double verschil = std::fabs(d - t);
    // Movements up to 0.025 and jumps over 10 are skipped without touching Text8, so the next tick
    // compares with the same last sample. From 4.00, 4.02 is skipped, 4.03 is taken and 15 is
    // skipped.
    if (verschil <= 0.025 || verschil > 10) return false;
    v.Text8 = v.Text2_0;
  }
  // 6, 7.
  const double L = lengte(), s = getal(v.Text7);
  const double d0 = getal(startafstand);
  // The place of the sensor in the pipe. With length 30, a start at 30, the counter at 25 and an
  // offset of 1.4, x is 23.6 and the file gets 30 - 23.6 = 6.4.
  const double x = L + (getal(v.Text8) - d0) - s;
  if (vlak && L != 0 && getal(v.Text9) != 0) {
    const double W = vlak->ScaleWidth(), H = vlak->ScaleHeight();
    vlak->DrawWidth = 2;
    // Starts from the pen's current height, so each piece adds to the previous one. Horizontally 0
    // lies at 5% of the width and the full length at 95%, the same scale as assen_tekenen.
    vlak->Line(platform::Punt{x * 0.9 * W / L + 0.05 * W, vlak->CurrentY + getal(v.Text2_1) * 0.1 * (H / getal(v.Text9)) / 100});
    vlak->DrawWidth = 1;
  }
  // 8.
  return bestand.schrijven({pc_regel(L - x, getal(v.Text2_1), stap)});
}

namespace {

// Presets the counter in use: the unit's own (`afstand`, the value as given), the pulse counter
// (metres x pulses per metre, whole) or the unit's second counter (`afstand2`). A unit without a
// second counter says so once (`gemeld`); the recording goes on.
void teller_zetten(const platform::Waarde& waarde, bool& gemeld) {
  const auto& s = Module1::state();
  // a read waiting now gives the distance from before this preset
  Module1::afstand_gezet();
  if (s.alt_teller_type == 0) {
    Module1::apparaat_aanroepen("afstand: ", [&] {
      platform::Waarde w = waarde;
      if (auto objde = de()) objde->afstand(w);
    });
  } else if (s.alt_teller_type == 1) {
    Module1::apparaat_aanroepen("teller_zetten: ", [&] {
      // The pulse counter takes whole pulses, so 12.34 m at 100 per metre is preset as 1234.
      if (auto teller = Module1::apparaten().alt_teller)
        teller->teller_zetten(static_cast<long>(platform::afronden_even(waarde.getal() * s.pulsen_meter)));
    });
  } else if (s.alt_teller_type == 2) {
    try {
      platform::Waarde w = waarde;
      if (auto objde = de()) objde->afstand2(w);
    } catch (const platform::Schrijffout& e) {
      // a preset the unit did not take fails as a failed read does, every time
      Module1::schrijffout_tonen("afstand2: ", e.what(), true);
    } catch (const std::exception& e) {
      if (!gemeld) platform::MsgBox(std::string("afstand2: ") + e.what());
      // The flag belongs to the calling window and is passed by reference, so the message comes
      // once for that window and not at every preset.
      gemeld = true;
    }
  }
}

}  // namespace

void Liveopname::afstand_zetten(double waarde) {
  if (Module1::state().de_poort_open) teller_zetten(platform::Waarde(waarde), afstand2_gemeld_);
}

void previews_aan() {
  Module1::foto_preview(true, "objfoto.Preview True: ");
  if (Module1::state().digitale_videokaart_aanwezig)
    Module1::apparaat_aanroepen("objdigvid.Preview True: ", [] {
      auto kaart = Module1::apparaten().objdigvid;
      // Thrown inside the call handed to apparaat_aanroepen, so a missing card is reported under
      // the same label as a Preview that fails.
      if (!kaart) throw platform::Apparaatfout("Object variable or With block variable not set: objdigvid");
      bool aan = true;
      kaart->Preview(aan);
    });
}

void Liveopname::assen_tekenen(int lijnen) { slope::assen_tekenen(vlak, lengte(), getal(v.Text9), lijnen); }

// Draws the grid and leaves the pen at 95% of the width and half the height, where the profile
// begins. The samples draw on from the pen, so this has to run before the first one.
void assen_tekenen(platform::Tekenvlak* vlak, double L, double V, int lijnen) {
  if (!vlak) return;
  auto& p = *vlak;
  const double W = p.ScaleWidth(), H = p.ScaleHeight();
  p.Cls();
  // Set before the early return as well, so the pen has a defined place even when length or scale
  // is 0 and no grid can be drawn.
  p.CurrentX = 0.95 * W;
  p.CurrentY = H / 2;
  if (L == 0 || V == 0) return;
  const double y0 = H / 2, Y = H / V, X = 0.9 * W / L;
  p.FontSize(8);
  for (int teken : {1, -1})
    for (int i = 0; i <= lijnen; ++i) {
      // Screen y grows downwards, so lines below the middle get negative labels: with teken 1 and
      // i 2 the label is -0.1.
      const double y = y0 + teken * Y * 0.05 * i;
      p.Line(0, y, 0.95 * W, y);
      p.Print(platform::getal_tekst(-teken * 0.05 * i), false);
    }
  // The cast drops the fraction, so a length of 12.7 gets marks from 0 to 12.
  for (int m = 0; m <= static_cast<int>(L); ++m) {
    p.Line(m * X + 0.05 * W, 0, m * X + 0.05 * W, H);
    p.CurrentX = m * X + 0.05 * W;
    p.CurrentY = 0;
    p.Print(std::to_string(m), false);
  }
  // Drawing lines and labels has moved the pen, so it is put back at the start of the profile.
  p.CurrentX = 0.95 * W;
  p.CurrentY = H / 2;
}

// ---- the Tolm-family read-out ----------------------------------------------------------------

std::optional<std::array<std::string, 5>> tolm_status(const std::string& antwoord) {
  if (antwoord.size() < 6) return std::nullopt;
  // The five status bytes start at character (length - 5), counted from 1.
  const std::size_t b = antwoord.size() - 6;
  const auto drie = [](unsigned c, const char* nul, const char* een) { return std::string(c == 0 ? nul : c == 1 ? een : "Storing"); };
  // The second value is the count that apparaat_tik compares with its threshold, the third the
  // step in cm and the fifth the direction; groep_uitlezen relies on the last two, so status_lezen
  // comes first.
  return std::array<std::string, 5>{drie(code(antwoord, b), "O.K", "Overloop"), std::to_string(code(antwoord, b + 1)),
                                    std::to_string(code(antwoord, b + 2)), drie(code(antwoord, b + 3), "Uit", "Aan"),
                                    drie(code(antwoord, b + 4), "Teruguit", "Vooruit")};
}

// Decodes a group: three fixed header bytes, the count at index 5, then two bytes per value from
// index 6, low byte first. A wrong header or a reply under six bytes gives an empty list.
std::vector<Tolmwaarde> tolm_groep(const std::string& antwoord, double c, double stap_cm, bool vooruit, double reis) {
  std::vector<Tolmwaarde> uit;
  if (antwoord.size() < 6 || code(antwoord, 0) != 2 || code(antwoord, 1) != 32 || code(antwoord, 2) != 1) return uit;
  const std::size_t n = code(antwoord, 5);
  // The second test stops at the last complete pair: a reply of 9 bytes that announces 2 values
  // yields only one.
  for (std::size_t k = 1; k <= n && 7 + 2 * k <= antwoord.size() + 1; ++k) {
    Tolmwaarde w;
    w.ruw = static_cast<int>(code(antwoord, 6 + 2 * (k - 1)) + 256 * code(antwoord, 7 + 2 * (k - 1)));
    // Scales the raw number linearly and takes off the calibration offset: 512 gives 8.28416 minus
    // c.
    w.helling = w.ruw * 16.56832 / 1024 - c;
    // Each value lies one step further from the last travel. Going backwards from 5 with steps of
    // 10 cm, the third value is at 4.7.
    w.reis = reis + (vooruit ? 1 : -1) * static_cast<double>(k) * stap_cm / 100;
    uit.push_back(w);
  }
  return uit;
}

void Liveopname::status_lezen() {
  if (!Module1::state().de_poort_open) return;
  std::string antwoord;
  try {
    if (auto objde = de()) antwoord = objde->helling_status().tekst();
  } catch (const std::exception&) {
    return;
  }
  // A reply that is too short leaves the previous status in place, just as a failed call does.
  if (auto velden = tolm_status(antwoord)) v.Text13 = *velden;
}

// Fetches one group, checks it, then shows, draws and records its values. The result tells the
// caller why nothing came or whether the reply was short; with the port closed it comes back as
// constructed.
Groepuitkomst Liveopname::groep_uitlezen() {
  Groepuitkomst uit;
  const double L = lengte();
  if (L == 0) {
    platform::MsgBox(Module1::schermmelding(kGeenLengte));
    uit.soort = Groepuitkomst::Soort::geen_lengte;
    return uit;
  }
  if (!Module1::state().de_poort_open) return uit;
  std::string antwoord;
  try {
    if (auto objde = de()) antwoord = objde->helling_groep().tekst();
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("A0") + e.what());
    uit.soort = Groepuitkomst::Soort::fout;
    return uit;
  }
  v.Text4.clear();
  for (std::size_t i = 0; i < 5 && i < antwoord.size(); ++i) v.Text4 += " " + std::to_string(code(antwoord, i));
  if (antwoord.size() < 6) {
    platform::MsgBox(Module1::schermmelding(1023));
    uit.soort = Groepuitkomst::Soort::fout;
    return uit;
  }
  // The text test looks only at the beginning, so " 2 32 17" would pass too; the extra test on the
  // third byte rules that out.
  if (v.Text4.rfind(" 2 32 1", 0) != 0 || code(antwoord, 2) != 1) {
    // The values of a reply that cannot be placed would shift every later distance: the
    // recording stops here and the operator starts it again.
    v.Text4 = std::to_string(platform::MsgBox(Module1::schermmelding(kVerkeerdBegin)));
    platform::MsgBox(Module1::schermmelding(kNietTePlaatsen));
    uit.soort = Groepuitkomst::Soort::verkeerd_begin;
    return uit;
  }
  const int n = static_cast<int>(code(antwoord, 5));
  v.Text11 = platform::blanco_teken(getal(v.Text11) + n);
  // Each value takes two bytes after the six of the header, so 10 values need 26 bytes. A short
  // reply is reported, but the complete pairs in it are still recorded.
  const bool te_kort = 6 + 2 * static_cast<std::size_t>(n) > antwoord.size();
  if (te_kort) {
    platform::MsgBox(Module1::schermmelding(kTeKort));
    uit.soort = Groepuitkomst::Soort::te_kort;
  }
  const double s = getal(v.Text7), d = getal(v.Text13[2]), T = getal(v.Text14);
  const bool vooruit = !v.Text13[4].empty() && v.Text13[4][0] == 'V';
  const auto waarden = tolm_groep(antwoord, getal(v.Text93), d, vooruit, T);
  const double V = getal(v.Text9);
  for (const auto& w : waarden) {
    v.Text2_1 = Module1::patroon_opmaken(w.helling, "0.###");
    v.Text2_0 = platform::getal_tekst(w.reis);
    const double p = L + w.reis - s;
    if (vlak && V != 0) {
      const double W = vlak->ScaleWidth(), H = vlak->ScaleHeight();
      vlak->DrawWidth = 2;
      vlak->Line(platform::Punt{p * 0.9 * W / L + 0.05 * W, vlak->CurrentY + (H / V) * (d / 100) * getal(v.Text2_1) / 100});
      vlak->DrawWidth = 1;
    }
    // While the calibration is on screen the values are shown and drawn but kept out of the file.
    if (!ijking_zichtbaar) uit.regels.push_back(tolm_regel(L - p, v.Text2_1));
  }
  uit.waarden = static_cast<int>(waarden.size());
  if (!uit.regels.empty()) bestand.schrijven(uit.regels);
  // The last travel moves on by every value the unit handed over, also those the reply lost.
  if (n > 0) v.Text14 = te_kort ? platform::getal_tekst(T + (vooruit ? 1 : -1) * n * d / 100) : v.Text2_0;
  return uit;
}

void Liveopname::bediening(int knop) {
  if (!Module1::state().de_poort_open) return;
  auto objde = de();
  if (!objde) return;
  try {
    switch (knop) {
      case 0: objde->helling_achterwaarts(); break;
      case 2: objde->hellingmeting_starten(); break;
      case 3: objde->hellingmeting_stoppen(); break;
      case 4: objde->hellingmeting_initialiseren(); break;
      case 5: objde->helling_voorwaarts(); break;
      default: break;  // "Elke ... cm" sends nothing
    }
  } catch (const std::exception&) {
    // the driver reports its own failures in its message mode
  }
}

// Asks for the status, waits 100 ms and fetches a group only when the unit holds more values than
// the threshold. An empty result means no group was requested, unlike a group that failed.
std::optional<Groepuitkomst> Liveopname::apparaat_tik(int drempel) {
  status_lezen();
  wachten(100);
  if (getal(v.Text13[1]) > drempel) return groep_uitlezen();
  return std::nullopt;
}

// ---- the Dumo-new read-out ---------------------------------------------------------------------

std::optional<std::vector<Dumowaarde>> dumo_groep(const std::string& antwoord, int exponent, bool terug, double reis,
                                                  bool* verkeerd, int* bytes) {
  if (verkeerd) *verkeerd = false;
  // Too short a reply gives no result without setting verkeerd; only a wrong header sets it, so
  // the caller can report the two cases differently.
  if (antwoord.size() < 6) return std::nullopt;
  if (code(antwoord, 0) != 6 || code(antwoord, 1) != 2 || code(antwoord, 2) != 7 || code(antwoord, 3) != 2) {
    if (verkeerd) *verkeerd = true;
    return std::nullopt;
  }
  // The count is in bytes, low byte first: 44 and 1 make 300 bytes, or 150 values.
  const std::size_t b = code(antwoord, 4) + 256 * code(antwoord, 5);
  if (bytes) *bytes = static_cast<int>(b);
  // Whole pairs of the count that the reply holds.
  const std::size_t paren = std::min(b, antwoord.size() - 6) / 2;
  std::vector<Dumowaarde> uit;
  // The step is a power of two in cm, converted to metres: exponent 3 means 8 cm, or 0.08.
  const double stap = std::pow(2.0, exponent) / 100;
  for (std::size_t k = 1; k <= paren; ++k) {
    Dumowaarde w;
    w.ruw = static_cast<int>(code(antwoord, 6 + 2 * (k - 1)) + 256 * code(antwoord, 7 + 2 * (k - 1)));
    // Raw values above 256 are replaced by one close to the middle of the scale: 126 becomes a
    // slope of about -0.12.
    if (w.ruw > 256) w.ruw = 126;
    // Maps 0 to -10 and 255 to +10.
    w.helling = 20.0 * w.ruw / 255 - 10;
    w.reis = reis + (terug ? -1 : 1) * static_cast<double>(k) * stap;
    uit.push_back(w);
  }
  return uit;
}

void Dumoopname::afstand_zetten() {
  // The pipe length as its text: the counter stands at the far manhole's centre.
  teller_zetten(platform::Waarde(Text6), afstand2_gemeld_);
}

// Checks length and scale first, then presets the counter and reads it back so that the window
// shows what the unit really holds. Returns false without starting the unit when a check or the
// file fails.
bool Dumoopname::starten(const std::string& pad) {
  if (getal(Text6) == 0) {
    platform::MsgBox(Module1::schermmelding(652));
    return false;
  }
  if (getal(Text9) == 0) {
    platform::MsgBox(Module1::schermmelding(89));
    return false;
  }
  if (Module1::state().de_poort_open) {
    afstand_zetten();
    auto& afstand = Module1::evaluatie().huidige_afstand;
    Module1::lees_afstand_uit_de(afstand);
    Text2_0 = komma_punt(afstand.tekst());
  }
  // Every recording measures its travel from its own start.
  Text8 = "0";
  // Opened before the unit is started, so a file that cannot be made leaves no profile running on
  // the unit.
  if (!bestand.openen(pad, Text10)) return false;
  Module1::apparaat_aanroepen("helling_start_profiel: ", [&] {
    platform::Waarde begin(getal(Text5[2]));
    if (auto objde = de()) objde->helling_start_profiel(begin);
  });
  Text4 = Module1::schermmelding(898);
  return true;
}

void Dumoopname::status_lezen() {
  try {
    if (auto objde = de()) Text13_1 = objde->helling_status().tekst();
  } catch (const std::exception&) {
    // the count stays as it was
  }
}

// Fetches as many values as the last status reported and returns how many were decoded. 0 stands
// for a missing length, a failed call, an unusable reply and an empty group alike.
int Dumoopname::groep_uitlezen() {
  const double L = getal(Text6);
  if (L == 0) {
    platform::MsgBox(Module1::schermmelding(652));
    return 0;
  }
  platform::Waarde aantal(getal(Text13_1));
  platform::Waarde antwoord{std::string()};
  try {
    if (auto objde = de()) objde->helling_lees_groep(aantal, antwoord);
  } catch (const std::exception&) {
    return 0;
  }
  bool verkeerd = false;
  int b = 0;
  const double T = getal(Text8);
  // Any direction text other than "0" counts as backwards, so the travel then decreases.
  const auto waarden = dumo_groep(antwoord.tekst(), static_cast<int>(getal(Text5[0])), Module1::bijsnijden(Text5[1]) != "0",
                                  T, &verkeerd, &b);
  if (verkeerd) Text4 = Module1::schermmelding(899) + QTime::currentTime().toString("hh:mm:ss").toStdString();
  if (!waarden) return 0;
  Text4 = platform::blanco_teken(b);
  const double s = getal(Text7), V = getal(Text9);
  std::vector<std::string> regels;
  const std::string ruw = antwoord.tekst();
  for (std::size_t k = 0; k < waarden->size(); ++k) {
    const auto& w = (*waarden)[k];
    // Read again from the raw reply because dumo_groep has already replaced such values. The index
    // stays inside the reply, since the list holds only complete pairs.
    if (code(ruw, 6 + 2 * k) + 256 * code(ruw, 7 + 2 * k) > 256) platform::dialogs().Beep();
    Text2_1 = Module1::patroon_opmaken(w.helling, "0.###");
    Text2_0 = platform::getal_tekst(w.reis);
    const double p = w.reis + L - s;
    if (vlak && V != 0) {
      const double W = vlak->ScaleWidth(), H = vlak->ScaleHeight();
      vlak->DrawWidth = 2;
      vlak->Line(platform::Punt{p * 0.9 * W / L + 0.05 * W, vlak->CurrentY + (H / V) * 0.1 * getal(Text2_1) / 100});
      vlak->DrawWidth = 1;
    }
    regels.push_back(dumo_regel(L - p, w.helling));
  }
  if (!regels.empty()) {
    bestand.schrijven(regels);
    // The next group continues from the travel of the last value, so Text8 moves on only when
    // values came in.
    Text8 = Text2_0;
  }
  return static_cast<int>(waarden->size());
}

void Dumoopname::tik() {
  status_lezen();
  wachten(100);
  if (getal(Text13_1) > 25) groep_uitlezen();
}

// The order matters: the unit stops first, then what it still holds is fetched without regard to
// the threshold of tik, and only then is the file closed. The final status brings the count on
// screen up to date.
void Dumoopname::stoppen() {
  Module1::apparaat_aanroepen("helling_stop_profiel: ", [] {
    if (auto objde = de()) objde->helling_stop_profiel();
  });
  groep_uitlezen();
  bestand.sluiten();
  status_lezen();
}

// ---- the calibration --------------------------------------------------------------------------

bool Ijking::openen(int de_type) {
  // Only types 4 and 10 can be calibrated; a refusal leaves the step and the earlier readings as
  // they were.
  if (de_type != 4 && de_type != 10) return false;
  stap_ = Stap::plaat;
  meting1.clear();
  meting2.clear();
  uitkomst.clear();
  return true;
}

// Moves the calibration one step on per call and tells the window whether a measuring phase begins
// or ends. The slope passed in is used only at the end of the two measuring steps; once closed, a
// call does nothing.
Ijking::Gevolg Ijking::verder(const std::string& helling) {
  Gevolg g;
  switch (stap_) {
    case Stap::dicht: break;
    case Stap::plaat:
      stap_ = Stap::meting1;
      g.fase_begint = true;
      break;
    case Stap::meting1:
      meting1 = helling;
      stap_ = Stap::gedraaid;
      g.fase_eindigt = true;
      break;
    case Stap::gedraaid:
      stap_ = Stap::meting2;
      g.fase_begint = true;
      break;
    case Stap::meting2:
      meting2 = helling;
      // Turning the unit reverses the sign of the plate's slope but not the unit's own error, so
      // the mean keeps the error: 1.2 and -0.8 give 0.2.
      uitkomst = platform::getal_tekst((getal(meting1) + getal(meting2)) / 2);
      stap_ = Stap::resultaat;
      g.fase_eindigt = true;
      break;
    case Stap::resultaat:
      // The offset is stored only on this last confirmation; a calibration left earlier keeps the
      // old setting.
      platform::SaveSetting(kApp, kSectie, "ijking_tolm", uitkomst);
      g.opgeslagen = uitkomst;
      stap_ = Stap::dicht;
      break;
  }
  return g;
}

}  // namespace slope
