#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "common/pdf_lezen.h"
#include "common/rijmaten.h"
#include "common/printserver.h"
#include "common/testsupport.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/tekenbox.h"
#include "platform/printer.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"
#include "reports/uitvoer.h"
#include "slope/forms/frm_helling.h"
#include "slope/almere.h"

namespace {

// The Almere file with its measurement file opened, and the viewer shown from the menu "all graphs".
frm_helling* almere_alle_grafieken(testsupport::Omgeving& omg, Frm_inspectie& inspectie) {
  testsupport::kopieer_veldbestand("224-4_DWA.RMB", omg.pad("veld"));
  almere_openen(omg, inspectie);
  slope::menu_koppelen(inspectie);
  inspectie.menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
  return slope::venster();
}

// The Almere file's viewer shown from "all graphs".
class AlleGrafieken : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!almere_aanwezig()) GTEST_SKIP() << "no " << kAlmere;
    v = almere_alle_grafieken(kantoor.omg, inspectie);
    ASSERT_TRUE(v);
  }
  Kantoor kantoor;
  Frm_inspectie inspectie;
  frm_helling* v = nullptr;
};

TEST(HellingViewer, WithoutAnOpenFileTheMenuSaysSo) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  Frm_inspectie inspectie;
  slope::menu_koppelen(inspectie);
  QAction* alle = inspectie.menu("mnu_rapportage_hellinggrafiek_alle");
  ASSERT_TRUE(alle);
  EXPECT_TRUE(alle->isEnabled());
  alle->trigger();
  ASSERT_EQ(omg.dialogs().getoond.size(), 1u);
  EXPECT_EQ(omg.dialogs().getoond[0].tekst, Module1::melding(79));
  EXPECT_FALSE(slope::venster());
}

// The viewer's lists ask the size of their rows once for all of them, however many measurements
// the file holds, and every entry can still be scrolled to its end.
TEST_F(AlleGrafieken, TheListsLayOutTheirRowsAsOneSize) {
  v->show();
  // the measurements (25) and the chosen pipe's lines
  for (auto [lijst, rijen] : {std::pair{v->List1, 10}, std::pair{v->List2, 0}}) {
    SCOPED_TRACE(lijst->objectName().toStdString());
    ASSERT_GT(lijst->count(), rijen);
    testsupport::Rijmaatteller teller(lijst);
    EXPECT_LE(teller.bij_opmaak(), 2) << lijst->count() << " rows";
    int breedste = 0;
    for (int i = 0; i < lijst->count(); ++i) breedste = std::max(breedste, lijst->fontMetrics().horizontalAdvance(lijst->item(i)->text()));
    EXPECT_GE(lijst->horizontalScrollBar()->maximum() + lijst->viewport()->width(), breedste);
  }
}

// The measurements come into the list at once, however many the file holds: one insertion for all
// of them, not one a row, each of which the list would take in, signal and lay out anew.
TEST(HellingViewer, TheListTakesItsEntriesInOneInsertion) {
  constexpr int kMetingen = 40;
  std::string hel, rmb = "*ALGE|SUFRIB2.1|proef\r\n", bytes;
  for (int i = 0; i < kMetingen; ++i) {
    const std::string id = std::to_string(100 + i);
    hel += "*HELL," + id + "\r\n1,1\r\n2,0.5\r\n";
    rmb += "*RIOO|" + id + "|\r\n*MRIO|0001.00|1|" + id + "||||||||A|F|1.5|\r\n";
    bytes += "*ALGE,1,2,3," + id + "\r\n120\r\n130\r\n";
  }
  for (const auto& [naam, inhoud] : {std::pair{"X.HEL", hel}, std::pair{"X.RMB", rmb}, std::pair{"X_ALG.HEL", bytes}}) {
    SCOPED_TRACE(naam);
    Kantoor kantoor;
    auto& omg = kantoor.omg;
    std::filesystem::create_directories(omg.pad("veld"));
    testsupport::schrijf_bestand(omg.pad(std::string("veld/") + naam), inhoud);
    Module1::state().huidig_inspectiebestand = omg.pad("veld/X.RIB");
    Frm_inspectie inspectie;
    frm_helling v(inspectie);
    int invoegingen = 0;
    QObject::connect(v.List1->model(), &QAbstractItemModel::rowsInserted, [&invoegingen] { ++invoegingen; });
    v.Form_Activate();
    EXPECT_EQ(v.List1->count(), kMetingen);
    EXPECT_EQ(invoegingen, 1);
    EXPECT_TRUE(omg.dialogs().getoond.empty());
  }
}

