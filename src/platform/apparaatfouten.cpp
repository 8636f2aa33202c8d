/*
 * Turns an error code into the words the user reads, by handing schermmelding a message number
 * together with a Dutch text. The form with a detail builds on the plain one and appends the
 * detail unchanged.
 */
#include "platform/apparaatfouten.h"

#include "platform/meldingen.h"

namespace platform {

std::string fouttekst(Fout f) {
  // Without a default label, a compiler that checks switches over enums can report a Fout that has
  // no case.
  switch (f) {
    case Fout::type_onjuist: return schermmelding(1070, "Typen komen niet overeen");
    case Fout::ongeldige_aanroep: return schermmelding(1071, "Ongeldige procedure-aanroep of ongeldig argument");
    case Fout::index_buiten_bereik: return schermmelding(1072, "Index valt buiten het bereik");
    case Fout::object_niet_gezet: return schermmelding(1073, "Objectvariabele of blokvariabele With is niet ingesteld");
    case Fout::niet_ondersteund: return schermmelding(1074, "Het object ondersteunt deze eigenschap of methode niet");
    case Fout::aantal_argumenten: return schermmelding(1075, "Onjuist aantal argumenten of ongeldige eigenschapstoewijzing");
    case Fout::buiten_bereik: return schermmelding(1076, "Buiten het bereik");
    case Fout::ongeldige_eigenschap: return schermmelding(1077, "Ongeldige waarde voor de eigenschap");
    case Fout::ongeldig_poortnummer: return schermmelding(1078, "Ongeldig poortnummer");
    // The message numbers do not follow the order of the enum, so they cannot be computed from its
    // value.
    case Fout::poort_al_open: return schermmelding(1057, "De poort is al open");
    case Fout::poort_niet_open: return schermmelding(1079, "Alleen mogelijk als de poort open is");
    case Fout::geen_seriele_poort: return schermmelding(1080, "Geen seri\xEB" "le poort");
    case Fout::niet_op_tijd_verzonden: return schermmelding(1081, "De poort heeft de bytes niet op tijd verzonden");
    case Fout::verbinding_niet_open: return schermmelding(1082, "De verbinding met de database is niet open");
  }
  // Reached only by a value outside the enumerators; the other form then starts with ": ".
  return {};
}

std::string fouttekst(Fout f, std::string_view wat) {
  std::string t = fouttekst(f);
  if (!wat.empty()) t.append(": ").append(wat);
  return t;
}

}  // namespace platform
