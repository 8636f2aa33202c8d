// What the program loads before its main window shows. The film player's libraries (Qt's
// multimedia libraries and the sound and film libraries under them) come in with the first film
// and the capture cards' media layer with the first card: a start without either loads neither.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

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

}  // namespace

TEST(Opstart, TheMainWindowShowsWithoutTheFilmAndCaptureLibraries) {
  const Start s = programma_starten();
  ASSERT_TRUE(s.hoofdvenster) << s.uitleg;
  // the trace was read: the window's own libraries are in it
  for (const char* nodig : {"libQt6Widgets.so.6", "libkv_platform.so"})
    EXPECT_TRUE(s.bibliotheken.count(nodig)) << nodig << " is not among the libraries the trace names";
  const std::vector<std::string> later = {"libQt6Multimedia", "libpulse",      "libsndfile",           "libgst",
                                          "libavcodec",       "libavformat", "libkv_platform_media", "libkv_platform_speler"};
  for (const std::string& b : s.bibliotheken)
    for (const std::string& naam : later)
      EXPECT_NE(b.rfind(naam, 0), 0u) << b << " was loaded before the main window showed";
}
