#include "platform/forms/mappenboom.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QWheelEvent>

#include "platform/bestandsbrowser.h"

namespace platform {

int vb_toetscode(const QKeyEvent* e) {
  const int k = e->key();
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Print: return 44;
    case Qt::Key_Help: return 47;
    case Qt::Key_Meta: case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_AltGr: return 18;
    default:
      // A character key keeps its own code. Any other key the system has no number for is no
      // key to the handlers: the low byte of the window system's code would make the menu key
      // the letter U and NumLock the left arrow.
      return k <= 0xFF ? k : 0;
  }
}

int vb_shift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int vb_knop(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

namespace {

QString schoon(const std::string& pad) {
  return QDir::cleanPath(QFileInfo(QString::fromStdString(pad)).absoluteFilePath());
}

// The tree shows folders only: each row gets the style's folder picture, made once, without the
// look-up of a file's kind that the model would make for every file of a folder it reads, nor a
// search of the icon folders at every painting. The picture is made as the first row is drawn,
// not when a tree is built: the program's start builds one that its window keeps hidden, and the
// look-up of a style's picture was a large part of that start.
class Mapiconen : public QAbstractFileIconProvider {
 public:
  // Asked on the window's thread, as the model draws a row that has no picture of its own.
  QIcon icon(IconType soort) const override {
    if (soort != Folder) return QAbstractFileIconProvider::icon(soort);
    if (map_.isNull()) map_ = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return map_;
  }
  // Asked on the model's reading thread for every folder it reads: none there (a style's pictures
  // are made on the window's thread), so that each row takes the one above as it is drawn.
  QIcon icon(const QFileInfo&) const override { return QIcon(); }
  // Asked of every entry of a folder the model reads, its files too, though the tree shows folders
  // only: a file's type would be looked up in the system's type database and, for a name it does
  // not know (an inspection file's), in the file's first bytes, every file of the folder opened
  // and read. A folder, a drive and whatever else is not a file are named as the toolkit names
  // them; a file's type, which no column of the tree shows, stays empty.
  QString type(const QFileInfo& info) const override {
    return info.isFile() ? QString() : QAbstractFileIconProvider::type(info);
  }

 private:
  mutable QIcon map_;
};

Mapiconen& mapiconen() {
  static Mapiconen iconen;
  return iconen;
}

// The folders directly in `map` on disk, as the tree shows them: no hidden ones.
QStringList mappen_op_schijf(const QString& map) {
  QStringList namen = QDir(map).entryList(QDir::AllDirs | QDir::NoDotAndDotDot);
  namen.sort();
  return namen;
}

}  // namespace

// Shows the root folder itself as the top row: of the root's parent only the root is let through.
class Wortelfilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void wortel_instellen(const QString& wortel, const QString& ouder) {
    wortel_ = wortel;
    ouder_ = ouder;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int rij, const QModelIndex& bron_ouder) const override {
    const auto* m = static_cast<const QFileSystemModel*>(sourceModel());
    if (wortel_.isEmpty()) return true;
    const QString ouder = bron_ouder.isValid() ? m->filePath(bron_ouder) : QString();
    if (ouder != ouder_) return true;
    return m->filePath(m->index(rij, 0, bron_ouder)) == wortel_;
  }

 private:
  QString wortel_;
  QString ouder_;
};

Mappenboom::Mappenboom(QWidget* parent) : QTreeView(parent) {
  header()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QTreeView::clicked, this, [this](const QModelIndex&) { Q_EMIT Click(); });
  in_zicht_ = new QTimer(this);
  in_zicht_->setSingleShot(true);
  in_zicht_->setInterval(0);
  connect(in_zicht_, &QTimer::timeout, this, [this] {
    if (volgen_ && currentIndex().isValid()) scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
  });
  // the user's own scrolling ends the following
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { volgen_ = false; });
  model_bouwen();
}

void Mappenboom::in_zicht_houden() {
  if (volgen_) in_zicht_->start();
}

void Mappenboom::model_bouwen() {
  bron_ = new QFileSystemModel(this);
  bron_->setOption(QFileSystemModel::DontWatchForChanges);
  bron_->setIconProvider(&mapiconen());
  bron_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  bron_->setReadOnly(true);
  wachter_ = new QFileSystemWatcher(this);
  nakijken_ = new QTimer(this);
  nakijken_->setSingleShot(true);
  // changes that come in a burst are looked at together
  nakijken_->setInterval(1000);
  connect(nakijken_, &QTimer::timeout, this, [this] { mappen_nakijken(false); });
  connect(bron_, &QFileSystemModel::directoryLoaded, this, [this](const QString& map) {
    if (!wachter_->directories().contains(map)) wachter_->addPath(map);
  });
  connect(wachter_, &QFileSystemWatcher::directoryChanged, this, [this](const QString& map) {
    gewijzigd_.insert(map);
    if (!nakijken_->isActive()) nakijken_->start();
  });
  filter_ = new Wortelfilter(this);
  filter_->setSortCaseSensitivity(Qt::CaseInsensitive);
  filter_->setSourceModel(bron_);
  setModel(filter_);
  for (int k = 1; k < filter_->columnCount(); ++k) hideColumn(k);
  filter_->sort(0);
  connect(filter_, &QAbstractItemModel::rowsInserted, this, [this] { in_zicht_houden(); });
  connect(filter_, &QAbstractItemModel::layoutChanged, this, [this] { in_zicht_houden(); });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& nu) {
    if (nu.isValid()) Q_EMIT FolderChange(filter_->mapToSource(nu).isValid()
                                            ? bron_->filePath(filter_->mapToSource(nu))
                                            : QString());
  });
}

