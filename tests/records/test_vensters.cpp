// The pipe and header editor windows on a copy of a field file, driven offscreen as a user would:
// only the edited lines change, every changed byte has its reason, Annuleren leaves the file as
// it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <set>

#include "common/kapties_controle.h"
#include "core/sufrib_layouts.h"
#include "platform/settings.h"
#include "records/forms/frm_rapport_data.h"
#include "records/forms/frm_riool_data.h"
#include "veldbestand.h"

namespace {

// Per changed line (by line number) the fields whose bytes differ.
std::map<size_t, std::set<size_t>> verschillen(const std::vector<std::string>& voor, const std::vector<std::string>& na) {
  std::map<size_t, std::set<size_t>> uit;
  EXPECT_EQ(voor.size(), na.size());
  for (size_t r = 0; r < voor.size() && r < na.size(); ++r) {
    if (voor[r] == na[r]) continue;
    EXPECT_EQ(voor[r].size(), na[r].size()) << "line " << r;
    const auto soort = voor[r].starts_with("*RIOO") ? Module1::Recordsoort::rioo
                       : voor[r].starts_with("*PUT") ? Module1::Recordsoort::put
                                                     : Module1::Recordsoort::alge;
    const auto& l = Module1::layout(soort, true);
    auto& velden = uit[r];
    for (size_t i = 0; i < voor[r].size() && i < na[r].size(); ++i) {
      if (voor[r][i] == na[r][i]) continue;
      for (size_t v = l.velden.size(); v-- > 0;)
        if (l.veldpositie(v) <= i) {
          velden.insert(v);
          break;
        }
    }
  }
  return uit;
}

void zet(QComboBox* c, const char* tekst) { c->setEditText(QString::fromLatin1(tekst)); }

}  // namespace

TEST(Vensters, ThePipeEditorWritesOnlyThePipeLineAndEachByteHasItsReason) {
  Veldbestand f;
  const auto voor = f.regels();
  frm_riool_data w(f.boom, f.knoop("2200231"));
  ASSERT_TRUE(w.geopend());
  w.resize(900, 700);
  EXPECT_EQ(w.combo(9)->currentText(), "Transistorstraat");
  EXPECT_FALSE(w.combo(23)->isEnabled());
  // the profiler film's buttons, enabled under every profile but the vehicle-1 one
  for (const char* knop : {"Command2_0", "Command2_1", "Command3_0", "Command3_1", "Command3_2"})
    EXPECT_TRUE(w.findChild<QPushButton*>(knop)->isEnabled()) << knop;
  EXPECT_EQ(w.findChild<QPushButton*>("Command2_1")->text(), "Start video: 2200231_prof_calib.mpg");
  zet(w.combo(9), "Kerkstraat");
  zet(w.combo(12), "Noord");
  f.o.dialogs().invoer = {"JPG"};  // field 20 "B" (stills on the computer) asks for their format
  w.knop(0)->click();
  EXPECT_FALSE(w.isVisible());

  const auto na = f.regels();
  const auto d = verschillen(voor, na);
  ASSERT_EQ(d.size(), 1u);
  ASSERT_EQ(d.begin()->first, 1u);  // the pipe's line, nothing else
  // 9 and 12 are the edit; 45 receives the explanation of the stills. Field 24, the expected
  // length, is untouched: it keeps its number right-aligned as the file had it.
  EXPECT_EQ(d.begin()->second, (std::set<size_t>{9, 12, 45}));
  const auto velden = Module1::splitsen(na[1], '|');
  EXPECT_EQ(velden[10], "Kerkstraat" + std::string(20, ' '));
  EXPECT_EQ(velden[25], "   8.64");
  EXPECT_EQ(velden[46], std::string(110, ' ') + "\"ABL: JPG\"");  // right-aligned, trimmed
  // The node carries the new line and caption.
  const platform::Knoop* k = f.boom.ExtractNode(f.knoop("2200231"));
  EXPECT_EQ(records::regel_van_knoop(*k), na[1]);
  EXPECT_EQ(k->Text, "22D0212 - 224/4...2200231");
  EXPECT_GE(Module1::registers().straat_lijst.zoek("Kerkstraat"), 0);

  const auto c = testsupport::kapties_controleren(&w, "RIOOLdata", std::string(KV_DATA_DIR) + "/kaptions.txt");
  EXPECT_TRUE(c.sectie_gevonden);
  EXPECT_TRUE(c.zonder_rij.empty()) << c.zonder_rij.front();
  EXPECT_TRUE(c.onvolledig.empty());
}

TEST(Vensters, AnnulerenAfterToepassenPutsTheOriginalBytesBack) {
  Veldbestand f;
  frm_riool_data w(f.boom, f.knoop("2200242"));
  zet(w.combo(0), "NIEUW-ID");
  f.o.dialogs().invoer = {"JPG"};
  w.knop(2)->click();
  ASSERT_NE(testsupport::lees_bestand(f.pad), f.origineel);
  EXPECT_EQ(f.boom.ExtractNode(f.knoop("NIEUW-ID"))->ItemId(), f.knoop("NIEUW-ID"));
  w.knop(1)->click();
  EXPECT_EQ(testsupport::lees_bestand(f.pad), f.origineel);
  EXPECT_EQ(Module1::registers().riool_ids.zoek("NIEUW-ID"), -1);
  EXPECT_GE(Module1::registers().riool_ids.zoek("2200242"), 0);
  EXPECT_NE(f.knoop("2200242"), 0);
  // Annuleren straight after opening writes nothing at all.
  frm_riool_data w2(f.boom, f.knoop("2200241"));
  zet(w2.combo(9), "Elders");
  w2.knop(1)->click();
  EXPECT_EQ(testsupport::lees_bestand(f.pad), f.origineel);
}

