/*
 * Checks the printed table of a pipe's slope measurement (rows, header, ideal line and maxima) and
 * the export of measurements to a file. The Tabel tests fill a Helling by hand, let tabel print it
 * into a temporary PDF and read the words back, so they need no window. The HellingTabel tests
 * take the longer way: a file is opened in the inspection window, the viewer is reached through
 * the menu, and its boxes and buttons are worked. Layout is judged by where words stand on the
 * page, mostly after regels has turned them into lines of text.
 */
#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTemporaryDir>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/rapportuitvoer.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "platform/tekenvlak.h"
#include "reports/uitvoer.h"
#include "slope/forms/frm_helling.h"
#include "slope/helling.h"
#include "slope/kantoor.h"
#include "slope/proef.h"

namespace {

using slope::Helling;

// Samples at 0.1 m steps falling from n × 0.1 m to 0.1 m, their bottom levels (cm) given by `bodem`.
void metingen(Helling& h, long n, const std::function<double(long)>& bodem) {
  std::vector<std::pair<double, double>> rijen;
  // Samples count from 1. With n = 3 the distances are 0.3, 0.2 and 0.1 m, so the last sample lies
  // nearest to 0 m; the rows expected below rely on this order.
  for (long i = 1; i <= n; ++i) rijen.push_back({0.1 * static_cast<double>(n - i + 1), 0});
  proef::monsters(h, rijen);
  // The bottom goes in after monsters has made the samples, which were given 0 as their second
  // value. It is in cm, so 130 comes out in the table as 1.300 m.
  for (long i = 1; i <= n; ++i) h.waarden[static_cast<std::size_t>(i)][5] = bodem(i);
  // The span from the first sample to the last, not the greatest distance: five samples give 0.4
  // although the first stands at 0.5 m.
  h.meetlengte = 0.1 * static_cast<double>(n - 1);
}

// The table of a measurement of pipe P1 (2.0, 20 m, inverts 1.00 and 1.80) printed on an A4 page;
// how often it ended its page.
struct Papier {
  // Declared before h, so the environment is there before the Helling is made and goes only after
  // it.
  testsupport::Omgeving omg;
  Helling h;
  int paginas_beeindigd = 0;
  Papier() {
    Module1::state().sufrib21 = false;
    // Field 25 is the length and 33 and 34 are the inverts. Together they fix the ideal line: 0.80
    // over 20 m, or 0.04 for each metre.
    h.rioolregel = proef::rioolrecord('B', {{1, " P1 "}, {4, "K1"}, {6, "K2"}, {18, "2012-01-30"}, {25, "20"}, {33, "1.00"}, {34, "1.80"}});
    h.Check3 = true;
    h.uitvoer_doel = "printer";
    // The hook keeps the address of this object, so a Papier must stay where it was made and not
    // be copied or moved.
    h.pagina_einde = [this] { ++paginas_beeindigd; };
  }
  std::vector<testsupport::PdfPagina> afdrukken() {
    // The folder and its PDF vanish on return; what the caller gets has been read into memory by
    // then.
    QTemporaryDir map;
    const QString pdf = map.path() + "/tabel.pdf";
    {
      // Writer and surface live in this inner block only, so the file is finished and closed
      // before pdf_lezen opens it.
      QPdfWriter schrijver(pdf);
      platform::Paginavlak p(schrijver);
      h.uitvoer_object = &p;
      h.tabel();
      p.EndDoc();
      // The surface ends with the block while h lives on, so h must not keep its address.
      h.uitvoer_object = nullptr;
    }
    return testsupport::pdf_lezen(pdf.toStdString());
  }
};

// The deviation texts of a page: the words that end in a sign mark.
std::vector<std::string> afwijkingen(const testsupport::PdfPagina& p) {
  std::vector<std::string> uit;
  for (const auto& w : p.woorden) {
    const auto& t = w.tekst;
    // The size tests keep out a bare sign: "0.2870+" and "0.0160-/-" count, a lone "+" or "-/-"
    // does not.
    if ((t.size() > 1 && t.back() == '+') || (t.size() > 3 && t.substr(t.size() - 3) == "-/-")) uit.push_back(t);
  }
  return uit;
}

bool heeft(const testsupport::PdfPagina& p, const std::string& w) { return p.woord(w) != nullptr; }

// The page as lines: the words that stand on one height, left to right, joined by blanks.
std::string regels(const testsupport::PdfPagina& p) {
  std::vector<testsupport::PdfWoord> w = p.woorden;
  std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.boven < b.boven; });
  std::vector<std::vector<testsupport::PdfWoord>> rijen;
  for (const auto& woord : w) {
    // A word starts a new line when it stands more than 40 units below the first word of the
    // current one. Measuring from the first word, not the previous one, keeps small differences in
    // height from adding up and merging two lines.
    if (rijen.empty() || woord.boven - rijen.back().front().boven > 40) rijen.emplace_back();
    rijen.back().push_back(woord);
  }
  std::string uit;
  for (auto& r : rijen) {
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.links < b.links; });
    for (std::size_t i = 0; i < r.size(); ++i) uit += (i ? " " : "") + r[i].tekst;
    uit += "\n";
  }
  return uit;
}

