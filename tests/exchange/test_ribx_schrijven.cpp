#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "exchange/veldinvoer.h"
#include "core/bestand_lezen.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/tekst.h"
#include "exchange/ribx_schrijven.h"
#include "exchange/sufxml_stappen.h"
#include "exchange/xml_schrijver.h"
#include "platform/cp1252.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// A record with `aantal` fields after its tag, the given ones filled, the others blank.
std::string record(const std::string& tag, size_t aantal, const std::map<size_t, std::string>& velden) {
  std::string s = tag;
  for (size_t i = 0; i < aantal; ++i) {
    const auto it = velden.find(i);
    s += "|" + (it == velden.end() ? std::string("  ") : it->second);
  }
  return s;
}
std::string ribx_kop(const std::map<size_t, std::string>& v = {}) { return record("*ALGE", 11, v); }
std::string rioo(const std::string& id, std::map<size_t, std::string> v = {}) {
  v[0] = id;
  v[0].resize(30, ' ');  // the reference at characters 7 to 36, where the .RMB index reads it
  if (!v.count(3)) v[3] = id + "-1";
  if (!v.count(5)) v[5] = id + "-2";
  return record("*RIOO", 48, v);
}
std::string ribx_put(const std::string& id, std::map<size_t, std::string> v = {}) {
  v[0] = id;
  return record("*PUT", 39, v);
}
std::string ribx_waar(const std::string& ref, const std::string& letter, std::map<size_t, std::string> v = {}) {
  v[1] = letter;
  v[4] = ref;
  return record("*WAAR", 18, v);
}
// A measurement record laid out as the slope viewer writes it.
std::string mrio(const std::string& afstand, const std::string& ref, const std::string& waarde) {
  std::string s = "*MRIO|" + afstand + "  |2|" + Module1::bijsnijden(ref);
  s.resize(47, ' ');
  s += "|  |  |      |      |     |2011-09-28|           |C|B|" + waarde + "|-3 |";
  s.resize(270, ' ');
  return s;
}

std::string ribx_van(const std::vector<std::string>& regels, const std::string& rmb = {}) {
  return Sufxml::ribx_maken(regels, rmb).inhoud;
}

TEST(RibxSchrijven, ProloogEnKopblokZoalsVastgelegd) {
  testsupport::programmameldingen_laden();
  const std::string uit = ribx_van({});
  EXPECT_EQ(uit,
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
            "<!-- File Header -->\r\n"
            "<DATA xmlns:nl= \"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"file:EN13508.xsd\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:gml=\"http://www.opengis.net/gml\">\r\n"
            "<ZA>\r\n<A1>ISO 8859-1:1998</A1>\r\n<A2>nl</A2>\r\n<A3>|</A3>\r\n<A4>.</A4>\r\n<A5>\"</A5>\r\n<A6>nl.2013.1</A6>\r\n</ZA>\r\n"
            "</DATA>\r\n");
  QXmlStreamReader r(QByteArray::fromStdString(uit));
  while (!r.atEnd()) r.readNext();
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
}

