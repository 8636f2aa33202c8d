/*
 * Runs the drawn strip of a pipe or manhole: it has the outline and marks drawn, explains the
 * observation under the pointer, and turns a click into a distance for the film, the scanner view
 * and the observation entry. The geometry stands in the shared evaluation state; the two outline
 * methods store it there and marks, hover and click read it back through maat(), so an outline has
 * to be drawn before they mean anything. Callers elsewhere come in through the callbacks set by
 * haken_installeren. Over a pipe the explanation waits until Timer1 has seen the pointer at rest;
 * over a manhole it comes at once.
 */
#include "diagram/forms/strookbeeld.h"
#include "platform/deur_beeld.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>

#include "core/codetabel.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/strookklik.h"
#include "diagram/strookmerken.h"
#include "diagram/strooksymbolen.h"
#include "diagram/strooktoelichting.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/twips.h"
#include "records/editorstaat.h"

namespace diagram {

namespace {

bool bevat(const std::string& tekst, const char* stuk) { return tekst.find(stuk) != std::string::npos; }

// An empty cell reads as empty text, so callers may test a cell that was never filled.
std::string tekst_van(const platform::Waarde& w) { return w.is_leeg() ? std::string() : w.tekst(); }

// Calls `doe` for the events of one control.
class Filter : public QObject {
 public:
  // The control is passed as parent, so Qt deletes the filter together with it.
  Filter(QObject* ouder, std::function<bool(QEvent*)> doe) : QObject(ouder), doe_(std::move(doe)) {}
  // A true from `doe` stops the event here; with false the control still gets it.
  bool eventFilter(QObject*, QEvent* e) override { return doe_(e); }

 private:
  std::function<bool(QEvent*)> doe_;
};

}  // namespace

Strookbeeld::Strookbeeld(Vensterdelen delen) : picture2_(delen.Picture2), delen_(std::move(delen)) {
  muispositie = [] { return QCursor::pos(); };
  // The panel is placed to the left of the strip, in the coordinates of the strip's parent. As a
  // child of the strip it would be clipped there, so the strip itself is taken only when it has no
  // parent.
  QWidget* houder = picture2_->parentWidget() ? picture2_->parentWidget() : picture2_;
  Text1 = new QPlainTextEdit(houder);
  Text1->setObjectName("Text1");
  Text1->setReadOnly(true);
  Text1->setFrameShape(QFrame::Box);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette licht = Text1->palette();
  licht.setColor(QPalette::Base, QColor(192, 255, 255));
  Text1->setPalette(licht);
  Text1->hide();

  Timer1 = new QTimer(picture2_);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(100);
  QObject::connect(Timer1, &QTimer::timeout, picture2_, [this] { Timer1_Timer(); });

  Label3 = new QLabel(picture2_);
  Label3->setObjectName("Label3");
  Label3->setAutoFillBackground(true);
  QPalette oranje = Label3->palette();
  oranje.setColor(QPalette::Window, QColor(255, 128, 0));
  Label3->setPalette(oranje);
  // Ten twips are less than a pixel at 96 dpi (15 twips to the pixel), so the height is kept at
  // one pixel or more; otherwise the line could vanish.
  Label3->resize(picture2_->width(), std::max(1, twips_naar_pixels(10)));
  Label3->hide();

  Image2 = new QLabel(picture2_);
  Image2->setObjectName("Image2");
  // The picture stretches with its label, which lets mnu_vergroten_x_Click zoom by resizing alone.
  Image2->setScaledContents(true);
  Image2->hide();
  Image2->installEventFilter(new Filter(Image2, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonRelease) return false;
    // The zoom menu; a click that chose nothing hides the image.
    if (delen_.popup) delen_.popup("mnu_vergroten", static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    return true;
  }));
  if (delen_.Image1) {
    // Without tracking, Qt reports moves only while a button is held, and `wat_is` would stay up
    // when the pointer merely crosses the photo.
    delen_.Image1->setMouseTracking(true);
    delen_.Image1->installEventFilter(new Filter(delen_.Image1, [this](QEvent* e) {
      if (e->type() == QEvent::MouseMove && delen_.wat_is) delen_.wat_is->hide();
      return false;
    }));
  }

