#include "platform/folders.h"
#include "platform/deur.h"
#include "platform/bewaarde_maplijst.h"
#include "platform/herstel.h"
#include "platform/meldingen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <cstdlib>
#include <future>
#include <mutex>
#include <unordered_map>
#include <system_error>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::function<std::optional<std::string>(const std::string&)>& omgevingsbron() {
  static std::function<std::optional<std::string>(const std::string&)> bron;
  static const bool herstel = platform::herstel_aanmelden([] { bron = nullptr; });
  (void)herstel;
  return bron;
}

std::string& vaste_programmamap() {
  static std::string map;
  static const bool herstel = platform::herstel_aanmelden([] { map.clear(); });
  (void)herstel;
  return map;
}

std::function<SchijfGegevens(const std::string&)>& schijfbron() {
  static std::function<SchijfGegevens(const std::string&)> bron;
  static const bool herstel = platform::herstel_aanmelden([] { bron = nullptr; });
  (void)herstel;
  return bron;
}

// mountinfo escapes blanks, tabs, newlines and backslashes as octal.
std::string mount_ontsnapping_weg(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size()) {
      const std::string oct = s.substr(i + 1, 3);
      if (oct.find_first_not_of("01234567") == std::string::npos) {
        out.push_back(static_cast<char>(std::stoi(oct, nullptr, 8)));
        i += 3;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

bool onder_map(const std::string& pad, const std::string& wortel) {
  if (wortel == "/") return true;
  return pad == wortel || (pad.size() > wortel.size() && pad.compare(0, wortel.size(), wortel) == 0 &&
                           pad[wortel.size()] == '/');
}

std::string volumelabel(const std::string& bron) {
  // Most systems have no labels: that is known without Qt.
  struct stat st {};
  if (::stat("/dev/disk/by-label", &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  QDir labels(QStringLiteral("/dev/disk/by-label"));
  const QString doel = QFileInfo(QString::fromStdString(bron)).canonicalFilePath();
  for (const QFileInfo& fi : labels.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
    if (fi.canonicalFilePath() == doel) {
      std::string naam = fi.fileName().toStdString();
      std::string out;
      for (size_t i = 0; i < naam.size(); ++i) {
        if (naam[i] == '\\' && i + 3 < naam.size() && naam[i + 1] == 'x') {
          out.push_back(static_cast<char>(std::stoi(naam.substr(i + 2, 2), nullptr, 16)));
          i += 3;
        } else {
          out.push_back(naam[i]);
        }
      }
      return out;
    }
  }
  return {};
}

}  // namespace

std::string omgeving(const std::string& naam) {
  if (omgevingsbron()) return omgevingsbron()(naam).value_or(std::string{});
  const char* v = std::getenv(naam.c_str());
  return v ? std::string(v) : std::string{};
}

void omgeving_instellen(std::function<std::optional<std::string>(const std::string&)> bron) {
  omgevingsbron() = std::move(bron);
}

std::string programmamap() {
  if (!vaste_programmamap().empty()) return vaste_programmamap();
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
  return QDir::currentPath().toStdString();
}

void programmamap_instellen(const std::string& map) { vaste_programmamap() = map; }

std::string pad_samenvoegen(const std::string& map, const std::string& naam) {
  if (map.empty()) return naam;
  if (map.back() == '/') return map + naam;
  return map + "/" + naam;
}

std::string absoluut_pad(const std::string& pad) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(pad))).toStdString();
}

std::string met_scheidingsteken(std::string map) {
  if (map.empty() || map.back() != '/') map.push_back('/');
  return map;
}

std::string temp_pad() {
  std::string t = omgeving("TMPDIR");
  if (t.empty()) t = "/tmp";
  return met_scheidingsteken(t);
}

std::string gebruikers_data_basis() {
  std::string basis = omgeving("XDG_DATA_HOME");
  if (!basis.empty()) return basis;
  const std::string home = omgeving("HOME");
  if (home.empty()) return {};
  return pad_samenvoegen(pad_samenvoegen(home, ".local"), "share");
}

