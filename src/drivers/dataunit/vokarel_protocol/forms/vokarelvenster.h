#pragma once
// The test window of the two Vokarel units, from one table of buttons: the OSD unit's window
// carries a subset of them, a few of its own, two that do nothing, and the box for a command code
// of its own choosing. Direct typing sends every key typed in the command box to the unit at once.
#include <QObject>

#include "drivers/dataunit/kader/forms/testvenster.h"

class QLineEdit;

namespace vokarel {

class Vokarelvenster : public kader::Testvenster {
 public:
  // `zor10`: the OSD unit's window.
  Vokarelvenster(const QString& naam, bool zor10);
  // direct typing: each key typed in the command box goes to the unit
  bool de_vlag = false;
  QLineEdit* Text8 = nullptr;  // the OSD unit's own command code
  QLineEdit* Text9 = nullptr;  // its reply box

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace vokarel
