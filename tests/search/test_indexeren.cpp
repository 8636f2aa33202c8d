#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QListWidget>
#include <QElapsedTimer>
#include <QProgressBar>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/forms/mdiform1.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "observation/waarneming_haken.h"
#include "platform/boom.h"
#include "platform/forms/bestandslijst.h"
#include "platform/bestandsattributen.h"
#include "platform/folders.h"
#include "platform/eindesignalen.h"
#include "platform/bestandsbrowser.h"
#include "search/forms/frm_indexeren.h"
#include "search/indexeren.h"
#include "search/kwaliteitscijfers.h"

namespace fs = std::filesystem;
using testsupport::lees_bestand;
using testsupport::schrijf_bestand;
using namespace Zoeken;

namespace {

std::vector<std::string> regels(const std::string& inhoud) {
  std::vector<std::string> v;
  Module1::regels_doorlopen(inhoud, [&v](int64_t, std::string_view r) { v.emplace_back(r); });
  return v;
}

// The figures of observations given by main code and full code, classed as under NEN 3399.
std::string nen_cijfers(const std::vector<std::pair<std::string, std::string>>& waarnemingen) {
  Kwaliteitscijfers c;
  for (const auto& [h, code] : waarnemingen) {
    const bool klasse = Kwaliteitscijfers::klassecode(h) && !(h == "BAJ" && code.size() < 4);
    c.invoeren(h, code, klasse ? Kwaliteitscijfers::nen_klasse(h, code) : -1);
  }
  return c.tekst();
}
// 128 zeros with the given 1-based positions set.
std::string cijfers(const std::map<int, char>& cellen) {
  std::string s(128, '0');
  for (const auto& [p, c] : cellen) s[static_cast<size_t>(p - 1)] = c;
  return s;
}
int plek(int groep, int rij) { return (groep - 1) * 32 + rij; }

TEST(Kwaliteitscijfers, CellenPerCode) {
  struct Geval {
    const char* naam;
    std::vector<std::pair<std::string, std::string>> in;
    std::map<int, char> uit;
  };
  const std::vector<Geval> gevallen = {
      {"hoogste klasse per cel", {{"BAB", "BAB2"}, {"BAB", "BAB4"}, {"BBC", "BBC3"}}, {{plek(1, 2), '4'}, {plek(2, 3), '3'}}},
      {"BCB met F", {{"BCB", "BCBF"}}, {{plek(3, 2), '1'}, {plek(3, 15), '1'}}},
      {"BCB met A", {{"BCB", "BCBA"}}, {{plek(3, 2), '1'}, {plek(3, 10), '1'}}},
      {"BDC met Z", {{"BDC", "BDCZ"}}, {{plek(4, 3), '1'}, {plek(4, 23), '1'}}},
      {"BCC zonder karakterisering", {{"BCC", "BCC"}}, {{plek(3, 3), '1'}}},
      {"BCC met V", {{"BCC", "BCCV"}}, {{plek(3, 3), '1'}, {plek(3, 17), '1'}}},
      {"BCD en BCE delen hun cellen", {{"BCD", "BCDB"}, {"BCE", "BCEB"}}, {{plek(3, 4), '1'}, {plek(3, 5), '1'}, {plek(3, 19), '1'}}},
      {"BDD klasse", {{"BDD", "BDD2"}}, {{plek(4, 4), '2'}}},
      {"BDE, BDF, BDG", {{"BDE", "BDEB"}, {"BDF", "BDFZ"}, {"BDG", "BDGA"}},
       {{plek(4, 5), '1'}, {plek(4, 11), '1'}, {plek(4, 6), '1'}, {plek(4, 15), '1'}, {plek(4, 7), '1'}, {plek(4, 16), '1'}}},
      {"BAF en BAF A", {{"BAF", "BAF2B"}, {"BAF", "BAF3A"}}, {{plek(1, 6), '2'}, {plek(1, 32), '3'}}},
      {"BAJ A tot C, klasse uit het vijfde teken", {{"BAJ", "BAJB3"}}, {{plek(1, 28), '3'}}},
      {"BAJ buiten A-C of zonder karakterisering: geen cel", {{"BAJ", "BAJD2"}, {"BAJ", "BAJ"}}, {}},
      {"BAI A en Z; andere BAI niets", {{"BAI", "BAIA4"}, {"BAI", "BAIZ"}, {"BAI", "BAIB2"}}, {{plek(1, 30), '4'}, {plek(1, 31), '1'}}},
      {"BAO in rij 15", {{"BAO", "BAO2"}}, {{plek(1, 15), '2'}}},
      {"kort: klasse 1; geen cijfer: 0", {{"BAA", "BAA"}, {"BBA", "BBAX"}}, {{plek(1, 1), '1'}}},
      {"andere codes niets", {{"BAZ", "BAZ3"}, {"BCF", "BCF"}, {"BDH", "BDH"}, {"DAA", "DAA1"}}, {}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    EXPECT_EQ(nen_cijfers(g.in), cijfers(g.uit));
  }
}

TEST(Kwaliteitscijfers, ZonderBelgischeKlasseGeenKlassecel) {
  Kwaliteitscijfers c;
  c.invoeren("BAB", "BAB", -1);
  c.invoeren("BCA", "BCA", -1);
  EXPECT_EQ(c.tekst(), cijfers({{plek(3, 1), '1'}}));
}

// A small tree of folders and files for the walk.
class Wandeling : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
  }
  void TearDown() override { platform::speciale_mappen_instellen(nullptr); }
  std::string maak(const std::string& rel, const std::string& inhoud = {}) {
    const std::string p = o.pad("w/" + rel);
    fs::create_directories(fs::path(p).parent_path());
    if (!rel.ends_with("/")) schrijf_bestand(p, inhoud);
    return p;
  }
  testsupport::Omgeving o;
};

