// The program's start to the first window its user can act on, beside an empty Qt main window
// started the same way: each a new process, offscreen unless the environment says otherwise, that
// ends (KV_OPSTART_STOP) once that window stands exposed on the screen, painted, and the process
// takes input. BM_Opstarten ends at the first box of the inspecting start (the standard's
// question), which the crew must answer before anything else; BM_Opstarten_Werkvenster at the main
// window with its inspection window and file list built, the start's boxes answered by the program
// as soon as each takes input (the crew's time with them not counted). The yardstick ends at its
// empty window. The crew's figure is the one on a display with a window manager:
// `tests/vensterbeheerder.sh build/bin/kv_bench --benchmark_filter=BM_Opstarten` runs it under Xvfb
// and openbox. The program starts as a crew's second start does: its per-user folder exists, and
// it is given a folder of inspection files (the crews' files of the repository), which its file
// list must show. The two start in turn. `programma_ms` and `leeg_ms` are the median wall times,
// `programma_traagste_ms` and `leeg_traagste_ms` the slowest; `verhouding` is the median over the
// pairs of the program's wall time over the empty window's, `verhouding_cpu` the same in CPU time,
// `verhouding_traagste` the slowest program's wall time over the median empty window's, and
// `spreiding` the highest wall-time ratio over the lowest.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kindomgeving.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

struct Start {
  bool gelukt = false;
  double wand = 0, cpu = 0;
  std::string uit;  // what it printed: the first box's text, or the files its list showed
};

// Starts `programma` on the folder `map` with `omgeving` added and waits (at most a minute) for
// its end.
Start starten(const std::string& programma, const std::string& map, const std::vector<std::string>& omgeving) {
  Kindomgeving env(omgeving);
  std::string naam = programma, argument = map;
  char* argv[] = {naam.data(), argument.data(), nullptr};
  int buis[2] = {-1, -1};
  if (::pipe2(buis, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  posix_spawn_file_actions_adddup2(&acties, buis[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&acties, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Start s;
  const auto begin = Klok::now();
  pid_t pid = -1;
  const int fout = posix_spawn(&pid, programma.c_str(), &acties, nullptr, argv, env.envp());
  posix_spawn_file_actions_destroy(&acties);
  ::close(buis[1]);
  if (fout != 0) {
    ::close(buis[0]);
    return s;
  }
  const int pfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  pollfd p{pfd, POLLIN, 0};
  if (pfd < 0 || ::poll(&p, 1, 60000) != 1) ::kill(pid, SIGKILL);
  if (pfd >= 0) ::close(pfd);
  // the little it printed stands in the pipe by now
  char uit[512];
  const ssize_t n = ::read(buis[0], uit, sizeof uit);
  ::close(buis[0]);
  if (n > 0) s.uit.assign(uit, static_cast<size_t>(n));
  int status = 0;
  rusage ru{};
  ::wait4(pid, &status, 0, &ru);
  s.wand = std::chrono::duration<double>(Klok::now() - begin).count();
  s.cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
          static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
  s.gelukt = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return s;
}

double mediaan_opstarten(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// `tot`: the value of KV_OPSTART_STOP.
void opstarten(benchmark::State& toestand, const std::string& tot) {
  const fs::path thuis = fs::temp_directory_path() / "kv_bench_opstarten";
  fs::remove_all(thuis);
  fs::create_directories(thuis / "data" / "Kavorint");
  fs::create_directories(thuis / "config");
  // the folder the program starts in: the crews' inspection files of the repository
  const fs::path map = thuis / "inspecties";
  fs::create_directories(map);
  int verwacht = 0;
  for (const char* bron : {KV_VELD_DIR, KV_PLOEGEN_DIR})
    for (const auto& e : fs::directory_iterator(bron)) {
      std::string ext = e.path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext != ".rib" || fs::exists(map / e.path().filename())) continue;
      fs::copy_file(e.path(), map / e.path().filename());
      ++verwacht;
    }
  const std::vector<std::string> omgeving{
      "KV_OPSTART_STOP=" + tot, "HOME=" + thuis.string(), "XDG_DATA_HOME=" + (thuis / "data").string(),
      "XDG_CONFIG_HOME=" + (thuis / "config").string(),
      std::string("QT_QPA_PLATFORM=") + (std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen")};
  // a first start of each, not counted: the program writes its settings, the disk cache fills
  starten(KV_PROGRAMMA, map.string(), omgeving);
  starten(KV_LEEG_VENSTER, map.string(), omgeving);
  std::vector<double> wand, cpu, programma, leeg;
  for (auto _ : toestand) {
    const Start p = starten(KV_PROGRAMMA, map.string(), omgeving);
    const Start l = starten(KV_LEEG_VENSTER, map.string(), omgeving);
    if (!p.gelukt || !l.gelukt) {
      toestand.SkipWithError("a start did not reach its first window");
      break;
    }
    // what the measurement ended at: the standard's question, or the file list filled
    const std::string einde = tot == "venster" ? std::to_string(verwacht) + "\n" : "box: ";
    if (p.uit.rfind(einde, 0) != 0) {
      toestand.SkipWithError(("the start ended at \"" + p.uit + "\", not at \"" + einde + "\"").c_str());
      break;
    }
    toestand.SetIterationTime(p.wand);
    if (l.wand > 0 && l.cpu > 0) {
      wand.push_back(p.wand / l.wand);
      cpu.push_back(p.cpu / l.cpu);
      programma.push_back(p.wand);
      leeg.push_back(l.wand);
    }
  }
  fs::remove_all(thuis);
  if (wand.empty()) return;
  toestand.counters["verhouding"] = mediaan_opstarten(wand);
  toestand.counters["verhouding_cpu"] = mediaan_opstarten(cpu);
  toestand.counters["verhouding_traagste"] = *std::max_element(programma.begin(), programma.end()) / mediaan_opstarten(leeg);
  toestand.counters["spreiding"] = *std::max_element(wand.begin(), wand.end()) / *std::min_element(wand.begin(), wand.end());
  toestand.counters["programma_ms"] = 1000 * mediaan_opstarten(programma);
  toestand.counters["programma_traagste_ms"] = 1000 * *std::max_element(programma.begin(), programma.end());
  toestand.counters["leeg_ms"] = 1000 * mediaan_opstarten(leeg);
  toestand.counters["leeg_traagste_ms"] = 1000 * *std::max_element(leeg.begin(), leeg.end());
}
void BM_Opstarten(benchmark::State& toestand) { opstarten(toestand, "1"); }
BENCHMARK(BM_Opstarten)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_Opstarten_Werkvenster(benchmark::State& toestand) { opstarten(toestand, "venster"); }
BENCHMARK(BM_Opstarten_Werkvenster)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace
