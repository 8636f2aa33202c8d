#pragma once
// The file list of the file browser: the files of one folder that match a pattern (letter case
// never counts; hidden files are listed too), one selected entry, refresh, the tool tip, and the
// events its window handles (GotFocus, MouseDown with button, shift state and position,
// DblClick), numbered as in mappenboom.h.
#include <QListWidget>

#include <string>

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
  // The selected entry's index, -1 when none; setting -1 drops the selection.
  int ListIndex() const;
  void setListIndex(int index);
  // The selected entry's name; empty when none.
  std::string FileName() const;
  // Selects the entry named `naam` exactly; false when it is not listed.
  bool kies(const std::string& naam);

 signals:
  void GotFocus();
  void MouseDown(int button, int shift, int x, int y);
  void DblClick();

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void lezen();

  std::string pad_;
  std::string patroon_ = "*.*";
};

}  // namespace platform
