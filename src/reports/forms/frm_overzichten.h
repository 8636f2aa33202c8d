#pragma once
// "Report": the list composer of the open inspection file. One row per list (print tick, font
// offset, order, "Alleen deze lijst"), the options all lists share, the options of the
// one-to-one sheets, and the selection list of pipes and manholes. The lists themselves are
// made by reports/lijst.h; the window reads its controls into the options and hands the
// description to the report window.
#include <QPointer>
#include <QWidget>

#include <array>

#include "reports/lijst.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;
class Frm_inspectie;
class frm_bestek;
class QEventLoop;

class frm_overzichten : public QWidget, public Rapport::Lijstsamensteller {
  Q_OBJECT
 public:
  explicit frm_overzichten(Frm_inspectie* inspectie, QWidget* parent = nullptr);
  ~frm_overzichten() override;

  // Loading (steps 1-12); false when the file has no pipes or manholes (the window closes).
  bool Form_Load();
  // "Maak lijst": the selection list from the tree; false on an empty tree (message 58).
  bool Command9_Click();
  // A mouse press on a list button: no page numbers for a single list.
  void Command6_MouseDown(int index);
  // "Alleen deze lijst".
  void Command6_Click(int index);
  void Option1_Click(int index);
  void Check4_Click(int index);
  // "Sluit venster".
  void Command8_Click();
  // "Alle aangevinkte lijsten direct naar de printer": the batch.
  void Command7_Click();
  // "Aanvullende gegevens": the contract data window of the open file (none without one).
  frm_bestek* Command10_Click();
  // Makes list `index` as its button does; true when a description (or, for list 6, a page)
  // came out.
  bool lijst_bouwen(int index);

  // The options as the controls hold them.
  Rapport::Lijstopties opties() const;

  // The composer's services to the reports it drives.
  bool geselecteerd(int item_id) override;
  bool inhoudsopgave() override;
  void voortgang(const std::string& tekst) override;

  Rapport::Lijstbouwer& bouwer() { return bouwer_; }

  std::array<QCheckBox*, Rapport::kLijstrijen> Check1{};
  QCheckBox* Check1_100 = nullptr;
  std::array<QLineEdit*, Rapport::kLijstrijen> Text4{};
  QLineEdit* Text4_100 = nullptr;
  std::array<QLineEdit*, Rapport::kLijstrijen> Text5{};
  QLineEdit* Text5_100 = nullptr;
  std::array<QPushButton*, Rapport::kLijstrijen> Command6{};
  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text9 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check7 = nullptr;
  QLineEdit* Text7 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Text8 = nullptr;
  std::array<QRadioButton*, 3> Option1{};
  std::array<QRadioButton*, 2> Option3{};
  QListWidget* List6 = nullptr;
  std::array<QCheckBox*, 3> Check4{};
  std::array<QRadioButton*, 2> Option2{};
  std::array<QRadioButton*, 2> Option4{};
  QCheckBox* Check5 = nullptr;
  QCheckBox* Check6 = nullptr;
  QLineEdit* Text11 = nullptr;
  QTextEdit* Text6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command9 = nullptr;
  QPushButton* Command10 = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void bouwen();
  void bezig(bool ja);
  // What closing does before the window goes: the choices saved, the inspection window's film
  // and video box given back.
  void afsluiten();
  void lijst6();
  Rapport::Lijstbron bron();

  QPointer<Frm_inspectie> inspectie_;
  Rapport::Lijstbouwer bouwer_;
  bool gesloten_ = false;
  int bezig_ = 0;
  // The batch's wait for the contract data; closing the window ends it, and the batch with it.
  QEventLoop* wachtlus_ = nullptr;
  bool sluiten_na_set_ = false;
  class Setadapter;
};

namespace Rapport {
// "Overzichten" of the inspection window's reports menu.
void overzichten_koppelen(Frm_inspectie& inspectie);
// The command: the live pictures off, the film stopped, the video boxes hidden, the composer shown.
void mnu_rapportage_overzichten_Click(Frm_inspectie& inspectie);
// The loaded composer, or null.
frm_overzichten* geladen_overzichten();
}  // namespace Rapport
