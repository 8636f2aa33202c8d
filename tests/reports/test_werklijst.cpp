/*
 * Checks the work list that is sent to and read from a management database, here an SQLite file
 * set up by gbi::Databank. A connection file and the stored settings supply the source, account
 * and password; werklijst_laden opens the connection, and the functions that read, replace, add
 * and delete rows then use it. Pipes travel as pairs of manhole codes and are looked up in the
 * database, while rows belong to one user and those of others must stay. Failures come back as a
 * message number, a driver text or a DatabankFout, depending on the step.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gbi_databank.h"
#include "platform/boom.h"
#include "platform/settings_schrijven.h"
#include "reports/werklijst.h"

namespace {

using Module_RScom::Strengcodes;

// Puts 265 blanks before a record, the place of the key in a tree cell, because codes_uit_cel
// reads whole cells. The result is dereferenced unchecked, so only records with both manhole codes
// may be passed in.
std::vector<Strengcodes> codes_van(const std::vector<std::string>& regels) {
  std::vector<Strengcodes> uit;
  for (const auto& r : regels) uit.push_back(*Module_RScom::codes_uit_cel(std::string(265, ' ') + r));
  return uit;
}

// Gives the pipe ids from field 1 of the records, trimmed, as the expected value for what the
// database holds after a send.
std::vector<std::string> referenties(const std::vector<std::string>& regels) {
  std::vector<std::string> uit;
  for (const auto& r : regels) uit.push_back(Module1::bijsnijden(Module1::splitsen(r, '|')[1]));
  return uit;
}

const std::string kVeldbestand = testsupport::veldmap() + "/224-4_DWA.rib";

TEST(Werklijst, TheConnectionFileIsFourWholeLines) {
  struct Geval {
    const char* naam;
    // No value means that the file is not written at all, which gives message 141. An empty text
    // is a file without lines and gives 142, like one that has too few.
    std::optional<std::string> inhoud;
    int melding;
    std::string instance, gebruiker, wachtwoord;
  };
  const std::vector<Geval> gevallen = {
      {"missing", std::nullopt, 141, {}, {}, {}},
      {"three lines", "GBI\r\nBRON\r\nschema\r\n", 142, {}, {}, {}},
      {"empty", "", 142, {}, {}, {}},
      {"commas and quotes stay", "GBI\r\n \"BRON\",X \r\nsch,ema\r\np,a'ss\"w0rd\r\n", 0, "\"BRON\",X", "sch,ema", "p,a'ss\"w0rd"},
      {"last line without its end", "GBI\nBRON\nschema\ngeheim", 0, "BRON", "schema", "geheim"},
  };
  for (const auto& g : gevallen) {
    // A new environment for each case, because the password saved at the end of a round would
    // otherwise win over the file's fourth line in the next.
    testsupport::Omgeving o;
    if (g.inhoud) testsupport::schrijf_bestand(o.pad("prog/db_oracle.cfg"), *g.inhoud);
    Module_RScom::Verbindingsregels r;
    EXPECT_EQ(Module_RScom::verbindingsbestand_lezen(r), g.melding) << g.naam;
    // After a failed read the lines have no meaning, so only the message number is compared.
    if (g.melding != 0) continue;
    EXPECT_EQ(r.instance, g.instance) << g.naam;
    EXPECT_EQ(r.gebruiker, g.gebruiker) << g.naam;
    EXPECT_EQ(r.wachtwoord, g.wachtwoord) << g.naam;
    // line 4 serves while no password is set; the setting wins once there is one
    EXPECT_EQ(Module_RScom::wachtwoord(r), g.wachtwoord) << g.naam;
    platform::SaveSetting(Module_RScom::kGeheimeToepassing, "RS_COMM", "Wachtwoord", "ander");
    EXPECT_EQ(Module_RScom::wachtwoord(r), "ander") << g.naam;
  }
}

TEST(Werklijst, ASendReplacesTheAccountsListAndNoOtherUsers) {
  testsupport::Omgeving o;
  // The account name holds a quote on purpose, so each statement that names the user is tried with
  // a character that would end a text in SQL.
  gbi::Databank d(o);
  const auto l = Module_RScom::werklijst_laden();
  ASSERT_EQ(l.melding, 0);
  ASSERT_TRUE(l.verbonden) << l.fout;
  EXPECT_EQ(Module_RScom::gebruiker(), "o'brien");

  const auto regels = gbi::strengregels(kVeldbestand);
  ASSERT_EQ(regels.size(), 25u);
  const auto v = Module_RScom::werklijst_vervangen(codes_van(regels));
  EXPECT_EQ(v.toegevoegd, 25);
  EXPECT_TRUE(v.onbekend.empty());
  // a third stored from end to begin is found all the same, in the order sent
  EXPECT_EQ(d.codes("o'brien"), referenties(regels));
  EXPECT_EQ(d.codes("anderen"), (std::vector<std::string>{"2200231", "2200242", "2200241"}));
  // The account is stored in the one spelling gebruiker() gives; a second set of rows under
  // another spelling would make the user miss part of the list.
  EXPECT_EQ(d.rijen("O'Brien"), 0);
  d.bewaren("werklijst.sqlite");

  // Codes with quotes, ";" and "--" are values, never statement text; a pipe sent twice stands once.
  const auto eerste = codes_van({regels[0]})[0];
  // Four pairs are sent and two rows remain: the first pipe, sent twice, stands once, and the last
  // pair matches no pipe and comes back in onbekend. The list of 25 from the first send is gone.
  const std::vector<Strengcodes> tweede = {eerste, eerste, {"O'Neill", eerste.begin}, {"X'; DELETE FROM RS_COMM --", "Y\""}};
  const auto v2 = Module_RScom::werklijst_vervangen(tweede);
  EXPECT_EQ(d.codes("o'brien"), (std::vector<std::string>{"2200231", "O'NEILL-1"}));
  ASSERT_EQ(v2.onbekend.size(), 1u);
  // The list for the message puts each unknown pair on a line of its own, with the line break in
  // front, so it can be added directly to a sentence.
  EXPECT_EQ(Module_RScom::codelijst(v2.onbekend), "\nX'; DELETE FROM RS_COMM -- - Y\"");
  EXPECT_EQ(d.rijen("anderen"), 3);
}

TEST(Werklijst, AFailedInsertRollsTheWholeSendBack) {
  testsupport::Omgeving o;
  gbi::Databank d(o);
  ASSERT_TRUE(Module_RScom::werklijst_laden().verbonden);
  const auto regels = gbi::strengregels(kVeldbestand);
  // A first list of five gives the failed send something to lose. On an empty list a missing
  // rollback of the deletion would go unnoticed.
  Module_RScom::werklijst_vervangen(codes_van({regels.begin(), regels.begin() + 5}));
  const auto oud = d.codes("o'brien");
  ASSERT_EQ(oud.size(), 5u);
  // the database refuses the tenth row of the user
  d.db.uitvoeren(
      "CREATE TRIGGER tiende BEFORE INSERT ON RS_COMM WHEN (SELECT COUNT(*) FROM RS_COMM WHERE USERID = 'o''brien') >= 9 "
      "BEGIN SELECT RAISE(ABORT, 'tenth row refused'); END");
  try {
    Module_RScom::werklijst_vervangen(codes_van(regels));
    ADD_FAILURE() << "the send went through";
  } catch (const platform::DatabankFout& f) {
    // The words of the database itself must reach the user, since they are what tells why the send
    // was refused.
    EXPECT_NE(Module_RScom::foutmelding(f).find("tenth row refused"), std::string::npos);
  }
  // The refusal comes when nine rows of the user are already there, so part of the new list has
  // been written by then. Only undoing the whole transaction brings back exactly the old five.
  EXPECT_EQ(d.codes("o'brien"), oud);
  EXPECT_EQ(d.rijen("anderen"), 3);
}

// A password that cannot be saved (a full disk) leaves the old password file whole and private,
// and the user is told once, by the settings writer alone.
TEST(Werklijst, APasswordNotSavedLeavesTheOldFile) {
  testsupport::Omgeving o;
  Module_RScom::Verbindingsregels r;
  r.instance = "BRON";
  r.gebruiker = "schema";
  r.wachtwoord = "oud";
  std::string fout;
  // The first save has to succeed, because the test is about an existing file that survives a
  // failed second one.
  ASSERT_TRUE(Module_RScom::verbinding_opslaan(r, fout)) << fout;
  const std::string ini = o.pad("settings/Kavorint_GBI.ini");
  const std::string voor = testsupport::lees_bestand(ini);
  // The hook is asked at each step of writing and answers with an error number, or 0 to go on. It
  // lets the write itself pass and reports a full disk at the flush, when the new content has been
  // written but may not yet replace the old file.
  platform::settings_schrijfstap_instellen([](std::string_view stap) { return stap == "fsync" ? ENOSPC : 0; });
  r.wachtwoord = "nieuw";
  EXPECT_FALSE(Module_RScom::verbinding_opslaan(r, fout));
  // The hook holds for the whole program, so it is taken away before anything else saves a
  // setting.
  platform::settings_schrijfstap_instellen(nullptr);
  EXPECT_EQ(testsupport::lees_bestand(ini), voor);
  struct stat st {};
  ASSERT_EQ(::stat(ini.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(o.dialogs().teksten().size(), 1u);
  // rfind with position 0 looks only at the start of the text; the reason that follows the path
  // may vary with the system.
  EXPECT_EQ(o.dialogs().teksten()[0].rfind("De instellingen konden niet worden opgeslagen: " + ini + ": ", 0), 0u);
}

// The child run of the test below: the work list used over SQLite, then the program ends.
TEST(Werklijst, UsedInAChildRun) {
  // In a normal run this test is skipped. Only the variable that the parent sets makes it do its
  // work, and it then leaves the connection open on purpose so that the program's end has to deal
  // with it.
  if (!std::getenv("KV_WERKLIJST_KIND")) GTEST_SKIP() << "only as the child of TheProgramEndsCleanlyAfterTheWorkList";
  testsupport::Omgeving o;
  gbi::Databank d(o);
  ASSERT_TRUE(Module_RScom::werklijst_laden().verbonden);
  EXPECT_EQ(Module_RScom::werklijst_lezen().size(), 0u);
}

// The connection to the management database is gone before the toolkit's own registry is, so
// that the program ends without a crash after the work list was used.
TEST(Werklijst, TheProgramEndsCleanlyAfterTheWorkList) {
  // A crash during the program's end comes after the last test has reported, so it can only be
  // seen from outside, in the way a separate process finishes.
  QProcess kind;
  auto omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("KV_WERKLIJST_KIND", "1");
  kind.setProcessEnvironment(omgeving);
  // Errors and normal output arrive in one text, which is printed with each failed expectation
  // below.
  kind.setProcessChannelMode(QProcess::MergedChannels);
  kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Werklijst.UsedInAChildRun"});
  ASSERT_TRUE(kind.waitForFinished(60000));
  const std::string uit = kind.readAll().toStdString();
  EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << uit;
  EXPECT_EQ(kind.exitCode(), 0) << uit;
  // The exit code is 0 for a skipped test as well. Only this line proves that the child run did
  // its work and passed.
  EXPECT_NE(uit.find("[  PASSED  ] 1 test"), std::string::npos) << uit;
}

TEST(Werklijst, TheListItsRowsAndTheButtonsStatements) {
  testsupport::Omgeving o;
  gbi::Databank d(o);
  ASSERT_TRUE(Module_RScom::werklijst_laden().verbonden);
  const auto regels = gbi::strengregels(kVeldbestand);
  // pipe 3 is stored from its end manhole to its begin
  Module_RScom::werklijst_vervangen(codes_van({regels[2], regels[0]}));
  // a pipe without a begin manhole in the database still comes back, with an empty code
  d.db.uitvoeren("INSERT INTO def121 (id, code, d122beg, d122end, jva) VALUES (900, 'ZONDER', NULL, 1, '1999')");
  d.db.uitvoeren("INSERT INTO RS_COMM (USERID, D121) VALUES ('o''brien', 900)");
  const auto lijst = Module_RScom::werklijst_lezen();
  ASSERT_EQ(lijst.size(), 3u);
  EXPECT_EQ(lijst[0].strengcode, "2200231");
  EXPECT_EQ(lijst[1].strengcode, "2200241");
  const auto c3 = codes_van({regels[2]})[0];
  // The list shows the manholes as the database stores them, so for this pipe begin and end are
  // swapped against the field file.
  EXPECT_EQ(lijst[1].beginput, c3.eind);
  EXPECT_EQ(lijst[1].eindput, c3.begin);
  EXPECT_EQ(lijst[2].strengcode, "ZONDER");
  EXPECT_EQ(lijst[2].beginput, "");

  // "&Add" of a known pipe in either direction, once; an unknown one adds nothing
  EXPECT_TRUE(Module_RScom::streng_toevoegen({c3.begin, c3.eind}));
  // The same pair in the other direction is the same pipe. Both calls report success, as the pipe
  // is known, but it is already on the list and the count stays at three.
  EXPECT_TRUE(Module_RScom::streng_toevoegen({c3.eind, c3.begin}));
  EXPECT_FALSE(Module_RScom::streng_toevoegen({"nergens", "niets"}));
  EXPECT_EQ(d.rijen("o'brien"), 3);
  // "Stelkader" writes the pipe's id into column id
  EXPECT_TRUE(Module_RScom::streng_toevoegen({c3.begin, c3.eind}, true));
  EXPECT_EQ(d.db.uitvoeren("SELECT COUNT(*) FROM RS_COMM WHERE USERID = 'o''brien' AND id = 3").rijen[0][0].toInt(), 1);

  // Deleting goes by pipe code and must touch the rows of this user only, as must emptying the
  // list below; the three rows of the other user are counted after both.
  Module_RScom::regel_verwijderen("2200231");
  EXPECT_EQ(d.codes("o'brien"), (std::vector<std::string>{"2200241", "ZONDER"}));
  EXPECT_EQ(d.rijen("anderen"), 3);
  Module_RScom::werklijst_legen();
  EXPECT_EQ(d.rijen("o'brien"), 0);
  EXPECT_EQ(d.rijen("anderen"), 3);
}

TEST(Werklijst, AConnectionThatDoesNotOpenGivesTheDriversTextWithoutThePassword) {
  testsupport::Omgeving o;
  // The password contains a semicolon and something that looks like another setting, so a driver
  // text that repeats the connection string would show it.
  platform::SaveSetting(Module_RScom::kGeheimeToepassing, "RS_COMM", "Wachtwoord", "geheim;DRIVER=x");
  gbi::verbindingsbestand("GeenBron");
  // One driver name is a real one pointed at a source that does not exist, the other is no driver
  // at all. Both end the same way: the connection file is in order, so the message number is 0,
  // and the failure is told by verbonden and fout.
  for (const char* stuur : {"QODBC", "QNIETS"}) {
    platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Stuurprogramma", stuur);
    const auto l = Module_RScom::werklijst_laden();
    EXPECT_EQ(l.melding, 0);
    EXPECT_FALSE(l.verbonden) << stuur;
    EXPECT_FALSE(l.fout.empty()) << stuur;
    EXPECT_EQ(l.fout.find("geheim"), std::string::npos) << l.fout;
    // Reading without a connection throws instead of returning an empty list, which a caller could
    // take for a user without work.
    EXPECT_THROW(Module_RScom::werklijst_lezen(), platform::DatabankFout);
  }
}

TEST(Werklijst, OdbcConnectionStringsKeepUserAndPasswordInBraces) {
  // A closing brace inside a value is doubled, so p;w}d is written as {p;w}}d}; the braces keep
  // the semicolon from ending the value. A source that is a connection string itself goes through
  // as it stands, without its last semicolon and without empty user and password parts.
  EXPECT_EQ(platform::odbc_verbindingstekst("GBI", "schema", "p;w}d"), "DSN=GBI;UID={schema};PWD={p;w}}d}");
  EXPECT_EQ(platform::odbc_verbindingstekst("DRIVER={SQLite3};Database=/x.db;", "", ""), "DRIVER={SQLite3};Database=/x.db");
}

// The same send through Qt's ODBC driver and SQLite's ODBC driver, when both are installed.
TEST(Werklijst, TheSendRunsThroughOdbcAsWell) {
  if (!QSqlDatabase::isDriverAvailable("QODBC")) GTEST_SKIP() << "no QODBC";
  bool sqlite_odbc = false;
  for (const char* p : {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so"})
    sqlite_odbc = sqlite_odbc || std::ifstream(p).good();
  if (!sqlite_odbc) GTEST_SKIP() << "no SQLite ODBC driver";
  testsupport::Omgeving o;
  gbi::Databank d(o);
  const char* driver = std::ifstream("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so").good()
                           ? "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"
                           : "/usr/lib/odbc/libsqlite3odbc.so";
  platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Stuurprogramma", "QODBC");
  gbi::verbindingsbestand(std::string("DRIVER=") + driver + ";Database=" + d.pad);
  const auto l = Module_RScom::werklijst_laden();
  ASSERT_TRUE(l.verbonden) << l.fout;
  const auto regels = gbi::strengregels(kVeldbestand);
  const auto v = Module_RScom::werklijst_vervangen(codes_van(regels));
  EXPECT_EQ(v.toegevoegd, 25);
  // The ODBC connection is closed first; after that the rows are read over the database's own
  // connection, so what is compared is what was really stored.
  Module_RScom::verbinding_sluiten();
  EXPECT_EQ(d.codes("o'brien"), referenties(regels));
  EXPECT_EQ(d.rijen("anderen"), 3);
}

// Another program holds the database (BEGIN EXCLUSIVE): the connection and the reading of the
// list through SQLite's ODBC driver give up after the configured limit, with the driver's words,
// instead of the driver's own 100 s.
TEST(Werklijst, ALockedDatabaseIsAnsweredWithinTheConfiguredLimit) {
  if (!QSqlDatabase::isDriverAvailable("QODBC")) GTEST_SKIP() << "no QODBC";
  const std::string driver = gbi::sqlite_odbc();
  if (driver.empty()) GTEST_SKIP() << "no SQLite ODBC driver";
  testsupport::Omgeving o;
  gbi::Databank d(o);
  // The test's own connection is closed so that the other process can get the exclusive lock.
  d.db.sluiten();
  constexpr int kLimiet = 2;
  platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Stuurprogramma", "QODBC");
  platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Wachttijd", std::to_string(kLimiet));
  QProcess ander;
  ASSERT_TRUE(gbi::vastzetten(ander, d.pad)) << "python3 with sqlite3";
  // by data source name as well as by driver
  const std::string ini = o.pad("odbc.ini");
  testsupport::schrijf_bestand(ini, "[GBI_Proef]\nDriver = " + driver + "\nDatabase = " + d.pad + "\n");
  // The data source name is looked up by the driver manager in the file that ODBCINI names, so the
  // variable has to be in place before the first connection is made.
  o.env["ODBCINI"] = ini;
  ::setenv("ODBCINI", ini.c_str(), 1);
  for (const std::string& bron : {std::string("DRIVER=") + driver + ";Database=" + d.pad, std::string("GBI_Proef")}) {
    SCOPED_TRACE(bron);
    gbi::verbindingsbestand(bron);
    QElapsedTimer klok;
    klok.start();
    const auto l = Module_RScom::werklijst_laden();
    std::string fout = l.fout;
    // SQLite may open a locked file without complaint and meet the lock only when it reads. Either
    // step may give the error, and the time is measured over both.
    if (l.verbonden) {
      try {
        (void)Module_RScom::werklijst_lezen();
      } catch (const platform::DatabankFout& f) {
        fout = f.what();
      }
    }
    qint64 ms = klok.elapsed();
    EXPECT_LT(ms, 3 * kLimiet * 1000);
    // With a limit of 2 s the answer has to come between 1.9 and 6 s. The lower bound shows that
    // the lock was really waited for, with 100 ms of room for the clock.
    EXPECT_GE(ms, kLimiet * 1000 - 100);
    EXPECT_NE(fout.find("locked"), std::string::npos) << fout;
    // Each command on the connection the read left open, the list written and read, twice (the
    // driver is the same by either name).
    const std::vector<std::function<void()>> opdrachten = {
        [] { (void)Module_RScom::werklijst_vervangen({{"22D0212", "224/4"}}); },
        [] { (void)Module_RScom::werklijst_lezen(); }};
    // Even rounds write the list and odd ones read it, so four rounds try each command twice on
    // the same connection. This shows that the limit still holds after an earlier command has
    // failed on it.
    for (int ronde = 0; ronde < 4 && l.verbonden && bron.rfind("DRIVER=", 0) == 0; ++ronde) {
      SCOPED_TRACE(ronde);
      klok.restart();
      fout.clear();
      try {
        opdrachten[static_cast<size_t>(ronde % 2)]();
      } catch (const platform::DatabankFout& f) {
        fout = f.what();
      }
      ms = klok.elapsed();
      EXPECT_LT(ms, 3 * kLimiet * 1000);
      EXPECT_NE(fout.find("locked"), std::string::npos) << fout;
    }
    // The next source needs a connection of its own; one left open could be used again and the
    // second name would never be tried.
    Module_RScom::verbinding_sluiten();
  }
  ::unsetenv("ODBCINI");
  // Ending the other process releases the lock, and waiting for it keeps the QProcess object from
  // being destroyed while its child still runs.
  ander.kill();
  ander.waitForFinished();
}

TEST(Werklijst, TheSelectedPipeIsAPipeRowOrTheParentOfItsObservation) {
  platform::Boom boom;
  const int bestand = boom.Add("bestand");
  platform::Knoop* b = boom.ExtractNode(bestand);
  const std::string sleutel(265, ' ');
  const int streng = b->Add("A - B");
  // The begin code is field 4 and the end code field 6 of the record, both trimmed. The code "A -
  // 1" holds the same " - " that separates the two in the row's text, so the codes cannot be had
  // by splitting that text.
  boom.ExtractNode(streng)->SetCell(1000, sleutel + "*RIOO|A-1|| |A - 1 |x| B |y|");
  const int waarneming = boom.ExtractNode(streng)->Add("BAB");
  boom.ExtractNode(waarneming)->SetCell(1000, sleutel + "*WAAR|1");
  const int put = b->Add("P");
  boom.ExtractNode(put)->SetCell(1000, sleutel + "*PUT|P|");
  const int putwaarneming = boom.ExtractNode(put)->Add("DAB");
  boom.ExtractNode(putwaarneming)->SetCell(1000, sleutel + "*WAAR|2");
  const int kort = b->Add("kort");
  // This pipe record stops before field 6, so there is no end code and the row must give no pipe
  // instead of reading past its fields.
  boom.ExtractNode(kort)->SetCell(1000, sleutel + "*RIOO|K|||L|");

  const struct {
    int id;
    std::optional<std::string> begin;
  } gevallen[] = {{streng, "A - 1"}, {waarneming, "A - 1"}, {put, std::nullopt}, {putwaarneming, std::nullopt},
                  {kort, std::nullopt}, {0, std::nullopt}};
  // An observation answers with the pipe it hangs under. The one below the manhole has a parent
  // that is no pipe row, so it gives nothing, like the manhole itself.
  for (const auto& g : gevallen) {
    boom.SetSelected(g.id);
    const auto c = Module_RScom::geselecteerde_streng(boom);
    ASSERT_EQ(c.has_value(), g.begin.has_value()) << g.id;
    if (c) {
      EXPECT_EQ(c->begin, *g.begin);
      EXPECT_EQ(c->eind, "B");
    }
  }
  // all pipe rows, or the selected ones
  EXPECT_EQ(Module_RScom::strengen_van_knoop(*b, false).size(), 1u);
  EXPECT_TRUE(Module_RScom::strengen_van_knoop(*b, true).empty());
  // Here the row itself is marked as selected, which is what the second argument of
  // strengen_van_knoop looks at.
  boom.ExtractNode(streng)->SetSelected(true);
  EXPECT_EQ(Module_RScom::strengen_van_knoop(*b, true).size(), 1u);
}

}  // namespace
