#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/vensters.h"
#include "drivers/proefpoort.h"
#include "drivers/dataunit/kader/forms/testvenster.h"
#include "drivers/proefstuk/proefstuk.h"
#include "platform/apparaatfouten.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

using platform::Apparaatfout;
using proefstuk::clsProefstuk;

namespace {
struct KaderOpstelling {
  testsupport::Omgeving o;
  proef::VirtueleKlok klok;
  std::shared_ptr<proef::ScriptedPoort> poort = std::make_shared<proef::ScriptedPoort>(klok);
  clsProefstuk de{klok};
  KaderOpstelling() {
    de.ComObject(poort);
    de.Poort_nummer(2);
  }
  void openclose(bool open) { de.OpenClose(open); }
};

}  // namespace

TEST(Kader, OpeningTwiceOpensOnceAndSpeaksOnlyUnderTheMessageSwitch) {
  KaderOpstelling s;
  EXPECT_FALSE(s.de.meldingen_aan());
  s.openclose(true);
  s.openclose(true);
  EXPECT_EQ(s.poort->openingen, 1);
  EXPECT_TRUE(s.o.dialogs().getoond.empty());

  s.de.meldingen();
  s.openclose(true);
  s.openclose(false);
  s.openclose(false);
  EXPECT_EQ(s.o.dialogs().teksten(), (std::vector<std::string>{kader::tekst::poort_al_open(), kader::tekst::poort_al_dicht()}));
  s.de.meldingen();
  EXPECT_FALSE(s.de.meldingen_aan());
}

TEST(Kader, LineSettingsOnEveryOpeningAndNeverOnClosing) {
  KaderOpstelling s;
  s.poort->Settings("4800,O,8,1");  // already what the row sets: set again all the same
  s.poort->settings_gezet.clear();
  s.openclose(false);  // already closed: nothing set
  s.openclose(true);
  s.openclose(false);
  s.openclose(true);
  EXPECT_EQ(s.poort->settings_gezet, (std::vector<std::string>{"4800,O,8,1", "4800,O,8,1"}));
  EXPECT_EQ(s.poort->handshakes_gezet, (std::vector<int>{0, 0}));
}

TEST(Kader, PortNumberStaysWhileOpen) {
  KaderOpstelling s;
  s.openclose(true);
  s.de.Poort_nummer(3);
  EXPECT_EQ(s.de.Poort_nummer(), 2);
  EXPECT_TRUE(s.o.dialogs().getoond.empty());
  s.openclose(false);
  s.de.Poort_nummer(3);
  EXPECT_EQ(s.de.Poort_nummer(), 3);
}

TEST(Kader, AMissingDeviceIsTrappedAndShownOnlyUnderTheSwitch) {
  KaderOpstelling s;
  s.poort->apparaat_ontbreekt = true;
  s.openclose(true);
  EXPECT_FALSE(s.poort->PortOpen());
  EXPECT_TRUE(s.o.dialogs().getoond.empty());
  s.de.meldingen();
  s.openclose(true);
  EXPECT_FALSE(s.poort->PortOpen());
  EXPECT_EQ(s.o.dialogs().teksten(), std::vector<std::string>{platform::fouttekst(platform::Fout::ongeldig_poortnummer)});
}

TEST(Kader, AMemberBeforeThePortObjectFailsNamingIt) {
  testsupport::Omgeving o;
  clsProefstuk de;
  EXPECT_NE(testsupport::foutmelding([&] { de.afstand(); }).find("afstand"), std::string::npos);
  EXPECT_NE(testsupport::foutmelding([&] { de.Poort_nummer(2); }).find("Poort_nummer"), std::string::npos);
  bool open = true;
  EXPECT_NE(testsupport::foutmelding([&] { de.OpenClose(open); }).find("OpenClose"), std::string::npos);
  // a member the class lacks fails naming it, also before the port object
  EXPECT_NE(testsupport::foutmelding([&] { de.afstand2(); }).find("afstand2"), std::string::npos);
}

TEST(Kader, OneTestWindowBoundToTheLastObjectOfItsClass) {
  testsupport::Omgeving o;
  clsProefstuk een, twee;
  een.settings(een);
  twee.settings(twee);
  auto v = testsupport::zichtbare_vensters("frm_proefstuk");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(static_cast<kader::Testvenster*>(v[0])->objde2, static_cast<platform::Component*>(&twee));

  proefstuk::clsAnder ander;
  EXPECT_NE(testsupport::foutmelding([&] { een.settings(ander); }).find(platform::fouttekst(platform::Fout::type_onjuist)), std::string::npos);
  EXPECT_EQ(static_cast<kader::Testvenster*>(v[0])->objde2, static_cast<platform::Component*>(&twee));
  v[0]->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(testsupport::zichtbare_vensters("frm_proefstuk").empty());
  een.settings(een);
  ASSERT_EQ(testsupport::zichtbare_vensters("frm_proefstuk").size(), 1u);
  testsupport::zichtbare_vensters("frm_proefstuk")[0]->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

// The frame's keeping of the line on its own: a reply owed, and the check before the next request.
class Lijnhouder : public kader::Kader {
 public:
  explicit Lijnhouder(platform::Klok& klok) : Kader(proefstuk::proefstuk_rij(), klok) {}
  using Kader::bevestiging_afwachten;
  using Kader::onbeantwoord;
  bool vrij(platform::Poort& p) { return vrij_voor_verzoek(p); }
};

}  // namespace

