// The program's start to its main window beside an empty Qt main window started the same way:
// each a new process, offscreen unless the environment says otherwise, that ends as soon as its
// main window stands mapped and exposed on the screen (KV_OPSTART_STOP). The crew's figure is the
// one on a display with a window manager: `tests/vensterbeheerder.sh build/bin/kv_bench
// --benchmark_filter=BM_Opstarten` runs it under Xvfb and openbox. The program starts as a crew's second start does: its
// per-user folder exists. The two start in turn; `verhouding` is the median over the pairs of the
// program's wall time over the empty window's, `verhouding_cpu` the same in CPU time, and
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
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

struct Start {
  bool gelukt = false;
  double wand = 0, cpu = 0;
};

// Starts `programma` with `omgeving` added and waits (at most a minute) for its end.
Start starten(const std::string& programma, const std::vector<std::string>& omgeving) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& o : omgeving) env.push_back(o);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string naam = programma;
  char* argv[] = {naam.data(), nullptr};
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  posix_spawn_file_actions_addopen(&acties, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acties, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Start s;
  const auto begin = Klok::now();
  pid_t pid = -1;
  const int fout = posix_spawn(&pid, programma.c_str(), &acties, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&acties);
  if (fout != 0) return s;
  const int pfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  pollfd p{pfd, POLLIN, 0};
  if (pfd < 0 || ::poll(&p, 1, 60000) != 1) ::kill(pid, SIGKILL);
  if (pfd >= 0) ::close(pfd);
  int status = 0;
  rusage ru{};
  ::wait4(pid, &status, 0, &ru);
  s.wand = std::chrono::duration<double>(Klok::now() - begin).count();
  s.cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
          static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
  s.gelukt = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return s;
}

void BM_Opstarten(benchmark::State& toestand) {
  const fs::path thuis = fs::temp_directory_path() / "kv_bench_opstarten";
  fs::remove_all(thuis);
  fs::create_directories(thuis / "data" / "Kavorint");
  fs::create_directories(thuis / "config");
  const std::vector<std::string> omgeving{
      "KV_OPSTART_STOP=1", "HOME=" + thuis.string(), "XDG_DATA_HOME=" + (thuis / "data").string(),
      "XDG_CONFIG_HOME=" + (thuis / "config").string(),
      std::string("QT_QPA_PLATFORM=") + (std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen")};
  // a first start of each, not counted: the program writes its settings, the disk cache fills
  starten(KV_PROGRAMMA, omgeving);
  starten(KV_LEEG_VENSTER, omgeving);
  std::vector<double> wand, cpu, leeg;
  for (auto _ : toestand) {
    const Start p = starten(KV_PROGRAMMA, omgeving);
    const Start l = starten(KV_LEEG_VENSTER, omgeving);
    if (!p.gelukt || !l.gelukt) {
      toestand.SkipWithError("a start did not reach its main window");
      break;
    }
    toestand.SetIterationTime(p.wand);
    if (l.wand > 0 && l.cpu > 0) {
      wand.push_back(p.wand / l.wand);
      cpu.push_back(p.cpu / l.cpu);
      leeg.push_back(l.wand);
    }
  }
  fs::remove_all(thuis);
  if (wand.empty()) return;
  const auto mediaan = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  toestand.counters["verhouding"] = mediaan(wand);
  toestand.counters["verhouding_cpu"] = mediaan(cpu);
  toestand.counters["spreiding"] = *std::max_element(wand.begin(), wand.end()) / *std::min_element(wand.begin(), wand.end());
  toestand.counters["leeg_ms"] = 1000 * mediaan(leeg);
}
BENCHMARK(BM_Opstarten)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

}  // namespace
