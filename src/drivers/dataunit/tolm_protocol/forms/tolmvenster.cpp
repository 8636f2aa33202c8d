/*
 * Builds the test window for the Tolm family of data units and turns its buttons into calls on the
 * bound object. The constructor lays out the text boxes and three frames of commands, which the
 * `Command..._bouwen` methods fill from lists; a button's place in its list gives its object name.
 * A command click goes through `doe`, which finds the object and shows errors, and the command
 * reads its arguments from the shared boxes when it runs, not when it is built. Format commands
 * also wait in `opties_kiezen` for a choice, which the O.K. button or closing the window ends.
 */
#include "drivers/dataunit/tolm_protocol/forms/tolmvenster.h"

#include <algorithm>

#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/meldingen.h"
#include "platform/settings.h"
#include "platform/apparaatfouten.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolm {
namespace {
using platform::Waarde;

// The way from the unit's bytes to the screen; `tekst` goes the other way, so box contents pass
// through cp1252 in both directions.
QString scherm(const std::string& bytes) { return platform::cp1252_naar_unicode(bytes); }

// The rows of buttons in a frame.
void plaatsen(QGroupBox* frame, QWidget* w, int kolommen) {
  // The cast is unchecked, so the frame must come from `frame_maken`, which gives it a grid. The
  // number of items already in the grid decides the next cell: with 3 columns the fifth widget
  // finds n = 4 and lands in row 1, column 1. The order of the calls is therefore the order on
  // screen.
  auto* rooster = static_cast<QGridLayout*>(frame->layout());
  const int n = rooster->count();
  rooster->addWidget(w, n / kolommen, n % kolommen);
}

QGroupBox* frame_maken(const char* naam, const char* titel) {
  auto* f = new QGroupBox(QString::fromUtf8(titel));
  f->setObjectName(naam);
  f->setLayout(new QGridLayout);
  return f;
}

// The section under which this window keeps its settings; reading and saving must use the same
// one, or a stored choice is not found again.
const char* const kInstellingen = "frm_inspectie";
}  // namespace

