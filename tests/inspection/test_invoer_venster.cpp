#include <gtest/gtest.h>

#include <QPushButton>

#include "core/apparaten.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "geopend_venster.h"
#include "kleine_bestanden.h"
#include "inspection/boom_bediening.h"
#include "inspection/waarneming_invoer.h"
#include "observation/beeldmeting.h"
#include "observation/forms/frm_waar_data.h"
#include "platform/cp1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace {

// A photo card that writes a small picture where it is told.
class InvoerFotokaart : public platform::fotokaart_stuurprogramma {
 public:
  void Preview(bool&) override {}
  void Foto(std::string& bestand, int&) override {
    QImage beeld(8, 8, QImage::Format_RGB32);
    beeld.fill(Qt::green);
    beeld.save(QString::fromStdString(bestand), "JPG");
  }
  void settings() override {}
};

// The window on a copy of a field file, its program folder a temporary one that holds the
// program's files, so that the still is written there.
struct InvoerVenster : GeopendVenster {
  std::string programma = o.pad("programma");
  InvoerVenster() {
    std::filesystem::create_directories(programma);
    for (const auto& e : std::filesystem::directory_iterator(KV_DATA_DIR))
      std::filesystem::create_symlink(e.path(), programma + "/" + e.path().filename().string());
    platform::programmamap_instellen(programma);
  }
  // The first observation of a pipe, its rows read.
  platform::Knoop* waarneming(const std::string& id) {
    platform::Knoop* pijp = rij(id);
    frm.TreeView1_NodeClick(pijp);
    return pijp->Count() > 0 ? pijp->Item(0) : nullptr;
  }
  // Lets the completion timer run until it stops.
  void afwerken() {
    QElapsedTimer klok;
    klok.start();
    while (frm.waarneming_afwerken->isActive() && klok.elapsed() < 3000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  std::vector<QTimer*> timers() {
    return {frm.Timer_camerapositie, frm.Timer_recorder, frm.Timer_filmpositie, frm.timer_digvid};
  }
};

TEST(InvoerVenster, ADoubleClickOpensTheObservationAndTheCompletionRestoresTheTimers) {
  InvoerVenster v;
  platform::Knoop* k = v.waarneming("2200231");
  ASSERT_TRUE(k);
  v.boom().SetSelected(k->ItemId());
  for (QTimer* t : v.timers()) t->start();
  v.frm.Timer_recorder->stop();
  v.frm.TreeView1->DblClick();
  frm_waar_data* w = frm_waar_data::venster();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  const std::string code = Inspectie::waarnemingscode_van(*k);
  EXPECT_EQ(platform::unicode_naar_cp1252(w->Label4->text()), code);
  for (QTimer* t : v.timers()) EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
  EXPECT_TRUE(v.frm.waarneming_afwerken->isActive());
  EXPECT_TRUE(v.frm.bediening().invoer_loopt);

  // Keys, focus and clicks stay on the row.
  platform::Knoop* ander = v.rij("22D0201");
  auto terug = [&](const char* wat) {
    EXPECT_EQ(v.boom().Selected(), k->ItemId()) << wat;
    v.boom().SetSelected(ander->ItemId());
  };
  v.boom().SetSelected(ander->ItemId());
  int f5 = Inspectie::kToetsF5;
  v.frm.bediening().toets(f5, 0);
  terug("key");
  v.frm.bediening().TreeView1_GotFocus();
  terug("focus");
  v.frm.bediening().TreeView1_MouseDown(Inspectie::kKnopLinks, 0, 100, 100);
  terug("click");
  v.frm.TreeView1->DblClick();
  terug("double click");
  // the working function is not switched while the entry runs
  v.frm.menu("mnu_instellingen_kavorint_functie_kavorint")->trigger();
  EXPECT_EQ(Module1::state().programmafunctie, "inspecteren");

  // Stored or left: the completion sets the timers back as they were.
  Module1::state().waarneming_invoer_bezig = false;
  v.afwerken();
  EXPECT_FALSE(v.frm.waarneming_afwerken->isActive());
  EXPECT_TRUE(v.frm.Timer_camerapositie->isActive());
  EXPECT_TRUE(v.frm.Timer_filmpositie->isActive());
  EXPECT_TRUE(v.frm.timer_digvid->isActive());
  EXPECT_FALSE(v.frm.Timer_recorder->isActive());
  EXPECT_FALSE(v.frm.bediening().invoer_loopt);
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor);
}

TEST(InvoerVenster, ACancelledNewObservationIsDeletedAgain) {
  InvoerVenster v;
  platform::Knoop* pijp = v.rij("2200231");
  v.frm.TreeView1_NodeClick(pijp);
  // appended as the new-observation command appends it: the code's first letter only
  const std::string regel = kleine_bestanden::waar("2200231", "7", "B", "", "", "1");
  (void)Module1::waarregel_ontleden(regel);
  int id = 0;
  v.frm.regel_in_boom_invoegen(pijp, regel, id);
  ASSERT_NE(id, 0);
  const std::string met_regel = testsupport::lees_bestand(v.pad);
  v.boom().SetSelected(id);
  v.frm.menu("Mnu_waarneming_bewerken")->trigger();
  frm_waar_data* venster = frm_waar_data::venster();
  ASSERT_TRUE(venster);
  EXPECT_EQ(platform::unicode_naar_cp1252(venster->Label4->text()), "B");
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(venster->TreeView2, &esc);
  QKeyEvent los(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(venster->TreeView2, &los);
  EXPECT_FALSE(Module1::state().waarneming_invoer_bezig);
  v.afwerken();
  EXPECT_EQ(v.boom().ExtractNode(id), nullptr);
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na.size(), met_regel.size());
  EXPECT_EQ(na.substr(v.voor.size(), 5), "$WAAR");
  EXPECT_EQ(v.boom().Selected(), pijp->ItemId());
  EXPECT_FALSE(v.frm.bediening().invoer_loopt);
}

TEST(InvoerVenster, TheStillOfAPhotoCardAndOfExamMode) {
  for (const bool examen : {false, true}) {
    InvoerVenster v;
    auto& s = Module1::state();
    s.examenmodus = examen;
    s.fotokaart_aanwezig = !examen;
    Module1::apparaten().objfoto = std::make_shared<InvoerFotokaart>();
    const std::string still = v.programma + "/voeg.jpg";
    EXPECT_EQ(Module1::stilbeeld_pad(), still);
    v.boom().SetSelected(v.waarneming("2200231")->ItemId());
    v.frm.Mnu_waarneming_bewerken_Click();
    QImage beeld;
    EXPECT_TRUE(beeld.load(QString::fromStdString(still), "JPG")) << examen;
    EXPECT_FALSE(beeld.isNull()) << examen;
    for (const auto& m : v.o.dialogs().getoond)
      if (m.tekst.rfind(Module1::voegijk_ontbreekt(), 0) != 0) ADD_FAILURE() << m.tekst;  // the missing table is said
    ASSERT_TRUE(frm_waar_data::venster());
    // "Foto opnieuw" takes a fresh still the same way: the card's, or in exam mode the window's.
    ASSERT_TRUE(std::filesystem::remove(still));
    frm_waar_data::venster()->Command16[0]->click();
    EXPECT_TRUE(beeld.load(QString::fromStdString(still), "JPG")) << examen;
  }
}

TEST(InvoerVenster, TheObservationPopupsItemsAndTheCountdownBox) {
  InvoerVenster v;
  // "Klap alles in" folds every pipe and manhole; "Waarneming nieuw" starts a new observation.
  platform::Knoop* pijp = v.rij("2200231");
  pijp->SetExpanded(true);
  v.boom().SetSelected(v.waarneming("2200231")->ItemId());
  EXPECT_TRUE(v.frm.menu_gekoppeld("Mnu_waarneming_bewerken"));
  EXPECT_TRUE(v.frm.menu_gekoppeld("Mnu_waarneming_nieuw"));
  v.frm.menu("mnu_waarneming_klap_in")->trigger();
  EXPECT_FALSE(pijp->Expanded());
  // Opening the popup has the next row click build the table and the strip anew.
  Module1::state().waarnemingen_geladen = true;
  v.frm.popup_openen("mnu_waarneming", QPoint(0, 0));
  EXPECT_FALSE(Module1::state().waarnemingen_geladen);

  // In the viewer function F5 and F4 typed in the tree are refused.
  Module1::state().programmafunctie = "kavorint";
  for (const int toets : {Qt::Key_F5, Qt::Key_F4}) {
    v.o.dialogs().getoond.clear();
    QKeyEvent in(QEvent::KeyPress, toets, Qt::NoModifier);
    QApplication::sendEvent(v.frm.TreeView1, &in);
    EXPECT_EQ(v.o.dialogs().teksten(), std::vector<std::string>{Module1::melding(49)}) << toets;
  }
  Module1::state().programmafunctie = "inspecteren";

  // F5 under NEN counts down in the red box over the strip, as high as the tab strip.
  v.frm.show();
  Module1::state().inspectiesysteem = 0;
  auto& venster = v.frm.waarnemingsinvoer().venster;
  int64_t klok = 0;
  venster.klok = [&] { return klok; };
  venster.pauze = [&] { klok += 250; };
  std::vector<QRect> vakken;
  const auto tekst = venster.aftelvak_tekst;
  venster.aftelvak_tekst = [&](const std::string& t) {
    tekst(t);
    EXPECT_TRUE(v.frm.Picture9->isVisible());
    vakken.push_back(v.frm.Picture9->geometry());
  };
  v.boom().SetSelected(pijp->ItemId());
  int f5 = Inspectie::kToetsF5;
  v.frm.bediening().TreeView1_KeyDown(f5, 0);
  ASSERT_EQ(vakken.size(), 10u);
  const QPoint hoek = v.frm.Picture2->mapTo(&v.frm, QPoint(0, 0));
  EXPECT_EQ(vakken[0], QRect(hoek.x(), hoek.y(), v.frm.Picture2->width(), v.frm.SSTab1->height()));
  EXPECT_EQ(v.frm.Label6->text(), "1");
  EXPECT_FALSE(v.frm.Picture9->isVisible());
  EXPECT_EQ(testsupport::lees_bestand(v.pad), v.voor);
}

}  // namespace
