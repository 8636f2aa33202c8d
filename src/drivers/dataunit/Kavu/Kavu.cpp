#include "drivers/dataunit/Kavu/Kavu.h"
#include "platform/schrijffout.h"
#include "platform/apparaatfouten.h"
#include "platform/meldingen.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace kavu {
namespace {
constexpr char STX = 0x02;
constexpr char CR = 0x0D;
constexpr int kLimietMs = 2000;
constexpr std::size_t kCellen = 81;
const std::string kBevestiging = std::string{STX, 'A', CR};
const std::string kMislukt = "-999";

// What the unit shows in place of a Windows-1252 letter; every other code goes as it is. The
// degree sign is already the unit's 248 when the program's text arrives.
unsigned char omzetten(unsigned char c) {
  static const std::map<unsigned char, unsigned char> tabel = {
      {176, 248}, {196, 142}, {201, 144}, {219, 150}, {223, 225}, {224, 133}, {226, 131}, {228, 132},
      {231, 135}, {232, 138}, {233, 130}, {234, 136}, {238, 140}, {239, 139}, {244, 147}, {252, 154}};
  const auto it = tabel.find(c);
  return it == tabel.end() ? c : it->second;
}

// Where the whole answer to command `bef` starts in what came; none while it has not come whole.
// Without an answer (`regel` false) it is the acknowledgement STX "A" CR. An answer is the unit's
// frame: a start character, whichever the unit sends, and the 40 characters of a line; the data
// line ("S") is told by the distance's label " L:" at its place, the text line by the CR after
// its 40 printable characters. Bytes a chattering unit sent before it hold neither.
std::optional<std::size_t> heel_antwoord(const std::string& a, bool regel, unsigned char bef) {
  if (!regel) {
    const auto i = a.find(kBevestiging);
    return i == std::string::npos ? std::nullopt : std::optional(i);
  }
  const auto leesbaar = [&](std::size_t i) {
    for (std::size_t k = i + 1; k <= i + 40; ++k)
      if (static_cast<unsigned char>(a[k]) < 0x20) return false;
    return true;
  };
  for (std::size_t i = 0; i + 41 <= a.size(); ++i) {
    if (bef == 'S' ? a.compare(i + 15, 3, " L:") == 0
                   : (i + 42 <= a.size() && a[i + 41] == CR && leesbaar(i)) || (a[i] == STX && leesbaar(i)))
      return i;
  }
  return std::nullopt;
}

[[noreturn]] void buiten_bereik(const std::string& lid) {
  throw platform::Apparaatfout(platform::fouttekst(platform::Fout::index_buiten_bereik, lid));
}

// An Integer argument of a late-bound call: a number rounded half to even, a text that is one.
int geheel(const Waarde& w, const std::string& lid) {
  double d = 0;
  if (w.soort() == Waarde::Soort::tekst) {
    const auto g = platform::punt_of_komma_getal(w.tekst());
    if (!g) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, lid));
    d = *g;
  } else {
    d = w.getal();
  }
  if (!(std::abs(d) < 32768.5)) throw platform::Apparaatfout("Overflow: " + lid);
  const auto n = platform::afronden_even(d);
  if (n < -32768 || n > 32767) throw platform::Apparaatfout("Overflow: " + lid);
  return static_cast<int>(n);
}

// What a command whose answer did not come whole says: the length it waited for, what came.
std::string voeruit_mislukt(double verwacht, int in_buffer) {
  return "Kavu_voeruit_mislukt.\n" + platform::schermmelding(1085, "Lengte verwacht: ") + platform::blanco_teken(verwacht) +
         "\n" + platform::schermmelding(1086, "In buffer: ") + platform::blanco_teken(in_buffer);
}

std::string twee(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n % 100);
  return b;
}
}  // namespace

Tijdstip nu() {
  const QDateTime t = QDateTime::currentDateTime();
  return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute()};
}

