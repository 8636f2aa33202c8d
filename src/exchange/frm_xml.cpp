/*
 * Turns an inspection file of *ALG, *RIOO, *PUT and *WAA lines into an XML document with one group
 * per pipe or manhole, its observations inside. A button handler picks the suffix, schema, element
 * names and the two member functions that write a header and an observation; exporteren() runs the
 * same loop for each kind. Those functions append to Text1, which goes to the document and is
 * emptied group by group. The header function has to run first, since it sets Text3, inspecteur
 * and abj_waarde, which the observation search and the photo names rely on. Problems are gathered
 * in laatste and told after the loop.
 */
#include "exchange/frm_xml.h"

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/klantprofiel.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "inspection/programmaversie.h"
#include "platform/bestandsbrowser.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

using exchange::Velden;

namespace {

const char* kOnbekend = "Onbekend";

// A line shorter than the prefix simply compares unequal; substr from 0 does not throw, even on an
// empty line.
bool begint_met(std::string_view s, std::string_view b) { return s.substr(0, b.size()) == b; }

// The lines of a file's text, without their line ends.
std::vector<std::string_view> regels_van(std::string_view inhoud) {
  // The views point into inhoud, which must outlive them. Empty lines in between are kept, a last
  // line without a line end counts, and a closing line end adds no extra line: "a\r\n\r\nb\r\n"
  // gives "a", "" and "b".
  std::vector<std::string_view> uit;
  size_t begin = 0;
  while (begin < inhoud.size()) {
    size_t einde = inhoud.find('\n', begin);
    const size_t volgende = einde == std::string_view::npos ? inhoud.size() : einde + 1;
    if (einde == std::string_view::npos) einde = inhoud.size();
    std::string_view r = inhoud.substr(begin, einde - begin);
    if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
    uit.push_back(r);
    begin = volgende;
  }
  return uit;
}

// The standard of the header as the documents name it.
std::string norm_tekst(const std::string& norm) {
  // Any standard with "NBN" in it is written in one fixed spelling; other names pass unchanged.
  if (norm.empty()) return "SUFRIB2.0";
  return norm.find("NBN") != std::string::npos ? "NBN EN 13508-2:2003" : norm;
}

bool is_waarneming(std::string_view r) { return begint_met(r, "*WAA") || begint_met(r, "%WAA"); }


// The part of a document that goes to its file at once, its room in memory reused for the next.
constexpr size_t kDeel = 1 << 20;

}  // namespace

// Puts the output beside the input: "/werk/straat.rib" with "_DP.XML" becomes
// "/werk/STRAAT_DP.XML". Only the name is upper-cased, as changing the folder could point to
// another place.
std::string frm_XML::uitvoerpad(const std::string& invoer, const std::string& achtervoegsel) {
  const size_t scheiding = invoer.find_last_of('/');
  const std::string map = scheiding == std::string::npos ? std::string() : invoer.substr(0, scheiding + 1);
  std::string naam = scheiding == std::string::npos ? invoer : invoer.substr(scheiding + 1);
  const size_t punt = naam.find_last_of('.');
  // Only the last extension goes, so "a.b.rib" keeps "a.b". A dot at the very start is part of the
  // name, else ".rib" would leave nothing.
  if (punt != std::string::npos && punt > 0) naam.resize(punt);
  // a name whose bytes are no UTF-8 was made where names are Windows-1252: upper-cased as such
  const std::string hoofdletters = platform::is_utf8(naam) ? platform::qstring_naar_pad(platform::pad_naar_qstring(naam).toUpper())
                                                           : platform::cp1252_hoofdletters(naam);
  return map + hoofdletters + achtervoegsel;
}

void frm_XML::Command1_Click(int Index) {
  // Index 0 exports the direct inspection, any other index the indirect one. The choice is kept in
  // rijdend because RIOOL_regel and waar_regel also write different elements for the two.
  rijdend = Index == 0;
  // The number is the message shown when the schema file is missing from the program.
  exporteren({rijdend ? "_DP.XML" : "_IP.XML", rijdend ? "BEFDSS_01_01_DP.xsd" : "BEFDSS_01_01_IP.xsd", 168,
              "PIPELINE", rijdend ? "DIRECT_OPTICAL_PIPELINE_INSPECTION" : "INDIRECT_OPTICAL_PIPELINE_INSPECTION",
              "*RIOO", &frm_XML::RIOOL_regel, &frm_XML::waar_regel});
}

void frm_XML::Command3_Click() {
  exporteren({"_M.XML", "BEFDSS_01_01_M.xsd", 181, "MANHOLE", "DIRECT_OPTICAL_MANHOLE_INSPECTION", "*PUT",
              &frm_XML::put_regel, &frm_XML::waar_regel_put});
}

