// Klaar's rewrite of one observation line in place in a large file, and the deletion of an
// observation followed by the reading of the whole file into the tree again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/bestand_schrijven.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "inspection/bestand_openen.h"
#include "inspection/boom_lezen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/waarneming_repareren.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;

// The argument is the file size in millions of bytes, at one observation per 402 bytes. Argument 1
// gives 2,487 observations, 125 pipes and 13 manholes; the + 1 keeps the last two above zero for
// small sizes.
void BM_KlaarSchrijven(benchmark::State& toestand) {
  const std::string map = (fs::temp_directory_path() / "kv_bench_klaar").string();
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string pad = map + "/dag.RIB";
  const int waarnemingen = static_cast<int>(toestand.range(0) * 1000000 / 402);
  const std::string inhoud = bench::sufrib21_bestand_genereren(waarnemingen / 20 + 1, waarnemingen / 200 + 1, waarnemingen);
  std::ofstream(pad, std::ios::binary | std::ios::trunc) << inhoud;
  // The last observation line of the file, as its tree row knows it.
  const size_t begin = inhoud.rfind("\r\n*WAAR") + 2;
  // The line without its "\r\n"; index 398, changed in the loop, is its last character.
  std::string regel = inhoud.substr(begin, 399);
  // `begin` counts from 0 and the position in the key from 1, hence the + 1.
  std::string cel = Module1::regel_sleutel(pad, static_cast<int64_t>(begin) + 1, regel);
  platform::ScriptedDialogsScope dialogen;
  char teken = 'a';
  for (auto _ : toestand) {
    // Steps from 'b' to 'z' and then back to 'a', so each run writes a different text from the one
    // before. The length stays 399, which a rewrite in place needs.
    regel[398] = teken = teken == 'z' ? 'a' : static_cast<char>(teken + 1);
    const Module1::SchrijfUitkomst u = Module1::knoop_regel_herschrijven(cel, regel);
    if (!u.gelukt()) toestand.SkipWithError("the line was not written");
    // The old key was made from the former text of the line, so the next run has to go on with the
    // key this write returned.
    cel = u.cel;
  }
  fs::remove_all(map);
}
BENCHMARK(BM_KlaarSchrijven)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_VerwijderenHerlezen(benchmark::State& toestand) {
  const std::string map = (fs::temp_directory_path() / "kv_bench_verwijderen_herlezen").string();
  const std::string naam = "dag.RIB";
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string inhoud = bench::sufrib21_bestand_genereren(10000, 2000, 20000);
  platform::ScriptedDialogsScope dialogen;
  for (auto _ : toestand) {
    // The measured call removes an observation, so the file, the global state and the tree are
    // built anew for each run, outside the measured time.
    toestand.PauseTiming();
    std::ofstream(map + "/" + naam, std::ios::binary | std::ios::trunc) << inhoud;
    Module1::reset();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    s.videomap = map;
    platform::Boom boom;
    Inspectie::Boomrijen rijen(boom);
    boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
    Inspectie::bestanden_openen(boom, {map, naam, {naam}});
    platform::Knoop* waarneming = nullptr;
    // Looks for the first pipe row that has an observation. Rows without "*RIOO" in their key are
    // passed over, and the count is tested only after the pipe's observations have been read in.
    for (int i = 0; !waarneming && i < boom.Top(0)->Count(); ++i) {
      platform::Knoop* rij = boom.Top(0)->Item(i);
      if (rij->Cells(1000).find("*RIOO") == std::string::npos) continue;
      rijen.lees_waarnemingen_in(rij);
      if (rij->Count() > 0) waarneming = rij->Item(0);
    }
    // The break also keeps the null pointer from being used below.
    if (!waarneming) {
      toestand.SkipWithError("no observation in the tree");
      break;
    }
    // The repair call gets the tree but no row, so the selection has to be made first.
    boom.SetSelected(waarneming->ItemId());
    Inspectie::Reparatievenster venster;
    venster.waarneming_bewerken = [] {};
    // Reads the file back into the same tree, within the measured time.
    venster.inhoud_lezen = [&](const std::string& p) { Inspectie::ZoekInhoudBestand(boom, p, naam); };
    toestand.ResumeTiming();
    Inspectie::waarneming_repareren_knop(boom, 1, venster);
  }
  fs::remove_all(map);
}
BENCHMARK(BM_VerwijderenHerlezen)->Unit(benchmark::kMillisecond);

}  // namespace