const std::vector<Commando>& commandos() {
  static const std::vector<Commando> t = {
      {"cursor_rechts", 0x52, ""},
      {"cursor_links", 0x4C, ""},
      {"cursor_omhoog", 0x55, ""},
      {"cursor_omlaag", 0x44, ""},
      {"cursor_home", 0x48, ""},
      {"cursor_begin_regel", 0xAC, ""},
      // the unit's own byte for the end of the line is not known: it goes right
      {"cursor_einde_regel", 0x52, ""},
      {"overlay_aan", 0x4A, ""},
      {"overlay_uit", 0x41, ""},
      {"helling_wissel", 0x5A, ""},
      {"reset_DE", 0xAE, ""},
      {"kruisdraden_aan", 0x8C, ""},
      {"KRA_lezen_aan", 0x98, ""},
      {"KRA_lezen_uit", 0x3C, ""},
      {"Achtergrond_tekst_aan", 0xA2, "000880"},
      {"Achtergrond_tekst_uit", 0xA2, "000000"},
      {"statuslijnen_0_3", 0xA1, "\x1E"},
      {"statuslijnen_1_2", 0xA1, "\x1F"},
      {"statuslijnen_2_1", 0xA1, " "},
      {"statuslijnen_3_0", 0xA1, "!"},
      {"tekst_met_achtergrond", 0xA1, "05"},
      {"tekst_zonder_achtergrond", 0xA1, "00"},
      {"data_met_achtergrond", 0xA1, "15"},
      {"data_zonder_achtergrond", 0xA1, "10"},
  };
  return t;
}

std::optional<std::string> afstandsveld(double meters) {
  const double honderdsten = std::round(std::abs(meters) * 100);
  if (!(honderdsten < 100000)) return std::nullopt;
  const long n = static_cast<long>(honderdsten);
  char b[48];
  std::snprintf(b, sizeof b, "%c%03ld,%02ld", meters < 0 && n > 0 ? '-' : '+', n / 100, n % 100);
  return std::string(b);
}

clsKavu::clsKavu(std::function<void(platform::Component&)> venster, platform::Klok& klok, Tijdbron tijd)
    : Kader(kader::klassenrij("clsKavu", std::move(venster)), klok), tijd_(std::move(tijd)) {}

std::string clsKavu::frame() const {
  std::string f{STX, 'A', static_cast<char>(bef)};
  if (kolom >= 0) f.push_back(static_cast<char>(0x80 + kolom));
  if (regel >= 0) f.push_back(static_cast<char>(0x80 + regel));
  for (const auto& c : dat) f += c;
  f.push_back(CR);
  return f;
}

