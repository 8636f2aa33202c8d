/*
 * Shows a `Boom` of `Knoop` nodes in a tree view and keeps the two in step both ways. The model
 * observes the tree: it brackets each insertion, removal and reload with Qt's begin and end calls,
 * and passes selection and expansion on as signals. The view follows those signals and writes the
 * user's own choices back into the tree, with `volgen_` keeping one direction from setting off the
 * other. Mouse, key and focus events go to optional callbacks, with positions in twips.
 */
#include "platform/forms/boomweergave.h"

#include "platform/forms/mappenboom.h"

#include "platform/bestandsbrowser.h"
#include "platform/cp1252.h"
#include "platform/twips.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace platform {

BoomModel::BoomModel(Boom* boom, std::vector<int> cel_kolommen, QObject* parent)
    : QAbstractItemModel(parent), boom_(boom), cel_kolommen_(std::move(cel_kolommen)) {
  gevuld_.assign(cel_kolommen_.size(), false);
  boom_->waarnemer_instellen(this);
}

// View column 0 is the caption, so cell columns count from 1 while `gevuld_` counts from 0. With
// `cel_kolommen_` {3, 5}, view column 2 shows cell 5 and has its flag in `gevuld_[1]`.
bool BoomModel::kolom_gevuld(int kolom) const {
  return kolom >= 1 && static_cast<size_t>(kolom) <= gevuld_.size() && gevuld_[static_cast<size_t>(kolom - 1)];
}

// Flags are only ever raised here, and a cell of nothing but spaces does not count. A column whose
// last text disappears therefore keeps its width until `na_herladen` counts afresh. The signal is
// sent only when a column fills for the first time, which spares the view a new layout for every
// row.
void BoomModel::cellen_bekijken(const Knoop* k) {
  if (!k) return;
  bool nieuw = false;
  for (size_t c = 0; c < cel_kolommen_.size(); ++c) {
    if (gevuld_[c]) continue;
    const std::string& w = k->Cells(cel_kolommen_[c]);
    if (w.find_first_not_of(' ') != std::string::npos) gevuld_[c] = nieuw = true;
  }
  if (nieuw) Q_EMIT kolommen_gewijzigd();
}

BoomModel::~BoomModel() { boom_->waarnemer_instellen(nullptr); }

Knoop* BoomModel::knoop_van(const QModelIndex& i) const {
  return i.isValid() ? static_cast<Knoop*>(i.internalPointer()) : nullptr;
}

// The index carries the node's own pointer, so it may be used only as long as that node exists.
// The row is asked of the node each time, since its place among its siblings can change.
QModelIndex BoomModel::index_van(const Knoop* k, int kolom) const {
  if (!k) return {};
  return createIndex(k->Index(), kolom, const_cast<Knoop*>(k));
}

QModelIndex BoomModel::index(int row, int column, const QModelIndex& parent) const {
  // While the tree is being updated the model shows no rows, here and in `rowCount`, so that the
  // view does not pick up pointers to nodes that are still changing.
  if (boom_->bijwerken_bezig()) return {};
  Knoop* k = parent.isValid() ? knoop_van(parent)->Item(row) : boom_->Top(row);
  return k ? createIndex(row, column, k) : QModelIndex();
}

QModelIndex BoomModel::parent(const QModelIndex& child) const {
  Knoop* k = knoop_van(child);
  return k ? index_van(k->Parent()) : QModelIndex();
}

int BoomModel::rowCount(const QModelIndex& parent) const {
  if (boom_->bijwerken_bezig()) return 0;
  // By Qt's convention only the first column has children; without this the cell columns would
  // each appear to carry the same subtree.
  if (parent.column() > 0) return 0;
  return parent.isValid() ? knoop_van(parent)->Count() : boom_->TopCount();
}

int BoomModel::columnCount(const QModelIndex&) const { return 1 + static_cast<int>(cel_kolommen_.size()); }

QVariant BoomModel::data(const QModelIndex& index, int role) const {
  Knoop* k = knoop_van(index);
  if (!k) return {};
  if (role == Qt::DisplayRole) {
    // A top row names a file: its caption is a path, as the file system writes it.
    if (index.column() == 0) return k->Parent() ? cp1252_naar_unicode(k->Text) : naam_op_scherm(k->Text);
    const int cel = cel_kolommen_[static_cast<size_t>(index.column() - 1)];
    return cp1252_naar_unicode(celtekst ? celtekst(cel, k->Cells(cel)) : k->Cells(cel));
  }
  if (role == Qt::DecorationRole && index.column() == 0 && afbeelding)
    return afbeelding(k->Selected() ? k->SelectedIndex : k->ImageIndex);
  return {};
}

