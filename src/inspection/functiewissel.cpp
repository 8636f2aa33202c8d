/*
 * Decides whether a settings switch may go on, stores the choice and tells the caller the outcome.
 * Choices go to settings keys; some also change the shared state at once, while a language waits
 * for a restart. Work that belongs to windows runs through hooks that may be unset, so each is
 * tested before its call.
 */
#include "inspection/functiewissel.h"

#include "core/codetabel.h"
#include "core/haken.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tabellen.h"
#include "inspection/bestandsbeheer.h"
#include "inspection/inspectie_instellingen.h"
#include "platform/bestandsbrowser.h"
#include "platform/dialogs.h"
#include "platform/folders.h"

namespace Inspectie {

namespace {
// Told instead of the restart question while a recording or an entry runs.
constexpr int kTaalBijVolgendeStart = 420;
constexpr int kTaalHerstarten = 138;
constexpr int kNormAlleenEersteTab = 199;
}  // namespace

bool opname_bezig(const std::string& digvid_icoon, const std::string& recorder_icoon) {
  return digvid_icoon != kDigvidIcoonRust || recorder_icoon != kRecorderIcoonRust;
}

bool functiewissel_toegestaan(const std::string& digvid_icoon, const std::string& recorder_icoon, bool invoer_loopt) {
  if (!opname_bezig(digvid_icoon, recorder_icoon) && !Module1::state().waarneming_invoer_bezig && !invoer_loopt)
    return true;
  platform::MsgBox(Module1::schermmelding(kStopEerstOpname), platform::vbOKOnly);
  return false;
}

bool programma_op_cd() { return platform::schijf_gegevens(platform::programmamap()).type == platform::schijf_cdrom; }

// Three things override the current root: exam mode while inspecting, a filled root key for the
// function, and a current root that is empty or gone.
std::string functie_wortel(const std::string& programmafunctie, const std::string& huidige_wortel) {
  const auto& s = Module1::state();
  const bool examen = s.examenmodus && programmafunctie == "inspecteren";
  const bool eigen_wortel = !tekst_lezen(programmafunctie == "kavorint" ? kRootfolderKavorint : kRootfolderInspecteren).empty();
  if (!examen && !eigen_wortel && !huidige_wortel.empty() && platform::map_bestaat(huidige_wortel))
    return huidige_wortel;
  return bestandslijst_map(startmap_kiezen(programmafunctie, examen, examen ? examenmap() : std::string(), {}).wortel);
}

std::string functie_lijstmap(const std::string& wortel, const std::string& huidige_wortel,
                             const std::string& huidige_map) {
  const std::string w = platform::zonder_scheidingsteken(wortel), m = platform::zonder_scheidingsteken(huidige_map);
  if (w.empty() || w != platform::zonder_scheidingsteken(huidige_wortel) || m.empty()) return wortel;
  // The separator is added before comparing, so with root "/werk/a" the folder "/werk/a/b" counts
  // as inside and "/werk/ab" does not. A root of just "/" gets no second one, since "//" would not
  // match a folder such as "/werk".
  const bool binnen = m == w || m.rfind(w == "/" ? w : w + "/", 0) == 0;
  return binnen && platform::map_bestaat(m) ? m : wortel;
}

bool inspectiesysteem_kiezen(int systeem, int tab) {
  auto& s = Module1::state();
  // Checked before anything is stored, so a refusal leaves the old standard fully in force.
  if (tab != 0) {
    platform::MsgBox(Module1::schermmelding(kNormAlleenEersteTab), platform::vbOKOnly);
    return false;
  }
  s.inspectiesysteem = systeem;
  geheel_opslaan("inspectie_systeem", systeem);
  // Only the Belgian standard numbers photos by the Belgian contract scheme; a Dutch client keeps
  // the scheme the crew chose.
  if (systeem == 1) {
    s.fotonummering_soort = 4;
    geheel_opslaan("foto_nummering", 4);
  }
  // The observation window is built for one standard; it is built again when it next opens.
  if (Module1::haken().waarneming_venster_ontladen) Module1::haken().waarneming_venster_ontladen();
  // Neither call takes the standard as an argument, so the state must already hold the new one
  // here.
  Module1::rapportlengtes_laden();
  Module1::codetabel_bijwerken();
  return true;
}

bool taal_kiezen(Taalsoort soort, int item, bool opname_of_invoer_bezig) {
  const auto& s = Module1::state();
  const bool rapport = soort == Taalsoort::rapport;
  // Stored before the checks, so a choice that returns false is still kept.
  geheel_opslaan(rapport ? "Taal" : "Taal_inspectie", item);
  // Items count from 0 and languages from 1: item 2 while language 3 is in force changes nothing,
  // so no question follows.
  if (item + 1 == (rapport ? s.taal : s.taal_inspectie)) return false;
  if (opname_of_invoer_bezig) {
    platform::MsgBox(Module1::schermmelding(kTaalBijVolgendeStart), platform::vbOKOnly);
    return false;
  }
  return platform::MsgBox(Module1::schermmelding(kTaalHerstarten), platform::vbYesNo + platform::vbQuestion) ==
         platform::vbYes;
}

bool geen_schrijfbewerkingen_vragen() {
  const char* const sleutel = "Geen schrijfbewerkingen sufbestand";
  const int antwoord = platform::MsgBox(Module1::schermmelding(kSchrijvenVraag), platform::vbYesNoCancel + platform::vbDefaultButton1);
  // The key means "no writing" while the question asks about writing, so Yes stores false. Cancel
  // matches neither branch.
  if (antwoord == platform::vbYes) waarheid_opslaan(sleutel, false);
  else if (antwoord == platform::vbNo) waarheid_opslaan(sleutel, true);
  auto& s = Module1::state();
  // Read back rather than derived from the answer, so after Cancel the state takes the value
  // already stored.
  s.geen_schrijfbewerkingen = waarheid_lezen(sleutel);
  return s.geen_schrijfbewerkingen;
}

int digitale_videos_spelen() { return geheel_lezen("digitale_videos_spelen"); }

void digitale_videos_spelen_kiezen(int item) {
  geheel_opslaan("digitale_videos_spelen", item);
  // The key is written first, so the new choice is in place when the hook runs.
  if (Module1::haken().LaadFilmpje) Module1::haken().LaadFilmpje();
}

void rpp_view_kiezen(int item) {
  Module1::state().rpp_online_view = item;
  geheel_opslaan("RPP_online_view", item);
}

}  // namespace Inspectie
