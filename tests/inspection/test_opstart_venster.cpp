#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/forms/formulieren.h"
#include "core/forms/mdiform1.h"
#include "core/module1.h"
#include "core/meldingen.h"
#include "core/tabellen.h"
#include "inspection/forms/frm_inspectie.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/boomweergave.h"
#include "platform/folders.h"
#include "platform/printers.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QTabBar>
#include <QDialog>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QElapsedTimer>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <filesystem>
#include <functional>
#include <memory>

// The start's box comes before the printers are asked for: the print layer loads its
// system's libraries on its first question, a large part of the start, which the crew then waits
// for before the box. The program's printer is still taken before the start ends, as the default
// printer; a printer the crew chose at a later start than the default is still the one in force.
TEST(MainWindow, AsksThePrintersAfterTheStartsFirstBox) {
  testsupport::Omgeving o;
  o.env["XDG_DATA_HOME"] = o.pad("data");
  // per question for the printers: whether the start's own box (the standard and version it
  // starts in, OK or Cancel) was shown before it
  std::vector<bool> na_startvraag;
  const std::string startvraag = Module1::schermmelding(126) + "\n" + Module1::schermmelding(127);
  platform::printers_instellen([&] {
    bool gezien = false;
    for (const auto& d : o.dialogs().getoond) gezien = gezien || d.tekst.find(startvraag) != std::string::npos;
    na_startvraag.push_back(gezien);
    return platform::PrinterOverzicht{{"Kantoor", "Werkplaats", platform::kPdfPrinter}, "Kantoor"};
  });
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "printernaam", "Werkplaats");
  MDIForm1 venster([] { return new Frm_inspectie; });
  ASSERT_TRUE(venster.laden(""));
  ASSERT_FALSE(o.dialogs().getoond.empty());
  ASSERT_FALSE(na_startvraag.empty());
  EXPECT_TRUE(na_startvraag.front()) << "the printers were asked for before the start's first box";
  EXPECT_TRUE(Module1::state().printer_aanwezig);
  EXPECT_EQ(Module1::state().printer_object, "Werkplaats");
}

TEST(MainWindow, StartsWithTheInspectionWindowAndRecordsTheStart) {
  testsupport::Omgeving o;
  o.env["XDG_DATA_HOME"] = o.pad("data");
  platform::printers_instellen([] { return platform::PrinterOverzicht{{"Kantoor", platform::kPdfPrinter}, "Kantoor"}; });
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Opstart_wijdte", "800");  // too narrow: screen width
  {
    MDIForm1 venster([] { return new Frm_inspectie; });
    ASSERT_TRUE(venster.laden(""));
    venster.show();
    QApplication::processEvents();
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "MDIform", "Gestart"), "1");
    EXPECT_TRUE(Module1::state().opgestart);
    // the program's printer is taken once the frame shows, before anything can print
    EXPECT_TRUE(Module1::state().printer_aanwezig);
    EXPECT_EQ(Module1::state().printer_object, "Kantoor");
    EXPECT_EQ(Module1::tabellen().codelijsten_riool[10][0].code, "A");  // pick lists loaded at start
    auto* frm = dynamic_cast<Frm_inspectie*>(venster.Frm_inspectie());
    ASSERT_NE(frm, nullptr);
    EXPECT_NE(venster.findChild<QTreeView*>("TreeView1"), nullptr);
    EXPECT_NE(venster.findChild<QWidget*>("Frame8_2"), nullptr);
    EXPECT_EQ(Beheer_Module1::aantal_formulieren_met_naam("FRM_INSPECTIE"), 1);
    EXPECT_EQ(Beheer_Module1::aantal_formulieren_met_naam("frm_helling"), 0);

    // a layout keeps the chosen tab and puts the tree in the left 40 %
    Module1::state().huidig_inspectiebestand = o.pad("a.suf");
    frm->TreeView1->boom().Add(o.pad("a.suf"));
    frm->tab_kiezen(2);
    venster.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(frm->huidige_tab(), 2);
    const int frame_w = frm->Frame8[2]->width();
    EXPECT_NEAR(frm->TreeView1->width(), frame_w * 0.4, 2);
    EXPECT_NEAR(frm->Picture2->x(), frm->TreeView1->width(), 1);
    // saved as the next start applies it: the frame's position, the inner size
    venster.move(40, 60);
    venster.resize(1010, 700);
    QApplication::processEvents();
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Opstart_links"), std::to_string(venster.x() * 15));
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Opstart_boven"), std::to_string(venster.y() * 15));
    EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Opstart_wijdte"), std::to_string(venster.width() * 15));

    // a click on the empty frame brings a hidden inspection window back; a drop there only beeps
    auto* sub = venster.mdi()->subWindowList().at(0);
    sub->showMinimized();
    sub->hide();
    QMouseEvent klik(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(venster.mdi()->viewport(), &klik);
    EXPECT_TRUE(sub->isVisible());
    EXPECT_FALSE(sub->isMinimized());
    QMimeData gegevens;
    QDragEnterEvent binnen(QPoint(5, 5), Qt::CopyAction, &gegevens, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.mdi()->viewport(), &binnen);
    EXPECT_TRUE(binnen.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &gegevens, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.mdi()->viewport(), &drop);
    EXPECT_EQ(o.dialogs().piepjes, 1);

    venster.close();
    EXPECT_TRUE(Module1::state().afsluiten_bezig);
    EXPECT_FALSE(Module1::state().opgestart);
  }
  platform::printers_instellen(nullptr);
}

