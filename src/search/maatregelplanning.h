#pragma once
// The two measures plannings of the search window over the damage list excel_en.txt in the
// per-user folder: the decision model of rules (maat_filter.txt), and the leakage model for
// infiltration from the neighbourhood (maat_filter_lekkage.txt). Each asks its questions, reads
// its inputs once, and puts its outputs in place only when the whole run succeeds, so a run that
// stops leaves the previous plan as it was.
#include <functional>

#include "search/maatregelen.h"

namespace Zoeken {

struct Planningsuitkomst {
  bool uitgevoerd = false;  // every output was written
  int zonder_lengte = 0;    // leakage: pipes with infiltration but no known length
};

// `bezig` is called with true when the work starts after the questions and with false when it
// ends (the window shows the hourglass in between).
using Bezigmelding = std::function<void(bool)>;

// The rules of the decision model, in file order, applied to every pipe of excel_en.txt: writes
// "maatregelen voorgesteld.txt", "excel_en_maatregel.txt" and "maatregel_aantal.txt". A pipe of
// the management drawing whose pavement code in rioo.txt is "2" gets each rule's second code.
Planningsuitkomst maatregelen_plannen(Schadetabel& tabel, const Bezigmelding& bezig = {});

// Every pipe with infiltration (BBF2 to BBF5) gets a liner over its whole length when its
// leakage per metre passes the model's thresholds, else partial liners at the infiltrations of
// the classes switched on: "maatregelen voorgesteld_lekkage.txt", "excel_en_maatregel_lekkage.txt"
// and an empty "maatregel_aantal.txt". A pipe without a known length (a node missing from the
// management drawing, or both at one place) gets partial liners and is counted in the closing
// message.
Planningsuitkomst lekkage_plannen(Schadetabel& tabel, const Bezigmelding& bezig = {});

}  // namespace Zoeken
