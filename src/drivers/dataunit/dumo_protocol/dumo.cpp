#include "drivers/dataunit/dumo_protocol/dumo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "platform/afronden.h"
#include "platform/apparaatfouten.h"

namespace dumo {
namespace {
constexpr char kAck = 6;
constexpr char kNak = 21;
constexpr int kWachtMs = 50;         // after the frame went out
constexpr int kGroepStapMs = 150;    // between the chunks of a group
constexpr int kAntwoordLimietMs = 2000;
// A distance or inclination that has not come whole this long after its query went out is no
// reading; a reply later than that belongs to no request.
constexpr int kWaardewachtMs = 250;
constexpr std::size_t kAntwoordLimiet = 4096;
constexpr int kKolommen = 40, kRegels = 22;
const std::string kMislukt = "-999";

std::string b(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s.push_back(static_cast<char>(x));
  return s;
}

std::uint32_t vier_bytes(const std::string& s, std::size_t i) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
  return v;
}

// Whether a text begins with a number as the leading-number rule reads one.
bool begint_met_getal(const std::string& t) {
  std::size_t i = t.find_first_not_of(" \t\r\n");
  if (i == std::string::npos) return false;
  if (t[i] == '&' && i + 2 < t.size() && (t[i + 1] == 'H' || t[i + 1] == 'h'))
    return std::isxdigit(static_cast<unsigned char>(t[i + 2])) != 0;
  if (t[i] == '+' || t[i] == '-') ++i;
  if (i < t.size() && t[i] == '.') ++i;
  return i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) != 0;
}

// A preset as the caller gives it: a number, or a text that begins with one.
double presetwaarde(const Waarde& w, const std::string& lid) {
  if (w.soort() == Waarde::Soort::tekst && !begint_met_getal(w.tekst()))
    throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, lid + " " + w.tekst()));
  return w.getal();
}
}  // namespace

const Soort& nieuw_soort() {
  static const Soort s{"clsDumo_nieuw", false, 2, 3, 0, false,
                       b({2, 1, 2, 0, 0, 3}), b({2, 3, 2, 0, 0, 3}), b({2, 6, 2, 0, 0, 3})};
  return s;
}

const Soort& nieuwer_soort() {
  static const Soort s{"clsDumo_nieuwer", true, 1, 4, kWachtMs, true,
                       b({1, 1, 192, 1, 0, 1, 4}), b({1, 1, 192, 1, 0, 3, 4}), std::string()};
  return s;
}

const std::vector<Commando>& commandos() {
  const std::optional<std::string> geen;
  static const std::vector<Commando> t = {
      {"schermwissen", b({2, 24, 0, 0, 0, 3}), b({1, 0, 192, 1, 0, 16, 4})},
      {"cursor_links", b({2, 29, 0, 1, 0, 3, 3}), b({1, 0, 192, 2, 0, 20, 3, 4})},
      {"cursor_rechts", b({2, 29, 0, 1, 0, 4, 3}), b({1, 0, 192, 2, 0, 20, 4, 4})},
      {"cursor_omhoog", b({2, 29, 0, 1, 0, 1, 3}), b({1, 0, 192, 2, 0, 20, 1, 4})},
      {"cursor_omlaag", b({2, 29, 0, 1, 0, 2, 3}), b({1, 0, 192, 2, 0, 20, 2, 4})},
      {"cursor_home", b({2, 27, 0, 0, 0, 3}), b({1, 0, 192, 2, 0, 20, 5, 4})},
      {"overlay_wissel", b({2, 1, 1, 0, 0, 3}), b({1, 0, 192, 1, 0, 21, 4})},
      {"statusregel1_wissel", b({2, 2, 1, 1, 0, 0, 3}), b({1, 0, 192, 2, 0, 22, 0, 4})},
      {"statusregel2_wissel", b({2, 2, 1, 1, 0, 1, 3}), b({1, 0, 192, 2, 0, 22, 1, 4})},
      {"statusregel3_wissel", b({2, 2, 1, 1, 0, 2, 3}), b({1, 0, 192, 2, 0, 22, 2, 4})},
      {"cursor_aan", b({2, 30, 0, 1, 0, 1, 3}), geen},
      {"cursor_uit", b({2, 30, 0, 1, 0, 0, 3}), geen},
      {"cursor_wissel", geen, b({1, 0, 192, 1, 0, 23, 4})},
      {"cursor_knipperen_wissel", b({2, 0, 192, 1, 0, 24, 3}), b({1, 0, 192, 1, 0, 24, 4})},
      {"achtergrond_wissel", b({2, 5, 1, 0, 0, 3}), b({1, 0, 192, 1, 0, 25, 4})},
      {"statusregel_achtergrond_wissel", b({2, 6, 1, 0, 0, 3}), b({1, 0, 192, 1, 0, 26, 4})},
      {"tekst_achtergrond_wisselplus", b({2, 7, 1, 1, 0, 1, 3}), geen},
      {"tekst_achtergrond_wisselmin", b({2, 7, 1, 1, 0, 0, 3}), geen},
      {"tekst_achtergrond_wissel", geen, b({1, 0, 192, 1, 0, 27, 4})},
      {"datum_wissel", b({2, 8, 1, 0, 0, 3}), b({1, 0, 192, 1, 0, 28, 4})},
      {"tijd_wissel", b({2, 9, 1, 0, 0, 3}), b({1, 0, 192, 1, 0, 29, 4})},
      {"helling_stop_profiel", b({2, 140, 2, 0, 0, 3}), geen},
  };
  return t;
}

