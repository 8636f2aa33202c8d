#pragma once
// A report sheet window as the renderer and the print run see it: the pipe sheet and the manhole
// sheet have the same pictures, scroll bar and buttons under the same names.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <exception>
#include <string>
#include <initializer_list>

#include "core/meldingen.h"
#include "core/forms/kaptie_soort.h"
#include "core/haken.h"
#include "core/module1.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/dialogs.h"
#include "platform/forms/tekenbox.h"
#include "platform/lange_actie.h"
#include "platform/twips.h"
#include "reports/forms/frm_fotoblad.h"
#include "reports/strengblad.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"

namespace Rapport {

// The print run of a sheet window: of the selected pipe or manhole, or of all of them.
inline const platform::Actiesoort kBladenPrinten("Bladen printen");

// The photo sheet window shown beside the sheet ("Fotobladen").
inline void fotobladen_tonen() {
  frm_fotoblad& f = fotoblad_laden();
  f.show();
  f.raise();
  f.activateWindow();
}

// The controls both sheet windows have: the sheet, its preview and scroll bar, the buttons, the
// observation count, and the print runs' way to the photo sheets.
template <class Venster>
void bladbesturing_bouwen(Venster& f, platform::Kleur achtergrond) {
  auto px = [](double twips) { return twips_naar_pixels(twips); };
  auto knop = [&f, &px](const char* naam, const char* tekst) {
    auto* k = new QPushButton(QString::fromLatin1(tekst), &f);
    k->setObjectName(naam);
    k->resize(px(1935), px(375));
    return k;
  };
  f.Picture1 = new platform::Tekenbox(&f, achtergrond);
  f.Picture1->setObjectName("Picture1");
  f.Picture1->setGeometry(0, 0, px(8500), px(2800));
  f.Picture2 = new platform::Tekenbox(&f, platform::RGB(255, 255, 255));
  f.Picture2->setObjectName("Picture2");
  f.Picture2->hide();
  QObject::connect(f.Picture2, &platform::Tekenbox::MouseDown, &f, [&f] { f.Picture2_Click(); });
  f.VScroll3 = new QScrollBar(Qt::Vertical, &f);
  f.VScroll3->setObjectName("VScroll3");
  f.VScroll3->setRange(0, 1000);
  f.VScroll3->setPageStep(10);
  f.VScroll3->setValue(100);
  f.VScroll3->setGeometry(px(8900), 0, px(255), px(2800));
  QObject::connect(f.VScroll3, &QScrollBar::valueChanged, &f, [&f] { f.VScroll3_Change(); });
  f.Command4 = knop("Command4", "Dit rapport op scherm");
  f.Command2 = knop("Command2", "Printen");
  f.commsetup = knop("commsetup", "Hellinggrafiek");
  f.Fotobladen = knop("Fotobladen", "Fotobladen");
  f.Command6[0] = knop("Command6_0", "<<");
  f.Command6[1] = knop("Command6_1", ">>");
  f.Command1 = knop("Command1", "Tekenen");
  f.Command1->hide();
  f.helpen = knop("helpen", "Help");
  f.helpen->hide();
  f.Text7 = new QLineEdit("Text7", &f);
  f.Text7->setObjectName("Text7");
  // the box holds a value, not a caption
  f.Text7->setProperty(Module1::kGegevensvak, true);
  f.Text7->setGeometry(px(6240), px(3240), px(1335), px(285));
  f.Label1 = new QLabel("Waarnemingen", &f);
  f.Label1->setObjectName("Label1");
  f.Label1->setWordWrap(true);
  f.Label1->setGeometry(px(6240), px(2960), px(1335), px(255));
  // Neither does anything: they stay off the sheet, where they stood over the drawing.
  f.Text7->hide();
  f.Label1->hide();
  QObject::connect(f.Command1, &QPushButton::clicked, &f, [&f] { f.Command1_Click(); });
  QObject::connect(f.Command4, &QPushButton::clicked, &f, [&f] { f.Command4_Click(); });
  QObject::connect(f.Command2, &QPushButton::clicked, &f, [&f] { f.Command2_Click(); });
  QObject::connect(f.Command6[0], &QPushButton::clicked, &f, [&f] { f.Command6_Click(0); });
  QObject::connect(f.Command6[1], &QPushButton::clicked, &f, [&f] { f.Command6_Click(1); });
  QObject::connect(f.Fotobladen, &QPushButton::clicked, &f, [] { fotobladen_tonen(); });
  // A print run prints the photo sheets through the photo sheet window, loaded but not shown.
  strengrapporthaken().fotobladen_afdrukken = [](const Waarnemingen& tabel) {
    frm_fotoblad& blad = fotoblad_laden();
    blad.hide();
    blad.Command1_Click(tabel);
  };
  // "Hellinggrafiek" shows the slope viewer where the program has one.
  f.commsetup->setEnabled(static_cast<bool>(strengrapporthaken().hellingviewer_tonen));
  QObject::connect(f.commsetup, &QPushButton::clicked, &f, [] {
    if (const auto& tonen = strengrapporthaken().hellingviewer_tonen) tonen();
  });
}

// The sheet drawn on the screen while a print run is under way leaves the run's output as it found
// it: the print dialog, closing, makes the window active and draws its sheet again in the middle
// of the run, and the run's next text must still go to the printer, in its own layout and font.
class Schermtekening {
 public:
  explicit Schermtekening(Strengblad& sb)
      : sb_(sb), bewaren_(uitvoer().uitvoer_naar == "printer"), blad_(sb), uitvoer_(uitvoer()),
        fontnaam_(Module1::state().fontnaam_actief), fontgrootte_(Module1::state().fontgrootte_actief) {}
  ~Schermtekening() {
    if (!bewaren_) return;
    sb_ = blad_;
    uitvoer() = uitvoer_;
    Module1::state().fontnaam_actief = fontnaam_;
    Module1::state().fontgrootte_actief = fontgrootte_;
  }
  Schermtekening(const Schermtekening&) = delete;
  Schermtekening& operator=(const Schermtekening&) = delete;

