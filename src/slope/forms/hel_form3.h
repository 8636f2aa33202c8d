#pragma once
// "KAVU naar VAREL conversie": a slope file chosen in a folder tree and file list turned into the
// byte-sample file that another system reads. The slope viewer keeps it hidden and drives it
// whenever it lists a slope file beside such a file.
#include <QWidget>

#include <string>

class QLineEdit;
class QPushButton;
namespace platform {
class Bestandslijst;
class Mappenboom;
}  // namespace platform

class Hel_Form3 : public QWidget {
  Q_OBJECT
 public:
  explicit Hel_Form3(QWidget* parent = nullptr);

  // "Converteer onderstaand bestand ...": the slope file in Text3 converted; the file list read again.
  void Command1_Click();

  platform::Mappenboom* Dir1 = nullptr;
  platform::Bestandslijst* File1 = nullptr;
  QLineEdit *Text1 = nullptr, *Text3 = nullptr;
  QPushButton* Command1 = nullptr;
};

namespace slope {
// The conversion window, loaded hidden on first use as a child of the main window at its top
// right corner, with the slope file at `pad` in its box and its convert button pressed.
void bytemonsters_via_venster(const std::string& pad);
}  // namespace slope
