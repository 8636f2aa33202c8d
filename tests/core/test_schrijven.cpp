#include <gtest/gtest.h>

#include <limits>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/mman.h>
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "platform/bestandsattributen.h"
#include "platform/boom.h"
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
      // a line of another length goes through the whole file, but only over the line it replaces
      {"longer line, stale position", regel_sleutel(pad, ander_riool.positie, riool.tekst), nieuw + " ",
       SchrijfStatus::regel_wijkt_af},
      {"shorter line, changed copy", regel_sleutel(pad, riool.positie, gewijzigd(riool.tekst, 100, "Q")),
       nieuw.substr(0, nieuw.size() - 1), SchrijfStatus::regel_wijkt_af},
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

// A line written in another length than the one it replaces (a line another program wrote a byte
// short, written back in its full widths, or the other way round): the file is written anew with
// only that line changed, the lines after it move by the difference, and the keys of every tree's
// rows behind it, and the current pipe's position, move with them.
TEST_F(Schrijven, ALineOfAnotherLengthIsWrittenThroughTheWholeFile) {
  std::vector<Bestandsregel> rioolregels;
  for (const auto& r : regels)
    if (r.tekst.starts_with("*RIOO")) rioolregels.push_back(r);
  ASSERT_GE(rioolregels.size(), 3u);
  const Bestandsregel& eerste_riool = rioolregels[0];
  const Bestandsregel& tweede = rioolregels[1];
  platform::Boom boom, andere_boom;
  const auto rij = [&](platform::Boom& b, const Bestandsregel& r, const std::string& staart) {
    platform::Knoop* k = b.ExtractNode(b.Add("rij"));
    k->SetCell(1000, regel_sleutel(pad, r.positie, r.tekst) + staart);
    return k;
  };
  platform::Knoop* ervoor = rij(boom, regels[0], "");
  platform::Knoop* zelf = rij(boom, eerste_riool, "|7");
  platform::Knoop* erna = rij(boom, tweede, "|8");
  platform::Knoop* elders = rij(andere_boom, tweede, "");
  // Rows as the file reader makes them, their file's part of the key held once by the tree.
  const auto gedeelde_rij = [&](const std::string& bestand, const Bestandsregel& r, const std::string& staart) {
    platform::Knoop* k = andere_boom.ExtractNode(andere_boom.Add("rij"));
    k->SetCell1000(andere_boom.gedeeld(regel_sleutel_pad(bestand)), regel_sleutel_rest(r.positie, r.tekst) + staart);
    return k;
  };
  platform::Knoop* gedeeld_erna = gedeelde_rij(pad, tweede, "|9");
  platform::Knoop* gedeeld_ervoor = gedeelde_rij(pad, regels[0], "");
  platform::Knoop* ander_bestand = gedeelde_rij(pad + ".ander", tweede, "");
  state().huidig_inspectiebestand = pad;
  records().riool_positie = tweede.positie;

  struct Geval {
    const char* naam;
    int64_t verschil;
  };
  std::string nu = oud;
  int64_t verschoven = 0;
  for (const Geval& g : {Geval{"a byte longer", 1}, Geval{"three bytes shorter", -3}}) {
    SCOPED_TRACE(g.naam);
    const std::string oude_regel = regel_sleutel_lezen(zelf->Cells(1000))->rest.substr(0, eerste_riool.tekst.size() + static_cast<size_t>(verschoven));
    std::string nieuwe_regel = oude_regel;
    if (g.verschil > 0) nieuwe_regel.insert(6, std::string(static_cast<size_t>(g.verschil), 'N'));
    else nieuwe_regel.erase(6, static_cast<size_t>(-g.verschil));
    const SchrijfUitkomst u = knoop_regel_herschrijven(zelf->Cells(1000), nieuwe_regel);
    ASSERT_TRUE(u.gelukt()) << u.melding;
    EXPECT_EQ(u.positie, eerste_riool.positie);
    // Byte for byte: only the line changed; no scratch file stays beside the file.
    nu.replace(static_cast<size_t>(eerste_riool.positie - 1), oude_regel.size(), nieuwe_regel);
    EXPECT_EQ(lees_bestand(pad), nu);
    EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(pad)));
    EXPECT_FALSE(std::filesystem::exists(journaal_naam(pad)));
    zelf->SetCell(1000, u.cel + "|7");
    verschoven += g.verschil;
    // The rows behind it in both trees point at their lines again; the one before did not move.
    for (const platform::Knoop* k : {erna, elders}) {
      const auto d = regel_sleutel_lezen(k->Cells(1000));
      EXPECT_EQ(d->positie, tweede.positie + verschoven);
      EXPECT_EQ(nu.compare(static_cast<size_t>(d->positie - 1), tweede.tekst.size(), tweede.tekst), 0);
    }
    EXPECT_EQ(regel_sleutel_lezen(erna->Cells(1000))->rest, tweede.tekst + "|8");
    EXPECT_EQ(regel_sleutel_lezen(ervoor->Cells(1000))->positie, 1);
    EXPECT_EQ(records().riool_positie, tweede.positie + verschoven);
    // Those move as well and go on sharing it; a row of another file stays where it was.
    ASSERT_NE(gedeeld_erna->Cel1000Begin(), nullptr);
    EXPECT_EQ(sleutelrest_positie(gedeeld_erna->Cel1000Rest()), tweede.positie + verschoven);
    EXPECT_EQ(sleutelrest_positie(gedeeld_ervoor->Cel1000Rest()), 1);
    EXPECT_EQ(sleutelrest_positie(ander_bestand->Cel1000Rest()), tweede.positie);
  }
  EXPECT_EQ(gedeeld_erna->Cells(1000), regel_sleutel(pad, tweede.positie + verschoven, tweede.tekst + "|9"));
  // The row behind it writes in place at its new position.
  const std::string nieuw = gewijzigd(tweede.tekst, 6, "Y");
  ASSERT_TRUE(knoop_regel_herschrijven(erna->Cells(1000), nieuw).gelukt());
  nu.replace(static_cast<size_t>(tweede.positie + verschoven - 1), nieuw.size(), nieuw);
  EXPECT_EQ(lees_bestand(pad), nu);
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());
}

