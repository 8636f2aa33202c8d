// The byte-sample slope file from a slope file and its 2.0 inspection file.
#include "slope/bytemonsters.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/waarde.h"
#include "slope/helling.h"

namespace slope {

namespace {

bool begint_met_monster(std::string_view tekst, std::string_view begin) { return tekst.substr(0, begin.size()) == begin; }

std::string sleutel(std::string_view id) { return platform::cp1252_hoofdletters(Module1::bijsnijden_view(id)); }

// The pipe lengths of the inspection file by pipe id; the first record of an id counts.
std::map<std::string, double> rioollengtes(std::string_view suf) {
  std::map<std::string, double> uit;
  for (const auto& regel : Module1::tekstregels(suf)) {
    if (!begint_met_monster(regel, "*RIOO")) continue;
    const auto v = velden(regel, '|');
    if (v.size() > 25) uit.emplace(sleutel(v[1]), helling_getal(v[25]));
  }
  return uit;
}

// `pad` in its folder, in whatever letter case the folder holds it.
std::string bestaand(const std::string& pad) {
  const auto p = pad.find_last_of("\\/");
  if (p == std::string::npos) return pad;
  return platform::bestaand_pad(pad.substr(0, p), pad.substr(p + 1));
}

// A pipe is never longer than this many samples of 0.1 m; a step that would need more is a slip
// of the recording, not a pipe.
constexpr long kMaxMonsters = 100000;

// A line the byte form cannot hold: what is wrong with it and its line number (from 1).
struct Onmogelijk {
  std::size_t regel;
  std::string reden;
};

}  // namespace

long byte_waarde(double helling) {
  const double b = std::floor(helling * 255 / 20 + 127);
  // outside the range of a whole number the byte would be undefined
  if (!(std::fabs(b) < 2147483648.0)) throw std::out_of_range(Module1::schermmelding(925) + platform::getal_tekst(helling));
  return static_cast<long>(b);
}

namespace {

std::string bytemonsters_van(std::string_view hel, std::string_view suf) {
  const auto lengtes = rioollengtes(suf);
  const double factor = std::floor(10000 * std::log(10.0) / std::log(2.0)) / 10000;
  const auto regels = Module1::tekstregels(hel);
  std::string uit;
  auto schrijf = [&uit](const std::string& t) { uit += t + "\r\n"; };
  // The distance and the byte of a sample line; false for a line without a comma.
  auto monster = [&regels](std::size_t i, double& d, std::string& t) {
    const std::string_view regel = regels[i];
    const auto komma = regel.find(',');
    if (komma == std::string_view::npos) return false;
    d = helling_getal(regel.substr(0, komma));
    const double v = helling_getal(regel.substr(komma + 1));
    if (!std::isfinite(d)) throw Onmogelijk{i + 1, Module1::schermmelding(901)};
    try {
      t = platform::blanco_teken(static_cast<double>(byte_waarde(v)));
    } catch (const std::out_of_range& e) {
      throw Onmogelijk{i + 1, e.what()};
    }
    return true;
  };
  // The samples written for the current block, held below what a pipe can hold.
  long in_blok = 0;
  auto ruimte = [&in_blok](std::size_t i, double aantal) {
    if (!(aantal <= static_cast<double>(kMaxMonsters - in_blok)))
      throw Onmogelijk{i + 1, Module1::schermmelding(902) + std::to_string(kMaxMonsters) + Module1::schermmelding(903)};
    in_blok += static_cast<long>(aantal);
  };
  // The skipped distance over the whole file: it adds a copy each time it grows past 0.1 m.
  double R = 0, p = 0;
  bool eerste = false;
  for (std::size_t i = 0; i < regels.size(); ++i) {
    const std::string_view regel = regels[i];
    if (begint_met_monster(regel, "*HELL")) {
      // The block's length counts from its first sample.
      double d1 = 0;
      if (i + 1 < regels.size()) {
        const std::string_view volgende = regels[i + 1];
        d1 = helling_getal(volgende.substr(0, volgende.find(',')));
      }
      const auto komma = regel.find(',');
      const std::string_view id = komma == std::string_view::npos ? std::string_view{} : regel.substr(komma + 1);
      double L = 50;
      if (const auto it = lengtes.find(sleutel(id)); it != lengtes.end()) L = it->second - d1;
      schrijf("*ALGE," + platform::blanco_teken(factor) + ", 1," + platform::blanco_teken(L) + "," + std::string(id));
      eerste = true;
      in_blok = 0;
      continue;
    }
    double d = 0;
    std::string t;
    if (!monster(i, d, t)) continue;
    if (eerste) {
      p = d;
      eerste = false;
    }
    if (d < p) {
      // A step back: the samples up to the first beyond the earlier distance are dropped.
      bool verder = false;
      while (++i < regels.size()) {
        if (begint_met_monster(regels[i], "*HELL")) {
          --i;
          break;
        }
        double d2 = 0;
        std::string t2;
        if (monster(i, d2, t2) && d2 > p) {
          d = d2;
          t = t2;
          verder = true;
          break;
        }
      }
      if (!verder) continue;
    }
    const double stap = std::fabs(d - p);
    long k = 1;
    if (stap > 0.11) {
      // the copies are counted before a single one is written
      const double m_getal = std::floor(stap / 0.1 + 0.01);
      ruimte(i, m_getal - 1);
      const long m = static_cast<long>(m_getal);
      for (long j = 1; j < m; ++j) schrijf(t);
      if (m > 1) k = m;
    }
    R += stap - 0.1 * static_cast<double>(k);
    if (R > 0.1) {
      ruimte(i, 1);
      schrijf(t);
      R -= 0.1;
    }
    p = d;
    ruimte(i, 1);
    schrijf(t);
  }
  return uit;
}

}  // namespace

std::string naar_bytemonsters(std::string_view hel, std::string_view suf, std::string_view naam) {
  try {
    return bytemonsters_van(hel, suf);
  } catch (const Onmogelijk& o) {
    throw Bytemonsterfout(std::string(naam) + Module1::schermmelding(900) + std::to_string(o.regel) + ": " + o.reden + Module1::schermmelding(578));
  }
}

bool bytemonsters_schrijven(const std::string& pad) {
  if (Module1::state().schijftype_bestand == 5) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
    return false;
  }
  if (Module1::kijkfunctie()) return false;
  if (pad.size() < 4 || !Module1::eindigt_op(pad, "HEL")) return false;
  std::string hel;
  if (!platform::bestand_bestaat(pad) || !Module1::bestand_lezen(pad, hel, platform::Leessoort::lijst)) {
    platform::MsgBox(Module1::schermmelding(653), platform::vbExclamation);
    hel.clear();
  }
  if (!begint_met_monster(hel, "*HELL")) {
    platform::MsgBox(Module1::schermmelding(654), platform::vbExclamation);
    return false;
  }
  const std::string basis = pad.substr(0, pad.size() - 4);
  std::string suf;
  if (!Module1::bestand_lezen(bestaand(basis + ".SUF"), suf, platform::Leessoort::inspectiebestand)) {
    platform::MsgBox(Module1::schermmelding(655), platform::vbExclamation);
    return false;
  }
  std::string uit;
  try {
    uit = naar_bytemonsters(hel, suf, pad);
  } catch (const Bytemonsterfout& e) {
    platform::MsgBox(e.what(), platform::vbExclamation);
    return false;
  }
  return Module1::bestand_aanmaken_of_vervangen(bestaand(basis + "_ALG.HEL"), uit).gelukt();
}

}  // namespace slope
