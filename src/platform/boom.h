#pragma once
// The inspection tree's node model: rows with a caption, numbered cells (cell 1000 holds the line
// key and the line), an item id, pictures and a selection. Logic that walks the tree takes this
// model, so it runs without a screen; a Qt view shows it (forms/boomweergave.h).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class Boom;

class Knoop {
 public:
  Knoop() = default;
  Knoop(const Knoop&) = delete;
  Knoop& operator=(const Knoop&) = delete;
  std::string Text;
  int ImageIndex = 0;
  int SelectedIndex = 0;
  int StateIndex = 0;

  int ItemId() const { return id_; }
  Knoop* Parent() const { return ouder_; }
  int Count() const { return static_cast<int>(kinderen_.size()); }
  // Child by 0-based index; nullptr outside the range.
  Knoop* Item(int index) const;
  // Position among its parent's children (0-based).
  int Index() const;

  const std::string& Cells(int kolom) const;
  void SetCell(int kolom, std::string waarde);
  // Cell 1000 as a beginning that many rows share, held once by the tree (`Boom::gedeeld`), and
  // the row's own rest: the rows of a file keep their file's part of it once. Cells(1000) reads
  // it whole, as any other.
  void SetCell1000(const std::string* begin, std::string rest);
  // The parts of cell 1000 as they are held, without making it whole: the shared beginning
  // (none when the row holds the cell whole) and the rest (then the whole cell).
  const std::string* Cel1000Begin() const { return cel1000_begin_; }
  const std::string& Cel1000Rest() const { return cel1000_; }
  void SetText(std::string tekst);

  bool Expanded() const { return uitgeklapt_; }
  void SetExpanded(bool ja);
  bool Hidden() const { return verborgen_; }
  void SetHidden(bool ja);
  bool Selected() const;
  void SetSelected(bool ja);

  // Adds a new last child and returns its item id.
  int Add(std::string caption, int count = 0, int image = 0, int selected_image = 0, int state = 0);
  // Removes this row and its children from the tree.
  void Delete();
  void DeleteChildren();
  // Captions from the top row down, joined by "\".
  std::string Path() const;
  // Grid row: position among the rows shown (every ancestor expanded, none hidden); -1 when not shown.
  int GetRow() const;

 private:
  friend class Boom;
  Boom* boom_ = nullptr;
  int id_ = 0;
  Knoop* ouder_ = nullptr;
  std::vector<Knoop*> kinderen_;
  // Cell 1000, which every row of a file carries, apart from the few others: a row costs no node
  // for it. A reference to it, as to any cell, holds while the row lives. With a beginning it is
  // that beginning and then `cel1000_`, made whole the first time it is read.
  mutable std::string cel1000_;
  mutable const std::string* cel1000_begin_ = nullptr;
  // Cell 1, the film mark of every pipe row that has one ("Video"): no node either.
  std::string cel1_;
  // The other cells, which most rows have none of: made with the first.
  std::unique_ptr<std::map<int, std::string>> cellen_;
  bool uitgeklapt_ = false;
  bool verborgen_ = false;
};

// Told of every change, so that a view can follow.
class BoomWaarnemer {
 public:
  virtual ~BoomWaarnemer() = default;
  virtual void voor_toevoegen(Knoop* ouder, int index) = 0;
  virtual void na_toevoegen() = 0;
  virtual void voor_verwijderen(Knoop* ouder, int eerste, int laatste) = 0;
  virtual void na_verwijderen() = 0;
  virtual void gewijzigd(Knoop* knoop) = 0;
  virtual void voor_herladen() = 0;
  virtual void na_herladen() = 0;
  virtual void selectie_gewijzigd(Knoop* knoop) = 0;
  virtual void uitklappen_gewijzigd(Knoop* knoop) = 0;
};

class Boom {
 public:
  Boom();
  ~Boom();
  Boom(const Boom&) = delete;
  Boom& operator=(const Boom&) = delete;

  // Adds a top row (the file row) and returns its item id.
  int Add(std::string caption, int count = 0, int image = 0, int selected_image = 0, int state = 0);
  int TopCount() const { return static_cast<int>(wortels_.size()); }
  Knoop* Top(int index) const;

  // Item id of the selected row, 0 when none. Setting it raises OnSelectCell for that row.
  int Selected() const { return geselecteerd_; }
  void SetSelected(int item_id);
  Knoop* ExtractNode(int item_id) const;
  Knoop* GetNodeAtRow(int rij) const;
  int Count() const { return aantal_; }

  void Clear();
  // Between BeginUpdate and EndUpdate the view is told once, at the end.
  void BeginUpdate();
  void EndUpdate();
  bool bijwerken_bezig() const { return bijwerken_ > 0; }

  // Raised when a row is selected (by the user or by setting Selected), with its grid row.
  std::function<void(int rij)> OnSelectCell;

  void waarnemer_instellen(BoomWaarnemer* w) { waarnemer_ = w; }

  // A text the tree holds as long as it lives, once however often it is asked for: the shared
  // beginning of rows' cells 1000.
  const std::string* gedeeld(std::string_view tekst);

 private:
  friend class Knoop;
  Knoop* nieuw(Knoop* ouder, std::string caption, int image, int selected_image, int state);
  void verwijder(Knoop* k);
  void vergeet(Knoop* k);
  const std::vector<Knoop*>& rijen() const;
  void rijen_vervallen() { rijen_geldig_ = false; }

  // Before the rows, so that it outlives them.
  std::unordered_set<std::string> gedeeld_;
  std::vector<Knoop*> wortels_;
  // The rows by item id, made since the tree was last cleared: slot id - eerste_id_, empty once
  // the row is deleted. Item ids are handed out in turn and never again.
  std::vector<std::unique_ptr<Knoop>> knopen_;
  int eerste_id_ = 1;
  int aantal_ = 0;
  int volgend_id_ = 1;
  int geselecteerd_ = 0;
  int bijwerken_ = 0;
  BoomWaarnemer* waarnemer_ = nullptr;
  mutable std::vector<Knoop*> rijen_;
  mutable std::unordered_map<const Knoop*, int> rijnummers_;
  mutable bool rijen_geldig_ = false;
};

}  // namespace platform
