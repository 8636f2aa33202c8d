// The code elements of the manhole observations in the Belgian XML.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "exchange/belgisch_bestand.h"
#include "exchange/frm_xml.h"
#include "inspection/programmaversie.h"
#include "platform/folders.h"

#include <filesystem>
#include <map>

using exchange_test::lf;
using exchange_test::lijn;
using exchange_test::Lijn;
using exchange_test::vervangen;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
namespace fs = std::filesystem;

namespace {

// Checks which XML each manhole observation turns into, at two levels. Putcodes feeds single
// observation lines straight into its own frm_XML and cuts out the code element, so letters,
// quantities and clock hours can be compared exactly. PutUitvoer writes a whole field file, runs
// the export on it and checks the resulting document against hand-made files and the XSD schema.
// Letters remembered from one line to the next are the main shared state, so tests take a fresh
// fixture wherever a case must not see an earlier one, and keep one fixture where the carry-over
// itself is under test.
const char* kPutKop = "*ALGB|NBN EN 13508-2|Stad Gent|Gent||B|Jan/Rioolzorg|J-77|2024-15|A";

// Exports single observations without a file. Member o is declared before f, so it is constructed
// first and destroyed last. Only Text1 is emptied between calls; whatever else the form keeps
// stays, which is how a second line can pick up letters of the first.
struct Putcodes {
  testsupport::Omgeving o;
  frm_XML f;
  Putcodes() {
    // The form gets the manhole record and its header before any observation is passed to it, the
    // same order as in a real file.
    f.put_regel("*PUT|P1", kPutKop);
    // Drops what the header wrote, so the text holds nothing but the observation that follows.
    f.Text1.legen();
  }
  // The code element of one observation, with "\n" for its line ends.
  std::string blok(const Lijn& l) {
    // Without this the text of an earlier call would still be there, and the code element could be
    // taken from the wrong observation.
    f.Text1.legen();
    // The counter restarts for each call, so the result does not depend on how many lines the
    // fixture has already handled.
    long teller = 1;
    f.waar_regel_put(lijn(l, "P1"), teller);
    // A throwaway document turns the collected text into XML; its name is empty and its schema
    // name a dummy, because only the part inside the observation is kept.
    exchange::XmlDocument d("", exchange::kBefdssNaamruimte, "s.xsd");
    d.blok(f.Text1);
    // The closing tag tells code_element where the observation ends. A code without an element of
    // its own gives an empty string.
    return exchange_test::code_element(lf(d.tekst()), "</DIRECT_MANHOLE_OBSERVATION>");
  }
  // The value of the first element `naam` in the code element, or "-" when there is none.
  std::string waarde(const Lijn& l, const std::string& naam) { return exchange_test::element_waarde(blok(l), naam); }
};

TEST(PutXmlCodes, TheCodeElementsOfTheEdgeCases) {
  // One observation with the exact text expected for it, without the line end that precedes it.
  struct Geval {
    Lijn lijn;
    const char* blok;
  };
  // A line reads: code, first and second letter, first and second quantity, first and second clock
  // hour, remark; fields left out are empty. DAA with 12 and 15 expects the mean 13.5 cut to 13,
  // and without quantities it expects 1. An empty first hour becomes 12. The exact strings also
  // pin spacing and fallbacks: DAB 0.3 is written as .3, DCA copies 12,5 as it stands and puts ?
  // for an absent first quantity, and a Z letter without a remark gets a COMMENT of one space.
  const Geval gevallen[] = {
      {{"DAA"},
       "<DAA>\n<DAA_C1_1>A</DAA_C1_1>\n<DAA_Q1_1>\n<VALUE_PERCENTAGE>1</VALUE_PERCENTAGE>\n</DAA_Q1_1>\n<CL1>12</CL1>\n</DAA>"},
      {{"DAA", "", "", "12", "15", "", "3"},
       "<DAA>\n<DAA_C1_1>A</DAA_C1_1>\n<DAA_Q1_1>\n<VALUE_PERCENTAGE>13</VALUE_PERCENTAGE>\n</DAA_Q1_1>\n<CL1>12</CL1>\n</DAA>"},
      {{"DAB", "A", "B", "0.3", "", "", "3"},
       "<DAB>\n<DAB_C1_1>A</DAB_C1_1>\n<DAB_C2_1>B</DAB_C2_1>\n<DAB_Q1_1>\n<VALUE_MM_DECIMAL>.3</VALUE_MM_DECIMAL>\n"
       "</DAB_Q1_1>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</DAB>"},
      {{"DAC", "A", "", "1200"}, "<DAC>\n<DAC_C1_1>A</DAC_C1_1>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</DAC>"},
      {{"DAC", "A", "", "0.6", "", "2"},
       "<DAC>\n<DAC_C1_1>A</DAC_C1_1>\n<DAC_Q1_1>\n<VALUE_LESS_THEN_1000_MM>0</VALUE_LESS_THEN_1000_MM>\n</DAC_Q1_1>\n"
       "<CL1>2</CL1>\n</DAC>"},
      {{"DAD", "B", "", "", "", "3"}, "<DAD>\n<DAD_C1_2>B</DAD_C1_2>\n<DAD_C2_1></DAD_C2_1>\n<CL1>3</CL1>\n<CL2>3</CL2>\n</DAD>"},
      {{"DAF", "Z", "A"},
       "<DAF>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n<DAF_C2_1>A</DAF_C2_1>\n<CL1>12</CL1>\n"
       "<CL2>12</CL2>\n</DAF>"},
      {{"DAH", "Z", "", "", "", "", "4", "los"},
       "<DAH>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT>los</COMMENT>\n<CL1>12</CL1>\n</DAH>"},
      {{"DAI", "A", "C", "40"}, "<DAI>\n<DAI_C1_1>A</DAI_C1_1>\n<DAI_C2_1>C</DAI_C2_1>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</DAI>"},
      {{"DAI", "Z", "", "40", "", "3"},
       "<DAI>\n<DAI_C1_2>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n</DAI_C1_2>\n<DAI_Q1_1>\n"
       "<VALUE_PERCENTAGE>40</VALUE_PERCENTAGE>\n</DAI_Q1_1>\n<CL1>3</CL1>\n</DAI>"},
      {{"DAI", "B", "", "40", "", "3", "4"}, "<DAI>\n<CL1>3</CL1>\n<CL2>4</CL2>\n</DAI>"},
      {{"DAJ", "A", "", "5", "", "4"}, "<DAJ>\n<DAJ_C1_1>A</DAJ_C1_1>\n<DAJ_Q1_1>\n<VALUE_MM>5</VALUE_MM>\n</DAJ_Q1_1>\n</DAJ>"},
      {{"DAJ", "C", "", "", "", "", "4"}, "<DAJ>\n<DAJ_C1_2>C</DAJ_C1_2>\n<CL1>12</CL1>\n<DAJ_Q1_1>\n<VALUE_MM>1</VALUE_MM>\n</DAJ_Q1_1>\n</DAJ>"},
      {{"DAM", "A", "", "", "", "", "6"}, "<DAM>\n<DAM_C1_1>A</DAM_C1_1>\n<CL1>12</CL1>\n</DAM>"},
      {{"DAM", "D"}, "<DAM>\n</DAM>"},
      {{"DAO", "A", "B", "1", "2", "3", "4", "x"}, "<DAO>true</DAO>"},
      {{"DAP"}, "<DAP>true</DAP>"},
      {{"DAQ"}, "<DAQ>\n<DAQ_C1_1></DAQ_C1_1>\n<DAQ_Q1_1>\n<VALUE_NUMBER>1</VALUE_NUMBER>\n</DAQ_Q1_1>\n</DAQ>"},
      {{"DAQ", "Z", "", "7"},
       "<DAQ>\n<DAQ_C1_2>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n</DAQ_C1_2>\n<DAQ_Q1_1>\n"
       "<VALUE_NUMBER>7</VALUE_NUMBER>\n</DAQ_Q1_1>\n</DAQ>"},
      {{"DAR", "Z"}, "<DAR>\n<DAR_C1_3>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n</DAR_C1_3>\n</DAR>"},
      {{"DAR", "G", "", "100", "150"}, "<DAR>\n<DAR_C1_2>G</DAR_C1_2>\n<DAR_Q1_1>\n<VALUE_MM>125</VALUE_MM>\n</DAR_Q1_1>\n</DAR>"},
      {{"DAR", "B"}, "<DAR>\n<DAR_C1_1>B</DAR_C1_1>\n</DAR>"},
      {{"DAR", "I"}, "<DAR>\n</DAR>"},
      {{"DBD", "", "", "", "", "", "3"}, "<DBD>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</DBD>"},
      {{"DBD", "", "", "", "", "3", "5"}, "<DBD>\n<CL1>3</CL1>\n<CL2>5</CL2>\n</DBD>"},
      // the hour after CL1, 12 followed by 1
      {{"DBD", "", "", "", "", "3"}, "<DBD>\n<CL1>3</CL1>\n<CL2>4</CL2>\n</DBD>"},
      {{"DBD", "", "", "", "", "12"}, "<DBD>\n<CL1>12</CL1>\n<CL2>1</CL2>\n</DBD>"},
      {{"DBE", "X", "", "0.4"}, "<DBE>\n<DBE_Q1_1>\n<VALUE_MM>1</VALUE_MM>\n</DBE_Q1_1>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</DBE>"},
      {{"DBF"}, "<DBF>\n<DBF_C1_1></DBF_C1_1>\n<DBF_C2_1></DBF_C2_1>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</DBF>"},
      {{"DBG", "A"}, "<DBG>true</DBG>"},
      {{"DBH", "Z", "Z", "", "", "3", "4", "rat"},
       "<DBH>\n<DBH_C1_2>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT>rat</COMMENT>\n</DBH_C1_2>\n<DBH_C2_2>\n"
       "<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT>rat</COMMENT>\n</DBH_C2_2>\n<DBH_Q1_1>\n<VALUE_NUMBER>1</VALUE_NUMBER>\n"
       "</DBH_Q1_1>\n</DBH>"},
      {{"DCA", "A", "", "", "12,5", "", "3"},
       "<DCA>\n<DCA_C1_1>A</DCA_C1_1>\n<DCA_Q1_1>\n?\n</DCA_Q1_1>\n<DCA_Q2_1>\n12,5\n</DCA_Q2_1>\n<CL1>12</CL1>\n</DCA>"},
      {{"DCG", "A", "B"},
       "<DCG>\n<DCG_C1_1>A</DCG_C1_1><DCG_C2_1>B</DCG_C2_1>\n<DCG_Q1_1>\n<VALUE_MM>1</VALUE_MM>\n</DCG_Q1_1>\n<CL1>12</CL1>\n</DCG>"},
      {{"DCG", "XB", "", "12.5", "-3", "", "3"},
       "<DCG>\n<DCG_C1_2>\n<CODE_WITH_PREFIX>XB</CODE_WITH_PREFIX>\n<SUBCODE_X>B</SUBCODE_X>\n</DCG_C1_2><DCG_C2_1></DCG_C2_1>\n"
       "<DCG_Q1_1>\n<VALUE_MM>12.5</VALUE_MM>\n</DCG_Q1_1>\n<DCG_Q2_1>\n<VALUE_MM>-3</VALUE_MM>\n</DCG_Q2_1>\n<CL1>12</CL1>\n</DCG>"},
      {{"DCG", "ZA"},
       "<DCG>\n<DCG_C1_3>\n<CODE_WITH_COMMENT>ZA</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n</DCG_C1_3><DCG_C2_1></DCG_C2_1>\n"
       "<DCG_Q1_1>\n<VALUE_MM>1</VALUE_MM>\n</DCG_Q1_1>\n<CL1>12</CL1>\n</DCG>"},
      {{"DCH", "B"}, "<DCH>\n<C1_1>B</C1_1>\n</DCH>"},
      {{"DCK", "Z", "C"},
       "<DCK>\n<DCK_C1_2>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n</DCK_C1_2>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</DCK>"},
      {{"DCL", "A", "B"}, "<DCL><DCL_C1_1>A</DCL_C1_1><DCL_C2_1>B</DCL_C2_1>\n</DCL>"},
      {{"DCO", "ZA", "", "12,5"},
       "<DCO>\n<DCO_C1_3>\n<CODE_WITH_COMMENT>ZA</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n</DCO_C1_3>\n<DCO_Q1_1>\n"
       "<VALUE_MM>12,5</VALUE_MM>\n</DCO_Q1_1>\n</DCO>"},
      {{"DCO", "B", "", "", "7"},
       "<DCO>\n<DCO_C1_1>B</DCO_C1_1>\n<DCO_Q1_1>\n<VALUE_MM>1</VALUE_MM>\n</DCO_Q1_1>\n<DCO_Q2_1>\n<VALUE_MM>7</VALUE_MM>\n</DCO_Q2_1>\n</DCO>"},
      {{"DDA", "", "", "", "", "3"}, "<DDA>\n<CL1>3</CL1>\n</DDA>"},
      {{"DDB", "A", "", "", "", "", "", "a & b"}, "<DDB>a &amp; b</DDB>"},
      {{"DDB"}, "<DDB></DDB>"},
      {{"DDC", "z"}, "<DDC>\n</DDC>"},
      {{"DDC", "D"}, "<DDC>\n<DDC_C1_1>D</DDC_C1_1>\n</DDC>"},
      {{"DDD"}, "<DDD>true</DDD>"},
      {{"DDE", "YB", "A", "10", "21"},
       "<DDE>\n<DDE_C1_2>B</DDE_C1_2>\n<DDE_Q1_1>\n<VALUE_PERCENTAGE>15</VALUE_PERCENTAGE>\n</DDE_Q1_1>\n<CL1>12</CL1>\n</DDE>"},
      {{"DDE", "A", "", "-4"},
       "<DDE>\n<DDE_C1_1>A</DDE_C1_1>\n<DDE_C2_1></DDE_C2_1>\n<DDE_Q1_1>\n<VALUE_PERCENTAGE>1</VALUE_PERCENTAGE>\n</DDE_Q1_1>\n"
       "<CL1>12</CL1>\n</DDE>"},
      {{"DDF", "C", "", "0.5", "250"}, "<DDF>\n<DDF_C1_1>C</DDF_C1_1>\n<DDF_Q1_1>\n<VALUE_PERCENTAGE>0</VALUE_PERCENTAGE>\n</DDF_Q1_1>\n</DDF>"},
      {{"DDF", "", "", "", "250"}, "<DDF>\n<DDF_Q2_1>\n<VALUE_PPM>250</VALUE_PPM>\n</DDF_Q2_1>\n</DDF>"},
      {{"DDF", "", "", "-1", "-1"}, "<DDF>\n</DDF>"},
      {{"DDG", "Z"}, "<DDG>\n<DDG_C1_2>\n<CODE_WITH_COMMENT>Z</CODE_WITH_COMMENT>\n<COMMENT> </COMMENT>\n</DDG_C1_2>\n</DDG>"},
      {{"AEA", "", "", "film1.mpg"}, "<AEA>+film1.mpg</AEA>"},
      // no code element
      {{"AEC", "A"}, ""},
      {{"DCC", "A"}, ""},
      {{"dbe", "A"}, ""},
      {{"XYZ"}, ""},
  };
  for (const auto& g : gevallen) {
    // A new fixture per case, since a remembered letter from one case would otherwise fill an
    // empty field in a later one with the same code.
    Putcodes p;
    const std::string b = p.blok(g.lijn);
    // The cut-out element starts with a line end, which the table leaves out. An empty expectation
    // means no element at all, so nothing is put before it.
    EXPECT_EQ(b, std::string(*g.blok ? "\n" : "") + g.blok) << lijn(g.lijn, "P1");
  }
}

// CODE_WITH_PREFIX keeps the whole field, while SUBCODE_X holds one letter: XB gives B, XBC also
// gives B, and a bare X falls back to A.
TEST(PutXmlCodes, TheSubcodeOfAPrefixIsItsSecondLetter) {
  for (const char* code : {"DCG", "DCO"}) {
    const std::pair<const char*, const char*> gevallen[] = {{"XB", "B"}, {"X", "A"}, {"XBC", "B"}};
    for (const auto& [kar, sub] : gevallen) {
      Putcodes p;
      // Each waarde call exports the line again, so these two checks run it twice on one fixture.
      // That does no harm here because the first letter is filled in both times.
      EXPECT_EQ(p.waarde({code, kar}, "CODE_WITH_PREFIX"), kar) << code;
      EXPECT_EQ(p.waarde({code, kar}, "SUBCODE_X"), sub) << code << " " << kar;
    }
  }
}

// The same results are expected with a point and with a comma as the decimal sign. A second
// quantity of 12.5 stays 12.5, whereas 12,5 is read only up to the comma and gives 12.
TEST(PutXmlCodes, SecondQuantitiesCarryAPointWhateverTheRegionalSettings) {
  for (const char* teken : {".", ","}) {
    Module1::state().decimaalteken = teken;
    Putcodes p;
    const std::string dci = p.blok({"DCI", "A", "", "", "12.5"});
    // The first quantity is empty in this line, hence the 1.
    EXPECT_NE(dci.find("<DCI_Q1_1>\n<VALUE_MM>1</VALUE_MM>"), std::string::npos) << dci;
    EXPECT_NE(dci.find("<DCI_Q2_1>\n<VALUE_MM>12.5</VALUE_MM>"), std::string::npos) << dci;
    EXPECT_EQ(p.waarde({"DCI", "A", "", "", "12,5"}, "DCI_Q2_1"), "\n<VALUE_MM>12</VALUE_MM>\n");
    EXPECT_NE(p.blok({"DCG", "A", "", "", "12.5"}).find("<DCG_Q2_1>\n<VALUE_MM>12.5</VALUE_MM>"), std::string::npos);
  }
}

TEST(PutXmlCodes, TheMeanAndTheCounts) {
  // Each row holds code, first quantity, second quantity, element and expected value. Two
  // quantities are averaged and cut to a whole number: 7 and 8 give 7.5, so 7. An empty or
  // negative second quantity is left out of the mean, so 30 with -5 stays 30. DBH turns 0 and abc
  // into 1 but 0.4 into 0, while DBB turns 0.4 into 1. DAB keeps its decimals and falls back to
  // .1.
  const std::tuple<const char*, const char*, const char*, const char*, const char*> gevallen[] = {
      {"DBB", "100", "150", "VALUE_MM", "125"}, {"DBB", "7", "8", "VALUE_MM", "7"},
      {"DBB", "120", "", "VALUE_MM", "120"},    {"DBB", "0.4", "", "VALUE_MM", "1"},
      {"DBC", "", "", "VALUE_MM", "1"},         {"DBC", "30", "-5", "VALUE_MM", "30"},
      {"DAE", "250", "251", "VALUE_MM", "250"}, {"DBH", "0", "", "VALUE_NUMBER", "1"},
      {"DBH", "2.7", "", "VALUE_NUMBER", "2"},  {"DBH", "0.4", "", "VALUE_NUMBER", "0"},
      {"DBH", "abc", "", "VALUE_NUMBER", "1"},  {"DAB", "2.5", "", "VALUE_MM_DECIMAL", "2.5"},
      {"DAB", "", "", "VALUE_MM_DECIMAL", ".1"},
  };
  for (const auto& [code, q1, q2, element, waarde] : gevallen) {
    Putcodes p;
    EXPECT_EQ(p.waarde({code, "A", "", q1, q2}, element), waarde) << code << " " << q1 << " " << q2;
  }
}

// A line without a letter takes over the one from the previous line of the same code, but the
// memory then stores the line's own empty field. So DAB with A, followed by two bare DAB lines,
// gives A, A and nothing.
TEST(PutXmlCodes, TheMemoriesTakeTheLinesOwnFieldAndStayWithTheirCode) {
  // In the expected values "-" means the element is missing and "" that it is there but empty. In
  // the DAK D row the first line does not write its C, yet the C is remembered and comes out with
  // the D of the second line. DAB followed by DAD shows that a letter does not pass from one code
  // to another.
  const exchange_test::Reeks gevallen[] = {
      {"DAB", {{"DAB", "A", "B"}, {"DAB"}, {"DAB"}}, "DAB_C1_1", {"A", "A", ""}},
      {"DAB 2", {{"DAB", "A", "B"}, {"DAB", "C"}, {"DAB"}}, "DAB_C2_1", {"B", "B", ""}},
      {"DAB then DAD", {{"DAB", "B"}, {"DAD"}}, "DAD_C1_2", {"-", "-"}},
      {"DAC", {{"DAC", "A"}, {"DAC"}, {"DAC"}}, "DAC_C1_1", {"A", "A", ""}},
      {"DAD", {{"DAD", "B", "X"}, {"DAD"}, {"DAD"}}, "DAD_C2_1", {"X", "X", "-"}},
      {"DAF", {{"DAF", "Z", "A"}, {"DAF"}}, "CODE_WITH_COMMENT", {"Z", "Z"}},
      {"DAK", {{"DAK", "B"}, {"DAK"}, {"DAK"}}, "DAK_C1_2", {"B", "B", "-"}},
      {"DAK D", {{"DAK", "A", "C"}, {"DAK", "D"}}, "DAK_C2_1", {"-", "C"}},
      {"DAL", {{"DAL", "A"}, {"DAL"}, {"DAL"}}, "DAL_C1_1", {"A", "A", "-"}},
      {"DAM", {{"DAM", "A"}, {"DAM"}, {"DAM"}}, "DAM_C1_1", {"A", "A", "-"}},
      {"DBB", {{"DBB", "C"}, {"DBB"}, {"DBB"}}, "DBB_C1_1", {"C", "C", "-"}},
      {"DBC", {{"DBC", "c"}, {"DBC"}}, "DBC_C1_1", {"-", "-"}},
      // no memory
      {"DAI", {{"DAI", "A"}, {"DAI"}}, "DAI_C1_1", {"A", "-"}},
      {"DBE", {{"DBE", "C"}, {"DBE"}}, "DBE_C1_1", {"C", "-"}},
  };
  for (const auto& g : gevallen) {
    // One fixture for the whole sequence, because the carry-over between its lines is what is
    // measured.
    Putcodes p;
    // Exactly one waarde call per line: a second call would export the line again and use up the
    // remembered letter.
    for (size_t i = 0; i < g.lijnen.size(); ++i) EXPECT_EQ(p.waarde(g.lijnen[i], g.element), g.waarden[i]) << g.naam << " " << i;
  }
}

// Runs the complete export from file to file. The form comes from exchange::frm_xml() and is not
// owned here, so unlike in Putcodes its state may outlast a single export.
struct PutUitvoer {
  testsupport::Omgeving o;
  PutUitvoer() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    // The folder has to exist before a test copies a field file into it, since fs::copy_file does
    // not create missing folders.
    fs::create_directories(o.pad("werk"));
  }
  // Writes the content as a field file, exports it through the form's button handler and returns
  // the document as text. The input name is the same each time, so a later export on this fixture
  // replaces the earlier output.
  std::string exporteren(const std::string& inhoud) {
    schrijf_bestand(o.pad("werk/putten.suf"), inhoud);
    frm_XML& f = exchange::frm_xml();
    f.Text2 = o.pad("werk/putten.suf");
    f.Command3_Click();
    // An empty output path means no document was made; the caller then gets an empty string
    // instead of a read from an empty path.
    return f.laatste.uitvoer.empty() ? std::string() : lees_bestand(f.laatste.uitvoer);
  }
  // Looks at the file on disk under the name that follows from putten.suf, not at the string
  // exporteren returned. A test can therefore overwrite that file and have the altered version
  // checked. An empty result means the document is valid.
  std::string schemafouten() const {
    return exchange_test::schemafouten(o.pad("werk/PUTTEN_M.XML"), exchange_test::schema_pad("BEFDSS_01_01_M.xsd"));
  }
};

