// The kuil through the viewer's extras: the joint lines moved by "Voeglijnen", the profile's
// script and table files, and a measurement flattened with Shift and the right button.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/module1.h"
#include "platform/dialogs.h"
#include "slope/helling_extra.h"

namespace {

namespace fs = std::filesystem;

// Empty pieces are kept, so there is one piece more than there are separators: "a\r\nb\r\n" gives
// "a", "b" and "". The line counts below include that last empty piece whenever a text ends in a
// line end.
std::vector<std::string> splitsen(const std::string& t, const std::string& scheiding) {
  std::vector<std::string> uit;
  std::size_t b = 0;
  for (std::size_t p; (p = t.find(scheiding, b)) != std::string::npos; b = p + scheiding.size()) uit.push_back(t.substr(b, p - b));
  uit.push_back(t.substr(b));
  return uit;
}

// The files of a folder with this extension.
std::vector<std::string> bestanden(const std::string& map, const std::string& extensie) {
  std::vector<std::string> uit;
  // A folder that does not exist gives an empty list; the iterator would throw on it. The iterator
  // promises no order, so callers check that there is one file before they use the first.
  if (fs::exists(map))
    for (const auto& e : fs::directory_iterator(map))
      if (e.path().extension() == extensie) uit.push_back(e.path().string());
  return uit;
}

// The columns that hold at least one pixel of exactly this colour. The mask drops the alpha byte,
// which pixel() returns in the top eight bits.
std::set<int> donkerblauwe_kolommen(const QImage& b) {
  std::set<int> uit;
  for (int x = 0; x < b.width(); ++x)
    for (int y = 0; y < b.height(); ++y)
      if ((b.pixel(x, y) & 0xFFFFFF) == 0x000080) {
        uit.insert(x);
        break;
      }
  return uit;
}

TEST_F(HellingExtra, VoeglijnenMovesThePatternAndTheOldLinesGo) {
  EXPECT_TRUE(v->Command1->isEnabled());
  EXPECT_TRUE(v->Check1->isEnabled());
  EXPECT_TRUE(v->Check2->isEnabled());
  v->Check1->setChecked(true);
  v->Check2->setChecked(true);
  v->List1_Click(0);
  // With "1" in the box a click moves the pattern by 50 units. The positions after the first click
  // are the reference, so the second click shows that a move adds to where the lines already
  // stand.
  v->Text1->setText("1");
  v->Command1->click();
  const auto voor = v->helling().voeglijn_posities(1);
  const auto kolommen_voor = donkerblauwe_kolommen(v->Picture1->vlak().beeld());
  ASSERT_EQ(voor.size(), 11u);  // a measured length of 9.9 m
  v->Command1->click();
  const auto na = v->helling().voeglijn_posities(1);
  ASSERT_EQ(na.size(), voor.size());
  const auto kolommen_na = donkerblauwe_kolommen(v->Picture1->vlak().beeld());
  for (std::size_t k = 0; k < na.size(); ++k) {
    EXPECT_DOUBLE_EQ(na[k], voor[k] + 50);
    // Fifteen units make one pixel, rounded down: a line at 150 goes from column 10 to 200 / 15 =
    // 13. The move is at least three columns, so the two columns that staat accepts for the new
    // place never overlap the two for the old one.
    const int oud = static_cast<int>(voor[k] / 15), nieuw = static_cast<int>(na[k] / 15);
    // A line whose old column is 800 or more is checked by its position alone, not in the image.
    if (oud >= 800) continue;
    // a line's column is the pixel its twips fall in or the next
    auto staat = [](const std::set<int>& kolommen, int x) { return kolommen.count(x) + kolommen.count(x + 1) > 0; };
    EXPECT_TRUE(staat(kolommen_voor, oud)) << k;
    EXPECT_TRUE(staat(kolommen_na, nieuw)) << k;
    EXPECT_FALSE(staat(kolommen_na, oud)) << "the line at " << voor[k] << " is still there";
  }
}

TEST_F(HellingExtra, TheScriptAndTableOfTheGraph) {
  const std::string tijdelijk = omg.pad("tmp");
  EXPECT_TRUE(v->Check7->isEnabled());
  // unticked: nothing written
  v->List1_Click(0);
  EXPECT_TRUE(bestanden(tijdelijk, ".scr").empty());
  EXPECT_TRUE(bestanden(tijdelijk, ".txt").empty());

  v->Check7->setChecked(true);
  // Two graphs within one second share their files; away from the end of a second.
  for (int poging = 0; poging < 3; ++poging) {
    // Each attempt starts without files, so the counts below are those of its own two clicks.
    for (const auto& f : bestanden(tijdelijk, ".scr")) fs::remove(f);
    for (const auto& f : bestanden(tijdelijk, ".txt")) fs::remove(f);
    // Waits for the first half of a second, which leaves both clicks about half a second to fall
    // within the same one.
    while (QTime::currentTime().msec() > 500) {
    }
    v->List1_Click(0);
    v->List1_Click(0);
    // One file of each kind means that both graphs went to the same pair. After three attempts
    // without that, the assertions on the sizes fail.
    if (bestanden(tijdelijk, ".scr").size() == 1 && bestanden(tijdelijk, ".txt").size() == 1) break;
  }
  const auto scripts = bestanden(tijdelijk, ".scr"), tabellen = bestanden(tijdelijk, ".txt");
  ASSERT_EQ(scripts.size(), 1u);
  ASSERT_EQ(tabellen.size(), 1u);
  EXPECT_TRUE(std::regex_match(fs::path(scripts[0]).filename().string(), std::regex(R"(P1_\d+\.scr)"))) << scripts[0];
  EXPECT_EQ(fs::path(scripts[0]).stem(), fs::path(tabellen[0]).stem());

  const std::string twee = testsupport::lees_bestand(scripts[0]);
  // The second graph is appended to the first and both are the same, so the file has an even size
  // and its two halves are equal. One half is then examined as the script of a single graph.
  ASSERT_EQ(twee.size() % 2, 0u);
  const std::string script = twee.substr(0, twee.size() / 2);
  EXPECT_EQ(twee.substr(twee.size() / 2), script);
  testsupport::schrijf_bestand(bewaren(scripts[0], "kuil.scr"), script);
  const auto regels = splitsen(script, "\r\n");
  ASSERT_EQ(regels.size(), 6u);
  EXPECT_EQ(regels[0], "pline ");
  // one line of 99 points, each "x,y ", ending CR CR LF
  ASSERT_FALSE(regels[1].empty());
  EXPECT_EQ(regels[1].back(), '\r');
  // Digits before the decimal point may be missing, as in ".5,-3". An exponent is accepted after
  // the second number only.
  const std::regex punt(R"(-?\d*\.?\d+,-?\d*\.?\d+(E[-+]?\d+)?)");
  // Splitting at CR LF leaves the first CR of CR CR LF on the line. The blank and that CR are cut
  // off first, because the blank after the last point would otherwise give a hundredth, empty
  // piece.
  const auto punten = splitsen(regels[1].substr(0, regels[1].size() - 2), " ");
  EXPECT_EQ(regels[1].substr(regels[1].size() - 2), " \r");
  ASSERT_EQ(punten.size(), 99u);
  for (const auto& p : punten) EXPECT_TRUE(std::regex_match(p, punt)) << p;
  EXPECT_EQ(regels[2], "line ");
  const auto ideaal = splitsen(regels[3], " ");
  // Two points, each followed by a blank, split into three pieces of which the last is empty.
  ASSERT_EQ(ideaal.size(), 3u);
  EXPECT_TRUE(std::regex_match(ideaal[0], punt) && std::regex_match(ideaal[1], punt)) << regels[3];
  EXPECT_EQ(ideaal[2], "");
  // the ideal line ends where the polyline ends
  EXPECT_EQ(ideaal[1], punten.back());
  // An empty line that ends in CR CR LF, of which the split leaves one CR.
  EXPECT_EQ(regels[4], "\r");
  EXPECT_EQ(regels[5], "");

  const std::string tabellen_twee = testsupport::lees_bestand(tabellen[0]);
  const std::string tabel = tabellen_twee.substr(0, tabellen_twee.size() / 2);
  EXPECT_EQ(tabellen_twee.substr(tabellen_twee.size() / 2), tabel);
  testsupport::schrijf_bestand(bewaren(tabellen[0], "kuil.txt"), tabel);
  const auto rijen = splitsen(tabel, "\r\n");
  ASSERT_EQ(rijen.size(), 102u);  // the first row, 100 rows, nothing after the last line end
  EXPECT_EQ(rijen[0], "K1\tK2\t 10");
  // The decimal sign comes from the program's state, so the expected rows hold for a point as well
  // as a comma.
  const std::string d = Module1::state().decimaalteken;
  EXPECT_EQ(rijen[1], "10" + d + "0\t1" + d + "000");
  EXPECT_EQ(rijen[100], d + "0\t1" + d + "000");
  // from the right end towards the left: the distances fall, below 1 m without a leading digit
  EXPECT_EQ(rijen[2].substr(0, rijen[2].find('\t')), "9" + d + "8");
  EXPECT_EQ(rijen[99].substr(0, rijen[99].find('\t')), d + "1");
  EXPECT_EQ(rijen[101], "");
}

TEST_F(HellingExtra, FlatteningAPipeChangesOnlyItsBlock) {
  // P2 after the kuil: 50 m from K2 to K3, inverts 1.50 and 1.00, ten samples.
  std::string rib = testsupport::lees_bestand(map + "/kuil.RIB");
  // The second line of the file, the record of P1, serves as the model for P2. Fields count from
  // 0, with the record's marker in field 0.
  auto velden = splitsen(splitsen(rib, "\r\n")[1], "|");
  // Blanks fill the new text up to the old width, so the record keeps its length. The text must
  // not be longer than the field: the subtraction is unsigned and would wrap to a huge count.
  auto zet = [&](std::size_t i, const std::string& w) { velden[i] = w + std::string(velden[i].size() - w.size(), ' '); };
  zet(1, "P2");
  zet(4, "K2");
  zet(6, "K3");
  velden[25] = "  50.00";
  velden[47] = "  1.50";
  velden[48] = "  1.00";
  std::string p2;
  for (std::size_t i = 0; i < velden.size(); ++i) p2 += (i ? "|" : "") + velden[i];
  testsupport::schrijf_bestand(map + "/kuil.RIB", rib + p2 + "\r\n");
  std::string hel = testsupport::lees_bestand(map + "/kuil.HEL") + "*HELL,P2\r\n";
  // The distances are written in different ways on purpose, such as " 15" and "20.0". They must
  // come back character for character, which shows that only the inclinations are rewritten.
  const std::vector<std::string> afstanden = {"5.00", "10.00", " 15", "20.0", "25.00", "30.00", "35.00", "40.00", "45.00", "50.00"};
  // The inclinations run 0.25, 1.25, 2.25 and round again, so the pipe is not straight beforehand.
  for (std::size_t i = 0; i < afstanden.size(); ++i) hel += afstanden[i] + "," + std::to_string(i % 3) + ".25\r\n";
  testsupport::schrijf_bestand(map + "/kuil.HEL", hel);
  bewaren(map + "/kuil.HEL", "vlak_voor.HEL");
  // The viewer is opened after both files are written, so that its list has P2 as second entry.
  openen();

  ASSERT_EQ(v->List1->count(), 2);
  ASSERT_NE(v->List1->item(1)->text().toStdString().find("P2"), std::string::npos);
  v->List1->clearSelection();
  v->List1->item(1)->setSelected(true);
  v->List1_Click(1);
  // The answer must be waiting before the right click, since the question is asked during that
  // call.
  omg.dialogs().antwoorden.push_back(platform::vbYes);
  v->List1_rechts(1, Qt::ShiftModifier);
  ASSERT_FALSE(omg.dialogs().getoond.empty());
  EXPECT_EQ(omg.dialogs().getoond.back().tekst, "Vlak trekken ?");

  const std::string na = testsupport::lees_bestand(map + "/kuil.HEL");
  bewaren(map + "/kuil.HEL", "vlak_na.HEL");
  const auto oude = splitsen(hel, "\r\n"), nieuwe = splitsen(na, "\r\n");
  ASSERT_EQ(nieuwe.size(), oude.size());
  // The last piece is empty and ten samples stand before it, so the header is twelve from the end:
  // with 112 pieces it is piece 100, the samples are 101 to 110 and piece 111 is empty.
  const std::size_t kop = oude.size() - 12;
  ASSERT_EQ(oude[kop], "*HELL,P2");
  for (std::size_t i = 0; i < oude.size(); ++i) {
    // The inverts drop from 1.50 to 1.00 over 50 m, which is 0.50 / 50 = 0.01. The file holds it
    // with the opposite sign and no leading zero, hence "-.01" on all ten lines; lines outside the
    // block stay as they were.
    if (i > kop && i <= kop + 10)
      EXPECT_EQ(nieuwe[i], afstanden[i - kop - 1] + ",-.01");
    else
      EXPECT_EQ(nieuwe[i], oude[i]) << i;
  }
  // the old file beside it; the pipe's measurement chosen and drawn anew, straight
  EXPECT_EQ(testsupport::lees_bestand(map + "/kuil.bak"), hel);
  const auto gekozen = v->List1->selectedItems();
  ASSERT_EQ(gekozen.size(), 1);
  EXPECT_NE(gekozen[0]->text().toStdString().find("P2"), std::string::npos);
  const auto& h = v->helling();
  ASSERT_EQ(h.aantal_waarden, 10);
  // Read back, the sign turns again, so "-.01" in the file is 0.01 in the viewer.
  for (long i = 1; i <= h.aantal_waarden; ++i) EXPECT_DOUBLE_EQ(h.g(i), 0.01) << i;
}

}  // namespace
