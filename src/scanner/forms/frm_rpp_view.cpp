/*
 * Shows a pipe's scanner strips as a sliding band above a metre ruler, in a frameless tool window
 * that belongs to the inspection window. Opening it finds the pipe's folder, lists the bitmaps
 * there and fills the band; after that the scroll buttons, a distance from the hook table or a
 * mouse click move the band, the marker or the diagram strip. Band decides which strips are loaded
 * and where they lie, and the form keeps a label for each of them in step. Position, strip width
 * and end distance are shared through viewer_staat(), so they must be written there before a
 * reload reads them. Distances are worked out in twips and become pixels where a widget is placed.
 */
#include "scanner/forms/frm_rpp_view.h"

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/forms/strookbeeld.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/cp1252.h"
#include "platform/deur_beeld.h"
#include "platform/dialogs.h"
#include "platform/forms/bestandslijst.h"
#include "platform/forms/schermpassing.h"
#include "platform/herstel.h"
#include "platform/media/speler.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "platform/waarde.h"
#include "scanner/rpp_bestanden.h"
#include "scanner/rpp_viewer_staat.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Scanner {
namespace {

constexpr const char* kSectie = "frm_RPP_view";
constexpr int kRekenfout = 710;  // message: the viewer does not work; switch it off in the settings

// The one place that holds the viewer. The inspection window is its Qt parent and may delete it;
// the QPointer then turns null and the next use of the menu makes a new viewer.
QPointer<Frm_RPP_view>& viewer_plek() {
  static QPointer<Frm_RPP_view> v;
  // A static initialiser runs once, so the clean-up is registered a single time however often the
  // slot is asked for. The lambda needs no capture because v is static too.
  static const bool herstel = platform::herstel_aanmelden([] {
    delete v.data();
    v = nullptr;
  });
  (void)herstel;
  return v;
}

int px(double twips) { return twips_naar_pixels(twips); }
double tw(int pixels) { return pixels_naar_twips(pixels); }

// A file that cannot be read gives an empty text, so the caller needs no separate error path.
std::string logbestand_lezen(const std::string& pad) {
  auto gelezen = Module1::bestand_lezen(pad, platform::Leessoort::lijst);
  return gelezen ? std::move(gelezen->inhoud) : std::string();
}

// A stored number, or the default when it is none.
double getal_instelling(const char* sleutel, double standaard) {
  const std::string t = platform::GetSetting("Kartodeel_EN", kSectie, sleutel, "");
  bool ok = false;
  const double d = QString::fromStdString(Module1::bijsnijden(t)).toDouble(&ok);
  return ok ? d : standaard;
}

// The window onto the band only clips: the band moves by the scroll buttons and the positioning
// alone, never by the wheel or the keys of a scroll area, so it stays under its ruler.
class Bandvenster : public QScrollArea {
 public:
  explicit Bandvenster(QWidget* ouder) : QScrollArea(ouder) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  // An ignored wheel event goes on to the parent widget, and the scroll area does not move its
  // contents.
  void wheelEvent(QWheelEvent* e) override { e->ignore(); }
};

}  // namespace

Liniaal::Liniaal(QWidget* ouder) : QWidget(ouder) {
  setObjectName("Picture3");
  // The palette's window colour is painted by Qt only when the widget fills its own background.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xC0));
  setPalette(p);
}

void Liniaal::paintEvent(QPaintEvent*) {
  // Written as a negation so that a scale that is not a number also stops here, just like zero.
  if (!(s > 0)) return;
  QPainter p(this);
  QFont f = font();
  f.setPointSizeF(4);
  p.setFont(f);
  const double h = tw(height());
  // only the marks that show: no picture of the whole kilometre is ever made
  for (const Maatstreep& m : maatstrepen(s, -links, tw(width()) - links)) {
    // Marks are counted from 0 m, widget positions from the left edge, and links is the step
    // between them. With links at -3000, a width of 6000 and 1000 twips per metre, the range asked
    // for is 3000 to 9000, the stretch from 3 to 9 m; the mark at 3000 lands at x 0.
    const int x = px(links + m.x);
    p.setPen(m.meter ? QColor(255, 0, 0) : QColor(0, 0, 0));
    p.drawLine(x, 0, x, px(h / 4));
    if (m.meter) {
      p.setPen(Qt::black);
      // The number starts a twentieth of a metre left of its mark, so that it sits around it.
      // drawText takes the baseline, hence the ascent added below the end of the line.
      p.drawText(px(links + m.x - s / 20), px(h / 4) + p.fontMetrics().ascent(), QString::number(m.nummer));
    }
  }
}

