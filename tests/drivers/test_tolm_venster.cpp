// The test windows of the three Tolm units, offscreen, on a scripted port and a virtual clock:
// every button against the bytes it sends, the controls each window has, and its settings.
#include <gtest/gtest.h>

#include "drivers/dataunit/Brelix/Brelix.h"
#include "drivers/dataunit/Tolm/Tolm.h"
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"
#include "drivers/dataunit/tolm_protocol/forms/tolmvenster.h"
#include "drivers/tolm_proef.h"
#include "platform/settings.h"
#include "platform/apparaatfouten.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using platform::Waarde;
using namespace tolm_proef;

namespace {
// The window each class's component binds it to.
template <class D>
tolm::Venster venster_van() {
  // The choice is made at compile time from the class alone; a class that is neither of the first
  // two gets the Brelix window.
  if constexpr (std::is_same_v<D, tolm_sv::clsTolm_SV>) return kader::venster_tonen<tolm::frm_tolm_SV>;
  else if constexpr (std::is_same_v<D, tolm_variant::clsTolm>) return kader::venster_tonen<tolm::frm_tolm>;
  else return kader::venster_tonen<tolm::frm_brelix>;
}

// A unit on the scripted port together with its open window. The constructor opens the window
// through the unit's own settings call, and the destructor closes it while the unit in the base
// class still exists.
template <class D>
struct Venster : Opstelling<D> {
  QWidget* w = nullptr;
  Venster() : Opstelling<D>(true, venster_van<D>()) { openen(); }
  ~Venster() { sluiten(); }
  void openen() {
    this->de.settings(this->de);
    w = nullptr;
    // settings hands back no window, so it is looked up among the visible top-level ones by its
    // name. With none found w stays null, which the tests check where they depend on it.
    for (auto* t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->objectName().startsWith("frm_")) w = t;
  }
  void sluiten() {
    if (w) w->close();
    // No event loop runs between the steps of a test, so a deletion put off by the close is
    // carried out here. Otherwise the old window could still be around when the next one is looked
    // up. The pointer is cleared because it may now dangle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = nullptr;
  }
  template <class T = QWidget>
  T* c(const QString& naam) const {
    // Gives null when no child has both this name and this type. The tests for missing controls
    // rest on that; elsewhere the result is used unchecked, so the name must exist.
    return w->findChild<T*>(naam);
  }
  void zet(const char* vak, const std::string& tekst) { c<QLineEdit>(vak)->setText(QString::fromStdString(tekst)); }
  // The message boxes shown, without the questions asked.
  std::vector<std::string> meldingen() {
    std::vector<std::string> m;
    for (const auto& g : this->o.dialogs().getoond)
      if (g.soort == "msgbox") m.push_back(g.tekst);
    return m;
  }
  // What a click on `knop` sends.
  std::string klik(const QString& knop) {
    // Emptied first, so the result holds the bytes of this click and nothing from opening or
    // earlier buttons. click() runs the button's handler before it returns.
    this->poort->uitvoer.clear();
    auto* k = c<QPushButton>(knop);
    EXPECT_TRUE(k) << knop.toStdString();
    if (k) k->click();
    return this->poort->uitvoer;
  }
  // Answers the "Opties" frame with option `keuze` (-1: none) once it shows.
  void kies(int keuze) {
    // Must be called before the click that shows the frame: the timer waits for the event loop to
    // run, which happens while that click is being handled. keuze is captured by value because
    // kies has returned by then, and w as context drops the timer if the window goes first.
    QTimer::singleShot(0, w, [this, keuze] {
      if (keuze >= 0) c<QRadioButton>(QString("Option1_%1").arg(keuze))->click();
      c<QPushButton>("Command6")->click();
    });
  }
};

enum class Soort { sv, tolm, brelix };

struct Rij {
  // The default is -2 because -1 already has a meaning for kies: confirm the frame without a
  // choice.
  Rij(std::string k, std::string v, std::string t = {}, int c = -2)
      : knop(std::move(k)), verwacht(std::move(v)), text1(std::move(t)), keuze(c) {}
  std::string knop;
  std::string verwacht;  // the bytes sent
  std::string text1;     // put in Text1 first
  int keuze;             // an "Opties" choice to make, when not -2
};

// A write frame with the data given as byte values. f2(98, {4, 4}) is 02 62 02 02 00 04 04 03:
// code 98, a 2 for writing, two data bytes, their count low byte first, and the closing 03.
std::string f2(int code, std::initializer_list<int> data) { return frame(code, 2, b(data)); }

// Every button of a window with the bytes it sends; Text3 holds 3 and Text4 4.
std::vector<Rij> knoppen(Soort soort) {
  std::vector<Rij> t;
  const bool br = soort == Soort::brelix;
  // The place in this list is the button's index, so the order matters: the last two are 132 for
  // Command1_18 and 131 for Command1_19.
  const int switches[] = {48, 49, 50, 64, 65, 66, 80, 81, 82, 96, 97, 98, 112, 113, 114, 128, 129, 130, 132, 131};
  for (int i = 0; i < 20; ++i) t.push_back({"Command1_" + std::to_string(i), frame(switches[i], 0)});
  // The same button does something else on each unit: a colour as a byte, a colour as a digit in
  // text, or a plain switch without data.
  t.push_back({"Command1_20", soort == Soort::sv ? f2(146, {0}) : soort == Soort::tolm ? frame(145, 2, "1") : frame(133, 0)});
  t.push_back({"Command1_21", frame(134, 0)});
  t.push_back({"Command1_22", frame(135, 0)});
  // On the SV unit a clear is two frames, with the background colour sent ahead of it.
  t.push_back({"Command1_23", (soort == Soort::sv ? f2(146, {0}) : "") + frame(136, 0)});
  // i runs on through the loops below, so a code added or left out shifts the buttons after it: 24
  // to 35 and 36 to 47 for the two runs of twelve, then 48 to 50, 51 to 62 and 63 to 65.
  int i = 24;
  for (int code : {144, 160}) {
    for (int k = 0; k < 12; ++k) t.push_back({"Command1_" + std::to_string(i++), frame(code + k, 0)});
  }
  for (int k = 0; k < 3; ++k) t.push_back({"Command1_" + std::to_string(i++), frame(176 + k, 0)});
  for (int k = 0; k < 12; ++k) t.push_back({"Command1_" + std::to_string(i++), frame(192 + k, 0)});
  for (int k = 0; k < 3; ++k) t.push_back({"Command1_" + std::to_string(i++), frame(208 + k, 0)});

  // Numbers travel as four-byte floats, high byte first: 12.5 is 0x41480000 and 2 is 0x40000000.
  const std::string f125 = b({0x41, 0x48, 0, 0}), f2_0 = b({0x40, 0, 0, 0});
  t.push_back({"Command2_0", br ? "" : frame(48, 2, f125), "12.5"});
  t.push_back({"Command2_1", f2(49, {3}), "", 3});
  t.push_back({"Command2_2", f2(50, {3, 4})});
  t.push_back({"Command2_3", frame(51, 2, f2_0)});  // the input box answers 2
  // The year is split in two bytes, so 2024 becomes 20 and 24.
  t.push_back({"Command2_4", f2(64, {15, 3, 20, 24}), "15-03-2024"});
  t.push_back({"Command2_5", f2(65, {2}), "", 2});
  t.push_back({"Command2_6", f2(66, {3, 4})});
  // With three parts in the text the fourth byte is 0; the four-part text at Command2_20 fills all
  // four.
  t.push_back({"Command2_7", f2(80, {14, 5, 30, 0}), "14:05:30"});
  t.push_back({"Command2_8", f2(81, {1}), "", 1});
  t.push_back({"Command2_9", f2(82, {3, 4})});
  // Text3 and Text4 count from 1 and the frame from 0, so 3 and 4 go out as 2 and 3.
  t.push_back({"Command2_10", f2(98, {2, 3})});
  for (int k = 0; k < 9; ++k) t.push_back({"Command2_" + std::to_string(11 + k), f2(102, {k + 1})});
  t.push_back({"Command2_20", f2(112, {1, 2, 3, 4}), "01:02:03:04"});
  t.push_back({"Command2_21", f2(113, {1}), "", 1});
  t.push_back({"Command2_22", f2(114, {3, 4})});
  for (int r = 1; r <= 4; ++r) t.push_back({"Command2_" + std::to_string(22 + r), frame(144, 2, b({r}) + "abc"), "abc"});
  t.push_back({"Command2_27", frame(160, 2, f125), "12.5"});
  t.push_back({"Command2_28", f2(161, {5}), "", 5});
  t.push_back({"Command2_29", f2(162, {3, 4})});
  t.push_back({"Command2_30", frame(163, 2, f2_0)});
  t.push_back({"Command2_31", frame(208, 2, b({4}) + "abc"), "abc"});
  t.push_back({"Command2_32", f2(224, {7, 0})});
  // This text goes out bare, with no frame around it; the next button puts the cursor frame in
  // front.
  t.push_back({"Command5_0", "abc", "abc"});
  t.push_back({"Command5_1", f2(98, {2, 3}) + "abc", "abc"});

  // The second number is the parameter of the read; -1 stands for a read without one.
  const std::pair<int, int> lezen[] = {{48, -1},  {49, -1},  {50, -1},  {64, -1},  {65, -1},  {80, -1},
                                       {81, -1},  {96, -1},  {112, -1}, {113, -1}, {128, -1}};
  i = 0;
  for (const auto& [code, p] : lezen) {
    const bool geen = br && code == 48;  // no distance from this unit
    t.push_back({"Command3_" + std::to_string(i++), geen ? "" : leesframe(code, p)});
  }
  const auto cijfer = [&](int code, int p) { return br && !(code == 144 && p == 1) ? '0' + p : p; };
  for (int code : {144, 145})
    for (int r = 1; r <= 4; ++r) t.push_back({"Command3_" + std::to_string(i++), leesframe(code, cijfer(code, r))});
  for (int code : {160, 161, 162}) t.push_back({"Command3_" + std::to_string(i++), leesframe(code)});
  for (int code : {177, 178, 179})
    for (int k = 0; k < 4; ++k) t.push_back({"Command3_" + std::to_string(i++), leesframe(code, cijfer(code, k))});
  // The last of these is Command3_38 with code 32, the group read whose message box elke_knop
  // expects. The numbering up to here is 0 to 10, 11 to 18, 19 to 21 and 22 to 33.
  for (int code : {224, 225, 255, 33, 32}) t.push_back({"Command3_" + std::to_string(i++), leesframe(code)});
  if (!br) t.push_back({"Command3_39", leesframe(251)});
  t.push_back({"Command4_1", ""});
  t.push_back({"Command7", ""});
  return t;
}

// Runs the whole table in one window on one open port, so each button also has to work after those
// before it. Closing and reopening the port come last.
template <class D>
void elke_knop(Soort soort) {
  Venster<D> v;
  ASSERT_TRUE(v.w);
  v.poort->elk_antwoord = elk_antwoord();
  v.zet("Text3", "3");
  v.zet("Text4", "4");
  for (const auto& r : knoppen(soort)) {
    // This button closes the port, after which the rest of the table would send nothing. It gets
    // its own check after the loop.
    if (r.knop == "Command4_1") continue;
    v.zet("Text1", r.text1);
    if (r.keuze != -2) v.kies(r.keuze);
    // Set anew each round and not added to, so an answer that a button did not ask for never
    // reaches a later one.
    v.o.dialogs().invoer = {"2"};
    EXPECT_EQ(v.klik(QString::fromStdString(r.knop)), r.verwacht) << r.knop;
  }
  // no button failed: the one box is the group read's count of the values the unit answered
  EXPECT_EQ(v.meldingen(), std::vector<std::string>{"Er zijn:  0 waarden in de buffer"});
  EXPECT_EQ(v.klik("Command4_1"), "");
  EXPECT_FALSE(v.poort->PortOpen());
  // reopened from the window on the port number in Text6
  v.zet("Text6", "2");
  v.klik("Command4_0");
  EXPECT_TRUE(v.poort->PortOpen());
  EXPECT_EQ(v.poort->CommPort(), 2);
  // klik emptied the output before the click, so these are the bytes of opening alone: cursor
  // position and background colour for the SV unit, nothing for the other two.
  EXPECT_EQ(v.poort->uitvoer, soort == Soort::sv ? f2(98, {4, 4}) + f2(146, {0}) : "");
}
}  // namespace

