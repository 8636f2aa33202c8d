/*
 * Binds the buttons of a test window to calls on a clsKavu driver. Commands without arguments come
 * from a table and share one handler; those that need input read the window's boxes first, and
 * those that return something show it in a box. No driver state is kept here: each handler asks
 * for the driver when it runs.
 */
#include "drivers/dataunit/Kavu/forms/frm_kavu.h"

#include "drivers/dataunit/Kavu/Kavu.h"
#include "drivers/dataunit/kader/forms/vensters.h"

#include <QLineEdit>

namespace kavu {

frm_kavu::frm_kavu() : Testvenster(kader::vensterontwerp("frm_kavu")) {
  // One table row. The member pointer fits only void members without arguments, and a call through
  // it still dispatches virtually, so an override of schermwissen or helling_wissel is honoured.
  struct Een {
    const char* knop;
    const char* tekst;
    void (clsKavu::*lid)();
  };
  // A click on Command1_4, for instance, ends in cursor_home(), which sends its fixed command. A
  // button whose call takes arguments or returns a value can't stand here and gets its own handler
  // below.
  static const Een enkel[] = {
      {"Command1_0", "cursor rechts", &clsKavu::cursor_rechts},
      {"Command1_1", "cursor links", &clsKavu::cursor_links},
      {"Command1_2", "cursor omhoog", &clsKavu::cursor_omhoog},
      {"Command1_3", "cursor beneden", &clsKavu::cursor_omlaag},
      {"Command1_4", "cursor home", &clsKavu::cursor_home},
      {"Command1_5", "cursor begin regel", &clsKavu::cursor_begin_regel},
      {"Command1_6", "cursor einde regel", &clsKavu::cursor_einde_regel},
      {"Command1_7", "Overlay uit", &clsKavu::overlay_uit},
      {"Command1_8", "Overlay aan", &clsKavu::overlay_aan},
      {"Command1_9", "Helling toggle", &clsKavu::helling_wissel},
      {"Command1_10", "Reset DE", &clsKavu::reset_DE},
      {"Command1_11", "Haarlijnen toggle", &clsKavu::kruisdraden_aan},
      {"Command1_12", "KRA uitlezen", &clsKavu::KRA_lezen_aan},
      {"Command1_13", "Kra niet uitlezen", &clsKavu::KRA_lezen_uit},
      {"Command1_15", "Wis tekst", &clsKavu::schermwissen},
      {"Command3_0", "Achtergrond  in tekst aan", &clsKavu::Achtergrond_tekst_aan},
      {"Command3_1", "Achtergrond  in tekst uit", &clsKavu::Achtergrond_tekst_uit},
      // the captions' numbers stand in the reverse order of the members'
      {"Command5_0", "Statuslijnen 3/0", &clsKavu::statuslijnen_0_3},
      {"Command5_1", "Statuslijnen 1/2 ", &clsKavu::statuslijnen_1_2},
      {"Command5_2", "-->Statuslijnen 2/1<--", &clsKavu::statuslijnen_2_1},
      {"Command5_3", "Statuslijnen 0/3", &clsKavu::statuslijnen_3_0},
      {"Command6_0", "Statuslijn tekst met achtergrond", &clsKavu::tekst_met_achtergrond},
      {"Command6_1", "Statuslijn tekst zonder achtergrond", &clsKavu::tekst_zonder_achtergrond},
      {"Command6_2", "Statuslijn data met achtergrond", &clsKavu::data_met_achtergrond},
      {"Command6_3", "Statuslijn data zonder achtergrond", &clsKavu::data_zonder_achtergrond},
      {"Command7", "Reset Data regel op DE", &clsKavu::dataregel_PC_DE_reset},
  };
  // The member pointer is captured by value because the loop variable is gone by the time a button
  // is clicked.
  for (const auto& e : enkel) knop(e.knop, e.tekst, [this, lid = e.lid] { (de<clsKavu>().*lid)(); });
  // the class takes Integers: the boxes' numbers rounded, halves to the even one
  knop("Command1_14", "cursor X/Y", [this] {
    auto& d = de<clsKavu>();
    // Column is x and row is y; a box holding 2.5 gives 2, one holding 3.5 gives 4.
    const int x = geheel(kolom), y = geheel(regel);
    d.Cursor_positie(x, y);
  });
  knop("Command2_0", "Schrijf tekst op huidige x/y", [this] { de<clsKavu>().ZetTekst(tekst(opdracht)); });
  knop("Command2_2", "Schrijf tekst X,Y (gebruikt)", [this] {
    auto& d = de<clsKavu>();
    const int x = geheel(kolom), y = geheel(regel);
    d.zettekst_x_y(x, y, tekst(opdracht));
  });
  knop("Command8", "Data regel PC<-- DE", [this] { tonen(opdracht, Waarde(de<clsKavu>().dataregel_DE_PC())); });
  knop("Command9_0", "Lees afstand", [this] { tonen(opdracht, de<clsKavu>().afstand()); });
  // The setter takes a non-const reference, so the text needs a named Waarde; passing an argument
  // is also what selects the setter over the reading overload.
  knop("Command9_1", "Zet afstand", [this] {
    Waarde w(tekst(opdracht));
    de<clsKavu>().afstand(w);
  });
  knop("Command9_2", "Zet foto", [] {});
  // Unlike the other reads, this one shows its result in the antwoord box, leaving opdracht as it
  // was.
  knop("Command9_3", "Lees helling", [this] { tonen(antwoord, de<clsKavu>().helling_instant()); });
  knop("Command10_0", "Schrijf text-status",
       [this] { met_vak(opdracht, [this](Waarde& w) { de<clsKavu>().tekstregel_PC_DE(w); }); });
  knop("Command10_1", "Lees text-status", [this] { tonen(opdracht, Waarde(de<clsKavu>().tekstregel_DE_PC())); });
}

}  // namespace kavu
