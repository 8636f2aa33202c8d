#pragma once
// The component's windows: the preview window `frmPreview`, the settings window `frmSettings`,
// the card's settings dialog, the test window `frmTest` and the console `AppDlg`. Each exists once
// per process; the driver class reaches the first two through `Vensters`.
#include "platform/forms/componentvenster.h"
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>

#include "drivers/capture/DLL_Sorwen_VM2_2/clsVC2_2.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace sorwen {

class frmPreview : public platform::Componentvenster<QWidget> {
 public:
  frmPreview();
  ~frmPreview() override;
  QLabel* Picture1 = nullptr;  // the live picture
  QLabel* Picture2 = nullptr;  // hidden: the still conversion box

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

class frmSettings : public platform::Componentvenster<QWidget> {
 public:
  frmSettings();
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QPushButton* Command2 = nullptr;
};

// The card's own settings: the source (simulated or a video device), its input and the size.
class Kaartinstellingen : public platform::Componentvenster<QDialog> {
 public:
  explicit Kaartinstellingen(const Configuratie& c, QWidget* ouder = nullptr);
  Configuratie configuratie() const;
  QComboBox* bron = nullptr;
  QLineEdit* ingang = nullptr;
  QComboBox* formaat = nullptr;

 private:
  Configuratie c_;
};
// Asks on the window's thread; true on OK.
bool kaartinstellingen_vragen(Configuratie& c);

// The windows as the driver class uses them.
class SorwenVensters : public Vensters {
 public:
  Videovenster* preview_beeldvak() override;
  bool preview_zichtbaar() override;
  void preview_tonen(bool zichtbaar) override;
  void preview_bovenop(bool bovenop) override;
  void instellingen_tonen() override;
  static frmPreview* preview(bool laden);
};
std::shared_ptr<Vensters> sorwen_vensters();
// A new object of the class with the component's windows.
std::shared_ptr<clsVC2_2> klasse_maken();

class frmTest : public platform::Componentvenster<QWidget> {
 public:
  frmTest();
  ~frmTest() override;
  QPushButton* Command1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command4[4] = {};
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command5 = nullptr;
  QLabel* Picture1 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command9 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
  QLineEdit *txtKleur = nullptr, *txtAchterKleur = nullptr, *txtTekstTrans = nullptr, *txtAchterTrans = nullptr;
  QLineEdit *txtFontName = nullptr, *txtFontSize = nullptr;
  clsVC2_2& object();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void uitvoeren(const std::function<void()>& f);
  std::shared_ptr<clsVC2_2> object_;
};

class AppDlg : public platform::Componentvenster<QWidget> {
 public:
  AppDlg();
  ~AppDlg() override;
  QPushButton *Start, *Pause, *Resume, *Stop, *Split, *BrowseStorageFileName, *BrowseStillImage, *Grab;
  QPushButton *Settings, *BrowseSettings, *OsdLoadText, *OsdLoadImage, *OsdReset, *OsdTextColor, *OsdBgColor;
  QLineEdit *Segments, *Duration, *StorageFileName, *StillImageFileName, *Number, *Interval;
  QLineEdit *OsdX, *OsdY, *OsdAlpha, *OsdTextBackgroundAlpha, *OsdText, *OsdFontName, *OsdFontSize;
  QCheckBox *Preview, *OsdOn, *OsdFontBoldFlag, *OsdFontItalicFlag;
  QComboBox *Assembly, *Profile, *InputParam;
  QLabel *Status, *PreviewWindow;
  QTimer *Timer1, *Timer2;
  int captureState = 0;
  std::string configurationFile;
  LiveWireList assemblyList, profileList, inputList;
  int osdCounter = 0;
  LiveWireShell& shell() { return *shell_; }

  void status_tik();
  void demo_tik();

 private:
  void lijst_vullen(QComboBox* vak, const LiveWireList& lijst, bool legen);
  void lijsten_lezen();
  void kleur_kiezen(const char* parameter);
  void uitvoeren(const std::function<void()>& f);
  static std::string c_pad(const std::string& pad);
  // the picture box first: the shell that feeds it goes before it
  std::unique_ptr<Videovenster> beeldvak_;
  std::unique_ptr<LiveWireShell> shell_;
};

// Shows one of the component's windows by name ("frmTest", "AppDlg", "frmPreview",
// "frmSettings"); false for another name.
// The names of the windows `venster_tonen` shows, closed by a null.
const char* const* venster_namen();
bool venster_tonen(const std::string& naam);

}  // namespace sorwen
