#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <set>

#include "common/kapties_controle.h"
#include "common/pdf_lezen.h"
#include "common/printserver.h"
#include "common/testsupport.h"
#include "core/haken.h"
#include "core/kapties.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tabellen_lezen.h"
#include "core/tekst.h"
#include "core/records.h"
#include "observation/waarneming_haken.h"
#include "reports/lijst.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/printers.h"
#include "platform/forms/boomweergave.h"
#include "platform/settings.h"
#include "platform/tekenvlak.h"
#include "rapport_instellingen.h"
#include "core/bestek.h"
#include "core/forms/frm_bestek.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/lijst.h"
#include "reports/uitvoer.h"

namespace {

// Blanks collapsed, for texts read back from a PDF.
std::string samengevat(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
    r += c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// A PDF page's lines: words of one height, left to right.
std::vector<std::string> pdfregels(const testsupport::PdfPagina& p) {
  std::map<long, std::map<double, std::string>> regels;
  for (const auto& w : p.woorden) regels[std::lround(w.onder / 20)][w.links] = w.tekst;
  std::vector<std::string> uit;
  for (const auto& [y, woorden] : regels) {
    std::string r;
    for (const auto& [x, w] : woorden) r += (r.empty() ? "" : " ") + w;
    uit.push_back(r);
  }
  return uit;
}
std::string utf8(const std::string& cp1252) { return platform::cp1252_naar_unicode(cp1252).toStdString(); }

std::string instelling(const std::string& sleutel) { return platform::GetSetting("Kartodeel_EN", "frm_inspectie", sleutel, "<geen>"); }

class Samenstellertest : public ::testing::Test {
 protected:
  void SetUp() override {
    lijsten_instellen();
    auto& s = Module1::state();
    s.programmafunctie = "kavorint";
    s.sufrib21 = true;
    frm = std::make_unique<Frm_inspectie>();
    Rapport::overzichten_koppelen(*frm);
    map = o.pad("veld");
    pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", map);
    ASSERT_TRUE(Inspectie::bestanden_openen(frm->TreeView1->boom(), {map, "224-4_DWA.rib", {"224-4_DWA.rib"}}).geopend);
    s.huidig_inspectiebestand = pad;
  }
  void TearDown() override {
    if (auto* w = Rapport::geladen_overzichten()) delete w;
    Rapport::rapportvenster_sluiten();
  }
  frm_overzichten* openen() {
    // as the inspection tab asks for it once a file is open
    frm->menu_inschakelen("mnu_rapportage_overzichten", true);
    QAction* a = frm->menu("mnu_rapportage_overzichten");
    EXPECT_TRUE(a && a->isEnabled());
    if (a) a->trigger();
    return Rapport::geladen_overzichten();
  }
  static void muisklik(QPushButton* k) {
    const QPointF p(k->rect().center());
    QMouseEvent in(QEvent::MouseButtonPress, p, k->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(k, &in);
    QMouseEvent uit(QEvent::MouseButtonRelease, p, k->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(k, &uit);
  }

  testsupport::Omgeving o;
  std::unique_ptr<Frm_inspectie> frm;
  std::string map, pad;
};

TEST_F(Samenstellertest, FirstStartCaptionsAndTheMenuCommand) {
  bool gestopt = false;
  Module1::haken().film_stoppen = [&] { gestopt = true; };
  frm->picVideoWindow->setVisible(true);
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  EXPECT_TRUE(gestopt);
  EXPECT_TRUE(Module1::state().overzicht_bezig);
  EXPECT_FALSE(frm->picVideoWindow->isVisible());
  EXPECT_TRUE(w->isVisible());
  const auto k = testsupport::kapties_controleren(w, "Report", std::string(KV_DATA_DIR) + "/kaptions.txt");
  EXPECT_TRUE(k.sectie_gevonden);
  EXPECT_TRUE(k.zonder_rij.empty()) << k.zonder_rij.front();
  EXPECT_TRUE(k.onvolledig.empty()) << k.onvolledig.front();
  // the customer profile by its name, not by the key the setting holds
  EXPECT_EQ(w->Check1[14]->text(), QStringLiteral("Ingrijp- en waarschuwingsmaatstaf Profiel A"));
  EXPECT_EQ(w->Check1[15]->text().toStdString().find("profiel_a"), std::string::npos);
  // the first start
  for (int i = 0; i < 16; ++i) {
    EXPECT_FALSE(w->Check1[static_cast<std::size_t>(i)]->isChecked());
    EXPECT_EQ(w->Text4[static_cast<std::size_t>(i)]->text(), "0");
    EXPECT_EQ(w->Text5[static_cast<std::size_t>(i)]->text(), QString::number(i));
  }
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_EQ(w->Text7->text(), "1");
  EXPECT_TRUE(w->Option1[0]->isChecked());
  EXPECT_TRUE(w->Option2[0]->isChecked());
  EXPECT_TRUE(w->Check6->isChecked());
  EXPECT_EQ(w->Text11->text(), "2.5");
  EXPECT_GT(w->List6->count(), 20);
  // the list never made shows disabled
  EXPECT_FALSE(w->Command6[7]->isEnabled());
  for (int i : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15})
    EXPECT_TRUE(w->Command6[static_cast<std::size_t>(i)]->isEnabled()) << i;
  EXPECT_TRUE(w->Command7->isEnabled() && w->Check1_100->isEnabled());
  EXPECT_FALSE(w->Command10->isVisibleTo(w));
  // the composer answers for the tree's rows: nothing selected yet, then all
  const int id = frm->TreeView1->boom().GetNodeAtRow(0)->Item(0)->ItemId();
  EXPECT_FALSE(Rapport::lijstsamensteller().geselecteerd(id));
  w->List6->selectAll();
  EXPECT_TRUE(Rapport::lijstsamensteller().geselecteerd(id));
  EXPECT_FALSE(Rapport::lijstsamensteller().geselecteerd(-5));
}

TEST_F(Samenstellertest, SavedChoicesCustomerPresetAndClosing) {
  auto& s = Module1::state();
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "foto_per_blad", "2");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Sortering", "1");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Overzichten_marge", "1,5");
  platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "Lijst_printen12", "1");
  s.decimaalteken = ",";
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->Option2[0]->isChecked() || w->Option2[1]->isChecked());
  EXPECT_TRUE(w->Option1[1]->isChecked());
  EXPECT_EQ(w->Text11->text(), "1,5");
  EXPECT_TRUE(w->Check1[12]->isChecked());
  w->Check7->setChecked(true);
  w->Text4[3]->setText("2");
  w->Text5[15]->setText("x");
  w->Option3[1]->setChecked(true);
  frm->picVideoWindow->setVisible(false);
  frm->SSTab1->setCurrentIndex(2);
  w->Command8->click();
  EXPECT_FALSE(Rapport::geladen_overzichten() || s.overzicht_bezig);
  EXPECT_EQ(s.overzicht_keuze, 0);
  EXPECT_TRUE(frm->picVideoWindow->isVisibleTo(frm.get()));
  EXPECT_EQ(instelling("foto_per_blad"), "0");
  EXPECT_EQ(instelling("Lijst_lettergrootte3"), "2");
  EXPECT_EQ(instelling("Lijst_volgorde15"), "x");
  EXPECT_EQ(instelling("Lijst_printen12"), "1");
  EXPECT_EQ(instelling("Lijst_printen100"), "<geen>");
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_inspectie", "Printdatum", "<geen>"), "<geen>");

  // the customer preset
  s.dreskampbestand_aanwezig = true;
  s.decimaalteken = ".";
  w = openen();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Check1[3]->isChecked() && w->Check1_100->isChecked() && !w->Check1[2]->isChecked());
  EXPECT_EQ(w->Text4[4]->text(), "-1");
  EXPECT_EQ(w->Text5[9]->text(), "8");
  EXPECT_EQ(w->Text5_100->text(), "99");
  EXPECT_TRUE(w->Check1[12]->isChecked());  // lists 10 and 12-15 keep their saved rows
  EXPECT_EQ(w->Text9->text(), "Dreskamp rioleringsbeheer");
  EXPECT_TRUE(w->Option1[2]->isChecked() && w->Option2[1]->isChecked() && w->Check3->isChecked());
  EXPECT_EQ(instelling("Sortering"), "2");
  EXPECT_EQ(w->Text4[6]->text(), "-1");
  EXPECT_FALSE(w->Check6->isChecked());
}

