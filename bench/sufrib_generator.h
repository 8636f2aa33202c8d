#pragma once
// A large SUF-RIB 2.1 inspection file for the benchmarks: a Dutch header, then pipes with their
// observations and a manhole after every few pipes, every line built by the record builders.
// Pipes carry unequal numbers of observations, and each names its film as field files do
// ("2200231_0.mpg").
#include <cstdio>
#include <string>
#include <vector>

#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"

namespace bench {

// The film name of pipe `p`, as its field 23 holds it.
inline std::string filmnaam(int p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%07d_0.mpg", 2200000 + p);
  return buf;
}

// The pipe in the first half that gets the most observations, and its ID.
inline int zwaarste_index(int pijpen) { return pijpen * 2 / 5; }
inline std::string zwaarste_pijp(int pijpen) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "S%06d", zwaarste_index(pijpen));
  return buf;
}

// How many observations each pipe gets: uneven, the most of all on a pipe in the first half;
// `zwaarste` > 0 gives that pipe exactly so many and spreads the rest over the others.
inline std::vector<int> waarnemingen_per_pijp(int pijpen, int waarnemingen, int zwaarste = 0) {
  std::vector<int> n(static_cast<size_t>(pijpen), 0);
  if (pijpen <= 0) return n;
  const size_t zwaar = static_cast<size_t>(zwaarste_index(pijpen));
  const int te_verdelen = zwaarste > 0 ? waarnemingen - zwaarste : waarnemingen;
  std::vector<long> gewicht(n.size());
  long som = 0;
  for (size_t p = 0; p < n.size(); ++p)
    som += gewicht[p] = p == zwaar ? (zwaarste > 0 ? 0 : 200) : 1 + (static_cast<long>(p) * 37L) % 23;
  int verdeeld = 0;
  for (size_t p = 0; p < n.size(); ++p) verdeeld += n[p] = static_cast<int>(te_verdelen * gewicht[p] / som);
  // what the rounding left goes one by one to the last pipes
  for (size_t p = n.size(); verdeeld < te_verdelen; ++verdeeld) {
    p = (p + n.size() - 1) % n.size();
    if (zwaarste > 0 && p == zwaar) p = (p + n.size() - 1) % n.size();
    ++n[p];
  }
  if (zwaarste > 0) n[zwaar] = zwaarste;
  return n;
}

// `lengte` > 0 gives every pipe that length (m) in place of 20 to 59 m.
inline std::string sufrib21_bestand_genereren(int pijpen, int putten, int waarnemingen, int zwaarste = 0, double lengte = 0) {
  using namespace Module1;
  reset();
  state().sufrib21 = true;
  auto& r = Module1::records();
  std::string uit;
  uit.reserve(static_cast<size_t>(pijpen) * 640 + static_cast<size_t>(putten) * 500 +
              static_cast<size_t>(waarnemingen) * 402 + 400);
  auto regel = [&uit](const std::string& s) { uit += s + "\r\n"; };
  char buf[64];

  r.alg_waarden[0] = "SUFRIB2.1";
  r.alg_waarden[1] = "Gemeente Oostervoort";
  r.alg_waarden[2] = "Oostervoort";
  r.alg_waarden[4] = "B";
  r.alg_waarden[5] = "Rioolinspectie Vlietman B.V.";
  r.alg_waarden[8] = "C";
  regel(alge_regel_bouwen());

  const char* codes[] = {"BAB", "BAC", "BAF", "BAJ", "BBA", "BBF", "BCA", "BDA"};
  const std::vector<int> per_pijp = waarnemingen_per_pijp(pijpen, waarnemingen, zwaarste);
  const int putten_per = putten > 0 ? (pijpen + putten - 1) / putten : pijpen + 1;
  int put = 0;
  for (int p = 0; p < pijpen; ++p) {
    std::snprintf(buf, sizeof buf, "S%06d", p);
    const std::string id = buf;
    r.riool_waarden.fill("");
    r.riool_gelezen = {};
    r.riool_waarden[0] = id;
    std::snprintf(buf, sizeof buf, "K%05d", p);
    r.riool_waarden[3] = buf;
    std::snprintf(buf, sizeof buf, "K%05d", p + 1);
    r.riool_waarden[5] = buf;
    // one street per 15 pipes
    r.riool_waarden[9] = "Lindelaan " + std::to_string(p / 15 + 1);
    r.riool_waarden[17] = "2026-03-02";
    r.riool_waarden[23] = filmnaam(p);
    std::snprintf(buf, sizeof buf, "%.2f", lengte > 0 ? lengte : 20.0 + p % 40);
    r.riool_waarden[24] = buf;
    r.riool_waarden[25] = "A";
    r.riool_waarden[26] = "300";
    r.riool_waarden[28] = "AX";
    regel(rioolregel_bouwen());
    const int n = per_pijp[static_cast<size_t>(p)];
    for (int w = 0; w < n; ++w) {
      r.wissen();
      std::snprintf(buf, sizeof buf, "%.2f", w * 1.37);
      r.waar_afstand = buf;
      r.waar_referentie = id;
      r.waar_hoofdcode = codes[(p + w) % 8];
      r.waar_kar1 = "A";
      r.waar_klok1 = "03";
      std::snprintf(buf, sizeof buf, "00:%02d:%02d", w / 60, w % 60);
      r.waar_videotijd = buf;
      r.waar_digitale_video = filmnaam(p);
      regel(waarregel_samenstellen(r));
    }
    if (put < putten && p % putten_per == putten_per - 1) {
      r.put_waarden.fill("");
      r.put_gelezen = {};
      std::snprintf(buf, sizeof buf, "K%05d", put++);
      r.put_waarden[0] = buf;
      r.put_waarden[2] = "Lindelaan";
      r.put_waarden[11] = "2026-03-02";
      regel(putregel_bouwen());
    }
  }
  for (; put < putten; ++put) {
    std::snprintf(buf, sizeof buf, "K%05d", put);
    r.put_waarden[0] = buf;
    regel(putregel_bouwen());
  }
  return uit;
}

}  // namespace bench