void Liniaal::mouseReleaseEvent(QMouseEvent* e) {
  // The callback is empty until the viewer sets it, and calling an empty std::function throws. It
  // receives twips from 0 m, not from the ruler's edge.
  if (klik) klik(tw(e->position().toPoint().x()) - links);
}

// With CustomizeWindowHint only the hints named here apply, so the title bar has no close button;
// the window is put away through mnu_meten_x_Click(0).
Frm_RPP_meten::Frm_RPP_meten(QWidget* ouder) : QWidget(ouder, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setObjectName("Frm_RPP_meten");
  setWindowTitle("");
  // three rows of caption, value and unit in columns of 900, 1000 and 400 twips, wider where the
  // font's captions or a long value need it; the window grows with them
  const int namen[3] = {306, 716, 717};  // messages: distance, area, circle
  const char* eenheden[3] = {"m", "m2", "m2"};
  auto* rooster = new QGridLayout(this);
  rooster->setContentsMargins(0, 0, 0, 0);
  rooster->setHorizontalSpacing(px(45));
  rooster->setVerticalSpacing(0);
  rooster->setSizeConstraint(QLayout::SetMinimumSize);
  for (int i = 0; i < 3; ++i) {
    auto* l = new QLabel(platform::cp1252_naar_unicode(Module1::schermmelding(namen[i])), this);
    Text1[i] = new QLabel(this);
    Text1[i]->setObjectName(QString("Text1_%1").arg(i));
    auto* e = new QLabel(eenheden[i], this);
    rooster->addWidget(l, i, 0);
    rooster->addWidget(Text1[i], i, 1);
    rooster->addWidget(e, i, 2);
    rooster->setRowMinimumHeight(i, px(250));
  }
  rooster->setColumnMinimumWidth(0, px(900));
  rooster->setColumnMinimumWidth(1, px(1000));
  rooster->setColumnMinimumWidth(2, px(400));
  resize(std::max(px(2385), sizeHint().width()), std::max(px(825), sizeHint().height()));
}

void Frm_RPP_meten::tonen(const Meting& m) {
  Text1[0]->setText(QString::fromStdString(m.afstand));
  Text1[1]->setText(QString::fromStdString(m.oppervlak));
  Text1[2]->setText(QString::fromStdString(m.cirkel));
}

