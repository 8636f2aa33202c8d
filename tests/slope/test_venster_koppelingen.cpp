// The viewer among the program's other windows: the inspection tree and the scanner's view when it
// is left or closed, the main window's shutdown, and the pipe report that prints its graphs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
#include "core/forms/mdiform1.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "platform/printer.h"
#include "platform/forms/bestandslijst.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "reports/forms/frm_tekst.h"
#include "reports/rapport_instellingen.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"
#include "slope/forms/frm_helling.h"
#include "slope/almere.h"

namespace {

// The pipe whose record the inspection window shows.
std::string huidige_streng() { return Module1::bijsnijden(Module1::records().riool_waarden[0]); }

// The viewer shows another pipe than the tree's; leaving it and closing it show the tree's row
// again and bring back the scanner's view it hid; while the program shuts down the tree is left alone.
TEST(HellingViewer, LeavingOrClosingShowsTheTreeRowAndTheScannerViewAgain) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  if (!almere_aanwezig()) GTEST_SKIP() << "no " << kAlmere;
  testsupport::kopieer_veldbestand("224-4_DWA.RMB", omg.pad("veld"));
  // The scanner's view outlives the windows: closing them at the end still reaches it.
  bool scanner = true;
  QMdiArea vlak;
  auto* inspectie = new Frm_inspectie;
  QMdiSubWindow* sub = vlak.addSubWindow(inspectie);
  vlak.resize(1200, 800);
  vlak.show();
  almere_openen(omg, *inspectie);
  auto& b = Module1::haken();
  b.rpp_view_zichtbaar = [&scanner] { return scanner; };
  b.rpp_view_zetten = [&scanner](bool aan) { scanner = aan; };
  slope::menu_koppelen(*inspectie);

  auto openen_op_andere_streng = [&] {
    inspectie->menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
    frm_helling* v = slope::venster();
    EXPECT_TRUE(v);
    if (!v) return v;
    v->List1_Click(0);
    Module1::records().riool_waarden[0] = "elders";  // another window's pipe
    return v;
  };
  frm_helling* v = openen_op_andere_streng();
  ASSERT_TRUE(v);
  EXPECT_FALSE(scanner);
  vlak.setActiveSubWindow(sub);
  EXPECT_EQ(huidige_streng(), "2200234");
  EXPECT_TRUE(scanner);

  v = openen_op_andere_streng();
  ASSERT_TRUE(v);
  v->stoppen->click();
  EXPECT_EQ(huidige_streng(), "2200234");

  v = openen_op_andere_streng();
  ASSERT_TRUE(v);
  Module1::state().afsluiten_bezig = true;
  v->stoppen->click();
  EXPECT_EQ(huidige_streng(), "elders");
}

