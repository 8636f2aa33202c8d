#pragma once
// A picture box on screen: a persistent image drawn through the canvas (what is drawn stays until
// Cls), shown as it is drawn. Mouse positions are reported in twips of the box; its tool tip is
// the widget's own.
#include "platform/tekenvlak.h"

#include <QWidget>

namespace platform {

class Tekenbox : public QWidget {
  Q_OBJECT
 public:
  explicit Tekenbox(QWidget* parent = nullptr, Kleur achtergrond = RGB(128, 128, 128));

  // The canvas, sized to the box (a hidden box gets no resize events).
  Beeldvlak& vlak() {
    vlak_.maat_zetten(width(), height());
    return vlak_;
  }
  // The box's place in its container, in twips.
  double Left() const;
  double Top() const;

 Q_SIGNALS:
  // Button as Qt names it; x and y in twips on the box.
  void MouseDown(int knop, double x, double y);
  void MouseMove(int knop, double x, double y);
  void MouseUp(int knop, double x, double y);
  void DblClick();
  void LostFocus();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  Beeldvlak vlak_;
};

}  // namespace platform
