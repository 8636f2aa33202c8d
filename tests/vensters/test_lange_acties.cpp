// Every long action of the program, and the three ways the user or the system ends it while it
// runs: its window closed, the main window closed, the system's request to end (SIGTERM). The
// action stops at a safe point of its own, its window stays until then, what it wrote is whole or
// says it was cut short, and the close is carried out after it. Every kind of action the program
// defines is here: a kind without its case fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "../reports/gbi_databank.h"
#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/forms/mdiform1.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "platform/folders.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/geopend_venster.h"
#include "lifetime/forms/frm_restlevensduur.h"
#include "lifetime/selectierun.h"
#include "platform/databankwerk.h"
#include "platform/eindesignalen.h"
#include "platform/lange_actie.h"
#include "platform/meldingen.h"
#include "platform/printers.h"
#include "platform/uitvoerder.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_tekst.h"
#include "reports/uitvoer.h"
#include "reports/forms/beheerkoppeling.h"
#include "reports/forms/frmrs_comm.h"
#include "reports/forms/gbi_menu.h"
#include "reports/inspectietekening.h"
#include "search/forms/frm_indexeren.h"
#include "tools/kb_naar_acad/forms/frm_main.h"
#include "platform/componenten.h"
#include "platform/forms/mappenboom.h"
#include "inspection/bestand_openen.h"
#include "slope/forms/frm_helling.h"
#include "slope/forms/frm_helling_instant.h"
#include "slope/opname.h"
#include "slope/forms/waterstand_export.h"
#include "slope/waterstand.h"

namespace {

// One kind of action, set up in its window and ready to start.
struct Actie {
  virtual ~Actie() = default;
  virtual QWidget* venster() = 0;
  virtual testsupport::Omgeving& omgeving() = 0;
  // Runs the action to its end, as its button does.
  virtual void starten() = 0;
  // A close of its window asks first (answered Yes).
  virtual bool vraagt() const { return false; }
  // What it wrote, now that it stopped before its end.
  virtual void nagaan() = 0;
  // A batch: how many lists, sheets or graphs it makes when it runs to its end (0: no batch),
  // and the PDF it prints to.
  virtual int stappen() const { return 0; }
  virtual std::string afdruk() const { return {}; }
  // Whether it has a window of its own whose close stops it (a device call has none).
  virtual bool eigen_venster() const { return true; }
  // Set before `nagaan`: the stop came from a close of its own window.
  bool eigen_venster_gesloten = false;
};

// The boxes that say a batch was cut short, with how far it got of `totaal`.
std::vector<std::string> afgebroken(testsupport::Omgeving& o, int totaal) {
  std::vector<std::string> uit;
  for (const auto& g : o.dialogs().getoond)
    for (int n = 0; n <= totaal; ++n)
      if (g.tekst == platform::invullen(Module1::schermmelding(1062), {std::to_string(n), std::to_string(totaal)}))
        uit.push_back(g.tekst);
  return uit;
}

struct Selectierun : Actie {
  GeopendVenster g{"kavorint"};
  QPointer<Frm_restlevensduur> rld;
  std::string uit = g.o.pad("Kwal_score.txt");
  Selectierun() {
    Module1::codetabel_laden();
    Restlevensduur::menu_koppelen(g.frm);
    g.frm.menu("Mnu_rld")->trigger();
    rld = Restlevensduur::venster();
    rld->jaarklok = [] { return 2026; };
    rld->mnu_berekening_Click();
  }
  ~Selectierun() override { delete rld.data(); }
  QWidget* venster() override { return rld; }
  testsupport::Omgeving& omgeving() override { return g.o; }
  void starten() override {
    // model text, third power, estimate; the file name
    g.o.dialogs().antwoorden = {platform::vbOK, platform::vbYes, platform::vbYes};
    g.o.dialogs().invoer = {uit};
    rld->Command2_Click();
  }
  void nagaan() override {
    const auto log = Module1::tekstregels(testsupport::lees_bestand(Restlevensduur::lognaam(uit)));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), Module1::melding(370));
    int pijpen = 0;
    platform::Knoop* w = g.boom().Top(0);
    for (int i = 0; i < w->Count(); ++i) pijpen += w->Item(i)->Cells(1000).find("*RIOO") != std::string::npos;
    const auto regels = Module1::tekstregels(testsupport::lees_bestand(uit));
    EXPECT_LT(static_cast<int>(regels.size() + log.size()) - 1, pijpen);
    for (const auto& r : regels) EXPECT_EQ(Module1::splitsen(r, '\t').size(), 7u) << r;
  }
};

