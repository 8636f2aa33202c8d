// The exports for the management map: "Zet klaar voor kaart" over a file of 3,000 pipes linked to
// a drawing of its pipes (target: 2 ms a pipe), and "Bereken vervuiling" of a drawing of 50,001
// pipes from 100,000 condition lines, its files on disk (target: 1 s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "core/beheer.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/evaluatie.h"
#include "inspection/kaartexport.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/vervuiling.h"
#include "leestijd.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;

// A drawing whose row i is the i-th pipe of `inhoud`, a node per manhole name.
void tekening_van(const std::string& inhoud) {
  // A manhole's position in `putten` is its node number, and `nummer` maps its name to that
  // position, so the two have to grow together.
  std::vector<std::array<std::string, 3>> putten;
  std::map<std::string, int> nummer;
  // Gives the node number of a manhole and adds the node when the name first appears. emplace()
  // leaves an existing entry alone, so pipes A-B and B-C become {0, 1} and {1, 2} and share node
  // 1. The name is trimmed first, as padding would otherwise make two nodes of one manhole.
  auto knoop = [&](const std::string& naam) {
    const std::string n = Module1::bijsnijden(naam);
    auto [it, nieuw] = nummer.emplace(n, static_cast<int>(putten.size()));
    if (nieuw) putten.push_back({n, "0", "0"});
    return it->second;
  };
  std::vector<std::array<int, 2>> strengen;
  for (auto r : Module1::splitsen(inhoud, '\n')) {
    if (!r.starts_with("*RIOO")) continue;
    // Splitting at '\n' leaves the '\r' of the line end. back() is valid here because the prefix
    // test has already ruled out an empty line.
    if (r.back() == '\r') r.pop_back();
    (void)Module1::rioolregel_splitsen(r);
    // The split puts its fields in the shared records, where the next pipe line replaces them, so
    // both names are used at once. The braced list is evaluated from left to right: w[3] gets its
    // number before w[5].
    const auto& w = Module1::records().riool_waarden;
    strengen.push_back({knoop(w[3]), knoop(w[5])});
  }
  Beheer_Module1::beheernet_zetten(strengen, putten);
}

