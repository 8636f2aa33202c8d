#pragma once
// The stream-capture control as a video window carries it: a picture box that shows the live
// picture of its control and takes the container's place and visibility.
#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

#include "drivers/capture/dazzle/dazzle.h"
#include "platform/forms/beeldvak.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace dazzle {

class Dazzlevak : public QLabel {
 public:
  Dazzlevak(std::unique_ptr<DazzleStreamCapture> besturing, QWidget* ouder);
  ~Dazzlevak() override;

  DazzleStreamCapture& besturing() { return *besturing_; }
  // A container property: the box takes it (twips, as the window's scale) and so does the control.
  void container_zetten(const std::string& naam, const platform::Waarde& waarde);

 private:
  platform::Beeldvak beeldvak_;  // the newest frame of the control, painted on the window's thread
  std::unique_ptr<DazzleStreamCapture> besturing_;
};

// The control a component's video window gets: ours over its source setting, or what a test puts.
using Besturingmaker = std::function<std::unique_ptr<DazzleStreamCapture>()>;
std::unique_ptr<DazzleStreamCapture> besturing_voor_bron(const std::string& bron_tekst);

// A list with a text field of its own: its position is -1 once the user types into the field, and
// the entry's position again once one is chosen.
class Keuzelijst : public QComboBox {
 public:
  Keuzelijst(QWidget* ouder, const QStringList& items);
  int positie() const { return positie_; }

 private:
  int positie_ = -1;
};

// The custom frame of both settings windows: the size list, the level list, the bit-rate box and
// its slider, with their captions, placed in `frame`.
struct Eigenformaat {
  QComboBox* Combo2 = nullptr;
  QComboBox* Combo3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QScrollBar* HScroll1_5 = nullptr;
};
Eigenformaat eigenformaat_bouwen(QWidget* frame);

// A window that exists once per process: the loaded one, or with `laden` a new one, hidden.
template <class Venster>
QPointer<Venster>& geladen() {
  static QPointer<Venster> v;
  return v;
}
template <class Venster>
Venster* eenmalig(bool laden) {
  auto& v = geladen<Venster>();
  if (!v && laden) v = new Venster;
  return v;
}

// Puts a window above all others or back among them; place, size and visibility stay.
void bovenop_zetten(QWidget* venster, bool bovenop);
// Places a child by twips: left, top, width, height.
void plaatsen(QWidget* w, int links, int boven, int breed, int hoog);
// A control under its own name, placed by twips.
template <class Element>
Element* geplaatst(Element* w, const QString& naam, int links, int boven, int breed, int hoog) {
  w->setObjectName(naam);
  plaatsen(w, links, boven, breed, hoog);
  return w;
}

// A colour slider's row of 420 twips from `boven`: its caption as tall as the caption's font, the
// slider under it in the rest of the row, so that neither lies over the other in any font.
void kaptie_boven_schuif(QLabel* kaptie, QWidget* schuif, int links, int boven, int kaptiebreed, int schuifbreed);

// A horizontal slider from 0 to `maximum` at `waarde`, under its own name.
QScrollBar* schuifbalk(QWidget* ouder, const QString& naam, int maximum, int waarde);

// The frame "Bron" of both settings windows, never shown: the inputs "Composiet" and "S-Video".
struct Bronkader {
  QGroupBox* frame = nullptr;
  std::array<QRadioButton*, 2> Option1{};
};
Bronkader bronkader_bouwen(QWidget* ouder, const QString& naam, int links, int boven);

}  // namespace dazzle
