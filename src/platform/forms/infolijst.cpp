#include "platform/forms/infolijst.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QKeyEvent>

#include "platform/cp1252.h"

namespace platform {

Infolijst::Infolijst(QWidget* ouder) : QListWidget(ouder) {
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Infolijst::regels_tonen(const std::vector<std::string>& regels) {
  clear();
  QStringList teksten;
  teksten.reserve(static_cast<qsizetype>(regels.size()));
  for (const auto& r : regels) teksten << cp1252_naar_unicode(r);
  addItems(teksten);
}

QString Infolijst::kopietekst() const {
  QStringList uit;
  const bool alles = selectedItems().isEmpty();
  for (int i = 0; i < count(); ++i)
    if (alles || item(i)->isSelected()) uit << item(i)->text();
  return uit.join(QLatin1Char('\n'));
}

void Infolijst::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) {
    QApplication::clipboard()->setText(kopietekst());
    e->accept();
    return;
  }
  QListWidget::keyPressEvent(e);
}

}  // namespace platform
