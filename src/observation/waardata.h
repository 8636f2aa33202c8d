#pragma once
// What the observation window keeps and decides without its screen: the form variables that the
// code tree, the picker and the panels share, the lists its load fills, its two small menus, and
// the joint-width panel's values for the line an observation hangs under.
#include <string>
#include <vector>

#include "observation/klokkiezer.h"

namespace Module1 {

struct Waardata {
  std::string codeboom_letter;   // first letter of the code the tree was last built for
  std::string codeboom_methode;  // inspection method the tree was last built for
  bool putonderdeel_lijst = false;
  bool voegwijdte_geinitialiseerd = false;
  bool meting_bezig = false;
  std::string laatste_kwan1, laatste_kwan2;
  std::string toets_vooraf;
  int codetabel_rij = -1;  // the node row the code walk found last; Enter works on it
  Klokkiezer klok;
};
// The window's variables; they start afresh with every load of the window.
Waardata& waardata();

// The joint-width calibration is camera-specific and a site may have none: its absence is said
// once in a session, the first time the panel looks for it. True when it is to be said now.
bool voegijk_ontbreekt_melden();

// Does the activation rebuild the tree: the code's first letter or the file's method changed.
bool herbouwen_bij_activatie(const Waardata& w, const std::string& waarnemingscode, const std::string& methode);

// The manhole components in the user's language (`taal_inspectie`).
std::vector<std::string> putonderdelen_lijst();
// The own remarks: the lines of opmerkingen.txt beside the program, or the three lines that say
// how to make it, in the user's language with the file's path between them.
std::vector<std::string> opmerkingen_lijst();
inline constexpr int kMeldingMaakOpmerkingen = 1002;  // and 1003

// "Zet vertraging DE": an empty answer (cancelled) keeps the stored value; an answer that is not a
// number of at least 0 is refused with a message. True when stored.
bool vertraging_opslaan(const std::string& antwoord);
std::string vertraging_lezen();
std::string putten_en_lezen();
void putten_en_opslaan(int index);

// The joint-width panel's values for the line the observation hangs under.
struct Paneelwaarden {
  bool riool = false, put = false;
  std::string diameter, verbinding, materiaal;
};
Paneelwaarden paneelwaarden(const std::string& ouderregel);

}  // namespace Module1
