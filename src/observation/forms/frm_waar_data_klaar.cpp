// The finishing buttons of the observation window: Klaar, Klaar+foto and their keys.
#include <QElapsedTimer>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>

#include "core/apparaten.h"
#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "observation/fotonaam.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/forms/waar_data_bouwen.h"
#include "observation/klaar.h"
#include "observation/waardata.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

using waar_data_bouwen::bytes;
using waar_data_bouwen::tekst;

// Stores the observation on screen. opgeslagen_ is cleared first and set only when Module1::klaar
// gives neither foto nor gestopt, so foto_reeks can call this method and read the flag afterwards
// to learn whether to go on to the picture.
void frm_waar_data::Command1_Click(int index) {
  opgeslagen_ = false;
  scherm_lezen();
  Module1::Klaarinvoer invoer;
  invoer.index = index;
  for (size_t i = 0; i < 4; ++i) invoer.data[i] = bytes(Text1[i]->text());
  invoer.namen = {bytes(Label1[0]->text()), bytes(Label1[4]->text()), bytes(Label1[5]->text())};
  const auto uitkomst = Module1::klaar(invoer, *wandeling_, scherm_, Module1::waardata().klok, inspectieboom_);
  // The photo run picks its name first and then comes back here with index 0 to store; until then
  // opgeslagen_ stays false.
  if (uitkomst == Module1::Klaaruitkomst::foto) {
    scherm_.focus = Module1::Focus::blijft;
    Command1_KeyUp(1, 70, 2);
    return;
  }
  // What the walk left in scherm_ goes back to the boxes and the window stays open. A photo run
  // that called this ends without a picture.
  if (uitkomst == Module1::Klaaruitkomst::gestopt) {
    scherm_toepassen();
    return;
  }
  opgeslagen_ = true;
  Text1[0]->setText(tekst(Module1::records().waar_afstand.getrimd()));
  Frame12->hide();
  // The code just stored always stands under hotkey "0".
  Module1::waardata().toets_vooraf = "0";
  Label4_MouseUp(2);
  hide();
  Module1::state().waarneming_invoer_bezig = false;
}

void frm_waar_data::Command1_GotFocus(int) {
  Label3->setText(tekst(Module1::schermmelding(44)));
  Label3->setStyleSheet("background-color: rgb(255, 0, 0);");
  // Command1_KeyPress skips a hidden list, so this also decides whether a key typed on the button
  // can choose from List2.
  List2->setVisible(Module1::waardata().putonderdeel_lijst);
}

void frm_waar_data::Command1_LostFocus(int) {
  Label3->setText(tekst(Module1::schermmelding(43)));
  Label3->setStyleSheet("background-color: rgb(0, 255, 0);");
}

// Lets the user choose from List1 and List2 by letter or digit while the focus stays on a
// finishing button. Of the other keys only Ctrl+F, which arrives as character 6, does something:
// it starts the photo run.
void frm_waar_data::Command1_KeyPress(int index, int keyascii, bool alleen_ctrl) {
  const bool letter = (keyascii >= 'A' && keyascii <= 'Z') || (keyascii >= 'a' && keyascii <= 'z');
  const bool cijfer = keyascii >= '0' && keyascii <= '9';
  if (!letter && !cijfer) {
    if (keyascii != 6 || !alleen_ctrl) return;
    ctrl_f_verwerkt_ = true;
    platform::Beep();
    Command1_KeyUp(0, 70, 2);
    return;
  }
  // The first entry from the top that begins with the key (a lower-case key takes either case).
  for (QListWidget* l : {List1, List2}) {
    if (l->isHidden()) continue;
    for (int i = 0; i < l->count(); ++i) {
      const std::string t = bytes(l->item(i)->text());
      if (t.empty()) continue;
      const char c = t[0];
      // For 'a' both "ab" and "Ab" match, the second through tolower; for 'A' only "Ab" does,
      // since tolower gives no capital. The cast keeps tolower defined for bytes above 127.
      if (c != keyascii && std::tolower(static_cast<unsigned char>(c)) != keyascii) continue;
      // Setting the row that is already current changes nothing in Qt, so the selection is dropped
      // first to make the same key select anew.
      if (l->currentRow() == i) l->setCurrentRow(-1);
      l->setCurrentRow(i);
      if (l == List1) List1_Click();
      else List2_Click();
      Command1[static_cast<size_t>(index)]->setFocus();
      // Leaves the inner loop only: the same key then searches the next list too.
      break;
    }
  }
}

void frm_waar_data::Command1_KeyUp(int index, int keycode, int shift) {
  switch (keycode) {
    case 39:
      if (index == 0) Command1[1]->setFocus();
      return;
    case 27:
      // back to the clock picker where it shows, else to the code tree: Esc always leads back
      if (!Command2->isHidden() && Command2->isEnabled() && !Picture1_0->isHidden()) Command2->setFocus();
      else TreeView2->setFocus();
      return;
    case 70:
      // 2 is Ctrl alone; with Shift held as well the value differs and nothing happens.
      // Command1_Click and Command1_KeyPress pass the same pair to get here.
      if (shift == 2) foto_reeks();
      return;
    default: return;
  }
}

