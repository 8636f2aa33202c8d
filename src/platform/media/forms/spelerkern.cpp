// The film player's engine: Qt's media player into a video picture or a sink of its own. This is
// the library the player loads at its first need (platform/media/spelerkern.h).
#include "platform/media/spelerkern.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QLayout>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::media {
namespace {

using Stand = Mediabediening::Stand;

class Kern : public QObject, public Spelerkern {
 public:
  Kern();
  ~Kern() override;
  void meldingen_zetten(std::function<void()> einde, std::function<void()> beeld_binnen,
                        std::function<void()> onspeelbaar) override {
    einde_ = std::move(einde);
    beeld_binnen_ = std::move(beeld_binnen);
    onspeelbaar_ = std::move(onspeelbaar);
  }
  void uitvoer_zetten(QObject* houder) override;
  bool openen(const std::string& pad) override;
  bool onspeelbaar() const override { return fout || ongeldig || opgegeven; }
  Stand stand() const override;
  void starten() override;
  void pauzeren() override;
  void stoppen() override;
  double duur() const override { return speler.duration() / 1000.0; }
  double positie() const override;
  void positie_zetten(double seconden) override;
  double snelheid() const override { return speler.playbackRate(); }
  void snelheid_zetten(double snelheid) override { speler.setPlaybackRate(snelheid); }
  bool aan_einde() const override { return einde; }
  QImage beeld() const override;
  long beelden() const override { return beelden_; }
  bool beeld_afwachten(std::chrono::milliseconds limiet) override;

 private:
  void wachtende_positie_toepassen();
  void hervatten_plannen();
  void hervatten();

  void oordelen();
  void film_gebleken();

  std::function<void()> einde_, beeld_binnen_, onspeelbaar_;
  QMediaPlayer speler;
  QVideoSink eigen;
  QPointer<QVideoSink> sink;
  QMetaObject::Connection verbinding;
  QVideoFrame laatste;
  long beelden_ = 0;
  std::optional<qint64> wachtende_positie;  // milliseconds
  bool einde = false;
  bool fout = false;  // no film file to open
  // The player called the film unplayable. On a busy machine its backend says so when the film
  // takes longer than its own short wait to get ready, and loads it after all: a film that loads
  // later is playable.
  bool ongeldig = false;
  // A film that the player called unplayable, or loaded without a duration, and that showed
  // neither a duration nor a frame for a while after: damaged, cut short before its first picture,
  // or no film at all. Given up, and said at once: a wait for its frame ends, and whoever shows it
  // names it. A film that shows a duration or a frame later after all is playable again.
  bool geladen = false;  // a duration or a frame was seen
  bool opgegeven = false;
  QTimer oordeel;
  // A film whose player stays loading, with neither a duration nor a frame (its headers alone, a
  // picture never reached), is judged the same way once it has had the time a real film needs to
  // load on a busy machine.
  QTimer laadtijd;
  // The backend also gives up on a film for good when the window thread takes a frame later than
  // its own short wait: the film is taken up again where it stood, in the state asked for, a few
  // times at most after each thing asked of the player. The backend's streams report the same
  // stop one after the other: the film is taken up once they have had a moment to say so.
  Stand gevraagd = Stand::gestopt;
  int hervattingen = 0;
  QTimer hervatting;
  long bij_zoeken = 0;  // frames that had arrived when the last position was applied
  // A position given while the player still settles into its state can be lost without a word:
  // it is checked shortly after and given again, a few times at most.
  QTimer nacontrole;
  qint64 gezet = -1;
  int herhalingen = 0;
};

Kern::Kern() {
  uitvoer_zetten(nullptr);
  nacontrole.setSingleShot(true);
  nacontrole.setInterval(150);
  hervatting.setSingleShot(true);
  hervatting.setInterval(250);
  oordeel.setSingleShot(true);
  oordeel.setInterval(1500);
  laadtijd.setSingleShot(true);
  laadtijd.setInterval(4000);
  connect(&oordeel, &QTimer::timeout, this, [this] { oordelen(); });
  connect(&laadtijd, &QTimer::timeout, this, [this] { oordelen(); });
  connect(&hervatting, &QTimer::timeout, this, [this] { hervatten(); });
  connect(&nacontrole, &QTimer::timeout, this, [this] {
    if (gezet < 0 || wachtende_positie || stand() == Stand::gestopt) return;
    if (std::abs(speler.position() - gezet) <= 1500 || ++herhalingen > 5) {
      gezet = -1;
      return;
    }
    bij_zoeken = beelden_;
    speler.setPosition(gezet);
    nacontrole.start();
  });
  connect(&speler, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus m) {
    if (m == QMediaPlayer::EndOfMedia) {
      einde = true;
      if (einde_) einde_();
    } else if (m == QMediaPlayer::InvalidMedia) {
      ongeldig = true;
      if (!geladen && !oordeel.isActive()) oordeel.start();
      hervatten_plannen();
    } else if (m == QMediaPlayer::BufferedMedia || m == QMediaPlayer::LoadedMedia) {
      ongeldig = false;
      // A film that it loads without a duration (a header alone, or bytes it took up after it
      // called them unplayable) has yet to show that it plays.
      if (speler.duration() > 0) {
        film_gebleken();
      } else if (!geladen && !oordeel.isActive()) {
        oordeel.start();
      }
      wachtende_positie_toepassen();
    }
  });
  connect(&speler, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error e, const QString&) {
    if (e == QMediaPlayer::NoError) return;
    ongeldig = true;
    if (!geladen && !oordeel.isActive()) oordeel.start();
    hervatten_plannen();
  });
  connect(&speler, &QMediaPlayer::playbackStateChanged, this, [this] { wachtende_positie_toepassen(); });
  connect(&speler, &QMediaPlayer::durationChanged, this, [this] {
    if (speler.duration() > 0) film_gebleken();
    wachtende_positie_toepassen();
  });
}