struct Indexeren : Actie {
  testsupport::Omgeving o;
  Frm_inspectie inspectie;
  QPointer<Frm_indexeren> v;
  std::string velden = o.pad("velden");
  Indexeren() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    Module1::recordtabellen_laden();
    Module1::state().gebruikersbestanden = o.pad("gebruiker/");
    for (const std::string& naam : testsupport::veldbestanden()) testsupport::kopieer_veldbestand(naam, velden);
    v = new Frm_indexeren(&inspectie);
    v->FolderTreeview1->setRootFolder(o.map());
    EXPECT_TRUE(v->FolderTreeview1->setSelectedFolder(velden));
    v->Check1->setChecked(true);
  }
  ~Indexeren() override { delete v.data(); }
  QWidget* venster() override { return v; }
  testsupport::Omgeving& omgeving() override { return o; }
  void starten() override { v->Command5_Click(); }
  bool vraagt() const override { return true; }
  void nagaan() override {
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->uitkomst().gestopt);
  }
};

// The office's printer as the start finds it on a computer without a print queue: the PDF printer,
// which the print dialog answers with a file.
void pdfprinter() {
  testsupport::printer_zoals_bij_de_start();
  Module1::rioolkeuzelijsten_laden();
  Module1::putkeuzelijsten_laden();
  Module1::rapportkeuzelijsten_laden();
}

// The pages of a run that stopped: whole, and fewer than the whole run's.
void minder_paginas(const std::string& pdf, std::size_t geheel) {
  if (!std::filesystem::exists(pdf)) return;
  const auto paginas = testsupport::pdf_lezen(pdf);
  EXPECT_LT(paginas.size(), geheel);
}

// The composer's batch of ticked lists, each list a safe point, then the contents page.
struct Rapportset : Actie {
  GeopendVenster g{"kavorint"};
  QPointer<frm_overzichten> w;
  std::string pdf = testsupport::pdf_pad(g.o.map(), "set.pdf");
  Rapportset() {
    pdfprinter();
    Rapport::overzichten_koppelen(g.frm);
    g.frm.menu_inschakelen("mnu_rapportage_overzichten", true);
    g.frm.menu("mnu_rapportage_overzichten")->trigger();
    w = Rapport::geladen_overzichten();
  }
  ~Rapportset() override {
    delete w.data();
    Rapport::rapportvenster_sluiten();
  }
  QWidget* venster() override { return w; }
  testsupport::Omgeving& omgeving() override { return g.o; }
  void starten() override {
    int nummer = 0;
    for (std::size_t i = 0; i < 16; ++i) {
      const bool mee = i == 0 || i == 3 || i == 5 || i == 12;
      w->Check1[i]->setChecked(mee);
      w->Text5[i]->setText(mee ? QString::number(++nummer) : QString());
    }
    w->Check1_100->setChecked(true);
    g.o.dialogs().afdrukdoelen.push_back(pdf);
    w->Command7_Click();
  }
  // each of the four lists is a page at least, and the contents page
  void nagaan() override { minder_paginas(pdf, 5); }
  int stappen() const override { return 4; }
  std::string afdruk() const override { return pdf; }
};

