/*
 * Drives the pipe exchange through an open window, by menu triggers and timer ticks instead of
 * direct calls to the reading and writing functions. The menu writes beheer.rsc first and the test
 * then adds inhoud.txt, because reading back needs both files. The result is judged by the tree,
 * the current tab, the window title and the beeps.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QTimer>

#include <string>

#include "core/bestand_lezen.h"
#include "core/mappen.h"
#include "inspection/geopend_venster.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/forms/boomweergave.h"
#include "reports/beheeruitwisseling.h"
#include "reports/forms/beheerkoppeling.h"

namespace {

// The items reach their commands from the window's menus and timer: the pipes out and back in.
TEST(Beheerkoppelingvenster, MenuAndTimerRunTheExchange) {
  GeopendVenster v("kavorint");
  Rapport::beheerkoppeling_koppelen(v.frm);
  for (const char* naam : {"mnu_bremolt_deze_naar_bremolt", "mnu_bremolt_Alle_geselecteerden_naar_Bremolt",
                           "mnu_bremolt_hele_lijst_naar_Bremolt", "mnu_bremolt_lees_bremolt_uit", "mnu_info_uitwisseling",
                           "mnu_rapportnaam_maak_inspectietekening", "mnu_rapportnaam_inspectietekening"})
    EXPECT_TRUE(v.frm.menu_gekoppeld(naam)) << naam;

  // Value 3 separates the two names in a beheer.rsc line with a space, where 2 would use '|'.
  Inspectie::geheel_opslaan("Beheersysteem", 3);
  std::string gebruikers;
  Beheer_Module1::gebruikersmap_bepalen(gebruikers);
  platform::map_maken(gebruikers);
  v.frm.menu("mnu_bremolt_hele_lijst_naar_Bremolt")->trigger();
  const std::string rsc = Rapport::beheerbestand_pad();
  ASSERT_TRUE(platform::bestand_bestaat(rsc));

  std::string index;
  Module1::regels_doorlopen(v.voor, [&](int64_t pos, std::string_view r) {
    // Only pipe lines enter the index; each field, the full line included, is followed by a tab.
    if (r.starts_with("*RIOO")) index += v.pad + "\t" + std::to_string(pos) + "\tStad\t" + std::string(r) + "\t\r\n";
  });
  testsupport::schrijf_bestand(gebruikers + "inhoud.txt", index);

  // A tick reads what the writer has just written: the tree holds the file's 25 pipes.
  QMetaObject::invokeMethod(v.frm.Timer_lees_beheer, "timeout");
  platform::Knoop* w = v.boom().Top(0);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Text, "Kavorint");
  EXPECT_EQ(w->Count(), 25);
  EXPECT_EQ(v.frm.huidige_tab(), 2);
  EXPECT_EQ(v.frm.window()->windowTitle().toStdString(), "mnu_bremolt_lees_bremolt_uit");
  EXPECT_GE(v.o.dialogs().piepjes, 1);
  // The next tick leaves it; the menu reads again.
  const int id = w->Item(0)->ItemId();
  QMetaObject::invokeMethod(v.frm.Timer_lees_beheer, "timeout");
  // A rebuilt tree gives its rows new ids, so an equal id proves the row was left alone; text and
  // count would match either way.
  EXPECT_EQ(v.boom().Top(0)->Item(0)->ItemId(), id);
  v.frm.menu("mnu_bremolt_lees_bremolt_uit")->trigger();
  EXPECT_NE(v.boom().Top(0)->Item(0)->ItemId(), id);
  EXPECT_EQ(v.boom().Top(0)->Count(), 25);
}

}  // namespace
