// The overlay texts of an inspection against the simulated Tolm_SV unit, with the real component:
// a layout stored through the layout window, the block of a selected pipe, an observation text
// and the block again after the display time.
#include <gtest/gtest.h>

#include "core/apparaten.h"
#include "core/haken.h"
#include "core/records.h"
#include "geopend_venster.h"
#include "tolm_sv_aansluiten.h"
#include "inspection/forms/frm_de_algemeen.h"
#include "inspection/werkfunctie.h"

#include "platform/componenten.h"
#include "platform/printers.h"
#include "platform/settings.h"
#include "sim/tolm/tolm_in_proces.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

namespace {

// The unit is declared before the window, so the window is destroyed first and never outlives the
// unit.
struct OverlaySim {
  sim::TolmInProces eenheid{12.34, false};
  GeopendVenster v;

  OverlaySim() {
    // The unit is connected first because vanallesladen opens the port.
    tolm_sv_aansluiten(eenheid);
    auto& s = Module1::state();
    v.o.dialogs().antwoorden = {platform::vbOK, platform::vbOK, platform::vbOK};
    Inspectie::vanallesladen();
    EXPECT_TRUE(s.de_poort_open);
  }
  ~OverlaySim() {
    // The devices are let go here, while unit and window both still exist: members are destroyed
    // only after this body.
    Module1::apparaten_reset();
    platform::componentenmap_instellen({});
    platform::printers_instellen(nullptr);
  }
  std::map<int, std::string> scherm() { return eenheid.scherm(); }
  bool wacht_op(int rij, int kolom, const std::string& tekst) { return scherm_wacht_op(eenheid, rij, kolom, tekst); }
};

// Column comes before row here, the reverse of wacht_op: post(f, 0, "1", "5") is awaited below as
// wacht_op(5, 1, ...).
void post(Frm_DE_algemeen& f, int item, const char* kolom, const char* rij) {
  f.Check1[item]->setChecked(true);
  f.Text1[item]->setText(QString::fromLatin1(kolom));
  f.Text2[item]->setText(QString::fromLatin1(rij));
}

}  // namespace

TEST(OverlaySimulator, APipesBlockAnObservationTextAndTheBlockAgainAfterTheDisplayTime) {
  OverlaySim o;
  auto& s = Module1::state();
  {
    Module1::state().de_layout = "Algemeen";
    // The form is gone before a pipe is selected, so the texts awaited below don't depend on an
    // open layout window.
    Frm_DE_algemeen f;
    f.Form_Load();
    post(f, 0, "1", "5");
    post(f, 3, "1", "6");
    post(f, 5, "20", "6");
    post(f, 67, "1", "7");
    post(f, 64, "1", "9");
    f.Text3->setText("Rioolbedrijf");
    f.Command1_Click(0);
  }
  platform::Knoop* pijp = o.v.rij("2200231");
  ASSERT_NE(pijp, nullptr);
  o.v.boom().SetSelected(pijp->ItemId());
  EXPECT_TRUE(o.wacht_op(5, 1, "ID: 2200231"));
  EXPECT_TRUE(o.wacht_op(6, 1, "22D0212 ->"));
  EXPECT_TRUE(o.wacht_op(7, 1, "Rioolbedrijf"));

  // an observation of the pipe, shown again from the observation menu
  ASSERT_GT(pijp->Count(), 0);
  o.v.boom().SetSelected(pijp->Item(0)->ItemId());
  // The remark is set only in the loaded record, after the row is selected; the text awaited on
  // row 9 carries it.
  Module1::records().waar_opmerking = "Wortels in voeg";
  // Shortens the display time to 300 ms before the menu item starts the timer.
  o.v.frm.Waarneming_poetsen->setInterval(300);
  o.v.frm.menu_inschakelen("mnu_waarneming_Waarneming_op_scherm", true);
  o.v.frm.menu("mnu_waarneming_Waarneming_op_scherm")->trigger();
  EXPECT_TRUE(o.wacht_op(9, 2, "Opm.: Wortels in voeg"));
  EXPECT_EQ(o.v.frm.Text3->text(), "Rioolbedrijf");
  EXPECT_TRUE(o.v.frm.Waarneming_poetsen->isActive());

  // after the display time the screen is cleared and the block stands there again
  const auto wissen = o.eenheid.aantal("< 02 88");
  const auto einde = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The timer can only fire while events are processed; the ten-second limit turns a timer that
  // never stops into a failed check instead of a hang.
  while (o.v.frm.Waarneming_poetsen->isActive() && std::chrono::steady_clock::now() < einde) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(o.v.frm.Waarneming_poetsen->isActive());
  EXPECT_GT(o.eenheid.aantal("< 02 88"), wissen);
  EXPECT_TRUE(o.wacht_op(5, 1, "ID: 2200231"));
  // Row 9 must be there and blank: a row missing from the map would give an empty string, not
  // fifty spaces.
  EXPECT_EQ(o.scherm()[9], std::string(50, ' '));
  // The observation is still the selected row, yet the data last shown is the pipe's.
  EXPECT_EQ(s.laatste_de_gegevens, pijp->Cells(1000));
}

TEST(OverlaySimulator, TheMenuItemRefusesInTheViewerFunction) {
  GeopendVenster v("kavorint");
  // A disabled action ignores trigger(), so it is enabled by hand to let the refusal itself run.
  v.frm.menu_inschakelen("mnu_waarneming_Waarneming_op_scherm", true);
  v.frm.menu("mnu_waarneming_Waarneming_op_scherm")->trigger();
  EXPECT_EQ(v.o.dialogs().teksten().back(), Module1::melding(49));
  EXPECT_FALSE(v.frm.Waarneming_poetsen->isActive());
}
