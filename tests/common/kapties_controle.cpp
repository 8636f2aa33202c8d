/*
 * Compares a form with its caption section in two passes. The first goes from the controls to the
 * rows and collects names that no row matches; the second goes from the rows to their language
 * cells and collects incomplete ones. Faults are gathered in the result instead of stopping the
 * check, so one run shows them together.
 */
#include "common/kapties_controle.h"

#include "core/forms/kaptie_soort.h"
#include "core/kapties.h"
#include "core/mappen.h"
#include "core/tabellen_lezen.h"

#include <QObject>
#include <QWidget>

namespace testsupport {

KaptiesControle kapties_controleren(QWidget* form, const std::string& sectie, const std::string& kaptions) {
  KaptiesControle uit;
  std::string inhoud;
  Module1::bestand_lezen(kaptions.empty() ? Module1::programmabestand("kaptions.txt") : kaptions, inhoud);
  const auto gevonden = Module1::kaptiesectie_uit_tekst(inhoud, sectie);
  uit.sectie_gevonden = gevonden.gevonden;
  for (QObject* o : Module1::vertaalbare_besturingen(form)) {
    const std::string naam = o->objectName().toStdString();
    bool heeft_rij = false;
    for (const auto& rij : gevonden.rijen) heeft_rij = heeft_rij || Module1::kaptierij_past(rij, naam);
    if (!heeft_rij) uit.zonder_rij.push_back(naam);
  }
  // Languages count from 1 and their cells start at index 2, so two languages read cells 2 and 3,
  // and "Report" reads 2 to 6.
  const int nodig = sectie == "Report" ? 5 : 2;
  for (const auto& rij : gevonden.rijen) {
    // A row with fewer than seven cells is incomplete even where two languages would do; this also
    // keeps the index below within the row.
    bool goed = rij.size() >= 7;
    for (int taal = 1; goed && taal <= nodig; ++taal) {
      const std::string& cel = rij[static_cast<size_t>(1 + taal)];
      // The first language only has to be filled in; from the second on, a cell that still holds
      // that language's marker counts as untranslated.
      goed = !cel.empty() && (taal == 1 || cel != Module1::kaptiemarkering(taal));
    }
    if (!goed) uit.onvolledig.push_back(rij[0] + (rij.size() > 1 ? " " + rij[1] : std::string()));
  }
  return uit;
}

}  // namespace testsupport
