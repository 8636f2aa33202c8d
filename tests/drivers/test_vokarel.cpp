// The two Vokarel drivers on the scripted port and the virtual clock: the reply wait and what is
// dropped of a reply, positions and overlay text, the command table of each unit, the recorder's
// keys and counter, distance and inclination.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "drivers/dataunit/Vokarel/Vokarel.h"
#include "drivers/dataunit/Vokarel_ZOR10/Vokarel_ZOR10.h"
#include "drivers/proefpoort.h"
#include "platform/locale.h"
#include "sim/basis/simulator.h"

#include <functional>
#include <initializer_list>
#include <optional>

using platform::Waarde;
using vokarel::Vokarel;

namespace {
// Builds command bytes from plain numbers. A literal such as "\xBA" followed by "01:02:03" would
// not do, because a hex escape takes in the hex digits after it; the numbers also allow codes
// above 127 and a zero byte.
std::string vokarel_b(std::initializer_list<int> v) {
  std::string s;
  for (int x : v) s.push_back(static_cast<char>(x));
  return s;
}

// Keeps one entry per write instead of joining the bytes, so a comparison also fails when a driver
// splits a command over two writes or merges two into one.
std::vector<std::string> hex(const std::vector<std::string>& schrijfacties) {
  std::vector<std::string> h;
  for (const auto& s : schrijfacties) h.push_back(sim::hex(s));
  return h;
}

// A driver of either unit on a scripted port, opened, with the opening's writes cleared.
struct VokarelOpstelling {
  // The order of these members matters: the port is built from the clock, so the clock has to be
  // declared first. Members are destroyed in reverse order, so the driver goes before the port and
  // the clock.
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>(klok);
  std::unique_ptr<Vokarel> de;
  // The zor10 flag picks the driver class, and both are then used through the common base. With
  // open false the port is handed over but not opened, which differs from a driver that never got
  // a port. The message switch is touched only after the opening.
  explicit VokarelOpstelling(bool zor10, bool meldingen = false, bool open = true) {
    if (zor10)
      de = std::make_unique<vokarel::clsVokarelZOR10>(std::function<void(platform::Component&)>{}, klok);
    else
      de = std::make_unique<vokarel::clsVokarel>(std::function<void(platform::Component&)>{}, klok);
    de->ComObject(poort);
    bool b = open;
    if (open) de->OpenClose(b);
    if (meldingen) de->meldingen();
  }
  // Takes the recorded writes and leaves the list empty, so each call gives only what was sent
  // since the previous one. A second call right after a check therefore finds nothing unless
  // something new was sent.
  std::vector<std::string> writes() { return hex(std::exchange(poort->schrijfacties, {})); }
  std::vector<std::string> meldingen() { return o.dialogs().teksten(); }
};
}  // namespace

