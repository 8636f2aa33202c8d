#pragma once
// The remaining-lifetime model of a pipe, without its window: the three damage scores from the
// observation table and the weights per code and class, and the replacement year by the linear
// and the third-power model, or the reason why a pipe gets none.
#include <functional>
#include <string>
#include <string_view>

#include "core/waarnemingentabel.h"

namespace Restlevensduur {

// The weight of a scoring code ("BAB", "BABB", "BAIA", ...) and a class 2 to 5; 0 when the
// panels have no box for them.
using Gewicht = std::function<double(const std::string& code, int klasse)>;

struct Schadescores {
  double score_1 = 0;
  double score_2 = 0;
  double score_3 = 0;
  double totaal() const { return score_1 + score_2 + score_3; }
  // The remaining condition, 1 for a new pipe and 0 when worn out.
  double restconditie() const { return totaal() >= 1 ? 0 : 1 - totaal(); }
};

// The code the scoring takes from a code text: its first three characters ("?" for missing
// ones), the first four for BAJ and BAI, "BABB" for a BAB ending in "B", "BAFA" for a BAF ending
// in "A".
std::string schadecode(std::string_view tekst);

// Module1.restlevensduur_schade_optellen: the scores of the pipe whose observations `tabel`
// holds. `lengte` is the pipe's length in metres (not 0); `buislengte` field 31 of the pipe record,
// the length of one pipe unit (1.75 m when it reads 0). Generated observations do not count; the
// walk ends at the first row without a position. A negative or non-numeric weight counts 0.
Schadescores restlevensduur_schade_optellen(double lengte, const std::array<Module1::Tabelrij, Module1::kTabelRijen>& tabel,
                                            const std::string& buislengte, const Gewicht& gewicht);

struct Vervangingsjaar {
  int jaar = 9999;          // handed back: the year of the model in use, 9999 when refused
  std::string lineair;      // the keys' texts; empty when refused
  std::string derde_macht;
  std::string melding;      // the calculation area's message; empty when a year was calculated
  std::string reden;        // the log's reason; empty when a year was calculated
};

// The replacement year of a pipe: `inspectiejaar` the text whose leading number is the inspection
// year, `aanlegjaar` the construction year, `afschrijftermijn` the depreciation period in years,
// `scores` the pipe's damage, `huidig_jaar` the current year.
Vervangingsjaar vervangingsjaar_bepalen(const std::string& inspectiejaar, int aanlegjaar, int afschrijftermijn,
                                        const Schadescores& scores, int huidig_jaar, bool derde_macht);

}  // namespace Restlevensduur
