// The recording buttons of the inspection window: the digital-video button `Picture3` and the
// recorder button `Picture5` with their pictures, the panels of the recorded size and the tape
// counter, and the three timers. The steps stand in Inspectie::Opnamebediening.
#include "inspection/forms/frm_inspectie.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <chrono>
#include <thread>

#include "core/forms/kaptie_soort.h"
#include "core/haken.h"
#include "inspection/filmnamen.h"
#include "inspection/opname.h"
#include "inspection/waarneming_invoer.h"
#include "platform/boom.h"
#include "platform/cp1252.h"

namespace {

// A button's picture: a camera body (digital) or a cassette (recorder) in the state's colour.
QPixmap knopplaatje(bool digitaal, const QColor& kleur) {
  QPixmap p(36, 24);
  p.fill(Qt::transparent);
  QPainter v(&p);
  v.setRenderHint(QPainter::Antialiasing);
  v.setPen(QPen(Qt::black, 1));
  v.setBrush(kleur);
  if (digitaal) {
    v.drawRoundedRect(QRectF(2, 5, 24, 15), 3, 3);
    v.drawPolygon(QPolygonF({QPointF(26, 10), QPointF(34, 6), QPointF(34, 19), QPointF(26, 15)}));
  } else {
    v.drawRoundedRect(QRectF(2, 3, 32, 18), 2, 2);
    v.setBrush(Qt::white);
    v.drawEllipse(QPointF(11, 12), 4, 4);
    v.drawEllipse(QPointF(25, 12), 4, 4);
  }
  return p;
}

// Calls `klik` for a left click on one control.
class Klikfilter : public QObject {
 public:
  Klikfilter(QObject* ouder, std::function<void()> klik) : QObject(ouder), klik_(std::move(klik)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      klik_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> klik_;
};

QLabel* paneellabel(QFrame* paneel, const char* naam) {
  auto* l = new QLabel(paneel);
  l->setObjectName(naam);
  l->setProperty(Module1::kGegevensvak, true);  // shows a figure, no caption
  return l;
}

}  // namespace

void Frm_inspectie::opname_koppelen() {
  const QColor wit(250, 250, 250), rood(220, 30, 30), geel(240, 200, 40);
  ImageList2 = {{"dcwit", knopplaatje(true, wit)},   {"dcrood", knopplaatje(true, rood)},
                {"dcgeel", knopplaatje(true, geel)}, {"recwit", knopplaatje(false, wit)},
                {"recrood", knopplaatje(false, rood)}, {"recgeel", knopplaatje(false, geel)}};
  for (auto [paneel, beeld, sleutel] : {std::tuple{Picture3, &Picture3_beeld_, "dcwit"},
                                        std::tuple{Picture5, &Picture5_beeld_, "recwit"}}) {
    auto* indeling = new QHBoxLayout(paneel);
    indeling->setContentsMargins(1, 1, 1, 1);
    *beeld = new QLabel(paneel);
    (*beeld)->setAlignment(Qt::AlignCenter);
    (*beeld)->setPixmap(ImageList2[sleutel]);
    (*beeld)->setAttribute(Qt::WA_TransparentForMouseEvents);
    indeling->addWidget(*beeld);
  }
  Picture3_plaatje = "dcwit";
  Picture5_plaatje = "recwit";
  Picture3->installEventFilter(new Klikfilter(Picture3, [this] { Picture3_Click(); }));
  Picture5->installEventFilter(new Klikfilter(Picture5, [this] { Picture5_Click(); }));

  auto* p4 = new QHBoxLayout(Picture4);
  p4->setContentsMargins(2, 0, 2, 0);
  Label2 = paneellabel(Picture4, "Label2");
  Label9 = paneellabel(Picture4, "Label9");
  p4->addWidget(Label2);
  p4->addWidget(Label9);
  auto* p6 = new QHBoxLayout(Picture6);
  p6->setContentsMargins(2, 0, 2, 0);
  Label4 = paneellabel(Picture6, "Label4");
  Label4->setAutoFillBackground(true);
  p6->addWidget(Label4);
  Text2 = new QLineEdit(picVideoWindow);
  Text2->setObjectName("Text2");
  Text2->setProperty(Module1::kGegevensvak, true);  // shows the counter, no caption
  Text2->setReadOnly(true);
  Timer_dummy_video = new QTimer(this);
  Timer_dummy_video->setObjectName("Timer_dummy_video");
  Timer_dummy_video->setInterval(1000);

  opname_ = std::make_shared<Inspectie::Opnamebediening>(TreeView1->boom(), *boomrijen_);
  auto& v = opname_->venster;
  v.geselecteerd = [this] { return TreeView1->boom().ExtractNode(TreeView1->boom().Selected()); };
  v.selecteren = [this](int id) { TreeView1->boom().SetSelected(id); };
  v.focus = [this] { TreeView1->setFocus(); };
  v.digvid_icoon = [this]() -> std::string& { return digvid_icoon; };
  v.recorder_icoon = [this]() -> std::string& { return recorder_icoon; };
  v.plaatje = [this](const std::string& knop, const std::string& sleutel) {
    const bool digitaal = knop == "Picture3";
    (digitaal ? Picture3_plaatje : Picture5_plaatje) = sleutel;
    (digitaal ? Picture3_beeld_ : Picture5_beeld_)->setPixmap(ImageList2[sleutel]);
  };
  v.tonen = [this](const std::string& paneel, bool zichtbaar) {
    if (auto* w = findChild<QWidget*>(QString::fromStdString(paneel))) w->setVisible(zichtbaar);
  };
  v.digvid_knop_zichtbaar = [this] { return Picture3->isVisible(); };
  v.zandloper = [this] { return Picture3->cursor().shape() == Qt::WaitCursor; };
  v.zandloper_zetten = [this](bool aan) {
    if (aan) Picture3->setCursor(Qt::WaitCursor);
    else Picture3->unsetCursor();
  };
  v.timer_zetten = [this](const std::string& naam, bool aan) {
    if (auto* t = findChild<QTimer*>(QString::fromStdString(naam))) {
      if (aan) t->start();
      else t->stop();
    }
  };
  v.tekst = [this](const std::string& naam, const std::string& tekst) {
    const QString t = platform::cp1252_naar_unicode(tekst);
    if (naam == "Text2") Text2->setText(t);
    else if (auto* l = findChild<QLabel*>(QString::fromStdString(naam))) l->setText(t);
  };
  v.label4_kleur = [this](Inspectie::Tellerkleur k) {
    QPalette p = Label4->palette();
    p.setColor(QPalette::Window, k == Inspectie::Tellerkleur::rood    ? QColor(Qt::red)
                                 : k == Inspectie::Tellerkleur::blauw ? QColor(Qt::blue)
                                                                      : QColor(Qt::white));
    Label4->setPalette(p);
  };
  v.gebeurtenissen = [] { QApplication::processEvents(); };
  v.pauze = [] {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  connect(timer_digvid, &QTimer::timeout, this, [this] { opname_->timer_digvid_Timer(); });
  connect(Timer_recorder, &QTimer::timeout, this, [this] { opname_->Timer_recorder_Timer(); });
  connect(Timer_dummy_video, &QTimer::timeout, this, [this] { opname_->Timer_dummy_video_Timer(); });

  // The start and end keys press the digital button without a question being asked; its other
  // press (the completion of a node or abandonment line) asks as the crew's own click does, so that
  // a film never stops without their word and its message. The recorder button is pressed only
  // after its own question, or by the keys. The film lookup of the strip and the rows is the
  // window's own.
  auto& h = Module1::haken();
  h.Picture3_Click = [this] {
    opname_->sneltoets_opname = invoer_ && invoer_->start_eind_bezig;
    Picture3_Click();
    opname_->sneltoets_opname = false;
  };
  h.Picture5_Click = [this] {
    opname_->sneltoets_opname = true;
    Picture5_Click();
    opname_->sneltoets_opname = false;
  };
  h.filmpje_naam_controleren = Inspectie::filmpje_naam_controleren;
  h.opname_plaatje = [this](const std::string& plaatje, bool picture4) {
    opname_->venster.plaatje("Picture3", plaatje);
    if (picture4) Picture4->show();
  };
}

void Frm_inspectie::Picture3_Click() { opname_->Picture3_Click(); }
void Frm_inspectie::Picture5_Click() { opname_->Picture5_Click(); }
