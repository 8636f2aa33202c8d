/*
 * Holds the per-window differences in the shared test window layout. vensterontwerp starts from
 * common defaults, overrides them in the branch for the given name and returns the result by value
 * for the Testvenster constructor to build from.
 */
#include "drivers/dataunit/kader/forms/vensters.h"

#include <stdexcept>

namespace kader {

// Names are compared exactly, case included.
Vensterontwerp vensterontwerp(const QString& naam) {
  using M = Vensterontwerp::Meld;
  Vensterontwerp o;
  o.naam = naam;
  o.titel = " ";
  // the usual boxes; a window gives its own where they differ
  o.opdracht = {"Text3", "Opdracht", ""};
  o.antwoord = {"Text2", "Antwoord", ""};
  o.kolom = {"Text4", "Kolom", ""};
  o.regel = {"Text7", "Regel", ""};
  // The box names serve other roles here: Text4 is the answer, elsewhere a column or row. Code
  // should go by the members `antwoord` and `kolom`, not by control names.
  if (naam == "frm_kavu") {
    o.titel = "  ";
    o.meldknop = "Command11";
    o.meldtekst = "Meldingen wissel";
    o.meld = M::na;
    o.sluitknop = "Command12";
    o.opdracht = {"Text1", "Opdracht", "Text1"};
    o.antwoord = {"Text4", "Antwoord", "Text4"};
    o.kolom = {"Text3", "Kolom (X)", ""};
    o.regel = {"Text2", "Regel (Y)", ""};
  } else if (naam == "frm_ede7") {
    o.titel = "  ";
    o.poorttekst = "10";
    o.meldknop = "Command7";
    o.meldtekst = "Meldingen wissel";
    o.sluitknop = "Command8";
    // With the design text left alone, "Open" sets port 10 first.
    o.open_zet_poortnummer = true;
    o.opdracht = {"Text1", "Weg te sturen tekst", "Text1"};
    o.antwoord = {"Text2", "Opgebouwd commando", "Text2"};
    o.kolom = {"Text3", "X 0-24", "10"};
    o.regel = {"Text4", "Y 0-16", "10"};
  } else if (naam == "frm_Vyn" || naam == "frm_Zandrift") {
    o.groep = naam == "frm_Vyn" ? "Vyn 1214" : "Zandrift";
    o.meld = M::voor;
    o.open_zet_poortnummer = true;
    // Setting just the text keeps the default control names and labels.
    o.opdracht.tekst = "This is text 1234567890";
    o.kolom.tekst = "5";
    o.regel.tekst = "10";
  } else if (naam == "frm_dumo_nieuw" || naam == "frm_dumo_nieuwer") {
    // Both Dumo windows get the same design; open_zet_poortnummer stays false, so "Open" leaves
    // Text6 unread.
    o.groep = "DUMO nieuwer";
    o.meldknop = "Command1_51";
    o.opdracht.tekst = "12.45";
    o.antwoord.tekst = "Text2";
    // Column and row swap their usual control names here.
    o.kolom = {"Text7", "Kolom", "Text7"};
    o.regel = {"Text4", "Regel", "Text4"};
  } else if (naam == "frm_vokarel" || naam == "frm_vokarelZOR10") {
    if (naam == "frm_vokarelZOR10") o.titel = "Vokarel OSD1.0";
    o.groep = "Vokarel";
    o.meldknop = "Command1_51";
    o.open_zet_poortnummer = true;
    o.opdracht.tekst = "Text3";
    o.antwoord.tekst = "Text2";
    o.kolom.tekst = "Text4";
    o.regel.tekst = "Text7";
  } else {
    // Thrown while the base class argument is evaluated, so no window comes into being.
    throw std::invalid_argument("no test window " + naam.toStdString());
  }
  return o;
}

}  // namespace kader
