#include "platform/settings.h"
#include "platform/deur.h"
#include "platform/settings_schrijven.h"

#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace platform {
namespace {

struct Sectie {
  std::string naam;
  std::vector<std::pair<std::string, std::string>> sleutels;
  std::pair<std::string, std::string>* zoek(const std::string& sleutel) {
    for (auto& kv : sleutels)
      if (gelijk_zonder_hoofdletters(kv.first, sleutel)) return &kv;
    return nullptr;
  }
};

struct Toepassing {
  std::vector<Sectie> secties;
  // The file was refused (a pipe, a device, larger than a settings file can be): its settings are
  // the defaults, and it is not written over.
  bool geweigerd = false;
  // The file on disk holds these settings byte for byte as they are written (read so, or written
  // last), and stands as it stood then: which file, its size, its time of change.
  bool op_schijf = false;
  dev_t apparaat = 0;
  ino_t inode = 0;
  off_t grootte = 0;
  timespec gewijzigd{};
  Sectie* zoek(const std::string& sectie) {
    for (auto& s : secties)
      if (gelijk_zonder_hoofdletters(s.naam, sectie)) return &s;
    return nullptr;
  }
};

// Drivers read and write settings from their exchange threads: one lock over the cache.
std::recursive_mutex& instellingenslot() {
  static std::recursive_mutex m;
  return m;
}

std::string& gekozen_instellingenmap() {
  static std::string map;
  static const bool herstel = platform::herstel_aanmelden([] { map.clear(); });
  (void)herstel;
  return map;
}

std::map<std::string, std::unique_ptr<Toepassing>>& cache() {
  static std::map<std::string, std::unique_ptr<Toepassing>> c;
  static const bool herstel = platform::herstel_aanmelden([] { c.clear(); });
  (void)herstel;
  return c;
}

// Bytes that would break the line structure of the INI file are written as %XX.
std::string coderen(const std::string& s, bool is_naam) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    const bool speciaal = c < 0x20 || c == '%' || c == 0x7F || (is_naam && (c == '=' || c == '[' || c == ']'));
    if (speciaal) {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

int hexwaarde(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string decoderen(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      const int h = hexwaarde(s[i + 1]);
      const int l = hexwaarde(s[i + 2]);
      if (h >= 0 && l >= 0) {
        out.push_back(static_cast<char>(h * 16 + l));
        i += 2;
        continue;
      }
    }
    out.push_back(s[i]);
  }
  return out;
}

std::set<std::string>& besloten() {
  static std::set<std::string> namen;
  static const bool herstel = platform::herstel_aanmelden([] { namen.clear(); });
  (void)herstel;
  return namen;
}

// A refused settings file's message, waiting to be told outside the lock.
std::string& leesmelding() {
  static std::string m;
  static const bool herstel = platform::herstel_aanmelden([] { m.clear(); });
  (void)herstel;
  return m;
}

// Tells a refused settings file once, outside the settings' lock.
void leesmelding_tonen() {
  std::string tekst;
  {
    std::lock_guard slot_vast(instellingenslot());
    tekst = std::exchange(leesmelding(), std::string());
  }
  if (!tekst.empty()) MsgBox(tekst, vbOKOnly | vbExclamation);
}

std::string bestandspad(const std::string& app) {
  return bestaand_pad(settings_map(), coderen(app, true) + ".ini");
}

// The settings file's text for `t`, as it is written.
std::string inhoud_van(const Toepassing& t) {
  std::string inhoud;
  for (const auto& s : t.secties) {
    inhoud += "[" + coderen(s.naam, true) + "]\n";
    for (const auto& [k, v] : s.sleutels) inhoud += coderen(k, true) + "=" + coderen(v, false) + "\n";
    inhoud += "\n";
  }
  return inhoud;
}

// Notes the file at `pad` as holding `t` as it is written, where it stands as a regular file (a
// link to one is replaced by the file when written, as ever).
void op_schijf_noteren(Toepassing& t, const std::string& pad) {
  struct stat st {};
  t.op_schijf = ::lstat(pad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (!t.op_schijf) return;
  t.apparaat = st.st_dev;
  t.inode = st.st_ino;
  t.grootte = st.st_size;
  t.gewijzigd = st.st_mtim;
}

Toepassing& laden(const std::string& app) {
  const std::string sleutel = cp1252_kleine_letters(app);
  auto& c = cache();
  auto it = c.find(sleutel);
  if (it != c.end()) return *it->second;
  auto t = std::make_unique<Toepassing>();
  // Through the door: a pipe under the name does not hold the program's start, a device or a file
  // of gigabytes is not taken; the refusal is told once, after the lock is let go.
  const std::string pad = bestandspad(app);
  Weigering w = Weigering::geen;
  if (const auto gelezen = bytes_lezen(pad, Leessoort::instellingen, &w)) {
    const std::string& alles = gelezen->inhoud;
    Sectie* huidig = nullptr;
    for (size_t begin = 0; begin < alles.size();) {
      const size_t lf = alles.find('\n', begin);
      const size_t eind = lf == std::string::npos ? alles.size() : lf;
      std::string regel = alles.substr(begin, eind - begin);
      begin = eind + 1;
      if (!regel.empty() && regel.back() == '\r') regel.pop_back();
      if (regel.empty()) continue;
      if (regel.front() == '[' && regel.back() == ']') {
        const std::string naam = decoderen(regel.substr(1, regel.size() - 2));
        huidig = t->zoek(naam);
        if (!huidig) {
          t->secties.push_back({naam, {}});
          huidig = &t->secties.back();
        }
        continue;
      }
      const auto is = regel.find('=');
      if (!huidig || is == std::string::npos) continue;
      const std::string k = decoderen(regel.substr(0, is));
      const std::string v = decoderen(regel.substr(is + 1));
      if (auto* kv = huidig->zoek(k))
        kv->second = v;
      else
        huidig->sleutels.emplace_back(k, v);
    }
    if (inhoud_van(*t) == alles) op_schijf_noteren(*t, pad);
    if (t->op_schijf && t->grootte != static_cast<off_t>(alles.size())) t->op_schijf = false;
  } else if (w != Weigering::niet_te_openen) {
    t->geweigerd = true;
    leesmelding() = weigering_melding(pad, w);
  }
  auto& ref = *t;
  c.emplace(sleutel, std::move(t));
  return ref;
}

std::function<int(std::string_view)>& schrijfstap() {
  static std::function<int(std::string_view)> h;
  static const bool herstel = platform::herstel_aanmelden([] { h = nullptr; });
  (void)herstel;
  return h;
}
// 0, or the failure a test makes the step `naam` have.
int stapfout(std::string_view naam) { return schrijfstap() ? schrijfstap()(naam) : 0; }

std::function<std::string(const std::string&, int)>& meldingtekst() {
  static std::function<std::string(const std::string&, int)> m;
  static const bool herstel = platform::herstel_aanmelden([] { m = nullptr; });
  (void)herstel;
  return m;
}

// A failed write has been told and no write has succeeded since: the next failure stays silent,
// so that a window saving twenty settings on closing shows one box, not twenty.
bool& gemeld() {
  static bool g = false;
  static const bool herstel = platform::herstel_aanmelden([] { g = false; });
  (void)herstel;
  return g;
}

// The outcome of a write, told once when it failed; the box is shown outside the settings' lock,
// so that a driver's thread reading a setting meanwhile does not wait for the user.
struct Schrijfuitkomst {
  std::string pad;
  int fout = 0;
};

// Writes all of `data`, a part of at most 8 KB per call, each call checked.
int alles_schrijven_instellingen(int fd, std::string_view data) {
  constexpr size_t kDeel = 8192;
  size_t klaar = 0;
  while (klaar < data.size()) {
    if (const int f = stapfout("schrijven")) return f;
    const ssize_t r = ::write(fd, data.data() + klaar, std::min(kDeel, data.size() - klaar));
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (r == 0) return EIO;
    klaar += static_cast<size_t>(r);
  }
  return 0;
}

// The file written whole beside the old one, flushed to the disk, then renamed over it: a full
// disk or any other failure leaves the old file as it was. 0, or the reason.
int bestand_schrijven(const std::string& pad, const std::string& inhoud, bool besloten_bestand) {
  const std::string nieuw = pad + ".nieuw";
  struct stat st {};
  mode_t modus = 0;
  if (::stat(pad.c_str(), &st) == 0) {
    // A file the user made read-only stays as it is; so does one in a read-only folder.
    if (!S_ISREG(st.st_mode)) return EISDIR;
    if ((st.st_mode & S_IWUSR) == 0 || ::access(pad.c_str(), W_OK) != 0) return EACCES;
    modus = st.st_mode & 07777;
  } else {
    const mode_t masker = ::umask(0);
    ::umask(masker);
    modus = 0666 & ~masker;
  }
  if (besloten_bestand) modus = S_IRUSR | S_IWUSR;
  const int fd = platform::bestand_openen(nieuw, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return errno;
  int fout = alles_schrijven_instellingen(fd, inhoud);
  if (fout == 0 && ::fchmod(fd, modus) != 0) fout = errno;
  if (fout == 0) fout = stapfout("fsync");
  if (fout == 0 && ::fsync(fd) != 0) fout = errno;
  if (::close(fd) != 0 && fout == 0) fout = errno;
  if (fout == 0) fout = stapfout("hernoemen");
  if (fout == 0 && ::rename(nieuw.c_str(), pad.c_str()) != 0) fout = errno;
  if (fout != 0) {
    ::unlink(nieuw.c_str());
    return fout;
  }
  const std::string map = pad.substr(0, pad.find_last_of('/') == std::string::npos ? 0 : pad.find_last_of('/'));
  const int d = map_openen(map);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
  return 0;
}

Schrijfuitkomst opslaan(const std::string& app, Toepassing& t) {
  t.op_schijf = false;
  const std::string map = settings_map();
  QDir().mkpath(QString::fromStdString(map));
  const std::string inhoud = inhoud_van(t);
  const std::string pad = bestandspad(app);
  // a file refused when it was read has been told, and is not written over
  if (t.geweigerd) {
    gemeld() = true;
    return {pad, EINVAL};
  }
  // a folder the user made read-only is refused as a read-only file is
  struct stat mst {};
  int fout = ::stat(map.c_str(), &mst) == 0 && (mst.st_mode & S_IWUSR) == 0 ? EACCES : 0;
  if (fout == 0) fout = bestand_schrijven(pad, inhoud, besloten().count(cp1252_kleine_letters(app)) > 0);
  if (fout == 0) op_schijf_noteren(t, pad);
  return {pad, fout};
}

// Whether writing `t` again would leave the file as it is: it holds `t` byte for byte and stands
// as it stood, with the mode a write gives it, and the write would not be refused (a read-only
// file or folder is refused and told as before).
bool schrijven_overbodig(const std::string& app, const Toepassing& t) {
  if (!t.op_schijf || t.geweigerd) return false;
  const std::string pad = bestandspad(app);
  struct stat st {};
  if (::lstat(pad.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != t.apparaat || st.st_ino != t.inode ||
      st.st_size != t.grootte || st.st_mtim.tv_sec != t.gewijzigd.tv_sec || st.st_mtim.tv_nsec != t.gewijzigd.tv_nsec)
    return false;
  if ((st.st_mode & S_IWUSR) == 0 || ::access(pad.c_str(), W_OK) != 0) return false;
  if (besloten().count(cp1252_kleine_letters(app)) > 0 && (st.st_mode & 07777) != (S_IRUSR | S_IWUSR)) return false;
  const std::string map = settings_map();
  struct stat mst {};
  return ::stat(map.c_str(), &mst) == 0 && (mst.st_mode & S_IWUSR) != 0 && ::access(map.c_str(), W_OK) == 0;
}

bool afgerond(const Schrijfuitkomst& u) {
  std::string tekst;
  {
    std::lock_guard slot_vast(instellingenslot());
    if (u.fout == 0) {
      gemeld() = false;
      return true;
    }
    if (gemeld()) return false;
    gemeld() = true;
    tekst = meldingtekst() ? meldingtekst()(u.pad, u.fout)
                           : "De instellingen konden niet worden opgeslagen: " + platform::pad_als_tekst(u.pad) + ": " + std::strerror(u.fout);
  }
  MsgBox(tekst, vbOKOnly | vbExclamation);
  return false;
}

}  // namespace

std::string settings_map() {
  std::lock_guard slot_vast(instellingenslot());
  if (!gekozen_instellingenmap().empty()) return gekozen_instellingenmap();
  std::string basis = omgeving("XDG_CONFIG_HOME");
  if (basis.empty()) {
    const std::string home = omgeving("HOME");
    basis = home.empty() ? temp_pad() + ".config" : pad_samenvoegen(home, ".config");
  }
  return pad_samenvoegen(basis, "Kavorint");
}

void settings_map_instellen(const std::string& map) {
  std::lock_guard slot_vast(instellingenslot());
  gekozen_instellingenmap() = map;
  cache().clear();
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& standaard) {
  std::string uit = standaard;
  {
    std::lock_guard slot_vast(instellingenslot());
    auto& t = laden(app);
    if (auto* s = t.zoek(section))
      if (auto* kv = s->zoek(key)) uit = kv->second;
  }
  leesmelding_tonen();
  return uit;
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& waarde) {
  std::unique_lock slot_vast(instellingenslot());
  auto& t = laden(app);
  Sectie* s = t.zoek(section);
  if (!s) {
    t.secties.push_back({section, {}});
    s = &t.secties.back();
  }
  auto* kv = s->zoek(key);
  // the file holds the value already: a write would give the same file (and flush it to the disk)
  if (kv && kv->second == waarde && schrijven_overbodig(app, t)) {
    slot_vast.unlock();
    leesmelding_tonen();
    return afgerond({bestandspad(app), 0});
  }
  if (kv)
    kv->second = waarde;
  else
    s->sleutels.emplace_back(key, waarde);
  const auto u = opslaan(app, t);
  slot_vast.unlock();
  leesmelding_tonen();
  return afgerond(u);
}

bool DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
  std::unique_lock slot_vast(instellingenslot());
  auto& t = laden(app);
  if (section.empty()) {
    t.secties.clear();
  } else if (key.empty()) {
    std::erase_if(t.secties, [&](const Sectie& s) { return gelijk_zonder_hoofdletters(s.naam, section); });
  } else if (auto* s = t.zoek(section)) {
    std::erase_if(s->sleutels, [&](const auto& kv) { return gelijk_zonder_hoofdletters(kv.first, key); });
  }
  const auto u = opslaan(app, t);
  slot_vast.unlock();
  leesmelding_tonen();
  return afgerond(u);
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app,
                                                                const std::string& section) {
  std::vector<std::pair<std::string, std::string>> uit;
  {
    std::lock_guard slot_vast(instellingenslot());
    auto& t = laden(app);
    if (auto* s = t.zoek(section)) uit = s->sleutels;
  }
  leesmelding_tonen();
  return uit;
}

void besloten_toepassing(const std::string& app) {
  std::lock_guard slot_vast(instellingenslot());
  besloten().insert(cp1252_kleine_letters(app));
}

std::vector<std::string> GetAllSections(const std::string& app) {
  std::vector<std::string> namen;
  {
    std::lock_guard slot_vast(instellingenslot());
    for (const auto& s : laden(app).secties) namen.push_back(s.naam);
  }
  leesmelding_tonen();
  return namen;
}

void settings_melding_instellen(std::function<std::string(const std::string& pad, int fout)> tekst) {
  std::lock_guard slot_vast(instellingenslot());
  meldingtekst() = std::move(tekst);
}

void settings_schrijfstap_instellen(std::function<int(std::string_view stap)> haak) {
  std::lock_guard slot_vast(instellingenslot());
  schrijfstap() = std::move(haak);
}

}  // namespace platform
