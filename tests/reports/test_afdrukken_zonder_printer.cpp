// Printing on a computer without a print queue, as a new user does: the start finds the PDF
// printer, the print dialog's own printer writes the file, and every word of the pipe and
// manhole sheets stands at its place in a readable size.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QResizeEvent>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "common/printserver.h"
#include "core/mappen.h"
#include "platform/cp1252.h"
#include "platform/printers.h"
#include "platform/tekenvlak.h"
#include "reports/strengblad.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/putrapport.h"
#include "strengafdruk.h"

namespace {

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

// The head of a sheet as its window draws it on the screen, drawn the same way on a page of the
// printer's paper in the printer's font, so that its words can be read back: the screen's words.
testsupport::PdfPagina schermblad(const std::string& pdf, Rapport::Strengblad& sb, bool put) {
  {
    QPdfWriter schrijver(QString::fromStdString(pdf));
    schrijver.setPageSize(QPageSize(QPageSize::A4));
    schrijver.setPageMargins(QMarginsF());
    schrijver.setResolution(1200);
    platform::Paginavlak vlak(schrijver);
    const auto& s = Module1::state();
    vlak.FontName(s.fontnaam_printer);
    vlak.FontSize(s.fontgrootte_printer - 2);
    auto& u = Rapport::uitvoer();
    const Rapport::Uitvoer was = u;
    const Rapport::Strengblad blad = sb;
    u.uitvoer_object = &vlak;
    u.uitvoer_soort = "S";
    u.uitvoer_naar = "scherm";
    sb.picture1_schaalhoogte = vlak.ScaleHeight();
    Rapport::vasten(sb);
    if (put) {
      Rapport::teken_putten(sb);
      Rapport::tekstrapport_put(sb);
    } else {
      Rapport::teken(sb);
      Rapport::tekstrapport(sb);
    }
    vlak.EndDoc();
    u = was;
    sb = blad;
  }
  const auto paginas = testsupport::pdf_lezen(pdf, true);
  return paginas.empty() ? testsupport::PdfPagina{} : paginas[0];
}

// The frame of a printed sheet: the default margins of 2.5 % all round.
testsupport::Kader kader_van(const testsupport::PdfPagina& pg) {
  return {0.025 * pg.breedte, 0.025 * pg.hoogte, 0.975 * pg.breedte, 0.975 * pg.hoogte};
}

// What the screen does while a print runs: the print dialog closes, the sheet window is active
// again and draws its sheet anew, and it may be resized.
void scherm_tekent_tijdens_het_printen(QWidget& venster) {
  QCoreApplication::postEvent(&venster, new QEvent(QEvent::WindowDeactivate));
  QCoreApplication::postEvent(&venster, new QEvent(QEvent::WindowActivate));
  QCoreApplication::postEvent(&venster, new QResizeEvent(venster.size() + QSize(1, 1), venster.size()));
}

// The pipe sheet and the manhole sheet whose heads are compared, opened as the crew opens them:
// the pipe from its row, the manhole through its menu item.
struct Kopgeval {
  const char* id;
  bool put;
};
constexpr Kopgeval kKopgevallen[] = {{"2200234", false}, {"22D0210", true}};

QWidget* kopblad_openen(Afdrukken& t, const Kopgeval& g) {
  if (!g.put) return t.openen(g.id);
  t.v.boom().SetSelected(t.v.rij(g.id)->ItemId());
  t.v.frm.menu("mnu_rapportage_inspectierapport_put")->trigger();
  return Rapport::geladen_putblad();
}

// Every word of a sheet's head as the screen shows it stands on the printed page, in the same
// order and inside the frame, while the window redraws its sheet during the print run.
TEST(AfdrukkenZonderPrinter, DeKopVanHetBladZoalsOpHetScherm) {
  Afdrukken t;
  Rapport::putrapport_koppelen(t.v.frm);
  testsupport::printer_zoals_bij_de_start();
  for (const Kopgeval g : kKopgevallen) {
    SCOPED_TRACE(g.id);
    QWidget* f = kopblad_openen(t, g);
    ASSERT_NE(f, nullptr);
    Rapport::Strengblad& sb = g.put ? Rapport::putblad() : Rapport::strengblad();
    const auto scherm = schermblad(testsupport::pdf_pad(t.v.o.map(), std::string("scherm_") + g.id + ".pdf"), sb, g.put);
    ASSERT_NE(scherm.woord(g.id), nullptr) << scherm.tekst();
    scherm_tekent_tijdens_het_printen(*f);
    const auto paginas = g.put ? via_de_dialoog(t, *Rapport::geladen_putblad(), std::string("papier_") + g.id + ".pdf")
                               : via_de_dialoog(t, *Rapport::geladen_strengblad(), std::string("papier_") + g.id + ".pdf");
    ASSERT_FALSE(paginas.empty());
    const auto papier = testsupport::pdf_lezen(testsupport::pdf_pad(t.v.o.map(), std::string("papier_") + g.id + ".pdf"), true);
    const auto fouten = testsupport::woordverschillen(scherm, papier[0], kader_van(papier[0]));
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten) << "\nscreen: " << scherm.tekst()
                                << "\npaper: " << papier[0].tekst();
  }
}

