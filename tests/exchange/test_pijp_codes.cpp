// The code elements of the pipe observations in the Belgian XML.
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

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
namespace fs = std::filesystem;

namespace {

using exchange_test::vervangen;

using exchange_test::lf;
using exchange_test::lijn;
using exchange_test::Lijn;

// bestand() puts this header in front of the pipe line because the export refuses a file that does
// not begin with its *ALG line.
const char* kKop = "*ALGB|NBN EN 13508-2|Stad Gent|Gent||B|Jan/Rioolzorg|J-77|2024-15|A";
// With the record mark as field 0, field 5 holds the coordinates a BCD falls back on and field 7
// those of a BCE. The expected 100.5, 200.3 and 300.0 further down come from these literals.
const char* kPijp = "*RIOO|S1|K1|100/200|K1|100.5/200.25|K2|300/400";

// Feeds single observation lines to a form without a file in between. The form lives as long as
// the object, and so do the letters it remembers per code: a call on one Codes can change the
// result of the next, so a case that must start with empty memories needs an object of its own.
struct Codes {
  testsupport::Omgeving o;
  frm_XML f;
  explicit Codes(bool rijdend = true) {
    f.rijdend = rijdend;
    f.abj_waarde = "J1";
    f.inspecteur = "An";
    // The pipe line supplies the node names and coordinates that BCD and BCE write, so it has to
    // be processed before the observations. What it leaves in Text1 itself is thrown away.
    f.RIOOL_regel(kPijp, kKop);
    f.Text1.legen();
  }
  // The code element of one observation as the document holds it, with "\n" for its line ends.
  std::string blok(const Lijn& l) {
    // Only the output is emptied. The form keeps its remembered letters, which the memory test
    // below depends on, while the element found is surely that of this line.
    f.Text1.legen();
    long teller = 1;
    f.waar_regel(lijn(l), teller);
    exchange::XmlDocument d("", exchange::kBefdssNaamruimte, "s.xsd");
    d.blok(f.Text1);
    // The closing tag of the observation differs per camera, so the search for the end of the code
    // element has to follow rijdend.
    return exchange_test::code_element(lf(d.tekst()), f.rijdend ? "</DIRECT_OPTICAL" : "</INDIRECT_OPTICAL");
  }
  // The value of the first element `naam` in the code element, or "-" when there is none.
  std::string waarde(const Lijn& l, const std::string& naam) { return exchange_test::element_waarde(blok(l), naam); }
};

// A second value counts when it is above zero, and then the mean takes an empty first value as 0:
// 10 and 15 give 12.5, written as 12, and an empty value with 30 gives 15. With 0 or -5 as second
// value the first stands alone. The fraction is cut, not rounded (7.9 gives 7), and a result below
// 1, also from text such as abc, becomes 1.
TEST(PijpXmlCodes, TheMeanValueIsTheWholePartOfAtLeastOne) {
  struct Geval {
    const char* code;
    const char* q1;
    const char* q2;
    const char* element;
    const char* waarde;
  };
  const Geval gevallen[] = {
      {"BAA", "10", "15", "VALUE_PERCENTAGE", "12"}, {"BAA", "7.9", "", "VALUE_PERCENTAGE", "7"},
      {"BAA", "", "", "VALUE_PERCENTAGE", "1"},      {"BAA", "0.4", "", "VALUE_PERCENTAGE", "1"},
      {"BAA", "10", "0", "VALUE_PERCENTAGE", "10"},  {"BAA", "10", "-5", "VALUE_PERCENTAGE", "10"},
      {"BAA", "12,7", "", "VALUE_PERCENTAGE", "12"}, {"BAG", "120", "180", "VALUE_PERCENTAGE", "150"},
      {"BAE", "3", "6", "VALUE_MM", "4"},            {"BBC", "", "30", "VALUE_PERCENTAGE", "15"},
      {"BBE", "1,5", "", "VALUE_PERCENTAGE", "1"},   {"BDD", "33", "34", "VALUE_PERCENTAGE", "33"},
      {"BDE", "abc", "", "VALUE_PERCENTAGE", "1"},   {"BAD", "3", "6", "VALUE_MM", "4"},
      {"BAK", "99.9", "", "VALUE_PERCENTAGE", "99"},
  };
  for (const auto& g : gevallen) {
    Codes c;
    // A BAD whose letter matches nothing writes its clock positions and no quantity, so its row
    // needs the C to reach a value at all.
    const char* kar = std::string(g.code) == "BAD" ? "C" : std::string(g.code) == "BAK" ? "A" : "";
    // A Lijn is filled in the order code, two letters, two values, two clock positions, remark,
    // coordinates. Trailing members may be left out and count as empty.
    EXPECT_EQ(c.waarde({g.code, kar, "", g.q1, g.q2}, g.element), g.waarde) << g.code << " " << g.q1 << " " << g.q2;
  }
}

TEST(PijpXmlCodes, NumberTextsAndTheDegreesOfARotationAlwaysCarryAPoint) {
  for (const char* teken : {".", ","}) {
    // The decimal sign of the program state must not reach the document: both settings expect the
    // same texts, with a point.
    Module1::state().decimaalteken = teken;
    Codes c;
    // The millimetres of BAB are raised to at least .1, also when the field is empty, and are
    // written without a leading or trailing zero: 0.05 becomes .1 and 2.50 becomes 2.5.
    EXPECT_EQ(c.waarde({"BAB", "A", "B", "0.05"}, "VALUE_MM_DECIMAL"), ".1");
    EXPECT_EQ(c.waarde({"BAB", "A", "B", ""}, "VALUE_MM_DECIMAL"), ".1");
    EXPECT_EQ(c.waarde({"BAB", "A", "B", "2.50"}, "VALUE_MM_DECIMAL"), "2.5");
    EXPECT_EQ(c.waarde({"BAB", "A", "B", "3"}, "VALUE_MM_DECIMAL"), "3");
    // BAJ keeps one decimal where the percentages are cut: (3 + 4) / 2 is written as 3.5. A value
    // of 0 is raised to 1 and written as 1.0.
    EXPECT_EQ(c.waarde({"BAJ", "C", "", "3", "4"}, "VALUE_DEGREES"), "3.5") << teken;
    EXPECT_EQ(c.waarde({"BAJ", "C", "", "0"}, "VALUE_DEGREES"), "1.0") << teken;
    EXPECT_EQ(c.waarde({"BCA", "A", "A", "0.5", "-3"}, "VALUE_MM"), ".5");
    EXPECT_EQ(c.waarde({"BCC", "A", "A", "45"}, "VALUE_DEGREES"), "45");
    // BBH takes the whole part without a lower limit, so 0.5 gives 0, yet an empty field gives 1.
    EXPECT_EQ(c.waarde({"BBH", "A", "A", "2.7"}, "VALUE_NUMBER"), "2");
    EXPECT_EQ(c.waarde({"BBH", "A", "A", "0.5"}, "VALUE_NUMBER"), "0");
    EXPECT_EQ(c.waarde({"BBH", "A", "A", ""}, "VALUE_NUMBER"), "1");
    // BDF leaves the second value out of this percentage: the mean of 0.5 and 150 would give 75,
    // the cut first value gives 0.
    EXPECT_EQ(c.waarde({"BDF", "A", "", "0.5", "150"}, "VALUE_PERCENTAGE"), "0");
  }
  // the stationary camera measures none of these
  Codes s(false);
  // Compared as whole elements, so that a quantity element at any place in them would show.
  EXPECT_EQ(s.blok({"BAB", "A", "B", "2.5"}), "\n<BAB>\n<BAB_C1_1>A</BAB_C1_1>\n<BAB_C2_1>B</BAB_C2_1>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</BAB>");
  EXPECT_EQ(s.blok({"BAJ", "C", "", "3", "4", "03"}), "\n<BAJ>\n<BAJ_C1_2>C</BAJ_C1_2>\n<CL1>03</CL1>\n</BAJ>");
  EXPECT_EQ(s.waarde({"BCC", "A", "A", "45"}, "BCC_Q1_1"), "-");
}

TEST(PijpXmlCodes, EveryClockVariant) {
  struct Geval {
    const char* code;
    const char* kar1;
    const char* klok1;
    const char* klok2;
    const char* lijnen;
  };
  // Where CL1 must stand alone the expected text runs on to the closing tag, so that an extra CL2
  // breaks the match. In the rows that give 12 twice, a CL2 on the line is dropped because CL1 is
  // empty. The hour after CL1 is written without a leading zero and wraps round the clock: 03
  // gives 4 and 12 gives 1.
  const Geval gevallen[] = {
      // empty CL1 gives 12 twice; CL2 only when given
      {"BAA", "", "", "", "<CL1>12</CL1>\n<CL2>12</CL2>"},
      {"BBD", "", "", "03", "<CL1>12</CL1>\n<CL2>12</CL2>"},
      {"BCB", "", "03", "", "<CL1>03</CL1>\n</BCB>"},
      {"BAM", "B", "03", "06", "<CL1>03</CL1>\n<CL2>06</CL2>"},
      // CL1 alone
      {"BAG", "", "", "03", "<CL1>12</CL1>\n</BAG>"},
      {"BAM", "A", "", "06", "<CL1>12</CL1>\n</BAM>"},
      {"BDE", "", "05", "06", "<CL1>05</CL1>\n</BDE>"},
      // CL2 as the line gives it
      {"BAI", "", "", "03", "<CL1>12</CL1>\n<CL2>03</CL2>"},
      {"BAI", "", "", "", "<CL1>12</CL1>\n</BAI>"},
      // CL2 always, the hour after CL1 when the line has none
      {"BAF", "A", "03", "", "<CL1>03</CL1>\n<CL2>4</CL2>"},
      {"BAF", "A", "12", "", "<CL1>12</CL1>\n<CL2>1</CL2>"},
      {"BAF", "A", "", "05", "<CL1>12</CL1>\n<CL2>12</CL2>"},
      {"BAF", "A", "02", "05", "<CL1>02</CL1>\n<CL2>05</CL2>"},
  };
  for (const auto& g : gevallen) {
    Codes c;
    EXPECT_NE(c.blok({g.code, g.kar1, "", "", "", g.klok1, g.klok2}).find(g.lijnen), std::string::npos)
        << g.code << " " << g.klok1 << "/" << g.klok2 << "\n" << c.blok({g.code, g.kar1, "", "", "", g.klok1, g.klok2});
  }
  // codes without clock positions write none, whatever the line holds
  for (const char* code : {"AEC", "BAL", "BAO", "BBH", "BCC", "BDD", "BDF"}) {
    Codes c;
    EXPECT_EQ(c.blok({code, "A", "", "", "", "03", "04"}).find("<CL"), std::string::npos) << code;
  }
  for (bool rijdend : {true, false}) {
    Codes c(rijdend);
    EXPECT_EQ(c.blok({"BAJ", "A", "", "", "", "03"}).find("<CL"), std::string::npos);
    // BDA writes its clock position for the crawler alone, so the outcome of the search has to
    // equal rijdend. The BAJ above it has none with either camera, although a BAJ with C does
    // write CL1 for the stationary one in the test on number texts.
    EXPECT_EQ(c.blok({"BDA", "", "", "", "", "03"}).find("<CL1>03</CL1>") != std::string::npos, rijdend);
  }
}

TEST(PijpXmlCodes, TheMemoriesOfEachCodeReachAsFarAsItsRuleSays) {
  // Each row gives lines for one form and the value expected after each of them. A "-" means the
  // element is missing, an empty text that it is there without content. In the second group a line
  // uses the memory first and then overwrites it with its own empty field, so a letter survives
  // one blank line: BAC gives A, A and then nothing.
  const exchange_test::Reeks gevallen[] = {
      // stored only when given
      {"BAB", {{"BAB", "A", "B"}, {"BAB"}, {"BAB"}}, "BAB_C1_1", {"A", "A", "A"}},
      {"BAB 2", {{"BAB", "A", "B"}, {"BAB", "C"}, {"BAB"}}, "BAB_C2_1", {"B", "B", "B"}},
      {"BBB", {{"BBB", "B"}, {"BBB"}, {"BBB"}, {"BBB", "C"}, {"BBB"}}, "BBB_C1_1", {"B", "B", "B", "C", "C"}},
      {"BBC, lower case in between", {{"BBC", "B"}, {"BBC", "b"}, {"BBC"}}, "BBC_C1_1", {"B", "-", "-"}},
      {"BBD", {{"BBD", "E"}, {"BBD"}, {"BBD", "D"}}, "BBD_C1_1", {"-", "-", "D"}},
      // stored always, so an empty line clears
      {"BAC", {{"BAC", "A"}, {"BAC"}, {"BAC"}}, "BAC_C1_1", {"A", "A", ""}},
      {"BAD", {{"BAD", "B", "X"}, {"BAD"}, {"BAD"}}, "BAD_C2_1", {"X", "X", "-"}},
      {"BAF", {{"BAF", "A"}, {"BAF"}, {"BAF"}}, "BAF_C1_1", {"A", "A", ""}},
      {"BAF after Z", {{"BAF", "Z", "", "", "", "", "", "eerste"}, {"BAF", "", "", "", "", "", "", "tweede"}},
       "COMMENT", {"eerste", "tweede"}},
      {"BAK", {{"BAK", "A"}, {"BAK"}, {"BAK"}}, "BAK_C1_1", {"A", "A", "-"}},
      {"BAK D", {{"BAK", "A", "B"}, {"BAK", "D"}}, "BAK_C2_1", {"-", "B"}},
      {"BAL", {{"BAL", "B"}, {"BAL"}, {"BAL"}}, "BAL_C1_1", {"B", "B", "-"}},
      {"BAM", {{"BAM", "C"}, {"BAM"}, {"BAM"}}, "BAM_C1_2", {"C", "C", "-"}},
      {"BDD", {{"BDD", "A"}, {"BDD"}, {"BDD"}}, "BDD_C1_1", {"A", "A", "B"}},
      // no mixing between codes
      {"BAC then BAD", {{"BAC", "A"}, {"BAD"}}, "BAD_C1_1", {"-", "-"}},
      // no memory at all
      {"BBE", {{"BBE", "H"}, {"BBE"}}, "BBE_C1_1", {"H", "-"}},
      {"BAH", {{"BAH", "A"}, {"BAH"}}, "BAH_C1_1", {"A", ""}},
  };
  // The index of a line also picks its expected value, so a row needs as many values as lines. A
  // new form per row keeps the memories of one row out of the next.
  for (const auto& g : gevallen) {
    Codes c;
    // Some rows show a memory indirectly. The second BAF line has no letter, yet it writes a
    // COMMENT with its own text, which the remembered Z brings about. BAK with A hides its second
    // letter, and the D after it brings out the stored B. The lower-case b of BBC is stored as
    // well and matches nothing, so the blank line after it has no letter either.
    for (size_t i = 0; i < g.lijnen.size(); ++i) EXPECT_EQ(c.waarde(g.lijnen[i], g.element), g.waarden[i]) << g.naam << " " << i;
  }
}

TEST(PijpXmlCodes, TheNodesTakeTheirCoordinatesFromTheLineOrTheHeader) {
  // Coordinates on the line win and are copied as written. A third part is ignored, and a lone
  // slash gives two empty values, not those of the pipe line. Without the field the pipe line
  // supplies them with one decimal: 200.25 becomes 200.3 and 300 becomes 300.0.
  const std::tuple<const char*, const char*, const char*, const char*> gevallen[] = {
      {"153200.5/211400.25", "153200.5", "211400.25", "300.0"},
      {"1/2/3", "1", "2", "300.0"},
      {"/", "", "", "300.0"},
      {"", "100.5", "200.3", "300.0"},
  };
  for (const auto& [veld, x, y, x2] : gevallen) {
    Codes c;
    EXPECT_EQ(c.waarde({"BCD", "", "", "", "", "", "", "", veld}, "X_POSITION"), x) << veld;
    EXPECT_EQ(c.waarde({"BCD", "", "", "", "", "", "", "", veld}, "Y_POSITION"), y) << veld;
    // The end node shows the 300.0 of the pipe line only when the observation brings no
    // coordinates itself.
    if (std::string(veld).empty()) {
      EXPECT_EQ(c.waarde({"BCE", "", "", "", "", "", "", "", veld}, "X_POSITION"), x2);
    }
  }
  Codes c;
  EXPECT_EQ(c.waarde({"BCD"}, "BCD_Q1_2"), "K1");
  EXPECT_EQ(c.waarde({"BCE"}, "BCE_Q1_2"), "K2");
  EXPECT_EQ(c.waarde({"BCD"}, "BCD_C1_1"), "B");
  // The new pipe line stops at field 6, the end node K2, so there are no coordinates for it. The
  // element then holds 999999.999, neither empty nor the 400 of the pipe before.
  c.f.RIOOL_regel("*RIOO|S2|K1||K1|geen|K2", kKop);
  EXPECT_EQ(c.waarde({"BCE"}, "Y_POSITION"), "999999.999");
}

TEST(PijpXmlCodes, BadLinesWriteWhatTheirFieldsAllowAndNothingElse) {
  for (bool rijdend : {true, false}) {
    Codes c(rijdend);
    // fields the line lacks are empty
    c.f.Text1.legen();
    long teller = 1;
    // The line stops at its code in field 6. BAF still writes both letter elements, empty, and 12
    // for both clock positions.
    c.f.waar_regel("*WAAR|1.00||||S1|BAF", teller);
    exchange::XmlDocument d("", exchange::kBefdssNaamruimte, "s.xsd");
    d.blok(c.f.Text1);
    EXPECT_NE(lf(d.tekst()).find("<BAF>\n<BAF_C1_1></BAF_C1_1>\n<BAF_C2_1></BAF_C2_1>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</BAF>"),
              std::string::npos);
    // a main code in lower case runs no block; lower-case letters match nothing
    EXPECT_EQ(c.blok({"bbc", "A"}), "");
    EXPECT_EQ(c.blok({"BAD", "a"}), "\n<BAD>\n<CL1>12</CL1>\n<CL2>12</CL2>\n</BAD>");
    EXPECT_EQ(c.blok({"BAI", "a"}), "\n<BAI>\n<CL1>12</CL1>\n</BAI>");
    // BAH copies its letter without matching it, so the z reaches the document, unlike the letters
    // of BAD and BAI.
    EXPECT_EQ(c.blok({"BAH", "z"}), "\n<BAH>\n<BAH_C1_1>z</BAH_C1_1>\n<CL1>12</CL1>\n</BAH>");
    EXPECT_EQ(c.blok({"BCA", "AB"}).find("BCA_C1"), std::string::npos);
    // Letters that match nothing leave out the letter elements but not the quantity, which takes
    // its lowest value of 1.
    EXPECT_EQ(c.blok({"BDE", "C", "A"}), "\n<BDE>\n<BDE_Q1_1>\n<VALUE_PERCENTAGE>1</VALUE_PERCENTAGE>\n</BDE_Q1_1>\n<CL1>12</CL1>\n</BDE>");
  }
}

// A file of one pipe whose observations are `lijnen`.
std::string bestand(const std::vector<Lijn>& lijnen, const char* tweede_pijp = nullptr,
                    const std::vector<Lijn>& daarna = {}) {
  std::string t = std::string(kKop) + "\r\n" + kPijp + "\r\n";
  for (const auto& l : lijnen) t += lijn(l) + "\r\n";
  if (tweede_pijp) {
    t += std::string("*RIOO|") + tweede_pijp + "|K2||K2||K3\r\n";
    for (auto l : daarna) {
      std::string r = lijn(l);
      // lijn() fills in S1 as the pipe, and the first "|S1|" is that field because it stands
      // before the code. The text has to be present: replace throws when find returns npos.
      r.replace(r.find("|S1|"), 4, std::string("|") + tweede_pijp + "|");
      t += r + "\r\n";
    }
  }
  return t;
}

// Exports from file to file, so that what happens between pipes and between runs takes part too.
// The program folder is set before the messages are loaded, and the folder werk has to exist
// before an input is written into it.
struct Uitvoer {
  testsupport::Omgeving o;
  Uitvoer() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    fs::create_directories(o.pad("werk"));
  }
  std::vector<std::string> meldingen() { return exchange_test::meldingen(o); }
  // Button 0 writes the crawler document, ending in _DP, and button 1 that of the stationary
  // camera, ending in _IP. The result is the text of the document, empty when none was written.
  std::string exporteren(const std::string& inhoud, int knop, const std::string& naam = "codes.suf") {
    schrijf_bestand(o.pad("werk/" + naam), inhoud);
    frm_XML& f = exchange::frm_xml();
    f.Text2 = o.pad("werk/" + naam);
    f.Command1_Click(knop);
    return f.laatste.uitvoer.empty() ? std::string() : lees_bestand(f.laatste.uitvoer);
  }
};