// The printer as the program's start sets it up: the system's default printer, with the report
// pages' footers hooked in.
bool printer_zoals_bij_de_start() {
  Rapport::paginahaken_installeren();
  return testsupport::printer_zoals_bij_de_start();
}

// A computer with a print server and a PDF queue: the slope page printed on the queue the print
// dialog chose has its words where the PDF file has them.
TEST(HellingViewer, PageThroughAPdfQueue) {
  testsupport::PdfWachtrij wachtrij;
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  if (!almere_aanwezig()) GTEST_SKIP() << "no " << kAlmere;
  Frm_inspectie inspectie;
  frm_helling* v = almere_alle_grafieken(omg, inspectie);
  ASSERT_TRUE(v);
  ASSERT_TRUE(printer_zoals_bij_de_start());
  const std::string pdf = testsupport::pdf_pad(omg.map(), "grafiek_naast_wachtrij.pdf");
  omg.dialogs().afdrukdoelen.push_back(pdf);
  Module1::uitvoer().pagina_teller = 1;
  v->Command2->click();
  omg.dialogs().afdrukprinters.push_back(testsupport::PdfWachtrij::kNaam);
  Module1::uitvoer().pagina_teller = 1;
  v->Command2->click();
  EXPECT_TRUE(omg.dialogs().afdrukprinters.empty());
  const auto verschil = testsupport::wachtrijfouten(wachtrij, pdf);
  EXPECT_TRUE(verschil.empty()) << testsupport::opsomming(verschil);
}

// The graph as the window draws it on the screen, drawn the same way on a page of the printer's
// paper, so that its words can be read back: the screen's words, in the order they were drawn.
testsupport::PdfPagina schermgrafiek(frm_helling& v, const std::string& pdf) {
  auto& h = v.helling();
  {
    QPdfWriter schrijver(QString::fromStdString(pdf));
    schrijver.setPageSize(QPageSize(QPageSize::A4));
    schrijver.setPageMargins(QMarginsF());
    schrijver.setResolution(1200);
    platform::Paginavlak vlak(schrijver);
    vlak.FontName(platform::printer().FontName());
    vlak.FontSize(platform::printer().FontSize());
    h.uitvoer_object = &vlak;
    h.uitvoer_doel = "scherm1";
    h.hoogte_factor = 1;
    h.grafiek_boven = 0;
    h.lijn();
    vlak.EndDoc();
    h.uitvoer_object = &v.Picture1->vlak();
  }
  const auto paginas = testsupport::pdf_lezen(pdf, true);
  return paginas.empty() ? testsupport::PdfPagina{} : paginas[0];
}

// "Naar printer" through the print dialog to the PDF file and to a print queue: every word of the
// graph as the screen shows it (its manholes, scales, deviations and storage lines) stands on the
// printed page in the same order and inside the frame, in the job the queue received and in the
// PDF its driver wrote.
TEST(HellingViewer, ThePrintedPageHoldsTheScreensWords) {
  testsupport::PdfWachtrij wachtrij;
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  if (!almere_aanwezig()) GTEST_SKIP() << "no " << kAlmere;
  Frm_inspectie inspectie;
  frm_helling* v = almere_alle_grafieken(omg, inspectie);
  ASSERT_TRUE(v);
  ASSERT_TRUE(printer_zoals_bij_de_start());
  const auto scherm = schermgrafiek(*v, testsupport::pdf_pad(omg.map(), "grafiek_scherm.pdf"));
  ASSERT_NE(scherm.woord("22D0214"), nullptr) << scherm.tekst();
  ASSERT_NE(scherm.woord("ideale"), nullptr) << scherm.tekst();
  auto kader = [](const testsupport::PdfPagina& pg) {
    return testsupport::Kader{0.025 * pg.breedte, 0.025 * pg.hoogte, 0.975 * pg.breedte, 0.975 * pg.hoogte};
  };
  auto vergelijken = [&](const testsupport::PdfPagina& papier) {
    ASSERT_FALSE(papier.woorden.empty());
    const auto fouten = testsupport::woordverschillen(scherm, papier, kader(papier));
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten) << "\nscreen: " << scherm.tekst()
                                << "\npaper: " << papier.tekst();
  };
  {
    SCOPED_TRACE("PDF file");
    const std::string pdf = testsupport::pdf_pad(omg.map(), "grafiek_papier.pdf");
    omg.dialogs().afdrukdoelen.push_back(pdf);
    Module1::uitvoer().pagina_teller = 1;
    v->Command2->click();
    const auto paginas = testsupport::pdf_lezen(pdf, true);
    ASSERT_EQ(paginas.size(), 1u);
    vergelijken(paginas[0]);
  }
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  omg.dialogs().afdrukprinters.push_back(testsupport::PdfWachtrij::kNaam);
  Module1::uitvoer().pagina_teller = 1;
  v->Command2->click();
  EXPECT_TRUE(omg.dialogs().afdrukprinters.empty());
  const auto job = testsupport::wachtrijpagina(wachtrij);
  {
    SCOPED_TRACE("received");
    vergelijken(job.ontvangen);
  }
  {
    SCOPED_TRACE("queue's PDF");
    vergelijken(job.uitvoer);
  }
}

