/*
 * Drives the report sheet window through its menu clicks: a report description is written, a
 * window is made, and the description is then previewed sheet by sheet or printed to a PDF.
 * Preview and print keep state outside the window, reached through rapportblad() for layout and
 * position and uitvoer() for the output target, so the tests read many results there. The
 * description has to be in place before the click that starts a run, and a print target has to be
 * queued before mnu_printer_Click.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <filesystem>

#include "common/kapties_controle.h"
#include "common/testsupport.h"
#include "rapport_instellingen.h"
#include "core/apparaten.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "platform/folders.h"
#include "platform/forms/tekenbox.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "platform/settings.h"
#include "platform/stuurprogrammas.h"
#include "reports/forms/frm_rapportblad.h"
#include "reports/rapportblad.h"
#include "reports/uitvoer.h"

using namespace Rapport;

namespace {

// The environment is a member, so it exists before SetUp applies the report settings and outlives
// the windows that the test bodies make as locals.
class Rapportvenstertest : public ::testing::Test {
 protected:
  void SetUp() override { rapport_instellen(); }
  void beschrijving(const std::string& inhoud) { beschrijving_schrijven(inhoud); }
  // Pages through the preview to its end; the number of sheets, or -1 when it does not end.
  int doorbladeren(frm_rapportblad& w) {
    w.mnu_scherm_Click();
    int bladen = 1;
    while (w.volgendepagina->isEnabled()) {
      if (++bladen > 400) return -1;
      const auto voor = rapportblad().vervolg_positie;
      w.volgendepagina_Click();
      // The position must grow as long as another sheet is offered, or the same sheet could come
      // back for ever; on the last sheet the button is off and the position is not compared. The
      // limit of 400 ends a run that does advance but finds no end.
      if (w.volgendepagina->isEnabled() && rapportblad().vervolg_positie <= voor) return -1;
    }
    return bladen;
  }

  testsupport::Omgeving o;
};

// A window that tries the commands again while the page furniture lets events run.
class Ongeduldig : public frm_rapportblad {
 public:
  // Calls the click handler directly, so a disabled menu does not stop it and the handler itself
  // has to turn the second run down. The flag stays set once either menu was seen enabled.
  void gebeurtenissen() override {
    menus_aan = menus_aan || mnu_scherm->isEnabled() || mnu_printer->isEnabled();
    mnu_scherm_Click();
    ++keer;
  }
  bool menus_aan = false;
  int keer = 0;
};


TEST_F(Rapportvenstertest, OpstartVanHetVenster) {
  // Stored with a decimal comma before the window is made; the 3,5 has to arrive as 7, twice the
  // stored number.
  platform::SaveSetting(Module1::kApp, "frm_inspectie", "Overzichten_marge", "3,5");
  {
    frm_rapportblad w;
    EXPECT_DOUBLE_EQ(rapportblad().marge_procent, 7);
    EXPECT_EQ(w.Picture1->width(), twips_naar_pixels(platform::printer().Width()));
    w.show();  // the page's view takes its place as the window shows
    QApplication::processEvents();
    EXPECT_EQ(w.Picture1->mapTo(w.centralWidget(), QPoint(0, 0)).x(), w.VScroll1->width());
    EXPECT_FALSE(w.volgendepagina->isEnabled());
    EXPECT_EQ(w.HScroll1->maximum(), 100);
    // The bar counts in percent of the page width: 50 of 100 shifts the page left by half its
    // width.
    w.HScroll1->setValue(50);
    EXPECT_EQ(w.Picture1->x(), -w.Picture1->width() / 2);
    const auto k = testsupport::kapties_controleren(&w, "Report", std::string(KV_DATA_DIR) + "/kaptions.txt");
    EXPECT_TRUE(k.sectie_gevonden);
    // The message part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(k.zonder_rij.empty()) << k.zonder_rij.front();
    EXPECT_TRUE(k.onvolledig.empty());
  }
  // Unloading takes the renderer's state with it.
  EXPECT_DOUBLE_EQ(rapportblad().marge_procent, 5);
  // Has to be cleared before the window is made: the width is checked straight after construction,
  // and without a printer it is 12000 twips.
  Module1::state().printer_aanwezig = false;
  frm_rapportblad w;
  EXPECT_EQ(w.Picture1->width(), twips_naar_pixels(12000));
}

TEST_F(Rapportvenstertest, VoorbeeldBladertTotHetEinde) {
  beschrijving(testsupport::lees_bestand(std::string(KV_FIXTURES_DIR) + "/rapport/beschrijving.tmp"));
  frm_rapportblad w;
  const int bladen = doorbladeren(w);
  EXPECT_GT(bladen, 2);
  EXPECT_FALSE(w.volgendepagina->isEnabled());
  // The first sheet again, from the start.
  w.mnu_scherm_Click();
  EXPECT_TRUE(w.volgendepagina->isEnabled());
  EXPECT_EQ(uitvoer().uitvoer_object, &w.blad());
  // Printing after a full sheet prints the whole description and ends the paging.
  const std::string pdf = o.map() + "/na_voorbeeld.pdf";
  o.dialogs().afdrukdoelen.push_back(pdf);
  w.mnu_printer_Click();
  EXPECT_FALSE(w.volgendepagina->isEnabled());
  EXPECT_GT(platform::printer().paginas(), 2);
}

TEST_F(Rapportvenstertest, EenReuzenletterBladertToch) {
  beschrijving("layout\r\n1,2000,0,139\r\nhoofd2\r\nTitel\r\na\r\nb\r\nc\r\nd\r\n");
  frm_rapportblad w;
  // A result above 1 shows two things: the description needed more than one sheet, and each step
  // moved the position on, as doorbladeren gives -1 otherwise.
  EXPECT_GT(doorbladeren(w), 1);
  EXPECT_FALSE(w.volgendepagina->isEnabled());
}

TEST_F(Rapportvenstertest, GeenTweedeRunTijdensEenRun) {
  beschrijving("layout\r\n1,8,0,139\r\nformkop\r\nTitel\r\nregel\r\n");
  uitvoer().pagina_teller = 1;
  Ongeduldig w;
  o.dialogs().afdrukdoelen.push_back(o.map() + "/run.pdf");
  w.mnu_printer_Click();
  // Without this the check on the menus would also pass if the hook were not called at all.
  EXPECT_GT(w.keer, 0);
  EXPECT_FALSE(w.menus_aan);
  // The preview tried in the middle of the run must leave the target of the running print alone.
  EXPECT_EQ(uitvoer().uitvoer_naar, "printer");
  EXPECT_TRUE(w.mnu_scherm->isEnabled());
  EXPECT_TRUE(w.mnu_printer->isEnabled());
}

TEST_F(Rapportvenstertest, VoorbeeldZonderRapport) {
  frm_rapportblad w;
  w.mnu_scherm_Click();
  EXPECT_FALSE(w.volgendepagina->isEnabled());
  // With no description written, the user is told on the sheet itself and not in a dialog.
  EXPECT_TRUE(o.dialogs().getoond.empty());
  EXPECT_GT(w.blad().CurrentY, 0);  // the text stands on the sheet
}

TEST_F(Rapportvenstertest, SlechteInvoerBreektNiets) {
  std::string lang(100000, 'x');
  std::string breed;
  for (int i = 0; i < 70; ++i) breed += "1e300,";
  // The length 5 keeps the zero byte and what follows it; without it that piece would be just the
  // letter a.
  const std::string inhoud = std::string("layout\r1\rfont\r5000\rfont\r-100\rkolommen\r") + breed + "\r" + lang + "\r" +
                             std::string("a\0b,c", 5) + "\rlijn,,,\r1e300\rhlijn\rfoto\r1,0.2\rkolomtekst\r" + breed +
                             "\rvertruimte\rkolommen\r20,,30\r,,,\r^,^.5,^1234567.8\r255\tx,\t,\r" +
                             std::string("\x80\xe9\xff", 3) + "\rhoofd";
  beschrijving(inhoud);
  frm_rapportblad w;
  const int bladen = doorbladeren(w);
  EXPECT_GT(bladen, 0);
  auto& r = rapportblad();
  EXPECT_EQ(r.aantal_kolommen, 3);
  EXPECT_EQ(r.kolom_breedtes[2], 0);
  EXPECT_EQ(r.kolom_breedtes[3], 30);
  EXPECT_EQ(r.kolom_breedtes[50], 1e300);  // kept from the earlier line, whose 51st on were ignored
  // The sizes out of range left the sheet's font as it was.
  EXPECT_LE(w.blad().FontSize(), 2160);
  EXPECT_GE(w.blad().FontSize(), 1);
  // The same on paper.
  o.dialogs().afdrukdoelen.push_back(o.map() + "/slecht.pdf");
  w.mnu_printer_Click();
  EXPECT_TRUE(std::filesystem::exists(o.map() + "/slecht.pdf"));
}

// Notes each preview switch in a vector that it points to but does not own, so the vector has to
// live as long as the card is used.
struct Fotokaart : platform::fotokaart_stuurprogramma {
  std::vector<std::string>* log;
  explicit Fotokaart(std::vector<std::string>* l) : log(l) {}
  void Preview(bool& aan) override { log->push_back(aan ? "aan" : "uit"); }
  void settings() override {}
};

TEST_F(Rapportvenstertest, FotokaartEnScannerbeeldWijken) {
  std::vector<std::string> log;
  auto& s = Module1::state();
  Module1::apparaten().objfoto = std::make_shared<Fotokaart>(&log);
  // No card: load and unload leave it alone.
  { frm_rapportblad w; }
  EXPECT_TRUE(log.empty());
  s.fotokaart_aanwezig = true;
  s.foto_preview_aan = true;
  // The two hooks below read and set this local; it starts as true so that activating the window
  // has something to hide.
  bool scanner = true;
  std::vector<bool> gezet;
  auto& h = Module1::haken();
  h.rpp_view_zichtbaar = [&] { return scanner; };
  h.rpp_view_zetten = [&](bool z) {
    scanner = z;
    gezet.push_back(z);
  };
  {
    frm_rapportblad w;
    EXPECT_EQ(log, (std::vector<std::string>{"uit"}));
    QEvent aan(QEvent::WindowActivate);
    // sendEvent delivers within the call, so activation is tested without showing the window or
    // giving it focus.
    QCoreApplication::sendEvent(&w, &aan);
    QEvent uit(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&w, &uit);
  }
  // Read after the window's block, so that what unloading does to the card is in the log too.
  EXPECT_EQ(log, (std::vector<std::string>{"uit", "aan"}));
  EXPECT_EQ(gezet, (std::vector<bool>{false, true}));
}

}  // namespace
