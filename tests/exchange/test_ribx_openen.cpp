#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/module1.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "exchange/ribx_lezen.h"
#include "exchange/sufxml_stappen.h"
#include "inspection/bestand_openen.h"
#include "inspection/evaluatie.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

std::vector<std::string> velden(const platform::Knoop* k) {
  return Module1::splitsen(std::string(Module1::regel_uit_tekst(k->Cells(1000))), '|');
}

}  // namespace

// One pipe inspected on two dates, from each of its ends, each inspection with its whole header
// as the RIBX documentation asks: the RIB holds two lines of the pipe, and once opened each row
// holds its own inspection's observations, its two continuous defects numbered on their own. Selecting
// every row twice over changes no byte after the first round.
TEST(RibxOpenen, EenStrengOpTweeDatumsToontElkeInspectieOnderZijnEigenRij) {
  testsupport::Omgeving o;
  testsupport::programmateksten_laden(o);
  const std::string ribx = o.pad("werk/twee_data.RIBX");
  schrijf_bestand(ribx, lees_bestand(std::string(KV_FIXTURES_DIR) + "/exchange/twee_data.RIBX"));
  Sufxml::Ribxinhoud x;
  ASSERT_TRUE(Sufxml::ribx_inlezen(ribx, x).gelukt);
  ASSERT_TRUE(Sufxml::rib_schrijven(ribx, x, {}).gelukt);
  const std::string rib = o.pad("werk/twee_data.RIB");
  ASSERT_TRUE(std::filesystem::exists(rib));

  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  s.inspectiesysteem = 0;
  s.sufrib21 = true;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  Module1::waarneming_haken_installeren();
  Inspectie::evaluatie_installeren(rijen);
  boom.OnSelectCell = [&rijen](int rij) { rijen.OnSelectCell(rij); };
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("werk"), "twee_data.RIB", {"twee_data.RIB"}}).geopend);
  platform::Knoop* w = boom.Top(0);
  ASSERT_EQ(w->Count(), 2);

  std::string na;
  for (int ronde = 0; ronde < 2; ++ronde) {
    na = lees_bestand(rib);
    for (int i = 0; i < w->Count(); ++i) boom.SetSelected(w->Item(i)->ItemId());
  }
  EXPECT_EQ(lees_bestand(rib), na);

  // each row: its date, and its observations as distance, side, code, marker and number
  struct Verwacht {
    std::string datum;
    std::vector<std::string> waarnemingen;
  };
  // side 2 measured from the end node: the rows stand by their place from the start node
  const Verwacht verwacht[] = {
      {"2024-03-05",
       {"0.00 1 BCD  ", "5.50 1 BBD  ", "12.00 1 BDD A 1", "18.40 1 BDD B 1", "25.00 1 BDD A 2", "40.00 1 BDD B 2", "40.00 1 BCE  "}},
      {"2024-04-10",
       {"40.00 2 BCD  ", "40.00 2 BDD B 2", "30.00 2 BDD A 2", "27.30 2 BDD B 1", "20.00 2 BDD A 1", "15.50 2 BBD  ", "0.00 2 BCE  "}},
  };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    platform::Knoop* rij = w->Item(i);
    const auto p = velden(rij);
    EXPECT_EQ(Module1::bijsnijden(p.at(1)), "L1");
    EXPECT_EQ(Module1::bijsnijden(p.at(18)), verwacht[i].datum);
    std::vector<std::string> waarnemingen;
    for (int j = 0; j < rij->Count(); ++j) {
      const auto v = velden(rij->Item(j));
      waarnemingen.push_back(Module1::bijsnijden(v.at(1)) + " " + v.at(2) + " " + Module1::bijsnijden(v.at(6)) + " " + Module1::bijsnijden(v.at(3)) +
                             " " + Module1::bijsnijden(v.at(4)));
    }
    EXPECT_EQ(waarnemingen, verwacht[i].waarnemingen);
  }
}
