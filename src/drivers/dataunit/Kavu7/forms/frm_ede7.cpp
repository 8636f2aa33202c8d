/*
 * Builds the technician's window for the data unit: three groups of buttons, for commands, reads
 * and writes, made from tables plus a few hand-written entries. Each click goes through
 * `uitvoeren`, whose action fetches the driver with `de<clsede7>()` and calls one of its members.
 * The text box `opdracht` is the shared state: most writes take their value from it, reads show
 * their answer in it, and a command empties it. A write's final text, value and code joined by
 * "|", is put in that box before it is sent. The grids fill in order of creation, so the order in
 * which the constructor makes widgets decides where they stand.
 */
#include "drivers/dataunit/Kavu7/forms/frm_ede7.h"

#include "drivers/dataunit/Kavu7/Kavu7.h"
#include "drivers/dataunit/kader/forms/vensters.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace kavu7 {
namespace {
using Lid = void (clsede7::*)();

// `index` only names the button ("Command1_42") and picks out the special cases 42, 66 and 70 in
// the constructor; the place in the grid follows the order of the table. Renumbering a row
// therefore means changing those tests too.
struct Opdracht {
  int index;
  const char* tekst;
  // Called through the pointer on the driver object; for a virtual member this still reaches the
  // override.
  Lid lid;
};

// "Doe opdrachten": one command each
const Opdracht kOpdrachten[] = {
    {0, "Tijdvenster aan", &clsede7::tijd_aan},
    {1, "Tijdvesnter uit", &clsede7::tijd_uit},
    {2, "Datumvenster aan", &clsede7::datum_aan},
    {3, "Datumvenster uit", &clsede7::datum_uit},
    {4, "Dig tilt venster aan", &clsede7::dig_tilt_aan},
    {5, "Dig tilt venster uit", &clsede7::dig_tilt_uit},
    {6, "Meterteller venster 1 aan", &clsede7::meterteller_aan},
    {7, "Meterteller venster 1 uit", &clsede7::meterteller_uit},
    {8, "Meterteller venster 2 aan", &clsede7::meterteller2_aan},
    {9, "Meterteller venster 2 uit", &clsede7::meterteller2_uit},
    {10, "Analoge tilt aan", &clsede7::ana_tilt_aan},
    {11, "Analoge tilt uit", &clsede7::ana_tilt_uit},
    {12, "Foto teller venster aan", &clsede7::foto_aan},
    {13, "Foto teller venster uit", &clsede7::foto_uit},
    {14, "Videoteller venster aan", &clsede7::videoteller_aan},
    {15, "Videoteller venster uit", &clsede7::videoteller_uit},
    {16, "Snelheids balk aan", &clsede7::snelheidsbalk_aan},
    {17, "Snelheids balk uit", &clsede7::snelheidsbalk_uit},
    {18, "Snelheidsmeter aan", &clsede7::snelheidsmeter_aan},
    {19, "Snelheidsmeter uit", &clsede7::snelheidsmeter_uit},
    {20, "Systeem tekst aan", &clsede7::systeem_tekst_aan},
    {21, "Systeem tekst uit", &clsede7::systeem_tekst_uit},
    {22, "Kijkrichting display aan", &clsede7::kijkrichtingdisplay_aan},
    {23, "Kijkrichting display uit", &clsede7::kijkrichtingdisplay_uit},
    {24, "Overlay aan", &clsede7::overlay_aan},
    {25, "Overlay uit", &clsede7::overlay_uit},
    {26, "Vensterschaduwen aan", &clsede7::Venster_schaduw_aan},
    {27, "Vensterschaduwen uit", &clsede7::Venster_schaduw_uit},
    {28, "Tekstschaduw aan", &clsede7::tekst_schaduw_aan},
    {29, "Tekstschaduw uit", &clsede7::tekst_schaduw_uit},
    {30, "test patroon aan", &clsede7::testpatroon_aan},
    {31, "test patroon uit", &clsede7::testpatroon_uit},
    {32, "Reset DE", &clsede7::reset_DE},
    {33, "Wis alle tekst niet systeem", &clsede7::schermwissen},
    {34, "Meterteller 1 op 0", &clsede7::Teller1_0},
    {35, "Meterteller 2 op 0", &clsede7::Teller2_0},
    {36, "Digitale tilt op 0", &clsede7::Digitale_tilt_0},
    {37, "Videoteller op 0", &clsede7::Videoteller_0},
    {38, "Foto teller op 0", &clsede7::Fototeller_0},
    {39, "Overlay aan", &clsede7::overlay_aan},
    {40, "Toetsenbord bediening", &clsede7::toetsenbordbediening},
    {41, "Software bediening", &clsede7::softwarebediening},
    {42, "Fabrieksintelling terug", &clsede7::EDE_fabrieksdefault},
    {43, "Autom. EEx logo aan", &clsede7::automatisch_EEx_logo_aan},
    {44, "Autom. EEx logo uit", &clsede7::automatisch_EEx_logo_uit},
    {45, "Analoge tilt op 0", &clsede7::analoge_tilt_0},
    {46, "EEx logo aan", &clsede7::automatisch_EEx_temp_logo_aan},
    {47, "EEx logo uit", &clsede7::automatisch_EEx_temp_logo_uit},
    {48, "Kruisdraden aan", &clsede7::kruisdraden_aan},
    {49, "Kruisdraden uit", &clsede7::kruisdraden_uit},
    {50, "Positie cirkel aan", &clsede7::positie_cirkel_aan},
    {51, "Positie cirkel uit", &clsede7::positie_cirkel_uit},
    {52, "Hint venster aan", &clsede7::hint_venster_aan},
    {53, "Hint venster uit", &clsede7::hint_venster_uit},
    {54, "Start diameter meting", &clsede7::start_diameter_meting},
    {55, "Cancel", &clsede7::cancel_1},
    {56, "Zet cirkel positie", &clsede7::zet_cirkel_positie},
    {57, "Cancel", &clsede7::cancel_2},
    {58, "Zet merk positie", &clsede7::zet_merk_positie},
    {59, "Wijzig Lc teller richting aan", &clsede7::wijzig_lc_teller_richting_aan},
    {60, "Wijzig Lc teller richting uit", &clsede7::wijzig_lc_teller_richting_uit},
    {61, "Num. draaihoek beeld aan", &clsede7::num_draaihoek_beeld_aan},
    {62, "Num. draaihoek beeld uit", &clsede7::num_draaihoek_beeld_uit},
    {63, "Hoekmeting aan", &clsede7::hoekmeting_aan},
    {64, "Hoekmeting uit", &clsede7::hoekmeting_uit},
    {65, "Meetlijn aan", &clsede7::meetlijn_aan},
    {66, "Bedrijfslogo aan", &clsede7::bedrijfslogo_aan},
    {67, "Meetlijn uit", &clsede7::meetlijn_uit},
    {68, "Temperatuur beeld aan", &clsede7::temperatuurbeeld_aan},
    {69, "Temperatuur beeld uit", &clsede7::temperatuurbeeld_uit},
    {70, "Bedrijfslogo uit", &clsede7::bedrijfslogo_uit},
    {71, "Bevestig stikstof melding", &clsede7::bevestig_stikstof},
};

// "Schrijf opdrachten": how a button builds its text in `Text1` and which member sends it
using Vorm = frm_ede7::Vorm;
// `index` is both the name suffix and the key in the constructor's map, so the order of rows here
// does not matter. The keys 0, 2, 5, 27, 40 to 43 and 45 are filled by hand there; a row using one
// of them would be overwritten.
struct Schrijven {
  int index;
  const char* tekst;
  // Decides where the value comes from and which driver member gets the text; see `schrijven`.
  Vorm vorm;
  int code;
};
// The texts are cp1252 bytes. The label of row 8 is cut into pieces because C and F are
// hexadecimal digits: written in one piece, they would be read as part of the \xB0 escape.
const Schrijven kSchrijven[] = {
    {3, "Eenheid LC1 zetten", Vorm::een, 37},
    {4, "Eenheid LC1 zetten", Vorm::een, 38},
    {6, "Factor LC1 zetten", Vorm::een, 41},
    {7, "Factor LC2 zetten", Vorm::een, 42},
    {8, "\xB0" "C of \xB0" "F", Vorm::een, 40},
    {9, "Tekst kleur 1..16", Vorm::een, 63},
    {10, "Videoinput !=YC 0=comp", Vorm::een, 64},
    {46, "Outputfilter1-10", Vorm::een, 65},
    {11, "Contrast overlay 0..63", Vorm::een, 66},
    {12, "Helderheid overley 0..255", Vorm::een, 67},
    {13, "Contrast output 0..63", Vorm::een, 69},
    {14, "Helderheid output 0..255", Vorm::een, 70},
    {15, "Verzadiging output 0..4095", Vorm::een, 71},
    {16, "Transparantheid overlay 0..70", Vorm::een, 72},
    {17, "Datum DD.MM.YY=1 MM.DD.YY=0", Vorm::een, 73},
    {18, "Taal 1..13", Vorm::een, 74},
    {19, "TV 1=PAL 2=NTSC", Vorm::een, 75},
    {1, "Fototeller zetten", Vorm::twee, 33},
    {38, "Draaihoek voor hoekmeting", Vorm::twee, 141},
    {44, "Nr. bedrijfslogo", Vorm::twee, 201},
    {20, "Venster klok zetten", Vorm::positie, 96},
    {21, "Venster datum zetten", Vorm::positie, 97},
    {47, "Venster analoge tilt zetten", Vorm::positie, 98},
    {22, "Venster LC1 zetten", Vorm::positie, 102},
    {23, "Venster LC2 zetten", Vorm::positie, 103},
    {24, "Venster digitale tilt zetten", Vorm::positie, 104},
    {25, "Venster fototeller zetten", Vorm::positie, 105},
    {26, "Venster videoteller zetten", Vorm::positie, 106},
    {28, "Venster snelheidsbalk", Vorm::positie, 130},
    {29, "Vnstr numerieke snelheid", Vorm::positie, 131},
    {30, "Venster systeemtekstregel", Vorm::positie, 132},
    {31, "Venster EEX logo", Vorm::positie, 133},
    {48, "Venster kijkrichting", Vorm::positie, 134},
    {32, "Venster bedrijfslogo", Vorm::positie, 135},
    {33, "Positie meetcirkel", Vorm::positie, 136},
    {34, "Diameter meting zetten", Vorm::positie, 137},
    {35, "Laserpositie zetten", Vorm::positie, 138},
    {36, "Venster num. draaihoek", Vorm::positie, 139},
    {37, "Venster hoekmeting", Vorm::positie, 140},
    {39, "Venster temperatuur", Vorm::positie, 142},
};

// "Lees opdrachten": the code each button reads
struct Lezen {
  // Key of the read map and suffix of "Command3_"; 10, 11 and 27 to 38 are taken by entries the
  // constructor adds itself.
  int index;
  const char* tekst;
  int code;
};
const Lezen kLezen[] = {
    {0, "Resolutie", 32},           {1, "Aantal tekst velden", 33},     {2, "Tekst kleur", 34},
    {3, "Taal", 35},                {4, "Tekst schaduw", 36},           {5, "Meetvenster schaduw", 37},
    {6, "TV standaard", 38},        {7, "Overlay aan/uit", 39},         {8, "Datum en tijd", 40},
    {9, "Tijd", 41},                {12, "Digitale tilt", 45},          {13, "Analoge tilt", 46},
    {14, "Software revsie", 50},    {39, "Staus DE", 51},               {15, "Bedrijfslogo 0=geen", 52},
    {16, "EEx venster 0=geen", 54}, {17, "Diameter na meting", 55},     {18, "Scheur na meting", 56},
    {19, "Draaihoek in 10\xB0", 57}, {20, "Meterteller eenheid", 58},   {21, "Cameraconstante pelko", 59},
    {22, "Pan hoek in 0.1\xB0", 60}, {23, "Draaihoekmeting in 1\xB0", 61}, {24, "Lifthoogte in mm", 62},
    {25, "Draaihoek camera in 0.1\xB0", 63}, {26, "Temp 1 dig = 9.357 C", 64},
};

QString naam(const char* reeks, int index) { return QString("%1_%2").arg(reeks).arg(index); }
// The table labels need this conversion: a lone byte B0 is the degree sign in cp1252 but is not
// valid UTF-8, which QString expects of a plain char pointer.
QString tekst_van(const char* cp1252) { return platform::cp1252_naar_unicode(cp1252); }
}  // namespace