TEST_F(Wandeling, NiveauNaNiveauInNaamvolgordeEnElkeMapEenKeer) {
  maak("b/y/");
  maak("a/x/diep/");
  maak("a/z/");
  maak(".verborgen/");
  maak("b/y/B.SUF", "x");
  maak("b/y/\xE9t\xE9/", "x");  // a name whose bytes are no UTF-8, made where names are Windows-1252
  maak("b/y/\xE9t\xE9/Stra\xDF" "e.rib", "x");
  maak("a/k.rib", "x");
  maak("a/j.Suf", "x");
  maak("l.RIB", "x");
  maak("m.suf", "x");
  maak("n.txt", "x");
  fs::create_directory_symlink(o.pad("w"), o.pad("w/a/z/terug"));  // a loop back to the root
  const std::string w = o.pad("w");
  const Mappenwandeling m = mappen_zoeken(w);
  ASSERT_TRUE(m.weigering.empty());
  EXPECT_EQ(m.mappen, (std::vector<std::string>{w + "/", w + "/a/", w + "/b/", w + "/a/x/", w + "/a/z/", w + "/b/y/",
                                                 w + "/a/x/diep/", w + "/b/y/\xE9t\xE9/"}));
  EXPECT_EQ(m.rondes, 4);
  EXPECT_EQ(m.bestanden.back(), (std::vector<std::string>{"", "Stra\xDF" "e.rib"}));
  EXPECT_EQ(m.bestanden[0], (std::vector<std::string>{"m.suf", "", "l.RIB"}));
  EXPECT_EQ(m.bestanden[1], (std::vector<std::string>{"j.Suf", "", "k.rib"}));

  // No sub-folders: one pass.
  const std::string leeg = maak("leeg/");
  const Mappenwandeling m2 = mappen_zoeken(leeg);
  EXPECT_EQ(m2.rondes, 1);
  EXPECT_EQ(m2.mappen.size(), 1u);
}

TEST_F(Wandeling, OngeldigeWortelWeigert) {
  platform::speciale_mappen_instellen([this](int n) { return n == platform::kBureaublad ? o.pad("bureau") : n == 17 ? "/" : ""; });
  fs::create_directories(o.pad("bureau"));
  EXPECT_EQ(mappen_zoeken("/").weigering, Module1::melding(96));
  EXPECT_EQ(mappen_zoeken(o.pad("bureau") + "/").weigering, Module1::melding(96));
  const std::string weg = o.pad("bestaat_niet");
  const std::string w = mappen_zoeken(weg).weigering;
  EXPECT_EQ(w.rfind(Module1::melding(97) + ": " + weg + ": ", 0), 0u) << w;
  EXPECT_GT(w.size(), (Module1::melding(97) + ": " + weg + ": ").size());
}

