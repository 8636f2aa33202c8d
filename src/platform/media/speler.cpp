#include "platform/media/speler.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::media {

struct Speler::Staat {
  QMediaPlayer speler;
  QVideoSink eigen;
  QPointer<QVideoSink> sink;
  QMetaObject::Connection verbinding;
  QVideoFrame laatste;
  std::optional<qint64> wachtende_positie;  // milliseconds
  bool einde = false;
  bool fout = false;  // no film file to open
  // The player called the film unplayable. On a busy machine its backend says so when the film
  // takes longer than its own short wait to get ready, and loads it after all: a film that loads
  // later is playable.
  bool ongeldig = false;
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

Speler::Speler(QObject* ouder) : QObject(ouder), s_(std::make_unique<Staat>()) {
  uitvoer_zetten(nullptr);
  s_->nacontrole.setSingleShot(true);
  s_->nacontrole.setInterval(150);
  s_->hervatting.setSingleShot(true);
  s_->hervatting.setInterval(250);
  connect(&s_->hervatting, &QTimer::timeout, this, [this] { hervatten(); });
  connect(&s_->nacontrole, &QTimer::timeout, this, [this] {
    if (s_->gezet < 0 || s_->wachtende_positie || stand() == Stand::gestopt) return;
    if (std::abs(s_->speler.position() - s_->gezet) <= 1500 || ++s_->herhalingen > 5) {
      s_->gezet = -1;
      return;
    }
    s_->bij_zoeken = beelden_;
    s_->speler.setPosition(s_->gezet);
    s_->nacontrole.start();
  });
  connect(&s_->speler, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus m) {
    if (m == QMediaPlayer::EndOfMedia) {
      s_->einde = true;
      emit einde();
    } else if (m == QMediaPlayer::InvalidMedia) {
      s_->ongeldig = true;
      hervatten_plannen();
    } else if (m == QMediaPlayer::BufferedMedia || m == QMediaPlayer::LoadedMedia) {
      s_->ongeldig = false;
      wachtende_positie_toepassen();
    }
  });
  connect(&s_->speler, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error e, const QString&) {
    if (e == QMediaPlayer::NoError) return;
    s_->ongeldig = true;
    hervatten_plannen();
  });
  connect(&s_->speler, &QMediaPlayer::playbackStateChanged, this, [this] { wachtende_positie_toepassen(); });
  connect(&s_->speler, &QMediaPlayer::durationChanged, this, [this] { wachtende_positie_toepassen(); });
}

Speler::~Speler() {
  QObject::disconnect(s_->verbinding);
  s_->speler.stop();
}

void Speler::uitvoer_zetten(QVideoSink* sink) {
  QObject::disconnect(s_->verbinding);
  s_->sink = sink ? sink : &s_->eigen;
  s_->speler.setVideoSink(s_->sink);
  s_->verbinding = connect(s_->sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) {
    if (!f.isValid()) return;
    s_->laatste = f;
    ++beelden_;
    emit beeld_binnen();
    // Not from within the sink's own call: the player seeks once the frame has been handed over.
    if (s_->wachtende_positie) QMetaObject::invokeMethod(this, [this] { wachtende_positie_toepassen(); }, Qt::QueuedConnection);
  });
}

bool Speler::openen(const std::string& pad) {
  s_->speler.stop();
  s_->laatste = QVideoFrame();
  s_->wachtende_positie.reset();
  s_->einde = false;
  s_->ongeldig = false;
  s_->gevraagd = Stand::gestopt;
  s_->hervattingen = 0;
  s_->hervatting.stop();
  s_->bij_zoeken = 0;
  s_->gezet = -1;
  s_->nacontrole.stop();
  beelden_ = 0;
  pad_ = pad;
  const QString p = QString::fromStdString(pad);
  s_->fout = !QFileInfo(p).isFile();
  s_->speler.setSource(s_->fout ? QUrl() : QUrl::fromLocalFile(p));
  return !s_->fout;
}

bool Speler::onspeelbaar() const { return s_->fout || s_->ongeldig; }

Speler::Stand Speler::stand() const {
  switch (s_->speler.playbackState()) {
    case QMediaPlayer::PlayingState:
      return Stand::loopt;
    case QMediaPlayer::PausedState:
      return Stand::gepauzeerd;
    default:
      return Stand::gestopt;
  }
}

