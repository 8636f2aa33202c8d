// The eight data-unit classes outside the Tolm family, each loaded through the component loader
// for its type: their frame rows on the scripted port and on a pseudo-terminal, and the two
// settings two of them read.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "drivers/dataunit/Vyn1214/Vyn1214.h"
#include "drivers/dataunit/Zandrift/Zandrift.h"
#include "drivers/proefpoort.h"
#include "platform/locale.h"
#include "platform/settings.h"
#include "sim/basis/pty.h"
#include "platform/apparaatfouten.h"

#include <QLocale>

using platform::de_stuurprogramma;

namespace {
// One row per data-unit type, holding what the tests below expect of it. The settings and
// handshaking fields are what the class hands to the port object; pty is what the terminal reports
// back, the line settings followed by a blank and the handshaking number, so type 5 with
// "9600,n,8,2" and 1 reads "9600,n,8,2 1". Type 3 sets an upper-case parity letter that reads back
// in lower case.
struct Klassenrij {
  int type;
  const char* settings;
  int handshaking;
  bool vokarel;    // "Fout: " and the description when opening fails
  bool comobject;  // `ComObject` get, and its let reads `PortOpen`
  const char* pty; // the slave's settings after opening
};

const std::vector<Klassenrij>& klassen() {
  static const std::vector<Klassenrij> t = {
      {3, "4800,O,8,1", 0, false, false, "4800,o,8,1 0"},      // clsKavu
      {9, "19200,o,8,1", 0, false, false, "19200,o,8,1 0"},    // clsede7
      {5, "9600,n,8,2", 1, false, true, "9600,n,8,2 1"},       // clsVyn
      {7, "19200,n,8,1", 0, false, true, "19200,n,8,1 0"},     // clsDumo_nieuw
      {6, "38400,n,8,1", 0, false, true, "38400,n,8,1 0"},     // clsDumo_nieuwer
      {2, "9600,n,8,1", 0, false, true, "9600,n,8,1 0"},       // clsZandrift
      {1, "19200,n,8,1", 2, true, true, "19200,n,8,1 2"},      // clsVokarel
      {14, "19200,n,8,1", 2, true, true, "19200,n,8,1 2"},     // clsVokarelZOR10
  };
  return t;
}

// Makes a unit through the loader, after the component location is set. A failure is recorded here
// with the loader's reason, but the pointer is still returned, so each caller asserts it before
// use.
std::shared_ptr<de_stuurprogramma> laden(int type) {
  proef::componenten_naast_de_tests();
  std::string waarom;
  auto de = Module1::data_unit_maken(type, &waarom);
  EXPECT_TRUE(de) << waarom;
  return de;
}
}  // namespace