TEST(Tabel, TheRowsOfAPrintedTable) {
  struct Geval {
    long n;
    // The sample rows alone; the check further down adds one for the row of the maximum.
    std::size_t rijen;
    std::vector<std::string> wel, niet;  // distances listed and left out
    // Each block repeats the column headings, so the word "Afstand" counts the blocks. The figures
    // fit 45 rows to a block: 68 and 90 rows take two, 135 take three.
    int blokken;
  };
  // The first sample is left out in each case. For n = 135 the rows are samples 2, 4, ... 134 and
  // then 135, which makes 67 + 1 = 68, from 13.40 m down to 0.10 m. For n = 270 they are 3, 6, ...
  // 270, which makes 90, and for n = 269 they are 2, 4, ... 268 and 269, which makes 135.
  const Geval gevallen[] = {
      {3, 2, {"0.20", "0.10"}, {"0.30"}, 1},
      {135, 68, {"13.40", "0.20", "0.10"}, {"13.50", "13.30", "0.30"}, 2},  // every second sample, the last always
      {270, 90, {"26.80", "0.10"}, {"26.90", "26.70"}, 2},                  // every third
      {269, 135, {"26.80", "0.10"}, {"26.70"}, 3},                          // the most rows there are
  };
  for (const auto& g : gevallen) {
    Papier p;
    // level, the last sample highest: one maximum, at 0.10 m
    p.h.Check4 = true;
    // With Check4 on, the deviation is the level itself, so every sample lies above the line:
    // there is one maximum above and none below. That makes the number of sign marks exactly the
    // rows plus one.
    metingen(p.h, g.n, [&](long i) { return i == g.n ? 150.0 : 100.0; });
    const auto paginas = p.afdrukken();
    ASSERT_EQ(paginas.size(), 1u) << g.n;
    const auto& pagina = paginas[0];
    // the maximum is a row of the same kind
    EXPECT_EQ(afwijkingen(pagina).size(), g.rijen + 1) << g.n;
    for (const auto& w : g.wel) EXPECT_TRUE(heeft(pagina, w)) << g.n << " " << w;
    for (const auto& w : g.niet) EXPECT_FALSE(heeft(pagina, w)) << g.n << " " << w;
    EXPECT_EQ(std::count_if(pagina.woorden.begin(), pagina.woorden.end(), [](const auto& w) { return w.tekst == "Afstand"; }), g.blokken) << g.n;
    EXPECT_EQ(p.paginas_beeindigd, 1);
  }
}

