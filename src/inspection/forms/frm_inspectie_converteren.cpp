// Commands of the Converteren menu that carry the settings to another computer and follow a
// renumbering of manholes.
#include "inspection/forms/frm_inspectie.h"

#include "inspection/putnummers.h"
#include "inspection/werkfunctie.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

void Frm_inspectie::mnu_converteren_exporteer_register_Click() {
  const std::string bestand = platform::dialogs().BestandOpslaan("Registry file *.REG ", "Kavorint_EN.reg", "*.reg|*.reg");
  if (bestand.empty()) return;
  if (platform::bestand_bestaat(bestand) &&
      platform::MsgBox(bestand + " bestaat al.\r\nWilt u het vervangen?",
                       platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2) != platform::vbYes)
    return;
  Inspectie::register_exporteren("Kartodeel_EN", bestand);
}

void Frm_inspectie::mnu_converteren_wijzig_putnummers_Click() { Inspectie::putnummers_wijzigen(TreeView1->boom()); }
