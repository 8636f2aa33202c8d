#include <gtest/gtest.h>

#include "core/buitenwaarden.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "common/programma.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "platform/folders.h"
#include "core/module1.h"
#include "core/sufrib_layouts.h"
#include "core/tekst.h"
#include "core/meldingen.h"
#include "exchange/ribx_lezen.h"
#include "exchange/ribx_proef.h"
#include "exchange/sufxml_stappen.h"
#include "inspection/integriteit.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

constexpr const char* kProloog =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
    "<!-- File Header -->\r\n"
    "<DATA xmlns:nl= \"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n";

std::string za(const std::string& a3 = "|", const std::string& a4 = ".") {
  std::string s = "<ZA>\r\n<A1>ISO 8859-1:1998</A1>\r\n";
  if (a3 != "-") s += "<A3>" + a3 + "</A3>\r\n";
  if (a4 != "-") s += "<A4>" + a4 + "</A4>\r\n";
  return s + "</ZA>\r\n";
}
std::string el(const std::string& naam, const std::string& waarde) { return "<" + naam + ">" + waarde + "</" + naam + ">\r\n"; }
std::string zc(const std::string& binnen) { return "<ZC>\r\n" + binnen + "</ZC>\r\n"; }
std::string zb(const std::string& binnen) { return "<ZB>\r\n" + binnen + "</ZB>\r\n"; }
std::string ribx(const std::string& blokken, const std::string& kop = za()) { return kProloog + kop + blokken + "</DATA>\r\n"; }

// The lines of a RIBX's RIB, each a text of its own, and its info list.
struct Ribuit {
  std::vector<std::string> regels, info;
};
Ribuit ribx_regels_van(const std::string& xml) {
  std::string fout;
  const auto x = Sufxml::ribx_ontleden(xml, fout);
  EXPECT_TRUE(x) << fout;
  if (!x) return {};
  Sufxml::Ribregels r = Sufxml::rib_regels(*x);
  const std::vector<std::string_view> regels = r.regels();
  return {{regels.begin(), regels.end()}, std::move(r.info)};
}

// Field `n` of a line (after its tag), as it stands.
std::string ribx_veld(std::string_view regel, size_t n) { return Module1::splitsen(regel, '|').at(n + 1); }

// A line of the given fields; a number below 0, -(n + 1), is field n right-aligned.
std::string leeg(Module1::Recordsoort s, std::vector<std::pair<int, std::string>> waarden) {
  const auto& l = Module1::layout(s, true);
  std::string uit(l.tag);
  for (size_t i = 0; i < l.velden.size(); ++i) {
    std::string w;
    const size_t b = static_cast<size_t>(l.velden[i].breedte);
    for (const auto& [n, v] : waarden) {
      if (n == static_cast<int>(i)) w = v;
      if (n == -static_cast<int>(i) - 1) w = std::string(b - v.size(), ' ') + v;
    }
    w.resize(b, ' ');
    uit += "|" + w;
  }
  return uit;
}

std::string pijp(const std::string& extra = {}) {
  return el("AAA", "R1") + el("AAB", "K1") + el("AAD", "K1") + el("AAF", "K2") + extra;
}

TEST(RibxLezen, Pijpvelden) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* naam;
    std::string elementen;
    size_t veld;
    std::string verwacht;  // untrimmed field
  };
  const std::string b30(30, ' ');
  const std::vector<Geval> gevallen = {
      {"Z-code met uitleg", el("AAL", "Z|tekst"), 11, " Z"},
      {"code met meer tekens voor het scheidingsteken", el("ACA", "ZX|ovaal"), 25, " Z"},
      {"code zonder scheidingsteken", el("ACA", "A"), 25, " A"},
      {"coordinaat", el("AAC", "140866.32|484246.85"), 2, "140866.32/484246.85"},
      {"voorloopblanks blijven", el("AAJ", "  Laan"), 9, "  Laan" + std::string(24, ' ')},
      {"te lang: rechts afgesneden", el("AAH", "12345678x"), 7, "123456"},
      {"eerste van twee", el("AAJ", "een") + el("AAJ", "twee"), 9, "een" + std::string(27, ' ')},
      {"ontbrekend", "", 9, b30},
      {"nationaal element met voorvoegsel", el("nl:AZA", "tek-7"), 15, "tek-7" + std::string(25, ' ')},
      {"vreemd voorvoegsel", "<x:AZG xmlns:x=\"urn:x\">1.25</x:AZG>\r\n", 46, "  1.25"},
      {"gewoon element waar het nationale ontbreekt", el("ACR", "2.5"), 46, "   2.5"},
      {"nationale Z-code", el("nl:AZB", "Z|klinkers"), 41, " Z"},
      {"getal van een maat rechts", el("ABQ", " 100.48 "), 24, " 100.48"},
      {"tekst in een maatveld links", el("ACB", "ca 30"), 26, "ca 3"},
      {"jaar rechts", el("ACN", "1998"), 38, "     1998"},
      {"| in een waarde", el("AAJ", "a|b"), 9, "a/b" + std::string(27, ' ')},
  };
  for (const Geval& g : gevallen) {
    const auto r = ribx_regels_van(ribx(zb(pijp(g.elementen))));
    ASSERT_EQ(r.regels.size(), 2u) << g.naam;
    EXPECT_EQ(ribx_veld(r.regels[1], g.veld), g.verwacht) << g.naam;
  }
}

// A number wider than its field keeps its value: leading zeros go, then trailing zeros of its
// decimals; rounded only where even that does not fit, and left out where its whole part does not,
// each of these named in the info list. A text is cut as before.
TEST(RibxLezen, GetallenHoudenHunWaarde) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* naam;
    std::string blok;
    size_t regel, veld;
    std::string verwacht;  // untrimmed field
    std::string info;      // the line told, empty when none
  };
  const std::vector<Geval> gevallen = {
      {"afstand van acht tekens", zb(pijp(zc(el("A", "BAB") + el("I", "00005.30")))), 2, 0, "  5.30", ""},
      {"afstand nul", zb(pijp(zc(el("A", "BAB") + el("I", "00000.00")))), 2, 0, "  0.00", ""},
      {"afstand met nullen achter de komma", zb(pijp(zc(el("A", "BAB") + el("I", "0012.5000")))), 2, 0, "  12.5", ""},
      {"afstand die past blijft", zb(pijp(zc(el("A", "BAB") + el("I", "012.50")))), 2, 0, "012.50", ""},
      {"afstand afgerond", zb(pijp(zc(el("A", "BAB") + el("I", "123.4567")))), 2, 0, "123.46",
       "Getal afgerond om in het veld te passen: I 123.4567 werd 123.46: R1 afstand 123.4567 code BAB"},
      {"afstand te groot", zb(pijp(zc(el("A", "BAB") + el("I", "1234567.5")))), 2, 0, "      ",
       "Getal past niet in het veld, leeg gelaten: I 1234567.5: R1 afstand 1234567.5 code BAB"},
      {"negatieve diepte", zb(pijp(el("ACH", "-0001.50"))), 1, 32, " -1.50", ""},
      {"kwantificatie", zb(pijp(zc(el("A", "BAB") + el("D", "0000000000000012")))), 2, 8, "12             ", ""},
      {"klokstand", zb(pijp(zc(el("A", "BAB") + el("G", "011")))), 2, 10, "11", ""},
      {"hoogte te groot", zb(pijp(el("ACB", "12345"))), 1, 26, "    ", "Getal past niet in het veld, leeg gelaten: ACB 12345: R1"},
      {"kwantificatie te groot", zb(pijp(zc(el("A", "BAB") + el("D", "1234567890123456.5")))), 2, 8, std::string(15, ' '),
       "Getal past niet in het veld, leeg gelaten: D 1234567890123456.5: R1 afstand  code BAB"},
      {"doorlopend nummer met nullen", zb(pijp(zc(el("A", "BAB") + el("J", "A007")))), 2, 3, "7 ", ""},
      {"doorlopend nummer te groot", zb(pijp(zc(el("A", "BAB") + el("J", "B123")))), 2, 3, "  ",
       "Nummer doorlopend defect past niet in het veld, leeg gelaten: 123: R1 afstand  code BAB"},
  };
  for (const Geval& g : gevallen) {
    const auto r = ribx_regels_van(ribx(g.blok));
    ASSERT_GT(r.regels.size(), g.regel) << g.naam;
    EXPECT_EQ(ribx_veld(r.regels[g.regel], g.veld), g.verwacht) << g.naam;
    const bool verteld = std::any_of(r.info.begin(), r.info.end(), [&g](const std::string& i) { return !g.info.empty() && i.starts_with(g.info); });
    EXPECT_EQ(verteld, !g.info.empty()) << g.naam;
    EXPECT_EQ(std::count_if(r.info.begin(), r.info.end(), [](const std::string& i) { return i.find(" in het veld") != std::string::npos; }),
              g.info.empty() ? 0 : 1)
        << g.naam;
  }
}