double met_teken(std::uint32_t telling) {
  const double d = static_cast<double>(telling);
  return telling >= 0x80000000u ? d - 4294967296.0 : d;
}

std::string presetbytes(double waarde, const std::string& lid) {
  // whole hundredths first: a remainder just under a whole byte would otherwise round to 256
  const double v = std::isfinite(waarde) ? std::round(waarde * 100) : -1;
  if (!(waarde >= 0) || v >= 4294967296.0)
    throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, lid + " " + platform::getal_tekst(waarde)));
  auto n = static_cast<std::uint32_t>(v);
  std::string s;
  for (int i = 0; i < 4; ++i, n >>= 8) s.push_back(static_cast<char>(n & 0xFF));
  return s;
}

Dumo::Dumo(const Soort& soort, std::function<void(platform::Component&)> venster, platform::Klok& klok)
    : Kader(kader::klassenrij(soort.klasse, std::move(venster)), klok), soort_(soort) {}

std::string Dumo::kader(int kop1, int kop2, const std::string& data) const {
  if (data.size() > 255) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "frame " + std::to_string(data.size())));
  return std::string(1, soort_.begin) + b({kop1, kop2, static_cast<int>(data.size()), 0}) + data +
         std::string(1, soort_.eind);
}

bool Dumo::verzamelen(platform::Poort& p, std::string& antwoord, int stap_ms, std::int64_t begin) {
  do {
    antwoord += p.Input();
    if (stap_ms > 0) klok().slapen(stap_ms);
    if (antwoord.size() >= kAntwoordLimiet || klok().ms() - begin >= kAntwoordLimietMs) return false;
  } while (p.InBufferCount() >= 1);
  return true;
}

