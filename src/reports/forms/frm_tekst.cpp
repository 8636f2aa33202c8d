/*
 * Shows the inspection report of one pipe as a sheet, with a larger preview and the options for
 * printing. The menu command at the end loads the selected pipe into the shared
 * Rapport::strengblad() and only then opens the window; Form_Load() adds the stored margins and
 * fonts. Drawing, preview and printing share that sheet state and Rapport::uitvoer(), so the
 * drawing methods set their output target first. geladen_ holds back drawing on resize until
 * loading is done, and actief_ tells whether an activation has already drawn the sheet.
 */
#include "reports/forms/frm_tekst.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

#include "core/apparaten.h"
#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "reports/forms/bladvenster.h"
#include "reports/forms/frm_fotoblad.h"
#include "platform/dialogs.h"
#include "platform/forms/open_venster.h"
#include "platform/forms/tekenbox.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "reports/strengblad.h"
#include "reports/uitvoer.h"

namespace {

// Message numbers for Module1::schermmelding().
constexpr int kGeenStreng = 53;
constexpr int kVasteSchaal = 161;
constexpr int kVasteStappen = 162;
const char* const kAppTekst = "Kartodeel_EN";
const char* const kSectieTekst = "frm_tekst";
// The photo edges are stored under the section frm_fotoblad, not under this window's own section.
const char* const kFotoSectie = "frm_fotoblad";
// The order is that of Text9 and of margevariabele(): left/right, top, bottom. Changing one of the
// three alone would store a margin under another's key.
const char* const kMargeSleutelsTekst[3] = {"1 op 1 marge links/rechts", "1 op 1 marge boven", "1 op 1 marge onder"};
// The order is that of the Text8 boxes: top, bottom, left, right.
const char* const kFotoSleutels[4] = {"marge_boven", "marge_onder", "marge_links", "marge_rechts"};

int px_tekst(double twips) { return twips_naar_pixels(twips); }

QPointer<frm_tekst>& open_tekst() { return platform::open_venster<frm_tekst>(); }

// "Arial" counts as installed when the font it is mapped to is.
bool arial_aanwezig() {
  const QStringList families = QFontDatabase::families();
  if (families.contains(QStringLiteral("Arial"), Qt::CaseInsensitive)) return true;
  for (const QString& naam : QFont::substitutes(QStringLiteral("Arial")))
    if (families.contains(naam, Qt::CaseInsensitive)) return true;
  return false;
}

// Index 0 is left/right, 1 is top and anything else is bottom, so callers must check the range
// themselves, as Text9_Change() does.
std::string& margevariabele(int index) {
  auto& sb = Rapport::strengblad();
  return index == 0 ? sb.marge_lr_invoer : index == 1 ? sb.marge_boven_invoer : sb.marge_onder_invoer;
}

}  // namespace

frm_tekst::frm_tekst(Frm_inspectie* inspectie, QWidget* parent) : QWidget(parent), inspectie_(inspectie) {
  setObjectName("frm_tekst");
  setWindowTitle("Kavorint tekst");
  setAttribute(Qt::WA_DeleteOnClose);
  venster_ = std::make_unique<Rapport::Bladvenster<frm_tekst>>(*this);
  bouwen();
  setGeometry(px_tekst(885), px_tekst(1515), px_tekst(9450), px_tekst(7095));
  // Last, because loading fills the controls that bouwen() made. The resizes before it draw
  // nothing, as geladen_ is still false.
  Form_Load();
}

// Gives the photo preview back here too, since a window can be deleted without a close event. The
// shared output must not keep pointing at a sheet that disappears with this window; a target
// elsewhere is left alone.
frm_tekst::~frm_tekst() {
  Module1::foto_preview(true, "frm_tekst", true);
  auto& u = Rapport::uitvoer();
  if (u.uitvoer_object == &Picture1->vlak() || u.uitvoer_object == &Picture2->vlak()) u.uitvoer_object = nullptr;
}

