/*
 * Shows the one-to-one report of a manhole and prints it. The menu command loads the report of the
 * selected tree node before it shows the window, because activation draws whatever is loaded at
 * that moment. Form_Load fills the sheet state of Rapport::putblad() and the output of
 * Rapport::uitvoer(), both shared with code outside the window; sheet_tekenen draws on Picture1
 * and Command4_Click puts the whole report in Picture2. Since the output target is shared,
 * sheet_tekenen points it at Picture1 again on every draw, and the destructor clears it when it
 * still points into this window.
 */
#include "reports/forms/frm_tekst_put.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "core/apparaten.h"
#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/forms/open_venster.h"
#include "platform/forms/tekenbox.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "reports/forms/bladvenster.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/putrapport.h"
#include "reports/uitvoer.h"

namespace {

constexpr int kGeenPut = 53;
const char* const kAppTekstPut = "Kartodeel_EN";
const char* const kSectieTekstPut = "frm_tekst";
const char* const kMargeSleutelsTekstPut[3] = {"1 op 1 marge links/rechts", "1 op 1 marge boven", "1 op 1 marge onder"};
const char* const kVenster = "frm_tekst_put";

int px_tekst_put(double twips) { return twips_naar_pixels(twips); }

// The window deletes itself on closing and the QPointer then becomes null, so geladen_putblad
// gives null from that moment.
QPointer<frm_tekst_put>& open_tekst_put() { return platform::open_venster<frm_tekst_put>(); }

// The sheet's margin as this window reads it (it shows and saves none): a text beginning with a
// character above "9" counts as 0; the layout takes anything else it cannot use as 2.5.
std::string marge(const char* sleutel) {
  // The cast makes bytes from 0x80 up count as above "9" instead of as negative numbers. "abc"
  // gives "0", while "-1", "3" and an empty text pass unchanged to the layout.
  const std::string w = platform::GetSetting(kAppTekstPut, kSectieTekstPut, sleutel, "2.5");
  return !w.empty() && static_cast<unsigned char>(w[0]) > '9' ? std::string("0") : w;
}

}  // namespace

frm_tekst_put::frm_tekst_put(Frm_inspectie* inspectie, QWidget* parent) : QWidget(parent), inspectie_(inspectie) {
  setObjectName(kVenster);
  setWindowTitle("Kavorint tekst put");
  setAttribute(Qt::WA_DeleteOnClose);
  venster_ = std::make_unique<Rapport::Bladvenster<frm_tekst_put>>(*this);
  bouwen();
  setGeometry(px_tekst_put(885), px_tekst_put(1515), px_tekst_put(9450), px_tekst_put(7095));
  Form_Load();
}

// The drawing surfaces go with the window, so the shared output may not keep pointing at one of
// them; a target set elsewhere is left alone.
frm_tekst_put::~frm_tekst_put() {
  Module1::foto_preview(true, kVenster, true);
  auto& u = Rapport::uitvoer();
  if (u.uitvoer_object == &Picture1->vlak() || u.uitvoer_object == &Picture2->vlak()) u.uitvoer_object = nullptr;
}

void frm_tekst_put::bouwen() {
  // Default background: the manhole sheet's picture is not white.
  Rapport::bladbesturing_bouwen(*this, platform::RGB(240, 240, 240));
  Picture3 = new QWidget(this);
  Picture3->setObjectName("Picture3");
  Picture3->setGeometry(px_tekst_put(840), px_tekst_put(2760), px_tekst_put(2655), px_tekst_put(975));
  const char* vinkjes[2] = {"Alle rapporten printen", "Ook fotobladen printen"};
  for (int i = 0; i < 2; ++i) {
    Check1[i] = new QCheckBox(QString::fromLatin1(vinkjes[i]), Picture3);
    Check1[i]->setObjectName(QString("Check1_%1").arg(i));
    Check1[i]->setGeometry(px_tekst_put(120), px_tekst_put(120 + 300 * i), px_tekst_put(2400), px_tekst_put(255));
  }
  // the options as wide as their captions in the language shown
  auto* kolom = new QVBoxLayout(Picture3);
  // The layout takes over the places of the two ticks, and its size hint gives Form_Resize the
  // size of Picture3.
  kolom->setContentsMargins(px_tekst_put(120), px_tekst_put(120), px_tekst_put(120), 0);
  for (QCheckBox* c : Check1) kolom->addWidget(c);
}

