#pragma once
// Every question and message of the system goes through these dialogs. Texts are Windows-1252
// bytes, as they come from the message table; the screen implementation converts them.
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Buttons, icon and default button of a message box, combined by adding, as the system writes them.
enum MsgBoxStijl : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

enum MsgBoxAntwoord : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// The buttons of a style in their order, and the answer of its default button.
std::vector<int> knoppen_van(int stijl);
int standaard_antwoord(int stijl);

// A font as the font dialog gives it: name and size in points.
struct Lettertype {
  std::string naam;
  double grootte = 0;
};

// Where a print job goes: a printer by its device name, or a PDF file.
struct Afdrukdoel {
  std::string printer;
  std::string pdf;
};

// A popup menu opened at a point; the call waits until an item is chosen or the menu is closed.
struct Popupmenu {
  std::string naam;  // the menu's control name
  int x = 0, y = 0;  // screen pixels
  // The screen: shows the menu at (x, y) and waits; the chosen item's command runs.
  std::function<void()> tonen;
  // Runs an item, by its control name, as the user's choice would (nothing for a disabled one).
  std::function<void(const std::string& item)> kiezen;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Opens a popup menu and waits. Without a screen nothing opens.
  virtual void PopupMenu(const Popupmenu&) {}
  virtual int MsgBox(const std::string& tekst, int stijl = vbOKOnly, const std::string& titel = {}) = 0;
  // A text above a list of lines that may run to tens of thousands (findings), which the user
  // scrolls through and copies; waits until it is closed. Without a list of its own, one box.
  virtual void Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel = {}) {
    std::string t = kop;
    for (const auto& r : regels) t += "\r\n" + r;
    MsgBox(t, vbOKOnly, titel);
  }
  // Messages with an OK button alone, one box after another in their order, each waiting for its
  // OK: the findings of a check. `stijl` gives their icon (its buttons are OK's). The screen shows
  // them in one box whose text changes, so that the second and later ones are not built anew.
  virtual void Meldingen(const std::vector<std::string>& teksten, int stijl = vbOKOnly, const std::string& titel = {}) {
    for (const auto& t : teksten) MsgBox(t, stijl & ~7, titel);
  }
  // Returns the typed text; an empty text when the user cancels, as the system expects.
  virtual std::string InputBox(const std::string& vraag, const std::string& titel = {},
                               const std::string& standaard = {}) = 0;
  virtual void Beep() = 0;
  // File and folder pickers; an empty text when cancelled. `filter` is "Description|*.ext|...".
  // The save picker does not ask about an existing file: its caller does, through MsgBox.
  virtual std::string BestandOpenen(const std::string& titel, const std::string& map, const std::string& filter) = 0;
  virtual std::string BestandOpslaan(const std::string& titel, const std::string& map, const std::string& filter) = 0;
  virtual std::string MapKiezen(const std::string& titel, const std::string& map) = 0;
  // The printer set-up over the installed printers, opened on `huidig`: the chosen device name;
  // empty when cancelled. The computer's default printer is left alone.
  virtual std::string PrinterKiezen(const std::vector<std::string>& printers, const std::string& huidig) {
    (void)printers, (void)huidig;
    return {};
  }
  // The print dialog, opened on the printer `printer`: a printer or a PDF file; none when cancelled.
  virtual std::optional<Afdrukdoel> AfdrukdoelKiezen(const std::string& printer) {
    (void)printer;
    return std::nullopt;
  }
  // The colour chooser opened on `begin`: the chosen colour as a Windows RGB value (red in the low
  // byte); none when cancelled.
  virtual std::optional<std::uint32_t> KleurKiezen(std::uint32_t begin) {
    (void)begin;
    return std::nullopt;
  }
  // The font dialog (`printer`: the printer's fonts, else the screen's), opened on `begin`;
  // none when cancelled.
  virtual std::optional<Lettertype> LettertypeKiezen(const Lettertype& begin, bool printer) {
    (void)begin, (void)printer;
    return std::nullopt;
  }
};

// The dialogs in force. Until the program installs the screen dialogs, messages go to stderr
// and every box answers its default button.
Dialogs& dialogs();
// Installs new dialogs and returns the previous ones.
std::unique_ptr<Dialogs> dialogs_instellen(std::unique_ptr<Dialogs> nieuw);

// How many of the system's boxes (messages and questions) stand open now, on any thread; a box
// opened while another waits counts as one more.
int open_vakken();
// Counts a box as open for its lifetime.
class OpenVak {
 public:
  OpenVak();
  ~OpenVak();
  OpenVak(const OpenVak&) = delete;
  OpenVak& operator=(const OpenVak&) = delete;
};