// Each time the viewer becomes the active window again it lists the measurements anew, once also
// when the menu brings it up; "Sluiten" unloads it with its settings kept and stops the main
// window's layout; without an open file the activation unloads the viewer.
TEST(HellingViewer, ComingBackListsAnewAndSluitenUnloads) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  std::filesystem::create_directories(omg.pad("veld"));
  const std::string een = "*HELL,1\r\n1,1\r\n2,1\r\n3,2\r\n4,1\r\n";
  testsupport::schrijf_bestand(omg.pad("veld/X.HEL"), een);
  auto& s = Module1::state();
  s.huidig_inspectiebestand = omg.pad("veld/X.RIB");
  QMdiArea vlak;
  auto* inspectie = new Frm_inspectie;
  QMdiSubWindow* sub = vlak.addSubWindow(inspectie);
  vlak.resize(1200, 800);
  vlak.show();
  slope::menu_koppelen(*inspectie);
  QAction* menu = inspectie->menu("mnu_rapportage_hellinggrafiek_alle");

  menu->trigger();
  frm_helling* v = slope::venster();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->activaties, 1);
  EXPECT_EQ(v->List1->count(), 1);
  testsupport::schrijf_bestand(omg.pad("veld/X.HEL"), een + "*HELL,2\r\n1,1\r\n2,1\r\n3,1\r\n4,0\r\n");
  vlak.setActiveSubWindow(sub);
  EXPECT_EQ(v->List1->count(), 1);
  vlak.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
  EXPECT_EQ(v->activaties, 2);
  EXPECT_EQ(v->List1->count(), 2);
  menu->trigger();  // already the active window: listed once by the menu itself
  EXPECT_EQ(v->activaties, 3);

  s.opgestart = true;
  v->Text11->setText("0.07");
  v->stop->trigger();
  EXPECT_FALSE(s.opgestart);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_helling", "Helling_text11"), "0.07");
  EXPECT_FALSE(v->isVisible());
  QApplication::processEvents();
  // a closed viewer leaves no empty frame behind in the main window
  EXPECT_EQ(vlak.subWindowList(), QList<QMdiSubWindow*>{sub});


  menu->trigger();
  v = slope::venster();
  ASSERT_TRUE(v);
  vlak.setActiveSubWindow(sub);
  s.huidig_inspectiebestand.clear();
  auto& getoond = omg.dialogs().getoond;
  getoond.clear();
  vlak.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
  ASSERT_EQ(getoond.size(), 1u);
  EXPECT_EQ(getoond[0].tekst, Module1::melding(79));
  EXPECT_FALSE(v->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(vlak.subWindowList(), QList<QMdiSubWindow*>{sub});
}

// The main window's shutdown unloads the viewer as its own closing does: the settings kept.
TEST(HellingViewer, TheMainWindowsShutdownUnloadsTheViewer) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  omg.env["XDG_DATA_HOME"] = omg.pad("data");
  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  std::filesystem::create_directories(omg.pad("veld"));
  testsupport::schrijf_bestand(omg.pad("veld/X.HEL"), "*HELL,1\r\n1,1\r\n2,1\r\n3,2\r\n4,1\r\n");
  {
    MDIForm1 venster([] {
      auto* inspectie = new Frm_inspectie;
      slope::menu_koppelen(*inspectie);
      return inspectie;
    });
    ASSERT_TRUE(venster.laden(""));
    venster.show();
    Module1::state().huidig_inspectiebestand = omg.pad("veld/X.RIB");
    auto* inspectie = dynamic_cast<Frm_inspectie*>(venster.Frm_inspectie());
    ASSERT_TRUE(inspectie);
    inspectie->menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
    frm_helling* v = slope::venster();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->parentWidget()->parentWidget()->parentWidget(), venster.mdi());
    v->Text11->setText("0.07");
    venster.close();
    EXPECT_TRUE(Module1::state().afsluiten_bezig);
  }
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_helling", "Helling_text11"), "0.07");
  platform::printers_instellen(nullptr);
}