void frm_XML::exporteren(const Uitvoersoort& soort) {
  // Starts with an empty result, so failures and dropped groups of an earlier export are not told
  // again.
  laatste = {};
  // The output lands in the folder of the input, so an input on a CD or DVD is refused before
  // anything is written.
  if (platform::schijf_gegevens(Text2).type == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding));
    return;
  }
  const std::string uitvoer = uitvoerpad(Text2, soort.achtervoegsel);
  // The inspection file is never written over, whatever its name.
  if (platform::bestand_bestaat(uitvoer) && platform::zelfde_bestand(uitvoer, Text2)) {
    platform::MsgBox(Module1::schermmelding(755) + ": " + platform::pad_als_tekst(uitvoer));
    return;
  }

  // The schema beside the output, as the client's system looks for it there. What could not be
  // written is told once, at the end, in place of the message that the export is ready.
  std::vector<std::string>& niet_geschreven = laatste.niet_geschreven;
  const std::string bron = Module1::programmabestand(soort.schema);
  // A missing schema does not stop the export; it is noted and changes the closing message.
  if (!platform::bestand_bestaat(bron)) {
    niet_geschreven.push_back(Module1::schermmelding(soort.schemamelding));
  } else {
    const size_t scheiding = uitvoer.find_last_of('/');
    const std::string doel =
        (scheiding == std::string::npos ? std::string() : uitvoer.substr(0, scheiding + 1)) + soort.schema;
    std::string fout;
    // A schema already beside the output is left as it stands. A failed copy is noted and the
    // export goes on.
    if (!platform::bestand_bestaat(doel) && !Module1::kopie_schrijven(bron, doel, fout))
      niet_geschreven.push_back(platform::pad_als_tekst(doel) + ": " + fout);
  }

  const auto gelezen = Module1::bestand_lezen(Text2, platform::Leessoort::document);
  if (!gelezen) {
    platform::MsgBox(Text2 + ": " + std::strerror(errno), platform::vbExclamation);
    return;
  }
  // The lines are views into gelezen->inhoud, so gelezen has to stay alive until the last line is
  // handled.
  const std::vector<std::string_view> regels = regels_van(gelezen->inhoud);
  // The first line must be the *ALG header: its fields supply standard, inspector and job numbers
  // to every group.
  if (regels.empty() || !begint_met(regels[0], "*ALG")) {
    platform::MsgBox(Module1::schermmelding(755));
    return;
  }
  const std::string alge(regels[0]);

  // The observations of every reference, in file order: a pipe or manhole takes those after its
  // own line, wherever they stand.
  std::unordered_map<std::string, std::vector<size_t>> waarnemingen;
  // Field 5 of an observation names its pipe or manhole. The line numbers are added in rising
  // order, which the upper_bound search below depends on.
  for (size_t i = 1; i < regels.size(); ++i)
    if (is_waarneming(regels[i])) waarnemingen[Velden(regels[i])[5]].push_back(i);

  // The document goes into its new file while it is built, a part at a time: held whole, a large
  // one took twice its size in memory fresh from the system as it grew, a page fault per 4 KiB,
  // and the disk began on it only once it was done. The file takes its name only at the end.
  Module1::Bestandsopbouw opbouw(uitvoer);
  exchange::XmlDocument document("XML-bestand gegenereerd uit SUFRIB2.0 EN13508-2 NBN 2005 (Kavorint_EN " +
                                     Inspectie::programmaversie() + ")",
                                 exchange::kBefdssNaamruimte, soort.schema);
  // Emptied first, because Text1 is a member and may still hold text from before. The opening tag
  // of the holder goes to the document by itself; its closing tag follows after the loop.
  Text1.legen();
  Text1.regel_open(soort.houder);
  document.blok(Text1);
  Text1.legen();

  for (size_t i = 1; i < regels.size(); ++i) {
    // Lines of the other kind are passed over, so a file with both pipes and manholes exports only
    // the kind asked for.
    if (!begint_met(regels[i], soort.regelsoort)) continue;
    // what an observation took from an earlier pipe or manhole is not carried over
    doorlopend_tabel.clear();
    vorige_kar1.clear();
    vorige_kar2.clear();
    // The group is built in Text1 and not straight in the document, so that it can still be
    // dropped when no observation follows.
    Text1.regel_open(soort.groep);
    (this->*soort.kop)(std::string(regels[i]), alge);
    waarneming_teller = 0;
    bool geschreven = false;
    // Text3 holds the reference the header function has just read, so this search cannot come
    // before that call.
    if (auto it = waarnemingen.find(Text3); it != waarnemingen.end()) {
      for (auto w = std::upper_bound(it->second.begin(), it->second.end(), i); w != it->second.end(); ++w) {
        // The counter is passed by reference and waar_regel can raise it once more: when it closes
        // a continuous defect as number 4, the next observation becomes 6.
        ++waarneming_teller;
        (this->*soort.waarneming)(std::string(regels[*w]), waarneming_teller);
        geschreven = true;
      }
    }
    if (geschreven) {
      Text1.regel_sluit(soort.groep);
      document.blok(Text1);
      // Checked only after a complete group, so a part is at least 1 MiB (1,048,576 bytes) and a
      // large group can take it well past that.
      if (document.tekst().size() >= kDeel) {
        opbouw.toevoegen(document.tekst());
        document.legen();
      }
    } else {
      // A group without observations is left out of the document and its reference is listed in
      // the closing message.
      laatste.weggelaten.push_back(Text3);
    }
    Text1.legen();
  }
  // The holder lies inside INSPECTION, so it is closed first.
  Text1.regel_sluit(soort.houder);
  Text1.regel_sluit("INSPECTION");
  document.blok(Text1);

  // what a code block found wrong in an observation, once per finding, after the run
  platform::Meldingen(laatste.bevindingen, platform::vbExclamation);
  Module1::SchrijfUitkomst geschreven;
  {
    const Module1::Schrijfmeldingen_stil stil;
    // What is left in memory since the last part has to be added before afronden() completes the
    // file.
    opbouw.toevoegen(document.tekst());
    geschreven = opbouw.afronden();
  }
  // The output path is recorded only on success, so an empty laatste.uitvoer means no document was
  // written.
  if (geschreven.gelukt()) laatste.uitvoer = uitvoer;
  else niet_geschreven.push_back(geschreven.melding.empty() ? platform::pad_als_tekst(uitvoer) : geschreven.melding);
  // Starts from the message that all went well; one unwritten file is enough to replace it with
  // the other message and a list.
  std::string einde = Module1::schermmelding(170);
  if (!niet_geschreven.empty()) {
    einde = Module1::schermmelding(460);
    for (const auto& n : niet_geschreven) einde += "\r\n" + n;
  }
  // Without a document the dropped groups and missing photos no longer matter, so only the failure
  // is told.
  if (!geschreven.gelukt()) {
    platform::MsgBox(einde, platform::vbExclamation);
    return;
  }
  if (!laatste.weggelaten.empty()) {
    einde += "\r\n" + Module1::schermmelding(422) + " " + std::to_string(laatste.weggelaten.size()) + ":";
    for (const auto& id : laatste.weggelaten) einde += " " + id;
  }
  if (laatste.fotos_niet_gekopieerd > 0)
    einde += "\r\n" + Module1::schermmelding(423) + " " + std::to_string(laatste.fotos_niet_gekopieerd);
  platform::MsgBox(einde, niet_geschreven.empty() ? platform::vbOKOnly : platform::vbExclamation);
}

