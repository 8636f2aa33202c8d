// The converter window ("Export naar SUF-XML") as the user waits for it: its own button slots
// run on an archive of the repository's real field lines (3, 9 and 32 MB), each followed by the
// window standing painted again, as after the step's box. `heen` is RIB to RIBX (sort, read in,
// write the RIBX), `terug` the RIBX that wrote read in and written as a RIB over the one it came
// from. Beside each iteration `xmllint --stream` reads the same RIBX (bench::xmllint_tijd, the
// median of several runs less the start of its process). Per route: `<route>_ms` the median
// iteration's wall time, `<route>_traagste_ms` the slowest, `<route>_cpu_ms` the median CPU time of
// the process; `verhouding_<route>` the median over the median xmllint (goal: within 3),
// `traagste_<route>` the slowest over it; `ms_per_MB_<route>` shows the cost growing as the file;
// `<route>_paginafouten` the median count of pages the process took fresh from the system (each
// costs this virtual machine microseconds, and unlike the times the count does not move with the
// load of the machine).
// Offscreen unless QT_QPA_PLATFORM says otherwise (under xcb with a window manager for the figures
// a user sees).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "driver_meting.h"
#include "exchange/forms/sufxml.h"
#include "exchange/sufxml_stappen.h"
#include "gui_toepassing.h"
#include "leestijd.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"
#include "veldarchief.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// The events the step left handled and the window painted: what the user sees when it is still.
void stil(QWidget& w) {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  w.repaint();
  QCoreApplication::processEvents();
}

long paginafouten() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_minflt;
}

struct Route {
  std::vector<double> wand, cpu, fouten;
  void tellers(benchmark::State& s, const std::string& naam, double xmllint, double mb) const {
    const double mediaan = mediaan_van(wand), traagste = *std::max_element(wand.begin(), wand.end());
    s.counters[naam + "_ms"] = 1000 * mediaan;
    s.counters[naam + "_traagste_ms"] = 1000 * traagste;
    s.counters[naam + "_cpu_ms"] = mediaan_van(cpu);
    s.counters[naam + "_paginafouten"] = mediaan_van(fouten);
    s.counters["verhouding_" + naam] = mediaan / xmllint;
    s.counters["traagste_" + naam] = traagste / xmllint;
    s.counters["ms_per_MB_" + naam] = 1000 * mediaan / mb;
  }
};

void BM_omzetter_venster(benchmark::State& s) {
  gui_toepassing();
  const int mb = static_cast<int>(s.range(0));
  const Veldarchief archief(mb, {KV_VELD_DIR}, "omzetter_");
  const std::string werk = archief.map + "/werk", rib = werk + "/veld.RIB", ribx = werk + "/veld.RIBX";
  const std::string klein = archief.map + "/klein.xml";
  Module1::bestand_aanmaken_of_vervangen(klein, "<a/>\n");

  Module1::reset();
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Module1::state().gebruikersbestanden = archief.map + "/gebruiker/";
  fs::create_directories(archief.map + "/gebruiker");
  platform::ScriptedDialogsScope dialogen;

  Route heen, terug;
  std::vector<double> xmllint;
  for (auto _ : s) {
    fs::remove_all(werk);
    fs::create_directories(werk);
    fs::copy_file(archief.map + "/" + archief.naam, rib);
    // a crew's file was written long before it is chosen: the copy made just now is no write going on
    fs::last_write_time(rib, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    SUFXML v;
    v.show();
    stil(v);
    for (auto* l : v.File1) l->setPath(werk);
    if (!v.File1[0]->kies("veld.RIB")) {
      s.SkipWithError("the RIB file is not in the list");
      break;
    }
    v.File1_Click(0);
    stil(v);

    auto t = std::chrono::steady_clock::now();
    double c = cpu_ms();
    long f = paginafouten();
    v.Command6_Click();
    stil(v);
    v.Command2_Click();
    stil(v);
    v.Command1_Click();
    stil(v);
    heen.wand.push_back(seconden_sinds(t));
    heen.cpu.push_back(cpu_ms() - c);
    heen.fouten.push_back(static_cast<double>(paginafouten() - f));
    if (!fs::exists(ribx) || !v.File1[0]->kies("veld.RIBX")) {
      s.SkipWithError("no RIBX written");
      break;
    }
    v.File1_Click(0);
    stil(v);

    t = std::chrono::steady_clock::now();
    c = cpu_ms();
    f = paginafouten();
    v.Command3_Click();
    stil(v);
    dialogen->antwoorden = {platform::vbYes};  // the RIB it came from written over
    v.Command4_Click();
    stil(v);
    terug.wand.push_back(seconden_sinds(t));
    terug.cpu.push_back(cpu_ms() - c);
    terug.fouten.push_back(static_cast<double>(paginafouten() - f));
    s.SetIterationTime(heen.wand.back() + terug.wand.back());
    xmllint.push_back(xmllint_tijd(ribx, klein, 5));
  }
  if (!xmllint.empty() && heen.wand.size() == xmllint.size() && terug.wand.size() == xmllint.size()) {
    const double x = mediaan_van(xmllint);
    const double mb_rib = static_cast<double>(fs::file_size(archief.map + "/" + archief.naam)) / 1e6;
    const double mb_ribx = static_cast<double>(fs::file_size(ribx)) / 1e6;
    s.counters["MB_rib"] = mb_rib;
    s.counters["MB_ribx"] = mb_ribx;
    s.counters["xmllint_ms"] = 1000 * x;
    heen.tellers(s, "heen", x, mb_rib);
    terug.tellers(s, "terug", x, mb_ribx);
  }
  dialogen->getoond.clear();
}

BENCHMARK(BM_omzetter_venster)->Arg(3)->Arg(9)->Arg(32)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace bench
