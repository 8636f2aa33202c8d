#include <gtest/gtest.h>

#include <QColor>

#include <filesystem>
#include <regex>

#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "rapport_instellingen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "platform/folders.h"
#include "platform/printer.h"
#include "reports/rapportblad.h"
#include "reports/uitvoer.h"

using namespace Rapport;
using testsupport::PdfPagina;

namespace {

// A report set-up as the office has it: a printer, Arial 10 on paper, the messages loaded.
class Rapporttest : public ::testing::Test {
 protected:
  void SetUp() override {
    rapport_instellen();
    uitvoer().pagina_teller = 1;
  }
  void beschrijving(const std::string& inhoud) { beschrijving_schrijven(inhoud); }
  std::string fixture() { return testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/rapport/beschrijving.tmp"); }
  // Prints rapport.tmp through "Printer" into a PDF and reads its pages.
  std::vector<PdfPagina> afdrukken(const std::string& naam) {
    pdf_ = testsupport::pdf_pad(o.map(), naam);
    o.dialogs().afdrukdoelen.push_back(pdf_);
    rapportblad().mnu_printer_Click();
    return testsupport::pdf_lezen(pdf_);
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> m;
    for (const auto& g : o.dialogs().getoond)
      if (g.soort == "msgbox") m.push_back(g.tekst);
    return m;
  }

  testsupport::Omgeving o;
  std::string pdf_;
};

bool is_rij(const std::string& t) { return std::regex_match(t, std::regex("R\\d{3}")); }

// Whether a pixel near the box has the colour `passend` says yes to.
template <class F>
bool kleur_in(const QImage& beeld, double links, double boven, double rechts, double onder, double dpi, F passend) {
  const double f = dpi / 1440.0;
  for (int y = static_cast<int>(boven * f); y <= static_cast<int>(onder * f); ++y)
    for (int x = static_cast<int>(links * f); x <= static_cast<int>(rechts * f); ++x)
      if (beeld.valid(x, y) && passend(QColor(beeld.pixel(x, y)))) return true;
  return false;
}


TEST_F(Rapporttest, ProefrapportOpPapier) {
  beschrijving(fixture());
  const auto paginas = afdrukken("beschrijving.pdf");
  ASSERT_GE(paginas.size(), 3u);
  EXPECT_TRUE(meldingen().empty());
  const double lijn = 230;  // one line of Arial 10, in twips
  int verwacht = 1;
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const auto& pg = paginas[p];
    SCOPED_TRACE("pagina " + std::to_string(p + 1));
    // the PDF's page box is written in whole points
    EXPECT_NEAR(pg.breedte, 11906, 10);
    EXPECT_NEAR(pg.hoogte, 16838, 10);
    std::vector<const testsupport::PdfWoord*> rijen;
    for (const auto& w : pg.woorden)
      if (is_rij(w.tekst)) rijen.push_back(&w);
    ASSERT_FALSE(rijen.empty());
    // The rows once each, in order; R101 opens its page (after "newpage").
    for (const auto* r : rijen) {
      char naam[8];
      std::snprintf(naam, sizeof naam, "R%03d", verwacht++);
      EXPECT_EQ(r->tekst, naam);
    }
    if (rijen.front()->tekst == "R101") {
      EXPECT_GT(p, 0u);
    }
    // Every page's rows stand under the header captions.
    for (const char* kop : {"Nr", "Omschrijving", "Lengte", "Diepte"}) {
      const auto* k = pg.woord(kop);
      ASSERT_NE(k, nullptr) << kop;
      EXPECT_LT(k->onder, rijen.front()->boven);
    }
    // The page number at 0.87 of the width, half the margin from the top.
    const double m = 0.05 * 11906;
    const auto* nr = pg.woord(std::to_string(p + 1));
    ASSERT_NE(nr, nullptr);
    bool gevonden = false;
    for (const auto& w : pg.woorden)
      if (w.tekst == "-" && std::abs(w.links - 0.87 * pg.breedte) < 30 && std::abs(w.boven - m / 2) < 40) gevonden = true;
    EXPECT_TRUE(gevonden);
    // A page ended by the page-end rule has its last row just above the limit.
    const bool door_newpage = rijen.back()->tekst == "R100";
    if (p + 1 < paginas.size() && !door_newpage) {
      const double grens = 0.93 * pg.hoogte - 800;
      EXPECT_LE(rijen.back()->boven, grens + 30);
      EXPECT_GE(rijen.back()->boven, grens - lijn - 30);
    }
  }
  EXPECT_EQ(verwacht, 151);
  const auto& eerste = paginas[0];
  // R101 is the first row of the page after R100.
  bool r101_eerst = false;
  for (const auto& pg : paginas)
    for (const auto& w : pg.woorden)
      if (is_rij(w.tekst)) {
        if (w.tekst == "R101") r101_eerst = true;
        break;
      }
  EXPECT_TRUE(r101_eerst);
  // Decimal points one above the other: 3.25 stands one digit right of 12.5.
  const auto* a = eerste.woord("12.5");
  const auto* b = eerste.woord("3.25");
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(b->links - a->links, 111, 12);
  // "Rood" red, "Strengen" dark blue, the title there.
  ASSERT_NE(eerste.woord("Proefrapport"), nullptr);
  const QImage beeld = testsupport::pdf_beeld(pdf_, 1, 150);
  ASSERT_FALSE(beeld.isNull());
  const auto* rood = eerste.woord("Rood");
  const auto* blauw = eerste.woord("Strengen");
  ASSERT_TRUE(rood && blauw);
  EXPECT_TRUE(kleur_in(beeld, rood->links, rood->boven, rood->rechts, rood->onder, 150,
                       [](QColor c) { return c.red() > 180 && c.green() < 80 && c.blue() < 80; }));
  EXPECT_TRUE(kleur_in(beeld, blauw->links, blauw->boven, blauw->rechts, blauw->onder, 150,
                       [](QColor c) { return c.blue() > 120 && c.red() < 60 && c.green() < 60; }));
  EXPECT_FALSE(kleur_in(beeld, blauw->links, blauw->boven, blauw->rechts, blauw->onder, 150,
                        [](QColor c) { return c.red() > 180 && c.green() < 80; }));
}

TEST_F(Rapporttest, LiggendVanafDeEerstePagina) {
  std::string f = fixture();
  f.replace(f.find("1,8,0,139"), 9, "2,8,0,139");
  beschrijving(f);
  const auto paginas = afdrukken("liggend.pdf");
  ASSERT_GE(paginas.size(), 2u);
  for (const auto& pg : paginas) {
    EXPECT_NEAR(pg.breedte, 16838, 10);
    EXPECT_NEAR(pg.hoogte, 11906, 10);
  }
  // The landscape page number starts at half the width.
  bool midden = false;
  for (const auto& w : paginas[0].woorden)
    if (w.tekst == "-" && std::abs(w.links - 0.5 * 16838) < 30) midden = true;
  EXPECT_TRUE(midden);
}

TEST_F(Rapporttest, AfdrukkenZonderRapportPrinterOfDoel) {
  // Nothing prepared: said through the dialogs, no job asked for.
  rapportblad().mnu_printer_Click();
  ASSERT_EQ(meldingen().size(), 1u);
  EXPECT_EQ(meldingen()[0].rfind("Er is geen rapport voorbereid", 0), 0u);
  EXPECT_FALSE(platform::printer().job_open());
  for (const auto& g : o.dialogs().getoond) EXPECT_NE(g.soort, "print");
  // Cancel in the print dialog: nothing printed, nothing said.
  beschrijving("layout\r\n1,8,0,139\r\nregel\r\n");
  o.dialogs().getoond.clear();
  rapportblad().mnu_printer_Click();
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].soort, "print");
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Proefprinter");
  EXPECT_FALSE(platform::printer().job_open());
  // A PDF that cannot be written is reported and not counted as printed.
  o.dialogs().getoond.clear();
  o.dialogs().afdrukdoelen.push_back(o.map() + "/geen/map/x.pdf");
  rapportblad().mnu_printer_Click();
  ASSERT_EQ(meldingen().size(), 1u);
  EXPECT_EQ(meldingen()[0].rfind("Printer: ", 0), 0u);
  EXPECT_FALSE(platform::printer().job_open());
  EXPECT_FALSE(std::filesystem::exists(o.map() + "/geen/map/x.pdf"));
  // No printer installed: message 55 and nothing else.
  Module1::state().printer_aanwezig = false;
  o.dialogs().getoond.clear();
  rapportblad().mnu_printer_Click();
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, Module1::melding(55));
}

