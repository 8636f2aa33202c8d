#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/testsupport.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "platform/bestandsattributen.h"
#include "platform/folders.h"

using namespace Module1;
using testsupport::lees_bestand;

namespace {

unsigned modus(const std::string& pad) { return platform::bestandsmodus(pad).value_or(0); }

class Schrijven : public ::testing::Test {
 protected:
  void SetUp() override {
    schijftype = platform::schijf_vast;
    platform::schijf_gegevens_instellen([this](const std::string&) {
      platform::SchijfGegevens g;
      g.type = schijftype;
      return g;
    });
    platform::gecomprimeerd_instellen([this](const std::string&) { return gecomprimeerd; });
    pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", omgeving.pad("werk"));
    oud = lees_bestand(pad);
    regels = regels_met_posities(oud);
  }
  void TearDown() override {
    schrijfstap_instellen(nullptr);
    platform::schijf_gegevens_instellen(nullptr);
    platform::gecomprimeerd_instellen(nullptr);
  }

  const Bestandsregel& eerste(std::string_view tag) const {
    for (const auto& r : regels)
      if (r.tekst.compare(0, tag.size(), tag) == 0) return r;
    throw std::runtime_error("no line");
  }
  // A line of the same length with `tekst` over the characters from `van` on.
  static std::string gewijzigd(std::string regel, size_t van, const std::string& tekst) {
    regel.replace(van, tekst.size(), tekst);
    return regel;
  }
  // The old file with `tekst` at 1-based position p.
  std::string verwacht(int64_t p, const std::string& tekst) const {
    std::string s = oud;
    s.replace(static_cast<size_t>(p - 1), tekst.size(), tekst);
    return s;
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> v;
    for (const auto& g : omgeving.dialogs().getoond) v.push_back(g.tekst);
    return v;
  }

