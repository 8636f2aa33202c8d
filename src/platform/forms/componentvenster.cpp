#include "platform/forms/componentvenster.h"

#include "platform/cp1252.h"
#include "platform/meldingen.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <charconv>
#include <optional>

namespace platform {

namespace {

// The role that keeps an entry's value once its caption is translated.
constexpr int kKeuzewaarde = Qt::UserRole + 31;

std::optional<int> positie(const std::string& index) {
  int n = 0;
  const auto r = std::from_chars(index.data(), index.data() + index.size(), n);
  if (index.empty() || r.ec != std::errc() || r.ptr != index.data() + index.size() || n < 0) return std::nullopt;
  return n;
}

// Does the row caption the control of this name: the name itself (index "999"), or an element
// "name_<index>" of an array?
bool past(const Schermkaptie& k, const QString& naam) {
  const QString rij = QString::fromStdString(k.naam);
  if (naam == rij) return k.index == "999";
  return positie(k.index) && naam == rij + "_" + QString::fromStdString(k.index);
}

void opschrift_zetten(QObject* o, const QString& tekst) {
  if (auto* a = qobject_cast<QAction*>(o)) a->setText(tekst);
  else if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(tekst);
  else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(tekst);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(tekst);
  else if (auto* l = qobject_cast<QLabel*>(o); l && l->pixmap().isNull()) l->setText(tekst);
}

}  // namespace

void kapties_toepassen(QWidget* venster, const std::string& sectie) {
  if (!venster) return;
  const std::vector<Schermkaptie> rijen = schermkapties(sectie);
  if (rijen.empty()) return;
  const QString titelnaam = venster->objectName();
  for (const Schermkaptie& k : rijen) {
    const QString tekst = cp1252_naar_unicode(k.tekst);
    if (!titelnaam.isEmpty() && k.naam == titelnaam.toStdString() && k.index == "999") venster->setWindowTitle(tekst);
  }
  for (QObject* o : venster->findChildren<QObject*>()) {
    const QString naam = o->objectName();
    if (naam.isEmpty() || naam.startsWith("qt_")) continue;
    auto* lijst = qobject_cast<QComboBox*>(o);
    auto* tabs = qobject_cast<QTabWidget*>(o);
    for (const Schermkaptie& k : rijen) {
      const QString tekst = cp1252_naar_unicode(k.tekst);
      if (lijst || tabs) {
        // a list's entries and a tab control's tabs by their position
        const auto p = positie(k.index);
        if (!p || QString::fromStdString(k.naam) != naam) continue;
        if (lijst && *p < lijst->count()) {
          if (!lijst->itemData(*p, kKeuzewaarde).isValid()) lijst->setItemData(*p, lijst->itemText(*p), kKeuzewaarde);
          lijst->setItemText(*p, tekst);
        } else if (tabs && *p < tabs->count()) {
          tabs->setTabText(*p, tekst);
        }
        continue;
      }
      if (past(k, naam)) opschrift_zetten(o, tekst);
    }
  }
}

QString keuzewaarde(const QComboBox* lijst, int positie) {
  if (!lijst || positie < 0 || positie >= lijst->count()) return {};
  const QVariant w = lijst->itemData(positie, kKeuzewaarde);
  return w.isValid() ? w.toString() : lijst->itemText(positie);
}

QString keuzewaarde(const QComboBox* lijst) { return lijst ? keuzewaarde(lijst, lijst->currentIndex()) : QString(); }

int keuze_zoeken(const QComboBox* lijst, const QString& waarde) {
  if (!lijst) return -1;
  for (int i = 0; i < lijst->count(); ++i)
    if (keuzewaarde(lijst, i) == waarde) return i;
  return -1;
}

}  // namespace platform