TEST_F(Rapporttest, ReeksInEenOpdrachtMetDoorlopendeNummers) {
  Module1::state().overzicht_keuze = 99;
  const std::string pdf = testsupport::pdf_pad(o.map(), "reeks.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf);
  beschrijving("layout\r\n1,8,0,139\r\nEerste lijst\r\n");
  rapportblad().mnu_printer_Click();
  EXPECT_EQ(uitvoer().pagina_teller, 2);
  beschrijving("layout\r\n2,8,0,139\r\nTweede lijst\r\n");
  rapportblad().mnu_printer_Click();
  EXPECT_EQ(uitvoer().pagina_teller, 3);
  // One question for the whole batch; the batch ends the job.
  int gevraagd = 0;
  for (const auto& g : o.dialogs().getoond) gevraagd += g.soort == "print";
  EXPECT_EQ(gevraagd, 1);
  platform::printer().EndDoc();
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_NE(paginas[0].tekst().find("Eerste"), std::string::npos);
  EXPECT_NE(paginas[1].tekst().find("Tweede"), std::string::npos);
  EXPECT_NE(paginas[1].woord("2"), nullptr);
  EXPECT_GT(paginas[1].breedte, paginas[1].hoogte);
  EXPECT_LT(paginas[0].breedte, paginas[0].hoogte);
}

// ---- page header and footer ----

struct Voettekst {
  const char* naam;
  std::function<void()> zetten;
  std::vector<std::string> woorden;  // in this order on the page
  QColor logo;                       // the logo's colour at its top left; invalid: no logo
};

TEST_F(Rapporttest, ElkeVoettekstOpZijnPlaats) {
  const std::vector<Voettekst> gevallen = {
      {"standaard", [] { uitvoer().totaal_paginas = " 12 "; }, {"-", "7", "/", "12", "-"}, QColor()},
      {"NBN",
       [] {
         Module1::state().inspectiesysteem = 1;
         Module1::records().alg_waarden[6] = "OPD-42";
       },
       {"-", "7", "-", "Versie:", "OPD-42"},
       QColor()},
      {"klantrapport",
       [] {
         auto& s = Module1::state();
         s.dreskampbestand_aanwezig = true;
         s.huidig_inspectiebestand = "C:\\data\\Noord 12.suf";
       },
       {"Rapportnummer", ":NOORD", "12", "-", "7", "-"},
       QColor(31, 78, 156)},
      // A name without its version's extension: up to its last ".".
      {"klantrapport_rib",
       [] {
         auto& s = Module1::state();
         s.dreskampbestand_aanwezig = true;
         s.huidig_inspectiebestand = "/data/Zuid.3.rib";
       },
       {"Rapportnummer", ":ZUID.3", "-", "7", "-"},
       QColor(31, 78, 156)},
      {"profiel_a", [] { Module1::state().klantprofiel = "profiel_a"; }, {"-", "7", "-"}, QColor(0, 160, 80)},
      {"profiel_b", [] { Module1::state().klantprofiel = "profiel_b"; }, {"-", "7", "-"}, QColor(192, 0, 0)},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    auto& s = Module1::state();
    s.inspectiesysteem = 0;
    s.dreskampbestand_aanwezig = false;
    s.klantprofiel.clear();
    uitvoer().totaal_paginas.clear();
    rapportblad_ontladen();
    g.zetten();
    const std::string pdf = testsupport::pdf_pad(o.map(), std::string("voet_") + g.naam + ".pdf");
    auto& pr = platform::printer();
    pr.job_openen(platform::Afdrukdoel{{}, pdf});
    uitvoer().uitvoer_object = &pr;
    uitvoer().uitvoer_naar = "printer";
    uitvoer().pagina_teller = 7;
    auto& r = rapportblad();
    const double m = 600;
    r.paginanummer(7, m);
    EXPECT_NEAR(r.linker_marge, 0.05 * pr.ScaleHeight(), 1);
    pr.EndDoc();
    const auto paginas = testsupport::pdf_lezen(pdf);
    ASSERT_EQ(paginas.size(), 1u);
    std::string tekst = paginas[0].tekst();
    std::size_t vanaf = 0;
    for (const auto& w : g.woorden) {
      const std::size_t p = tekst.find(w, vanaf);
      ASSERT_NE(p, std::string::npos) << w << " in " << tekst;
      vanaf = p + w.size();
    }
    const auto& pg = paginas[0];
    const double x = 0.05 * pg.hoogte;
    if (std::string(g.naam) == "standaard") {
      const auto* streep = pg.woord("-");
      EXPECT_NEAR(streep->links, 0.87 * pg.breedte, 30);
      EXPECT_NEAR(streep->boven, m / 2, 40);
    } else if (std::string(g.naam) == "NBN") {
      const auto* versie = pg.woord("Versie:");
      EXPECT_NEAR(versie->links, x, 30);
    } else {
      const auto* zeven = pg.woord("7");
      EXPECT_NEAR(zeven->boven, pg.hoogte - m, 60);
    }
    if (std::string(g.naam) == "klantrapport") {
      EXPECT_NEAR(pg.woord("Rapportnummer")->links, x, 30);
    }
    if (g.logo.isValid()) {
      // The logo: as high as the margin, its right edge the margin inside the right edge, its
      // top 1.75 margins above the bottom.
      const QImage beeld = testsupport::pdf_beeld(pdf, 1, 150);
      const double boven = pg.hoogte - 1.75 * m;
      const double rechts = pg.breedte - x;
      EXPECT_TRUE(kleur_in(beeld, rechts - x, boven + 0.1 * x, rechts - 0.5 * x, boven + 0.25 * x, 150, [&](QColor c) {
        return std::abs(c.red() - g.logo.red()) < 30 && std::abs(c.green() - g.logo.green()) < 30 &&
               std::abs(c.blue() - g.logo.blue()) < 30;
      }));
      EXPECT_FALSE(kleur_in(beeld, rechts + 40, boven, rechts + 200, boven + x, 150, [&](QColor c) {
        return std::abs(c.red() - g.logo.red()) < 30 && std::abs(c.green() - g.logo.green()) < 30 &&
               std::abs(c.blue() - g.logo.blue()) < 30;
      }));
    }
  }
}

// The Belgian footer with an order code of the 50 characters its field holds, at Arial 10 and
// "Sans Serif" 12 and 14: it goes on on as many lines as it needs inside the margins, its last
// line where the footer's one line stands, the code whole.
TEST_F(Rapporttest, EenLangeBelgischeVoettekstBinnenDeMarges) {
  const std::string code = "OPDR-2009-0042-RIOOLINSPECTIE-WESTERHOLT-OOST-0042";
  ASSERT_EQ(code.size(), 50u);
  for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 12}, {"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(naam) + " " + std::to_string(grootte));
    auto& s = Module1::state();
    s.inspectiesysteem = 1;
    s.fontnaam_printer = naam;
    s.fontgrootte_printer = grootte;
    Module1::records().alg_waarden[6] = code;
    rapportblad_ontladen();
    const std::string pdf = testsupport::pdf_pad(o.map(), "voet_lang.pdf");
    auto& pr = platform::printer();
    pr.job_openen(platform::Afdrukdoel{{}, pdf});
    pr.FontName(naam);
    uitvoer().uitvoer_object = &pr;
    uitvoer().uitvoer_naar = "printer";
    uitvoer().pagina_teller = 7;
    rapportblad().paginanummer(7, 600);
    pr.EndDoc();
    const auto paginas = testsupport::pdf_lezen(pdf);
    ASSERT_EQ(paginas.size(), 1u);
    const auto& pg = paginas[0];
    std::string aaneen;
    double onderste = 0;
    for (const auto& w : pg.woorden) {
      if (w.links < 0.025 * pg.breedte - 1 || w.rechts > 0.975 * pg.breedte + 1)
        ADD_FAILURE() << "\"" << w.tekst << "\" " << w.links << ".." << w.rechts << " outside the margins";
      if (w.boven > pg.hoogte / 2) {
        aaneen += w.tekst;
        onderste = std::max(onderste, w.onder);
      }
    }
    EXPECT_NE(aaneen.find(code), std::string::npos) << pg.tekst();
    // the footer's last line above the bottom margin
    EXPECT_LE(onderste, 0.975 * pg.hoogte);
    const auto fouten = testsupport::plaatsfouten(pg);
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
  }
  Module1::state().inspectiesysteem = 0;
}

