// de-proef: tries a data unit from the command line (see de_proef.h).
#include "core/apparaten.h"
#include "tools/de_proef/de_proef.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> args(argv + 1, argv + argc);
  return de_proef::draaien(args, std::cout, std::cerr, [](int type, std::string* waarom) {
    return Module1::data_unit_maken(type, waarom);
  });
}
