#pragma once
// The folder tree of the file browser: a root folder shown as the top of the tree, one selected
// folder, the shell's special folders, refresh, and the events its window handles (click,
// folder change, key and mouse button) with the key codes, shift states and buttons the system
// uses (Enter 13, Delete 46, Right 39; Shift 1, Ctrl 2, Alt 4; left 1, right 2, middle 4).
#include <QSet>
#include <QString>
#include <QTreeView>

#include <string>

class QFileSystemModel;
class QFileSystemWatcher;
class QKeyEvent;
class QMouseEvent;
class QShowEvent;
class QTimer;
class QWheelEvent;

namespace platform {

// Key code, shift state and mouse button of Qt events in the system's numbering.
int vb_toetscode(const QKeyEvent* e);
int vb_shift(Qt::KeyboardModifiers m);
int vb_knop(Qt::MouseButton b);

class Wortelfilter;

class Mappenboom : public QTreeView {
  Q_OBJECT
 public:
  explicit Mappenboom(QWidget* parent = nullptr);

  // The top of the tree, an absolute path without a closing "/" (the root "/" stays "/").
  std::string RootFolder() const { return wortel_; }
  // Makes `pad` the top of the tree, expanded; the selection is dropped. False when the folder
  // does not exist (the tree then stays as it was).
  bool setRootFolder(const std::string& pad);
  // The selected folder without a closing "/"; empty when none is selected.
  std::string SelectedFolder() const;
  // Selects a folder at or below the root, expanding its parents. False when it does not exist
  // or lies outside the tree.
  bool setSelectedFolder(const std::string& pad);
  // Reads the folders from disk again, keeping the root, the selection and what was expanded.
  void Refresh();
  // The path of a shell special folder by its Windows number (0 desktop, 25 common desktop).
  static std::string SpecialFolderPath(int nummer);

 Q_SIGNALS:
  // A folder clicked with the left button.
  void Click();
  // The selected folder changed (by mouse, keyboard or program).
  void FolderChange(const QString& pad);
  void KeyDown(int keycode, int shift);
  void MouseDown(int button, int shift, int x, int y);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  // A tree shown brings its selected folder into sight, also when it was chosen before the
  // window had its size.
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void model_bouwen();
  QModelIndex weergave_index(const std::string& pad) const;

  // The folders are read in the background: rows that come in above the selected folder push it
  // out of sight. Until the user moves in the tree, the tree keeps it in sight as they come.
  void in_zicht_houden();

  // The tree follows the disk through a watcher of its own on the folders it has read, and reads
  // a folder again only when the folders in it changed: a folder whose files keep changing (a
  // temporary folder other programs write in) is not read again at every change.
  void mappen_nakijken(bool nu);
  void map_herlezen(const QString& map);

  QFileSystemModel* bron_ = nullptr;
  QFileSystemWatcher* wachter_ = nullptr;
  QTimer* nakijken_ = nullptr;
  QSet<QString> gewijzigd_;
  Wortelfilter* filter_ = nullptr;
  std::string wortel_;
  QTimer* in_zicht_ = nullptr;
  bool volgen_ = false;
};

}  // namespace platform