// Once a reply owed is given up, what the unit sends then goes before the next request, until the
// line is quiet: a pause in the chatter that a busy machine held up, or between the halves of a
// reply cut across the end of the owed time, is no quiet line, and the late reply after it is
// never left for the next request. A line that stayed quiet through the owed time is free at once.
TEST(Kader, AReplyGivenUpIsDrainedUntilTheLineIsQuiet) {
  // a unit with a 2 s wait, asked at 0 and given up on 2 s after its wait: at 4 s
  constexpr int kWacht = 2000;
  constexpr std::int64_t kOpgegeven = 4000;
  using Tijdlijn = std::deque<std::pair<std::int64_t, std::string>>;
  // chatter every 20 ms from `van` to `tot`, none in the pause, and the late reply at `antwoord`
  const auto kletsend = [](std::int64_t van, std::int64_t tot, std::int64_t pauze_van, std::int64_t pauze_tot,
                           std::int64_t antwoord) {
    Tijdlijn t;
    for (std::int64_t ms = van; ms < tot; ms += 20) {
      if (antwoord >= ms && antwoord < ms + 20) t.emplace_back(antwoord, "<R1>");
      if (ms < pauze_van || ms >= pauze_tot) t.emplace_back(ms, "12.9 m\r");
    }
    std::stable_sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return t;
  };
  struct Geval {
    const char* naam;
    Tijdlijn tijdlijn;
    std::optional<std::int64_t> vrij_om;  // when the line is free, where that is known
  };
  const Geval gevallen[] = {
      {"chatter held up 80 ms just after the owed time, the reply after it", kletsend(2000, 5000, 4100, 4180, 4400), {}},
      {"chatter held up 150 ms, the reply at once after it", kletsend(2000, 5000, 4020, 4170, 4170), {}},
      {"a quiet line, the reply cut in halves across the end of the owed time", {{3900, "<R"}, {4300, "1>"}}, {}},
      {"a quiet line through the owed time", {}, kOpgegeven},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::Omgeving o;
    proef::VirtueleKlok klok;
    proef::ScriptedPoort poort(klok);
    poort.PortOpen(true);
    poort.tijdlijn = g.tijdlijn;
    Lijnhouder h(klok);
    klok.nu = kWacht;
    h.onbeantwoord([](const std::string& a) -> std::size_t { return a.find("<R1>") != std::string::npos; }, kWacht,
                   {}, 1, true, kOpgegeven - kWacht);
    // the read that waited for the owed time to end gives its failure value
    EXPECT_FALSE(h.vrij(poort));
    EXPECT_LE(klok.nu, kOpgegeven + kWacht) << "within a wait of the owed time's end";
    if (g.vrij_om) {
      EXPECT_EQ(klok.nu, *g.vrij_om);
    }
    // the next read asks at once, and nothing of the reply given up comes after its request
    EXPECT_TRUE(h.vrij(poort));
    std::string later = poort.Input();
    for (const auto& [ms, bytes] : poort.tijdlijn) later += bytes;
    EXPECT_EQ(later.find('R'), std::string::npos) << later;
    EXPECT_EQ(later.find('>'), std::string::npos) << later;
  }
}

// A request repeated owes a reply for every repeat: a reply cut short, its rest 1.5 waits later,
// frees the line only where it was the one reply owed; with repeats the line stays taken until
// every reply came, so the reply to a repeat is never the next read's value.
TEST(Kader, ACutReplyFreesTheLineOnlyWhereNoRepeatStillOwesOne) {
  constexpr int kWacht = 300;
  const auto hele = [](const std::string& a) -> std::size_t { return static_cast<std::size_t>(std::count(a.begin(), a.end(), '>')); };
  for (const std::size_t aantal : {1u, 2u, 3u}) {
    SCOPED_TRACE(std::to_string(aantal) + " antwoorden open");
    testsupport::Omgeving o;
    proef::VirtueleKlok klok;
    proef::ScriptedPoort poort(klok);
    poort.PortOpen(true);
    // the first half came before; the rest and the repeats' replies come each 450 ms after
    poort.tijdlijn = {{450, "1>"}, {450, "<R"}, {900, "2>"}, {900, "<R"}, {1350, "3>"}};
    Lijnhouder h(klok);
    h.onbeantwoord(hele, kWacht, "<R", aantal);
    EXPECT_EQ(h.vrij(poort), aantal == 1);
  }
}

// A write's acknowledgement is awaited as long as a reply is owed: a late one (a slow line) makes
// the write done, with what came; one that never comes fails it once the recovery time ran out,
// and the line is then free for the next request.
TEST(Kader, ALateAcknowledgementMakesTheWriteDone) {
  const auto ack = [](const std::string& a) -> std::size_t { return a.find('\x06') != std::string::npos ? 1 : 0; };
  for (const int laat : {50, 120, 200, 1500, -1}) {
    SCOPED_TRACE(laat);
    testsupport::Omgeving o;
    proef::VirtueleKlok klok;
    proef::ScriptedPoort poort(klok);
    poort.PortOpen(true);
    if (laat >= 0) poort.tijdlijn = {{laat, "\x06"}};
    Lijnhouder h(klok);
    const auto gekomen = h.bevestiging_afwachten(poort, ack, 100);
    EXPECT_EQ(gekomen.has_value(), laat >= 0);
    if (laat >= 0) {
      EXPECT_EQ(*gekomen, "\x06");
      EXPECT_LT(klok.nu, laat + 100);
    } else {
      EXPECT_EQ(klok.nu, kader::kHerstelMs);
    }
    EXPECT_TRUE(h.vrij(poort));
  }
}
