// The yardstick of BM_Opstarten: an empty Qt main window, started as the program is. With
// KV_OPSTART_STOP set it ends as soon as its window stands exposed on the screen, as the program
// then does.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWindow>

#include <cstdlib>

namespace {
struct Stop : QObject {
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(o)->isExposed()) std::_Exit(0);
    return QObject::eventFilter(o, e);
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
  return QApplication::exec();
}
