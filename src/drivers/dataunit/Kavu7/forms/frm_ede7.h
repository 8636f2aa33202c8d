#pragma once
// The test window of the EDE7 driver: 72 buttons that each send one command, 49 that write a
// value, a window position or a text (the value or position built in `Text1` first), 40 that read
// a value back into `Text1`, the text-line test, the port, the message switch and the close
// button.
#include <functional>
#include <string>

#include "drivers/dataunit/kader/forms/testvenster.h"

class QGridLayout;

namespace kavu7 {

class frm_ede7 : public kader::Testvenster {
 public:
  frm_ede7();

  // How a write button builds `Text1` and which member sends it: a value and a one-byte code, a
  // value and a two-byte code, or a window's X and Y and its code.
  enum class Vorm { een, twee, positie };
  // Asked before the unit goes back to its factory settings, which wipe every setting made on it.
  static constexpr const char* kFabrieksvraag =
      "Fabrieksinstellingen terugzetten? Alle instellingen van de DE worden gewist.";

  // the small boxes beside the write buttons
  QLineEdit* Text20 = nullptr;  // the text field whose window is set
  QLineEdit* Text21 = nullptr;
  QLineEdit* Text22 = nullptr;  // the text field to write into
  QLineEdit* Text23 = nullptr;  // the system-text field
  QLineEdit* Text24 = nullptr;
  QLineEdit* Text25 = nullptr;

 private:
  QPushButton* maak(QGridLayout* rooster, int kolommen, const QString& knopnaam, const QString& tekst,
                    std::function<void()> actie);
  QLineEdit* klein(QGridLayout* rooster, const QString& vaknaam, const QString& tekst, bool aan);
  // Builds `Text1` in the button's form with `code` and sends it.
  void schrijven(Vorm vorm, const std::string& code);
};

}  // namespace kavu7