// The pipe sheets of every pipe, printed from the sheet window: each pipe a safe point.
struct Bladen : Actie {
  GeopendVenster g{"kavorint"};
  QPointer<frm_tekst> f;
  std::string pdf = testsupport::pdf_pad(g.o.map(), "bladen.pdf");
  int pijpen = 0;
  Bladen() {
    pdfprinter();
    Rapport::strengrapport_koppelen(g.frm);
    platform::Knoop* w = g.boom().Top(0);
    for (int i = 0; i < w->Count(); ++i) pijpen += w->Item(i)->Cells(1000).find("*RIOO") != std::string::npos;
    g.boom().SetSelected(w->Item(0)->ItemId());
    g.frm.menu("mnu_rapportage_inspectierapport")->trigger();
    f = Rapport::geladen_strengblad();
  }
  ~Bladen() override { delete f.data(); }
  QWidget* venster() override { return f; }
  testsupport::Omgeving& omgeving() override { return g.o; }
  void starten() override {
    f->Check1[0]->setChecked(true);
    for (std::size_t i = 1; i < 4; ++i) f->Check1[i]->setChecked(false);
    g.o.dialogs().afdrukdoelen.push_back(pdf);
    Rapport::uitvoer().pagina_teller = 1;
    f->Command2_Click();
  }
  // every pipe a page at least
  void nagaan() override {
    EXPECT_GT(pijpen, 2);
    minder_paginas(pdf, static_cast<std::size_t>(pijpen));
  }
  int stappen() const override { return pijpen; }
  std::string afdruk() const override { return pdf; }
};

// A list of several pages printed from its own window: each full page a safe point.
struct Lijst : Actie {
  testsupport::Omgeving o;
  QPointer<frm_rapportblad> r;
  std::string pdf = testsupport::pdf_pad(o.map(), "lijst.pdf");
  Lijst() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    pdfprinter();
    testsupport::schrijf_bestand(Rapport::rapportbestand("rapport.tmp"),
                                 testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/rapport/beschrijving.tmp"));
    r = &Rapport::rapportvenster();
  }
  ~Lijst() override { Rapport::rapportvenster_sluiten(); }
  QWidget* venster() override { return r; }
  testsupport::Omgeving& omgeving() override { return o; }
  void starten() override {
    o.dialogs().afdrukdoelen.push_back(pdf);
    r->mnu_printer_Click();
  }
  // the whole description prints on more than two pages
  void nagaan() override {
    ASSERT_TRUE(std::filesystem::exists(pdf));
    minder_paginas(pdf, 3);
  }
};

// The boxes that say a measurement export was cut short, with how far it got of `totaal`.
std::size_t export_afgebroken(testsupport::Omgeving& o, int totaal) {
  std::size_t uit = 0;
  for (const auto& g : o.dialogs().getoond)
    for (int n = 0; n <= totaal; ++n)
      uit += g.tekst == platform::invullen(Module1::schermmelding(1063), {std::to_string(n), std::to_string(totaal)});
  return uit;
}

// The slope viewer on the made-up kuil with three more measurements after pipe P1's: four in its
// list, each a safe point of the viewer's runs.
struct Hellingvenster : Actie {
  testsupport::Omgeving o;
  Frm_inspectie inspectie;
  QPointer<frm_helling> v;
  std::string map = o.pad("kuil"), beheer = o.pad("beheer");
  Hellingvenster() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    auto& s = Module1::state();
    s.programmafunctie = "kavorint";
    s.sufrib21 = true;
    std::filesystem::create_directories(map);
    std::filesystem::create_directories(beheer);
    s.beheermap = beheer;
    const std::string bron = std::string(KV_FIXTURES_DIR) + "/helling/";
    testsupport::schrijf_bestand(map + "/kuil.RIB", testsupport::lees_bestand(bron + "kuil.RIB"));
    testsupport::schrijf_bestand(map + "/kuil.HEL", testsupport::lees_bestand(bron + "kuil.HEL") +
                                                        "*HELL,P7\r\n0.1,0\r\n0.2,1\r\n0.3,-1\r\n*HELL,P8\r\n0.1,1\r\n0.2,2\r\n"
                                                        "0.3,1\r\n*HELL,P9\r\n0.1,0\r\n0.2,-1\r\n0.3,-2\r\n");
    EXPECT_TRUE(Inspectie::bestanden_openen(inspectie.TreeView1->boom(), {map, "kuil.RIB", {"kuil.RIB"}}).geopend);
    s.huidig_inspectiebestand = map + "/kuil.RIB";
    v = new frm_helling(inspectie);
    v->Form_Activate();
    EXPECT_EQ(v->List1->count(), 4);
  }
  ~Hellingvenster() override { delete v.data(); }
  QWidget* venster() override { return v; }
  testsupport::Omgeving& omgeving() override { return o; }
};

