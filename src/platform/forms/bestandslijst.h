#pragma once
// The file list of the file browser: the files of one folder that match a pattern (letter case
// never counts; hidden files are listed too), the selected entries, refresh, the tool tip, and the
// events its window handles (GotFocus, MouseDown with button, shift state and position,
// DblClick, Click), numbered as in mappenboom.h. The keys reach every file as the mouse does: an
// arrow, Home, End, the page keys or a name's first letters choose a file as a click does, Return
// or Enter on the chosen file is its double click (the left press first, as the mouse gives it),
// and the menu key or Shift+F10 is the right press on it.
#include <QListWidget>

#include <string>
#include <vector>

namespace platform {

class Bestandslijst : public QListWidget {
  Q_OBJECT
 public:
  explicit Bestandslijst(QWidget* parent = nullptr);

  // The folder shown. Setting it reads the folder; false when it does not exist (the list then
  // stays as it was).
  std::string Path() const { return pad_; }
  bool setPath(const std::string& pad);
  // ";"-separated wildcard patterns. Setting it reads the folder again.
  std::string Pattern() const { return patroon_; }
  void setPattern(const std::string& patroon);
  // Reads the folder again; the selected entry stays selected while it is still listed.
  void Refresh();

  int ListCount() const { return count(); }
  std::string List(int index) const;
  // Several entries can be selected (Shift and Ctrl with the mouse). The entry with the focus
  // while any is selected, -1 when none; setting an index selects that entry alone, -1 drops
  // the selection.
  int ListIndex() const;
  void setListIndex(int index);
  bool Selected(int index) const;
  // The names of the selected entries in list order.
  std::vector<std::string> geselecteerd() const;
  // The focused entry's name; empty when none is selected.
  std::string FileName() const;
  // Selects the entry named `naam` exactly, alone; false when it is not listed.
  bool kies(const std::string& naam);

 Q_SIGNALS:
  void GotFocus();
  void MouseDown(int button, int shift, int x, int y);
  void DblClick();
  // A file chosen with a click or with the keys.
  void Click();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void lezen();
  // The file name a row stands for, as the file system holds it.
  static std::string naam_van(const QListWidgetItem* rij);
  // The chosen file's middle in the viewport (its top left corner when none is chosen).
  QPoint keuzepunt() const;

  std::string pad_;
  std::string patroon_ = "*.*";
};

}  // namespace platform
