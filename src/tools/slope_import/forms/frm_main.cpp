/*
 * Builds the converter's window at fixed places and runs a conversion with moving bars. The button
 * and an outside caller both go through VoerUit, which hands voer_uit two callbacks; these pass
 * counts to balk, which sizes the filled frames Shape4 and Shape2 against their borders Shape3 and
 * Shape1. The outcome then goes to a message box and back to the caller.
 */
#include "tools/slope_import/forms/frm_main.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "core/meldingen.h"
#include "platform/componenten.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

namespace slope_import {

namespace {

const char* kAchter = "background-color: rgb(196, 219, 253); color: rgb(20, 7, 63);";

// Places are given in twips, as the window was laid out.
template <class T>
T* maak(QWidget* ouder, int x, int y, int b, int h) {
  auto* w = new T(ouder);
  // Fifteen twips make one pixel at 96 dpi, so a width of 5535 becomes 369 pixels; integer
  // division drops any remainder.
  w->setGeometry(x / 15, y / 15, b / 15, h / 15);
  return w;
}
QLabel* label(QWidget* ouder, const char* naam, const std::string& tekst, int x, int y, int b, int h, int punt = 0, bool vet = false) {
  auto* l = maak<QLabel>(ouder, x, y, b, h);
  l->setObjectName(naam);
  l->setText(platform::cp1252_naar_unicode(tekst));
  QFont f("Arial", punt > 0 ? punt : 10);
  f.setBold(vet);
  l->setFont(f);
  return l;
}
QFrame* kader(QWidget* ouder, const char* naam, int x, int y, int b, int h) {
  auto* k = maak<QFrame>(ouder, x, y, b, h);
  k->setObjectName(naam);
  k->setFrameShape(QFrame::Box);
  k->setStyleSheet("border: 1px solid rgb(20, 7, 63);");
  return k;
}
// The bar is a sibling of its frame, not a child: it shares the frame's coordinates and, being
// made later, lies on top of it.
QFrame* balk_in(QFrame* kader, const char* naam) {
  auto* b = new QFrame(kader->parentWidget());
  b->setObjectName(naam);
  b->setStyleSheet("background-color: rgb(20, 7, 63); border: 1px solid rgb(20, 7, 63);");
  b->setGeometry(kader->x(), kader->y(), 1, kader->height());
  return b;
}

}  // namespace

frmMain::frmMain(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("frmMain");
  setWindowTitle(platform::cp1252_naar_unicode(Module1::schermmelding(928)));
  setFixedSize(6975 / 15, 3015 / 15);
  // The #frmMain selector keeps these colours to the window itself; Label1 and Label2 get them
  // through style sheets of their own.
  setStyleSheet(QString("QWidget#frmMain { %1 }").arg(kAchter));
  Label7 = label(this, "Label7", Module1::schermmelding(929), 3600, 240, 1815, 495, 12, true);
  Label6 = label(this, "Label6", "IKAS >> VAREL", 3600, 735, 1935, 330, 12, true);
  Label5 = label(this, "Label5", "", 5400, 1080, 1455, 255, 10, true);
  Label5->setAlignment(Qt::AlignCenter);
  Label4 = label(this, "Label4", "?", 6480, 120, 450, 855, 36);
  Label4->setCursor(Qt::WhatsThisCursor);
  Label4->setToolTip(platform::cp1252_naar_unicode(Module1::schermmelding(930)));
  // A QLabel has no clicked signal, so the window watches the label's mouse events through
  // eventFilter.
  Label4->installEventFilter(this);
  Label1[0] = label(this, "Label1_0", Module1::schermmelding(931), 120, 1680, 1215, 255, 0, true);
  Label2 = label(this, "Label2", "", 1320, 1680, 3975, 495);
  Label2->setWordWrap(true);
  for (QLabel* l : {Label1[0], Label2}) l->setStyleSheet(kAchter);
  Command1 = maak<QPushButton>(this, 5400, 1680, 1455, 495);
  Command1->setObjectName("Command1");
  Command1->setText(platform::cp1252_naar_unicode(Module1::schermmelding(932)));
  Label3[0] = label(this, "Label3_0", Module1::schermmelding(933), 120, 2280, 1095, 255, 0, true);
  Shape3 = kader(this, "Shape3", 1320, 2280, 5535, 255);
  Label3[1] = label(this, "Label3_1", Module1::schermmelding(934), 120, 2640, 855, 255, 0, true);
  Shape1 = kader(this, "Shape1", 1320, 2640, 5535, 255);
  Shape4 = balk_in(Shape3, "Shape4");
  Shape2 = balk_in(Shape1, "Shape2");
  Label2->setText(QString::fromStdString(platform::componentenmap()) + "/");
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

bool frmMain::eventFilter(QObject* object, QEvent* event) {
  if (object == Label4 && event->type() == QEvent::MouseButtonRelease) {
    Label4_Click();
    return true;
  }
  return QWidget::eventFilter(object, event);
}

void frmMain::balk(QFrame* b, const QFrame* k, long long deel, long long geheel) {
  // Multiplying before dividing keeps the fraction: 3 of 12 files in a 369 pixel frame give 1107 /
  // 12 = 92 pixels. A total of zero still leaves a bar of one pixel.
  const int breedte = geheel > 0 ? static_cast<int>(k->width() * deel / geheel) : 0;
  b->resize(std::max(1, breedte), k->height());
}

Uitkomst frmMain::VoerUit(std::string& map) {
  Command1->setEnabled(false);
  Voortgang v;
  v.bestanden = [this](long long n, long long alle) { balk(Shape4, Shape3, n, alle); };
  v.regels = [this](long long n, long long alle) {
    // the bar moves in steps, not at every line of a large export
    if (n == alle || n % 4096 == 0) balk(Shape2, Shape1, n, alle);
  };
  const Uitkomst u = voer_uit(map, v);
  Command1->setEnabled(true);
  // The title stays empty when the folder cannot be listed or holds no matching export; the box
  // then has no information style.
  platform::MsgBox(u.melding, u.titel.empty() ? platform::vbOKOnly : platform::vbInformation, u.titel);
  return u;
}

void frmMain::Command1_Click() {
  // A local copy, because the run appends a missing "/" to the text it is given.
  std::string map = platform::componentenmap();
  VoerUit(map);
}

void frmMain::Label4_Click() {
  platform::MsgBox(
Module1::schermmelding(935) + "\r\n" + Module1::schermmelding(936), platform::vbInformation,
                   Module1::schermmelding(937));
}

}  // namespace slope_import
