#pragma once
// "Besteksgegevens": the contract data of the open inspection file, edited line by line and kept
// in bestek.cfg. The list composer fills it through besteksgegevens() and waits for
// `bestek_klaar`, which every way of closing the window sets.
#include <QWidget>

#include <array>

#include "core/bestek.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm_bestek : public QWidget {
  Q_OBJECT
 public:
  explicit frm_bestek(QWidget* parent = nullptr);

  std::array<QLabel*, Module1::kBestekRegels> Label1{};
  std::array<QLineEdit*, Module1::kBestekRegels> Text1{};
  QLabel* Label2 = nullptr;
  QLineEdit* Text3 = nullptr;  // the record key
  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text4 = nullptr;  // model name
  QLineEdit* Text2 = nullptr;  // the record's byte position; 0 for a new record
  std::array<QCheckBox*, Module1::kBestekOptieAantal> Check1{};
  std::array<QPushButton*, 2> Command1{};

  // Fills the window from a record found by the lookup.
  void record_tonen(const Module1::Bestekvondst& v);
  void Command1_Click(int index);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Form_Activate();
  void Text1_Change(int index);
  bool opslaan();
};

// With no inspection file open: message 79 and nothing else. Otherwise looks up the file's
// record, shows the window (not modal, deleted when closed) and fills it from the record, or
// with the file's key alone. Returns the window shown.
frm_bestek* besteksgegevens(QWidget* parent = nullptr);
