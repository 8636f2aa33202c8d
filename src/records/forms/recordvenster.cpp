#include "records/forms/recordvenster.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "core/forms/twips.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "records/editorstaat.h"

namespace records {
namespace {

QColor windowskleur(uint32_t v, const QPalette& p) {
  switch (v) {
    case kActieveRand: return p.color(QPalette::Mid);
    case kKnopvlak: return p.color(QPalette::Button);
    case kVensterkleur: return p.color(QPalette::Base);
    default: return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
  }
}

QString q(const std::string& s) { return platform::cp1252_naar_unicode(s); }

}  // namespace

Recordvenster::Recordvenster(int velden, int knoppen, const std::string& sectie_plaats, QWidget* parent)
    : QDialog(parent), sectie_plaats_(sectie_plaats) {
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  binnen_ = new QWidget(this);
  binnen_->setObjectName("binnen");
  Combo1.resize(static_cast<size_t>(velden), nullptr);
  Label1.resize(static_cast<size_t>(velden), nullptr);
  Command1.resize(static_cast<size_t>(knoppen), nullptr);
  veldbreedte_.assign(static_cast<size_t>(velden), labelbreedte_);
  labelruimte_.assign(static_cast<size_t>(velden), 0);
}

Recordvenster::~Recordvenster() {
  // A window deleted while shown hides in its dialog's own destruction, after the fields' table
  // and the editor are gone; the field that loses the focus then reports its text as an item
  // chosen. Nothing of this window answers its controls from here on.
  for (QObject* kind : findChildren<QObject*>()) {
    QObject::disconnect(kind, nullptr, this, nullptr);
    kind->removeEventFilter(this);
  }
}

void Recordvenster::controls_maken(Editormodel& model, const std::vector<std::string>& knopteksten) {
  model_ = &model;
  QFont veldfont("MS Sans Serif");
  veldfont.setPointSizeF(records::lettergrootte_lezen());
  QFont labelfont = veldfont;
  labelfont.setBold(true);
  for (size_t i = 0; i < Combo1.size(); ++i) {
    const int n = static_cast<int>(i);
    auto* l = new QLabel(binnen_);
    l->setObjectName(QString("Label1_%1").arg(n));
    l->setFont(labelfont);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->installEventFilter(this);
    Label1[i] = l;
    auto* c = new QComboBox(binnen_);
    c->setObjectName(QString("Combo1_%1").arg(n));
    c->setFont(veldfont);
    c->setEditable((*model_)[n].soort != Veldsoort::keuzelijst);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->installEventFilter(this);
    if (c->lineEdit()) c->lineEdit()->installEventFilter(this);
    Combo1[i] = c;
  }
  for (size_t i = 0; i < Command1.size(); ++i) {
    auto* b = new QPushButton(q(knopteksten[i]), binnen_);
    b->setObjectName(QString("Command1_%1").arg(static_cast<int>(i)));
    b->setAutoDefault(false);
    b->installEventFilter(this);
    const int n = static_cast<int>(i);
    connect(b, &QPushButton::clicked, this, [this, n] { Command1_Click(n); });
    Command1[i] = b;
  }
}

void Recordvenster::naar_scherm() {
  for (int i = 0; i < model_->aantal(); ++i) naar_scherm(i);
}

void Recordvenster::naar_scherm(int i) {
  const Veld& v = (*model_)[i];
  QComboBox* c = combo(i);
  bijwerken_ = true;
  QStringList items;
  for (const auto& t : v.lijst) items << q(t);
  bool zelfde = c->count() == items.size();
  for (int k = 0; zelfde && k < items.size(); ++k) zelfde = c->itemText(k) == items[k];
  if (!zelfde) {
    c->clear();
    c->addItems(items);
  }
  c->setCurrentIndex(v.keuze);
  if (c->isEditable()) c->setEditText(q(v.tekst));
  c->setEnabled(v.ingeschakeld);
  c->setVisible(v.zichtbaar);
  const QColor achter = windowskleur(v.achtergrond, palette());
  c->setStyleSheet(QString("QComboBox, QLineEdit { background-color: %1; }").arg(achter.name()));
  QLabel* l = label(i);
  l->setText(q(v.label));
  l->setToolTip(q(v.label));
  labelhoogte_zetten(static_cast<size_t>(i));
  l->setVisible(v.zichtbaar);
  QString stijl = QString("color: %1;").arg(windowskleur(v.labelkleur, palette()).name());
  if (v.labelachtergrond != kGeen) stijl += QString(" background-color: %1;").arg(windowskleur(v.labelachtergrond, palette()).name());
  l->setStyleSheet(stijl);
  bijwerken_ = false;
}

void Recordvenster::labelhoogte_zetten(size_t i) {
  // A caption has room for two rows, to wrap into; it is as high as its lines, so that a caption
  // on a coloured background does not paint over the captions of the rows below.
  QLabel* l = Label1[i];
  if (labelruimte_[i] <= 0) return;
  const int regels = l->text().isEmpty() ? l->fontMetrics().height() : l->heightForWidth(l->width());
  l->resize(l->width(), regels > 0 ? std::min(regels, labelruimte_[i]) : labelruimte_[i]);
}

void Recordvenster::van_scherm(int i) {
  QComboBox* c = combo(i);
  Veld& v = (*model_)[i];
  const int index = c->currentIndex();
  if (!c->isEditable()) {
    model_->kiezen(i, index);
    return;
  }
  const QString tekst = c->currentText();
  v.keuze = index >= 0 && c->itemText(index) == tekst ? index : -1;
  model_->tekst_zetten(i, platform::unicode_naar_cp1252(tekst));
}

void Recordvenster::alles_van_scherm() {
  for (int i = 0; i < model_->aantal(); ++i) van_scherm(i);
}

void Recordvenster::afkappen(int i, size_t breedte, bool piepen) {
  QComboBox* c = combo(i);
  if (bijwerken_ || !c->isEditable() || breedte == 0) return;
  const std::string t = platform::unicode_naar_cp1252(c->currentText());
  if (t.size() <= breedte) return;
  bijwerken_ = true;
  c->setEditText(q(trim(t).substr(0, breedte)));
  if (c->lineEdit()) c->lineEdit()->end(false);
  bijwerken_ = false;
  if (piepen) platform::Beep();
}

void Recordvenster::focus_naar(int i) {
  if (i >= 0 && i < static_cast<int>(Combo1.size())) combo(i)->setFocus(Qt::OtherFocusReason);
}

void Recordvenster::plaatsen(QWidget* w, const Plek& p) {
  w->setGeometry(twips_naar_pixels(p.links), twips_naar_pixels(p.boven), twips_naar_pixels(p.breedte),
                 twips_naar_pixels(p.hoogte));
}

void Recordvenster::controle_bij_verlaten(int i, const std::function<void(std::string&)>& controle) {
  if (in_controle_) return;
  in_controle_ = true;
  van_scherm(i);
  std::string melding;
  controle(melding);
  naar_scherm();
  if (!melding.empty()) {
    if (platform::MsgBox(Module1::schermmelding(159), platform::vbYesNo | platform::vbDefaultButton2) == platform::vbYes)
      knop(1)->setFocus();
    else
      focus_naar(i);
  }
  in_controle_ = false;
}

void Recordvenster::toets_verwerken(int i, int toets, bool shift, const std::function<int(int, bool)>& volgend) {
  if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
    focus_naar(volgend(i, shift));
  } else if (toets == Qt::Key_Tab || toets == Qt::Key_Backtab) {
    knop(0)->setFocus();
  } else if (toets == Qt::Key_Delete) {
    model_->kiezen(i, -1);
    naar_scherm(i);
  }
}

