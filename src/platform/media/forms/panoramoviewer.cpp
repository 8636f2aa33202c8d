/*
 * Shows the player's current frame as a perspective view to look around in and as an unfolded
 * strip of the wall. CreateUse reads the ring and connects to the player, SetParent and
 * SetUnfoldedViewParent place the views in their windows, and Show reads the list that gives the
 * film and the starting direction. After that each frame signal brings the player's frame into the
 * views, as long as the player still has that film. FreeUse takes the views, menu and connection
 * down again.
 */
#include "platform/media/forms/panoramoviewer.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

#include "platform/media/speler.h"
#include "platform/settings.h"

namespace platform::media {

namespace {
constexpr const char* kApp = "PanoramoViewer";
constexpr const char* kSectie = "Ontrolde weergave";
constexpr int kBeeldhoeken[3] = {60, 90, 120};

// Settings hold percentages: "30" gives 0.3. A stored text that is no number falls back to the
// default, which must itself be a number, as its conversion is not caught.
double procent(const char* sleutel, const char* standaard) {
  try {
    return std::stod(GetSetting(kApp, kSectie, sleutel, standaard)) / 100.0;
  } catch (const std::exception&) {
    return std::stod(standaard) / 100.0;
  }
}
}  // namespace

// A picture drawn from the current frame through a remapping that is worked out again only when
// the frame's size, the widget's size or what the map depends on changes.
class Kaartvak : public QWidget {
 public:
  Kaartvak(QWidget* ouder, const char* naam) : QWidget(ouder) {
    setObjectName(naam);
    // Qt then does not clear the background, so paintEvent has to fill the whole widget, with
    // black or with the picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  QImage beeld;

  void frame_zetten(const QImage& f) {
    frame_ = f;
    herteken();
  }
  // Without a frame or an area `beeld` stays as it is. While the sizes and the map's own inputs
  // are unchanged, a new frame only costs applying the map.
  void herteken() {
    if (frame_.isNull() || width() <= 0 || height() <= 0) return;
    if (kaart_.frame() != frame_.size() || kaart_.uit() != size() || kaart_verouderd()) kaart_ = kaart_maken(frame_.size());
    beeld = kaart_.toepassen(frame_);
    na_toepassen(beeld);
    update();
  }

 protected:
  virtual bool kaart_verouderd() const { return false; }
  virtual Afbeelding kaart_maken(QSize frame) = 0;
  virtual void na_toepassen(QImage&) {}

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (beeld.isNull())
      p.fillRect(rect(), Qt::black);
    else
      p.drawImage(rect(), beeld);
  }
  void resizeEvent(QResizeEvent*) override { herteken(); }

 private:
  QImage frame_;
  Afbeelding kaart_;
};

// The perspective view: the frame remapped to the widget's size; drag to look around, the wheel
// zooms.
class Perspectiefvak : public Kaartvak {
 public:
  explicit Perspectiefvak(QWidget* ouder) : Kaartvak(ouder, "panoramo_beeld") {}
  Kijkrichting richting;

  void richting_zetten(const Kijkrichting& r) {
    richting = begrensd(r);
    herteken();
  }

 protected:
  // Also catches a direction written straight into `richting`, as SetParent and Show do; the next
  // herteken then makes a new map.
  bool kaart_verouderd() const override {
    const Kijkrichting& k = kaart_richting_;
    return k.pan != richting.pan || k.tilt != richting.tilt || k.beeldhoek != richting.beeldhoek;
  }
  Afbeelding kaart_maken(QSize frame) override {
    // Remembered for kaart_verouderd; without it a changed direction would rebuild the map at
    // every frame.
    kaart_richting_ = richting;
    return Afbeelding::perspectief(frame, richting, size());
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    vorige_ = e->position();
    slepen_ = true;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!slepen_ || !(e->buttons() & Qt::LeftButton) || width() <= 0) return;
    // The picture follows the hand: dragging it to the right looks to the left.
    const double graad_per_pixel = richting.beeldhoek / width();
    const QPointF d = e->position() - vorige_;
    vorige_ = e->position();
    Kijkrichting r = richting;
    // The view angle spans the width: at 90 degrees over 900 pixels, a drag of 50 to the right
    // lowers pan by 5 degrees and 50 down raises tilt by 5.
    r.pan -= d.x() * graad_per_pixel;
    r.tilt += d.y() * graad_per_pixel;
    richting_zetten(r);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) slepen_ = false;
  }
  void wheelEvent(QWheelEvent* e) override {
    const double stappen = e->angleDelta().y() / 120.0;
    if (stappen == 0) return;
    Kijkrichting r = richting;
    // A notch is 120 units: before limiting, one up takes 90 degrees to 81 and one down takes it
    // to 100.
    r.beeldhoek *= std::pow(0.9, stappen);
    richting_zetten(r);
  }

 private:
  Kijkrichting kaart_richting_;
  QPointF vorige_;
  bool slepen_ = false;
};

