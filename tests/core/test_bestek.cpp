/*
 * Checks the fixed-width records of bestek.cfg from building through lookup to saving. A record
 * becomes a line of 689 characters, and with its line end takes 691 bytes, so the second one
 * starts at position 692, counted from 1. That position ties the calls together: a save that
 * starts with 0 appends and fills it in, and handing it back makes the next save overwrite the
 * same record.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/testsupport.h"
#include "core/bestek.h"
#include "core/module1.h"

using namespace Module1;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

// Fills the key, the first and the seventeenth line and the model, and leaves the rest at its
// defaults, so a shifted field shows up in the tests.
Bestekrecord record(const std::string& sleutel, const std::string& opdrachtgever = "Gemeente Almere") {
  Bestekrecord r;
  r.sleutel = sleutel;
  r.regels[0] = opdrachtgever;
  r.regels[16] = "036-1234567";
  r.model = "Model 1";
  return r;
}

// Points the per-user folder into the test's own folder, so saving cannot touch a real bestek.cfg.
// The path is stored with its closing slash.
struct BestekOmgeving : testsupport::Omgeving {
  BestekOmgeving() {
    std::filesystem::create_directories(pad("gebruiker"));
    state().gebruikersbestanden = pad("gebruiker") + "/";
  }
};

TEST(Bestekrecord, FieldsAndOptionsHaveTheirFixedWidths) {
  Bestekrecord r = record("224-4_DWA");
  r.opties[0] = r.opties[3] = 1;
  const std::string regel = bestekrecord_bouwen(r);
  ASSERT_EQ(regel.size(), 689u);
  // A field is 30 characters, filled with spaces on the left, plus a comma: the nine characters of
  // 224-4_DWA get 21 spaces.
  EXPECT_EQ(regel.substr(0, 31), std::string(21, ' ') + "224-4_DWA,");
  EXPECT_EQ(regel.substr(31, 31), std::string(15, ' ') + "Gemeente Almere,");
  // The twelve options take 35 characters, a digit and a bar each with a space between them; with
  // the 65 spaces before them that is the last 100 of the 689.
  EXPECT_EQ(regel.substr(589), std::string(65, ' ') + "1| 0| 0| 1| 0| 0| 0| 0| 0| 0| 0| 0|");

  // Commas separate the fields, so one inside a text becomes a space. The case "a," shows that
  // this happens before trimming: the other way round a space would remain after the a.
  struct Geval {
    std::string invoer, veld;
  } gevallen[] = {
      {"", std::string(30, ' ')},
      {"  Jansen  ", std::string(24, ' ') + "Jansen"},
      {std::string(5, 'x') + std::string(30, 'y'), std::string(30, 'y')},  // a longer text keeps its last 30
      {"Almere, Stad", std::string(18, ' ') + "Almere  Stad"},             // no field can shift
      {"a,", std::string(29, ' ') + "a"},
  };
  for (const auto& g : gevallen) EXPECT_EQ(bestekveld(g.invoer), g.veld) << g.invoer;
}

TEST(Bestekrecord, LookupFollowsTheReadingRule) {
  const std::string lang = "Kanaalstraat_Noord_fase_2_deel_B_35";  // 35 characters
  ASSERT_EQ(lang.size(), 35u);
  Bestekrecord a = record("straat", "eerste");
  a.opties = {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
  const std::string inhoud = bestekrecord_bouwen(record("ander")) + "\r\n" + bestekrecord_bouwen(a) + "\r\n" +
                             bestekrecord_bouwen(record("STRAAT", "tweede")) + "\r\n" +
                             bestekrecord_bouwen(record(lang, "lang")) + "\r\n";

  const auto v = bestekrecord_zoeken(inhoud, "Straat");  // trimmed, letter case ignored, the first wins
  ASSERT_TRUE(v);
  // The first record with its line end fills positions 1 to 691.
  EXPECT_EQ(v->positie, 692);
  EXPECT_EQ(v->record.sleutel, "straat");
  EXPECT_EQ(v->record.regels[0], "eerste");
  EXPECT_EQ(v->record.regels[16], "036-1234567");
  EXPECT_EQ(v->record.model, "Model 1");
  EXPECT_EQ(v->record.opties, (std::array<int, 12>{1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}));

  // The key has 35 characters and the file holds only its last 30, so the lookup must shorten the
  // key it is given in the same way.
  const auto l = bestekrecord_zoeken(inhoud, lang);  // found again by its stored last 30
  ASSERT_TRUE(l);
  EXPECT_EQ(l->record.regels[0], "lang");
  EXPECT_FALSE(bestekrecord_zoeken(inhoud, "geen"));

  // a record line with fewer fields fills what it holds; a file under 360 bytes is not searched
  const std::string kort = "kort,Jansen,06" + std::string(400, ' ') + "\r\n";
  const auto k = bestekrecord_zoeken(kort, "kort");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->record.regels[0], "Jansen");
  EXPECT_EQ(k->record.regels[1], "06");
  EXPECT_EQ(k->record.model, "");
  EXPECT_EQ(k->record.opties, (std::array<int, 12>{}));
  // This text is 293 bytes long, under the limit, while the one above has 416; the key alone would
  // have matched in both.
  EXPECT_FALSE(bestekrecord_zoeken("kort,Jansen\r\n" + std::string(280, ' '), "kort"));
}

TEST(Bestekrecord, SaveAppendsThenOverwritesOnlyItsOwnRecord) {
  BestekOmgeving o;
  const std::string pad = bestek_pad();
  EXPECT_EQ(pad, o.pad("gebruiker/bestek.cfg"));
  int64_t positie = 0;
  ASSERT_TRUE(bestekrecord_opslaan(record("ander"), positie).gelukt());
  EXPECT_EQ(positie, 1);

  positie = 0;
  ASSERT_TRUE(bestekrecord_opslaan(record("224-4_DWA"), positie).gelukt());
  EXPECT_EQ(positie, 692);
  const std::string na_toevoegen = lees_bestand(pad);
  EXPECT_EQ(na_toevoegen.size(), 2u * 691);

  // saved again at its position: the same 689 characters and no other byte
  Bestekrecord r = record("224-4_DWA", "Gemeente Lelystad");
  ASSERT_TRUE(bestekrecord_opslaan(r, positie).gelukt());
  EXPECT_EQ(positie, 692);
  std::string verwacht = na_toevoegen;
  // The offset 691 counts from 0 and is position 692 counted from 1. Replacing 689 characters
  // leaves the line end in place.
  verwacht.replace(691, 689, bestekrecord_bouwen(r));
  EXPECT_EQ(lees_bestand(pad), verwacht);

  // a position that no longer holds the key: the record is looked up again, never written over another
  int64_t verouderd = 1;
  // Position 1 belongs to the record "ander", so a save that relied on the number alone would
  // destroy it. The caller's variable is corrected to 692 as well.
  r.regels[0] = "Gemeente Zeewolde";
  ASSERT_TRUE(bestekrecord_opslaan(r, verouderd).gelukt());
  EXPECT_EQ(verouderd, 692);
  verwacht.replace(691, 689, bestekrecord_bouwen(r));
  EXPECT_EQ(lees_bestand(pad), verwacht);
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST(Bestekrecord, UnwritableFolderIsReportedAndNothingIsWritten) {
  BestekOmgeving o;
  schrijf_bestand(o.pad("geen_map"), "");  // a file where the per-user folder should be
  state().gebruikersbestanden = o.pad("geen_map") + "/";
  int64_t positie = 0;
  const auto u = bestekrecord_opslaan(record("b"), positie);
  EXPECT_FALSE(u.gelukt());
  // The position stays 0, so the caller does not take the record for a stored one.
  EXPECT_EQ(positie, 0);
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  // A result of 0 from rfind means that the message begins with the path of the file.
  EXPECT_EQ(o.dialogs().getoond[0].tekst.rfind(bestek_pad() + ": ", 0), 0u);
}

}  // namespace