TEST_F(Samenstellertest, MousePressAgainstKeyboardAndTheReportWindow) {
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  auto& u = Rapport::uitvoer();
  // the keyboard leaves numbering alone
  w->Check2->setChecked(true);
  w->Command6[12]->click();
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_EQ(Module1::state().overzicht_keuze, 12);
  ASSERT_TRUE(Rapport::geladen_rapportvenster());
  EXPECT_TRUE(Rapport::geladen_rapportvenster()->isVisible());
  // the mouse unticks it and keeps the start page
  w->Text7->setText("5");
  u.pagina_teller = 3;
  muisklik(w->Command6[0]);
  EXPECT_FALSE(w->Check2->isChecked());
  EXPECT_EQ(w->Text7->text(), "5");
  EXPECT_EQ(u.pagina_teller, 0);
  EXPECT_EQ(Module1::state().overzicht_keuze, 0);
  const std::string beschrijving = testsupport::lees_bestand(Rapport::rapportbestand("rapport.tmp"));
  EXPECT_EQ(beschrijving.substr(0, 19), "layout\r\n2,8,0,139\r\n");
  // the list shows every pipe with "Hele lijst"
  EXPECT_EQ(w->List6->selectedItems().size(), w->List6->count());
  // a batch leaves the description for itself
  Module1::state().overzicht_keuze = 99;
  Rapport::rapportvenster_sluiten();
  w->Command6[13]->click();
  EXPECT_FALSE(Rapport::geladen_rapportvenster());
  EXPECT_EQ(Module1::state().overzicht_keuze, 99);
}

// However the window is closed, by its close button or by the window manager (its close box,
// Alt+F4), the menu command opens it again, shown on the screen, as often as the crew asks.
TEST_F(Samenstellertest, OpensAgainAfterEveryClose) {
  auto& s = Module1::state();
  for (int keer = 0; keer < 2; ++keer)
    for (const bool beheerder : {true, false}) {
      SCOPED_TRACE(std::string(beheerder ? "window manager" : "close button") + " " + std::to_string(keer));
      frm_overzichten* w = openen();
      ASSERT_TRUE(w);
      ASSERT_TRUE(w->isVisible());
      ASSERT_TRUE(w->windowHandle() && w->windowHandle()->isVisible());
      const QPointer<frm_overzichten> weg(w);
      w->Check1[3]->setChecked(keer == 0);
      if (beheerder) {
        // what the window system hands the window when its frame's close box is used
        QCloseEvent sluiten;
        QCoreApplication::sendEvent(w->windowHandle(), &sluiten);
        EXPECT_TRUE(sluiten.isAccepted());
      } else {
        w->Command8->click();
      }
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_FALSE(weg);
      EXPECT_FALSE(Rapport::geladen_overzichten());
      EXPECT_FALSE(s.overzicht_bezig);
      // the choices were kept as by the close button
      EXPECT_EQ(instelling("Lijst_printen3"), keer == 0 ? "1" : "0");
    }
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible() && w->windowHandle() && w->windowHandle()->isVisible());
  EXPECT_TRUE(s.overzicht_bezig);
}

TEST_F(Samenstellertest, EmptyTreeGivesMessage58AndNoWindow) {
  frm->TreeView1->boom().GetNodeAtRow(0)->DeleteChildren();
  EXPECT_FALSE(openen());
  EXPECT_EQ(o.dialogs().teksten().back(), Module1::melding(58));
  EXPECT_FALSE(Module1::state().overzicht_bezig);
}

