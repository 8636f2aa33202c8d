// The observation window's measurements on its still: the standard joint-width panel with the
// camera head, the laser-dot panel with the joint angle, the diameter calibration and measuring
// frames, the radial displacement, the lens height of the crawler and the photo buttons. The
// numbers come from the image measurements (observation/beeldmeting); these handlers move them
// between the boxes.
#include "observation/forms/frm_waar_data.h"

#include "core/bestand_schrijven.h"
#include "core/de_koppeling.h"
#include "core/regel_sleutel.h"
#include "core/forms/twips.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/records.h"
#include "core/apparaten.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "observation/beeldmeting.h"
#include "observation/forms/waar_data_bouwen.h"
#include "observation/waardata.h"
#include "observation/waardata_indeling.h"
#include "observation/wielstellen.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <cmath>
#include <functional>

using waar_data_bouwen::bytes;
using waar_data_bouwen::gekozen;
using waar_data_bouwen::maak;
using waar_data_bouwen::tekst;
using waar_data_bouwen::zet;

namespace {

// Head angles are in radians: kPi / 6 is one hour on the clock face and kPi turns the head to the
// opposite wall.
constexpr double kPi = 3.14159265358979;

double getal(const QLineEdit* t) { return Module1::vak_getal(bytes(t->text())); }
// Writes only a text that differs, so an unchanged value fires no textChanged. Several boxes have
// handlers on that signal that route values or calculate again, and they write to further boxes in
// turn.
void schrijf(QLineEdit* t, const std::string& s) {
  if (bytes(t->text()) != s) t->setText(tekst(s));
}
void schrijf(QLineEdit* t, double v) { schrijf(t, Module1::vak_tekst(v)); }
Module1::Punt punt_uit(const QLineEdit* x, const QLineEdit* y) { return {getal(x), getal(y)}; }
bool bevat(const QString& t, const char* deel) { return t.contains(QLatin1String(deel)); }

// Colours the field of a line edit, for which Qt uses the Base role. Text18 and Text27 show their
// verdict this way.
void achtergrond(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

// The line tag of a node's stored cell: the line starts after its key, with its mark first.
std::string regeltag(const std::string& cel) {
  // The length test comes first because substr throws when it starts past the end; a cell too
  // short for a tag gives an empty string, which matches no tag.
  return cel.size() > Module1::kSleutelLengte + 1 ? cel.substr(Module1::kSleutelLengte + 1, 4) : std::string();
}

// Forwards the mouse releases of a control to a handler. A label or image takes the press
// itself (`pakken`), so that the release comes back to it.
struct Muisloslaten : QObject {
  std::function<void(QMouseEvent*)> doe;
  bool pakken;
  // The control is the parent of its filter, so the filter is deleted together with it. The caller
  // still has to install it.
  Muisloslaten(QObject* ouder, std::function<void(QMouseEvent*)> f, bool pakken_ = true)
      : QObject(ouder), doe(std::move(f)), pakken(pakken_) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    // Taking the press makes a label or image the receiver of the release. An edit box passes
    // false for `pakken`, as it needs the press itself to place its cursor.
    if (e->type() == QEvent::MouseButtonPress && pakken) return true;
    if (e->type() == QEvent::MouseButtonRelease) doe(static_cast<QMouseEvent*>(e));
    return QObject::eventFilter(o, e);
  }
};

// The pipe's cross-section with the camera head: the circle at 0.9 of the drawing's height, the
// head (a quarter of it) at its offset from the axis, and the line of its viewing direction.
class Doorsnede : public QFrame {
 public:
  using QFrame::QFrame;
  // Filled in by metingen_maken, as the values drawn belong to the window. While it is empty only
  // the frame itself is painted.
  std::function<void(QPainter&)> tekenen;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    QPainter p(this);
    if (tekenen) tekenen(p);
  }
};

// A label that acts on a click, as the window's design lets labels do.
void bij_klik(QLabel* l, std::function<void()> f) {
  l->installEventFilter(new Muisloslaten(l, [f = std::move(f)](QMouseEvent* m) {
    if (m->button() == Qt::LeftButton) f();
  }));
}

}  // namespace

// The standard joint-width panel as wide as its captions in the language shown: a caption wider
// than designed widens its column, and what stands right of it moves right by as much.
void frm_waar_data::standaardpaneel_maten() {
  // grows `c` to what its caption needs; moves every control of `ouder` right of `c`'s right edge
  // (and level with it when `rij`) by the growth; gives the growth
  auto verbreden = [](QWidget* ouder, const std::vector<QWidget*>& c, bool rij) {
    int nodig = 0;
    for (QWidget* w : c) nodig = std::max(nodig, w->sizeHint().width());
    // The growth is measured from the first control of the column: designed at 100 wide with a
    // longest caption of 130, the column grows by 30 and what stands right of it moves 30. Nothing
    // shrinks for shorter captions, and a second run with the same captions finds no growth.
    const int groei = nodig - c.front()->width();
    if (groei <= 0) return 0;
    const QRect voor = c.front()->geometry();
    for (QObject* o : ouder->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || std::find(c.begin(), c.end(), w) != c.end() || w->x() < voor.right()) continue;
      // For a row, only controls that overlap the first one in height move along; those wholly
      // above or below it stay where they are.
      if (rij && (w->geometry().bottom() < voor.top() || w->y() > voor.bottom())) continue;
      w->move(w->x() + groei, w->y());
    }
    for (QWidget* w : c) w->resize(nodig, w->height());
    return groei;
  };
  // The left column goes first, as its growth pushes everything right of it in Frame4, the drawing
  // and Frame101 included. The three calls after it widen a caption on its own row only.
  verbreden(Frame4, {besturing("Label101"), besturing("Label103"), besturing("Label104"), besturing("Label105"), besturing("Label107"), Label1011, Label1012, Label1013}, false);
  verbreden(Frame4, {Label102}, true);
  verbreden(Frame101, {besturing("Label1010")}, true);
  verbreden(Frame101, {besturing("Label1013v")}, true);
  // the buttons on the drawing: as wide as their captions, kept inside the drawing
  for (QPushButton* b : {Command101[0], Command101[1], Command102, Command3}) {
    const QStyle* st = b->style();
    // Half the button margin and the frame count on both sides of the text. With a text of 80
    // pixels and a `rand` of 5 the button needs 80 + 10 + 2 = 92.
    const int rand = st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    const int nodig = b->fontMetrics().horizontalAdvance(b->text()) + 2 * rand + 2;
    if (nodig <= b->width()) continue;
    b->resize(nodig, b->height());
    // Keeps the right edge inside the drawing: in a drawing 160 wide, a button grown to 70 that
    // stood at 107 moves to 90. One wider than the drawing starts at 0.
    b->move(std::max(0, std::min(b->x(), Picture101->width() - nodig)), b->y());
  }
  auto rechterrand = [](const QWidget* ouder) {
    int rand = 0;
    for (const QObject* o : ouder->children())
      if (const auto* w = qobject_cast<const QWidget*>(o)) rand = std::max(rand, w->geometry().right() + 1);
    // QRect::right() is the last pixel inside, so one is added to get the width needed.
    return rand;
  };
  const int marge = twips_naar_pixels(100);
  // Frame101 is sized before Frame4, because its right edge counts in the width that Frame4 needs.
  Frame101->resize(std::max(Frame101->width(), rechterrand(Frame101) + marge), Frame101->height());
  Frame4->resize(std::max(Frame4->width(), rechterrand(Frame4) + marge), Frame4->height());
}

