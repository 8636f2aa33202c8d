#include <gtest/gtest.h>

#include <filesystem>

#include "common/testsupport.h"
#include "inspection/veldweigering.h"
#include "core/bestand_schrijven.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/tekst.h"
#include "kleine_bestanden.h"
#include "platform/boom.h"
#include "platform/folders.h"

using namespace kleine_bestanden;

namespace {

namespace fs = std::filesystem;

struct Rij {
  std::string kaptie, cel;
  bool operator==(const Rij&) const = default;
};

// The observation rows of a pipe or manhole as reading its file to the end gives them: every
// "*WAAR" and "%WAAR" line after the row's own line whose record has the row's ID as reference.
std::vector<Rij> tot_het_eind(const std::string& inhoud, const std::string& pad, int64_t eigen, const std::string& id) {
  std::vector<Rij> rijen;
  testsupport::elke_regel(inhoud, [&](int64_t p, std::string_view r) {
    if (p <= eigen || (r.substr(0, 5) != "*WAAR" && r.substr(0, 5) != "%WAAR")) return;
    auto& rec = Module1::records();
    rec.wissen();
    (void)Module1::waarregel_ontleden(r);
    if (rec.waar_referentie.getrimd() != id) return;
    Module1::toestandsklasse_eenvoudig();
    rijen.push_back({rec.waar_afstand.str() + ": " + Module1::state().waarnemingscode, Module1::regel_sleutel(pad, p, r)});
  });
  return rijen;
}

std::vector<Rij> geladen(platform::Knoop* k) {
  std::vector<Rij> rijen;
  for (int i = 0; i < k->Count(); ++i) rijen.push_back({k->Item(i)->Text, k->Item(i)->Cells(1000)});
  return rijen;
}

// Every inspection file of the field folder, opened with observations that stand out of place
// (appended by another program before the opening, and by the program after it): selecting each
// pipe and manhole gives the rows, order and keys that reading the file to the end gives.
TEST(WaarnemingenZoeken, SelectionGivesTheRowsOfReadingToTheEnd) {
  int bestanden = 0;
  for (const std::string& bron : testsupport::alle_veldbestanden()) {
    const std::string naam = fs::path(bron).filename().string();
    if (testsupport::lees_bestand(bron).substr(0, 4) != "*ALG") continue;
    SCOPED_TRACE(bron);
    ++bestanden;
    testsupport::Omgeving o;
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = testsupport::sufrib21_voor(testsupport::lees_bestand(bron));
    const std::string map = o.pad("veld");
    const std::string pad = testsupport::kopieer_veldbestand(bron, map);
    // a crew's file the opening does not take is refused with a message that names it
    {
      platform::Boom proef;
      const std::string voor = testsupport::lees_bestand(pad);
      const Inspectie::OpenUitkomst u = Inspectie::bestanden_openen(proef, {map, naam, {naam}});
      if (!u.geopend) {
        EXPECT_EQ(inspection_test::weigering_fout(bron, pad, voor, u.melding), "");
        continue;
      }
    }
    // every observation of the first two pipes or manholes once more at the end, all but one
    // repaired, and one more for the first
    std::string inhoud = testsupport::lees_bestand(pad);
    std::vector<std::string> ids;
    std::string erbij;
    testsupport::elke_regel(inhoud, [&](int64_t, std::string_view r) {
      if (r.substr(0, 5) == "*RIOO" || r.substr(0, 4) == "*PUT")
        if (ids.size() < 2) ids.push_back(Module1::bijsnijden(r.substr(r.substr(0, 5) == "*RIOO" ? 6 : 5, 30)));
      if (r.substr(0, 5) == "*WAAR" && std::find(ids.begin(), ids.end(), Module1::bijsnijden(r.substr(20, 30))) != ids.end())
        erbij += (erbij.empty() ? std::string(r) : kleine_bestanden::met('%', std::string(r))) + "\r\n";
    });
    if (ids.empty()) continue;  // a header alone: no pipe or manhole to select
    erbij += waar(ids[0], "9.5", "BAB") + "\r\n";
    testsupport::schrijf_bestand(pad, inhoud + erbij);

    platform::Boom boom;
    Inspectie::Boomrijen rijen(boom);
    boom.OnSelectCell = [&](int rij) { rijen.OnSelectCell(rij); };
    const bool geopend = Inspectie::bestanden_openen(boom, {map, naam, {naam}}).geopend;
    EXPECT_TRUE(geopend);
    if (!geopend) continue;
    o.dialogs().antwoorden.assign(1000, platform::vbYes);  // the repairs message, every time
    platform::Knoop* wortel = boom.Top(0);
    EXPECT_GT(wortel->Count(), 0);
    if (wortel->Count() == 0) continue;
    // one more observation of the first row, appended while the file is open
    const std::string eerste = erbij.substr(0, erbij.find('\r'));
    EXPECT_TRUE(Module1::knoop_regel_toevoegen(wortel->Item(0)->Cells(1000), eerste).gelukt());
    inhoud = testsupport::lees_bestand(pad);

    int rijen_geladen = 0;
    for (int i = 0; i < wortel->Count(); ++i) {
      platform::Knoop* k = wortel->Item(i);
      const auto sleutel = Module1::regel_sleutel_lezen(k->Cells(1000));
      EXPECT_TRUE(sleutel) << k->Text;
      if (!sleutel) continue;
      const std::string id = Module1::bijsnijden(Inspectie::veld(k->Cells(1000), 1));
      boom.SetSelected(k->ItemId());
      // the row of a pipe or manhole the file holds again, whose line the tree marks "$", loads
      // no observation when selected: those after it stand under its first row
      auto verwacht = tot_het_eind(inhoud, pad, sleutel->positie, id);
      if (Module1::regel_uit_tekst(k->Cells(1000)).starts_with("$")) verwacht.clear();
      EXPECT_EQ(geladen(k), verwacht) << id;
      rijen_geladen += k->Count();
    }
    EXPECT_GT(rijen_geladen, 0);
  }
  EXPECT_GT(bestanden, 0);
}

// With a film per pipe beside the file, the reading lists each folder once: as often for thirty
// pipes as for three, and every film is found whatever the letter case of its name.
TEST(WaarnemingenZoeken, FilmFoldersAreListedOncePerOpening) {
  long lijsten[2] = {};
  for (int n : {3, 30}) {
    testsupport::Omgeving o;
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.sufrib21 = true;
    const std::string map = o.pad("films");
    std::string inhoud = kop21() + "\r\n";
    for (int p = 0; p < n; ++p) {
      const std::string film = std::to_string(2200000 + p) + "_0";
      inhoud += streng("R" + std::to_string(p), "P1", "P2", film + ".mpg") + "\r\n";
      testsupport::schrijf_bestand(map + "/a/" + film + ".MPG", "");
    }
    testsupport::schrijf_bestand(map + "/a.RIB", inhoud);
    platform::Boom boom;
    const long voor = platform::maplijsten_gelezen();
    ASSERT_TRUE(Inspectie::bestanden_openen(boom, {map, "a.RIB", {"a.RIB"}}).geopend);
    lijsten[n == 30] = platform::maplijsten_gelezen() - voor;
    for (int p = 0; p < n; ++p) EXPECT_EQ(boom.Top(0)->Item(p)->Cells(1), "Video") << p;
  }
  EXPECT_EQ(lijsten[0], lijsten[1]);
}

}  // namespace
