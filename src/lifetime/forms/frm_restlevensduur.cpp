/*
 * Lets the user set weights per code and class in four panels and works out from them the year in
 * which a pipe needs replacing, for one pipe or for the whole tree. The text boxes hold the
 * weights: sliders, settings and .GEW files write into them, and gewichten reads them back. A
 * calculation has a fixed order: staven clears and draws, rekenuit fills the scores and the
 * condition height, aanlegjaar_bepalen sets the year slider, and rldlijn reads those results for
 * the years and the curve. Command2_Click hands the same steps as hooks to selectie_berekenen.
 */
#include "lifetime/forms/frm_restlevensduur.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <functional>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/beheer.h"
#include "core/codetabel.h"
#include "core/haken.h"
#include "core/records.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "inspection/knoop_selecteren.h"
#include "lifetime/selectierun.h"
#include "platform/lange_actie.h"
#include "platform/boom.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/tekenbox.h"
#include "core/forms/kaptie_soort.h"
#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/open_venster.h"
#include "platform/herstel.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

namespace {
// Every message of this window is read on the screen alone, and while the window is active the
// report language stands on Dutch for the model's codes: its messages take the user's language.
constexpr int kAlleenKijkfunctie = 147;
// The assumptions text: its lines are these messages, in this order.
constexpr int kUitgangspunten[] = {144, 145, 148, 149, 150};
// The settings section of the weight strings and the default year; the path of the last result
// file stands in another section, Restlevensduur.
const char* const kSectie = "frm_restlevensduur";

// The control arrays of each panel, by panel.
const char* const kRijlabels[] = {"Label1", "Label11", "Label12", "Label13"};
const char* const kKlassekoppen[] = {"Label3", "Label31", "Label32", "Label33"};
const char* const kVakken[] = {"Text1", "Text11", "Text12", "Text13"};
const char* const kSchuiven[] = {"HScroll1", "HScroll11", "HScroll12", "HScroll13"};
// The settings keys of the panels' weight strings, and the lines of a .GEW file, in this order.
const char* const kGroepen[] = {"BA", "BB", "BC", "BD"};
const char* const kGewFilter = "All Files (*.*)|*.*|Restlevenduur (*.GEW)|*.GEW";
constexpr int kGeenGewichten = 428;
constexpr int kGeenStreng = 28;
constexpr int kLegeBoom = 58;
constexpr int kGeenAanlegjaren = 146;
constexpr int kGeenBeheer = 197;
const char* const kResultaatFilter = "All Files (*.*)|*.*|Restlevenduur (*.txt)|*.txt";
constexpr int kBestaatAl = 429;
constexpr int kNogInlezen = 474;          // "Waarnemingen moeten nog ingelezen worden. Duurt even"
constexpr int kTweeModellen = 475;        // the two models of the replacement year
constexpr int kDerdeMachtVraag = 476;
constexpr int kAlleOfGeselecteerd = 479;  // every pipe, or those selected on the drawing
// The box shown when a file of the layout without BA rows 102 and 107 is read.
constexpr int kOudeIndeling = 749;

// Joins an array name and an index into an object name: "Text11" and 12 give Text11_12.
QString naam(const char* reeks, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(reeks)).arg(index); }
QString scherm(const std::string& bytes) { return platform::cp1252_naar_unicode(bytes); }

// The width a weight box needs to show the widest of `teksten` whole in its own font: the text,
// the two pixels the edit keeps free on either side, its text margins and its frame.
int vakbreedte(const QLineEdit* vak, const std::vector<std::string>& teksten) {
  const QFontMetrics fm(vak->font());
  int tekst = 0;
  for (const std::string& t : teksten) tekst = std::max(tekst, fm.horizontalAdvance(scherm(t)));
  const QMargins marge = vak->textMargins() + vak->contentsMargins();
  QStyleOptionFrame opt;
  opt.initFrom(vak);
  opt.lineWidth = vak->hasFrame() ? vak->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, vak) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QSize inhoud(tekst + 2 * 2 + marge.left() + marge.right(), fm.height());
  // The style adds its own frame and padding to the contents, so the width follows the style in
  // use and not a fixed allowance.
  return vak->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, inhoud, vak).width();
}

// The QPointer falls back to null once the window has deleted itself on closing; that is how
// menu_koppelen sees that it has to make a new one.
QPointer<Frm_restlevensduur>& open_venster() { return platform::open_venster<Frm_restlevensduur>(); }
}  // namespace