void Speler::starten() {
  if (pad_.empty()) return;
  s_->einde = false;
  s_->gevraagd = Stand::loopt;
  s_->hervattingen = 0;
  s_->speler.play();
}

void Speler::pauzeren() {
  if (pad_.empty()) return;
  s_->gevraagd = Stand::gepauzeerd;
  s_->hervattingen = 0;
  s_->speler.pause();
}

void Speler::stoppen() {
  s_->gevraagd = Stand::gestopt;
  s_->hervatting.stop();
  s_->speler.stop();
}

void Speler::hervatten_plannen() {
  if (!s_->fout && s_->hervattingen < 5) s_->hervatting.start();
}

void Speler::hervatten() {
  if (s_->fout || !s_->ongeldig || s_->gevraagd == Stand::gestopt) return;
  ++s_->hervattingen;
  // where the film stood: a position still to be applied, the one last given, or the player's own
  const qint64 p = s_->wachtende_positie ? *s_->wachtende_positie : s_->gezet >= 0 ? s_->gezet : s_->speler.position();
  s_->nacontrole.stop();
  s_->gezet = -1;
  s_->speler.stop();
  s_->bij_zoeken = beelden_;
  if (p > 0) s_->wachtende_positie = p;
  s_->gevraagd == Stand::loopt ? s_->speler.play() : s_->speler.pause();
}

double Speler::duur() const { return s_->speler.duration() / 1000.0; }

double Speler::positie() const {
  if (s_->wachtende_positie) return *s_->wachtende_positie / 1000.0;
  return s_->speler.position() / 1000.0;
}

void Speler::positie_zetten(double seconden) {
  s_->hervattingen = 0;
  s_->wachtende_positie = static_cast<qint64>(seconden * 1000.0 + 0.5);
  if (s_->wachtende_positie < 0) s_->wachtende_positie = 0;
  s_->einde = false;
  wachtende_positie_toepassen();
}

void Speler::wachtende_positie_toepassen() {
  if (!s_->wachtende_positie || stand() == Stand::gestopt) return;
  const auto m = s_->speler.mediaStatus();
  if (m != QMediaPlayer::LoadedMedia && m != QMediaPlayer::BufferedMedia && m != QMediaPlayer::BufferingMedia &&
      m != QMediaPlayer::EndOfMedia)
    return;
  // The first frame and a known duration say the film is running or paused in earnest; before
  // them a position is lost.
  if (beelden_ == 0 || s_->speler.duration() <= 0) return;
  const qint64 p = *s_->wachtende_positie;
  s_->wachtende_positie.reset();
  // The player ignores a position where the film already stands: its frame is the one shown.
  if (p == s_->speler.position()) return;
  s_->bij_zoeken = beelden_;
  s_->gezet = p;
  s_->herhalingen = 0;
  s_->speler.setPosition(p);
  s_->nacontrole.start();
}

double Speler::snelheid() const { return s_->speler.playbackRate(); }

void Speler::snelheid_zetten(double snelheid) { s_->speler.setPlaybackRate(snelheid); }

bool Speler::aan_einde() const { return s_->einde; }

QImage Speler::beeld() const {
  if (!s_->laatste.isValid()) return {};
  return s_->laatste.toImage();
}

bool Speler::beeld_afwachten(std::chrono::milliseconds limiet) {
  const auto eind = std::chrono::steady_clock::now() + limiet;
  const long vorige = beelden_;
  auto nieuw = [&] { return beelden_ > std::max(vorige, s_->bij_zoeken); };
  QEventLoop lus;
  QTimer tik;
  tik.setInterval(5);
  QObject::connect(&tik, &QTimer::timeout, &lus, &QEventLoop::quit);
  tik.start();
  while (std::chrono::steady_clock::now() < eind) {
    // (a film the player called unplayable may still load within the limit)
    if (s_->fout) return false;
    if (nieuw() && !s_->ongeldig && !s_->wachtende_positie && !s_->nacontrole.isActive() && s_->speler.duration() > 0) return true;
    lus.exec();
  }
  return false;
}

}  // namespace platform::media
