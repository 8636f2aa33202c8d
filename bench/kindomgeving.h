#pragma once
// The environment of a child process the benchmarks start: this process's own, with some
// variables added.
#include <string>
#include <vector>

extern char** environ;

class Kindomgeving {
 public:
  explicit Kindomgeving(const std::vector<std::string>& erbij) {
    for (char** e = environ; *e; ++e) teksten_.emplace_back(*e);
    teksten_.insert(teksten_.end(), erbij.begin(), erbij.end());
    for (auto& t : teksten_) envp_.push_back(t.data());
    envp_.push_back(nullptr);
  }
  Kindomgeving(const Kindomgeving&) = delete;
  Kindomgeving& operator=(const Kindomgeving&) = delete;
  // For posix_spawn's envp: valid while this object lives.
  char** envp() { return envp_.data(); }

 private:
  std::vector<std::string> teksten_;
  std::vector<char*> envp_;
};
