/*
 * Shows a persistent canvas as a widget and turns mouse events into signals in twips. Drawing on
 * the canvas asks for an update, and the next paintEvent copies its image to the screen. The
 * canvas follows the widget's size through resizeEvent.
 */
#include "platform/forms/tekenbox.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

Tekenbox::Tekenbox(QWidget* parent, Kleur achtergrond) : QWidget(parent), vlak_(0, 0, achtergrond) {
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  // Qt no longer clears the background, so paintEvent must cover the whole box itself; its
  // fillRect does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  vlak_.bij_tekenen([this] { update(); });
  vlak_.maat_zetten(width(), height());
}

double Tekenbox::Left() const { return pixels_naar_twips(x()); }
double Tekenbox::Top() const { return pixels_naar_twips(y()); }

void Tekenbox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), naar_qcolor(vlak_.BackColor));
  p.drawImage(0, 0, vlak_.beeld());
}

void Tekenbox::resizeEvent(QResizeEvent* e) {
  vlak_.maat_zetten(width(), height());
  QWidget::resizeEvent(e);
}

void Tekenbox::mousePressEvent(QMouseEvent* e) {
  Q_EMIT MouseDown(static_cast<int>(e->button()), e->position().x() * kTwipsPerPixel,
                 e->position().y() * kTwipsPerPixel);
}

void Tekenbox::mouseMoveEvent(QMouseEvent* e) {
  // A move has no single button, so the mask of held ones goes out: left and right give 1 | 2 = 3,
  // none gives 0.
  Q_EMIT MouseMove(static_cast<int>(e->buttons()), e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel);
}

void Tekenbox::mouseReleaseEvent(QMouseEvent* e) {
  Q_EMIT MouseUp(static_cast<int>(e->button()), e->position().x() * kTwipsPerPixel, e->position().y() * kTwipsPerPixel);
}

void Tekenbox::mouseDoubleClickEvent(QMouseEvent*) { Q_EMIT DblClick(); }

void Tekenbox::focusOutEvent(QFocusEvent* e) {
  Q_EMIT LostFocus();
  QWidget::focusOutEvent(e);
}

}  // namespace platform
