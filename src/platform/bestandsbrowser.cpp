#include "platform/bestandsbrowser.h"

#include <dirent.h>
#include <sys/stat.h>
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/herstel.h"

#include <QStringDecoder>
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

std::function<std::string(int)>& browserbron() {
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

namespace {

// The entries of `map` whose name `past` takes and whose kind (as a link leads to it) `soort`
// takes, by the names the file system holds, whatever their bytes; sorted as the screen shows them,
// regardless of letter case. Only a name that is taken is looked at on disk.
template <class Naamtoets>
std::vector<std::string> namen_in_map(const std::string& map, bool (*soort)(mode_t), Naamtoets past) {
  std::vector<std::string> namen;
  if (map.empty()) return namen;
  DIR* d = ::opendir(map.c_str());
  if (!d) return namen;
  while (const dirent* e = ::readdir(d)) {
    const std::string naam = e->d_name;
    if (naam == "." || naam == ".." || !past(naam)) continue;
    struct stat st {};
    if (::stat(pad_samenvoegen(map, naam).c_str(), &st) == 0 && soort(st.st_mode)) namen.push_back(naam);
  }
  ::closedir(d);
  std::vector<std::pair<QString, std::string>> op_scherm;
  op_scherm.reserve(namen.size());
  for (std::string& n : namen) op_scherm.emplace_back(naam_op_scherm(n), std::move(n));
  std::stable_sort(op_scherm.begin(), op_scherm.end(),
                   [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
  namen.clear();
  for (auto& [tekst, naam] : op_scherm) namen.push_back(std::move(naam));
  return namen;
}

bool is_bestand(mode_t m) { return S_ISREG(m); }
bool is_map(mode_t m) { return S_ISDIR(m); }

}  // namespace

bool is_utf8(std::string_view naam) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // the decoding runs when its text is taken
  const QString tekst = utf8(QByteArrayView(naam.data(), static_cast<qsizetype>(naam.size())));
  return !utf8.hasError();
}

QString naam_op_scherm(std::string_view naam) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString tekst = utf8(QByteArrayView(naam.data(), static_cast<qsizetype>(naam.size())));
  // a name made where names are Windows-1252 is shown as that
  if (utf8.hasError()) tekst = cp1252_naar_unicode(naam);
  return tekst;
}

std::vector<std::string> bestanden_in_map(const std::string& map, const std::string& patroon) {
  // Regular files (and links to them) only: a pipe, a device or a socket is no file to read.
  return namen_in_map(map, is_bestand, [&patroon](const std::string& n) { return patroon_past(n, patroon); });
}

std::vector<std::string> submappen(const std::string& map, size_t maximum) {
  std::vector<std::string> namen = namen_in_map(map, is_map, [](const std::string&) { return true; });
  if (namen.size() > maximum) namen.resize(maximum);
  return namen;
}

std::string speciale_map(int nummer) {
  if (browserbron()) return browserbron()(nummer);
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

void speciale_mappen_instellen(std::function<std::string(int)> b) { browserbron() = std::move(b); }

std::string zonder_scheidingsteken(std::string pad) {
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  return pad;
}

}  // namespace platform