// The same through a print queue: every word of the sheet's head as the screen shows it stands
// in the job the queue received and in the PDF its driver wrote, in the same order and inside the
// frame, while the window redraws its sheet during the print run.
TEST(AfdrukkenZonderPrinter, DeKopVanHetBladZoalsOpHetSchermViaEenWachtrij) {
  testsupport::PdfWachtrij wachtrij;
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  Afdrukken t;
  Rapport::putrapport_koppelen(t.v.frm);
  testsupport::printer_zoals_bij_de_start();
  for (const Kopgeval g : kKopgevallen) {
    SCOPED_TRACE(g.id);
    QWidget* f = kopblad_openen(t, g);
    ASSERT_NE(f, nullptr);
    Rapport::Strengblad& sb = g.put ? Rapport::putblad() : Rapport::strengblad();
    const auto scherm = schermblad(testsupport::pdf_pad(t.v.o.map(), std::string("scherm_rij_") + g.id + ".pdf"), sb, g.put);
    ASSERT_NE(scherm.woord(g.id), nullptr) << scherm.tekst();
    scherm_tekent_tijdens_het_printen(*f);
    t.v.o.dialogs().afdrukprinters.push_back(testsupport::PdfWachtrij::kNaam);
    Rapport::uitvoer().pagina_teller = 1;
    if (g.put) Rapport::geladen_putblad()->Command2->click();
    else Rapport::geladen_strengblad()->Command2->click();
    EXPECT_TRUE(t.v.o.dialogs().afdrukprinters.empty());
    const auto job = testsupport::wachtrijpagina(wachtrij);
    for (const auto* papier : {&job.ontvangen, &job.uitvoer}) {
      SCOPED_TRACE(papier == &job.ontvangen ? "received" : "queue's PDF");
      ASSERT_FALSE(papier->woorden.empty()) << wachtrij.logboek();
      const auto fouten = testsupport::woordverschillen(scherm, *papier, kader_van(*papier));
      EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten) << "\nscreen: " << scherm.tekst()
                                  << "\npaper: " << papier->tekst();
    }
  }
}

// The words of printed pages that lie outside the frame, one text per word; the page number
// "- n -" stands above the frame, in the top margin, clear of its top line: its box, descent
// included, ends above the line, on every page.
std::vector<std::string> buiten_het_kader(const std::vector<testsupport::PdfPagina>& paginas) {
  std::vector<std::string> fouten;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto k = kader_van(paginas[p]);
    const std::string nummer = std::to_string(p + 1);
    for (const auto& w : paginas[p].woorden)
      if ((w.tekst == "-" || w.tekst == nummer) && w.boven < k.boven && w.boven >= 0) {
        if (w.onder > k.boven)
          fouten.push_back("page " + std::to_string(p + 1) + ": the number's \"" + w.tekst + "\" (" +
                           std::to_string(std::lround(w.boven)) + ".." + std::to_string(std::lround(w.onder)) +
                           ") crosses the frame's top line at " + std::to_string(std::lround(k.boven)));
      } else if (w.links < k.links - 1 || w.boven < k.boven - 1 || w.rechts > k.rechts + 1 || w.onder > k.onder + 1)
        fouten.push_back("page " + std::to_string(p + 1) + ": \"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) +
                         ".." + std::to_string(std::lround(w.rechts)) + ", " + std::to_string(std::lround(w.boven)) + ")");
  }
  return fouten;
}