 private:
  Strengblad& sb_;
  bool bewaren_;
  Strengblad blad_;
  Uitvoer uitvoer_;
  std::string fontnaam_;
  double fontgrootte_;
};

template <class Venster>
class Bladvenster : public Strengvenster {
 public:
  explicit Bladvenster(Venster& f) : f_(f) {}
  platform::Tekenvlak& blad() override { return f_.Picture1->vlak(); }
  platform::Tekenvlak& voorbeeld() override { return f_.Picture2->vlak(); }
  void scherm2(double hoogte) override {
    f_.voorbeeld_hoogte = hoogte;
    f_.scherm2();
  }
  void scrollstappen(int klein, int groot) override {
    f_.VScroll3->setSingleStep(std::max(1, klein));
    f_.VScroll3->setPageStep(std::max(1, groot));
  }
  void knoppen(bool zichtbaar) override {
    for (QWidget* w : std::initializer_list<QWidget*>{f_.commsetup, f_.Command4, f_.Command2, f_.Fotobladen})
      w->setVisible(zichtbaar);
    f_.helpen->hide();
  }
  void zandloper(bool aan) override {
    if (aan) f_.setCursor(Qt::WaitCursor);
    else f_.unsetCursor();
  }
  void gebeurtenissen() override { QCoreApplication::processEvents(); }
  bool stoppen() override { return platform::lange_actie_stoppen(); }
  void gestopt_na(int gedaan, int totaal) override {
    // In a batch of the list composer the batch tells how far it got.
    if (Module1::state().overzicht_keuze != 99) platform::afgebroken_melden(gedaan, totaal);
  }