namespace {

// The main window started as the program starts it, with a copy of a field file opened through
// the file list and an observation of it opened for editing, as a double click opens it, or a new
// observation of its pipe begun, as Space begins it (the distance typed by hand).
struct InvoerInHoofdvenster {
  testsupport::Omgeving o;
  std::string map = o.pad("veld");
  std::string pad;
  std::string voor_invoer;  // the file's bytes before the entry began
  std::string voor;         // and once the entry runs
  std::unique_ptr<MDIForm1> venster;
  Frm_inspectie* frm = nullptr;

  explicit InvoerInHoofdvenster(bool nieuw = false) {
    o.env["XDG_DATA_HOME"] = o.pad("data");
    platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
    std::filesystem::create_directories(map);
    pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", map);
    venster = std::make_unique<MDIForm1>([] { return new Frm_inspectie; });
    if (!venster->laden("")) return;
    venster->show();
    QApplication::processEvents();
    frm = dynamic_cast<Frm_inspectie*>(venster->Frm_inspectie());
    if (!frm) return;
    // as the start's questions leave it for a SUF-RIB 2.1 file under NEN 3399
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    s.inspectiesysteem = 0;
    frm->bestandslijst_tonen(map);
    EXPECT_TRUE(frm->File1->kies("224-4_DWA.rib"));
    frm->menu("Mnu_open_rapport")->trigger();
    platform::Boom& boom = frm->TreeView1->boom();
    platform::Knoop* bestand = boom.Top(0);
    platform::Knoop* pijp = nullptr;
    for (int i = 0; bestand && i < bestand->Count() && !pijp; ++i)
      if (bestand->Item(i)->Cells(1000).substr(265).rfind("*RIOO|2200231", 0) == 0) pijp = bestand->Item(i);
    if (!pijp) return;
    frm->TreeView1_NodeClick(pijp);
    if (pijp->Count() == 0) return;
    voor_invoer = testsupport::lees_bestand(pad);
    if (nieuw) {
      // the program's own texts and code tables, as the entry's window needs them
      platform::programmamap_instellen(KV_DATA_DIR);
      Module1::meldingen_laden();
      Module1::recordtabellen_laden();
      boom.SetSelected(pijp->ItemId());
      o.dialogs().invoer = {"1.5"};
      // no digital recording to ask about
      frm->Picture3->hide();
      frm->menu("mnu_streng_nieuwe_waarneming")->trigger();
    } else {
      boom.SetSelected(pijp->Item(0)->ItemId());
      frm->Mnu_waarneming_bewerken_Click();
    }
    QApplication::processEvents();
    voor = testsupport::lees_bestand(pad);
  }
  ~InvoerInHoofdvenster() {
    venster.reset();
    platform::printers_instellen(nullptr);
  }
  bool invoer_loopt() const {
    return frm_waar_data::venster() && frm_waar_data::venster()->isVisible() && Module1::state().waarneming_invoer_bezig;
  }
  // Runs the program's own loop as its start does, with `sluiten` done once it runs; the loop's
  // outcome, or -1 when the program was still running after a few seconds.
  static int programma_draaien(const std::function<void()>& sluiten) {
    QTimer::singleShot(0, sluiten);
    QTimer wachter;
    wachter.setSingleShot(true);
    QObject::connect(&wachter, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    wachter.start(5000);
    return QApplication::exec();
  }
};

}  // namespace

// The main window's caption is the open file's name, whatever the window's timers do: the
// distance poll, the recording counters and the reminder of continuous defects, open or not.
TEST(MainWindow, TheCaptionStaysTheOpenFilesNameWhileTheTimersRun) {
  testsupport::Omgeving o;
  o.env["XDG_DATA_HOME"] = o.pad("data");
  platform::printers_instellen([] { return platform::PrinterOverzicht{}; });
  const std::string map = o.pad("veld");
  std::filesystem::create_directories(map);
  testsupport::kopieer_veldbestand("224-4_DWA.rib", map);
  {
    MDIForm1 venster([] { return new Frm_inspectie; });
    ASSERT_TRUE(venster.laden(""));
    venster.show();
    QApplication::processEvents();
    auto* frm = dynamic_cast<Frm_inspectie*>(venster.Frm_inspectie());
    ASSERT_TRUE(frm);
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    frm->bestandslijst_tonen(map);
    ASSERT_TRUE(frm->File1->kies("224-4_DWA.rib"));
    frm->menu("Mnu_open_rapport")->trigger();
    platform::Knoop* bestand = frm->TreeView1->boom().Top(0);
    ASSERT_TRUE(bestand);
    frm->TreeView1_NodeClick(bestand->Item(0));
    const QString naam = QString::fromStdString(bestand->Text);
    ASSERT_EQ(venster.windowTitle(), naam);
    for (const int open : {0, 1}) {
      Module1::doorlopend().open_doorlopende = open;
      for (const char* timer : {"Timer_camerapositie", "timer_digvid", "Timer_recorder", "meeloper_controle"}) {
        SCOPED_TRACE(timer);
        auto* t = frm->findChild<QTimer*>(timer);
        ASSERT_TRUE(t);
        QMetaObject::invokeMethod(t, "timeout", Qt::DirectConnection);
        EXPECT_EQ(venster.windowTitle(), naam);
      }
    }
    Module1::doorlopend().open_doorlopende = 0;
  }
  platform::printers_instellen(nullptr);
}

// Closing the main window during an entry, as the window manager closes it (its close button, a
// taskbar's close): the entry ends as the observation window's unload ends it, with nothing
// stored; the file is let go and the program's loop ends, whatever other window was still open.
// The entry's completion, which would run its questions and writes once the entry is over,
// writes nothing to the file after that.
TEST(MainWindow, ClosedDuringAnEntryItEndsTheEntryAndTheProgramAndWritesNothing) {
  InvoerInHoofdvenster v;
  ASSERT_TRUE(v.frm);
  ASSERT_TRUE(v.invoer_loopt());
  ASSERT_FALSE(v.voor.empty());
  ASSERT_TRUE(v.venster->windowHandle());
  EXPECT_EQ(InvoerInHoofdvenster::programma_draaien([&v] { v.venster->windowHandle()->close(); }), 0);
  EXPECT_FALSE(v.venster->isVisible());
  EXPECT_EQ(frm_waar_data::venster(), nullptr);
  EXPECT_FALSE(Module1::state().waarneming_invoer_bezig);
  // Esc in the observation window and Ja to its questions, had the window stayed: the
  // completion's delete of the row is not written once the file is let go.
  Module1::state().waarnemingscode += "q";
  v.o.dialogs().antwoorden = {platform::vbYes, platform::vbYes, platform::vbYes};
  if (auto* afwerken = v.frm->findChild<QTimer*>("waarneming_afwerken"))
    QMetaObject::invokeMethod(afwerken, "timeout", Qt::DirectConnection);
  v.frm->Mnu_waarneming_verwijderen_Click();
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor);
  // The program's end leaves nothing behind that ends a loop run after it: the events still
  // waiting are handled, and a box opened next waits for its answer.
  QApplication::processEvents();
  QDialog doos;
  QTimer::singleShot(50, &doos, [&doos] { doos.done(7); });
  EXPECT_EQ(doos.exec(), 7);
}