void frm_tekst::bouwen() {
  auto vak = [](QWidget* ouder, const std::string& naam, const char* tekst, int x, int y, int b, int h) {
    auto* t = new QLineEdit(QString::fromLatin1(tekst), ouder);
    t->setObjectName(QString::fromStdString(naam));
    // the boxes hold values, not captions
    t->setProperty(Module1::kGegevensvak, true);
    t->setGeometry(px_tekst(x), px_tekst(y), px_tekst(b), px_tekst(h));
    return t;
  };
  auto bijschrift = [](QWidget* ouder, const std::string& naam, const char* tekst, int x, int y, int b, int h) {
    auto* l = new QLabel(QString::fromLatin1(tekst), ouder);
    l->setObjectName(QString::fromStdString(naam));
    l->setWordWrap(true);
    l->setGeometry(px_tekst(x), px_tekst(y), px_tekst(b), px_tekst(h));
    return l;
  };
  Rapport::bladbesturing_bouwen(*this, platform::RGB(255, 255, 255));

  Picture3 = new QWidget(this);
  Picture3->setObjectName("Picture3");
  Picture3->setGeometry(px_tekst(840), px_tekst(2880), px_tekst(5175), px_tekst(3855));
  auto vinkje = [this](const char* naam, const char* tekst, int x, int y) {
    auto* c = new QCheckBox(QString::fromLatin1(tekst), Picture3);
    c->setObjectName(naam);
    c->setGeometry(px_tekst(x), px_tekst(y), px_tekst(2200), px_tekst(255));
    return c;
  };
  Check1[0] = vinkje("Check1_0", "Alle rapporten printen", 120, 120);
  Check1[1] = vinkje("Check1_1", "Ook fotobladen printen", 120, 420);
  Check1[2] = vinkje("Check1_2", "Ook hellinggrafiek printen", 120, 720);
  Check1[3] = vinkje("Check1_3", "+ tabellen", 360, 960);
  Check2 = vinkje("Check2", "Opschot tekenen", 360, 1200);
  Check3 = vinkje("Check3", "Sorteer op straat", 2520, 240);
  Check5 = vinkje("Check5", "Grafiek op even pag.", 2520, 1080);
  Option4[0] = new QRadioButton("Vaste schaal", Picture3);
  Option4[0]->setObjectName("Option4_0");
  Option4[0]->setGeometry(px_tekst(2400), px_tekst(600), px_tekst(2200), px_tekst(255));
  Option4[1] = new QRadioButton("Vaste stappen", Picture3);
  Option4[1]->setObjectName("Option4_1");
  Option4[1]->setGeometry(px_tekst(2400), px_tekst(840), px_tekst(2200), px_tekst(255));
  Option4[1]->setChecked(true);

  Frame4 = new QGroupBox("Aanpassen foto", Picture3);
  Frame4->setObjectName("Frame4");
  Frame4->setGeometry(px_tekst(120), px_tekst(1440), px_tekst(2055), px_tekst(2055));
  Label2 = bijschrift(Frame4, "Label2", "Geef breedte van weg te laten randje in pixels", 120, 240, 1815, 495);
  const char* foto[4] = {"Boven", "Onder", "Links", "Rechts"};
  for (int i = 0; i < 4; ++i) {
    const std::string naam = "Text8_" + std::to_string(i);
    // The caption label carries its box's name plus "_kaptie". The layout step below finds it by
    // that name, so the two must change together.
    bijschrift(Frame4, naam + "_kaptie", foto[i], 120, 780 + i * 300, 1000, 255);
    Text8[i] = vak(Frame4, naam, "0", 1200, 780 + i * 300, 735, 285);
  }
  Frame5 = new QGroupBox("Marges", Picture3);
  Frame5->setObjectName("Frame5");
  Frame5->setGeometry(px_tekst(2520), px_tekst(1440), px_tekst(2175), px_tekst(2055));
  Label9 = bijschrift(Frame5, "Label9", "Geef marges in procenten van breedte of hoogte", 120, 240, 1935, 495);
  const char* rand[3] = {"Links / rechts", "Boven", "Onder"};
  for (int i = 0; i < 3; ++i) {
    const std::string naam = "Text9_" + std::to_string(i);
    bijschrift(Frame5, naam + "_kaptie", rand[i], 120, 780 + i * 300, 1100, 255);
    Text9[i] = vak(Frame5, naam, "2.5", 1320, 780 + i * 300, 735, 285);
  }

  // The options laid out by their captions, in two columns over the photo and margin boxes; the
  // sheet's layout gives the panel the size they need.
  auto* raster = new QGridLayout(Picture3);
  raster->setContentsMargins(px_tekst(120), px_tekst(120), px_tekst(120), 0);
  // Indents an option that belongs to the one above it.
  auto ingesprongen = [](QWidget* w) {
    auto* rij = new QHBoxLayout;
    rij->addSpacing(px_tekst(240));
    rij->addWidget(w);
    return rij;
  };
  raster->addWidget(Check1[0], 0, 0);
  raster->addWidget(Check1[1], 1, 0);
  raster->addWidget(Check1[2], 2, 0);
  raster->addLayout(ingesprongen(Check1[3]), 3, 0);
  raster->addLayout(ingesprongen(Check2), 4, 0);
  raster->addWidget(Check3, 0, 1);
  raster->addWidget(Option4[0], 2, 1);
  raster->addWidget(Option4[1], 3, 1);
  raster->addWidget(Check5, 4, 1);
  raster->addWidget(Frame4, 5, 0, Qt::AlignTop);
  raster->addWidget(Frame5, 5, 1, Qt::AlignTop);
  // Lays out one group: the explanation across both columns, then a row per box with its caption.
  // The boxes come in as a generic parameter because Text8 has four and Text9 three.
  auto kader = [](QGroupBox* frame, QLabel* uitleg, const auto& vakken) {
    auto* g = new QGridLayout(frame);
    g->addWidget(uitleg, 0, 0, 1, 2);
    int rij = 1;
    for (QLineEdit* v : vakken) {
      g->addWidget(frame->findChild<QLabel*>(v->objectName() + "_kaptie"), rij, 0);
      v->setFixedWidth(px_tekst(735));
      g->addWidget(v, rij++, 1);
    }
  };
  kader(Frame4, Label2, Text8);
  kader(Frame5, Label9, Text9);

  // The slope graph options stand where the program prints slope graphs.
  const bool helling = static_cast<bool>(Rapport::strengrapporthaken().hellinggrafiek_afdrukken);
  for (QWidget* w : std::initializer_list<QWidget*>{Check1[2], Check1[3], Check2, Check5, Option4[0], Option4[1]})
    w->setEnabled(helling);
}