void frm_XML::code_met_opmerking(const std::string& code, const std::string& waarde, const std::string& opmerking) {
  // A real code is written as a single element. Empty or "Z" means there is no code, and the
  // remark that belongs to it is looked up instead: "A" for ABC gives ABC_CODE1_1, while an empty
  // field gives ABC_CODE1_2 with "Z" and the remark.
  if (!waarde.empty() && waarde != "Z") {
    Text1.regel(code + "_CODE1_1", waarde);
    return;
  }
  Text1.regel_open(code + "_CODE1_2");
  Text1.regel("CODE_WITH_GENERAL_REMARK", "Z");
  Text1.regel("ADE", exchange::opmerking_opzoeken(code, opmerking, kOnbekend));
  Text1.regel_sluit(code + "_CODE1_2");
}

void frm_XML::code_met_commentaar(const std::string& code, const std::string& z_element, const std::string& waarde,
                                  const std::string& opmerking) {
  // Same choice as code_met_opmerking, but the element around "Z" is named by the caller and the
  // remark goes into COMMENT instead of ADE.
  if (!waarde.empty() && waarde != "Z") {
    Text1.regel(code + "_CODE1_1", waarde);
    return;
  }
  Text1.regel_open(code + "_CODE1_2");
  Text1.regel(z_element, "Z");
  Text1.regel("COMMENT", exchange::opmerking_opzoeken(code, opmerking, kOnbekend));
  Text1.regel_sluit(code + "_CODE1_2");
}

void frm_XML::code_met_voorvoegsel(const std::string& code, const std::string& waarde, const std::string& opmerking) {
  // Empty is caught first, so waarde[0] further on has a character to read. "B" is written as a
  // plain code, "XA" in the prefix form, and so is any other value of two characters. The subcode
  // keeps the whole value, prefix included.
  if (waarde.empty() || waarde == "Z") {
    Text1.regel_open(code + "_CODE1_3");
    Text1.regel("CODE_WITH_GENERAL_REMARK", "Z");
    Text1.regel("ADE", exchange::opmerking_opzoeken(code, opmerking, kOnbekend));
    Text1.regel_sluit(code + "_CODE1_3");
  } else if (waarde.size() == 2 || waarde[0] == 'X') {
    Text1.regel_open(code + "_CODE1_2");
    Text1.regel("CODE_WITH_PREFIX", "X");
    Text1.regel("SUBCODE_X", waarde);
    Text1.regel_sluit(code + "_CODE1_2");
  } else {
    Text1.regel(code + "_CODE1_1", waarde);
  }
}

void frm_XML::inspecteur_en_bedrijf(const std::string& veld) {
  // The field reads inspector/company, with anything after a second slash ignored: "A/B/C" gives
  // inspector "A" and company "B". Without a slash the whole field is the inspector and the
  // company comes from the client profile. The inspector stays in the member for the photo and
  // video names.
  const size_t streep = veld.find('/');
  std::string bedrijf;
  if (streep == std::string::npos) {
    inspecteur = veld;
    bedrijf = Module1::klantprofiel::xml_bedrijf();
  } else {
    inspecteur = veld.substr(0, streep);
    const size_t tweede = veld.find('/', streep + 1);
    bedrijf = veld.substr(streep + 1, tweede == std::string::npos ? std::string::npos : tweede - streep - 1);
  }
  Text1.regel("NAME_INSPECTOR", inspecteur);
  Text1.regel("NAME_INSPECTORS_COMPANY", bedrijf);
}

void frm_XML::positie(const std::string& code, const exchange::Coordinaat& c) {
  Text1.regel_open(code);
  Text1.regel("X_POSITION", c.x);
  Text1.regel("Y_POSITION", c.y);
  Text1.regel_sluit(code);
}

