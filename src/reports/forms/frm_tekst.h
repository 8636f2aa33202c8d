#pragma once
// The pipe report sheet: the head of a pipe's one-to-one report (the sketch and the pipe's data)
// on Picture1, the print options, the sheet margins and the photo margins, and stepping from pipe
// to pipe. A child of the main window's frame; the drawing is reports/strengblad.h.
#include <QPointer>
#include <QWidget>

#include <memory>

#include "reports/strengrapport.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QMdiSubWindow;
class Frm_inspectie;

namespace platform {
class Tekenbox;
}

class frm_tekst : public QWidget {
  Q_OBJECT
 public:
  explicit frm_tekst(Frm_inspectie* inspectie, QWidget* parent = nullptr);
  ~frm_tekst() override;

  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_Resize();
  void ruimte_voor_kapties();
  // "Tekenen": the sheet of the loaded pipe on Picture1.
  void Command1_Click();
  // "<<" (0) and ">>" (1).
  void Command6_Click(int index);
  // The full preview: opened by the renderer, closed by a click or by scrolling past the end.
  void scherm2();
  void Picture2_Click();
  void VScroll3_Change();
  void Text8_Change(int index);
  void Text9_Change(int index);
  // "Dit rapport op scherm": the report of the loaded pipe in Picture2.
  void Command4_Click();
  // "Printen": the loaded pipe, or with "Alle rapporten printen" every pipe of the file.
  void Command2_Click();
  // "Fotobladen": the photo sheet window.
  void Fotobladen_Click();

  // Shown in the main window's frame and given the focus; the sheet draws itself.
  void tonen();
  // Placed in the frame's window area: activated and deactivated with its sub-window there.
  void in_venstergebied(QMdiSubWindow* sub);

  platform::Tekenbox* Picture1 = nullptr;
  platform::Tekenbox* Picture2 = nullptr;
  QScrollBar* VScroll3 = nullptr;
  QWidget* Picture3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* commsetup = nullptr;
  QPushButton* Fotobladen = nullptr;
  QPushButton* Command6[2] = {};
  QPushButton* Command1 = nullptr;
  QPushButton* helpen = nullptr;
  QLineEdit* Text7 = nullptr;
  QLabel* Label1 = nullptr;
  QCheckBox* Check1[4] = {};
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check5 = nullptr;
  QRadioButton* Option4[2] = {};
  QGroupBox* Frame4 = nullptr;
  QGroupBox* Frame5 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label9 = nullptr;
  QLineEdit* Text8[4] = {};
  QLineEdit* Text9[3] = {};
  // Twips of the full preview: as tall as the report needs.
  double voorbeeld_hoogte = 50000;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void bouwen();
  void sheet_tekenen(bool gegevens);
  Rapport::Strengboom strengboom();
  // The pipe of the tree's selection (or of its selected observation) evaluated again without
  // side effects, so the report shows the pipe the sheet shows.
  void geselecteerde_streng_evalueren();
  std::unique_ptr<Rapport::Strengvenster> venster_;

  QPointer<Frm_inspectie> inspectie_;
  bool geladen_ = false;
  bool actief_ = false;
  bool rpp_verborgen_ = false;
};

namespace Rapport {
// "Streng(en) rapport" of the inspection window's reports menu.
void strengrapport_koppelen(Frm_inspectie& inspectie);
// The command itself: the pipe of the selected row loaded and the sheet shown.
void mnu_rapportage_inspectierapport_Click(Frm_inspectie& inspectie);
// The loaded sheet window, or null.
frm_tekst* geladen_strengblad();
}  // namespace Rapport
