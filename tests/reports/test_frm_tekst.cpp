#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <regex>

#include "common/kapties_controle.h"
#include "common/pdf_lezen.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "inspection/geopend_venster.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "rapport_instellingen.h"
#include "reports/forms/frm_tekst.h"
#include "reports/rapportblad.h"
#include "reports/strengblad.h"
#include "reports/uitvoer.h"

namespace {

// The field file opened in the inspection window, its report command connected, the office's
// report set-up (Arial 10 on paper) and a comma locale.
struct Strengrapport {
  GeopendVenster v;
  Strengrapport() {
    rapport_instellen();
    Module1::state().decimaalteken = ",";
    Rapport::strengrapport_koppelen(v.frm);
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> m;
    for (const auto& g : v.o.dialogs().getoond)
      if (g.soort == "msgbox") m.push_back(g.tekst);
    return m;
  }
  void rapport_van(platform::Knoop* rij) {
    ASSERT_NE(rij, nullptr);
    v.boom().SetSelected(rij->ItemId());
    QAction* a = v.frm.menu("mnu_rapportage_inspectierapport");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
  }
  // The head of the loaded pipe as the print run draws it, into a PDF; its first page.
  testsupport::PdfPagina kop_afdrukken(const std::string& naam) {
    const std::string pdf = testsupport::pdf_pad(v.o.map(), naam);
    auto& pr = platform::printer();
    pr.job_openen(platform::Afdrukdoel{{}, pdf});
    auto& u = Rapport::uitvoer();
    auto& sb = Rapport::strengblad();
    u.uitvoer_object = &pr;
    u.uitvoer_naar = "printer";
    u.uitvoer_soort = "P";
    u.pagina_teller = 1;
    pr.ScaleMode = 1;
    pr.FontName("Arial");
    pr.FontSize(10);
    sb.bladfactor = 0.3;
    Rapport::vasten(sb);
    sb.regelhoogte = 23 * 10;
    sb.gegevens_boven = sb.rand_boven + 8 * sb.regelhoogte;
    Rapport::teken(sb);
    Rapport::tekstrapport(sb);
    sb.bladfactor = 1;
    pr.EndDoc();
    EXPECT_EQ(u.pagina_teller, 2);
    beeld = testsupport::pdf_beeld(pdf, 1, 144);
    const auto paginas = testsupport::pdf_lezen(pdf);
    EXPECT_EQ(paginas.size(), 1u);
    return paginas.empty() ? testsupport::PdfPagina{} : paginas[0];
  }
  // Whether a pixel of the page image near the point (twips) is dark.
  bool donker(double x, double y) const {
    const double f = 144.0 / 1440.0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int px = static_cast<int>(std::lround(x * f)) + dx, py = static_cast<int>(std::lround(y * f)) + dy;
        if (beeld.valid(px, py) && qGray(beeld.pixel(px, py)) < 128) return true;
      }
    return false;
  }
  QImage beeld;
};

// The words beside the left shaft (items at x0 + k + 2 rh), top to bottom.
std::vector<double> naast_de_put(const testsupport::PdfPagina& pg, double rh) {
  const auto& sb = Rapport::strengblad();
  const double x = sb.vak_links + sb.vak_kolom + 2 * rh;
  std::vector<double> boven;
  for (const auto& w : pg.woorden)
    if (std::abs(w.links - x) < 20 && w.boven > sb.vak_boven && w.boven < sb.vak_boven + 6 * rh) boven.push_back(w.boven);
  std::sort(boven.begin(), boven.end());
  return boven;
}