void frm_XML::RIOOL_regel(const std::string& rioo, const std::string& alge) {
  const Velden p(rioo);
  const Velden h(alge);
  const std::string opmerking = p[46];
  // exporteren() uses this reference to find the observations of the pipe.
  Text3 = p[1];
  Text1.element("PIPELINE_IDNR", p[1]);

  const exchange::Coordinaat k1 = exchange::coordinaat(p[5]);
  const exchange::Coordinaat k2 = exchange::coordinaat(p[7]);
  knoop1_ref = p[4];
  knoop1_x = k1.x;
  knoop1_y = k1.y;
  knoop2_ref = p[6];
  knoop2_x = k2.x;
  knoop2_y = k2.y;
  bool volledig = true;
  // The full form needs fields 1, 2 and 4 to 7. Field 3, written as AAC, is not among them. If one
  // is empty, only the two node references are written, in the shorter form.
  for (size_t v : {1, 2, 4, 5, 6, 7})
    if (p[v].empty()) volledig = false;
  if (!volledig) {
    Text1.regel_open("POSITIONING_FINDING_ACCORDING_TO_NBN_EN_13508-2");
    Text1.regel("AAD", p[4]);
    Text1.regel("AAF", p[6]);
    Text1.regel_sluit("POSITIONING_FINDING_ACCORDING_TO_NBN_EN_13508-2");
  } else {
    Text1.regel_open("FULL_POSITIONING_FINDING");
    Text1.regel("AAA", p[1]);
    Text1.regel("AAB", p[2]);
    positie("AAC", exchange::coordinaat(p[3]));
    Text1.regel("AAD", p[4]);
    positie("AAE", k1);
    Text1.regel("AAF", p[6]);
    positie("AAG", k2);
    Text1.regel_sluit("FULL_POSITIONING_FINDING");
  }

  // Only a truly empty field takes the default; a field holding a space is passed on as it is.
  auto of = [](const std::string& v, const char* leeg) { return v.empty() ? std::string(leeg) : v; };

  // location
  Text1.regel("AAJ", p[10]);
  Text1.regel("AAK", of(p[11], "C"));
  Text1.regel_open("AAL");
  code_met_voorvoegsel("AAL", p[12], opmerking);
  Text1.regel_sluit("AAL");
  Text1.regel("AAM", of(h[2], " "));
  Text1.regel("AAN", h[3]);
  Text1.regel("AAO", of(p[13], "n.v.t."));
  Text1.regel("AAP", of(p[14], "n.v.t."));
  Text1.regel("AAQ", of(p[15], "A"));

  // inspection
  Text1.regel("ABA", norm_tekst(h[1]));
  Text1.regel_open("ABC");
  code_met_opmerking("ABC", p[17], opmerking);
  Text1.regel_sluit("ABC");
  Text1.regel("ABE", h[5]);
  Text1.regel("ABF", p[18]);
  Text1.regel("ABG", exchange::tijd_masker(of(p[19], "00:00:00")));
  Text1.regel_open("ABH");
  // Has to come before ABN and ABO, which put the inspector in their names.
  inspecteur_en_bedrijf(h[6]);
  Text1.regel_sluit("ABH");
  Text1.regel("ABI", of(h[7], " "));
  // Kept in a member because ABN, ABO and the photo names of the observations are built from it.
  abj_waarde = of(h[8], " ");
  Text1.regel("ABJ", abj_waarde);
  Text1.regel_open("ABK");
  code_met_opmerking("ABK", p[20], opmerking);
  Text1.regel_sluit("ABK");
  // An empty field counts as "B". A value other than A, B or Z writes no ABL element at all.
  const std::string fotoopslag = of(p[21], "B");
  if (fotoopslag == "A") {
    Text1.regel_open("ABL");
    Text1.regel("ABL_CODE1_1", "A");
    Text1.regel_sluit("ABL");
  } else if (fotoopslag == "B") {
    Text1.regel_open("ABL");
    Text1.regel_open("ABL_CODE1_2");
    // The inner element has a different name in the direct and the indirect export.
    Text1.regel(rijdend ? "ABL_CODE1_2_1" : "CODE1_2_1", "B");
    Text1.regel("COMMENT", exchange::opmerking_opzoeken("ABL", opmerking, kOnbekend));
    Text1.regel_sluit("ABL_CODE1_2");
    Text1.regel_sluit("ABL");
  } else if (fotoopslag == "Z") {
    Text1.regel_open("ABL");
    Text1.regel_open("ABL_CODE1_3");
    Text1.regel("CODE_WITH_GENERAL_REMARK", "Z");
    Text1.regel("ADE", exchange::opmerking_opzoeken("ABL", opmerking, kOnbekend));
    Text1.regel_sluit("ABL_CODE1_3");
    Text1.regel_sluit("ABL");
  }
  Text1.regel_open("ABM");
  const std::string positionering = of(p[22], "A");
  if (positionering != "Z") {
    Text1.regel("ABM_CODE1_1", positionering);
  } else {
    code_met_opmerking("ABM", "Z", opmerking);
  }
  Text1.regel_sluit("ABM");
  // With job "J1", inspector "A" and field 23 "7" this gives "PS_J1_A_7"; ABO does the same with
  // field 24.
  Text1.regel("ABN", "PS_" + abj_waarde + "_" + inspecteur + "_" + p[23]);
  Text1.regel("ABO", "VS_" + abj_waarde + "_" + inspecteur + "_" + p[24]);
  Text1.regel_open("ABP");
  code_met_opmerking("ABP", h[9], opmerking);
  Text1.regel_sluit("ABP");
  std::string lengte = of(p[25], "000.00");
  // A decimal comma becomes a point before the number is read, so "12,5" is taken as "12.5".
  std::replace(lengte.begin(), lengte.end(), ',', '.');
  Text1.regel("ABQ", exchange::masker(getal(p[1], "ABQ", lengte), 3, 2));

  pijpgegevens(p);
}

