// Messages shown one after another, a box for each of a list, go through platform::Meldingen,
// which shows them in one box: a loop that builds a box for each element builds each anew.
#include <gtest/gtest.h>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "bronscan.h"

namespace fs = std::filesystem;

namespace {

struct Reeksvondst {
  std::string bestand;
  int regel = 0;
};

// Every loop of the sources under `src` whose body is a box alone, on its line or the next. The
// layer's own way of showing a series one box at a time (platform/dialogs.h) is where it belongs.
std::vector<Reeksvondst> reeksen_per_doos(const fs::path& src) {
  static const std::regex lus(R"(\bfor\s*\(.*\)\s*$|\bfor\s*\(.*\)\s*(platform::)?MsgBox\s*\()");
  static const std::regex doos(R"(^\s*(platform::)?MsgBox\s*\()");
  std::vector<Reeksvondst> uit;
  bronscan::elke_bron(src, [&](const std::string& relatief, const fs::path& pad) {
    if (relatief == "platform/dialogs.h") return;
    const auto regels = bronscan::code_regels(pad);
    for (size_t i = 0; i < regels.size(); ++i) {
      std::smatch m;
      if (!std::regex_search(regels[i], m, lus)) continue;
      const bool op_de_regel = m.str().find("MsgBox") != std::string::npos;
      if (op_de_regel || (i + 1 < regels.size() && std::regex_search(regels[i + 1], doos)))
        uit.push_back({relatief, static_cast<int>(i + 1)});
    }
  });
  return uit;
}

std::string reeksbericht(const std::vector<Reeksvondst>& lijst) {
  std::string b;
  for (const auto& v : lijst) b += v.bestand + ":" + std::to_string(v.regel) + "\n";
  return b;
}

}  // namespace

TEST(Meldingreeksen, NoLoopBuildsABoxForEachMessage) {
  const auto lijst = reeksen_per_doos(fs::path(KV_SOURCE_DIR) / "src");
  EXPECT_TRUE(lijst.empty()) << lijst.size() << " loops with a box for each message:\n" << reeksbericht(lijst);
}

// The rule finds a loop of boxes on one line and over two, and leaves a loop that only asks a
// box now and then, a box after a loop and a comment alone.
TEST(Meldingreeksen, APlantedLoopOfBoxesIsFoundWithFileAndLine) {
  const bronscan::Proefbronnen bronnen("kv_meldingreeksen", {{"exchange/a.cpp",
                                                              "for (const auto& m : meldingen) platform::MsgBox(m);\n"
                                                              "for (const auto& b : bevindingen)\n"
                                                              "  MsgBox(b, platform::vbExclamation);\n"
                                                              "for (int i = 0; i < n; ++i) {\n"
                                                              "  if (fout[i]) platform::MsgBox(tekst[i]);\n"
                                                              "}\n"
                                                              "for (auto& r : rijen) r.wissen();\n"
                                                              "platform::MsgBox(klaar);\n"
                                                              "// for (const auto& m : meldingen) platform::MsgBox(m);\n"}});
  const auto geplant = reeksen_per_doos(bronnen.map());
  ASSERT_EQ(geplant.size(), 2u) << reeksbericht(geplant);
  EXPECT_EQ(geplant[0].regel, 1);
  EXPECT_EQ(geplant[1].regel, 2);
}