// Replies: complete at the command's length + the reply length - 1 bytes within the wait, the
// leading bytes dropped, more bytes returned too, a late or short reply "error" (or "-999").
TEST(Vokarel, RepliesCompleteWithinTheWaitOrFail) {
  // One exchange: the reply the port gives and after how long, then the value expected back, the
  // one command expected on the wire as hex, and the message boxes.
  struct Geval {
    const char* wat;
    bool zor10;
    std::function<Waarde(Vokarel&)> lees;
    std::string antwoord;
    int na_ms;
    bool meldingen;
    std::string uitkomst;
    std::string bevel;
    std::vector<std::string> melding;
  };
  // Lambdas rather than member pointers, since afstand and Video_Tellerstand also have a form that
  // takes a value and sets it; the empty argument list picks the reading form.
  auto afstand = [](Vokarel& d) { return d.afstand(); };
  auto status = [](Vokarel& d) { return d.DE_status(); };
  auto teller = [](Vokarel& d) { return d.Video_Tellerstand(); };
  auto helling = [](Vokarel& d) { return d.helling_instant(); };
  // Thirty bytes of status. The plain unit's command is 03 01 01, so it waits for 3 + 30 - 1 = 32
  // bytes, the first two being the echo 01 01. The OSD unit sends the single byte 04 and needs 1 +
  // 30 - 1 = 30, with no echo to drop.
  const std::string s30(30, 'S');
  // The lengths follow from the command sent, not from the unit alone. Distance on the plain unit
  // needs 3 + 9 - 1 = 11 bytes, on the OSD unit 1 + 9 - 1 = 9. Inclination is 03 30 07 on both, so
  // 3 + 5 - 1 = 7 bytes are needed and the OSD unit's bare "+01.5" is too short. In the message
  // text the 9 is the reply length and the last number is the count of bytes that came.
  const std::vector<Geval> gevallen = {
      {"afstand 11 bytes", false, afstand, "\x30\x01+0012.340", 0, false, "+0012.340", "03 30 01", {}},
      // the value has its own form: what follows it is no part of it
      {"afstand 12 bytes", false, afstand, "\x30\x01+0012.3405", 0, false, "+0012.340", "03 30 01", {}},
      // a reply without the command's echo, or of another form, belongs to no request of this one
      {"afstand without its echo", false, afstand, "\x30\x07+0012.340", 0, false, "-999", "03 30 01", {}},
      {"afstand no number", false, afstand, "\x30\x01+0012,340", 0, false, "-999", "03 30 01", {}},
      {"OSD afstand 9 bytes", true, afstand, "+0012.340", 0, false, "+0012.340", "05", {}},
      {"afstand in time", false, afstand, "\x30\x01+0012.340", 29, false, "+0012.340", "03 30 01", {}},
      {"afstand late", false, afstand, "\x30\x01+0012.340", 40, false, "-999", "03 30 01", {}},
      {"OSD afstand in time", true, afstand, "+0012.340", 290, false, "+0012.340", "05", {}},
      {"OSD afstand late", true, afstand, "+0012.340", 320, false, "-999", "05", {}},
      {"afstand short, messages on", false, afstand, "ab+", 0, true, "-999", "03 30 01", {kader::tekst::antwoord_te_kort() + " (9: ) 3"}},
      {"afstand silent", false, afstand, "", 0, true, "-999", "03 30 01", {kader::tekst::antwoord_te_kort() + " (9: ) 0"}},
      {"status 32", false, status, "\x01\x01" + s30, 0, false, s30, "03 01 01", {}},
      {"status of another command", false, status, "xy" + s30, 0, false, "error", "03 01 01", {}},
      {"OSD status 30", true, status, s30, 0, false, s30, "04", {}},
      {"status short", false, status, s30, 0, false, "error", "03 01 01", {}},
      {"counter 10", false, teller, "\x30\x05" "01:02:03", 0, false, "01:02:03", "03 30 05", {}},
      {"counter silent", false, teller, "", 0, false, "-999", "03 30 05", {}},
      {"OSD counter 10", true, teller, "\x30\x05" "01:02:03", 0, false, "01:02:03", "03 30 05", {}},
      {"inclination 7", false, helling, "\x30\x07+01.5", 0, false, "+01.5", "03 30 07", {}},
      {"OSD inclination short", true, helling, "+01.5", 0, false, "-999", "03 30 07", {}},
  };
  for (const auto& g : gevallen) {
    VokarelOpstelling s(g.zor10, g.meldingen);
    // These three bytes would show up if they were kept: the silent case expects a count of 0 in
    // its message, not 3.
    s.poort->invoer = "old";  // an earlier reply is thrown away first
    // For a silent unit nothing is queued at all, which is not the same as queueing an empty
    // reply.
    if (!g.antwoord.empty()) s.poort->antwoorden = {g.antwoord};
    s.poort->antwoord_na_ms = g.na_ms;
    const auto begin = s.klok.nu;
    EXPECT_EQ(g.lees(*s.de).tekst(), g.uitkomst) << g.wat;
    EXPECT_EQ(s.writes(), std::vector<std::string>{g.bevel}) << g.wat;
    EXPECT_EQ(s.meldingen(), g.melding) << g.wat;
    // Time is read from the virtual clock, so the limit is exact and the test does not really
    // wait. It holds for failed reads too: the wait gives up at about 30 on the plain unit and 300
    // on the OSD unit, which the cases at 29 and 40, and at 290 and 320, enclose from both sides.
    EXPECT_LE(s.klok.nu - begin, g.zor10 ? 301 : 31) << g.wat;
  }
}

