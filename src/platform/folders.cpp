#include "platform/folders.h"
#include "platform/bewaarde_maplijst.h"
#include "platform/herstel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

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
  QDir labels(QStringLiteral("/dev/disk/by-label"));
  if (!labels.exists()) return {};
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

bool map_bestaat(const std::string& pad) { return QFileInfo(QString::fromStdString(pad)).isDir(); }

bool bestand_bestaat(const std::string& pad) { return QFileInfo(QString::fromStdString(pad)).isFile(); }

bool map_maken(const std::string& pad) { return QDir().mkpath(QString::fromStdString(pad)); }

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
    fout = p + ": geen eigen map (een koppeling of geen map)";
    return false;
  }
  if (st.st_uid != ::getuid()) {
    fout = p + ": de map is van een andere gebruiker";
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

// A set of names in one block of text with an open table over it: a lookup costs a hash and
// mostly one place in the table, whose stored hash answers most misses without a comparison; a
// folder of thousands of films is let go of as a few blocks. Each name may carry a second one
// (by a case-folded name: the entry of the listing it stands for).
class Naamtabel {
 public:
  // Adds `naam` with `waarde`; a name already there keeps its value unless `vervangen` says
  // the new one goes before it.
  template <class Vervangen>
  void toevoegen(std::string_view naam, std::string_view waarde, Vervangen vervangen) {
    if ((ingangen_.size() + 1) * 2 > plekken_.size()) groeien();
    const std::uint64_t h = Naamhash{}(naam);
    for (std::size_t i = h & masker_;; i = (i + 1) & masker_) {
      Plek& p = plekken_[i];
      if (p.ingang == 0) {
        const std::size_t plek = opslaan(naam);
        ingangen_.push_back({plek, opslaan(waarde), static_cast<std::uint32_t>(naam.size()),
                             static_cast<std::uint32_t>(waarde.size())});
        p = {static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(ingangen_.size()),
             static_cast<std::uint32_t>(plek), static_cast<std::uint32_t>(naam.size())};
        return;
      }
      if (p.hash == static_cast<std::uint32_t>(h >> 32) && sleutel(p) == naam) {
        Ingang& e = ingangen_[p.ingang - 1];
        if (vervangen(waarde, std::string_view(tekst_.data() + e.waarde, e.waarde_lengte))) {
          e.waarde = opslaan(waarde);
          e.waarde_lengte = static_cast<std::uint32_t>(waarde.size());
        }
        return;
      }
    }
  }
  // The value of `naam`, or none when it is not there.
  std::optional<std::string_view> zoeken(std::string_view naam) const {
    const Plek* p = plek_van(naam);
    if (!p) return std::nullopt;
    const Ingang& e = ingangen_[p->ingang - 1];
    return std::string_view(tekst_.data() + e.waarde, e.waarde_lengte);
  }
  // Whether `naam` is there: the table's place and the name's text, nothing more.
  bool bevat(std::string_view naam) const { return plek_van(naam) != nullptr; }

 private:
  // The name's place in the text is kept beside its hash: a lookup compares the name without a
  // look at its entry.
  struct Plek {
    std::uint32_t hash = 0;    // the upper half of the name's hash
    std::uint32_t ingang = 0;  // 1-based; 0: free
    std::uint32_t naam = 0, lengte = 0;  // the name in tekst_
  };
  struct Ingang {
    std::size_t naam, waarde;  // offsets in tekst_
    std::uint32_t naam_lengte, waarde_lengte;
  };
  std::string_view sleutel(const Plek& p) const { return std::string_view(tekst_.data() + p.naam, p.lengte); }
  const Plek* plek_van(std::string_view naam) const {
    if (plekken_.empty()) return nullptr;
    const std::uint64_t h = Naamhash{}(naam);
    for (std::size_t i = h & masker_;; i = (i + 1) & masker_) {
      const Plek& p = plekken_[i];
      if (p.ingang == 0) return nullptr;
      if (p.hash == static_cast<std::uint32_t>(h >> 32) && sleutel(p) == naam) return &p;
    }
  }
  std::size_t opslaan(std::string_view t) {
    const std::size_t plek = tekst_.size();
    tekst_.append(t);
    return plek;
  }
  void groeien() {
    const std::size_t n = plekken_.empty() ? 64 : plekken_.size() * 2;
    std::vector<Plek> oud = std::exchange(plekken_, std::vector<Plek>(n));
    masker_ = n - 1;
    for (const Plek& p : oud) {
      if (p.ingang == 0) continue;
      std::size_t i = Naamhash{}(sleutel(p)) & masker_;
      while (plekken_[i].ingang != 0) i = (i + 1) & masker_;
      plekken_[i] = p;
    }
  }
  std::string tekst_;
  std::vector<Ingang> ingangen_;
  std::vector<Plek> plekken_;
  std::size_t masker_ = 0;
};

// The entries of one folder: the names as they are, and by case-folded name the first entry of
// the listing with that name.
struct Maplijst {
  Naamtabel namen;
  Naamtabel gevouwen;
};

struct Lijsten {
  std::unordered_map<std::string, Maplijst, Naamhash, std::equal_to<>> mappen;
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

// A name in the form letter case is ignored by: plain ASCII is folded byte by byte, anything
// else by Unicode's case folding.
std::string gevouwen(const std::string& naam) {
  std::string uit = naam;
  for (char& c : uit) {
    if (static_cast<unsigned char>(c) >= 0x80) return QString::fromStdString(naam).toCaseFolded().toStdString();
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return uit;
}

const Maplijst& nieuwe_maplijst(Lijsten& l, const std::string& map) {
  Maplijst lijst;
  // The names alone, without a look at each entry: a folder of thousands of films is read in one go.
  ++lijsten_gelezen();
  if (DIR* d = ::opendir(map.empty() ? "." : map.c_str())) {
    const auto nooit = [](std::string_view, std::string_view) { return false; };
    // Of names that differ only in letter case, the same one is found whatever the folder's order.
    const auto kleinste = [](std::string_view nieuw, std::string_view oud) { return nieuw < oud; };
    while (const dirent* e = ::readdir(d)) {
      const std::string_view naam = e->d_name;
      if (naam == "." || naam == "..") continue;
      lijst.gevouwen.toevoegen(gevouwen(std::string(naam)), naam, kleinste);
      lijst.namen.toevoegen(naam, {}, nooit);
    }
    ::closedir(d);
  }
  return l.mappen.emplace(map, std::move(lijst)).first->second;
}

const Maplijst& maplijst(Lijsten& l, const std::string& map) {
  for (const auto& [naam, lijst] : l.recent)
    if (lijst && naam == map) return *lijst;
  const Maplijst& lijst = [&]() -> const Maplijst& {
    const auto it = l.mappen.find(map);
    if (it != l.mappen.end()) return it->second;
    return nieuwe_maplijst(l, map);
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
    l->recent = {};
    l->mappen.clear();
  }
}

long maplijsten_gelezen() { return lijsten_gelezen(); }

namespace {

std::optional<std::string> zoek_in_lijst(const Maplijst& lijst, const std::string& map, const std::string& naam) {
  if (lijst.namen.bevat(naam)) return pad_samenvoegen(map, naam);
  const auto gevonden = lijst.gevouwen.zoeken(gevouwen(naam));
  if (!gevonden) return std::nullopt;
  return pad_samenvoegen(map, std::string(*gevonden));
}

}  // namespace

std::optional<std::string> zoek_zonder_hoofdletters(const std::string& map, const std::string& naam) {
  if (Lijsten* l = actieve_lijsten(); l && veilige_bestandsnaam(naam)) return zoek_in_lijst(maplijst(*l, map), map, naam);
  const QString q = QString::fromStdString(naam);
  const QDir dir(QString::fromStdString(map.empty() ? std::string(".") : map));
  if (QFileInfo::exists(dir.filePath(q))) return pad_samenvoegen(map, naam);
  for (const QString& item : map_inhoud(dir)) {
    if (item.compare(q, Qt::CaseInsensitive) == 0) return pad_samenvoegen(map, item.toStdString());
  }
  return std::nullopt;
}

bool naam_in_map(const std::string& map, std::string_view naam, bool letters_negeren) {
  if (naam.empty() || naam == "." || naam == ".." ||
      std::any_of(naam.begin(), naam.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }))
    return false;
  Lijsten* l = actieve_lijsten();
  if (!l) {
    const auto gevonden = zoek_zonder_hoofdletters(map, std::string(naam));
    return gevonden && (letters_negeren || std::string_view(*gevonden).ends_with(naam));
  }
  const Maplijst& lijst = maplijst(*l, map);
  // In any letter case the folded name alone answers: the name itself, when there, has it too.
  if (!letters_negeren) return lijst.namen.bevat(naam);
  std::string& vouw = l->vouw;
  vouw.assign(naam);
  for (char& c : vouw) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      vouw = gevouwen(std::string(naam));
      break;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lijst.gevouwen.bevat(vouw);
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
  std::istringstream in(mountinfo);
  std::string regel;
  while (std::getline(in, regel)) {
    std::istringstream velden(regel);
    std::string id, ouder, nummers, wortel, mountpunt, opties;
    if (!(velden >> id >> ouder >> nummers >> wortel >> mountpunt >> opties)) continue;
    std::string w;
    while (velden >> w && w != "-") {
    }
    std::string fstype, bron, superopties;
    velden >> fstype >> bron >> superopties;
    mountpunt = mount_ontsnapping_weg(mountpunt);
    if (!onder_map(pad, mountpunt) || (gevonden && mountpunt.size() < beste_lengte)) continue;
    gevonden = true;
    beste_lengte = mountpunt.size();
    const bool alleen_lezen = opties.rfind("ro", 0) == 0 && (opties.size() == 2 || opties[2] == ',');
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
    g.label = bron;  // device; replaced by its label below where one is known
    beste = g;
  }
  return beste;
}

SchijfGegevens schijf_gegevens(const std::string& pad) {
  if (schijfbron()) return schijfbron()(pad);
  std::ifstream f("/proc/self/mountinfo");
  std::stringstream ss;
  ss << f.rdbuf();
  QString echt = QFileInfo(QString::fromStdString(pad)).canonicalFilePath();
  if (echt.isEmpty()) echt = QDir::cleanPath(QString::fromStdString(pad));
  SchijfGegevens g = schijf_uit_mountinfo(ss.str(), echt.toStdString());
  g.label = g.label.rfind("/dev/", 0) == 0 ? volumelabel(g.label) : std::string{};
  if (g.wortel.empty()) g.wortel = "/";
  return g;
}

void schijf_gegevens_instellen(std::function<SchijfGegevens(const std::string&)> bron) {
  schijfbron() = std::move(bron);
}

}  // namespace platform
