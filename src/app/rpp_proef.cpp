// rpp-proef: the scanner client from the command line (see scanner/rpp_proef.h).
#include "scanner/rpp_proef.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return Scanner::rpp_proef(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
