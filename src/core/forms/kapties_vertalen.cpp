#include "core/forms/kapties_vertalen.h"

#include "core/forms/kaptie_soort.h"
#include "core/getallen.h"
#include "core/kapties.h"
#include "core/module1.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <cmath>
#include <unordered_map>

namespace Module1 {

Kaptiesoort kaptiesoort_van(const QObject* o) {
  // A box that holds data (a record's value, a measurement) shows no caption.
  if (o->property(kGegevensvak).toBool()) return Kaptiesoort::overslaan;
  if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) || qobject_cast<const QPlainTextEdit*>(o))
    return Kaptiesoort::tekstvak;
  if (qobject_cast<const QAction*>(o) || qobject_cast<const QMenu*>(o) || qobject_cast<const QGroupBox*>(o) ||
      qobject_cast<const QAbstractButton*>(o))
    return Kaptiesoort::opschrift;
  // A label that shows a picture is a picture box, not a caption.
  if (auto* l = qobject_cast<const QLabel*>(o)) return l->pixmap().isNull() ? Kaptiesoort::opschrift : Kaptiesoort::overslaan;
  return Kaptiesoort::overslaan;
}

namespace {

// Parts that Qt builds inside a composite control (the scroll buttons of a tab bar, the line
// edit of a combo box) are not controls of the window.
bool binnen_samengestelde_besturing(const QObject* o, const QObject* form) {
  for (const QObject* p = o->parent(); p && p != form; p = p->parent()) {
    if (qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QAbstractSlider*>(p))
      return true;
  }
  return false;
}

}  // namespace

std::vector<QObject*> vertaalbare_besturingen(QWidget* form) {
  std::vector<QObject*> uit;
  for (QObject* o : form->findChildren<QObject*>()) {
    const QString naam = o->objectName();
    if (naam.isEmpty() || naam.startsWith("qt_") || naam.startsWith("_q_")) continue;
    if (kaptiesoort_van(o) == Kaptiesoort::overslaan || binnen_samengestelde_besturing(o, form)) continue;
    uit.push_back(o);
  }
  return uit;
}

namespace {

void tekst_zetten(QObject* o, Kaptiesoort soort, const QString& tekst) {
  if (soort == Kaptiesoort::tekstvak) {
    if (auto* e = qobject_cast<QLineEdit*>(o)) e->setText(tekst);
    else if (auto* t = qobject_cast<QTextEdit*>(o)) t->setPlainText(tekst);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(o)) p->setPlainText(tekst);
    return;
  }
  if (auto* a = qobject_cast<QAction*>(o)) a->setText(tekst);
  else if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(tekst);
  else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(tekst);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(tekst);
  else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(tekst);
}

}  // namespace

void kapties_vertalen(QWidget* form, const std::string& sectie) {
  if (!form) return;
  try {
    const auto gevonden = kaptiesectie_lezen(sectie);
    if (gevonden.rijen.empty()) return;
    const int taal = state().taal_inspectie;
    // The controls by the names a row may give: its own name, and for an element of an array
    // ("name_<digits>") the array's name too. Each name is read once; a row then finds its
    // controls at once instead of being held against every control of the window.
    // An array's row with a number captions the element of that index alone, found by it.
    struct Besturingen {
      std::vector<QObject*> alle;
      std::unordered_map<long, std::vector<QObject*>> per_index;
    };
    std::unordered_map<std::string, Besturingen> per_naam;
    for (QObject* o : vertaalbare_besturingen(form)) {
      const std::string naam = o->objectName().toStdString();
      per_naam[naam].alle.push_back(o);
      const size_t streep = naam.rfind('_');
      if (streep == std::string::npos || streep == 0) continue;
      const std::string reeks = naam.substr(0, streep);
      if (const auto element = naam_vergelijken(naam, reeks); element.past && element.index) {
        Besturingen& b = per_naam[reeks];
        b.alle.push_back(o);
        b.per_index[*element.index].push_back(o);
      }
    }
    static const std::vector<QObject*> geen;
    const std::string formnaam = form->objectName().toStdString();
    // A tab strip's tabs are the elements of the strip: row "strip index" captions tab index.
    // A tab control's strip goes by the control's name.
    std::vector<std::pair<std::string, QTabBar*>> tabstroken;
    for (QTabBar* strook : form->findChildren<QTabBar*>()) {
      const std::string naam = strook->objectName().toStdString();
      if (!naam.empty() && naam.rfind("qt_", 0) != 0 && !binnen_samengestelde_besturing(strook, form))
        tabstroken.emplace_back(naam, strook);
    }
    for (QTabWidget* tabs : form->findChildren<QTabWidget*>())
      if (!tabs->objectName().isEmpty() && !binnen_samengestelde_besturing(tabs, form))
        tabstroken.emplace_back(tabs->objectName().toStdString(), tabs->tabBar());
    std::string objectnaam;
    for (const auto& rij : gevonden.rijen) {
      if (rij.empty()) continue;
      for (const auto& [naam, strook] : tabstroken) {
        if (rij[0] != naam) continue;
        for (int i = 0; i < strook->count(); ++i)
          if (kaptierij_past(rij, naam + "_" + std::to_string(i)))
            strook->setTabText(i, platform::cp1252_naar_unicode(kaptietekst(rij, Kaptiesoort::opschrift, taal)));
      }
      // A row named after the window itself gives its title.
      if (!formnaam.empty() && rij[0] == formnaam)
        form->setWindowTitle(platform::cp1252_naar_unicode(kaptietekst(rij, Kaptiesoort::opschrift, taal)));
      const auto gevonden_naam = per_naam.find(rij[0]);
      if (gevonden_naam == per_naam.end()) continue;
      const Besturingen& b = gevonden_naam->second;
      const std::string index = rij.size() > 1 ? rij[1] : std::string();
      const auto element = index == "999" ? b.per_index.end() : b.per_index.find(std::lround(getal_lezen(index)));
      for (QObject* o : index == "999" ? b.alle : element == b.per_index.end() ? geen : element->second) {
        objectnaam = o->objectName().toStdString();
        if (!kaptierij_past(rij, objectnaam)) continue;
        const auto soort = kaptiesoort_van(o);
        tekst_zetten(o, soort, platform::cp1252_naar_unicode(kaptietekst(rij, soort, taal)));
      }
    }
  } catch (const std::exception& e) {
    // A faulty caption table leaves the design captions where it stopped; the window still opens.
    platform::MsgBox(std::string("kapties_vertalen ") + sectie + ": " + e.what());
  }
}

}  // namespace Module1