// Later steps lean on earlier ones here: the code table is switched before the panels are built
// from it, the calculation area exists before its default year is filled in, the boxes exist
// before saved weights go into them, and the size is measured when everything has its texts.
Frm_restlevensduur::Frm_restlevensduur(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Frm_restlevensduur");
  setWindowTitle("Restlevensduur");
  // The weights belong to the Dutch NEN code tree: switch before the panels read the code table.
  wissel_.laden();

  auto* balk = menuBar();
  // Each entry is also stored in menus_ under its object name, where menu() looks it up.
  auto item = [this](QMenu* m, const char* objectnaam, const char* tekst, std::function<void()> opdracht) {
    QAction* a = m->addAction(QString::fromLatin1(tekst));
    a->setObjectName(objectnaam);
    if (opdracht) connect(a, &QAction::triggered, this, std::move(opdracht));
    else a->setEnabled(false);  // its command is not built yet
    menus_[objectnaam] = a;
    return a;
  };
  QMenu* bestand = balk->addMenu("Bestand");
  bestand->setObjectName("Mnu_bestand");
  item(bestand, "Mnu_bestand_inlezen", "Inlezen", [this] { Mnu_bestand_inlezen_Click(); });
  item(bestand, "mnu_bestand_opslaan", "Opslaan", [this] { mnu_bestand_opslaan_Click(); });
  // This action stands on the menu bar itself. The helper above needs a QMenu to add to, so the
  // name, the connection and the entry in menus_ are set by hand, as for Uitgangspunten below.
  QAction* berekening = balk->addAction("Berekening");
  berekening->setObjectName("mnu_berekening");
  connect(berekening, &QAction::triggered, this, [this] { mnu_berekening_Click(); });
  menus_["mnu_berekening"] = berekening;
  QMenu* model = balk->addMenu("Model");
  model->setObjectName("Mnu_model");
  item(model, "Mnu_model_huidige_model", "Huidig model", [this] { Mnu_model_huidige_model_Click(); });
  item(model, "Mnu_model_reset_naar_default", "Reset naar default", [this] { Mnu_model_reset_naar_default_Click(); });
  QAction* uitgangspunten = balk->addAction("Uitgangspunten");
  uitgangspunten->setObjectName("Mnu_uitgangspunten");
  connect(uitgangspunten, &QAction::triggered, this, [this] { Mnu_uitgangspunten_Click(); });
  menus_["Mnu_uitgangspunten"] = uitgangspunten;

  auto* midden = new QWidget(this);
  auto* kolom = new QVBoxLayout(midden);
  auto* strook = new QWidget(midden);
  strook->setObjectName("Picture1");
  // The strip with the four panel buttons. Berekening and Uitgangspunten hide it, and "Huidig
  // model" brings it back.
  picture1_ = strook;
  auto* knoppenrij = new QHBoxLayout(strook);
  knoppenrij->setContentsMargins(0, 0, 0, 0);
  for (int p = 0; p < 4; ++p) {
    knoppen_[p] = new QPushButton(strook);
    knoppen_[p]->setObjectName(naam("Command1", p));
    // The panel number is captured by value, so a button keeps its own number after the loop has
    // moved on.
    connect(knoppen_[p], &QPushButton::clicked, this, [this, p] { Command1_Click(p); });
    knoppenrij->addWidget(knoppen_[p]);
  }
  kolom->addWidget(strook);
  for (int p = 0; p < 4; ++p) {
    frames_[p] = new QWidget(midden);
    frames_[p]->setObjectName(naam("Frame1", p));
    // The panels share one column of the layout and start hidden; Command1_Click shows one of them
    // at a time.
    frames_[p]->hide();
    kolom->addWidget(frames_[p]);
  }
  label10_ = new QLabel(midden);
  label10_->setObjectName("Label10");
  label10_->setWordWrap(true);
  label10_->setAutoFillBackground(true);
  label10_->setStyleSheet("background-color: #FFFFC0");
  label10_->hide();
  kolom->addWidget(label10_);
  // Creates frame2_ and the boxes in it, so it has to run before the next line adds frame2_ to the
  // layout and before text4_ gets its text further down.
  rekenvenster_bouwen(midden);
  kolom->addWidget(frame2_);
  kolom->addStretch();
  setCentralWidget(midden);

  // Captions first: the rows and boxes built next take their texts from the code table.
  Module1::kapties_vertalen(this, "Restlevensduurt");
  // paneel_bouwen takes its rows and cells from panelen_, and rekenuit later uses the same panels
  // to find the weight of a code, so they are filled before the first panel is built.
  panelen_ = Restlevensduur::panelen_bouwen(Module1::codetabel().rijen);
  for (int p = 0; p < 4; ++p) paneel_bouwen(p, frames_[p]);
  // The buttons name their code groups as the code table writes them. That table is the Dutch
  // one while this window is open, so a user reading another language keeps the caption rows.
  const int taal = Module1::state().taal_inspectie;
  if (taal == 1 || taal == 5)
    for (int p = 0; p < 4; ++p)
      if (!panelen_[p].knop.empty()) knoppen_[p]->setText(scherm(panelen_[p].knop));
  // The depreciation period belongs to the management folder; the default year to the window.
  afschrijftermijn = static_cast<int>(Module1::getal_lezen(platform::GetSetting(
      Beheer_Module1::beheer_applicatie(Module1::state().beheermap), "Beheer_gedrag", "Afschrijftermijn", "60")));
  text4_->setText(scherm(platform::GetSetting("Kartodeel_EN", kSectie, "Default aanlegjaar", "1950")));
  // The year is asked for at each use, by mnu_berekening_Click for the end of the slider and by
  // rldlijn for the calculation, so a window left open over New Year does not keep the old one.
  jaarklok = [] { return QDate::currentDate().year(); };
  // The model of the last time the window was open.
  for (int p = 0; p < 4; ++p)
    reeks_toepassen(p, Restlevensduur::gewichtreeks_lezen(platform::GetSetting("Kartodeel_EN", kSectie, kGroepen[p], "")));

  // It opens large enough for the largest of what it shows one at a time (a panel, the
  // calculation area) below its buttons, within the screen: not as small as its buttons alone.
  QSize inhoud(0, 0);
  // A layout leaves hidden widgets out of its size hint, and the panels and the calculation area
  // are hidden at this point, so their own hints are asked one by one.
  for (QWidget* w : frames_) inhoud = inhoud.expandedTo(w->sizeHint());
  inhoud = inhoud.expandedTo(frame2_->sizeHint());
  const QMargins m = kolom->contentsMargins();
  QSize maat(std::max(inhoud.width(), strook->sizeHint().width()) + m.left() + m.right(),
             menuBar()->sizeHint().height() + strook->sizeHint().height() + kolom->spacing() + inhoud.height() +
                 m.top() + m.bottom());
  if (const QScreen* scherm_ = screen()) maat = maat.boundedTo(scherm_->availableGeometry().size());
  resize(maat);
}

// Covers a window that is destroyed without a closeEvent. After an ordinary close this call comes
// on top of the one made there, so teruggeven has to bear being called more than once in a row.
Frm_restlevensduur::~Frm_restlevensduur() { wissel_.teruggeven(); }

