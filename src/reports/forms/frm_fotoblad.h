#pragma once
// The photo sheet window: one sheet of photos with their captions on a page-sized area, shown
// sheet by sheet ("Toon bladen", "Volgend blad"), or printed within a report's print job. The
// layout and the run are reports/fotoblad.h.
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "reports/fotoblad.h"

class QAbstractScrollArea;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

class frm_fotoblad : public QWidget {
  Q_OBJECT
 public:
  explicit frm_fotoblad(QWidget* parent = nullptr);
  ~frm_fotoblad() override;

  void Form_Load();
  // "print": the photo sheets of the shared observation table; a preview under way ends first.
  void Command1_Click();
  // The print entry of the report runs: the sheets of the table in the report's order.
  void Command1_Click(const Rapport::Waarnemingen& tabel);
  // "Toon bladen": the first sheet of a preview run of the shared observation table.
  void Command2_Click();
  // "Volgend blad": the next sheet of the preview run.
  void Command3_Click();
  void Option1_Click(int index);
  void VScroll1_Change();
  // A preview run is waiting for "Volgend blad".
  bool wacht_op_volgend_blad() const;

  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QRadioButton* Option1[2] = {};
  QScrollBar* VScroll1 = nullptr;
  QWidget* Picture1 = nullptr;
  QLabel* Picbuf1[4] = {};
  QLabel* Label1[3] = {};

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  class Venster;
  void indelen();
  QAbstractScrollArea* bladvlak_ = nullptr;
  int per_blad() const;
  std::unique_ptr<Venster> venster_;
  std::unique_ptr<Rapport::Fotobladrun> run_;
  bool afdrukmodus_ = false;
};

namespace Rapport {
// The loaded photo sheet window, loaded (hidden) when it is not.
frm_fotoblad& fotoblad_laden();
// The loaded window, or null.
frm_fotoblad* geladen_fotoblad();
void fotoblad_ontladen();
}  // namespace Rapport
