// The observation window's parts that follow the code: the code-dependent panel, the pick lists
// with the remark box, and the hotkeys.
#include "platform/deur_beeld.h"
#include "observation/forms/frm_waar_data.h"

#include "core/forms/twips.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sneltoetsen.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "observation/codeboom.h"
#include "observation/codepaneel.h"
#include "observation/forms/waar_data_bouwen.h"
#include "observation/waardata.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>

using waar_data_bouwen::bytes;
using waar_data_bouwen::tekst;

// ---- the code label and its panel ----

void frm_waar_data::label4_zetten(const std::string& code) {
  if (bytes(Label4->text()) == code) return;
  // The controls are read into scherm_ first, because Label4_Change works on that state and
  // scherm_toepassen then writes it back. Without the read, older values would replace what the
  // operator has just entered.
  scherm_lezen();
  scherm_.label4 = code;
  Label4->setText(tekst(code));
  Label4_Change();
  scherm_toepassen();
}

// Runs on the walk's screen state (inside a walk step, or between scherm_lezen and
// scherm_toepassen) and on the controls the walk leaves alone.
void frm_waar_data::Label4_Change() {
  // Marks the change as busy while this call lasts, on the early return too. The destructor puts
  // back the earlier value instead of false, so the nested call further down does not clear the
  // mark while the outer call is still at work.
  struct Bezig {
    bool& vlag;
    bool vorig;
    explicit Bezig(bool& v) : vlag(v), vorig(v) { vlag = true; }
    ~Bezig() { vlag = vorig; }
  } bezig(label4_bezig_);
  auto& s = Module1::state();
  auto& w = Module1::waardata();
  auto& r = Module1::records();
  Module1::Paneelinvoer in;
  in.code = scherm_.label4;
  in.systeem = s.inspectiesysteem;
  in.voegwijdte_systeem = s.voegwijdte_systeem;
  in.methode = r.alg_waarden[4];
  in.knoop1 = r.riool_waarden[3];
  in.knoop2 = r.riool_waarden[5];
  in.materiaal = r.riool_waarden[28];
  in.laatste_kwan1 = w.laatste_kwan1;
  in.laatste_kwan2 = w.laatste_kwan2;
  in.meting_bezig = w.meting_bezig;
  in.box_materiaal = bytes(Text105->text());
  in.box_diameter = bytes(Text101->text());
  in.box_verbinding = bytes(Text103->text());
  // The choices are made here at once from a snapshot of the inputs. The steps below carry them
  // out, so a code or label replaced on the way does not change b.
  const Module1::Paneelbesluit b = Module1::paneel_bepalen(in);
  if (b.niets) return;

  if (b.foto != Module1::Stilstaand::geen) still_laden(b.foto == Module1::Stilstaand::exact);
  if (b.voegwijdte_initialiseren) voegwijdte_initialiseren();
  auto standaard = [this](bool rijen) {
    Frame4->show();
    for (QWidget* c : std::initializer_list<QWidget*>{Label1011, Label1012, Label1013, Text1014, Text1015, Text1016})
      c->setVisible(rijen);
  };
  using P = Module1::Voegpaneel;
  switch (b.paneel) {
    case P::ongewijzigd: break;
    case P::dicht:
      Frame4->hide();
      Frame3->hide();
      break;
    case P::standaard: standaard(false); break;
    case P::standaard_frame10_uit:
      Frame10->hide();
      standaard(false);
      break;
    case P::standaard_rijen: standaard(true); break;
    case P::laser:
      Frame10->hide();
      Frame3->show();
      break;
    case P::laser_frame3: Frame3->show(); break;
    case P::laser_hoek:
      Frame3->show();
      Frame10->move(Command7->x(), Command7->y() + Command7->height() + twips_naar_pixels(25));
      Frame3->resize(Frame3->width(), twips_naar_pixels(5000));
      Frame10->show();
      break;
  }
  if (b.list2_verbergen) scherm_.list2 = false;
  if (b.q1) scherm_.q[0] = *b.q1;
  if (b.q2) scherm_.q[1] = *b.q2;
  if (b.frame5_tonen) scherm_.frame5 = true;
  if (!b.code_vervangen.empty()) {
    s.waarnemingscode = b.code_vervangen;
    int k = 0;
    wandeling_->TreeView2_KeyUp(k, 0);
  }
  // After the code is shown again, which fills the boxes from its node.
  if (b.meet1) scherm_.meet[0] = *b.meet1;
  if (b.meet2) scherm_.meet[1] = *b.meet2;
  // Taken after meet1 and meet2 are applied, so the record gets the values the decision asked for
  // and not the ones that came with the node.
  if (b.kwan_overnemen) {
    r.waar_kwan1 = scherm_.meet[0];
    r.waar_kwan2 = scherm_.meet[1];
  }
  // The nested run takes the new label through the whole decision, and the comparison stops it
  // once the label already holds the text asked for. Since it finishes first, the beep,
  // instruction and lists of this outer run are applied last.
  if (!b.label4.empty() && scherm_.label4 != b.label4) {
    scherm_.label4 = b.label4;
    Label4_Change();
  }
  if (b.piep) platform::Beep();

  if (!b.instructie.empty()) {
    Label3->setText(tekst(b.instructie));
    Label3->setStyleSheet("background-color: #ff0000");
  }
  if (b.list1_verbergen) List1->hide();
  if (b.putonderdeel) putonderdeel_kiezen(b.putonderdeel);
  if (!b.lijst.empty()) list1_vullen(b.lijst);
  if (b.knoopreferentie) {
    Text2->setText(tekst(*b.knoopreferentie));
    scherm_.opmerking = *b.knoopreferentie;
    scherm_.meet[0] = *b.knoopreferentie;
    scherm_.q[0] = *b.knoopreferentie;
  }
  if (b.list1_maten) list1_maten();
}

