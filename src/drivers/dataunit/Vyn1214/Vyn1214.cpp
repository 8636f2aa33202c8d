#include "drivers/dataunit/Vyn1214/Vyn1214.h"
#include "platform/apparaatfouten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vyn {
namespace {
constexpr char STX = 0x02, ETX = 0x03, EOT = 0x04, ACK = 0x06, NAK = 0x15;
constexpr int kVast = 227;    // the parameter bytes of the fixed commands
constexpr int kUit = 128;     // both parameter bytes of an item switched off
constexpr int kWissen = 54;   // clearing the overlay: ten times the pacing
constexpr int kBuffer = 122;  // the measurement buffer's values: the unit's sum is not checked
// A collection that goes on past both of these is a unit that does not stop sending.
constexpr std::int64_t kVerzamelgrensMs = 2000;
constexpr std::size_t kVerzamelgrensBytes = 4096;
const std::string kError = "error";
const std::string kMislukt = "-999";

// The commands without arguments: member, command byte, row byte, column byte.
struct Vast {
  const char* lid;
  int commando, rij, kolom;
};
const Vast kVaste[] = {
    {"overlay_aan", 55, 154, 168},
    {"overlay_uit", 55, kUit, kUit},
    {"herstart_DE", 49, kVast, kVast},
    {"Default_setup", 57, kVast, kVast},
    {"cursor_uit", 53, kUit, kUit},
    {"schermwissen", kWissen, kVast, kVast},
    {"SchermWissen_totaal", kWissen, kUit, kUit},
    {"tekst_met_achtergrond", 56, 154, 168},
    {"tekst_zonder_achtergrond", 56, kUit, kUit},
    {"tijd_uit", 64, kUit, kUit},
    {"datum_uit", 66, kUit, kUit},
    {"afstand_uit", 82, kUit, kUit},
    {"helling_uit", 100, kUit, kUit},
    {"helling2_uit", 101, kUit, kUit},
};

[[noreturn]] void ongeldig(const std::string& lid, const std::string& waarde) {
  throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, lid + " " + waarde));
}

// The last four characters of "0000" followed by `n`.
std::string vier_cijfers(long n) {
  const std::string t = "0000" + std::to_string(n);
  return t.substr(t.size() - 4);
}

std::string hex2(unsigned n) {
  char b[4];
  std::snprintf(b, sizeof b, "%02X", n & 0xFF);
  return b;
}
}  // namespace

std::string controlesom(const std::string& tekst) {
  unsigned som = 0;
  for (unsigned char c : tekst) som += c;
  som &= 0xFFFF;
  return hex2(som / 256) + hex2(som % 256);
}

std::string vyn_frame(int commando, int rij, int kolom, const std::string& tekst) {
  std::string f{STX, static_cast<char>(commando), static_cast<char>(rij), static_cast<char>(kolom)};
  f += tekst;
  f.push_back(ETX);
  f += controlesom(f);
  f.push_back(EOT);
  return f;
}

const std::vector<Plaatsing>& plaatsingen() {
  static const std::vector<Plaatsing> t = {
      {"zettekst_x_y", 52, 1, 40, 1, 26}, {"Cursor_positie", 53, 1, 40, 1, 26}, {"tijd_aan", 64, 3, 28, 1, 25},
      {"datum_aan", 66, 3, 28, 1, 25},    {"afstand_positie", 82, 3, 31, 1, 25}, {"helling_aan", 100, 3, 31, 1, 26},
      {"helling2_aan", 101, 3, 31, 1, 26},
  };
  return t;
}

clsVyn::clsVyn(std::function<void(platform::Component&)> venster, platform::Klok& klok, Tijdbron tijd)
    : Kader(vyn_rij(std::move(venster)), klok), tijd_(std::move(tijd)) {}

void clsVyn::wachten(std::int64_t ms) {
  const auto begin = klok().ms();
  for (auto verstreken = klok().ms() - begin; verstreken < ms; verstreken = klok().ms() - begin)
    klok().slapen(static_cast<int>(ms - verstreken));
}

void clsVyn::voeruit(Waarde& tekst) {
  uitwisseling([&] { uitvoeren(tekst); });
}

