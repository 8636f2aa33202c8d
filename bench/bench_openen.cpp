// The library's steps on a generated SUF-RIB 2.1 archive, which no crew's program writes (each
// name says so: BM_Gegenereerd_...); what the crew waits for in the window is timed on real field
// lines by BM_EersteOpenen. Opening the generated archive into the inspection tree (with and without a film per
// pipe beside it), the quick check and the statistics check on it, and selecting its first pipe
// and the pipe with the most observations. The argument is the file's size in MB: 26 is the
// archive of 3,000 pipes, 1,000 manholes and 60,000 observations, 104 four times that (and, with
// --16x, 416). Each reports `verhouding`: its time divided by the time of reading the same file
// once through a 64 KiB buffer, measured in the same run (the physical floor, as `wc -l`).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/integriteit.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/statistiek.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

constexpr int kBasisMB = 26;

struct Archief {
  std::string map;
  std::string naam = "archief.RIB";
  std::string meeste;  // the ID of the pipe with the most observations
  int64_t grootte = 0;
  int rijen = 0;

  explicit Archief(int mb, bool films) {
    const int maal = mb / kBasisMB > 0 ? mb / kBasisMB : 1;
    map = (fs::temp_directory_path() / ("kv_bench_openen_" + std::to_string(mb) + (films ? "_films" : ""))).string();
    fs::remove_all(map);
    fs::create_directories(map);
    const int pijpen = 3000 * maal, putten = 1000 * maal;
    rijen = pijpen + putten;
    {
      const std::string inhoud = bench::sufrib21_bestand_genereren(pijpen, putten, 60000 * maal);
      std::ofstream(pad(), std::ios::binary) << inhoud;
      grootte = static_cast<int64_t>(inhoud.size());
    }
    const auto n = bench::waarnemingen_per_pijp(pijpen, 60000 * maal);
    int m = 0;
    for (int p = 1; p < pijpen; ++p)
      if (n[static_cast<size_t>(p)] > n[static_cast<size_t>(m)]) m = p;
    char buf[16];
    std::snprintf(buf, sizeof buf, "S%06d", m);
    meeste = buf;
    if (films) {
      // The folder named after the file holds one film per pipe, as crews leave them: two in three
      // names in another letter case than the file's field ("2200231_0.mpg" on disk as
      // "2200231_0.MPG" or "2200231_0.Mpg"), and beside them a thousand numbered films
      // ("Video000.MPG" on) of the numbered kind.
      const std::string filmmap = map + "/archief";
      fs::create_directories(filmmap);
      for (int p = 0; p < pijpen; ++p) {
        std::string film = bench::filmnaam(p);
        if (p % 3 == 1) film.replace(film.size() - 3, 3, "MPG");
        if (p % 3 == 2) film.replace(film.size() - 3, 3, "Mpg");
        std::ofstream(filmmap + "/" + film, std::ios::binary);
      }
      char genummerd[32];
      for (int n = 0; n < 1000; ++n) {
        std::snprintf(genummerd, sizeof genummerd, "Video%03d.MPG", n);
        std::ofstream(filmmap + "/" + genummerd, std::ios::binary);
      }
    }
  }
  ~Archief() { fs::remove_all(map); }
  std::string pad() const { return map + "/" + naam; }
};

// Each archive is made once per run.
const Archief& archief(int mb, bool films = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Archief>> archieven;
  auto& a = archieven[{mb, films}];
  if (!a) a = std::make_unique<Archief>(mb, films);
  return *a;
}

// Reading the file once through a 64 KiB buffer, counting its line ends, as `wc -l` does.
double leestijd(const std::string& pad) {
  const auto begin = Klok::now();
  const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
  static char buf[64 * 1024];
  long regels = 0;
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    for (const char* p = buf; (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(buf + n - p))));
         ++p)
      ++regels;
  ::close(fd);
  benchmark::DoNotOptimize(regels);
  return std::chrono::duration<double>(Klok::now() - begin).count();
}

// Times what each iteration runs between `start` and `stop` by hand, and reads the file once
// beside the first iterations and every 64th after them for the reference.
struct Meting {
  Meting(benchmark::State& t, std::string p) : toestand(t), pad(std::move(p)) {}
  benchmark::State& toestand;
  std::string pad;
  double totaal = 0, referentie = 0;
  long keer = 0, referenties = 0;
  Klok::time_point begin;
  void start() {
    if (keer < 16 || keer % 64 == 0) {
      referentie += leestijd(pad);
      ++referenties;
    }
    ++keer;
    begin = Klok::now();
  }
  void stop() {
    const double t = std::chrono::duration<double>(Klok::now() - begin).count();
    totaal += t;
    toestand.SetIterationTime(t);
  }
  ~Meting() {
    if (referentie > 0) toestand.counters["verhouding"] = (totaal / static_cast<double>(keer)) / (referentie / static_cast<double>(referenties));
  }
};

}  // namespace

