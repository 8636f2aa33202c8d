#pragma once
// How the observation window makes and places its controls: named as the window's design names
// them, placed in twips, text boxes marked as data boxes.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>

#include "core/forms/kaptie_soort.h"
#include "core/forms/twips.h"
#include "core/indeling.h"
#include "platform/cp1252.h"

namespace waar_data_bouwen {

inline QString tekst(const std::string& bytes) { return platform::cp1252_naar_unicode(bytes); }
inline std::string bytes(const QString& t) { return platform::unicode_naar_cp1252(t); }

template <class T>
T* maak(QWidget* ouder, const QString& naam, const QString& tekst = {}) {
  auto* w = new T(ouder);
  w->setObjectName(naam);
  if constexpr (std::is_same_v<T, QLabel> || std::is_same_v<T, QPushButton> || std::is_same_v<T, QRadioButton>)
    w->setText(tekst);
  if constexpr (std::is_same_v<T, QGroupBox>) w->setTitle(tekst);
  if constexpr (std::is_same_v<T, QLineEdit>) {
    w->setText(tekst);
    w->setProperty(Module1::kGegevensvak, true);
  }
  return w;
}

inline void zet(QWidget* w, const Module1::Rechthoek& r) {
  w->setGeometry(twips_naar_pixels(r.links), twips_naar_pixels(r.boven), std::max(0, twips_naar_pixels(r.wijdte)),
                 std::max(0, twips_naar_pixels(r.hoogte)));
}

// The index of the chosen option of a group; 0 when none is chosen.
template <size_t N>
int gekozen(const std::array<QRadioButton*, N>& opties) {
  for (size_t i = 0; i < N; ++i)
    if (opties[i]->isChecked()) return static_cast<int>(i);
  return 0;
}

}  // namespace waar_data_bouwen
