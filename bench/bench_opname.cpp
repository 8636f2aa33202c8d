// One tick of the recording's size timer over a large video folder: 2,000 films and 30,000 stills,
// listed anew every second while a film records.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>

#include "core/apparaten.h"
#include "core/module1.h"
#include "inspection/opname.h"
#include "platform/boom.h"
#include "inspection/knoop_selecteren.h"

namespace {

// A recorder driver without hardware: it answers the size question at once with a fixed text, so
// the measured tick holds no device time.
class Kaart : public platform::opname_stuurprogramma {
 public:
  platform::Waarde OpnameBytes() override { return "12.5 Mb"; }
};

void BM_opnamegrootte(benchmark::State& state) {
  Module1::reset();
  QTemporaryDir map;
  const std::string pad = map.path().toStdString();
  // Each stream is a temporary that closes at the end of its statement, so all 32,000 files are
  // complete on disk before the first tick.
  for (int i = 0; i < 2000; ++i) std::ofstream(pad + "/P" + std::to_string(i) + "_0.mpg") << "film";
  for (int i = 0; i < 30000; ++i) std::ofstream(pad + "/F" + std::to_string(i) + ".jpg") << "foto";
  auto& s = Module1::state();
  s.videomap = pad;
  Module1::apparaten().objdigvid = std::make_shared<Kaart>();
  platform::Boom boom;
  Inspectie::Boomrijen rijen(boom);
  Inspectie::Opnamebediening opname(boom, rijen);
  std::string digvid = Inspectie::kDigvidOpname, recorder = Inspectie::kRecorderRust;
  // Both handlers return a reference to a local string, so those strings must exist for as long as
  // the timer is called.
  opname.venster.digvid_icoon = [&]() -> std::string& { return digvid; };
  opname.venster.recorder_icoon = [&]() -> std::string& { return recorder; };
  for (auto _ : state) opname.timer_digvid_Timer();
  // The driver hangs in Module1's shared devices and would otherwise stay there for the next
  // benchmark in this process.
  Module1::apparaten().objdigvid.reset();
}
BENCHMARK(BM_opnamegrootte)->Unit(benchmark::kMillisecond);

}  // namespace
