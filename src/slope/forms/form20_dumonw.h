#pragma once
// "Hellingmeting Dumo nieuw": the slope recording of the Dumo-new data unit, which records the
// profile itself. The window starts the unit's recording at a distance, polls how many bytes it
// holds every second, reads them out, plots them and appends them to the slope file.
#include <QWidget>

#include <array>

#include "slope/opname.h"

class QLineEdit;
class QPushButton;
class QTimer;
namespace platform {
class Tekenbox;
}

class Form20_dumonw : public QWidget {
  Q_OBJECT
 public:
  explicit Form20_dumonw(QWidget* parent = nullptr);
  ~Form20_dumonw() override;

  void Form_Load();
  slope::Dumoopname& opname() { return r_; }

  void Command11_Click();  // "Zet afstand"
  void Command3_Click();   // "Start meting"
  void Command4_Click();   // "Stop meting"
  void Command6_Click();   // "STOP  HOOFDMENU"
  void Command5_Click();   // "Lees data uit"
  void Command8_Click();   // "Status lezen"
  void Timer1_Timer();

  QLineEdit *Text10 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text9 = nullptr, *Text4 = nullptr, *Text8 = nullptr;
  std::array<QLineEdit*, 2> Text2{};
  std::array<QLineEdit*, 3> Text5{};
  std::array<QLineEdit*, 5> Text13{};
  QPushButton *Command11 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command6 = nullptr;
  QPushButton *Command9 = nullptr, *Command5 = nullptr, *Command8 = nullptr;
  platform::Tekenbox* Picture1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void naar_logica();
  void van_logica();

  slope::Dumoopname r_;
  bool tik_loopt_ = false;
  bool gesloten_ = false;
};
