#pragma once
// The panoramic viewer of this platform. It takes the frames of the film player that plays the
// film (the same player as for every other film, so the player's position, buttons and timers
// work as for any film) and draws, in the window given by `SetParent`, a perspective view taken
// from the wide-angle frame: dragging in it pans and tilts, the wheel zooms. `OpenUnfoldedView`
// shows in the window of `SetUnfoldedViewParent` the unfolded pipe wall of the frame shown, with
// 12, 3, 6 and 9 o'clock marked; it follows the film frame by frame.
//
// Both views fill the windows they stand in and lie below the windows' own controls. The ring of
// the unfolded view comes from the settings (application "PanoramoViewer", section "Ontrolde
// weergave", keys "Binnenstraal" and "Buitenstraal": percent of the picture circle's radius,
// 30 and 95 by default), read at `CreateUse`.
//
// The viewer's menu, added to a window's context menu by `AddPanoramoViewerMenu`: "Beeld
// terugzetten" (mask bit 1: back to the direction and field of view the film was shown with),
// "Beeldhoek" (bit 2: 60, 90 or 120 degrees) and "Ontrolde weergave" (bit 4: the unfolded view on
// or off). Its objects are named mnu_panoramo, mnu_panoramo_terug, mnu_panoramo_beeldhoek,
// mnu_panoramo_beeldhoek_x_0..2 and mnu_panoramo_ontrold, so that the window can translate them.
#include <QImage>
#include <QObject>
#include <QPointer>

#include <optional>
#include <string>

#include "platform/media/panorama.h"
#include "platform/media/panoramo.h"

class QMenu;
class QWidget;

namespace platform::media {

class Speler;
class Perspectiefvak;
class Strookvak;

class PanoramoViewer : public QObject, public IPanoramoViewer {
 public:
  explicit PanoramoViewer(Speler& speler, QObject* ouder = nullptr);
  ~PanoramoViewer() override;

  void CreateUse(QWidget* venster, const std::string& tekst) override;
  void SetLang(const std::string& taal) override;
  void SetParent(QWidget* venster, QWidget* ouder) override;
  void SetUnfoldedViewParent(QWidget* ouder) override;
  // The views always fill their windows; this fits them again now.
  void SetWindowPos(int soort, int links, int boven, int breedte, int hoogte) override;
  void Show(QWidget* venster, bool tonen, const std::string& lijst) override;
  void OpenUnfoldedView() override;
  void FreeUse(QWidget* venster) override;
  void AddPanoramoViewerMenu(QWidget* venster, int positie, int masker) override;

  // What the viewer does now.
  bool in_gebruik() const { return in_gebruik_; }
  bool getoond() const { return getoond_; }
  bool ontrold_getoond() const;
  const std::string& film() const { return film_; }
  std::optional<double> afstand() const { return afstand_; }
  Ring ring() const { return ring_; }
  Kijkrichting richting() const;
  void richting_zetten(const Kijkrichting& r);
  // The pictures drawn from the last frame; null before one.
  QImage perspectief_beeld() const;
  QImage ontrold_beeld() const;
  QWidget* beeldvak() const;
  QWidget* strookvak() const;
  QMenu* menu() const;

  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void beeld_nemen();
  void passen();
  void ontrold_zetten(bool aan);
  void menu_verwijderen();
  Speler& speler_;
  bool in_gebruik_ = false;
  bool getoond_ = false;
  bool ontrold_aan_ = false;
  std::string programmamap_, taal_, film_;
  std::optional<double> afstand_;
  Kijkrichting start_;
  Ring ring_;
  QPointer<Perspectiefvak> vak_;
  QPointer<Strookvak> strook_;
  QPointer<QMenu> menu_;
  QPointer<QWidget> menu_venster_;
  QMetaObject::Connection verbinding_;
};

}  // namespace platform::media