// The words of printed pages inside the frame that touch its left or right line: each keeps a
// point and a half from it.
std::vector<std::string> aan_het_kader(const std::vector<testsupport::PdfPagina>& paginas) {
  std::vector<std::string> fouten;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto k = kader_van(paginas[p]);
    for (const auto& w : paginas[p].woorden) {
      if (w.boven < k.boven || w.onder > k.onder) continue;
      if (w.links < k.links + 30 || w.rechts > k.rechts - 30)
        fouten.push_back("page " + std::to_string(p + 1) + ": \"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ".." +
                         std::to_string(std::lround(w.rechts)) + ") at the frame (" + std::to_string(std::lround(k.links)) + ".." +
                         std::to_string(std::lround(k.rechts)) + ")");
    }
  }
  return fouten;
}

// The words of a page that lie on one another, whatever their rows: boxes that share more than a
// point each way.
std::vector<std::string> over_elkaar(const testsupport::PdfPagina& pg) {
  std::vector<std::string> fouten;
  for (std::size_t i = 0; i < pg.woorden.size(); ++i)
    for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
      const auto& a = pg.woorden[i];
      const auto& b = pg.woorden[j];
      const double hoog = std::min(a.onder, b.onder) - std::max(a.boven, b.boven);
      const double breed = std::min(a.rechts, b.rechts) - std::max(a.links, b.links);
      if (hoog > 20 && breed > 20)
        fouten.push_back("\"" + a.tekst + "\" (" + std::to_string(std::lround(a.links)) + ", " +
                         std::to_string(std::lround(a.boven)) + ") on \"" + b.tekst + "\" (" +
                         std::to_string(std::lround(b.links)) + ", " + std::to_string(std::lround(b.boven)) + ")");
    }
  return fouten;
}

// The values of a document: every word that holds a digit (distances, dates, times, ids, video
// and photo names, page numbers) or is a code of capitals.
std::set<std::string> waarden_van(const std::vector<testsupport::PdfPagina>& paginas) {
  std::set<std::string> w;
  for (const auto& pg : paginas)
    for (const auto& wd : pg.woorden) {
      const bool cijfer = std::any_of(wd.tekst.begin(), wd.tekst.end(), [](unsigned char c) { return std::isdigit(c); });
      const bool code = wd.tekst.size() >= 3 && wd.tekst.size() <= 5 &&
                        std::all_of(wd.tekst.begin(), wd.tekst.end(), [](unsigned char c) { return std::isupper(c); });
      if (cijfer || code) w.insert(wd.tekst);
    }
  return w;
}

// What runs into the lines of a printed pipe drawing: the pipe's top line lies at 18.25 % of the
// page's height and its bottom at 24.25 %, between the shafts (15 % to 85 % of the width), and the
// joint's box inside the pipe starts at 57 % of the width. The texts above the pipe end above its
// top line, the pipe's own texts end before the joint's box.
std::vector<std::string> tekening_fouten(const testsupport::PdfPagina& pg) {
  std::vector<std::string> fouten;
  const double boven = 0.1825 * pg.hoogte, onder = 0.2425 * pg.hoogte;
  const double links = 0.15 * pg.breedte, rechts = 0.85 * pg.breedte, voeg = 0.57 * pg.breedte;
  for (const auto& w : pg.woorden) {
    if (w.links < links || w.rechts > rechts || w.onder < 0.09 * pg.hoogte) continue;
    const double hoogte = w.onder - w.boven;
    // the glyphs end a fifth of the box above its bottom (the descent)
    if (w.boven < boven && w.onder - 0.2 * hoogte > boven)
      fouten.push_back("\"" + w.tekst + "\" runs into the pipe's top line");
    if (w.boven >= boven && w.onder <= onder && w.links < voeg && w.rechts > voeg)
      fouten.push_back("\"" + w.tekst + "\" runs into the joint's box");
  }
  return fouten;
}

