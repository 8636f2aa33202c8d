/*
 * Shows the work list of pipes from the GBI database in a grid and lets the user add, delete,
 * empty and refresh it, or rebuild the tree from it. The buttons hand their work to
 * opdracht_uitvoeren, which goes through Rapport::werklijstopdracht; that runs one command at a
 * time, reports what went wrong and fills the grid with the list that came back. Texts are
 * windows-1252 bytes on the database side and Unicode in the widgets. A single window exists at a
 * time; closing it with its button only hides it, and destroying it ends the connection.
 */
#include "reports/forms/frmrs_comm.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <exception>

#include "core/forms/kapties_vertalen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/invoer_dicht.h"
#include "platform/forms/schermpassing.h"
#include "platform/meldingen.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/twips.h"
#include "reports/indexboom.h"
#include "reports/werklijst.h"

namespace {

constexpr int kIndexOntbreekt = 91;
constexpr int kNietInIndex = 94;
constexpr int kAllesLeegVraag = 453;
constexpr int kKoppelingUit = 143;

// Empties itself when the window is destroyed by another route, so werklijstvenster can then make
// a new one.
QPointer<frmRS_COMM>& venster() {
  static QPointer<frmRS_COMM> v;
  return v;
}

std::string bytes(const QLineEdit* t) { return platform::unicode_naar_cp1252(t->text()); }

// Place and size are in twips; without a size the button gets that of the row at the bottom of the
// window.
QPushButton* knop(QWidget* ouder, const char* naam, const char* kaptie, int x, int y, int b = 1095, int h = 300) {
  auto* k = new QPushButton(QString::fromUtf8(kaptie), ouder);
  k->setObjectName(naam);
  k->setGeometry(twips_naar_pixels(x), twips_naar_pixels(y), twips_naar_pixels(b), twips_naar_pixels(h));
  return k;
}

}  // namespace

