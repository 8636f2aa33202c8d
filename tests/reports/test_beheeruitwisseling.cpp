#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/bestand_lezen.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/sufrib_regels.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "reports/beheeruitwisseling.h"

namespace {

using namespace Rapport;

std::string gebruikersmap() {
  std::string m;
  Beheer_Module1::gebruikersmap_bepalen(m);
  platform::map_maken(m);
  return m;
}

// The index lines of every pipe of an inspection file, as the indexer writes them.
std::string index_van(const std::string& pad) {
  std::string uit;
  Module1::regels_doorlopen(testsupport::lees_bestand(pad), [&](int64_t pos, std::string_view r) {
    if (r.starts_with("*RIOO")) uit += pad + "\t" + std::to_string(pos) + "\tStad\t" + std::string(r) + "\t\r\n";
  });
  return uit;
}

TEST(Beheeruitwisseling, SeparatorsAndLinesAsRead) {
  EXPECT_EQ(beheerscheiding(2), '|');
  for (int s : {0, 1, 3}) EXPECT_EQ(beheerscheiding(s), ' ');
  struct Geval {
    const char* regel;
    char scheiding;
    std::optional<std::pair<std::string, std::string>> uit;
  } gevallen[] = {
      {"Beheer|p  1|P7", '|', std::pair<std::string, std::string>{"P 1", "P7"}},
      {"Beheer|  a7 |b12|meer", '|', std::pair<std::string, std::string>{"A7", "B12"}},
      {"Beheer      P12     p7", ' ', std::pair<std::string, std::string>{"P12", "P7"}},
      // eight spaces: five become one, then the four passes leave no run behind
      {"Beheer|x        y|z", '|', std::pair<std::string, std::string>{"X Y", "Z"}},
      {"Beheer|A", '|', std::nullopt},
      {"Beheer A|B", ' ', std::nullopt},
      {"", '|', std::nullopt},
  };
  for (const auto& g : gevallen) EXPECT_EQ(beheerregel_lezen(g.regel, g.scheiding), g.uit) << g.regel;
}

TEST(Beheeruitwisseling, NodesFromPipeFieldsNotCaption) {
  platform::Boom boom;
  platform::Knoop* w = boom.ExtractNode(boom.Add("x.rib"));
  platform::Knoop* p = boom.ExtractNode(w->Add("A-1 - b2...P1"));
  p->SetCell(1000, Module1::regel_sleutel("/x.rib", 10, "*RIOO|P1|||A-1 | | b2|||"));
  platform::Knoop* m = boom.ExtractNode(w->Add("M1"));
  m->SetCell(1000, Module1::regel_sleutel("/x.rib", 90, "*PUT|M1|"));
  EXPECT_EQ(beheerregel(*p, '|'), "Beheer|A-1|B2");
  EXPECT_EQ(beheerregel(*p, ' '), "Beheer A-1 B2");
  EXPECT_EQ(beheerregel(*m, '|'), std::nullopt);
}

TEST(Beheeruitwisseling, FolderRuleAndOnceASessionWarnings) {
  testsupport::Omgeving o;
  // Both sides use the per-user folder until a folder is set.
  EXPECT_EQ(beheerbestand_pad(), platform::pad_samenvoegen(gebruikersmap(), "beheer.rsc"));
  Inspectie::tekst_opslaan("Beheersysteem_pad", o.pad("rsc"));
  EXPECT_EQ(beheerbestand_pad(), o.pad("rsc") + "/beheer.rsc");
  platform::map_maken(o.pad("rsc"));

  platform::Boom boom;
  boom.Add("open.rib");
  const auto lees = [&] { return beheer_lezen(boom, Leesaanleiding::menu).herbouwd; };
  // No index, twice: the message and its note once.
  EXPECT_FALSE(lees());
  EXPECT_FALSE(lees());
  testsupport::schrijf_bestand(gebruikersmap() + "inhoud.txt", "");
  EXPECT_FALSE(lees());  // no beheer.rsc
  EXPECT_FALSE(lees());
  testsupport::schrijf_bestand(o.pad("rsc/beheer.rsc"), "");
  EXPECT_FALSE(lees());  // empty
  EXPECT_FALSE(lees());
  const std::vector<std::string> verwacht = {
      Module1::melding(kMeldingGeenIndex), Module1::schermmelding(kNietMeerGemeld),
      Module1::melding(kMeldingGeenBeheerbestand) + o.pad("rsc"), Module1::schermmelding(kNietMeerGemeld),
      Module1::melding(kMeldingLeegBeheerbestand), Module1::schermmelding(kNietMeerGemeld)};
  EXPECT_EQ(o.dialogs().teksten(), verwacht);
  EXPECT_EQ(boom.Top(0)->Text, "open.rib");
}

TEST(Beheeruitwisseling, WholeListOutAndReadBackWithSystemTwo) {
  testsupport::Omgeving o;
  auto& s = Module1::state();
  const std::string rib = testsupport::kopieer_veldbestand("224-4_DWA.rib", o.map());
  s.programmafunctie = "kavorint";
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {o.map(), "224-4_DWA.rib", {"224-4_DWA.rib"}}).geopend);
  Inspectie::geheel_opslaan("Beheersysteem", 2);
  Inspectie::tekst_opslaan("Beheersysteem_pad", o.pad("rsc"));
  platform::map_maken(o.pad("rsc"));

  // Every pipe in tree order: "Beheer", field 3 and field 5, trimmed and upper-cased.
  std::vector<std::string> verwacht;
  std::vector<std::pair<std::string, std::string>> paren;
  Module1::regels_doorlopen(testsupport::lees_bestand(rib), [&](int64_t, std::string_view r) {
    if (!r.starts_with("*RIOO")) return;
    const auto v = Module1::splitsen_views(r, '|');
    paren.emplace_back(platform::cp1252_hoofdletters(Module1::bijsnijden(v[4])), platform::cp1252_hoofdletters(Module1::bijsnijden(v[6])));
    verwacht.push_back("Beheer|" + paren.back().first + "|" + paren.back().second);
  });
  ASSERT_EQ(verwacht.size(), 25u);
  ASSERT_TRUE(naar_beheer_schrijven(boom, Beheerkeuze::alles));
  const std::string rsc = o.pad("rsc/beheer.rsc");
  std::string inhoud;
  for (const auto& r : verwacht) inhoud += r + "\r\n";
  EXPECT_EQ(testsupport::lees_bestand(rsc), inhoud);
  if (const char* uit = std::getenv("KAV_GBI"); uit && *uit) {
    platform::map_maken(uit);
    std::filesystem::copy_file(rsc, std::string(uit) + "/beheer.rsc", std::filesystem::copy_options::overwrite_existing);
  }

  // The index: every pipe of the file, one of them twice (another file), one line without fields.
  const std::string index = index_van(rib);
  const std::string eerste = index.substr(0, index.find('\n') + 1);
  testsupport::schrijf_bestand(gebruikersmap() + "inhoud.txt",
                               index + "kapot\r\n" + std::string(eerste).replace(0, rib.size(), o.pad("ander.rib")));
  // The management system names its first pipe backwards.
  std::string terug = "Beheer|" + paren[0].second + "|" + paren[0].first + "\r\n" + inhoud.substr(inhoud.find('\n') + 1);
  testsupport::schrijf_bestand(rsc, terug);
  s.waarnemingen_geladen = true;
  const Leesuitkomst u = beheer_lezen(boom, Leesaanleiding::menu);
  ASSERT_TRUE(u.herbouwd);
  EXPECT_EQ(u.rijen, 26);
  EXPECT_FALSE(s.waarnemingen_geladen);
  platform::Knoop* w = boom.Top(0);
  EXPECT_EQ(w->Text, "Kavorint");
  EXPECT_TRUE(w->Expanded());
  ASSERT_EQ(w->Count(), 26);
  // The first pipe found in both files, in index order; the rest in the order of beheer.rsc.
  EXPECT_EQ(w->Item(0)->Cells(1000).substr(0, 255), std::string(255 - rib.size(), ' ') + rib);
  EXPECT_NE(w->Item(1)->Cells(1000).find("ander.rib"), std::string::npos);
  for (int i = 2; i < 26; ++i) {
    const auto sleutel = Module1::regel_sleutel_lezen(w->Item(i)->Cells(1000));
    ASSERT_TRUE(sleutel);
    // Key and line only: the line as it stands at its position in the file.
    std::string regel;
    Module1::regels_lezen(rib, sleutel->positie - 1, [&](int64_t, std::string_view r) { regel = r; return false; });
    EXPECT_EQ(sleutel->rest, regel);
    const auto v = Module1::splitsen_views(regel, '|');
    EXPECT_EQ(w->Item(i)->Text, Module1::bijsnijden(v[4]) + " - " + Module1::bijsnijden(v[6]) + "..." + Module1::bijsnijden(v[1]));
    EXPECT_EQ(paren[static_cast<size_t>(i - 1)].first, platform::cp1252_hoofdletters(Module1::bijsnijden(v[4])));
  }
  // One message counts the index line left out.
  ASSERT_EQ(o.dialogs().teksten().size(), 1u);
  EXPECT_NE(o.dialogs().teksten()[0].find(" 1"), std::string::npos);

  // A tick on the unchanged file leaves the tree as it is; the menu always reads.
  const int id = w->Item(3)->ItemId();
  EXPECT_FALSE(beheer_lezen(boom, Leesaanleiding::timer).herbouwd);
  EXPECT_EQ(boom.Top(0)->Item(3)->ItemId(), id);
  EXPECT_TRUE(beheer_lezen(boom, Leesaanleiding::menu).herbouwd);
  // A changed file is read by the next tick, even with the same first line and size.
  std::string ander = terug;
  char& c = ander[ander.size() - 3];
  c = c == 'Z' ? 'Y' : 'Z';
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  testsupport::schrijf_bestand(rsc, ander);
  EXPECT_TRUE(beheer_lezen(boom, Leesaanleiding::timer).herbouwd);
  EXPECT_FALSE(beheer_lezen(boom, Leesaanleiding::timer).herbouwd);
  EXPECT_EQ(Inspectie::tekst_lezen("Beheersysteem_vorige_streng"), terug.substr(0, terug.find('\r')));
}