// A closed port sends nothing and leaves the reply variable; an unset port is an error.
TEST(Vokarel, AClosedPortSendsNothing) {
  for (bool zor10 : {false, true}) {
    // The port is set but stays closed. The reads below then give an empty text, not the "-999" of
    // a reply that failed to come.
    VokarelOpstelling s(zor10, false, false);
    Waarde t("vorig");
    s.de->voeruit1(t);
    EXPECT_EQ(t.tekst(), "vorig");
    EXPECT_EQ(s.de->afstand().tekst(), "");
    EXPECT_EQ(s.de->helling_instant().tekst(), "");
    EXPECT_EQ(s.de->Video_Tellerstand().tekst(), "");
    // Unlike voeruit1, which leaves its variable as it was, a recorder key blanks its argument
    // even though nothing was sent.
    Waarde k("x");
    s.de->video_stop(k);
    EXPECT_EQ(k.tekst(), "");
    // Checked once at the end, so it covers the calls above together.
    EXPECT_TRUE(s.poort->schrijfacties.empty());
  }
  // This driver never gets a ComObject. The error has to name voeruit1, the shared exchange,
  // although the call was made through afstand.
  vokarel::clsVokarel los;
  EXPECT_NE(testsupport::foutmelding([&] { los.afstand(); }).find("voeruit1"), std::string::npos);
}

