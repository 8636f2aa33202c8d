// Every place in src/ that lets the window handle events in the middle of its work (processEvents,
// a local event loop) is a place where the crew can close a window, or the system can ask the
// program to end, while that work still holds the window. Each such place is accounted for here:
// under the guard of long actions (platform/lange_actie.h), with the kind of action named where
// its file defines it, or with the reason it needs none. A place added later fails here with its
// file and line until it is one or the other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "lagen/bronscan.h"

namespace fs = std::filesystem;

namespace {

struct Verantwoording {
  int plaatsen;  // how many places the file holds
  // The kind of long action the file runs them under (its `Actiesoort`); empty: `reden` says why
  // no guard is needed.
  const char* actie;
  const char* reden;
  // Why an action here may hold the crew's input back while it runs: a click on a frame Qt draws
  // itself (a window inside the main window) is input too, so its close would wait for the end.
  const char* invoer_wacht = "";
};

// Files with places, by path under src/.
const std::map<std::string, Verantwoording>& verantwoord() {
  static const std::map<std::string, Verantwoording> lijst = {
      {"search/forms/frm_indexeren.cpp", {1, "Indexeren", ""}},
      {"lifetime/forms/frm_restlevensduur.cpp", {1, "Bereken gehele selectie", ""}},
      {"reports/forms/frm_overzichten.cpp", {2, "Alle aangevinkte lijsten", ""}},
      {"reports/forms/bladvenster.h", {2, "Bladen printen", ""}},
      {"reports/forms/frm_rapportblad.cpp", {1, "Lijst printen", ""}},
      {"reports/forms/beheerkoppeling.cpp", {1, "Toon inspectietekening", ""}},
      {"slope/forms/frm_helling.cpp", {1, "RMB-bestand maken", ""}},
      {"slope/forms/frm_helling_batch.cpp", {2, "Grafieken printen", ""}},
      {"slope/forms/waterstand_export.cpp", {1, "Waterstanden exporteren", ""}},
      {"slope/opname.cpp", {1, "Wachten op de hellingmeter", "", "a wait of two seconds at most; a close is taken at its end"}},
      {"platform/uitvoerder.cpp", {1, "Apparaataanroep", ""}},
      {"platform/databankwerk.cpp", {1, "Databankwerk", ""}},
      {"tools/kb_naar_acad/tekening.cpp", {1, "Tekening maken", ""}},
      // A repaint or a settle between two steps of one click: nothing runs on after it.
      {"observation/forms/frm_waar_data_panelen.cpp", {1, "", "a repaint after a typed code"}},
      {"observation/forms/frm_waar_data_metingen.cpp", {1, "", "a repaint before the class lookup"}},
      {"observation/forms/frm_waar_data_klaar.cpp", {1, "", "a second for the live picture to settle before the still"}},
      {"observation/forms/frm_waar_data.cpp", {1, "", "the code tree's walk lets a typed key through"}},
      {"records/forms/frm_riool_data.cpp", {2, "", "a repaint after the profiler's button"}},
      {"inspection/forms/frm_inspectie_laden.cpp", {2, "", "the window shown before its fonts are measured"}},
      {"inspection/forms/frm_inspectie_bestandspaneel.cpp", {1, "", "the file list repainted after its refresh"}},
      {"inspection/forms/frm_inspectie_functie.cpp", {1, "", "a tenth of a second for the tab to change"}},
      {"inspection/forms/frm_inspectie_bediening.cpp", {2, "", "a choice list's wait ends when its window goes or the program ends"}},
      {"inspection/forms/frm_inspectie_boom.cpp", {1, "", "a repaint hook of the tree's walk"}},
      {"inspection/forms/frm_inspectie_film.cpp", {1, "", "a repaint hook of the film panel"}},
      {"inspection/forms/frm_inspectie_opname.cpp", {2, "", "a repaint hook of the recording buttons"}},
      {"inspection/forms/frm_inspectie_invoer.cpp", {2, "", "a wait of milliseconds between two keys"}},
      {"inspection/forms/frm_de_algemeen.cpp", {1, "", "waits for its own dialog to be destroyed"}},
      {"drivers/dataunit/tolm_protocol/forms/tolmvenster.cpp", {1, "", "a modal choice of the driver's own window"}},
      {"platform/media/forms/spelerkern.cpp", {1, "", "a wait for a film's frame bounded on the clock"}},
      {"scanner/rpp_client.cpp", {1, "", "the scanner's answer awaited with a bound"}},
      {"scanner/rpp_paneel.cpp", {1, "", "the scanner's answer awaited with a bound"}},
      {"scanner/rpp_proef.cpp", {1, "", "the command-line probe: no window"}},
      {"search/forms/frm_zoeken.cpp", {1, "", "waits for the crew's choice in its own frame; closing ends it"}},
  };
  return lijst;
}

struct Bestand {
  std::vector<std::string> plaatsen;  // "line: code"
  std::string code;                   // the file without its comments
};

std::map<std::string, Bestand> scannen(const fs::path& src) {
  static const std::regex plaats(R"re(\bprocessEvents\s*\(|\bQEventLoop\s+\w+\s*[;({])re");
  std::map<std::string, Bestand> uit;
  bronscan::elke_bron(src, [&](const std::string& relatief, const fs::path& pad) {
    Bestand b;
    int nummer = 0;
    for (const std::string& code : bronscan::code_regels(pad)) {
      ++nummer;
      b.code += code + "\n";
      if (std::regex_search(code, plaats)) b.plaatsen.push_back(std::to_string(nummer) + ": " + code);
    }
    if (!b.plaatsen.empty()) uit[relatief] = std::move(b);
  });
  return uit;
}

TEST(Gebeurtenissen, EveryPlaceThatHandlesEventsIsGuardedOrHasItsReason) {
  const auto gevonden = scannen(fs::path(KV_SOURCE_DIR) / "src");
  ASSERT_FALSE(gevonden.empty());
  for (const auto& [bestand, b] : gevonden) {
    SCOPED_TRACE("src/" + bestand);
    const auto v = verantwoord().find(bestand);
    if (v == verantwoord().end()) {
      ADD_FAILURE() << "events handled outside the guard, without a reason:\n" << ::testing::PrintToString(b.plaatsen);
      continue;
    }
    EXPECT_EQ(static_cast<int>(b.plaatsen.size()), v->second.plaatsen) << ::testing::PrintToString(b.plaatsen);
    if (*v->second.actie) {
      // the kind is defined here, and an action of it runs here
      EXPECT_NE(b.code.find("Actiesoort"), std::string::npos);
      EXPECT_NE(b.code.find("(\"" + std::string(v->second.actie) + "\")"), std::string::npos) << v->second.actie;
      EXPECT_TRUE(std::regex_search(b.code, std::regex(R"re(\bLangeActie\s+\w+\s*[({])re")));
    } else {
      EXPECT_STRNE(v->second.reden, "");
    }
  }
  for (const auto& [bestand, v] : verantwoord()) EXPECT_TRUE(gevonden.count(bestand)) << "src/" << bestand << " holds no such place now";
}

// A close of an action's window stops it at its next safe point, also where Qt draws the window's
// frame itself (a window inside the main window): that click is input, and a place that holds
// input back holds the close until the action has ended. Such a place keeps the input from its
// window's controls another way, or says why its wait is short.
TEST(Gebeurtenissen, AGuardedActionTakesTheCloseOfItsWindowWhileItRuns) {
  for (const auto& [bestand, b] : scannen(fs::path(KV_SOURCE_DIR) / "src")) {
    const auto v = verantwoord().find(bestand);
    if (v == verantwoord().end() || !*v->second.actie) continue;
    if (b.code.find("ExcludeUserInputEvents") != std::string::npos) {
      EXPECT_STRNE(v->second.invoer_wacht, "") << "src/" << bestand << " holds the crew's input, and so a close, back during \""
                                                << v->second.actie << "\"";
    }
  }
}

}  // namespace
