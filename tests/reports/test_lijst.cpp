/*
 * Checks the text of the printable lists of pipes and manholes, from the header-definition file
 * through the row store and cell helpers to the finished list. The first tests call those helpers
 * directly. The fixture tests hang made-up record lines in a tree, run the list builder over it
 * and compare the CRLF-separated lines that follow the captions. Settings come from the shared
 * Module1 state, which the tests change before building. The last test opens an example inspection
 * file and compares fifteen lists with stored texts byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tabellen.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "rapport_instellingen.h"
#include "reports/lijst.h"
#include "reports/uitvoer.h"

using namespace Rapport;

namespace {

// A pipe or manhole line with the given fields (field k at its number), the rest empty.
std::string lijst_record(const char* tag, const std::map<int, std::string>& velden, int aantal) {
  // Field 0 comes straight after the tag: {0: "12"} with tag *PUT and 39 fields gives "*PUT|12"
  // and 38 more bars. A missing field still gets its bar, so the later fields keep their numbers.
  std::string r = tag;
  for (int k = 0; k < aantal; ++k) {
    r += '|';
    auto it = velden.find(k);
    if (it != velden.end()) r += it->second;
  }
  return r;
}
std::string lijst_riool(const std::map<int, std::string>& v) { return lijst_record("*RIOO", v, 48); }
std::string lijst_put(const std::map<int, std::string>& v) { return lijst_record("*PUT", v, 39); }

// A block of the header-definition file: title line "T<n>", row 3 captions "K<c>", row 4 "V<c>".
std::string blok(const std::string& woord) {
  std::string s = woord + "\r\n";
  // Language n reads field n of a line. "T1,T1fr,,T1en," therefore gives T1 for language 1, T1fr
  // for 2, an empty text for 3, T1en for 4 and an empty text for 5, after the last comma.
  auto regel = [&](const std::string& t) { s += t + "," + t + "fr,," + t + "en,\r\n"; };
  for (int n = 1; n <= 5; ++n) regel("T" + std::to_string(n));
  for (int n = 1; n <= 5; ++n) regel("S" + std::to_string(n));
  // Position alone tells what a line is, so the order is fixed: five titles, five subtitles, then
  // 5 rows of 25 columns, 135 lines after the section word. Rows 1, 2 and 5 have no text of their
  // own and read ",fr,,en,".
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 25; ++c) regel(r == 3 ? "K" + std::to_string(c) : r == 4 ? "V" + std::to_string(c) : "");
  return s;
}
std::string alle_blokken() {
  std::string s;
  // These are the lists the fixture can build through maak. A test for another list needs its
  // number added here, or its section word will not be found.
  for (int i : {0, 1, 2, 12, 13, 10}) s += blok(sectiewoord(i));
  return s;
}

// Holds one inspection file, a tree with that file as root and a builder whose data source is made
// of lambdas. The lambdas read the fixture's own members, so a test steers the source by setting
// those members between two builds.
class Lijsttest : public ::testing::Test {
 protected:
  void SetUp() override {
    lijsten_instellen();
    bestand = o.pad("PROEF.RIB");
    // Counting from 0 with the tag, element 3 is the place shown in the location lists and element
    // 8 the order code. The space after "OPDR 7" is deliberate: the file line is expected to show
    // the code without it.
    testsupport::schrijf_bestand(bestand, "*ALGE|A|Beheerder|Dorp aan Zee|x|B|y|z|OPDR 7 |A\r\n");
    const int id = boom.Add("PROEF.RIB");
    wortel = boom.ExtractNode(id);
    bron.boom = &boom;
    bron.geselecteerd = [this](int item) { return !niet_geselecteerd.count(item); };
    // Counts each request, also one that fails, so gelezen shows how often the builder had to
    // fetch observations. On success the row gets a child and keeps it in later builds; on failure
    // the tree stays as it was.
    bron.lees_waarnemingen_in = [this](platform::Knoop* k) {
      ++gelezen;
      if (onleesbaar) return false;
      k->Add("1.00: BAB");
      return true;
    };
    // Returns the length a test gave to rij as b, with e at 0. A row without an entry yields 0,
    // and the lookup by count keeps the map from growing.
    bron.laatste_waarneming = [this](platform::Knoop* k, float& b, float& e) {
      b = lengtes.count(k->ItemId()) ? lengtes[k->ItemId()] : 0.0f;
      e = 0;
    };
    bron.vandaag = "05-03-2024";
  }
  platform::Knoop* rij(const std::string& tekst, const std::string& regel, float lengte = 0, bool met_waarnemingen = true) {
    const int id = wortel->Add(tekst);
    platform::Knoop* k = boom.ExtractNode(id);
    // The record line travels in cell 1000 of the row, packed in a key with its file. The row's
    // own text ("A", "P12") does not show up in the expected lists; the ID there comes from field
    // 0 of the record.
    k->SetCell(1000, Module1::regel_sleutel(bestand, 100 + id, regel));
    lengtes[id] = lengte;
    // A child node stands for observations that are already loaded. Without it the lists that need
    // observations call lees_waarnemingen_in for this row.
    if (met_waarnemingen) k->Add("0.00: BDB");
    return k;
  }
  std::string maak(int lijst, const Lijstopties& opt = {}) {
    std::string uit;
    // The result goes to gemaakt and the text is returned in both cases, because a build that
    // fails can still leave its opening lines in uit.
    gemaakt = bouwer.bouwen(lijst, opt, alle_blokken(), bron, uit);
    return uit;
  }
  // The lines after the column lines: the rows and what the frame writes between them.
  static std::vector<std::string> regels(const std::string& s) {
    std::vector<std::string> r;
    std::size_t b = 0;
    while (b < s.size()) {
      const std::size_t e = s.find("\r\n", b);
      r.push_back(s.substr(b, e - b));
      b = e + 2;
    }
    return r;
  }
  // Finds the first line equal to vanaf and skips it and the line below, so "kolomtekst2" also
  // takes away the caption line K1,K2 and so on. Without a match the result is empty, and a test
  // must not index it before checking the size.
  static std::vector<std::string> na(const std::string& s, const std::string& vanaf) {
    auto r = regels(s);
    for (std::size_t i = 0; i < r.size(); ++i)
      if (r[i] == vanaf) return std::vector<std::string>(r.begin() + static_cast<std::ptrdiff_t>(i) + 2, r.end());
    return {};
  }

  testsupport::Omgeving o;
  platform::Boom boom;
  platform::Knoop* wortel = nullptr;
  std::string bestand;
  Lijstbron bron;
  Lijstbouwer bouwer;
  std::set<int> niet_geselecteerd;
  std::map<int, float> lengtes;
  int gelezen = 0;
  bool onleesbaar = false;
  bool gemaakt = false;
};

TEST(Lijstkop, BlockSearchAndLanguageFields) {
  Rapportkoppen k;
  // the first exact first field wins; look-alikes and other blocks are passed over
  const std::string inhoud = "\r\n *samfout\r\n*Samfout\r\n*samfoutx\r\n" + blok("*samfout_put") + blok("*samfout,extra") +
                             blok("*samfout");
  ASSERT_EQ(rapportkop_inlezen(inhoud, 5, 1, k), Kopuitkomst::gelezen);
  EXPECT_EQ(k.titels[5][1], "T1");
  EXPECT_EQ(k.kolommen[5][3][25], "K25");
  EXPECT_TRUE(k.titels[11][1].empty());
  ASSERT_EQ(rapportkop_inlezen(inhoud, 11, 4, k), Kopuitkomst::gelezen);
  EXPECT_EQ(k.titels[11][1], "T1en");
  EXPECT_EQ(k.titels[5][1], "T1");  // another list's entries stay
  // a language whose field is empty or absent gives an empty text
  ASSERT_EQ(rapportkop_inlezen(inhoud, 5, 3, k), Kopuitkomst::gelezen);
  EXPECT_EQ(k.titels[5][1], "");
  ASSERT_EQ(rapportkop_inlezen(inhoud, 5, 5, k), Kopuitkomst::gelezen);
  EXPECT_EQ(k.titels[5][1], "");
  // the block at the file's end without a last line end is read whole
  std::string laatst = blok("*puttenlokatie");
  // Takes off the final CRLF, so the last column line of row 5 ends at the end of the text.
  laatst.resize(laatst.size() - 2);
  EXPECT_EQ(rapportkop_inlezen(laatst, 12, 2, k), Kopuitkomst::gelezen);
  EXPECT_EQ(k.subtitels[12][5], "S5fr");
  // cut short, or absent
  EXPECT_EQ(rapportkop_inlezen(blok("*puttenlokatie").substr(0, 300), 12, 1, k), Kopuitkomst::kort);
  EXPECT_EQ(rapportkop_inlezen("*samfoutje\r\n", 5, 1, k), Kopuitkomst::geen_sectie);
}

TEST(Lijstkop, ShippedFilesHoldEveryBlockWhole) {
  for (const char* naam : {"kopravik.txt", "kopDreskamp.txt"}) {
    const std::string inhoud = testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/" + naam);
    EXPECT_NE(inhoud.find("\r\n"), std::string::npos);
    for (int lijst : {0, 1, 2, 5, 10, 11, 12, 13, 14, 15}) {
      Rapportkoppen k;
      for (int taal = 1; taal <= 5; ++taal) {
        ASSERT_EQ(rapportkop_inlezen(inhoud, lijst, taal, k), Kopuitkomst::gelezen) << naam << " " << lijst;
        EXPECT_FALSE(k.titels[static_cast<std::size_t>(lijst)][1].empty()) << naam << " " << lijst << " " << taal;
      }
    }
    // no entry line begins with a section word
    std::size_t b = 0;
    int secties = 0;
    while (b < inhoud.size()) {
      const std::size_t e = inhoud.find("\r\n", b);
      const std::string r = inhoud.substr(b, e - b);
      // A list number without a section word is skipped. A line without a comma is compared whole,
      // since find then gives npos and substr runs to the end.
      for (int lijst = 0; lijst <= 15; ++lijst)
        if (!sectiewoord(lijst).empty() && r.substr(0, r.find(',')) == sectiewoord(lijst)) ++secties;
      b = e + 2;
    }
    // Ten lists are read above and each has one section line. An entry whose first field equals a
    // section word would raise the count, and the search could then stop at that entry instead of
    // the real block.
    EXPECT_EQ(secties, 10) << naam;
  }
}

TEST(Lijstopslag, SortsWithoutLetterCaseAndKeepsTheOrderAdded) {
  Rijenopslag s;
  s.toevoegen("a", "kerkstraat,0000000002", idsleutel("2"));
  s.toevoegen("b", "Kerkstraat,0000000001", idsleutel("abcdefghijk1"));
  // The hexadecimal escape ends at the g, which is no hex digit. A letter from a to f in that
  // place would be taken into the escape.
  s.toevoegen("c", "\xE9glise,0000000003", idsleutel("0000000002"));
  s.toevoegen("d", "Dorp,0000000009", idsleutel("9"));
  auto tekst = [&](const std::vector<std::size_t>& v) {
    std::string t;
    for (auto i : v) t += s.rij(i);
    return t;
  };
  EXPECT_EQ(tekst(s.in_volgorde()), "abcd");
  // "kerkstraat,...2" after "Kerkstraat,...1"; the accented letter after Z as the code page ranks it
  EXPECT_EQ(tekst(s.op_straat()), "dbac");
  // equal ID keys keep the order added; a long ID keeps its last ten characters
  EXPECT_EQ(idsleutel("abcdefghijk1"), "cdefghijk1");
  // The short numbers are padded to ten digits, so "2" and "0000000002" are the same key: a and c
  // tie and stay in the order added, then comes 9, and b is last because its key starts with a
  // letter.
  EXPECT_EQ(tekst(s.op_id()), "acdb");
  EXPECT_EQ(straatdeel("Kerkstraat, hoek,0000000001"), "Kerkstraat");
}

TEST(Lijsthulp, CellsLinesAndNumbers) {
  // The comma separates cells in the output, so one inside a value becomes a space. With the space
  // that already followed it, two spaces remain.
  EXPECT_EQ(cel("Markt, 3"), "Markt  3");
  // These texts would be taken for layout keywords when they stand as a line of data, and a
  // leading space prevents that. The two checks below show near matches that keep their form.
  for (const char* r : {"lijn,,,,", "hoofd", "newpage", ",lijn,,,", "vertruimte"}) EXPECT_EQ(dataregel(r), std::string(" ") + r) << r;
  EXPECT_EQ(dataregel("hoofd,"), "hoofd,");
  EXPECT_EQ(dataregel(",lijn,,x"), ",lijn,,x");
  EXPECT_EQ(lettergrootte_tekst("2"), "2");
  EXPECT_EQ(lettergrootte_tekst(" -1"), "-1");
  EXPECT_EQ(lettergrootte_tekst("3x"), "3");
  EXPECT_EQ(lettergrootte_tekst("abc"), "0");
  EXPECT_EQ(lettergrootte_tekst(""), "0");
  auto& s = Module1::state();
  // The setting for the decimal sign must not affect the result: input and output use the point
  // under both. Digits past the second are cut, not rounded, so 12.347 becomes 12.34.
  for (const char* teken : {".", ","}) {
    s.decimaalteken = teken;
    EXPECT_EQ(twee_decimalen("12.50"), "12.50") << teken;
    EXPECT_EQ(twee_decimalen("12.347"), "12.34") << teken;
    EXPECT_EQ(twee_decimalen(""), "0.00") << teken;
    EXPECT_EQ(twee_decimalen("abc"), "0.00") << teken;
    EXPECT_EQ(twee_decimalen("  7"), "7.00") << teken;
  }
  EXPECT_EQ(enkele_precisie_tekst(12.347f), "12.347");
  // The sum is written with the digits single precision can carry. More digits would expose the
  // binary remainder behind 0.3.
  EXPECT_EQ(enkele_precisie_tekst(0.1f + 0.2f), "0.3");
}

TEST(Lijstbladen, ListSixSetsTheSheetsTicksAndLeavesTheRest) {
  Bladvinkjes v;
  Lijstopties o;
  o.fotobladen = true;
  o.sortering = 1;
  o.fotos_per_blad = 1;
  bladvinkjes_zetten(o, v);
  EXPECT_TRUE(v.tekst_check1[0] && v.tekst_check1[1] && v.put_check1[0] && v.put_check1[1] && v.tekst_per_straat);
  EXPECT_EQ(v.fotoblad_option1, 1);
  // off again: the photo ticks stay, the copied ones follow
  o.fotobladen = false;
  o.sortering = 0;
  o.opschot = false;
  // With -1 no choice is passed on, so the 1 set by the first call is still there afterwards.
  o.fotos_per_blad = -1;
  bladvinkjes_zetten(o, v);
  EXPECT_TRUE(v.tekst_check1[1] && v.put_check1[1]);
  EXPECT_FALSE(v.tekst_per_straat || v.tekst_opschot);
  EXPECT_EQ(v.fotoblad_option1, 1);
}

TEST_F(Lijsttest, OpeningLinesFileLineAndListTen) {
  auto& s = Module1::state();
  Lijstopties opt;
  opt.lettergrootte[0] = "2";
  rij("1", lijst_riool({{0, "1"}}));
  std::string u = maak(0, opt);
  EXPECT_EQ(u.substr(0, u.find("kolommen")), "layout\r\n2,8,2,139\r\nhoofd\r\nT1\r\n\r\n");
  opt.titel_boven = true;
  opt.titel = "Mijn titel";
  opt.datum = true;
  // The file line depends on this path: the build above, made before it was set, goes straight
  // from the title to the columns.
  s.huidig_inspectiebestand = bestand;
  u = maak(0, opt);
  EXPECT_EQ(u.substr(0, u.find("kolommen")), "layout\r\n2,8,2,139\r\nformkop\r\nMijn titel\r\nhoofd\r\nT1 (05-03-2024)\r\n\r\n" +
                                                  Module1::melding(231) + ": " + bestand + " (" + Module1::melding(230) +
                                                  ": OPDR 7)\r\n");
  // list 10: no opening lines, no body, still written
  u = maak(10, opt);
  EXPECT_TRUE(gemaakt);
  EXPECT_EQ(u, Module1::melding(231) + ": " + bestand + " (" + Module1::melding(230) + ": OPDR 7)\r\n");
  // a first line of fewer than nine elements: an empty order code; the customer mode: no file line
  testsupport::schrijf_bestand(bestand, "*ALGE|A|B\r\n");
  EXPECT_EQ(maak(10, opt), Module1::melding(231) + ": " + bestand + " (" + Module1::melding(230) + ": )\r\n");
  s.dreskampbestand_aanwezig = true;
  EXPECT_EQ(maak(10, opt), "");
}

TEST_F(Lijsttest, LocationListCellsGroupsAndTotals) {
  // three pipes in two streets, the second street with a comma
  rij("A", lijst_riool({{0, "3"}, {3, "P1"}, {5, "P2"}, {9, "Kerkstraat"}, {12, "Noord"}, {17, "20240301"}, {24, "12.50"}, {26, " 300"}, {27, " 400"}}), 4.123f);
  rij("B", lijst_riool({{0, "12"}, {3, "P2"}, {5, "P3"}, {9, "Markt, oost"}, {24, "3.1"}}), 3.113f);
  // As a float 3.11 lies just below 3.11, and cutting the binary value would give 3.10. The
  // expected ^3.11 needs the cut to be made on the decimal text. The three lengths add up to
  // 10.346 and the total reads 10.34, where rounding would give 10.35.
  rij("C", lijst_riool({{0, "7"}, {3, "P3"}, {5, "P4"}, {9, "kerkstraat"}, {24, ""}}), 3.11f);
  // Its tag is $RIOO instead of *RIOO, so this row appears in none of the expected lists and adds
  // nothing to the totals.
  rij("$", "$RIOO|9|");
  const std::vector<std::string> ongesorteerd = {
      "Dorp aan Zee,Noord,Kerkstraat,3,P1-P2,20240301,^12.50,^4.12, 300/ 400,",
      "Dorp aan Zee,,Markt  oost,12,P2-P3,,^3.10,^3.11,/,",
      "Dorp aan Zee,,kerkstraat,7,P3-P4,,^0.00,^3.11,/,",
      "====================",
      "Totale leidinglengte,^15.60",
      "Totale inspectielengte,^10.34",
      "===================="};
  Lijstopties opt;
  EXPECT_EQ(na(maak(0, opt), "kolomtekst2"), ongesorteerd);
  opt.sortering = 2;
  // Ordered by padded ID the rows run 3, 7, 12, where plain text order would put 12 first. This
  // order has no street groups, so three rows and a rule put the inspection total at index 5.
  auto id = na(maak(0, opt), "kolomtekst2");
  EXPECT_EQ(id[0], ongesorteerd[0]);
  EXPECT_EQ(id[1], ongesorteerd[2]);
  EXPECT_EQ(id[5], "Totale inspectielengte,^10.34");
  // The subtotals restart at each street heading: 12.50, 0.00 and 3.10 together make the 15.60 of
  // the grand total. The ID decides between the two spellings of the same street, 3 before 7.
  opt.sortering = 1;
  // streets differing only in letter case sort together but head groups of their own
  const std::vector<std::string> op_straat = {"vertruimte",
                                              "-----Kerkstraat",
                                              ongesorteerd[0],
                                              ",,,,,,-------------+,-------------+",
                                              ",,,,Totaal deze straat,,^12.50,^4.12",
                                              "vertruimte",
                                              "-----kerkstraat",
                                              ongesorteerd[2],
                                              ",,,,,,-------------+,-------------+",
                                              ",,,,Totaal deze straat,,^0.00,^3.11",
                                              "vertruimte",
                                              "-----Markt",
                                              ongesorteerd[1],
                                              ",,,,,,-------------+,-------------+",
                                              ",,,,Totaal deze straat,,^3.10,^3.11",
                                              "====================",
                                              "Totale leidinglengte,^15.60",
                                              "Totale inspectielengte,^10.34",
                                              "===================="};
  EXPECT_EQ(na(maak(0, opt), "kolomtekst2"), op_straat);
  EXPECT_EQ(gelezen, 0);  // observations already in the tree are not read again
}

TEST_F(Lijsttest, LocationListEdges) {
  auto& s = Module1::state();
  s.decimaalteken = ",";
  // The street cell holds 26 characters. A name of 26 stays whole, and one of 27 becomes its first
  // 24 characters and two dots.
  const std::string straat26(26, 's'), straat27(27, 't');
  rij("A", lijst_riool({{0, "1"}, {9, straat26}, {24, "12.347"}}), 12.347f, false);
  rij("B", lijst_riool({{0, "2"}, {9, straat27}}));
  const std::string u = maak(0);
  const auto r = na(u, "kolomtekst2");
  EXPECT_EQ(r[0], "Dorp aan Zee,," + straat26 + ",1,-,,^12.34,^12.34,/,");  // observations read just now
  EXPECT_EQ(r[1], "Dorp aan Zee,," + std::string(24, 't') + "..,2,-,,^0.00,^0.00,/,");
  EXPECT_EQ(gelezen, 1);
  EXPECT_NE(u.find("kolommen\r\n32,32,25,15,26,12,12,12\r\nkolomtekst2\r\nK1,K2,K3,K4,K5,K6,K7,K8\r\n"), std::string::npos);
  // With this setting the caption line gains a ninth entry, and list 0 gets an extra width of 14
  // before its last column.
  s.inspectiesysteem = 1;
  EXPECT_NE(maak(0).find("32,32,25,15,26,12,12,14,12\r\nkolomtekst2\r\nK1,K2,K3,K4,K5,K6,K7,K8,Hgte/brdte\r\n"), std::string::npos);
  EXPECT_NE(maak(12).find("kolommen\r\n32,32,25,15,12,12\r\nkolomtekst2\r\nK1,K2,K3,K4,K5,K6,K7,K8,Hgte/brdte\r\n"), std::string::npos);
}

TEST_F(Lijsttest, ManholeLocationAndConstructionLists) {
  auto& t = Module1::tabellen();
  t.codelijsten_put[21][0] = {std::string(22, 'm'), "AA", 0};
  // At 23 characters this text is one too long, as the 22 letters m above still fit. List 13 keeps
  // the first ten and the last ten characters with three dots between them.
  t.codelijsten_put[21][1] = {"0123456789" + std::string(3, 'x') + "ABCDEFGHIJ", "AB", 0};
  rij("P12", lijst_put({{0, "12"}, {2, "Markt, west"}, {4, "Zuid"}, {11, "20240302"}, {21, "AA"}, {19, "800"}, {20, " 800"}}));
  rij("P7", lijst_put({{0, "7"}, {2, std::string(25, 'p')}, {21, "AB"}}));
  // A pipe among the manholes: the size checks below fail if a manhole list takes it in.
  rij("S", lijst_riool({{0, "1"}}));
  Lijstopties opt;
  opt.sortering = 1;
  auto r = na(maak(13, opt), "kolomtekst2");
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[1], "-----Markt");  // the group takes the street before its comma
  EXPECT_EQ(r[2], "Markt  west,12,-," + std::string(22, 'm') + ",800 x  800,-,-, x ,-,-,");
  // Joined, the three lines must give a single "vertruimte", so the other two are empty. They
  // separate the first street group from the second.
  EXPECT_EQ(r[3] + r[4] + r[5], "vertruimte");
  EXPECT_EQ(r[7], std::string(22, 'p') + "..,7,-,0123456789...ABCDEFGHIJ, x ,-,-, x ,-,-,");
  opt.sortering = 2;
  r = na(maak(13, opt), "kolomtekst2");
  EXPECT_EQ(r[0].substr(0, 24), std::string(22, 'p') + "..");  // 0000000007 before 0000000012
  r = na(maak(12), "kolomtekst2");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], "Dorp aan Zee,Zuid,Markt  west,12,20240302,-,/,");
}

TEST_F(Lijsttest, PipeConstructionLists) {
  auto& s = Module1::state();
  auto& t = Module1::tabellen();
  t.codelijsten_riool[28][0] = {std::string(22, 'm'), "AA", 0};
  // Also 23 characters, but list 1 keeps the first ten and the last nine, which with the dots
  // makes 22. List 13 keeps ten at the end, so the two limits must not be merged.
  t.codelijsten_riool[28][1] = {"0123456789" + std::string(4, 'x') + "ABCDEFGHI", "AB", 0};
  t.codelijsten_riool[41][0] = {"Klinkers", "A", 0};
  t.codelijsten_riool[37][0] = {"Gereinigd", "A", 0};
  rij("1", lijst_riool({{0, "1"}, {9, std::string(24, 'a')}, {28, "AA"}, {41, "A"}, {37, "A"}, {32, "1.20 "}, {46, "9.1"}, {26, "300"}}));
  // Has no observations yet. The first build of list 1 fetches them and they stay in the tree,
  // which is why gelezen is still 1 after the later builds.
  rij("2", lijst_riool({{0, "2"}, {9, std::string(25, 'b')}, {28, "AB"}}), 0, false);
  auto r = na(maak(1), "kolomtekst2");
  EXPECT_EQ(r[0], std::string(24, 'a') + ",1,-,Klinkers,1.20 ,,-,300/,,-,," + std::string(22, 'm') + ",");
  EXPECT_EQ(r[1], std::string(22, 'b') + "..,2,-,-,,,-,/,,-,,0123456789...ABCDEFGHI,");
  EXPECT_EQ(gelezen, 1);  // list 1 reads the observations a pipe still lacks
  s.taal = 2;
  // Together with language 2 this gives list 1 another set of cells: the street is gone, the
  // captions start at V2, fields 37 and 46 come in and field 32 moves towards the end.
  s.sufrib21 = true;
  const std::string u = maak(1);
  EXPECT_NE(u.find("kolommen\r\n15,26,15,8,8,14,14,9,12,7,21,8,8\r\nkolomtekst\r\nV2fr,V3fr"), std::string::npos);
  r = na(u, "kolomtekst2");
  EXPECT_EQ(r[0], "1,-,Gereinigd,9.1,,-,300/,,-,," + std::string(22, 'm') + ",1.20 ,,");
  s.taal = 1;
  r = na(maak(2), "kolomtekst2");
  EXPECT_EQ(r[0], "1,-,,-,-,-,-,-,Gereinigd");  // no comma after the last cell
  EXPECT_EQ(gelezen, 1);                 // list 2 reads no observations
}

TEST_F(Lijsttest, DataThatLooksLikeKeywordsStaysData) {
  // The place, element 3, is the word "lijn" and the manhole has no fields, so the data line would
  // begin with a layout keyword.
  testsupport::schrijf_bestand(bestand, "*ALGE|A|B|lijn|x\r\n");
  rij("1", lijst_put({}));
  const auto r = na(maak(12), "kolomtekst2");
  EXPECT_EQ(r[0], " lijn,,,,,-,/,");
}

TEST_F(Lijsttest, EmptyTreeAndUnreadableObservationsGiveNoList) {
  // Keeps the last state the builder asked for the tree. It has to be true again after a build
  // that was broken off.
  bool zichtbaar = true;
  bron.boom_tonen = [&](bool z) { zichtbaar = z; };
  // The root has no rows yet. The opening and column lines are already in the text when the
  // builder finds nothing to list and reports message 58.
  EXPECT_EQ(maak(0).find("kolommen") != std::string::npos, true);
  EXPECT_FALSE(gemaakt);
  EXPECT_TRUE(zichtbaar);
  EXPECT_EQ(o.dialogs().teksten().back(), Module1::melding(58));
  // A tree without any node, unlike the case above where the root exists but has no children.
  platform::Boom zonder_wortel;
  bron.boom = &zonder_wortel;
  maak(13);
  EXPECT_FALSE(gemaakt);
  bron.boom = &boom;
  rij("1", lijst_riool({{0, "1"}}), 0, false);
  onleesbaar = true;
  maak(0);
  EXPECT_FALSE(gemaakt);
  EXPECT_TRUE(zichtbaar);
  // records shorter than the cells use
  onleesbaar = false;
  // This record ends after field 0 and the next one has no fields at all. The missing fields have
  // to count as empty for lists 0 and 13 to be completed.
  rij("2", "*RIOO|5");
  rij("3", "*PUT");
  maak(0);
  EXPECT_TRUE(gemaakt);
  maak(13);
  EXPECT_TRUE(gemaakt);
}

TEST_F(Lijsttest, MakingAListWritesRapportTmpOrSaysWhatIsMissing) {
  rij("1", lijst_riool({{0, "1"}}));
  Lijstopties opt;
  ASSERT_TRUE(lijst_maken(bouwer, 0, opt, bron));
  EXPECT_EQ(testsupport::lees_bestand(rapportbestand("rapport.tmp")).substr(0, 8), "layout\r\n");
  // Moves the program folder to the test's own folder, which has no kopravik.txt yet. The message
  // must name both the file and the section that was looked for.
  platform::programmamap_instellen(o.map());
  EXPECT_FALSE(lijst_maken(bouwer, 0, opt, bron));
  EXPECT_EQ(o.dialogs().teksten().back(), Module1::melding(431) + ": kopravik.txt (*strengenlokatie)");
  // The section word is now present, but 200 characters end in the first row of columns, so a
  // block cut short must also refuse the list.
  testsupport::schrijf_bestand(o.pad("kopravik.txt"), blok("*strengenlokatie").substr(0, 200));
  EXPECT_FALSE(lijst_maken(bouwer, 0, opt, bron));
}

}  // namespace

namespace {

// The made-up file of three pipes in two streets (one with a comma) and one manhole, opened as
// the program opens it: its lists 0, 1, 2, 12 and 13 in the three orders equal the checked
// descriptions beside it.
TEST(Lijstvoorbeeld, ListsOfTheExampleFileByteForByte) {
  testsupport::Omgeving o;
  lijsten_instellen();
  Module1::waarneming_haken_installeren();
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;
  const std::string bron_map = std::string(KV_FIXTURES_DIR) + "/overzichten";
  const std::string map = o.pad("lijsten");
  std::filesystem::create_directories(map);
  // The example is opened from a copy, so nothing the program does with an open file can touch the
  // stored one.
  testsupport::schrijf_bestand(map + "/overzicht.rib", testsupport::lees_bestand(bron_map + "/overzicht.rib"));
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {map, "overzicht.rib", {"overzicht.rib"}}).geopend);
  s.huidig_inspectiebestand.clear();  // no file line: its path is this test's own
  Lijstbron bron;
  bron.boom = &boom;
  bron.geselecteerd = [](int) { return true; };
  // The lambdas hold rijen by reference, and rijen works on boom. Both are declared before bron
  // and so outlive it.
  bron.lees_waarnemingen_in = [&rijen](platform::Knoop* k) { return rijen.lees_waarnemingen_in(k); };
  bron.laatste_waarneming = [&rijen](platform::Knoop* k, float& b, float& e) { rijen.laatste_waarneming_bepalen(k, b, e); };
  const std::string kop = testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/kopravik.txt");
  // When this variable is set, each result is first written over its stored description and then
  // compared with it, so the comparison passes whatever the list holds. Look through the changed
  // files before keeping them.
  const char* schrijven = std::getenv("KV_VOORBEELDEN_SCHRIJVEN");
  for (int lijst : {0, 1, 2, 12, 13}) {
    for (int sortering = 0; sortering <= 2; ++sortering) {
      Lijstopties opt;
      opt.sortering = sortering;
      // A new builder for each combination keeps one list from influencing the next, while the
      // tree and the opened file are shared by all fifteen.
      Lijstbouwer bouwer;
      std::string uit;
      ASSERT_TRUE(bouwer.bouwen(lijst, opt, kop, bron, uit));
      const std::string naam = "/lijst" + std::to_string(lijst) + "_" + std::to_string(sortering) + ".tmp";
      if (schrijven) testsupport::schrijf_bestand(bron_map + naam, uit);
      EXPECT_EQ(uit, testsupport::lees_bestand(bron_map + naam)) << naam;
    }
  }
}

}  // namespace