// Every member of the command table on each unit: its bytes in one write, or the error of a
// member the unit lacks.
TEST(Vokarel, TheCommandTableOfEachUnit) {
  using Lid = std::function<void(Vokarel&)>;
  // The expected bytes have three states: no value means an error that names the member, an empty
  // string means the call succeeds and sends nothing, and anything else is the one write in hex.
  struct Geval {
    const char* lid;
    Lid doe;
    std::optional<std::string> vokarel, osd;  // none: the unit lacks the member
  };
  // Wraps the recorder keys, which take a variable by reference, into the form the table holds. It
  // also checks that the "x" put in comes back as an empty text, the port having no reply
  // scripted.
  auto toets = [](void (Vokarel::*lid)(Waarde&)) {
    return Lid([lid](Vokarel& d) {
      Waarde t("x");
      (d.*lid)(t);
      EXPECT_EQ(t.tekst(), "");
    });
  };
  const std::nullopt_t geen = std::nullopt;
  // The first column is more than a label: for a member the unit lacks, that exact name must occur
  // in the error text. Codes are not unique within a unit, so a byte alone does not tell the
  // member: on the OSD unit C4 is sent by both herstart_DE and video_fastforward.
  const std::vector<Geval> gevallen = {
      {"Wissel_in_2_bevelcodes", &Vokarel::Wissel_in_2_bevelcodes, "16", "16"},
      {"Wissel_in_3_bevelcodes", &Vokarel::Wissel_in_3_bevelcodes, "03", "03"},
      {"regel_wissen", &Vokarel::regel_wissen, "0B", "02"},
      {"Tekstkleur_wissel", &Vokarel::Tekstkleur_wissel, "01", "01"},
      {"Helppagina", &Vokarel::Helppagina, "D4", "D6"},
      {"cursor_omhoog", &Vokarel::cursor_omhoog, "05", "11"},
      {"cursor_omlaag", &Vokarel::cursor_omlaag, "07", "12"},
      {"cursor_links", &Vokarel::cursor_links, "08", "13"},
      {"cursor_rechts", &Vokarel::cursor_rechts, "09", "14"},
      {"cursor_wissel", &Vokarel::cursor_wissel, "1C", "19"},
      {"cursor_knipperen_wissel", &Vokarel::cursor_knipperen_wissel, "13", geen},
      {"cursor_tab", &Vokarel::cursor_tab, "CC", "CC"},
      {"cursor_home", &Vokarel::cursor_home, "CE", geen},
      {"cursor_end", &Vokarel::cursor_end, "CF", "16"},
      {"cursor_beginregel", &Vokarel::cursor_beginregel, "D0", "15"},
      {"cursor_einderegel", &Vokarel::cursor_einderegel, "D1", geen},
      {"cursor_aan", &Vokarel::cursor_aan, "03 60 01", geen},
      {"cursor_uit", &Vokarel::cursor_uit, "03 61 01", geen},
      {"overlay_toggle", &Vokarel::overlay_toggle, "0E", "1F"},
      {"statusregel1_wissel", &Vokarel::statusregel1_wissel, "15", "06"},
      {"statusregel2_wissel", &Vokarel::statusregel2_wissel, "16 50", "16 50"},
      {"statusregel3_wissel", &Vokarel::statusregel3_wissel, "16 51", "16 51"},
      {"statusregel4_wissel", &Vokarel::statusregel4_wissel, "16 54", "16 54"},
      {"datum_wissel", &Vokarel::datum_wissel, "16 56", "1B"},
      {"tijd_wissel", &Vokarel::tijd_wissel, "16 57", "1C"},
      {"afstand_wissel", &Vokarel::afstand_wissel, "16 59", "0A"},
      {"Afstand_aan_uit", &Vokarel::Afstand_aan_uit, geen, "1A"},
      {"teller1_op_0", &Vokarel::teller1_op_0, "10", "0C"},
      {"herstart_DE", &Vokarel::herstart_DE, "12", "C4"},
      {"achtergrondkleur_toggle", &Vokarel::achtergrondkleur_toggle, "D8", "07"},
      {"contrast_omhoog", &Vokarel::contrast_omhoog, "03 10 01", "03 C7 01"},
      {"contrast_omlaag", &Vokarel::contrast_omlaag, "03 11 01", ""},  // the OSD unit: nothing
      {"DE_ID", &Vokarel::DE_ID, "D5", "D5"},
      {"dialogbox_afstand", &Vokarel::dialogbox_afstand, "DB", "C1"},
      {"dialogbox_datum", &Vokarel::dialogbox_datum, "DC", "C2"},
      {"dialogbox_tijd", &Vokarel::dialogbox_tijd, geen, "C3"},
      {"data_dump", [](Vokarel& d) { d.data_dump(); }, "D4", "D4"},
      {"software_versie", [](Vokarel& d) { d.software_versie(); }, "D9", "D9"},
      {"video_play", toets(&Vokarel::video_play), "C0", "C0"},
      {"video_play_achteruit", toets(&Vokarel::video_play_achteruit), "C1", "C1"},
      {"video_Pause", toets(&Vokarel::video_Pause), "C2", "C2"},
      {"video_Rec_Pause", toets(&Vokarel::video_Rec_Pause), "C2", "C2"},
      {"video_rewind", toets(&Vokarel::video_rewind), "C3", "C3"},
      {"video_fastforward", toets(&Vokarel::video_fastforward), "C4", "C4"},
      {"video_stop", toets(&Vokarel::video_stop), "C5", "C5"},
      {"video_eject", toets(&Vokarel::video_eject), "C6", "C6"},
      {"video_record", toets(&Vokarel::video_record), "C7", "C7"},
      {"video_counterReset", toets(&Vokarel::video_counterReset), "C9", "C9"},
  };
  for (bool zor10 : {false, true}) {
    for (const auto& g : gevallen) {
      // A fresh driver for each member, so that no state set by one command can change the bytes
      // of the next.
      VokarelOpstelling s(zor10);
      const auto& verwacht = zor10 ? g.osd : g.vokarel;
      const std::string fout = testsupport::foutmelding([&] { g.doe(*s.de); });
      // Tests for a missing value, not for an empty string. The OSD unit's contrast_omlaag holds
      // "" and so goes on to the checks below, where it must give no error and no write.
      if (!verwacht) {
        EXPECT_NE(fout.find(g.lid), std::string::npos) << g.lid << " " << zor10;
        EXPECT_TRUE(s.writes().empty()) << g.lid;
        continue;
      }
      EXPECT_EQ(fout, "") << g.lid;
      // The expected list has a single entry, so a two-byte command such as 16 50 must go out as
      // one write.
      EXPECT_EQ(s.writes(), verwacht->empty() ? std::vector<std::string>{} : std::vector<std::string>{*verwacht})
          << g.lid << " " << zor10;
    }
  }
}