TEST(Tabel, HeaderIdealLineAndMaxima) {
  {
    Papier p;
    // The third of five samples stands at 0.1 × (5 - 3 + 1) = 0.30 m and is the only one above the
    // line, so it must be the upper maximum: 1.300 - 1.013 = 0.287.
    metingen(p.h, 5, [](long i) { return i == 3 ? 130.0 : 100.0; });
    p.h.meetlengte = 0.4;
    const auto paginas = p.afdrukken();
    ASSERT_EQ(paginas.size(), 1u);
    const std::string t = regels(paginas[0]);
    for (const char* w : {"R A P P O R T A G E D I E P T E M E T I N G", "RIOOL_ID : P1", "Datum : 30-01-2012", "Beginput : K1",
                          "Eindput : K2", "Afstand Meting Ideaal Afwijking", "in m1 in m1 in m1 in m1"})
      EXPECT_NE(t.find(w), std::string::npos) << w;
    // the line from 1.00 at 0 m to 1.80 at 20 m: 1.016 at the second sample, 0.4 m
    EXPECT_NE(t.find("0.40 1.000 1.016 0.0160-/-"), std::string::npos) << t;
    EXPECT_NE(t.find("Maximale afwijking boven ideale lijn:\n0.30 1.300 1.013 0.2870+"), std::string::npos) << t;
    EXPECT_NE(t.find("Maximale afwijking onder ideale lijn:\n0.40 1.000 1.016 0.0160-/-"), std::string::npos) << t;
  }
  {
    // the other header's title at the top of the sheet
    Papier p;
    Module1::state().dreskampbestand_aanwezig = true;
    metingen(p.h, 3, [](long) { return 0.0; });
    const auto pagina = p.afdrukken()[0];
    const auto* titel = pagina.woord("Rapportage");
    ASSERT_TRUE(titel) << pagina.tekst();
    EXPECT_LT(titel->boven, 0.07 * pagina.hoogte);
    // The usual title is printed in spaced letters, so a "D" standing alone would betray that it
    // was printed as well.
    EXPECT_FALSE(heeft(pagina, "D"));
    EXPECT_TRUE(heeft(pagina, "RIOOL_ID"));
  }
  {
    // from the end manhole the inverts change places; every sample below: nothing above the line
    Papier p;
    p.h.rioolregel[4] = 'E';
    metingen(p.h, 3, [](long) { return 0.0; });
    const std::string t = regels(p.afdrukken()[0]);
    // The line now falls from 1.80 at 0 m, so at 0.20 m it is 1.80 - 0.04 × 0.20 = 1.792, and a
    // bottom at 0 lies that far below it.
    EXPECT_NE(t.find("0.20 0.000 1.792 -1.7920-/-\n0.10 0.000 1.794 -1.7940-/-"), std::string::npos) << t;
    // The first heading is printed even though no row follows it, and the second comes straight
    // after. The lower maximum is the sample at 0.10 m, as 1.7940 is more than 1.7920.
    EXPECT_NE(t.find("Maximale afwijking boven ideale lijn:\nMaximale afwijking onder ideale lijn:\n0.10"), std::string::npos) << t;
  }
  {
    // "Horizontaal": the ideal column level at nought, the deviation the measured level
    Papier p;
    p.h.Check4 = true;
    // Sample 2 is 20 cm high at 0.30 m and sample 3 is 30 cm high at 0.20 m, which gives the two
    // rows expected here.
    metingen(p.h, 4, [](long i) { return 10.0 * static_cast<double>(i); });
    const std::string t = regels(p.afdrukken()[0]);
    EXPECT_NE(t.find("0.30 0.200 0.000 0.2000+\n0.20 0.300 0.000 0.3000+"), std::string::npos) << t;
    // "Ruwe data" wins and unticks it
    Papier q;
    q.h.Check4 = q.h.Check6 = true;
    metingen(q.h, 4, [](long) { return 0.0; });
    // The pages are of no interest here: printing itself changes the flag, so it is looked at
    // afterwards.
    q.afdrukken();
    EXPECT_FALSE(q.h.Check4);
  }
}

