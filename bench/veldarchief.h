#pragma once
// Archives of real field lines for the benchmarks that time what a crew waits for: the header of
// the first inspection file of the source folders, then every other line of every file as it
// stands, again and again to the size asked, each repetition's pipes and manholes named apart.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace bench {

namespace veldarchief_detail {
namespace fs = std::filesystem;

inline std::vector<std::string> regels_van(const std::string& inhoud) {
  std::vector<std::string> regels;
  for (size_t begin = 0; begin < inhoud.size();) {
    size_t eind = inhoud.find("\r\n", begin);
    if (eind == std::string::npos) eind = inhoud.size();
    regels.push_back(inhoud.substr(begin, eind - begin));
    begin = eind + 2;
  }
  return regels;
}

// The lines of a field file with every pipe and manhole name in it (its own line's, the
// observations', the pipe's manholes) followed by `achter`, where the field has room for it.
inline std::vector<std::string> hernoemd(const std::vector<std::string>& regels, const std::set<std::string>& namen,
                                  const std::string& achter) {
  std::vector<std::string> uit;
  uit.reserve(regels.size());
  for (const std::string& regel : regels) {
    std::string r;
    r.reserve(regel.size());
    for (size_t p = 0; p <= regel.size();) {
      size_t q = regel.find('|', p);
      if (q == std::string::npos) q = regel.size();
      std::string veld = regel.substr(p, q - p);
      const size_t eind = veld.find_last_not_of(' ');
      const std::string waarde = eind == std::string::npos ? std::string() : veld.substr(0, eind + 1);
      if (p > 0 && namen.count(waarde) && waarde.size() + achter.size() <= veld.size())
        veld = (waarde + achter).append(veld.size() - waarde.size() - achter.size(), ' ');
      r += veld;
      if (q < regel.size()) r += '|';
      p = q + 1;
    }
    uit.push_back(std::move(r));
  }
  return uit;
}

}  // namespace veldarchief_detail

// An archive of about `mb` MB of real field lines: the header of the first file of `bronnen`'s
// inspection files (in the order of their paths), then every other line of every file (its pipes,
// manholes and observations, and whatever else the crew's file holds) as it stands, again and
// again.
struct Veldarchief {
  std::string map, naam = "veldarchief.RIB";
  Veldarchief(int mb, const std::vector<std::string>& bronnen, const std::string& soort) {
    // in a folder of its own, as a crew's files stand: the program watches the folders its folder
    // tree shows, the archive's parent among them, and a watch on a folder costs the kernel a walk
    // over every name it keeps of it (a shared temporary folder holds hundreds of thousands)
    map = (std::filesystem::temp_directory_path() / "kv_bench" / ("veldarchief_" + soort + std::to_string(mb))).string();
    std::filesystem::remove_all(map);
    std::filesystem::create_directories(map);
    std::vector<std::string> bestanden;
    for (const std::string& bron : bronnen)
      for (const auto& e : std::filesystem::directory_iterator(bron)) {
        std::string ext = e.path().extension().string();
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".rib") bestanden.push_back(e.path().string());
      }
    std::sort(bestanden.begin(), bestanden.end());
    std::string kop;
    // the names of every file's pipes and manholes: a crew's file may hold observations of a pipe
    // another file holds
    std::set<std::string> namen;
    std::vector<std::vector<std::string>> delen;
    for (const auto& b : bestanden) {
      std::ifstream f(b, std::ios::binary);
      const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      std::vector<std::string> regels = veldarchief_detail::regels_van(inhoud);
      std::vector<std::string> rest;
      for (const auto& r : regels) {
        if (r.rfind("*ALG", 0) == 0) {
          if (kop.empty()) kop = r;
          continue;
        }
        if (r.rfind("*RIOO|", 0) == 0 || r.rfind("*PUT|", 0) == 0) {
          const size_t begin = r.find('|') + 1, eind = r.find('|', begin);
          std::string naam = r.substr(begin, eind - begin);
          naam.erase(naam.find_last_not_of(' ') + 1);
          namen.insert(naam);
        }
        rest.push_back(r);
      }
      delen.push_back(std::move(rest));
    }
    const size_t doel = static_cast<size_t>(mb) * 1000000;
    std::ofstream uit(map + "/" + naam, std::ios::binary);
    uit << kop << "\r\n";
    size_t geschreven = kop.size() + 2;
    // every file's names apart in every repetition: a pipe stands twice only where its file has it twice
    for (size_t keer = 0; geschreven < doel; ++keer)
      for (size_t deel = 0; deel < delen.size(); ++deel)
        for (const std::string& r : veldarchief_detail::hernoemd(delen[deel], namen, "_" + std::to_string(keer * delen.size() + deel))) {
          uit << r << "\r\n";
          geschreven += r.size() + 2;
        }
  }
  ~Veldarchief() {
    std::error_code fout;
    std::filesystem::remove_all(map, fout);
  }
};

}  // namespace bench
