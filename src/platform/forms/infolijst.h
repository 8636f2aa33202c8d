#pragma once
// A list of lines to read and copy: findings, what a conversion did, every line of a file. The
// lines stay bytes (Windows-1252) until a row comes into view: only the rows shown are made into
// text. Every row is one line of one height and as wide as the widest line, so that hundreds of
// thousands of lines are laid out at once and each can be scrolled to its end; several rows are
// chosen with the mouse and Shift or Ctrl, and Ctrl+C copies them (all of them when none is
// chosen), one line each.
#include <QListView>

#include <string>
#include <vector>

#include "platform/lijstregels.h"

namespace platform {

class Infolijst : public QListView {
 public:
  explicit Infolijst(QWidget* ouder = nullptr);
  // The lines (Windows-1252) in place of those shown. Lines that only add to those shown are
  // added below them: the rows shown and chosen stay.
  void regels_tonen(const std::vector<std::string>& regels);
  // The same, a file's lines shared with the caller (no line copied).
  void regels_tonen(const Lijstregels& regels);
  int count() const;
  // The row's text as shown.
  QString tekst(int rij) const;
  // The chosen rows' texts, or all rows' when none is chosen, one line each.
  QString kopietekst() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  class Regels;
  Regels* regels_;
};

}  // namespace platform
