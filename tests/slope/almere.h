#pragma once
// The Almere field file opened in the inspection window as the office opens it, for the viewer's
// tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testsupport.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/forms/boomweergave.h"
#include "slope/kantoor.h"

namespace {

using proef::Kantoor;

const std::string kAlmere = "224-4_DWA.rib";
inline bool almere_aanwezig() { return std::filesystem::exists(testsupport::veldmap() + "/" + kAlmere); }

// A copy of the Almere file opened in the inspection window, pipe 2200234 selected in the tree;
// its folder.
inline std::string almere_openen(testsupport::Omgeving& omg, Frm_inspectie& inspectie) {
  const std::string map = omg.pad("veld");
  testsupport::kopieer_veldbestand(kAlmere, map);
  auto& boom = inspectie.TreeView1->boom();
  EXPECT_TRUE(Inspectie::bestanden_openen(boom, {map, kAlmere, {kAlmere}}).geopend);
  platform::Knoop* wortel = boom.Top(0);
  for (int i = 0; wortel && i < wortel->Count(); ++i)
    if (wortel->Item(i)->Text.find("2200234") != std::string::npos) boom.SetSelected(wortel->Item(i)->ItemId());
  return map;
}

}  // namespace