TEST(TolmTestvenster, EveryButtonOfEachWindowSendsItsFrame) {
  elke_knop<tolm_sv::clsTolm_SV>(Soort::sv);
  elke_knop<tolm_variant::clsTolm>(Soort::tolm);
  elke_knop<brelix::clsBrelix>(Soort::brelix);
}

TEST(TolmTestvenster, EachWindowHasItsOwnControls) {
  {
    Venster<tolm_sv::clsTolm_SV> v;
    EXPECT_EQ(v.w->objectName(), "frm_tolm_SV");
    // c is called without a type here, so a control of whatever kind counts as long as the name
    // fits.
    for (const char* naam : {"optSourceType_0", "optSourceType_1", "Command1_67", "Text5", "Text7", "Text8", "Text9",
                             "Command3_39", "Command8"})
      EXPECT_TRUE(v.c(naam)) << naam;
    EXPECT_EQ(v.c<QPushButton>("Command1_20")->text(), "Achtergrond txt");
    EXPECT_EQ(v.w->windowTitle(), "  ");
    EXPECT_FALSE(v.w->windowFlags() & Qt::WindowCloseButtonHint);
  }
  {
    // The blocks close each window before the next one opens; openen would otherwise see two
    // visible windows and could keep the wrong one.
    Venster<tolm_variant::clsTolm> v;
    EXPECT_EQ(v.w->objectName(), "frm_tolm");
    for (const char* naam : {"optSourceType_0", "optSourceType_1", "Command1_67", "Text7", "Text8", "Text9"})
      EXPECT_FALSE(v.c(naam)) << naam;
    EXPECT_TRUE(v.c("Command1_66"));
    EXPECT_TRUE(v.c("Command3_39"));
  }
  Venster<brelix::clsBrelix> v;
  EXPECT_EQ(v.w->objectName(), "frm_brelix");
  for (const char* naam : {"optSourceType_0", "Command1_67", "Text5", "Text9", "Command3_39"})
    EXPECT_FALSE(v.c(naam)) << naam;
  EXPECT_EQ(v.c<QPushButton>("Command1_20")->text(), "Overlay zw/w/zw wissrl");
  EXPECT_EQ(v.c<QPushButton>("Command3_38")->text(), "Helling groep");
}

