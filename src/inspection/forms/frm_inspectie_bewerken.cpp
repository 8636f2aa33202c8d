// The tree's commands that add and delete pipes, manholes and observations, and its views: the
// menu items call the window-free commands of Boombewerking.
#include "inspection/boom_bediening.h"
#include "inspection/boombewerking.h"
#include "inspection/forms/frm_inspectie.h"

// Needs boomrijen_ to exist already, because it is dereferenced here; boom_inrichten makes it
// first and calls this as its last step. The callbacks in venster are the way back from the
// commands to the window: they open the edit step for a new row, return the focus to the tree and
// switch on key preview.
void Frm_inspectie::boombewerking_koppelen() {
  boombewerking_ = std::make_shared<Inspectie::Boombewerking>(TreeView1->boom(), *boomrijen_);
  auto& v = boombewerking_->venster;
  v.streng_bewerken = [this](int id) { strenggegevens_bewerken(id); };
  v.put_bewerken = [this](int id) { putgegevens_bewerken(id); };
  v.focus = [this] { TreeView1->setFocus(); };
  // bediening_ is looked up when the callback runs, not here, so it only has to exist by then.
  v.toetsvoorbeeld = [this] { bediening_->KeyPreview = true; };

  // The menu lambdas hold this plain pointer without owning the object: it is valid as long as
  // boombewerking_ keeps this instance, so replacing the instance means linking the menus again.
  Inspectie::Boombewerking* b = boombewerking_.get();
  menu_koppelen("mnu_rapportnaam_nieuwe_streng", [b] { b->mnu_rapportnaam_nieuwe_streng_Click(); });
  menu_koppelen("mnu_rapportnaam_nieuwe_put", [b] { b->mnu_rapportnaam_nieuwe_put_Click(); });
  menu_koppelen("mnu_streng_nieuw", [b] { b->mnu_streng_nieuw_Click(); });
  menu_koppelen("mnu_streng_put_nieuw", [b] { b->mnu_streng_put_nieuw_Click(); });
  menu_koppelen("mnu_rapportnaam_streng_tulpo", [b] { b->mnu_rapportnaam_streng_tulpo_Click(); });
  menu_koppelen("Mnu_streng_verwijder", [this] { Mnu_streng_verwijder_Click(); });
  menu_koppelen("Mnu_put_verwijder_put", [this] { Mnu_put_verwijder_put_Click(); });
  menu_koppelen("Mnu_waarneming_verwijderen", [this] { Mnu_waarneming_verwijderen_Click(); });
  menu_koppelen("Mnu_streng_zoek_straat", [b] { b->Mnu_streng_zoek_straat_Click(); });
  menu_koppelen("Mnu_streng_Toon_alleen_laatste_streng", [b] { b->Mnu_streng_Toon_alleen_laatste_streng_Click(); });
  menu_koppelen("Mnu_streng_Toon_alleen_laatste_10_streng", [b] { b->Mnu_streng_Toon_alleen_laatste_10_streng_Click(); });
  menu_koppelen("Mnu_streng_Toon_alle_strengen", [b] { b->Mnu_streng_Toon_alle_strengen_Click(); });
}

void Frm_inspectie::Mnu_streng_verwijder_Click() { boombewerking_->Mnu_streng_verwijder_Click(); }
void Frm_inspectie::Mnu_put_verwijder_put_Click() { boombewerking_->Mnu_put_verwijder_put_Click(); }
void Frm_inspectie::Mnu_waarneming_verwijderen_Click() { boombewerking_->Mnu_waarneming_verwijderen_Click(); }

// A new pipe or manhole ends with the edit command of the tree's popup on its selected row.
void Frm_inspectie::strenggegevens_bewerken(int item_id) {
  // The edit command takes no id, so the row has to be selected before the call; in the other
  // order the command would work on the row selected earlier.
  TreeView1->boom().SetSelected(item_id);
  bediening_->mnu_streng_bewerken_Click();
}
void Frm_inspectie::putgegevens_bewerken(int item_id) {
  TreeView1->boom().SetSelected(item_id);
  bediening_->mnu_put_bewerk_putgegevens_Click();
}
