#pragma once
// The pick list of the kind of a start or end node. The caller fills List2 with the node kinds
// (each text begins with its code letter), selects the first and shows the window modally; Enter
// or a click takes the current entry into characterisation 1 of the observation record.
// Closing the window without a choice is a cancel: exec() answers Rejected and nothing is set.
#include <QDialog>

class QListWidget;

class frm_soort_put : public QDialog {
  Q_OBJECT
 public:
  explicit frm_soort_put(QWidget* parent = nullptr);

  QListWidget* List2;

  // True once an entry has been taken.
  bool gekozen() const { return gekozen_; }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void huidige_nemen();
  bool gekozen_ = false;
};
