/*
 * Wires the buttons of the test window to members of the driver, so that its commands can be tried
 * by hand. Three local helpers cover the common shapes: a plain call, a call with column and row,
 * and a read whose result goes to the answer field. Buttons that take their input from the command
 * field have handlers of their own. Handlers fetch the driver when they run.
 */
#include "drivers/dataunit/Vyn1214/forms/frm_Vyn.h"

#include "drivers/dataunit/Vyn1214/Vyn1214.h"
#include "drivers/dataunit/kader/forms/vensters.h"

#include <QLineEdit>

namespace vyn {

frm_Vyn::frm_Vyn() : Testvenster(kader::vensterontwerp("frm_Vyn")) {
  using Enkel = void (clsVyn::*)();
  using Geplaatst = void (clsVyn::*)(Waarde&, Waarde&);
  using Lezen = Waarde (clsVyn::*)();
  // The member pointer is captured by value, because the handler runs after the constructor has
  // returned and a reference would dangle.
  auto enkel = [this](int i, const char* tekst, Enkel lid) {
    knop(QString("Command1_%1").arg(i), tekst, [this, lid] { (de<clsVyn>().*lid)(); });
  };
  // column and row as Doubles, column first
  auto geplaatst = [this](int i, const char* tekst, Geplaatst lid) {
    knop(QString("Command1_%1").arg(i), tekst, [this, lid] {
      auto& d = de<clsVyn>();
      // The members take `Waarde&`, which a temporary cannot bind to, hence the named variables.
      Waarde x = getal(kolom), y = getal(regel);
      (d.*lid)(x, y);
    });
  };
  auto lezen = [this](int i, const char* tekst, Lezen lid) {
    knop(QString("Command1_%1").arg(i), tekst, [this, lid] { tonen(antwoord, (de<clsVyn>().*lid)()); });
  };
  enkel(0, "Overlay aan", &clsVyn::overlay_aan);
  enkel(1, "Overlay uit", &clsVyn::overlay_uit);
  knop("Command1_2", "Zet tekst", [this] {
    auto& d = de<clsVyn>();
    Waarde x = getal(kolom), y = getal(regel);
    met_vak(opdracht, [&](Waarde& t) { d.zettekst_x_y(x, y, t); });
  });
  // The helper's parameter type picks the column-and-row overload from those the base class brings
  // in.
  geplaatst(3, "Datum aan x,y", &clsVyn::datum_aan);
  enkel(4, "Cursor uit", &clsVyn::cursor_uit);
  enkel(5, "Scherm wissen", &clsVyn::schermwissen);
  lezen(6, "Versie DE", &clsVyn::DE_ID);
  enkel(7, "Achtergrond", &clsVyn::tekst_met_achtergrond);
  enkel(8, "Datum uit", &clsVyn::datum_uit);
  geplaatst(9, "Tijd aan x,y", &clsVyn::tijd_aan);
  knop("Command1_10", "Meter zetten", [this] {
    Waarde w(tekst(opdracht));
    de<clsVyn>().afstand(w);
  });
  // `afstand` is overloaded too: the type `Lezen` selects the reader, not the preset used above.
  lezen(11, "Meter lezen", &clsVyn::afstand);
  geplaatst(12, "Meter positie x,y", &clsVyn::afstand_positie);
  enkel(13, "Achtergrond uit", &clsVyn::tekst_zonder_achtergrond);
  enkel(14, "Scherm wissen totaal", &clsVyn::SchermWissen_totaal);
  enkel(15, "Herstart", &clsVyn::herstart_DE);
  enkel(16, "Tijd uit", &clsVyn::tijd_uit);
  enkel(17, "Meter uit", &clsVyn::afstand_uit);
  geplaatst(18, "Cursor x/y", &clsVyn::Cursor_positie);
  // The number is the command byte in hexadecimal: 96 is 0x60, and 97 below is 0x61.
  lezen(19, "Read inlc. 60", &clsVyn::helling_instant_60);
  // the unit's default set-up is not offered here
  knop("Command1_20", "Default setup", [] {});
  geplaatst(21, "Helling 1 aan", &clsVyn::helling_aan);
  enkel(22, "Helling 1 uit", &clsVyn::helling_uit);
  geplaatst(23, "Hell 2 aan", &clsVyn::helling2_aan);
  enkel(24, "Hel 2 uit", &clsVyn::helling2_uit);
  enkel(25, "Stop hel meting", &clsVyn::hellingmeting_stop);
  knop("Command1_26", "Start hel meting",
       [this] { met_vak(opdracht, [this](Waarde& t) { de<clsVyn>().hellingmeting_start(t); }); });
  lezen(27, "Hel waarden in buf", &clsVyn::waarden_in_hellingsbuffer);
  lezen(28, "Hel waarden uit buf", &clsVyn::helling_groep);
  lezen(29, "Read incl. 61", &clsVyn::helling_instant);
}

}  // namespace vyn