// Lays out one panel as a grid: row captions in column 0, class heads in row 0, and class c in
// column c - 1, so class 2 stands in column 1 and class 5 in column 4. panelen_[p] must have been
// filled before.
void Frm_restlevensduur::paneel_bouwen(int p, QWidget* frame) {
  auto* rooster = new QGridLayout(frame);
  for (int c = 2; c <= 5; ++c) {
    auto* kop = new QLabel(QStringLiteral("Klasse %1").arg(c), frame);
    kop->setObjectName(naam(kKlassekoppen[p], c));
    QFont f = kop->font();
    f.setBold(true);
    kop->setFont(f);
    rooster->addWidget(kop, 0, c - 1);
  }
  const auto& paneel = panelen_[p];
  std::map<int, int> regel;  // row number -> grid row
  int breedte = 0;           // of a weight box, from the first one
  for (const auto& rij : paneel.rijen) {
    auto* label = new QLabel(scherm(rij.kaptie), frame);
    label->setObjectName(naam(kRijlabels[p], rij.nummer));
    label->setAutoFillBackground(true);
    label->setStyleSheet("background-color: #C0FFC0");
    // Panels BA and BD name their rows by number, for the one who sets the weights.
    if (p == 0 || p == 3) label->setToolTip(QString::number(rij.nummer));
    // The size is taken before the row is added: the first row gets grid row 1, just below the
    // heads, whatever its own number is.
    const int r = static_cast<int>(regel.size()) + 1;
    regel[rij.nummer] = r;
    rooster->addWidget(label, r, 0);
  }
  for (const auto& cel : paneel.cellen) {
    auto* vak = new QLineEdit(frame);
    vak->setObjectName(naam(kVakken[p], cel.index));
    vak->setToolTip(p == 0 || p == 3 ? QString::number(cel.index) : scherm(cel.tooltip));
    vak->setText(scherm(Module1::getal_naar_locale_tekst(Restlevensduur::standaardgewicht(cel.klasse))));
    auto* schuif = new QScrollBar(Qt::Horizontal, frame);
    schuif->setObjectName(naam(kSchuiven[p], cel.index));
    // The slider counts in hundredths of a weight: it runs from 0.00 to 5.00, one single step is
    // 0.05 and one page step 1.00.
    schuif->setRange(0, 500);
    schuif->setSingleStep(5);
    schuif->setPageStep(100);
    // One way only: the slider writes its weight into the box; typing leaves the slider.
    connect(schuif, &QScrollBar::valueChanged, vak,
            [vak](int waarde) { vak->setText(scherm(Module1::getal_naar_locale_tekst(waarde / 100.0))); });
    // With the connection in place, a value other than the slider's starting 0 writes the box once
    // more. For a weight of 0 nothing moves and no signal comes, and the text set above is what
    // the box shows.
    schuif->setValue(static_cast<int>(std::lround(Restlevensduur::standaardgewicht(cel.klasse) * 100)));
    auto* houder = new QWidget(frame);
    auto* paar = new QHBoxLayout(houder);
    paar->setContentsMargins(0, 0, 0, 0);
    // Measured for the first box alone and reused for the rest of the panel, since the boxes are
    // made in the same way.
    if (breedte == 0) breedte = vakbreedte(vak, Restlevensduur::gewichtteksten());
    vak->setMinimumWidth(breedte);
    vak->setMaximumWidth(std::max(60, breedte));
    paar->addWidget(vak);
    paar->addWidget(schuif);
    rooster->addWidget(houder, regel.count(cel.rij) ? regel[cel.rij] : 0, cel.klasse - 1);
    // These maps, keyed by cell index, are how gewichtvak, schuif and vakteksten find the widgets
    // again.
    vakken_[p][cel.index] = vak;
    schuiven_[p][cel.index] = schuif;
  }
}

// Starts from nothing shown and no bold button, then brings up the chosen panel. An index outside
// 0 to 3 stops after that first part and leaves the four panels hidden.
void Frm_restlevensduur::Command1_Click(int index) {
  for (int p = 0; p < 4; ++p) {
    frames_[p]->hide();
    QFont f = knoppen_[p]->font();
    f.setBold(false);
    knoppen_[p]->setFont(f);
  }
  if (index < 0 || index > 3) return;
  label10_->hide();
  frames_[index]->show();
  QFont f = knoppen_[index]->font();
  f.setBold(true);
  knoppen_[index]->setFont(f);
}

void Frm_restlevensduur::Mnu_model_huidige_model_Click() {
  label10_->hide();
  // The strip comes back here because the calculation and the assumptions text hide it; without it
  // the user could not change panels.
  picture1_->show();
  Command1_Click(0);
}

// Removes the saved strings and puts the standard weights back in the panels. The keys return when
// the window closes, because instellingen_opslaan then writes whatever the boxes hold.
void Frm_restlevensduur::Mnu_model_reset_naar_default_Click() {
  for (const char* sleutel : {"BA", "BB", "BC", "BD"}) platform::DeleteSetting("Kartodeel_EN", kSectie, sleutel);
  for (int p = 0; p < 4; ++p)
    for (const auto& cel : panelen_[p].cellen) {
      const double w = Restlevensduur::standaardgewicht(cel.klasse);
      schuiven_[p][cel.index]->setValue(static_cast<int>(std::lround(w * 100)));
      // The box is written as well as the slider: a slider that already stands at this value sends
      // no signal, and a weight typed into the box would stay there.
      vakken_[p][cel.index]->setText(scherm(Module1::getal_naar_locale_tekst(w)));
    }
}

void Frm_restlevensduur::Mnu_uitgangspunten_Click() {
  picture1_->hide();
  for (auto* f : frames_) f->hide();
  QString tekst;
  for (int nummer : kUitgangspunten) {
    if (!tekst.isEmpty()) tekst += "\n";
    tekst += scherm(Module1::schermmelding(nummer));
  }
  label10_->setText(tekst);
  label10_->show();
}

// Puts a series that was read into the widgets of panel p. The box goes first and the slider
// second, so a slider that moves writes its own value over the text. An entry without a slider
// value leaves the slider where it is, and a cell the panel does not have is skipped.
void Frm_restlevensduur::reeks_toepassen(int p, const std::vector<Restlevensduur::Gewichtinvoer>& invoer) {
  for (const auto& g : invoer) {
    if (QLineEdit* vak = gewichtvak(p, g.index)) vak->setText(scherm(g.tekst));
    if (QScrollBar* s = schuif(p, g.index); s && g.schuif) s->setValue(*g.schuif);
  }
}

