// The observation window on a 1024 x 768 screen with each of its measuring panels opened as the
// code tree opens it, under both standards: on a fresh home and after places saved outside the
// window, every control it shows lies inside the window, Tab reaches no control out of sight and
// no list lies over a measuring panel; with the still shown large the panels leave it free. The
// frame of the values and their units shows each unit whole with every code that asks for one.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "inspection/functiewissel.h"
#include "inspection/waarnemingvenster.h"
#include "observation/codeboom.h"
#include "observation/codewandeling.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/waardata_indeling.h"
#include "platform/cp1252.h"
#include "platform/settings.h"

namespace {

std::string tekst(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + ")";
}

// A part of a composite control (a list's rows, a combo's line edit): the control places it.
bool deel_van_samengesteld(const QWidget* c, const QWidget* venster) {
  for (const QWidget* p = c->parentWidget(); p && p != venster; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p)) return true;
  return false;
}

QRect in_venster(const QWidget* c, QWidget* venster) { return {c->mapTo(venster, QPoint(0, 0)), c->size()}; }

// What the user sees of a control: its rectangle in `vlak`, cut by every frame that holds it.
QRect gezien_in(const QWidget* c, QWidget* vlak) {
  QRect r = in_venster(c, vlak);
  for (const QWidget* p = c->parentWidget(); p && p != vlak; p = p->parentWidget()) r &= in_venster(p, vlak);
  return r;
}

// One line per control shown outside the window, and per control Tab reaches that is not seen
// whole (outside the window or cut by a frame that holds it). With the still shown large a
// measuring panel stands wholly below the window, out of view, where Tab must not reach it.
std::vector<std::string> buiten_zicht(QWidget* venster, bool groot) {
  std::vector<std::string> fouten;
  const QRect binnen = venster->rect();
  for (QWidget* c : venster->findChildren<QWidget*>()) {
    if (c->isWindow() || !c->isVisibleTo(venster) || deel_van_samengesteld(c, venster)) continue;
    const QRect r = in_venster(c, venster);
    QRect gezien = r & binnen;
    for (QWidget* p = c->parentWidget(); p && p != venster; p = p->parentWidget())
      gezien &= in_venster(p, venster);
    const std::string naam = c->objectName().toStdString();
    const bool bereikt = (c->focusPolicy() & Qt::TabFocus) && c->isEnabled();
    if (groot && r.top() >= binnen.bottom() + 1) {
      if (bereikt) fouten.push_back(naam + " " + tekst(r) + " below the window, reached by Tab");
    } else if (!binnen.contains(r)) fouten.push_back(naam + " " + tekst(r) + " outside the window " + tekst(binnen));
    else if (bereikt && gezien != r)
      fouten.push_back(naam + " " + tekst(r) + " reached by Tab, seen only " + tekst(gezien));
  }
  return fouten;
}

// One line per list that lies over a measuring panel shown beside it, and per panel shown over
// the still while it is shown large.
std::vector<std::string> bedekt(frm_waar_data* w, bool groot) {
  std::vector<std::string> fouten;
  QWidget* vlak = w->TreeView2->parentWidget();
  for (QWidget* paneel : w->meetpanelen()) {
    if (!paneel->isVisibleTo(vlak)) continue;
    const QRect p = gezien_in(paneel, vlak);
    for (QWidget* lijst : {static_cast<QWidget*>(w->List1), static_cast<QWidget*>(w->List2)})
      if (lijst->isVisibleTo(vlak) && lijst->geometry().intersects(p))
        fouten.push_back(lijst->objectName().toStdString() + " " + tekst(lijst->geometry()) + " over " +
                         paneel->objectName().toStdString() + " " + tekst(p));
    if (groot && w->Image1->geometry().intersects(p))
      fouten.push_back(paneel->objectName().toStdString() + " " + tekst(p) + " over the still " + tekst(w->Image1->geometry()));
  }
  return fouten;
}

}  // namespace