// A file of the manholes P1 and P2 with their observations.
std::string putbestand(const std::vector<Lijn>& p1, const std::vector<Lijn>& p2 = {}) {
  // The header comes first and each manhole record precedes its observations, with CR LF line ends
  // throughout.
  std::string t = std::string(kPutKop) + "\r\n*PUT|P1\r\n";
  for (const auto& l : p1) t += lijn(l, "P1") + "\r\n";
  // Without observations for P2 its record is left out too, so the file then describes a single
  // manhole.
  if (!p2.empty()) {
    t += "*PUT|P2\r\n";
    for (const auto& l : p2) t += lijn(l, "P2") + "\r\n";
  }
  return t;
}

// P1 fills the memories of DAB and DAK; P2 then has the same codes without letters, which would
// show P1's letters if the memories survived the change of manhole.
TEST(PutXmlCodes, NothingOfOneManholeIsWrittenIntoTheNext) {
  PutUitvoer r;
  const std::string inhoud = putbestand({{"DAB", "A", "B"}, {"DAK", "D", "A"}}, {{"DAB"}, {"DAK"}});
  const std::string eerste = r.exporteren(inhoud);
  // Only the text from P2 onwards is searched, so the blocks of P1 cannot satisfy the checks. If
  // P2 is missing, find returns npos and substr throws, which fails the test.
  const std::string p2 = lf(eerste.substr(eerste.find("<MANHOLE_IDNR>P2")));
  EXPECT_NE(p2.find("<DAB_C1_1></DAB_C1_1>\n<DAB_C2_1></DAB_C2_1>"), std::string::npos);
  // The clock directly after the opening tag proves that no letter element was written for DAK.
  EXPECT_NE(p2.find("<DAK>\n<CL1>"), std::string::npos);
  // The same input a second time must give the same text, so nothing left by the first export may
  // leak into the next one.
  EXPECT_EQ(r.exporteren(inhoud), eerste);
  EXPECT_EQ(r.schemafouten(), "");
}

