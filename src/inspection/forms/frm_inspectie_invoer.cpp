// The observation entry from the tree and the start and end keys of an inspection on the
// window's controls: the timers they pause, the still of exam mode, the node-kind pick list, the
// countdown box over the strip and the recording buttons' pictures (inspection/waarneming_invoer.h).
#include "inspection/forms/frm_inspectie.h"

#include "core/haken.h"
#include "core/forms/frm_soort_put.h"
#include "core/forms/kaptie_soort.h"
#include "inspection/boom_bediening.h"
#include "inspection/live_toetsen.h"
#include "inspection/meelopers.h"
#include "inspection/waarneming_invoer.h"
#include "observation/forms/frm_waar_data.h"
#include "observation/waarnemingen_ordenen.h"
#include "platform/cp1252.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTimer>

void Frm_inspectie::invoer_inrichten() {
  invoer_ = std::make_shared<Inspectie::Waarnemingsinvoer>(TreeView1->boom(), *boomrijen_, *bediening_);
  auto& v = invoer_->venster;
  v.timer_loopt = [this](const std::string& naam) {
    auto* t = findChild<QTimer*>(QString::fromStdString(naam));
    return t && t->isActive();
  };
  v.timer_zetten = [this](const std::string& naam, bool aan) {
    if (naam == Inspectie::kMeeloperControle) return meeloper_controle_zetten(aan);
    if (auto* t = findChild<QTimer*>(QString::fromStdString(naam))) {
      if (aan) t->start();
      else t->stop();
    }
  };
  v.afwerken_zetten = [this](bool aan) {
    if (aan) waarneming_afwerken->start();
    else waarneming_afwerken->stop();
  };
  v.focus = [this] { TreeView1->setFocus(); };
  v.scherm_vastleggen = [this](const std::string& pad, std::string& fout) {
    // A film in the video box is not in a grab of the window: its frame is the still.
    const QImage beeld = filmbeeld();
    if (!(beeld.isNull() ? Picbuf1.Capture(this) : Picbuf1.Capture(beeld))) {
      fout = "geen venster om vast te leggen";
      return false;
    }
    Picbuf1.FileName = pad;
    return Picbuf1.Store(fout);
  };
  // The observation window's "Foto opnieuw" takes its exam-mode still through the same buffer.
  Module1::haken().scherm_vastleggen = v.scherm_vastleggen;
  v.soort_put_kiezen = [this](const std::vector<std::string>& soorten) {
    frm_soort_put kies(this);
    for (const std::string& s : soorten) kies.List2->addItem(platform::cp1252_naar_unicode(s));
    kies.List2->setCurrentRow(0);
    kies.exec();
    return kies.gekozen();
  };
  v.aftelvak_tonen = [this](bool zichtbaar) {
    aftellen_ = zichtbaar;
    if (!zichtbaar) {
      Picture9->hide();
      Label6->hide();
      return;
    }
    Label6->setFont(aftelletter_);
    paneel_over_strook();
    Picture9->show();
    Picture9->raise();
    Label6->show();
  };
  v.aftelvak_tekst = [this](const std::string& tekst) { Label6->setText(QString::fromStdString(tekst)); };
  v.digvid_icoon = [this] { return digvid_icoon; };
  v.recorder_icoon = [this] { return recorder_icoon; };
  v.gebeurtenissen = [] { QApplication::processEvents(); };
  // The window's events run on their own loop until the timer ends the wait.
  v.wachten = [](int ms) {
    QEventLoop lus;
    QTimer::singleShot(ms, &lus, &QEventLoop::quit);
    lus.exec();
  };
  v.waarneming_venster_sluiten = [] {
    if (frm_waar_data* w = frm_waar_data::venster(); w && w->isVisible()) w->hide();
  };
  v.toets = [this](int& keycode, int shift) { Form_KeyDown(keycode, shift); };
  v.digvid_knop_zichtbaar = [this] { return Picture3->isVisible(); };

  Picture9 = new QFrame(this);
  Picture9->setObjectName("Picture9");
  Picture9->setAutoFillBackground(true);
  QPalette rood = Picture9->palette();
  rood.setColor(QPalette::Window, Qt::red);
  Picture9->setPalette(rood);
  Picture9->hide();
  Label6 = new QLabel(Picture9);
  Label6->setObjectName("Label6");
  Label6->setProperty(Module1::kGegevensvak, true);  // shows the count, no caption
  Label6->setAlignment(Qt::AlignCenter);
  aftelletter_ = Label6->font();
  aftelletter_.setPointSize(72);
  aftelletter_.setBold(true);
  Label6->setFont(aftelletter_);
  Label6->setText(QStringLiteral("Afmelden ?"));
  Label6->hide();
  // The reminder of open continuous defects runs from the start; the row selection and the tab
  // switch stop it while they change the current pipe or manhole.
  connect(meeloper_controle, &QTimer::timeout, this, [this] { meeloper_controle_Timer(); });
  meeloper_controle->start();

  bediening_->venster.start_toets = [this](platform::Knoop* node) { return invoer_->start_toets(node); };
  bediening_->venster.eind_toets = [this](platform::Knoop* node) { return invoer_->eind_toets(node); };
  TreeView1->DblClick = [this] { TreeView1_DblClick(); };
  menu_koppelen("Mnu_waarneming_bewerken", [this] { Mnu_waarneming_bewerken_Click(); });
  // the live keys, seen first while the window previews the keys
  toetsen_ = std::make_shared<Inspectie::Livetoetsen>(TreeView1->boom(), *boombewerking_, *invoer_);
  toetsen_->digvid_status = [this]() -> std::string& { return digvid_icoon; };
  toetsen_->focus = [this] { TreeView1->setFocus(); };
  toetsen_->toetsvoorbeeld_aan = [this] { bediening_->KeyPreview = true; };
  connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
  // the tree's popups start a new observation with no code yet
  for (const char* naam : {"mnu_streng_nieuwe_waarneming", "Mnu_put_nieuwe_waarneming", "Mnu_waarneming_nieuw"})
    menu_koppelen(naam, [this] {
      std::string code;
      invoer_->nieuwe_waarneming(code);
    });
  menu_koppelen("mnu_waarneming_klap_in", [this] { invoer_->mnu_waarneming_klap_in_Click(); });
}

