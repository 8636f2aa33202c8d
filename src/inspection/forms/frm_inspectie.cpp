/*
 * Makes the inspection window's basic controls and applies the layout to them. The constructor
 * creates the controls first and then lets the setup steps, one per role, wire them up. For a
 * layout, `indeling_invoer` reports the sizes of some controls in twips, and `indeling_toepassen`
 * takes a rectangle in twips per control name and places the widgets in pixels. The object names
 * given at creation are therefore the link between layout and controls. Tab changes, by the user
 * or through `tab_kiezen`, end in `SSTab1_Click`.
 */
#include "inspection/forms/frm_inspectie.h"

#include <array>
#include <map>

#include "core/kapties.h"

#include "core/forms/twips.h"
#include "core/module1.h"
#include "inspection/bestandsbeheer.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/herstel.h"
#include "platform/forms/boomweergave.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The words of a continuous-defect mark ("Start", "Change", "Stop") in the user's language, from
// the rows "Doorlopend" 0, 1 and 2 of the window's caption section; a mark without a row shows as
// it is held.
std::string doorlopend_merkteken(const std::string& merk) {
  // The position in this array is also the number in the caption row: "Change" is found at 1 and
  // takes its text from the row "Doorlopend", 1.
  static const char* const kMerken[] = {"Start", "Change", "Stop"};
  int n = -1;
  for (int i = 0; i < 3; ++i)
    if (merk == kMerken[i]) n = i;
  if (n < 0) return merk;
  // The words are looked up once per language, since the tree asks for them whenever it shows a
  // mark. The callback registered below empties the cache; the static flag makes that registration
  // happen once.
  static std::map<int, std::array<std::string, 3>> per_taal;
  static const bool herstel = platform::herstel_aanmelden([] { per_taal.clear(); });
  (void)herstel;
  const int taal = Module1::state().taal_inspectie;
  auto gevonden = per_taal.find(taal);
  if (gevonden == per_taal.end()) {
    // The marks themselves are the fallback: a word whose row is missing, or a caption section
    // that cannot be read, leaves the held word in place.
    std::array<std::string, 3> woorden{kMerken[0], kMerken[1], kMerken[2]};
    try {
      for (const auto& rij : Module1::kaptiesectie_lezen("Inspectie").rijen)
        for (int i = 0; i < 3; ++i)
          if (rij.size() > 1 && rij[0] == "Doorlopend" && rij[1] == std::to_string(i))
            woorden[static_cast<size_t>(i)] = Module1::kaptietekst(rij, Module1::Kaptiesoort::opschrift, taal);
    } catch (const Module1::Kaptiefout&) {
    }
    // The result is stored after a failed read too, so the section is not read again for this
    // language until the cache is cleared.
    gevonden = per_taal.emplace(taal, woorden).first;
  }
  return gevonden->second[static_cast<size_t>(n)];
}


// The parent owns the widget, and the name is what `indeling_toepassen` searches for; renaming a
// control here detaches it from its layout rectangle.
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

// The timer is made but not started; the interval is in milliseconds.
QTimer* timer(QObject* ouder, const char* naam, int interval) {
  auto* t = new QTimer(ouder);
  t->setObjectName(naam);
  t->setInterval(interval);
  return t;
}

// The rectangle counts from the widget's own parent, so a control inside one of the `Frame8`
// frames is placed relative to that frame and not to the window.
void plaats(QWidget* w, const Module1::Rechthoek& r) {
  w->setGeometry(twips_naar_pixels(r.links), twips_naar_pixels(r.boven), twips_naar_pixels(r.wijdte),
                 twips_naar_pixels(r.hoogte));
}

}  // namespace

Frm_inspectie::Frm_inspectie(QWidget* parent) : Inspectievenster(parent) {
  setObjectName("Frm_inspectie");
  // This step has to come first: the control pointers are null until it has run, and the later
  // steps can only work with controls that exist.
  besturingen_maken();
  menus_maken();
  hardware_koppelen();
  instellingen_koppelen();
  bestandspaneel_koppelen();
  boom_inrichten();
  bediening_inrichten();
  invoer_inrichten();
  strook_inrichten();
  functiemenus_koppelen();
  live_koppelen();
  xml_menus_koppelen();
  opname_koppelen();
  foto_koppelen();
  film_koppelen();
}

