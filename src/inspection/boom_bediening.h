#pragma once
// Working in the inspection tree: what a key, the focus and a mouse button do in the tree, which
// popup menu a row gets, and the popup commands that open the pipe and manhole editors and fold
// the tree. The window installs its controls through `venster`; the decisions stand here, so the
// window and the tests drive the same code.
#include <functional>
#include <string>

#include "inspection/knoopsoort.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace Inspectie {

class Boomrijen;

// Key codes, shift bits and buttons as the tree reports them.
inline constexpr int kToetsSpatie = 32, kToetsRechts = 39, kToetsF4 = 115, kToetsF5 = 116, kToetsF6 = 117,
                     kToetsF7 = 118;
inline constexpr int kKnopLinks = 1, kKnopRechts = 2;

// The explanation panel `wat_is` with its label `Label10`, in twips of the window.
struct Toelichtingpaneel {
  bool zichtbaar = false;
  double links = 1320, boven = 6360, breedte = 3015, hoogte = 2415;
  unsigned kleur = 0xC0FFFF;  // Windows colour value &H00BBGGRR
  std::string tekst;          // the label's caption
  double label_links = 120, label_boven = 360, label_breedte = 2655, label_hoogte = 2055;
};

// Where a popup opens: at the tree's centre (Shift+Right), at the pointer (a right press), or at
// the current row (the menu key, Shift+F10).
enum class Popupplek { boom_midden, muis, rij };

// What the tree's handlers ask of the inspection window.
struct Bedieningvenster {
  // The window's own key handler, which sees every key first while key preview is on.
  std::function<void(int& keycode, int shift)> Form_KeyDown;
  // Opens a popup menu by name and waits until an item is chosen or it is closed.
  std::function<void(const std::string& menu, Popupplek plek)> popup;
  std::function<void(const std::string& item, bool aan)> menu_inschakelen;
  // The row at a point of the tree (twips), nullptr when none.
  std::function<platform::Knoop*(float x, float y)> GetNodeAt;
  std::function<void()> focus;
  // The start and end keys of an inspection, given the selected row; true when the key handler
  // stops there. Until they are installed the keys do nothing.
  std::function<bool(platform::Knoop*)> start_toets;
  std::function<bool(platform::Knoop*)> eind_toets;
  // The modal pipe and manhole editors on a row.
  std::function<void(int item_id)> riooleditor;
  std::function<void(int item_id)> puteditor;
  // Lets pending window events run.
  std::function<void()> gebeurtenissen;

  // The explanation of the row under the pointer: the tree's size and its container's top and
  // height (twips), the height and width a text takes in the window's font (twips), the tree's
  // tooltip, and the panel put on screen as `paneel` holds it.
  std::function<double()> boom_hoogte, boom_breedte, container_boven, container_hoogte;
  std::function<double(const std::string&)> tekst_hoogte, tekst_breedte;
  std::function<void(const std::string&)> ToolTipText;
  std::function<void()> paneel_tonen;
};

class Boombediening {
 public:
  Boombediening(platform::Boom& boom, Boomrijen& rijen);

  // A key typed in the tree: the window's key handler first while key preview is on, then the
  // tree's own handler unless the window took the key (key code 0).
  void toets(int& keycode, int shift);
  void TreeView1_KeyDown(int& keycode, int shift);
  void TreeView1_GotFocus();
  void TreeView1_LostFocus();
  void TreeView1_MouseDown(int button, int shift, float x, float y);
  // The menu key or Shift+F10 on the current row, at (x, y) in it: what a right press there
  // does, the popup opening at the row.
  void toetsmenu(int shift, float x, float y);
  // The pointer moves over the tree: the row under it is explained in the panel.
  void TreeView1_MouseMove(int button, int shift, float x, float y);

  // The popup commands: "Bewerk strenggegevens", "Bewerk putgegevens", "Klap alles in".
  void mnu_streng_bewerken_Click();
  void mnu_put_bewerk_putgegevens_Click();
  void mnu_streng_klap_in_Click();

  // The photo card's live picture on or off, its failure told.
  void preview(bool aan);

  Bedieningvenster venster;
  bool KeyPreview = false;       // the window's key preview
  bool invoer_loopt = false;     // the observation window is open for an entry
  bool toelichting_bezig = false;
  int standtijd_waarneming = 5000;  // display time of an observation (ms), read at every key
  Toelichtingpaneel paneel;

 private:
  platform::Knoop* geselecteerd() const;
  void bewerkte_rij_terugzetten();
  // What every press does first; false when an observation entry keeps the tree on its row.
  bool drukken();
  // A right press at (x, y): the row there loaded, its popup opened at `plek`.
  void rechts(int shift, float x, float y, Popupplek plek);
  void popup(const std::string& menu, Popupplek plek);
  void inschakelen(const std::string& item, bool aan);
  void gegevensblok(platform::Knoop* node, const char* layout);
  // The edit commands: the selected row when it is of the kind and the viewer function did not
  // refuse; after the editor, the row loaded again with its block on the overlay.
  platform::Knoop* bewerkbare_rij(Knoopsoort soort);
  void na_bewerken(int id, bool streng);
  void paneel_verbergen();
  void paneel_tonen();
  void rij_toelichten(platform::Knoop& rij, const std::string& regel, float y);
  void waarneming_toelichten(platform::Knoop& rij, const std::string& regel, float y);
  platform::Boom& boom_;
  Boomrijen& rijen_;
};

// The popup of a row opened from the keyboard; empty when it gets none.
std::string toetspopup(const platform::Knoop& node, const std::string& open_bestand);
// The popup of the selected row after a right press, in the viewer function or another; empty
// when it gets none.
std::string muispopup(const platform::Knoop& node, bool kijkfunctie, bool examenmodus, const std::string& open_bestand);

}  // namespace Inspectie
