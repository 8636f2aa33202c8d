/*
 * Builds the button panel of a Dumo test window on top of the boxes and port controls that
 * Testvenster lays out. Small factories turn member pointers of Dumo into actions, a table pairs
 * button numbers with captions and actions, and a loop makes a button from each row that has a
 * caption for the unit at hand. No unit is addressed while the window is built: an action looks up
 * the bound object and reads its boxes at the click.
 */
#include "drivers/dataunit/dumo_protocol/forms/dumovenster.h"

#include "drivers/dataunit/dumo_protocol/dumo.h"
#include "drivers/dataunit/kader/forms/vensters.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

namespace dumo {

// The name must be one vensterontwerp knows, else it throws before a control exists. `nieuwer` is
// not checked against the name, so the caller keeps the two in step.
Dumovenster::Dumovenster(const QString& naam, bool nieuwer) : Testvenster(kader::vensterontwerp(naam)) {
  using Actie = std::function<void(Dumo&)>;
  struct Knop {
    int index;
    const char* nieuw_tekst;  // none: the older unit's window lacks the button
    const char* nieuwer_tekst;
    Actie actie;
    Actie nieuwer_actie = {};  // none: the same member on both
  };
  auto een = [](void (Dumo::*lid)()) { return Actie([lid](Dumo& d) { (d.*lid)(); }); };
  // The parameter type also picks the overload: of the two `afstand` members this takes the one
  // returning a Waarde, met_tekst the one taking a Waarde&. If the member throws, the answer box
  // keeps its old text.
  auto lees = [this](Waarde (Dumo::*lid)()) { return Actie([this, lid](Dumo& d) { tonen(antwoord, (d.*lid)()); }); };
  // a member given the command box's text (a copy: the box stays as it is)
  auto met_tekst = [this](void (Dumo::*lid)(Waarde&)) {
    return Actie([this, lid](Dumo& d) {
      Waarde w(tekst(opdracht));
      (d.*lid)(w);
    });
  };
  // a member given the command box's number
  auto met_getal = [this](void (Dumo::*lid)(Waarde&)) {
    return Actie([this, lid](Dumo& d) {
      // With "12.45" in the box the member gets the number 12.45, where met_tekst hands over the
      // five characters.
      Waarde w = getal(opdracht);
      (d.*lid)(w);
    });
  };
  // The index goes into the button's name; its place in the grid follows the order of the rows.
  const std::vector<Knop> knoppen = {
      {0, "Scherm wissen", "Scherm wissen", een(&Dumo::schermwissen)},
      {1, "Afstand lezen", "Afstand lezen", lees(&Dumo::afstand)},
      {2, "Afstand zetten", "Afstand zetten", met_tekst(&Dumo::afstand)},
      {3, "Cursor links", "Cursor links", een(&Dumo::cursor_links)},
      {4, "Cursor rechts", "Cursor rechts", een(&Dumo::cursor_rechts)},
      {5, "Cursor omhoog", "Cursor omhoog", een(&Dumo::cursor_omhoog)},
      {6, "Cursor omlaag", "Cursor omlaag", een(&Dumo::cursor_omlaag)},
      {7, "Cursor home", "Cursor home", een(&Dumo::cursor_home)},
      {8, "Statsuregel zetten", "Statsuregel zetten", met_tekst(&Dumo::statusregel1)},
      {9, "Overlay wissel", "Overlay wissel", een(&Dumo::overlay_wissel)},
      {10, "Statusregel 1 wissel", "Statusregel 1 wissel", een(&Dumo::statusregel1_wissel)},
      {11, "Statusregel 2 wissel", "Statusregel 2 wissel", een(&Dumo::statusregel2_wissel)},
      {12, "Statusregel 3 wissel", "Statusregel 3 wissel", een(&Dumo::statusregel3_wissel)},
      {13, "Cursor aan", "Cursor wissel", een(&Dumo::cursor_aan), een(&Dumo::cursor_wissel)},
      {14, "Cursor knipperen wissel", "Cursor knipperen wissel", een(&Dumo::cursor_knipperen_wissel)},
      {15, "Achtergrond wissel", "Achtergrond wissel", een(&Dumo::achtergrond_wissel)},
      {16, "Statusr. achtergr. wiss", "Statusr. achtergr. wiss", een(&Dumo::statusregel_achtergrond_wissel)},
      {17, "Achtergr. tekst wsl +1", "Achtergr. tekst wissel", een(&Dumo::tekst_achtergrond_wisselplus),
       een(&Dumo::tekst_achtergrond_wissel)},
      {18, "Datum wissel", "Datum wissel", een(&Dumo::datum_wissel)},
      {19, "Tijd wissel", "Tijd wissel", een(&Dumo::tijd_wissel)},
      {20, "ID_DE", "ID_DE", lees(&Dumo::DE_ID)},
      {21, "Helling instant", "Helling instant", lees(&Dumo::helling_instant)},
      {22, "Cursor x/y", "Cursor x/y",
       [this](Dumo& d) {
         Waarde x = getal(kolom), y = getal(regel);
         d.Cursor_positie(x, y);
       }},
      {23, "Zet tekst", "Zet tekst", [this](Dumo& d) { met_vak(opdracht, [&d](Waarde& w) { d.ZetTekst(w); }); }},
      {24, "Zet tekst x/y", "Zet tekst x/y",
       [this](Dumo& d) {
         Waarde x = getal(kolom), y = getal(regel);
         // Just the text is tied to its box: what the member writes into w appears there, while
         // changes to x and y are dropped.
         met_vak(opdracht, [&](Waarde& w) { d.zettekst_x_y(x, y, w); });
       }},
      {25, "Cursor uit", "Veld wissel", een(&Dumo::cursor_uit),
       [this](Dumo& d) {
         // Text1 is null in the older window; this action is the row's second one, which is chosen
         // for the newer window alone.
         Waarde n = getal(Text1);
         d.veld_wissel(n);
       }},
      {26, "Achtergr. tekst wsl -1", nullptr, een(&Dumo::tekst_achtergrond_wisselmin)},
      {27, "Videostand zetten", nullptr, met_tekst(&Dumo::videotijd)},
      {28, "Helling status", nullptr, lees(&Dumo::helling_status)},
      {29, "Helling start profiel", nullptr, met_getal(&Dumo::helling_start_profiel)},
      {30, "Helling stop profiel", nullptr, een(&Dumo::helling_stop_profiel)},
      {31, "Helling lees groep", nullptr,
       [this](Dumo& d) {
         // The group starts as empty text for the member to fill, and is shown once the call has
         // returned.
         Waarde aantal = getal(opdracht), groep = std::string();
         d.helling_lees_groep(aantal, groep);
         tonen(antwoord, groep);
       }},
  };
  if (nieuwer) Text1 = vak({"Text1", "", "0"});
  for (const auto& k : knoppen) {
    const char* tekst = nieuwer ? k.nieuwer_tekst : k.nieuw_tekst;
    // A skipped row leaves no hole in the grid, because knop counts the buttons it makes and not
    // the indexes.
    if (!tekst) continue;
    // An empty second action tests false, so the first serves both units; row 13 has two, giving
    // cursor_aan on the older and cursor_wissel on the newer.
    const Actie actie = nieuwer && k.nieuwer_actie ? k.nieuwer_actie : k.actie;
    // The action is captured by copy, since the table ends with the constructor.
    auto* knop_ = knop(QString("Command1_%1").arg(k.index), tekst, [this, actie] { actie(de<Dumo>()); });
    // the group reader of the older unit's window stands outside the group box
    if (k.index == 31)
      if (auto* hoofd = qobject_cast<QBoxLayout*>(layout())) {
        // The new parent takes the button out of the group box's grid before it gets its new
        // place.
        knop_->setParent(this);
        // The last item is the row with the message and close buttons, so with three items the
        // button goes in at 2, just above that row.
        hoofd->insertWidget(hoofd->count() - 1, knop_);
      }
  }
}

}  // namespace dumo
