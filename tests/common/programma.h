#pragma once
// Another program run from a test, its arguments passed as bytes: a path goes as the file system
// names it, also when its bytes are no UTF-8 (a crew's "Straße één.rib" in Windows-1252), which a
// conversion to QString would turn into another name.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct Afloop {
  bool gestart = false;    // the program was found and started
  bool geeindigd = false;  // ended by itself within the wait (not stopped, not failed to start)
  int code = -1;           // its exit code; -1 when it did not end normally
  std::string uit;         // standard output
  std::string fout;        // standard error
};

// Runs `argv` (argv[0] looked up on PATH when it holds no "/") with `erbij` added to the
// environment (name, value); stops it when it has not ended within `wacht_ms`.
Afloop draaien(const std::vector<std::string>& argv, int wacht_ms = 60000,
               const std::vector<std::pair<std::string, std::string>>& erbij = {});

}  // namespace testsupport
