/*
 * Keeps a tree of rows in which the tree owns the nodes by item id, while rows hold plain pointers
 * to their parent and children. Changes made through the methods are told to the observer, except
 * during an update, when one reload at its end stands for them. Adding, removing, hiding or
 * expanding a row only marks the list of shown rows as stale; it is built again when a row number
 * is next needed. Trees enter a shared list when made and leave it when destroyed, both under one
 * lock.
 */
#include "platform/boom.h"
#include "platform/bomen.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {
const std::string kLeeg;
}

Knoop* Knoop::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return kinderen_[static_cast<size_t>(index)];
}

// A row without a parent is sought among the top rows. The search is linear, so asking it of each
// row in a long list adds up.
int Knoop::Index() const {
  const auto& broers = ouder_ ? ouder_->kinderen_ : boom_->wortels_;
  const auto it = std::find(broers.begin(), broers.end(), this);
  return it == broers.end() ? -1 : static_cast<int>(it - broers.begin());
}

const std::string& Knoop::Cells(int kolom) const {
  if (kolom == 1000) {
    // The beginning is put in front once and its pointer dropped, so a second read finds the cell
    // whole and does not add it again. Beginning "a|" with rest "b" becomes "a|b". The read
    // changes the row, though the method is const.
    if (cel1000_begin_) {
      cel1000_.insert(0, *cel1000_begin_);
      cel1000_begin_ = nullptr;
    }
    return cel1000_;
  }
  if (kolom == 1) return cel1_;
  if (!cellen_) return kLeeg;
  const auto it = cellen_->find(kolom);
  return it == cellen_->end() ? kLeeg : it->second;
}

void Knoop::SetCell(int kolom, std::string waarde) {
  // An empty cell reads as one never set, so it keeps no entry: every row of a pipe without a
  // film sets its cell 1 empty.
  if (kolom == 1000) cel1000_begin_ = nullptr;
  // Swapped with a fresh string, since clear() may keep the memory of the old text.
  if (kolom == 1000 && waarde.empty()) std::string().swap(cel1000_);
  else if (kolom == 1000) cel1000_ = std::move(waarde);
  else if (kolom == 1) cel1_ = std::move(waarde);
  else if (waarde.empty()) {
    if (cellen_) cellen_->erase(kolom);
  } else {
    if (!cellen_) cellen_ = std::make_unique<std::map<int, std::string>>();
    (*cellen_)[kolom] = std::move(waarde);
  }
  if (boom_->waarnemer_ && !boom_->bijwerken_bezig()) boom_->waarnemer_->gewijzigd(this);
}

void Knoop::SetCell1000(const std::string* begin, std::string rest) {
  cel1000_begin_ = begin;
  cel1000_ = std::move(rest);
  if (boom_->waarnemer_ && !boom_->bijwerken_bezig()) boom_->waarnemer_->gewijzigd(this);
}

void Knoop::SetText(std::string tekst) {
  Text = std::move(tekst);
  if (boom_->waarnemer_ && !boom_->bijwerken_bezig()) boom_->waarnemer_->gewijzigd(this);
}

void Knoop::SetExpanded(bool ja) {
  if (uitgeklapt_ == ja) return;
  uitgeklapt_ = ja;
  boom_->rijen_vervallen();
  if (boom_->waarnemer_ && !boom_->bijwerken_bezig()) boom_->waarnemer_->uitklappen_gewijzigd(this);
}

void Knoop::SetHidden(bool ja) {
  if (verborgen_ == ja) return;
  verborgen_ = ja;
  boom_->rijen_vervallen();
  if (boom_->waarnemer_ && !boom_->bijwerken_bezig()) boom_->waarnemer_->gewijzigd(this);
}

bool Knoop::Selected() const { return boom_->geselecteerd_ == id_; }

void Knoop::SetSelected(bool ja) {
  if (ja)
    boom_->SetSelected(id_);
  else if (Selected())
    boom_->SetSelected(0);
}