  QObject::connect(picture2_, &platform::Tekenbox::MouseMove, picture2_,
                   [this](int, double x, double y) { Picture2_MouseMove(x, y); });
  QObject::connect(picture2_, &platform::Tekenbox::MouseDown, picture2_,
                   [this](int, double x, double y) { PICTURE2_MouseDown(x, y); });
  QObject::connect(picture2_, &platform::Tekenbox::DblClick, picture2_, [this] { Picture2_DblClick(); });
  QObject::connect(picture2_, &platform::Tekenbox::LostFocus, picture2_, [this] { Picture2_LostFocus(); });
}

// The callbacks in strookmerken() hold `this`; an empty set in their place keeps later marks from
// calling into a destroyed strip.
Strookbeeld::~Strookbeeld() { strookmerken() = Strookmerken{}; }

void Strookbeeld::haken_installeren() {
  auto& b = Module1::haken();
  b.RIOOL_tekening = [this](platform::Knoop* node) { RIOOL_tekening(node); };
  b.put_tekening = [this](platform::Knoop*) { put_tekening(); };
  b.Rijrichting_zetten = [this] { Rijrichting_zetten(); };
  b.Inspectierichting_zetten = [this] { Inspectierichting_zetten(); };
  b.Waarneming_kleurtjes = [this](platform::Knoop* node, int index) { Waarneming_kleurtjes(node, index); };
  b.diagram_wissen = [this] { Cls(); };
  b.toestand_inspectie_camera_positie = [this](double ybvorig, double yb) {
    toestand_inspectie_camera_positie(ybvorig, yb);
  };
  auto& m = strookmerken();
  // The geometry is asked for when a mark is drawn, not when the callback is set, so each mark
  // follows the latest outline.
  m.lijn = [this](const Lijnmerk& l) {
    lijn_tekenen(vlak(), maat(), l.xpos, l.kleur, l.klasse, l.van, l.tot, l.putonderdeel);
  };
  m.symbool = [this](const Symboolmerk& s) {
    // `s` is const, so the class is copied and the caller's mark stays as it was, whatever
    // symbool_plaatsen does with its argument.
    platform::Waarde klasse = s.klasse;
    symbool_plaatsen(vlak(), maat(), s.tiepe, klasse, s.xpos, s.positie, s.kleur, s.putonderdeel);
  };
  m.camera = [this](double positie) {
    const Strookmaat mt = maat();
    // From metres to twips: with begin 600 and a scale of 100, position 12.5 gives y 1850. It
    // serves as both old and new position, since this call knows no earlier one.
    const double y = mt.begin + mt.schaal * positie;
    toestand_inspectie_camera_positie(y, y);
  };
}

Strookmaat Strookbeeld::maat() const {
  const auto& e = Module1::evaluatie();
  // The values go in by position, and the result is a copy: a caller holding it does not see a
  // later maat_zetten.
  return Strookmaat{e.tekening_schaal, e.tekening_begin, e.tekening_midden, e.tekening_breedte};
}

void Strookbeeld::maat_zetten(const Strookmaat& m) {
  auto& e = Module1::evaluatie();
  e.tekening_schaal = m.schaal;
  e.tekening_begin = m.begin;
  e.tekening_midden = m.midden;
  e.tekening_breedte = m.breedte;
}

void Strookbeeld::labels(const std::string& boven, const std::string& onder) {
  if (delen_.Label1_0) delen_.Label1_0->setText(platform::cp1252_naar_unicode(Module1::bijsnijden(boven)));
  if (delen_.Label1_1) delen_.Label1_1->setText(platform::cp1252_naar_unicode(Module1::bijsnijden(onder)));
}

platform::Knoop* Strookbeeld::geselecteerd() const {
  // Item number 0 stands for no selection, so null covers both a missing tree and a tree with
  // nothing selected.
  if (!delen_.boom || !delen_.boom->Selected()) return nullptr;
  return delen_.boom->ExtractNode(delen_.boom->Selected());
}

