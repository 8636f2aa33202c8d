#pragma once
// The management database of the work-list tests: a SQLite file seeded from
// fixtures/gbi/werklijst.sql, the connection file beside the program naming it, the account
// faked as "O'Brien" and the variable Username claiming another user.
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/tekst.h"
#include "platform/aanmelding.h"
#include "platform/databank.h"
#include "platform/folders.h"
#include "platform/settings.h"

namespace gbi {

inline void zaaien(platform::Databank& db) {
  const std::string sql = testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/gbi/werklijst.sql");
  db.beginnen();
  for (const auto& regel : Module1::splitsen(sql, '\n')) {
    if (regel.empty() || regel.rfind("--", 0) == 0) continue;
    db.uitvoeren(regel);
  }
  db.vastleggen();
}

// The connection file's four lines, CR LF after each.
inline void verbindingsbestand(const std::string& instance, const std::string& regel4 = {}) {
  testsupport::schrijf_bestand(platform::pad_samenvoegen(platform::programmamap(), "db_oracle.cfg"),
                               "GBI\r\n" + instance + "\r\nschema\r\n" + regel4 + "\r\n");
}

struct Databank {
  std::string pad;
  platform::Databank db;  // the test's own connection, to seed and to look
  explicit Databank(testsupport::Omgeving& o) : pad(o.pad("gbi.sqlite")) {
    platform::accountnaam_instellen([] { return std::string("O'Brien"); });
    o.env["Username"] = "anderen";
    o.env["USERNAME"] = "anderen";
    std::string fout;
    EXPECT_TRUE(db.openen({"QSQLITE", pad, {}, {}, 5}, fout)) << fout;
    zaaien(db);
    platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Stuurprogramma", "QSQLITE");
    verbindingsbestand(pad);
  }
  // The pipe codes of a user's rows, in the order of the table.
  std::vector<std::string> codes(const std::string& user) {
    std::vector<std::string> uit;
    const auto r = db.uitvoeren(
        "SELECT st.code FROM RS_COMM rs INNER JOIN def121 st ON rs.D121 = st.id WHERE rs.USERID = ? ORDER BY rs.rowid",
        {QString::fromStdString(user)});
    for (const auto& rij : r.rijen) uit.push_back(rij[0].toString().toStdString());
    return uit;
  }
  long rijen(const std::string& user) {
    return db.uitvoeren("SELECT COUNT(*) FROM RS_COMM WHERE USERID = ?", {QString::fromStdString(user)})
        .rijen[0][0].toLongLong();
  }
  // The database as it stands into the folder KAV_GBI names, when it names one.
  void bewaren(const std::string& naam) {
    const char* m = std::getenv("KAV_GBI");
    if (!m || !*m) return;
    std::filesystem::create_directories(m);
    const std::string doel = std::string(m) + "/" + naam;
    std::error_code fout;
    std::filesystem::copy_file(pad, doel, std::filesystem::copy_options::overwrite_existing, fout);
  }
};

// The pipe lines of an inspection file as the tree's cell 1000 holds them (the key left out).
inline std::vector<std::string> strengregels(const std::string& bestand) {
  std::vector<std::string> uit;
  for (auto regel : Module1::splitsen(testsupport::lees_bestand(bestand), '\n')) {
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    if (regel.rfind("*RIOO", 0) == 0) uit.push_back(regel);
  }
  return uit;
}

// SQLite's ODBC driver where Debian puts it, or empty.
inline std::string sqlite_odbc() {
  for (const char* p : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"})
    if (std::filesystem::exists(p)) return p;
  return {};
}

// Another program holding the database locked (an exclusive transaction) until it is killed;
// false when it could not take the lock.
inline bool vastzetten(QProcess& ander, const std::string& pad) {
  ander.start("python3", {"-c",
                          "import sqlite3, sys, time\n"
                          "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                          "c.execute('BEGIN EXCLUSIVE')\n"
                          "print('vast', flush=True)\n"
                          "time.sleep(200)\n",
                          QString::fromStdString(pad)});
  return ander.waitForReadyRead(10000) && ander.readAll().trimmed() == "vast";
}

}  // namespace gbi