Dumo::Afloop Dumo::wisselen(Waarde& tekst) {
  auto& p = poort("voeruit1");
  if (!p.PortOpen()) return Afloop::dicht;
  if (antwoord_lengte == "0" || antwoord_lengte == "1") {
    // a command, answered with an acknowledgement or nothing, waits for the line
    lijn_voor_schrijven(p);
  } else if (!vrij_voor_verzoek(p)) {
    // an earlier reply is still owed: nothing goes, as after a reply that did not come
    tekst = Waarde(kMislukt);
    return Afloop::stil;
  }
  // what is left of an earlier exchange (also the reply to text) is no reply to this one
  static_cast<void>(p.Input());
  p.Output(std::string(1, kAck));
  for (char c : opdracht) p.Output(std::string(1, c));
  const auto begin = klok().ms();
  klok().slapen(kWachtMs);
  if (antwoord_lengte == "0") return Afloop::verzonden;

  if (opdracht == soort_.afstandsvraag || opdracht == soort_.hellingvraag) return waarde_lezen(p, begin, tekst);

  std::string a;
  bool heel = verzamelen(p, a, soort_.stap_ms, begin);
  if (a.empty() && heel && antwoord_lengte == "1") {
    // a slow line's acknowledgement is awaited as long as it is owed: it makes the command done
    const auto laat = bevestiging_afwachten(
        p, [](const std::string& b) -> std::size_t { return b.find_first_of(std::string{kAck, kNak}) != std::string::npos; },
        kWachtMs, {}, begin);
    if (laat) {
      a = *laat;
      heel = verzamelen(p, a, soort_.stap_ms, klok().ms());
    }
  }
  if (a.empty() || !heel) {
    melding(kader::tekst::antwoord_te_kort() + " (" + antwoord_lengte + "):" + std::to_string(p.InBufferCount()));
    tekst = Waarde(kMislukt);
    // a command the unit did not acknowledge did not reach it: its caller shows that
    if (antwoord_lengte == "1") schrijven_mislukt();
    return Afloop::stil;
  }
  if (a[0] == kNak) {
    melding(kader::tekst::niet_aanvaard());
    if (soort_.nak_terug) p.Output(std::string(1, kNak));
    // a command the unit refused did not take effect: its caller shows that
    if (antwoord_lengte == "1") schrijven_geweigerd(kader::tekst::niet_aanvaard());
    return Afloop::geweigerd;
  }
  if (antwoord_lengte == "1") {
    tekst = Waarde(std::string());
    p.Output(std::string(1, kAck));
    return Afloop::antwoord;
  }
  if (!soort_.statusvraag.empty() && opdracht == soort_.statusvraag) {
    tekst = Waarde(a.size() == 13 && a[0] == kAck ? std::to_string(vier_bytes(a, 8)) : std::string());
  } else if (a.size() > 7) {
    tekst = Waarde(a.substr(6));
  }
  p.Output(std::string(1, kAck));
  if (antwoord_lengte == "13" && !soort_.nieuwer) {
    // the group follows the acknowledgement
    if (!verzamelen(p, a, kGroepStapMs, begin)) {
      melding(kader::tekst::antwoord_te_kort() + " (" + antwoord_lengte + "):" + std::to_string(p.InBufferCount()));
      tekst = Waarde(kMislukt);
      return Afloop::stil;
    }
    tekst = Waarde(a);
    p.Output(std::string(1, kAck));
  }
  return Afloop::antwoord;
}

std::vector<std::optional<char>> Dumo::waardeantwoord() const {
  // ACK and a frame of this unit's layout holding only the four bytes of the value: the older unit
  // repeats the query's header bytes, the newer one answers in its query layout (192) with the
  // query's function before the value. Any other frame answers another request.
  const std::optional<char> vrij;  // a value byte, or a header byte the unit need not repeat
  std::vector<std::optional<char>> patroon = {kAck, soort_.begin};
  if (soort_.nieuwer)
    patroon.insert(patroon.end(), {vrij, opdracht[2], 5, 0, opdracht[5]});
  else
    patroon.insert(patroon.end(), {opdracht[1], opdracht[2], 4, 0});
  patroon.insert(patroon.end(), 4, vrij);
  patroon.push_back(soort_.eind);
  return patroon;
}

