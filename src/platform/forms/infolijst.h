#pragma once
// A list of lines to read and copy: findings, what a conversion did. Every row is one line of
// one height, so that tens of thousands of lines are laid out at once; several rows are chosen
// with the mouse and Shift or Ctrl, and Ctrl+C copies them (all of them when none is chosen),
// one line each.
#include <QListWidget>

#include <string>
#include <vector>

namespace platform {

class Infolijst : public QListWidget {
 public:
  explicit Infolijst(QWidget* ouder = nullptr);
  // The lines (Windows-1252) in place of those shown.
  void regels_tonen(const std::vector<std::string>& regels);
  // The chosen rows' texts, or all rows' when none is chosen, one line each.
  QString kopietekst() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace platform