Indelingsmaten Recordvenster::basismaten() const {
  Indelingsmaten m;
  m.binnenhoogte = pixels_naar_twips(binnen_->height());
  m.binnenbreedte = pixels_naar_twips(binnen_->width());
  m.labelbreedte = labelbreedte_;
  // The layout steps rows at 0.8 of the field height and makes buttons 1.1 label heights tall,
  // figures for fields drawn smaller than their height. Qt draws a field at its full hint, so the
  // step is taken from the hint (plus a small gap) and a button gets at least the height its text
  // needs: fields never overlap and captions are never cut.
  const int knop_hoogte = Command1.empty() ? 0 : Command1[0]->sizeHint().height();
  m.labelhoogte = pixels_naar_twips(
      std::max(Label1[0]->fontMetrics().height() + 2, static_cast<int>(std::ceil(knop_hoogte / 1.1))));
  m.veldbreedte = veldbreedte_[0];
  m.veldhoogte = pixels_naar_twips(static_cast<int>(std::ceil((Combo1[0]->sizeHint().height() + 2) / 0.8)));
  m.velden = static_cast<int>(Combo1.size());
  m.knoppen = static_cast<int>(Command1.size());
  return m;
}

namespace {

// The right edge of the columns of fields (the remark field spans whatever width there is).
double rechterrand(const Indeling& d, const Indelingsmaten& m, const std::vector<double>& veldbreedte) {
  double rechts = 0;
  for (size_t i = 0; i < d.velden.size(); ++i) {
    if (static_cast<int>(i) == m.opmerking) continue;
    if (d.velden[i].geplaatst) rechts = std::max(rechts, d.velden[i].links + veldbreedte[i]);
    if (d.labels[i].geplaatst) rechts = std::max(rechts, d.labels[i].links + d.labels[i].breedte);
  }
  for (const Plek& k : d.knoppen) rechts = std::max(rechts, k.links + k.breedte);
  return rechts;
}

}  // namespace

