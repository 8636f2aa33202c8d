#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "drivers/proefpoort.h"
#include "platform/componenten.h"
#include "platform/meldingen.h"

#include <dlfcn.h>

#include <cmath>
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

// Why a library gives no object is told in the user's language, with the library and the class
// where the language puts them; a component's host without the program's messages tells it in Dutch.
TEST(Componenten, ALibraryWithoutTheObjectSaysWhyInTheUsersLanguage) {
  // a library that makes no components: the system's maths library under a component's name
  Dl_info info{};
  double (*cosinus)(double) = &::cos;
  ASSERT_NE(::dladdr(reinterpret_cast<void*>(cosinus), &info), 0);
  Componentenmap m({"Proefstuk.so"});
  std::filesystem::copy_file(info.dli_fname, m.o.pad("Xq9.so"));
  struct Geval {
    const char* identificatie;
    std::string nederlands, gemarkeerd;  // "<map>" stands for the components folder
  };
  for (const Geval& g : {Geval{"Xq9.clsXq9", "<map>/Xq9.so: geen fabriek", "M988 <map>/Xq9.so"},
                         Geval{"Proefstuk.clsGeen", "<map>/Proefstuk.so: geen klasse Proefstuk.clsGeen",
                               "M989 <map>/Proefstuk.so Proefstuk.clsGeen"}}) {
    for (bool frans : {false, true}) {
      SCOPED_TRACE(std::string(g.identificatie) + (frans ? ", French" : ", Dutch"));
      if (frans) platform::schermmeldingen_instellen([](int n) { return "M" + std::to_string(n) + (n == 989 ? " %1 %2" : " %1"); });
      else platform::schermmeldingen_instellen(nullptr);
      std::string waarom;
      EXPECT_EQ(platform::component_maken(g.identificatie, &waarom), nullptr);
      std::string verwacht = frans ? g.gemarkeerd : g.nederlands;
      verwacht.replace(verwacht.find("<map>"), 5, m.o.map());
      EXPECT_EQ(waarom, verwacht);
    }
  }
  platform::schermmeldingen_instellen(nullptr);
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