TEST(TolmTestvenster, TheSvWindowKeepsItsTwoSettingsAndTheOthersNone) {
  {
    Venster<tolm_sv::clsTolm_SV> v;
    EXPECT_EQ(v.c<QLineEdit>("Text5")->text(), "0");
    EXPECT_TRUE(v.c<QRadioButton>("optSourceType_0")->isChecked());
    v.zet("Text5", "3");
    EXPECT_EQ(v.klik("Command1_20"), f2(146, {3}));
    EXPECT_EQ(v.klik("Command1_23"), f2(146, {3}) + frame(136, 0));  // the next clear sends 3 again
    v.c<QRadioButton>("optSourceType_1")->click();
    v.c<QPushButton>("Command8")->click();
    // The old window is deleted here and v.w must not be used until openen has found the new one.
    // What the new window shows can then come from the settings only.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    v.openen();
    ASSERT_TRUE(v.w);
    EXPECT_EQ(v.c<QLineEdit>("Text5")->text(), "3");
    EXPECT_TRUE(v.c<QRadioButton>("optSourceType_1")->isChecked());
    // from now on the instant inclination is converted
    v.poort->antwoorden = {ACK + vier_f(100.f)};
    v.klik("Command3_39");
    EXPECT_EQ(v.c<QLineEdit>("Text2")->text(), "44.999999999997");
  }
  // The block above left colour 3 stored. It is removed so that the last check of this test can
  // tell that the Tolm window stores none: GetSetting then gives back its default, "leeg".
  platform::DeleteSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVAchtergrondkleur");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVSource", "7");
  {
    Venster<tolm_sv::clsTolm_SV> v;  // a stored type other than 0 or 1 reads as degrees
    EXPECT_TRUE(v.c<QRadioButton>("optSourceType_0")->isChecked());
  }
  Venster<tolm_variant::clsTolm> v;
  EXPECT_EQ(v.c<QLineEdit>("Text5")->text(), "1");
  v.zet("Text5", "4");
  EXPECT_EQ(v.klik("Command1_20"), frame(145, 2, "4"));
  // Colour 4 was just sent, yet the clear goes out alone, unlike on the SV window.
  EXPECT_EQ(v.klik("Command1_23"), frame(136, 0));
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "SoortTolmSVAchtergrondkleur", "leeg"), "leeg");
}

