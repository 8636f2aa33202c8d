/*
 * Ties the inspection window's menu entry to the two recording windows. Each click passes two
 * openers to the menu's handler; an opener first makes the selected pipe's record current, then
 * loads its window and shows it.
 */
#include "slope/forms/opname_vensters.h"

#include <QAction>

#include "core/sufrib_regels.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/hellingmeting.h"
#include "platform/boom.h"
#include "platform/forms/boomweergave.h"
#include "slope/forms/form20_dumonw.h"
#include "slope/forms/frm_helling_instant.h"

namespace slope {
namespace {

// The record of the selected pipe (or of the pipe of a selected observation) is the current one.
void rioolrecord_van_selectie(platform::Boom& boom) {
  platform::Knoop* node = boom.ExtractNode(boom.Selected());
  if (!node) return;
  if (node->Cells(1000).find("*WAAR") != std::string::npos && node->Parent()) node = node->Parent();
  std::string regel(Module1::regel_uit_tekst(node->Cells(1000)));
  // Called for its effect on the current record; a row of another kind leaves that record as it
  // was.
  if (regel.rfind("*RIOO", 0) == 0) (void)Module1::rioolregel_splitsen(regel);
}

}  // namespace

void opname_koppelen(Frm_inspectie& inspectie) {
  inspectie.menu_koppelen("mnu_hellingmeting_start", [&inspectie] {
    platform::Boom& boom = inspectie.TreeView1->boom();
    Inspectie::Hellingvensters vensters;
    vensters.helling_instant = [&inspectie, &boom] {
      rioolrecord_van_selectie(boom);
      // Modal: exec returns only once the window is closed, so it can live on the stack.
      frm_helling_instant venster(&inspectie, &inspectie);
      venster.Form_Load();
      venster.exec();
    };
    vensters.dumonw = [&inspectie, &boom] {
      rioolrecord_van_selectie(boom);
      // Shown without blocking, so it must outlive this call: it lives on the heap and is deleted
      // on closing.
      auto* venster = new Form20_dumonw(&inspectie);
      venster->setAttribute(Qt::WA_DeleteOnClose);
      venster->Form_Load();
      venster->show();
    };
    Inspectie::mnu_hellingmeting_start_Click(boom, vensters);
  });
}

}  // namespace slope