TEST(RibxSchrijven, StrengZonderWaarnemingenEnSplitsingBijAndereKnoop) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::string k = ribx_kop({{1, "Gemeente"}, {10, "A12.RMB@"}});
  const std::vector<std::string> regels = {
      k,
      rioo("R1"),
      ribx_waar("R1", "1", {{5, "BAF"}}),
      rioo("R2", {{2, "10.5/20.25"}}),
      rioo("R3"),
      ribx_waar("R3", "1", {{5, "BAA"}}),
      ribx_waar("R3", "2", {{5, "BAB"}}),
      ribx_waar("R3", "2", {{5, "BAC"}}),
      "$RIOO|weg",
      "*ALGB|anders",
  };
  const std::string rmb = k + "\r\n" + rioo("R3") + "\r\n" + mrio(" 01.00", "R3", "      1234") + "\r\n";
  const Sufxml::Ribx x = Sufxml::ribx_maken(regels, rmb);
  const auto rioolblok = [](const std::string& id, const std::string& aab, const std::string& extra = {}) {
    std::string s = "<ZB>\r\n<AAA>" + id + "</AAA>\r\n";
    if (!aab.empty()) s += "<AAB>" + aab + "</AAB>\r\n";
    s += extra + "<AAD>" + id + "-1</AAD>\r\n<AAF>" + id + "-2</AAF>\r\n<AAM>Gemeente</AAM>\r\n";
    // a header that names no coding system gives the RIB's own; ABR is the video format, which
    // the RIB does not hold: the measurement file's name has no element
    return s + "<ABA>RIBX1.0</ABA>\r\n<ABB>SUFRIB2.1</ABB>\r\n";
  };
  const auto wzc = [](const std::string& a) { return "<ZC>\r\n<A>" + a + "</A>\r\n</ZC>\r\n"; };
  EXPECT_NE(x.inhoud.find("</ZA>\r\n" + rioolblok("R1", "R1-1") + wzc("BAF") + "</ZB>\r\n" + rioolblok("R2", "", "<AAC>10.5|20.25</AAC>\r\n") +
                          "</ZB>\r\n" + rioolblok("R3", "R3-1") + wzc("BAA") + "</ZB>\r\n" + rioolblok("R3", "R3-2") + wzc("BAB") +
                          wzc("BAC") + "<ZC>\r\n<A>BZA</A>\r\n<B>C</B>\r\n<D>      1234</D>\r\n<I> 01.00  </I>\r\n</ZC>\r\n</ZB>\r\n</DATA>\r\n"),
            std::string::npos)
      << x.inhoud;
  EXPECT_EQ(Sufxml::tellingen_tekst(x.tellingen),
            "Geschreven rioolheaders in RIBX: 2\r\nGeschreven rioolheaders in RIBX voor tegeninspectie e.d. 1\r\n"
            "geschreven_riool_headers_zonder_waarnemingen_in_RIBX 1\r\nGeschreven putheaders in RIBX 0\r\n"
            "Geschreven rioolmetingen in RIBX 1\r\nGeschreven putmetingen in RIBX 0");
  EXPECT_EQ(x.laatst_gemeten, "R3");
  EXPECT_EQ(x.zonder_element, std::vector<std::string>{Module1::schermmelding(408) + "A12.RMB"});

  // A start node in the pipe record starts the first block; the block of the observations from
  // the other end starts at that end, from which they measure.
  const std::string vast = ribx_van({k, rioo("R", {{1, "BEGIN"}}), ribx_waar("R", "1"), ribx_waar("R", "2")});
  EXPECT_EQ(std::count(vast.begin(), vast.end(), '\n'), std::count(vast.begin(), vast.end(), '\r'));
  const size_t eerste = vast.find("<AAB>BEGIN</AAB>"), tweede = vast.find("<AAB>R-2</AAB>");
  EXPECT_NE(eerste, std::string::npos) << vast;
  EXPECT_NE(tweede, std::string::npos) << vast;
  EXPECT_LT(eerste, tweede);
  EXPECT_EQ(vast.find("<AAB>BEGIN</AAB>", eerste + 1), std::string::npos);
}

TEST(RibxSchrijven, WaarnemingElementen) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* naam;
    std::map<size_t, std::string> velden;
    std::string zc;
  };
  const std::vector<Geval> gevallen = {
      {"alles leeg", {}, "<ZC>\r\n</ZC>\r\n"},
      {"nummer zonder teken", {{3, "7"}}, "<ZC>\r\n<J>C|7</J>\r\n</ZC>\r\n"},
      {"begin met nummer", {{2, "A"}, {3, "7"}}, "<ZC>\r\n<J>A|7</J>\r\n</ZC>\r\n"},
      {"teken zonder nummer", {{2, "B"}}, "<ZC>\r\n</ZC>\r\n"},
      {"alleen videotijd", {{13, "00:01:02"}}, "<ZC>\r\n<N>|00:01:02</N>\r\n</ZC>\r\n"},
      {"alleen videobestand", {{16, "f.mpg"}}, "<ZC>\r\n<N>f.mpg|</N>\r\n</ZC>\r\n"},
      {"alle velden in hun volgorde",
       {{0, "1.50"}, {5, "BAB"}, {6, "A"}, {7, "B"}, {8, "5"}, {9, "6"}, {10, "03"}, {11, "09"}, {12, "J"}, {14, "f.jpg"}, {15, "x"}, {17, "C"}},
       "<ZC>\r\n<A>BAB</A>\r\n<B>A</B>\r\n<C>B</C>\r\n<D>5</D>\r\n<E>6</E>\r\n<F>x</F>\r\n<G>03</G>\r\n<H>09</H>\r\n<I>1.50</I>\r\n"
       "<K>J</K>\r\n<M>f.jpg</M>\r\n<nl:O>C</nl:O>\r\n</ZC>\r\n"},
      {"putonderdeel", {{1, "A"}}, "<ZC>\r\n<ZZB>A</ZZB>\r\n</ZC>\r\n"},
      // a NUL is a blank, as every writer writes it: a remark of a NUL alone is none
      {"opmerking van een NUL", {{15, std::string(1, '\0')}}, "<ZC>\r\n</ZC>\r\n"},
      {"NUL in een opmerking", {{15, std::string("a\0b", 3)}}, "<ZC>\r\n<F>a b</F>\r\n</ZC>\r\n"},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    std::map<size_t, std::string> v = g.velden;
    v[4] = "P";
    const std::string uit = ribx_van({ribx_kop(), ribx_put("P"), record("*WAAR", 18, v)});
    EXPECT_NE(uit.find(g.zc + "</ZB>"), std::string::npos) << uit;
  }
  // The fields without an element (the coordinate and the three reserves) are named with their
  // whole value, never dropped in silence.
  {
    const Sufxml::Ribx x = Sufxml::ribx_maken(
        {ribx_kop(), ribx_put("P"), record("*WAAR", 22, {{0, "2.50"}, {4, "P"}, {5, "DAA"}, {18, "155.2/462.1"}, {21, std::string(40, 'x')}})}, {});
    const std::string voor = Module1::schermmelding(323) + Module1::schermmelding(538) + "P" + Module1::schermmelding(539) + "2.50" +
                             Module1::schermmelding(540) + "DAA ";
    EXPECT_EQ(x.zonder_element, (std::vector<std::string>{voor + "waar_coordinaat: 155.2/462.1", voor + "waar_reserve22: " + std::string(40, 'x')}));
    EXPECT_EQ(x.inhoud.find("155.2"), std::string::npos);
  }
  // A short observation line (fewer fields) reads its missing fields as empty.
  EXPECT_NE(ribx_van({ribx_kop(), ribx_put("P"), "*WAAR|1.00| | |  |P"}).find("<ZC>\r\n<I>1.00</I>\r\n</ZC>\r\n"), std::string::npos);
  // A pipe observation's node letter is its block's start node, not an element of its own.
  EXPECT_EQ(ribx_van({ribx_kop(), rioo("R"), ribx_waar("R", "1")}).find("<ZZB>"), std::string::npos);
}