// "Alles printen": the graphs of every measurement in one job, each graph a safe point.
struct Grafieken : Hellingvenster {
  std::string pdf = testsupport::pdf_pad(o.map(), "grafieken.pdf");
  void starten() override {
    o.dialogs().afdrukdoelen.push_back(pdf);
    v->Command5->click();
  }
  // a page a graph
  void nagaan() override { minder_paginas(pdf, 4); }
  int stappen() const override { return 4; }
  std::string afdruk() const override { return pdf; }
};

// The measurement file of every measurement: nothing written when it stops.
struct Rmb : Hellingvenster {
  void starten() override { v->Command6_Click(); }
  void nagaan() override {
    EXPECT_FALSE(std::filesystem::exists(map + "/kuil.RMB"));
    EXPECT_EQ(export_afgebroken(o, 4), eigen_venster_gesloten ? 1u : 0u);
  }
};

// The highest water levels of every measurement to the management folder: nothing written when it
// stops.
struct Waterstanden : Hellingvenster {
  void starten() override { slope::waterstanden_exporteren(*v); }
  void nagaan() override {
    EXPECT_FALSE(std::filesystem::exists(beheer + "/" + slope::kOpschotBestand));
    EXPECT_FALSE(std::filesystem::exists(beheer + "/" + slope::kHellingDump));
    EXPECT_EQ(export_afgebroken(o, 4), eigen_venster_gesloten ? 1u : 0u);
  }
};

// "Toon inspectietekening": the management rows of the file's pipes stamped, each pipe a safe
// point; stopped, it shows neither its time nor the drawing.
struct Inspectietekening : Actie {
  GeopendVenster g{"kavorint"};
  int getekend = 0, pijpen = 0;
  Inspectietekening() {
    Module1::state().beheermap = g.o.pad("inspectie_kaart_stad");
    platform::map_maken(Module1::state().beheermap);
    Rapport::tekencomponent().tekenvenster_tonen = [this] { ++getekend; };
    Rapport::beheerkoppeling_koppelen(g.frm);
    platform::Knoop* w = g.boom().Top(0);
    for (int i = 0; i < w->Count(); ++i) pijpen += w->Item(i)->Text.find("...") != std::string::npos;
  }
  ~Inspectietekening() override { Rapport::tekencomponent().tekenvenster_tonen = nullptr; }
  QWidget* venster() override { return &g.frm; }
  testsupport::Omgeving& omgeving() override { return g.o; }
  void starten() override { g.frm.menu("mnu_rapportnaam_inspectietekening")->trigger(); }
  // neither the time it took (its seconds, a box of its own) nor the drawing
  void nagaan() override {
    EXPECT_GT(pijpen, 2);
    EXPECT_EQ(getekend, 0);
    for (const auto& b : g.o.dialogs().getoond) EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(b.tekst.front()))) << b.tekst;
  }
};