TEST_F(Schrijven, CompressedFileAndCdOrDvdRefuseEveryWriteAndTheProgramGoesOn) {
  struct Geval {
    bool gecomprimeerd;
    int schijftype;
    SchrijfStatus status;
    const char* melding;
  };
  for (const Geval g : {Geval{true, platform::schijf_vast, SchrijfStatus::gecomprimeerd, "Niet toegestaan op gecomprimeerde bestanden"},
                        Geval{false, platform::schijf_cdrom, SchrijfStatus::cd_dvd, "Niet vanaf CD/DVD"}}) {
    testsupport::programmateksten_laden(omgeving);
    SCOPED_TRACE(g.melding);
    gecomprimeerd = g.gecomprimeerd;
    schijftype = g.schijftype;
    omgeving.dialogs().getoond.clear();
    const Bestandsregel& r = eerste("*RIOO");
    EXPECT_EQ(knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), r.tekst).status, g.status);
    EXPECT_EQ(regel_toevoegen(pad, "*WAAR|").status, g.status);
    EXPECT_EQ(bestand_vervangen(pad, "x").status, g.status);
    EXPECT_EQ(lees_bestand(pad), oud);
    EXPECT_EQ(meldingen(), std::vector<std::string>(3, g.melding));
  }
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
  // the program marks a file it holds open; a mark it does not hold is the user's
  ASSERT_TRUE(bestand_vasthouden(pad));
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

TEST_F(Schrijven, NoWritesSettingStopsOnlyTheAttributeHandling) {
  platform::bestandsmodus_instellen(pad, 0444);
  state().geen_schrijfbewerkingen = true;
  EXPECT_FALSE(alleen_lezen_markeren(pad));
  platform::bestandsmodus_instellen(pad, 0644);
  EXPECT_FALSE(alleen_lezen_markeren(pad));
  EXPECT_EQ(modus(pad), 0644u);  // no mark while open

  platform::bestandsmodus_instellen(pad, 0444);
  unsigned tijdens = 0;
  schrijfstap_instellen([&](std::string_view s) {
    if (s == "journaal") tijdens = modus(pad);
  });
  const Bestandsregel& r = eerste("*RIOO");
  const std::string nieuw = gewijzigd(r.tekst, 7, "B");
  const SchrijfUitkomst u = knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), nieuw);
  EXPECT_EQ(modus(pad), 0444u);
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