// A measurement is counted for the measurement file, never an observation line: the codes of the
// RIBX documentation (BZA, DZA), of its later form (BXA, DXA, also with the prefix "nl:") and
// this program's own (BZC, DZC, and BCZ, DCZ of older files).
TEST(RibxLezen, EenMetingIsNooitEenWaarneming) {
  testsupport::programmameldingen_laden();
  const auto meting = [](const char* code, const char* i) {
    return zc(el("A", code) + el("B", "K") + el("D", "-0.370") + el("I", i));
  };
  struct Geval {
    const char* code;
    bool put;
  } gevallen[] = {{"BZA", false}, {"nl:BZA", false}, {"BXA", false}, {"nl:BXA", false}, {"BZC", false}, {"BCZ", false},
                  {"DZA", true},  {"DXA", true},     {"nl:DXA", true}, {"DZC", true},     {"DCZ", true}};
  for (const Geval& g : gevallen) {
    const std::string binnen = meting(g.code, "1.00") + zc(el("A", g.put ? "DAB" : "BAB") + el("I", "2.00")) + meting(g.code, "3.00");
    const auto r = ribx_regels_van(ribx(g.put ? "<ZB_C>\r\n" + el("CAA", "P1") + binnen + "</ZB_C>\r\n" : "<ZB_A>\r\n" + pijp(binnen) + "</ZB_A>\r\n"));
    ASSERT_EQ(r.regels.size(), 3u) << g.code;  // the header, the pipe or manhole and its one observation
    EXPECT_EQ(ribx_veld(r.regels[2], 5), g.put ? "DAB" : "BAB") << g.code;
    EXPECT_NE(std::find(r.info.begin(), r.info.end(), Module1::schermmelding(542) + "2"), r.info.end()) << g.code;
  }
}

// Whatever a block holds that the RIB has no place for is named with its pipe or manhole, its
// element and its whole value: a later block's header values that differ from the header line
// (its header comment too, which its remark began with), an element no line takes, an attribute,
// a characterisation 3 given twice. The later form of a national element goes where the national
// one goes.
TEST(RibxLezen, WatGeenPlaatsHeeftWordtMetZijnWaardeGenoemd) {
  testsupport::programmameldingen_laden();
  const std::string eerste = el("AAA", "5300092B") + el("AAB", "K1") + el("AAD", "K1") + el("AAF", "K2") +
                             el("AAM", "Gem. Almere") + el("ABH", "P. Een") + el("ADF", "Noord") + el("ADE", "Noord eerste");
  const std::string tweede = el("AAA", "5300093B") + el("AAB", "K2") + el("AAD", "K2") + el("AAF", "K3") +
                             el("AAM", "Gem. Lelystad") + el("ABH", "P. Andere") + el("ADF", "Zuid") + el("ADE", "Zuid tweede") +
                             el("AXA", "tek-9") + el("AXG", "-1.25") + el("XYZ", "vrij veld") + "<ABQ eenheid=\"mm\">300</ABQ>\r\n" +
                             zc(el("A", "BAB") + el("I", "1.00") + el("O", "A") + el("P", "B") + el("L", "los"));
  const auto r = ribx_regels_van(ribx("<ZB_A>\r\n" + eerste + "</ZB_A>\r\n<ZB_A>\r\n" + tweede + "</ZB_A>\r\n"));
  ASSERT_EQ(r.regels.size(), 4u);
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[0], 9)), "Noord");
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[2], 15)), "tek-9");
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[2], 46)), "-1.25");
  for (const std::string niet : {"ABH P. Andere: 5300093B", "AAM Gem. Lelystad: 5300093B", "ADF Zuid: 5300093B",
                                 "XYZ vrij veld: 5300093B", "ABQ@eenheid mm: 5300093B", "L los: 5300093B",
                                 "P B: 5300093B afstand 1.00 code BAB"})
    EXPECT_NE(std::find(r.info.begin(), r.info.end(), Module1::schermmelding(993) + niet), r.info.end()) << niet;
  // the first block's values all have their place; its remark, which began with the header
  // comment, is named with what it became
  const std::string ade = Module1::bevinding_veranderd("ADE", "Noord eerste", "eerste") + ": 5300092B";
  EXPECT_NE(std::find(r.info.begin(), r.info.end(), ade), r.info.end());
  EXPECT_FALSE(std::any_of(r.info.begin(), r.info.end(), [&ade](const std::string& i) { return i.ends_with(": 5300092B") && i != ade; }));
}

// The elements as the RIBX documentation gives them, and as this program wrote them before: the
// cover's level CAS (CCU), characterisation 3 nl:O (P), the video format ABR, which the RIB does
// not hold (the measurement file's name of older files, which its header does).
TEST(RibxLezen, ElementenVanNuEnVanVroeger) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* naam;
    std::string blok;
    size_t regel, veld;
    std::string verwacht;  // trimmed
    std::string niet;      // what is named as having no place, empty when nothing
  };
  const std::vector<Geval> gevallen = {
      {"CAS", "<ZB_C>" + el("CAA", "P1") + el("CAS", "1.25") + "</ZB_C>", 1, 38, "1.25", ""},
      {"CCU van vroeger", "<ZB_C>" + el("CAA", "P1") + el("CCU", "1.25") + "</ZB_C>", 1, 38, "1.25", ""},
      {"nl:O", "<ZB_A>" + pijp(zc(el("A", "BAB") + el("nl:O", "C"))) + "</ZB_A>", 2, 17, "C", ""},
      {"P van vroeger", "<ZB_A>" + pijp(zc(el("A", "BAB") + el("P", "C"))) + "</ZB_A>", 2, 17, "C", ""},
      {"ABR met het meetbestand van vroeger", "<ZB_A>" + pijp(el("ABR", "a.rmb")) + "</ZB_A>", 0, 10, "a.rmb", ""},
      {"ABR met het videoformaat", "<ZB_A>" + pijp(el("ABR", "D")) + "</ZB_A>", 0, 10, "", "ABR D: R1"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const auto r = ribx_regels_van(ribx(g.blok));
    ASSERT_GT(r.regels.size(), g.regel);
    EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[g.regel], g.veld)), g.verwacht);
    const bool genoemd = std::find(r.info.begin(), r.info.end(), Module1::schermmelding(993) + g.niet) != r.info.end();
    EXPECT_EQ(genoemd, !g.niet.empty());
  }
}

