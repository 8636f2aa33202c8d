#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "exchange/ribx_lezen.h"
#include "exchange/ribx_schrijven.h"
#include "exchange/sufxml_stappen.h"
#include "platform/cp1252.h"

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;

namespace {

std::vector<std::string> regels_van(const std::string& tekst) {
  std::vector<std::string> uit;
  Module1::regels_doorlopen(tekst, [&uit](int64_t, std::string_view r) { uit.emplace_back(r); });
  return uit;
}
std::string tekst_van(const std::vector<std::string>& regels) {
  std::string t;
  for (const auto& r : regels) t += r + "\r\n";
  return t;
}
std::string soort_van(const std::string& r) { return r.substr(0, r.find('|')); }
std::string veld(const std::string& r, size_t n) {
  const auto v = Module1::splitsen(r, '|');
  return n + 1 < v.size() ? v[n + 1] : std::string();
}
std::string sleutel(const std::string& id) { return platform::cp1252_hoofdletters(Module1::bijsnijden(id)); }
size_t tel(const std::string& t, const std::string& wat) {
  size_t n = 0;
  for (size_t p = t.find(wat); p != std::string::npos; p = t.find(wat, p + 1)) ++n;
  return n;
}

// The path of a real field file as the listing gives it: a name in the field folder, or a path.
std::string veldpad(const std::string& naam) { return naam.find('/') == std::string::npos ? testsupport::veldmap() + "/" + naam : naam; }

// The lines of a sorted file that the RIBX carries back: one header, every pipe and manhole line
// (a pipe line right after one of the same pipe is the same pipe, split in the RIBX by its node
// letter), every observation of a pipe or manhole the file holds; not the lines of other kinds.
std::vector<std::string> wat_terugkomt(const std::vector<std::string>& gesorteerd) {
  std::set<std::string> objecten;
  for (const auto& r : gesorteerd)
    if (r.starts_with("*RIO") || r.starts_with("*PUT")) objecten.insert(sleutel(veld(r, 0)));
  std::vector<std::string> uit;
  bool kop = false;
  std::string vorige_pijp;
  for (const auto& r : gesorteerd) {
    if (r.starts_with("*ALGE") && !kop) {
      uit.push_back(r);
      kop = true;
    } else if (r.starts_with("*RIO")) {
      if (veld(r, 0) != vorige_pijp) uit.push_back(r);
      vorige_pijp = veld(r, 0);
    } else if (r.starts_with("*PUT")) {
      uit.push_back(r);
      vorige_pijp.clear();
    } else if (r.starts_with("*WAA") && objecten.count(sleutel(veld(r, 4)))) {
      uit.push_back(r);
    }
  }
  return uit;
}

// Every real field file with its .RMB, as it is and with one pipe line taken out when another
// pipe or manhole stays (its observations then name a pipe the file lacks): sorted, written as
// RIBX, read back into a RIB, and that RIB written as RIBX again.
// - Every observation line goes into the RIBX or is reported: observation blocks + lines reported
//   = observation lines, and the reported ones are exactly those that name a pipe or manhole the
//   file lacks (the one taken out, or an orphan the crew's file held).
// - Every line whose object exists comes back, in its order, field for field (values; the
//   alignment is the program's own). The fields the RIBX has no element for, or fills otherwise,
//   are named below and counted.
// - The second RIBX is the first, but for the start node of a pipe inspected from both ends.
TEST(RibxHeenEnWeer, Veldbestanden) {
  testsupport::Omgeving omgeving;
  const auto bestanden = testsupport::veldbestanden();
  ASSERT_FALSE(bestanden.empty());
  int nummer = 0;
  for (const std::string& naam : bestanden) {
    for (const bool zonder_streng : {false, true}) {
      const std::string bron = veldpad(naam);
      const std::string bestandsnaam = std::filesystem::path(bron).filename().string();
      SCOPED_TRACE(bron + (zonder_streng ? " zonder strengregel" : ""));
      const std::string map = omgeving.pad("veld" + std::to_string(++nummer));
      std::filesystem::create_directories(map + "/terug");
      const std::string rib = map + "/" + bestandsnaam;
      std::vector<std::string> origineel = regels_van(lees_bestand(bron));
      std::string weg;  // the pipe whose line is taken out
      if (zonder_streng) {
        // a file needs a pipe or manhole left to be written back
        if (std::count_if(origineel.begin(), origineel.end(), [](const std::string& r) {
              return r.starts_with("*RIO") || r.starts_with("*PUT");
            }) < 2)
          continue;
        for (size_t i = 0; i + 1 < origineel.size() && weg.empty(); ++i)
          if (origineel[i].starts_with("*RIOO") && origineel[i + 1].starts_with("*WAA")) {
            weg = Module1::bijsnijden(veld(origineel[i], 0));
            origineel.erase(origineel.begin() + static_cast<long>(i));
          }
        ASSERT_FALSE(weg.empty());
      }
      schrijf_bestand(rib, tekst_van(origineel));
      const std::string rmb_bron = Module1::rmb_naam(bron);
      std::string rmb;
      if (std::filesystem::exists(rmb_bron)) {
        rmb = lees_bestand(rmb_bron);
        schrijf_bestand(Module1::rmb_naam(rib), rmb);
      }

      ASSERT_TRUE(Sufxml::rib_sorteren(rib).gelukt);
      const std::vector<std::string> gesorteerd = regels_van(lees_bestand(rib));
      const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(rib);
      ASSERT_TRUE(gelezen.gelukt);
      std::string titel;
      const Sufxml::Stapuitkomst geschreven = Sufxml::ribx_schrijven(rib, gelezen.info, titel);
      ASSERT_TRUE(geschreven.gelukt);
      const std::string ribx1 = lees_bestand(Sufxml::ribx_naam(rib));
      const Sufxml::Ribx x = Sufxml::ribx_maken(gelezen.info, rmb);
      ASSERT_EQ(x.inhoud, ribx1);

      // every observation line written or reported: those of a pipe or manhole the file lacks (the
      // one taken out, or an orphan the file held) are reported
      std::set<std::string> objecten, wees_referenties;
      for (const auto& r : gesorteerd)
        if (r.starts_with("*RIO") || r.starts_with("*PUT")) objecten.insert(sleutel(veld(r, 0)));
      long long waarnemingen = 0, van_weg = 0;
      for (const auto& r : gesorteerd) {
        if (!r.starts_with("*WAA")) continue;
        ++waarnemingen;
        if (!objecten.count(sleutel(veld(r, 4)))) {
          ++van_weg;
          wees_referenties.insert(Module1::bijsnijden(veld(r, 4)));
        }
      }
      const long long metingblokken = static_cast<long long>(tel(ribx1, "<A>BZC</A>") + tel(ribx1, "<A>DZC</A>"));
      EXPECT_EQ(static_cast<long long>(tel(ribx1, "<ZC>")) - metingblokken, x.tellingen.waarnemingsblokken);
      EXPECT_EQ(x.tellingen.waarnemingsblokken + x.tellingen.wezen + x.tellingen.misplaatst, waarnemingen);
      EXPECT_EQ(x.tellingen.misplaatst, 0);
      EXPECT_EQ(x.tellingen.wezen, van_weg);
      EXPECT_EQ(static_cast<long long>(geschreven.info.size()), van_weg);
      const std::string melding = "Waarneming zonder streng of put, niet in RIBX: ";
      for (const auto& r : geschreven.info) {
        EXPECT_TRUE(r.starts_with(melding) && r.find(" afstand ") != std::string::npos) << r;
        EXPECT_TRUE(wees_referenties.count(r.substr(melding.size(), r.find(" afstand ") - melding.size()))) << r;
      }
      if (van_weg > 0) {
        EXPECT_NE(geschreven.meldingen.at(0).find("Waarnemingen zonder streng of put, niet in RIBX: " + std::to_string(van_weg)),
                  std::string::npos);
      }

      // read back in a folder of its own, beside nothing else
      const std::string ribx = map + "/terug/" + std::filesystem::path(Sufxml::ribx_naam(rib)).filename().string();
      schrijf_bestand(ribx, ribx1);
      Sufxml::Ribxinhoud inhoud;
      ASSERT_TRUE(Sufxml::ribx_inlezen(ribx, inhoud).gelukt);
      const auto ja = [](const std::string&) { return true; };
      ASSERT_TRUE(Sufxml::rib_schrijven(ribx, inhoud, ja).gelukt);
      const std::string terug = Sufxml::rib_naam(ribx);
      EXPECT_FALSE(std::filesystem::exists(Module1::rmb_naam(terug)));

      const std::vector<std::string> voor = wat_terugkomt(gesorteerd);
      std::vector<std::string> na = regels_van(lees_bestand(terug));
      // a file without its header line gets one from the RIBX
      if (voor.empty() || !voor[0].starts_with("*ALGE")) {
        ASSERT_FALSE(na.empty());
        EXPECT_TRUE(na[0].starts_with("*ALGE")) << na[0].substr(0, 40);
        na.erase(na.begin());
      }
      ASSERT_EQ(na.size(), voor.size());
      std::map<std::string, size_t> gevallen;
      for (size_t i = 0; i < voor.size(); ++i) {
        const std::string soort = soort_van(voor[i]);
        ASSERT_EQ(soort_van(na[i]), soort) << "regel " << i + 1;
        const auto a = Module1::splitsen(voor[i], '|');
        const auto b = Module1::splitsen(na[i], '|');
        ASSERT_EQ(b.size(), a.size()) << "regel " << i + 1;
        for (size_t v = 1; v < a.size(); ++v) {
          const std::string oud = Module1::bijsnijden(a[v]), nieuw = Module1::bijsnijden(b[v]);
          if (oud == nieuw) continue;
          const size_t n = v - 1;
          std::string zonder_merk = a[v];
          for (char& c : zonder_merk)
            if (c == '@') c = ' ';
          std::string geval;
          if (soort == "*ALGE" && n == 0) geval = "kop veld 0: de RIB-versie, geen element van de RIBX";
          else if (soort == "*ALGE" && (n == 9 || n == 10) && Module1::bijsnijden(zonder_merk) == nieuw) geval = "kop: sorteermerk @";
          else if (soort == "*RIOO" && n == 1 && oud.empty()) geval = "riool veld 1 leeg: AAB uit de waarnemingen";
          else {
            ADD_FAILURE() << "regel " << i + 1 << " veld " << n << ": [" << a[v] << "] werd [" << b[v] << "]";
            continue;
          }
          ++gevallen[geval];
        }
      }
      for (const auto& [geval, n] : gevallen) std::cout << bestandsnaam << ": " << geval << ": " << n << '\n';

      // and once more to RIBX, with the measurement file beside it
      if (!rmb.empty()) schrijf_bestand(Module1::rmb_naam(terug), rmb);
      const Sufxml::Stapuitkomst weer = Sufxml::rib_inlezen(terug);
      ASSERT_TRUE(weer.gelukt);
      const std::vector<std::string> r1 = regels_van(ribx1);
      const std::vector<std::string> r2 = regels_van(Sufxml::ribx_maken(weer.info, rmb).inhoud);
      ASSERT_EQ(r2.size(), r1.size());
      size_t beginknoop = 0;
      for (size_t i = 0; i < r1.size(); ++i) {
        if (r1[i] == r2[i]) continue;
        if (r1[i].starts_with("<AAB>") && r2[i].starts_with("<AAB>")) {
          ++beginknoop;
          continue;
        }
        ADD_FAILURE() << "RIBX regel " << i + 1 << ": [" << r1[i] << "] werd [" << r2[i] << "]";
      }
      EXPECT_LE(beginknoop, x.tellingen.rioolheaders_tegeninspectie);
    }
  }
}

}  // namespace