TEST_F(Wandeling, KoptestVanEenInspectiebestand) {
  const std::string lang(300, ' ');
  const std::vector<std::pair<std::string, bool>> gevallen = {
      {"*ALGE|SUFRIB2.1 ", false},  // 16 bytes + CR LF: 20 bytes or less
      {"*ALGE|SUFRIB2.1" + lang, true},
      {"*ALGE|xx SUFRIB2.0" + lang, true},
      {"*ALGE|SUFRIB1.0" + lang, false},
      {"*ALGB|NBN EN 13508-2:2003" + lang, true},
      {"*algb|NBN EN 13508-2:2003" + lang, false},
      {"*RIOO|SUFRIB2.1" + lang, false},
  };
  for (const auto& [kop, goed] : gevallen) {
    SCOPED_TRACE(kop.substr(0, 26));
    const std::string p = maak("k.suf", kop + "\r\n*RIOO|x\r\n");
    if (!goed && kop.size() < 20) schrijf_bestand(p, kop + "\r\n");
    EXPECT_EQ(inspectiebestand_kop(p), goed);
  }
}

// The run over a copy of the field files: in KAV_INDEXMAP when that names a folder, else in
// the test's own folder.
class VeldIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    if (const char* m = std::getenv("KAV_INDEXMAP"); m && *m) basis = m;
    else basis = o.map();
    velden = basis + "/velden";
    gebruiker = basis + "/gebruiker/";
    fs::remove_all(velden);
    fs::remove_all(gebruiker);
    for (const std::string& naam : testsupport::veldbestanden()) {
      const std::string p = testsupport::kopieer_veldbestand(naam, velden);
      ::chmod(p.c_str(), 0644);
      origineel[p] = lees_bestand(p);
    }
    Module1::state().gebruikersbestanden = gebruiker;
  }
  Indexuitkomst run(const Voortgang& v = {}) {
    Indexopdracht op;
    op.wortel = velden;
    op.gebruikersmap = gebruiker;
    return indexeren(op, v);
  }
  std::string lijst(const char* naam) { return lees_bestand(gebruiker + naam); }
  // The copies the run lists: those that begin with an inspection file's header line and hold a
  // pipe line. A file of manholes alone has nothing for the index, which is made of pipes.
  size_t met_kop_en_streng() const {
    return static_cast<size_t>(std::count_if(origineel.begin(), origineel.end(), [](const auto& b) {
      const std::vector<std::string> r = regels(b.second);
      return inspectiebestand_kop(b.first) &&
             std::any_of(r.begin(), r.end(), [](const std::string& l) { return l.starts_with("*RIO"); });
    }));
  }

  testsupport::Omgeving o;
  std::string basis, velden, gebruiker;
  std::map<std::string, std::string> origineel;
};