// The drawing tool's drawing from its window, line by line: stopped, nothing is written.
struct Tekening : Actie {
  testsupport::Omgeving o;
  QPointer<kb_naar_acad::frmMain> f;
  std::string dxf = o.pad("uit.dxf");
  Tekening() {
    platform::componentenmap_instellen(o.pad("prog"));
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    const std::string bron = o.pad("bron/");
    std::filesystem::create_directories(bron);
    std::string strengen;
    for (int i = 0; i < 2000; ++i)
      strengen += std::to_string(i) + "\t0\t" + std::to_string(i + 30) + "\t40\t3\tRiool\t300\t1\tPVC\t7\tL\t1\t\t2\tO\t2\t\t4\tT\t1\t\t\t\t\tA\tB\r\n";
    testsupport::schrijf_bestand(bron + "tekening_strengen.txt", strengen);
    testsupport::schrijf_bestand(bron + "tekening_putten.txt", "0\t0\t5\tPut\t2\t7\tA\t1\tN\t1\t\t2\tB\t1\tV\t1\t2\r\n");
    f = new kb_naar_acad::frmMain;
    f->FolderTreeview1->setSelectedFolder(o.pad("bron"));
    f->FolderTreeview1_FolderChange(o.pad("bron"));
    EXPECT_TRUE(f->bronbestanden_gevonden());
  }
  ~Tekening() override { delete f.data(); }
  QWidget* venster() override { return f; }
  testsupport::Omgeving& omgeving() override { return o; }
  void starten() override {
    o.dialogs().invoer.push_back(dxf);
    f->Command1_Click();
  }
  void nagaan() override {
    EXPECT_FALSE(std::filesystem::exists(dxf));
    const auto teksten = o.dialogs().teksten();
    EXPECT_NE(std::find(teksten.begin(), teksten.end(), Module1::schermmelding(1064)), teksten.end());
  }
};

// A wait of the live slope window for its unit (its stop waits two seconds for the last
// samples): a stop ends the wait at once.
struct Meterwachten : Actie {
  testsupport::Omgeving o;
  QPointer<frm_helling_instant> v;
  qint64 gewacht = 0;
  Meterwachten() {
    platform::programmamap_instellen(KV_DATA_DIR);
    Module1::meldingen_laden();
    v = new frm_helling_instant(nullptr);
  }
  ~Meterwachten() override { delete v.data(); }
  QWidget* venster() override { return v; }
  testsupport::Omgeving& omgeving() override { return o; }
  void starten() override {
    QElapsedTimer klok;
    klok.start();
    slope::wachten(4000);
    gewacht = klok.elapsed();
  }
  void nagaan() override { EXPECT_LT(gewacht, 2000); }
};

// A device call from the window's thread to a unit that keeps silent: the program's end cuts its
// waits short. The call has no window of its own (a command given in its window meanwhile waits
// for it), so only the program's end stops it.
struct Apparaataanroep : Actie {
  testsupport::Omgeving o;
  QPointer<QWidget> w = new QWidget;  // the window it is called from
  platform::Uitvoerder u;
  qint64 duur = 0;
  bool ingekort = false;
  ~Apparaataanroep() override { delete w.data(); }
  QWidget* venster() override { return w; }
  testsupport::Omgeving& omgeving() override { return o; }
  bool eigen_venster() const override { return false; }
  void starten() override {
    QElapsedTimer klok;
    klok.start();
    try {
      u.uitvoeren([] {
        for (int i = 0; i < 100; ++i) platform::apparaatwachten_slapen(50);
      });
    } catch (const platform::Wachten_beeindigd&) {
      ingekort = true;
    }
    duur = klok.elapsed();
  }
  void nagaan() override {
    EXPECT_TRUE(ingekort);
    EXPECT_LT(duur, 2000);
  }
};

