#pragma once
// "Maak van KavorintBeheer een AutoCAD tekening": the drawing converter's window. The user picks
// the folder that holds the drawing text files in a folder tree; a tick shows when the pipes and
// manholes files are there, "Maak Tekening" asks for the DXF file and draws it. Another program
// hands a folder and a proposed name over through "dxf.tmp" beside the component, taken when the
// window opens. The last folder and the last drawing are kept in the settings of "KbnA".
#include <QWidget>

#include <string>

class QFrame;
class QLabel;
class QPushButton;

namespace platform {
class Mappenboom;
}

namespace kb_naar_acad {

class frmMain : public QWidget {
  Q_OBJECT
 public:
  // Opening runs the hand-off of "dxf.tmp" (its dialog and drawing included) before it returns.
  explicit frmMain(QWidget* parent = nullptr);

  QFrame* Picture2 = nullptr;
  QLabel* Label2 = nullptr;
  platform::Mappenboom* FolderTreeview1 = nullptr;
  QFrame* Picture1 = nullptr;
  QLabel* Label1 = nullptr;  // the source folder
  QLabel* Image1 = nullptr;  // the tick
  QLabel* Picture3 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command1 = nullptr;

  bool bronbestanden_gevonden() const { return bronbestanden_gevonden_; }
  void Command1_Click();
  void Command2_Click();
  void FolderTreeview1_FolderChange(const std::string& pad);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Form_Load();
  void controleer_bronbestanden();
  void maak_tekening(const std::string& doel);
  void bezig(bool ja);

  bool bronbestanden_gevonden_ = false;
  std::string bestand_strengen_, bestand_putten_, bestand_legenda_, bestand_maten_;
  std::string voorgestelde_doelnaam_;
};

}  // namespace kb_naar_acad
