#include "platform/databank.h"

#include "platform/bijbibliotheek.h"
#include "platform/databankkern.h"

#include "platform/deur.h"
#include "platform/meldingen.h"

#include "platform/cp1252.h"
#include "platform/folders.h"

#include <sstream>

namespace platform {
namespace {

bool bevat_groot(const std::string& s, const char* wat) {
  return cp1252_hoofdletters(s).find(wat) != std::string::npos;
}

// An ODBC value in braces: a "}" inside is doubled.
std::string tussen_accolades(const std::string& waarde) {
  std::string uit = "{";
  for (char c : waarde) {
    uit += c;
    if (c == '}') uit += '}';
  }
  return uit + "}";
}

// The section `dsn` of an odbc.ini file: its Driver entry; empty when it has none.
std::string dsn_stuurprogramma(const std::string& bestand, const std::string& dsn) {
  // read through the door: a pipe or a device under the name is no settings file
  const auto gelezen = bytes_lezen(bestand, Leessoort::instellingen);
  if (!gelezen) return {};
  std::istringstream f(gelezen->inhoud);
  std::string regel;
  bool in_sectie = false;
  const auto bijsnijden = [](std::string t) {
    const auto b = t.find_first_not_of(" \t\r");
    const auto e = t.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : t.substr(b, e + 1 - b);
  };
  while (std::getline(f, regel)) {
    regel = bijsnijden(regel);
    if (regel.empty() || regel[0] == ';' || regel[0] == '#') continue;
    if (regel.front() == '[') {
      in_sectie = regel.back() == ']' && cp1252_hoofdletters(regel.substr(1, regel.size() - 2)) == cp1252_hoofdletters(dsn);
      continue;
    }
    const auto is = regel.find('=');
    if (in_sectie && is != std::string::npos && cp1252_hoofdletters(bijsnijden(regel.substr(0, is))) == "DRIVER")
      return bijsnijden(regel.substr(is + 1));
  }
  return {};
}

// The driver an ODBC connection text names: its DRIVER= value, or the Driver of its data source
// in the user's or the system's odbc.ini.
std::string odbc_stuurprogramma(const std::string& tekst) {
  std::string dsn;
  for (const auto& deel : QString::fromStdString(tekst).split(';')) {
    const auto is = deel.indexOf('=');
    if (is < 0) continue;
    const std::string sleutel = cp1252_hoofdletters(deel.left(is).trimmed().toStdString());
    const std::string waarde = deel.mid(is + 1).trimmed().toStdString();
    if (sleutel == "DRIVER") return waarde;
    if (sleutel == "DSN") dsn = waarde;
  }
  if (dsn.empty()) return {};
  std::vector<std::string> bestanden;
  if (const std::string i = omgeving("ODBCINI"); !i.empty()) bestanden.push_back(i);
  if (const std::string h = omgeving("HOME"); !h.empty()) bestanden.push_back(h + "/.odbc.ini");
  const std::string sys = omgeving("ODBCSYSINI");
  bestanden.push_back((sys.empty() ? std::string("/etc") : sys) + "/odbc.ini");
  for (const auto& b : bestanden)
    if (std::string d = dsn_stuurprogramma(b, dsn); !d.empty()) return d;
  return {};
}

}  // namespace

std::string odbc_met_wachttijd(const std::string& verbinding, int seconden) {
  // SQLite's ODBC driver waits on a locked database for its Timeout (in milliseconds, 100 s
  // unless told), at the connection and at every statement; it takes no other limit.
  if (!bevat_groot(odbc_stuurprogramma(verbinding), "SQLITE")) return verbinding;
  for (const auto& deel : QString::fromStdString(verbinding).split(';'))
    if (deel.section('=', 0, 0).trimmed().compare("Timeout", Qt::CaseInsensitive) == 0) return verbinding;
  return verbinding + ";Timeout=" + std::to_string(static_cast<long long>(seconden) * 1000);
}

std::string odbc_verbindingstekst(const std::string& bron, const std::string& gebruiker, const std::string& wachtwoord) {
  std::string s = bron.find('=') != std::string::npos ? bron : "DSN=" + bron;
  while (!s.empty() && (s.back() == ';' || s.back() == ' ')) s.pop_back();
  if (!gebruiker.empty()) s += ";UID=" + tussen_accolades(gebruiker);
  if (!wachtwoord.empty()) s += ";PWD=" + tussen_accolades(wachtwoord);
  return s;
}
Databank::Databank() = default;

Databank::~Databank() { sluiten(); }

Databankkern& Databank::kern() {
  if (!kern_) {
    std::string waarom;
    auto fabriek = reinterpret_cast<decltype(&kv_databankkern_maken)>(
        bijbibliotheek_fabriek("libkv_platform_databank.so", "kv_databankkern_maken", &waarom));
    if (!fabriek) throw DatabankFout("", waarom);
    kern_.reset(fabriek());
  }
  return *kern_;
}

bool Databank::openen(const Databankgegevens& g, std::string& fout) {
  try {
    return kern().openen(g, fout);
  } catch (const DatabankFout& e) {
    fout = e.what();
    return false;
  }
}

bool Databank::is_open() const { return kern_ && kern_->is_open(); }

void Databank::sluiten() {
  if (kern_) kern_->sluiten();
}

Rijen Databank::uitvoeren(const std::string& opdracht, const std::vector<QVariant>& waarden) {
  return kern().uitvoeren(opdracht, waarden);
}

void Databank::beginnen() { kern().beginnen(); }

void Databank::vastleggen() { kern().vastleggen(); }

void Databank::terugdraaien() {
  if (kern_) kern_->terugdraaien();
}

}  // namespace platform