// The reads that take what the port holds at once: a reply that is there is returned, a later one
// is lost to the next exchange.
TEST(Vokarel, DataDumpAndVersionReadAtOnce) {
  VokarelOpstelling s(false);
  // The first reply serves the version read. The second is delayed by 5, which is well inside the
  // wait that afstand allows, yet data_dump returns empty because it does not wait.
  s.poort->antwoorden = {"V2.1", "DUMP"};
  EXPECT_EQ(s.de->software_versie().tekst(), "V2.1");
  s.poort->antwoord_na_ms = 5;
  EXPECT_EQ(s.de->data_dump().tekst(), "");
}

// Callers count from 1, the units from 0, and the row is sent before the column. On the plain unit
// (40, 24) becomes 16 53, then 24 - 1 = 17 hex and 40 - 1 = 27 hex. On the OSD unit (27, 10)
// becomes 03 00 09 1A.
TEST(Vokarel, PositionsOfBothGrids) {
  struct Geval {
    bool zor10;
    Waarde x, y;
    std::string bytes;    // the position command, none when refused
    std::string melding;  // under the message switch
  };
  const std::vector<Geval> gevallen = {
      {false, 40, 24, "16 53 17 27", ""},
      {false, 1, 1, "16 53 00 00", ""},
      {false, Waarde("12"), Waarde("3"), "16 53 02 0B", ""},
      {false, 41, 5, "", "X: (1-40):  41"},
      {false, 0, 5, "", "X: (1-40):  0"},
      {false, 5, 0, "", "Y: (1-24):  0"},
      {false, 5, 25, "", "Y: (1-24):  25"},
      {true, 27, 10, "03 00 09 1A", ""},
      {true, 1, 1, "03 00 00 00", ""},
      {true, 0, 5, "", "X: (0-23/27):  0"},
      {true, 28, 5, "", "X: (0-23/27):  28"},
      {true, 5, 0, "", "Y: (0-10/9):  0"},
      {true, 5, 11, "", "Y: (0-10/9):  11"},
  };
  // Each position is tried twice on separate drivers: first with messages on through
  // Cursor_positie, then with messages off through zettekst_x_y.
  for (const auto& g : gevallen) {
    const std::string wat = g.x.tekst() + "," + g.y.tekst() + (g.zor10 ? " OSD" : "");
    {
      VokarelOpstelling s(g.zor10, true);
      Waarde x = g.x, y = g.y;
      s.de->Cursor_positie(x, y);
      // A position outside the grid raises no error: it is refused with nothing sent, and only the
      // message tells of it.
      EXPECT_EQ(s.writes(), g.bytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{g.bytes}) << wat;
      EXPECT_EQ(s.meldingen(), g.melding.empty() ? std::vector<std::string>{} : std::vector<std::string>{g.melding}) << wat;
    }
    // the text follows the position after the pause, or is not written at all
    VokarelOpstelling s(g.zor10);
    Waarde x = g.x, y = g.y, t("AB");
    const auto begin = s.klok.nu;
    s.de->zettekst_x_y(x, y, t);
    // Stays empty for a refused position, so the check below also proves that the text was held
    // back and not written wherever the cursor happened to be.
    std::vector<std::string> verwacht;
    if (!g.bytes.empty()) {
      // The plain unit gets the text in one write, the OSD unit one write for each character.
      verwacht = g.zor10 ? std::vector<std::string>{g.bytes, "41", "42"} : std::vector<std::string>{g.bytes, "41 42"};
      EXPECT_GE(s.klok.nu - begin, g.zor10 ? 100 : 10) << wat;
    }
    EXPECT_EQ(s.writes(), verwacht) << wat;
  }
  // Text that is not a number is treated differently from a number out of range: it raises an
  // error that names the member, again before anything is sent.
  VokarelOpstelling s(false);
  Waarde x("links"), y(3);
  EXPECT_NE(testsupport::foutmelding([&] { s.de->Cursor_positie(x, y); }).find("Cursor_positie"), std::string::npos);
  EXPECT_TRUE(s.writes().empty());
}

