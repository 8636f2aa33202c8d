#pragma once
// What every driver's test window has: the port box, the message button, the close button and
// the boxes for command text, answer, column and row, each under the window's own names; one
// window per component, created by the first `settings` call, shown modeless without an owner,
// bound to the object passed last; its close button removes it (never the port) and the next
// `settings` creates it again. Each window adds its buttons with `knop`: an action calls members
// of the bound object, whose exchanges run on the object's exchange thread, so the window repaints
// while a member waits; an error of an action is shown with its description and the window stays.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/forms/componentvenster.h"
#include "platform/stuurprogrammas.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kader {

// A text box: its control name, its label (none when empty) and its design text.
struct Vak {
  QString naam;
  QString label;
  QString tekst;
};

// Where a window differs in its common parts.
struct Vensterontwerp {
  QString naam;   // the window's name, e.g. "frm_kavu"
  QString titel;  // window caption
  QString groep;  // caption of the group box around the protocol controls; empty: no caption
  QString meldknop = "Command5";
  QString meldtekst = "Melding aan/uit";
  // whether the window's `meld` is inverted with the message switch, before or after the call
  enum class Meld { geen, voor, na } meld = Meld::geen;
  QString poorttekst = "1";  // design text of `Text6`
  // "Open" first sets the port number from `Text6`
  bool open_zet_poortnummer = false;
  QString sluitknop = "Command3";
  Vak opdracht, antwoord, kolom, regel;
};

// The window takes its captions from the section named as the window when it first shows.
class Testvenster : public platform::Componentvenster<QWidget> {
 public:
  explicit Testvenster(Vensterontwerp ontwerp);
  // A bare window that lays out all its controls itself.
  Testvenster();

  // The object the buttons act on, as `settings` bound it.
  platform::Component* objde2 = nullptr;
  // The bound object; null when none is bound or the bound one has ended.
  platform::Component* gebonden() const;
  void binden(platform::Component& object);
  // inverted with the message switch in the windows that keep it; nothing reads it
  bool meld = false;

  // the common controls (none in a bare window)
  QLineEdit* Text6 = nullptr;
  QPushButton* Command4_0 = nullptr;
  QPushButton* Command4_1 = nullptr;
  QPushButton* meldknop = nullptr;
  QPushButton* sluitknop = nullptr;
  QLineEdit* opdracht = nullptr;
  QLineEdit* antwoord = nullptr;
  QLineEdit* kolom = nullptr;
  QLineEdit* regel = nullptr;

  // Runs an action of the window: an error it raises is shown with its description.
  void uitvoeren(const std::function<void()>& actie);

 protected:
  // The bound object as the window's class; none bound: the error of an unset object.
  template <class T>
  T& de() {
    auto* d = dynamic_cast<T*>(gebonden());
    if (!d) niet_gebonden();
    return *d;
  }
  // A button in the group box (`naam` "Command1_14" for an indexed one) that runs `actie`.
  QPushButton* knop(const QString& naam, const QString& tekst, std::function<void()> actie);
  // A further text box in the group box.
  QLineEdit* vak(const Vak& v);
  QGroupBox* groep() const { return groep_; }

  // The leading number of a box's text as a Double, whatever the locale; none gives 0.
  static platform::Waarde getal(const QLineEdit* vak);
  // The same rounded to an Integer, halves to the even one; outside the Integer range an
  // overflow error naming the box.
  static int geheel(const QLineEdit* vak);
  // Calls `lid` with the box itself, by reference: the member reads its text and what it writes
  // back stands in the box.
  static void met_vak(QLineEdit* vak, const std::function<void(platform::Waarde&)>& lid);
  // A value read from a member, as text in a box, replacing what stood there.
  static void tonen(QLineEdit* vak, const platform::Waarde& w);
  static std::string tekst(const QLineEdit* vak);

 private:
  [[noreturn]] static void niet_gebonden();
  platform::stuurprogramma_basis& basis() { return de<platform::stuurprogramma_basis>(); }
  void openen();

  Vensterontwerp ontwerp_;
  std::weak_ptr<const void> teken_;
  bool met_teken_ = false;
  QGroupBox* groep_ = nullptr;
  QGridLayout* knoppen_ = nullptr;
  QGridLayout* vakken_ = nullptr;
  int aantal_knoppen_ = 0;
};

// The component's one window of class `V`, made when it is first asked for.
template <class V>
V& venster_van() {
  static QPointer<V> venster;
  if (!venster) venster = new V;
  return *venster;
}

// Shows the component's window of class `V` bound to `object`: one window per component.
template <class V>
void venster_tonen(platform::Component& object) {
  V& venster = venster_van<V>();
  venster.binden(object);
  venster.show();
}

// Shows the component's window of class `V` by its name `naam`, bound to nothing, as a component
// shows its windows by name (platform/componenten.h); false for another name.
template <class V>
bool venster_op_naam(const char* gevraagd, const char* naam) {
  if (std::string_view(gevraagd) != naam) return false;
  venster_van<V>().show();
  return true;
}

}  // namespace kader