void BM_zet_klaar_voor_kaart(benchmark::State& toestand) {
  constexpr int kPijpen = 3000;
  const fs::path map = fs::temp_directory_path() / "kv_bench_kaartexport";
  fs::remove_all(map);
  fs::create_directories(map / "gebruiker");
  const std::string naam = "archief.RIB";
  const std::string inhoud = bench::sufrib21_bestand_genereren(kPijpen, 1000, 60000);
  // The temporary stream is destroyed at the end of the statement, so the file is complete on disk
  // before it is opened below.
  std::ofstream(map / naam, std::ios::binary) << inhoud;
  // The reset has to come before the settings that follow, or it would undo them.
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  Module1::recordtabellen_laden();
  Module1::waarneming_haken_installeren();
  platform::ScriptedDialogsScope dialogen;
  auto boom = std::make_unique<platform::Boom>();
  Inspectie::Boomrijen rijen(*boom);
  Inspectie::evaluatie_installeren(rijen);
  if (!Inspectie::bestanden_openen(*boom, {map.string(), naam, {naam}}).geopend) toestand.SkipWithError("the file did not open");
  // Built from the same text as the opened file, so that the drawing's rows and the pipes in the
  // tree describe the same network.
  tekening_van(inhoud);
  const std::string gebruiker = (map / "gebruiker").string() + "/";
  // Overwritten in each iteration: the counters describe the last run, not a mean.
  double ms = 0;
  size_t regels = 0;
  for (auto _ : toestand) {
    const auto begin = std::chrono::steady_clock::now();
    const auto u = Inspectie::klaarzetten_voor_kaart(Inspectie::Kaartsoort::kaart, *boom, rijen, {}, gebruiker);
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    regels = u.excel.size();
    // The time per pipe is divided by kPijpen, which is only right when every pipe was exported.
    if (!u.geschreven || u.gedaan.size() != kPijpen) toestand.SkipWithError("not every pipe was taken");
  }
  toestand.counters["regels"] = static_cast<double>(regels);
  // A run of 6,000 ms over the 3,000 pipes gives 2 ms, exactly the target.
  toestand.counters["ms_per_streng"] = ms / kPijpen;
  toestand.counters["verhouding"] = ms / 1000 / bench::leestijd({(map / naam).string()});
  boom.reset();
  // The program folder is a process-wide setting, so it is put back for the benchmarks that run
  // after this one.
  platform::programmamap_instellen({});
  fs::remove_all(map);
}
BENCHMARK(BM_zet_klaar_voor_kaart)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_vervuiling(benchmark::State& toestand) {
  constexpr int kRecords = 50001, kRegels = 100000;
  const fs::path map = fs::temp_directory_path() / "kv_bench_vervuiling";
  fs::remove_all(map);
  fs::create_directories(map / "beheer");
  Module1::reset();
  auto& s = Module1::state();
  s.beheermap = (map / "beheer").string() + "/";
  s.gebruikersbestanden = map.string() + "/";
  std::vector<std::array<int, 2>> strengen;
  std::vector<std::array<std::string, 3>> putten;
  for (int i = 0; i < kRecords; ++i) strengen.push_back({i, i + 1});
  // Pipe i runs from node i to node i + 1, so the chain needs one node more than it has pipes:
  // 50,002, hence the `<=`.
  for (int i = 0; i <= kRecords; ++i) putten.push_back({"P" + std::to_string(i), "0", "0"});
  Beheer_Module1::beheernet_zetten(strengen, putten);
  const char* const codes[] = {"BBB2", "BBC3", "BDD4", "BDD1", "BAF2"};
  {
    std::ofstream excel(map / "Excel_EN.txt", std::ios::binary);
    for (int r = 0; r < kRegels; ++r) {
      // Because 50,001 is 7 * 7,143, the index returns to 0 after 7,143 lines. The lines therefore
      // fall on the pipes whose number is a multiple of 7, with 13 or 14 lines each.
      const int i = (r * 7) % kRecords;
      const std::string van = "P" + std::to_string(i), naar = "P" + std::to_string(i + 1);
      excel << Inspectie::excel_regel({"Straat", r % 2 ? naar : van, r % 2 ? van : naar, "", "S", "", van, codes[r % 5], "",
                                       "0.00", "0.00"});
    }
  }
  // 5 + 260 characters make 265, and with the line end 267 bytes, the record length that the size
  // check after the run uses.
  const std::string record = "*RIO3" + std::string(260, ' ');
  const std::string rio3 = (map / "beheer" / "rio3.txt").string();
  platform::ScriptedDialogsScope dialogen;
  // The drawing's settings ("ge\xEFndexeerd") go to a folder of the run, not the user's.
  const std::string instellingen = (map / "config").string();
  // The folder is captured by copy, so the function does not depend on the local string. Other
  // names still come from the real environment; a null from getenv() becomes nullopt, as a
  // std::string may not be built from it.
  platform::omgeving_instellen([instellingen](const std::string& naam) -> std::optional<std::string> {
    if (naam == "XDG_CONFIG_HOME") return instellingen;
    const char* v = std::getenv(naam.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
  });
  double ms = 0;
  for (auto _ : toestand) {
    // Each run starts from blank records, written outside the measured time. The inner block
    // closes the stream, so that nothing is still buffered when the calculation reads the file.
    toestand.PauseTiming();
    {
      std::ofstream uit(rio3, std::ios::binary | std::ios::trunc);
      for (int i = 0; i < kRecords; ++i) uit << record << "\r\n";
    }
    // Filled again for each run, so that every run meets the same two answers and three inputs.
    dialogen->antwoorden = {platform::vbYes, platform::vbYes};
    dialogen->invoer = {"1", "2", "3"};
    toestand.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    Inspectie::vervuiling_berekenen(map.string() + "/");
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (fs::file_size(rio3) != static_cast<uintmax_t>(kRecords) * 267) toestand.SkipWithError("rio3.txt was not written");
  }
  toestand.counters["ms"] = ms;
  toestand.counters["verhouding"] = ms / 1000 / bench::leestijd({(map / "Excel_EN.txt").string(), rio3});
  // Removes the override, which would otherwise outlast the folder it points to.
  platform::omgeving_instellen({});
  fs::remove_all(map);
}
BENCHMARK(BM_vervuiling)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
