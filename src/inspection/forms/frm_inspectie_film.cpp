// The film of the selected pipe or manhole in the video box: the player's picture under its
// button bar, the film-position line on the diagram strip and its half-second timer, and the
// calls through which the tree, the strip and the observation entry reach the film.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/haken.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "diagram/forms/strookbeeld.h"
#include "inspection/filmspeler.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/media/forms/panoramoviewer.h"
#include "platform/media/speler.h"
#include "platform/twips.h"

namespace {
constexpr const char* kKnoppen[6] = {"||", "| >", "< |", "x1", "O", "SS"};
}

void Frm_inspectie::film_koppelen() {
  speler_ = std::make_shared<platform::media::Speler>();
  for (int i = 0; i < 6; ++i) {
    Command3[i] = new QPushButton(QString::fromLatin1(kKnoppen[i]), picVideoWindow);
    Command3[i]->setObjectName(QString("Command3_%1").arg(i));
    Command3[i]->setFocusPolicy(Qt::NoFocus);
    Command3[i]->setGeometry(i * twips_naar_pixels(450), 0, twips_naar_pixels(450), twips_naar_pixels(300));
    connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
  }
  // the counter beside the button bar; the distance label and the observation line under it, where
  // the buttons never hide them
  const int balk = Command3[0]->height();
  Text2->move(6 * Command3[0]->width(), 0);
  Label7->move(0, balk);
  Text3->move(0, balk + Label7->fontMetrics().height() + 2);
  // The film's picture fills this box; the player makes it when the first film loads, so that the
  // window and the program start without the film libraries.
  videobeeld = new QWidget(picVideoWindow);
  videobeeld->setObjectName("videobeeld");
  videobeeld->lower();
  speler_->uitvoer_zetten(videobeeld);
  // a new window's viewer is not started yet
  panoramaviewer_ = std::make_shared<platform::media::PanoramoViewer>(*speler_);
  Module1::state().panoramaviewer_gestart = false;
  snelvooruit_film = new QTimer(this);
  snelvooruit_film->setObjectName("snelvooruit_film");
  snelvooruit_film->setInterval(100);
  connect(snelvooruit_film, &QTimer::timeout, this, [this] { snelvooruit_film_Timer(); });
  connect(Timer_filmpositie, &QTimer::timeout, this, [this] { Timer_filmpositie_Timer(); });

  Inspectie::Filmvenster v;
  v.positielijn_tonen = [this](bool aan) { strook().Label3->setVisible(aan); };
  v.positielijn_zetten = [this](double y) {
    QLabel* lijn = strook().Label3;
    lijn->setGeometry(0, twips_naar_pixels(y), Picture2->width(), lijn->height());
    lijn->raise();
  };
  v.picture10_tonen = [this](bool aan) { Picture10->setVisible(aan); };
  v.knoppen_bijwerken = [this] {
    Command3[0]->setText(QString::fromStdString(film_->knop0));
    Command3[3]->setText(QString::fromStdString(film_->knop3));
  };
  v.filmtijd_tonen = [this](const std::string& t) { Text2->setText(QString::fromStdString(t)); };
  v.video_plaatsen = [this] {
    m_objMediaControl = speler_.get();
    video_plaatsen();
  };
  v.positietimer_zetten = [this](bool aan) {
    if (aan) Timer_filmpositie->start();
    else Timer_filmpositie->stop();
  };
  v.positietimer_loopt = [this] { return Timer_filmpositie->isActive(); };
  v.snelvooruit_zetten = [this](bool aan) {
    snelvooruit_film->setInterval(500);
    if (aan) snelvooruit_film->start();
    else snelvooruit_film->stop();
  };
  v.snelvooruit_loopt = [this] { return snelvooruit_film->isActive(); };
  v.gebeurtenissen = [] { QApplication::processEvents(); };
  v.melden = [](const std::string& t) { platform::MsgBox(t); };
  v.venster = [this] { return static_cast<QWidget*>(this); };
  v.videovenster = [this] { return static_cast<QWidget*>(picVideoWindow); };
  v.picture10 = [this] { return static_cast<QWidget*>(Picture10); };
  v.picture10_maat = [this] {
    return std::pair<double, double>(pixels_naar_twips(Picture10->width()), pixels_naar_twips(Picture10->height()));
  };
  film_ = std::make_shared<Inspectie::Filmspeler>(*speler_, std::move(v));
  // a film that cannot play is named as soon as the player gives it up
  connect(speler_.get(), &platform::media::Speler::onspeelbaar_gebleken, this, [this] { film_->onspeelbaar(speler_->pad()); });
  film_->panoramaviewer = panoramaviewer_.get();

  auto& h = Module1::haken();
  h.LaadFilmpje = [this] { LaadFilmpje(); };
  h.zet_film_positie = [this](const std::string& seconden, const std::string& afstand) {
    zet_film_positie(seconden, afstand);
  };
  h.film_positie_timer_loopt = [this] { return Timer_filmpositie->isActive(); };
  h.film_stoppen = [this] {
    if (m_objMediaControl) m_objMediaControl->stoppen();
  };
  h.film_pauzeren = [this] {
    if (Module1::state().examenmodus) film_->pauzeren();
  };
}

void Frm_inspectie::video_plaatsen() {
  const int knoppen = Command3[0]->height();
  const auto r = Inspectie::video_rechthoek(picVideoWindow->width(), picVideoWindow->height(), knoppen);
  videobeeld->setGeometry(r.links, r.boven, r.breedte, r.hoogte);
  // a panoramic film shows through the panoramic viewer's view, not as the raw wide-angle frame
  videobeeld->setVisible(!film_->pano_toont);
  for (QPushButton* k : Command3) k->raise();
  videobeeld->update();
}

QImage Frm_inspectie::filmbeeld() const {
  // The black film stands in for a missing one: then the window is captured as without a film.
  if (!film_->film_geladen || Module1::bijsnijden(Module1::state().huidig_filmpje).empty() ||
      speler_->pad() == platform::bestaand_pad(platform::programmamap(), "zwart.mpg"))
    return {};
  return speler_->beeld();
}

void Frm_inspectie::LaadFilmpje() { film_->LaadFilmpje(); }

void Frm_inspectie::zet_film_positie(const std::string& tekst_o, const std::string& afstand_o) {
  film_->zet_film_positie(tekst_o, afstand_o);
}

void Frm_inspectie::Timer_filmpositie_Timer() { film_->Timer_filmpositie_Timer(); }

void Frm_inspectie::snelvooruit_film_Timer() { film_->snelvooruit_film_Timer(); }

void Frm_inspectie::Command3_Click(int index) {
  if (index != 4) return film_->Command3_Click(index);
  if (!film_->film_aanwezig()) return;
  // Shrunk beside the photo, below the strip's top, or over the whole tree frame.
  QWidget* frame = Frame8[2];
  const QPoint frame_plek = frame->mapTo(this, QPoint(0, 0));
  const int foto_links = Image1->mapTo(this, QPoint(0, 0)).x();
  if (picVideoWindow->x() != foto_links) {
    const int boven = Picture2->mapTo(this, QPoint(0, 0)).y();
    picVideoWindow->setGeometry(foto_links, boven, frame_plek.x() + frame->width() - foto_links,
                                Picture2->contentsRect().height() / 2);
  } else {
    picVideoWindow->setGeometry(frame_plek.x(), frame_plek.y(), frame->width(), frame->height());
  }
  video_plaatsen();
  picVideoWindow->show();
  picVideoWindow->raise();
  if (Module1::state().is_panoramafilm) Picture10->show();
}
