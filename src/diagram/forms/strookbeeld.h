#pragma once
// The diagram strip of the inspection window: the picture box `Picture2` with its node labels,
// the explanation panel `Text1` beside it, the film-position line `Label3`, the enlarged scanner
// image `Image2` on it, the hover timer `Timer1`, and the calls through which the row selection,
// the evaluation and the live work draw on it. The window embeds it and hands it what it needs of
// the window.
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "diagram/strook.h"
#include "platform/forms/tekenbox.h"

class QLabel;
class QPixmap;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace diagram {

struct Vensterdelen {
  platform::Tekenbox* Picture2 = nullptr;
  QLabel* Label1_0 = nullptr;
  QLabel* Label1_1 = nullptr;
  platform::Boom* boom = nullptr;
  QWidget* wat_is = nullptr;
  QLabel* Image1 = nullptr;
  QWidget* SSTab1 = nullptr;
  // The largest observation distances of a row from either node.
  std::function<void(platform::Knoop*, float&, float&)> laatste_waarneming_bepalen;
  // Whether a recording state is not idle (digital recording or the analogue recorder).
  std::function<bool()> opname_loopt;
  // Whether "Geen foto's als film speelt van CD of DVD" is ticked.
  std::function<bool()> check5;
  // The tree's double-click command.
  std::function<void()> boom_dubbelklik;
  // Opens a popup menu of the window by name at a point of the screen.
  std::function<void(const std::string&, const QPoint&)> popup;
};

class Strookbeeld {
 public:
  explicit Strookbeeld(Vensterdelen delen);
  // The evaluation's marks are dropped again.
  ~Strookbeeld();
  Strookbeeld(const Strookbeeld&) = delete;
  Strookbeeld& operator=(const Strookbeeld&) = delete;

  // Installs the strip's calls in the up-call table and the evaluation's marks.
  void haken_installeren();

  platform::Tekenvlak& vlak() { return picture2_->vlak(); }

  void RIOOL_tekening(platform::Knoop* node);
  void put_tekening();
  void Rijrichting_zetten();
  void Inspectierichting_zetten();
  void Waarneming_kleurtjes(platform::Knoop* node, int gekleurde_index);
  void Cls();
  void toestand_inspectie_camera_positie(double ybvorig, double yb);

  // Mouse on the strip (twips), the hover timer, the zoom of the scanner image.
  void Picture2_MouseMove(double X, double Y);
  void PICTURE2_MouseDown(double X, double Y);
  void Picture2_DblClick();
  void Picture2_LostFocus();
  void Timer1_Timer();
  void mnu_vergroten_x_Click(int index);

  // The pointer's place on the screen, in pixels; tests put their own.
  std::function<QPoint()> muispositie;

  QPlainTextEdit* Text1 = nullptr;
  QTimer* Timer1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Image2 = nullptr;

  // Form-level state of the hover.
  bool toelichting_bezig = false;
  bool muis_stil = false;
  std::optional<QPoint> muis_vorige;
  std::string getoonde_foto;
  // The distance last handed to the scanner view.
  double rpp_afstand = 0;

 private:
  Strookmaat maat() const;
  void maat_zetten(const Strookmaat& m);
  void labels(const std::string& boven, const std::string& onder);
  platform::Knoop* geselecteerd() const;
  void toelichten(double X, double Y, bool put);
  bool putfoto_tonen(const std::string& foto);

  platform::Tekenbox* picture2_;
  Vensterdelen delen_;
};

// A photo into the preview beside the tree: as wide as the tab strip leaves right of it, no higher
// than half the strip, its shape kept; an empty picture clears the preview.
void foto_schalen(QLabel* image1, const QPixmap& beeld, int tab_breedte, int strook_hoogte);

}  // namespace diagram