Indeling Recordvenster::layout_toepassen(const Indelingsmaten& ontwerp) {
  // The columns keep their designed widths where the window holds them; in a window too narrow
  // for its columns the labels and fields narrow alike, so that every field stays in sight.
  Indelingsmaten maten = ontwerp;
  std::vector<double> veldbreedte = veldbreedte_;
  Indeling d = indeling_berekenen(maten);
  nodige_breedte_ = rechterrand(d, maten, veldbreedte);
  if (nodige_breedte_ > maten.binnenbreedte && maten.binnenbreedte > 0) {
    const double f = maten.binnenbreedte / nodige_breedte_;
    maten.labelbreedte *= f;
    maten.veldbreedte *= f;
    for (double& b : veldbreedte) b *= f;
    d = indeling_berekenen(maten);
  }
  // Edges are rounded, not sizes: controls side by side in twips stay side by side in pixels.
  auto zet = [](QWidget* w, const Plek& p, double breedte) {
    const int links = twips_naar_pixels(p.links), boven = twips_naar_pixels(p.boven);
    w->setGeometry(links, boven, twips_naar_pixels(p.links + breedte) - links, twips_naar_pixels(p.boven + p.hoogte) - boven);
  };
  for (size_t i = 0; i < Combo1.size(); ++i) {
    if (d.labels[i].geplaatst) {
      zet(Label1[i], d.labels[i], d.labels[i].breedte);
      labelruimte_[i] = Label1[i]->height();
      labelhoogte_zetten(i);
    }
    if (d.velden[i].geplaatst) {
      Plek p = d.velden[i];
      p.hoogte = std::min(p.hoogte, pixels_naar_twips(Combo1[i]->sizeHint().height()));
      zet(Combo1[i], p, static_cast<int>(i) == maten.opmerking ? p.breedte : veldbreedte[i]);
    }
    Label1[i]->lower();
  }
  for (size_t i = 0; i < Command1.size(); ++i) zet(Command1[i], d.knoppen[i], d.knoppen[i].breedte);
  return d;
}

void Recordvenster::binnen_indelen() {
  const int boven = menubalk_ ? menubalk_->sizeHint().height() : 0;
  if (menubalk_) menubalk_->setGeometry(0, 0, width(), boven);
  binnen_->setGeometry(0, boven, width(), height() - boven);
  indelen();
}

void Recordvenster::passend_openen() {
  // A window whose columns of fields do not fit opens taller (more rows, fewer columns) and then
  // wider, as far as the screen allows; what still does not fit narrows in the layout.
  QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!scherm) return;
  const QRect vrij = scherm->availableGeometry();
  const int rand_b = 16, rand_h = 40;  // room for the window's frame and title
  binnen_indelen();
  if (nodige_breedte_ <= pixels_naar_twips(binnen_->width())) return;
  if (height() < vrij.height() - rand_h) {
    resize(width(), vrij.height() - rand_h);
    binnen_indelen();
    if (nodige_breedte_ <= pixels_naar_twips(binnen_->width())) return;
  }
  resize(std::min(twips_naar_pixels(nodige_breedte_) + 2, vrij.width() - rand_b), height());
  binnen_indelen();
}