  testsupport::Omgeving omgeving;
  int schijftype = platform::schijf_vast;
  bool gecomprimeerd = false;
  std::string pad, oud;
  std::vector<Bestandsregel> regels;
};

TEST_F(Schrijven, InPlaceRewriteOfPipeManholeAndObservationChangesOnlyThatLine) {
  struct Geval {
    const char* tag;
    bool met_itemid;  // nodes made by the file reader carry "|" + ItemId after the line
  };
  for (const Geval g : {Geval{"*RIOO", true}, Geval{"*PUT", true}, Geval{"*WAAR", false}}) {
    SCOPED_TRACE(g.tag);
    oud = lees_bestand(pad);
    regels = regels_met_posities(oud);
    const Bestandsregel& r = eerste(g.tag);
    const std::string nieuw = gewijzigd(r.tekst, 40, "GEWIJZIGD");
    const std::string cel = regel_sleutel(pad, r.positie, r.tekst) + (g.met_itemid ? "|42" : "");
    const SchrijfUitkomst u = knoop_regel_herschrijven(cel, nieuw);
    ASSERT_TRUE(u.gelukt()) << u.melding;
    EXPECT_EQ(lees_bestand(pad), verwacht(r.positie, nieuw));
    EXPECT_EQ(u.cel, regel_sleutel(pad, r.positie, nieuw));
  }
  EXPECT_TRUE(meldingen().empty());
  EXPECT_FALSE(std::filesystem::exists(journaal_naam(pad)));
}

TEST_F(Schrijven, MarksChangeOnlyTheFirstCharacterAndAreRewrittenOverEachOther) {
  const Bestandsregel& w = eerste("*WAAR");
  const Bestandsregel& p = eerste("*PUT");
  ASSERT_TRUE(knoop_regel_markeren(regel_sleutel(pad, p.positie, p.tekst) + "|7", '$').gelukt());
  SchrijfUitkomst u = knoop_regel_markeren(regel_sleutel(pad, w.positie, w.tekst), '%');
  ASSERT_TRUE(u.gelukt());
  // The repaired observation is deleted later: its key holds "%WAAR", the file too.
  ASSERT_TRUE(knoop_regel_markeren(u.cel, '$').gelukt());
  EXPECT_EQ(lees_bestand(pad), verwacht(w.positie, "$").replace(static_cast<size_t>(p.positie - 1), 1, "$"));
  const auto na = regels_met_posities(lees_bestand(pad));
  for (const auto& r : na) {
    if (r.positie == w.positie) {
      EXPECT_EQ(record_soort(r.tekst), RecordSoort::geen);
    }
  }
}

TEST_F(Schrijven, RefusedRewritesLeaveTheFileUnchangedAndSayWhy) {
  const Bestandsregel& riool = eerste("*RIOO");
  Bestandsregel ander_riool;
  for (const auto& r : regels)
    if (r.tekst.compare(0, 5, "*RIOO") == 0 && r.positie != riool.positie) ander_riool = r;
  const std::string nieuw = gewijzigd(riool.tekst, 6, "X");
  struct Geval {
    const char* naam;
    std::string cel;
    std::string nieuwe_regel;
    SchrijfStatus status;
  };
  const Geval gevallen[] = {
      // a stale key: the position is another pipe's
      {"stale position", regel_sleutel(pad, ander_riool.positie, riool.tekst), nieuw, SchrijfStatus::regel_wijkt_af},
      // the position is off by one byte
      {"shifted position", regel_sleutel(pad, riool.positie + 1, riool.tekst), nieuw, SchrijfStatus::regel_wijkt_af},
      // the tree's copy is not what the file holds
      {"changed copy", regel_sleutel(pad, riool.positie, gewijzigd(riool.tekst, 100, "Q")), nieuw,
       SchrijfStatus::regel_wijkt_af},
      {"longer line", regel_sleutel(pad, riool.positie, riool.tekst), nieuw + " ", SchrijfStatus::ongeldige_regel},
      {"other tag", regel_sleutel(pad, riool.positie, riool.tekst), "*PUTX" + nieuw.substr(5),
       SchrijfStatus::ongeldige_regel},
      {"line end inside", regel_sleutel(pad, riool.positie, riool.tekst), gewijzigd(nieuw, 300, "\r\n"),
       SchrijfStatus::ongeldige_regel},
      {"missing file", regel_sleutel(pad + "x", riool.positie, riool.tekst), nieuw, SchrijfStatus::schrijffout},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    omgeving.dialogs().getoond.clear();
    const SchrijfUitkomst u = knoop_regel_herschrijven(g.cel, g.nieuwe_regel);
    EXPECT_EQ(u.status, g.status);
    EXPECT_EQ(lees_bestand(pad), oud);
    ASSERT_EQ(meldingen().size(), 1u);
    EXPECT_EQ(meldingen()[0], u.melding);
    EXPECT_EQ(u.melding.rfind(regel_sleutel_lezen(g.cel)->pad + ": ", 0), 0u) << u.melding;
  }
  // The mismatch names the position.
  omgeving.dialogs().getoond.clear();
  knoop_regel_herschrijven(gevallen[0].cel, nieuw);
  EXPECT_NE(meldingen()[0].find(std::to_string(ander_riool.positie)), std::string::npos);
}

TEST_F(Schrijven, CompressedFileRefusesEveryWriteAndTheProgramGoesOn) {
  gecomprimeerd = true;
  const Bestandsregel& r = eerste("*RIOO");
  EXPECT_EQ(knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), r.tekst).status,
            SchrijfStatus::gecomprimeerd);
  EXPECT_EQ(regel_toevoegen(pad, "*WAAR|").status, SchrijfStatus::gecomprimeerd);
  EXPECT_EQ(bestand_vervangen(pad, "x").status, SchrijfStatus::gecomprimeerd);
  EXPECT_EQ(lees_bestand(pad), oud);
  EXPECT_EQ(meldingen(), std::vector<std::string>(3, "Niet toegestaan op gecomprimeerde bestanden"));
}

