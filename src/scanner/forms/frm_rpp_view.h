#pragma once
// The unfolded pipe wall beside the film: the band of scanner strips under a ruler in metres with
// a marker, the scroll buttons, and the read-out window of a measurement. The band follows the
// diagram strip and the selected observation through the hook table; a click in it takes the
// diagram strip and the film there, or measures on the wall.
#include "scanner/rpp_geometrie.h"

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Frm_inspectie;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;
class QAction;

namespace platform {
class Bestandslijst;
}

namespace Scanner {

// The ruler: light green, a mark every 0.1 m and a number every metre, painted for the part that
// shows. `links` is where its 0 m lies, in twips from its own left edge.
class Liniaal : public QWidget {
  Q_OBJECT

 public:
  explicit Liniaal(QWidget* ouder);
  double links = 0;
  double s = 0;  // twips per metre; 0: no scale, no marks
  std::function<void(double x_twips)> klik;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class Frm_RPP_meten : public QWidget {
  Q_OBJECT

 public:
  explicit Frm_RPP_meten(QWidget* ouder);
  QLabel* Text1[3];  // distance, area, circle
  void tonen(const Meting& m);
};

class Frm_RPP_view : public QWidget {
  Q_OBJECT

 public:
  explicit Frm_RPP_view(Frm_inspectie& inspectie);
  ~Frm_RPP_view() override;

  // The band, sixteen times as wide as high, is seen through `bandvenster`, the part of the window
  // right of the scroll buttons; what lies beyond the window is cut off.
  QScrollArea* bandvenster;
  QWidget* Picture1;
  QPushButton* Command2[2];
  QTimer* Timer1[2];
  Liniaal* Picture3;
  QFrame* Shape1;
  QPushButton* Command1;
  platform::Bestandslijst* File1;
  QLabel* Label1;
  QMenu* Meten;
  QAction* mnu_meten_x[2];
  QAction* mnu_vergroter_aan_2;
  Frm_RPP_meten* meten;

  Band band;
  std::vector<std::string> strook_paden;
  std::map<int, QLabel*> beelden;  // the loaded strips
  int schuif_offset = 0;
  bool herladen = false;
  bool meetmodus = false;
  bool vergroter_aan = false;
  bool geladen = false;
  Herhaling herhaling[2];
  Meting meting;

  // "Zet foto's": the strips of the pipe's folder from `rpp_positie` on.
  void Command1_Click();
  void Form_Resize();
  void positie_bepalen(const std::string& meters);
  void marker_positioneren(const std::string& meters);
  void maatlijn_positioneren();
  void positioneren(int& positie);
  void Picture1_MouseUp(int knop, double X, double Y);
  void Picture3_MouseUp(double x_twips);
  void Command2_MouseDown(int index);
  void Command2_MouseUp(int index);
  void Timer1_Timer(int index);
  void mnu_meten_x_Click(int index);
  void mnu_vergroter_aan_Click();
  // The inspection window's command "RPP-viewer" for the selected pipe.
  void openen();
  // Placed from the saved geometry, the defaults beside the film when there is none.
  void plaatsen();

  // C and s of the selected pipe; nothing without a usable height.
  std::optional<double> omtrek_m() const;
  double schaal() const;  // twips per metre; 0 without a scale
  // The band's left edge in the window, in twips: right after the two scroll buttons.
  double band_links() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void strook_tonen(int index);
  void geometrie_opslaan();
  // The window at a place and size in twips, kept within the screen's available area.
  void geometrie_zetten(const Rechthoek& r);
  // The inspection window's diagram strip fitted above the viewer.
  void diagram_passen();
  void verwijderen(int index);
  Frm_inspectie& inspectie_;
};

// The viewer of the inspection window, made on first use; nothing before.
Frm_RPP_view* rpp_viewer();
// The viewer's hooks and items in the inspection window: "RPP-viewer", the diagram strip's and
// the selection's positioning, the tab strip's steps, and the watcher that hides the viewer while
// another window of the program is active.
void rpp_viewer_koppelen(Frm_inspectie& inspectie);

}  // namespace Scanner
