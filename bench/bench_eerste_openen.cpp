// The first opening of an inspection file in a new process: what a crew waits for once per start.
// Each iteration starts the benchmark program again as a child that prepares as the program's own
// start does (its tables loaded), then opens the archive file of BM_Openen twice and tells the
// CPU and wall time of both openings; beside it `cat` reads the same file in a child of its own.
// `verhouding` is the first opening's CPU time over cat's, net of the process's own floor (cat of
// an empty file); `verhouding_wand` the same in wall time; `verhouding_warm` the first opening's
// CPU time over the second's in the same child. The first opening is the first read of the file in
// its process, which costs more than a read after it in the same process (on a virtual machine
// much more): so the cat it is set against is one cat of the file in a new process, the mean of
// several. `verhouding_herhaald` sets it against a read within one cat of the file many times,
// which pays that once for them all. Each figure is the median of the iterations' own. The
// argument is the file's size in MB, as for BM_Openen (421 under --16x).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/bestand_lezen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/bestand_openen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/geheugen.h"

extern char** environ;

namespace bench {
// The archive file of the opening's benchmarks (bench_openen.cpp): its folder and name.
std::pair<std::string, std::string> openen_archief(int mb, bool films);
}  // namespace bench

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

constexpr const char* kKindOptie = "--eerste-openen-kind";
constexpr int kCatKeer = 8;

double cpu_seconden() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void kopieen_opruimen(const std::string& map) {
  for (const auto& e : fs::directory_iterator(map))
    if (e.path().extension() == ".BAK") fs::remove(e.path());
}

struct Tijden {
  double cpu = 0, wand = 0;
};

