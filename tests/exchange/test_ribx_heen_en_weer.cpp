#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "exchange/ribx_lezen.h"
#include "exchange/ribx_schrijven.h"
#include "exchange/sufxml_stappen.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

std::vector<std::string> regels_van(const std::string& tekst) {
  std::vector<std::string> uit;
  Module1::regels_doorlopen(tekst, [&uit](int64_t, std::string_view r) { uit.emplace_back(r); });
  return uit;
}

// Every field file with its .RMB: sorted, written as RIBX and read back. The lines come back in
// their order; a field differs only where the exchange file carries nothing or the writer
// trimmed what the reader left-aligns. Each such case is printed with its count.
TEST(RibxHeenEnWeer, Veldbestanden) {
  testsupport::Omgeving omgeving;
  const auto bestanden = testsupport::veldbestanden();
  ASSERT_FALSE(bestanden.empty());
  for (const std::string& naam : bestanden) {
    SCOPED_TRACE(naam);
    const std::string rib = testsupport::kopieer_veldbestand(naam, omgeving.pad("veld"));
    const std::string origineel = lees_bestand(rib);
    const std::string rmb_bron = Module1::rmb_naam(testsupport::veldmap() + "/" + naam);
    if (std::filesystem::exists(rmb_bron)) schrijf_bestand(Module1::rmb_naam(rib), lees_bestand(rmb_bron));

    ASSERT_TRUE(Sufxml::rib_sorteren(rib).gelukt);
    const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(rib);
    ASSERT_TRUE(gelezen.gelukt);
    std::string titel;
    ASSERT_TRUE(Sufxml::ribx_schrijven(rib, gelezen.info, titel).gelukt);
    // read back in a folder of its own, beside nothing else
    std::filesystem::create_directories(omgeving.pad("terug"));
    const std::string ribx = omgeving.pad("terug/") + std::filesystem::path(Sufxml::ribx_naam(rib)).filename().string();
    std::filesystem::copy_file(Sufxml::ribx_naam(rib), ribx, std::filesystem::copy_options::overwrite_existing);
    Sufxml::Ribxinhoud x;
    ASSERT_TRUE(Sufxml::ribx_inlezen(ribx, x).gelukt);
    const auto ja = [](const std::string&) { return true; };
    ASSERT_TRUE(Sufxml::rib_schrijven(ribx, x, ja).gelukt);
    EXPECT_FALSE(std::filesystem::exists(Module1::rmb_naam(Sufxml::rib_naam(ribx))));

    const std::vector<std::string> voor = regels_van(origineel);
    const std::vector<std::string> na = regels_van(lees_bestand(Sufxml::rib_naam(ribx)));
    ASSERT_EQ(na.size(), voor.size());
    std::map<std::string, size_t> gevallen;
    bool in_put = false;
    for (size_t i = 0; i < voor.size(); ++i) {
      const std::string soort = voor[i].substr(0, voor[i].find('|'));
      ASSERT_EQ(na[i].substr(0, na[i].find('|')), soort) << "regel " << i + 1;
      if (soort == "*RIOO") in_put = false;
      if (soort == "*PUT") in_put = true;
      const auto a = Module1::splitsen(voor[i], '|');
      const auto b = Module1::splitsen(na[i], '|');
      ASSERT_EQ(b.size(), a.size()) << "regel " << i + 1;
      for (size_t v = 1; v < a.size(); ++v) {
        if (a[v] == b[v]) continue;
        const size_t veld = v - 1;
        std::string geval;
        if (soort == "*ALGE" && veld == 3) geval = "kop veld 3: ABB";
        else if (soort == "*RIOO" && veld == 1 && Module1::bijsnijden(a[v]).empty()) geval = "riool veld 1 leeg: AAB uit de waarnemingen";
        else if (soort == "*WAAR" && veld == 1 && in_put) geval = "putwaarneming veld 1: niet in RIBX";
        else if (soort == "*PUT" && (veld == 36 || veld == 38)) geval = "put veld " + std::to_string(veld) + ": niet in RIBX";
        else if (Module1::bijsnijden(a[v]) == Module1::bijsnijden(b[v])) geval = "uitlijning " + soort + " veld " + std::to_string(veld);
        else {
          ADD_FAILURE() << "regel " << i + 1 << " veld " << veld << ": [" << a[v] << "] werd [" << b[v] << "]";
          continue;
        }
        ++gevallen[geval];
      }
    }
    for (const auto& [geval, n] : gevallen) std::cout << naam << ": " << geval << ": " << n << '\n';
  }
}

}  // namespace
