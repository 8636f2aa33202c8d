#pragma once
// The engine under the film player. It stands in a library of its own beside the platform's
// (libkv_platform_speler.so), which brings Qt's multimedia libraries and the sound and film
// libraries under them: the player loads it when it first needs it, so that the program starts
// without them and a program that never plays a film never loads them.
#include <QImage>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/media/speler.h"

class QObject;

namespace platform::media {

class Spelerkern {
 public:
  virtual ~Spelerkern() = default;
  // Called at the end of the film, for each frame that arrived, and once when the film opened is
  // found unplayable (damaged, cut short before its first picture, not a film).
  virtual void meldingen_zetten(std::function<void()> einde, std::function<void()> beeld_binnen,
                                std::function<void()> onspeelbaar) = 0;
  // The frames show in a video picture made inside this widget from now on; null gives the
  // engine's own sink, which shows nothing.
  virtual void uitvoer_zetten(QObject* houder) = 0;
  virtual bool openen(const std::string& pad) = 0;
  virtual bool onspeelbaar() const = 0;
  virtual Mediabediening::Stand stand() const = 0;
  virtual void starten() = 0;
  virtual void pauzeren() = 0;
  virtual void stoppen() = 0;
  virtual double duur() const = 0;
  virtual double positie() const = 0;
  virtual void positie_zetten(double seconden) = 0;
  virtual double snelheid() const = 0;
  virtual void snelheid_zetten(double snelheid) = 0;
  virtual bool aan_einde() const = 0;
  virtual QImage beeld() const = 0;
  virtual long beelden() const = 0;
  virtual bool beeld_afwachten(std::chrono::milliseconds limiet) = 0;
};

// The engine from its library, loaded at the first call; when the library cannot be loaded, an
// engine that plays nothing (every film unplayable), with the reason in `waarom`.
std::unique_ptr<Spelerkern> spelerkern_maken(std::string* waarom = nullptr);

}  // namespace platform::media

// What the engine's library exports: a new engine.
extern "C" platform::media::Spelerkern* kv_spelerkern_maken();
