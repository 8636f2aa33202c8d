#pragma once
// The header editor: the first line of the open inspection file (*ALGE or *ALGB), field by field,
// with the inspectors list and the template for new files. Opened modally by "Bewerk rapport"
// and "Nieuw rapport" of the file menu and from the file browser.
#include <memory>

#include "records/forms/recordvenster.h"
#include "records/rapporteditor.h"

class Frm_rapport_data : public records::Recordvenster {
  Q_OBJECT
 public:
  explicit Frm_rapport_data(QWidget* parent = nullptr);

  // Opens the editor on the header of `huidig_inspectiebestand` and waits until it closes;
  // refuses in the viewer function (message 49).
  static void bewerken(QWidget* parent = nullptr);

  records::Rapporteditor& editor() { return *editor_; }

  void Combo1_LostFocus(int i) override;
  void Combo1_KeyDown(int i, int toets, bool shift) override;
  void Command1_Click(int i) override;
  void Label1_DblClick(int i) override;
  void Combo1_Change(int i);

 protected:
  void indelen() override;
  void reject() override;  // the close box and Esc close as Annuleren
  void done(int r) override;

 private:
  std::unique_ptr<records::Rapporteditor> editor_;
};