TEST_F(Schrijven, AppendKeepsTheLastByteAndGivesConsecutivePositions) {
  const std::string regel = eerste("*WAAR").tekst;
  // The file as it is: the new line starts one byte after the end.
  SchrijfUitkomst u = regel_toevoegen(pad, regel);
  ASSERT_TRUE(u.gelukt());
  EXPECT_EQ(u.positie, static_cast<int64_t>(oud.size()) + 1);
  SchrijfUitkomst v = knoop_regel_toevoegen(regel_sleutel(pad, 1, "*RIOO|") + "|3", regel);
  EXPECT_EQ(v.positie, u.positie + static_cast<int64_t>(regel.size()) + 2);
  EXPECT_EQ(v.cel, regel_sleutel(pad, v.positie, regel));
  EXPECT_EQ(lees_bestand(pad), oud + regel + "\r\n" + regel + "\r\n");

  // A file whose last line lacks its line end (or half of it).
  for (const char* staart : {"", "\r"}) {
    const std::string zonder = oud.substr(0, oud.size() - 2) + staart;
    testsupport::schrijf_bestand(pad, zonder);
    u = regel_toevoegen(pad, regel);
    ASSERT_TRUE(u.gelukt());
    EXPECT_EQ(lees_bestand(pad), oud + regel + "\r\n");
    EXPECT_EQ(u.positie, static_cast<int64_t>(oud.size()) + 1);
  }
  // An empty file: the line is the first.
  testsupport::schrijf_bestand(pad, "");
  EXPECT_EQ(regel_toevoegen(pad, regel).positie, 1);
  EXPECT_EQ(lees_bestand(pad), regel + "\r\n");
}

TEST_F(Schrijven, ReadOnlyMarkIsLiftedForOneWriteAndPutBack) {
  ASSERT_TRUE(alleen_lezen_markeren(pad));
  const unsigned gemarkeerd = modus(pad);
  EXPECT_EQ(gemarkeerd & 0222, 0u);
  unsigned tijdens = 0;
  schrijfstap_instellen([&](std::string_view s) {
    if (s == "geschreven") tijdens = modus(pad);
  });
  const Bestandsregel& r = eerste("*RIOO");
  ASSERT_TRUE(knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), gewijzigd(r.tekst, 7, "A")).gelukt());
  EXPECT_NE(tijdens & S_IWUSR, 0u);
  EXPECT_EQ(modus(pad), gemarkeerd);
  tijdens = 0;
  ASSERT_TRUE(regel_toevoegen(pad, r.tekst).gelukt());
  EXPECT_NE(tijdens & S_IWUSR, 0u);
  EXPECT_EQ(modus(pad), gemarkeerd);
  // A whole-file rewrite keeps the bits too.
  ASSERT_TRUE(bestand_vervangen(pad, oud).gelukt());
  EXPECT_EQ(modus(pad), gemarkeerd);
  EXPECT_EQ(lees_bestand(pad), oud);
  EXPECT_EQ(state().schijftype_bestand, platform::schijf_vast);
}

TEST_F(Schrijven, NoWritesSettingAndCdDriveStopOnlyTheAttributeHandling) {
  for (const bool cd : {false, true}) {
    SCOPED_TRACE(cd ? "CD" : "geen_schrijfbewerkingen");
    testsupport::schrijf_bestand(pad, oud);
    platform::bestandsmodus_instellen(pad, 0444);
    state().geen_schrijfbewerkingen = !cd;
    schijftype = cd ? platform::schijf_cdrom : platform::schijf_vast;
    EXPECT_FALSE(alleen_lezen_markeren(pad));
    platform::bestandsmodus_instellen(pad, 0644);
    EXPECT_FALSE(alleen_lezen_markeren(pad));
    EXPECT_EQ(modus(pad), 0644u);  // no mark while open

    platform::bestandsmodus_instellen(pad, 0444);
    unsigned tijdens = 0;
    schrijfstap_instellen([&](std::string_view s) {
      if (s == "journaal") tijdens = modus(pad);
    });
    omgeving.dialogs().getoond.clear();
    const Bestandsregel& r = eerste("*RIOO");
    const std::string nieuw = gewijzigd(r.tekst, 7, "B");
    const SchrijfUitkomst u = knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), nieuw);
    EXPECT_EQ(modus(pad), 0444u);
    EXPECT_EQ(state().schijftype_bestand, schijftype);
    if (::geteuid() == 0) {
      // Permission bits do not stop root: the write is done with the bits untouched.
      EXPECT_TRUE(u.gelukt());
      EXPECT_EQ(tijdens, 0444u);
      EXPECT_EQ(lees_bestand(pad), verwacht(r.positie, nieuw));
    } else {
      // The write cannot be done; the user is told which file.
      EXPECT_EQ(u.status, SchrijfStatus::schrijffout);
      ASSERT_EQ(meldingen().size(), 1u);
      EXPECT_EQ(meldingen()[0].rfind(pad + ": ", 0), 0u);
      EXPECT_EQ(lees_bestand(pad), oud);
    }
    schrijfstap_instellen(nullptr);
  }
}

