#pragma once
// The scanner's control panel without its window: the sixteen command buttons with their two
// checks, the reverse-driving log on its 500 ms timer, the share folder, and the start and stop
// sequences of a reverse drive that the pipe menu runs.
#include "platform/poort.h"
#include "scanner/rpp_bestanden.h"

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QTimer;

namespace Scanner {

inline constexpr int kKnoppen = 16;
inline constexpr int kStopVraag = 708;  // message: press OK when the scanner has converted

// The captions of Command1(0..15).
const char* knoptekst(int index);
// Whether the button does something after the checks (6, 7 and 9-13 do nothing).
bool knop_heeft_actie(int index);

class Paneel : public QObject {
  Q_OBJECT

 public:
  explicit Paneel(platform::Klok& klok = platform::systeemklok());
  ~Paneel() override;

  std::string Text3;     // the scanner's share folder
  std::string cdat_pad;  // the log beside the inspection file, recomputed at every press
  QTimer* Timer1;
  Rijlog log;
  // The distance of one log line: a number text, or nothing while a read is under way. Only
  // asked while the data unit's port is open; by default the data unit is read.
  std::function<std::optional<std::string>()> afstand_lezer;
  // The window's file list shows a folder anew.
  std::function<void(const std::string& map)> File1_tonen;
  // The window's answer box shows the client's last answer.
  std::function<void()> antwoord_tonen;

  // The Load: the share folder from the settings.
  void laden();
  void Command1_Click(int index);
  // "Start dll": loads the client and waits for its link; a box names it when it does not come.
  bool Command2_Click();
  // "Accepteer ingegeven pad": stored only when the folder exists.
  void Command3_Click();
  void Timer1_Timer();
  void log_stoppen();

  // The pipe menu's reverse drive: the buttons in the order of a start and of a stop.
  void terugrijden_starten();
  void terugrijden_stoppen();

 private:
  bool controleren();
  void versturen(const std::string& opdracht);
  void log_starten();
  void log_naar_share();
  void ophalen();
  void melden(const std::string& fout);

  bool tik_bezig_ = false;
};

Paneel& frm_RPP();
bool frm_RPP_bestaat();

}  // namespace Scanner