void BoomModel::voor_toevoegen(Knoop* ouder, int index) {
  // Remembered because `na_toevoegen` gets no arguments and still has to find the new node. Qt
  // needs the begin call before the node is in the tree and the end call after it.
  toevoeg_ouder_ = ouder;
  toevoeg_index_ = index;
  beginInsertRows(index_van(ouder), index, index);
}
void BoomModel::na_toevoegen() {
  endInsertRows();
  cellen_bekijken(toevoeg_ouder_ ? toevoeg_ouder_->Item(toevoeg_index_) : boom_->Top(toevoeg_index_));
}
void BoomModel::voor_verwijderen(Knoop* ouder, int eerste, int laatste) {
  beginRemoveRows(index_van(ouder), eerste, laatste);
}
void BoomModel::na_verwijderen() { endRemoveRows(); }
void BoomModel::gewijzigd(Knoop* knoop) {
  Q_EMIT dataChanged(index_van(knoop), index_van(knoop, columnCount() - 1));
  cellen_bekijken(knoop);
}
void BoomModel::voor_herladen() { beginResetModel(); }
void BoomModel::na_herladen() {
  // This emits `modelReset`, on which the view restores its expanded rows, before the columns are
  // counted below.
  endResetModel();
  // One pass over the rows, which the reload has just built anyway.
  gevuld_.assign(cel_kolommen_.size(), false);
  std::vector<const Knoop*> stapel;
  for (int i = 0; i < boom_->TopCount(); ++i) stapel.push_back(boom_->Top(i));
  // The walk stops as soon as every cell column has proved filled, so a large tree is seldom read
  // to its end. Without cell columns it does not start.
  while (!stapel.empty() && std::find(gevuld_.begin(), gevuld_.end(), false) != gevuld_.end()) {
    const Knoop* k = stapel.back();
    stapel.pop_back();
    for (size_t c = 0; c < cel_kolommen_.size(); ++c)
      if (k->Cells(cel_kolommen_[c]).find_first_not_of(' ') != std::string::npos) gevuld_[c] = true;
    for (int c = 0; c < k->Count(); ++c) stapel.push_back(k->Item(c));
  }
  Q_EMIT kolommen_gewijzigd();
}
void BoomModel::selectie_gewijzigd(Knoop* knoop) { Q_EMIT selectie_van_boom(index_van(knoop)); }
void BoomModel::uitklappen_gewijzigd(Knoop* knoop) { Q_EMIT uitklappen_van_boom(index_van(knoop), knoop->Expanded()); }

BoomWeergave::BoomWeergave(QWidget* parent, std::vector<int> cel_kolommen) : QTreeView(parent) {
  model_ = new BoomModel(&boom_, std::move(cel_kolommen), this);
  setModel(model_);
  header()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformRowHeights(true);  // large files: rows of one height lay out in linear time
  setMouseTracking(true);      // the pointer resting on a row is explained

  // the model tells the view
  connect(model_, &BoomModel::selectie_van_boom, this, [this](const QModelIndex& i) {
    volgen_ = true;
    setCurrentIndex(i);
    if (i.isValid()) scrollTo(i);
    volgen_ = false;
  });
  connect(model_, &BoomModel::uitklappen_van_boom, this, [this](const QModelIndex& i, bool ja) {
    volgen_ = true;
    setExpanded(i, ja);
    volgen_ = false;
  });
  connect(model_, &BoomModel::kolommen_gewijzigd, this, [this] { kolommen_verdelen(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    // rows expanded in the model are expanded in the view after a reload
    volgen_ = true;
    std::vector<Knoop*> stapel;
    for (int i = 0; i < boom_.TopCount(); ++i) stapel.push_back(boom_.Top(i));
    while (!stapel.empty()) {
      Knoop* k = stapel.back();
      stapel.pop_back();
      if (!k->Expanded()) continue;
      setExpanded(model_->index_van(k), true);
      for (int c = 0; c < k->Count(); ++c) stapel.push_back(k->Item(c));
    }
    volgen_ = false;
  });

  // the user tells the model
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (volgen_) return;
    // An invalid index, as when the view loses its current row, has no node and leaves the tree's
    // selection as it is.
    if (Knoop* k = model_->knoop_van(i)) boom_.SetSelected(k->ItemId());
  });
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) {
    if (!volgen_)
      if (Knoop* k = model_->knoop_van(i)) k->SetExpanded(true);
  });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
    if (!volgen_)
      if (Knoop* k = model_->knoop_van(i)) k->SetExpanded(false);
  });
}

void BoomWeergave::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  kolommen_verdelen();
}

// The caption takes what the cell columns leave; a cell column is as wide as its short marks
// ("Video", "P:12 / U:3") need, and one that no row fills takes no width at all.
void BoomWeergave::kolommen_verdelen() {
  const int cellen = model_->columnCount() - 1;
  const int cel_breedte = fontMetrics().horizontalAdvance(QStringLiteral("P:999 / U:999")) + 8;
  int bezet = 0;
  for (int c = 1; c <= cellen; ++c) {
    const bool tonen = model_->kolom_gevuld(c);
    setColumnHidden(c, !tonen);
    if (!tonen) continue;
    setColumnWidth(c, cel_breedte);
    bezet += cel_breedte;
  }
  // With a viewport of 400 pixels, cells of 90 and two filled columns, the caption gets 400 - 180
  // = 220. It never becomes narrower than one cell column; in a very narrow view the columns
  // together are then wider than the viewport.
  setColumnWidth(0, std::max(cel_breedte, viewport()->width() - bezet));
}

