#pragma once
// What the observation window offers for the code in its large label: the joint-width panels,
// the Q1/Q2 presets, the manhole part, the characterisation list, the node reference of a start
// or end node, the red hint for shape and length changes, and the open joint of a material without
// a class table replaced by "BAJA5". Decided here without a screen; the window applies it.
#include <optional>
#include <string>
#include <utility>

namespace Module1 {

// The joint-width limits of the class named by the code's last character ("1" to "5"), as the
// measured-value boxes show them: PVC ("AX") by the diameter, concrete ("AG", "AH") by diameter
// and connection; class 5 runs from its lower limit to "1000". None for another material or a
// code that names no class.
std::optional<std::pair<std::string, std::string>> BAJA_grenzen_zoeken(const std::string& materiaal,
                                                                       const std::string& diameter,
                                                                       const std::string& verbinding,
                                                                       const std::string& code);

// Which joint-width panel shows.
enum class Voegpaneel {
  ongewijzigd,
  dicht,                  // Frame4 and Frame3 hidden
  standaard,              // Frame4 without its measurement rows
  standaard_frame10_uit,  // the angle frame hidden first, then Frame4 without its rows
  standaard_rijen,        // Frame4 with its measurement rows
  laser,                  // Frame3 without the angle frame
  laser_frame3,           // Frame3 shown, the angle frame as it is
  laser_hoek,             // Frame3 with the angle frame under "Bereken voegwijdte"
};

// The still "voeg.jpg" beside the program: not loaded, found in any letter case, or only as
// written.
enum class Stilstaand { geen, elke_schrijfwijze, exact };

struct Paneelinvoer {
  std::string code;                // the caption of the code label
  int systeem = 0;                 // 0 NEN 3399, 1 NBN EN 13508-2
  int voegwijdte_systeem = 0;      // 0 standard panel, 1 laser-dot panel
  std::string methode;             // the file header's inspection method ("C" stationary camera)
  std::string knoop1, knoop2;      // the pipe's node references
  std::string materiaal;           // the pipe's material code
  std::string laatste_kwan1, laatste_kwan2;  // Q1 and Q2 at the value frame's last "Ok"
  bool meting_bezig = false;       // a click on the still is being worked out
  std::string box_materiaal, box_diameter, box_verbinding;  // the joint-width panel's boxes
};

struct Paneelbesluit {
  bool niets = false;  // the window stays as it is
  Stilstaand foto = Stilstaand::geen;
  bool voegwijdte_initialiseren = false;
  Voegpaneel paneel = Voegpaneel::ongewijzigd;
  bool list2_verbergen = false;
  bool frame5_tonen = false;
  std::optional<std::string> q1, q2;      // Text11(0), Text11(1)
  std::optional<std::string> meet1, meet2;  // Text1(4), Text1(5)
  bool kwan_overnemen = false;            // the record's Q1 and Q2 take the measured values
  std::string code_vervangen;             // the code becomes this and is shown again from the tree
  std::string label4;                     // then the code label shows this
  bool piep = false;
  std::string instructie;                 // the hint label in red
  bool list1_verbergen = false;
  char putonderdeel = 0;                  // the manhole part selected in its list
  std::string lijst;                      // the characterisation table the list shows
  std::optional<std::string> knoopreferentie;  // into the remark, measured value 1 and Q1
  bool list1_maten = false;
};

Paneelbesluit paneel_bepalen(const Paneelinvoer& in);

// The characterisation list's height: its rows at 1.4 times the height of "W".
double list1_hoogte(int regels, double tekst_hoogte_W);
// The own-remarks list ends on the remark frame and reaches up to the still; never below 0.
double list3_hoogte(double frame2_boven, double image1_hoogte);

// A pick in the characterisation list: the value (the entry's first character) and whether the
// observation lies at the joint (row 1, infiltration through the joints, of BBA, BBD and BBF).
struct Kenmerkkeuze {
  std::string kar3;
  bool aan_de_voeg = false;
};
Kenmerkkeuze kenmerk_kiezen(const std::string& regel, int rij, const std::string& waarnemingscode);

}  // namespace Module1