clsVyn::Uitkomst clsVyn::uitvoeren(Waarde& tekst) {
  auto& p = poort("voeruit");
  if (!p.PortOpen()) return Uitkomst::dicht;
  const bool data_ = antwoordsoort != "1";
  const std::string kop_{ACK, STX, static_cast<char>(commando)};
  // ACK (with the answer to this command when it carries data) or NAK
  const auto heel_ = [data_, kop_](const std::string& a) -> std::size_t {
    // the unit's first ACK or NAK tells; a NAK among the data bytes after the ACK is none
    const auto o = a.find_first_of(std::string{ACK, NAK});
    if (o == std::string::npos) return 0;
    if (a[o] == NAK || !data_) return 1;
    const auto b = a.find(kop_);
    return b != std::string::npos && a.find(EOT, b) != std::string::npos;
  };
  if (antwoordsoort == "1") {
    // a command, answered with an acknowledgement, waits for the line
    lijn_voor_schrijven(p);
  } else if (!vrij_voor_verzoek(p)) {
    // an earlier answer is still owed: nothing goes, as after a unit that gave none
    melding(kader::tekst::geen_reactie());
    return Uitkomst::stil;
  }
  // what an earlier exchange left behind is no answer to this frame
  static_cast<void>(p.Input());
  p.Output(bericht);
  const auto verzonden = klok().ms();
  const auto w = std::llround(vertraging_ * 1000.0 * (commando == kWissen ? 10 : 1));
  const bool dubbel = antwoordsoort == "2";
  const bool data = antwoordsoort != "1";
  // an answer slower than the limit by a pass of a long pacing is still taken
  const auto grens = std::max<std::int64_t>(kVerzamelgrensMs, w * (dubbel ? 5 : 3));
  wachten(w);

  std::string antwoord;
  bool eindeloos = false;
  for (int leeg = 0; antwoord.empty();) {
    // Collected until the answer to this frame came whole or the line went quiet: on a line that
    // chatters without pause, waiting for quiet would pass over an answer that came in time.
    do {
      antwoord += p.Input();
      wachten(w);
      if (dubbel) wachten(w);
      if (heel_(antwoord) > 0) break;
      if (antwoord.size() >= kVerzamelgrensBytes || klok().ms() - verzonden >= grens) {
        eindeloos = p.InBufferCount() >= 1;
        break;
      }
    } while (p.InBufferCount() >= 1);
    if (eindeloos) break;
    if (antwoord.empty() && ++leeg == 5) {
      if (!data) {
        // a slow line's acknowledgement is awaited as long as it is owed: it makes the command done
        if (auto laat = bevestiging_afwachten(p, heel_, static_cast<int>(grens), {}, verzonden)) {
          antwoord = *laat;
          break;
        }
        melding(kader::tekst::geen_reactie());
        // a command the unit did not acknowledge did not reach it: its caller shows that
        schrijven_mislukt();
      }
      melding(kader::tekst::geen_reactie());
      onbeantwoord(heel_, static_cast<int>(grens));
      return Uitkomst::stil;
    }
  }
  if (eindeloos) {
    // an answer without end counts as damaged; on a chattering line the answer to this frame may
    // still come, and must not pass for the next one's
    if (heel_(antwoord) == 0) onbeantwoord(heel_, static_cast<int>(grens), antwoord);
    if (!data) schrijven_mislukt();
    p.Output(std::string(1, NAK));
    tekst = Waarde(kError);
    return Uitkomst::eindeloos;
  }
  // the unit's ACK or NAK, past the bytes of a chattering unit before it
  const auto oordeel = antwoord.find_first_of(std::string{ACK, NAK});
  const bool geweigerd = oordeel != std::string::npos ? antwoord[oordeel] == NAK : antwoord[0] == NAK;
  if (!data) {
    if (geweigerd) {
      // a command the unit refused did not take effect: its caller shows that
      melding(kader::tekst::niet_aanvaard());
      schrijven_geweigerd(kader::tekst::niet_aanvaard());
    }
    return Uitkomst::gedaan;
  }
  if (geweigerd) {
    melding(kader::tekst::niet_aanvaard());
    tekst = Waarde(kError);
  } else {
    // The answer to this command: ACK, STX, the command, its data, ETX, the sum and EOT. Bytes a
    // chattering unit sent around it are no part of it; the late answer to another command is
    // none.
    const std::string kop{ACK, STX, static_cast<char>(commando)};
    const auto begin = antwoord.find(kop);
    const auto eind = begin == std::string::npos ? std::string::npos : antwoord.find(EOT, begin);
    if (eind == std::string::npos) {
      melding(kader::tekst::antwoord_te_kort());
      p.Output(std::string(1, NAK));
      tekst = Waarde(kError);
      onbeantwoord(heel_, static_cast<int>(grens), antwoord);
      return Uitkomst::mislukt;
    }
    antwoord = antwoord.substr(begin, eind + 1 - begin);
  }
  if (antwoord.size() < 7) {
    melding(kader::tekst::antwoord_te_kort());
    p.Output(std::string(1, NAK));
    tekst = Waarde(kError);
    return Uitkomst::mislukt;
  }
  const std::string binnen = antwoord.substr(1, antwoord.size() - 2);
  const std::string ontvangen = binnen.substr(binnen.size() - 4);
  const std::string berekend = commando == kBuffer ? ontvangen : controlesom(binnen.substr(0, binnen.size() - 4));
  if (berekend != ontvangen) {
    melding(kader::tekst::controlegetal_fout());
    p.Output(std::string(1, NAK));
    tekst = Waarde(kError);
    return Uitkomst::mislukt;
  }
  // an answer of 7 or 8 characters leaves no room for data: the data text is empty
  tekst = Waarde(binnen.size() > 7 ? binnen.substr(2, binnen.size() - 7) : std::string());
  p.Output(std::string(1, ACK));
  p.Output(std::string(1, ACK));
  return Uitkomst::gedaan;
}

