// codeboom genereer [master folder] [data folder]: writes the six code-tree files and the code lists.
// codeboom controleer [data folder]: checks them; exit code 1 when a rule is broken.
#include <fstream>
#include <iostream>

#include "codeboom.h"

int main(int argc, char** argv) {
  const std::string bron = KV_CODEBOOM_MASTER;
  const std::string data = KV_CODEBOOM_DATA;
  const std::string opdracht = argc > 1 ? argv[1] : "";
  try {
    if (opdracht == "genereer") {
      const std::string master = argc > 2 ? argv[2] : bron;
      const std::string doel = argc > 3 ? argv[3] : data;
      for (const auto& [naam, inhoud] : codeboom::genereer(master)) {
        std::ofstream uit(doel + "/" + naam, std::ios::binary | std::ios::trunc);
        uit << inhoud;
        if (!uit) throw std::runtime_error(doel + "/" + naam + ": cannot be written");
        std::cout << naam << "\n";
      }
      return 0;
    }
    if (opdracht == "controleer") {
      auto fouten = codeboom::controleer_map(argc > 2 ? argv[2] : data);
      for (const auto& f : fouten) std::cout << codeboom::beschrijf(f) << "\n";
      return fouten.empty() ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  std::cerr << "use: codeboom genereer [master] [data] | codeboom controleer [data]\n";
  return 2;
}