// Builds the measuring panels and connects their boxes. Controls such as Frame3, Frame4, Frame6,
// Frame12, Text101, the menu bar and the still are used here without being made, so they must
// exist before this runs.
void frm_waar_data::metingen_maken() {
  // ---- the menu ----
  Mnu_metingen = menubalk->addMenu("Metingen");
  Mnu_metingen->setObjectName("Mnu_metingen");
  auto actie = [this](QMenu* m, const char* naam, const char* kaptie, auto f) {
    // Without a menu the action is put on the menu bar itself.
    QAction* a = m ? m->addAction(kaptie) : menubalk->addAction(kaptie);
    a->setObjectName(naam);
    connect(a, &QAction::triggered, this, f);
    return a;
  };
  actie(Mnu_metingen, "mnu_calibreer", "Calibreer meting", [this] { mnu_calibreer_Click(); });
  actie(Mnu_metingen, "mnu_meting_diameter", "Meting diameter", [this] { mnu_meting_diameter_Click(); });
  actie(Mnu_metingen, "mnu_radiaal", "Radiale verplaatsing", [this] { mnu_radiaal_Click(); });
  actie(nullptr, "mnu_uitleg_hoek", "Uitleg hoekmeting BACC", [this] { Picture4->show(); });

  // ---- the standard panel ----
  zet(Frame4, {0, 0, 8400, Module1::kFrame4Hoogte});
  auto* doorsnede = new Doorsnede(Frame4);
  doorsnede->setObjectName("Picture101");
  // black behind the drawing only: its buttons keep their own colours and captions
  doorsnede->setStyleSheet("#Picture101 { background-color: black }");
  // Reads the diameter, head offset and head angle at the moment of painting, so a change needs no
  // more than the update() that rekenuit asks for.
  doorsnede->tekenen = [this, doorsnede](QPainter& p) {
    const double h = doorsnede->height(), d = getal(Text101);
    const QPointF midden(doorsnede->width() / 2.0, h / 2);
    const double straal = 0.45 * h;
    p.setPen(Qt::white);
    p.drawEllipse(midden, straal, straal);
    // Without a positive diameter there is no scale to place the head by, and the division below
    // would fail; the circle alone is drawn.
    if (!(d > 0)) return;
    // The circle's width in pixels stands for the diameter. With a height of 160 the radius is 72;
    // for a diameter of 300 that is 144 / 300 = 0.48 pixel per unit, so an offset of 50 puts the
    // head 24 pixels below the centre. A positive offset is downwards.
    const QPointF kop = midden + QPointF(0, kop_mm_ * 2 * straal / d);
    const double zijde = h / 4;
    p.drawRect(QRectF(kop.x() - zijde / 2, kop.y() - zijde / 2, zijde, zijde));
    const double lengte = twips_naar_pixels(360);
    p.setPen(Qt::yellow);
    // Angle 0 looks straight up and the angle grows clockwise: at kPi / 2 the line runs to the
    // right.
    p.drawLine(kop, kop + QPointF(lengte * std::sin(kop_hoek_), -lengte * std::cos(kop_hoek_)));
  };
  Picture101 = doorsnede;
  zet(Picture101, {3900, 250, 2400, 2400});
  const char* kop[3] = {"Op", "Neer", ""};
  for (int i = 0; i < 2; ++i) {
    Command101[static_cast<size_t>(i)] = maak<QPushButton>(Picture101, QString("Command101_%1").arg(i), kop[i]);
    zet(Command101[static_cast<size_t>(i)], {40, 40.0 + i * 380, 700, 340});
    connect(Command101[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command101_Click(i); });
  }
  // The third button of the series is not on the drawing. Its index 2 makes Command101_Click take
  // the lens height from Text104 instead of moving the head a step.
  connect(Command101_2, &QPushButton::clicked, this, [this] { Command101_Click(2); });
  Command102 = maak<QPushButton>(Picture101, "Command102", "Draai");
  zet(Command102, {1600, 1000, 760, 340});
  connect(Command102, &QPushButton::clicked, this, [this] { Command102_Click(); });
  Command3 = maak<QPushButton>(Picture101, "Command3", "180°");
  zet(Command3, {1600, 1380, 760, 340});
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

  Label102 = maak<QLabel>(Frame4, "Label102", "Tot wand");
  zet(Label102, {6400, 300, 1000, 300});
  Text102 = maak<QLineEdit>(Frame4, "Text102");
  zet(Text102, {7400, 300, 900, 300});
  // A click in this box is what fixes the wall distance; the filter lets the press through so that
  // the box can still be edited.
  Text102->installEventFilter(new Muisloslaten(Text102, [this](QMouseEvent*) { Text102_MouseUp(); }, false));

  Frame101 = maak<QGroupBox>(Frame4, "Frame101", "Meetwaarden");
  zet(Frame101, {3900, 2750, 4400, 1500});
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    Text108[k] = maak<QLineEdit>(Frame101, QString("Text108_%1").arg(i));
    zet(Text108[k], {100.0 + i * 2000, 300, 900, 300});
    Text109[k] = maak<QLineEdit>(Frame101, QString("Text109_%1").arg(i));
    zet(Text109[k], {1050.0 + i * 2000, 300, 900, 300});
  }
  zet(maak<QLabel>(Frame101, "Label1010", "Meting"), {100, 700, 1000, 300});
  Text1010 = maak<QLineEdit>(Frame101, "Text1010");
  zet(Text1010, {1100, 700, 900, 300});
  zet(maak<QLabel>(Frame101, "Label1013v", "Voegwijdte"), {2100, 700, 1200, 300});
  Text1013 = maak<QLineEdit>(Frame101, "Text1013");
  zet(Text1013, {3300, 700, 900, 300});
  // textChanged also fires when the program fills a box, so a width or class reaches the
  // observation in the same way whether it was measured or typed.
  connect(Text1013, &QLineEdit::textChanged, this, [this] { Text1013_Change(); });
  connect(Text107, &QLineEdit::textChanged, this, [this] { Text107_Change(); });

  Command106 = maak<QPushButton>(Frame4, "Command106", "IJken");
  zet(Command106, {3900, 4350, 1300, 400});
  connect(Command106, &QPushButton::clicked, this, [this] { Command106_Click(); });
  Command103 = maak<QPushButton>(Frame4, "Command103", "Klaar");
  zet(Command103, {5300, 4350, 1300, 400});
  connect(Command103, &QPushButton::clicked, this, [this] { Command103_Click(); });
  Command108 = maak<QPushButton>(Frame4, "Command108", "Wielstellen");
  zet(Command108, {6700, 4350, 1500, 400});
  connect(Command108, &QPushButton::clicked, this, [this] { Command108_Click(); });

  Picture103 = maak<QFrame>(Frame4, "Picture103");
  zet(Picture103, {3900, 4850, 4400, 700});
  zet(maak<QLabel>(Picture103, "Label106", "Afstand draaipunt kop tot hart lens in mm"), {0, 0, 3300, 300});
  Text106 = maak<QLineEdit>(Picture103, "Text106");
  zet(Text106, {3400, 0, 900, 300});
  Picture103->hide();

  Frame102 = maak<QGroupBox>(Frame4, "Frame102", "IJking van de voegwijdte meting");
  Text1011 = new QPlainTextEdit(Frame102);
  Text1011->setObjectName("Text1011");
  Text1011->setReadOnly(true);
  Text1011->setProperty(Module1::kGegevensvak, true);
  zet(Text1011, {100, 250, 2750, 1500});
  Text1012 = maak<QLineEdit>(Frame102, "Text1012");
  zet(Text1012, {100, 1850, 900, 300});
  Command105 = maak<QPushButton>(Frame102, "Command105", "Klaar");
  zet(Command105, {1100, 1850, 800, 350});
  connect(Command105, &QPushButton::clicked, this, [this] { Command105_Click(); });
  Command107 = maak<QPushButton>(Frame102, "Command107", "Afbreken");
  zet(Command107, {2000, 1850, 850, 350});
  connect(Command107, &QPushButton::clicked, this, [this] { Command107_Click(); });
  Frame102->hide();

  bij_klik(Label1011, [this] { Label1011_Click(); });
  bij_klik(Label1012, [this] { Label1012_Click(); });
  bij_klik(Label1013, [this] { Label1013_Click(); });

  // The Kavu-type wheel-set frame.
  Frame6->setTitle("Wielstellen KAVU");
  zet(Frame6, {0, 0, 4200, 3300});
  const char* wielen[4] = {"93", "108", "130", "130 + verbreders"};
  for (int i = 0; i < 4; ++i) {
    Option3[static_cast<size_t>(i)] = maak<QRadioButton>(Frame6, QString("Option3_%1").arg(i), wielen[i]);
    zet(Option3[static_cast<size_t>(i)], {100, 300.0 + i * 330, 1800, 300});
  }
  // Radio buttons under one parent exclude each other. A parent of their own keeps the seven lift
  // positions a separate choice from the wheels in Option3.
  auto* liftgroep = new QWidget(Frame6);
  zet(liftgroep, {2000, 250, 2100, 2500});
  for (int i = 0; i < 7; ++i) {
    const auto k = static_cast<size_t>(i);
    Option2[k] = maak<QRadioButton>(liftgroep, QString("Option2_%1").arg(i), QString::number(i));
    zet(Option2[k], {0, 50.0 + i * 330, 700, 300});
    Text10[k] = maak<QLineEdit>(liftgroep, QString("Text10_%1").arg(i));
    zet(Text10[k], {800, 50.0 + i * 330, 900, 300});
  }
  Command4 = maak<QPushButton>(Frame6, "Command4", "Sla op");
  zet(Command4, {2800, 2700, 1000, 350});
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  Text9 = maak<QLineEdit>(Frame6, "Text9");
  zet(Text9, {100, 1700, 1000, 300});
  Command8 = maak<QPushButton>(Frame6, "Command8", "O.K.");
  zet(Command8, {100, 2100, 800, 350});
  connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
  Command5 = maak<QPushButton>(Frame6, "Command5", "Sluit venster");
  zet(Command5, {100, 2700, 1500, 350});
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });

  // The Tolm-type lift frame.
  Frame103 = maak<QGroupBox>(Frame4, "Frame103", "Wielstellen");
  zet(Frame103, {100, 300, 3700, 3700});
  auto groep = [this](const char* naam, const char* titel, double boven, double hoogte) {
    auto* g = maak<QGroupBox>(Frame103, naam, titel);
    zet(g, {100, boven, 3500, hoogte});
    return g;
  };
  QGroupBox* wagens = groep("Frame104", "Motorwagen type", 250, 500);
  const char* wagen[3] = {"150", "200", "400"};
  for (int i = 0; i < 3; ++i) {
    Option101[static_cast<size_t>(i)] = maak<QRadioButton>(wagens, QString("Option101_%1").arg(i), wagen[i]);
    zet(Option101[static_cast<size_t>(i)], {100.0 + i * 1100, 200, 1000, 250});
    // The carriage has its own handler because it decides which wheel types and lift positions can
    // be chosen; those two only recalculate the height.
    connect(Option101[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { Option101_Click(i); });
  }
  QGroupBox* wieltypen = groep("Frame105", "Wieltype", 800, 1100);
  const char* wiel[6] = {"Klein", "Klein +stuk", "Middel", "Lucht", "Lucht 1", "Lucht 2"};
  for (int i = 0; i < 6; ++i) {
    Option102[static_cast<size_t>(i)] = maak<QRadioButton>(wieltypen, QString("Option102_%1").arg(i), wiel[i]);
    // Three to a row: i = 4 gives column 1 and row 1, so left 1200 and top 600.
    zet(Option102[static_cast<size_t>(i)], {100.0 + (i % 3) * 1100, 200.0 + (i / 3) * 400, 1100, 250});
    connect(Option102[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this] { Command1010_Click(); });
  }
  QGroupBox* liften = groep("Frame106", "Lift", 1950, 500);
  const char* lift[2] = {"Laag", "Hoog"};
  for (int i = 0; i < 2; ++i) {
    Option103[static_cast<size_t>(i)] = maak<QRadioButton>(liften, QString("Option103_%1").arg(i), lift[i]);
    zet(Option103[static_cast<size_t>(i)], {100.0 + i * 1100, 200, 1000, 250});
    connect(Option103[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this] { Command1010_Click(); });
  }
  zet(maak<QLabel>(Frame103, "Label1018", "Diameter"), {100, 2550, 1000, 300});
  Text1018 = maak<QLineEdit>(Frame103, "Text1018");
  zet(Text1018, {1200, 2550, 900, 300});
  zet(maak<QLabel>(Frame103, "Label1019", "Hoogte"), {100, 2900, 1000, 300});
  Text1019 = maak<QLineEdit>(Frame103, "Text1019");
  zet(Text1019, {1200, 2900, 900, 300});
  Command1011 = maak<QPushButton>(Frame103, "Command1011", "Klaar");
  zet(Command1011, {2300, 2900, 1000, 350});
  connect(Command1011, &QPushButton::clicked, this, [this] { Command1011_Click(); });
  Frame103->hide();

  // ---- the laser-dot panel ----
  zet(Frame3, {3240, 8880, 4400, 3400});
  // Makes the two boxes of one point, x at index 0 and y at index 1.
  auto paar = [](QWidget* ouder, std::array<QLineEdit*, 2>& vak, const char* naam, double links, double boven) {
    for (int i = 0; i < 2; ++i) {
      vak[static_cast<size_t>(i)] = maak<QLineEdit>(ouder, QString("%1_%2").arg(naam).arg(i));
      zet(vak[static_cast<size_t>(i)], {links + i * 800, boven, 750, 300});
    }
  };
  Label7 = maak<QLabel>(Frame3, "Label7",
                        "Klik met de RECHTER muis op de LASERpuntjes. Bij elke klik gaan de rechter waarden naar links en "
                        "worden ververst");
  Label7->setWordWrap(true);
  zet(Label7, {100, 250, 4200, 500});
  // Text6 takes the newest laser dot and Text5 the one before it. Text8 and Text7 do the same for
  // the joint.
  paar(Frame3, Text5, "Text5", 100, 750);
  paar(Frame3, Text6, "Text6", 1800, 750);
  Label8 = maak<QLabel>(Frame3, "Label8",
                        "Klik met de LINKER muis op de VOEG. Bij elke klik gaan de rechter waarden naar links en worden "
                        "ververst");
  Label8->setWordWrap(true);
  zet(Label8, {100, 1100, 4200, 500});
  paar(Frame3, Text7, "Text7", 100, 1600);
  paar(Frame3, Text8, "Text8", 1800, 1600);
  zet(Command7, {100, 2000, 2000, 400});
  Command7->setEnabled(true);
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  Text3 = maak<QLineEdit>(Frame3, "Text3");
  zet(Text3, {2200, 2000, 800, 300});
  // Passes the laser width on to the box of the standard panel, so both ways of measuring share
  // the class lookup and the routing. Clearing Text3 empties Text1013 as well.
  connect(Text3, &QLineEdit::textChanged, this, [this] { Text1013->setText(Text3->text()); });
  Text4 = maak<QLineEdit>(Frame3, "Text4");
  zet(Text4, {3100, 2000, 500, 300});
  zet(Frame10, {100, 2450, 4200, 900});
  Label13 = maak<QLabel>(Frame10, "Label13", "Meting 1");
  zet(Label13, {100, 250, 900, 300});
  Text14 = maak<QLineEdit>(Frame10, "Text14");
  zet(Text14, {1000, 250, 600, 300});
  Label12 = maak<QLabel>(Frame10, "Label12", "Meting 2");
  zet(Label12, {1700, 250, 900, 300});
  Text13 = maak<QLineEdit>(Frame10, "Text13");
  zet(Text13, {2600, 250, 600, 300});
  Text12 = maak<QLineEdit>(Frame10, "Text12");
  zet(Text12, {3300, 250, 800, 300});
  bij_klik(Label13, [this] { Label13_Click(); });
  bij_klik(Label12, [this] { Label12_Click(); });
  connect(Text12, &QLineEdit::textChanged, this, [this] { Text12_Change(); });

  // ---- the diameter calibration ----
  Frame11 = maak<QGroupBox>(vlak_, "Frame11", "Kalibreren diametermeting");
  Check2 = new QCheckBox("Zet een verticale plaat voor de camera. Meetput voor de afstand is het draaipunt van de lens", Frame11);
  Check2->setObjectName("Check2");
  zet(Check2, {100, 250, 7000, 300});
  Check3 = new QCheckBox("Zet de laserpuntjes aan", Frame11);
  Check3->setObjectName("Check3");
  zet(Check3, {100, 600, 7000, 300});
  Check3->hide();
  // The two checks lead the user step by step: the first reveals the second, and the second
  // reveals the point boxes and the measurement frame.
  connect(Check2, &QCheckBox::toggled, this, [this](bool aan) { Check3->setVisible(aan); });
  connect(Check3, &QCheckBox::toggled, this, [this](bool aan) {
    for (QWidget* w : std::initializer_list<QWidget*>{Label20, Frame17, Text16[0], Text16[1], Text17[0], Text17[1]})
      w->setVisible(aan);
  });
  Label20 = maak<QLabel>(Frame11, "Label20",
                         "Klik beide puntjes aan, vul de afstand in en druk op Sla meting op. Doe dit voor elke afstand.");
  Label20->setWordWrap(true);
  zet(Label20, {100, 950, 7000, 400});
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    Text16[k] = maak<QLineEdit>(Frame11, QString("Text16_%1").arg(i));
    zet(Text16[k], {100.0 + i * 800, 1400, 750, 300});
    Text17[k] = maak<QLineEdit>(Frame11, QString("Text17_%1").arg(i));
    zet(Text17[k], {1800.0 + i * 800, 1400, 750, 300});
    connect(Text16[k], &QLineEdit::textChanged, this, [this] { puntjes_afstand(); });
    connect(Text17[k], &QLineEdit::textChanged, this, [this] { puntjes_afstand(); });
  }
  Frame17 = maak<QGroupBox>(Frame11, "Frame17", "Meting");
  zet(Frame17, {100, 1800, 7000, 4300});
  zet(maak<QLabel>(Frame17, "Label18", "Afstand draaipunt kop tot verticale vlak"), {100, 250, 3300, 300});
  Text18 = maak<QLineEdit>(Frame17, "Text18", "100");
  zet(Text18, {3500, 250, 900, 300});
  zet(maak<QLabel>(Frame17, "Label28", "Afstand puntjes op scherm"), {100, 600, 3300, 300});
  Text28_0 = maak<QLineEdit>(Frame17, "Text28_0");
  zet(Text28_0, {3500, 600, 900, 300});
  Command17 = maak<QPushButton>(Frame17, "Command17", "Sla meting op");
  zet(Command17, {4600, 600, 1800, 350});
  connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
  MSFlexGrid1 = new QTableWidget(Module1::kDiameterRijen, 2, Frame17);
  MSFlexGrid1->setObjectName("MSFlexGrid1");
  MSFlexGrid1->verticalHeader()->hide();
  zet(MSFlexGrid1, {100, 1050, 3200, 3100});
  for (int i = 0; i < 2; ++i) {
    Command11[static_cast<size_t>(i)] =
        maak<QPushButton>(Frame11, QString("Command11_%1").arg(i), i == 0 ? "Klaar + opslaan" : "Afbreken");
    zet(Command11[static_cast<size_t>(i)], {4700.0, 2900.0 + i * 450, 2000, 400});
    connect(Command11[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command11_Click(i); });
  }
  // Index 1 saves nothing and puts the panel in its hidden starting state. It touches the controls
  // of the whole panel, so it has to come after the last of them is made.
  Command11_Click(1);
  // The panel encloses its measurement frame.
  Frame11->resize(Frame17->x() + Frame17->width(), Frame17->y() + Frame17->height());

  // ---- the diameter measurement and the radial displacement ----
  // over the code tree, which does not show through it
  zet(Frame12, {0, 0, 7400, 8800});
  Frame12->setAutoFillBackground(true);
  Picture5 = maak<QFrame>(Frame12, "Picture5");
  zet(Picture5, {100, 250, 2400, 2400});
  Picture5->setStyleSheet("background-color: black");
  Shape14 = maak<QFrame>(Picture5, "Shape14");
  zet(Shape14, {200, 200, 2000, 2000});
  Shape14->setStyleSheet("border: 1px solid white; border-radius: 50%");
  Shape15 = maak<QFrame>(Picture5, "Shape15");
  Shape15->setStyleSheet("border: 1px solid green");
  Line11 = maak<QFrame>(Picture5, "Line11");
  Line11->setStyleSheet("background-color: red");
  Line12 = maak<QFrame>(Picture5, "Line12");
  Line12->setStyleSheet("background-color: red");
  const char* uren[5] = {"12 uur", "3 uur", "6 uur", "9 uur", "Lees puntjes uit"};
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<size_t>(i);
    Command12[k] = maak<QPushButton>(Frame12, QString("Command12_%1").arg(i), uren[i]);
    zet(Command12[k], {2600, 250.0 + i * 450, 1200, 400});
    connect(Command12[k], &QPushButton::clicked, this, [this, i] { Command12_Click(i); });
    Text21[k] = maak<QLineEdit>(Frame12, QString("Text21_%1").arg(i));
    zet(Text21[k], {3900, 250.0 + i * 450, 1000, 300});
    // The fifth box holds the radial reading, which plays no part in the diameter.
    if (i < 4) connect(Text21[k], &QLineEdit::textChanged, this, [this] { Text21_Change(); });
  }
  Command12[4]->hide();
  // below the window's position choice and focus hint at the top right, which the frame covers
  zet(maak<QLabel>(Frame12, "Label15", "Afstand puntjes"), {5000, 1250, 2300, 300});
  Text15 = maak<QLineEdit>(Frame12, "Text15");
  zet(Text15, {5000, 1600, 900, 300});
  connect(Text15, &QLineEdit::textChanged, this, [this] { Command11[0]->show(); });
  Label19 = maak<QLabel>(Frame12, "Label19");
  zet(Label19, {5000, 1950, 2300, 700});
  Label19->setWordWrap(true);
  Label19->setProperty(Module1::kGegevensvak, true);
  Label19->hide();
  auto* toelichting = maak<QGroupBox>(Frame12, "Frame14", "Toelichting");
  zet(toelichting, {100, 2700, 7200, 2150});
  // what to do, in the user's language, set by the item of the measuring menu (a message, no
  // caption of the caption file)
  Label22 = maak<QLabel>(toelichting, "Label22");
  Label22->setWordWrap(true);
  Label22->setProperty(Module1::kGegevensvak, true);
  zet(Label22, {100, 250, 7000, 1800});
  Frame13 = maak<QGroupBox>(Frame12, "Frame13", "Diameter meting");
  zet(Frame13, {100, 4950, 7200, 3200});
  const char* diameters[2] = {"Verticale diameter:", "Horizontale diameter:"};
  const char* maten[2] = {"Hoogte buis", "Breedte buis"};
  auto* deformatie = maak<QGroupBox>(Frame13, "Frame15", "Berekening klasse deformatie");
  zet(deformatie, {100, 1050, 7000, 1600});
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    zet(maak<QLabel>(Frame13, QString("Label23_%1").arg(i), diameters[i]), {100, 250.0 + i * 380, 2000, 300});
    Text23[k] = maak<QLineEdit>(Frame13, QString("Text23_%1").arg(i));
    zet(Text23[k], {2100, 250.0 + i * 380, 1200, 300});
    // Text19 follows each diameter in the form that goes into the record; Command18_Click takes it
    // from there.
    connect(Text23[k], &QLineEdit::textChanged, this, [this, k] {
      schrijf(Text19[k], std::to_string(Module1::record_diameter(bytes(Text23[k]->text()))));
    });
    zet(maak<QLabel>(deformatie, QString("Label25_%1").arg(i), maten[i]), {100, 250.0 + i * 380, 1700, 300});
    Text25[k] = maak<QLineEdit>(deformatie, QString("Text25_%1").arg(i));
    zet(Text25[k], {1800, 250.0 + i * 380, 800, 300});
    Text19[k] = maak<QLineEdit>(deformatie, QString("Text19_%1").arg(i));
    zet(Text19[k], {2700, 250.0 + i * 380, 800, 300});
    Text26[k] = maak<QLineEdit>(deformatie, QString("Text26_%1").arg(i));
    zet(Text26[k], {3600, 250.0 + i * 380, 500, 300});
    Text27[k] = maak<QLineEdit>(deformatie, QString("Text27_%1").arg(i));
    zet(Text27[k], {4200, 250.0 + i * 380, 900, 300});
  }
  Command18 = maak<QPushButton>(deformatie, "Command18", "Naar streng gegevens");
  zet(Command18, {100, 1050, 2800, 400});
  connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });
  Command14 = maak<QPushButton>(Frame13, "Command14", "Bereken diameter");
  zet(Command14, {100, 2750, 2000, 400});
  Command14->hide();  // pressed by the program once the four readings are in
  connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
  Command13 = maak<QPushButton>(Frame12, "Command13", "Klaar");
  zet(Command13, {5800, 8250, 1400, 400});
  connect(Command13, &QPushButton::clicked, this, [this] { Frame12->hide(); });

  Frame18 = maak<QGroupBox>(Frame12, "Frame18", "Raiale verplaatsing");
  zet(Frame18, {100, 4950, 7200, 2400});
  zet(maak<QLabel>(Frame18, "Label21_4", "Berekende afstand"), {100, 250, 1800, 300});
  // The box was made with its four neighbours on Frame12 and moves to the radial frame here. Qt
  // hides a widget when its parent changes, hence the show() below.
  Text21[4]->setParent(Frame18);
  zet(Text21[4], {2000, 250, 1000, 300});
  Text21[4]->show();
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    zet(maak<QLabel>(Frame18, QString("Label29_%1").arg(i), i == 0 ? "Meting 1" : "Meting 2"), {100, 700.0 + i * 450, 1000, 300});
    Command19[k] = maak<QPushButton>(Frame18, QString("Command19_%1").arg(i), "Neem meetwaarde over");
    zet(Command19[k], {1200, 700.0 + i * 450, 2500, 400});
    // Copies the latest distance into the first or second reading; when the text changes,
    // Text29_Change works out the difference.
    connect(Command19[k], &QPushButton::clicked, this, [this, k] { schrijf(Text29[k], bytes(Text21[4]->text())); });
    Text29[k] = maak<QLineEdit>(Frame18, QString("Text29_%1").arg(i));
    zet(Text29[k], {3800, 700.0 + i * 450, 1000, 300});
    connect(Text29[k], &QLineEdit::textChanged, this, [this] { Text29_Change(); });
  }
  auto* radiaal = maak<QGroupBox>(Frame18, "Frame19", "Radiale verplaatsing");
  zet(radiaal, {100, 1650, 4400, 700});
  Text30 = maak<QLineEdit>(radiaal, "Text30");
  zet(Text30, {100, 300, 1000, 300});
  Text31 = maak<QLineEdit>(radiaal, "Text31");
  zet(Text31, {1200, 300, 500, 300});
  Command20 = maak<QPushButton>(Frame18, "Command20", "Neem over");
  zet(Command20, {4700, 1900, 1500, 400});
  connect(Command20, &QPushButton::clicked, this, [this] { Text1[4]->setText(tekst(Module1::vak_tekst(getal(Text30)))); });
  Frame18->hide();

  // ---- the angle explanation ----
  Picture4 = maak<QFrame>(vlak_, "Picture4");
  zet(Picture4, {500, 500, 7000, 5200});
  Picture4->setAutoFillBackground(true);
  const char* uitleg[6] = {
      ("Een hoekmeting is niets anders dan het meten van 2 voegwijdten op 180 graden tegenover elkaar. Uit deze 2 "
       "metingen en de diameter van de buis, wordt de hoekverdraaiing gemeten."),
      "Stap 1: Draai de camera naar 12 of 3 uur en neem met F5 een nieuwe foto.",
      "Stap 2: Meet daar de voegwijdte en klik op het label Meting 1.",
      "Stap 3: Draai de camera 180 graden en neem een nieuwe foto.",
      "Stap 4: Meet opnieuw de voegwijdte en klik op het label Meting 2.",
      "Elke klik op Meting 1 of Meting 2 berekent de hoek. Daarna alleen nog de klokstand en Klaar."};
  for (int i = 0; i < 6; ++i) {
    auto* l = maak<QLabel>(Picture4, QString("Label30_%1").arg(i), uitleg[i]);
    l->setWordWrap(true);
    zet(l, {200, 200.0 + i * 700, 6600, 650});
  }
  Command10 = maak<QPushButton>(Picture4, "Command10", "Sluit venster");
  zet(Command10, {200, 4600, 1800, 400});
  connect(Command10, &QPushButton::clicked, Picture4, &QWidget::hide);
  Picture4->hide();

  // ---- the photo buttons ----
  const char* foto[3] = {"Foto opnieuw", "Foto groot", "Foto normaal"};
  for (int i = 0; i < 3; ++i) {
    Command16[static_cast<size_t>(i)] = maak<QPushButton>(vlak_, QString("Command16_%1").arg(i), foto[i]);
    zet(Command16[static_cast<size_t>(i)], {0, 0, 1400, 400});
    connect(Command16[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command16_Click(i); });
  }
  Image1->installEventFilter(new Muisloslaten(Image1, [this](QMouseEvent* m) {
    // Clicks arrive in pixels of the control and are turned into image units with the still's
    // present width, as the image can be shown at more than one size.
    const auto [x, y] = Module1::beeld_eenheden(m->position().x(), m->position().y(), Image1->width());
    // A button other than the right one counts as the left.
    Image1_MouseUp(m->button() == Qt::RightButton ? 2 : 1, x, y);
  }));
}

