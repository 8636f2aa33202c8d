#pragma once
// Long lists of lines in windows: every row one line of the list's font, so that the list lays out
// tens of thousands of rows at once, asking the size of one of them. That row is the one the
// list names as its widest (`breedste_rij`: in a fixed-width font the line of the most
// characters; in another font near it), so that every row can be scrolled to its end.
#include <QListView>

#include <functional>

namespace platform {

void rijen_als_regels(QListView* lijst, std::function<int()> breedste_rij);

}  // namespace platform
