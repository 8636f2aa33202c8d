// The windows of every component beside the program, opened as a French crew opens them: each
// caption they show comes from the caption table in French. The components and their windows are
// taken from the components themselves: every library in the components folder that lists windows
// shows each of them by name.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/componenten.h"
#include "platform/cp1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

// The caption table's cells: the Dutch texts that are Dutch only (neither the French nor the
// English cell of their row: "OK" and "COM1" are no language of their own), and every French text.
struct Kaptietabel {
  std::set<QString> alleen_nederlands;
  std::set<QString> frans;
};

Kaptietabel kaptietabel_lezen() {
  std::ifstream f(std::string(KV_DATA_DIR) + "/kaptions.txt", std::ios::binary);
  const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  Kaptietabel t;
  std::istringstream regels(inhoud);
  for (std::string regel; std::getline(regels, regel);) {
    if (!regel.empty() && regel.back() == '\r') regel.pop_back();
    std::vector<QString> cellen;
    for (const QString& c : platform::cp1252_naar_unicode(regel).split('\t')) cellen.push_back(c);
    if (cellen.size() < 6 || cellen[0].startsWith('*')) continue;
    t.frans.insert(cellen[3]);
    if (cellen[2] != cellen[3] && cellen[2] != cellen[5]) t.alleen_nederlands.insert(cellen[2]);
  }
  // a text the table holds in French is French wherever another row has it in Dutch
  for (const QString& f : t.frans) t.alleen_nederlands.erase(f);
  return t;
}

// Every text a window shows as a caption: its title, the captions of its buttons, labels, check
// boxes, group boxes, menus and tabs and the entries of its lists, each with the control's name.
std::vector<std::pair<QString, QString>> getoonde_teksten(QWidget* venster) {
  std::vector<std::pair<QString, QString>> uit;
  uit.emplace_back("(title)", venster->windowTitle());
  for (QWidget* w : venster->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(venster)) continue;
    const QString naam = w->objectName().isEmpty() ? QString("(") + w->metaObject()->className() + ")" : w->objectName();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) uit.emplace_back(naam, b->text());
    else if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) uit.emplace_back(naam, l->text());
    else if (auto* g = qobject_cast<QGroupBox*>(w)) uit.emplace_back(naam, g->title());
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) uit.emplace_back(naam + "[" + QString::number(i) + "]", c->itemText(i));
    } else if (auto* m = qobject_cast<QMenu*>(w)) {
      uit.emplace_back(naam, m->title());
    } else if (auto* t = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < t->count(); ++i) uit.emplace_back(naam + "[" + QString::number(i) + "]", t->tabText(i));
    }
    for (QAction* a : w->actions()) uit.emplace_back(a->objectName(), a->text());
  }
  return uit;
}

struct Componentvensters {
  std::string bibliotheek;
  std::vector<std::string> namen;
  bool (*tonen)(const char*) = nullptr;
};

// The libraries of the components folder that list their windows.
std::vector<Componentvensters> componentvensters() {
  std::vector<Componentvensters> uit;
  std::vector<std::filesystem::path> paden;
  for (const auto& e : std::filesystem::directory_iterator(platform::componentenmap()))
    if (e.path().extension() == ".so" && e.path().filename().string().rfind("lib", 0) != 0) paden.push_back(e.path());
  std::sort(paden.begin(), paden.end());
  for (const auto& pad : paden) {
    void* h = ::dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) continue;
    auto namen = reinterpret_cast<const char* const* (*)()>(::dlsym(h, "kv_component_vensters"));
    auto tonen = reinterpret_cast<bool (*)(const char*)>(::dlsym(h, "kv_component_venster"));
    if (!namen || !tonen) continue;
    Componentvensters c{pad.stem().string(), {}, tonen};
    for (const char* const* n = namen(); *n; ++n) c.namen.emplace_back(*n);
    uit.push_back(std::move(c));
  }
  return uit;
}

std::string deliverable(const std::string& klasse) { return klasse.substr(0, klasse.find('.')); }

}  // namespace

TEST(Componentkapties, EveryComponentWindowShowsItsCaptionsInFrench) {
  testsupport::Omgeving o;
  for (const char* naam : {"kaptions.txt", "meldingen.txt"})
    std::filesystem::copy_file(std::string(KV_DATA_DIR) + "/" + naam, o.pad(std::string("prog/") + naam));
  platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
  Module1::state().taal = 1;
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  const Kaptietabel tabel = kaptietabel_lezen();
  ASSERT_TRUE(tabel.frans.count("Fichier") && tabel.alleen_nederlands.count("Bestand")) << "the caption table is read";

  const std::vector<Componentvensters> componenten = componentvensters();
  // every data unit and card the program knows lists its windows
  std::set<std::string> met_vensters;
  for (const auto& c : componenten)
    if (!c.namen.empty()) met_vensters.insert(c.bibliotheek);
  for (int type = 0; type < 100; ++type)
    for (const std::string& klasse : {Module1::data_unit_klasse(type), Module1::opnamekaart_klasse(type), Module1::fotokaart_klasse(type)})
      if (!klasse.empty()) {
        EXPECT_TRUE(met_vensters.count(deliverable(klasse))) << klasse << " lists no windows";
      }

  int vensters = 0, nederlands = 0, ontbrekend = 0, naamloos = 0;
  for (const auto& c : componenten) {
    for (const std::string& naam : c.namen) {
      SCOPED_TRACE(c.bibliotheek + " " + naam);
      const QWidgetList voor = QApplication::topLevelWidgets();
      ASSERT_TRUE(c.tonen(naam.c_str()));
      QApplication::processEvents();
      bool getoond = false;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || (voor.contains(w) && w->objectName() != QString::fromStdString(naam))) continue;
        getoond = true;
        ++vensters;
        for (const auto& [besturing, tekst] : getoonde_teksten(w)) {
          // a text without letters is a value (a number, a port, a time), a path names a device or a file
          if (!tekst.contains(QRegularExpression("\\p{L}")) || tekst.startsWith('/')) continue;
          // a caption finds its row by its control's name: a control without one keeps its text
          if (besturing.startsWith('(') && besturing != "(title)") {
            ++naamloos;
            ADD_FAILURE() << w->objectName().toStdString() << " " << besturing.toStdString() << ": \"" << tekst.toStdString() << "\" shows on a control without a name";
            continue;
          }
          if (tabel.alleen_nederlands.count(tekst)) {
            ++nederlands;
            ADD_FAILURE() << w->objectName().toStdString() << " " << besturing.toStdString() << ": \"" << tekst.toStdString() << "\" is Dutch";
          } else if (!tabel.frans.count(tekst)) {
            ++ontbrekend;
            ADD_FAILURE() << w->objectName().toStdString() << " " << besturing.toStdString() << ": \"" << tekst.toStdString() << "\" is not in the caption table";
          }
        }
        w->close();
      }
      EXPECT_TRUE(getoond) << "no window showed";
      QApplication::processEvents();
    }
  }
  EXPECT_GT(vensters, 0);
  std::cout << vensters << " windows, " << nederlands << " Dutch texts, " << ontbrekend << " texts not in the table, " << naamloos
            << " on controls without a name\n";
  platform::componentenmap_instellen({});
}