// Puts a button in the next free cell, counting row by row: with 4 columns and 6 widgets present
// it lands in row 1, column 2. This holds only while each widget fills one cell and none is
// removed. The grid must already be set on its group box, which becomes the button's parent and
// owner.
QPushButton* frm_ede7::maak(QGridLayout* rooster, int kolommen, const QString& knopnaam, const QString& tekst,
                            std::function<void()> actie) {
  auto* k = new QPushButton(tekst, rooster->parentWidget());
  k->setObjectName(knopnaam);
  const int n = rooster->count();
  rooster->addWidget(k, n / kolommen, n % kolommen);
  // The form is the context object, so the connection ends with it and the captured `this` is not
  // used afterwards.
  connect(k, &QPushButton::clicked, this, [this, actie = std::move(actie)] { uitvoeren(actie); });
  return k;
}

// Takes the next cell by the same count as `maak`, but with 4 columns fixed, so it fits only a
// grid whose buttons are also placed four wide. Each box moves all later buttons one cell on.
QLineEdit* frm_ede7::klein(QGridLayout* rooster, const QString& vaknaam, const QString& tekst, bool aan) {
  auto* e = new QLineEdit(tekst, rooster->parentWidget());
  e->setObjectName(vaknaam);
  e->setEnabled(aan);
  e->setMaximumWidth(40);
  const int n = rooster->count();
  rooster->addWidget(e, n / 4, n % 4);
  return e;
}