TEST_F(VeldIndex, IndexCijfersEnLijsten) {
  const Indexuitkomst u = run();
  ASSERT_TRUE(u.weigering.empty());
  EXPECT_TRUE(u.schrijffout.empty());
  // Every file that begins with its header is sorted: its header marked first, every other line
  // kept once; the repository's own files, already in their order, differ in the mark alone. A
  // file without its header line is left out of the run as it is.
  for (const auto& [p, oud] : origineel) {
    SCOPED_TRACE(p);
    const std::string nieuw = lees_bestand(p);
    if (!inspectiebestand_kop(p)) {
      EXPECT_EQ(nieuw, oud);
      EXPECT_EQ(std::find(u.bestanden.begin(), u.bestanden.end(), p), u.bestanden.end());
      continue;
    }
    EXPECT_EQ(testsupport::zelfde_regels_gemerkt(oud, nieuw), "");
    const std::string eigen = testsupport::veldmap() + "/" + fs::path(p).filename().string();
    if (fs::exists(eigen) && lees_bestand(eigen) == oud) {
      EXPECT_EQ(testsupport::alleen_merkteken_anders(oud, nieuw), "");
    }
  }

  const std::string index = lijst(kIndex);
  EXPECT_EQ(lijst(kIndexKopie), index);
  const auto lijnen = regels(index);
  std::map<std::string, std::string> bestanden;
  for (const auto& [p, oud] : origineel) bestanden[p] = lees_bestand(p);
  for (const auto& l : lijnen) {
    const auto v = Module1::splitsen(l, '\t');
    ASSERT_EQ(v.size(), 5u) << l;
    ASSERT_EQ(v[1][0], ' ');
    const size_t pos = std::stoul(v[1].substr(1));
    EXPECT_EQ(bestanden[v[0]].compare(pos - 1, v[3].size() + 2, v[3] + "\r\n"), 0) << l.substr(0, 80);
    EXPECT_EQ(v[4].size(), 128u);
    EXPECT_EQ(v[4].find_first_not_of("0123456789"), std::string::npos);
    // A pipe of the repository's 224-4_DWA.rib with a known set of observations.
    if (v[0] == velden + "/224-4_DWA.rib" && Module1::bijsnijden(Module1::splitsen(v[3], '|')[1]) == "2200231") {
      for (int p : {68, 69, 83, 97, 98}) EXPECT_EQ(v[4][static_cast<size_t>(p - 1)], '1') << p;
      EXPECT_EQ(v[4][99], '2');
    }
  }
  if (origineel.size() == 2) {
    EXPECT_EQ(lijnen.size(), 53u);
    EXPECT_EQ(u.samenvatting().substr(0, u.samenvatting().rfind('\n')), "Files: 2\n*RIOO: 53\n*WAAR: 432");
    EXPECT_EQ(regels(lijst(kPlaatsen)).size(), 1u);
    EXPECT_EQ(regels(lijst(kStraten)).size(), 3u);
    EXPECT_EQ(regels(lijst(kKernen)).size(), 0u);
    EXPECT_EQ(regels(lijst(kTekeningen)).size(), 1u);
    EXPECT_EQ(regels(lijst(kRioolnamen)).size(), 2u);
  }
  EXPECT_TRUE(u.samenvatting().ends_with(" sec"));

  // A second run changes no inspection file and makes the same index.
  const Indexuitkomst u2 = run();
  for (const auto& [p, b] : bestanden) EXPECT_EQ(lees_bestand(p), b);
  EXPECT_EQ(lijst(kIndex), index);
  EXPECT_EQ(u2.aantal_waar, u.aantal_waar);
  if (std::getenv("KAV_INDEXMAP")) return;  // the files stay for whoever looks at them
}

TEST_F(VeldIndex, DezelfdeCodeveldenGevenDezelfdeCijfers) {
  run();
  const std::string index = lijst(kIndex);
  // Every field the classification does not read changed in every observation line: distance,
  // part, clock, joint, video time, photo, remark, film, coordinate, reserves. The figures stay.
  for (const auto& [p, oud] : origineel) {
    std::string s = lees_bestand(p);
    auto v = regels(s);
    std::string uit;
    for (auto& r : v) {
      if (r.starts_with("*WAAR")) {
        auto velden = Module1::splitsen(r, '|');
        auto zet = [&velden](size_t i, char c) { velden[i].assign(velden[i].size(), c); };
        for (size_t i : {1, 2, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22})
          if (i < velden.size()) zet(i, static_cast<char>('a' + i));
        std::string n;
        for (size_t i = 0; i < velden.size(); ++i) n += (i ? "|" : "") + velden[i];
        r = n;
      }
      uit += r + "\r\n";
    }
    schrijf_bestand(p, uit);
  }
  run();
  auto cijfers_van = [](const std::string& idx) {
    std::vector<std::string> c;
    for (const auto& l : regels(idx)) c.push_back(l.substr(l.rfind('\t') + 1));
    return c;
  };
  EXPECT_EQ(cijfers_van(lijst(kIndex)), cijfers_van(index));
}

TEST_F(VeldIndex, NietGesorteerdBestandBlijftBuitenDeIndex) {
  // The sort refuses a file on a CD: it stays unmarked and out of the index, named once.
  const std::string cd = origineel.begin()->first;
  platform::schijf_gegevens_instellen([cd](const std::string& p) {
    platform::SchijfGegevens g;
    g.type = p == cd ? platform::schijf_cdrom : platform::schijf_vast;
    return g;
  });
  const Indexuitkomst u = run();
  platform::schijf_gegevens_instellen(nullptr);
  EXPECT_EQ(lees_bestand(cd), origineel[cd]);
  EXPECT_EQ(u.niet_gesorteerd, std::vector<std::string>{cd});
  EXPECT_NE(u.niet_gesorteerd_melding.find("Het betreft bestand: " + cd), std::string::npos);
  EXPECT_EQ(std::count(u.meldingen.begin(), u.meldingen.end(), "Niet in index kwaliteit: " + cd), 1);
  EXPECT_EQ(lijst(kIndex).find(cd), std::string::npos);
  EXPECT_EQ(std::find(u.bestanden.begin(), u.bestanden.end(), cd), u.bestanden.end());
}

