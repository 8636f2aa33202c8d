// The diagram strip in the inspection window, on a copy of a field file: the outline and the
// observation lines of a row selection, the direction arrow's click, and the strip's controls.
#include <gtest/gtest.h>

#include <QAction>
#include <map>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "common/testsupport.h"
#include "geopend_venster.h"
#include "core/forms/twips.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "core/sufrib_regels.h"
#include "core/records.h"
#include "core/waarnemingentabel.h"
#include "diagram/forms/strookbeeld.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"
#include "platform/waarde.h"
#include "records/editorstaat.h"

namespace {

struct Strookvenster : GeopendVenster {
  explicit Strookvenster(const std::string& functie) : GeopendVenster(functie) {
    frm.Picture2->setGeometry(500, 0, 160, 600);
    o.dialogs().getoond.clear();
  }
  const QImage& beeld() { return frm.Picture2->vlak().beeld(); }
  // Rows of the strip holding a run of pixels of colour k.
  std::vector<int> rijen_met(QRgb k) {
    std::vector<int> rijen;
    for (int y = 0; y < beeld().height(); ++y) {
      int n = 0;
      for (int x = 10; x < 150; ++x) n += beeld().pixel(x, y) == k;
      if (n > 10) rijen.push_back(y);
    }
    return rijen;
  }
};

}  // namespace

TEST(StrookVenster, RijSelectieTekentDeStreng) {
  Strookvenster v("kavorint");
  EXPECT_EQ(v.frm.Picture2->objectName(), "Picture2");
  platform::Knoop* streng = v.rij("2200236");
  ASSERT_NE(streng, nullptr);
  v.boom().SetSelected(streng->ItemId());
  ASSERT_GT(streng->Count(), 1);
  // The outline, the observation lines (the first one red) and the node labels.
  int niet_grijs = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 160; ++x) niet_grijs += v.beeld().pixel(x, y) != qRgb(128, 128, 128);
  EXPECT_GT(niet_grijs, 500);
  EXPECT_FALSE(v.frm.Label1[0]->text().isEmpty());
  EXPECT_TRUE(v.rijen_met(qRgb(0, 0, 0)).size() > 3);  // the observation lines

  // Selecting an observation draws its line red (one at a distance of its own, so that no later
  // line covers it).
  std::map<std::string, int> aantal;
  std::vector<std::string> afstanden;
  for (int i = 0; i < streng->Count(); ++i) {
    (void)Module1::waarregel_ontleden(Module1::regel_uit_tekst(streng->Item(i)->Cells(1000)));
    afstanden.push_back(Module1::records().waar_afstand.getrimd());
    ++aantal[afstanden.back()];
  }
  int eigen = -1;
  for (int i = 0; i < streng->Count() && eigen < 0; ++i)
    if (aantal[afstanden[static_cast<size_t>(i)]] == 1) eigen = i;
  ASSERT_GE(eigen, 0);
  v.boom().SetSelected(streng->Item(eigen)->ItemId());
  EXPECT_EQ(v.rijen_met(qRgb(255, 0, 0)).size(), 1u);
}

