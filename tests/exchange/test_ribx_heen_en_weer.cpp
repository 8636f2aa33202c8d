#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "exchange/veldinvoer.h"
#include "core/bestand_lezen.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sufrib_layouts.h"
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
  testsupport::elke_regel(tekst, [&uit](int64_t, std::string_view r) { uit.emplace_back(r); });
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
// A field's value as the writers write it: a NUL is a blank; without the blanks around it.
std::string zonder_nul(std::string v) {
  std::replace(v.begin(), v.end(), '\0', ' ');
  return Module1::bijsnijden(v);
}
// An observation line: a live one, or one corrected in the viewer ("%"), which the RIBX holds as it
// now stands and which comes back live.
bool is_waarneming(const std::string& r) { return r.starts_with("*WAA") || r.starts_with("%WAA"); }
std::string sleutel(const std::string& id) { return platform::cp1252_hoofdletters(Module1::bijsnijden(id)); }
size_t tel(const std::string& t, const std::string& wat) {
  size_t n = 0;
  for (size_t p = t.find(wat); p != std::string::npos; p = t.find(wat, p + 1)) ++n;
  return n;
}

// The path of a real field file as the listing gives it: a name in the field folder, or a path.
std::string veldpad(const std::string& naam) { return naam.find('/') == std::string::npos ? testsupport::veldmap() + "/" + naam : naam; }

// The lines of a sorted file that the RIBX carries back: one header, every pipe and manhole line
// (a pipe line right after one of the same pipe that says nothing else and starts at the other
// node is the same pipe, split in the RIBX by its node letter; one that differs, or starts where
// the one before ends, an inspection of its own, comes back), every observation under the pipe or
// manhole it names; not the lines of other kinds.
// Whether two pipe lines hold the same values but for their start node (field 1).
bool zelfde_pijp(const std::string& a, const std::string& b) {
  if (b.empty()) return false;
  const auto x = Module1::splitsen(a, '|'), y = Module1::splitsen(b, '|');
  for (size_t i = 1; i < std::max(x.size(), y.size()); ++i)
    if (i != 2 && Module1::bijsnijden(i < x.size() ? x[i] : std::string()) != Module1::bijsnijden(i < y.size() ? y[i] : std::string()))
      return false;
  return true;
}

std::vector<std::string> wat_terugkomt(const std::vector<std::string>& gesorteerd) {
  std::set<std::string> objecten;
  for (const auto& r : gesorteerd)
    if (r.starts_with("*RIO") || r.starts_with("*PUT")) objecten.insert(sleutel(veld(r, 0)));
  // The node a pipe line's block in the RIBX starts at: its start node where it names one, else
  // the node the node mark of its first observation (or, at its end, its last) names.
  const auto beginknoop = [&gesorteerd](size_t i, bool laatste) {
    const std::string& r = gesorteerd[i];
    if (!Module1::bijsnijden(veld(r, 1)).empty()) return Module1::bijsnijden(veld(r, 1));
    std::string knoop;
    for (size_t j = i + 1; j < gesorteerd.size() && !gesorteerd[j].starts_with("*RIO") && !gesorteerd[j].starts_with("*PUT"); ++j) {
      const std::string& w = gesorteerd[j];
      if (!is_waarneming(w) || sleutel(veld(w, 4)) != sleutel(veld(r, 0))) continue;
      const std::string letter = Module1::bijsnijden(veld(w, 1));
      if (letter == "1" || letter == "2") knoop = Module1::bijsnijden(veld(r, letter == "1" ? 3 : 5));
      if (!laatste) break;
    }
    return knoop;
  };
  std::vector<std::string> uit;
  bool kop = false;
  std::string vorige_pijp, vorig_einde, huidig;
  for (size_t i = 0; i < gesorteerd.size(); ++i) {
    const std::string& r = gesorteerd[i];
    if (r.starts_with("*ALGE") && !kop) {
      uit.push_back(r);
      kop = true;
    } else if (r.starts_with("*RIO")) {
      if (!zelfde_pijp(r, vorige_pijp) || beginknoop(i, false) == vorig_einde) uit.push_back(r);
      vorige_pijp = r;
      vorig_einde = beginknoop(i, true);
      huidig = sleutel(veld(r, 0));
    } else if (r.starts_with("*PUT")) {
      uit.push_back(r);
      vorige_pijp.clear();
      huidig = sleutel(veld(r, 0));
    } else if (is_waarneming(r) && sleutel(veld(r, 4)) == huidig) {
      uit.push_back(Module1::met_markering(r, '*'));
    }
  }
  return uit;
}