TEST(RibxSchrijven, ZRegel) {
  testsupport::programmameldingen_laden();
  struct Geval {
    const char* code;
    const char* opmerking;
    const char* uit;
  };
  const std::vector<Geval> gevallen = {
      {"Z", "x \"AAL: onder de weg \" y", "Z|onder de weg"},
      {"ZX", "\"AAL:a\" \"AAL:b\"", "ZX|a"},
      {"Z", "geen uitleg", "Z"},
      {"Z", "\"AAL zonder dubbele punt", "Z"},
      {"Z", "\"AAL: zonder aanhalingsteken", "Z"},
      {"B", "\"AAL:uitleg\"", "B"},
      {"z", "\"AAL:uitleg\"", "z"},
      {"Z", "\"aal:uitleg\"", "Z"},
      {"Z", "XAALX:binnen een woord\"", "Z|binnen een woord"},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(Sufxml::z_regel("AAL", g.code, g.opmerking), g.uit) << g.code << " " << g.opmerking;
}

TEST(RibxSchrijven, PutblokEnOpmerkingen) {
  testsupport::programmameldingen_laden();
  const std::string leeg = ribx_van({ribx_kop(), ribx_put("")});
  // a header that names no coding system gives the RIB's own
  EXPECT_NE(leeg.find("</ZA>\r\n<ZB>\r\n<CBA>RIBX1.0</CBA>\r\n<CBB>SUFRIB2.1</CBB>\r\n</ZB>\r\n</DATA>"), std::string::npos) << leeg;
  const std::string p = ribx_van({ribx_kop({{9, "AB"}}), ribx_put("P1", {{1, "123456.78/456789.01"}, {21, "ZX"}, {29, "600"}, {8, "T1"}, {37, "CD \"CCD: gres\""}})});
  EXPECT_NE(p.find("<ZB>\r\n<CAA>P1</CAA>\r\n<CAB>123456.78|456789.01</CAB>\r\n<CBA>RIBX1.0</CBA>\r\n<CBB>SUFRIB2.1</CBB>\r\n"
                   "<CCD>ZX|gres</CCD>\r\n<CCQ>600</CCQ>\r\n<CDE>AB CD &quot;CCD: gres&quot;</CDE>\r\n"
                   "<nl:CZA>T1</nl:CZA>\r\n</ZB>"),
            std::string::npos)
      << p;
  // The pipe's remark text: the header comment and the pipe remark, or either alone.
  const auto ade = [](const std::string& commentaar, const std::string& opmerking) {
    std::map<size_t, std::string> a, r;
    if (!commentaar.empty()) a[9] = commentaar;
    if (!opmerking.empty()) r[45] = opmerking;
    return ribx_van({ribx_kop(a), rioo("R", r)});
  };
  EXPECT_NE(ade("AB", "CD").find("<ADE>AB CD</ADE>\r\n<ADF>AB</ADF>\r\n"), std::string::npos);
  EXPECT_NE(ade("", "CD").find("<ADE>CD</ADE>\r\n</ZB>"), std::string::npos);
  EXPECT_NE(ade("AB", "").find("<ADE>AB</ADE>\r\n<ADF>AB</ADF>\r\n"), std::string::npos);

  // The header's coding standard, the manhole's atmosphere and cover level go along; the sort
  // marks of a header are no comment, wherever an older sort put them.
  const std::string merk = "@" + std::string(58, ' ') + "@";
  for (const std::string& commentaar : {merk, std::string(59, ' ') + "@", std::string("@")}) {
    SCOPED_TRACE(commentaar);
    const std::string n = ribx_van({ribx_kop({{3, "NEN3399"}, {9, commentaar}}), rioo("R", {{45, "rem"}}), ribx_put("P", {{36, "A"}, {38, "1.25"}, {37, "CD"}})});
    EXPECT_NE(n.find("<ABB>NEN3399</ABB>"), std::string::npos);
    EXPECT_NE(n.find("<ADE>rem</ADE>\r\n</ZB>"), std::string::npos) << n;
    EXPECT_NE(n.find("<CBB>NEN3399</CBB>"), std::string::npos);
    EXPECT_NE(n.find("<CAS>1.25</CAS>\r\n<CBA>RIBX1.0</CBA>"), std::string::npos) << n;
    EXPECT_NE(n.find("<CDD>A</CDD>\r\n<CDE>CD</CDE>"), std::string::npos) << n;
  }
  // A file of manholes alone: the header comment stands before each remark, where the RIBX puts
  // it, and the info list says it has no element of its own; with a pipe, ADF holds it.
  const std::vector<std::string> putten = {ribx_kop({{9, "tekst" + std::string(54, ' ') + "@"}}), ribx_put("P", {{36, "A"}, {38, "1.25"}, {37, "CD"}}),
                                           ribx_put("Q", {{37, "EF"}})};
  const Sufxml::Ribx t = Sufxml::ribx_maken(putten, {});
  EXPECT_NE(t.inhoud.find("<CAS>1.25</CAS>\r\n<CBA>RIBX1.0</CBA>"), std::string::npos) << t.inhoud;
  EXPECT_NE(t.inhoud.find("<CDD>A</CDD>\r\n<CDE>tekst CD</CDE>\r\n</ZB>"), std::string::npos) << t.inhoud;
  EXPECT_NE(t.inhoud.find("<CDE>tekst EF</CDE>\r\n</ZB>"), std::string::npos) << t.inhoud;
  EXPECT_EQ(t.zonder_element, std::vector<std::string>{"Commentaar van de kop heeft in RIBX zonder strengen geen eigen element; het staat "
                                                       "voor de opmerking (CDE) van elke put: tekst"});
  std::vector<std::string> met_streng = putten;
  met_streng.insert(met_streng.begin() + 1, rioo("R"));
  EXPECT_TRUE(Sufxml::ribx_maken(met_streng, {}).zonder_element.empty());
}

// Our RIBX of every real field file, element by element, against the lists of the published
// RIBX documentation: in a ZB the header codes of EN 13508-2 as the documentation takes them over
// (their 2011 additions AAT-AAV, ABR-ABT, CAS, CBR-CBT included, the codes it lists as obsolete
// left out: AAS, ACO-ACS and CCU, replaced by nl:AZA-nl:AZH and CAS, and ADF) and the national
// codes nl:AZA-nl:AZH and nl:CZA-nl:CZE; in a ZC the observation's
// elements (characterisation 3 is nl:O), or, in a ZC of a measurement (A: BZA, DZA), the
// measurement's (nl:P, nl:Q, nl:R its height, width and radial distance). Besides them the file's
// own structure and ZZB, the manhole component of this program's manhole observations, and the
// one element the README names as kept of the SUF-RIB era: ADF.
TEST(RibxSchrijven, ElementenStaanInDeRibxLijsten) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::set<std::string> structuur = {"DATA", "ZA", "ZB", "ZC", "A1", "A2", "A3", "A4", "A5", "A6"};
  std::set<std::string> ribx_kop = {"ADF"};
  for (const char* e : {"AAA", "AAB", "AAC", "AAD", "AAE", "AAF", "AAG", "AAH", "AAI", "AAJ", "AAK", "AAL", "AAM", "AAN", "AAO",
                        "AAP", "AAQ", "AAT", "AAU", "AAV", "ABA", "ABB", "ABC", "ABE", "ABF", "ABG", "ABH", "ABI", "ABJ",
                        "ABK", "ABL", "ABM", "ABN", "ABO", "ABP", "ABQ", "ABR", "ABS", "ABT", "ACA", "ACB", "ACC", "ACD", "ACE",
                        "ACF", "ACG", "ACH", "ACI", "ACJ", "ACK", "ACL", "ACM", "ACN", "ADA", "ADB", "ADC", "ADE",
                        "nl:AZA", "nl:AZB", "nl:AZC", "nl:AZD", "nl:AZE", "nl:AZF", "nl:AZG", "nl:AZH",
                        "CAA", "CAB", "CAJ", "CAL", "CAM", "CAN", "CAO", "CAP", "CAQ", "CAR", "CAS", "CBA", "CBB", "CBC", "CBD",
                        "CBE", "CBF", "CBG", "CBH", "CBI", "CBJ", "CBK", "CBL", "CBM", "CBN", "CBO", "CBP", "CBR", "CBS", "CBT",
                        "CCA", "CCB", "CCC", "CCD", "CCG", "CCK", "CCL", "CCM", "CCN", "CCO",
                        "CCP", "CCQ", "CCR", "CCS", "CCT", "CDA", "CDB", "CDC", "CDD", "CDE",
                        "nl:CZA", "nl:CZB", "nl:CZC", "nl:CZD", "nl:CZE"})
    ribx_kop.insert(e);
  const std::set<std::string> waarneming = {"I", "J", "A", "B", "C", "D", "E", "G", "H", "K", "N", "M", "F", "nl:O", "ZZB"};
  const std::set<std::string> meting = {"I", "A", "B", "D", "G", "H", "N", "M", "F", "nl:P", "nl:Q", "nl:R"};
  int n = 0;
  for (const std::string& bron : exchange_test::veldinvoer()) {
    SCOPED_TRACE(bron);
    const std::string rib = omgeving.pad("veld" + std::to_string(++n) + "/" + std::filesystem::path(bron).filename().string());
    const std::string voor = lees_bestand(bron);
    schrijf_bestand(rib, voor);
    const Sufxml::Stapuitkomst gesorteerd = Sufxml::rib_sorteren(rib);
    if (!gesorteerd.gelukt) {
      EXPECT_EQ(exchange_test::weigering_fout(bron, rib, voor, gesorteerd), "");
      continue;
    }
    const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(rib);
    EXPECT_TRUE(gelezen.gelukt);
    if (!gelezen.gelukt) continue;
    const long long objecten = std::count_if(gelezen.info.begin(), gelezen.info.end(), [](const std::string& r) {
      return r.starts_with("*RIO") || r.starts_with("*PUT");
    });
    const std::string ribx = Sufxml::ribx_maken(gelezen.info, lees_bestand(Module1::rmb_naam(bron))).inhoud;
    QXmlStreamReader x(QByteArray::fromStdString(ribx));
    std::map<std::string, long long> buiten;
    long long elementen = 0, metingen = 0;
    std::vector<std::string> pad;       // the open elements
    std::vector<std::string> zc;        // the elements of the ZC open
    std::string code;                   // its A
    while (!x.atEnd()) {
      const auto t = x.readNext();
      if (t == QXmlStreamReader::StartElement) {
        ++elementen;
        const std::string naam = x.qualifiedName().toString().toStdString();
        const std::string ouder = pad.empty() ? std::string() : pad.back();
        if (ouder == "ZC") zc.push_back(naam);
        else if (ouder == "ZB") {
          if (naam != "ZC" && !ribx_kop.count(naam)) ++buiten["ZB " + naam];
        } else if (!structuur.count(naam)) {
          ++buiten[ouder + " " + naam];
        }
        if (naam == "A" && ouder == "ZC") code = x.readElementText().toStdString();
        else pad.push_back(naam);
      } else if (t == QXmlStreamReader::EndElement) {
        if (pad.back() == "ZC") {
          const bool is_meting = code == "BZA" || code == "DZA";
          metingen += is_meting;
          for (const std::string& e : zc)
            if (!(is_meting ? meting : waarneming).count(e)) ++buiten[(is_meting ? "meting " : "waarneming ") + e];
          zc.clear();
          code.clear();
        }
        pad.pop_back();
      }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_GT(elementen, objecten);
    EXPECT_TRUE(buiten.empty()) << testing::PrintToString(buiten);
    std::cout << bron << ": " << elementen << " elementen, " << metingen << " metingen, " << buiten.size() << " namen buiten de lijsten\n";
  }
  EXPECT_GT(n, 0);
}

// An observation line goes only into the block of the object it names; every other one is left
// out, listed with its object, distance and code, and counted in the closing box.
TEST(RibxSchrijven, WaarnemingAlleenInHaarEigenBlok) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::vector<std::string> regels = {
      ribx_kop(),
      ribx_waar("WEES", "1", {{0, "0.50"}, {5, "BAA"}}),  // before the first object, as the sort puts it
      rioo("R1"),
      ribx_waar("r1", "1", {{5, "BAB"}}),                 // letter case counts: no object's
      "%" + ribx_waar("R1", "1", {{5, "BAD"}}).substr(1), // corrected in the viewer: the observation as it stands
      "$" + ribx_waar("R1", "1", {{5, "BAE"}}).substr(1), // deleted
      ribx_waar("WEES", "1", {{0, "2.00"}, {5, "BAC"}}),  // under R1, but R1 is not its object
      ribx_waar("P1", "A", {{0, "3.00"}, {5, "DAA"}}),    // under R1, its own manhole comes later
      ribx_put("P1"),
      ribx_waar("P1", "B", {{5, "DAB"}}),
  };
  const Sufxml::Ribx x = Sufxml::ribx_maken(regels, {});
  EXPECT_EQ(x.weggelaten, (std::vector<std::string>{"Waarneming zonder streng of put, niet in RIBX: WEES afstand 0.50 code BAA",
                                                    "Waarneming zonder streng of put, niet in RIBX: r1 afstand  code BAB",
                                                    "Waarneming zonder streng of put, niet in RIBX: WEES afstand 2.00 code BAC",
                                                    "Waarneming niet onder haar streng of put, niet in RIBX: P1 afstand 3.00 code DAA"}));
  EXPECT_EQ(x.tellingen.waarnemingsblokken, 2);
  EXPECT_EQ(x.tellingen.wezen, 3);
  EXPECT_EQ(x.tellingen.misplaatst, 1);
  for (const char* weg : {"BAA", "BAB", "BAC", "DAA", "BAE"}) EXPECT_EQ(x.inhoud.find(std::string("<A>") + weg), std::string::npos) << weg;
  EXPECT_NE(x.inhoud.find("<A>BAD</A>"), std::string::npos);
  EXPECT_NE(x.inhoud.find("<A>DAB</A>\r\n<ZZB>B</ZZB>"), std::string::npos);
  const std::string box = Sufxml::tellingen_tekst(x.tellingen);
  EXPECT_NE(box.find("Geschreven putmetingen in RIBX 0\r\nWaarnemingen zonder streng of put, niet in RIBX: 3\r\n"
                     "Waarnemingen niet onder hun streng of put, niet in RIBX: 1"),
            std::string::npos)
      << box;
}