// The viewer of "all graphs", the printer as the program's start sets it up.
class HellingAfdruk : public AlleGrafieken {
 protected:
  struct Font {
    const char* naam;
    double grootte;
  };
  void SetUp() override {
    AlleGrafieken::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(printer_zoals_bij_de_start());
  }
  // "Naar printer" through the print dialog to the PDF file `naam` at the printer font `font`: the
  // pages read back, in reading order or with `tekenvolgorde` in the order they were drawn.
  std::vector<testsupport::PdfPagina> printen(const Font& font, const std::string& naam, bool tekenvolgorde) {
    platform::printer().FontName(font.naam);
    platform::printer().FontSize(font.grootte);
    pdf = testsupport::pdf_pad(kantoor.omg.map(), naam + "_" + font.naam + std::to_string(static_cast<int>(font.grootte)) + ".pdf");
    kantoor.omg.dialogs().afdrukdoelen.push_back(pdf);
    Module1::uitvoer().pagina_teller = 1;
    v->Command2->click();
    return testsupport::pdf_lezen(pdf, tekenvolgorde);
  }
  std::string pdf;  // the last one printed
};

// "Naar printer" in the printer's font of the moment, narrow and wide: every label of the header
// stands clear of its ":" and value, and the whole header above the graph's box (36 % of the
// page down).
TEST_F(HellingAfdruk, ThePrintedHeaderKeepsItsLabelsApartAndAboveTheGraph) {
  for (const Font g : {Font{"Arial", 10}, Font{"Liberation Sans Narrow", 10}, Font{"Sans Serif", 10}, Font{"Verdana", 12}}) {
    SCOPED_TRACE(std::string(g.naam) + " " + std::to_string(g.grootte));
    const auto paginas = printen(g, "grafiekkop", false);
    ASSERT_EQ(paginas.size(), 1u);
    const auto& pg = paginas[0];
    EXPECT_TRUE(testsupport::plaatsfouten(pg).empty()) << testsupport::opsomming(testsupport::plaatsfouten(pg));
    const double grafiek = 0.36 * pg.hoogte;
    // each label's last word, then on its row ":" as a word of its own right of it, then the
    // value's first word
    const std::vector<std::pair<std::string, std::string>> rijen = {
        {"Opdracht", ""},         {"instantie", "Gemeente"}, {"Inspecteur", ""},      {"Bestandsnaam", "224-4_DWA.rib"},
        {"beginput", "-6.37"},    {"eindput", "-6.36"},      {"RIOOL_ID", "2200234"}, {"Datum", "30-01-2012"},
        {"Beginput", "22D0214"},  {"Eindput", "22D0216"},    {"leiding", "40.34"},    {"Buismateriaal", ""},
        {"Hoogte", "250"},        {"Breedte", "250"}};
    for (const auto& [label, waarde] : rijen) {
      const auto* l = pg.woord(label);
      if (!l) {
        ADD_FAILURE() << label << " in: " << pg.tekst();
        continue;
      }
      EXPECT_LT(l->onder, grafiek) << label;
      std::vector<testsupport::PdfWoord> rechts;
      for (const auto& w : pg.woorden)
        if (w.links > l->links && std::min(w.onder, l->onder) - std::max(w.boven, l->boven) > 0.5 * (l->onder - l->boven))
          rechts.push_back(w);
      std::sort(rechts.begin(), rechts.end(), [](const auto& a, const auto& b) { return a.links < b.links; });
      ASSERT_FALSE(rechts.empty()) << label;
      EXPECT_EQ(rechts[0].tekst, ":") << label;
      EXPECT_LE(l->rechts, rechts[0].links) << label;
      if (!waarde.empty() && rechts.size() > 1) {
        EXPECT_EQ(rechts[1].tekst, waarde) << label;
        EXPECT_LT(rechts[0].rechts, rechts[1].links) << label;
      }
    }
    // the storage lines stand inside the graph's box (5 % of the page from each side)
    for (const char* w : {"(Hoogste", "leiding:", "Bergingsverlies:", "%)"}) {
      const auto* b = pg.woord(w);
      ASSERT_NE(b, nullptr) << w;
      EXPECT_LT(b->rechts, 0.95 * pg.breedte) << w;
    }
  }
}

