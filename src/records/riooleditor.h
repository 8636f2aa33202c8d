#pragma once
// The pipe editor without its window: the pipe record of one tree node in an editor model, its
// field checks, its saving in place and its template commands. The window frm_riool_data mirrors
// the model and calls these.
#include <string>
#include <vector>

#include "core/registers.h"
#include "records/editormodel.h"

namespace platform {
class Boom;
class Knoop;
}  // namespace platform

namespace records {

// Field numbers of the pipe record shown as a drop-down list of codes.
bool riool_codeveld(int veld);
// Free-text fields: trimmed and padded to their width by their check.
bool riool_tekstveld(int veld);
// The fields that hold a number (lengths, sizes, depths, a clock position).
bool riool_getalveld(int veld);

class Riooleditor {
 public:
  // Opens on the pipe line of node `item_id`. `geopend()` is false when the viewer function
  // refused (message 49) or the node holds no pipe line.
  Riooleditor(platform::Boom& boom, int item_id);

  bool geopend() const { return knoop_ != nullptr; }
  int laatste() const { return laatste_; }
  platform::Knoop* knoop() const { return knoop_; }

  Editormodel model;

  // Checks and corrects field t; `melding` comes back empty exactly when the field passed, else
  // the message has been shown. `opslaan`: the check runs for a save started with OK.
  void combo1_valideren(int t, std::string& melding, bool opslaan);

  // Saves by button `index` (0 OK, 2 Toepassen, 3 "= default"): checks every field, forms the
  // values, writes the record in place and updates the node. On a failed check or write `index`
  // becomes 10 and `fout_veld` names the field to focus (-1 for a write).
  void combo1_opslaan(int& index);
  int fout_veld = -1;

  // Annuleren: the line as read at opening is put back byte for byte when a save wrote it over,
  // and the ID lists as they were; nothing else is written.
  void annuleren();

  // "Vullen met default": a new pipe from the template is appended and gets its node; the window
  // goes on editing its own pipe.
  void vullen_met_default();

  // Where Enter (Shift+Enter with `terug`) moves the focus from field i.
  int volgend_veld(int i, bool terug) const;

  // Clicks on the labels of fields 17, 22 and 23.
  void label_klik(int i);
  // Menu "Gebruikte putnamen": 0 "Niet tonen", 1 "Wel tonen".
  void putnamen_tonen_kiezen(int i);

  void combo0_verversen();
  void combo3_verversen();
  void keuzelijsten_vullen();
  void combo1_codes_naar_tekst();
  void combo1_kleuren();
  void labels_verplicht_kleuren();

  // The template line "*RIOO|" + the fields as stored by "= default"; empty when none.
  static std::string opgeslagen_default();

 private:
  void waarden_uit_regel(const std::string& regel);
  int breedte(int veld) const;
  void afgeleide_velden(int t);
  void zet_verplicht(int veld, bool ja);

  platform::Boom& boom_;
  platform::Knoop* knoop_ = nullptr;
  int laatste_ = 45;
  std::string regel_bij_openen_;
  std::string cel_bij_openen_;
  std::string tekst_bij_openen_;
  Module1::Register riool_ids_kopie_{0, Module1::Register::Vergelijking::getrimd};
  std::vector<std::string> putnamen_kopie_;
  bool putnamen_gekopieerd_ = false;
  bool bestand_heeft_putten_ = false;
};

// What the tree's "Nieuwe streng" asks beyond the editor's "Vullen met default".
struct NieuweStreng {
  // The tree's command: the ID follows from the current pipe (or the template) by the free-ID
  // rule of vrije_id, and the file's video package reference is set under NBN-EN 13508-2.
  bool opdracht = false;
  // A pending template line that comes before the saved and the built-in one.
  std::string sjabloon;
};

// Appends a new pipe built from the template of "= default" (or the built-in one) to the file of
// `ouder` (the file row, or any row keyed to the file) and adds its node under the file row.
// The new pipe gets an ID that no pipe or manhole of the file has. A line that is not the length
// of the version in force is not written ("Foute riool-lengte."). Returns the new node's item
// id, 0 when nothing was appended. The current pipe record is left as it was.
int streng_met_default_toevoegen(platform::Boom& boom, platform::Knoop& ouder, const NieuweStreng& nieuw = {});

// The built-in templates of SUF-RIB 2.0 and 2.1.
std::string ingebouwde_default(bool sufrib21);

}  // namespace records