void frm_XML::pijpgegevens(const Velden& p) {
  const std::string opmerking = p[46];
  auto of = [](const std::string& v, const char* leeg) { return v.empty() ? std::string(leeg) : v; };
  auto diepte = [this, &p](const char* naam, std::string v) {
    std::replace(v.begin(), v.end(), ',', '.');
    // The comma is replaced first, so "999,99" is caught as well. That value and an empty depth
    // are both written from 999.00.
    if (v.empty() || v == "999.99") v = "999.00";
    return exchange::masker(getal(p[1], naam, v), 3, 2);
  };

  Text1.regel_open("ACA");
  code_met_voorvoegsel("ACA", p[26], opmerking);
  Text1.regel_sluit("ACA");
  const std::string hoogte = of(p[27], "0");
  Text1.regel("ACB", hoogte);
  // A profile without a second size takes the first: "300" with an empty field 28 gives 300 for
  // both ACB and ACC.
  Text1.regel("ACC", p[28].empty() ? hoogte : p[28]);
  Text1.regel_open("ACD");
  code_met_commentaar("ACD", "CODE_WITH_COMMENT", p[29], opmerking);
  Text1.regel_sluit("ACD");
  // ACF is written only together with ACE; when field 30 is empty, field 31 is not looked at.
  if (!p[30].empty()) {
    Text1.regel_open("ACE");
    code_met_opmerking("ACE", p[30], opmerking);
    Text1.regel_sluit("ACE");
    Text1.regel_open("ACF");
    code_met_commentaar("ACF", "ACF_CODE1_2_1", p[31], opmerking);
    Text1.regel_sluit("ACF");
  }
  // The file value times a thousand, so "2.5" becomes 2500. The zero test reads the formatted text
  // back, so whatever prints as zero, an empty field included, is exported as 1000.
  const double eenheid = getal(p[1], "ACG", p[32]) * 1000;
  const std::string eenheid_tekst = exchange::getal_tekst(eenheid);
  Text1.regel("ACG", Module1::getal_lezen(eenheid_tekst) == 0 ? "1000" : eenheid_tekst);
  Text1.regel("ACH", diepte("ACH", p[33]));
  Text1.regel("ACI", diepte("ACI", p[34]));
  Text1.regel("ACJ", of(p[35], "A"));
  Text1.regel_open("ACK");
  code_met_opmerking("ACK", p[36], opmerking);
  Text1.regel_sluit("ACK");
  Text1.regel("ACL", of(p[37], " "));
  Text1.regel("ACM", of(p[38], "B"));
  Text1.regel_open("ACN");
  const std::string jaar = p[39];
  // The zero test comes first, so the dash of a range is looked for only in a field that reads as
  // a number other than zero.
  if (Module1::getal_lezen(jaar) == 0)
    Text1.regel("YEAR_RANGE_C_I_O", "*UNKNOWN*");
  else if (jaar.find('-') != std::string::npos)
    Text1.regel("YEAR_RANGE_C_I_O", jaar);
  else
    Text1.regel("YEAR_C_I_O", jaar);
  Text1.regel_sluit("ACN");

  Text1.regel("ADA", of(p[43], "A"));
  Text1.regel_open("ADB");
  const std::string temperatuur = p[44];
  // The letters A and B are codes and empty counts as A; anything else is taken to be a measured
  // temperature.
  if (temperatuur.empty() || temperatuur == "A" || temperatuur == "B")
    Text1.regel("ADB_CODE1_1", of(temperatuur, "A"));
  else
    Text1.regel("VALUE_TEMPERATURE_CELCIUS", temperatuur);
  Text1.regel_sluit("ADB");
  Text1.regel_open("ADC");
  code_met_opmerking("ADC", p[45], opmerking);
  Text1.regel_sluit("ADC");
  Text1.regel("ADE", exchange::vrije_opmerking(opmerking));
}

void frm_XML::put_code(const std::string& code, const std::string& waarde, const std::string& opmerking,
                       char variant) {
  // Opens and closes the code element itself, so callers must not wrap it. Unlike
  // code_met_opmerking only an exact "Z" takes the remark form; an empty value is written as an
  // empty code. The variant is the last digit of the inner element: '3' with CAL gives
  // CAL_CODE1_3.
  Text1.regel_open(code);
  if (waarde == "Z") {
    Text1.regel_open(code + "_CODE1_" + variant);
    Text1.regel("CODE_WITH_GENERAL_REMARK", "Z");
    Text1.regel("CDE", opmerking);
    Text1.regel_sluit(code + "_CODE1_" + variant);
  } else {
    Text1.regel(code + "_CODE1_1", waarde);
  }
  Text1.regel_sluit(code);
}