// One real field file with its .RMB, as it is or with one pipe line taken out when another pipe
// or manhole stays (its observations then name a pipe the file lacks): sorted, written as RIBX,
// read back into a RIB, and that RIB written as RIBX again. The checks of one file stop at its
// first broken step, never those of the next file. A sweep's file (`veldbestand`) the converter
// does not take is refused with a message naming it and left as it was.
// - Every observation line goes into the RIBX or is reported: observation blocks + lines reported
//   = observation lines, and the reported ones are exactly those that name a pipe or manhole the
//   file lacks (the one taken out, or an orphan the crew's file held).
// - Every line whose object exists comes back, in its order, field for field (values; the
//   alignment is the program's own). The fields both lines have are compared; a field only one
//   of them has is blank (a crew's program may write fewer fields than this one). The fields the
//   RIBX has no element for, or fills otherwise, are named below and counted.
// - The second RIBX is the first.
void heen_en_weer(const std::string& bron, bool zonder_streng, const std::string& map, bool veldbestand = false) {
  const std::string bestandsnaam = std::filesystem::path(bron).filename().string();
  std::filesystem::create_directories(map + "/terug");
  const std::string rib = map + "/" + bestandsnaam;
  std::vector<std::string> origineel = regels_van(lees_bestand(bron));
  std::string weg;  // the pipe whose line is taken out
  if (zonder_streng) {
    // a file needs a pipe or manhole left to be written back
    if (std::count_if(origineel.begin(), origineel.end(), [](const std::string& r) {
          return r.starts_with("*RIO") || r.starts_with("*PUT");
        }) < 2)
      return;
    // a pipe the file holds once, so that its observations then name a pipe the file lacks
    std::map<std::string, int> pijpregels;
    for (const auto& r : origineel)
      if (r.starts_with("*RIO")) ++pijpregels[sleutel(veld(r, 0))];
    for (size_t i = 0; i + 1 < origineel.size() && weg.empty(); ++i)
      if (origineel[i].starts_with("*RIOO") && is_waarneming(origineel[i + 1]) && pijpregels[sleutel(veld(origineel[i], 0))] == 1) {
        weg = Module1::bijsnijden(veld(origineel[i], 0));
        origineel.erase(origineel.begin() + static_cast<long>(i));
      }
    if (weg.empty()) return;  // no pipe line with observations to take out
  }
  // the file as it came, or as it is without that pipe line
  const std::string bytes = zonder_streng ? tekst_van(origineel) : lees_bestand(bron);
  schrijf_bestand(rib, bytes);
  const std::string rmb_bron = Module1::rmb_naam(bron);
  std::string rmb;
  if (std::filesystem::exists(rmb_bron)) {
    rmb = lees_bestand(rmb_bron);
    schrijf_bestand(Module1::rmb_naam(rib), rmb);
  }

  const Sufxml::Stapuitkomst sortering = Sufxml::rib_sorteren(rib);
  if (!sortering.gelukt) {
    if (veldbestand) EXPECT_EQ(exchange_test::weigering_fout(bron, rib, bytes, sortering), "");
    else ADD_FAILURE() << "refused: " << testing::PrintToString(sortering.meldingen);
    return;
  }
  const std::vector<std::string> gesorteerd = regels_van(lees_bestand(rib));
  const Sufxml::Stapuitkomst gelezen = Sufxml::rib_inlezen(rib);
  ASSERT_TRUE(gelezen.gelukt);
  std::string titel;
  const Sufxml::Stapuitkomst geschreven = Sufxml::ribx_schrijven(rib, gelezen.info, titel);
  ASSERT_TRUE(geschreven.gelukt);
  const std::string ribx1 = lees_bestand(Sufxml::ribx_naam(rib));
  const Sufxml::Ribx x = Sufxml::ribx_maken(gelezen.info, rmb);
  EXPECT_EQ(x.inhoud, ribx1);

  // every observation line written or reported: those of a pipe or manhole the file lacks (the
  // one taken out, or an orphan the file held) are reported
  std::set<std::string> objecten, wees_referenties;
  for (const auto& r : gesorteerd)
    if (r.starts_with("*RIO") || r.starts_with("*PUT")) objecten.insert(sleutel(veld(r, 0)));
  // those of a pipe or manhole the file holds that do not stand under it (a crew's program put
  // them elsewhere) are reported too
  long long waarnemingen = 0, van_weg = 0, elders = 0, ervoor = 0, zonder_element = 0;
  std::optional<std::string> huidig;
  // lines of no record (blank ones, and others) are passed over and named, one line for each kind
  bool leeg = false, ander = false;
  for (const auto& r : gesorteerd) {
    if (r.starts_with("*RIO") || r.starts_with("*PUT")) huidig = sleutel(veld(r, 0));
    const bool van_formaat = r.size() >= 5 && Module1::is_markering(r[0]) &&
                             Module1::record_soort("*" + r.substr(1, 4)) != Module1::RecordSoort::geen;
    if (!van_formaat) (r.find_first_not_of(" |") == std::string::npos ? leeg : ander) = true;
    if (!is_waarneming(r)) continue;
    ++waarnemingen;
    if (!objecten.count(sleutel(veld(r, 4)))) {
      ++van_weg;
      wees_referenties.insert(Module1::bijsnijden(veld(r, 4)));
    } else if (!huidig) {
      ++ervoor;
    } else if (sleutel(veld(r, 4)) != *huidig) {
      ++elders;
    } else {
      // a written observation's coordinate and reserves have no element: each value is named
      for (size_t v = 18; v <= 21; ++v)
        if (!zonder_nul(veld(r, v)).empty()) ++zonder_element;
    }
  }
  const long long metingblokken = static_cast<long long>(tel(ribx1, "<A>BZA</A>") + tel(ribx1, "<A>DZA</A>"));
  EXPECT_EQ(static_cast<long long>(tel(ribx1, "<ZC>")) - metingblokken, x.tellingen.waarnemingsblokken);
  EXPECT_EQ(x.tellingen.waarnemingsblokken + x.tellingen.wezen + x.tellingen.misplaatst + x.tellingen.voor_eerste_record, waarnemingen);
  EXPECT_EQ(x.tellingen.misplaatst, elders);
  EXPECT_EQ(x.tellingen.voor_eerste_record, ervoor);
  EXPECT_EQ(x.tellingen.wezen, van_weg);
  // a file of manholes alone says where its header comment went
  const bool alleen_putten = std::none_of(gesorteerd.begin(), gesorteerd.end(), [](const std::string& r) { return r.starts_with("*RIO"); }) &&
                             !objecten.empty();
  // a file without a header line has neither: its first line is a pipe's or a manhole's
  const bool kop = !gesorteerd.empty() && gesorteerd[0].starts_with("*ALG");
  std::string commentaar = kop ? veld(gesorteerd[0], 9) : std::string();
  std::replace(commentaar.begin(), commentaar.end(), '@', ' ');
  commentaar = Module1::bijsnijden(commentaar);
  const bool met_commentaar = alleen_putten && !commentaar.empty();
  // the measurement file's name has no element (ABR is the video format), and is told
  std::string meetbestand = kop ? veld(gesorteerd[0], 10) : std::string();
  std::replace(meetbestand.begin(), meetbestand.end(), '@', ' ');
  meetbestand = Module1::bijsnijden(meetbestand);
  EXPECT_EQ(static_cast<long long>(geschreven.info.size()),
            van_weg + elders + ervoor + zonder_element + (met_commentaar ? 1 : 0) + (meetbestand.empty() ? 0 : 1) + (leeg ? 1 : 0) +
                (ander ? 1 : 0));
  const std::string melding = "Waarneming zonder streng of put, niet in RIBX: ";
  const std::string niet_eronder = "Waarneming niet onder haar streng of put, niet in RIBX: ";
  for (const auto& r : geschreven.info) {
    if (met_commentaar && r.starts_with("Commentaar van de kop heeft in RIBX zonder strengen geen eigen element")) continue;
    if (!meetbestand.empty() && r == Module1::schermmelding(408) + meetbestand) continue;
    if (r.starts_with(Module1::schermmelding(323))) continue;
    if (leeg && r.starts_with(Module1::schermmelding(324))) continue;
    if (ander && r.starts_with(Module1::schermmelding(325))) continue;
    if (r.starts_with(Module1::schermmelding(327))) {
      EXPECT_GT(ervoor, 0) << r;
      continue;
    }
    if (r.starts_with(niet_eronder)) {
      EXPECT_TRUE(objecten.count(sleutel(r.substr(niet_eronder.size(), r.find(" afstand ") - niet_eronder.size())))) << r;
      continue;
    }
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
  const Sufxml::Stapuitkomst terug_geschreven = Sufxml::rib_schrijven(ribx, inhoud, ja);
  if (objecten.empty()) {
    // a RIBX of a header alone gives no RIB, and says so
    EXPECT_FALSE(terug_geschreven.gelukt);
    const std::string ribx_naam = std::filesystem::path(ribx).filename().string();
    EXPECT_TRUE(!terug_geschreven.meldingen.empty() && terug_geschreven.meldingen[0].find(ribx_naam) != std::string::npos)
        << testing::PrintToString(terug_geschreven.meldingen);
    return;
  }
  ASSERT_TRUE(terug_geschreven.gelukt);
  // everything this program's RIBX holds has its place in the RIB, but the measurements
  for (const std::string& r : terug_geschreven.info)
    EXPECT_FALSE(r.starts_with("Niet in RIB geplaatst: ") || r.find(" in het veld") != std::string::npos ||
                 r.starts_with("Geen plaats in de RIB: ") ||
                 (r.starts_with("Waarde breder dan het RIB-veld") && !(met_commentaar && r.find("afgekapt: CDE ") != std::string::npos)))
        << r;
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
  EXPECT_EQ(na.size(), voor.size());
  // whether the observations under the pipe line at `i` come from both its ends
  const auto van_beide_kanten = [&voor](size_t i) {
    std::set<std::string> tekens;
    for (size_t j = i + 1; j < voor.size() && !voor[j].starts_with("*RIO") && !voor[j].starts_with("*PUT"); ++j)
      tekens.insert(Module1::bijsnijden(veld(voor[j], 1)));
    return tekens.count("1") && tekens.count("2");
  };
  std::map<std::string, size_t> gevallen;
  for (size_t i = 0; i < std::min(voor.size(), na.size()); ++i) {
    const std::string soort = soort_van(voor[i]);
    if (soort_van(na[i]) != soort) {
      ADD_FAILURE() << "regel " << i + 1 << ": " << soort << " werd " << soort_van(na[i]);
      break;
    }
    const auto a = Module1::splitsen(voor[i], '|');
    const auto b = Module1::splitsen(na[i], '|');
    for (size_t v = 1; v < std::max(a.size(), b.size()); ++v) {
      const std::string oud = v < a.size() ? zonder_nul(a[v]) : std::string();
      const std::string nieuw = v < b.size() ? Module1::bijsnijden(b[v]) : std::string();
      if (oud == nieuw) continue;
      const size_t n = v - 1;
      std::string zonder_merk = v < a.size() ? a[v] : std::string();
      for (char& c : zonder_merk)
        if (c == '@') c = ' ';
      std::string geval;
      if (soort == "*ALGE" && n == 0) geval = "kop veld 0: de RIB-versie, geen element van de RIBX";
      else if (soort == "*ALGE" && (n == 9 || n == 10) && Module1::bijsnijden(zonder_merk) == nieuw) geval = "kop: sorteermerk @";
      else if (soort == "*ALGE" && n == 10 && nieuw.empty()) geval = "kop veld 10: het meetbestand, geen element van de RIBX";
      else if (soort == "*ALGE" && n == 3 && oud.empty() && nieuw == "SUFRIB2.1") geval = "kop veld 3 leeg: ABB de eigen norm";
      else if (soort == "*RIOO" && n == 1 && oud.empty()) geval = "riool veld 1 leeg: AAB uit de waarnemingen";
      else if (soort == "*WAAR" && n >= 18 && nieuw.empty()) geval = "waarneming veld 18-21: geen element in de RIBX, genoemd";
      // a block of its own from each end, each starting at its end: one line again, whose
      // observations' node marks tell where each measured from
      else if (soort == "*RIOO" && n == 1 && nieuw.empty() && van_beide_kanten(i)) geval = "riool veld 1: van beide kanten, de knooptekens";
      else if (met_commentaar && soort == "*ALGE" && n == 9 && nieuw.empty()) geval = "kop: commentaar zonder strengen in de opmerking";
      else if (met_commentaar && soort == "*PUT" && n == 36 + 1 &&
               nieuw == Module1::bijsnijden((commentaar + " " + oud).substr(0, 120)))
        geval = "put: opmerking achter het commentaar van de kop";
      else {
        ADD_FAILURE() << "regel " << i + 1 << " veld " << n << ": [" << oud << "] werd [" << nieuw << "]";
        continue;
      }
      ++gevallen[geval];
    }
  }
  for (const auto& [geval, n] : gevallen) std::cout << bestandsnaam << ": " << geval << ": " << n << '\n';

  // and once more to RIBX, with the measurement file beside it: the first RIBX again
  if (!rmb.empty()) schrijf_bestand(Module1::rmb_naam(terug), rmb);
  const Sufxml::Stapuitkomst weer = Sufxml::rib_inlezen(terug);
  ASSERT_TRUE(weer.gelukt);
  const std::vector<std::string> r1 = regels_van(ribx1);
  const std::vector<std::string> r2 = regels_van(Sufxml::ribx_maken(weer.info, rmb).inhoud);
  EXPECT_EQ(r2.size(), r1.size());
  for (size_t i = 0; i < std::min(r1.size(), r2.size()); ++i)
    if (r1[i] != r2[i]) {
      ADD_FAILURE() << "RIBX regel " << i + 1 << ": [" << r1[i] << "] werd [" << r2[i] << "]";
      break;
    }
}

// A line of the layout in force with the fields given, each padded to its width.
std::string lijn(Module1::Recordsoort soort, const std::map<size_t, std::string>& waarden) {
  const Module1::Layout& l = Module1::layout(soort, true);
  std::string uit(l.tag);
  for (size_t i = 0; i < l.velden.size(); ++i) {
    std::string w = waarden.count(i) ? waarden.at(i) : std::string();
    w.resize(static_cast<size_t>(l.velden[i].breedte), ' ');
    uit += "|" + w;
  }
  return uit;
}

// What a RIB says of its pipes: per pipe line "R <start node> <date>", per observation its node mark.
std::vector<std::string> strengen_en_tekens(const std::vector<std::string>& regels) {
  std::vector<std::string> uit;
  for (const auto& r : regels) {
    if (r.starts_with("*RIOO")) uit.push_back("R " + Module1::bijsnijden(veld(r, 1)) + " " + Module1::bijsnijden(veld(r, 17)));
    if (r.starts_with("*WAAR")) uit.push_back(Module1::bijsnijden(veld(r, 1)));
  }
  return uit;
}

// RIB to RIBX to RIB to RIBX gives the first RIBX back, and the RIB between holds the pipes as the
// RIBX gave them: a pipe from both ends is one pipe line whose start node stays blank, with node
// marks 1 and 2; a pipe inspected twice from the same node keeps its two lines, dates and
// observations.
TEST(RibxHeenEnWeer, TweedeRibxIsDeEerste) {
  testsupport::programmameldingen_laden();
  using S = Module1::Recordsoort;
  const auto rioo = [](const std::string& begin, const std::string& datum) {
    return lijn(S::rioo, {{0, "1100263"}, {1, begin}, {3, "11D0210"}, {5, "11D0270"}, {17, datum}});
  };
  const auto waar = [](const std::string& teken, const std::string& afstand) {
    return lijn(S::waar, {{0, afstand}, {1, teken}, {4, "1100263"}, {5, "BAB"}});
  };
  const std::string kop = lijn(S::alge, {{0, "SUFRIB2.1"}, {1, "Gemeente"}});
  struct Geval {
    const char* naam;
    std::vector<std::string> rib;
    std::vector<std::string> terug;  // strengen_en_tekens of the RIB read back
  };
  const std::vector<Geval> gevallen = {
      {"van beide kanten, beginknoop leeg",
       {kop, rioo("", "2024-01-02"), waar("1", "1.00"), waar("2", "2.00")},
       {"R  2024-01-02", "1", "2"}},
      {"twee keer van dezelfde knoop",
       {kop, rioo("", "2024-01-02"), waar("1", "1.00"), rioo("", "2024-02-03"), waar("1", "3.00")},
       {"R 11D0210 2024-01-02", "1", "R 11D0210 2024-02-03", "1"}},
      {"beginknoop gegeven", {kop, rioo("11D0270", "2024-01-02"), waar("2", "1.00")}, {"R 11D0270 2024-01-02", "2"}},
      // the observations from the other end measure from that end: their block starts there
      {"beginknoop gegeven, dan van de andere kant en terug",
       {kop, rioo("11D0210", "2024-01-02"), waar("1", "1.00"), waar("2", "2.00"), waar("1", "3.00")},
       {"R  2024-01-02", "1", "2", "1"}},
      {"twee keer, van beide kanten met verschillende datum",
       {kop, rioo("", "2024-01-02"), waar("1", "1.00"), rioo("", "2024-02-03"), waar("2", "3.00")},
       {"R 11D0210 2024-01-02", "1", "R 11D0270 2024-02-03", "2"}},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    const std::string ribx1 = Sufxml::ribx_maken(g.rib, "").inhoud;
    std::string fout;
    const auto x = Sufxml::ribx_ontleden(ribx1, fout);
    ASSERT_TRUE(x) << fout;
    const Sufxml::Ribregels terug = Sufxml::rib_regels(*x);
    const std::vector<std::string_view> regels = terug.regels();
    EXPECT_EQ(strengen_en_tekens({regels.begin(), regels.end()}), g.terug);
    EXPECT_EQ(Sufxml::ribx_maken(regels, "").inhoud, ribx1);
  }
}

TEST(RibxHeenEnWeer, Veldbestanden) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const auto bestanden = exchange_test::veldinvoer();
  ASSERT_FALSE(bestanden.empty());
  int nummer = 0;
  for (const std::string& naam : bestanden)
    for (const bool zonder_streng : {false, true}) {
      SCOPED_TRACE(veldpad(naam) + (zonder_streng ? " zonder strengregel" : ""));
      heen_en_weer(veldpad(naam), zonder_streng, omgeving.pad("veld" + std::to_string(++nummer)), true);
    }
}

