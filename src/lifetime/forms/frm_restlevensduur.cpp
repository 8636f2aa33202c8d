#include "lifetime/forms/frm_restlevensduur.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/codetabel.h"
#include "core/forms/kapties_vertalen.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/settings.h"

namespace {
constexpr int kAlleenKijkfunctie = 147;
// The assumptions text: its lines are these messages, in this order.
constexpr int kUitgangspunten[] = {144, 145, 148, 149, 150};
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
constexpr int kBestaatAl = 429;
// The box shown when a file of the layout without BA rows 102 and 107 is read.
const char* const kOudeIndeling =
    "Dit is waarschijnlijk een bestand waarin de oppervlakteschade-mechanisch en de scheuren radiaalnog niet zijn "
    "opgenomen. Daarom wordt die hier op 0 gezet";

QString naam(const char* reeks, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(reeks)).arg(index); }
QString scherm(const std::string& bytes) { return platform::cp1252_naar_unicode(bytes); }

QPointer<Frm_restlevensduur>& open_venster() {
  static QPointer<Frm_restlevensduur> v;
  static const bool herstel = platform::herstel_aanmelden([] {
    delete v.data();
    v = nullptr;
  });
  (void)herstel;
  return v;
}
}  // namespace

Frm_restlevensduur::Frm_restlevensduur(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Frm_restlevensduur");
  setWindowTitle("Restlevensduur");
  // The weights belong to the Dutch NEN code tree: switch before the panels read the code table.
  wissel_.laden();

  auto* balk = menuBar();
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
  QAction* berekening = balk->addAction("Berekening");
  berekening->setObjectName("mnu_berekening");
  berekening->setEnabled(false);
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
  picture1_ = strook;
  auto* knoppenrij = new QHBoxLayout(strook);
  knoppenrij->setContentsMargins(0, 0, 0, 0);
  for (int p = 0; p < 4; ++p) {
    knoppen_[p] = new QPushButton(strook);
    knoppen_[p]->setObjectName(naam("Command1", p));
    connect(knoppen_[p], &QPushButton::clicked, this, [this, p] { Command1_Click(p); });
    knoppenrij->addWidget(knoppen_[p]);
  }
  kolom->addWidget(strook);
  for (int p = 0; p < 4; ++p) {
    frames_[p] = new QWidget(midden);
    frames_[p]->setObjectName(naam("Frame1", p));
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
  kolom->addStretch();
  setCentralWidget(midden);

  // Captions first: the rows and boxes built next take their texts from the code table.
  Module1::kapties_vertalen(this, "Restlevensduurt");
  panelen_ = Restlevensduur::panelen_bouwen(Module1::codetabel().rijen);
  for (int p = 0; p < 4; ++p) paneel_bouwen(p, frames_[p]);
  // The buttons name their code groups as the code table writes them.
  for (int p = 0; p < 4; ++p)
    if (!panelen_[p].knop.empty()) knoppen_[p]->setText(scherm(panelen_[p].knop));
  // The model of the last time the window was open.
  for (int p = 0; p < 4; ++p)
    reeks_toepassen(p, Restlevensduur::gewichtreeks_lezen(platform::GetSetting("Kartodeel_EN", kSectie, kGroepen[p], "")));
}

Frm_restlevensduur::~Frm_restlevensduur() { wissel_.teruggeven(); }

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
  for (const auto& rij : paneel.rijen) {
    auto* label = new QLabel(scherm(rij.kaptie), frame);
    label->setObjectName(naam(kRijlabels[p], rij.nummer));
    label->setAutoFillBackground(true);
    label->setStyleSheet("background-color: #C0FFC0");
    // Panels BA and BD name their rows by number, for the one who sets the weights.
    if (p == 0 || p == 3) label->setToolTip(QString::number(rij.nummer));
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
    schuif->setRange(0, 500);
    schuif->setSingleStep(5);
    schuif->setPageStep(100);
    // One way only: the slider writes its weight into the box; typing leaves the slider.
    connect(schuif, &QScrollBar::valueChanged, vak,
            [vak](int waarde) { vak->setText(scherm(Module1::getal_naar_locale_tekst(waarde / 100.0))); });
    schuif->setValue(static_cast<int>(std::lround(Restlevensduur::standaardgewicht(cel.klasse) * 100)));
    auto* houder = new QWidget(frame);
    auto* paar = new QHBoxLayout(houder);
    paar->setContentsMargins(0, 0, 0, 0);
    vak->setMaximumWidth(60);
    paar->addWidget(vak);
    paar->addWidget(schuif);
    rooster->addWidget(houder, regel.count(cel.rij) ? regel[cel.rij] : 0, cel.klasse - 1);
    vakken_[p][cel.index] = vak;
    schuiven_[p][cel.index] = schuif;
  }
}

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
  picture1_->show();
  Command1_Click(0);
}

void Frm_restlevensduur::Mnu_model_reset_naar_default_Click() {
  for (const char* sleutel : {"BA", "BB", "BC", "BD"}) platform::DeleteSetting("Kartodeel_EN", kSectie, sleutel);
  for (int p = 0; p < 4; ++p)
    for (const auto& cel : panelen_[p].cellen) {
      const double w = Restlevensduur::standaardgewicht(cel.klasse);
      schuiven_[p][cel.index]->setValue(static_cast<int>(std::lround(w * 100)));
      vakken_[p][cel.index]->setText(scherm(Module1::getal_naar_locale_tekst(w)));
    }
}

