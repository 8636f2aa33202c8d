/*
 * Builds a window of command buttons from one table and sends each press to the object that
 * de<Vokarel>() gives. The constructor wraps member functions into actions, walks the table and,
 * when zor10 is set, drops, silences or replaces rows by their Osd mark. Reading actions show
 * their result in the reply box; text and distance are taken from the command box. Command5 and
 * the event filter share de_vlag: while it is set, a character typed in the command box leaves at
 * once through ZetTekst.
 */
#include "drivers/dataunit/vokarel_protocol/forms/vokarelvenster.h"

#include "drivers/dataunit/kader/forms/vensters.h"
#include "drivers/dataunit/vokarel_protocol/vokarel.h"
#include "platform/cp1252.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <vector>

namespace vokarel {

Vokarelvenster::Vokarelvenster(const QString& naam, bool zor10) : Testvenster(kader::vensterontwerp(naam)) {
  using Actie = std::function<void(Vokarel&)>;
  // what the OSD unit's window does with a button of the table
  enum class Osd { zelfde, ontbreekt, niets, eigen };
  // A row with only its first three values behaves the same in both windows. An Osd::eigen row
  // must fill osd_tekst and osd_actie as well: an empty std::function throws when it is called.
  struct Knop {
    // The number in the button's name, not its place in the table: 51 is absent, and rows left out
    // do not renumber the others.
    int index;
    const char* tekst;
    Actie actie;
    Osd osd = Osd::zelfde;
    const char* osd_tekst = nullptr;
    Actie osd_actie = {};
  };
  auto een = [](void (Vokarel::*lid)()) { return Actie([lid](Vokarel& d) { (d.*lid)(); }); };
  // The member takes its argument by reference, so it needs a variable; a new one is made at each
  // press and what is left in it is dropped.
  auto toets = [](void (Vokarel::*lid)(Waarde&)) {
    return Actie([lid](Vokarel& d) {
      Waarde leeg = std::string();
      (d.*lid)(leeg);
    });
  };
  // The parameter type picks the overload without an argument, so &Vokarel::afstand means the read
  // here and not the write.
  auto lees = [this](Waarde (Vokarel::*lid)()) { return Actie([this, lid](Vokarel& d) { tonen(antwoord, (d.*lid)()); }); };
  // Reads column and row at the moment of the press, column first. The actions copy this lambda
  // because they run after the constructor has returned.
  auto x_y = [this](auto&& lid) {
    Waarde x = getal(kolom), y = getal(regel);
    lid(x, y);
  };
  const std::vector<Knop> knoppen = {
      {0, "Cursor links", een(&Vokarel::cursor_links)},
      {1, "Cursor rechts", een(&Vokarel::cursor_rechts)},
      {2, "Cusor omhoog", een(&Vokarel::cursor_omhoog)},
      {3, "Cursor omlaag", een(&Vokarel::cursor_omlaag)},
      {4, "Cursor home", een(&Vokarel::cursor_home), Osd::eigen, "Afstandteller on/off", een(&Vokarel::Afstand_aan_uit)},
      {5, "Cursor end", een(&Vokarel::cursor_end)},
      {6, "Cursor begin regel", een(&Vokarel::cursor_beginregel)},
      {7, "Cursor einde regel", een(&Vokarel::cursor_einderegel), Osd::eigen, "Venster tijd",
       een(&Vokarel::dialogbox_tijd)},
      {8, "Cursor tab", een(&Vokarel::cursor_tab), Osd::ontbreekt},
      {9, "Cursor wissel", een(&Vokarel::cursor_wissel)},
      {10, "Cursor knipper wissel", een(&Vokarel::cursor_knipperen_wissel), Osd::niets},
      {11, "Regel wissen", een(&Vokarel::regel_wissen)},
      {12, "Scherm wissen", een(&Vokarel::schermwissen)},
      {13, "Overlay aan/uit", een(&Vokarel::overlay_toggle)},
      {14, "Herstart DE", een(&Vokarel::herstart_DE)},
      {15, "Statusregel 1 wissel", een(&Vokarel::statusregel1_wissel)},
      {16, "Statusregel 2 wissel", een(&Vokarel::statusregel2_wissel), Osd::ontbreekt},
      {17, "Statusregel 3 wissel", een(&Vokarel::statusregel3_wissel), Osd::ontbreekt},
      {18, "Statusregel 4 wissel", een(&Vokarel::statusregel4_wissel), Osd::ontbreekt},
      {19, "Afstand lezen", lees(&Vokarel::afstand)},
      {20, "Afstand zetten",
       [this](Vokarel& d) {
         // The member works on a local copy, so nothing it does to the value reaches the command
         // box.
         Waarde w(tekst(opdracht));
         d.afstand(w);
       }},
      {21, "Teller 1 op 0", een(&Vokarel::teller1_op_0)},
      {22, "Data dump", lees(&Vokarel::data_dump), Osd::ontbreekt},
      {23, "DE ID", een(&Vokarel::DE_ID)},
      {24, "Letterkleur wissel", een(&Vokarel::Tekstkleur_wissel), Osd::ontbreekt},
      {25, "Achtergrond wissel", een(&Vokarel::achtergrondkleur_toggle)},
      {26, "Software versie", lees(&Vokarel::software_versie), Osd::ontbreekt},
      {27, "Helppagina", een(&Vokarel::Helppagina)},
      {28, "Venster afstandmeter", een(&Vokarel::dialogbox_afstand)},
      {29, "Venster datum", een(&Vokarel::dialogbox_datum)},
      {30, "Datum wissel", een(&Vokarel::datum_wissel)},
      {31, "Tijd wissel", een(&Vokarel::tijd_wissel)},
      {32, "DE status", lees(&Vokarel::DE_status)},
      {33, "Afstand wissel", een(&Vokarel::afstand_wissel)},
      {34, "Videoteller lezen", [this](Vokarel& d) { tonen(antwoord, d.Video_Tellerstand()); }, Osd::ontbreekt},
      {35, "Videoteller zetten",
       [this](Vokarel& d) { met_vak(antwoord, [&d](Waarde& w) { d.Video_Tellerstand(w); }); }, Osd::ontbreekt},
      {36, "Video play", toets(&Vokarel::video_play), Osd::ontbreekt},
      {37, "Video play terug", toets(&Vokarel::video_play_achteruit), Osd::ontbreekt},
      {38, "Cusor positie",
       [x_y](Vokarel& d) { x_y([&d](Waarde& x, Waarde& y) { d.Cursor_positie(x, y); }); }, Osd::niets},
      {39, "Video pauze", toets(&Vokarel::video_Pause), Osd::ontbreekt},
      {40, "Video rec pauze", toets(&Vokarel::video_Rec_Pause), Osd::ontbreekt},
      {41, "Video rewind", toets(&Vokarel::video_rewind), Osd::ontbreekt},
      {42, "Video FastForward", toets(&Vokarel::video_fastforward), Osd::ontbreekt},
      {43, "Video stop", toets(&Vokarel::video_stop), Osd::ontbreekt},
      {44, "Video eject", toets(&Vokarel::video_eject), Osd::ontbreekt},
      {45, "Video record", toets(&Vokarel::video_record), Osd::ontbreekt},
      {46, "Video reset teller", toets(&Vokarel::video_counterReset), Osd::ontbreekt},
      {47, "Cursor aan", een(&Vokarel::cursor_aan), Osd::ontbreekt},
      {48, "Cursor uit", een(&Vokarel::cursor_uit), Osd::ontbreekt},
      {49, "Contrast omohog", een(&Vokarel::contrast_omhoog)},
      {50, "Constrat omlaag", een(&Vokarel::contrast_omlaag)},
      {52, "Zet tekst", [this](Vokarel& d) { met_vak(opdracht, [&d](Waarde& w) { d.ZetTekst(w); }); }},
      {53, "Zet tekst x/y",
       [this, x_y](Vokarel& d) {
         // The inner lambdas capture by reference, which holds only because x and y live for as
         // long as x_y runs.
         x_y([&](Waarde& x, Waarde& y) { met_vak(opdracht, [&](Waarde& w) { d.zettekst_x_y(x, y, w); }); });
       }},
  };
  for (const auto& k : knoppen) {
    // Without zor10 the Osd mark is not looked at, and each row becomes a button.
    if (zor10 && k.osd == Osd::ontbreekt) continue;
    const QString naam = QString("Command1_%1").arg(k.index);
    // The button keeps its place and caption but has an empty action, so a press sends nothing.
    if (zor10 && k.osd == Osd::niets) {
      knop(naam, k.tekst, [] {});
      continue;
    }
    // Row 7, for example, reads "Venster tijd" and calls dialogbox_tijd when zor10 is set, and
    // "Cursor einde regel" with cursor_einderegel otherwise.
    const bool eigen = zor10 && k.osd == Osd::eigen;
    // The action is copied into the button since the table ends with the constructor; the object
    // is looked up at each press.
    knop(naam, eigen ? k.osd_tekst : k.tekst, [this, actie = eigen ? k.osd_actie : k.actie] { actie(de<Vokarel>()); });
  }
  // The box is emptied at both switches, so text from ordinary editing does not stay behind when
  // direct typing starts.
  knop("Command5", zor10 ? "Tekst direct naar DE aan/uit" : "Tekst direct naar DE", [this] {
    opdracht->clear();
    de_vlag = !de_vlag;
  });
  // Qt hands an object's events to a filter only after it is installed on that object; direct
  // typing depends on this.
  opdracht->installEventFilter(this);
  // Text8 and Text9 stay null in the other window.
  if (zor10) {
    Text8 = vak({"Text8", "", "&H07"});
    Text9 = vak({"Text9", "Eventuele reactie van DE:", ""});
    // the member gives the window no reply: the box only shows that none came; the code stays
    // in its box for the next press
    knop("Command7", "Geed zelf commando", [this] {
      Text9->clear();
      // Geef_commando empties its argument, hence the copy.
      Waarde code(tekst(Text8));
      de<Vokarel>().Geef_commando(code);
      Text9->clear();
    });
  }
}

// Takes over a key press only for the command box and only with de_vlag set; everything else goes
// to the base class.
bool Vokarelvenster::eventFilter(QObject* object, QEvent* event) {
  if (object != opdracht || event->type() != QEvent::KeyPress || !de_vlag) return Testvenster::eventFilter(object, event);
  // Keys without text, such as the arrows or Shift alone, keep their ordinary effect.
  const QString teken = static_cast<QKeyEvent*>(event)->text();
  if (teken.isEmpty()) return Testvenster::eventFilter(object, event);
  uitvoeren([&] {
    Waarde w(platform::unicode_naar_cp1252(teken.left(1)));
    de<Vokarel>().ZetTekst(w);
  });
  // The flag is down while the box is cleared, so code that reacts to the change sees no direct
  // typing. Setting it again needs no test: this point is reached only if it was set on entry.
  de_vlag = false;
  opdracht->clear();
  de_vlag = true;
  // Reports the key as handled, so the box does not insert the character itself.
  return true;
}

}  // namespace vokarel
