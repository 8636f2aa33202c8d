#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "platform/cp1252.h"
#include "geopend_venster.h"
#include "core/forms/twips.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/boom_bediening.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/bestandslijst.h"
#include "records/forms/frm_put_data.h"
#include "records/forms/frm_riool_data.h"
#include "records/editorstaat.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

struct BoomVenster : GeopendVenster {
  explicit BoomVenster(const std::string& functie = "inspecteren", const std::string& bestand = "224-4_DWA.rib")
      : GeopendVenster(functie, bestand) {
    frm.TreeView1->setGeometry(0, 0, 400, 600);
    o.dialogs().getoond.clear();
  }
  // The centre of a row in the tree's viewport.
  QPoint punt(platform::Knoop* k) {
    frm.TreeView1->scrollTo(frm.TreeView1->model_van_boom()->index_van(k));
    return frm.TreeView1->visualRect(frm.TreeView1->model_van_boom()->index_van(k)).center();
  }
  void druk(platform::Knoop* k, Qt::MouseButton knop) {
    const QPoint p = punt(k);
    QMouseEvent e(QEvent::MouseButtonPress, p, frm.TreeView1->viewport()->mapToGlobal(p), knop, knop, Qt::NoModifier);
    QApplication::sendEvent(frm.TreeView1->viewport(), &e);
    QMouseEvent los(QEvent::MouseButtonRelease, p, frm.TreeView1->viewport()->mapToGlobal(p), knop, Qt::NoButton,
                    Qt::NoModifier);
    QApplication::sendEvent(frm.TreeView1->viewport(), &los);
  }
  void toets(int key, Qt::KeyboardModifiers m) {
    QKeyEvent e(QEvent::KeyPress, key, m);
    QApplication::sendEvent(frm.TreeView1, &e);
  }
  // The lines of the file that differ from the copy as opened.
  std::vector<size_t> gewijzigd() {
    const auto a = Module1::splitsen(voor, '\n'), b = Module1::splitsen(testsupport::lees_bestand(pad), '\n');
    std::vector<size_t> uit;
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (a[i] != b[i]) uit.push_back(i);
    return uit;
  }
};

// Runs `stap` on the modal window of type T that opens while it lives. After a minute, so that a
// fault fails the test instead of hanging it, a modal window still open is closed.
template <class T>
class ModaalVenster {
 public:
  explicit ModaalVenster(std::function<void(T&)> stap) {
    klok_.start();
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, stap] {
      QWidget* modaal = QApplication::activeModalWidget();
      if (auto* w = qobject_cast<T*>(modaal)) stap(*w);
      else if (klok_.elapsed() < 60000) return;
      else if (modaal) modaal->close();
      timer_.stop();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
  QElapsedTimer klok_;
};

TEST(BoomVenster, ARightPressOnAPipeOpensItsEditorAndOkChangesOnlyThatLine) {
  BoomVenster v;
  platform::Knoop* pijp = v.rij("2200231");
  ASSERT_NE(pijp, nullptr);
  v.o.dialogs().popupkeuzes = {"mnu_streng_bewerken"};
  bool geopend = false;
  ModaalVenster<frm_riool_data> editor([&](frm_riool_data& w) {
    geopend = w.editor().knoop() == pijp;
    w.combo(12)->setEditText(QStringLiteral("Noord"));
    v.o.dialogs().invoer = {"JPG"};
    w.knop(0)->click();
    if (w.isVisible()) {
      ADD_FAILURE() << "OK kept the editor open: " << (v.o.dialogs().getoond.empty() ? "" : v.o.dialogs().getoond.back().tekst);
      w.knop(1)->click();
    }
  });
  v.druk(pijp, Qt::RightButton);
  EXPECT_EQ(v.o.dialogs().popups, std::vector<std::string>{"mnu_streng"});
  EXPECT_TRUE(geopend);
  const auto regels = v.gewijzigd();
  ASSERT_EQ(regels.size(), 1u);
  const std::string regel = Module1::splitsen(testsupport::lees_bestand(v.pad), '\n')[regels[0]];
  EXPECT_TRUE(regel.starts_with("*RIOO|2200231"));
  EXPECT_NE(pijp->Cells(1000).find("Noord"), std::string::npos);
  EXPECT_EQ(Module1::state().laatste_de_gegevens, pijp->Cells(1000));

  // an observation gets nothing from the command
  platform::Knoop* waarneming = pijp->Item(0);
  ASSERT_NE(waarneming, nullptr);
  v.boom().SetSelected(waarneming->ItemId());
  v.o.dialogs().getoond.clear();
  v.frm.menu("mnu_streng_bewerken")->trigger();
  EXPECT_TRUE(v.o.dialogs().getoond.empty());

  // "Bewerk putgegevens" likewise, on a manhole
  platform::Knoop* put = nullptr;
  for (int i = 0; i < v.boom().Top(0)->Count() && !put; ++i)
    if (v.boom().Top(0)->Item(i)->Cells(1000).find("*PUT|") == 265) put = v.boom().Top(0)->Item(i);
  ASSERT_NE(put, nullptr);
  v.o.dialogs().popupkeuzes = {"mnu_put_bewerk_putgegevens"};
  bool put_geopend = false;
  ModaalVenster<frm_put_data> puteditor([&](frm_put_data& w) {
    put_geopend = true;
    w.knop(1)->click();
  });
  v.druk(put, Qt::RightButton);
  EXPECT_EQ(v.o.dialogs().popups.back(), "Mnu_put");
  EXPECT_TRUE(put_geopend);
  EXPECT_EQ(v.gewijzigd().size(), 1u);

  // "Klap alles in" folds every pipe and manhole
  for (int i = 0; i < v.boom().Top(0)->Count(); ++i) v.boom().Top(0)->Item(i)->SetExpanded(true);
  v.frm.menu("mnu_streng_klap_in")->trigger();
  for (int i = 0; i < v.boom().Top(0)->Count(); ++i) EXPECT_FALSE(v.boom().Top(0)->Item(i)->Expanded());
  EXPECT_FALSE(v.frm.TreeView1->isExpanded(v.frm.TreeView1->model_van_boom()->index_van(pijp)));
}

// Types `tekst` into a field as the keyboard does, over the text it held.
void typen(QComboBox* veld, const QString& tekst) {
  veld->setFocus();
  veld->lineEdit()->selectAll();
  for (const QChar teken : tekst) {
    QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, QString(teken));
    QApplication::sendEvent(veld->lineEdit(), &druk);
  }
  EXPECT_EQ(veld->currentText(), tekst);
}

