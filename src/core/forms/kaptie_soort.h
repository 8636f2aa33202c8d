#pragma once
// Which controls of a window take a caption or a text from kaptions.txt, by their Qt class:
// text boxes (line and text edits) their text, labels, buttons, check and option boxes, group
// boxes, menus and menu items their caption; lists, trees, combo boxes, pictures, tabs, data boxes
// and the like keep theirs.
#include <vector>

#include "core/kapties.h"

class QObject;
class QWidget;

namespace Module1 {
// The property that marks a text box as a data box: it takes no text from the caption table.
inline constexpr const char* kGegevensvak = "kv_gegevensvak";
Kaptiesoort kaptiesoort_van(const QObject* o);
// The named controls of a window that take a text, in the window's own order.
std::vector<QObject*> vertaalbare_besturingen(QWidget* form);
}  // namespace Module1
