#pragma once
// The windows of the capture cards' and data units' components, each built as its component
// builds it (test_passen_stuurprogrammas.cpp); the window sweeps open them.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace venstertest {

struct Componentvenster {
  const char* naam;
  std::function<QWidget*()> openen;
};

std::vector<Componentvenster> componentvensters();

// A component's own texts, met as the user meets them: what its boxes and its errors say when a
// card or its media layer refuses, each path run with the program's messages loaded.
struct Componentpad {
  const char* naam;
  std::function<std::vector<std::string>()> doorlopen;
};

std::vector<Componentpad> componentpaden();

}  // namespace venstertest
