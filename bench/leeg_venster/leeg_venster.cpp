// The yardstick of BM_Opstarten: an empty Qt main window, started as the program is. With
// KV_OPSTART_STOP set it ends as the program then does: once its window stands exposed on the
// screen, painted, and it takes input (the first event handled after everything posted before it,
// the window's paint included). It prints 0, the files it lists.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {
const QEvent::Type kKlaar = static_cast<QEvent::Type>(QEvent::registerEventType());

struct Stop : QObject {
  bool gemeld = false;
  void melden() {
    if (gemeld) return;
    gemeld = true;
    QCoreApplication::postEvent(this, new QEvent(kKlaar), Qt::LowEventPriority);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) melden();
    return QObject::eventFilter(o, e);
  }
  bool event(QEvent* e) override {
    if (e->type() != kKlaar) return QObject::event(e);
    std::printf("0\n");
    std::fflush(stdout);
    std::_Exit(0);
  }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow venster;
  Stop stop;
  if (qEnvironmentVariableIsSet("KV_OPSTART_STOP")) {
    venster.winId();
    venster.windowHandle()->installEventFilter(&stop);
  }
  venster.resize(800, 600);
  venster.show();
  if (qEnvironmentVariableIsSet("KV_OPSTART_STOP") && venster.windowHandle()->isExposed()) stop.melden();
  return QApplication::exec();
}
