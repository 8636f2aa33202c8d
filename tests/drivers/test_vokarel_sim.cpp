// The loaded Vokarel components against the simulated units on a pseudo-terminal: distance,
// inclination, texts on the unit's screen, the recorder behind the unit, silence and chatter, the
// program's start with the recorder through the unit, and the two test windows.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "core/apparaten.h"
#include "core/module1.h"
#include "drivers/dataunit/vokarel_protocol/vokarel.h"
#include "drivers/simulatie.h"
#include "inspection/hardware_instellingen.h"
#include "inspection/werkfunctie.h"
#include "platform/componenten.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "records/editorstaat.h"
#include "sim/basis/simulator.h"
#include "sim/vokarel/vokarel_sim.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using platform::Waarde;
using Recorder = sim::VokarelProtocol::Recorder;

using proef::met;
using proef::ms_sinds;
using proef::wacht_tot;

namespace {
// One flag picks both sides: unit number 14 with zor10 set, 1 without, and the same flag goes on
// to the simulation base, so driver and simulated unit cannot differ in type. The start test
// passes laden as false and brings the unit up through Programmastart instead.
struct VokarelSimulatie : proef::Simulatie<sim::VokarelProtocol> {
  explicit VokarelSimulatie(bool zor10, const sim::Opties& opties = {}, bool laden = true)
      : proef::Simulatie<sim::VokarelProtocol>(zor10 ? 14 : 1, opties, laden, {}, zor10) {}
};
}  // namespace

// Both unit types run through the same steps. Readings come back as fixed-width text: 12.34 reads
// as +0012.340 and -2.3 as -02.3.
TEST(VokarelSimulator, DistanceInclinationPresetAndTexts) {
  for (bool zor10 : {false, true}) {
    VokarelSimulatie s(zor10, met(12.34, -2.3));
    EXPECT_TRUE(s.poort->PortOpen());
    EXPECT_EQ(s.poort->Settings(), "19200,n,8,1");
    EXPECT_EQ(s.poort->Handshaking(), 2);
    EXPECT_EQ(s.de->afstand().tekst(), "+0012.340") << zor10;
    EXPECT_EQ(s.de->helling_instant().tekst(), "-02.3") << zor10;
    // The preset is text with a decimal comma. The next reading must be +0007.500, so the comma
    // has to count as the decimal sign and the preset replaces the 12.34 the simulation began
    // with.
    Waarde preset("7,5");
    s.de->afstand(preset);
    EXPECT_EQ(s.de->afstand().tekst(), "+0007.500") << zor10;

    // Columns and rows count from 1. With x 3 and y 2, row 2 starts with two blanks, then AB in
    // columns 3 and 4, and column 5 stays blank.
    Waarde x(3), y(2), tekst("AB");
    s.de->zettekst_x_y(x, y, tekst);
    // \xE9 is one byte and takes one column, so the five characters compared further down are
    // these four and the blank after them.
    Waarde x2(1), y2(zor10 ? 10 : 24), tekst2("Caf\xE9");
    s.de->zettekst_x_y(x2, y2, tekst2);
    // the unit takes the bytes a moment after the driver wrote them
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.schermregel(2).substr(0, 5) == "  AB "; })) << zor10;
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.schermregel(zor10 ? 10 : 24).substr(0, 5) == "Caf\xE9 "; })) << zor10;
    s.de->schermwissen();
    EXPECT_TRUE(wacht_tot([&] { return s.protocol.schermregel(2).substr(0, 5) == "     "; })) << zor10;
  }
}

TEST(VokarelSimulator, TheRecorderThroughTheUnit) {
  VokarelSimulatie s(false);
  // The recorder interface is reached by a cast from the data unit's own driver: one object serves
  // both roles, and the calls on vid and de below act on the same unit.
  auto* vid = dynamic_cast<platform::videorecorder_stuurprogramma*>(s.de.get());
  ASSERT_TRUE(vid);
  // a text with the play and record bytes' letters starts nothing
  Waarde x(1), y(1), tekst("\xC0 \xC7");
  s.de->zettekst_x_y(x, y, tekst);
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.schermregel(1).substr(0, 3) == "A C"; }));
  // A recorder that already stands stopped passes this at once, so the check only means something
  // after the wait above has seen the text arrive.
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.recorder() == Recorder::gestopt; }));

  auto* de = dynamic_cast<vokarel::Vokarel*>(s.de.get());
  ASSERT_TRUE(de);
  // Gives the counter a known start for the comparison further down. The short form 0:0:5 is read
  // back padded, as 00:00:05.
  Waarde stand("0:0:5");
  de->Video_Tellerstand(stand);
  EXPECT_EQ(vid->Video_Tellerstand().tekst(), "00:00:05");
  Waarde t;
  vid->video_record(t);
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.recorder() == Recorder::opnemen; }));
  // Comparing as text works because each part of the counter is padded to two digits: 00:00:06
  // sorts after 00:00:05. The recorder must be recording by now, which the wait above ensures.
  EXPECT_TRUE(wacht_tot([&] { return vid->Video_Tellerstand().tekst() > "00:00:05"; }));
  vid->video_Pause(t);
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.recorder() == Recorder::pauze; }));
  vid->video_stop(t);
  EXPECT_TRUE(wacht_tot([&] { return s.protocol.recorder() == Recorder::gestopt; }));
  // Only the first 16 characters are compared, exactly the length of the expected text; what
  // follows in the status is left open.
  EXPECT_EQ(de->DE_status().tekst().substr(0, 16), "VOKAREL VCR STOP");
}

