#pragma once
// Opening inspection files from the file list: the version and write checks, the viewer function
// on a CD or DVD, the photo and video folders, the photo numbering, the opening copy, and the
// reading of every selected file into the tree under one file row. A Belgian XML file is turned
// into an inspection file first.
#include <functional>
#include <string>
#include <vector>

namespace platform {
class Boom;
}

namespace Inspectie {

// What the file list holds when the user opens: its folder, the focused name and the selected
// names in list order.
struct OpenVerzoek {
  std::string map;
  std::string naam;
  std::vector<std::string> geselecteerd;
};

// What the opening asks of the window.
struct OpenVenster {
  // Reads the folder again; then selects only `naam` (false when the list does not hold it).
  std::function<bool(const std::string& naam)> lijst_selecteren;
  // The check box "Geen foto's als film speelt van CD of DVD".
  std::function<void(bool zichtbaar, bool aangevinkt)> Check5;
  // Whether the working function may be switched now (no recording, no entry under way); a
  // refusal has been shown. Asked before a file that can only be viewed switches to the viewer.
  std::function<bool()> functiewissel_toegestaan;
  // The working function started again (after the switch to the viewer function).
  std::function<void()> vanallesladen;
  std::function<void(int tab)> tab_kiezen;
};

struct OpenUitkomst {
  bool geopend = false;
  std::string melding;  // the refusal shown, when not opened
  int bestanden = 0;    // files read into the tree
};

// The refusals and notices of the opening, read on the screen: message numbers, shown in the
// user's language.
inline constexpr int kGeenXmlSuf = 525;
inline constexpr int k20Als21 = 526;
inline constexpr int k21Als20 = 527;
inline constexpr int kNietGerechtigd = 528;
inline constexpr int kCdInspecteren = 495;      // followed on its next line by kFunctieKavorint
inline constexpr int kFunctieKavorint = 496;
inline constexpr int kOpenRapport = 523;        // "Open rapport: " path kNietLeesbaar
inline constexpr int kNietLeesbaar = 524;
// The box of a CD or DVD opened under the inspecting function.
std::string cd_inspecteren_melding();

// Frm_inspectie.File1_DblClick, and the menu "Open rapport", on the file list's state.
OpenUitkomst bestanden_openen(platform::Boom& boom, const OpenVerzoek& verzoek, const OpenVenster& venster = {});

// The photo numbering of the file's photo folder (fotonum.cfg: scheme TAB last number).
void fotonummering_lezen(const std::string& fotomap);
// Writes that file anew, created when missing: the scheme, a TAB and the last number, each in the
// printed form of a whole number (a blank or "-" before it, a blank after it), then CR LF. The one
// writer of the file; a failure is shown with the file's name and returns false.
bool fotonummering_schrijven(const std::string& fotomap, int soort, int nummer);

}  // namespace Inspectie