// The field file as the office lists it: lists 0 and 12 by street in the report window, list 0
// on paper.
TEST_F(Samenstellertest, FieldFileLocationLists) {
  auto& s = Module1::state();
  s.decimaalteken = ",";
  s.taal = 1;
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  w->Option1[1]->click();
  w->Check3->setChecked(false);
  w->Check7->setChecked(false);
  for (auto* t : w->Text4) t->setText("0");
  const char* uit = std::getenv("KAV_RAPPORTEN");
  std::set<std::string> ids;
  for (int lijst : {0, 12}) {
    w->Command6[static_cast<std::size_t>(lijst)]->click();
    const std::string b = testsupport::lees_bestand(Rapport::rapportbestand("rapport.tmp"));
    EXPECT_NE(b.find("vertruimte\r\n-----"), std::string::npos) << lijst;
    if (lijst == 0) {
      EXPECT_NE(b.find("Totale inspectielengte,^"), std::string::npos);
      const auto* wortel = frm->TreeView1->boom().GetNodeAtRow(0);
      for (int i = 0; i < wortel->Count(); ++i) {
        const std::string& c = wortel->Item(i)->Cells(1000);
        if (c.find("*RIOO") == std::string::npos) continue;
        const std::size_t p = c.find("*RIOO|") + 6;
        ids.insert(Module1::bijsnijden(c.substr(p, c.find('|', p) - p)));
      }
    }
    if (uit)
      testsupport::schrijf_bestand(std::string(uit) + "/lijst" + std::to_string(lijst) + "_224-4.tmp", b);
  }
  ASSERT_FALSE(ids.empty());
  // list 0 on paper: landscape, each pipe ID once
  w->Command6[0]->click();
  const std::string pdf = testsupport::pdf_pad(o.map(), "lijst0_224-4.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf);
  Rapport::rapportvenster().mnu_printer_Click();
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_FALSE(paginas.empty());
  std::map<std::string, int> gezien;
  for (const auto& p : paginas) {
    EXPECT_GT(p.breedte, p.hoogte);
    for (const auto& woord : p.woorden)
      if (ids.count(woord.tekst)) ++gezien[woord.tekst];
  }
  for (const auto& id : ids) EXPECT_GE(gezien[id], 1) << id;
  w->Command8->click();
  EXPECT_EQ(instelling("Sortering"), "1");
}


// The field file's summaries: every pipe has its row in lists 5, 14 and 15, list 5's classes are
// those of the file's observation table, and the coloured cells of 14 and 15 follow them through
// the shipped verdict table.
TEST_F(Samenstellertest, FieldFileSummariesAgreeWithEachOtherAndTheVerdictTable) {
  auto& s = Module1::state();
  s.taal = 1;
  Module1::waarneming_haken_installeren();
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  w->Option1[0]->click();
  w->Check3->setChecked(false);
  w->Check7->setChecked(false);
  for (auto* t : w->Text4) t->setText("0");
  std::set<std::string> ids;
  const auto* wortel = frm->TreeView1->boom().GetNodeAtRow(0);
  for (int i = 0; i < wortel->Count(); ++i) {
    const std::string& c = wortel->Item(i)->Cells(1000);
    if (c.find("*RIOO") == std::string::npos) continue;
    const std::size_t p = c.find("*RIOO|") + 6;
    ids.insert(Module1::bijsnijden(c.substr(p, c.find('|', p) - p)));
  }
  const Rapport::Oordeeltabel tabel =
      Rapport::oordeeltabel_uit_tekst(testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/waarschuwingingrijp.txt"));
  const bool stationair = Module1::bijsnijden(Module1::records().alg_waarden[4]) == "C";
  const char* uit = std::getenv("KAV_RAPPORTEN");
  std::map<std::string, std::vector<std::string>> klassen;  // list 5's cells by pipe
  for (int lijst : {5, 14, 15}) {
    w->Command6[static_cast<std::size_t>(lijst)]->click();
    const std::string beschrijving = testsupport::lees_bestand(Rapport::rapportbestand("rapport.tmp"));
    if (uit) testsupport::schrijf_bestand(std::string(uit) + "/lijst" + std::to_string(lijst) + "_224-4.tmp", beschrijving);
    std::set<std::string> gezien;
    std::size_t p = 0;
    while (p < beschrijving.size()) {
      const std::size_t e = beschrijving.find("\r\n", p);
      const std::string regel = beschrijving.substr(p, e - p);
      p = e + 2;
      std::vector<std::string> cellen;
      std::size_t c = 0;
      for (;;) {
        const std::size_t k = regel.find(',', c);
        cellen.push_back(regel.substr(c, k == std::string::npos ? std::string::npos : k - c));
        if (k == std::string::npos) break;
        c = k + 1;
      }
      if (!ids.count(cellen[0])) continue;
      gezien.insert(cellen[0]);
      ASSERT_GE(cellen.size(), 30u) << regel;
      if (lijst == 5) {
        klassen[cellen[0]] = std::vector<std::string>(cellen.begin() + 2, cellen.begin() + 30);
        continue;
      }
      const auto& k5 = klassen[cellen[0]];
      for (std::size_t i = 0; i < 28; ++i)
        EXPECT_EQ(cellen[2 + i], Rapport::matrixcel(lijst, k5[i] == "-" ? "" : k5[i], tabel, i, stationair))
            << lijst << " " << cellen[0] << " " << i;
    }
    EXPECT_EQ(gezien, ids) << lijst;
  }
  // list 5's classes are those of the field file's observation table, pipe by pipe
  std::map<std::string, Rapport::Codekolommen> verwacht;
  std::ifstream tsv(std::string(KV_FIXTURES_DIR) + "/waarnemingentabel/224-4_DWA.tsv");
  for (std::string regel; std::getline(tsv, regel);) {
    std::vector<std::string> v;
    std::stringstream ss(regel);
    for (std::string c; std::getline(ss, c, '\t');) v.push_back(c);
    if (v.size() < 5 || !ids.count(v[0])) continue;
    auto it = verwacht.try_emplace(v[0], Rapport::samenvatting_kolommen(Rapport::Samenvattingsoort::riool_nen)).first;
    Rapport::klasse_zoeken(it->second, v[4]);
  }
  for (const auto& [id, kolommen] : verwacht)
    for (std::size_t i = 0; i < kolommen.size(); ++i)
      EXPECT_EQ(klassen[id][i], Rapport::samenvattingscel(kolommen[i], false)) << id << " " << kolommen[i].code;
  // the contract data's slope tick follows into the composer
  Module1::haken().ook_hellinggrafieken(true);
  EXPECT_TRUE(w->Check4[1]->isChecked());
  w->Command8->click();
}

// The report set of the field file: one document, the lists in their order each from a new
// numbered page, the contents page last and unnumbered, pointing at each list's title.
TEST_F(Samenstellertest, FieldFileReportSetInOneDocument) {
  auto& s = Module1::state();
  s.taal = 1;
  Module1::waarneming_haken_installeren();
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  w->Option1[1]->click();
  w->Check2->setChecked(true);
  w->Text7->setText("1");
  w->Check3->setChecked(false);
  w->Check7->setChecked(false);
  for (std::size_t i = 0; i < 16; ++i) {
    w->Check1[i]->setChecked(false);
    w->Text5[i]->setText("");
    w->Text4[i]->setText("0");
  }
  const std::vector<int> lijsten = {3, 0, 12, 5, 14};
  for (std::size_t n = 0; n < lijsten.size(); ++n) {
    w->Check1[static_cast<std::size_t>(lijsten[n])]->setChecked(true);
    w->Text5[static_cast<std::size_t>(lijsten[n])]->setText(QString::number(n + 1));
  }
  w->Check1_100->setChecked(true);
  const std::string pdf = testsupport::pdf_pad(o.map(), "rapportset_224-4.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf);
  w->Command7->click();
  EXPECT_TRUE(o.dialogs().afdrukdoelen.empty());
  EXPECT_EQ(w->Text6->toPlainText(), "Klaar");
  EXPECT_TRUE(w->Command7->isEnabled() && w->Command8->isEnabled());
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_GT(paginas.size(), lijsten.size());
  // every page but the last carries its number
  for (std::size_t k = 0; k + 1 < paginas.size(); ++k)
    EXPECT_NE(paginas[k].tekst().find("- " + std::to_string(k + 1) + " -"), std::string::npos) << k + 1;
  const std::vector<std::string> inhoud = pdfregels(paginas.back());
  for (const auto& r : inhoud) EXPECT_EQ(r.find(" -"), std::string::npos) << r;
  // each entry's page holds the list's title, and the entries stand in the lists' order
  Rapport::Rapportkoppen koppen;
  const std::string kop = testsupport::lees_bestand(std::string(KV_DATA_DIR) + "/kopravik.txt");
  int vorige_pagina = 0;
  std::size_t regel = 0;
  for (int lijst : lijsten) {
    std::string kaptie;
    Module1::kaptie_opzoeken("Report", "Check1_" + std::to_string(lijst), kaptie);
    const std::string k = samengevat(utf8(kaptie));
    while (regel < inhoud.size() && inhoud[regel].compare(0, k.size(), k) != 0) ++regel;
    ASSERT_LT(regel, inhoud.size()) << k;
    const int pagina = std::atoi(inhoud[regel].c_str() + k.size());
    EXPECT_GT(pagina, vorige_pagina) << k;
    vorige_pagina = pagina;
    ASSERT_GE(pagina, 1);
    ASSERT_LT(static_cast<std::size_t>(pagina), paginas.size());
    std::string titel = "Visuele inspectie in leidingen";
    if (lijst != 3) {
      ASSERT_EQ(Rapport::rapportkop_inlezen(kop, lijst, 1, koppen), Rapport::Kopuitkomst::gelezen);
      titel = koppen.titels[static_cast<std::size_t>(lijst)][1];
    }
    const auto blad = pdfregels(paginas[static_cast<std::size_t>(pagina - 1)]);
    EXPECT_TRUE(std::any_of(blad.begin(), blad.end(), [&](const std::string& r) { return r.find(samengevat(utf8(titel))) != std::string::npos; }))
        << lijst << " " << titel << " page " << pagina;
  }
  // the file without manholes: list 11 prints nothing and keeps no entry
  auto* wortel = frm->TreeView1->boom().GetNodeAtRow(0);
  for (int i = wortel->Count() - 1; i >= 0; --i)
    if (wortel->Item(i)->Cells(1000).find("*PUT") != std::string::npos) wortel->Item(i)->Delete();
  w->Command9->click();
  for (std::size_t i = 0; i < 16; ++i) w->Check1[i]->setChecked(false);
  w->Check1[11]->setChecked(true);
  w->Text5[11]->setText("1");
  w->Check1[13]->setChecked(true);
  w->Text5[13]->setText("2");
  const std::string pdf2 = testsupport::pdf_pad(o.map(), "rapportset_zonder_putten.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf2);
  w->Command7->click();
  const std::string beschrijving = testsupport::lees_bestand(Rapport::rapportbestand("inhoud.tmp"));
  std::string k11, k13;
  Module1::kaptie_opzoeken("Report", "Check1_11", k11);
  Module1::kaptie_opzoeken("Report", "Check1_13", k13);
  EXPECT_EQ(beschrijving.find(k11), std::string::npos);
  EXPECT_NE(beschrijving.find(k13), std::string::npos);
  w->Command8->click();
}

// The customer mode waits for the contract data however its window closes, and not without a file.
TEST_F(Samenstellertest, CustomerBatchWaitsForTheContractData) {
  auto& s = Module1::state();
  s.dreskampbestand_aanwezig = true;
  std::filesystem::create_directories(std::filesystem::path(Module1::bestek_pad()).parent_path());
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Command10->isVisibleTo(w));
  for (std::size_t i = 0; i < 16; ++i) w->Check1[i]->setChecked(false);
  w->Check1_100->setChecked(false);
  const std::vector<std::function<void(frm_bestek*)>> manieren = {
      [](frm_bestek* b) { b->Command1[0]->click(); }, [](frm_bestek* b) { b->Command1[1]->click(); },
      [](frm_bestek* b) { b->close(); }};
  for (std::size_t m = 0; m < manieren.size(); ++m) {
    bool gezien = false;
    QTimer::singleShot(100, [&] {
      for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<frm_bestek*>(t); b && b->isVisible()) {
          gezien = true;
          // the batch's buttons stay off while it waits
          EXPECT_FALSE(w->Command7->isEnabled() || w->Command8->isEnabled() || w->Command6[0]->isEnabled());
          manieren[m](b);
        }
    });
    w->Text6->setPlainText("");
    w->Command7->click();
    EXPECT_TRUE(gezien) << m;
    EXPECT_EQ(w->Text6->toPlainText(), "Klaar") << m;
  }
  // no open file: message 79 and no wait
  s.huidig_inspectiebestand.clear();
  w->Command7->click();
  EXPECT_EQ(o.dialogs().teksten().back(), Module1::melding(79));
  EXPECT_EQ(w->Text6->toPlainText(), "Klaar");
  // closing the composer ends the wait, and the batch; the window closes once the batch has ended
  s.huidig_inspectiebestand = pad;
  QTimer::singleShot(100, [&] { w->close(); });
  w->Command7->click();
  const auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Rapport::geladen_overzichten() && std::chrono::steady_clock::now() < eind) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(Rapport::geladen_overzichten());
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<frm_bestek*>(t)) b->close();
}

