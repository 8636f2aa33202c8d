/*
 * Checks how index text becomes a map of pipe lines and how the tree is rebuilt from it.
 * Indexkaart takes the text or a file, leaves out and counts the lines it cannot use, and fixes at
 * that moment how node codes are compared. boom_herbouwen then looks up each requested node pair
 * in the map, adds a row for each line found, and reports the rows added, the lines skipped and
 * the pairs without a match.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/regel_sleutel.h"
#include "platform/boom.h"
#include "reports/indexboom.h"

namespace {

using namespace Rapport;

// Split at the bars, the reference is item 1 and the two nodes are items 4 and 6, counting from 0;
// a line that stops before item 6 cannot be paired.
std::string rioo(const std::string& ref, const std::string& b, const std::string& e) {
  return "*RIOO|" + ref + "|x|y|" + b + "|z|" + e + "|tail";
}
std::string indexregel(const std::string& pad, const std::string& pos, const std::string& regel) {
  return pad + "\t" + pos + "\tStad\t" + regel + "\t\r\n";
}

// Three lines are usable and three are skipped; the empty line counts as neither. The numbers 0 to
// 2 give the index order that the tests rely on.
const std::string kIndex =
    indexregel("/d/a.rib", "101", rioo("R1", " p7 ", "P12")) +       // 0
    indexregel("/d/a.rib", "bad", rioo("R9", "Q1", "Q2")) +          // skipped: position
    indexregel("/d/b.rib", "55", rioo("R2", "P12", "P7")) +          // 1: the same pipe, reversed
    "/d/c.rib\t9\r\n" +                                              // skipped: no pipe line
    indexregel("/d/c.rib", "9", "*RIOO|R3|a|b|K1|c") +               // skipped: too few items
    indexregel("/d/c.rib", "12", rioo("R4", "K1", "k2")) +           // 2
    "\r\n";                                                          // an empty line is no index line

TEST(Indexboom, PairsInEitherOrderCallerOrderThenIndexOrder) {
  testsupport::Omgeving o;
  const Indexkaart kaart = Indexkaart::uit_tekst(kIndex, Codevergelijking::hoofdletters);
  EXPECT_EQ(kaart.aantal(), 3u);
  EXPECT_EQ(kaart.overgeslagen(), 3);

  platform::Boom boom;
  boom.Add("oud.rib");
  // Codes match without regard to case, outer spaces or order. The pairs give 1, 0, 2 and 1 rows,
  // 4 in all: P12 with p7 finds R1 and then R2, and R4 appears twice because two pairs ask for it.
  const std::vector<Knooppaar> paren = {{"k2", "K1 "}, {"X", "Y"}, {"P12", "p7"}, {"k1", "k2"}};
  const Herbouw h = boom_herbouwen(boom, kaart, paren, {});
  ASSERT_EQ(boom.TopCount(), 1);
  platform::Knoop* w = boom.Top(0);
  EXPECT_EQ(w->Text, "Kavorint");
  EXPECT_EQ(boom.Selected(), w->ItemId());
  EXPECT_FALSE(w->Expanded());
  EXPECT_FALSE(boom.bijwerken_bezig());
  std::vector<std::string> kapties;
  for (int i = 0; i < w->Count(); ++i) kapties.push_back(w->Item(i)->Text);
  EXPECT_EQ(kapties, (std::vector<std::string>{"K1 - k2...R4", "p7 - P12...R1", "P12 - P7...R2", "K1 - k2...R4"}));
  EXPECT_EQ(h.toegevoegd, 4);
  EXPECT_EQ(h.overgeslagen, 3);
  ASSERT_EQ(h.niet_gevonden.size(), 1u);
  EXPECT_EQ(h.niet_gevonden[0].begin, "X");
  // Cell 1000: the line's key, the line, "|" and the row's item id.
  const platform::Knoop* k = w->Item(1);
  EXPECT_EQ(k->Cells(1000), Module1::regel_sleutel("/d/a.rib", 101, rioo("R1", " p7 ", "P12")) + "|" +
                                std::to_string(k->ItemId()));
}

TEST(Indexboom, ExactCodesCaptionFromPairAndPlainCell) {
  testsupport::Omgeving o;
  const Indexkaart kaart = Indexkaart::uit_tekst(kIndex, Codevergelijking::exact);
  // Exact comparison still ignores order and outer spaces, but k1 is not K1, so this finds nothing
  // while the next lookup finds R4.
  EXPECT_TRUE(kaart.zoek("k1", "k2").empty());
  EXPECT_EQ(kaart.zoek("k2", "K1").size(), 1u);
  EXPECT_EQ(kaart.zoek(" P7", "P12 ").size(), 1u);  // "p7" is another code here

  platform::Boom boom;
  Herbouwwijze wijze;
  // The caption now follows the caller's pair, trimmed and in its order: k2 - K1, where the line
  // itself has K1 first.
  wijze.kaptie_uit_paar = true;
  wijze.item_id_in_cel = false;
  int gezien = 0;
  // Runs once for each row added, not for the pair without a match; what it sets in the row is
  // still there after the rebuild.
  wijze.na_toevoegen = [&](platform::Knoop& k, const Indexregel& r) {
    ++gezien;
    k.SetCell(1, std::string(r.referentie));
  };
  const Herbouw h = boom_herbouwen(boom, kaart, {{" k2 ", "K1"}, {"k1", "k2"}}, wijze);
  platform::Knoop* w = boom.Top(0);
  ASSERT_EQ(w->Count(), 1);
  EXPECT_EQ(w->Item(0)->Text, "k2 - K1...R4");
  EXPECT_EQ(w->Item(0)->Cells(1000), Module1::regel_sleutel("/d/c.rib", 12, rioo("R4", "K1", "k2")));
  EXPECT_EQ(w->Item(0)->Cells(1), "R4");
  EXPECT_EQ(gezien, 1);
  ASSERT_EQ(h.niet_gevonden.size(), 1u);
  EXPECT_EQ(h.niet_gevonden[0].eind, "k2");
}

TEST(Indexboom, MissingIndexAndSkippedMessage) {
  testsupport::Omgeving o;
  // The file is not written yet, so reading gives no map at all, which differs from a map with no
  // lines.
  EXPECT_FALSE(Indexkaart::lezen(o.pad("inhoud.txt"), Codevergelijking::exact));
  testsupport::schrijf_bestand(o.pad("inhoud.txt"), kIndex);
  const auto kaart = Indexkaart::lezen(o.pad("inhoud.txt"), Codevergelijking::exact);
  ASSERT_TRUE(kaart);
  EXPECT_EQ(kaart->aantal(), 3u);
  // A count of zero must stay silent; only a real count brings up the message, with the number in
  // it.
  overgeslagen_melden(0);
  EXPECT_TRUE(o.dialogs().getoond.empty());
  overgeslagen_melden(kaart->overgeslagen());
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_NE(o.dialogs().getoond[0].tekst.find(" 3"), std::string::npos);
}

}  // namespace
