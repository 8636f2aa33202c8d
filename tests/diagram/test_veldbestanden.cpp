#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "core/waarnemingentabel.h"
#include "diagram/kavorintje.h"
#include "inspection/bestand_openen.h"
#include "inspection/evaluatie.h"
#include "inspection/knoop_selecteren.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/folders.h"

namespace {

// A copy of a field file opened as the window opens it, with the real classification, ordering
// and evaluation installed.
struct Veld {
  testsupport::Omgeving o;
  platform::Boom boom;
  Inspectie::Boomrijen rijen{boom};
  std::string pad;
  bool geopend = false;

  Veld(const std::string& naam, const std::string& functie) {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.programmafunctie = functie;
    s.inspectiesysteem = 0;
    Module1::waarneming_haken_installeren();
    Inspectie::evaluatie_installeren(rijen);
    boom.OnSelectCell = [this](int rij) { rijen.OnSelectCell(rij); };
    const std::string map = o.pad("veld");
    pad = testsupport::kopieer_veldbestand(naam, map);
    s.sufrib21 = testsupport::sufrib21_voor(inhoud());
    const std::string bestand = std::filesystem::path(pad).filename().string();
    geopend = Inspectie::bestanden_openen(boom, {map, bestand, {bestand}}).geopend;
  }
  std::string inhoud() const { return testsupport::lees_bestand(pad); }
  void klik() { Inspectie::alle_ids_aanklikken(boom, rijen, {}); }
  platform::Knoop* wortel() { return boom.Top(0); }
};

std::vector<std::string> regels(const std::string& inhoud) {
  std::vector<std::string> v;
  for (auto& r : Module1::splitsen(inhoud, '\n')) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    if (!r.empty()) v.push_back(r);
  }
  return v;
}

std::multiset<std::string> gegenereerde(const std::string& inhoud) {
  std::multiset<std::string> v;
  for (const auto& r : regels(inhoud))
    if (r[0] == '*' && r.find(diagram::kGegenereerd) != std::string::npos) v.insert(r);
  return v;
}

// The generated lines per continuous defect of a pipe side.
std::map<std::tuple<std::string, std::string, std::string>, int> per_defect(const std::string& inhoud) {
  std::map<std::tuple<std::string, std::string, std::string>, int> tel;
  for (const auto& r : gegenereerde(inhoud)) {
    const auto v = Module1::splitsen(r, '|');
    ++tel[std::make_tuple(v[5], v[2], v[4])];
  }
  return tel;
}

// Each continuous defect of a pipe side closed by at most one generated line, unless the file
// already held more before the program touched it (another program may have written them).
void hoogstens_een_per_defect(const std::string& inhoud, const std::string& origineel = {}) {
  const auto voor = per_defect(origineel);
  for (const auto& [defect, n] : per_defect(inhoud)) {
    const auto it = voor.find(defect);
    EXPECT_LE(n, std::max(1, it == voor.end() ? 0 : it->second))
        << std::get<0>(defect) << " side " << std::get<1>(defect) << " defect " << std::get<2>(defect);
  }
}

// The inspecting function on 224-4_DWA: evaluating every row changes nothing, the four
// generated lines are the ones the file holds, and they come back byte for byte.
TEST(Veldbestanden, GeneratedEndLinesOf224Return) {
  Veld v("224-4_DWA.rib", "inspecteren");
  const std::string origineel = v.inhoud();
  v.klik();
  EXPECT_EQ(v.inhoud(), origineel);
  const auto vier = gegenereerde(origineel);
  ASSERT_EQ(vier.size(), 4u);
  std::set<std::string> waar;
  for (const auto& r : vier) {
    const auto d = Module1::splitsen(r, '|');
    waar.insert(Module1::bijsnijden(d[5]) + "/" + d[2]);
  }
  EXPECT_EQ(waar, (std::set<std::string>{"2200224/1", "2200226/2", "2200233/1", "2200234/1"}));

  Inspectie::automatische_verwijderen(v.boom);
  const std::string zonder = v.inhoud();
  std::vector<std::string> verwacht;
  for (const auto& r : regels(origineel))
    if (!vier.count(r)) verwacht.push_back(r);
  EXPECT_EQ(regels(zonder), verwacht);

  v.klik();
  const std::string terug = v.inhoud();
  ASSERT_EQ(terug.substr(0, zonder.size()), zonder);
  EXPECT_EQ(gegenereerde(terug.substr(zonder.size())), vier);
  v.klik();
  EXPECT_EQ(v.inhoud(), terug);
}

