/*
 * Turns a button of the repair window into an action on the selected tree row. The key text in the
 * row's cell 1000 decides whether the row is an observation, and the path and position parsed from
 * it lead to the line in the file. Once that line is marked, the diagram, tables, registers and
 * index are emptied and the whole tree is rebuilt from the file, not patched in place.
 */
#include "inspection/waarneming_repareren.h"

#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/registers.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "core/waarnemingsindex.h"
#include "platform/boom.h"
#include "platform/dialogs.h"

namespace Inspectie {

bool waarneming_repareren_knop(platform::Boom& boom, int knop, const Reparatievenster& venster) {
  if (knop == 2) return true;
  platform::Knoop* node = boom.ExtractNode(boom.Selected());
  const std::string cel = node ? node->Cells(1000) : std::string();
  if (!node || (cel.find("*WAAR") == std::string::npos && cel.find("%WAAR") == std::string::npos)) {
    platform::MsgBox(Module1::schermmelding(198), platform::vbOKOnly);
    return false;
  }
  // From here on the window has been asked to close, so later refusals return true even when they
  // show message 198 again.
  if (venster.sluiten) venster.sluiten();
  if (knop == 0) {
    venster.waarneming_bewerken();
    return true;
  }

  // Only the file the tree shows is written, the one the row's key names.
  const auto sleutel = Module1::regel_sleutel_lezen(cel);
  platform::Knoop* wortel = boom.GetNodeAtRow(0);
  const std::string open = wortel ? Module1::bijsnijden(wortel->Cells(1000)) : std::string();
  if (!sleutel || sleutel->positie < 1 || sleutel->pad != open) {
    platform::MsgBox(Module1::schermmelding(198), platform::vbOKOnly);
    return true;
  }
  // The row keeps its line when the file refuses the mark; the writer has said why.
  if (!Module1::knoop_regel_markeren(cel, Module1::kVerwijderd).gelukt()) return true;

  auto& s = Module1::state();
  auto& b = Module1::haken();
  s.huidig_inspectiebestand = sleutel->pad;
  b.diagram_wissen();
  b.waarnemingentabel_legen();
  s.waarnemingen_geladen = false;
  boom.Clear();
  s.laatste_de_gegevens.clear();
  // Clear also took the root row; under these two functions it is put back with the path in cell
  // 1000, where the check above reads it at the next deletion.
  if (s.programmafunctie == "kavorint" || s.programmafunctie == "inspecteren") {
    const int id = boom.Add(s.huidig_inspectiebestand, 1, -1, -1, -1);
    boom.ExtractNode(id)->SetCell(1000, s.huidig_inspectiebestand);
    if (s.programmafunctie == "inspecteren" && s.de_type == 3 && s.de_poort_open) {
      std::string nul = "0";
      b.dataregel_PC_DE_update_foto(nul);
    }
  }
  Module1::registers_leegmaken();
  Module1::waarnemingsindex_leegmaken();
  venster.inhoud_lezen(s.huidig_inspectiebestand);
  return true;
}

}  // namespace Inspectie
