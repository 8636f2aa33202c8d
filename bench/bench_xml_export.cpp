// The Belgian pipe XML of a large inspection file, and of one long pipe: the export's time must
// grow with the file, not with the square of a pipe's observations. The import of such a document
// grows with the document too. BM_XmlBelgisch sets both against `xmllint --stream` of the same
// document, at 2 and at 26 MB.
#include <benchmark/benchmark.h>

#include "core/tekst.h"
#include "exchange/frm_xml.h"
#include "exchange/frm_xml_lees_in.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "sufrib_generator.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "leestijd.h"

namespace {

// The generated file with a Belgian header line in place of its Dutch one.
std::string nbn_bestand(int pijpen, int waarnemingen) {
  std::string bestand = bench::sufrib21_bestand_genereren(pijpen, 0, waarnemingen);
  auto& s = Module1::state();
  s.inspectiesysteem = 1;
  auto& r = Module1::records();
  r.alg_waarden.fill("");
  r.alg_gelezen = {};
  r.alg_waarden[0] = "NBN EN 13508-2";
  r.alg_waarden[5] = "Jan Peeters/Rioolzorg NV";
  r.alg_waarden[7] = "2024-15";
  bestand.replace(0, bestand.find("\r\n"), Module1::alge_regel_bouwen());
  // every main code of the pipe export in turn, with letters, quantities and clock positions
  std::vector<std::string> codes;
  for (const auto& [code, blok] : frm_XML::pijpcodes()) codes.push_back(code);
  std::string uit;
  uit.reserve(bestand.size() + bestand.size() / 8);
  size_t n = 0;
  for (size_t begin = 0; begin < bestand.size();) {
    size_t einde = bestand.find("\r\n", begin);
    if (einde == std::string::npos) einde = bestand.size();
    std::string regel = bestand.substr(begin, einde - begin);
    begin = einde + 2;
    if (regel.rfind("*WAAR", 0) == 0) {
      std::vector<std::string> v = Module1::splitsen(regel, '|');
      v.resize(std::max<size_t>(v.size(), 20));
      v[6] = codes[n % codes.size()];
      v[7] = std::string(1, "ABCZ"[n % 4]);
      v[8] = std::string(1, "ABC"[n % 3]);
      v[9] = std::to_string(n % 90 + 1);
      v[10] = n % 2 ? "12.5" : "";
      v[11] = n % 3 ? "03" : "";
      ++n;
      regel.clear();
      for (const auto& f : v) regel += (regel.empty() ? "" : "|") + f;
    }
    uit += regel + "\r\n";
  }
  return uit;
}

void exporteren(benchmark::State& toestand, const std::string& inhoud, bool putten = false) {
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogs;
  platform::programmamap_instellen(KV_DATA_DIR);
  const std::string pad = map.path().toStdString() + "/groot.suf";
  std::ofstream(pad, std::ios::binary) << inhoud;
  frm_XML f;
  f.Text2 = pad;
  for (auto _ : toestand) {
    if (putten) f.Command3_Click();
    else f.Command1_Click(0);
    if (f.laatste.uitvoer.empty()) toestand.SkipWithError("no document written");
  }
}

// A Belgian file of manholes, each with its observations.
std::string putten_bestand(int putten, int per_put) {
  std::string bestand = nbn_bestand(1, 0);
  bestand.resize(bestand.find("\r\n") + 2);
  auto& r = Module1::records();
  // every code of the manhole chain in turn
  std::vector<std::string> codes;
  for (const auto& [code, blok] : frm_XML::putcodes()) codes.push_back(code);
  char buf[32];
  for (int p = 0; p < putten; ++p) {
    std::snprintf(buf, sizeof buf, "K%05d", p);
    const std::string id = buf;
    r.put_waarden.fill("");
    r.put_gelezen = {};
    r.put_waarden[0] = id;
    r.put_waarden[2] = "Lindelaan";
    bestand += Module1::putregel_bouwen() + "\r\n";
    for (int w = 0; w < per_put; ++w) {
      r.wissen();
      std::snprintf(buf, sizeof buf, "%.2f", w * 0.1);
      r.waar_afstand = buf;
      r.waar_referentie = id;
      const auto& code = codes[static_cast<size_t>(p * per_put + w) % codes.size()];
      r.waar_hoofdcode = code.c_str();
      r.waar_kar1 = std::string(1, "ABCZ"[w % 4]);
      r.waar_kar2 = std::string(1, "ABC"[w % 3]);
      r.waar_kwan1 = std::to_string(w % 90 + 1);
      r.waar_klok1 = w % 3 ? "03" : "";
      r.waar_videotijd = "00:01:00";
      bestand += Module1::waarregel_samenstellen(r) + "\r\n";
    }
  }
  return bestand;
}

void BM_XmlExportPutten(benchmark::State& toestand) { exporteren(toestand, putten_bestand(2000, 30), true); }
BENCHMARK(BM_XmlExportPutten)->Unit(benchmark::kMillisecond);

void BM_XmlExportStrengen(benchmark::State& toestand) { exporteren(toestand, nbn_bestand(2000, 2000 * 50)); }
BENCHMARK(BM_XmlExportStrengen)->Unit(benchmark::kMillisecond);

void BM_XmlExportEenStreng(benchmark::State& toestand) {
  exporteren(toestand, nbn_bestand(1, static_cast<int>(toestand.range(0))));
}
BENCHMARK(BM_XmlExportEenStreng)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The import of an exported document of pipes with 25 observations each, into its inspection
// file beside it.
void BM_XmlImport(benchmark::State& toestand) {
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogs;
  platform::programmamap_instellen(KV_DATA_DIR);
  const int pijpen = static_cast<int>(toestand.range(0));
  const std::string pad = map.path().toStdString() + "/groot.suf";
  std::ofstream(pad, std::ios::binary) << nbn_bestand(pijpen, pijpen * 25);
  frm_XML f;
  f.Text2 = pad;
  f.Command1_Click(0);
  if (f.laatste.uitvoer.empty()) toestand.SkipWithError("no document written");
  frm_xml_lees_in l;
  for (auto _ : toestand) {
    std::string xml = f.laatste.uitvoer;
    l.xml_naar_SUBRIB20(xml);
    if (!l.laatste.geschreven) toestand.SkipWithError("no inspection file written");
  }
}
BENCHMARK(BM_XmlImport)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The Belgian XML of pipes with 25 observations each, exported (argument 0) or imported
// (argument 1) at about 2 and 26 MB of document, each run beside `xmllint --stream` of the same
// document: `verhouding_xmllint_2` and `verhouding_xmllint_26` are the median run's time over the
// median xmllint's at each size (goal: within 3), `traagste_ms_N` and `traagste_xmllint_N` the
// slowest run's time and its ratio to the median xmllint's, `groei` the time per MB at 26 over
// that at 2 (1 when the cost grows as the document does).
void BM_XmlBelgisch(benchmark::State& toestand) {
  const bool inlezen = toestand.range(0) == 1;
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogs;
  platform::programmamap_instellen(KV_DATA_DIR);
  const std::string klein = map.path().toStdString() + "/klein.xml";
  std::ofstream(klein, std::ios::binary) << "<a/>\n";
  // the document's bytes per pipe, from a small export
  double per_pijp = 0;
  {
    const std::string pad = map.path().toStdString() + "/proef.suf";
    std::ofstream(pad, std::ios::binary) << nbn_bestand(100, 100 * 25);
    frm_XML f;
    f.Text2 = pad;
    f.Command1_Click(0);
    if (f.laatste.uitvoer.empty()) {
      toestand.SkipWithError("no document written");
      return;
    }
    per_pijp = static_cast<double>(std::filesystem::file_size(f.laatste.uitvoer)) / 100;
  }
  struct Maat {
    int mb;
    std::vector<double> tijden, xmllint;
    double grootte = 0;
  };
  std::vector<Maat> maten{{2, {}, {}}, {26, {}, {}}};
  for (auto _ : toestand) {
    double totaal = 0;
    for (Maat& m : maten) {
      const int pijpen = std::max(1, static_cast<int>(m.mb * 1e6 / per_pijp));
      const std::string pad = map.path().toStdString() + "/b" + std::to_string(m.mb) + ".suf";
      std::ofstream(pad, std::ios::binary) << nbn_bestand(pijpen, pijpen * 25);
      frm_XML f;
      f.Text2 = pad;
      auto t = std::chrono::steady_clock::now();
      f.Command1_Click(0);
      double tijd = bench::seconden_sinds(t);
      if (f.laatste.uitvoer.empty()) {
        toestand.SkipWithError("no document written");
        return;
      }
      const std::string xml = f.laatste.uitvoer;
      m.grootte = static_cast<double>(std::filesystem::file_size(xml));
      m.xmllint.push_back(bench::xmllint_tijd(xml, klein));
      if (inlezen) {
        frm_xml_lees_in l;
        std::string naam = xml;
        t = std::chrono::steady_clock::now();
        l.xml_naar_SUBRIB20(naam);
        tijd = bench::seconden_sinds(t);
        if (!l.laatste.geschreven) {
          toestand.SkipWithError("no inspection file written");
          return;
        }
      }
      m.tijden.push_back(tijd);
      totaal += tijd;
    }
    toestand.SetIterationTime(totaal);
  }
  if (maten[0].tijden.empty()) return;
  using bench::mediaan_van;
  for (const Maat& m : maten) {
    toestand.counters["verhouding_xmllint_" + std::to_string(m.mb)] = mediaan_van(m.tijden) / mediaan_van(m.xmllint);
    toestand.counters["ms_" + std::to_string(m.mb)] = 1000 * mediaan_van(m.tijden);
    const double traagste = *std::max_element(m.tijden.begin(), m.tijden.end());
    toestand.counters["traagste_ms_" + std::to_string(m.mb)] = 1000 * traagste;
    toestand.counters["traagste_xmllint_" + std::to_string(m.mb)] = traagste / mediaan_van(m.xmllint);
    toestand.counters["xmllint_ms_" + std::to_string(m.mb)] = 1000 * mediaan_van(m.xmllint);
    toestand.counters["MB_" + std::to_string(m.mb)] = m.grootte / 1e6;
  }
  toestand.counters["groei"] = (mediaan_van(maten[1].tijden) / maten[1].grootte) / (mediaan_van(maten[0].tijden) / maten[0].grootte);
}
BENCHMARK(BM_XmlBelgisch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
