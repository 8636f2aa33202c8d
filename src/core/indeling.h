#pragma once
// The arrangement of the inspection window inside the main window, by fixed proportions of the
// main window's inner size (twips). The window applies the result to its controls.
#include <map>
#include <string>

namespace Module1 {

struct Rechthoek {
  double links = 0;
  double boven = 0;
  double wijdte = 0;
  double hoogte = 0;
};

struct IndelingInvoer {
  double W = 0;  // inner width of the main window
  double H = 0;  // inner height
  double tab_hoogte = 0;  // the tab strip's height as it reads back
  // sizes that the layout keeps
  double check5_hoogte = 0;
  double picture3_wijdte = 0, picture3_hoogte = 0;
  double picture4_wijdte = 0, picture4_hoogte = 0;
  double picture5_wijdte = 0, picture5_hoogte = 0;
  double picture6_wijdte = 0, picture6_hoogte = 0;
  double frame9_wijdte = 0, frame9_hoogte = 0;
  double picture2_rand = 0;  // border of the diagram strip: its inner height is height − 2 × border
};

// Positions by control name ("SSTab1", "Frame8_0", "FolderTreeview1", "TreeView1", ...), each
// relative to its own container. Empty when either inner dimension is below 500 twips.
std::map<std::string, Rechthoek> inspectievenster_indeling(const IndelingInvoer& in);

}  // namespace Module1
