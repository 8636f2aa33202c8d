#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <deque>
#include <future>
#include <thread>
#include <utility>
#include <iostream>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
#include "common/ploegbestanden.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/forms/bestandslijst.h"
#include "platform/printer.h"
#include "reports/fotoblad.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/rapportblad.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"
#include "slope/forms/frm_helling.h"
#include "slope/kantoor.h"
#include "../reports/rapport_instellingen.h"

namespace {

struct Font {
  const char* naam;
  double grootte;
};

// A real field file with its slope file, opened in the inspection window, the pipe report's sheet
// shown with "Alle rapporten printen" and "Ook hellinggrafiek printen", wired as the program does.
struct VeldAfdruk {
  proef::Kantoor kantoor;
  Frm_inspectie inspectie;
  frm_tekst* blad = nullptr;
  // `streng`: the pipe the sheet shows (the file's first when empty).
  VeldAfdruk(const std::string& rib, const std::string& rmb, const std::string& streng = {}) {
    rapport_instellen();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.decimaalteken = ",";
    Module1::recordtabellen_laden();
    const std::string map = kantoor.omg.pad("veld");
    testsupport::kopieer_veldbestand(rib, map);
    testsupport::kopieer_veldbestand(rmb, map);
    inspectie.bestandslijst_tonen(map);
    EXPECT_TRUE(inspectie.File1->kies(rib));
    inspectie.menu("Mnu_open_rapport")->trigger();
    auto& boom = inspectie.TreeView1->boom();
    platform::Knoop* wortel = boom.Top(0);
    for (int i = wortel->Count() - 1; i >= 0; --i)
      if (i == 0 || (!streng.empty() && wortel->Item(i)->Text.find(streng) != std::string::npos)) {
        boom.SetSelected(wortel->Item(i)->ItemId());
        break;
      }
    Rapport::strengrapport_koppelen(inspectie);
    Rapport::paginahaken_installeren();
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = [] { return slope::hellingbestand_aanwezig(); };
    haken.hellinggrafiek_afdrukken = [this](const Rapport::Strengrapporthaken::Helling& h, bool eerste) {
      slope::hellinggrafiek_afdrukken(inspectie, h.opschot, h.vaste_schaal, eerste, h.tabel);
    };
    inspectie.menu("mnu_rapportage_inspectierapport")->trigger();
    blad = Rapport::geladen_strengblad();
  }
  ~VeldAfdruk() {
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = nullptr;
    haken.hellinggrafiek_afdrukken = nullptr;
    if (frm_helling* v = slope::venster()) v->close();
  }
  // Every pipe report and slope page of the file in one job at the printer font `font`.
  std::string printen(const Font& font, const std::string& naam) {
    auto& s = Module1::state();
    s.fontnaam_printer = font.naam;
    s.fontgrootte_printer = font.grootte;
    platform::printer().FontName(font.naam);
    platform::printer().FontSize(static_cast<float>(font.grootte));
    blad->Check1[0]->setChecked(true);
    blad->Check1[2]->setChecked(true);
    const std::string pdf = testsupport::pdf_pad(kantoor.omg.map(), naam + "_" + font.naam + std::to_string(static_cast<int>(font.grootte)) + ".pdf");
    platform::printer().job_openen(platform::Afdrukdoel{{}, pdf});
    Rapport::uitvoer().pagina_teller = 1;
    blad->Command2->click();
    EXPECT_FALSE(platform::printer().job_open());
    return pdf;
  }
};

// What is wrong on the pages of a printed report: a word or a drawn line off the sheet or outside
// its frame (2.5 % of the sheet from each of its four sides), two words whose boxes meet or
// overlap by any amount, a word on a drawn line. `aantal` takes the number of pages.
std::vector<std::string> kaderfouten(const std::string& pdf, std::size_t& aantal) {
  const auto paginas = testsupport::pdf_lezen(pdf);
  aantal = paginas.size();
  const auto beelden = testsupport::pdf_beelden_zonder_tekst(pdf, 72);
  std::vector<std::string> fouten;
  if (beelden.size() != paginas.size())
    fouten.push_back(std::to_string(paginas.size()) + " pages, " + std::to_string(beelden.size()) + " drawn");
  auto getal = [](double twips) { return std::to_string(std::lround(twips / 20)); };
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto& pg = paginas[p];
    const std::string bij = "page " + std::to_string(p + 1) + ": ";
    for (const auto& f : testsupport::plaatsfouten(pg, 0)) fouten.push_back(bij + f);
    // the frame, a twentieth of a point of rounding on each side; the page's number stands above
    // its top, wholly
    const double links = 0.025 * pg.breedte - 1, rechts = 0.975 * pg.breedte + 1;
    const double boven = 0.025 * pg.hoogte - 1, onder = 0.975 * pg.hoogte + 1;
    for (const auto& w : pg.woorden)
      if (w.links < links || w.rechts > rechts || (w.boven < boven && w.onder > boven) || w.onder > onder)
        fouten.push_back(bij + "\"" + w.tekst + "\" (" + getal(w.links) + ".." + getal(w.rechts) + ", " + getal(w.boven) + ".." +
                         getal(w.onder) + " pt) outside the frame");
    // two words of one row that meet or overlap by any amount
    for (std::size_t i = 0; i < pg.woorden.size(); ++i)
      for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
        const auto& a = pg.woorden[i];
        const auto& b = pg.woorden[j];
        const double hoog = std::min(a.onder, b.onder) - std::max(a.boven, b.boven);
        const double breed = std::min(a.rechts, b.rechts) - std::max(a.links, b.links);
        if (hoog > 0.25 * std::min(a.onder - a.boven, b.onder - b.boven) && breed >= 0)
          fouten.push_back(bij + "\"" + a.tekst + "\" and \"" + b.tekst + "\" meet");
      }
    if (p >= beelden.size()) continue;
    const QImage& beeld = beelden[p];
    for (const auto& f : testsupport::woorden_op_lijnen(pg, beeld)) fouten.push_back(bij + f);
    // ink outside the frame: a line that leaves its box, a frame that runs off the sheet
    const double px = pg.breedte / beeld.width(), py = pg.hoogte / beeld.height();
    int buiten = 0;
    std::string eerste;
    for (int y = 0; y < beeld.height(); ++y)
      for (int x = 0; x < beeld.width(); ++x) {
        const double xt = (x + 0.5) * px, yt = (y + 0.5) * py;
        if (xt >= links - px && xt <= rechts + px && yt >= boven - py && yt <= onder + py) continue;
        if (qGray(beeld.pixel(x, y)) > 160) continue;
        if (buiten++ == 0) eerste = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    if (buiten > 0) fouten.push_back(bij + std::to_string(buiten) + " dots drawn outside the frame, the first at " + eerste + " pt");
  }
  return fouten;
}

