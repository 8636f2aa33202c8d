#pragma once
// "Hellingmeting": the slope viewer window. It lists the slope measurements of the open file,
// chooses those of the pipe selected in the tree and draws one on its picture box.
#include <QWidget>

#include <array>
#include <vector>

#include "slope/helling.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QAction;
class QMenuBar;
class QPushButton;
class QRadioButton;
class Frm_inspectie;
namespace platform {
class Tekenbox;
}

class frm_helling : public QWidget {
  Q_OBJECT
 public:
  explicit frm_helling(Frm_inspectie& inspectie, QWidget* parent = nullptr);

  slope::Helling& helling() { return h_; }
  // The activation: the measurements listed, those of the tree's pipe chosen, the first drawn.
  // Runs each time the window becomes the active one.
  void Form_Activate();
  // How often the activation ran: who activates the window on purpose runs it once himself only
  // when the window system did not.
  int activaties = 0;
  // The click on List1: the entry's pipe looked up, its samples read and drawn.
  void List1_Click(int index);
  // "Automatisch uitschalen": every measurement drawn in turn; "Uitgeschaald" then spans the
  // largest range of them all.
  void automatisch_uitschalen();
  // The right button on List1: the entry drawn against the sewer system's highest water levels;
  // with Shift alone then the measurement flattened, with Ctrl alone put back from the measurement as read.
  void List1_rechts(int index, Qt::KeyboardModifiers toetsen = Qt::NoModifier);
  // "Voeglijnen": the joint lines one step further, the measurement drawn again.
  void Command1_Click();
  // "Edit": the edit box over the button with the header line of the current entry's block;
  // "Sla op": that line rewritten in the slope file.
  void Command10_Click();
  void Command11_Click();
  // "Het gewenste ID": chooses the entries of the pipe selected in the tree.
  void Command9_Click();
  // "Naar printer": the current measurement, or with "Alle hellingen" every selected one;
  // "Alles printen": every measurement. One command prints one document.
  void Command2_Click();
  void Command5_Click();
  // "RMB-bestand": the measurement file of the slope data in use.
  void Command6_Click();
  // The graph of the first chosen measurement as the next page of the print job that is open
  // (the pipe report's series).
  void reeks_afdrukken();

  QListWidget* List1 = nullptr;
  QListWidget* List2 = nullptr;
  platform::Tekenbox* Picture1 = nullptr;
  std::array<QRadioButton*, 4> Option1{};
  QLineEdit *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text11 = nullptr, *Text12 = nullptr;
  QLineEdit *Text9_0 = nullptr, *Text9_1 = nullptr;
  QCheckBox *Check4 = nullptr, *Check5 = nullptr, *Check6 = nullptr, *Check8 = nullptr, *Check9 = nullptr;
  // Built later: the series stays disabled ("Grafieken aan elkaar").
  QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check7 = nullptr;
  QLineEdit* Text1 = nullptr;  // "Buislengte"
  // The edit box of a header line, hidden until "Edit".
  QWidget* Picture3 = nullptr;
  QLineEdit* Text13 = nullptr;
  QPushButton* Command11 = nullptr;
  QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command10 = nullptr, *Command6 = nullptr, *Command7 = nullptr;
  std::array<QRadioButton*, 2> Option2{};
  QPushButton *Command9 = nullptr, *Command2 = nullptr, *Command5 = nullptr, *Command4 = nullptr, *stoppen = nullptr;
  QMenuBar* menubalk = nullptr;
  QAction* stop = nullptr;
  // "Sluiten": the window unloaded as "Sluit venster" does; the main window then no longer lays
  // itself out until it has started again.
  void stop_Click();
  // The window closed, with the frame it has among the main window's windows.
  void sluiten();

  // The window lost activation: the inspection window shows its selected tree row again.
  void gedeactiveerd();
  // The measurements of the open file listed anew.
  void metingen_lezen();
  // Set while the list is rebuilt with its selection: the click handling does nothing meanwhile.
  bool lijst_bezig = false;

 public:
  // The window that takes a close: its frame in the main window, or itself.
  QWidget* eigen_venster();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  bool rpp_verborgen_ = false;  // this window hid the scanner's image viewer at activation
  void boomknoop_tonen();
  // During a batch of several reports in one job: out of sight below the screen.
  void uit_zicht();
  void instellingen_lezen();
  void instellingen_bewaren();
  void naar_logica();
  void van_logica();
  void lijsten_tonen();
  // The texts the two lists show, as the logic gave them.
  std::vector<std::string> getoond1_, getoond2_;
  void tekenen();
  void Picture1_MouseUp(double x);
  // Prints the measurements at these indices, each on its own page of one job.
  void afdrukken(const std::vector<int>& indices);
  // The measurement at `index` drawn on screen and then on the printer, its page ended.
  void prienter(int index);
  // The picture box the surface again.
  void scherm_terug();

  Frm_inspectie& inspectie_;
  slope::Helling h_;
};

namespace slope {
// Connects "Alleen de geselecteerde" and "Alle grafieken" of the Rapportage menu: both show the
// viewer (one window) and give it the focus.
void menu_koppelen(Frm_inspectie& inspectie);
// The viewer shown with the focus (message 79 without an open file): the menu items and the
// report sheets' "Hellinggrafiek".
void tonen(Frm_inspectie& inspectie);
// The open viewer, or null.
frm_helling* venster();
// For the pipe report: whether the open file has slope data, and the graph of the pipe selected
// in the tree printed into the report's open job (the list read again on the first graph).
bool hellingbestand_aanwezig();
// `tabel`: the measurement table after the graph ("+ tabellen" of the sheet).
void hellinggrafiek_afdrukken(Frm_inspectie& inspectie, bool opschot, bool vaste_schaal, bool eerste, bool tabel = false);
}  // namespace slope
