/*
 * Keeps one database connection per thread and runs the list statements on it. A window takes the
 * settings from verbindingsgegevens and passes them with a work function to opdracht, which opens
 * a connection on another thread, runs the work, reads the list back and drops the connection. The
 * functions that change the list take no connection; they find the calling thread's own, which
 * must have been opened on that same thread first, and work inside in_transactie. Text is cp1252
 * in the program and Unicode at the database, so values pass through tekst and bytes.
 */
#include "reports/werklijst.h"

#include "core/bestand_schrijven.h"
#include "core/mappen.h"
#include "core/tekst.h"
#include "platform/aanmelding.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/databankwerk.h"
#include "platform/deur.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/settings.h"
#include "reports/indexboom.h"

#include <QCoreApplication>
#include <QThread>

#include <memory>
#include <type_traits>

namespace Module_RScom {
namespace {

constexpr const char* kApp = "Kartodeel_EN";

// The statements as the management system knows them; every value stands as a bound "?".
// The outer joins are written as LEFT JOIN, which every database since the old "(+)" mark reads.
constexpr const char* kWerklijst =
    "SELECT st.code AS Strengcode, bp.code AS Beginput, ep.code AS Eindput, st.jva FROM rs_comm rs "
    "INNER JOIN def121 st ON (rs.d121 = st.id) LEFT JOIN def122 bp ON (st.d122beg = bp.id) "
    "LEFT JOIN def122 ep ON (st.d122end = ep.id) where (rs.userid = ?) ORDER BY st.code";
// The four places stand for begin, end, end, begin. The second half of the union swaps the order
// of its conditions, so the values must be bound in that mirrored order.
constexpr const char* kZoekStreng =
    "SELECT id FROM def121 WHERE d122beg IN (SELECT id FROM def122 WHERE code =  ?) AND d122end IN "
    "(SELECT id FROM def122 WHERE code =  ?) Union SELECT id FROM def121 WHERE d122end IN (SELECT id "
    "FROM def122 WHERE code =  ?) AND d122beg IN (SELECT id FROM def122 WHERE code =  ?)";
constexpr const char* kLegen = "DELETE From RS_COMM WHERE ((RS_COMM.USERID)=?)";
constexpr const char* kVerwijderen =
    "DELETE From RS_COMM WHERE (((RS_COMM.USERID)=?) AND ((RS_COMM.D121) In (select id from def121 where code = ?)));";
constexpr const char* kToevoegen = "INSERT INTO RS_COMM (D121, USERID) VALUES (?, ?)";
constexpr const char* kToevoegenStelkader = "INSERT INTO RS_COMM (id, USERID) VALUES (?, ?)";
// The two counts bind the user first and the id second, while the two inserts bind the id first.
constexpr const char* kAlAanwezig = "SELECT COUNT(*) FROM RS_COMM WHERE USERID = ? AND D121 = ?";
constexpr const char* kAlAanwezigStelkader = "SELECT COUNT(*) FROM RS_COMM WHERE USERID = ? AND id = ?";

QVariant tekst(const std::string& s) { return platform::cp1252_naar_unicode(s); }
// A database NULL becomes an empty string, so a row whose manhole was not matched by the LEFT JOIN
// still reaches the grid.
std::string bytes(const QVariant& v) { return v.isNull() ? std::string() : platform::unicode_naar_cp1252(v.toString()); }

// Without an application object the answer is false, so no exit routine is tied to one that does
// not exist.
bool op_vensterdraad() {
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// The connection of the work list on this thread. It is no object with a destructor: the toolkit's
// registry of connections ends with the application, and a connection destroyed after it would
// crash the program's exit. It is closed and dropped when the application ends instead, and a
// command's own at the command's end.
platform::Databank*& gedeeld() {
  thread_local platform::Databank* db = nullptr;
  // Registered once for the whole process, though the pointer exists per thread; the routine drops
  // the connection of whichever thread runs it.
  static const bool herstel = platform::herstel_aanmelden([] { verbinding_opheffen(); });
  (void)herstel;
  return db;
}

// Within a transaction: the pipe looked up in either direction and added when the list lacks it.
bool toevoegen_in_transactie(platform::Databank& db, const QVariant& user, const Strengcodes& c, bool stelkader) {
  const QVariant b = tekst(c.begin), e = tekst(c.eind);
  // For codes 100 and 200 both halves of the union ask for begin 100 and end 200. The pipe stored
  // from 200 to 100 is found only by the second call, with the values swapped.
  auto r = db.uitvoeren(kZoekStreng, {b, e, e, b});
  if (r.rijen.empty()) r = db.uitvoeren(kZoekStreng, {e, b, b, e});
  // False means that the database does not know the pipe; it is no failure, and the transaction
  // goes on.
  if (r.rijen.empty() || r.rijen.front().empty()) return false;
  const QVariant id = r.rijen.front().front();  // of several, the first
  const auto al = db.uitvoeren(stelkader ? kAlAanwezigStelkader : kAlAanwezig, {user, id});
  // A pipe already listed counts as success without a second row. Sending one pipe twice in a
  // replacement therefore gives a count of 2 and one row.
  if (!al.rijen.empty() && !al.rijen.front().empty() && al.rijen.front().front().toLongLong() > 0) return true;
  db.uitvoeren(stelkader ? kToevoegenStelkader : kToevoegen, {id, user});
  return true;
}

// Runs `werk` in one transaction: rolled back on any failure, which is passed on.
template <typename F>
auto in_transactie(F&& werk) {
  auto& db = verbinding();
  db.beginnen();
  try {
    // A void result cannot be held in a variable, hence the two branches. In both the commit comes
    // before the return, so a commit that throws also ends in the rollback and no result is handed
    // out.
    if constexpr (std::is_void_v<decltype(werk(db))>) {
      werk(db);
      db.vastleggen();
    } else {
      auto uit = werk(db);
      db.vastleggen();
      return uit;
    }
  } catch (...) {
    db.terugdraaien();
    throw;
  }
}

}  // namespace

std::string verbindingsbestand() { return Module1::programmabestand(kVerbindingsbestand); }

// The fields of `r` are assigned only once all checks have passed; on 141 or 142 the caller's
// values remain as they were.
int verbindingsbestand_lezen(Verbindingsregels& r) {
  const std::string pad = verbindingsbestand();
  if (!platform::bestand_bestaat(pad)) return 141;
  // through the door, within the bound of the work list's files
  const auto gelezen = platform::bytes_lezen(pad, platform::Leessoort::werklijst);
  if (!gelezen) return 142;
  const std::vector<std::string> regels = Module1::regels_splitsen(gelezen->inhoud);
  if (regels.size() < 4) return 142;
  r.systeembron = Module1::bijsnijden(regels[0]);
  r.instance = Module1::bijsnijden(regels[1]);
  r.gebruiker = Module1::bijsnijden(regels[2]);
  r.wachtwoord = regels[3];  // a password is taken as it stands
  return 0;
}

bool verbinding_opslaan(const Verbindingsregels& r, std::string& fout) {
  platform::besloten_toepassing(kGeheimeToepassing);
  // The settings writer has told the user why the password was not saved.
  if (!r.wachtwoord.empty() && !platform::SaveSetting(kGeheimeToepassing, kSectie, kWachtwoordSleutel, r.wachtwoord)) {
    fout.clear();
    return false;
  }
  // The password is not written here, but its line stays as an empty one, because the reader
  // refuses a file with fewer than four lines.
  const std::string inhoud = r.systeembron + "\r\n" + r.instance + "\r\n" + r.gebruiker + "\r\n\r\n";
  const auto uit = Module1::bestand_aanmaken_of_vervangen(verbindingsbestand(), inhoud);
  if (uit.gelukt()) return true;
  fout = uit.melding.empty() ? verbindingsbestand() : uit.melding;
  return false;
}

std::string wachtwoord(const Verbindingsregels& r) {
  platform::besloten_toepassing(kGeheimeToepassing);
  const std::string ongezet = "\x01";
  const std::string w = platform::GetSetting(kGeheimeToepassing, kSectie, kWachtwoordSleutel, ongezet);
  return w == ongezet ? r.wachtwoord : w;
}

std::string gebruiker() { return platform::cp1252_kleine_letters(platform::accountnaam()); }

// Creates the object on first use but does not open it. Only the window thread gets an exit
// routine here; another thread must call verbinding_opheffen before it ends, as opdracht does, or
// its object stays behind.
platform::Databank& verbinding() {
  auto& db = gedeeld();
  if (!db) {
    db = new platform::Databank;
    // Dropped while the application still stands; the toolkit forgets the routine once run.
    if (op_vensterdraad()) qAddPostRoutine(verbinding_opheffen);
  }
  return *db;
}

void verbinding_opheffen() {
  // A reference to the thread's own pointer, so that setting it to null makes the next
  // verbinding() build a new object. Deleting null does nothing, which lets this run more than
  // once.
  auto& db = gedeeld();
  delete db;
  db = nullptr;
}

void verbinding_sluiten() {
  // Unlike verbinding_opheffen this keeps the object, so references to it stay valid.
  if (gedeeld()) gedeeld()->sluiten();
}

std::optional<platform::Databankgegevens> verbindingsgegevens(int& melding) {
  Verbindingsregels r;
  melding = verbindingsbestand_lezen(r);
  if (melding != 0) return std::nullopt;
  platform::Databankgegevens g;
  g.stuurprogramma = platform::GetSetting(kApp, kSectie, "Stuurprogramma", "QODBC");
  g.bron = r.instance;
  g.gebruiker = r.gebruiker;
  g.wachtwoord = wachtwoord(r);
  // Text that is no number, a number too large for an int, zero and negatives all give 15 seconds.
  // std::stoi reads leading digits, so "30 s" gives 30.
  try {
    g.wachttijd_s = std::stoi(platform::GetSetting(kApp, kSectie, "Wachttijd", "15"));
  } catch (const std::exception&) {
    g.wachttijd_s = 15;
  }
  if (g.wachttijd_s <= 0) g.wachttijd_s = 15;
  return g;
}

// A nonzero `melding` means that opening was never tried; zero with `verbonden` false means that
// it was tried and failed, with the reason in `fout`.
Laadresultaat werklijst_laden() {
  Laadresultaat uit;
  const auto g = verbindingsgegevens(uit.melding);
  if (!g) return uit;
  uit.verbonden = verbinding().openen(*g, uit.fout);
  return uit;
}

Opdrachtuitkomst opdracht(const platform::Databankgegevens& g, std::function<void()> werk, QObject* venster) {
  // Shared with the worker, which may still be writing to it after the wait has ended; a local
  // variable would be gone by then.
  auto uit = std::make_shared<Opdrachtuitkomst>();
  // The driver's own limit serves each of its waits; the command as a whole is held to the same
  // limit.
  const int grens_ms = g.wachttijd_s * 1000;
  const auto afloop = platform::begrensd_uitvoeren(
      [g, werk = std::move(werk), uit] {
        // The destructor drops the connection on each way out of the work: a failed opening, a
        // database error or a normal end. It belongs here because the connection can be reached
        // only from this thread.
        struct Opheffen {
          ~Opheffen() { verbinding_opheffen(); }
        } opheffen;
        uit->verbonden = verbinding().openen(g, uit->fout);
        if (!uit->verbonden) return;
        try {
          // Empty work is allowed and makes the command a plain reading of the list. When the work
          // throws a database error the reading is skipped, so `lijst` stays without a value.
          if (werk) werk();
          uit->lijst = werklijst_lezen();
        } catch (const platform::DatabankFout& f) {
          uit->databankfout = f;
        }
      },
      grens_ms, venster);
  // The shared result is read only once the worker has finished. In the other cases it could still
  // be changing, so a new one is returned that holds nothing but the reason.
  if (afloop == platform::Werkuitkomst::klaar) return *uit;
  Opdrachtuitkomst niets;
  niets.gestopt = afloop == platform::Werkuitkomst::gestopt;
  niets.op_tijd = false;
  return niets;
}

std::vector<Werklijstrij> werklijst_lezen() {
  const auto r = verbinding().uitvoeren(kWerklijst, {tekst(gebruiker())});
  std::vector<Werklijstrij> lijst;
  lijst.reserve(r.rijen.size());
  for (const auto& rij : r.rijen) {
    // The four columns are taken by position, so this check and the order below must follow the
    // SELECT in kWerklijst.
    if (rij.size() < 4) continue;
    lijst.push_back({bytes(rij[0]), bytes(rij[1]), bytes(rij[2]), bytes(rij[3])});
  }
  return lijst;
}

// The same names and order as in kWerklijst; a column changed there must be changed here too.
std::vector<std::string> werklijstkolommen() { return {"Strengcode", "Beginput", "Eindput", "jva"}; }

// Text before the marker is dropped first, so that the part numbers hold. "x*RIOO|1|2|3|A|5|B"
// gives seven parts with "*RIOO" as part 0, hence the codes A and B; with six parts there is no
// result.
std::optional<Strengcodes> codes_uit_cel(const std::string& cel) {
  const auto p = cel.find("*RIOO");
  if (p == std::string::npos) return std::nullopt;
  const auto stukken = Module1::splitsen_views(std::string_view(cel).substr(p), '|');
  if (stukken.size() < 7) return std::nullopt;
  return Strengcodes{Module1::bijsnijden(stukken[4]), Module1::bijsnijden(stukken[6])};
}

// Accepts null, so callers can pass the parent of a top node or a missing child without a check.
bool is_strengknoop(const platform::Knoop* k) { return k && k->Cells(1000).find("*RIOO") != std::string::npos; }

std::optional<Strengcodes> geselecteerde_streng(const platform::Boom& boom) {
  const platform::Knoop* k = boom.ExtractNode(boom.Selected());
  if (!k) return std::nullopt;
  if (!is_strengknoop(k)) {
    // Only the direct parent is tried: a "*WAAR" node deeper in the tree gives no pipe.
    if (k->Cells(1000).find("*WAAR") == std::string::npos || !is_strengknoop(k->Parent())) return std::nullopt;
    k = k->Parent();
  }
  return codes_uit_cel(k->Cells(1000));
}

std::vector<Strengcodes> strengen_van_knoop(const platform::Knoop& bestand, bool alleen_geselecteerde) {
  std::vector<Strengcodes> uit;
  const int n = bestand.Count();
  for (int i = 0; i < n; ++i) {
    const platform::Knoop* k = bestand.Item(i);
    if (!is_strengknoop(k) || (alleen_geselecteerde && !k->Selected())) continue;
    // A pipe node whose cell has too few parts is left out without a word, so the result can be
    // shorter than the number of pipe nodes.
    if (auto c = codes_uit_cel(k->Cells(1000))) uit.push_back(*c);
  }
  return uit;
}

Verzending werklijst_vervangen(const std::vector<Strengcodes>& strengen, bool stelkader) {
  const QVariant user = tekst(gebruiker());
  return in_transactie([&](platform::Databank& db) {
    Verzending v;
    // Emptying belongs to the same transaction as adding, so a failure halfway brings the old list
    // back. Unknown pipes do not cause that: they are collected and the others are committed. With
    // no pipes given, the list ends up empty.
    db.uitvoeren(kLegen, {user});
    for (const auto& c : strengen) {
      if (toevoegen_in_transactie(db, user, c, stelkader))
        ++v.toegevoegd;
      else
        v.onbekend.push_back(c);
    }
    return v;
  });
}

void werklijst_legen() {
  in_transactie([&](platform::Databank& db) { db.uitvoeren(kLegen, {tekst(gebruiker())}); });
}

bool streng_toevoegen(const Strengcodes& codes, bool stelkader) {
  const QVariant user = tekst(gebruiker());
  // A pipe that is not known returns false through the normal path, so a transaction without
  // changes is committed.
  return in_transactie([&](platform::Databank& db) { return toevoegen_in_transactie(db, user, codes, stelkader); });
}

void regel_verwijderen(const std::string& strengcode) {
  // in a transaction of its own, so that a delete no one waits for any more is rolled back
  in_transactie([&](platform::Databank& db) {
    // One code may stand for several pipes, and the user's rows of all of them go. A code without
    // rows deletes nothing and raises no error here.
    db.uitvoeren(kVerwijderen, {tekst(gebruiker()), tekst(Module1::bijsnijden(strengcode))});
  });
}

Inlezing lees_gbi_in(platform::Boom& boom, const std::string& index_pad, const std::vector<Werklijstrij>& lijst) {
  Inlezing uit;
  const auto index = Rapport::Indexkaart::lezen(index_pad, Rapport::Codevergelijking::exact);
  if (!index) {
    uit.index_ontbreekt = true;
    return uit;
  }
  std::vector<Rapport::Knooppaar> paren;
  paren.reserve(lijst.size());
  // Trimmed here because the index is read for exact comparison, where a trailing space from the
  // database would keep a pipe from being found.
  for (const auto& r : lijst) paren.push_back({Module1::bijsnijden(r.beginput), Module1::bijsnijden(r.eindput)});
  Rapport::Herbouwwijze wijze;
  wijze.kaptie_uit_paar = true;
  const auto h = Rapport::boom_herbouwen(boom, *index, paren, wijze);
  uit.overgeslagen = h.overgeslagen;
  uit.toegevoegd = h.toegevoegd;
  for (const auto& p : h.niet_gevonden) uit.niet_gevonden.push_back({p.begin, p.eind});
  return uit;
}

// Pipes A to B and C to D give a line feed, "A - B", a line feed, "C - D". The leading line feed
// lets the text follow directly on a heading; no pipes give an empty string.
std::string codelijst(const std::vector<Strengcodes>& strengen) {
  std::string s;
  for (const auto& c : strengen) s += "\n" + c.begin + " - " + c.eind;
  return s;
}

std::string foutmelding(const platform::DatabankFout& f) { return f.nummer() + f.what(); }

}  // namespace Module_RScom
