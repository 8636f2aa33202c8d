/*
 * Turns key presses, focus changes, mouse presses and pointer moves in the inspection tree into
 * selections, popup menus, editor calls and an explanation panel. Rows are told apart by the key
 * in their cell 1000, and the popup after a right press follows from the row that ends up
 * selected, not directly from the pointer. The handlers share Module1::state(), the tree's
 * selection and rijen_.geladen_rij. While waarneming_invoer_bezig is set, a key, a press or the
 * focus reaching the tree puts the selection back on geselecteerde_rij and goes no further. The
 * window's callbacks in venster are optional: each is tested before it is called.
 */
#include "inspection/boom_bediening.h"

#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include "core/haken.h"
#include "core/inspectiebestand.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "inspection/apparaten.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/integriteit.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "inspection/toelichting.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

namespace Inspectie {

namespace {

// Disabled from the first right press in exam mode on.
constexpr const char* kExamenUit[] = {
    "Mnu_streng_gegevensblok_naar_DE", "Mnu_streng_gegevensnaarDE", "mnu_streng_helling",
    "mnu_streng_klap_in",              "mnu_streng_nieuw",          "mnu_streng_put_nieuw",
    "Mnu_streng_verwijder",            "Mnu_streng_terugrijden",    "mnu_waarneming_klap_in",
    "mnu_waarneming_kavorint",         "mnu_waarneming_kavorint_maatregel_bepalen",
    "mnu_waarneming_terugrijden",      "mnu_waarneming_Waarneming_op_scherm"};

constexpr const char* kNieuweStreng = "mnu_rapportnaam_nieuwe_streng";

// An empty deel counts as not found. std::string::find would report it at position 0, so with no
// file open every row would pass for the file row.
bool bevat(const std::string& tekst, const std::string& deel) {
  return !deel.empty() && tekst.find(deel) != std::string::npos;
}

}  // namespace

// The kind read from the key goes before the caption, so a pipe whose caption happens to equal the
// file name still gets the pipe menu. An empty result makes popup() open nothing.
std::string toetspopup(const platform::Knoop& node, const std::string& open_bestand) {
  switch (knoopsoort(node.Cells(1000))) {
    case Knoopsoort::waarneming: return "mnu_waarneming";
    case Knoopsoort::streng: return "mnu_streng";
    case Knoopsoort::put: return "Mnu_put";
    default: break;
  }
  // The file row by its caption.
  if (platform::cp1252_hoofdletters(node.Text) == platform::cp1252_hoofdletters(open_bestand)) return "mnu_rapportnaam";
  return {};
}

// The viewer function has its own menus and does not look at exam mode. In the other functions
// exam mode withholds only the file popup; pipes, manholes and observations keep theirs.
std::string muispopup(const platform::Knoop& node, bool kijkfunctie, bool examenmodus, const std::string& open_bestand) {
  const std::string& cel = node.Cells(1000);
  const Knoopsoort soort = knoopsoort(cel);
  if (kijkfunctie) {
    switch (soort) {
      case Knoopsoort::streng: return "mnu_streng_kavorint";
      // The key is trimmed and both sides are put in capitals, so a path that differs only in
      // letter case still matches.
      case Knoopsoort::waarneming: return "mnu_waarneming_kavorint";
      case Knoopsoort::put: return {};  // a manhole gets no popup in the viewer function
      default: break;
    }
    // Every row's key begins with the file's path: a row of no other kind gets the file popup.
    if (bevat(platform::cp1252_hoofdletters(Module1::bijsnijden(cel)), platform::cp1252_hoofdletters(open_bestand)))
      return "mnu_rapportnaam";
    return {};
  }
  switch (soort) {
    case Knoopsoort::streng: return "mnu_streng";
    case Knoopsoort::put: return "Mnu_put";
    case Knoopsoort::waarneming: return "mnu_waarneming";
    default: break;
  }
  // Here the path must occur in the key in its exact letter case, unlike in the viewer function
  // above.
  if (!examenmodus && bevat(cel, open_bestand)) return "mnu_rapportnaam";
  return {};
}

// Both arguments are kept as references, so the tree and the row handler must outlive this object.
Boombediening::Boombediening(platform::Boom& boom, Boomrijen& rijen) : boom_(boom), rijen_(rijen) {}

// Gives nullptr when the selected id has no row; callers test for that before using the result.
platform::Knoop* Boombediening::geselecteerd() const { return boom_.ExtractNode(boom_.Selected()); }

void Boombediening::bewerkte_rij_terugzetten() { boom_.SetSelected(Module1::state().geselecteerde_rij); }

void Boombediening::popup(const std::string& menu, Popupplek plek) {
  if (!menu.empty() && venster.popup) venster.popup(menu, plek);
}

void Boombediening::inschakelen(const std::string& item, bool aan) {
  if (venster.menu_inschakelen) venster.menu_inschakelen(item, aan);
}

void Boombediening::gegevensblok(platform::Knoop* node, const char* layout) {
  Module1::haken().gegevensblok_naar_de(node, layout);
}

void Boombediening::toets(int& keycode, int shift) {
  if (KeyPreview && venster.Form_KeyDown) venster.Form_KeyDown(keycode, shift);
  if (keycode != 0) TreeView1_KeyDown(keycode, shift);
}

void Boombediening::TreeView1_KeyDown(int& keycode, int shift) {
  auto& s = Module1::state();
  if (s.waarneming_invoer_bezig) {
    bewerkte_rij_terugzetten();
    return;
  }
  standtijd_waarneming = geheel_lezen("standtijd_waarneming");
  platform::Knoop* node = geselecteerd();
  if (keycode == kToetsSpatie) {
    platform::Beep();  // the tree receives the key too
    return;
  }
  // Without a selected row no other key acts.
  if (!node) return;
  switch (keycode) {
    case kToetsF7:
    case kToetsF6: {
      // Written even when the block of this row was the last one; the record stays as it was.
      const std::string vorige = s.laatste_de_gegevens;
      s.laatste_de_gegevens.clear();
      gegevensblok(node, keycode == kToetsF7 ? "layout_DE" : "layout_Z1");
      s.laatste_de_gegevens = vorige;
      return;
    }
    case kToetsF5:
      if (venster.start_toets && venster.start_toets(node)) return;
      break;
    case kToetsF4:
      if (venster.eind_toets && venster.eind_toets(node)) return;
      break;
    default: break;
  }
  // Any non-zero shift value passes. The key code is cleared before the popup opens, because
  // popup() returns only once the menu is closed.
  if (shift != 0 && keycode == kToetsRechts) {
    keycode = 0;
    popup(toetspopup(*node, s.huidig_inspectiebestand), Popupplek::boom_midden);
  }
}

void Boombediening::TreeView1_GotFocus() {
  if (Module1::state().waarneming_invoer_bezig) {
    bewerkte_rij_terugzetten();
    return;
  }
  if (!invoer_loopt) KeyPreview = true;
}

// With key preview off, toets() no longer offers keys to Form_KeyDown. The focus coming back or a
// press in the tree turns it on again.
void Boombediening::TreeView1_LostFocus() {
  KeyPreview = false;
  paneel_verbergen();
}

// Clearing toelichting_bezig lets TreeView1_MouseMove explain rows again after a press, since it
// returns at once while the flag is set. Both assignments come before the entry test, so they also
// hold for a press that is refused.
bool Boombediening::drukken() {
  KeyPreview = true;
  toelichting_bezig = false;
  if (Module1::state().waarneming_invoer_bezig) {
    bewerkte_rij_terugzetten();
    return false;
  }
  return true;
}

// A left press does not use x and y: it restores the selection from geladen_rij, where 0 means
// that no row is loaded. rechts() relies on this to settle the selection.
void Boombediening::TreeView1_MouseDown(int button, int shift, float x, float y) {
  if (!drukken()) return;
  if (button == kKnopLinks) {
    // Back to the row loaded last, or to the file row; a row that no longer exists selects nothing.
    if (rijen_.geladen_rij != 0) {
      if (boom_.ExtractNode(rijen_.geladen_rij)) boom_.SetSelected(rijen_.geladen_rij);
    } else if (platform::Knoop* bestand = boom_.GetNodeAtRow(0)) {
      boom_.SetSelected(bestand->ItemId());
    }
    return;
  }
  if (button == kKnopRechts) rechts(shift, x, y, Popupplek::muis);
}

void Boombediening::toetsmenu(int shift, float x, float y) {
  if (drukken()) rechts(shift, x, y, Popupplek::rij);
}

// The order matters: the row under the pointer is loaded first, the left press then fixes the
// selection, and only then is the popup chosen from the selected row.
void Boombediening::rechts(int shift, float x, float y, Popupplek plek) {
  auto& s = Module1::state();
  const bool kijken = Module1::kijkfunctie();
  platform::Knoop* onder = venster.GetNodeAt ? venster.GetNodeAt(x, y) : nullptr;
  // With geladen_rij at 0, a right press beside the rows in the viewer function falls back to the
  // file row. In the other functions the row loaded before stays the target.
  if (kijken) rijen_.geladen_rij = 0;
  if (onder) rijen_.TreeView1_NodeClick(onder);
  if (!kijken && s.examenmodus)
    for (const char* item : kExamenUit) inschakelen(item, false);
  TreeView1_MouseDown(kKnopLinks, shift, x, y);
  // The viewer function takes "Nieuwe streng" of the file popup away; the inspecting function
  // gives it back.
  inschakelen(kNieuweStreng, !kijken);
  // An empty tree, or nothing selected: no popup.
  if (platform::Knoop* node = geselecteerd()) popup(muispopup(*node, kijken, s.examenmodus, s.huidig_inspectiebestand), plek);
}

void Boombediening::preview(bool aan) { Module1::fotokaart_voorbeeld(aan, "objfoto.preview: "); }

// Gives nullptr after a message in the viewer function, and without one when nothing is selected
// or the row is of another kind. The quick check runs before the selection is read.
platform::Knoop* Boombediening::bewerkbare_rij(Knoopsoort soort) {
  if (Module1::kijkfunctie()) {
    platform::MsgBox(Module1::schermmelding(49), platform::vbOKOnly);
    return nullptr;
  }
  controle_snel();
  platform::Knoop* node = geselecteerd();
  return node && knoopsoort(node->Cells(1000)) == soort ? node : nullptr;
}

// When the id no longer has a row after the editor, nothing is reloaded and only the focus
// returns. Otherwise laatste_de_gegevens gets the row's key after its block is sent, so it names
// the block just written.
void Boombediening::na_bewerken(int id, bool streng) {
  auto& s = Module1::state();
  // The editor may have changed the tree; the row is looked up again.
  platform::Knoop* node = boom_.ExtractNode(id);
  if (node) {
    if (streng) boom_.SetSelected(id);
    s.waarnemingen_geladen = false;
    gegevensblok(node, "layout_DE");
    s.laatste_de_gegevens = node->Cells(1000);
    if (streng) controle_snel();
    rijen_.TreeView1_NodeClick(node);
  }
  if (venster.focus) venster.focus();
}

void Boombediening::mnu_streng_bewerken_Click() {
  platform::Knoop* node = bewerkbare_rij(Knoopsoort::streng);
  if (!node) return;
  const int id = node->ItemId();
  // Read once before the editor opens, so that switching the preview off and on again stays a
  // pair, whatever the editor does to the state.
  const bool foto = Module1::state().fotokaart_aanwezig;
  if (foto) preview(false);
  controle_snel();
  if (venster.riooleditor) venster.riooleditor(id);
  controle_snel();
  na_bewerken(id, true);
  if (foto) {
    preview(true);
    // One second for the card's picture to come back, the window handling its events meanwhile.
    QElapsedTimer klok;
    klok.start();
    while (klok.elapsed() < 1000) {
      // Handling events here can enter the tree's handlers again during the wait, so no row
      // pointer obtained earlier may be used after this loop.
      if (venster.gebeurtenissen) venster.gebeurtenissen();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (venster.focus) venster.focus();
}

// Unlike the pipe command, this one turns the preview back on before the row is reloaded and does
// not wait for the picture. Passing false to na_bewerken leaves out the reselection and the second
// quick check.
void Boombediening::mnu_put_bewerk_putgegevens_Click() {
  platform::Knoop* node = bewerkbare_rij(Knoopsoort::put);
  if (!node) return;
  const int id = node->ItemId();
  const bool foto = Module1::state().fotokaart_aanwezig;
  if (foto) preview(false);
  if (venster.puteditor) venster.puteditor(id);
  if (foto) preview(true);
  na_bewerken(id, false);
}

// Changes to the fields of paneel reach the screen only through this call, and that includes
// hiding it.
void Boombediening::paneel_tonen() {
  if (venster.paneel_tonen) venster.paneel_tonen();
}

void Boombediening::paneel_verbergen() {
  paneel.zichtbaar = false;
  paneel_tonen();
}

namespace {
// A measure that is not installed counts as 0. For the tree's height this makes the lower limit in
// TreeView1_MouseMove -200, so the panel stays hidden.
double meten(const std::function<double(const std::string&)>& maat, const std::string& tekst) {
  return maat ? maat(tekst) : 0;
}
double lezen(const std::function<double()>& maat) { return maat ? maat() : 0; }
}  // namespace

void Boombediening::TreeView1_MouseMove(int, int, float x, float y) {
  // Explaining a *RIOO row lets window events run, which can deliver another pointer move; the
  // flag makes that nested call return.
  if (toelichting_bezig) return;
  // Only the band of the tree that holds the row texts is explained.
  if (x < 500 || x > 2500 || y < 200 || y > lezen(venster.boom_hoogte) - 200) {
    paneel_verbergen();
    return;
  }
  platform::Knoop* rij = venster.GetNodeAt ? venster.GetNodeAt(x, y) : nullptr;
  if (!rij) {
    paneel_verbergen();
    toelichting_bezig = false;
    return;
  }
  paneel.zichtbaar = true;
  paneel_tonen();
  const std::string cel = rij->Cells(1000);
  // A row without a line leaves the panel as it was.
  if (cel.size() <= Module1::kSleutelLengte) {
    toelichting_bezig = false;
    return;
  }
  const std::string regel = cel.substr(Module1::kSleutelLengte);
  toelichting_bezig = true;
  // A line without a separator is its own tag, because find then gives npos. Every tag but the
  // four tested next is tried as an observation.
  const std::string tag = regel.substr(0, regel.find('|'));
  if (tag == "*PUT" || tag == "$PUT" || tag == "*RIOO" || tag == "$RIOO") rij_toelichten(*rij, regel, y);
  else waarneming_toelichten(*rij, regel, y);
  toelichting_bezig = false;
}

void Boombediening::rij_toelichten(platform::Knoop& rij, const std::string& regel, float y) {
  auto& s = Module1::state();
  const auto& r = Module1::records();
  const std::string tag = regel.substr(0, regel.find('|'));
  const bool put = tag == "*PUT" || tag == "$PUT";
  const bool levend = tag[0] == '*';
  if (levend) {
    // The video of the current record, not of the row under the pointer.
    if (s.examenmodus) s.opname_bestand = put ? r.put_waarden[17] : r.riool_waarden[23];
    if (venster.ToolTipText)
      venster.ToolTipText(rij.Selected() && s.inspecteren_actief ? Module1::schermmelding(67) : std::string());
  } else if (venster.ToolTipText) {
    venster.ToolTipText({});
  }
  paneel.tekst = rijtoelichting(regel);
  paneel.label_hoogte = meten(venster.tekst_hoogte, paneel.tekst);
  paneel.label_links = 150;
  paneel.label_boven = 250;
  // With the default label width of 2655 the panel becomes 2955 wide, 150 on either side of the
  // label. A label 1000 high gives a panel of 250 + 1000 + 50 = 1300.
  paneel.breedte = paneel.label_breedte + 300;
  paneel.hoogte = paneel.label_boven + paneel.label_hoogte + 50;
  paneel.kleur = put ? kKleurPut : kKleurStreng;
  paneel.links = lezen(venster.boom_breedte) - paneel.breedte;
  paneel.zichtbaar = true;
  if (tag != "*RIOO") {
    // The panel moves along only if it fits below the pointer. With a tree 6000 high and a panel
    // of 1300, y 4000 leaves 1750 and the panel moves; y 4500 leaves 1250 and it keeps its former
    // top.
    if (lezen(venster.boom_hoogte) - 250 - y > paneel.hoogte) paneel.boven = lezen(venster.container_boven) + y + 100;
    paneel_tonen();
    return;
  }
  paneel_tonen();
  // The events may change the tree, so rij must not be used after this call; what follows needs
  // only y and the panel.
  if (venster.gebeurtenissen) venster.gebeurtenissen();
  const double boven = lezen(venster.container_boven) + y + 150;
  const double container = lezen(venster.container_hoogte);
  // Without enough room below, the panel is put against the container's lower edge: container
  // 7000, panel 1300 and boven 6000 leave 1000, so the top becomes 5700.
  paneel.boven = container - boven < paneel.hoogte ? container - paneel.hoogte : boven;
  paneel_tonen();
}

void Boombediening::waarneming_toelichten(platform::Knoop& rij, const std::string& regel, float y) {
  auto& s = Module1::state();
  if (venster.ToolTipText) venster.ToolTipText({});
  const Waarnemingtoelichting t = waarnemingtoelichting(rij.Text, regel);
  // TreeView1_MouseMove has already shown the panel by now, so it stays visible with its previous
  // text.
  if (!t.getoond) return;
  paneel.kleur = kKleurWaarneming;
  paneel.tekst = t.tekst;
  // The label wraps a long remark: up to two more lines.
  double hoogte = meten(venster.tekst_hoogte, t.tekst);
  const double breedte = meten(venster.tekst_breedte, t.opmerking);
  const double regelhoogte = meten(venster.tekst_hoogte, t.opmerking);
  const double label = paneel.label_breedte;
  // With a label 2655 wide, a remark of 3000 adds one line height and one of 6000 adds two. A
  // remark exactly as wide as the label already counts as wrapping.
  if (breedte >= label && breedte <= 2 * label) hoogte += regelhoogte;
  else if (breedte > 2 * label && breedte <= 3 * label) hoogte += 2 * regelhoogte;
  paneel.label_hoogte = hoogte;
  paneel.breedte = paneel.label_breedte + 300;
  // label_boven is not set here: it is 360 by default and 250 once a pipe or manhole row has been
  // explained.
  paneel.hoogte = paneel.label_boven + hoogte + 50;
  if (lezen(venster.boom_hoogte) - 250 - y > paneel.hoogte) paneel.boven = lezen(venster.container_boven) + y + 100;
  paneel.links = lezen(venster.boom_breedte) - paneel.breedte;
  paneel_tonen();
  if (!t.foto.empty()) {
    if (const auto sleutel = Module1::regel_sleutel_lezen(rij.Cells(1000))) {
      // The photo folder follows from the path in the row's own key, and must be in s.fotomap
      // before foto_zetten receives it.
      s.fotomap = Module1::bestand_basis(sleutel->pad);
      Module1::fotomap_zoeken(s.fotomap);
      Module1::haken().foto_zetten(t.foto, s.fotomap);
    }
  }
}

// Folds only the direct children of the file row. That row itself is left as it is, and deeper
// rows keep their own state for when their parent is opened again.
void Boombediening::mnu_streng_klap_in_Click() {
  platform::Knoop* bestand = boom_.GetNodeAtRow(0);
  if (!bestand) return;
  for (int i = 0; i < bestand->Count(); ++i) bestand->Item(i)->SetExpanded(false);
}

}  // namespace Inspectie