// Overlay text never carries a command: control bytes and the command range 192-220 go as plain
// capitals or blanks, the length kept.
TEST(Vokarel, OverlayTextWritesAndCarriesNoCommand) {
  struct Geval {
    std::string in, uit;
  };
  // The letters in the range lose their accent: C0 (192) becomes A and D1 (209) becomes N. D7
  // (215) is no letter and becomes a blank, as does the carriage return. BF (191) and DD (221) lie
  // just outside the range and pass unchanged, like E9 (233).
  const std::vector<Geval> gevallen = {
      {"Caf\xE9 \xC0", "Caf\xE9 A"},
      {"\xC7\xD4\xDC\xC9\xD1", "COUEN"},
      {"a\xD7" "b\rc", "a b c"},
      {"\xDD\xBF\xFF", "\xDD\xBF\xFF"},
  };
  // Compared as hex so that a failure shows the bytes, which may not be printable.
  for (const auto& g : gevallen) EXPECT_EQ(sim::hex(vokarel::overlaytekst(g.in)), sim::hex(g.uit)) << g.in;

  VokarelOpstelling v(false);
  Waarde t("Caf\xE9 \xC0");
  EXPECT_EQ(v.de->ZetTekst(t), 0);
  EXPECT_EQ(v.writes(), std::vector<std::string>{sim::hex("Caf\xE9 A")});
  EXPECT_EQ(t.tekst(), "");  // replaced by what the port held
  Waarde leeg("");
  v.de->ZetTekst(leeg);
  // On the plain unit an empty text still makes one write, of no bytes, which is not the same as
  // no write. The OSD unit writes per character and so makes none for an empty text, as checked
  // below.
  EXPECT_EQ(v.poort->schrijfacties, std::vector<std::string>{""});

  VokarelOpstelling z(true);
  Waarde ab("A\xC0");
  z.de->ZetTekst(ab);
  EXPECT_EQ(z.writes(), (std::vector<std::string>{"41", "41"}));
  // The OSD unit leaves the caller's variable alone: it holds the text as given, not the converted
  // "AA" that was sent, whereas the plain unit overwrites it.
  EXPECT_EQ(ab.tekst(), "A\xC0");
  Waarde niets("");
  z.de->ZetTekst(niets);
  EXPECT_TRUE(z.writes().empty());
}