TEST_F(Rapporttest, TellerNulOfSchermTekentNiets) {
  auto& pr = platform::printer();
  const std::string pdf = o.map() + "/niets.pdf";
  pr.job_openen(platform::Afdrukdoel{{}, pdf});
  uitvoer().uitvoer_object = &pr;
  uitvoer().uitvoer_naar = "printer";
  uitvoer().pagina_teller = 0;
  const double grootte = pr.FontSize();
  rapportblad().paginanummer(0, 600);
  uitvoer().pagina_teller = 3;
  uitvoer().uitvoer_naar = "scherm";
  rapportblad().paginanummer(3, 600);
  EXPECT_EQ(rapportblad().linker_marge, 0);
  EXPECT_EQ(pr.FontSize(), grootte);
  // No stroke: no page, so the job leaves no sheet.
  pr.EndDoc();
  EXPECT_EQ(pr.paginas(), 0);
}

TEST_F(Rapporttest, EmbleemVolgtDeTaalEnLaatGeenGatBijEenOnbekendNummer) {
  Module1::state().decimaalteken = ",";
  Module1::state().printer_aanwezig = false;
  auto& r = rapportblad();
  auto& venster = static_cast<Geheugenvenster&>(r.venster());
  uitvoer().uitvoer_naar = "scherm";
  uitvoer().uitvoer_object = &venster.blad();
  std::string best = "2", breedte = "0.25", hoogte = "0.1", marge = "0.5";
  venster.blad().CurrentY = 0;
  r.embleem_zetten(best, breedte, hoogte, marge, 0.1);
  EXPECT_EQ(breedte, "0,25");
  EXPECT_EQ(marge, "0,5");
  EXPECT_TRUE(venster.overlay_zichtbaar);
  EXPECT_NEAR(venster.overlay_breedte, 0.25 * venster.blad().Width(), 1);
  EXPECT_NEAR(venster.overlay_hoogte, venster.overlay_breedte, 1);  // a square picture
  EXPECT_NEAR(venster.blad().CurrentY, venster.overlay_hoogte, 1);
  std::string buiten = "9";
  EXPECT_THROW(r.embleem_zetten(buiten, breedte, hoogte, marge, 0.1), std::exception);
  // In a description the line is skipped and the run goes on.
  beschrijving("foto\r\n9,0.2,0.1,0.1\r\nfoto\r\n1,0.2\r\nna de foto\r\n");
  r.mnu_scherm_Click();
  EXPECT_GT(r.vervolg_positie, 0u);
}

