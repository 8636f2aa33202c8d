#pragma once
// A card's picture window among the program's windows: it keeps above the main window and never
// enters the always-on-top band, so that the program's questions stay in front of it.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

#include "platform/dialogs.h"
#include "platform/forms/beeldvenster.h"
#include "platform/forms/qt_dialogs.h"
#include "platform/vensterplaats.h"

namespace proef {

// Lets events run until `klaar` holds; the bound is generous for a busy machine, the wait ends
// as soon as it holds.
template <class F>
bool wachten_tot(const F& klaar) {
  QElapsedTimer t;
  t.start();
  while (!klaar() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return klaar();
}

// The frame the window manager drew around `v`, as the X server has it (the window's ancestor
// that is a child of the root); an empty rectangle while it has no frame.
inline QRect frame_op_scherm(QWidget& v) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return {};
  xcb_connection_t* c = x11->connection();
  xcb_window_t w = xcb_window_t(v.winId());
  for (;;) {
    xcb_query_tree_reply_t* boom = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!boom) return {};
    const xcb_window_t ouder = boom->parent, wortel = boom->root;
    free(boom);
    if (ouder == wortel) break;
    w = ouder;
  }
  if (w == xcb_window_t(v.winId())) return {};
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
  if (!g) return {};
  const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
  free(g);
  return r;
}

// Waits until the window manager has framed `v` and the frame has stood still for a moment (after
// a cut-short showing it first unframes the window again); `frame` is that frame.
inline bool frame_staat(QWidget& v, QRect& frame) {
  const auto gerahmd = [&] {
    frame = frame_op_scherm(v);
    return frame.isValid() && frame.topLeft() != v.geometry().topLeft();
  };
  QRect vorig;
  return wachten_tot([&] {
    if (gerahmd() && frame == vorig) return true;
    vorig = frame;
    QElapsedTimer rust;
    rust.start();
    while (rust.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return false;
  });
}

// A shown main window for the time of a test.
struct Hoofdvenster {
  QWidget venster;
  Hoofdvenster() {
    venster.setWindowTitle("hoofdvenster");
    venster.setGeometry(20, 20, 640, 480);
    venster.show();
    platform::hoofdvenster_instellen(&venster);
  }
  ~Hoofdvenster() { platform::hoofdvenster_instellen(nullptr); }
};

// Out of the top band, and a window of the main window whenever it shows.
inline ::testing::AssertionResult onder_hoofdvenster_gestapeld(QWidget* v, const QWidget* hoofd) {
  if (v->windowFlags() & Qt::WindowStaysOnTopHint) return ::testing::AssertionFailure() << "in the top band";
  if (!v->isVisible()) return ::testing::AssertionSuccess();
  if (!v->windowHandle() || !hoofd->windowHandle() || v->windowHandle()->transientParent() != hoofd->windowHandle())
    return ::testing::AssertionFailure() << "not a window of the main window";
  return ::testing::AssertionSuccess();
}

// A question asked through the program's dialogs while `v` is shown and active: it belongs to the
// main window, and after the crew clicks the picture window it is in front again. The question is
// answered by its OK button.
inline ::testing::AssertionResult vraag_blijft_voorop(QWidget* v, const QWidget* hoofd, const std::string& tekst) {
  v->activateWindow();
  wachten_tot([&] { return QApplication::activeWindow() == v; });
  const QWidget* ouder = v;
  bool voorop = false;
  QTimer::singleShot(0, [&] {
    if (!wachten_tot([] { return QApplication::activeModalWidget() != nullptr; })) return;
    QWidget* vraag = QApplication::activeModalWidget();
    ouder = vraag->parentWidget();
    v->activateWindow();  // the crew clicks the picture window
    voorop = wachten_tot([&] { return QApplication::activeWindow() == vraag; });
    for (auto* k : vraag->findChildren<QPushButton*>()) k->click();
  });
  platform::QtDialogs dialogen;
  if (dialogen.MsgBox(tekst, platform::vbOKOnly, "") != platform::vbOK) return ::testing::AssertionFailure() << "not answered";
  if (ouder != hoofd) return ::testing::AssertionFailure() << "the question belongs to another window";
  if (!voorop) return ::testing::AssertionFailure() << "the question is not in front";
  return ::testing::AssertionSuccess();
}

}  // namespace proef
