#include "drivers/dataunit/Zandrift/Zandrift.h"

#include "platform/settings.h"
#include "platform/apparaatfouten.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace zandrift {
namespace {
constexpr char STX = 0x02;
// The commands the unit answers with data; every other one is a command without a reply to take.
bool is_vraag(const std::string& s) {
  return s == "tekst" || s == "afstand" || s == "helling_groep" || s == "helling_instant" || s == "pointers" ||
         s == "helling_calibaratie_data";
}
constexpr char LF = 0x0A;
constexpr int kHerhalingen = 5;
const std::string kMislukt = "-999";

std::string regel(const std::string& opdracht) { return std::string(1, STX) + opdracht + LF; }

// A number argument of a late-bound call: a number as itself, a text by its leading number with
// "." as point.
double getal(const Waarde& w) { return w.getal(); }

// A value the user typed, a number or a text with "." or ","; another text is an error.
double waarde_lezen(const Waarde& w, const std::string& lid) {
  if (w.soort() != Waarde::Soort::tekst) return w.getal();
  const auto g = platform::punt_of_komma_getal(w.tekst());
  if (!g || !std::isfinite(*g)) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, lid + " \"" + w.tekst() + "\""));
  return *g;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') + 1 - b);
}

// The positions (from 0) of the "_" in an answer.
std::vector<std::size_t> streepjes(const std::string& a) {
  std::vector<std::size_t> v;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] == '_') v.push_back(i);
  return v;
}

// The whole reply to command `opdracht` ("5:") in what came: from its echo ("5:_") up to and with
// the first CR LF after it. Chatter around it, a reply cut short or the reply to another command
// gives none.
std::optional<std::string> antwoord_van(const std::string& ontvangen, const std::string& opdracht) {
  const std::string echo = opdracht + "_";
  for (auto i = ontvangen.find(echo); i != std::string::npos; i = ontvangen.find(echo, i + 1)) {
    const auto eind = ontvangen.find("\r\n", i);
    if (eind == std::string::npos) return std::nullopt;
    const std::string a = ontvangen.substr(i, eind + 2 - i);
    // a reply holds no second echo: the first was cut short
    if (a.find(echo, 1) == std::string::npos) return a;
  }
  return std::nullopt;
}

// How many whole answers to `opdracht` came.
std::size_t antwoorden_tellen(const std::string& ontvangen, const std::string& opdracht) {
  std::size_t aantal = 0;
  for (std::string rest = ontvangen;;) {
    const auto a = antwoord_van(rest, opdracht);
    if (!a) return aantal;
    ++aantal;
    rest.erase(0, rest.find(*a) + a->size());
  }
}

// The first capital "M" counted from 1, 0 when there is none; the answer is whole from 10 on.
bool afstand_compleet(const std::string& a) {
  const auto m = a.find('M');
  return m != std::string::npos && m + 1 >= 10;
}

// The live fields: their code and the last column from which they fit.
struct Veld {
  const char* lid;
  const char* code;
  int max_x;
};
constexpr std::array<Veld, 7> kVelden{{
    {"datum_positie", "\\D", 30},
    {"tijd_positie", "\\T", 32},
    {"afstand_positie", "\\C", 30},
    {"paginanummer_positie", "\\P", 38},
    {"barcode_positie", "\\B", 30},
    {"helling_positie", "\\I", 32},
    {"sync_positie", "\\S", 32},
}};
}  // namespace

std::string vast(double d, int heel, int decimalen) {
  std::int64_t schaal = 1;
  for (int i = 0; i < decimalen; ++i) schaal *= 10;
  const auto n = static_cast<std::int64_t>(std::llround(std::fabs(d) * static_cast<double>(schaal)));
  std::string g = std::to_string(n / schaal);
  if (static_cast<int>(g.size()) < heel) g.insert(0, static_cast<std::size_t>(heel) - g.size(), '0');
  std::string uit = (d < 0 && n > 0 ? "-" : "") + g;
  if (decimalen > 0) {
    std::string f = std::to_string(n % schaal);
    f.insert(0, static_cast<std::size_t>(decimalen) - f.size(), '0');
    uit += "." + f;
  }
  return uit;
}

std::string hellinghoek(double r) {
  const double g = r / 256 * 36 - 18;
  // the unit's own constant for pi, as the angles it has always shown were computed
  const double hoek = std::atan(g / 100) / 3.141593 * 180;
  return vast(hoek, 2, 2);
}

