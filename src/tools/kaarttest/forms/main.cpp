// kaarttest: loads a capture-card component beside the program and shows one of its windows, to
// try a card by hand. "kaarttest <component> <window>", e.g. "kaarttest DLL_Sorwen_VM2_2 frmTest".
#include <QApplication>

#include <dlfcn.h>

#include <iostream>
#include <memory>

#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/forms/qt_dialogs.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "gebruik: kaarttest <component> <venster>\n";
    return 2;
  }
  platform::lettertypen_koppelen();
  platform::dialogs_instellen(std::make_unique<platform::QtDialogs>());
  const std::string pad = platform::component_bibliotheek(std::string(argv[1]) + ".x");
  void* bibliotheek = pad.empty() ? nullptr : ::dlopen(pad.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!bibliotheek) {
    std::cerr << "kaarttest: geen component " << argv[1] << " in " << platform::componentenmap() << "\n";
    return 1;
  }
  auto tonen = reinterpret_cast<bool (*)(const char*)>(::dlsym(bibliotheek, "kv_component_venster"));
  if (!tonen || !tonen(argv[2])) {
    std::cerr << "kaarttest: " << argv[1] << " heeft geen venster " << argv[2] << "\n";
    return 1;
  }
  app.setQuitOnLastWindowClosed(true);
  return app.exec();
}