// The texts as they stand in the boxes, also those that are no number, so that saving can work
// from what the user typed. A panel number outside 0 to 3 gives an empty map.
Restlevensduur::Vakteksten Frm_restlevensduur::vakteksten(int p) const {
  Restlevensduur::Vakteksten v;
  if (p < 0 || p > 3) return v;
  for (const auto& [index, vak] : vakken_[p]) v[index] = platform::unicode_naar_cp1252(vak->text());
  return v;
}

// The boxes read as numbers, per panel by cell index. A text that gewicht_lezen cannot read gets
// no entry at all, which is not the same as a weight of 0.
std::array<std::map<int, double>, 4> Frm_restlevensduur::gewichten() const {
  std::array<std::map<int, double>, 4> g;
  for (int p = 0; p < 4; ++p)
    for (const auto& [index, tekst] : vakteksten(p))
      if (const auto w = Restlevensduur::gewicht_lezen(tekst)) g[p][index] = *w;
  return g;
}

// closeEvent calls this; a calculation works from the boxes directly and does not save them.
void Frm_restlevensduur::instellingen_opslaan() {
  for (int p = 0; p < 4; ++p)
    platform::SaveSetting("Kartodeel_EN", kSectie, kGroepen[p], Restlevensduur::gewichtreeks_instelling(vakteksten(p)));
}

// Loads a weight file into the four panels. The choice of file, the reading and the check on its
// BA line come before the first box is touched, so a file that is refused there leaves the present
// weights as they were.
void Frm_restlevensduur::Mnu_bestand_inlezen_Click() {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const std::string naam = platform::dialogs().BestandOpenen("", map, kGewFilter);
  if (naam.empty()) return;
  const auto inhoud = Module1::bestand_lezen(naam, platform::Leessoort::lijst);
  if (!inhoud) {
    platform::MsgBox(platform::pad_als_tekst(naam) + Module1::schermmelding(524), platform::vbOKOnly | platform::vbExclamation);
    return;
  }
  // The code below counts on at least four entries, also for an empty file: regels[0] is used at
  // once and the others by the last loop.
  const std::vector<std::string> regels = Restlevensduur::gew_regels(inhoud->inhoud);
  // A file that holds no BA weight at all is no weight file: it would only zero weights.
  if (Restlevensduur::gewichtreeks_lezen(regels[0]).empty()) {
    platform::MsgBox(Module1::schermmelding(kGeenGewichten) + "\r\n" + platform::pad_als_tekst(naam), platform::vbOKOnly | platform::vbExclamation);
    return;
  }
  const bool oud = Restlevensduur::oude_indeling(regels[0], panelen_[0].cellen.size());
  if (oud) {
    platform::MsgBox(Module1::schermmelding(kOudeIndeling), platform::vbOKOnly);
    // These cells go to 0 before the series is applied, so that they do not keep a weight of the
    // model that was there. The box is set by itself because a slider already at 0 would send no
    // signal.
    for (int cel : Restlevensduur::kOudeIndelingNul) {
      if (QLineEdit* vak = gewichtvak(0, cel)) vak->setText("0");
      if (QScrollBar* s = schuif(0, cel)) s->setValue(0);
    }
  }
  // The old layout concerns the BA line alone, so the other three are read in the usual way.
  for (int p = 0; p < 4; ++p) reeks_toepassen(p, Restlevensduur::gewichtreeks_lezen(regels[static_cast<size_t>(p)], p == 0 && oud));
}