Tolmvenster::Tolmvenster(Soort soort) : soort_(soort) {
  // The three kinds share this one class and differ in object name and in the controls built
  // further down.
  setObjectName(soort == Soort::tolm_sv ? "frm_tolm_SV" : soort == Soort::tolm ? "frm_tolm" : "frm_brelix");
  // no caption and no close box: "Sluit venster" closes it
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle("  ");

  auto* hoofd = new QVBoxLayout(this);
  auto* boxen = new QGridLayout;
  const std::pair<const char*, const char*> vakken[] = {{"Text1", "Weg te sturen tekst"},
                                                        {"Text2", "Opgebouwd commando"},
                                                        {"Text3", "X-coordinaat"},
                                                        {"Text4", "Y-coordinaat"}};
  // Runs parallel to `vakken`: entry i receives the box made from row i, so both lists must keep
  // the same order and length. Each box starts with its own object name as its text.
  QLineEdit** doelen[] = {&Text1, &Text2, &Text3, &Text4};
  for (int i = 0; i < 4; ++i) {
    *doelen[i] = vak(vakken[i].first, vakken[i].first);
    auto* label = new QLabel(QString::fromUtf8(vakken[i].second));
    label->setObjectName(QString("lbl_") + vakken[i].first);
    boxen->addWidget(label, i, 0);
    boxen->addWidget(*doelen[i], i, 1);
  }
  hoofd->addLayout(boxen);

  auto* rij = new QHBoxLayout;
  auto* doe_frame = frame_maken("Frame_doe", "Doe opdrachten");
  auto* schrijf_frame = frame_maken("Frame_schrijf", "Schrijf opdrachten");
  auto* lees_frame = frame_maken("Frame_lees", "Lees opdrachten");
  rij->addWidget(doe_frame);
  rij->addWidget(schrijf_frame);
  rij->addWidget(lees_frame);
  // The order matters for the write frame: `Command1_bouwen` puts its whole-screen clear button
  // there first, so that button takes the top left cell and the buttons of `Command2_bouwen`
  // follow it.
  Command1_bouwen(doe_frame, schrijf_frame);
  Command2_bouwen(schrijf_frame);
  Command3_bouwen(lees_frame);
  // The unit's commands are many more than a small screen holds with their captions whole: they
  // keep their widths and scroll where the screen is too small.
  auto* opdrachten = new QWidget;
  // Setting the layout makes `opdrachten` the parent of the three frames, so they scroll together
  // as one widget.
  opdrachten->setLayout(rij);
  auto* schuif = new QScrollArea;
  schuif->setObjectName("Opdrachten");
  schuif->setFrameShape(QFrame::NoFrame);
  schuif->setWidgetResizable(true);
  schuif->setWidget(opdrachten);
  hoofd->addWidget(schuif, 1);

  auto* onder = new QHBoxLayout;
  auto* poort = frame_maken("Frame_poort", "Poort");
  Text6 = vak("Text6", "1");
  plaatsen(poort, Text6, 3);
  knop(poort, "Command4_0", "Open", [this](Tolm& de) {
    bool heel = false;
    // The text is converted and trimmed first, so " 3 " is port 3. Text that is no whole number
    // becomes a type mismatch, which `doe` shows, and neither the port number nor the port is
    // touched.
    const int nummer = scherm(tekst(Text6)).trimmed().toInt(&heel);
    if (!heel) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::type_onjuist, "Poort " + tekst(Text6)));
    de.Poort_nummer(nummer);
    // `OpenClose` takes its argument by non-const reference, so a named variable is needed instead
    // of a literal. The port number is set before this, so that opening uses the number in the
    // box.
    bool open = true;
    de.OpenClose(open);
  });
  knop(poort, "Command4_1", "Close", [](Tolm& de) {
    bool dicht = false;
    de.OpenClose(dicht);
  });
  onder->addWidget(poort);

  if (soort_ == Soort::tolm_sv) {
    auto* helling = frame_maken("Frame_helling", "Helling type");
    const int bron = static_cast<int>(
        platform::leidend_getal(platform::GetSetting("Kartodeel_EN", kInstellingen, "SoortTolmSVSource", "0")));
    for (int i = 0; i < 2; ++i) {
      auto* o = new QRadioButton(i == 0 ? "Graden" : "Percentage");
      o->setObjectName(QString("optSourceType_%1").arg(i));
      // a stored type other than 0 or 1 reads as degrees
      o->setChecked(i == (bron == 1 ? 1 : 0));
      // Qt emits `clicked` for the user's click and not for `setChecked`, so restoring the stored
      // choice above does not write it back.
      connect(o, &QRadioButton::clicked, this, [i] {
        platform::SaveSetting("Kartodeel_EN", kInstellingen, "SoortTolmSVSource", std::to_string(i));
      });
      plaatsen(helling, o, 2);
    }
    onder->addWidget(helling);

    auto* opmaak = new QGridLayout;
    // Each row ends with the address of the member the new box is stored in, so that the loop can
    // fill in `Text9`, `Text7` and `Text8`.
    const std::tuple<const char*, const char*, const char*, QLineEdit**> opmaakvakken[] = {
        {"Text9", "Statusregel", "1", &Text9},
        {"Text7", "Letterkleur (1=wit)", "1", &Text7},
        {"Text8", "Achtergrond (15=zwart)", "15", &Text8}};
    int r = 0;
    for (const auto& [naam, bijschrift, begin, doel] : opmaakvakken) {
      *doel = vak(naam, begin);
      auto* label = new QLabel(QString::fromUtf8(bijschrift));
      label->setObjectName(QString("lbl_") + naam);
      opmaak->addWidget(label, r, 0);
      // The increment belongs here, after the label has used the same row. After three boxes `r`
      // is 3, the row in which the button below spans both columns.
      opmaak->addWidget(*doel, r++, 1);
    }
    // Made by hand because it stands in this layout and not in a frame's grid, which `knop`
    // requires. Its number follows on from the 66 of the whole-screen clear.
    auto* k = new QPushButton("Opmaak statusregel");
    k->setObjectName("Command1_67");
    connect(k, &QPushButton::clicked, this, [this] {
      // Stands outside `doe`, so the box is emptied even when no object is bound and the command
      // itself fails.
      Text1->clear();
      doe([this](Tolm& de) {
        // The values are named locals because `statusregel_opmaak` is given variables here, as the
        // other members that take a `Waarde&` need.
        Waarde regel(tekst(Text9)), letter(tekst(Text7)), achtergrond(tekst(Text8));
        de.statusregel_opmaak(regel, letter, achtergrond);
        platform::SaveSetting("Kartodeel_EN", kInstellingen, "SoortTolmSVAchtergrondkleur", tekst(Text5));
      });
    });
    opmaak->addWidget(k, r, 0, 1, 2);
    onder->addLayout(opmaak);
  }
  // Has to run before `Frame_opties` is added to the row, since it creates that frame. The frame
  // starts hidden and shows only while a format is being chosen.
  opties_bouwen();
  onder->addWidget(Frame_opties);

  auto* los = new QVBoxLayout;
  auto* meldingen = new QPushButton("Meldingen wissel");
  meldingen->setObjectName("Command7");
  connect(meldingen, &QPushButton::clicked, this, [this] { doe([](Tolm& de) { de.meldingen(); }); });
  auto* sluit = new QPushButton("Sluit venster");
  sluit->setObjectName("Command8");
  connect(sluit, &QPushButton::clicked, this, &QWidget::close);
  los->addWidget(meldingen);
  los->addWidget(sluit);
  onder->addLayout(los);
  hoofd->addLayout(onder);
  // as large as all the commands ask; showing it keeps it within the screen
  const QSize rest = sizeHint() - schuif->sizeHint();
  resize(std::max(rest.width(), opdrachten->sizeHint().width() + 2 * hoofd->contentsMargins().left()),
         rest.height() + opdrachten->sizeHint().height());
}