// Each row gets its own environment, unit and port, so the counts of messages and openings start
// at zero for every type. Within a row the steps build on each other: the port state and the
// message switch carry over from one block to the next.
TEST(Klassen, FrameRowsOnTheScriptedPort) {
  for (const auto& k : klassen()) {
    SCOPED_TRACE("type " + std::to_string(k.type));
    testsupport::Omgeving o;
    auto de = laden(k.type);
    ASSERT_TRUE(de);
    auto poort = std::make_shared<proef::ScriptedPoort>();
    de->ComObject(poort);
    de->Poort_nummer(2);
    // The by-value parameter gives OpenClose a fresh named bool for each call.
    auto openclose = [&](bool w) { de->OpenClose(w); };

    // closing a closed port touches nothing; every opening sets the line, closing never
    openclose(false);
    openclose(true);
    // The port is already open here, so this call opens nothing. Of the five calls only the second
    // and the last really open, hence the two entries in each list and the count of 2.
    openclose(true);
    openclose(false);
    openclose(true);
    EXPECT_EQ(poort->settings_gezet, (std::vector<std::string>{k.settings, k.settings}));
    EXPECT_EQ(poort->handshakes_gezet, (std::vector<int>{k.handshaking, k.handshaking}));
    EXPECT_EQ(poort->openingen, 2);
    EXPECT_TRUE(o.dialogs().getoond.empty());  // messages only under the switch

    // The last call above left the port open. The number must stay 2, since the error texts
    // further down name COM2.
    de->Poort_nummer(3);  // while open: ignored
    EXPECT_EQ(de->Poort_nummer(), 2);

    // With the switch on, the port still open gives the first message at the next opening. The
    // refused close gives the second and leaves the port open, the close after it succeeds
    // silently, the one on a closed port gives the third, and the opening without a device the
    // fourth.
    de->meldingen();
    openclose(true);
    poort->sluiten_faalt = true;
    openclose(false);
    EXPECT_TRUE(poort->PortOpen());
    poort->sluiten_faalt = false;
    openclose(false);
    openclose(false);
    poort->apparaat_ontbreekt = true;
    openclose(true);
    EXPECT_FALSE(poort->PortOpen());
    const std::string ontbreekt = "Invalid port number: COM2 (/dev/ontbreekt)";
    EXPECT_EQ(o.dialogs().teksten(),
              (std::vector<std::string>{kader::tekst::poort_al_open(), "Device I/O error: COM2", kader::tekst::poort_al_dicht(),
                                        k.vokarel ? "Fout: " + ontbreekt : platform::fouttekst(platform::Fout::ongeldig_poortnummer)}));
    // twice: the switch stays on; once more: off
    de->meldingen();
    de->meldingen();
    openclose(false);
    // Four messages from before plus one for closing a closed port.
    EXPECT_EQ(o.dialogs().getoond.size(), 5u);
    de->meldingen();
    openclose(false);
    EXPECT_EQ(o.dialogs().getoond.size(), 5u);

    // the port object read back only in the six, and a let without one
    if (k.comobject) {
      EXPECT_EQ(de->ComObject(), poort);
      // These classes use the new port object inside the let itself, so a null one fails there.
      // The other two accept it and fail only at the next OpenClose.
      EXPECT_NE(testsupport::foutmelding([&] { de->ComObject(nullptr); }).find("ComObject"), std::string::npos);
    } else {
      EXPECT_NE(testsupport::foutmelding([&] { de->ComObject(); }).find("ComObject"), std::string::npos);
      EXPECT_EQ(testsupport::foutmelding([&] { de->ComObject(nullptr); }), "");
      EXPECT_NE(testsupport::foutmelding([&] { openclose(true); }).find("OpenClose"), std::string::npos);
    }
  }
}

// The error text must contain the name of the member that was called, both for reading the port
// number and for opening.
TEST(Klassen, AMemberBeforeThePortObjectFailsNamingIt) {
  testsupport::Omgeving o;
  for (const auto& k : klassen()) {
    auto de = laden(k.type);
    ASSERT_TRUE(de);
    EXPECT_NE(testsupport::foutmelding([&] { de->Poort_nummer(); }).find("Poort_nummer"), std::string::npos);
    bool open = true;
    EXPECT_NE(testsupport::foutmelding([&] { de->OpenClose(open); }).find("OpenClose"), std::string::npos);
  }
}

TEST(Klassen, EachComponentOpensItsLineOnAPseudoTerminal) {
  for (const auto& k : klassen()) {
    SCOPED_TRACE("type " + std::to_string(k.type));
    testsupport::Omgeving o;
    sim::PtyPaar pty;
    // COM4 is mapped to the terminal's path before the unit opens it.
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM4", pty.pad());
    auto de = laden(k.type);
    ASSERT_TRUE(de);
    de->ComObject(std::make_shared<platform::CommPoort>());
    de->Poort_nummer(4);
    bool open = true;
    de->OpenClose(open);
    // Read while the port is still open, before the close below.
    EXPECT_EQ(pty.lijninstelling(), k.pty);
    open = false;
    de->OpenClose(open);
  }
}