// ---- the still and its clicks ----

void frm_waar_data::Image1_MouseUp(int knop, double x, double y) {
  // The right button belongs to the laser dots, whichever panel is open: the latest dot moves to
  // Text5 and the new one goes into Text6, so the boxes hold the last two clicks.
  if (knop == 2) {
    Text5[0]->setText(Text6[0]->text());
    Text5[1]->setText(Text6[1]->text());
    schrijf(Text6[0], x);
    schrijf(Text6[1], y);
    return;
  }
  // A left click goes to each panel that is open. isVisible() also asks whether the parents are
  // shown, so a panel inside a hidden frame takes no points.
  if (Frame4->isVisible()) standaard_klik(x, y);
  if (Frame3->isVisible()) {
    Text7[0]->setText(Text8[0]->text());
    Text7[1]->setText(Text8[1]->text());
    schrijf(Text8[0], x);
    schrijf(Text8[1], y);
  }
  if (Frame11->isVisible()) {
    // punt_ and vorig_punt_ are the last two clicks. The old point must be moved before the new
    // one is written over it.
    vorig_punt_ = punt_;
    punt_ = {x, y};
    schrijf(Text16[0], punt_.x);
    schrijf(Text16[1], punt_.y);
    schrijf(Text17[0], vorig_punt_.x);
    schrijf(Text17[1], vorig_punt_.y);
  }
  if (Frame12->isVisible()) {
    vorig_punt_ = punt_;
    punt_ = {x, y};
    schrijf(Text15, Module1::afstand(punt_, vorig_punt_));
    // In the radial measurement each click is turned into a distance at once; for the diameter the
    // user presses the button of the hour that was measured.
    if (Frame18->isVisible()) Command12_Click(4);
  }
  if (platform::GetSetting(Module1::kApp, "frm_waar_dat_foto", "Groot") != "True") Frame5->show();
}

