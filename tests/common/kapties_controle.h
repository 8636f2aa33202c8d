#pragma once
// Checks a built window against its section of kaptions.txt: every control that takes a caption
// or a text (by objectName) needs a row there, and every row of the section needs real Dutch and
// French cells (all five in section "Report", whose titles are printed in the report language).
#include <string>
#include <vector>

class QWidget;

namespace testsupport {

struct KaptiesControle {
  bool sectie_gevonden = false;
  std::vector<std::string> zonder_rij;    // objectNames of translatable controls without a row
  std::vector<std::string> onvolledig;    // rows ("name index") with an empty cell or an untranslated marker where a text is needed
};

// `kaptions` is the path of the caption file; empty: kaptions.txt beside the program.
KaptiesControle kapties_controleren(QWidget* form, const std::string& sectie, const std::string& kaptions = {});

}  // namespace testsupport