const Font kFonts[] = {{"Arial", 10}, {"Sans Serif", 12}, {"DejaVu Sans", 14}};

// A crew's file with its measurement file beside it (same name, .RMB in any letter case), opened
// in the inspection window as the office opens it, its reports wired as the program wires them.
struct Ploegafdruk {
  proef::Kantoor kantoor;
  Frm_inspectie inspectie;
  std::string naam;
  bool helling = false;
  // where the printed jobs go: a folder that outlives this file's office, for the checks that
  // read them after it is gone (the office's own folder when it is empty)
  std::string uitmap;
  explicit Ploegafdruk(const std::string& pad, std::string uit = {}) : uitmap(std::move(uit)) {
    namespace fs = std::filesystem;
    rapport_instellen();
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.decimaalteken = ",";
    s.sufrib21 = testsupport::sufrib21_voor(testsupport::lees_bestand(pad));
    Module1::recordtabellen_laden();
    const std::string map = kantoor.omg.pad("veld");
    naam = fs::path(pad).filename().string();
    testsupport::kopieer_veldbestand(pad, map);
    std::error_code fout;
    for (const auto& e : fs::directory_iterator(fs::path(pad).parent_path(), fout)) {
      std::string ext = e.path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (e.path().stem() == fs::path(pad).stem() && ext == ".RMB") {
        testsupport::kopieer_veldbestand(e.path().string(), map);
        helling = true;
      }
    }
    inspectie.bestandslijst_tonen(map);
    EXPECT_TRUE(inspectie.File1->kies(naam));
    inspectie.menu("Mnu_open_rapport")->trigger();
    Rapport::strengrapport_koppelen(inspectie);
    Rapport::putrapport_koppelen(inspectie);
    Rapport::paginahaken_installeren();
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = [] { return slope::hellingbestand_aanwezig(); };
    haken.hellinggrafiek_afdrukken = [this](const Rapport::Strengrapporthaken::Helling& h, bool eerste) {
      slope::hellinggrafiek_afdrukken(inspectie, h.opschot, h.vaste_schaal, eerste, h.tabel);
    };
  }
  ~Ploegafdruk() {
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = nullptr;
    haken.hellinggrafiek_afdrukken = nullptr;
    if (frm_helling* v = slope::venster()) v->close();
  }
  // The first pipe or manhole of the file (`soort` "*RIOO" or "*PUT"), chosen in the tree.
  bool kiezen(const std::string& soort) {
    auto& boom = inspectie.TreeView1->boom();
    platform::Knoop* wortel = boom.Top(0);
    if (!wortel) return false;
    for (int i = 0; i < wortel->Count(); ++i) {
      const std::string cel = wortel->Item(i)->Cells(1000);
      if (cel.size() > 265 && cel.compare(265, soort.size() + 1, soort + "|") == 0) {
        boom.SetSelected(wortel->Item(i)->ItemId());
        return true;
      }
    }
    return false;
  }
  void font_zetten(const Font& font) {
    auto& s = Module1::state();
    s.fontnaam_printer = font.naam;
    s.fontgrootte_printer = font.grootte;
    platform::printer().FontName(font.naam);
    platform::printer().FontSize(static_cast<float>(font.grootte));
  }
  std::string pdf(const std::string& soort, const Font& font) {
    // the PDF's name from the file's in plain letters: a crew's name in Windows-1252 bytes is no
    // name the tools that read it back take
    std::string bestand = naam;
    for (char& c : bestand)
      if (static_cast<unsigned char>(c) >= 0x80) c = '_';
    std::string f = font.naam;
    std::replace(f.begin(), f.end(), ' ', '_');
    return testsupport::pdf_pad(uitmap.empty() ? kantoor.omg.map() : uitmap, bestand + "_" + soort + "_" + f + std::to_string(static_cast<int>(font.grootte)) + ".pdf");
  }
  // "Printen" of a report window with its boxes ticked, into `uit`.
  template <class Blad>
  void printen(Blad& blad, const std::string& uit) {
    platform::printer().job_openen(platform::Afdrukdoel{{}, uit});
    Rapport::uitvoer().pagina_teller = 1;
    blad.Command2->click();
    EXPECT_FALSE(platform::printer().job_open());
  }
  // Every pipe report of the file with its photo list, photo sheets and slope pages in one job;
  // empty when the file has no pipe.
  std::string strengen(const Font& font) {
    if (!kiezen("*RIOO")) return {};
    inspectie.menu("mnu_rapportage_inspectierapport")->trigger();
    frm_tekst* blad = Rapport::geladen_strengblad();
    EXPECT_NE(blad, nullptr);
    if (!blad) return {};
    font_zetten(font);
    blad->Check1[0]->setChecked(true);
    blad->Check1[1]->setChecked(true);
    blad->Check1[2]->setChecked(helling);
    const std::string uit = pdf("strengen", font);
    printen(*blad, uit);
    return uit;
  }
  // Every manhole report of the file with its photo sheets in one job; empty without a manhole.
  std::string putten(const Font& font) {
    if (!kiezen("*PUT")) return {};
    inspectie.menu("mnu_rapportage_inspectierapport_put")->trigger();
    frm_tekst_put* blad = Rapport::geladen_putblad();
    EXPECT_NE(blad, nullptr);
    if (!blad) return {};
    font_zetten(font);
    blad->Check1[0]->setChecked(true);
    blad->Check1[1]->setChecked(true);
    const std::string uit = pdf("putten", font);
    printen(*blad, uit);
    return uit;
  }
};

