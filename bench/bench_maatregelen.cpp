// The measures planning at the size of a large municipality: the rule evaluation over 100,000
// damages in pipes of 20 under 50 rules (target under 2 s), the whole planning with its files on
// disk over 500,000 damages in 40,000 pipes (under 5 s), and the supplementary management data
// of 50,000 rows read by position (under 0.5 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/beheer.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "search/maatregelen.h"
#include "search/maatregelplanning.h"

namespace {

namespace fs = std::filesystem;

// Every main code used in regels() begins at least one of these, so each rule's base code can meet
// rows of the list.
const char* const kCodes[] = {"BAB2A", "BAB3B", "BAB4C", "BAF1", "BAF2", "BAF3", "BBF2", "BBF3", "BBF4",
                              "BAJA3", "BAJB2", "BAIZ2", "BAC4", "BAC1", "BDA", "BAH2", "BAG1", "BAA3"};

// Damage lines of excel_en.txt: `per_streng` rows a pipe, positions rising along it.
std::string schadelijst(int rijen, int per_streng) {
  // The fixed seed makes every run build the same list, so times of different runs can be
  // compared.
  std::mt19937 toeval(68);
  std::string uit;
  uit.reserve(static_cast<size_t>(rijen) * 60);
  for (int r = 0; r < rijen; ++r) {
    // With 20 rows a pipe, row 45 falls in pipe 2, from P2 to P3, at whole metre 5. The last pipe
    // is shorter when the division leaves a remainder.
    const int streng = r / per_streng;
    const std::string van = "P" + std::to_string(streng), naar = "P" + std::to_string(streng + 1);
    // The decimals are a bare number from 0 to 99, so a draw of 7 gives "5.7", not "5.07".
    // Positions still rise, because the whole part goes up by one each row.
    const std::string plek = std::to_string(r % per_streng) + "." + std::to_string(toeval() % 100);
    uit += "Straat\t" + van + "\t" + naar + "\t\tR" + std::to_string(streng) + "\t\t" + van + "\t" +
           kCodes[toeval() % std::size(kCodes)] + "\t\t" + plek + "\t" + plek + "\t\t\r\n";
  }
  return uit;
}

// 50 rules of every kind: base alone, second and third conditions, exclusions, both types.
std::vector<std::string> regels() {
  std::vector<std::string> uit;
  const char* const hoofd[] = {"BAB", "BAF", "BBF", "BAJ", "BAI", "BAC", "BDA", "BAH", "BAG", "BAA"};
  for (int i = 0; i < 50; ++i) {
    // Fields left unset stay empty but keep their tab, so every later field holds its index after
    // splitting.
    std::vector<std::string> v(23);
    v[0] = std::to_string(i % 2);
    v[1] = hoofd[i % 10];
    // Ten codes times five values give 50 different pairs. Rule 42 has type 0, BBF and 4; being
    // divisible by 3 and 7 it also gets BAJ with 2 and BAI with 0.
    v[2] = std::to_string((i / 10) % 5);
    if (i % 3 == 0) v[4] = hoofd[(i + 1) % 10], v[5] = std::to_string(i % 4);
    if (i % 7 == 0) v[7] = hoofd[(i + 2) % 10], v[8] = "0";
    if (i % 4 == 0) v[10] = hoofd[(i + 3) % 10], v[11] = "3";
    if (i % 5 == 0) v[13] = "BBF";
    v[19] = "Regel " + std::to_string(i);
    v[20] = "Maatregel";
    v[21] = "M" + std::to_string(i);
    v[22] = "V" + std::to_string(i);
    std::string r;
    for (size_t k = 0; k < v.size(); ++k) r += (k ? "\t" : "") + v[k];
    uit.push_back(r);
  }
  return uit;
}

void BM_combi_schade(benchmark::State& toestand) {
  constexpr int kRijen = 100000, kPerStreng = 20;
  // The office's price list beside the program: loaded by the first call, not looked for again.
  const fs::path prog = fs::temp_directory_path() / "kv_bench_maatregelen_prog";
  fs::create_directories(prog);
  std::ofstream(prog / "Maatregelen eenheidsprijzen.txt", std::ios::binary) << "Liner\t100\t120\t140\r\n";
  Module1::reset();
  platform::programmamap_instellen(prog.string());
  Zoeken::Schadetabel tabel;
  // Building and loading the list stays outside the timed loop.
  tabel.laden(schadelijst(kRijen, kPerStreng));
  const auto teksten = regels();
  size_t voorstellen_totaal = 0;
  for (auto _ : toestand) {
    // The table is shared by all iterations; without zeroing both arrays, a later one would start
    // from what the one before left in them.
    std::fill(tabel.schade_gebruikt.begin(), tabel.schade_gebruikt.end(), 0);
    std::fill(tabel.maatregel_aantallen.begin(), tabel.maatregel_aantallen.end(), 0);
    std::string voorstellen, maatregelen;
    for (int t1 = 0; t1 < kRijen; t1 += kPerStreng) {
      // Both bounds are inclusive: the first pipe runs from 0 to 19 and its counter starts at 20,
      // one past its last row.
      int t2 = t1 + kPerStreng - 1, teller = t2 + 1;
      for (size_t i = 0; i < teksten.size(); ++i) {
        // Every call gets the rule's fields as the caller hands them over.
        std::vector<std::string> v;
        for (std::string_view f : Module1::splitsen_views(teksten[i], '\t')) v.emplace_back(f);
        // Split afresh for each call, so a field changed during one call can't reach the next
        // pipe's use of that rule.
        std::array<Module1::TekstOfGetal, 6> k = {v[2], v[5], v[8], v[11], v[14], v[17]};
        // Rule 0 gets 2, its zero-based line in a rule file with two heading lines, such as the
        // one written for the whole planning.
        int m = static_cast<int>(i) + 2;
        std::string verharding;
        Zoeken::combi_schade_zoek2(tabel, voorstellen, maatregelen, v[0], t1, t2, v[1], k[0], v[3], v[4], k[1], v[6], v[7], k[2], v[9],
                                   v[10], k[3], v[12], v[13], k[4], v[15], v[16], k[5], v[18], v[19], v[20], teller, v[21], v[22], m,
                                   verharding);
      }
    }
    voorstellen_totaal = voorstellen.size();
    benchmark::DoNotOptimize(voorstellen_totaal);
  }
  toestand.counters["voorstellen_bytes"] = static_cast<double>(voorstellen_totaal);
  // The program folder is global state, so it is cleared for the benchmarks that run after this
  // one.
  platform::programmamap_instellen({});
}

void BM_maatregelen_plannen(benchmark::State& toestand) {
  const fs::path map = fs::temp_directory_path() / "kv_bench_maatregelen";
  // Files left by an earlier run would otherwise be found by the planning.
  fs::remove_all(map);
  fs::create_directories(map);
  std::ofstream(map / "excel_en.txt", std::ios::binary) << schadelijst(500000, 12);  // 41,667 pipes
  {
    // The inner block closes the stream, so the rules are on disk before the planning starts.
    std::ofstream model(map / "maat_filter.txt", std::ios::binary);
    model << "kop\r\nkop\r\n";
    for (const auto& r : regels()) model << r << "\r\n";
  }
  Module1::reset();
  // Set after the reset, which would otherwise come over it.
  Module1::state().gebruikersbestanden = map.string() + "/";
  platform::ScriptedDialogsScope dialogen;  // every question its default: Yes
  Zoeken::Schadetabel tabel;
  for (auto _ : toestand) {
    const auto uit = Zoeken::maatregelen_plannen(tabel);
    benchmark::DoNotOptimize(uit);
  }
  toestand.counters["rijen"] = tabel.rijen();
}

void BM_aanvullende_gegevens(benchmark::State& toestand) {
  constexpr int kRijen = 50000;
  const fs::path map = fs::temp_directory_path() / "kv_bench_beheer";
  fs::remove_all(map);
  fs::create_directories(map);
  {
    // Each replacement is as long as what it replaces, so the record stays 265 characters and
    // later positions don't shift.
    std::string record(265, ' ');
    record.replace(0, 5, "*RIO2");
    record.replace(15, 4, "1975");
    std::ofstream rio2(map / "rio2.txt", std::ios::binary), rio3(map / "rio3.txt", std::ios::binary);
    for (int i = 0; i < kRijen; ++i) rio2 << record << "\r\n", rio3 << record << "\r\n";
  }
  Module1::reset();
  Module1::state().beheermap = map.string();
  std::vector<std::array<int, 2>> strengen;
  std::vector<std::array<std::string, 3>> putten;
  for (int i = 0; i < kRijen; ++i) strengen.push_back({i, i + 1});
  // One more manhole than pipes: the last pipe runs from 49,999 to 50,000, so number 50,000 needs
  // an entry too.
  for (int i = 0; i <= kRijen; ++i) putten.push_back({"P" + std::to_string(i), "0", "0"});
  platform::ScriptedDialogsScope dialogen;
  for (auto _ : toestand) {
    // The network is set anew before every read, and that cost is part of the measured time.
    Beheer_Module1::beheernet_zetten(strengen, putten);
    std::string fout;
    benchmark::DoNotOptimize(Beheer_Module1::aanvullende_gegevens_inlezen(fout));
  }
}

}  // namespace

BENCHMARK(BM_combi_schade)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_maatregelen_plannen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_aanvullende_gegevens)->Unit(benchmark::kMillisecond)->Iterations(3);