void frm_tekst::Fotobladen_Click() { Rapport::fotobladen_tonen(); }

// Fills the window from the settings and points the shared output at the screen sheet. The
// captions are translated before room is made for them, as their length decides the size the
// window needs.
void frm_tekst::Form_Load() {
  auto& s = Module1::state();
  auto& sb = Rapport::strengblad();
  Module1::kapties_vertalen(this, "Kavorint tekst");
  ruimte_voor_kapties();
  // The pick lists in the report language.
  const int taal_inspectie = s.taal_inspectie;
  // taal_inspectie holds the report language only while the two loaders run; its own value is put
  // back straight after.
  s.taal_inspectie = s.taal;
  Module1::rapportkeuzelijsten_laden();
  Module1::rioolkeuzelijsten_laden();
  s.taal_inspectie = taal_inspectie;
  Module1::foto_preview(false, "frm_tekst", true);
  Option4[0]->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(kVasteSchaal)));
  Option4[1]->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(kVasteStappen)));

  for (int i = 0; i < 4; ++i) {
    const std::string w = Rapport::fotomarge_tekst(platform::GetSetting(kAppTekst, kFotoSectie, kFotoSleutels[i], "0"));
    Text8[i]->setText(platform::cp1252_naar_unicode(w));
  }
  // One call is enough, since Text8_Change() stores all four boxes whatever index it gets.
  Text8_Change(0);
  for (int i = 0; i < 3; ++i) {
    const std::string w = platform::GetSetting(kAppTekst, kSectieTekst, kMargeSleutelsTekst[i], "2.5");
    // A stored margin that the layout cannot take shows and is stored as the design value.
    if (Rapport::marge_geldig(w)) Text9[i]->setText(platform::cp1252_naar_unicode(w));
    else Text9[i]->setText(QStringLiteral("2.5"));
    // Called directly because the signals are not connected yet; this is what puts the margin into
    // the shared sheet state.
    Text9_Change(i);
  }
  // Connected only after the boxes are filled. Text8_Change() writes all four values, so with an
  // earlier connection filling the first box could overwrite the other three settings with the "0"
  // from bouwen() before they were read.
  for (int i = 0; i < 4; ++i) connect(Text8[i], &QLineEdit::textChanged, this, [this, i] { Text8_Change(i); });
  for (int i = 0; i < 3; ++i) connect(Text9[i], &QLineEdit::textChanged, this, [this, i] { Text9_Change(i); });

  Picture1->move(0, 0);
  auto& v1 = Picture1->vlak();
  auto& v2 = Picture2->vlak();
  if (arial_aanwezig()) {
    v2.FontName("Arial");
    v2.FontSize(9);
    v1.FontName("Arial");
    // The sheet's letters are two points smaller than the preview's: 7 against 9.
    v1.FontSize(9 - 2);
  }
  // Read back from the surface instead of assumed to be 9, because without Arial the surface keeps
  // its own font and size.
  sb.schermfont_grootte = v2.FontSize();
  s.fontnaam_actief = s.fontnaam_scherm;
  s.fontgrootte_actief = s.fontgrootte_scherm;
  auto& u = Rapport::uitvoer();
  u.uitvoer_object = &v1;
  u.uitvoer_soort = "S";
  sb.bladfactor = 1;
  sb.picture1_schaalhoogte = v1.ScaleHeight();
  Rapport::vasten(sb);
  // From here on a resize lays out and draws the sheet, which needs the output target and sheet
  // state set above.
  geladen_ = true;
}