// Per group of codes a manhole with observations over the edge cases of its codes.
const std::map<std::string, std::vector<Lijn>>& groepen() {
  // Each key is part of the name of an expected file: DA belongs to codes_DA_M.XML. The order of
  // the lines counts, because letters carry over: of the three DAK lines B, empty, empty, the
  // second still gets B and the third nothing. Changing, adding or moving a line means working out
  // that expected file again.
  static const std::map<std::string, std::vector<Lijn>> g = {
      {"DA",
       {{"DAA"}, {"DAB", "A", "B", "0.3", "", "", "3"}, {"DAB"}, {"DAC", "", "", "1200"}, {"DAC", "B", "", "0.6"},
        {"DAD", "B", "", "", "", "3"}, {"DAD", "A", "", "", "", "", "5"}, {"DAE", "", "", "3", "4"}, {"DAF", "Z", "A"},
        {"DAF", "", "", "", "", "2"}, {"DAG", "", "", "7"}, {"DAH", "B", "", "", "", "", "4"}, {"DAI", "A", "D"},
        {"DAI", "Z", "", "10", "20", "", "", "ring"}, {"DAI", "B"}, {"DAJ", "A", "", "", "", "4"}, {"DAJ", "B"},
        {"DAK", "B"}, {"DAK"}, {"DAK"}, {"DAK", "Z", "", "9"}, {"DAK", "E", "", "5"}, {"DAL", "Z"}, {"DAM", "A", "", "", "", "", "6"},
        {"DAM", "C", "", "", "", "2", "3"}, {"DAN"}, {"DAO"}, {"DAP"}, {"DAQ"}, {"DAQ", "Z"}, {"DAR", "A"}, {"DAR", "H", "", "4"}}},
      {"DB",
       {{"DBA"}, {"DBA", "B", "", "", "", "3"}, {"DBB", "Z", "", "", "", "", "", "vet"}, {"DBB"}, {"DBC", "A", "", "100", "150"},
        {"DBD", "", "", "", "", "", "3"}, {"DBD", "", "", "", "", "12"}, {"DBE", "H"}, {"DBE", "Z"}, {"DBF", "A", "B"},
        {"DBG"}, {"DBH", "A", "C", "2.7"}, {"DBH", "Z", "Z"}}},
      {"DC",
       {{"DCA", "Z", "", "12,5"}, {"DCA", "F", "", "", "3"}, {"DCB", "C"}, {"DCB", "Z"}, {"DCC", "A"}, {"DCD"}, {"DCE"}, {"DCF"},
        {"DCG", "A", "B", "", "-3"}, {"DCG", "X"}, {"DCG", "ZA", "C"}, {"DCH", "B"}, {"DCI", "A", "", "2.5", "12.5"},
        {"DCJ", "C"}, {"DCK", "Z", "C"}, {"DCK", "A", "B", "", "", "3", "4"}}},
      {"DD",
       {{"DCL", "A", "B"}, {"DCM", "A"}, {"DCN"}, {"DCO", "XB", "", "12,5"}, {"DCO", "ZA"}, {"DCO", "", "", "", "8"},
        {"DDA", "", "", "", "", "", "3"}, {"DDB", "", "", "", "", "", "", "vol"}, {"DDB"}, {"DDC", "D"}, {"DDC", "AB"}, {"DDD"},
        {"DDE", "YB", "", "10", "21"}, {"DDE", "Y"}, {"DDE", "B", "A"}, {"DDF", "A", "", "0.5", "250"}, {"DDF", "", "", "", "250"},
        {"DDG", "B"}, {"DDG", "Z"}}},
  };
  return g;
}

