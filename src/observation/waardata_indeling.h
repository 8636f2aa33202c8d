#pragma once
// The arrangement of the observation window: every control by fixed rules around the code tree,
// which takes the left 0.55 of the window, and the panels the operator dragged where their saved
// places say. Twips throughout; the window applies the rectangles and writes the saved places.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/indeling.h"

namespace Module1 {

// What the rules read of the window as it stands before a pass.
struct WaardataMaten {
  double W = 0, H = 0;               // inner size
  double label1_0_wijdte = 1335;     // before this pass widens it to 1500
  double frame2_hoogte = 1455;
  double text2_hoogte = 285;
  int list2_regels = 0;
  double tekst_hoogte_W = 195;       // height of the text "W" in the window's font
  bool foto_groot = false;           // the still shown large (setting "Groot")
  double label1_nodig = 0;           // what the widest caption of the data rows needs in the language shown
  double fotoknoppen_wijdte = 0;     // the photo buttons beside the still
  double eenheid_nodig = 0;          // what the widest unit text beside the value boxes needs (Label10)
  double q_vak_nodig = 0;            // what a value box needs to show seven digits (Text11)
  double fotoknoppen_hoogte = 0;     // and their height together, down from the window's top
  // The sizes of the panels that keep a dropped place ("Frame3", "Frame4", "Frame6"; width,
  // height): such a place is fitted into the window. A panel not named keeps its place as read.
  std::map<std::string, std::pair<double, double>> paneelmaten;
};

// Fixed design sizes the rules read.
inline constexpr double kLabel4Wijdte = 3000, kLabel4Hoogte = 800, kFrame5Hoogte = 1215, kFrame4Hoogte = 6795;
inline constexpr double kCommand9Wijdte = 255, kLabel1Links = 360, kLabel1Hoogte = 300, kText1Wijdte = 1380;
inline constexpr double kPicture3Wijdte = 2895, kPicture3Hoogte = 555, kPicture2Hoogte = 615;
// The value boxes' frame under the code as designed: two rows of caption, box and unit, "Ok" at
// the end of the second.
inline constexpr double kQVakLinks = 650, kQVakWijdte = 1150, kEenheidWijdte = 450, kOkWijdte = 550;

using Opgeslagen = std::vector<std::pair<std::string, std::string>>;  // setting key, value

struct WaardataIndeling {
  std::map<std::string, Rechthoek> plaats;  // by control name; Frame4, Frame3, Frame6 only left/top
  Opgeslagen opslaan;                       // places to save, in their order
  // The ground of the measuring panels: right of the code tree, under the still at its normal
  // size and the photo buttons, above the remark. A panel stands there unless it keeps a place
  // of its own (below); the panels there stand one under the other (panelen_stapelen).
  Rechthoek grond;
  // The panels that keep their saved place: whole inside the window, covering no control of the
  // layout, off the ground and off each other. Every other panel stands on the ground.
  std::map<std::string, Rechthoek> eigen_plaats;
};

// One layout pass; `bewaard` reads a saved place ("frame3", "frame4", "frame6"; empty when none).
WaardataIndeling indeling_zetten(const WaardataMaten& m, const std::function<std::string(const std::string&)>& bewaard);

// The still and the panels around it, normal or large view (the layout's step and the photo view).
// The still keeps its 4:3 shape and leaves `knoppen_wijdte` at the window's right edge for the
// photo buttons beside it, narrower and lower where the window is narrow.
std::map<std::string, Rechthoek> image1_plaats(double W, double H, double boom_wijdte, bool groot, double knoppen_wijdte = 0);

// A place as saved: each number with a blank before it when not negative, "." as decimal point,
// TAB between the numbers.
std::string plaats_tekst(const std::vector<double>& getallen);
// A saved place read back: exactly `aantal` numbers written with "."; none otherwise.
std::optional<std::vector<double>> plaats_lezen(const std::string& tekst, size_t aantal);

// The top left corner of a panel of `wijdte` x `hoogte` placed at (`links`, `boven`), moved as
// little as it takes to lie whole inside a window of `W` x `H`: a place saved on a larger screen,
// or by a window not yet at its size, never puts the panel out of sight. A panel larger than the
// window stands at its left or top edge.
std::pair<double, double> paneel_passen(double links, double boven, double wijdte, double hoogte, double W, double H);

// The places of the measuring panels shown on the ground `grond`, in their order, one under the
// other from its top left corner: each whole where the ground holds them all; else each its share
// of the height (a panel lower than its share whole, the rest shared among the others) and no
// wider than the ground. A panel cut in one direction needs `balk` more in the other for the bar
// it scrolls by. `maten`: width and height of each panel.
std::vector<Rechthoek> panelen_stapelen(const Rechthoek& grond, const std::vector<std::pair<double, double>>& maten, double balk);

// The place of a control of `gewenst`'s size: `gewenst` itself when it lies whole inside the
// window of `W` x `H` and covers none of `bezet`; otherwise the place inside the window nearest to
// it that covers none of them; where every place covers some, the one that covers the least of
// them, the nearest among equals. A control larger than the window stands at its left or top edge.
Rechthoek vrije_plaats(const Rechthoek& gewenst, double W, double H, const std::vector<Rechthoek>& bezet);

// A panel dropped on the window's background (`op_boom` false) or on the code tree: the key to
// save when the panel moves there, none when it does not move.
std::optional<std::string> panel_neerzetten(const std::string& panel, bool op_boom);
// The setting key of a draggable panel.
std::string panel_sleutel(const std::string& panel);

// Folding of the data boxes' frame: the caption of its top button → the frame's new height and
// the new caption; none for another caption.
std::optional<std::pair<double, std::string>> frame1_vouwen(const std::string& knoptekst);

}  // namespace Module1