void clsKavu::voer_uit(Waarde& tekst) {
  uitwisseling([&] {
    const std::string f = frame();
    std::string zichtbaar = f;
    for (char& c : zichtbaar)
      if (c == '\0') c = ' ';
    tekst = Waarde(zichtbaar);
    melding(zichtbaar);
    auto& p = poort("voer_uit");
    if (!p.PortOpen()) return;
    const int verwacht = antwoord ? 41 : 3;
    if (!antwoord) {
      // a command waits for the line
      lijn_voor_schrijven(p);
    } else if (!vrij_voor_verzoek(p)) {
      // an earlier answer is still owed: nothing goes, `tekst` keeps the frame text as after a time-out
      melding(voeruit_mislukt(verwacht, p.InBufferCount()));
      return;
    }
    // what a chattering unit or an earlier late answer left is no answer to this frame
    const std::string oud = p.Input();
    if (!oud.empty()) melding(kader::tekst::in_invoerbuffer() + oud);
    p.Output(f);
    // The answer is whole once the unit's frame came (see `heel_antwoord`). What a chattering
    // unit sends before it is no part of it, and however many characters of chatter came, they
    // are no answer.
    const auto begin = klok().ms();
    std::string ontvangen;
    std::optional<std::size_t> van;
    for (;;) {
      if (p.InBufferCount() > 0) ontvangen += p.Input();
      van = heel_antwoord(ontvangen, antwoord, static_cast<unsigned char>(bef));
      const auto over = kLimietMs - (klok().ms() - begin);
      if (van || over <= 0) break;
      p.wacht_op_invoer(p.InBufferCount() + 1, static_cast<int>(over));
    }
    if (!van && !antwoord) {
      // a slow line's acknowledgement is awaited as long as it is owed: it makes the command done
      const auto b = static_cast<unsigned char>(bef);
      const auto laat = bevestiging_afwachten(
          p, [b](const std::string& a) -> std::size_t { return heel_antwoord(a, false, b) ? 1 : 0; }, kLimietMs,
          ontvangen, begin);
      if (laat) {
        ontvangen = *laat;
        van = heel_antwoord(ontvangen, false, b);
      }
    }
    if (van) {
      // the answer and whatever came after it
      tekst = Waarde(ontvangen.substr(*van));
    } else {
      // the unit may still answer: that answer must not pass for the next one. It stays owed three
      // waits from the request: nothing in a data line tells which request it answers, and a
      // reply given up on at two waits that comes at two and a quarter would be the next read's
      // value; a unit that lost the request is asked again after 6 s.
      // (a command's acknowledgement was awaited as long as it is owed, and given up)
      const auto b = static_cast<unsigned char>(bef);
      if (antwoord)
        onbeantwoord([b](const std::string& a) -> std::size_t { return heel_antwoord(a, true, b) ? 1 : 0; }, kLimietMs,
                     ontvangen, 1, true, 2 * kLimietMs);
      melding(voeruit_mislukt(verwacht, p.InBufferCount()));
      // a command the unit did not acknowledge did not reach it: its caller shows that
      if (!antwoord) schrijven_mislukt();
    }
    if (!antwoord && tekst.tekst() != kBevestiging) melding(kader::tekst::niet_aanvaard());
  });
}

void clsKavu::dat_leeg() {
  uitwisseling([&] { dat.fill({}); });
}

void clsKavu::tekst_in_dat_lezen(const std::string& tekst) {
  uitwisseling([&] {
    if (tekst.size() > kCellen - 1) buiten_bereik("tekst_in_dat_lezen");
    dat.fill({});
    const std::string t = platform::overlay_tekst(tekst);
    for (std::size_t i = 0; i < t.size(); ++i) dat[i + 1] = std::string(1, static_cast<char>(omzetten(static_cast<unsigned char>(t[i]))));
  });
}

void clsKavu::Cursor_positie(int x, int y) {
  uitwisseling([&] {
    if (x > 40 || x < 1) return melding("X: (1-40): " + platform::blanco_teken(x));
    if (y > 24 || y < 1) return melding("Y: (1-24): " + platform::blanco_teken(y));
    dat.fill({});
    kolom = x - 1;
    regel = y - 1;
    antwoord = false;
    bef = 'C';
    Waarde t;
    voer_uit(t);
  });
}

void clsKavu::zettekst_x_y(int x, int y, const std::string& tekst) {
  uitwisseling([&] {
    if (x > 40 || x < 1) return melding("X: (1-40): " + platform::blanco_teken(x));
    if (y > 24 || y < 1) return melding("Y: (1-24): " + platform::blanco_teken(y));
    if (y <= 22) {
      if (tekst.size() > kCellen - 1) buiten_bereik("zettekst_x_y");
      dat.fill({});
      antwoord = false;
      kolom = x - 1;
      regel = y - 1;
      bef = 'I';
      tekst_in_dat_lezen(tekst);
      Waarde t;
      return voer_uit(t);
    }
    // rows 23 and 24: the text line, read, overwritten from column x and written back
    const std::string nieuw = platform::overlay_tekst(tekst.empty() ? std::string(40, ' ') : tekst);
    const std::string gelezen = tekstregel_DE_PC();
    std::string lijn = gelezen.size() >= 2 ? gelezen.substr(1, gelezen.size() - 2) : std::string();
    const auto van = static_cast<std::size_t>(x - 1);
    if (van >= lijn.size()) return;  // beyond the line's end: nothing to write
    lijn.replace(van, std::min(nieuw.size(), lijn.size() - van), nieuw.substr(0, lijn.size() - van));
    Waarde w(lijn);
    tekstregel_PC_DE(w);
  });
}