// The index is ignored: a change in one box stores all four.
void frm_tekst::Text8_Change(int) {
  for (int i = 0; i < 4; ++i) platform::SaveSetting(kAppTekst, kFotoSectie, kFotoSleutels[i], platform::unicode_naar_cp1252(Text8[i]->text()));
}

// Stores the text as typed, on each change, and passes it to the sheet state. No check is made
// here; Form_Load() tests the stored text at the next load.
void frm_tekst::Text9_Change(int index) {
  if (index < 0 || index > 2) return;
  const std::string tekst = platform::unicode_naar_cp1252(Text9[index]->text());
  platform::SaveSetting(kAppTekst, kSectieTekst, kMargeSleutelsTekst[index], tekst);
  margevariabele(index) = tekst;
}

// Draws the sheet on the screen surface. The report text is added only when gegevens is true and
// inspectiesysteem is 0; otherwise just teken() runs. The output is set again on each call because
// the preview and printing use the same shared object.
void frm_tekst::sheet_tekenen(bool gegevens) {
  auto& sb = Rapport::strengblad();
  const Rapport::Schermtekening lopende_afdruk(sb);
  auto& u = Rapport::uitvoer();
  auto& v = Picture1->vlak();
  u.uitvoer_object = &v;
  u.uitvoer_soort = "S";
  // The screen's drawing in the screen's font and places, also while or after a print ran: the
  // printer's font and size are the printed page's alone.
  u.uitvoer_naar = "scherm";
  // Read again here because Form_Resize() changes the sheet's height between drawings.
  sb.picture1_schaalhoogte = v.ScaleHeight();
  Rapport::vasten(sb);
  Rapport::teken(sb);
  if (gegevens && Module1::state().inspectiesysteem == 0) Rapport::tekstrapport(sb);
  Picture1->update();
}

void frm_tekst::Command1_Click() { sheet_tekenen(true); }

