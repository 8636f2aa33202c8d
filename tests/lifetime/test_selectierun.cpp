#include <gtest/gtest.h>

#include "common/pijplosser.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_schrijven.h"
#include "core/meldingen.h"
#include "platform/folders.h"
#include "core/beheer.h"
#include "core/codetabel.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/tabellen_lezen.h"
#include "inspection/geopend_venster.h"
#include "lifetime/forms/frm_restlevensduur.h"
#include "lifetime/grafiek.h"
#include "lifetime/selectierun.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"

namespace {

using namespace Restlevensduur;

TEST(Selectierun, TextsOfTheResultFileAndTheLog) {
  const std::pair<double, const char*> scores[] = {{0.5, ".5"}, {12, "12."}, {0, "."}, {1.23456, "1.235"}, {0.0004, "."}, {2.05, "2.05"}};
  for (const auto& [w, t] : scores) EXPECT_EQ(scoretekst(w), t) << w;
  EXPECT_EQ(datumtekst("2004-03-15"), "15032004");
  EXPECT_EQ(datumtekst(""), "");
  EXPECT_EQ(jaartekst(2043), " 2043 ");
  EXPECT_EQ(logregel(" AB ", "CD", "Geen lengte 1"), "AB - CD       Geen lengte 1");
  EXPECT_EQ(logregel("ABCDEFG", "HIJKLM", "x").find('x'), 28u);  // a key of 14 moves to the next zone
  const std::pair<const char*, const char*> logs[] = {
      {"/d/Kwal_score.txt", "/d/Kwal_score.log"}, {"/d/uit.TXT", "/d/uit.log"}, {"/d/uit", "/d/uit.log"},
      {"/d/uit.log", "/d/uit.log.log"}, {"/d.txt/uit", "/d.txt/uit.log"}, {"/d/.txt", "/d/.txt.log"}};
  for (const auto& [r, l] : logs) EXPECT_EQ(lognaam(r), l) << r;
  // asked on the screen: in the user's language, whatever the reports' language
  testsupport::Omgeving o;
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::state().taal = 2;
  Module1::meldingen_laden();
  EXPECT_EQ(schatting(250), "Duurt: 18.25 sec. Doorgaan?");
  Module1::state().taal_inspectie = 2;
  Module1::meldingen_laden();
  EXPECT_EQ(schatting(250), "Dur\xE9" "e : 18.25 s. Continuer ?");
  Module1::state().taal_inspectie = 1;
  Module1::meldingen_laden();
  Module1::state().decimaalteken = ",";
  EXPECT_EQ(schatting(250), "Duurt: 18,25 sec. Doorgaan?");
  EXPECT_EQ(voortgang_maximum(250), 26);
}

// A result file or its log whose name a pipe nobody reads, a device or a folder takes is refused
// at once with the message that names it, before a line is written: the walk waited for the
// pipe's reader.
TEST(Selectierun, AResultFileThatIsNoFileIsRefusedAtOnce) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::function<void(const std::string&)> soorten[] = {
      [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
      [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
      [](const std::string& p) { std::filesystem::create_directory(p); },
  };
  int n = 0;
  for (const auto& maak : soorten) {
    for (const bool log : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (log ? " log" : " result"));
      const std::string resultaat = o.pad("uit" + std::to_string(n++) + ".txt");
      const std::string doel = log ? lognaam(resultaat) : resultaat;
      maak(doel);
      platform::Boom boom;
      const testsupport::Pijplosser losser(doel);
      const auto begin = std::chrono::steady_clock::now();
      const Runuitkomst u = selectie_berekenen(boom, Pijphaken{}, nullptr, resultaat, lognaam(resultaat));
      EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
      EXPECT_FALSE(u.gelukt);
      EXPECT_EQ(u.fout, doel + ": " + Module1::schermmelding(Module1::kGeenGewoonDoel) + Module1::schermmelding(578));
      EXPECT_FALSE(std::filesystem::is_regular_file(doel));
      // nothing at all was written: no empty result file beside a refused log
      if (log) {
        EXPECT_FALSE(std::filesystem::exists(resultaat));
      }
    }
  }
}

TEST(Selectierun, DrawingFilterInEitherDirection) {
  Beheer_Module1::beheernet_zetten({{0, 1}, {2, Beheer_Module1::kGeenKnoop}, {2, 1}}, {{"P1", "", ""}, {"P2 ", "", ""}, {"P3", "", ""}});
  auto& m = Beheer_Module1::beheernet().beheer_maatregelen;
  m[0][0] = 1;
  const Tekeningfilter f = Tekeningfilter::bouwen();
  EXPECT_TRUE(f.geselecteerd("P1 - P2...R1"));
  EXPECT_TRUE(f.geselecteerd("p2 - p1...R1"));
  EXPECT_FALSE(f.geselecteerd("P3 - P2...R2"));  // on the drawing, not selected
  EXPECT_FALSE(f.geselecteerd("P1 - P3...R3"));  // not on the drawing
}

// The graph of the example: scores 0.05 / 0.05 / 0.4, construction 1960, inspection 2000.
TEST(Selectierun, TheExampleGraph) {
  platform::Beeldvlak vlak(500, 330);
  const Grafiekmaten m = grafiek_maten_bepalen(vlak);
  staven(vlak, m);
  Schadescores s;
  s.score_1 = 0.05;
  s.score_2 = 0.05;
  s.score_3 = 0.4;
  slijtagestaven(vlak, m, s);
  const double R = restconditie_hoogte(m, s);
  EXPECT_NEAR(R / m.staaf_hoogte, 0.5, 1e-9);
  const Levensduurjaren jaren{1960, 2000, 2040, 2026};
  rldlijn_tekenen(vlak, m, R, &jaren);
  EXPECT_EQ(curvepunten(), 999);
  const QImage& b = vlak.beeld();
  if (const char* d = std::getenv("KAV_RESTLEVENSDUUR"); d && *d) testsupport::beeld_bewaren(b, std::string(d) + "/grafiek.png", "PNG");
  const auto kleur = [&](double x, double y) { return b.pixelColor(static_cast<int>(x / 15), static_cast<int>(y / 15)); };
  const double basis = m.staaf_boven + m.staaf_hoogte;
  // The three bars: green, red and blue, the last up to 40 of 100.
  const double W = m.staaf_breedte;
  EXPECT_EQ(kleur(m.staaf_links + W / 16 + W / 8, basis - 0.02 * m.staaf_hoogte), QColor(0, 255, 0));
  EXPECT_EQ(kleur(m.staaf_links + 2 * W / 16 + W / 4 + W / 8, basis - 0.02 * m.staaf_hoogte), QColor(255, 0, 0));
  EXPECT_EQ(kleur(m.staaf_links + 3 * W / 16 + W / 2 + W / 8, basis - 0.35 * m.staaf_hoogte), QColor(0, 0, 255));
  EXPECT_NE(kleur(m.staaf_links + 3 * W / 16 + W / 2 + W / 8, basis - 0.45 * m.staaf_hoogte), QColor(0, 0, 255));
  // Both magenta marks at half height: the linear one at half the width, the other at 0.5^0.3333.
  const double L = m.lijn_links, LW = m.lijn_breedte, y = m.lijn_boven + m.lijn_hoogte / 2;
  EXPECT_EQ(kleur(L + LW / 2, y + 150), QColor(255, 0, 255));
  EXPECT_EQ(kleur(L + LW * std::pow(0.5, 0.3333), y + 150), QColor(255, 0, 255));
  // The year boxes: construction year (light yellow) at the left end of the axis, the linear
  // year (teal) and the third-power year (light green) below each other at the right end.
  // Each box shows its colour around its text, at its place.
  const double F = vlak.FontSize(), B = m.lijn_boven + m.lijn_hoogte;
  const auto vak = [&](double midden, double boven, QColor c) {
    int n = 0;
    for (double x = midden - 30 * F; x < midden + 30 * F; x += 15)
      for (double y = boven; y < boven + 25 * F; y += 15) n += kleur(x, y) == c;
    return n;
  };
  EXPECT_GT(vak(L, B, QColor(255, 255, 128)), 10);
  EXPECT_GT(vak(L + LW, B, QColor(0, 192, 192)), 10);
  EXPECT_GT(vak(L + LW, B + 25 * F, QColor(128, 255, 128)), 10);
  EXPECT_GT(vak(L + LW / 2, B - 25 * F, QColor(255, 192, 255)), 10);
  EXPECT_EQ(vak(L + LW / 2, B, QColor(255, 192, 255)), 0);
}

// A run over the pipes of a field file opened in the viewer function.
struct Rekenrun : GeopendVenster {
  Frm_restlevensduur* rld = nullptr;
  std::string uit;
  // `bewaren`: the files go to the folder KAV_RESTLEVENSDUUR names, when it is set.
  explicit Rekenrun(bool bewaren = false) : GeopendVenster("kavorint") {
    Module1::codetabel_laden();  // as at start-up: the panels come from the code table
    Restlevensduur::menu_koppelen(frm);
    frm.menu("Mnu_rld")->trigger();
    rld = Restlevensduur::venster();
    rld->jaarklok = [] { return 2026; };
    const char* map = bewaren ? std::getenv("KAV_RESTLEVENSDUUR") : nullptr;
    uit = map && *map ? std::string(map) + "/Kwal_score.txt" : o.pad("Kwal_score.txt");
    std::filesystem::remove(uit);
    if (map && *map) {
      // The default weights, for a look at the file.
      std::filesystem::remove(std::string(map) + "/gewichten.GEW");
      o.dialogs().invoer = {std::string(map) + "/gewichten.GEW"};
      rld->menu("mnu_bestand_opslaan")->trigger();
    }
    rld->mnu_berekening_Click();
  }
  int strengen() {
    int n = 0;
    platform::Knoop* w = boom().Top(0);
    for (int i = 0; i < w->Count(); ++i) n += w->Item(i)->Cells(1000).find("*RIOO") != std::string::npos;
    return n;
  }
  std::vector<std::string> regels(const std::string& pad) { return Module1::tekstregels(testsupport::lees_bestand(pad)); }
  void starten() {
    // model text, third power (Yes), estimate (Yes), the file name
    o.dialogs().antwoorden = {platform::vbOK, platform::vbYes, platform::vbYes};
    o.dialogs().invoer = {uit};
    rld->Command2_Click();
  }
};

TEST(Selectierun, AWholeFileInTheViewerFunction) {
  Rekenrun r(true);
  const int pijpen = r.strengen();
  ASSERT_GT(pijpen, 0);
  const size_t meldingen = r.o.dialogs().getoond.size();
  r.starten();
  const auto lijnen = r.regels(r.uit);
  const auto log = r.regels(lognaam(r.uit));
  EXPECT_EQ(static_cast<int>(lijnen.size() + log.size()), pijpen) << testsupport::lees_bestand(lognaam(r.uit));
  EXPECT_EQ(static_cast<int>(lijnen.size()), 25);
  for (const auto& l : lijnen) {
    const auto v = Module1::splitsen(l, '\t');
    ASSERT_EQ(v.size(), 7u) << l;
    EXPECT_EQ(v[5].size(), 8u) << l;
    EXPECT_EQ(v[6].front(), ' ');
    EXPECT_EQ(v[6].back(), ' ');
  }
  // The tree keeps its pipes, the file is untouched, the window is idle again.
  EXPECT_EQ(r.strengen(), pijpen);
  EXPECT_EQ(testsupport::lees_bestand(r.pad), r.voor);
  EXPECT_TRUE(r.rld->findChild<QPushButton*>("Command2")->isVisibleTo(r.rld));
  EXPECT_FALSE(r.rld->findChild<QPushButton*>("Command3")->isVisibleTo(r.rld));
  EXPECT_FALSE(r.rld->run_bezig());
  EXPECT_FALSE(Module1::state().film_niet_laden);
  EXPECT_TRUE(r.rld->derde_macht_gebruiken);
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "Restlevensduur", "Kwal_score"), r.uit);
  // model box, model question, estimate, file picker; no message about the run itself
  EXPECT_EQ(r.o.dialogs().getoond.size(), meldingen + 4);
}