// A command of the work list on a database another program holds locked, under a limit of a
// minute: a stop ends the wait at once and tells nothing, and what the command began is rolled back
// once the database answers again.
struct GbiOpdracht : Actie {
  GeopendVenster g;
  std::unique_ptr<gbi::Databank> d;
  QProcess ander;
  qint64 duur = 0;
  size_t boxen_voor = 0;
  GbiOpdracht() {
    platform::programmamap_instellen(g.o.pad("prog"));
    for (const auto& e : std::filesystem::directory_iterator(KV_DATA_DIR))
      std::filesystem::create_symlink(e.path(), g.o.pad("prog/" + e.path().filename().string()));
    d = std::make_unique<gbi::Databank>(g.o);
    platform::SaveSetting("Kartodeel_EN", "RS_COMM", "Wachttijd", "60");
    Module1::state().beheersysteem = 1;
    Rapport::gbi_koppelen(g.frm);
    d->db.sluiten();
    EXPECT_TRUE(gbi::vastzetten(ander, d->pad)) << "python3 with sqlite3";
  }
  ~GbiOpdracht() override {
    ander.kill();
    ander.waitForFinished();
    Rapport::werklijstvenster_sluiten();
  }
  QWidget* venster() override { return &g.frm; }
  testsupport::Omgeving& omgeving() override { return g.o; }
  void starten() override {
    QElapsedTimer klok;
    klok.start();
    boxen_voor = g.o.dialogs().getoond.size();
    g.frm.menu("Mnu_GBI_hele_lijst_naar_Gbi")->trigger();
    duur = klok.elapsed();
  }
  void nagaan() override {
    EXPECT_LT(duur, 3000);
    // (the main window's own start boxes come in the command's wait)
    const auto& getoond = g.o.dialogs().getoond;
    const std::string geen_antwoord = platform::invullen(Module1::melding(Module_RScom::kGeenAntwoord), {"60"});
    for (size_t i = boxen_voor; i < getoond.size(); ++i)
      EXPECT_TRUE(getoond[i].tekst != geen_antwoord && getoond[i].tekst.find("locked") == std::string::npos &&
                  getoond[i].tekst.rfind(Module1::melding(454), 0) != 0)
          << getoond[i].tekst;
    ander.kill();
    ander.waitForFinished();
    EXPECT_TRUE(platform::achtergelaten_werk_afwachten(20000));
    std::string fout;
    ASSERT_TRUE(d->db.openen({"QSQLITE", d->pad, {}, {}, 5}, fout)) << fout;
    EXPECT_EQ(d->rijen("o'brien"), 0);
    EXPECT_EQ(d->rijen("anderen"), 3);
  }
};

const std::map<std::string, std::function<std::unique_ptr<Actie>()>>& acties() {
  static const std::map<std::string, std::function<std::unique_ptr<Actie>()>> a = {
      {"Bereken gehele selectie", [] { return std::make_unique<Selectierun>(); }},
      {"Indexeren", [] { return std::make_unique<Indexeren>(); }},
      {"Alle aangevinkte lijsten", [] { return std::make_unique<Rapportset>(); }},
      {"Bladen printen", [] { return std::make_unique<Bladen>(); }},
      {"Lijst printen", [] { return std::make_unique<Lijst>(); }},
      {"Grafieken printen", [] { return std::make_unique<Grafieken>(); }},
      {"RMB-bestand maken", [] { return std::make_unique<Rmb>(); }},
      {"Waterstanden exporteren", [] { return std::make_unique<Waterstanden>(); }},
      {"Toon inspectietekening", [] { return std::make_unique<Inspectietekening>(); }},
      {"Tekening maken", [] { return std::make_unique<Tekening>(); }},
      {"Wachten op de hellingmeter", [] { return std::make_unique<Meterwachten>(); }},
      {"Apparaataanroep", [] { return std::make_unique<Apparaataanroep>(); }},
      {"Databankwerk", [] { return std::make_unique<GbiOpdracht>(); }},
  };
  return a;
}

enum class Einde { venster, hoofdvenster, signaal };

TEST(LangeActies, EveryKindOfActionHasItsCase) {
  std::set<std::string> soorten;
  for (const platform::Actiesoort* s : platform::actiesoorten()) {
    EXPECT_TRUE(soorten.insert(s->naam()).second) << "twice: " << s->naam();
    EXPECT_TRUE(acties().count(s->naam())) << "no case for the action " << s->naam();
  }
  for (const auto& [naam, maak] : acties()) EXPECT_TRUE(soorten.count(naam)) << naam;
}