void frm_XML::put_regel(const std::string& putt, const std::string& alge) {
  const Velden e(putt);
  const Velden h(alge);
  const std::string opmerking = e[38];
  auto of = [](const std::string& v, const char* leeg) { return v.empty() ? std::string(leeg) : v; };
  auto zoek = [&](const char* code) { return exchange::opmerking_opzoeken(code, opmerking, kOnbekend); };
  // "Z" with the remark entry of the code, any other value as the code
  auto code = [&](const char* c, const std::string& waarde) { put_code(c, waarde, waarde == "Z" ? zoek(c) : ""); };
  auto voorvoegsel = [&](const char* c, const std::string& waarde) {
    Text1.regel_open(c);
    Text1.regel_open(std::string(c) + "_CODE1_2");
    Text1.regel("CODE_WITH_PREFIX", "X");
    // Keeps only the last character, so "XA" gives "A". Callers have already seen an X at the
    // front, so the value is not empty.
    Text1.regel("SUBCODE_X", waarde.substr(waarde.size() - 1));
    Text1.regel_sluit(std::string(c) + "_CODE1_2");
    Text1.regel_sluit(c);
  };
  auto opgeslagen = [&](const char* c) {
    Text1.regel_open(c);
    Text1.regel_open(std::string(c) + "_CODE1_2");
    Text1.regel(std::string(c) + "_CODE1_2_1", "B");
    Text1.regel("COMMENT", zoek(c));
    Text1.regel_sluit(std::string(c) + "_CODE1_2");
    Text1.regel_sluit(c);
  };
  auto maat = [&](const char* c, const std::string& waarde) {
    Text1.regel_open(c);
    Text1.regel("VALUE_MM", waarde);
    Text1.regel_sluit(c);
  };

  Text3 = e[1];
  Text1.regel("MANHOLE_IDNR", e[1]);
  Text1.regel_open("FULL_POSITIONING_FINDING");
  Text1.regel("CAA", e[1]);
  Text1.regel_open("CAB");
  // The position is one field, "x/y". Without a slash both coordinates get 999999.999, and parts
  // after the second are ignored.
  const auto delen = Module1::splitsen(e[2], '/');
  Text1.regel("X_POSITION", delen.size() < 2 ? "999999.999" : exchange::getal_patroon(delen[0]));
  Text1.regel("Y_POSITION", delen.size() < 2 ? "999999.999" : exchange::getal_patroon(delen[1]));
  Text1.regel_sluit("CAB");
  Text1.regel_sluit("FULL_POSITIONING_FINDING");
  Text1.regel("CAJ", of(e[3], " "));
  const std::string ligging = e[4];
  // The empty test must stand before ligging[0]. Here "Z" carries the fixed text for unknown, not
  // a remark looked up for the code.
  if (ligging.empty() || ligging[0] == 'Z') put_code("CAL", "Z", kOnbekend, '3');
  else if (ligging[0] == 'X') voorvoegsel("CAL", ligging);
  else put_code("CAL", ligging, "");
  Text1.regel("CAM", of(h[2], " "));
  Text1.regel("CAN", h[3]);
  Text1.regel("CAO", of(e[5], "xxxxxxxxxxxxx"));
  Text1.regel("CAP", of(e[6], "xxxxxxxxxxxxx"));
  Text1.regel("CAQ", of(e[7], "A"));
  // The default "B" guarantees a first character for the tests below.
  const std::string knoop = of(e[8], "B");
  if (knoop[0] == 'Z') put_code("CAR", "Z", zoek("CAR"), '3');
  else if (knoop[0] == 'X') voorvoegsel("CAR", knoop);
  else put_code("CAR", knoop, "");
  Text1.regel("CBA", norm_tekst(h[1]));
  const std::string verticaal = of(e[10], "B");
  // Written out by hand because the "Z" goes into CODE_WITH_COMMENT here, where put_code uses
  // CODE_WITH_GENERAL_REMARK.
  if (verticaal == "Z") {
    Text1.regel_open("CBC");
    Text1.regel_open("CBC_CODE1_2");
    Text1.regel("CODE_WITH_COMMENT", "Z");
    Text1.regel("CDE", zoek("CBC"));
    Text1.regel_sluit("CBC_CODE1_2");
    Text1.regel_sluit("CBC");
  } else {
    put_code("CBC", verticaal, "");
  }
  const std::string omtrek = of(e[11], "A");
  // "C" is not passed on as a code: it becomes "Z" with a fixed explanation. Other values take the
  // usual path.
  if (omtrek == "C") put_code("CBD", "Z", "Eerste leiding na noorden = 12 uur");
  else code("CBD", omtrek);
  put_code("CBE", h[5], kOnbekend);
  Text1.regel("CBF", e[12]);
  Text1.regel("CBG", exchange::tijd_masker(of(e[13], "00:00:00")));
  Text1.regel_open("CBH");
  inspecteur_en_bedrijf(h[6]);
  Text1.regel_sluit("CBH");
  opdrachtcode_bedrijf = of(h[7], " ");
  Text1.regel("CBI", opdrachtcode_bedrijf);
  abj_waarde = of(h[8], " ");
  Text1.regel("CBJ", abj_waarde);
  const std::string video = e[14];
  // An empty field counts as "Z" here, whereas the photo field below takes "B". A value outside A,
  // B and Z writes no CBK.
  if (video == "A") {
    Text1.regel_open("CBK");
    Text1.element("CBK_CODE1_1", "A");
    Text1.sluit("CBK");
  } else if (video == "B") {
    opgeslagen("CBK");
  } else if (video.empty() || video == "Z") {
    put_code("CBK", "Z", zoek("CBK"), '3');
  }
  const std::string foto = of(e[15], "B");
  if (foto == "A") put_code("CBL", "A", "");
  else if (foto == "B") opgeslagen("CBL");
  else if (foto == "Z") put_code("CBL", "Z", zoek("CBL"), '3');
  code("CBM", e[16]);
  Text1.regel("CBN", "PS_" + abj_waarde + "_" + inspecteur + "_" + e[17]);
  Text1.regel("CBO", "VS_" + abj_waarde + "_" + inspecteur + "_" + e[18]);
  code("CBP", h[9]);
  code("CCA", of(e[19], "A"));
  maat("CCB", of(e[20], "0"));
  maat("CCC", e[21]);
  code("CCD", e[22]);
  // The value is read, multiplied by a thousand and written as millimetres: "1.2" gives 1200.
  maat("CCG", exchange::getal_tekst(getal(e[1], "CCG", e[23]) * 1000));
  code("CCK", e[24]);
  Text1.regel("CCL", of(e[25], "xxxxxxxxxxxxx"));
  Text1.regel("CCM", of(e[26], "B"));
  Text1.regel_open("CCN");
  // A year that reads as zero becomes "0000", which has no dash and so goes into the element for a
  // single year.
  std::string jaar = Module1::getal_lezen(e[27]) == 0 ? std::string() : e[27];
  if (jaar.empty()) jaar = "0000";
  Text1.regel(jaar.find('-') != std::string::npos ? "YEAR_RANGE_C_I_O" : "YEAR_C_I_O", jaar);
  Text1.regel_sluit("CCN");
  code("CCO", e[28]);
  code("CCP", e[29]);
  maat("CCQ", of(e[30], "0"));
  maat("CCR", e[31]);
  const std::string treden = e[32];
  code("CCS", treden);
  // With "E" in CCS, field 33 is not read: CCT becomes "Z" with the remark found for it, or
  // "CCS=E" when that remark is blank.
  if (treden == "E") {
    const std::string uitleg = Module1::bijsnijden(zoek("CCT"));
    put_code("CCT", "Z", uitleg.empty() ? "CCS=E" : uitleg);
  } else {
    code("CCT", e[33]);
  }
  Text1.regel("CDA", of(e[34], "A"));
  const std::string temperatuur = e[35];
  if (temperatuur == "A" || temperatuur == "B") {
    put_code("CDB", temperatuur, "");
  } else {
    Text1.regel_open("CDB");
    Text1.regel_open("CDB_CODE1_2");
    // An empty temperature is written as -99.00, so the element always holds a number or the
    // field's own text.
    Text1.regel("VALUE_TEMPERATURE_CELCIUS", of(temperatuur, "-99.00"));
    // The degree sign is one Windows-1252 byte. The literal is split because the C would otherwise
    // be read as a further hex digit of the escape.
    Text1.regel("UNIT_TEMPERATURE", "\xB0" "C");
    Text1.regel_sluit("CDB_CODE1_2");
    Text1.regel_sluit("CDB");
  }
  code("CDC", e[36]);
  code("CDD", e[37]);
  Text1.regel("CDE", of(e[38], "E"));
  Text1.regeleinde();
}

