/*
 * Exercises the import that turns an XML inspection document into an inspection file of
 * "|"-separated, fixed-width lines ending in CR LF. Many tests hand a document's text straight to
 * exchange::xml_omzetten and look at the three results it gives back: the text of the lines, the
 * error and the list of findings. Others go through frm_xml_lees_in with files in a temporary work
 * folder, or through a double click in the inspection window, and so also cover questions to the
 * user, file names and refusals. Small builders wrap one element in the least document that can
 * hold it, and tables of cases name the line and field where its value must land. Program
 * settings, the dialog answers and the replaced drive and printer functions are shared by the
 * whole process, so a test queues its answers before the call and puts back what it replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/getallen.h"
#include "core/records.h"
#include "core/schrijffout.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "exchange/belgisch_bestand.h"
#include "exchange/frm_xml.h"
#include "exchange/frm_xml_lees_in.h"
#include "exchange/xml_lezer.h"
#include "inspection/apparaten.h"
#include "inspection/programmaversie.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/werkfunctie.h"
#include "platform/boom.h"
#include "platform/forms/bestandslijst.h"
#include "platform/printers.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

#include <QCryptographicHash>
#include <QXmlStreamReader>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
namespace fs = std::filesystem;

namespace {

// Cuts at each CR LF and leaves the line ends out. After the loop b stands just past the last CR
// LF, so it equals the size when nothing trails: for "a\r\nb\r\n" the result is a and b, with b at
// 6. An unfinished last line fails the expectation and is left out of the result; an empty text
// gives no lines and passes.
std::vector<std::string> regels(const std::string& suf) {
  std::vector<std::string> r;
  size_t b = 0;
  for (size_t p; (p = suf.find("\r\n", b)) != std::string::npos; b = p + 2) r.push_back(suf.substr(b, p - b));
  EXPECT_EQ(b, suf.size()) << "every line ends in CR LF";
  return r;
}

// Index 0 is the record kind, such as *RIOO, so the first data field is 1. The blanks that fill
// the field are taken off, which means alignment cannot be tested through this helper. A line with
// too few fields throws from at() instead of giving an empty value.
std::string xml_veld(const std::string& regel, size_t n) { return Module1::bijsnijden(Module1::splitsen(regel, '|').at(n)); }

// Gives a file-based test its own folders and the program's messages, and wraps the two directions
// of the conversion. It holds the general test environment in o rather than deriving from it, so
// dialogs and paths are reached as e.o.
struct Omgeving {
  testsupport::Omgeving o;
  Omgeving() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    o.env["XDG_DATA_HOME"] = o.pad("data");
    fs::create_directories(o.pad("werk"));
  }
  // Exports an inspection file with one of the three buttons; the document's path.
  std::string exporteren(const std::string& suf, int knop) {
    // A new form for each export, so nothing of an earlier export stands in it. The returned path
    // is what the form recorded as its last output; callers check it for being empty before they
    // read the file.
    frm_XML f;
    f.Text2 = suf;
    // Button 2 has a handler of its own, which the tests use for manholes. Buttons 0 and 1 share
    // one handler and differ by the index passed to it.
    if (knop == 2) f.Command3_Click();
    else f.Command1_Click(knop);
    return f.laatste.uitvoer;
  }
  // Imports a document; the inspection file written.
  std::string importeren(std::string xml) {
    // The path arrives by value because the entry is handed a modifiable string; whatever it does
    // to that string, the caller's path stays as it was. A failed import is reported with its
    // message but does not stop the test here, so a caller still gets the recorded path back.
    frm_xml_lees_in l;
    l.xml_naar_SUBRIB20(xml);
    EXPECT_TRUE(l.laatste.geschreven) << l.laatste.melding;
    return l.laatste.suf_bestand;
  }
};

// Export, import, export, import, for pipes by crawler and stationary camera and for manholes.
TEST(XmlLeesIn, TheRoundTripWithTheThreeExportsIsStable) {
  // Each button runs the whole cycle in a fresh environment, so files and queued answers of one
  // run cannot reach the next.
  for (int knop : {0, 1, 2}) {
    SCOPED_TRACE(knop);
    Omgeving e;
    const std::string invoer = e.o.pad("werk/belgie.suf");
    exchange_test::belgisch_bestand_schrijven(invoer);
    // The pipe file just written is replaced by a file of manholes, because the third button
    // exports those.
    if (knop == 2) schrijf_bestand(invoer, exchange_test::putten_bestand());
    const std::string xml1 = e.exporteren(invoer, knop);
    ASSERT_FALSE(xml1.empty());
    const std::string eerste = lees_bestand(e.importeren(xml1));
    // Each round exports the last import beside it and imports that document again. The export
    // writes its defaults for fields the first file left blank, so from the second import on
    // nothing changes any more.
    std::vector<std::string> imports{eerste}, exports{lees_bestand(xml1)};
    // Index 0 in both lists is the first cycle and index n is round n. Round n exports
    // imports[n-1] into exports[n], and importing that document gives imports[n].
    for (int ronde = 1; ronde <= 3; ++ronde) {
      const std::string kopie = e.o.pad("werk/ronde" + std::to_string(ronde) + ".suf");
      schrijf_bestand(kopie, imports.back());
      const std::string xml = e.exporteren(kopie, knop);
      exports.push_back(lees_bestand(xml));
      imports.push_back(lees_bestand(e.importeren(xml)));
    }
    // The first import is left out of the comparison, as it may still hold the blanks that the
    // export fills in. From imports[1] on the texts must be equal byte for byte. The documents are
    // compared one step later, since exports[2] is the first one made from a file that has already
    // settled.
    EXPECT_EQ(imports[2], imports[1]);
    EXPECT_EQ(imports[3], imports[2]);
    EXPECT_EQ(exports[3], exports[2]);
    // every pipe or manhole with observations comes back with its ids, street, date, and every
    // observation with its distance, code, letters and clocks
    const auto bron = regels(lees_bestand(invoer));
    const auto terug = regels(eerste);
    // One check serves both kinds of object: the tag selects the lines, and the id stands in field
    // 1 of either.
    const std::string tag = knop == 2 ? "*PUT" : "*RIOO";
    for (const auto& r : bron) {
      if (!r.starts_with(tag)) continue;
      const std::string id = xml_veld(r, 1);
      bool met_waarnemingen = false;
      // An observation points to its object through field 5, which repeats the id in field 1 of
      // the pipe or manhole line. An object to which no observation points is skipped, so its
      // absence from the document is no failure.
      for (const auto& w : bron) met_waarnemingen |= w.starts_with("*WAAR") && xml_veld(w, 5) == id;
      if (!met_waarnemingen) continue;
      bool gevonden = false;
      for (const auto& t : terug) {
        if (!t.starts_with(tag) || xml_veld(t, 1) != id) continue;
        gevonden = true;
        // The same facts stand at other positions in the two layouts. The location, for example,
        // is field 10 of a pipe and field 3 of a manhole.
        const std::vector<size_t> velden = knop == 2 ? std::vector<size_t>{1, 3, 12} : std::vector<size_t>{1, 4, 6, 10, 18};
        for (size_t v : velden) EXPECT_EQ(xml_veld(t, v), xml_veld(r, v)) << id << " field " << v;
      }
      EXPECT_TRUE(gevonden) << id;
    }
    EXPECT_EQ(terug.front().size(), 417u);
    for (const auto& t : terug) {
      // Lines have a fixed length for each record kind, without the CR LF: 561 for a pipe, 471 for
      // a manhole, 399 for an observation and 417 for what remains, which is the header. A value
      // that pushed its field wider or narrower would show up here even if the fields around it
      // still split well.
      const size_t lengte = t.starts_with("*RIOO") ? 561 : t.starts_with("*PUT") ? 471 : t.starts_with("*WAAR") ? 399 : 417;
      EXPECT_EQ(t.size(), lengte) << t;
    }
    // Observations with a code outside the export's own table are passed over below, because the
    // round trip cannot be expected to bring them back.
    const auto& codes = knop == 2 ? frm_XML::putcodes() : frm_XML::pijpcodes();
    // Compares distances as whole hundredths, so that the way a number is written makes no
    // difference: "1.5" and "1.50" both give 150. Rounding before the comparison also keeps
    // floating-point noise out of it.
    auto afstand = [](const std::string& t) { return std::lround(Module1::getal_lezen(t) * 100); };
    for (const auto& r : bron) {
      if (!r.starts_with("*WAAR") || !codes.count(xml_veld(r, 6))) continue;
      bool eigen = false;
      // An observation whose reference matches no object in the source file has nothing to come
      // back under, so it is left out.
      for (const auto& b : bron) eigen |= b.starts_with(tag) && xml_veld(b, 1) == xml_veld(r, 5);
      if (!eigen) continue;
      bool gevonden = false;
      for (const auto& t : terug) {
        // More than one returned line can share object and code, so every candidate is tried and
        // one full match is enough.
        if (!t.starts_with("*WAAR") || xml_veld(t, 5) != xml_veld(r, 5) || xml_veld(t, 6) != xml_veld(r, 6)) continue;
        // the stationary camera's document gives no distance
        if (knop != 1 && afstand(xml_veld(t, 1)) != afstand(xml_veld(r, 1))) continue;
        bool zelfde = true;
        for (size_t v : {7, 8, 11, 12}) {
          // the stationary camera's document gives no letter of a connection (BCA)
          if (knop == 1 && v == 7 && xml_veld(r, 6) == "BCA") continue;
          // A field that was blank in the source accepts any returned value, because the export
          // may have put a default there. A field that held something must come back with exactly
          // that text.
          zelfde &= xml_veld(r, v).empty() || xml_veld(t, v) == xml_veld(r, v);
        }
        if (!zelfde) continue;
        gevonden = true;
      }
      EXPECT_TRUE(gevonden) << r;
    }
  }
}


// The real field files exported with the three buttons and each document imported again: the
// documents and the inspection files hold the bytes they held when the writer and the reader
// were made faster (the program's version in the comment aside).
TEST(XmlLeesIn, FieldFilesExportAndImportTheBytesTheyDidBefore) {
  // Reduces a text to the first 16 hexadecimal digits of its SHA-256, which is enough to notice a
  // changed byte without storing the whole output. The program's version is first replaced by "V"
  // so that a new version number does not change the result.
  const auto vingerafdruk = [](std::string t) {
    const std::string versie = Inspectie::programmaversie();
    // The test for an empty version keeps the loop finite: an empty text is found at position 0
    // every time, and each replacement would only make the string longer.
    for (size_t p; !versie.empty() && (p = t.find(versie)) != std::string::npos;) t.replace(p, versie.size(), "V");
    return QCryptographicHash::hash(QByteArray::fromStdString(t), QCryptographicHash::Sha256).toHex().left(16).toStdString();
  };
  // The two fingerprints belong to one chain: the document is the export of the field file, and
  // the inspection file is the import of that same document. When the first one differs, the
  // second will often differ as a result, so look at the document first.
  struct Geval {
    const char* bestand;
    int knop;
    const char* document;
    const char* inspectiebestand;
  } gevallen[] = {
      {"232-2_DWA.RIB", 0, "05e32d6a312a39ec", "e544f6804a356291"},
      {"232-2_DWA.RIB", 1, "738097b4d6bf416f", "86da2f70be7d0a48"},
      {"224-4_DWA.rib", 0, "8244fa82289e4c9d", "beadc908678d5f59"},
      {"224-4_DWA.rib", 2, "a55996083c18a5e9", "1458d057a82b3e2f"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.bestand) + " " + std::to_string(g.knop));
    Omgeving e;
    const std::string invoer = e.o.pad("werk/veld.suf");
    // The field file is copied into the work folder, so the export and import work beside the copy
    // and leave the folder of field files untouched.
    schrijf_bestand(invoer, lees_bestand(testsupport::veldmap() + "/" + g.bestand));
    const std::string xml = e.exporteren(invoer, g.knop);
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(vingerafdruk(lees_bestand(xml)), g.document);
    EXPECT_EQ(vingerafdruk(lees_bestand(e.importeren(xml))), g.inspectiebestand);
  }
}

// A small pipe document as a client's system writes it, indented with TABs.
const char* const kHandDP = R"(<?xml version="1.0" encoding="UTF-8"?>
<INSPECTION>
	<DIRECT_OPTICAL_PIPELINE_INSPECTION>
		<PIPELINE_IDNR>ID7</PIPELINE_IDNR>
		<POSITIONING_FINDING_ACCORDING_TO_NBN_EN_13508-2>
			<AAA>R&amp;7</AAA>
			<AAB>PUT0001234567</AAB>
			<AAF>N2</AAF>
		</POSITIONING_FINDING_ACCORDING_TO_NBN_EN_13508-2>
		<AAJ>Chauss&#233;e &#8594;</AAJ>
		<AAL>
			<AAL_CODE1_2>
				<CODE_WITH_PREFIX>X</CODE_WITH_PREFIX>
				<SUBCODE_X>B</SUBCODE_X>
			</AAL_CODE1_2>
		</AAL>
		<ABA>NBN EN 13508-2:2003</ABA>
		<ABG>14:05:00</ABG>
		<ABJ>OPD9</ABJ>
		<ABK>
			<ABK_CODE1_3>
				<CODE_WITH_GENERAL_REMARK>Z</CODE_WITH_GENERAL_REMARK>
				<ADE>op schijf</ADE>
			</ABK_CODE1_3>
		</ABK>
		<ABO>VS_J12_3_ROUTE7_1.mpg</ABO>
		<ACD>
			<ACD_CODE1_2>
				<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>
				<COMMENT>gres</COMMENT>
			</ACD_CODE1_2>
		</ACD>
		<ACG>1200</ACG>
		<ACN><YEAR_RANGE_C_I_O>UNKNOWN</YEAR_RANGE_C_I_O></ACN>
		<ADE>vrij "ABK: op schijf"</ADE>
		<DIRECT_OPTICAL_PIPELINE_OBSERVATION>
			<OBSERVATION_IDNR>1N</OBSERVATION_IDNR>
			<PIPELINE_IDNR>ID7</PIPELINE_IDNR>
			<LONGITUDINAL_LOCATION>12.5</LONGITUDINAL_LOCATION>
			<PHOTO_REF>P_OPD9_X_F3</PHOTO_REF>
			<VIDEO_REF>00:01:00</VIDEO_REF>
			<BAB>
				<BAB_C1_2>
					<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>
					<COMMENT> haarscheur </COMMENT>
				</BAB_C1_2>
				<BAB_Q1_1>
					<VALUE_LESS_THEN_1000_MM>250</VALUE_LESS_THEN_1000_MM>
				</BAB_Q1_1>
				<CL1>3</CL1>
			</BAB>
		</DIRECT_OPTICAL_PIPELINE_OBSERVATION>
		<DIRECT_OPTICAL_PIPELINE_OBSERVATION>
			<OBSERVATION_IDNR>2C</OBSERVATION_IDNR>
			<PIPELINE_IDNR>ID7</PIPELINE_IDNR>
			<LONGITUDINAL_LOCATION>14</LONGITUDINAL_LOCATION>
			<VIDEO_REF>00:02:00</VIDEO_REF>
			<AEA><AEA_Q1_1>VS_OPD9_Jan_V2</AEA_Q1_1></AEA>
		</DIRECT_OPTICAL_PIPELINE_OBSERVATION>
		<DIRECT_OPTICAL_PIPELINE_OBSERVATION>
			<OBSERVATION_IDNR>3N</OBSERVATION_IDNR>
			<PIPELINE_IDNR>ID7</PIPELINE_IDNR>
			<LONGITUDINAL_LOCATION>20</LONGITUDINAL_LOCATION>
			<CONTINUOUS_DEFECT><TYPE>B</TYPE><CODE>1</CODE></CONTINUOUS_DEFECT>
			<VIDEO_REF>00:03:00</VIDEO_REF>
			<BCD>
				<BCD_Q1_2>N2</BCD_Q1_2>
				<BCD_Q2_1><X_POSITION>12</X_POSITION><Y_POSITION>34</Y_POSITION></BCD_Q2_1>
			</BCD>
		</DIRECT_OPTICAL_PIPELINE_OBSERVATION>
	</DIRECT_OPTICAL_PIPELINE_INSPECTION>
</INSPECTION>
)";

// Replaces each TAB by four blanks. The replacement holds no TAB itself, so the search runs out
// and the loop ends.
std::string met_spaties(std::string t) {
  for (size_t p; (p = t.find('\t')) != std::string::npos;) t.replace(p, 1, "    ");
  return t;
}

// Reads an expected inspection file from the fixtures, byte for byte, CR LF included. A deliberate
// change to the line format means these files have to be worked out again.
std::string golden(const std::string& naam) { return lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/" + naam); }

TEST(XmlLeesIn, AHandWrittenPipeDocumentGivesTheLinesWorkedOutByHand) {
  // Both ways of indenting must lead to the same expected file, which shows that white space
  // between elements does not reach the lines.
  for (const std::string& doc : {std::string(kHandDP), met_spaties(kHandDP)}) {
    const auto z = exchange::xml_omzetten(doc);
    ASSERT_EQ(z.fout, "");
    EXPECT_EQ(z.suf, golden("lees_in_DP.SUF"));
    EXPECT_EQ(z.vervangen_tekens, 1);  // an arrow has no byte
  }
}

TEST(XmlLeesIn, HostileAndBrokenDocumentsAreRefusedWithoutOutput) {
  testsupport::programmameldingen_laden();
  // The nesting is well formed: 100000 opening tags are followed by as many closing tags, and a
  // valid id stands after them. The refusal can therefore come from the depth alone and not from a
  // tag that does not match.
  std::string diep = "<?xml version=\"1.0\"?><INSPECTION><DIRECT_OPTICAL_PIPELINE_INSPECTION>";
  for (int i = 0; i < 100000; ++i) diep += "<A>";
  for (int i = 0; i < 100000; ++i) diep += "</A>";
  diep += "<PIPELINE_IDNR>S</PIPELINE_IDNR></DIRECT_OPTICAL_PIPELINE_INSPECTION></INSPECTION>";
  // Expanded, a is 10 characters, b ten times a or 100, and c ten times b or 1000. The expected
  // message names DOCTYPE, so the declaration itself is the ground for refusing, whatever size the
  // entities would reach.
  const std::string bom =
      "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><INSPECTION>&c;</INSPECTION>";
  // The trailing underscore is there because extern is a keyword of the language.
  const std::string extern_ = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>";
  const std::string heel(kHandDP);
  struct Geval {
    const char* naam;
    std::string doc;
    const char* fout;
  } gevallen[] = {
      {"entity bomb", bom, "DOCTYPE"},
      {"external entity", extern_, "DOCTYPE"},
      {"truncated", heel.substr(0, heel.size() / 2), "regel"},
      {"empty", "", "regel"},
      {"no inspection", "<?xml version=\"1.0\"?><INSPECTION><PIPELINE/></INSPECTION>", "Geen inspectie"},
      {"undeclared entity", "<INSPECTION>&c;</INSPECTION>", "regel"},
  };
  // Two things are required of each refusal: no lines at all, not even those of elements read
  // before the error, and a message that contains the given piece. "regel" stands for a message
  // that names a line, while a well-formed document without an inspection gets a text of its own.
  for (const auto& g : gevallen) {
    const auto z = exchange::xml_omzetten(g.doc);
    EXPECT_EQ(z.suf, "") << g.naam;
    EXPECT_NE(z.fout.find(g.fout), std::string::npos) << g.naam << ": " << z.fout;
  }
  // Nesting deeper than any document's, inside an inspection, is refused at its bound.
  const auto z = exchange::xml_omzetten(diep);
  EXPECT_EQ(z.suf, "");
  EXPECT_NE(z.fout.find(Module1::schermmelding(exchange::kTeDiepMelding)), std::string::npos) << z.fout;
}

// Changes the first occurrence and leaves later ones alone. A text that is not found fails the
// test, because the case would otherwise run on the unchanged document and pass without testing
// anything.
std::string xml_vervangen(std::string t, const std::string& oud, const std::string& nieuw) {
  const size_t p = t.find(oud);
  EXPECT_NE(p, std::string::npos) << oud;
  if (p != std::string::npos) t.replace(p, oud.size(), nieuw);
  return t;
}

// The same document written in the other ways XML allows gives the same inspection file.
TEST(XmlLeesIn, EveryWayOfWritingTheSameDocumentGivesTheSameLines) {
  const std::string d(kHandDP);
  std::string crlf;
  // Builds the document with CR LF from the one with LF, character by character. The variant after
  // it has a CR alone; an XML reader must turn both into a single line feed.
  for (char c : d) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::string cr = d;
  std::replace(cr.begin(), cr.end(), '\n', '\r');
  // Where a \x escape is followed by a letter that is also a hexadecimal digit, the literal is
  // split in two, as in "\xC3\xA9" "e". Without the split the compiler would take the e as part of
  // the escape.
  struct Geval {
    const char* wat;
    std::string doc;
  } gevallen[] = {
      {"CR LF line ends", crlf},
      {"CR line ends", cr},
      {"a byte order mark", "\xEF\xBB\xBF" + d},
      {"comments, in a text too", xml_vervangen(xml_vervangen(d, "<INSPECTION>", "<!-- a\nb --><INSPECTION><!---->"), ">ID7<", ">ID<!-- x -->7<")},
      {"processing instructions", xml_vervangen(d, "<AAJ>", "<?verwerker a=\"1\"?>\n<AAJ>")},
      {"CDATA", xml_vervangen(d, "R&amp;7", "<![CDATA[R&]]>7")},
      {"attributes", xml_vervangen(d, "<DIRECT_OPTICAL_PIPELINE_INSPECTION>", "<DIRECT_OPTICAL_PIPELINE_INSPECTION a='1'\n b = \"x&amp;y&#233;\" >")},
      {"namespace prefixes", xml_vervangen(xml_vervangen(d, "<INSPECTION>", "<INSPECTION xmlns=\"urn:x\" xmlns:b=\"urn:b\">"), "<AAJ>Chauss&#233;e &#8594;</AAJ>", "<b:AAJ>Chauss&#233;e &#8594;</b:AAJ>")},
      {"a hexadecimal reference", xml_vervangen(d, "&#233;", "&#xE9;")},
      {"UTF-8 bytes", xml_vervangen(d, "&#233;e &#8594;", "\xC3\xA9" "e \xE2\x86\x92")},
      {"Latin-1 declared", xml_vervangen(xml_vervangen(d, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\""), "&#233;", "\xE9")},
      {"an element closed in its tag", xml_vervangen(d, "<AAF>N2</AAF>", "<AAF>N2</AAF><AAH/><AAI />")},
      {"no-break space before the first child", xml_vervangen(d, "<ABK>", "<ABK>&#160;")},
  };
  // One expected file serves the whole table, so a new case must leave the meaning of the document
  // as it is. The count of replaced characters stays 1 as well, because the arrow is in every
  // variant, as a reference or as its bytes.
  for (const auto& g : gevallen) {
    const auto z = exchange::xml_omzetten(g.doc);
    EXPECT_EQ(z.fout, "") << g.wat;
    EXPECT_EQ(z.suf, golden("lees_in_DP.SUF")) << g.wat;
    EXPECT_EQ(z.vervangen_tekens, 1) << g.wat;  // the arrow
  }
}

// What is not well-formed XML is refused with the line where it breaks, where Qt's reader
// refuses it too.
TEST(XmlLeesIn, ADocumentThatIsNoXmlIsRefusedWithTheLineWhereItBreaks) {
  testsupport::programmameldingen_laden();
  const std::string kop = "<?xml version=\"1.0\"?>\n<INSPECTION>\n<DIRECT_OPTICAL_PIPELINE_INSPECTION>\n";
  const std::string staart = "<PIPELINE_IDNR>S</PIPELINE_IDNR>\n</DIRECT_OPTICAL_PIPELINE_INSPECTION>\n</INSPECTION>\n";
  struct Geval {
    const char* wat;
    std::string doc;
    int regel;
  } gevallen[] = {
      {"tags that do not match", kop + "<A>\n</B>\n" + staart, 5},
      {"an entity not declared", kop + "<A>&nbsp;</A>\n" + staart, 4},
      {"an ampersand alone", kop + "<A>a & b</A>\n" + staart, 4},
      {"a control character", kop + "<A>a\x01</A>\n" + staart, 4},
      {"a reference to a control character", kop + "<A>&#1;</A>\n" + staart, 4},
      {"a byte that is no UTF-8", kop + "<A>caf\xE9</A>\n" + staart, 4},
      {"an overlong UTF-8 form", kop + "<A>\xC0\xAF</A>\n" + staart, 4},
      {"]]> in a text", kop + "<A>a]]>b</A>\n" + staart, 4},
      {"-- in a comment", kop + "<!-- a -- b -->\n" + staart, 4},
      {"a comment not closed", kop + "<!-- a\n" + staart, 4},
      {"a namespace prefix not declared", kop + "<b:A/>\n" + staart, 4},
      {"an attribute without quotes", kop + "<A b=1/>\n" + staart, 4},
      {"< in an attribute", kop + "<A b=\"<\"/>\n" + staart, 4},
      {"a second declaration", kop + "<?xml version=\"1.0\"?>\n" + staart, 4},
      {"a second root", kop + staart + "<INSPECTION/>\n", 7},
      {"text after the root", kop + staart + "x\n", 7},
      {"a document cut off", kop + "<A>\n", 5},
      {"a CDATA section not closed", kop + "<A><![CDATA[x\n" + staart, 4},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    // Qt's reader serves as a second opinion on the case itself: if it accepted the document, the
    // case would not be the malformed XML that it claims to be. Its line number is printed for
    // comparison but not required to be equal.
    QXmlStreamReader qt(QByteArray::fromStdString(g.doc));
    while (!qt.atEnd()) qt.readNext();
    EXPECT_TRUE(qt.hasError()) << "Qt's reader takes it";
    const auto z = exchange::xml_omzetten(g.doc);
    EXPECT_EQ(z.suf, "");
    // The message must open with text 922, the line number and a colon. The colon belongs to the
    // check, since without it an expected 4 would also accept 40.
    EXPECT_TRUE(z.fout.starts_with(Module1::schermmelding(922) + std::to_string(g.regel) + ":")) << z.fout << " (Qt: line " << qt.lineNumber() << ")";
  }
}

// A pipe document of some megabytes: the hand-written inspection over and over, each under an id
// of its own.
std::string groot_document() {
  // The template is cut in three: what stands before the inspection, the inspection itself, and
  // the closing root tag. The search for "</INSPECTION>" does not stop at the inner closing tag,
  // because there the name after "</" begins with DIRECT.
  const std::string d(kHandDP);
  const size_t begin = d.find("\t<DIRECT_OPTICAL_PIPELINE_INSPECTION>");
  const size_t einde = d.find("</INSPECTION>");
  std::string doc = d.substr(0, begin);
  // Blocks are added until the text has reached 3u << 20, which is 3145728 bytes; the size is
  // tested before each addition, so the result ends slightly above it. In each block the first
  // ">ID7<" is changed, which is the inspection's own id, giving ID0, ID1 and so on. The
  // observations in the block still name ID7.
  for (int i = 0; doc.size() < (3u << 20); ++i) doc += xml_vervangen(d.substr(begin, einde - begin), ">ID7<", ">ID" + std::to_string(i) + "<");
  return doc + "</INSPECTION>\n";
}

// A document of some megabytes gives the lines its bytes give.
TEST(XmlLeesIn, ALargeDocumentGivesTheLinesOfItsBytes) {
  Omgeving e;
  const std::string doc = groot_document();
  const std::string xml = e.o.pad("werk/groot_dp.xml");
  schrijf_bestand(xml, doc);
  // The expected lines come from the conversion of the same bytes in memory, so the test compares
  // the two routes with each other and needs no stored result of several megabytes.
  const auto z = exchange::xml_omzetten(doc);
  ASSERT_EQ(z.fout, "");
  EXPECT_EQ(lees_bestand(e.importeren(xml)), z.suf);
}

// A large document is read as every file is read: the import leaves the process's handling of a
// bus error as it found it. Seen in a process of its own, in which nothing was read before.
TEST(XmlLeesIn, ALargeDocumentIsReadWithoutChangingTheProcesssSignals) {
  // In this style GoogleTest starts the test program again for the child instead of only forking.
  // That gives the process in which no earlier test has read a file.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code tells which step went wrong: 1 when the import gave no file name, 2 when the
  // handling of a bus error differs from that at the start, 0 when both are in order. The child
  // leaves through _exit, so no destructors or exit handlers run in it.
  EXPECT_EXIT(
      {
        Omgeving e;
        const std::string xml = e.o.pad("werk/groot_dp.xml");
        schrijf_bestand(xml, groot_document());
        const bool geschreven = !e.importeren(xml).empty();
        ::_exit(geschreven ? (testsupport::busfout_zoals_bij_start() ? 0 : 2) : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Documents whose lines take far more room than their own bytes (an inventory of bare ids, pipes
// of short observations): the file written by the entry holds every line once, in the document's
// order, each ending in CR LF.
TEST(XmlLeesIn, LinesManyTimesTheDocumentsSizeAreWrittenWholeAndInOrder) {
  // Both documents are built in one loop, each together with the list of lines it must give. An
  // entry is the five-character record kind, a blank and field 1, which is the id of a pipe and
  // the distance of an observation.
  struct Geval {
    std::string doc;
    std::vector<std::string> verwacht;  // per line: its kind and its id or distance
  } gevallen[2];
  gevallen[0].doc = "<PIPELINE_INVENTORY_DATA>";
  gevallen[1].doc = "<INSPECTION><DIRECT_OPTICAL_PIPELINE_INSPECTION><PIPELINE_IDNR>P</PIPELINE_IDNR>";
  gevallen[1].verwacht.push_back("*RIOO P");
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    // A block such as this takes 54 to 57 bytes, while a pipe line takes 561 characters and a CR
    // LF, so the output is about ten times the input.
    gevallen[0].doc += "<PIPELINE><PIPELINE_IDNR>L" + n + "</PIPELINE_IDNR></PIPELINE>";
    gevallen[0].verwacht.push_back("*RIOO L" + n);
    // One of these takes about 185 bytes and gives an observation line of 399 characters and a CR
    // LF. That is just over twice its size, so longer elements here would fail the size check
    // below. The empty BAB gives the observation a code without any values.
    gevallen[1].doc += "<DIRECT_OPTICAL_PIPELINE_OBSERVATION><PIPELINE_IDNR>P</PIPELINE_IDNR><LONGITUDINAL_LOCATION>" + n +
                       "</LONGITUDINAL_LOCATION><VIDEO_REF>0</VIDEO_REF><BAB/></DIRECT_OPTICAL_PIPELINE_OBSERVATION>";
    gevallen[1].verwacht.push_back("*WAAR " + n);
  }
  gevallen[0].doc += "</PIPELINE_INVENTORY_DATA>";
  gevallen[1].doc += "</DIRECT_OPTICAL_PIPELINE_INSPECTION></INSPECTION>";
  int nr = 0;
  for (const auto& g : gevallen) {
    SCOPED_TRACE(nr);
    Omgeving e;
    const std::string xml = e.o.pad("werk/veel" + std::to_string(nr++) + ".xml");
    schrijf_bestand(xml, g.doc);
    const std::string suf = lees_bestand(e.importeren(xml));
    // Guards the purpose of the test: if the documents grew or the lines shrank, the lines would
    // no longer outgrow the input, and the case would prove nothing about room for them.
    ASSERT_GT(suf.size(), 2 * g.doc.size());
    const auto r = regels(suf);
    ASSERT_FALSE(r.empty());
    EXPECT_TRUE(r[0].starts_with("*ALGB"));
    std::vector<std::string> gezien;
    // Starts at 1 because the header has no counterpart in the expected list. Comparing the whole
    // lists afterwards catches a line that is lost, doubled or out of order.
    for (size_t i = 1; i < r.size(); ++i)
      gezien.push_back(r[i].substr(0, 5) + " " + xml_veld(r[i], 1));
    EXPECT_EQ(gezien, g.verwacht);
  }
}

// Pairs take the next number of their own pipe; a defect numbered by the document keeps its
// number and its quantity, and is not paired again.
TEST(XmlLeesIn, ContinuousDefectNumbersBelongToEachPipe) {
  // The reference inside the observations has to be the same id as the pipe's, so both builders
  // are given it.
  auto pijp = [](const std::string& id, const std::string& waarnemingen) {
    return "<DIRECT_OPTICAL_PIPELINE_INSPECTION><PIPELINE_IDNR>" + id + "</PIPELINE_IDNR>" + waarnemingen +
           "</DIRECT_OPTICAL_PIPELINE_INSPECTION>";
  };
  // Makes a BAB observation at 1.5 with a quantity in millimetres. The second argument is either
  // empty, which leaves the pairing to the import, or a complete CONTINUOUS_DEFECT element.
  auto obs = [](const std::string& id, const std::string& doorlopend, const std::string& mm) {
    return "<DIRECT_OPTICAL_PIPELINE_OBSERVATION><PIPELINE_IDNR>" + id +
           "</PIPELINE_IDNR><LONGITUDINAL_LOCATION>1.5</LONGITUDINAL_LOCATION>" + doorlopend +
           "<VIDEO_REF>0</VIDEO_REF><BAB><BAB_Q1_1><VALUE_LESS_THEN_1000_MM>" + mm +
           "</VALUE_LESS_THEN_1000_MM></BAB_Q1_1></BAB></DIRECT_OPTICAL_PIPELINE_OBSERVATION>";
  };
  // The name gives the number expected in the line, not the one in the document: CODE 6 becomes 5,
  // just as CODE 100 below becomes 99.
  const std::string code5 = "<CONTINUOUS_DEFECT><TYPE>A</TYPE><CODE>6</CODE></CONTINUOUS_DEFECT>";
  const std::string code100 = "<CONTINUOUS_DEFECT><TYPE>A</TYPE><CODE>100</CODE></CONTINUOUS_DEFECT>";
  const std::string doc = "<INSPECTION>" + pijp("S1", obs("S1", code5, "300") + obs("S1", "", "250")) +
                          pijp("S2", obs("S2", "", "40")) + pijp("S3", obs("S3", code100, "1") + obs("S3", "", "2")) +
                          "</INSPECTION>";
  const auto z = exchange::xml_omzetten(doc);
  ASSERT_EQ(z.fout, "");
  std::vector<std::vector<std::string>> gezien;  // sign, number, distance, quantity
  for (const auto& r : regels(z.suf))
    if (r.starts_with("*WAAR")) gezien.push_back({xml_veld(r, 3), xml_veld(r, 4), xml_veld(r, 1), xml_veld(r, 9)});
  // S1 has number 5 from the document, so its second observation gets 6: a begin at 1.5 and an end
  // at 1.5 + 0.250 = 1.75. S2 starts again at 1 and ends at 1.5 + 0.040 = 1.54. In S3 the number
  // after 99 is 1 again, with an end at 1.502. The quantity stands on the begin line and the end
  // line leaves it blank.
  const std::vector<std::vector<std::string>> verwacht = {
      {"A", "5", "1.5", "300"},  {"A", "6", "1.5", "250"}, {"B", "6", "1.75", ""},
      {"A", "1", "1.5", "40"},   {"B", "1", "1.54", ""},   {"A", "99", "1.5", "1"},
      {"A", "1", "1.5", "2"},    {"B", "1", "1.502", ""},
  };
  EXPECT_EQ(gezien, verwacht);
}

// Stars where a number belongs are named, never read as 0 without a word: a distance stays as it
// stands, a continuous-defect number that reads as nothing is reported.
TEST(XmlLeesIn, ANumberThatIsNoNumberIsNamed) {
  testsupport::programmameldingen_laden();
  const std::string doc =
      "<INSPECTION><DIRECT_OPTICAL_PIPELINE_INSPECTION><PIPELINE_IDNR>S1</PIPELINE_IDNR>"
      "<DIRECT_OPTICAL_PIPELINE_OBSERVATION><OBSERVATION_IDNR>1N</OBSERVATION_IDNR><PIPELINE_IDNR>S1</PIPELINE_IDNR>"
      "<LONGITUDINAL_LOCATION>******</LONGITUDINAL_LOCATION><CONTINUOUS_DEFECT><TYPE>A</TYPE><CODE>**</CODE></CONTINUOUS_DEFECT>"
      "<VIDEO_REF>0</VIDEO_REF><BAB></BAB></DIRECT_OPTICAL_PIPELINE_OBSERVATION></DIRECT_OPTICAL_PIPELINE_INSPECTION></INSPECTION>";
  const auto z = exchange::xml_omzetten(doc);
  ASSERT_EQ(z.fout, "");
  std::vector<std::string> afstanden;
  for (const auto& r : regels(z.suf))
    if (r.starts_with("*WAAR")) afstanden.push_back(xml_veld(r, 1));
  // The stars fit in the field and are kept as text. Comparing the whole list also shows that this
  // observation gives one line and no second one for an end.
  EXPECT_EQ(afstanden, std::vector<std::string>{"******"});
  // The findings are looked up as complete strings: the pipe, the observation's id, then the
  // element and its value between quotes. Other findings may stand beside them.
  for (const char* b : {"S1 1N: afstand \"******\" is geen getal", "S1 1N: CODE \"**\" is geen getal"})
    EXPECT_NE(std::find(z.bevindingen.begin(), z.bevindingen.end(), b), z.bevindingen.end()) << b;
}

// The steps build on each other in one environment: a first import, a No, a Yes for the file that
// is open, an output on a read-only kind of drive, and a broken document. Each step relies on what
// the previous one left under the output's name, so their order matters.
TEST(XmlLeesIn, TheEntryAsksBeforeOverwritingAndRefusesTheOpenFile) {
  Omgeving e;
  const std::string xml = e.o.pad("werk/Route_dp.xml");
  schrijf_bestand(xml, kHandDP);
  const std::string suf = e.o.pad("werk/ROUTE_DP_XML.SUF");
  // The name part goes to capitals, the dot before the extension becomes an underscore and .SUF
  // follows, so Route_dp.xml gives ROUTE_DP_XML.SUF. The folder keeps its spelling, even when it
  // looks like a file name itself, as "/a.xml" does in the next check.
  EXPECT_EQ(Module1::xml_suf_pad(xml), suf);
  EXPECT_EQ(Module1::xml_suf_pad("/a.xml/b.Xml"), "/a.xml/B_XML.SUF");
  // No file stands under the output's name yet, so no answer is queued for this first import.
  EXPECT_EQ(e.importeren(xml), suf);
  EXPECT_EQ(lees_bestand(suf), golden("lees_in_DP.SUF"));
  // No: nothing written
  schrijf_bestand(suf, "oud");
  // Answers are queued before the call, because the dialog takes its answer from this list instead
  // of waiting for a user.
  e.o.dialogs().antwoorden.push_back(platform::vbNo);
  frm_xml_lees_in l;
  // The entry is given a copy, and the copy is set again before each later call, so that no step
  // depends on what the call before it did to the string.
  std::string p = xml;
  l.xml_naar_SUBRIB20(p);
  EXPECT_FALSE(l.laatste.geschreven);
  EXPECT_EQ(lees_bestand(suf), "oud");
  const auto m = exchange_test::meldingen(e.o);
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back(), suf + " bestaat al\r\nAls je doorgaat wordt bestand overschreven en gaan alle gegevens verloren\r\n"
                            "Bestand: " + suf + " zal worden geopend\r\nDoorgaan?\r\n");
  // the file open in the tree is never overwritten, even when the user says Yes
  Module1::state().huidig_inspectiebestand = suf;
  e.o.dialogs().antwoorden.push_back(platform::vbYes);
  p = xml;
  l.xml_naar_SUBRIB20(p);
  EXPECT_EQ(l.laatste.melding, suf + "\r\nis geopend en kan niet worden overschreven");
  EXPECT_FALSE(l.laatste.geschreven);
  EXPECT_EQ(lees_bestand(suf), "oud");
  // the drive of the output decides, not that of the open file
  Module1::state().huidig_inspectiebestand.clear();
  fs::remove(suf);
  // Reports the work folder as a CD and every other path as a fixed disk, so a refusal can only
  // come from looking at the path of the output.
  platform::schijf_gegevens_instellen([&](const std::string& pad) {
    platform::SchijfGegevens g;
    g.type = pad.starts_with(e.o.pad("werk")) ? platform::schijf_cdrom : platform::schijf_vast;
    return g;
  });
  p = xml;
  testsupport::programmateksten_laden(e.o);
  l.xml_naar_SUBRIB20(p);
  // The replaced function refers to the local e and would outlive it, so it is taken away as soon
  // as the call is done and before the checks.
  platform::schijf_gegevens_instellen(nullptr);
  EXPECT_EQ(l.laatste.melding, "Niet vanaf CD/DVD");
  EXPECT_FALSE(fs::exists(suf));
  fs::remove(suf);
  // a broken document writes nothing
  fs::remove(suf);
  // A root that is not closed. The output was removed above, so its absence afterwards shows that
  // the refused import created nothing.
  schrijf_bestand(xml, "<INSPECTION>");
  p = xml;
  l.xml_naar_SUBRIB20(p);
  EXPECT_FALSE(fs::exists(suf));
  EXPECT_NE(l.laatste.melding.find("regel"), std::string::npos);
}


namespace {
// The process's resident memory in bytes.
long long resident() {
  // The first number in /proc/self/statm is the total size and the second the resident part, both
  // in pages; with pages of 4096 bytes, 1000 resident pages give 4096000. When the file cannot be
  // read the result is 0.
  long long pagina = 0, totaal = 0, aanwezig = 0;
  std::ifstream("/proc/self/statm") >> totaal >> aanwezig;
  pagina = ::sysconf(_SC_PAGESIZE);
  return aanwezig * pagina;
}
}  // namespace

// What is no document, or no place for the inspection file, is answered at once with the message
// that names it, nothing written and the memory given back: a pipe nobody writes, a folder and a
// device under a document's name, a gigabyte of zeros (larger than any document), and an
// inspection file's name taken by a pipe.
TEST(XmlLeesIn, WhatIsNoDocumentIsRefusedAtOnce) {
  // Each case prepares the paths itself, because the obstacle lies under the document's name in
  // some cases and under the output's name in another. The function returns void, as ASSERT_EQ
  // inside it requires.
  struct Geval {
    const char* naam;
    std::function<void(const std::string& xml, const std::string& suf)> maken;
    const char* melding;  // in the message
  };
  const Geval gevallen[] = {
      {"pipe", [](const std::string& x, const std::string&) { ASSERT_EQ(::mkfifo(x.c_str(), 0600), 0); }, "geen gewoon bestand"},
      {"folder", [](const std::string& x, const std::string&) { fs::create_directory(x); }, "geen gewoon bestand"},
      {"device", [](const std::string& x, const std::string&) { fs::create_symlink("/dev/zero", x); }, "geen gewoon bestand"},
      {"gigabyte of zeros", [](const std::string& x, const std::string&) {
         schrijf_bestand(x, "");
         // Growing an empty file this way gives 1073741824 bytes that read as zeros, without the
         // test having to write them. On a file system with sparse files it takes hardly any disk
         // space.
         fs::resize_file(x, std::uintmax_t{1} << 30);
       }, "groter dan een bestand van deze soort"},
      {"inspection file's name a pipe", [](const std::string& x, const std::string& suf) {
         // The document itself is good here, so the refusal has to come from what stands under the
         // output's name.
         schrijf_bestand(x, kHandDP);
         ASSERT_EQ(::mkfifo(suf.c_str(), 0600), 0);
       }, "geen gewoon bestand"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Omgeving e;
    const std::string xml = e.o.pad("werk/A.XML");
    const std::string suf = Module1::xml_suf_pad(xml);
    g.maken(xml, suf);
    e.o.dialogs().antwoorden.push_back(platform::vbYes);  // overwrite what stands under its name
    // Measured after the preparation, so that only the import counts towards the growth.
    const long long voor = resident();
    const auto begin = std::chrono::steady_clock::now();
    frm_xml_lees_in l;
    std::string p = xml;
    l.xml_naar_SUBRIB20(p);
    // Opening a pipe for reading normally waits until somebody writes to it, so an import that
    // simply opened it would hang here. One second leaves ample time for a refusal that looks at
    // the kind and size of the file first.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    // The bound of 8ll << 20 is 8388608 bytes, far below the gigabyte of the largest case. Reading
    // even a small part of that file and keeping it would go over the bound.
    EXPECT_LT(resident() - voor, 8ll << 20);
    EXPECT_FALSE(l.laatste.geschreven);
    EXPECT_NE(l.laatste.melding.find(g.melding), std::string::npos) << l.laatste.melding;
    // The message has to name the path that is at fault, which is the inspection file in the last
    // case and the document in the others.
    EXPECT_NE(l.laatste.melding.find(std::string(g.naam).starts_with("inspection") ? suf : xml), std::string::npos) << l.laatste.melding;
    // In the last case the pipe itself still exists under this name, so the check is for a regular
    // file and not for the name. The file that vervangbestand_naam names beside it must not stay
    // behind either.
    EXPECT_FALSE(fs::exists(suf) && fs::is_regular_file(suf));
    EXPECT_FALSE(fs::exists(Module1::vervangbestand_naam(suf)));
  }
}

// A continuous defect's number beyond the whole numbers is named with its element and value, and
// its field left blank, never converted past what a number holds; one within them is taken as
// before.
TEST(XmlLeesIn, AContinuousDefectNumberOutOfRangeIsNamed) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* code;
    const char* nummer;  // in the line's field, trimmed
    bool genoemd;
  };
  // Two of the values are too large and one too far below zero for a whole number;
  // 99999999999999999999 has 20 digits, more than 64 bits can hold. The last two lie within range
  // and come out one lower, 99 as 98 and 3 as 2, without a finding.
  for (const Geval g : {Geval{"1e300", "", true}, Geval{"99999999999999999999", "", true}, Geval{"-1e300", "", true},
                        Geval{"99", "98", false}, Geval{"3", "2", false}}) {
    SCOPED_TRACE(g.code);
    const std::string doc =
        "<INSPECTION><DIRECT_OPTICAL_PIPELINE_INSPECTION><PIPELINE_IDNR>S1</PIPELINE_IDNR>"
        "<DIRECT_OPTICAL_PIPELINE_OBSERVATION><OBSERVATION_IDNR>1N</OBSERVATION_IDNR><PIPELINE_IDNR>S1</PIPELINE_IDNR>"
        "<LONGITUDINAL_LOCATION>1</LONGITUDINAL_LOCATION><CONTINUOUS_DEFECT><TYPE>A</TYPE><CODE>" +
        std::string(g.code) +
        "</CODE></CONTINUOUS_DEFECT><VIDEO_REF>0</VIDEO_REF><BAB></BAB></DIRECT_OPTICAL_PIPELINE_OBSERVATION>"
        "</DIRECT_OPTICAL_PIPELINE_INSPECTION></INSPECTION>";
    const auto z = exchange::xml_omzetten(doc);
    ASSERT_EQ(z.fout, "");
    // The expected text is put together from message 407, so the test follows the wording in the
    // program's message list. The value in it is the text from the document, not a converted
    // number.
    const std::string bevinding = "S1 1N: CODE \"" + std::string(g.code) + "\"" + Module1::schermmelding(407);
    EXPECT_EQ(std::find(z.bevindingen.begin(), z.bevindingen.end(), bevinding) != z.bevindingen.end(), g.genoemd);
    std::vector<std::string> nummers;
    for (const auto& r : regels(z.suf))
      if (r.starts_with("*WAAR")) nummers.push_back(xml_veld(r, 4));
    // Stops the test before the first element is used when no observation line came out.
    ASSERT_FALSE(nummers.empty());
    EXPECT_EQ(nummers[0], g.nummer);
  }
}

// A manhole document indented with blanks, with a manhole observation under both names the
// documents use.
const char* const kHandM = R"(<?xml version="1.0" encoding="UTF-8"?>
<INSPECTION>
  <DIRECT_OPTICAL_MANHOLE_INSPECTION>
    <MANHOLE_IDNR>M-1</MANHOLE_IDNR>
    <CAB>
      <X_POSITION>150123.456</X_POSITION>
      <Y_POSITION>210456.78</Y_POSITION>
    </CAB>
    <CAJ>Kerkstraat</CAJ>
    <CBA>NBN EN 13508-2:2003</CBA>
    <CBE>AB</CBE>
    <CBH>
      <NAME_INSPECTOR>An</NAME_INSPECTOR>
      <NAME_INSPECTORS_COMPANY>Firma</NAME_INSPECTORS_COMPANY>
    </CBH>
    <CBJ>OPD1</CBJ>
    <CBP>
      <CBP_CODE1_1>A</CBP_CODE1_1>
    </CBP>
    <CCG>
      <VALUE_MM>1250</VALUE_MM>
    </CCG>
    <CCO>
      <CCO_CODE1_3>
        <CODE_WITH_GENERAL_REMARK>Z</CODE_WITH_GENERAL_REMARK>
        <CDE>rond &lt;60&gt;</CDE>
      </CCO_CODE1_3>
    </CCO>
    <CCT>
      <CCT_CODE1_3>
        <CODE_WITH_GENERAL_REMARK>Z</CODE_WITH_GENERAL_REMARK>
        <CDE>Onbekend</CDE>
      </CCT_CODE1_3>
    </CCT>
    <CDB>
      <CDB_CODE1_2>
        <VALUE_TEMPERATURE_CELCIUS>9.5</VALUE_TEMPERATURE_CELCIUS>
      </CDB_CODE1_2>
    </CDB>
    <CDE>deksel</CDE>
    <DIRECT_OPTICAL_MANHOLE_OBSERVATION>
      <OBSERVATION_IDNR>1</OBSERVATION_IDNR>
      <MANHOLE_IDNR>M-1</MANHOLE_IDNR>
      <LONGITUDINAL_LOCATION>0.4</LONGITUDINAL_LOCATION>
      <CONTINUOUS_DEFECT>
        <TYPE>B</TYPE>
        <CODE>3</CODE>
      </CONTINUOUS_DEFECT>
      <VIDEO_REF>00:00:10</VIDEO_REF>
      <DAB>
        <DAB_C1_1>A</DAB_C1_1>
        <DAB_Q1_1>
          <VALUE_MM>5</VALUE_MM>
        </DAB_Q1_1>
      </DAB>
    </DIRECT_OPTICAL_MANHOLE_OBSERVATION>
    <DIRECT_MANHOLE_OBSERVATION>
      <OBSERVATION_IDNR>2</OBSERVATION_IDNR>
      <MANHOLE_IDNR>M-1</MANHOLE_IDNR>
      <VERTICAL_LOCATION>1.1</VERTICAL_LOCATION>
      <VIDEO_REF>00:00:20</VIDEO_REF>
      <DCH>
        <C1_1>B</C1_1>
        <DCH_C2_2>
          <CODE_WITH_PREFIX>X</CODE_WITH_PREFIX>
          <SUBCODE_X>aansluiting</SUBCODE_X>
        </DCH_C2_2>
      </DCH>
    </DIRECT_MANHOLE_OBSERVATION>
  </DIRECT_OPTICAL_MANHOLE_INSPECTION>
</INSPECTION>
)";

// An inventory of pipes: each PIPELINE block is one pipe, without observations.
const char* const kInventaris = R"(<?xml version="1.0" encoding="UTF-8"?>
<PIPELINE_INVENTORY_DATA>
	<PIPELINE>
		<PIPELINE_IDNR>L1</PIPELINE_IDNR>
		<AAB>K1</AAB>
		<AAF>K2</AAF>
		<ABA>NBN EN 13508-2:2003</ABA>
	</PIPELINE>
	<PIPELINE>
		<PIPELINE_IDNR>L2</PIPELINE_IDNR>
		<AAA>Leiding 2</AAA>
	</PIPELINE>
</PIPELINE_INVENTORY_DATA>
)";

// The manhole document and the inventory go through the same entry as the pipe documents; the kind
// is found from the elements, not passed along. Each is compared as a whole with its own expected
// file.
TEST(XmlLeesIn, HandWrittenManholeAndInventoryDocumentsGiveTheLinesWorkedOutByHand) {
  for (const auto& [doc, naam] : {std::pair{kHandM, "lees_in_M.SUF"}, std::pair{kInventaris, "lees_in_inventaris.SUF"}}) {
    const auto z = exchange::xml_omzetten(doc);
    ASSERT_EQ(z.fout, "") << naam;
    EXPECT_EQ(z.suf, golden(naam)) << naam;
  }
}

// The stationary camera's document: the same pipe under its own elements; observations of the
// crawler in it are not its own and give no line.
TEST(XmlLeesIn, AStationaryCameraDocumentTakesOnlyItsOwnObservations) {
  std::string doc = kHandDP;
  // Turning "<" into "<IN" changes DIRECT into INDIRECT in the inspection's tags. The changed tag
  // no longer matches the search text, so the loops end after the last occurrence.
  for (const char* n : {"DIRECT_OPTICAL_PIPELINE_INSPECTION>"}) {
    for (size_t p; (p = doc.find(std::string("<") + n)) != std::string::npos;) doc.replace(p, 1, "<IN");
    for (size_t p; (p = doc.find(std::string("</") + n)) != std::string::npos;) doc.replace(p, 2, "</IN");
  }
  // Only the first observation is renamed, with its opening and its closing tag. The other two
  // stay crawler observations inside a stationary camera's inspection and must give no line.
  const size_t p = doc.find("<DIRECT_OPTICAL_PIPELINE_OBSERVATION>");
  doc.replace(p, 1, "<IN");
  doc.replace(doc.find("</DIRECT_OPTICAL_PIPELINE_OBSERVATION>"), 2, "</IN");
  const auto z = exchange::xml_omzetten(doc);
  ASSERT_EQ(z.fout, "");
  const auto r = regels(z.suf);
  const auto dp = regels(exchange::xml_omzetten(kHandDP).suf);
  ASSERT_EQ(r.size(), 4u);  // header, pipe, the pair of the one indirect observation
  // The lines must equal the first four of the crawler's document: the header and pipe do not
  // depend on the kind of camera, and the one observation that counts stands first in both.
  EXPECT_EQ(r[0], dp[0]);
  EXPECT_EQ(r[1], dp[1]);
  EXPECT_EQ(r[2], dp[2]);
  EXPECT_EQ(r[3], dp[3]);
}

}  // namespace

namespace {

std::string pijpdoc(const std::string& kop, const std::string& waarnemingen = "") {
  return "<INSPECTION><DIRECT_OPTICAL_PIPELINE_INSPECTION><PIPELINE_IDNR>S</PIPELINE_IDNR>" + kop + waarnemingen +
         "</DIRECT_OPTICAL_PIPELINE_INSPECTION></INSPECTION>";
}
// Refers to pipe S, the id that pijpdoc gives, so the observation finds its pipe. Used with
// another id it would be listed as an observation of an unknown pipe.
std::string waarneming(const std::string& inhoud) {
  return "<DIRECT_OPTICAL_PIPELINE_OBSERVATION><PIPELINE_IDNR>S</PIPELINE_IDNR>" + inhoud +
         "</DIRECT_OPTICAL_PIPELINE_OBSERVATION>";
}
// The counterpart for a manhole, with id P. Observations can be passed in the same argument, as
// they are children of the inspection too.
std::string putdoc(const std::string& kop) {
  return "<INSPECTION><DIRECT_OPTICAL_MANHOLE_INSPECTION><MANHOLE_IDNR>P</MANHOLE_IDNR>" + kop +
         "</DIRECT_OPTICAL_MANHOLE_INSPECTION></INSPECTION>";
}

// Gives the text as it stands at the right of a field of 120 characters. The text may be no longer
// than that: the subtraction is unsigned, and 120 - 121 would ask for an enormous string.
std::string rechts120(const std::string& t) { return std::string(120 - t.size(), ' ') + t; }

// The expected value includes the blanks of the field, so a case also fixes width and alignment.
// The value "-" is special and means that the line itself must not exist.
struct Veldgeval {
  const char* wat;
  std::string doc;
  size_t regel;  // 0 header, 1 first pipe or manhole, 2 first observation
  size_t veld;
  std::string verwacht;  // the field as it stands in the line
};

}  // namespace

TEST(XmlLeesIn, TheFieldRulesOnTheirEdgeCases) {
  const std::string obs = "<VIDEO_REF>0</VIDEO_REF>";
  // Blanks fill a header or pipe value on the left and an observation's on the right, hence "
  // 1.0" against "7" with 14 blanks. Unit lengths of 1000 and 900 are taken as millimetres and
  // become 1.0 and .9, while 100 and 2.5 stay as they are. A coordinate has nine characters, so
  // 150123.456 becomes 150123.46. Of 130 characters in ADF the last 120 remain.
  const Veldgeval gevallen[] = {
      {"ABA right-aligned", pijpdoc("<ABA>NBN EN 13508-2:2003</ABA>"), 0, 1, "      NBN EN 13508-2:2003"},
      {"ABE keeps its last character", pijpdoc("<ABE>AB</ABE>"), 0, 5, "B"},
      {"ABE empty", pijpdoc("<ABE></ABE>"), 0, 5, " "},
      {"ABH with empty parts", pijpdoc("<ABH><NAME_INSPECTOR/><NAME_INSPECTORS_COMPANY/></ABH>"), 0, 6, std::string(59, ' ') + "/"},
      {"ABP by its code", pijpdoc("<ABP><ABP_CODE1_1>A</ABP_CODE1_1></ABP>"), 0, 9, "A"},
      {"ABP with only a remark", pijpdoc("<ABP><ABP_CODE1_3><ADE>x</ADE></ABP_CODE1_3></ABP>"), 0, 9, "Z"},
      {"ADF keeps its last 120", pijpdoc("<ADF>" + std::string(10, 'a') + std::string(120, 'b') + "</ADF>"), 0, 10, std::string(120, 'b')},
      {"a header value of an observation is not the header's", pijpdoc("", waarneming("<ABJ>obs</ABJ>" + obs)), 0, 8, std::string(50, ' ')},
      {"AAA missing: the id", pijpdoc(""), 1, 1, std::string(29, ' ') + "S"},
      {"an empty coordinate of a pipe", pijpdoc("<AAC></AAC>"), 1, 3, std::string(18, ' ') + "/"},
      {"X rounded to nine", pijpdoc("<AAC><X_POSITION>150123.456</X_POSITION><Y_POSITION>210456.78</Y_POSITION></AAC>"), 1, 3, "150123.46/210456.78"},
      {"an empty coordinate of a manhole", putdoc("<CAB/>"), 1, 2, std::string(9, ' ') + "/" + std::string(9, ' ')},
      {"a time without seconds stays", pijpdoc("<ABG>14:05</ABG>"), 1, 19, "14:05"},
      {"unit length 1000", pijpdoc("<ACG>1000</ACG>"), 1, 32, "  1.0"},
      {"unit length 900", pijpdoc("<ACG>900</ACG>"), 1, 32, "   .9"},
      {"unit length 100 stays", pijpdoc("<ACG>100</ACG>"), 1, 32, "  100"},
      {"unit length 2.5 stays", pijpdoc("<ACG>2.5</ACG>"), 1, 32, "  2.5"},
      {"photo package", pijpdoc("<ABN>PS_J12_3_P_12.jpg</ABN>"), 1, 23, "       P_12.jpg"},
      {"video without VS_ stays whole", pijpdoc("<ABO>film_1.mpg</ABO>"), 1, 24, "     film_1.mpg"},
      {"year range", pijpdoc("<ACN><YEAR_RANGE_C_I_O>1960-1970</YEAR_RANGE_C_I_O></ACN>"), 1, 39, "1960-1970"},
      {"year range *UNKNOWN*", pijpdoc("<ACN><YEAR_RANGE_C_I_O>*UNKNOWN*</YEAR_RANGE_C_I_O></ACN>"), 1, 39, "*UNKNOWN*"},
      {"a coded element indented with blanks", pijpdoc("<ABK>\n   <ABK_CODE1_1>A</ABK_CODE1_1></ABK>"), 1, 20, "A"},
      {"AAL with only a remark",
       pijpdoc("<AAL><AAL_CODE1_3><ADE>bij school</ADE></AAL_CODE1_3></AAL><ADE>vrij</ADE>"), 1, 46,
       rechts120("\"AAL: bij school\"vrij")},
      {"the remark of a coded element is not the general remark",
       pijpdoc("<ABK><ABK_CODE1_3><ADE>k</ADE></ABK_CODE1_3></ABK>"), 1, 46, rechts120("\"ABK: k\"")},
      {"a manhole without CAA takes its id", putdoc("") + "", 1, 1, "         P"},
      {"an observation id ending in C", pijpdoc("", waarneming("<OBSERVATION_IDNR>4C</OBSERVATION_IDNR>" + obs)), 2, 2, "2"},
      {"an observation id ending in N", pijpdoc("", waarneming("<OBSERVATION_IDNR>4N</OBSERVATION_IDNR>" + obs)), 2, 2, "1"},
      {"a photo of two parts", pijpdoc("", waarneming("<PHOTO_REF>P_1</PHOTO_REF>" + obs)), 2, 15, std::string(20, ' ')},
      {"only Q2", pijpdoc("", waarneming(obs + "<BAB><BAB_Q2_1><VALUE_MM>7</VALUE_MM></BAB_Q2_1></BAB>")), 2, 9, "7" + std::string(14, ' ')},
      {"Q1 and Q2 each their own", pijpdoc("", waarneming(obs + "<BBA><BBA_Q1_1><VALUE_PERCENTAGE>5</VALUE_PERCENTAGE></BBA_Q1_1>"
                                                              "<BBA_Q2_1><VALUE_MM>30</VALUE_MM></BBA_Q2_1></BBA>")), 2, 10, "30" + std::string(13, ' ')},
      {"a decimal millimetre value is its own", pijpdoc("", waarneming(obs + "<BAB><BAB_Q1_1><VALUE_MM_DECIMAL>.5</VALUE_MM_DECIMAL></BAB_Q1_1></BAB>")), 2, 9, ".5" + std::string(13, ' ')},
      {"BCA remarks", pijpdoc("", waarneming(obs + "<BCA><Remarks>  zijinlaat </Remarks></BCA>")), 2, 16, "zijinlaat" + std::string(111, ' ')},
      {"BDB text", pijpdoc("", waarneming(obs + "<BDB>geur</BDB>")), 2, 16, "geur" + std::string(116, ' ')},
      {"BDB elsewhere is no remark", pijpdoc("", waarneming(obs + "<BAB><BAB_C1_1>BDB</BAB_C1_1></BAB>")), 2, 16, std::string(120, ' ')},
      {"a decoded comment", pijpdoc("", waarneming(obs + "<BAB><BAB_C1_2><CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT><COMMENT>caf&#233;</COMMENT></BAB_C1_2></BAB>")), 2, 16, "caf\xE9" + std::string(116, ' ')},
      {"a continuous end of BAB is blank", pijpdoc("", waarneming("<CONTINUOUS_DEFECT><TYPE>B</TYPE><CODE>1</CODE></CONTINUOUS_DEFECT>" + obs + "<BAB><BAB_C1_1>A</BAB_C1_1></BAB>")), 2, 7, "     "},
      {"a continuous end of BBH keeps its letter", pijpdoc("", waarneming("<CONTINUOUS_DEFECT><TYPE>B</TYPE><CODE>1</CODE></CONTINUOUS_DEFECT>" + obs + "<BBH><BBH_C1_1>A</BBH_C1_1></BBH>")), 2, 7, "A    "},
      {"CODE 0 stays 0", pijpdoc("", waarneming("<CONTINUOUS_DEFECT><TYPE>A</TYPE><CODE>0</CODE></CONTINUOUS_DEFECT>" + obs)), 2, 4, "0 "},
      {"an observation of the other camera is not converted", pijpdoc("", "<INDIRECT_OPTICAL_PIPELINE_OBSERVATION>" + obs + "</INDIRECT_OPTICAL_PIPELINE_OBSERVATION>"), 2, 0, "-"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const auto z = exchange::xml_omzetten(g.doc);
    ASSERT_EQ(z.fout, "");
    const auto r = regels(z.suf);
    if (g.verwacht == "-") {
      // No line at this index means that the file has at most that many lines: for index 2 just
      // the header and the pipe.
      EXPECT_LE(r.size(), g.regel);
      continue;
    }
    ASSERT_GT(r.size(), g.regel);
    // Splits the line directly instead of using xml_veld, because that would remove the blanks
    // this comparison is about.
    EXPECT_EQ(Module1::splitsen(r[g.regel], '|').at(g.veld), g.verwacht);
  }
}

// What a conforming XML parser refuses is refused, with the line: an attribute twice, a prefix
// nobody declared, bytes that are not UTF-8 in a name, an attribute, a comment or a processing
// instruction, a declaration without version, of another version or with another standalone, or
// written in capitals. What it reads is read: a UTF-8 byte order mark before a declaration that
// names Latin-1 (the mark says how the bytes are written), and UTF-16 without a mark.
TEST(XmlLeesIn, WhatAConformingParserRefusesIsRefusedAndWhatItReadsIsRead) {
  testsupport::programmameldingen_laden();
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  const auto doc = [](const std::string& voor, const std::string& aaj) { return voor + pijpdoc(aaj); };
  const struct {
    const char* wat;
    std::string doc;
  } fout[] = {
      {"an attribute twice", doc(decl, "<AAJ a=\"1\" a=\"2\">x</AAJ>")},
      {"an element's prefix not declared", doc(decl, "<p:AAJ>x</p:AAJ>")},
      {"an attribute's prefix not declared", doc(decl, "<AAJ p:a=\"1\">x</AAJ>")},
      {"no UTF-8 in an element's name", doc(decl, "<AAJ\xE9>x</AAJ\xE9>")},
      {"no UTF-8 in an attribute's name", doc(decl, "<AAJ a\xE9=\"1\">x</AAJ>")},
      {"no UTF-8 in an attribute's value", doc(decl, "<AAJ a=\"\xE9\">x</AAJ>")},
      {"no UTF-8 in a comment", doc(decl, "<!-- caf\xE9 --><AAJ>x</AAJ>")},
      {"no UTF-8 in a processing instruction", doc(decl, "<?pi caf\xE9?><AAJ>x</AAJ>")},
      {"no UTF-8 in a processing instruction's target", doc(decl, "<?p\xE9 x?><AAJ>x</AAJ>")},
      {"a declaration without version", doc("<?xml encoding=\"UTF-8\"?>", "<AAJ>x</AAJ>")},
      {"version 2.0", doc("<?xml version=\"2.0\"?>", "<AAJ>x</AAJ>")},
      {"version 1", doc("<?xml version=\"1\"?>", "<AAJ>x</AAJ>")},
      {"standalone maybe", doc("<?xml version=\"1.0\" standalone=\"maybe\"?>", "<AAJ>x</AAJ>")},
      {"a declaration in capitals", doc("<?XML version=\"1.0\"?>", "<AAJ>x</AAJ>")},
  };
  for (const auto& g : fout) {
    SCOPED_TRACE(g.wat);
    const auto z = exchange::xml_omzetten(g.doc);
    EXPECT_EQ(z.suf, "");
    EXPECT_TRUE(z.fout.starts_with(Module1::schermmelding(922) + "1:")) << z.fout;
  }
  // the pipe's location, field 9, holds "caf\xE9" in both
  std::string utf16;
  // Writes each character as its byte followed by a zero, which is UTF-16 with the low byte first.
  // This simple widening is right because the text is plain ASCII; the accented letter is written
  // as &#233; for that reason.
  for (const char c : "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + pijpdoc("<AAJ>caf&#233;</AAJ>")) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  // In the first case the two bytes C3 A9 are one letter when read as UTF-8 and two when read as
  // the declared Latin-1. The expected single byte E9 therefore shows that the mark was followed.
  const struct {
    const char* wat;
    std::string doc;
  } goed[] = {
      {"a UTF-8 mark before Latin-1 declared", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + pijpdoc("<AAJ>caf\xC3\xA9</AAJ>")},
      {"UTF-16 without a mark", utf16},
  };
  for (const auto& g : goed) {
    SCOPED_TRACE(g.wat);
    const auto z = exchange::xml_omzetten(g.doc);
    ASSERT_EQ(z.fout, "");
    const auto r = regels(z.suf);
    ASSERT_EQ(r.size(), 2u);
    // The accented letter is one byte in the inspection file, so "caf\xE9" has four characters
    // whichever encoding the document came in.
    EXPECT_EQ(xml_veld(r[1], 10), "caf\xE9");
  }
}

// A value that holds the separator or a line end (as it stands or as a character reference), or
// that is longer than its field, leaves every line at its field count: the field holds it with
// "/" for "|" and a blank for a line end, a header, pipe or manhole value too long its last
// characters and an observation's its first, and the list names it with its object, element and
// whole value.
TEST(XmlLeesIn, AValueItsFieldCannotHoldAsItStandsKeepsTheLineWholeAndIsNamed) {
  testsupport::programmameldingen_laden();
  const std::string obs = "<VIDEO_REF>0</VIDEO_REF>";
  // Forty characters for a field of thirty. The last thirty are "t tegenover het stadhuis nr 12",
  // with no blank at either end, so trimming the field does not hide how much was kept.
  const std::string lang = "Grote Markt tegenover het stadhuis nr 12";
  struct Geval {
    const char* wat;
    std::string doc;
    size_t regel;  // 0 header, 1 pipe or manhole, 2 observation
    size_t veld;
    std::string in_veld;  // the field without the blanks around it
    std::string genoemd;  // object, element and whole value as the list names them
  };
  // A line end in the text is read as one line feed and gives one blank, while &#13;&#10; stays
  // two characters and gives two. The location with "|" has 32 characters, so its first two are
  // lost. The video time of 15 characters keeps its first 11, "00:01:02.34".
  const Geval gevallen[] = {
      {"a separator in the inspector", pijpdoc("<ABH><NAME_INSPECTOR>Jan|Peeters</NAME_INSPECTOR>"
                                               "<NAME_INSPECTORS_COMPANY>Riool bv</NAME_INSPECTORS_COMPANY></ABH>"),
       0, 6, "Jan/Peeters/Riool bv", "S: ABH \"Jan|Peeters/Riool bv\""},
      {"a header value too long", pijpdoc("<AAN>" + lang + "</AAN>"), 0, 3, lang.substr(lang.size() - 30), "S: AAN \"" + lang + "\""},
      {"a header comment over lines", pijpdoc("<ADF>eerste\r\ntweede</ADF>"), 0, 10, "eerste tweede", "S: ADF \"eerste\ntweede\""},
      {"a pipe's location too long with a separator and a reference",
       pijpdoc("<AAJ>Chauss&#233;e de Gand|Gentse steenweg</AAJ>"), 1, 10, "auss\xE9" "e de Gand/Gentse steenweg",
       "S: AAJ \"Chauss\xE9" "e de Gand|Gentse steenweg\""},
      {"a pipe's remark over lines", pijpdoc("<ADE>regel een\nregel twee&#13;&#10;regel drie</ADE>"), 1, 46,
       "regel een regel twee  regel drie", "S: ADE \"regel een\nregel twee\r\nregel drie\""},
      {"a pipe's location too long", pijpdoc("<AAJ>" + lang + "</AAJ>"), 1, 10, lang.substr(lang.size() - 30), "S: AAJ \"" + lang + "\""},
      {"a manhole's remark with a separator", putdoc("<CDE>links|rechts</CDE>"), 1, 38, "links/rechts", "P: CDE \"links|rechts\""},
      {"an observation's remark over lines with a separator", pijpdoc("", waarneming(obs + "<BDB>geur|sterk\nlicht</BDB>")), 2, 16,
       "geur/sterk licht", "S: BDB \"geur|sterk\nlicht\""},
      {"an observation's video time too long", pijpdoc("", waarneming("<VIDEO_REF>00:01:02.345678</VIDEO_REF><BDB>x</BDB>")), 2,
       14, "00:01:02.34", "S: VIDEO_REF \"00:01:02.345678\""},
  };
  // The field counts come from the program's own layouts, in the order header, pipe, observation.
  // A change to a layout therefore needs no new numbers here.
  const size_t velden[] = {Module1::layout(Module1::Recordsoort::algb, false).velden.size(),
                           Module1::layout(Module1::Recordsoort::rioo, false).velden.size(),
                           Module1::waar_layout().velden.size()};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const auto z = exchange::xml_omzetten(g.doc);
    ASSERT_EQ(z.fout, "");
    const auto r = regels(z.suf);
    ASSERT_GT(r.size(), g.regel);
    for (size_t i = 0; i < r.size(); ++i) {
      // The second line can be a manhole, which has its own layout. From the third line on each
      // line is an observation, so larger indexes share the last count.
      const size_t n = r[i].starts_with("*PUT") ? Module1::layout(Module1::Recordsoort::put, false).velden.size() : velden[std::min<size_t>(i, 2)];
      // A split line has one part more than its layout lists fields. A separator or line end left
      // inside a value would change this number.
      EXPECT_EQ(Module1::splitsen(r[i], '|').size(), n + 1) << r[i];
    }
    EXPECT_EQ(xml_veld(r[g.regel], g.veld), g.in_veld);
    // Exactly one finding for each case: a value that both contains a separator and is too long
    // must not be listed twice.
    ASSERT_EQ(z.bevindingen.size(), 1u);
    EXPECT_TRUE(z.bevindingen[0].starts_with(g.genoemd)) << z.bevindingen[0];
    // The finding closes with what the field now holds, so a reader of the list sees the whole
    // value and the shortened one side by side.
    EXPECT_TRUE(z.bevindingen[0].ends_with("\"" + g.in_veld + "\"")) << z.bevindingen[0];
  }
}

TEST(XmlLeesIn, InspectionsAreReadByTheirOwnElementsAndReported) {
  testsupport::programmameldingen_laden();
  // a mixed file: each inspection by its own kind, in file order; one without an id is reported
  const std::string doc =
      "<INSPECTION><DIRECT_OPTICAL_MANHOLE_INSPECTION><MANHOLE_IDNR>P1</MANHOLE_IDNR></DIRECT_OPTICAL_MANHOLE_INSPECTION>"
      "<DIRECT_OPTICAL_MANHOLE_INSPECTION><CAA>X</CAA></DIRECT_OPTICAL_MANHOLE_INSPECTION>"
      "<INDIRECT_OPTICAL_PIPELINE_INSPECTION><PIPELINE_IDNR> S2 </PIPELINE_IDNR><AAA>R2</AAA>"
      "<INDIRECT_OPTICAL_PIPELINE_OBSERVATION><PIPELINE_IDNR> S2 </PIPELINE_IDNR><VIDEO_REF>0</VIDEO_REF><BAB>"
      "<BAB_C1_2><CODE_WITH_COMMENT></CODE_WITH_COMMENT></BAB_C1_2></BAB></INDIRECT_OPTICAL_PIPELINE_OBSERVATION>"
      "</INDIRECT_OPTICAL_PIPELINE_INSPECTION>"
      "<DIRECT_OPTICAL_MANHOLE_INSPECTION><MANHOLE_IDNR>P3</MANHOLE_IDNR><CAA>Q3</CAA></DIRECT_OPTICAL_MANHOLE_INSPECTION>"
      "</INSPECTION>";
  const auto z = exchange::xml_omzetten(doc);
  ASSERT_EQ(z.fout, "");
  const auto r = regels(z.suf);
  // The header, three objects and one observation. The manhole without MANHOLE_IDNR gives no line
  // although it has a CAA, and the observation comes after all objects, even after the manhole
  // that follows its pipe in the document.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_TRUE(r[0].starts_with("*ALGB|"));
  EXPECT_EQ(xml_veld(r[1], 0), "*PUT");
  EXPECT_EQ(xml_veld(r[1], 1), "P1");  // its own id, not the next manhole's reference
  EXPECT_EQ(xml_veld(r[2], 0), "*RIOO");
  EXPECT_EQ(xml_veld(r[2], 1), "R2");
  EXPECT_EQ(xml_veld(r[3], 1), "Q3");
  // The observation names its pipe by PIPELINE_IDNR, here " S2 " with blanks around it, but in the
  // line it carries the reference from AAA that stands in the pipe's own field 1.
  EXPECT_EQ(xml_veld(r[4], 5), "R2");
  // The skipped inspection is counted by its place in the document, so it is number 2. The second
  // finding comes from the comment code that is empty: it names the pipe, the observation's code
  // and the element still to be solved.
  EXPECT_EQ(z.bevindingen, (std::vector<std::string>{"Inspectie 2 zonder id overgeslagen", "Nog oplossen: R2  BAB BAB_C1_2"}));
}

namespace {

// The inspection window on a folder, in a session started for SUF-RIB 2.0 under NBN.
struct XmlVenster {
  // Declared before the window, so it is destroyed after it and the window can still use the
  // environment while it closes.
  testsupport::Omgeving o;
  std::unique_ptr<Frm_inspectie> frm;
  explicit XmlVenster(const std::string& map) {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    o.env["XDG_DATA_HOME"] = o.pad("data");
    // An empty list of printers makes the window independent of the machine that runs the test.
    // Ending the program is likewise replaced by a function that does nothing, so the test process
    // goes on.
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    Inspectie::programma_beeindigen_instellen([] {});
    // This is the process-wide state, so the settings must be in place before the window is made
    // and loaded. Tests may change programmafunctie afterwards, as the double-click tests do.
    auto& s = Module1::state();
    s.startmap = map;
    s.sufrib21 = false;
    s.inspectiesysteem = 1;
    s.programmafunctie = "kavorint";
    exchange::xml_import_aansluiten();
    frm = std::make_unique<Frm_inspectie>();
    frm->resize(800, 600);
    frm->Form_Load();
    // Drops what was shown while loading, so that a test sees the dialogs of its own actions and
    // can count them from index 0.
    o.dialogs().getoond.clear();
  }
  ~XmlVenster() {
    // The window goes first, while the replaced functions are still there; after that they are put
    // back for the tests that follow.
    frm.reset();
    Inspectie::programma_beeindigen_instellen(nullptr);
    Inspectie::apparaten_reset();
    platform::printers_instellen(nullptr);
  }
};

// Adds a node and then its children, depth first, with one blank in front for each level. It
// appends to the list, so the caller clears it before collecting again.
void teksten(const platform::Knoop* k, int diepte, std::vector<std::string>& uit) {
  uit.push_back(std::string(static_cast<size_t>(diepte), ' ') + k->Text);
  for (int i = 0; i < k->Count(); ++i) teksten(k->Item(i), diepte + 1, uit);
}

}  // namespace

TEST(XmlLeesInVenster, ADoubleClickOnAnXmlFileWritesItsInspectionFileAndOpensIt) {
  // The route folder lives in an environment of its own, made before the window and destroyed
  // after it, so the folder exists as long as the window looks at it.
  testsupport::Omgeving basis;
  const std::string map = basis.pad("route");
  schrijf_bestand(map + "/Route_dp.xml", lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/belgisch_DP.XML"));
  XmlVenster v(map);
  // the list of the inspecting function, which shows the Belgian documents
  Module1::state().programmafunctie = "inspecteren";
  // The pattern has to include *.XML, since the document can only be chosen when the list shows
  // it.
  v.frm->File1->setPattern("*.SUF;*.XML;*.RIB");
  ASSERT_TRUE(v.frm->File1->kies("Route_dp.xml"));
  v.frm->File1_DblClick();
  const std::string suf = map + "/ROUTE_DP_XML.SUF";
  ASSERT_TRUE(fs::exists(suf));
  // The list now stands on the new inspection file, not on the document that was clicked, and the
  // state names the same file as the open one.
  EXPECT_EQ(v.frm->File1->FileName(), "ROUTE_DP_XML.SUF");
  EXPECT_EQ(Module1::state().huidig_inspectiebestand, suf);
  std::vector<std::string> boom;
  auto& b = v.frm->TreeView1->boom();
  for (int i = 0; i < b.TopCount(); ++i) teksten(b.Top(i), 0, boom);
  // the pipe rows, and the observations of the first when it is clicked
  ASSERT_EQ(b.TopCount(), 1);
  ASSERT_EQ(b.Top(0)->Count(), 2);
  EXPECT_EQ(b.Top(0)->Item(0)->Text, "K1 - K2...S1");
  EXPECT_EQ(b.Top(0)->Item(1)->Text, "K3 - K4...S3");
  // Clicking the pipe's row adds its observations to the tree, so the texts are collected again
  // after it.
  v.frm->TreeView1_NodeClick(b.Top(0)->Item(0));
  boom.clear();
  teksten(b.Top(0), 0, boom);
  // The top row and the first pipe take indexes 0 and 1, and the five observations follow at 2 to
  // 6. Seven texts are therefore the least that the range in the next check needs.
  ASSERT_GE(boom.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(boom.begin() + 2, boom.begin() + 7),
            (std::vector<std::string>{"  1.5   : BAB", "  2     : BBAA", "  5.25  : BBAA", "  7     : BDA", "  3.1   : BCA"}));
  const std::string voor = lees_bestand(suf);
  // A second double click asks; No opens the file that is there, unchanged.
  v.o.dialogs().getoond.clear();
  v.o.dialogs().antwoorden.push_back(platform::vbNo);
  ASSERT_TRUE(v.frm->File1->kies("Route_dp.xml"));
  v.frm->File1_DblClick();
  // Equal bytes show that No left the file alone, and the next check shows that it is opened all
  // the same.
  EXPECT_EQ(lees_bestand(suf), voor);
  EXPECT_EQ(v.frm->File1->FileName(), "ROUTE_DP_XML.SUF");
  ASSERT_FALSE(v.o.dialogs().getoond.empty());

  EXPECT_TRUE(v.o.dialogs().getoond[0].tekst.starts_with(suf + " bestaat al"));
}

// A double click on an XML file whose import is refused shows that refusal, one box, and opens
// nothing: a broken document, and an inspection file beside it that the user made read-only,
// which stays as it was, read-only, as every output of the converters.
TEST(XmlLeesInVenster, AnImportRefusedShowsOneBoxAndOpensNothing) {
  const std::string goed = lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/belgisch_DP.XML");
  struct Geval {
    const char* naam;
    std::string xml;
    bool alleen_lezen;  // a read-only inspection file of it stands beside it
  };
  // The broken document fails while it is read, the read-only case at the moment of writing. Both
  // must end in the same way for the user.
  const std::vector<Geval> gevallen = {{"broken document", "<INSPECTION>", false}, {"read-only output", goed, true}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving basis;
    const std::string map = basis.pad("route");
    schrijf_bestand(map + "/Route_dp.xml", g.xml);
    const std::string suf = map + "/ROUTE_DP_XML.SUF";
    if (g.alleen_lezen) {
      // The content differs from what the import would write, so an overwritten file can be told
      // from one that was left alone. The write permission is taken away after this, as the file
      // could not be written otherwise.
      schrijf_bestand(suf, "oud\r\n");
      ::chmod(suf.c_str(), 0444);
    }
    XmlVenster v(map);
    Module1::state().programmafunctie = "inspecteren";
    v.frm->File1->setPattern("*.SUF;*.XML;*.RIB");
    // Queued for both cases, although a question about overwriting makes sense only where an
    // output already stands.
    v.o.dialogs().antwoorden.push_back(platform::vbYes);  // overwrite, when asked
    ASSERT_TRUE(v.frm->File1->kies("Route_dp.xml"));
    v.frm->File1_DblClick();
    std::vector<std::string> boxen;
    // Counts message boxes other than Yes/No questions. The question about overwriting may come
    // first in the read-only case and is not the refusal that is being counted.
    for (const auto& t : v.o.dialogs().getoond)
      if (t.soort == "msgbox" && t.stijl != platform::vbYesNo) boxen.push_back(t.tekst);
    EXPECT_EQ(boxen.size(), 1u) << ::testing::PrintToString(boxen);
    // The checks below use the first box, so without one the case ends here after the failed
    // count.
    if (boxen.empty()) continue;
    // Message 525 must not take the place of the reason; the box has to carry the import's own
    // refusal.
    EXPECT_EQ(boxen[0].find(Module1::schermmelding(525)), std::string::npos) << boxen[0];
    EXPECT_EQ(v.frm->TreeView1->boom().TopCount(), 0);
    if (g.alleen_lezen) {
      EXPECT_EQ(lees_bestand(suf), "oud\r\n");
      struct stat st {};
      ASSERT_EQ(::stat(suf.c_str(), &st), 0);
      // Permissions are compared as well as content, because a file replaced by a new one under
      // the same name could hold other permissions even with equal bytes.
      EXPECT_EQ(st.st_mode & 0777, 0444u);
      EXPECT_NE(boxen[0].find(Module1::schrijffout_tekst(EACCES)), std::string::npos) << boxen[0];
    } else {
      EXPECT_FALSE(fs::exists(suf));
    }
  }
}

namespace {

// Unlike the earlier table type, the expected value here is trimmed, and each case also says
// whether a finding is due. An empty genoemd demands that there be no findings at all.
struct Getalgeval {
  const char* wat;
  std::string doc;
  size_t regel;  // 0 header, 1 first pipe or manhole, 2 first observation
  size_t veld;
  std::string verwacht;  // the field without its blanks
  std::string genoemd;   // a text of the finding that names it (element and whole value); "" none
};

// Both texts must occur in the same finding. Looking for them separately would accept a value
// named in one finding and its result in another.
bool een_bevinding_met(const exchange::XmlOmzetting& z, const std::string& a, const std::string& b) {
  return std::any_of(z.bevindingen.begin(), z.bevindingen.end(),
                     [&](const std::string& t) { return t.find(a) != std::string::npos && t.find(b) != std::string::npos; });
}

}  // namespace

// A number is kept, rounded to what its field holds, or left blank and named: never cut into
// another number, in every kind of field that takes a number (measures of the pipe and the
// manhole, the temperature, the coordinates, the observation's distance, quantifications, clock
// positions and continuous-defect number).
TEST(XmlLeesIn, ANumberTooWideIsRoundedOrLeftBlankNeverCut) {
  testsupport::programmameldingen_laden();
  const std::string obs = "<VIDEO_REF>0</VIDEO_REF>";
  // The three builders place one number in a quantity, a distance and a clock position, each in an
  // otherwise equal observation, so a case differs by its number alone.
  const auto q1 = [&obs](const std::string& v) {
    return waarneming(obs + "<BAB><BAB_Q1_1><VALUE_MM>" + v + "</VALUE_MM></BAB_Q1_1></BAB>");
  };
  const auto afstand = [&obs](const std::string& v) {
    return waarneming("<LONGITUDINAL_LOCATION>" + v + "</LONGITUDINAL_LOCATION>" + obs);
  };
  const auto klok = [&obs](const std::string& v) { return waarneming(obs + "<BAB><CL1>" + v + "</CL1></BAB>"); };
  // A pipe length of 123450 mm is 123.45 m and becomes 123.5 in five characters. A half goes away
  // from zero: a clock position of 1.5 gives 2, a length of -1.75 gives -1.8. When the whole part
  // alone is too wide, as 1234567 for a distance, the field is blank. Written as -99.00 a
  // temperature becomes -99 without a finding, as its value is the same.
  const Getalgeval gevallen[] = {
      {"pipe length too precise", pijpdoc("<ACG>123450</ACG>"), 1, 32, "123.5", "123.45"},
      {"pipe length too wide", pijpdoc("<ACG>99999999</ACG>"), 1, 32, "", "100000"},
      {"pipe length negative", pijpdoc("<ACG>-12345</ACG>"), 1, 32, "", "-12345"},
      {"expected length too precise", pijpdoc("<ABQ>1234.567</ABQ>"), 1, 25, "1234.57", "1234.567"},
      {"expected length too wide", pijpdoc("<ABQ>123456789</ABQ>"), 1, 25, "", "123456789"},
      {"expected length that fits", pijpdoc("<ABQ>045.50</ABQ>"), 1, 25, "045.50", ""},
      {"pipe temperature too precise", pijpdoc("<ADB><ADB_CODE1_1>12.75</ADB_CODE1_1></ADB>"), 1, 44, "12.8", "12.75"},
      {"pipe temperature negative", pijpdoc("<ADB><VALUE_TEMPERATURE_CELCIUS>-99.00</VALUE_TEMPERATURE_CELCIUS></ADB>"), 1, 44, "-99", ""},
      {"manhole section in metres", putdoc("<CCG><VALUE_MM>123456</VALUE_MM></CCG>"), 1, 23, "123", "123.456"},
      {"manhole section too wide", putdoc("<CCG><VALUE_MM>12345678</VALUE_MM></CCG>"), 1, 23, "", "12345.678"},
      {"manhole temperature negative", putdoc("<CDB><VALUE_TEMPERATURE_CELCIUS>-99.00</VALUE_TEMPERATURE_CELCIUS></CDB>"), 1, 35, "-99", ""},
      {"manhole temperature negative and too wide", putdoc("<CDB><VALUE_TEMPERATURE_CELCIUS>-1234</VALUE_TEMPERATURE_CELCIUS></CDB>"), 1, 35, "", "-1234"},
      {"access length negative too precise", putdoc("<CCB><VALUE_MM>-1.75</VALUE_MM></CCB>"), 1, 20, "-1.8", "-1.75"},
      {"pipe X too precise", pijpdoc("<AAC><X_POSITION>152345.678</X_POSITION><Y_POSITION>1</Y_POSITION></AAC>"), 1, 3, "152345.68/1", "152345.678"},
      {"pipe X too wide", pijpdoc("<AAC><X_POSITION>1234567890</X_POSITION><Y_POSITION>2</Y_POSITION></AAC>"), 1, 3, "/2", "1234567890"},
      {"manhole X too precise", putdoc("<CAB><X_POSITION>104000.555</X_POSITION><Y_POSITION>-5.5</Y_POSITION></CAB>"), 1, 2, "104000.56/-5.5", "104000.555"},
      {"distance too precise", pijpdoc("", afstand("1234.567")), 2, 1, "1234.6", "1234.567"},
      {"distance negative", pijpdoc("", afstand("-12.345")), 2, 1, "-12.35", "-12.345"},
      {"distance too wide", pijpdoc("", afstand("1234567")), 2, 1, "", "1234567"},
      {"quantification too precise", pijpdoc("", q1("1.23456789012345678")), 2, 9, "1.2345678901235", "1.23456789012345678"},
      {"quantification too wide", pijpdoc("", q1("1234567890123456")), 2, 9, "", "1234567890123456"},
      {"clock too precise", pijpdoc("", klok("1.5")), 2, 11, "2", "1.5"},
      {"clock too wide", pijpdoc("", klok("123")), 2, 11, "", "123"},
      {"continuous-defect number too wide",
       pijpdoc("", waarneming("<CONTINUOUS_DEFECT><TYPE>A</TYPE><CODE>1000</CODE></CONTINUOUS_DEFECT>" + obs)), 2, 4, "", "CODE 1000"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const auto z = exchange::xml_omzetten(g.doc);
    ASSERT_EQ(z.fout, "");
    const auto r = regels(z.suf);
    ASSERT_GT(r.size(), g.regel);
    EXPECT_EQ(xml_veld(r[g.regel], g.veld), g.verwacht);
    // For a pair of coordinates only the part before "/" is looked for in the finding, so
    // "152345.68/1" is searched as "152345.68". A field left blank gives an empty text, which
    // every finding contains, and then the document's value alone decides.
    if (!g.genoemd.empty()) EXPECT_TRUE(een_bevinding_met(z, g.genoemd, g.verwacht.substr(0, g.verwacht.find('/')))) << testing::PrintToString(z.bevindingen);
    else EXPECT_TRUE(z.bevindingen.empty()) << testing::PrintToString(z.bevindingen);
  }
}

// The project's own manhole document: its temperature -99.00 keeps its value.
TEST(XmlLeesIn, TheManholeDocumentKeepsItsNegativeTemperature) {
  testsupport::programmameldingen_laden();
  // Here the negative temperature comes from a complete document with many other elements, where
  // the table above uses one that holds little else.
  const auto z = exchange::xml_omzetten(lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/belgisch_M.XML"));
  ASSERT_EQ(z.fout, "");
  const auto r = regels(z.suf);
  ASSERT_GT(r.size(), 1u);
  EXPECT_EQ(xml_veld(r[1], 35), "-99");
}

// Every value the file holds otherwise than the document is named with its element and whole
// value: a photo name of too few parts left blank, the reference "?" given to an observation of
// no pipe written before; indentation around a value is no change and no finding, also around the
// name by which an observation finds its pipe or manhole.
TEST(XmlLeesIn, EveryChangedValueIsNamedAndAnUnchangedOneIsNot) {
  testsupport::programmameldingen_laden();
  const std::string obs = "<VIDEO_REF>0</VIDEO_REF>";
  // Takes the whole reference element rather than its value, so a case can also leave the element
  // out.
  const auto met_id = [&obs](const std::string& id) {
    return "<DIRECT_OPTICAL_PIPELINE_OBSERVATION>" + id + "<OBSERVATION_IDNR>7</OBSERVATION_IDNR>" + obs +
           "</DIRECT_OPTICAL_PIPELINE_OBSERVATION>";
  };
  // A photo name needs three parts: P_J1_F001.jpg gives J1_F001.jpg, fewer parts give a blank
  // field. The text "ongeveer hier" keeps its first nine characters, of which the last is a blank.
  // The case with text outside the inspections uses substr(12) to drop the 12 characters of
  // "<INSPECTION>" and puts its own root tag with text in front.
  const Getalgeval gevallen[] = {
      {"a photo of one part", pijpdoc("", waarneming("<PHOTO_REF>F001.jpg</PHOTO_REF>" + obs)), 2, 15, "", "PHOTO_REF \"F001.jpg\""},
      {"a photo of two parts", pijpdoc("", waarneming("<PHOTO_REF>P_F001.jpg</PHOTO_REF>" + obs)), 2, 15, "", "PHOTO_REF \"P_F001.jpg\""},
      {"a photo of three parts", pijpdoc("", waarneming("<PHOTO_REF>P_J1_F001.jpg</PHOTO_REF>" + obs)), 2, 15, "J1_F001.jpg", ""},
      {"an unknown pipe", pijpdoc("", met_id("<PIPELINE_IDNR>X9</PIPELINE_IDNR>")), 2, 5, "?", "PIPELINE_IDNR \"X9\""},
      {"no pipe", pijpdoc("", met_id("")), 2, 5, "?", "PIPELINE_IDNR \"\""},
      {"its pipe named pretty-printed", pijpdoc("", met_id("<PIPELINE_IDNR>\n  S\n</PIPELINE_IDNR>")), 2, 5, "S", ""},
      {"a pipe pretty-printed named plainly",
       "<INSPECTION><DIRECT_OPTICAL_PIPELINE_INSPECTION><PIPELINE_IDNR>\n\tS \n</PIPELINE_IDNR>" + met_id("<PIPELINE_IDNR>S</PIPELINE_IDNR>") +
           "</DIRECT_OPTICAL_PIPELINE_INSPECTION></INSPECTION>",
       2, 5, "S", ""},
      {"its manhole named pretty-printed",
       putdoc("<DIRECT_MANHOLE_OBSERVATION><MANHOLE_IDNR> P\n</MANHOLE_IDNR><OBSERVATION_IDNR>7</OBSERVATION_IDNR>" + obs +
              "</DIRECT_MANHOLE_OBSERVATION>"),
       2, 5, "P", ""},
      {"a location pretty-printed", pijpdoc("<AAJ>\n     Kerkstraat \n</AAJ>"), 1, 10, "Kerkstraat", ""},
      {"a manhole's location pretty-printed", putdoc("<CAJ>\n\t Kerkstraat\n</CAJ>"), 1, 3, "Kerkstraat", ""},
      {"a text X cut", pijpdoc("<AAC><X_POSITION>ongeveer hier</X_POSITION><Y_POSITION>1</Y_POSITION></AAC>"), 1, 3, "ongeveer /1",
       "X_POSITION \"ongeveer hier\""},
      // text the import cannot place: written nowhere, so named
      {"a film as its code's own text", pijpdoc("", waarneming(obs + "<AEA>+film1.mpg</AEA>")), 2, 9, "", "AEA \"+film1.mpg\""},
      {"a manhole film as its code's own text",
       putdoc("<DIRECT_MANHOLE_OBSERVATION><MANHOLE_IDNR>P</MANHOLE_IDNR>" + obs + "<AEA>+film1.mpg</AEA></DIRECT_MANHOLE_OBSERVATION>"), 2, 9,
       "", "AEA \"+film1.mpg\""},
      {"text beside the child that holds the value", putdoc("<CCG>5000<VALUE_MM/></CCG>"), 1, 23, "", "CCG \"5000\""},
      {"text after a child", pijpdoc("", waarneming(obs + "<BAB><CL1>3</CL1>12 mm</BAB>")), 2, 9, "", "BAB \"12 mm\""},
      {"text between an observation's children", pijpdoc("", waarneming(obs + " los <BAB/>")), 2, 9, "", "DIRECT_OPTICAL_PIPELINE_OBSERVATION \"los\""},
      {"an element the import does not know", pijpdoc("<XYZ>iets</XYZ>"), 1, 10, "", "XYZ \"iets\""},
      {"text outside the inspections", "<INSPECTION>voor" + pijpdoc("").substr(12), 1, 10, "", "INSPECTION \"voor\""},
      {"white space between elements", pijpdoc("\r\n\t", waarneming("\n  " + obs + "\n  <BAB>\n    <CL1>3</CL1>\n  </BAB>\n")), 2, 11, "3", ""},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    const auto z = exchange::xml_omzetten(g.doc);
    ASSERT_EQ(z.fout, "");
    const auto r = regels(z.suf);
    ASSERT_GT(r.size(), g.regel);
    EXPECT_EQ(xml_veld(r[g.regel], g.veld), g.verwacht);
    // A changed value must be named together with what the field now holds, between quotes: "?"
    // for an unknown pipe, "" for a blank field. The expected value is cut at its first blank, so
    // "ongeveer /1" is looked for as "ongeveer".
    if (g.genoemd.empty()) EXPECT_TRUE(z.bevindingen.empty()) << testing::PrintToString(z.bevindingen);
    else EXPECT_TRUE(een_bevinding_met(z, g.genoemd, "\"" + g.verwacht.substr(0, g.verwacht.find(' ')) + "\"")) << testing::PrintToString(z.bevindingen);
  }
}

// The findings of a document of 600 manholes, each with a temperature its field cannot hold, are
// all shown in one list to scroll and copy, and written beside the inspection file as text, one
// a line after the heading.
TEST(XmlLeesIn, ManyFindingsAreListedAndWrittenBesideTheFile) {
  Omgeving e;
  const int aantal = 600;
  std::string doc = "<INSPECTION>";
  // The temperatures run from -1000 to -1599 and the ids from P0 to P599, so each finding is
  // unique and can be traced back to its manhole.
  for (int i = 0; i < aantal; ++i)
    doc += "<DIRECT_OPTICAL_MANHOLE_INSPECTION><MANHOLE_IDNR>P" + std::to_string(i) + "</MANHOLE_IDNR><CDB><VALUE_TEMPERATURE_CELCIUS>-" +
           std::to_string(1000 + i) + "</VALUE_TEMPERATURE_CELCIUS></CDB></DIRECT_OPTICAL_MANHOLE_INSPECTION>";
  doc += "</INSPECTION>";
  const std::string xml = e.o.pad("werk/PUTTEN.XML");
  schrijf_bestand(xml, doc);
  const std::string suf = e.importeren(xml);
  ASSERT_FALSE(suf.empty());
  const auto& getoond = e.o.dialogs().getoond;
  ASSERT_FALSE(getoond.empty());
  // A list is a different kind of dialog from a message box. It has to be the last one shown,
  // after any other dialog of the import.
  EXPECT_EQ(getoond.back().soort, "lijst");
  const std::vector<std::string> lijst = Module1::splitsen(getoond.back().tekst, '\n');
  const std::string tekstbestand = exchange::bevindingenbestand(suf);
  // The name is made from the inspection file's name in the same manner as that was made from the
  // document's: the dot becomes an underscore and .TXT follows.
  EXPECT_EQ(tekstbestand, e.o.pad("werk/PUTTEN_XML_SUF.TXT"));
  const auto tekst = regels(lees_bestand(tekstbestand));
  // One heading and 600 findings make 601 lines, so none is left out and none is summed up.
  ASSERT_EQ(tekst.size(), static_cast<size_t>(aantal) + 1);
  EXPECT_EQ(tekst[0], Module1::schermmelding(916) + suf);
  // Steps of 149 look at findings 0, 149, 298, 447 and 596, spread from the first to nearly the
  // last. Each must stand at its own place in the text file and also appear in the list on the
  // screen.
  for (int i = 0; i < aantal; i += 149) {
    const std::string waarde = "CDB -" + std::to_string(1000 + i);
    EXPECT_EQ(tekst[static_cast<size_t>(i) + 1], "P" + std::to_string(i) + ": " + Module1::schermmelding(531) + waarde);
    EXPECT_NE(getoond.back().tekst.find(tekst[static_cast<size_t>(i) + 1]), std::string::npos) << i;
  }
  // the heading names the text beside the file; every finding follows, one a line
  EXPECT_EQ(lijst.size(), static_cast<size_t>(aantal) + 2);
  EXPECT_NE(getoond.back().tekst.find(tekstbestand), std::string::npos);
}