void frm_waar_data::Command16_Click(int index) {
  // The two size buttons save the choice and lay out the still again; they take no new picture.
  if (index == 1 || index == 2) {
    platform::SaveSetting(Module1::kApp, "frm_waar_dat_foto", "Groot", index == 1 ? "True" : "False");
    image1_goedzetten();
    return;
  }
  auto& s = Module1::state();
  // Exam mode works without a photo card, so a missing card stops only the normal mode.
  if (!s.examenmodus && !s.fotokaart_aanwezig) {
    platform::MsgBox(Module1::schermmelding(21));
    return;
  }
  if (s.examenmodus) {
    // No card in exam mode: the still is the active window, as when the window opened.
    std::string fout;
    if (!Module1::haken().scherm_vastleggen(Module1::stilbeeld_pad(), fout))
      platform::MsgBox(Module1::schermmelding(73) + ": " + fout);
  } else {
    // The still's full name: a card that appends ".JPG" to a bare name then writes no second file.
    foto_nemen(Module1::stilbeeld_pad());
  }
  // Runs after a failed grab too; that failure has already been reported.
  still_laden(true);
}

// ---- the standard panel ----

void frm_waar_data::voegwijdte_initialiseren() {
  auto& w = Module1::waardata();
  wandafstand_vast_ = false;
  if (!inspectieboom_) return;
  platform::Knoop* k = inspectieboom_->ExtractNode(inspectieboom_->Selected());
  // The pipe data stand in the line of the parent of the selected node. Without a node or parent
  // the line is empty.
  const std::string ouder = k && k->Parent() ? k->Parent()->Cells(1000) : std::string();
  const auto p = Module1::paneelwaarden(ouder);
  if (!p.riool && !p.put) return;
  // Fills the panel once, and not in view mode. While Text101 holds no size this returns before
  // the flag is set, so a later call can still do the work.
  if (Module1::kijkfunctie() || w.voegwijdte_geinitialiseerd || getal(Text101) == 0) return;
  w.voegwijdte_geinitialiseerd = true;
  Frame102->move(0, 0);
  Frame102->resize(twips_naar_pixels(2950), twips_naar_pixels(2535));
  leesijkingin_tonen();
  kop_mm_ = Module1::hoogtekop_lezen();
  kop_hoek_ = Module1::hoekkop_lezen();
  Text105->setText(tekst(p.materiaal));
  Text103->setText(tekst(p.verbinding));
  Text101->setText(tekst(p.diameter));
  // From an empty box, any class that rekenuit finds is a change, so Text107_Change passes it on
  // even when it equals the previous one.
  Text107->clear();
  const double d = getal(Text101);
  if (!(d > 0)) return;  // no pipe size: nothing to measure against
  if (!wandafstand_vast_) schrijf(Text102, kop_mm_);
  schrijf(Text104, Module1::lens_boven_bodem(kop_mm_, d));
  rekenuit();
  std::string inhoud;
  const std::string pad = Module1::programmabestand(Module1::kVoegijkBestand);
  // The old table goes first, so a file that cannot be read leaves none behind; rekenuit then
  // calculates with a null table.
  ijktabel_.reset();
  if (Module1::bestand_lezen(pad, inhoud, platform::Leessoort::lijst)) ijktabel_ = Module1::voegijktabel_lezen(inhoud);
  if (!ijktabel_ && Module1::voegijk_ontbreekt_melden())
    platform::MsgBox(Module1::voegijk_ontbreekt() +
                     platform::pad_samenvoegen(platform::programmamap(), Module1::kVoegijkBestand));
}