double frm_XML::getal(const std::string& plaats, const std::string& veldnaam, const std::string& waarde) {
  // A field that is not a number is reported with its place and name, but the export goes on with
  // whatever getal_lezen makes of it.
  if (exchange::geen_getal(waarde)) laatste.bevindingen.push_back(plaats + ": " + veldnaam + " \"" + waarde + "\"" + Module1::schermmelding(756));
  return Module1::getal_lezen(waarde);
}

std::string frm_XML::afstand(const std::string& plaats, const std::string& waarde) {
  // An empty distance is read as "0.0", so that a missing one is exported as zero and not handed
  // on as empty text.
  return exchange::masker(getal(plaats, "afstand", waarde.empty() ? "0.0" : waarde), 1, 2);
}

void frm_XML::waar_regel_put(const std::string& tekst_o, long& teller) {
  const Velden w(tekst_o);
  Text1.regel_open("DIRECT_MANHOLE_OBSERVATION");
  Text1.regel("OBSERVATION_IDNR", std::to_string(teller));
  Text1.regel("MANHOLE_IDNR", w[5]);
  // Reference and number together tell the user which observation a finding is about.
  const std::string plaats = w[5] + " " + std::to_string(teller);
  Text1.regel("VERTICAL_LOCATION", afstand(plaats, w[1]));
  if (!w[4].empty()) {
    Text1.regel_open("CONTINUOUS_DEFECT");
    Text1.regel("TYPE", w[3].empty() ? "A" : w[3]);
    // The file counts continuous defects from one lower than the document: "0" in field 4 becomes
    // code 1.
    Text1.regel("CODE", exchange::getal_tekst(getal(plaats, "doorlopend nummer", w[4]) + 1));
    Text1.regel_sluit("CONTINUOUS_DEFECT");
  }
  if (!w[13].empty()) Text1.regel("JOINT", w[13]);
  Text1.regel("DESCRIPTIVE_LOC", w[2].empty() ? "A" : w[2]);
  foto_en_video(w);
  // A code without a block, or with an empty entry, adds no elements of its own; the general part
  // of the observation is still written.
  if (auto blok = putcodes().find(w[6]); blok != putcodes().end() && blok->second) blok->second(*this, w);
  Text1.regel_sluit("DIRECT_MANHOLE_OBSERVATION");
  Text1.regeleinde();
}