void frm_tekst_put::Fotobladen_Click() { Rapport::fotobladen_tonen(); }

// Must run after bouwen, because it uses both picture boxes. geladen_ is set last, so that a
// resize arriving earlier draws nothing.
void frm_tekst_put::Form_Load() {
  auto& sb = Rapport::putblad();
  Module1::kapties_vertalen(this, "Kavorint tekst put");
  sb.marge_lr_invoer = marge(kMargeSleutelsTekstPut[0]);
  sb.marge_boven_invoer = marge(kMargeSleutelsTekstPut[1]);
  sb.marge_onder_invoer = marge(kMargeSleutelsTekstPut[2]);
  Picture1->move(0, 0);
  auto& v1 = Picture1->vlak();
  auto& v2 = Picture2->vlak();
  // A substitute registered for Arial counts as having it. Without either, both boxes keep their
  // own font and size.
  if (QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive) ||
      !QFont::substitutes(QStringLiteral("Arial")).isEmpty()) {
    v2.FontName("Arial");
    v2.FontSize(9);
    v1.FontName("Arial");
    v1.FontSize(9 - 2);
  }
  // Read back from Picture2 rather than fixed at 9, so it also holds when Arial was not found.
  sb.schermfont_grootte = v2.FontSize();
  auto& u = Rapport::uitvoer();
  u.uitvoer_object = &v1;
  u.uitvoer_soort = "S";
  sb.bladfactor = 1;
  geladen_ = true;
}

// With gegevens false the manhole's data text is left out and only the frame and the drawing are
// made, which is what a resize uses.
void frm_tekst_put::sheet_tekenen(bool gegevens) {
  auto& sb = Rapport::putblad();
  const Rapport::Schermtekening lopende_afdruk(sb);
  auto& u = Rapport::uitvoer();
  auto& v = Picture1->vlak();
  u.uitvoer_object = &v;
  u.uitvoer_soort = "S";
  // The screen's drawing in the screen's font and places, also while or after a print ran: the
  // printer's font and size are the printed page's alone.
  u.uitvoer_naar = "scherm";
  // Taken again on every draw, because Form_Resize changes the height of Picture1.
  sb.picture1_schaalhoogte = v.ScaleHeight();
  Rapport::vasten(sb);
  Rapport::teken_putten(sb);
  if (gegevens) Rapport::tekstrapport_put(sb);
  Picture1->update();
}

void frm_tekst_put::Command1_Click() { sheet_tekenen(true); }

// Picture1 gets 69% of the height, so 414 of 600 pixels, and Picture3 goes directly beneath it.
// Nothing happens before Form_Load is done or below 500 twips.
void frm_tekst_put::Form_Resize() {
  if (!geladen_ || height() < px_tekst_put(500)) return;
  Picture1->resize(Picture1->width(), static_cast<int>(0.69 * height()));
  if (!Rapport::bladindeling(*this)) return;
  sheet_tekenen(false);
  Picture3->setGeometry(Picture1->x(), Picture1->height(), Picture3->sizeHint().width(), Picture3->sizeHint().height());
}

void frm_tekst_put::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Form_Resize();
}

void frm_tekst_put::Form_Activate() {
  actief_ = true;
  Rapport::activeren(*this, rpp_verborgen_);
  Module1::foto_preview(false, kVenster);
  Command1_Click();
}

void frm_tekst_put::Form_Deactivate() {
  actief_ = false;
  Rapport::deactiveren(*this, rpp_verborgen_);
  Module1::foto_preview(true, kVenster);
}

void frm_tekst_put::scherm2() { Rapport::voorbeeld_openen(*this, px_tekst_put(voorbeeld_hoogte)); }

// Besides clearing the preview away, the redraw makes Picture1 the output target again.
void frm_tekst_put::Picture2_Click() {
  Rapport::voorbeeld_sluiten(*this);
  Command1_Click();
}

void frm_tekst_put::VScroll3_Change() {
  if (Rapport::voorbeeld_schuiven(*this)) Picture2_Click();
}

Rapport::Strengboom frm_tekst_put::strengboom() { return Rapport::inspectieboom(inspectie_); }