TEST(Panelen, EveryMeasuringPanelStandsInsideTheWindowAndTabReachesOnlyWhatIsSeen) {
  ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1024, 768)) << "run with the screen of scherm_1024x768.json";
  struct Begin {
    const char* wat;
    const char* frame4;  // the place saved for the standard panel; none when empty
    bool groot;          // the still shown large
  };
  for (const int systeem : {0, 1})
    for (const Begin b : {Begin{"a fresh home", "", false}, Begin{"places saved outside the window", " 825.0000000000001\t-6345", false},
                          Begin{"a place saved far outside", "-99999\t-99999", false}, Begin{"the still shown large", "", true}}) {
      SCOPED_TRACE(std::string(systeem == 0 ? "NEN 3399, " : "NBN-EN 13508-2, ") + b.wat);
      venstertest::Venster v;
      v.frm.show();
      ASSERT_TRUE(Inspectie::inspectiesysteem_kiezen(systeem, 0));
      if (*b.frame4) {
        // as a first opening at a child's size saved it, as a larger screen left them
        platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "frame4", b.frame4);
        platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "frame3", " 30000\t 20000");
        platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "frame6", "-4000\t 16000");
      }
      platform::SaveSetting("Kartodeel_EN", "frm_waar_dat_foto", "Groot", b.groot ? "True" : "False");
      frm_waar_data* w = venstertest::nieuwe_waarneming(v);
      ASSERT_NE(w, nullptr);
      QApplication::processEvents();
      // every node of the code tree clicked in its turn, as the operator picks a code
      std::vector<std::string> sleutels;
      for (QTreeWidgetItemIterator it(w->TreeView2); *it; ++it) sleutels.push_back((*it)->data(0, Qt::UserRole).toString().toStdString());
      ASSERT_GT(sleutels.size(), 50u);
      // every panel stands on its own ground: nothing behind it shows through
      for (QWidget* paneel : {static_cast<QWidget*>(w->Frame4), static_cast<QWidget*>(w->Frame3), static_cast<QWidget*>(w->Frame6),
                              static_cast<QWidget*>(w->Frame12), static_cast<QWidget*>(w->Frame1), static_cast<QWidget*>(w->Frame2),
                              static_cast<QWidget*>(w->Frame5), static_cast<QWidget*>(w->Picture1_0)})
        EXPECT_TRUE(paneel->autoFillBackground()) << paneel->objectName().toStdString();
      std::set<std::string> gemeld;
      int panelen = 0, met_lijst = 0;
      for (const std::string& sleutel : sleutels) {
        w->TreeView2_NodeClick(sleutel);
        QApplication::processEvents();
        const bool paneel = !w->Frame4->isHidden() || !w->Frame3->isHidden();
        panelen += paneel;
        met_lijst += paneel && (!w->List1->isHidden() || !w->List2->isHidden());
        std::vector<std::string> fouten = buiten_zicht(w, b.groot);
        for (std::string& f : bedekt(w, b.groot)) fouten.push_back(std::move(f));
        for (const std::string& f : fouten)
          if (gemeld.insert(f).second)
            ADD_FAILURE() << "code " << w->Label4->text().toStdString() << " (node " << sleutel << "): " << f;
      }
      EXPECT_GT(panelen, 0) << "no measuring panel opened";
      EXPECT_GT(met_lijst, 0) << "no list opened beside a measuring panel";
      // what the window saved lies inside it
      const QRect vlak = w->TreeView2->parentWidget()->rect();
      for (const char* sleutel : {"frame4", "frame3"}) {
        const auto plek = Module1::plaats_lezen(platform::GetSetting("Kartodeel_EN", "frm_waar_data", sleutel), 2);
        ASSERT_TRUE(plek) << sleutel;
        EXPECT_GE((*plek)[0], 0) << sleutel;
        EXPECT_GE((*plek)[1], 0) << sleutel;
        EXPECT_LT((*plek)[1] / 15, vlak.height()) << sleutel;
      }
      w->hide();
      frm_waar_data::ontladen();
    }
}

namespace {

// One line per two controls of the window shown over each other: every control the window places
// on its area (the code tree, the still, the pick lists, the remark list, the data frames, each
// measuring panel in its place, the buttons) is shown over none of the others, whichever of them
// shows or hides as the codes are picked. A panel stands in a place of its own; the place counts.
std::vector<std::string> over_elkaar(frm_waar_data* w) {
  std::vector<std::string> fouten;
  QWidget* vlak = w->TreeView2->parentWidget();
  std::vector<QWidget*> getoond;
  for (QObject* o : vlak->children())
    if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && c->isVisibleTo(w) && !gezien_in(c, vlak).isEmpty())
      getoond.push_back(c);
  auto naam = [](const QWidget* c) {
    // a panel's place is named by the panel it holds
    if (auto* plaats = qobject_cast<const QAbstractScrollArea*>(c); plaats && c->objectName().isEmpty())
      if (auto* rol = qobject_cast<const QScrollArea*>(c); rol && rol->widget()) return rol->widget()->objectName().toStdString();
    return c->objectName().toStdString();
  };
  for (size_t i = 0; i < getoond.size(); ++i)
    for (size_t j = i + 1; j < getoond.size(); ++j) {
      const QRect a = gezien_in(getoond[i], vlak), b = gezien_in(getoond[j], vlak);
      const QRect r = a & b;
      if (!r.isEmpty())
        fouten.push_back(naam(getoond[i]) + " " + tekst(a) + " and " + naam(getoond[j]) + " " + tekst(b) + " over each other, " +
                         std::to_string(r.width()) + "x" + std::to_string(r.height()));
    }
  return fouten;
}

}  // namespace

