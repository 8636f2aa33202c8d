#include "inspection/live_afstand.h"

#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/de_koppeling.h"
#include "core/getallen.h"
#include "core/haken.h"
#include "core/klantprofiel.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/waarnemingentabel.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"

#include <chrono>
#include <thread>

namespace Inspectie {
namespace {

struct Tikken {
  bool camera = false;
  bool overlay = false;
  bool terugrijden = false;
  double camera_y_vorig = 0;  // where the camera marker was drawn last
};
Tikken& tikken() {
  static Tikken t;
  static const bool herstel = platform::herstel_aanmelden([] { t = Tikken{}; });
  (void)herstel;
  return t;
}

// Marks a tick as running for its lifetime.
class Lopend {
 public:
  explicit Lopend(bool& vlag) : vlag_(vlag) { vlag_ = true; }
  ~Lopend() { vlag_ = false; }
  Lopend(const Lopend&) = delete;
  Lopend& operator=(const Lopend&) = delete;

 private:
  bool& vlag_;
};

bool apparaten_bezig() {
  const auto& a = Module1::apparaten();
  return Module1::apparaat_bezig(a.objde) || Module1::apparaat_bezig(a.alt_teller);
}

// A read of the unit that counts no distance asks the crew by hand: a tick never does that, the
// distance stays as the crew last gave it.
bool vraagt_met_de_hand() {
  const auto& s = Module1::state();
  return s.de_poort_open && s.alt_teller_type == 0 && s.de_type == Module1::kDeZonderAfstand;
}

bool is_getal(const platform::Waarde& w) {
  return w.soort() == platform::Waarde::Soort::getal || w.is_leeg() || Module1::is_getaltekst(w.tekst());
}

}  // namespace

bool camerapositie_tik(const std::function<void()>& label_herschilderen) {
  auto& s = Module1::state();
  auto& t = tikken();
  if (t.camera || apparaten_bezig()) return false;
  Lopend lopend(t.camera);

  // the pulse counter's distance onto the overlay
  if (s.alt_teller_type == 1) {
    Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand, false);
    if (s.de_poort_open) {
      // a tick's write that failed is shown as a tick's read that failed: once per failure; the
      // next tick writes the overlay again
      Module1::naar_de_schrijven("objde.zettekst_x_y: ", [] {
        std::string tekst = Module1::afstand_op_scherm(Module1::huidige_afstand_getal());
        Module1::tekst_naar_de_tekenset(tekst);
        if (auto de = Module1::apparaten().objde) {
          platform::Waarde x(1), y(20), w(tekst + " m  ");
          de->zettekst_x_y(x, y, w);
        }
      }, false);
    }
  }
  if (Module1::klantprofiel::camera_timer_leest() && s.de_type != 0 && !vraagt_met_de_hand()) {
    Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (label_herschilderen) label_herschilderen();
  }
  if (!is_getal(Module1::evaluatie().huidige_afstand)) {
    Module1::evaluatie().huidige_afstand = platform::Waarde(0);
    platform::MsgBox(Module1::schermmelding(112));
  }
  const auto& e = Module1::evaluatie();
  const double y = e.tekening_begin + e.tekening_schaal * e.huidige_afstand.getal();
  Module1::haken().toestand_inspectie_camera_positie(t.camera_y_vorig, y);
  t.camera_y_vorig = y;
  return true;
}

bool overlay_verversen_tik() {
  auto& s = Module1::state();
  auto& t = tikken();
  if (s.de_type != 12) return true;
  if (t.overlay || apparaten_bezig()) return false;
  Lopend lopend(t.overlay);
  Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand, false);
  return true;
}

std::optional<std::string> terugrijden_tik() {
  auto& t = tikken();
  if (t.terugrijden || apparaten_bezig()) return std::nullopt;
  Lopend lopend(t.terugrijden);
  if (!vraagt_met_de_hand()) Module1::lees_afstand_uit_de(Module1::evaluatie().huidige_afstand, false);
  return Module1::afstand_op_scherm(Module1::huidige_afstand_getal() + Module1::state().afstand_correctie);
}

}  // namespace Inspectie
