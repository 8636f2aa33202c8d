/*
 * Hands work to the application object's thread and blocks until it is done, or calls it directly.
 */
#include "platform/vensterdraad.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

namespace platform {

void op_vensterdraad(const std::function<void()>& werk) {
  auto* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) {
    std::exception_ptr fout;
    QMetaObject::invokeMethod(
        app,
        [&] {
          try {
            werk();
          } catch (...) {
            // Qt's event loop must not see an exception, so it crosses the threads as a pointer.
            fout = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    if (fout) std::rethrow_exception(fout);
  } else {
    werk();
  }
}

}  // namespace platform