// The RIBX is read by the same conforming parser as the Belgian documents: what it refuses is
// refused with the line, what it reads is read.
TEST(RibxLezen, WatEenConformeLezerWeigertWordtGeweigerd) {
  testsupport::programmameldingen_laden();
  const std::string proloog(kProloog);
  const std::string decl = proloog.substr(0, proloog.find("?>") + 2);
  const std::string rest = proloog.substr(decl.size());
  const auto doc = [&](const std::string& d, const std::string& binnen) {
    return d + rest + za() + "<ZB_A>\r\n" + pijp(binnen) + "</ZB_A>\r\n</DATA>\r\n";
  };
  for (const std::string& d : {doc(decl, "<AAJ a=\"1\" a=\"2\">x</AAJ>"), doc(decl, "<p:AAJ>x</p:AAJ>"),
                               doc(decl, "<AAJ p:a=\"1\">x</AAJ>"), doc("<?xml version=\"1.0\"?>", "<AAJ\xE9>x</AAJ\xE9>"),
                               doc("<?xml version=\"1.0\"?>", "<AAJ a\xE9=\"1\">x</AAJ>"), doc("<?xml version=\"1.0\"?>", "<AAJ a=\"\xE9\">x</AAJ>"),
                               doc("<?xml version=\"1.0\"?>", "<!-- \xE9 -->"), doc("<?xml version=\"1.0\"?>", "<?pi \xE9?>"),
                               doc("<?xml version=\"1.0\"?>", "<?p\xE9 x?>"), doc("<?xml version=\"1\"?>", ""),
                               doc("<?xml encoding=\"UTF-8\"?>", ""), doc("<?xml version=\"2.0\"?>", ""),
                               doc("<?xml version=\"1.0\" standalone=\"maybe\"?>", ""), doc("<?XML version=\"1.0\"?>", ""),
                               doc(decl + "<!DOCTYPE DATA>", "")}) {
    std::string fout;
    EXPECT_FALSE(Sufxml::ribx_ontleden(d, fout)) << d.substr(0, 60);
    EXPECT_TRUE(fout.starts_with(Module1::schermmelding(d.find("DOCTYPE") == std::string::npos ? 534 : 921))) << fout;
  }
  std::string utf16;
  for (const char c : doc("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", el("AAJ", "caf&#233;"))) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  for (const std::string& d : {"\xEF\xBB\xBF" + doc(decl, el("AAJ", "caf\xC3\xA9")), utf16}) {
    const auto r = ribx_regels_van(d);
    ASSERT_EQ(r.regels.size(), 2u);
    EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 9)), "caf\xE9");
  }
}

TEST(RibxLezen, UitlegInDeOpmerking) {
  testsupport::programmameldingen_laden();
  // Appended as the mark when the remark holds none; a mark it holds stays and is not doubled.
  auto r = ribx_regels_van(ribx(zb(pijp(el("AAL", "Z|tekst") + el("ADE", "los")))));
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 45)), "los\"AAL:tekst\"");
  r = ribx_regels_van(ribx(zb(pijp(el("AAL", "Z|tekst") + el("ADE", "x \"AAL:tekst\" y")))));
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 45)), "x \"AAL:tekst\" y");
  // No quoted stretch is removed.
  r = ribx_regels_van(ribx(zb(el("CAA", "P1") + el("CDE", "\"CBK: Panoramo \""))));
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 37)), "\"CBK: Panoramo \"");
  // The header comment the writer put before the remark goes.
  r = ribx_regels_van(ribx(zb(pijp(el("ADF", "opm kop") + el("ADE", "opm kop eigen")))) );
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 45)), "eigen");
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[0], 9)), "opm kop");
  r = ribx_regels_van(ribx(zb(pijp(el("ADF", "opm kop") + el("ADE", "opm kop")))));
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 45)), "");
  // A manhole block gives its header comment (CDF) to the header line, and its remark loses it;
  // a later manhole without CDF loses the first block's comment.
  r = ribx_regels_van(ribx(zb(el("CAA", "P1") + el("CDF", "opm kop") + el("CDE", "opm kop eigen")) +
                      zb(el("CAA", "P2") + el("CDE", "opm kop tweede"))));
  ASSERT_EQ(r.regels.size(), 3u);
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[0], 9)), "opm kop");
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 37)), "eigen");
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[2], 37)), "tweede");
}

// An explanation of a "Z" code given in an attribute, as other programs write it, goes where the
// explanation after the separator goes (into the remark, marked with the element's name), also
// for the header's codes, whose explanation after the separator has no place; an attribute of a
// value that is no "Z" is named as having no place.
TEST(RibxLezen, UitlegInEenAttribuut) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* naam;
    std::string elementen;
    size_t regel, veld;
    std::string verwacht;     // trimmed
    std::string opmerking;    // the pipe's remark, trimmed
    std::string niet;         // the info line of what has no place, empty when none
  };
  const std::vector<Geval> gevallen = {
      {"Z-code", "<AAL ADE=\"achtertuin\">Z</AAL>\r\n", 1, 11, "Z", "\"AAL:achtertuin\"", ""},
      {"Z-code met opmerking", "<ADE>los</ADE><ABL uitleg=\" scherm \">Z</ABL>\r\n", 1, 20, "Z", "los\"ABL:scherm\"", ""},
      {"Z-code van de kop", "<ABP omschrijving=\"na klacht\">Z</ABP>\r\n", 0, 8, "Z", "\"ABP:na klacht\"", ""},
      {"geen Z-code", "<ACA uitleg=\"rond\">A</ACA>\r\n", 1, 25, "A", "", "Niet in RIB geplaatst: ACA@uitleg: 1"},
      {"uitleg na het scheidingsteken gaat voor", "<AAL ADE=\"b\">Z|a</AAL>\r\n", 1, 11, "Z", "\"AAL:a\"",
       "Niet in RIB geplaatst: AAL@ADE: 1"},
      {"leeg attribuut", "<AAL ADE=\" \">Z</AAL>\r\n", 1, 11, "Z", "", ""},
  };
  for (const Geval& g : gevallen) {
    const auto r = ribx_regels_van(ribx("<ZB_A>\r\n" + pijp(g.elementen) + "</ZB_A>\r\n"));
    ASSERT_EQ(r.regels.size(), 2u) << g.naam;
    EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[g.regel], g.veld)), g.verwacht) << g.naam;
    EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 45)), g.opmerking) << g.naam;
    std::vector<std::string> niet;
    for (const auto& i : r.info)
      if (i.starts_with("Niet in RIB geplaatst: ")) niet.push_back(i);
    EXPECT_EQ(niet, g.niet.empty() ? std::vector<std::string>{} : std::vector<std::string>{g.niet}) << g.naam;
  }
}

TEST(RibxLezen, KopregelEnBreedtes) {
  testsupport::programmameldingen_laden();
  const auto r = ribx_regels_van(ribx(zb(pijp(el("AAM", "Gemeente") + el("ABA", "RIBX1.0") + el("ABB", "SUFRIB2.1") + el("ABP", "Z|reden") +
                                          el("ABR", "a.RMB") + zc(el("A", "BAB")))) +
                                 zb(el("CAA", "P1"))));
  ASSERT_EQ(r.regels.size(), 4u);
  EXPECT_EQ(ribx_veld(r.regels[0], 0), "SUFRIB2.1      ");
  EXPECT_EQ(ribx_veld(r.regels[0], 3), "SUFRIB2.1      ");  // the coding system as the file names it
  EXPECT_EQ(ribx_veld(r.regels[0], 8), "Z");
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[0], 10)), "a.RMB");
  EXPECT_EQ(r.regels[0].find("reden"), std::string::npos);
  EXPECT_EQ(r.regels[0].size(), 322u);
  EXPECT_EQ(r.regels[1].size(), 635u);
  EXPECT_EQ(r.regels[2].size(), 399u);
  EXPECT_EQ(r.regels[3].size(), Module1::layout(Module1::Recordsoort::put, true).regellengte());
  EXPECT_TRUE(r.regels[3].starts_with("*PUT|P1"));
  // the explanation of the header's purpose has no place in the header line: named
  EXPECT_EQ(r.info, (std::vector<std::string>{r.regels[0], "Geen plaats in de RIB: ABP Z|reden: R1", r.regels[1], r.regels[3]}));
}

