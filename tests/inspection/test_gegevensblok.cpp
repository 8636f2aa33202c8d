// The data block of a pipe or manhole row on the overlay, written to a recording stand-in unit.
#include <gtest/gtest.h>

#include "common/nep_apparaten.h"
#include "common/testsupport.h"
#include "beeldtekst_indeling.h"
#include "core/beeldtekst.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "inspection/apparaten.h"
#include "inspection/gegevensblok.h"
#include "platform/boom.h"
#include "platform/settings.h"
#include "records/editorstaat.h"

#include <map>
#include <tuple>

namespace {

// Holds a tree with rows, a recording unit and a layout, and asks for the data block of a row. The
// session is set as if a unit of type 10 were connected and its port open; tests that need another
// type or a closed port change the global state afterwards.
struct Blok : testsupport::Omgeving {
  platform::Boom boom;
  std::shared_ptr<nep::Apparaat> de = std::make_shared<nep::Apparaat>();
  // Goes up by one for each row, so that two rows with the same text still get different keys.
  int positie = 100;
  Blok() {
    testsupport::schrijf_bestand(pad("prog/meldingen.txt"), "60\tGeen indeling\r\n227\tVideo\r\n");
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.de_type = 10;
    s.de_poort_open = true;
    Inspectie::apparaten().objde = de;
    // Direction "1" decides which way the arrows behind the manhole names point; one test turns it
    // to "2".
    records::staat().inspectierichting = "1";
  }
  ~Blok() { Inspectie::apparaten_reset(); }
  // Takes item numbers with their column and row: {0, {"2", "3"}} puts item 0 at 2,3. A layout has
  // 68 entries, and another count is given to have it refused.
  void indeling(const std::map<int, std::pair<std::string, std::string>>& items, int aantal = 68) {
    testsupport::beeldtekst_indeling(items, aantal);
  }
  platform::Knoop* rij(const std::string& regel) {
    auto* k = boom.ExtractNode(boom.Add("rij"));
    // Cell 1000 holds the key of file and position followed by the line itself. This whole text is
    // what the unit's last written block is compared with.
    k->SetCell(1000, Module1::regel_sleutel("/m/a.RIB", positie++) + regel);
    return k;
  }
  platform::Knoop* streng(const std::map<int, std::string>& velden) {
    auto& r = Module1::records();
    // The field array is shared by all rows, so it is emptied first or values of the row built
    // before would end up in this one.
    r.riool_waarden.fill("");
    for (const auto& [i, v] : velden) r.riool_waarden[static_cast<std::size_t>(i)] = v;
    return rij(Module1::rioolregel_bouwen());
  }
  platform::Knoop* put(const std::map<int, std::string>& velden) {
    auto& r = Module1::records();
    // Emptied for the same reason as with a pipe; a manhole has its own array and its own line
    // builder.
    r.put_waarden.fill("");
    for (const auto& [i, v] : velden) r.put_waarden[static_cast<std::size_t>(i)] = v;
    return rij(Module1::putregel_bouwen());
  }
  void schrijf(platform::Knoop* k, const std::string& layout = "layout_DE") {
    // The log starts empty for each request, so an empty log afterwards means that this request
    // sent nothing to the unit.
    de->log.clear();
    Inspectie::gegevensblok_naar_de(k, layout);
  }
  std::vector<std::string> teksten() const {
    std::vector<std::string> uit;
    // Leaves out the writes with empty text, which the unit also gets when the screen is cleared,
    // and keeps the order of the others.
    for (const auto& r : de->log)
      if (r.rfind("zettekst", 0) == 0 && r.find("[]") == std::string::npos) uit.push_back(r);
    return uit;
  }
};

}  // namespace

TEST(Gegevensblok, TheSamePipeIsWrittenOnceUntilACallerClearsTheKey) {
  Blok b;
  b.indeling({{0, {"2", "3"}}});
  auto* p = b.streng({{0, "P1"}});
  b.schrijf(p);
  EXPECT_EQ(b.teksten(), std::vector<std::string>{"zettekst 2,3 [ID: P1]"});
  // The old block is cleared before the first text is written, or the new text would be wiped.
  EXPECT_EQ(b.de->log.front(), "schermwissen");
  b.schrijf(p);
  // The row's text equals the key kept from the first time, so not even the clearing is sent.
  EXPECT_TRUE(b.de->log.empty());
  // F7: the caller clears the key
  Module1::state().laatste_de_gegevens.clear();
  b.schrijf(p);
  EXPECT_EQ(b.teksten().size(), 1u);

  // observation and header rows write nothing and keep the key
  const std::string vorige = Module1::state().laatste_de_gegevens;
  b.schrijf(b.rij("*WAAR|  1.00|1"));
  b.schrijf(b.rij("*ALGE|x"));
  b.schrijf(nullptr);
  EXPECT_TRUE(b.de->log.empty());
  EXPECT_EQ(Module1::state().laatste_de_gegevens, vorige);
}

