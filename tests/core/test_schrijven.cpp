// The journalled writes: in place, marks, appends, and what a killed program leaves.
#include "schrijven_proef.h"

using namespace schrijfproef;

namespace {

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
      if (soort == "vervangen") bestand_vervangen(pad, heel_nieuw, *bestandsstempel(pad), backup_naam(pad));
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

// --- Journals that do not fit the file, crafted journals, a full disk ------------------------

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


}  // namespace