// Writes the four series in the order BA, BB, BC, BD, the order in which the reading loop hands
// them back to the panels. An existing file is replaced only after the user has answered yes.
void Frm_restlevensduur::mnu_bestand_opslaan_Click() {
  std::vector<std::string> regels;
  for (int p = 0; p < 4; ++p) regels.push_back(Restlevensduur::gewichtreeks_bestand(vakteksten(p)));
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const std::string naam = platform::dialogs().BestandOpslaan("", map, kGewFilter);
  if (naam.empty()) return;
  if (platform::bestand_bestaat(naam) &&
      platform::MsgBox(platform::pad_als_tekst(naam) + "\r\n" + Module1::schermmelding(kBestaatAl), platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
    return;
  (void)Module1::bestand_aanmaken_of_vervangen(naam, Restlevensduur::gew_bestand(regels));
}

// Builds the calculation area, which stays hidden until mnu_berekening_Click shows it. Starting
// values are set before the signals are connected, so filling in 1950, 1900 and 0 here sets off no
// handler.
void Frm_restlevensduur::rekenvenster_bouwen(QWidget* ouder) {
  frame2_ = new QWidget(ouder);
  frame2_->setObjectName("Frame2");
  frame2_->hide();
  auto* kolom = new QVBoxLayout(frame2_);
  picture2_ = new platform::Tekenbox(frame2_, platform::RGB(255, 255, 255));
  picture2_->setObjectName("Picture2");
  picture2_->setMinimumSize(497, 329);  // 7455 x 4935 twips
  kolom->addWidget(picture2_, 1);
  auto* frame3 = new QWidget(frame2_);
  frame3->setObjectName("Frame3");
  kolom->addWidget(frame3);
  auto* rooster = new QGridLayout(frame3);
  auto label = [frame3](const char* naam, const char* tekst) {
    auto* l = new QLabel(QString::fromLatin1(tekst), frame3);
    l->setObjectName(naam);
    return l;
  };
  auto knop = [frame3](const char* naam, const char* tekst) {
    auto* k = new QPushButton(QString::fromLatin1(tekst), frame3);
    k->setObjectName(naam);
    return k;
  };
  auto vak = [frame3](const char* naam) {
    auto* v = new QLineEdit(frame3);
    v->setObjectName(naam);
    return v;
  };
  const QString geel = "background-color: #FFFFC0";
  label14_ = label("Label14", "");
  label14_->setWordWrap(true);
  rooster->addWidget(label14_, 0, 0, 1, 4);
  rooster->addWidget(label("Label2", "Aanlegjaar"), 1, 0);
  text2_ = vak("Text2");
  text2_->setStyleSheet(geel);
  // The box is disabled for typing: the user changes the year with the slider, which writes it
  // here.
  text2_->setEnabled(false);
  text2_->setText("1950");
  rooster->addWidget(text2_, 1, 1);
  hscroll2_ = new QScrollBar(Qt::Horizontal, frame3);
  hscroll2_->setObjectName("HScroll2");
  // The upper end is provisional: mnu_berekening_Click lowers it to the current year. The lower
  // end is the same 1900 at which Restlevensduur::aanlegjaar_bepalen stops.
  hscroll2_->setRange(1900, 2100);
  hscroll2_->setPageStep(10);
  hscroll2_->setValue(1900);
  rooster->addWidget(hscroll2_, 1, 2, 1, 2);
  rooster->addWidget(label("Label15", "Default:"), 2, 0);
  text4_ = vak("Text4");
  rooster->addWidget(text4_, 2, 1);
  command4_ = knop("Command4", "Bouw aanlegjaren.txt");
  rooster->addWidget(command4_, 2, 2, 1, 2);
  rooster->addWidget(label("Label4", "Vervangingsjaar lineair"), 3, 0);
  label6_ = label("Label6", "");
  label6_->setAutoFillBackground(true);
  label6_->setStyleSheet("background-color: #00C0C0");
  rooster->addWidget(label6_, 3, 1);
  rooster->addWidget(label("Label5", "Niet gebruiken"), 3, 2);
  rooster->addWidget(label("Label7", "Vervangingsjaar derde macht"), 4, 0);
  label9_ = label("Label9", "");
  label9_->setAutoFillBackground(true);
  label9_->setStyleSheet("background-color: #00FF00");
  rooster->addWidget(label9_, 4, 1);
  rooster->addWidget(label("Label8", "Wel gebruiken"), 4, 2);
  command2_ = knop("Command2", "Bereken gehele selectie");
  command3_ = knop("Command3", "Stop berekening");
  command3_->hide();
  command5_ = knop("Command5", "Tulpo");
  rooster->addWidget(command2_, 5, 0);
  // Shares its grid cell with the start button. Command2_Click and rust swap the two, so that one
  // of them shows at a time.
  rooster->addWidget(command3_, 5, 0);
  rooster->addWidget(command5_, 5, 1);
  text3_ = vak("Text3");
  text3_->setText("0");
  rooster->addWidget(text3_, 5, 2);
  hscroll3_ = new QScrollBar(Qt::Horizontal, frame3);
  hscroll3_->setObjectName("HScroll3");
  // Shows progress only. It has a single position until a run sets the maximum from the number of
  // nodes.
  hscroll3_->setRange(1, 1);
  rooster->addWidget(hscroll3_, 5, 3);
  text6_ = label("Text6", "");
  text6_->setWordWrap(true);
  text6_->setAutoFillBackground(true);
  text6_->setStyleSheet(geel);
  text6_->hide();
  rooster->addWidget(text6_, 6, 0, 1, 4);
  // Boxes and keys that show the pipe in hand, not a caption.
  for (QWidget* w : std::initializer_list<QWidget*>{label14_, label6_, label9_, text6_, text2_, text3_, text4_})
    w->setProperty(Module1::kGegevensvak, true);

  connect(command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // Both buttons start the same run.
  connect(command5_, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(command4_, &QPushButton::clicked, this, [this] { Command4_Click(); });
  // A move of the slider reaches the curve in two steps: it changes this text, and the handler of
  // the text below redraws.
  connect(hscroll2_, &QScrollBar::valueChanged, text2_, [this](int w) { text2_->setText(QString::number(w)); });
  // Another construction year redraws the curve of the pipe computed last (not during a run,
  // which draws every pipe itself).
  connect(text2_, &QLineEdit::textChanged, this, [this] {
    // berekend_ makes sure that there are scores to draw from. mnu_berekening_Click also lowers it
    // for a moment, to keep this handler quiet while it sets the slider itself.
    if (berekend_ && !run_bezig_) (void)rldlijn(Module1::records().riool_waarden[17].substr(0, 4));
  });
  // Saved at each change of the text, thus also when the constructor fills the box. Calculations
  // take the default from the box, not from the settings.
  connect(text4_, &QLineEdit::textChanged, this,
          [](const QString& t) { platform::SaveSetting("Kartodeel_EN", kSectie, "Default aanlegjaar", platform::unicode_naar_cp1252(t)); });
}

// Without an inspection window the other methods find no tree: Berekening then reports that no
// pipe is selected, and a run that the tree is empty.
void Frm_restlevensduur::inspectievenster(Frm_inspectie* v) { inspectie_ = v; }

// Starts the drawing of a pipe afresh. It uses maten_, so grafiek_maten_bepalen has to have
// measured the drawing box before, as both calculation routes do.
void Frm_restlevensduur::staven() {
  picture2_->vlak().Cls();
  Restlevensduur::staven(picture2_->vlak(), maten_);
}

// Scores the pipe over the given length from the shared observation table and field 31, which must
// belong to that pipe by now. The results stay in scores_ and restconditie_hoogte_, so that
// rldlijn can redraw for another construction year without scoring again. The wear bars are drawn
// over what staven left.
void Frm_restlevensduur::rekenuit(double lengte) {
  // Read from the boxes once per pipe; the function handed to the scoring uses this copy and does
  // not go back to the boxes for each code.
  const auto gewichten = this->gewichten();
  const auto& panelen = panelen_;
  scores_ = Restlevensduur::restlevensduur_schade_optellen(
      lengte, Module1::evaluatie().waarnemingentabel, Module1::records().riool_waarden[31],
      [&](const std::string& code, int klasse) { return Restlevensduur::gewicht_van(panelen, gewichten, code, klasse); });
  // Two decimals with the user's decimal sign: 1.5 becomes 1,50 where that sign is a comma. An
  // empty setting leaves the point.
  const auto twee = [](double w) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", w);
    std::string s = buf;
    if (!Module1::state().decimaalteken.empty()) s.replace(s.find('.'), 1, Module1::state().decimaalteken);
    return s;
  };
  setWindowTitle(scherm(twee(scores_.score_1) + "/" + twee(scores_.score_2) + "/" + twee(scores_.score_3)));
  restconditie_hoogte_ = Restlevensduur::restconditie_hoogte(maten_, scores_);
  Restlevensduur::slijtagestaven(picture2_->vlak(), maten_, scores_);
}

// The year goes no further than the slider from here; the text box follows by signal. That signal
// also draws the curve when berekend_ is true and no run is going on, which is why the caller
// lowers berekend_ first.
void Frm_restlevensduur::aanlegjaar_bepalen() {
  const auto& r = Module1::records().riool_waarden;
  hscroll2_->setValue(Restlevensduur::aanlegjaar_bepalen(r[38], platform::unicode_naar_cp1252(text4_->text()), aanlegjaren_, r[3], r[5],
                                                         hscroll2_->maximum()));
}

// Determines the replacement years from the given year, the slider's construction year and the
// scores of the last rekenuit, shows them and draws the curve. It scores nothing itself, which
// makes it cheap enough to call at each move of the slider. The run uses the returned value, the
// slider's handler ignores it.
Restlevensduur::Vervangingsjaar Frm_restlevensduur::rldlijn(const std::string& jaar) {
  const auto& r = Module1::records().riool_waarden;
  label14_->setText(scherm(platform::pad_als_tekst(Module1::state().huidig_inspectiebestand) + "\r\n" + Module1::bijsnijden(r[9]) + " : " +
                           Module1::bijsnijden(r[3]) + " - " + Module1::bijsnijden(r[5])));
  const int aanleg = hscroll2_->value();
  const auto v = Restlevensduur::vervangingsjaar_bepalen(jaar, aanleg, afschrijftermijn, scores_, jaarklok(), derde_macht_gebruiken);
  Restlevensduur::Levensduurjaren jaren;
  // An empty reden means that the years were determined. std::stoi throws on a text without a
  // number, so the conversions stay inside this branch.
  if (v.reden.empty()) {
    jaren = {aanleg, static_cast<int>(Module1::getal_lezen(jaar)), std::stoi(v.lineair), std::stoi(v.derde_macht)};
    label6_->setText(QString::fromStdString(v.lineair));
    label9_->setText(QString::fromStdString(v.derde_macht));
  } else {
    // The keys go with the refusal, so that the previous pipe's years do not stand for this one.
    label6_->clear();
    label9_->clear();
  }
  // An empty message empties the box but does not hide it; a box that was already showing stays
  // visible without text.
  text6_->setText(scherm(v.melding));
  if (!v.melding.empty()) text6_->show();
  // After a refusal a null pointer goes along instead of years of 0, so that the drawing can tell
  // the two apart.
  Restlevensduur::rldlijn_tekenen(picture2_->vlak(), maten_, restconditie_hoogte_, v.reden.empty() ? &jaren : nullptr);
  picture2_->update();
  return v;
}

// Calculates the pipe chosen in the tree and shows it in the calculation area, which replaces the
// panels and the assumptions text.
void Frm_restlevensduur::mnu_berekening_Click() {
  picture1_->hide();
  for (auto* f : frames_) f->hide();
  label10_->hide();
  frame2_->show();
  // Has to come before aanlegjaar_bepalen, which passes this maximum on as the latest year
  // allowed: with the clock at 2030, a pipe recorded as 2050 is kept at 2030.
  hscroll2_->setMaximum(jaarklok());
  auto& s = Module1::state();
  if (!s.restlevensduur_berekend) {
    // Raised before the file is read, so a missing aanlegjaren.txt is reported once and not at
    // each calculation. Command4_Click lowers it again.
    s.restlevensduur_berekend = true;
    std::string map;
    Beheer_Module1::gebruikersmap_bepalen(map);
    const auto inhoud = Module1::bestand_lezen(platform::pad_samenvoegen(map, "aanlegjaren.txt"), platform::Leessoort::lijst);
    if (!inhoud) platform::MsgBox(Module1::schermmelding(kGeenAanlegjaren), platform::vbOKOnly);
    else aanlegjaren_ = Restlevensduur::aanlegjaren_lezen(inhoud->inhoud);
  }
  picture2_->vlak().Cls();
  maten_ = Restlevensduur::grafiek_maten_bepalen(picture2_->vlak());
  // The pipe selected in the tree, or the pipe of a selected observation.
  platform::Knoop* knoop = nullptr;
  if (inspectie_ && inspectie_->TreeView1) knoop = inspectie_->TreeView1->boom().ExtractNode(inspectie_->TreeView1->boom().Selected());
  // A node is taken for a pipe when its cell 1000 contains *RIOO. The pointer is tested first, so
  // no selection simply counts as no pipe.
  const auto is_streng = [](platform::Knoop* k) { return k && k->Cells(1000).find("*RIOO") != std::string::npos; };
  // One step up is tried, for an observation directly below its pipe. A node that still does not
  // pass gets the message that follows.
  if (knoop && !is_streng(knoop)) knoop = knoop->Parent();
  if (!is_streng(knoop)) {
    platform::MsgBox(Module1::schermmelding(kGeenStreng), platform::vbOKOnly);
    return;
  }
  // These fields come from the shared records and are not loaded here, so they must already be
  // those of the selected pipe.
  const auto& r = Module1::records().riool_waarden;
  double lengte = Module1::getal_lezen(r[24]);
  // Where the pipe has nodes below it, the last observation decides the length instead of field
  // 24: values of 40.5 and 1.5 give 42, whatever the field says. If both stay 0, the length is 0
  // and the calculation stops with a message.
  if (knoop->Count() > 0) {
    float b = 0, e = 0;
    diagram::laatste_waarneming_bepalen(knoop, b, e);
    lengte = static_cast<double>(b) + static_cast<double>(e);
  }
  if (lengte == 0) {
    platform::MsgBox(Module1::schermmelding(750), platform::vbOKOnly);
    return;
  }
  // First the cleared drawing, then the scores drawn on it; the other way round, the clearing
  // would wipe out the wear bars.
  staven();
  rekenuit(lengte);
  // Setting the slider changes text2_, whose handler would draw the curve. With berekend_ lowered
  // it keeps still, and the curve is drawn once, by the call at the end.
  berekend_ = false;
  aanlegjaar_bepalen();
  berekend_ = true;
  (void)rldlijn(r[17].substr(0, 4));
}

// Builds aanlegjaren.txt in the user folder, where mnu_berekening_Click looks for it. The refusals
// for a CD or DVD and for empty management data come before anything has been changed.
void Frm_restlevensduur::Command4_Click() {
  auto& s = Module1::state();
  if (s.schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
    return;
  }
  auto& b = Beheer_Module1::beheernet();
  if (b.beheer_aantal == 0) {
    platform::MsgBox(Module1::schermmelding(kGeenBeheer), platform::vbOKOnly);
    return;
  }
  // Makes the next Berekening read the file again instead of keeping the table it already has.
  s.restlevensduur_berekend = false;
  // The additional management data are read only when they have not been loaded yet; the years in
  // the file depend on them.
  if (!b.beheer_geladen) {
    std::string fout;
    if (!Beheer_Module1::aanvullende_gegevens_inlezen(fout)) {
      // Without the construction years the file would only hold empty years.
      platform::MsgBox(fout, platform::vbOKOnly | platform::vbExclamation);
      return;
    }
  }
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  (void)Module1::bestand_aanmaken_of_vervangen(platform::pad_samenvoegen(map, "aanlegjaren.txt"), Restlevensduur::aanlegjaren_bestand());
}

// Puts the windows, buttons and flags back after a run. Command2_Click calls it on each way out
// once run_bezig_ is true. Qt stacks override cursors, so the one restore here answers the one set
// there and must not be called twice for a run.
void Frm_restlevensduur::rust() {
  run_bezig_ = false;
  berekening_stoppen = false;
  Module1::state().film_niet_laden = false;
  if (inspectie_) {
    inspectie_->setEnabled(true);
    if (inspectie_->TreeView1) inspectie_->TreeView1->show();
  }
  menuBar()->setEnabled(true);
  command2_->show();
  command3_->hide();
  command5_->setEnabled(true);
  QApplication::restoreOverrideCursor();
}

// Asks where the results go and proposes the folder of the last result file: a saved
// D:\werk\Kwal_score.txt gives D:\werk, and without a saved path it is the user folder. An empty
// answer means that the user cancelled or did not want to replace an existing file; the run then
// does not start.
std::string Frm_restlevensduur::gekozen_resultaatbestand() {
  std::string map = platform::GetSetting("Kartodeel_EN", "Restlevensduur", "Kwal_score", "");
  if (const size_t p = map.find_last_of("/\\"); p != std::string::npos) map = map.substr(0, p);
  if (map.empty()) Beheer_Module1::gebruikersmap_bepalen(map);
  const std::string naam = platform::dialogs().BestandOpslaan("", platform::pad_samenvoegen(map, "Kwal_score.txt"), kResultaatFilter);
  if (naam.empty()) return {};
  if (platform::bestand_bestaat(naam) &&
      platform::MsgBox(platform::pad_als_tekst(naam) + "\r\n" + Module1::schermmelding(kBestaatAl), platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
    return {};
  return naam;
}

namespace {
const platform::Actiesoort kSelectierun("Bereken gehele selectie");
}  // namespace

// Runs the calculation over the pipes of the tree and writes the results to a file. The questions
// about scope and model come before the windows are locked. From the moment run_bezig_ is true,
// each return has to pass through rust, or the inspection window would stay disabled.
void Frm_restlevensduur::Command2_Click() {
  // The run handles events in between, so a second start can arrive while the first is still
  // going; it is dropped here.
  if (run_bezig_) return;
  auto& s = Module1::state();
  if (s.schijftype_bestand == platform::schijf_cdrom) {
    platform::MsgBox(Module1::schermmelding(Module1::kCdDvdMelding), platform::vbOKOnly);
    return;
  }
  std::optional<Restlevensduur::Tekeningfilter> filter;
  // The question is put only when there are management pipes. Without it, or after yes, the filter
  // stays empty and goes to the run as a null pointer.
  if (Beheer_Module1::beheernet().beheer_aantal > 0 &&
      platform::MsgBox(Module1::schermmelding(kAlleOfGeselecteerd), platform::vbYesNo) ==
          platform::vbNo)
    filter = Restlevensduur::Tekeningfilter::bouwen();
  platform::MsgBox(Module1::schermmelding(kTweeModellen), platform::vbOKOnly);
  derde_macht_gebruiken =
      platform::MsgBox(Module1::schermmelding(kDerdeMachtVraag), platform::vbYesNo) == platform::vbYes;
  // Running: nothing else takes input until the run ends, so that the tree stays as it is walked.
  // A close of this window or of the program stops the run after the pipe in hand and takes
  // effect after it.
  platform::LangeActie actie(kSelectierun, this);
  run_bezig_ = true;
  text3_->setText("0");
  command2_->hide();
  command3_->show();
  command5_->setEnabled(false);
  berekening_stoppen = false;
  s.film_niet_laden = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  menuBar()->setEnabled(false);
  if (inspectie_) {
    inspectie_->setEnabled(false);
    if (inspectie_->TreeView1) inspectie_->TreeView1->hide();
  }
  // Without an inspection window or tree the count below becomes 0 and the method returns. Past
  // that check boom is therefore not null, which the call of selectie_berekenen relies on.
  platform::Boom* boom = inspectie_ && inspectie_->TreeView1 ? &inspectie_->TreeView1->boom() : nullptr;
  platform::Knoop* wortel = boom ? boom->GetNodeAtRow(0) : nullptr;
  const int n = wortel ? wortel->Count() : 0;
  if (n <= 0) {
    platform::MsgBox(Module1::schermmelding(kLegeBoom), platform::vbOKOnly);
    rust();
    return;
  }
  hscroll3_->setMaximum(Restlevensduur::voortgang_maximum(n));
  hscroll3_->setValue(1);
  text3_->setText(QString::number(n) + " no");
  if (platform::MsgBox(Restlevensduur::schatting(n), platform::vbYesNo) != platform::vbYes) {
    rust();
    return;
  }
  QElapsedTimer klok;
  klok.start();
  const std::string resultaat = gekozen_resultaatbestand();
  if (resultaat.empty()) {
    rust();
    return;
  }
  platform::SaveSetting("Kartodeel_EN", "Restlevensduur", "Kwal_score", resultaat);
  picture2_->vlak().Cls();
  // Measured once for the whole run; the hooks draw each pipe with the same measures.
  maten_ = Restlevensduur::grafiek_maten_bepalen(picture2_->vlak());
  // The hooks tie the walk through the tree to this window. The walk itself lies in
  // selectie_berekenen; what passes between the steps here goes through scores_,
  // restconditie_hoogte_ and the slider, as for a single pipe.
  Restlevensduur::Pijphaken h;
  // The message with the name of the pipe is set before the reading, which can take a while.
  h.waarnemingen_inlezen = [this](platform::Knoop* k) {
    text6_->setText(scherm(Module1::schermmelding(kNogInlezen) + k->Text));
    text6_->show();
    inspectie_->lees_waarnemingen_in(k);
  };
  h.evalueren = [](platform::Knoop* k) {
    Module1::haken().RIOOL_tekening(k);
    diagram::kavorintje(k);
  };
  h.grafiek_wissen = [this] { staven(); };
  h.scoren = [this](double lengte) {
    rekenuit(lengte);
    return scores_;
  };
  // Returns the slider's value, thus the year after it has been kept within range. run_bezig_ is
  // true here, so the change of text2_ does not draw the curve; the next hook does.
  h.aanlegjaar = [this] {
    aanlegjaar_bepalen();
    return hscroll2_->value();
  };
  h.vervangingsjaar = [this](const std::string& jaar) { return rldlijn(jaar); };
  h.laatste_waarneming = [](platform::Knoop* k, float& b, float& e) { diagram::laatste_waarneming_bepalen(k, b, e); };
  // One position per ten steps: step 0 to 9 gives 1, step 10 gives 2, step 25 gives 3. The cap
  // keeps the last steps within the bar.
  h.voortgang = [this](int pas) { hscroll3_->setValue(std::min(pas / 10 + 1, hscroll3_->maximum())); };
  // The run holds the thread that serves the windows. Without these calls a click on the stop
  // button or a request to close would wait until the run had ended.
  h.gebeurtenissen = [] {
    Module1::haken().gebeurtenissen();
    QApplication::processEvents();
  };
  // Two ways to stop: the window's own flag, and a close that was asked for through actie. actie
  // is captured by reference and lives until the end of this method, longer than the hooks are
  // used.
  h.stoppen = [this, &actie] { return berekening_stoppen || actie.stoppen(); };
  const auto u = Restlevensduur::selectie_berekenen(*boom, h, filter ? &*filter : nullptr, resultaat, Restlevensduur::lognaam(resultaat));
  if (!u.gelukt) platform::MsgBox(u.fout, platform::vbOKOnly | platform::vbExclamation);
  // The windows are released before the elapsed seconds are shown and this window is brought
  // forward.
  rust();
  text3_->setText(QString::number(klok.elapsed() / 1000.0, 'f', 2));
  // When a close is waiting for the end of the run, the window does not come forward first.
  if (!actie.sluiten_na_afloop()) activateWindow();
}

// Returns null for an unknown panel or cell, which callers test for: a weight file may name cells
// that this panel does not have. find is used because operator[] would add an empty entry.
QLineEdit* Frm_restlevensduur::gewichtvak(int paneel, int cel) const {
  if (paneel < 0 || paneel > 3) return nullptr;
  auto it = vakken_[paneel].find(cel);
  return it == vakken_[paneel].end() ? nullptr : it->second;
}

QScrollBar* Frm_restlevensduur::schuif(int paneel, int cel) const {
  if (paneel < 0 || paneel > 3) return nullptr;
  auto it = schuiven_[paneel].find(cel);
  return it == schuiven_[paneel].end() ? nullptr : it->second;
}

QAction* Frm_restlevensduur::menu(const std::string& naam) const {
  auto it = menus_.find(naam);
  return it == menus_.end() ? nullptr : it->second;
}

// Other windows can be used while this one stays open, so the switched code tree is held just as
// long as this window is the active one. The event still goes on to QMainWindow.
bool Frm_restlevensduur::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) wissel_.activeren();
  else if (e->type() == QEvent::WindowDeactivate) wissel_.teruggeven();
  return QMainWindow::event(e);
}

// Saves the weights while the boxes still exist; the window is deleted after closing. The code
// tree goes back first, without waiting for the deactivation or the destructor.
void Frm_restlevensduur::closeEvent(QCloseEvent* e) {
  wissel_.teruggeven();
  instellingen_opslaan();
  QMainWindow::closeEvent(e);
}

namespace Restlevensduur {

// Null as long as the window is not open.
Frm_restlevensduur* venster() { return open_venster().data(); }

// Ties the menu item to this window. The command keeps a reference to the inspection window, which
// therefore has to exist for as long as the item can be chosen.
void menu_koppelen(Frm_inspectie& inspectie) {
  inspectie.menu_koppelen("Mnu_rld", [&inspectie] {
    if (!Module1::kijkfunctie()) {
      platform::MsgBox(Module1::schermmelding(kAlleenKijkfunctie), platform::vbOKOnly);
      return;
    }
    // At most one window is kept here: choosing the item again brings the open one forward, with
    // the weights as they stand in it.
    auto& v = open_venster();
    if (!v) {
      v = new Frm_restlevensduur;
      v->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Set at each choice of the item and before the window is shown, so that a window that was
    // already open also works with the tree of this inspection window.
    v->inspectievenster(&inspectie);
    v->show();
    v->raise();
    v->activateWindow();
  });
}

}  // namespace Restlevensduur
