#pragma once
// The manhole editor: the *PUT record of one tree node, field by field, written back in place into
// the file and the node. Opened modally by the manhole command of the tree's popup menu.
#include <memory>

#include "records/forms/recordvenster.h"
#include "records/puteditor.h"

class QListWidget;

namespace platform {
class Boom;
}

class frm_put_data : public records::Recordvenster {
  Q_OBJECT
 public:
  frm_put_data(platform::Boom& boom, int item_id, QWidget* parent = nullptr);

  // Opens the editor on node `item_id` of `boom` and waits until it closes. Refuses in the
  // viewer function (message 49) and on a node without a manhole line.
  static void bewerken(platform::Boom& boom, int item_id, QWidget* parent = nullptr);

  bool geopend() const { return editor_->geopend(); }
  records::Puteditor& editor() { return *editor_; }

  void Combo1_GotFocus(int i) override;
  void Combo1_LostFocus(int i) override;
  void Combo1_KeyDown(int i, int toets, bool shift) override;
  void Command1_Click(int i) override;
  void Label1_Click(int i) override;
  void Combo1_Change(int i);
  void List1_Click();

  QListWidget* List1 = nullptr;

 protected:
  void indelen() override;
  void reject() override {}  // left only through OK or Annuleren
  void done(int r) override;

 private:
  std::unique_ptr<records::Puteditor> editor_;
};