TEST(VokarelSimulator, SilentAndChatteringUnitsEndWithinTheWait) {
  for (bool zor10 : {false, true}) {
    // The expected wait in milliseconds differs by unit type. The silent read must last at least
    // this long, as a shorter one would have given up early, and na_de_wacht sets the upper bound.
    const int wacht = zor10 ? 300 : 30;
    {
      // The third argument of met makes the unit silent, the fourth, used further down, makes it
      // chatter. The inner block ends this simulation before the second one is built.
      VokarelSimulatie s(zor10, met(1, 0, true));
      const auto begin = std::chrono::steady_clock::now();
      EXPECT_EQ(s.de->afstand().tekst(), "-999");
      const auto duur = ms_sinds(begin);
      EXPECT_GE(duur, wacht);
      EXPECT_LT(duur, proef::na_de_wacht(wacht));
    }
    // a chattering unit: whatever the read makes of it, it ends within the wait
    VokarelSimulatie s(zor10, met(1, 0, false, true));
    // Two reads are timed together, so the bound is built on twice the wait: 600 ms for ZOR10, 60
    // ms otherwise. There is no lower bound, since incoming bytes may end a read early.
    const auto begin = std::chrono::steady_clock::now();
    s.de->afstand();
    s.de->helling_instant();
    EXPECT_LT(ms_sinds(begin), proef::na_de_wacht(2 * wacht));
  }
}

// The program's start with data unit 1 and recorder 6: the one object stops the recorder and
// reads its counter.
TEST(VokarelSimulator, TheStartDrivesTheRecorderThroughTheUnit) {
  VokarelSimulatie s(false, met(3.5), false);
  auto& st = Module1::state();
  // Type and port must be in the shared state before Programmastart is built; the open flags
  // checked afterwards are read from that same state.
  st.video_type = 6;
  st.video_poort = 1;
  proef::Programmastart start(s.o, 1);
  EXPECT_TRUE(st.de_poort_open);
  EXPECT_TRUE(st.video_poort_open);
  // The two pointers have different interface types, so both are cast to Component before they are
  // compared. Equality means the start made one object for both roles.
  const auto& a = Module1::apparaten();
  EXPECT_EQ(std::dynamic_pointer_cast<platform::Component>(a.objvid),
            std::dynamic_pointer_cast<platform::Component>(a.objde));
  // Gathers all bytes since the start, because each call of nemen yields only the new ones. Pieces
  // are joined with a blank, so a sequence split over two polls, such as "C5 03" and "30 05", is
  // still found as "C5 03 30 05".
  std::string ontvangen;
  auto ontvangen_bevat = [&](const std::string& hex) {
    return wacht_tot([&] {
      const std::string nieuw = s.nemen();
      ontvangen += (ontvangen.empty() || nieuw.empty() ? "" : " ") + nieuw;
      return ontvangen.find(hex) != std::string::npos;
    });
  };
  EXPECT_TRUE(ontvangen_bevat("C5 03 30 05")) << ontvangen;
  // Not polled for: these bytes must already be among those gathered when the sequence above was
  // found.
  EXPECT_NE(ontvangen.find("03 30 01"), std::string::npos) << ontvangen;
  EXPECT_EQ(records::staat().videotellerstand, "00:00:00");

  // "Bediening videorecorder" opens the unit's window on the same object
  const auto getoond = s.o.dialogs().getoond.size();
  Inspectie::bediening_tonen(Inspectie::Bediening::videorecorder);
  QWidget* w = testsupport::zichtbaar_venster("frm_vokarel");
  ASSERT_TRUE(w);
  w->findChild<QPushButton*>("Command1_43")->click();
  // The gathered text still holds the bytes of the start, so this asks for the button's C5
  // directly after 03 30 05, with nothing sent in between by opening the window.
  EXPECT_TRUE(ontvangen_bevat("C5 03 30 05 C5")) << ontvangen;
  // An unchanged count means neither the opening nor the click showed a message. The text after <<
  // is evaluated only on failure, so back() is not called on an empty list when the check passes.
  EXPECT_EQ(s.o.dialogs().getoond.size(), getoond) << s.o.dialogs().teksten().back();
  w->close();
  // Carries out postponed deletions now, while the simulation and the driver behind the window
  // still exist.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// Gives null when no visible window has this name; the button test uses that to see that the
// window has closed.
QWidget* vokarel_venster(const char* naam) { return testsupport::zichtbaar_venster(naam); }

// One row of a button table. Rows are pressed in table order, and an empty bytes field means the
// click must send nothing.
struct VokarelKnop {
  const char* naam;
  const char* bytes;  // what reaches the unit, as hex
};

// Presses every button of the window in turn and compares what reached the unit; a button the
// table does not know is a button nobody checked.
void elke_knop(VokarelSimulatie& s, QWidget* w, const std::vector<VokarelKnop>& knoppen) {
  for (auto* k : w->findChildren<QPushButton*>()) {
    const auto naam = k->objectName().toStdString();
    EXPECT_TRUE(std::any_of(knoppen.begin(), knoppen.end(), [&](const VokarelKnop& r) { return naam == r.naam; })) << naam;
  }
  // Drops whatever opening the window sent, so that the first button is compared with its own
  // bytes only.
  s.nemen();
  for (const auto& r : knoppen) {
    auto* k = w->findChild<QPushButton*>(r.naam);
    ASSERT_TRUE(k) << r.naam;
    // Both boxes are filled again before every click, because a button may change them: Command5,
    // for one, empties Text3.
    w->findChild<QLineEdit*>("Text3")->setText("AB");
    w->findChild<QLineEdit*>("Text2")->setText("1:2:3");
    k->click();
    EXPECT_EQ(s.nemen(r.bytes), r.bytes) << r.naam;
  }
}

void typen(QWidget* vak, const QString& tekst) {
  for (const QChar c : tekst) {
    // The key code is 0 and the character travels only as the event's text. sendEvent handles the
    // event before it returns, so a local event object is enough.
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(vak, &e);
  }
}
}  // namespace

