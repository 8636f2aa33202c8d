/*
 * Shows lines through a list model that keeps them as bytes and converts a row when its text is
 * asked for. Both forms of regels_tonen end in Regels::zetten, which either appends rows or resets
 * the model. The model also tracks its longest line, which the view passes on to rijen_als_regels.
 * Copying reads the lines from the model, not from what is painted.
 */
#include "platform/forms/infolijst.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/forms/regelmaat.h"

namespace platform {

// The lines as bytes; a row's text is made when the view asks for it.
class Infolijst::Regels : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // A row has no children, so a valid parent counts zero.
  int rowCount(const QModelIndex& ouder = {}) const override { return ouder.isValid() ? 0 : static_cast<int>(regels_.size()); }
  QVariant data(const QModelIndex& index, int rol) const override {
    if (!index.isValid() || index.row() >= rowCount() || rol != Qt::DisplayRole) return {};
    return cp1252_naar_unicode(regels_[static_cast<std::size_t>(index.row())]);
  }

  // With 3 lines held and 5 given that begin with those 3, only rows 3 and 4 are inserted. Fewer
  // lines, or a different beginning, reset the model, and the view then loses its selection.
  void zetten(const Lijstregels& regels) {
    const std::size_t oud = regels_.size();
    if (regels.size() >= oud && regels.begint_met(regels_)) {
      // the same lines, perhaps held elsewhere now: taken as they are held, the rows stay
      if (regels.size() == oud) {
        regels_ = regels;
        return;
      }
      // Announced before regels_ changes, because rowCount reads regels_; the last row is
      // inclusive, hence the - 1.
      beginInsertRows({}, static_cast<int>(oud), static_cast<int>(regels.size()) - 1);
      regels_ = regels;
      // Only the added lines can beat the longest so far; on a tie the earlier row stays.
      for (std::size_t i = oud; i < regels_.size(); ++i)
        if (regels_[i].size() > regels_[langste_].size()) langste_ = i;
      endInsertRows();
      return;
    }
    beginResetModel();
    regels_ = regels;
    // Row 0 is the first candidate, so the loop starts at 1. For an empty list langste_ stays 0
    // though no such row exists.
    langste_ = 0;
    for (std::size_t i = 1; i < regels_.size(); ++i)
      if (regels_[i].size() > regels_[langste_].size()) langste_ = i;
    endResetModel();
  }
  // The row is not checked: callers keep it from 0 up to count() - 1.
  std::string_view regel(int rij) const { return regels_[static_cast<std::size_t>(rij)]; }
  // The row of the line of the most characters.
  int langste() const { return static_cast<int>(langste_); }

 private:
  Lijstregels regels_;
  std::size_t langste_ = 0;
};

Infolijst::Infolijst(QWidget* ouder) : QListView(ouder), regels_(new Regels(this)) {
  setModel(regels_);
  // Passed as a function, not a number, because the longest row changes with each new set of
  // lines.
  rijen_als_regels(this, [this] { return regels_->langste(); });
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Infolijst::regels_tonen(const std::vector<std::string>& regels) { regels_->zetten(Lijstregels(regels)); }
void Infolijst::regels_tonen(const Lijstregels& regels) { regels_->zetten(regels); }

int Infolijst::count() const { return regels_->rowCount(); }

QString Infolijst::tekst(int rij) const { return cp1252_naar_unicode(regels_->regel(rij)); }

QString Infolijst::kopietekst() const {
  QModelIndexList gekozen = selectionModel()->selectedRows();
  // The selection does not promise list order: rows picked as 5 and then 2 are copied as 2, 5.
  std::sort(gekozen.begin(), gekozen.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList uit;
  if (gekozen.isEmpty()) {
    uit.reserve(count());
    for (int i = 0; i < count(); ++i) uit << tekst(i);
  } else {
    for (const QModelIndex& i : gekozen) uit << tekst(i.row());
  }
  return uit.join(QLatin1Char('\n'));
}

void Infolijst::keyPressEvent(QKeyEvent* e) {
  // Caught before the base class, whose own copy takes the current item only.
  if (e->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(kopietekst());
    e->accept();
    return;
  }
  QListView::keyPressEvent(e);
}

}  // namespace platform