bool Mappenboom::setRootFolder(const std::string& pad) {
  const QString wortel = schoon(pad);
  if (!QFileInfo(wortel).isDir()) return false;
  wortel_ = wortel.toStdString();
  const QModelIndex bron_wortel = bron_->index(wortel);
  const QModelIndex bron_ouder = bron_wortel.parent();
  const QString ouder = bron_ouder.isValid() ? bron_->filePath(bron_ouder) : QString();
  bron_->setRootPath(ouder.isEmpty() ? wortel : ouder);
  filter_->wortel_instellen(wortel, ouder);
  selectionModel()->clear();
  volgen_ = false;
  setRootIndex(filter_->mapFromSource(bron_ouder));
  expand(filter_->mapFromSource(bron_->index(wortel)));
  return true;
}

QModelIndex Mappenboom::weergave_index(const std::string& pad) const {
  if (wortel_.empty()) return {};
  const QString p = schoon(pad);
  const QString w = QString::fromStdString(wortel_);
  const bool binnen = p == w || p.startsWith(w.endsWith(u'/') ? w : w + u'/');
  if (!binnen || !QFileInfo(p).isDir()) return {};
  return filter_->mapFromSource(bron_->index(p));
}

std::string Mappenboom::SelectedFolder() const {
  const QModelIndexList gekozen = selectionModel()->selectedRows();
  if (gekozen.isEmpty()) return {};
  return zonder_scheidingsteken(bron_->filePath(filter_->mapToSource(gekozen.first())).toStdString());
}

bool Mappenboom::setSelectedFolder(const std::string& pad) {
  const QModelIndex i = weergave_index(pad);
  if (!i.isValid()) return false;
  for (QModelIndex o = i.parent(); o.isValid(); o = o.parent()) expand(o);
  setCurrentIndex(i);
  scrollTo(i);
  volgen_ = true;
  return true;
}

void Mappenboom::mappen_nakijken(bool nu) {
  const QStringList mappen = nu ? wachter_->directories() : QStringList(gewijzigd_.begin(), gewijzigd_.end());
  gewijzigd_.clear();
  for (const QString& map : mappen) {
    const QModelIndex i = bron_->index(map);
    if (!i.isValid()) continue;
    QStringList in_boom;
    for (int r = 0; r < bron_->rowCount(i); ++r) {
      const QModelIndex kind = bron_->index(r, 0, i);
      if (bron_->isDir(kind)) in_boom << bron_->fileName(kind);
    }
    in_boom.sort();
    if (in_boom != mappen_op_schijf(map)) map_herlezen(map);
  }
}

// The model reads a folder again only when it has been its root path and is asked for its rows:
// the folder is made the root path for a moment, and the root path set back marks it to be read.
void Mappenboom::map_herlezen(const QString& map) {
  const QString wortelpad = bron_->rootPath();
  QString tijdelijk = map;
  if (map == wortelpad) {
    // for the root path itself another folder stands in: its parent, or at the top a folder in it
    tijdelijk = QFileInfo(map).dir().absolutePath();
    if (tijdelijk == map) {
      const QStringList mappen = mappen_op_schijf(map);
      if (mappen.isEmpty()) return;
      tijdelijk = QDir(map).filePath(mappen.first());
    }
  }
  bron_->setRootPath(tijdelijk);
  bron_->setRootPath(wortelpad);
  const QModelIndex i = bron_->index(map);
  if (i.isValid() && bron_->canFetchMore(i)) bron_->fetchMore(i);
}

void Mappenboom::Refresh() {
  // The models stay: the tree follows the disk through its watcher and the model finds any
  // existing folder on demand. Replacing the models under a live view left assistive tools
  // (screen readers) holding rows of a model that was gone.
  const std::string gekozen = SelectedFolder();
  mappen_nakijken(true);
  filter_->invalidate();
  if (!gekozen.empty() && !setSelectedFolder(gekozen)) selectionModel()->clear();
}

std::string Mappenboom::SpecialFolderPath(int nummer) { return speciale_map(nummer); }

void Mappenboom::keyPressEvent(QKeyEvent* e) {
  volgen_ = false;
  Q_EMIT KeyDown(vb_toetscode(e), vb_shift(e->modifiers()));
  QTreeView::keyPressEvent(e);
}

void Mappenboom::showEvent(QShowEvent* e) {
  QTreeView::showEvent(e);
  if (currentIndex().isValid()) scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
}

void Mappenboom::wheelEvent(QWheelEvent* e) {
  volgen_ = false;
  QTreeView::wheelEvent(e);
}

void Mappenboom::mousePressEvent(QMouseEvent* e) {
  volgen_ = false;
  QTreeView::mousePressEvent(e);
  const QPoint p = e->position().toPoint();
  Q_EMIT MouseDown(vb_knop(e->button()), vb_shift(e->modifiers()), p.x(), p.y());
}

}  // namespace platform