// "Naar printer" in the office's Arial 10 and in "Sans Serif" of 12 and 14 points: the storage
// lines stand on the graph on a white ground, crossed by no line of the profile, the ideal line or
// the water's hatching; no text of the page is smaller than 6 points, none stands on another, and
// no number of the axes is printed twice on one spot.
TEST_F(HellingAfdruk, ThePrintedGraphsTextsStandClearOfItsLines) {
  // the words whose boxes reach into each other's, in pairs
  auto op_elkaar = [](const testsupport::PdfPagina& pg) {
    auto naam = [](const testsupport::PdfWoord& w) {
      return "\"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ", " + std::to_string(std::lround(w.boven)) + ")";
    };
    std::vector<std::string> fouten;
    for (std::size_t i = 0; i < pg.woorden.size(); ++i)
      for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
        const auto& a = pg.woorden[i];
        const auto& b = pg.woorden[j];
        if (std::min(a.rechts, b.rechts) - std::max(a.links, b.links) > 1 && std::min(a.onder, b.onder) - std::max(a.boven, b.boven) > 1)
          fouten.push_back(naam(a) + " and " + naam(b));
      }
    return fouten;
  };
  for (const Font g : {Font{"Arial", 10}, Font{"Sans Serif", 12}, Font{"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(g.naam) + " " + std::to_string(g.grootte));
    const auto paginas = printen(g, "grafiekteksten", true);
    ASSERT_EQ(paginas.size(), 1u);
    const auto& pg = paginas[0];
    // the three storage lines: the rows of their words
    std::vector<double> rijen;
    for (const char* w : {"(Hoogste", "leiding:", "Bergingsverlies:"}) {
      const auto* b = pg.woord(w);
      ASSERT_NE(b, nullptr) << w << " in " << pg.tekst();
      rijen.push_back(b->boven);
    }
    const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(pdf, 1);
    ASSERT_FALSE(ondergrond.isNull());
    const auto gekruist = testsupport::woorden_op_lijnen(pg, ondergrond, [&](const testsupport::PdfWoord& w) {
      return std::any_of(rijen.begin(), rijen.end(), [&](double y) { return std::abs(w.boven - y) < 20; });
    });
    EXPECT_TRUE(gekruist.empty()) << testsupport::opsomming(gekruist);
    // 6 points: the box of a word holds its font's height and a little more
    std::vector<std::string> klein, dubbel;
    for (std::size_t i = 0; i < pg.woorden.size(); ++i) {
      const auto& a = pg.woorden[i];
      if (a.onder - a.boven < 6 * 20) klein.push_back(a.tekst + " " + std::to_string((a.onder - a.boven) / 20) + " pt");
      for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
        const auto& b = pg.woorden[j];
        if (a.tekst == b.tekst && std::abs(a.links - b.links) < 10 && std::abs(a.boven - b.boven) < 10)
          dubbel.push_back(a.tekst + " at (" + std::to_string(std::lround(a.links)) + ", " + std::to_string(std::lround(a.boven)) + ")");
      }
    }
    EXPECT_TRUE(klein.empty()) << testsupport::opsomming(klein);
    EXPECT_TRUE(dubbel.empty()) << testsupport::opsomming(dubbel);
    EXPECT_TRUE(op_elkaar(pg).empty()) << testsupport::opsomming(op_elkaar(pg));
  }
  // every measurement of the file on its page: wherever its profile runs, no line crosses the
  // storage lines, and however far its levels reach, the height scale's numbers (5 cm a step, at
  // times under 2 points apart) stand clear of each other
  for (int i = 0; i < v->List1->count(); ++i) v->List1->item(i)->setSelected(true);
  v->Option2[0]->setChecked(true);
  // the widest numbers (four characters at 6 points in the widest font) beside the box's frame
  for (const Font g : {Font{"Arial", 10}, Font{"Sans Serif", 14}}) {
  SCOPED_TRACE(std::string(g.naam) + " " + std::to_string(g.grootte));
  const auto paginas = printen(g, "grafiekteksten_alle", true);
  ASSERT_GT(paginas.size(), 10u);
  int met_berging = 0;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto& pg = paginas[p];
    EXPECT_TRUE(op_elkaar(pg).empty()) << "page " << p + 1 << ": " << testsupport::opsomming(op_elkaar(pg));
    const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(pdf, static_cast<int>(p + 1));
    // the height scale's numbers, beside the graph's box, stand on white
    const auto schaal = testsupport::woorden_op_lijnen(pg, ondergrond, [&](const testsupport::PdfWoord& w) {
      return (w.links < 0.05 * pg.breedte || w.rechts > 0.95 * pg.breedte) && w.tekst.find_first_of("0123456789") != std::string::npos;
    });
    EXPECT_TRUE(schaal.empty()) << "page " << p + 1 << ": " << testsupport::opsomming(schaal);
    const auto* b = pg.woord("Berging");
    if (!b) continue;
    ++met_berging;
    // the block of three lines from "Berging" on, left of the height scale at the graph's right
    const double y0 = b->boven, y1 = b->boven + 3.5 * (b->onder - b->boven);
    const auto gekruist = testsupport::woorden_op_lijnen(pg, ondergrond, [&](const testsupport::PdfWoord& w) {
      return w.boven >= y0 - 20 && w.boven < y1 && w.links >= b->links - 20 && w.rechts < 0.94 * pg.breedte;
    });
    EXPECT_TRUE(gekruist.empty()) << "page " << p + 1 << ": " << testsupport::opsomming(gekruist);
  }
  EXPECT_GT(met_berging, 10);
  }
}