TEST(Vensters, TheHeaderEditorWritesOnlyTheHeader) {
  Veldbestand f;
  const auto voor = f.regels();
  {
    Frm_rapport_data w;
    w.resize(700, 500);
    EXPECT_EQ(w.combo(4)->currentIndex(), 1);  // B, crawler camera
    EXPECT_TRUE(w.combo(10)->isVisibleTo(&w));
    zet(w.combo(2), "Almere-Haven");
    w.knop(1)->click();
  }
  EXPECT_EQ(testsupport::lees_bestand(f.pad), f.origineel);  // Annuleren writes nothing

  Frm_rapport_data w;
  zet(w.combo(2), "Almere-Haven");
  zet(w.combo(5), "B124/OCW");
  w.knop(0)->click();
  const auto d = verschillen(voor, f.regels());
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d.begin()->first, 0u);
  EXPECT_EQ(d.begin()->second, (std::set<size_t>{2, 5}));
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_rapport_data", "Inspecteurs"), "B124/OCW\t");
  const auto c = testsupport::kapties_controleren(&w, "Rapportdata", std::string(KV_DATA_DIR) + "/kaptions.txt");
  EXPECT_TRUE(c.zonder_rij.empty()) << c.zonder_rij.front();
  EXPECT_TRUE(c.onvolledig.empty());
}

// On a 1024 x 768 screen the header editor's fields, labels and buttons stand apart, and each
// button is at least as tall as its text.
TEST(Vensters, TheHeaderEditorFitsA1024By768Screen) {
  Veldbestand f;
  Frm_rapport_data w;
  w.resize(1024, 768);
  w.show();
  QApplication::processEvents();
  std::vector<std::pair<QString, QRect>> vakken;
  for (QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisibleTo(&w) || !(qobject_cast<QComboBox*>(c) || qobject_cast<QPushButton*>(c) || qobject_cast<QLabel*>(c)))
      continue;
    if (qobject_cast<QComboBox*>(c->parentWidget())) continue;
    QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
    if (auto* l = qobject_cast<QLabel*>(c)) {
      if (l->text().isEmpty()) continue;
      r.setHeight(std::min(r.height(), l->fontMetrics().height()));  // the text, not the empty box below it
    }
    if (auto* k = qobject_cast<QPushButton*>(c)) {
      EXPECT_GE(k->height(), k->fontMetrics().height() + 4) << k->objectName().toStdString();
    }
    vakken.emplace_back(c->objectName(), r);
  }
  ASSERT_GT(vakken.size(), 10u);
  for (size_t a = 0; a < vakken.size(); ++a)
    for (size_t b = a + 1; b < vakken.size(); ++b)
      EXPECT_FALSE(vakken[a].second.intersects(vakken[b].second))
          << vakken[a].first.toStdString() << " overlaps " << vakken[b].first.toStdString();
}

TEST(Vensters, EnterWalksTheFieldsShiftEnterWalksBackOtherModifiersDoNothing) {
  Veldbestand f;
  frm_riool_data w(f.boom, f.knoop("2200231"));
  w.show();
  QApplication::setActiveWindow(&w);
  auto druk = [&](int veld, Qt::KeyboardModifiers mod) {
    w.combo(veld)->setFocus();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, mod);
    QApplication::sendEvent(w.combo(veld), &e);
    QWidget* f = QApplication::focusWidget();
    for (int i = 0; i < 48; ++i)
      if (f && (f == w.combo(i) || w.combo(i)->isAncestorOf(f))) return i;
    return -1;
  };
  EXPECT_EQ(druk(3, Qt::NoModifier), 4);
  EXPECT_EQ(druk(4, Qt::ShiftModifier), 3);
  EXPECT_EQ(druk(3, Qt::ControlModifier), 3);
  EXPECT_EQ(druk(3, Qt::AltModifier), 3);
  f.o.dialogs().invoer = {"JPG"};
  w.knop(1)->click();
}

TEST(Vensters, AnEditorDeletedWhileShownLeavesItsFieldsQuietly) {
  // The window goes with its focus in a field whose typed text names another of its items, as
  // when the program closes over an open editor: the window hides as it goes, the field then
  // reports the item chosen and loses the focus, and nothing of the window, whose fields are gone
  // by then, may answer.
  for (bool getypt : {false, true}) {
    Veldbestand f;
    const auto voor = f.regels();
    auto* w = new frm_riool_data(f.boom, f.knoop("2200231"));
    ASSERT_TRUE(w->geopend());
    w->show();
    QApplication::setActiveWindow(w);
    int veld = -1;
    for (int i = 0; i < 48 && veld < 0; ++i)
      if (w->combo(i)->isEditable() && w->combo(i)->isEnabled() && w->combo(i)->count() >= 2) veld = i;
    ASSERT_GE(veld, 0);
    QComboBox* c = w->combo(veld);
    c->setFocus();
    if (getypt) c->setEditText(c->itemText(c->currentIndex() == 1 ? 0 : 1));
    QApplication::processEvents();
    const size_t getoond = f.o.dialogs().getoond.size();
    delete w;
    QApplication::processEvents();
    EXPECT_EQ(f.o.dialogs().getoond.size(), getoond) << getypt;
    EXPECT_EQ(f.regels(), voor) << getypt;
  }
}
