#pragma once
// Whether a shown window fits the screen and shows every control whole: the window inside the
// screen's available area, every visible control inside the window and inside each frame that
// holds it, no control lying over another, and every caption within its control.
#include <string>
#include <vector>

class QWidget;

namespace testsupport {

// One line per fault, naming the window, the control(s) and the rectangles; empty: it fits.
std::vector<std::string> passing_controleren(QWidget* venster);

}  // namespace testsupport