// A real file as other crews' files differ from it, round and round as every real file: manhole
// lines with a field fewer than this program writes (38 after the tag), a pipe inspected again on
// another day, its second line and observations right after the first, and a file of manholes
// alone (its header comment has no pipe to travel with).
TEST(RibxHeenEnWeer, VeldbestandenZoalsAnderePloegenZeSchrijven) {
  testsupport::programmameldingen_laden();
  using Regels = std::vector<std::string>;
  const std::vector<std::pair<const char*, std::function<bool(Regels&)>>> gevallen = {
      {"putregels met een veld minder",
       [](Regels& regels) {
         size_t putten = 0;
         for (std::string& r : regels)
           if (r.starts_with("*PUT")) {
             r.resize(r.rfind('|'));
             ++putten;
           }
         return putten > 0;
       }},
      {"een streng twee keer geinspecteerd",
       [](Regels& regels) {
         const auto begin = std::find_if(regels.begin(), regels.end(), [](const std::string& r) { return r.starts_with("*RIOO"); });
         if (begin == regels.end()) return false;
         const auto eind = std::find_if(begin + 1, regels.end(), [](const std::string& r) { return r.starts_with("*RIO") || r.starts_with("*PUT"); });
         Regels weer(begin, eind);
         const std::string datum = veld(weer[0], 17);
         if (Module1::bijsnijden(datum).empty() || weer.size() < 2) return false;
         weer[0].replace(weer[0].find(datum), datum.size(), std::string("2099-12-31").substr(0, datum.size()));
         regels.insert(eind, weer.begin(), weer.end());
         return true;
       }},
      {"alleen putten",
       [](Regels& regels) {
         std::set<std::string> putten;
         for (const std::string& r : regels)
           if (r.starts_with("*PUT")) putten.insert(sleutel(veld(r, 0)));
         std::erase_if(regels, [&putten](const std::string& r) {
           return r.starts_with("*RIO") || (is_waarneming(r) && !putten.count(sleutel(veld(r, 4))));
         });
         return !putten.empty() && !Module1::bijsnijden(veld(regels[0], 9)).empty();
       }},
  };
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  int nummer = 0;
  for (const auto& [naam, maken] : gevallen) {
    SCOPED_TRACE(naam);
    Regels regels = regels_van(lees_bestand(testsupport::veldmap() + "/232-2_DWA.RIB"));
    ASSERT_TRUE(maken(regels));
    const std::string bron = omgeving.pad("bron" + std::to_string(++nummer) + "/ploeg.RIB");
    schrijf_bestand(bron, tekst_van(regels));
    heen_en_weer(bron, false, omgeving.pad("werk" + std::to_string(nummer)));
    heen_en_weer(bron, true, omgeving.pad("zonder" + std::to_string(nummer)));
  }
}