frmRS_COMM::frmRS_COMM(QWidget* parent) : QWidget(parent) {
  setObjectName("frmRS_COMM");
  setWindowTitle("RS_COMM");
  resize(twips_naar_pixels(9510), twips_naar_pixels(6930));

  grddatagrid = new QTableView(this);
  grddatagrid->setObjectName("grddatagrid");
  grddatagrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grddatagrid->setSelectionMode(QAbstractItemView::SingleSelection);
  grddatagrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new QStandardItemModel(0, 0, this);
  grddatagrid->setModel(model_);
  // The label is only made further down. That is in time, because the empty model has no current
  // row that could change. Row 0 reads as "Record: 1", and no row as "Record: 0".
  connect(grddatagrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& huidig) {
            datPrimaryRS->setText(QStringLiteral("Record: %1").arg(huidig.isValid() ? huidig.row() + 1 : 0));
          });

  Frame2 = new QGroupBox(QStringLiteral("Mijn gegevens"), this);
  Frame2->setObjectName("Frame2");
  Frame2->setGeometry(0, twips_naar_pixels(4800), twips_naar_pixels(9375), twips_naar_pixels(1455));
  Frame3 = new QGroupBox(QStringLiteral("Systeem"), Frame2);
  Frame3->setObjectName("Frame3");
  Frame3->setGeometry(twips_naar_pixels(120), twips_naar_pixels(240), twips_naar_pixels(2295), twips_naar_pixels(1095));
  const char* opties[2] = {"Velmarsk", "Stelkader"};
  for (int i = 0; i < 2; ++i) {
    Option1[i] = new QRadioButton(QString::fromUtf8(opties[i]), Frame3);
    Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    Option1[i]->setGeometry(twips_naar_pixels(120), twips_naar_pixels(240 + 240 * i), twips_naar_pixels(2000), twips_naar_pixels(240));
  }
  // One of the two is set from the start, so stelkader() has an answer before the user chooses.
  Option1[0]->setChecked(true);
  // The first "Alles leeg" and "Voeg selectie toe" have no action of their own and are not built.
  Command3[1] = knop(Frame2, "Command3_1", "Alles leeg", 5000, 360, 1800, 240);
  Command3[2] = knop(Frame2, "Command3_2", "Lees GBI in", 5000, 600, 1800, 240);
  const char* labels2[3] = {"Beginput", "Eindput", "Aanlegjaar"};
  for (int i = 0; i < 3; ++i) {
    Label2[i] = new QLabel(QString::fromUtf8(labels2[i]), Frame2);
    Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    Label2[i]->setGeometry(twips_naar_pixels(7000), twips_naar_pixels(120 + 240 * i), twips_naar_pixels(1200), twips_naar_pixels(240));
    Text2[i] = new QLineEdit(Frame2);
    Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    Text2[i]->setGeometry(twips_naar_pixels(8280), twips_naar_pixels(120 + 240 * i), twips_naar_pixels(1000), twips_naar_pixels(240));
  }

  Frame1 = new QGroupBox(QStringLiteral("Connectstring"), this);
  Frame1->setObjectName("Frame1");
  Frame1->setGeometry(twips_naar_pixels(2760), twips_naar_pixels(1200), twips_naar_pixels(5295), twips_naar_pixels(2415));
  const char* labels1[4] = {"Systeemgegevensbron", "Instance", "Schema / gebruiker", "Wachtwoord"};
  const int y1[4] = {360, 720, 1080, 1560};
  for (int i = 0; i < 4; ++i) {
    Label1[i] = new QLabel(QString::fromUtf8(labels1[i]), Frame1);
    Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    Label1[i]->setGeometry(twips_naar_pixels(120), twips_naar_pixels(y1[i]), twips_naar_pixels(2000), twips_naar_pixels(285));
    Text1[i] = new QLineEdit(Frame1);
    Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    Text1[i]->setGeometry(twips_naar_pixels(2160), twips_naar_pixels(y1[i]), twips_naar_pixels(3000), twips_naar_pixels(285));
  }
  Text1[3]->setEchoMode(QLineEdit::Password);
  Command1 = knop(Frame1, "Command1", "Sla op", 120, 1920, 5055, 375);
  Frame1->hide();

  picButtons = new QWidget(this);
  picButtons->setObjectName("picButtons");
  cmdAdd = knop(picButtons, "cmdAdd", "&Add", 59, 0);
  cmdDelete = knop(picButtons, "cmdDelete", "&Delete", 2367, 0);
  cmdRefresh = knop(picButtons, "cmdRefresh", "&Refresh", 3521, 0);
  cmdClose = knop(picButtons, "cmdClose", "&Close", 4675, 0);
  Command2 = knop(picButtons, "Command2", "Connectstring", 5880, 0);
  datPrimaryRS = new QLabel(this);
  datPrimaryRS->setObjectName("datPrimaryRS");
  datPrimaryRS->setFrameShape(QFrame::Panel);

  connect(Command3[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
  connect(Command3[2], &QPushButton::clicked, this, [this] { Command3_Click(2); });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
  connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

  // Translating comes before fitting, since kapties_passen measures the captions as they then
  // stand.
  Module1::kapties_vertalen(this, "RS_COMM");
  kapties_passen();
}

void frmRS_COMM::kapties_passen() {
  // The captions of the language shown set the width of the labels before their boxes, which
  // keep their right edge; the buttons below widen for theirs.
  int labelbreedte = Label2[0]->width();
  for (QLabel* l : Label2) labelbreedte = std::max(labelbreedte, l->sizeHint().width());
  const int rechts = Text2[0]->x() + Text2[0]->width();
  const int knoppen_rechts = Command3[1]->x() + std::max(Command3[1]->width(), Command3[2]->width());
  // The labels start left of the boxes but never over the buttons. With boxes from 552 to 618 and
  // the buttons ending at 453, labels of 80 start at 468 and the boxes stay at 552. Labels of 120
  // would start at 428, so they are held at 457; the boxes then run from 581 to 618.
  const int links = std::max(knoppen_rechts + 4, Text2[0]->x() - 4 - labelbreedte);
  for (int i = 0; i < 3; ++i) {
    Label2[i]->setGeometry(links, Label2[i]->y(), labelbreedte, Label2[i]->height());
    const int vak = links + labelbreedte + 4;
    // At least one pixel wide, also when long labels use up all the room before the right edge.
    Text2[i]->setGeometry(vak, Text2[i]->y(), std::max(1, rechts - vak), Text2[i]->height());
  }
  // cmdAdd is not in this row and keeps its own place; the others are laid out from the left edge
  // of cmdDelete.
  platform::naast_elkaar({cmdDelete, cmdRefresh, cmdClose, Command2}, cmdDelete->x(), 2);
}

frmRS_COMM::~frmRS_COMM() {
  // The window owns the work list's connection: it goes with it, long before the program ends.
  Module_RScom::verbinding_opheffen();
}

// Stacked from the bottom up: the buttons, the record label, Frame2 at its own height, and the
// grid in what is left. In a window too low for all of it the grid gets height 0 instead of a
// negative one.
void frmRS_COMM::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int b = width(), h = height();
  const int knoppen = twips_naar_pixels(300), data = twips_naar_pixels(330);
  picButtons->setGeometry(0, h - knoppen, b, knoppen);
  datPrimaryRS->setGeometry(0, h - knoppen - data, b, data);
  const int frame2 = Frame2->height();
  Frame2->move(0, h - knoppen - data - frame2);
  grddatagrid->setGeometry(0, 0, b, std::max(0, h - frame2 - data - 2 - knoppen));
}

