#pragma once
// The windows of the capture cards' and data units' components, each built as its component
// builds it (test_passen_stuurprogrammas.cpp); the window sweeps open them.
#include <functional>
#include <vector>

class QWidget;

namespace venstertest {

struct Componentvenster {
  const char* naam;
  std::function<QWidget*()> openen;
};

std::vector<Componentvenster> componentvensters();

}  // namespace venstertest
