#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "../inspection/geopend_venster.h"
#include "core/beheer.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "platform/cp1252.h"
#include "reports/forms/frm_maatregel_bepalen.h"

using testsupport::schrijf_bestand;

namespace {

// The field file open in the viewer function, the two popup items connected, a management folder.
struct Advies : GeopendVenster {
  std::string beheer = o.pad("beheer") + "/";
  explicit Advies(const std::string& bestand = "224-4_DWA.rib") : GeopendVenster("kavorint", bestand) {
    Rapport::maatregel_bepalen_koppelen(frm);
    std::filesystem::create_directories(beheer);
    o.dialogs().getoond.clear();
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> v;
    for (const auto& g : o.dialogs().getoond)
      if (g.soort == "msgbox") v.push_back(g.tekst);
    return v;
  }
  // The pipe's begin and end node and expected length.
  std::array<std::string, 3> strengvelden(platform::Knoop* k) {
    std::string regel(Module1::regel_uit_tekst(k->Cells(1000)));
    (void)Module1::rioolregel_splitsen(regel);
    const auto& w = Module1::records().riool_waarden;
    return {w[3], w[5], w[24]};
  }
};

// A matrix that gives every BDD a measure (wildcards, class 0 and up).
std::string matrix() {
  std::string rij = "B\tD\tD\t-\t*\t\t-";
  for (int c = 7; c <= 17; ++c) rij += c == 17 ? "\tx" : "\t";
  return "A\tA\tA\t-\t-\t-\t-\r\n" + rij + "\r\n";
}

TEST(FrmMaatregelBepalen, BothPopupItemsAdviseOnTheSelectedNode) {
  Advies v;
  QAction* streng_item = v.frm.menu("mnu_streng_kavorint_maatregel_bepalen");
  QAction* waarneming_item = v.frm.menu("mnu_waarneming_kavorint_maatregel_bepalen");
  ASSERT_TRUE(streng_item->isEnabled());
  ASSERT_TRUE(waarneming_item->isEnabled());
  platform::Knoop* pijp = v.rij("2200229");
  ASSERT_NE(pijp, nullptr);
  v.boom().SetSelected(pijp->ItemId());

  // no management folder: message 295, no window
  streng_item->trigger();
  ASSERT_EQ(v.meldingen().size(), 1u);
  EXPECT_EQ(v.meldingen()[0], Module1::melding(295));
  EXPECT_EQ(Rapport::geladen_maatregel_bepalen(), nullptr);

  // no matrix: named, nothing listed
  Module1::state().beheermap = v.beheer;
  v.o.dialogs().getoond.clear();
  streng_item->trigger();
  ASSERT_EQ(v.meldingen().size(), 1u);
  EXPECT_EQ(v.meldingen()[0], Module1::melding(441) + v.beheer + "beslismatrix.txt");
  EXPECT_EQ(Rapport::geladen_maatregel_bepalen(), nullptr);

  // the drawing holds the pipe the other way round, 3 and 4 units apart; its rio2.txt record
  schrijf_bestand(v.beheer + "BESLISMATRIX.TXT", matrix());
  const auto velden = v.strengvelden(pijp);
  Beheer_Module1::beheernet_zetten({{1, 0}}, {{{Module1::bijsnijden(velden[0]), "0", "0"}}, {{Module1::bijsnijden(velden[1]), "3", "4"}}});
  std::string rio2(265, ' ');
  rio2.replace(0, 5, "*RIO2");
  rio2.replace(5, 10, "BH-0042   ");
  rio2.replace(15, 4, "1968");
  schrijf_bestand(v.beheer + "rio2.txt", rio2 + "\r\n");
  schrijf_bestand(v.beheer + "RIOO.txt", "*RIOO" + std::string(343, ' ') + "\r\n");
  v.o.dialogs().getoond.clear();
  v.o.dialogs().piepjes = 0;
  streng_item->trigger();
  frm_maatregel_bepalen* venster = Rapport::geladen_maatregel_bepalen();
  ASSERT_NE(venster, nullptr);
  EXPECT_TRUE(venster->isVisible());
  EXPECT_TRUE(v.meldingen().empty());
  auto tekst = [&](QLineEdit* t) { return platform::unicode_naar_cp1252(t->text()); };
  EXPECT_EQ(Module1::bijsnijden(tekst(venster->Text1[2])), "2200229");
  EXPECT_EQ(tekst(venster->Text3), "BH-0042");
  EXPECT_EQ(tekst(venster->Text4), "1968");
  EXPECT_EQ(tekst(venster->Text6), velden[2]);  // the recorded length is longer than the 5 between the nodes
  EXPECT_TRUE(std::regex_match(tekst(venster->Text1[7]), std::regex(R"(\d\d-\d\d-\d{4})")));
  // every BDD of the pipe, in tree order, and nothing else
  int bdd = 0;
  for (int i = 0; i < pijp->Count(); ++i)
    if (pijp->Item(i)->Text.find(": BDD") != std::string::npos || pijp->Item(i)->Text.find(":BDD") != std::string::npos) ++bdd;
  ASSERT_GT(bdd, 0);
  ASSERT_EQ(venster->Text10->rowCount(), bdd);
  EXPECT_EQ(v.o.dialogs().piepjes, bdd);
  for (int r = 0; r < bdd; ++r) {
    EXPECT_EQ(venster->Text10->item(r, 0)->text(), "BDD");
    EXPECT_TRUE(venster->Text10->item(r, 13)->text().isEmpty());
    EXPECT_FALSE(venster->Text10->item(r, 13)->flags() & Qt::ItemIsEditable);
  }
  // the first BDD from 1.68 to 11.49 m, measured from the begin node; its end mark has no row
  EXPECT_EQ(venster->Text10->item(0, 9)->text(), "1.68");
  EXPECT_EQ(venster->Text10->item(0, 10)->text(), "9.81");
  EXPECT_EQ(platform::unicode_naar_cp1252(venster->Text10->item(0, 12)->text()), Module1::bijsnijden(velden[0]));
  EXPECT_EQ(venster->Text10->item(1, 10)->text(), "");
  EXPECT_EQ(venster->Label11[10]->text(), "Lengte schade");
  EXPECT_EQ(venster->Text10->currentRow(), 0);

  // one observation without a measure: said, and listed all the same; the pipe not in the
  // drawing: the construction year red, the recorded length
  Beheer_Module1::beheernet_zetten({{0, 1}}, {{{"X1", "0", "0"}}, {{"X2", "3", "4"}}});
  platform::Knoop* geen_bdd = nullptr;
  for (int i = 0; i < pijp->Count() && !geen_bdd; ++i)
    if (pijp->Item(i)->Cells(1000).find("*WAAR") != std::string::npos && pijp->Item(i)->Text.find("BDD") == std::string::npos)
      geen_bdd = pijp->Item(i);
  ASSERT_NE(geen_bdd, nullptr);
  v.boom().SetSelected(geen_bdd->ItemId());
  v.o.dialogs().getoond.clear();
  waarneming_item->trigger();
  ASSERT_EQ(v.meldingen().size(), 1u);
  EXPECT_EQ(v.meldingen()[0], "Er is geen passende maatregel in de beslismatrix gevonden. Zelf een maatregel bepalen svp");
  ASSERT_EQ(venster->Text10->rowCount(), 1);
  EXPECT_EQ(tekst(venster->Text4), "");
  EXPECT_EQ(venster->Text4->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(tekst(venster->Text6), velden[2]);
}

// Every continuous defect the evaluation finds in a field file, measured from either end, is
// listed with its length and the node it was measured from, as the evaluation gives them.
TEST(FrmMaatregelBepalen, EveryContinuousDefectOfTheFieldFilesHasItsLengthAndNode) {
  int van_eind = 0;
  for (const std::string& bestand : testsupport::veldbestanden()) {
    SCOPED_TRACE(bestand);
    Advies v(bestand);
    Module1::state().beheermap = v.beheer;
    schrijf_bestand(v.beheer + "beslismatrix.txt", matrix());
    QAction* waarneming_item = v.frm.menu("mnu_waarneming_kavorint_maatregel_bepalen");
    platform::Knoop* top = v.boom().Top(0);
    for (int p = 0; p < top->Count(); ++p) {
      platform::Knoop* pijp = top->Item(p);
      if (pijp->Cells(1000).find("*RIOO") == std::string::npos) continue;
      v.boom().SetSelected(pijp->ItemId());
      const auto velden = v.strengvelden(pijp);
      // the evaluation's rows of this pipe, taken before any advice runs
      struct Verwacht {
        int id;
        std::string lengte, knoop;
      };
      std::vector<Verwacht> verwacht;
      for (const auto& rij : Module1::evaluatie().waarnemingentabel) {
        if (rij[8].is_leeg() || rij[0].getal() == rij[1].getal()) continue;
        const double cm = std::floor((rij[1].getal() - rij[0].getal()) * 100 + 1e-6);
        const std::string zijde = rij[13].tekst();
        verwacht.push_back({static_cast<int>(rij[8].getal()), platform::getal_tekst(cm / 100),
                            zijde == "1" ? Module1::bijsnijden(velden[0]) : zijde == "2" ? Module1::bijsnijden(velden[1]) : ""});
        if (zijde == "2") ++van_eind;
      }
      for (const Verwacht& w : verwacht) {
        v.boom().SetSelected(w.id);
        v.o.dialogs().getoond.clear();
        waarneming_item->trigger();
        frm_maatregel_bepalen* venster = Rapport::geladen_maatregel_bepalen();
        ASSERT_NE(venster, nullptr);
        ASSERT_EQ(venster->Text10->rowCount(), 1);
        const std::string caption = v.boom().ExtractNode(w.id)->Text;
        EXPECT_EQ(venster->Text10->item(0, 10)->text().toStdString(), w.lengte) << caption;
        EXPECT_EQ(platform::unicode_naar_cp1252(venster->Text10->item(0, 12)->text()), w.knoop) << caption;
        v.boom().SetSelected(pijp->ItemId());
      }
    }
  }
  // the repository's field files hold such defects measured from the end node
  EXPECT_GT(van_eind, 0);
}

}  // namespace
