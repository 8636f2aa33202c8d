// The menu bar of the inspection window: built from the designed menu table, kept in step with
// the working function and the settings.
#include "inspection/forms/frm_inspectie.h"

#include "core/module1.h"
#include "inspection/menu_opbouw.h"
#include "platform/cp1252.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
const char* const kGevraagd = "kv_gevraagd";
}

void Frm_inspectie::menus_maken() {
  // The menu bar shows in the main window once this window lives there; the menus and items stay
  // children of this window, so that captions and lookups find them by name.
  menubalk_ = new QMenuBar(this);
  menubalk_->setObjectName("Frm_inspectie_menubalk");
  menubalk_->hide();
  for (const auto& r : Inspectie::menu_opbouw()) {
    const QString kaptie = platform::cp1252_naar_unicode(r.kaptie);
    const QString naam = QString::fromStdString(r.naam);
    QAction* a = nullptr;
    if (r.soort == Inspectie::Menusoort::menu) {
      auto* m = new QMenu(kaptie, this);
      m->setObjectName(naam);
      if (r.ouder.empty())
        menubalk_->addMenu(m);
      else
        submenus_.at(r.ouder)->addMenu(m);
      submenus_[r.naam] = m;
      a = m->menuAction();
      if (r.popup) a->setVisible(false);
      if (r.naam == "Instellingen") connect(m, &QMenu::aboutToShow, this, &Frm_inspectie::Instellingen_Click);
    } else {
      QObject* ouder = r.ouder.empty() ? static_cast<QObject*>(this) : submenus_.at(r.ouder);
      a = new QAction(kaptie, ouder);
      a->setObjectName(naam);
      a->setCheckable(r.vinkbaar);
      if (r.ouder.empty())
        menubalk_->addAction(a);
      else
        submenus_.at(r.ouder)->addAction(a);
      connect(a, &QAction::triggered, this, [this, n = r.naam] {
        if (auto it = opdrachten_.find(n); it != opdrachten_.end() && it->second) it->second();
      });
    }
    if (r.verborgen) a->setVisible(false);
    a->setProperty(kGevraagd, !r.uitgeschakeld);
    menus_[r.naam] = a;
    menu_toepassen(a);
  }
}

QAction* Frm_inspectie::menu(const std::string& naam) const {
  auto it = menus_.find(naam);
  return it == menus_.end() ? nullptr : it->second;
}

QMenu* Frm_inspectie::submenu(const std::string& naam) const {
  auto it = submenus_.find(naam);
  return it == submenus_.end() ? nullptr : it->second;
}

namespace {
// Whether a menu holds, at any depth, a command that is built.
bool bevat_opdracht(const QMenu* m, const std::map<std::string, std::function<void()>>& opdrachten) {
  for (const QAction* a : m->actions())
    if (a->menu() ? bevat_opdracht(a->menu(), opdrachten) : opdrachten.count(a->objectName().toStdString()) > 0)
      return true;
  return false;
}

// Whether the menu `m` holds the item `a` at any depth: up from the item through the menus it
// stands in, a few steps where a walk down the menu's whole tree takes every item under it.
bool houdt(const QMenu* m, const QAction* a) {
  for (const QObject* o : a->associatedObjects())
    if (const auto* in = qobject_cast<const QMenu*>(o); in && (in == m || houdt(m, in->menuAction()))) return true;
  return false;
}
}  // namespace

void Frm_inspectie::menu_toepassen(QAction* a, const QAction* gebouwd) {
  const bool gevraagd = a->property(kGevraagd).toBool();
  // A command is enabled only once it is built, and a menu only while it holds one.
  const QMenu* houder = a->menu();
  a->setEnabled(gevraagd && (houder ? (gebouwd && houdt(houder, gebouwd)) || bevat_opdracht(houder, opdrachten_)
                                    : opdrachten_.count(a->objectName().toStdString()) > 0));
}

void Frm_inspectie::menu_inschakelen(const std::string& naam, bool aan) {
  if (QAction* a = menu(naam)) {
    a->setProperty(kGevraagd, aan);
    menu_toepassen(a);
  }
}

bool Frm_inspectie::menu_gevraagd(const std::string& naam) const {
  const QAction* a = menu(naam);
  return a && a->property(kGevraagd).toBool();
}

void Frm_inspectie::menu_koppelen(const std::string& naam, std::function<void()> opdracht) {
  opdrachten_[naam] = std::move(opdracht);
  // the item and every menu that holds it (each holds a built command now: this one)
  const QAction* gebouwd = menu(naam);
  if (gebouwd && gebouwd->menu()) gebouwd = nullptr;  // a menu counts by the commands it holds
  for (const Inspectie::Menuregel* r = Inspectie::menuregel(naam); r; r = Inspectie::menuregel(r->ouder))
    if (QAction* a = menu(r->naam)) menu_toepassen(a, gebouwd);
}

void Frm_inspectie::menu_aanvinken(const std::string& reeks, int index, int eerste, int laatste) {
  for (int i = eerste; i <= laatste; ++i)
    if (QAction* a = menu(reeks + "_" + std::to_string(i))) a->setChecked(i == index);
}

void Frm_inspectie::menu_zichtbaar() {
  const std::string& functie = Module1::state().programmafunctie;
  for (const auto& naam : Inspectie::werkfunctie_items())
    if (QAction* a = menu(naam)) a->setVisible(Inspectie::zichtbaar_in_werkfunctie(naam, functie).value_or(true));
}

void Frm_inspectie::Instellingen_Click() {
  const auto& s = Module1::state();
  menu_aanvinken("mnu_instelling_koppleing_beheersysteem_x", s.beheersysteem, 0, 3);
  menu_aanvinken("mnu_instellingen_Inspectiesysteem_x", s.inspectiesysteem, 0, 1);
  menu_inschakelen("mnu_instellingen_Inspectiesysteem_x_1", true);
  if (QAction* a = menu("mnu_instellingen_kavorint_niet_schrijven")) a->setChecked(s.geen_schrijfbewerkingen);
}
