#pragma once
// How often a list asks its rows for their size while it lays them out. A long list in a window
// asks once for all its rows (one line of one height each), not once a row: the delegate in force
// is wrapped by one that counts and passes every question on.
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QListView>
#include <QStyledItemDelegate>

namespace testsupport {

class Rijmaatteller : public QStyledItemDelegate {
 public:
  explicit Rijmaatteller(QAbstractItemView* lijst) : QStyledItemDelegate(lijst), binnen_(lijst->itemDelegate()), lijst_(lijst) {
    lijst->setItemDelegate(this);
  }
  ~Rijmaatteller() override = default;
  QSize sizeHint(const QStyleOptionViewItem& optie, const QModelIndex& index) const override {
    ++vragen;
    return binnen_ ? binnen_->sizeHint(optie, index) : QStyledItemDelegate::sizeHint(optie, index);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& optie, const QModelIndex& index) const override {
    if (binnen_) binnen_->paint(p, optie, index);
    else QStyledItemDelegate::paint(p, optie, index);
  }
  // The questions of one whole layout of the list as it stands, and its painting.
  int bij_opmaak() {
    vragen = 0;
    if (auto* v = qobject_cast<QListView*>(lijst_)) v->doItemsLayout();
    lijst_->viewport()->repaint();
    QCoreApplication::processEvents();
    return vragen;
  }
  mutable int vragen = 0;

 private:
  QAbstractItemDelegate* binnen_;
  QAbstractItemView* lijst_;
};

}  // namespace testsupport