// The still of the joint beside the program; `exact` only under its own lower-case name.
void frm_waar_data::still_laden(bool exact) {
  const std::string pad = exact ? platform::pad_samenvoegen(platform::programmamap(), "voeg.jpg")
                                : Module1::programmabestand("voeg.jpg");
  if (!platform::bestand_bestaat(pad)) return;
  std::string melding;
  Image1->setPixmap(QPixmap::fromImage(platform::beeld_lezen(pad, melding)));
  if (!melding.empty()) platform::MsgBox(melding, platform::vbOKOnly | platform::vbExclamation);
  image1_goedzetten();
}

// Picks the first row of List2 that begins with the given letter and handles it as a click, so the
// record follows. When no row matches, the selection, the record and the list's visibility stay as
// they are.
void frm_waar_data::putonderdeel_kiezen(char deel) {
  for (int i = 0; i < List2->count(); ++i) {
    if (bytes(List2->item(i)->text()).substr(0, 1) != std::string(1, deel)) continue;
    List2->clearSelection();
    List2->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    List2_Click();
    // Set along with the show() below, so that scherm_toepassen does not hide the list again from
    // an older state.
    scherm_.list2 = true;
    List2->show();
    return;
  }
}

// Fits List1's height to its rows and puts its lower edge level with the tree's height: a tree of
// 600 pixels and a list of 200 give y 400. The resize must come first, since the move uses the new
// height.
void frm_waar_data::list1_maten() {
  const double W = pixels_naar_twips(QFontMetrics(font()).height());
  List1->resize(List1->width(), twips_naar_pixels(Module1::list1_hoogte(List1->count(), W)));
  List1->move(List1->x(), TreeView2->height() - List1->height());
  lijsten_vrijhouden();
}

// ---- pick lists and the remark ----

void frm_waar_data::list1_vullen(const std::string& tabel) {
  List1->clear();
  for (const auto& rij : frm_bestanden::lijst(tabel))
    List1->addItem(tekst(frm_bestanden::taalcel(rij, Module1::state().taal)));
  // as wide as its longest choice, so that no choice is cut
  const int breed = List1->sizeHintForColumn(0) + 2 * List1->frameWidth() + List1->verticalScrollBar()->sizeHint().width();
  // The width can grow but not shrink. With a longest choice of 180 pixels, a frame of 1 and a
  // scroll bar of 17, breed is 199: a list 150 wide becomes 199 and one of 250 stays 250.
  List1->resize(std::max(List1->width(), breed), List1->height());
  List1->show();
}

