// The overlay texts written through the Tolm_SV driver to the simulated unit acknowledging after
// 5 ms, on the window's thread: the block of a pipe with every field filled and all 68 items
// ticked, and an observation text with its twelve items. Every wait ends at the acknowledgement,
// so the time is the unit's, and the window stays live meanwhile.
#include <benchmark/benchmark.h>

#include "core/apparaten.h"
#include "core/beeldtekst.h"
#include "core/haken.h"
#include "core/module1.h"
#include "core/opstart.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "driver_meting.h"
#include "drivers/dataunit/Tolm_SV/Tolm_SV.h"
#include "inspection/gegevensblok.h"
#include "inspection/waarneming_op_scherm.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/herstel.h"
#include "platform/settings.h"
#include "records/editorstaat.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Settings in a folder of their own, every item of the general layout ticked on the unit's text
// rows, and a pipe with every field filled.
struct Opzet {
  std::string map = (fs::temp_directory_path() / "kv_bench_beeldtekst").string();
  platform::ScriptedDialogsScope dialogen;
  platform::Boom boom;
  platform::Knoop* pijp = nullptr;
  Opzet() {
    fs::remove_all(map);
    fs::create_directories(map);
    platform::alles_herstellen();
    platform::settings_map_instellen(map);
    auto& s = Module1::state();
    s.programmafunctie = "inspecteren";
    s.de_type = 10;
    s.de_poort_open = true;
    records::staat().inspectierichting = "1";
    std::vector<std::string> posten;
    for (int i = 0; i < Module1::kLayoutItems; ++i)
      posten.push_back(Module1::layoutpost_tekst(i, std::to_string(1 + (i % 3) * 16), std::to_string(4 + (i / 3) % 16), true));
    platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, Module1::kLayoutAlgemeen, Module1::layout_samenvoegen(posten));
    platform::SaveSetting(Module1::kApp, Module1::kLayoutSectie, "bedrijf", "Rioolbedrijf");
    auto& r = Module1::records();
    for (std::size_t i = 0; i < r.riool_waarden.size(); ++i) r.riool_waarden[i] = "V" + std::to_string(i);
    for (std::size_t i = 0; i < r.alg_waarden.size(); ++i) r.alg_waarden[i] = "A" + std::to_string(i);
    pijp = boom.ExtractNode(boom.Add("P1"));
    pijp->SetCell(1000, Module1::regel_sleutel("/m/a.RIB", 100) + Module1::rioolregel_bouwen());
    Module1::haken().toestandsklasse_bepalen = [] { Module1::state().waarnemingscode = "BAB3"; };
    r.waar_klok1 = "03";
    r.waar_klok2 = "09";
    r.waar_videotijd = "00:01:02";
    r.waar_foto = "F1";
    r.waar_opmerking = "Wortels in voeg";
    r.waar_afstand = "  4.50";
  }
  ~Opzet() {
    Module1::apparaten().objde.reset();
    platform::alles_herstellen();
    fs::remove_all(map);
  }
};

// The driver of the benchmark's own unit as the program's data unit.
void als_objde(tolm_sv::clsTolm_SV& de) {
  auto& a = Module1::apparaten();
  if (a.objde.get() != &de) a.objde = std::shared_ptr<tolm_sv::clsTolm_SV>(&de, [](tolm_sv::clsTolm_SV*) {});
}

void BM_gegevensblok_tolm_sv(benchmark::State& state) {
  Opzet o;
  bench::tegen_simulator<tolm_sv::clsTolm_SV>(state, KV_TOLM_SIMULATOR, {"--afstand", "1"}, [&](tolm_sv::clsTolm_SV& de) {
    als_objde(de);
    Module1::state().laatste_de_gegevens.clear();
    Inspectie::gegevensblok_naar_de(o.pijp, Module1::kLayoutAlgemeen);
  });
  if (!o.dialogen->teksten().empty()) state.SkipWithError(o.dialogen->teksten().front().c_str());
}
BENCHMARK(BM_gegevensblok_tolm_sv)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_waarnemingtekst_tolm_sv(benchmark::State& state) {
  Opzet o;
  bench::tegen_simulator<tolm_sv::clsTolm_SV>(state, KV_TOLM_SIMULATOR, {"--afstand", "1"}, [&](tolm_sv::clsTolm_SV& de) {
    als_objde(de);
    Inspectie::waarneming_op_scherm_zetten(false);
  });
  if (!o.dialogen->teksten().empty()) state.SkipWithError(o.dialogen->teksten().front().c_str());
}
BENCHMARK(BM_waarnemingtekst_tolm_sv)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
