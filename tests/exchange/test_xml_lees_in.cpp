#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/getallen.h"
#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "exchange/belgisch_bestand.h"
#include "exchange/frm_xml.h"
#include "exchange/frm_xml_lees_in.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

#include <cmath>
#include <filesystem>

using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> regels(const std::string& suf) {
  std::vector<std::string> r;
  size_t b = 0;
  for (size_t p; (p = suf.find("\r\n", b)) != std::string::npos; b = p + 2) r.push_back(suf.substr(b, p - b));
  EXPECT_EQ(b, suf.size()) << "every line ends in CR LF";
  return r;
}

std::string veld(const std::string& regel, size_t n) { return Module1::bijsnijden(Module1::splitsen(regel, '|').at(n)); }

struct Omgeving {
  testsupport::Omgeving o;
  Omgeving() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    o.env["XDG_DATA_HOME"] = o.pad("data");
    fs::create_directories(o.pad("werk"));
  }
  // Exports an inspection file with one of the three buttons; the document's path.
  std::string exporteren(const std::string& suf, int knop) {
    frm_XML f;
    f.Text2 = suf;
    if (knop == 2) f.Command3_Click();
    else f.Command1_Click(knop);
    return f.laatste.uitvoer;
  }
  // Imports a document; the inspection file written.
  std::string importeren(std::string xml) {
    frm_xml_lees_in l;
    l.xml_naar_SUBRIB20(xml);
    EXPECT_TRUE(l.laatste.geschreven) << l.laatste.melding;
    return l.laatste.suf_bestand;
  }
};

// Export, import, export, import, for pipes by crawler and stationary camera and for manholes.
TEST(XmlLeesIn, TheRoundTripWithTheThreeExportsIsStable) {
  for (int knop : {0, 1, 2}) {
    SCOPED_TRACE(knop);
    Omgeving e;
    const std::string invoer = e.o.pad("werk/belgie.suf");
    exchange_test::belgisch_bestand_schrijven(invoer);
    if (knop == 2) schrijf_bestand(invoer, exchange_test::putten_bestand());
    const std::string xml1 = e.exporteren(invoer, knop);
    ASSERT_FALSE(xml1.empty());
    const std::string eerste = lees_bestand(e.importeren(xml1));
    // Each round exports the last import beside it and imports that document again. The export
    // writes its defaults for fields the first file left blank, so from the second import on
    // nothing changes any more.
    std::vector<std::string> imports{eerste}, exports{lees_bestand(xml1)};
    for (int ronde = 1; ronde <= 3; ++ronde) {
      const std::string kopie = e.o.pad("werk/ronde" + std::to_string(ronde) + ".suf");
      schrijf_bestand(kopie, imports.back());
      const std::string xml = e.exporteren(kopie, knop);
      exports.push_back(lees_bestand(xml));
      imports.push_back(lees_bestand(e.importeren(xml)));
    }
    EXPECT_EQ(imports[2], imports[1]);
    EXPECT_EQ(imports[3], imports[2]);
    EXPECT_EQ(exports[3], exports[2]);
    // every pipe or manhole with observations comes back with its ids, street, date, and every
    // observation with its distance, code, letters and clocks
    const auto bron = regels(lees_bestand(invoer));
    const auto terug = regels(eerste);
    const std::string tag = knop == 2 ? "*PUT" : "*RIOO";
    for (const auto& r : bron) {
      if (!r.starts_with(tag)) continue;
      const std::string id = veld(r, 1);
      bool met_waarnemingen = false;
      for (const auto& w : bron) met_waarnemingen |= w.starts_with("*WAAR") && veld(w, 5) == id;
      if (!met_waarnemingen) continue;
      bool gevonden = false;
      for (const auto& t : terug) {
        if (!t.starts_with(tag) || veld(t, 1) != id) continue;
        gevonden = true;
        const std::vector<size_t> velden = knop == 2 ? std::vector<size_t>{1, 3, 12} : std::vector<size_t>{1, 4, 6, 10, 18};
        for (size_t v : velden) EXPECT_EQ(veld(t, v), veld(r, v)) << id << " field " << v;
      }
      EXPECT_TRUE(gevonden) << id;
    }
    EXPECT_EQ(terug.front().size(), 417u);
    for (const auto& t : terug) {
      const size_t lengte = t.starts_with("*RIOO") ? 561 : t.starts_with("*PUT") ? 471 : t.starts_with("*WAAR") ? 399 : 417;
      EXPECT_EQ(t.size(), lengte) << t;
    }
    const auto& codes = knop == 2 ? frm_XML::putcodes() : frm_XML::pijpcodes();
    auto afstand = [](const std::string& t) { return std::lround(Module1::getal_lezen(t) * 100); };
    for (const auto& r : bron) {
      if (!r.starts_with("*WAAR") || !codes.count(veld(r, 6))) continue;
      bool eigen = false;
      for (const auto& b : bron) eigen |= b.starts_with(tag) && veld(b, 1) == veld(r, 5);
      if (!eigen) continue;
      bool gevonden = false;
      for (const auto& t : terug) {
        if (!t.starts_with("*WAAR") || veld(t, 5) != veld(r, 5) || veld(t, 6) != veld(r, 6)) continue;
        // the stationary camera's document gives no distance
        if (knop != 1 && afstand(veld(t, 1)) != afstand(veld(r, 1))) continue;
        bool zelfde = true;
        for (size_t v : {7, 8, 11, 12}) {
          // the stationary camera's document gives no letter of a connection (BCA)
          if (knop == 1 && v == 7 && veld(r, 6) == "BCA") continue;
          zelfde &= veld(r, v).empty() || veld(t, v) == veld(r, v);
        }
        if (!zelfde) continue;
        gevonden = true;
      }
      EXPECT_TRUE(gevonden) << r;
    }
  }
}

}  // namespace
