#pragma once
// The quick check of the open inspection file, before it is read into the tree and before a pipe
// or manhole is created or edited: lines of a wrong length, duplicate pipe and manhole IDs, blank
// lines and observations that belong to no pipe or manhole. It only reports.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/referentietabel.h"

namespace Inspectie {

struct Integriteit {
  int foute_strenglengtes = 0;
  int foute_putlengtes = 0;
  int foute_waarnemingslengtes = 0;
  int dubbele_strengen = 0;
  int dubbele_putten = 0;
  int lege_regels = 0;
  int losse_waarnemingen = 0;
  // not reported, for the callers
  int strengen = 0;
  int putten = 0;
  int waarnemingen = 0;
  bool operator==(const Integriteit&) const = default;
};

// The check's counts over the file's lines, one line at a time in file order. An observation's
// owner may stand anywhere in the file, so observations are judged when all lines are in. A
// manhole ID is read at the width of its field in the version (10 in SUF-RIB 2.0, 30 in 2.1).
class Integriteitstelling {
 public:
  explicit Integriteitstelling(bool sufrib21);
  void regel(std::string_view regel);
  // An observation line ("*WAAR") whose reference field, bytes 20 to 49, is byte for byte that of
  // the observation line given before it: counted under the same reference without reading it
  // again, unless a pipe or manhole line was counted since.
  void waarneming_als_vorige(std::string_view regel) {
    Telling* id = vorige_waarneming_ ? ids_.laatste() : nullptr;
    if (!id) {
      this->regel(regel);
      return;
    }
    ++id->waarnemingen;
    ++t_.waarnemingen;
    if (regel.size() != kWaarnemingslengte) ++t_.foute_waarnemingslengtes;
  }
  Integriteit uitkomst() const;
  // The version for the pipe and manhole lines given after it (the other lines do not depend on
  // it): a reader that learns the version from the file's first line sets it then.
  void versie(bool sufrib21);

 private:
  // Per ID: whether a pipe and a manhole carry it, and how many observations name it.
  struct Telling {
    int waarnemingen = 0;
    bool streng = false, put = false;
  };
  static constexpr size_t kWaarnemingslengte = 399;
  Integriteit t_;
  size_t strenglengte_ = 0, putlengte_ = 0, put_id_breedte_ = 0;
  Module1::Referentietabel<Telling> ids_;
  bool vorige_waarneming_ = false;  // the entry `ids_` found last is an observation line's
};

// The counts over the file's bytes under the version given.
Integriteit integriteit_tellen(std::string_view inhoud, bool sufrib21);
// The messages of the findings in their order, and the closing hint when there was any.
std::vector<std::string> integriteit_meldingen(const Integriteit& i);

inline constexpr int kLegeRegels = 597;  // message number, in the user's language
inline constexpr int kLosseWaarnemingen = 761;  // message number, in the user's language
inline constexpr int kStatistiekHint = 598;  // message number, in the user's language

// The version the quick check of an opening counts its pipe and manhole lines under; none while
// the setting "Integriteit" is 1 ("Niet doen").
std::optional<bool> controleversie();

// Frm_inspectie.controle_snel: nothing while the setting "Integriteit" is 1 ("Niet doen");
// otherwise checks `huidig_inspectiebestand`, streamed in one pass, and shows each message in a
// box. Returns false when the file could not be read (nothing is shown then; the caller reports it).
bool controle_snel();
// The messages of counts already made, unless the setting is "Niet doen".
void controle_snel(const Integriteit& i);

}  // namespace Inspectie