TEST(RibxLezen, Waarnemingen) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* naam;
    std::string elementen;
    std::map<size_t, std::string> velden;  // trimmed
  };
  const std::vector<Geval> gevallen = {
      {"doorlopend", el("A", "BAB") + el("J", "A|5"), {{2, "A"}, {3, "5"}}},
      {"doorlopend zonder teken", el("A", "BAB") + el("J", "C|7"), {{2, ""}, {3, "7"}}},
      {"J zonder scheidingsteken", el("A", "BAB") + el("J", "B"), {{2, "B"}, {3, ""}}},
      {"film zonder tijd", el("A", "BAB") + el("N", "film.mpg|"), {{16, "film.mpg"}, {13, ""}}},
      {"film en tijd", el("A", "BAB") + el("N", "f.mpg|00:01:02"), {{16, "f.mpg"}, {13, "00:01:02"}}},
      {"velden", el("A", "BAB") + el("B", "A") + el("C", "B") + el("D", "5") + el("E", "6") + el("F", "opm") + el("G", "03") +
                     el("H", "09") + el("I", "1.50") + el("K", "A") + el("M", "f.jpg") + el("P", "C"),
       {{0, "1.50"}, {1, "1"}, {4, "R1"}, {5, "BAB"}, {6, "A"}, {7, "B"}, {8, "5"}, {9, "6"}, {10, "03"}, {11, "09"}, {12, "A"},
        {14, "f.jpg"}, {15, "opm"}, {17, "C"}}},
      {"kleine letters meetcode", el("A", "bzc"), {{5, "bzc"}}},
      {"meetcode met blank", el("A", "BZC "), {{5, "BZC"}}},
  };
  for (const Geval& g : gevallen) {
    const auto r = ribx_regels_van(ribx(zb(pijp(zc(g.elementen)))));
    ASSERT_EQ(r.regels.size(), 3u) << g.naam;
    EXPECT_EQ(r.regels[2].size(), 399u) << g.naam;
    for (const auto& [n, w] : g.velden) EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[2], n)), w) << g.naam << " veld " << n;
  }
  // Measurements give no line.
  for (const char* code : {"BZC", "DZC", "BCZ", "DCZ"})
    EXPECT_EQ(ribx_regels_van(ribx(zb(pijp(zc(el("A", code)))))).regels.size(), 2u) << code;
}

TEST(RibxLezen, KnoopteikenEnGesplitsteStreng) {
  testsupport::programmameldingen_laden();
  // The writer's split: the same pipe from its other end gives no second pipe line.
  const std::string b1 = el("AAA", "R1") + el("AAB", "K1") + el("AAD", "K1") + el("AAF", "K2") + zc(el("A", "BAB"));
  const std::string b2 = el("AAA", "R1") + el("AAB", "K2") + el("AAD", "K1") + el("AAF", "K2") + zc(el("A", "BAC"));
  const std::string b3 = el("AAA", "R2") + el("AAD", "K3") + el("AAF", "K4") + zc(el("A", "BAD"));
  const auto r = ribx_regels_van(ribx(zb(b1) + zb(b2) + zb(b3)));
  ASSERT_EQ(r.regels.size(), 6u);
  EXPECT_TRUE(r.regels[1].starts_with("*RIOO|R1"));
  EXPECT_EQ(ribx_veld(r.regels[2], 1), "1");
  EXPECT_EQ(ribx_veld(r.regels[3], 1), "2");
  EXPECT_TRUE(r.regels[4].starts_with("*RIOO|R2"));
  EXPECT_EQ(ribx_veld(r.regels[5], 1), " ");
}

TEST(RibxLezen, ScheidingstekenEnDecimaalteken) {
  testsupport::programmameldingen_laden();
  const std::string blok = zb(pijp(el("AAC", "1;2") + el("AAL", "Z;x") + zc(el("A", "BAB") + el("I", "1,50") + el("J", "A;3"))));
  auto r = ribx_regels_van(ribx(blok, za(";", ",")));
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 2)), "1/2");
  EXPECT_EQ(ribx_veld(r.regels[1], 11), " Z");
  EXPECT_EQ(ribx_veld(r.regels[2], 0), "  1.50");
  EXPECT_EQ(ribx_veld(r.regels[2], 3), "3 ");
  // The program's decimal sign is not the file's.
  const std::string voor = Module1::state().decimaalteken;
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  schrijf_bestand(omgeving.pad("k.RIBX"), ribx(blok, za(";", ",")));
  Sufxml::Ribxinhoud x;
  ASSERT_TRUE(Sufxml::ribx_inlezen(omgeving.pad("k.RIBX"), x).gelukt);
  ASSERT_TRUE(Sufxml::rib_schrijven(omgeving.pad("k.RIBX"), x, {}).gelukt);
  EXPECT_EQ(Module1::state().decimaalteken, voor);
  // Without A3 and A4, or empty: "|" and ".".
  for (const std::string& kop : {za("-", "-"), za("", "")}) {
    r = ribx_regels_van(ribx(zb(pijp(el("AAC", "1|2") + zc(el("A", "BAB") + el("I", "1,5")))), kop));
    EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 2)), "1/2");
    EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[2], 0)), "1,5");
  }
}

TEST(RibxLezen, BlokkenZonderInhoud) {
  testsupport::programmameldingen_laden();
  // A block without observations writes no observation line; one without AAA or CAA is skipped
  // and listed; no blocks at all write nothing.
  const auto r = ribx_regels_van(ribx(zb(el("AAJ", "straat")) + zb(pijp())));
  ASSERT_EQ(r.regels.size(), 2u);
  EXPECT_TRUE(r.regels[1].starts_with("*RIOO|R1"));
  EXPECT_EQ(r.info.at(0), "Blok zonder AAA of CAA overgeslagen: regel 9");
  EXPECT_TRUE(ribx_regels_van(ribx("")).regels.empty());
}

// A made-up file: a manhole first, a split pipe, an orphan block, references and a UTF-8 declaration.
TEST(RibxLezen, GemaaktBestandByteVoorByte) {
  testsupport::programmameldingen_laden();
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATA xmlns:nl= \"urn:nl\">\n<ZA><A3>|</A3><A4>.</A4></ZA>\n"
      "<ZB><CAA>P&amp;1</CAA><CAM>Gem</CAM><CDE>\xE2\x82\xAC \xC3\xA9&#8364;</CDE>\n"
      "<ZC><A>DAB</A><I>0.5</I></ZC></ZB>\n"
      "<ZB><AAA>R</AAA><AAB>B</AAB><AAD>A</AAD><AAF>B</AAF><ZC><A>BAB</A><I>1</I></ZC></ZB>\n"
      "<ZB><AAA>R</AAA><AAB>A</AAB><AAD>A</AAD><AAF>B</AAF><ZC><A>BAC</A><I>2</I></ZC></ZB>\n"
      "<ZB><ZC><A>BAD</A></ZC></ZB>\n"
      "</DATA>\n";
  const auto r = ribx_regels_van(xml);
  using S = Module1::Recordsoort;
  const std::vector<std::string> verwacht = {
      leeg(S::alge, {{0, "SUFRIB2.1"}, {1, "Gem"}}),
      leeg(S::put, {{0, "P&1"}, {-38, "\x80 \xE9\x80"}}),
      leeg(S::waar, {{-1, "0.5"}, {1, " "}, {4, "P&1"}, {5, "DAB"}}),
      leeg(S::rioo, {{0, "R"}, {3, "A"}, {5, "B"}}),  // from both ends: no one start node
      leeg(S::waar, {{-1, "1"}, {1, "2"}, {4, "R"}, {5, "BAB"}}),
      leeg(S::waar, {{-1, "2"}, {1, "1"}, {4, "R"}, {5, "BAC"}}),
  };
  EXPECT_EQ(r.regels, verwacht);
  EXPECT_EQ(r.info.back(), "Blok zonder AAA of CAA overgeslagen: regel 8");
}

