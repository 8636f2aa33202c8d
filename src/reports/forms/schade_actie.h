#pragma once
// The repair-advice window as the inspection window reaches it: the pipe popup's "Reparatie
// advies" and the file list's Ctrl+Alt click, connected at start-up, and the command that the
// reports menu's "Advies m.b.t. schade" runs as well.
class Frm_inspectie;
class QWidget;

namespace platform {
class Knoop;
}

namespace Rapport {
void schade_actie_koppelen(Frm_inspectie& inspectie);
// The window shown and filled for the pipe selected in the tree; nothing for another row.
void mnu_streng_kavorint_raparatie_advies_Click(Frm_inspectie& inspectie);
// The window (loaded when it is not) made visible and given the focus.
QWidget& schade_actie_tonen();
// The window's list filled for a pipe node.
void schade_actie_vullen(const platform::Knoop& streng);
// The loaded window, or null.
QWidget* schade_actie_venster();
}  // namespace Rapport
