#pragma once
// The manhole editor without its window: the *PUT record of one tree node in an editor model, its
// field checks and its saving in place. The window frm_put_data mirrors the model and calls these.
#include <string>
#include <vector>

#include "core/registers.h"
#include "records/editormodel.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace records {

// Manhole fields shown as a drop-down list of codes (field 34, code or value, apart).
bool put_codeveld(int veld);
// Free-text fields: trimmed and padded to their width by their check.
bool put_tekstveld(int veld);
// The fields that hold a number (lengths and widths of access and cover, the cover's level).
bool put_getalveld(int veld);

class Puteditor {
 public:
  // Opens on the manhole line of node `item_id`; `geopend()` is false when the viewer function
  // refused (message 49) or the node holds no manhole line.
  Puteditor(platform::Boom& boom, int item_id);

  bool geopend() const { return knoop_ != nullptr; }
  int laatste() const { return laatste_; }
  platform::Knoop* knoop() const { return knoop_; }
  int breedte(int veld) const;

  Editormodel model;
  // The node names of the file, offered beside field 0 (List1).
  std::vector<std::string> knooppuntnamen;

  void combo1_valideren(int index, std::string& melding, bool opslaan);
  // Saves by button `index` (0 OK, 2 Toepassen, 3 "= default"); `index` becomes 10 and
  // `fout_veld` the field to focus (-1 for a failed write) when it fails.
  void combo1_opslaan(int& index);
  int fout_veld = -1;
  // Annuleren: the line read at opening back byte for byte when a save wrote it over, and the
  // ID list as it was; nothing else is written.
  void annuleren();

  int volgend_veld(int i, bool terug) const;
  void label_klik(int i);
  void combo1_kleuren();
  void combo0_verversen();

  static std::string opgeslagen_default();

 private:
  void waarden_uit_regel(const std::string& regel);
  void keuzelijsten_vullen();
  void combo1_codes_naar_tekst();
  void zet_verplicht(int veld, bool ja);
  std::string code(int veld) const;

  platform::Boom& boom_;
  platform::Knoop* knoop_ = nullptr;
  int laatste_ = 37;
  std::string regel_bij_openen_, cel_bij_openen_, tekst_bij_openen_;
  Module1::Register put_ids_kopie_{0, Module1::Register::Vergelijking::getrimd};
};

// The built-in manhole templates of SUF-RIB 2.0 and 2.1, each a whole *PUT line.
std::string ingebouwde_put_default(bool sufrib21);

// The tree's "Nieuwe put": a new manhole from the template of "= default" (the built-in one of
// the version in force when there is none or its field count belongs to the other version),
// with the ID of the current manhole + "a" made free by vrije_id, appended to the file of `ouder`
// and added as the last row of its file row. Returns the new row's item id, 0 when nothing was
// appended (the user has been told why). The new record is the current manhole record.
int put_met_default_toevoegen(platform::Boom& boom, platform::Knoop& ouder);

}  // namespace records
