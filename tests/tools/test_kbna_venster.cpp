/*
 * Drives the drawing converter's window through its own controls and handlers, with every dialog
 * scripted, and checks what the user sees, what lands on disk and what is kept in the settings. A
 * test first builds a Venster, then prepares sources, settings or a hand-off file, and only then
 * creates the frmMain, because the window acts on these while it is being constructed. Paths for
 * the save dialog are queued in invoer and answers to questions in antwoorden before the press
 * that uses them. What was shown is read back afterwards from getoond. The last test loads the
 * converter as a component instead, without a window.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "platform/bestandsbrowser.h"
#include "platform/componenten.h"
#include "platform/conversie.h"
#include "platform/forms/mappenboom.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "tools/dxf_lezen.h"
#include "tools/kb_naar_acad/forms/frm_main.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// One tab-separated record ended by CRLF. Drawn together with kPut it gives exactly four entities,
// LINE, TEXT, TEXT and CIRCLE, so a change in either constant changes the list that the first test
// compares.
const std::string kStreng = "0\t0\t30\t40\t3\tRiool\t300\t1\tPVC\t7\tL\t1\t\t2\tO\t2\t\t4\tT\t1\t\t\t\t\tA\tB\r\n";
const std::string kPut = "0\t0\t5\tPut\t2\t7\tA\t1\tN\t1\t\t2\tB\t1\tV\t1\t2\r\n";
const std::string kGeenBronnen = "Er zijn in de aangegeven lokatie geen bronbestanden gevonden!";

// Must exist before the window: it points the component folder at prog, where the hand-off file
// dxf.tmp is looked for, and loads the message texts that the tests compare. The path in bron ends
// in a slash because the label and the BronLokatie setting hold the folder that way.
struct Venster {
  testsupport::Omgeving omgeving;
  std::string bron;
  Venster() {
    platform::componentenmap_instellen(omgeving.pad("prog"));
    testsupport::programmameldingen_laden();
    bron = omgeving.pad("bron/");
    std::filesystem::create_directories(bron);
  }
  // Either file can be left out to get a folder that lacks a required source. A later call with
  // the defaults completes that same folder.
  void bronnen(bool strengen = true, bool putten = true) {
    if (strengen) schrijf_bestand(bron + "tekening_strengen.txt", kStreng);
    if (putten) schrijf_bestand(bron + "tekening_putten.txt", kPut);
  }
  std::vector<std::string> teksten() { return omgeving.dialogs().teksten(); }
};

TEST(KbnaVenster, VinkjeEnOntbrekendBestand) {
  Venster v;
  v.bronnen(false, true);
  kb_naar_acad::frmMain f;
  EXPECT_TRUE(f.Label1->text().isEmpty());
  f.FolderTreeview1->setSelectedFolder(v.omgeving.pad("bron"));
  EXPECT_EQ(f.Label1->text().toStdString(), v.bron);
  EXPECT_EQ(platform::GetSetting("KbnA", "Instellingen", "BronLokatie"), v.bron);
  EXPECT_TRUE(f.Image1->isHidden());
  f.Command1->click();
  EXPECT_EQ(v.teksten(), std::vector<std::string>{kGeenBronnen});
  EXPECT_TRUE(v.omgeving.dialogs().getoond.at(0).titel == "KbnA");

  // With both files the tick shows; the bare folder stands for the absent legend.
  v.bronnen();
  // The sources were completed after the window last looked at this folder, so the handler has to
  // run again before the tick can appear.
  f.FolderTreeview1_FolderChange(v.omgeving.pad("bron"));
  EXPECT_FALSE(f.Image1->isHidden());
  EXPECT_TRUE(f.bronbestanden_gevonden());
  // The path is what the save dialog will return, so it has to be queued before the click.
  v.omgeving.dialogs().invoer.push_back(v.omgeving.pad("uit.dxf"));
  f.Command1->click();
  EXPECT_EQ(v.teksten().back(), v.omgeving.pad("uit.dxf") + " is gemaakt!");
  EXPECT_EQ(dxf_test::soorten(dxf_test::records(lees_bestand(v.omgeving.pad("uit.dxf")))),
            (std::vector<std::string>{"LINE 3", "TEXT 7", "TEXT 1", "CIRCLE 3"}));

  // The desktop root stands for the user's desktop folder.
  std::filesystem::create_directories(v.omgeving.pad("bureau"));
  // Replaces the lookup of special folders: only the desktop code gives a path, any other code
  // gives an empty one. The new folder holds no sources, so the tick must go out again.
  platform::speciale_mappen_instellen([&v](int n) { return n == platform::kBureaublad ? v.omgeving.pad("bureau") : ""; });
  f.FolderTreeview1_FolderChange(v.omgeving.pad("bureau"));
  EXPECT_EQ(f.Label1->text().toStdString(), v.omgeving.pad("bureau/"));
  EXPECT_TRUE(f.Image1->isHidden());
}

TEST(KbnaVenster, OverdrachtMetVoorgesteldeNaam) {
  Venster v;
  v.bronnen();
  // The first line names the source folder, the second the file name to propose. The window takes
  // this up during construction, so the target is queued before it is created and no button is
  // pressed.
  schrijf_bestand(v.omgeving.pad("prog/dxf.tmp"), v.omgeving.pad("bron") + "\r\nplan.dxf\r\n");
  const std::string doel = v.omgeving.pad("uit/plan.dxf");
  std::filesystem::create_directories(v.omgeving.pad("uit"));
  v.omgeving.dialogs().invoer.push_back(doel);
  kb_naar_acad::frmMain f;
  // A reference, so the counts further down include dialogs shown later: three after the hand-off,
  // then five once the save dialog and the overwrite question have been added.
  const auto& g = v.omgeving.dialogs().getoond;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].soort, "save");
  EXPECT_EQ(g[0].tekst, "plan.dxf");
  EXPECT_EQ(g[1].tekst, "Klaar!");
  EXPECT_EQ(g[2].tekst, doel + " is gemaakt!");
  EXPECT_FALSE(std::filesystem::exists(v.omgeving.pad("prog/dxf.tmp")));
  EXPECT_EQ(f.Label1->text().toStdString(), v.bron);
  EXPECT_EQ(platform::GetSetting("KbnA", "Instellingen", "DoelLokatie"), doel);

  // The next press proposes the name again in the last target's folder; an existing target is
  // asked about, and No leaves everything as it was.
  const std::string oud = lees_bestand(doel);
  v.omgeving.dialogs().invoer.push_back(v.omgeving.pad("uit/plan.dxf"));
  v.omgeving.dialogs().antwoorden.push_back(platform::vbNo);
  // Different content in the target makes both answers visible: after No it still reads "oud",
  // after Yes it equals the bytes of the first drawing again.
  schrijf_bestand(doel, "oud");
  f.Command1->click();
  ASSERT_EQ(g.size(), 5u);
  EXPECT_EQ(g[3].tekst, v.omgeving.pad("uit/plan.dxf"));
  EXPECT_EQ(g[4].tekst, "plan.dxf bestaat al! Overschrijven?");
  EXPECT_EQ(lees_bestand(doel), "oud");
  v.omgeving.dialogs().invoer.push_back(doel);
  v.omgeving.dialogs().antwoorden.push_back(platform::vbYes);
  f.Command1->click();
  EXPECT_EQ(lees_bestand(doel), oud);
  EXPECT_EQ(v.teksten().back(), doel + " is gemaakt!");

  // A cancelled dialog does nothing.
  const size_t n = g.size();
  // With no path left in the queue the save dialog counts as cancelled, so just that one dialog is
  // added and no message follows.
  f.Command1->click();
  EXPECT_EQ(g.size(), n + 1);
}

TEST(KbnaVenster, OverdrachtZonderBruikbareMap) {
  {
    // one line, a folder lacking a required file: the message, and the file is consumed
    Venster v;
    v.bronnen(true, false);
    schrijf_bestand(v.omgeving.pad("prog/dxf.tmp"), v.omgeving.pad("bron"));
    kb_naar_acad::frmMain f;
    EXPECT_EQ(v.teksten(), std::vector<std::string>{kGeenBronnen});
    EXPECT_FALSE(std::filesystem::exists(v.omgeving.pad("prog/dxf.tmp")));
  }
  {
    // a missing folder: nothing opens and the file stays
    Venster v;
    schrijf_bestand(v.omgeving.pad("prog/dxf.tmp"), v.omgeving.pad("weg") + "\r\nx.dxf\r\n");
    kb_naar_acad::frmMain f;
    EXPECT_TRUE(v.teksten().empty());
    EXPECT_TRUE(std::filesystem::exists(v.omgeving.pad("prog/dxf.tmp")));
  }
}

// A hand-off that is no file to take (a pipe nobody writes, a folder, a device, a gigabyte of
// zeros) holds the window's opening up for no moment: it opens at once with the message that
// names it, and leaves it where it is.
TEST(KbnaVenster, EenOverdrachtDieGeenBestandIsGeeftMeteenEenMelding) {
  struct Geval {
    const char* naam;
    std::function<void(const std::string&)> maken;
    int melding;  // after the path
  };
  // Each entry would trap a plain read: opening a pipe blocks until a writer comes, /dev/zero
  // never ends, and the last file is refused for its size. An ASSERT inside maken leaves only that
  // lambda, not the test.
  const Geval gevallen[] = {
      {"pijp", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, Module1::kGeenGewoonBestand},
      {"map", [](const std::string& p) { std::filesystem::create_directory(p); }, Module1::kGeenGewoonBestand},
      {"apparaat", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, Module1::kGeenGewoonBestand},
      {"gigabyte nullen",
       [](const std::string& p) {
         // The file must exist before it can be resized. Growing it to 1073741824 bytes reads back
         // as zeros without writing them out.
         schrijf_bestand(p, "");
         std::filesystem::resize_file(p, std::uintmax_t{1} << 30);
       },
       Module1::kTeGrootBestand},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // A fresh environment for each case, so the entry left at dxf.tmp by one case cannot get in
    // the way of the next.
    Venster v;
    // The sources are complete, so the single message expected can only be about the hand-off.
    v.bronnen();
    std::filesystem::create_directories(v.omgeving.pad("prog"));
    const std::string pad = v.omgeving.pad("prog/dxf.tmp");
    g.maken(pad);
    const auto begin = std::chrono::steady_clock::now();
    kb_naar_acad::frmMain f;
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_EQ(v.teksten(), std::vector<std::string>{pad + Module1::schermmelding(g.melding)});
    // symlink_status looks at the entry itself and does not follow it, so for the device the check
    // is that the link is still there.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(pad)));
  }
}

TEST(KbnaVenster, MislukteTekeningEnTesttekening) {
  Venster v;
  v.bronnen();
  // Without a hand-off file the window opens on the folder kept in the settings, which is why this
  // is saved before it is created.
  platform::SaveSetting("KbnA", "Instellingen", "BronLokatie", v.bron);
  kb_naar_acad::frmMain f;
  EXPECT_EQ(f.Label1->text().toStdString(), v.bron);
  EXPECT_TRUE(f.bronbestanden_gevonden());
  // a target whose folder is gone: the failure shows instead of " is gemaakt!"
  v.omgeving.dialogs().invoer.push_back(v.omgeving.pad("weg/x.dxf"));
  // Two dialogs are expected: the save dialog and then the critical message naming the missing
  // folder. The button must be usable again after the failure.
  f.Command1->click();
  ASSERT_EQ(v.teksten().size(), 2u);
  EXPECT_NE(v.teksten()[1].find("weg"), std::string::npos);
  EXPECT_EQ(v.omgeving.dialogs().getoond[1].stijl, platform::vbCritical);
  EXPECT_TRUE(f.Command1->isEnabled());

  // The test drawing needs no queued path: it goes to a fixed name in the tmp folder and holds a
  // single line.
  f.Command2->click();
  EXPECT_EQ(v.teksten().back(), v.omgeving.pad("tmp/test.dxf") + " is gemaakt!");
  EXPECT_EQ(dxf_test::soorten(dxf_test::records(lees_bestand(v.omgeving.pad("tmp/test.dxf")))),
            std::vector<std::string>{"LINE 3"});
}

TEST(KbnaVenster, Indeling) {
  Venster v;
  kb_naar_acad::frmMain f;
  // Qt holds back resize events for a hidden widget until it is shown, so the layout can be
  // checked right after each resize only when the window is visible.
  f.show();
  f.resize(500, 400);
  EXPECT_EQ(f.FolderTreeview1->width(), 500);
  EXPECT_EQ(f.FolderTreeview1->y(), f.Picture2->height());
  EXPECT_EQ(f.Picture1->y(), f.FolderTreeview1->y() + f.FolderTreeview1->height());
  EXPECT_EQ(f.FolderTreeview1->height(), 400 - 2 * f.Command1->height() - f.Picture1->height() - f.Picture2->height());
  // The button keeps 4 pixels from the right edge and the tick 6: at a width of 500 they end at
  // 496 and 494, and at 120 the button ends at 116.
  EXPECT_EQ(f.Command1->x() + f.Command1->width(), 500 - 4);
  EXPECT_EQ(f.Image1->x() + f.Image1->width(), 500 - 6);
  // too small for the tree: it keeps its height, the rest still follows
  const int boom = f.FolderTreeview1->height();
  f.resize(120, 30);
  EXPECT_EQ(f.FolderTreeview1->height(), boom);
  EXPECT_EQ(f.Command1->x(), 120 - f.Command1->width() - 4);
}

// The component beside the program, as another program creates it.
TEST(KbnaVenster, Component) {
  testsupport::Omgeving omgeving;
  platform::componentenmap_instellen(KV_BIN_DIR);
  // Fixes the decimal sign to a comma, so the component's answer below does not depend on the
  // machine's own locale.
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
  std::string waarom;
  // The cast gives null both when nothing was created and when the object has another type; waarom
  // is printed with the failure.
  const auto c = std::dynamic_pointer_cast<platform::clsKBnaarDXF>(
      platform::component_maken("KB_naar_Acad.clsKBnaarDXF", &waarom));
  ASSERT_NE(c, nullptr) << waarom;
  EXPECT_EQ(c->GetUserLocaleInfo(0, 14), ",");
  c->SchrijfTest();
  EXPECT_TRUE(std::filesystem::exists(omgeving.pad("tmp/test.dxf")));
  // A class name the library does not offer gives null; the reason argument may be omitted.
  EXPECT_EQ(platform::component_maken("KB_naar_Acad.Anders"), nullptr);
}

}  // namespace
