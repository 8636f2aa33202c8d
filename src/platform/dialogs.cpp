#include "platform/dialogs.h"

#include "platform/cp1252.h"
#include "platform/meldingen.h"
#include "platform/printers.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <iostream>
#include <stdexcept>

namespace platform {
namespace {

// In force until another object is set, and again when dialogs_instellen is given null. It never
// waits for a user: a box gets its default button, a question or picker an empty string.
class StderrDialogs : public Dialogs {
 public:
  int MsgBox(const std::string& tekst, int stijl, const std::string&) override {
    std::cerr << tekst << '\n';
    return standaard_antwoord(stijl);
  }
  std::string InputBox(const std::string& vraag, const std::string&, const std::string&) override {
    std::cerr << vraag << '\n';
    return {};
  }
  void Beep() override {}
  std::string BestandOpenen(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string BestandOpslaan(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string MapKiezen(const std::string&, const std::string&) override { return {}; }
};

// The owning pointer itself, by reference, so that dialogs_instellen can exchange it. As a static
// inside the function it is made on first use, so a caller does not depend on the order in which
// static objects are initialised.
std::unique_ptr<Dialogs>& huidige() {
  static std::unique_ptr<Dialogs> d = std::make_unique<StderrDialogs>();
  return d;
}

}  // namespace

// The low three bits of the style choose the button set; the other bits (icon, default button) are
// masked off. The order matters, because standaard_antwoord takes the default button by its
// position here. A value without a case of its own gives a lone OK.
std::vector<int> knoppen_van(int stijl) {
  switch (stijl & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

// Turns the default-button bits into a position in knoppen_van's list. vbYesNoCancel with
// vbDefaultButton2 gives index 1, so vbNo.
int standaard_antwoord(int stijl) {
  const auto knoppen = knoppen_van(stijl);
  size_t index = 0;
  if (stijl & vbDefaultButton3) index = 2;
  else if (stijl & vbDefaultButton2) index = 1;
  // A style can name a button its set does not have: vbYesNo with vbDefaultButton3 gives index 2
  // in a list of two, and the first button, vbYes, is taken instead.
  return knoppen[index < knoppen.size() ? index : 0];
}

namespace {
// A box asked for on a device's exchange thread is shown on the window's thread, through the
// dialogs in force there, while the exchange waits for the answer.
class Doorgeven : public Dialogs {
 public:
  // Runs f on the application's thread and returns its result. It must not be called from that
  // thread itself: a blocking queued call would then wait for an event its own thread can no
  // longer handle. The application's thread has to be running its event loop, or the caller stays
  // blocked.
  template <class F>
  static auto op_vensterdraad(F f) {
    // Declared before the call because f's result is stored from the other thread; the references
    // captured here and in f stay valid since this frame waits until f has finished. It also means
    // f must return a value, not void.
    decltype(f()) uit{};
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { uit = f(); }, Qt::BlockingQueuedConnection);
    return uit;
  }
  int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override {
    // huidige() is called inside the lambda, so the object in force is looked up on the
    // application's thread when the box is shown, not when it was asked for.
    return op_vensterdraad([&] { return huidige()->MsgBox(tekst, stijl, titel); });
  }
  void Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel) override {
    op_vensterdraad([&] {
      huidige()->Lijst(kop, regels, titel);
      // A dummy result, since op_vensterdraad needs a value to store; the other calls without an
      // answer do the same.
      return 0;
    });
  }
  void Meldingen(const std::vector<std::string>& teksten, int stijl, const std::string& titel) override {
    op_vensterdraad([&] {
      huidige()->Meldingen(teksten, stijl, titel);
      return 0;
    });
  }
  std::string InputBox(const std::string& vraag, const std::string& titel, const std::string& standaard) override {
    return op_vensterdraad([&] { return huidige()->InputBox(vraag, titel, standaard); });
  }
  void Beep() override {
    op_vensterdraad([&] {
      huidige()->Beep();
      return 0;
    });
  }
  std::string BestandOpenen(const std::string& titel, const std::string& map, const std::string& filter) override {
    return op_vensterdraad([&] { return huidige()->BestandOpenen(titel, map, filter); });
  }
  std::string BestandOpslaan(const std::string& titel, const std::string& map, const std::string& filter) override {
    return op_vensterdraad([&] { return huidige()->BestandOpslaan(titel, map, filter); });
  }
  std::string MapKiezen(const std::string& titel, const std::string& map) override {
    return op_vensterdraad([&] { return huidige()->MapKiezen(titel, map); });
  }
};
}  // namespace

namespace {
// The number of OpenVak objects alive. It is atomic so that it can be read and changed from
// different threads without a lock.
std::atomic<int>& vakken() {
  static std::atomic<int> n{0};
  return n;
}
}  // namespace

int open_vakken() { return vakken().load(); }
// Counting in the constructor and destructor keeps the number right when a scope is left early or
// by an exception; nested objects add up, so two alive at once make open_vakken() return 2.
OpenVak::OpenVak() { ++vakken(); }
OpenVak::~OpenVak() { --vakken(); }

namespace {
// The dialogs for this thread: those in force on the window's thread, passed there from another.
Dialogs& voor_deze_draad() {
  auto* app = QCoreApplication::instance();
  // Without an application object there is no thread to pass the call to, so the object in force
  // is then used directly on the calling thread.
  if (app && QThread::currentThread() != app->thread()) {
    static Doorgeven doorgeven;
    return doorgeven;
  }
  return *huidige();
}

// Every box, question and picker goes to the dialogs of the window's thread. Its texts reach the
// screen exactly as the caller made them: the caller takes its messages in the user's language by
// number, and the values it put into them are shown as they are.
class OpDeVensterdraad : public Dialogs {
 public:
  void PopupMenu(const Popupmenu& menu) override { voor_deze_draad().PopupMenu(menu); }
  int MsgBox(const std::string& tekst, int stijl, const std::string& titel) override {
    return voor_deze_draad().MsgBox(tekst, stijl, titel);
  }
  void Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel) override {
    voor_deze_draad().Lijst(kop, regels, titel);
  }
  void Meldingen(const std::vector<std::string>& teksten, int stijl, const std::string& titel) override {
    voor_deze_draad().Meldingen(teksten, stijl, titel);
  }
  std::string InputBox(const std::string& vraag, const std::string& titel, const std::string& standaard) override {
    return voor_deze_draad().InputBox(vraag, titel, standaard);
  }
  void Beep() override { voor_deze_draad().Beep(); }
  std::string BestandOpenen(const std::string& titel, const std::string& map, const std::string& filter) override {
    return voor_deze_draad().BestandOpenen(titel, map, filter);
  }
  std::string BestandOpslaan(const std::string& titel, const std::string& map, const std::string& filter) override {
    return voor_deze_draad().BestandOpslaan(titel, map, filter);
  }
  std::string MapKiezen(const std::string& titel, const std::string& map) override {
    return voor_deze_draad().MapKiezen(titel, map);
  }
  std::string PrinterKiezen(const std::vector<std::string>& printers, const std::string& huidig) override {
    return voor_deze_draad().PrinterKiezen(printers, huidig);
  }
  std::optional<Afdrukdoel> AfdrukdoelKiezen(const std::string& printer) override {
    return voor_deze_draad().AfdrukdoelKiezen(printer);
  }
  std::optional<std::uint32_t> KleurKiezen(std::uint32_t begin) override { return voor_deze_draad().KleurKiezen(begin); }
  std::optional<Lettertype> LettertypeKiezen(const Lettertype& begin, bool printer) override {
    return voor_deze_draad().LettertypeKiezen(begin, printer);
  }
};
}  // namespace

// The reference stays valid across dialogs_instellen, because the forwarder holds no target of its
// own and picks one anew for each call.
Dialogs& dialogs() {
  static OpDeVensterdraad op_de_vensterdraad;
  return op_de_vensterdraad;
}

// Ownership goes both ways: the new object is taken over and the previous one is returned, to be
// put back later or destroyed by the caller. Null installs a fresh StderrDialogs, so huidige()
// holds an object again when this returns.
std::unique_ptr<Dialogs> dialogs_instellen(std::unique_ptr<Dialogs> nieuw) {
  auto vorig = std::move(huidige());
  huidige() = nieuw ? std::move(nieuw) : std::make_unique<StderrDialogs>();
  return vorig;
}

// Recorded as one text, the heading and rows joined by CR LF: heading "A" with rows "b" and "c"
// becomes "A\r\nb\r\nc". No answer is taken from a queue.
void ScriptedDialogs::Lijst(const std::string& kop, const std::vector<std::string>& regels, const std::string& titel) {
  std::string t = kop;
  for (const auto& r : regels) t += "\r\n" + r;
  getoond.push_back({"lijst", t, vbOKOnly, titel, {}});
}

// The box is recorded before an answer is sought, so it is in getoond even when zonder_antwoord
// throws. A queued answer is returned as it is, without checking that the style offers that
// button.
int ScriptedDialogs::MsgBox(const std::string& tekst, int stijl, const std::string& titel) {
  getoond.push_back({"msgbox", tekst, stijl, titel, {}});
  if (antwoorden.empty()) {
    zonder_antwoord(tekst);
    return standaard_antwoord(stijl);
  }
  zonder_antwoord_ = 0;
  const int a = antwoorden.front();
  antwoorden.pop_front();
  return a;
}

// Counts unanswered boxes and inputs in a row; a queued answer to either sets the count back to 0.
// With a limit of 3, three pass and the fourth throws.
void ScriptedDialogs::zonder_antwoord(const std::string& tekst) {
  // A flow that keeps asking while the script has no answer would hang the test run: fail instead.
  if (++zonder_antwoord_ > kMaxZonderAntwoord)
    throw std::logic_error("scripted dialogs: asked again and again without a queued answer: " + tekst);
}

// Text questions and the file and folder pickers share the one queue `invoer`, so a script must
// fill it in the order the flow asks. When it is empty the result is an empty string, not
// `standaard`, which is only recorded.
std::string ScriptedDialogs::volgende_invoer(const char* soort, const std::string& tekst, const std::string& titel,
                                             const std::string& standaard) {
  getoond.push_back({soort, tekst, 0, titel, standaard});
  if (invoer.empty()) {
    zonder_antwoord(tekst);
    return {};
  }
  zonder_antwoord_ = 0;
  std::string a = invoer.front();
  invoer.pop_front();
  return a;
}

std::string ScriptedDialogs::InputBox(const std::string& vraag, const std::string& titel, const std::string& standaard) {
  return volgende_invoer("inputbox", vraag, titel, standaard);
}

// The starting folder is recorded as the text; the filter is not kept.
std::string ScriptedDialogs::BestandOpenen(const std::string& titel, const std::string& map, const std::string&) {
  return volgende_invoer("open", map, titel);
}

std::string ScriptedDialogs::BestandOpslaan(const std::string& titel, const std::string& map, const std::string&) {
  return volgende_invoer("save", map, titel);
}

std::string ScriptedDialogs::MapKiezen(const std::string& titel, const std::string& map) {
  return volgende_invoer("folder", map, titel);
}

// Has a queue of its own, and running out gives an empty string without counting towards the limit
// of zonder_antwoord. The list of printers is ignored, so a queued name need not be in it.
std::string ScriptedDialogs::PrinterKiezen(const std::vector<std::string>&, const std::string& huidig) {
  // as the choice shows it: the program's printer by its name on screen, under the choice's title
  getoond.push_back({"printer", printernaam_getoond(huidig), 0, schermmelding(982, "Printer"), {}});
  if (printerkeuzes.empty()) return {};
  std::string a = printerkeuzes.front();
  printerkeuzes.pop_front();
  return a;
}

// An empty queue answers nullopt, as if no font was chosen; the title field records whether the
// printer's or the screen's fonts were asked for.
std::optional<Lettertype> ScriptedDialogs::LettertypeKiezen(const Lettertype& begin, bool printer) {
  getoond.push_back({"font", begin.naam, 0, printer ? "printer" : "scherm", {}});
  if (lettertypen.empty()) return std::nullopt;
  Lettertype a = lettertypen.front();
  lettertypen.pop_front();
  return a;
}

// Two queues feed one answer: a queued printer fills the first field of Afdrukdoel, an entry of
// afdrukdoelen the second. While afdrukprinters holds anything it goes first, whatever order the
// script filled them in; nullopt comes only when both are empty.
std::optional<Afdrukdoel> ScriptedDialogs::AfdrukdoelKiezen(const std::string& printer) {
  getoond.push_back({"print", printer, 0, {}, {}});
  if (!afdrukprinters.empty()) {
    Afdrukdoel doel{afdrukprinters.front(), {}};
    afdrukprinters.pop_front();
    return doel;
  }
  if (afdrukdoelen.empty()) return std::nullopt;
  Afdrukdoel doel{{}, afdrukdoelen.front()};
  afdrukdoelen.pop_front();
  return doel;
}

void ScriptedDialogs::PopupMenu(const Popupmenu& menu) {
  popups.push_back(menu.naam);
  popupplekken.emplace_back(menu.x, menu.y);
  if (popupkeuzes.empty()) return;
  // Copied and removed before the callback runs: pop_front destroys the entry, and a callback that
  // opens another menu must find the next choice at the front.
  const std::string keuze = popupkeuzes.front();
  popupkeuzes.pop_front();
  // An empty queued string stands for a menu closed without a choice: it uses up its turn but
  // calls nothing.
  if (!keuze.empty() && menu.kiezen) menu.kiezen(keuze);
}

std::vector<std::string> ScriptedDialogs::teksten() const {
  std::vector<std::string> t;
  for (const auto& g : getoond) t.push_back(g.tekst);
  return t;
}

// The raw pointer is taken before the move, which leaves `nieuw` null. It does not own the object
// and is valid only while the scripted dialogs live.
ScriptedDialogsScope::ScriptedDialogsScope() {
  auto nieuw = std::make_unique<ScriptedDialogs>();
  huidig_ = nieuw.get();
  vorig_ = dialogs_instellen(std::move(nieuw));
}

// Puts the previous object back; the returned one is discarded and so destroyed, with its records.
// Scopes must end in the reverse order of their making, or an earlier object is restored over a
// later one.
ScriptedDialogsScope::~ScriptedDialogsScope() { dialogs_instellen(std::move(vorig_)); }

namespace {

class Stroomdialogs : public Dialogs {
 public:
  // Keeps only a reference, so the stream must outlive this object.
  explicit Stroomdialogs(std::ostream& uit) : uit_(uit) {}
  // The text is converted from code page 1252 before it is written, and std::endl flushes each
  // message at once. The answer is vbOK whatever the style.
  int MsgBox(const std::string& tekst, int, const std::string&) override {
    uit_ << "melding: " << cp1252_naar_unicode(tekst).toStdString() << std::endl;
    return vbOK;
  }
  std::string InputBox(const std::string& vraag, const std::string&, const std::string&) override {
    MsgBox(vraag, vbOKOnly, {});
    return {};
  }
  void Beep() override {}
  std::string BestandOpenen(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string BestandOpslaan(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string MapKiezen(const std::string&, const std::string&) override { return {}; }

 private:
  std::ostream& uit_;
};

}  // namespace

// The same exchange as ScriptedDialogsScope, with the same need to end in reverse order; the
// stream must last until the destructor has put the previous dialogs back.
MeldingenNaarStroom::MeldingenNaarStroom(std::ostream& uit)
    : vorig_(dialogs_instellen(std::make_unique<Stroomdialogs>(uit))) {}
MeldingenNaarStroom::~MeldingenNaarStroom() { dialogs_instellen(std::move(vorig_)); }

}  // namespace platform