// --- Two copies of the program, crafted journals, a full disk --------------------------------

// The journals kept aside beside `pad`.
std::vector<std::string> bewaarde_journalen(const std::string& pad) {
  std::vector<std::string> v;
  const std::string begin = std::filesystem::path(journaal_naam(pad)).filename().string() + ".";
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(pad).parent_path()))
    if (e.path().filename().string().rfind(begin, 0) == 0) v.push_back(e.path().string());
  return v;
}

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

TEST_F(Schrijven, AJournalThatDoesNotFitTheFileIsKeptAsideAndTheUserTold) {
  meldingentabel()[412] = "Bewaard als";
  const std::string kop = oud.substr(0, 20);
  const std::string n = std::to_string(oud.size());
  auto journaal = [](const std::string& getallen, const std::string& lijf) { return "KVJ1 " + getallen + "\n" + lijf + "KVJ-EINDE\n"; };
  const struct {
    const char* naam;
    std::string tekst;
  } gevallen[] = {
      {"sizes that overflow a sum", journaal("0 " + n + " 9223372036854775807 9223372036854775807", "ab")},
      {"position beyond the end", journaal("9223372036854775806 " + n + " 1 1", "ab")},
      {"old bytes not at the position", journaal("0 " + n + " 20 20", std::string(20, 'q') + std::string(20, 'z'))},
      {"a file that has since become shorter", journaal(std::to_string(oud.size() - 10) + " " + n + " 20 20", oud.substr(oud.size() - 20) + std::string(20, 'z'))},
      {"an append where the file no longer ends", journaal("100 " + n + " 0 5", "zzzzz")},
      {"a negative position", journaal("-5 " + n + " 0 5", "zzzzz")},
      {"not a journal", "zomaar iets\nmet regels\n"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    for (const auto& b : bewaarde_journalen(pad)) std::filesystem::remove(b);
    omgeving.dialogs().getoond.clear();
    testsupport::schrijf_bestand(journaal_naam(pad), g.tekst);
    EXPECT_FALSE(bij_openen_herstellen(pad));
    EXPECT_EQ(lees_bestand(pad), oud);
    EXPECT_FALSE(std::filesystem::exists(journaal_naam(pad)));
    const auto bewaard = bewaarde_journalen(pad);
    ASSERT_EQ(bewaard.size(), 1u);
    EXPECT_EQ(lees_bestand(bewaard[0]), g.tekst);
    ASSERT_EQ(meldingen().size(), 1u);
    EXPECT_EQ(meldingen()[0], pad + ": Bewaard als " + bewaard[0]);
  }
  // Whole and fitting: a torn append is completed.
  const std::string staart = "*WAAR|nieuw\r\n";
  for (const auto& b : bewaarde_journalen(pad)) std::filesystem::remove(b);
  testsupport::schrijf_bestand(pad, oud + staart.substr(0, 4));
  testsupport::schrijf_bestand(journaal_naam(pad), journaal(n + " " + n + " 0 " + std::to_string(staart.size()), staart));
  EXPECT_TRUE(bij_openen_herstellen(pad));
  EXPECT_EQ(lees_bestand(pad), oud + staart);
  EXPECT_TRUE(bewaarde_journalen(pad).empty());
}

// Crafted journals over a small file: whatever the opening does with one, the file holds no byte
// that neither it nor the journal held, and grows no further than the journal reaches.
TEST_F(Schrijven, CraftedJournalsNeverBringForeignBytesOrGrowth) {
  std::mt19937 kans(1604);
  const std::string basis = "*ALGE|kop\r\n*RIOO|abcdefghijklmnop\r\n*WAAR|qrstuvwxyz\r\n";
  auto getal = [&](int64_t grootte) -> std::string {
    switch (kans() % 7) {
      case 0: return std::to_string(kans() % (grootte + 3));
      case 1: return std::to_string(grootte);
      case 2: return "9223372036854775807";
      case 3: return std::to_string(kans() % 8);
      case 4: return "-" + std::to_string(kans() % 4);
      case 5: return "18446744073709551617";
      default: return std::to_string(kans() % 64);
    }
  };
  for (int ronde = 0; ronde < 500; ++ronde) {
    SCOPED_TRACE(ronde);
    omgeving.dialogs().getoond.clear();
    // The file: the base, at times with a torn tail of digits.
    std::string bestand = basis.substr(0, basis.size() - (kans() % 3 == 0 ? kans() % 20 : 0));
    if (kans() % 3 == 0) bestand += std::string(kans() % 6, '7');
    testsupport::schrijf_bestand(pad, bestand);
    const int64_t grootte = static_cast<int64_t>(bestand.size());
    const int64_t off = kans() % 2 ? static_cast<int64_t>(kans() % (grootte + 2)) : grootte;
    std::string oud_deel = off < grootte ? bestand.substr(static_cast<size_t>(off), kans() % 12) : std::string();
    if (kans() % 4 == 0) oud_deel = std::string(kans() % 10, 'Q');
    std::string nieuw_deel;
    for (size_t i = 0, n = 1 + kans() % 16; i < n; ++i) nieuw_deel.push_back(static_cast<char>('0' + kans() % 10));
    std::string getallen[4] = {std::to_string(off), std::to_string(kans() % 2 ? grootte : grootte - 1),
                               std::to_string(oud_deel.size()), std::to_string(nieuw_deel.size())};
    if (kans() % 3 == 0) getallen[kans() % 4] = getal(grootte);
    std::string tekst = "KVJ1 " + getallen[0] + " " + getallen[1] + " " + getallen[2] + " " + getallen[3] + "\n" +
                        oud_deel + nieuw_deel + "KVJ-EINDE\n";
    if (kans() % 5 == 0) tekst.resize(kans() % (tekst.size() + 1));
    if (kans() % 7 == 0 && !tekst.empty()) tekst[kans() % tekst.size()] = static_cast<char>(kans() % 256);
    testsupport::schrijf_bestand(journaal_naam(pad), tekst);

    (void)bij_openen_herstellen(pad);
    bestanden_loslaten_behalve({});
    const std::string na = lees_bestand(pad);
    // The furthest the journal could reach: its position and new size as far as they read.
    int64_t reikwijdte = grootte;
    try {
      long long som = 0;
      reikwijdte = __builtin_add_overflow(std::stoll(getallen[0]), std::stoll(getallen[3]), &som)
                       ? std::numeric_limits<int64_t>::max()
                       : std::max<int64_t>(grootte, som);
    } catch (...) {
    }
    EXPECT_LE(static_cast<int64_t>(na.size()), reikwijdte);
    for (size_t i = 0; i < na.size(); ++i) {
      const bool uit_bestand = i < bestand.size() && na[i] == bestand[i];
      const bool uit_journaal = tekst.find(na[i]) != std::string::npos;
      ASSERT_TRUE(uit_bestand || uit_journaal) << "byte " << i;
    }
    EXPECT_FALSE(std::filesystem::exists(journaal_naam(pad)));
    for (const auto& b : bewaarde_journalen(pad)) std::filesystem::remove(b);
  }
}

TEST_F(Schrijven, AFullDiskRefusesTheWriteAndLeavesNoPartialCopy) {
  meldingentabel()[411] = "De schijf is vol";
  // The journal cannot be written: the write is refused, the file is as it was.
  std::filesystem::create_symlink("/dev/full", journaal_naam(pad));
  const Bestandsregel& r = eerste("*RIOO");
  const SchrijfUitkomst u = knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), gewijzigd(r.tekst, 7, "C"));
  EXPECT_EQ(u.status, SchrijfStatus::schrijffout);
  EXPECT_EQ(u.melding.rfind(pad + ": De schijf is vol", 0), 0u) << u.melding;
  EXPECT_EQ(lees_bestand(pad), oud);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(journaal_naam(pad))));

  // The copy made at the opening: nothing of it stays, and the reason is the full disk.
  const std::string kopie = openingskopie_naam(pad, 3600);
  std::filesystem::create_symlink("/dev/full", kopie);
  std::string fout;
  EXPECT_FALSE(kopie_schrijven(pad, kopie, fout));
  EXPECT_EQ(fout, "De schijf is vol");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(kopie)));
  ASSERT_TRUE(kopie_schrijven(pad, kopie, fout));
  EXPECT_EQ(lees_bestand(kopie), oud);
}