// Every file of the field folders (the repository's real files and crews' files, and the folder
// KV_FIELD_DIR names): its pipe reports with their photo lists, photo sheets and slope pages, and
// its manhole reports with theirs, under the standard its header names (NEN or Belgian), printed
// at the office's Arial 10, at Sans Serif 12 and at DejaVu Sans 14. Every word and every drawn line
// stays on the sheet and inside its frame, no word meets another, none stands on a line.
TEST(AfdrukBinnenKader, EveryReportOfEveryFieldFileInsideItsFrameAtEveryFont) {
  std::vector<std::string> bestanden = testsupport::veldbestanden();
  for (const auto& p : testsupport::ploegbestanden()) bestanden.push_back(p);
  const auto begin = std::chrono::steady_clock::now();
  // The jobs print one after the other on the window's thread; the jobs printed are read back and
  // checked beside the printing, by the reading tools of their own, a few at a time. Their PDFs
  // stay in a folder of the sweep's own while the next file's office takes over.
  QTemporaryDir uit;
  ASSERT_TRUE(uit.isValid());
  const std::size_t tegelijk = std::max(2u, std::thread::hardware_concurrency() / 2);
  std::deque<std::pair<std::string, std::future<std::pair<std::vector<std::string>, std::size_t>>>> lopend;
  std::size_t jobs = 0, paginas = 0;
  auto afronden = [&] {
    auto& [pdf, uitslag] = lopend.front();
    SCOPED_TRACE(pdf);
    const auto [fouten, aantal] = uitslag.get();
    paginas += aantal;
    EXPECT_GT(aantal, 0u);
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
    lopend.pop_front();
  };
  for (std::size_t nummer = 0; nummer < bestanden.size(); ++nummer) {
    // a folder for each file: one name may stand in more than one field folder
    const std::string map = uit.path().toStdString() + "/" + std::to_string(nummer);
    std::filesystem::create_directories(map);
    Ploegafdruk t(bestanden[nummer], map);
    for (const Font& font : kFonts)
      for (const std::string& pdf : {t.strengen(font), t.putten(font)}) {
        if (pdf.empty()) continue;
        ++jobs;
        if (lopend.size() >= tegelijk) afronden();
        lopend.emplace_back(pdf, std::async(std::launch::async, [pdf] {
                              std::size_t aantal = 0;
                              auto f = kaderfouten(pdf, aantal);
                              return std::pair{std::move(f), aantal};
                            }));
      }
  }
  while (!lopend.empty()) afronden();
  std::cout << jobs << " jobs, " << paginas << " pages in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() << " s\n";
}