TEST_F(VeldIndex, StandaardVanHetBestandEnNaAfloopTerug) {
  // Indexed while the program is under NBN, the NEN files get their NEN figures, and the
  // standard and language in force are given back.
  run();
  const std::string nen = lijst(kIndex);
  for (auto& [p, oud] : origineel) schrijf_bestand(p, oud);
  auto& s = Module1::state();
  s.inspectiesysteem = 1;
  s.taal = 1;
  run();
  EXPECT_EQ(lijst(kIndex), nen);
  EXPECT_EQ(s.inspectiesysteem, 1);
  EXPECT_EQ(s.taal, 1);
}

TEST_F(VeldIndex, GestoptOfGeweigerdLaatDeVorigeIndexStaan) {
  run();
  std::map<std::string, std::string> vorige;
  for (const char* n : {kIndex, kPlaatsen, kStraten, kKernen, kTekeningen, kRioolnamen}) vorige[n] = lijst(n);
  for (auto& [p, oud] : origineel) schrijf_bestand(p, oud);

  int bestanden = 0;
  Voortgang v;
  v.bestand = [&bestanden](size_t, size_t, const std::string&) { ++bestanden; };
  v.doorgaan = [&bestanden] { return bestanden < 1; };
  const Indexuitkomst u = run(v);
  EXPECT_TRUE(u.gestopt);
  for (const auto& [n, inhoud] : vorige) EXPECT_EQ(lijst(n.c_str()), inhoud) << n;

  Indexopdracht op;
  op.wortel = o.pad("bestaat_niet");
  op.gebruikersmap = gebruiker;
  EXPECT_FALSE(indexeren(op).weigering.empty());
  op.wortel = "/";
  EXPECT_EQ(indexeren(op).weigering, Module1::melding(96));
  for (const auto& [n, inhoud] : vorige) EXPECT_EQ(lijst(n.c_str()), inhoud) << n;
}

// Every step of the run has its bar, named, and there is no other.
TEST_F(VeldIndex, ElkeStapEenBalkMetTekst) {
  Frm_inspectie inspectie;
  Frm_indexeren venster(&inspectie);
  const auto balken = venster.Picture1->findChildren<QLabel*>();
  EXPECT_EQ(balken.size(), static_cast<qsizetype>(Stap::klaar) + 1);
  for (const QLabel* b : balken) EXPECT_FALSE(b->text().trimmed().isEmpty()) << b->objectName().toStdString();
}

TEST_F(VeldIndex, VensterStartEnStop) {
  Frm_inspectie inspectie;
  Frm_indexeren venster(&inspectie);
  venster.FolderTreeview1->setRootFolder(basis);
  ASSERT_TRUE(venster.FolderTreeview1->setSelectedFolder(velden));
  venster.Command5_Click();
  EXPECT_EQ(venster.List2->count(), static_cast<int>(met_kop_en_streng()));
  ASSERT_FALSE(o.dialogs().getoond.empty());
  EXPECT_EQ(o.dialogs().getoond.back().tekst.rfind("Files: " + std::to_string(met_kop_en_streng()) + "\n*RIOO: ", 0), 0u);
  EXPECT_TRUE(Module1::state().huidig_inspectiebestand.empty());
  EXPECT_FALSE(Module1::state().indexeren_bezig);

  // Closing during a run asks, and the run stops after the file in hand.
  std::map<std::string, std::string> vorige;
  for (const char* n : {kIndex, kPlaatsen, kStraten, kKernen, kTekeningen, kRioolnamen}) vorige[n] = lijst(n);
  for (auto& [p, oud] : origineel) schrijf_bestand(p, oud);
  o.dialogs().getoond.clear();
  o.dialogs().antwoorden.push_back(platform::vbYes);
  int stand = -1;
  QObject::connect(venster.ProgressBar1, &QProgressBar::valueChanged, [&](int w) {
    if (w > 0 && stand < 0) {
      stand = w;
      venster.close();
    }
  });
  venster.Check1->setChecked(true);  // every file sorted, so every file counts
  venster.Command5_Click();
  EXPECT_TRUE(venster.uitkomst().gestopt);
  EXPECT_GT(stand, 0);
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, Module1::melding(426));
  for (const auto& [n, inhoud] : vorige) EXPECT_EQ(lijst(n.c_str()), inhoud) << n;
}