TEST(Klassen, AMissingPortStaysClosedWithoutAnError) {
  testsupport::Omgeving o;
  platform::SaveSetting("Kartodeel_EN", "Poorten", "COM4", o.pad("ontbreekt"));
  // One type from each message style: 3 shows the fixed text, 1 shows "Fout: " with the
  // description. The loop order decides which text comes first in the list checked below.
  for (int type : {3, 1}) {
    auto de = laden(type);
    ASSERT_TRUE(de);
    auto poort = std::make_shared<platform::CommPoort>();
    de->ComObject(poort);
    de->Poort_nummer(4);
    de->meldingen();
    bool open = true;
    EXPECT_EQ(testsupport::foutmelding([&] { de->OpenClose(open); }), "");
    EXPECT_FALSE(poort->PortOpen());
  }
  const auto& t = o.dialogs().teksten();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], platform::fouttekst(platform::Fout::ongeldig_poortnummer));
  EXPECT_EQ(t[1].rfind("Fout: ", 0), 0u);
  EXPECT_NE(t[1].find(o.pad("ontbreekt")), std::string::npos);
}

// The Vyn unit's pacing is read at every OpenClose, also one that only finds the port closed.
TEST(Klassen, VynReadsItsDelayAtEveryOpenClose) {
  // An absent, empty or unreadable text gives 0.2, surrounding blanks are ignored, and a negative
  // value becomes 0. Comma and point are both read under either decimal sign, so "0,5" and "0.5"
  // each give 0.5.
  const std::vector<std::pair<std::optional<std::string>, double>> gevallen = {
      {std::nullopt, 0.2}, {"0,5", 0.5}, {"0.5", 0.5}, {"", 0.2}, {"abc", 0.2}, {" 1,25 ", 1.25}, {"-0.3", 0}};
  for (const char* decimaal : {",", "."}) {
    testsupport::Omgeving o;
    platform::locale_decimaalteken_instellen([decimaal] { return std::string(decimaal); });
    // One object goes through all the rows, so a new value can only come from reading the setting
    // again. The empty text after 0.5 also shows that the default returns instead of the previous
    // delay.
    vyn::clsVyn de;
    de.ComObject(std::make_shared<proef::ScriptedPoort>());
    for (const auto& [tekst, verwacht] : gevallen) {
      if (tekst)
        platform::SaveSetting("Kartodeel_EN", "frm_waar_data", "Vertraging_DE", *tekst);
      else
        platform::DeleteSetting("Kartodeel_EN", "frm_waar_data", "Vertraging_DE");
      bool dicht = false;  // only kader::tekst::poort_al_dicht()
      de.OpenClose(dicht);
      EXPECT_DOUBLE_EQ(de.vertraging(), verwacht) << tekst.value_or("(absent)") << " " << decimaal;
    }
  }
}

TEST(Klassen, ZandriftReadsItsReplyWaitWhenMade) {
  // The default here is 0.15, for an absent, empty or unreadable text. With the comma as decimal
  // sign, "0.3" is still read as 0.3.
  const std::vector<std::pair<std::optional<std::string>, double>> gevallen = {
      {std::nullopt, 0.15}, {"0,3", 0.3}, {"0.3", 0.3}, {"", 0.15}, {"x", 0.15}};
  testsupport::Omgeving o;
  platform::locale_decimaalteken_instellen([] { return std::string(","); });
  for (const auto& [tekst, verwacht] : gevallen) {
    if (tekst)
      platform::SaveSetting("Kartodel", "Zandrift", "Overwacht", *tekst);
    else
      platform::DeleteSetting("Kartodel", "Zandrift", "Overwacht");
    // Made anew for each row, after the setting is in place, because the wait is taken up at
    // construction.
    zandrift::clsZandrift de;
    EXPECT_DOUBLE_EQ(de.overwacht(), verwacht) << tekst.value_or("(absent)");
  }
}
