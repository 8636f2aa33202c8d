#pragma once
// What the slope windows share in building their controls: texts between the system's bytes and
// the screen, and a control made with its caption and its name.
#include <QString>
#include <QWidget>

#include <string>

#include "core/apparaten.h"
#include "core/module1.h"
#include "platform/cp1252.h"

namespace slope {

inline QString scherm(const std::string& bytes) { return platform::cp1252_naar_unicode(bytes); }
inline std::string bytes(const QString& tekst) { return platform::unicode_naar_cp1252(tekst); }

// A control with its caption and the name its caption row has.
template <class Soort>
Soort* maak(QWidget* ouder, const QString& naam, const char* tekst) {
  auto* w = new Soort(scherm(tekst), ouder);
  w->setObjectName(naam);
  return w;
}

// A timer's tick runs only when no call on the data unit is under way and its own previous tick
// has ended: a wait inside a tick runs events, which can fire the timer again.
template <class Werk>
void tik_draaien(bool& loopt, Werk werk) {
  if (loopt || Module1::apparaat_bezig(Module1::apparaten().objde)) return;
  loopt = true;
  werk();
  loopt = false;
}

}  // namespace slope