TEST(VokarelTestvenster, EveryButtonOfTheVokarelWindow) {
  // Order matters: Command3 closes the window and must stay last. Text2 with 1:2:3 goes out padded
  // as 01:02:03, hence 30 31 3A 30 32 3A 30 33 after 03 BA.
  const std::vector<VokarelKnop> knoppen = {
      {"Command1_0", "08"},        {"Command1_1", "09"},        {"Command1_2", "05"},
      {"Command1_3", "07"},        {"Command1_4", "CE"},        {"Command1_5", "CF"},
      {"Command1_6", "D0"},        {"Command1_7", "D1"},        {"Command1_8", "CC"},
      {"Command1_9", "1C"},        {"Command1_10", "13"},       {"Command1_11", "0B"},
      {"Command1_12", "0C"},       {"Command1_13", "0E"},       {"Command1_14", "12"},
      {"Command1_15", "15"},       {"Command1_16", "16 50"},    {"Command1_17", "16 51"},
      {"Command1_18", "16 54"},    {"Command1_19", "03 30 01"}, {"Command1_20", ""},  // "AB" is no number
      {"Command1_21", "10"},       {"Command1_22", "D4"},       {"Command1_23", "D5"},
      {"Command1_24", "01"},       {"Command1_25", "D8"},       {"Command1_26", "D9"},
      {"Command1_27", "D4"},       {"Command1_28", "DB"},       {"Command1_29", "DC"},
      {"Command1_30", "16 56"},    {"Command1_31", "16 57"},    {"Command1_32", "03 01 01"},
      {"Command1_33", "16 59"},    {"Command1_34", "03 30 05"}, {"Command1_35", "03 BA 30 31 3A 30 32 3A 30 33"},
      {"Command1_36", "C0"},       {"Command1_37", "C1"},       {"Command1_38", "16 53 06 04"},
      {"Command1_39", "C2"},       {"Command1_40", "C2"},       {"Command1_41", "C3"},
      {"Command1_42", "C4"},       {"Command1_43", "C5"},       {"Command1_44", "C6"},
      {"Command1_45", "C7"},       {"Command1_46", "C9"},       {"Command1_47", "03 60 01"},
      {"Command1_48", "03 61 01"}, {"Command1_49", "03 10 01"}, {"Command1_50", "03 11 01"},
      {"Command1_51", ""},         {"Command1_52", "41 42"},    {"Command1_53", "16 53 06 04 41 42"},
      {"Command5", ""},            {"Command4_1", ""},          {"Command4_0", ""},
      {"Command3", ""},
  };
  VokarelSimulatie s(false, met(3.25));
  s.de->settings(*s.de);
  QWidget* w = vokarel_venster("frm_vokarel");
  ASSERT_TRUE(w);
  // Text4 and Text7 give the text position, which is sent counting from 0: 7 and 5 become the 06
  // 04 in the rows of Command1_38 and Command1_53.
  w->findChild<QLineEdit*>("Text4")->setText("5");
  w->findChild<QLineEdit*>("Text7")->setText("7");
  // the message switch is pressed once in the table: the refused preset of "AB" shows its error
  elke_knop(s, w, knoppen);
  // Closing the test window must leave the driver's port open.
  EXPECT_TRUE(s.poort->PortOpen());
  EXPECT_FALSE(vokarel_venster("frm_vokarel"));
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(VokarelTestvenster, EveryButtonOfTheOsdWindow) {
  // The same box contents are framed differently here: the positioned text starts with 03 00
  // instead of 16 53, followed by the same 06 04 41 42.
  const std::vector<VokarelKnop> knoppen = {
      {"Command1_0", "13"},        {"Command1_1", "14"},     {"Command1_2", "11"},     {"Command1_3", "12"},
      {"Command1_4", "1A"},        {"Command1_5", "16"},     {"Command1_6", "15"},     {"Command1_7", "C3"},
      {"Command1_9", "19"},        {"Command1_10", ""},      {"Command1_11", "02"},    {"Command1_12", "01"},
      {"Command1_13", "1F"},       {"Command1_14", "C4"},    {"Command1_15", "06"},    {"Command1_19", "05"},
      {"Command1_20", ""},         {"Command1_21", "0C"},    {"Command1_23", "D5"},    {"Command1_25", "07"},
      {"Command1_27", "D6"},       {"Command1_28", "C1"},    {"Command1_29", "C2"},    {"Command1_30", "1B"},
      {"Command1_31", "1C"},       {"Command1_32", "04"},    {"Command1_33", "0A"},    {"Command1_38", ""},
      {"Command1_49", "03 C7 01"}, {"Command1_50", ""},      {"Command1_51", ""},      {"Command1_52", "41 42"},
      {"Command1_53", "03 00 06 04 41 42"},                  {"Command5", ""},         {"Command7", "07"},
      {"Command4_1", ""},          {"Command4_0", ""},       {"Command3", ""},
  };
  VokarelSimulatie s(true, met(3.25));
  s.de->settings(*s.de);
  QWidget* w = vokarel_venster("frm_vokarelZOR10");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Vokarel OSD1.0");
  w->findChild<QLineEdit*>("Text4")->setText("5");
  w->findChild<QLineEdit*>("Text7")->setText("7");
  elke_knop(s, w, knoppen);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(VokarelTestvenster, DirectTypingOwnCommandAndCounter) {
  for (bool zor10 : {false, true}) {
    VokarelSimulatie s(zor10, met(1));
    s.de->settings(*s.de);
    QWidget* w = vokarel_venster(zor10 ? "frm_vokarelZOR10" : "frm_vokarel");
    ASSERT_TRUE(w);
    auto* text3 = w->findChild<QLineEdit*>("Text3");
    // the mode off: typing only edits the box
    text3->setText("");
    typen(text3, "AB");
    EXPECT_EQ(text3->text(), "AB");
    EXPECT_EQ(s.nemen(), "");
    // Switches direct typing on and empties the box. From here each typed character goes straight
    // to the unit, A as 41 and B as 42, and the box stays empty.
    w->findChild<QPushButton*>("Command5")->click();
    EXPECT_EQ(text3->text(), "");
    typen(text3, "AB");
    EXPECT_EQ(s.nemen("41 42"), "41 42");
    EXPECT_EQ(text3->text(), "");
    if (zor10) {
      auto* text9 = w->findChild<QLineEdit*>("Text9");
      // Text8 holds the command byte in &H notation, so &H07 goes out as 07. The click empties
      // Text9 but leaves Text8 ready for another press.
      EXPECT_EQ(w->findChild<QLineEdit*>("Text8")->text(), "&H07");
      text9->setText("x");
      w->findChild<QPushButton*>("Command7")->click();
      EXPECT_EQ(s.nemen("07"), "07");
      EXPECT_EQ(text9->text(), "");
      EXPECT_EQ(w->findChild<QLineEdit*>("Text8")->text(), "&H07");
    } else {
      // the counter is set from the answer box, not the command box
      w->findChild<QLineEdit*>("Text2")->setText("1:2:3");
      // Deliberately different from Text2: had this box been used, the digits sent would be 30 34,
      // 30 35 and 30 36.
      text3->setText("4:5:6");
      w->findChild<QPushButton*>("Command1_35")->click();
      EXPECT_EQ(s.nemen("03 BA 30 31 3A 30 32 3A 30 33"), "03 BA 30 31 3A 30 32 3A 30 33");
    }
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