// A RIBX of some megabytes is read as every file is read: its reading leaves the process's
// handling of a bus error as it found it. Seen in a process of its own, in which nothing was read
// before.
TEST(RibxLezen, EenGrootBestandLaatDeAfhandelingVanEenBusfoutZoalsHijWas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testsupport::Omgeving omgeving;
        testsupport::programmateksten_laden(omgeving);
        std::string blokken;
        for (int i = 0; blokken.size() < (size_t{3} << 20); ++i)
          blokken += zb(el("AAA", "R" + std::to_string(i)) + el("AAB", "K1") + el("AAD", "K1") + el("AAF", "K2") + zc(el("A", "BAB") + el("I", "1")));
        schrijf_bestand(omgeving.pad("groot.RIBX"), ribx(blokken));
        Sufxml::Ribxinhoud x;
        const bool gelezen = Sufxml::ribx_inlezen(omgeving.pad("groot.RIBX"), x).gelukt;
        ::_exit(gelezen ? (testsupport::busfout_zoals_bij_start() ? 0 : 2) : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

std::string buitenlezer(const std::string& ribx, const std::string& rib, const std::vector<std::string>& info, int& status);

// A RIBX of the current form, as other programs write it: pipes in ZB_A, a manhole in ZB_C, and
// blocks of other kinds, which are counted and not read. The RIB is checked field by field and
// passes the program's own check of a file it opens.
TEST(RibxLezen, HuidigeVormVanAndereProgrammas) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::string pad = omgeving.pad("huidig.RIBX");
  schrijf_bestand(pad, lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/huidig.RIBX"));
  Sufxml::Ribxinhoud x;
  const Sufxml::Stapuitkomst gelezen = Sufxml::ribx_inlezen(pad, x);
  ASSERT_TRUE(gelezen.gelukt);
  EXPECT_EQ(std::vector<std::string>(gelezen.info.end() - 2, gelezen.info.end()),
            (std::vector<std::string>{"Blokken ZB_E niet gelezen: 1", "Blokken ZB_J niet gelezen: 2"}));
  const Sufxml::Stapuitkomst geschreven = Sufxml::rib_schrijven(pad, x, {});
  ASSERT_TRUE(geschreven.gelukt);
  EXPECT_NE(std::find(geschreven.info.begin(), geschreven.info.end(), "Streng zonder AAA, referentie P2-P3: regel 49"), geschreven.info.end());
  ASSERT_GE(geschreven.info.size(), 2u);
  // last the text beside the RIB that holds the list
  EXPECT_EQ(geschreven.info[geschreven.info.size() - 2], "Blokken ZB_J niet gelezen: 2");

  using S = Module1::Recordsoort;
  const std::vector<std::string> verwacht = {
      leeg(S::alge, {{0, "SUFRIB2.1"}, {1, "Gemeente Lelystad"}, {2, "Lelystad"}, {3, "EN13508-2"}}),
      leeg(S::rioo, {{0, "L100"}, {1, "P1"}, {3, "P1"}, {5, "P2"}, {9, "Dorpsstraat"}, {10, "A"}, {17, "2024-03-05"}, {18, "09:30"},
                     {-25, "45.6"}, {-26, "A"}, {-27, "300"}, {28, "AC"}}),
      leeg(S::waar, {{-1, "3.50"}, {1, "1"}, {4, "L100"}, {5, "BAB"}, {6, "B"}, {7, "A"}, {10, "11"}, {11, "1"}, {12, "A"}}),
      leeg(S::waar, {{-1, "12.75"}, {1, "1"}, {4, "L100"}, {5, "BBA"}, {6, "A"}, {7, "B"}, {8, "10"}, {10, "3"}, {11, "9"},
                     {14, "L100_2.jpg"}, {15, "wortels & vet"}}),
      leeg(S::rioo, {{0, "P2-P3"}, {1, "P3"}, {3, "P2"}, {5, "P3"}}),
      leeg(S::waar, {{-1, "0.00"}, {1, "2"}, {4, "P2-P3"}, {5, "BDA"}}),
      leeg(S::put, {{0, "P2"}, {1, "155000.12/480000.34"}, {2, "Dorpsstraat"}, {-27, "1998"}, {-30, "600"}, {36, "A"},
                    {-38, "deksel klemt"}}),
      leeg(S::waar, {{-1, "1.20"}, {4, "P2"}, {5, "DAB"}, {6, "A"}, {8, "5"}, {10, "6"}}),
  };
  std::vector<std::string> regels;
  const std::string rib = lees_bestand(omgeving.pad("huidig.RIB"));
  Module1::regels_doorlopen(rib, [&regels](int64_t, std::string_view r) { regels.emplace_back(r); });
  ASSERT_EQ(regels.size(), verwacht.size());
  for (size_t i = 0; i < regels.size(); ++i) {
    const auto a = Module1::splitsen(regels[i], '|');
    const auto b = Module1::splitsen(verwacht[i], '|');
    ASSERT_EQ(a.size(), b.size()) << "regel " << i + 1;
    for (size_t v = 0; v < a.size(); ++v) EXPECT_EQ(a[v], b[v]) << "regel " << i + 1 << " veld " << static_cast<int>(v) - 1;
  }
  const Inspectie::Integriteit c = Inspectie::integriteit_tellen(rib, true);
  EXPECT_EQ(c.foute_strenglengtes + c.foute_putlengtes + c.foute_waarnemingslengtes + c.dubbele_strengen + c.dubbele_putten +
                c.lege_regels + c.losse_waarnemingen,
            0);
  EXPECT_EQ(c.strengen, 2);
  EXPECT_EQ(c.putten, 1);
  EXPECT_EQ(c.waarnemingen, 4);
  // the python reader, with the info list, agrees (a pipe without AAA is "AAD-AAF" to it too)
  int status = 0;
  const std::string buiten = buitenlezer(pad, omgeving.pad("huidig.RIB"), geschreven.info, status);
  if (status >= 0) {
    EXPECT_EQ(status, 0) << buiten;
  }

  // Blocks of other kinds alone: nothing to place, nothing written, the kinds named.
  schrijf_bestand(pad, ribx("<ZB_G>\r\n<GAA>x</GAA>\r\n</ZB_G>\r\n"));
  ASSERT_TRUE(Sufxml::ribx_inlezen(pad, x).gelukt);
  std::filesystem::remove(omgeving.pad("huidig.RIB"));
  const Sufxml::Stapuitkomst niets = Sufxml::rib_schrijven(pad, x, {});
  EXPECT_FALSE(niets.gelukt);
  EXPECT_EQ(niets.info, (std::vector<std::string>{"Geen riool of put in RIBX-bestand: " + pad, "Blokken ZB_G niet gelezen: 1"}));
  EXPECT_FALSE(std::filesystem::exists(omgeving.pad("huidig.RIB")));
}

// The fields of two lines compared one by one, so that a difference names its line and field.
void velden_vergelijken(const std::vector<std::string>& regels, const std::vector<std::string>& verwacht) {
  ASSERT_EQ(regels.size(), verwacht.size());
  for (size_t i = 0; i < regels.size(); ++i) {
    const auto a = Module1::splitsen(regels[i], '|');
    const auto b = Module1::splitsen(verwacht[i], '|');
    ASSERT_EQ(a.size(), b.size()) << "regel " << i + 1;
    for (size_t v = 0; v < a.size(); ++v) EXPECT_EQ(a[v], b[v]) << "regel " << i + 1 << " veld " << static_cast<int>(v) - 1;
  }
}

// A RIBX as another inspection program writes it, made by hand from the RIBX documentation:
// coordinates as GML points, distances of eight characters, continuous defects as "A1", "B0",
// "C3" and bare numbers, characterisation 3 in O, the explanation of a Z code in an attribute,
// one pipe from both ends and one pipe inspected twice from the same node. The RIB is compared
// field by field with the values worked out by hand, and read against the RIBX by Python's own
// XML reader.
TEST(RibxLezen, AnderProgrammaVeldVoorVeld) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::string pad = omgeving.pad("ander.RIBX");
  const std::string bron = std::string(KV_FIXTURES_DIR) + "/exchange/ander_programma.RIBX";
  schrijf_bestand(pad, lees_bestand(bron));
  Sufxml::Ribxinhoud x;
  ASSERT_TRUE(Sufxml::ribx_inlezen(pad, x).gelukt);
  const Sufxml::Stapuitkomst geschreven = Sufxml::rib_schrijven(pad, x, {});
  ASSERT_TRUE(geschreven.gelukt);

  using S = Module1::Recordsoort;
  const std::string uitleg = "Bocht na 20 m\"ABL:B Stilstaand beeld op de computer\"";
  const std::vector<std::string> verwacht = {
      leeg(S::alge, {{0, "SUFRIB2.1"}, {1, "Gemeente Zeewolde"}, {2, "Zeewolde"}, {3, "EN13508-2"}}),
      // from both ends: one pipe line, its start node blank as the two blocks name two
      leeg(S::rioo, {{0, "1100263"}, {3, "11D0210"}, {4, "142747.01/483568.17"}, {5, "11D0270"}, {6, "142790.40/483601.26"},
                     {9, "Weteringweg"}, {17, "2024-05-13"}, {18, "10:15"}, {20, "Z"}, {-25, "52.40"}, {-26, "A"}, {-27, "0300"},
                     {-29, "AC"}, {-46, uitleg}}),
      leeg(S::waar, {{-1, "5.30"}, {1, "1"}, {2, "A"}, {3, "1"}, {4, "1100263"}, {5, "BAB"}, {6, "B"}, {7, "A"}, {10, "11"},
                     {11, "01"}, {17, "A"}}),
      leeg(S::waar, {{-1, "12.85"}, {1, "1"}, {2, "B"}, {3, "1"}, {4, "1100263"}, {5, "BAB"}, {6, "B"}, {7, "A"}, {17, "B"}}),
      leeg(S::waar, {{-1, "20.00"}, {1, "1"}, {2, "A"}, {3, "0"}, {4, "1100263"}, {5, "BBC"}, {8, "10"}}),
      leeg(S::waar, {{-1, "31.90"}, {1, "1"}, {2, "B"}, {3, "0"}, {4, "1100263"}, {5, "BBC"}, {8, "15"}}),
      leeg(S::waar, {{-1, "52.40"}, {1, "1"}, {3, "11"}, {4, "1100263"}, {5, "BDB"}, {15, "einde"}}),
      leeg(S::waar, {{-1, "0.00"}, {1, "2"}, {4, "1100263"}, {5, "BDA"}}),
      leeg(S::waar, {{-1, "3.10"}, {1, "2"}, {3, "1"}, {4, "1100263"}, {5, "BAF"}, {6, "A"}, {7, "E"}, {17, "C"}}),
      // twice from the same node: two pipe lines, each with its own date and observations
      leeg(S::rioo, {{0, "1100264"}, {1, "11D0270"}, {3, "11D0270"}, {5, "11D0280"}, {17, "2024-05-13"}, {18, "11:00"}}),
      leeg(S::waar, {{-1, "0.00"}, {1, "1"}, {4, "1100264"}, {5, "BDA"}}),
      leeg(S::waar, {{-1, "17.20"}, {1, "1"}, {3, "3"}, {4, "1100264"}, {5, "BDC"}, {6, "A"}}),
      leeg(S::rioo, {{0, "1100264"}, {1, "11D0270"}, {3, "11D0270"}, {5, "11D0280"}, {17, "2024-06-20"}, {18, "08:45"}}),
      leeg(S::waar, {{-1, "0.00"}, {1, "1"}, {4, "1100264"}, {5, "BDA"}}),
      leeg(S::waar, {{-1, "38.75"}, {1, "1"}, {4, "1100264"}, {5, "BDB"}}),
      leeg(S::put, {{0, "11D0270"}, {1, "142790.40/483601.25"}}),
      leeg(S::waar, {{-1, "1.20"}, {4, "11D0270"}, {5, "DAB"}, {6, "A"}}),
  };
  const std::string rib = omgeving.pad("ander.RIB");
  std::vector<std::string> regels;
  Module1::regels_doorlopen(lees_bestand(rib), [&regels](int64_t, std::string_view r) { regels.emplace_back(r); });
  velden_vergelijken(regels, verwacht);

  // The pipe inspected twice is told, with the date and time of its second line.
  EXPECT_NE(std::find(geschreven.info.begin(), geschreven.info.end(),
                      "Streng opnieuw ge\xEFnspecteerd, met een eigen strengregel: 1100264 2024-06-20 08:45"),
            geschreven.info.end());
  // What the RIB has no place for is named, each name once with its count.
  for (const char* niet : {"Niet in RIB geplaatst: AAN: 1", "Niet in RIB geplaatst: ACD@bron: 1", "Niet in RIB geplaatst: L: 1",
                           "Niet in RIB geplaatst: gml:Point@srsName: 1"})
    EXPECT_NE(std::find(geschreven.info.begin(), geschreven.info.end(), niet), geschreven.info.end()) << niet;
  EXPECT_EQ(std::count_if(geschreven.info.begin(), geschreven.info.end(),
                          [](const std::string& r) { return r.starts_with("Niet in RIB geplaatst: "); }),
            4);

  // The same file read by another reader agrees on every coordinate, distance, mark and
  // characterisation 3.
  const std::string python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) GTEST_SKIP() << "no " << python;
  const testsupport::Afloop a = testsupport::draaien({python, std::string(KV_SOURCE_DIR) + "/tests/exchange/ribx_buitenlezer.py", bron, rib});
  ASSERT_TRUE(a.geeindigd) << a.fout;
  const std::string uit = a.uit + a.fout;
  EXPECT_EQ(a.code, 0) << uit;
  EXPECT_NE(uit.find("12 waarnemingen vergeleken"), std::string::npos) << uit;
}

