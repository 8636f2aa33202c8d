#pragma once
// The user's work list in the database of the management system linked as "GBI": the connection
// file db_oracle.cfg beside the program, the one shared connection, and the list commands (empty,
// add a pipe between two manholes, delete one entry, replace the whole list). The list belongs
// to the operating-system account, in lower case. Every value reaches the database bound to its
// statement. A send is one transaction: it fails whole or not at all.
#include "platform/databank.h"
#include "platform/databankwerk.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Module_RScom {

inline constexpr const char* kSectie = "RS_COMM";
// The password lives in a settings application of its own, whose file only the user may read.
inline constexpr const char* kGeheimeToepassing = "Kavorint_GBI";
inline constexpr const char* kWachtwoordSleutel = "Wachtwoord";
inline constexpr const char* kVerbindingsbestand = "db_oracle.cfg";

// The four lines of db_oracle.cfg.
struct Verbindingsregels {
  std::string systeembron;  // stored and read back only
  std::string instance;     // the data source
  std::string gebruiker;    // schema / user
  std::string wachtwoord;   // line 4: used only while no password setting exists
};

std::string verbindingsbestand();
// 0 when read; 141 when the file is missing; 142 when it cannot be read or holds fewer than
// four lines. Each line is one whole value (a "," is part of it).
int verbindingsbestand_lezen(Verbindingsregels& r);
// "Sla op": lines 1 to 3 and an empty fourth line; a typed password goes to its setting, an
// empty one keeps the setting. False with the reason in `fout`; empty when the settings writer
// has told the user already (the password could not be saved).
bool verbinding_opslaan(const Verbindingsregels& r, std::string& fout);
// The password for the connection: the setting, else the file's line 4.
std::string wachtwoord(const Verbindingsregels& r);

// The owner of the work list: the account name in lower case.
std::string gebruiker();

struct Laadresultaat {
  int melding = 0;         // 141 or 142 when the connection file is missing or unreadable
  bool verbonden = false;
  std::string fout;        // the driver's text when the connection did not open
};
// The connection as db_oracle.cfg and the settings give it (driver, time limit); none when the
// file is missing or unreadable, with its message (141, 142) in `melding`.
std::optional<platform::Databankgegevens> verbindingsgegevens(int& melding);
// Reads db_oracle.cfg and opens the thread's connection anew.
Laadresultaat werklijst_laden();
// The connection of the calling thread: each command the windows give opens one of its own on its
// own thread (`opdracht`).
platform::Databank& verbinding();
// Closes the thread's connection.
void verbinding_sluiten();
// Closes and drops the thread's connection: at the application's end, when its window goes, and
// at the end of each command.
void verbinding_opheffen();

struct Werklijstrij {
  std::string strengcode, beginput, eindput, jva;
};
// The user's list, ordered by pipe code. Throws platform::DatabankFout.
std::vector<Werklijstrij> werklijst_lezen();
// The grid's headings: the columns as the list's statement names them.
std::vector<std::string> werklijstkolommen();

// The message of a command the database did not answer within the limit (%1: the seconds).
inline constexpr int kGeenAntwoord = platform::kGeenAntwoordMelding;

struct Opdrachtuitkomst {
  bool gestopt = false;   // its window or the program ended while it ran: nothing is told
  bool op_tijd = true;    // false: no answer within the limit; what it began is rolled back
  bool verbonden = false;
  std::string fout;       // the driver's text when the connection did not open
  std::optional<platform::DatabankFout> databankfout;
  std::optional<std::vector<Werklijstrij>> lijst;  // read after the work, when it was reached
};
// One command of the work list as the windows give it: a connection of its own opened with `g`,
// `werk` run on it and the list read back for the grid, all on a thread of its own within the
// limit of `g` for the whole (platform::begrensd_uitvoeren). `werk` runs on that thread and holds
// what it uses by value. `venster`: the window whose close ends the wait.
Opdrachtuitkomst opdracht(const platform::Databankgegevens& g, std::function<void()> werk, QObject* venster);

struct Strengcodes {
  std::string begin, eind;
};

// The manhole codes of a pipe node's cell 1000 (pipe fields 3 and 5, trimmed); none for a cell
// without a whole pipe line.
std::optional<Strengcodes> codes_uit_cel(const std::string& cel);
bool is_strengknoop(const platform::Knoop* k);
// The pipe the selected node stands for: a pipe node, or an observation under one.
std::optional<Strengcodes> geselecteerde_streng(const platform::Boom& boom);
// The pipe children of the open file's node, in tree order; with `alleen_geselecteerde` only
// those selected.
std::vector<Strengcodes> strengen_van_knoop(const platform::Knoop& bestand, bool alleen_geselecteerde);

struct Verzending {
  int toegevoegd = 0;
  std::vector<Strengcodes> onbekend;  // pipes the database does not know, in the order sent
};
// Empties the user's list and adds the pipes, in one transaction. `stelkader` writes the pipe's
// id into column `id` in place of `D121`. On a failure everything is rolled back and
// platform::DatabankFout is thrown.
Verzending werklijst_vervangen(const std::vector<Strengcodes>& strengen, bool stelkader = false);
// "Alles leeg": every row of the user, in one transaction.
void werklijst_legen();
// "&Add": the pipe between two manholes (stored in either direction); false when the database does
// not know it. A pipe the list already holds is left out silently.
bool streng_toevoegen(const Strengcodes& codes, bool stelkader = false);
// "&Delete": the user's rows of a pipe code.
void regel_verwijderen(const std::string& strengcode);

struct Inlezing {
  bool index_ontbreekt = false;                // inhoud.txt missing or unreadable: the tree is as it was
  std::vector<Strengcodes> niet_gevonden;      // work-list pipes the index does not hold
  int overgeslagen = 0;                        // index lines left out for want of fields
  int toegevoegd = 0;                          // rows under the root
};
// "Lees GBI in": the tree rebuilt from the index `index_pad` for the pipes of the user's list
// `lijst`, in the list's order (by pipe code); codes compared exactly, trimmed.
Inlezing lees_gbi_in(platform::Boom& boom, const std::string& index_pad, const std::vector<Werklijstrij>& lijst);

// "B - E" per pipe, each after a line feed, as the missing pipes are listed under their heading.
std::string codelijst(const std::vector<Strengcodes>& strengen);
// A failed statement as the list commands report it: the driver's number, then its description.
std::string foutmelding(const platform::DatabankFout& f);

}  // namespace Module_RScom