Dumo::Afloop Dumo::waarde_lezen(platform::Poort& p, std::int64_t begin, Waarde& tekst) {
  const auto patroon = waardeantwoord();
  const auto past = [&](const std::string& a, std::size_t i, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
      if (patroon[k] && a[i + k] != *patroon[k]) return false;
    return true;
  };
  enum class Oordeel { onvolledig, geweigerd, heel };
  // The reply to this query in what came: bytes of a chattering unit before it and any frame that
  // answers another request are passed over; a NAK outside a reply is the refusal.
  const auto beoordelen = [&](const std::string& a, std::size_t& van) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == kNak) return Oordeel::geweigerd;
      const std::size_t n = std::min(patroon.size(), a.size() - i);
      if (!past(a, i, n)) continue;
      van = i;
      // a reply begun but not yet whole: what follows belongs to it
      return n == patroon.size() ? Oordeel::heel : Oordeel::onvolledig;
    }
    return Oordeel::onvolledig;
  };
  std::string a;
  std::size_t van = 0;
  Oordeel oordeel = Oordeel::onvolledig;
  for (;;) {
    a += p.Input();
    oordeel = beoordelen(a, van);
    const auto over = kWaardewachtMs - (klok().ms() - begin);
    if (oordeel != Oordeel::onvolledig || over <= 0 || a.size() >= kAntwoordLimiet) break;
    p.wacht_op_invoer(1, static_cast<int>(over));
  }
  switch (oordeel) {
    case Oordeel::geweigerd:
      melding(kader::tekst::niet_aanvaard());
      if (soort_.nak_terug) p.Output(std::string(1, kNak));
      return Afloop::geweigerd;
    case Oordeel::onvolledig:
      // the reply may still come: it must not pass for the next one
      onbeantwoord(
          [patroon](const std::string& b) -> std::size_t {
            // a NAK, or the whole frame of this query's reply
            if (b.find(kNak) != std::string::npos) return 1;
            for (std::size_t i = 0; i + patroon.size() <= b.size(); ++i) {
              std::size_t k = 0;
              while (k < patroon.size() && (!patroon[k] || b[i + k] == *patroon[k])) ++k;
              if (k == patroon.size()) return 1;
            }
            return 0;
          },
          kWaardewachtMs, a);
      melding(kader::tekst::antwoord_te_kort() + " (" + antwoord_lengte + "):" + std::to_string(a.size()));
      tekst = Waarde(kMislukt);
      return Afloop::stil;
    case Oordeel::heel: break;
  }
  beantwoord();
  tekst = Waarde(met_teken(vier_bytes(a, van + patroon.size() - 5)) / 100);
  p.Output(std::string(1, kAck));
  return Afloop::antwoord;
}

void Dumo::voeruit1(Waarde& tekst) {
  uitwisseling([&] { wisselen(tekst); });
}

Dumo::Afloop Dumo::zenden(const std::string& frame, const std::string& lengte, Waarde& tekst) {
  opdracht = frame;
  antwoord_lengte = lengte;
  return wisselen(tekst);
}

void Dumo::commando(const std::string& lid) {
  uitwisseling([&] {
    for (const auto& c : commandos()) {
      if (lid != c.lid) continue;
      const auto& frame = soort_.nieuwer ? c.nieuwer : c.nieuw;
      if (!frame) break;
      Waarde t = std::string();
      zenden(*frame, "1", t);
      return;
    }
    ontbreekt(lid);
  });
}

void Dumo::alleen(bool nieuwer, const std::string& lid) const {
  if (soort_.nieuwer != nieuwer) ontbreekt(lid);
}

void Dumo::veld_wissel(Waarde& veldnummer) {
  uitwisseling([&] {
    alleen(true, "veld_wissel");
    const int n = platform::als_byte(veldnummer.getal(), "veld_wissel");
    Waarde t = std::string();
    zenden(kader(0, 192, b({31, n})), "1", t);
  });
}

void Dumo::statusregel1(Waarde& tekst) {
  uitwisseling([&] {
    const std::string t = platform::overlay_tekst(tekst.tekst());
    if (t.size() > 254)
      throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "statusregel1 " + std::to_string(t.size())));
    Waarde leeg = std::string();
    zenden(kader(0, 192, std::string(1, 6) + t), "1", leeg);
  });
}

std::optional<std::string> Dumo::positie(Waarde& x, Waarde& y) {
  const double kolom = x.getal();
  if (!(kolom >= 1 && kolom <= kKolommen)) {
    melding("X: (1-40): " + x.tekst());
    return std::nullopt;
  }
  const double regel = y.getal();
  if (!(regel >= 1 && regel <= kRegels)) {
    melding("Y: (1-22): " + y.tekst());
    return std::nullopt;
  }
  y = Waarde(regel - 1);
  x = Waarde(kolom - 1);
  return b({static_cast<int>(platform::afronden_even(kolom - 1)), static_cast<int>(platform::afronden_even(regel - 1))});
}

void Dumo::cursor_zenden(const std::string& positie) {
  Waarde t = std::string();
  if (soort_.nieuwer)
    zenden(kader(0, 192, std::string(1, 19) + positie), "1", t);
  else
    zenden(kader(28, 0, positie), "1", t);
}

void Dumo::Cursor_positie(Waarde& x, Waarde& y) {
  uitwisseling([&] {
    if (const auto p = positie(x, y)) cursor_zenden(*p);
  });
}

