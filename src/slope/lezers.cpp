// The readers of one measurement: .HEL blocks, byte-sample blocks and the measurement lines of
// one pipe of an .RMB. Each reads the viewer's file 1 from the position after the block's header.
#include <algorithm>
#include <cmath>

#include "core/meldingen.h"
#include "core/getallen.h"
#include "core/module1.h"
#include "platform/dialogs.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace slope {

namespace {

const std::string kLeeg;

// Fields 1 to 3 of the current measurement entry, as every reader takes them.
struct Ingang {
  std::string teken = " ";
  double lengte = 0;
};

Ingang ingang_lezen(const Helling& h) {
  const auto v = velden(h.List1.huidige_tekst(), ',');
  Ingang in;
  if (v.size() > 2 && !v[2].empty()) in.teken = std::string(1, v[2][0]);
  if (v.size() > 3) in.lengte = helling_getal(v[3]);
  return in;
}

bool begint_met_lezer(std::string_view tekst, std::string_view begin) { return tekst.substr(0, begin.size()) == begin; }

// A file's name after its last folder separator, of either kind.
std::string_view naam_van(std::string_view pad) {
  const auto p = pad.find_last_of("\\/");
  return p == std::string_view::npos ? pad : pad.substr(p + 1);
}

}  // namespace

const std::string& Lijst::huidige_tekst() const {
  if (huidig < 0 || huidig >= static_cast<int>(items.size())) return kLeeg;
  return items[static_cast<std::size_t>(huidig)].tekst;
}

std::vector<std::string_view> velden(std::string_view tekst, char scheiding) {
  std::vector<std::string_view> uit;
  std::size_t b = 0;
  for (;;) {
    const auto p = tekst.find(scheiding, b);
    if (p == std::string_view::npos) {
      uit.push_back(tekst.substr(b));
      return uit;
    }
    uit.push_back(tekst.substr(b, p - b));
    b = p + 1;
  }
}

double helling_getal(std::string_view tekst) {
  // the sample lines' plain numbers at once
  if (const auto d = platform::kaal_getal(tekst)) return *d;
  return Module1::getal_lezen(tekst, Module1::Binnenspaties::stoppen);
}

bool Helling::regel_lezen(std::string& regel) {
  std::string_view v;
  if (!regel_lezen(v)) return false;
  regel.assign(v);
  return true;
}

void Helling::waarden_legen() {
  waarden.assign(1, Rij{});
  aantal_waarden = 0;
}

void Helling::waardenin() {
  // The byte-sample files are told by their own name; a folder named "X_ALGEMEEN" says nothing.
  const auto naam = naam_van(Module1::state().hellingbestand);
  if (naam.find("_ALG") != std::string_view::npos || naam.find("_VLG") != std::string_view::npos)
    waardenin_else();
  else if (rmb_bron)
    waardenin_RMB();
  else
    waardenin_HEL();
}

void Helling::waardenin_HEL() {
  const Ingang in = ingang_lezen(*this);
  Module1::state().helling_teken = in.teken;
  std::string_view regel;
  long r = 0;
  double d = 0, g = 0;
  bool gelezen = false;
  while (regel_lezen(regel)) {
    if (!regel.empty() && (regel[0] == '*' || regel[0] == '$') && regel.substr(1, 4) == "HELL") break;
    if (const auto komma = regel.find(','); komma != std::string_view::npos) {
      // fields 0 and 1 of the line; a third field is not looked at
      const auto tweede = regel.substr(komma + 1);
      d = helling_getal(regel.substr(0, komma));
      g = helling_getal(tweede.substr(0, tweede.find(',')));
      gelezen = true;
    } else if (!gelezen) {
      // Nothing before it to repeat: such a line takes no row.
      continue;
    }
    ++r;
    Rij& rij = waarden.emplace_back();
    rij[1] = in.lengte - d;
    rij[2] = -g;
    if (*rij[1] < -1000) platform::Beep();
  }
  aantal_waarden = r;
  if (Check5) omkeren();
}