namespace bench {
// What the program's own allocations hold (bench/geheugen.cpp).
void geheugen_tellen(bool aan);
long geheugen_piek();
}  // namespace bench

namespace {

void inspecteren_21() {
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
}

// The opening copies of every run are removed between runs, outside the timing.
void kopieen_opruimen_openen(const std::string& map) {
  for (const auto& e : fs::directory_iterator(map))
    if (e.path().extension() == ".BAK") fs::remove(e.path());
}

void openen(benchmark::State& toestand, bool films) {
  const Archief& a = archief(static_cast<int>(toestand.range(0)), films);
  // The most an opening holds at once (the tree it leaves included), over the file's size: one
  // opening with its allocations counted, before the timed ones.
  {
    inspecteren_21();
    platform::Boom boom;
    kopieen_opruimen_openen(a.map);
    bench::geheugen_tellen(true);
    Inspectie::bestanden_openen(boom, {a.map, a.naam, {a.naam}});
    bench::geheugen_tellen(false);
    toestand.counters["piekgeheugen"] = static_cast<double>(bench::geheugen_piek()) / static_cast<double>(a.grootte);
    fs::permissions(a.pad(), fs::perms::owner_write, fs::perm_options::add);
  }
  {
    Meting m{toestand, a.pad()};
    for (auto _ : toestand) {
      inspecteren_21();
      auto boom = std::make_unique<platform::Boom>();
      kopieen_opruimen_openen(a.map);
      const long lijsten = platform::maplijsten_gelezen();
      m.start();
      const auto u = Inspectie::bestanden_openen(*boom, {a.map, a.naam, {a.naam}});
      m.stop();
      if (!u.geopend || boom->Top(0)->Count() != a.rijen) toestand.SkipWithError("the file did not open with all its rows");
      toestand.counters["maplijsten"] = static_cast<double>(platform::maplijsten_gelezen() - lijsten);
      fs::permissions(a.pad(), fs::perms::owner_write, fs::perm_options::add);
    }
  }
}

void BM_Openen(benchmark::State& t) { openen(t, false); }
void BM_OpenenMetFilms(benchmark::State& t) { openen(t, true); }

// The opening with a film per pipe beside the file against the same file without films, in turn
// in the same run, in the inspecting function (second argument 0) or the viewer function (1):
// `verhouding` is the median over the iterations of the time with films over the time without in
// the same iteration (goal: within 1.2), `spreiding` the highest of those ratios over the lowest.
// Each pair runs back to back, so a load that comes and goes on the machine weighs on both alike.
void BM_FilmsBijOpenen(benchmark::State& toestand) {
  const int mb = static_cast<int>(toestand.range(0));
  const bool kijken = toestand.range(1) == 1;
  const Archief* archieven[2] = {&archief(mb, false), &archief(mb, true)};
  // The films and files the archives were made of go to the disk before the first opening, so
  // that neither opening waits behind their writeback.
  for (const Archief* a : archieven) {
    const int fd = ::open(a->map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    ::syncfs(fd);
    ::close(fd);
  }
  std::vector<double> verhoudingen;
  long keer = 0;
  for (auto _ : toestand) {
    double tijd[2] = {0, 0};
    // Each goes first in every other iteration: neither pays alone for what the other leaves
    // behind (its copy's pages on their way to the disk, the memory it gave back).
    for (int k = 0; k < 2; ++k) {
      const int films = keer % 2 == 0 ? k : 1 - k;
      const Archief& a = *archieven[films];
      inspecteren_21();
      if (kijken) Module1::state().programmafunctie = "kavorint";
      auto boom = std::make_unique<platform::Boom>();
      kopieen_opruimen_openen(a.map);
      const auto begin = Klok::now();
      const auto u = Inspectie::bestanden_openen(*boom, {a.map, a.naam, {a.naam}});
      tijd[films] = std::chrono::duration<double>(Klok::now() - begin).count();
      if (!u.geopend || boom->Top(0)->Count() != a.rijen) toestand.SkipWithError("the file did not open with all its rows");
      int met_film = 0;
      for (int i = 0; i < boom->Top(0)->Count(); ++i) met_film += boom->Top(0)->Item(i)->Cells(1) == "Video";
      // every pipe has its film beside the file; manholes have none
      if (films == 1 && met_film != a.rijen * 3 / 4) toestand.SkipWithError("not every pipe found its film");
      fs::permissions(a.pad(), fs::perms::owner_write, fs::perm_options::add);
    }
    kopieen_opruimen_openen(archieven[0]->map);
    kopieen_opruimen_openen(archieven[1]->map);
    ++keer;
    toestand.SetIterationTime(tijd[1]);
    if (tijd[0] > 0) verhoudingen.push_back(tijd[1] / tijd[0]);
  }
  if (verhoudingen.empty()) return;
  std::sort(verhoudingen.begin(), verhoudingen.end());
  toestand.counters["verhouding"] = verhoudingen[verhoudingen.size() / 2];
  toestand.counters["spreiding"] = verhoudingen.back() / verhoudingen.front();
}

void BM_SnelleControle(benchmark::State& toestand) {
  const Archief& a = archief(static_cast<int>(toestand.range(0)));
  inspecteren_21();
  Module1::state().huidig_inspectiebestand = a.pad();
  Meting m{toestand, a.pad()};
  for (auto _ : toestand) {
    m.start();
    benchmark::DoNotOptimize(Inspectie::controle_snel());
    m.stop();
  }
}

void BM_StatistiekBestand(benchmark::State& toestand) {
  const Archief& a = archief(static_cast<int>(toestand.range(0)));
  inspecteren_21();
  Meting m{toestand, a.pad()};
  for (auto _ : toestand) {
    m.start();
    const auto u = Inspectie::statistiek_bestand(a.pad());
    m.stop();
    if (!u.gelukt || u.statistiek.regels[Inspectie::Statistiek::waa] == 0) toestand.SkipWithError("no statistics");
  }
}

// Selects a pipe whose rows are not loaded yet: its observation lines are read from the file.
void selecteren(benchmark::State& toestand, bool eerste) {
  const Archief& a = archief(static_cast<int>(toestand.range(0)));
  inspecteren_21();
  // The rows are classified and ordered as the inspection window does.
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::waarneming_haken_installeren();
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
  Inspectie::bestanden_openen(boom, {a.map, a.naam, {a.naam}});
  platform::Knoop* wortel = boom.Top(0);
  platform::Knoop* gekozen = nullptr;
  for (int i = 0; i < wortel->Count() && !gekozen; ++i) {
    const std::string& tekst = wortel->Item(i)->Text;
    if (tekst.find("...") == std::string::npos) continue;
    if (eerste || tekst.substr(tekst.find("...") + 3) == a.meeste) gekozen = wortel->Item(i);
  }
  if (!gekozen) {
    toestand.SkipWithError("pipe not found");
    return;
  }
  {
    Meting m{toestand, a.pad()};
    for (auto _ : toestand) {
      gekozen->DeleteChildren();
      boom.SetSelected(0);
      Module1::state().laatste_de_gegevens.clear();
      Module1::state().foto_lijst.clear();
      m.start();
      boom.SetSelected(gekozen->ItemId());
      m.stop();
      if (gekozen->Count() == 0) toestand.SkipWithError("no observations loaded");
    }
  }
  toestand.counters["waarnemingen"] = gekozen->Count();
  platform::programmamap_instellen({});
  fs::permissions(a.pad(), fs::perms::owner_write, fs::perm_options::add);
}

void BM_SelecterenEersteStreng(benchmark::State& t) { selecteren(t, true); }
void BM_SelecterenMeesteWaarnemingen(benchmark::State& t) { selecteren(t, false); }

using Functie = void (*)(benchmark::State&);
const std::pair<const char*, Functie> kBenchmarks[] = {
    {"BM_Gegenereerd_Openen", BM_Openen},
    {"BM_Gegenereerd_OpenenMetFilms", BM_OpenenMetFilms},
    {"BM_Gegenereerd_SnelleControle", BM_SnelleControle},
    {"BM_Gegenereerd_StatistiekBestand", BM_StatistiekBestand},
    {"BM_Gegenereerd_SelecterenEersteStreng", BM_SelecterenEersteStreng},
    {"BM_Gegenereerd_SelecterenMeesteWaarnemingen", BM_SelecterenMeesteWaarnemingen},
};

}  // namespace

namespace bench {
// Registers the benchmarks of the opening for the file sizes in MB given.
void openen_registreren(const std::vector<int>& groottes) {
  for (const auto& [naam, functie] : kBenchmarks) {
    auto* b = benchmark::RegisterBenchmark(naam, functie)->Unit(benchmark::kMillisecond)->UseManualTime();
    for (int mb : groottes) b->Arg(mb);
  }
  // enough pairs for a median at every size: about two seconds of openings at 26 MB, 25 s at 416
  for (int mb : groottes)
    benchmark::RegisterBenchmark("BM_Gegenereerd_FilmsBijOpenen", BM_FilmsBijOpenen)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(std::max(9, 41 - mb / 8))
        ->Args({mb, 0})
        ->Args({mb, 1});
}
}  // namespace bench
