#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

#include "common/testsupport.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/tekenbox.h"
#include "slope/forms/frm_helling.h"

namespace {

TEST(HellingVenster, WithoutAnOpenFileTheMenuSaysSo) {
  testsupport::Omgeving omg;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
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

TEST(HellingVenster, AllGraphsDrawsTheSelectedPipe) {
  testsupport::Omgeving omg;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  const std::string naam = "224-4_DWA.rib";
  if (!std::filesystem::exists(testsupport::veldmap() + "/" + naam)) GTEST_SKIP() << "no " << naam;
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;
  const std::string map = omg.pad("veld");
  testsupport::kopieer_veldbestand(naam, map);
  testsupport::kopieer_veldbestand("224-4_DWA.RMB", map);
  Frm_inspectie inspectie;
  auto& boom = inspectie.TreeView1->boom();
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {map, naam, {naam}}).geopend);
  platform::Knoop* wortel = boom.Top(0);
  for (int i = 0; i < wortel->Count(); ++i)
    if (wortel->Item(i)->Text.find("2200234") != std::string::npos) boom.SetSelected(wortel->Item(i)->ItemId());
  slope::menu_koppelen(inspectie);
  inspectie.menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
  frm_helling* v = slope::venster();
  ASSERT_TRUE(v);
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
  emit v->Picture1->MouseUp(1, v->helling().linker_marge + v->helling().schaal_x * 20, 100);
  ASSERT_FALSE(omg.dialogs().getoond.empty());
  EXPECT_NE(omg.dialogs().getoond.back().tekst.find("Topje:"), std::string::npos);
}

}  // namespace