// Builds the widgets first, then places the window, then lays it out, since the layout touches
// nearly every child. The strips themselves are loaded later, by openen().
Frm_RPP_view::Frm_RPP_view(Frm_inspectie& inspectie)
    : QWidget(&inspectie, Qt::Tool | Qt::FramelessWindowHint), inspectie_(inspectie) {
  // a floating window of its own; it goes with the inspection window that it follows
  setObjectName("Frm_RPP_view");
  bandvenster = new Bandvenster(this);
  bandvenster->setObjectName("bandvenster");
  // Made without a parent because setWidget below hands it to the scroll area, which then owns it.
  Picture1 = new QWidget;
  Picture1->setObjectName("Picture1");
  Picture1->setAutoFillBackground(true);
  // Picture1 is a plain QWidget without handlers of its own, so its mouse releases are picked up
  // in eventFilter.
  Picture1->installEventFilter(this);
  bandvenster->setWidget(Picture1);
  for (int i = 0; i < 2; ++i) {
    Command2[i] = new QPushButton(i == 0 ? "<" : ">", this);
    Command2[i]->setObjectName(QString("Command2_%1").arg(i));
    Timer1[i] = new QTimer(this);
    Timer1[i]->setObjectName(QString("Timer1_%1").arg(i));
    Timer1[i]->setInterval(5);
    // Pressed and released are used instead of clicked, because the band keeps moving for as long
    // as the button is held.
    connect(Command2[i], &QPushButton::pressed, this, [this, i] { Command2_MouseDown(i); });
    connect(Command2[i], &QPushButton::released, this, [this, i] { Command2_MouseUp(i); });
    connect(Timer1[i], &QTimer::timeout, this, [this, i] { Timer1_Timer(i); });
  }
  Picture3 = new Liniaal(this);
  Picture3->klik = [this](double x) { Picture3_MouseUp(x); };
  // A child of the ruler, so the marker's position is in ruler coordinates and it is drawn over
  // the marks.
  Shape1 = new QFrame(Picture3);
  Shape1->setObjectName("Shape1");
  Shape1->setStyleSheet("background-color: blue;");
  Command1 = new QPushButton(platform::cp1252_naar_unicode(Module1::schermmelding(712)), this);
  Command1->setObjectName("Command1");
  // The button stays hidden; its handler is the common reload routine, called directly by openen,
  // positie_bepalen and Timer1_Timer.
  Command1->hide();
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  File1 = new platform::Bestandslijst(this);
  File1->setObjectName("File1");
  File1->setPattern("*.bmp");
  File1->hide();
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");

  Meten = new QMenu(this);
  Meten->setObjectName("Meten");
  mnu_meten_x[0] = Meten->addAction(platform::cp1252_naar_unicode(Module1::schermmelding(713)));
  mnu_meten_x[0]->setCheckable(true);
  mnu_meten_x[0]->setChecked(true);
  mnu_meten_x[1] = Meten->addAction(platform::cp1252_naar_unicode(Module1::schermmelding(714)));
  mnu_vergroter_aan_2 = Meten->addAction(platform::cp1252_naar_unicode(Module1::schermmelding(715)));
  // These object names also serve as keys: the popup's choice in Picture1_MouseUp is matched
  // against them, so a rename must be made on both sides.
  mnu_meten_x[0]->setObjectName("mnu_meten_x_0");
  mnu_meten_x[1]->setObjectName("mnu_meten_x_1");
  mnu_vergroter_aan_2->setObjectName("mnu_vergroter_aan_2");
  connect(mnu_meten_x[0], &QAction::triggered, this, [this] { mnu_meten_x_Click(0); });
  connect(mnu_meten_x[1], &QAction::triggered, this, [this] { mnu_meten_x_Click(1); });
  connect(mnu_vergroter_aan_2, &QAction::triggered, this, [this] { mnu_vergroter_aan_Click(); });
  meten = new Frm_RPP_meten(this);

  // default placement, then the layout
  viewer_staat().rpp_positie = 0;
  const QRect film = inspectie_.picVideoWindow->geometry();
  const QWidget* hoofd = inspectie_.window();
  geometrie_zetten(standaardplaats(tw(inspectie_.Picture2->x()), tw(film.height()), tw(hoofd->y()),
                                   tw(hoofd->height()), tw(inspectie_.width())));
  // Form_Resize returns at once until this flag is set, which keeps resize events during
  // construction from laying out or saving a half-built window.
  geladen = true;
  Form_Resize();
}

Frm_RPP_view::~Frm_RPP_view() = default;

// An unusable height gives nothing here, which schaal() turns into 0. Callers test for one of the
// two before they compute with the circumference.
std::optional<double> Frm_RPP_view::omtrek_m() const {
  const auto d = hoogte_mm(Module1::records().riool_waarden[26]);
  if (!d) return std::nullopt;
  return omtrek(*d);
}

// The band's height stands for the whole circumference, and the same scale is used along the pipe.
// A band of 3000 twips for a circumference of 1.5 m gives 2000 twips per metre.
double Frm_RPP_view::schaal() const {
  const auto c = omtrek_m();
  return c ? tw(Picture1->height()) / *c : 0;
}

void Frm_RPP_view::geometrie_opslaan() {
  // Stored in twips, so the values do not depend on the pixel size. The cast drops the fraction,
  // which leaves a whole number that getal_instelling can read back without a decimal sign.
  for (auto [sleutel, waarde] : {std::pair{"top", y()}, {"left", x()}, {"height", height()}, {"width", width()}})
    platform::SaveSetting("Kartodeel_EN", kSectie, sleutel, std::to_string(static_cast<long>(tw(waarde))));
}

void Frm_RPP_view::plaatsen() {
  const QRect film = inspectie_.picVideoWindow->geometry();
  const QWidget* hoofd = inspectie_.window();
  const Rechthoek r = standaardplaats(tw(inspectie_.Picture2->x()), tw(film.height()), tw(hoofd->y()),
                                      tw(hoofd->height()), tw(inspectie_.width()));
  // Each of the four values falls back on its own, so one missing setting takes its default while
  // the other three keep their saved value.
  geometrie_zetten({getal_instelling("left", r.links), getal_instelling("top", r.top), getal_instelling("width", r.breedte),
                    getal_instelling("height", r.hoogte)});
}