clsVyn::Uitkomst clsVyn::zenden(int bevel, int rij, int kolom, const std::string& tekst, const std::string& soort,
                                Waarde& antwoord) {
  commando = bevel;
  bericht = vyn_frame(bevel, rij, kolom, tekst);
  antwoordsoort = soort;
  return uitvoeren(antwoord);
}

void clsVyn::vast(const std::string& lid) {
  uitwisseling([&] {
    const auto it = std::find_if(std::begin(kVaste), std::end(kVaste), [&](const Vast& v) { return lid == v.lid; });
    if (it == std::end(kVaste)) ontbreekt(lid);
    Waarde t;
    zenden(it->commando, it->rij, it->kolom, {}, "1", t);
  });
}

void clsVyn::geplaatst(const std::string& lid, Waarde& x, Waarde& y, const std::string& tekst) {
  uitwisseling([&] {
    const auto& t = plaatsingen();
    const auto it = std::find_if(t.begin(), t.end(), [&](const Plaatsing& p) { return lid == p.lid; });
    if (it == t.end()) ontbreekt(lid);
    const double kolom = kader::getal_argument(x, lid), rij = kader::getal_argument(y, lid);
    auto bereik = [](const char* as, int van, int tot) {
      return std::string(as) + ": (" + std::to_string(van) + "-" + std::to_string(tot) + "): ";
    };
    if (!(kolom >= it->x_min && kolom <= it->x_max)) return melding(bereik("X", it->x_min, it->x_max) + platform::blanco_teken(kolom));
    if (!(rij >= it->y_min && rij <= it->y_max)) return melding(bereik("Y", it->y_min, it->y_max) + platform::blanco_teken(rij));
    Waarde antwoord;
    zenden(it->commando, 128 + static_cast<int>(platform::afronden_even(rij)),
           128 + static_cast<int>(platform::afronden_even(kolom)), tekst, "1", antwoord);
  });
}

void clsVyn::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  if (tekst.soort() == Waarde::Soort::getal) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, "zettekst_x_y"));
  // a control byte in the text would end the frame at the unit
  geplaatst("zettekst_x_y", x, y, platform::overlay_tekst(tekst.tekst()));
}

void clsVyn::tijd_aan(Waarde& x, Waarde& y) {
  geplaatst("tijd_aan", x, y, tijd_().time().toString("hh:mm:ss").toStdString());
}

void clsVyn::datum_aan(Waarde& x, Waarde& y) {
  geplaatst("datum_aan", x, y, tijd_().date().toString("dd-MM-yy").toStdString());
}

void clsVyn::schermwissen() {
  uitwisseling([&] {
    vast("schermwissen");
    wachten(200);
  });
}

