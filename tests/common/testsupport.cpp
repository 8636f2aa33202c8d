/*
 * Runs tests against a throw-away copy of the program's surroundings and gives them the means to
 * judge what the program wrote. An Omgeving points environment, settings and program folder into
 * its temporary folder and lets go of them when it ends. The file helpers work on raw bytes, so
 * line ends and bytes that are no UTF-8 survive. The two sort comparisons return a reason as text,
 * empty meaning good, and zelfde_regels_gemerkt splits its lines through regels_van. The listings
 * of field files report a wrong KV_FIELD_DIR as a test failure and still return what they found.
 */
#include "common/testsupport.h"
#include "common/ploegbestanden.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/folders.h"
#include "platform/printers.h"
#include "platform/herstel.h"
#include "platform/settings.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace testsupport {

Omgeving::Omgeving() {
  platform::alles_herstellen();
  env["HOME"] = map() + "/home";
  env["TMPDIR"] = map() + "/tmp";
  std::filesystem::create_directories(map() + "/tmp");
  std::filesystem::create_directories(map() + "/prog");
  // Looks in env at each question, so a test may add or erase variables after construction. The
  // lambda holds this object's address, which is why the destructor must withdraw it.
  platform::omgeving_instellen([this](const std::string& naam) -> std::optional<std::string> {
    auto it = env.find(naam);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
  platform::settings_map_instellen(map() + "/settings");
  platform::programmamap_instellen(map() + "/prog");
}

// Runs before the members go, so the hook into env is withdrawn while env still exists.
Omgeving::~Omgeving() {
  platform::omgeving_instellen(nullptr);
  platform::settings_map_instellen({});
  platform::programmamap_instellen({});
  platform::alles_herstellen();
  // by the names the file system holds, also those whose bytes are no UTF-8
  std::error_code fout;
  std::filesystem::remove_all(map(), fout);
}

// Only what derives from std::exception is caught; anything else passes on to the caller. An error
// with an empty description looks the same as none.
std::string foutmelding(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// The child reports through a pipe with one byte, and the constructor waits for it, so whatever
// `doe` takes is held once the object exists. The child never returns from here: it pauses until
// it is killed.
AnderProgramma::AnderProgramma(const std::function<bool()>& doe) {
  int p[2];
  if (::pipe(p) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(p[0]);
    const char c = doe() ? '1' : '0';
    (void)!::write(p[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(p[1]);
  char c = 0;
  // The parent's own write end is closed by now, so a child that dies inside `doe` gives end of
  // file instead of an endless wait; that, like a failed fork, leaves gelukt_ false.
  gelukt_ = pid_ > 0 && ::read(p[0], &c, 1) == 1 && c == '1';
  ::close(p[0]);
}

void AnderProgramma::stoppen() {
  // Keeps kill from getting -1 or 0, which would signal a whole set of processes. With pid_ back
  // at -1 a second call, as from the destructor, does nothing.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

// A file that cannot be opened gives the same empty string as an empty one.
std::string lees_bestand(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

namespace {
// The bus error's handling as the process started with it: the system's default, or the handler a
// checked build's run-time installs before anything of ours runs.
struct sigaction busfout_bij_start() {
  struct sigaction bij_start {};
  ::sigaction(SIGBUS, nullptr, &bij_start);
  return bij_start;
}
// Filled during static initialisation, ahead of the tests, so that later handlers can be compared
// with it.
const struct sigaction kBusfoutBijStart = busfout_bij_start();
}  // namespace

double tijdgrens(double seconden) {
  // Read once per process. A factor below 1, or text that is no number (atof gives 0), counts as
  // 1; with a factor of 3 a bound of 2 seconds becomes 6.
  static const double factor = [] {
    const char* f = std::getenv("KV_TIJDFACTOR");
    const double w = f ? std::atof(f) : 1.0;
    return w >= 1.0 ? w : 1.0;
  }();
  return seconden * factor;
}

void taal_kiezen(int taal) {
  Module1::state().taal = taal;
  Module1::state().taal_inspectie = taal;
  Module1::meldingen_laden();
}

// The settings count from 0 where the state counts from 1: language 2 is saved as "1".
void taal_bewaren(int taal) {
  for (const char* sleutel : {"Taal", "Taal_inspectie"})
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", sleutel, std::to_string(taal - 1));
  taal_kiezen(taal);
}

bool printer_zoals_bij_de_start() {
  platform::printers_instellen(nullptr);
  // What an earlier printer left in the state is cleared first, since printer_instellen runs only
  // when a default printer is found.
  auto& s = Module1::state();
  s.printer_object.clear();
  s.fontnaam_printer.clear();
  s.fontgrootte_printer = 0;
  s.printer_aanwezig = !Module1::standaard_printer_bepalen().empty();
  if (s.printer_aanwezig) Module1::printer_instellen();
  return s.printer_aanwezig;
}

bool busfout_zoals_bij_start() {
  struct sigaction nu {};
  // SA_SIGINFO tells which of the two handler fields is in force, so the flag must agree before
  // that one field is compared.
  if (::sigaction(SIGBUS, nullptr, &nu) != 0 || (nu.sa_flags & SA_SIGINFO) != (kBusfoutBijStart.sa_flags & SA_SIGINFO)) return false;
  return (nu.sa_flags & SA_SIGINFO) ? nu.sa_sigaction == kBusfoutBijStart.sa_sigaction : nu.sa_handler == kBusfoutBijStart.sa_handler;
}

void schrijf_bestand(const std::string& pad, const std::string& inhoud) {
  std::filesystem::create_directories(std::filesystem::path(pad).parent_path());
  std::ofstream f(pad, std::ios::binary);
  f << inhoud;
}

// The reading of this file itself counts in later totals, so a difference between two calls
// includes a few bytes of its own.
int64_t bytes_gelezen_tot_nu() {
  std::ifstream io("/proc/self/io");
  std::string naam;
  int64_t waarde = 0;
  while (io >> naam >> waarde)
    if (naam == "rchar:") return waarde;
  return -1;
}

bool beeld_bewaren(const QImage& beeld, const std::string& pad, const char* formaat) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !beeld.save(&buffer, formaat)) return false;
  schrijf_bestand(pad, bytes.toStdString());
  // schrijf_bestand reports no failure, so the length on disk is what shows a failed or short
  // write.
  return lees_bestand(pad).size() == static_cast<size_t>(bytes.size());
}

std::string veldmap() { return KV_FIELD_DIR; }

std::vector<std::string> alle_veldbestanden() {
  namespace fs = std::filesystem;
  std::vector<std::string> mappen{veldmap()};
  const char* v = std::getenv("KV_FIELD_DIR");
  std::error_code fout;
  // Set but empty, it names no folder either: a sweep run with it would check only our own files.
  if (v && (!*v || !fs::is_directory(v, fout))) ADD_FAILURE() << "KV_FIELD_DIR names no folder: \"" << v << '"';
  else if (v && !fs::equivalent(v, veldmap(), fout)) mappen.emplace_back(v);
  std::vector<std::string> paden;
  for (const auto& map : mappen) {
    std::vector<std::string> hier;
    // Only files directly in the folder count. A folder that cannot be read yields none, which is
    // reported below for the outside folder alone.
    for (const auto& e : fs::directory_iterator(map, fout))
      if (e.is_regular_file(fout)) hier.push_back(e.path().string());
    if (hier.empty() && map != veldmap()) ADD_FAILURE() << "KV_FIELD_DIR names a folder without files: " << map;
    std::sort(hier.begin(), hier.end());
    paden.insert(paden.end(), hier.begin(), hier.end());
  }
  return paden;
}

std::vector<std::string> veldbestanden() {
  std::vector<std::string> paden;
  // Files from the folder KV_FIELD_DIR names, and inspection files among them.
  int van_buiten = 0, inspectie_van_buiten = 0;
  for (const auto& p : alle_veldbestanden()) {
    const bool buiten = !eigen_veldbestand(p);
    van_buiten += buiten;
    std::string ext = std::filesystem::path(p).extension().string();
    // tolower is undefined for a negative char, hence the cast.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".rib") continue;
    paden.push_back(p);
    inspectie_van_buiten += buiten;
  }
  // An outside folder without files has already failed in alle_veldbestanden, so it is not
  // reported twice.
  if (van_buiten > 0 && inspectie_van_buiten == 0)
    ADD_FAILURE() << "KV_FIELD_DIR names a folder without inspection files: " << std::getenv("KV_FIELD_DIR");
  return paden;
}

bool sufrib21_voor(std::string_view inhoud) {
  // the header of a 2.0 file: "*ALGE|SUFRIB2.0"
  return !inhoud.starts_with("*ALGE|SUFRIB2.0");
}

// The views point into `inhoud`, which must outlive them. "A\r\nB\rC" gives A at 1, B at 4 and C
// at 6. Empty lines are kept, and a LF without a CR before it stays in the text.
std::vector<Regel> regels_van(std::string_view inhoud) {
  std::vector<Regel> regels;
  size_t begin = 0;
  // Runs one past the end so that a last line without a line end is still added.
  for (size_t i = 0; i <= inhoud.size(); ++i) {
    if (i < inhoud.size() && inhoud[i] != '\r') continue;
    if (i == inhoud.size() && begin == i) break;  // nothing after the last line end
    regels.push_back({static_cast<int64_t>(begin) + 1, inhoud.substr(begin, i - begin)});
    begin = i + 1;
    if (i + 1 < inhoud.size() && inhoud[i + 1] == '\n') begin = ++i + 1;
  }
  return regels;
}

std::string kopieer_veldbestand(const std::string& naam, const std::string& map) {
  const std::filesystem::path bron = std::filesystem::path(naam).is_absolute() ? naam : veldmap() + "/" + naam;
  const std::string doel = map + "/" + bron.filename().string();
  std::filesystem::create_directories(map);
  std::filesystem::copy_file(bron, doel, std::filesystem::copy_options::overwrite_existing);
  // The copy takes over the source's permissions; from a read-only source it could not be written
  // without this.
  std::filesystem::permissions(doel, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  return doel;
}

std::string alleen_merkteken_anders(const std::string& oud, const std::string& nieuw) {
  if (oud.size() != nieuw.size()) return "length " + std::to_string(oud.size()) + " became " + std::to_string(nieuw.size());
  // The mark belongs right before the first CR: for "AB \r\nX" turned into "AB@\r\nX", kop is 3
  // and only index 2 may differ.
  const size_t kop = nieuw.find('\r');
  if (kop == std::string::npos || kop == 0 || nieuw[kop - 1] != '@') return "the first line does not end in @";
  for (size_t i = 0; i < oud.size(); ++i)
    if (oud[i] != nieuw[i] && i != kop - 1) return "byte " + std::to_string(i + 1) + " changed";
  return {};
}

std::string zelfde_regels_gemerkt(const std::string& oud, const std::string& nieuw) {
  // Each line counted; a header line without the mark at its end and the blanks before it: the
  // mark takes the place of the last blank, or pads a header line shorter than its width up to it
  // (a crew's program may leave off the trailing blanks).
  const auto tellen = [](const std::string& inhoud, std::vector<std::string>* koppen) {
    std::map<std::string, int> n;
    // the lines as the format has them: a line ends at CR LF or at a CR alone
    for (const Regel& l : regels_van(inhoud)) {
      std::string r(l.tekst);
      std::string soort = r.size() >= 4 ? r.substr(1, 3) : std::string();
      for (char& c : soort) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (soort == "ALG") {
        if (koppen) koppen->push_back(r);
        if (!r.empty() && r.back() == '@') r.pop_back();
        // "*ALGE|X   " and "*ALGE|X  @" both count as "*ALGE|X". For a line of blanks alone npos +
        // 1 is 0, which empties it.
        r.erase(r.find_last_not_of(' ') + 1);
      }
      ++n[r];
    }
    return n;
  };
  std::vector<std::string> koppen;
  const auto voor = tellen(oud, nullptr), na = tellen(nieuw, &koppen);
  for (const auto& k : koppen)
    if (k.back() != '@') return "a header line does not end in @: " + k.substr(0, 40);
  for (const auto& [r, n] : voor) {
    const auto it = na.find(r);
    if (it == na.end() || it->second != n) return "a line is not kept once: " + r.substr(0, 60);
  }
  // Every old line was found in the new text by now, so a different number of distinct lines can
  // only mean extra ones.
  if (na.size() != voor.size()) return "a line was added";
  return {};
}

}  // namespace testsupport
