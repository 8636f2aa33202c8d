// The program's printer on PDF jobs: pages start at their first stroke and take the orientation
// set before it; a failed job says so and leaves no file.
#include <QFile>
#include <gtest/gtest.h>

#include "common/pijplosser.h"

#include <QApplication>
#include <QInputDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QTimer>

#include <malloc.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/pdf_lezen.h"
#include "common/printserver.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "platform/beeldbuffer.h"
#include "platform/forms/qt_dialogs.h"
#include "platform/forms/qt_printers.h"
#include "platform/meldingen.h"
#include "platform/printer.h"
#include "platform/printers.h"

using platform::Afdrukdoel;
using platform::printer;

TEST(Printer, PaginaBegintBijDeEersteStreek) {
  testsupport::Omgeving o;
  auto& p = printer();
  EXPECT_EQ(p.PaperSize(), 9);
  EXPECT_NEAR(p.Width(), 11906, 1);
  EXPECT_NEAR(p.Height(), 16838, 1);
  const std::string pdf = o.map() + "/drie.pdf";
  p.job_openen(Afdrukdoel{{}, pdf});
  // A PDF gets the whole sheet as its printable area.
  EXPECT_DOUBLE_EQ(p.ScaleWidth(), p.Width());
  p.Print("Staand");
  p.NewPage();
  // Set after NewPage: the next page is landscape, and Width follows at once.
  p.Orientation(2);
  EXPECT_NEAR(p.Width(), 16838, 1);
  p.NewPage();  // still no stroke: no blank page
  p.Print("Liggend");
  p.Orientation(1);
  p.NewPage();
  p.EndDoc();  // right after NewPage: no blank page either
  EXPECT_EQ(p.paginas(), 2);
  EXPECT_FALSE(p.job_open());
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_NE(paginas[0].woord("Staand"), nullptr);
  EXPECT_LT(paginas[0].breedte, paginas[0].hoogte);
  EXPECT_NE(paginas[1].woord("Liggend"), nullptr);
  EXPECT_GT(paginas[1].breedte, paginas[1].hoogte);
}

TEST(Printer, JobVragenAfbrekenEnMislukken) {
  testsupport::Omgeving o;
  auto& p = printer();
  p.DeviceName = "Kantoor";
  // No answer: cancelled, nothing open; the dialog was asked on the printer's name.
  EXPECT_FALSE(p.job_openen());
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Kantoor");
  // Inside an open job nothing is asked.
  o.dialogs().afdrukdoelen.push_back(o.map() + "/weg.pdf");
  EXPECT_TRUE(p.job_openen());
  EXPECT_TRUE(p.job_openen());
  EXPECT_EQ(o.dialogs().getoond.size(), 2u);
  p.Print("Niet bewaard");
  p.KillDoc();
  EXPECT_FALSE(p.job_open());
  EXPECT_FALSE(std::filesystem::exists(o.map() + "/weg.pdf"));
  // A file that cannot be written is refused at the opening.
  EXPECT_THROW(p.job_openen(Afdrukdoel{{}, o.map() + "/geen/map.pdf"}), platform::Printerfout);
  EXPECT_FALSE(p.job_open());
}

namespace {

}  // namespace

// A PDF whose name a pipe nobody reads, a device or a folder takes is refused at the job's opening
// at once, with the message that names it, and stays what it was: the job waited for the pipe's
// reader.
TEST(Printer, EenPdfNaamDieGeenBestandIsWordtMeteenGeweigerd) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& p = printer();
  const std::function<void(const std::string&)> soorten[] = {
      [](const std::string& d) { ASSERT_EQ(::mkfifo(d.c_str(), 0600), 0); },
      [](const std::string& d) { std::filesystem::create_symlink("/dev/null", d); },
      [](const std::string& d) { std::filesystem::create_directory(d); },
  };
  int n = 0;
  for (const auto& maak : soorten) {
    const std::string pdf = o.map() + "/uit" + std::to_string(n++) + ".pdf";
    SCOPED_TRACE(pdf);
    maak(pdf);
    const testsupport::Pijplosser losser(pdf);
    const auto begin = std::chrono::steady_clock::now();
    std::string fout;
    try {
      p.job_openen(Afdrukdoel{{}, pdf});
    } catch (const platform::Printerfout& e) {
      fout = e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_FALSE(p.job_open());
    EXPECT_EQ(fout, pdf + ": " + Module1::schermmelding(406));
    EXPECT_FALSE(std::filesystem::is_regular_file(pdf));
  }
}