// A new entry ended by the close, by any route, ends as Esc ends it: its row of one letter,
// written when the entry began, is deleted ($WAAR) as Annuleren deletes it, and the file is
// otherwise as it was before the entry began.
namespace {
void nieuwe_invoer_afgebroken(const InvoerInHoofdvenster& v) {
  ASSERT_GT(v.voor.size(), v.voor_invoer.size());
  ASSERT_EQ(v.voor.compare(0, v.voor_invoer.size(), v.voor_invoer), 0);
  const std::string rij = v.voor.substr(v.voor_invoer.size());
  ASSERT_EQ(rij.rfind("*WAAR|1.5 ", 0), 0u) << rij;
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor_invoer + "$" + rij.substr(1));
}
}  // namespace

TEST(MainWindow, ClosedDuringAnEntryOfANewObservationItDeletesTheEntrysRow) {
  InvoerInHoofdvenster v(true);
  ASSERT_TRUE(v.frm);
  ASSERT_TRUE(v.invoer_loopt()) << ::testing::PrintToString(v.o.dialogs().teksten());
  EXPECT_EQ(InvoerInHoofdvenster::programma_draaien([&v] { v.venster->windowHandle()->close(); }), 0);
  EXPECT_EQ(frm_waar_data::venster(), nullptr);
  nieuwe_invoer_afgebroken(v);
}

