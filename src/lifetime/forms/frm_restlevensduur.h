#pragma once
// The remaining-lifetime window: the four weight panels (BA, BB, BC, BD) built from the code table
// with a box and slider per code and class, the panel buttons, and the menus of the model. While
// it is active the program runs under NEN 3399 and Dutch (lifetime/standaardwissel.h).
#include <QMainWindow>

#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "lifetime/gewichtpanelen.h"
#include "lifetime/aanlegjaren.h"
#include "lifetime/gewichtreeks.h"
#include "lifetime/grafiek.h"
#include "lifetime/restlevensduur.h"
#include "lifetime/standaardwissel.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;
class Frm_inspectie;
namespace platform {
class Tekenbox;
}

class Frm_restlevensduur : public QMainWindow {
  Q_OBJECT
 public:
  explicit Frm_restlevensduur(QWidget* parent = nullptr);
  ~Frm_restlevensduur() override;

  // Shows panel `index` alone and marks its button bold.
  void Command1_Click(int index);
  // The weight box and slider of a cell of panel `paneel` (0 BA .. 3 BD); null when there is none.
  QLineEdit* gewichtvak(int paneel, int cel) const;
  QScrollBar* schuif(int paneel, int cel) const;
  const std::array<Restlevensduur::Paneel, 4>& panelen() const { return panelen_; }
  const Restlevensduur::Standaardwissel& standaardwissel() const { return wissel_; }
  QAction* menu(const std::string& naam) const;
  // Model: the BA panel again; every weight at its class default; the assumptions text.
  void Mnu_model_huidige_model_Click();
  void Mnu_model_reset_naar_default_Click();
  void Mnu_uitgangspunten_Click();
  // Bestand: reads a .GEW file into the four panels; writes the four panels to one.
  void Mnu_bestand_inlezen_Click();
  void mnu_bestand_opslaan_Click();

  // The texts of panel `p`'s weight boxes, by cell index (Windows-1252).
  Restlevensduur::Vakteksten vakteksten(int p) const;
  // The weights the boxes hold, by panel and cell index; a box whose text is no number has none.
  std::array<std::map<int, double>, 4> gewichten() const;

  // Berekening: the calculation area and the remaining lifetime of the pipe selected in the
  // inspection tree (shown only).
  void mnu_berekening_Click();
  // "Bereken gehele selectie" and "Tulpo": a run over every pipe of the tree into a result file;
  // "Stop berekening" ends it after the pipe in hand.
  void Command2_Click();
  void Command3_Click() { berekening_stoppen = true; }
  // "Bouw aanlegjaren.txt" from the management data.
  void Command4_Click();
  // The construction year of the current pipe onto the slider.
  void aanlegjaar_bepalen();
  // The damage scores of the pipe in the observation table, shown in the caption and as bars.
  void rekenuit(double lengte);
  // The lifetime curve and both years of the current pipe from inspection-year text `jaar`.
  Restlevensduur::Vervangingsjaar rldlijn(const std::string& jaar);
  void staven();

  // The inspection window whose tree is computed.
  void inspectievenster(Frm_inspectie* v);
  bool run_bezig() const { return run_bezig_; }
  const Restlevensduur::Schadescores& scores() const { return scores_; }
  const std::vector<Restlevensduur::Aanlegjaarrij>& aanlegjaren() const { return aanlegjaren_; }

  int afschrijftermijn = 60;
  bool berekening_stoppen = false;
  bool derde_macht_gebruiken = false;
  // The current year; a test sets its own.
  std::function<int()> jaarklok;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void paneel_bouwen(int p, QWidget* frame);
  // Applies the entries of a weight string to panel `p`: each box text as read, then its slider
  // (which shows its own value in the box when it moves).
  void reeks_toepassen(int p, const std::vector<Restlevensduur::Gewichtinvoer>& invoer);
  void instellingen_opslaan();
  void rekenvenster_bouwen(QWidget* ouder);
  void rust();
  std::string gekozen_resultaatbestand();
  std::array<std::map<int, double>, 4> gewichten_;

  std::array<Restlevensduur::Paneel, 4> panelen_;
  QWidget* picture1_ = nullptr;
  QLabel* label10_ = nullptr;
  std::array<QPushButton*, 4> knoppen_{};
  std::array<QWidget*, 4> frames_{};
  std::array<std::map<int, QLineEdit*>, 4> vakken_;
  std::array<std::map<int, QScrollBar*>, 4> schuiven_;
  std::map<std::string, QAction*> menus_;
  Restlevensduur::Standaardwissel wissel_;

  QWidget* frame2_ = nullptr;
  platform::Tekenbox* picture2_ = nullptr;
  QPushButton *command2_ = nullptr, *command3_ = nullptr, *command4_ = nullptr, *command5_ = nullptr;
  QLineEdit *text2_ = nullptr, *text3_ = nullptr, *text4_ = nullptr;
  QScrollBar *hscroll2_ = nullptr, *hscroll3_ = nullptr;
  QLabel *label6_ = nullptr, *label9_ = nullptr, *label14_ = nullptr, *text6_ = nullptr;
  Restlevensduur::Grafiekmaten maten_;
  Restlevensduur::Schadescores scores_;
  double restconditie_hoogte_ = 0;
  std::vector<Restlevensduur::Aanlegjaarrij> aanlegjaren_;
  bool run_bezig_ = false;
  bool berekend_ = false;  // a pipe has been computed by "Berekening"
  QPointer<Frm_inspectie> inspectie_;
};

namespace Restlevensduur {
// Connects the inspection window's "Restlevensduur" item: in the viewer function it shows the
// window (one at a time, not modal); otherwise it tells that the model needs the viewer function.
void menu_koppelen(Frm_inspectie& inspectie);
// The open window, or null.
Frm_restlevensduur* venster();
}  // namespace Restlevensduur