TEST_F(AlleGrafieken, AllGraphsDrawsTheSelectedPipe) {
  auto& omg = kantoor.omg;
  EXPECT_EQ(v->List1->count(), 25);
  ASSERT_EQ(v->List1->selectedItems().size(), 1);
  EXPECT_NE(v->List1->selectedItems()[0]->text().toStdString().find("2200234"), std::string::npos);
  EXPECT_EQ(v->Text9_0->text().toStdString(), Module1::getal_naar_locale_tekst(-6.37));
  EXPECT_EQ(v->Text9_1->text().toStdString(), Module1::getal_naar_locale_tekst(-6.36));
  // the profile stands on the picture box
  const QImage& beeld = v->Picture1->vlak().beeld();
  int zwart = 0;
  for (int y = 0; y < beeld.height(); ++y)
    for (int x = 0; x < beeld.width(); ++x) zwart += (beeld.pixel(x, y) & 0xFFFFFF) == 0;
  EXPECT_GT(zwart, 100);
  // a click on the graph reads the bottom and the water out
  Q_EMIT v->Picture1->MouseUp(1, v->helling().linker_marge + v->helling().schaal_x * 20, 100);
  ASSERT_FALSE(omg.dialogs().getoond.empty());
  EXPECT_NE(omg.dialogs().getoond.back().tekst.find("Topje:"), std::string::npos);

  // "Naar printer": the page with its header, the graph and the legend
  const std::string pdf = testsupport::pdf_pad(omg.map(), "grafiek_2200234.pdf");
  omg.dialogs().afdrukdoelen.push_back(pdf);
  // numbered as page 1 by the reports' footer; the printer as the start finds it on a computer
  // without a print queue: the PDF file, through the print dialog
  ASSERT_TRUE(printer_zoals_bij_de_start());
  Module1::uitvoer().pagina_teller = 1;
  v->Command2->click();
  EXPECT_EQ(Module1::uitvoer().pagina_teller, 2);
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 1u);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  const std::string tekst = paginas[0].tekst();
  for (const char* w : {"R A P P O R T A G E D I E P T E M E T I N G", "RIOOL_ID : 2200234", "Datum : 30-01-2012",
                        "Beginput : 22D0214", "Eindput : 22D0216", "Lengte leiding", "40.34 m", "Hoogte : 250 mm",
                        "Bestandsnaam : 224-4_DWA.rib", "boven de ideale lijn", "onder de ideale lijn", "Berging (Hoogste top:",
                        "Inhoud leiding:", "Bergingsverlies:", "Opschot 0 - 5% buishoogte", "Opschot >20% buishoogte",
                        "Vertikale schaal in cm", "- 1 -"})
    EXPECT_NE(tekst.find(w), std::string::npos) << w;
  // the window draws on its picture box again
  EXPECT_EQ(v->helling().uitvoer_doel, "scherm1");
  EXPECT_EQ(v->helling().hoogte_factor, 1);
}