TEST(RibxSchrijven, MetingenUitHetRmb) {
  testsupport::programmameldingen_laden();
  const std::string k = ribx_kop();
  const std::vector<std::string> regels = {k, rioo("R1"), rioo("R2"), rioo("R3")};
  const std::string rmb = k + "\r\n" + rioo("R1") + "\r\n" + mrio(" 01.00", "R1", "         1") + "\r\n" +  //
                          rioo("R1") + "\r\n" + mrio(" 02.00", "R1", "         2") + "\r\n" +             // R1 again: this one counts
                          rioo("R3") + "\r\n";                                                               // ends on its header
  const Sufxml::Ribx x = Sufxml::ribx_maken(regels, rmb);
  EXPECT_EQ(x.inhoud.find("<I> 01.00  </I>"), std::string::npos);
  EXPECT_NE(x.inhoud.find("<AAA>R1</AAA>"), std::string::npos);
  EXPECT_NE(x.inhoud.find("<D>         2</D>\r\n<I> 02.00  </I>\r\n</ZC>\r\n</ZB>\r\n<ZB>\r\n<AAA>R2"), std::string::npos) << x.inhoud;
  EXPECT_EQ(x.tellingen.rioolmetingen, 2);  // R1, and R3 whose header stands last
  EXPECT_EQ(x.laatst_gemeten, "R3");
  // A manhole measurement and a short record: the fields it lacks read empty.
  const std::string mput = ribx_van({k, rioo("R1")}, rioo("R1") + "\r\n*MPUT| 3.00|a|b|G|H|P|Q|R|c|d|B|e|D\r\n*MRIO| 4.00\r\n");
  EXPECT_NE(mput.find("<ZC>\r\n<A>DZA</A>\r\n<B>B</B>\r\n<D>D</D>\r\n<G>G</G>\r\n<H>H</H>\r\n<I> 3.00</I>\r\n<nl:P>P</nl:P>\r\n"
                      "<nl:Q>Q</nl:Q>\r\n<nl:R>R</nl:R>\r\n</ZC>\r\n<ZC>\r\n<A>BZA</A>\r\n<I> 4.00</I>\r\n</ZC>\r\n</ZB>"),
            std::string::npos)
      << mput;
}