TEST(Tabel, NothingPrintedOrAHeaderAlone) {
  struct Geval {
    const char* wat;
    std::function<void(Helling&)> zetten;
    bool kop;
    int piepjes;
  };
  // The first two cases must leave the page without even a header. The last two get the header and
  // then stop, and only too few samples gives a beep; three samples are enough, as the test of the
  // rows shows.
  const Geval gevallen[] = {
      {"not ticked", [](Helling& h) { h.Check3 = false; }, false, 0},
      {"on the screen", [](Helling& h) { h.uitvoer_doel = "scherm1"; }, false, 0},
      {"two samples", [](Helling& h) { metingen(h, 2, [](long) { return 0.0; }); }, true, 1},
      {"no length", [](Helling& h) { h.rioolregel = proef::rioolrecord('B', {{1, "P1"}}); }, true, 0},
  };
  for (const auto& g : gevallen) {
    Papier p;
    metingen(p.h, 5, [](long) { return 0.0; });
    // Applied after the five samples are in place, because one case replaces them with two.
    g.zetten(p.h);
    const auto paginas = p.afdrukken();
    // The PDF may come back without any page, so that is tested before the first page is indexed.
    const bool kop = !paginas.empty() && heeft(paginas[0], "RIOOL_ID");
    EXPECT_EQ(kop, g.kop) << g.wat;
    EXPECT_FALSE(!paginas.empty() && heeft(paginas[0], "Afstand")) << g.wat;
    EXPECT_EQ(p.paginas_beeindigd, 0) << g.wat;
    EXPECT_EQ(p.omg.dialogs().piepjes, g.piepjes) << g.wat;
  }
}

// The window over a copy of a field file or the made-up kuil, as the office opens it.
namespace venster {

const std::string kAlmere = "224-4_DWA.rib";

// Where the suite leaves what it made: the folder KAV_HELLING names, else the test's own.
std::string uitvoer(const std::string& map, const std::string& naam) {
  const char* m = std::getenv("KAV_HELLING");
  // A variable that is set but empty counts as not set.
  if (!m || !*m) return map + "/" + naam;
  std::filesystem::create_directories(m);
  return std::string(m) + "/" + naam;
}

// The file opened in the inspection window, the pipe `id` selected, the viewer shown by the menu.
frm_helling* openen(Frm_inspectie& inspectie, const std::string& map, const std::string& naam, const std::string& id) {
  auto& boom = inspectie.TreeView1->boom();
  // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns void.
  EXPECT_TRUE(Inspectie::bestanden_openen(boom, {map, naam, {naam}}).geopend);
  platform::Knoop* wortel = boom.Top(0);
  // Looks only at the nodes directly under the root, for `id` anywhere in their text. There is no
  // break, so the last match stays selected; without a match the selection is left as it was.
  for (int i = 0; wortel && i < wortel->Count(); ++i)
    if (wortel->Item(i)->Text.find(id) != std::string::npos) boom.SetSelected(wortel->Item(i)->ItemId());
  // The menu item has to be connected before it is triggered. The result is null when no viewer
  // was shown, which is why the callers assert it first.
  slope::menu_koppelen(inspectie);
  inspectie.menu("mnu_rapportage_hellinggrafiek_alle")->trigger();
  return slope::venster();
}

}  // namespace venster