// Every field file and a crew's file that holds every pipe twice, inspecting function: a second
// run over every row changes no byte, and no continuous defect is closed by two generated lines.
// A file that does not begin with its header line, or whose lines end in LF alone, is refused
// and left as it was.
TEST(Veldbestanden, ASecondRunChangesNothing) {
  std::vector<std::string> bestanden = testsupport::veldbestanden();
  bestanden.push_back(KV_FIXTURES_DIR "/ploegen/dubbele_strengen.rib");
  for (const auto& pad : bestanden) {
    SCOPED_TRACE(pad);
    Veld v(pad, "inspecteren");
    const std::string origineel = v.inhoud();
    if (origineel.rfind("*ALG", 0) != 0 || Module1::regeleinden_alleen_lf(origineel)) {
      EXPECT_FALSE(v.geopend);
      EXPECT_EQ(v.inhoud(), origineel);
      continue;
    }
    ASSERT_TRUE(v.geopend);
    v.klik();
    const std::string na = v.inhoud();
    // 232-2 was numbered from 0 by another program: the first run renumbers it
    if (std::filesystem::path(pad).filename() == "232-2_DWA.RIB" && pad.rfind(testsupport::veldmap(), 0) == 0) {
      EXPECT_NE(na, origineel);
    }
    v.klik();
    EXPECT_EQ(v.inhoud(), na);
    hoogstens_een_per_defect(na, origineel);
  }
}

// A pipe held twice is two inspections: selecting every row, twice over, gives each its own
// observations and numbers only its own continuous defects. Both inspections of the crew's file
// are the lines of the field file 232-2 that holds each pipe once, so each comes out as that
// file's pipe does; the second round changes no byte and nothing is added to the file.
TEST(Veldbestanden, EachInspectionOfAPipeHeldTwiceNumbersItsOwnDefects) {
  std::map<std::string, std::vector<std::string>> eenmaal;  // per pipe, its lines in 232-2 after a run
  {
    Veld e("232-2_DWA.RIB", "inspecteren");
    e.klik();
    std::string id;
    for (const auto& r : regels(e.inhoud())) {
      const auto d = Module1::splitsen(r, '|');
      if (r.starts_with("*RIOO")) id = Module1::bijsnijden(d[1]);
      if ((r.starts_with("*RIOO") || r.starts_with("*WAAR")) && !id.empty()) eenmaal[id].push_back(r);
    }
  }
  Veld v(KV_FIXTURES_DIR "/ploegen/dubbele_strengen.rib", "inspecteren");
  ASSERT_TRUE(v.geopend);
  platform::Knoop* w = v.wortel();
  ASSERT_EQ(w->Count(), 4);
  v.klik();
  const std::string na = v.inhoud();
  v.klik();
  EXPECT_EQ(v.inhoud(), na);
  const auto r = regels(na);
  ASSERT_EQ(r.size(), regels(testsupport::lees_bestand(KV_FIXTURES_DIR "/ploegen/dubbele_strengen.rib")).size());
  // each row shows its own inspection's observations
  EXPECT_EQ(w->Item(0)->Count(), 5);
  EXPECT_EQ(w->Item(1)->Count(), 11);
  EXPECT_EQ(w->Item(2)->Count(), 5);
  EXPECT_EQ(w->Item(3)->Count(), 11);
  // each inspection's lines as the pipe's lines of the file that holds it once
  std::vector<std::string> verwacht = {r[0]};
  for (int keer = 0; keer < 2; ++keer)
    for (const char* id : {"2700062", "2700063"}) verwacht.insert(verwacht.end(), eenmaal[id].begin(), eenmaal[id].end());
  EXPECT_EQ(r, verwacht);
}

// The places where a crew ended a continuous defect and began a new one: an observation marked
// "B" whose next observation of the same main code and side, in the same inspection, is marked
// "A". Pairs of line indexes.
std::vector<std::pair<size_t, size_t>> gesplitste_defecten(const std::vector<std::string>& r) {
  std::vector<std::pair<size_t, size_t>> paren;
  for (size_t i = 0; i < r.size(); ++i) {
    if (!r[i].starts_with("*WAAR")) continue;
    const auto d = Module1::splitsen(r[i], '|');
    if (Module1::bijsnijden(d[3]) != "B") continue;
    for (size_t j = i + 1; j < r.size() && r[j].starts_with("*WAAR"); ++j) {
      const auto e = Module1::splitsen(r[j], '|');
      if (e[2] != d[2] || e[6] != d[6]) continue;
      if (Module1::bijsnijden(e[3]) == "A") paren.emplace_back(i, j);
      break;
    }
  }
  return paren;
}

