#pragma once
// The small modal window over the inspection window: "Repareer" opens the selected observation
// again, "Verwijder" marks it deleted in its file, "Cancel" does nothing. Its captions come from
// its section of the caption file, in the user's language.
#include <QDialog>

#include <array>

#include "inspection/waarneming_repareren.h"

class QPushButton;

namespace platform {
class Boom;
}

class Frm_waarneming_repareer : public QDialog {
 public:
  Frm_waarneming_repareer(platform::Boom& boom, Inspectie::Reparatievenster venster, QWidget* parent = nullptr);
  void Command1_Click(int index);

  std::array<QPushButton*, 3> Command1{};

 private:
  platform::Boom& boom_;
  Inspectie::Reparatievenster venster_;
};