// A file as another crew's program wrote it: a pipe line a byte short (its field 46 five wide),
// manhole lines of 38 fields (one with its cover level run on into the remark, one without it)
// and decimal commas in observations. Edited through the editors as a user does, it ends exactly
// as the file made by hand beside it: the typed fields, the stills' format the save notes in the
// remark, the kind of steps the manhole check fills in, each line the editor completed in its full
// width, and the continuous defect of the edited pipe numbered afresh by the evaluation that shows
// the pipe again; every other byte as it was.
TEST(BoomVenster, AnotherCrewsFileIsEditedThroughTheEditorsToTheByte) {
  const std::string ploegen = std::string(KV_FIXTURES_DIR) + "/ploegen";
  BoomVenster v("inspecteren", ploegen + "/gemengd.rib");
  ASSERT_EQ(v.voor, testsupport::lees_bestand(ploegen + "/gemengd.rib"));
  ASSERT_EQ(v.boom().TopCount(), 1) << (v.o.dialogs().getoond.empty() ? "" : v.o.dialogs().getoond.back().tekst);
  const auto melding = [&] { return v.o.dialogs().getoond.empty() ? std::string() : v.o.dialogs().getoond.back().tekst; };

  // The short pipe: the street with Toepassen, then its short field with OK.
  platform::Knoop* pijp = v.rij("2700062");
  ASSERT_NE(pijp, nullptr);
  v.o.dialogs().popupkeuzes = {"mnu_streng_bewerken"};
  int opgeslagen = 0;
  ModaalVenster<frm_riool_data> pijpeditor([&](frm_riool_data& w) {
    v.o.dialogs().invoer = {"JPG"};  // field 20 "B": the stills' format
    typen(w.combo(9), QStringLiteral("Zuiderzee"));
    w.knop(2)->click();
    typen(w.combo(46), QStringLiteral("-6.1"));
    w.knop(0)->click();
    if (!w.isVisible()) ++opgeslagen;
    else {
      ADD_FAILURE() << "OK kept the pipe editor open: " << melding();
      w.knop(1)->click();
    }
  });
  v.druk(pijp, Qt::RightButton);
  EXPECT_EQ(opgeslagen, 1);

  // Both manholes of 38 fields, each a field of its own.
  for (const auto& putwijk : {std::pair{"27D0078", "Oosterwold"}, std::pair{"27D0079", "Westerpark"}}) {
    const char* const id = putwijk.first;
    const char* const wijk = putwijk.second;
    SCOPED_TRACE(id);
    platform::Knoop* put = v.rij(id);
    ASSERT_NE(put, nullptr);
    v.o.dialogs().popupkeuzes = {"mnu_put_bewerk_putgegevens"};
    bool bewaard = false;
    ModaalVenster<frm_put_data> puteditor([&](frm_put_data& w) {
      v.o.dialogs().invoer = {"JPG"};  // field 14 "B"
      typen(w.combo(4), QString::fromLatin1(wijk));
      w.knop(0)->click();
      bewaard = !w.isVisible();
      if (!bewaard) {
        ADD_FAILURE() << "OK kept the manhole editor open: " << melding();
        w.knop(1)->click();
      }
    });
    v.druk(put, Qt::RightButton);
    EXPECT_TRUE(bewaard);
  }

  const std::string na = testsupport::lees_bestand(v.pad);
  const std::string verwacht = testsupport::lees_bestand(ploegen + "/verwacht/gemengd.rib");
  const auto [a, b] = std::mismatch(na.begin(), na.end(), verwacht.begin(), verwacht.end());
  EXPECT_TRUE(a == na.end() && b == verwacht.end())
      << "the file has " << na.size() << " bytes, the expected one " << verwacht.size() << "; they differ from byte "
      << (a - na.begin()) << ": \"" << std::string(a, std::min(a + 40, na.end())) << "\" where \""
      << std::string(b, std::min(b + 40, verwacht.end())) << "\" was expected";
  // Every row's line stands at its row's position, so that the next edit finds it.
  for (const char* id : {"2700062", "2700063", "27D0078", "27D0079"}) {
    const auto sleutel = Module1::regel_sleutel_lezen(v.rij(id)->Cells(1000));
    ASSERT_TRUE(sleutel) << id;
    const std::string regel = records::regel_van_knoop(*v.rij(id));
    EXPECT_EQ(na.compare(static_cast<size_t>(sleutel->positie - 1), regel.size() + 2, regel + "\r\n"), 0) << id;
  }
}

