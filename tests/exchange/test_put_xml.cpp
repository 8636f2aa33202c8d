/*
 * Checks the export of manhole inspection files to BEFDSS XML at three levels. Whole files go in
 * by setting Text2 and calling Command3_Click, after which the path in laatste.uitvoer leads to
 * the result, which is held against expected text and the XSD. Single header lines go straight to
 * put_regel and are read back from the form's Text1 buffer. The last test takes the route of the
 * inspection window's menu item, which works on the open file in the shared Module1 state.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "exchange/belgisch_bestand.h"
#include "exchange/frm_xml.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/programmaversie.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

#include <QAction>

#include <filesystem>

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
namespace fs = std::filesystem;

namespace {

// The environment is declared before the form, so it exists when the form is built and is
// destroyed after it.
struct PutExport {
  testsupport::Omgeving o;
  frm_XML f;
  PutExport() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    o.env["XDG_DATA_HOME"] = o.pad("data");
    fs::create_directories(o.pad("werk/putten"));
  }
  std::vector<std::string> meldingen() { return exchange_test::meldingen(o); }
  // The text the header or an observation writer left in the buffer, as the document writes it.
  std::string buffer() {
    // This document is built with an empty path; its content is only fetched as a string through
    // tekst().
    exchange::XmlDocument d("", exchange::kBefdssNaamruimte, "s.xsd");
    f.Text1.regel_open("X");
    d.blok(f.Text1);
    // Without emptying Text1 a second put_regel in the same test would add to the first one's
    // rows, and comparing two buffers would fail.
    f.Text1.legen();
    return d.tekst();
  }
};

std::string schema() { return exchange_test::schema_pad("BEFDSS_01_01_M.xsd"); }

TEST(PutXml, TheSmallFileAsWorkedOutByHand) {
  PutExport e;
  const std::string invoer = e.o.pad("werk/putten.suf");
  schrijf_bestand(invoer, exchange_test::putten_bestand());
  schrijf_bestand(e.o.pad("werk/putten/F7.jpg"), "foto 7");
  e.f.Text2 = invoer;
  e.f.Command3_Click();
  // Stops the test here on a wrong name, as the checks below read this path. The name is the
  // input's in capitals with _M: putten.suf becomes PUTTEN_M.XML in the same folder.
  ASSERT_EQ(e.f.laatste.uitvoer, e.o.pad("werk/PUTTEN_M.XML"));
  std::string verwacht = lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/belgisch_M.XML");
  // The fixture holds a mark of 8 characters where the program version belongs, so it need not
  // change with the version. If the mark is gone, find gives npos and replace throws.
  verwacht.replace(verwacht.find("@VERSIE@"), 8, Inspectie::programmaversie());
  EXPECT_EQ(lees_bestand(e.f.laatste.uitvoer), verwacht);
  EXPECT_EQ(exchange_test::schemafouten(e.f.laatste.uitvoer, schema()), "");
  EXPECT_EQ(lees_bestand(e.o.pad("werk/BEFDSS_01_01_M.xsd")), lees_bestand(schema()));
  EXPECT_EQ(lees_bestand(e.o.pad("werk/putten/P_2024-15_Jan Peeters_F7.jpg")), "foto 7");
  EXPECT_EQ(lees_bestand(invoer), exchange_test::putten_bestand());
  // One message box is expected, with two lines in it; a second box would fail the comparison as
  // well.
  EXPECT_EQ(e.meldingen(), std::vector<std::string>{Module1::melding(170) + "\r\n" + Module1::melding(422) + " 1: P2"});

  // what the schema refuses
  const std::string goed = lees_bestand(e.f.laatste.uitvoer);
  const std::string caj = "\r\n<CAJ>Kerkstraat</CAJ>";
  // An offset in goed. It is used in voor after the erase below, which is right only while the
  // erased row lies behind this point.
  const size_t volledig = goed.find("\r\n<FULL_POSITIONING_FINDING>");
  std::string voor = goed;
  voor.erase(voor.find(caj), caj.size());
  voor.insert(volledig, caj);
  std::string tweemaal = goed;
  tweemaal.insert(tweemaal.find("<CAQ>A</CAQ>"), "<CAQ>A</CAQ>");
  std::string komma = goed;
  komma.replace(komma.find("2.46"), 4, "2,46");
  // Each variant differs from the accepted output in one thing: a row in another place, a row
  // given twice, or a decimal comma. This shows that the schema check used above can fail.
  for (const auto& fout : {voor, tweemaal, komma}) {
    schrijf_bestand(e.o.pad("fout.xml"), fout);
    EXPECT_NE(exchange_test::schemafouten(e.o.pad("fout.xml"), schema()), "");
  }
}

TEST(PutXml, AnAllBlankManholeLineTakesEveryDefault) {
  PutExport e;
  // 38 bars after the record name make 39 fields, 0 to 38, all empty.
  e.f.put_regel("*PUT" + std::string(38, '|'), "*ALGB");
  const std::string t = e.buffer();
  for (const char* stuk :
       {"<MANHOLE_IDNR></MANHOLE_IDNR>", "<CAA></CAA>", "<X_POSITION>999999.999</X_POSITION>\r\n<Y_POSITION>999999.999<",
        "<CAJ> </CAJ>", "<CAL_CODE1_3>\r\n<CODE_WITH_GENERAL_REMARK>Z</CODE_WITH_GENERAL_REMARK>\r\n<CDE>Onbekend</CDE>",
        "<CAO>xxxxxxxxxxxxx</CAO>", "<CAP>xxxxxxxxxxxxx</CAP>", "<CAQ>A</CAQ>", "<CAR_CODE1_1>B</CAR_CODE1_1>",
        "<CBA>SUFRIB2.0</CBA>", "<CBC_CODE1_1>B</CBC_CODE1_1>", "<CBD_CODE1_1>A</CBD_CODE1_1>", "<CBG>00:00:00</CBG>",
        "<CBK_CODE1_3>", "<CBL_CODE1_2>\r\n<CBL_CODE1_2_1>B</CBL_CODE1_2_1>", "<CCA_CODE1_1>A</CCA_CODE1_1>",
        "<CCB>\r\n<VALUE_MM>0</VALUE_MM>", "<CCQ>\r\n<VALUE_MM>0</VALUE_MM>", "<CCG>\r\n<VALUE_MM>0</VALUE_MM>",
        "<CCL>xxxxxxxxxxxxx</CCL>", "<CCM>B</CCM>", "<YEAR_C_I_O>0000</YEAR_C_I_O>", "<CDA>A</CDA>",
        "<VALUE_TEMPERATURE_CELCIUS>-99.00</VALUE_TEMPERATURE_CELCIUS>\r\n<UNIT_TEMPERATURE>&#176;C<", "<CDE>E</CDE>",
        "<CBN>PS_ __</CBN>", "<CBO>VS_ __</CBO>"})
    EXPECT_NE(t.find(stuk), std::string::npos) << stuk;
  // a line with fewer fields gives the same defaults
  e.f.put_regel("*PUT", "*ALGB");
  EXPECT_EQ(e.buffer(), t);
}

TEST(PutXml, HeaderRowsOfTheEdgeCases) {
  // Field number with *PUT as 0, its value, and the rows expected. In field 23, for example, 0.5
  // must come out as 500 mm.
  const std::tuple<int, const char*, const char*> gevallen[] = {
      {4, "X3", "<CAL_CODE1_2>\r\n<CODE_WITH_PREFIX>X</CODE_WITH_PREFIX>\r\n<SUBCODE_X>3</SUBCODE_X>"},
      {8, "Z", "<CAR_CODE1_3>\r\n<CODE_WITH_GENERAL_REMARK>Z</CODE_WITH_GENERAL_REMARK>\r\n<CDE>Onbekend</CDE>"},
      {27, "1975-1980", "<YEAR_RANGE_C_I_O>1975-1980</YEAR_RANGE_C_I_O>"},
      {27, "0", "<YEAR_C_I_O>0000</YEAR_C_I_O>"},
      {27, "1965", "<YEAR_C_I_O>1965</YEAR_C_I_O>"},
      {32, "E", "<CCT_CODE1_2>\r\n<CODE_WITH_GENERAL_REMARK>Z</CODE_WITH_GENERAL_REMARK>\r\n<CDE>Onbekend</CDE>"},
      {13, "9:05", "<CBG>09:05:00</CBG>"},
      {14, "A", "\r\n<CBK><CBK_CODE1_1>A</CBK_CODE1_1></CBK>\r\n"},
      {35, "12", "<VALUE_TEMPERATURE_CELCIUS>12</VALUE_TEMPERATURE_CELCIUS>"},
      {23, "0.5", "<CCG>\r\n<VALUE_MM>500</VALUE_MM>"},
  };
  for (const auto& [element, waarde, verwacht] : gevallen) {
    // A new form for each case, so that nothing of an earlier line can satisfy the search.
    PutExport e;
    std::vector<std::string> velden(39);
    velden[0] = "*PUT";
    velden[static_cast<size_t>(element)] = waarde;
    std::string regel;
    // The bar goes before each field but the first: field 4 with X3 gives *PUT||||X3 and then 34
    // bars.
    for (size_t i = 0; i < velden.size(); ++i) regel += (i ? "|" : "") + velden[i];
    e.f.put_regel(regel, "*ALGB");
    EXPECT_NE(e.buffer().find(verwacht), std::string::npos) << element << " " << waarde;
  }
  // no CBK for another storage value, and the standard found anywhere
  PutExport e;
  // C stands in field 14, where A gave a CBK row above and a blank gave its default row. NBN EN
  // stands in the middle of the *ALGB text, which must be enough to replace SUFRIB2.0.
  e.f.put_regel("*PUT||||||||||||||C", "*ALGB|volgens NBN EN");
  const std::string t = e.buffer();
  EXPECT_EQ(t.find("<CBK>"), std::string::npos);
  EXPECT_NE(t.find("<CBA>NBN EN 13508-2:2003</CBA>"), std::string::npos);
}

TEST(PutXml, CoordinatesKeepAtMostThreeDecimals) {
  // The fourth decimal is rounded off, a zero before the point is dropped and the point stays even
  // with nothing behind it, so 0 becomes a lone point. Text that is no number comes back
  // unchanged.
  const std::pair<const char*, const char*> gevallen[] = {
      {"1234.5678", "1234.568"}, {"123.4", "123.4"}, {"12", "12."}, {"0.5", ".5"}, {"0", "."},
      {"-2.5", "-2.5"},          {"abc", "abc"},     {" 7 ", "7."}};
  for (const auto& [tekst, patroon] : gevallen) EXPECT_EQ(exchange::getal_patroon(tekst), patroon) << tekst;
}

TEST(PutXml, ObservationsAreNumberedAgainAtEveryManhole) {
  PutExport e;
  // One observation of A stands under B's header. It must still be written for A, with number 3,
  // while B has a number 1 of its own.
  schrijf_bestand(e.o.pad("werk/twee.suf"),
                  "*ALGB|NBN\r\n*PUT|A\r\n*WAAR|1||||A|DAA\r\n*WAAR|2||||A|daa\r\n*PUT|B\r\n*WAAR|1||||B|AEB\r\n"
                  "*WAAR|3||||A|DAA\r\n*WAAR|1||||B|AEA|||x.mpg\r\n");
  e.f.Text2 = e.o.pad("werk/twee.suf");
  e.f.Command3_Click();
  const std::string t = lees_bestand(e.f.laatste.uitvoer);
  EXPECT_EQ(exchange_test::schemafouten(e.f.laatste.uitvoer, schema()), "");
  const size_t b = t.find("<MANHOLE_IDNR>B</MANHOLE_IDNR>");
  // From npos the search for B's observation below could find nothing, so the test stops here.
  ASSERT_NE(b, std::string::npos);
  EXPECT_NE(t.find("<OBSERVATION_IDNR>3</OBSERVATION_IDNR>\r\n<MANHOLE_IDNR>A<"), std::string::npos);
  EXPECT_NE(t.find("<OBSERVATION_IDNR>1</OBSERVATION_IDNR>\r\n<MANHOLE_IDNR>B<", b), std::string::npos);
  EXPECT_NE(t.find("<AEA>+x.mpg</AEA>"), std::string::npos);
  EXPECT_EQ(t.find("<AEB>"), std::string::npos);
}

TEST(PutXmlMenu, PutinspectieExportsTheOpenFile) {
  PutExport e;
  exchange::xml_export_aansluiten();
  Frm_inspectie frm;
  QAction* item = frm.menu("mnu_converteren_XML_NBN_putinspectie");
  ASSERT_TRUE(item->isEnabled());
  // Drops the boxes shown so far, so that the list compared below holds those of the two triggers
  // alone.
  e.o.dialogs().getoond.clear();
  Module1::state().programmafunctie = "kavorint";
  item->trigger();
  Module1::state().programmafunctie = "inspecteren";
  item->trigger();
  EXPECT_EQ(e.meldingen(), (std::vector<std::string>{Module1::melding(49), Module1::melding(171), Module1::melding(29)}));

  const std::string invoer = e.o.pad("werk/belgie.suf");
  exchange_test::belgisch_bestand_schrijven(invoer);
  const std::string voor = lees_bestand(invoer);
  Module1::state().huidig_inspectiebestand = invoer;
  item->trigger();
  const std::string uit = lees_bestand(e.o.pad("werk/BELGIE_M.XML"));
  // Every byte must be ASCII: an é in UTF-8 is C3 A9, and both bytes have the high bit set. Other
  // characters have to be written as references, as the degree sign is with &#176;.
  for (char c : uit) ASSERT_EQ(static_cast<unsigned char>(c) & 0x80, 0);
  EXPECT_EQ(exchange_test::schemafouten(e.o.pad("werk/BELGIE_M.XML"), schema()), "");
  EXPECT_NE(uit.find("<MANHOLE_IDNR>K2</MANHOLE_IDNR>\r\n<VERTICAL_LOCATION>0.00<"), std::string::npos);
  EXPECT_EQ(lees_bestand(invoer), voor);
}

}  // namespace