// Runs one command on the bound object. A null `objde2` and an object of another class both come
// out of the cast as null and give the same error of an unset object. Errors have to be caught
// here, because an exception must not leave a Qt slot; a command can therefore simply throw to
// stop and have its text shown.
void Tolmvenster::doe(const std::function<void(Tolm&)>& f) {
  try {
    auto* de = dynamic_cast<Tolm*>(objde2);
    if (!de) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::object_niet_gezet));
    f(*de);
  } catch (const std::exception& e) {
    platform::MsgBox(e.what());
  }
}

QPushButton* Tolmvenster::knop(QGroupBox* frame, const std::string& naam, const std::string& bijschrift,
                               const std::function<void(Tolm&)>& f) {
  auto* k = new QPushButton(QString::fromUtf8(bijschrift.c_str()));
  k->setObjectName(QString::fromStdString(naam));
  // The lambda keeps its own copy of `f`, since the caller's function is gone by the time of the
  // click. So whatever `f` captures must live as long as the window: values or `this`, no
  // references to locals. With `this` as context the connection ends with the window.
  connect(k, &QPushButton::clicked, this, [this, f] { doe(f); });
  plaatsen(frame, k, 3);
  return k;
}

// The box has no parent yet; the caller must put it in a layout of this window, which then makes
// the window its owner.
QLineEdit* Tolmvenster::vak(const std::string& naam, const std::string& begin) {
  auto* v = new QLineEdit(QString::fromStdString(begin));
  v->setObjectName(QString::fromStdString(naam));
  return v;
}

std::string Tolmvenster::tekst(QLineEdit* v) const { return platform::unicode_naar_cp1252(v->text()); }

