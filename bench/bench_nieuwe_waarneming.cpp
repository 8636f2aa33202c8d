// A new observation from the Space key on an 80 MB day file of 10,000 pipes and 200,000
// observations, the selected pipe holding 500 of them, with a data unit that answers at once:
// from the key to the moment the observation window is asked to open (the distance read, the
// line appended, the pipe's rows refreshed and the new row found again). Reports `ms`, the mean
// time of one key (the bound is 50), and `gelezen`, the bytes the process read during one key as
// a part of the file's size: far below 1, as no step may read the whole file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "common/nep_apparaten.h"
#include "core/apparaten.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/boom_bediening.h"
#include "inspection/boombewerking.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/live_toetsen.h"
#include "inspection/waarneming_invoer.h"
#include "core/haken.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "records/editorstaat.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

constexpr int kPijpen = 10000, kPutten = 2000, kWaarnemingen = 200000, kGekozen = 500;

// The bytes this process has read so far, through any call (the kernel's count).
long long gelezen_bytes() {
  std::ifstream io("/proc/self/io");
  std::string sleutel;
  long long waarde = 0;
  while (io >> sleutel >> waarde)
    if (sleutel == "rchar:") return waarde;
  return 0;
}

void BM_nieuwe_waarneming(benchmark::State& toestand) {
  const std::string map = (fs::temp_directory_path() / "kv_bench_nieuwe_waarneming").string();
  const std::string naam = "dag.RIB";
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string inhoud = bench::sufrib21_bestand_genereren(kPijpen, kPutten, kWaarnemingen, kGekozen);
  std::ofstream(map + "/" + naam, std::ios::binary) << inhoud;

  platform::ScriptedDialogsScope dialogen;
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  s.inspectiesysteem = 0;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::waarneming_haken_installeren();
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  Inspectie::Boombediening bediening(boom, rijen);
  Inspectie::Boombewerking bewerking(boom, rijen);
  Inspectie::Waarnemingsinvoer invoer(boom, rijen, bediening);
  Inspectie::Livetoetsen toetsen(boom, bewerking, invoer);
  boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
  Inspectie::bestanden_openen(boom, {map, naam, {naam}});
  // the pipe with its 500 observations, selected as the operator selects it
  const std::string gekozen_id = bench::zwaarste_pijp(kPijpen);
  platform::Knoop* pijp = nullptr;
  for (int i = 0; i < boom.Top(0)->Count() && !pijp; ++i)
    if (boom.Top(0)->Item(i)->Cells(1000).find("*RIOO|" + gekozen_id) != std::string::npos) pijp = boom.Top(0)->Item(i);
  if (!pijp) {
    toestand.SkipWithError("pipe not found");
    return;
  }
  boom.SetSelected(pijp->ItemId());
  if (pijp->Count() != kGekozen) toestand.SkipWithError("the pipe has not its 500 observations");
  records::staat().inspectierichting = "1";

  // the data unit answers at once; the window's entry point ends the timing
  auto de = std::make_shared<nep::Apparaat>();
  Module1::apparaten().objde = de;
  s.de_poort_open = true;
  Klok::time_point begin;
  long long gelezen_begin = 0, gelezen = 0;
  double totaal = 0;
  long keer = 0;
  Module1::haken().waarneming_venster_tonen = [&](const std::string&) {
    const double t = std::chrono::duration<double>(Klok::now() - begin).count();
    gelezen += gelezen_bytes() - gelezen_begin;
    toestand.SetIterationTime(t);
    totaal += t;
    ++keer;
  };
  for (auto _ : toestand) {
    s.waarneming_invoer_bezig = false;  // the window of the one before is closed
    boom.SetSelected(pijp->ItemId());
    de->afstanden = {"12.34"};
    const long voor = keer;
    int toets = 32;
    gelezen_begin = gelezen_bytes();
    begin = Klok::now();
    toetsen.Form_KeyDown(toets, 0);
    if (keer == voor) toestand.SkipWithError("the observation window was not opened");
  }
  if (keer > 0) {
    toestand.counters["ms"] = 1000 * totaal / static_cast<double>(keer);
    toestand.counters["gelezen"] =
        static_cast<double>(gelezen) / static_cast<double>(keer) / static_cast<double>(inhoud.size());
    toestand.counters["MB"] = static_cast<double>(inhoud.size()) / 1e6;
  }
  Module1::apparaten().objde.reset();
  Module1::haken_herstellen();
  platform::programmamap_instellen({});
  fs::remove_all(map);
}
BENCHMARK(BM_nieuwe_waarneming)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
