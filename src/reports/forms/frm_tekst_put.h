#pragma once
// The manhole report sheet: the head of a manhole's one-to-one report (the manhole drawing and
// the manhole's data) on Picture1, the full preview, the print options and stepping from manhole
// to manhole. The twin of the pipe sheet window; the drawing is reports/putrapport.h.
#include <QPointer>
#include <QWidget>

#include <memory>

#include "reports/strengrapport.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QMdiSubWindow;
class Frm_inspectie;

namespace platform {
class Tekenbox;
}

class frm_tekst_put : public QWidget {
  Q_OBJECT
 public:
  explicit frm_tekst_put(Frm_inspectie* inspectie, QWidget* parent = nullptr);
  ~frm_tekst_put() override;

  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_Resize();
  // "Tekenen": the sheet head of the loaded manhole on Picture1.
  void Command1_Click();
  // "<<" (0) and ">>" (1).
  void Command6_Click(int index);
  void scherm2();
  void Picture2_Click();
  void VScroll3_Change();
  // "Dit rapport op scherm".
  void Command4_Click();
  // "Printen": the loaded manhole, or with "Alle rapporten printen" every manhole of the file.
  void Command2_Click();
  void Fotobladen_Click();

  void tonen();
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
  QCheckBox* Check1[2] = {};
  double voorbeeld_hoogte = 50000;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void bouwen();
  void sheet_tekenen(bool gegevens);
  Rapport::Strengboom strengboom();
  // The manhole of the tree's selection evaluated again without side effects.
  void geselecteerde_put_evalueren();
  std::unique_ptr<Rapport::Strengvenster> venster_;

  QPointer<Frm_inspectie> inspectie_;
  bool geladen_ = false;
  bool actief_ = false;
  bool rpp_verborgen_ = false;
};

namespace Rapport {
// "Put(ten) rapport" of the inspection window's reports menu.
void putrapport_koppelen(Frm_inspectie& inspectie);
void mnu_rapportage_inspectierapport_put_Click(Frm_inspectie& inspectie);
frm_tekst_put* geladen_putblad();
// The loaded manhole sheet, loaded in the frame's window area without being shown when it is not:
// the list composer sets its ticks and presses its "Printen".
frm_tekst_put& putblad_laden(Frm_inspectie& inspectie);
}  // namespace Rapport