// The composer's batch of the lists `lijsten` (by their row) of the open file, as one job through
// the print dialog, which answers what the test queued for it.
void batch_printen(frm_overzichten& w, const std::set<std::size_t>& lijsten) {
  w.Option1[1]->click();
  w.Check2->setChecked(true);
  w.Text7->setText("1");
  w.Check3->setChecked(false);
  w.Check7->setChecked(false);
  int nummer = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    const bool mee = lijsten.count(i) > 0;
    w.Check1[i]->setChecked(mee);
    w.Text5[i]->setText(mee ? QString::number(++nummer) : QString());
    w.Text4[i]->setText("0");
  }
  w.Check1_100->setChecked(true);
  w.Command7->click();
  EXPECT_EQ(w.Text6->toPlainText(), "Klaar");
}

// Every word inside the pages' border, which stands half a margin from the sheet's edge, and no
// word of a row reaching into the next one.
void binnen_rand_en_kolom(const std::vector<testsupport::PdfPagina>& paginas) {
  for (std::size_t p = 0; p < paginas.size(); ++p) {
    const double rand = paginas[p].breedte * Rapport::rapportblad().marge_procent / 100 / 2;
    const auto& w = paginas[p].woorden;
    for (std::size_t i = 0; i < w.size(); ++i) {
      EXPECT_LE(w[i].rechts, paginas[p].breedte - rand + 20) << "page " << p + 1 << ": " << w[i].tekst;
      for (std::size_t j = 0; j < w.size(); ++j) {
        const double hoog = std::min(w[i].onder, w[j].onder) - std::max(w[i].boven, w[j].boven);
        if (i == j || hoog < 0.5 * std::min(w[i].onder - w[i].boven, w[j].onder - w[j].boven)) continue;
        if (w[i].links < w[j].links) {
          EXPECT_LE(w[i].rechts, w[j].links + 10) << "page " << p + 1 << ": \"" << w[i].tekst << "\" runs into \""
                                                  << w[j].tekst << "\"";
        }
      }
    }
  }
}

