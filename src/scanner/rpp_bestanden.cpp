/*
 * Keeps the log of a reverse drive and moves files between the scanner's share and the pipe's own
 * folder. Rijlog holds the whole log text in memory and writes the file anew on each tick, so a
 * tick counts only once its write succeeded. Both directions of traffic, the log going out and the
 * strips coming in, pass through `veilig_kopieren`, after the share's path was normalised and
 * found to be a folder. Failures travel back as texts that begin with the path concerned.
 */
#include "scanner/rpp_bestanden.h"

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/tekst.h"
#include "platform/bestandsattributen.h"
#include "platform/schermtekst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <fstream>

namespace Scanner {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool bestaat(const std::string& pad) { return QFileInfo::exists(q(pad)); }

// `gelezen` keeps an unreadable file apart from one whose first line is empty; both return an
// empty string.
std::string eerste_regel(const std::string& pad, bool& gelezen) {
  auto regel = Module1::eerste_regel_lezen(pad);
  gelezen = regel.has_value();
  return regel.value_or(std::string());
}

}  // namespace

std::string vijf_decimalen(double waarde) { return QString::number(waarde, 'f', 5).toStdString(); }

// A field of "300" becomes "0.300".
std::string hoogteregel(const std::string& hoogte_veld) {
  return QString::number(Module1::getal_lezen(hoogte_veld) / 1000.0, 'f', 3).toStdString();
}

// Either separator counts, whichever comes last; a bare file name gives an empty string.
std::string map_van(const std::string& inspectiebestand) {
  const auto p = inspectiebestand.find_last_of("/\\");
  return p == std::string::npos ? std::string() : inspectiebestand.substr(0, p + 1);
}

bool strengnaam_geldig(const std::string& id) {
  if (id.empty()) return false;
  if (id.find("..") != std::string::npos) return false;
  // Read as unsigned, the bytes of a UTF-8 letter lie above 0x7F; as signed values they could be
  // negative and be refused as control characters.
  for (const unsigned char c : id)
    if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F) return false;
  return true;
}

std::string strengnaam_melding(const std::string& id) { return "Streng-ID is geen geldige mapnaam: " + id; }

std::optional<std::string> strengmap(const std::string& inspectiebestand, const std::string& id) {
  const std::string naam = Module1::bijsnijden(id);
  // The last four characters are cut unseen, so the extension must be a dot and three letters:
  // "/d/werk.abc" with ID " 12 " gives "/d/werk/12". A path of four characters or fewer leaves no
  // name to build on.
  if (inspectiebestand.size() <= 4 || !strengnaam_geldig(naam)) return std::nullopt;
  return inspectiebestand.substr(0, inspectiebestand.size() - 4) + "/" + naam;
}

bool Rijlog::starten(const std::string& pad, const std::string& hoogte_veld, std::string& fout) {
  // Cleared first, so a start that fails leaves the log stopped and later ticks do nothing.
  loopt_ = false;
  pad_ = pad;
  inhoud_ = hoogteregel(hoogte_veld) + "\r\n";
  begin_ms_ = klok_.ms();
  const auto u = Module1::bestand_aanmaken_of_vervangen(pad_, inhoud_);
  if (!u.gelukt()) {
    fout = pad_ + ": " + (u.melding.empty() ? std::string("niet te schrijven") : u.melding);
    return false;
  }
  loopt_ = true;
  return true;
}

// A stopped log answers true, since there is nothing to write and no error. At 1500 ms with "2,35"
// the line reads "1.50000 2.35000".
bool Rijlog::tik(const std::optional<std::string>& afstand, std::string& fout) {
  if (!loopt_) return true;
  const double t = static_cast<double>(klok_.ms() - begin_ms_) / 1000.0;
  const std::string ttekst = vijf_decimalen(t);
  std::string d = ttekst;
  if (afstand) {
    std::string a = Module1::bijsnijden(*afstand);
    for (char& c : a)
      if (c == ',') c = '.';
    d = vijf_decimalen(Module1::getal_lezen(a));
  }
  // The new line becomes part of `inhoud_` only after the write; a failed tick loses its own line,
  // and the next one starts from the last text that reached the disk.
  const std::string nieuw = inhoud_ + ttekst + " " + d + "\r\n";
  const auto u = Module1::bestand_aanmaken_of_vervangen(pad_, nieuw);
  if (!u.gelukt()) {
    fout = pad_ + ": " + (u.melding.empty() ? std::string("niet te schrijven") : u.melding);
    return false;
  }
  inhoud_ = nieuw;
  return true;
}