void Dumo::ZetTekst(Waarde& tekst) {
  uitwisseling([&] {
    const std::string t = platform::overlay_tekst(tekst.tekst());
    tekst = Waarde(std::string());
    zenden(t, "0", tekst);
  });
}

void Dumo::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  uitwisseling([&] {
    // the caller's x and y stay as they are
    Waarde kolom = x, regel = y;
    const auto p = positie(kolom, regel);
    // a refused position writes nothing: the text would land wherever the cursor stood
    if (!p) return;
    cursor_zenden(*p);
    ZetTekst(tekst);
  });
}

Waarde Dumo::meting(const std::string& vraag) {
  return uitwisseling([&] {
    Waarde t = std::string();
    const Afloop a = zenden(vraag, "11", t);
    if (a == Afloop::dicht) return Waarde(std::string());
    // a refused, short or missing reply is no value: the program asks for it by hand
    if (t.soort() != Waarde::Soort::getal) return Waarde(-999.0);
    return t;
  });
}

Waarde Dumo::afstand() {
  return meting(soort_.afstandsvraag);
}

Waarde Dumo::helling_instant() { return meting(soort_.hellingvraag); }

void Dumo::afstand(Waarde& waarde) {
  uitwisseling([&] {
    const double gezet = presetwaarde(waarde, "afstand");
    const std::string bytes = presetbytes(gezet, "afstand");
    voorzetten_nagaan(
        [&] {
          Waarde t = std::string();
          if (soort_.nieuwer)
            zenden(kader(0, 192, std::string(1, 0) + bytes), "1", t);
          else
            zenden(kader(64, 2, bytes), "1", t);
        },
        [&]() -> std::optional<double> {
          const Waarde w = afstand();
          if (w.soort() != Waarde::Soort::getal || w.getal() == -999) return std::nullopt;
          return w.getal();
        },
        std::round(gezet * 100) / 100, 0.004);
  });
}

Waarde Dumo::helling_status() {
  return uitwisseling([&] {
    alleen(false, "helling_status");
    Waarde t = std::string();
    zenden(soort_.statusvraag, "11", t);
    return t;
  });
}

void Dumo::helling_start_profiel(Waarde& afst) {
  uitwisseling([&] {
    alleen(false, "helling_start_profiel");
    const std::string bytes = presetbytes(presetwaarde(afst, "helling_start_profiel"), "helling_start_profiel");
    Waarde t = std::string();
    zenden(kader(139, 2, b({3, 1}) + bytes), "1", t);
  });
}

void Dumo::helling_lees_groep(Waarde& aantal, Waarde& tekst) {
  uitwisseling([&] {
    alleen(false, "helling_lees_groep");
    const double n = platform::afronden_even_getal(aantal.getal());
    if (!(n >= 0 && n < 65536))
      throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "helling_lees_groep " + aantal.tekst()));
    if (n == 0) return;
    const int waarde = static_cast<int>(n);
    tekst = Waarde(std::string());
    zenden(kader(7, 2, b({waarde % 256, waarde / 256})), "13", tekst);
  });
}

void Dumo::helling_stop_profiel() {
  commando("helling_stop_profiel");
}

void Dumo::videotijd(Waarde& tekst) {
  uitwisseling([&] {
    alleen(false, "videotijd");
    const std::string t = tekst.tekst();
    std::vector<std::string> velden(1);
    for (char c : t) {
      if (c == ':')
        velden.emplace_back();
      else
        velden.back().push_back(c);
    }
    if (velden.size() < 4) {
      melding(kader::tekst::vorm_fout());
      return;
    }
    std::string data;
    for (int i = 0; i < 4; ++i) {
      const auto g = platform::punt_of_komma_getal(velden[static_cast<std::size_t>(i)]);
      if (!g) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, "videotijd " + t));
      data.push_back(static_cast<char>(platform::als_byte(*g, "videotijd")));
    }
    Waarde leeg = std::string();
    zenden(kader(66, 2, data), "1", leeg);
  });
}

Waarde Dumo::DE_ID() {
  return uitwisseling([&] {
    Waarde t = std::string();
    zenden(soort_.nieuwer ? b({1, 1, 192, 1, 0, 0, 4}) : b({2, 0, 2, 0, 0, 3}), "var", t);
    return t;
  });
}

}  // namespace dumo