TEST(PijpXmlCodes, NothingOfOnePipeOrRunIsWrittenIntoAnother) {
  Uitvoer r;
  const std::string inhoud =
      bestand({{"BAB", "A", "B"}, {"BAF", "C"}, {"BDD", "A"}}, "S2", {{"BAB"}, {"BAF"}, {"BDD"}});
  const std::string eerste = r.exporteren(inhoud, 0);
  // Cutting at the id of S2 keeps the letters of S1 out of the searches. The blank codes of S2
  // must look like first lines: empty letters for BAB and BAF, and for BDD its fallback B, where a
  // kept letter would give A.
  const std::string s2 = lf(eerste.substr(eerste.find("<PIPELINE_IDNR>S2")));
  EXPECT_NE(s2.find("<BAB_C1_1></BAB_C1_1>\n<BAB_C2_1></BAB_C2_1>"), std::string::npos);
  EXPECT_NE(s2.find("<BAF_C1_1></BAF_C1_1>"), std::string::npos);
  EXPECT_NE(s2.find("<BDD_C1_1>B</BDD_C1_1>"), std::string::npos);
  // the same file exported again gives the same document
  EXPECT_EQ(r.exporteren(inhoud, 0), eerste);
}

TEST(PijpXmlCodes, ACurvatureWithoutDeviationIsReportedOnceAfterTheRun) {
  Uitvoer r;
  // The pair of letters picks the elements: A with C goes to C1_1 and C2_1, C with B to C1_2 and
  // C2_2. C with C has no elements, so the second line keeps its 45 degrees, loses its letters and
  // is reported. A lone B gives an empty element and no report.
  const std::string uit =
      lf(r.exporteren(bestand({{"BCC", "A", "C"}, {"BCC", "C", "C", "45"}, {"BCC", "C", "B"}, {"BCC", "B"}}), 0));
  EXPECT_NE(uit.find("<BCC>\n<BCC_C1_1>A</BCC_C1_1>\n<BCC_C2_1>C</BCC_C2_1>\n</BCC>"), std::string::npos);
  EXPECT_NE(uit.find("<BCC>\n<BCC_Q1_1>\n<VALUE_DEGREES>45</VALUE_DEGREES>\n</BCC_Q1_1>\n</BCC>"), std::string::npos);
  EXPECT_NE(uit.find("<BCC>\n<BCC_C1_2>C</BCC_C1_2>\n<BCC_C2_2>B</BCC_C2_2>\n</BCC>"), std::string::npos);
  EXPECT_NE(uit.find("<BCC>\n</BCC>"), std::string::npos);
  // 2N stands for the second observation of S1. The report comes before the closing message.
  EXPECT_EQ(r.meldingen(), (std::vector<std::string>{"S1 2N: BCC C C kan niet", Module1::melding(170)}));
}

