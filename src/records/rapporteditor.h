#pragma once
// The header editor without its window: the first line of the open inspection file (*ALGE or
// *ALGB) in an editor model, its field checks, the inspectors list and the template. The window
// Frm_rapport_data mirrors the model and calls these.
#include <string>

#include "records/editormodel.h"

namespace records {

class Rapporteditor {
 public:
  // Reads the header of `huidig_inspectiebestand`; a header of the other standard switches the
  // standard (messages 190, 191). `gelezen()` is false when the file could not be read: the
  // window then opens with empty fields and refuses to write.
  Rapporteditor();

  bool gelezen() const { return gelezen_; }
  int laatste() const { return laatste_; }
  Editormodel model;
  // The check message still pending (empty when the last check passed).
  std::string melding;

  // Checks and corrects field `index`; the message (shown) comes back in `uit`.
  void combo1_valideren(int index, std::string& uit);
  // Saves by button `index` (0 OK, 2 Toepassen, 3 Default); `index` becomes 10 and `fout_veld`
  // the field to focus (-1 for a failed write) when it fails.
  void combo1_opslaan(int& index);
  int fout_veld = -1;

  // Where Enter (Shift+Enter with `terug`) moves from field i after a passed check.
  int volgend_veld(int i, bool terug) const;
  // Double-click on label 5: the inspectors list emptied.
  void inspecteurs_wissen();
  int breedte(int veld) const;

 private:
  void keuzelijsten_vullen();
  void combo1_kleuren();
  void combo1_alge_codes_naar_tekst();
  std::string gekozen_code(int veld) const;

  bool gelezen_ = false;
  int laatste_ = 9;
  std::string eerste_regel_;
};

// The inspectors list as stored: the current code first, then every other non-empty entry of
// the list, each after a TAB; the current code and one TAB when there is no other.
std::string inspecteurs_samenstellen(const std::string& huidig, const std::vector<std::string>& lijst);

}  // namespace records
