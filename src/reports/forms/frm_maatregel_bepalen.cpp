/*
 * Advises a measure for the pipe selected in the inspection tree, by holding its observations
 * against a decision matrix read from file, and shows the result in a window. The menu handler
 * near the end does the work in a fixed order: find the pipe, read the matrix, evaluate the
 * observations, then call maatregel_bepalen. The window itself computes nothing; tonen copies the
 * finished Maatregeluitkomst into read-only fields and a table. One window is kept in a shared
 * QPointer and filled again by each following advice.
 */
#include "reports/forms/frm_maatregel_bepalen.h"

#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/forms/kapties_vertalen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/kaartexport.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/forms/boomweergave.h"
#include "platform/forms/open_venster.h"
#include "reports/maatregeladvies.h"

namespace {

constexpr int kGeenBeheermap = 295;
constexpr int kGeenMatrix = 441;
// "The decision matrix has no rows: "
constexpr int kLegeMatrix = 383;
// A cell is passed as one number, row times 22 plus column, while the table has 20 columns.
// Remainders 20 and 21 therefore name no cell, and Text10_Click ignores them.
constexpr int kElementenPerRij = 22;

QPointer<frm_maatregel_bepalen>& open_maatregel_bepalen() { return platform::open_venster<frm_maatregel_bepalen>(); }

QString scherm(const std::string& t) { return platform::cp1252_naar_unicode(t); }

}  // namespace

frm_maatregel_bepalen::frm_maatregel_bepalen(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frm_maatregel_bepalen");
  auto* raster = new QGridLayout(this);
  // Makes a label with its field to the right, so each pair takes two grid columns; the field is
  // stored through the reference in the member passed in.
  auto veld = [&](QLineEdit*& tekst, const QString& naam, const QString& labelnaam, int rij, int kolom) {
    auto* label = new QLabel(this);
    label->setObjectName(labelnaam);
    tekst = new QLineEdit(this);
    tekst->setObjectName(naam);
    tekst->setReadOnly(true);
    raster->addWidget(label, rij, kolom);
    raster->addWidget(tekst, rij, kolom + 1);
  };
  // Four pairs below each other, then the next column pair: field 5 lands in row 1, column 2.
  for (int i = 0; i < 8; ++i)
    veld(Text1[static_cast<size_t>(i)], QString("Text1_%1").arg(i), QString("Label1_%1").arg(i), i % 4, (i / 4) * 2);
  // Element 0 is emptied with the others but shows nothing of the advice.
  Text1[0]->hide();
  // The item at 0,0 is Label1_0, the label that goes with the hidden field.
  raster->itemAtPosition(0, 0)->widget()->hide();
  veld(Text3, "Text3", "Label3", 0, 4);
  veld(Text4, "Text4", "Label4", 1, 4);
  veld(Text5, "Text5", "Label5", 2, 4);
  veld(Text6, "Text6", "Label6", 3, 4);
  Text4->setAutoFillBackground(true);

  auto* titels = new QWidget(this);
  auto* titelrij = new QHBoxLayout(titels);
  titelrij->setContentsMargins(0, 0, 0, 0);
  for (int c = 0; c < 20; ++c) {
    Label11[static_cast<size_t>(c)] = new QLabel(titels);
    Label11[static_cast<size_t>(c)]->setObjectName(QString("Label11_%1").arg(c));
    titelrij->addWidget(Label11[static_cast<size_t>(c)]);
  }
  // The titles stand above the list as its header; the labels keep them for the window's callers.
  titels->hide();
  raster->addWidget(titels, 4, 0, 1, 6);

  Text10 = new QTableWidget(0, 20, this);
  Text10->setObjectName("Text10");
  Text10->setSelectionMode(QAbstractItemView::SingleSelection);
  Text10->setSelectionBehavior(QAbstractItemView::SelectItems);
  raster->addWidget(Text10, 5, 0, 1, 6);
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  raster->addWidget(Command3, 6, 5);
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  // Packs row and column into one index, which Text10_Click takes apart again: row 2, column 3
  // becomes 47.
  connect(Text10, &QTableWidget::cellClicked, this,
          [this](int rij, int kolom) { Text10_Click(rij * kElementenPerRij + kolom); });
  resize(1100, 600);
  Form_Load();
}