void clsKavu::zettekst_x_y(Waarde& x, Waarde& y, Waarde& tekst) {
  zettekst_x_y(geheel(x, "zettekst_x_y"), geheel(y, "zettekst_x_y"), tekst.tekst());
}

void clsKavu::ZetTekst(const std::string& tekst) {
  uitwisseling([&] {
    if (tekst.size() > kCellen - 1) buiten_bereik("ZetTekst");
    antwoord = false;
    kolom = -1;
    regel = -1;
    bef = 'F';
    tekst_in_dat_lezen(tekst);
    Waarde t;
    voer_uit(t);
  });
}

void clsKavu::schermwissen() {
  uitwisseling([&] {
    dat.fill({});
    kolom = -1;
    regel = -1;
    antwoord = false;
    bef = 'K';
    Waarde t;
    voer_uit(t);
    zettekst_x_y(1, 24, "");
  });
}

void clsKavu::SchermWissen_totaal() {
  uitwisseling([&] {
    schermwissen();
    zettekst_x_y(1, 24, "");
  });
}

std::string clsKavu::tekstregel_DE_PC() {
  return uitwisseling([&] {
    dat.fill({});
    kolom = -1;
    regel = -1;
    bef = 'V';
    antwoord = true;
    Waarde t;
    voer_uit(t);
    return t.tekst();
  });
}

void clsKavu::regel_schrijven(unsigned char b, const std::string& lijn, Waarde& tekst) {
  // cells of earlier commands must not follow the line into the frame
  dat.fill({});
  kolom = -1;
  regel = -1;
  bef = b;
  dat[0] = std::string(1, '\0');
  dat[1] = std::string(1, '\0');
  antwoord = false;
  for (std::size_t i = 0; i < lijn.size(); ++i) dat[i + 2] = std::string(1, lijn[i]);
  voer_uit(tekst);
}

void clsKavu::tekstregel_PC_DE(Waarde& tekst) {
  uitwisseling([&] {
    const std::string lijn = platform::overlay_tekst(tekst.tekst());
    if (lijn.size() > kCellen - 3) buiten_bereik("tekstregel_PC_DE");
    regel_schrijven('Q', lijn, tekst);
  });
}

std::string clsKavu::dataregel_DE_PC() {
  return uitwisseling([&] {
    dat.fill({});
    kolom = -1;
    regel = -1;
    bef = 'S';
    antwoord = true;
    Waarde t;
    voer_uit(t);
    return t.tekst();
  });
}

std::optional<double> clsKavu::veld(const std::string& a, std::size_t van, std::size_t lengte, bool is_afstand) {
  if (a.size() < 40) {
    melding("Kavu_leesdataregel_mislukt");
    return std::nullopt;
  }
  const std::string v = a.substr(van - 1, lengte);
  if (v.find_first_not_of(' ') == std::string::npos) return 0.0;
  const auto g = platform::punt_of_komma_getal(v);
  // a garbled line (a unit that chatters, a line cut short) is no reading
  if (!g || (is_afstand && v.find(',') == std::string::npos)) {
    melding("Kavu_leesdataregel_mislukt");
    return std::nullopt;
  }
  return g;
}

