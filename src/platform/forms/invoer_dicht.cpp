/*
 * Keeps user input from one top-level window by filtering the whole application's events while the
 * object lives. The constructor installs the filter and the destructor removes it. For each event
 * eventFilter asks is_invoer first, then compares the target's window with buiten_.
 */
#include "platform/forms/invoer_dicht.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

namespace platform {

// Without a window no filter is installed and nothing is held back.
InvoerDicht::InvoerDicht(QWidget* venster) : venster_(venster), buiten_(venster ? venster->window() : nullptr) {
  if (buiten_ && QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

InvoerDicht::~InvoerDicht() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool is_invoer(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: return true;
    default: return false;
  }
}

bool InvoerDicht::eventFilter(QObject* doel, QEvent* e) {
  if (!is_invoer(e)) return false;
  auto* w = qobject_cast<QWidget*>(doel);
  // buiten_ turns null when its window is destroyed, and from then on all events pass.
  if (!w || !buiten_ || w->window() != buiten_) return false;
  // the frame Qt draws itself takes its own clicks; what it holds does not
  const bool frame = w == venster_ && qobject_cast<QMdiSubWindow*>(w);
  // Returning true ends the event here, before its target sees it.
  return !frame;
}

}  // namespace platform
