// BM_BoomOpenen_ZonderVenster: the library's opening of an inspection file into a tree, in a bare
// child with no window, no file list and no boxes. It is not what a crew waits for (the program's
// window does more around it: BM_EersteOpenen below times that); it shows the reading and the
// tree's part of it. Each iteration starts the benchmark program again as a child in the state the program's start
// leaves it in (its Qt application, messages, record tables, code table and observation hooks),
// which then opens an archive of real field lines twice and tells the CPU and wall time of both
// openings; beside it `cat` reads the same file in a child of its own. The archive is the
// repository's field files repeated to the size (every repetition's pipes and manholes named
// apart, so that it holds no pipe twice). The heap room the program makes ready once its window
// shows is counted in the first opening: a crew that opens a file at once waits for it there
// (`heap_cpu_ms` is its part). `verhouding` is the first opening's CPU time over cat's, net of
// the process's own floor (cat of an empty file); `verhouding_wand` the same in wall time;
// `verhouding_traagste` the slowest iteration's, beside `eerste_cpu_traagste_ms` and
// `eerste_wand_traagste_ms`, the slowest first opening's times;
// `verhouding_warm` the first opening's CPU time over the second's in the same child. The first
// opening is the first read of the file in its process, which costs more than a read after it in
// the same process (on a virtual machine much more): so the cat it is set against is one cat of
// the file in a new process, the mean of several. `verhouding_herhaald` sets it against a read
// within one cat of the file many times, which pays that once for them all. Each figure is the
// median of the iterations' own. The argument is the file's size in MB (421 under --16x).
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

#include <QApplication>

#include <fstream>
#include <map>
#include <set>

#include "core/bestand_lezen.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/bestand_openen.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/geheugen.h"
#include "kindomgeving.h"
#include "veldarchief.h"

