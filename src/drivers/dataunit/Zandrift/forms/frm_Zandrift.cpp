/*
 * Builds a window of buttons that try out the Zandrift driver by hand. The constructor only
 * creates the boxes and ties a handler to each button; input is read when a handler runs, so a
 * click uses what the boxes hold at that moment. A handler turns box contents into Waarde values,
 * calls one member of the driver obtained through de<clsZandrift>(), and, for a read, passes the
 * result to tonen with antwoord.
 */
#include "drivers/dataunit/Zandrift/forms/frm_Zandrift.h"

#include "drivers/dataunit/Zandrift/Zandrift.h"
#include "drivers/dataunit/kader/forms/vensters.h"
#include "platform/locale.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <algorithm>

namespace zandrift {

frm_Zandrift::frm_Zandrift() : Testvenster(kader::vensterontwerp("frm_Zandrift")) {
  Text1 = vak({"Text1", "", "7"});
  Text8 = vak({"Text8", "", "4"});
  // The group is the label's Qt parent and deletes it, so no pointer is kept.
  auto* uitleg = new QLabel("All data from the inspectionprogram is by default put on page 7.", groep());
  uitleg->setObjectName("Label1");
  groep()->layout()->addWidget(uitleg);

  using Positie = void (clsZandrift::*)(Waarde&, Waarde&);
  // the column and line boxes as numbers, whatever the locale
  auto op_positie = [this](Positie lid) {
    // The member pointer is captured by value because the parameter lid is gone by the time the
    // button is clicked.
    return [this, lid] {
      // Positie members take non-const references, so x and y must be named variables; a change
      // the driver makes to them stays out of the boxes.
      Waarde x = getal(kolom), y = getal(regel);
      (de<clsZandrift>().*lid)(x, y);
    };
  };
  knop("Command1_0", "Selecteer pagina", [this] { de<clsZandrift>().Selecteer_pagina(getal(Text1)); });
  knop("Command1_1", "Zet tekst x,y", [this] {
    Waarde x = getal(kolom), y = getal(regel), t(tekst(opdracht));
    de<clsZandrift>().zettekst_x_y(x, y, t);
  });
  knop("Command1_2", "Tijd positie", op_positie(&clsZandrift::tijd_positie));
  knop("Command1_3", "Afstand positie", op_positie(&clsZandrift::afstand_positie));
  knop("Command1_4", "Paginanummer positie", op_positie(&clsZandrift::paginanummer_positie));
  knop("Command1_5", "Barcode positie", op_positie(&clsZandrift::barcode_positie));
  knop("Command1_6", "Helling positie", op_positie(&clsZandrift::helling_positie));
  // the unit's sync field is placed by the unit's own menu, not from here
  knop("Command1_7", "Sync. positie", [] {});
  knop("Command1_8", "Lees helling calibratie data", [this] {
    Waarde t;
    de<clsZandrift>().helling_calibaratie_data(t);
    tonen(antwoord, t);
  });
  knop("Command1_9", "Lees afstand", [this] { tonen(antwoord, de<clsZandrift>().afstand()); });
  knop("Command1_10", "Lees helling instant", [this] { tonen(antwoord, de<clsZandrift>().helling_instant()); });
  knop("Command1_11", "Zet helling filter", [this] {
    // the number goes as text with the user's decimal sign, as typed values do
    std::string t = getal(Text8).tekst();
    // With a comma as decimal sign a text of "2.5" becomes "2,5"; an empty sign leaves the text as
    // it is, and only the sign's first character is used.
    const std::string teken = platform::locale_decimaalteken();
    if (!teken.empty()) std::replace(t.begin(), t.end(), '.', teken[0]);
    de<clsZandrift>().helling_filter(Waarde(t));
  });
  knop("Command1_12", "Lees pointers", [this] {
    Waarde t;
    de<clsZandrift>().Lees_pointers(t);
    tonen(antwoord, t);
  });
  knop("Command1_13", "Lees regel", [this] {
    Waarde y = getal(regel), t;
    de<clsZandrift>().Lees_regel(y, t);
    tonen(antwoord, t);
  });
  knop("Command1_14", "Scherm wissen", [this] { de<clsZandrift>().schermwissen(); });
  knop("Command1_15", "Datum positie", op_positie(&clsZandrift::datum_positie));
  knop("Command1_16", "Zet afstand", [this] {
    // The overload with an argument sets the distance, the one without reads it.
    Waarde w(tekst(opdracht));
    de<clsZandrift>().afstand(w);
  });
  knop("Command1_17", "Lees helling afstand", [this] { tonen(antwoord, de<clsZandrift>().helling_instant_afstand()); });
  knop("Command1_18", "Regel wissen", [this] {
    Waarde y = getal(regel);
    de<clsZandrift>().regelwissen(y);
  });
  // the total clear stays with the program's own overlay work
  knop("Command1_19", "Scherm wissen totaal", [] {});
}

}  // namespace zandrift
