// A report set of the archive of 3,000 pipes in one batch to PDF: the location, construction,
// defect-summary, intervention and maximum-class lists of pipes and manholes, and the contents
// page. Counters: the pages printed and the milliseconds a page.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "gui_toepassing.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "reports/lijst.h"
#include "reports/rapportblad.h"
#include "reports/rapportset.h"
#include "reports/uitvoer.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;

// Plays the window of the report set without a user: every box is ticked, nothing has to be waited
// for and progress is dropped. The set asks it for the order, then has it make and print the
// lists. It keeps a reference to the source, which must outlive it, but its own copy of the
// options.
class Benchset : public Rapport::Setvenster {
 public:
  Benchset(Rapport::Lijstbron& bron, const Rapport::Lijstopties& opties) : bron_(bron), opties_(opties) {}
  bool aangevinkt(int) override { return true; }
  std::string volgorde(int lijst) override {
    // A list's own number serves as its place in the order: 5 gives "5", while 3, not among these
    // eight, gives an empty text. The check after the run counts on exactly these eight.
    for (int l : {0, 1, 2, 5, 12, 13, 14, 15})
      if (l == lijst) return std::to_string(lijst);
    return {};
  }
  std::string kaptie(int lijst) override { return "Lijst " + std::to_string(lijst); }
  // All lists of one set go through the same builder, so what it keeps between lists counts in the
  // measurement as well.
  bool lijst_maken(int lijst) override { return Rapport::lijst_maken(bouwer_, lijst, opties_, bron_); }
  bool afdrukken() override {
    // The click returns nothing; whether the list reached the paper is read from the report sheet
    // afterwards.
    Rapport::rapportblad().mnu_printer_Click();
    return Rapport::rapportblad().afgedrukt;
  }
  bool bestek_afwachten() override { return true; }
  void voortgang(const std::string&, bool) override {}

 private:
  Rapport::Lijstbron& bron_;
  Rapport::Lijstopties opties_;
  Rapport::Lijstbouwer bouwer_;
};

void BM_rapportset(benchmark::State& toestand) {
  bench::gui_toepassing();
  const fs::path map = fs::temp_directory_path() / "kv_bench_rapportset";
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string naam = "archief.RIB";
  std::ofstream(map / naam, std::ios::binary) << bench::sufrib21_bestand_genereren(3000, 1000, 60000);
  // Comes before the fields below are filled, since a reset after them would undo the settings.
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  s.taal = 1;
  s.printer_aanwezig = true;
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
  s.gebruikersbestanden = map.string() + "/";
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Module1::rioolkeuzelijsten_laden();
  Module1::putkeuzelijsten_laden();
  Module1::rapportkeuzelijsten_laden();
  Module1::waarneming_haken_installeren();
  // Stays in force until the function ends, so dialogs are answered by the script and not by a
  // user during the run.
  platform::ScriptedDialogsScope dialogen;

  auto boom = std::make_unique<platform::Boom>();
  Inspectie::Boomrijen rijen(*boom);
  if (!Inspectie::bestanden_openen(*boom, {map.string(), naam, {naam}}).geopend) toestand.SkipWithError("the file did not open");
  Rapport::Lijstbron bron;
  bron.boom = boom.get();
  bron.geselecteerd = [](int) { return true; };
  bron.lees_waarnemingen_in = [&rijen](platform::Knoop* k) { return rijen.lees_waarnemingen_in(k); };
  bron.laatste_waarneming = [&rijen](platform::Knoop* k, float& b, float& e) { rijen.laatste_waarneming_bepalen(k, b, e); };
  Rapport::Lijstopties opties;
  opties.sortering = 1;
  Rapport::Setopties set;
  set.inhoudsopgave = true;
  double ms = 0;
  int paginas = 0;
  for (auto _ : toestand) {
    // A new window each round, and with it a new list builder, so no round profits from the
    // builder of the one before. The tree is shared by the rounds.
    Benchset venster(bron, opties);
    const std::string pdf = (map / "rapportset.pdf").string();
    // Opened before the clock starts, with the PDF's path as its target, so the lists of the set
    // can go into one document.
    platform::printer().job_openen(platform::Afdrukdoel{{}, pdf});
    const auto begin = std::chrono::steady_clock::now();
    const auto uit = Rapport::rapportset_afdrukken(venster, set);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    paginas = platform::printer().paginas();
    // Eight is the number of lists that `volgorde` gives a place; the contents page, though asked
    // for, is not in this count. Adding a list there means raising the number here.
    if (uit.afgebroken || uit.afgedrukt.size() != 8) toestand.SkipWithError("not every list was printed");
  }
  toestand.counters["paginas"] = paginas;
  toestand.counters["ms_per_pagina"] = paginas ? ms / paginas : 0;
  // The tree goes first, then the shared settings that point into the folder, and the folder
  // itself last.
  boom.reset();
  s.gebruikersbestanden.clear();
  platform::programmamap_instellen({});
  fs::remove_all(map);
}

}  // namespace

BENCHMARK(BM_rapportset)->Iterations(1)->Unit(benchmark::kMillisecond);