// The unfolded wall with its clock marks, at the widget's size.
class Strookvak : public Kaartvak {
 public:
  explicit Strookvak(QWidget* ouder) : Kaartvak(ouder, "panoramo_ontrold") {}
  Ring ring;

 protected:
  Afbeelding kaart_maken(QSize frame) override { return Afbeelding::ontrold(frame, ring, size()); }
  void na_toepassen(QImage& b) override { klokken_tekenen(b); }
};

PanoramoViewer::PanoramoViewer(Speler& speler, QObject* ouder) : QObject(ouder), speler_(speler) {}

// The views and the menu are children of other windows, so they do not go with the viewer by
// themselves.
PanoramoViewer::~PanoramoViewer() { FreeUse(nullptr); }

void PanoramoViewer::CreateUse(QWidget*, const std::string& tekst) {
  in_gebruik_ = true;
  const size_t komma = tekst.find(',');
  // What follows the first comma is kept, or the whole text without one: "a,b,c" gives "b,c".
  programmamap_ = komma == std::string::npos ? tekst : tekst.substr(komma + 1);
  ring_ = geldige_ring({procent("Binnenstraal", "30"), procent("Buitenstraal", "95")});
  // A second CreateUse would otherwise take each frame twice.
  QObject::disconnect(verbinding_);
  verbinding_ = connect(&speler_, &Speler::beeld_binnen, this, [this] { beeld_nemen(); });
}

void PanoramoViewer::SetLang(const std::string& taal) { taal_ = taal; }

void PanoramoViewer::SetParent(QWidget*, QWidget* ouder) {
  if (!ouder) return;
  if (vak_ && vak_->parentWidget() != ouder) delete vak_;
  if (!vak_) {
    vak_ = new Perspectiefvak(ouder);
    vak_->richting = start_;
    vak_->hide();
    // The parent's resize events reach passen through this filter.
    ouder->installEventFilter(this);
  }
  passen();
}

void PanoramoViewer::SetUnfoldedViewParent(QWidget* ouder) {
  if (!ouder) return;
  if (strook_ && strook_->parentWidget() != ouder) delete strook_;
  if (!strook_) {
    strook_ = new Strookvak(ouder);
    strook_->hide();
    ouder->installEventFilter(this);
  }
  strook_->ring = ring_;
  passen();
}

// The position given is ignored: a view fills its parent.
void PanoramoViewer::SetWindowPos(int, int, int, int, int) { passen(); }

void PanoramoViewer::passen() {
  for (QWidget* w : {static_cast<QWidget*>(vak_), static_cast<QWidget*>(strook_)}) {
    if (!w || !w->parentWidget()) continue;
    w->setGeometry(w->parentWidget()->rect());
    // below the window's own controls (the player's buttons, the film time)
    w->lower();
  }
}

bool PanoramoViewer::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::Resize && ((vak_ && o == vak_->parentWidget()) || (strook_ && o == strook_->parentWidget())))
    passen();
  return QObject::eventFilter(o, e);
}

void PanoramoViewer::Show(QWidget*, bool tonen, const std::string& lijst) {
  const auto t = tonen ? toonlijst_lezen(lijst) : std::nullopt;
  if (!t) {
    getoond_ = false;
    film_.clear();
    afstand_.reset();
    if (vak_) vak_->hide();
    if (strook_) strook_->hide();
    return;
  }
  afstand_ = t->afstand;
  // A new film starts in the list's direction; the same film again keeps where the user looks.
  if (t->film != film_ || !getoond_) {
    // Hiding clears `film_` and `getoond_`, so the same film shown after it starts anew too.
    film_ = t->film;
    start_ = t->richting;
    if (vak_) {
      vak_->richting = start_;
      vak_->beeld = QImage();
    }
    if (strook_) strook_->beeld = QImage();
  }
  getoond_ = true;
  if (vak_) vak_->show();
  if (strook_ && ontrold_aan_) strook_->show();
  // Sized before the frame is taken, so that the map is made for the size on screen.
  passen();
  beeld_nemen();
}

void PanoramoViewer::OpenUnfoldedView() { ontrold_zetten(true); }

void PanoramoViewer::ontrold_zetten(bool aan) {
  // Kept even without a strip, for Show to apply later. setChecked does not emit triggered, so the
  // menu does not call back here.
  ontrold_aan_ = aan;
  if (menu_)
    if (auto* a = menu_->findChild<QAction*>("mnu_panoramo_ontrold")) a->setChecked(aan);
  if (!strook_) return;
  strook_->setVisible(aan && getoond_);
  if (aan) beeld_nemen();
}

bool PanoramoViewer::ontrold_getoond() const { return strook_ && ontrold_aan_ && getoond_; }