namespace {

namespace fs = std::filesystem;
using bench::Veldarchief;
using Klok = std::chrono::steady_clock;

// The repository's real field files repeated; with `ploegen` the files in the shapes other crews'
// programs write beside them.
const Veldarchief& veldarchief(int mb, bool ploegen = false) {
  static std::map<std::pair<int, bool>, std::unique_ptr<Veldarchief>> archieven;
  auto& a = archieven[{mb, ploegen}];
  if (!a) {
    std::vector<std::string> bronnen{KV_VELD_DIR};
    if (ploegen) bronnen.push_back(KV_PLOEGEN_DIR);
    a = std::make_unique<Veldarchief>(mb, bronnen, ploegen ? "ploegen_" : "");
  }
  return *a;
}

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
Tijden draaien(const std::vector<std::string>& argumenten, std::string* uit = nullptr,
              const std::vector<std::string>& omgeving = {}, int* afloop = nullptr) {
  Kindomgeving env(omgeving);
  std::vector<char*> argv;
  for (const auto& a : argumenten) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int buis[2] = {-1, -1};
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  posix_spawn_file_actions_addopen(&acties, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  if (uit) {
    if (::pipe(buis) != 0) return {};
    posix_spawn_file_actions_adddup2(&acties, buis[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&acties, buis[0]);
  } else {
    posix_spawn_file_actions_addopen(&acties, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  const auto begin = Klok::now();
  pid_t pid = -1;
  const int fout = posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), env.envp());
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
  if (afloop) *afloop = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

struct Kat {
  double cpu = 0, wand = 0, herhaald_cpu = 0;
};

// cat of the file, net of cat of nothing, kCatKeer times in new processes, so that the clock's
// grain does not count (the mean of one cat's CPU and wall time); and the file read kCatKeer times
// in one cat (the CPU time of one read).
Kat kat_meten(const std::string& pad) {
  const std::string cat = "/bin/cat";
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
  Kat k;
  k.cpu = std::max(vol_cpu - leeg_cpu, 1e-4) / kCatKeer;
  k.wand = std::max(vol_wand - leeg_wand, 1e-4) / kCatKeer;
  k.herhaald_cpu = std::max(herhaald.cpu - herhaald_leeg.cpu, 1e-4) / kCatKeer;
  return k;
}

void BM_BoomOpenen_ZonderVenster(benchmark::State& toestand) {
  const int mb = static_cast<int>(toestand.range(0));
  const Veldarchief& archief = veldarchief(mb);
  const std::string map = archief.map, naam = archief.naam;
  const std::string pad = map + "/" + naam;
  const std::string programma = eigen_programma();
  // per iteration: the first opening's CPU and wall time, the second's CPU time, and cat's
  std::vector<double> eerste_cpu, eerste_wand, tweede_cpu, cat_cpu, cat_wand, herhaald_cpu, heap_cpu;
  for (auto _ : toestand) {
    kopieen_opruimen(map);
    std::string uit;
    draaien({programma, kKindOptie, map, naam}, &uit);
    Tijden eerste, tweede;
    double heap = 0;
    if (std::sscanf(uit.c_str(), "%lf %lf %lf %lf %lf", &eerste.cpu, &eerste.wand, &tweede.cpu, &tweede.wand, &heap) != 5) {
      toestand.SkipWithError(("the child did not open the file: " + uit).c_str());
      break;
    }
    toestand.SetIterationTime(eerste.wand);
    const Kat k = kat_meten(pad);
    eerste_cpu.push_back(eerste.cpu);
    heap_cpu.push_back(heap);
    eerste_wand.push_back(eerste.wand);
    tweede_cpu.push_back(tweede.cpu);
    cat_cpu.push_back(k.cpu);
    cat_wand.push_back(k.wand);
    herhaald_cpu.push_back(k.herhaald_cpu);
  }
  kopieen_opruimen(map);
  if (eerste_cpu.empty()) return;
  // Medians: on a shared machine a single iteration may take twice as long as the others.
  toestand.counters["verhouding"] = mediaan_verhouding(eerste_cpu, cat_cpu);
  toestand.counters["verhouding_wand"] = mediaan_verhouding(eerste_wand, cat_wand);
  toestand.counters["verhouding_warm"] = mediaan_verhouding(eerste_cpu, tweede_cpu);
  toestand.counters["verhouding_herhaald"] = mediaan_verhouding(eerste_cpu, herhaald_cpu);
  toestand.counters["eerste_cpu_ms"] = 1000 * mediaan(eerste_cpu);
  // the slowest first opening beside the median, in CPU and wall time, and its ratio to cat's
  toestand.counters["eerste_cpu_traagste_ms"] = 1000 * *std::max_element(eerste_cpu.begin(), eerste_cpu.end());
  toestand.counters["eerste_wand_traagste_ms"] = 1000 * *std::max_element(eerste_wand.begin(), eerste_wand.end());
  {
    double traagst = 0;
    for (size_t i = 0; i < eerste_cpu.size() && i < cat_cpu.size(); ++i) traagst = std::max(traagst, eerste_cpu[i] / cat_cpu[i]);
    toestand.counters["verhouding_traagste"] = traagst;
  }
  toestand.counters["tweede_cpu_ms"] = 1000 * mediaan(tweede_cpu);
  toestand.counters["heap_cpu_ms"] = 1000 * mediaan(heap_cpu);
  toestand.counters["MB"] = static_cast<double>(fs::file_size(pad)) / 1e6;
  toestand.counters["cat_cpu_ms"] = 1000 * mediaan(cat_cpu);
  toestand.counters["cat_herhaald_cpu_ms"] = 1000 * mediaan(herhaald_cpu);
}

// BM_EersteOpenen: the first opening as the crew meets it: the program itself (Kavorint_EN) started on the
// archive's folder, as a crew's second start (its per-user folder exists), opens the archive with
// Return on it in its file list once its window takes input, and tells the CPU and wall time from
// that key to the window standing painted again and taking input (KV_EERSTE_OPENEN). The archive
// is the repository's real field files and its crews' files (tests/fixtures/ploegen: no header,
// short pipe lines, manholes of 38 fields, decimal commas, codes without a row, pipes twice)
// repeated to the size (8 MB as well as the archive's sizes). Offscreen unless the environment
// says otherwise; the crew's figure is the one under a window manager:
// `tests/vensterbeheerder.sh build/bin/kv_bench --benchmark_filter=BM_EersteOpenen/` runs it under
// Xvfb and openbox. Each iteration a new process; cat of the file
// beside it as in BM_BoomOpenen_ZonderVenster. `verhouding` is the median of the iterations' first-opening CPU
// time over cat's, `verhouding_wand` the same in wall time, `verhouding_traagste` and
// `verhouding_wand_traagste` the slowest iteration's; `eerste_cpu_ms`, `eerste_wand_ms` the
// median first opening and `..._traagste_ms` the slowest; `proces_cpu_ms` the median CPU time of
// the whole process (start, opening and end); `dozen` the boxes the opening showed, which the
// program answered at once (the crew's time with them not counted), their texts in the label;
// `eerste_doos_wand_ms` (median, `..._traagste_ms` slowest) the wall time to the first of them as
// it took input, `verhouding_eerste_doos_wand` its median ratio to cat's.
void BM_EersteOpenen(benchmark::State& toestand) {
  const int mb = static_cast<int>(toestand.range(0));
  const Veldarchief& archief = veldarchief(mb, true);
  const std::string pad = archief.map + "/" + archief.naam;
  const fs::path thuis = fs::temp_directory_path() / "kv_bench_eerste_openen_thuis";
  fs::remove_all(thuis);
  fs::create_directories(thuis / "data" / "Kavorint");
  fs::create_directories(thuis / "config");
  const std::vector<std::string> omgeving{
      "KV_EERSTE_OPENEN=" + archief.naam, "HOME=" + thuis.string(), "XDG_DATA_HOME=" + (thuis / "data").string(),
      "XDG_CONFIG_HOME=" + (thuis / "config").string(),
      std::string("QT_QPA_PLATFORM=") + (std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen")};
  std::vector<std::string> dozen;
  // One start of the program that opens the archive; its times, or the reason it did not.
  const auto openen = [&](Tijden& opening, Tijden& proces, Tijden& doos) -> std::string {
    kopieen_opruimen(archief.map);
    std::string uit;
    int afloop = -1;
    proces = draaien({KV_PROGRAMMA, archief.map}, &uit, omgeving, &afloop);
    // the program marks the file it opened read-only until it closes it, and it ended at once
    fs::permissions(pad, fs::perms::owner_write, fs::perm_options::add);
    kopieen_opruimen(archief.map);
    if (afloop != 0 || std::sscanf(uit.c_str(), "%lf %lf %lf %lf", &opening.cpu, &opening.wand, &doos.cpu, &doos.wand) < 2)
      return "the program did not open the file (exit " + std::to_string(afloop) + "): " + uit;
    // the boxes the opening showed, a line each after the times
    dozen.clear();
    for (size_t p = uit.find("\nbox: "); p != std::string::npos; p = uit.find("\nbox: ", p + 1))
      dozen.push_back(uit.substr(p + 6, uit.find('\n', p + 1) - p - 6));
    return {};
  };
  // a first start, not counted: the program writes its settings, the disk cache fills
  {
    Tijden o, p, d;
    if (const std::string fout = openen(o, p, d); !fout.empty()) {
      toestand.SkipWithError(fout.c_str());
      fs::remove_all(thuis);
      return;
    }
  }
  std::vector<double> cpu, wand, proces_cpu, cat_cpu, cat_wand, doos_wand;
  for (auto _ : toestand) {
    Tijden opening, proces, doos;
    if (const std::string fout = openen(opening, proces, doos); !fout.empty()) {
      toestand.SkipWithError(fout.c_str());
      break;
    }
    toestand.SetIterationTime(opening.wand);
    const Kat k = kat_meten(pad);
    cpu.push_back(opening.cpu);
    wand.push_back(opening.wand);
    proces_cpu.push_back(proces.cpu);
    doos_wand.push_back(doos.wand);
    cat_cpu.push_back(k.cpu);
    cat_wand.push_back(k.wand);
  }
  fs::remove_all(thuis);
  if (cpu.empty()) return;
  const auto traagste_verhouding = [](const std::vector<double>& teller, const std::vector<double>& noemer) {
    double v = 0;
    for (size_t i = 0; i < teller.size() && i < noemer.size(); ++i) v = std::max(v, teller[i] / noemer[i]);
    return v;
  };
  toestand.counters["verhouding"] = mediaan_verhouding(cpu, cat_cpu);
  toestand.counters["verhouding_wand"] = mediaan_verhouding(wand, cat_wand);
  toestand.counters["verhouding_traagste"] = traagste_verhouding(cpu, cat_cpu);
  toestand.counters["verhouding_wand_traagste"] = traagste_verhouding(wand, cat_wand);
  toestand.counters["eerste_cpu_ms"] = 1000 * mediaan(cpu);
  toestand.counters["eerste_wand_ms"] = 1000 * mediaan(wand);
  toestand.counters["eerste_cpu_traagste_ms"] = 1000 * *std::max_element(cpu.begin(), cpu.end());
  toestand.counters["eerste_wand_traagste_ms"] = 1000 * *std::max_element(wand.begin(), wand.end());
  toestand.counters["proces_cpu_ms"] = 1000 * mediaan(proces_cpu);
  toestand.counters["cat_cpu_ms"] = 1000 * mediaan(cat_cpu);
  toestand.counters["cat_wand_ms"] = 1000 * mediaan(cat_wand);
  toestand.counters["MB"] = static_cast<double>(fs::file_size(pad)) / 1e6;
  if (!dozen.empty()) {
    toestand.counters["eerste_doos_wand_ms"] = 1000 * mediaan(doos_wand);
    toestand.counters["eerste_doos_wand_traagste_ms"] = 1000 * *std::max_element(doos_wand.begin(), doos_wand.end());
    toestand.counters["verhouding_eerste_doos_wand"] = mediaan_verhouding(doos_wand, cat_wand);
  }
  // the boxes the crew answers in this opening (answered at once here, their time not counted)
  toestand.counters["dozen"] = static_cast<double>(dozen.size());
  std::string label;
  for (const auto& d : dozen) label += (label.empty() ? "" : " | ") + d;
  toestand.SetLabel(label);
}

}  // namespace

namespace bench {

// The child: the program's start as far as a first opening meets it (the heap set up first thing,
// the Qt application, the messages, the record tables, the code table and the observation hooks),
// then the file opened in the inspecting function twice; the first opening begins with the heap
// room the program makes ready once its window shows. Prints the CPU and wall seconds of each
// opening and the CPU seconds of the heap room.
int eerste_openen_kind(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], kKindOptie) != 0) return -1;
  platform::geheugen_inrichten();
  const std::string map = argv[2], naam = argv[3];
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  Module1::reset();
  platform::programmamap_instellen(KV_DATA_DIR);
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.sufrib21 = true;
  Module1::meldingen_laden();
  Module1::recordtabellen_laden();
  Module1::codetabel_bijwerken();
  Module1::waarneming_haken_installeren();
  Tijden t[2];
  double heap = 0;
  for (Tijden& tijd : t) {
    kopieen_opruimen(map);
    auto boom = std::make_unique<platform::Boom>();
    const double cpu = cpu_seconden();
    const auto begin = Klok::now();
    if (&tijd == &t[0]) {
      platform::heap_klaarzetten(Module1::kOpeningsheap, true);
      heap = cpu_seconden() - cpu;
    }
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
  std::printf("%.9f %.9f %.9f %.9f %.9f\n", t[0].cpu, t[0].wand, t[1].cpu, t[1].wand, heap);
  return 0;
}

// Registers the first opening for the file sizes in MB given.
void eerste_openen_registreren(const std::vector<int>& groottes) {
  auto* b = benchmark::RegisterBenchmark("BM_BoomOpenen_ZonderVenster", BM_BoomOpenen_ZonderVenster)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
  for (int mb : groottes) b->Arg(mb == 416 ? 421 : mb);
  b->Iterations(5);
  // the program's own opening also on a file the size of a day's work
  auto* p = benchmark::RegisterBenchmark("BM_EersteOpenen", BM_EersteOpenen)->Unit(benchmark::kMillisecond)->UseManualTime();
  p->Arg(8);
  for (int mb : groottes) p->Arg(mb == 416 ? 421 : mb);
  p->Iterations(7);
}

}  // namespace bench
