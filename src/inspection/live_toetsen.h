#pragma once
// The keys of a live inspection in the inspection window: while the window previews the keys,
// one key starts a new observation at the camera's distance, others search a pipe or manhole,
// delete a row, correct the distance and preset the counter, set the pipe's length, switch the
// data unit's and the recorder's ports and clear the distance correction; every other key is
// swallowed, except those the tree handles itself.
#include <functional>
#include <string>

namespace platform {
class Boom;
}

namespace Inspectie {

class Boombewerking;
class Waarnemingsinvoer;

inline constexpr int kToetsF3 = 114, kToetsF8 = 119, kToetsF9 = 120, kToetsF11 = 122, kToetsDelete = 46;
// The keys that move through the tree's rows.
inline constexpr int kToetsPaginaOmhoog = 33, kToetsPaginaOmlaag = 34, kToetsEinde = 35, kToetsBegin = 36,
                     kToetsLinks = 37, kToetsOmhoog = 38, kToetsOmlaag = 40;
inline constexpr int kShiftCtrl = 2;

// A corrected distance as the counter takes it: two decimals, "." whatever the locale, no
// leading zero (0 gives ".00").
std::string correctietekst(double afstand);

// The digital recording's state word after Q: the red camera and the plain one change places;
// any other state stays.
std::string digvid_status_wisselen(const std::string& status);

class Livetoetsen {
 public:
  Livetoetsen(platform::Boom& boom, Boombewerking& bewerking, Waarnemingsinvoer& invoer);

  // Frm_inspectie.Form_KeyDown: `keycode` becomes 0 when the key is consumed.
  void Form_KeyDown(int& keycode, int shift);

  // Frm_inspectie.List1_Click on the hotkey list's item "key: code": a new observation of the
  // selected pipe or manhole, with the code typed into its window. A code of the other kind than
  // the row (or a row that is neither) beeps twice; when the Space opens no window for a new
  // observation, the click ends there.
  void List1_Click(const std::string& item);

  // The window's key preview on (the hotkey list gives the keys back to the window).
  std::function<void()> toetsvoorbeeld_aan;
  // The focus back to the tree after the distance correction.
  std::function<void()> focus;
  // The recording's state word, toggled by Q (the window's `digvid_icoon`).
  std::function<std::string&()> digvid_status;

 private:
  void zoeken();
  // True when a new observation's window was opened.
  bool spatie();
  void verwijderen();
  void afstand_corrigeren();
  void strenglengte();
  platform::Boom& boom_;
  Boombewerking& bewerking_;
  Waarnemingsinvoer& invoer_;
  bool nieuw_geopend_ = false;  // the last Space opened the window on a new observation
};

}  // namespace Inspectie