TEST(Selectierun, NoToTheEstimateAndAStopAfterTheThirdPass) {
  Rekenrun r;
  r.o.dialogs().antwoorden = {platform::vbOK, platform::vbYes, platform::vbNo};
  r.rld->Command2_Click();
  EXPECT_FALSE(std::filesystem::exists(r.uit));
  EXPECT_TRUE(r.rld->findChild<QPushButton*>("Command2")->isVisibleTo(r.rld));
  EXPECT_EQ(r.rld->findChild<QLineEdit*>("Text3")->text().toStdString(), std::to_string(r.boom().Top(0)->Count()) + " no");

  // Stop requested while the third pipe is evaluated: the run ends after that pipe.
  int passen = 0;
  Module1::haken().RIOOL_tekening = [&](platform::Knoop*) {
    if (++passen == 3) r.rld->Command3_Click();
  };
  r.starten();
  // three pipes, and the log's last line says that the run was stopped before its end
  const auto log = r.regels(lognaam(r.uit));
  EXPECT_EQ(r.regels(r.uit).size() + log.size(), 3u + 1u);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), Module1::melding(370));
}

// The window closed during a run, as the window manager closes it: the window stays until the
// run has stopped after the pipe in hand, every line written stays whole, the log names the run
// as cut short, and the window closes after the run.
TEST(Selectierun, TheWindowClosedDuringARunStaysUntilTheRunHasStopped) {
  Rekenrun r;
  const int pijpen = r.strengen();
  ASSERT_GT(pijpen, 6);
  QPointer<Frm_restlevensduur> rld = r.rld;
  int passen = 0;
  bool weg = false;
  // the program's events are handled while the run walks; deleted windows go at once
  Module1::haken().gebeurtenissen = [] {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  Module1::haken().RIOOL_tekening = [&](platform::Knoop*) {
    if (!rld) weg = true;
    if (++passen == 3) QMetaObject::invokeMethod(rld.data(), "close", Qt::QueuedConnection);
  };
  r.starten();
  EXPECT_FALSE(weg);
  const auto lijnen = r.regels(r.uit);
  const auto log = r.regels(lognaam(r.uit));
  ASSERT_FALSE(log.empty());
  EXPECT_LT(static_cast<int>(lijnen.size() + log.size()) - 1, pijpen);
  EXPECT_LE(passen, 5);
  EXPECT_EQ(log.back(), Module1::melding(370)) << testsupport::lees_bestand(lognaam(r.uit));
  for (const auto& l : lijnen) EXPECT_EQ(Module1::splitsen(l, '\t').size(), 7u) << l;
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(rld);
}

TEST(Selectierun, OnePipeFromTheTreeAndItsRefusals) {
  Rekenrun r;
  platform::Knoop* w = r.boom().Top(0);
  platform::Knoop* pijp = nullptr;
  platform::Knoop* put = nullptr;
  for (int i = 0; i < w->Count(); ++i) {
    const std::string& c = w->Item(i)->Cells(1000);
    if (!pijp && c.find("*RIOO") != std::string::npos) pijp = w->Item(i);
    if (!put && c.find("*PUT") != std::string::npos) put = w->Item(i);
  }
  ASSERT_TRUE(pijp);
  r.boom().SetSelected(pijp->ItemId());
  ASSERT_GT(pijp->Count(), 0);
  r.boom().SetSelected(pijp->Item(pijp->Count() - 1)->ItemId());
  r.rld->mnu_berekening_Click();
  EXPECT_FALSE(r.rld->findChild<QLabel*>("Label9")->text().isEmpty() && r.rld->findChild<QLabel*>("Label14")->text().isEmpty());
  EXPECT_NE(r.rld->findChild<QLabel*>("Label14")->text().toStdString().find(r.pad), std::string::npos);
  EXPECT_TRUE(r.rld->findChild<QWidget*>("Frame2")->isVisibleTo(r.rld));
  // Another construction year on the slider redraws the curve and its years.
  auto* jaar = r.rld->findChild<QScrollBar*>("HScroll2");
  jaar->setValue(jaar->value() == 1900 ? 1901 : jaar->value() - 1);
  EXPECT_EQ(r.rld->findChild<QLineEdit*>("Text2")->text().toInt(), jaar->value());
  if (put) {
    r.boom().SetSelected(put->ItemId());
    r.rld->mnu_berekening_Click();
    EXPECT_EQ(r.o.dialogs().getoond.back().tekst, Module1::melding(28));
  }
}

TEST(Selectierun, ConstructionYearsBuiltFromTheManagementData) {
  Rekenrun r;
  // Without management pipes: message 197 and no file.
  r.rld->findChild<QPushButton*>("Command4")->click();
  EXPECT_EQ(r.o.dialogs().getoond.back().tekst, Module1::melding(197));
  std::string map;
  Beheer_Module1::gebruikersmap_bepalen(map);
  const std::string jaren = platform::pad_samenvoegen(map, "aanlegjaren.txt");
  EXPECT_FALSE(std::filesystem::exists(jaren));

  std::filesystem::create_directories(map);  // the start-up makes the per-user folder
  Module1::state().beheermap = r.o.pad("beheer");
  std::filesystem::create_directories(Module1::state().beheermap);
  std::string rio2;
  for (const char* j : {"1975", "1980", "1985"}) {
    std::string rec(265, ' ');
    rec.replace(15, 4, j);
    rio2 += rec + "\r\n";
  }
  testsupport::schrijf_bestand(Module1::state().beheermap + "/rio2.txt", rio2);
  Beheer_Module1::beheernet_zetten({{0, 1}, {1, Beheer_Module1::kGeenKnoop}, {1, 2}}, {{"A", "", ""}, {"B", "", ""}, {"C", "", ""}});
  Module1::state().restlevensduur_berekend = true;
  r.rld->findChild<QPushButton*>("Command4")->click();
  EXPECT_EQ(testsupport::lees_bestand(jaren), "A,B,1975\r\nB,C,1985\r\n") << r.o.dialogs().getoond.back().tekst;
  EXPECT_FALSE(Module1::state().restlevensduur_berekend);
  r.rld->mnu_berekening_Click();
  ASSERT_EQ(r.rld->aanlegjaren().size(), 2u);
  EXPECT_EQ(r.rld->aanlegjaren()[1].jaar, "1985");
}

}  // namespace
