#pragma once
// The test window of the Zandrift driver: the page to show, texts and the unit's live fields at a
// column and line, a line read back, distance and inclination, the counter preset and the filter.
#include "drivers/dataunit/kader/forms/testvenster.h"

class QLineEdit;

namespace zandrift {

class frm_Zandrift : public kader::Testvenster {
 public:
  frm_Zandrift();

  QLineEdit* Text1 = nullptr;  // the page for "Selecteer pagina"
  QLineEdit* Text8 = nullptr;  // the filter for "Zet helling filter"
};

}  // namespace zandrift
