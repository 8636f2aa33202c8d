#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "drivers/proefstuk/proefstuk.h"
#include "platform/componenten.h"
#include "sim/basis/pty.h"
#include "tools/de_proef/de_proef.h"
#include "platform/apparaatfouten.h"

#include <QCoreApplication>

#include <sstream>

namespace {
struct Uitkomst {
  int code;
  std::string uit, fout;
};

Uitkomst proef_draaien(std::vector<std::string> args, const de_proef::Maker& maker) {
  std::ostringstream uit, fout;
  const int code = de_proef::draaien(args, uit, fout, maker);
  return {code, uit.str(), fout.str()};
}

std::shared_ptr<platform::de_stuurprogramma> standin(int, std::string*) {
  return std::make_shared<proefstuk::clsProefstuk>();
}
}  // namespace

TEST(DeProef, RunsMembersOfTheStandInByName) {
  testsupport::Omgeving o;
  sim::PtyPaar pty;
  const auto u = proef_draaien({"--type", "1", "--poort", pty.pad(), "--meldingen", "afstand=12.5", "afstand",
                        "zettekst_x_y", "1", "2", "A\xC3\xA9", "dataregel_PC_DE_update_foto", "7", "video_record",
                        "afstand2", "wacht", "0.01", "herstart_DE"},
                       standin);
  EXPECT_EQ(u.uit, "12.5\nnummer: foto 7\ntekst: opname\n");
  EXPECT_NE(u.fout.find("afstand2: "), std::string::npos) << u.fout;
  EXPECT_NE(u.fout.find("melding: Herstarten?"), std::string::npos) << u.fout;
  EXPECT_EQ(u.code, 1);  // a call failed
  // the overlay text went out in Windows-1252, the box answered OK (not Yes)
  const std::string gezien = pty.lezen(1000, 300);
  EXPECT_NE(gezien.find("\x02T1,2,A\xE9\x03"), std::string::npos);
  EXPECT_NE(gezien.find("\x02r\x03"), std::string::npos);
}

// A member quoted with its arguments, as a shell user writes it: the last argument takes the rest
// of the words, so an overlay text may hold blanks.
TEST(DeProef, AMemberQuotedWithItsArguments) {
  testsupport::Omgeving o;
  sim::PtyPaar pty;
  const auto u = proef_draaien({"--type", "1", "--poort", pty.pad(), "zettekst_x_y 3 10 abc def", "wacht 0.01",
                        "dataregel_PC_DE_update_foto 7"},
                       standin);
  EXPECT_EQ(u.code, 0) << u.fout;
  EXPECT_EQ(u.uit, "nummer: foto 7\n");
  EXPECT_NE(pty.lezen(1000, 300).find("\x02T3,10,abc def\x03"), std::string::npos);
  // too few words in the quote is still a bad command line
  EXPECT_EQ(proef_draaien({"--type", "1", "--poort", pty.pad(), "zettekst_x_y 3"}, standin).code, 1);
}

TEST(DeProef, PortComponentAndCommandLineFailures) {
  testsupport::Omgeving o;
  auto u = proef_draaien({"--type", "1", "--poort", o.pad("geen_poort"), "afstand"}, standin);
  EXPECT_EQ(u.code, 2);
  EXPECT_NE(u.fout.find(o.pad("geen_poort")), std::string::npos);

  u = proef_draaien({"--type", "12", "--poort", "/dev/null", "afstand"},
            [](int t, std::string* w) { return Module1::data_unit_maken(t, w); });
  EXPECT_EQ(u.code, 3);
  EXPECT_NE(u.fout.find("DE-type 12"), std::string::npos);

  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--type", "1", "--poort", "/dev/null", "vlieg"},
           {"--type", "x", "--poort", "/dev/null"},
           {"--type", "1", "--poort", "/dev/null", "zettekst_x_y", "1"},
           {"--poort", "/dev/null"}}) {
    u = proef_draaien(args, standin);
    EXPECT_EQ(u.code, 1) << args.back();
    EXPECT_NE(u.fout.find("gebruik"), std::string::npos);
  }
}

// The delivered components through the loader: a Vokarel unit on a missing path says why in its
// own words; a Kavu unit on a pseudo-terminal answers a second opening under the switch.
TEST(DeProef, TheDeliveredComponentsOpenAndSpeak) {
  testsupport::Omgeving o;
  platform::componentenmap_instellen(QCoreApplication::applicationDirPath().toStdString());
  const de_proef::Maker laden = [](int t, std::string* w) { return Module1::data_unit_maken(t, w); };
  auto u = proef_draaien({"--type", "1", "--poort", o.pad("geen_poort"), "--meldingen"}, laden);
  EXPECT_EQ(u.code, 2);
  const auto regel = u.fout.substr(0, u.fout.find('\n'));
  EXPECT_EQ(regel.rfind("melding: Fout: " + platform::fouttekst(platform::Fout::ongeldig_poortnummer), 0), 0u) << u.fout;
  EXPECT_NE(regel.find(o.pad("geen_poort")), std::string::npos) << u.fout;

  sim::PtyPaar pty;
  u = proef_draaien({"--type", "3", "--poort", pty.pad(), "--meldingen", "OpenClose", "1"}, laden);
  EXPECT_EQ(u.code, 0) << u.fout;
  EXPECT_NE(u.fout.find("melding: " + kader::tekst::poort_al_open()), std::string::npos) << u.fout;
}
