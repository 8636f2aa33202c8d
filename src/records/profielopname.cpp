/*
 * Makes and controls the film of one pipe. A start checks the port, the name and the user's
 * answer, takes the overlay off the picture, settles the folder, removes an older film and then
 * asks the capture card to record. Pause, resume and stop call that card later, and stop also puts
 * overlay items back. Both devices are fetched from the shared Module1 state at the moment of use,
 * and the recording picture is passed to a hook that may be unset.
 */
#include "records/profielopname.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/meldingen.h"
#include "core/apparaten.h"
#include "core/de_koppeling.h"
#include "core/haken.h"
#include "core/klantprofiel.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schrijffout.h"

namespace records {

namespace {

using DeLid = void (platform::de_stuurprogramma::*)();

// The data unit's overlay items one by one; a type without a member passes it over.
void de_reeks(std::initializer_list<DeLid> leden) {
  const auto objde = Module1::apparaten().objde;
  if (!objde) return;
  for (DeLid lid : leden) {
    // Handlers are tried in order, so the one for Schrijffout must stay before the general one: it
    // ends the series, while the general one goes on with the next item.
    try {
      ((*objde).*lid)();
    } catch (const platform::Schrijffout& e) {
      // a command the unit did not take fails as a failed read does; the rest would fail alike
      Module1::schrijffout_tonen("objde: ", e.what(), true);
      return;
    } catch (const std::exception&) {
      // a unit without this member shows its picture as it is
    }
  }
}

void plaatje(const std::string& naam, bool picture4) {
  if (const auto& h = Module1::haken().opname_plaatje) h(naam, picture4);
}

}  // namespace

std::string profielfilm_naam(int knop, const std::string& id) {
  return Module1::bijsnijden(id) + (knop == 0 ? "_prof.mpg" : "_prof_calib.mpg");
}

bool profielknoppen_aan() {
  if (!Module1::klantprofiel::profielknoppen_voertuig1()) return true;
  const auto& s = Module1::state();
  return s.digitale_videokaart_aanwezig && Module1::bijsnijden(s.bus_nummer) == "1";
}

bool profielopname_starten(int knop, const std::string& id) {
  auto& s = Module1::state();
  if (!s.de_poort_open) return false;
  const std::string naam = profielfilm_naam(knop, id);
  // The suffix keeps the name from being empty even for a blank id, so the id needs a test of its
  // own.
  if (Module1::bijsnijden(id).empty() || !platform::veilige_bestandsnaam(naam)) {
    platform::MsgBox(Module1::schermmelding(595) + naam);
    return false;
  }
  if (platform::MsgBox(Module1::schermmelding(kProfielVraag), platform::vbYesNo | platform::vbDefaultButton2) != platform::vbYes) return false;
  de_reeks({&platform::de_stuurprogramma::schermwissen, &platform::de_stuurprogramma::foto_uit,
            &platform::de_stuurprogramma::datum_uit, &platform::de_stuurprogramma::tijd_uit,
            &platform::de_stuurprogramma::dig_tilt_uit, &platform::de_stuurprogramma::kijkrichtingdisplay_uit,
            &platform::de_stuurprogramma::automatisch_EEx_temp_logo_uit});
  // Falls back to a folder named after the inspection file without its last four characters:
  // "werk.abc" gives "werk". The shared videomap changes only when that folder could be made.
  if (!platform::map_bestaat(s.videomap)) {
    std::string map = s.huidig_inspectiebestand;
    if (map.size() > 4) map.resize(map.size() - 4);
    if (platform::map_maken(map)) s.videomap = map;
  }
  const std::string pad = platform::pad_samenvoegen(s.videomap, naam);
  // The search ignores case, so the film found may be spelled differently from `naam`; the delete
  // therefore uses the found path, not `pad`.
  if (const auto bestaand = platform::zoek_zonder_hoofdletters(s.videomap, naam)) {
    // The old film goes only when the user agrees.
    if (platform::MsgBox(naam + Module1::schermmelding(738), platform::vbYesNo) != platform::vbYes) return false;
    std::error_code fout;
    std::filesystem::remove(*bestaand, fout);
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  bool gestart = false;
  try {
    // A missing card is thrown as an error so that it ends like a failing one: message 739 with
    // the reason, and `gestart` stays false.
    const auto kaart = Module1::apparaten().objdigvid;
    if (!kaart) throw Module1::Apparaatfout("Object variable or With block variable not set");
    std::string film = pad;
    gestart = kaart->OpnameStarten(film);
  } catch (const std::exception& e) {
    platform::MsgBox(Module1::schermmelding(739) + e.what());
  }
  plaatje(gestart ? "dcrood" : "dcwit", true);
  // Runs after a failed start too, because the old film may already have been removed by then.
  platform::Maplijsten::vergeten();
  return gestart;
}

void profielopname_knop(int knop) {
  using K = platform::opname_stuurprogramma;
  // The row number is the button number, so the rows must stay in the order pause, resume, stop.
  static const struct {
    const char* label;
    void (K::*lid)();
    const char* plaatje;
  } knoppen[] = {{"objdigvid.OpnamePauze: ", &K::OpnamePauze, "dcgeel"},
                 {"objdigvid.OpnameDoorgaan: ", &K::OpnameDoorgaan, "dcrood"},
                 {"objdigvid.OpnameStoppen: ", &K::OpnameStoppen, "dcwit"}};
  if (knop < 0 || knop > 2) return;
  const auto& k = knoppen[knop];
  Module1::apparaat_aanroepen(k.label, [&] {
    const auto kaart = Module1::apparaten().objdigvid;
    if (!kaart) throw Module1::Apparaatfout("Object variable or With block variable not set");
    ((*kaart).*k.lid)();
  });
  plaatje(k.plaatje, false);
  if (knop == 2)
    de_reeks({&platform::de_stuurprogramma::datum_aan, &platform::de_stuurprogramma::tijd_aan,
              &platform::de_stuurprogramma::dig_tilt_aan, &platform::de_stuurprogramma::kijkrichtingdisplay_aan,
              &platform::de_stuurprogramma::automatisch_EEx_temp_logo_aan});
}

}  // namespace records
