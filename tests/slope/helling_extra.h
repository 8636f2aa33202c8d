#pragma once
// The viewer opened on the kuil: a pipe P1 of 10 m from K1 to K2 (inverts 1.00 and 1.00) whose
// bottom dips in its middle, measured in 100 samples. Each test gets its own copies of kuil.RIB
// and kuil.HEL in a temporary folder, the file opened in the inspection window with P1 selected,
// and the viewer shown through "Alle grafieken" on a picture box of 12,000 x 6,000 twips.
//
// What a test makes for a person to look at it copies with `bewaren` into the folder that
// KAV_HELLING names (a folder of the test's own when it is not set).
#include <gtest/gtest.h>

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
