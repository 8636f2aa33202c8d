#pragma once
// "Export naar SUF-XML": the converter window. The user picks a file in a folder tree and two
// file lists and runs the route one step a button: sort a RIB file or declare it sorted, read it
// in, write the RIBX. The steps and the button states are the logic's (exchange/sufxml_stappen.h);
// the window shows them and the info list.
#include "platform/forms/infolijst.h"
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "exchange/sufxml_stappen.h"

class QFrame;
class QLabel;
class QPushButton;

namespace platform {
class Bestandslijst;
class Mappenboom;
}  // namespace platform

class SUFXML : public QWidget {
  Q_OBJECT
 public:
  // `herlezen` is handed a file the sort wrote anew, for a tree that shows it.
  explicit SUFXML(std::function<void(const std::string& pad)> herlezen = {}, QWidget* parent = nullptr);

  QFrame* Picture1 = nullptr;
  QLabel* Label3 = nullptr;
  platform::Mappenboom* FolderTreeview1 = nullptr;
  std::array<platform::Bestandslijst*, 2> File1{};  // File1_0 the RIB and RIBX files, File1_1 the RMB files
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QFrame* Picture2 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Command6 = nullptr;  // "Sorteer RIB-bestand"
  QPushButton* Command5 = nullptr;  // "Is al gesorteerd"
  QPushButton* Command2 = nullptr;  // "Lees RIB-bestand in in"
  QPushButton* Command1 = nullptr;  // "Schrijf RIBX"
  QFrame* Picture3 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* Command3 = nullptr;  // "Lees RIBX in"
  QPushButton* Command4 = nullptr;  // "Schrijf RIB"
  QLabel* Label6 = nullptr;
  platform::Infolijst* List1 = nullptr;

  void FolderTreeview1_Click();
  void File1_Click(int index);
  void Command6_Click();
  void Command5_Click();
  void Command2_Click();
  void Command1_Click();
  void Command3_Click();
  void Command4_Click();

  const Sufxml::Omzetter& omzetter() const { return omzetter_; }
  // setup.ini in the per-user folder: the folder of the last file chosen, and its name.
  static std::string setup_pad();

 private:
  void Form_Load();
  // Runs a step with every button off, then shows the list, the boxes and the buttons.
  void stap(const std::function<std::vector<std::string>()>& doe);
  void tonen();

  Sufxml::Omzetter omzetter_;
  std::function<void(const std::string& pad)> herlezen_;
  bool bezig_ = false;
};
