#include "drivers/dataunit/Kavu7/Kavu7.h"
#include "platform/apparaatfouten.h"
#include "platform/meldingen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kavu7 {
namespace {
constexpr char STX = 0x02;
constexpr char CR = 0x0D;
constexpr char ACK = 0x06, NAK = 0x15;
// every wait of an exchange: for the acknowledgement, before and for a read's answer
constexpr int kWachtMs = 100;
constexpr int kZendingen = 6;
constexpr int kLeespogingen = 3;
constexpr std::size_t kMinAntwoord = 5;
constexpr int kMaxWaarden = 100;

using platform::Apparaatfout;

[[noreturn]] void mislukt(const std::string& soort, const std::string& lid) { throw Apparaatfout(soort + ": " + lid); }

// A value taken as a number the way the system converts a text to a number: a text must be one
// ("." or ","), otherwise a type mismatch naming the member.
double als_getal(const Waarde& w, const std::string& lid) {
  if (w.soort() != Waarde::Soort::tekst) return w.getal();
  const auto g = platform::punt_of_komma_getal(w.tekst());
  if (!g) mislukt(platform::fouttekst(platform::Fout::type_onjuist), lid);
  return *g;
}

// An Integer: rounded half to even; outside the 16-bit range an overflow.
int geheel16(double d, const std::string& lid) {
  if (!(std::abs(d) < 32768.5)) mislukt("Overflow", lid);
  const auto n = platform::afronden_even(d);
  if (n < -32768 || n > 32767) mislukt("Overflow", lid);
  return static_cast<int>(n);
}

char byte(double d, const std::string& lid) { return static_cast<char>(platform::als_byte(d, lid)); }

// Low byte then high byte, split the way the unit's two-byte values are.
std::string twee_bytes(double v, const std::string& lid) {
  const double hoog = std::floor(v / 256);
  return {byte(v - 256 * hoog, lid), byte(hoog, lid)};
}

std::vector<std::string> delen(const std::string& s, char teken) {
  std::vector<std::string> delen{{}};
  for (const char c : s) {
    if (c == teken)
      delen.emplace_back();
    else
      delen.back() += c;
  }
  return delen;
}

// The parts of a composite text; fewer than `nodig` is out of range.
std::vector<std::string> delen(const Waarde& w, char teken, std::size_t nodig, const std::string& lid) {
  auto d = delen(w.tekst(), teken);
  if (d.size() < nodig) mislukt(platform::fouttekst(platform::Fout::index_buiten_bereik), lid);
  return d;
}

// The characters from position `van` (from 1), at most `aantal`; past the end the empty text.
std::string midden(const std::string& s, std::size_t van, std::size_t aantal) {
  return van - 1 < s.size() ? s.substr(van - 1, aantal) : std::string();
}

std::string hex(double d) { return platform::hex_tekst(d); }

std::string trimmen(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Text for a text field: every character its code and a 0.
std::string als_veldtekst(const std::string& s) {
  std::string d;
  for (const char c : s) {
    d += c;
    d += '\0';
  }
  return d;
}

// A reading of hundredths of a degree; above 9000 the unit counts down from 65536.
double graden(double v) { return v >= 0 && v <= 9000 ? v / 100 : (v - 65536) / 100; }
}  // namespace

const std::vector<Commando>& commandos() {
  static const std::vector<Commando> t = {
      {"meterteller_aan", 38, 1},
      {"meterteller_uit", 39, 1},
      {"meterteller2_aan", 40, 1},
      {"meterteller2_uit", 41, 1},
      {"datum_aan", 34, 1},
      {"datum_uit", 35, 1},
      {"dig_tilt_aan", 36, 1},
      {"dig_tilt_uit", 37, 1},
      {"ana_tilt_aan", 42, 1},
      {"ana_tilt_uit", 43, 1},
      {"foto_aan", 50, 1},
      {"foto_uit", 51, 1},
      {"tijd_aan", 32, 1},
      {"tijd_uit", 33, 1},
      {"cursor_aan", 96, 0},
      {"cursor_uit", 97, 0},
      {"cursor_wissel", 98, 0},
      {"videoteller_aan", 52, 1},
      {"videoteller_uit", 53, 1},
      {"snelheidsbalk_aan", 54, 1},
      {"snelheidsbalk_uit", 55, 1},
      {"snelheidsmeter_aan", 56, 1},
      {"snelheidsmeter_uit", 57, 1},
      {"systeem_tekst_aan", 58, 1},
      {"systeem_tekst_uit", 59, 1},
      {"kijkrichtingdisplay_aan", 60, 1},
      {"kijkrichtingdisplay_uit", 61, 1},
      {"bedrijfslogo_aan", 62, 1},
      {"bedrijfslogo_uit", 63, 1},
      {"overlay_aan", 80, 1},
      {"overlay_uit", 81, 1},
      {"Venster_schaduw_aan", 84, 1},
      {"Venster_schaduw_uit", 85, 1},
      {"tekst_schaduw_aan", 86, 1},
      {"tekst_schaduw_uit", 87, 1},
      {"testpatroon_aan", 88, 1},
      {"testpatroon_uit", 89, 1},
      {"reset_DE", 90, 1},
      {"overlay_zwart_wit", 132, 0},
      {"overlay_wit_zwart", 131, 0},
      {"regel_wissen", 134, 0},
      {"Teller1_0", 112, 1},
      {"Teller2_0", 113, 1},
      {"Digitale_tilt_0", 114, 1},
      {"analoge_tilt_0", 124, 1},
      {"Videoteller_0", 115, 1},
      {"Fototeller_0", 116, 1},
      {"schermwissen", 91, 1},
      {"toetsenbordbediening", 119, 1},
      {"softwarebediening", 120, 1},
      {"EDE_fabrieksdefault", 121, 1},
      {"automatisch_EEx_logo_aan", 122, 1},
      {"automatisch_EEx_logo_uit", 123, 1},
      {"kruisdraden_aan", 130, 1},
      {"kruisdraden_uit", 131, 1},
      {"positie_cirkel_aan", 132, 1},
      {"positie_cirkel_uit", 133, 1},
      {"hint_venster_aan", 134, 1},
      {"hint_venster_uit", 135, 1},
      {"start_diameter_meting", 136, 1},
      {"cancel_1", 137, 1},
      {"zet_cirkel_positie", 138, 1},
      {"cancel_2", 140, 1},
      {"zet_merk_positie", 141, 1},
      {"wijzig_lc_teller_richting_aan", 142, 1},
      {"wijzig_lc_teller_richting_uit", 143, 1},
      {"num_draaihoek_beeld_aan", 144, 1},
      {"num_draaihoek_beeld_uit", 145, 1},
      {"hoekmeting_aan", 146, 1},
      {"hoekmeting_uit", 147, 1},
      {"meetlijn_aan", 148, 1},
      {"meetlijn_uit", 149, 1},
      {"temperatuurbeeld_aan", 150, 1},
      {"temperatuurbeeld_uit", 151, 1},
      {"automatisch_EEx_temp_logo_aan", 125, 1},
      {"automatisch_EEx_temp_logo_uit", 126, 1},
      {"bevestig_stikstof", 127, 1},
  };
  return t;
}

std::optional<Waarde> decoderen(int code, const std::vector<std::optional<unsigned char>>& w, bool& ontbreekt) {
  ontbreekt = false;
  auto b = [&](std::size_t i) -> double {
    if (i >= w.size() || !w[i]) {
      ontbreekt = true;
      return 0;
    }
    return *w[i];
  };
  auto c = [&](std::size_t i) { return std::string(1, static_cast<char>(b(i))); };
  auto teken = [](double d) { return platform::blanco_teken(d); };
  auto plat = [](double d) { return platform::getal_tekst(d); };
  std::optional<Waarde> t;
  switch (code) {
    // both values as unsigned counts: a high byte of 128 or more is no overflow
    case 32: t = Waarde(teken(b(1) * 256 + b(0)) + "x" + teken(b(3) * 256 + b(2))); break;
    case 33: case 34: case 35: t = Waarde(b(0)); break;
    case 36: case 37: case 39: case 54:
      if (b(0) == 0) t = Waarde("Uit");
      else if (b(0) == 1) t = Waarde("Aan");
      break;
    case 38:
      if (b(0) == 0) t = Waarde("NTSC");
      else if (b(0) == 1) t = Waarde("PAL");
      break;
    case 40: t = Waarde(c(0) + ":" + c(1) + " " + c(2) + "/" + c(3) + "/" + c(4)); break;
    case 41: t = Waarde(teken(b(1)) + ":" + teken(b(0)) + " " + teken(b(2)) + "/" + teken(b(3)) + "/" + teken(b(4))); break;
    case 43: t = Waarde(plat(b(0) + b(1) * 256 + b(2) * 65536 + b(3) * 16777216)); break;
    case 44: t = Waarde(plat(b(0) + b(1) * 256)); break;
    case 45: case 46: case 55: case 56: case 57: case 60: case 61: case 63: case 64:
      if (w.size() > 1) t = Waarde(teken(b(0) + b(1) * 256));
      break;
    case 50: t = Waarde(teken(b(0)) + ":" + teken(b(1)) + ":" + teken(b(2)) + ":" + teken(b(3))); break;
    case 51: {
      // the one row that joins missing values as empty texts
      auto teken_of_leeg = [&](std::size_t i) { return i < w.size() && w[i] ? std::string(1, static_cast<char>(*w[i])) : std::string(); };
      t = Waarde(teken_of_leeg(0) + ":" + teken_of_leeg(1) + ":" + teken_of_leeg(2));
      break;
    }
    case 52: t = b(0) == 0 ? Waarde("Geen Logo") : Waarde("Logo: " + plat(b(0))); break;
    case 58:
      if (b(0) == 2) t = Waarde("cm");
      else if (b(0) == 3) t = Waarde("ft");
      else if (b(0) == 4) t = Waarde("meter");
      break;
    case 59: t = Waarde(teken(b(0) + b(1) * 256) + ":" + teken(b(2) + b(3) * 256) + ":" + teken(b(4) + b(5) * 256)); break;
    case 62: t = Waarde(teken(b(0))); break;
    default: break;
  }
  if (ontbreekt) return std::nullopt;
  return t;
}

clsede7::clsede7(std::function<void(platform::Component&)> venster, platform::Klok& klok)
    : Kader(kader::klassenrij("clsede7", std::move(venster)), klok) {}

void clsede7::zenden(const std::string& lid, bool met_gegevens) {
  uitwisseling([&] {
    std::string f{STX, byte(lengte_laag, lid), byte(lengte_hoog, lid), byte(soort, lid), byte(commando, lid)};
    f += met_gegevens ? gegevens : std::string(1, byte(soort, lid));
    f += CR;
    bericht = f;
    std::string diagnose = hex(2) + hex(commando) + hex(soort) + hex(lengte_laag) + hex(lengte_hoog) +
                           (met_gegevens ? gegevens : std::string()) + hex(13);
    std::replace(diagnose.begin(), diagnose.end(), '\0', ' ');
    melding(diagnose);
    auto& p = poort(lid);
    if (!p.PortOpen()) return;
    // a reply still owed to a read is no reaction to this frame
    lijn_voor_schrijven(p);
    const auto verzonden = klok().ms();
    bool kwam = false;
    for (int keer = 1; keer <= kZendingen && !kwam; ++keer) {
      p.Output(bericht);
      kwam = p.wacht_op_invoer(1, kWachtMs) > 0;
    }
    std::string a;
    if (kwam) {
      a = p.Input();
    } else {
      // a slow line's acknowledgement is awaited as long as it is owed: it makes the frame done
      const auto laat = bevestiging_afwachten(
          p, [](const std::string& b) -> std::size_t { return b.find_first_of(std::string{ACK, NAK}) != std::string::npos; },
          kWachtMs, {}, verzonden);
      if (!laat) {
        // a frame the unit did not acknowledge did not reach it: its caller shows that
        melding(kader::tekst::geen_reactie());
        schrijven_mislukt();
      }
      a = *laat;
    }
    // the unit's first ACK or NAK tells
    const auto oordeel = a.find_first_of(std::string{ACK, NAK});
    if (oordeel != std::string::npos && a[oordeel] == NAK) {
      // refused: the unit did not take the frame, and its caller shows that
      melding(kader::tekst::niet_aanvaard());
      schrijven_geweigerd(kader::tekst::niet_aanvaard());
    }
  });
}

clsede7::Lezing clsede7::lezen(const std::string& lid, int code) {
  return uitwisseling([&] {
    commando = code;
    soort = 1;
    lengte_hoog = 0;
    lengte_laag = 0;
    bericht = std::string{STX, '\0', byte(lengte_hoog, lid), byte(soort, lid), byte(commando, lid), CR};
    const std::string diagnose = hex(2) + hex(commando) + hex(soort) + hex(0) + hex(lengte_hoog) +
                                 hex(platform::leidend_getal(dat[0])) + hex(13);
    melding(diagnose);
    Lezing l{Uitslag::dicht, Waarde(diagnose)};
    auto& p = poort(lid);
    if (!p.PortOpen()) return l;
    if (!vrij_voor_verzoek(p)) {
      // an earlier reply is still owed: this read sends nothing and reads as a silent unit's
      melding(kader::tekst::geen_reactie());
      return Lezing{Uitslag::stil, Waarde(std::string())};
    }
    // what an earlier exchange or a chattering unit left is no reply to this request
    static_cast<void>(p.Input());
    // The reply to this request: STX, a byte, the count of values (low, high), the values and CR
    // at the place the count gives. Bytes around it are no part of it.
    const std::string kop(1, STX);
    std::string a;
    std::size_t van = std::string::npos;  // where the reply starts in `a`
    bool heel = false;
    const auto zoeken = [&] {
      for (auto i = a.find(kop); i != std::string::npos; i = a.find(kop, i + 1)) {
        van = i;  // without a whole reply the last one begun counts
        if (i + 4 > a.size()) continue;
        const std::size_t n = static_cast<unsigned char>(a[i + 2]) + 256u * static_cast<unsigned char>(a[i + 3]);
        if (i + 5 + n <= a.size() && a[i + 4 + n] == CR) {
          van = i;
          heel = true;
          return;
        }
      }
    };
    int verzonden = 0;
    for (int poging = 0; poging < kLeespogingen && !heel; ++poging, ++verzonden) {
      bool zendfout = false;
      try {
        p.Output(bericht);
      } catch (const std::exception&) {
        zendfout = true;
      }
      klok().slapen(kWachtMs);
      // a box outside the message switch would stop a live inspection
      if (zendfout) melding(platform::schermmelding(1084, "Fout bij sturen commando naar DE"));
      p.wacht_op_invoer(1, kWachtMs);
      a += p.Input();
      zoeken();
      if (!heel) {
        klok().slapen(kWachtMs);
        a += p.Input();
        zoeken();
      }
    }
    // A request without its reply, or repeated, leaves a reply to come: the next one lets it pass.
    {
      const std::size_t na = heel ? van + 5 + static_cast<unsigned char>(a[van + 2]) + 256u * static_cast<unsigned char>(a[van + 3]) : 0;
      const auto hele = [](const std::string& b) -> std::size_t {
        std::size_t aantal = 0;
        for (auto i = b.find(STX); i != std::string::npos; i = b.find(STX, i + 1)) {
          if (i + 4 > b.size()) continue;
          const std::size_t n = static_cast<unsigned char>(b[i + 2]) + 256u * static_cast<unsigned char>(b[i + 3]);
          if (i + 5 + n <= b.size() && b[i + 4 + n] == CR) {
            ++aantal;
            i += 4 + n;
          }
        }
        return aantal;
      };
      const std::string rest = heel ? a.substr(na) : a;
      const std::size_t open = static_cast<std::size_t>(verzonden) - (heel ? 1 : 0);
      // (the unit answers in order: after the reply taken, the next one begins within a request's
      // wait; a line quiet for two of them lost the requests still owed)
      onbeantwoord(hele, 3 * kWachtMs, rest, open > hele(rest) ? open : 0, true, -1, heel ? 6 * kWachtMs : 0);
    }
    if (van == std::string::npos || a.size() < van + kMinAntwoord) {
      melding(kader::tekst::geen_reactie());
      return Lezing{Uitslag::stil, Waarde(std::string())};
    }
    a.erase(0, van);
    lengte_laag = static_cast<unsigned char>(a[2]);
    lengte_hoog = static_cast<unsigned char>(a[3]);
    const int n = std::min(lengte_hoog * 256 + lengte_laag, kMaxWaarden);
    std::vector<std::optional<unsigned char>> waarden(static_cast<std::size_t>(n));
    // the closing CR of an answer short of its count is no value
    std::size_t eind = a.size();
    if (eind < 5 + waarden.size() && a.back() == CR) --eind;
    for (std::size_t i = 0; i < waarden.size() && 4 + i < eind; ++i) waarden[i] = static_cast<unsigned char>(a[4 + i]);
    bool ontbreekt = false;
    const auto t = decoderen(commando, waarden, ontbreekt);
    if (ontbreekt) return Lezing{Uitslag::kort, l.tekst};
    return Lezing{Uitslag::gelezen, t ? *t : l.tekst};
  });
}

Waarde clsede7::lezing(const std::string& lid, int code) {
  const Lezing l = lezen(lid, code);
  if (l.uitslag == Uitslag::kort) mislukt(platform::fouttekst(platform::Fout::ongeldige_aanroep), lid);
  return l.tekst;
}

void clsede7::voeruit1() { zenden("voeruit1", false); }

void clsede7::voeruit3() { zenden("voeruit3", true); }

void clsede7::voeruit5(Waarde& tekst) {
  uitwisseling([&] { tekst = lezing("voeruit5", commando); });
}

void clsede7::hooglaag(Waarde& waarde, Waarde& hoog, Waarde& laag) {
  const double v = waarde.getal();
  const double h = std::floor(v / 256);
  hoog = Waarde(h);
  laag = Waarde(v - 256 * h);
}

// The count of values the reply to a distance or inclination read has: a reply of another count
// answers another read.
static int waarden_van(int code) { return code == 43 ? 4 : 2; }

Waarde clsede7::afstand_lezen(const std::string& lid, int code) {
  const Lezing l = lezen(lid, code);
  switch (l.uitslag) {
    case Uitslag::dicht: return Waarde(std::string());
    case Uitslag::stil:
    case Uitslag::kort: return Waarde(kGeenAfstand);
    case Uitslag::gelezen: break;
  }
  if (lengte_hoog * 256 + lengte_laag != waarden_van(code)) return Waarde(kGeenAfstand);
  std::string t = l.tekst.tekst();
  if (code == 43) std::replace(t.begin(), t.end(), ',', '.');
  return Waarde(platform::leidend_getal(t) / 10);
}

Waarde clsede7::afstand() { return afstand_lezen("afstand", 43); }

Waarde clsede7::afstand2() { return afstand_lezen("afstand2", 44); }

void clsede7::afstand_zetten(const std::string& lid, int code, Waarde& waarde, bool afgerond_terug) {
  uitwisseling([&] {
    const double x = als_getal(waarde, lid) * 10;
    // the counter holds four bytes of tenths; below zero it has no count
    if (!(x >= 0)) mislukt(platform::fouttekst(platform::Fout::ongeldige_aanroep), lid + " " + waarde.tekst());
    if (!(x < 4294967295.5)) mislukt("Overflow", lid + " " + waarde.tekst());
    const auto n = static_cast<std::uint32_t>(platform::afronden_even(x));
    waarde = afgerond_terug ? Waarde(static_cast<double>(n)) : Waarde(x);
    std::string data;
    for (int i = 0; i < 4; ++i) data += static_cast<char>((n >> (8 * i)) & 0xFF);
    // the counter this preset sets is read back by its own read (tenths of a metre)
    const int lees = code == 35 ? 43 : 44;
    voorzetten_nagaan([&] { schrijven(lid, code, data, 4); },
                      [&]() -> std::optional<double> {
                        const Waarde w = afstand_lezen(lid, lees);
                        if (w.tekst().find_first_not_of(' ') == std::string::npos || w.getal() == kGeenAfstand)
                          return std::nullopt;
                        return w.getal();
                      },
                      static_cast<double>(n) / 10, 0.04);
  });
}

void clsede7::afstand(Waarde& waarde) { afstand_zetten("afstand", 35, waarde, true); }

void clsede7::afstand2(Waarde& waarde) { afstand_zetten("afstand2", 39, waarde, false); }

Waarde clsede7::helling(const std::string& lid, int code) {
  const Lezing l = lezen(lid, code);
  // a reply that did not come whole is no inclination
  if (l.uitslag == Uitslag::stil || l.uitslag == Uitslag::kort) return Waarde(kGeenAfstand);
  if (l.uitslag == Uitslag::gelezen && lengte_hoog * 256 + lengte_laag != waarden_van(code)) return Waarde(kGeenAfstand);
  const Waarde t = l.tekst;
  if (trimmen(t.tekst()).empty()) return Waarde(std::string());
  return Waarde(graden(als_getal(t, lid)));
}

Waarde clsede7::helling_instant() { return helling("helling_instant", 45); }

Waarde clsede7::helling_instant_ana() { return helling("helling_instant_ana", 46); }

Waarde clsede7::lees_code(const std::string& lid, Waarde& tekst, bool schalen) {
  uitwisseling([&] {
    Waarde t = lezing(lid, geheel16(tekst.getal(), lid));
    const bool leeg = trimmen(t.tekst()).empty();
    if (schalen && !leeg) {
      if (commando == 45 || commando == 46) t = Waarde(graden(als_getal(t, lid)));
      if (commando == 60 || commando == 63 || commando == 64) t = Waarde(als_getal(t, lid) / 10);
    }
    tekst = t;
  });
  return {};
}

Waarde clsede7::lees_data(Waarde& tekst) { return lees_code("lees_data", tekst, false); }

Waarde clsede7::lees_tijd(Waarde& tekst) { return lees_code("lees_tijd", tekst, false); }

Waarde clsede7::lees_waarde(Waarde& tekst) { return lees_code("lees_waarde", tekst, true); }

Waarde clsede7::revisie(Waarde& tekst) {
  uitwisseling([&] { tekst = lezing("revisie", 50); });
  return {};
}

Waarde clsede7::constante_pelko5(Waarde& tekst) {
  uitwisseling([&] { tekst = lezing("constante_pelko5", 59); });
  return {};
}

void clsede7::schrijven(const std::string& lid, int code, const std::string& data, long lengte) {
  uitwisseling([&] {
    soort = 2;
    lengte_hoog = static_cast<int>(lengte / 256);
    lengte_laag = static_cast<int>(lengte - 256L * lengte_hoog);
    commando = code;
    gegevens = data;
    zenden(lid, true);
  });
}

void clsede7::een_byte(const std::string& lid, int code, const Waarde& w) {
  schrijven(lid, code, std::string(1, byte(als_getal(w, lid), lid)), 1);
}

void clsede7::foto_nummer(Waarde& w) { schrijven("foto_nummer", 33, twee_bytes(als_getal(w, "foto_nummer"), "foto_nummer"), 2); }
void clsede7::eenheid_lc1(Waarde& w) { een_byte("eenheid_lc1", 37, w); }
void clsede7::eenheid_lc2(Waarde& w) { een_byte("eenheid_lc2", 38, w); }
void clsede7::eenheid_temperatuur(Waarde& w) { een_byte("eenheid_temperatuur", 40, w); }
void clsede7::factor_lc1(Waarde& w) { een_byte("factor_lc1", 41, w); }
void clsede7::factor_lc2(Waarde& w) { een_byte("factor_lc2", 42, w); }

void clsede7::schrijf_commando(Waarde& tekst) {
  const std::string lid = "schrijf_commando";
  const auto d = delen(tekst, '|', 2, lid);
  een_byte(lid, geheel16(als_getal(Waarde(d[1]), lid), lid), Waarde(d[0]));
}

void clsede7::waarde_schrijven(Waarde& tekst) {
  const std::string lid = "waarde_schrijven";
  const auto d = delen(tekst, '|', 2, lid);
  een_byte(lid, geheel16(platform::leidend_getal(d[1]), lid), Waarde(d[0]));
}

void clsede7::schrijf_2byte_waarde(Waarde& tekst) {
  const std::string lid = "schrijf_2byte_waarde";
  const auto d = delen(tekst, '|', 2, lid);
  const int code = geheel16(als_getal(Waarde(d[1]), lid), lid);
  schrijven(lid, code, twee_bytes(als_getal(Waarde(d[0]), lid), lid), 2);
}

void clsede7::venster_zetten(const std::string& tekst) {
  const std::string lid = "venster_zetten";
  const auto d = delen(Waarde(tekst), '|', 3, lid);
  // the unit places windows in fifteenths of a column and row; left of or above the screen is 0
  const double x = std::max(0.0, als_getal(Waarde(d[0]), lid) * 15);
  const double y = std::max(0.0, als_getal(Waarde(d[1]), lid) * 15);
  const int code = geheel16(platform::leidend_getal(d[2]), lid);
  schrijven(lid, code, twee_bytes(x, lid) + twee_bytes(y, lid), 4);
}

void clsede7::videoteller(Waarde& tekst) {
  const std::string t = tekst.tekst();
  auto paar = [&](std::size_t van) { return platform::leidend_getal(midden(t, van, 2)); };
  schrijven("videoteller", 36, {byte(paar(7), "videoteller"), byte(paar(4), "videoteller"), byte(paar(1), "videoteller")}, 3);
}

void clsede7::tijd(Waarde& tekst) {
  const std::string lid = "tijd";
  const auto delen_ = delen(tekst, '|', 2, lid);
  const auto tijd = delen(Waarde(delen_[0]), ':', 2, lid);
  const auto datum = delen(Waarde(delen_[1]), '-', 3, lid);
  auto getal = [&](const std::string& s) { return als_getal(Waarde(s), lid); };
  // a four-digit year goes as its last two digits, 2000 itself as 00
  const double jaar = platform::leidend_getal(datum[2]) >= 2000 ? platform::leidend_getal(datum[2]) - 2000 : getal(datum[2]);
  const std::string data{byte(getal(tijd[1]), lid), byte(getal(tijd[0]), lid), byte(getal(datum[0]), lid),
                         byte(getal(datum[1]), lid), byte(jaar, lid)};
  schrijven(lid, 32, data, 5);
}

void clsede7::floating_point_zetten(Waarde& w, std::string& opdr) {
  uitwisseling([&] {
    const float f = static_cast<float>(w.getal());
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    opdr.clear();
    for (int i = 3; i >= 0; --i) opdr += static_cast<char>((bits >> (8 * i)) & 0xFF);
    lengte_laag = static_cast<int>(opdr.size());
    lengte_hoog = 0;
  });
}

void clsede7::floating_point_lezen(Waarde& w) {
  uitwisseling([&] {
    const std::string s = poort("floating_point_lezen").Input();
    if (s.size() < kMinAntwoord) {
      melding(kader::tekst::antwoord_te_kort() + ": " + platform::blanco_teken(static_cast<double>(s.size())));
      w = Waarde(0);
      return;
    }
    // the float's bytes, most significant first, stand before the closing byte
    std::uint32_t bits = 0;
    for (std::size_t i = s.size() - 5; i < s.size() - 1; ++i) bits = (bits << 8) | static_cast<unsigned char>(s[i]);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    if (f >= -1000 && f <= 1000) {
      w = Waarde(static_cast<double>(platform::afronden_even(static_cast<double>(f) * 100)) / 100);
      return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string t(buf, r.ptr);
    std::replace(t.begin(), t.end(), 'e', 'E');
    w = Waarde(t);
  });
}

void clsede7::tekst_schrijven(const std::string& lid, const std::string& tekst) {
  // the length counts the data bytes, two per character
  schrijven(lid, 161, als_veldtekst(tekst), 2L * static_cast<long>(tekst.size()));
}

void clsede7::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  (void)y;  // the field's window on the unit says where its text stands
  uitwisseling([&] {
    const std::string lid = "zettekst_x_y";
    if (x.getal() < 1)
      x = Waarde(1);
    else if (x.getal() > 16)
      x = Waarde(16);
    schrijven(lid, 160, std::string(1, byte(x.getal(), lid)), 1);
    tekst_schrijven(lid, tekst.tekst());
  });
}

void clsede7::schrijf_tekst_veld(Waarde& tekst) { tekst_schrijven("schrijf_tekst_veld", tekst.tekst()); }

void clsede7::kies_systeemtekstveld(Waarde& tekst) { een_byte("kies_systeemtekstveld", 162, tekst); }

void clsede7::schrijf_systeemtekstveld(Waarde& tekst) {
  uitwisseling([&] {
    schrijven("schrijf_systeemtekstveld", 162, std::string(1, '\x01'), 1);
    tekst_schrijven("schrijf_systeemtekstveld", tekst.tekst());
  });
}

void clsede7::ZetTekst(Waarde& tekst, Waarde& veld) {
  uitwisseling([&] {
    const std::string lid = "ZetTekst";
    tekst = Waarde(trimmen(tekst.tekst()));
    const std::string t = tekst.tekst();
    // this length counts characters, although every character goes as two bytes
    schrijven(lid, geheel16(veld.getal(), lid), als_veldtekst(t), static_cast<long>(t.size()));
  });
}

void clsede7::dat_leeg() {
  uitwisseling([&] { dat.fill({}); });
}

void clsede7::opdracht(const std::string& lid) {
  const auto& t = commandos();
  const auto it = std::find_if(t.begin(), t.end(), [&](const Commando& c) { return lid == c.lid; });
  if (it == t.end()) ontbreekt(lid);
  uitwisseling([&] {
    commando = it->code;
    soort = 0;
    lengte_laag = it->lengte;
    lengte_hoog = 0;
    zenden(lid, false);
  });
}

void clsede7::overlay_wit_zwart_wissel(Waarde& kleur) {
  uitwisseling([&] {
    kleur = Waarde(kleur.getal());
    // the value goes as its digits, the length byte stays 1
    schrijven("overlay_wit_zwart_wissel", 145, platform::getal_tekst(kleur.getal()), 1);
  });
}

}  // namespace kavu7