void Frm_RPP_view::geometrie_zetten(const Rechthoek& r) {
  // At least one pixel each way, even when a stored size is zero or negative.
  setGeometry(px(r.links), px(r.top), std::max(1, px(r.breedte)), std::max(1, px(r.hoogte)));
  // the width of a wide inspection window, or a place saved on a larger screen, gives way to
  // the screen the viewer shows on
  platform::binnen_scherm_houden(this);
}

double Frm_RPP_view::band_links() const { return tw(bandvenster->x()); }

void Frm_RPP_view::Form_Resize() {
  if (!geladen) return;
  // the scroll buttons as designed, or as wide as their captions need in the window's font
  const int knop = std::max({px(kKnopBreedte), platform::kaptiebreedte(Command2[0]), platform::kaptiebreedte(Command2[1])});
  // Without a usable layout everything stays as it was: no widget moves, nothing is saved and no
  // reload is asked for.
  const auto i = indeling(tw(width()), tw(height()), tw(knop));
  if (!i) return;
  Command1->move(0, px(tw(height())) - Command1->height());
  Command2[0]->setGeometry(0, 0, knop, px(i->knop_hoogte));
  Command2[1]->setGeometry(knop, 0, knop, px(i->knop_hoogte));
  const int links = px(i->band_links), band_b = px(i->band_breedte);
  // The view gets what the window has left beside the buttons, never more than the band. In a
  // window of 400 pixels with the band starting at 60 it becomes 340 wide; a window narrower than
  // the buttons gives 0.
  bandvenster->setGeometry(links, 0, std::clamp(width() - links, 0, band_b), px(i->band_hoogte));
  // The band itself keeps its full width inside the clipping view, so strip positions and clicks
  // count from its own left edge.
  Picture1->setGeometry(0, 0, band_b, px(i->band_hoogte));
  Picture3->setGeometry(0, px(i->maatlijn_top), width(), std::max(1, px(i->maatlijn_hoogte)));
  Shape1->resize(px(kMarkerBreedte), std::max(1, px(i->marker_hoogte)));
  // Half the window wide, but not past the right edge: at 400 pixels with a start of 60 it is 200
  // wide, at 100 pixels only 40.
  Label1->setGeometry(links, px(i->maatlijn_top), std::clamp(width() / 2, 0, std::max(0, width() - links)),
                      std::max(1, px(i->maatlijn_hoogte)));
  // The label shares its strip of the window with the ruler and would otherwise be hidden behind
  // it.
  Label1->raise();
  // The pictures were scaled to the old height. The reload waits for the next step of
  // Timer1_Timer, so a run of size events does not read the files again each time.
  herladen = true;
  geometrie_opslaan();
  diagram_passen();
}

void Frm_RPP_view::diagram_passen() {
  // The diagram strip ends above the viewer where the viewer covers it, else takes the full height.
  const QWidget* hoofd = inspectie_.window();
  platform::Tekenbox* strip = inspectie_.Picture2;
  const QRect kader = hoofd->frameGeometry();
  // The strip's place is relative to the main window while the viewer's is on the screen, so the
  // frame's origin is passed along to bring them together. The difference between frame and window
  // height is the title bar and borders.
  const auto h = diagram_hoogte(tw(strip->mapTo(hoofd, QPoint(0, 0)).x()), tw(strip->width()),
                                Rechthoek{tw(x()), tw(y()), tw(width()), tw(height())}, tw(kader.x()), tw(kader.y()),
                                tw(kader.height() - hoofd->height()), tw(inspectie_.height()),
                                tw(inspectie_.SSTab1->height()));
  // No result means the strip keeps its present height.
  if (h) strip->resize(strip->width(), std::max(1, px(*h)));
}

void Frm_RPP_view::resizeEvent(QResizeEvent*) { Form_Resize(); }

// A move without a change of size does not pass through Form_Resize, so the place is saved on
// closing as well.
void Frm_RPP_view::closeEvent(QCloseEvent*) { geometrie_opslaan(); }

// Deleting the label also takes it out of Picture1. An index without a label is ignored, so
// callers need not check first.
void Frm_RPP_view::verwijderen(int index) {
  const auto it = beelden.find(index);
  if (it == beelden.end()) return;
  delete it->second;
  beelden.erase(it);
}

