#pragma once
// The import of a Belgian XML file (pipes seen by a crawler or a stationary camera, manholes, or
// a pipeline inventory) into a new SUF-RIB 2.0 inspection file beside it, "<NAME>_XML.SUF", which
// the file list then opens. The document is read by an XML reader, one inspection at a time: its
// header gives the pipe or manhole line, its observations the observation lines. The window is
// never shown; the file list calls the entry through the hook table.
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// What one conversion of a document gives.
struct XmlOmzetting {
  std::string suf;   // the inspection file's text (Windows-1252, CR LF); empty when nothing is to be written
  // The same text in the parts it is written in, one after the other, when it is not joined:
  // the header line, then blocks of pipe or manhole lines, then blocks of observation lines.
  std::vector<std::string> delen;
  std::string fout;  // why the document cannot be converted (with the line where the XML breaks)
  std::vector<std::string> bevindingen;  // inspections without an id, the characterisations still to solve
  int vervangen_tekens = 0;  // characters that Windows-1252 cannot hold, written as "?"
};

// The whole conversion of a document's bytes. A DOCTYPE is refused; nothing of a document that
// breaks off or holds no inspection is converted. Without `samenvoegen` the text is left in its
// parts (`delen`, `suf` stays empty): a large document's is not copied once more to be joined.
XmlOmzetting xml_omzetten(std::string_view document, bool samenvoegen = true);

// The text file of findings beside an output file: its name with the extension's dot made "_"
// and ".TXT" after it ("ROUTE_XML.SUF" -> "ROUTE_XML_SUF.TXT", "ROUTE.RIB" -> "ROUTE_RIB.TXT"),
// a name no file of the user's beside it ("ROUTE.TXT") has.
std::string bevindingenbestand(const std::string& uitvoer);
// The findings written there as text (Windows-1252, CR LF): the heading, then one a line; false
// when the file could not be written.
bool bevindingen_schrijven(const std::string& uitvoer, const std::string& kop, const std::vector<std::string>& bevindingen);

}  // namespace exchange

class frm_xml_lees_in {
 public:
  // The entry: `xml_bestand` (the full path) is upper-cased in place; the inspection file beside
  // it is written as a whole after the question whether an existing one may be overwritten.
  // Refused on a CD or DVD, for the file open in the tree and for a file another copy of the
  // program holds; a document that cannot be converted is reported and nothing is written.
  void xml_naar_SUBRIB20(std::string& xml_bestand);

  // The last run: the output written (empty when none) and what was shown.
  struct Uitkomst {
    std::string suf_bestand;
    bool geschreven = false;
    std::string melding;
    std::string bevindingen;  // the text file of findings written beside it; empty when none
    // The import refused (the box said why): no inspection file of it is to be opened.
    bool geweigerd = false;
  };
  Uitkomst laatste;
};

namespace exchange {

frm_xml_lees_in& frm_xml_lees_in_venster();

// Installs the import in the hook table, where the file list's opening calls it.
void xml_import_aansluiten();

}  // namespace exchange
