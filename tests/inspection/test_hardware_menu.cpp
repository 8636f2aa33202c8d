/*
 * Drives the hardware menu of the inspection form as a user would and checks that its items reach
 * the settings functions. A MenuVenster prepares the environment and the messages and must exist
 * before the form is built. Clicks go through klik, and a menu is opened by emitting its
 * aboutToShow signal, after which gevinkt reads the marks. Results are looked up in the store, in
 * Module1::state(), in the photo folder's file and in the list of dialogs.
 */
#include <gtest/gtest.h>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "inspection/hardware_instellingen.h"
#include "inspection/menu_opbouw.h"
#include "platform/settings.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <filesystem>

using platform::vbOK;

namespace {

// The device name goes in front, as in "Tolm" followed by this text. The caller makes that name a
// std::string first, since two char pointers cannot be added.
const char* const kMenuNietGeinstalleerd =
    ": het stuurprogramma van dit apparaat is niet ge\xEFnstalleerd; de keuze is bewaard.";

struct MenuVenster {
  testsupport::Omgeving o;
  MenuVenster() {
    testsupport::schrijf_bestand(o.pad("prog/meldingen.txt"),
                                 testsupport::met_programmameldingen(
                                     "49\tNiet in de kijkfunctie\r\n107\tStandtijd\r\n178\tNummer\r\n179\tZeker?\r\n"
                                     "194\tPulsen\r\n195\tTitel pulsen\r\n"));
    Module1::meldingen_laden();
    Module1::state().programmafunctie = "inspecteren";
  }
  std::string lees(const std::string& k) { return platform::GetSetting("Kartodeel_EN", "frm_inspectie", k, "<leeg>"); }
  std::vector<std::string> teksten() { return o.dialogs().teksten(); }
};

// ASSERT macros need a function that returns void, and a failure leaves only this helper, not the
// calling test. The enabled check matters because triggering a disabled QAction does nothing,
// which would look like a handler without effect.
void klik(Frm_inspectie& frm, const std::string& naam) {
  QAction* a = frm.menu(naam);
  ASSERT_NE(a, nullptr) << naam;
  ASSERT_TRUE(a->isEnabled()) << naam;
  a->trigger();
}

// The items of a menu array that carry the check mark.
std::vector<std::string> gevinkt(Frm_inspectie& frm, const std::string& reeks) {
  std::vector<std::string> uit;
  // Runs to 15, the last item of the data unit's port list. Shorter arrays, and those without an
  // item 0, are handled by skipping names for which no action is found.
  for (int i = 0; i <= 15; ++i)
    if (QAction* a = frm.menu(reeks + "_" + std::to_string(i)); a && a->isChecked()) uit.push_back(std::to_string(i));
  return uit;
}

}  // namespace

TEST(HardwareMenu, EveryItemIsConnected) {
  MenuVenster v;
  Frm_inspectie frm;
  int items = 0;
  for (const auto& r : Inspectie::menu_opbouw()) {
    // under "Instellen hardware" at any depth
    bool eronder = false;
    // Climbs from the item to its parents until the hardware menu turns up or no parent is found,
    // so items in nested submenus count too. The hardware menu itself does not match and is
    // checked separately below.
    for (const auto* m = &r; m && !eronder; m = Inspectie::menuregel(m->ouder))
      eronder = m->ouder == "mnu_instelling_instellen_hardware";
    if (!eronder) continue;
    ++items;
    EXPECT_TRUE(frm.menu(r.naam)->isEnabled()) << r.naam;
  }
  // Guards against a loop that passes because it found no item at all.
  EXPECT_GT(items, 0);
  EXPECT_TRUE(frm.menu("mnu_instelling_instellen_hardware")->isEnabled());
}

TEST(HardwareMenu, AChoiceIsStoredAndMarkedWhenTheMenuOpens) {
  MenuVenster v;
  Frm_inspectie frm;
  auto& s = Module1::state();
  const std::string de = "mnu_instelleingen_instellen_hardware_DE_x";
  s.de_type = 13;
  // No menu is shown on screen, so the signal that refreshes the marks is sent by hand.
  Q_EMIT frm.submenu("mnu_instelling_instellen_hardware")->aboutToShow();
  EXPECT_EQ(gevinkt(frm, de), std::vector<std::string>{"13"});

  klik(frm, de + "_4");  // "Tolm", whose driver is not installed
  EXPECT_EQ(v.lees("DE"), "4");
  EXPECT_EQ(s.de_type, 4);
  EXPECT_EQ(v.teksten(), std::vector<std::string>{std::string("Tolm") + kMenuNietGeinstalleerd});
  Q_EMIT frm.submenu("mnu_instelling_instellen_hardware")->aboutToShow();
  EXPECT_EQ(gevinkt(frm, de), std::vector<std::string>{"4"});

  const std::string poort = "mnu_instelling_instellen_hardware_commports_DE_x";
  klik(frm, poort + "_3");
  klik(frm, "mnu_instelling_instellen_hardware_commports_video_x_7");
  Q_EMIT frm.submenu("mnu_instelling_instellen_hardware_commports")->aboutToShow();
  EXPECT_EQ(v.lees("DE_poort"), "3");
  EXPECT_EQ(gevinkt(frm, poort), std::vector<std::string>{"3"});
  EXPECT_EQ(gevinkt(frm, "mnu_instelling_instellen_hardware_commports_video_x"), std::vector<std::string>{"7"});
  // Still the one notice about the data unit: choosing a port adds no box.
  EXPECT_EQ(v.teksten().size(), 1u);

  // the viewer function: message 49 and nothing changes
  s.programmafunctie = "kavorint";
  klik(frm, de + "_2");
  klik(frm, poort + "_5");
  EXPECT_EQ(v.lees("DE"), "4");
  EXPECT_EQ(v.lees("DE_poort"), "3");
  EXPECT_EQ(s.de_type, 4);
  EXPECT_EQ(v.teksten(), (std::vector<std::string>{std::string("Tolm") + kMenuNietGeinstalleerd,
                                                    "Niet in de kijkfunctie", "Niet in de kijkfunctie"}));
}