// Makes the label for a strip that Band has already loaded; an index that Band does not hold is
// ignored. The label is made even when there is no picture for it, so positioneren can still move
// it with the others.
void Frm_RPP_view::strook_tonen(int index) {
  const Strook* s = band.strook(index);
  if (!s) return;
  auto* l = new QLabel(Picture1);
  l->setObjectName(QString("strook_%1").arg(index));
  if (index >= 0 && index < static_cast<int>(strook_paden.size())) {
    // The picture is read at the size of the strip, so the label needs no scaling. The lower limit
    // of 1 keeps the requested size valid for a strip without width or height.
    const QImage beeld = platform::beeld_lezen(strook_paden[static_cast<std::size_t>(index)],
                                               QSize(std::max(1, s->breedte), std::max(1, band.hoogte)));
    // An unreadable picture leaves an empty strip and puts its path in the label over the ruler;
    // the other strips go on loading.
    if (beeld.isNull()) Label1->setText(QString::fromStdString(strook_paden[static_cast<std::size_t>(index)]));
    else l->setPixmap(QPixmap::fromImage(beeld));
  }
  l->setGeometry(s->links, 0, s->breedte, band.hoogte);
  // A child added to a parent that is already visible stays hidden until it is shown itself.
  l->show();
  // The index must have no label yet. An earlier one would drop out of the map but remain in
  // Picture1, so callers remove old labels first.
  beelden[index] = l;
}

// Rebuilds the whole band from viewer_staat().rpp_positie: end distance, file list, strips, then
// the ruler. Callers set the position beforehand, and rpp_viewer_aan must be true or nothing
// happens.
void Frm_RPP_view::Command1_Click() {
  auto& st = viewer_staat();
  if (!st.rpp_viewer_aan) return;
  const auto map = strengmap(Module1::state().huidig_inspectiebestand, Module1::records().riool_waarden[0]);
  if (!map) return;
  Label1->clear();
  const std::string cdat = *map + "/" + kLogNaam;
  if (QFile::exists(QString::fromStdString(cdat))) {
    const Einde e = eind_afstand_lezen(logbestand_lezen(cdat));
    if (e.afstand) st.eind_afstand = *e.afstand;
    // A faulty log is reported, but the strips are loaded all the same.
    if (e.fout) {
      platform::Beep();
      platform::MsgBox(Module1::schermmelding(kCdatFout));
    }
  }
  // The strips are laid out afresh from the stored position, so an offset from earlier scrolling
  // no longer applies.
  schuif_offset = 0;
  File1->setPath(*map);
  File1->Refresh();
  strook_paden.clear();
  // The place in this list is the strip's index everywhere else, so the order that File1 gives
  // decides which picture is shown where.
  for (int i = 0; i < File1->count(); ++i) strook_paden.push_back(*map + "/" + File1->List(i));
  for (auto& [i, l] : beelden) delete l;
  beelden.clear();
  // An empty folder gives -1. Position 0 then lies beyond the last strip, and the film below is
  // left alone.
  band.laatste_strook = static_cast<int>(strook_paden.size()) - 1;
  // Width divided by height: a picture of 512 by 1024 gives 0.5. An unreadable picture or one
  // without height gives 0 instead of a division by zero.
  auto ratio = [](const std::string& pad) {
    const QSize z = platform::beeldmaat_lezen(pad);
    return z.isValid() && z.height() > 0 ? double(z.width()) / z.height() : 0.0;
  };
  band.verhouding_eerste = strook_paden.empty() ? 0 : ratio(strook_paden.front());
  band.verhouding_laatste = strook_paden.empty() ? 0 : ratio(strook_paden.back());
  // Must be set before the strips are shown, because strook_tonen scales each picture to this
  // height.
  band.hoogte = Picture1->height();
  // A running film is paused while the strips load and put back as it was after.
  platform::media::Mediabediening* film = st.rpp_positie <= band.laatste_strook ? inspectie_.m_objMediaControl : nullptr;
  // Remembered before the pause, since afterwards the film could no longer tell that it had been
  // running.
  const auto stand = film ? film->stand() : platform::media::Mediabediening::Stand::gestopt;
  if (film && stand == platform::media::Mediabediening::Stand::loopt) film->pauzeren();
  band.laden(st.rpp_positie, st.rpp_strookbreedte);
  for (const auto& s : band.geladen) strook_tonen(s.index);
  if (film) {
    switch (stand) {
      case platform::media::Mediabediening::Stand::gestopt:
        film->stoppen();
        break;
      case platform::media::Mediabediening::Stand::gepauzeerd:
        film->pauzeren();
        break;
      case platform::media::Mediabediening::Stand::loopt:
        film->starten();
        break;
    }
  }
  // Without a circumference there is no scale: the strips are still shown, but the ruler loses its
  // marks and the marker is hidden.
  if (!omtrek_m()) {
    Label1->setText(platform::cp1252_naar_unicode(Module1::schermmelding(kGeenHoogte)));
    Picture3->s = 0;
    Shape1->hide();
  } else {
    Shape1->show();
  }
  maatlijn_positioneren();
}

