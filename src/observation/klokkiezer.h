#pragma once
// The clock picker of the observation window: twelve clock labels on a circle and an "OK" in the
// middle. The marks (the labels' colours) and the box's full-circle colour are the state; the
// window draws them. One clock, an arc clockwise from the first mark to the second, or the whole
// circumference.
#include <array>
#include <map>
#include <string>

#include "core/indeling.h"

namespace Module1 {

struct Klokkiezer {
  std::array<bool, 12> rood{};  // label i (clock i + 1) marked
  bool box_rood = false;        // the whole circumference shown
  int klok1_index = 0;
  int klok2_index = 0;
  bool klok_rondom = false;     // the whole circumference confirmed with "OK"
  std::string klok_cijfers;     // digits typed on "OK" and not yet used
  bool klokken_actief = false;  // the picker is shown for the chosen code
  bool klaar_aan = false;       // "Klaar" and "Klaar+foto" enabled

  int aantal_rood() const;
  // The marking step of a click on label `index`.
  void Label2_Click(int index);
  // A double click after its click: beep; nothing marked disables the Klaar buttons.
  void Label2_DblClick();
  // Shows the record's clock fields (two characters each).
  void klokstanden_zetten(const std::string& klok1, const std::string& klok2);
  // Clears every mark and the circumference.
  void leegmaken();

  enum class Vervolg {
    ok_focus,         // focus to "OK", its caption the waiting digits
    boom_focus,       // the key's release gives the focus to the code tree (Esc)
    opnieuw,          // Space: the code walk starts afresh
    klaar_focus,      // confirmed: focus to "Klaar"
    klaar_foto_focus, // confirmed: focus to "Klaar+foto"
    niets,            // "Rondom 12-12??" answered No
    letter,           // a letter: the window picks it in the characterisation list, then ok_focus
  };
  // A key typed on "OK" (its character code); Enter asks "Rondom 12-12??" when nothing is marked.
  // Esc blanks the record's clock fields.
  Vervolg Command2_KeyPress(int keyascii, const std::string& waarnemingscode);
  Vervolg bevestigen(const std::string& waarnemingscode);
};

// The picker's layout from the width of its box (twips): "Label2_0" … "Label2_11" inside the box,
// "Command2" inside the box, "Command1_0" and "Command1_1" in the window below the box placed at
// `box`.
std::map<std::string, Rechthoek> klok_opmaken(const Rechthoek& box);

}  // namespace Module1
