// The door of the files: no code outside it opens a path. A reader that opens a file itself takes
// whatever stands under the name (a pipe it then waits on for ever, a device without end, a file
// of gigabytes); the door opens only without waiting, reads with the bound of the file's kind and
// from one state of it. Every source of src/ is scanned, as the layer test scans the includes, so a
// reader added later that goes around the door fails here with its file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>


#include "lagen/bronscan.h"

namespace fs = std::filesystem;

namespace {

// The door: the platform's files whose name starts so. Nothing else opens a path.
bool is_deur(const std::string& relatief) { return relatief.rfind("platform/deur", 0) == 0; }

struct Opening {
  const char* wat;
  std::regex patroon;
};

// The ways a path is opened, each with what it is. A picture from a path is an opening too (Qt
// opens the file and waits on a pipe like any reader); a picture from bytes (fromData,
// loadFromData) is not. Qt's resources (":/...") are compiled into the program and no file.
const std::vector<Opening>& openingen() {
  static const std::vector<Opening> lijst = [] {
    const auto re = [](const char* p) { return std::regex(p, std::regex::ECMAScript | std::regex::optimize); };
    std::vector<Opening> l;
    l.push_back({"open() of a path", re(R"re((^|[^\w>.:])::open(at|64)?\s*\()re")});
    l.push_back({"open() of a path", re(R"re((^|[^\w>.:])(open|openat|open64|creat)\s*\([^()]*(c_str|data)\(\))re")});
    l.push_back({"fopen()", re(R"re(\b(fopen|fopen64|freopen)\s*\()re")});
    l.push_back({"a file stream", re(R"re(\b(std::)?(basic_)?(i|o)?fstream\b(?!>)|\bstd::filebuf\b)re")});
    l.push_back({"a copy of a file", re(R"re(\bcopy_file\s*\(|filesystem::copy\s*\(|\bfs::copy\s*\()re")});
    l.push_back({"a QFile", re(R"re(\bQ(Save|Temporary)?File\b(?!::(remove|exists|rename|permissions|setPermissions|encodeName|decodeName|symLinkTarget)\b))re")});
    l.push_back({"a picture read from a path", re(R"re(\bQ(ImageReader|Movie)\b)re")});
    l.push_back({"a picture written to a path", re(R"re(\bQImageWriter\b)re")});
    l.push_back({"settings on a file", re(R"re(\bQSettings\b)re")});
    l.push_back({"a PDF written to a path", re(R"re(\bQPdfWriter\s*>?\s*\(\s*Q)re")});
    l.push_back({"a picture read from a path", re(R"re(\bQ(Pixmap|Image|Icon)\s*(\w+\s*)?[({]\s*(QString|QStringLiteral|QLatin1String|q\(|u"))re")});
    l.push_back({"a picture read from a path", re(R"re(\.load\s*\(\s*(QString|QStringLiteral|QLatin1String|q\(|u"))re")});
    l.push_back({"a picture written to a path", re(R"re(\.save\s*\(\s*(QString|QStringLiteral|QLatin1String|q\(|u"|tijdelijk|pad|naam|doel))re")});
    return l;
  }();
  return lijst;
}

struct Overtreding {
  std::string bestand;
  int regel;
  std::string wat;
  std::string tekst;
};

// The line without what a comment holds.
std::vector<Overtreding> controleer(const fs::path& src) {
  static const std::regex include_re(R"re(^\s*#\s*include\b)re");
  std::vector<Overtreding> uit;
  bronscan::elke_bron(src, [&](const std::string& relatief, const fs::path& pad) {
    if (is_deur(relatief)) return;
    int nummer = 0;
    for (const std::string& code : bronscan::code_regels(pad)) {
      ++nummer;
      // the patterns only where a line holds a word they look for: the sources are many
      static const char* const kWoorden[] = {"open", "creat", "stream", "filebuf", "copy", "File", "Image", "Movie", "Settings", "Pdf", "Pixmap", "Icon", "load", "save"};
      if (std::none_of(std::begin(kWoorden), std::end(kWoorden), [&](const char* w) { return code.find(w) != std::string::npos; })) continue;
      if (std::regex_search(code, include_re) || code.find("\":/") != std::string::npos) continue;
      for (const auto& o : openingen()) {
        if (!std::regex_search(code, o.patroon)) continue;
        uit.push_back({relatief, nummer, o.wat, code});
        break;
      }
    }
  });
  return uit;
}

std::string bericht(const std::vector<Overtreding>& lijst) {
  std::string uit;
  for (const auto& o : lijst) uit += "src/" + o.bestand + ":" + std::to_string(o.regel) + ": " + o.wat + " outside the door: " + o.tekst + "\n";
  return uit;
}

// The calls that read a file whole without a bound: `bestand_lezen` with the path alone, or with a
// place for the reason or the bytes but no kind. Only the door's own reading (core/bestand_lezen,
// core/tabellen_lezen, where the kinds' reads are made of the unbounded one) may.
std::vector<Overtreding> zonder_grens(const fs::path& src) {
  std::vector<Overtreding> uit;
  bronscan::elke_bron(src, [&](const std::string& relatief, const fs::path& pad) {
    if (is_deur(relatief) || relatief.rfind("core/bestand_lezen.", 0) == 0 || relatief.rfind("core/tabellen_lezen.", 0) == 0) return;
    std::string tekst;
    std::vector<size_t> regelbegin;
    for (const std::string& code : bronscan::code_regels(pad)) {
      regelbegin.push_back(tekst.size());
      tekst += code + "\n";
    }
    static const std::regex aanroep(R"re((^|[^\w])bestand_lezen\s*\()re");
    for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), aanroep); it != std::sregex_iterator(); ++it) {
      const size_t open = static_cast<size_t>(it->position(0) + it->length(0)) - 1;
      int diepte = 0, komma = 0;
      size_t sluit = open;
      for (; sluit < tekst.size(); ++sluit) {
        const char c = tekst[sluit];
        if (c == '(' || c == '[' || c == '{') ++diepte;
        if (c == ')' || c == ']' || c == '}') --diepte;
        if (diepte == 0) break;
        if (c == ',' && diepte == 1) ++komma;
      }
      const std::string args = tekst.substr(open, sluit - open + 1);
      // a declaration or a definition names types, no call
      if (args.find("std::string&") != std::string::npos || args.find("std::string &") != std::string::npos) continue;
      if (args.find("Leessoort") != std::string::npos || komma >= 2) continue;
      const size_t nummer = static_cast<size_t>(std::upper_bound(regelbegin.begin(), regelbegin.end(), open) - regelbegin.begin());
      uit.push_back({relatief, static_cast<int>(nummer), "a file read whole without its kind's bound", "bestand_lezen" + args});
    }
  });
  return uit;
}

}  // namespace

