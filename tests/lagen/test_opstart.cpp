// What the program loads before its main window shows. The film player's libraries (Qt's
// multimedia libraries and the sound and film libraries under them) come in with the first film
// and the capture cards' media layer with the first card: a start without either loads neither.
// And the measurements of the start the benchmarks take from the program itself: it ends once the
// window the user acts on is built, its file list filled, or after the first opening of a file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/ploegbestanden.h"
#include "common/testsupport.h"

namespace {

// The libraries the dynamic loader loaded into a start of the program that ends as soon as its
// main window shows (the loader's own trace), and whether it got that far.
struct Start {
  bool hoofdvenster = false;
  std::string uitleg;
  std::set<std::string> bibliotheken;
};

Start programma_starten() {
  Start s;
  QTemporaryDir thuis;
  // the per-user folder exists: the start asks nothing before its window shows
  for (const char* map : {"data/Kavorint", "config"}) QDir(thuis.path()).mkpath(map);
  QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("KV_OPSTART_STOP", "1");
  omgeving.insert("HOME", thuis.path());
  omgeving.insert("XDG_DATA_HOME", thuis.filePath("data"));
  omgeving.insert("XDG_CONFIG_HOME", thuis.filePath("config"));
  omgeving.insert("QT_QPA_PLATFORM", "offscreen");
  omgeving.insert("LD_DEBUG", "files");
  QProcess p;
  p.setProcessEnvironment(omgeving);
  p.start(KV_PROGRAMMA, {});
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    s.uitleg = "the program did not show its main window within two minutes";
  }
  const QString spoor = QString::fromLocal8Bit(p.readAllStandardError());
  s.hoofdvenster = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (!s.hoofdvenster && s.uitleg.empty()) s.uitleg = "the program ended with " + std::to_string(p.exitCode());
  // "file=libX.so.6 [0];  generating link map" for each object the loader maps
  for (const QString& regel : spoor.split('\n')) {
    const auto begin = regel.indexOf("file=");
    const auto eind = regel.indexOf(" [", begin);
    if (begin < 0 || eind < 0 || !regel.contains("generating link map")) continue;
    const QString pad = regel.mid(begin + 5, eind - begin - 5);
    s.bibliotheken.insert(pad.section('/', -1).toStdString());
  }
  return s;
}

// A start of the program on the folder `map` (its per-user folder existing) with `omgeving` set:
// its exit code (-1: it did not end within two minutes) and what it printed.
struct Afloop {
  int code = -1;
  std::string uit;
};

Afloop meten(const QString& map, const std::vector<std::pair<QString, QString>>& omgeving) {
  QTemporaryDir thuis;
  for (const char* m : {"data/Kavorint", "config"}) QDir(thuis.path()).mkpath(m);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", thuis.path());
  env.insert("XDG_DATA_HOME", thuis.filePath("data"));
  env.insert("XDG_CONFIG_HOME", thuis.filePath("config"));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  for (const auto& [naam, waarde] : omgeving) env.insert(naam, waarde);
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(KV_PROGRAMMA, {map});
  Afloop a;
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return a;
  }
  a.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  a.uit = p.readAllStandardOutput().toStdString();
  return a;
}

// A folder of the crews' inspection files and the repository's field files, and how many.
int inspectiemap_vullen(const QString& map) {
  std::vector<std::string> bronnen = testsupport::ploegbestanden();
  for (const char* naam : {"232-2_DWA.RIB", "224-4_DWA.rib"}) bronnen.push_back(testsupport::veldmap() + "/" + naam);
  for (const auto& b : bronnen) testsupport::kopieer_veldbestand(b, map.toStdString());
  return static_cast<int>(bronnen.size());
}

}  // namespace

// The start's measurement ends at the first window the user can act on: the box of the standard
// the inspecting start asks first; with the start's boxes answered, at the main window once its
// file list shows the start folder's files, not at the frame that shows first.
TEST(Opstart, TheMeasuredStartEndsAtTheFirstBoxOrWithTheFileListFilled) {
  QTemporaryDir map;
  const int bestanden = inspectiemap_vullen(map.path());
  const Afloop vraag = meten(map.path(), {{"KV_OPSTART_STOP", "1"}});
  EXPECT_EQ(vraag.code, 0) << vraag.uit;
  EXPECT_EQ(vraag.uit.rfind("box: ", 0), 0u) << vraag.uit;
  EXPECT_NE(vraag.uit.find("SUFRIB2.1"), std::string::npos) << vraag.uit;
  const Afloop venster = meten(map.path(), {{"KV_OPSTART_STOP", "venster"}});
  EXPECT_EQ(venster.code, 0) << venster.uit;
  EXPECT_EQ(venster.uit, std::to_string(bestanden) + "\n");
}

