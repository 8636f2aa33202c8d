/*
 * Gathers the object names of the top-level widgets, hidden ones included, and of the widgets
 * inside their MDI subwindows, then leaves the matching and counting to the overload that takes
 * the list.
 */
#include "core/forms/formulieren.h"

#include "core/lijst_sorteren.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace Beheer_Module1 {

int aantal_formulieren_met_naam(const std::string& naam) {
  std::vector<std::string> geladen;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    geladen.push_back(w->objectName().toStdString());
    for (QMdiArea* mdi : w->findChildren<QMdiArea*>())
      for (QMdiSubWindow* sub : mdi->subWindowList())
        if (sub->widget()) geladen.push_back(sub->widget()->objectName().toStdString());
  }
  return aantal_formulieren_met_naam(geladen, naam);
}

}  // namespace Beheer_Module1