Waarde clsVyn::DE_ID() {
  return uitwisseling([&] {
    Waarde t = std::string();
    zenden(33, kVast, kVast, {}, "2", t);
    return t;
  });
}

Waarde clsVyn::lezen(int bevel) {
  return uitwisseling([&] {
    Waarde t = std::string();
    const auto u = zenden(bevel, kVast, kVast, {}, "2", t);
    if (u == Uitkomst::stil || t.tekst() == kError) return Waarde(kMislukt);
    return t;
  });
}

Waarde clsVyn::afstand() {
  return uitwisseling([&] {
    Waarde t = std::string();
    for (int frames = 1;; ++frames) {
      const auto u = zenden(84, kVast, kVast, {}, "2", t);
      if (u == Uitkomst::dicht) return t;
      // a silent or endless unit is not asked again
      if (u == Uitkomst::stil || u == Uitkomst::eindeloos) return Waarde(kMislukt);
      if (t.tekst() != kError) break;
      if (frames == 3) return Waarde(kMislukt);
    }
    std::string a = t.tekst();
    std::replace(a.begin(), a.end(), ',', '.');
    return Waarde(a);
  });
}

void clsVyn::afstand(Waarde& waarde) {
  uitwisseling([&] {
    double meters = 0;
    if (waarde.soort() == Waarde::Soort::getal) {
      meters = waarde.getal();
    } else {
      const auto g = platform::punt_of_komma_getal(waarde.tekst());
      if (!g) ongeldig("afstand", waarde.tekst());
      meters = *g;
    }
    if (!std::isfinite(meters) || std::fabs(meters) >= 1e9) ongeldig("afstand", waarde.tekst());
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", meters);
    std::string t = b;
    if (t == "-0.00") t = "0.00";
    const double gezet = std::strtod(b, nullptr);
    std::replace(t.begin(), t.end(), '.', ',');
    voorzetten_nagaan(
        [&] {
          Waarde antwoord;
          zenden(82, kVast, kVast, t, "1", antwoord);
        },
        [&]() -> std::optional<double> { return platform::punt_of_komma_getal(afstand().tekst()); }, gezet, 0.004);
  });
}

void clsVyn::waarden_uit_hellingsbuffer(int& n, std::string& tekst) {
  uitwisseling([&] {
    if (n < 0) ongeldig("waarden_uit_hellingsbuffer", std::to_string(n));
    Waarde t = vier_cijfers(n);
    // the buffer's values come with single waits
    zenden(kBuffer, kVast, kVast, t.tekst(), "3", t);
    tekst = t.tekst() == kError ? kMislukt : t.tekst();
  });
}

Waarde clsVyn::helling_groep() {
  return uitwisseling([&] {
    Waarde aantal = std::string();
    const auto u = zenden(123, kVast, kVast, {}, "2", aantal);
    if (u == Uitkomst::dicht) return Waarde(std::string());
    // no count, no values: the buffer is not asked for a count it never reported
    if (u == Uitkomst::stil || aantal.tekst() == kError) return Waarde(kMislukt);
    const auto n = platform::afronden_even(platform::leidend_getal(aantal.tekst()));
    if (n < -32768 || n > 32767) throw platform::Apparaatfout("Overflow: helling_groep");
    int i = static_cast<int>(n);
    std::string t;
    waarden_uit_hellingsbuffer(i, t);
    return Waarde(t);
  });
}

void clsVyn::hellingmeting_start(Waarde& tekst) {
  uitwisseling([&] {
    double interval = tekst.soort() == Waarde::Soort::tekst ? platform::leidend_getal(tekst.tekst()) : tekst.getal();
    if (interval == 0) interval = 100;
    if (!(interval >= 1 && interval <= 9999 && interval == std::floor(interval)))
      ongeldig("hellingmeting_start", tekst.tekst());
    tekst = Waarde(vier_cijfers(static_cast<long>(interval)) + ":2");
    Waarde antwoord;
    zenden(121, kVast, kVast, tekst.tekst(), "1", antwoord);
  });
}

void clsVyn::hellingmeting_stop() {
  uitwisseling([&] {
    Waarde antwoord;
    zenden(121, kVast, kVast, "0000:1", "1", antwoord);
    zenden(121, kVast, kVast, "0000:2", "1", antwoord);
  });
}

}  // namespace vyn
