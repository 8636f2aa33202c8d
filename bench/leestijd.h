#pragma once
// The yardstick of the file benchmarks: the time of reading files once, line by line.
#include <benchmark/benchmark.h>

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

}  // namespace bench