 private:
  Venster& f_;
};

// The width of the column of buttons under the sheet: the designed width, or what the widest
// caption of the language shown needs.
template <class Venster>
int knopbreedte(Venster& f) {
  int breedte = twips_naar_pixels(1935);
  for (QWidget* k : std::initializer_list<QWidget*>{f.commsetup, f.Command4, f.Command2, f.Fotobladen})
    breedte = std::max(breedte, k->sizeHint().width());
  return breedte;
}

// The buttons under the sheet and the scroll bar beside it, after Picture1 has its height; false
// when the window has no room under the sheet.
template <class Venster>
bool bladindeling(Venster& f) {
  const int H = f.height(), W = f.width(), SH = f.height();
  if (SH <= f.Picture1->height()) return false;
  f.Picture1->resize(static_cast<int>(0.95 * W), f.Picture1->height());
  f.Picture2->resize(f.Picture1->width(), f.Picture2->height());
  const int h = (SH - f.Picture1->height()) / 8;
  const int kb = knopbreedte(f);
  f.commsetup->setGeometry(f.Picture1->x() + f.Picture1->width() - kb, f.Picture1->y() + f.Picture1->height() + h / 2, kb, h);
  const int links = f.commsetup->x(), breedte = f.commsetup->width(), top = f.commsetup->y();
  f.Command4->setGeometry(links, top + static_cast<int>(1.1 * h), breedte, h);
  f.Command2->setGeometry(links, top + static_cast<int>(2.2 * h), breedte, h);
  f.helpen->setGeometry(links, top + static_cast<int>(3.3 * h), breedte, h);
  f.Fotobladen->setGeometry(links, top + static_cast<int>(4.4 * h), breedte, h);
  f.Command6[0]->setGeometry(links, top + static_cast<int>(5.5 * h), breedte / 2, h);
  f.Command6[1]->setGeometry(links + breedte / 2, top + static_cast<int>(5.5 * h), breedte / 2, h);
  f.VScroll3->setGeometry(f.Picture1->x() + f.Picture1->width() + f.VScroll3->width() / 2, f.Picture1->y(),
                          f.VScroll3->width(), static_cast<int>(0.9 * H));
  return true;
}

// The full preview under the sheet, scrolled to the top, as tall as the report needs.
template <class Venster>
void voorbeeld_openen(Venster& f, int hoogte) {
  f.commsetup->hide();
  f.VScroll3->show();
  f.Picture2->move(f.Picture1->x(), f.Picture1->y() + f.Picture1->height());
  f.VScroll3->setValue(0);
  f.Picture2->setGeometry(f.Picture1->x(), f.Picture2->y(), f.Picture1->width(), hoogte);
  f.Picture2->show();
  f.Picture2->raise();
}

// The preview closed: the buttons back.
template <class Venster>
void voorbeeld_sluiten(Venster& f) {
  f.Picture2->hide();
  f.VScroll3->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{f.commsetup, f.Command4, f.Fotobladen, f.Command2}) w->show();
  f.helpen->hide();
}

// The preview follows the scroll bar; true when it is scrolled past its end.
template <class Venster>
bool voorbeeld_schuiven(Venster& f) {
  const double deel = f.VScroll3->value() / 1000.0;
  f.Picture2->move(f.Picture2->x(), f.Picture1->height() + f.Picture1->y() - static_cast<int>(deel * f.Picture2->height()));
  return f.VScroll3->value() > 990;
}

inline QMdiSubWindow* mdi_venster(QWidget& w) { return qobject_cast<QMdiSubWindow*>(w.parentWidget()); }

// Activation of a sheet window: the scanner's picture hidden while the sheet is active, and the
// window out of sight in a batch of the list composer, else filling the frame's window area.
inline void activeren(QWidget& w, bool& rpp_verborgen) {
  auto& b = Module1::haken();
  if (b.rpp_view_zichtbaar && b.rpp_view_zichtbaar()) {
    b.rpp_view_zetten(false);
    rpp_verborgen = true;
  }
  QMdiSubWindow* sub = mdi_venster(w);
  QWidget* venster = sub ? static_cast<QWidget*>(sub) : &w;
  if (Module1::state().overzicht_keuze == 99) {
    venster->showNormal();
    QCoreApplication::processEvents();
    if (!venster->isMinimized() && !venster->isMaximized()) venster->move(venster->x(), w.screen() ? w.screen()->geometry().height() : 10000);
  } else if (!venster->isMinimized() && !venster->isMaximized() && sub && sub->mdiArea()) {
    sub->setGeometry(sub->mdiArea()->viewport()->rect());
  }
}

// Deactivation: the preview closed and the scanner's picture back when activation hid it.
template <class Venster>
void deactiveren(Venster& f, bool& rpp_verborgen) {
  f.Picture2->hide();
  f.VScroll3->hide();
  f.commsetup->show();
  f.Command4->show();
  if (rpp_verborgen) {
    rpp_verborgen = false;
    Module1::haken().rpp_view_zetten(true);
  }
}