// Completes the text in `opdracht` and sends it. A window position replaces the box: column 10,
// row 5 and code 96 give "10|5|96". The other forms append the code to what stands there: "5" with
// code 66 becomes "5|66", and an empty box gives "|66".
void frm_ede7::schrijven(Vorm vorm, const std::string& code) {
  if (vorm == Vorm::positie) {
    opdracht->setText(kolom->text() + "|" + regel->text() + "|" + QString::fromStdString(code));
  } else {
    opdracht->setText(opdracht->text() + "|" + QString::fromStdString(code));
  }
  auto& d = de<clsede7>();
  switch (vorm) {
    case Vorm::een: met_vak(opdracht, [&d](Waarde& w) { d.schrijf_commando(w); }); break;
    case Vorm::twee: met_vak(opdracht, [&d](Waarde& w) { d.schrijf_2byte_waarde(w); }); break;
    // `venster_zetten` takes a constant string, so the box is simply read; the other two take a
    // `Waarde` by reference and go through `met_vak`.
    case Vorm::positie: d.venster_zetten(tekst(opdracht)); break;
  }
}

frm_ede7::frm_ede7() : Testvenster(kader::vensterontwerp("frm_ede7")) {
  auto* midden = new QHBoxLayout;
  auto* doe = new QGroupBox("Doe opdrachten", groep());
  doe->setObjectName("Frame_doe");
  auto* doe_rooster = new QGridLayout(doe);
  auto* lees = new QGroupBox("Lees opdrachten", groep());
  lees->setObjectName("Frame_lees");
  auto* lees_rooster = new QGridLayout(lees);
  midden->addWidget(doe);
  midden->addWidget(lees);
  auto* schrijf = new QGroupBox("Schrijf opdrachten", groep());
  schrijf->setObjectName("Frame_schrijf");
  auto* schrijf_rooster = new QGridLayout(schrijf);
  // The design must give the group a horizontal or vertical box layout; for any other kind this
  // cast yields null.
  auto* indeling = qobject_cast<QBoxLayout*>(groep()->layout());
  indeling->addLayout(midden);
  indeling->addWidget(schrijf);
  // small buttons, as many as the unit has commands, in a window that fits the screen
  for (auto* g : {doe, lees, schrijf}) {
    // Font and style are set on the group boxes before any button exists; the buttons take them
    // over as children.
    QFont f = g->font();
    f.setPointSizeF(6.75);
    g->setFont(f);
    g->setStyleSheet("QPushButton { padding: 1px 3px; }");
    qobject_cast<QGridLayout*>(g->layout())->setSpacing(1);
  }

  for (const auto& o : kOpdrachten) {
    auto* k = maak(doe_rooster, 3, naam("Command1", o.index), tekst_van(o.tekst), [this, lid = o.lid, index = o.index] {
      // Emptied before the question about the factory settings, so the box is cleared even when
      // the answer is no. That question has No as its default button.
      opdracht->clear();
      auto& d = de<clsede7>();
      // the factory settings wipe every setting the technician made on the unit
      if (index == 42 && platform::MsgBox(kFabrieksvraag, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2) !=
                             platform::vbYes)
        return;
      (d.*lid)();
    });
    // the company logo has no command of its own on the unit
    if (o.index == 66 || o.index == 70) k->setEnabled(false);
  }

  // Ordered by index, so the hand-written entries fall between those of the table. Together they
  // cover 0 to 39 without a gap, which makes 20 rows of two.
  std::map<int, std::pair<QString, std::function<void()>>> lees_knoppen;
  for (const auto& l : kLezen)
    lees_knoppen[l.index] = {tekst_van(l.tekst), [this, code = l.code] {
                               // `w` carries the code in and the reading out: for "Taal" it starts
                               // as 35 and holds the answer after the call. That is why `w` is
                               // shown and not the returned value.
                               Waarde w(code);
                               de<clsede7>().lees_waarde(w);
                               tonen(opdracht, w);
                             }};
  // the two counters as the member gives them, in metres
  lees_knoppen[10] = {"Meterteller 1", [this] { tonen(opdracht, de<clsede7>().afstand()); }};
  lees_knoppen[11] = {"Meterteller 2", [this] { tonen(opdracht, de<clsede7>().afstand2()); }};
  // Blank buttons that do nothing but keep the cells filled: with them number 38 stands in row 19,
  // without them it would move up to row 13.
  for (int i = 27; i <= 37; ++i) lees_knoppen[i] = {" ", [] {}};
  lees_knoppen[38] = {"schrijf_systeemtekstveld",
                      [this] { met_vak(opdracht, [this](Waarde& w) { de<clsede7>().schrijf_systeemtekstveld(w); }); }};
  for (const auto& [index, k] : lees_knoppen) maak(lees_rooster, 2, naam("Command3", index), k.first, k.second);

  struct Knop {
    QString tekst;
    std::function<void()> actie;
  };
  // Keyed by index like the read map; table and hand-written entries together fill 0 to 48.
  std::map<int, Knop> knoppen;
  for (const auto& s : kSchrijven)
    knoppen[s.index] = {tekst_van(s.tekst), [this, vorm = s.vorm, code = s.code] { schrijven(vorm, std::to_string(code)); }};
  knoppen[0] = {"Tijd/datum zetten", [this] {
                  // Read once, so that time and date belong to the same moment even around
                  // midnight. The text becomes, for example, "14:05:09|03-11-24"; the box is not
                  // used.
                  const QDateTime nu = QDateTime::currentDateTime();
                  Waarde w((nu.time().toString("hh:mm:ss") + "|" + nu.date().toString("dd-MM-yy")).toStdString());
                  de<clsede7>().tijd(w);
                }};
  // Passing an argument selects the overload of `afstand` that presets the counter; the read
  // button calls the one without.
  knoppen[2] = {"Zet meterteller1", [this] { met_vak(opdracht, [this](Waarde& w) { de<clsede7>().afstand(w); }); }};
  knoppen[5] = {"Zet meterteller2", [this] { met_vak(opdracht, [this](Waarde& w) { de<clsede7>().afstand2(w); }); }};
  knoppen[45] = {"Zet videoteller", [this] { met_vak(opdracht, [this](Waarde& w) { de<clsede7>().videoteller(w); }); }};
  knoppen[41] = {"Schrijf tekst in tekstveld",
                 [this] { met_vak(opdracht, [this](Waarde& w) { de<clsede7>().schrijf_tekst_veld(w); }); }};
  // Copies the action of 41, which must be set before this line; otherwise the copy would be empty
  // and calling it would throw.
  knoppen[43] = {"Tekst bij tilt 1..4", knoppen[41].actie};
  // The window code is 106 plus the field number: field 1 gives 107, field 20 gives 126. Number 0
  // would give 106, the code of the video counter's window. `Text20` is read at the click, so it
  // may be created after this action.
  knoppen[27] = {"Venster zetten tekstveld 1..20:", [this] {
                   // the code in the number form with a blank before it, "." whatever the locale
                   schrijven(Vorm::positie, platform::blanco_teken(106 + platform::leidend_getal(tekst(Text20))));
                 }};
  // `schrijven` takes its value from `opdracht`, so the field number is put there first, replacing
  // the old text: "3" in `Text22` is sent as "3|160".
  knoppen[40] = {"Tekstveld dat beschreven wordt 1..20", [this] {
                   opdracht->setText(Text22->text());
                   schrijven(Vorm::een, "160");
                 }};
  knoppen[42] = {"Tekstveld voor systeemtekst",
                 [this] { met_vak(Text23, [this](Waarde& w) { de<clsede7>().kies_systeemtekstveld(w); }); }};
  for (const auto& [index, k] : knoppen) {
    // A box must be made directly after its button to get the following cell. Button 40, for
    // instance, is in cell 42 (row 10, column 2) and `Text22` in cell 43, column 3.
    maak(schrijf_rooster, 4, naam("Command2", index), k.tekst, k.actie);
    // the small boxes stand beside their buttons
    if (index == 27) Text20 = klein(schrijf_rooster, "Text20", "1", true);
    if (index == 38) Text21 = klein(schrijf_rooster, "Text21", "1", true);
    if (index == 40) Text22 = klein(schrijf_rooster, "Text22", "1", true);
    if (index == 42) Text23 = klein(schrijf_rooster, "Text23", "1", false);
    if (index == 43) Text24 = klein(schrijf_rooster, "Text24", "", false);
    if (index == 44) Text25 = klein(schrijf_rooster, "Text25", "1", false);
  }
  maak(schrijf_rooster, 4, "Command5", "zettekst xy", [this] {
    auto& d = de<clsede7>();
    // Sends sixteen test lines with x running from 1 to 16 and y fixed at 1. The clock is read
    // anew for each line, and the arguments are made anew because the driver takes them by
    // reference.
    for (int i = 1; i <= 16; ++i) {
      // the clock in seconds since midnight, to the hundredth
      const double sec = static_cast<double>(QTime::currentTime().msecsSinceStartOfDay() / 10) / 100;
      std::string lijn = "Dit is regel" + platform::blanco_teken(sec);
      // Makes each line exactly 50 bytes, whatever the length of the number: "Dit is regel
      // 45296.78" has 21 characters and gets 29 fill bytes.
      lijn.resize(50, '\xEF');
      Waarde x(i), y(1), t(lijn);
      d.zettekst_x_y(x, y, t);
    }
  });
}

}  // namespace kavu7
