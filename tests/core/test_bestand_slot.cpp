// The lock of a file open for writing: two copies of the program on one file.
#include "schrijven_proef.h"

using namespace schrijfproef;

namespace {

TEST_F(Schrijven, TwoProcessesAppendingToOneFileLoseNoLine) {
  constexpr int kRegels = 60;
  auto regel = [](int proces, int i) { return "*WAAR|" + std::to_string(proces) + "-" + std::to_string(i); };
  std::vector<pid_t> kinderen;
  for (int proces = 0; proces < 2; ++proces) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      bool alles = true;
      for (int i = 0; i < kRegels; ++i) alles = regel_toevoegen(pad, regel(proces, i)).gelukt() && alles;
      ::_exit(alles ? 0 : 1);
    }
    kinderen.push_back(kind);
  }
  for (pid_t kind : kinderen) {
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string na = lees_bestand(pad);
  ASSERT_EQ(na.compare(0, oud.size(), oud), 0);
  std::multiset<std::string> toegevoegd;
  for (const auto& r : regels_met_posities(std::string_view(na).substr(oud.size()))) toegevoegd.insert(r.tekst);
  std::multiset<std::string> verwacht;
  for (int proces = 0; proces < 2; ++proces)
    for (int i = 0; i < kRegels; ++i) verwacht.insert(regel(proces, i));
  EXPECT_EQ(toegevoegd, verwacht);
  // Every line whole and nothing between them.
  size_t lengte = oud.size();
  for (const auto& r : verwacht) lengte += r.size() + 2;
  EXPECT_EQ(na.size(), lengte);
}

TEST_F(Schrijven, AFileHeldByAnotherProgramIsNeitherWrittenNorRecoveredNorUnmarked) {
  testsupport::programmateksten_laden(omgeving);
  meldingentabel()[412] = "Bewaard als";
  // Another copy of the program has the file open: its lock, its read-only mark, its live journal.
  ASSERT_TRUE(alleen_lezen_markeren(pad));
  const unsigned gemarkeerd = modus(pad);
  testsupport::schrijf_bestand(journaal_naam(pad), "KVJ1 0 10 0 5\nABCDEKVJ-EINDE\n");
  testsupport::AnderProgramma ander([&] { return bestand_vasthouden(pad); });
  ASSERT_TRUE(ander.gelukt());

  EXPECT_TRUE(elders_geopend(pad));
  EXPECT_FALSE(bestand_vasthouden(pad));
  EXPECT_FALSE(bij_openen_herstellen(pad));
  EXPECT_FALSE(markering_opheffen(pad));
  EXPECT_EQ(modus(pad), gemarkeerd);
  EXPECT_TRUE(std::filesystem::exists(journaal_naam(pad)));
  const SchrijfUitkomst u = regel_toevoegen(pad, "*WAAR|x");
  EXPECT_EQ(u.status, SchrijfStatus::schrijffout);
  EXPECT_NE(u.melding.find("ander programma"), std::string::npos) << u.melding;
  // The marks of a delete wait for the file just as well.
  const Bestandsregel& w = eerste("*WAAR");
  const SchrijfUitkomst m = knoop_regels_markeren({regel_sleutel(pad, w.positie, w.tekst)}, '$');
  EXPECT_EQ(m.status, SchrijfStatus::schrijffout);
  EXPECT_NE(m.melding.find("ander programma"), std::string::npos) << m.melding;
  EXPECT_EQ(lees_bestand(pad), oud);
  EXPECT_TRUE(bewaarde_journalen(pad).empty());

  ander.stoppen();
  // Once that copy has ended, this one holds the file, and the journal, which does not fit it,
  // is kept aside.
  EXPECT_FALSE(elders_geopend(pad));
  EXPECT_FALSE(bij_openen_herstellen(pad));
  EXPECT_TRUE(bestand_vasthouden(pad));
  EXPECT_EQ(bewaarde_journalen(pad).size(), 1u);
  EXPECT_EQ(lees_bestand(pad), oud);
  EXPECT_TRUE(regel_toevoegen(pad, "*WAAR|x").gelukt());
}

}  // namespace
