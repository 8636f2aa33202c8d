/*
 * Checks the damage report from the pipe's tree rows to the finished sheets. Observation lines are
 * built from short literals, stored in tree cells behind a blank prefix and picked out again as
 * list entries; texts, actions, units and photos are then derived from such an entry. The last two
 * tests run the complete report, once into a PDF whose words and pixels are read back and once on
 * an in-memory preview. Standard, language, header fields and program folder are shared program
 * state, so they must be set before a lookup or a run that depends on them.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/beeldbuffer.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "platform/tekenvlak.h"
#include "rapport_instellingen.h"
#include "reports/schadeverslag.h"
#include "sb250_rij.h"

using namespace Rapport;

namespace {

// An observation's fields; the line is built by the record builder.
struct Waar {
  // The test tables fill these by position, so the order is part of every literal: in {"2.00",
  // "BAB", "B", "A", "", "", "", "A", "1"} the three blanks are both quantities and the photo, and
  // "A", "1" are the continuous-defect sign and number.
  std::string afstand{}, code{}, kar1{}, kar2{}, kwan1{}, kwan2{}, foto{};
  std::string teken{}, nummer{}, klok1{}, klok2{};
  bool hersteld = false;
};

std::string waarregel(const Waar& w) {
  Module1::Waarrecord r;
  r.leegmaken();
  r.waar_afstand = w.afstand;
  r.waar_hoofdcode = w.code;
  r.waar_kar1 = w.kar1;
  r.waar_kar2 = w.kar2;
  r.waar_kwan1 = w.kwan1;
  r.waar_kwan2 = w.kwan2;
  r.waar_foto = w.foto;
  r.waar_doorlopend_teken = w.teken;
  r.waar_doorlopend_nummer = w.nummer;
  r.waar_klok1 = w.klok1;
  r.waar_klok2 = w.klok2;
  r.waar_referentie = "P1";
  std::string regel = Module1::waarregel_samenstellen(r);
  // A repaired observation differs in its first character alone: "*WAAR" becomes "%WAAR".
  if (w.hersteld) regel[0] = '%';
  return regel;
}

// A list entry as the window takes it from the tree: the line without its last character.
std::string invoer(const Waar& w) {
  const std::string r = waarregel(w);
  return r.substr(0, r.size() - 1);
}

// The line starts at index 265 of the cell text; the blanks fill the place of what comes before
// it.
std::string sleutel(const std::string& regel) { return std::string(265, ' ') + regel; }

// A pipe row with observation rows below it, as the tree holds them.
platform::Knoop* streng_met(platform::Boom& boom, const std::string& rioolregel, const std::vector<Waar>& waarnemingen) {
  // The returned node lies inside the tree, so the caller has to keep `boom` alive for as long as
  // it uses the pointer.
  platform::Knoop* bestand = boom.ExtractNode(boom.Add("schade.rib"));
  platform::Knoop* streng = boom.ExtractNode(bestand->Add("P1 - P2...X"));
  streng->SetCell(1000, sleutel(rioolregel));
  for (const Waar& w : waarnemingen) {
    // The caption joins distance, code and first letter, for example "2.00: BABB"; the complete
    // line goes in cell 1000.
    platform::Knoop* k = boom.ExtractNode(streng->Add(w.afstand + ": " + w.code + w.kar1));
    k->SetCell(1000, sleutel(waarregel(w)));
  }
  return streng;
}

std::string rioolregel() {
  // The index here is the index the field has in riool_waarden. Blank fields still get their bar,
  // because a dropped one would shift the fields after it.
  std::vector<std::string> veld(48);
  veld[0] = "X";
  veld[3] = "P1";
  veld[5] = "P2";
  veld[17] = "2024-05-21";
  veld[26] = "300";
  veld[28] = "A";
  veld[37] = "A";
  std::string regel = "*RIOO";
  for (const auto& v : veld) regel += "|" + v;
  return regel;
}

void norm(const std::string& standaard) {
  auto& s = Module1::state();
  // "NBN" gives system 1 with language 5, and another text gives 0 with 1. The same code then
  // leads to other texts: BAF G is "G=..." under NBN and "4=..." under NEN.
  s.inspectiesysteem = standaard == "NBN" ? 1 : 0;
  s.taal = standaard == "NBN" ? 5 : 1;
  Module1::records().alg_waarden[4] = "B";
  platform::programmamap_instellen(KV_DATA_DIR);
}

// Of seven rows three remain. BCA, BDB and BDE do not qualify, and the BAB at 3.00 carries "B1",
// the end of the defect that "A1" at 2.00 already put in the list.
TEST(Schadeverslag, TheListHoldsQualifyingObservationsAndAContinuousDefectOnce) {
  testsupport::Omgeving o;
  platform::Boom boom;
  const platform::Knoop* streng = streng_met(
      boom, rioolregel(),
      {{"2.00", "BAB", "B", "A", "", "", "", "A", "1"},
       {"2.50", "BCA", "A", "", "", "", ""},
       {"3.00", "BAB", "B", "A", "", "", "", "B", "1"},
       {"4.00", "BAJ", "A", "", "12", "4", ""},
       {"5.00", "BDB", "", "", "", "", ""},
       {"5.50", "BDE", "A", "", "", "", ""},
       {"6.00", "BBF", "C", "", "", "", "", "", "", "", "", true}});
  const auto lijst = schade_waarnemingen(*streng);
  ASSERT_EQ(lijst.size(), 3u);
  // An entry is the line cut to 398 characters, without the blank prefix of the cell.
  EXPECT_EQ(lijst[0], waarregel({"2.00", "BAB", "B", "A", "", "", "", "A", "1"}).substr(0, 398));
  // The tag takes index 0 after splitting on the bar, which puts the main code at 6.
  EXPECT_EQ(Module1::splitsen(lijst[1], '|')[6], "BAJ");
  // The repaired mark neither excludes the observation nor gets lost on the way to the list.
  EXPECT_TRUE(lijst[2].starts_with("%WAAR"));
  EXPECT_EQ(lijst[1].size(), 398u);
  // a pipe without observations, and a caption without its code
  platform::Boom leeg;
  EXPECT_TRUE(schade_waarnemingen(*streng_met(leeg, rioolregel(), {})).empty());
  EXPECT_EQ(schade_invoer("kort"), "");
  for (const char* c : {"BAA", "BAP", "BBH", "BDC", "BDD"}) EXPECT_TRUE(schade_hoofdcode(c)) << c;
  // BAQ directly follows the accepted BAP, so a test on the first two letters would not do. Codes
  // that are too short are refused as well.
  for (const char* c : {"BCA", "BDB", "BDE", "BAQ", "BA", ""}) EXPECT_FALSE(schade_hoofdcode(c)) << c;
}

// Runs one lookup per case and compares the texts from general to specific: tk3 for the last
// letter of the main code, tk4 for the first characterisation, and tk5 for the second
// characterisation or, with BAJ, the quantities joined as "12/4". An empty expectation means that
// the lookup must find nothing there.
TEST(Schadeverslag, TextsFromTheShippedCodeTrees) {
  testsupport::Omgeving o;
  struct Geval {
    const char* standaard;
    Waar w;
    std::string tk3, tk4, tk5;
  };
  const std::vector<Geval> gevallen = {
      {"NBN", {"1", "BAF", "G", "A"}, "F=Oppervlakteschade", "G=Uitstekende wapening", "A=Mechanische oorzaak"},
      {"NBN", {"1", "BAF", "Z", "B"}, "F=Oppervlakteschade", "Z=Andere oppervlakteschade", "B=Chemische aantasting"},
      {"NBN", {"1", "BAH", "C"}, "H=Defecte aansluiting", "C=Volledig open aansluiting", ""},
      {"NBN", {"1", "BAJ", "A", "", "12", "4"}, "J=Verschoven verbinding", "A=Axiale verschuiving (open voeg)", "12/4"},
      // one quantity alone has no slash beside it
      {"NBN", {"1", "BAJ", "A", "", "16", ""}, "J=Verschoven verbinding", "A=Axiale verschuiving (open voeg)", "16"},
      {"NBN", {"1", "BAJ", "A", "", "", "4"}, "J=Verschoven verbinding", "A=Axiale verschuiving (open voeg)", "4"},
      // BAB has no "D"; the "D" of the surface damage that follows is another code's
      {"NBN", {"1", "BAB", "D"}, "B=Scheur", "", ""},
      // NEN 3399: BAF by its groups (G is in E's), Z in none; BAH "C" read as "D"
      {"NEN", {"1", "BAF", "G", "A"}, "F=Oppervlakteschade", "4=Ontbrekend toeslagmateriaal of uitstekende wapening",
       "A=Mechanische oorzaak"},
      {"NEN", {"1", "BAF", "Z", "A"}, "F=Oppervlakteschade", "", ""},
      {"NEN", {"1", "BAH", "C"}, "H=Defecte aansluiting", "4=Beschadigde aansluitleiding", ""},
  };
  for (const auto& g : gevallen) {
    // The cases go from one standard to the other, so the state is set again before each lookup.
    norm(g.standaard);
    const Schadeteksten t = karkarkwankwan(invoer(g.w), "B");
    EXPECT_EQ(t.tk1, "Leiding") << g.standaard << " " << g.w.code << g.w.kar1;
    EXPECT_EQ(t.tk2, "Structurele toestand") << g.w.code;
    EXPECT_EQ(t.tk3, g.tk3) << g.w.code << g.w.kar1;
    EXPECT_EQ(t.tk4, g.tk4) << g.standaard << " " << g.w.code << g.w.kar1;
    EXPECT_EQ(t.tk5, g.tk5) << g.standaard << " " << g.w.code << g.w.kar1;
    EXPECT_EQ(t.tk7, "");
  }
  // a code the table lacks and a short line give no texts and do not fail
  norm("NBN");
  EXPECT_EQ(karkarkwankwan(invoer({"1", "QQQ", "A"}), "B").tk1, "");
  EXPECT_EQ(karkarkwankwan("*WAAR|1", "B").tk3, "");
}

// Builds a small decision table in memory from column and value pairs. Column 0 holds the code and
// a first letter selects its own column, A being 1, B 2 and K 11; "Z" reads column 12. When that
// gives nothing, the default from column 13 onwards applies.
TEST(Schadeverslag, ActionFromTheEntrysCodeAndFirstLetter) {
  const auto rij = sb250_rij;
  // An empty optional stands for a table that could not be had; SB250 then answers with an empty
  // action, as checked below the loop.
  const std::optional<Sb250tabel> t = sb250_uit_tekst(
      rij({{0, "BAB"}, {2, ""}, {11, "A"}, {12, "D"}, {13, "X"}}) + rij({{0, "BAC"}, {14, "B"}, {16, "C"}}) +
      rij({{0, "BAD"}, {1, " "}}) + rij({{0, "BAD"}, {1, "B"}}) + rij({{0, "BAE"}, {12, ""}}));
  struct Geval {
    Waar w;
    std::string actie;
  };
  const std::vector<Geval> gevallen = {
      {{"1", "BAB", "B"}, "X"},   // column 2 blank: the row's default
      {{"1", "BAB", "K"}, "A"},   // K is column 11
      {{"1", "BAB", "Z"}, "D"},
      {{"1", "BAB", "AB"}, "X"},  // no single letter: the defaults
      {{"1", "BAC", "A"}, "C"},   // the last non-blank of 14 to 16
      {{"1", "BAD", "A"}, "B"},   // the second row decides
      {{"1", "BAE", "Z"}, ""},    // a row, but no action
      {{"1", "BAF", "A"}, ""},    // no row
  };
  for (const auto& g : gevallen) EXPECT_EQ(SB250(t, invoer(g.w)), g.actie) << g.w.code << g.w.kar1;
  EXPECT_EQ(SB250(std::nullopt, invoer({"1", "BAB", "B"})), "");
  // Blanks around the action are ignored, and a character that is no action gives an empty text.
  EXPECT_EQ(actietekst(" B "), "Weigering; aanvaardig na herstel");
  EXPECT_EQ(actietekst("0"), "");
}

// The unit follows from main code and first letter together: BAJ is in millimetres for A and B,
// but has another unit for C and none for Z. Units start with their own space, so that "12" and "
// mm" join to "12 mm". The unit for C is compared as the single byte 0xBA, not as a UTF-8
// sequence.
TEST(Schadeverslag, UnitsAndPhotoOrder) {
  struct Geval {
    Waar w;
    std::string eenheid;
  };
  const std::vector<Geval> gevallen = {
      {{"1", "BAJ", "A"}, " mm"}, {{"1", "BAJ", "B"}, " mm"}, {{"1", "BAJ", "C"}, " \xBA"}, {{"1", "BAJ", "Z"}, ""},
      {{"1", "BBH", "A"}, ""},    {{"1", "BAA", "A"}, " % H"}, {{"1", "BBB", "A"}, " % A"}, {{"1", "BDF", "A"}, " %"},
      {{"1", "BXX", "A"}, ""},
  };
  for (const auto& g : gevallen) EXPECT_EQ(schade_eenheid(invoer(g.w)), g.eenheid) << g.w.code << g.w.kar1;

  testsupport::Omgeving o;
  const std::string map = o.pad("fotos");
  std::filesystem::create_directories(map);
  // The content is no image, so these lookups rest on names alone. "beide" exists with two
  // extensions to show which one wins, and "jpg.JPG" has its extension in capitals.
  for (const char* naam : {"kaal", "beide.jpg", "beide.bmp", "jpg.JPG", "met.jpg"}) testsupport::schrijf_bestand(map + "/" + naam, "x");
  // This photo does exist beside the folder, so the empty answer for "../buiten" shows that the
  // path is refused rather than that the file is absent.
  testsupport::schrijf_bestand(o.pad("buiten.jpg"), "x");
  EXPECT_EQ(schadefoto(map, "kaal "), map + "/kaal");
  EXPECT_EQ(schadefoto(map, "beide"), map + "/beide.bmp");
  EXPECT_EQ(schadefoto(map, "jpg"), map + "/jpg.JPG");
  EXPECT_EQ(schadefoto(map, "met.jpg"), map + "/met.jpg");
  EXPECT_EQ(schadefoto(map, "geen"), "");
  EXPECT_EQ(schadefoto(map, "../buiten"), "");
  EXPECT_EQ(schadefoto(map, ""), "");
}

// The Belgian file of the report: a pipe in Gent whose damages print on three sheets.
struct Belgisch {
  // Declared first, so it is set up before the constructor body changes shared state and is torn
  // down after the tree.
  testsupport::Omgeving o;
  platform::Boom boom;
  platform::Knoop* streng = nullptr;
  std::string fotomap;

  Belgisch() {
    lijsten_instellen();
    norm("NBN");
    auto& alg = Module1::records().alg_waarden;
    alg[2] = "Gent";
    alg[4] = "B";
    alg[7] = "ORD-7";
    alg[8] = "A";
    Module1::codetabel_bijwerken();
    Module1::state().huidig_inspectiebestand = o.pad("schade.rib");
    // The photo folder lies beside the inspection file and has its name without the extension:
    // schade.rib goes with schade.
    fotomap = o.pad("schade");
    std::filesystem::create_directories(fotomap);
    // One flat colour per photo lets a single pixel of the printed page tell which file was used.
    // The assertion needs a function that returns void, which a constructor is not; if it fails,
    // it leaves just this lambda and the constructor goes on.
    auto vlak = [&](const char* naam, Qt::GlobalColor kleur, const char* soort) {
      QImage b(64, 48, QImage::Format_RGB32);
      b.fill(kleur);
      ASSERT_TRUE(b.save(QString::fromStdString(fotomap + "/" + naam), soort));
    };
    vlak("foto1.jpg", Qt::blue, "JPG");
    vlak("foto2.jpg", Qt::green, "JPG");
    // Same name as the green JPG, in red: the printed colour shows which of the two was chosen.
    vlak("foto2.bmp", Qt::red, "BMP");
    vlak("foto3.jpg", Qt::blue, "JPG");
    // Five of the eight rows reach the list: BAB at 2.00, BAJ, BBF, BAF and BAH. The photo names
    // come with and without an extension on purpose.
    streng = streng_met(boom, rioolregel(),
                        {{"2.00", "BAB", "B", "A", "", "", "foto1", "A", "1"},
                         {"4.00", "BAB", "B", "A", "", "", "", "B", "1"},
                         {"8.50", "BAJ", "A", "", "12", "4", "foto2"},
                         {"9.00", "BCA", "A", "", "", "", ""},
                         {"10.00", "BBF", "C", "", "", "", "foto3.jpg"},
                         {"12.00", "BAF", "G", "A", "", "", ""},
                         {"14.00", "BAH", "C", "", "", "", ""},
                         {"15.00", "BDB", "", "", "", "", ""}});
    // the decision tables of the test beside the program
    platform::programmamap_instellen(std::string(KV_FIXTURES_DIR) + "/sb250");
  }
};

// A run's parts: the selection, the preview, the two photo buffers.
struct Verslag {
  // Runs parallel to the list, one flag per entry, and starts with nothing selected.
  std::vector<bool> gekozen;
  platform::Beeldvlak scherm{800, 566};
  platform::Beeldbuffer p1, p2;
  Schadeverslag v;
  Verslag(const std::vector<std::string>& lijst, const Schadekop& kop) : gekozen(lijst.size(), false) {
    // The report keeps plain pointers to the caller's list and header and to members of this
    // struct. List and header must therefore outlive it, and a copy would still point into the
    // original.
    v.lijst = &lijst;
    v.geselecteerd = &gekozen;
    v.scherm = &scherm;
    v.picbuf = {&p1, &p2};
    v.kop = &kop;
  }
};

// An inch is 1440 twips, so at 36 dpi 720 twips become 18 pixels.
double twip_px(double twips, int dpi) { return twips / 1440.0 * dpi; }

// Starts with nothing selected and passes 2, which selects the complete list. Five entries at two
// per sheet give three pages; their words, positions, actions and photo colours are then read back
// from the PDF.
TEST(Schadeverslag, AllToPrinterPrintsTheSheetsWithActionsAndPhotos) {
  Belgisch b;
  const std::vector<std::string> lijst = schade_waarnemingen(*b.streng);
  ASSERT_EQ(lijst.size(), 5u);
  const Schadekop kop = schadekop(Module1::regel_uit_tekst(b.streng->Cells(1000)));
  EXPECT_EQ(kop.fotomap, b.fotomap);
  // what the tree selects later does not change the report
  Module1::records().riool_waarden[3] = "ANDERS";

  Verslag r(lijst, kop);
  // The names refer to the members of `r`, so `gekozen` shows what the run wrote through its
  // pointer.
  auto& [gekozen, scherm, p1, p2, v] = r;
  const std::string pdf = testsupport::pdf_pad(b.o.map(), "schade_belgisch.pdf");
  b.o.dialogs().afdrukdoelen = {pdf};
  schadeverslag_maken(2, v);
  EXPECT_EQ(gekozen, std::vector<bool>(5, true));
  for (const auto& g : b.o.dialogs().getoond) EXPECT_NE(g.soort, "msgbox") << g.tekst;
  // The sheets are landscape, but the shared printer must not keep that setting for the next job.
  EXPECT_EQ(platform::printer().Orientation(), 1);

  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  // Codes and actions are listed per page and in list order; the two tables must stay in step, as
  // both are read with the page number.
  const std::vector<std::vector<std::string>> codes = {{"BAB", "BAJ"}, {"BBF", "BAF"}, {"BAH"}};
  const std::vector<std::vector<std::string>> acties = {{"B", "X"}, {"D", "C"}, {"A"}};
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto& pg = paginas[p];
    EXPECT_GT(pg.breedte, pg.hoogte) << "landscape " << p;
    const std::string tekst = pg.tekst();
    // The layout counts in units of 1/80 of the page height. On a page 11906 twips high that is
    // about 149, so the title starts near 447.
    const double m = 0.0125 * pg.hoogte;
    const auto* titel = pg.woord("Rapport");
    ASSERT_NE(titel, nullptr);
    EXPECT_NEAR(titel->links, 3 * m, 30);
    const auto* gent = pg.woord("Gent");
    ASSERT_NE(gent, nullptr);
    EXPECT_NEAR((gent->links + gent->rechts) / 2, pg.breedte / 2, 30);
    const auto* datum = pg.woord("2024-05-21");
    ASSERT_NE(datum, nullptr);
    EXPECT_NEAR(datum->rechts, pg.breedte - 5.5 * m, 40);
    EXPECT_NE(tekst.find("ORD-7"), std::string::npos);
    EXPECT_EQ(tekst.find("ANDERS"), std::string::npos);
    for (const auto& c : codes[p]) EXPECT_NE(tekst.find(c + " Leiding"), std::string::npos) << c;
    for (const auto& a : acties[p]) {
      // For the first entry this reads "Karakterisering 1: B Weigering; aanvaardig na herstel".
      const std::string regel = "Karakterisering 1: " + a + " " + actietekst(a);
      EXPECT_NE(tekst.find(regel), std::string::npos) << p << " " << a;
    }
    std::size_t blokken = 0;
    for (std::size_t i = tekst.find("Actie conform SB250"); i != std::string::npos; i = tekst.find("Actie conform SB250", i + 1)) ++blokken;
    EXPECT_EQ(blokken, codes[p].size()) << p;
  }
  EXPECT_NE(paginas[0].tekst().find("Kwantificering 1: 12 mm"), std::string::npos);
  EXPECT_NE(paginas[0].tekst().find("Kwantificering 2: 4 mm"), std::string::npos);
  // BAJ A's second text is its two quantifications
  EXPECT_NE(paginas[0].tekst().find("12/4"), std::string::npos);

  // the table by the purpose of the kept header: new work and guarantee the one, anything else the other
  EXPECT_EQ(SB250(sb250_lezen("B"), lijst[0]), "B");
  EXPECT_EQ(SB250(sb250_lezen("C"), lijst[0]), "X");
  EXPECT_EQ(SB250(sb250_lezen(""), lijst[0]), "X");

  // the photos: blue above and red below on page 1, nothing below on page 2
  const int dpi = 36;
  // Repeats the layout's arithmetic to find the centre of a photo, so it must change along with
  // the layout. On a page of 16838 by 11906 twips the blocks start at about 1274 and the upper
  // photo at 1633; half its height of 2245 further on is 2756 twips, pixel row 68. Pages count
  // from 1, slots from 0.
  auto kleur = [&](int pagina, int slot) {
    const QImage beeld = testsupport::pdf_beeld(pdf, pagina, dpi);
    const auto& pg = paginas[static_cast<std::size_t>(pagina - 1)];
    const double m = 0.0125 * pg.hoogte, W = pg.breedte, H = pg.hoogte;
    const double L = 1.2 * 230, B = 3 * m + 3 * L, E = H - 4.5 * m, Hh = (E - B) / 2;
    const double Pw = 0.2 * W, Ph = Pw / 36 * 24;
    const double boven = slot == 0 ? B + 1.3 * L : B + Hh + 1.3 * L;
    return QColor(beeld.pixel(static_cast<int>(twip_px(3 * m + Pw / 2, dpi)), static_cast<int>(twip_px(boven + Ph / 2, dpi))));
  };
  EXPECT_GT(kleur(1, 0).blue(), 200);
  EXPECT_LT(kleur(1, 0).red(), 60);
  EXPECT_GT(kleur(1, 1).red(), 200);
  EXPECT_LT(kleur(1, 1).green(), 60);
  EXPECT_GT(kleur(2, 0).blue(), 200);
  EXPECT_EQ(kleur(2, 1), QColor(Qt::white));
}

// Three runs share one fixture. The shown dialogs are cleared before the second and the third, so
// that the message counts belong to a single run.
TEST(Schadeverslag, MissingTableNothingSelectedAndStoppingOnScreen) {
  Belgisch b;
  const std::vector<std::string> lijst = schade_waarnemingen(*b.streng);
  const Schadekop kop = schadekop(Module1::regel_uit_tekst(b.streng->Cells(1000)));
  Verslag r(lijst, kop);
  auto& [gekozen, scherm, p1, p2, v] = r;
  int bladen = 0;
  v.getekend = [&] { ++bladen; };

  // nothing selected: the message, no output (and no print job asked)
  schadeverslag_maken(1, v);
  EXPECT_EQ(b.o.dialogs().teksten(), std::vector<std::string>{"Eerst waarneming selecteren"});
  EXPECT_FALSE(platform::printer().job_open());

  // no table beside the program: one message for the run, the sheets without action
  std::filesystem::create_directories(b.o.pad("leeg"));
  platform::programmamap_instellen(b.o.pad("leeg"));
  b.o.dialogs().getoond.clear();
  // Entries 0, 2 and 3 need more than one sheet, which makes the run ask whether to go on.
  gekozen = {true, false, true, true, false};
  // The answers are used in order: OK for the missing table, No for "Doorgaan?". That is why one
  // sheet is drawn and no more.
  b.o.dialogs().antwoorden = {platform::vbOK, platform::vbNo};
  schadeverslag_maken(0, v);
  const auto teksten = b.o.dialogs().teksten();
  ASSERT_EQ(teksten.size(), 2u);
  EXPECT_NE(teksten[0].find(" Niet gevonden. Geen Samengesteld foutenverslag"), std::string::npos);
  EXPECT_EQ(teksten[1], "Doorgaan?");
  // The low three bits of the style hold the button set; the mask drops the icon and other flags.
  EXPECT_EQ(b.o.dialogs().getoond[1].stijl & 7, platform::vbYesNo);
  EXPECT_EQ(bladen, 1);
  // the photo of the upper slot (BAB) is in its buffer; the preview's sheet at its font has no
  // room for a second block under it, so the lower slot stays empty
  EXPECT_FALSE(p1.leeg());
  EXPECT_TRUE(p2.leeg());

  // a table too large: one message, what fits is used
  std::string groot;
  for (int i = 0; i < 40; ++i) groot += "BAB\tA\r\n";
  testsupport::schrijf_bestand(b.o.pad("leeg/BeNiRioSB250.txt"), groot);
  b.o.dialogs().getoond.clear();
  // A single entry fits on one sheet, so no question to continue follows and the one message is
  // about the table.
  gekozen = {true, false, false, false, false};
  schadeverslag_maken(0, v);
  ASSERT_EQ(b.o.dialogs().teksten().size(), 1u);
  EXPECT_NE(b.o.dialogs().teksten()[0].find(Module1::melding(438)), std::string::npos);
}

}  // namespace
