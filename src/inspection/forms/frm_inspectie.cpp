#include "inspection/forms/frm_inspectie.h"

#include "core/forms/twips.h"
#include "core/module1.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTreeView>

namespace {

template <typename T>
T* maak(QWidget* ouder, const char* naam) {
  auto* w = new T(ouder);
  w->setObjectName(naam);
  return w;
}

QFrame* knop_paneel(QWidget* ouder, const char* naam, int wijdte_twips, int hoogte_twips) {
  auto* f = maak<QFrame>(ouder, naam);
  f->setFrameShape(QFrame::Panel);
  f->resize(twips_naar_pixels(wijdte_twips), twips_naar_pixels(hoogte_twips));
  return f;
}

void plaats(QWidget* w, const Module1::Rechthoek& r) {
  w->setGeometry(twips_naar_pixels(r.links), twips_naar_pixels(r.boven), twips_naar_pixels(r.wijdte),
                 twips_naar_pixels(r.hoogte));
}

}  // namespace

Frm_inspectie::Frm_inspectie(QWidget* parent) : Inspectievenster(parent) {
  setObjectName("Frm_inspectie");
  SSTab1 = maak<QTabBar>(this, "SSTab1");
  for (const char* t : {"Bestanden", "Instellingen", "Inspectie"}) SSTab1->addTab(QString::fromLatin1(t));
  for (int i = 0; i < 3; ++i) {
    Frame8[i] = maak<QFrame>(this, ("Frame8_" + std::to_string(i)).c_str());
    Frame8[i]->setFrameShape(QFrame::NoFrame);
  }
  FolderTreeview1 = maak<QTreeView>(Frame8[0], "FolderTreeview1");
  File1 = maak<QListWidget>(Frame8[0], "File1");
  TreeView1 = maak<QTreeView>(Frame8[2], "TreeView1");
  Picture2 = maak<QFrame>(Frame8[2], "Picture2");
  Picture2->setAutoFillBackground(true);
  Image1 = maak<QLabel>(Frame8[2], "Image1");
  Check5 = maak<QCheckBox>(Frame8[2], "Check5");
  Check5->setText(QStringLiteral("Geen foto's als film speelt van CD of DVD"));
  picVideoWindow = maak<QFrame>(this, "picVideoWindow");
  Picture10 = maak<QLabel>(this, "Picture10");
  Picture10->hide();
  Picture3 = knop_paneel(this, "Picture3", 1200, 600);
  Picture4 = knop_paneel(this, "Picture4", 1200, 300);
  Picture5 = knop_paneel(this, "Picture5", 1200, 600);
  Picture6 = knop_paneel(this, "Picture6", 1200, 300);
  Frame9 = knop_paneel(this, "Frame9", 2400, 1500);
  Frame9->hide();

  connect(SSTab1, &QTabBar::currentChanged, this, [this](int) { SSTab1_Click(-1); });
  SSTab1_Click(-1);
}

void Frm_inspectie::SSTab1_Click(int) {
  const int tab = SSTab1->currentIndex();
  for (int i = 0; i < 3; ++i) Frame8[i]->setVisible(i == tab);
  const bool inspectie = tab == 2;
  for (QWidget* w : {static_cast<QWidget*>(picVideoWindow), static_cast<QWidget*>(Picture3),
                     static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture5),
                     static_cast<QWidget*>(Picture6)})
    w->setVisible(inspectie);
  if (inspectie) {
    for (QWidget* w : {static_cast<QWidget*>(picVideoWindow), static_cast<QWidget*>(Picture3),
                       static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture5),
                       static_cast<QWidget*>(Picture6)})
      w->raise();
  }
}

Module1::IndelingInvoer Frm_inspectie::indeling_invoer() const {
  Module1::IndelingInvoer in;
  in.tab_hoogte = pixels_naar_twips(SSTab1->sizeHint().height());
  in.check5_hoogte = pixels_naar_twips(Check5->sizeHint().height());
  auto maat = [](const QWidget* w, double& wijdte, double& hoogte) {
    wijdte = pixels_naar_twips(w->width());
    hoogte = pixels_naar_twips(w->height());
  };
  maat(Picture3, in.picture3_wijdte, in.picture3_hoogte);
  maat(Picture4, in.picture4_wijdte, in.picture4_hoogte);
  maat(Picture5, in.picture5_wijdte, in.picture5_hoogte);
  maat(Picture6, in.picture6_wijdte, in.picture6_hoogte);
  maat(Frame9, in.frame9_wijdte, in.frame9_hoogte);
  return in;
}

void Frm_inspectie::indeling_toepassen(const std::map<std::string, Module1::Rechthoek>& indeling) {
  for (const auto& [naam, r] : indeling) {
    if (QWidget* w = naam == "SSTab1" ? SSTab1 : findChild<QWidget*>(QString::fromStdString(naam))) plaats(w, r);
  }
  QPalette p = Picture2->palette();
  p.setColor(QPalette::Window, QColor(128, 128, 128));
  Picture2->setPalette(p);
}

int Frm_inspectie::huidige_tab() const { return SSTab1->currentIndex(); }

void Frm_inspectie::tab_kiezen(int tab) {
  if (SSTab1->currentIndex() == tab)
    SSTab1_Click(tab);
  else
    SSTab1->setCurrentIndex(tab);
}

void Frm_inspectie::ontladen() {
  if (ontladen_) return;
  ontladen_ = true;
  auto& s = Module1::state();
  s.opgestart = false;
  s.afsluiten_bezig = true;
}
