// Every long action of the program, and the three ways the user or the system ends it while it
// runs: its window closed, the main window closed, the system's request to end (SIGTERM). The
// action stops at a safe point of its own, its window stays until then, what it wrote is whole or
// says it was cut short, and the close is carried out after it. Every kind of action the program
// defines is here: a kind without its case fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "core/codetabel.h"
#include "core/forms/mdiform1.h"
#include "core/meldingen.h"
#include "core/mappen.h"
#include "core/module1.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/geopend_venster.h"
#include "lifetime/forms/frm_restlevensduur.h"
#include "lifetime/selectierun.h"
#include "platform/eindesignalen.h"
#include "platform/lange_actie.h"
#include "platform/printers.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_tekst.h"
#include "reports/uitvoer.h"
#include "search/forms/frm_indexeren.h"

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
};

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
};

const std::map<std::string, std::function<std::unique_ptr<Actie>()>>& acties() {
  static const std::map<std::string, std::function<std::unique_ptr<Actie>()>> a = {
      {"Bereken gehele selectie", [] { return std::make_unique<Selectierun>(); }},
      {"Indexeren", [] { return std::make_unique<Indexeren>(); }},
      {"Alle aangevinkte lijsten", [] { return std::make_unique<Rapportset>(); }},
      {"Bladen printen", [] { return std::make_unique<Bladen>(); }},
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
      actie->nagaan();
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

}  // namespace