TEST(PutXmlCodes, EveryGroupAsWorkedOutByHand) {
  for (const auto& [groep, lijnen] : groepen()) {
    PutUitvoer r;
    std::string uit = r.exporteren(putbestand(lijnen));
    const std::string versie = "(Kavorint_EN " + Inspectie::programmaversie() + ")";
    // The program version is replaced by a fixed mark, so the expected files stay the same when
    // the version changes. If the text is not found, replace throws and the test fails.
    uit.replace(uit.find(versie), versie.size(), "(Kavorint_EN @VERSIE@)");
    const std::string naam = "codes_" + groep + "_M.XML";
    // Compared without lf(), so the line ends have to match as well.
    EXPECT_EQ(uit, lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/" + naam)) << naam;
    EXPECT_EQ(r.schemafouten(), "") << naam;
  }
}

// Starts from a valid export and breaks one spot at a time, to show that the schema really checks
// these values and that an empty error list means something.
TEST(PutXmlCodes, TheSchemaTypesTheValuesTheBlocksForm) {
  PutUitvoer r;
  // The quantities 2, 12.5 and 3 differ, so each replacement below can find its own value. The
  // clock hours are left empty and come out as 12.
  const std::string goed = r.exporteren(putbestand({{"DCG", "A", "", "2", "12.5"}, {"DAB", "A", "B"}, {"DCO", "A", "", "3"}}));
  ASSERT_EQ(r.schemafouten(), "");
  const std::string pad = r.o.pad("werk/PUTTEN_M.XML");
  // Each variant is made from goed and not from the previous variant, so an error can only come
  // from the one change.
  schrijf_bestand(pad, vervangen(goed, "<VALUE_MM>12.5</VALUE_MM>", "<VALUE_MM>12,5</VALUE_MM>"));
  EXPECT_NE(r.schemafouten(), "") << "decimal comma in DCG_Q2_1";
  // Both elements remain and only their order changes. The search text needs CR LF because goed is
  // the raw export.
  schrijf_bestand(pad, vervangen(goed, "<DAB_C1_1>A</DAB_C1_1>\r\n<DAB_C2_1>B</DAB_C2_1>",
                                 "<DAB_C2_1>B</DAB_C2_1>\r\n<DAB_C1_1>A</DAB_C1_1>"));
  EXPECT_NE(r.schemafouten(), "") << "DAB_C2_1 before DAB_C1_1";
  schrijf_bestand(pad, vervangen(goed, "<CL1>12</CL1>", "<CL1>twaalf</CL1>"));
  EXPECT_NE(r.schemafouten(), "") << "a clock that is no hour";
  // The same 12,5 that is refused for DCG_Q2_1 is accepted here, so the schema allows free text
  // for this quantity.
  schrijf_bestand(pad, vervangen(goed, "<VALUE_MM>3</VALUE_MM>", "<VALUE_MM>12,5</VALUE_MM>"));
  EXPECT_EQ(r.schemafouten(), "") << "the crew's own text in DCO_Q1_1";
  // a document whose name is no UTF-8 (a crew's folder in Windows-1252) is checked as itself
  const std::string cp1252 = r.o.pad("werk/Stra\xDF" "e \xE9\xE9n_M.XML");
  const std::string schema = exchange_test::schema_pad("BEFDSS_01_01_M.xsd");
  // The valid document has to pass under this name first; only then does the failure below say
  // something about its content.
  schrijf_bestand(cp1252, goed);
  EXPECT_EQ(exchange_test::schemafouten(cp1252, schema), "");
  schrijf_bestand(cp1252, vervangen(goed, "<CL1>12</CL1>", "<CL1>twaalf</CL1>"));
  // Looks for the wrong value in the message, since a message alone could also mean that the file
  // was not opened.
  EXPECT_NE(exchange_test::schemafouten(cp1252, schema).find("twaalf"), std::string::npos);
}

TEST(PutXmlCodes, EveryFieldFileExportsToAValidManholeDocument) {
  const std::vector<std::string> bestanden = testsupport::veldbestanden();
  // With an empty list the loop would check nothing and the test would still pass.
  ASSERT_FALSE(bestanden.empty());
  for (const std::string& putbestand : bestanden) {
    PutUitvoer r;
    const std::string kopie = r.o.pad("werk/" + fs::path(putbestand).filename().string());
    // The export runs on a copy in the fixture's own folder, so the field files themselves stay
    // untouched.
    fs::copy_file(putbestand, kopie);
    frm_XML& f = exchange::frm_xml();
    f.Text2 = kopie;
    f.Command3_Click();
    if (f.laatste.uitvoer.empty()) continue;  // no header a document can be made of
    EXPECT_EQ(exchange_test::schemafouten(f.laatste.uitvoer, exchange_test::schema_pad("BEFDSS_01_01_M.xsd")), "")
        << kopie;
  }
}

// Exports all complete nodes of the code tree as observations of one manhole and checks per
// observation that its letters are found in its own part of the document.
TEST(PutXmlCodeboom, EveryCompleteManholeNodeWritesItsLettersIntoItsCodeElement) {
  const std::vector<Lijn> lijnen =
      exchange_test::knooplijnen("Code_NBN_EN_tree_nw_2.csv", [](const std::string& code) { return code[0] == 'D'; });
  // Guards against a tree file that yields hardly any lines, which would leave the loop with
  // little to prove.
  ASSERT_GT(lijnen.size(), 100u);
  PutUitvoer r;
  const std::string uit = lf(r.exporteren(putbestand(lijnen)));
  EXPECT_EQ(r.schemafouten(), "");
  const std::string open = "<DIRECT_MANHOLE_OBSERVATION>";
  // From here p is the start of the observation that belongs to the current line; lines and
  // observations are matched by order alone.
  size_t p = uit.find(open);
  for (const Lijn& l : lijnen) {
    // Fewer observations than lines would leave p at npos, and the substr below would throw on it.
    ASSERT_NE(p, std::string::npos);
    const size_t volgende = uit.find(open, p + 1);
    // The part runs up to the next observation, or to the end of the document for the last one.
    const std::string element = uit.substr(p, volgende == std::string::npos ? std::string::npos : volgende - p);
    // Moves on before the skip below, so codes without letters use up their observation too and
    // the later lines stay matched.
    p = volgende;
    // the export writes no characterisation letters for these: blocks that read none, and codes
    // that have no block of their own
    const bool geen_letters = l.code == "DAN" || l.code == "DAO" || l.code == "DAP" || l.code == "DBG" ||
                              l.code == "DCC" || l.code == "DCD" || l.code == "DCE" || l.code == "DCF";
    if (geen_letters) {
      continue;
    }
    EXPECT_EQ(exchange_test::ontbrekende_letters(element, l), "");
  }
}

}  // namespace
