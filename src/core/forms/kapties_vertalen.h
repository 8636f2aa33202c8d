#pragma once
// Sets the captions (and the texts of text boxes) of a window's controls from its section of
// kaptions.txt, in the user's language, by each control's objectName ("name" or "name_index").
// A row named after the window's own objectName gives its title. A missing file or a row without
// the language's cell is shown as "kapties_vertalen <section>: <description>"; the window opens
// with the captions set so far.
#include <string>

class QWidget;

namespace Module1 {
void kapties_vertalen(QWidget* form, const std::string& sectie);
}  // namespace Module1
