#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "observation/toestandsklasse.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/folders.h"

namespace {

namespace fs = std::filesystem;

// The full codes of the Dutch code tree; a three-letter code is shown with class 1.
std::set<std::string> volle_codes() {
  std::string inhoud;
  EXPECT_TRUE(Module1::bestand_lezen(KV_DATA_DIR "/code_EN_tree_NW_2.csv", inhoud));
  std::set<std::string> codes;
  for (const auto& regel : Module1::tekstregels(inhoud)) {
    const auto cellen = Module1::splitsen(regel, '|');
    if (cellen.size() < 12 || cellen[11].empty()) continue;
    codes.insert(cellen[11]);
    if (cellen[11].size() == 3) codes.insert(cellen[11] + "1");
  }
  return codes;
}

}  // namespace

// The file reader and the row selection with the real classification and ordering: every
// observation row of every pipe and manhole reads its distance, ": " and a full code, no
// observation ends in the fallback, and the file stays as it was. A crew's file from beyond the
// repository's folder may hold codes lettered after another edition of the standard: those rows
// show their fallback code, and a file without its header line is refused.
TEST(WaarnemingenVeld, EveryObservationRowOfTheFieldFilesShowsAFullCode) {
  const auto codes = volle_codes();
  int bestanden = 0;
  for (const std::string& bron : testsupport::veldbestanden()) {
    const bool eigen = bron.rfind(testsupport::veldmap() + "/", 0) == 0;
    const std::string naam = fs::path(bron).filename().string();
    SCOPED_TRACE(bron);
    ++bestanden;
    testsupport::Omgeving o;
    platform::programmamap_instellen(KV_DATA_DIR);
    const std::string map = o.pad("veld");
    const std::string pad = testsupport::kopieer_veldbestand(bron, map);
    const std::string voor = testsupport::lees_bestand(pad);
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    s.inspectiesysteem = 0;
    Module1::waarneming_haken_installeren();
    platform::Boom boom;
    Inspectie::Boomrijen rijen(boom);
    boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
    const bool geopend = Inspectie::bestanden_openen(boom, {map, naam, {naam}}).geopend;
    if (!eigen && voor.rfind("*ALG", 0) != 0) {
      EXPECT_FALSE(geopend);
      EXPECT_EQ(testsupport::lees_bestand(pad), voor);
      continue;
    }
    ASSERT_TRUE(geopend);

    std::vector<std::string> terugvallen;
    int waarnemingen = 0;
    platform::Knoop* wortel = boom.Top(0);
    for (int i = 0; i < wortel->Count(); ++i) {
      platform::Knoop* k = wortel->Item(i);
      boom.SetSelected(k->ItemId());
      for (int j = 0; j < k->Count(); ++j, ++waarnemingen) {
        const std::string& tekst = k->Item(j)->Text;
        Module1::Waarrecord w;
        w.wissen();
        ASSERT_TRUE(Module1::waarregel_ontleden(w, Module1::regel_uit_tekst(k->Item(j)->Cells(1000))).gelukt());
        ASSERT_GE(tekst.size(), 8u);
        EXPECT_EQ(tekst.substr(0, 8), w.waar_afstand.str() + ": ") << tekst;
        const bool terugval = Module1::toestandsklasse_van(w, "").terugval;
        if (terugval) terugvallen.push_back(k->Text + " / " + tekst);
        if (eigen || !terugval) {
          EXPECT_EQ(codes.count(tekst.substr(8)), 1u) << tekst;
        } else {
          EXPECT_EQ(tekst.substr(8, 3), w.waar_hoofdcode.str()) << tekst;
        }
      }
    }
    EXPECT_GT(waarnemingen, 0);
    if (eigen) {
      EXPECT_EQ(terugvallen, std::vector<std::string>{});
    }
    EXPECT_EQ(testsupport::lees_bestand(pad), voor);
  }
  EXPECT_GT(bestanden, 0);
}