// Brings the strip at the given distance into the band. Band works out the position and reports
// whether it changed; without a circumference nothing is done.
void Frm_RPP_view::positie_bepalen(const std::string& meters) {
  const auto c = omtrek_m();
  if (!c) return;
  const double m = afstand_waarde(meters, Module1::state().decimaalteken);
  switch (band.positie_bepalen(m, viewer_staat().eind_afstand, *c)) {
    case Band::Keuze::fout: platform::MsgBox(Module1::schermmelding(kRekenfout)); return;
    case Band::Keuze::gelijk: return;
    case Band::Keuze::herladen:
      // Copied before the reload, because Command1_Click loads from the shared position and not
      // from Band's.
      viewer_staat().rpp_positie = band.rpp_positie;
      Command1_Click();
      return;
  }
}

// Places the marker relative to the ruler's 0 m, so it must run after any step that moves the
// ruler; the hook therefore calls positie_bepalen first.
void Frm_RPP_view::marker_positioneren(const std::string& meters) {
  const double s = schaal();
  if (!(s > 0)) return;
  const double m = afstand_waarde(meters, Module1::state().decimaalteken);
  Shape1->move(px(Picture3->links + marker_links(m, s)), 0);
}

// Puts 0 m where it belongs for the current strip and scroll offset. Without a scale the old links
// stays, which does no harm because the ruler then paints no marks.
void Frm_RPP_view::maatlijn_positioneren() {
  const double s = schaal();
  Picture3->s = s;
  if (s > 0) {
    Picture3->links = maatlijn_links(schuif_offset, kTwipsPerPixel, band_links(), viewer_staat().rpp_positie,
                                     viewer_staat().rpp_strookbreedte, viewer_staat().eind_afstand, s);
  }
  Picture3->update();
}

// Carries a scroll step over to the labels: the strip that dropped out is deleted, a new one is
// made and the rest are moved. The ruler follows last, when the shared position is up to date.
void Frm_RPP_view::positioneren(int& positie) {
  // Read before the call, so the decision rests on the state in which the step began. A skipped
  // step leaves labels, shared position and ruler untouched.
  const bool overslaan = band.overslaan;
  const Band::Wissel w = band.positioneren(positie);
  if (overslaan) return;
  if (w.vrijgegeven) verwijderen(*w.vrijgegeven);
  viewer_staat().rpp_positie = band.rpp_positie;
  for (const auto& s : band.geladen) {
    if (w.geladen && s.index == *w.geladen) strook_tonen(s.index);
    else if (auto it = beelden.find(s.index); it != beelden.end()) it->second->move(s.links, 0);
  }
  maatlijn_positioneren();
}

// Each button has its own timer and Herhaling, which supplies the pace: the first interval here,
// the next one after every step in Timer1_Timer.
void Frm_RPP_view::Command2_MouseDown(int index) {
  herhaling[index].neer();
  Timer1[index]->setInterval(herhaling[index].interval());
  Timer1[index]->start();
}

void Frm_RPP_view::Command2_MouseUp(int index) {
  Timer1[index]->stop();
  herhaling[index].op();
  Timer1[index]->setInterval(5);
}