std::optional<std::string> regel_uit_antwoord(const std::string& a, const std::string& regel) {
  const auto eerste = a.find('_');
  if (eerste == std::string::npos) return std::nullopt;
  const auto tweede = a.find('_', eerste + 1);
  if (tweede == std::string::npos) return std::nullopt;
  // positions counted from 1 as the answer's layout is described
  const std::size_t n = a.size(), b = tweede + 1, m = regel.size();
  if (n <= b + m + 1) return std::string();
  return a.substr(b, n - b - 2);
}

clsZandrift::clsZandrift(std::function<void(platform::Component&)> venster, platform::Klok& klok)
    : Kader(kader::klassenrij("clsZandrift", std::move(venster)), klok), wachttijd(kader::overwacht_lezen()) {}

int clsZandrift::wacht_ms() const {
  // a stored wait beyond ten minutes is taken as ten minutes: every wait keeps a limit
  const double ms = std::min(wachttijd * 1000, 600000.0);
  return ms > 0 ? static_cast<int>(std::lround(ms)) : 0;
}

std::string clsZandrift::pagina() {
  const std::string t = platform::GetSetting("Kartodel", "Zandrift", "Pagina", "7");
  const auto p = platform::punt_of_komma_getal(t);
  if (!p || *p < 0 || *p > 32767 || *p != std::floor(*p))
    throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, "Kartodel\\Zandrift\\Pagina \"" + t + "\""));
  return platform::getal_tekst(*p);
}

void clsZandrift::voeruit(Waarde& tekst) {
  uitwisseling([&] {
    auto& p = poort("voeruit");
    if (!p.PortOpen()) return;
    const bool vraag = is_vraag(commando_soort);
    if (!vraag) {
      // a command waits for the line
      lijn_voor_schrijven(p);
    } else if (!vrij_voor_verzoek(p)) {
      // an earlier reply is still owed: nothing goes, and nothing came for this command
      const std::string& s = commando_soort;
      tekst = Waarde(s == "afstand"                                  ? std::string(kMislukt)
                     : s == "helling_instant" || s == "helling_groep" ? std::string(kHellingFout)
                                                                      : std::string());
      return;
    }
    klok().slapen(wacht_ms());
    // what came before is no answer to this command
    tekst = Waarde(p.Input());
    p.Output(zendregel);
    const std::string& s = commando_soort;
    if (!vraag) {
      tekst = Waarde(p.Input());
      return;
    }
    klok().slapen(wacht_ms());
    tekst = Waarde(p.Input());
    if (s == "afstand") afstand_controleren(p, tekst);
    if (s == "helling_instant" || s == "helling_groep") helling_controleren(p, tekst);
  });
}

bool clsZandrift::herhalen(platform::Poort& p, Waarde& tekst, const std::function<bool(const std::string&)>& compleet) {
  // the reply to the command sent, taken whole from what came; each repeat adds what came since
  const std::string opdracht = zendregel.substr(1, zendregel.size() - 2);
  std::string ontvangen = tekst.tekst();
  const auto heel = [&] {
    const auto a = antwoord_van(ontvangen, opdracht);
    if (!a || !compleet(*a)) return false;
    tekst = Waarde(*a);
    return true;
  };
  // every repeat is a request of its own: the answers to those not taken are still to come
  std::size_t verzonden = 1;
  const auto uitstaand_laten = [&](std::string rest, std::size_t aantal, int stilte_ms) {
    // a reply cut short with a long pause frees the line only once every repeat had its reply:
    // the reply to the last repeat, late and cut by pauses of a few waits, is owed the recovery
    // time and a whole read's waits more
    onbeantwoord([opdracht](const std::string& a) { return antwoorden_tellen(a, opdracht); },
                 (kHerhalingen + 2) * wacht_ms(), std::move(rest), aantal, true,
                 kader::kHerstelMs + (kHerhalingen + 2) * wacht_ms(), stilte_ms);
  };
  const auto genomen = [&] {
    const auto a = antwoord_van(ontvangen, opdracht);
    const auto plaats = ontvangen.find(*a);
    const std::string rest = ontvangen.substr(plaats + a->size());
    // the replies come in order: every reply begun before the one taken answered an earlier
    // request, whole or cut short; only the requests after those still owe theirs
    std::size_t begonnen = 0;
    for (auto i = ontvangen.find(opdracht); i < plaats; i = ontvangen.find(opdracht, i + 1)) ++begonnen;
    // (the unit answers in order: after the reply taken, the next begins within two of its waits,
    // the first repeat's spacing; a line quiet for twice that lost the requests still owed)
    if (verzonden > 1 + begonnen) uitstaand_laten(rest, verzonden - 1 - begonnen, 4 * wacht_ms());
    return true;
  };
  if (heel()) return genomen();
  // the window stays live during this wait: the exchange runs on the object's own thread
  klok().slapen(wacht_ms());
  for (int i = 0; i < kHerhalingen; ++i) {
    p.Output(zendregel);
    ++verzonden;
    klok().slapen(wacht_ms());
    ontvangen += p.Input();
    if (heel()) return genomen();
  }
  uitstaand_laten(ontvangen, verzonden, 0);
  return false;
}