// Annuleren after a Toepassen that gave the short pipe line its full width writes the line back
// as it was read, a byte short again, and the rows of the lines behind it follow it back.
TEST(BoomVenster, AnnulerenGivesTheShortPipeLineBackAByteShort) {
  const std::string ploegen = std::string(KV_FIXTURES_DIR) + "/ploegen";
  BoomVenster v("inspecteren", ploegen + "/gemengd.rib");
  ASSERT_EQ(v.boom().TopCount(), 1);
  platform::Knoop* pijp = v.rij("2700062");
  v.o.dialogs().popupkeuzes = {"mnu_streng_bewerken"};
  std::string na_toepassen;
  ModaalVenster<frm_riool_data> pijpeditor([&](frm_riool_data& w) {
    v.o.dialogs().invoer = {"JPG"};
    typen(w.combo(46), QStringLiteral("-7.25"));
    w.knop(2)->click();
    na_toepassen = testsupport::lees_bestand(v.pad);
    w.knop(1)->click();
  });
  v.druk(pijp, Qt::RightButton);
  const std::string voor = testsupport::lees_bestand(ploegen + "/gemengd.rib");
  const size_t p = voor.find("*RIOO|2700062");
  ASSERT_EQ(na_toepassen.size(), voor.size() + 1);
  EXPECT_EQ(na_toepassen.substr(na_toepassen.find('\r', p) - 14, 14), "| -7.25| -6.28");
  const std::string na = testsupport::lees_bestand(v.pad);
  ASSERT_EQ(na.size(), voor.size());
  // Only the numbers the evaluation gave the pipe's defect when it was shown differ from the file
  // as it came.
  std::vector<size_t> anders;
  for (size_t i = 0; i < na.size(); ++i)
    if (na[i] != voor[i]) anders.push_back(i);
  ASSERT_EQ(anders.size(), 2u);
  for (size_t i : anders) EXPECT_EQ(std::string(1, voor[i]) + na[i], "01") << i;
  for (const char* id : {"2700063", "27D0078", "27D0079"}) {
    const auto sleutel = Module1::regel_sleutel_lezen(v.rij(id)->Cells(1000));
    const std::string regel = records::regel_van_knoop(*v.rij(id));
    EXPECT_EQ(na.compare(static_cast<size_t>(sleutel->positie - 1), regel.size() + 2, regel + "\r\n"), 0) << id;
  }
}