// Gives the sheet the upper half of the window, lets bladindeling() arrange it, and redraws it
// without the report text. The options panel is placed last, since its position follows from the
// sheet's final place and height. When bladindeling() returns false, nothing is drawn or moved any
// further.
void frm_tekst::Form_Resize() {
  if (!geladen_) return;
  Picture1->resize(Picture1->width(), height() / 2);
  if (!Rapport::bladindeling(*this)) return;
  sheet_tekenen(false);
  Picture3->setGeometry(Picture1->x(), Picture1->height(), Picture3->sizeHint().width(), Picture3->sizeHint().height());
}

void frm_tekst::ruimte_voor_kapties() {
  // The sheet takes the upper half: the window is tall enough for the options under it, and wide
  // enough for them beside the buttons.
  const QSize opties = Picture3->sizeHint();
  const int knoppen = Rapport::knopbreedte(*this);
  // Only enlarges the window. With options 400 wide, buttons 100 and a gap of 8 pixels, the width
  // becomes 508 / 0.95 = 534, plus 1 to make up for the rounding down. Options 300 high need 2 *
  // 300 + 8 = 608, because the panel has just the lower half.
  resize(std::max(width(), static_cast<int>((opties.width() + knoppen + px_tekst(120)) / 0.95) + 1),
         std::max(height(), 2 * opties.height() + px_tekst(120)));
}

void frm_tekst::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Form_Resize();
}

// Marks the window active, hides what must not lie over it and draws the sheet with its text.
// rpp_verborgen_ is shared with Form_Deactivate(), which undoes these steps.
void frm_tekst::Form_Activate() {
  actief_ = true;
  Rapport::activeren(*this, rpp_verborgen_);
  Module1::foto_preview(false, "frm_tekst");
  Command1_Click();
}

void frm_tekst::Form_Deactivate() {
  actief_ = false;
  Rapport::deactiveren(*this, rpp_verborgen_);
  Module1::foto_preview(true, "frm_tekst");
}

void frm_tekst::scherm2() { Rapport::voorbeeld_openen(*this, px_tekst(voorbeeld_hoogte)); }

// Closes the preview and redraws the sheet, which also makes Picture1 the output target again.
void frm_tekst::Picture2_Click() {
  Rapport::voorbeeld_sluiten(*this);
  Command1_Click();
}

// When voorbeeld_schuiven() returns true, scrolling ends the preview just as a click on it does.
void frm_tekst::VScroll3_Change() {
  if (Rapport::voorbeeld_schuiven(*this)) Picture2_Click();
}

Rapport::Strengboom frm_tekst::strengboom() { return Rapport::inspectieboom(inspectie_); }

// Loads the pipe that belongs to the tree's selection. A pipe node has "*RIOO" in cell 1000; for
// another node its direct parent is tried, one level up and no further. Without a tree, a
// selection or such a node nothing is loaded.
void frm_tekst::geselecteerde_streng_evalueren() {
  const Rapport::Strengboom b = strengboom();
  if (!b.boom) return;
  platform::Knoop* k = b.boom->ExtractNode(b.boom->Selected());
  if (k && k->Cells(1000).find("*RIOO") == std::string::npos) k = k->Parent();
  if (k && k->Cells(1000).find("*RIOO") != std::string::npos) Rapport::streng_laden_en_evalueren(k, b);
}

// Evaluates the selected pipe again and draws its report through venster_.
void frm_tekst::Command4_Click() {
  auto& u = Rapport::uitvoer();
  try {
    geselecteerde_streng_evalueren();
    u.uitvoer_naar = "scherm";
    Rapport::strengrapport_tekenen(Rapport::strengblad(), *venster_);
    Picture2->update();
  } catch (const std::exception& e) {
    // After a failure the output goes back to the screen sheet and the preview is closed before
    // the message appears, because the message box lets window events run and these may redraw the
    // sheet.
    u.uitvoer_naar = "scherm";
    u.uitvoer_object = &Picture1->vlak();
    venster_->zandloper(false);
    Picture2_Click();
    platform::MsgBox(Module1::schermmelding(907) + ": " + e.what(), platform::vbOKOnly);
  }
}