Kern::~Kern() {
  QObject::disconnect(verbinding);
  speler.stop();
}

void Kern::uitvoer_zetten(QObject* houder) {
  QVideoSink* doel = &eigen;
  if (auto* vak = qobject_cast<QWidget*>(houder)) {
    // one video picture per widget, filling it
    auto* beeld = vak->findChild<QVideoWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!beeld) {
      beeld = new QVideoWidget(vak);
      QLayout* l = vak->layout() ? vak->layout() : new QVBoxLayout(vak);
      l->setContentsMargins(0, 0, 0, 0);
      l->addWidget(beeld);
    }
    doel = beeld->videoSink();
  }
  QObject::disconnect(verbinding);
  sink = doel;
  speler.setVideoSink(sink);
  verbinding = connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
    if (!f.isValid()) return;
    laatste = f;
    ++beelden_;
    if (!geladen) film_gebleken();
    if (beeld_binnen_) beeld_binnen_();
    // Not from within the sink's own call: the player seeks once the frame has been handed over.
    if (wachtende_positie) QMetaObject::invokeMethod(this, [this] { wachtende_positie_toepassen(); }, Qt::QueuedConnection);
  });
}

bool Kern::openen(const std::string& pad) {
  speler.stop();
  laatste = QVideoFrame();
  wachtende_positie.reset();
  einde = false;
  ongeldig = false;
  geladen = false;
  opgegeven = false;
  oordeel.stop();
  laadtijd.stop();
  gevraagd = Stand::gestopt;
  hervattingen = 0;
  hervatting.stop();
  bij_zoeken = 0;
  gezet = -1;
  nacontrole.stop();
  beelden_ = 0;
  const QString p = QString::fromStdString(pad);
  fout = !QFileInfo(p).isFile();
  speler.setSource(fout ? QUrl() : QUrl::fromLocalFile(p));
  if (!fout) laadtijd.start();
  return !fout;
}