void Frm_inspectie::Mnu_waarneming_bewerken_Click() { invoer_->Mnu_waarneming_bewerken_Click(); }
void Frm_inspectie::invoer_afbreken() {
  invoer_->invoer_afbreken([this] { Mnu_waarneming_verwijderen_Click(); });
}

void Frm_inspectie::paneel_over_strook() {
  // Over the strip, as high as the tab strip.
  const QPoint hoek = Picture2->mapTo(this, QPoint(0, 0));
  Picture9->setGeometry(hoek.x(), hoek.y(), Picture2->width(), SSTab1->height());
  Label6->setGeometry(0, 0, Picture9->width(), Picture9->height());
}

void Frm_inspectie::meeloper_controle_Timer() {
  if (aftellen_) return;  // the box counts down the start key
  const auto b = Inspectie::meeloper_controle_tik(!Picture9->isHidden(), Module1::doorlopend().open_doorlopende);
  if (b.plaatsen) {
    paneel_over_strook();
    // bold, as large as the panel's width takes the text
    QFont letter = aftelletter_;
    const QString tekst = platform::cp1252_naar_unicode(b.label);
    while (letter.pointSize() > 8 && QFontMetrics(letter).horizontalAdvance(tekst) > Picture9->width())
      letter.setPointSize(letter.pointSize() - 4);
    Label6->setFont(letter);
    Label6->setText(tekst);
    Label6->show();
    Picture9->raise();
  }
  Picture9->setVisible(b.zichtbaar);
}

void Frm_inspectie::meeloper_controle_zetten(bool aan) {
  if (aan) return meeloper_controle->start();
  meeloper_controle->stop();
  // the countdown keeps the box while it counts
  if (!aftellen_) Picture9->hide();
}

void Frm_inspectie::TreeView1_DblClick() { invoer_->TreeView1_DblClick(); }

void Frm_inspectie::Form_KeyDown(int& keycode, int shift) { toetsen_->Form_KeyDown(keycode, shift); }

void Frm_inspectie::List1_Click() {
  if (const QListWidgetItem* item = List1->currentItem())
    toetsen_->List1_Click(platform::unicode_naar_cp1252(item->text()));
}