// The pipe and manhole sheets printed through the print dialog in a large printer font: the
// observation table takes a smaller font where it must, so that every word stays inside the
// frame, in a readable size, and every value printed at the office's 10 points stands whole.
TEST(AfdrukkenZonderPrinter, DeTabelBlijftBinnenHetKaderInEenGroteFont) {
  Afdrukken t;
  Rapport::putrapport_koppelen(t.v.frm);
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  struct Geval {
    const char* id;
    bool put;
  };
  for (const Geval g : {Geval{"2200234", false}, Geval{"22D0210", true}}) {
    SCOPED_TRACE(g.id);
    auto printen = [&](double grootte) {
      s.fontgrootte_printer = grootte;
      const std::string naam = std::string("groot_") + g.id + "_" + std::to_string(static_cast<int>(grootte)) + ".pdf";
      if (g.put) {
        t.v.boom().SetSelected(t.v.rij(g.id)->ItemId());
        t.v.frm.menu("mnu_rapportage_inspectierapport_put")->trigger();
        return via_de_dialoog(t, *Rapport::geladen_putblad(), naam);
      }
      return via_de_dialoog(t, *t.openen(g.id), naam);
    };
    const auto kantoor = printen(10);
    ASSERT_FALSE(kantoor.empty());
    EXPECT_TRUE(buiten_het_kader(kantoor).empty()) << testsupport::opsomming(buiten_het_kader(kantoor));
    EXPECT_TRUE(aan_het_kader(kantoor).empty()) << testsupport::opsomming(aan_het_kader(kantoor));
    const auto waarden = waarden_van(kantoor);
    ASSERT_GT(waarden.size(), 20u);
    for (const double grootte : {12.0, 14.0}) {
      SCOPED_TRACE(grootte);
      const auto paginas = printen(grootte);
      ASSERT_FALSE(paginas.empty());
      const auto buiten = buiten_het_kader(paginas);
      EXPECT_TRUE(buiten.empty()) << testsupport::opsomming(buiten);
      EXPECT_TRUE(aan_het_kader(paginas).empty()) << testsupport::opsomming(aan_het_kader(paginas));
      const auto fouten = testsupport::plaatsfouten(paginas, 6 * 20 * 0.9);
      EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
      if (!g.put) {
        const auto fouten = tekening_fouten(paginas[0]);
        EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
      }
      const auto gedrukt = waarden_van(paginas);
      std::vector<std::string> weg;
      for (const auto& w : waarden)
        if (!gedrukt.count(w)) weg.push_back(w);
      EXPECT_TRUE(weg.empty()) << testsupport::opsomming(weg);
    }
  }
  s.fontgrootte_printer = 10;
}