// Looks the labels up by object name, so the constructor has to create them first. The texts are
// in place before kapties_vertalen receives the window.
void frm_maatregel_bepalen::Form_Load() {
  static const char* const labels[] = {"", "Locatie", "Streng", "Knoop 1", "Knoop 2", "Verharding", "Bestand", "Datum"};
  for (int i = 0; i < 8; ++i)
    if (auto* l = findChild<QLabel*>(QString("Label1_%1").arg(i))) l->setText(labels[i]);
  findChild<QLabel*>("Label3")->setText("Beheernummer");
  findChild<QLabel*>("Label4")->setText("Bouwjaar");
  findChild<QLabel*>("Label5")->setText("Inspectiejaar");
  findChild<QLabel*>("Label6")->setText("Lengte");
  Command3->setText("Kolommen passend");
  setWindowTitle("Maatregel bepalen");
  Module1::kapties_vertalen(this, "maatregel_bepalen");
}

// Dropping the rows also deletes their cell items; the columns and their headers stay.
void frm_maatregel_bepalen::kolommen_wissen() { Text10->setRowCount(0); }

void frm_maatregel_bepalen::kolommen(int n) {
  // Grows the table and does not shrink it, so a shorter list needs kolommen_wissen first.
  if (n <= Text10->rowCount()) return;
  const int van = Text10->rowCount();
  Text10->setRowCount(n);
  for (int r = van; r < n; ++r)
    for (int c = 0; c < 20; ++c) {
      // The observation's columns show the advice; the measure columns from 13 on stay empty,
      // since nothing would keep what were typed there.
      auto* cel = new QTableWidgetItem();
      cel->setFlags(cel->flags() & ~Qt::ItemIsEditable);
      // Each new cell gets an item at once, because tonen writes through item() without testing
      // for null.
      Text10->setItem(r, c, cel);
    }
}

void frm_maatregel_bepalen::Text10_Click(int index) {
  const int rij = index / kElementenPerRij, kolom = index % kElementenPerRij;
  // With an empty table even index 0 falls outside, so the call after an advice without rows does
  // nothing.
  if (rij >= Text10->rowCount() || kolom >= Text10->columnCount()) return;
  Text10->setCurrentCell(rij, kolom);
}

void frm_maatregel_bepalen::Command3_Click() { Text10->resizeColumnsToContents(); }

void frm_maatregel_bepalen::tonen(const Rapport::Maatregeluitkomst& u) {
  for (auto* t : Text1) t->clear();
  // Starts at 1: element 0 has just been cleared and gets no value from the outcome.
  for (int i = 1; i < 8; ++i) Text1[static_cast<size_t>(i)]->setText(scherm(u.text1[static_cast<size_t>(i)]));
  Text3->setText(scherm(u.text3));
  Text4->setText(scherm(u.text4));
  Text5->setText(scherm(u.text5));
  Text6->setText(scherm(u.text6));
  QPalette p = Text4->palette();
  // White is set explicitly, since the window is reused and would otherwise keep the red of an
  // earlier pipe whose building year was unknown.
  p.setColor(QPalette::Base, u.bouwjaar_onbekend ? QColor(255, 0, 0) : QColor(255, 255, 255));
  Text4->setPalette(p);
  QStringList koppen;
  for (int c = 0; c < 20; ++c) {
    Label11[static_cast<size_t>(c)]->setText(Rapport::kAdviestitels[static_cast<size_t>(c)]);
    koppen << Rapport::kAdviestitels[static_cast<size_t>(c)];
  }
  Text10->setHorizontalHeaderLabels(koppen);
  // Old rows go first, so that a shorter advice does not end in rows of the previous one.
  kolommen_wissen();
  int n = 0;
  for (const auto& rij : u.rijen) {
    // n is raised before the call, so the table has n rows and the new one is n - 1.
    kolommen(++n);
    for (int c = 0; c < 20; ++c) Text10->item(n - 1, c)->setText(scherm(Module1::bijsnijden(rij[static_cast<size_t>(c)])));
  }
}

