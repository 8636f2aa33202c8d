// The layers of the program: a library includes only its own layer's and lower ones', logic never
// includes a window, and the components see only the platform and the core. Every quoted include
// of src/ is checked, so an include that runs upward fails here with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "lagen/bronscan.h"

namespace fs = std::filesystem;

namespace {

// The folders of src/ by layer, lowest first. Folders on one layer may include each other, but
// for the record editors and the observation window, and for the reports and the slope viewer,
// which are siblings that know nothing of each other. Components (drivers and tools) stand beside the program: they see the platform and
// the core, and nothing of the program includes them.
const std::map<std::string, int> kLaag = {
    {"platform", 0}, {"core", 1},      {"records", 2}, {"observation", 2}, {"diagram", 3},
    {"inspection", 4}, {"reports", 5}, {"slope", 5},   {"lifetime", 5},    {"search", 5},
    {"exchange", 5}, {"scanner", 5},   {"app", 6},
};

bool is_component(const std::string& map) { return map == "drivers" || map == "tools"; }

struct Plek {
  std::string map;  // first folder below src/
  bool forms = false;
};

Plek plek_van(const std::string& relatief) {
  Plek p;
  const auto streep = relatief.find('/');
  p.map = relatief.substr(0, streep);
  p.forms = relatief.find("/forms/") != std::string::npos;
  return p;
}

// Why `van` may not include `naar`; nothing when it may.
std::optional<std::string> verboden(const Plek& van, const Plek& naar) {
  if (!van.forms && naar.forms && van.map != "app") return "logic includes a window (forms)";
  if (van.map == naar.map) return std::nullopt;
  if (is_component(naar.map)) return "a component is included by the program";
  if (is_component(van.map)) {
    if (naar.map == "platform" || naar.map == "core") return std::nullopt;
    return "a component includes " + naar.map;
  }
  const auto a = kLaag.find(van.map);
  const auto b = kLaag.find(naar.map);
  if (a == kLaag.end()) return "folder " + van.map + " has no layer";
  if (b == kLaag.end()) return "folder " + naar.map + " has no layer";
  if (b->second > a->second) return "a lower layer (" + van.map + ") includes a higher one (" + naar.map + ")";
  if (b->second == a->second && a->second == kLaag.at("records"))
    return van.map + " and " + naar.map + " are siblings that do not include each other";
  // The reports and the slope viewer meet only through the core (the print state, the hooks).
  if ((van.map == "reports" && naar.map == "slope") || (van.map == "slope" && naar.map == "reports"))
    return van.map + " and " + naar.map + " are siblings that do not include each other";
  return std::nullopt;
}

struct LaagOvertreding {
  std::string bestand;
  int regel;
  std::string include;
  std::string reden;
};

// Checks the quoted includes of every source below `src`; includes are named from src/, and a
// bare name is a file beside the includer.
std::vector<LaagOvertreding> controleer_lagen(const fs::path& src) {
  static const std::regex include_re(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<LaagOvertreding> uit;
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
    const std::string relatief = fs::relative(e.path(), src).generic_string();
    const Plek van = plek_van(relatief);
    std::ifstream in(e.path());
    std::string regel;
    int nummer = 0;
    while (std::getline(in, regel)) {
      ++nummer;
      std::smatch m;
      if (!std::regex_search(regel, m, include_re)) continue;
      std::string doel = m[1];
      if (doel.find('/') == std::string::npos) doel = fs::path(relatief).parent_path().generic_string() + "/" + doel;
      if (auto reden = verboden(van, plek_van(doel))) uit.push_back({relatief, nummer, m[1], *reden});
    }
  }
  return uit;
}

std::string lagen_bericht(const std::vector<LaagOvertreding>& lijst) {
  std::string uit;
  for (const auto& o : lijst)
    uit += "src/" + o.bestand + ":" + std::to_string(o.regel) + ": #include \"" + o.include + "\": " + o.reden + "\n";
  return uit;
}

}  // namespace

TEST(Lagen, EveryIncludeOfTheSourceKeepsTheLayers) {
  const auto lijst = controleer_lagen(fs::path(KV_SOURCE_DIR) / "src");
  EXPECT_TRUE(lijst.empty()) << lagen_bericht(lijst);
}

TEST(Lagen, TheRuleNamesWhatRunsUpward) {
  struct Geval {
    const char* van;
    const char* naar;
    bool mag;
  };
  const Geval gevallen[] = {
      {"core/a.cpp", "platform/b.h", true},
      {"core/a.cpp", "inspection/b.h", false},
      {"core/a.cpp", "core/forms/b.h", false},
      {"core/forms/a.cpp", "platform/forms/b.h", true},
      {"records/a.cpp", "observation/b.h", false},
      {"observation/forms/a.cpp", "records/forms/b.h", false},
      {"diagram/a.cpp", "observation/b.h", true},
      {"reports/a.cpp", "search/b.h", true},
      {"reports/a.cpp", "slope/b.h", false},
      {"slope/forms/a.cpp", "reports/b.h", false},
      {"reports/a.cpp", "app/b.h", false},
      {"drivers/dataunit/x/a.cpp", "core/b.h", true},
      {"drivers/dataunit/x/a.cpp", "inspection/b.h", false},
      {"inspection/a.cpp", "drivers/dataunit/x/b.h", false},
      {"app/main.cpp", "inspection/forms/b.h", true},
      {"nieuw/a.cpp", "core/b.h", false},
  };
  for (const auto& g : gevallen)
    EXPECT_EQ(!verboden(plek_van(g.van), plek_van(g.naar)).has_value(), g.mag) << g.van << " -> " << g.naar;
}

TEST(Lagen, APlantedUpwardIncludeIsFoundWithFileAndLine) {
  const bronscan::Proefbronnen bronnen("kv_lagen", {{"core/a.cpp", "#include \"core/a.h\"\n#include \"inspection/b.h\"\n"},
                                                     {"inspection/b.h", "#include \"core/a.h\"\n"}});
  const auto lijst = controleer_lagen(bronnen.map());
  ASSERT_EQ(lijst.size(), 1u);
  EXPECT_EQ(lijst[0].bestand, "core/a.cpp");
  EXPECT_EQ(lijst[0].regel, 2);
}