TEST(RibxSchrijven, TekensKomenOngeschondenTerug) {
  testsupport::programmameldingen_laden();
  const std::string opmerking = "a & b < c \xE9 \x80 \"q\"";  // Windows-1252: é and the euro sign
  const std::string uit = ribx_van({ribx_kop(), ribx_put("P", {{37, opmerking + "\x01"}})});
  EXPECT_NE(uit.find("<CDE>a &amp; b &lt; c \xE9 &#8364; &quot;q&quot; </CDE>"), std::string::npos) << uit;
  QXmlStreamReader r(QByteArray::fromStdString(uit));
  QString cde, codering;
  while (!r.atEnd()) {
    const auto t = r.readNext();
    if (t == QXmlStreamReader::StartDocument) codering = r.documentEncoding().toString();
    if (t == QXmlStreamReader::StartElement && r.name() == u"CDE") cde = r.readElementText();
  }
  ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
  EXPECT_EQ(cde, platform::cp1252_naar_unicode(opmerking) + u' ');  // the control character a blank
  EXPECT_EQ(codering, u"ISO-8859-1");
}

TEST(RibxSchrijven, AlleenDeExtensieVanDeBestandsnaamVerandert) {
  testsupport::programmameldingen_laden();
  EXPECT_EQ(Sufxml::ribx_naam("/d/x.rib"), "/d/x.RIBX");
  EXPECT_EQ(Sufxml::ribx_naam("/d/a.RIB/x.RIB"), "/d/a.RIB/x.RIBX");
  EXPECT_EQ(Sufxml::ribx_naam("/d.RIB/x"), "/d.RIB/x.RIBX");
}

