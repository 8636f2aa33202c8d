#pragma once
// The scanner link's windows: the hidden client window `frmMain`, which mirrors the client's
// fields, and the control panel `frm_RPP`; and their place in the inspection window's pipe menu.
#include <QWidget>

class Frm_inspectie;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Bestandslijst;
}

namespace Scanner {

class frmMain_venster : public QWidget {
  Q_OBJECT

 public:
  frmMain_venster();
  QLineEdit* txtIP;
  QLineEdit* txtPort;
  QLineEdit* txtVerstuur;
  QLineEdit* txtVerstuurExtra;
  QLineEdit* txtOntvang;
  QLineEdit* txtState;
  QPushButton* cmdConnect;
  QPushButton* cmdVerbreek;
  QPushButton* cmdStuur;

 private:
  void bijwerken();
};

class frm_RPP_venster : public QWidget {
  Q_OBJECT

 public:
  explicit frm_RPP_venster(QWidget* ouder = nullptr);
  ~frm_RPP_venster() override;
  QPushButton* Command1[16];
  QPushButton* Command2;
  QPushButton* Command3;
  QLineEdit* Text3;
  QLineEdit* Text_resolutie;
  platform::Bestandslijst* File1;
  QGroupBox* Frame_antwoord;
  QLabel* Label_antwoord;
};

// The hidden client window, loaded once; the client connects on that load.
void frmMain_laden();
// The panel's window, made on first use and shown (not modal).
frm_RPP_venster* frm_RPP_tonen(QWidget* ouder);

// "Menu RPP", "Start terugrij opname" and "Stop terugrijden opname" of the pipe menu, and the
// loading of the client at start-up and from the hardware settings.
void rpp_menu_koppelen(Frm_inspectie& inspectie);

}  // namespace Scanner
