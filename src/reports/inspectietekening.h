#pragma once
// The inspection drawing: a drawing of the management network with the pipes of the open
// inspection file marked. The drawing itself is made and shown by an outside drawing component,
// reached through `tekencomponent()`; this program stamps the management records of the pipes the
// open file holds observations for with the date of inspection, and marks them on the drawing.
#include <functional>
#include <string>
#include <vector>

#include <QDate>

namespace platform {
class Boom;
}

namespace Rapport {

inline constexpr int kMeldingGeenInspectiebestand = 208;
inline constexpr int kMeldingTekeningMaken = 210;
inline constexpr int kMeldingGeenTekencomponent = 443;
// A management drawing is an inspection drawing when its folder's path holds this.
inline constexpr const char* kInspectiekaart = "inspectie_kaart";

// The outside drawing component and its window. Empty: no component installed.
struct Tekencomponent {
  // Builds the inspection drawing of the open inspection file.
  std::function<void()> Bouw_tekening_SUFRIB20;
  // Shows the drawing window, gives it the focus and presses its button Command1.
  std::function<void()> tekenvenster_tonen;
};
Tekencomponent& tekencomponent();

// "Maak inspectietekening": message 208 without an open file; else message 210 and the component
// builds the drawing (the management folder is let go first), or message 443 without one.
void mnu_rapportnaam_maak_inspectietekening();

struct Stempeling {
  std::vector<int> rijen;  // management rows stamped, in tree order
  double seconden = 0;
  bool gestopt = false;    // stopped before the last pipe: the records stamped so far are whole
};

// Stamps, for every pipe row of the tree whose pipe the open inspection file holds observations
// for, its management row: the date `datum` in field 7 of its RIOO.txt record (written in place
// only over a whole record of the right length), the year in `beheer_kwaliteit` column 3, mark 3.
// Mark 2 is cleared on every row first. `status` is told each pipe as it goes; `stoppen`, looked
// at before each pipe, ends the run there.
Stempeling inspectietekening_stempelen(const platform::Boom& boom, const QDate& datum,
                                       const std::function<void(const std::string&)>& status = {},
                                       const std::function<bool()>& stoppen = {});

// "Toon inspectietekening": nothing unless the open management drawing is an inspection drawing;
// then stamps with today's date, tells the seconds it took and shows the drawing window. Stopped
// before its end, it tells nothing and shows nothing.
void mnu_rapportnaam_inspectietekening(const platform::Boom& boom,
                                       const std::function<void(const std::string&)>& status = {},
                                       const std::function<bool()>& stoppen = {});

}  // namespace Rapport
