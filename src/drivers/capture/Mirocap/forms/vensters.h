#pragma once
// The Mirocap component's windows: the video window `frmMirocap` with the stream-capture control
// and the settings window `frmInstellingen`. Each exists once per process.
#include "platform/forms/componentvenster.h"
#include <QWidget>

#include <array>
#include <memory>

#include "drivers/capture/Mirocap/clsMirocap.h"
#include "drivers/capture/dazzle/forms/dazzlevak.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace mirocap {

class frmMirocap : public platform::Componentvenster<QWidget> {
 public:
  frmMirocap();
  dazzle::Dazzlevak* DazzleStreamCapture1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

class frmInstellingen : public platform::Componentvenster<QWidget> {
 public:
  frmInstellingen();
  ~frmInstellingen() override;

  // The preset list's position: -1 when nothing is chosen or a text was typed.
  int voorinstelling() const;

  QGroupBox* Frame1 = nullptr;
  std::array<QScrollBar*, 6> HScroll1{};
  QCheckBox* Check1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  std::array<QRadioButton*, 2> Option1{};
  QCheckBox* Check2 = nullptr;
  dazzle::Keuzelijst* Combo1 = nullptr;
  QPushButton* Command2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLabel* Label1 = nullptr;

 private:
  void voorinstelling_gekozen();
  void zetten();
};

class MirocapVensters : public Vensters {
 public:
  dazzle::DazzleStreamCapture& besturing() override;
  void video_tonen(bool zichtbaar) override;
  void zetten() override;
  void instellingen_tonen() override;
  static frmMirocap* video(bool laden);
  static frmInstellingen* instellingen(bool laden);
};

// The control the video window gets; empty: ours over the source setting
// ("Instellingen_DV_Mirocap"/"Bron": "simulatie" or a video device).
dazzle::Besturingmaker& besturingmaker();

// Shows a window by name ("frmMirocap", "frmInstellingen"); false for another name.
// The names of the windows `venster_tonen` shows, closed by a null.
const char* const* venster_namen();
bool venster_tonen(const std::string& naam);

}  // namespace mirocap