void Strookbeeld::RIOOL_tekening(platform::Knoop* node) {
  auto& r = Module1::records();
  // In the viewer function the camera stands still at 0 and never stretches the drawing.
  if (Module1::kijkfunctie()) Module1::evaluatie().huidige_afstand = platform::Waarde(0.0);
  Rioolinvoer in;
  in.veld16 = r.riool_waarden[16];
  in.veld24 = r.riool_waarden[24];
  if (delen_.laatste_waarneming_bepalen && node) delen_.laatste_waarneming_bepalen(node, in.max_b, in.max_e);
  in.huidige_afstand = Module1::huidige_afstand_getal();
  // The prefix picks the free function; the bare name would find this method again. What it
  // returns is stored at once, because everything drawn or clicked later is placed by it.
  maat_zetten(diagram::RIOOL_tekening(vlak(), in));
  labels(r.riool_waarden[3], r.riool_waarden[5]);
}

void Strookbeeld::put_tekening() {
  maat_zetten(diagram::put_tekening(vlak()));
  labels(Module1::records().put_waarden[0], "");
}

void Strookbeeld::Rijrichting_zetten() {
  platform::Knoop* node = geselecteerd();
  if (!node) return;
  const std::string& regel = node->Cells(1000);
  // An observation under a manhole counts as a manhole row here, whereas Inspectierichting_zetten
  // looks at the selected line alone. The asterisk is part of the match, so a line marked "$WAAR"
  // does not pass for an observation.
  const bool putrij = bevat(regel, "*PUT") ||
                      (bevat(regel, "*WAAR") && node->Parent() && bevat(node->Parent()->Cells(1000), "*PUT"));
  auto& r = Module1::records();
  diagram::Rijrichting_zetten(vlak(), r.waar_putonderdeel.str(), putrij, Module1::bijsnijden(r.put_waarden[9]));
  Inspectierichting_zetten();
}

void Strookbeeld::Inspectierichting_zetten() {
  platform::Knoop* node = geselecteerd();
  // With nothing selected the arrow is still drawn, as for a pipe.
  const bool putrij = node && bevat(node->Cells(1000), "*PUT");
  diagram::Inspectierichting_zetten(vlak(), Module1::state().programmafunctie, records::staat().inspectierichting,
                                    putrij, Module1::bijsnijden(Module1::records().put_waarden[9]));
}

void Strookbeeld::Waarneming_kleurtjes(platform::Knoop* node, int gekleurde_index) {
  diagram::Waarneming_kleurtjes(vlak(), maat(), node, gekleurde_index, delen_.laatste_waarneming_bepalen);
}

void Strookbeeld::Cls() { vlak().Cls(); }

void Strookbeeld::toestand_inspectie_camera_positie(double ybvorig, double yb) {
  diagram::toestand_inspectie_camera_positie(vlak(), maat().breedte, records::staat().inspectierichting, ybvorig, yb);
}

// ---- hover ----

void Strookbeeld::Picture2_MouseMove(double X, double Y) {
  const auto& tabel = Module1::evaluatie().waarnemingentabel;
  if (tekst_van(tabel[0][0]).empty()) return;
  // The first row's code decides for the whole table: "DAB" makes it a manhole, "BAB" a pipe. An
  // empty code counts as a pipe.
  const bool put = tekst_van(tabel[0][2]).rfind('D', 0) == 0;
  if (delen_.wat_is) delen_.wat_is->hide();
  // While toelichten runs it calls gebeurtenissen() and may open a message box, so another move
  // can arrive before it is done. The flag drops that move instead of starting a second
  // explanation inside the first.
  if (toelichting_bezig) return;
  if (!put) {
    if (!Timer1->isActive()) Timer1->start();
    // Timer1_Timer sets this; the first move after the pointer has rested gets the explanation.
    if (!muis_stil) return;
  }
  // A width of 0 means that no outline has been drawn yet.
  if (maat().breedte == 0 || !Module1::state().waarnemingen_geladen) return;
  toelichting_bezig = true;
  toelichten(X, Y, put);
  toelichting_bezig = false;
}