TEST(TolmTestvenster, ChoicesInputsAndFailures) {
  Venster<tolm_sv::clsTolm_SV> v;
  v.kies(3);
  EXPECT_EQ(v.klik("Command2_1"), f2(49, {3}));  // "0.0"
  EXPECT_EQ(v.c<QRadioButton>("Option1_3")->text(), "0.0");
  v.kies(-1);
  EXPECT_EQ(v.klik("Command2_1"), "");  // "O.K." without a choice
  v.kies(4);
  EXPECT_EQ(v.klik("Command2_8"), "");  // a disabled option is no choice
  EXPECT_FALSE(v.c<QWidget>("Frame_opties")->isVisible());

  v.zet("Text1", "blijft");
  // An empty answer to the input box counts as no answer: nothing is sent and Text1 keeps its
  // text. A real answer is sent and also put in Text1.
  v.o.dialogs().invoer = {""};
  EXPECT_EQ(v.klik("Command2_30"), "");
  EXPECT_EQ(v.c<QLineEdit>("Text1")->text(), "blijft");
  v.o.dialogs().invoer = {"2"};
  v.klik("Command2_30");
  EXPECT_EQ(v.c<QLineEdit>("Text1")->text(), "2");

  v.zet("Text1", "Put 4");
  v.zet("Text3", "1");
  v.zet("Text4", "25");
  EXPECT_EQ(v.klik("Command5_1"), frame(144, 2, "\x04Put 4" + std::string(45, ' ')));

  // a failing member shows its description; the window stays
  v.zet("Text6", "1,5");
  EXPECT_EQ(v.klik("Command4_0"), "");
  v.zet("Text1", "morgen");
  EXPECT_EQ(v.klik("Command2_4"), "");
  v.zet("Text3", "300");
  EXPECT_EQ(v.klik("Command2_2"), "");
  const auto m = v.meldingen();
  // Exactly three boxes also shows that the steps before the failures gave no message.
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NE(m[0].find(platform::fouttekst(platform::Fout::type_onjuist)), std::string::npos);
  EXPECT_NE(m[1].find(platform::fouttekst(platform::Fout::ongeldige_aanroep)), std::string::npos);
  EXPECT_NE(m[2].find(platform::fouttekst(platform::Fout::ongeldige_aanroep)), std::string::npos);
  EXPECT_TRUE(v.w->isVisible());

  // "Helling groep" counts the values of the block and leaves Text2 alone
  v.o.dialogs().getoond.clear();
  v.zet("Text2", "vorig");
  // The block starts with the six bytes of the read frame itself; the byte after them, 12, is the
  // count in the message.
  v.poort->antwoorden = {ACK + b({2, 32, 1, 0, 0, 3, 12, 0, 1})};
  v.klik("Command3_38");
  EXPECT_EQ(v.meldingen(), std::vector<std::string>{"Er zijn:  12 waarden in de buffer"});
  EXPECT_EQ(v.c<QLineEdit>("Text2")->text(), "vorig");
}

