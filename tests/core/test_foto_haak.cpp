#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/apparaten.h"
#include "core/haken.h"
#include "core/module1.h"

#include <tuple>

namespace {
struct FotoDataUnit : Module1::de_stuurprogramma {
  std::vector<std::string> gekregen;
  void dataregel_PC_DE_update_foto(platform::Waarde& nummer) override {
    gekregen.push_back(nummer.tekst());
    nummer = platform::Waarde("000" + nummer.tekst());
  }
};
}  // namespace

// The photo number reaches the data unit only for type 3 with its port open, and comes back as
// the unit completed it; a failure shows the member's name.
TEST(FotoHaak, ThePhotoNumberReachesDataUnitThreeWithItsPortOpen) {
  testsupport::Omgeving o;
  auto de = std::make_shared<FotoDataUnit>();
  Module1::apparaten().objde = de;
  auto& s = Module1::state();
  for (const auto& [type, open, bereikt] : {std::tuple{3, true, true}, {3, false, false}, {9, true, false}}) {
    s.de_type = type;
    s.de_poort_open = open;
    de->gekregen.clear();
    std::string nummer = "12";
    Module1::haken().dataregel_PC_DE_update_foto(nummer);
    EXPECT_EQ(nummer, bereikt ? "00012" : "12") << type << open;
    EXPECT_EQ(de->gekregen.size(), bereikt ? 1u : 0u);
  }
  Module1::apparaten().objde.reset();
  s.de_type = 3;
  s.de_poort_open = true;
  std::string nummer = "5";
  Module1::haken().dataregel_PC_DE_update_foto(nummer);
  ASSERT_EQ(o.dialogs().teksten().size(), 1u);
  EXPECT_EQ(o.dialogs().teksten()[0].rfind("dataregel_PC_DE_update_foto: ", 0), 0u);
  Module1::apparaten_reset();
}