TEST(Strengrapport, KopVanStreng2200234OpPapier) {
  Strengrapport t;
  t.rapport_van(t.v.rij("2200234"));
  ASSERT_TRUE(t.meldingen().empty());
  EXPECT_EQ(Module1::records().riool_waarden[0], "2200234");
  const auto pg = t.kop_afdrukken("strengkop_2200234.pdf");
  const auto& sb = Rapport::strengblad();
  const double W = sb.blad_breedte;
  ASSERT_NEAR(W, pg.breedte, 15);
  const double rh = 22 * 10;  // the line height of the head's top lines: (8 + 2) points
  const double x0 = sb.vak_links, k = sb.vak_kolom, b = sb.vak_breedte, t0 = sb.vak_boven;
  EXPECT_NEAR(x0, 0.05 * W, 1);

  const auto* streng = pg.woord(Module1::melding(273) + ":");
  const auto* nummer = pg.woord("2200234");
  ASSERT_TRUE(streng && nummer);
  EXPECT_NEAR(streng->links, x0, 30);
  EXPECT_GT(nummer->links, streng->rechts);
  EXPECT_NEAR(nummer->boven, streng->boven, 10);
  const auto* stad = pg.woord("Almere");
  ASSERT_NE(stad, nullptr);
  EXPECT_NEAR(stad->links, 0.4 * W, 30);
  const auto* straat = pg.woord("Transistorstraat");
  ASSERT_NE(straat, nullptr);
  EXPECT_NEAR(straat->links, 0.4 * W, 30);
  EXPECT_NEAR(straat->boven - stad->boven, 2 * rh, 15);
  const auto* begin = pg.woord("22D0214");
  const auto* eind = pg.woord("22D0216");
  ASSERT_TRUE(begin && eind);
  EXPECT_NEAR(begin->links, x0, 30);
  EXPECT_NEAR(eind->links, x0 + k + b, 30);
  // the text's top at 1.1 line heights above the shafts (the glyphs start a little below it)
  EXPECT_NEAR(begin->boven, t0 - 1.1 * rh, 60);
  EXPECT_NEAR(eind->boven, begin->boven, 5);
  // the items beside the left shaft 23 times the base size (8 points) apart
  const auto naast = naast_de_put(pg, 23 * 8);
  ASSERT_EQ(naast.size(), 5u);
  EXPECT_NEAR(naast[1] - naast[0], 23 * 8, 5);
  int streng_woorden = 0;
  for (const auto& w : pg.woorden) streng_woorden += w.tekst == Module1::melding(273) + ":";
  EXPECT_EQ(streng_woorden, 2);
  // the expected length in the locale's notation
  EXPECT_NE(pg.woord("40,34"), nullptr);

  // the left shaft's edge and the pipe box's top
  const double yb = t0 + sb.vak_midden, h = sb.vak_hoogte;
  EXPECT_NEAR(t0, 0.0925 * pg.hoogte, 15);
  for (double f : {0.2, 0.5, 0.8}) {
    EXPECT_TRUE(t.donker(x0, t0 + f * (yb - t0))) << f;
    EXPECT_TRUE(t.donker(x0 + k + f * 0.5 * b, yb - h)) << f;
  }
  EXPECT_FALSE(t.donker(x0 - 150, t0 + 0.5 * (yb - t0)));
  EXPECT_FALSE(t.donker(x0 + k + 0.25 * b, yb - h - 150));
}