TEST(BoomVenster, TheViewerFunctionStillOffersThePipePopupButRefusesTheEditor) {
  BoomVenster v("kavorint");
  platform::Knoop* pijp = v.rij("2200231");
  v.boom().SetSelected(pijp->ItemId());
  v.frm.TreeView1->setFocus();
  v.o.dialogs().popupkeuzes = {"mnu_streng_bewerken"};
  bool geopend = false;
  ModaalVenster<frm_riool_data> editor([&](frm_riool_data& w) {
    geopend = true;
    w.knop(1)->click();
  });
  // an observation click disabled the pipe popup's menu; the popup still opens
  v.frm.menu_inschakelen("mnu_streng", false);
  v.toets(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(v.o.dialogs().popups, std::vector<std::string>{"mnu_streng"});
  EXPECT_FALSE(geopend);
  EXPECT_EQ(v.o.dialogs().teksten(), std::vector<std::string>{Module1::melding(49)});
  EXPECT_TRUE(v.gewijzigd().empty());
}

// A user without a mouse opens a row's popup with the menu key or Shift+F10: the popup a right
// press on that row opens, at the row, in both functions; the pipe editor is reached from it.
TEST(BoomVenster, TheMenuKeyAndShiftF10OpenTheCurrentRowsPopupAtThatRow) {
  struct Toets {
    int key;
    Qt::KeyboardModifiers m;
    const char* naam;
  };
  const Toets toetsen[] = {{Qt::Key_Menu, Qt::NoModifier, "menu key"}, {Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"}};
  for (const std::string functie : {"inspecteren", "kavorint"}) {
    BoomVenster v(functie);
    platform::Knoop* bestand = v.boom().Top(0);
    ASSERT_NE(bestand, nullptr);
    // a pipe and a manhole near the top, and the last observation of the second pipe
    platform::Knoop *pijp = nullptr, *tweede = nullptr, *put = nullptr;
    for (int i = 0; i < bestand->Count(); ++i) {
      platform::Knoop* k = bestand->Item(i);
      if (k->Cells(1000).find("*RIOO|") == 265) {
        if (!pijp) pijp = k;
        else if (!tweede) tweede = k;
      }
      if (k->Cells(1000).find("*PUT|") == 265 && !put) put = k;
    }
    ASSERT_TRUE(pijp && tweede && put);
    v.druk(tweede, Qt::LeftButton);  // loads its observations
    ASSERT_GT(tweede->Count(), 0);
    platform::Knoop* waarneming = tweede->Item(tweede->Count() - 1);
    struct Rij {
      platform::Knoop* knoop;
      const char* soort;
    };
    for (const Rij& rij : {Rij{tweede, "pipe"}, Rij{put, "manhole"}, Rij{waarneming, "observation"}, Rij{pijp, "pipe"}}) {
      // what a right press on the row opens
      v.o.dialogs().popups.clear();
      v.druk(rij.knoop, Qt::RightButton);
      const std::vector<std::string> muis = v.o.dialogs().popups;
      for (const Toets& t : toetsen) {
        SCOPED_TRACE(functie + ", " + rij.soort + ", " + t.naam);
        // the keyboard walked to the row
        v.boom().SetSelected(rij.knoop->ItemId());
        v.frm.TreeView1->setFocus();
        v.o.dialogs().popups.clear();
        v.o.dialogs().popupplekken.clear();
        QKeyEvent druk(QEvent::KeyPress, t.key, t.m, QString());
        QApplication::sendEvent(v.frm.TreeView1, &druk);
        QKeyEvent los(QEvent::KeyRelease, t.key, t.m, QString());
        QApplication::sendEvent(v.frm.TreeView1, &los);
        EXPECT_EQ(v.o.dialogs().popups, muis);
        ASSERT_EQ(v.o.dialogs().popupplekken.size(), v.o.dialogs().popups.size());
        if (v.o.dialogs().popupplekken.empty()) continue;
        const QRect rect = v.frm.TreeView1->visualRect(v.frm.TreeView1->model_van_boom()->index_van(rij.knoop));
        const QRect r(v.frm.TreeView1->viewport()->mapToGlobal(rect.topLeft()), rect.size());
        const auto [x, y] = v.o.dialogs().popupplekken[0];
        EXPECT_TRUE(r.contains(QPoint(x, y))) << x << "," << y << " outside the row at " << r.x() << "," << r.y()
                                              << " " << r.width() << "x" << r.height();
      }
    }
    if (functie != "inspecteren") continue;
    // "Bewerk strenggegevens" by keyboard alone
    v.boom().SetSelected(tweede->ItemId());
    v.frm.TreeView1->setFocus();
    v.o.dialogs().popupkeuzes = {"mnu_streng_bewerken"};
    bool geopend = false;
    ModaalVenster<frm_riool_data> editor([&](frm_riool_data& w) {
      geopend = w.editor().knoop() == tweede;
      w.knop(1)->click();
    });
    QKeyEvent druk(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier, QString());
    QApplication::sendEvent(v.frm.TreeView1, &druk);
    EXPECT_TRUE(geopend);
    EXPECT_TRUE(v.gewijzigd().empty());
  }
}

TEST(BoomVenster, TheExplanationPanelStandsAtTheTreesRightAtThePointersHeight) {
  BoomVenster v;
  platform::Knoop* pijp = v.rij("2200231");
  const QPoint p = v.punt(pijp);
  const float y = static_cast<float>(pixels_naar_twips(p.y()));
  v.frm.TreeView1->MouseMove(0, 0, 1000, y);
  const auto& paneel = v.frm.bediening().paneel;
  ASSERT_FALSE(v.frm.wat_is->isHidden());
  EXPECT_EQ(v.frm.wat_is->parentWidget(), &v.frm);
  // the panel's frame and its text in the panel's own font
  for (const QFont& f : {v.frm.wat_is->font(), v.frm.Label10->font()}) {
    EXPECT_EQ(f.family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(f.bold());
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 8.25);
  }
  EXPECT_EQ(v.frm.wat_is->geometry(), QRect(twips_naar_pixels(paneel.links), twips_naar_pixels(paneel.boven),
                                            twips_naar_pixels(paneel.breedte), twips_naar_pixels(paneel.hoogte)));
  EXPECT_EQ(v.frm.wat_is->x() + v.frm.wat_is->width(), v.frm.TreeView1->width());
  const double boven = pixels_naar_twips(v.frm.TreeView1->parentWidget()->y()) + y + 150;
  EXPECT_EQ(paneel.boven, std::min(boven, pixels_naar_twips(v.frm.TreeView1->parentWidget()->height()) - paneel.hoogte));
  EXPECT_TRUE(v.frm.Label10->text().startsWith(QString::fromLatin1(Module1::bijsnijden(Module1::splitsen(pijp->Cells(1000).substr(265), '|')[13]).c_str())));
  // every line carries its label, the expected length's too
  ASSERT_FALSE(Module1::tabellen().label_streng.empty());
  EXPECT_TRUE(v.frm.Label10->text().contains(platform::cp1252_naar_unicode(Module1::tabellen().label_streng + ": ")));
  for (const QString& r : v.frm.Label10->text().split('\n')) EXPECT_FALSE(r.trimmed().startsWith(':')) << r.toStdString();
  // the tree loses the focus: the panel goes
  v.frm.TreeView1->LostFocus();
  EXPECT_TRUE(v.frm.wat_is->isHidden());
}

TEST(BoomVenster, TheSelectionPanelWaitsForOkOrTheWindowsEnd) {
  BoomVenster v;
  QTimer::singleShot(20, [&] {
    EXPECT_FALSE(v.frm.Picture7->isHidden());
    ASSERT_EQ(v.frm.List4->count(), 3);
    v.frm.List4->item(2)->setCheckState(Qt::Checked);
    v.frm.Command4->click();
  });
  EXPECT_EQ(v.frm.keuze_laten_maken({"13-12-2026", "14-12-2026"}), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(v.frm.List4->item(0)->text().toStdString(), Module1::melding(56));
  EXPECT_TRUE(v.frm.Picture7->isHidden());
  EXPECT_TRUE(v.frm.keuze_klaar);

  auto* los = new Frm_inspectie;
  QPointer<Frm_inspectie> bewaakt(los);
  QTimer::singleShot(20, [los] { delete los; });
  EXPECT_TRUE(los->keuze_laten_maken({"a"}).empty());
  QApplication::processEvents();
  EXPECT_TRUE(bewaakt.isNull());
}

}  // namespace
