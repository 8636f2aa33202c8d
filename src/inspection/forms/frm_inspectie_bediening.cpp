// Working in the inspection tree: its key, focus, mouse and hover events go to the tree's
// handlers (inspection/boom_bediening.h), its popups open at the pointer or the tree's centre,
// the pipe and manhole editors open from them, and the selection panel waits for its OK.
#include "inspection/forms/frm_inspectie.h"

#include "core/forms/twips.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/boom_bediening.h"
#include "inspection/waarneming_invoer.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "records/forms/frm_put_data.h"
#include "records/forms/frm_riool_data.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <algorithm>

void Frm_inspectie::bediening_inrichten() {
  bediening_ = std::make_shared<Inspectie::Boombediening>(TreeView1->boom(), *boomrijen_);
  auto& v = bediening_->venster;
  v.Form_KeyDown = [this](int& k, int s) { Form_KeyDown(k, s); };
  v.popup = [this](const std::string& naam, Inspectie::Popupplek plek) {
    // Shift+Right at the tree's centre, taken as a point of the window; the menu key at the row.
    QPoint punt = QCursor::pos();
    if (plek == Inspectie::Popupplek::boom_midden)
      punt = mapToGlobal(QPoint(TreeView1->width() / 2, TreeView1->height() / 2));
    else if (plek == Inspectie::Popupplek::rij)
      punt = TreeView1->viewport()->mapToGlobal(TreeView1->rijpunt());
    popup_openen(naam, punt);
  };
  v.menu_inschakelen = [this](const std::string& naam, bool aan) { menu_inschakelen(naam, aan); };
  v.GetNodeAt = [this](float x, float y) { return TreeView1->GetNodeAt(x, y); };
  v.focus = [this] { TreeView1->setFocus(); };
  v.riooleditor = [this](int id) { frm_riool_data::bewerken(TreeView1->boom(), id, this); };
  v.puteditor = [this](int id) { frm_put_data::bewerken(TreeView1->boom(), id, this); };
  v.gebeurtenissen = [] { QApplication::processEvents(); };
  v.boom_hoogte = [this] { return pixels_naar_twips(TreeView1->height()); };
  v.boom_breedte = [this] { return pixels_naar_twips(TreeView1->width()); };
  v.container_boven = [this] { return pixels_naar_twips(TreeView1->parentWidget()->y()); };
  v.container_hoogte = [this] { return pixels_naar_twips(TreeView1->parentWidget()->height()); };
  // A text of several lines is as high as all its lines.
  v.tekst_hoogte = [this](const std::string& tekst) {
    const int regels = static_cast<int>(platform::cp1252_naar_unicode(tekst).split(QStringLiteral("\r\n")).size());
    return pixels_naar_twips(regels * QFontMetrics(font()).height());
  };
  v.tekst_breedte = [this](const std::string& tekst) {
    return pixels_naar_twips(QFontMetrics(font()).horizontalAdvance(platform::cp1252_naar_unicode(tekst)));
  };
  v.ToolTipText = [this](const std::string& tekst) { TreeView1->setToolTip(platform::cp1252_naar_unicode(tekst)); };
  v.paneel_tonen = [this] { toelichting_tonen(); };

  TreeView1->KeyDown = [this](int& k, int s) { bediening_->toets(k, s); };
  TreeView1->GotFocus = [this] { bediening_->TreeView1_GotFocus(); };
  TreeView1->LostFocus = [this] { bediening_->TreeView1_LostFocus(); };
  TreeView1->MouseDown = [this](int b, int s, float x, float y) { bediening_->TreeView1_MouseDown(b, s, x, y); };
  TreeView1->ContextMenu = [this](int s, float x, float y) { bediening_->toetsmenu(s, x, y); };
  TreeView1->MouseMove = [this](int b, int s, float x, float y) { bediening_->TreeView1_MouseMove(b, s, x, y); };

  Label10->setWordWrap(true);
  Label10->setAttribute(Qt::WA_TranslucentBackground);
  wat_is->setAutoFillBackground(true);

  // The selection panel on the tree's tab, hidden until a caller asks for a choice.
  Picture7 = new QFrame(Frame8[2]);
  Picture7->setObjectName("Picture7");
  Picture7->setFrameShape(QFrame::Panel);
  Picture7->setAutoFillBackground(true);
  List4 = new QListWidget(Picture7);
  List4->setObjectName("List4");
  Command4 = new QPushButton(QStringLiteral("OK"), Picture7);
  Command4->setObjectName("Command4");
  Picture7->hide();
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

  // The new-observation items wait for the live inspection; the others for their own commands.
  menu_koppelen("mnu_streng_bewerken", [this] { bediening_->mnu_streng_bewerken_Click(); });
  menu_koppelen("mnu_put_bewerk_putgegevens", [this] { bediening_->mnu_put_bewerk_putgegevens_Click(); });
  menu_koppelen("mnu_streng_klap_in", [this] { bediening_->mnu_streng_klap_in_Click(); });
}


