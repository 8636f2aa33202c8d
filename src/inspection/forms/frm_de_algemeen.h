#pragma once
// The overlay layout window: one line per item (tick, column, row) in three columns, the company
// name, the option "Altijd F7", the measurement panel of the customer's own unit and six buttons.
// What the buttons do lives in inspection/layoutvenster.h.
#include <QWidget>

#include "inspection/layoutvenster.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;

class Frm_DE_algemeen : public QWidget {
  Q_OBJECT
 public:
  explicit Frm_DE_algemeen(QWidget* parent = nullptr);

  // Builds and fills the window for `de_layout` (after the box that explains the layout).
  void Form_Load();
  // 0 "OK", 1 "Annuleer", 2 "Toepassen", 3 "Leeg", 4 "Rijtje", 5 "Wissel".
  void Command1_Click(int index);

  QFrame* Picture1 = nullptr;
  QCheckBox* Check1[68] = {};
  QLineEdit* Text1[68] = {};
  QLineEdit* Text2[68] = {};
  QLineEdit* Text3 = nullptr;
  QPlainTextEdit* Text4 = nullptr;
  QCheckBox* Check2 = nullptr;
  QFrame* Picture3 = nullptr;
  QCheckBox* Check3[6] = {};
  QLineEdit* Text5[6] = {};
  QLineEdit* Text6[6] = {};
  QPushButton* Command1[6] = {};

 private:
  Inspectie::Layoutinvoer invoer() const;
  void tonen(const Inspectie::Layoutinvoer& v);
  std::string de_layout_;
};

namespace Inspectie {
// Installs the window as the settings menu's layout editor.
void layoutvenster_installeren();
}  // namespace Inspectie