TEST(HellingViewer, AllPrintedInOneDocument) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  auto& s = Module1::state();
  std::filesystem::create_directories(omg.pad("veld"));
  testsupport::schrijf_bestand(omg.pad("veld/X.HEL"), "*HELL,1\r\n1,1\r\n2,1\r\n3,2\r\n4,1\r\n*HELL,2\r\n1,1\r\n2,1\r\n3,1\r\n4,0\r\n"
                                                       "*HELL,3\r\n1,1\r\n2,3\r\n3,1\r\n4,1\r\n");
  s.huidig_inspectiebestand = omg.pad("veld/X.RIB");
  Frm_inspectie inspectie;
  frm_helling v(inspectie);
  v.Form_Activate();
  ASSERT_EQ(v.List1->count(), 3);
  const std::string pdf = omg.pad("alles.pdf");
  omg.dialogs().afdrukdoelen.push_back(pdf);
  v.Command5->click();
  EXPECT_EQ(testsupport::pdf_lezen(pdf).size(), 3u);
  // nothing chosen and the job cancelled: nothing printed, no message
  v.Option2[0]->setChecked(true);
  v.List1->clearSelection();
  const auto getoond = omg.dialogs().getoond.size();
  v.Command2->click();
  EXPECT_EQ(omg.dialogs().getoond.size(), getoond);
}