// A list's titles in their boxes, in the office's font and in a wide one: after the last letter
// of each title the box keeps at least half the room it keeps before the first.
TEST_F(Rapporttest, TitelsMetRuimteInHunVak) {
  for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(naam) + " " + std::to_string(grootte));
    auto& s = Module1::state();
    s.fontnaam_printer = naam;
    s.fontgrootte_printer = grootte;
    beschrijving("layout\r\n1,8,0,139\r\nformkop\r\nProeflijst\r\nhoofd\r\nStrengen WWW\r\nhoofd2\r\nPutten MMM\r\n");
    const auto paginas = afdrukken("titels.pdf");
    ASSERT_EQ(paginas.size(), 1u);
    const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(pdf_, 1, 144);
    ASSERT_FALSE(ondergrond.isNull());
    const double schaal = ondergrond.width() / paginas[0].breedte;
    // the first dark dot from `x` on in the row `y` (twips), going by `stap` dots
    auto donker = [&](double x, double y, int stap) {
      const int r = static_cast<int>(y * schaal);
      for (int k = static_cast<int>(x * schaal); k >= 0 && k < ondergrond.width(); k += stap)
        if (qGray(ondergrond.pixel(k, r)) < 128) return k / schaal;
      return -1.0;
    };
    for (const auto& [eerste, laatste] : {std::pair<const char*, const char*>{"Strengen", "WWW"}, {"Putten", "MMM"}}) {
      const auto* a = paginas[0].woord(eerste);
      const auto* b = paginas[0].woord(laatste);
      ASSERT_TRUE(a && b) << paginas[0].tekst();
      const double y = (b->boven + b->onder) / 2;
      const double voor = a->links - donker(a->links, y, -1), na = donker(b->rechts, y, 1) - b->rechts;
      EXPECT_GT(voor, 20) << eerste;
      EXPECT_GE(na, voor / 2) << laatste;
    }
  }
}

