#pragma once
// Walking the code tree of the observation window to a full code, by keys and by clicks, under
// the Dutch and the Belgian standard. The walk reads the node table and the tree's shape, and
// leaves its decisions in the window's screen state (caption, code label, selection, clock
// picker, finishing buttons, the Q1/Q2 frame, the position option, the focus); the window applies
// that state to its controls after every step.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "observation/codeboom.h"
#include "observation/klokkiezer.h"

namespace Module1 {

enum class Focus { blijft, boom, ok, klaar, klaar_foto, text11_0, text11_1, command6, text2, text1_0, text1_4, text1_5 };

// What the observation window shows, as the walk and the checks see it.
struct Waardatascherm {
  std::string titel = "Waardata";
  std::string label4;
  std::string geselecteerd;           // key of the selected node of the code tree
  std::set<std::string> uitgeklapt;   // expanded nodes
  bool picker = false;                // the clock picker Picture1(0)
  bool list2 = false;
  bool frame5 = false;
  std::array<bool, 2> box{true, true};  // Label9, Label10 and Text11 of value 1 and 2
  std::array<std::string, 2> eenheid;   // Label10
  std::array<std::string, 2> naam{"Meetwaarde 1", "Meetwaarde 2"};  // Label9, as the window shows them
  std::array<std::string, 2> q;         // Text11
  std::array<std::string, 2> meet;      // Text1(4), Text1(5)
  std::string opmerking;                // Text2
  int positie = 0;                      // Option1: 0 on the pipe, 1 at the joint
  bool verborgen = false;               // the window hidden (Esc)
  Focus focus = Focus::blijft;
};

// The tree's shape: every node's parent and whether it has children.
struct Codeboomvorm {
  std::unordered_map<std::string, std::string> ouder;
  std::unordered_set<std::string> met_kinderen;
  void vullen(const Codeboomopbouw& boom);
  bool bestaat(const std::string& sleutel) const { return ouder.count(sleutel) > 0; }
};

// Where the focus goes after a finishing step: "Klaar+foto" for a code beginning "BDD" but not
// "BDD1", "Klaar" otherwise.
Focus klaar_focus_voor(const std::string& code);
// A node-table cell read as a whole number; `anders` when it holds none.
int knoopgetal(const std::string& cel, int anders);
// The unit labels of the Q1/Q2 boxes for a code; the key handler and a click differ for a few.
void eenheden_zetten(const std::string& code, bool klik, std::array<std::string, 2>& eenheid);
// A unit as the screen shows it in language `taal`: the caption row "Eenheid" of the observation
// window whose Dutch cell is the unit; a unit without a row ("mm", "%", "ppm") shows as it is.
std::string eenheid_op_scherm(const std::string& eenheid, int taal);
// Message: the text typed is no number where the file holds a number.
inline constexpr int kMeldingGeenGetal = 455;
// "The value" of a typed text: its leading number, "." or "," as the decimal sign; 0 when none.
double waarde_van(const std::string& tekst);
// Whether measured value n (0 or 1) of a code is a number in the file: its box shows a unit of
// measure, or it is a quantity of AEC (both) or AEF (the first). Node references and the values of
// codes without a unit stay free text.
bool meetwaarde_is_getal(const std::string& code, int n);
// Whether a typed text may stand in a number field: a number ("." or "," as the decimal sign, an
// optional sign), or nothing at all.
bool getal_of_leeg(const std::string& tekst);
// Says that the text typed in a field that takes only a number is none, naming the field by its
// caption ("Meetwaarde 1:" is named "Meetwaarde 1").
void geen_getal_melden(const std::string& veld, const std::string& tekst);
// The derived second value of AECC: two thirds of the first, "." and at most two decimals.
std::string aecc_tweede_waarde(const std::string& eerste);

class Codewandeling {
 public:
  Codewandeling(Waardatascherm& scherm, Klokkiezer& klok, const Codeboomvorm& vorm)
      : s_(scherm), klok_(klok), vorm_(vorm) {}

  // Dispatch by the standard in force. KeyCode 0 shows the code in `waarnemingscode`, 32 starts
  // afresh, a character code walks one step; a key that completes a code sets KeyCode to 0.
  void TreeView2_KeyUp(int& keycode, int shift);
  void TreeView2_NodeClick(const std::string& sleutel);
  void TreeView2_KeyUp_NL(int& keycode, int shift);
  void TreeView2_NodeClick_NL(const std::string& sleutel);
  void TreeView2_KeyUp_BE(int& keycode, int shift);
  void TreeView2_NodeClick_NBN(const std::string& sleutel);

  // Ctrl and a key: the code stored under the key is typed into the tree from its root, pending
  // events run and KeyCode becomes 0; a visible clock picker then takes the focus to its "OK".
  void sneltoets_spelen(int& keycode);

  // The key filter: the key to walk with, or 0 when the key ends the handler (`esc` for Esc).
  static int toets_filteren(int keycode, const std::string& code, bool& esc);

  // The data boxes for the code reached (presets of the node key, node references).
  void meet_box_updaten();
  // Starts the entry afresh: empty code, tree collapsed, nothing chosen.
  void opnieuw();
  // Esc: "q" after the code, the window hidden, the entry over.
  void afbreken();

  // The measured-value boxes: the derived second value of AECC, the keys of the entry boxes, the
  // frame's "Ok".
  void Text1_Change(int index);
  void Text11_KeyUp(int index, int keycode);
  void Command6_Click();
  // The checks before an observation is stored. `resultaat`: 0 stop, 1 go on, 2 go on with the
  // clock picker opened; the measured-value check leaves it untouched for a generated line.
  void z1_controle(int& resultaat);
  void meetwaarden_controleren(int& resultaat);
  bool klaar_aan() const { return klok_.klaar_aan; }

  // Called after every change of the code label (the code-dependent panel).
  std::function<void()> label4_gewijzigd;
  // Lets pending window events run (after a replayed hotkey).
  std::function<void()> gebeurtenissen;

 private:
  bool zoek_code(const std::string& code);
  void rij_tonen();
  void label4_zetten(const std::string& code);
  void selecteren(const std::string& sleutel);
  void inklappen(bool wortel);
  void geen_klokken(bool knoppen_uit);
  void positie_zetten();
  void klokken_na_stap(const Codeboomrij& r, bool compleet, Focus klaar);
  bool code_verlengen(int keycode, const std::string& oude_code, const std::string& oude_knoop);
  // The Q1/Q2 frame for the row found; true when it holds the walk.
  bool q_frame(bool klik);
  void frame_openen(int n);
  Focus klaar_focus() const;

  Waardatascherm& s_;
  Klokkiezer& klok_;
  const Codeboomvorm& vorm_;
};

}  // namespace Module1
