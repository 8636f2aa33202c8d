/*
 * Replaces the captions of a window's named child objects with texts from a table, and can still
 * tell what a list entry said before. kapties_toepassen groups the rows by name, sets the window's
 * title, then walks the child objects: list entries and tabs go by position, the rest through
 * opschrift_zetten. Before a list entry changes for the first time, its old text is stored under
 * kKeuzewaarde. keuzewaarde and keuze_zoeken read that stored text, so comparing entries does not
 * depend on the language shown.
 */
#include "platform/forms/componentvenster.h"

#include "platform/cp1252.h"
#include "platform/meldingen.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

// The role that keeps an entry's value once its caption is translated.
constexpr int kKeuzewaarde = Qt::UserRole + 31;

// The whole text must be one non-negative number: "3" gives 3, but "", "3a", "-1" and a number too
// large for an int give nullopt. from_chars stops quietly at the "a" of "3a", hence the check on
// r.ptr.
std::optional<int> positie(const std::string& index) {
  int n = 0;
  const auto r = std::from_chars(index.data(), index.data() + index.size(), n);
  if (index.empty() || r.ec != std::errc() || r.ptr != index.data() + index.size() || n < 0) return std::nullopt;
  return n;
}

// A label that shows a picture is passed over, since setText would clear the picture. Kinds of
// object not named here keep their text.
void opschrift_zetten(QObject* o, const QString& tekst) {
  if (auto* a = qobject_cast<QAction*>(o)) a->setText(tekst);
  else if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(tekst);
  else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(tekst);
  else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(tekst);
  else if (auto* l = qobject_cast<QLabel*>(o); l && l->pixmap().isNull()) l->setText(tekst);
}

}  // namespace

void kapties_toepassen(QWidget* venster, const std::vector<Schermkaptie>& rijen) {
  if (!venster || rijen.empty()) return;
  // Each row's text made once, and the rows by the name they caption, in the table's order.
  std::vector<QString> teksten;
  teksten.reserve(rijen.size());
  std::unordered_map<std::string, std::vector<std::size_t>> per_naam;
  for (std::size_t i = 0; i < rijen.size(); ++i) {
    teksten.push_back(cp1252_naar_unicode(rijen[i].tekst));
    // Row numbers are kept, not texts, so that rows found under two names can be sorted back into
    // table order below.
    per_naam[rijen[i].naam].push_back(i);
  }
  // Static because rijen_van returns a reference, which must outlive the call.
  static const std::vector<std::size_t> geen;
  const auto rijen_van = [&](const std::string& naam) -> const std::vector<std::size_t>& {
    const auto it = per_naam.find(naam);
    return it == per_naam.end() ? geen : it->second;
  };
  if (const std::string titelnaam = venster->objectName().toStdString(); !titelnaam.empty())
    for (const std::size_t i : rijen_van(titelnaam))
      if (rijen[i].index == "999") venster->setWindowTitle(teksten[i]);
  for (QObject* o : venster->findChildren<QObject*>()) {
    const QString objectnaam = o->objectName();
    if (objectnaam.isEmpty() || objectnaam.startsWith("qt_")) continue;
    const std::string naam = objectnaam.toStdString();
    auto* lijst = qobject_cast<QComboBox*>(o);
    auto* tabs = qobject_cast<QTabWidget*>(o);
    if (lijst || tabs) {
      // a list's entries and a tab control's tabs by their position
      for (const std::size_t i : rijen_van(naam)) {
        const auto p = positie(rijen[i].index);
        if (!p) continue;
        if (lijst && *p < lijst->count()) {
          // Stored once only: on a second run the shown text is already a translation and would
          // overwrite the value.
          if (!lijst->itemData(*p, kKeuzewaarde).isValid()) lijst->setItemData(*p, lijst->itemText(*p), kKeuzewaarde);
          lijst->setItemText(*p, teksten[i]);
        } else if (tabs && *p < tabs->count()) {
          tabs->setTabText(*p, teksten[i]);
        }
      }
      continue;
    }
    // The control's own rows (index "999") and, for an element "name_<index>" of an array, the
    // array's row of that index; in the table's order, the last one standing.
    std::vector<std::size_t> passend;
    for (const std::size_t i : rijen_van(naam))
      if (rijen[i].index == "999") passend.push_back(i);
    // "Command1_3" splits at its last underscore into "Command1" and "3". The index is compared as
    // text, so a row with index "03" does not match.
    if (const std::size_t streep = naam.rfind('_'); streep != std::string::npos && streep > 0) {
      const std::string index = naam.substr(streep + 1);
      if (positie(index))
        for (const std::size_t i : rijen_van(naam.substr(0, streep)))
          if (rijen[i].index == index) passend.push_back(i);
    }
    // The two loops collect separately; after sorting, row 7 is set after row 4 whichever loop
    // found it, and so wins.
    std::sort(passend.begin(), passend.end());
    for (const std::size_t i : passend) opschrift_zetten(o, teksten[i]);
  }
}

QString keuzewaarde(const QComboBox* lijst, int positie) {
  // Position -1, which currentIndex gives when nothing is chosen, yields an empty string here.
  if (!lijst || positie < 0 || positie >= lijst->count()) return {};
  const QVariant w = lijst->itemData(positie, kKeuzewaarde);
  return w.isValid() ? w.toString() : lijst->itemText(positie);
}

QString keuzewaarde(const QComboBox* lijst) { return lijst ? keuzewaarde(lijst, lijst->currentIndex()) : QString(); }

// The comparison is exact and case-sensitive; of entries with equal values the first is returned.
int keuze_zoeken(const QComboBox* lijst, const QString& waarde) {
  if (!lijst) return -1;
  for (int i = 0; i < lijst->count(); ++i)
    if (keuzewaarde(lijst, i) == waarde) return i;
  return -1;
}

}  // namespace platform