// The graph on the screen of a real pipe at a fixed range of 2 cm, far narrower than its profile,
// and with a thick line: the profile leaves the range up and down, and it and the ideal line stay
// inside the graph's box. The box as the window shows it has no red of the ideal line outside it,
// and nothing in the band between its bottom and the distance numbers below it.
TEST_F(AlleGrafieken, TheScreensProfileAndIdealLineStayInsideTheirBox) {
  frm_helling& w = *v;
  w.resize(1000, 750);
  ASSERT_EQ(w.List1->selectedItems().size(), 1);
  w.Option1[1]->setChecked(true);
  w.Text3->setText("20");
  w.Text12->setText("6");
  w.List1_Click(w.List1->row(w.List1->selectedItems()[0]));
  const QImage beeld = w.Picture1->grab().toImage();
  auto& vlak = w.Picture1->vlak();
  auto& h = w.helling();
  ASSERT_GT(beeld.width(), 100);
  const double tx = vlak.TwipsPerPixelX(), ty = vlak.TwipsPerPixelY();
  const double SW = vlak.ScaleWidth(), SH = vlak.ScaleHeight();
  const int x0 = static_cast<int>(std::floor(h.linker_marge / tx)), x1 = static_cast<int>(std::ceil((SW - h.linker_marge) / tx));
  const int y0 = static_cast<int>(std::floor(10 / ty)), y1 = static_cast<int>(std::ceil(SH / 1.2 / ty));
  const int getallen = static_cast<int>(std::floor(SH / 1.15 / ty));
  // the box's own frame is drawn with the thick line: half its width and a dot outside the box
  const int rand = 6 / 2 + 1;
  ASSERT_GT(getallen - y1, rand + 4);
  const QRgb achtergrond = qRgb(vlak.BackColor & 0xFF, (vlak.BackColor >> 8) & 0xFF, (vlak.BackColor >> 16) & 0xFF);
  auto rood = [](QRgb k) { return qRed(k) > 200 && qGreen(k) < 90 && qBlue(k) < 90; };
  int rood_binnen = 0, rood_buiten = 0, in_de_band = 0;
  std::string eerste;
  for (int y = 0; y < beeld.height(); ++y)
    for (int x = 0; x < beeld.width(); ++x) {
      const QRgb k = beeld.pixel(x, y);
      const bool binnen = x >= x0 - rand && x <= x1 + rand && y >= y0 - rand && y <= y1 + rand;
      if (rood(k)) {
        if (binnen) ++rood_binnen;
        else if (rood_buiten++ == 0) eerste = "red at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
      if (x >= x0 && x <= x1 && y > y1 + rand && y < getallen - 1 && (k & 0xFFFFFF) != (achtergrond & 0xFFFFFF)) {
        if (in_de_band++ == 0 && eerste.empty()) eerste = "a mark below the box at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    }
  EXPECT_GT(rood_binnen, 0) << "the ideal line is drawn";
  EXPECT_EQ(rood_buiten, 0) << eerste;
  EXPECT_EQ(in_de_band, 0) << eerste << "; the box " << x0 << ".." << x1 << ", " << y0 << ".." << y1;
}

// Entries chosen apart from each other in the list are printed, and the list keeps exactly them
// chosen, on the screen and in the viewer, after the pages.
TEST(HellingViewer, ThePrintedChoiceStaysChosen) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  std::filesystem::create_directories(omg.pad("veld"));
  std::string hel;
  for (int p = 1; p <= 6; ++p) hel += "*HELL," + std::to_string(p) + "\r\n1,1\r\n2,1\r\n3,2\r\n4,1\r\n";
  testsupport::schrijf_bestand(omg.pad("veld/X.HEL"), hel);
  Module1::state().huidig_inspectiebestand = omg.pad("veld/X.RIB");
  Frm_inspectie inspectie;
  frm_helling v(inspectie);
  v.show();
  v.Form_Activate();
  ASSERT_EQ(v.List1->count(), 6);
  const std::vector<int> keuze = {0, 2, 3, 5};
  v.List1->clearSelection();
  for (int i : keuze) v.List1->item(i)->setSelected(true);
  v.Option2[0]->setChecked(true);
  const std::string pdf = omg.pad("keuze.pdf");
  omg.dialogs().afdrukdoelen.push_back(pdf);
  v.Command2->click();
  EXPECT_EQ(testsupport::pdf_lezen(pdf).size(), keuze.size());
  std::vector<int> getoond, gekozen;
  for (int i = 0; i < v.List1->count(); ++i) {
    if (v.List1->item(i)->isSelected()) getoond.push_back(i);
    if (v.helling().List1.items[static_cast<std::size_t>(i)].gekozen) gekozen.push_back(i);
  }
  EXPECT_EQ(getoond, keuze);
  EXPECT_EQ(gekozen, keuze);
}

TEST(HellingViewer, SettingsAndTheAutomaticScale) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  platform::SaveSetting("Kartodeel_EN", "frm_helling", "Helling_Uitschalen", "7");
  platform::SaveSetting("Kartodeel_EN", "frm_helling", "Helling_check4", "2");
  std::filesystem::create_directories(omg.pad("veld"));
  // three pipes whose ranges differ: the middle one the largest
  testsupport::schrijf_bestand(omg.pad("veld/X.HEL"), "*HELL,1\r\n1,1\r\n1.1,1\r\n1.2,2\r\n1.3,1\r\n*HELL,2\r\n1,1\r\n1.1,1\r\n1.2,90\r\n1.3,0\r\n"
                                                       "*HELL,3\r\n1,1\r\n1.1,3\r\n1.2,1\r\n1.3,1\r\n");
  Module1::state().huidig_inspectiebestand = omg.pad("veld/X.RIB");
  Frm_inspectie inspectie;
  {
    frm_helling v(inspectie);
    EXPECT_TRUE(v.Option1[2]->isChecked());  // a stored option outside 0-3
    EXPECT_FALSE(v.Check4->isChecked());     // a box stored as neither 0 nor 1
    EXPECT_TRUE(v.Check9->isChecked());
    EXPECT_TRUE(v.Option2[1]->isChecked());
    EXPECT_EQ(v.Text11->text().toStdString(), "0.05");
    v.Form_Activate();
    ASSERT_EQ(v.List1->count(), 3);
    std::vector<double> bereiken;
    for (int i = 0; i < 3; ++i) {
      v.List1->clearSelection();
      v.List1->item(i)->setSelected(true);
      v.List1_Click(i);
      bereiken.push_back(slope::helling_getal(v.helling().Text2));
    }
    v.Option1[1]->click();
    EXPECT_TRUE(v.Option1[1]->isChecked());
    EXPECT_EQ(slope::helling_getal(v.Text3->text().toStdString()), *std::max_element(bereiken.begin(), bereiken.end()));
    EXPECT_GT(bereiken[1], bereiken[2]);
    // no option selected: stored empty
    v.Option1[1]->setAutoExclusive(false);
    v.Option1[1]->setChecked(false);
    v.close();
  }
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_helling", "Helling_Uitschalen", "x"), "");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_helling", "Helling_check4", "x"), "0");
}