// The python reader of a RIBX and its RIB, with the info list of the reading: 0 when it agrees.
std::string buitenlezer(const std::string& ribx, const std::string& rib, const std::vector<std::string>& info, int& status) {
  status = -1;
  const std::string python = "/usr/bin/python3";
  if (!std::filesystem::exists(python)) return "no " + python;
  std::vector<std::string> args = {python, std::string(KV_SOURCE_DIR) + "/tests/exchange/ribx_buitenlezer.py", ribx, rib};
  if (!info.empty()) {
    std::string tekst;
    for (const auto& r : info) tekst += r + "\n";
    const std::string pad = rib + ".info";
    schrijf_bestand(pad, tekst);
    args.push_back(pad);
  }
  const testsupport::Afloop a = testsupport::draaien(args);
  if (!a.geeindigd) return "python did not end";
  status = a.code;
  return a.uit + a.fout;
}

// Values a RIB field cannot hold, in a RIBX made by hand: texts, a code, times and photo and video
// names wider than their fields, 7-digit coordinates with a height, and the decimal comma of A4.
// Each field is as worked out by hand; each value the RIB cannot hold whole is named in the info
// list with its pipe or manhole, element and whole value; the python reader, given that list, finds
// every other value whole in its field.
TEST(RibxLezen, BredeWaardenHeelOfGenoemd) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::string pad = omgeving.pad("breed.RIBX");
  const std::string bron = std::string(KV_FIXTURES_DIR) + "/exchange/breed.RIBX";
  schrijf_bestand(pad, lees_bestand(bron));
  Sufxml::Ribxinhoud x;
  ASSERT_TRUE(Sufxml::ribx_inlezen(pad, x).gelukt);
  const Sufxml::Stapuitkomst geschreven = Sufxml::rib_schrijven(pad, x, {});
  ASSERT_TRUE(geschreven.gelukt);

  const std::string aaj = "Burgemeester van Walsum-Quispelstraat ter hoogte van nr 112a";
  const std::string ade = "Bocht na 20 m, put P6705 half verzakt; de aansluiting van huisnummer 112a is niet gevonden, niet geinspecteerd: EINDE";
  const std::string f = "Wortelingroei door de verbinding over de volle omtrek, afvoer belemmerd; bij de volgende reiniging opnieuw snijden "
                        "en herinspecteren, EINDE";
  const std::string caj = "Hoek Burgemeester van Walsum-Quispelstraat en Kampweg";
  using S = Module1::Recordsoort;
  const std::vector<std::string> verwacht = {
      leeg(S::alge, {{0, "SUFRIB2.1"}, {1, "Gemeente Noordoostpolder"}, {2, "Emmeloord"}, {3, "SUFRIB2.1"}}),
      leeg(S::rioo, {{0, "L6704613"}, {1, "P6704"}, {3, "P6704"}, {4, "5432101.12/401234.6"}, {5, "P6705"}, {6, "5432150.1/401260.2"},
                     {9, aaj.substr(0, 30)}, {17, "2024-05-13"}, {18, "08:45"}, {20, "Z"}, {-25, "52.40"}, {-26, "A"}, {-27, "300"},
                     {28, "AC"}, {-32, "2.5"}, {-33, "1.75"}, {45, (ade + "\"ABL:B\"").substr(0, 120)}}),
      leeg(S::waar, {{-1, "5.30"}, {1, "1"}, {4, "L6704613"}, {5, "BAB"}, {6, "B"}, {7, "A"}, {8, "12.5"}, {13, "00:01:02"},
                     {14, "L6704613_foto_met_ee"}, {15, f.substr(0, 120)}, {16, "L6704613_inspec"}}),
      leeg(S::waar, {{-1, "52.40"}, {1, "1"}, {4, "L6704613"}, {5, "BDB"}}),
      leeg(S::put, {{0, "P6705"}, {1, "5432150/401260.25"}, {2, caj.substr(0, 30)}, {12, "09:10"}, {-30, "600"}, {-35, "4.5"},
                    {-38, "deksel klemt"}}),
      leeg(S::waar, {{-1, "1.20"}, {1, " "}, {4, "P6705"}, {5, "DAB"}, {14, "P6705_foto_van_het_d"}}),
  };
  const std::string rib = omgeving.pad("breed.RIB");
  std::vector<std::string> regels;
  Module1::regels_doorlopen(lees_bestand(rib), [&regels](int64_t, std::string_view r) { regels.emplace_back(r); });
  velden_vergelijken(regels, verwacht);

  const std::string breed = "Waarde breder dan het RIB-veld, afgekapt: ";
  const std::string waar1 = ": L6704613 afstand 5,30 code BAB";
  const std::vector<std::string> genoemd = {
      breed + "AAJ " + aaj + ": L6704613",
      breed + "ABG 08:45:30: L6704613",
      breed + "ADE " + ade + "\"ABL:B\": L6704613",
      "Getal afgerond om in het veld te passen: AAE 5432101.12/401234.56 werd 5432101.12/401234.6: L6704613",
      "Geen plaats in de RIB: AAE 5432101.12 401234.56 2.35: L6704613",
      breed + "N L6704613_inspectie_video.mpg" + waar1,
      breed + "M L6704613_foto_met_een_lange_naam.jpg" + waar1,
      breed + "F " + f + waar1,
      breed + "CAJ " + caj + ": P6705",
      breed + "CBG 09:10:05: P6705",
      "Geen plaats in de RIB: CAB 5432150.00 401260.25 3.10: P6705",
      breed + "M P6705_foto_van_het_deksel.jpg: P6705 afstand 1,20 code DAB",
  };
  std::vector<std::string> gezegd;
  for (const auto& r : geschreven.info)
    if (!r.starts_with("*") && !r.starts_with(Module1::schermmelding(345))) gezegd.push_back(r);
  std::sort(gezegd.begin(), gezegd.end());
  std::vector<std::string> gesorteerd = genoemd;
  std::sort(gesorteerd.begin(), gesorteerd.end());
  EXPECT_EQ(gezegd, gesorteerd);

  int status = 0;
  const std::string uit = buitenlezer(bron, rib, geschreven.info, status);
  if (status < 0) GTEST_SKIP() << uit;
  EXPECT_EQ(status, 0) << uit;
  EXPECT_NE(uit.find("3 waarnemingen vergeleken"), std::string::npos) << uit;
  // without the info list the reader finds the values that are not whole
  const std::string zonder = buitenlezer(bron, rib, {}, status);
  EXPECT_EQ(status, 1) << zonder;
}