TEST(TolmTestvenster, SettingsBindsTheOneWindowToTheObjectPassed) {
  Venster<tolm_variant::clsTolm> v;
  QWidget* eerste = v.w;
  // Declared after v and so destroyed before it, while the window belongs to v. It gets the same
  // window function, which is why its settings call takes over the open window.
  tolm_variant::clsTolm ander(v.klok, venster_van<tolm_variant::clsTolm>());
  auto poort2 = std::make_shared<proef::ScriptedPoort>(v.klok);
  ander.ComObject(poort2);
  bool open = true;
  ander.OpenClose(open);
  ander.settings(ander);
  // The pointer is looked for among the top-level windows and not followed, so the check holds
  // even if the window had been replaced.
  EXPECT_EQ(QApplication::topLevelWidgets().count(eerste), 1);
  v.klik("Command1_3");
  EXPECT_EQ(poort2->uitvoer, frame(64, 0));
  EXPECT_EQ(v.poort->uitvoer, "");
  // A unit of another class is refused by this window with a type error.
  brelix::clsBrelix brelix;
  EXPECT_NE(testsupport::foutmelding([&] { ander.settings(brelix); }).find(platform::fouttekst(platform::Fout::type_onjuist)), std::string::npos);
  // Without this the window would stay bound to ander, which is gone by the time v's destructor
  // closes it.
  v.de.settings(v.de);  // bound back before the other object goes
}