// The system's request to end (SIGTERM) during a run, and the main window's close: the run stops
// after the file in hand without a question, the old index stays, and the program ends after it.
TEST_F(VeldIndex, HetEindeVanHetProgrammaTijdensEenRunStoptHemEnHetProgrammaEindigtDaarna) {
  for (const bool signaal : {true, false}) {
    SCOPED_TRACE(signaal ? "SIGTERM" : "hoofdvenster");
    Module1::state().afsluiten_bezig = false;
    MDIForm1 hoofd([] { return nullptr; });
    Frm_inspectie inspectie;
    Frm_indexeren venster(&inspectie);
    // as the program connects the signal: it closes the main window
    platform::bij_eindesignaal([&hoofd] { hoofd.close(); });
    hoofd.show();
    venster.show();
    venster.FolderTreeview1->setRootFolder(basis);
    ASSERT_TRUE(venster.FolderTreeview1->setSelectedFolder(velden));
    std::map<std::string, std::string> vorige;
    for (const char* n : {kIndex, kPlaatsen, kStraten, kKernen, kTekeningen, kRioolnamen}) vorige[n] = lijst(n);
    o.dialogs().getoond.clear();
    int stand = -1;
    const auto verbinding = QObject::connect(venster.ProgressBar1, &QProgressBar::valueChanged, [&](int w) {
      if (w > 0 && stand < 0) {
        stand = w;
        if (signaal) ::kill(::getpid(), SIGTERM);
        else QMetaObject::invokeMethod(&hoofd, "close", Qt::QueuedConnection);
      }
    });
    venster.Check1->setChecked(true);
    venster.Command5_Click();
    QObject::disconnect(verbinding);
    EXPECT_GT(stand, 0);
    EXPECT_TRUE(venster.uitkomst().gestopt);
    EXPECT_TRUE(o.dialogs().getoond.empty()) << o.dialogs().getoond.front().tekst;
    for (const auto& [n, inhoud] : vorige) EXPECT_EQ(lijst(n.c_str()), inhoud) << n;
    QElapsedTimer klok;
    klok.start();
    while (!Module1::state().afsluiten_bezig && klok.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(Module1::state().afsluiten_bezig);
    EXPECT_FALSE(hoofd.isVisible());
    EXPECT_FALSE(venster.isVisible());
    platform::bij_eindesignaal(nullptr);
  }
}

TEST_F(VeldIndex, BelgischBestandKrijgtBelgischeKlassen) {
  // A file with the Belgian header: its class cells take the class the Belgian rules give the
  // line, and an observation they give no class enters no class cell. The standard in force
  // comes back.
  const std::string p = origineel.begin()->first;
  for (const auto& [q, oud] : origineel)
    if (q != p) fs::remove(q);
  std::string kop = "*ALGB|NBN EN 13508-2:2003";
  kop.resize(417, ' ');
  const std::vector<std::string> oud = regels(origineel[p]);
  const auto riool = std::find_if(oud.begin(), oud.end(), [](const std::string& r) { return r.rfind("*RIOO|", 0) == 0; });
  const auto model = std::find_if(oud.begin(), oud.end(), [](const std::string& r) { return r.rfind("*WAAR|", 0) == 0; });
  ASSERT_TRUE(riool != oud.end() && model != oud.end());
  // An observation line on the field file's own layout, with main code, characterisation 1 and
  // quantification 1 replaced (each padded to its field's width).
  const auto waarneming = [&](const std::string& code, const std::string& kar1, const std::string& kwan1) {
    std::vector<std::string> v = Module1::splitsen(*model, '|');
    const auto zet = [&v](size_t i, std::string w) {
      w.resize(std::max(w.size(), v[i].size()), ' ');
      v[i] = w;
    };
    zet(6, code);
    zet(7, kar1);
    zet(8, "");
    zet(9, kwan1);
    zet(10, "");
    std::string r;
    for (size_t i = 0; i < v.size(); ++i) r += (i ? "|" : "") + v[i];
    return r;
  };
  std::string inhoud = kop + "\r\n" + *riool + "\r\n";
  for (const std::string& r : {waarneming("BBA", "", "30"), waarneming("BAJ", "C", "3"), waarneming("BAE", "", "9.5"),
                                waarneming("BAB", "A", "")})
    inhoud += r + "\r\n";
  schrijf_bestand(p, inhoud);
  const Indexuitkomst u = run();
  EXPECT_EQ(Module1::state().inspectiesysteem, 0);
  ASSERT_EQ(u.bestanden, std::vector<std::string>{p});
  // BBA 30 % is class 4, BAJ C 3 is class 5, BAB A class 2; BAE 9.5 % falls between two ranges.
  Kwaliteitscijfers verwacht;
  verwacht.invoeren("BBA", "BBA", 4);
  verwacht.invoeren("BAJ", "BAJC", 5);
  verwacht.invoeren("BAB", "BABA", 2);
  const std::vector<std::string> index = regels(lijst(kIndex));
  ASSERT_EQ(index.size(), 1u);
  EXPECT_EQ(index[0].substr(index[0].rfind('\t') + 1), verwacht.tekst());
}

TEST_F(VeldIndex, MenuIndexerenToontHetVensterBehalveVanafCd) {
  Frm_inspectie inspectie;
  Zoeken::zoekmenu_koppelen(inspectie);
  QAction* item = inspectie.menu("mnu_zoeken_indexeren");
  ASSERT_TRUE(item);
  EXPECT_TRUE(inspectie.menu_gekoppeld("mnu_zoeken_indexeren"));
  EXPECT_TRUE(inspectie.menu_gekoppeld("mnu_zoeken_vaste_gegevens"));

  Module1::state().huidig_inspectiebestand = origineel.begin()->first;
  platform::schijf_gegevens_instellen([](const std::string&) {
    platform::SchijfGegevens g;
    g.type = platform::schijf_cdrom;
    return g;
  });
  item->trigger();
  platform::schijf_gegevens_instellen(nullptr);
  EXPECT_FALSE(inspectie.findChild<Frm_indexeren*>("Frm_indexeren"));
  ASSERT_EQ(o.dialogs().getoond.size(), 1u);
  EXPECT_EQ(o.dialogs().getoond[0].tekst, "Vanaf CD niet toegestaan");

  item->trigger();
  auto* venster = inspectie.findChild<Frm_indexeren*>("Frm_indexeren");
  ASSERT_TRUE(venster);
  EXPECT_TRUE(venster->isVisible());
  EXPECT_EQ(venster->Label3[4]->text().toStdString(), Module1::melding(103));
  item->trigger();
  EXPECT_EQ(inspectie.findChildren<Frm_indexeren*>().size(), 1);
}

TEST_F(VeldIndex, DeEindregelVanEenDoorlopendGebrekTeltZoalsHijGecodeerdIs) {
  // A repair recorded as a continuous defect: "BCB A" at its start and at its end. The viewer
  // shows the end line in class 1 of its main code ("BCB1"), but the figures hold what was coded:
  // a repair of kind A, and no repair of another kind. Whoever indexes, in whichever function,
  // gets the same figures.
  for (const auto& [q, oud] : origineel) fs::remove(q);
  const std::string p = testsupport::kopieer_veldbestand(KV_FIXTURES_DIR "/kwaliteit/doorlopende_reparatie.rib", velden);
  const std::string verwacht = nen_cijfers({{"BCD", "BCDB"}, {"BCB", "BCBA"}, {"BCB", "BCBA"}, {"BCE", "BCEB"}});
  ASSERT_EQ(verwacht[static_cast<size_t>(plek(3, 15) - 1)], '0');
  for (const char* functie : {"inspecteren", "kavorint"}) {
    SCOPED_TRACE(functie);
    Module1::state().programmafunctie = functie;
    ASSERT_EQ(run().bestanden, std::vector<std::string>{p});
    const std::vector<std::string> index = regels(lijst(kIndex));
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].substr(index[0].rfind('\t') + 1), verwacht);
  }
}