// The memory a page's writing frees stays in the heap for the next page while the job is open,
// and goes back to the system when it ends. Run in a process of its own (ctest printer_geheugen):
// after other tests the heap has free room inside it, where the writer's buffers land and stay
// whatever the job does.
TEST(Printer, PaginageheugenBlijftTotHetEindVanDeJob) {
  if (testing::UnitTest::GetInstance()->test_to_run_count() != 1) GTEST_SKIP() << "alleen in een eigen proces";
#if defined(__SANITIZE_ADDRESS__)
  // The address checks hand out memory from a heap of their own; the C library's heap that this
  // test reads holds none of the job's pages.
  GTEST_SKIP() << "de adrescontrole heeft een eigen geheugen";
#endif
  testsupport::Omgeving o;
  auto& p = printer();
  p.job_openen(Afdrukdoel{{}, o.map() + "/geheugen.pdf"});
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  for (int pagina = 0; pagina < 4; ++pagina) {
    for (int r = 0; r < 30; ++r) {
      p.CurrentX = 700;
      p.CurrentY = 700 + 400.0 * r;
      p.Print("Pagina " + std::to_string(pagina) + " regel " + std::to_string(r));
    }
    p.NewPage();
    // from the second page on, the one before it is written
    if (pagina > 0) {
      EXPECT_GE(mallinfo2().keepcost, 16 * kMiB) << "pagina " << pagina;
    }
  }
  p.EndDoc();
  EXPECT_LT(mallinfo2().keepcost, 16 * kMiB);
}

// A report moves the position by lines of no length in white; with flat ends they leave no mark on
// paper and the page is written as if they were not drawn, whatever their number and colour. A
// dot of a wide pen stays.
TEST(Printer, LijnZonderLengteLaatOpPapierNietsAchter) {
  testsupport::Omgeving o;
  auto& p = printer();
  auto pagina = [&](const std::string& naam, int stippen, platform::Kleur kleur, int breedte) {
    const std::string pdf = o.map() + "/" + naam + ".pdf";
    p.job_openen(Afdrukdoel{{}, pdf});
    p.DrawWidth = breedte;
    p.CurrentX = 1000;
    p.CurrentY = 1000;
    p.Print("Kop", false);
    for (int i = 0; i < stippen; ++i) p.Line(1000.0 + 37 * i, 2000.0 + 11 * i, 1000.0 + 37 * i, 2000.0 + 11 * i, kleur);
    p.CurrentX = 1000;
    p.CurrentY = 3000;
    p.Print("Voet");
    p.EndDoc();
    p.DrawWidth = 1;
    const auto paginas = testsupport::pdf_lezen(pdf);
    EXPECT_EQ(paginas.size(), 1u) << naam;
    return std::filesystem::file_size(pdf);
  };
  const auto zonder = pagina("zonder", 0, platform::RGB(255, 255, 255), 1);
  EXPECT_EQ(pagina("wit", 400, platform::RGB(255, 255, 255), 1), zonder);
  EXPECT_EQ(pagina("zwart", 250, platform::RGB(0, 0, 0), 1), zonder);
  EXPECT_GT(pagina("breed", 250, platform::RGB(0, 0, 0), 3), zonder + 1000);
  // Only strokes: the page is still printed.
  const std::string leeg = o.map() + "/alleen_stippen.pdf";
  p.job_openen(Afdrukdoel{{}, leeg});
  p.Line(500, 500, 500, 500, platform::RGB(255, 255, 255));
  p.EndDoc();
  EXPECT_EQ(p.paginas(), 1);
}

