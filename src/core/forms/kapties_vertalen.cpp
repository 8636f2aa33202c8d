#include "core/forms/kapties_vertalen.h"

#include "core/forms/kaptie_soort.h"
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
    const auto besturingen = vertaalbare_besturingen(form);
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
    for (const auto& rij : gevonden.rijen) {
      for (const auto& [naam, strook] : tabstroken) {
        for (int i = 0; i < strook->count(); ++i)
          if (kaptierij_past(rij, naam + "_" + std::to_string(i)))
            strook->setTabText(i, platform::cp1252_naar_unicode(kaptietekst(rij, Kaptiesoort::opschrift, taal)));
      }
      // A row named after the window itself gives its title.
      if (!formnaam.empty() && rij[0] == formnaam)
        form->setWindowTitle(platform::cp1252_naar_unicode(kaptietekst(rij, Kaptiesoort::opschrift, taal)));
      for (QObject* o : besturingen) {
        if (!kaptierij_past(rij, o->objectName().toStdString())) continue;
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