TEST_F(VeldIndex, EenHersteldeWaarnemingTeltAlsDeLevende) {
  // An observation corrected in the viewer ("%" for its "*") is the observation as it now stands:
  // the tree shows it, and the figures hold it as they held it before. A deleted one ("$") counts
  // no more.
  for (const auto& [q, oud] : origineel) fs::remove(q);
  const std::string p = testsupport::kopieer_veldbestand(KV_FIXTURES_DIR "/kwaliteit/doorlopende_reparatie.rib", velden);
  const std::string inhoud = lees_bestand(p);
  const size_t bcd = inhoud.find("*WAAR|0 ");
  ASSERT_NE(bcd, std::string::npos);
  struct Geval {
    char teken;
    std::string cijfers;
  };
  for (const Geval& g : {Geval{'%', nen_cijfers({{"BCD", "BCDB"}, {"BCB", "BCBA"}, {"BCB", "BCBA"}, {"BCE", "BCEB"}})},
                         Geval{'$', nen_cijfers({{"BCB", "BCBA"}, {"BCB", "BCBA"}, {"BCE", "BCEB"}})}}) {
    SCOPED_TRACE(g.teken);
    std::string gemerkt = inhoud;
    gemerkt[bcd] = g.teken;
    schrijf_bestand(p, gemerkt);
    Module1::state().programmafunctie = "kavorint";
    ASSERT_EQ(run().bestanden, std::vector<std::string>{p});
    const std::vector<std::string> index = regels(lijst(kIndex));
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].substr(index[0].rfind('\t') + 1), g.cijfers);
  }
}