// On a computer without a print queue the start finds the PDF printer, and a batch of lists goes
// through the print dialog into one PDF whose words stand at their places, inside the
// pages' border, in a readable size.
TEST_F(Samenstellertest, BatchWithoutPrinterThroughThePrintDialog) {
  testsupport::printer_zoals_bij_de_start();
  ASSERT_TRUE(Module1::state().printer_aanwezig);
  Module1::state().taal = 1;
  Module1::waarneming_haken_installeren();
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  const std::string pdf = testsupport::pdf_pad(o.map(), "lijsten_zonder_printer.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf);
  // the location lists of pipes and manholes (their widest real values), the summaries and the
  // verdict lists
  batch_printen(*w, {0, 3, 5, 12, 13, 14, 15});
  EXPECT_TRUE(o.dialogs().afdrukdoelen.empty());
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_GT(paginas.size(), 5u);
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  binnen_rand_en_kolom(paginas);
}

// The lists of pipes, of manholes and of the observations of both field files: their widest real
// values stay in their columns and inside the border.
TEST_F(Samenstellertest, WidestFieldValuesStayInTheirColumns) {
  testsupport::printer_zoals_bij_de_start();
  Module1::state().taal = 1;
  Module1::waarneming_haken_installeren();
  for (const char* bestand : {"224-4_DWA.rib", "232-2_DWA.RIB"}) {
    SCOPED_TRACE(bestand);
    if (auto* w = Rapport::geladen_overzichten()) delete w;
    pad = testsupport::kopieer_veldbestand(bestand, map);
    ASSERT_TRUE(Inspectie::bestanden_openen(frm->TreeView1->boom(), {map, bestand, {bestand}}).geopend);
    Module1::state().huidig_inspectiebestand = pad;
    frm_overzichten* w = openen();
    ASSERT_TRUE(w);
    const std::string pdf = testsupport::pdf_pad(o.map(), std::string("lijsten_124_") + bestand + ".pdf");
    o.dialogs().afdrukdoelen.push_back(pdf);
    batch_printen(*w, {1, 2, 4});
    const auto paginas = testsupport::pdf_lezen(pdf);
    ASSERT_GT(paginas.size(), 2u);
    EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
    binnen_rand_en_kolom(paginas);
  }
}

// "Alleen deze lijst" and the report window's print command: each list on its own through the
// print dialog, its words at their places, in their columns and inside the border.
TEST_F(Samenstellertest, SingleListsThroughThePrintDialog) {
  testsupport::printer_zoals_bij_de_start();
  Module1::state().taal = 1;
  Module1::waarneming_haken_installeren();
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  for (std::size_t lijst : {1u, 2u, 4u}) {
    SCOPED_TRACE(lijst);
    w->Command6[lijst]->click();
    const std::string pdf = testsupport::pdf_pad(o.map(), "lijst" + std::to_string(lijst) + "_alleen.pdf");
    o.dialogs().afdrukdoelen.push_back(pdf);
    Rapport::rapportvenster().mnu_printer_Click();
    EXPECT_TRUE(o.dialogs().afdrukdoelen.empty());
    const auto paginas = testsupport::pdf_lezen(pdf);
    ASSERT_FALSE(paginas.empty());
    EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
    binnen_rand_en_kolom(paginas);
  }
}

// List 1 printed through the print dialog in the office's Arial 10 and in "Sans Serif" of 12 and
// 14 points: a column heading that does not fit its column goes on on a second line, so that the
// four depth columns read apart: every word of their headings stands whole, none is cut to an
// ellipsis.
TEST_F(Samenstellertest, ListOnesHeadingsReadApart) {
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  s.taal = 1;
  Module1::waarneming_haken_installeren();
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  const std::vector<std::string> koppen = {"Diepte b.", "Diepte e.", "Diepte b. rel", "Diepte e. rel", "Hgte/brdte",
                                           "Buislengte", "Verbinding", "Materiaal", "Verharding"};
  std::map<std::string, int> woorden;
  for (const auto& k : koppen) {
    std::stringstream ss(k);
    for (std::string woord; ss >> woord;) ++woorden[woord];
  }
  struct Geval {
    const char* font;
    double grootte;
  };
  for (const Geval g : {Geval{"Arial", 10}, Geval{"Sans Serif", 12}, Geval{"Sans Serif", 14}}) {
    SCOPED_TRACE(std::string(g.font) + " " + std::to_string(g.grootte));
    s.fontnaam_printer = g.font;
    s.fontgrootte_printer = g.grootte;
    w->Command6[1]->click();
    const std::string pdf =
        testsupport::pdf_pad(o.map(), std::string("lijst1_koppen_") + g.font + std::to_string(static_cast<int>(g.grootte)) + ".pdf");
    o.dialogs().afdrukdoelen.push_back(pdf);
    Rapport::rapportvenster().mnu_printer_Click();
    EXPECT_TRUE(o.dialogs().afdrukdoelen.empty());
    const auto paginas = testsupport::pdf_lezen(pdf);
    ASSERT_FALSE(paginas.empty());
    const auto& pg = paginas[0];
    std::map<std::string, int> gedrukt;
    std::vector<std::string> afgebroken;
    for (const auto& wd : pg.woorden) {
      if (woorden.count(wd.tekst)) ++gedrukt[wd.tekst];
      const std::string weglating = "\u2026";
      if (wd.tekst.size() <= weglating.size() || wd.tekst.compare(wd.tekst.size() - weglating.size(), weglating.size(), weglating) != 0)
        continue;
      const std::string stam = wd.tekst.substr(0, wd.tekst.size() - weglating.size());
      for (const auto& [woord, n] : woorden)
        if (woord.compare(0, stam.size(), stam) == 0) afgebroken.push_back(wd.tekst + " of " + woord);
    }
    EXPECT_TRUE(afgebroken.empty()) << testsupport::opsomming(afgebroken) << "\n" << pg.tekst();
    for (const auto& [woord, n] : woorden) EXPECT_GE(gedrukt[woord], n) << woord << "\n" << pg.tekst();
    EXPECT_TRUE(testsupport::plaatsfouten(pg).empty()) << testsupport::opsomming(testsupport::plaatsfouten(pg));
  }
  s.fontnaam_printer = "Arial";
  s.fontgrootte_printer = 10;
}

// A computer with a print server and a PDF queue: the batch printed on the queue the print dialog
// chose has each word where the PDF file has it.
TEST_F(Samenstellertest, BatchThroughAPdfQueue) {
  testsupport::PdfWachtrij wachtrij;
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
  testsupport::printer_zoals_bij_de_start();
  Module1::state().taal = 1;
  Module1::waarneming_haken_installeren();
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  const std::set<std::size_t> lijsten = {0, 1, 13};
  const std::string pdf = testsupport::pdf_pad(o.map(), "lijsten_naast_wachtrij.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf);
  batch_printen(*w, lijsten);
  o.dialogs().afdrukprinters.push_back(testsupport::PdfWachtrij::kNaam);
  batch_printen(*w, lijsten);
  EXPECT_TRUE(o.dialogs().afdrukprinters.empty());
  // the queue's driver turns a page of this batch otherwise than its neighbours: its pages are
  // counted, the job it received is compared
  const auto verschil = testsupport::wachtrijfouten(wachtrij, pdf, false);
  EXPECT_TRUE(verschil.empty()) << testsupport::opsomming(verschil);
}

// A report window whose sheet is a page of the printer's paper: what the screen shows, in words
// that can be read back.
class Pdfvenster : public Rapport::Venster {
 public:
  explicit Pdfvenster(QPdfWriter& schrijver) : vlak(schrijver) {}
  platform::Tekenvlak& blad() override { return vlak; }
  void blad_indelen(double) override {}
  void volgende_pagina(bool) override {}
  void overlay(const QImage*, double, double, double, double) override {}
  platform::Paginavlak vlak;
};

// The first sheet of the list shown, as the report window draws it on the screen, in the printer's
// font: the screen's words in the order they were drawn.
testsupport::PdfPagina schermlijst(const std::string& pdf) {
  auto& s = Module1::state();
  const auto scherm = std::pair{s.fontnaam_scherm, s.fontgrootte_scherm};
  s.fontnaam_scherm = s.fontnaam_printer;
  s.fontgrootte_scherm = s.fontgrootte_printer;
  {
    QPdfWriter schrijver(QString::fromStdString(pdf));
    schrijver.setPageSize(QPageSize(QPageSize::A4));
    schrijver.setPageMargins(QMarginsF());
    schrijver.setResolution(1200);
    Pdfvenster venster(schrijver);
    auto& r = Rapport::rapportblad();
    r.venster_zetten(&venster);
    r.mnu_scherm_Click();
    venster.vlak.EndDoc();
    r.venster_zetten(Rapport::geladen_rapportvenster());
  }
  std::tie(s.fontnaam_scherm, s.fontgrootte_scherm) = scherm;
  const auto paginas = testsupport::pdf_lezen(pdf, true);
  return paginas.empty() ? testsupport::PdfPagina{} : paginas[0];
}

// "Alleen deze lijst" printed through the print dialog to the PDF file and to a print queue, in
// the office's printer font and in "Sans Serif": every word of the list's first sheet as the
// screen shows it stands on the printed page in the same order, whole and inside the border, in
// the job the queue received and in the PDF its driver wrote.
TEST_F(Samenstellertest, ThePrintedListHoldsTheScreensWords) {
  testsupport::PdfWachtrij wachtrij;
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  s.taal = 1;
  Module1::waarneming_haken_installeren();
  for (const char* font : {"Arial", "Sans Serif"}) {
    s.fontnaam_printer = font;
    s.fontgrootte_printer = 10;
    if (auto* w = Rapport::geladen_overzichten()) delete w;
    frm_overzichten* w = openen();
    ASSERT_TRUE(w);
    // the pipes with their dates, the observations with their descriptions
    for (const std::size_t lijst : {0u, 4u}) {
      SCOPED_TRACE(std::string(font) + " list " + std::to_string(lijst));
      w->Command6[lijst]->click();
      const std::string naam = "lijst" + std::to_string(lijst) + "_" + font;
      auto scherm = schermlijst(testsupport::pdf_pad(o.map(), naam + "_scherm.pdf"));
      ASSERT_GT(scherm.woorden.size(), 20u) << scherm.tekst();
      auto vergelijken = [&](const testsupport::PdfPagina& papier) {
        ASSERT_FALSE(papier.woorden.empty());
        const double rand = Rapport::rapportblad().marge_procent / 100 / 2;
        const testsupport::Kader kader{rand * papier.breedte, rand * papier.breedte, (1 - rand) * papier.breedte,
                                       papier.hoogte - rand * papier.breedte};
        const auto fouten = testsupport::woordverschillen(scherm, papier, kader);
        EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten) << "\nscreen: " << scherm.tekst()
                                    << "\npaper: " << papier.tekst();
      };
      // the screen's sheet is taller than a page of paper: its words are sought on the pages in
      // their order
      auto achter_elkaar = [](const std::string& pdf) {
        testsupport::PdfPagina alle;
        for (const auto& pg : testsupport::pdf_lezen(pdf, true)) {
          alle.breedte = pg.breedte;
          alle.hoogte = pg.hoogte;
          alle.woorden.insert(alle.woorden.end(), pg.woorden.begin(), pg.woorden.end());
        }
        return alle;
      };
      {
        SCOPED_TRACE("PDF file");
        const std::string pdf = testsupport::pdf_pad(o.map(), naam + "_papier.pdf");
        o.dialogs().afdrukdoelen.push_back(pdf);
        Rapport::rapportvenster().mnu_printer_Click();
        EXPECT_TRUE(o.dialogs().afdrukdoelen.empty());
        vergelijken(achter_elkaar(pdf));
      }
      if (!wachtrij.reden().empty()) continue;
      o.dialogs().afdrukprinters.push_back(testsupport::PdfWachtrij::kNaam);
      Rapport::rapportvenster().mnu_printer_Click();
      EXPECT_TRUE(o.dialogs().afdrukprinters.empty());
      const std::string uit = wachtrij.volgende_pdf();
      ASSERT_FALSE(uit.empty()) << wachtrij.logboek();
      {
        SCOPED_TRACE("received");
        vergelijken(achter_elkaar(wachtrij.ontvangen()));
      }
      {
        SCOPED_TRACE("queue's PDF");
        // The queue's driver draws a ligature of "Sans Serif" ("fi") but keeps no letters for it:
        // words with one are read from the job it received.
        const auto volledig = scherm;
        std::erase_if(scherm.woorden, [](const testsupport::PdfWoord& w) {
          return w.tekst.find("\xEF\xAC") != std::string::npos;  // U+FB00 to U+FB3F in UTF-8
        });
        vergelijken(achter_elkaar(uit));
        scherm = volledig;
      }
    }
  }
  if (!wachtrij.reden().empty()) GTEST_SKIP() << wachtrij.reden();
}

// List 6 in a batch prints the one-to-one sheets itself: its entry comes before theirs, and
// their windows go afterwards.
TEST_F(Samenstellertest, BatchWithTheOneToOneSheets) {
  Module1::state().taal = 1;
  Module1::waarneming_haken_installeren();
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  for (std::size_t i = 0; i < 16; ++i) w->Check1[i]->setChecked(false);
  w->Check1[6]->setChecked(true);
  w->Check4[0]->setChecked(false);
  w->Check1_100->setChecked(true);
  w->Check2->setChecked(true);
  w->Text7->setText("1");
  o.dialogs().afdrukdoelen.push_back(testsupport::pdf_pad(o.map(), "rapportset_1op1.pdf"));
  w->Command7->click();
  const auto r = Module1::tekstregels(testsupport::lees_bestand(Rapport::rapportbestand("inhoud.tmp")));
  std::string kaptie;
  Module1::kaptie_opzoeken("Report", "Check1_6", kaptie);
  ASSERT_GT(r.size(), 9u);
  EXPECT_EQ(r[7], Rapport::inhoudsregel(kaptie + ",,,", 1));
  EXPECT_EQ(r[8].substr(0, 1), ",");
  EXPECT_FALSE(Rapport::geladen_strengblad());
  EXPECT_EQ(w->Text6->toPlainText(), "Klaar");
}

}  // namespace