void Tolmvenster::Command1_bouwen(QGroupBox* frame, QGroupBox* schrijf) {
  // the switches in the order of their buttons, with the buttons' own captions
  struct Schakelknop {
    const char* naam;
    const char* bijschrift;
  };
  // The position in this list is the number in the object name, 0 to 19. Inserting an entry would
  // shift the later names and collide with the fixed `Command1_20` below.
  std::vector<Schakelknop> knoppen = {
      {"meterteller_aan", "Meterteller aan"}, {"meterteller_uit", "Materteller uit"},
      {"meterteller_wissel", "Meterteller wissel"}, {"datum_aan", "Datum aan"}, {"datum_uit", "Datum uit"},
      {"datum_wissel", "Datum wissel"}, {"tijd_aan", "Tijd aan"}, {"tijd_uit", "Tijd uit"},
      {"tijd_wissel", "Tijd wissel"}, {"cursor_aan", "Cursor aan"}, {"cursor_uit", "Cursor uit"},
      {"cursor_wissel", "Cursor wissel"}, {"videoteller_aan", "Videoteller aan"},
      {"videoteller_uit", "Videoteller uit"}, {"videoteller_wissel", "Videoteller wissel"},
      {"overlay_aan", "Overlay aan"}, {"overlay_uit", "Overlay uit"}, {"overlay_wissel", "Overlay wissel"},
      {"overlay_zwart_wit", "Overlay wit/zwart"}, {"overlay_wit_zwart", "Overlay zwart/wit"}};
  for (std::size_t i = 0; i < knoppen.size(); ++i) {
    // A copy of its own for each button: the list ends with this method, while the click comes
    // later.
    const std::string naam = knoppen[i].naam;
    knop(frame, "Command1_" + std::to_string(i), knoppen[i].bijschrift, [this, naam](Tolm& de) {
      Text1->clear();
      de.schakelaar(naam);
    });
  }
  // Button 20 exists for each kind, but the brelix calls the overload without an argument, while
  // the others pass the code typed in `Text5`.
  if (soort_ == Soort::brelix) {
    knop(frame, "Command1_20", "Overlay zw/w/zw wissrl", [this](Tolm& de) {
      Text1->clear();
      de.overlay_wit_zwart_wissel();
    });
  } else {
    knop(frame, "Command1_20", "Achtergrond txt", [this](Tolm& de) {
      Text1->clear();
      // `Text5` is created only further down in this method. That works because the pointer is
      // read at the click, when the window is complete.
      Waarde code(tekst(Text5));
      de.overlay_wit_zwart_wissel(code);
      // Comes after the command, so a colour whose command threw is not stored.
      if (soort_ == Soort::tolm_sv)
        platform::SaveSetting("Kartodeel_EN", kInstellingen, "SoortTolmSVAchtergrondkleur", tekst(Text5));
    });
  }
  // Each entry is a caption, a switch name and an action. An entry with an action runs it and
  // leaves the name empty; one without goes to `schakelaar` with its name.
  std::vector<std::tuple<std::string, std::string, std::function<void(Tolm&)>>> verder = {
      {"Cursor regel wissen", "", [](Tolm& de) { de.schakelaar("regel_wissen"); }},
      {"Cr tot einde regel wissen", "", [](Tolm& de) { de.schakelaar("van_cursor_tot_einde_wissen"); }},
      {"Editvenster wissen", "", [](Tolm& de) { de.schermwissen(); }}};
  // The captions are written out because their spelling is irregular, while the switch names are
  // put together from `standen`. Both must stay in the same order, three states for each status
  // line.
  const char* achtergrond[] = {"St. 1 achtergrond aan", "St. 1 achtergrond uit", "St.1 achtergrond wissel",
                               "St.2 achtergrond aan",  "St.2 achtergrond uit",  "St. 2 achtergrond wissel",
                               "St.3 achtergrond aan",  "St.3 achtergrond uit",  "S.3 achtergrond wissel",
                               "St.4 achtergrond aan",  "St.4 achtergrond uit",  "S.4 achtergrond wissel"};
  const char* standen[] = {"aan", "uit", "wissel"};
  for (int r = 1; r <= 4; ++r)
    for (const char* s : standen)
      verder.push_back({"Statusregel " + std::to_string(r) + " " + s, "statusregel" + std::to_string(r) + "_" + s, {}});
  // The quotient gives the status line and the remainder the state: i = 7 gives 7 / 3 + 1 = 3 and
  // 7 % 3 = 1, so "St.3 achtergrond uit" goes with "statusregel3_achtergrond_uit".
  for (int i = 0; i < 12; ++i)
    verder.push_back({achtergrond[i],
                      "statusregel" + std::to_string(i / 3 + 1) + "_achtergrond_" + standen[i % 3], {}});
  verder.push_back({"Teller 1 aan", "teller1_aan", {}});
  verder.push_back({"Teller 2 uit", "teller1_uit", {}});
  verder.push_back({"Teller 3 wissel", "teller1_wissel", {}});
  for (int a = 1; a <= 4; ++a)
    for (const char* s : standen)
      verder.push_back({"A/D omzetter " + std::to_string(a) + " " + s, "AD_omzetter" + std::to_string(a) + "_" + s, {}});
  verder.push_back({"Start titel tekst functie", "titeltekstfunctie_aan", {}});
  verder.push_back({"Stop titel tekst functie", "titeltekstfunctie_uit", {}});
  verder.push_back({"Wissel titel tekst functie", "titeltekstfunctie_wissel", {}});
  // Goes on after the fixed button 20. The list holds 3 + 12 + 12 + 3 + 12 + 3 = 45 entries, so
  // the names run from 21 to 65, just below the fixed 66 of the whole-screen clear. One more entry
  // would give two buttons the same name.
  int index = 21;
  for (const auto& [bijschrift, naam, f] : verder) {
    // `naam` is captured through an initialiser because it is a structured binding, which C++17
    // does not let a lambda capture directly; it also gives the button its own copy.
    const auto actie = f ? f : std::function<void(Tolm&)>([naam = naam](Tolm& de) { de.schakelaar(naam); });
    knop(frame, "Command1_" + std::to_string(index++), bijschrift, [this, actie](Tolm& de) {
      Text1->clear();
      actie(de);
    });
  }
  if (soort_ != Soort::brelix) {
    // Made only for the kinds whose commands read it; for a brelix this method makes no `Text5`,
    // so code that brelix can reach must not use it. The starting "1" stays for a plain Tolm; a
    // Tolm SV gets its stored colour, or "0" when none is stored.
    Text5 = vak("Text5", "1");
    plaatsen(frame, Text5, 3);
    if (soort_ == Soort::tolm_sv)
      Text5->setText(scherm(platform::GetSetting("Kartodeel_EN", kInstellingen, "SoortTolmSVAchtergrondkleur", "0")));
  }
  // the whole-screen clear stands among the write buttons
  auto* heel = knop(schrijf, "Command1_66", "Hele scherm wissen", [this](Tolm& de) {
    Text1->clear();
    de.SchermWissen_totaal();
  });
  static_cast<void>(heel);
}

