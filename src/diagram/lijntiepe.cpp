/*
 * Turns a drawing code into a column, colour and symbol number for the strip. kavorint_lijntiepe
 * cuts the code into its first three letters and a few later positions, then one else-if chain
 * picks the style through the lambda zet, which also works out the x position with kolom_xpos. The
 * result starts with OK false, and a branch that does not call zet leaves it so. A code the chain
 * does not know takes the last branch and does get OK.
 */
#include "diagram/lijntiepe.h"

#include "core/tekst.h"

namespace diagram {

namespace {

// Red sits in the lowest byte: licht_oranje is 255 + 256 * 192 + 65536 * 128 = 8438015. Black is
// 0, the same as an unset kleur.
constexpr long groen = rgb(0, 255, 0), rood = rgb(255, 0, 0), licht_oranje = rgb(255, 192, 128),
               oranje = rgb(255, 128, 0), blauw = rgb(0, 0, 255), zwart = rgb(0, 0, 0), roze = rgb(255, 128, 255),
               licht_cyaan = rgb(128, 255, 255), geel = rgb(255, 255, 0);

bool een_van_lijntiepe(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (code == c) return true;
  return false;
}

}  // namespace

// Columns are b / 8 wide; b / 16 moves to a column's centre and b / 2 puts zero in the middle of
// columns 0 to 7. With b = 160, column 0 lies at -70, 7 at 70, 8 at 90 and -8 at -230, so negative
// columns fall left of that block and those from 8 to its right.
double kolom_xpos(int kolom, double b) { return b * kolom / 8 + b / 16 - b / 2; }

Lijnstijl kavorint_lijntiepe(std::string_view t, std::string_view kar1, int systeem, double breedte) {
  Lijnstijl s;
  // Taking a substring from 0 also works on a shorter or empty text; such a code matches no branch
  // and ends in the last one.
  const std::string_view hoofd = t.substr(0, 3);
  // BCA and DCA use this character's code as the symbol number, so a fourth letter A gives 65, and
  // a blank or missing one gives 100. The cast to unsigned char there keeps a byte above 127 from
  // turning negative.
  const char vierde = t.size() >= 4 ? t[3] : ' ';
  const std::string_view vier_vijf = t.size() >= 5 ? t.substr(3, 2) : std::string_view();
  // Taken from the end of the text, whatever its length: a BAF code ending in A gets symbol 100,
  // otherwise a line.
  const char laatste = t.empty() ? ' ' : t.back();
  const std::string_view k1 = Module1::bijsnijden_view(kar1);
  auto zet = [&](int kolom, long kleur, int tiepe) {
    s.OK = true;
    s.kolom = kolom;
    s.xpos = kolom_xpos(kolom, breedte);
    s.kleur = kleur;
    s.tiepe = tiepe;
  };
  if (een_van_lijntiepe(hoofd, {"BAA", "DAA"})) zet(-1, groen, 1);
  else if (hoofd == "DAB") zet(-2, rood, 1);
  else if (hoofd == "BAB") {
    // BAB with another last letter reaches no zet and keeps OK false, whereas DAB above has no
    // such condition.
    if (laatste == 'A' || laatste == 'C' || laatste == 'D') zet(-2, licht_oranje, 1);
    else if (laatste == 'B') zet(-2, licht_oranje, 100);
  } else if (een_van_lijntiepe(hoofd, {"BAC", "DAC"})) zet(-3, oranje, 1);
  else if (een_van_lijntiepe(hoofd, {"BAD", "DAD"})) zet(-4, blauw, 1);
  else if (een_van_lijntiepe(hoofd, {"BAE", "DAE"})) zet(-5, blauw, 1);
  else if (een_van_lijntiepe(hoofd, {"BAF", "DAF"})) zet(-6, rood, laatste == 'A' ? 100 : 1);
  else if (een_van_lijntiepe(hoofd, {"BAG", "DAG"})) zet(0, rood, 10);
  else if (een_van_lijntiepe(hoofd, {"BAH", "DAH"})) zet(1, zwart, 20);
  else if (een_van_lijntiepe(hoofd, {"BAI", "DAI"})) {
    if (k1 == "A") zet(2, zwart, 30);
    else if (k1 == "Z") zet(3, zwart, 40);
  } else if (een_van_lijntiepe(hoofd, {"BAJ", "DAJ"})) {
    if (k1 == "A") zet(4, zwart, 50);
    else if (k1 == "B") zet(5, zwart, 60);
    else if (k1 == "C") zet(6, zwart, 370);
  } else if (een_van_lijntiepe(hoofd, {"BAK", "DAK"})) {
    // vier_vijf is empty below five characters, so a shorter BAK or DAK code gets the plain line.
    if (vier_vijf == "4B") {
      zet(-7, roze, 130);
      s.nummer_99_wissen = false;
    } else {
      zet(-7, roze, 1);
    }
  } else if (een_van_lijntiepe(hoofd, {"BAL", "BCB", "DAL", "DCB", "DAQ", "DAR", "DCG", "DCH", "DCI", "DCJ", "DCK", "DCL", "DCM",
                             "DCN"})) {
    zet(8, rood, 130);
  } else if (een_van_lijntiepe(hoofd, {"BAM", "DAM"})) zet(8, rood, vierde == '3' ? 130 : 140);
  else if (een_van_lijntiepe(hoofd, {"BAN", "DAN"})) {
    // The standard chooses between a line in the leftmost column and a symbol right of the middle
    // block; another value of systeem leaves OK false.
    if (systeem == 0) zet(-8, licht_cyaan, 1);
    else if (systeem == 1) zet(8, blauw, 151);
  } else if (een_van_lijntiepe(hoofd, {"BAO", "DAO"})) zet(8, rood, 150);
  else if (een_van_lijntiepe(hoofd, {"BAP", "DAP"})) zet(8, rood, 160);
  else if (een_van_lijntiepe(hoofd, {"BBA", "DBA"})) zet(7, zwart, 80);
  else if (een_van_lijntiepe(hoofd, {"BBB", "DBB"})) zet(8, geel, 1);
  else if (een_van_lijntiepe(hoofd, {"BBC", "DBC"})) zet(9, oranje, 1);
  else if (een_van_lijntiepe(hoofd, {"BDD", "DDD"})) zet(10, licht_cyaan, 1);
  else if (een_van_lijntiepe(hoofd, {"BBD", "DBD"})) zet(11, geel, 100);
  else if (een_van_lijntiepe(hoofd, {"BBE", "DBE"})) zet(12, rood, 100);
  else if (een_van_lijntiepe(hoofd, {"BBF", "DBF"})) zet(13, licht_cyaan, 100);
  else if (een_van_lijntiepe(hoofd, {"BBG", "DBG"})) zet(8, licht_cyaan, 170);
  else if (een_van_lijntiepe(hoofd, {"BBH", "DBH"})) zet(8, licht_cyaan, 180);
  else if (een_van_lijntiepe(hoofd, {"BCA", "DCA"})) zet(9, rood, vierde == ' ' ? 100 : static_cast<unsigned char>(vierde));
  else if (een_van_lijntiepe(hoofd, {"BDA", "DDA"})) zet(-8, zwart, 110);
  else if (een_van_lijntiepe(hoofd, {"BDB", "DDB"})) zet(-7, zwart, 120);
  else if (hoofd == "BCC") zet(8, rood, 190);
  else if (een_van_lijntiepe(hoofd, {"BDC", "DDC"})) zet(-8, rood, 200);
  else if (een_van_lijntiepe(hoofd, {"BDG", "DDG"})) zet(-8, blauw, 200);
  else if (een_van_lijntiepe(hoofd, {"BDE", "DDE"})) zet(2, blauw, 210);
  else if (een_van_lijntiepe(hoofd, {"BCD", "BCE"})) zet(3, zwart, 220);
  else if (een_van_lijntiepe(hoofd, {"BDF", "DDF"})) zet(3, licht_cyaan, 230);
  else if (hoofd == "BCG") {
  } else {
    // A code without a style is still an observation of the table: a symbol that draws nothing.
    s.OK = true;
    // BCG has its own empty branch above so that it does not end here: it keeps OK false.
    s.tiepe = 99;
  }
  return s;
}

}  // namespace diagram
