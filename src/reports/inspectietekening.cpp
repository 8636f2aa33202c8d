/*
 * Management records of inspected pipes get the inspection date, and an outside component is
 * called for the drawing. The stamping run first builds a table from node pair to management row
 * and a set of the ids that have observations. It then walks the rows under the tree's root and
 * stamps those found in both. The record in the file is written first; the arrays in memory follow
 * only when that succeeded. The component is one static struct of callbacks, in which an empty
 * callback means there is nothing to call.
 */
#include "reports/inspectietekening.h"

#include <chrono>
#include <vector>
#include <cstdio>
#include <map>
#include <unordered_set>
#include <utility>

#include "core/beheer.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/tekst.h"
#include "core/waarnemingsindex.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"

namespace Rapport {
namespace {

// Field 7 of a RIOO.txt record: the date of the latest inspection, positions 166-173.
constexpr size_t kDatumPositie = 165;
constexpr size_t kDatumBreedte = 8;
// The step between records counts two bytes more than the text of a record as it is read back.
constexpr size_t kRiooRegel = Beheer_Module1::kRiooRecord - 2;

// Node names from the management network and from the tree captions both pass through here; a pair
// matches only because both sides are trimmed and upper-cased alike.
std::string naam(std::string_view s) { return platform::cp1252_hoofdletters(Module1::bijsnijden_view(s)); }

// The management row of every node pair; the first row of a pair keeps it.
std::map<std::pair<std::string, std::string>, int> sleuteltabel() {
  const auto& b = Beheer_Module1::beheernet();
  std::map<std::pair<std::string, std::string>, int> tabel;
  // `beheer_aantal` is the highest row number, not a count, hence the "<="; the second test guards
  // against a vector that is shorter.
  for (int j = 0; j <= b.beheer_aantal && static_cast<size_t>(j) < b.beheer_strengen.size(); ++j) {
    const auto& s = b.beheer_strengen[static_cast<size_t>(j)];
    const std::string be = naam(Beheer_Module1::knooppuntnaam(s[0]));
    const std::string ei = naam(Beheer_Module1::knooppuntnaam(s[1]));
    if (be.empty() || ei.empty()) continue;  // a node that leads nowhere
    tabel.emplace(std::pair{be, ei}, j);
  }
  return tabel;
}

// The pipes and manholes that the open file's observation lines belong to
// (Module1::Waarnemingstoewijzing).
std::unordered_set<std::string> verwezen_ids(const std::string& bestand) {
  std::unordered_set<std::string> ids;
  if (bestand.empty()) return ids;
  Module1::Waarnemingstoewijzing toewijzing;
  std::vector<std::string> objecten;
  Module1::regels_lezen(bestand, 0, [&](int64_t, std::string_view regel) {
    const auto t = toewijzing.regel(regel);
    using Soort = Module1::Waarnemingstoewijzing::Toewijzing::Soort;
    // `objecten` must grow with every object line, since `t.object` below is used as its index.
    // Leaving one out would shift the ids of all later objects.
    if (t.soort == Soort::object) objecten.emplace_back(Module1::objectregel_id(regel));
    // an observation corrected in the viewer ("%WAAR") is one as the tree shows it
    if (t.soort == Soort::waarneming && t.object != Module1::Waarnemingstoewijzing::kGeen &&
        Module1::waarneming_voor_lader(regel))
      ids.insert(objecten[t.object]);
  });
  return ids;
}

bool record_stempelen(int rij, const std::string& datum) {
  const std::string pad = Beheer_Module1::beheerbestand("rioo.txt");
  // Only a whole record of its own length is rewritten; a short file is never extended.
  const auto oud = Beheer_Module1::beheerrecord_lezen(pad, Beheer_Module1::kRiooRecord, rij);
  if (!oud || oud->size() != kRiooRegel) return false;
  std::string nieuw = *oud;
  // Eight characters replace eight, so the record keeps its length and the records after it keep
  // their place.
  nieuw.replace(kDatumPositie, kDatumBreedte, datum);
  // A record that already holds this date counts as stamped, so that its row is still marked in
  // memory.
  if (nieuw == *oud) return true;
  // The position is 1-based: row 0 starts at 1, row 2 at twice the record step plus 1. The
  // widening to 64 bits comes before the multiplication, so the product does not overflow an int.
  return Module1::bestandsregel_herschrijven(pad, int64_t{Beheer_Module1::kRiooRecord} * rij + 1, *oud, nieuw).gelukt();
}

}  // namespace

Tekencomponent& tekencomponent() {
  static Tekencomponent t;
  // The static makes the registration happen once, on the first call; the callback empties the
  // component again.
  static const bool herstel = platform::herstel_aanmelden([] { t = Tekencomponent{}; });
  (void)herstel;
  return t;
}

void mnu_rapportnaam_maak_inspectietekening() {
  if (Module1::state().huidig_inspectiebestand.empty()) {
    platform::MsgBox(Module1::schermmelding(kMeldingGeenInspectiebestand));
    return;
  }
  platform::MsgBox(Module1::schermmelding(kMeldingTekeningMaken));
  const Tekencomponent& t = tekencomponent();
  if (!t.Bouw_tekening_SUFRIB20) {
    // Without the component no drawing is made, so the open management drawing stays open.
    platform::MsgBox(Module1::schermmelding(kMeldingGeenTekencomponent));
    return;
  }
  Module1::state().beheermap.clear();
  t.Bouw_tekening_SUFRIB20();
}

Stempeling inspectietekening_stempelen(const platform::Boom& boom, const QDate& datum,
                                       const std::function<void(const std::string&)>& status,
                                       const std::function<bool()>& stoppen) {
  Stempeling uit;
  const auto begin = std::chrono::steady_clock::now();
  auto& b = Beheer_Module1::beheernet();
  const auto tabel = sleuteltabel();
  for (int j = 0; j <= b.beheer_aantal && static_cast<size_t>(j) < b.beheer_strengmarkering.size(); ++j)
    b.beheer_strengmarkering[static_cast<size_t>(j)][2] = 0;
  const auto ids = verwezen_ids(Module1::state().huidig_inspectiebestand);

  char dag[16];
  // Day and month are padded with zeros to fill the field exactly: 5 March 2024 becomes
  // "05032024".
  std::snprintf(dag, sizeof dag, "%02d%02d%04d", datum.day(), datum.month(), datum.year());
  const std::string jaar = std::to_string(datum.year());

  // Only the direct children of the first row are looked at; without a first row the loop does not
  // run and nothing is stamped.
  const platform::Knoop* wortel = boom.GetNodeAtRow(0);
  for (int i = 0; wortel && i < wortel->Count(); ++i) {
    const std::string& kaptie = wortel->Item(i)->Text;
    const size_t punten = kaptie.find("...");
    if (punten == std::string::npos) continue;  // a manhole
    if (stoppen && stoppen()) {
      uit.gestopt = true;
      break;
    }
    // A caption "P1 - P2...S7" gives the id "S7" here, and the nodes "P1" and "P2" below.
    const std::string id = Module1::bijsnijden(std::string_view(kaptie).substr(punten + 3));
    if (status) status(id);
    if (!ids.count(id)) continue;
    const auto knopen = Module1::splitsen_views(std::string_view(kaptie).substr(0, punten), '-');
    if (knopen.size() < 2) continue;
    const std::string be = naam(knopen[0]), ei = naam(knopen[1]);
    auto it = tabel.find({be, ei});
    // The tree may name the pipe from its other end, so the reversed pair is tried as well.
    if (it == tabel.end()) it = tabel.find({ei, be});
    if (it == tabel.end()) continue;
    const int r = it->second;
    if (!record_stempelen(r, dag)) continue;
    const auto rij = static_cast<size_t>(r);
    // Each array has its own bounds test, as their lengths need not be the same.
    if (rij < b.beheer_kwaliteit.size()) b.beheer_kwaliteit[rij][3] = jaar;
    if (rij < b.beheer_strengmarkering.size()) b.beheer_strengmarkering[rij][3] = -1;
    uit.rijen.push_back(r);
  }
  uit.seconden = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return uit;
}

void mnu_rapportnaam_inspectietekening(const platform::Boom& boom, const std::function<void(const std::string&)>& status,
                                       const std::function<bool()>& stoppen) {
  if (Module1::state().beheermap.find(kInspectiekaart) == std::string::npos) return;
  const Stempeling s = inspectietekening_stempelen(boom, QDate::currentDate(), status, stoppen);
  if (s.gestopt) return;
  char tekst[32];
  std::snprintf(tekst, sizeof tekst, "%.3f", s.seconden);
  std::string getal = tekst;
  // The seconds are shown with the decimal sign of the program state: "1.500" becomes "1,500"
  // where that is a comma.
  Module1::alles_vervangen(getal, ".", Module1::state().decimaalteken);
  platform::MsgBox(getal);
  if (tekencomponent().tekenvenster_tonen) tekencomponent().tekenvenster_tonen();
}

}  // namespace Rapport