// Fixes the photo's name, stores the observation and only then takes the picture. The name must be
// in the record and in Text1[1] before the store, because Command1_Click reads the boxes.
void frm_waar_data::foto_reeks() {
  auto& s = Module1::state();
  auto& rec = Module1::records();
  // Nothing is named, stored or grabbed for a file on a CD or DVD.
  s.schijftype_bestand = platform::schijf_gegevens(s.huidig_inspectiebestand).type;
  if (s.schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
    return;
  }
  if (!platform::map_bestaat(s.fotomap)) {
    std::error_code fout;
    std::filesystem::create_directories(s.fotomap, fout);
    if (fout) {
      platform::MsgBox(platform::pad_als_tekst(s.fotomap) + ": " + fout.message(), platform::vbOKOnly | platform::vbExclamation);
      return;
    }
    // A folder just made holds no photos, so the list and the count start afresh.
    s.foto_lijst.clear();
    s.foto_laatste_nummer = 0;
  }
  // Kept from before the first name is made, to be put back when the user gives up.
  const int nummer_voor = s.foto_laatste_nummer;
  std::string naam;
  std::string bestand;
  for (;;) {
    if (!Module1::fotonaam_bepalen(naam)) return;
    if (!Module1::fotonaam_veilig(naam)) {
      platform::MsgBox(naam + Module1::schermmelding(758), platform::vbOKOnly | platform::vbExclamation);
      return;
    }
    rec.waar_foto = naam;
    Text1[1]->setText(tekst(naam));
    bestand = platform::bestaand_pad(s.fotomap, Module1::bijsnijden(naam) + ".jpg");
    // A free name goes on to the normal store below the loop. The rest of the loop deals with a
    // name whose file exists: overwrite it, choose another number, or stop.
    if (!platform::bestand_bestaat(bestand)) break;
    if (platform::MsgBox(Module1::schermmelding(61) + platform::pad_als_tekst(bestand), platform::vbYesNo) == platform::vbYes) {
      Command1_Click(0);
      if (!opgeslagen_) return;
      if (s.fotokaart_aanwezig) {
        std::string f = rec.waar_foto.str();
        if (Module1::fotonummer_op_overlay(platform::GetSetting("Kartodeel_EN", "frm_DE_algemeen", "layout_DE")) == 1)
          Module1::haken().dataregel_PC_DE_update_foto(f);
        foto_nemen(bestand);
      }
      platform::MsgBox(Module1::schermmelding(63), platform::vbOKOnly);
      return;
    }
    bool ander_nummer = false;
    while (platform::MsgBox(Module1::schermmelding(62), platform::vbYesNo) == platform::vbYes) {
      const std::string antwoord = Module1::bijsnijden(platform::InputBox(Module1::schermmelding(65)));
      if (antwoord.empty()) break;  // Cancel acts as No
      // "12" gives 12; "12a" and "-3" fail the digit test and count as 0, which asks again. At
      // most eight digits are taken, so std::stoi stays within an int.
      const bool geheel = antwoord.find_first_not_of("0123456789") == std::string::npos && antwoord.size() < 9;
      const int n = geheel ? std::stoi(antwoord) : 0;
      if (n >= 1) {
        // The state holds the last number used, so an answer of 12 is kept as 11 before the name
        // is made again.
        s.foto_laatste_nummer = n - 1;
        ander_nummer = true;
        break;
      }
    }
    if (ander_nummer) continue;
    platform::MsgBox(Module1::schermmelding(64), platform::vbOKOnly);
    // The name given is not used: the number stays where it was before.
    s.foto_laatste_nummer = nummer_voor;
    Module1::haken().fotonummering_schrijven(s.fotonummering_soort, nummer_voor);
    return;
  }

  Command1_Click(0);
  if (!opgeslagen_ || !s.fotokaart_aanwezig) return;
  std::string f = rec.waar_foto.str();
  if (s.de_type == 3 &&
      Module1::fotonummer_op_overlay(platform::GetSetting("Kartodeel_EN", "frm_DE_algemeen", "layout_DE")) == 1) {
    Module1::haken().dataregel_PC_DE_update_foto(f);
    rec.waar_foto = f;
  }
  if (platform::GetSetting("Kartodeel_EN", "frm_inspectie", "waarneming_op_digitale_foto", "1") == "0") {
    // With the setting at "0" the grab waits a second while events are still handled, so that the
    // window just hidden can disappear from the screen first.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  foto_nemen(bestand);
}

// A missing photo object and an exception from it end in the same message; the observation stays
// stored, since callers store before they come here.
void frm_waar_data::foto_nemen(const std::string& bestand) {
  auto& foto = Module1::apparaten().objfoto;
  bool gelukt = false;
  if (foto) {
    try {
      std::string naam = bestand;
      int status = 1;  // no question before an existing file is overwritten
      foto->Foto(naam, status);
      gelukt = true;
    } catch (...) {
      gelukt = false;
    }
  }
  if (!gelukt) platform::MsgBox(Module1::schermmelding(73), platform::vbOKOnly);
}
