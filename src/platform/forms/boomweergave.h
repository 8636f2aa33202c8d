#pragma once
// Shows a tree node model (platform/boom.h) in a QTreeView and keeps selection and expansion in
// step both ways; raises the control's events in the system's numbering (key codes, shift states
// and buttons as platform/forms/mappenboom.h gives them; X and Y in twips of the control).
#include <QAbstractItemModel>
#include <QIcon>
#include <QTreeView>

#include <functional>
#include <vector>

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

#include "platform/boom.h"

namespace platform {

class BoomModel : public QAbstractItemModel, public BoomWaarnemer {
  Q_OBJECT
 public:
  // Column 0 shows the caption; further columns show the cells named in `cel_kolommen`.
  BoomModel(Boom* boom, std::vector<int> cel_kolommen, QObject* parent = nullptr);
  ~BoomModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  QModelIndex index_van(const Knoop* k, int kolom = 0) const;
  Knoop* knoop_van(const QModelIndex& i) const;
  // The picture of a row by its image index.
  std::function<QIcon(int image_index)> afbeelding;
  // How a cell's value shows in its column (cell number, value); unset: the value as it stands.
  std::function<std::string(int cel, const std::string& waarde)> celtekst;

  void voor_toevoegen(Knoop* ouder, int index) override;
  void na_toevoegen() override;
  void voor_verwijderen(Knoop* ouder, int eerste, int laatste) override;
  void na_verwijderen() override;
  void gewijzigd(Knoop* knoop) override;
  void voor_herladen() override;
  void na_herladen() override;
  void selectie_gewijzigd(Knoop* knoop) override;
  void uitklappen_gewijzigd(Knoop* knoop) override;

  // Whether any row holds something in cell column `kolom` (1 = the first cell column).
  bool kolom_gevuld(int kolom) const;

 Q_SIGNALS:
  void selectie_van_boom(const QModelIndex& index);
  void uitklappen_van_boom(const QModelIndex& index, bool uitgeklapt);
  // A cell column that no row filled before now holds something, or a reload changed which do.
  void kolommen_gewijzigd();

 private:
  // Notes the cell columns a row fills; only ever from empty to filled until the next reload.
  void cellen_bekijken(const Knoop* k);
  Boom* boom_;
  std::vector<int> cel_kolommen_;
  std::vector<bool> gevuld_;
  Knoop* toevoeg_ouder_ = nullptr;
  int toevoeg_index_ = 0;
};

class BoomWeergave : public QTreeView {
  Q_OBJECT
 public:
  explicit BoomWeergave(QWidget* parent = nullptr, std::vector<int> cel_kolommen = {});
  Boom& boom() { return boom_; }
  BoomModel* model_van_boom() const { return model_; }
  // The row at a point of the view (GetNodeAt), nullptr when none.
  Knoop* GetNodeAt(const QPoint& punt) const;
  // The row at a point given in twips of the control, as the events report it.
  Knoop* GetNodeAt(float x, float y) const;
  // The centre of the current row's visible part (the view's centre without one), brought into
  // sight first; a point of the view as the events report them.
  QPoint rijpunt();

  // The control's events. KeyDown gets the key code by reference: 0 keeps the key from the tree.
  std::function<void(int& keycode, int shift)> KeyDown;
  std::function<void(int button, int shift, float x, float y)> MouseDown;
  std::function<void(int button, int shift, float x, float y)> MouseMove;
  std::function<void()> DblClick;
  // The popup asked from the keyboard (the menu key, Shift+F10) on the current row; x and y in
  // twips of the control, at that row. Unset: those keys are keys like any other.
  std::function<void(int shift, float x, float y)> ContextMenu;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void kolommen_verdelen();
  Boom boom_;
  BoomModel* model_;
  bool volgen_ = false;
};

}  // namespace platform
