#pragma once
// A connection to an outside database through a Qt SQL driver named at run time ("QODBC",
// "QOCI", "QSQLITE", ...). Statements are prepared and take their values bound, never pasted
// into the text. Opening and every statement carry a time limit where the driver offers one.
// A failure comes back as text without the connection options, so that no password reaches a
// message.
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>


namespace platform {

class Databankkern;

// A failed statement: the driver's error number (text, as the driver gives it) and its description.
class DatabankFout : public std::runtime_error {
 public:
  DatabankFout(std::string nummer, const std::string& tekst) : std::runtime_error(tekst), nummer_(std::move(nummer)) {}
  const std::string& nummer() const { return nummer_; }

 private:
  std::string nummer_;
};

struct Databankgegevens {
  std::string stuurprogramma;  // the Qt driver's name
  // QODBC: a data source name, or a whole ODBC connection string when it holds "=";
  // QOCI: the Oracle instance; QSQLITE: the database file.
  std::string bron;
  std::string gebruiker;
  std::string wachtwoord;
  int wachttijd_s = 15;  // the limit of opening and of each statement
};

struct Rijen {
  std::vector<std::string> kolommen;
  std::vector<std::vector<QVariant>> rijen;
};

class Databank {
 public:
  Databank();
  ~Databank();
  Databank(const Databank&) = delete;
  Databank& operator=(const Databank&) = delete;

  // Closes a connection still open and opens a new one. False with the driver's text in `fout`.
  bool openen(const Databankgegevens& g, std::string& fout);
  bool is_open() const;
  void sluiten();

  // Runs a statement with the values bound to its "?" marks in order; the rows it returns.
  // Throws DatabankFout.
  Rijen uitvoeren(const std::string& opdracht, const std::vector<QVariant>& waarden = {});

  // A transaction; `terugdraaien` is harmless when none is running.
  void beginnen();
  void vastleggen();
  void terugdraaien();

 private:
  // The connection itself, made at the first use (platform/databankkern.h); a library that cannot
  // be loaded is a DatabankFout with the reason.
  Databankkern& kern();

  std::unique_ptr<Databankkern> kern_;
};

// The ODBC connection string for a data source: a name becomes "DSN=name", a text holding "="
// stands as given; user and password are added in braces, so that no ";" in them adds an option.
std::string odbc_verbindingstekst(const std::string& bron, const std::string& gebruiker, const std::string& wachtwoord);
// The connection text with the driver's own time-out of `seconden` added, where the driver it
// names (directly or through its data source) has one and the text sets none.
std::string odbc_met_wachttijd(const std::string& verbinding, int seconden);

}  // namespace platform
