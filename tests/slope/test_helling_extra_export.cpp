#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "slope/helling.h"
#include "slope/waterstand.h"

#if __has_include("slope/helling_extra.h")
#include "slope/helling_extra.h"
#else
#include <QAction>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/tekenbox.h"
#include "slope/forms/frm_helling.h"

class HellingExtra : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    auto& s = Module1::state();
    // The office's full program: the viewer function would refuse the edits.
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    map = omg.pad("kuil");
    std::filesystem::create_directories(map);
    for (const char* naam : {"kuil.RIB", "kuil.HEL"})
      std::filesystem::copy_file(std::string(KV_FIXTURES_DIR) + "/helling/" + naam, map + "/" + naam);
    if (const char* m = std::getenv("KAV_HELLING"); m && *m)
      uitvoer = m;
    else
      uitvoer = omg.pad("uitvoer");
    std::filesystem::create_directories(uitvoer);
    openen();
  }

  void TearDown() override {
    delete slope::venster();
    inspectie.reset();
  }

  // The inspection file in the folder opened anew, its first pipe selected, the viewer shown.
  void openen(const std::string& naam = "kuil.RIB") {
    delete slope::venster();
    inspectie = std::make_unique<Frm_inspectie>();
    auto& boom = inspectie->TreeView1->boom();
    ASSERT_TRUE(Inspectie::bestanden_openen(boom, {map, naam, {naam}}).geopend);
    platform::Knoop* wortel = boom.Top(0);
    ASSERT_TRUE(wortel && wortel->Count() >= 1);
    boom.SetSelected(wortel->Item(0)->ItemId());
    slope::menu_koppelen(*inspectie);
    inspectie->menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
    v = slope::venster();
    ASSERT_TRUE(v);
    v->Picture1->setFixedSize(800, 400);
  }

  // A file of the test copied into the output folder under `naam`; the copy's path.
  std::string bewaren(const std::string& bron, const std::string& naam) {
    const std::string doel = uitvoer + "/" + naam;
    std::filesystem::copy_file(bron, doel, std::filesystem::copy_options::overwrite_existing);
    return doel;
  }

  testsupport::Omgeving omg;
  std::string map;      // kuil.RIB and kuil.HEL
  std::string uitvoer;  // where `bewaren` puts its copies
  std::unique_ptr<Frm_inspectie> inspectie;
  frm_helling* v = nullptr;
};
#endif

namespace {

TEST_F(HellingExtra, TheWaterLevelsOfTheKuilGoToTheManagementFolder) {
  const std::string beheer = omg.pad("beheer");
  std::filesystem::create_directories(beheer);
  Module1::state().beheermap = beheer;
  // the right button released over "Alles printen"
  QMouseEvent los(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(v->Command5, &los);
  EXPECT_FALSE(Module1::state().met_max_waterstand);

  const std::string suf = bewaren(beheer + "/" + slope::kOpschotBestand, "opschot_kuil.suf");
  const std::string lijst = bewaren(beheer + "/" + slope::kMaximaleTopLijst, "maximale_top_kuil.txt");
  const auto regels = Module1::tekstregels(testsupport::lees_bestand(suf));
  ASSERT_EQ(regels.size(), 4u);
  ASSERT_EQ(regels[0].size(), 257u);
  const auto kop = slope::velden(regels[0], '|');
  const auto rib = Module1::tekstregels(testsupport::lees_bestand(map + "/kuil.RIB"));
  const auto rib_kop = slope::velden(rib[0], '|');
  EXPECT_EQ(kop[2], rib_kop[2]);
  EXPECT_EQ(kop[3], rib_kop[3]);
  EXPECT_EQ(regels[1].size(), 561u);
  EXPECT_EQ(regels[1].substr(0, 8), "*RIOO|P1");
  // the dip's water: a fifth of the pipe's height, then nothing
  for (int i : {2, 3}) {
    ASSERT_EQ(regels[static_cast<std::size_t>(i)].size(), 399u);
    EXPECT_EQ(regels[static_cast<std::size_t>(i)].substr(0, 6), "*WAAR|");
    EXPECT_EQ(slope::velden(regels[static_cast<std::size_t>(i)], '|')[6], "BDD");
  }
  EXPECT_NE(regels[2].find("|10             |25             |"), std::string::npos);
  EXPECT_NE(regels[3].find("|0              |10             |"), std::string::npos);
  EXPECT_EQ(testsupport::lees_bestand(lijst), "a\ta\t100\r\nK1\tK2\t 1\r\n");
}

}  // namespace
