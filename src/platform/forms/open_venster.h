#pragma once
// The one open window of a kind that is shown not modal and loaded on first use: a guarded
// pointer that the start-up state empties (closing the window it holds).
#include <QPointer>

#include "platform/herstel.h"

namespace platform {

template <class Venster>
QPointer<Venster>& open_venster() {
  static QPointer<Venster> v;
  static const bool herstel = herstel_aanmelden([] {
    delete v.data();
    v = nullptr;
  });
  (void)herstel;
  return v;
}

}  // namespace platform