Stand Kern::stand() const {
  switch (speler.playbackState()) {
    case QMediaPlayer::PlayingState:
      return Stand::loopt;
    case QMediaPlayer::PausedState:
      return Stand::gepauzeerd;
    default:
      return Stand::gestopt;
  }
}

void Kern::starten() {
  einde = false;
  gevraagd = Stand::loopt;
  hervattingen = 0;
  speler.play();
}

void Kern::pauzeren() {
  gevraagd = Stand::gepauzeerd;
  hervattingen = 0;
  speler.pause();
}

void Kern::stoppen() {
  gevraagd = Stand::gestopt;
  hervatting.stop();
  speler.stop();
}

void Kern::film_gebleken() {
  geladen = true;
  opgegeven = false;
  oordeel.stop();
  laadtijd.stop();
}

void Kern::oordelen() {
  if (fout || geladen || beelden_ > 0) return;
  opgegeven = true;
  oordeel.stop();
  laadtijd.stop();
  hervatting.stop();
  if (onspeelbaar_) onspeelbaar_();
}

void Kern::hervatten_plannen() {
  if (!fout && !opgegeven && hervattingen < 5) hervatting.start();
}

void Kern::hervatten() {
  if (fout || opgegeven || !ongeldig || gevraagd == Stand::gestopt) return;
  ++hervattingen;
  // where the film stood: a position still to be applied, the one last given, or the player's own
  const qint64 p = wachtende_positie ? *wachtende_positie : gezet >= 0 ? gezet : speler.position();
  nacontrole.stop();
  gezet = -1;
  speler.stop();
  bij_zoeken = beelden_;
  if (p > 0) wachtende_positie = p;
  gevraagd == Stand::loopt ? speler.play() : speler.pause();
}

double Kern::positie() const {
  if (wachtende_positie) return *wachtende_positie / 1000.0;
  return speler.position() / 1000.0;
}

void Kern::positie_zetten(double seconden) {
  hervattingen = 0;
  wachtende_positie = static_cast<qint64>(seconden * 1000.0 + 0.5);
  if (wachtende_positie < 0) wachtende_positie = 0;
  einde = false;
  wachtende_positie_toepassen();
}

void Kern::wachtende_positie_toepassen() {
  if (!wachtende_positie || stand() == Stand::gestopt) return;
  const auto m = speler.mediaStatus();
  if (m != QMediaPlayer::LoadedMedia && m != QMediaPlayer::BufferedMedia && m != QMediaPlayer::BufferingMedia &&
      m != QMediaPlayer::EndOfMedia)
    return;
  // The first frame and a known duration say the film is running or paused in earnest; before
  // them a position is lost.
  if (beelden_ == 0 || speler.duration() <= 0) return;
  const qint64 p = *wachtende_positie;
  wachtende_positie.reset();
  // The player ignores a position where the film already stands: its frame is the one shown.
  if (p == speler.position()) return;
  bij_zoeken = beelden_;
  gezet = p;
  herhalingen = 0;
  speler.setPosition(p);
  nacontrole.start();
}

QImage Kern::beeld() const {
  if (!laatste.isValid()) return {};
  return laatste.toImage();
}

bool Kern::beeld_afwachten(std::chrono::milliseconds limiet) {
  const auto eind = std::chrono::steady_clock::now() + limiet;
  const long vorige = beelden_;
  auto nieuw = [&] { return beelden_ > std::max(vorige, bij_zoeken); };
  QEventLoop lus;
  QTimer tik;
  tik.setInterval(5);
  QObject::connect(&tik, &QTimer::timeout, &lus, &QEventLoop::quit);
  tik.start();
  while (std::chrono::steady_clock::now() < eind) {
    // (a film the player called unplayable may still load within the limit, until it is given up)
    if (fout || opgegeven) return false;
    if (nieuw() && !ongeldig && !wachtende_positie && !nacontrole.isActive() && speler.duration() > 0) return true;
    lus.exec();
  }
  return false;
}

}  // namespace
}  // namespace platform::media

platform::media::Spelerkern* kv_spelerkern_maken() { return new platform::media::Kern; }