Knoop* BoomWeergave::GetNodeAt(const QPoint& punt) const { return model_->knoop_van(indexAt(punt)); }

Knoop* BoomWeergave::GetNodeAt(float x, float y) const {
  return GetNodeAt(QPoint(static_cast<int>(x / static_cast<float>(kTwipsPerPixel)),
                          static_cast<int>(y / static_cast<float>(kTwipsPerPixel))));
}

namespace {
// A point of the viewport in twips of the control.
std::pair<float, float> in_twips(const QMouseEvent* e) {
  const QPointF p = e->position();
  return {static_cast<float>(p.x() * kTwipsPerPixel), static_cast<float>(p.y() * kTwipsPerPixel)};
}
}  // namespace

// Tries the tree's selected node first, then the view's current row, and else takes the middle of
// the viewport. The row is scrolled into view before it is measured, and cut to the viewport
// because the middle of a wide row may lie outside it.
QPoint BoomWeergave::rijpunt() {
  QModelIndex i = model_->index_van(boom_.ExtractNode(boom_.Selected()));
  if (!i.isValid()) i = currentIndex();
  if (!i.isValid()) return viewport()->rect().center();
  scrollTo(i);
  const QRect zichtbaar = visualRect(i).intersected(viewport()->rect());
  return zichtbaar.isEmpty() ? viewport()->rect().center() : zichtbaar.center();
}

namespace {
// The keys that ask for a popup: the menu key, and Shift+F10.
bool popuptoets(const QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  return (e->key() == Qt::Key_Menu && m == Qt::NoModifier) || (e->key() == Qt::Key_F10 && m == Qt::ShiftModifier);
}
}  // namespace

void BoomWeergave::keyPressEvent(QKeyEvent* e) {
  if (ContextMenu && popuptoets(e)) {
    const QPoint p = rijpunt();
    QContextMenuEvent vraag(QContextMenuEvent::Keyboard, viewport()->mapTo(this, p), viewport()->mapToGlobal(p),
                            e->modifiers());
    // An event sent from here is not spontaneous, which is how `contextMenuEvent` tells it from
    // the system's own and opens the popup for it.
    QApplication::sendEvent(this, &vraag);
    e->accept();
    return;
  }
  // A code of 0 after the callback ends the key here, so the view's own navigation never sees it.
  int toets = vb_toetscode(e);
  if (KeyDown) KeyDown(toets, vb_shift(e->modifiers()));
  if (toets == 0) {
    e->accept();
    return;
  }
  QTreeView::keyPressEvent(e);
}

void BoomWeergave::contextMenuEvent(QContextMenuEvent* e) {
  // A right press raised MouseDown already, which opens the popup.
  if (!ContextMenu || e->reason() != QContextMenuEvent::Keyboard) {
    QTreeView::contextMenuEvent(e);
    return;
  }
  e->accept();
  // The X server's menu key comes as this event and then as the key itself, which asks again at
  // the current row: only that second asking opens the popup.
  if (e->spontaneous()) return;
  // The event's position is relative to the whole widget, while callbacks count from the viewport,
  // as the mouse events do.
  const QPoint p = viewport()->mapFrom(this, e->pos());
  ContextMenu(vb_shift(e->modifiers()), static_cast<float>(p.x() * kTwipsPerPixel),
              static_cast<float>(p.y() * kTwipsPerPixel));
}

void BoomWeergave::mousePressEvent(QMouseEvent* e) {
  // The button's own work (selection) first, as the control does before it raises the event.
  QTreeView::mousePressEvent(e);
  const auto [x, y] = in_twips(e);
  if (MouseDown) MouseDown(vb_knop(e->button()), vb_shift(e->modifiers()), x, y);
}

void BoomWeergave::mouseMoveEvent(QMouseEvent* e) {
  QTreeView::mouseMoveEvent(e);
  const auto [x, y] = in_twips(e);
  // A move reports all the buttons held, not one: their bits are combined, and 0 means that the
  // pointer moves with none of these three pressed.
  int knop = 0;
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (e->buttons() & b) knop |= vb_knop(b);
  if (MouseMove) MouseMove(knop, vb_shift(e->modifiers()), x, y);
}

void BoomWeergave::mouseDoubleClickEvent(QMouseEvent* e) {
  QTreeView::mouseDoubleClickEvent(e);
  // Raised beside the rows as well; the row is not looked up here.
  if (DblClick) DblClick();
}

void BoomWeergave::focusInEvent(QFocusEvent* e) {
  QTreeView::focusInEvent(e);
  if (GotFocus) GotFocus();
}

void BoomWeergave::focusOutEvent(QFocusEvent* e) {
  QTreeView::focusOutEvent(e);
  if (LostFocus) LostFocus();
}

}  // namespace platform