// The same under a window manager, as on the crew's screen: the main window closed through the
// window manager during an entry, as a taskbar closes a window (_NET_CLOSE_WINDOW to the screen's
// root, which the window manager turns into its close request): the program's loop ends within a
// few seconds and the file is as it was. The window-manager run runs it; skipped on a screen
// without one.
namespace {
// Closes the main window of `v` through the window manager once the window shows and runs the
// program's loop to its end, which comes within a few seconds.
void door_beheerder_sluiten(InvoerInHoofdvenster& v, bool nieuw) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_TRUE(x11);
  ASSERT_TRUE(v.frm);
  ASSERT_TRUE(v.invoer_loopt()) << ::testing::PrintToString(v.o.dialogs().teksten());
  QElapsedTimer t;
  t.start();
  while (!(v.venster->windowHandle() && v.venster->windowHandle()->isExposed()) && t.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(v.venster->windowHandle()->isExposed());
  xcb_connection_t* c = x11->connection();
  const xcb_window_t venster = xcb_window_t(v.venster->winId());
  const auto sluiten = [c, venster] {
    const char naam[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atoom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof naam - 1, naam), nullptr);
    ASSERT_TRUE(atoom);
    xcb_client_message_event_t e {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = venster;
    e.type = atoom->atom;
    e.data.data32[0] = XCB_CURRENT_TIME;
    e.data.data32[1] = 2;  // from a pager or taskbar
    free(atoom);
    const xcb_window_t wortel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, wortel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    xcb_flush(c);
  };
  t.restart();
  EXPECT_EQ(InvoerInHoofdvenster::programma_draaien(sluiten), 0);
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_EQ(frm_waar_data::venster(), nullptr);
  // an edit of a coded observation stores nothing of the entry; a new one loses its row
  if (nieuw) nieuwe_invoer_afgebroken(v);
  else EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor_invoer);
}
}  // namespace

TEST(MainWindowUnderWindowManager, ClosedThroughTheWindowManagerDuringAnEntryTheProgramEnds) {
  if (qEnvironmentVariableIsEmpty("KV_VENSTERBEHEERDER")) GTEST_SKIP() << "runs under the window manager";
  InvoerInHoofdvenster v;
  door_beheerder_sluiten(v, false);
}

TEST(MainWindowUnderWindowManager, ClosedThroughTheWindowManagerDuringANewEntryTheEntrysRowIsDeleted) {
  if (qEnvironmentVariableIsEmpty("KV_VENSTERBEHEERDER")) GTEST_SKIP() << "runs under the window manager";
  InvoerInHoofdvenster v(true);
  door_beheerder_sluiten(v, true);
}