void Frm_RPP_view::Timer1_Timer(int index) {
  // A reload left over from Form_Resize comes first, so the step is computed with strips of the
  // new height.
  if (herladen) {
    herladen = false;
    File1->Refresh();
    Command1_Click();
  }
  const auto c = omtrek_m();
  // The step below uses the first loaded strip and the circumference, so both must exist. The
  // timer keeps running meanwhile.
  if (band.geladen.empty() || !c) return;
  const int stap = schuifstap(band.geladen.front().breedte, *c);
  // Button 0, "<", lowers the offset and button 1 raises it.
  schuif_offset += index == 0 ? -stap : stap;
  positioneren(schuif_offset);
  Timer1[index]->setInterval(herhaling[index].tik());
  inspectie_.window()->setWindowTitle(QString::number(Timer1[index]->interval()));
}

// Handles a click in the band, in twips from the band's top left. Knop 2 opens a menu, knop 1
// measures or moves the diagram strip; both record the clicked distance when there is a scale.
void Frm_RPP_view::Picture1_MouseUp(int knop, double X, double Y) {
  const double s = schaal();
  auto& s_ = Module1::state();
  if (knop == 2) {
    if (s_.programmafunctie == "inspecteren") {
      inspectie_.popup_openen("mnu_streng", QCursor::pos());
    } else {
      platform::Popupmenu p;
      p.naam = "Meten";
      // Opens 500 twips above the viewer's top left corner.
      p.tonen = [this] { Meten->exec(mapToGlobal(QPoint(0, -px(500)))); };
      p.kiezen = [this](const std::string& item) {
        for (QAction* a : Meten->actions())
          if (a->objectName().toStdString() == item) a->trigger();
      };
      platform::dialogs().PopupMenu(p);
    }
  }
  if (!(s > 0)) return;
  const Punt p = klikpunt(X, Y, Picture3->links, s, band_links());
  Module1::evaluatie().huidige_afstand = platform::Waarde(p.x);
  if (knop != 1) return;
  // While measuring, the click goes to the measurement alone: marker, diagram strip and magnifier
  // stay where they are.
  if (meetmodus) {
    meting.decimaalteken = s_.decimaalteken;
    meting.klik(p);
    meten->tonen(meting);
    meten->move(x(), y() - meten->height());
    meten->show();
    // above a viewer at the screen's top edge it stays on the screen
    platform::binnen_scherm_houden(meten);
    return;
  }
  // The distance goes through text because marker_positioneren takes the same form as the hook
  // table delivers.
  const std::string tekst = Module1::getal_naar_tekst(p.x);
  marker_positioneren(tekst);
  const auto& e = Module1::evaluatie();
  // Turns metres into a place on the diagram: with a start of 1200 and a scale of 500, a click at
  // 3 m gives 2700.
  inspectie_.strook().PICTURE2_MouseDown(0, e.tekening_begin + e.tekening_schaal * p.x);
  if (vergroter_aan) {
    QLabel* beeld = inspectie_.strook().Image2;
    const auto c = omtrek_m();
    // The circumference can be used without a test: the scale was above 0, and schaal() gives that
    // only when there is one.
    const auto v = vergroting(p, viewer_staat().eind_afstand, *c, viewer_staat().rpp_positie, band.laatste_strook,
                              tw(inspectie_.Picture2->width()), tw(inspectie_.Picture2->height()),
                              tw(beeld->width()), tw(beeld->height()));
    if (!v) return;
    // Read without a target size, unlike the strips in the band, so the magnifier gets the
    // picture's own resolution.
    beeld->setPixmap(QPixmap::fromImage(platform::beeld_lezen(strook_paden[static_cast<std::size_t>(v->strook)])));
    beeld->show();
    beeld->move(px(v->links), px(v->top));
    platform::Beep();
  }
}

// A click on the ruler only records the distance; band, marker and diagram strip do not move. The
// ruler has already made x relative to 0 m.
void Frm_RPP_view::Picture3_MouseUp(double x_twips) {
  const double s = schaal();
  if (!(s > 0)) return;
  Module1::evaluatie().huidige_afstand = platform::Waarde(maatlijn_klik(x_twips, s, Module1::state().decimaalteken));
}

void Frm_RPP_view::mnu_meten_x_Click(int index) {
  meetmodus = index == 1;
  if (index == 0) meten->hide();
}

void Frm_RPP_view::mnu_vergroter_aan_Click() {
  QLabel* beeld = inspectie_.strook().Image2;
  // The picture is stretched over the label, so the magnified size is the same for every strip
  // whatever its resolution.
  beeld->setScaledContents(true);
  beeld->setGeometry(0, 0, px(50000), px(25000));
  beeld->setVisible(!beeld->isVisible());
  // Taken from the label itself, so the flag agrees with what is on the screen at this moment.
  vergroter_aan = beeld->isVisible();
}