// The window shown in the frame, in front, with the focus.
inline void vooraan(QWidget& w) {
  QMdiSubWindow* sub = mdi_venster(w);
  QWidget* venster = sub ? static_cast<QWidget*>(sub) : &w;
  venster->show();
  venster->raise();
  venster->activateWindow();
  if (sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  w.setFocus();
}

// Activated and deactivated with its sub-window in the frame's window area, or with its own
// window; `actief` is the window's flag.
template <class Venster>
void activering_volgen(Venster& f, QMdiSubWindow* sub, const bool& actief) {
  QObject::connect(sub->mdiArea(), &QMdiArea::subWindowActivated, &f, [&f, sub, &actief](QMdiSubWindow* w) {
    if (w == sub && !actief) f.Form_Activate();
    else if (w != sub && actief) f.Form_Deactivate();
  });
}
template <class Venster>
void activering_volgen(Venster& f, QEvent* e, bool actief, bool geladen) {
  if (e->type() == QEvent::WindowActivate && !actief && geladen) f.Form_Activate();
  else if (e->type() == QEvent::WindowDeactivate && actief) f.Form_Deactivate();
}

// The inspection window's tree as the print runs reach it.
inline Strengboom inspectieboom(Frm_inspectie* inspectie) {
  Strengboom b;
  if (!inspectie || !inspectie->TreeView1) return b;
  b.boom = &inspectie->TreeView1->boom();
  QPointer<Frm_inspectie> venster = inspectie;
  b.lees_waarnemingen_in = [venster](platform::Knoop* k) {
    if (venster) venster->lees_waarnemingen_in(k);
  };
  b.laatste_waarneming = [venster](platform::Knoop* k, float& begin, float& eind) {
    if (venster) venster->laatste_waarneming_bepalen(k, begin, eind);
  };
  return b;
}

// The sheet window, loaded into the frame's window area beside the inspection window when it is
// not loaded yet (not shown).
template <class Venster>
Venster& in_venstergebied_laden(QPointer<Venster>& v, Frm_inspectie& inspectie) {
  if (!v) {
    v = new Venster(&inspectie);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(inspectie.parentWidget()); sub && sub->mdiArea()) {
      QMdiSubWindow* blad = sub->mdiArea()->addSubWindow(v);
      blad->setAttribute(Qt::WA_DeleteOnClose);
      blad->hide();
      v->in_venstergebied(blad);
    }
  }
  return *v;
}

// "<<" and ">>": the previous or next object of the sheet's kind selected and loaded through its
// report menu, the arrows shown as far as there is more, and the sheet drawn.
template <class Venster>
void stappen(Venster& f, Frm_inspectie* inspectie, bool vooruit, Strengstap (*stap)(platform::Boom&, bool),
             void (*menu)(Frm_inspectie&)) {
  if (!inspectie || !inspectie->TreeView1) return;
  platform::Boom& boom = inspectie->TreeView1->boom();
  const Strengstap s = stap(boom, vooruit);
  f.Command6[0]->setVisible(s.terug_zichtbaar);
  f.Command6[1]->setVisible(s.vooruit_zichtbaar);
  if (!s.doel) return;
  boom.SetSelected(s.doel->ItemId());
  menu(*inspectie);
  f.Command1_Click();
}

// "Printen": a single report evaluates the selected object first; the run's end unloads the photo
// sheet window and the sheet is drawn again unless a batch goes on.
template <class Venster, class Evalueren, class Run>
void printen(Venster& f, bool alle, Evalueren evalueren, Run run) {
  if (!alle) {
    try {
      evalueren();
    } catch (const std::exception& e) {
      platform::MsgBox(Module1::schermmelding(904) + ": " + e.what(), platform::vbOKOnly);
      return;
    }
  }
  {
    // A close of the sheet's window, of the program, or its end stops a run of all pipes or
    // manholes after the one in hand; the window closes after the run.
    QMdiSubWindow* sub = mdi_venster(f);
    platform::LangeActie actie(kBladenPrinten, sub ? static_cast<QWidget*>(sub) : static_cast<QWidget*>(&f));
    run();
    if (actie.sluiten_na_afloop()) return;
  }
  fotoblad_ontladen();
  if (Module1::state().overzicht_keuze != 99) f.Command1_Click();
}

}  // namespace Rapport