// Accepts a manhole node or a direct child of one: it climbs one level at most and otherwise does
// nothing. Observations not yet read are read first, so that loading and evaluating find them
// under the node.
void frm_tekst_put::geselecteerde_put_evalueren() {
  const Rapport::Strengboom b = strengboom();
  if (!b.boom) return;
  platform::Knoop* k = b.boom->ExtractNode(b.boom->Selected());
  if (k && k->Cells(1000).find("*PUT") == std::string::npos) k = k->Parent();
  if (!k || k->Cells(1000).find("*PUT") == std::string::npos) return;
  if (k->Count() == 0 && b.lees_waarnemingen_in) b.lees_waarnemingen_in(k);
  Rapport::putrapport_laden(k);
  Rapport::motor::evalueren_zonder_schrijven(k);
}

void frm_tekst_put::Command4_Click() {
  auto& u = Rapport::uitvoer();
  try {
    geselecteerde_put_evalueren();
    u.uitvoer_naar = "scherm";
    Rapport::putrapport_tekenen(Rapport::putblad(), *venster_);
    Picture2->update();
  } catch (const std::exception& e) {
    // The state is put back before the message appears: output to Picture1, busy sign off, preview
    // closed and the sheet redrawn.
    u.uitvoer_naar = "scherm";
    u.uitvoer_object = &Picture1->vlak();
    venster_->zandloper(false);
    Picture2_Click();
    platform::MsgBox(Module1::schermmelding(907) + ": " + e.what(), platform::vbOKOnly);
  }
}

void frm_tekst_put::Command2_Click() {
  const bool alle = Check1[0]->isChecked();
  // The choice between one and all manholes is fixed before printing starts. The photo sheet tick
  // and the tree are only looked up when the second function is called.
  Rapport::printen(*this, alle, [this] { geselecteerde_put_evalueren(); }, [this, alle] {
    Rapport::putrapport_afdrukken(Rapport::putblad(), *venster_, alle, Check1[1]->isChecked(), strengboom());
  });
}

void frm_tekst_put::Command6_Click(int index) {
  // Only index 1 steps forward; any other value steps back. The menu command is handed over to
  // load and show the manhole.
  Rapport::stappen(*this, inspectie_, index == 1, Rapport::putstap, Rapport::mnu_rapportage_inspectierapport_put_Click);
}

void frm_tekst_put::tonen() {
  Rapport::vooraan(*this);
  // Activation draws the sheet; a window that already was active gets no new activation, so
  // it draws the object now loaded itself.
  if (actief_) Command1_Click();
  else Form_Activate();
}

void frm_tekst_put::in_venstergebied(QMdiSubWindow* sub) { Rapport::activering_volgen(*this, sub, actief_); }

bool frm_tekst_put::event(QEvent* e) {
  Rapport::activering_volgen(*this, e, actief_, geladen_);
  return QWidget::event(e);
}

void frm_tekst_put::closeEvent(QCloseEvent* e) {
  // The destructor makes the same call again, for a window that is destroyed without being closed.
  Module1::foto_preview(true, kVenster, true);
  Module1::state().opgestart = false;
  QWidget::closeEvent(e);
}

namespace Rapport {

frm_tekst_put* geladen_putblad() { return open_tekst_put().data(); }

void mnu_rapportage_inspectierapport_put_Click(Frm_inspectie& inspectie) {
  if (!inspectie.TreeView1) return;
  platform::Boom& boom = inspectie.TreeView1->boom();
  platform::Knoop* gekozen = boom.ExtractNode(boom.Selected());
  // Only a loaded report reaches the sheet. The stil outcome ends without a message, the other two
  // tell the user why nothing is shown.
  switch (putrapport_laden(gekozen)) {
    case Strengkeuze::geladen: break;
    case Strengkeuze::stil: return;
    case Strengkeuze::geen_streng:
      platform::MsgBox(Module1::schermmelding(kGeenPut), platform::vbOKOnly);
      return;
    case Strengkeuze::geen_bestand:
      platform::MsgBox(bestand_onleesbaar(gekozen), platform::vbOKOnly);
      return;
  }
  putblad_laden(inspectie).tonen();
}

frm_tekst_put& putblad_laden(Frm_inspectie& inspectie) { return in_venstergebied_laden(open_tekst_put(), inspectie); }

void putrapport_koppelen(Frm_inspectie& inspectie) {
  // The menu action keeps a reference, so the inspection window must live as long as the action
  // can be called.
  inspectie.menu_koppelen("mnu_rapportage_inspectierapport_put",
                          [&inspectie] { mnu_rapportage_inspectierapport_put_Click(inspectie); });
}

}  // namespace Rapport