void Frm_RPP_view::openen() {
  auto& st = viewer_staat();
  const auto map = strengmap(Module1::state().huidig_inspectiebestand, Module1::records().riool_waarden[0]);
  // Without a folder the viewer is hidden and switched off, and the diagram strip gets the height
  // of the inspection window less 100 twips.
  if (!map || !map_bestaat(*map)) {
    hide();
    st.rpp_viewer_aan = false;
    inspectie_.Picture2->resize(inspectie_.Picture2->width(), std::max(1, px(tw(inspectie_.height()) - 100)));
    return;
  }
  // Fits the diagram strip above the viewer again, which an earlier opening without a folder may
  // have stretched.
  Form_Resize();
  // Must come before Command1_Click, which returns at once while the viewer is off.
  st.rpp_viewer_aan = true;
  show();
  File1->setPath(*map);
  st.rpp_positie = 0;
  Command1_Click();
}

bool Frm_RPP_view::eventFilter(QObject* o, QEvent* e) {
  if (o == Picture1 && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint p = m->position().toPoint();
    // Every button but the right one counts as 1, the middle one included. The place is relative
    // to the band, so the clipping view has no part in it.
    Picture1_MouseUp(m->button() == Qt::RightButton ? 2 : 1, tw(p.x()), tw(p.y()));
    return true;
  }
  return QWidget::eventFilter(o, e);
}

Frm_RPP_view* rpp_viewer() { return viewer_plek(); }

// Connects the viewer to the inspection window without making it yet. The signal connections have
// that window as their context and end with it, so the captured pointer is not used by them
// afterwards.
void rpp_viewer_koppelen(Frm_inspectie& inspectie) {
  Frm_inspectie* venster = &inspectie;
  auto maken = [venster]() -> Frm_RPP_view& {
    auto& v = viewer_plek();
    // Also makes a new viewer after the old one was deleted, since the slot is then empty.
    if (!v) v = new Frm_RPP_view(*venster);
    return *v;
  };
  inspectie.menu_koppelen("Mnu_streng_RPP_viewer", [maken] { maken().openen(); });
  auto& b = Module1::haken();
  b.Mnu_streng_RPP_viewer_Click = [maken] { maken().openen(); };
  b.rpp_view_zichtbaar = [] { return rpp_viewer() && rpp_viewer()->isVisible(); };
  b.rpp_view_zetten = [](bool zichtbaar) {
    // A request to show is honoured only while the viewer is switched on; a request to hide always
    // is.
    if (Frm_RPP_view* v = rpp_viewer()) v->setVisible(zichtbaar && viewer_staat().rpp_viewer_aan);
  };
  b.rpp_positie = [](const std::string& afstand) {
    if (Frm_RPP_view* v = rpp_viewer()) {
      v->positie_bepalen(afstand);
      v->marker_positioneren(afstand);
    }
  };
  // the tab strip: the viewer goes with the film's tab
  QObject::connect(inspectie.SSTab1, &QTabBar::currentChanged, &inspectie, [](int tab) {
    Frm_RPP_view* v = rpp_viewer();
    if (!v) return;
    // Hidden on every change of tab. Coming to tab 2 only prepares the window, and changing a
    // window flag hides it in Qt anyway; showing is left to the hook or to the focus watcher
    // below.
    v->hide();
    if (tab == 2) {
      v->setWindowFlag(Qt::WindowStaysOnTopHint, true);
      v->plaatsen();
    }
  });
  // Any other window of the program that becomes active covers the viewer; the inspection window
  // brings it back. One watcher serves every window, present and later.
  QObject::connect(qApp, &QApplication::focusChanged, &inspectie, [venster](QWidget*, QWidget* nu) {
    Frm_RPP_view* v = rpp_viewer();
    // No new focus widget means the program itself lost the focus; the viewer then stays as it is.
    if (!v || !viewer_staat().rpp_viewer_aan || !nu) return;
    QWidget* actief = nu->window();
    // Without this test a click in the viewer or its read-out window would hide the viewer.
    if (actief == v || actief == v->meten) return;
    if (actief == venster->window()) v->show();
    else v->hide();
  });
}

}  // namespace Scanner