// The measured first opening opens the file as the crew's Return on it does: the program prints
// its times and the file stands marked as open (read-only) afterwards, since the program ends at
// once; the boxes the opening shows follow, each once, a file the program refuses with the box
// that says why; a name the list does not show ends it with exit 3.
TEST(Opstart, TheMeasuredFirstOpeningOpensTheFileAndNamesItsBoxes) {
  QTemporaryDir map;
  inspectiemap_vullen(map.path());
  {
    QFile leeg(map.filePath("leeg.RIB"));
    ASSERT_TRUE(leeg.open(QIODevice::WriteOnly));
  }
  struct Geval {
    const char* naam;
    int code;
    int dozen;        // the boxes the output names
    const char* doos;  // what the first box's line holds
    bool gemarkeerd;  // the file stands read-only afterwards
  };
  for (const Geval& g : {Geval{"232-2_DWA.RIB", 0, 0, "", true}, Geval{"dubbele_strengen.rib", 0, 2, "2 x", true},
                         Geval{"leeg.RIB", 0, 1, "leeg.RIB", false}, Geval{"er_niet.RIB", 3, 0, "", false}}) {
    SCOPED_TRACE(g.naam);
    const Afloop a = meten(map.path(), {{"KV_EERSTE_OPENEN", g.naam}});
    EXPECT_EQ(a.code, g.code) << a.uit;
    if (g.code == 0) {
      // the opening's times, and where it showed boxes the times to the first within them
      double cpu = -1, wand = -1, doos_cpu = -1, doos_wand = -1;
      EXPECT_EQ(std::sscanf(a.uit.c_str(), "%lf %lf %lf %lf", &cpu, &wand, &doos_cpu, &doos_wand), g.dozen > 0 ? 4 : 2)
          << a.uit;
      EXPECT_GT(cpu, 0);
      EXPECT_GT(wand, 0);
      if (g.dozen > 0) {
        EXPECT_GT(doos_cpu, 0);
        EXPECT_GT(doos_wand, 0);
        EXPECT_LE(doos_wand, wand);
      }
      int dozen = 0;
      for (size_t p = 0; (p = a.uit.find("\nbox: ", p)) != std::string::npos; ++p) ++dozen;
      EXPECT_EQ(dozen, g.dozen) << a.uit;
      const size_t doos = a.uit.find("\nbox: ");
      if (g.dozen > 0 && doos != std::string::npos) {
        EXPECT_NE(a.uit.substr(doos, a.uit.find('\n', doos + 1) - doos).find(g.doos), std::string::npos) << a.uit;
      }
    } else {
      EXPECT_NE(a.uit.find(g.naam), std::string::npos) << a.uit;
    }
    const std::string pad = map.filePath(g.naam).toStdString();
    std::error_code fout;
    if (std::filesystem::exists(pad, fout)) {
      EXPECT_EQ((std::filesystem::status(pad, fout).permissions() & std::filesystem::perms::owner_write) ==
                    std::filesystem::perms::none,
                g.gemarkeerd);
    }
  }
}

TEST(Opstart, TheMainWindowShowsWithoutTheFilmCaptureNetworkSerialAndDatabaseLibraries) {
  const Start s = programma_starten();
  ASSERT_TRUE(s.hoofdvenster) << s.uitleg;
  // the trace was read: the window's own libraries are in it
  for (const char* nodig : {"libQt6Widgets.so.6", "libkv_platform.so"})
    EXPECT_TRUE(s.bibliotheken.count(nodig)) << nodig << " is not among the libraries the trace names";
  // nor the network's (with Kerberos and the proxy resolver under it), which come with the first
  // connect, nor the serial port's, which come with the first open port, nor the database's
  const std::vector<std::string> later = {"libQt6Multimedia", "libpulse",      "libsndfile",           "libgst",
                                          "libavcodec",       "libavformat", "libkv_platform_media", "libkv_platform_speler",
                                          "libQt6Network",    "libgssapi",   "libkrb5",              "libproxy",
                                          "libkv_platform_netwerk", "libQt6SerialPort", "libudev", "libkv_platform_serieel",
                                          "libQt6Sql",        "libkv_platform_databank"};
  for (const std::string& b : s.bibliotheken)
    for (const std::string& naam : later)
      EXPECT_NE(b.rfind(naam, 0), 0u) << b << " was loaded before the main window showed";
}
