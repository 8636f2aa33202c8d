#pragma once
// "Hellingmeting universeel": records the slope of the selected pipe while the crew drives the
// crawler back through it. The PC samples distance and inclination on a timer, or a unit that
// records the profile itself is started, polled and read out; either way the profile is plotted
// and appended to the slope file beside the inspection file. Its captions are fixed Dutch.
#include <QDialog>

#include <array>

#include "slope/opname.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTimer;
class Frm_inspectie;
namespace platform {
class Tekenbox;
}

class frm_helling_instant : public QDialog {
  Q_OBJECT
 public:
  // `inspectie`: the window whose pipe menu starts and stops the scanner's reverse driving.
  explicit frm_helling_instant(Frm_inspectie* inspectie = nullptr, QWidget* parent = nullptr);
  ~frm_helling_instant() override;

  // The load: settings, unit and profile, the pipe of the current record.
  void Form_Load();
  bool meting_loopt() const;
  slope::Liveopname& opname() { return r_; }

  void Command3_Click();   // "Start meting"
  void Command4_Click();   // "Stop meting"
  void Command6_Click();   // "Hoofdmenu"
  void Command8_Click();   // "Zet afstand"
  void Command5_Click();   // "Lees data uit"
  void Command2_Click();   // "Helling j/n"
  void Command15_Click();  // "Start meting tolm"
  void Command9_Click(int index);  // "Bediening"
  void Command13_Click();  // "Status lezen"
  void Command14_Click();  // "Lees data uit" of the "Hulpscherm"
  void Command1_Click();   // "voorbereiding"
  void Command911_Click(); // "OK, verder"
  void Command92_Click();  // "IJking"
  void Command97_Click();  // "Afbreken"
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer4_Timer();

  // controls
  std::array<QLineEdit*, 2> Text2{};
  QLineEdit *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
  QLineEdit *Text9 = nullptr, *Text10 = nullptr, *Text11 = nullptr, *Text12 = nullptr, *Text14 = nullptr;
  QLineEdit *Text15 = nullptr, *Text93 = nullptr, *Text1 = nullptr;
  std::array<QLineEdit*, 5> Text13{};
  std::array<QLineEdit*, 3> Text91{};
  std::array<QRadioButton*, 2> Option1{};
  QLabel* Label9 = nullptr;
  std::array<QLabel*, 3> Label98{};  // 1 and 2 used
  QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr, *Command5 = nullptr;
  QPushButton *Command6 = nullptr, *Command7 = nullptr, *Command8 = nullptr, *Command13 = nullptr, *Command14 = nullptr;
  QPushButton *Command15 = nullptr, *Command911 = nullptr, *Command92 = nullptr, *Command97 = nullptr;
  std::array<QPushButton*, 6> Command9{};
  QGroupBox *Frame_bediening = nullptr, *Frame_status = nullptr, *Frame_hulpscherm = nullptr;
  QGroupBox *Frame_voorbereiding = nullptr, *Frame91 = nullptr, *Frame96 = nullptr, *Frame97 = nullptr;
  platform::Tekenbox* Picture1 = nullptr;
  platform::Tekenbox* Picture96 = nullptr;  // the crawler on its plate
  QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr;
  QMenuBar* menubalk = nullptr;
  QMenu *mnu_instelling = nullptr, *mnu_instellingen_ede7 = nullptr, *mnu_instellingen_tolm = nullptr;
  QAction *mnu_instellingen_ede7_type_digitaal = nullptr, *mnu_instellingen_ede7_type_analoog = nullptr;
  std::array<QAction*, 2> mnu_instellingen_tolm_adres_x{};

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void naar_logica();
  void van_logica();
  void mnu_instelling_Click();
  void Option1_Click(int index);
  // The calibration frame as its step shows it.
  void ijking_tonen();
  void kop_tekenen(bool rechts);
  void statustik(int drempel);

  Frm_inspectie* inspectie_;
  slope::Liveopname r_;
  slope::Ijking ijking_;
  bool tik_loopt_ = false;
  bool laden_ = false;
  bool rpp_verborgen_ = false;
  bool gesloten_ = false;
};