TEST(Strengrapport, BelgischeKopVanDezelfdeStreng) {
  Strengrapport t;
  Module1::state().inspectiesysteem = 1;
  t.rapport_van(t.v.rij("2200234"));
  const auto pg = t.kop_afdrukken("strengkop_belgisch.pdf");
  const double x0 = Rapport::strengblad().vak_links;
  std::vector<const testsupport::PdfWoord*> codes;
  for (const auto& w : pg.woorden)
    if (std::regex_match(w.tekst, std::regex("[A-Z]{3}:")) && std::abs(w.links - x0) < 30) codes.push_back(&w);
  std::sort(codes.begin(), codes.end(), [](auto* a, auto* b) { return a->boven < b->boven; });
  const char* verwacht[] = {"AAA", "AAB", "AAC", "AAD", "AAE", "AAF", "AAG", "AAH", "AAI", "AAJ", "AAK",
                            "AAL", "AAO", "AAP", "AAQ", "AAS", "ABA", "ABF", "ABG", "ABK", "ABL", "ABM",
                            "ABN", "ABO", "ABP", "ABQ", "ACA", "ACB", "ACC", "ACD", "ACE", "ACF", "ACG",
                            "ACH", "ACI", "ACJ", "ACK", "ACL", "ACM", "ACN", "ADA", "ADB", "ADC", "ADE"};
  // the codes on the page, then those of the lines the page no longer holds, kept to go on on a
  // page of their own before the table
  std::vector<std::string> gedrukt;
  for (const auto* c : codes) gedrukt.push_back(c->tekst);
  ASSERT_FALSE(codes.empty());
  for (const auto& lijn : Rapport::strengblad().blok_vervolg)
    if (std::smatch m; !lijn.empty() && std::abs(lijn.front().first - x0) < 1 &&
                       std::regex_search(lijn.front().second, m, std::regex("^([A-Z]{3}): ")))
      gedrukt.push_back(m[1].str() + ":");
  ASSERT_EQ(gedrukt.size(), 44u);
  for (std::size_t i = 0; i < 44; ++i) EXPECT_EQ(gedrukt[i], std::string(verwacht[i]) + ":");
  // the words on a code's line, left to right
  auto regel = [&](const std::string& code) {
    std::string tekst;
    for (const auto* c : codes)
      if (c->tekst == code + ":") {
        std::vector<const testsupport::PdfWoord*> op;
        for (const auto& w : pg.woorden)
          if (std::abs(w.boven - c->boven) < 20) op.push_back(&w);
        std::sort(op.begin(), op.end(), [](auto* a, auto* b) { return a->links < b->links; });
        for (const auto* w : op) tekst += (tekst.empty() ? "" : " ") + w->tekst;
      }
    return tekst;
  };
  EXPECT_TRUE(regel("ACG").ends_with(" 5000 mm")) << regel("ACG");
  EXPECT_TRUE(regel("ACH").ends_with(" " + Module1::melding(317) + " m")) << regel("ACH");
  EXPECT_TRUE(regel("AAA").ends_with(" 2200234")) << regel("AAA");
  // of the Dutch block only what belongs to the sketch and the town: no pipe name at the top, no
  // district, street or date beside the town; its items keep the head's line height (22 x 10)
  int streng_woorden = 0, datums = 0;
  for (const auto& w : pg.woorden) {
    streng_woorden += w.tekst == Module1::melding(273) + ":";
    datums += w.tekst == "2012-01-30";
  }
  EXPECT_EQ(streng_woorden, 1);
  EXPECT_EQ(datums, 1);
  EXPECT_NE(pg.woord("Almere"), nullptr);
  const auto naast = naast_de_put(pg, 22 * 10);
  ASSERT_EQ(naast.size(), 5u);
  EXPECT_NEAR(naast[1] - naast[0], 22 * 10, 5);
  // the title above the lines, the sketch below them
  const auto* titel = pg.woord(Module1::melding(268));
  ASSERT_NE(titel, nullptr);
  EXPECT_LT(titel->onder, codes.front()->boven);
  // the sketch lies between the title and the field lines
  const auto& sb = Rapport::strengblad();
  EXPECT_GT(sb.vak_boven, titel->onder);
  EXPECT_LT(sb.vak_boven + sb.vak_midden + 0.3 * sb.vak_hoogte, codes.front()->boven);
}