void Helling::waardenin_else() {
  const Ingang in = ingang_lezen(*this);
  Module1::state().helling_teken = in.teken;
  double p = (Check5 ? 0.0 : in.lengte) + 0.08;
  std::string regel;
  long r = 0;
  while (regel_lezen(regel)) {
    if (begint_met_lezer(regel, "*ALG") || begint_met_lezer(regel, "$ALG")) break;
    const double v = helling_getal(std::string_view(regel).substr(0, 5));
    p += Check5 ? 0.08 : -0.08;
    ++r;
    Rij rij{};
    rij[1] = p;
    rij[2] = 10 - v / 255 * 20;
    waarden.push_back(rij);
  }
  aantal_waarden = r;
  // A byte of 256 cannot be a sample: the sensor dropped out, so the previous value stands.
  const double fout = 10 - 256.0 / 255 * 20;
  for (long i = 1; i <= aantal_waarden; ++i) {
    auto& rij = waarden[static_cast<std::size_t>(i)];
    if (getal(rij[2]) == fout) {
      rij[2] = i == 1 ? 0.0 : getal(waarden[static_cast<std::size_t>(i - 1)][2]);
      platform::Beep();
    }
  }
}

void Helling::waardenin_RMB() {
  (void)ingang_lezen(*this);
  auto& teken = Module1::state().helling_teken;
  double d0 = -999, h0 = 0;
  std::string regel;
  std::vector<std::string_view> v;
  std::string bewaard;  // the fields of the last line with "|" live in this copy
  double d = 0;
  long r = 1;
  bool laatste_af = false;
  while (regel_lezen(regel)) {
    if (begint_met_lezer(regel, "*RIOO") || begint_met_lezer(regel, "$RIOO")) break;
    if (regel.find('|') != std::string::npos) {
      bewaard = regel;
      v = velden(bewaard, '|');
      d = helling_getal(v.size() > 1 ? v[1] : std::string_view{});
      teken = v.size() > 2 && !v[2].empty() ? std::string(1, v[2][0]) : std::string(" ");
    }
    auto veld = [&](std::size_t i) { return i < v.size() ? v[i] : std::string_view{}; };
    const auto soort = veld(11), eenheid = veld(12);
    if (waarden.size() <= static_cast<std::size_t>(r)) waarden.resize(static_cast<std::size_t>(r) + 1);
    Rij& rij = waarden[static_cast<std::size_t>(r)];
    rij = Rij{};
    rij[1] = d;
    if (d < -1000) platform::Beep();
    laatste_af = false;
    if (soort == "A" && eenheid == "F") {
      rij[2] = -helling_getal(veld(13));
      laatste_af = true;
    } else if (soort == "A" && eenheid == "B") {
    } else if (soort == "A") {
      platform::MsgBox(Module1::schermmelding(656), platform::vbOKOnly);
      ++rmb_meldingen;
    } else if (soort == "C" && eenheid == "B") {
      const double h = helling_getal(veld(13)) * std::pow(10.0, helling_getal(veld(14)));
      const double dd = d0 == -999 ? 0.1 : d - d0;
      const double dh = d0 == -999 ? 0.0 : h - h0;
      if (dd == 0) continue;  // the next line takes this row; the previous level stands
      rij[2] = -100 * dh / dd;
      d0 = d;
      h0 = h;
    }
    ++r;
  }
  waarden.resize(static_cast<std::size_t>(r));
  aantal_waarden = r - 1;
  if (laatste_af && teken == "1") omkeren();
  if (Check5) omkeren();
}

void Helling::omkeren() {
  const auto n = static_cast<std::size_t>(aantal_waarden);
  for (std::size_t i = 1, j = n; i < j; ++i, --j) {
    std::swap(waarden[i][1], waarden[j][1]);
    std::swap(waarden[i][2], waarden[j][2]);
  }
}

}  // namespace slope
