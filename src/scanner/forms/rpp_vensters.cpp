/*
 * Builds two windows on top of objects that keep the actual state: one for the network client and
 * one for the control panel. Button clicks are passed on to those objects, and their changes come
 * back through the client's signal or through callbacks that the panel window installs. Each
 * window is made on first use and kept in a slot that empties itself when Qt deletes the window.
 * Text crosses between the CP1252 bytes of the state objects and the Unicode of the widgets on the
 * way.
 */
#include "scanner/forms/rpp_vensters.h"

#include "core/forms/kapties_vertalen.h"
#include "core/haken.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/cp1252.h"
#include "platform/forms/bestandslijst.h"
#include "platform/herstel.h"
#include "scanner/rpp_client.h"
#include "scanner/rpp_paneel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Scanner {
namespace {

// Holds the client window. The static flag makes the clean-up register once, on the first call,
// and the QPointer turns null if the window is deleted elsewhere.
QPointer<frmMain_venster>& client_venster() {
  static QPointer<frmMain_venster> v;
  static const bool herstel = platform::herstel_aanmelden([] {
    delete v.data();
    v = nullptr;
  });
  (void)herstel;
  return v;
}

// The same arrangement for the panel window, which may also go when its parent does; the next
// frm_RPP_tonen then makes a new one.
QPointer<frm_RPP_venster>& paneel_venster() {
  static QPointer<frm_RPP_venster> v;
  static const bool herstel = platform::herstel_aanmelden([] {
    delete v.data();
    v = nullptr;
  });
  (void)herstel;
  return v;
}

QLineEdit* veld(QWidget* ouder, const char* naam) {
  auto* e = new QLineEdit(ouder);
  e->setObjectName(naam);
  return e;
}

QPushButton* knop(QWidget* ouder, const char* naam, const char* tekst) {
  auto* k = new QPushButton(QString::fromUtf8(tekst), ouder);
  k->setObjectName(naam);
  return k;
}

QString tekst(const std::string& bytes) { return platform::cp1252_naar_unicode(bytes); }

}  // namespace

frmMain_venster::frmMain_venster() {
  setObjectName("frmMain");
  setWindowTitle("Form1");
  txtIP = veld(this, "txtIP");
  txtPort = veld(this, "txtPort");
  txtVerstuur = veld(this, "txtVerstuur");
  txtVerstuurExtra = veld(this, "txtVerstuurExtra");
  txtOntvang = veld(this, "txtOntvang");
  txtState = veld(this, "txtState");
  cmdConnect = knop(this, "cmdConnect", "Connect");
  cmdVerbreek = knop(this, "cmdVerbreek", "Verbreek");
  cmdStuur = knop(this, "cmdStuur", "Stuur");
  auto* l = new QGridLayout(this);
  int rij = 0;
  for (auto [label, w] : {std::pair{"IP", txtIP}, {"Poort", txtPort}, {"Verstuur", txtVerstuur},
                          {"Extra", txtVerstuurExtra}, {"Reactie:", txtOntvang}, {"Status", txtState}}) {
    l->addWidget(new QLabel(label, this), rij, 0);
    // The row goes up only after the field is placed. The six fields take rows 0 to 5, which
    // leaves row 6 for the first two buttons and row 7 for the third.
    l->addWidget(w, rij++, 1);
  }
  l->addWidget(cmdConnect, rij, 0);
  l->addWidget(cmdVerbreek, rij, 1);
  l->addWidget(cmdStuur, rij + 1, 1);

  Client& c = frmMain();
  connect(&c, &Client::gewijzigd, this, [this] { bijwerken(); });
  connect(cmdConnect, &QPushButton::clicked, this, [] { frmMain().cmdConnect_Click(); });
  connect(cmdVerbreek, &QPushButton::clicked, this, [] { frmMain().cmdVerbreek_Click(); });
  connect(cmdStuur, &QPushButton::clicked, this, [this] {
    Client& k = frmMain();
    // The client works from its own copies, so both texts are handed over before the send command
    // runs.
    k.txtVerstuur = platform::unicode_naar_cp1252(txtVerstuur->text());
    k.txtVerstuurExtra = platform::unicode_naar_cp1252(txtVerstuurExtra->text());
    k.cmdStuur_Click();
  });
  // The signal reports later changes only, so the fields are filled once by hand.
  bijwerken();
}

void frmMain_venster::bijwerken() {
  const Client& c = frmMain();
  txtIP->setText(tekst(c.txtIP));
  txtPort->setText(tekst(c.txtPort));
  txtVerstuur->setText(tekst(c.txtVerstuur));
  txtVerstuurExtra->setText(tekst(c.txtVerstuurExtra));
  txtOntvang->setText(tekst(c.txtOntvang));
  txtState->setText(tekst(c.txtState));
}

void frmMain_laden() {
  auto& v = client_venster();
  // Made before the client is loaded, so changes during loading already reach the fields.
  if (!v) v = new frmMain_venster;  // never shown
  frmMain().laden();
}

