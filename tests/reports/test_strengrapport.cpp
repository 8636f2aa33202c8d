/*
 * Checks the printed and previewed pipe report at three levels. The first tests call the text,
 * distance and ordering functions directly on hand-made rows and on a code table they fill
 * themselves. The later ones open a field file through Afdrukken, drive the form frm_tekst, and
 * read the resulting PDF back word by word, comparing it with the pipe records in the tree. Much
 * of the state is shared (decimal mark, code table, evaluation table, printer font, inspection
 * system), so a test sets what it relies on before it calls the report, and in the form tests the
 * pipe is opened before the options are ticked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../inspection/geopend_venster.h"
#include "bladloos.h"
#include "common/pdf_lezen.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/waarnemingentabel.h"
#include "platform/printer.h"
#include "rapport_instellingen.h"
#include "strengafdruk.h"
#include "reports/forms/frm_tekst.h"
#include "reports/strengblad.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"

namespace {

using Rapport::Waarnemingen;

// Fills just the columns the report functions read in these tests: 0 and 1 hold the begin and end
// distance, 2 the code, 13 the direction of inspection. A test that needs a photo, video or
// quantity sets those columns on the returned row.
Module1::Tabelrij rij(const std::string& b, const std::string& e, const std::string& richting, const std::string& code = "BAB") {
  Module1::Tabelrij r{};
  r[0] = platform::Waarde(b);
  r[1] = platform::Waarde(e);
  r[2] = platform::Waarde(code);
  r[13] = platform::Waarde(richting);
  return r;
}

// The report turns round the rows from the first "2" down to the last filled row and leaves those
// above it alone. With directions 1, 2, 1, 2 row 0 stays and rows 1 to 3 become 3, 2, 1. Column 0
// carries the original row number, so the order can be read back from it.
TEST(Strengrapportafdruk, VolgordeOpEenKopie) {
  struct Geval {
    std::vector<std::string> richtingen;
    std::vector<int> verwacht;  // the rows of the evaluation, in the report's order
  };
  const std::vector<Geval> gevallen = {
      {{"1", "1", "1"}, {0, 1, 2}},
      {{"2", "2", "2"}, {2, 1, 0}},
      {{"1", "1", "2"}, {0, 1, 2}},
      {{"1", "2", "1", "2"}, {0, 3, 2, 1}},
      {{}, {}},
  };
  for (const auto& g : gevallen) {
    Waarnemingen t{};
    for (std::size_t i = 0; i < g.richtingen.size(); ++i) t[i] = rij(std::to_string(i), std::to_string(i), g.richtingen[i]);
    // The sort works in place, so the untouched t stays behind as the reference for the second
    // pass below.
    Waarnemingen kopie = t;
    Rapport::kavorint_sorteren(kopie);
    for (std::size_t i = 0; i < g.verwacht.size(); ++i) EXPECT_EQ(kopie[i][0].tekst(), std::to_string(g.verwacht[i]));
    // Sorting again must restore the original order. That works for these cases because a table
    // that holds a "2" also ends with one: after the first pass that last row stands where the
    // reversal began, so the second pass starts at the same row.
    Rapport::kavorint_sorteren(kopie);
    for (std::size_t i = 0; i < g.richtingen.size(); ++i) EXPECT_EQ(kopie[i][0].tekst(), t[i][0].tekst());
  }
  // A full table whose first "2" is in row 490 reverses rows 490 to 500.
  Waarnemingen vol{};
  // With the table filled to its last row there is no empty row to mark the end, so the reversal
  // has to stop at the table's own bound. Row 490 + k then holds the old row 500 - k.
  for (int i = 0; i < Module1::kTabelRijen; ++i) vol[static_cast<std::size_t>(i)] = rij(std::to_string(i), "0", i < 490 ? "1" : "2");
  Rapport::kavorint_sorteren(vol);
  EXPECT_EQ(vol[489][0].tekst(), "489");
  EXPECT_EQ(vol[490][0].tekst(), "500");
  EXPECT_EQ(vol[500][0].tekst(), "490");
}

// Distances against the pipe are counted back from the length and change places: 30 to 38 in a
// pipe of 50 gives 50 - 38 = 12,00 as begin and 50 - 30 = 20,00 as end. The end is left out when
// it equals the begin, and for the stationary camera even though 6 is recorded.
TEST(Strengrapportafdruk, AfstandenPerRichting) {
  // The expected texts carry a comma, and the formatting takes its decimal mark from this shared
  // state.
  Module1::state().decimaalteken = ",";
  struct Geval {
    Module1::Tabelrij r;
    bool stationair;
    double keer_voor;
    std::string begin;
    std::optional<std::string> eind;
    double keer_na;
  };
  const std::vector<Geval> gevallen = {
      {rij("12.3", "12.3", "1"), false, 50, "12,30", std::nullopt, 0},
      {rij("30", "38", "2"), false, 0, "12,00", "20,00", 50},
      {rij("0.004", "0.004", "1"), false, 0, "0,00", std::nullopt, 0},
      // without a direction (blank side, stationary camera) the distances print as recorded
      {rij("4.5", "6", " "), false, 50, "4,50", "6,00", 50},
      {rij("4.5", "6", ""), true, 0, "4,50", std::nullopt, 0},
  };
  for (const auto& g : gevallen) {
    // The reverse length goes in and out by reference, hence the local copy. Direction "1" sets it
    // to 0 and "2" to the pipe length, while a row without a direction leaves it as it came, as
    // the 50 that stays 50 in the fourth case shows.
    double keer = g.keer_voor;
    const auto a = Rapport::afstanden(g.r, 50, keer, g.stationair);
    EXPECT_EQ(a.begin, g.begin);
    EXPECT_EQ(a.eind, g.eind);
    EXPECT_EQ(keer, g.keer_na);
  }
  EXPECT_EQ(Rapport::richtingpijl("1"), "->");
  EXPECT_EQ(Rapport::richtingpijl("2"), "<-");
  EXPECT_EQ(Rapport::richtingpijl(" "), "");
}

TEST(Strengrapportafdruk, TekstenVanDeRijen) {
  rapport_instellen();
  // An absent value and an empty text are different answers: BAJD and BDB give no unit at all, BCD
  // gives an empty one. The sign after BAJC and BCC is compared as one single byte, so the source
  // text must not be turned into UTF-8.
  const std::vector<std::pair<std::string, std::optional<std::string>>> eenheden = {
      {"BAA", " % H"}, {"BABA", " mm"}, {"BAIZ", " % A"}, {"BAJA", " mm"}, {"BAJB", " mm"}, {"BAJC", " \xBA"},
      {"BAJD", std::nullopt}, {"BBH", " st."}, {"BCA", " mm"}, {"BCC", " \xBA"}, {"BDF", " %"}, {"BCD", ""},
      {"BDB", std::nullopt}};
  for (const auto& [code, eenheid] : eenheden) EXPECT_EQ(Rapport::nbn_eenheid(code), eenheid) << code;

  // Both sizes are trimmed before they are joined. A blank first size suppresses the whole text
  // even when the second is known, and a code that is no connection gets none either.
  EXPECT_EQ(Rapport::aansluitmaat("BCAA", "150 ", " 200"), "  150 / 200 mm");
  EXPECT_EQ(Rapport::aansluitmaat("BCAA", "  ", "200"), "");
  EXPECT_EQ(Rapport::aansluitmaat("BAB", "150", "200"), "");
  // BDF has "%" in nbn_eenheid above but "ppm" here, so the two functions cannot share one list of
  // units.
  EXPECT_EQ(Rapport::nbn_kwantificering2("BDF", "20 "), "20 ppm");
  EXPECT_EQ(Rapport::nbn_kwantificering2("BCA", "20"), "20 mm");
  EXPECT_EQ(Rapport::nbn_kwantificering2("BAB", "20"), "");

  // A prefix comes only from a complete and plausible time stamp. One digit short, the year 2005
  // or hour 25 each give an empty prefix. The second argument counts up to its "/", and the pipe
  // number is trimmed, so "INS/FIRMA" and " 0815 " end as P_0815_INS_.
  EXPECT_EQ(Rapport::fotoprefix("20120305_143001", "INS/FIRMA", " 0815 "), "P_0815_INS_");
  EXPECT_EQ(Rapport::fotoprefix("20120305_143001", "INS", "0815"), "P_0815_INS_");
  EXPECT_EQ(Rapport::fotoprefix("20120305_14300", "INS", "0815"), "");
  EXPECT_EQ(Rapport::fotoprefix("20050305_143001", "INS", "0815"), "");
  EXPECT_EQ(Rapport::fotoprefix("20120305_253001", "INS", "0815"), "");
  // The extra text follows after a dash and is cut to ten characters, so EINDFOTO12345 becomes
  // EINDFOTO12. When it is empty the dash goes too.
  EXPECT_EQ(Rapport::fototekst("", "F1", "EINDFOTO12345"), "F1 - EINDFOTO12");
  EXPECT_EQ(Rapport::fototekst("P_", "F1", ""), "P_F1");

  // A missing second clock position becomes the hour after the first, padded to two places: 03
  // gives " 4", and 12 wraps round to " 1". No value comes back when the second position was
  // recorded, or for a code such as BAB that does not take one.
  EXPECT_EQ(Rapport::nbn_tweede_klok("BAF", "12", " "), " 1");
  EXPECT_EQ(Rapport::nbn_tweede_klok("DBD", "03", ""), " 4");
  EXPECT_EQ(Rapport::nbn_tweede_klok("BAF", "03", "05"), std::nullopt);
  EXPECT_EQ(Rapport::nbn_tweede_klok("BAB", "03", ""), std::nullopt);

  // The label is read from the message table rather than typed here, so rewording message 267 does
  // not break the test. When both texts are present the second keeps its trailing blanks, alone it
  // loses them, and two blank texts give no line at all, not even the label.
  const std::string label = Module1::melding(267);
  EXPECT_EQ(Rapport::regel4(" wortels ", "opm  "), label + " wortels/opm  ");
  EXPECT_EQ(Rapport::regel4("", " opm "), label + " opm");
  EXPECT_EQ(Rapport::regel4(" ", " "), "");

  // The name is made upper case and loses its folder, whether written with slashes or backslashes.
  // The flag decides if the extension goes as well, and that works for .rib and .RIB alike.
  EXPECT_EQ(Rapport::rapportnaam("/a/b/Pipe.rib", true), "PIPE");
  EXPECT_EQ(Rapport::rapportnaam("/a/b/Pipe.rib", false), "PIPE.RIB");
  EXPECT_EQ(Rapport::rapportnaam("C:\\x\\pipe12.RIB", true), "PIPE12");

  // Text that does not start with a number counts as 0 extra points instead of raising an error,
  // so an empty or mistyped box still prints.
  EXPECT_EQ(Rapport::extra_punten_uit("2"), 2);
  EXPECT_EQ(Rapport::extra_punten_uit(""), 0);
  EXPECT_EQ(Rapport::extra_punten_uit("x3"), 0);
}

TEST(Strengrapportafdruk, CodeteksenUitDeCodetabel) {
  rapport_instellen();
  auto& ct = Module1::codetabel();
  // Column 11 holds the code a row is found by, 3 its description, 4 the characterisation and 5
  // the class text. The description carries two leading characters that are not printed, hence the
  // "xx".
  ct.rijen[0][11] = "BAJA";
  ct.rijen[0][4] = "A=Axiaal";
  ct.rijen[0][3] = "xxVerschoven voeg";
  ct.rijen[1][11] = "BAJA3";
  ct.rijen[1][5] = "3=klasse drie";
  ct.rijen[2][11] = "BAJA5";
  ct.rijen[2][5] = "5=open";
  ct.rijen[3][11] = "BAFAB";
  ct.rijen[3][5] = "Z=vijf tekens";
  // The five-character code finds its description in the BAJA row. An unknown code prints four
  // question marks here but six in klasseregel and karakterisering_nen, so the two placeholders
  // must not be merged.
  EXPECT_EQ(Rapport::omschrijving("BAJA3"), "Verschoven voeg");
  EXPECT_EQ(Rapport::omschrijving("ZZZ"), "????");
  // A measured value is added behind the class text unless it is "0" or empty. With the flag set,
  // the text after "5=" comes from message 166 instead of from the table.
  EXPECT_EQ(Rapport::klasseregel("BAJA3", "12", false), "3=klasse drie Meetwaarde: 12 mm");
  EXPECT_EQ(Rapport::klasseregel("BAJA3", "0", false), "3=klasse drie");
  EXPECT_EQ(Rapport::klasseregel("BAJA5", "", true), "5=" + Module1::melding(166));
  EXPECT_EQ(Rapport::klasseregel("BAJA5", "", false), "5=open");
  EXPECT_EQ(Rapport::klasseregel("QQQQQ", "", false), "??????");
  // The letter and "=" in front of the text are dropped without being compared with the code:
  // BAFAB ends in B while its row says "Z=", and still gives "vijf tekens". The NBN variant below
  // keeps the "A=" and answers an unknown code with an empty text.
  EXPECT_EQ(Rapport::karakterisering_nen("BAJA3", ""), "Axiaal");
  EXPECT_EQ(Rapport::karakterisering_nen("BAFAB", ""), "vijf tekens");
  EXPECT_EQ(Rapport::karakterisering_nen("QQQQ", ""), "??????");
  // Three codes treat the value in their own way: AEA returns it untouched, blanks included, AEC
  // puts it behind the characterisation even when that is unknown, and AEF prints the value with
  // its unit alone.
  EXPECT_EQ(Rapport::karakterisering_nen("AEA", "  7 "), "  7 ");
  EXPECT_EQ(Rapport::karakterisering_nen("AEC", "7"), "??????: 7 mm");
  EXPECT_EQ(Rapport::karakterisering_nen("AEF", "7"), "7 mm");
  EXPECT_EQ(Rapport::karakterisering_nbn("BAJA3"), "A=Axiaal");
  EXPECT_EQ(Rapport::karakterisering_nbn("QQQQ"), "");
}

TEST(Strengrapportafdruk, FotoEnAansluitlijst) {
  rapport_instellen();
  Module1::state().decimaalteken = ",";
  auto& ct = Module1::codetabel();
  // Rows with a three-letter code carry the description, those with four letters the
  // characterisation and the one with five the second line, so one lookup of a list line can touch
  // three rows of this table.
  ct.rijen[0][11] = "AEC";
  ct.rijen[0][3] = "xxKromming";
  ct.rijen[1][11] = "AECA";
  ct.rijen[1][4] = "A=Bocht";
  ct.rijen[2][11] = "BCA";
  ct.rijen[2][3] = "xxAansluiting";
  ct.rijen[3][11] = "BCAA";
  ct.rijen[3][4] = "A=Inlaat";
  ct.rijen[4][11] = "BCAAB";
  ct.rijen[4][5] = "B=Open";
  ct.rijen[5][11] = "BCAB";
  ct.rijen[5][4] = "AB";
  // against the pipe: the distance back from the reverse length; other sides as recorded
  Module1::Tabelrij r = rij("40.2", "40.2", "2", "AECA");
  // Columns 11, 10 and 17 are the photo, the video file and the quantity. The video name loses its
  // extension, and " 15 " is trimmed before it follows the characterisation as "Bocht: 15 mm". The
  // distance is 52.5 - 40.2 = 12.3, printed as 12,30.
  r[11] = platform::Waarde("F1");
  r[10] = platform::Waarde("2200234_0.mpg");
  r[17] = platform::Waarde(" 15 ");
  auto f = Rapport::fotolijstregel(r, 52.5);
  EXPECT_EQ(f.afstand, "12,30");
  EXPECT_EQ(f.pijl, "<-");
  EXPECT_EQ(f.video, "2200234_0");
  EXPECT_EQ(f.omschrijving, "Kromming");
  EXPECT_EQ(f.karakterisering, "Bocht: 15 mm");
  EXPECT_EQ(Rapport::lijstafstand(rij("40.2", "40.2", " "), 52.5), "40,20");
  EXPECT_EQ(Rapport::lijstafstand(rij("40.2", "40.2", "1"), 52.5), "40,20");
  EXPECT_EQ(Rapport::fotolijstregel(rij("1", "1", "1", "ZZZ"), 0).omschrijving, "????");

  // Connections are recognised by the characters after the first, for pipes (BCA) and manholes
  // (DCA) alike. A one-letter code is too short to hold them and must simply give false.
  EXPECT_TRUE(Rapport::aansluiting("BCAA"));
  EXPECT_TRUE(Rapport::aansluiting("DCA"));
  EXPECT_FALSE(Rapport::aansluiting("BAC"));
  EXPECT_FALSE(Rapport::aansluiting("B"));
  // The second line depends on a fifth character in the code. Without one there is no line at all,
  // while a fifth character that the table does not know gives a line of question marks.
  const auto vier = Rapport::aansluitlijstregel(rij("3", "3", "1", "BCAA"), 0);
  EXPECT_EQ(vier.soort, "Inlaat");
  EXPECT_EQ(vier.regel2, std::nullopt);
  EXPECT_EQ(Rapport::aansluitlijstregel(rij("3", "3", "1", "BCAAB"), 0).regel2, "Open");
  EXPECT_EQ(Rapport::aansluitlijstregel(rij("3", "3", "1", "BCAAZ"), 0).regel2, "????");
  // a type text shorter than three characters is shown whole
  EXPECT_EQ(Rapport::aansluitlijstregel(rij("3", "3", "1", "BCAB"), 0).soort, "AB");
  EXPECT_EQ(Rapport::aansluitlijstregel(rij("3", "3", "1", "BCAQ"), 0).soort, "????");
}

TEST(Strengrapportafdruk, EenStrengOpPapier) {
  Afdrukken t;
  // The form comes back as a null pointer when the pipe could not be opened, so it is tested
  // before any use. A test that goes on without it would crash the whole run.
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Command2->isEnabled());
  const auto paginas = t.printen(*f, "streng_2200234.pdf");
  ASSERT_FALSE(paginas.empty());
  EXPECT_NE(paginas[0].tekst().find(Module1::melding(270)), std::string::npos);
  EXPECT_NE(paginas[0].tekst().find("224-4_DWA"), std::string::npos);
  EXPECT_NE(paginas[0].tekst().find("2200234"), std::string::npos);
  // The main codes read from the pages are compared as a whole with those expected for the pipe,
  // so a row that is lost, doubled or out of order shows up here.
  EXPECT_EQ(Afdrukken::hoofdcodes(paginas, 0, paginas.size()), verwachte_hoofdcodes("2200234"));
  // One flag for each page tells the geometry check where a report starts. Here that is the first
  // page alone, so the others are judged as continuation pages.
  std::vector<bool> begin(paginas.size(), false);
  begin[0] = true;
  EXPECT_TRUE(Afdrukken::geometrie_nagaan(paginas, begin));
  // the run leaves no series open and its buttons shown
  EXPECT_FALSE(Rapport::uitvoer().reeks_afdrukken);
  EXPECT_FALSE(f->Command2->isHidden());
}

TEST(Strengrapportafdruk, AlleStrengenLatenHetBestandOngemoeid) {
  Afdrukken t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  f->Check1[0]->setChecked(true);
  const auto paginas = t.printen(*f, "strengen_224-4.pdf");
  // Printing all pipes walks through the file's records, and the file must still have exactly the
  // bytes it had when it was opened.
  EXPECT_EQ(testsupport::lees_bestand(t.v.pad), t.v.voor);
  // every pipe of the file, in file order, each once and from its own page
  std::vector<std::string> ids;
  // The expected ids are taken from the tree itself, not from the report. Cell 1000 of a row holds
  // a key of 265 characters and then the record, whose field 1 is the pipe's id.
  platform::Knoop* wortel = t.v.boom().GetNodeAtRow(0);
  for (int i = 0; i < wortel->Count(); ++i)
    if (wortel->Item(i)->Cells(1000).find("*RIOO") != std::string::npos)
      ids.push_back(Module1::bijsnijden(Module1::splitsen(wortel->Item(i)->Cells(1000).substr(265), '|')[1]));
  const auto& lijst = Rapport::rapport_lijst();
  ASSERT_EQ(lijst.size(), ids.size());
  std::vector<bool> begin(paginas.size(), false);
  // Page numbers in the list start at 1 and the flags at 0. A page "0" would wrap to a huge index
  // after the subtraction, and the bound in the condition keeps that out of the vector.
  for (const auto& r : lijst)
    if (const auto p = static_cast<std::size_t>(std::stoi(r.pagina) - 1); p < begin.size()) begin[p] = true;
  EXPECT_TRUE(Afdrukken::geometrie_nagaan(paginas, begin));
  int vervolgpaginas = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(lijst[i].id, ids[i]);
    const int pagina = std::stoi(lijst[i].pagina);
    ASSERT_LE(pagina, static_cast<int>(paginas.size()));
    EXPECT_NE(paginas[static_cast<std::size_t>(pagina - 1)].tekst().find(Module1::melding(273) + ": " + ids[i]), std::string::npos) << ids[i];
    // A pipe's pages run up to, but not including, the first page of the next pipe, and for the
    // last pipe to the end of the document. If a pipe starts on page 3 and the next on page 5, the
    // indices are 2 and 3, and tot is 4. The loop below starts at pagina itself, which as an index
    // is already the second page of the pipe.
    const std::size_t tot = i + 1 < ids.size() ? static_cast<std::size_t>(std::stoi(lijst[i + 1].pagina) - 1) : paginas.size();
    EXPECT_EQ(Afdrukken::hoofdcodes(paginas, static_cast<std::size_t>(pagina - 1), tot), verwachte_hoofdcodes(ids[i])) << ids[i];
    // a page the report goes on on names its pipe too
    for (std::size_t p = static_cast<std::size_t>(pagina); p < tot; ++p) {
      ++vervolgpaginas;
      EXPECT_NE(paginas[p].tekst().find(Module1::melding(273) + ": " + ids[i]), std::string::npos) << ids[i] << " page " << p + 1;
    }
  }
  // Without a pipe that runs over to a second page the loop above would check nothing and still
  // pass.
  EXPECT_GT(vervolgpaginas, 0);
}

TEST(Strengrapportafdruk, VoorbeeldTweeKeerInDezelfdeVolgorde) {
  Afdrukken t;
  frm_tekst* f = t.openen("2200226");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Command4->isEnabled());
  // This is a copy, not a reference: the preview works on the shared evaluation table, and a
  // reference would follow every change made to it.
  const auto voor = Module1::evaluatie().waarnemingentabel;
  f->Command4->click();
  EXPECT_FALSE(f->Picture2->isHidden());
  EXPECT_EQ(Rapport::uitvoer().uitvoer_naar, "scherm");
  // Clicking the picture ends the first preview, so that the second is started from the form's
  // normal state. If the print order were left behind in the table, the second run would turn the
  // rows round again.
  f->Picture2_Click();
  f->Command4->click();
  for (std::size_t i = 0; i < voor.size(); ++i) EXPECT_EQ(Module1::evaluatie().waarnemingentabel[i][0].tekst(), voor[i][0].tekst());
}


TEST(Strengrapportafdruk, PerStraatElkeStrengEenmaal) {
  Afdrukken t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  f->Check1[0]->setChecked(true);
  f->Check3->setChecked(true);
  t.printen(*f, "strengen_224-4_straten.pdf");
  // street by street: the streets of the listed pipes never come back once left
  std::map<std::string, std::string> straat;
  platform::Knoop* wortel = t.v.boom().GetNodeAtRow(0);
  std::size_t strengen = 0;
  for (int i = 0; i < wortel->Count(); ++i) {
    const std::string cel = wortel->Item(i)->Cells(1000);
    if (cel.find("*RIOO") == std::string::npos) continue;
    ++strengen;
    const auto delen = Module1::splitsen(cel, '|');
    // The map ties a pipe's id to the street in field 10 of its record. It is built from the tree,
    // so the order of the report is judged against the file and not against the report's own idea
    // of the streets.
    straat[Module1::bijsnijden(Module1::splitsen(cel.substr(265), '|')[1])] = Module1::bijsnijden(delen[10]);
  }
  const auto& lijst = Rapport::rapport_lijst();
  ASSERT_EQ(lijst.size(), strengen);
  std::set<std::string> ids, klaar;
  std::string vorige;
  for (const auto& r : lijst) {
    // Unique ids together with the equal count above mean that no pipe is left out and none is
    // printed twice.
    EXPECT_TRUE(ids.insert(r.id).second) << r.id;
    const std::string s = straat[r.id];
    // A street is entered in klaar when the list reaches it. The order A, A, B enters A and B
    // once; in A, B, A the second insert of A fails, which is the error looked for.
    if (s != vorige) {
      EXPECT_TRUE(klaar.insert(s).second) << s;
      vorige = s;
    }
  }
}

// The head and the data block on upright pages, the block's last line (ADE) among them; the
// table on the landscape page after them.
TEST(Strengrapportafdruk, BelgischeStrengMetDeTabelOpEenLiggendePagina) {
  Afdrukken t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  Module1::state().inspectiesysteem = 1;
  const std::string pdf = testsupport::pdf_pad(t.v.o.map(), "streng_belgisch.pdf");
  // The button is clicked directly here instead of through t.printen, so the test itself has to
  // open the print job on the PDF and set the page counter to 1 before the click.
  platform::printer().job_openen(platform::Afdrukdoel{{}, pdf});
  Rapport::uitvoer().pagina_teller = 1;
  f->Command2->click();
  const auto paginas = testsupport::pdf_lezen(pdf);
  std::size_t tabel = 0;
  bool ade = false;
  // Walks over the upright pages, those narrower than they are high, and stops at the first
  // landscape one, so that tabel becomes the index of the table page. The two assertions below
  // demand at least one page of each kind.
  for (; tabel < paginas.size() && paginas[tabel].breedte < paginas[tabel].hoogte; ++tabel)
    ade = ade || paginas[tabel].woord("ADE:");
  ASSERT_GT(tabel, 0u);
  ASSERT_LT(tabel, paginas.size());
  EXPECT_TRUE(ade);
  EXPECT_NE(paginas[tabel].tekst().find(Module1::melding(269)), std::string::npos);
  EXPECT_NE(paginas[tabel].tekst().find(Module1::melding(312)), std::string::npos);
}

TEST(Strengrapportafdruk, EenBestandZonderStrengenGeeftMelding58) {
  Afdrukken t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  platform::Knoop* wortel = t.v.boom().GetNodeAtRow(0);
  Rapport::Strengblad& sb = Rapport::strengblad();
  // Opening a pipe first gives the report a working environment; the call then gets a small canvas
  // and an empty tree of its own. Both are locals that the report reaches by reference or pointer,
  // so they have to outlive the call.
  proef::Bladloos venster(100, 100);
  platform::Boom leeg;
  Rapport::Strengboom boom;
  boom.boom = &leeg;
  Rapport::Afdrukopties o;
  o.alle = true;
  (void)wortel;
  // With nothing to print the report returns false, shows message 58 as the last dialog, and
  // leaves no print job open that a later report would stumble on.
  EXPECT_FALSE(Rapport::strengrapport_afdrukken(sb, venster, o, boom));
  ASSERT_FALSE(t.v.o.dialogs().getoond.empty());
  EXPECT_EQ(t.v.o.dialogs().getoond.back().tekst, Module1::melding(58));
  EXPECT_FALSE(platform::printer().job_open());
}


TEST(Strengrapportafdruk, AlleStrengenVanEenBestandDatVanafNulTelt) {
  Afdrukken t("232-2_DWA.RIB");
  platform::Knoop* wortel = t.v.boom().GetNodeAtRow(0);
  ASSERT_NE(wortel, nullptr);
  platform::Knoop* eerste = nullptr;
  std::vector<std::string> ids;
  for (int i = 0; i < wortel->Count(); ++i)
    if (wortel->Item(i)->Cells(1000).find("*RIOO") != std::string::npos) {
      if (!eerste) eerste = wortel->Item(i);
      ids.push_back(Module1::bijsnijden(Module1::splitsen(wortel->Item(i)->Cells(1000).substr(265), '|')[1]));
    }
  ASSERT_NE(eerste, nullptr);
  // The first pipe of the file is opened by the id just read from the tree, because selecting a
  // pipe comes before the bytes to compare with are read.
  frm_tekst* f = t.openen(ids[0]);
  ASSERT_NE(f, nullptr);
  f->Check1[0]->setChecked(true);
  // Selecting a pipe in the inspecting function may renumber it; printing writes nothing.
  const std::string voor = testsupport::lees_bestand(t.v.pad);
  const auto paginas = t.printen(*f, "strengen_232-2.pdf");
  EXPECT_TRUE(testsupport::lees_bestand(t.v.pad) == voor);
  const auto& lijst = Rapport::rapport_lijst();
  ASSERT_EQ(lijst.size(), ids.size());
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(lijst[i].id, ids[i]);
    const auto p = static_cast<std::size_t>(std::stoi(lijst[i].pagina) - 1);
    ASSERT_LT(p, paginas.size());
    EXPECT_NE(paginas[p].tekst().find(Module1::melding(273) + ": " + ids[i]), std::string::npos) << ids[i];
  }
  // The number in the foot runs on over the whole document, starting at 1, and does not begin
  // again with a new pipe.
  for (std::size_t p = 0; p < paginas.size(); ++p)
    EXPECT_NE(paginas[p].tekst().find("- " + std::to_string(p + 1) + " -"), std::string::npos) << p + 1;
}

TEST(Strengrapportafdruk, VoorbeeldVanVijfhonderdWaarnemingenToontDeLaatste) {
  Afdrukken t;
  // One pipe of 2200234's file with 500 observations, the last one a code of its own.
  const std::string id = t.eigen_streng("lang.RIB", 500, [](Module1::Records& r, int w) {
    r.waar_afstand = std::to_string(w / 10) + "." + std::to_string(w % 10);
    r.waar_hoofdcode = w == 499 ? "BDA" : "BAB";
    r.waar_kar1 = "A";
    r.waar_klok1 = "03";
  });
  frm_tekst* f = t.openen(id);
  ASSERT_NE(f, nullptr);
  f->Command4->click();
  ASSERT_FALSE(f->Picture2->isHidden());
  EXPECT_FALSE(Module1::evaluatie().waarnemingentabel[499][0].tekst().empty());
  // The last row's lines end inside the preview, and something is drawn there.
  const Rapport::Strengblad& sb = Rapport::strengblad();
  const QImage& beeld = f->Picture2->vlak().beeld();
  // The sheet counts 15 units to a pixel, so tabel_y / 15 is the pixel row just below the table.
  // It has to lie within the picture, or the last rows would have been drawn outside it.
  const int onder = static_cast<int>(sb.tabel_y / 15);
  ASSERT_LE(onder, beeld.height());
  bool getekend = false;
  // Searches the last three text lines of the table for one dark pixel. With a line height of 240
  // units that is 3 * 240 / 15 = 48 pixel rows above onder; the max keeps the start from going
  // above the picture.
  for (int y = std::max(0, onder - static_cast<int>(3 * sb.regelhoogte / 15)); y < onder && !getekend; ++y)
    for (int x = 0; x < beeld.width() && !getekend; ++x) getekend = qGray(beeld.pixel(x, y)) < 128;
  EXPECT_TRUE(getekend);
}

}  // namespace

// A header value wider than its room at the printer's largest font goes on on as many lines as it
// needs in the header's own font: every word of it printed whole, inside the frame, in the
// printer's size.
TEST(Strengrapportafdruk, EenLangeKopwaardeOpZoveelRegelsAlsZeNodigHeeft) {
  const std::string firma = "Rioolinspectie- en Reinigingsbedrijf Van der Westerholt B.V.";
  // The second font is wider and larger than the first, so the value breaks at other places and
  // needs more lines.
  for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(naam) + " " + std::to_string(grootte));
    Afdrukken t;
    const auto paginas = t.eigen_streng_printen(
        "lange_kop", naam, grootte, 2,
        [](Module1::Records& r, int w) {
          r.waar_afstand = std::to_string(w) + ".0";
          r.waar_hoofdcode = "BAB";
        },
        [&](Module1::Records& r) { r.alg_waarden[5] = firma; });
    ASSERT_FALSE(paginas.empty());
    const auto& pg = paginas[0];
    // Cuts the value at its blanks. For the last word find gives npos, which min turns into the
    // length of the text; b then passes the end and the loop stops. The first word takes positions
    // 0 to 14, so e is 15 and the next starts at 16.
    for (std::size_t b = 0, e; b < firma.size(); b = e + 1) {
      e = std::min(firma.find(' ', b), firma.size());
      const std::string woord = firma.substr(b, e - b);
      const auto* w = pg.woord(woord);
      if (!w) {
        // A missing word is recorded and the loop goes on, so one run names all the words that
        // were not printed whole.
        ADD_FAILURE() << woord << " not printed in: " << pg.tekst();
        continue;
      }
      // a word's box is higher than its font's size
      EXPECT_GE(w->onder - w->boven, 20 * grootte) << woord;
      // The frame leaves 2.5 percent of the width free on the right, and a word may end at most
      // there.
      EXPECT_LE(w->rechts, 0.975 * pg.breedte) << woord;
    }
    EXPECT_TRUE(testsupport::plaatsfouten(pg).empty()) << testsupport::opsomming(testsupport::plaatsfouten(pg));
  }
}

// Photo names of a camera that names them by date, beside the video counter on the rows' second
// line, at the printer's fonts: the photo name stands clear of the counter and inside the frame.
TEST(Strengrapportafdruk, LangeFotonaamNaastDeVideoteller) {
  for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 12}, {"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(naam) + " " + std::to_string(grootte));
    Afdrukken t;
    const auto paginas = t.eigen_streng_printen("fotonamen", naam, grootte, 3, [](Module1::Records& r, int w) {
      r.waar_afstand = std::to_string(w) + ".0";
      r.waar_hoofdcode = "BAB";
      r.waar_videotijd = "00:52:4" + std::to_string(w);
      // The photo name is 14 characters long and differs per row in its last digit, as the counter
      // does, so a name can be paired with the counter of its own row.
      r.waar_foto = "2009-02-16_19" + std::to_string(w);
    });
    ASSERT_FALSE(paginas.empty());
    const auto& pg = paginas[0];
    // in the table the counter comes first, then the photo name, apart (in the photo list the
    // photo name comes first); two texts on one spot read back as one word
    for (int w = 0; w < 3; ++w) {
      const std::string foto = "2009-02-16_19" + std::to_string(w), teller = "00:52:4" + std::to_string(w);
      // Counts the places where the counter stands properly to the left of this photo name.
      int apart = 0;
      for (const auto& f : pg.woorden) {
        EXPECT_FALSE(f.tekst.find(teller) != std::string::npos && f.tekst.find(foto) != std::string::npos) << f.tekst;
        if (f.tekst != foto) continue;
        EXPECT_LE(f.rechts, 0.975 * pg.breedte) << foto;
        // A pair counts when the two boxes overlap in height, so they share a line, and the
        // counter ends before the photo name begins. A counter from 100 to 300 counts beside a
        // name at 320, but not beside one at 290.
        for (const auto& c : pg.woorden)
          if (c.tekst == teller && c.links < f.links && c.onder > f.boven && c.boven < f.onder && c.rechts <= f.links) ++apart;
      }
      EXPECT_GE(apart, 1) << foto;
    }
  }
}

// A Belgian pipe's general remark of the 120 characters its field holds and a data value wider
// than its room, in the office's Arial 10 and in "Sans Serif" of 12 and 14 points: on the pages of
// the pipe's head (upright, before the landscape table) every word of them is printed whole in
// the printer's size, inside the frame, on no line and on no other word, and so is every code of
// the data block.
TEST(Strengrapportafdruk, BelgischGegevensblokOpZoveelRegelsAlsHetNodigHeeft) {
  const std::string opmerking =
      "Wortelingroei bij de tweede mof, scheur over twee meter; aansluiting van de kolk lekt bij hoge waterstand, zie foto's";
  const std::string strategisch = "Verzamelleiding naar RWZI-Oost";
  // Both texts must fit their fields. A longer one could be cut off when stored, and would then be
  // missed on paper for a reason that has nothing to do with the layout.
  ASSERT_LE(opmerking.size(), 120u);
  ASSERT_LE(strategisch.size(), 30u);
  std::vector<std::string> gezocht;
  for (const std::string& t : {opmerking, strategisch})
    for (std::size_t b = 0, e; b < t.size(); b = e + 1) {
      e = std::min(t.find(' ', b), t.size());
      gezocht.push_back(t.substr(b, e - b));
    }
  for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 12}, {"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(naam) + " " + std::to_string(grootte));
    Afdrukken t;
    const std::string id = t.eigen_streng(
        "belgisch_blok.RIB", 2,
        [](Module1::Records& r, int w) {
          r.waar_afstand = std::to_string(w) + ".0";
          r.waar_hoofdcode = "BAB";
        },
        {},
        [&](Module1::Records& r) {
          r.riool_waarden[45] = opmerking;
          r.riool_waarden[36] = strategisch;
        });
    // The font is set once the file with the pipe exists and before the form opens, so that
    // opening and printing both run with the font under test.
    Module1::state().fontnaam_printer = naam;
    Module1::state().fontgrootte_printer = grootte;
    frm_tekst* f = t.openen(id);
    ASSERT_NE(f, nullptr);
    Module1::state().inspectiesysteem = 1;
    const std::string pdf = testsupport::pdf_pad(t.v.o.map(), "belgisch_blok.pdf");
    const auto paginas = t.printen(*f, "belgisch_blok.pdf");
    // Counts the upright pages before the first landscape one. Only those belong to the head, and
    // the checks below stay within them.
    std::size_t kop = 0;
    while (kop < paginas.size() && paginas[kop].breedte < paginas[kop].hoogte) ++kop;
    ASSERT_GT(kop, 0u);
    ASSERT_LT(kop, paginas.size()) << "no landscape table page";
    // The same pages drawn without their text leave the lines and frames, so a word's box can be
    // laid over them to see if a line runs through it. The images are indexed by page, hence the
    // demand for at least kop of them.
    const auto beelden = testsupport::pdf_beelden_zonder_tekst(pdf);
    ASSERT_GE(beelden.size(), kop);
    // A code of the data block is three capitals and a colon, such as "ADE:". The length is tested
    // first, so the fourth character exists when it is read.
    auto blokcode = [](const std::string& w) {
      return w.size() == 4 && w[3] == ':' && std::all_of(w.begin(), w.begin() + 3, [](char c) { return c >= 'A' && c <= 'Z'; });
    };
    std::set<std::string> gevonden;
    for (std::size_t p = 0; p < kop; ++p) {
      const auto& pg = paginas[p];
      // One filter serves both the loop over the words and the search for words on lines, so the
      // two judge the same set: block codes and the words of the two long values.
      auto mee = [&](const testsupport::PdfWoord& w) {
        return blokcode(w.tekst) || std::find(gezocht.begin(), gezocht.end(), w.tekst) != gezocht.end();
      };
      for (const auto& w : pg.woorden) {
        if (!mee(w)) continue;
        gevonden.insert(w.tekst);
        EXPECT_GE(w.onder - w.boven, 20 * grootte) << "page " << p + 1 << ": " << w.tekst;
        // The frame is checked on the left, the right and the bottom, where text that grows over
        // more lines would leave it.
        EXPECT_TRUE(w.links >= 0.025 * pg.breedte && w.rechts <= 0.975 * pg.breedte && w.onder <= 0.975 * pg.hoogte)
            << "page " << p + 1 << ": \"" << w.tekst << "\" " << w.links << ".." << w.rechts << ", " << w.onder << " outside the frame";
      }
      const auto fouten = testsupport::plaatsfouten(pg);
      EXPECT_TRUE(fouten.empty()) << "page " << p + 1 << ": " << testsupport::opsomming(fouten);
      const auto op_lijnen = testsupport::woorden_op_lijnen(pg, beelden[p], mee);
      EXPECT_TRUE(op_lijnen.empty()) << "page " << p + 1 << ": " << testsupport::opsomming(op_lijnen);
    }
    // The words are gathered over all head pages, so it does not matter on which of them a word
    // lands. A word that was broken off or run together with its neighbour reads back differently
    // and is missing here.
    for (const auto& w : gezocht) EXPECT_TRUE(gevonden.count(w)) << w << " not printed whole";
    EXPECT_TRUE(gevonden.count("ADE:"));
  }
  // The inspection system is shared by the whole program and would otherwise keep later tests on
  // the Belgian report.
  Module1::state().inspectiesysteem = 0;
}
