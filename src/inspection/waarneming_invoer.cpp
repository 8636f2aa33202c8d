/*
 * Opens the observation window on the selected tree row and keeps the tree on that row while the
 * entry lasts. The edit command parses the row's line into the shared records, works out its code,
 * notes which live timers run, stops them and takes a still before it shows the window. The busy
 * flag it sets last makes a later double click only restore the selection. Effects on the
 * inspection window go through the callbacks in `venster`, which are tested for presence before
 * they are called.
 */
#include "inspection/waarneming_invoer.h"

#include <QElapsedTimer>

#include <chrono>
#include <thread>

#include "core/apparaten.h"
#include "core/codetabel.h"
#include "core/haken.h"
#include "core/mappen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "inspection/boom_bediening.h"
#include "inspection/knoop_selecteren.h"
#include "inspection/knoopsoort.h"
#include "platform/boom.h"
#include "platform/dialogs.h"

namespace Inspectie {

namespace {

bool is_waarneming(const platform::Knoop& node) {
  const Knoopsoort soort = knoopsoort(node);
  return soort == Knoopsoort::waarneming || soort == Knoopsoort::herstelde_waarneming;
}

// The monotonic clock of a program run.
int64_t programmaklok() {
  // The clock starts at the first call, so its milliseconds only have meaning as differences
  // between two readings.
  static QElapsedTimer klok = [] {
    QElapsedTimer k;
    k.start();
    return k;
  }();
  return klok.elapsed();
}

}  // namespace

std::string waarnemingscode_van(const platform::Knoop& node) {
  const std::string& tekst = node.Text;
  // "12.50 : BCD" has 11 characters and gives "BCD"; "12.50 : B" has 9, so the kind of the parent
  // row decides the letter.
  if (tekst.size() > 10) {
    const auto dubbelepunt = tekst.find(':');
    return Module1::bijsnijden(dubbelepunt == std::string::npos ? tekst : tekst.substr(dubbelepunt + 1));
  }
  if (const platform::Knoop* ouder = node.Parent()) {
    const Knoopsoort soort = knoopsoort(ouder->Cells(1000));
    if (soort == Knoopsoort::streng) return "B";
    if (soort == Knoopsoort::put) return "D";
  }
  return Module1::bijsnijden(tekst);
}

platform::Knoop* rij_van_regel(const platform::Knoop* ouder, std::string_view cel) {
  if (!ouder || cel.size() < Module1::kSleutelLengte) return nullptr;
  // Only the key at the front is compared, so a row is still found after the rest of its line has
  // changed.
  const std::string_view sleutel = cel.substr(0, Module1::kSleutelLengte);
  for (int i = 0; i < ouder->Count(); ++i)
    if (platform::Knoop* k = ouder->Item(i); std::string_view(k->Cells(1000)).substr(0, Module1::kSleutelLengte) == sleutel)
      return k;
  return nullptr;
}

Waarnemingsinvoer::Waarnemingsinvoer(platform::Boom& boom, Boomrijen& rijen, Boombediening& bediening)
    : boom_(boom), rijen_(rijen), bediening_(bediening) {}

// Without a callback a timer counts as stopped, so it is also remembered as stopped.
bool Waarnemingsinvoer::timer_loopt(const char* naam) const { return venster.timer_loopt && venster.timer_loopt(naam); }

void Waarnemingsinvoer::timer_zetten(const char* naam, bool aan) {
  if (venster.timer_zetten) venster.timer_zetten(naam, aan);
}

void Waarnemingsinvoer::focus() {
  if (venster.focus) venster.focus();
}

void Waarnemingsinvoer::gebeurtenissen() {
  if (venster.gebeurtenissen) venster.gebeurtenissen();
}

int64_t Waarnemingsinvoer::nu() const { return venster.klok ? venster.klok() : programmaklok(); }

// Events run between two looks at the clock, so shared state and the tree may differ after the
// wait. An `einde` already reached returns at once, without running events.
void Waarnemingsinvoer::wachten_tot(int64_t einde) {
  while (nu() < einde) {
    gebeurtenissen();
    if (venster.pauze) venster.pauze();
    else std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Waarnemingsinvoer::Mnu_waarneming_bewerken_Click() {
  auto& s = Module1::state();
  // A program run from a CD-ROM only shows.
  if (Module1::bijsnijden(s.schijfgegevens).rfind('5', 0) == 0) return;
  platform::Knoop* node = boom_.ExtractNode(boom_.Selected());
  if (!node) return;
  if (!is_waarneming(*node)) {
    platform::MsgBox(Module1::schermmelding(198));
    return;
  }
  // The completion timer must be off during the preparation: events run below while
  // `waarneming_invoer_bezig` is not yet set, and a tick would take the entry as finished. It goes
  // on again once the flag stands.
  if (venster.afwerken_zetten) venster.afwerken_zetten(false);
  auto& haken = Module1::haken();
  haken.zandloper(true);
  auto& r = Module1::records();
  r.wissen();
  (void)Module1::waarregel_ontleden(r, node->Cells(1000).substr(Module1::kSleutelLengte));
  s.waarnemingscode = waarnemingscode_van(*node);
  // The id is taken before pending events run, because they may rebuild the tree; after them only
  // the id is used, not `node`.
  const int id = node->ItemId();
  gebeurtenissen();
  s.waarneming_bewerken = true;

  // The four states must be read before the loop below stops the timers, otherwise each would be
  // remembered as stopped.
  timerstand_camerapositie = timer_loopt(kTimerCamerapositie);
  timerstand_recorder = timer_loopt(kTimerRecorder);
  timerstand_filmpositie = timer_loopt(kTimerFilmpositie);
  timerstand_digvid = timer_loopt(kTimerDigvid);
  for (const char* t : {kTimerCamerapositie, kTimerRecorder, kTimerFilmpositie, kTimerDigvid}) timer_zetten(t, false);

  if (s.fotokaart_aanwezig && s.foto_preview_aan) bediening_.preview(false);
  stilbeeld_nemen();

  s.geselecteerde_rij = id;
  bediening_.KeyPreview = false;
  haken.waarneming_venster_tonen(Module1::bijsnijden(s.waarnemingscode));
  bediening_.invoer_loopt = true;
  s.waarneming_invoer_bezig = true;
  haken.zandloper(false);
  if (venster.afwerken_zetten) venster.afwerken_zetten(true);
}

// Exam mode pauses the film and captures the screen; otherwise a photo card, when present, takes
// the still. With neither, no still is made.
void Waarnemingsinvoer::stilbeeld_nemen() {
  const auto& s = Module1::state();
  const std::string pad = Module1::stilbeeld_pad();
  // A still that cannot be written is told like a failed photo-card still; the window opens
  // all the same.
  const std::string label = Module1::schermmelding(73) + ": ";
  if (s.examenmodus) {
    Module1::haken().film_pauzeren();
    std::string fout;
    if (venster.scherm_vastleggen && !venster.scherm_vastleggen(pad, fout)) platform::MsgBox(label + fout);
  } else if (s.fotokaart_aanwezig) {
    Module1::apparaat_aanroepen(label, [&pad] {
      auto& foto = Module1::apparaten().objfoto;
      // Thrown inside the device call, so that a missing card takes the same route as a card that
      // fails.
      if (!foto) throw Module1::Apparaatfout("Object variable or With block variable not set: objfoto");
      std::string naam = pad;
      int status = 1;
      foto->Foto(naam, status);
    });
  }
}

void Waarnemingsinvoer::TreeView1_DblClick() {
  auto& s = Module1::state();
  if (s.waarneming_invoer_bezig) {
    boom_.SetSelected(s.geselecteerde_rij);
    return;
  }
  // The row's kind is its line's tag: an observation opens once, whatever its remark holds.
  if (platform::Knoop* node = boom_.ExtractNode(boom_.Selected()); node && is_waarneming(*node))
    Mnu_waarneming_bewerken_Click();
  bediening_.KeyPreview = true;
}

void Waarnemingsinvoer::mnu_waarneming_Click() { Module1::state().waarnemingen_geladen = false; }

void Waarnemingsinvoer::mnu_waarneming_klap_in_Click() { bediening_.mnu_streng_klap_in_Click(); }

std::vector<std::string> knooppuntsoorten(const std::string& code) {
  const auto& t = Module1::codetabel();
  std::vector<std::string> soorten;
  // The limit is the last valid index, because the loop includes it; an empty table gives -1 and
  // no pass.
  const int rijen = std::min<int>(t.aantal, static_cast<int>(t.rijen.size()) - 1);
  for (int r = 0; r <= rijen; ++r) {
    if (t.rijen[static_cast<size_t>(r)][11] != code) continue;
    // For "BCD", the rows "BCD", "BCDA", "BCDB", "BCE" give the texts of "BCDA" and "BCDB"; "BCE"
    // ends the run. The comparison takes three characters, so `code` must have exactly three.
    for (int v = r + 1; v < static_cast<int>(t.rijen.size()); ++v) {
      const auto& rij = t.rijen[static_cast<size_t>(v)];
      if (rij[11].substr(0, 3) != code) break;
      soorten.push_back(rij[4]);
    }
  }
  return soorten;
}

}  // namespace Inspectie
