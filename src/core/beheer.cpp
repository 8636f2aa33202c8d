#include "core/beheer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>

#include "core/bestand_lezen.h"
#include "core/getallen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"

namespace Beheer_Module1 {

namespace {
const char* const kEvenGeduld = "Aanvullende gegevens worden 1 keer ingelezen. Even geduld SVP";

// Record `k` of a file of fixed records: the line at byte k x `lengte`, without its line end.
// nullopt when the file cannot be read; an empty text past its end.
std::optional<std::string> record_lezen(int fd, int k, int lengte) {
  std::string r(static_cast<size_t>(lengte), '\0');
  const ssize_t n = ::pread(fd, r.data(), r.size(), static_cast<off_t>(k) * lengte);
  if (n < 0) return std::nullopt;
  r.resize(static_cast<size_t>(n));
  if (const size_t eind = r.find_first_of("\r\n"); eind != std::string::npos) r.resize(eind);
  return r;
}

std::string deel(const std::string& r, size_t positie, size_t breedte) {
  return positie - 1 < r.size() ? r.substr(positie - 1, breedte) : std::string();
}
}  // namespace

Beheernet& beheernet() {
  static Beheernet b;
  static const bool herstel = platform::herstel_aanmelden([] { b = Beheernet{}; });
  (void)herstel;
  return b;
}

void beheernet_zetten(const std::vector<std::array<int, 2>>& strengen, const std::vector<std::array<std::string, 3>>& putten) {
  Beheernet& b = beheernet();
  b.beheer_strengen = strengen;
  b.beheer_putten = putten;
  b.beheer_aantal = strengen.empty() ? 0 : static_cast<int>(strengen.size()) - 1;
  b.beheer_regels = putten.empty() ? 0 : static_cast<int>(putten.size()) - 1;
  b.beheer_tabel.assign(strengen.size(), {});
  b.beheer_kwaliteit.assign(strengen.size(), {});
  b.beheer_maatregelen.assign(strengen.size(), {});
  b.beheer_geladen = false;
}

std::string knooppuntnaam(int nummer) {
  const auto& p = beheernet().beheer_putten;
  if (nummer < 0 || nummer == kGeenKnoop || static_cast<size_t>(nummer) >= p.size()) return {};
  return p[static_cast<size_t>(nummer)][0];
}

std::string beheerbestand(const std::string& naam) {
  return platform::bestaand_pad(Module1::state().beheermap, naam);
}

bool aanvullende_gegevens_inlezen(std::string& fout) {
  platform::MsgBox(kEvenGeduld, platform::vbOKOnly);
  Beheernet& b = beheernet();
  const std::string rio2 = beheerbestand("rio2.txt"), rio3 = beheerbestand("rio3.txt");
  const int f2 = ::open(rio2.c_str(), O_RDONLY | O_CLOEXEC);
  if (f2 < 0) {
    fout = rio2 + ": " + std::strerror(errno);
    return false;
  }
  const int f3 = ::open(rio3.c_str(), O_RDONLY | O_CLOEXEC);
  bool gelukt = true;
  for (size_t k = 0; k < b.beheer_strengen.size() && static_cast<int>(k) <= b.beheer_aantal; ++k) {
    const auto& s = b.beheer_strengen[k];
    if (s[0] == kGeenKnoop || s[1] == kGeenKnoop) continue;
    const auto r2 = record_lezen(f2, static_cast<int>(k), kRio2Record);
    if (!r2) {
      fout = rio2 + ": " + std::strerror(errno);
      gelukt = false;
      break;
    }
    if (!r2->empty() && (*r2)[0] == '$') continue;
    if (b.beheer_tabel.size() <= k) b.beheer_tabel.resize(k + 1);
    auto& t = b.beheer_tabel[k];
    t[2] = deel(*r2, 16, 4);
    t[3] = deel(*r2, 20, 7);
    t[8] = deel(*r2, 35, 10);
    t[9] = deel(*r2, 45, 10);
    t[10] = deel(*r2, 55, 10);
    t[12] = deel(*r2, 75, 10);
    if (f3 >= 0)
      if (const auto r3 = record_lezen(f3, static_cast<int>(k), kRio2Record)) {
        const double v = Module1::getal_lezen(deel(*r3, 105, 10));
        if (v > 0) t[3] = Module1::getal_naar_tekst(v);
      }
  }
  ::close(f2);
  if (f3 >= 0) ::close(f3);
  b.beheer_geladen = gelukt;
  return gelukt;
}

std::optional<std::string> beheerrecord_lezen(const std::string& pad, int lengte, int k, bool melden) {
  std::optional<std::string> record;
  if (k >= 0 && lengte > 2)
    if (const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
      std::string r(static_cast<size_t>(lengte), '\0');
      const ssize_t n = ::pread(fd, r.data(), r.size(), static_cast<off_t>(k) * lengte);
      ::close(fd);
      // A record's own bytes never hold a line end: one inside means the records have shifted.
      const size_t inhoud = r.size() - 2;
      if (n == lengte && r.compare(inhoud, 2, "\r\n") == 0 && r.find_first_of("\r\n") == inhoud) {
        r.resize(inhoud);
        record = std::move(r);
      }
    }
  if (!record && melden)
    platform::MsgBox(Module1::melding(436) + pad + " / " + std::to_string(k), platform::vbOKOnly | platform::vbExclamation);
  return record;
}

void eenheidsprijzen_laden() {
  Beheernet& b = beheernet();
  const auto inhoud = Module1::bestand_lezen(Module1::programmabestand("Maatregelen eenheidsprijzen.txt"));
  if (!inhoud) {
    b.maatregelen_geladen = false;
    return;
  }
  b.eenheidsprijzen.clear();
  for (const std::string& regel : Module1::tekstregels(inhoud->inhoud)) {
    const auto v = Module1::splitsen(regel, '\t');
    std::array<std::string, 4> e;
    for (size_t i = 0; i < e.size() && i < v.size(); ++i) e[i] = Module1::bijsnijden(v[i]);
    Module1::alles_vervangen(e[0], "/", "of");
    Module1::alles_vervangen(e[0], "+", "en");
    b.eenheidsprijzen.push_back(std::move(e));
  }
  b.maatregelen_geladen = true;
  b.maatregelen_aantal = static_cast<int>(b.eenheidsprijzen.size()) - 1;
}

std::string beheer_applicatie(const std::string& beheermap) {
  std::string m = beheermap;
  while (!m.empty() && (m.back() == '/' || m.back() == '\\')) m.pop_back();
  const size_t p = m.find_last_of("/\\");
  return "Kavorint_Beheer_" + (p == std::string::npos ? m : m.substr(p + 1));
}

const std::array<Vulling, 41>& vullingstabel_rond() {
  static const std::array<Vulling, 41> tabel = [] {
    constexpr double oppervlak[40] = {
    0.006652, 0.018682, 0.034055, 0.052037, 0.072247, 0.093889, 0.118078, 0.142266, 0.168842,
    0.195417, 0.223902, 0.252387, 0.282145, 0.311903, 0.342616, 0.373329, 0.404838, 0.436346,
    0.468173, 0.5, 0.531668, 0.563335, 0.594844, 0.626353, 0.657225, 0.688097, 0.717855, 0.747613,
    0.775939, 0.804265, 0.83084, 0.857416, 0.881604, 0.905792, 0.927753, 0.947804, 0.965945,
    0.981222, 0.993316, 1};
    std::array<Vulling, 41> t{};
    for (int k = 1; k <= 40; ++k) t[static_cast<size_t>(k)] = {0.025 * k, oppervlak[k - 1]};
    return t;
  }();
  return tabel;
}

const std::array<Vulling, 62>& vullingstabel_eivormig() {
  static const std::array<Vulling, 62> tabel = [] {
    constexpr double oppervlak[61] = {
    0.0011, 0.0032, 0.0089, 0.0161, 0.0257, 0.0351, 0.0445, 0.054, 0.066, 0.078, 0.0901, 0.1048,
    0.1195, 0.1343, 0.149, 0.1638, 0.1785, 0.1961, 0.2137, 0.2313, 0.2489, 0.2665, 0.2841, 0.3037,
    0.3234, 0.3431, 0.3627, 0.3824, 0.402, 0.4231, 0.4441, 0.4651, 0.4861, 0.5071, 0.5281, 0.5497,
    0.5714, 0.5931, 0.6147, 0.6364, 0.658, 0.6798, 0.7016, 0.7231, 0.7447, 0.7657, 0.7867, 0.807,
    0.8274, 0.8469, 0.8663, 0.8845, 0.9027, 0.9192, 0.9358, 0.9506, 0.9645, 0.9767, 0.9872, 0.9954,
    1.0};
    std::array<Vulling, 62> t{};
    // half a step first, then sixtieths of the height written to four decimals
    t[1] = {0.0083, oppervlak[0]};
    for (int k = 1; k <= 60; ++k) t[static_cast<size_t>(k) + 1] = {std::round(k / 60.0 * 10000) / 10000, oppervlak[k]};
    return t;
  }();
  return tabel;
}

}  // namespace Beheer_Module1

