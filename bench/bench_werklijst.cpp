// "Lees GBI in" over a work list of 5,000 pipes and an index of 100,001 lines: the list read
// from the database, the index read once, the tree rebuilt.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/aanmelding.h"
#include "platform/boom.h"
#include "platform/databank.h"
#include "reports/werklijst.h"

namespace {

namespace fs = std::filesystem;

// The begin node b lands in field 4 and the end node e in field 6, counting from 0, each followed
// by its coordinates.
std::string pijpregel(int i, const std::string& b, const std::string& e) {
  return "*RIOO|P" + std::to_string(i) + "|||" + b + "|1.0/2.0|" + e + "|3.0/4.0|||||||||||||||||||||||||||||||||||||||||";
}

void BM_lees_gbi_in(benchmark::State& toestand) {
  const std::string map = (fs::temp_directory_path() / "kv_bench_werklijst").string();
  // Clears what an earlier run may have left, since CREATE TABLE fails on a table that already
  // exists.
  fs::remove_all(map);
  fs::create_directories(map);
  const std::string db_pad = map + "/gbi.sqlite";
  const std::string index_pad = map + "/inhoud.txt";
  // The account name has to equal the USERID written to RS_COMM below.
  platform::accountnaam_instellen([] { return std::string("bench"); });
  {
    platform::Databank db;
    std::string fout;
    if (!db.openen({"QSQLITE", db_pad, {}, {}, 15}, fout)) {
      toestand.SkipWithError(fout.c_str());
      return;
    }
    db.uitvoeren("CREATE TABLE def122 (id INTEGER PRIMARY KEY, code VARCHAR(30))");
    db.uitvoeren("CREATE TABLE def121 (id INTEGER PRIMARY KEY, code VARCHAR(30), d122beg INTEGER, d122end INTEGER, jva VARCHAR(4))");
    db.uitvoeren("CREATE TABLE RS_COMM (USERID VARCHAR(30), D121 INTEGER, id INTEGER)");
    // One transaction holds all 20,000 inserts; otherwise SQLite would commit each one separately.
    db.beginnen();
    for (int i = 0; i < 5000; ++i) {
      // Begin nodes take the odd ids and end nodes the even ones: pipe 0 has 1 and 2, pipe 4999
      // has 9999 and 10000. The pipe's row refers to them by the same sums.
      db.uitvoeren("INSERT INTO def122 (id, code) VALUES (?, ?)", {2 * i + 1, QString("B%1").arg(i)});
      db.uitvoeren("INSERT INTO def122 (id, code) VALUES (?, ?)", {2 * i + 2, QString("E%1").arg(i)});
      db.uitvoeren("INSERT INTO def121 (id, code, d122beg, d122end, jva) VALUES (?, ?, ?, ?, '2000')",
                   {i + 1, QString("P%1").arg(i, 5, 10, QChar('0')), 2 * i + 1, 2 * i + 2});
      db.uitvoeren("INSERT INTO RS_COMM (USERID, D121) VALUES ('bench', ?)", {i + 1});
    }
    db.vastleggen();
  }
  {
    // Binary mode keeps the line ends as written, and the enclosing block closes the stream,
    // flushing it before the index is read.
    std::ofstream uit(index_pad, std::ios::binary);
    for (int i = 0; i < 100001; ++i) {
      // every twentieth line a pipe of the list, the rest pipes of other files
      const bool lijst = i % 20 == 0 && i / 20 < 5000;
      const std::string b = lijst ? "B" + std::to_string(i / 20) : "X" + std::to_string(i);
      const std::string e = lijst ? "E" + std::to_string(i / 20) : "Y" + std::to_string(i);
      uit << "/data/dag" << i % 50 << ".RIB\t" << 1 + 400 * i << "\tStad\t" << pijpregel(i, b, e) << "\t\r\n";
    }
  }
  std::string fout;
  if (!Module_RScom::verbinding().openen({"QSQLITE", db_pad, {}, {}, 15}, fout)) {
    toestand.SkipWithError(fout.c_str());
    return;
  }
  for (auto _ : toestand) {
    // A new tree for each run keeps nodes from piling up; its destruction is timed as well.
    platform::Boom boom;
    const auto uit = Module_RScom::lees_gbi_in(boom, index_pad, Module_RScom::werklijst_lezen());
    if (uit.toegevoegd != 5000 || !uit.niet_gevonden.empty()) toestand.SkipWithError("not every pipe of the list was found");
  }
  // The shared connection outlives the loop, so it is closed before its database file is removed.
  Module_RScom::verbinding_sluiten();
  platform::accountnaam_instellen(nullptr);
  fs::remove_all(map);
}
BENCHMARK(BM_lees_gbi_in)->Unit(benchmark::kMillisecond);

}  // namespace
