#pragma once
// The remaining-lifetime window: the four weight panels (BA, BB, BC, BD) built from the code table
// with a box and slider per code and class, the panel buttons, and the menus of the model. While
// it is active the program runs under NEN 3399 and Dutch (lifetime/standaardwissel.h).
#include <QMainWindow>

#include <array>
#include <map>
#include <string>

#include "lifetime/gewichtpanelen.h"
#include "lifetime/gewichtreeks.h"
#include "lifetime/standaardwissel.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;
class Frm_inspectie;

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

  int afschrijftermijn = 60;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void paneel_bouwen(int p, QWidget* frame);
  // Applies the entries of a weight string to panel `p`: each box text as read, then its slider
  // (which shows its own value in the box when it moves).
  void reeks_toepassen(int p, const std::vector<Restlevensduur::Gewichtinvoer>& invoer);
  void instellingen_opslaan();

  std::array<Restlevensduur::Paneel, 4> panelen_;
  QWidget* picture1_ = nullptr;
  QLabel* label10_ = nullptr;
  std::array<QPushButton*, 4> knoppen_{};
  std::array<QWidget*, 4> frames_{};
  std::array<std::map<int, QLineEdit*>, 4> vakken_;
  std::array<std::map<int, QScrollBar*>, 4> schuiven_;
  std::map<std::string, QAction*> menus_;
  Restlevensduur::Standaardwissel wissel_;
};

namespace Restlevensduur {
// Connects the inspection window's "Restlevensduur" item: in the viewer function it shows the
// window (one at a time, not modal); otherwise it tells that the model needs the viewer function.
void menu_koppelen(Frm_inspectie& inspectie);
// The open window, or null.
Frm_restlevensduur* venster();
}  // namespace Restlevensduur