// A list's title, its boxed titles and a line of its head wider than a portrait page (a firm's
// name twice, a file's long path), printed at Arial 10 and "Sans Serif" 12 and 14: each goes on on
// as many lines as it needs in its own size, every word whole and inside the margins, the boxed
// titles inside their boxes, on no line and on no other word.
TEST_F(Rapporttest, LangeKoppenOpZoveelRegelsAlsZeNodigHebben) {
  const std::string firma = "Rioolinspectie- en Reinigingsbedrijf Van der Westerholt B.V.";
  const std::string titel = firma + " Gemeente " + firma;
  const std::string pad = "/home/ploeg/Inspecties/2009/Reinigingsbedrijf_Van_der_Westerholt/Gemeente_Westerholt_Oost/226-0 DWA.RIB";
  std::vector<std::string> woorden;
  for (std::size_t b = 0, e; b < titel.size(); b = e + 1) {
    e = std::min(titel.find(' ', b), titel.size());
    woorden.push_back(titel.substr(b, e - b));
  }
  for (const auto& [naam, grootte] : {std::pair<const char*, double>{"Arial", 10}, {"Sans Serif", 12}, {"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(naam) + " " + std::to_string(grootte));
    auto& s = Module1::state();
    s.fontnaam_printer = naam;
    s.fontgrootte_printer = grootte;
    beschrijving("layout\r\n1,8,0,139\r\nformkop\r\n" + titel + "\r\nhoofd\r\nA " + titel + "\r\n" + pad + "\r\nhoofd2\r\nB " +
                 titel + "\r\nR001\r\n");
    const auto paginas = afdrukken("lange_koppen.pdf");
    ASSERT_EQ(paginas.size(), 1u);
    const auto& pg = paginas[0];
    std::string tekst, aaneen;
    for (const auto& w : pg.woorden) {
      if (w.links < 0.025 * pg.breedte - 1 || w.rechts > 0.975 * pg.breedte + 1)
        ADD_FAILURE() << "\"" << w.tekst << "\" " << w.links << ".." << w.rechts << " outside the margins";
      aaneen += w.tekst;
    }
    // the title three times, whole, in at least the printer's size
    for (const auto& woord : woorden) {
      int n = 0;
      for (const auto& w : pg.woorden)
        if (w.tekst == woord) {
          ++n;
          EXPECT_GE(w.onder - w.boven, 20 * grootte) << woord;
        }
      EXPECT_GE(n, 3) << woord << " in: " << pg.tekst();
    }
    std::string zonder_blanco = pad;
    std::erase(zonder_blanco, ' ');
    EXPECT_NE(aaneen.find(zonder_blanco), std::string::npos) << pg.tekst();
    // the row after the head below all of it
    const auto* rij = pg.woord("R001");
    ASSERT_NE(rij, nullptr);
    for (const auto& w : pg.woorden)
      if (&w != rij) {
        EXPECT_LT(w.boven, rij->boven) << w.tekst;
      }
    const QImage ondergrond = testsupport::pdf_beeld_zonder_tekst(pdf_, 1, 144);
    ASSERT_FALSE(ondergrond.isNull());
    const auto op_lijnen = testsupport::woorden_op_lijnen(pg, ondergrond);
    EXPECT_TRUE(op_lijnen.empty()) << testsupport::opsomming(op_lijnen);
    const auto fouten = testsupport::plaatsfouten(pg);
    EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
  }
}

}  // namespace