// The measurement starts equal to the saved calibration and stays so until the first clicks on the
// still replace Text1010.
void frm_waar_data::leesijkingin_tonen() {
  const auto c = Module1::leesijkingin();
  schrijf(Text1012, c.ijking);
  schrijf(Text1010, c.ijking);
  schrijf(Text106, c.draaipunt_lens);
}

// Works out the joint width from the boxes and the head's position and writes the results back.
// The handlers that move or turn the head, or take a click, end up here, so they must set kop_mm_,
// kop_hoek_ and wandafstand_vast_ before they call it.
void frm_waar_data::rekenuit() {
  Module1::Voegmeting m;
  // Turns are added up without limit in kop_draaien; this brings the sum back into range before it
  // is used or drawn.
  kop_hoek_ = Module1::kophoek_normaliseren(kop_hoek_);
  m.kop_mm = kop_mm_;
  m.kop_hoek = kop_hoek_;
  m.diameter = getal(Text101);
  m.meting = getal(Text1010);
  m.ijking = getal(Text1012);
  m.draaipunt_lens = getal(Text106);
  // Handed over only when the user has fixed the distance in Text102. Otherwise it stays unset and
  // the box receives the calculated distance below.
  if (wandafstand_vast_) m.tot_wand_vast = getal(Text102);
  m.tabel = ijktabel_ ? &*ijktabel_ : nullptr;
  // Comes before the result is tested, so the drawing follows the head even when no width can be
  // calculated.
  Picture101->update();
  const auto u = Module1::voegwijdte_rekenen(m);
  // Without a result the boxes keep what they held.
  if (!u) return;
  schrijf(Text102, u->tot_wand);
  // The inputs are written back too, which brings a typed number into the standard form.
  schrijf(Text1010, m.meting);
  schrijf(Text1012, u->ijking);
  schrijf(Text106, m.draaipunt_lens);
  schrijf(Text101, m.diameter);
  if (!u->melding.empty()) platform::MsgBox(u->melding);
  // The width must be in its box before klassezoek, which reads it there. Both writes trigger
  // routing: first the width through Text1013_Change, then the class through Text107_Change.
  schrijf(Text1013, u->voegwijdte);
  klassezoek();
}

