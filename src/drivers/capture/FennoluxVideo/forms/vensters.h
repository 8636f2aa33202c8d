#pragma once
// The Fennolux component's windows: the video window `frmFennoluxVideo` with the stream-capture
// control and the settings window `frmInstellingen`. Each exists once per process.
#include "platform/forms/componentvenster.h"
#include <QWidget>

#include <array>
#include <memory>

#include "drivers/capture/FennoluxVideo/clsFennoluxVideo.h"
#include "drivers/capture/FennoluxVideo/instellingen.h"
#include "drivers/capture/dazzle/forms/dazzlevak.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace fennolux {

class frmFennoluxVideo : public platform::Componentvenster<QWidget> {
 public:
  frmFennoluxVideo();
  ~frmFennoluxVideo() override;
  dazzle::Dazzlevak* DazzleStreamCapture1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

class frmInstellingen : public platform::Componentvenster<QWidget> {
 public:
  frmInstellingen();
  ~frmInstellingen() override;

  // Presses "Zetten" by code.
  void LaadInstellingen();
  // The preset list's position: -1 when nothing is chosen or a text was typed.
  int voorinstelling() const;

  QGroupBox* Kleuren = nullptr;
  std::array<QLabel*, 5> Label2{};
  std::array<QScrollBar*, 6> HScroll1{};
  std::array<QLabel*, 5> Label1{};
  QCheckBox* Check1 = nullptr;
  QGroupBox* Bron = nullptr;
  std::array<QRadioButton*, 2> Option1{};
  QCheckBox* Check2 = nullptr;
  dazzle::Keuzelijst* Combo1 = nullptr;
  QPushButton* Command2 = nullptr;
  std::array<QPushButton*, 2> Command1{};  // 0 "save", 1 "open"
  QGroupBox* Custom = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QGroupBox* Open = nullptr;
  QListWidget* File1 = nullptr;
  std::array<QPushButton*, 2> Command3{};  // 0 "open", 1 "cancel"

 private:
  void zetten();
  void schuif_veranderd(int n, int waarde);
  void ingang_kiezen(int n);
  void set_bewaren();
  void set_laden();
  void kiezer_openen();
};

// The windows as the class uses them.
class FennoluxVensters : public Vensters {
 public:
  dazzle::DazzleStreamCapture& besturing() override;
  void video_tonen(bool zichtbaar) override;
  void LaadInstellingen() override;
  void instellingen_tonen() override;
  void ontladen() override;
  // The loaded windows; with `laden` a window that is not loaded is loaded hidden.
  static frmFennoluxVideo* video(bool laden);
  static frmInstellingen* instellingen(bool laden);
};

// The control the video window gets; empty: ours over the source setting ("Instellingen"/"Bron":
// "simulatie" or a video device).
dazzle::Besturingmaker& besturingmaker();

// Shows a window by name ("frmFennoluxVideo", "frmInstellingen"); false for another name.
// The names of the windows `venster_tonen` shows, closed by a null.
const char* const* venster_namen();
bool venster_tonen(const std::string& naam);

}  // namespace fennolux
