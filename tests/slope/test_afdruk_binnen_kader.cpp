#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include <cmath>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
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

// What is wrong on the pages of a printed report: a word outside the sheet or the frame (2.5 % of
// the sheet's width from each side), a word reaching into another, a word on a drawn line.
std::vector<std::string> kaderfouten(const std::string& pdf) {
  const auto paginas = testsupport::pdf_lezen(pdf);
  const auto beelden = testsupport::pdf_beelden_zonder_tekst(pdf, 72);
  std::vector<std::string> fouten;
  if (beelden.size() != paginas.size())
    fouten.push_back(std::to_string(paginas.size()) + " pages, " + std::to_string(beelden.size()) + " drawn");
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto& pg = paginas[p];
    const std::string bij = "page " + std::to_string(p + 1) + ": ";
    for (const auto& f : testsupport::plaatsfouten(pg, 0)) fouten.push_back(bij + f);
    // two words of one row reaching into each other by more than half a point
    for (std::size_t i = 0; i < pg.woorden.size(); ++i)
      for (std::size_t j = i + 1; j < pg.woorden.size(); ++j) {
        const auto& a = pg.woorden[i];
        const auto& b = pg.woorden[j];
        const double hoog = std::min(a.onder, b.onder) - std::max(a.boven, b.boven);
        if (hoog > 0.5 * std::min(a.onder - a.boven, b.onder - b.boven) && std::min(a.rechts, b.rechts) - std::max(a.links, b.links) > 10)
          fouten.push_back(bij + "\"" + a.tekst + "\" and \"" + b.tekst + "\" overlap");
      }
    const double links = 0.025 * pg.breedte, rechts = 0.975 * pg.breedte;
    for (const auto& w : pg.woorden)
      if (w.links < links - 1 || w.rechts > rechts + 1)
        fouten.push_back(bij + "\"" + w.tekst + "\" (" + std::to_string(std::lround(w.links)) + ".." +
                         std::to_string(std::lround(w.rechts)) + ") outside the frame");
    if (p < beelden.size())
      for (const auto& f : testsupport::woorden_op_lijnen(pg, beelden[p])) fouten.push_back(bij + f);
  }
  return fouten;
}

// Every pipe report and slope page of the real field files, printed in the office's Arial 10 and
// in "Sans Serif" of 12 and 14 points: every word stands inside the frame, on no other word and
// on no line of the page.
TEST(AfdrukBinnenKader, EveryWordOfTheFieldFilesReportsInsideItsRoom) {
  for (const auto& [rib, rmb] : {std::pair<std::string, std::string>{"232-2_DWA.RIB", "232-2_DWA.RMB"},
                                 std::pair<std::string, std::string>{"224-4_DWA.rib", "224-4_DWA.RMB"}}) {
    VeldAfdruk t(rib, rmb);
    ASSERT_NE(t.blad, nullptr);
    for (const Font font : {Font{"Arial", 10}, Font{"Sans Serif", 12}, Font{"Sans Serif", 14}}) {
      SCOPED_TRACE(rib + " " + font.naam + " " + std::to_string(font.grootte));
      const std::string pdf = t.printen(font, rib.substr(0, 5));
      const auto fouten = kaderfouten(pdf);
      EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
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
