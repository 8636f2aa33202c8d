#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/testsupport.h"
#include "core/bestand_schrijven.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "kleine_bestanden.h"
#include "platform/boom.h"

namespace {

// A new file that a killed rewrite left beside an inspection file goes when the file is opened,
// in either function of the program; the file itself is untouched.
TEST(VerweesdVervangbestand, OpeningTheFileRemovesIt) {
  for (const char* functie : {"inspecteren", "kavorint"}) {
    testsupport::Omgeving o;
    auto& s = Module1::state();
    s.programmafunctie = functie;
    s.sufrib21 = true;
    const std::string pad = o.pad("map/234-1_DWA.RIB");
    const std::string inhoud = kleine_bestanden::kop21() + "\r\n" + kleine_bestanden::streng("P1", "A", "B") + "\r\n";
    testsupport::schrijf_bestand(pad, inhoud);
    testsupport::schrijf_bestand(Module1::vervangbestand_naam(pad), "*ALGE|half");
    platform::Boom boom;
    EXPECT_TRUE(Inspectie::bestanden_openen(boom, {o.pad("map"), "234-1_DWA.RIB", {"234-1_DWA.RIB"}}).geopend) << functie;
    EXPECT_FALSE(std::filesystem::exists(Module1::vervangbestand_naam(pad))) << functie;
    EXPECT_EQ(testsupport::lees_bestand(pad), inhoud) << functie;
  }
}

}  // namespace