void Frm_inspectie::popup_openen(const std::string& naam, const QPoint& plek) {
  QMenu* m = submenu(naam);
  if (!m) return;
  if (naam == "mnu_waarneming") invoer_->mnu_waarneming_Click();
  platform::Popupmenu p;
  p.naam = naam;
  p.x = plek.x();
  p.y = plek.y();
  p.tonen = [m, plek] {
    // A popup opens whatever the enabled state of its menu in the menu bar.
    const bool aan = m->isEnabled();
    m->setEnabled(true);
    m->exec(plek);
    m->setEnabled(aan);
  };
  p.kiezen = [this, m](const std::string& item) {
    QAction* a = menu(item);
    if (a && m->actions().contains(a) && a->isEnabled() && a->isVisible()) a->trigger();
  };
  platform::dialogs().PopupMenu(p);
}

void Frm_inspectie::Command4_Click() {
  Picture7->hide();
  keuze_klaar = true;
}

std::vector<bool> Frm_inspectie::keuze_laten_maken(const std::vector<std::string>& keuzes) {
  List4->clear();
  std::vector<std::string> regels{Module1::schermmelding(56)};
  regels.insert(regels.end(), keuzes.begin(), keuzes.end());
  for (const std::string& tekst : regels) {
    auto* item = new QListWidgetItem(platform::cp1252_naar_unicode(tekst), List4);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  keuze_klaar = false;
  Picture7->setGeometry(TreeView1->geometry());
  const int knop = Command4->sizeHint().height();
  List4->setGeometry(0, 0, Picture7->width(), std::max(0, Picture7->height() - knop));
  Command4->setGeometry(0, Picture7->height() - knop, Picture7->width(), knop);
  Picture7->show();
  Picture7->raise();
  QPointer<Frm_inspectie> zelf(this);
  // The window keeps handling events meanwhile; the wait ends with OK or when the window goes.
  while (zelf && !keuze_klaar && !ontladen_ && !Module1::state().afsluiten_bezig) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (zelf && !keuze_klaar) QThread::msleep(5);
  }
  if (!zelf || !keuze_klaar) return {};
  std::vector<bool> gekozen;
  for (int i = 0; i < List4->count(); ++i) gekozen.push_back(List4->item(i)->checkState() == Qt::Checked);
  return gekozen;
}

void Frm_inspectie::toelichting_tonen() {
  const Inspectie::Toelichtingpaneel& p = bediening_->paneel;
  if (!p.zichtbaar) {
    wat_is->hide();
    return;
  }
  Label10->setText(platform::cp1252_naar_unicode(p.tekst));
  Label10->setGeometry(twips_naar_pixels(p.label_links), twips_naar_pixels(p.label_boven),
                       twips_naar_pixels(p.label_breedte), twips_naar_pixels(p.label_hoogte));
  wat_is->setGeometry(twips_naar_pixels(p.links), twips_naar_pixels(p.boven), twips_naar_pixels(p.breedte),
                      twips_naar_pixels(p.hoogte));
  QPalette kleur = wat_is->palette();
  // Windows colour values hold blue, green and red from the high byte down.
  kleur.setColor(QPalette::Window, QColor(static_cast<int>(p.kleur & 0xFF), static_cast<int>((p.kleur >> 8) & 0xFF),
                                          static_cast<int>((p.kleur >> 16) & 0xFF)));
  wat_is->setPalette(kleur);
  // The panel's font, taken as it first shows: a frame with a title measures that in a new font at
  // once, loading the font (some 2 ms of the start) for a panel that stays hidden until asked for.
  if (!wat_is->testAttribute(Qt::WA_SetFont)) {
    QFont kader(QStringLiteral("MS Sans Serif"));
    kader.setPointSizeF(8.25);
    kader.setBold(true);
    wat_is->setFont(kader);
  }
  wat_is->show();
  wat_is->raise();
}
