// kb_naar_acad: without arguments the converter's window opens (and takes a hand-off in dxf.tmp).
//   kb_naar_acad --tekening DOEL PUTTEN STRENGEN [LEGENDA [MATEN]]   draws the text files into DOEL
//   kb_naar_acad --test [DOEL]                                       the one-line test drawing
// With --stil every box goes to standard error as "melding: " and its text, answered OK.
// The exit code is 0 only when the drawing was made.
#include <QApplication>

#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/opstart.h"
#include "platform/forms/qt_dialogs.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/meldingen.h"
#include "tools/kb_naar_acad/forms/frm_main.h"
#include "tools/kb_naar_acad/tekening.h"

namespace {

// How the command is used, in the user's language (its options are the command's own words).
int gebruik() {
  const std::string tekst = platform::schermmelding(
      973, "gebruik: %1 [--stil] [--tekening DOEL PUTTEN STRENGEN [LEGENDA [MATEN]] | --test [DOEL]]", {"kb_naar_acad"});
  std::cerr << platform::cp1252_naar_unicode(tekst).toStdString() << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // its boxes are windows the user answers, as in the program
  platform::dialogs_instellen(std::make_unique<platform::QtDialogs>());
  std::vector<std::string> args;
  bool stil = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stil") == 0)
      stil = true;
    else
      args.emplace_back(argv[i]);
  }
  std::unique_ptr<platform::MeldingenNaarStroom> meldingen;
  if (stil) meldingen = std::make_unique<platform::MeldingenNaarStroom>(std::cerr);
  // started on its own, the tool speaks the user's language as the program does (a setting out of
  // range is named in a box, which --stil writes out)
  Module1::talen_laden();
  if (args.empty()) {
    kb_naar_acad::frmMain venster;
    venster.show();
    return QApplication::exec();
  }
  kb_naar_acad::clsKBnaarDXF dxf;
  try {
    if (args[0] == "--tekening" && args.size() >= 4 && args.size() <= 6) {
      std::string doel = args[1], putten = args[2], strengen = args[3];
      std::string legenda = args.size() > 4 ? args[4] : "", maten = args.size() > 5 ? args[5] : "";
      dxf.SchrijfTekening(doel, putten, strengen, legenda, maten);
    } else if (args[0] == "--test" && args.size() <= 2) {
      if (args.size() == 2)
        dxf.schrijf_test(args[1]);
      else
        dxf.SchrijfTest();
    } else {
      return gebruik();
    }
  } catch (const std::exception& e) {
    platform::MsgBox(e.what(), platform::vbCritical, kb_naar_acad::kTitel);
    return 1;
  }
  return 0;
}
