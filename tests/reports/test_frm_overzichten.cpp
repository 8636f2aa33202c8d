#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>

#include "common/kapties_controle.h"
#include "common/pdf_lezen.h"
#include "common/testsupport.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "core/tekst.h"
#include "core/records.h"
#include "observation/waarneming_haken.h"
#include "reports/lijst.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "platform/settings.h"
#include "rapport_instellingen.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/uitvoer.h"

namespace {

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
  EXPECT_EQ(w->Check1[14]->text(), QStringLiteral("Ingrijp- en waarschuwingsmaatstaf profiel_a"));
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
  // the rows of later lists show disabled, the list never made too
  for (int i : {3, 4, 7, 8, 9}) EXPECT_FALSE(w->Command6[static_cast<std::size_t>(i)]->isEnabled()) << i;
  for (int i : {0, 1, 2, 5, 6, 10, 11, 12, 13, 14, 15}) EXPECT_TRUE(w->Command6[static_cast<std::size_t>(i)]->isEnabled()) << i;
  EXPECT_FALSE(w->Command7->isEnabled());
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

}  // namespace
