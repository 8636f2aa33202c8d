#pragma once
// "Conversiesoftware IKAS --- VAREL": the slope converter's window. It shows the folder it works
// in and two bars, files and lines of the current file, while a run converts the folder's
// inclination exports; "Uitvoeren" runs it on the folder that holds the component, "?" explains.
#include <QWidget>

#include <array>
#include <string>

#include "tools/slope_import/slope_import.h"

class QFrame;
class QLabel;
class QPushButton;

namespace slope_import {

class frmMain : public QWidget {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);

  QLabel* Label7 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label4 = nullptr;  // "?"
  std::array<QLabel*, 1> Label1{};
  QLabel* Label2 = nullptr;  // the folder
  QPushButton* Command1 = nullptr;
  std::array<QLabel*, 2> Label3{};
  QFrame* Shape3 = nullptr;  // frame of the files bar
  QFrame* Shape4 = nullptr;  // the files bar
  QFrame* Shape1 = nullptr;  // frame of the lines bar
  QFrame* Shape2 = nullptr;  // the lines bar

  // Converts the folder; the caller's text gets its closing "/". The closing box says what was
  // done. The outcome is returned for a caller that wants to know (a folder that cannot be listed).
  Uitkomst VoerUit(std::string& map);
  void Command1_Click();
  void Label4_Click();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void balk(QFrame* balk, const QFrame* kader, long long deel, long long geheel);
};

}  // namespace slope_import
