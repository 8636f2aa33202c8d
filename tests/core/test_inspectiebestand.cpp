#include <gtest/gtest.h>

#include <filesystem>

#include "common/testsupport.h"
#include "common/ploegbestanden.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "platform/bestandsattributen.h"
#include "platform/folders.h"

using namespace Module1;

namespace {

TEST(Inspectiebestand, CompanionFilesBesideTheFile) {
  testsupport::Omgeving omgeving;
  const std::string map = omgeving.pad("veld");
  const std::string pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", map);
  testsupport::kopieer_veldbestand("224-4_DWA.RMB", map);
  EXPECT_EQ(bestand_basis(pad), map + "/224-4_DWA");
  EXPECT_EQ(openingskopie_naam(pad, 45296), map + "/224-4_DWA_45296.BAK");
  EXPECT_EQ(werkbestand_naam(pad), map + "/224-4_DWA.TMP");
  EXPECT_EQ(backup_naam(pad), map + "/224-4_DWA.BAK");
  EXPECT_EQ(rmb_naam(pad), map + "/224-4_DWA.RMB");
  EXPECT_EQ(rmb_naam(map + "/ander.RIB"), map + "/ander.RMB");
  std::filesystem::create_directories(map + "/224-4_DWA.SUF");
  EXPECT_EQ(foto_video_map(pad), map + "/224-4_DWA.SUF");
  std::filesystem::create_directories(map + "/224-4_DWA");
  EXPECT_EQ(foto_video_map(pad), map + "/224-4_DWA");
}

TEST(Inspectiebestand, KindsMarksAndVersions) {
  testsupport::Omgeving omgeving;
  struct Geval {
    const char* regel;
    RecordSoort soort;
    bool lader;
  };
  for (const Geval& g : {Geval{"*ALGE|SUFRIB2.1", RecordSoort::alge, false},
                         Geval{"*ALGB|NBN EN", RecordSoort::algb, false}, Geval{"*RIOO|x", RecordSoort::rioo, false},
                         Geval{"*PUT|x", RecordSoort::put, false}, Geval{"*WAAR|x", RecordSoort::waar, true},
                         Geval{"%WAAR|x", RecordSoort::geen, true}, Geval{"$WAAR|x", RecordSoort::geen, false},
                         Geval{"$RIOO|x", RecordSoort::geen, false}, Geval{"", RecordSoort::geen, false}}) {
    SCOPED_TRACE(g.regel);
    EXPECT_EQ(record_soort(g.regel), g.soort);
    EXPECT_EQ(waarneming_voor_lader(g.regel), g.lader);
  }
  EXPECT_EQ(met_markering("*WAAR|x", kVerwijderd), "$WAAR|x");

  EXPECT_EQ(versie_toepassen("*ALGE|SUFRIB2.1      |"), "2.1");
  EXPECT_TRUE(state().sufrib21);
  EXPECT_EQ(versie_toepassen("*ALGB|NBN EN 13508-2:2003"), " 13");
  EXPECT_TRUE(state().sufrib21);  // a Belgian header keeps the version in force
  EXPECT_EQ(versie_toepassen("*ALGE|SUFRIB2.0      |"), "2.0");
  EXPECT_FALSE(state().sufrib21);
  EXPECT_EQ(versie_lezen("*ALGE|SUFRIB1.0"), "1.0");
  EXPECT_EQ(versie_lezen("*ALGE|"), "");
}

// Any crew's file: every line stands at its position and the lines with their ends give the
// whole file back, whatever their lengths (another program's line a byte short, manhole lines of
// 38 fields, a blank first line, no header line at all). The repository's own files also begin
// with their header and hold the fixed length of each kind under their version. A file whose
// first line is no header (a crew's file may begin with a line of blanks and one separator) is
// read as the opening reads it: no version is taken from that line, and the opening refuses it for
// want of a header (the inspection window's sweep asks the opening).
TEST(Inspectiebestand, FieldFilesHaveFixedLengthsAtTheirPositions) {
  testsupport::Omgeving omgeving;
  auto namen = testsupport::veldbestanden();
  ASSERT_FALSE(namen.empty()) << testsupport::veldmap();
  const auto ploegen = testsupport::ploegbestanden();
  ASSERT_FALSE(ploegen.empty());
  namen.insert(namen.end(), ploegen.begin(), ploegen.end());
  bool zonder_kop = false;
  for (const std::string& naam : namen) {
    SCOPED_TRACE(naam);
    const bool eigen = testsupport::eigen_veldbestand(naam);
    const std::string inhoud = testsupport::lees_bestand(naam);
    const auto regels = regels_met_posities(inhoud);
    // only an empty file has no lines
    EXPECT_EQ(regels.empty(), inhoud.empty());
    if (regels.empty()) continue;
    EXPECT_EQ(regels[0].positie, 1);
    int64_t volgende = 1;
    const bool kop = record_soort(regels[0].tekst) == RecordSoort::alge || record_soort(regels[0].tekst) == RecordSoort::algb;
    zonder_kop = zonder_kop || !kop;
    if (kop) versie_toepassen(regels[0].tekst);
    for (const auto& r : regels) {
      EXPECT_EQ(r.positie, volgende);
      const auto off = static_cast<size_t>(r.positie - 1);
      const bool op_zijn_plek = r.positie == volgende && inhoud.compare(off, r.tekst.size(), r.tekst) == 0;
      EXPECT_TRUE(op_zijn_plek) << r.positie;
      if (!op_zijn_plek) break;
      size_t einde = off + r.tekst.size();
      if (einde < inhoud.size()) {
        EXPECT_EQ(inhoud[einde], '\r') << r.positie;
        einde += inhoud.compare(einde, 2, "\r\n") == 0 ? 2 : 1;
      }
      volgende = static_cast<int64_t>(einde) + 1;
      if (eigen && record_soort(r.tekst) != RecordSoort::geen) {
        EXPECT_EQ(r.tekst.size(), regel_lengte(record_soort(r.tekst), state().sufrib21)) << r.positie;
      }
    }
    EXPECT_EQ(volgende, static_cast<int64_t>(inhoud.size()) + 1) << "every byte belongs to a line";
    if (eigen) {
      EXPECT_TRUE(kop) << "a header line";
    }
  }
  EXPECT_TRUE(zonder_kop) << "the crews' files hold one without a header";
  // A line end is CR LF, a lone CR, and at the end of the file nothing.
  const auto r = regels_met_posities("ab\r\ncd\ref");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].positie, 5);
  EXPECT_EQ(r[1].tekst, "cd");
  EXPECT_EQ(r[2].positie, 8);
  EXPECT_EQ(r[2].tekst, "ef");
}

