#pragma once
// The steps of the converter window (SUFXML) without the window: each fills the window's info
// list and says, in boxes, what went wrong or what it counted. The window shows what a step
// returns; the command line tool ribx-proef prints it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/ribx_lezen.h"
#include "platform/lijstregels.h"

namespace Sufxml {

struct Stapuitkomst {
  bool gelukt = false;
  std::vector<std::string> info;       // lines for List1
  std::vector<std::string> meldingen;  // each a message box
};

// The text the converter gives a file whose lines end in LF alone; both routes refuse it.
std::string regeleinden_melding(const std::string& pad);

// Puts the RIB file at `pad` into its record order, always (a file carrying the sorted mark
// too), keeping the old content as its .BAK. The grouping is the program's one sort. A file
// that is refused or cannot be written keeps its bytes; the outcome says why. A file written
// anew is handed to `herlezen`, so that a tree that shows it reads it again.
Stapuitkomst rib_sorteren(const std::string& pad, const std::function<void(const std::string& pad)>& herlezen = {});

// Reads the RIB file's lines: `info` holds every line in file order, the box the counts of
// pipe and manhole lines. A file not named .RIB (any case) gives "Geen RIB bestand".
Stapuitkomst rib_inlezen(const std::string& pad);

// Writes the .RIBX of the file at `pad` from its lines as read (`regels`) and the .RMB beside
// it, through a new file renamed over the old one. The info holds the observation lines left
// out, the box the counts; `titel` the pipe
// whose measurements came last (the window's caption), unchanged when none were written.
Stapuitkomst ribx_schrijven(const std::string& pad, const std::vector<std::string>& regels, std::string& titel);

// Reads the RIBX file at `pad` into `inhoud`. A file not named .RIBX (any case) gives "Geen XML
// bestand"; a file that is not well-formed XML is named with its line and the parser's words,
// and `inhoud` keeps what it held.
Stapuitkomst ribx_inlezen(const std::string& pad, Ribxinhoud& inhoud);

// Writes the .RIB of the RIBX file at `pad` from what was read of it, as a new file or, after
// `overschrijven` said yes to the question, over the old one with its .BAK kept. The file that
// the inspection window's tree shows is refused.
Stapuitkomst rib_schrijven(const std::string& pad, const Ribxinhoud& inhoud,
                           const std::function<bool(const std::string& vraag)>& overschrijven);

// Which of the route's buttons are enabled ("Is al gesorteerd" always is).
struct Knoppen {
  bool sorteer = false;        // Command6 "Sorteer RIB-bestand"
  bool lees_rib = false;       // Command2 "Lees RIB-bestand in in"
  bool schrijf_ribx = false;   // Command1 "Schrijf RIBX"
  bool lees_ribx = false;      // Command3 "Lees RIBX in"
  bool schrijf_rib = false;    // Command4 "Schrijf RIB"
};

// The window's state and its steps: the chosen file, the buttons and the info list. The RIBX
// writer takes the lines this holds, never the widget's.
class Omzetter {
 public:
  std::string gekozen_bestand;
  Knoppen knoppen;
  platform::Lijstregels lijst;     // List1: the RIB's lines as read, shared with it
  std::string titel;               // the window's caption

  // A click in file list 0 (the .RIB and .RIBX files; `naam` chosen in `map`) or 1 (the .RMB
  // files, which chooses nothing).
  void bestand_geklikt(int index, const std::string& map, const std::string& naam);
  // Each step clears or fills the list, sets the buttons and returns its boxes.
  std::vector<std::string> sorteren(const std::function<void(const std::string& pad)>& herlezen = {});
  void is_al_gesorteerd() { knoppen.lees_rib = true; }
  std::vector<std::string> rib_lezen();
  std::vector<std::string> ribx_maken();
  std::vector<std::string> ribx_lezen();
  std::vector<std::string> rib_maken(const std::function<bool(const std::string& vraag)>& overschrijven);

 private:
  Ribxinhoud ribx_;  // the RIBX read last, which "Schrijf RIB" writes
  std::shared_ptr<const platform::Bestandsregels> bestand_;  // the RIB read last, whose lines lead the list
};

}  // namespace Sufxml