// ribx-proef prints the info list in words, also where nothing has loaded the program's messages
// yet (the tool started on its own): the hand-made file's values that the RIB cannot hold are named.
TEST(RibxLezen, ProefNoemtWatNietPastInWoorden) {
  testsupport::Omgeving omgeving;
  const std::string pad = omgeving.pad("breed.RIBX");
  schrijf_bestand(pad, lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/breed.RIBX"));
  Module1::meldingentabel().fill({});
  const std::string voor = platform::programmamap();
  platform::programmamap_instellen(KV_DATA_DIR);
  std::ostringstream uit;
  EXPECT_EQ(Sufxml::ribx_proef({"rib", pad}, uit), 0);
  platform::programmamap_instellen(voor);
  const std::string t = uit.str();
  EXPECT_NE(t.find("Omdat RIBX bestanden erg lang zijn"), std::string::npos) << t;
  size_t genoemd = 0;
  for (size_t p = t.find("\nWaarde breder dan het RIB-veld, afgekapt: "); p != std::string::npos; p = t.find("\nWaarde breder", p + 1))
    ++genoemd;
  EXPECT_EQ(genoemd, 9u) << t;
  EXPECT_NE(t.find("\nGeen plaats in de RIB: AAE 5432101.12 401234.56 2.35: L6704613\n"), std::string::npos) << t;
  testsupport::programmameldingen_laden();
}

// Two blocks of one pipe from the same node with the same header are two inspections: two pipe
// lines, each with its observations; a merge of them into one line would lose the second's.
TEST(RibxLezen, TweeBlokkenVanDezelfdeKnoopBlijvenTwee) {
  testsupport::programmameldingen_laden();
  const std::string b = el("AAA", "R1") + el("AAB", "K1") + el("AAD", "K1") + el("AAF", "K2") + el("ABF", "2024-05-13");
  const auto r = ribx_regels_van(ribx(zb(b + zc(el("A", "BAB") + el("I", "1.00"))) + zb(b + zc(el("A", "BAC") + el("I", "2.00")))));
  ASSERT_EQ(r.regels.size(), 5u);
  EXPECT_TRUE(r.regels[1].starts_with("*RIOO|R1 "));
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 1)), "K1");
  EXPECT_EQ(ribx_veld(r.regels[2], 5), "BAB");
  EXPECT_EQ(r.regels[3], r.regels[1]);
  EXPECT_EQ(ribx_veld(r.regels[4], 5), "BAC");
  EXPECT_EQ(ribx_veld(r.regels[4], 1), "1");
}

// A reading's blocks keep their names and values whatever becomes of the reading they came from:
// a reading given another in its place (as the converter's window reads a second RIBX), and a
// block taken out of a reading that ends before it.
TEST(RibxLezen, EenBlokHoudtZijnWaardenLangerDanZijnLezing) {
  std::string fout;
  auto eerste = Sufxml::ribx_ontleden(ribx(zb(pijp(el("ABF", "2024-05-13")))), fout);
  ASSERT_TRUE(eerste) << fout;
  auto tweede = Sufxml::ribx_ontleden(ribx(zb(el("AAA", "R7") + el("AAD", "K7") + el("AAF", "K8"))), fout);
  ASSERT_TRUE(tweede) << fout;
  *eerste = std::move(*tweede);
  ASSERT_EQ(eerste->blokken.size(), 1u);
  EXPECT_EQ(eerste->blokken[0].waarde("AAA"), "R7");
  EXPECT_EQ(eerste->blokken[0].waarde("AAF"), "K8");

  std::optional<Sufxml::Ribxblok> blok;
  {
    auto lezing = Sufxml::ribx_ontleden(ribx(zb(pijp(el("ABF", "2024-05-13")))), fout);
    ASSERT_TRUE(lezing) << fout;
    blok.emplace(std::move(lezing->blokken[0]));
  }
  EXPECT_EQ(blok->waarde("AAA"), "R1");
  EXPECT_EQ(blok->waarde("ABF"), "2024-05-13");
}

TEST(RibxLezen, TekensBuitenWindows1252) {
  testsupport::programmameldingen_laden();
  std::string fout;
  const auto x = Sufxml::ribx_ontleden(ribx(zb(pijp(el("AAJ", "&#x4E2D;straat?")))), fout);
  ASSERT_TRUE(x) << fout;
  EXPECT_EQ(x->info, std::vector<std::string>{"Teken niet in Windows-1252, vervangen door ?: regel 14"});
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(Sufxml::rib_regels(*x).regels().at(1), 9)), "?straat?");
}