TEST(Beheeruitwisseling, WritersChooseTheirPipes) {
  testsupport::Omgeving o;
  auto& s = Module1::state();
  testsupport::kopieer_veldbestand("224-4_DWA.rib", o.map());
  s.programmafunctie = "kavorint";
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  ASSERT_TRUE(Inspectie::bestanden_openen(boom, {o.map(), "224-4_DWA.rib", {"224-4_DWA.rib"}}).geopend);
  Inspectie::geheel_opslaan("Beheersysteem", 3);
  const std::string rsc = beheerbestand_pad();
  platform::Knoop* w = boom.Top(0);
  platform::Knoop* streng = w->Item(0);
  const std::string lijn = *beheerregel(*streng, ' ') + "\r\n";

  // "Deze": a manhole or nothing selected leaves the file alone; an observation writes its pipe.
  testsupport::schrijf_bestand(rsc, "oud\r\n");
  platform::Knoop* put = nullptr;
  for (int i = 0; i < w->Count() && !put; ++i)
    if (Module1::regel_uit_tekst(w->Item(i)->Cells(1000)).starts_with("*PUT")) put = w->Item(i);
  if (put) {
    boom.SetSelected(put->ItemId());
    EXPECT_FALSE(naar_beheer_schrijven(boom, Beheerkeuze::deze));
    EXPECT_EQ(testsupport::lees_bestand(rsc), "oud\r\n");
  }
  const int waarneming = streng->Add("  1.00: BAF");
  boom.ExtractNode(waarneming)->SetCell(1000, Module1::regel_sleutel("/x", 5, "*WAAR|x"));
  boom.SetSelected(waarneming);
  EXPECT_TRUE(naar_beheer_schrijven(boom, Beheerkeuze::deze));
  EXPECT_EQ(testsupport::lees_bestand(rsc), lijn);

  // The selected rows only, manholes passed over.
  w->Item(2)->SetSelected(true);
  EXPECT_TRUE(naar_beheer_schrijven(boom, Beheerkeuze::geselecteerden));
  EXPECT_EQ(testsupport::lees_bestand(rsc), *beheerregel(*w->Item(2), ' ') + "\r\n");
  if (put) {
    put->SetSelected(true);
    EXPECT_TRUE(naar_beheer_schrijven(boom, Beheerkeuze::geselecteerden));
    EXPECT_EQ(testsupport::lees_bestand(rsc), "");
  }

  // From a CD or DVD nothing is written.
  testsupport::programmateksten_laden(o);
  s.schijftype_bestand = platform::schijf_cdrom;
  EXPECT_FALSE(naar_beheer_schrijven(boom, Beheerkeuze::alles));
  EXPECT_EQ(o.dialogs().teksten().back(), "Niet vanaf CD/DVD");
  s.schijftype_bestand = platform::schijf_vast;

  // An empty tree leaves an empty file.
  boom.Clear();
  EXPECT_TRUE(naar_beheer_schrijven(boom, Beheerkeuze::alles));
  EXPECT_EQ(testsupport::lees_bestand(rsc), "");
}

}  // namespace
