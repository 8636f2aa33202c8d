#pragma once
// The windows a test opened, found among the program's top-level windows by their name.
#include <QApplication>
#include <QString>
#include <QWidget>

#include <vector>

namespace testsupport {

// Every visible top-level window of this name.
inline std::vector<QWidget*> zichtbare_vensters(const QString& naam) {
  std::vector<QWidget*> v;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == naam && w->isVisible()) v.push_back(w);
  return v;
}

// The first visible top-level window of this name, or null.
inline QWidget* zichtbaar_venster(const QString& naam) {
  const auto v = zichtbare_vensters(naam);
  return v.empty() ? nullptr : v.front();
}

}  // namespace testsupport
