#pragma once
// The Quarnet component's windows: the encoder window `DEMOAPP` that carries the encoder control
// and performs every encoder command, the settings window `frmSettings` and the test window
// `frmDLL_Quarnet`. Each exists once per process, is created hidden the first time code touches
// it, and lives until it is unloaded. They live on the window's thread.
#include "platform/forms/componentvenster.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "drivers/capture/DLL_Quarnet_EN/RteAx.h"

namespace quarnet {

class cls_Quarnet;

// A list as the encoder window uses it: entries with an item value each.
class Lijst : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void toevoegen(const QString& tekst, long waarde);
  void invoegen(int plek, const QString& tekst, long waarde);
  long itemwaarde() const;  // of the selected entry; -1 without a selection
  // Selects the entry with this text; an error when there is none.
  void tekst_kiezen(const QString& tekst);
  void positie_kiezen(int plek);
};

class DEMOAPP : public platform::Componentvenster<QWidget> {
 public:
  DEMOAPP();
  ~DEMOAPP() override;

  std::unique_ptr<RteAx> RteAx1;

  QPushButton *IDC_OPEN, *IDC_CLOSE, *IDC_INIT, *IDC_START, *IDC_PAUSE, *IDC_CONT, *IDC_STOP;
  QPushButton *IDC_CONFIG_INFO, *IDC_BROWSE, *IDC_DETECT, *IDC_RESET;
  Lijst *IDC_COMBO_CONFIG, *IDC_COMBO_MPEGFORMAT, *IDC_DWE, *IDC_COMBO_OUTPUTMODE, *IDC_COMBO_VMCODE,
      *IDC_COMBO_CHROMA, *IDC_COMBO_VINPUTMODE, *IDC_COMBO_HFILTER, *IDC_COMBO_VFILTER, *IDC_COMBO_FR_SAMPLING,
      *IDC_COMBO_VSOURCE, *IDC_COMBO_COLORSYSTEM, *IDC_COMBO_ASOURCE, *IDC_COMBO_ABITRATE, *IDC_COMBO_ACHANNELS,
      *IDC_COMBO_TSCALE, *IDC_COMBO_ASAMPLING, *IDC_COMBO_AGAIN;
  QLineEdit *IDC_EDIT_FILE, *IDC_EDIT_VBITRATE, *IDC_EDIT_M, *IDC_EDIT_N, *IDC_FIRST_SCR, *IDC_OUTPUT_TIME_CODE,
      *IDC_TRANSPORT_ID, *IDC_PROGRAM_NUM, *IDC_PMT_PID, *IDC_VIDEO_PID, *IDC_VIDEO_STREAMID, *IDC_AUDIO_PID,
      *IDC_AUDIO_STREAMID, *IDC_EDIT_MBITRATE, *IDC_EDIT_FRAME, *IDC_EDIT_KBYTE;
  QCheckBox *IDC_VIDEO, *IDC_AUDIO, *IDC_INVERSE_TELECINE, *IDC_COMPLETE_GOPS;
  QScrollBar *IDC_BRIGHTNESS, *IDC_CONTRAST, *IDC_SATURATION, *IDC_VOFFSET, *IDC_HUE, *IDC_HOFFSET;
  QLabel *IDC_STATIC_BRI, *IDC_STATIC_CON, *IDC_STATIC_SAT, *IDC_STATIC_VOFF, *IDC_STATIC_HUE, *IDC_STATIC_HOFF;
  QTimer* Timer1;

  // procedures
  void LoadConfigurations();
  void ShowRteError(int status, const std::string& titel);
  void SetOpenState(bool geopend);
  void SetInitState(bool klaar);
  void SetRecordState(bool gestart);
  void RecordingStopped();
  // True between a successful Start and the Stop.
  bool neemt_op() const { return neemt_op_; }

  // actions
  void IDC_OPEN_Click();
  void IDC_INIT_Click();
  void IDC_START_Click();
  void IDC_PAUSE_Click();
  void IDC_CONT_Click();
  void IDC_STOP_Click();
  void IDC_CLOSE_Click();
  void Form_Unload();

  // live handlers
  void IDC_BRIGHTNESS_change();
  void IDC_CONTRAST_change();
  void IDC_SATURATION_change();
  void IDC_HUE_Scroll();
  void IDC_HOFFSET_Scroll();
  void IDC_VOFFSET_Change();
  void IDC_COMBO_AGAIN_Click();
  void IDC_COMBO_HFILTER_Click();
  void IDC_COMBO_VFILTER_Click();
  void Timer1_Timer();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  double getal(const QLineEdit* vak) const;
  void regel(const std::string& tekst);  // a progress line in the test window's log
  QWidget* groep(const char* naam, const char* titel);
  bool eerste_init_ = false;  // the first-initialisation flag
  bool neemt_op_ = false;
  bool ontladen_ = false;
  QString basistitel_;
};

class frmSettings : public platform::Componentvenster<QWidget> {
 public:
  frmSettings();
  QRadioButton* Option1[2] = {};
  QLabel* Label1;
  QComboBox* Combo1;
  QCheckBox *Check1, *Check2, *Check3;
  QScrollBar *IDC_BRIGHTNESS, *IDC_CONTRAST, *IDC_HUE, *IDC_SATURATION;
  QLabel *IDC_STATIC_BRI, *IDC_STATIC_CON, *IDC_STATIC_HUE, *IDC_STATIC_SAT;
  QPushButton *Command1, *Command2, *Command3;

  void Form_Load();
  void Command1_Click();
  void Command3_Click();

 private:
  void beeld_gewijzigd(QScrollBar* bar);
};

class frmDLL_Quarnet : public platform::Componentvenster<QWidget> {
 public:
  frmDLL_Quarnet();
  ~frmDLL_Quarnet() override;
  QListWidget* List1;
  QPushButton* Command1;
  QGroupBox* Frame1;
  QPushButton *Command3, *Command2;
  QLineEdit* Text1;
  QPushButton* Command4[4] = {};
  QLabel *Label1, *Label2, *Label3;
  QTimer* Timer1;

  void Command1_Click();
  void Command2_Click();
  void Command4_Click(int index);
  void Timer1_Timer();
  cls_Quarnet& object();

 private:
  std::shared_ptr<cls_Quarnet> object_;
};

// The windows, created hidden on first touch (on the window's thread).
DEMOAPP& demoapp();
frmSettings& instellingenvenster();
frmDLL_Quarnet& testvenster();
bool demoapp_bestaat();
// Unloads the encoder window (its unload handler sends `Shutdown`); the next touch creates it anew.
void demoapp_ontladen();

// The recorded picture's window: a top-level window under the decode-while-encode title.
inline constexpr const char* kDweTitel = "QUARNET DECODE WHILE ENCODE";
std::shared_ptr<Dwescherm> dwescherm_scherm();

// Shows one of the component's windows by name; false for another name.
// The names of the windows `venster_tonen` shows, closed by a null.
const char* const* venster_namen();
bool venster_tonen(const std::string& naam);

}  // namespace quarnet