void Tolmvenster::Command2_bouwen(QGroupBox* frame) {
  using Opties = std::vector<std::pair<std::string, bool>>;
  // The position of an entry is the number sent to the unit and the flag tells whether it can be
  // chosen. Unused places are therefore filled with disabled entries and not left out.
  const Opties teller = {{"00000", true}, {"0", true}, {"0000.0", true}, {"0.0", true}, {"0000.00", true}, {"0.00", true}};
  // Makes a format command out of an option list and a member. The click waits until the user has
  // chosen, then passes on the index: "0.0" in `teller` is 3. A result of -1, from O.K. without a
  // choice or from closing the window, sends nothing.
  const auto formaat = [this](Opties opties, void (Tolm::*lid)(int)) {
    return [this, opties, lid](Tolm& de) {
      const int keuze = opties_kiezen(opties);
      if (keuze >= 0) (de.*lid)(keuze);
    };
  };
  // Makes a position command: `Text3` is X and `Text4` is Y, handed over as the typed text without
  // any check here.
  const auto positie = [this](void (Tolm::*lid)(Waarde&, Waarde&)) {
    return [this, lid](Tolm& de) {
      Waarde x(tekst(Text3)), y(tekst(Text4));
      (de.*lid)(x, y);
    };
  };
  const auto constante = [this](bool meterteller) {
    return [this, meterteller](Tolm& de) {
      // Asks for the constant in a dialog instead of taking it from `Text1`. An empty answer stops
      // the command with nothing sent and `Text1` unchanged; any other is shown in `Text1` before
      // it is sent, so it stays visible if the unit's call fails.
      const std::string antwoord = platform::InputBox(platform::schermmelding(1019, "Geef metertellerconstante"), {}, "0");
      if (antwoord.empty()) return;
      Text1->setText(scherm(antwoord));
      if (meterteller) {
        de.afstand_constante(antwoord);
      } else {
        Waarde w(antwoord);
        de.teller1_constante(w);
      }
    };
  };
  // Makes a command out of a call that takes the contents of `Text1`. The member gets a local
  // `Waarde`, so anything it might write into it does not reach the box.
  const auto waarde = [this](auto f) {
    return [this, f](Tolm& de) {
      Waarde w(tekst(Text1));
      f(de, w);
    };
  };
  // The order fixes the object names: these eleven are `Command2_0` to `Command2_10`, and the
  // entries added below continue from there.
  std::vector<std::pair<std::string, std::function<void(Tolm&)>>> knoppen = {
      {"Meterteller zetten", waarde([](Tolm& de, Waarde& w) { de.afstand(w); })},
      {"Meterteller format", formaat(teller, &Tolm::afstand_format)},
      {"Meterteller positie", positie(&Tolm::afstand_positie)},
      {"Meterteller constante", constante(true)},
      {"Datumzetten",
       [this](Tolm& de) {
         // The typed date is reduced to digits first. Without a result the error names the text
         // that was typed, and `datum` is not called.
         const auto cijfers = datum_cijfers(tekst(Text1));
         if (!cijfers) throw platform::Apparaatfout(platform::fouttekst(platform::Fout::ongeldige_aanroep, "datum " + tekst(Text1)));
         Waarde w(*cijfers);
         de.datum(w);
       }},
      {"Datum formaat", formaat({{"dd.mm.jjj", true}, {"mm.tt.jjjj", true}, {"jjjj-mm-tt", true},
                                 {"0.0", false}, {"0000.00", false}, {"0.00", false}},
                                &Tolm::datum_format)},
      {"Datum positie", positie(&Tolm::datum_positie)},
      {"Tijd zetten", waarde([](Tolm& de, Waarde& w) { de.tijd(w); })},
      {"Tijd format", formaat({{"hh:mm:ss", true}, {"hh:mm", true}, {"hh:mmp", true}, {"", false}, {"", false},
                               {"", false}},
                              &Tolm::tijd_format)},
      {"Tijd positie", positie(&Tolm::tijd_positie)},
      {"Cursor X/Y", positie(&Tolm::Cursor_positie)}};
  const char* cursor[] = {"Cursor links",       "Cursor  rechts",     "Cursor omhoog",
                          "Cursor omlaag",      "Cursor begin regel", "Cursor einde regel",
                          "Cursor home",        "Cursor einde",       "Cursor tab(=5 pos)"};
  // The unit call counts the movements from 1, the captions from 0: "Cursor links" sends 1 and
  // "Cursor tab(=5 pos)" sends 9. Reordering the captions would change what the buttons do.
  for (int i = 0; i < 9; ++i) knoppen.push_back({cursor[i], [i](Tolm& de) { de.cursor_beweging(i + 1); }});
  knoppen.push_back({"Videoteller zetten", waarde([](Tolm& de, Waarde& w) { de.videoteller(w); })});
  knoppen.push_back({"Videoteller format",
                     formaat({{"hh:mm:ss:ff", true}, {"hh:mm:ss", true}, {"", false}, {"", false}, {"", false}, {"", false}},
                             &Tolm::videoteller_format)});
  knoppen.push_back({"Videoteller positie", positie(&Tolm::videoteller_positie)});
  for (int r = 1; r <= 4; ++r)
    knoppen.push_back({"Statusregel " + std::to_string(r) + " zetten",
                       waarde([r](Tolm& de, Waarde& w) { de.statusregel(r, w); })});
  knoppen.push_back({"Teller 1 zetten", waarde([](Tolm& de, Waarde& w) { de.teller1(w); })});
  knoppen.push_back({"Teller 1 format", formaat(teller, &Tolm::teller1_format)});
  knoppen.push_back({"Teller 1 positie", positie(&Tolm::teller1_positie)});
  knoppen.push_back({"Teller 1 constante", constante(false)});
  knoppen.push_back({"titelregel tekst zetten", waarde([](Tolm& de, Waarde& w) { de.titeltekst(w); })});
  knoppen.push_back({"Meetwaarde groep zetten", [](Tolm& de) {
                       // Sends a fixed group, two ones and five zeros, whatever the boxes hold.
                       // Each argument has its own variable.
                       Waarde een(1), een2(1), n[5] = {0, 0, 0, 0, 0};
                       de.meetwaardegroep(een, een2, n[0], n[1], n[2], n[3], n[4]);
                     }});
  for (std::size_t i = 0; i < knoppen.size(); ++i)
    knop(frame, "Command2_" + std::to_string(i), knoppen[i].first, knoppen[i].second);
  knop(frame, "Command5_0", "Zet tekst", [this](Tolm& de) {
    Waarde t(tekst(Text1));
    de.ZetTekst(t);
  });
  knop(frame, "Command5_1", "Zet tekst X/Y", [this](Tolm& de) {
    // X and Y are turned into numbers here first, unlike in the position commands, which hand over
    // the text itself. The text from `Text1` goes along unchanged.
    Waarde x(platform::leidend_getal(tekst(Text3))), y(platform::leidend_getal(tekst(Text4))), t(tekst(Text1));
    de.zettekst_x_y(x, y, t);
  });
}