// Per code family a file of observations over the edge cases of its codes.
const std::map<std::string, std::vector<Lijn>>& families() {
  // The key of a family is part of the names of its two fixtures, such as codes_AE_DP.XML. The
  // order matters, since blank lines lean on the letters before them, so a change here means
  // working out both fixtures again.
  static const std::map<std::string, std::vector<Lijn>> f = {
      {"AE",
       {{"AEA", "", "", "film1"}, {"AEB"}, {"AEC"}, {"AEC", "XA", "", "300", "", "", "", "sub"},
        {"AEC", "Z", "", "300", "200"}, {"AEC", "B", "", "300", "200"}, {"AED", "Z"}, {"AED", "AA"},
        {"AEE", "ZA", "Z", "", "", "", "", "r\xE9"}, {"AEE", "z", "B"}, {"AEF", "", "", "250"}, {"AEG"}}},
      {"BA",
       {{"BAA", "", "", "10", "15", "", "03"}, {"BAB", "A", "B", "0.05"}, {"BAB", "", "", "2.50", "", "03"},
        {"BAC", "A"}, {"BAC"}, {"BAD", "B", "X"}, {"BAD"}, {"BAD"}, {"BAD", "C", "", "3", "6"},
        {"BAE", "", "", "3", "6"}, {"BAF", "Z", "", "", "", "", "", "wortel"}, {"BAF", "", "", "", "", "03"},
        {"BAF", "A", "", "", "", "12"}, {"BAG", "", "", "120", "180"}, {"BAH", "z"}, {"BAI", "A", "B", "", "", "", "03"},
        {"BAI", "Z", "", "10"}, {"BAJ", "A", "", "3"}, {"BAJ", "B"}, {"BAJ", "C", "", "3", "4"},
        {"BAK", "D", "B", "10", "25"}, {"BAK", "Z"}, {"BAK"}, {"BAK", "B"}, {"BAL", "Z"}, {"BAL", "A"},
        {"BAM", "A", "", "", "", "03", "06"}, {"BAM", "D"}, {"BAN", "A"}, {"BAO", "A"}, {"BAP", "A"}}},
      {"BB",
       {{"BBA"}, {"BBB", "B"}, {"BBB"}, {"BBB", "Z"}, {"BBC"}, {"BBD", "D"}, {"BBD", "E"}, {"BBE", "H", "", "20", "30"},
        {"BBE", "Z", "", "", "", "", "", "a < b & c"}, {"BBF", "X"}, {"BBF"}, {"BBG", "A", "", "", "", "03"},
        {"BBH", "Z", "Z"}, {"BBH", "C", "C", "2.7"}, {"BBH", "A", "", "0.5"}}},
      {"BC",
       {{"BCA", "A", "", "150", "", "", "", "opm"}, {"BCA"}, {"BCA", "B", "A", "0.5", "-3"}, {"BCA", "Z"},
        {"BCB", "", "", "", "", "", "09"}, {"BCB", "Z", "", "", "", "03"}, {"BCC", "A", "C", "45"}, {"BCC", "C", "B"},
        {"BCC", "B"}, {"BCD"}, {"BCD", "XA", "", "", "", "", "", "sub"}, {"BCD", "ZB", "", "", "", "", "", "", "1/2/3"},
        {"BCE", "A", "", "", "", "", "", "", "/"}, {"BCE", "", "", "", "", "", "", "", "153200.5/211400.25"}}},
      {"BD",
       {{"BDA"}, {"BDA", "", "", "", "", "03"}, {"BDB", "", "", "", "", "", "", "a < & b"}, {"BDB"}, {"BDC", "Z"},
        {"BDC", "D"}, {"BDC", "C"}, {"BDD", "A", "", "20", "30"}, {"BDD"}, {"BDD"}, {"BDE", "A"}, {"BDE", "YY"},
        {"BDE", "C"}, {"BDF", "A", "", "21", "150"}, {"BDF", "", "", "", "150"}, {"BDF", "Z", "", "0.5"},
        {"BDG", "B"}, {"BDG", "Z"}}},
  };
  return f;
}

