#pragma once
// The test window of the two Dumo units, from one table of buttons: each index has its caption and
// its member on each unit; the older unit's window carries the slope profile and the video time,
// the newer one's the field box `Text1` for "Veld wissel".
#include "drivers/dataunit/kader/forms/testvenster.h"

class QLineEdit;

namespace dumo {

class Dumovenster : public kader::Testvenster {
 public:
  // `nieuwer`: the newer unit's window.
  Dumovenster(const QString& naam, bool nieuwer);
  QLineEdit* Text1 = nullptr;  // the field number (newer unit)
};

}  // namespace dumo
