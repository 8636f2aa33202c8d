// The viewer inside a batch of the list composer: it prints out of sight.
#include "slope/forms/frm_helling.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QScreen>

void frm_helling::uit_zicht() {
  QWidget* venster = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!venster) venster = this;
  venster->showNormal();
  QCoreApplication::processEvents();
  venster->move(venster->x(), screen() ? screen()->geometry().height() : 10000);
}

void frm_helling::metingen_lezen() {
  naar_logica();
  h_.Command8_Click_HEL();
  lijsten_tonen();
}