// The Belgian observation table on its landscape pages, printed through the print dialog in the
// default printer font and in large ones: its photo names, with their prefix (here a long one, of
// the real file's company) and the end photo's, stand whole inside the frame; where the table
// does not fit, it takes a smaller font.
TEST(AfdrukkenZonderPrinter, DeBelgischeTabelBlijftBinnenHetKader) {
  Afdrukken t;
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  const std::string id = t.eigen_streng("belgisch.RIB", 6, [](Module1::Records& r, int w) {
    r.waar_afstand = std::to_string(3 * w + 1) + ".25";
    r.waar_hoofdcode = w % 2 ? "BAB" : "BAF";
    r.waar_kar1 = "A";
    r.waar_klok1 = "03";
    r.waar_klok2 = "09";
    r.waar_foto = "2012030" + std::to_string(w) + "_14300" + std::to_string(w);
    r.waar_digitale_video = "2012030" + std::to_string(w) + "_15" + std::to_string(w);
  });
  // the header's values of the real file as the sheet loaded it: its volume names
  auto kopwaarden_van = [] {
    const auto& rec = Module1::records();
    const auto& alg = rec.alg_waarden;
    const std::string inspecteur = alg[5].substr(0, alg[5].find('/'));
    std::vector<std::string> w;
    for (const std::size_t veld : {22u, 23u})
      if (const std::string naam = Module1::bijsnijden(rec.riool_waarden[veld]); !naam.empty())
        w.push_back((veld == 22 ? "PS_" : "VS_") + Module1::bijsnijden(alg[7]) + "_" + inspecteur + "_" + naam);
    return w;
  };
  std::vector<std::string> fotos;
  for (int w = 0; w < 6; ++w) fotos.push_back("2012030" + std::to_string(w) + "_14300" + std::to_string(w));
  for (const double grootte : {10.0, 12.0, 14.0}) {
    SCOPED_TRACE(grootte);
    s.inspectiesysteem = 1;
    s.fontgrootte_printer = grootte;
    frm_tekst* f = t.openen(id);
    ASSERT_NE(f, nullptr);
    const auto kopwaarden = kopwaarden_van();
    ASSERT_FALSE(kopwaarden.empty());
    auto paginas = via_de_dialoog(t, *f, "belgisch_" + std::to_string(static_cast<int>(grootte)) + ".pdf");
    ASSERT_FALSE(paginas.empty());
    ASSERT_TRUE(std::any_of(paginas.begin(), paginas.end(), [](const auto& pg) { return pg.breedte > pg.hoogte; }));
    const auto buiten = buiten_het_kader(paginas);
    EXPECT_TRUE(buiten.empty()) << testsupport::opsomming(buiten);
    const auto fouten = testsupport::plaatsfouten(paginas, 6 * 20 * 0.9);
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
    // the header's portrait pages: no word on another, whatever its row, and the header's
    // values whole; only free text may end in "…"
    for (std::size_t p = 0; p < paginas.size(); ++p) {
      if (paginas[p].breedte > paginas[p].hoogte) continue;
      const auto over = over_elkaar(paginas[p]);
      EXPECT_TRUE(over.empty()) << "page " << p + 1 << ": " << testsupport::opsomming(over);
    }
    std::string kop;
    for (const auto& pg : paginas)
      if (pg.breedte < pg.hoogte) kop += pg.tekst() + "\n";
    for (const auto& waarde : kopwaarden) EXPECT_NE(kop.find(waarde), std::string::npos) << waarde << "\n" << kop;
    // every photo name whole, at the end of a word that starts with its prefix
    std::string tekst;
    for (const auto& pg : paginas) tekst += pg.tekst() + "\n";
    for (const auto& foto : fotos) EXPECT_NE(tekst.find("_" + foto), std::string::npos) << foto << "\n" << tekst;
  }
  s.inspectiesysteem = 0;
  s.fontgrootte_printer = 10;
}

// A firm's name of 30 characters in the header of a pipe's report printed in "Sans Serif" of 14
// points, under the Dutch and the Belgian standard: the value goes on on a second line where one
// does not hold it and keeps a font near the header's (its words at least four fifths as high as
// the row's label: only "Rioolinspectiebedrijf", a word wider on its own than the room beside the
// manholes, is set smaller, at 12 points, where the one line shrank all of it to 8), and no word
// of the header's frame or of what follows it stands on a line or on another word.
TEST(AfdrukkenZonderPrinter, EenLangeKopwaardeBreektVoorHijKrimpt) {
  Afdrukken t;
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  const std::string firma = "Rioolinspectiebedrijf Van Dijk";
  ASSERT_EQ(firma.size(), 30u);
  const std::string id = t.eigen_streng(
      "firma.RIB", 3,
      [](Module1::Records& r, int w) {
        r.waar_afstand = std::to_string(3 * w + 1) + ".25";
        r.waar_hoofdcode = w % 2 ? "BAB" : "BAF";
        r.waar_kar1 = "A";
      },
      [&](Module1::Records& r) { r.alg_waarden[5] = firma; });
  s.fontnaam_printer = "Sans Serif";
  s.fontgrootte_printer = 14;
  for (const int systeem : {0, 1}) {
    SCOPED_TRACE(systeem);
    s.inspectiesysteem = systeem;
    frm_tekst* f = t.openen(id);
    ASSERT_NE(f, nullptr);
    const std::string naam = "firma_" + std::to_string(systeem) + ".pdf";
    const auto paginas = via_de_dialoog(t, *f, naam);
    ASSERT_FALSE(paginas.empty());
    const auto& pg = paginas[0];
    // the value's pieces in reading order, broken where its column ends: together the name
    std::string rest = firma;
    std::erase(rest, ' ');
    std::vector<const testsupport::PdfWoord*> stukken;
    for (const auto& w : pg.woorden)
      if (!w.tekst.empty() && rest.starts_with(w.tekst)) {
        stukken.push_back(&w);
        rest.erase(0, w.tekst.size());
      }
    ASSERT_TRUE(rest.empty()) << pg.tekst();
    const auto* eerste = stukken.front();
    // the row's label: the word nearest left of the value on its line
    const testsupport::PdfWoord* label = nullptr;
    for (const auto& w : pg.woorden)
      if (std::abs(w.boven - eerste->boven) < 40 && w.rechts < eerste->links && (!label || w.links > label->links)) label = &w;
    ASSERT_NE(label, nullptr) << pg.tekst();
    const double hoogte = label->onder - label->boven;
    for (const auto* w : stukken) EXPECT_GE(w->onder - w->boven, 0.8 * hoogte) << w->tekst << " beside \"" << label->tekst << "\"";
    const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(testsupport::pdf_pad(t.v.o.map(), naam), 1);
    ASSERT_FALSE(ondergrond.isNull());
    const auto fouten = testsupport::woorden_op_lijnen(pg, ondergrond);
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
    const auto over = over_elkaar(pg);
    EXPECT_TRUE(over.empty()) << testsupport::opsomming(over);
  }
  s.inspectiesysteem = 0;
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
}

