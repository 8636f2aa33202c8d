#pragma once
// The inspection window: the hub of all work. It holds the file panel, the inspection tree, the
// diagram strip, the video and photo areas and the recording buttons, arranged by the main
// window's layout.
#include "core/forms/inspectievenster.h"

#include <QFrame>

class QTabBar;
class QCheckBox;
class QLabel;
class QListWidget;
class QTreeView;

class Frm_inspectie : public Inspectievenster {
  Q_OBJECT
 public:
  explicit Frm_inspectie(QWidget* parent = nullptr);

  void indeling_toepassen(const std::map<std::string, Module1::Rechthoek>& indeling) override;
  Module1::IndelingInvoer indeling_invoer() const override;
  int huidige_tab() const override;
  void tab_kiezen(int tab) override;
  void ontladen() override;

  // Arranges the window for the chosen tab.
  void SSTab1_Click(int vorige_tab);

  QTabBar* SSTab1 = nullptr;
  QFrame* Frame8[3] = {};
  QTreeView* FolderTreeview1 = nullptr;
  QListWidget* File1 = nullptr;
  QTreeView* TreeView1 = nullptr;
  QFrame* Picture2 = nullptr;
  QLabel* Image1 = nullptr;
  QCheckBox* Check5 = nullptr;
  QFrame* picVideoWindow = nullptr;
  QLabel* Picture10 = nullptr;
  QFrame* Picture3 = nullptr;
  QFrame* Picture4 = nullptr;
  QFrame* Picture5 = nullptr;
  QFrame* Picture6 = nullptr;
  QFrame* Frame9 = nullptr;

 private:
  bool ontladen_ = false;
};