void Tolmvenster::Command3_bouwen(QGroupBox* frame) {
  using Lezen = std::function<Waarde(Tolm&)>;
  // Each entry reads one value and returns it as a `Waarde`, so that a single handler below can
  // show them all; `afstand_constante` is wrapped to fit. The list grows to 38 entries,
  // `Command3_0` to `Command3_37`, and the two buttons after it have fixed numbers, so an extra
  // entry would clash with 38.
  std::vector<std::pair<std::string, Lezen>> knoppen = {
      {"Meterteller lezen", [](Tolm& de) { return de.afstand(); }},
      {"Meterteller status", [](Tolm& de) { return de.afstand_status(); }},
      {"Meterteller constante", [](Tolm& de) { return Waarde(de.afstand_constante()); }},
      {"Datum lezen", [](Tolm& de) { return de.datum(); }},
      {"Datum status", [](Tolm& de) { return de.datum_status(); }},
      {"Tijd lezen", [](Tolm& de) { return de.tijd(); }},
      {"Tijd status", [](Tolm& de) { return de.tijd_status(); }},
      {"Cursor status", [](Tolm& de) { return de.cursor_status(); }},
      {"Videoteller lezen", [](Tolm& de) { return de.videoteller(); }},
      {"Videoteller status", [](Tolm& de) { return de.videoteller_status(); }},
      {"Beeldscherm status", [](Tolm& de) { return de.beeldsscherm_status(); }}};
  for (int r = 1; r <= 4; ++r)
    knoppen.push_back({"Statusregel " + std::to_string(r) + " lezen", [r](Tolm& de) { return de.statusregel(r); }});
  for (int r = 1; r <= 4; ++r)
    knoppen.push_back(
        {"Statusregel " + std::to_string(r) + " status", [r](Tolm& de) { return de.statusregel_status(r); }});
  knoppen.push_back({"Teller 1 lezen", [](Tolm& de) { return de.teller1(); }});
  knoppen.push_back({"Teller 1 status", [](Tolm& de) { return de.teller1_status(); }});
  knoppen.push_back({"Teller 1 constante", [](Tolm& de) { return de.teller1_constante(); }});
  // For reading, the A/D converters are numbered 0 to 3, whereas the switch names in
  // `Command1_bouwen` run from 1 to 4.
  for (int k = 0; k < 4; ++k)
    knoppen.push_back({"A/D omzetter " + std::to_string(k) + " lezen", [k](Tolm& de) { return de.ADomzetter(k); }});
  const char* status[] = {"A/D omzetter 0 status", "A/D omzetter 1status", "A/D omzetter 2 status",
                          "A/D omzetter 3 status"};
  for (int k = 0; k < 4; ++k) knoppen.push_back({status[k], [k](Tolm& de) { return de.ADomzetter_status(k); }});
  const char* constante[] = {"A/D omzetter 0 constante", "A/D omzetter 1constante", "A/D omzetter 2 constante",
                             "A/D omzetter 3 constante"};
  for (int k = 0; k < 4; ++k) knoppen.push_back({constante[k], [k](Tolm& de) { return de.ADomzetter_constante(k); }});
  knoppen.push_back({"Configuratie woord lezen", [](Tolm& de) { return de.Configuratie(); }});
  knoppen.push_back({"Meetwaarde groep lezen", [](Tolm& de) { return de.meetgroep(); }});
  knoppen.push_back({"DE identificatie lezen", [](Tolm& de) { return de.DE_ID(); }});
  knoppen.push_back({"Status helling", [](Tolm& de) { return de.helling_status(); }});
  for (std::size_t i = 0; i < knoppen.size(); ++i) {
    // Copied out of the list, which is gone when the button is clicked. If the read throws,
    // `Text2` keeps the previous answer and `doe` shows the error.
    const Lezen lees = knoppen[i].second;
    knop(frame, "Command3_" + std::to_string(i), knoppen[i].first,
         [this, lees](Tolm& de) { Text2->setText(scherm(lees(de).tekst())); });
  }
  knop(frame, "Command3_38", "Helling groep", [](Tolm& de) {
    // the block stays out of Text2; its seventh byte counts the values
    const std::string blok = de.helling_groep().tekst();
    // A block of seven bytes or fewer shows nothing at all. The byte goes through `unsigned char`
    // because a plain `char` may be signed: 0xC8 must count as 200 and not as -56.
    if (blok.size() > 7)
      platform::MsgBox(platform::schermmelding(1020, "Er zijn: %1 waarden in de buffer",
                                               {platform::blanco_teken(static_cast<unsigned char>(blok[6]))}));
  });
  if (soort_ != Soort::brelix)
    knop(frame, "Command3_39", "Helling instant",
         [this](Tolm& de) { Text2->setText(scherm(de.helling_instant().tekst())); });
}