TEST_F(Schrijven, WholeFileRewriteKeepsBackupAndLeavesNoScratchFile) {
  const std::string bak = backup_naam(pad);
  const std::string nieuw = oud.substr(0, static_cast<size_t>(regels[1].positie - 1));
  ASSERT_TRUE(bestand_vervangen(pad, nieuw, bak).gelukt());
  EXPECT_EQ(lees_bestand(pad), nieuw);
  EXPECT_EQ(lees_bestand(bak), oud);
  EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(pad)));
  EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(bak)));
}

TEST_F(Schrijven, PipeAndManholeWritersBuildTheCurrentRecordOverTheNodesLine) {
  state().sufrib21 = true;
  state().programmafunctie = "inspecteren";
  const Bestandsregel& r = eerste("*RIOO");
  std::string regel = r.tekst;
  ASSERT_TRUE(rioolregel_splitsen(regel));
  records().riool_waarden[9] = "Dorpsstraat";  // the builder pads it to its width
  SchrijfUitkomst u = rioolregel_wegschrijven(regel_sleutel(pad, r.positie, r.tekst) + "|12");
  ASSERT_TRUE(u.gelukt()) << u.melding;
  const std::string nieuw = rioolregel_bouwen();
  ASSERT_EQ(nieuw.size(), 635u);
  EXPECT_EQ(lees_bestand(pad), verwacht(r.positie, nieuw));
  EXPECT_TRUE(meldingen().empty());

  // A manhole whose remark holds 100 characters: written, then its length is reported.
  const Bestandsregel& p = eerste("*PUT");
  regel = p.tekst;
  ASSERT_TRUE(putregel_splitsen(regel));
  records().put_waarden[37] = std::string(100, 'o');
  u = putregel_wegschrijven(regel_sleutel(pad, p.positie, p.tekst));
  ASSERT_TRUE(u.gelukt()) << u.melding;
  EXPECT_EQ(lees_bestand(pad), verwacht(r.positie, nieuw).replace(static_cast<size_t>(p.positie - 1), 498, putregel_bouwen()));
  EXPECT_EQ(meldingen(), std::vector<std::string>{"100"});

  // The viewer function writes nothing and leaves the drive type alone.
  const std::string ervoor = lees_bestand(pad);
  state().programmafunctie = "kavorint";
  state().schijftype_bestand = 0;
  EXPECT_EQ(rioolregel_wegschrijven(u.cel).status, SchrijfStatus::kijkfunctie);
  EXPECT_EQ(lees_bestand(pad), ervoor);
  EXPECT_EQ(state().schijftype_bestand, 0);
}

// --- Killing the program in the middle of a write -------------------------------------------