void PanoramoViewer::beeld_nemen() {
  // The player may have moved to another film, whose frames do not belong in these views.
  if (!getoond_ || speler_.pad() != film_) return;
  const QImage f = speler_.beeld();
  if (f.isNull()) return;
  if (vak_) vak_->frame_zetten(f);
  // A closed strip gets no frames; ontrold_zetten takes the current one when it opens.
  if (strook_ && ontrold_aan_) strook_->frame_zetten(f);
}

Kijkrichting PanoramoViewer::richting() const { return vak_ ? vak_->richting : start_; }

// With a view, `start_` stays as it was, so that the menu's reset can return to it; without one,
// `start_` itself takes the limited direction.
void PanoramoViewer::richting_zetten(const Kijkrichting& r) {
  if (vak_)
    vak_->richting_zetten(r);
  else
    start_ = begrensd(r);
  // An angle within half a degree counts as the listed one: 90.3 ticks 90, while 81 ticks none.
  if (menu_)
    for (int i = 0; i < 3; ++i)
      if (auto* a = menu_->findChild<QAction*>(QString("mnu_panoramo_beeldhoek_x_%1").arg(i)))
        a->setChecked(std::abs(richting().beeldhoek - kBeeldhoeken[i]) < 0.5);
}

QImage PanoramoViewer::perspectief_beeld() const { return vak_ ? vak_->beeld : QImage(); }
QImage PanoramoViewer::ontrold_beeld() const { return strook_ ? strook_->beeld : QImage(); }
QWidget* PanoramoViewer::beeldvak() const { return vak_; }
QWidget* PanoramoViewer::strookvak() const { return strook_; }
QMenu* PanoramoViewer::menu() const { return menu_; }

// Bits of `masker` choose the entries: 1 the reset, 2 the view angles, 4 the unfolded view, so 5
// gives the first and the last.
void PanoramoViewer::AddPanoramoViewerMenu(QWidget* venster, int positie, int masker) {
  if (!venster) return;
  menu_verwijderen();
  menu_ = new QMenu(QStringLiteral("Panoramische viewer"), venster);
  menu_->setObjectName("mnu_panoramo");
  menu_venster_ = venster;
  if (masker & 1) {
    QAction* a = menu_->addAction(QStringLiteral("Beeld terugzetten"));
    a->setObjectName("mnu_panoramo_terug");
    connect(a, &QAction::triggered, this, [this] { richting_zetten(start_); });
  }
  if (masker & 2) {
    QMenu* hoek = new QMenu(QStringLiteral("Beeldhoek"), menu_);
    hoek->setObjectName("mnu_panoramo_beeldhoek");
    menu_->addMenu(hoek);
    auto* groep = new QActionGroup(hoek);
    for (int i = 0; i < 3; ++i) {
      QAction* a = new QAction(QString::fromUtf8("%1°").arg(kBeeldhoeken[i]), hoek);
      a->setObjectName(QString("mnu_panoramo_beeldhoek_x_%1").arg(i));
      a->setCheckable(true);
      a->setChecked(std::abs(richting().beeldhoek - kBeeldhoeken[i]) < 0.5);
      groep->addAction(a);
      hoek->addAction(a);
      connect(a, &QAction::triggered, this, [this, i] {
        Kijkrichting r = richting();
        r.beeldhoek = kBeeldhoeken[i];
        richting_zetten(r);
      });
    }
  }
  if (masker & 4) {
    QAction* a = menu_->addAction(QStringLiteral("Ontrolde weergave"));
    a->setObjectName("mnu_panoramo_ontrold");
    a->setCheckable(true);
    a->setChecked(ontrold_aan_);
    connect(a, &QAction::triggered, this, [this](bool aan) { ontrold_zetten(aan); });
  }
  venster->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto acties = venster->actions();
  // An index out of range gives null, which insertAction takes as the end: with three actions, 1
  // goes before the second, and 3 or -1 comes last.
  QAction* voor = positie >= 0 && positie < acties.size() ? acties[positie] : nullptr;
  venster->insertAction(voor, menu_->menuAction());
}

void PanoramoViewer::menu_verwijderen() {
  // Taken from the window first, since deleting the menu ends its menuAction too.
  if (menu_venster_ && menu_) menu_venster_->removeAction(menu_->menuAction());
  delete menu_;
  menu_venster_ = nullptr;
}

void PanoramoViewer::FreeUse(QWidget*) {
  QObject::disconnect(verbinding_);
  menu_verwijderen();
  // The filters go first, while the views still lead to their parents.
  for (QWidget* w : {static_cast<QWidget*>(vak_), static_cast<QWidget*>(strook_)})
    if (w && w->parentWidget()) w->parentWidget()->removeEventFilter(this);
  delete vak_;
  delete strook_;
  // No film, direction or open strip carries over to a next CreateUse.
  in_gebruik_ = false;
  getoond_ = false;
  ontrold_aan_ = false;
  film_.clear();
  afstand_.reset();
  start_ = Kijkrichting{};
}

}  // namespace platform::media