TEST_F(Schrijven, TheOpeningsCopyIsFlushedBeforeTheFirstWriteChangesTheFile) {
  std::vector<std::string> stappen;
  schrijfstap_instellen([&](std::string_view s) { stappen.emplace_back(s); });
  const std::string kopie = openingskopie_naam(pad, 3600), weg = openingskopie_naam(pad, 3601);
  std::string fout;
  ASSERT_TRUE(kopie_schrijven(pad, kopie, fout, true));
  ASSERT_TRUE(kopie_schrijven(pad, weg, fout, true));
  EXPECT_EQ(lees_bestand(kopie), oud);
  std::filesystem::remove(weg);  // a copy removed since is not flushed
  EXPECT_TRUE(stappen.empty());

  // The first write flushes the copy before it touches the file; the next has nothing to flush.
  const Bestandsregel& r = eerste("*RIOO");
  ASSERT_TRUE(knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), gewijzigd(r.tekst, 7, "C")).gelukt());
  ASSERT_FALSE(stappen.empty());
  EXPECT_EQ(stappen[0], "kopie vastgelegd");
  EXPECT_EQ(std::count(stappen.begin(), stappen.end(), "kopie vastgelegd"), 1);
  stappen.clear();
  ASSERT_TRUE(regel_toevoegen(pad, r.tekst).gelukt());
  EXPECT_EQ(std::count(stappen.begin(), stappen.end(), "kopie vastgelegd"), 0);
  EXPECT_EQ(lees_bestand(kopie), oud);

  // A copy made beside the reading: the next write waits for it and flushes it first, and its
  // outcome is still told after.
  const std::string ervoor = lees_bestand(pad), ernaast = openingskopie_naam(pad, 3602);
  kopie_beginnen(pad, ernaast);
  stappen.clear();
  ASSERT_TRUE(regel_toevoegen(pad, r.tekst).gelukt());
  ASSERT_FALSE(stappen.empty());
  EXPECT_EQ(stappen[0], "kopie vastgelegd");
  EXPECT_TRUE(kopie_afwachten(fout));
  EXPECT_EQ(lees_bestand(ernaast), ervoor);
  // One that cannot be written leaves nothing and tells why.
  meldingentabel()[411] = "De schijf is vol";
  const std::string vol = openingskopie_naam(pad, 3603);
  std::filesystem::create_symlink("/dev/full", vol);
  kopie_beginnen(pad, vol);
  EXPECT_FALSE(kopie_afwachten(fout));
  EXPECT_EQ(fout, "De schijf is vol");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(vol)));
  EXPECT_TRUE(kopie_afwachten(fout));  // nothing left to wait for
}

