#pragma once
// The wheel-set window: the lens height above the pipe bottom from the crawler's wheel set, its
// lift position and the observation window's pipe diameter; "Sluit venster" hands the height to
// the observation window's joint-width panel. No menu of the program opens it.
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class wielen_Kavu : public QWidget {
  Q_OBJECT
 public:
  explicit wielen_Kavu(QWidget* parent = nullptr);

  void Form_Load();
  void kavu_pek_stand_lezen();
  void pek_waarden_lezen();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  std::array<QRadioButton*, 4> Option1{};
  std::array<QRadioButton*, 7> Option2{};
  std::array<QLineEdit*, 7> Text1{};
  QLineEdit* Text2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
};