// Every measuring panel the window lists, at the smallest screen and a larger one, under both
// standards, in Dutch and in French, on a fresh home and with a place saved far outside: shown on
// its own, as the code tree's codes open them and as the menu opens them, it lies over no control
// the crew needs and over no part of the code tree.
TEST(Panelen, NoMeasuringPanelCoversAControlOrTheCodeTree) {
  ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1024, 768)) << "run with the screen of scherm_1024x768.json";
  for (const int taal : {1, 2})
    for (const int systeem : {0, 1})
      for (const QSize maat : {QSize(1024, 768), QSize(1280, 1024)})
        for (const char* frame4 : {"", "-99999\t-99999"}) {
          SCOPED_TRACE(std::string(taal == 1 ? "Dutch, " : "French, ") + (systeem == 0 ? "NEN 3399, " : "NBN-EN 13508-2, ") +
                       std::to_string(maat.width()) + "x" + std::to_string(maat.height()) + (*frame4 ? ", frame4 far outside" : ""));
          venstertest::Venster v;
          testsupport::taal_bewaren(taal);
          v.frm.show();
          ASSERT_TRUE(Inspectie::inspectiesysteem_kiezen(systeem, 0));
          if (*frame4) platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "frame4", frame4);
          frm_waar_data* w = venstertest::nieuwe_waarneming(v);
          ASSERT_NE(w, nullptr);
          w->setGeometry(QRect(QPoint(0, 0), maat));
          QApplication::processEvents();
          ASSERT_EQ(w->size(), maat);
          std::set<std::string> gemeld;
          auto controleren = [&](const std::string& wat) {
            QApplication::processEvents();
            for (const std::string& f : over_elkaar(w))
              if (gemeld.insert(f).second) ADD_FAILURE() << wat << ": " << f;
          };
          // each panel on its own
          const std::vector<QWidget*> panelen = w->meetpanelen();
          ASSERT_GE(panelen.size(), 4u);
          for (QWidget* paneel : panelen) {
            paneel->show();
            controleren(paneel->objectName().toStdString() + " shown");
            EXPECT_TRUE(paneel->isVisible()) << paneel->objectName().toStdString();
            paneel->hide();
          }
          // as the menu opens the diameter and the radial displacement
          w->mnu_meting_diameter_Click();
          controleren("Metingen > Meting diameter");
          w->mnu_radiaal_Click();
          controleren("Metingen > Radiale verplaatsing");
          w->Frame12->hide();
          // as the operator picks each code of the tree
          std::vector<std::string> sleutels;
          for (QTreeWidgetItemIterator it(w->TreeView2); *it; ++it) sleutels.push_back((*it)->data(0, Qt::UserRole).toString().toStdString());
          int panelen_open = 0;
          for (const std::string& sleutel : sleutels) {
            w->TreeView2_NodeClick(sleutel);
            panelen_open += !w->Frame4->isHidden() || !w->Frame3->isHidden();
            controleren("code " + w->Label4->text().toStdString() + " (node " + sleutel + ")");
          }
          EXPECT_GT(panelen_open, 0) << "no measuring panel opened";
          // the list of the crew's own remarks, opened by a double click on the remark beside
          // the standard panel
          w->Frame4->show();
          w->Text2_DblClick();
          controleren("the remarks' list beside Frame4");
          w->List3->hide();
          w->Frame4->hide();
          w->hide();
          frm_waar_data::ontladen();
        }
}

namespace {

// One line per fault of the Q1/Q2 frame as it stands: a label it shows that does not hold its
// whole text, a box narrower than seven digits, a control not whole inside the frame or over
// another, the frame not whole inside the window.
std::vector<std::string> waardenkader_fouten(frm_waar_data* w) {
  std::vector<std::string> fouten;
  QGroupBox* kader = w->Frame5;
  QWidget* vlak = w->TreeView2->parentWidget();
  if (!vlak->rect().contains(QRect(kader->mapTo(vlak, QPoint(0, 0)), kader->size())))
    fouten.push_back("Frame5 " + tekst(kader->geometry()) + " outside the window " + tekst(vlak->rect()));
  const QRect binnen = kader->contentsRect();
  std::vector<const QWidget*> gezien;
  for (const QWidget* c : kader->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isHidden()) continue;
    const std::string naam = c->objectName().toStdString();
    if (!binnen.contains(c->geometry())) fouten.push_back(naam + " " + tekst(c->geometry()) + " not whole inside " + tekst(binnen));
    for (const QWidget* ander : gezien)
      if (c->geometry().intersects(ander->geometry()))
        fouten.push_back(naam + " " + tekst(c->geometry()) + " over " + ander->objectName().toStdString() + " " + tekst(ander->geometry()));
    gezien.push_back(c);
    if (auto* l = qobject_cast<const QLabel*>(c)) {
      const int nodig = l->fontMetrics().horizontalAdvance(l->text());
      if (nodig > l->contentsRect().width())
        fouten.push_back(naam + " \"" + l->text().toStdString() + "\" needs " + std::to_string(nodig) + " px, has " +
                         std::to_string(l->contentsRect().width()));
    }
    if (auto* e = qobject_cast<const QLineEdit*>(c)) {
      const int nodig = e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + e->textMargins().left() +
                        e->textMargins().right() + 2 * 2 + 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
      if (e->width() < nodig)
        fouten.push_back(naam + " " + std::to_string(e->width()) + " px, seven digits need " + std::to_string(nodig));
    }
  }
  return fouten;
}

}  // namespace