TEST(Printer, BeeldbufferRektInEenApparaatrechthoek) {
  QImage b(4, 2, QImage::Format_RGB32);
  b.fill(Qt::red);
  b.setPixel(3, 1, qRgb(0, 0, 255));
  platform::Beeldbuffer buf;
  buf.laden(b);
  EXPECT_EQ(buf.breedte_pixels(), 4);
  EXPECT_EQ(buf.hoogte_pixels(), 2);
  platform::Beeldvlak v(40, 20);
  buf.tekenen(v, 10, 5, 20, 10);
  const QImage& r = v.beeld();
  EXPECT_EQ(r.pixel(12, 6), qRgb(255, 0, 0));
  EXPECT_EQ(r.pixel(28, 13), qRgb(0, 0, 255));
  EXPECT_EQ(r.pixel(5, 5), qRgb(255, 255, 255));
  buf.bijsnijden(3, 1, 10, 10);
  EXPECT_EQ(buf.breedte_pixels(), 1);
  EXPECT_EQ(buf.beeld().pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_FALSE(buf.laden("/geen/beeld.png"));
  EXPECT_TRUE(buf.leeg());
}

namespace {
const std::vector<std::string> kWoorden = {"Opdrachtcode", "21.60", "BDD", "Straat"};
const std::vector<double> kGroottes = {8, 10, 12};

// One row of words at set places, in three sizes on three rows, and a line above them.
void woorden_drukken(platform::Printer& p) {
  p.Orientation(1);
  p.PaperSize(9);
  p.FontName("Arial");
  for (std::size_t r = 0; r < kGroottes.size(); ++r) {
    p.FontSize(kGroottes[r]);
    for (std::size_t k = 0; k < kWoorden.size(); ++k) {
      p.CurrentX = 1000 + 2500.0 * static_cast<double>(k);
      p.CurrentY = 2000 + 1000.0 * static_cast<double>(r);
      p.Print(kWoorden[k]);
    }
  }
  p.Line(1000, 1800, 10000, 1800);
  p.EndDoc();
}

// Each word where it was printed, the box growing with the size.
void woorden_controleren(const std::string& pdf) {
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 1u);
  EXPECT_NEAR(paginas[0].breedte, 11906, 20);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  std::vector<const testsupport::PdfWoord*> gevonden;
  for (const auto& w : paginas[0].woorden) gevonden.push_back(&w);
  ASSERT_EQ(gevonden.size(), kWoorden.size() * kGroottes.size());
  std::stable_sort(gevonden.begin(), gevonden.end(), [](auto* a, auto* b) { return a->boven < b->boven; });
  for (std::size_t r = 0; r < kGroottes.size(); ++r) {
    std::vector<const testsupport::PdfWoord*> rij(gevonden.begin() + static_cast<long>(r * kWoorden.size()),
                                                 gevonden.begin() + static_cast<long>((r + 1) * kWoorden.size()));
    std::stable_sort(rij.begin(), rij.end(), [](auto* a, auto* b) { return a->links < b->links; });
    for (std::size_t k = 0; k < kWoorden.size(); ++k) {
      EXPECT_EQ(rij[k]->tekst, kWoorden[k]);
      EXPECT_NEAR(rij[k]->links, 1000 + 2500.0 * static_cast<double>(k), 40) << kWoorden[k];
      EXPECT_NEAR(rij[k]->boven, 2000 + 1000.0 * static_cast<double>(r), 60) << kWoorden[k];
      EXPECT_NEAR(rij[k]->onder - rij[k]->boven, kGroottes[r] * 20 * 1.15, kGroottes[r] * 20 * 0.2) << kWoorden[k];
    }
  }
}
}  // namespace

// The same page on every device a print job gets: the print dialog's own printer as it leaves it
// (high resolution, a PDF file), the device the print layer makes for a PDF file, and a dialog's
// printer of a low resolution. Each word stands where it was printed, in its size.
TEST(Printer, TekstOpZijnPlaatsOpElkApparaat) {
  testsupport::Omgeving o;
  struct Geval {
    const char* naam;
    int dialoog_dpi;  // 0: no dialog, the print layer makes the device
  };
  const std::vector<Geval> gevallen = {{"dialoog", -1}, {"printlaag", 0}, {"grof", 96}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    auto& p = printer();
    const std::string pdf = o.map() + "/" + g.naam + ".pdf";
    if (g.dialoog_dpi != 0) {
      auto d = platform::dialoogprinter(platform::kPdfPrinter, pdf);
      EXPECT_EQ(d->outputFormat(), QPrinter::PdfFormat);
      if (g.dialoog_dpi > 0) d->setResolution(g.dialoog_dpi);
      platform::dialoogprinter_bewaren(std::move(d));
    }
    p.job_openen(Afdrukdoel{{}, pdf});
    // drawn on the dialog's device: its resolution
    EXPECT_NEAR(p.TwipsPerPixelX(), 1440.0 / (g.dialoog_dpi > 0 ? g.dialoog_dpi : 1200), 1e-9);
    woorden_drukken(p);
    woorden_controleren(pdf);
  }
}

