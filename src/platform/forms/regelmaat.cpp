#include "platform/forms/regelmaat.h"

#include <QStyledItemDelegate>

namespace platform {

namespace {

// The one size the view asks for all rows: that of the widest row.
class Regelmaat : public QStyledItemDelegate {
 public:
  Regelmaat(QObject* ouder, std::function<int()> breedste) : QStyledItemDelegate(ouder), breedste_(std::move(breedste)) {}
  QSize sizeHint(const QStyleOptionViewItem& optie, const QModelIndex& index) const override {
    const QModelIndex breedste = index.model()->index(breedste_(), index.column(), index.parent());
    return QStyledItemDelegate::sizeHint(optie, breedste.isValid() ? breedste : index);
  }

 private:
  std::function<int()> breedste_;
};

}  // namespace

void rijen_als_regels(QListView* lijst, std::function<int()> breedste_rij) {
  lijst->setItemDelegate(new Regelmaat(lijst, std::move(breedste_rij)));
  lijst->setUniformItemSizes(true);
}

}  // namespace platform