namespace Module_ZQ {

std::array<std::array<std::string, 2>, kGebrokenDelen>& gebroken_strengen() {
  static std::array<std::array<std::string, 2>, kGebrokenDelen> g;
  static const bool herstel = platform::herstel_aanmelden([] { g = {}; });
  (void)herstel;
  return g;
}

void gebroken_streng_opzoeken(const std::string& eerste, const std::string& tweede, int& aantal) {
  auto& g = gebroken_strengen();
  g = {};
  const auto inhoud = Module1::bestand_lezen(Beheer_Module1::beheerbestand("gebroken_strengen.txt"));
  if (!inhoud) return;
  bool gevonden = false;
  int k = 0;
  for (const std::string& regel : Module1::tekstregels(inhoud->inhoud)) {
    const auto v = Module1::splitsen(regel, ',');
    const std::string soort = v.empty() ? std::string() : v[0];
    const std::string a = v.size() > 1 ? v[1] : std::string(), b = v.size() > 2 ? v[2] : std::string();
    if (!gevonden) {
      if (soort != "*ORG") continue;
      const std::string ta = platform::cp1252_hoofdletters(Module1::bijsnijden(a)), tb = platform::cp1252_hoofdletters(Module1::bijsnijden(b));
      gevonden = (eerste == ta && tweede == tb) || (eerste == tb && tweede == ta);
      continue;
    }
    if (soort == "*ORG" || soort == "****") break;
    if (k < kGebrokenDelen) g[static_cast<size_t>(k)] = {platform::cp1252_hoofdletters(a), platform::cp1252_hoofdletters(b)};
    ++k;
  }
  if (gevonden) aantal = std::min(k, kGebrokenDelen);
}

}  // namespace Module_ZQ
