/*
 * Carries out the choices of the hardware menu on the program state and the stored settings. Small
 * tables tie a choice or option to its menu array, its settings key and, where there is one, its
 * member of the state, so that one handler serves them all. The functions that open a menu return
 * lists of which item to mark, drawn from the state or the settings. Calls to a device run inside
 * a wrapper that is given a label, and a missing device is raised there as an error whose text
 * names the reason.
 */
#include "inspection/hardware_instellingen.h"

#include "core/getallen.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/apparaten.h"
#include "inspection/bestand_openen.h"
#include "inspection/inspectie_instellingen.h"
#include "inspection/menu_opbouw.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "platform/uitvoerder.h"

#include <cmath>

namespace Inspectie {
namespace {

using Module1::State;

// True means refused, with the box already shown; callers return at once, before they change the
// state or a setting.
bool kijkfunctie_weigeren() {
  if (!Module1::kijkfunctie()) return false;
  platform::MsgBox(Module1::schermmelding(49), platform::vbOKOnly);
  return true;
}

// The member pointer lets one handler write any of these choices. `eerste` and `laatste` only
// bound the list to mark; the number stored is not compared with them.
struct Keuzeregel {
  Apparaatkeuze keuze;
  const char* reeks;
  int eerste;
  int laatste;
  int State::*waarde;
  const char* sleutel;
};

const Keuzeregel kKeuzes[] = {
    {Apparaatkeuze::de, "mnu_instelleingen_instellen_hardware_DE_x", 0, 14, &State::de_type, "DE"},
    // this handler writes the recorder's key under its lower-case name; both name one key
    {Apparaatkeuze::videorecorder, "mnu_instelleingen_instellen_hardware_videorecorder_x", 0, 8, &State::video_type,
     "video"},
    {Apparaatkeuze::teller_op_monitor, "mnu_instelleingen_instellen_hardware_BedieningVideorecorder_teller_x", 1, 2,
     &State::video_teller_op_monitor, "video_teller_op_monitor"},
    {Apparaatkeuze::digitale_videokaart, "mnu_instelleingen_instellen_hardware_digitalevideo_X", 0, 2,
     &State::digvidkaart_type, "digvidkaart_type"},
    {Apparaatkeuze::fotokaart, "mnu_instelleingen_instellen_hardware_fotokaart_x", 0, 2, &State::fotkaart_type,
     "fotkaart_type"},
    {Apparaatkeuze::poort_de, "mnu_instelling_instellen_hardware_commports_DE_x", 0, 15, &State::de_poort, "DE_poort"},
    {Apparaatkeuze::poort_video, "mnu_instelling_instellen_hardware_commports_video_x", 0, 7, &State::video_poort,
     "Video_poort"},
};

// A choice without a row in the table falls back to the first row, the data unit, and would read
// and overwrite that setting. A new choice therefore needs its row.
const Keuzeregel& regel_van(Apparaatkeuze keuze) {
  for (const auto& r : kKeuzes)
    if (r.keuze == keuze) return r;
  return kKeuzes[0];
}

// The marked item is the value in the running state, not the one in the settings.
Vinklijst lijst_van(Apparaatkeuze keuze) {
  const auto& r = regel_van(keuze);
  return {r.reeks, r.eerste, r.laatste, Module1::state().*r.waarde};
}

// What each kind of device is called in the boxes, and the menu array of its types.
struct Soortregel {
  Apparaatsoort soort;
  int naam;  // message number of the kind's name
  const char* reeks;
};
const Soortregel kSoorten[] = {
    {Apparaatsoort::data_unit, 809, "mnu_instelleingen_instellen_hardware_DE_x"},
    {Apparaatsoort::recorder, 810, "mnu_instelleingen_instellen_hardware_videorecorder_x"},
    {Apparaatsoort::opnamekaart, 811, "mnu_instelleingen_instellen_hardware_digitalevideo_X"},
    {Apparaatsoort::fotokaart, 812, "mnu_instelleingen_instellen_hardware_fotokaart_x"},
    {Apparaatsoort::afstandteller, 813, "mnu_instelling_instellen_hardware_Alt_afstand_x"},
};
// A kind without a row would be named as the data unit, so a new kind needs one in kSoorten.
const Soortregel& soort_van(Apparaatsoort soort) {
  for (const auto& r : kSoorten)
    if (r.soort == soort) return r;
  return kSoorten[0];
}

// A menu item is found by its array name and number, as in "..._DE_x_3". When the menu has no such
// item, the bare number serves as caption, so a message can still be put together.
std::string kaptie(const std::string& reeks, int nummer) {
  const Menuregel* r = menuregel(reeks + "_" + std::to_string(nummer));
  return r ? r->kaptie : std::to_string(nummer);
}

// Whether a type number is served by a driver component of its own. The recorder "Via Vokarel"
// is the data unit of type 1; the counter "Lizzy" is the data unit's second counter.
bool heeft_component_nodig(Apparaatsoort soort, int type) {
  // Numbers outside these ranges, 0 among them, need no driver; apparaat_ontbreekt then reports
  // that nothing was chosen.
  switch (soort) {
    case Apparaatsoort::data_unit: return type >= 1 && type <= 14;
    case Apparaatsoort::recorder: return type >= 1 && type <= 8;
    case Apparaatsoort::opnamekaart:
    case Apparaatsoort::fotokaart: return type == 1 || type == 2;
    case Apparaatsoort::afstandteller: return type == 1;
  }
  return false;
}

// A type that needs no component never counts as missing, so choosing 0 brings up no message about
// a driver.
bool zonder_stuurprogramma(Apparaatsoort soort, int type) {
  if (!heeft_component_nodig(soort, type)) return false;
  // Recorder type 6 works through the data unit of type 1, so it is that driver whose presence
  // counts.
  if (soort == Apparaatsoort::recorder && type == 6) return !stuurprogramma_aanwezig(Apparaatsoort::data_unit, 1);
  return !stuurprogramma_aanwezig(soort, type);
}

}  // namespace

// Why a device has no object: nothing chosen, its driver missing, or not started.
std::string apparaat_ontbreekt(Apparaatsoort soort, int type) {
  const auto& r = soort_van(soort);
  // shown in a box: in the user's language
  const std::string naam = Module1::schermmelding(r.naam);
  // The tests go from the first cause to the last: no type that needs a driver, then a driver that
  // is not there, and what remains is a device that was not started. Data unit type 0 ends here;
  // type 3 without its driver gives message 815 followed by the name, "3" and the caption.
  if (!heeft_component_nodig(soort, type)) return Module1::schermmelding(807) + naam + Module1::schermmelding(808);
  const std::string wat = naam + Module1::schermmelding(814) + std::to_string(type) + " (" + kaptie(r.reeks, type) + ")";
  if (zonder_stuurprogramma(soort, type)) return Module1::schermmelding(815) + wat;
  return wat + Module1::schermmelding(816);
}

namespace {

// The counter on the monitor and the two ports have no driver of their own; they give no kind,
// which skips the driver check in apparaat_kiezen.
std::optional<Apparaatsoort> soort_van_keuze(Apparaatkeuze keuze) {
  switch (keuze) {
    case Apparaatkeuze::de: return Apparaatsoort::data_unit;
    case Apparaatkeuze::videorecorder: return Apparaatsoort::recorder;
    case Apparaatkeuze::digitale_videokaart: return Apparaatsoort::opnamekaart;
    case Apparaatkeuze::fotokaart: return Apparaatsoort::fotokaart;
    default: return std::nullopt;
  }
}

// Options without a member exist only in the settings and are read from there again each time the
// menu opens.
struct Optieregel {
  Optie optie;
  const char* reeks;
  const char* sleutel;
  int State::*waarde;  // nullptr: the key only
};
const Optieregel kOpties[] = {
    {Optie::integriteit, "mnu_instelleingen_instellen_hardware_integriteit_x", "Integriteit", &State::integriteit},
    {Optie::voegwijdte, "mnu_instelling_instellen_hardware_voegwijdte_X", "voegwijdte_systeem",
     &State::voegwijdte_systeem},
    {Optie::waarneming_op_digitale_foto, "mnu_instelling_instellen_hardware_Waarneming_op_digitale_foto_x",
     "waarneming_op_digitale_foto", nullptr},
    {Optie::inlaten_meten, "mnu_instelling_instellen_hardware_Waarneming_inlaten_meten_x", "waarneming_inlaten_meten",
     nullptr},
};
// As with the device choices, an option without a row would act on the first one, here
// `integriteit`.
const Optieregel& optie_van(Optie optie) {
  for (const auto& r : kOpties)
    if (r.optie == optie) return r;
  return kOpties[0];
}

const char* const kAltAfstand = "mnu_instelling_instellen_hardware_Alt_afstand_x";
const char* const kRpp = "mnu_instelling_instellen_hardware_RPP_X";

// A whole number in the print form: a blank in place of the sign of a value of zero or more.
std::string getal_met_teken(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

}  // namespace

std::string keuze_reeks(Apparaatkeuze keuze) { return regel_van(keuze).reeks; }

void apparaat_kiezen(Apparaatkeuze keuze, int nummer) {
  if (kijkfunctie_weigeren()) return;
  const auto& r = regel_van(keuze);
  // State and setting are written together, so the list marked from the state agrees with what is
  // stored.
  Module1::state().*r.waarde = nummer;
  geheel_opslaan(r.sleutel, nummer);
  // a vehicle's settings stay as its crew set them, also before its driver is installed
  if (const auto soort = soort_van_keuze(keuze); soort && zonder_stuurprogramma(*soort, nummer))
    platform::MsgBox(kaptie(r.reeks, nummer) + Module1::schermmelding(kNietGeinstalleerd));
}

std::vector<Vinklijst> instellen_hardware_openen() {
  if (kijkfunctie_weigeren()) return {};
  const auto& s = Module1::state();
  // The list of the alternative counter stands in here twice, first by its stored key and later by
  // the running value. Marked in this order, the running value comes last and decides when the two
  // differ.
  std::vector<Vinklijst> lijsten = {
      {optie_van(Optie::waarneming_op_digitale_foto).reeks, 0, 1, geheel_lezen("waarneming_op_digitale_foto")},
      {kAltAfstand, 0, 2, geheel_lezen("alt_teller_type")},
      {optie_van(Optie::inlaten_meten).reeks, 0, 1, geheel_lezen("waarneming_inlaten_meten")},
      lijst_van(Apparaatkeuze::digitale_videokaart),
      lijst_van(Apparaatkeuze::fotokaart),
      {kAltAfstand, 0, 2, s.alt_teller_type},
      lijst_van(Apparaatkeuze::de),
      lijst_van(Apparaatkeuze::videorecorder),
      lijst_van(Apparaatkeuze::teller_op_monitor),
      {optie_van(Optie::voegwijdte).reeks, 0, 1, s.voegwijdte_systeem},
      {optie_van(Optie::integriteit).reeks, 0, 1, s.integriteit},
      {kRpp, 0, 1, s.rpp_online},
  };
  // Zero means the link is on.
  if (s.rpp_online == 0) Module1::haken().frmMain_laden();
  return lijsten;
}

std::vector<Vinklijst> communicatiepoorten_openen() {
  if (kijkfunctie_weigeren()) return {};
  return {lijst_van(Apparaatkeuze::poort_de), lijst_van(Apparaatkeuze::poort_video)};
}

Vinklijst foto_openen() {
  return {"mnu_instelleingen_instellen_hardware_foto_nummering_x", 0, 4, Module1::state().fotonummering_soort};
}

// The windows of the data unit and the recorder also open in the viewer function; those of the
// capture card and the photo card are refused there.
void bediening_tonen(Bediening welke) {
  const auto& s = Module1::state();
  auto& a = apparaten();
  switch (welke) {
    case Bediening::de:
      apparaat_aanroepen("objde.settings: ", [&] {
        const auto objde = a.objde;
        // Thrown inside the wrapped call, so that a missing device is reported with the same label
        // as a failure of the driver itself.
        if (!objde) throw Apparaatfout(apparaat_ontbreekt(Apparaatsoort::data_unit, s.de_type));
        objde->settings(*objde);
      });
      return;
    case Bediening::videorecorder:
      apparaat_aanroepen("objvid.settings: ", [&] {
        const auto objvid = a.objvid;
        if (!objvid) throw Apparaatfout(apparaat_ontbreekt(Apparaatsoort::recorder, s.video_type));
        objvid->settings(*objvid);
      });
      return;
    case Bediening::digitale_videokaart:
      if (kijkfunctie_weigeren()) return;
      apparaat_aanroepen("objdigvid.settings: ", [&] {
        const auto objdigvid = a.objdigvid;
        // Both are needed: the mark that the card is present and the object itself. Either one
        // lacking gives the same error.
        if (!s.digitale_videokaart_aanwezig || !objdigvid)
          throw Apparaatfout(apparaat_ontbreekt(Apparaatsoort::opnamekaart, s.digvidkaart_type));
        objdigvid->settings();
      });
      return;
    case Bediening::fotokaart:
      if (kijkfunctie_weigeren()) return;
      apparaat_aanroepen("objfoto.settings: ", [&] {
        const auto objfoto = a.objfoto;
        if (!s.fotokaart_aanwezig || !objfoto) throw Apparaatfout(apparaat_ontbreekt(Apparaatsoort::fotokaart, s.fotkaart_type));
        objfoto->settings();
      });
      return;
  }
}

// Changes the scheme in the state and the settings only; the scheme reaches the photo folder when
// zelf_beginnummer_bepalen writes it there.
void fotonummering_zetten(int soort) {
  if (kijkfunctie_weigeren()) return;
  Module1::state().fotonummering_soort = soort;
  geheel_opslaan("foto_nummering", soort);
}

void zelf_beginnummer_bepalen() {
  // Viewing a file must not change its stored numbering.
  if (kijkfunctie_weigeren()) return;
  auto& s = Module1::state();
  if (platform::MsgBox(Module1::schermmelding(179), platform::vbOKCancel) != platform::vbOK) return;
  // The user sees the number of the next photo, while the state keeps that of the last one: a
  // stored 11 is proposed as " 12", with a blank for the sign.
  const std::string antwoord = platform::InputBox(Module1::schermmelding(178), "", getal_met_teken(s.foto_laatste_nummer + 1));
  // An empty answer does not end the handler: the current number is kept and still written to the
  // settings and the photo folder below.
  if (!antwoord.empty()) {
    const auto getal = maat_uit_tekst(antwoord);
    if (!getal || *getal < 1 || *getal > 32767) {
      platform::MsgBox(Module1::schermmelding(818));
      return;
    }
    // Back from next to last: 12 is stored as 11, and the accepted range of 1 to 32767 becomes 0
    // to 32766.
    s.foto_laatste_nummer = static_cast<int>(std::nearbyint(*getal - 1));
  }
  geheel_opslaan("foto_laatste_nummer", s.foto_laatste_nummer);
  // Without an open photo folder on disk only the setting is updated.
  if (!s.fotomap.empty() && platform::map_bestaat(s.fotomap))
    fotonummering_schrijven(s.fotomap, s.fotonummering_soort, s.foto_laatste_nummer);
}

std::string optie_reeks(Optie optie) { return optie_van(optie).reeks; }

void optie_kiezen(Optie optie, int nummer) {
  const auto& r = optie_van(optie);
  // The key is written for each option; the state follows only where the row has a member.
  geheel_opslaan(r.sleutel, nummer);
  if (r.waarde) Module1::state().*r.waarde = nummer;
}

void vrije_tekst_vragen(Vrije_tekst welke) {
  // One row holds all that differs between the questions, so the loop below can ask, check and
  // store in the same way. The checks are lambdas without captures, since only those convert to
  // the plain function pointer in `geldig`.
  struct Tekstregel {
    Vrije_tekst welke;
    const char* sectie;
    const char* sleutel;
    int vraag;  // message numbers: read on the screen alone
    const char* standaard;
    int geweigerd;
    bool (*geldig)(const std::string&);
    bool getal;  // stored as the number read, so that it reads back the same in every locale
  };
  static const Tekstregel regels[] = {
      {Vrije_tekst::laserpuntafstand, "frm_waar_data", "laserpuntafstand", 819, "30", 820,
       [](const std::string& t) {
         const auto g = maat_uit_tekst(t);
         return g && *g > 0 && *g <= 1000;
       },
       true},
      {Vrije_tekst::tekstgrootte, "frm_riool_data", "lettergrootte", 821, "8", 822,
       [](const std::string& t) {
         const auto g = maat_uit_tekst(t);
         return g && *g >= 4 && *g <= 72;
       },
       true},
      {Vrije_tekst::sneltoetsen, kSectie, "sneltoets", 823, "0", 824,
       [](const std::string& t) { return t == "0" || t == "1"; }, false},
  };
  for (const auto& r : regels) {
    if (r.welke != welke) continue;
    const std::string huidig = platform::GetSetting(kApp, r.sectie, r.sleutel, r.standaard);
    const std::string antwoord = platform::InputBox(Module1::schermmelding(r.vraag), "", huidig);
    // An empty answer leaves the stored value as it was, without a message.
    if (antwoord.empty()) return;
    if (!r.geldig(antwoord)) {
      platform::MsgBox(Module1::schermmelding(r.geweigerd));
      return;
    }
    // Reading the number again cannot come out empty here: the check of each row marked `getal`
    // has already required a readable number in this same text.
    platform::SaveSetting(kApp, r.sectie, r.sleutel, r.getal ? maat_tekst(*maat_uit_tekst(antwoord)) : antwoord);
    return;
  }
}

// The caller counts in milliseconds and the box in seconds: 2500 is proposed as two and a half,
// and an answer of 1.5 seconds comes back as 1500.
std::optional<int> standtijd_vragen(int interval) {
  const std::string antwoord = platform::InputBox(Module1::schermmelding(107), "", maat_tekst(interval / 1000.0));
  if (antwoord.empty()) return std::nullopt;
  const auto seconden = maat_uit_tekst(antwoord);
  // Text that is not a number becomes -1 and so lands in the same refusal as a negative time. The
  // limit of 65535 is tested on the rounded value, before the conversion to int.
  const double ms = seconden ? std::nearbyint(*seconden * 1000) : -1;
  if (ms < 0 || ms > 65535) {
    platform::MsgBox(Module1::schermmelding(825) + maat_tekst(65.535) + ".");
    return std::nullopt;
  }
  const int nieuw = static_cast<int>(ms);
  geheel_opslaan("standtijd_waarneming", nieuw);
  return nieuw;
}

void rpp_online_kiezen(int nummer) {
  Module1::state().rpp_online = nummer;
  geheel_opslaan("RPP_online", nummer);
  if (nummer == 0) Module1::haken().frmMain_laden();
}

void afstandteller_starten() {
  auto& a = apparaten();
  // The factory itself may be unset; the counter then stays null, and the call below turns that
  // into the report of a missing driver.
  a.alt_teller = fabrieken().afstandteller ? fabrieken().afstandteller(1) : nullptr;
  apparaat_aanroepen("alt_teller.teller_starten: ", [&] {
    if (!a.alt_teller) throw Apparaatfout(apparaat_ontbreekt(Apparaatsoort::afstandteller, 1));
    int n0 = 0, n1 = 0, n2 = -1, n3 = 0;
    a.alt_teller->teller_starten(n0, n1, n2, n3);
  });
}

void alternatieve_afstandmeter_kiezen(int nummer) {
  // the counter object is replaced: one that a device call is using waits for it to return
  if (platform::uitstellen_tijdens_apparaatgebruik([nummer] { alternatieve_afstandmeter_kiezen(nummer); })) return;
  // When the change is postponed, the whole handler runs again later; until then neither the
  // setting nor the state has changed.
  auto& s = Module1::state();
  geheel_opslaan("alt_teller_type", nummer);
  s.alt_teller_type = nummer;
  s.afstand_correctie = 0;
  // The former counter is let go for every choice, so with 0 and 2 no outside counter remains.
  // Only 1 creates a new one.
  apparaten().alt_teller = nullptr;
  if (nummer == 1) afstandteller_starten();
}

void pulsen_per_meter_vragen() {
  auto& s = Module1::state();
  // The stored value is read afresh for the proposal. The limit comes before the conversion
  // because turning a double outside the range of int into an int is undefined; such a value
  // leaves the count in the state as it was.
  const double opgeslagen = maat_lezen("pulsen_meter");
  if (std::fabs(opgeslagen) < 2147483647.0) s.pulsen_meter = static_cast<int>(std::nearbyint(opgeslagen));
  const std::string antwoord =
      platform::InputBox(Module1::schermmelding(194), Module1::schermmelding(195), std::to_string(s.pulsen_meter));
  if (antwoord.empty()) return;
  // the number typed, or none: never the leading digits of a longer text
  const auto gelezen = maat_uit_tekst(antwoord);
  const double getal = gelezen.value_or(0);
  // The limits apply to the rounded count: 0.6 becomes 1 and passes, 0.4 becomes 0 and is refused.
  const double geheel = std::nearbyint(getal);
  if (!gelezen || geheel < 1 || geheel > 32767) {
    // a pulse count that rounds to 0 would divide the distance by zero
    platform::MsgBox(Module1::schermmelding(826));
    return;
  }
  // The setting keeps the number as typed and the state its rounded form: 99.6 is stored as 99.6
  // and used as 100. Opening the question again rounds the stored value the same way.
  maat_opslaan("pulsen_meter", getal);
  s.pulsen_meter = static_cast<int>(geheel);
}

}  // namespace Inspectie