void Recordvenster::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  binnen_indelen();
}

void Recordvenster::Command1_MouseDown(int i) {
  if (i == 0) {
    vet_ = !vet_;
    for (size_t k = 0; k < Label1.size(); ++k) {
      QFont f = Label1[k]->font();
      f.setBold(vet_);
      Label1[k]->setFont(f);
      labelhoogte_zetten(k);
    }
    return;
  }
  if (i != 1 && i != 2) return;
  const double factor = i == 1 ? 1.2 : 0.8;
  labelbreedte_ *= factor;
  for (size_t k = 0; k < veldbreedte_.size() && static_cast<int>(k) < geschaalde_velden_; ++k) veldbreedte_[k] *= factor;
  resize(static_cast<int>(width() * factor), height());
  indelen();
}

void Recordvenster::plaats_lezen(double breedte, double hoogte) {
  auto lees = [&](const char* sleutel, double standaard) {
    return Module1::getal_lezen(platform::GetSetting(kApp, sectie_plaats_, sleutel, Module1::getal_naar_tekst(standaard)));
  };
  move(twips_naar_pixels(lees("Links", 0)), twips_naar_pixels(lees("Boven", 0)));
  resize(twips_naar_pixels(lees("Breedte", breedte)), twips_naar_pixels(lees("Hoogte", hoogte)));
  passend_openen();
}

void Recordvenster::plaats_opslaan() {
  platform::SaveSetting(kApp, sectie_plaats_, "Links", Module1::getal_naar_tekst(pixels_naar_twips(x())));
  platform::SaveSetting(kApp, sectie_plaats_, "Boven", Module1::getal_naar_tekst(pixels_naar_twips(y())));
  platform::SaveSetting(kApp, sectie_plaats_, "Breedte", Module1::getal_naar_tekst(pixels_naar_twips(width())));
  platform::SaveSetting(kApp, sectie_plaats_, "Hoogte", Module1::getal_naar_tekst(pixels_naar_twips(height())));
}

bool Recordvenster::eventFilter(QObject* o, QEvent* e) {
  // The field a control or its line edit belongs to.
  auto veld_van = [this](QObject* w) -> int {
    for (size_t i = 0; i < Combo1.size(); ++i)
      if (w == Combo1[i] || (Combo1[i] && w == Combo1[i]->lineEdit())) return static_cast<int>(i);
    return -1;
  };
  if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
    auto* me = static_cast<QMouseEvent*>(e);
    for (size_t i = 0; i < Label1.size(); ++i) {
      if (o != Label1[i] || me->button() != Qt::LeftButton) continue;
      if (e->type() == QEvent::MouseButtonDblClick) Label1_DblClick(static_cast<int>(i));
      else Label1_Click(static_cast<int>(i));
      return false;
    }
    for (size_t i = 0; i < Command1.size(); ++i)
      if (o == Command1[i] && me->button() == Qt::RightButton && e->type() == QEvent::MouseButtonPress)
        Command1_MouseDown(static_cast<int>(i));
    return false;
  }
  const int i = veld_van(o);
  if (i < 0 || bijwerken_) return QDialog::eventFilter(o, e);
  if (e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    const int toets = ke->key();
    const bool enter = toets == Qt::Key_Return || toets == Qt::Key_Enter;
    // Enter with Ctrl, Alt or Meta held does nothing (Shift alone walks back)
    if (enter && (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return true;
    if (enter || toets == Qt::Key_Tab || toets == Qt::Key_Backtab ||
        (toets == Qt::Key_Delete && !combo(i)->isEditable())) {
      Combo1_KeyDown(i, toets, ke->modifiers() & Qt::ShiftModifier);
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn && o == combo(i)) {
    const auto reden = static_cast<QFocusEvent*>(e)->reason();
    if (reden != Qt::PopupFocusReason && reden != Qt::ActiveWindowFocusReason) Combo1_GotFocus(i);
  }
  if (e->type() == QEvent::FocusOut && o == combo(i)) {
    const auto reden = static_cast<QFocusEvent*>(e)->reason();
    if (reden != Qt::PopupFocusReason && reden != Qt::ActiveWindowFocusReason && isVisible()) Combo1_LostFocus(i);
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace records