// Every code of the standard's code table that asks for a value with a unit, picked in the code
// tree at the smallest screen and a larger one, under both standards, in Dutch and in French: the
// Q1/Q2 frame shows each of its labels whole (the unit beside each box above all), its boxes keep
// room for seven digits, its controls stand whole inside it and over none of the others, and the
// frame stands inside the window over no other control.
TEST(Panelen, TheValueFrameShowsEveryUnitWhole) {
  ASSERT_EQ(QApplication::primaryScreen()->geometry().size(), QSize(1024, 768)) << "run with the screen of scherm_1024x768.json";
  for (const int taal : {1, 2})
    for (const int systeem : {0, 1})
      for (const QSize maat : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(std::string(taal == 1 ? "Dutch, " : "French, ") + (systeem == 0 ? "NEN 3399, " : "NBN-EN 13508-2, ") +
                     std::to_string(maat.width()) + "x" + std::to_string(maat.height()));
        venstertest::Venster v;
        testsupport::taal_bewaren(taal);
        v.frm.show();
        ASSERT_TRUE(Inspectie::inspectiesysteem_kiezen(systeem, 0));
        frm_waar_data* w = venstertest::nieuwe_waarneming(v);
        ASSERT_NE(w, nullptr);
        w->setGeometry(QRect(QPoint(0, 0), maat));
        QApplication::processEvents();
        ASSERT_EQ(w->size(), maat);
        // the codes that show a value's unit, read from the node table the tree is built from
        std::vector<std::pair<std::string, std::string>> codes;  // code, node key
        std::set<std::string> nederlandse_eenheden;               // every unit the walk can show, as the code gives it
        const Module1::Codeboom& kn = Module1::codeboom();
        for (int r = 0; r <= kn.codeboom_laatste; ++r) {
          const auto& rij = kn.codeboom_knopen[static_cast<size_t>(r)];
          std::array<std::string, 2> eenheid;
          Module1::eenheden_zetten(rij[0], true, eenheid);
          if ((Module1::knoopgetal(rij[9], -1) >= 0 && !eenheid[0].empty()) || (Module1::knoopgetal(rij[10], -1) >= 0 && !eenheid[1].empty()))
            codes.emplace_back(rij[0], rij[1]);
          for (const bool klik : {false, true}) {
            Module1::eenheden_zetten(rij[0], klik, eenheid);
            nederlandse_eenheden.insert(eenheid.begin(), eenheid.end());
          }
        }
        ASSERT_FALSE(codes.empty());
        std::set<std::string> gemeld;
        for (const auto& [code, sleutel] : codes) {
          w->TreeView2_NodeClick(sleutel);
          QApplication::processEvents();
          // the Belgian walk asks every value in the frame; under NEN 3399 the data rows ask most
          if (w->Frame5->isHidden()) {
            if (systeem == 1) ADD_FAILURE() << "code " << code << ": the Q1/Q2 frame is not shown";
            continue;
          }
          std::vector<std::string> fouten = waardenkader_fouten(w);
          for (std::string& f : over_elkaar(w)) fouten.push_back(std::move(f));
          // the unit in the user's language: a screen shows no Dutch unit where its language has another word
          for (size_t i = 0; i < 2; ++i) {
            const std::string getoond = platform::unicode_naar_cp1252(w->Label10[i]->text());
            if (!w->Label10[i]->isHidden() && taal != 1 && nederlandse_eenheden.count(getoond) &&
                Module1::eenheid_op_scherm(getoond, taal) != getoond)
              fouten.push_back("unit " + std::to_string(i + 1) + " shows \"" + getoond + "\" in Dutch");
          }
          for (const std::string& f : fouten)
            if (gemeld.insert(f).second) ADD_FAILURE() << "code " << code << ": " << f;
        }
        w->hide();
        frm_waar_data::ontladen();
      }
}