// Runs a program to its end with its output in `uit` (or /dev/null); the CPU time of the child
// (user and system) and its wall time.
Tijden draaien(const std::vector<std::string>& argumenten, std::string* uit = nullptr) {
  std::vector<char*> argv;
  for (const auto& a : argumenten) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int buis[2] = {-1, -1};
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  if (uit) {
    if (::pipe(buis) != 0) return {};
    posix_spawn_file_actions_adddup2(&acties, buis[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acties, buis[0]);
  } else {
    posix_spawn_file_actions_addopen(&acties, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  const auto begin = Klok::now();
  pid_t pid = -1;
  const int fout = posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acties);
  if (uit) {
    ::close(buis[1]);
    if (fout == 0) {
      char buf[4096];
      for (ssize_t n; (n = ::read(buis[0], buf, sizeof buf)) > 0;) uit->append(buf, static_cast<size_t>(n));
    }
    ::close(buis[0]);
  }
  if (fout != 0) return {};
  int status = 0;
  rusage ru{};
  ::wait4(pid, &status, 0, &ru);
  Tijden t;
  t.wand = std::chrono::duration<double>(Klok::now() - begin).count();
  t.cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
          static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
  return t;
}

double mediaan(std::vector<double> w) {
  std::sort(w.begin(), w.end());
  const size_t n = w.size();
  return n % 2 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2;
}

// The median over the iterations of each iteration's ratio.
double mediaan_verhouding(const std::vector<double>& teller, const std::vector<double>& noemer) {
  std::vector<double> v;
  for (size_t i = 0; i < teller.size() && i < noemer.size(); ++i) v.push_back(teller[i] / noemer[i]);
  return mediaan(std::move(v));
}

std::string eigen_programma() {
  std::error_code fout;
  return fs::read_symlink("/proc/self/exe", fout).string();
}

void BM_EersteOpenen(benchmark::State& toestand) {
  const int mb = static_cast<int>(toestand.range(0));
  const auto [map, naam] = bench::openen_archief(mb == 421 ? 416 : mb, false);
  const std::string pad = map + "/" + naam;
  const std::string programma = eigen_programma();
  const std::string cat = "/bin/cat";
  // per iteration: the first opening's CPU and wall time, the second's CPU time, and cat's
  std::vector<double> eerste_cpu, eerste_wand, tweede_cpu, cat_cpu, cat_wand, herhaald_cpu;
  for (auto _ : toestand) {
    kopieen_opruimen(map);
    std::string uit;
    draaien({programma, kKindOptie, map, naam}, &uit);
    Tijden eerste, tweede;
    if (std::sscanf(uit.c_str(), "%lf %lf %lf %lf", &eerste.cpu, &eerste.wand, &tweede.cpu, &tweede.wand) != 4) {
      toestand.SkipWithError(("the child did not open the file: " + uit).c_str());
      break;
    }
    toestand.SetIterationTime(eerste.wand);
    // cat of the file, net of cat of nothing, kCatKeer times in new processes, so that the
    // clock's grain does not count; and the file read kCatKeer times in one cat
    double vol_cpu = 0, vol_wand = 0, leeg_cpu = 0, leeg_wand = 0;
    std::vector<std::string> herhaald_args{cat}, leeg_args{cat};
    for (int i = 0; i < kCatKeer; ++i) {
      const Tijden vol = draaien({cat, pad});
      const Tijden leeg = draaien({cat, "/dev/null"});
      vol_cpu += vol.cpu;
      vol_wand += vol.wand;
      leeg_cpu += leeg.cpu;
      leeg_wand += leeg.wand;
      herhaald_args.push_back(pad);
      leeg_args.push_back("/dev/null");
    }
    const Tijden herhaald = draaien(herhaald_args);
    const Tijden herhaald_leeg = draaien(leeg_args);
    eerste_cpu.push_back(eerste.cpu);
    eerste_wand.push_back(eerste.wand);
    tweede_cpu.push_back(tweede.cpu);
    cat_cpu.push_back(std::max(vol_cpu - leeg_cpu, 1e-4) / kCatKeer);
    cat_wand.push_back(std::max(vol_wand - leeg_wand, 1e-4) / kCatKeer);
    herhaald_cpu.push_back(std::max(herhaald.cpu - herhaald_leeg.cpu, 1e-4) / kCatKeer);
  }
  kopieen_opruimen(map);
  if (eerste_cpu.empty()) return;
  // Medians: on a shared machine a single iteration may take twice as long as the others.
  toestand.counters["verhouding"] = mediaan_verhouding(eerste_cpu, cat_cpu);
  toestand.counters["verhouding_wand"] = mediaan_verhouding(eerste_wand, cat_wand);
  toestand.counters["verhouding_warm"] = mediaan_verhouding(eerste_cpu, tweede_cpu);
  toestand.counters["verhouding_herhaald"] = mediaan_verhouding(eerste_cpu, herhaald_cpu);
  toestand.counters["eerste_cpu_ms"] = 1000 * mediaan(eerste_cpu);
  toestand.counters["tweede_cpu_ms"] = 1000 * mediaan(tweede_cpu);
  toestand.counters["cat_cpu_ms"] = 1000 * mediaan(cat_cpu);
  toestand.counters["cat_herhaald_cpu_ms"] = 1000 * mediaan(herhaald_cpu);
}

}  // namespace

namespace bench {

// The child: the program's start (settings, tables beside the program, the heap room it makes
// ready once its window shows), then the file opened in the inspecting function twice; prints
// the CPU and wall seconds of each opening.
int eerste_openen_kind(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], kKindOptie) != 0) return -1;
  platform::geheugen_inrichten();
  const std::string map = argv[2], naam = argv[3];
  Module1::reset();
  platform::programmamap_instellen(KV_DATA_DIR);
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  Module1::recordtabellen_laden();
  // what the program does once its window shows, done before the user opens a file
  platform::heap_klaarzetten(Module1::kOpeningsheap, true);
  Tijden t[2];
  for (Tijden& tijd : t) {
    kopieen_opruimen(map);
    auto boom = std::make_unique<platform::Boom>();
    const double cpu = cpu_seconden();
    const auto begin = Klok::now();
    const auto u = Inspectie::bestanden_openen(*boom, {map, naam, {naam}});
    tijd.wand = std::chrono::duration<double>(Klok::now() - begin).count();
    tijd.cpu = cpu_seconden() - cpu;
    fs::permissions(map + "/" + naam, fs::perms::owner_write, fs::perm_options::add);
    if (!u.geopend) {
      std::printf("not opened: %s\n", u.melding.c_str());
      return 1;
    }
  }
  kopieen_opruimen(map);
  std::printf("%.9f %.9f %.9f %.9f\n", t[0].cpu, t[0].wand, t[1].cpu, t[1].wand);
  return 0;
}

// Registers the first opening for the file sizes in MB given.
void eerste_openen_registreren(const std::vector<int>& groottes) {
  auto* b = benchmark::RegisterBenchmark("BM_EersteOpenen", BM_EersteOpenen)->Unit(benchmark::kMillisecond)->UseManualTime();
  for (int mb : groottes) b->Arg(mb == 416 ? 421 : mb);
  b->Iterations(5);
}

}  // namespace bench