// A KV_FIELD_DIR that names no folder, is set but empty, or names a folder without inspection
// files fails the test that asks for the real files, instead of being left out without a word; a
// folder it names adds its files after the repository's.
TEST(Veldbestanden, KvFieldDirDieGeenMapIsFaaltLuid) {
  testsupport::Omgeving omgeving;
  testsupport::programmateksten_laden(omgeving);
  const char* was = std::getenv("KV_FIELD_DIR");
  const std::optional<std::string> oud = was ? std::optional<std::string>(was) : std::nullopt;
  schrijf_bestand(omgeving.pad("crew/a.RIB"), "*ALGE|x\r\n");
  schrijf_bestand(omgeving.pad("metingen/a.RMB"), "*ALGE|x\r\n");
  std::filesystem::create_directories(omgeving.pad("leeg"));
  for (const std::string& pad : {omgeving.pad("bestaat-niet"), omgeving.pad("crew/a.RIB"), std::string(),
                                 omgeving.pad("leeg"), omgeving.pad("metingen")}) {
    SCOPED_TRACE("KV_FIELD_DIR=" + pad);
    ::setenv("KV_FIELD_DIR", pad.c_str(), 1);
    EXPECT_NONFATAL_FAILURE(testsupport::veldbestanden(), "KV_FIELD_DIR");
  }
  ::setenv("KV_FIELD_DIR", omgeving.pad("leeg").c_str(), 1);
  EXPECT_NONFATAL_FAILURE(testsupport::alle_veldbestanden(), "KV_FIELD_DIR");
  ::setenv("KV_FIELD_DIR", omgeving.pad("crew").c_str(), 1);
  const std::vector<std::string> bestanden = testsupport::veldbestanden();
  EXPECT_EQ(bestanden.back(), omgeving.pad("crew/a.RIB"));
  EXPECT_GT(bestanden.size(), 1u);
  if (oud) ::setenv("KV_FIELD_DIR", oud->c_str(), 1);
  else ::unsetenv("KV_FIELD_DIR");
}

}  // namespace