// Runs `schrijf` in a child process that is killed when the write reaches step `punt`.
void gedood_bij(const std::string& punt, const std::function<void()>& schrijf) {
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    schrijfstap_instellen([punt](std::string_view s) {
      if (s == punt) ::raise(SIGKILL);
    });
    schrijf();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFSIGNALED(status)) << "step " << punt << " not reached";
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(Schrijven, KilledMidWriteLeavesOldOrNewContentAfterTheNextOpening) {
  const Bestandsregel& r = eerste("*WAAR");
  // Changed in both halves, so that half a write is neither line.
  const std::string nieuwe_regel = gewijzigd(gewijzigd(r.tekst, 60, "NIEUWE TEKST"), 330, "EINDE");
  const std::string cel = regel_sleutel(pad, r.positie, r.tekst);
  const std::string na_herschrijven = verwacht(r.positie, nieuwe_regel);
  const std::string na_toevoegen = oud + nieuwe_regel + "\r\n";
  const std::string heel_nieuw = oud.substr(0, static_cast<size_t>(regels[3].positie - 1));

  struct Geval {
    const char* soort;
    const char* punt;
    bool nieuw_verwacht;   // after the next opening
    bool gescheurd_tot_opening = false;  // half a line on disk until the opening completes it
  };
  const Geval gevallen[] = {
      {"herschrijven", "opgeheven", false}, {"herschrijven", "journaal", true},
      {"herschrijven", "half", true, true}, {"herschrijven", "geschreven", true},
      {"herschrijven", "gesynchroniseerd", true}, {"herschrijven", "klaar", true},
      {"toevoegen", "opgeheven", false}, {"toevoegen", "journaal", true},
      {"toevoegen", "half", true, true}, {"toevoegen", "geschreven", true},
      {"toevoegen", "klaar", true},
      {"vervangen", "backup", false}, {"vervangen", "half", false},
      {"vervangen", "nieuw", false}, {"vervangen", "hernoemd", true},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(std::string(g.soort) + " killed at " + g.punt);
    testsupport::schrijf_bestand(pad, oud);
    ASSERT_TRUE(alleen_lezen_markeren(pad));
    const unsigned gemarkeerd = modus(pad);
    const std::string soort = g.soort;
    const std::string nieuw = soort == "herschrijven" ? na_herschrijven : soort == "toevoegen" ? na_toevoegen : heel_nieuw;
    gedood_bij(g.punt, [&] {
      if (soort == "herschrijven") knoop_regel_herschrijven(cel, nieuwe_regel);
      if (soort == "toevoegen") regel_toevoegen(pad, nieuwe_regel);
      if (soort == "vervangen") bestand_vervangen(pad, heel_nieuw, backup_naam(pad));
    });
    const std::string direct = lees_bestand(pad);
    if (g.gescheurd_tot_opening) {
      EXPECT_NE(direct, oud);
      EXPECT_NE(direct, nieuw);
    } else {
      EXPECT_TRUE(direct == oud || direct == nieuw);
    }
    if (soort != "vervangen" && std::string(g.punt) != "klaar") {
      // The mark was lifted for the write and the program died before putting it back.
      EXPECT_NE(modus(pad) & S_IWUSR, 0u);
    }

    EXPECT_TRUE(bij_openen_herstellen(pad));
    EXPECT_EQ(lees_bestand(pad), g.nieuw_verwacht ? nieuw : oud);
    EXPECT_EQ(modus(pad), gemarkeerd);  // the mark is set right
    EXPECT_FALSE(std::filesystem::exists(journaal_naam(pad)));
    EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(pad)));
    EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(backup_naam(pad))));
  }
}

TEST_F(Schrijven, OpeningDropsAnIncompleteJournalAndOneThatNoLongerFits) {
  const Bestandsregel& r = eerste("*RIOO");
  const std::string nieuwe_regel = gewijzigd(r.tekst, 10, "ZZ");
  gedood_bij("journaal", [&] { knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), nieuwe_regel); });
  const std::string journaal = lees_bestand(journaal_naam(pad));
  ASSERT_FALSE(journaal.empty());
  EXPECT_EQ(lees_bestand(pad), oud);

  // Cut short: the program died while recording it, before the file was touched.
  testsupport::schrijf_bestand(journaal_naam(pad), journaal.substr(0, journaal.size() - 3));
  EXPECT_TRUE(bij_openen_herstellen(pad));
  EXPECT_EQ(lees_bestand(pad), oud);
  EXPECT_FALSE(std::filesystem::exists(journaal_naam(pad)));

  // The file was changed by someone else since: the write is not forced over it.
  testsupport::schrijf_bestand(journaal_naam(pad), journaal);
  std::string ander = oud;
  ander[static_cast<size_t>(r.positie + 20)] = '#';
  testsupport::schrijf_bestand(pad, ander);
  EXPECT_FALSE(bij_openen_herstellen(pad));
  EXPECT_EQ(lees_bestand(pad), ander);
}

}  // namespace
