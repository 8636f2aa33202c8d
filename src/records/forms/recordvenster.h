#pragma once
// The frame the three record editors share: one label and one combo box per record field, the
// row of buttons, the column layout, the colours, the font size and the window place kept in the
// settings. The window mirrors an editor model (records/editormodel.h); the editor's checks and
// saving run in the logic, the window only moves texts and choices between the two.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "records/editormodel.h"

class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;

namespace records {

class Recordvenster : public QDialog {
  Q_OBJECT
 public:
  ~Recordvenster() override;
  QComboBox* combo(int i) const { return Combo1[static_cast<size_t>(i)]; }
  QLabel* label(int i) const { return Label1[static_cast<size_t>(i)]; }
  QPushButton* knop(int i) const { return Command1[static_cast<size_t>(i)]; }

  // The whole model into the controls, or one field.
  void naar_scherm();
  void naar_scherm(int i);
  // The text and choice of a control into the model.
  void van_scherm(int i);
  void alles_van_scherm();

  // Handlers the tests call as the user's actions would.
  virtual void Combo1_LostFocus(int i) = 0;
  virtual void Combo1_KeyDown(int i, int toets, bool shift) = 0;
  virtual void Command1_Click(int i) = 0;
  virtual void Combo1_GotFocus(int) {}
  virtual void Label1_Click(int) {}
  virtual void Label1_DblClick(int) {}
  // Right mouse button on a button: bold labels (OK), wider (Annuleren) or narrower (Toepassen).
  void Command1_MouseDown(int i);

  // The place of the window and the text size from the settings; stored on closing.
  void plaats_lezen(double breedte, double hoogte);
  void plaats_opslaan();

 protected:
  // `sectie_plaats`: the settings section of the window's place.
  Recordvenster(int velden, int knoppen, const std::string& sectie_plaats, QWidget* parent);
  // The controls of `model`'s fields and the buttons with their designed captions.
  void controls_maken(Editormodel& model, const std::vector<std::string>& knopteksten);
  Indeling layout_toepassen(const Indelingsmaten& ontwerp);
  Indelingsmaten basismaten() const;
  static void plaatsen(QWidget* w, const Plek& p);
  virtual void indelen() = 0;
  void focus_naar(int i);
  // Leaving field i runs `controle`; a refused field asks message 159: Yes goes to Annuleren,
  // No back to the field.
  void controle_bij_verlaten(int i, const std::function<void(std::string&)>& controle);
  // Enter (Shift+Enter) moves to `volgend`, Tab to OK, Delete clears a drop-down's choice.
  void toets_verwerken(int i, int toets, bool shift, const std::function<int(int, bool)>& volgend);
  bool in_controle_ = false;
  // Typing: a text longer than `breedte` is cut back to it (with a beep when asked).
  void afkappen(int i, size_t breedte, bool piepen);

  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The menu bar, the inner area and the fields laid out at the window's present size.
  void binnen_indelen();
  // The window's opening size grown, within the screen, until its columns of fields fit.
  void passend_openen();
  double nodige_breedte_ = 0;  // twips the last layout's columns needed at their designed widths

  Editormodel* model_ = nullptr;
  std::string sectie_plaats_;
  QMenuBar* menubalk_ = nullptr;
  QWidget* binnen_ = nullptr;
  std::vector<QComboBox*> Combo1;
  std::vector<QLabel*> Label1;
  std::vector<QPushButton*> Command1;
  double labelbreedte_ = 3800;   // twips
  std::vector<double> veldbreedte_;
  std::vector<int> labelruimte_;  // pixels: the height the layout gave each caption, two rows
  void labelhoogte_zetten(size_t i);
  bool bijwerken_ = false;       // the window itself is filling the controls
  bool vet_ = true;
  int geschaalde_velden_ = 1000;  // fields 0 up to this one (exclusive) follow the right-button sizing
};

}  // namespace records