void Frm_inspectie::besturingen_maken() {
  SSTab1 = maak<QTabBar>(this, "SSTab1");
  for (const char* t : {"Selectie bestand", "Kaart", "Kavorint"}) SSTab1->addTab(QString::fromLatin1(t));
  for (int i = 0; i < 3; ++i) {
    Frame8[i] = maak<QFrame>(this, ("Frame8_" + std::to_string(i)).c_str());
    Frame8[i]->setFrameShape(QFrame::NoFrame);
  }
  // Only frame 0 stays visible, matching the first tab, which Qt makes current as soon as it is
  // added.
  Frame8[1]->hide();
  Frame8[2]->hide();

  // file browser
  FolderTreeview1 = maak<platform::Mappenboom>(Frame8[0], "FolderTreeview1");
  File1 = maak<platform::Bestandslijst>(Frame8[0], "File1");
  File1->setPattern(Inspectie::kBestandspatroon);
  Command14 = maak<QPushButton>(Frame8[0], "Command14");
  Command14->setText(QStringLiteral("Ga naar de juiste folder en druk hierop"));
  Command14->hide();

  // inspection panel
  TreeView1 = new platform::BoomWeergave(Frame8[2], {1, 2});
  TreeView1->setObjectName("TreeView1");
  // The continuous-defect marks are held as the tree's own words; they show in the user's language.
  TreeView1->model_van_boom()->celtekst = [](int cel, const std::string& waarde) {
    return cel == 1 ? doorlopend_merkteken(waarde) : waarde;
  };
  Picture2 = new platform::Tekenbox(Frame8[2], platform::RGB(128, 128, 128));
  Picture2->setObjectName("Picture2");
  for (int i = 0; i < 2; ++i) Label1[i] = maak<QLabel>(Picture2, ("Label1_" + std::to_string(i)).c_str());
  Image1 = maak<QLabel>(Frame8[2], "Image1");
  Check5 = maak<QCheckBox>(Frame8[2], "Check5");
  Check5->setText(QStringLiteral("Geen foto's als film speelt van CD of DVD"));
  Picture11 = maak<QFrame>(Frame8[2], "Picture11");
  Picture11->setFrameShape(QFrame::Panel);
  List1 = maak<QListWidget>(Picture11, "List1");
  auto* lijst_indeling = new QVBoxLayout(Picture11);
  lijst_indeling->setContentsMargins(0, 0, 0, 0);
  lijst_indeling->addWidget(List1);
  Picture11->resize(twips_naar_pixels(2400), twips_naar_pixels(3000));
  Picture11->hide();
  // The explanation panel stands on the window itself, over the tree's frame.
  wat_is = maak<QGroupBox>(this, "wat_is");
  wat_is->setTitle(QStringLiteral("Toelichting"));
  Label10 = maak<QLabel>(wat_is, "Label10");
  wat_is->hide();

  // video area and recording buttons (the player and recording come with the video work)
  picVideoWindow = maak<QFrame>(this, "picVideoWindow");
  picVideoWindow->setFrameShape(QFrame::Panel);
  picVideoWindow->hide();
  Picture10 = maak<QLabel>(this, "Picture10");
  Picture10->hide();
  // The sizes given to these panels and to `Frame9` are more than a first guess: `indeling_invoer`
  // reports them as input for the layout, so changing one here changes what the layout is worked
  // out from.
  Picture3 = knop_paneel(this, "Picture3", 1200, 600);
  Picture4 = knop_paneel(this, "Picture4", 1200, 300);
  Picture5 = knop_paneel(this, "Picture5", 1200, 600);
  Picture6 = knop_paneel(this, "Picture6", 1200, 300);
  Picture3->hide();
  Picture5->hide();
  Frame9 = maak<QGroupBox>(this, "Frame9");
  Frame9->resize(twips_naar_pixels(2400), twips_naar_pixels(1500));
  Frame9->hide();

  Waarneming_poetsen = timer(this, "Waarneming_poetsen", 5000);
  Timer_lees_beheer = timer(this, "Timer_lees_beheer", 2000);
  Timer_camerapositie = timer(this, "Timer_camerapositie", 1000);
  Timer_overlay_verversen = timer(this, "Timer_overlay_verversen", 500);
  meeloper_controle = timer(this, "meeloper_controle", 1000);
  Timer_recorder = timer(this, "Timer_recorder", 1000);
  Timer_filmpositie = timer(this, "Timer_filmpositie", 500);
  timer_digvid = timer(this, "timer_digvid", 1000);

  // Connected after the tabs were added, because adding the first tab already emits
  // `currentChanged` and would run `SSTab1_Click` on a half-built window. The signal carries the
  // new index and not the previous one, so -1 is passed as the previous tab.
  connect(SSTab1, &QTabBar::currentChanged, this, [this](int) { SSTab1_Click(-1); });
  // A click on the strip beeps and arranges the current tab again.
  SSTab1->installEventFilter(this);
}

void Frm_inspectie::bestandslijst_tonen(const std::string& map) { File1->setPath(map); }

// The tab strip and the tick box report their size hint, which does not depend on where an earlier
// layout put them. The panels report their actual size, so a size set by `indeling_toepassen`
// comes back in the next call.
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
    // The search goes through nested children too, which is how controls inside the frames are
    // found; a name without a widget is skipped.
    if (QWidget* w = naam == "SSTab1" ? SSTab1 : findChild<QWidget*>(QString::fromStdString(naam))) plaats(w, r);
  }
  // These are children of the window, like the `Frame8` frames, and would disappear behind
  // whichever frame overlaps them. Each call puts its widget on top, so the order of the list
  // counts: `Frame9`, raised last, lies over the others. Raising does not show a hidden widget.
  for (QWidget* w : {static_cast<QWidget*>(picVideoWindow), static_cast<QWidget*>(Picture10),
                     static_cast<QWidget*>(Picture3), static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture5),
                     static_cast<QWidget*>(Picture6), static_cast<QWidget*>(Frame9)})
    w->raise();
}

int Frm_inspectie::huidige_tab() const { return SSTab1->currentIndex(); }

// Qt emits no `currentChanged` when the index stays the same, so choosing the current tab calls
// the handler directly to have it arranged again. On that path the previous tab passed is the tab
// itself, and not -1 as through the signal. An index outside the strip changes nothing and runs no
// handler.
void Frm_inspectie::tab_kiezen(int tab) {
  if (SSTab1->currentIndex() == tab)
    SSTab1_Click(tab);
  else
    SSTab1->setCurrentIndex(tab);
}
