/*
 * Builds the window in which the overlay layout is edited, and moves its values between the
 * widgets and a `Layoutinvoer`. The constructor only makes and places the widgets; `Form_Load`
 * must follow before the window is shown, because it supplies the layout name, labels and values.
 * A button press reads the whole window into a fresh `Layoutinvoer`, hands that to one of the
 * layout functions and, for the buttons that change the entries, shows the result again.
 * `layoutvenster_installeren` registers the callback that opens the window, modal or not, and the
 * window deletes itself when it closes.
 */
#include "inspection/forms/frm_de_algemeen.h"

#include "core/forms/kaptie_soort.h"

#include "core/forms/kapties_vertalen.h"
#include "core/module1.h"
#include "inspection/instellingen_menu.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// `u` and `b` are each other's counterpart: record strings are held in cp1252 and Qt works in
// Unicode, so text passes through `u` on its way to a widget and through `b` on its way back.
QString u(const std::string& s) { return platform::cp1252_naar_unicode(s); }
std::string b(const QString& s) { return platform::unicode_naar_cp1252(s); }

template <class T>
T* maak(QWidget* ouder, const QString& naam) {
  auto* w = new T(ouder);
  w->setObjectName(naam);
  return w;
}
}  // namespace

Frm_DE_algemeen::Frm_DE_algemeen(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Frm_DE_algemeen");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* hoofd = new QVBoxLayout(this);
  Picture1 = maak<QFrame>(this, "Picture1");
  hoofd->addWidget(Picture1);
  auto* raster = new QGridLayout(Picture1);
  raster->setSpacing(2);
  // headings over the three columns of item lines
  for (int kol = 0; kol < 3; ++kol) {
    // The grid has nine columns, three for each column of item lines: with kol = 2 the headings
    // stand in grid columns 6, 7 and 8.
    raster->addWidget(maak<QLabel>(Picture1, QString("Label1_%1").arg(kol)), 0, kol * 3);
    raster->addWidget(maak<QLabel>(Picture1, QString("Label2_%1").arg(kol)), 0, kol * 3 + 1);
    raster->addWidget(maak<QLabel>(Picture1, QString("Label3_%1").arg(kol)), 0, kol * 3 + 2);
  }
  for (int i = 0; i < 68; ++i) {
    Check1[i] = maak<QCheckBox>(Picture1, QString("Check1_%1").arg(i));
    Text1[i] = maak<QLineEdit>(Picture1, QString("Text1_%1").arg(i));
    Text2[i] = maak<QLineEdit>(Picture1, QString("Text2_%1").arg(i));
    Text1[i]->setMaximumWidth(40);
    Text2[i]->setMaximumWidth(40);
    // items 0-26, 27-54, 55-66; item 67 under the second column
    const int kol = i == 67 ? 0 : i <= 26 ? 0 : i <= 54 ? 1 : 2;
    // Row 0 holds the headings, so item 27 starts the second column at row 1, item 54 ends it at
    // row 28, and item 66 lands in row 12 of the third. Item 67 gets row 29 in grid columns 0 to
    // 2, beside `Text3` in the same row. `Text4` and `Picture3` use the rows left free below item
    // 66; more items there would overlap them.
    const int rij = i == 67 ? 29 : 1 + (i <= 26 ? i : i <= 54 ? i - 27 : i - 55);
    raster->addWidget(Check1[i], rij, kol * 3);
    raster->addWidget(Text1[i], rij, kol * 3 + 1);
    raster->addWidget(Text2[i], rij, kol * 3 + 2);
  }
  Text3 = maak<QLineEdit>(Picture1, "Text3");
  raster->addWidget(Text3, 29, 3, 1, 2);
  Text4 = maak<QPlainTextEdit>(Picture1, "Text4");
  Text4->setReadOnly(true);
  Text4->setMaximumHeight(70);
  raster->addWidget(Text4, 14, 6, 4, 3);
  Check2 = maak<QCheckBox>(Picture1, "Check2");
  // its caption is a sentence: the whole width under the item lines
  raster->addWidget(Check2, 30, 0, 1, 9);
  Picture3 = maak<QFrame>(Picture1, "Picture3");
  auto* metingen = new QGridLayout(Picture3);
  metingen->addWidget(maak<QLabel>(Picture3, "Label4"), 0, 1);
  metingen->addWidget(maak<QLabel>(Picture3, "Label5"), 0, 2);
  for (int i = 0; i < 6; ++i) {
    Check3[i] = maak<QCheckBox>(Picture3, QString("Check3_%1").arg(i));
    Text5[i] = maak<QLineEdit>(Picture3, QString("Text5_%1").arg(i));
    Text6[i] = maak<QLineEdit>(Picture3, QString("Text6_%1").arg(i));
    Text5[i]->setMaximumWidth(40);
    Text6[i]->setMaximumWidth(40);
    metingen->addWidget(Check3[i], i + 1, 0);
    metingen->addWidget(Text5[i], i + 1, 1);
    metingen->addWidget(Text6[i], i + 1, 2);
  }
  raster->addWidget(Picture3, 19, 6, 8, 3);
  auto* knoppen = new QHBoxLayout;
  for (int i = 0; i < 6; ++i) {
    Command1[i] = maak<QPushButton>(this, QString("Command1_%1").arg(i));
    knoppen->addWidget(Command1[i]);
    // The index is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  hoofd->addLayout(knoppen);
}

// Keeps its own copy of the layout name, so that OK stores under the name the window was opened
// with even when the program's state has moved on. The labels must be set before any button works,
// because `invoer` reads them back from the tick boxes.
void Frm_DE_algemeen::Form_Load() {
  const auto& s = Module1::state();
  de_layout_ = s.de_layout;
  Module1::kapties_vertalen(this, "DE_algemeen");
  setWindowTitle(u(de_layout_));
  move(0, 0);
  // Hidden, the measurement panel is still filled by `tonen` and read by `invoer`, so its values
  // survive an OK for other types.
  Picture3->setVisible(s.de_type == 12);
  const auto v = Inspectie::layoutinvoer_laden(de_layout_);
  // the record's field names, in the language of the records' labels (the reports')
  for (int i = 0; i < 68; ++i) {
    Check1[i]->setText(u(v.items[static_cast<std::size_t>(i)].label));
    Check1[i]->setToolTip(u(v.items[static_cast<std::size_t>(i)].label));
    Check1[i]->setProperty(Module1::kGegevensvak, true);
  }
  for (int i = 0; i < 6; ++i) Check3[i]->setText(u(v.metingen[static_cast<std::size_t>(i)].label));
  tonen(v);
}

// Mirror of `invoer`: a field added to one must be added to the other, or pressing a button loses
// its value.
void Frm_DE_algemeen::tonen(const Inspectie::Layoutinvoer& v) {
  for (int i = 0; i < 68; ++i) {
    const auto& r = v.items[static_cast<std::size_t>(i)];
    Check1[i]->setChecked(r.vinkje);
    Text1[i]->setText(u(r.kolom));
    Text2[i]->setText(u(r.rij));
  }
  for (int i = 0; i < 6; ++i) {
    const auto& r = v.metingen[static_cast<std::size_t>(i)];
    Check3[i]->setChecked(r.vinkje);
    Text5[i]->setText(u(r.kolom));
    Text6[i]->setText(u(r.rij));
  }
  Check2->setChecked(v.altijd_f7);
  Text3->setText(u(v.bedrijf));
}

// Starts from an empty `Layoutinvoer`, so a field without a widget here keeps its default and not
// the value that was loaded.
Inspectie::Layoutinvoer Frm_DE_algemeen::invoer() const {
  Inspectie::Layoutinvoer v;
  for (int i = 0; i < 68; ++i) {
    auto& r = v.items[static_cast<std::size_t>(i)];
    r.vinkje = Check1[i]->isChecked();
    r.kolom = b(Text1[i]->text());
    r.rij = b(Text2[i]->text());
    r.label = b(Check1[i]->text());
  }
  for (int i = 0; i < 6; ++i) {
    auto& r = v.metingen[static_cast<std::size_t>(i)];
    r.vinkje = Check3[i]->isChecked();
    r.kolom = b(Text5[i]->text());
    r.rij = b(Text6[i]->text());
    r.label = b(Check3[i]->text());
  }
  v.altijd_f7 = Check2->isChecked();
  v.bedrijf = b(Text3->text());
  return v;
}

void Frm_DE_algemeen::Command1_Click(int index) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // With the buttons off, a second press cannot start another action while this one runs, for
  // instance during a message box.
  for (auto* k : Command1) k->setEnabled(false);
  auto v = invoer();
  switch (index) {
    case 0: Inspectie::layout_ok(v, de_layout_); break;
    case 2: Inspectie::layout_toepassen(v); break;
    // This case and the next two work on `v`, the entries as they stand on screen, and `tonen`
    // then puts the outcome back into the widgets; the window stays open.
    case 3: Inspectie::layout_leeg(v); tonen(v); break;
    case 4: Inspectie::layout_rijtje(v); tonen(v); break;
    case 5: Inspectie::layout_wissel(v); tonen(v); break;
    default: break;  // "Annuleer" keeps the settings as they were
  }
  for (auto* k : Command1) k->setEnabled(true);
  QApplication::restoreOverrideCursor();
  // Closing also deletes the window, but Qt defers that until control is back in the event loop,
  // so the handler can still finish.
  if (index == 0 || index == 1) close();
}

namespace Inspectie {
void layoutvenster_installeren() {
  layouteditor_instellen([](bool modaal) {
    const std::string uitleg = layout_uitleg(Module1::state().de_layout);
    if (!uitleg.empty()) platform::MsgBox(uitleg);
    auto* venster = new Frm_DE_algemeen;
    venster->Form_Load();
    if (modaal) {
      venster->setWindowModality(Qt::ApplicationModal);
      venster->show();
      // The caller waits here until the window is destroyed, not merely hidden. This relies on the
      // delete-on-close attribute set in the constructor: without it `destroyed` would not come at
      // closing and the loop would keep running.
      QEventLoop lus;
      QObject::connect(venster, &QObject::destroyed, &lus, &QEventLoop::quit);
      lus.exec();
    } else {
      venster->show();
    }
  });
}
}  // namespace Inspectie
