#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/ploegbestanden.h"
#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/codetabel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/integriteit.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/veldweigering.h"
#include "observation/toestandsklasse.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/folders.h"

namespace {

namespace fs = std::filesystem;

// The full codes of the code tree of a standard: the Dutch, or the Belgian (its trees of a moving and
// of a stationary camera) that a Belgian header brings; a three-letter code is shown with class 1.
std::set<std::string> volle_codes(bool belgisch) {
  std::set<std::string> codes;
  const std::vector<std::string> bomen =
      belgisch ? std::vector<std::string>{KV_DATA_DIR "/Code_NBN_EN_tree_nw_2.csv", KV_DATA_DIR "/Code_NBN_EN_tree_nw_2_stationair.csv"}
               : std::vector<std::string>{KV_DATA_DIR "/code_EN_tree_NW_2.csv"};
  for (const std::string& boom : bomen) {
    std::string inhoud;
    EXPECT_TRUE(Module1::bestand_lezen(boom, inhoud)) << boom;
    for (const auto& regel : Module1::tekstregels(inhoud)) {
      const auto cellen = Module1::splitsen(regel, '|');
      if (cellen.size() < 12 || cellen[11].empty()) continue;
      codes.insert(cellen[11]);
      if (cellen[11].size() == 3) codes.insert(cellen[11] + "1");
    }
  }
  return codes;
}

// The main code's name as the code table gives it (the pipe report's description reads the same
// cell): "Vervorming" for BAA; empty when the table has no row of that main code.
std::string naam_van_hoofdcode(const std::string& hoofdcode) {
  for (const auto& rij : Module1::codetabel().rijen)
    if (rij[11] == hoofdcode) return rij[3].size() > 2 ? rij[3].substr(2) : std::string();
  return {};
}

}  // namespace

