#pragma once
// A copy of a field file opened in the inspection window as the user opens it (the window's own
// load, with its start questions, is not run): the file list picks it and "Open rapport" opens it.
#include <filesystem>
#include <string>

#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"

#include <QAction>

struct GeopendVenster {
  testsupport::Omgeving o;
  std::string map = o.pad("veld");
  std::string pad;
  std::string voor;  // the file's bytes before the test
  Frm_inspectie frm;

  // `bestand`: a name in the repository's field folder or a full path. `mapnaam`: the folder the
  // copy lies in, as the file system names it.
  explicit GeopendVenster(const std::string& functie = "inspecteren", const std::string& bestand = "224-4_DWA.rib",
                          const std::string& mapnaam = "veld") {
    map = o.pad(mapnaam);
    platform::programmamap_instellen(KV_DATA_DIR);
    auto& s = Module1::state();
    s.programmafunctie = functie;
    s.sufrib21 = true;
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    pad = testsupport::kopieer_veldbestand(bestand, map);
    voor = testsupport::lees_bestand(pad);
    frm.bestandslijst_tonen(map);
    EXPECT_TRUE(frm.File1->kies(std::filesystem::path(pad).filename().string()));
    frm.menu("Mnu_open_rapport")->trigger();
    frm.resize(1200, 800);
  }
  platform::Boom& boom() { return frm.TreeView1->boom(); }
  // The row of a pipe or manhole by its ID.
  platform::Knoop* rij(const std::string& id) {
    platform::Knoop* bestand = boom().Top(0);
    for (int i = 0; i < bestand->Count(); ++i)
      if (Module1::bijsnijden(Module1::splitsen(bestand->Item(i)->Cells(1000).substr(265), '|')[1]) == id)
        return bestand->Item(i);
    return nullptr;
  }
};
