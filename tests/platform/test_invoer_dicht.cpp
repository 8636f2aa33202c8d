// The windows wait while a long action runs: the action's frame still takes the crew's close,
// boxes of their own take their input, nothing else changes, and input comes back at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QVBoxLayout>

#include "platform/forms/invoer_dicht.h"

namespace {

void muis(QWidget* w, QEvent::Type soort, QPoint plek, Qt::MouseButton knop) {
  QMouseEvent e(soort, QPointF(plek), QPointF(w->mapToGlobal(plek)), knop,
                soort == QEvent::MouseButtonRelease || soort == QEvent::MouseMove ? Qt::NoButton : knop, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void klik(QWidget* w, QPoint plek) {
  muis(w, QEvent::MouseMove, plek, Qt::NoButton);
  muis(w, QEvent::MouseButtonPress, plek, Qt::LeftButton);
  muis(w, QEvent::MouseButtonRelease, plek, Qt::LeftButton);
}

// where the frame of a window inside the main window draws its close button
QPoint sluitknop(QMdiSubWindow* blad) {
  QStyleOptionTitleBar o;
  o.initFrom(blad);
  o.titleBarFlags = blad->windowFlags();
  o.titleBarState = blad->windowState();
  o.subControls = QStyle::SC_All;
  o.rect = QRect(0, 0, blad->width(), blad->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, blad));
  return blad->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, blad).center();
}

TEST(InvoerDicht, TheWindowsWaitAndTheFrameTakesTheClose) {
  QMdiArea gebied;
  gebied.resize(800, 600);
  gebied.show();
  auto* inhoud = new QWidget;
  auto* knop = new QPushButton("Alles printen", inhoud);
  auto* vak = new QLineEdit(inhoud);
  auto* l = new QVBoxLayout(inhoud);
  l->addWidget(knop);
  l->addWidget(vak);
  QMdiSubWindow* blad = gebied.addSubWindow(inhoud);
  blad->resize(400, 300);
  blad->show();
  // another window beside it in the main window, and a box of its own
  auto* ander = new QPushButton("Boom");
  gebied.addSubWindow(ander)->show();
  QPushButton doos("Ja");
  doos.show();
  gebied.setActiveSubWindow(blad);
  vak->setFocus();
  QApplication::processEvents();
  int geklikt = 0, ander_geklikt = 0, doos_geklikt = 0;
  QObject::connect(knop, &QPushButton::clicked, [&] { ++geklikt; });
  QObject::connect(ander, &QPushButton::clicked, [&] { ++ander_geklikt; });
  QObject::connect(&doos, &QPushButton::clicked, [&] { ++doos_geklikt; });
  {
    const platform::InvoerDicht dicht(blad);
    // nothing of the windows changes: they look as they did and keep their focus and order
    EXPECT_TRUE(inhoud->isEnabled());
    EXPECT_EQ(gebied.activeSubWindow(), blad);
    klik(knop, knop->rect().center());
    klik(ander, ander->rect().center());
    QKeyEvent toets(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(vak, &toets);
    EXPECT_EQ(geklikt, 0);
    EXPECT_EQ(ander_geklikt, 0);
    EXPECT_EQ(vak->text(), "");
    klik(&doos, doos.rect().center());
    EXPECT_EQ(doos_geklikt, 1);
  }
  klik(knop, knop->rect().center());
  EXPECT_EQ(geklikt, 1);
  // while the windows wait, the frame's close button closes the window
  const platform::InvoerDicht dicht(blad);
  QPointer<QMdiSubWindow> venster = blad;
  klik(blad, sluitknop(blad));
  QApplication::processEvents();
  EXPECT_TRUE(!venster || !venster->isVisible());
}

}  // namespace