namespace {

// List 6 ticks the manhole sheet's options and prints every manhole with it.
TEST_F(Samenstellertest, List6PrintsTheManholeSheets) {
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  // a manhole selected: the pipe sheet is not loaded and the manhole sheet takes the print job
  platform::Boom& boom = frm->TreeView1->boom();
  platform::Knoop* wortel = boom.GetNodeAtRow(0);
  std::size_t putten = 0;
  for (int i = 0; i < wortel->Count(); ++i)
    if (wortel->Item(i)->Cells(1000).find("*PUT") != std::string::npos) {
      if (putten++ == 0) boom.SetSelected(wortel->Item(i)->ItemId());
    }
  ASSERT_GT(putten, 0u);
  w->Check4[0]->setChecked(true);
  w->Option2[0]->setChecked(true);
  Module1::state().decimaalteken = ",";
  const std::string pdf = testsupport::pdf_pad(o.map(), "lijst6_putten.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf);
  w->Command6[6]->click();
  frm_tekst_put* blad = Rapport::geladen_putblad();
  ASSERT_TRUE(blad);
  EXPECT_TRUE(blad->Check1[0]->isChecked());
  EXPECT_TRUE(blad->Check1[1]->isChecked());
  // two photos a sheet, as the composer's choice says
  EXPECT_EQ(platform::GetSetting("Kartodeel_EN", "frm_fotoblad", "fotos per blad"), "2");
  std::size_t koppen = 0;
  for (const auto& pg : testsupport::pdf_lezen(pdf)) koppen += pg.woord(Module1::melding(266)) != nullptr;
  EXPECT_EQ(koppen, putten);
  delete blad;
}

// With the slope graph in the program the composer's slope options stand, and list 6 hands them
// to every graph through the pipe sheet.
TEST_F(Samenstellertest, List6HandsTheSlopeOptionsToTheGraphs) {
  std::vector<Rapport::Strengrapporthaken::Helling> grafieken;
  auto& haken = Rapport::strengrapporthaken();
  haken.hellingbestand_aanwezig = [] { return true; };
  haken.hellinggrafiek_afdrukken = [&grafieken](const Rapport::Strengrapporthaken::Helling& h, bool) { grafieken.push_back(h); };
  frm_overzichten* w = openen();
  ASSERT_TRUE(w);
  for (QWidget* c : std::vector<QWidget*>{w->Check4[1], w->Check4[2], w->Option4[0], w->Option4[1], w->Check5, w->Check6})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  platform::Knoop* wortel = frm->TreeView1->boom().GetNodeAtRow(0);
  std::size_t strengen = 0;
  for (int i = 0; i < wortel->Count(); ++i)
    if (wortel->Item(i)->Cells(1000).find("*RIOO") != std::string::npos && strengen++ == 0)
      frm->TreeView1->boom().SetSelected(wortel->Item(i)->ItemId());
  w->Check4[1]->setChecked(true);
  w->Check4[2]->setChecked(true);
  w->Check6->setChecked(false);
  w->Option4[0]->setChecked(true);
  const std::string pdf = testsupport::pdf_pad(o.map(), "lijst6_hellingen.pdf");
  o.dialogs().afdrukdoelen.push_back(pdf);
  o.dialogs().afdrukdoelen.push_back(testsupport::pdf_pad(o.map(), "lijst6_putten.pdf"));
  w->Command6[6]->click();
  frm_tekst* blad = Rapport::geladen_strengblad();
  ASSERT_TRUE(blad);
  EXPECT_TRUE(blad->Check1[2]->isChecked() && blad->Check1[3]->isChecked() && blad->Option4[0]->isChecked() &&
              !blad->Check2->isChecked());
  ASSERT_EQ(grafieken.size(), strengen);
  for (const auto& g : grafieken) EXPECT_TRUE(g.vaste_schaal && !g.opschot && g.tabel);
  delete blad;
  if (auto* put = Rapport::geladen_putblad()) delete put;
}

}  // namespace

namespace {

// The narrowest and the widest of the printer fonts for a date and a number: the Windows names
// the system knows and the installed text families the font dialog offers beside them.
std::pair<std::string, std::string> smalste_en_breedste_font() {
  std::pair<std::string, std::string> uit;
  double smal = 1e9, breed = 0;
  for (const char* naam : {"Arial", "Times New Roman", "Courier New", "Verdana", "Tahoma", "MS Sans Serif",
                           "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Mono", "DejaVu Serif",
                           "URW Bookman", "URW Gothic", "Sans Serif"}) {
    QFont f(QString::fromLatin1(naam));
    f.setPixelSize(100);
    const double b = QFontMetricsF(f).horizontalAdvance(QStringLiteral("2011-10-03 40.34 22D0214"));
    if (b < smal) smal = b, uit.first = naam;
    if (b > breed) breed = b, uit.second = naam;
  }
  return uit;
}


// The lists of pipes printed in the printer fonts the settings offer, the narrowest and the
// widest of them and "Sans Serif" among them: every pipe's id, its manholes and its inspection
// date stand whole as one word each, in a readable size, in their columns and inside the border.
TEST_F(Samenstellertest, ValuesPrintWholeInTheNarrowestAndWidestFonts) {
  testsupport::printer_zoals_bij_de_start();
  auto& s = Module1::state();
  s.taal = 1;
  Module1::waarneming_haken_installeren();
  // the values of the file's pipes: id, "begin-end" and date (fields 0, 3, 5, 17)
  std::vector<std::string> ids, putten, datums;
  {
    std::ifstream in(pad, std::ios::binary);
    for (std::string regel; std::getline(in, regel);) {
      if (regel.rfind("*RIOO", 0) != 0) continue;
      const auto v = Module1::splitsen(regel, '|');
      ASSERT_GT(v.size(), 18u);
      ids.push_back(Module1::bijsnijden(v[1]));
      putten.push_back(Module1::bijsnijden(v[4]) + "-" + Module1::bijsnijden(v[6]));
      datums.push_back(Module1::bijsnijden(v[18]));
    }
  }
  ASSERT_FALSE(ids.empty());
  const auto [smal, breed] = smalste_en_breedste_font();
  for (const std::string& font : {smal, breed, std::string("Sans Serif")}) {
    SCOPED_TRACE(font);
    s.fontnaam_printer = font;
    s.fontgrootte_printer = 10;
    if (auto* w = Rapport::geladen_overzichten()) delete w;
    frm_overzichten* w = openen();
    ASSERT_TRUE(w);
    struct Lijst {
      std::size_t nummer;
      bool met_datum;
    };
    for (const Lijst l : {Lijst{0, true}, Lijst{1, false}, Lijst{2, false}}) {
      SCOPED_TRACE(l.nummer);
      w->Command6[l.nummer]->click();
      const std::string pdf = testsupport::pdf_pad(o.map(), "lijst" + std::to_string(l.nummer) + "_" + font + ".pdf");
      o.dialogs().afdrukdoelen.push_back(pdf);
      Rapport::rapportvenster().mnu_printer_Click();
      const auto paginas = testsupport::pdf_lezen(pdf);
      ASSERT_FALSE(paginas.empty());
      std::set<std::string> woorden;
      for (const auto& pg : paginas)
        for (const auto& wd : pg.woorden) woorden.insert(wd.tekst);
      for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_TRUE(woorden.count(ids[i])) << ids[i];
        EXPECT_TRUE(woorden.count(putten[i])) << putten[i];
        if (l.met_datum) {
          EXPECT_TRUE(woorden.count(datums[i])) << datums[i];
        }
      }
      // 6 points at the least
      const auto fouten = testsupport::plaatsfouten(paginas, 6 * 20);
      EXPECT_TRUE(fouten.empty()) << testsupport::opsomming(fouten);
      binnen_rand_en_kolom(paginas);
    }
  }
}

}  // namespace