TEST(HellingViewer, TheGraphFollowsThePipeReportInItsJob) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  if (!almere_aanwezig()) GTEST_SKIP() << "no " << kAlmere;
  Frm_inspectie inspectie;
  const std::string map = almere_openen(omg, inspectie);
  EXPECT_FALSE(slope::hellingbestand_aanwezig());
  testsupport::kopieer_veldbestand("224-4_DWA.RMB", map);
  EXPECT_TRUE(slope::hellingbestand_aanwezig());
  // the report's job with its page of the pipe, the graph and with "+ tabellen" its table after it,
  // the job ended by the report
  const std::string pdf = omg.pad("rapport.pdf");
  auto& pr = platform::printer();
  pr.job_openen(platform::Afdrukdoel{"", pdf});
  pr.CurrentX = 1000;
  pr.CurrentY = 1000;
  pr.Print("Rapportblad");
  pr.NewPage();
  slope::hellinggrafiek_afdrukken(inspectie, true, false, true, true);
  EXPECT_TRUE(pr.job_open());
  pr.EndDoc();
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_TRUE(paginas[0].woord("Rapportblad"));
  EXPECT_NE(paginas[1].tekst().find("RIOOL_ID : 2200234"), std::string::npos);
  EXPECT_TRUE(paginas[1].woord("Vertikale"));
  EXPECT_TRUE(paginas[2].woord("Afstand"));
}

TEST(HellingViewer, TheDipOfTheKuilStandsInWater) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  const std::string map = omg.pad("kuil");
  proef::kuil_kopieren(map);
  Frm_inspectie inspectie;
  auto& boom = inspectie.TreeView1->boom();
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {map, "kuil.RIB", {"kuil.RIB"}}).geopend);
  platform::Knoop* wortel = boom.Top(0);
  ASSERT_TRUE(wortel && wortel->Count() == 1);
  boom.SetSelected(wortel->Item(0)->ItemId());
  slope::menu_koppelen(inspectie);
  inspectie.menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
  frm_helling* v = slope::venster();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->List1->count(), 1);
  // a picture box of 12,000 x 6,000 twips
  v->Picture1->setFixedSize(800, 400);
  v->List1_Click(0);
  const QImage& beeld = v->Picture1->vlak().beeld();
  ASSERT_EQ(beeld.width(), 800);
  if (const char* uit = std::getenv("KAV_HELLING"); uit && *uit) {
    std::filesystem::create_directories(uit);
    beeld.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(std::string(uit) + "/kuil.ppm"), "PPM");
  }
  for (QRgb kleur : {qRgb(255, 128, 128), qRgb(128, 255, 255)}) {
    int links = beeld.width(), rechts = -1;
    for (int x = 0; x < beeld.width(); ++x)
      for (int y = 0; y < beeld.height(); ++y)
        if ((beeld.pixel(x, y) & 0xFFFFFF) == (kleur & 0xFFFFFF)) {
          links = std::min(links, x);
          rechts = std::max(rechts, x);
        }
    ASSERT_GE(rechts, 0) << std::hex << kleur;
    EXPECT_GE(links, 0.4 * beeld.width());
    EXPECT_LE(rechts, 0.6 * beeld.width());
  }
}

}  // namespace