// The file reader and the row selection with the real classification and ordering: every
// observation row of every pipe and manhole reads its distance, ": " and a full code, no
// observation of the repository's own files ends in the fallback, and the file stays as it was.
// A crew's file from beyond the repository's folder may hold observations the code tree has no
// row for (another edition's letters, quantities in classes of their own): the file opens, every
// observation line shows as a row with its distance and a code, one the program classifies by
// the fallback shows its main code, and that main code has its name. Observation lines of a pipe
// or manhole the file lacks show in no row: the opening's check counts them in a box. A file that
// does not begin with its header line is no inspection file: the opening refuses it with that
// reason, naming it, and leaves it as it was.
TEST(WaarnemingenVeld, EveryObservationRowOfTheFieldFilesShowsAFullCode) {
  const auto nederlands = volle_codes(false), belgisch = volle_codes(true);
  int bestanden = 0, terugvallen_buiten = 0;
  std::vector<std::string> bronnen = testsupport::veldbestanden();
  const auto ploegen = testsupport::ploegbestanden();
  bronnen.insert(bronnen.end(), ploegen.begin(), ploegen.end());
  for (const std::string& bron : bronnen) {
    const bool eigen = testsupport::eigen_veldbestand(bron);
    const std::string naam = fs::path(bron).filename().string();
    SCOPED_TRACE(bron);
    ++bestanden;
    testsupport::Omgeving o;
    platform::programmamap_instellen(KV_DATA_DIR);
    testsupport::programmateksten_laden(o);
    const std::string map = o.pad("veld");
    const std::string pad = testsupport::kopieer_veldbestand(bron, map);
    const std::string voor = testsupport::lees_bestand(pad);
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = testsupport::sufrib21_voor(voor);
    s.inspectiesysteem = 0;
    Module1::waarneming_haken_installeren();
    platform::Boom boom;
    Inspectie::Boomrijen rijen(boom);
    boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
    const Inspectie::OpenUitkomst uitkomst = Inspectie::bestanden_openen(boom, {map, naam, {naam}});
    if (!uitkomst.geopend) {
      EXPECT_EQ(inspection_test::weigering_fout(bron, pad, voor, uitkomst.melding), "");
      continue;
    }
    EXPECT_TRUE(voor.starts_with("*ALG")) << "opened without its header line";
    // a Belgian header brings the Belgian code tree
    const std::set<std::string>& codes = voor.starts_with("*ALGB") ? belgisch : nederlands;
    EXPECT_EQ(s.inspectiesysteem, voor.starts_with("*ALGB") ? 1 : 0);

    // The observation lines of the file (the live and the repaired ones, which the rows show) and
    // the pipes and manholes it holds.
    struct Waarregel {
      int64_t positie;
      std::string referentie;
    };
    std::vector<Waarregel> waarregels, objectregels;
    std::set<std::string> objecten;
    std::vector<std::string> referenties;
    for (const auto& [positie, r] : testsupport::regels_van(voor)) {
      const auto v = Module1::splitsen_views(r, '|');
      if (v.size() > 1 && (r.starts_with("*RIOO|") || r.starts_with("*PUT|"))) {
        objecten.emplace(Module1::bijsnijden(v[1]));
        objectregels.push_back({positie, Module1::bijsnijden(v[1])});
      }
      const std::string referentie = v.size() > 5 ? Module1::bijsnijden(v[5]) : std::string();
      if (r.starts_with("*WAAR|")) referenties.push_back(referentie);
      if (r.starts_with("*WAAR|") || r.starts_with("%WAAR|")) waarregels.push_back({positie, referentie});
    }

    std::vector<std::string> terugvallen;
    platform::Knoop* wortel = boom.Top(0);
    int waarnemingsrijen = 0;
    for (int i = 0; i < wortel->Count(); ++i) {
      platform::Knoop* k = wortel->Item(i);
      boom.SetSelected(k->ItemId());
      waarnemingsrijen += k->Count();
      // A row shows the observation lines of its pipe or manhole that follow its own line, up to
      // the next line of the same pipe or manhole: a pipe written twice shows each copy's own
      // under its row; a line before its pipe's first line stands under no row.
      const auto eigen_sleutel = Module1::regel_sleutel_lezen(k->Cells(1000));
      if (!eigen_sleutel) {
        ADD_FAILURE() << "a row without its line's key: " << k->Text;
        continue;
      }
      const auto velden = Module1::splitsen_views(Module1::regel_uit_tekst(k->Cells(1000)), '|');
      const std::string id = velden.size() > 1 ? Module1::bijsnijden(velden[1]) : std::string();
      std::vector<int64_t> verwacht, getoond;
      int64_t tot = INT64_MAX;
      for (const Waarregel& o : objectregels)
        if (o.referentie == id && o.positie > eigen_sleutel->positie) tot = std::min(tot, o.positie);
      for (const Waarregel& w : waarregels)
        if (w.positie > eigen_sleutel->positie && w.positie < tot && w.referentie == id) verwacht.push_back(w.positie);
      for (int j = 0; j < k->Count(); ++j) {
        const auto sleutel = Module1::regel_sleutel_lezen(k->Item(j)->Cells(1000));
        getoond.push_back(sleutel ? sleutel->positie : -1);
      }
      std::sort(getoond.begin(), getoond.end());  // the rows stand in the order of their distances
      EXPECT_EQ(getoond, verwacht) << k->Text;
      for (int j = 0; j < k->Count(); ++j) {
        const std::string& tekst = k->Item(j)->Text;
        Module1::Waarrecord w;
        w.wissen();
        const bool ontleed = Module1::waarregel_ontleden(w, Module1::regel_uit_tekst(k->Item(j)->Cells(1000))).gelukt();
        EXPECT_TRUE(ontleed) << tekst;
        if (!ontleed || tekst.size() < 8u) {
          ADD_FAILURE() << "a row without distance and code: " << tekst;
          continue;
        }
        EXPECT_EQ(tekst.substr(0, 8), w.waar_afstand.str() + ": ") << tekst;
        const Module1::Klassering klasse = Module1::toestandsklasse_van(w, "");
        if (klasse.terugval) terugvallen.push_back(k->Text + " / " + tekst);
        if (eigen || !klasse.terugval) {
          EXPECT_EQ(codes.count(tekst.substr(8)), 1u) << tekst;
        } else {
          const std::string hoofdcode = w.waar_hoofdcode.str();
          EXPECT_EQ(tekst.substr(8, 3), hoofdcode) << tekst;
          EXPECT_EQ(klasse.code.substr(0, 3), hoofdcode) << tekst;
          EXPECT_NE(naam_van_hoofdcode(hoofdcode), "") << tekst;
          ++terugvallen_buiten;
        }
      }
    }
    // a crews' file shows the rows its shape's row in the table counts
    EXPECT_EQ(inspection_test::geopend_fout(bron, wortel->Count(), waarnemingsrijen), "");
    // the observation lines of a pipe or manhole the file lacks are counted in a box
    const auto losse = std::count_if(referenties.begin(), referenties.end(), [&](const std::string& r) { return !objecten.count(r); });
    const std::vector<std::string> vakken = o.dialogs().teksten();
    const std::string los = Module1::schermmelding(Inspectie::kLosseWaarnemingen) + "  " + std::to_string(losse) + " x";
    EXPECT_EQ(std::count(vakken.begin(), vakken.end(), los), losse > 0 ? 1 : 0) << testing::PrintToString(vakken);
    if (eigen) {
      EXPECT_EQ(terugvallen, std::vector<std::string>{});
    }
    EXPECT_EQ(testsupport::lees_bestand(pad), voor);
  }
  EXPECT_GT(bestanden, 0);
  // the crews' fixture's "BAL C" takes the fallback (its other observations without a row of their
  // own classify as BAA2, BBA5 and DBA1)
  EXPECT_GE(terugvallen_buiten, 1);
}