Waarde clsKavu::afstand() {
  return uitwisseling([&] {
    for (int lezing = 0; lezing < 2; ++lezing) {
      const auto d = veld(dataregel_DE_PC(), 19, 7, true);
      if (!d) return Waarde(kMislukt);
      if (*d <= 500) return Waarde(platform::getal_tekst(*d));
    }
    return Waarde(kMislukt);
  });
}

void clsKavu::afstand(Waarde& waarde) {
  uitwisseling([&] {
    std::string v = waarde.tekst();
    for (char& c : v)
      if (c == ',') c = '.';
    const auto nieuw = afstandsveld(platform::leidend_getal(v));
    if (!nieuw) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "afstand " + waarde.tekst()));
    // the preset is written into the data line the unit gives: that read waits for the line as a
    // write does, and a preset without it is not made: the caller is told
    if (auto& p = poort("afstand"); p.PortOpen()) lijn_voor_schrijven(p);
    std::string a = dataregel_DE_PC();
    if (a.size() < 39) {
      melding("Kavu_leesdataregel_mislukt");
      if (poort("afstand").PortOpen()) throw platform::Schrijffout("Kavu_leesdataregel_mislukt");
      return;
    }
    a.replace(18, std::min<std::size_t>(7, a.size() - 18), *nieuw);
    if (a.size() > kCellen - 1) buiten_bereik("afstand");
    tekst_in_dat_lezen(a);
    kolom = -1;
    regel = -1;
    bef = 'T';
    dat[0] = std::string(1, '\0');
    dat[1] = std::string(1, '\0');
    antwoord = false;
    // the line read back holds the preset when the unit took it
    voorzetten_nagaan(
        [&] {
          Waarde t;
          voer_uit(t);
        },
        [&] { return veld(dataregel_DE_PC(), 19, 7, true); }, std::round(platform::leidend_getal(v) * 100) / 100,
        0.004);
  });
}

Waarde clsKavu::helling_instant() {
  return uitwisseling([&] {
    const auto h = veld(dataregel_DE_PC(), 34, 7, false);
    return Waarde(h ? platform::getal_tekst(*h) : kMislukt);
  });
}

std::string clsKavu::datum_tijd() const {
  const Tijdstip t = tijd_();
  return twee(t.dag) + ":" + twee(t.maand) + ":" + twee(t.jaar) + " " + twee(t.uur) + ":" + twee(t.minuut) + " L:";
}

void clsKavu::dataregel_PC_DE_reset() {
  uitwisseling([&] {
    Waarde t;
    regel_schrijven('T', datum_tijd() + "+000,00m Nr:000" + std::string(8, ' '), t);
  });
}

void clsKavu::dataregel_PC_DE_update_foto(Waarde& fotonummer) {
  uitwisseling([&] {
    std::string nummer = fotonummer.tekst();
    const auto b = nummer.find_first_not_of(' ');
    nummer = b == std::string::npos ? std::string() : nummer.substr(b, nummer.find_last_not_of(' ') + 1 - b);
    fotonummer = Waarde("000" + nummer);
    // one read just before the write: a crawler moving meanwhile keeps its distance
    const Waarde gelezen = afstand();
    if (gelezen.tekst() == kMislukt) return;
    const auto veld = afstandsveld(gelezen.getal());
    if (!veld) return;
    const std::string f = "   " + fotonummer.tekst();
    Waarde t;
    regel_schrijven('T', datum_tijd() + *veld + "m Nr:" + f.substr(f.size() - 3) + std::string(8, ' '), t);
  });
}

void clsKavu::commando(const std::string& naam) {
  uitwisseling([&] {
    for (const auto& c : commandos()) {
      if (naam != c.naam) continue;
      dat.fill({});
      kolom = -1;
      regel = -1;
      antwoord = false;
      bef = c.bef;
      for (std::size_t i = 0; i < c.cellen.size(); ++i) dat[i] = std::string(1, c.cellen[i]);
      Waarde t;
      return voer_uit(t);
    }
    ontbreekt(naam);
  });
}

}  // namespace kavu
