// The example inspection file shipped in data/voorbeeld is built here by the record builders, so
// its bytes are what the program itself writes. Run with KV_VOORBEELD_SCHRIJVEN=1 to write it anew.
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/sufrib_regels.h"

#include <cstdlib>

using namespace Module1;

namespace {

// All twelve members are text and the tables below fill them by position, so two members swapped
// here or in a row still compile and only show up as different bytes in the file.
struct Waarneming {
  const char* afstand;
  const char* onderdeel;
  const char* code;
  const char* kar1;
  const char* kar2;
  const char* kwan1;
  const char* klok1;
  const char* klok2;
  const char* voeg;
  const char* tijd;
  const char* foto;
  const char* opmerking;
};

// The rows are nested in the pipe, so the observations of a pipe are written in the order in which
// they stand in the table, directly after the line of that pipe.
struct Streng {
  const char* id;
  const char* van;
  const char* naar;
  const char* straat;
  const char* tijd;
  const char* lengte;
  const char* diepte_begin;
  const char* diepte_eind;
  std::vector<Waarneming> waarnemingen;
};

// Works on the same shared records as the pipe and manhole builders. The line of the pipe or
// manhole must therefore be in the output before this is called, because wissen() runs first. The
// arguments ref and video tie the observation to its pipe or manhole; they are the same id and
// video name that went into that line.
void waarneming_toevoegen(std::string& uit, const std::string& ref, const std::string& video, const Waarneming& w) {
  auto& r = records();
  r.wissen();
  r.waar_afstand = w.afstand;
  r.waar_putonderdeel = w.onderdeel;
  r.waar_referentie = ref;
  r.waar_hoofdcode = w.code;
  r.waar_kar1 = w.kar1;
  r.waar_kar2 = w.kar2;
  r.waar_kwan1 = w.kwan1;
  r.waar_klok1 = w.klok1;
  r.waar_klok2 = w.klok2;
  r.waar_aan_de_voeg = w.voeg;
  r.waar_videotijd = w.tijd;
  r.waar_foto = w.foto;
  r.waar_opmerking = w.opmerking;
  r.waar_digitale_video = video;
  // The builder returns the line without its ending; CR LF is added here, and the test below cuts
  // the text at exactly those two bytes.
  uit += waarregel_samenstellen(r) + "\r\n";
}

// Line order is the general line, then per pipe its line and observations, then per manhole its
// line and observations. The version is set after reset(), and the closing reset() leaves no
// example values behind, so a caller that wants to split the lines has to set sufrib21 again.
std::string voorbeeldbestand() {
  reset();
  state().sufrib21 = true;
  auto& r = records();
  std::string uit;
  // Values go by position, so the empty strings hold the place of blank fields. The "B" at index 4
  // and the "C" at index 8 are codes from the pick lists of those two fields.
  r.alg_waarden = {"SUFRIB2.1", "Gemeente Oostervoort", "Oostervoort", "", "B", "Rioolinspectie Vlietman B.V.",
                   "VL-2026-014", "OV-RIO-118", "C", "Voorbeeldinspectie Lindelaan en Wilgenhof", ""};
  uit += alge_regel_bouwen() + "\r\n";

  // The pipes form a chain: each further pipe starts at the node and depth where the one before
  // ended, such as OV-K02 at -1.92. The first two close with a BCE at their full length, 42.5 and
  // 38.2. The third is 24 long but stops at 14.7 with a BDB and so has no end node. The \xEF is
  // one Windows-1252 byte, which keeps the fixed line width right.
  const Streng strengen[] = {
      {"OV-1001", "OV-K01", "OV-K02", "Lindelaan", "09:12", "42.5", "-1.85", "-1.92",
       {{"0", "", "BCD", "A", "", "OV-K01", "", "", "", "00:00:04", "OV1001_01.jpg", ""},
        {"3.1", "", "BAB", "B", "A", "", "12", "", "A", "00:01:10", "OV1001_02.jpg", ""},
        {"11.45", "", "BBA", "B", "", "", "03", "", "A", "00:03:02", "OV1001_03.jpg",
         "Wortelingroei bij de aansluiting van huisnummer 17"},
        {"27.8", "", "BAJ", "C", "", "0", "09", "", "A", "00:06:41", "OV1001_04.jpg", ""},
        {"42.5", "", "BCE", "A", "", "OV-K02", "", "", "", "00:09:55", "OV1001_05.jpg", ""}}},
      {"OV-1002", "OV-K02", "OV-K03", "Lindelaan", "09:41", "38.2", "-1.92", "-2.05",
       {{"0", "", "BCD", "A", "", "OV-K02", "", "", "", "00:00:03", "OV1002_01.jpg", ""},
        {"6.6", "", "BDA", "", "", "", "", "", "", "00:01:48", "OV1002_02.jpg", "Overzicht na bocht"},
        {"19.05", "", "BAF", "B", "", "", "06", "", "", "00:04:30", "OV1002_03.jpg", ""},
        {"38.2", "", "BCE", "A", "", "OV-K03", "", "", "", "00:08:12", "OV1002_04.jpg", ""}}},
      {"OV-1003", "OV-K03", "OV-K04", "Wilgenhof", "10:20", "24", "-2.05", "-1.60",
       {{"0", "", "BCD", "A", "", "OV-K03", "", "", "", "00:00:05", "OV1003_01.jpg", ""},
        {"14.7", "", "BDB", "", "", "", "", "", "", "00:03:33", "OV1003_02.jpg",
         "Niet ge\xEFnspecteerd voorbij 14,7 m: water tot aan de kruin"}}},
  };
  for (const Streng& s : strengen) {
    // The array is shared by all pipes, so it is emptied first; an index not set below stays blank
    // instead of keeping a value of the pipe before.
    r.riool_waarden.fill("");
    r.riool_gelezen = {};
    const std::string video = std::string(s.id) + ".mpg";
    r.riool_waarden[0] = s.id;
    r.riool_waarden[1] = s.van;
    r.riool_waarden[3] = s.van;
    r.riool_waarden[5] = s.naar;
    r.riool_waarden[9] = s.straat;
    r.riool_waarden[10] = "A";
    r.riool_waarden[11] = "A";
    r.riool_waarden[14] = "A";
    r.riool_waarden[16] = "C";
    r.riool_waarden[17] = "2026-03-02";
    r.riool_waarden[18] = s.tijd;
    r.riool_waarden[19] = "B";
    r.riool_waarden[20] = "B";
    r.riool_waarden[21] = "A";
    r.riool_waarden[23] = video;
    r.riool_waarden[24] = s.lengte;
    r.riool_waarden[25] = "A";
    r.riool_waarden[26] = "300";
    r.riool_waarden[27] = "300";
    // AX is PVC-U in the material list, which the manholes use as well in field 21.
    r.riool_waarden[28] = "AX";
    r.riool_waarden[34] = "A";
    r.riool_waarden[35] = "A";
    r.riool_waarden[37] = "A";
    r.riool_waarden[38] = "1978";
    r.riool_waarden[39] = "B";
    r.riool_waarden[46] = s.diepte_begin;
    r.riool_waarden[47] = s.diepte_eind;
    uit += rioolregel_bouwen() + "\r\n";
    for (const Waarneming& w : s.waarnemingen) waarneming_toevoegen(uit, s.id, video, w);
  }

  const char* putten[][3] = {{"OV-K01", "Lindelaan", "11:02"}, {"OV-K02", "Lindelaan", "11:20"}};
  for (const auto& p : putten) {
    r.put_waarden.fill("");
    r.put_gelezen = {};
    const std::string video = std::string(p[0]) + ".mpg";
    r.put_waarden[0] = p[0];
    r.put_waarden[2] = p[1];
    r.put_waarden[4] = "Oostervoort-Noord";
    r.put_waarden[9] = "B";
    r.put_waarden[10] = "A";
    r.put_waarden[11] = "2026-03-02";
    r.put_waarden[12] = p[2];
    r.put_waarden[17] = video;
    r.put_waarden[21] = "AX";
    r.put_waarden[38] = "4.12";
    uit += putregel_bouwen() + "\r\n";
    // Manhole observations name a part of the manhole, here A and D, where those of the pipes
    // leave that member empty.
    waarneming_toevoegen(uit, p[0], video, {"0", "A", "DDA", "", "", "", "12", "", "", "00:00:20", "", ""});
    waarneming_toevoegen(uit, p[0], video, {"1.2", "D", "DCG", "A", "B", "", "06", "", "", "00:01:05", "", ""});
  }
  reset();
  return uit;
}

}  // namespace