void Frm_restlevensduur::Mnu_uitgangspunten_Click() {
  picture1_->hide();
  for (auto* f : frames_) f->hide();
  QString tekst;
  for (int nummer : kUitgangspunten) {
    if (!tekst.isEmpty()) tekst += "\n";
    tekst += scherm(Module1::melding(nummer));
  }
  label10_->setText(tekst);
  label10_->show();
}

void Frm_restlevensduur::reeks_toepassen(int p, const std::vector<Restlevensduur::Gewichtinvoer>& invoer) {
  for (const auto& g : invoer) {
    if (QLineEdit* vak = gewichtvak(p, g.index)) vak->setText(scherm(g.tekst));
    if (QScrollBar* s = schuif(p, g.index); s && g.schuif) s->setValue(*g.schuif);
  }
}

Restlevensduur::Vakteksten Frm_restlevensduur::vakteksten(int p) const {
  Restlevensduur::Vakteksten v;
  if (p < 0 || p > 3) return v;
  for (const auto& [index, vak] : vakken_[p]) v[index] = platform::unicode_naar_cp1252(vak->text());
  return v;
}

std::array<std::map<int, double>, 4> Frm_restlevensduur::gewichten() const {
  std::array<std::map<int, double>, 4> g;
  for (int p = 0; p < 4; ++p)
    for (const auto& [index, tekst] : vakteksten(p))
      if (const auto w = Restlevensduur::gewicht_lezen(tekst)) g[p][index] = *w;
  return g;
}

void Frm_restlevensduur::instellingen_opslaan() {
  for (int p = 0; p < 4; ++p)
    platform::SaveSetting("Kartodeel_EN", kSectie, kGroepen[p], Restlevensduur::gewichtreeks_instelling(vakteksten(p)));
}

void Frm_restlevensduur::Mnu_bestand_inlezen_Click() {
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const std::string naam = platform::dialogs().BestandOpenen("", map, kGewFilter);
  if (naam.empty()) return;
  const auto inhoud = Module1::bestand_lezen(naam);
  if (!inhoud) {
    platform::MsgBox(naam + " kan niet gelezen worden", platform::vbOKOnly | platform::vbExclamation);
    return;
  }
  const std::vector<std::string> regels = Restlevensduur::gew_regels(inhoud->inhoud);
  // A file that holds no BA weight at all is no weight file: it would only zero weights.
  if (Restlevensduur::gewichtreeks_lezen(regels[0]).empty()) {
    platform::MsgBox(Module1::melding(kGeenGewichten) + "\r\n" + naam, platform::vbOKOnly | platform::vbExclamation);
    return;
  }
  const bool oud = Restlevensduur::oude_indeling(regels[0], panelen_[0].cellen.size());
  if (oud) {
    platform::MsgBox(kOudeIndeling, platform::vbOKOnly);
    for (int cel : Restlevensduur::kOudeIndelingNul) {
      if (QLineEdit* vak = gewichtvak(0, cel)) vak->setText("0");
      if (QScrollBar* s = schuif(0, cel)) s->setValue(0);
    }
  }
  for (int p = 0; p < 4; ++p) reeks_toepassen(p, Restlevensduur::gewichtreeks_lezen(regels[static_cast<size_t>(p)], p == 0 && oud));
}

void Frm_restlevensduur::mnu_bestand_opslaan_Click() {
  std::vector<std::string> regels;
  for (int p = 0; p < 4; ++p) regels.push_back(Restlevensduur::gewichtreeks_bestand(vakteksten(p)));
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const std::string naam = platform::dialogs().BestandOpslaan("", map, kGewFilter);
  if (naam.empty()) return;
  if (platform::bestand_bestaat(naam) &&
      platform::MsgBox(naam + "\r\n" + Module1::melding(kBestaatAl), platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
    return;
  (void)Module1::bestand_aanmaken_of_vervangen(naam, Restlevensduur::gew_bestand(regels));
}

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

bool Frm_restlevensduur::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) wissel_.activeren();
  else if (e->type() == QEvent::WindowDeactivate) wissel_.teruggeven();
  return QMainWindow::event(e);
}

void Frm_restlevensduur::closeEvent(QCloseEvent* e) {
  wissel_.teruggeven();
  instellingen_opslaan();
  QMainWindow::closeEvent(e);
}

namespace Restlevensduur {

Frm_restlevensduur* venster() { return open_venster().data(); }

void menu_koppelen(Frm_inspectie& inspectie) {
  inspectie.menu_koppelen("Mnu_rld", [] {
    if (!Module1::kijkfunctie()) {
      platform::MsgBox(Module1::melding(kAlleenKijkfunctie), platform::vbOKOnly);
      return;
    }
    auto& v = open_venster();
    if (!v) {
      v = new Frm_restlevensduur;
      v->setAttribute(Qt::WA_DeleteOnClose);
    }
    v->show();
    v->raise();
    v->activateWindow();
  });
}

}  // namespace Restlevensduur
