#pragma once
// The yardstick of the file benchmarks: the time of reading files once, line by line.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/bestand_lezen.h"

namespace bench {

inline double seconden_sinds(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Reading every file once through a 64 KiB buffer.
inline double leestijd(const std::vector<std::string>& bestanden) {
  const auto t = std::chrono::steady_clock::now();
  size_t regels = 0;
  for (const auto& b : bestanden) Module1::regels_lezen(b, 0, [&regels](int64_t, std::string_view) { ++regels; });
  benchmark::DoNotOptimize(regels);
  return seconden_sinds(t);
}

// The wall time of a program run in a process of its own, the output named by `stil` going to
// /dev/null: what a yardstick program costs as a user starts it.
inline double procestijd(std::vector<std::string> args, int stil) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  posix_spawn_file_actions_addopen(&acties, stil, "/dev/null", O_WRONLY, 0);
  const auto t = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int fout = posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&acties);
  int status = 0;
  if (fout == 0) ::waitpid(pid, &status, 0);
  return seconden_sinds(t);
}

// The wall time of `cat` reading the file to /dev/null in a process of its own, net of cat of an
// empty file (the process's start and end): the yardstick a user knows, read as the program reads,
// from the start of a process. The mean of `keer` pairs, so that the clock's grain does not count.
inline double cat_tijd(const std::string& pad, int keer = 3) {
  const auto een = [](const std::string& bestand) { return procestijd({"/bin/cat", bestand}, STDOUT_FILENO); };
  double vol = 0, leeg = 0;
  for (int i = 0; i < keer; ++i) {
    vol += een(pad);
    leeg += een("/dev/null");
  }
  return std::max(vol - leeg, 1e-5) / keer;
}

inline double mediaan_van(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// What `xmllint --stream --noout` takes to read the document, as a user starting it sees it, net
// of the start and end of its process (about 20 ms here, as much as reading 2 MB). One run on the
// document less one run on a document of one element swung from 6 to 19 ms at 2 MB between
// benchmarks, the start's own swing in it whole. So each is run `keer` times, in turn, and the
// median runs are subtracted: a run slowed by the machine falls out of a median, and the start
// counts as typically in both medians, so what is left is xmllint reading the document. (The
// fastest start taken instead would leave a typical start's slowness in xmllint's time.)
inline double xmllint_tijd(const std::string& pad, const std::string& klein, int keer = 7) {
  const auto een = [](const std::string& bestand) {
    return bench::procestijd({"/usr/bin/xmllint", "--stream", "--noout", bestand}, STDERR_FILENO);
  };
  std::vector<double> document, start;
  for (int i = 0; i < keer; ++i) {
    document.push_back(een(pad));
    start.push_back(een(klein));
  }
  return std::max(mediaan_van(document) - mediaan_van(start), 1e-5);
}

}  // namespace bench
