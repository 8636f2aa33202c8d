// The connection under Databank on Qt's SQL library: the one source of the program that uses it.
#include "platform/databankkern.h"

#include "platform/apparaatfouten.h"
#include "platform/cp1252.h"
#include "platform/databankwerk.h"
#include "platform/meldingen.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <dlfcn.h>

#include <atomic>
#include <cstdint>

namespace platform {
namespace {

std::string naar_tekst(const QString& s) { return unicode_naar_cp1252(s); }
QString naar_q(const std::string& s) { return cp1252_naar_unicode(s); }

// Only `s` is folded, so `kop` must be given in upper case: "dsn=riool" begins with "DSN=", but no
// text would ever begin with "dsn=".
bool begint_met(const std::string& s, const char* kop) {
  const std::string k = kop;
  return s.size() >= k.size() && cp1252_hoofdletters(s.substr(0, k.size())) == k;
}

bool bevat_groot(const std::string& s, const char* wat) {
  return cp1252_hoofdletters(s).find(wat) != std::string::npos;
}

// The ODBC statement limit: the driver manager that Qt's ODBC driver loaded offers it, Qt does not.
void odbc_wachttijd(QSqlQuery& q, int seconden) {
  const QVariant h = q.result() ? q.result()->handle() : QVariant();
  // Qt hands the statement handle over as an SQLHANDLE, which is a void*
  if (!h.isValid() || (qstrcmp(h.typeName(), "SQLHANDLE") != 0 && qstrcmp(h.typeName(), "void*") != 0)) return;
  // The variant holds the handle itself, so data() is the address of a void* and has to be read
  // through once.
  void* stmt = *static_cast<void* const*>(h.data());
  if (!stmt) return;
  using Zetten = short (*)(void*, int, void*, int);
  // the driver manager the plugin loaded, found without loading anything new
  static const auto zetten = [] {
    // The lookup runs once and its result, null included, serves the whole process. The global
    // search misses a library loaded with local symbols; RTLD_NOLOAD then gives a handle only to
    // one already in memory. That handle is not closed, which keeps the function's address valid.
    void* f = dlsym(RTLD_DEFAULT, "SQLSetStmtAttr");
    for (const char* naam : {"libodbc.so.2", "libodbc.so"}) {
      if (f) break;
      if (void* lib = dlopen(naam, RTLD_LAZY | RTLD_NOLOAD)) f = dlsym(lib, "SQLSetStmtAttr");
    }
    return reinterpret_cast<Zetten>(f);
  }();
  constexpr int kQueryTimeout = 0;  // SQL_ATTR_QUERY_TIMEOUT
  // The attribute is an integer, so the seconds travel as the pointer's own value, not as an
  // address. The return code is dropped: a driver that refuses the limit still runs the statement.
  if (zetten) zetten(stmt, kQueryTimeout, reinterpret_cast<void*>(static_cast<std::intptr_t>(seconden)), 0);
}

// One named entry in Qt's registry of connections. The object keeps the name and looks the
// connection up at each call, since a QSqlDatabase held as a member would still be using the
// connection when sluiten removes it.
class QtDatabank : public Databankkern {
 public:
  QtDatabank();
  ~QtDatabank() override;
  bool openen(const Databankgegevens& g, std::string& fout) override;
  bool is_open() const override;
  void sluiten() override;
  Rijen uitvoeren(const std::string& opdracht, const std::vector<QVariant>& waarden) override;
  void beginnen() override;
  void vastleggen() override;
  void terugdraaien() override;

 private:
  QSqlQuery voorbereiden(const std::string& opdracht, const std::vector<QVariant>& waarden, bool vooruit);
  std::string fouttekst(const std::string& tekst) const;