TEST(HellingTabel, TheTablePageFollowsTheGraph) {
  proef::Kantoor k;
  if (!std::filesystem::exists(testsupport::veldmap() + "/" + venster::kAlmere)) GTEST_SKIP() << "no " << venster::kAlmere;
  const std::string map = k.omg.pad("veld");
  testsupport::kopieer_veldbestand(venster::kAlmere, map);
  // The measurement file goes into the same folder as the inspection file, under the same base
  // name.
  testsupport::kopieer_veldbestand("224-4_DWA.RMB", map);
  Frm_inspectie inspectie;
  frm_helling* v = venster::openen(inspectie, map, venster::kAlmere, "2200234");
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->Check3->isEnabled());
  v->Check3->setChecked(true);
  const std::string pdf = venster::uitvoer(k.omg.map(), "tabel_2200234.pdf");
  // The target must be queued before the click, for the print dialog to find it.
  k.omg.dialogs().afdrukdoelen.push_back(pdf);
  // the graph numbered page 1 by the reports' footer, the table page 2
  Rapport::paginahaken_installeren();
  Module1::state().printer_aanwezig = true;
  // Starts at 1 and must end at 3, one step for each of the two pages.
  Module1::uitvoer().pagina_teller = 1;
  v->Command2->click();
  EXPECT_EQ(Module1::uitvoer().pagina_teller, 3);
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_EQ(paginas.size(), 2u);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  EXPECT_NE(paginas[0].tekst().find("- 1 -"), std::string::npos);
  EXPECT_NE(paginas[0].tekst().find("Vertikale schaal in cm"), std::string::npos);
  const auto& p = paginas[1];
  const std::string t = regels(p);
  for (const char* w : {"RIOOL_ID : 2200234", "Datum : 30-01-2012", "Beginput : 22D0214", "Eindput : 22D0216", "Afstand", "Meting",
                        "Ideaal", "Afwijking", "in m1", "Maximale afwijking boven ideale lijn:", "Maximale afwijking onder ideale lijn:", "- 2 -"})
    EXPECT_NE(t.find(w), std::string::npos) << w;
  // the first column of each block, above the maxima: at most 135 rows, distances falling
  const double W = p.breedte;
  // Limits that shut nothing out, in case one of the two words is not found.
  double maxima = 1e9, kop = 0;
  if (const auto* m = p.woord("Maximale")) maxima = m->boven;
  if (const auto* m = p.woord("m1")) kop = m->onder;
  std::vector<std::pair<int, const testsupport::PdfWoord*>> eerste;
  for (const auto& w : p.woorden) {
    // Blocks are 0.31 of the page wide, the first starting at 0.03. A word at 0.35 W gives 0.32 /
    // 0.31, so block 1, and lies 0.04 W into it: first column. A word left of the margin truncates
    // to block 0 and then fails the test on in_blok.
    const int blok = static_cast<int>((w.links - 0.03 * W) / (0.31 * W));
    const double in_blok = w.links - blok * 0.31 * W;
    const bool getal = !w.tekst.empty() && w.tekst.find_first_not_of("-0123456789.") == std::string::npos;
    if (getal && in_blok >= 0.03 * W && in_blok < 0.11 * W && w.boven > kop && w.boven < maxima - 20) eerste.push_back({blok, &w});
  }
  // By block and then by height, which is reading order, so the distances must keep falling from
  // the foot of one block to the head of the next.
  std::stable_sort(eerste.begin(), eerste.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->boven < b.second->boven;
  });
  // Makes sure the filter found rows at all; otherwise the loop below would pass without comparing
  // anything.
  ASSERT_GT(eerste.size(), 10u);
  EXPECT_LE(eerste.size(), 135u);
  for (std::size_t i = 1; i < eerste.size(); ++i)
    EXPECT_LT(std::stod(eerste[i].second->tekst), std::stod(eerste[i - 1].second->tekst)) << eerste[i].second->tekst;
  const auto tekens = afwijkingen(p);
  // Rows and maxima both carry a sign mark, so there cannot be fewer marks than rows.
  EXPECT_GE(tekens.size(), eerste.size());
}

