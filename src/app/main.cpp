// Kavorint_EN: the program of the inspection crews and the office.
#include "core/apparaten.h"
#include "core/bestand_lezen.h"
#include "core/forms/mdiform1.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "opstartmeting.h"
#include "exchange/forms/sufxml.h"
#include "exchange/frm_xml.h"
#include "exchange/frm_xml_lees_in.h"
#include "inspection/forms/frm_inspectie.h"
#include "lifetime/forms/frm_restlevensduur.h"
#include "platform/eindesignalen.h"
#include "platform/fonts.h"
#include "platform/geheugen.h"
#include "reports/forms/dagrapport_opdracht.h"
#include "reports/forms/frm_overzichten.h"
#include "reports/forms/schade_actie.h"
#include "reports/forms/schadeadvies.h"
#include "reports/forms/frm_maatregel_bepalen.h"
#include "reports/forms/frm_tekst.h"
#include "reports/forms/frm_tekst_put.h"
#include "reports/forms/gbi_menu.h"
#include "reports/forms/beheerkoppeling.h"
#include "scanner/forms/rpp_vensters.h"
#include "reports/strengrapport.h"
#include "reports/uitvoer.h"
#include "search/forms/frm_indexeren.h"
#include "slope/forms/frm_helling.h"
#include "slope/forms/opname_vensters.h"
#include "platform/forms/qt_printers.h"
#include "platform/forms/qt_dialogs.h"
#include "platform/forms/schermpassing.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  platform::geheugen_inrichten();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kavorint_EN"));
  platform::lettertypen_koppelen();
  platform::qt_printers_installeren();
  platform::dialogs_instellen(std::make_unique<platform::QtDialogs>());
  platform::vensters_binnen_scherm_houden();
  Module1::data_unit_componenten_installeren();
  Module1::opname_componenten_installeren();
  exchange::xml_export_aansluiten();
  exchange::xml_import_aansluiten();

  // The command line as one text, as the system reads it: an exam option or a start folder.
  std::string opdrachtregel;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) opdrachtregel += ' ';
    opdrachtregel += argv[i];
  }

  // The converter between SUF-RIB and RIBX on its own: its window is the program's window.
  if (Module1::is_ribxoptie(opdrachtregel)) {
    Module1::talen_laden();
    SUFXML omzetter;
    omzetter.show();
    return QApplication::exec();
  }

  // The windows above the inspection window connect their items to its menu.
  MDIForm1 venster([] {
    auto* inspectie = new Frm_inspectie;
    Restlevensduur::menu_koppelen(*inspectie);
    Zoeken::zoekmenu_koppelen(*inspectie);
    Rapport::strengrapport_koppelen(*inspectie);
    Rapport::putrapport_koppelen(*inspectie);
    slope::menu_koppelen(*inspectie);
    slope::opname_koppelen(*inspectie);
    Scanner::rpp_menu_koppelen(*inspectie);
    // The pipe report prints the slope graph after each pipe through its hook.
    auto& haken = Rapport::strengrapporthaken();
    haken.hellingbestand_aanwezig = [] { return slope::hellingbestand_aanwezig(); };
    haken.hellinggrafiek_afdrukken = [inspectie](const Rapport::Strengrapporthaken::Helling& h, bool eerste) {
      slope::hellinggrafiek_afdrukken(*inspectie, h.opschot, h.vaste_schaal, eerste, h.tabel);
    };
    haken.hellingviewer_tonen = [inspectie] { slope::tonen(*inspectie); };
    Rapport::overzichten_koppelen(*inspectie);
    // Pages printed into a report's job (the slope graphs) get its footer and contents entries.
    Rapport::paginahaken_installeren();
    Rapport::schade_actie_koppelen(*inspectie);
    // "Advies m.b.t. schade" runs the pipe popup's repair advice once its own checks pass.
    Rapport::schadeadvies_koppelen(*inspectie, [inspectie] { Rapport::mnu_streng_kavorint_raparatie_advies_Click(*inspectie); });
    Rapport::dagrapport_koppelen(*inspectie);
    Rapport::gbi_koppelen(*inspectie);
    Rapport::maatregel_bepalen_koppelen(*inspectie);
    Rapport::beheerkoppeling_koppelen(*inspectie);
    return inspectie;
  });
  // the measurements of the start, when the environment asks for one
  Opstartmeting meting;
  // The system's request to end (a shutdown, the end of the session) closes the main window as
  // the crew closes it, also while a question of the start waits. A long action under way stops at
  // its next safe point first, and the program ends after it (platform/lange_actie.h).
  platform::bij_eindesignaal([&venster] { venster.close(); });
  if (!venster.laden(opdrachtregel)) return 1;
  if (Module1::state().afsluiten_bezig) return 0;
  venster.show();
  meting.hoofdvenster_klaar(&venster);
  // Once the window stands: the first opening of a file then finds the memory of its rows ready
  // (made beside the window, which answers meanwhile).
  QTimer::singleShot(0, [] { platform::heap_klaarzetten(Module1::kOpeningsheap, false); });
  return QApplication::exec();
}