void frm_waar_data::list2_vullen() {
  List2->clear();
  for (const auto& t : Module1::putonderdelen_lijst()) List2->addItem(tekst(t));
  List2->show();
}

// Keeps the chosen characteristic in waar_kar3 and sets the position that belongs to it. Position
// 1 matters later: klaar turns it into "A" in waar_aan_de_voeg.
void frm_waar_data::List1_Click() {
  const int rij = List1->currentRow();
  if (rij < 0) return;
  const auto k = Module1::kenmerk_kiezen(bytes(List1->item(rij)->text()), rij, Module1::state().waarnemingscode);
  Module1::records().waar_kar3 = k.kar3;
  scherm_.positie = k.aan_de_voeg ? 1 : 0;
  Option1[k.aan_de_voeg ? 1 : 0]->setChecked(true);
  TreeView2->setFocus();
}

// 46 is the Delete key. It undoes the choice in the list and in the record together; the position
// set by List1_Click stays.
void frm_waar_data::List1_KeyDown(int keycode) {
  if (keycode != 46) return;
  List1->setCurrentRow(-1);
  List1->clearSelection();
  Module1::records().waar_kar3 = "";
}

// The record keeps just the first character of the row. klaar refuses a code beginning with "D"
// while this field is empty.
void frm_waar_data::List2_Click() {
  if (QListWidgetItem* item = List2->currentItem())
    Module1::records().waar_putonderdeel = bytes(item->text()).substr(0, 1);
}

// The finishing button after Enter in a list or the remark: never a disabled "Klaar+foto".
void frm_waar_data::klaar_focus() {
  const bool foto = Module1::klaar_focus_voor(Module1::state().waarnemingscode) == Module1::Focus::klaar_foto;
  (foto && Command1[1]->isEnabled() ? Command1[1] : Command1[0])->setFocus();
}

void frm_waar_data::List2_KeyPress(int keyascii) {
  if (keyascii == 13 && Command1[0]->isEnabled()) klaar_focus();
}

void frm_waar_data::List3_Click() {
  if (QListWidgetItem* item = List3->currentItem()) Text2->setText(Text2->text() + item->text());
  List3->hide();
}

void frm_waar_data::Text2_DblClick() {
  List3->move(Frame2->x(), List3->y());
  List3->resize(List3->width(), static_cast<int>(Module1::list3_hoogte(Frame2->y(), Image1->height())));
  List3->move(List3->x(), Frame2->y() - List3->height());
  List3->hide();
  List3->show();
}

void frm_waar_data::Text2_GotFocus() { Text2->setSelection(0, static_cast<int>(Text2->text().size())); }

void frm_waar_data::Text2_KeyUp(int keycode) {
  // Enter in a filled remark also enables a disabled Command1[0]. An empty remark or a hidden
  // button leaves everything as it was.
  if (keycode != 13 || Command1[0]->isHidden() || Text2->text().isEmpty()) return;
  Command1[0]->setEnabled(true);
  klaar_focus();
}

// ---- hotkeys ----

void frm_waar_data::laad_sneltoetsen() {
  const auto gelezen = Module1::sneltoetsenbestand_lezen();
  if (!gelezen.melding.empty()) platform::MsgBox(gelezen.melding, platform::vbOKOnly);
  // An empty file has not even its first line.
  if (gelezen.leeg)
    platform::MsgBox(Module1::schermmelding(565) + platform::pad_als_tekst(Module1::sneltoetsenbestand()) +
                         Module1::schermmelding(1027), platform::vbOKOnly);
}

void frm_waar_data::Form_KeyUp(int& keycode, int shift) {
  // 2 is Ctrl alone; Ctrl with Shift gives 3 and is left alone. keycode is a reference, because
  // toets_vooraf_bekijken tests afterwards whether it has become 0.
  if (shift != 2) return;
  scherm_lezen();
  wandeling_->sneltoets_spelen(keycode);
  scherm_toepassen();
}

