/*
 * Fills a list widget with the matching files of one folder and turns Qt's mouse, key and focus
 * events into the control's own signals. Every reading goes through `lezen`, which stores the raw
 * file name in each row, and names are compared and returned from those bytes rather than from the
 * displayed text. `ListIndex` decides which row counts as chosen, and `FileName` and the key
 * handling build on it.
 */
#include "platform/forms/bestandslijst.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

#include "platform/bestandsbrowser.h"
#include "platform/folders.h"
#include "platform/forms/mappenboom.h"

namespace platform {

Bestandslijst::Bestandslijst(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QListWidget::itemClicked, this, &Bestandslijst::Click);
}

// The folder is checked before anything changes, so a refused path leaves the old list standing.
// Unlike `Refresh`, an accepted one starts without a selection.
bool Bestandslijst::setPath(const std::string& pad) {
  if (!map_bestaat(pad)) return false;
  pad_ = pad;
  clear();
  lezen();
  return true;
}

void Bestandslijst::setPattern(const std::string& patroon) {
  patroon_ = patroon;
  Refresh();
}

// The selection is noted by name before `clear`, because files that came or went shift the row
// numbers. Names no longer listed simply drop out.
void Bestandslijst::Refresh() {
  const std::vector<std::string> gekozen = geselecteerd();
  const std::string focus = FileName();
  clear();
  lezen();
  for (int r = 0; r < count(); ++r) {
    const std::string naam = naam_van(item(r));
    // `Current` moves the focus without touching the selection; the next line selects row by row,
    // so that several selected entries survive.
    if (naam == focus) setCurrentRow(r, QItemSelectionModel::Current);
    if (std::find(gekozen.begin(), gekozen.end(), naam) != gekozen.end()) item(r)->setSelected(true);
  }
}

// Each row holds its file's name as the file system's bytes; its text is what the screen shows of it.
void Bestandslijst::lezen() {
  for (const std::string& naam : bestanden_in_map(pad_, patroon_)) {
    auto* rij = new QListWidgetItem(naam_op_scherm(naam), this);
    rij->setData(Qt::UserRole, QByteArray(naam.data(), static_cast<qsizetype>(naam.size())));
  }
}

// A row without stored bytes falls back to its text; no row at all gives an empty name, which is
// what makes `List` and `FileName` accept an index of -1.
std::string Bestandslijst::naam_van(const QListWidgetItem* rij) {
  if (!rij) return {};
  const QVariant bytes = rij->data(Qt::UserRole);
  if (bytes.isValid()) return bytes.toByteArray().toStdString();
  return rij->text().toStdString();
}

std::string Bestandslijst::List(int index) const { return naam_van(item(index)); }

int Bestandslijst::ListIndex() const {
  if (selectedItems().isEmpty()) return -1;
  // The focused row need not be selected itself: with rows 2 and 5 selected, a Ctrl+click that
  // drops 5 leaves the focus there, so this gives 5 while `geselecteerd` names only row 2.
  return currentRow() >= 0 ? currentRow() : row(selectedItems().first());
}

void Bestandslijst::setListIndex(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

bool Bestandslijst::Selected(int index) const {
  const QListWidgetItem* i = item(index);
  return i && i->isSelected();
}

std::vector<std::string> Bestandslijst::geselecteerd() const {
  std::vector<std::string> namen;
  for (int r = 0; r < count(); ++r)
    if (item(r)->isSelected()) namen.push_back(naam_van(item(r)));
  return namen;
}

std::string Bestandslijst::FileName() const { return List(ListIndex()); }

bool Bestandslijst::kies(const std::string& naam) {
  for (int r = 0; r < count(); ++r) {
    if (naam_van(item(r)) == naam) {
      setCurrentRow(r, QItemSelectionModel::ClearAndSelect);
      return true;
    }
  }
  return false;
}

void Bestandslijst::focusInEvent(QFocusEvent* e) {
  QListWidget::focusInEvent(e);
  Q_EMIT GotFocus();
}

void Bestandslijst::mousePressEvent(QMouseEvent* e) {
  // The base class goes first, so that a handler of `MouseDown` already finds the new selection.
  QListWidget::mousePressEvent(e);
  const QPoint p = e->position().toPoint();
  Q_EMIT MouseDown(vb_knop(e->button()), vb_shift(e->modifiers()), p.x(), p.y());
}

void Bestandslijst::mouseDoubleClickEvent(QMouseEvent* e) {
  QListWidget::mouseDoubleClickEvent(e);
  // A double click beside the names opens nothing: only a file is double-clicked.
  if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint())) Q_EMIT DblClick();
}

QPoint Bestandslijst::keuzepunt() const {
  const int rij = ListIndex();
  return rij >= 0 ? visualItemRect(item(rij)).center() : QPoint(0, 0);
}

void Bestandslijst::keyPressEvent(QKeyEvent* e) {
  // The keypad's Enter carries the keypad modifier, which would otherwise make it count as a
  // modified key.
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m == Qt::NoModifier;
  const bool menu = (e->key() == Qt::Key_Menu && m == Qt::NoModifier) || (e->key() == Qt::Key_F10 && m == Qt::ShiftModifier);
  if (enter || menu) {
    e->accept();
    // the file the focus is on, where Tab brought it without choosing, is the one chosen
    if (ListIndex() < 0 && currentRow() >= 0) {
      setCurrentRow(currentRow(), QItemSelectionModel::ClearAndSelect);
      Q_EMIT Click();
    }
    // Nothing to choose, as in an empty list: the key is used up without an event.
    if (ListIndex() < 0) return;
    const QPoint p = keuzepunt();
    Q_EMIT MouseDown(menu ? 2 : 1, 0, p.x(), p.y());
    if (enter) Q_EMIT DblClick();
    return;
  }
  // `Click` follows only when the key moved the focus to another row: an arrow pressed at the end
  // of the list raises none.
  const QListWidgetItem* voor = currentItem();
  QListWidget::keyPressEvent(e);
  if (currentItem() != voor && ListIndex() >= 0) Q_EMIT Click();
}

void Bestandslijst::contextMenuEvent(QContextMenuEvent* e) {
  // The right press raised MouseDown already, and the menu key comes as its key as well.
  e->accept();
}

}  // namespace platform