void Tolmvenster::opties_bouwen() {
  Frame_opties = frame_maken("Frame_opties", "Opties");
  for (int i = 0; i < 6; ++i) {
    // Made without a caption; `opties_kiezen` fills in captions and enabled states for each
    // choice, so the same six buttons serve all format commands.
    Option1[i] = new QRadioButton;
    Option1[i]->setObjectName(QString("Option1_%1").arg(i));
    plaatsen(Frame_opties, Option1[i], 2);
  }
  auto* ok = new QPushButton("O.K.");
  ok->setObjectName("Command6");
  connect(ok, &QPushButton::clicked, this, [this] {
    // Starts from -1 so that O.K. with nothing ticked counts as no choice. A disabled option is
    // passed over.
    gekozen_ = -1;
    for (int i = 0; i < 6; ++i)
      if (Option1[i]->isEnabled() && Option1[i]->isChecked()) gekozen_ = i;
    Frame_opties->hide();
    // `keuze_` is set only while `opties_kiezen` waits; quitting that loop lets it return
    // `gekozen_`, which must be set by then.
    if (keuze_) keuze_->quit();
  });
  plaatsen(Frame_opties, ok, 2);
  Frame_opties->hide();
}

int Tolmvenster::opties_kiezen(const std::vector<std::pair<std::string, bool>>& opties) {
  for (int i = 0; i < 6; ++i) {
    // A list may be shorter than six: the buttons left over are blanked and disabled. Entries past
    // the sixth would not be shown.
    const bool bestaat = i < static_cast<int>(opties.size());
    // Qt does not let the ticked button of an exclusive group be unticked, so exclusivity is
    // lifted for a moment. Otherwise the previous format would still be ticked and O.K. would send
    // it again.
    Option1[i]->setAutoExclusive(false);
    Option1[i]->setChecked(false);
    Option1[i]->setAutoExclusive(true);
    Option1[i]->setText(bestaat ? QString::fromStdString(opties[static_cast<std::size_t>(i)].first) : QString());
    Option1[i]->setEnabled(bestaat && opties[static_cast<std::size_t>(i)].second);
  }
  // Clears the previous answer before the wait, so that a loop ended without a choice returns -1.
  gekozen_ = -1;
  Frame_opties->show();
  // the window answers all its events while the choice is open
  QEventLoop lus;
  // Points to a local, so it is valid only during `exec` and must be reset right after it.
  // Otherwise a later O.K. or close would call `quit` on a loop that no longer exists.
  keuze_ = &lus;
  lus.exec();
  keuze_ = nullptr;
  return gekozen_;
}

void Tolmvenster::closeEvent(QCloseEvent* e) {
  // Closing during a choice cancels it: the waiting command gets -1 and sends nothing. Without the
  // `quit`, `opties_kiezen` would go on waiting for an O.K. button that is no longer on screen.
  // The loop returns only after this handler is done, so the base class still handles the event
  // first.
  if (keuze_) {
    gekozen_ = -1;
    keuze_->quit();
  }
  kader::Testvenster::closeEvent(e);
}

}  // namespace tolm
