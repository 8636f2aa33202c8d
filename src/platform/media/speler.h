#pragma once
// The film player: a film file played into a video picture inside a widget (or into the player's
// own sink when nothing shows it), with its duration, position, rate, and the frame shown now. The
// player works asynchronously; its waits run the event loop and end at a limit on the monotonic
// clock. Its engine, with Qt's multimedia libraries, is loaded when the player first needs it
// (spelerkern.h): a player that was only made costs the program nothing.
//
// A position given before the film runs or pauses is kept and applied as soon as it does: the
// player itself ignores a position set while a film is only loaded.
#include <QImage>
#include <QObject>

#include <chrono>
#include <memory>
#include <string>


namespace platform::media {

// What another window may do with the film shown: run, pause or stop it, and ask its state.
class Mediabediening {
 public:
  enum class Stand { gestopt, gepauzeerd, loopt };
  virtual ~Mediabediening() = default;
  virtual Stand stand() const = 0;
  virtual void starten() = 0;
  virtual void pauzeren() = 0;
  virtual void stoppen() = 0;
};

// Everything the inspection window does with its film: open it, and move, time and speed it.
class Filmbediening : public Mediabediening {
 public:
  // Opens a film, stopped at its start; false when the file is missing.
  virtual bool openen(const std::string& pad) = 0;
  // Seconds; 0 while unknown.
  virtual double duur() const = 0;
  virtual double positie() const = 0;
  virtual void positie_zetten(double seconden) = 0;
  virtual double snelheid() const = 0;
  virtual void snelheid_zetten(double snelheid) = 0;
  // The film has played to its end.
  virtual bool aan_einde() const = 0;
};

class Spelerkern;

class Speler : public QObject, public Filmbediening {
  Q_OBJECT
 public:
  explicit Speler(QObject* ouder = nullptr);
  ~Speler() override;

  // The frames show inside this widget from now on, in a video picture that fills it; null gives
  // the player's own sink.
  void uitvoer_zetten(QObject* houder);

  bool openen(const std::string& pad) override;
  const std::string& pad() const { return pad_; }
  // True once the film was found unplayable (missing, damaged, not a film).
  bool onspeelbaar() const;

  Stand stand() const override;
  void starten() override;
  void pauzeren() override;
  void stoppen() override;

  double duur() const override;
  double positie() const override;
  void positie_zetten(double seconden) override;
  double snelheid() const override;
  void snelheid_zetten(double snelheid) override;
  bool aan_einde() const override;

  // The frame shown now; a null image before the first.
  QImage beeld() const;
  // Frames that arrived since the film was opened.
  long beelden() const;

  // Runs the event loop until the duration is known and a frame arrived after this call (or a
  // position given before it was applied); false at the limit or when the film cannot play.
  bool beeld_afwachten(std::chrono::milliseconds limiet);

 Q_SIGNALS:
  void einde();
  // A new frame stands in `beeld()`.
  void beeld_binnen();
  // The film opened cannot be played (damaged, cut short before its first picture, not a film),
  // within a second or two of its opening; `onspeelbaar()` holds from then on.
  void onspeelbaar_gebleken();

 private:
  // the engine, loaded and made at the first need
  Spelerkern& kern();
  struct Staat;
  std::unique_ptr<Staat> s_;
  std::string pad_;
};

}  // namespace platform::media