void Strookbeeld::toelichten(double X, double Y, bool put) {
  // Taken once, so that events handled further down cannot change the scale halfway through the
  // calculation.
  const Strookmaat m = maat();
  const double W = vlak().Width();
  const double H = vlak().Height();
  const double Yr = Y - m.begin;
  const int melding = strook_tooltip(X, Yr, W, H);
  picture2_->setToolTip(melding ? platform::cp1252_naar_unicode(Module1::schermmelding(melding)) : QString());
  Module1::haken().gebeurtenissen();
  // Both distances below are divided by the scale.
  if (m.schaal == 0) return;
  Text1->clear();
  // Twips below the zero line become metres: with begin 600 and scale 100, Y 1850 gives 12.5.
  const double d = Yr / m.schaal;
  // A sixteenth of the strip's width measure, also in metres: 800 twips at scale 100 give 0.5.
  const double t = m.breedte / m.schaal / 16;
  const auto& tabel = Module1::evaluatie().waarnemingentabel;
  Zoekresultaat z;
  if (const auto kolom = kolom_onder(X, m)) z = waarneming_zoeken(tabel, d, t, *kolom, put);
  if (z.soort == Treffer::geen) {
    Text1->hide();
    return;
  }
  const Module1::Tabelrij& rij = tabel[z.rij];
  // Has to precede codetabel() on the next line, so that the texts come from the updated table.
  Module1::codetabel_bijwerken();
  const Codeteksten teksten = codeteksten(tekst_van(rij[2]), Module1::codetabel());
  // Measured in the window's font.
  platform::Beeldvlak meet(1, 1);
  const QFont f = picture2_->window()->font();
  meet.FontName(f.family().toStdString());
  // Qt gives a point size of -1 for a font set in pixels; 8 then takes its place.
  meet.FontSize(f.pointSizeF() > 0 ? f.pointSizeF() : 8);
  // Gives the distance of another tree item. The parsed line lands in the shared records, from
  // which waar_afstand is read straight away, so a call replaces the observation fields held
  // there. An item that no longer exists counts as distance 0.
  auto afstand_van_item = [this](int item) {
    platform::Knoop* k = delen_.boom ? delen_.boom->ExtractNode(item) : nullptr;
    if (!k) return 0.0;
    (void)Module1::waarregel_ontleden(Module1::regel_uit_tekst(k->Cells(1000)));
    return Module1::getal_lezen(Module1::records().waar_afstand.str());
  };
  auto& s = Module1::state();
  const Paneel p = paneel_bouwen(
      rij, z.soort, put, d, teksten, [&](const std::string& tekst) { return meet.TextWidth(tekst); },
      meet.TextHeight("H"), afstand_van_item, s.decimaalteken);
  QString tekst = platform::cp1252_naar_unicode(p.tekst);
  tekst.remove(QChar('\r'));
  Text1->setPlainText(tekst);
  Text1->resize(twips_naar_pixels(p.breedte), twips_naar_pixels(p.hoogte));
  Text1->setVisible(p.zichtbaar);
  if (p.zichtbaar) Text1->raise();
  if (p.foto_stap) {
    bool selecteren = true;
    if (!p.foto.empty()) {
      const std::string film = platform::cp1252_hoofdletters(s.huidig_filmpje);
      // A photo is let through when no film is current, when `check5` is absent or off, or when
      // the current film is the black one; the name was put in capitals above, so "zwart.mpg"
      // matches too.
      const bool mag = s.huidig_filmpje.empty() || !(delen_.check5 && delen_.check5()) ||
                       film.find("ZWART.MPG") != std::string::npos;
      if (mag) {
        // Column 8 holds the tree item of the observation, whose line leads to the file it came
        // from.
        platform::Knoop* eigen = delen_.boom ? delen_.boom->ExtractNode(static_cast<int>(rij[8].getal())) : nullptr;
        const auto sleutel = eigen ? Module1::regel_sleutel_lezen(eigen->Cells(1000)) : std::nullopt;
        if (sleutel) {
          std::string map = Module1::bijsnijden(sleutel->pad);
          // The photo folder is named after the file without its last four characters:
          // "/werk/straat.abc" gives "/werk/straat". A path of four characters or fewer leaves it
          // empty.
          map = map.size() > 4 ? map.substr(0, map.size() - 4) : std::string();
          Module1::fotomap_zoeken(map);
          s.fotomap = map;
        }
        if (!put)
          Module1::haken().foto_zetten(p.foto, s.fotomap);
        else
          selecteren = putfoto_tonen(p.foto);
      }
    } else {
      if (delen_.Image1) delen_.Image1->clear();
      // With the old path kept, putfoto_tonen would take the photo for still shown and leave the
      // label empty.
      getoonde_foto.clear();
    }
    if (selecteren && p.item && delen_.boom) delen_.boom->SetSelected(p.item);
  }
  double boven = Yr;
  // For a pipe the panel never starts above 300 twips: 120 becomes 300, while a manhole keeps 120.
  if (!put && boven < 300) boven = 300;
  Text1->move(picture2_->x() - twips_naar_pixels(p.breedte), twips_naar_pixels(boven));
}