frm_RPP_venster::frm_RPP_venster(QWidget* ouder) : QWidget(ouder, Qt::Window) {
  setObjectName("frm_RPP");
  setWindowTitle("RPP-Online 2.0.3");
  // Closing only hides the window, so frm_RPP_tonen can bring the same one back with its contents.
  setAttribute(Qt::WA_DeleteOnClose, false);
  Paneel& p = frm_RPP();

  auto* hoofd = new QHBoxLayout(this);
  auto* knoppen = new QGridLayout;
  for (int i = 0; i < kKnoppen; ++i) {
    const std::string naam = "Command1_" + std::to_string(i);
    Command1[i] = knop(this, naam.c_str(), knoptekst(i));
    // a button whose command does nothing is shown, disabled
    Command1[i]->setEnabled(knop_heeft_actie(i));
    knoppen->addWidget(Command1[i], i, 0);
    // The index is captured by value; the loop variable is gone by the time a button is clicked.
    connect(Command1[i], &QPushButton::clicked, this, [i] { frm_RPP().Command1_Click(i); });
  }
  Text_resolutie = veld(this, "Text1");
  Text_resolutie->setText("512");
  Text_resolutie->setEnabled(false);
  knoppen->addWidget(Text_resolutie, 6, 1);
  hoofd->addLayout(knoppen);

  auto* rechts = new QVBoxLayout;
  Command2 = knop(this, "Command2", "Start dll");
  rechts->addWidget(Command2);
  auto* frame = new QGroupBox("Netwerknaam RPP machine", this);
  frame->setObjectName("Frame1");
  auto* fl = new QVBoxLayout(frame);
  Text3 = veld(frame, "Text3");
  Command3 = knop(frame, "Command3", "Accepteer ingegeven pad");
  fl->addWidget(Text3);
  fl->addWidget(Command3);
  rechts->addWidget(frame);
  File1 = new platform::Bestandslijst(this);
  File1->setObjectName("File1");
  rechts->addWidget(File1);
  Frame_antwoord = new QGroupBox("Antwoord", this);
  Frame_antwoord->setObjectName("Frame_antwoord");
  auto* al = new QVBoxLayout(Frame_antwoord);
  Label_antwoord = new QLabel(Frame_antwoord);
  Label_antwoord->setObjectName("Label_antwoord");
  al->addWidget(Label_antwoord);
  rechts->addWidget(Frame_antwoord);
  hoofd->addLayout(rechts);

  Text3->setText(tekst(p.Text3));
  // textEdited fires for typing only, not for setText, so filling the field from the panel does
  // not write back to it.
  connect(Text3, &QLineEdit::textEdited, this,
          [this] { frm_RPP().Text3 = platform::unicode_naar_cp1252(Text3->text()); });
  connect(Command2, &QPushButton::clicked, this, [] { frm_RPP().Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] {
    frm_RPP().Command3_Click();
    // The command may change the path, so the field takes over the panel's value afterwards.
    Text3->setText(tekst(frm_RPP().Text3));
  });
  // Both callbacks capture this window and live in the panel, which can outlast it; the destructor
  // has to clear them.
  p.File1_tonen = [this](const std::string& map) {
    File1->setPath(map);
    File1->Refresh();
  };
  p.antwoord_tonen = [this] { Label_antwoord->setText(tekst(frmMain().txtOntvang)); };
  connect(&frmMain(), &Client::gewijzigd, this, [this] { Label_antwoord->setText(tekst(frmMain().txtOntvang)); });
  // Without a stored path the file list stays at its initial folder.
  if (!p.Text3.empty()) File1->setPath(deelpad(p.Text3));
  // Comes last, when all captions that may need translating exist.
  Module1::kapties_vertalen(this, "RPP-Online");
}

frm_RPP_venster::~frm_RPP_venster() {
  // Asked first, so that closing down does not call on a panel that is no longer there.
  if (frm_RPP_bestaat()) {
    frm_RPP().File1_tonen = nullptr;
    frm_RPP().antwoord_tonen = nullptr;
  }
}

// The parent counts only when the window is made; a later call brings the existing one to the
// front under its first parent.
frm_RPP_venster* frm_RPP_tonen(QWidget* ouder) {
  auto& v = paneel_venster();
  if (!v) v = new frm_RPP_venster(ouder);
  v->show();
  v->raise();
  v->activateWindow();
  return v;
}

// Links the menu items to the panel. The two commands for terugrijden go straight to the panel
// object and work without its window.
void rpp_menu_koppelen(Frm_inspectie& inspectie) {
  Frm_inspectie* venster = &inspectie;
  inspectie.menu_koppelen("Mnu_streng_RPP_Menu", [venster] { frm_RPP_tonen(venster); });
  inspectie.menu_koppelen("Mnu_streng_RPP_terugrijden_start", [] { frm_RPP().terugrijden_starten(); });
  inspectie.menu_koppelen("Mnu_streng_RPP_terugrijden_stop", [] { frm_RPP().terugrijden_stoppen(); });
  // Lets code that knows only the hook table load the client.
  Module1::haken().frmMain_laden = [] { frmMain_laden(); };
}

}  // namespace Scanner