TEST(Vokarel, ColoursAndClearing) {
  for (bool zor10 : {false, true}) {
    VokarelOpstelling s(zor10);
    // The two arguments go out as the last two bytes in the order given. 255 is the highest value
    // that fits in a byte; 256 must be refused before anything is written, not cut down to 0.
    s.de->ZetKleur(1, 255);
    EXPECT_EQ(s.writes(), std::vector<std::string>{"03 1D 01 FF"});
    EXPECT_NE(testsupport::foutmelding([&] { s.de->ZetKleur(256, 0); }), "");
    EXPECT_TRUE(s.writes().empty());
    auto begin = s.klok.nu;
    s.de->schermwissen();
    EXPECT_EQ(s.writes(), std::vector<std::string>{zor10 ? "01" : "0C"});
    EXPECT_GE(s.klok.nu - begin, zor10 ? 100 : 10);
    // The start is read again, so the second pause is measured by itself and cannot be covered by
    // the first.
    begin = s.klok.nu;
    s.de->SchermWissen_totaal();
    EXPECT_EQ(s.writes(), std::vector<std::string>{"0C"});
    EXPECT_GE(s.klok.nu - begin, zor10 ? 100 : 10);
  }
}

TEST(Vokarel, OwnCommandCodeOfTheOsdUnit) {
  struct Geval {
    const char* tekst;
    std::string bytes;  // empty: an error, nothing sent
  };
  // The code is read as decimal, or as hex after &H, and blanks around it are ignored: " 200 "
  // gives C8, since 12 * 16 + 8 = 200. FF is the top of the range, so 256 fails, as do an empty
  // text and &H with no hex digit after it.
  for (const Geval& g : {Geval{"&H07", "07"}, Geval{"7", "07"}, Geval{" 200 ", "C8"}, Geval{"&HFF", "FF"},
                         Geval{"256", ""}, Geval{"x", ""}, Geval{"&HZ", ""}, Geval{"", ""}}) {
    VokarelOpstelling s(true);
    Waarde t(g.tekst);
    const std::string fout = testsupport::foutmelding([&] { s.de->Geef_commando(t); });
    if (g.bytes.empty()) {
      EXPECT_NE(fout, "") << g.tekst;
      EXPECT_TRUE(s.writes().empty()) << g.tekst;
    } else {
      EXPECT_EQ(s.writes(), std::vector<std::string>{g.bytes}) << g.tekst;
      // After a successful send the variable is blanked, so a caller that wants to repeat the
      // command has to fill it again.
      EXPECT_EQ(t.tekst(), "") << g.tekst;
    }
  }
  VokarelOpstelling v(false);
  Waarde t("7");
  EXPECT_NE(testsupport::foutmelding([&] { v.de->Geef_commando(t); }).find("Geef_commando"), std::string::npos);
}

TEST(Vokarel, TapeCounterSet) {
  struct Geval {
    const char* waarde;
    std::string bytes;  // empty: an error, nothing sent
    bool aanvulling;    // the completion message
  };
  // The command is 03 BA followed by the time as text. Parts are padded to two digits and missing
  // seconds become 00, so "1:2:3" goes out as 01:02:03 and "23:59" as 23:59:00, both with a
  // message. A time already complete gives none. An hour of 24 or a fourth part is an error.
  for (const Geval& g : {Geval{"1:2:3", vokarel_b({3, 186}) + "01:02:03", true}, Geval{"01:02:03", vokarel_b({3, 186}) + "01:02:03", false},
                         Geval{"23:59", vokarel_b({3, 186}) + "23:59:00", true}, Geval{"abc", "", false},
                         Geval{"24:00:00", "", false}, Geval{"1:2:3:4", "", false}, Geval{"", "", false}}) {
    VokarelOpstelling s(false, true);
    Waarde w(g.waarde);
    const std::string fout = testsupport::foutmelding([&] { s.de->Video_Tellerstand(w); });
    if (g.bytes.empty()) {
      EXPECT_NE(fout, "") << g.waarde;
      EXPECT_TRUE(s.writes().empty()) << g.waarde;
      continue;
    }
    EXPECT_EQ(s.writes(), std::vector<std::string>{sim::hex(g.bytes)}) << g.waarde;
    EXPECT_EQ(s.meldingen(), g.aanvulling ? std::vector<std::string>{"hh:mm:ss\n" + kader::tekst::aangevuld_met_nullen()} : std::vector<std::string>{})
        << g.waarde;
    EXPECT_EQ(w.tekst(), "");
  }
}