TEST(StrookVenster, KlikOpDeRichtingspijl) {
  Strookvenster v("inspecteren");
  platform::Knoop* streng = v.rij("2200236");
  ASSERT_NE(streng, nullptr);
  v.boom().SetSelected(streng->ItemId());
  auto& richting = records::staat().inspectierichting;
  richting = "1";
  const double X = 0.95 * 2400, Y = 4500;
  v.frm.strook().PICTURE2_MouseDown(X, Y);
  EXPECT_EQ(richting, "2");
  // The arrow now points up in red.
  EXPECT_EQ(v.beeld().pixel(149, 272), qRgb(255, 0, 0));
  // Refused while a recording runs.
  v.frm.digvid_icoon = "film_camera_rood.gif";
  v.frm.strook().PICTURE2_MouseDown(X, Y);
  EXPECT_EQ(richting, "2");
  ASSERT_EQ(v.o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(v.o.dialogs().getoond[0].tekst, "Van richting mag niet als opname loopt");
  v.frm.digvid_icoon = "film_camera.gif";
  // A click from the scanner view (X 0) never turns the direction; without a film nothing moves.
  Module1::evaluatie().huidige_afstand = platform::Waarde(3.0);
  v.frm.strook().PICTURE2_MouseDown(0, Y);
  EXPECT_EQ(richting, "2");
  EXPECT_DOUBLE_EQ(Module1::huidige_afstand_getal(), 3.0);
  // A manhole row: nothing to turn.
  platform::Knoop* bestand = v.boom().Top(0);
  for (int i = 0; i < bestand->Count(); ++i) {
    if (bestand->Item(i)->Cells(1000).find("*PUT") == std::string::npos) continue;
    v.boom().SetSelected(bestand->Item(i)->ItemId());
    const std::string voor = richting;
    v.frm.strook().PICTURE2_MouseDown(X, Y);
    EXPECT_EQ(richting, voor);
    break;
  }
}

TEST(StrookVenster, BesturingenVanDeStrook) {
  Strookvenster v("kavorint");
  for (const char* naam : {"Text1", "Label3", "Image2"})
    EXPECT_NE(v.frm.findChild<QWidget*>(naam), nullptr) << naam;
  QTimer* timer = v.frm.findChild<QTimer*>("Timer1");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_NE(v.frm.submenu("mnu_vergroten"), nullptr);
  for (int n = 1; n <= 4; ++n) {
    QAction* a = v.frm.menu("mnu_vergroten_x_" + std::to_string(n));
    ASSERT_NE(a, nullptr) << n;
    a->trigger();
    QLabel* image2 = v.frm.findChild<QLabel*>("Image2");
    EXPECT_EQ(image2->width(), twips_naar_pixels(1024.0 * n));
    EXPECT_EQ(image2->height(), twips_naar_pixels(512.0 * n));
  }
  // The hover timer stops when the pointer leaves the strip sideways, wherever the window stands.
  auto& strook = v.frm.strook();
  const QPoint links = v.frm.Picture2->mapToGlobal(QPoint(0, 0));
  strook.muispositie = [&] { return links + QPoint(20, 30); };
  timer->start();
  strook.Timer1_Timer();
  EXPECT_TRUE(timer->isActive());
  EXPECT_FALSE(strook.muis_stil);
  strook.Timer1_Timer();
  EXPECT_TRUE(strook.muis_stil);
  strook.muispositie = [&] { return links + QPoint(-5, 30); };
  strook.Timer1_Timer();
  EXPECT_FALSE(timer->isActive());
}

TEST(StrookVenster, EvaluatieTekentDeScheuren) {
  Strookvenster v("kavorint");
  platform::Knoop* streng = v.rij("2200236");
  ASSERT_NE(streng, nullptr);
  v.boom().SetSelected(streng->ItemId());
  // The crack column (-2) lies 550 twips left of the centre: pixels 41 to 46.
  int scheur = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 38; x <= 48; ++x) scheur += v.beeld().pixel(x, y) == qRgb(255, 192, 128);
  EXPECT_GT(scheur, 10);
}

TEST(StrookVenster, RustendeMuisLichtToe) {
  Strookvenster v("kavorint");
  platform::Knoop* streng = v.rij("2200236");
  ASSERT_NE(streng, nullptr);
  v.boom().SetSelected(streng->ItemId());
  const auto& tabel = Module1::evaluatie().waarnemingentabel;
  int rij = -1;
  for (int i = 0; i < Module1::waarnemingentabel_rijen() && rij < 0; ++i)
    if (tabel[i][2].tekst().rfind("BBF", 0) == 0) rij = i;
  ASSERT_GE(rij, 0);
  const auto& e = Module1::evaluatie();
  const double X = e.tekening_midden + (2 * 13 - 7) * e.tekening_breedte / 16;  // column 13
  const double Y = e.tekening_begin + e.tekening_schaal * tabel[rij][0].getal();
  const int item = static_cast<int>(tabel[rij][8].getal());
  auto& strook = v.frm.strook();
  // Moving without rest only starts the timer.
  strook.Picture2_MouseMove(X, Y);
  auto* text1 = v.frm.findChild<QPlainTextEdit*>("Text1");
  EXPECT_TRUE(v.frm.findChild<QTimer*>("Timer1")->isActive());
  EXPECT_FALSE(text1->isVisibleTo(&v.frm));
  strook.muis_stil = true;
  strook.Picture2_MouseMove(X, Y);
  EXPECT_TRUE(text1->isVisibleTo(&v.frm));
  // Column 13 has no point group for this code: the extent search finds it, at its one position.
  const QString positie = QString::fromStdString(platform::blanco_teken(tabel[rij][0].getal()));
  EXPECT_TRUE(text1->toPlainText().contains("Van: " + positie + " tot: " + positie)) << text1->toPlainText().toStdString();
  EXPECT_TRUE(text1->toPlainText().contains("Klasse: ")) << text1->toPlainText().toStdString();
  EXPECT_EQ(v.boom().Selected(), item);
}