TEST(Inspectiebestand, ReadOnlyMarkWhileOpenAndAfterAKilledWrite) {
  testsupport::Omgeving omgeving;
  int schijf = platform::schijf_vast;
  platform::schijf_gegevens_instellen([&](const std::string&) {
    platform::SchijfGegevens g;
    g.type = schijf;
    return g;
  });
  const std::string pad = testsupport::kopieer_veldbestand("232-2_DWA.RIB", omgeving.pad("w"));
  platform::bestandsmodus_instellen(pad, 0644);
  // The opening sets the mark; a write that died with the mark lifted is set right by the next opening.
  EXPECT_TRUE(bij_openen_herstellen(pad));
  EXPECT_EQ(*platform::bestandsmodus(pad), 0444u);
  EXPECT_TRUE(markering_opheffen(pad));  // the inspection window closes
  EXPECT_EQ(*platform::bestandsmodus(pad) & 0200, 0200u);

  // Not on a CD or DVD, not while writes are switched off.
  schijf = platform::schijf_cdrom;
  EXPECT_FALSE(alleen_lezen_markeren(pad));
  EXPECT_EQ(state().schijftype_bestand, platform::schijf_cdrom);
  schijf = platform::schijf_vast;
  state().geen_schrijfbewerkingen = true;
  EXPECT_TRUE(bij_openen_herstellen(pad));
  EXPECT_FALSE(platform::alleen_lezen(pad));
  platform::schijf_gegevens_instellen(nullptr);
}

}  // namespace
