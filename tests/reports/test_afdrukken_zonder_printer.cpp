// Printing on a computer without a print queue, as a new user does: the start finds the PDF
// printer, the print dialog's own printer writes the file, and every word of the pipe and
// manhole sheets stands at its place in a readable size.
#include <gtest/gtest.h>

#include <QAction>

#include "common/printserver.h"
#include "core/mappen.h"
#include "platform/printers.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/putrapport.h"
#include "strengafdruk.h"

namespace {

// The printer step of the program's start, on the print layer's own printers (the tests see no
// print queue of the computer).
void printer_bij_de_start() {
  platform::printers_instellen(nullptr);
  auto& s = Module1::state();
  s.printer_object.clear();
  s.fontnaam_printer.clear();
  s.fontgrootte_printer = 0;
  s.printer_aanwezig = !Module1::standaard_printer_bepalen().empty();
  if (s.printer_aanwezig) Module1::printer_instellen();
}

// "Printen" of a sheet window with the print dialog answering a PDF file.
template <class Venster>
std::vector<testsupport::PdfPagina> via_de_dialoog(Afdrukken& t, Venster& f, const std::string& naam) {
  const std::string pdf = testsupport::pdf_pad(t.v.o.map(), naam);
  t.v.o.dialogs().afdrukdoelen.push_back(pdf);
  Rapport::uitvoer().pagina_teller = 1;
  f.Command2->click();
  EXPECT_TRUE(t.v.o.dialogs().afdrukdoelen.empty());
  EXPECT_FALSE(platform::printer().job_open());
  return testsupport::pdf_lezen(pdf);
}

// The sheet printed through the print dialog to a PDF file and to a PDF queue: the queue's job has
// its words where the file has them.
template <class Venster>
void zoals_het_pdf_bestand(Afdrukken& t, Venster& f, testsupport::PdfWachtrij& wachtrij, const std::string& naam) {
  via_de_dialoog(t, f, naam);
  t.v.o.dialogs().afdrukprinters.push_back(testsupport::PdfWachtrij::kNaam);
  Rapport::uitvoer().pagina_teller = 1;
  f.Command2->click();
  EXPECT_TRUE(t.v.o.dialogs().afdrukprinters.empty());
  EXPECT_FALSE(platform::printer().job_open());
  const auto verschil = testsupport::wachtrijfouten(wachtrij, testsupport::pdf_pad(t.v.o.map(), naam));
  EXPECT_TRUE(verschil.empty()) << testsupport::opsomming(verschil);
}

TEST(AfdrukkenZonderPrinter, DeStartKiestHetPdfBestand) {
  Afdrukken t;
  printer_bij_de_start();
  const auto& s = Module1::state();
  EXPECT_TRUE(s.printer_aanwezig);
  EXPECT_EQ(s.printer_object, platform::kPdfPrinter);
  EXPECT_EQ(s.fontnaam_printer, "Arial");
  EXPECT_EQ(s.fontgrootte_printer, 10);
}

TEST(AfdrukkenZonderPrinter, StrengrapportViaDeDialoog) {
  Afdrukken t;
  printer_bij_de_start();
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  const auto paginas = via_de_dialoog(t, *f, "streng_zonder_printer.pdf");
  ASSERT_FALSE(paginas.empty());
  EXPECT_NE(paginas[0].woord("2200234"), nullptr);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  EXPECT_EQ(Afdrukken::hoofdcodes(paginas, 0, paginas.size()), verwachte_hoofdcodes("2200234"));
}

TEST(AfdrukkenZonderPrinter, PutrapportViaDeDialoog) {
  Afdrukken t;
  Rapport::putrapport_koppelen(t.v.frm);
  printer_bij_de_start();
  t.v.boom().SetSelected(t.v.rij("22D0210")->ItemId());
  t.v.frm.menu("mnu_rapportage_inspectierapport_put")->trigger();
  frm_tekst_put* f = Rapport::geladen_putblad();
  ASSERT_NE(f, nullptr);
  const auto paginas = via_de_dialoog(t, *f, "put_zonder_printer.pdf");
  ASSERT_FALSE(paginas.empty());
  EXPECT_NE(paginas[0].woord("22D0210"), nullptr);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
}

// A computer with a print server and a PDF queue: the pipe and manhole sheets printed on the
// queue the print dialog chose.
TEST(AfdrukkenZonderPrinter, StrengEnPutrapportViaEenWachtrij) {
  testsupport::PdfWachtrij wachtrij;
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  Afdrukken t;
  Rapport::putrapport_koppelen(t.v.frm);
  printer_bij_de_start();
  {
    SCOPED_TRACE("streng");
    frm_tekst* f = t.openen("2200234");
    ASSERT_NE(f, nullptr);
    zoals_het_pdf_bestand(t, *f, wachtrij, "streng_naast_wachtrij.pdf");
  }
  {
    SCOPED_TRACE("put");
    t.v.boom().SetSelected(t.v.rij("22D0210")->ItemId());
    t.v.frm.menu("mnu_rapportage_inspectierapport_put")->trigger();
    frm_tekst_put* f = Rapport::geladen_putblad();
    ASSERT_NE(f, nullptr);
    zoals_het_pdf_bestand(t, *f, wachtrij, "put_naast_wachtrij.pdf");
  }
}

}  // namespace