inline int MsgBox(const std::string& tekst, int stijl = vbOKOnly, const std::string& titel = {}) {
  const OpenVak open;
  return dialogs().MsgBox(tekst, stijl, titel);
}
inline void Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel = {}) {
  const OpenVak open;
  dialogs().Lijst(kop, regels, titel);
}
inline void Meldingen(const std::vector<std::string>& teksten, int stijl = vbOKOnly, const std::string& titel = {}) {
  const OpenVak open;
  dialogs().Meldingen(teksten, stijl, titel);
}
inline std::string InputBox(const std::string& vraag, const std::string& titel = {}, const std::string& standaard = {}) {
  const OpenVak open;
  return dialogs().InputBox(vraag, titel, standaard);
}
inline void Beep() { dialogs().Beep(); }

// For tests: answers from queues and records everything shown.
class ScriptedDialogs : public Dialogs {
 public:
  struct Getoond {
    std::string soort;  // "msgbox", "lijst", "inputbox", "open", "save", "folder", "printer", "font", "print"
    std::string tekst;
    int stijl = 0;
    std::string titel;
    std::string standaard;  // the text an input box proposes
  };

  std::deque<int> antwoorden;                  // for MsgBox; empty: the default button
  std::deque<std::string> invoer;              // for InputBox and the pickers; empty: cancel
  std::deque<std::string> printerkeuzes;       // for PrinterKiezen; empty: cancel
  std::deque<Lettertype> lettertypen;          // for LettertypeKiezen; empty: cancel
  std::deque<std::string> afdrukdoelen;        // PDF paths for AfdrukdoelKiezen; empty: cancel
  std::deque<std::string> afdrukprinters;      // printers AfdrukdoelKiezen answers before any PDF path
  std::deque<std::string> popupkeuzes;         // the item chosen in the next popup; empty: closed
  std::vector<Getoond> getoond;
  std::vector<std::string> popups;             // the popup menus opened, by name
  std::vector<std::pair<int, int>> popupplekken;  // and where each opened (screen pixels)
  int piepjes = 0;

  int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override;
  // Recorded as "lijst": the text, then each line after CR LF.
  void Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel) override;
  std::string InputBox(const std::string& vraag, const std::string& titel, const std::string& standaard) override;
  void Beep() override { ++piepjes; }
  std::string BestandOpenen(const std::string& titel, const std::string& map, const std::string& filter) override;
  std::string BestandOpslaan(const std::string& titel, const std::string& map, const std::string& filter) override;
  std::string MapKiezen(const std::string& titel, const std::string& map) override;
  std::string PrinterKiezen(const std::vector<std::string>& printers, const std::string& huidig) override;
  std::optional<Lettertype> LettertypeKiezen(const Lettertype& begin, bool printer) override;
  std::optional<Afdrukdoel> AfdrukdoelKiezen(const std::string& printer) override;
  void PopupMenu(const Popupmenu& menu) override;

  std::vector<std::string> teksten() const;

 private:
  static constexpr int kMaxZonderAntwoord = 1000;
  std::string volgende_invoer(const char* soort, const std::string& tekst, const std::string& titel,
                              const std::string& standaard = {});
  void zonder_antwoord(const std::string& tekst);
  int zonder_antwoord_ = 0;
};

// Installs scripted dialogs for the lifetime of the object and restores the previous ones after.
class ScriptedDialogsScope {
 public:
  ScriptedDialogsScope();
  ~ScriptedDialogsScope();
  ScriptedDialogsScope(const ScriptedDialogsScope&) = delete;
  ScriptedDialogsScope& operator=(const ScriptedDialogsScope&) = delete;
  ScriptedDialogs& operator*() { return *huidig_; }
  ScriptedDialogs* operator->() { return huidig_; }

 private:
  ScriptedDialogs* huidig_;
  std::unique_ptr<Dialogs> vorig_;
};

// For command-line tools: every box and question goes to a stream as "melding: " and its text,
// answered OK (a question with an empty text, a picker cancelled), for the time the object lives.
class MeldingenNaarStroom {
 public:
  explicit MeldingenNaarStroom(std::ostream& uit);
  ~MeldingenNaarStroom();
  MeldingenNaarStroom(const MeldingenNaarStroom&) = delete;
  MeldingenNaarStroom& operator=(const MeldingenNaarStroom&) = delete;

 private:
  std::unique_ptr<Dialogs> vorig_;
};

}  // namespace platform