TEST(RibxSchrijven, StappenOpBestanden) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const std::string map = omgeving.pad("a.RIB");  // a folder whose name ends like the file's
  std::filesystem::create_directories(map);
  const std::string rib = map + "/x.rib";
  schrijf_bestand(rib, ribx_kop() + "\r\n" + rioo("R1") + "\r\n" + ribx_put("P1") + "\r\n");
  schrijf_bestand(map + "/x.RMB", ribx_kop() + "\r\n" + rioo("R1") + "\r\n" + mrio(" 01.00", "R1", "         5") + "\r\n");

  const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(rib);
  ASSERT_TRUE(gelezen.gelukt);
  EXPECT_EQ(gelezen.info.size(), 3u);
  EXPECT_EQ(gelezen.meldingen, std::vector<std::string>{"Gevonden riool ID's in RIB-bestand: 1\r\nGevonden put ID's in RIB-bestand: 1"});
  std::string titel;
  const Sufxml::Stapuitkomst geschreven = Sufxml::ribx_schrijven(rib, gelezen.info, titel);
  ASSERT_TRUE(geschreven.gelukt);
  EXPECT_EQ(titel, "R1");
  const std::string ribx = lees_bestand(map + "/x.RIBX");
  EXPECT_NE(ribx.find("<D>         5</D>"), std::string::npos);
  EXPECT_NE(geschreven.meldingen.at(0).find("Geschreven rioolmetingen in RIBX 1"), std::string::npos);

  // Refused: another extension, lines ending in LF alone, an .RMB so; the RIBX stays as it was.
  EXPECT_EQ(Sufxml::rib_inlezen(map + "/x.txt").meldingen, std::vector<std::string>{"Geen RIB bestand"});
  const std::string lf = omgeving.pad("lf.RIB");
  schrijf_bestand(lf, ribx_kop() + "\n" + rioo("R1") + "\n");
  EXPECT_EQ(Sufxml::rib_inlezen(lf).meldingen, std::vector<std::string>{"Regeleinden zijn geen CR LF: " + lf});
  schrijf_bestand(map + "/x.RMB", ribx_kop() + "\n" + rioo("R1") + "\n");
  const Sufxml::Stapuitkomst rmb_lf = Sufxml::ribx_schrijven(rib, gelezen.info, titel);
  EXPECT_FALSE(rmb_lf.gelukt);
  EXPECT_NE(rmb_lf.meldingen.at(0).find("Regeleinden zijn geen CR LF: "), std::string::npos);
  EXPECT_EQ(lees_bestand(map + "/x.RIBX"), ribx);
  // An empty file has no header line: it is no RIB.
  schrijf_bestand(omgeving.pad("leeg.RIB"), "");
  const Sufxml::Stapuitkomst leeg = Sufxml::rib_inlezen(omgeving.pad("leeg.RIB"));
  EXPECT_FALSE(leeg.gelukt);
  EXPECT_TRUE(leeg.meldingen.at(0).starts_with("Geen SUF-RIB- of RIBX-bestand")) << leeg.meldingen.at(0);
  // A RIBX that cannot be written is named, and no part of it is left.
  const Sufxml::Stapuitkomst weg = Sufxml::ribx_schrijven(omgeving.pad("geen/map/y.RIB"), gelezen.info, titel);
  EXPECT_FALSE(weg.gelukt);
  EXPECT_NE(weg.meldingen.at(0).find(omgeving.pad("geen/map/y.RIBX")), std::string::npos);
}

