// slope_import [MAP]: without a folder the converter's window opens; with one its exports are
// converted as the component does it for the slope viewer (exit 1 when the folder cannot be listed).
#include <QApplication>

#include <exception>
#include <iostream>
#include <memory>

#include "core/opstart.h"
#include "platform/forms/qt_dialogs.h"
#include "tools/slope_import/forms/conversie.h"
#include "tools/slope_import/forms/frm_main.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // its boxes are windows the user answers, as in the program
  platform::dialogs_instellen(std::make_unique<platform::QtDialogs>());
  // started on its own, the tool speaks the user's language as the program does
  Module1::talen_laden();
  if (argc > 1) {
    std::string map = argv[1];
    slope_import::Conversie_slope_import c;
    try {
      c.StartConversie(map);
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
      return 1;
    }
    return 0;
  }
  slope_import::frmMain venster;
  venster.show();
  return QApplication::exec();
}
