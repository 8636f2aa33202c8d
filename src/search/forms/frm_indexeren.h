#pragma once
// "Indexeren": the window that turns a folder tree of inspection files (or the current file)
// into the search index and pick lists. The run is the logic's (search/indexeren.h); the window
// shows its steps, a progress bar and the file in hand, and lets the user stop it.
#include <QWidget>

#include <array>
#include <chrono>

#include "search/indexeren.h"

class Frm_inspectie;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace platform {
class Mappenboom;
}

class Frm_indexeren : public QWidget {
  Q_OBJECT
 public:
  explicit Frm_indexeren(Frm_inspectie* inspectie, QWidget* parent = nullptr);

  platform::Mappenboom* FolderTreeview1 = nullptr;
  QCheckBox* Check2 = nullptr;  // "Alleen het geselecteerde bestand"
  QCheckBox* Check1 = nullptr;  // "Altijd sorteren"
  QComboBox* Combo1 = nullptr;
  QListWidget* List2 = nullptr;
  QListWidget* List1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QFrame* Picture1 = nullptr;
  std::array<QLabel*, 8> Label3{};  // one per step of the run, "klaar" the last
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Command5 = nullptr;  // "Start indexeren"
  QPushButton* Command1 = nullptr;  // "Sluit venster"

  void Command5_Click();
  void Command1_Click();
  bool bezig() const { return bezig_; }
  // The last run's outcome (for the window's own checks).
  const Zoeken::Indexuitkomst& uitkomst() const { return uitkomst_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void zetimdexeren();
  void Form_Activate();
  void Form_Deactivate();
  void stap_tonen(Zoeken::Stap stap);
  // Lets the window events run, at most every 100 ms unless `nu`.
  void gebeurtenissen(bool nu = false);

  Frm_inspectie* inspectie_;
  bool bezig_ = false;
  std::chrono::steady_clock::time_point laatst_{};
  Zoeken::Indexuitkomst uitkomst_;
};

namespace Zoeken {
// Connects the search items of the inspection window's menu ("Indexeren", "Zoeken").
void zoekmenu_koppelen(Frm_inspectie& inspectie);
}  // namespace Zoeken