bool frmRS_COMM::stelkader() const { return Option1[1]->isChecked(); }

void frmRS_COMM::grid_tonen(const std::vector<Module_RScom::Werklijstrij>& lijst) {
  // This also drops the column headings, which is why they are set again for every list.
  model_->clear();
  QStringList koppen;
  for (const auto& k : Module_RScom::werklijstkolommen()) koppen << platform::cp1252_naar_unicode(k);
  model_->setHorizontalHeaderLabels(koppen);
  for (const auto& r : lijst) {
    QList<QStandardItem*> rij;
    // The order must match werklijstkolommen(), and the pipe code must stay first, because
    // cmdDelete_Click reads it from column 0.
    for (const std::string* w : {&r.strengcode, &r.beginput, &r.eindput, &r.jva})
      rij << new QStandardItem(platform::cp1252_naar_unicode(*w));
    model_->appendRow(rij);
  }
}

// A command without work of its own still brings back the list, which is all a refresh needs.
void frmRS_COMM::grid_verversen() { (void)opdracht_uitvoeren(nullptr); }

// Without a tree there is nothing to rebuild. A missing index ends it with one message; otherwise
// the skipped items are reported first and then the codes the index does not have.
void frmRS_COMM::lees_gbi_in(const std::vector<Module_RScom::Werklijstrij>& lijst) {
  if (!boom_) return;
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const auto uit = Module_RScom::lees_gbi_in(*boom_, platform::pad_samenvoegen(map, "inhoud.txt"), lijst);
  if (uit.index_ontbreekt) {
    platform::MsgBox(Module1::schermmelding(kIndexOntbreekt), platform::vbOKOnly);
    return;
  }
  Rapport::overgeslagen_melden(uit.overgeslagen);
  if (!uit.niet_gevonden.empty())
    platform::MsgBox(Module1::schermmelding(kNietInIndex) + "\n" + Module_RScom::codelijst(uit.niet_gevonden), platform::vbOKOnly);
}

// This window plays both parts: it shows the list and it is the one closed to input while the
// command runs.
std::optional<Module_RScom::Opdrachtuitkomst> frmRS_COMM::opdracht_uitvoeren(std::function<void()> werk) {
  return Rapport::werklijstopdracht(std::move(werk), *this, this);
}

// Emptying the list asks for confirmation first. Reading in leaves the tree alone when the command
// failed or brought no list.
void frmRS_COMM::Command3_Click(int index) {
  if (index == 1) {
    if (platform::MsgBox(Module1::schermmelding(kAllesLeegVraag), platform::vbYesNo + platform::vbQuestion) != platform::vbYes)
      return;
    (void)opdracht_uitvoeren([] { Module_RScom::werklijst_legen(); });
  } else if (index == 2) {
    // the list read by the command is the one the tree is rebuilt from
    if (const auto uit = opdracht_uitvoeren(nullptr); uit && uit->lijst) lees_gbi_in(*uit->lijst);
  }
}

void frmRS_COMM::cmdAdd_Click() {
  // A pipe the database does not know adds nothing, silently.
  const Module_RScom::Strengcodes codes{Module1::bijsnijden(bytes(Text2[0])), Module1::bijsnijden(bytes(Text2[1]))};
  (void)opdracht_uitvoeren([codes, stelkader = stelkader()] { (void)Module_RScom::streng_toevoegen(codes, stelkader); });
}

void frmRS_COMM::cmdDelete_Click() {
  const QModelIndex huidig = grddatagrid->currentIndex();
  if (!huidig.isValid()) return;
  // Turned back into the bytes that grid_tonen started from, as the database side expects them.
  const std::string code = platform::unicode_naar_cp1252(model_->data(model_->index(huidig.row(), 0)).toString());
  (void)opdracht_uitvoeren([code] { Module_RScom::regel_verwijderen(code); });
}