void frm_waar_data::klassezoek() {
  schrijf(Text107, Module1::klassezoek(bytes(Text105->text()), bytes(Text103->text()), getal(Text101), getal(Text1013)));
}

void frm_waar_data::standaard_klik(double x, double y) {
  // Index 0 is the newest point and index 1 the one before; the copies must come before the new
  // values. The measurement is the distance between the two.
  Text108[1]->setText(Text108[0]->text());
  Text109[1]->setText(Text109[0]->text());
  schrijf(Text108[0], x);
  schrijf(Text109[0], y);
  auto& w = Module1::waardata();
  // Stays set while the new measurement and everything that follows from it is written, so the
  // change handlers set off by rekenuit run with it on.
  w.meting_bezig = true;
  schrijf(Text1010, Module1::afstand(punt_uit(Text108[0], Text109[0]), punt_uit(Text108[1], Text109[1])));
  rekenuit();
  w.meting_bezig = false;
}

// Index 0 moves the head up a step, 1 down a step, and 2 places it at the lens height typed in
// Text104. A moved head no longer matches a fixed wall distance, so that is released first.
void frm_waar_data::Command101_Click(int index) {
  const double d = getal(Text101);
  wandafstand_vast_ = false;
  if (index == 2) {
    kop_mm_ = Module1::kop_uit_lenshoogte(getal(Text104), d);
    rekenuit();
  } else {
    kop_mm_ = index == 0 ? Module1::kop_op(kop_mm_, d) : Module1::kop_neer(kop_mm_, d);
    rekenuit();
    // Only the step buttons refresh the lens height; with index 2 this box was the source.
    schrijf(Text104, Module1::lens_boven_bodem(kop_mm_, d));
  }
  Module1::hoogtekop_opslaan(kop_mm_);
}

// Turns the head by `hoek` radians, saves the new angle and calculates again. `vast` says whether
// the distance in Text102 is kept: Command102_Click turns one hour and lets it be recalculated,
// Command3_Click turns half a circle and holds it.
void frm_waar_data::kop_draaien(double hoek, bool vast) {
  wandafstand_vast_ = vast;
  kop_hoek_ += hoek;
  Module1::hoekkop_opslaan(kop_hoek_);
  // The clock positions belong to the old viewing direction, so both go from the clock state and
  // from the record before the new hour is entered.
  auto& k = Module1::waardata().klok;
  k.leegmaken();
  k.klok1_index = k.klok2_index = 0;
  Module1::records().waar_klok1 = std::string();
  Module1::records().waar_klok2 = std::string();
  const int uur = Module1::kop_uur(kop_hoek_, !vast);
  rekenuit();
  klok_tonen();
  // For these codes the clock positions stay empty after a turn.
  if (bevat(Label4->text(), "BAJC")) return;
  Module1::records().waar_klok1 = std::to_string(uur);
  // The hour labels count from 0, so 3 o'clock is label 2.
  Label2_Click(uur - 1);
}

void frm_waar_data::Command102_Click() { kop_draaien(kPi / 6, false); }
void frm_waar_data::Command3_Click() { kop_draaien(kPi, true); }

// From here rekenuit takes the distance from the box instead of calculating it, until
// Command101_Click or Command102_Click releases it.
void frm_waar_data::Text102_MouseUp() {
  platform::MsgBox(Module1::schermmelding(757));
  wandafstand_vast_ = true;
}

void frm_waar_data::Command106_Click() {
  Text1011->setPlainText(tekst(Module1::voegijking_uitleg()));
  Picture103->show();
  Frame102->move(0, twips_naar_pixels(200));
  Frame102->show();
  // Brought to the front because the frame shares Frame4 with the controls it lies over.
  Frame102->raise();
}

void frm_waar_data::Command105_Click() {
  double meting = getal(Text1010);
  // A measurement of zero is saved as 1, so this button does not store a zero calibration.
  if (meting == 0) meting = 1;
  Module1::ijking_opslaan(meting, getal(Text106));
  // Measurement and calibration are equal after calibrating; the next clicks on the still change
  // only the measurement.
  schrijf(Text1010, meting);
  schrijf(Text1012, meting);
  Command107_Click();
}

void frm_waar_data::Command107_Click() {
  Frame102->hide();
  Picture103->hide();
}

void frm_waar_data::Command103_Click() {
  const std::string c = bytes(Label4->text());
  // Label1013_Click does the handing over and accepts a code that merely contains "BAJC"; this
  // button wants one of three exact codes and does nothing for others.
  if (c == "BAJC5" || c == "BAJC" || c == "BAJC1") Label1013_Click();
}

// Takes the present width as the first of the two opposite readings; Label1012_Click takes the
// second. Each works out the angle anew from both readings and the diameter, so they can be
// clicked in either order and repeated.
void frm_waar_data::Label1011_Click() {
  Text1014->setText(Text1013->text());
  schrijf(Text1016, Module1::hoek_tekst(getal(Text1015), getal(Text1014), getal(Text101)));
}

void frm_waar_data::Label1012_Click() {
  Text1015->setText(Text1013->text());
  schrijf(Text1016, Module1::hoek_tekst(getal(Text1015), getal(Text1014), getal(Text101)));
}

void frm_waar_data::Label1013_Click() {
  // The angle is a measured value of the BAJC codes only; with another code the click leaves the
  // observation alone.
  if (!bevat(Label4->text(), "BAJC")) return;
  Text1[4]->setText(Text1016->text());
  Text1[5]->clear();
  // This inspection system has its own pair of boxes in Frame5, which is opened and given the same
  // value.
  if (Module1::state().inspectiesysteem == 1) {
    Frame5->show();
    Text11[0]->setText(Text1016->text());
    Text11[1]->clear();
  }
}

// ---- the width and class reach the observation ----

void frm_waar_data::routering_toepassen(const Module1::Routering& r) {
  // Inside the code label's handler the walk's screen state is live and is shown after it; from a
  // click the boxes are read first and shown after.
  const bool binnen = label4_bezig_;
  if (!binnen) scherm_lezen();
  // Each part of the routing is optional: what it does not give keeps its present value.
  if (r.opmerking) {
    scherm_.opmerking = *r.opmerking;
    Text2->setText(tekst(*r.opmerking));
  }
  if (r.kwan1) scherm_.q[0] = *r.kwan1;
  if (r.kwan2) scherm_.q[1] = *r.kwan2;
  if (r.code) {
    Module1::state().waarnemingscode = *r.code;
    // The walk looks the code up from the state, so waarnemingscode must be set before this call.
    // The key of 0 stands for no real key press.
    int k = 0;
    wandeling_->TreeView2_KeyUp(k, 0);
  }
  // Filled in after the walk has handled the code, so that the measured values stand whatever the
  // walk does to the screen state.
  if (r.meetwaarde1) scherm_.meet[0] = *r.meetwaarde1;
  if (r.meetwaarde2) scherm_.meet[1] = *r.meetwaarde2;
  if (!binnen) scherm_toepassen();
  // Last, so that showing the screen state cannot take the focus away again.
  if (r.focus_boom) TreeView2->setFocus();
}