TEST_F(VeldIndex, KlassecellenZijnDieVanDeWaarnemingenInDeBoom) {
  // Every pipe's figures equal those of its observation rows as the tree shows them when the
  // indexed file is opened and the pipe selected, each row as it was coded: in the inspecting
  // function, since the viewer shows a continuous defect's end line in class 1 of its main code.
  Module1::waarneming_haken_installeren();
  run();
  std::map<std::pair<std::string, int64_t>, std::string> figuren;
  for (const auto& l : regels(lijst(kIndex))) {
    const auto v = Module1::splitsen(l, '\t');
    figuren[{v[0], std::stoll(v[1])}] = v[4];
  }
  auto& s = Module1::state();
  s.programmafunctie = "inspecteren";
  size_t pijpen = 0;
  for (const auto& [pad, oud] : origineel) {
    SCOPED_TRACE(pad);
    s.sufrib21 = testsupport::sufrib21_voor(oud);
    // A file without its header line is neither indexed nor opened.
    if (!inspectiebestand_kop(pad)) continue;
    Frm_inspectie frm;
    frm.bestandslijst_tonen(velden);
    if (!frm.File1->kies(fs::path(pad).filename().string())) {
      ADD_FAILURE() << "not in the file list";
      continue;
    }
    frm.menu("Mnu_open_rapport")->trigger();
    platform::Knoop* bestand = frm.TreeView1->boom().Top(0);
    if (!bestand) {
      ADD_FAILURE() << "not opened";
      continue;
    }
    for (int i = 0; i < bestand->Count(); ++i) {
      platform::Knoop* k = bestand->Item(i);
      const std::string cel = k->Cells(1000);
      // a pipe written twice in its file has a row of each line, the second's marked "$"
      if (cel.size() < 270 || !(cel.substr(265).starts_with("*RIOO") || cel.substr(265).starts_with("$RIOO"))) continue;
      if (k->Count() == 0) frm.lees_waarnemingen_in(k);
      Kwaliteitscijfers c;
      for (int j = 0; j < k->Count(); ++j) {
        const std::string tekst = k->Item(j)->Text;
        const std::string code = Module1::bijsnijden(tekst.substr(tekst.find(": ") + 2));
        const std::string h = code.substr(0, 3);
        const bool klasse = Kwaliteitscijfers::klassecode(h) && !(h == "BAJ" && code.size() < 4);
        c.invoeren(h, code, klasse ? Kwaliteitscijfers::nen_klasse(h, code) : -1);
      }
      const auto f = figuren.find({pad, std::stoll(Module1::bijsnijden(cel.substr(255, 10)))});
      if (f == figuren.end()) {
        ADD_FAILURE() << "not in the index: " << cel.substr(265, 40);
        continue;
      }
      EXPECT_EQ(f->second, c.tekst()) << cel.substr(265, 40);
      ++pijpen;
    }
  }
  EXPECT_EQ(pijpen, figuren.size());
}

}  // namespace
