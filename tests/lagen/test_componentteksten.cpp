// The components' windows take their captions from the caption table when they show (their frame
// applies the rows by the controls' names). A text such a window sets on a control while it works
// comes from the table too: a text written into the source would show in that language alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "bronscan.h"

namespace {

TEST(Componentteksten, AComponentWindowSetsNoTextWrittenInTheSourceWhileItWorks) {
  const std::filesystem::path src = std::filesystem::path(KV_SOURCE_DIR) / "src";
  // a text set on a control whose value begins with a written text holding a letter
  const std::regex gezet(R"re(setText\(\s*(QStringLiteral\(|QString\(|QString::fromStdString\(|tekst\()?\s*"[^"]*[A-Za-z])re");
  std::vector<std::string> gevonden;
  bronscan::elke_bron(src, [&](const std::string& naam, const std::filesystem::path& pad) {
    if (naam.rfind("drivers/", 0) != 0) return;
    const auto regels = bronscan::code_regels(pad);
    for (size_t i = 0; i < regels.size(); ++i)
      if (std::regex_search(regels[i], gezet)) gevonden.push_back(naam + ":" + std::to_string(i + 1) + ": " + regels[i]);
  });
  EXPECT_TRUE(gevonden.empty()) << gevonden.size() << " places, the first: " << (gevonden.empty() ? "" : gevonden.front());
  for (const auto& g : gevonden) ADD_FAILURE() << g;
}

// Each text a component's window takes from the table while it works has its row there.
TEST(Componentteksten, EveryTextAWindowTakesWhileItWorksHasItsRow) {
  std::set<std::string> rijen;
  std::ifstream tabel(std::filesystem::path(KV_SOURCE_DIR) / "data" / "kaptions.txt", std::ios::binary);
  for (std::string regel; std::getline(tabel, regel);) rijen.insert(regel.substr(0, regel.find('\t')));
  ASSERT_GT(rijen.size(), 100u);
  const std::regex genomen(R"re(kaptie\("([^"]+)")re");
  int gezien = 0;
  bronscan::elke_bron(std::filesystem::path(KV_SOURCE_DIR) / "src", [&](const std::string& naam, const std::filesystem::path& pad) {
    if (naam.rfind("drivers/", 0) != 0) return;
    for (const auto& regel : bronscan::code_regels(pad))
      for (std::sregex_iterator m(regel.begin(), regel.end(), genomen), eind; m != eind; ++m) {
        ++gezien;
        EXPECT_TRUE(rijen.count((*m)[1])) << naam << ": no row " << (*m)[1];
      }
  });
  EXPECT_GT(gezien, 0);
}

}  // namespace