// Compares the shipped file byte for byte with the freshly built text, then takes that text apart
// line by line and builds each line again from what the split left in the records.
TEST(SufribVoorbeeld, ShippedExampleIsWhatTheBuildersWrite) {
  testsupport::Omgeving omgeving;
  const std::string inhoud = voorbeeldbestand();
  const std::string pad = std::string(KV_DATA_DIR) + "/voorbeeld/Lindelaan.RIB";
  // Only the presence of the variable counts, so a value of 0 writes the file too. The comparison
  // that follows then reads back what was just written.
  if (std::getenv("KV_VOORBEELD_SCHRIJVEN")) testsupport::schrijf_bestand(pad, inhoud);
  EXPECT_EQ(testsupport::lees_bestand(pad), inhoud);

  // Every line a valid SUF-RIB 2.1 line, and read back it builds to the same bytes.
  state().sufrib21 = true;
  size_t b = 0, regels = 0;
  while (b < inhoud.size()) {
    const size_t e = inhoud.find("\r\n", b);
    // Has to stop the test: with npos the next start, e + 2, would wrap round to 1 and the loop
    // would begin again near the start.
    ASSERT_NE(e, std::string::npos) << "every line ends with CR LF";
    std::string regel = inhoud.substr(b, e - b);
    b = e + 2;
    ++regels;
    std::string terug;
    // The kind of line is told by its prefix. Whatever is not general, pipe or manhole counts as
    // an observation, and the fixed width checked there catches a line of another kind.
    if (regel.rfind("*ALGE", 0) == 0) {
      EXPECT_EQ(regel.size(), 322u);
      ASSERT_TRUE(alge_regel_splitsen(regel));
      terug = alge_regel_bouwen();
    } else if (regel.rfind("*RIOO", 0) == 0) {
      EXPECT_EQ(regel.size(), 635u);
      ASSERT_TRUE(rioolregel_splitsen(regel));
      terug = rioolregel_bouwen();
    } else if (regel.rfind("*PUT", 0) == 0) {
      EXPECT_EQ(regel.size(), 498u);
      ASSERT_TRUE(putregel_splitsen(regel));
      terug = putregel_bouwen();
    } else {
      EXPECT_EQ(regel.size(), 399u);
      ASSERT_TRUE(waarregel_ontleden(regel));
      waarregel_samenstellen(terug);
    }
    EXPECT_EQ(terug, regel);
  }
  // One general line, three pipes, 5 + 4 + 2 pipe observations, two manholes with two observations
  // each: 21 lines.
  EXPECT_EQ(regels, 1u + 3u + 11u + 2u + 4u);
}