int Knoop::Add(std::string caption, int, int image, int selected_image, int state) {
  return boom_->nieuw(this, std::move(caption), image, selected_image, state)->id_;
}

void Knoop::Delete() { boom_->verwijder(this); }

void Knoop::DeleteChildren() {
  if (kinderen_.empty()) return;
  const bool melden = boom_->waarnemer_ && !boom_->bijwerken_bezig();
  if (melden) boom_->waarnemer_->voor_verwijderen(this, 0, Count() - 1);
  // The list is emptied before the children are destroyed, so this row holds no pointers to rows
  // that are gone.
  auto kinderen = std::move(kinderen_);
  kinderen_.clear();
  for (Knoop* k : kinderen) boom_->vergeet(k);
  boom_->rijen_vervallen();
  if (melden) boom_->waarnemer_->na_verwijderen();
}

std::string Knoop::Path() const {
  std::string p = Text;
  for (const Knoop* o = ouder_; o; o = o->ouder_) p = o->Text + "\\" + p;
  return p;
}

int Knoop::GetRow() const {
  // Called for its effect: it refills rijnummers_ when the shown rows are stale.
  boom_->rijen();
  const auto it = boom_->rijnummers_.find(this);
  return it == boom_->rijnummers_.end() ? -1 : it->second;
}

namespace {
std::mutex& bomen_slot() {
  static std::mutex m;
  return m;
}
std::vector<Boom*>& bomen() {
  static std::vector<Boom*> v;
  return v;
}
}  // namespace

Boom::Boom() {
  const std::lock_guard<std::mutex> slot(bomen_slot());
  bomen().push_back(this);
}

Boom::~Boom() {
  const std::lock_guard<std::mutex> slot(bomen_slot());
  std::erase(bomen(), this);
}

void bomen_doorlopen(const std::function<void(Boom&)>& doe) {
  std::vector<Boom*> nu;
  {
    const std::lock_guard<std::mutex> slot(bomen_slot());
    // Copied under the lock and walked without it, so that `doe` can make a tree, which takes the
    // same lock. A tree in the copy has to live until its turn.
    nu = bomen();
  }
  for (Boom* b : nu) doe(*b);
}

int Boom::Add(std::string caption, int, int image, int selected_image, int state) {
  return nieuw(nullptr, std::move(caption), image, selected_image, state)->id_;
}

// The address stays good as more texts are added: an unordered_set that grows rearranges its
// buckets but does not move its elements.
const std::string* Boom::gedeeld(std::string_view tekst) { return &*gedeeld_.insert(std::string(tekst)).first; }

Knoop* Boom::Top(int index) const {
  if (index < 0 || index >= TopCount()) return nullptr;
  return wortels_[static_cast<size_t>(index)];
}

// Each id handed out goes with one push onto knopen_, which keeps a row's slot equal to its id
// less eerste_id_.
Knoop* Boom::nieuw(Knoop* ouder, std::string caption, int image, int selected_image, int state) {
  auto k = std::make_unique<Knoop>();
  k->boom_ = this;
  k->id_ = volgend_id_++;
  k->ouder_ = ouder;
  k->Text = std::move(caption);
  k->ImageIndex = image;
  k->SelectedIndex = selected_image;
  k->StateIndex = state;
  Knoop* ruw = k.get();
  auto& broers = ouder ? ouder->kinderen_ : wortels_;
  const bool melden = waarnemer_ && !bijwerken_bezig();
  // Told before the row is in, with the place it will take: below a parent with three children
  // that is index 3.
  if (melden) waarnemer_->voor_toevoegen(ouder, static_cast<int>(broers.size()));
  broers.push_back(ruw);
  knopen_.push_back(std::move(k));
  ++aantal_;
  rijen_vervallen();
  if (melden) waarnemer_->na_toevoegen();
  return ruw;
}