// Takes the boxes as they stand at the moment of the change. During rekenuit the width is written
// before the class, so the routing of a new width still sees the class from before it.
Module1::Routeringsinvoer frm_waar_data::routeringsinvoer() const {
  Module1::Routeringsinvoer in;
  in.breedte = bytes(Text1013->text());
  in.klasse = bytes(Text107->text());
  in.waarnemingscode = Module1::state().waarnemingscode;
  in.label4 = bytes(Label4->text());
  in.kar3 = Module1::bijsnijden(Module1::records().waar_kar3.str());
  in.inspectiesysteem = Module1::state().inspectiesysteem;
  return in;
}

void frm_waar_data::Text1013_Change() { routering_toepassen(Module1::voegwijdte_routeren(routeringsinvoer())); }
void frm_waar_data::Text107_Change() { routering_toepassen(Module1::klasse_routeren(routeringsinvoer())); }

// ---- the laser dots and the angle ----

void frm_waar_data::Command7_Click() {
  // Both results go first, so a measurement that fails leaves no old width behind. Through the
  // connection on Text3 this empties Text1013 too.
  Text3->clear();
  Text4->clear();
  // Takes two laser dots, two joint points and the saved distance between the lasers, in that
  // order. For each pair the earlier click comes first.
  const auto w = Module1::laser_voegwijdte(punt_uit(Text5[0], Text5[1]), punt_uit(Text6[0], Text6[1]),
                                           punt_uit(Text7[0], Text7[1]), punt_uit(Text8[0], Text8[1]),
                                           Module1::laserpuntafstand_lezen());
  if (!w) {
    platform::MsgBox(Module1::schermmelding(568));
    return;
  }
  Text3->setText(QString::number(*w));
  QApplication::processEvents();
  // Reads the width from Text1013, which the write to Text3 above has filled through its signal;
  // the lookup cannot come before it.
  klassezoek();
  Text4->setText(Text107->text());
}

// Measures afresh and keeps the width as reading 1; Label12_Click does so for reading 2. A failed
// measurement has emptied Text3, so the reading becomes empty as well.
void frm_waar_data::Label13_Click() {
  Command7_Click();
  Text14->setText(Text3->text());
  schrijf(Text12, Module1::hoek_tekst(getal(Text14), getal(Text13), getal(Text101)));
}

void frm_waar_data::Label12_Click() {
  Command7_Click();
  Text13->setText(Text3->text());
  schrijf(Text12, Module1::hoek_tekst(getal(Text14), getal(Text13), getal(Text101)));
}

// The laser panel's angle goes to the observation as soon as it changes, without a further click,
// but only for the BAJC codes.
void frm_waar_data::Text12_Change() {
  if (!bevat(Label4->text(), "BAJC")) return;
  Text1[4]->setText(Text12->text());
  Text1[5]->clear();
}

// ---- the lens height of the crawler ----

void frm_waar_data::Command108_Click() {
  // The crawler type decides which frame opens: 3 and 9 the KAVU wheel sets, 4 and 10 the carriage
  // with its lift. For other types the button does nothing.
  const int t = Module1::state().de_type;
  if (t == 3 || t == 9) {
    const auto pek = Module1::pek_waarden_lezen();
    for (size_t i = 0; i < 7; ++i) Text10[i]->setText(tekst(pek[i]));
    const auto [wiel, stand] = Module1::wielopties_lezen();
    // The saved choices are used as indexes, so they must lie within the four wheel sets and the
    // seven positions.
    Option3[static_cast<size_t>(wiel)]->setChecked(true);
    Option2[static_cast<size_t>(stand)]->setChecked(true);
    Frame6->show();
    Frame6->raise();
    // Shows the height for the restored choices at once, without a press on O.K.
    Command8_Click();
  } else if (t == 4 || t == 10) {
    std::string inhoud;
    const std::string pad = Module1::programmabestand(Module1::kLiftBestand);
    // An unreadable file gives an empty table. The message then shows how many values were found
    // of those needed, and the frame opens all the same.
    lifttabel_ = Module1::bestand_lezen(pad, inhoud, platform::Leessoort::lijst) ? Module1::lifttabel_lezen(inhoud) : Module1::Lifttabel{};
    if (!lifttabel_.volledig())
      platform::MsgBox(platform::pad_als_tekst(pad) + ": " + Module1::schermmelding(kMeldingLiftwaarden) + " " + std::to_string(lifttabel_.waarden.size()) +
                       " / " + std::to_string(Module1::kLiftWaarden));
    Frame103->move(Text104->x(), Text104->y());
    Frame103->show();
    Frame103->raise();
    Text1018->setText(Text101->text());
  }
}

void frm_waar_data::Command8_Click() {
  const int w = gekozen(Option3), p = gekozen(Option2);
  const std::string h = Module1::lenshoogte_tekst(getal(Text101), w, Module1::getal_naar_tekst(getal(Text10[static_cast<size_t>(p)])));
  // The answer can be a text instead of a height. Only a number is brought into the standard form;
  // a text is shown as it is, and Command5_Click makes the same test before it uses the box.
  schrijf(Text9, Module1::is_getaltekst(h) ? Module1::vak_tekst(Module1::getal_lezen(h)) : h);
}

void frm_waar_data::Command4_Click() {
  std::array<std::string, 7> pek;
  for (size_t i = 0; i < 7; ++i) pek[i] = bytes(Text10[i]->text());
  Module1::pek_waarden_opslaan(pek);
}

void frm_waar_data::Command5_Click() {
  const std::string h = bytes(Text9->text());
  // A wheel set that does not fit the pipe has no height to hand over.
  if (Module1::is_getaltekst(h)) {
    schrijf(Text104, Module1::vak_getal(h));
    // Index 2 reads the lens height back from Text104, so the box must be written first.
    Command101_Click(2);
  }
  // The choice of wheels is kept even when it gave no usable height.
  Module1::wielopties_opslaan(gekozen(Option3), gekozen(Option2));
  Frame6->hide();
}

// Each row of the table belongs to a carriage and each column to a wheel type: carriage 2, the
// "400", offers Klein, Lucht 1 and Lucht 2. The first carriage shows no lift positions.
void frm_waar_data::Option101_Click(int wagen) {
  static const bool getoond[3][6] = {{true, true, true, true, false, false},
                                     {true, false, true, true, false, false},
                                     {true, false, false, false, true, true}};
  for (size_t i = 0; i < 6; ++i) Option102[i]->setVisible(getoond[wagen][i]);
  for (auto* o : Option103) o->setVisible(wagen != 0);
  Command1010_Click();
}

void frm_waar_data::Command1010_Click() {
  // The choices go in as carriage, lift, wheel type, which is not the order in which they stand on
  // the screen.
  schrijf(Text1019, Module1::lift_hoogte(lifttabel_, getal(Text1018), gekozen(Option101), gekozen(Option103), gekozen(Option102)));
}

void frm_waar_data::Command1011_Click() {
  // A height of zero means the choices give no result; the frame stays open so that another can be
  // made.
  if (getal(Text1019) == 0) {
    platform::MsgBox(Module1::schermmelding(20));
    return;
  }
  Text104->setText(Text1019->text());
  Frame103->hide();
  // Takes over the height just copied to Text104, so it has to follow that copy.
  Command101_Click(2);
}

// ---- diameter calibration ----

void frm_waar_data::mnu_calibreer_Click() {
  const auto& d = Module1::diameter_afstanden();
  const auto s = Module1::diameter_ijking_lezen();
  MSFlexGrid1->setRowCount(Module1::kDiameterRijen);
  for (int i = 0; i < Module1::kDiameterRijen; ++i) {
    auto* a = new QTableWidgetItem(tekst(Module1::vak_tekst(d[static_cast<size_t>(i)])));
    // Enabled without being editable: the distances are fixed, while the spacings in the second
    // column can be corrected by hand. The table takes ownership of the items.
    a->setFlags(Qt::ItemIsEnabled);
    MSFlexGrid1->setItem(i, 0, a);
    MSFlexGrid1->setItem(i, 1, new QTableWidgetItem(tekst(Module1::plain_tekst(s[static_cast<size_t>(i)]))));
  }
  Command11[1]->show();
  Frame11->move(0, 0);
  Frame11->show();
  Frame11->raise();
}