bool Strookbeeld::putfoto_tonen(const std::string& foto) {
  auto& s = Module1::state();
  std::string map = s.fotomap;
  if (!s.foto_pad.empty()) {
    const size_t p = map.find_last_of('/');
    // Only the last part of the folder is kept and set under `foto_pad`: "/werk/straat" with
    // "/fotos" becomes "/fotos/straat".
    map = platform::pad_samenvoegen(s.foto_pad, p == std::string::npos ? map : map.substr(p + 1));
    Module1::fotomap_zoeken(map);
    s.fotomap = map;
  }
  std::string keuze = putfoto_zoeken(map, foto);
  // An empty choice never counts as shown, so a photo that was not found is looked for again next
  // time.
  if (!keuze.empty() && keuze == getoonde_foto) return false;
  std::string melding;
  QPixmap beeld = keuze.empty() ? QPixmap() : QPixmap::fromImage(platform::beeld_lezen(keuze, melding));
  if (beeld.isNull()) {
    // a refused photo stays the one shown: the pointer passing over it again tells it once
    if (melding.empty()) keuze = platform::bestaand_pad(platform::programmamap(), "geenfoto.jpg");
    beeld = QPixmap::fromImage(platform::beeld_lezen(platform::bestaand_pad(platform::programmamap(), "geenfoto.jpg")));
  }
  getoonde_foto = keuze;
  if (!melding.empty()) platform::MsgBox(melding, platform::vbOKOnly | platform::vbExclamation);
  if (delen_.Image1) foto_schalen(delen_.Image1, beeld, delen_.SSTab1 ? delen_.SSTab1->width() : beeld.width(), picture2_->height());
  return true;
}

// Fits the photo to the tab's width right of the label, then to half the strip's height, keeping
// its proportions. For 800 by 600 with a tab of 660, the label at x 20 and a strip of 400, the
// width 640 would give height 480; that exceeds 200, so it becomes 266 by 200.
void foto_schalen(QLabel* image1, const QPixmap& beeld, int tab_breedte, int strook_hoogte) {
  image1->hide();
  // The height is checked before it divides; a missing picture ends in an empty label.
  if (!beeld.isNull() && beeld.height() > 0) {
    const double r = static_cast<double>(beeld.width()) / beeld.height();
    double breedte = tab_breedte - image1->x();
    double hoogte = breedte / r;
    const double half = strook_hoogte / 2.0;
    if (hoogte > half) {
      hoogte = half;
      breedte = hoogte * r;
    }
    image1->setScaledContents(true);
    image1->setPixmap(beeld);
    image1->resize(static_cast<int>(breedte), static_cast<int>(hoogte));
  } else {
    image1->clear();
  }
  image1->show();
}

void Strookbeeld::Timer1_Timer() {
  const QPoint p = muispositie();
  // The pointer and the strip compared on the screen, wherever the window stands.
  const QPoint links = picture2_->mapToGlobal(QPoint(0, 0));
  // Beside the strip the ticking ends; the next move over a pipe starts it again.
  if (p.x() < links.x() || p.x() > links.x() + picture2_->width()) Timer1->stop();
  // At rest means the same place on two ticks running, 100 ms apart. The first tick has nothing to
  // compare with and counts as moving.
  muis_stil = muis_vorige && *muis_vorige == p;
  muis_vorige = p;
}

void Strookbeeld::Picture2_LostFocus() { Timer1->stop(); }

void Strookbeeld::Picture2_DblClick() {
  if (delen_.boom_dubbelklik) delen_.boom_dubbelklik();
}

void Strookbeeld::mnu_vergroten_x_Click(int index) {
  Image2->resize(twips_naar_pixels(vergroting_breedte(index)), twips_naar_pixels(vergroting_hoogte(index)));
}

// ---- click ----

