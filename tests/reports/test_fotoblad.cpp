/*
 * Checks the photo sheets of a pipe report from the bottom up: finding a photo's file, the caption
 * lines, sheet measures and cropping, then whole runs in preview and in print. The lower tests
 * call the functions directly on a hand-made observation table, with Proefvenster recording what a
 * run tells its window. The upper ones open a real report, start the sheets from it and read the
 * resulting PDF back as words and images. A preview run stops after a sheet until it is told to go
 * on, while a print run goes through to the end and closes the printer job. Printer, output
 * settings, code table and records are program-wide, so a test fills in what it relies on.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

#include "common/kapties_controle.h"
#include "common/pdf_lezen.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "core/waarnemingentabel.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "rapport_instellingen.h"
#include "reports/fotoblad.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/forms/frm_tekst.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"
#include "strengafdruk.h"

namespace {

namespace fs = std::filesystem;
using Rapport::Waarnemingen;

// Qt picks the file format from the extension in `pad`. A failed save is reported here but does
// not stop the calling test.
void beeld_maken(const std::string& pad, Qt::GlobalColor kleur, int w = 400, int h = 300) {
  QImage b(w, h, QImage::Format_RGB32);
  b.fill(kleur);
  ASSERT_TRUE(b.save(QString::fromStdString(pad)));
}

// The file holds one byte and is no image; that is enough where a photo is only looked up by name.
void leeg_bestand(const std::string& pad) { testsupport::schrijf_bestand(pad, "x"); }

// Builds one row of the observation table. The distance goes into columns 0 and 1 alike, and the
// columns not set here stay empty, so a row never given to this function has no photo.
Module1::Tabelrij fotorij(const std::string& afstand, const std::string& code, const std::string& foto,
                          const std::string& richting = "1", const std::string& klasse = "", const std::string& opmerking = "") {
  Module1::Tabelrij r{};
  r[0] = platform::Waarde(afstand);
  r[1] = platform::Waarde(afstand);
  r[2] = platform::Waarde(code);
  r[3] = platform::Waarde(klasse);
  r[11] = platform::Waarde(foto);
  r[13] = platform::Waarde(richting);
  r[15] = platform::Waarde(opmerking);
  return r;
}

TEST(Fotoblad, FotoOpZoekenInDeFotomap) {
  testsupport::Omgeving o;
  const std::string map = o.pad("fotos");
  fs::create_directories(map);
  leeg_bestand(map + "/foto4.bmp");
  leeg_bestand(map + "/13.jpg");
  leeg_bestand(map + "/foto13.jpg");
  leeg_bestand(map + "/P_0815_INS_20120131_093001.jpg");
  leeg_bestand(map + "/Hoofd.JPG");
  // This file does exist next to the photo folder, so the cases that point at it come back empty
  // because of their name and not for lack of a file.
  leeg_bestand(o.pad("buiten.jpg"));
  struct Geval {
    std::string foto, alternatief, verwacht;
  };
  const std::vector<Geval> gevallen = {
      {"4", "", "foto4.bmp"},                       // only the fifth candidate
      {"13", "", "13.jpg"},                         // the second candidate before the fourth
      {"hoofd", "", "Hoofd.JPG"},                   // letter case does not count
      {"20120131_093001", "P_0815_INS_20120131_093001", "P_0815_INS_20120131_093001.jpg"},
      {"ontbreekt", "", ""},
      // a name never leaves the folder
      {"../buiten", "", ""},
      {"..\\buiten", "", ""},
      {"sub/13", "", ""},
      {"C:13", "", ""},
      {o.pad("buiten"), "", ""},
  };
  for (const auto& g : gevallen) {
    const std::string pad = Rapport::foto_zoeken(map, g.foto, g.alternatief);
    // Only the file name is compared, not the folder; a photo not found gives an empty path and so
    // an empty name.
    EXPECT_EQ(pad.empty() ? std::string() : fs::path(pad).filename().string(), g.verwacht) << g.foto;
  }
  // The name is built as P_, the trimmed number, the code and the time stamp. Of "INS/Rioolzorg"
  // only "INS" goes in, and the spaces around 0815 are dropped.
  EXPECT_EQ(Rapport::alternatieve_fotonaam("20120131_093001", "INS/Rioolzorg", " 0815 "), "P_0815_INS_20120131_093001");
  // An empty code still keeps its place, which gives two underscores in a row.
  EXPECT_EQ(Rapport::alternatieve_fotonaam("20120131_093001", "", "0815"), "P_0815__20120131_093001");
  // This name has the right length of 15 but its underscore is one place too early, so it is no
  // time stamp and gives no alternative name.
  EXPECT_EQ(Rapport::alternatieve_fotonaam("2012013_0930012", "INS", "0815"), "");
  EXPECT_EQ(Rapport::alternatieve_fotonaam("18", "INS", "0815"), "");
}

TEST(Fotoblad, FotomapPerFunctie) {
  testsupport::Omgeving o;
  auto& s = Module1::state();
  fs::create_directories(o.pad("veld/224-4_DWA"));
  fs::create_directories(o.pad("elders/224-4_DWA"));
  s.programmafunctie = "inspecteren";
  s.huidig_inspectiebestand = o.pad("veld/224-4_DWA.rib");
  // When inspecting, the photo folder lies beside the inspection file and has its name without the
  // extension.
  EXPECT_EQ(Rapport::fotomap_bepalen(), o.pad("veld/224-4_DWA"));
  s.programmafunctie = "kavorint";
  // In this function the same folder name is looked for under foto_pad. Both folders exist, so the
  // outcome shows which root was used.
  s.foto_pad = o.pad("elders");
  EXPECT_EQ(Rapport::fotomap_bepalen(), o.pad("elders/224-4_DWA"));
  // The folder found is also stored in the state, not only returned.
  EXPECT_EQ(s.fotomap, o.pad("elders/224-4_DWA"));
  s.foto_pad.clear();
  // With foto_pad empty nothing is worked out, and the folder already in the state comes back as
  // it is.
  s.fotomap = "/vast";
  EXPECT_EQ(Rapport::fotomap_bepalen(), "/vast");
}

TEST(Fotoblad, Bijschriften) {
  rapport_instellen();
  auto& s = Module1::state();
  s.decimaalteken = ",";
  auto& ct = Module1::codetabel();
  // Column 11 holds the code and the text stands in column 3, 4 or 5 for codes of three, four or
  // five letters. The captions below drop the "A=" and "C=" prefixes but print the main text
  // whole, "xx" included.
  ct.rijen[0][11] = "BAB";
  ct.rijen[0][3] = "xxScheur";
  ct.rijen[1][11] = "BABA";
  ct.rijen[1][4] = "A=Langs";
  ct.rijen[2][11] = "BABAC";
  ct.rijen[2][5] = "C=Vijf tekens";
  ct.rijen[3][11] = "DAA";
  ct.rijen[3][3] = "xxPut";
  auto& r = Module1::records();
  const std::string foto = Module1::melding(288);
  // No inspection length is known, which is what makes side 2 fall back on a fixed length.
  r.riool_waarden[24] = "";
  r.alg_waarden[4] = "B";
  struct Geval {
    Module1::Tabelrij rij;
    std::string methode;
    std::vector<std::string> regels;
  };
  // For side 2 the distance is turned round: 50 - 10 gives 40,00 with method B and 20 - 10 gives
  // 10,00 with method C. The manhole row prints 0.00 with a point, whatever its distance of 3 and
  // the decimal comma. A text that cannot be found becomes six question marks.
  const std::vector<Geval> gevallen = {
      {fotorij("12.5", "BABAC", "7", "1", "3", "scherp"), "B",
       {"12,50 m1 " + foto + " 7: xxScheur", "Langs", "Vijf tekens", "scherp"}},
      // without a class no characterisation; the missing five-letter text
      {fotorij("12.5", "BABAD", "7"), "B", {"12,50 m1 " + foto + " 7: xxScheur", "??????"}},
      // side 2 without an inspection length: from 50 m, or 20 m for a stationary camera
      {fotorij("10", "BAB", "8", "2"), "B", {"40,00 m1 " + foto + " 8: xxScheur"}},
      {fotorij("10", "BAB", "8", "2"), "C", {"10,00 m1 " + foto + " 8: xxScheur"}},
      // a manhole observation and a code the table lacks
      {fotorij("3", "DAA", "9"), "B", {"0.00 m1 " + foto + " 9: xxPut"}},
      {fotorij("3", "BZZ", "9"), "B", {"3,00 m1 " + foto + " 9: ??????"}},
  };
  for (const auto& g : gevallen) {
    // The method is set again for each case, since the caption reads it from the records and not
    // from the row.
    r.alg_waarden[4] = g.methode;
    EXPECT_EQ(Rapport::fotobijschrift(g.rij), g.regels);
  }
}

TEST(Fotoblad, BladmatenEnBijsnijden) {
  const double W = 12000, H = 17000;
  // With H = 17000 three slots are 4250 high and two slots 6800. The third of three starts at 850
  // + 2 * 5100 = 11050.
  EXPECT_DOUBLE_EQ(Rapport::slothoogte(H, 3), 0.25 * H);
  EXPECT_DOUBLE_EQ(Rapport::slothoogte(H, 2), 0.40 * H);
  EXPECT_DOUBLE_EQ(Rapport::slotboven(H, 3, 2), 0.05 * H + 2 * 0.30 * H);
  const Rapport::Fotovak v = Rapport::fotovak_bepalen(W, H, 3, 1, 400, 300, {});
  EXPECT_DOUBLE_EQ(v.hoogte, 0.25 * H);
  // The slot fixes the height and the width follows from the picture: 4250 * 400 / 300 is about
  // 5667, which leaves about 3167 on either side.
  EXPECT_DOUBLE_EQ(v.breedte, 0.25 * H * 4 / 3);
  EXPECT_DOUBLE_EQ(v.links, (W - v.breedte) / 2);
  EXPECT_DOUBLE_EQ(v.boven, Rapport::slotboven(H, 3, 1));
  // 10 pixels off every side: 20 scaled pixels narrower and lower, the top kept
  const Rapport::Fotomarges tien{10, 10, 10, 10};
  const Rapport::Fotovak k = Rapport::fotovak_bepalen(W, H, 3, 1, 400, 300, tien);
  // Cropping does not enlarge what is left: the scale stays 4250 / 300 per pixel, so 280 rows
  // become about 3967 high and 380 columns about 5383 wide.
  EXPECT_DOUBLE_EQ(k.hoogte, 0.25 * H * 280 / 300);
  EXPECT_DOUBLE_EQ(k.breedte, 0.25 * H * 380 / 300);
  EXPECT_DOUBLE_EQ(k.boven, v.boven);
  QImage b(400, 300, QImage::Format_RGB32);
  b.fill(Qt::white);
  // The marked pixel is the first one inside margins of 10, so it must land at (0, 0) after
  // cropping.
  b.setPixel(10, 10, qRgb(255, 0, 0));
  const QImage c = Rapport::foto_bijsnijden(b, tien);
  EXPECT_EQ(c.size(), QSize(380, 280));
  EXPECT_EQ(c.pixel(0, 0), qRgb(255, 0, 0));
  // margins that leave nothing, or negative ones: uncropped
  for (const Rapport::Fotomarges& m : {Rapport::Fotomarges{150, 150, 0, 0}, Rapport::Fotomarges{0, 0, 200, 200},
                                       Rapport::Fotomarges{-1, 0, 0, 0}}) {
    EXPECT_EQ(Rapport::foto_bijsnijden(b, m).size(), b.size());
    EXPECT_DOUBLE_EQ(Rapport::fotovak_bepalen(W, H, 3, 0, 400, 300, m).hoogte, 0.25 * H);
  }
}

// The window's side of a run, as a test sees it.
struct Proefvenster : Rapport::Fotobladvenster {
  std::array<bool, 3> vak_zichtbaar{};
  std::array<std::string, 3> bijschrift_tekst;
  // `toon` starts as true so that a run switching it off can be noticed.
  bool volgend = false, toon = true;
  void pagina(double, double) override {}
  // Only the presence of a picture is recorded; a null pointer means that the box is emptied.
  void vak(int slot, const QImage* beeld, const Rapport::Fotovak&) override { vak_zichtbaar[static_cast<std::size_t>(slot)] = beeld; }
  void bijschrift(int slot, const std::string& tekst, double, double) override { bijschrift_tekst[static_cast<std::size_t>(slot)] = tekst; }
  void volgend_blad(bool z) override { volgend = z; }
  void toon_bladen(bool z) override { toon = z; }
};

TEST(Fotoblad, VoorbeeldBladPerBlad) {
  testsupport::Omgeving o;
  rapport_instellen();
  Waarnemingen t{};
  // The photos stand in rows 0, 2, 4 and 6. The rows between have none and must not take up a
  // slot.
  for (int i = 0; i < 4; ++i) t[static_cast<std::size_t>(2 * i)] = fotorij(std::to_string(i), "BAB", "F" + std::to_string(i));
  Proefvenster v;
  Rapport::Fotobladrun run(t, 3, false, v);
  // Making the run already withdraws the choice to start, before any sheet is shown.
  EXPECT_FALSE(v.toon);
  // True means that photos remain and the run waits for the next call.
  ASSERT_TRUE(run.volgend_blad());
  EXPECT_TRUE(v.volgend);
  EXPECT_EQ(v.vak_zichtbaar, (std::array<bool, 3>{true, true, true}));
  EXPECT_NE(v.bijschrift_tekst[2].find("F2"), std::string::npos);
  // the fourth photo alone on the second sheet, the run over
  EXPECT_FALSE(run.volgend_blad());
  EXPECT_EQ(v.vak_zichtbaar, (std::array<bool, 3>{true, false, false}));
  EXPECT_NE(v.bijschrift_tekst[0].find("F3"), std::string::npos);
  // The first sheet left a caption in this slot, so the last sheet has to clear it.
  EXPECT_EQ(v.bijschrift_tekst[1], "");
  EXPECT_FALSE(v.volgend);
  EXPECT_TRUE(v.toon);
  EXPECT_TRUE(run.klaar());
  // two to a sheet after three: the third box of the earlier run goes
  Proefvenster w;
  // As if a preview of three to a sheet had just filled the boxes.
  w.vak_zichtbaar = {true, true, true};
  Rapport::Fotobladrun twee(t, 2, false, w);
  twee.volgend_blad();
  EXPECT_EQ(w.vak_zichtbaar, (std::array<bool, 3>{true, true, false}));
}

TEST(Fotoblad, AfdrukkenZonderFotosOfZonderPaginanummers) {
  testsupport::Omgeving o;
  rapport_instellen();
  auto& u = Rapport::uitvoer();
  auto& pr = platform::printer();
  const std::string pdf = o.pad("fotos.pdf");
  // The job is opened by the caller, as a report does before its photo sheets follow.
  pr.job_openen(platform::Afdrukdoel{{}, pdf});
  u.uitvoer_object = &pr;
  u.uitvoer_naar = "printer";
  Proefvenster v;
  // a table without photos prints nothing and leaves the job open
  u.pagina_teller = 3;
  // Nothing may be added to the job here; the page count of 2 checked at the end confirms it, as
  // both calls write to the same PDF.
  Rapport::fotobladen_afdrukken(Waarnemingen{}, 3, v);
  EXPECT_TRUE(pr.job_open());
  EXPECT_EQ(u.pagina_teller, 3);
  EXPECT_FALSE(u.fotoblad_in_rapport);
  // four photos at counter 0: no page numbers, two pages, the job ended
  Waarnemingen t{};
  for (int i = 0; i < 4; ++i) t[static_cast<std::size_t>(i)] = fotorij(std::to_string(i), "BAB", "F" + std::to_string(i));
  // Counter 0 stands for printing without page numbers, so it must still be 0 afterwards and not
  // count the pages.
  u.pagina_teller = 0;
  Rapport::fotobladen_afdrukken(t, 3, v);
  EXPECT_FALSE(pr.job_open());
  EXPECT_EQ(u.pagina_teller, 0);
  const auto paginas = testsupport::pdf_lezen(pdf);
  // Four photos at three to a sheet take one full sheet and one with a single photo.
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_EQ(paginas[1].tekst().find("- "), std::string::npos);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
}

// 224-4_DWA with a photo folder beside it: photo 18 red, 19 green, 20 blue, the rest missing.
struct Fotoafdruk : Afdrukken {
  Fotoafdruk() {
    // The path loses its last four characters, the extension, to give the folder beside the
    // inspection file. The base class has opened that file by the time this body runs.
    const std::string map = v.pad.substr(0, v.pad.size() - 4);
    fs::create_directories(map);
    // The three names differ in form and extension, so a report that shows the colours has found
    // photos through more than one candidate name.
    beeld_maken(map + "/18.jpg", Qt::red);
    beeld_maken(map + "/19.bmp", Qt::green);
    beeld_maken(map + "/foto20.jpg", Qt::blue);
  }
};

TEST(Fotoblad, StrengMetFotobladenInEenAfdruk) {
  Fotoafdruk t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  // The number per sheet is read from the saved settings, so it has to be fixed before printing;
  // with 2 the fifteen photos would need eight sheets.
  platform::SaveSetting("Kartodeel_EN", "frm_fotoblad", "fotos per blad", "3");
  ASSERT_TRUE(f->Check1[1]->isEnabled());
  f->Check1[1]->setChecked(true);
  const std::string pdf = testsupport::pdf_pad(t.v.o.map(), "streng_2200234_fotos.pdf");
  const auto paginas = t.printen(*f, "streng_2200234_fotos.pdf");
  // Fifteen photos give five sheets, and the report needs at least one page before them. The guard
  // also keeps the subtraction below from going under zero.
  ASSERT_GE(paginas.size(), 6u);
  const std::size_t bladen = paginas.size() - 5;
  // the report's pages end with the photo list, photos 18 to 32 in row order
  std::vector<std::string> lijst;
  bool titel = false;
  for (std::size_t p = 0; p < bladen; ++p) {
    // Once the title has been seen it stays seen, so later pages count as part of the list
    // although they do not repeat it.
    titel = titel || paginas[p].woord(Module1::melding(291));
    if (!titel) continue;
    auto woorden = paginas[p].woorden;
    // Words in a PDF need not come in reading order; sorting from top to bottom gives the row
    // order that the comparison relies on.
    std::stable_sort(woorden.begin(), woorden.end(), [](const auto& a, const auto& b) { return a.boven < b.boven; });
    const auto* kop = paginas[p].woord(Module1::melding(288));
    if (!kop) continue;
    // A photo number is recognised by its place: within 40 units of the left edge of the column
    // heading, below it, and starting with a digit.
    for (const auto& w : woorden)
      if (std::abs(w.links - kop->links) < 40 && w.boven > kop->onder && std::isdigit(static_cast<unsigned char>(w.tekst[0])))
        lijst.push_back(w.tekst);
  }
  EXPECT_TRUE(titel);
  // the list goes on on a page of its own under its header band, without its title
  std::size_t vervolg = 0;
  for (std::size_t p = 0; p < bladen; ++p)
    if (!paginas[p].woord(Module1::melding(281)) && paginas[p].woord(Module1::melding(288))) {
      ++vervolg;
      EXPECT_FALSE(paginas[p].woord(Module1::melding(291)));
    }
  EXPECT_GE(vervolg, 1u);
  std::vector<std::string> verwacht;
  for (int i = 18; i <= 32; ++i) verwacht.push_back(std::to_string(i));
  EXPECT_EQ(lijst, verwacht);
  // five photo sheets, three captions each in row order, the page numbers going on
  const std::string m1 = "m1 " + Module1::melding(288) + " ";
  for (std::size_t b = 0; b < 5; ++b) {
    const auto& pg = paginas[bladen + b];
    const std::string tekst = pg.tekst();
    // Each search starts where the last caption was found, so captions in the wrong order fail as
    // well as missing ones.
    std::size_t vanaf = 0;
    for (int i = 0; i < 3; ++i) {
      // Sheet b begins at 18 + 3 * b: the first holds 18 to 20 and the last 30 to 32.
      const std::string nr = std::to_string(18 + 3 * static_cast<int>(b) + i);
      const auto p = tekst.find(m1 + nr + ":", vanaf);
      EXPECT_NE(p, std::string::npos) << nr;
      if (p != std::string::npos) vanaf = p;
    }
    EXPECT_NE(tekst.find("- " + std::to_string(bladen + b + 1) + " -"), std::string::npos);
  }
  // the first sheet's slot middles red, green, blue; the placeholder on the second
  const QImage eerste = testsupport::pdf_beeld(pdf, static_cast<int>(bladen) + 1);
  const QImage tweede = testsupport::pdf_beeld(pdf, static_cast<int>(bladen) + 2);
  ASSERT_FALSE(eerste.isNull());
  const double H = eerste.height();
  auto midden = [&](const QImage& b, int slot) {
    // Slot tops lie at 0.05 + slot * 0.30 of the height and a slot is 0.25 high, so half of that,
    // 0.125, reaches its middle: 0.175, 0.475 and 0.775 of the page.
    return QColor(b.pixel(b.width() / 2, static_cast<int>((0.05 + slot * 0.30 + 0.125) * H)));
  };
  // The colours are tested with wide limits because JPEG does not keep them exact.
  EXPECT_GT(midden(eerste, 0).red(), 200);
  EXPECT_LT(midden(eerste, 0).green(), 60);
  EXPECT_GT(midden(eerste, 1).green(), 200);
  EXPECT_LT(midden(eerste, 1).red(), 60);
  EXPECT_GT(midden(eerste, 2).blue(), 200);
  EXPECT_LT(midden(eerste, 2).red(), 60);
  const QImage geen = Rapport::geenfoto().scaled(4, 3);
  // The second sheet has photos 21 to 23, which have no file. Its middles may be neither the red
  // of photo 18 nor blank paper.
  for (int slot = 0; slot < 3; ++slot) {
    const QColor c = midden(tweede, slot);
    EXPECT_FALSE(c.red() > 200 && c.green() < 60) << slot;
    EXPECT_NE(c, QColor(Qt::white)) << slot;
  }
  (void)geen;
}

TEST(Fotoblad, HersteldeWaarnemingInDeFotolijst) {
  Afdrukken t;
  // a repaired observation has no row in the table but an entry in the photo list
  const std::string id = t.eigen_streng("hersteld.RIB", 3, [](Module1::Records& r, int w) {
    r.waar_afstand = std::to_string(w + 1);
    r.waar_hoofdcode = w == 1 ? "BBF" : "BAB";
    r.waar_kar1 = "A";
    r.waar_foto = "P" + std::to_string(w);
    if (w == 1) r.waar_regelsoort = "%WAAR";
  });
  frm_tekst* f = t.openen(id);
  ASSERT_NE(f, nullptr);
  const auto paginas = t.printen(*f, "streng_hersteld.pdf");
  ASSERT_FALSE(paginas.empty());
  const auto codes = Afdrukken::hoofdcodes(paginas, 0, paginas.size());
  // Without this check an empty list would make the count of zero below pass by itself.
  EXPECT_FALSE(codes.empty());
  EXPECT_EQ(std::count(codes.begin(), codes.end(), "BBF"), 0);
  const std::string tekst = paginas.back().tekst();
  const auto lijst = tekst.find(Module1::melding(291));
  ASSERT_NE(lijst, std::string::npos);
  // The first P1 on the page must be the one found from the list title on, so it stands nowhere
  // above the list.
  EXPECT_EQ(tekst.find(" P1 "), tekst.find(" P1 ", lijst));
  for (const char* foto : {" P0 ", " P1 ", " P2 "}) EXPECT_NE(tekst.find(foto, lijst), std::string::npos) << foto;
}

TEST(Fotoblad, PrintenBeeindigtHetVoorbeeld) {
  Fotoafdruk t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  f->Fotobladen->click();
  frm_fotoblad* b = Rapport::geladen_fotoblad();
  ASSERT_NE(b, nullptr);
  // This option is three to a sheet, which makes the five sheets expected at the end.
  b->Option1[1]->setChecked(true);
  b->Command2->click();
  ASSERT_TRUE(b->wacht_op_volgend_blad());
  // "print" during the wait: the preview ends, then the five sheets print in a job of their own
  const std::string pdf = testsupport::pdf_pad(t.v.o.map(), "fotobladen_2200234.pdf");
  t.v.o.dialogs().afdrukdoelen.push_back(pdf);
  b->Command1->click();
  EXPECT_FALSE(b->wacht_op_volgend_blad());
  // The button for the next sheet goes away and the one that starts a preview comes back, so the
  // window is ready for another run.
  EXPECT_FALSE(b->Command3->isVisible());
  EXPECT_TRUE(b->Command2->isVisible());
  EXPECT_FALSE(platform::printer().job_open());
  EXPECT_EQ(testsupport::pdf_lezen(pdf).size(), 5u);
}

// "Afdrukken" of the photo sheets of a pipe without photos asks for no printer and says why it
// prints nothing.
TEST(Fotoblad, AfdrukkenZonderFotosZegtWaarom) {
  Afdrukken t;
  const std::string id = t.eigen_streng("zonder_fotos.RIB", 2, [](Module1::Records& r, int w) {
    r.waar_afstand = std::to_string(w) + ".0";
    r.waar_hoofdcode = "BAB";
  });
  frm_tekst* f = t.openen(id);
  ASSERT_NE(f, nullptr);
  f->Fotobladen->click();
  frm_fotoblad* b = Rapport::geladen_fotoblad();
  ASSERT_NE(b, nullptr);
  auto& dlg = t.v.o.dialogs();
  // A target is offered that must stay unused: its presence in the queue after the click proves
  // that no printer was asked for.
  dlg.afdrukdoelen.push_back(t.v.o.pad("leeg.pdf"));
  const std::size_t getoond = dlg.getoond.size();
  b->Command1->click();
  EXPECT_EQ(dlg.afdrukdoelen.size(), 1u);
  EXPECT_FALSE(platform::printer().job_open());
  ASSERT_EQ(dlg.getoond.size(), getoond + 1);
  // Guards the comparison that follows, which would say little if the message text were empty.
  EXPECT_FALSE(Module1::schermmelding(Rapport::kGeenFotosTePrinten).empty());
  EXPECT_EQ(dlg.getoond.back().tekst, Module1::schermmelding(Rapport::kGeenFotosTePrinten));
  EXPECT_FALSE(fs::exists(t.v.o.pad("leeg.pdf")));
}

// Photos named whose files are missing print their grey places, and a message names them: 21 to
// 32 have no file, 18 to 20 have one.
TEST(Fotoblad, AfdrukkenMetOntbrekendeFotosNoemtZe) {
  Fotoafdruk t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  f->Fotobladen->click();
  frm_fotoblad* b = Rapport::geladen_fotoblad();
  ASSERT_NE(b, nullptr);
  auto& dlg = t.v.o.dialogs();
  dlg.afdrukdoelen.push_back(t.v.o.pad("ontbrekend.pdf"));
  // Boxes from opening the report are dropped, so the count below covers the print run only.
  dlg.getoond.clear();
  b->Command1->click();
  EXPECT_TRUE(fs::exists(t.v.o.pad("ontbrekend.pdf")));
  // the print dialog, then one box
  std::vector<std::string> boxen;
  for (const auto& g : dlg.getoond)
    if (g.soort == "msgbox") boxen.push_back(g.tekst);
  ASSERT_EQ(boxen.size(), 1u) << testsupport::opsomming(boxen);
  const std::string tekst = boxen.back();
  const std::string kop = Module1::schermmelding(Rapport::kFotosZonderBestand);
  ASSERT_FALSE(kop.empty());
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // message begins with the heading.
  ASSERT_EQ(tekst.rfind(kop, 0), 0u) << tekst;
  std::string namen;
  // Builds " 21, 22" and so on up to 32: a space after the heading and commas between the names.
  for (int i = 21; i <= 32; ++i) namen += (i == 21 ? " " : ", ") + std::to_string(i);
  EXPECT_EQ(tekst.substr(kop.size()), namen);
}

TEST(Fotoblad, VensterToonBladenEnSluiten) {
  Fotoafdruk t;
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->Fotobladen->isEnabled());
  f->Fotobladen->click();
  frm_fotoblad* b = Rapport::geladen_fotoblad();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isVisible());
  // Compares the captions of the window with the section "Fotoblad" of the caption table; none may
  // lack a row or have an incomplete one.
  const auto kapties = testsupport::kapties_controleren(b, "Fotoblad");
  EXPECT_TRUE(kapties.sectie_gevonden);
  EXPECT_TRUE(kapties.zonder_rij.empty());
  EXPECT_TRUE(kapties.onvolledig.empty());
  b->Option1[1]->setChecked(true);
  b->Command2->click();
  EXPECT_TRUE(b->wacht_op_volgend_blad());
  EXPECT_TRUE(b->Command3->isVisible());
  EXPECT_TRUE(b->Picbuf1[0]->isVisible());
  // The first sheet starts at photo 18; with three to a sheet the next one starts at 21.
  EXPECT_NE(b->Label1[0]->text().toStdString().find("18"), std::string::npos);
  b->Command3->click();
  EXPECT_NE(b->Label1[0]->text().toStdString().find("21"), std::string::npos);
  // the setting follows the options
  b->Option1[0]->click();
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_fotoblad", "fotos per blad", ""), "2");
  b->Option1[1]->click();
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_fotoblad", "fotos per blad", ""), "3");
  // closing the window during the wait ends the run
  b->Command2->click();
  ASSERT_TRUE(b->wacht_op_volgend_blad());
  b->close();
  EXPECT_FALSE(b->wacht_op_volgend_blad());
  // Qt puts off deletion by deleteLater until the event loop gets to it. Asking for it here makes
  // the window go before the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Rapport::geladen_fotoblad(), nullptr);
}

// Photo sheets of three and of two photos whose captions hold a long remark, printed in the
// printer's font of Arial 10 and "Sans Serif" 12 and 14 whatever the report before them left in
// force: every caption goes on on as many lines as it needs in that font, every word whole, inside
// the margins, on no photo or line and on no other word.
TEST(Fotoblad, LangeBijschriftenBinnenHetBlad) {
  const std::string opmerking =
      "Wortelingroei over de volle omtrek bij de verbinding, leiding deels verstopt door vet en zand uit de zijaansluiting";
  for (const int n : {3, 2})
    for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 12}, {"Sans Serif", 14}}) {
      SCOPED_TRACE(std::to_string(n) + " " + naam + " " + std::to_string(grootte));
      testsupport::Omgeving o;
      rapport_instellen();
      auto& s = Module1::state();
      // The sheets must take their font from these settings and not from what the printer was last
      // set to.
      s.fontnaam_printer = naam;
      s.fontgrootte_printer = grootte;
      auto& u = Rapport::uitvoer();
      auto& pr = platform::printer();
      const std::string pdf = o.pad("bijschriften.pdf");
      pr.job_openen(platform::Afdrukdoel{{}, pdf});
      // what a report leaves in force
      pr.FontName("Arial");
      pr.FontSize(6);
      pr.FontBold(true);
      u.uitvoer_object = &pr;
      u.uitvoer_naar = "printer";
      u.pagina_teller = 1;
      Waarnemingen t{};
      // Three photos are used for both layouts, so two to a sheet has to continue on a further
      // sheet.
      for (int i = 0; i < 3; ++i)
        t[static_cast<std::size_t>(i)] = fotorij(std::to_string(i + 1) + ".5", "BAB", "2009-02-16_19" + std::to_string(i), "1", "", opmerking);
      Proefvenster v;
      Rapport::fotobladen_afdrukken(t, n, v);
      EXPECT_FALSE(pr.job_open());
      const auto paginas = testsupport::pdf_lezen(pdf);
      const auto beelden = testsupport::pdf_beelden_zonder_tekst(pdf, 72);
      ASSERT_FALSE(paginas.empty());
      // The images are looked up by the same index as the pages, so the numbers must agree before
      // the loop.
      ASSERT_EQ(beelden.size(), paginas.size());
      std::string tekst;
      for (std::size_t p = 0; p < paginas.size(); ++p) {
        const auto& pg = paginas[p];
        tekst += pg.tekst() + " ";
        for (const auto& w : pg.woorden) {
          // The margins are 2.5 percent of the width on both sides, with one unit of slack for
          // rounding.
          if (w.links < 0.025 * pg.breedte - 1 || w.rechts > 0.975 * pg.breedte + 1)
            ADD_FAILURE() << "page " << p + 1 << ": \"" << w.tekst << "\" " << w.links << ".." << w.rechts << " outside the margins";
          if (w.tekst == "Wortelingroei") {
            // Heights are measured at 20 units to the point, so Arial 10 needs at least 200 and 14
            // points at least 280.
            EXPECT_GE(w.onder - w.boven, 20 * grootte);
          }
        }
        const auto op_lijnen = testsupport::woorden_op_lijnen(pg, beelden[p]);
        EXPECT_TRUE(op_lijnen.empty()) << "page " << p + 1 << ": " << testsupport::opsomming(op_lijnen);
      }
      std::size_t keer = 0;
      // Page text joins its words with spaces across lines, so the remark is found whole only if
      // no word was split, dropped or moved. It has to turn up once for each of the three photos.
      for (std::size_t q = tekst.find(opmerking); q != std::string::npos; q = tekst.find(opmerking, q + 1)) ++keer;
      EXPECT_EQ(keer, 3u) << tekst;
      const auto fouten = testsupport::plaatsfouten(paginas);
      EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
    }
}

}  // namespace