// The same page through a print queue that writes PDF files, on the dialog's printer as the
// dialog leaves it and on the queue opened by its name: each word where the PDF file has it.
TEST(Printer, TekstOpZijnPlaatsOpEenWachtrij) {
  testsupport::Omgeving o;
  testsupport::PdfWachtrij wachtrij;
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  const auto lijst = platform::printers().namen;
  EXPECT_NE(std::find(lijst.begin(), lijst.end(), testsupport::PdfWachtrij::kNaam), lijst.end());
  auto& p = printer();
  const std::string direct = o.map() + "/direct.pdf";
  p.job_openen(Afdrukdoel{{}, direct});
  woorden_drukken(p);
  for (bool via_dialoog : {true, false}) {
    SCOPED_TRACE(via_dialoog ? "dialoog" : "naam");
    p.DeviceName = testsupport::PdfWachtrij::kNaam;
    if (via_dialoog) {
      auto d = platform::dialoogprinter(testsupport::PdfWachtrij::kNaam);
      EXPECT_EQ(d->outputFormat(), QPrinter::NativeFormat);
      platform::dialoogprinter_bewaren(std::move(d));
    }
    p.job_openen(Afdrukdoel{testsupport::PdfWachtrij::kNaam, {}});
    // the queue prints to the edge: the page of the PDF file
    EXPECT_NEAR(p.ScaleWidth(), p.Width(), 1);
    woorden_drukken(p);
    woorden_controleren(wachtrij.ontvangen());
    const auto verschil = testsupport::wachtrijfouten(wachtrij, direct);
    EXPECT_TRUE(verschil.empty()) << testsupport::opsomming(verschil);
  }
}

namespace {
// The program's messages as a French crew has them: each number marked, so that a test sees which
// message stands where and what was filled in.
void gemarkeerde_meldingen() {
  platform::schermmeldingen_instellen([](int n) { return "M" + std::to_string(n) + (n >= 975 ? " %1" : ""); });
}
}  // namespace