void Strookbeeld::PICTURE2_MouseDown(double X, double Y) {
  auto& s = Module1::state();
  auto& b = Module1::haken();
  if (op_richtingpijl(X, Y, vlak().Width(), vlak().Height())) {
    platform::Knoop* node = geselecteerd();
    // With nothing selected there is nothing to turn.
    if (!node) return;
    if (bevat(node->Cells(1000), "*PUT")) return;
    if (bevat(node->Cells(1000), "*WAAR")) {
      platform::Knoop* ouder = node->Parent();
      if (!ouder) return;
      // The selection moves along to the parent, because Inspectierichting_zetten asks the tree
      // again for the selected row.
      delen_.boom->SetSelected(ouder->ItemId());
      node = ouder;
    }
    // Asked a second time because the parent of an observation may itself be a manhole, which is
    // not turned.
    if (bevat(node->Cells(1000), "*PUT")) return;
    // During a recording the direction of a pipe stays fixed, and the click ends here.
    if (bevat(node->Cells(1000), "*RIOO") && delen_.opname_loopt && delen_.opname_loopt()) {
      platform::MsgBox(Module1::schermmelding(736), platform::vbOKOnly);
      return;
    }
    std::string& richting = records::staat().inspectierichting;
    richting = richting_omkeren(richting);
    s.laatste_de_gegevens.clear();
    Inspectierichting_zetten();
    b.gegevensblok_naar_de(node, "layout_DE");
  }
  // Without the running film timer a click has no further effect; a turned pipe arrow does carry
  // on to this point.
  if (!b.film_positie_timer_loopt()) return;
  const Strookmaat m = maat();
  Label3->move(0, twips_naar_pixels(Y));
  double h = m.schaal != 0 ? (Y - m.begin) / m.schaal : 0;
  if (b.rpp_view_zichtbaar()) {
    const std::string zijde = Module1::records().waar_putonderdeel.getrimd();
    const double lengte = platform::leidend_getal(Module1::records().riool_waarden[24]);
    // Side 1 takes the distance as clicked, side 2 counts from the far end: length 40 and a click
    // at 12.5 give 27.5. The value is not yet held at 0 here, so a click above the zero line gives
    // side 1 a negative distance.
    if (zijde == "1") rpp_afstand = h;
    // Without a length the scanner keeps its last distance.
    else if (zijde == "2" && lengte > 0) rpp_afstand = lengte - h;
    b.rpp_positie(Module1::getal_naar_tekst(rpp_afstand));
  }
  // From here on the distance is stored and looked up in the film, where a click above the zero
  // line counts as 0.
  if (h < 0) h = 0;
  // While the data unit's port is open the camera's own distance stays in force: the next
  // observation is stored where the camera is, not where the strip was clicked.
  if (!s.de_poort_open) Module1::evaluatie().huidige_afstand = platform::Waarde(h);
  std::optional<double> tijd;
  double laatst = 0;
  if (!s.examenmodus) {
    // `tijd` stays empty when no time is found for this distance; the last time read then takes
    // its place below.
    const Filmtijd f = filmtijd_zoeken(Module1::doorlopend().film_posities, h);
    tijd = f.tijd;
    laatst = f.laatst_gelezen;
    if (!f.filmpje.empty()) {
      s.huidig_filmpje = f.filmpje;
      b.filmpje_naam_controleren();
    }
  }
  if (!s.huidig_filmpje.empty() && (s.examenmodus || s.programmafunctie == "kavorint")) {
    const std::string seconden = Module1::getal_naar_tekst(tijd.value_or(laatst));
    const std::string afstand = Module1::getal_naar_tekst(h);
    // The film is loaded only when another one is in place, so repeated clicks in one film merely
    // move its position.
    if (s.geladen_film != Module1::bijsnijden(s.videomap + "/" + s.huidig_filmpje)) {
      b.LaadFilmpje();
      // In exam mode no time was looked up and `laatst` is still 0: a film just loaded gets no
      // position, while one already loaded is sent 0 seconds with the clicked distance.
      if (laatst > 0) b.zet_film_positie(seconden, afstand);
    } else if (laatst >= 0) {
      b.zet_film_positie(seconden, afstand);
    }
  }
  picture2_->window()->setWindowTitle(platform::cp1252_naar_unicode(s.geladen_film));
}

}  // namespace diagram
