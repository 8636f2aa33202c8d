#pragma once
// While it lives, the crew's input (keys, clicks, the wheel) to the window that holds a long
// action's window waits for the end of the action, all but the clicks on that window's own frame
// where Qt draws it (a window inside the main window): a close there still reaches the action,
// which holding all input back would hold until the action had ended. Boxes and dialogs of their
// own take their input as ever. Nothing else changes: the windows' look, focus and order stay.
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// Whether `e` is the user's input: a click, a key, a shortcut, the wheel, a context menu, a touch.
bool is_invoer(const QEvent* e);

class InvoerDicht : public QObject {
 public:
  // `venster`: the action's window as its close is taken (the frame inside the main window, or a
  // window of its own).
  explicit InvoerDicht(QWidget* venster);
  ~InvoerDicht() override;
  InvoerDicht(const InvoerDicht&) = delete;
  InvoerDicht& operator=(const InvoerDicht&) = delete;

 protected:
  bool eventFilter(QObject* doel, QEvent* e) override;

 private:
  QPointer<QWidget> venster_;
  QPointer<QWidget> buiten_;  // the window it stands in
};

}  // namespace platform
