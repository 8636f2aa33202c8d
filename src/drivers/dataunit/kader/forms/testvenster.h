#pragma once
// One test window per component: created by the first `settings` call, shown modeless without an
// owner, bound to the object passed last; its close button removes it and the next `settings`
// creates it again.
#include <QPointer>
#include <QWidget>

#include "platform/stuurprogrammas.h"

namespace kader {

// The window class: a QWidget with `objde2`, the object its buttons act on.
class Testvenster : public QWidget {
 public:
  Testvenster();
  platform::Component* objde2 = nullptr;
};

// Shows the component's window of class `V` bound to `object`.
template <class V>
void venster_tonen(platform::Component& object) {
  static QPointer<V> venster;
  if (!venster) venster = new V;
  venster->objde2 = &object;
  venster->show();
}

}  // namespace kader