TEST(LangeActies, ClosedOrEndedDuringTheActionItStopsAndTheCloseFollows) {
  for (const auto& [naam, maak] : acties()) {
    for (const Einde einde : {Einde::venster, Einde::hoofdvenster, Einde::signaal}) {
      SCOPED_TRACE(naam + (einde == Einde::venster ? ": its window" : einde == Einde::hoofdvenster ? ": main window" : ": SIGTERM"));
      auto actie = maak();
      if (einde == Einde::venster && !actie->eigen_venster()) continue;
      auto& o = actie->omgeving();
      Module1::state().afsluiten_bezig = false;
      MDIForm1 hoofd([] { return nullptr; });
      hoofd.show();
      QPointer<QWidget> venster = actie->venster();
      ASSERT_TRUE(venster);
      venster->show();
      platform::bij_eindesignaal([&hoofd] { hoofd.close(); });
      int begonnen = 0, diepte = 0;
      bool venster_tijdens = true, gezien = false;
      platform::bij_lange_actie([&](platform::LangeActie& a, bool begin) {
        // an action run inside the case's own (the sheets of a batch) stops with it
        if (begin ? ++diepte > 1 : --diepte > 0) return;
        if (!begin) {
          venster_tijdens = venster_tijdens && venster;
          gezien = a.stop_gezien();
          return;
        }
        ++begonnen;
        switch (einde) {
          case Einde::venster:
            if (actie->vraagt()) o.dialogs().antwoorden.push_back(platform::vbYes);
            QMetaObject::invokeMethod(venster.data(), "close", Qt::QueuedConnection);
            break;
          case Einde::hoofdvenster: QMetaObject::invokeMethod(&hoofd, "close", Qt::QueuedConnection); break;
          case Einde::signaal: ::kill(::getpid(), SIGTERM); break;
        }
      });
      actie->starten();
      platform::bij_lange_actie(nullptr);
      EXPECT_EQ(begonnen, 1);
      EXPECT_TRUE(venster_tijdens);
      EXPECT_TRUE(gezien);
      actie->eigen_venster_gesloten = einde == Einde::venster;
      actie->nagaan();
      // a batch cut short by its window's close says how far it got, once; while the program
      // ends, nothing holds the end
      if (actie->stappen() > 0) {
        EXPECT_EQ(afgebroken(o, actie->stappen()).size(), einde == Einde::venster ? 1u : 0u);
      }
      // the close held back, carried out now that the action has ended
      QElapsedTimer klok;
      klok.start();
      const auto klaar = [&] {
        return einde == Einde::venster ? !venster || !venster->isVisible() : Module1::state().afsluiten_bezig;
      };
      while (!klaar() && klok.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
      EXPECT_TRUE(klaar());
      EXPECT_FALSE(platform::lange_actie_bezig());
      if (einde != Einde::venster) {
        EXPECT_FALSE(hoofd.isVisible());
        EXPECT_TRUE(!venster || !venster->isVisible());
      } else {
        EXPECT_TRUE(hoofd.isVisible());
      }
      platform::bij_eindesignaal(nullptr);
    }
  }
}

// A batch that runs to its end says nothing of a stop.
TEST(LangeActies, ABatchRunToItsEndIsNotCalledCutShort) {
  for (const auto& [naam, maak] : acties()) {
    auto actie = maak();
    if (actie->stappen() == 0) continue;
    SCOPED_TRACE(naam);
    actie->venster()->show();
    actie->starten();
    // a page at least for each
    EXPECT_GE(testsupport::pdf_lezen(actie->afdruk()).size(), static_cast<std::size_t>(actie->stappen()));
    EXPECT_TRUE(afgebroken(actie->omgeving(), actie->stappen()).empty());
    EXPECT_FALSE(platform::lange_actie_bezig());
  }
}

}  // namespace