void frm_waar_data::puntjes_afstand() {
  // Runs for a change in each of the four point boxes, so one click passes through intermediate
  // distances; the last write gives the right one. Command17_Click copies the text from here into
  // the grid.
  schrijf(Text28_0, Module1::plain_tekst(Module1::afstand(punt_uit(Text16[0], Text16[1]), punt_uit(Text17[0], Text17[1]))));
}

std::array<double, Module1::kDiameterRijen> frm_waar_data::rooster_spacings() const {
  std::array<double, Module1::kDiameterRijen> s{};
  for (int i = 0; i < Module1::kDiameterRijen; ++i) {
    const QTableWidgetItem* it = MSFlexGrid1->item(i, 1);
    const std::string t = it ? bytes(it->text()) : std::string();
    // A missing, empty or unreadable cell counts as not measured instead of as zero, and that mark
    // is what the completeness test gets to see.
    s[static_cast<size_t>(i)] = Module1::is_getaltekst(t) ? Module1::getal_lezen(t) : Module1::kNietGemeten;
  }
  return s;
}

void frm_waar_data::Command17_Click() {
  // A distance that belongs to no row of the grid gives nothing: the box turns red and the grid
  // stays as it was. Green means the spacing has been entered.
  const auto rij = Module1::kalibratie_rij(getal(Text18));
  if (rij) {
    MSFlexGrid1->setItem(*rij, 1, new QTableWidgetItem(Text28_0->text()));
    achtergrond(Text18, Qt::green);
  } else {
    achtergrond(Text18, Qt::red);
  }
  // The button for saving appears once every distance has its spacing.
  if (Module1::volledig_gekalibreerd(rooster_spacings())) Command11[0]->show();
}

void frm_waar_data::Command11_Click(int index) {
  // The grid is read and saved before the panel is cleared. Both buttons then do the same
  // clean-up, and index 1 leaves the saved calibration untouched.
  if (index == 0) Module1::diameter_ijking_opslaan(rooster_spacings());
  Check2->setChecked(false);
  Check3->setChecked(false);
  Check2->show();
  // Hidden explicitly, because unticking a box that was not ticked sends no toggled signal, as in
  // the call from metingen_maken.
  for (QWidget* w : std::initializer_list<QWidget*>{Check3, Text16[0], Text16[1], Text17[0], Text17[1], Label20, Command11[0], Frame17, Frame11})
    w->hide();
  for (QLineEdit* t : {Text16[0], Text16[1], Text17[0], Text17[1]}) t->clear();
}

// ---- diameter measurement and radial displacement ----

bool frm_waar_data::diameter_tabel_laden() {
  // The table stays in diameter_tabel_, from which Command12_Click converts the clicks. An
  // incomplete calibration is reported and the rest of the setup is left out.
  diameter_tabel_ = Module1::diameter_ijking_lezen();
  if (!Module1::volledig_gekalibreerd(diameter_tabel_)) {
    platform::MsgBox(Module1::schermmelding(569));
    return false;
  }
  const QRect c = Shape14->geometry();
  // Centres the box at 0.15 of the circle's size by stepping back half of that, 0.075. For a
  // circle 100 wide the box is 15 wide and starts 7 left of the centre, as the cast drops the
  // fraction.
  Shape15->setGeometry(c.center().x() - static_cast<int>(c.width() * 0.075), c.center().y() - static_cast<int>(c.height() * 0.075),
                       static_cast<int>(c.width() * 0.15), static_cast<int>(c.height() * 0.15));
  const auto& r = Module1::records();
  // The nominal height and width come from the same two record fields that Command18_Click writes.
  Text25[0]->setText(tekst(Module1::bijsnijden(r.riool_waarden[26])));
  Text25[1]->setText(tekst(Module1::bijsnijden(r.riool_waarden[27])));
  return true;
}

void frm_waar_data::mnu_meting_diameter_Click() {
  // Frame13 and Frame18 lie on the same spot in Frame12, so one is hidden when the other is shown;
  // mnu_radiaal_Click does the reverse.
  Frame18->hide();
  Frame13->show();
  Frame12->show();
  Picture5->show();
  Label22->setText(tekst(Module1::schermmelding(983)));
  diameter_tabel_laden();
}

void frm_waar_data::mnu_radiaal_Click() {
  Frame18->show();
  Frame12->show();
  Frame13->hide();
  Picture5->hide();
  Label22->setText(tekst(Module1::schermmelding(984)));
  diameter_tabel_laden();
}

void frm_waar_data::Command12_Click(int index) {
  // Turns the spacing of the last two clicks on the still into a distance by means of the
  // calibration table. Index 0 to 3 stores it for 12, 3, 6 or 9 o'clock, index 4 for the radial
  // measurement.
  const auto u = Module1::diameter_afstand(diameter_tabel_, Module1::afstand(punt_, vorig_punt_));
  Label19->setText(tekst(u.waarschuwing));
  Label19->setVisible(!u.waarschuwing.empty());
  schrijf(Text21[static_cast<size_t>(index)], Module1::plain_tekst(u.afstand));
  // Called directly as well, because a reading equal to the previous one sends no signal and would
  // not lead to a calculation.
  Text21_Change();
}

void frm_waar_data::Text21_Change() {
  // Zero counts as not yet read, so the calculation waits until the four hours each have a
  // distance.
  for (size_t i = 0; i < 4; ++i)
    if (Module1::getal_lezen(bytes(Text21[i]->text())) == 0) return;
  Command14_Click();
}

void frm_waar_data::Command14_Click() {
  auto r = [this](size_t i) { return Module1::getal_lezen(bytes(Text21[i]->text())); };
  // The readings go in clockwise from 12 o'clock, followed by the nominal height and width. The
  // first result is the vertical diameter and the second the horizontal.
  const auto d = Module1::diameter_berekenen(r(0), r(1), r(2), r(3), getal(Text25[0]), getal(Text25[1]));
  for (size_t k = 0; k < 2; ++k) {
    schrijf(Text23[k], d[k].diameter);
    schrijf(Text26[k], d[k].klasse);
    schrijf(Text27[k], d[k].procent);
    // Without a percentage there is no verdict, and the colour stays as it was.
    if (!d[k].procent.empty()) achtergrond(Text27[k], d[k].rood ? Qt::red : Qt::white);
  }
  // The cross-hair shows where the head sits between the walls.
  const QRect c = Shape14->geometry();
  // The share of the 9 o'clock distance places the upright line: 100 to the left and 300 to the
  // right give 100 / 400, a quarter of the width from the left. With both at zero there is nothing
  // to divide by and the line stays.
  if (r(1) + r(3) != 0)
    Line11->setGeometry(c.left() + static_cast<int>(r(3) * c.width() / (r(3) + r(1))), c.top(), 1, c.height());
  // The same from the top, with the 12 o'clock distance as its share of the height.
  if (r(0) + r(2) != 0)
    Line12->setGeometry(c.left(), c.top() + static_cast<int>(r(0) * c.height() / (r(2) + r(0))), c.width(), 1);
}

void frm_waar_data::Command18_Click() {
  if (!inspectieboom_) return;
  platform::Knoop* k = inspectieboom_->ExtractNode(inspectieboom_->Selected());
  platform::Knoop* ouder = k ? k->Parent() : nullptr;
  // The diameters belong to the pipe, so the parent of the selected node must be a RIOO line;
  // otherwise nothing is changed.
  if (!ouder || regeltag(ouder->Cells(1000)) != "RIOO") {
    platform::MsgBox(Module1::schermmelding(570));
    return;
  }
  auto& r = Module1::records();
  // Kept so that a failed write can be undone in the record, which then holds the values from
  // before the attempt.
  const auto oud26 = r.riool_waarden[26], oud27 = r.riool_waarden[27];
  r.riool_waarden[26] = Module1::record_veld(bytes(Text19[0]->text()));
  r.riool_waarden[27] = Module1::record_veld(bytes(Text19[1]->text()));
  const auto u = Module1::rioolregel_wegschrijven(ouder->Cells(1000));
  if (!u.gelukt()) {
    r.riool_waarden[26] = oud26;
    r.riool_waarden[27] = oud27;
    return;
  }
  // The tree gets the line as it was written; later reads of this node, such as the one in
  // voegwijdte_initialiseren, use the cell.
  ouder->SetCell(1000, u.cel);
}

void frm_waar_data::Text29_Change() {
  // The sign is dropped, so the order of the readings does not matter: 12 and 20 give 8 either
  // way. Command20 passes the result on to the observation.
  const double verschil = std::abs(getal(Text29[0]) - getal(Text29[1]));
  schrijf(Text30, verschil);
  schrijf(Text31, Module1::radiaal_klasse(verschil));
}