// The pipe drawing on the screen after a print in the printer font "Sans Serif" of 12 points,
// redrawn while the print ran and afterwards: the screen's drawing keeps the screen's font and
// size; the printer's font is the printed page's alone.
TEST(AfdrukkenZonderPrinter, HetSchermTekentInZijnEigenFont) {
  Afdrukken t;
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  frm_tekst* f = t.openen("2200234");
  ASSERT_NE(f, nullptr);
  f->Command1->click();
  const QImage voor = f->Picture1->vlak().beeld();
  const std::string naam = f->Picture1->vlak().FontName();
  s.fontnaam_printer = "Sans Serif";
  s.fontgrootte_printer = 12;
  scherm_tekent_tijdens_het_printen(*f);
  ASSERT_FALSE(via_de_dialoog(t, *f, "scherm_na_sans.pdf").empty());
  f->Command1->click();
  EXPECT_EQ(f->Picture1->vlak().FontName(), naam);
  EXPECT_TRUE(f->Picture1->vlak().beeld() == voor) << "the screen's drawing changed with the printer's font";
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
}

TEST(AfdrukkenZonderPrinter, DeStartKiestHetPdfBestand) {
  Afdrukken t;
  testsupport::printer_zoals_bij_de_start();
  const auto& s = Module1::state();
  EXPECT_TRUE(s.printer_aanwezig);
  EXPECT_EQ(s.printer_object, platform::kPdfPrinter);
  EXPECT_EQ(s.fontnaam_printer, "Arial");
  EXPECT_EQ(s.fontgrootte_printer, 10);
}

TEST(AfdrukkenZonderPrinter, StrengrapportViaDeDialoog) {
  Afdrukken t;
  testsupport::printer_zoals_bij_de_start();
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
  testsupport::printer_zoals_bij_de_start();
  t.v.boom().SetSelected(t.v.rij("22D0210")->ItemId());
  t.v.frm.menu("mnu_rapportage_inspectierapport_put")->trigger();
  frm_tekst_put* f = Rapport::geladen_putblad();
  ASSERT_NE(f, nullptr);
  const auto paginas = via_de_dialoog(t, *f, "put_zonder_printer.pdf");
  ASSERT_FALSE(paginas.empty());
  EXPECT_NE(paginas[0].woord("22D0210"), nullptr);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
}