// By the path's bytes, whatever they are; a link counts as what it leads to.
bool map_bestaat(const std::string& pad) {
  struct stat st {};
  return !pad.empty() && ::stat(pad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool bestand_bestaat(const std::string& pad) {
  struct stat st {};
  return !pad.empty() && ::stat(pad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool zelfde_bestand(const std::string& a, const std::string& b) {
  struct stat x {}, y {};
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

bool map_maken(const std::string& pad) {
  if (pad.empty()) return false;
  std::error_code fout;
  std::filesystem::create_directories(pad, fout);
  return map_bestaat(pad);
}

bool eigen_map(const std::string& pad, std::string& fout) {
  std::string p = pad;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) {
    fout = p + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) {
    fout = p + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
    fout = schermmelding(985, "%1: geen eigen map (een koppeling of geen map)", {p});
    return false;
  }
  if (st.st_uid != ::getuid()) {
    fout = schermmelding(986, "%1: de map is van een andere gebruiker", {p});
    return false;
  }
  if ((st.st_mode & 0777) != 0700 && ::chmod(p.c_str(), 0700) != 0) {
    fout = p + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

namespace {

// Names are looked up as they come, without a copy.
struct Naamhash {
  using is_transparent = void;
  size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
};

// `naam` in the form letter case is ignored by, into `uit` (its room reused): plain ASCII is
// folded byte by byte, anything else by Unicode's case folding.
void vouwen(std::string_view naam, std::string& uit) {
  uit.assign(naam);
  for (char& c : uit) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      uit = QString::fromUtf8(naam.data(), static_cast<qsizetype>(naam.size())).toCaseFolded().toStdString();
      return;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// The entries of one folder: every name in one block of text, and one open table over the
// case-folded names, made at its final size once the folder is read. A lookup in any letter case
// costs a hash and mostly one place in the table, whose stored hash answers most misses without a
// comparison; a lookup in exactly one case compares the entry the place names as well. Names that
// differ only in letter case share a place, which names the first of them in sort order (the same
// one whatever the folder's order); they are kept apart, sorted, for the exact lookups. A folder
// of thousands of films is read into a few blocks and let go of as a few.
class Maplijst {
 public:
  explicit Maplijst(const std::string& map) {
    struct Ingang {
      std::uint32_t naam, naam_lengte, sleutel, sleutel_lengte;
    };
    std::vector<Ingang> ingangen;
    std::string vouw;
    // The names alone, without a look at each entry: a folder of thousands of films is read in one go.
    if (DIR* d = ::opendir(map.empty() ? "." : map.c_str())) {
      // The folder's own size (its entries' records on most file systems) sizes the room once.
      struct stat st {};
      if (::fstat(::dirfd(d), &st) == 0 && st.st_size > 0) {
        const auto grootte = static_cast<std::size_t>(std::min<off_t>(st.st_size, off_t{64} << 20));
        tekst_.reserve(grootte + 4096);
        ingangen.reserve(grootte / 20 + 16);
      }
      while (const dirent* e = ::readdir(d)) {
        const std::string_view naam = e->d_name;
        if (naam == "." || naam == "..") continue;
        Ingang i{opslaan(naam), static_cast<std::uint32_t>(naam.size()), 0, 0};
        vouwen(naam, vouw);
        i.sleutel = vouw == naam ? i.naam : opslaan(vouw);
        i.sleutel_lengte = static_cast<std::uint32_t>(vouw.size());
        ingangen.push_back(i);
      }
      ::closedir(d);
    }
    if (ingangen.empty()) return;
    std::size_t n = 64;
    while (n < 2 * ingangen.size()) n *= 2;
    plekken_.assign(n, Plek{});
    masker_ = n - 1;
    for (const Ingang& i : ingangen) {
      const std::string_view sleutel(tekst_.data() + i.sleutel, i.sleutel_lengte);
      const std::uint64_t h = Naamhash{}(sleutel);
      for (std::size_t k = h & masker_;; k = (k + 1) & masker_) {
        Plek& p = plekken_[k];
        const std::string_view naam(tekst_.data() + i.naam, i.naam_lengte);
        if (p.sleutel_lengte == 0) {
          p.hash = static_cast<std::uint32_t>(h >> 32);
          p.sleutel = i.sleutel;
          p.sleutel_lengte = static_cast<std::uint16_t>(i.sleutel_lengte);
          std::memcpy(p.kort, sleutel.data(), std::min(sleutel.size(), sizeof p.kort));
          naam_zetten(p, i.naam, naam);
          break;
        }
        if (p.hash != static_cast<std::uint32_t>(h >> 32) || !sleutel_gelijk(p, sleutel)) continue;
        const bool meer = p.meer();
        if (!meer) dubbelen_.emplace_back(this->naam(p));
        dubbelen_.emplace_back(naam);
        if (naam < this->naam(p)) naam_zetten(p, i.naam, naam);
        p.naam_lengte |= Plek::kMeer;
        break;
      }
    }
    std::sort(dubbelen_.begin(), dubbelen_.end());
  }

  // Whether the folder has no entries (or is not there).
  bool leeg() const { return plekken_.empty(); }
  // Whether an entry is named `naam` in any letter case; `vouw` is its folded form.
  bool bevat_gevouwen(std::string_view vouw) const { return plek_van(vouw) != nullptr; }
  // Whether an entry is named exactly `naam`; `vouw` is its folded form.
  bool bevat(std::string_view naam, std::string_view vouw) const {
    const Plek* p = plek_van(vouw);
    return p && (is_naam(*p, naam) || (p->meer() && std::binary_search(dubbelen_.begin(), dubbelen_.end(), naam)));
  }
  // The entry `naam` finds: the name itself when it is there, else the first in sort order of
  // those that differ from it only in letter case; none when there is neither.
  std::optional<std::string_view> zoeken(std::string_view naam, std::string_view vouw) const {
    const Plek* p = plek_van(vouw);
    if (!p) return std::nullopt;
    if (p->meer() && std::binary_search(dubbelen_.begin(), dubbelen_.end(), naam)) return naam;
    return this->naam(*p);
  }

 private:
  // A place holds what a lookup compares: the hash, the folded name's first bytes (a film's
  // whole name), and for a short plain name its capitals, which with the folded name make the name
  // itself. A lookup of a film touches its place and nothing else. A place whose folded name is
  // empty is free (no entry has one).
  struct Plek {
    static constexpr std::uint16_t kMeer = 0x8000;     // in naam_lengte: more entries share the folded name
    static constexpr std::uint16_t kPatroon = 0x4000;  // in naam_lengte: `hoofdletters` makes the name
    static constexpr std::size_t kKort = 14;
    std::uint32_t hash = 0;  // the upper half of the folded name's hash
    std::uint32_t sleutel = 0, naam = 0;  // offsets in tekst_
    std::uint16_t sleutel_lengte = 0, naam_lengte = 0;
    std::uint16_t hoofdletters = 0;  // the places of the name's capitals A-Z, one bit each
    char kort[kKort] = {};           // the folded name's first bytes
    bool meer() const { return (naam_lengte & kMeer) != 0; }
  };
  static_assert(sizeof(Plek) == 32);
  // The places of a plain name's capitals; none when the name is longer than the pattern holds or
  // not plain ASCII.
  static std::optional<std::uint16_t> hoofdletterpatroon(std::string_view naam) {
    if (naam.size() > 16) return std::nullopt;
    std::uint16_t m = 0;
    for (std::size_t i = 0; i < naam.size(); ++i) {
      const auto c = static_cast<unsigned char>(naam[i]);
      if (c >= 0x80) return std::nullopt;
      if (c >= 'A' && c <= 'Z') m = static_cast<std::uint16_t>(m | (1u << i));
    }
    return m;
  }
  void naam_zetten(Plek& p, std::uint32_t plek, std::string_view naam) {
    p.naam = plek;
    p.naam_lengte = static_cast<std::uint16_t>(naam.size() | (p.naam_lengte & Plek::kMeer));
    const auto patroon = hoofdletterpatroon(naam);
    if (patroon && naam.size() == p.sleutel_lengte) {
      p.hoofdletters = *patroon;
      p.naam_lengte |= Plek::kPatroon;
    }
  }
  bool sleutel_gelijk(const Plek& p, std::string_view vouw) const {
    if (p.sleutel_lengte != vouw.size()) return false;
    const std::size_t kort = std::min(vouw.size(), Plek::kKort);
    if (std::memcmp(p.kort, vouw.data(), kort) != 0) return false;
    return vouw.size() <= Plek::kKort ||
           std::memcmp(tekst_.data() + p.sleutel + kort, vouw.data() + kort, vouw.size() - kort) == 0;
  }
  // Whether the place's entry is named `naam`, whose folded name is the place's.
  bool is_naam(const Plek& p, std::string_view naam) const {
    // A plain name folds byte by byte: of the same folded name it is the one with its capitals.
    if (p.naam_lengte & Plek::kPatroon)
      if (const auto patroon = hoofdletterpatroon(naam)) return naam.size() == p.sleutel_lengte && *patroon == p.hoofdletters;
    return this->naam(p) == naam;
  }
  std::string_view naam(const Plek& p) const {
    return std::string_view(tekst_.data() + p.naam, p.naam_lengte & static_cast<std::uint16_t>(~(Plek::kMeer | Plek::kPatroon)));
  }
  const Plek* plek_van(std::string_view vouw) const {
    if (plekken_.empty() || vouw.empty()) return nullptr;
    const std::uint64_t h = Naamhash{}(vouw);
    for (std::size_t k = h & masker_;; k = (k + 1) & masker_) {
      const Plek& p = plekken_[k];
      if (p.sleutel_lengte == 0) return nullptr;
      if (p.hash == static_cast<std::uint32_t>(h >> 32) && sleutel_gelijk(p, vouw)) return &p;
    }
  }
  std::uint32_t opslaan(std::string_view t) {
    const auto plek = static_cast<std::uint32_t>(tekst_.size());
    tekst_.append(t);
    return plek;
  }
  std::string tekst_;
  std::vector<Plek> plekken_;
  std::size_t masker_ = 0;
  std::vector<std::string> dubbelen_;  // the names of entries whose folded name another shares
};

struct Lijsten {
  std::unordered_map<std::string, Maplijst, Naamhash, std::equal_to<>> mappen;
  // Folders being listed beside the program, and their listings to come, in that order.
  std::vector<std::string> vooraf;
  std::future<std::vector<Maplijst>> vooraf_lijsten;
  // The folders asked last: the lookups of one file ask the same few folders pipe after pipe
  // (the video folder, the one beside it, the file's own).
  static constexpr std::size_t kRecent = 4;
  std::array<std::pair<std::string, const Maplijst*>, kRecent> recent{};
  std::size_t volgende_recent = 0;
  // Room for a folded name, reused.
  std::string vouw;
};

Lijsten*& actieve_lijsten() {
  static Lijsten* actief = nullptr;
  return actief;
}

long& lijsten_gelezen() {
  static long n = 0;
  return n;
}

QStringList map_inhoud(const QDir& dir) {
  ++lijsten_gelezen();
  return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Takes over the listings made beside the program (waiting for them), or lets them go.
void vooraf_overnemen(Lijsten& l, bool houden) {
  if (!l.vooraf_lijsten.valid()) return;
  std::vector<Maplijst> lijsten = l.vooraf_lijsten.get();
  for (size_t i = 0; houden && i < lijsten.size() && i < l.vooraf.size(); ++i) {
    ++lijsten_gelezen();
    l.mappen.try_emplace(l.vooraf[i], std::move(lijsten[i]));
  }
  l.vooraf.clear();
}

const Maplijst& maplijst(Lijsten& l, const std::string& map) {
  for (const auto& [naam, lijst] : l.recent)
    if (lijst && naam == map) return *lijst;
  const Maplijst& lijst = [&]() -> const Maplijst& {
    if (std::find(l.vooraf.begin(), l.vooraf.end(), map) != l.vooraf.end()) vooraf_overnemen(l, true);
    const auto it = l.mappen.find(map);
    if (it != l.mappen.end()) return it->second;
    ++lijsten_gelezen();
    return l.mappen.try_emplace(map, map).first->second;
  }();
  l.recent[l.volgende_recent] = {map, &lijst};
  l.volgende_recent = (l.volgende_recent + 1) % Lijsten::kRecent;
  return lijst;
}

}  // namespace

Maplijsten::Maplijsten() : eigen_(actieve_lijsten() == nullptr) {
  if (eigen_) actieve_lijsten() = new Lijsten;
}

Maplijsten::~Maplijsten() {
  if (!eigen_) return;
  delete actieve_lijsten();
  actieve_lijsten() = nullptr;
}

void Maplijsten::vergeten() {
  if (Lijsten* l = actieve_lijsten()) {
    vooraf_overnemen(*l, false);
    l->recent = {};
    l->mappen.clear();
  }
}

void Maplijsten::vooraf_lezen(std::vector<std::string> mappen) {
  Lijsten* l = actieve_lijsten();
  if (!l) return;
  vooraf_overnemen(*l, true);
  // Each folder once, and none that is listed already.
  std::vector<std::string> nieuw;
  for (std::string& map : mappen)
    if (!l->mappen.contains(map) && std::find(nieuw.begin(), nieuw.end(), map) == nieuw.end()) nieuw.push_back(std::move(map));
  if (nieuw.empty()) return;
  try {
    l->vooraf_lijsten = std::async(std::launch::async, [mappen = nieuw] {
      std::vector<Maplijst> lijsten;
      lijsten.reserve(mappen.size());
      for (const std::string& map : mappen) lijsten.emplace_back(map);
      return lijsten;
    });
  } catch (const std::system_error&) {
    return;  // no thread to spare: each folder is listed when it is first asked, as without
  }
  l->vooraf = std::move(nieuw);
}

long maplijsten_gelezen() { return lijsten_gelezen(); }

namespace {

std::optional<std::string> zoek_in_lijst(const Maplijst& lijst, const std::string& map, const std::string& naam) {
  std::string vouw;
  vouwen(naam, vouw);
  const auto gevonden = lijst.zoeken(naam, vouw);
  if (!gevonden) return std::nullopt;
  return pad_samenvoegen(map, std::string(*gevonden));
}

}  // namespace

std::optional<std::string> zoek_zonder_hoofdletters(const std::string& map, const std::string& naam) {
  if (veilige_bestandsnaam(naam)) {
    if (Lijsten* l = actieve_lijsten()) return zoek_in_lijst(maplijst(*l, map), map, naam);
    // By the names the file system holds, whatever their bytes: the name as given first, else one
    // listing of the folder.
    const std::string pad = pad_samenvoegen(map, naam);
    struct stat st {};
    if (::stat(pad.c_str(), &st) == 0) return pad;
    return zoek_in_lijst(Maplijst(map), map, naam);
  }
  const QString q = QString::fromStdString(naam);
  const QDir dir(QString::fromStdString(map.empty() ? std::string(".") : map));
  if (QFileInfo::exists(dir.filePath(q))) return pad_samenvoegen(map, naam);
  for (const QString& item : map_inhoud(dir)) {
    if (item.compare(q, Qt::CaseInsensitive) == 0) return pad_samenvoegen(map, item.toStdString());
  }
  return std::nullopt;
}

bool naam_in_map(const std::string& map, std::string_view naam, bool letters_negeren) {
  // Asked for every pipe of a file: each character looked for at once through the name.
  constexpr auto npos = std::string_view::npos;
  if (naam.empty() || naam == "." || naam == ".." || naam.find('/') != npos || naam.find('\\') != npos ||
      naam.find('\0') != npos)
    return false;
  Lijsten* l = actieve_lijsten();
  if (!l) {
    const auto gevonden = zoek_zonder_hoofdletters(map, std::string(naam));
    return gevonden && (letters_negeren || std::string_view(*gevonden).ends_with(naam));
  }
  const Maplijst& lijst = maplijst(*l, map);
  // A file without films beside it asks its empty folders for every pipe.
  if (lijst.leeg()) return false;
  // In any letter case the folded name alone answers: the name itself, when there, has it too.
  vouwen(naam, l->vouw);
  return letters_negeren ? lijst.bevat_gevouwen(l->vouw) : lijst.bevat(naam, l->vouw);
}

std::optional<std::string> zoek_in_bewaarde_lijst(const std::string& map, const std::string& naam) {
  if (!veilige_bestandsnaam(naam)) return std::nullopt;
  struct Bewaard {
    Lijsten lijsten;
    std::unordered_map<std::string, std::pair<long long, long long>> tijden;
  };
  static Bewaard b;
  static std::mutex m;
  std::lock_guard slot(m);
  struct stat st {};
  if (::stat(map.empty() ? "." : map.c_str(), &st) != 0) return std::nullopt;
  // A folder whose entries changed has another modification time: its listing is read again.
  const std::pair<long long, long long> tijd{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  const auto it = b.tijden.find(map);
  if (it == b.tijden.end() || it->second != tijd) {
    b.lijsten.recent = {};
    b.lijsten.mappen.erase(map);
    b.tijden[map] = tijd;
  }
  return zoek_in_lijst(maplijst(b.lijsten, map), map, naam);
}

std::string bestaand_pad(const std::string& map, const std::string& naam) {
  return zoek_zonder_hoofdletters(map, naam).value_or(pad_samenvoegen(map, naam));
}

bool veilige_bestandsnaam(const std::string& naam) {
  if (naam.empty() || naam == "." || naam == "..") return false;
  return naam.find('/') == std::string::npos && naam.find('\\') == std::string::npos &&
         naam.find('\0') == std::string::npos;
}

bool programma_starten(const std::string& programma, const std::vector<std::string>& argumenten) {
  QStringList args;
  for (const auto& a : argumenten) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(programma), args);
}

SchijfGegevens schijf_uit_mountinfo(const std::string& mountinfo, const std::string& pad) {
  SchijfGegevens beste;
  size_t beste_lengte = 0;
  bool gevonden = false;
  // Every opening asks several times: the table is split in place, without a stream.
  constexpr std::string_view kWit = " \t\r\v\f";
  std::vector<std::string_view> velden;
  std::string_view rest = mountinfo;
  while (!rest.empty()) {
    const size_t eind = rest.find('\n');
    const std::string_view regel = rest.substr(0, eind);
    rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
    velden.clear();
    for (size_t b = regel.find_first_not_of(kWit); b != std::string_view::npos; b = regel.find_first_not_of(kWit, b)) {
      const size_t e = std::min(regel.find_first_of(kWit, b), regel.size());
      velden.push_back(regel.substr(b, e - b));
      b = e;
    }
    // id, parent, numbers, root, mount point and options; then optional fields up to "-", and
    // after it the file system, the source and its options
    if (velden.size() < 6) continue;
    const std::string_view opties = velden[5];
    size_t i = 6;
    while (i < velden.size() && velden[i] != "-") ++i;
    const auto na_streep = [&](size_t k) { return i + k < velden.size() ? velden[i + k] : std::string_view(); };
    const std::string_view fstype = na_streep(1), bron = na_streep(2);
    const std::string mountpunt = mount_ontsnapping_weg(std::string(velden[4]));
    if (!onder_map(pad, mountpunt) || (gevonden && mountpunt.size() < beste_lengte)) continue;
    gevonden = true;
    beste_lengte = mountpunt.size();
    const bool alleen_lezen = opties.starts_with("ro") && (opties.size() == 2 || opties[2] == ',');
    SchijfGegevens g;
    g.wortel = met_scheidingsteken(mountpunt);
    if (fstype == "iso9660" || fstype == "udf")
      g.type = alleen_lezen ? schijf_cdrom : schijf_verwisselbaar;
    else if (fstype == "nfs" || fstype == "nfs4" || fstype == "cifs" || fstype == "smb3" || fstype == "smbfs" ||
             fstype == "fuse.sshfs" || fstype == "9p")
      g.type = schijf_netwerk;
    else if (fstype == "tmpfs" || fstype == "ramfs")
      g.type = schijf_ramdisk;
    else if (fstype == "vfat" || fstype == "exfat")
      g.type = schijf_verwisselbaar;
    else
      g.type = schijf_vast;
    g.label = std::string(bron);  // device; replaced by its label below where one is known
    beste = g;
  }
  return beste;
}

SchijfGegevens schijf_gegevens(const std::string& pad) {
  if (schijfbron()) return schijfbron()(pad);
  // Read with the system's own calls: the first use of a stream or of Qt's file information
  // cost a file's first opening more than all its later questions together.
  std::string mountinfo;
  if (const int fd = platform::bestand_openen("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC); fd >= 0) {
    char buf[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      mountinfo.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
  }
  std::string echt;
  if (char* r = ::realpath(pad.c_str(), nullptr)) {
    echt = r;
    std::free(r);
  } else {
    echt = QDir::cleanPath(QString::fromStdString(pad)).toStdString();
  }
  SchijfGegevens g = schijf_uit_mountinfo(mountinfo, echt);
  g.label = g.label.rfind("/dev/", 0) == 0 ? volumelabel(g.label) : std::string{};
  if (g.wortel.empty()) g.wortel = "/";
  return g;
}

void schijf_gegevens_instellen(std::function<SchijfGegevens(const std::string&)> bron) {
  schijfbron() = std::move(bron);
}

}  // namespace platform