// Every field file, sorted and exported: each pipe and manhole gets its block, each observation
// and each measurement after its pipe's last header in the .RMB a ZC.
TEST(RibxSchrijven, Veldbestanden) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  for (const std::string& naam : exchange_test::veldinvoer()) {
    SCOPED_TRACE(naam);
    const std::string rib = testsupport::kopieer_veldbestand(naam, omgeving.pad("veld"));
    const std::string voor = lees_bestand(rib);
    std::string rmb;
    const std::string rmb_bron = Module1::rmb_naam(naam);
    if (std::filesystem::exists(rmb_bron)) {
      rmb = lees_bestand(rmb_bron);
      schrijf_bestand(Module1::rmb_naam(rib), rmb);
    }
    // a step that fails ends this file's checks, never the next file's
    const Sufxml::Stapuitkomst gesorteerd = Sufxml::rib_sorteren(rib);
    if (!gesorteerd.gelukt) {
      EXPECT_EQ(exchange_test::weigering_fout(naam, rib, voor, gesorteerd), "");
      continue;
    }
    const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(rib);
    EXPECT_TRUE(gelezen.gelukt);
    std::string titel;
    const bool geschreven = gelezen.gelukt && Sufxml::ribx_schrijven(rib, gelezen.info, titel).gelukt;
    EXPECT_TRUE(geschreven);
    if (!geschreven) continue;

    // What the file's own lines ask for: an observation goes into the block of the pipe or
    // manhole it names, one of a pipe or manhole the file lacks into none.
    size_t blokken = 0, zc = 0;
    std::set<std::string> riolen;
    std::string letter, object;
    bool in_riool = false;
    const auto id = [](const std::string& r, size_t veld) {
      const auto v = Module1::splitsen_views(r, '|');
      return veld < v.size() ? platform::cp1252_hoofdletters(Module1::bijsnijden(v[veld])) : std::string();
    };
    for (const std::string& r : gelezen.info) {
      if (r.starts_with("*RIO")) {
        ++blokken;
        riolen.insert(Module1::bijsnijden(Module1::splitsen_views(r, '|').at(1)));
        in_riool = true;
        letter = "?";
        object = id(r, 1);
      } else if (r.starts_with("*PUT")) {
        ++blokken;
        in_riool = false;
        object = id(r, 1);
      } else if ((r.starts_with("*WAA") || r.starts_with("%WAA")) && blokken > 0 && id(r, 5) == object) {
        ++zc;
        const auto v = Module1::splitsen_views(r, '|');
        const std::string l = v.size() > 2 ? Module1::bijsnijden(v[2]) : std::string();
        if (in_riool && letter != "?" && l != letter) ++blokken;
        if (in_riool) letter = l;
      }
    }
    std::map<std::string, size_t> metingen;
    std::string huidig;
    Module1::regels_doorlopen(rmb, [&](int64_t, std::string_view r) {
      if (r.starts_with("*RIO")) {
        huidig = Module1::bijsnijden(r.substr(6, 30));
        metingen[huidig] = 0;
      } else if (r.starts_with("*MRIO") && !huidig.empty()) {
        ++metingen[huidig];
      }
    });
    for (const auto& [id, n] : metingen)
      if (riolen.count(id)) zc += n;

    const std::string ribx = lees_bestand(Sufxml::ribx_naam(rib));
    QXmlStreamReader x(QByteArray::fromStdString(ribx));
    size_t zb_gelezen = 0, zc_gelezen = 0;
    QString codering;
    while (!x.atEnd()) {
      const auto t = x.readNext();
      if (t == QXmlStreamReader::StartDocument) codering = x.documentEncoding().toString();
      if (t != QXmlStreamReader::StartElement) continue;
      if (x.name() == u"ZB") ++zb_gelezen;
      if (x.name() == u"ZC") ++zc_gelezen;
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(codering, u"ISO-8859-1");
    EXPECT_EQ(zb_gelezen, blokken);
    EXPECT_EQ(zc_gelezen, zc);
  }
}

}  // namespace
