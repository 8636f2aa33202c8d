/*
 * Fills the inspection tree with the hits of a search, one row under a single root.
 * zoekboom_voorbereiden comes first, because treffer_toevoegen hangs its rows under the root made
 * there, and zoekboom_afronden ends the BeginUpdate it opened. A row carries the search key, the
 * pipe line and its own id in cell 1000. With a Bahcontrole the row is added first, then given its
 * observations as children, and deleted again when bah_doorgelaten finds none that passes.
 */
#include "search/zoekboom.h"

#include <exception>

#include "core/records.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "platform/boom.h"
#include "platform/folders.h"

namespace Zoeken {

void zoekboom_voorbereiden(platform::Boom& boom) {
  boom.Clear();
  const int wortel = boom.Add(kZoekwortel);
  boom.SetSelected(wortel);
  boom.BeginUpdate();
}

std::string video_van_treffer(const std::string& sleutel, std::string_view veld23) {
  const std::string naam = Module1::bijsnijden(veld23);
  if (naam.empty() || !platform::veilige_bestandsnaam(naam)) return {};
  // The first 255 characters of the key are the path, padded on the left by sleutel_prefix.
  // Dropping the last four takes off an extension such as ".txt" and leaves the folder to look in.
  std::string pad = Module1::bijsnijden(std::string_view(sleutel).substr(0, 255));
  if (pad.size() < 4) return {};
  pad.resize(pad.size() - 4);
  const auto gevonden = platform::zoek_zonder_hoofdletters(pad, naam);
  return gevonden && platform::bestand_bestaat(*gevonden) ? *gevonden : std::string();
}

bool bah_doorgelaten(const platform::Knoop& treffer, const Bahcontrole& controle) {
  // Any BAH observation that passes keeps the pipe, whatever follows it.
  for (int i = 0; i < treffer.Count(); ++i) {
    const platform::Knoop* kind = treffer.Item(i);
    const size_t dp = kind->Text.find(':');
    if (dp == std::string::npos || kind->Text.find("BAH", dp + 1) == std::string::npos) continue;
    const auto delen = Module1::splitsen_views(kind->Cells(1000), '|');
    const std::string k1 = Module1::bijsnijden(delen.size() > 7 ? delen[7] : std::string_view());
    const std::string k3 = Module1::bijsnijden(delen.size() > 18 ? delen[18] : std::string_view());
    // For "E" the letter in field 18 picks the ticked box, so "C" reads toegelaten[2]; an empty or
    // longer value does not pass.
    if (k1 == "E") {
      if (k3.size() == 1 && k3[0] >= 'A' && k3[0] <= 'D' && controle.toegelaten[static_cast<size_t>(k3[0] - 'A')]) return true;
    } else if (k1.size() == 1 && k1[0] >= 'A' && k1[0] <= 'D') {
      // A to D count as 1 to 4: "C" is 3, which passes operation 1 at threshold 2 but not
      // operation 0.
      const int c = k1[0] - 'A' + 1, t = controle.criterium.drempel();
      const int op = controle.criterium.bewerking;
      if (op == 0 ? c <= t : op == 1 ? c >= t : c == t) return true;
    }
  }
  return false;
}

bool treffer_toevoegen(platform::Boom& boom, const std::string& sleutel, std::string_view regel,
                       const std::optional<Bahcontrole>& controle, const std::function<void(const std::string&)>& fout) {
  platform::Knoop* wortel = boom.Top(0);
  if (!wortel) return false;
  std::string lijn(regel);
  (void)Module1::rioolregel_splitsen(lijn);
  const auto& w = Module1::records().riool_waarden;
  const int id = wortel->Add(Module1::bijsnijden(w[3]) + " - " + Module1::bijsnijden(w[5]) + "..." + Module1::bijsnijden(w[0]));
  platform::Knoop* knoop = boom.ExtractNode(id);
  knoop->SetCell(1000, sleutel + std::string(regel) + "|" + std::to_string(id));
  knoop->SetCell(1, video_van_treffer(sleutel, w[23]).empty() ? "" : "Video");
  if (!controle) return true;
  try {
    // Without this reader the new row has no children, so the check finds nothing that passes and
    // the row goes.
    if (controle->waarnemingen_lezen) controle->waarnemingen_lezen(knoop);
    if (bah_doorgelaten(*knoop, *controle)) return true;
    knoop->Delete();
    return false;
  } catch (const std::exception& e) {
    // A hit whose check failed with an error stays in the tree and counts as added.
    if (fout) fout(video_van_treffer(sleutel, w[23]) + ": " + e.what());
    return true;
  }
}

void zoekboom_afronden(platform::Boom& boom) {
  boom.EndUpdate();
  if (platform::Knoop* wortel = boom.Top(0)) wortel->SetExpanded(true);
}

}  // namespace Zoeken