void clsZandrift::afstand_controleren(platform::Poort& p, Waarde& tekst) {
  if (!herhalen(p, tekst, afstand_compleet)) {
    melding(kader::tekst::antwoord_te_kort());
    tekst = Waarde(kMislukt);
    return;
  }
  const std::string a = tekst.tekst();
  const auto m = a.find('M');
  const std::string veld = a.substr(m - 7, 7);
  // a counter field that is no number is no distance
  if (!platform::punt_of_komma_getal(trim(veld))) {
    melding(kader::tekst::antwoord_te_kort());
    tekst = Waarde(kMislukt);
    return;
  }
  tekst = Waarde(veld);
}

void clsZandrift::helling_controleren(platform::Poort& p, Waarde& tekst) {
  const bool groep = commando_soort == "helling_groep";
  auto fout = [&](const char* bericht) {
    melding(bericht);
    tekst = Waarde(std::string(kHellingFout));
  };
  if (!herhalen(p, tekst, [](const std::string& a) { return streepjes(a).size() >= 2; })) return fout("Inleesfout");
  const std::string a = tekst.tekst();
  const auto s = streepjes(a);
  if (s.size() < 5) return fout("Inleesfout");
  // field 1 is the text between the first two "_" without its last character (the "M")
  const std::size_t lengte1 = s[1] - s[0] - 1;
  const std::string veld1 = lengte1 >= 1 ? a.substr(s[0] + 1, lengte1 - 1) : std::string();
  const auto r = platform::punt_of_komma_getal(a.substr(s[3] + 1, s[4] - s[3] - 1));
  if (!r || !std::isfinite(*r)) return fout("Inleesfout");
  if (trim(veld1).empty()) return fout("Hell-groep fout");
  const std::string hoek = hellinghoek(*r);
  tekst = Waarde(groep ? veld1 + "|" + hoek : hoek);
}

void clsZandrift::zenden(const std::string& opdracht) {
  uitwisseling([&] {
    commando_soort.clear();
    zendregel = regel(opdracht);
    Waarde t = std::string();
    voeruit(t);
  });
}

Waarde clsZandrift::vragen(const std::string& opdracht, const std::string& soort, Waarde tekst) {
  return uitwisseling([&] {
    commando_soort = soort;
    zendregel = regel(opdracht);
    voeruit(tekst);
    return tekst;
  });
}

void clsZandrift::Selecteer_pagina(const Waarde& waarde) {
  uitwisseling([&] {
    const double v = waarde_lezen(waarde, "Selecteer_pagina");
    if (v < 0 || v > 32767 || v != std::floor(v))
      throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "Selecteer_pagina " + waarde.tekst()));
    const std::string p = platform::getal_tekst(v);
    zenden("1:_" + p);
    // the key every command reads its page from, so that the page shown is the page written to
    platform::SaveSetting("Kartodel", "Zandrift", "Pagina", p);
  });
}

void clsZandrift::Lees_regel(Waarde& y, Waarde& tekst) {
  uitwisseling([&] {
    const double regelnr = getal(y);
    if (regelnr > 18 || regelnr < 1) return melding("Y: (1-18): " + platform::blanco_teken(regelnr));
    const std::string lijn = platform::getal_tekst(regelnr - 1);
    commando_soort = "tekst";
    zendregel = regel("3:_P" + pagina() + "L" + lijn);
    voeruit(tekst);
    tekst = Waarde(regel_uit_antwoord(tekst.tekst(), lijn).value_or(std::string()));
  });
}

void clsZandrift::Lees_pointers(Waarde& tekst) {
  uitwisseling([&] {
    commando_soort = "pointers";
    zendregel = regel("19:_N");
    voeruit(tekst);
  });
}

void clsZandrift::regel_schrijven(const std::string& p, double lijn, const std::string& tekst) {
  // a byte below 32 would end the command early (an LF) or reach the unit as a command of its own
  zenden("2:_P" + p + "L" + platform::getal_tekst(lijn) + "_" + platform::overlay_tekst(tekst));
}