// The length under the pipe drawing, printed through the print dialog in the office's Arial 10,
// in "Sans Serif" of 12 and 14 points and in Arial 14: no line runs through its two lines of
// values nor through any other text of the drawing, and the length line stands on both sides of
// the values.
TEST(AfdrukkenZonderPrinter, DeLengteInDeTekeningZonderLijnErdoor) {
  Afdrukken t;
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  const auto eerste_woord = [](const std::string& tekst) {
    const std::string u = platform::cp1252_naar_unicode(tekst).toStdString();
    return u.substr(0, u.find(' '));
  };
  const std::string label = eerste_woord(Rapport::veldlabel("@labels_riool", 24));
  const std::string lengte = eerste_woord(Module1::melding(275));
  struct Geval {
    const char* font;
    double grootte;
  };
  for (const Geval g : {Geval{"Arial", 10}, Geval{"Sans Serif", 12}, Geval{"Sans Serif", 14}, Geval{"Arial", 14}}) {
    SCOPED_TRACE(std::string(g.font) + " " + std::to_string(g.grootte));
    s.fontnaam_printer = g.font;
    s.fontgrootte_printer = g.grootte;
    const std::string naam = "lengte_" + std::string(g.font) + "_" + std::to_string(static_cast<int>(g.grootte)) + ".pdf";
    const auto paginas = via_de_dialoog(t, *t.openen("2200234"), naam);
    ASSERT_FALSE(paginas.empty());
    const auto& pg = paginas[0];
    // the two lines of the length, below the pipe
    auto regel = [&](const std::string& begin) {
      std::vector<testsupport::PdfWoord> r;
      const auto eerste = std::find_if(pg.woorden.begin(), pg.woorden.end(), [&](const testsupport::PdfWoord& w) {
        return w.tekst.rfind(begin, 0) == 0 && w.boven > 0.22 * pg.hoogte && w.onder < 0.32 * pg.hoogte;
      });
      if (eerste == pg.woorden.end()) return r;
      for (const auto& w : pg.woorden)
        if (std::abs(w.boven - eerste->boven) < 20 && w.links >= eerste->links) r.push_back(w);
      return r;
    };
    const auto verwacht = regel(label), gemeten = regel(lengte);
    ASSERT_GE(verwacht.size(), 2u) << pg.tekst();
    ASSERT_GE(gemeten.size(), 2u) << pg.tekst();
    const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(testsupport::pdf_pad(t.v.o.map(), naam), 1);
    ASSERT_FALSE(ondergrond.isNull());
    const auto fouten = testsupport::woorden_op_lijnen(pg, ondergrond, [&](const testsupport::PdfWoord& w) {
      for (const auto* r : {&verwacht, &gemeten})
        for (const auto& e : *r)
          if (e.links == w.links && e.boven == w.boven) return true;
      return false;
    });
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
    // nor through any other text of the drawing: the depths beside the fall arrow and the level
    // markers, the texts in the pipe and beside the shafts
    const auto tekening = testsupport::woorden_op_lijnen(
        pg, ondergrond, [&](const testsupport::PdfWoord& w) { return w.boven > 0.09 * pg.hoogte && w.onder < 0.3 * pg.hoogte; });
    EXPECT_TRUE(tekening.empty()) << testsupport::opsomming(tekening);
    // the line's two parts: dark dots on the line's height left and right of the values
    double links = verwacht.front().links, rechts = 0;
    for (const auto* r : {&verwacht, &gemeten})
      for (const auto& w : *r) {
        links = std::min(links, w.links);
        rechts = std::max(rechts, w.rechts);
      }
    const double schaal = ondergrond.width() / pg.breedte;
    const int y = static_cast<int>((verwacht.front().boven + verwacht.front().onder) / 2 * schaal);
    auto donker = [&](double van, double tot) {
      int n = 0;
      for (int x = static_cast<int>(van * schaal); x < static_cast<int>(tot * schaal); ++x)
        for (int dy = -4; dy <= 4; ++dy)
          if (qGray(ondergrond.pixel(x, y + dy)) < 128) {
            ++n;
            break;
          }
      return n / schaal;
    };
    EXPECT_GT(donker(0.1 * pg.breedte, links), 0.05 * pg.breedte) << "no line left of the values";
    EXPECT_GT(donker(rechts, 0.95 * pg.breedte), 0.02 * pg.breedte) << "no line right of the values";
  }
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
}

// A computer with a print server and a PDF queue: the pipe and manhole sheets printed on the
// queue the print dialog chose.
TEST(AfdrukkenZonderPrinter, StrengEnPutrapportViaEenWachtrij) {
  testsupport::PdfWachtrij wachtrij;
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  Afdrukken t;
  Rapport::putrapport_koppelen(t.v.frm);
  testsupport::printer_zoals_bij_de_start();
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