TEST(Gegevensblok, ABlockSkippedOrRefusedIsWrittenAtTheNextRequest) {
  Blok b;
  auto& s = Module1::state();
  b.indeling({{0, {"1", "1"}}});
  auto* p = b.streng({{0, "P2"}});
  s.de_poort_open = false;
  b.schrijf(p);
  EXPECT_TRUE(b.de->log.empty());
  // The key is taken over although the port is closed and nothing was written. That the block
  // still comes below shows that the key alone does not decide whether it is left out.
  EXPECT_EQ(s.laatste_de_gegevens, p->Cells(1000));
  EXPECT_FALSE(s.waarnemingen_geladen);
  // Set by hand, because the new key had put it to false; a second request with the same key must
  // leave it as it is.
  s.waarnemingen_geladen = true;
  s.de_poort_open = true;
  b.schrijf(p);
  EXPECT_EQ(b.teksten(), std::vector<std::string>{"zettekst 1,1 [ID: P2]"});
  EXPECT_TRUE(s.waarnemingen_geladen);  // the key did not change

  // 67 entries: message 60 after the clearing, nothing written; a good layout writes it next time
  s.laatste_de_gegevens.clear();
  b.indeling({{0, {"1", "1"}}}, 67);
  b.schrijf(p);
  EXPECT_EQ(b.de->log, (std::vector<std::string>{"schermwissen", "zettekst 1,1 []", "zettekst 1,2 []", "zettekst 1,3 []"}));
  EXPECT_EQ(b.dialogs().teksten(), std::vector<std::string>{"Geen indeling"});
  b.indeling({{0, {"1", "1"}}});
  b.schrijf(p);
  EXPECT_EQ(b.teksten().size(), 1u);
  // The refusal has to take the busy mark down too, or later requests would be turned away as
  // nested ones.
  EXPECT_FALSE(Inspectie::gegevensblok_bezig());
}

TEST(Gegevensblok, ItemTextsArrowsCodesAndPackages) {
  Blok b;
  auto& s = Module1::state();
  auto& alg = Module1::records().alg_waarden;
  alg.fill("");
  alg[4] = "C";
  // The spaces are there on purpose: "AB " and " 123" must come out trimmed in PS_123_AB_F1.
  alg[5] = "AB ";
  alg[7] = " 123";
  b.indeling({{3, {"1", "4"}}, {5, {"1", "5"}}, {10, {"1", "6"}}, {22, {"1", "7"}}, {49, {"1", "8"}}});
  auto* p = b.streng({{0, "P3"}, {3, "K1"}, {5, "K2"}, {10, "A"}, {22, "F1"}});
  b.schrijf(p);
  // Direction 1 gives item 3 the arrow -> and item 5 the arrow <-, and code A is written out as a
  // word. Item 22 stays F1 until the standard is set to 1.
  EXPECT_EQ(b.teksten(), (std::vector<std::string>{"zettekst 1,4 [K1 ->]", "zettekst 1,5 [K2 <-]",
                                                   "zettekst 1,6 [Stroomafwaarts]", "zettekst 1,7 [F1]",
                                                   "zettekst 1,8 [Stationaire camera]"}));
  records::staat().inspectierichting = "2";
  s.inspectiesysteem = 1;
  // Direction and standard are not part of the row's text, so without clearing the key the same
  // row would not be written again.
  s.laatste_de_gegevens.clear();
  b.schrijf(p);
  EXPECT_EQ(b.teksten()[0], "zettekst 1,4 [K1 <-]");
  EXPECT_EQ(b.teksten()[1], "zettekst 1,5 [K2 ->]");
  EXPECT_EQ(b.teksten()[3], "zettekst 1,7 [PS_123_AB_F1]");
}

TEST(Gegevensblok, AManholeUsesItsOwnFieldsAndLists) {
  Blok b;
  // The numbers of the layout are not those of the manhole's fields: field 16 appears at item 22
  // and field 18 at item 25. The texts come out in order of item number, whatever their place on
  // the screen.
  b.indeling({{3, {"1", "1"}}, {25, {"1", "2"}}, {22, {"1", "3"}}, {0, {"1", "4"}}});
  auto* m = b.put({{0, "M1"}, {9, "A"}, {18, "B"}, {16, "FOTO7"}});
  b.schrijf(m);
  EXPECT_EQ(b.teksten(), (std::vector<std::string>{"zettekst 1,4 [ID: M1]", "zettekst 1,1 [M1 ^]",
                                                   "zettekst 1,3 [FOTO7]", "zettekst 1,2 [Rechthoekig]"}));
  // a shape the manhole list does not know stays as it is
  auto* x = b.put({{0, "M2"}, {18, "X"}});
  b.schrijf(x);
  EXPECT_EQ(b.teksten().back(), "zettekst 1,2 [X]");
}