TEST(HardwareMenu, OwnStartNumberWritesTheFileOfThePhotoFolder) {
  MenuVenster v;
  Frm_inspectie frm;
  auto& s = Module1::state();
  s.fotomap = v.o.pad("foto");
  std::filesystem::create_directories(s.fotomap);
  s.fotonummering_soort = 3;
  s.foto_laatste_nummer = 20;
  // The first queue answers the confirmation, the second the number box. Typing 1 makes 0 the last
  // number used.
  v.o.dialogs().antwoorden = {vbOK};
  v.o.dialogs().invoer = {"1"};
  klik(frm, "mnu_instelleingen_instellen_hardware_zelf_nummering");
  EXPECT_EQ(v.lees("foto_laatste_nummer"), "0");
  // Both fields are overwritten so that only reading the file can bring back scheme 3 and number
  // 0.
  s.foto_laatste_nummer = 20;
  s.fotonummering_soort = 0;
  Inspectie::fotonummering_lezen(s.fotomap);
  EXPECT_EQ(s.fotonummering_soort, 3);
  EXPECT_EQ(s.foto_laatste_nummer, 0);

  s.programmafunctie = "kavorint";
  const std::string cfg = testsupport::lees_bestand(v.o.pad("foto/fotonum.cfg"));
  klik(frm, "mnu_instelleingen_instellen_hardware_zelf_nummering");
  EXPECT_EQ(v.teksten().back(), "Niet in de kijkfunctie");
  EXPECT_EQ(v.lees("foto_laatste_nummer"), "0");
  EXPECT_EQ(testsupport::lees_bestand(v.o.pad("foto/fotonum.cfg")), cfg);

  s.fotonummering_soort = 2;
  Q_EMIT frm.submenu("mnu_instelleingen_instellen_hardware_foto")->aboutToShow();
  EXPECT_EQ(gevinkt(frm, "mnu_instelleingen_instellen_hardware_foto_nummering_x"), std::vector<std::string>{"2"});
}

TEST(HardwareMenu, PulsesAndDisplayTime) {
  MenuVenster v;
  Frm_inspectie frm;
  // The answers are used in this order by the four clicks. 0.3 is refused and leaves the key
  // absent, 250 is kept, 2.5 seconds becomes 2500 ms, and 70 seconds would be 70000 ms, above the
  // limit of 65535, so the timer keeps 2500.
  v.o.dialogs().invoer = {"0.3", "250", "2.5", "70"};
  klik(frm, "mnu_instelling_instellen_hardware_Alt_afstand_pulsen");
  EXPECT_EQ(v.lees("pulsen_meter"), "<leeg>");
  klik(frm, "mnu_instelling_instellen_hardware_Alt_afstand_pulsen");
  EXPECT_EQ(v.lees("pulsen_meter"), "250");
  EXPECT_EQ(Module1::state().pulsen_meter, 250);
  klik(frm, "mnu_instelling_instellen_hardware_Waarneming_standtijd");
  EXPECT_EQ(frm.Waarneming_poetsen->interval(), 2500);
  klik(frm, "mnu_instelling_instellen_hardware_Waarneming_standtijd");
  EXPECT_EQ(frm.Waarneming_poetsen->interval(), 2500);
  EXPECT_EQ(v.lees("standtijd_waarneming"), "2500");
  // one refusal each
  EXPECT_EQ(v.o.dialogs().getoond.size(), 6u);
}

TEST(HardwareMenu, ScannerLinkEnablesItsRecordingOnlyOnceItIsBuilt) {
  MenuVenster v;
  Frm_inspectie frm;
  const std::string rpp = "mnu_instelling_instellen_hardware_RPP_X";
  // Item 0 switches the link on. The form then asks for the recording menu, but that stays
  // disabled until an item under it has a handler.
  klik(frm, rpp + "_0");
  EXPECT_EQ(v.lees("RPP_online"), "0");
  EXPECT_EQ(gevinkt(frm, rpp), std::vector<std::string>{"0"});
  EXPECT_TRUE(frm.menu_gevraagd("Mnu_streng_RPP"));
  EXPECT_FALSE(frm.menu("Mnu_streng_RPP")->isEnabled());  // nothing under it is built yet

  // Connecting an empty handler is enough to enable the parent at once, because the link is
  // already on. After that the parent follows the choice: item 1 disables it and item 0 enables it
  // again.
  frm.menu_koppelen("Mnu_streng_RPP_Menu", [] {});
  EXPECT_TRUE(frm.menu("Mnu_streng_RPP")->isEnabled());
  klik(frm, rpp + "_1");
  EXPECT_EQ(v.lees("RPP_online"), "1");
  EXPECT_FALSE(frm.menu("Mnu_streng_RPP")->isEnabled());
  EXPECT_EQ(gevinkt(frm, rpp), std::vector<std::string>{"1"});
  klik(frm, rpp + "_0");
  EXPECT_TRUE(frm.menu("Mnu_streng_RPP")->isEnabled());
}
