// The management database is only ever asked from a command held to the work list's limit as a
// whole, off the window's thread: a locked or silent database then holds no window. The functions of
// the work list that reach the database are found from its own source (each that opens the
// connection, runs a statement or calls another that does), and every use of them in the rest of
// the program stands in the work a command is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bronscan.h"

namespace {

// The functions defined at the top level of a source, each with the code of its body.
std::map<std::string, std::string> functies(const std::filesystem::path& pad) {
  std::map<std::string, std::string> uit;
  const std::regex kop(R"re(^[A-Za-z].*[ *&:](\w+)\([^;]*\)\s*(const\s*)?\{\s*$)re");
  std::string naam, lichaam;
  for (const auto& regel : bronscan::code_regels(pad)) {
    std::smatch m;
    if (std::regex_match(regel, m, kop) && regel.rfind("namespace", 0) != 0) {
      naam = m[1];
      lichaam.clear();
      continue;
    }
    if (naam.empty()) continue;
    if (regel == "}") {
      uit[naam] = lichaam;
      naam.clear();
      continue;
    }
    lichaam += regel + "\n";
  }
  return uit;
}

TEST(Databankwerk, EveryUseOfTheManagementDatabaseStandsInACommandHeldToItsLimit) {
  const std::filesystem::path src = std::filesystem::path(KV_SOURCE_DIR) / "src";
  const auto lijst = functies(src / "reports" / "werklijst.cpp");
  ASSERT_GT(lijst.size(), 10u);
  // what reaches the database, to its closure over the file's own calls
  std::set<std::string> bereikt = {"verbinding"};
  for (bool meer = true; meer;) {
    meer = false;
    for (const auto& [naam, lichaam] : lijst) {
      if (bereikt.count(naam)) continue;
      bool ja = lichaam.find("in_transactie(") != std::string::npos || lichaam.find(".uitvoeren(") != std::string::npos;
      for (const auto& b : bereikt) ja = ja || std::regex_search(lichaam, std::regex("\\b" + b + "\\("));
      if (ja && naam != "opdracht") meer = bereikt.insert(naam).second || meer;
    }
  }
  for (const char* bekend : {"werklijst_lezen", "werklijst_vervangen", "werklijst_legen", "streng_toevoegen",
                             "regel_verwijderen", "werklijst_laden"})
    EXPECT_TRUE(bereikt.count(bekend)) << bekend << " was not found to reach the database";

  // a command's work is given on the line that names the command
  const std::regex opdracht(R"re(\b(opdracht_uitvoeren|werklijstcommando|werklijstopdracht|Module_RScom::opdracht)\()re");
  std::vector<std::string> fout;
  bronscan::elke_bron(src, [&](const std::string& naam, const std::filesystem::path& pad) {
    if (naam.rfind("reports/werklijst.", 0) == 0 || naam.rfind("platform/databank", 0) == 0) return;
    const auto regels = bronscan::code_regels(pad);
    for (size_t i = 0; i < regels.size(); ++i) {
      const std::string& r = regels[i];
      const bool databank = r.find("platform::Databank ") != std::string::npos || r.find("platform::Databank&") != std::string::npos;
      bool gebruikt = false;
      for (const auto& b : bereikt) gebruikt = gebruikt || std::regex_search(r, std::regex("Module_RScom::" + b + "\\("));
      std::smatch m;
      const bool in_opdracht = std::regex_search(r, m, opdracht) && r.find("Module_RScom::", m.position(0) + 1) != std::string::npos;
      if (databank || (gebruikt && !in_opdracht)) fout.push_back(naam + ":" + std::to_string(i + 1) + ": " + r);
    }
  });
  for (const auto& f : fout) ADD_FAILURE() << f;
}

}  // namespace