TEST(Strengrapport, VensterOpenenEnStappen) {
  platform::SaveSetting("Kartodeel_EN", "frm_tekst", "1 op 1 marge boven", "abc");
  platform::SaveSetting("Kartodeel_EN", "frm_fotoblad", "marge_links", "x5");
  Strengrapport t;
  t.rapport_van(t.v.rij("2200234"));
  frm_tekst* blad = Rapport::geladen_strengblad();
  ASSERT_NE(blad, nullptr);
  EXPECT_TRUE(blad->isVisible());
  EXPECT_TRUE(testsupport::kapties_controleren(blad, "Kavorint tekst").zonder_rij.empty());
  // the sketch on Picture1: the left shaft's edge
  {
    const auto& sb = Rapport::strengblad();
    const QImage& beeld = blad->Picture1->vlak().beeld();
    const int x = static_cast<int>(sb.vak_links / 15);
    const int y = static_cast<int>((sb.vak_boven + 0.5 * sb.vak_midden) / 15);
    auto donker = [&](int px) {
      for (int d = -1; d <= 1; ++d)
        if (qGray(beeld.pixel(px + d, y)) < 128) return true;
      return false;
    };
    EXPECT_TRUE(donker(x));
    EXPECT_FALSE(donker(x - 6));
  }
  // the margins that cannot be taken show and are stored as their design values
  EXPECT_EQ(blad->Text9[1]->text(), "2.5");
  EXPECT_EQ(Rapport::strengblad().marge_boven_invoer, "2,5");  // in the locale's notation
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_tekst", "1 op 1 marge boven"), "2.5");
  EXPECT_EQ(blad->Text8[2]->text(), "0");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_fotoblad", "marge_links"), "0");
  blad->Text9[0]->setText("5");
  EXPECT_EQ(Rapport::strengblad().marge_lr_invoer, "5");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_tekst", "1 op 1 marge links/rechts"), "5");
  // the full preview: open, scrolled to its end it closes and the sheet is drawn again
  blad->scherm2();
  EXPECT_TRUE(blad->Picture2->isVisibleTo(blad));
  EXPECT_FALSE(blad->commsetup->isVisibleTo(blad));
  EXPECT_EQ(blad->VScroll3->value(), 0);
  blad->VScroll3->setValue(990);
  EXPECT_TRUE(blad->Picture2->isVisibleTo(blad));
  blad->VScroll3->setValue(991);
  EXPECT_FALSE(blad->Picture2->isVisibleTo(blad));
  EXPECT_FALSE(blad->VScroll3->isVisibleTo(blad));
  EXPECT_TRUE(blad->commsetup->isVisibleTo(blad));
  EXPECT_FALSE(blad->helpen->isVisibleTo(blad));
  // the photo sheets are offered, the slope graph not yet
  EXPECT_TRUE(blad->Fotobladen->isEnabled());
  EXPECT_FALSE(blad->commsetup->isEnabled());

  // an observation stands for its pipe
  platform::Knoop* streng = t.v.rij("2200235");
  t.rapport_van(streng);
  t.rapport_van(t.v.rij("2200234"));
  ASSERT_GT(streng->Count(), 0);
  t.rapport_van(streng->Item(0));
  EXPECT_EQ(Module1::records().riool_waarden[0], "2200235");
  EXPECT_EQ(Rapport::geladen_strengblad(), blad);

  // a manhole is no pipe
  t.rapport_van(t.v.rij("22D0214"));
  ASSERT_EQ(t.meldingen().size(), 1u);
  EXPECT_EQ(t.meldingen()[0], Module1::melding(53));
  EXPECT_EQ(Module1::records().riool_waarden[0], "2200235");

  // stepping: from the first pipe on and back to it; beyond the last pipe only manholes follow
  platform::Knoop* eerste = t.v.rij("2200231");
  t.rapport_van(eerste);
  blad->Command6_Click(1);
  EXPECT_EQ(Module1::records().riool_waarden[0], "2200242");
  EXPECT_TRUE(blad->Command6[0]->isVisibleTo(blad));
  blad->Command6_Click(0);
  EXPECT_EQ(Module1::records().riool_waarden[0], "2200231");
  EXPECT_EQ(t.v.boom().Selected(), eerste->ItemId());
  EXPECT_FALSE(blad->Command6[0]->isVisibleTo(blad));
  EXPECT_TRUE(blad->Command6[1]->isVisibleTo(blad));
  t.rapport_van(t.v.rij("2200243"));
  blad->Command6_Click(1);
  EXPECT_EQ(Module1::records().riool_waarden[0], "2200243");
  EXPECT_FALSE(blad->Command6[1]->isVisibleTo(blad));
  EXPECT_TRUE(blad->Command6[0]->isVisibleTo(blad));
  EXPECT_EQ(t.meldingen().size(), 1u);
}

TEST(Strengrapport, InHetVenstergebiedVanHetHoofdvenster) {
  Strengrapport t;
  auto* gebied = new QMdiArea;
  gebied->resize(1000, 700);
  QMdiSubWindow* inspectie = gebied->addSubWindow(&t.v.frm);
  gebied->show();
  inspectie->show();
  t.rapport_van(t.v.rij("2200234"));
  frm_tekst* blad = Rapport::geladen_strengblad();
  ASSERT_NE(blad, nullptr);
  auto* sub = qobject_cast<QMdiSubWindow*>(blad->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->mdiArea(), gebied);
  EXPECT_EQ(gebied->activeSubWindow(), sub);
  EXPECT_EQ(sub->geometry(), gebied->viewport()->rect());
  // the inspection window active again: the sheet steps back
  blad->scherm2();
  gebied->setActiveSubWindow(inspectie);
  EXPECT_FALSE(blad->Picture2->isVisibleTo(blad));
  // the inspection window stays the test's own
  gebied->removeSubWindow(&t.v.frm);
  t.v.frm.setParent(nullptr);
  delete gebied;
}

}  // namespace
