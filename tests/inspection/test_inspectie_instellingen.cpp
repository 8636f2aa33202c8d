/*
 * Checks how the inspection settings get from the settings store into the program and back. A test
 * first builds an Omgeving, then seeds keys with zet_instelling and calls the reading, converting
 * or storing functions. Results are compared in two places: Module1::state(), the global state the
 * program works with, and the stored text as lees_instelling sees it. The two may differ on
 * purpose, as when exam mode or an unreachable folder changes the state but leaves the stored key
 * alone.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/module1.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/folders.h"
#include "platform/settings.h"

#include <filesystem>

using namespace Inspectie;

namespace {
// The fallback "<leeg>" tells a key that was never stored from one stored as empty text, which an
// empty fallback would hide.
std::string lees_instelling(const std::string& k) { return platform::GetSetting(kApp, kSectie, k, "<leeg>"); }
void zet_instelling(const std::string& k, const std::string& v) { platform::SaveSetting(kApp, kSectie, k, v); }
}  // namespace

TEST(InspectieInstellingen, EmptySectionGivesTheDefaultsOfEveryKey) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  for (const auto& s : sleutels()) {
    SCOPED_TRACE(s.naam);
    // A null standaard stands for an empty default; it has to be caught here because a std::string
    // may not be built from a null pointer.
    EXPECT_EQ(tekst_lezen(s.naam), s.standaard ? s.standaard : "");
  }
  // Keys with a variable tail have defaults too: an order key defaults to its own number, so
  // Lijst_volgorde7 gives "7", while the print and counter keys give "0" whatever follows the
  // prefix.
  EXPECT_EQ(tekst_lezen("Lijst_volgorde7"), "7");
  EXPECT_EQ(tekst_lezen("Lijst_printen15"), "0");
  EXPECT_EQ(tekst_lezen("teller_videos_/data/a.suf"), "0");

  auto& st = Module1::state();
  // Set to true first, so that the false expected below can only come from reading the settings.
  st.geen_schrijfbewerkingen = true;
  // The font name and size passed in are what the state gets when no screen font is stored.
  const auto u = instellingen_lezen("Arial", 9);
  EXPECT_FALSE(st.geen_schrijfbewerkingen);
  EXPECT_EQ(st.de_type, 0);
  EXPECT_EQ(st.video_type, 0);
  EXPECT_EQ(st.inspectiesysteem, 0);
  EXPECT_EQ(st.fotonummering_soort, 0);
  EXPECT_EQ(st.rpp_online, 1);
  EXPECT_EQ(st.rpp_online_view, 0);
  EXPECT_EQ(st.integriteit, 0);
  EXPECT_EQ(st.klantprofiel, "");
  EXPECT_EQ(st.pulsen_meter, 100);
  EXPECT_EQ(st.bus_nummer, "1");
  EXPECT_EQ(st.video_teller_op_monitor, 2);
  EXPECT_EQ(st.fontnaam_scherm, "Arial");
  EXPECT_DOUBLE_EQ(st.fontgrootte_scherm, 9);
  EXPECT_EQ(u.waarneming_poetsen_interval, 5000);
  EXPECT_FALSE(u.timer_lees_beheer);
  EXPECT_EQ(lees_instelling("Beheersysteem_vorige_streng"), "");
  EXPECT_EQ(lees_instelling("conversie_4112014"), "1");
  EXPECT_TRUE(o.dialogs().getoond.empty());
}

TEST(InspectieInstellingen, KeysMatchRegardlessOfCaseAndStoredTextsConvert) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  // Stored in lower case and read back below as "Video" and "Taal", so the lookup may not depend
  // on case.
  zet_instelling("video", "3");
  zet_instelling("taal", "2");
  zet_instelling("Beheersysteem", "3");
  zet_instelling("standtijd_waarneming", "2500");
  zet_instelling("Geen schrijfbewerkingen sufbestand", "True");
  zet_instelling("klantprofiel", "profiel_7");
  EXPECT_EQ(geheel_lezen("Video"), 3);
  EXPECT_EQ(geheel_lezen("Taal"), 2);
  const auto u = instellingen_lezen();
  EXPECT_EQ(Module1::state().video_type, 3);
  EXPECT_EQ(Module1::state().klantprofiel, "profiel_7");
  EXPECT_TRUE(u.timer_lees_beheer);
  EXPECT_EQ(u.waarneming_poetsen_interval, 2500);
  EXPECT_TRUE(Module1::state().geen_schrijfbewerkingen);

  struct Geval {
    const char* tekst;
    std::optional<int> geheel;
    std::optional<double> maat;
    std::optional<bool> waarheid;
  };
  // An empty optional means the text does not convert to that type. Comma and point both count as
  // decimal sign and outer spaces are ignored. Halves round to the even whole number: 2,5 gives 2
  // but 3.5 gives 4. A number is true unless it is zero, "True" and "false" are no numbers, and
  // "1,2,3" fails because it has two separators.
  const Geval gevallen[] = {
      {"12", 12, 12.0, true},     {" 2,5 ", 2, 2.5, true},  {"3.5", 4, 3.5, true}, {"-1", -1, -1.0, true},
      {"0", 0, 0.0, false},       {"True", {}, {}, true},   {"false", {}, {}, false}, {"", {}, {}, {}},
      {"abc", {}, {}, {}},        {"1,2,3", {}, {}, {}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    EXPECT_EQ(geheel_uit_tekst(g.tekst), g.geheel);
    EXPECT_EQ(maat_uit_tekst(g.tekst), g.maat);
    EXPECT_EQ(waarheid_uit_tekst(g.tekst), g.waarheid);
  }
  // a number that is no number reads as its default
  zet_instelling("DE", "Tolm");
  EXPECT_EQ(geheel_lezen("DE"), 0);

  // written in the locale's decimal form; truth values as "True"/"False"
  Module1::state().decimaalteken = ",";
  // The decimal sign is taken from the state at the moment of saving, so the same 12.5 is stored
  // as "12,5" here and as "12.5" after the sign changes.
  maat_opslaan("pulsen_meter", 12.5);
  EXPECT_EQ(lees_instelling("pulsen_meter"), "12,5");
  EXPECT_DOUBLE_EQ(maat_lezen("pulsen_meter"), 12.5);
  Module1::state().decimaalteken = ".";
  maat_opslaan("pulsen_meter", 12.5);
  EXPECT_EQ(lees_instelling("pulsen_meter"), "12.5");
  waarheid_opslaan("Geen schrijfbewerkingen sufbestand", false);
  EXPECT_EQ(lees_instelling("Geen schrijfbewerkingen sufbestand"), "False");
}

// The key conversie_4112014 guards the renumbering: reading the settings converts old card numbers
// and sets it to "1". The two cards have separate tables, so an old 4 becomes 1 for the photo card
// but 2 for the video card.
TEST(InspectieInstellingen, CardTypesAreRenumberedOnce) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  zet_instelling("fotkaart_type", "4");
  zet_instelling("digvidkaart_type", "4");
  instellingen_lezen();
  EXPECT_EQ(Module1::state().fotkaart_type, 1);
  EXPECT_EQ(Module1::state().digvidkaart_type, 2);
  EXPECT_EQ(lees_instelling("conversie_4112014"), "1");
  EXPECT_EQ(lees_instelling("fotkaart_type"), "4");  // stored at the shutdown of the inspecting function

  // A renumbering would turn this 5 into 2, as the loop below shows, so finding 5 again proves
  // that the marker stopped it.
  zet_instelling("fotkaart_type", "5");
  instellingen_lezen();
  EXPECT_EQ(Module1::state().fotkaart_type, 5);  // the next start leaves the types alone

  for (auto [voor, na] : {std::pair{5, 2}, std::pair{3, 0}, std::pair{2, 0}}) {
    int foto = voor, digvid = 1;
    // The earlier reading left the marker at "1"; putting it back to "0" opens the conversion
    // again. The function changes both arguments in place, and a video card type of 1 stays 1.
    zet_instelling("conversie_4112014", "0");
    EXPECT_TRUE(kaarten_hernummeren(foto, digvid));
    EXPECT_EQ(foto, na);
    EXPECT_EQ(digvid, 1);
  }
}

TEST(InspectieInstellingen, ExamModeWorksWithoutDevicesAndKeepsTheStoredOnes) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  zet_instelling("DE", "4");
  zet_instelling("DE_poort", "2");
  zet_instelling("Video", "3");
  zet_instelling("fotkaart_type", "2");
  zet_instelling("digvidkaart_type", "1");
  // With the marker already set, the stored card types are not renumbered, so the zeros expected
  // below come from exam mode and not from the conversion.
  zet_instelling("conversie_4112014", "1");
  zet_instelling("foto_nummering", "1");
  zet_instelling("inspectie_systeem", "0");
  zet_instelling("Foto_pad", o.map());
  auto& st = Module1::state();
  // Has to be set before the settings are read, since the reading itself replaces the device
  // values.
  st.examenmodus = true;
  instellingen_lezen();
  EXPECT_EQ(st.de_type, 0);
  EXPECT_EQ(st.de_poort, 0);
  EXPECT_EQ(st.video_type, 0);
  EXPECT_EQ(st.fotkaart_type, 0);
  EXPECT_EQ(st.digvidkaart_type, 0);
  EXPECT_EQ(st.fotonummering_soort, 4);
  EXPECT_EQ(st.inspectiesysteem, 1);
  EXPECT_EQ(st.foto_pad, "");
  EXPECT_TRUE(o.dialogs().getoond.empty());  // no folder test for a folder not in use

  st.bus_nummer = "3";
  // The state now holds zeros for the devices, and storing those would wipe the user's setup. In
  // exam mode only values such as the bus number and the observation time are written; "foto"
  // stays absent altogether.
  apparaatinstellingen_opslaan(4000);
  for (auto [k, v] : {std::pair{"DE", "4"}, std::pair{"DE_poort", "2"}, std::pair{"Video", "3"},
                      std::pair{"fotkaart_type", "2"}, std::pair{"digvidkaart_type", "1"}, std::pair{"foto_nummering", "1"},
                      std::pair{"inspectie_systeem", "0"}, std::pair{"foto", "<leeg>"}, std::pair{"Bus_nummer", "3"},
                      std::pair{"standtijd_waarneming", "4000"}}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lees_instelling(k), v);
  }
  EXPECT_EQ(lees_instelling("Foto_pad"), o.map());
}

TEST(InspectieInstellingen, ShutdownStoresTheDeviceKeys) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  auto& st = Module1::state();
  st.de_type = 10;
  st.de_poort = 3;
  st.video_type = 7;
  st.video_poort = 2;
  st.fotkaart_type = 2;
  st.digvidkaart_type = 1;
  st.fotonummering_soort = 3;
  st.foto_laatste_nummer = 41;
  apparaatinstellingen_opslaan(5000);
  // Both card types are written under two keys, "foto" with "fotkaart_type" and "digvid" with
  // "digvidkaart_type". The 5000 passed in ends up in standtijd_waarneming.
  for (auto [k, v] : {std::pair{"DE", "10"}, std::pair{"DE_poort", "3"}, std::pair{"Video", "7"},
                      std::pair{"Video_poort", "2"}, std::pair{"foto", "2"}, std::pair{"fotkaart_type", "2"},
                      std::pair{"digvid", "1"}, std::pair{"digvidkaart_type", "1"}, std::pair{"Bus_nummer", "1"},
                      std::pair{"foto_nummering", "3"}, std::pair{"foto_laatste_nummer", "41"},
                      std::pair{"standtijd_waarneming", "5000"}}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lees_instelling(k), v);
  }
}

TEST(InspectieInstellingen, AlternativeFoldersAreTestedAndUnreachableOnesDropped) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  // Neither folder exists. What differs is the parent: here that is missing as well, while "fotos"
  // would lie directly in the existing test folder and is therefore accepted.
  const std::string weg = o.pad("verwijderde_schijf/video");  // its place is gone
  const std::string nieuw = o.pad("fotos");                    // merely missing
  zet_instelling("Video_pad", weg);
  zet_instelling("Foto_pad", nieuw);
  instellingen_lezen();
  const auto teksten = o.dialogs().teksten();
  ASSERT_EQ(teksten.size(), 3u);
  EXPECT_EQ(teksten[0], "Alternatief pad digitale video testen: " + weg);
  EXPECT_EQ(teksten[1], weg + " bestaat niet. Standaard pad zal worden gebruikt!");
  EXPECT_EQ(teksten[2], "Alternatief pad digitale foto's testen: " + nieuw);
  EXPECT_EQ(Module1::state().video_pad, "");
  EXPECT_EQ(Module1::state().foto_pad, nieuw);
  // Only the state drops the path. The stored key is kept, so a drive that returns is found again
  // at a later start.
  EXPECT_EQ(lees_instelling("Video_pad"), weg);
  EXPECT_FALSE(map_opvraagbaar("E:\\video"));
}

TEST(InspectieInstellingen, StartFolderByWorkingFunctionAndCommandLine) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::string prog = platform::programmamap();
  const std::string examen = o.pad("examen");
  // Must run before the rootfolder keys are stored: it checks the last fallback, the program
  // folder, and that the exam folder is ignored while the exam flag is false.
  EXPECT_EQ(startmap_kiezen("inspecteren", false, examen, "").wortel, prog);
  zet_instelling("rootfolder_i", o.pad("i"));
  zet_instelling("rootfolder_r", o.pad("r"));
  struct Geval {
    const char* functie;
    bool examen;
    std::string regel;
    std::string verwacht;
  };
  // The order of precedence is exam folder, command line, then the stored root folder, which is
  // rootfolder_i for "inspecteren" and rootfolder_r for "kavorint". With both exam and command
  // line given, the exam folder wins.
  const Geval gevallen[] = {
      {"inspecteren", false, "", o.pad("i")},
      {"kavorint", false, "", o.pad("r")},
      {"inspecteren", true, "", examen},
      {"inspecteren", false, o.pad("cmd"), o.pad("cmd")},
      {"kavorint", false, o.pad("cmd"), o.pad("cmd")},
      {"inspecteren", true, o.pad("cmd"), examen},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.functie) + " " + g.regel);
    const auto m = startmap_kiezen(g.functie, g.examen, examen, g.regel);
    EXPECT_EQ(m.wortel, g.verwacht);
    EXPECT_EQ(m.pad, g.verwacht);
  }
  testsupport::schrijf_bestand(o.pad("a.suf"), "x");
  // A path to a file cannot serve as the folder of the file list, so it gives the program folder;
  // a path to a folder gives that folder.
  EXPECT_EQ(bestandslijst_map(o.pad("a.suf")), prog);
  EXPECT_EQ(bestandslijst_map(o.map()), o.map());
}
