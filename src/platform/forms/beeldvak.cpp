/*
 * Carries frames from other threads to the window's thread through a mutex-guarded state. While
 * `gepland` is set, a new frame only replaces the stored image, so a burst costs one queued call.
 */
#include "platform/forms/beeldvak.h"

#include <QApplication>
#include <QPixmap>

namespace platform {

Beeldvak::Beeldvak(std::function<QLabel*()> doel) : d_(std::make_shared<Deel>()) { d_->doel = std::move(doel); }

void Beeldvak::tonen(const QImage& b) {
  {
    std::lock_guard l(d_->m);
    d_->beeld = b;
    if (d_->gepland) return;
    d_->gepland = true;
  }
  QMetaObject::invokeMethod(
      qApp,
      [d = d_] {
        QImage b;
        std::function<QLabel*()> doel;
        {
          // Copied out under the lock and painted after it, so that `tonen` never waits for the
          // scaling.
          std::lock_guard l(d->m);
          b = d->beeld;
          d->gepland = false;
          doel = d->doel;
        }
        if (QLabel* vak = doel ? doel() : nullptr)
          if (vak->isVisible()) vak->setPixmap(QPixmap::fromImage(b.scaled(vak->size())));
      },
      Qt::QueuedConnection);
}

void Beeldvak::loskoppelen() {
  std::lock_guard l(d_->m);
  d_->doel = nullptr;
}

}  // namespace platform