void frm_waar_data::code_intypen(const std::string& code) {
  show();
  // The walk has to start empty and at the root; a code left from before would otherwise count as
  // the beginning of the new one.
  Module1::state().waarnemingscode.clear();
  TreeView2->setCurrentItem(knoop(Module1::kWortelsleutel));
  for (const char c : code) {
    // The cast keeps bytes above 127 positive. "BAJ" is sent as 66, 65 and 74, one after another
    // through the tree's own key handler.
    int k = static_cast<unsigned char>(c);
    TreeView2_KeyUp(k, 0);
  }
  QApplication::processEvents();
  if (!Picture1_0->isHidden()) Command2->setFocus();
}

// Looks at a key release before its control does; returning true keeps the release from that
// control. Widgets of other windows, and releases while KeyPreview is off, pass untouched.
bool frm_waar_data::toets_vooraf_bekijken(QObject* o, QEvent* e) {
  if (!KeyPreview || e->type() != QEvent::KeyRelease) return false;
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || (w != this && !isAncestorOf(w))) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // A held key can send repeated releases; skipping those makes a hotkey play once.
  if (k->isAutoRepeat()) return false;
  int keycode = toetscode(k);
  if (keycode < 0) return false;
  const Qt::KeyboardModifiers m = k->modifiers();
  const int shift = (m & Qt::ShiftModifier ? 1 : 0) + (m & Qt::ControlModifier ? 2 : 0) + (m & Qt::AltModifier ? 4 : 0);
  Form_KeyUp(keycode, shift);
  return keycode == 0;  // a played hotkey reaches no control
}

void frm_waar_data::Label4_MouseUp(int button) {
  if (button != 2) return;
  auto& w = Module1::waardata();
  // A key put ready in toets_vooraf is used once and cleared, and no prompt appears. Otherwise the
  // operator is asked, and the answer is put in capitals.
  const bool vooraf = !w.toets_vooraf.empty();
  std::string toets;
  if (vooraf) {
    toets = w.toets_vooraf;
    w.toets_vooraf.clear();
  } else {
    toets = platform::cp1252_hoofdletters(platform::InputBox(Module1::schermmelding(566)));
  }
  // A cancelled prompt stores nothing: a row without a key could never be played.
  if (toets.empty()) return;
  if (!Module1::sneltoets_toewijzen(Module1::bijsnijden(bytes(Label4->text())), toets)) {
    // Klaar's own key is simply not kept when the table is full.
    if (vooraf) return;
    if (platform::MsgBox(Module1::schermmelding(567), platform::vbYesNo) == platform::vbYes)
      Module1::sneltoetsen_wissen();
  }
  // The argument is true when the operator typed the key, so a key put ready beforehand does not
  // bring up the memory-only message.
  sneltoetsen_bewaren(!vooraf);
}

void frm_waar_data::mnu_sneltoetsen_Click() {
  std::string overzicht = Module1::schermmelding(42) + "\r";
  std::vector<std::string> items;
  const auto lijst = Module1::sneltoetsen_in_gebruik();
  for (const auto& t : lijst) {
    overzicht += t.toets + ": =  " + t.code + "\r";
    items.push_back(t.toets + ": " + t.code);
  }
  Module1::haken().sneltoetsenlijst_zetten(items);
  platform::MsgBox(overzicht, platform::vbOKOnly);
  if (lijst.empty()) return;
  if (platform::MsgBox(Module1::schermmelding(45), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes) return;
  Module1::sneltoetsen_wissen();
  sneltoetsen_bewaren(false);
}

// Hotkeys that stay in memory are reported at most once per window, and only after the operator's
// own assignment. A write error is reported on each attempt.
void frm_waar_data::sneltoetsen_bewaren(bool door_bediener) {
  std::string melding;
  switch (Module1::sneltoetsen_opslaan(melding)) {
    case Module1::Sneltoetsopslag::geschreven: return;
    case Module1::Sneltoetsopslag::alleen_geheugen:
      if (door_bediener && !cd_gemeld_) {
        cd_gemeld_ = true;
        platform::MsgBox(Module1::schermmelding(427), platform::vbOKOnly | platform::vbInformation);
      }
      return;
    case Module1::Sneltoetsopslag::fout: platform::MsgBox(melding, platform::vbOKOnly | platform::vbExclamation); return;
  }
}