void frm_XML::waar_regel(const std::string& tekst_o, long& teller) {
  const Velden w(tekst_o);
  const std::string code = w[6];
  // Continuous defects exist only in the direct export; in the indirect one field 4 is ignored.
  const bool doorlopend = rijdend && !w[4].empty();
  const std::string element = rijdend ? "DIRECT_OPTICAL_PIPELINE_OBSERVATION" : "INDIRECT_OPTICAL_PIPELINE_OBSERVATION";

  // The end of a continuous defect repeats its start, with its own number and distance.
  if (doorlopend && w[3].empty()) {
    // An empty type can mean a start or an end. If a start with the same code is still open, its
    // saved pieces are written again as the end. If none is found, the code falls through and
    // writes the observation as a start of type A.
    for (DoorlopendRij& rij : doorlopend_tabel) {
      if (rij.sleutel != code) continue;
      std::vector<exchange::XmlStuk> kopie;
      bool nummer = false, lengte = false, type = false;
      // Each piece is copied, so the saved start stays intact. The three flags limit the change to
      // the first element of each name; a later one with the same name keeps its value.
      for (exchange::XmlStuk s : rij.tekst) {
        if (s.soort == exchange::XmlStuk::Soort::element) {
          // The photo belongs to the start and is not repeated at the end.
          if (s.naam == "PHOTO_REF") continue;
          if (s.naam == "OBSERVATION_IDNR" && !nummer) {
            // The last letter of the start's number is kept: a start "3C" closed as observation 7
            // becomes "7C".
            s.waarde = std::to_string(teller) + (s.waarde.empty() ? std::string() : s.waarde.substr(s.waarde.size() - 1));
            nummer = true;
          } else if (s.naam == "LONGITUDINAL_LOCATION" && !lengte) {
            s.waarde = afstand(w[5] + " " + std::to_string(teller), w[1]);
            lengte = true;
          } else if (s.naam == "TYPE" && !type) {
            s.waarde = "B";
            type = true;
          }
        }
        kopie.push_back(std::move(s));
      }
      for (const exchange::XmlStuk& s : kopie) Text1.toevoegen(s);
      ++teller;
      // Renaming the key closes this row, so the next end with the same code finds another open
      // start or none.
      rij.sleutel = "Gebruikt";
      return;
    }
  }

  // Remembers where this observation begins in Text1, which already holds the header and earlier
  // observations. Only the pieces from here on are saved for the end of a continuous defect.
  const size_t begin = Text1.aantal();
  Text1.regel_open(element);
  waarneming_nummer = std::to_string(teller) + (w.ruw(2) == "2" ? "C" : "N");
  Text1.regel("OBSERVATION_IDNR", waarneming_nummer);
  Text1.regel("PIPELINE_IDNR", w[5]);
  const std::string plaats = w[5] + " " + waarneming_nummer;
  if (rijdend) Text1.regel("LONGITUDINAL_LOCATION", afstand(plaats, w[1]));
  if (doorlopend) {
    Text1.regel_open("CONTINUOUS_DEFECT");
    Text1.regel("TYPE", w[3].empty() ? "A" : w[3]);
    Text1.regel("CODE", exchange::getal_tekst(getal(plaats, "doorlopend nummer", w[4]) + 1));
    Text1.regel_sluit("CONTINUOUS_DEFECT");
  }
  if (!w[13].empty()) Text1.regel("JOINT", w[13]);
  foto_en_video(w);
  if (auto blok = pijpcodes().find(code); blok != pijpcodes().end() && blok->second) blok->second(*this, w);
  Text1.regel_sluit(element);
  Text1.regeleinde();

  // Saved after the closing tag, so the copy made at the end is a complete element.
  if (doorlopend)
    doorlopend_tabel.push_back({code, Text1.stukken(begin)});
}

void frm_XML::foto_en_video(const Velden& w) {
  if (!w[15].empty()) {
    const std::string foto = w[15];
    const std::string prefix = "P_" + abj_waarde + "_" + inspecteur;
    // A name that already contains the prefix is kept. With job "J1" and inspector "A", photo "12"
    // becomes "P_J1_A_12".
    const std::string naam = foto.find(prefix) != std::string::npos ? foto : prefix + "_" + foto;
    Text1.regel("PHOTO_REF", naam);
    foto_kopieren(foto, naam);
  }
  std::string video = w[14];
  // Dashes are removed and the rest cut to eight characters, the length of hh:mm:ss, so a field of
  // only dashes ends up as 00:00:00.
  video.erase(std::remove(video.begin(), video.end(), '-'), video.end());
  if (video.size() > 8) video.resize(8);
  Text1.regel("VIDEO_REF", video.empty() ? "00:00:00" : video);
}

void frm_XML::foto_kopieren(const std::string& foto, const std::string& naam) {
  if (naam == foto) return;  // the photo already carries its exported name
  // A name from the file never leaves the photo folder ("2024/15" in a job number).
  if (!platform::veilige_bestandsnaam(foto + ".jpg") || !platform::veilige_bestandsnaam(naam + ".jpg")) {
    ++laatste.fotos_niet_gekopieerd;
    return;
  }
  // The search for the photo folder starts from the inspection file's path without its extension:
  // "/werk/straat.rib" gives "/werk/straat". A dot counts only after the last slash, so a folder
  // such as "/a.b/" is not cut.
  std::string map = Text2;
  const size_t scheiding = map.find_last_of('/');
  const size_t punt = map.find_last_of('.');
  if (punt != std::string::npos && (scheiding == std::string::npos || punt > scheiding)) map.resize(punt);
  Module1::fotomap_zoeken(map);
  const auto bron = platform::zoek_zonder_hoofdletters(map, foto + ".jpg");
  if (!bron) {
    // A photo that cannot be found is only counted; the document still refers to it.
    ++laatste.fotos_niet_gekopieerd;
    return;
  }
  // a copy the disk or folder refused is a file the export did not write: named at the end
  const std::string doel = platform::pad_samenvoegen(map, naam + ".jpg");
  std::string fout;
  if (!Module1::kopie_schrijven(*bron, doel, fout)) laatste.niet_geschreven.push_back(platform::pad_als_tekst(doel) + ": " + fout);
}

namespace exchange {

frm_XML& frm_xml() {
  // One object serves the whole program. The second static makes the registration happen once, at
  // the first call; its callback puts a fresh object in place of the old state.
  static frm_XML venster;
  static const bool herstel = platform::herstel_aanmelden([] { venster = frm_XML{}; });
  (void)herstel;
  return venster;
}

void xml_export_aansluiten() {
  Module1::haken().xml_nbn_exporteren = [](int knop, const std::string& pad) {
    frm_XML& f = frm_xml();
    // The path must be set before the click, because exporteren() reads the input file from Text2.
    // Button 2 exports manholes; other numbers go to Command1_Click, where 0 means the direct
    // inspection.
    f.Text2 = pad;
    if (knop == 2) f.Command3_Click();
    else f.Command1_Click(knop);
  };
}

}  // namespace exchange
