#include "platform/settings.h"

#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/herstel.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>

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
  Sectie* zoek(const std::string& sectie) {
    for (auto& s : secties)
      if (gelijk_zonder_hoofdletters(s.naam, sectie)) return &s;
    return nullptr;
  }
};

// Drivers read and write settings from their exchange threads: one lock over the cache.
std::recursive_mutex& slot() {
  static std::recursive_mutex m;
  return m;
}

std::string& gekozen_map() {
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

std::string bestandspad(const std::string& app) {
  return bestaand_pad(settings_map(), coderen(app, true) + ".ini");
}

Toepassing& laden(const std::string& app) {
  const std::string sleutel = cp1252_kleine_letters(app);
  auto& c = cache();
  auto it = c.find(sleutel);
  if (it != c.end()) return *it->second;
  auto t = std::make_unique<Toepassing>();
  QFile f(QString::fromStdString(bestandspad(app)));
  if (f.open(QIODevice::ReadOnly)) {
    const QByteArray alles = f.readAll();
    Sectie* huidig = nullptr;
    for (const QByteArray& regel_q : alles.split('\n')) {
      std::string regel = regel_q.toStdString();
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
  }
  auto& ref = *t;
  c.emplace(sleutel, std::move(t));
  return ref;
}

bool opslaan(const std::string& app, const Toepassing& t) {
  QDir().mkpath(QString::fromStdString(settings_map()));
  QSaveFile f(QString::fromStdString(bestandspad(app)));
  if (!f.open(QIODevice::WriteOnly)) return false;
  // narrowed before a byte is written; the rename keeps the mode
  if (besloten().count(cp1252_kleine_letters(app)) && ::fchmod(f.handle(), S_IRUSR | S_IWUSR) != 0) {
    f.cancelWriting();
    return false;
  }
  std::string inhoud;
  for (const auto& s : t.secties) {
    inhoud += "[" + coderen(s.naam, true) + "]\n";
    for (const auto& [k, v] : s.sleutels) inhoud += coderen(k, true) + "=" + coderen(v, false) + "\n";
    inhoud += "\n";
  }
  f.write(inhoud.data(), static_cast<qint64>(inhoud.size()));
  return f.commit();
}

}  // namespace

std::string settings_map() {
  std::lock_guard slot_vast(slot());
  if (!gekozen_map().empty()) return gekozen_map();
  std::string basis = omgeving("XDG_CONFIG_HOME");
  if (basis.empty()) {
    const std::string home = omgeving("HOME");
    basis = home.empty() ? temp_pad() + ".config" : pad_samenvoegen(home, ".config");
  }
  return pad_samenvoegen(basis, "Kavorint");
}

void settings_map_instellen(const std::string& map) {
  std::lock_guard slot_vast(slot());
  gekozen_map() = map;
  cache().clear();
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& standaard) {
  std::lock_guard slot_vast(slot());
  auto& t = laden(app);
  if (auto* s = t.zoek(section))
    if (auto* kv = s->zoek(key)) return kv->second;
  return standaard;
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& waarde) {
  std::lock_guard slot_vast(slot());
  auto& t = laden(app);
  Sectie* s = t.zoek(section);
  if (!s) {
    t.secties.push_back({section, {}});
    s = &t.secties.back();
  }
  if (auto* kv = s->zoek(key))
    kv->second = waarde;
  else
    s->sleutels.emplace_back(key, waarde);
  return opslaan(app, t);
}

bool DeleteSetting(const std::string& app, const std::string& section, const std::string& key) {
  std::lock_guard slot_vast(slot());
  auto& t = laden(app);
  if (section.empty()) {
    t.secties.clear();
  } else if (key.empty()) {
    std::erase_if(t.secties, [&](const Sectie& s) { return gelijk_zonder_hoofdletters(s.naam, section); });
  } else if (auto* s = t.zoek(section)) {
    std::erase_if(s->sleutels, [&](const auto& kv) { return gelijk_zonder_hoofdletters(kv.first, key); });
  }
  return opslaan(app, t);
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& app,
                                                                const std::string& section) {
  std::lock_guard slot_vast(slot());
  auto& t = laden(app);
  if (auto* s = t.zoek(section)) return s->sleutels;
  return {};
}

void besloten_toepassing(const std::string& app) {
  std::lock_guard slot_vast(slot());
  besloten().insert(cp1252_kleine_letters(app));
}

std::vector<std::string> GetAllSections(const std::string& app) {
  std::lock_guard slot_vast(slot());
  std::vector<std::string> namen;
  for (const auto& s : laden(app).secties) namen.push_back(s.naam);
  return namen;
}

}  // namespace platform
