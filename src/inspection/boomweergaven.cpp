#include "inspection/boomweergaven.h"

#include <functional>

#include "core/meldingen.h"
#include "core/tekst.h"
#include "inspection/knoopsoort.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

namespace Inspectie {
namespace {

// The rows under the file row, changed between one BeginUpdate and EndUpdate.
void rijen_zetten(platform::Boom& boom, const std::function<void(platform::Knoop&, int i, int n)>& zet) {
  platform::Knoop* wortel = boom.GetNodeAtRow(0);
  if (!wortel) return;
  boom.BeginUpdate();
  const int n = wortel->Count();
  for (int i = 0; i < n; ++i) zet(*wortel->Item(i), i, n);
  boom.EndUpdate();
}

// Items of a row's cell split at "|": item k is field k - 1 of its record.
std::string stuk(const std::vector<std::string_view>& delen, size_t k) {
  return k < delen.size() ? platform::cp1252_hoofdletters(std::string(delen[k])) : std::string();
}

}  // namespace

void toon_alle_strengen(platform::Boom& boom, Weergave& w) {
  rijen_zetten(boom, [](platform::Knoop& k, int, int) { k.SetHidden(false); });
  w.alleen_laatste_streng = false;
  w.alleen_laatste_10_strengen = false;
}

void toon_alleen_laatste_streng(platform::Boom& boom, Weergave& w) {
  // The last row keeps whatever state it has.
  rijen_zetten(boom, [](platform::Knoop& k, int i, int n) {
    if (i < n - 1) k.SetHidden(true);
  });
  w.alleen_laatste_streng = true;
  w.alleen_laatste_10_strengen = false;
}

void toon_alleen_laatste_10_strengen(platform::Boom& boom, Weergave& w) {
  rijen_zetten(boom, [](platform::Knoop& k, int i, int n) { k.SetHidden(i < n - 10); });
  w.alleen_laatste_streng = false;
  w.alleen_laatste_10_strengen = true;
}

void zoek_straat(platform::Boom& boom, Weergave& w, const std::string& antwoord) {
  const std::string gezocht = platform::cp1252_hoofdletters(antwoord);
  rijen_zetten(boom, [&gezocht](platform::Knoop& k, int, int) {
    const std::string& cel = k.Cells(1000);
    const auto delen = Module1::splitsen_views(cel, '|');
    // A pipe: its street (field 9) and its two node references (fields 3 and 5); a manhole: its
    // own location (field 2) and ID (field 0).
    const bool put = knoopsoort(cel) == Knoopsoort::put;
    const size_t velden[2][3] = {{10, 4, 6}, {3, 1, 1}};
    bool gevonden = false;
    for (size_t p : velden[put ? 1 : 0]) gevonden = gevonden || stuk(delen, p).find(gezocht) != std::string::npos;
    k.SetHidden(!gevonden);
  });
  w.alleen_laatste_streng = true;
  w.alleen_laatste_10_strengen = false;
}

void zoek_straat_vragen(platform::Boom& boom, Weergave& w) {
  zoek_straat(boom, w, platform::InputBox(Module1::schermmelding(855), ""));
}

void weergave_opnieuw(platform::Boom& boom, Weergave& w, bool na_verwijderen) {
  const bool laatste = w.alleen_laatste_streng, tien = w.alleen_laatste_10_strengen;
  if (na_verwijderen && (laatste || tien)) toon_alle_strengen(boom, w);
  if (laatste) toon_alleen_laatste_streng(boom, w);
  else if (tien) toon_alleen_laatste_10_strengen(boom, w);
}

}  // namespace Inspectie