  std::string naam_;  // the connection's own name among Qt's connections
  // Kept after opening: fouttekst needs the password, voorbereiden the driver's name and the
  // limit.
  Databankgegevens gegevens_;
  // True from a successful beginnen until vastleggen reaches its commit, terugdraaien or sluiten.
  bool in_transactie_ = false;
};

QtDatabank::QtDatabank() {
  // Atomic, because connections may be made on several threads at once and a shared name would
  // make one replace the other in Qt's registry.
  static std::atomic<int> teller{0};
  naam_ = "kavorint_databank_" + std::to_string(++teller);
}

QtDatabank::~QtDatabank() { sluiten(); }

void QtDatabank::sluiten() {
  in_transactie_ = false;
  // Nothing registered means nothing to close, so a repeated call, or the destructor after
  // sluiten, does no harm.
  if (!QSqlDatabase::contains(QString::fromStdString(naam_))) return;
  {
    // The inner block ends this handle before removeDatabase, which must find no copy in use. The
    // `false` keeps the lookup from opening a closed connection.
    QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(naam_), false);
    db.close();
  }
  QSqlDatabase::removeDatabase(QString::fromStdString(naam_));
}

bool QtDatabank::is_open() const {
  if (!QSqlDatabase::contains(QString::fromStdString(naam_))) return false;
  return QSqlDatabase::database(QString::fromStdString(naam_), false).isOpen();
}

std::string QtDatabank::fouttekst(const std::string& tekst) const {
  // A driver may quote what it was given; the password never stands in a message.
  std::string uit = tekst;
  const std::string& w = gegevens_.wachtwoord;
  // The search goes on behind the three stars just written; from `p` itself, a password "*" would
  // be found in its own replacement without end.
  if (!w.empty())
    for (auto p = uit.find(w); p != std::string::npos; p = uit.find(w, p + 3)) uit.replace(p, w.size(), "***");
  return uit;
}

bool QtDatabank::openen(const Databankgegevens& g, std::string& fout) {
  sluiten();
  // Stored before anything can fail, so that fouttekst hides the password of this attempt and not
  // that of the previous one.
  gegevens_ = g;
  const QString stuur = QString::fromStdString(g.stuurprogramma);
  if (!QSqlDatabase::isDriverAvailable(stuur)) {
    fout = "driver " + g.stuurprogramma + " not available";
    return false;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(stuur, QString::fromStdString(naam_));
  const std::string limiet = std::to_string(g.wachttijd_s > 0 ? g.wachttijd_s : 15);
  if (g.stuurprogramma == "QODBC") {
    std::string s = odbc_verbindingstekst(g.bron, g.gebruiker, g.wachtwoord);
    // Qt passes a text with DRIVER= or SERVER= as it stands and puts "DSN=" before any other.
    s = odbc_met_wachttijd(s, std::stoi(limiet));
    // Only now may "DSN=" go, as odbc_met_wachttijd needs it to find the data source's driver.
    // "DSN=riool;UID={jan}" becomes "riool;UID={jan}", and Qt puts the prefix back.
    if (!bevat_groot(s, "DRIVER=") && !bevat_groot(s, "SERVER=") && begint_met(s, "DSN=")) s.erase(0, 4);
    db.setDatabaseName(naar_q(s));
    db.setConnectOptions(QString::fromStdString("SQL_ATTR_LOGIN_TIMEOUT=" + limiet + ";SQL_ATTR_CONNECTION_TIMEOUT=" + limiet));
  } else {
    db.setDatabaseName(naar_q(g.bron));
    db.setUserName(naar_q(g.gebruiker));
    db.setPassword(naar_q(g.wachtwoord));
    // SQLite's option counts in milliseconds (15 s gives 15000), PostgreSQL's in seconds; other
    // drivers get no limit here.
    if (g.stuurprogramma == "QSQLITE")
      db.setConnectOptions(QString::fromStdString("QSQLITE_BUSY_TIMEOUT=" + std::to_string(std::stoi(limiet) * 1000)));
    else if (g.stuurprogramma == "QPSQL")
      db.setConnectOptions(QString::fromStdString("connect_timeout=" + limiet));
  }
  if (db.open()) return true;
  fout = fouttekst(naar_tekst(db.lastError().text()));
  return false;
}

namespace {
// Work whose caller stopped waiting starts nothing more: what it began is rolled back.
void niet_afgebroken() {
  // The flag belongs to the thread: outside work started by begrensd_uitvoeren it is false and
  // this check passes.
  if (werk_afgebroken())
    throw DatabankFout("", schermmelding(kGeenAntwoordMelding, "De GBI-databank gaf binnen %1 s geen antwoord; de opdracht is afgebroken."));
}
}  // namespace

QSqlQuery QtDatabank::voorbereiden(const std::string& opdracht, const std::vector<QVariant>& waarden, bool vooruit) {
  niet_afgebroken();
  // Qualified, because the member fouttekst hides the namespace's function of that name.
  if (!is_open()) throw DatabankFout("", platform::fouttekst(Fout::verbinding_niet_open));
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(naam_), false);
  QSqlQuery q(db);
  q.setForwardOnly(vooruit);
  if (!q.prepare(naar_q(opdracht)))
    throw DatabankFout(naar_tekst(q.lastError().nativeErrorCode()), fouttekst(naar_tekst(q.lastError().text())));
  // Between prepare and exec: the statement handle must exist, and the limit must be set before
  // the statement runs.
  if (gegevens_.stuurprogramma == "QODBC") odbc_wachttijd(q, gegevens_.wachttijd_s);
  for (const QVariant& w : waarden) q.addBindValue(w);
  if (!q.exec())
    throw DatabankFout(naar_tekst(q.lastError().nativeErrorCode()), fouttekst(naar_tekst(q.lastError().text())));
  return q;
}

Rijen QtDatabank::uitvoeren(const std::string& opdracht, const std::vector<QVariant>& waarden) {
  QSqlQuery q = voorbereiden(opdracht, waarden, true);
  Rijen r;
  // A statement without a result set gives empty columns and rows.
  if (!q.isSelect()) return r;
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) r.kolommen.push_back(naar_tekst(rec.fieldName(i)));
  while (q.next()) {
    std::vector<QVariant> rij;
    rij.reserve(static_cast<size_t>(rec.count()));
    for (int i = 0; i < rec.count(); ++i) rij.push_back(q.value(i));
    r.rijen.push_back(std::move(rij));
  }
  // next() returns false at the end and on a failure alike; without this check a broken read would
  // pass for a complete, shorter result.
  if (q.lastError().isValid())
    throw DatabankFout(naar_tekst(q.lastError().nativeErrorCode()), fouttekst(naar_tekst(q.lastError().text())));
  return r;
}