TEST(Gegevensblok, PlacementByUnitTypeAndProfile) {
  Blok b;
  auto& s = Module1::state();
  b.indeling({{0, {"0", "2"}}, {9, {"5", "2"}}});
  auto* p = b.streng({{0, "P9"}, {9, "Laan"}});
  struct Geval {
    int type;
    const char* profiel;
    std::vector<std::string> uit;
  };
  // Item 9 is laid out at 5,2. Type 9 writes it there with profiel_8, turns it to 2,5 with
  // profiel_6 and writes no such text without a profile. Type 13 gets row 2 as one line from
  // column 1: 4 spaces, Laan and 42 spaces, 50 characters together. Item 0 at column 0 is absent
  // from these texts.
  const Geval gevallen[] = {
      {9, "", {}},
      {9, "profiel_8", {"zettekst 5,2 [Laan]"}},
      {9, "profiel_6", {"zettekst 2,5 [Laan]"}},
      {13, "", {"zettekst 2,1 [    Laan" + std::string(42, ' ') + "]"}},
  };
  for (const auto& g : gevallen) {
    s.de_type = g.type;
    s.klantprofiel = g.profiel;
    s.laatste_de_gegevens.clear();
    b.schrijf(p);
    EXPECT_EQ(b.teksten(), g.uit) << g.type << g.profiel;
  }
  // type 9: the system text from the items at column 0
  s.de_type = 9;
  s.laatste_de_gegevens.clear();
  b.de->log.clear();
  Inspectie::gegevensblok_naar_de(p, "layout_DE");
  // the stand-in lacks the system text member: reported at the next check point
  bool gemeld = false;
  // Either name will do, since the unit lacks the member and the fault is reported under the name
  // of the call that failed.
  for (const auto& t : b.dialogs().teksten()) gemeld |= t.rfind("zettekst2: ", 0) == 0 || t.rfind("zettekst7: ", 0) == 0;
  EXPECT_TRUE(gemeld);
}

TEST(Gegevensblok, TypeTwoWritesItsFixedLines) {
  Blok b;
  auto& s = Module1::state();
  s.de_type = 2;
  auto& alg = Module1::records().alg_waarden;
  alg.fill("");
  b.indeling({{17, {"1", "5"}}, {18, {"1", "6"}}});
  auto* p = b.streng({{0, "P2"}, {9, "Laan"}, {17, "20260101"}, {18, "1200"}});
  b.schrijf(p);
  EXPECT_EQ(b.teksten(), (std::vector<std::string>{"zettekst 1,6 [\\T]", "zettekst 1,1 [\\D]", "zettekst 1,2 [Laan]"}));
  platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, "bedrijf", "Riool");
  alg[2] = "Gent";
  s.laatste_de_gegevens.clear();
  b.schrijf(p);
  // The company name is filled up to 29 characters, 5 and 24 spaces, before the mark. On the next
  // line the 4 letters of Gent and 31 spaces make 35 before the street.
  EXPECT_EQ(b.teksten()[1], "zettekst 1,1 [Riool" + std::string(24, ' ') + "\\D]");
  EXPECT_EQ(b.teksten()[2], "zettekst 1,2 [Gent" + std::string(31, ' ') + "Laan]");
}

TEST(Gegevensblok, ANestedCallReturnsAtOnce) {
  Blok b;
  b.indeling({{0, {"1", "1"}}});
  auto* p = b.streng({{0, "P1"}});
  auto* q = b.streng({{0, "P2"}});
  // the unit's clearing lets a nested request in
  struct Genest : nep::Apparaat {
    std::function<void()> binnen;
    void schermwissen() override {
      log.push_back("schermwissen");
      // The exchange empties binnen before calling it, so a further clearing cannot start the
      // nested request again.
      if (binnen) std::exchange(binnen, nullptr)();
    }
  };
  auto g = std::make_shared<Genest>();
  g->binnen = [q] { Inspectie::gegevensblok_naar_de(q, "layout_DE"); };
  Inspectie::apparaten().objde = g;
  Inspectie::gegevensblok_naar_de(p, "layout_DE");
  int wissen = 0;
  for (const auto& r : g->log) wissen += r == "schermwissen";
  // Two clearings would mean that the nested request had gone through in the middle of the outer
  // one and mixed two blocks on the screen.
  EXPECT_EQ(wissen, 1);
  // the nested row's block comes at its next request
  Inspectie::gegevensblok_naar_de(q, "layout_DE");
  EXPECT_EQ(g->log.back(), "zettekst 1,1 [ID: P2]");
}