TEST(Deur, NoFileIsReadWholeWithoutItsKindsBound) {
  const auto lijst = zonder_grens(fs::path(KV_SOURCE_DIR) / "src");
  EXPECT_TRUE(lijst.empty()) << lijst.size() << " reads without a bound:\n" << bericht(lijst);
  // the rule finds what it is for
  const bronscan::Proefbronnen bronnen("kv_deur_grens", {{"reports/a.cpp",
                                                          "auto a = Module1::bestand_lezen(pad);\n"
                                                          "auto b = Module1::bestand_lezen(pad, platform::Leessoort::lijst);\n"
                                                          "if (!bestand_lezen(pad,\n inhoud)) return;\n"
                                                          "auto c = Module1::bestand_lezen(pad, &reden, kGrootsteOverdracht);\n"
                                                          "int verbindingsbestand_lezen(Verbindingsregels& r);\n"
                                                          "auto d = bestand_lezen(naam(x, y), &reden);\n"}});
  const auto geplant = zonder_grens(bronnen.map());
  ASSERT_EQ(geplant.size(), 3u) << bericht(geplant);
  EXPECT_EQ(geplant[0].regel, 1);
  EXPECT_EQ(geplant[1].regel, 3);
  EXPECT_EQ(geplant[2].regel, 7);
}

TEST(Deur, NoSourceOpensAPathOutsideTheDoor) {
  const auto lijst = controleer(fs::path(KV_SOURCE_DIR) / "src");
  EXPECT_TRUE(lijst.empty()) << lijst.size() << " openings outside the door:\n" << bericht(lijst);
}

// Every way of opening is found where it is planted, and what opens no file is not: a call on a
// member named open, a picture from bytes, a resource, a comment, the door itself.
TEST(Deur, APlantedOpeningIsFoundWithFileAndLine) {
  const std::vector<std::string> geplant = {
      "  QPixmap beeld; beeld.load(QString::fromStdString(pad));",
      "  std::ifstream in(pad);",
      "  const int fd = ::open(pad.c_str(), O_RDONLY);",
      "  int fd = open(pad.c_str(), O_RDONLY);",
      "  FILE* f = fopen(pad.c_str(), \"rb\");",
      "  QFile f(QString::fromStdString(pad));",
      "  QSaveFile f(naam);",
      "  QImageReader lezer(QString::fromStdString(pad));",
      "  QSettings s(pad, QSettings::IniFormat);",
      "  label->setPixmap(QPixmap(QString::fromStdString(pad)));",
      "  QImage b(QStringLiteral(\"x.jpg\"));",
      "  std::filesystem::copy_file(a, b);",
      "  std::ofstream(pad) << tekst;",
      "  QMovie film(pad);",
  };
  const std::vector<std::string> onschuldig = {
      "  xml.open(naam);",
      "  bool open() const { return fd_ >= 0; }",
      "  QImage b = QImage::fromData(bytes);",
      "  beeld.loadFromData(bytes);",
      "  QFile f(QStringLiteral(\":/tabellen/a.txt\"));",
      "  // QPixmap beeld(QString::fromStdString(pad)); as it was",
      "  QFile::remove(QString::fromStdString(pad));",
      "#include <QFile>",
      "  QImage leeg = QImage();",
      "  teller.load();",
  };
  std::string a;
  for (const auto& r : onschuldig) a += r + "\n";
  for (const auto& r : geplant) a += r + "\n";
  const bronscan::Proefbronnen bronnen("kv_deur", {{"reports/a.cpp", a}, {"platform/deur.cpp", geplant[0] + "\n" + geplant[1] + "\n"}});
  const auto lijst = controleer(bronnen.map());
  ASSERT_EQ(lijst.size(), geplant.size()) << bericht(lijst);
  for (size_t i = 0; i < geplant.size(); ++i) {
    EXPECT_EQ(lijst[i].bestand, "reports/a.cpp");
    EXPECT_EQ(lijst[i].regel, static_cast<int>(onschuldig.size() + i + 1)) << geplant[i];
  }
}
