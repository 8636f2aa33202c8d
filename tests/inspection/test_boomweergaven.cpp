#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/regel_sleutel.h"
#include "inspection/boomweergaven.h"
#include "platform/boom.h"

namespace {

// Counts what the view is told.
struct Teller : platform::BoomWaarnemer {
  int herladen = 0, los = 0;
  void voor_toevoegen(platform::Knoop*, int) override {}
  void na_toevoegen() override {}
  void voor_verwijderen(platform::Knoop*, int, int) override {}
  void na_verwijderen() override {}
  void gewijzigd(platform::Knoop*) override { ++los; }
  void voor_herladen() override {}
  void na_herladen() override { ++herladen; }
  void selectie_gewijzigd(platform::Knoop*) override {}
  void uitklappen_gewijzigd(platform::Knoop*) override {}
};

// A file row with pipe and manhole rows whose cells hold the key and "|"-separated fields.
struct WeergaveBoom {
  platform::Boom boom;
  Teller teller;
  Inspectie::Weergave w;
  explicit WeergaveBoom(int strengen) {
    boom.Add("/m/a.RIB");
    for (int i = 0; i < strengen; ++i)
      streng(std::to_string(i), "P" + std::to_string(i), "P" + std::to_string(i + 1), "Lindelaan");
    boom.waarnemer_instellen(&teller);
  }
  void streng(const std::string& id, const std::string& van, const std::string& naar, const std::string& straat) {
    // The street keeps the blanks that fill its field.
    rij("*RIOO|" + id + "|||" + van + "||" + naar + "||||" + straat + "     ");
  }
  void put(const std::string& id, const std::string& locatie, const std::string& veld9) {
    rij("*PUT|" + id + "||" + locatie + "|||||||" + veld9);
  }
  void rij(const std::string& regel) {
    platform::Knoop* w0 = boom.Top(0);
    boom.ExtractNode(w0->Add("x"))->SetCell(1000, Module1::regel_sleutel("/m/a.RIB", 1, regel));
  }
  std::string zichtbaar() {
    std::string s;
    for (int i = 0; i < boom.Top(0)->Count(); ++i) s += boom.Top(0)->Item(i)->Hidden() ? '-' : '+';
    return s;
  }
  // The view is redrawn once for a command, never row by row.
  void eens_verteld() {
    EXPECT_EQ(teller.herladen, 1);
    EXPECT_EQ(teller.los, 0);
    teller = {};
  }
};

TEST(Boomweergaven, LastPipeLastTenAndAll) {
  struct Geval {
    int strengen;
    std::string na_laatste, na_tien;
  };
  for (const Geval& g : {Geval{0, "", ""}, Geval{1, "+", "+"}, Geval{10, "---------+", "++++++++++"},
                         Geval{11, "----------+", "-++++++++++"}}) {
    WeergaveBoom b(g.strengen);
    Inspectie::toon_alleen_laatste_streng(b.boom, b.w);
    EXPECT_EQ(b.zichtbaar(), g.na_laatste);
    EXPECT_TRUE(b.w.alleen_laatste_streng && !b.w.alleen_laatste_10_strengen);
    if (b.boom.Top(0)->Count() > 0) b.eens_verteld();
    b.teller = {};
    Inspectie::toon_alleen_laatste_10_strengen(b.boom, b.w);
    EXPECT_EQ(b.zichtbaar(), g.na_tien) << g.strengen;
    EXPECT_TRUE(!b.w.alleen_laatste_streng && b.w.alleen_laatste_10_strengen);
    b.teller = {};
    Inspectie::toon_alle_strengen(b.boom, b.w);
    EXPECT_EQ(b.zichtbaar(), std::string(static_cast<size_t>(g.strengen), '+'));
    EXPECT_FALSE(b.w.alleen_laatste_streng || b.w.alleen_laatste_10_strengen);
  }
}

TEST(Boomweergaven, StreetSearch) {
  WeergaveBoom b(0);
  b.streng("1", "P1", "P2", "Lindelaan");
  b.streng("2", "P2", "K7", "Grote Markt");
  b.streng("3", "K7", "P9", "Molenweg");
  b.put("K7", "Kerkstraat", "LINDE");
  b.teller = {};
  struct Geval {
    std::string antwoord, zichtbaar;
  };
  // Lower case finds any case; a node reference finds both ends; a manhole is found by its own
  // location and ID, not by the fields a pipe would be searched in; an empty answer shows all.
  for (const Geval& g : {Geval{"linde", "+---"}, Geval{"K7", "-+++"}, Geval{"kerk", "---+"}, Geval{"", "++++"},
                         Geval{"Markt ", "-+--"}}) {
    Inspectie::zoek_straat(b.boom, b.w, g.antwoord);
    EXPECT_EQ(b.zichtbaar(), g.zichtbaar) << g.antwoord;
    EXPECT_TRUE(b.w.alleen_laatste_streng && !b.w.alleen_laatste_10_strengen);
    b.eens_verteld();
  }
  // "Toon alleen laatste streng" after a search that hid the last row: nothing visible.
  Inspectie::zoek_straat(b.boom, b.w, "LINDELAAN");
  Inspectie::toon_alleen_laatste_streng(b.boom, b.w);
  EXPECT_EQ(b.zichtbaar(), "----");
  // After a delete all rows are shown first, then the view in force again.
  Inspectie::weergave_opnieuw(b.boom, b.w, true);
  EXPECT_EQ(b.zichtbaar(), "---+");
}

TEST(Boomweergaven, StreetSearchAsksWithItsInputBox) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  WeergaveBoom b(3);
  o.dialogs().invoer.push_back("p1");
  Inspectie::zoek_straat_vragen(b.boom, b.w);
  EXPECT_EQ(b.zichtbaar(), "++-");
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Geef (deel) straatnaam of putnaam. Leeg = alle straten.");
  // A cancelled box shows every row.
  Inspectie::zoek_straat_vragen(b.boom, b.w);
  EXPECT_EQ(b.zichtbaar(), "+++");
}

}  // namespace
