#pragma once
// What the tests of the two cards on the stream-capture control share.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/stuurprogrammas.h"
#include "sim/film/film_lezen.h"

namespace dazzle_proef {

using namespace std::chrono_literals;

// True when `reeks` stands in `log` in its order, with other entries between.
inline bool bevat_reeks(const std::vector<std::string>& log, const std::vector<std::string>& reeks) {
  std::size_t i = 0;
  for (const auto& r : log)
    if (i < reeks.size() && r == reeks[i]) ++i;
  return i == reeks.size();
}

inline long aanroepen(const std::vector<std::string>& log) {
  long n = 0;
  for (const auto& r : log) n += r.rfind("call", 0) == 0;
  return n;
}

// The name checks of a film start: the extension in any case, and a file or folder that is there.
inline void namen_controleren(platform::opname_stuurprogramma& kaart, platform::ScriptedDialogs& dialogen, const QTemporaryDir& map) {
  QDir(map.path()).mkdir("x.MPG");
  struct Geval {
    const char* naam;
    const char* melding;
  };
  for (const auto& g : {Geval{"film.mpg", nullptr}, Geval{"FILM2.MPG", nullptr}, Geval{"film.mpeg", "Naam heeft geen .MPG extensie!"},
                        Geval{"film.mp", "Naam heeft geen .MPG extensie!"}, Geval{"x.MPG", "Naam bestaat al! Geef andere naam!"}}) {
    std::string naam = map.filePath(g.naam).toStdString();
    dialogen.getoond.clear();
    EXPECT_EQ(kaart.OpnameStarten(naam), g.melding == nullptr) << g.naam;
    EXPECT_EQ(dialogen.teksten(), g.melding ? std::vector<std::string>{g.melding} : std::vector<std::string>{}) << g.naam;
  }
}

// A component loaded as a host loads it, its settings in a folder of the test's own.
struct Geladen {
  QTemporaryDir map;
  platform::ScriptedDialogsScope dialogen;
  std::shared_ptr<platform::Component> object;
  explicit Geladen(const char* identificatie) {
    platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
    platform::settings_map_instellen(map.path().toStdString());
    std::string waarom;
    object = platform::component_maken(identificatie, &waarom);
    EXPECT_TRUE(object) << waarom;
  }
  ~Geladen() {
    object.reset();
    platform::settings_map_instellen("");
  }
  platform::opname_stuurprogramma& kaart() { return dynamic_cast<platform::opname_stuurprogramma&>(*object); }
  std::string pad(const char* naam) const { return map.filePath(naam).toStdString(); }
};

// A window of a loaded component, found among the program's windows by its name and caption.
inline QWidget* venster(const char* naam, const char* titel) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == naam && w->windowTitle() == titel) return w;
  return nullptr;
}

// Records through the card and returns the film's frames; the size it tells grows while it
// records. A busy machine may take its time: the limits are generous.
inline std::vector<QImage> opnemen(platform::opname_stuurprogramma& kaart, const std::string& film, bool met_stopkaart) {
  std::string naam = film;
  EXPECT_TRUE(kaart.OpnameStarten(naam));
  const auto einde = std::chrono::steady_clock::now() + 30s;
  double eerst = 0;
  while (std::chrono::steady_clock::now() < einde && (eerst = kaart.OpnameBytes().getal()) <= 0) std::this_thread::sleep_for(50ms);
  EXPECT_GT(eerst, 0);
  double later = eerst;
  while (std::chrono::steady_clock::now() < einde && (later = kaart.OpnameBytes().getal()) <= eerst) std::this_thread::sleep_for(50ms);
  EXPECT_GT(later, eerst);
  std::this_thread::sleep_for(500ms);
  if (met_stopkaart)
    kaart.StopKaart();
  else
    kaart.OpnameStoppen();
  return sim::film_lezen(film);
}

// MPEG-2 video carries sequence extensions; MPEG-1 has none.
inline bool is_mpeg2(const std::string& film) { return sim::bytes_lezen(film).find(std::string("\0\0\1\xB5", 4)) != std::string::npos; }

}  // namespace dazzle_proef
