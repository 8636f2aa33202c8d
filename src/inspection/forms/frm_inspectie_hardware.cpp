// The submenu "Instellen hardware": every item wired to its handler, and the check marks set
// whenever one of its menus opens.
#include "inspection/forms/frm_inspectie.h"

#include "inspection/hardware_instellingen.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

// Wires the hardware submenu by menu name and keeps its check marks in step with the settings.
// Numbered menu arrays go through one helper that passes the item's number to the handler, while
// single items come from a table of name and action. Three aboutToShow handlers fetch the current
// values from Inspectie each time a menu opens and hand them to menu_aanvinken. The joint width
// and RPP items also move their mark at the click itself.
void Frm_inspectie::hardware_koppelen() {
  using namespace Inspectie;
  // every element of a menu array, with its number
  auto reeks = [this](const std::string& naam, std::function<void(int)> opdracht) {
    // Tries the suffixes _0 to _15 and skips numbers without a menu item, so arrays may be shorter
    // or have gaps. An element numbered 16 or higher would stay unwired without any message.
    for (int i = 0; i <= 15; ++i)
      if (menu(naam + "_" + std::to_string(i))) menu_koppelen(naam + "_" + std::to_string(i), [opdracht, i] { opdracht(i); });
  };
  for (auto keuze : {Apparaatkeuze::de, Apparaatkeuze::videorecorder, Apparaatkeuze::teller_op_monitor,
                     Apparaatkeuze::digitale_videokaart, Apparaatkeuze::fotokaart, Apparaatkeuze::poort_de,
                     Apparaatkeuze::poort_video})
    reeks(keuze_reeks(keuze), [keuze](int i) { apparaat_kiezen(keuze, i); });
  for (auto optie : {Optie::integriteit, Optie::waarneming_op_digitale_foto, Optie::inlaten_meten})
    reeks(optie_reeks(optie), [optie](int i) { optie_kiezen(optie, i); });
  // Kept out of the loop above because this choice also moves its own mark, within items 0 and 1.
  reeks(optie_reeks(Optie::voegwijdte), [this](int i) {
    optie_kiezen(Optie::voegwijdte, i);
    menu_aanvinken(optie_reeks(Optie::voegwijdte), i, 0, 1);
  });
  reeks("mnu_instelling_instellen_hardware_RPP_X", [this](int i) {
    rpp_online_kiezen(i);
    menu_aanvinken("mnu_instelling_instellen_hardware_RPP_X", i, 0, 1);
    // Only item 0 enables Mnu_streng_RPP. Form_Load applies the same rule to the stored
    // rpp_online, so change both together.
    menu_inschakelen("Mnu_streng_RPP", i == 0);
  });
  reeks("mnu_instelling_instellen_hardware_Alt_afstand_x", alternatieve_afstandmeter_kiezen);
  reeks("mnu_instelleingen_instellen_hardware_foto_nummering_x", fotonummering_zetten);

  const std::pair<const char*, std::function<void()>> items[] = {
      {"mnu_instelleingen_instellen_hardware_BedieningDE", [] { bediening_tonen(Bediening::de); }},
      {"mnu_instelleingen_instellen_hardware_BedieningVideorecorder", [] { bediening_tonen(Bediening::videorecorder); }},
      {"mnu_instelleingen_instellen_hardware_digitalevideo_bediening",
       [] { bediening_tonen(Bediening::digitale_videokaart); }},
      {"mnu_instelleingen_instellen_hardware_foto_fotokaart_bediening", [] { bediening_tonen(Bediening::fotokaart); }},
      {"mnu_instelleingen_instellen_hardware_zelf_nummering", zelf_beginnummer_bepalen},
      {"mnu_instelling_instellen_hardware_voegwijdte_instellingen_wijdtepuntje",
       [] { vrije_tekst_vragen(Vrije_tekst::laserpuntafstand); }},
      {"mnu_instelling_instellen_hardware_Diversen_tekstgrootte", [] { vrije_tekst_vragen(Vrije_tekst::tekstgrootte); }},
      {"mnu_instelling_instellen_hardware_Diversen_sneltoetsen", [] { vrije_tekst_vragen(Vrije_tekst::sneltoetsen); }},
      {"mnu_instelling_instellen_hardware_Waarneming_standtijd",
       [this] {
         // The dialog starts from the timer's present interval, and an empty answer leaves it
         // unchanged. The timer itself holds the setting: Form_Unload reads the interval back to
         // save it.
         if (const auto ms = standtijd_vragen(Waarneming_poetsen->interval())) Waarneming_poetsen->setInterval(*ms);
       }},
      {"mnu_instelling_instellen_hardware_Alt_afstand_pulsen", pulsen_per_meter_vragen},
  };
  for (const auto& [naam, opdracht] : items) menu_koppelen(naam, opdracht);

  // aboutToShow fires before the menu appears, so the marks are already right when the user sees
  // them.
  connect(submenu("mnu_instelling_instellen_hardware"), &QMenu::aboutToShow, this,
          &Frm_inspectie::mnu_instelling_instellen_hardware_Click);
  connect(submenu("mnu_instelling_instellen_hardware_commports"), &QMenu::aboutToShow, this,
          &Frm_inspectie::mnu_instelling_instellen_hardware_commports_Click);
  connect(submenu("mnu_instelleingen_instellen_hardware_foto"), &QMenu::aboutToShow, this,
          &Frm_inspectie::mnu_instelleingen_instellen_hardware_foto_Click);
}

void Frm_inspectie::mnu_instelling_instellen_hardware_Click() {
  // Each entry carries an array name, the chosen value and the first and last item number.
  for (const auto& l : Inspectie::instellen_hardware_openen()) menu_aanvinken(l.reeks, l.waarde, l.eerste, l.laatste);
}

void Frm_inspectie::mnu_instelling_instellen_hardware_commports_Click() {
  for (const auto& l : Inspectie::communicatiepoorten_openen()) menu_aanvinken(l.reeks, l.waarde, l.eerste, l.laatste);
}

void Frm_inspectie::mnu_instelleingen_instellen_hardware_foto_Click() {
  const auto l = Inspectie::foto_openen();
  menu_aanvinken(l.reeks, l.waarde, l.eerste, l.laatste);
}
