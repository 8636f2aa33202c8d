#include "platform/bestandsbrowser.h"

#include <sys/stat.h>
#include "platform/folders.h"
#include "platform/herstel.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>

namespace platform {

namespace {

// Wildcard match over Unicode characters, case folded.
bool past(const QString& naam, int n, const QString& patroon, int p) {
  // Iterative with one back-track point for the last "*" seen.
  int ster = -1, terug = 0;
  while (n < naam.size()) {
    if (p < patroon.size() && patroon[p] == u'*') {
      ster = p++;
      terug = n;
    } else if (p < patroon.size() && (patroon[p] == u'?' || patroon[p].toCaseFolded() == naam[n].toCaseFolded())) {
      ++p;
      ++n;
    } else if (ster >= 0) {
      p = ster + 1;
      n = ++terug;
    } else {
      return false;
    }
  }
  while (p < patroon.size() && patroon[p] == u'*') ++p;
  return p == patroon.size();
}

std::function<std::string(int)>& bron() {
  static std::function<std::string(int)> b;
  static const bool herstel = platform::herstel_aanmelden([] { b = nullptr; });
  (void)herstel;
  return b;
}

}  // namespace

bool patroon_past(std::string_view naam, std::string_view patroon) {
  const QString n = QString::fromUtf8(naam.data(), static_cast<qsizetype>(naam.size()));
  const QString alle = QString::fromUtf8(patroon.data(), static_cast<qsizetype>(patroon.size()));
  for (const QString& deel : alle.split(u';', Qt::SkipEmptyParts)) {
    const QString p = deel.trimmed();
    if (p == QStringLiteral("*.*") || past(n, 0, p, 0)) return true;
  }
  return false;
}

std::vector<std::string> bestanden_in_map(const std::string& map, const std::string& patroon) {
  std::vector<std::string> namen;
  if (map.empty()) return namen;
  const QDir dir(QString::fromStdString(map));
  // Regular files (and links to them) only: a pipe, a device or a socket is no file to read.
  for (const QString& item : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const std::string naam = item.toStdString();
    struct stat st {};
    if (!patroon_past(naam, patroon)) continue;
    if (::stat(pad_samenvoegen(map, naam).c_str(), &st) == 0 && S_ISREG(st.st_mode)) namen.push_back(naam);
  }
  std::stable_sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
  });
  return namen;
}

std::vector<std::string> submappen(const std::string& map, size_t maximum) {
  std::vector<std::string> namen;
  if (map.empty()) return namen;
  const QDir dir(QString::fromStdString(map));
  for (const QString& item : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (namen.size() >= maximum) break;
    namen.push_back(item.toStdString());
  }
  return namen;
}

std::string speciale_map(int nummer) {
  if (bron()) return bron()(nummer);
  switch (nummer) {
    case kBureaublad:
      return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    case kMijnComputer:
      return "/";
    case kGemeenschappelijkBureaublad:
      return QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation).toStdString();
    default:
      return {};
  }
}

void speciale_mappen_instellen(std::function<std::string(int)> b) { bron() = std::move(b); }

std::string zonder_scheidingsteken(std::string pad) {
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  return pad;
}

}  // namespace platform
