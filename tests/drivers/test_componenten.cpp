#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "drivers/proefpoort.h"
#include "platform/componenten.h"

#include <filesystem>

using platform::Waarde;

namespace {
// A components folder holding the stand-in under the given file names.
struct Componentenmap {
  testsupport::Omgeving o;
  explicit Componentenmap(std::initializer_list<const char*> namen) {
    for (const char* naam : namen) std::filesystem::copy_file(KV_PROEFSTUK, o.pad(naam));
    platform::componentenmap_instellen(o.map());
  }
  ~Componentenmap() { platform::componentenmap_instellen({}); }
};
}  // namespace

TEST(Componenten, TheDeliveredClassesByType) {
  const std::map<int, std::string> rijen = {
      {1, "Vokarel.clsVokarel"},   {2, "Zandrift.clsZandrift"},          {3, "Kavu.clsKavu"},
      {4, "Tolm.clsTolm"},         {5, "Vyn1214.clsVyn"},                {6, "dumo_nieuwer.clsDumo_nieuwer"},
      {7, "dumo_nieuw.clsDumo_nieuw"}, {8, "Brelix.clsBrelix"},          {9, "Kavu7.clsede7"},
      {10, "Tolm_SV.clsTolm_SV"},  {14, "Vokarel_ZOR10.clsVokarelZOR10"},
  };
  for (int type = 0; type <= 15; ++type) {
    const auto it = rijen.find(type);
    EXPECT_EQ(Module1::data_unit_klasse(type), it == rijen.end() ? "" : it->second) << type;
  }
}

TEST(Componenten, AbsentLibrariesAndOtherMakersGiveNoObject) {
  // "tolm.so" is there but holds no class clsTolm; Brelix has no library at all
  Componentenmap m({"tolm.so"});
  EXPECT_TRUE(Module1::data_unit_beschikbaar(4));
  EXPECT_FALSE(Module1::data_unit_beschikbaar(8));
  std::string waarom;
  EXPECT_EQ(Module1::data_unit_maken(4, &waarom), nullptr);
  EXPECT_EQ(waarom, "geen stuurprogramma voor DE-type 4 (Tolm)");
  EXPECT_EQ(Module1::data_unit_maken(8, &waarom), nullptr);
  EXPECT_EQ(waarom, "geen stuurprogramma voor DE-type 8 (Brelix)");
  for (int type : {11, 12, 13}) {
    EXPECT_FALSE(Module1::data_unit_beschikbaar(type));
    EXPECT_EQ(Module1::data_unit_maken(type, &waarom), nullptr);
    EXPECT_NE(waarom.find("DE-type " + std::to_string(type)), std::string::npos) << waarom;
  }
  Module1::data_unit_componenten_installeren();
  EXPECT_EQ(Module1::fabrieken().data_unit(4), nullptr);
  Module1::apparaten_reset();
}

// The stand-in loaded as a component in another letter case: its object shares the program's
// platform (the dialogs in force, the member sets' identities) and writes arguments back.
TEST(Componenten, TheLoadedStandInIsOneOfUs) {
  Componentenmap m({"PROEFstuk.So"});
  std::string waarom;
  auto object = platform::component_maken("Proefstuk.clsProefstuk", &waarom);
  ASSERT_TRUE(object) << waarom;
  EXPECT_EQ(platform::component_maken("Proefstuk.clsGeen", &waarom), nullptr);
  EXPECT_NE(waarom.find("clsGeen"), std::string::npos);

  auto de = std::dynamic_pointer_cast<platform::de_stuurprogramma>(object);
  ASSERT_TRUE(de);
  auto vid = std::dynamic_pointer_cast<platform::videorecorder_stuurprogramma>(de);
  ASSERT_TRUE(vid);
  auto poort = std::make_shared<proef::ScriptedPoort>();
  de->ComObject(poort);
  EXPECT_EQ(vid->ComObject(), poort);
  bool open = true;
  vid->OpenClose(open);
  EXPECT_TRUE(poort->PortOpen());

  Waarde nummer = "7";
  de->dataregel_PC_DE_update_foto(nummer);
  EXPECT_EQ(nummer.tekst(), "foto 7");
  Waarde leeg;
  vid->video_record(leeg);
  EXPECT_EQ(leeg.tekst(), "opname");

  m.o.dialogs().antwoorden.push_back(platform::vbNo);
  de->herstart_DE();
  EXPECT_EQ(m.o.dialogs().teksten(), std::vector<std::string>{"Herstarten?"});
  EXPECT_EQ(poort->uitvoer, "\x02" "F7\x03\x02V\x03\x02r\x03");

  try {
    vid->Video_Tellerstand();
    ADD_FAILURE();
  } catch (const platform::Apparaatfout& e) {
    EXPECT_NE(std::string(e.what()).find("Video_Tellerstand"), std::string::npos);
  }
}