// A crew that ended a continuous defect and began another of the same code keeps two defects:
// selecting every row of every field file and of the crew's file that holds every pipe twice,
// twice over, leaves each such end marked "B" and its next beginning marked "A" with a number of
// its own, and the second round changes no byte. In the crew's file pipe 2700063 has its defects
// from 0 to 26.8 and from 30.2 to 57.6, in both its inspections.
TEST(Veldbestanden, TwoDefectsACrewMarkedStayTwo) {
  std::vector<std::string> bestanden = testsupport::veldbestanden();
  bestanden.push_back(KV_FIXTURES_DIR "/ploegen/dubbele_strengen.rib");
  for (const auto& pad : bestanden) {
    SCOPED_TRACE(pad);
    Veld v(pad, "inspecteren");
    if (!v.geopend) continue;
    const auto voor = regels(v.inhoud());
    const auto paren = gesplitste_defecten(voor);
    platform::Knoop* w = v.wortel();
    std::string na;
    for (int ronde = 0; ronde < 2; ++ronde) {
      na = v.inhoud();
      for (int i = 0; i < w->Count(); ++i) v.boom.SetSelected(w->Item(i)->ItemId());
    }
    EXPECT_EQ(v.inhoud(), na);
    const auto r = regels(v.inhoud());
    ASSERT_GE(r.size(), voor.size());
    for (const auto& [b, a] : paren) {
      const auto eind = Module1::splitsen(r[b], '|'), begin = Module1::splitsen(r[a], '|');
      SCOPED_TRACE(eind[5] + eind[1] + " -> " + begin[1]);
      EXPECT_EQ(eind[3], "B");
      EXPECT_EQ(begin[3], "A");
      EXPECT_NE(Module1::bijsnijden(eind[4]), Module1::bijsnijden(begin[4]));
    }
    if (pad.ends_with("dubbele_strengen.rib")) {
      EXPECT_EQ(paren.size(), 2u);
      std::vector<std::string> tekens;
      for (const auto& regel : r)
        if (regel.starts_with("*WAAR") && regel.find("|2700063 ") != std::string::npos && regel.find("|BDD|") != std::string::npos) {
          const auto d = Module1::splitsen(regel, '|');
          tekens.push_back(d[1] + d[3]);
        }
      const std::vector<std::string> eenmaal = {"000.00A", "006.20 ", "020.70 ", "026.80B", "030.20A", "035.00 ", "057.60B"};
      std::vector<std::string> tweemaal = eenmaal;
      tweemaal.insert(tweemaal.end(), eenmaal.begin(), eenmaal.end());
      EXPECT_EQ(tekens, tweemaal);
    }
  }
}

// The viewer function: selecting every pipe and manhole changes no line of the tree and no byte
// of the file. The table of 224-4_DWA is kept as a fixture that the reports read.
TEST(Veldbestanden, TheViewerWritesNothingAndItsTableIsTheFixture) {
  for (const auto& pad : testsupport::veldbestanden()) {
    SCOPED_TRACE(pad);
    Veld v(pad, "kavorint");
    if (!v.geopend) continue;
    const std::string origineel = v.inhoud();
    platform::Knoop* w = v.wortel();
    for (int i = 0; i < w->Count(); ++i) v.boom.SetSelected(w->Item(i)->ItemId());
    std::vector<std::string> cellen;
    for (int i = 0; i < w->Count(); ++i)
      for (int j = 0; j < w->Item(i)->Count(); ++j) cellen.push_back(w->Item(i)->Item(j)->Cells(1000));
    std::string tabel;
    for (int i = 0; i < w->Count(); ++i) {
      v.boom.SetSelected(w->Item(i)->ItemId());
      std::string regel(Module1::regel_uit_tekst(w->Item(i)->Cells(1000)));
      const std::string id = Module1::bijsnijden(Module1::splitsen(regel, '|').at(1));
      const auto& t = Module1::evaluatie().waarnemingentabel;
      for (int r = 0; r < Module1::waarnemingentabel_rijen(); ++r) {
        tabel += id + "\t" + std::to_string(r);
        for (const auto& c : t[r]) tabel += "\t" + c.tekst();
        tabel += "\n";
      }
    }
    std::vector<std::string> na;
    for (int i = 0; i < w->Count(); ++i)
      for (int j = 0; j < w->Item(i)->Count(); ++j) na.push_back(w->Item(i)->Item(j)->Cells(1000));
    EXPECT_EQ(na, cellen);
    EXPECT_EQ(v.inhoud(), origineel);
    if (pad != testsupport::veldmap() + "/224-4_DWA.rib") continue;
    const std::string fixture = KV_FIXTURES_DIR "/waarnemingentabel/224-4_DWA.tsv";
    if (std::getenv("KV_TABEL_SCHRIJVEN")) testsupport::schrijf_bestand(fixture, tabel);
    EXPECT_EQ(tabel, testsupport::lees_bestand(fixture));
  }
}

// A child row holding another kind of line, with an empty distance and text in its fields: the
// evaluation goes on and writes nothing in its place.
TEST(Veldbestanden, ARowOfAnotherKindIsLeftAlone) {
  Veld v("224-4_DWA.rib", "inspecteren");
  const std::string origineel = v.inhoud();
  platform::Knoop* w = v.wortel();
  // a pipe row of the file, its observations loaded
  v.boom.SetSelected(w->Item(0)->ItemId());
  platform::Knoop* streng = w->Item(0);
  ASSERT_GT(streng->Count(), 0);
  // a made-up row: text in numeric fields, an empty distance, another kind of line
  const int n = streng->Count();
  platform::Knoop* raar = v.boom.ExtractNode(streng->Add("abc"));
  raar->SetCell(1000, streng->Item(0)->Cells(1000).substr(0, 265) + "*RIOO|x|y");
  diagram::kavorintje(streng);
  EXPECT_EQ(streng->Count(), n + 1);
  EXPECT_EQ(v.inhoud(), origineel);
}

}  // namespace
