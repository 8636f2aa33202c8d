#pragma once
#include "platform/dialogs.h"

#include <QString>

#include <functional>

namespace platform {

// The dialogs on screen: Qt message boxes, input dialogs and file pickers.
class QtDialogs : public Dialogs {
 public:
  // The first of them makes the program's end, asked while a long action runs, answer every modal
  // dialog then open as its Escape does (platform::bij_einde).
  QtDialogs();
  int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override;
  void Meldingen(const std::vector<std::string>& teksten, int stijl, const std::string& titel) override;
  void Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel) override;
  std::string InputBox(const std::string& vraag, const std::string& titel, const std::string& standaard) override;
  void Beep() override;
  std::string BestandOpenen(const std::string& titel, const std::string& map, const std::string& filter) override;
  std::string BestandOpslaan(const std::string& titel, const std::string& map, const std::string& filter) override;
  std::string MapKiezen(const std::string& titel, const std::string& map) override;
  std::string PrinterKiezen(const std::vector<std::string>& printers, const std::string& huidig) override;
  std::optional<Lettertype> LettertypeKiezen(const Lettertype& begin, bool printer) override;
  std::optional<Afdrukdoel> AfdrukdoelKiezen(const std::string& printer) override;
  std::optional<std::uint32_t> KleurKiezen(std::uint32_t begin) override;
  void PopupMenu(const Popupmenu& menu) override;
};

// What QtDialogs::Beep rings: the screen's bell (QApplication::beep), or what a test puts there;
// an empty function puts the screen's bell back.
void schermbel_instellen(std::function<void()> bel);

// "Description|*.a;*.b|..." as the system writes filters, in Qt's form.
QString filter_naar_qt(const std::string& filter);

}  // namespace platform
