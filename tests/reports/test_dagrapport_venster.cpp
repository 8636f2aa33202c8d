/*
 * Drives the day reports through an opened inspection window and checks what they leave on screen,
 * on disk and on paper. A run blocks inside its menu action while it waits for the choice of days,
 * so the answer is put on a timer before the action is triggered. The page report writes a
 * description file and shows a report window that prints it; the tab report writes a text file and
 * ends with a message. The last test gives the report commands tree rows of the wrong kind and
 * checks that the loaded record stays as it was. Settings, records and report output are
 * program-wide state, so each test builds its own Dagvenster.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

#include "common/pdf_lezen.h"
#include "platform/cp1252.h"
#include "core/meldingen.h"
#include "core/records.h"
#include "inspection/geopend_venster.h"
#include "platform/forms/boomweergave.h"
#include "platform/printer.h"
#include "rapport_instellingen.h"
#include "reports/forms/dagrapport_opdracht.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/forms/schadeadvies.h"
#include "reports/uitvoer.h"

namespace {

// The field file opened in the inspecting function, Dutch reports, a decimal comma, the day
// reports connected.
struct Dagvenster {
  GeopendVenster v;
  // The window opens in the initialiser list because dagrapport_koppelen below needs v.frm to
  // connect the menu actions to.
  explicit Dagvenster(const std::string& mapnaam = "veld") : v("inspecteren", "224-4_DWA.rib", mapnaam) {
    lijsten_instellen();
    auto& s = Module1::state();
    s.taal = 1;
    s.decimaalteken = ",";
    s.dreskampbestand_aanwezig = false;
    Rapport::dagrapport_koppelen(v.frm);
  }
  // This body runs before member v is destroyed, so the report window closes while the inspection
  // window still exists.
  ~Dagvenster() { Rapport::rapportvenster_sluiten(); }
  QAction* item(const char* naam) { return v.frm.menu(naam); }
  // Runs a day report; `kiezen` answers the day choice while it waits.
  void draaien(const char* naam, const std::function<void()>& kiezen) {
    QAction* a = item(naam);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks
    // although no run was made.
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled()) << naam;
    // The timer has to be set before trigger(), which comes back only when the run is over. It
    // fires inside the run's own wait, and `kiezen` acts from there; planted after trigger() it
    // would come too late to answer.
    QTimer::singleShot(20, kiezen);
    a->trigger();
  }
  // Ticks entries of the panel and presses OK, after checking what shows while it waits.
  std::function<void()> kies(std::vector<int> entries) {
    // The lambda runs after kies has returned, so it holds its own copy of the entries. It also
    // holds `this`, which stays valid because draaien returns before the Dagvenster goes out of
    // scope.
    return [this, entries] {
      EXPECT_FALSE(v.frm.Picture7->isHidden());
      EXPECT_TRUE(v.frm.TreeView1->isHidden());
      EXPECT_FALSE(item("mnu_rapportage_dagrapport")->isEnabled());
      EXPECT_FALSE(item("mnu_rapportage_dagrapport_tab")->isEnabled());
      // Entries are positions in List4 counted from 0, so {0} ticks the first one.
      for (int i : entries) v.frm.List4->item(i)->setCheckState(Qt::Checked);
      v.frm.Command4->click();
    };
  }
  // Only boxes of kind "msgbox" are kept, in the order shown; a print dialog recorded in the same
  // list does not count as a message.
  std::vector<std::string> meldingen() {
    std::vector<std::string> m;
    for (const auto& g : v.o.dialogs().getoond)
      if (g.soort == "msgbox") m.push_back(g.tekst);
    return m;
  }
};

bool bevat(const std::string& tekst, const std::string& stuk) { return tekst.find(stuk) != std::string::npos; }

TEST(Dagrapportvenster, DagrapportVanHetVeldbestand) {
  Dagvenster t;
  t.draaien("mnu_rapportage_dagrapport", t.kies({0}));
  EXPECT_TRUE(t.meldingen().empty());
  EXPECT_FALSE(t.v.frm.TreeView1->isHidden());
  EXPECT_TRUE(t.item("mnu_rapportage_dagrapport")->isEnabled());
  EXPECT_TRUE(t.item("mnu_rapportage_dagrapport_tab")->isEnabled());
  // The run has ended, yet the report still counts as busy: the flag drops only after the report
  // window has printed, further down.
  EXPECT_TRUE(Rapport::uitvoer().dagrapport_bezig);
  ASSERT_NE(Rapport::geladen_rapportvenster(), nullptr);
  EXPECT_TRUE(Rapport::geladen_rapportvenster()->isVisible());
  // nothing written to the inspection file
  EXPECT_EQ(testsupport::lees_bestand(t.v.pad), t.v.voor);

  const std::string d = testsupport::lees_bestand(Rapport::rapportbestand("rapport.tmp"));
  testsupport::schrijf_bestand(testsupport::pdf_pad(t.v.o.map(), "dagrapport_224-4.tmp"), d);
  std::string a = "A", rond;
  // The pipe shape's text is taken from the program's own translation of code "A", so the lines
  // expected below follow the language that was set.
  Module1::rioolcode_vertalen(25, a, rond);
  EXPECT_TRUE(bevat(d, "\r\n2012-01-30\r\n") && bevat(d, "\r\n2012-01-31\r\n")) << d;
  EXPECT_LT(d.find("\r\n2012-01-30\r\n"), d.find("\r\n2012-01-31\r\n"));
  // The amounts must add up: 8.64 + 848.73 = 857.37 for one day, and 857.37 + 161.58 = 1018.95
  // over both days. The description keeps a decimal point although the setting is a comma.
  EXPECT_TRUE(bevat(d, "\r\n" + rond + ",315  , ,^8.64,^8.64\r\n")) << d;
  EXPECT_TRUE(bevat(d, "\r\n" + rond + ",250  , ,^848.73,^848.73\r\n")) << d;
  EXPECT_TRUE(bevat(d, ",Dagtotaal:,,^857.37,^857.37\r\n"));
  EXPECT_TRUE(bevat(d, ",Dagtotaal:,,^161.58,^161.58\r\n"));
  EXPECT_TRUE(bevat(d, "\r\nTotaal:,,,^1018.95,^1018.95\r\n"));
  EXPECT_TRUE(bevat(d, "\r\nOverzicht diameters\r\nvetuit\r\n"));
  EXPECT_TRUE(bevat(d, ",Totaal:,,^1018.95,^1018.95\r\n"));
  EXPECT_TRUE(bevat(d, "Bestand: ," + t.v.pad + "  (Opdracht: "));

  // the description on paper
  const std::string pdf = testsupport::pdf_pad(t.v.o.map(), "dagrapport_224-4.pdf");
  // The print target has to be queued before the click, since the print dialog of the test answers
  // from this list.
  t.v.o.dialogs().afdrukdoelen.push_back(pdf);
  Rapport::geladen_rapportvenster()->mnu_printer_Click();
  EXPECT_FALSE(Rapport::uitvoer().dagrapport_bezig);
  const auto paginas = testsupport::pdf_lezen(pdf);
  ASSERT_FALSE(paginas.empty());
  EXPECT_TRUE(testsupport::plaatsfouten(paginas).empty()) << testsupport::opsomming(testsupport::plaatsfouten(paginas));
  std::string tekst;
  for (const auto& p : paginas) tekst += p.tekst() + " ";
  for (const char* w : {"DAGPRODUCTIE", "2012-01-30", "857.37", "161.58", "1018.95", "848.73", "Overzicht"})
    EXPECT_TRUE(bevat(tekst, w)) << w;
  // The "^" before an amount is a mark in the description file only and must not reach the paper.
  EXPECT_FALSE(bevat(tekst, "^"));
}

// A field file in a folder whose name has letters beyond ASCII: every text that names it shows
// the folder as the file system names it, on screen, in the description and on paper.
TEST(Dagrapportvenster, EenMapMetLettersBuitenAsciiStaatErZoalsHijHeet) {
  const std::string mapnaam = "Gemeente \u00C6r\u00F8";  // UTF-8, as the file system names it
  Dagvenster t(mapnaam);
  const QString gewenst = QString::fromUtf8(t.v.pad);
  ASSERT_TRUE(gewenst.contains(QString::fromUtf8("Gemeente \u00C6r\u00F8/224-4_DWA.rib")));
  // the file opened: the tree's file row names it
  ASSERT_NE(t.v.boom().Top(0), nullptr);
  // Index (0, 0) is the top row of the tree, the same one as Top(0), read as the text the user
  // sees.
  EXPECT_EQ(t.v.frm.TreeView1->model_van_boom()->data(t.v.frm.TreeView1->model_van_boom()->index(0, 0), Qt::DisplayRole).toString(),
            gewenst);

  t.draaien("mnu_rapportage_dagrapport", t.kies({0}));
  EXPECT_TRUE(t.meldingen().empty());
  const std::string d = testsupport::lees_bestand(Rapport::rapportbestand("rapport.tmp"));
  // The description file is written in code page 1252, so the expected path is converted before
  // the bytes are compared. The PDF text further down is compared as UTF-8.
  EXPECT_TRUE(bevat(d, "Bestand: ," + platform::unicode_naar_cp1252(gewenst) + "  (Opdracht: ")) << d;
  const std::string pdf = testsupport::pdf_pad(t.v.o.map(), "dagrapport_aero.pdf");
  t.v.o.dialogs().afdrukdoelen.push_back(pdf);
  Rapport::geladen_rapportvenster()->mnu_printer_Click();
  std::string tekst;
  for (const auto& p : testsupport::pdf_lezen(pdf)) tekst += p.tekst() + " ";
  EXPECT_TRUE(bevat(tekst, "Gemeente \u00C6r\u00F8")) << tekst;
  EXPECT_TRUE(bevat(tekst, "224-4_DWA.rib")) << tekst;

  // a file there that is no inspection file is refused with its path as named
  testsupport::schrijf_bestand(t.v.map + "/werk NEN.RIB", "geen inspectiebestand\r\n");
  // The earlier messages are dropped so that the first one left is the refusal.
  t.v.o.dialogs().getoond.clear();
  // The file list was filled before this file was written; without the refresh kies would not find
  // it.
  t.v.frm.File1->Refresh();
  ASSERT_TRUE(t.v.frm.File1->kies("werk NEN.RIB"));
  t.v.frm.menu("Mnu_open_rapport")->trigger();
  const auto m = t.meldingen();
  ASSERT_FALSE(m.empty());
  EXPECT_TRUE(platform::cp1252_naar_unicode(m.front()).startsWith(QString::fromUtf8(t.v.map + "/werk NEN.RIB"))) << m.front();
}

TEST(Dagrapportvenster, TabGescheidenVanHetVeldbestand) {
  Dagvenster t;
  t.draaien("mnu_rapportage_dagrapport_tab", t.kies({0}));
  const std::string pad = Rapport::rapportbestand("Dagrapport_tab.txt");
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{"Het rapport staat op:" + pad});
  EXPECT_FALSE(t.v.frm.TreeView1->isHidden());
  const std::string tab = testsupport::lees_bestand(pad);
  testsupport::schrijf_bestand(testsupport::pdf_pad(t.v.o.map(), "Dagrapport_tab_224-4.txt"), tab);
  EXPECT_EQ(tab.substr(0, 2), "\r\n");
  EXPECT_TRUE(bevat(tab, "\r\nOPDRACHTGEVER:\tGemeente Almere\t\tDATUM:\t2012-01-30 t/m 2012-01-31\r\n")) << tab;
  EXPECT_TRUE(bevat(tab, "\r\nOPDRACHTNUMMER:\t224-4 DWA\r\n"));
  int pijpen = 0, rond = 0;
  // The break that closes one line also opens the next, so p moves on by 2 and not to e. In
  // "\r\nA\r\nB\r\n" p is 0 with e at 3 and gives "A", then p is 3 and gives "B"; the last break
  // has no successor and ends the loop.
  for (std::size_t p = 0; (p = tab.find("\r\n", p)) != std::string::npos; p += 2) {
    const std::size_t e = tab.find("\r\n", p + 2);
    if (e == std::string::npos) break;
    const std::string regel = tab.substr(p + 2, e - p - 2);
    const auto cellen = Module1::splitsen(regel, '\t');
    // A pipe row has seven cells and a filled first one. The grand total line also splits into
    // seven, but its first cell is empty, and the heading row starts with "ID".
    if (cellen.size() == 7 && !cellen[0].empty() && cellen[0] != "ID") {
      ++pijpen;
      // A round pipe shows the same width and height; rond must equal pijpen, so no pipe may fall
      // outside these two sizes.
      if (cellen[4] == "250/250" || cellen[4] == "315/315") ++rond;
    }
  }
  EXPECT_EQ(pijpen, 25);
  EXPECT_EQ(rond, 25);
  EXPECT_TRUE(bevat(tab, "\t\t\t\tTotaal generaal:\t1018,95\t1018,95\r\n"));
}

TEST(Dagrapportvenster, HetSluitenVanHetVensterBeeindigtDeKeuze) {
  Dagvenster t;
  t.draaien("mnu_rapportage_dagrapport_tab", [&t] {
    // a second start during the wait does nothing
    t.item("mnu_rapportage_dagrapport")->trigger();
    // The call goes round the disabled menu action, so the handler itself has to refuse a second
    // run.
    Rapport::mnu_rapportage_dagrapport_Click(t.v.frm);
    // Unloading the window must end the wait, or trigger() in draaien would not return.
    t.v.frm.ontladen();
  });
  EXPECT_FALSE(t.v.frm.TreeView1->isHidden());
  EXPECT_TRUE(t.meldingen().empty());
  // the file holds its opening empty line only
  EXPECT_EQ(testsupport::lees_bestand(Rapport::rapportbestand("Dagrapport_tab.txt")), "\r\n");
  EXPECT_EQ(Rapport::geladen_rapportvenster(), nullptr);
}

TEST(Dagrapportvenster, RapportageOpDeVerkeerdeRij) {
  Dagvenster t;
  // Dagvenster connects the day reports only; the pipe, manhole and damage commands need their own
  // coupling before their menu items can be used.
  Rapport::strengrapport_koppelen(t.v.frm);
  Rapport::putrapport_koppelen(t.v.frm);
  int adviezen = 0;
  // The callback only counts, which shows whether a command got past its checks.
  Rapport::schadeadvies_koppelen(t.v.frm, [&adviezen] { ++adviezen; });
  platform::Knoop* put = t.v.rij("22D0201");
  platform::Knoop* streng = t.v.rij("2200231");
  ASSERT_TRUE(put && streng);
  // Observations are read into the tree on request; before this the two rows have no child to take
  // with Item(0).
  ASSERT_TRUE(t.v.frm.lees_waarnemingen_in(put));
  ASSERT_TRUE(t.v.frm.lees_waarnemingen_in(streng));
  ASSERT_GT(put->Count(), 0);
  platform::Knoop* put_waarneming = put->Item(0);
  platform::Knoop* waarneming = streng->Item(0);
  // the command on a row (selecting it loads that row as the window does); whether the pipe
  // record stayed as the selection left it
  auto& r = Module1::records();
  auto op = [&t, &r](platform::Knoop* rij, const char* naam) {
    t.v.o.dialogs().getoond.clear();
    t.v.boom().SetSelected(rij->ItemId());
    QAction* a = t.item(naam);
    EXPECT_TRUE(a && a->isEnabled()) << naam;
    // The copy is taken after the selection, because selecting a row loads its record. Taken
    // earlier it would blame the command for that change.
    const auto voor = r.riool_waarden;
    if (a) a->trigger();
    return r.riool_waarden == voor;
  };
  const std::string verkeerd = Module1::melding(53);
  EXPECT_TRUE(op(put, "mnu_rapportage_inspectierapport"));
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{verkeerd});
  EXPECT_TRUE(op(t.v.boom().Top(0), "mnu_rapportage_inspectierapport"));
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{verkeerd});
  EXPECT_TRUE(op(put_waarneming, "mnu_rapportage_inspectierapport"));
  EXPECT_TRUE(t.meldingen().empty());
  EXPECT_EQ(Rapport::geladen_strengblad(), nullptr);
  // the manhole report likewise: a pipe row is the wrong kind, a pipe's observation shows nothing
  auto& put_rec = Module1::records().put_waarden;
  // An empty text in the pair means that no message may appear.
  for (auto [rij, melding] : {std::pair{streng, verkeerd}, std::pair{waarneming, std::string()}}) {
    t.v.o.dialogs().getoond.clear();
    t.v.boom().SetSelected(rij->ItemId());
    const auto voor = put_rec;
    t.item("mnu_rapportage_inspectierapport_put")->trigger();
    EXPECT_EQ(t.meldingen(), melding.empty() ? std::vector<std::string>{} : std::vector<std::string>{melding});
    EXPECT_EQ(put_rec, voor);
  }

  // damage advice: the standard first, then a pipe row only
  Module1::state().inspectiesysteem = 0;
  EXPECT_TRUE(op(streng, "mnu_rapportage_schadeadvies"));
  // The space at the end belongs to the text compared.
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{"Alleen toegestaan bij NBN EN 13508-2:2003 "});
  Module1::state().inspectiesysteem = 1;
  EXPECT_TRUE(op(waarneming, "mnu_rapportage_schadeadvies"));
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{"Eerst streng selecteren"});
  EXPECT_TRUE(op(put, "mnu_rapportage_schadeadvies"));
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{"Eerst streng selecteren"});
  // Three refusals so far must not have reached the callback; the pipe row that follows brings the
  // count to one.
  EXPECT_EQ(adviezen, 0);
  EXPECT_TRUE(op(streng, "mnu_rapportage_schadeadvies"));
  EXPECT_TRUE(t.meldingen().empty());
  EXPECT_EQ(adviezen, 1);

  // the pipe report of a row whose file has gone: its name in the message, no sheet
  std::filesystem::remove(t.v.pad);
  EXPECT_TRUE(op(waarneming, "mnu_rapportage_inspectierapport"));
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{Module1::melding(435) + " " + t.v.pad});
  EXPECT_EQ(Rapport::geladen_strengblad(), nullptr);
  t.v.o.dialogs().getoond.clear();
  t.v.boom().SetSelected(put_waarneming->ItemId());
  const auto put_voor = put_rec;
  t.item("mnu_rapportage_inspectierapport_put")->trigger();
  EXPECT_EQ(t.meldingen(), std::vector<std::string>{Module1::melding(435) + " " + t.v.pad});
  EXPECT_EQ(put_rec, put_voor);
}

}  // namespace