// Collects the print options from the controls. The photo sheets and the slope graph count only
// when their box is enabled as well as ticked, so a tick in a disabled box has no effect.
void frm_tekst::Command2_Click() {
  Rapport::Afdrukopties o;
  o.alle = Check1[0]->isChecked();
  o.fotobladen = Check1[1]->isEnabled() && Check1[1]->isChecked();
  o.helling = Check1[2]->isEnabled() && Check1[2]->isChecked();
  o.tabellen = Check1[3]->isChecked();
  o.opschot = Check2->isChecked();
  o.per_straat = Check3->isChecked();
  o.even_pagina = Check5->isChecked();
  o.vaste_schaal = Option4[0]->isChecked();
  // The first function loads the selected pipe, the second prints. The second refers to the local
  // options, so it is valid only while this method runs.
  Rapport::printen(*this, o.alle, [this] { geselecteerde_streng_evalueren(); },
                   [this, &o] { Rapport::strengrapport_afdrukken(Rapport::strengblad(), *venster_, o, strengboom()); });
}

// Index 1 gives true as the direction of the step, any other index false. The menu command is
// passed along as the way to load the report again.
void frm_tekst::Command6_Click(int index) {
  Rapport::stappen(*this, inspectie_, index == 1, Rapport::strengstap, Rapport::mnu_rapportage_inspectierapport_Click);
}

void frm_tekst::tonen() {
  Rapport::vooraan(*this);
  // Activation draws the sheet; a window that already was active gets no new activation, so
  // it draws the object now loaded itself.
  if (actief_) Command1_Click();
  else Form_Activate();
}

void frm_tekst::in_venstergebied(QMdiSubWindow* sub) { Rapport::activering_volgen(*this, sub, actief_); }

// Only watches for activation changes; the event is still handled by QWidget.
bool frm_tekst::event(QEvent* e) {
  Rapport::activering_volgen(*this, e, actief_, geladen_);
  return QWidget::event(e);
}

void frm_tekst::closeEvent(QCloseEvent* e) {
  Module1::foto_preview(true, "frm_tekst", true);
  Module1::state().opgestart = false;
  QWidget::closeEvent(e);
}

namespace Rapport {

frm_tekst* geladen_strengblad() { return open_tekst().data(); }

// Opens the window only when a pipe has been loaded. Without a pipe, or with an unreadable file, a
// message appears; the outcome stil ends without one. A window that is already open then stays as
// it is.
void mnu_rapportage_inspectierapport_Click(Frm_inspectie& inspectie) {
  if (!inspectie.TreeView1) return;
  platform::Boom& boom = inspectie.TreeView1->boom();
  // The loader gets the two values of the last observation through the references b and e, filled
  // in by the inspection window.
  const auto keuze = strengrapport_laden(boom.ExtractNode(boom.Selected()), [&inspectie](platform::Knoop* k, float& b, float& e) {
    inspectie.laatste_waarneming_bepalen(k, b, e);
  });
  if (keuze == Strengkeuze::geen_streng) {
    platform::MsgBox(Module1::schermmelding(kGeenStreng), platform::vbOKOnly);
    return;
  }
  if (keuze == Strengkeuze::geen_bestand) {
    platform::MsgBox(bestand_onleesbaar(boom.ExtractNode(boom.Selected())), platform::vbOKOnly);
    return;
  }
  if (keuze == Strengkeuze::stil) return;
  Rapport::in_venstergebied_laden(open_tekst(), inspectie).tonen();
}

void strengrapport_koppelen(Frm_inspectie& inspectie) {
  // The function keeps a reference to the inspection window, so it must not be called after that
  // window is gone.
  inspectie.menu_koppelen("mnu_rapportage_inspectierapport", [&inspectie] { mnu_rapportage_inspectierapport_Click(inspectie); });
}

}  // namespace Rapport