// Destroys a row and all below it, children first, as the list of them goes with the row. The
// callers have already taken the row out of its parent's list. A selection on a destroyed row
// falls back to 0 without a call to the observer.
void Boom::vergeet(Knoop* k) {
  for (Knoop* kind : k->kinderen_) vergeet(kind);
  if (geselecteerd_ == k->id_) geselecteerd_ = 0;
  if (k->id_ >= eerste_id_) {
    knopen_[static_cast<size_t>(k->id_ - eerste_id_)].reset();
    --aantal_;
  }
}

void Boom::verwijder(Knoop* k) {
  auto& broers = k->ouder_ ? k->ouder_->kinderen_ : wortels_;
  const auto it = std::find(broers.begin(), broers.end(), k);
  if (it == broers.end()) return;
  const int index = static_cast<int>(it - broers.begin());
  const bool melden = waarnemer_ && !bijwerken_bezig();
  if (melden) waarnemer_->voor_verwijderen(k->ouder_, index, index);
  broers.erase(it);
  vergeet(k);
  rijen_vervallen();
  if (melden) waarnemer_->na_verwijderen();
}

// An id without a living row clears the selection, and OnSelectCell is then not raised. Choosing
// the row already selected raises it again. A row below a collapsed one is passed on as -1.
void Boom::SetSelected(int item_id) {
  Knoop* k = ExtractNode(item_id);
  geselecteerd_ = k ? item_id : 0;
  if (waarnemer_ && !bijwerken_bezig()) waarnemer_->selectie_gewijzigd(k);
  if (k && OnSelectCell) OnSelectCell(k->GetRow());
}

// Null for a deleted row, whose slot is empty, and for ids from before the last Clear.
Knoop* Boom::ExtractNode(int item_id) const {
  if (item_id < eerste_id_ || item_id - eerste_id_ >= static_cast<int>(knopen_.size())) return nullptr;
  return knopen_[static_cast<size_t>(item_id - eerste_id_)].get();
}

const std::vector<Knoop*>& Boom::rijen() const {
  if (rijen_geldig_) return rijen_;
  rijen_.clear();
  rijnummers_.clear();
  // depth first, children only below expanded rows
  std::vector<Knoop*> stapel(wortels_.rbegin(), wortels_.rend());
  // Rows go on the stack last first, so the first comes off next. Top rows A and B, with A
  // expanded over A1 and A2, give A, A1, A2, B as rows 0 to 3.
  while (!stapel.empty()) {
    Knoop* k = stapel.back();
    stapel.pop_back();
    // Skipped before its children are stacked, so a hidden row hides all below it, expanded or
    // not.
    if (k->verborgen_) continue;
    rijnummers_[k] = static_cast<int>(rijen_.size());
    rijen_.push_back(k);
    if (k->uitgeklapt_) stapel.insert(stapel.end(), k->kinderen_.rbegin(), k->kinderen_.rend());
  }
  rijen_geldig_ = true;
  return rijen_;
}

Knoop* Boom::GetNodeAtRow(int rij) const {
  const auto& r = rijen();
  if (rij < 0 || rij >= static_cast<int>(r.size())) return nullptr;
  return r[static_cast<size_t>(rij)];
}

void Boom::Clear() {
  const bool melden = waarnemer_ && !bijwerken_bezig();
  if (melden) waarnemer_->voor_herladen();
  wortels_.clear();
  knopen_.clear();
  // Ids count on after a clear: when rows 1 to 10 are gone, the next is 11 and takes slot 0.
  eerste_id_ = volgend_id_;
  aantal_ = 0;
  geselecteerd_ = 0;
  rijen_vervallen();
  if (melden) waarnemer_->na_herladen();
}

// Pairs may be nested; only the outermost one reaches the observer.
void Boom::BeginUpdate() {
  if (bijwerken_++ == 0 && waarnemer_) waarnemer_->voor_herladen();
}

void Boom::EndUpdate() {
  if (bijwerken_ == 0) return;
  if (--bijwerken_ == 0 && waarnemer_) {
    waarnemer_->na_herladen();
    // Selection changes made during the update were not told, so the final one is passed on after
    // the reload.
    waarnemer_->selectie_gewijzigd(ExtractNode(geselecteerd_));
  }
}

}  // namespace platform