// The preset: "." whatever the locale, a comma read as the point, the sign and digits whole.
TEST(Vokarel, DistancePreset) {
  struct Geval {
    Waarde waarde;
    const char* uit;  // empty: an error, nothing sent
  };
  // The form is a sign, at least four digits, the point and three decimals. A larger number widens
  // it, so 12345.6 gives +12345.600 and loses no digit. The sign follows the rounded value:
  // -0.0001 rounds to zero and is sent with a plus.
  const std::vector<Geval> gevallen = {
      {Waarde("12,5"), "+0012.500"}, {Waarde(12.5), "+0012.500"},     {Waarde("12.5"), "+0012.500"},
      {Waarde(-12.5), "-0012.500"},  {Waarde(12345.6), "+12345.600"}, {Waarde(0.0004), "+0000.000"},
      {Waarde(-0.0001), "+0000.000"}, {Waarde("abc"), ""},            {Waarde(""), ""},
  };
  for (const char* decimaal : {",", "."}) {
    for (bool zor10 : {false, true}) {
      for (const auto& g : gevallen) {
        VokarelOpstelling s(zor10);
        // Set anew for each driver and before the member runs. The same bytes are expected with
        // either sign, so neither the reading of "12,5" nor the writing of the point may depend on
        // it.
        platform::locale_decimaalteken_instellen([decimaal] { return std::string(decimaal); });
        Waarde w = g.waarde;
        const std::string fout = testsupport::foutmelding([&] { s.de->afstand(w); });
        if (std::string(g.uit).empty()) {
          EXPECT_NE(fout, "") << g.waarde.tekst();
          EXPECT_TRUE(s.writes().empty()) << g.waarde.tekst();
          continue;
        }
        // Only the command differs between the units, 03 01 on the OSD unit and 03 B1 on the plain
        // one; the text of the value is the same.
        EXPECT_EQ(s.writes(), std::vector<std::string>{sim::hex((zor10 ? vokarel_b({3, 1}) : vokarel_b({3, 177})) + g.uit)})
            << g.waarde.tekst() << " " << decimaal;
      }
    }
  }
}

TEST(Vokarel, MembersThatDoNothing) {
  VokarelOpstelling s(false);
  EXPECT_TRUE(s.de->helling_groep().is_leeg());
  Waarde g(3);
  s.de->helling_groep(g);
  Waarde x(1), y(2), t("blijft");
  s.de->afstand_positie(x, y);
  s.de->Video_Status(t);
  EXPECT_EQ(t.tekst(), "blijft");
  // One check after the calls above: none of them may have sent anything, the setter forms
  // included.
  EXPECT_TRUE(s.writes().empty());
  // the recorder's member set of the same object
  auto* recorder = dynamic_cast<platform::videorecorder_stuurprogramma*>(s.de.get());
  // Stops the test here when the cast gives null, since the pointer is used below.
  ASSERT_TRUE(recorder);
  s.poort->antwoorden = {"\x30\x05" "00:00:07"};
  EXPECT_EQ(recorder->Video_Tellerstand().tekst(), "00:00:07");
  Waarde k;
  recorder->video_stop(k);
  // The calls through the recorder interface must reach the same port as those through Vokarel, in
  // the order made.
  EXPECT_EQ(s.writes(), (std::vector<std::string>{"03 30 05", "C5"}));
  VokarelOpstelling z(true);
  // The OSD unit does not offer the recorder interface, although its video members do send their
  // codes when called through Vokarel. Code that looks for a recorder by this cast will not find
  // one here.
  EXPECT_FALSE(dynamic_cast<platform::videorecorder_stuurprogramma*>(z.de.get()));
}
