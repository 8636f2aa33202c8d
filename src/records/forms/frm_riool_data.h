#pragma once
// The pipe editor: the *RIOO record of one tree node, field by field, written back in place into
// the file and the node. Opened modally by the pipe command of the tree's popup menu.
#include <QString>

#include <array>
#include <memory>

#include "records/forms/recordvenster.h"
#include "records/riooleditor.h"

class QAction;
class QMenu;

namespace platform {
class Boom;
}

class frm_riool_data : public records::Recordvenster {
  Q_OBJECT
 public:
  frm_riool_data(platform::Boom& boom, int item_id, QWidget* parent = nullptr);

  // Opens the editor on node `item_id` of `boom` and waits until it closes. Refuses in the
  // viewer function (message 49) and on a node without a pipe line.
  static void bewerken(platform::Boom& boom, int item_id, QWidget* parent = nullptr);

  bool geopend() const { return editor_->geopend(); }
  records::Riooleditor& editor() { return *editor_; }

  void Combo1_LostFocus(int i) override;
  void Combo1_KeyDown(int i, int toets, bool shift) override;
  void Command1_Click(int i) override;
  void Label1_Click(int i) override;
  void Combo1_Change(int i);
  void mnu_gebruikte_putnamen_x_Click(int i);

  QMenu* mnu_gebruikte_putnamen = nullptr;
  std::array<QAction*, 2> mnu_gebruikte_putnamen_x{};
  std::array<QPushButton*, 2> Command2{};
  std::array<QPushButton*, 3> Command3{};

 protected:
  void indelen() override;
  void reject() override {}  // left only through OK or Annuleren
  void done(int r) override;

 private:
  void fout_tonen(int index);
  std::unique_ptr<records::Riooleditor> editor_;
  QString start_video_;  // the film buttons' caption in the user's language, before the film's name
};