// The copy of an opening written from the opening's own read of the file holds the bytes read,
// whatever pieces the read takes them in (a line longer than its buffer too). A read that stops
// early, or never comes, still leaves the whole file; a full disk leaves nothing and says so.
TEST_F(Schrijven, TheOpeningsCopyFromItsReadIsTheFileAsRead) {
  std::string fout;
  auto lezen = [this](Meelezer* m, size_t buffer, int regels) {
    Regelstroom stroom(pad, 0, buffer);
    stroom.meelezer_instellen(m);
    int64_t p = 0;
    std::string_view l;
    for (int n = 0; (regels < 0 || n < regels) && stroom.volgende(p, l); ++n) {
    }
  };
  int seconde = 3700;
  for (const size_t buffer : {size_t{7}, size_t{4096}, size_t{1} << 20}) {
    for (const int regels : {-1, 2, 0}) {
      SCOPED_TRACE(std::to_string(buffer) + " " + std::to_string(regels));
      const std::string ervoor = lees_bestand(pad), kopie = openingskopie_naam(pad, seconde++);
      Meelezer* m = kopie_beginnen_bij_lezen(pad, kopie);
      if (regels != 0) lezen(m, buffer, regels);
      // Changed after a read to its end (same length), the file differs from the copy of what
      // was read; after a read that stopped the copy is made from the file as it then is.
      const std::string erna = "X" + ervoor.substr(1);
      testsupport::schrijf_bestand(pad, erna);
      EXPECT_TRUE(kopie_afwachten(fout)) << fout;
      EXPECT_EQ(lees_bestand(kopie), regels < 0 ? ervoor : erna);
      testsupport::schrijf_bestand(pad, oud);
    }
  }
  meldingentabel()[411] = "De schijf is vol";
  const std::string vol = openingskopie_naam(pad, 3799);
  std::filesystem::create_symlink("/dev/full", vol);
  lezen(kopie_beginnen_bij_lezen(pad, vol), size_t{1} << 20, -1);
  EXPECT_FALSE(kopie_afwachten(fout));
  EXPECT_EQ(fout, "De schijf is vol");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(vol)));
}