// "\\pc\deel" becomes "//pc/deel/". An empty text stays empty instead of turning into "/", so
// `map_bestaat` refuses it.
std::string deelpad(const std::string& tekst) {
  std::string p = Module1::bijsnijden(tekst);
  for (char& c : p)
    if (c == '\\') c = '/';
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

bool map_bestaat(const std::string& pad) { return !pad.empty() && QFileInfo(q(pad)).isDir(); }

bool veilig_kopieren(const std::string& bron, const std::string& doel, std::string& fout) {
  if (!bestaat(bron)) {
    fout = platform::pad_als_tekst(bron) + ": bestand niet gevonden";
    return false;
  }
  // A name taken by a folder, a pipe or a device is not replaced: nothing is written.
  if (platform::geen_gewoon_bestand(doel)) {
    fout = platform::pad_als_tekst(doel) + ": " + Module1::schermmelding(Module1::kGeenGewoonDoel);
    return false;
  }
  // The temporary file lies in the same folder as `doel`, which keeps the rename within one file
  // system. A remainder of an interrupted copy is cleared away first.
  const std::string tijdelijk = doel + ".nieuw";
  QFile::remove(q(tijdelijk));
  if (!Module1::kopie_schrijven(bron, tijdelijk, fout)) {
    fout = platform::pad_als_tekst(doel) + ": " + fout;
    QFile::remove(q(tijdelijk));
    return false;
  }
  if (std::rename(tijdelijk.c_str(), doel.c_str()) != 0) {
    fout = platform::pad_als_tekst(doel) + ": niet te vervangen";
    QFile::remove(q(tijdelijk));
    return false;
  }
  return true;
}

bool log_naar_deel(const std::string& log, const std::string& deel, std::string& fout) {
  const std::string s = deelpad(deel);
  if (!map_bestaat(s)) {
    fout = s + ": map niet bereikbaar";
    return false;
  }
  return veilig_kopieren(log, s + kLogNaam, fout);
}

std::optional<int> strookaantal(const std::string& eerste_regel) {
  const auto p = eerste_regel.find('=');
  if (p == std::string::npos) return std::nullopt;
  const std::string n = Module1::bijsnijden(eerste_regel.substr(p + 1));
  // Four digits are enough for the highest count and keep `stoi` within range. "n= 12" gives 12; a
  // sign, a fraction or an empty value gives nothing.
  if (n.empty() || n.size() > 4) return std::nullopt;
  for (const char c : n)
    if (c < '0' || c > '9') return std::nullopt;
  const int waarde = std::stoi(n);
  if (waarde > kMaxStroken) return std::nullopt;
  return waarde;
}

std::string strooknaam(int index) {
  char b[32];
  // Index 7 gives "corr_bwwarp007.bmp". The modulo holds the number to three digits, so indexes
  // must stay below 1000 to remain distinct.
  std::snprintf(b, sizeof b, "corr_bwwarp%03d.bmp", index % 1000);
  return b;
}

// The share, the pipe's name and the count are all checked before anything in the pipe's folder is
// created, replaced or deleted.
Ophaling stroken_ophalen(const std::string& deel, const std::string& inspectiebestand, const std::string& id) {
  Ophaling o;
  const std::string s = deelpad(deel);
  if (!map_bestaat(s)) {
    o.fouten.push_back(s + ": map niet bereikbaar");
    return o;
  }
  if (!bestaat(s + kTellerNaam)) {
    o.stil = true;
    return o;
  }
  const auto map = strengmap(inspectiebestand, id);
  if (!map) {
    o.fouten.push_back(strengnaam_melding(Module1::bijsnijden(id)));
    return o;
  }
  bool gelezen = false;
  const std::string regel = eerste_regel(s + kTellerNaam, gelezen);
  const auto n = gelezen ? strookaantal(regel) : std::nullopt;
  if (!n) {
    o.fouten.push_back(s + kTellerNaam + ": geen geldig aantal stroken (" + regel + ")");
    return o;
  }
  const std::string p = *map + "/";
  // the folder named after the inspection file is made with it: the viewer looks there
  if (!map_bestaat(*map) && !QDir().mkpath(q(*map))) {
    o.fouten.push_back(*map + ": map niet aan te maken");
    return o;
  }
  // A missing or failed strip does not end the fetch; it is listed and the next index is tried.
  for (int i = 0; i < *n; ++i) {
    const std::string naam = strooknaam(i);
    if (!bestaat(s + naam)) {
      o.ontbrekend.push_back(s + naam);
      continue;
    }
    std::string fout;
    if (veilig_kopieren(s + naam, p + naam, fout)) ++o.aantal;
    else o.fouten.push_back(fout);
  }
  // Strips of an earlier, longer fetch would follow the new ones in the viewer.
  for (int i = *n; i < kMaxStroken; ++i) {
    const std::string oud = p + strooknaam(i);
    if (bestaat(oud) && !QFile::remove(q(oud))) o.fouten.push_back(oud + ": niet te verwijderen");
  }
  std::string fout;
  if (!veilig_kopieren(s + kLogNaam, p + kLogNaam, fout)) o.fouten.push_back(fout);
  return o;
}

}  // namespace Scanner