void QtDatabank::beginnen() {
  niet_afgebroken();
  if (!is_open()) throw DatabankFout("", platform::fouttekst(Fout::verbinding_niet_open));
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(naam_), false);
  if (!db.transaction())
    throw DatabankFout(naar_tekst(db.lastError().nativeErrorCode()), fouttekst(naar_tekst(db.lastError().text())));
  in_transactie_ = true;
}

void QtDatabank::vastleggen() {
  // Throws before in_transactie_ is cleared, so a terugdraaien after it still rolls back what the
  // abandoned work began.
  niet_afgebroken();
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(naam_), false);
  in_transactie_ = false;
  if (!db.commit())
    throw DatabankFout(naar_tekst(db.lastError().nativeErrorCode()), fouttekst(naar_tekst(db.lastError().text())));
}

void QtDatabank::terugdraaien() {
  // Leaves out the niet_afgebroken check on purpose of its use: abandoned work must still be able
  // to roll back.
  if (!in_transactie_) return;
  in_transactie_ = false;
  QSqlDatabase db = QSqlDatabase::database(QString::fromStdString(naam_), false);
  db.rollback();
}

}  // namespace
}  // namespace platform

// The caller owns the object; Databank puts it in its unique_ptr. C linkage keeps the name exactly
// as Databank::kern looks it up, so the two must change together.
extern "C" platform::Databankkern* kv_databankkern_maken() { return new platform::QtDatabank(); }
