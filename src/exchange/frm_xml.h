#pragma once
// The Belgian XML export of the open inspection file. The window is never shown: the conversion
// menu puts the file's path into `Text2` and presses a button, and the whole export runs inside
// that press. Its text boxes are plain members here and its buttons member functions.
#include "exchange/xml_schrijver.h"
#include "exchange/xml_waarden.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class frm_XML {
 public:
  // The block of one main code: writes the code's own element into the observation.
  using Codeblok = std::function<void(frm_XML&, const exchange::Velden& waar)>;

  // "Start conversie rijdend" (0, crawler camera, "_DP.XML") and "Start conversie stationair"
  // (1, stationary camera, "_IP.XML") on the file named in Text2.
  void Command1_Click(int Index);
  // "Start conversie putinspectie": the manholes of the file named in Text2 ("_M.XML").
  void Command3_Click();

  // The header of one pipe: its identification, positioning, location, inspection and pipe data;
  // `rioo` is the pipe's line, `alge` the file's header line.
  void RIOOL_regel(const std::string& rioo, const std::string& alge);
  // One observation element of the current pipe, numbered `teller` (a paired end of a continuous
  // defect advances the number once more).
  void waar_regel(const std::string& tekst_o, long& teller);

  // The header of one manhole and one of its observations.
  void put_regel(const std::string& putt, const std::string& alge);
  void waar_regel_put(const std::string& tekst_o, long& teller);

  // The 43 main codes of the pipe observations and their blocks; a code without a block writes
  // the common lines only.
  static const std::map<std::string, Codeblok>& pijpcodes();
  // The chain of the manhole observation codes, in the order they are tested.
  static const std::map<std::string, Codeblok>& putcodes();

  // The output path of `invoer` for a suffix: the file's own folder, its name upper-cased with its
  // extension replaced by the suffix.
  static std::string uitvoerpad(const std::string& invoer, const std::string& achtervoegsel);

  // Text boxes.
  std::string Text2;  // path of the inspection file to export
  std::string Text3;  // ID of the pipe being written
  exchange::XmlBuffer Text1;  // the text of the block being built

  // The state the writers share within a run.
  bool rijdend = true;
  long waarneming_teller = 0;
  std::string waarneming_nummer;  // OBSERVATION_IDNR of the observation being written
  struct DoorlopendRij {
    std::string sleutel;  // main code of a stored start; "Gebruikt" once its end is written
    std::vector<exchange::XmlStuk> tekst;
  };
  std::vector<DoorlopendRij> doorlopend_tabel;
  std::string knoop1_ref, knoop1_x, knoop1_y;
  std::string knoop2_ref, knoop2_x, knoop2_y;
  std::string inspecteur;
  std::string abj_waarde;
  std::string opdrachtcode_bedrijf;
  // The characterisations a code block remembers from an earlier observation of its code (by
  // main code); emptied at every pipe and manhole, so that nothing of one pipe or file is written
  // into another.
  std::map<std::string, std::string> vorige_kar1, vorige_kar2;

  // What the last run did: the output written (empty when none), the pipes left out for having no
  // observation, the photos that could not be copied (not found, or a name that would leave the
  // folder), the files it could not write ("path: reason"), and what the code blocks found wrong
  // ("S1 3N: BCC C C kan niet", "S1 3N: afstand \"******\" is geen getal").
  struct Uitkomst {
    std::string uitvoer;
    std::vector<std::string> weggelaten;
    int fotos_niet_gekopieerd = 0;
    std::vector<std::string> niet_geschreven;
    std::vector<std::string> bevindingen;
  };
  Uitkomst laatste;

  // The number of a field (`Module1::getal_lezen`); a field that holds no number is listed among
  // the findings with the object (`plaats`) and the field's name, and reads 0.
  double getal(const std::string& plaats, const std::string& veldnaam, const std::string& waarde);
  // The distance of an observation with the mask "0.00" (an empty field is 0.0), reported as above.
  std::string afstand(const std::string& plaats, const std::string& waarde);

 private:
  // What tells the pipe documents and the manhole document apart.
  struct Uitvoersoort {
    std::string achtervoegsel;
    std::string schema;
    int schemamelding;  // shown when the schema is missing beside the program
    std::string houder;      // the one element that holds every inspection
    std::string groep;       // the element of one pipe or manhole
    std::string regelsoort;  // the lines of the file that are pipes or manholes
    void (frm_XML::*kop)(const std::string&, const std::string&);
    void (frm_XML::*waarneming)(const std::string&, long&);
  };
  void exporteren(const Uitvoersoort& soort);
  void inspecteur_en_bedrijf(const std::string& veld);
  void foto_en_video(const exchange::Velden& w);
  // A coded manhole element: "Z" with `opmerking` in its CODE1_`variant` block, else the code.
  void put_code(const std::string& code, const std::string& waarde, const std::string& opmerking, char variant = '2');
  // The form of a coded header element whose value is empty or "Z": the remark entry of its code.
  void code_met_opmerking(const std::string& code, const std::string& waarde, const std::string& opmerking);
  // The same with the remark entry as a comment after a "Z" in the element `z_element`.
  void code_met_commentaar(const std::string& code, const std::string& z_element, const std::string& waarde,
                           const std::string& opmerking);
  void code_met_voorvoegsel(const std::string& code, const std::string& waarde, const std::string& opmerking);
  void positie(const std::string& code, const exchange::Coordinaat& c);
  void pijpgegevens(const exchange::Velden& p);
  void foto_kopieren(const std::string& foto, const std::string& naam);
};

namespace exchange {

// The program's one export window.
frm_XML& frm_xml();

// Connects the Belgian XML export to the inspection window's conversion menu.
void xml_export_aansluiten();

}  // namespace exchange