// A job that cannot be opened or written says why in the user's language, with the printer or the
// file it concerns; without the program's messages (a tool on its own) in Dutch.
TEST(Printer, AFailedJobSaysWhyInTheUsersLanguage) {
  struct Geval {
    const char* naam;
    std::function<void(testsupport::Omgeving&)> doen;
    std::string nederlands;  // "<map>" stands for the test's folder
    std::string gemarkeerd;
  };
  // a device whose file cannot be made once the job draws: its folder is gone by then
  auto verdwenen = [](testsupport::Omgeving& o) {
    std::filesystem::create_directories(o.map() + "/weg");
    return o.map() + "/weg/t.pdf";
  };
  const std::vector<Geval> gevallen = {
      {"the PDF file without a file name",
       [](testsupport::Omgeving&) { printer().job_openen(Afdrukdoel{platform::kPdfPrinter, {}}); }, "Geen bestand gekozen",
       "M974"},
      {"a queue without a print layer",
       [](testsupport::Omgeving&) {
         platform::printeropener_instellen(nullptr);
         printer().job_openen(Afdrukdoel{"Kantoor", {}});
       },
       "Kantoor: geen printer beschikbaar", "M975 Kantoor"},
      {"a queue the print layer cannot open",
       [](testsupport::Omgeving&) {
         platform::printeropener_instellen([](const Afdrukdoel&) { return platform::Printerapparaat{}; });
         printer().job_openen(Afdrukdoel{"Kantoor", {}});
       },
       "Kantoor: de printer kan niet geopend worden", "M976 Kantoor"},
      {"a queue that refuses the job",
       [&](testsupport::Omgeving& o) {
         const std::string pad = verdwenen(o);
         platform::printeropener_instellen([pad](const Afdrukdoel&) {
           return platform::Printerapparaat{std::make_unique<QPdfWriter>(QString::fromStdString(pad)), nullptr};
         });
         printer().DeviceName = "Kantoor";
         printer().job_openen(Afdrukdoel{"Kantoor", {}});
         std::filesystem::remove_all(o.map() + "/weg");
         printer().Print("x");
         printer().EndDoc();
       },
       "Kantoor: de printer weigert de opdracht", "M977 Kantoor"},
      {"a PDF file that cannot be written",
       [&](testsupport::Omgeving& o) {
         platform::printeropener_instellen(nullptr);
         printer().job_openen(Afdrukdoel{{}, verdwenen(o)});
         std::filesystem::remove_all(o.map() + "/weg");
         printer().Print("x");
         printer().EndDoc();
       },
       "<map>/weg/t.pdf: kan niet geschreven worden", "M978 <map>/weg/t.pdf"},
  };
  for (const Geval& g : gevallen) {
    for (bool frans : {false, true}) {
      SCOPED_TRACE(std::string(g.naam) + (frans ? " (French)" : " (Dutch)"));
      testsupport::Omgeving o;
      if (frans) gemarkeerde_meldingen();
      std::string tekst;
      try {
        g.doen(o);
        ADD_FAILURE() << "no failure";
      } catch (const platform::Printerfout& e) {
        tekst = e.what();
      }
      std::string verwacht = frans ? g.gemarkeerd : g.nederlands;
      if (const auto p = verwacht.find("<map>"); p != std::string::npos) verwacht.replace(p, 5, o.map());
      EXPECT_EQ(tekst, verwacht);
      EXPECT_FALSE(printer().job_open());
      printer().KillDoc();
    }
  }
  platform::qt_printers_installeren();
}

// The printer choice lists the PDF file under its name in the user's language and opens on the
// program's printer; what it answers is the name the program stores, whatever the language.
TEST(Printer, TheChoiceShowsThePdfFileInTheUsersLanguageAndAnswersItsStoredName) {
  testsupport::Omgeving o;
  platform::schermmeldingen_instellen([](int n) {
    return n == 968 ? std::string("Vers un fichier PDF") : n == 982 ? std::string("Imprimante") : std::string();
  });
  struct Geval {
    std::string huidig;   // the program's printer
    QString gekozen;      // what the user picks in the list
    std::string antwoord;
  };
  for (const Geval& g : {Geval{platform::kPdfPrinter, "Kantoor", "Kantoor"},
                         Geval{"Kantoor", "Vers un fichier PDF", platform::kPdfPrinter}}) {
    SCOPED_TRACE(g.huidig);
    QStringList lijst;
    QString titel, vraag, geopend;
    QTimer wachter;
    int rondes = 0;
    wachter.setInterval(20);
    QObject::connect(&wachter, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!d) {
        if (++rondes > 500) wachter.stop();
        return;
      }
      wachter.stop();
      lijst = d->comboBoxItems();
      titel = d->windowTitle();
      vraag = d->labelText();
      geopend = d->textValue();
      d->setTextValue(g.gekozen);
      d->accept();
    });
    wachter.start();
    platform::QtDialogs dialogen;
    const std::string antwoord = dialogen.PrinterKiezen({"Kantoor", platform::kPdfPrinter}, g.huidig);
    EXPECT_EQ(lijst.join("|").toStdString(), "Kantoor|Vers un fichier PDF");
    EXPECT_EQ(titel.toStdString(), "Imprimante");
    EXPECT_EQ(vraag.toStdString(), "Imprimante");
    EXPECT_EQ(geopend.toStdString(), g.huidig == "Kantoor" ? "Kantoor" : "Vers un fichier PDF");
    EXPECT_EQ(antwoord, g.antwoord);
  }
  // the name as a box or a list shows it: a queue by its own name
  EXPECT_EQ(platform::printernaam_getoond(platform::kPdfPrinter), "Vers un fichier PDF");
  EXPECT_EQ(platform::printernaam_getoond("Kantoor"), "Kantoor");
}