// Puts a placeholder where the document names the program version, so that the fixtures outlive a
// new version. When the text is not found the document comes back unchanged and the comparison
// with the fixture fails.
std::string met_versie(std::string t) {
  const std::string versie = "(Kavorint_EN " + Inspectie::programmaversie() + ")";
  const size_t p = t.find(versie);
  if (p != std::string::npos) t.replace(p, versie.size(), "(Kavorint_EN @VERSIE@)");
  return t;
}

TEST(PijpXmlCodes, EveryFamilyAsWorkedOutByHandInBothVariants) {
  for (const auto& [familie, lijnen] : families()) {
    for (int knop : {0, 1}) {
      // A new environment per family and button, so that both exports start from the same empty
      // folder.
      Uitvoer r;
      const std::string uit = r.exporteren(bestand(lijnen), knop);
      const std::string naam = "codes_" + familie + (knop == 0 ? "_DP" : "_IP") + ".XML";
      // Compared without lf(), so the line ends count as well.
      EXPECT_EQ(met_versie(uit), lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/" + naam)) << naam;
      EXPECT_EQ(exchange_test::schemafouten(r.o.pad("werk/CODES") + (knop == 0 ? "_DP" : "_IP") + ".XML",
                                            exchange_test::schema_pad(knop == 0 ? "BEFDSS_01_01_DP.xsd" : "BEFDSS_01_01_IP.xsd")),
                "")
          << naam;
    }
  }
}

TEST(PijpXmlCodes, TheSchemaRejectsWhatTheBlocksNeverWrite) {
  Uitvoer r;
  const std::string goed =
      r.exporteren(bestand({{"BAA", "A", "", "12"}, {"BAB", "A", "B", "2.5", "", "03", "04"}, {"BAJ", "C", "", "3", "4"}}), 0);
  const std::string schema = exchange_test::schema_pad("BEFDSS_01_01_DP.xsd");
  // Each entry makes one change to an exported document. The search texts hold "\r\n" because this
  // document has not been through lf().
  const std::pair<const char*, std::string> fouten[] = {
      {"decimal comma", vervangen(goed, "<VALUE_PERCENTAGE>12<", "<VALUE_PERCENTAGE>12,5<")},
      {"C2 before C1", vervangen(goed, "<BAB_C1_1>A</BAB_C1_1>\r\n<BAB_C2_1>B</BAB_C2_1>",
                                 "<BAB_C2_1>B</BAB_C2_1>\r\n<BAB_C1_1>A</BAB_C1_1>")},
      {"CL2 before CL1", vervangen(goed, "<CL1>03</CL1>\r\n<CL2>04</CL2>", "<CL2>04</CL2>\r\n<CL1>03</CL1>")},
      {"degrees without decimal", vervangen(goed, "<VALUE_DEGREES>3.5<", "<VALUE_DEGREES>3,5<")},
      {"unknown code element", vervangen(goed, "<BAA>", "<BAX>")},
  };
  for (const auto& [wat, tekst] : fouten) {
    const std::string pad = r.o.pad("fout.xml");
    schrijf_bestand(pad, tekst);
    EXPECT_NE(exchange_test::schemafouten(pad, schema), "") << wat;
  }
}

// --- Agreement with the code tree ------------------------------------------------------------------

TEST(PijpXmlCodeboom, EveryCompleteNodeWritesItsLettersIntoItsCodeElement) {
  for (const auto& [boom, knop] : {std::pair{"Code_NBN_EN_tree_nw_2.csv", 0}, std::pair{"Code_NBN_EN_tree_nw_2_stationair.csv", 1}}) {
    const std::vector<Lijn> lijnen =
        exchange_test::knooplijnen(boom, [](const std::string& code) { return frm_XML::pijpcodes().count(code) > 0; });
    // Without this floor a tree that yields few or no lines would let the loop below pass without
    // checking much.
    ASSERT_GT(lijnen.size(), 100u) << boom;
    Uitvoer r;
    const std::string uit = lf(r.exporteren(bestand(lijnen), knop));
    EXPECT_EQ(exchange_test::schemafouten(r.o.pad(knop == 0 ? "werk/CODES_DP.XML" : "werk/CODES_IP.XML"),
                                          exchange_test::schema_pad(knop == 0 ? "BEFDSS_01_01_DP.xsd" : "BEFDSS_01_01_IP.xsd")),
              "")
        << boom;
    const std::string open = knop == 0 ? "<DIRECT_OPTICAL_PIPELINE_OBSERVATION>" : "<INDIRECT_OPTICAL_PIPELINE_OBSERVATION>";
    size_t p = uit.find(open);
    for (const Lijn& l : lijnen) {
      ASSERT_NE(p, std::string::npos);
      // The walk pairs the observations with the lines by position: each element runs to the next
      // opening tag, the last one to the end of the document. It therefore counts on one
      // observation per line, in the order of the file.
      const size_t volgende = uit.find(open, p + 1);
      const std::string element = uit.substr(p, volgende == std::string::npos ? std::string::npos : volgende - p);
      p = volgende;
      // the export writes no characterisation letters for these: blocks that read none, and BCA
      // from a stationary camera
      const bool geen_letters = l.code == "BAN" || l.code == "BAO" || l.code == "BAP" || l.code == "BBG" ||
                                (knop == 1 && l.code == "BCA");
      // Skipped only after p has moved on, otherwise the lines after this one would be held
      // against the wrong element.
      if (geen_letters) continue;
      EXPECT_EQ(exchange_test::ontbrekende_letters(element, l), "") << boom;
    }
  }
}

}  // namespace
