/*
 * Checks how a set of reports is chosen, composed and printed, from the order numbers typed per
 * list to the pages in the table of contents. The sheet tests call one composing function each and
 * compare the text it returns line by line, where keyword lines such as "kolommen" and "hoofd"
 * stand between the lines of content. The batch tests drive the print loop through a fake composer
 * that logs what it is asked and moves the page counter as a renderer would. Language, batch mark
 * and page counter are global state, so a test has to set what it depends on before it calls the
 * code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "common/testsupport.h"
#include "core/bestek.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "observation/toestandsklasse.h"
#include "platform/printer.h"
#include "rapport_instellingen.h"
#include "reports/rapportset.h"
#include "reports/uitvoer.h"

namespace {

using Rapport::Bladkop;

std::vector<std::string> regels(const std::string& s) { return Module1::tekstregels(s); }

// Runs the selection the way a batch does: ask for the next list, mark it done, ask again until
// there is no answer. For the first case the numbers 2, 1, 1 give list 2, then 1, then 0, because
// the lowest number goes first and a tie goes to the highest index. An empty field takes a list
// out of the order.
TEST(Rapportset, OrderRule) {
  struct Geval {
    std::map<int, std::string> volgorde;  // the others empty
    std::vector<int> verwacht;
  };
  const std::vector<Geval> gevallen = {
      {{{0, "2"}, {1, "1"}, {2, "1"}}, {2, 1, 0}},             // equal numbers: the highest index first
      {{{3, " 3"}, {4, "3a"}, {5, "2"}}, {5, 4, 3}},          // a blank before and a letter after count 3
      {{{0, "1000"}, {1, "999"}, {2, "x"}}, {2, 1}},          // above 999 never; no number counts 0
      {{{6, "1 2"}, {7, "5"}}, {7, 6}},                       // blanks inside the digits are skipped
      {{}, {}},
  };
  for (const auto& g : gevallen) {
    std::array<std::string, Rapport::kLijstrijen> v{};
    for (const auto& [i, t] : g.volgorde) v[static_cast<std::size_t>(i)] = t;
    std::array<bool, Rapport::kLijstrijen> gedaan{};
    std::vector<int> uit;
    while (auto i = Rapport::volgende_lijst(v, gedaan)) {
      uit.push_back(*i);
      // Marking the list as done is what moves the search on; without it the same index would come
      // back and the loop would not end.
      gedaan[static_cast<std::size_t>(*i)] = true;
    }
    EXPECT_EQ(uit, g.verwacht);
  }
  // The start page is the leading number of the text, rounded half to even: 2.5 gives 2 but 3.5
  // gives 4. Text without a leading number gives 0, and letters after the digits are ignored, so "
  // 7x" is 7.
  const std::vector<std::pair<std::string, int>> starts = {{"1", 1}, {"5", 5}, {"2.5", 2}, {"3.5", 4}, {"abc", 0}, {" 7x", 7}, {"", 0}};
  for (const auto& [t, n] : starts) EXPECT_EQ(Rapport::startpagina(t), n) << t;
}

// Gives each sheet test a fresh environment and language 1. The reset of the language matters
// because it is global and some tests change it or depend on fixed texts.
class Bladtest : public ::testing::Test {
 protected:
  void SetUp() override {
    lijsten_instellen();
    Module1::state().taal = 1;
  }
  testsupport::Omgeving o;
};

// The file choice depends on both arguments: 2 as the second one gives the Walloon list when the
// first is 0, but the NBN list when the first is 1.
TEST_F(Bladtest, CodeListHeaderAndFileChoice) {
  EXPECT_EQ(Rapport::codelijst_bestand(1, 2), "coderingslijst_NBN.txt");
  EXPECT_EQ(Rapport::codelijst_bestand(0, 5), "coderingslijst.txt");
  EXPECT_EQ(Rapport::codelijst_bestand(0, 2), "coderingslijst_waals.txt");
  const std::string kolommen = "Code,Omschrijving,Kar. 1,Kar. 2,Kwantificering";
  // The first field of the heading lands in the third place of the layout line, here "2,8,-1,139",
  // and the flag decides whether "formkop" and the title are put in. The lines of the file follow
  // the column heading unchanged, so a keyword in the file, such as "vetaan", still works as one.
  EXPECT_EQ(regels(Rapport::codelijst({"-1", true, "Titel"}, false, "BAA,Deformatie,,,\r\nvetaan\r\n")),
            (std::vector<std::string>{"layout", "2,8,-1,139", "formkop", "Titel", "hoofd", "Coderingslijst", "", "kolommen",
                                      "20,40,56,32,60", "vetuit", "kolomtekst2", kolommen, "BAA,Deformatie,,,", "vetaan"}));
  // with the print date the heading is the fixed word in any language; an empty file gives the header alone
  Module1::state().taal = 2;
  // The messages are loaded again after the change of language, so that the comparison with
  // message 224 below uses the texts of language 2.
  Module1::meldingen_laden();
  const auto r = regels(Rapport::codelijst({"0", false, "Titel"}, true, ""));
  // Ten lines is the header without a title: the two lines "formkop" and "Titel" are gone, which
  // puts the heading at index 3.
  EXPECT_EQ(r.size(), 10u);
  EXPECT_EQ(r[3], "Coderingslijst");
  EXPECT_EQ(regels(Rapport::codelijst({"0", false, ""}, false, ""))[3], Module1::melding(224));
}

TEST_F(Bladtest, AnnexBHeaderLines) {
  const auto r = regels(Rapport::bijlage_b({"0", false, ""}, "rij,1\r\n"));
  // Sixteen widths: one for the label and three groups of five classes, for concrete, clay and
  // PVC. The last class of the first two groups is 10 wide instead of 7. The same widths are sent
  // twice, once before each heading block.
  const std::string b = "17,7,7,7,7,10,7,7,7,7,10,7,7,7,7,7";
  const std::vector<std::string> verwacht = {"layout", "1,8,0,139", "hoofd", Module1::melding(238), "", "kolommen", b, "vetuit",
                                            "kolomtekst2", "," + Module1::melding(239) + ",,,,,,,,,,,,,,,,", "kolommen", b, "vetaan",
                                            ",Steenachtig, , , , ,Steenachtig, , , , ,PVC, , , ,", "lijn,,,,,,,,,,,,,", "125",
                                            ",Beton, , , , ,Gres, , , , , , , , ,", "lijn,,,,,,,,,,,,", "125",
                                            "Klasse, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5", "vetuit", "rij,1"};
  EXPECT_EQ(r, verwacht);
  // with the date option the heading has no date; the title line only with "Boven elk blad"
  const auto m = regels(Rapport::bijlage_b({"2", true, "T"}, ""));
  // The title adds two lines, "formkop" and the text, which moves the heading from index 3 to
  // index 5.
  EXPECT_EQ(m[1], "1,8,2,139");
  EXPECT_EQ(m[2], "formkop");
  EXPECT_EQ(m[5], Module1::melding(238));
}

// The shipped annex holds the very class limits the reports classify by.
TEST_F(Bladtest, ShippedAnnexAgreesWithTheJointWidthClasses) {
  // Turns a row of limits into the five texts of the annex. Limits 10, 20, 30 and 40 at indexes 1
  // to 4 would give "<10", "10-<20", "20-<30", "30-<40" and ">=40"; index 0 is not used. The cast
  // drops decimals, so the comparison is in whole millimetres.
  auto cellen = [](const Module1::Voeggrenzen& t) {
    auto n = [](double d) { return std::to_string(static_cast<int>(d)); };
    return std::vector<std::string>{"<" + n(t[1]), n(t[1]) + "-<" + n(t[2]), n(t[2]) + "-<" + n(t[3]),
                                    n(t[3]) + "-<" + n(t[4]), ">=" + n(t[4])};
  };
  const std::vector<std::string> leeg(5);
  // One expected row of the annex. The group, 0 for concrete, 1 for clay and 2 for PVC, says which
  // five of the fifteen class cells are filled; the other ten stay empty. The rows have to be
  // added in the order of the file, because they are compared by position.
  struct Band {
    int groep;
    const char* label;
    std::vector<std::string> klassen;
  };
  std::vector<Band> banden;
  // Each band is probed at its edge: 450 and 800 are the last heights of their bands and 801 is
  // the first above them. A limit that shifts by one in the classification then shows up as a
  // different row.
  for (const auto& [label, h] : std::vector<std::pair<const char*, const char*>>{
           {"Beton tand-groef h<=450", "450"}, {"Beton tand-groef 450<h<=800", "800"}, {"Beton tand-groef h>800", "801"}})
    banden.push_back({0, label, cellen(Module1::voeggrenzen_beton_vaar_moer(h))});
  for (const auto& [label, h] : std::vector<std::pair<const char*, const char*>>{
           {"Beton overig h<500", "499"}, {"Beton overig h 500-899", "899"}, {"Beton overig h>=900", "900"}})
    banden.push_back({0, label, cellen(Module1::voeggrenzen_beton_overig(h))});
  // clay: class 1 below 5 mm, class 5 from 5 mm
  int k49 = 0, k5 = 0;
  // Clay has its class asked on both sides of the 5 mm limit instead of its limits read from a
  // table. The answer comes back through the reference argument, which starts at 0 so that a call
  // that sets nothing fails the check.
  Module1::voegklasse_bepalen(4.9, "AE", "300", k49, "");
  Module1::voegklasse_bepalen(5, "AE", "300", k5, "");
  ASSERT_EQ(k49, 1);
  ASSERT_EQ(k5, 5);
  banden.push_back({1, "Gres alle hoogten", {"<5", "", "", "", ">=5"}});
  for (const auto& [label, h] : std::vector<std::pair<const char*, const char*>>{{"PVC-U h<=250", "250"},
                                                                                 {"PVC-U 250<h<=315", "315"},
                                                                                 {"PVC-U 315<h<=400", "400"},
                                                                                 {"PVC-U 400<h<=500", "500"},
                                                                                 {"PVC-U h>500", "501"}})
    banden.push_back({2, label, cellen(Module1::voeggrenzen_pvc(h))});
  const auto r = regels(testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/Bijlage_B.txt"));
  // This has to stop the test on a mismatch, because the loop below uses the line number of the
  // file as an index into the expected rows.
  ASSERT_EQ(r.size(), banden.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    std::vector<std::string> v{banden[i].label};
    // Builds the full row of sixteen cells: the label, then for each of the three groups either
    // the five class texts or five empty cells.
    for (int g = 0; g < 3; ++g)
      for (const auto& c : g == banden[i].groep ? banden[i].klassen : leeg) v.push_back(c);
    EXPECT_EQ(Module1::splitsen(r[i], ','), v) << r[i];
  }
}

// Walks through the choice of letter step by step on one input: no mode gives no foreword at all,
// profile mode gives its letter, and customer mode overrules it. The signature depends on an open
// file and not on a record being present. The input holds pointers to the letters, so both vectors
// have to outlive it.
TEST_F(Bladtest, ForewordLetterAndSignature) {
  const std::vector<std::string> klant = {"vetaan", "KLANT"}, profiel = {"PROFIEL"};
  Rapport::Voorwoordinvoer in;
  in.klantbrief = &klant;
  in.profielbrief = &profiel;
  in.lettergrootte = "4";
  EXPECT_FALSE(Rapport::voorwoord(in));
  in.profiel = true;
  EXPECT_EQ(regels(*Rapport::voorwoord(in)), (std::vector<std::string>{"layout", "1,9,4,139", "PROFIEL"}));
  // the customer mode wins; without an open file no signature
  in.klantmodus = true;
  EXPECT_EQ(regels(*Rapport::voorwoord(in)), (std::vector<std::string>{"layout", "1,9,4,139", "vetaan", "KLANT"}));
  // with a file: the signature, empty values without a record, keywords in contract fields stay text
  in.bestand_open = true;
  auto r = regels(*Rapport::voorwoord(in));
  // The first four lines are the layout pair and the two lines of the customer letter; the
  // signature starts after them.
  EXPECT_EQ(std::vector<std::string>(r.begin() + 4, r.end()),
            (std::vector<std::string>{"", "Inspecteur(s): ", "Bedrijfsleider: ", "", "", "vetaan", "", "", "", "vetuit", "", "",
                                      "", "", Rapport::kWebadres}));
  Module1::Bestekrecord rec;
  // Fields are numbered from 1 in the texts but from 0 in the array, so regels[8] holds "v9",
  // which comes out as the inspector.
  for (std::size_t k = 0; k < rec.regels.size(); ++k) rec.regels[k] = "v" + std::to_string(k + 1);
  rec.regels[10] = "newpage";  // field 11, the firm
  rec.regels[11] = "font";
  in.record = rec;
  r = regels(*Rapport::voorwoord(in));
  EXPECT_EQ(r[5], "Inspecteur(s): v9");
  EXPECT_EQ(r[6], "Bedrijfsleider: v10");
  // The leading blank keeps the line from being equal to the keyword "newpage", so a firm with
  // such a name is printed instead of starting a new page.
  EXPECT_EQ(r[10], " newpage");
  EXPECT_EQ(r[11], " font");
  EXPECT_EQ(r[12], "v13");
  EXPECT_EQ(r[15], "v15");
  // the shipped letters follow their skeletons
  const auto& dres = frm_bestanden::lijst("dreskamp_voorblad");
  const auto& prof = frm_bestanden::lijst("profiel_voorblad");
  ASSERT_GT(dres.size(), 20u);
  ASSERT_GT(prof.size(), 20u);
  EXPECT_EQ(std::vector<std::string>(dres.begin(), dres.begin() + 4), (std::vector<std::string>{"vetaan", "font", "\x01", "INLEIDING"}));
  EXPECT_EQ(dres.back(), "Hoogachtend,");
  // Looks for the words in the given order and returns the first one that is not found, or an
  // empty string when all are there. The position only moves forward, so a line that does occur,
  // but before the previous word, counts as missing. Returning the word puts it in the failure
  // message.
  auto volgorde = [](const std::vector<std::string>& brief, const std::vector<std::string>& woorden) {
    std::size_t p = 0;
    for (const auto& w : woorden) {
      while (p < brief.size() && brief[p] != w) ++p;
      if (p == brief.size()) return w;
      ++p;
    }
    return std::string();
  };
  EXPECT_EQ(volgorde(dres, {"VOORWOORD", "REINIGING", "2,0.5,0.5,0.45", "newpage", "INSPECTIE", "3,0.45,0.2,0.5",
                            "Tijdens de inspectie is o.a. gelet op de volgende punten:", "RAPPORTAGE", "4,0.5,0.4,0.2",
                            "TOELICHTING REGISTRATIE LENGTEPROFIEL (optioneel):", "5,0.9,0.1,0.05", "BEHEERSYSTEEM"}),
            "");
  EXPECT_EQ(volgorde(prof, {"INLEIDING", "Voorwoord", "1,0.3,0.4,0.1", "REINIGING", "INSPECTIE", "2,0.5,0.3,0.1", "RAPPORTAGE",
                            "3,0.3,0.4,0.1", "BEHEERSYSTEEM"}),
            "");
}

// Follows the standard cover sheet from the inspected pipes to its lines, including the date
// range, the street list and a change of language.
TEST_F(Bladtest, CoverSheetStandardMode) {
  Rapport::Schutbladinvoer in;
  in.kop = {"1", true, "Titel"};
  in.strengen = {{"Kerkstraat", "Noord", "2005-03-12"}, {"Dorpsstraat", "", "20050301"}, {"Kerkstraat", "", ""}, {"Laan 1, 2", "", ""}};
  in.methode = "Rijdende camera";
  in.beheerder = "Gemeente";
  in.opdrachtcode = "OC1";
  in.plaats = "Stad";
  // Dates are accepted with and without hyphens, and empty ones are left out. The range runs from
  // the earliest to the latest date regardless of the order of the pipes; a single date is printed
  // without "t/m".
  EXPECT_EQ(Rapport::datumbereik(in.strengen), "01-03-2005 t/m 12-03-2005");
  EXPECT_EQ(Rapport::datumbereik({{"", "", "20050312"}}), "12-03-2005");
  EXPECT_EQ(Rapport::datumbereik({{"", "", ""}}), "");
  // The streets come out sorted and without duplicates, so Kerkstraat appears once. The comma in
  // "Laan 1, 2" becomes a blank because a comma separates cells, which leaves two blanks in a row.
  const std::vector<std::string> verwacht = {
      "layout", "1,8,1,139", "formkop", "Titel", "kolommen", "15,30", "", "", "", "", "", "", "hoofd2",
      "Visuele inspectie in leidingen", "", "kolommen", "15,30", "," + Module1::melding(233) + ":,Rijdende camera",
      "," + Module1::melding(234) + ":,Gemeente", "," + Module1::melding(230) + ":,OC1", ",Plaats:,Stad", "", "", "hoofd2",
      "Betreft leidingen in de volgende straten", "", "kolommen", "15,30", ",,Dorpsstraat", ",,Kerkstraat", ",,Laan 1  2"};
  EXPECT_EQ(regels(Rapport::schutblad(in)), verwacht);
  in.taal = 3;
  const auto r = regels(Rapport::schutblad(in));
  // The fixed texts follow the language of the input, while the lines at 17 to 19 come from the
  // messages. In language 3 the heading above the streets, at index 24, is an empty line.
  EXPECT_EQ(r[13], "Visuelle inspektion vom Rohre");
  EXPECT_EQ(r[20], ",Ort:,Stad");
  EXPECT_EQ(r[24], "");
  // manholes only: no streets
  in.strengen.clear();
  EXPECT_EQ(regels(Rapport::schutblad(in)).back(), "15,30");
}

// Customer mode has a form of its own: the title is ignored even with its flag set, and the
// details come from the contract record when there is one.
TEST_F(Bladtest, CoverSheetCustomerMode) {
  Rapport::Schutbladinvoer in;
  in.klantmodus = true;
  in.kop = {"0", true, "niet in deze vorm"};
  in.strengen = {{"Kerkstraat", "Wijk 3", "20050312"}, {"Dorpsstraat", "", ""}, {"Kerkstraat", "", ""}};
  in.methode = "Rijdende camera";
  in.plaats = "Stad";
  // without a record: empty values and the unticked forms
  auto r = regels(Rapport::schutblad(in));
  // Captures the lines by reference, so after r is composed again for the record the same helper
  // searches the new sheet.
  auto bevat = [&](const std::string& regel) { return std::find(r.begin(), r.end(), regel) != r.end(); };
  EXPECT_FALSE(bevat("formkop"));
  EXPECT_EQ(r[10], "8,35");
  EXPECT_EQ(std::vector<std::string>(r.begin() + 11, r.begin() + 18),
            (std::vector<std::string>{"font", "1", "vetaan", ",Visuele inspectie leidingen,", "font", "-1", "vetuit"}));
  EXPECT_EQ(r[18], ",Soort inspectie:,Rijdende camera");
  // The place and the quarter are joined without a separator, and the quarter is followed by a
  // colon and a blank.
  EXPECT_EQ(r[19], ",Locatiegegevens:,StadWijk 3: ");
  // The overview gives the first and last street of the sorted list, Dorpsstraat up to Kerkstraat,
  // on two lines. The accented letter is the single byte 0xEF, so these texts are not UTF-8.
  EXPECT_EQ(r[20], ",Ge\xef" "nspecteerde straten:,Dorpsstraat");
  EXPECT_EQ(r[21], ",, t/m Kerkstraat");
  EXPECT_EQ(r[24], ",Inspectiedatum:,12-03-2005");
  for (const char* l : {",Naam:,", ",Plaats:,  ", ",Hellingmeting:,Niet uitgevoerd", ",Waargenomen toestandsaspecten:,Alle",
                        ",Voegen:,Volgens inspectie norm", ",Voor inhoudsopgave zie laatste pagina"})
    EXPECT_TRUE(bevat(l)) << l;
  EXPECT_FALSE(bevat(",Ge\xef" "nspecteerde objecten:,Leidingen"));
  EXPECT_EQ(std::vector<std::string>(r.end() - 2, r.end()), (std::vector<std::string>{",,Dorpsstraat", ",,Kerkstraat"}));
  // a record with ticks 0, 3, 4 and 5
  Module1::Bestekrecord rec;
  for (std::size_t k = 0; k < rec.regels.size(); ++k) rec.regels[k] = "v" + std::to_string(k + 1);
  rec.model = "Model 7";
  rec.opties = {1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  in.record = rec;
  in.strengen = {{"Kerkstraat", "", ""}};
  r = regels(Rapport::schutblad(in));
  // With the record the same labels carry its fields and the ticked forms: for instance "Wel
  // uitgevoerd" replaces "Niet uitgevoerd". The one street has no date, which leaves the date line
  // empty after its comma.
  for (const char* l : {",Besteknummer:,v7", ",Besteks/opdrachtomschrijving:,v8", ",Naam:,v1", ",Contactpersoon:,v2", ",Adres:,v4",
                        ",Plaats:,v5  v6", ",Telefoonnr.:,v3", ",Ge\xef" "nspecteerde objecten:,Leidingen", ",Hellingmeting:,Wel uitgevoerd",
                        ",,Hoogtematen BOB's conform opgave opdrachtgever", ",Toestandsaspecten:,Model 7", ",Voegen:,Alle rondom",
                        ",Inspectiedatum:,"})
    EXPECT_TRUE(bevat(l)) << l;
  EXPECT_EQ(r[21], "");  // one street: no "t/m" line
}

// A composer that makes and prints lists of a given number of pages.
class Proefset : public Rapport::Setvenster {
 public:
  std::map<int, std::string> volgorden;
  std::map<int, int> paginas;       // pages per list; absent: it makes nothing
  std::set<int> aangevinkt_;
  int afbreken_bij = -1;            // the print of this list fails
  // The lists in the order they were asked for, including those that made nothing, so it can be
  // longer than the result of the batch.
  std::vector<int> gemaakt;
  int afdrukken_ = 0;

  bool aangevinkt(int l) override { return aangevinkt_.count(l) > 0; }
  std::string volgorde(int l) override { return volgorden.count(l) ? volgorden[l] : ""; }
  std::string kaptie(int l) override { return "Lijst " + std::to_string(l); }
  // Remembers the list for the print that follows, which needs it to know the number of pages and
  // whether it has to fail.
  bool lijst_maken(int l) override {
    gemaakt.push_back(l);
    laatste_ = l;
    return paginas.count(l) > 0;
  }
  bool afdrukken() override {
    ++afdrukken_;
    // The value 99 marks a running batch. A print without it is counted here, and the tests expect
    // that count to stay at zero.
    if (Module1::state().overzicht_keuze != 99) ++buiten_de_reeks;
    if (laatste_ == afbreken_bij) return false;
    auto& u = Rapport::uitvoer();
    // the renderer: a new page within the list, then one after it
    const int n = Module1::state().overzicht_keuze == 99 && laatste_ >= 0 ? paginas[laatste_] : 1;
    // A counter of 0 means that pages are not numbered, so it has to stay 0; adding pages to it
    // would switch the numbering on.
    if (u.pagina_teller != 0) u.pagina_teller += n;
    laatste_ = -1;
    return true;
  }
  // Returning false stands for a composer that was closed during the wait, which ends the batch.
  bool bestek_afwachten() override { return !bestek_gesloten; }
  bool bestek_gesloten = false;  // the composer closed while the contract data was open
  int buiten_de_reeks = 0;       // prints that did not know they were in the batch
  void voortgang(const std::string& t, bool tonen) override {
    tekst = t;
    // Stays set once the progress box has been shown, so hiding it at the end does not erase the
    // evidence.
    if (tonen) getoond = true;
  }
  std::string tekst;
  bool getoond = false;

 private:
  int laatste_ = -1;
};

// Numbering starts at 5. List 2 has one page and gets 5, list 1 has three and gets 6, list 0 has
// two and gets 9, so the last page is 10. List 7 has number 0 and list 4 has 1000; both are ticked
// but are not asked for.
TEST_F(Bladtest, BatchOrderPagesAndContentsEntries) {
  auto inhoud = [] {
    // The first seven lines of the contents file are its heading; the entries start after them.
    const auto r = regels(testsupport::lees_bestand(Rapport::rapportbestand("inhoud.tmp")));
    return std::vector<std::string>(r.begin() + 7, r.end());
  };
  Proefset v;
  v.volgorden = {{0, "2"}, {1, "1"}, {2, "1"}, {7, "0"}, {11, "3"}, {4, "1000"}};
  v.aangevinkt_ = {0, 1, 2, 4, 7, 11};
  v.paginas = {{0, 2}, {1, 3}, {2, 1}};  // list 11 makes nothing
  Rapport::Setopties o;
  o.startpagina = "5";
  o.inhoudsopgave = true;
  auto uit = Rapport::rapportset_afdrukken(v, o);
  EXPECT_EQ(uit.afgedrukt, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(v.gemaakt, (std::vector<int>{2, 1, 0, 11}));
  EXPECT_EQ(inhoud(), (std::vector<std::string>{Rapport::inhoudsregel("Lijst 2,,,", 5), Rapport::inhoudsregel("Lijst 1,,,", 6),
                                                Rapport::inhoudsregel("Lijst 0,,,", 9)}));
  EXPECT_EQ(testsupport::lees_bestand(Rapport::rapportbestand("rapport.tmp")),
            testsupport::lees_bestand(Rapport::rapportbestand("inhoud.tmp")));
  EXPECT_EQ(v.afdrukken_, 4);  // three lists and the contents page
  EXPECT_EQ(Rapport::uitvoer().pagina_teller, 0);
  EXPECT_FALSE(uit.totaal);
  EXPECT_EQ(v.tekst, "Klaar");
  EXPECT_EQ(v.buiten_de_reeks, 0);

  // NBN: the total when numbered; without numbering no total and entries without pages
  Rapport::uitvoer().pagina_teller = 0;
  o.inspectiesysteem = 1;
  uit = Rapport::rapportset_afdrukken(v, o);
  // The total is the last page number, 10, and not the six pages printed, because the count starts
  // at 5.
  EXPECT_EQ(uit.totaal, "10");
  o.nummeren = false;
  uit = Rapport::rapportset_afdrukken(v, o);
  EXPECT_FALSE(uit.totaal);
  EXPECT_EQ(inhoud()[0], "Lijst 2,,,");

  // a failed print ends the batch: nothing more is printed or asked, no contents page
  Proefset w = v;
  w.afdrukken_ = 0;
  w.gemaakt.clear();
  w.afbreken_bij = 1;
  uit = Rapport::rapportset_afdrukken(w, o);
  EXPECT_TRUE(uit.afgebroken);
  EXPECT_EQ(w.gemaakt, (std::vector<int>{2, 1}));
  EXPECT_EQ(w.afdrukken_, 2);

  // nothing ticked: nothing printed, the progress box stays hidden
  Proefset leeg;
  uit = Rapport::rapportset_afdrukken(leeg, {});
  EXPECT_EQ(leeg.afdrukken_, 0);
  EXPECT_FALSE(leeg.getoond);
  EXPECT_EQ(leeg.tekst, "Klaar");
}

// The batch's mark lasts the batch alone, however it ends: a list or day report printed after
// it from the report window ends its own job instead of leaving it open for the next.
TEST_F(Bladtest, TheBatchsMarkEndsWithTheBatch) {
  // One way in which a batch can end. The value -1 lets every print succeed; 0 makes the print of
  // the one ticked list fail.
  struct Geval {
    const char* naam;
    int afbreken_bij;
    bool klantmodus, bestek_gesloten;
  };
  const Geval gevallen[] = {
      {"printed", -1, false, false},
      {"a failed print", 0, false, false},
      {"the composer closed while waiting", -1, true, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // Starting from 4 as well as from 0 shows that the earlier value is put back, and not merely
    // that the mark is cleared to 0.
    for (const int voor : {0, 4}) {
      Module1::state().overzicht_keuze = voor;
      Proefset v;
      v.aangevinkt_ = {0};
      v.volgorden = {{0, "1"}};
      v.paginas = {{0, 2}};
      v.afbreken_bij = g.afbreken_bij;
      v.bestek_gesloten = g.bestek_gesloten;
      Rapport::Setopties o;
      // Customer mode is on in the case with the closed composer, since that is where the batch
      // has to wait for the contract data.
      o.klantmodus = g.klantmodus;
      (void)Rapport::rapportset_afdrukken(v, o);
      EXPECT_EQ(v.buiten_de_reeks, 0);
      EXPECT_EQ(Module1::state().overzicht_keuze, voor);
    }
  }
}

}  // namespace