// A read faster than the disk: the copy takes the pieces past the page cache or through it as the
// reader's room allows, and goes on with the last ones once the read is done. It holds the bytes
// read, the file changed right after the read too, and the reader's room is not read over before
// the copy has its bytes.
TEST_F(Schrijven, TheOpeningsCopyOfAFastReadHoldsTheBytesRead) {
  for (const int keer : {41, 67}) {
    SCOPED_TRACE(keer);
    std::string groot;
    for (int i = 0; i < keer; ++i) groot += oud + "*WAAR|" + std::to_string(i) + "\r\n";
    const std::string bron = omgeving.pad("werk/snel" + std::to_string(keer) + ".RIB");
    testsupport::schrijf_bestand(bron, groot);
    const std::string kopie = openingskopie_naam(bron, 3900 + keer);
    int64_t regels = 0;
    {
      Regelstroom stroom(bron, 0, kMeeleesruimte);
      stroom.meelezer_instellen(kopie_beginnen_bij_lezen(bron, kopie));
      int64_t p = 0;
      std::string_view l;
      while (stroom.volgende(p, l)) ++regels;
    }
    EXPECT_EQ(regels, std::count(groot.begin(), groot.end(), '\r'));
    std::string erna = groot;
    std::replace(erna.begin(), erna.end(), '|', '!');
    testsupport::schrijf_bestand(bron, erna);
    std::string fout;
    ASSERT_TRUE(kopie_afwachten(fout)) << fout;
    EXPECT_TRUE(lees_bestand(kopie) == groot);
    EXPECT_EQ(modus(kopie), modus(bron) | S_IWUSR);
  }
}

// A reader held up by the disk sends the copy through the page cache only while that goes faster:
// untried it is tried, measured slower it is left, and a disk that slows down later sends the
// copy back to it.
TEST(Kopietempo, TheCacheOnlyWhileItIsFasterThanTheDisk) {
  constexpr size_t kMB = size_t{1} << 20;
  Kopietempo t;
  EXPECT_TRUE(t.cache_loont());
  t.direct(2 * kMB, 0.0015);  // 1.4 GB/s
  EXPECT_TRUE(t.cache_loont());
  t.via_cache(2 * kMB, 0.0054);  // fresh memory at 2.7 ms a megabyte
  EXPECT_FALSE(t.cache_loont());
  t.direct(2 * kMB, 0.002);
  EXPECT_FALSE(t.cache_loont());
  for (int i = 0; i < 3; ++i) t.direct(2 * kMB, 0.02);  // the disk busy with others
  EXPECT_TRUE(t.cache_loont());

  Kopietempo warm;
  warm.direct(2 * kMB, 0.0015);
  warm.via_cache(2 * kMB, 0.0004);  // memory reused
  EXPECT_TRUE(warm.cache_loont());
  warm.via_cache(2 * kMB, 0.05);  // the kernel holding writers back
  EXPECT_FALSE(warm.cache_loont());
  warm.direct(0, 0);  // a write that wrote nothing tells nothing
  EXPECT_FALSE(warm.cache_loont());
}