namespace Rapport {

frm_maatregel_bepalen& maatregel_bepalen_laden() {
  auto& v = open_maatregel_bepalen();
  // Made without a parent and not shown; the menu handler shows it.
  if (!v) v = new frm_maatregel_bepalen();
  return *v;
}

frm_maatregel_bepalen* geladen_maatregel_bepalen() { return open_maatregel_bepalen().data(); }

void mnu_waarneming_kavorint_maatregel_bepalen_Click(Frm_inspectie& inspectie) {
  const auto& s = Module1::state();
  if (s.beheermap.empty()) {
    platform::MsgBox(Module1::schermmelding(kGeenBeheermap), platform::vbOKOnly);
    return;
  }
  if (!inspectie.TreeView1) return;
  platform::Boom& boom = inspectie.TreeView1->boom();
  platform::Knoop* gekozen = boom.ExtractNode(boom.Selected());
  if (!gekozen) return;
  // The marker in this cell tells an observation from a pipe. An observation leads to its parent,
  // while another node is taken as the pipe itself and has to pass strengregel_splitsen below.
  const bool waarneming = gekozen->Cells(1000).find("*WAAR") != std::string::npos;
  platform::Knoop* streng = waarneming ? gekozen->Parent() : gekozen;
  if (!streng || !Inspectie::strengregel_splitsen(*streng)) return;
  const std::string pad = beslismatrix_pad();
  std::string leesfout;
  const auto matrix = beslismatrix_lezen(pad, &leesfout);
  if (!matrix) {
    // A reading error brings its own text. Without one, message 441 is shown with the path, or
    // with the plain file name when the path is empty.
    platform::MsgBox(!leesfout.empty() ? leesfout
                                       : Module1::schermmelding(kGeenMatrix) + (pad.empty() ? std::string("beslismatrix.txt") : pad),
                     platform::vbOKOnly);
    return;
  }
  if (matrix->empty()) {
    // a matrix without rows holds no measure for any observation: said, not an empty list
    platform::MsgBox(Module1::schermmelding(kLegeMatrix) + pad, platform::vbOKOnly);
    return;
  }
  // The advised pipe's own table: its observations evaluated now, never another pipe's.
  if (streng->Count() == 0) inspectie.lees_waarnemingen_in(streng);
  (void)Inspectie::strengregel_splitsen(*streng);
  // Has to run before maatregel_bepalen, which is handed the shared evaluation.
  diagram::kavorintje_alleen(streng);
  const auto riool = Module1::records().riool_waarden;
  // Month first: 5 March 2024 becomes "03-05-2024".
  const std::string vandaag = QDate::currentDate().toString("MM-dd-yyyy").toStdString();
  // Receives the selected node and not the pipe, so an observation and its pipe are passed on as
  // different choices.
  const Maatregeluitkomst u =
      maatregel_bepalen(*gekozen, *matrix, riool, Module1::evaluatie(), s.huidig_inspectiebestand, vandaag);
  if (u.bouwjaar_onbekend) platform::Beep();
  // The message does not end the command: the window still opens with the pipe's details.
  if (u.geen_maatregel)
    platform::MsgBox(Module1::schermmelding(730), platform::vbOKOnly);
  frm_maatregel_bepalen& venster = maatregel_bepalen_laden();
  venster.show();
  venster.tonen(u);
  // One beep for each row of the advice, so none when the list is empty.
  for (size_t i = 0; i < u.rijen.size(); ++i) platform::Beep();
  venster.raise();
  // Column widths are fitted to the contents, so this has to follow tonen.
  venster.Command3_Click();
  venster.Text10_Click(0);
}

// Shares the handler, which works out from the selected node whether it has a pipe or an
// observation.
void mnu_streng_kavorint_maatregel_bepalen_Click(Frm_inspectie& inspectie) {
  mnu_waarneming_kavorint_maatregel_bepalen_Click(inspectie);
}

// The callbacks hold the window by reference, so it has to outlive the menu items that call them.
void maatregel_bepalen_koppelen(Frm_inspectie& inspectie) {
  inspectie.menu_koppelen("mnu_waarneming_kavorint_maatregel_bepalen",
                          [&inspectie] { mnu_waarneming_kavorint_maatregel_bepalen_Click(inspectie); });
  inspectie.menu_koppelen("mnu_streng_kavorint_maatregel_bepalen",
                          [&inspectie] { mnu_streng_kavorint_maatregel_bepalen_Click(inspectie); });
}

}  // namespace Rapport