// The pipe report with "Ook hellinggrafiek printen": the graph page follows the pipe's pages in
// the one job, numbered on, with its contents entry; the sheet's "Hellinggrafiek" shows the viewer.
TEST(HellingViewer, ThePipeReportPrintsTheGraphAfterThePipe) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  rapport_instellen();
  const std::string map = omg.pad("kuil");
  proef::kuil_kopieren(map);
  Module1::state().programmafunctie = "inspecteren";
  Module1::recordtabellen_laden();
  Frm_inspectie inspectie;
  inspectie.bestandslijst_tonen(map);
  ASSERT_TRUE(inspectie.File1->kies("kuil.RIB"));
  inspectie.menu("Mnu_open_rapport")->trigger();
  auto& boom = inspectie.TreeView1->boom();
  ASSERT_TRUE(boom.Top(0) && boom.Top(0)->Count() == 1);
  boom.SetSelected(boom.Top(0)->Item(0)->ItemId());
  // wired as the program wires them
  Rapport::strengrapport_koppelen(inspectie);
  Rapport::paginahaken_installeren();
  auto& haken = Rapport::strengrapporthaken();
  haken.hellingbestand_aanwezig = [] { return slope::hellingbestand_aanwezig(); };
  haken.hellinggrafiek_afdrukken = [&inspectie](const Rapport::Strengrapporthaken::Helling& h, bool eerste) {
    slope::hellinggrafiek_afdrukken(inspectie, h.opschot, h.vaste_schaal, eerste, h.tabel);
  };
  haken.hellingviewer_tonen = [&inspectie] { slope::tonen(inspectie); };
  inspectie.menu("mnu_rapportage_inspectierapport")->trigger();
  frm_tekst* blad = Rapport::geladen_strengblad();
  ASSERT_TRUE(blad);
  for (QWidget* w : std::vector<QWidget*>{blad->Check1[2], blad->Check1[3], blad->Check2, blad->Check5, blad->Option4[0],
                                          blad->Option4[1], blad->commsetup})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  blad->Check1[0]->setChecked(true);
  blad->Check1[2]->setChecked(true);
  blad->Check2->setChecked(false);
  ASSERT_TRUE(Module1::inhoudspagina_start("10", "", "Inhoud"));
  const std::string kop = testsupport::lees_bestand(Module1::rapportbestand("inhoud.tmp"));
  Module1::haken().inhoudsopgave = [] { return true; };

  const std::string pdf = testsupport::pdf_pad(omg.map(), "rapport_kuil.pdf");
  platform::printer().job_openen(platform::Afdrukdoel{{}, pdf});
  Rapport::uitvoer().pagina_teller = 1;
  blad->Command2->click();
  EXPECT_FALSE(platform::printer().job_open());
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_GE(paginas.size(), 2u);
  const int graaf = static_cast<int>(paginas.size());
  for (int i = 0; i + 1 < graaf; ++i) EXPECT_EQ(paginas[static_cast<std::size_t>(i)].tekst().find("D I E P T E M E T I N G"), std::string::npos);
  const std::string laatste = paginas.back().tekst();
  EXPECT_NE(laatste.find("RIOOL_ID : P1"), std::string::npos);
  EXPECT_NE(laatste.find("- " + std::to_string(graaf) + " -"), std::string::npos) << laatste;
  EXPECT_EQ(laatste.find("Opschot 0 - 5% buishoogte"), std::string::npos);  // "Opschot tekenen" off: no legend
  EXPECT_EQ(Rapport::uitvoer().pagina_teller, graaf + 1);
  EXPECT_EQ(testsupport::lees_bestand(Module1::rapportbestand("inhoud.tmp")),
            kop + Module1::inhoudsregel(",,Lengteprofiel,", graaf) + "\r\n");

  // "Hellinggrafiek" shows the viewer
  if (frm_helling* v = slope::venster()) v->close();
  QApplication::processEvents();
  blad->commsetup->click();
  EXPECT_TRUE(slope::venster() && slope::venster()->isVisible());
}

// In a batch of several reports in one job the activation lists nothing and puts the window out
// of sight; the pipe report's first graph lists the measurements once itself.
TEST(HellingViewer, InABatchTheActivationListsNothingAndHidesBelowTheScreen) {
  Kantoor kantoor;
  auto& omg = kantoor.omg;
  std::filesystem::create_directories(omg.pad("veld"));
  testsupport::schrijf_bestand(omg.pad("veld/X.HEL"), "*HELL,1\r\n1,1\r\n2,1\r\n3,2\r\n4,1\r\n*HELL,2\r\n1,1\r\n2,1\r\n3,1\r\n4,0\r\n");
  auto& s = Module1::state();
  s.huidig_inspectiebestand = omg.pad("veld/X.RIB");
  s.overzicht_keuze = 99;
  Frm_inspectie inspectie;
  frm_helling v(inspectie);
  v.show();
  v.Form_Activate();
  EXPECT_EQ(v.List1->count(), 0);
  EXPECT_TRUE(omg.dialogs().getoond.empty());
  EXPECT_GE(v.y(), v.screen()->geometry().height());
  v.metingen_lezen();
  EXPECT_EQ(v.List1->count(), 2);
}

}  // namespace
