#include "platform/forms/bestandslijst.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMouseEvent>

#include "platform/bestandsbrowser.h"
#include "platform/forms/mappenboom.h"

namespace platform {

Bestandslijst::Bestandslijst(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool Bestandslijst::setPath(const std::string& pad) {
  if (pad.empty() || !QFileInfo(QString::fromStdString(pad)).isDir()) return false;
  pad_ = pad;
  clear();
  lezen();
  return true;
}

void Bestandslijst::setPattern(const std::string& patroon) {
  patroon_ = patroon;
  Refresh();
}

void Bestandslijst::Refresh() {
  const std::string gekozen = FileName();
  clear();
  lezen();
  if (!gekozen.empty()) kies(gekozen);
}

void Bestandslijst::lezen() {
  for (const std::string& naam : bestanden_in_map(pad_, patroon_)) addItem(QString::fromStdString(naam));
}

std::string Bestandslijst::List(int index) const {
  const QListWidgetItem* i = item(index);
  return i ? i->text().toStdString() : std::string();
}

int Bestandslijst::ListIndex() const {
  const QList<QListWidgetItem*> gekozen = selectedItems();
  return gekozen.isEmpty() ? -1 : row(gekozen.first());
}

void Bestandslijst::setListIndex(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(index);
}

std::string Bestandslijst::FileName() const { return List(ListIndex()); }

bool Bestandslijst::kies(const std::string& naam) {
  for (int r = 0; r < count(); ++r) {
    if (item(r)->text().toStdString() == naam) {
      setCurrentRow(r);
      return true;
    }
  }
  return false;
}

void Bestandslijst::focusInEvent(QFocusEvent* e) {
  QListWidget::focusInEvent(e);
  emit GotFocus();
}

void Bestandslijst::mousePressEvent(QMouseEvent* e) {
  QListWidget::mousePressEvent(e);
  const QPoint p = e->position().toPoint();
  emit MouseDown(vb_knop(e->button()), vb_shift(e->modifiers()), p.x(), p.y());
}

void Bestandslijst::mouseDoubleClickEvent(QMouseEvent* e) {
  QListWidget::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit DblClick();
}

}  // namespace platform