// The copy of an opening goes to the disk past the page cache where the file system allows it:
// it stays out of memory (only its last part, shorter than a block, passes through the cache),
// and it holds the file's bytes, written in whole blocks across several fillings of its buffer.
TEST_F(Schrijven, TheOpeningsCopyTakesNoRoomInMemory) {
  // Some megabytes of whole lines, their length no multiple of a block; each file another.
  for (const int keer : {37, 53}) {
    SCOPED_TRACE(keer);
    std::string groot;
    for (int i = 0; i < keer; ++i) groot += oud;
    groot += "*WAAR|" + std::to_string(keer) + "\r\n";
    const std::string bron = omgeving.pad("werk/groot" + std::to_string(keer) + ".RIB");
    testsupport::schrijf_bestand(bron, groot);
    const int proef = ::open(bron.c_str(), O_RDONLY | O_DIRECT);
    if (proef < 0) GTEST_SKIP() << "the temporary folder's file system writes no file past its cache";
    ::close(proef);
    const std::string kopie = openingskopie_naam(bron, 3800 + keer);
    {
      // The reader is done with the copy before the copy is waited for, as an opening is. Its
      // room holds the whole file, so that it never waits for the disk: a reader held up by a
      // disk that others keep busy rightly sends the rest through the page cache.
      Regelstroom stroom(bron, 0, size_t{16} << 20);
      stroom.meelezer_instellen(kopie_beginnen_bij_lezen(bron, kopie));
      int64_t p = 0;
      std::string_view l;
      // A reader slower than any disk: the copy has no reason to fall back to the page cache,
      // however busy the machine's disk is while the test runs.
      int64_t megabyte = 0;
      while (stroom.volgende(p, l)) {
        if (p >> 20 != megabyte) {
          megabyte = p >> 20;
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
      }
    }
    std::string fout;
    ASSERT_TRUE(kopie_afwachten(fout)) << fout;
    const int fd = ::open(kopie.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const size_t pagina = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* kaart = ::mmap(nullptr, groot.size(), PROT_READ, MAP_SHARED, fd, 0);
    ASSERT_NE(kaart, MAP_FAILED);
    std::vector<unsigned char> in_geheugen((groot.size() + pagina - 1) / pagina);
    ASSERT_EQ(::mincore(kaart, groot.size(), in_geheugen.data()), 0);
    ::munmap(kaart, groot.size());
    ::close(fd);
    const auto paginas = std::count_if(in_geheugen.begin(), in_geheugen.end(), [](unsigned char c) { return (c & 1) != 0; });
    EXPECT_LE(paginas, 1) << "of " << in_geheugen.size() << " pages";
    EXPECT_TRUE(lees_bestand(kopie) == groot);
    EXPECT_EQ(modus(kopie), modus(bron) | S_IWUSR);
  }
}

TEST_F(Schrijven, WholeFileRewriteFollowsALinkAndRefusesAFileTheUserMayNotWrite) {
  // Through a link: the target is rewritten in its own folder and both names see the new content.
  const std::string link = omgeving.pad("link.RIB");
  std::filesystem::create_symlink(pad, link);
  ASSERT_TRUE(bestand_vervangen(link, "nieuw\r\n").gelukt());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(lees_bestand(pad), "nieuw\r\n");
  EXPECT_EQ(lees_bestand(link), "nieuw\r\n");
  EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(link)));

  // Another user's write-protected file in a folder this user may write in.
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
  const std::string map = omgeving.pad("gedeeld");
  std::filesystem::create_directories(map);
  const std::string vreemd = map + "/vreemd.RIB";
  testsupport::schrijf_bestand(vreemd, oud);
  ::chmod(vreemd.c_str(), 0444);
  ::chmod(map.c_str(), 0777);
  ::chmod(omgeving.map().c_str(), 0755);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(bestand_vervangen(vreemd, "x").status == SchrijfStatus::schrijffout ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(lees_bestand(vreemd), oud);
  struct stat st {};
  ASSERT_EQ(::stat(vreemd.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
}

}  // namespace