// The crews' file of long texts, Dutch and Belgian, at DejaVu Sans 14: the firm's name of 60
// characters and the order code of 50 in the head of the pipe and the manhole report keep the
// size of the head's other values (the report's name), on more lines.
TEST(AfdrukBinnenKader, LongHeaderValuesKeepTheHeadsSize) {
  for (const std::string naam : {"lange_teksten.rib", "lange_teksten_be.rib"}) {
    Ploegafdruk t(std::string(KV_FIXTURES_DIR) + "/ploegen/" + naam);
    const Font font{"DejaVu Sans", 14};
    for (const std::string& pdf : {t.strengen(font), t.putten(font)}) {
      SCOPED_TRACE(pdf);
      const auto paginas = testsupport::pdf_lezen(pdf);
      ASSERT_FALSE(paginas.empty());
      const auto& pg = paginas[0];
      std::string stam = std::filesystem::path(naam).stem().string();
      for (char& c : stam) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const auto* titel = pg.woord("Inspectierapport");
      const auto* rapport = pg.woord(stam);
      ASSERT_TRUE(titel && rapport) << pg.tekst();
      const double hoogte = rapport->onder - rapport->boven;
      // the words of both values above the report's name, pieces of a word broken inside included
      const std::string firma = "Rioolinspectie en Reinigingsbedrijf Westerkwartier-Oost B.V.";
      const std::string opdracht = "OPDR-2026/Westerkwartier/Herinspectie-DWA-riool-07";
      int gezien = 0;
      for (const auto& w : pg.woorden) {
        if (w.boven < titel->boven || w.boven > rapport->boven || w.tekst.size() < 4) continue;
        if (firma.find(w.tekst) == std::string::npos && opdracht.find(w.tekst) == std::string::npos) continue;
        ++gezien;
        EXPECT_GE(w.onder - w.boven, 0.95 * hoogte) << w.tekst;
      }
      EXPECT_GE(gezien, 2) << pg.tekst();
    }
  }
}