void frmRS_COMM::cmdRefresh_Click() { grid_verversen(); }

void frmRS_COMM::cmdClose_Click() { hide(); }

void frmRS_COMM::Command1_Click() {
  // All four fields are copied before the password box is cleared; the other way round an empty
  // password would be saved.
  Module_RScom::Verbindingsregels r{bytes(Text1[0]), bytes(Text1[1]), bytes(Text1[2]), bytes(Text1[3])};
  // the password is never shown again, not even as stars
  Text1[3]->clear();
  std::string fout;
  // A failure that comes without a text is passed over silently.
  if (!Module_RScom::verbinding_opslaan(r, fout) && !fout.empty()) platform::MsgBox(fout, platform::vbOKOnly);
}

// Toggles on isHidden, which looks at the frame's own state; isVisible would also be false while
// the window itself is not shown.
void frmRS_COMM::Command2_Click() { Frame1->setVisible(Frame1->isHidden()); }

namespace Rapport {

frmRS_COMM& werklijstvenster() {
  // Static, so the closing function is registered once, however often the window is asked for.
  static const bool herstel = platform::herstel_aanmelden([] { werklijstvenster_sluiten(); });
  (void)herstel;
  // Made without a parent, so no other widget deletes it; werklijstvenster_sluiten does.
  if (!venster()) venster() = new frmRS_COMM;
  return *venster();
}

frmRS_COMM* geladen_werklijstvenster() { return venster().data(); }

void werklijstvenster_sluiten() {
  // Deleting null does nothing, so this may be called without a window. Otherwise the destructor
  // ends the connection too.
  delete venster().data();
  venster() = nullptr;
}

// Gives a result only when the command succeeded. Every other ending returns nullopt after its own
// message where there is one, so callers need not report anything and the grid keeps its old
// contents.
std::optional<Module_RScom::Opdrachtuitkomst> werklijstopdracht(std::function<void()> werk, frmRS_COMM& lijstvenster,
                                                                QWidget* venster, const Werklijstmeldingen& m) {
  static bool loopt = false;
  // A command started while another is running is dropped without a message. The flag is set only
  // after the checks below, so their early returns leave it false.
  if (loopt) return std::nullopt;
  const auto tonen = [](const std::string& tekst) { platform::MsgBox(tekst, platform::vbOKOnly); };
  int melding = 0;
  // When there are no connection details, melding holds the number of the message that says why.
  const auto g = Module_RScom::verbindingsgegevens(melding);
  if (!g) {
    tonen(Module1::schermmelding(melding));
    return std::nullopt;
  }
  // Checked only for callers that ask for it, and before any connection is tried.
  if (m.koppeling_nagaan && Module1::state().beheersysteem != 1) {
    tonen(Module1::schermmelding(kKoppelingUit));
    return std::nullopt;
  }
  loopt = true;
  Module_RScom::Opdrachtuitkomst uit;
  {
    // Input stays closed until the end of this block. The messages below therefore appear after
    // the window accepts input again and the normal cursor is back.
    const platform::InvoerDicht dicht(venster);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    uit = Module_RScom::opdracht(*g, std::move(werk), venster);
    QApplication::restoreOverrideCursor();
  }
  loopt = false;
  // The outcomes are tested in this order: stopped, too late, not connected, refused by the
  // database. A stopped command ends without a message.
  if (uit.gestopt) return std::nullopt;
  if (!uit.op_tijd) {
    platform::MsgBox(platform::schermmelding(Module_RScom::kGeenAntwoord,
                                             "De GBI-databank gaf binnen %1 s geen antwoord; de opdracht is afgebroken.",
                                             {std::to_string(g->wachttijd_s)}),
                     platform::vbOKOnly | platform::vbExclamation);
    return std::nullopt;
  }
  if (!uit.verbonden) {
    tonen(Module1::schermmelding(m.geen_verbinding) + ": " + uit.fout);
    return std::nullopt;
  }
  if (uit.databankfout) {
    // The list is not asked again: a database that failed the command, locked or gone, would
    // only keep the crew waiting a second time for the same answer.
    tonen(m.kop + Module_RScom::foutmelding(*uit.databankfout));
    return std::nullopt;
  }
  // The list is shown here and also returned, so that Command3_Click can rebuild the tree from the
  // same rows.
  if (uit.lijst) lijstvenster.grid_tonen(*uit.lijst);
  return uit;
}

}  // namespace Rapport
