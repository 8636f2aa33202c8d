// ribx-proef: the converter's steps from the command line (see exchange/ribx_proef.h).
#include "exchange/ribx_proef.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return Sufxml::ribx_proef(std::vector<std::string>(argv + 1, argv + argc), std::cout);
}