// The pages of `pdf`: whether each is portrait (taller than wide).
std::vector<bool> staand(const std::string& pdf) {
  std::vector<bool> s;
  for (const auto& pg : testsupport::pdf_lezen(pdf)) s.push_back(pg.hoogte > pg.breedte);
  return s;
}

// A landscape list in a job of its own, then the slope viewer's "Naar printer" and the photo
// sheets' "Afdrukken", each in a job of its own: these print portrait pages, whatever the job
// before them set.
TEST(AfdrukStand, EachJobAfterALandscapeListPrintsPortrait) {
  VeldAfdruk t("224-4_DWA.rib", "224-4_DWA.RMB", "2200234");
  ASSERT_NE(t.blad, nullptr);
  auto& omg = t.kantoor.omg;
  std::string lijst = testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/rapport/beschrijving.tmp");
  lijst.replace(lijst.find("1,8,0,139"), 9, "2,8,0,139");
  auto liggend = [&](const std::string& naam) {
    beschrijving_schrijven(lijst);
    const std::string pdf = testsupport::pdf_pad(omg.map(), naam);
    omg.dialogs().afdrukdoelen.push_back(pdf);
    Rapport::rapportblad().mnu_printer_Click();
    const auto s = staand(pdf);
    ASSERT_FALSE(s.empty());
    EXPECT_FALSE(s[0]) << naam;
  };
  liggend("lijst1.pdf");
  slope::menu_koppelen(t.inspectie);
  t.inspectie.menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
  frm_helling* v = slope::venster();
  ASSERT_NE(v, nullptr);
  const std::string helling = testsupport::pdf_pad(omg.map(), "helling_na_lijst.pdf");
  omg.dialogs().afdrukdoelen.push_back(helling);
  Rapport::uitvoer().pagina_teller = 1;
  v->Command2->click();
  EXPECT_EQ(staand(helling), std::vector<bool>{true});

  liggend("lijst2.pdf");
  t.blad->Fotobladen->click();
  frm_fotoblad* b = Rapport::geladen_fotoblad();
  ASSERT_NE(b, nullptr);
  const std::string fotos = testsupport::pdf_pad(omg.map(), "fotobladen_na_lijst.pdf");
  omg.dialogs().afdrukdoelen.push_back(fotos);
  b->Command1->click();
  const auto s = staand(fotos);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s, std::vector<bool>(s.size(), true));
}

// Inside a job whose page before is landscape, the slope page and the photo sheets print portrait.
TEST(AfdrukStand, SlopeAndPhotoPagesArePortraitInALandscapeJob) {
  VeldAfdruk t("232-2_DWA.RIB", "232-2_DWA.RMB");
  auto& pr = platform::printer();
  auto& u = Rapport::uitvoer();
  const std::string pdf = testsupport::pdf_pad(t.kantoor.omg.map(), "liggende_opdracht.pdf");
  pr.job_openen(platform::Afdrukdoel{{}, pdf});
  u.pagina_teller = 1;
  auto liggende_pagina = [&] {
    pr.Orientation(2);
    pr.CurrentX = 1000;
    pr.CurrentY = 1000;
    pr.Print("Liggend");
    pr.NewPage();
  };
  liggende_pagina();
  slope::hellinggrafiek_afdrukken(t.inspectie, false, false, true, false);
  liggende_pagina();
  Rapport::Waarnemingen tabel{};
  tabel[0][0] = platform::Waarde("1");
  tabel[0][2] = platform::Waarde("BAB");
  tabel[0][11] = platform::Waarde("F1");
  u.uitvoer_object = &pr;
  u.uitvoer_naar = "printer";
  u.reeks_afdrukken = true;
  Rapport::Geen_fotobladvenster venster;
  Rapport::fotobladen_afdrukken(tabel, 3, venster);
  u.reeks_afdrukken = false;
  pr.EndDoc();
  EXPECT_EQ(staand(pdf), (std::vector<bool>{false, true, false, true}));
}

}  // namespace
