// What the scans of src/ share: every source file with its path under src/, and its lines as the
// compiler sees their code (comments taken out), so a word in a comment is never taken for a call.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bronscan {

// One line without its comments; `in_blok` carries a /* ... */ over lines. A "//" right after a
// ':' is part of a text ("http://...") and no comment.
inline std::string zonder_commentaar(const std::string& regel, bool& in_blok) {
  std::string uit;
  for (size_t i = 0; i < regel.size(); ++i) {
    if (in_blok) {
      if (regel.compare(i, 2, "*/") == 0) {
        in_blok = false;
        ++i;
      }
      continue;
    }
    if (regel.compare(i, 2, "//") == 0 && (i == 0 || regel[i - 1] != ':')) break;
    if (regel.compare(i, 2, "/*") == 0) {
      in_blok = true;
      ++i;
      continue;
    }
    uit += regel[i];
  }
  return uit;
}

// The file's lines without their comments, line i at index i - 1.
inline std::vector<std::string> code_regels(const std::filesystem::path& pad) {
  std::ifstream in(pad);
  std::vector<std::string> uit;
  std::string regel;
  bool in_blok = false;
  while (std::getline(in, regel)) uit.push_back(zonder_commentaar(regel, in_blok));
  return uit;
}

// Calls f(path under src/, full path) for every C and C++ source under src.
template <class F>
void elke_bron(const std::filesystem::path& src, F&& f) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".c") continue;
    f(std::filesystem::relative(e.path(), src).generic_string(), e.path());
  }
}

// A scan's own test: sources planted in a folder of their own under the temporary folder (each
// named by its path under src/, with its text), removed at the end.
class Proefbronnen {
 public:
  Proefbronnen(const std::string& naam, const std::vector<std::pair<std::string, std::string>>& bestanden)
      : map_(std::filesystem::temp_directory_path() / (naam + "_" + std::to_string(::getpid()))) {
    for (const auto& [pad, tekst] : bestanden) {
      std::filesystem::create_directories((map_ / pad).parent_path());
      std::ofstream(map_ / pad) << tekst;
    }
  }
  ~Proefbronnen() {
    std::error_code fout;
    std::filesystem::remove_all(map_, fout);
  }
  Proefbronnen(const Proefbronnen&) = delete;
  Proefbronnen& operator=(const Proefbronnen&) = delete;
  const std::filesystem::path& map() const { return map_; }

 private:
  std::filesystem::path map_;
};

}  // namespace bronscan
