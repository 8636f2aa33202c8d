#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <string>

#include "../inspection/geopend_venster.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "rapport_instellingen.h"
#include "reports/forms/schade_actie.h"
#include "reports/schadeverslag.h"

namespace {

TEST(FrmSchadeActie, ThePipePopupListsItsDamagesAndOnScreenStopsAtNo) {
  GeopendVenster v("kavorint");
  rapport_instellen();
  Rapport::schade_actie_koppelen(v.frm);
  QAction* item = v.frm.menu("mnu_streng_kavorint_raparatie_advies");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());

  // the first pipe with three damages to report
  platform::Knoop* bestand = v.boom().Top(0);
  QListWidget* lijst = nullptr;
  platform::Knoop* streng = nullptr;
  for (int i = 0; i < bestand->Count() && !streng; ++i) {
    platform::Knoop* k = bestand->Item(i);
    if (k->Cells(1000).find("*RIOO|") != 265) continue;
    v.boom().SetSelected(k->ItemId());
    item->trigger();
    QWidget* venster = Rapport::schade_actie_venster();
    ASSERT_NE(venster, nullptr);
    EXPECT_TRUE(venster->isVisible());
    lijst = venster->findChild<QListWidget*>("List1");
    ASSERT_NE(lijst, nullptr);
    if (lijst->count() >= 3) streng = k;
  }
  ASSERT_NE(streng, nullptr);
  EXPECT_TRUE(lijst->selectedItems().isEmpty());
  // each entry is its observation's line one character short, of a code that calls for a decision
  int w = 0;
  for (int r = 0; r < lijst->count(); ++r) {
    const std::string entry = platform::unicode_naar_cp1252(lijst->item(r)->text());
    EXPECT_TRUE(Rapport::schade_hoofdcode(Module1::splitsen(entry, '|')[6])) << entry;
    while (w < streng->Count() && Module1::regel_uit_tekst(streng->Item(w)->Cells(1000)).find(entry.substr(0, 60)) != 0) ++w;
    ASSERT_LT(w, streng->Count()) << entry;
    EXPECT_EQ(entry.size() + 1, Module1::regel_uit_tekst(streng->Item(w)->Cells(1000)).size());
  }

  // three selected on screen: one "Doorgaan?" after the first sheet, No ends the run
  for (int r = 0; r < 3; ++r) lijst->item(r)->setSelected(true);
  v.o.dialogs().getoond.clear();
  v.o.dialogs().antwoorden = {platform::vbNo};
  Rapport::schade_actie_venster()->findChild<QPushButton*>("Command1_0")->click();
  EXPECT_EQ(v.o.dialogs().teksten(), std::vector<std::string>{"Doorgaan?"});

  // the file list's left click with Ctrl+Alt shows the window again
  Rapport::schade_actie_venster()->hide();
  const int piepjes = v.o.dialogs().piepjes;
  v.frm.File1_MouseDown(1, 6, 0, 0);
  EXPECT_EQ(v.o.dialogs().piepjes, piepjes + 1);
  EXPECT_TRUE(Rapport::schade_actie_venster()->isVisible());
}

}  // namespace