void clsZandrift::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  uitwisseling([&] {
    const double kolom = getal(x), regelnr = getal(y);
    if (kolom > 40 || kolom < 1) return melding("X: (1-40): " + platform::blanco_teken(kolom));
    // the unit's lines, the ones a total clear wipes; line 0 would go out as line -1
    if (regelnr > 21 || regelnr < 1) return melding("Y: (1-21): " + platform::blanco_teken(regelnr));
    const std::string p = pagina();
    std::string t = tekst.tekst();
    // the unit takes a capital X as a command letter
    std::replace(t.begin(), t.end(), 'X', 'x');
    tekst = Waarde(t);
    x = Waarde(1);
    y = Waarde(regelnr - 1);
    commando_soort.clear();
    zendregel = regel("2:_P" + p + "L" + platform::getal_tekst(regelnr - 1) + "_" + trim(platform::overlay_tekst(t)));
    voeruit(tekst);
  });
}

void clsZandrift::positie(const std::string& lid, Waarde& x, Waarde& y) {
  uitwisseling([&] {
    const auto& veld = *std::find_if(kVelden.begin(), kVelden.end(), [&](const Veld& v) { return lid == v.lid; });
    const double kolom = getal(x), regelnr = getal(y);
    if (kolom > veld.max_x || kolom < 1)
      return melding("X: (1-" + std::to_string(veld.max_x) + "): " + platform::blanco_teken(kolom));
    if (regelnr > 18 || regelnr < 1) return melding("Y: (1-18): " + platform::blanco_teken(regelnr));
    const std::string p = pagina();
    const std::string lijn = platform::getal_tekst(regelnr - 1);
    const Waarde antwoord = vragen("3:_P" + p + "L" + lijn, "tekst");
    // without the line's present text a rewrite would wipe it: nothing is sent then
    const auto gelezen = regel_uit_antwoord(antwoord.tekst(), lijn);
    if (!gelezen) return;
    y = Waarde(regelnr - 1);
    std::string r = gelezen->substr(0, std::min<std::size_t>(gelezen->size(), 40));
    r.resize(40, ' ');
    const auto van = static_cast<std::size_t>(kolom) - 1;
    if (std::string(veld.code) == "\\C") {
      // the live distance takes nine columns: the code and a blank stand in their place
      r = r.substr(0, van) + "\\C " + r.substr(r.size() - (32 - van - 1));
    } else {
      r.replace(van, 2, veld.code);
    }
    regel_schrijven(p, regelnr - 1, r);
  });
}

void clsZandrift::schermwissen() {
  uitwisseling([&] { zenden("4:_P" + pagina()); });
}

void clsZandrift::regelwissen(Waarde& y) {
  uitwisseling([&] {
    const double regelnr = getal(y);
    if (regelnr > 18 || regelnr < 1) return melding("Y: (1-18): " + platform::blanco_teken(regelnr));
    const std::string p = pagina();
    y = Waarde(regelnr - 1);
    regel_schrijven(p, regelnr - 1, "");
  });
}

void clsZandrift::SchermWissen_totaal() {
  uitwisseling([&] {
    const std::string p = pagina();
    for (int lijn = 0; lijn <= 20; ++lijn) regel_schrijven(p, lijn, "");
  });
}

Waarde clsZandrift::afstand() { return Waarde(vragen("5:", "afstand").tekst()); }

void clsZandrift::afstand(Waarde& waarde) {
  uitwisseling([&] {
    const double v = waarde_lezen(waarde, "afstand");
    if (std::fabs(v) > 1e12) throw platform::Apparaatfout("Overflow: afstand " + waarde.tekst());
    zenden("0:_" + vast(v, 3, 1));
  });
}

void clsZandrift::helling_calibaratie_data(Waarde& tekst) {
  uitwisseling([&] {
    commando_soort = "helling_calibaratie_data";
    zendregel = regel("6:");
    voeruit(tekst);
  });
}

Waarde clsZandrift::helling_instant() { return Waarde(vragen("7:", "helling_instant").tekst()); }

Waarde clsZandrift::helling_instant_afstand() {
  const std::string h = helling_instant().tekst();
  return Waarde(h.substr(0, h.find('|')));
}

Waarde clsZandrift::helling_groep() { return vragen("7:", "helling_groep", Waarde()); }

void clsZandrift::helling_filter(const Waarde& waarde) {
  uitwisseling([&] {
    const double v = waarde_lezen(waarde, "helling_filter");
    if (v < 0 || v > 8) return melding("0 < Filter < 8: " + platform::blanco_teken(v));
    zenden("18:_F" + platform::getal_tekst(v));
  });
}

}  // namespace zandrift
