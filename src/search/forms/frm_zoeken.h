#pragma once
// "Zoeken": the search window. Its panels state the criteria by which a search picks pipes out of
// the index (search/zoekkriteria.h); the hits go into the inspection window's tree
// (search/zoekboom.h). The filter files are search/zoekfilter.h's.
#include <QWidget>

#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "search/maatregelen.h"
#include "search/zoekkriteria.h"

class Frm_inspectie;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QAction;

class frm_zoeken : public QWidget {
  Q_OBJECT
 public:
  explicit frm_zoeken(Frm_inspectie* inspectie, QWidget* parent = nullptr);

  QTabWidget* SSTab1 = nullptr;
  QListWidget* List1 = nullptr;
  std::array<QRadioButton*, 2> Optionr{};
  std::array<QRadioButton*, 2> Option1{};
  QPushButton* Command1 = nullptr;  // "Zoek"
  QPushButton* Command2 = nullptr;  // "Reset selectie" (condition)
  QPushButton* Command3 = nullptr;  // "Reset selectie" (pipe data)
  QLabel* Text4 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Command8 = nullptr;  // "Buren lekkage"
  QPushButton* Command9 = nullptr;  // the measures module
  QAction* mnu_bestand_openen = nullptr;
  QAction* mnu_bestand_opslaan = nullptr;

  // The condition rows: captions by row, the eight arrays by element index.
  std::map<int, QLabel*> Label2, Label21, Label22, Label23;
  std::map<int, QRadioButton*> Option2, Option3, Option21, Option31, Option23, Option33;
  std::map<int, QCheckBox*> Check12, Check13;

  // Tab "Riool".
  std::array<QComboBox*, 5> Combo1{};
  std::array<QLabel*, 5> Label6{};
  std::map<int, QComboBox*> Combo2;
  std::map<int, QLabel*> Label7;
  QLineEdit* Text5 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLineEdit* Text6 = nullptr;
  std::array<QRadioButton*, 3> Option4{};

  // The BAH frame.
  QGroupBox* Frame7 = nullptr;
  std::array<QRadioButton*, 2> Option5{};
  QFrame* Frame8 = nullptr;
  std::array<QCheckBox*, 4> Check4{};
  QPushButton* Command5 = nullptr;  // "Ga verder"

  // Tab "Maatregelen".
  QLabel* Label12 = nullptr;
  std::array<QCheckBox*, 5> Check2{};
  QComboBox* Combo3 = nullptr;
  QComboBox* Combo4 = nullptr;
  std::array<QLineEdit*, 2> Text7{}, Text8{}, Text9{};
  std::array<QCheckBox*, 6> Check3{};
  QPushButton* Command4 = nullptr;  // "Selecteer"
  QListWidget* List2 = nullptr;

  bool ga_verder = false;
  std::vector<std::vector<std::string>> beheertabel;
  bool beheertabel_geladen = false;
  // The damages of excel_en.txt for the measures plannings, with their marks and counts.
  Zoeken::Schadetabel schaderijen;

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  // "Selecteer" on the tab "Maatregelen".
  void Command4_Click();
  void Command5_Click();
  // "Buren lekkage" and the measures module: the two measures plannings.
  void Command8_Click();
  void Command9_Click();
  void mnu_bestand_opslaan_Click();
  void mnu_bestand_openen_Click();
  void SSTab1_Click();
  void Form_Activate();
  bool bezig() const { return bezig_; }

  // The condition arrays as they stand, and set from a state.
  Zoeken::Criteriastand stand() const;
  void stand_zetten(const Zoeken::Criteriastand& s);
  // The pipe-data criteria as the controls hold them.
  Zoeken::Zoekopdracht opdracht() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void laad_selectie_hokken();
  void bladen_passen();
  void laad_RIOOL_lijsten();
  std::optional<bool> bah_wachten();
  QRadioButton* optie(std::map<int, QRadioButton*>& reeks, QWidget* ouder, const char* naam, int index);
  std::map<int, QRadioButton*>* optiereeks(Zoeken::Reeks r) const;

  Frm_inspectie* inspectie_;
  std::map<std::pair<const void*, int>, QButtonGroup*> groepen_;  // per array and row
  bool bezig_ = false;
  bool afgebroken_ = false;
  bool sluiten_na_run_ = false;
  std::chrono::steady_clock::time_point laatst_{};
};
