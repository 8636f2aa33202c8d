// The viewer's batches: the graphs it prints in one job, and the viewer inside a batch of the list
// composer, where it prints out of sight.
#include "slope/forms/frm_helling.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QScreen>

#include <exception>
#include <string>
#include <tuple>
#include <utility>

#include "core/meldingen.h"
#include "core/module1.h"
#include "core/rapportuitvoer.h"
#include "platform/dialogs.h"
#include "platform/forms/invoer_dicht.h"
#include "platform/lange_actie.h"
#include "platform/printer.h"

namespace {
const platform::Actiesoort kGrafiekenPrinten("Grafieken printen");
}  // namespace

void frm_helling::afdrukken(const std::vector<int>& indices) {
  if (indices.empty()) return;
  auto& pr = platform::printer();
  // The report footer draws on the shared output, which is the printer while the pages print.
  auto& u = Module1::uitvoer();
  const auto vorige = std::pair{u.uitvoer_object, u.uitvoer_naar};
  // Between two graphs the window is painted and takes a close: a close of this window, of the
  // program, or its end ends the job with the graphs printed so far, each on its whole page; the
  // window closes after the job.
  platform::LangeActie actie(kGrafiekenPrinten, eigen_venster());
  // The window's own controls wait for the end of the job; its frame takes a close meanwhile.
  const platform::InvoerDicht dicht(eigen_venster());
  std::size_t gedaan = 0;
  try {
    if (!pr.job_openen()) return;
    u.uitvoer_object = &pr;
    u.uitvoer_naar = "printer";
    for (int i : indices) {
      QCoreApplication::processEvents();
      if (actie.stoppen()) break;
      prienter(i);
      ++gedaan;
    }
    pr.EndDoc();
  } catch (const std::exception& e) {
    pr.KillDoc();
    platform::MsgBox(Module1::schermmelding(905) + ": " + e.what(), platform::vbOKOnly);
  }
  std::tie(u.uitvoer_object, u.uitvoer_naar) = vorige;
  scherm_terug();
  if (gedaan < indices.size() && actie.stop_gezien())
    platform::afgebroken_melden(static_cast<int>(gedaan), static_cast<int>(indices.size()));
}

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