TEST(HellingTabel, TheKuilExported) {
  proef::Kantoor k;
  const std::string map = k.omg.pad("kuil");
  proef::kuil_kopieren(map);
  Frm_inspectie inspectie;
  frm_helling* v = venster::openen(inspectie, map, "kuil.RIB", "P1");
  ASSERT_TRUE(v);
  // the window's boxes, which the export does not show changed
  v->Check3->setChecked(false);
  v->Check4->setChecked(false);
  v->Check5->setChecked(true);
  v->Check6->setChecked(true);
  ASSERT_TRUE(v->Command6->isEnabled());
  v->Command6->click();
  // The export should run without a message; if there is one, its text becomes the failure.
  for (const auto& m : k.omg.dialogs().getoond) ADD_FAILURE() << m.tekst;
  EXPECT_FALSE(v->Check3->isChecked());
  EXPECT_FALSE(v->Check4->isChecked());
  EXPECT_TRUE(v->Check5->isChecked());
  EXPECT_TRUE(v->Check6->isChecked());
  EXPECT_TRUE(v->Command6->isEnabled());
  EXPECT_EQ(v->List1->selectedItems().size(), v->List1->count());
  EXPECT_EQ(v->List1->currentRow(), v->List1->count() - 1);

  const std::string rmb = testsupport::lees_bestand(map + "/kuil.RMB");
  std::filesystem::copy_file(map + "/kuil.RMB", venster::uitvoer(k.omg.map(), "kuil.RMB"), std::filesystem::copy_options::overwrite_existing);
  const auto r = Module1::tekstregels(rmb);
  // One file line, one pipe line and 99 samples. The indexes below depend on this, hence ASSERT.
  ASSERT_EQ(r.size(), 101u);
  EXPECT_EQ(r[0].size(), 322u);
  EXPECT_EQ(r[0].substr(314), "kuil.RIB");
  EXPECT_EQ(r[1].size(), 635u);
  EXPECT_EQ(r[1].substr(0, 9), "*RIOO|P1 ");
  // the separators where the field file's records have them
  std::vector<std::size_t> veld;
  // Without the field file `veld` stays empty and the separator check below does nothing; the
  // other checks still run.
  if (std::filesystem::exists(testsupport::veldmap() + "/224-4_DWA.RMB"))
    for (const auto& regel : Module1::tekstregels(testsupport::lees_bestand(testsupport::veldmap() + "/224-4_DWA.RMB")))
      if (regel.rfind("*MRIO", 0) == 0) {
        // One record is enough, as the columns have fixed widths; the loop stops after the first.
        for (std::size_t i = 0; i < regel.size(); ++i)
          if (regel[i] == '|') veld.push_back(i);
        break;
      }
  for (std::size_t i = 2; i < r.size(); ++i) {
    ASSERT_EQ(r[i].size(), 270u) << i;
    const auto f = Module1::splitsen(r[i], '|');
    // Five fields joined, so that one comparison covers them all; the blank at the end belongs to
    // the last.
    EXPECT_EQ(f[0] + f[2] + f[11] + f[12] + f[14], "*MRIO2CB-3 ") << i;
    EXPECT_EQ(f[9], "2012-01-30");
    for (std::size_t p : veld) EXPECT_EQ(r[i][p], '|') << i << " " << p;
  }
}

TEST(HellingTabel, TheMeasurementFileInUseStaysAsItIs) {
  proef::Kantoor k;
  if (!std::filesystem::exists(testsupport::veldmap() + "/" + venster::kAlmere)) GTEST_SKIP() << "no " << venster::kAlmere;
  const std::string map = k.omg.pad("veld");
  testsupport::kopieer_veldbestand(venster::kAlmere, map);
  const std::string rmb = testsupport::kopieer_veldbestand("224-4_DWA.RMB", map);
  const std::string voor = testsupport::lees_bestand(rmb);
  Frm_inspectie inspectie;
  frm_helling* v = venster::openen(inspectie, map, venster::kAlmere, "2200234");
  ASSERT_TRUE(v);
  // Drops whatever was shown while opening, so that the count below concerns the export alone.
  k.omg.dialogs().getoond.clear();
  v->Command6->click();
  // The whole contents are compared, so a partial write would show up as well.
  EXPECT_EQ(testsupport::lees_bestand(rmb), voor);
  ASSERT_EQ(k.omg.dialogs().getoond.size(), 1u);
  EXPECT_EQ(k.omg.dialogs().getoond[0].tekst, Module1::melding(450));
}

}  // namespace
