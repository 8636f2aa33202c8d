#include "inspection/statistiek.h"

#include <unordered_map>

#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "core/sufrib_regels.h"
#include "inspection/integriteit.h"
#include "inspection/tekst.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

namespace Inspectie {

namespace {
// A count or length as the log and the summary write it: a blank, then the digits.
std::string getal(size_t n) { return " " + std::to_string(n); }

// Only the first 10001 pipe IDs take part in the test for equal IDs.
constexpr size_t kIdSlots = 10001;

// The check over the lines that `bron(doe)` hands to `doe(positie, regel)` in file order.
template <class Regels>
Statistiek statistiek_over(Regels&& bron, bool sufrib21) {
  Statistiek s;
  const size_t verwacht[] = {sufrib21 ? 322u : 257u, sufrib21 ? 635u : 561u, sufrib21 ? 498u : 471u, 399u};
  // The pipe IDs one after another in one text, each at its place and length.
  std::string id_tekst;
  std::vector<std::pair<size_t, size_t>> ids;
  // The quick check advises this summary for observations without their pipe or manhole, so it
  // counts them the same way.
  Integriteitstelling losse(sufrib21);
  auto regel_doen = [&](int64_t, std::string_view regel) {
    losse.regel(regel);
    const std::string_view kind = regel.size() > 1 ? regel.substr(1, 3) : std::string_view();
    int soort = -1;
    if (kind == "ALG") soort = Statistiek::alg;
    else if (kind == "RIO") soort = Statistiek::rio;
    else if (kind == "PUT") soort = Statistiek::put;
    else if (kind == "WAA") soort = Statistiek::waa;
    if (soort < 0) {
      s.log.emplace_back(regel);
      s.log.push_back("Lengte:" + getal(regel.size()) + ":" + std::string(regel));
      return;
    }
    // A line too short to hold an ID leaves no entry (its empty slot is taken by the next ID).
    if (soort == Statistiek::rio && ids.size() < kIdSlots && regel.size() > 6) {
      const std::string_view id = regel.substr(6, 30);
      ids.emplace_back(id_tekst.size(), id.size());
      id_tekst.append(id);
    }
    ++s.regels[soort];
    if (regel[0] != '*') {
      ++s.verwijderd[soort];
      s.log.emplace_back(regel);
    }
    if (regel.size() != verwacht[soort]) {
      ++s.foute_lengte[soort];
      // The observation's length stands in the text as it is, without the blank of a count.
      const std::string goed = soort == Statistiek::waa ? std::string("Lengte (399=goed):")
                                                        : "Lengte (" + getal(verwacht[soort]) + "=goed):";
      s.log.push_back(goed + getal(regel.size()) + ":" + std::string(regel));
    }
  };
  bron(regel_doen);
  s.losse_waarnemingen = losse.uitkomst().losse_waarnemingen;
  // Each repeated ID once, at its first occurrence, with how often it occurs; the summary still
  // counts the pairs of equal IDs: an ID found k times makes k(k-1)/2 of them.
  auto id_van = [&id_tekst](const std::pair<size_t, size_t>& plaats) {
    return std::string_view(id_tekst).substr(plaats.first, plaats.second);
  };
  std::unordered_map<std::string_view, size_t> aantal;
  aantal.reserve(ids.size());
  for (const auto& plaats : ids) ++aantal[id_van(plaats)];
  for (const auto& plaats : ids) {
    const std::string_view id = id_van(plaats);
    size_t& k = aantal[id];
    if (k < 2) continue;
    s.log.push_back("Het volgende ID komt " + std::to_string(k) + " maal voor: " + Module1::bijsnijden(id));
    s.dubbele_ids += static_cast<int>(k * (k - 1) / 2);
    k = 0;  // reported
  }
  return s;
}

}  // namespace

Statistiek statistiek_bepalen(std::string_view inhoud, bool sufrib21) {
  return statistiek_over([inhoud](const auto& doe) { regels_doorlopen(inhoud, doe); }, sufrib21);
}

std::string statistiek_samenvatting(const Statistiek& s) {
  const char* namen[] = {"ALGE", "RIOO", "PUT", "WAAR"};
  std::string t;
  auto regel = [&t](const std::string& r) { t += r + "\r"; };
  for (int k = 0; k < 4; ++k) {
    if (k > 0) regel("");
    if (k == Statistiek::rio) regel("Fouten kunnen ook in verwijderde regels voorkomen (ook de dubbele ID's) !!!!!!!!");
    const std::string n = namen[k];
    regel("Aantal " + n + "-regels:" + getal(static_cast<size_t>(s.regels[k])));
    regel("Aantal " + n + "-regels met foute lengte:" + getal(static_cast<size_t>(s.foute_lengte[k])));
    const std::string laatste = "Aantal verwijderde " + n + "-regels:" + getal(static_cast<size_t>(s.verwijderd[k]));
    if (k == Statistiek::waa) t += laatste;
    else regel(laatste);
    if (k == Statistiek::rio) regel("Aantal dubbele RIOOL_ID's:" + getal(static_cast<size_t>(s.dubbele_ids)));
  }
  if (s.losse_waarnemingen > 0) t += "\r" + Module1::schermmelding(kLosseWaarnemingen) + std::to_string(s.losse_waarnemingen);
  return t;
}

std::string fouten_log_pad() {
  std::string map;
  Module1::tijdelijke_map_bepalen(map);
  return platform::pad_samenvoegen(map, "fouten.log");
}

StatistiekUitkomst statistiek_bestand(const std::string& pad) {
  StatistiekUitkomst u;
  // Streamed: the file is never held whole.
  bool gelezen = false;
  u.statistiek = statistiek_over([&](const auto& doe) { gelezen = Module1::regels_lezen(pad, 0, doe); }, Module1::state().sufrib21);
  if (!gelezen) {
    u.fout = Module1::schermmelding(887) + platform::pad_als_tekst(pad);
    u.statistiek = {};
    return u;
  }
  const std::string log = fouten_log_pad();
  std::string tekst;
  for (const auto& r : u.statistiek.log) tekst += r + "\r\n";
  Module1::SchrijfUitkomst w;
  {
    // the log's own message below says it was not written
    const Module1::Schrijfmeldingen_stil stil;
    w = Module1::bestand_aanmaken_of_vervangen(log, tekst);
  }
  if (!w.gelukt()) {
    u.fout = Module1::schermmelding(888) + log;
    return u;
  }
  if (Module1::state().inspecteren_actief) Module1::alge_regel_controleren();
  u.gelukt = true;
  return u;
}

}  // namespace Inspectie