TEST(RibxLezen, NaamOverschrijvenEnFouten) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  std::filesystem::create_directories(omgeving.pad("a.RIBX"));
  const std::string pad = omgeving.pad("a.RIBX/X.ribx");
  EXPECT_EQ(Sufxml::rib_naam(pad), omgeving.pad("a.RIBX/X.RIB"));
  schrijf_bestand(pad, ribx(zb(pijp())));
  Sufxml::Ribxinhoud x;
  EXPECT_EQ(Sufxml::ribx_inlezen(omgeving.pad("a.RIBX/X.rib"), x).meldingen, std::vector<std::string>{"Geen XML bestand"});
  const Sufxml::Stapuitkomst gelezen = Sufxml::ribx_inlezen(pad, x);
  ASSERT_TRUE(gelezen.gelukt);
  EXPECT_EQ(gelezen.info.at(0), "Omdat RIBX bestanden erg lang zijn, worden de inhoud niet getoond");
  const std::string doel = omgeving.pad("a.RIBX/X.RIB");

  std::vector<std::string> vragen;
  const auto antwoord = [&vragen](bool ja) {
    return [&vragen, ja](const std::string& v) {
      vragen.push_back(v);
      return ja;
    };
  };
  ASSERT_TRUE(Sufxml::rib_schrijven(pad, x, antwoord(false)).gelukt);
  EXPECT_TRUE(vragen.empty());
  const std::string eerst = lees_bestand(doel);
  EXPECT_TRUE(eerst.starts_with("*ALGE|SUFRIB2.1"));
  EXPECT_TRUE(eerst.ends_with("\r\n"));

  // An existing file: asked; no keeps it, yes replaces it and keeps the old one as .BAK.
  schrijf_bestand(doel, "oud\r\n");
  EXPECT_FALSE(Sufxml::rib_schrijven(pad, x, antwoord(false)).gelukt);
  EXPECT_EQ(lees_bestand(doel), "oud\r\n");
  EXPECT_EQ(vragen, std::vector<std::string>{doel + " bestaat al. Overschrijven?"});
  ASSERT_TRUE(Sufxml::rib_schrijven(pad, x, antwoord(true)).gelukt);
  EXPECT_EQ(lees_bestand(doel), eerst);
  EXPECT_EQ(lees_bestand(omgeving.pad("a.RIBX/X.BAK")), "oud\r\n");

  // The file open in the tree is refused and keeps its bytes.
  Module1::state().huidig_inspectiebestand = doel;
  const auto open = Sufxml::rib_schrijven(pad, x, antwoord(true));
  EXPECT_FALSE(open.gelukt);
  EXPECT_EQ(open.meldingen.at(0), "Dit bestand is geopend in het inspectievenster: " + doel);
  EXPECT_EQ(lees_bestand(doel), eerst);
  Module1::state().huidig_inspectiebestand.clear();

  // A read-only target is refused after the question, as every writer refuses it: the path once,
  // the reason in the user's language, the file and its bits untouched, no backup.
  platform::programmamap_instellen(KV_DATA_DIR);
  std::filesystem::remove(omgeving.pad("a.RIBX/X.BAK"));
  ::chmod(doel.c_str(), 0444);
  const auto alleen_lezen = Sufxml::rib_schrijven(pad, x, antwoord(true));
  EXPECT_FALSE(alleen_lezen.gelukt);
  EXPECT_EQ(alleen_lezen.meldingen,
            std::vector<std::string>{"RIB niet geschreven: " + doel + ": Het bestand of zijn map is alleen-lezen; er is niets geschreven"});
  EXPECT_EQ(lees_bestand(doel), eerst);
  EXPECT_FALSE(std::filesystem::exists(omgeving.pad("a.RIBX/X.BAK")));
  ::chmod(doel.c_str(), 0644);

  // Broken XML is named with its line; what was read before stays.
  schrijf_bestand(pad, ribx(zb(pijp()) + "<ZB><AAA>x</ZC>\r\n"));
  const auto kapot = Sufxml::ribx_inlezen(pad, x);
  EXPECT_FALSE(kapot.gelukt);
  ASSERT_EQ(kapot.meldingen.size(), 1u);
  EXPECT_TRUE(kapot.meldingen[0].starts_with("Geen goede XML: " + pad + ", regel 15: ")) << kapot.meldingen[0];
  // Empty, no blocks: nothing written.
  schrijf_bestand(pad, "");
  EXPECT_FALSE(Sufxml::ribx_inlezen(pad, x).gelukt);
  schrijf_bestand(pad, ribx(""));
  ASSERT_TRUE(Sufxml::ribx_inlezen(pad, x).gelukt);
  std::filesystem::remove(doel);
  EXPECT_EQ(Sufxml::rib_schrijven(pad, x, antwoord(true)).meldingen, std::vector<std::string>{"Geen riool of put in RIBX-bestand: " + pad});
  EXPECT_FALSE(std::filesystem::exists(doel));
}

}  // namespace

// A GML point of more decimals than the RIB's two is rounded and named with its whole value; one
// of two decimals or fewer is not named.
TEST(RibxLezen, EenAfgerondPuntWordtGenoemd) {
  testsupport::programmameldingen_laden();
  const auto punt = [](const std::string& pos) { return "<AAE><gml:Point xmlns:gml=\"http://www.opengis.net/gml\"><gml:pos>" + pos + "</gml:pos></gml:Point></AAE>\r\n"; };
  const auto r = ribx_regels_van(ribx("<ZB_A>\r\n" + pijp(punt("1000.125 2000.5")) + "</ZB_A>\r\n"));
  ASSERT_GE(r.regels.size(), 2u);
  EXPECT_EQ(Module1::bijsnijden(ribx_veld(r.regels[1], 4)), "1000.13/2000.50");
  EXPECT_NE(std::find(r.info.begin(), r.info.end(),
                      Module1::schermmelding(532) + "AAE 1000.125/2000.5" + Module1::schermmelding(533) + "1000.13/2000.50: R1"),
            r.info.end())
      << testing::PrintToString(r.info);
  const auto kort = ribx_regels_van(ribx("<ZB_A>\r\n" + pijp(punt("1000.12 2000.5")) + "</ZB_A>\r\n"));
  EXPECT_FALSE(std::any_of(kort.info.begin(), kort.info.end(), [](const std::string& i) { return i.ends_with(": R1"); }))
      << testing::PrintToString(kort.info);
}

// What the info list tells of a RIBX read back is written beside the RIB as text, which the list
// names; the findings of the other program's file among it.
TEST(RibxLezen, DeInfoStaatOokNaastDeRib) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::string pad = omgeving.pad("ander.RIBX");
  schrijf_bestand(pad, lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/ander_programma.RIBX"));
  Sufxml::Ribxinhoud x;
  ASSERT_TRUE(Sufxml::ribx_inlezen(pad, x).gelukt);
  const Sufxml::Stapuitkomst geschreven = Sufxml::rib_schrijven(pad, x, {});
  ASSERT_TRUE(geschreven.gelukt);
  const std::string tekstbestand = omgeving.pad("ander_RIB.TXT");
  ASSERT_FALSE(geschreven.info.empty());
  EXPECT_EQ(geschreven.info.back(), Module1::schermmelding(345) + tekstbestand);
  std::vector<std::string> regels;
  Module1::regels_doorlopen(lees_bestand(tekstbestand), [&regels](int64_t, std::string_view r) { regels.emplace_back(r); });
  ASSERT_EQ(regels.size(), geschreven.info.size());
  EXPECT_EQ(regels[0], omgeving.pad("ander.RIB"));
  for (size_t i = 1; i < regels.size(); ++i) EXPECT_EQ(regels[i], geschreven.info[i - 1]);
  EXPECT_TRUE(std::any_of(regels.begin(), regels.end(), [](const std::string& r) { return r.find("AAG 142790.4/483601.255") != std::string::npos; }));
}
