// The slope viewer on generated slope data: one measurement of 12,500 samples read, condensed and
// its standing water worked out (`ms`), the same drawn as the viewer's graph, and the export of a
// slope file as a measurement file (`ms_per_meting`). The reading step of the slope list alone,
// without its window, on generated files the program does not meet in the field
// (BM_HelLezen_Gegenereerd_*, BM_RmbLezen_Gegenereerd_*) and on the field folder's measurement
// lines in a child (BM_RmbLezen_Veld_Kind); the slope window's list as the user waits for it on
// the field folder's data (BM_helling_venster_*).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "inspection/bestand_openen.h"
#include "inspection/forms/frm_inspectie.h"
#include "platform/boom.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/forms/boomweergave.h"
#include "platform/geheugen.h"
#include "platform/tekenvlak.h"
#include "slope/forms/frm_helling.h"
#include "slope/helling.h"
#include "slope/waterstand.h"
#include "leestijd.h"
#include "gui_toepassing.h"
#include "sufrib_generator.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

// An inclination wandering between -2 and 2 %.
double helling(int i) { return ((i * 7919) % 400 - 200) / 100.0; }

// A slope file of `blokken` pipes of `monsters` samples 0.1 m apart; the pipes named 2000000 on,
// or with `generator` as the generated inspection file names them (S000000 on).
std::string hel_bestand(int blokken, int monsters, bool generator = false) {
  std::string uit;
  char regel[64];
  for (int b = 0; b < blokken; ++b) {
    if (generator)
      std::snprintf(regel, sizeof regel, "*HELL,S%06d\r\n", b);
    else
      std::snprintf(regel, sizeof regel, "*HELL,%d\r\n", 2000000 + b);
    uit += regel;
    for (int i = 1; i <= monsters; ++i) {
      std::snprintf(regel, sizeof regel, "%.2f,%.2f\r\n", i * 0.1, helling(i + b));
      uit += regel;
    }
  }
  return uit;
}

// A measurement file of the same samples: one pipe record and its inclination lines per pipe.
std::string rmb_bestand(int blokken, int monsters) {
  std::string uit = "*ALGE|SUFRIB2.1|bench\r\n";
  char regel[128];
  for (int b = 0; b < blokken; ++b) {
    std::snprintf(regel, sizeof regel, "*RIOO|%d|\r\n", 2000000 + b);
    uit += regel;
    for (int i = 1; i <= monsters; ++i) {
      std::snprintf(regel, sizeof regel, "*MRIO|%08.2f|1|%d||||||||A|F|%.3f|\r\n", i * 0.1, 2000000 + b, helling(i + b));
      uit += regel;
    }
  }
  return uit;
}

// The CPU time of every thread of the process so far.
double proces_cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double mediaan_helling(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Map {
  fs::path map;
  explicit Map(const std::string& naam) : map(fs::temp_directory_path() / naam) {
    fs::remove_all(map);
    fs::create_directories(map);
  }
  ~Map() { fs::remove_all(map); }
  std::string pad(const std::string& naam) const { return (map / naam).string(); }
};

// An inspection file X.RIB of `n` generated pipes beside its slope file X.HEL of `n` blocks of
// `monsters` samples, and the program set to inspect them as SUF-RIB 2.1. Each pipe is as long as
// its measurement, so that every sample lies on it.
void batch_klaarzetten(const Map& m, int n, int monsters) {
  std::ofstream(m.pad("X.RIB"), std::ios::binary) << bench::sufrib21_bestand_genereren(n, 0, 0, 0, monsters * 0.1);
  std::ofstream(m.pad("X.HEL"), std::ios::binary) << hel_bestand(n, monsters, true);
  Module1::reset();
  auto& s = Module1::state();
  s.programmafunctie = "kavorint";
  s.sufrib21 = true;
}

void BM_helling_analyse(benchmark::State& toestand) {
  Module1::reset();
  Map m("kv_bench_helling_analyse");
  std::ofstream(m.pad("X.HEL"), std::ios::binary) << hel_bestand(1, 12500);
  auto& s = Module1::state();
  s.huidig_inspectiebestand = m.pad("X.RIB");
  slope::Helling h;
  h.Command8_Click_HEL();
  h.List1.huidig = 0;
  h.List1.items[0].gekozen = true;
  // a circular pipe of 1,250 m, 400 mm, with its inverts
  std::vector<std::string> v(46);
  v[0] = "*RIOB";
  v[1] = "2000000";
  v[25] = "1250";
  v[26] = "A";
  v[27] = "400";
  v[33] = "1.00";
  v[34] = "0.90";
  std::string record;
  for (std::size_t i = 0; i < v.size(); ++i) record += (i ? "|" : "") + v[i];
  h.List2.toevoegen(record);
  double totaal = 0;
  long keer = 0;
  for (auto _ : toestand) {
    const auto t = Klok::now();
    h.hellalg();
    h.opschot_bepalen();
    totaal += bench::seconden_sinds(t);
    ++keer;
    benchmark::DoNotOptimize(h.berging);
  }
  toestand.counters["ms"] = 1000 * totaal / static_cast<double>(keer);
  toestand.counters["monsters"] = static_cast<double>(h.aantal_waarden);
}
BENCHMARK(BM_helling_analyse)->Unit(benchmark::kMillisecond);

void BM_helling_grafiek(benchmark::State& toestand) {
  bench::gui_toepassing();
  Module1::reset();
  Map m("kv_bench_helling_grafiek");
  std::ofstream(m.pad("X.HEL"), std::ios::binary) << hel_bestand(1, 12500);
  Module1::state().huidig_inspectiebestand = m.pad("X.RIB");
  slope::Helling h;
  h.Command8_Click_HEL();
  h.List1.huidig = 0;
  h.List1.items[0].gekozen = true;
  platform::Beeldvlak vlak(1000, 600);
  h.uitvoer_object = &vlak;
  double totaal = 0;
  long keer = 0;
  for (auto _ : toestand) {
    const auto t = Klok::now();
    vlak.Cls();
    h.hellalg();
    h.lijn();
    totaal += bench::seconden_sinds(t);
    ++keer;
  }
  toestand.counters["ms"] = 1000 * totaal / static_cast<double>(keer);
}
BENCHMARK(BM_helling_grafiek)->Unit(benchmark::kMillisecond);

void lijst(benchmark::State& toestand, const std::string& naam, const std::string& inhoud) {
  Module1::reset();
  Map m("kv_bench_helling_lijst");
  std::ofstream(m.pad(naam), std::ios::binary) << inhoud;
  Module1::state().huidig_inspectiebestand = m.pad("X.RIB");
  double totaal = 0, lezen = 0;
  long keer = 0;
  std::size_t ingangen = 0;
  for (auto _ : toestand) {
    lezen += bench::leestijd({m.pad(naam)});
    slope::Helling h;
    const auto t = Klok::now();
    h.Command8_Click_HEL();
    totaal += bench::seconden_sinds(t);
    ++keer;
    ingangen = h.List1.items.size();
  }
  toestand.counters["verhouding"] = totaal / lezen;
  toestand.counters["ingangen"] = static_cast<double>(ingangen);
  toestand.counters["MB"] = static_cast<double>(inhoud.size()) / 1e6;
}

// The reading step of the slope list alone (Command8_Click_HEL, no window) over a generated slope
// file of 500 blocks of 3,000 samples (about 20 MB), and over a generated measurement file of the
// same samples: `verhouding` its time over a read of the file through the program's line reader.
void BM_HelLezen_Gegenereerd_20MB(benchmark::State& toestand) { lijst(toestand, "X.HEL", hel_bestand(500, 3000)); }
BENCHMARK(BM_HelLezen_Gegenereerd_20MB)->Unit(benchmark::kMillisecond);

void BM_RmbLezen_Gegenereerd_20MB(benchmark::State& toestand) { lijst(toestand, "X.RMB", rmb_bestand(500, 3000)); }
BENCHMARK(BM_RmbLezen_Gegenereerd_20MB)->Unit(benchmark::kMillisecond);

constexpr const char* kLijstKindOptie = "--helling-lijst-kind";

// The runs of the child (bench::helling_lijst_kind): per run cat's time, the line reader's and
// the list's, and the entries listed.
struct Lijstrun {
  double kat = 0, lezen = 0, lijst = 0;
  std::size_t ingangen = 0;
};

std::vector<Lijstrun> lijstruns_in_kind(const std::string& pad, int runs) {
  std::error_code fout;
  const std::string programma = fs::read_symlink("/proc/self/exe", fout).string();
  std::string n = std::to_string(runs);
  std::vector<char*> argv{const_cast<char*>(programma.c_str()), const_cast<char*>(kLijstKindOptie),
                          const_cast<char*>(pad.c_str()), n.data(), nullptr};
  int buis[2] = {-1, -1};
  if (::pipe(buis) != 0) return {};
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  posix_spawn_file_actions_adddup2(&acties, buis[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&acties, buis[0]);
  pid_t pid = -1;
  const int gestart = posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&acties);
  ::close(buis[1]);
  std::string uit;
  if (gestart == 0) {
    char buf[4096];
    for (ssize_t k; (k = ::read(buis[0], buf, sizeof buf)) > 0;) uit.append(buf, static_cast<std::size_t>(k));
  }
  ::close(buis[0]);
  if (gestart != 0) return {};
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::vector<Lijstrun> uitkomst;
  std::istringstream regels(uit);
  for (Lijstrun r; regels >> r.kat >> r.lezen >> r.lijst >> r.ingangen;) uitkomst.push_back(r);
  return uitkomst;
}

// The runs of the child for the slope file beside the inspection file `rib`, one per iteration,
// each timed by its list: the lists', the line reader's and cat's times. A run that listed other
// than `ingangen` entries is an error.
struct Lijsttijden {
  std::vector<double> lijsten, lezingen, katten;
};
Lijsttijden runs_doorgeven(benchmark::State& toestand, const std::string& rib, std::size_t ingangen) {
  const auto runs = lijstruns_in_kind(rib, static_cast<int>(toestand.max_iterations));
  Lijsttijden t;
  for (auto _ : toestand) {
    if (t.lijsten.size() >= runs.size()) {
      toestand.SkipWithError("the child did not list");
      break;
    }
    const Lijstrun& r = runs[t.lijsten.size()];
    t.katten.push_back(r.kat);
    t.lezingen.push_back(r.lezen);
    t.lijsten.push_back(r.lijst);
    toestand.SetIterationTime(r.lijst);
    if (r.ingangen != ingangen) toestand.SkipWithError("not every entry listed");
  }
  return t;
}

// The reading step of the slope list alone (no window) over a generated slope file of 544
// measurements of 5,600 samples (about 40 MB), just written, in a child in the state the program's
// start leaves it in (the heap set up first thing, the Qt application, the heap room the program
// makes ready once its window shows): each run timed on its own beside `cat` of the file in a
// process of its own (bench::cat_tijd), taken just before it: `verhouding_cat` is the median run's
// time over the median cat's (goal: within 5), `spreiding` the slowest run's time over the median
// run's (goal: within 1.5), which shows a run that took another course than the others instead of
// hiding it in the median; `verhouding` the median run's time over a read of the file through the
// program's own line reader, `traagste_ms` the slowest run and `eerste_ms` the first.
void BM_HelLezen_Gegenereerd_40MB_Kind(benchmark::State& toestand) {
  Map m("kv_bench_helling_lijst_40");
  const std::string inhoud = hel_bestand(544, 5600);
  std::ofstream(m.pad("X.HEL"), std::ios::binary) << inhoud;
  const auto [lijsten, lezingen, katten] = runs_doorgeven(toestand, m.pad("X.RIB"), 544);
  if (lijsten.empty()) return;
  toestand.counters["verhouding_cat"] = mediaan_helling(lijsten) / mediaan_helling(katten);
  toestand.counters["spreiding"] = *std::max_element(lijsten.begin(), lijsten.end()) / mediaan_helling(lijsten);
  toestand.counters["verhouding"] = mediaan_helling(lijsten) / mediaan_helling(lezingen);
  toestand.counters["traagste_ms"] = 1000 * *std::max_element(lijsten.begin(), lijsten.end());
  toestand.counters["eerste_ms"] = 1000 * lijsten.front();
  toestand.counters["cat_ms"] = 1000 * mediaan_helling(katten);
  toestand.counters["MB"] = static_cast<double>(inhoud.size()) / 1e6;
}
BENCHMARK(BM_HelLezen_Gegenereerd_40MB_Kind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(36);

// The lines of the measurement files of the repository's field folder, without their header
// lines: the pipes of the n-th copy (n > 0) carry "_n" after their IDs, in the same width.
std::string rmb_veldregels(int kopie) {
  std::string uit;
  for (const char* naam : {"224-4_DWA.RMB", "232-2_DWA.RMB"}) {
    std::ifstream f(std::string(KV_VELD_DIR) + "/" + naam, std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Module1::regels_doorlopen(inhoud, [&](int64_t, std::string_view r) {
      if (r.starts_with("*ALGE")) return;
      std::string regel(r);
      const std::size_t veld = r.starts_with("*RIOO") ? 1 : r.starts_with("*MRIO") ? 3 : 0;
      if (veld > 0 && kopie > 0) {
        std::size_t begin = 0;
        for (std::size_t i = 0; i < veld; ++i) begin = regel.find('|', begin) + 1;
        const std::size_t eind = regel.find('|', begin);
        std::string id = regel.substr(begin, eind - begin);
        const std::size_t breedte = id.size();
        id = id.substr(0, id.find_last_not_of(' ') + 1) + "_" + std::to_string(kopie);
        id.resize(breedte, ' ');
        regel.replace(begin, breedte, id);
      }
      uit += regel + "\r\n";
    });
  }
  return uit;
}

// The reading step of the slope list alone (no window) over a measurement file (.RMB) of the field
// folder's real lines, measured as BM_HelLezen_Gegenereerd_40MB_Kind is: the two real files' lines
// under one header line, once (6.7 MB) or six times (40 MB, their pipes renamed). `verhouding_cat`
// the median run over the median cat, `spreiding` the slowest run over the median run,
// `traagste_ms` beside `mediaan_ms`.
void BM_RmbLezen_Veld_Kind(benchmark::State& toestand) {
  Map m("kv_bench_helling_lijst_rmb_veld");
  std::string inhoud;
  {
    std::ifstream f(std::string(KV_VELD_DIR) + "/232-2_DWA.RMB", std::ios::binary);
    std::getline(f, inhoud);
    inhoud += "\n";
  }
  std::size_t pijpen = 0;
  for (int k = 0; k < toestand.range(0); ++k) inhoud += rmb_veldregels(k);
  for (std::size_t p = 0; (p = inhoud.find("\n*RIOO|", p)) != std::string::npos; ++p) ++pijpen;
  std::ofstream(m.pad("X.RMB"), std::ios::binary) << inhoud;
  const auto [lijsten, lezingen, katten] = runs_doorgeven(toestand, m.pad("X.RIB"), pijpen);
  if (lijsten.empty()) return;
  toestand.counters["verhouding_cat"] = mediaan_helling(lijsten) / mediaan_helling(katten);
  toestand.counters["spreiding"] = *std::max_element(lijsten.begin(), lijsten.end()) / mediaan_helling(lijsten);
  toestand.counters["mediaan_ms"] = 1000 * mediaan_helling(lijsten);
  toestand.counters["verhouding"] = mediaan_helling(lijsten) / mediaan_helling(lezingen);
  toestand.counters["traagste_ms"] = 1000 * *std::max_element(lijsten.begin(), lijsten.end());
  toestand.counters["cat_ms"] = 1000 * mediaan_helling(katten);
  toestand.counters["pijpen"] = static_cast<double>(pijpen);
  toestand.counters["MB"] = static_cast<double>(inhoud.size()) / 1e6;
}
BENCHMARK(BM_RmbLezen_Veld_Kind)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(36);

// The window in front, painted: under a window manager the window system shows a new window in its
// own time after show() returns, paints it once it is exposed, and makes it the active window
// (the window behind it painted again as inactive) after that.
void venster_voorop(QWidget& v) {
  v.show();
  v.raise();
  v.activateWindow();
  QTimer wekker;  // wakes the wait to look again
  wekker.start(10);
  const QDeadlineTimer grens(5000);
  while (!(v.windowHandle() && v.windowHandle()->isExposed() && v.isActiveWindow()) && !grens.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The slope window's list as the user waits for it: the window (frm_helling beside the inspection
// window) coming to the front, its own activation reading the file beside X.RIB and listing its
// measurements (the inspection window selects no pipe: none is drawn), then the window standing
// painted again. Each iteration is timed from a new window standing in front, painted
// (venster_voorop): where the window system showed it during the timing, the iteration took the
// first painting of a new window besides, which the program's viewer, made once in the main
// window, does not meet on coming to the front. Beside each iteration `cat` reads the same file in
// a process of its own (bench::cat_tijd).
// `verhouding_cat` the median iteration over the median cat (goal: within 5), `spreiding` the
// slowest over the median (goal: within 1.5), `mediaan_ms`, `traagste_ms`, `ms_per_MB`. Offscreen
// unless QT_QPA_PLATFORM says otherwise.
void helling_venster_meten(benchmark::State& toestand, const Map& m, const std::string& bestand) {
  bench::gui_toepassing();
  std::ofstream(m.pad("X.RIB"), std::ios::binary) << "";
  Module1::reset();
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  platform::ScriptedDialogsScope dialogen;
  Module1::state().huidig_inspectiebestand = m.pad("X.RIB");
  Frm_inspectie inspectie;
  inspectie.show();
  std::vector<double> tijden, katten;
  std::size_t ingangen = 0;
  for (auto _ : toestand) {
    frm_helling v(inspectie);
    venster_voorop(v);
    const auto t = Klok::now();
    v.Form_Activate();
    QCoreApplication::sendPostedEvents();
    v.repaint();
    QCoreApplication::processEvents();
    const double tijd = bench::seconden_sinds(t);
    tijden.push_back(tijd);
    toestand.SetIterationTime(tijd);
    ingangen = static_cast<std::size_t>(v.List1->count());
    katten.push_back(bench::cat_tijd(m.pad(bestand)));
  }
  platform::programmamap_instellen({});
  if (tijden.empty() || ingangen == 0) {
    toestand.SkipWithError("nothing listed");
    return;
  }
  const double mb = static_cast<double>(fs::file_size(m.pad(bestand))) / 1e6;
  toestand.counters["verhouding_cat"] = mediaan_helling(tijden) / mediaan_helling(katten);
  toestand.counters["spreiding"] = *std::max_element(tijden.begin(), tijden.end()) / mediaan_helling(tijden);
  toestand.counters["mediaan_ms"] = 1000 * mediaan_helling(tijden);
  toestand.counters["traagste_ms"] = 1000 * *std::max_element(tijden.begin(), tijden.end());
  toestand.counters["cat_ms"] = 1000 * mediaan_helling(katten);
  toestand.counters["ms_per_MB"] = 1000 * mediaan_helling(tijden) / mb;
  toestand.counters["ingangen"] = static_cast<double>(ingangen);
  toestand.counters["MB"] = mb;
}

// The list of a measurement file (.RMB) of the field folder's real lines: the two real files'
// lines under one header line, 1, 4 or 16 times (6.7, 27 and 107 MB, their pipes renamed), to
// show the cost grows as the file does.
void BM_helling_venster_rmb_veld(benchmark::State& toestand) {
  Map m("kv_bench_helling_venster_rmb_veld");
  std::string inhoud;
  {
    std::ifstream f(std::string(KV_VELD_DIR) + "/232-2_DWA.RMB", std::ios::binary);
    std::getline(f, inhoud);
    inhoud += "\n";
  }
  for (int k = 0; k < toestand.range(0); ++k) inhoud += rmb_veldregels(k);
  std::ofstream(m.pad("X.RMB"), std::ios::binary) << inhoud;
  helling_venster_meten(toestand, m, "X.RMB");
}
BENCHMARK(BM_helling_venster_rmb_veld)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// A slope file (.HEL) of the field folder's real samples: per measurement of the two real
// measurement files a block "*HELL,<pipe>" and a line "<distance>,<value>" per sample, the
// distance and value as the field line holds them, its blanks trimmed; `kopieen` times, the
// pipes of the n-th copy (n > 0) carrying "_n" after their IDs.
std::string hel_veldbestand(int kopieen) {
  const auto veld = [](std::string_view r, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) r.remove_prefix(r.find('|') + 1);
    r = r.substr(0, r.find('|'));
    while (!r.empty() && r.front() == ' ') r.remove_prefix(1);
    while (!r.empty() && r.back() == ' ') r.remove_suffix(1);
    return std::string(r);
  };
  std::vector<std::pair<std::string, std::string>> blokken;  // the pipe and its sample lines
  Module1::regels_doorlopen(rmb_veldregels(0), [&](int64_t, std::string_view r) {
    if (!r.starts_with("*MRIO")) return;
    if (blokken.empty() || veld(r, 3) != blokken.back().first) blokken.emplace_back(veld(r, 3), "");
    blokken.back().second += veld(r, 1) + "," + veld(r, 13) + "\r\n";
  });
  std::string uit;
  for (int k = 0; k < kopieen; ++k)
    for (const auto& [pijp, monsters] : blokken)
      uit.append("*HELL,").append(pijp).append(k > 0 ? "_" + std::to_string(k) : "").append("\r\n").append(monsters);
  return uit;
}

// The list of such a slope file, 16, 64 or 256 times (about 5, 21 and 85 MB).
void BM_helling_venster_hel_veld(benchmark::State& toestand) {
  Map m("kv_bench_helling_venster_hel_veld");
  std::ofstream(m.pad("X.HEL"), std::ios::binary) << hel_veldbestand(static_cast<int>(toestand.range(0)));
  helling_venster_meten(toestand, m, "X.HEL");
}
BENCHMARK(BM_helling_venster_hel_veld)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

// "RMB-bestand" over a slope file of N blocks of 3,000 samples beside its inspection file of N
// pipes: `ms_per_meting` is the whole export's time divided by the measurements, the same from
// 100 to 500 measurements.
void BM_rmb_export(benchmark::State& toestand) {
  Map m("kv_bench_rmb_export");
  batch_klaarzetten(m, static_cast<int>(toestand.range(0)), 3000);
  platform::ScriptedDialogsScope dialogen;
  platform::Boom boom;
  Inspectie::bestanden_openen(boom, {m.map.string(), "X.RIB", {"X.RIB"}});
  slope::Helling h;
  h.boom = &boom;
  h.Command8_Click_HEL();
  double totaal = 0;
  long keer = 0;
  for (auto _ : toestand) {
    const auto t = Klok::now();
    if (!h.rmb_bestand_maken()) toestand.SkipWithError("no measurement file written");
    totaal += bench::seconden_sinds(t);
    ++keer;
  }
  // A measurement left out writes no pipe record: the figure holds only when each one is there.
  std::size_t uitgevoerd = 0;
  {
    std::ifstream rmb(m.pad("X.RMB"), std::ios::binary);
    for (std::string regel; std::getline(rmb, regel);) uitgevoerd += regel.rfind("*RIOO", 0) == 0;
  }
  if (uitgevoerd == 0)
    toestand.SkipWithError("no measurement exported");
  else if (uitgevoerd < h.List1.items.size())
    toestand.SkipWithError("not every measurement exported");
  const double metingen = static_cast<double>(h.List1.items.size());
  toestand.counters["ms_per_meting"] = 1000 * totaal / static_cast<double>(keer) / (metingen > 0 ? metingen : 1);
  toestand.counters["metingen"] = metingen;
  toestand.counters["uitgevoerd"] = static_cast<double>(uitgevoerd);
  toestand.counters["MB"] = static_cast<double>(fs::file_size(m.pad("X.RMB"))) / 1e6;
}
BENCHMARK(BM_rmb_export)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

// A slope batch: the highest-water-level export over every measurement of a slope file of N
// blocks of 6,000 samples (about 80 KB each: 40 MB at 500) beside its inspection file of N pipes.
// `verhouding` is the median export's time divided by the median time of reading the slope file
// once, each read taken just before its export (target: within 20); `spreiding` the slowest
// export's ratio over the fastest's; `ms_per_meting` the median export's time per measurement,
// which stays the same from 100 to 500 measurements, and `cpu_ms_per_meting` the same in the CPU
// time of all the program's threads (the dump is written by threads beside the run). The export writes every sample again into
// its dump (`MB_dump`, about four times the slope file), and writing those numbers is most of
// what it costs. The files the benchmark made itself are on the disk before the first export:
// the export's flush waits for its own bytes, not for theirs.
void BM_helling_batch(benchmark::State& toestand) {
  const int n = static_cast<int>(toestand.range(0));
  Map m("kv_bench_helling_batch");
  batch_klaarzetten(m, n, 6000);
  auto& s = Module1::state();
  platform::ScriptedDialogsScope dialogen;
  platform::Boom boom;
  Inspectie::bestanden_openen(boom, {m.map.string(), "X.RIB", {"X.RIB"}});
  slope::Helling h;
  h.boom = &boom;
  h.Command8_Click_HEL();
  s.beheermap = m.map.string();
  for (const char* naam : {"X.RIB", "X.HEL", "."}) {
    const int fd = ::open(m.pad(naam).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::fsync(fd);
    ::close(fd);
  }
  std::vector<double> exporten, lezingen, cpu;
  for (auto _ : toestand) {
    lezingen.push_back(bench::leestijd({m.pad("X.HEL")}));
    const double cpu_voor = proces_cpu();
    const auto t = Klok::now();
    const auto uit = slope::waterstanden_exporteren(h);
    exporten.push_back(bench::seconden_sinds(t));
    cpu.push_back(proces_cpu() - cpu_voor);
    toestand.SetIterationTime(exporten.back());
    if (!uit.geschreven) toestand.SkipWithError("no export written");
  }
  if (exporten.empty()) return;
  std::vector<double> verhoudingen;
  for (std::size_t i = 0; i < exporten.size(); ++i) verhoudingen.push_back(exporten[i] / lezingen[i]);
  const double metingen = static_cast<double>(h.List1.items.size());
  toestand.counters["verhouding"] = mediaan_helling(exporten) / mediaan_helling(lezingen);
  toestand.counters["spreiding"] =
      *std::max_element(verhoudingen.begin(), verhoudingen.end()) / *std::min_element(verhoudingen.begin(), verhoudingen.end());
  toestand.counters["ms_per_meting"] = 1000 * mediaan_helling(exporten) / (metingen > 0 ? metingen : 1);
  toestand.counters["cpu_ms_per_meting"] = 1000 * mediaan_helling(cpu) / (metingen > 0 ? metingen : 1);
  toestand.counters["metingen"] = metingen;
  toestand.counters["MB"] = static_cast<double>(fs::file_size(m.pad("X.HEL"))) / 1e6;
  toestand.counters["MB_dump"] = static_cast<double>(fs::file_size(m.pad(slope::kHellingDump))) / 1e6;
}
BENCHMARK(BM_helling_batch)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// "Alles printen" in the viewer's window over a slope file of N blocks of 1,000 samples beside its
// inspection file of N pipes open in the inspection window: every measurement looked up, shown
// and printed as a page of one PDF document. `ms_per_meting`, its time per measurement, stays the
// same from 100 to 500 measurements.
void BM_helling_alles_printen(benchmark::State& toestand) {
  const int n = static_cast<int>(toestand.range(0));
  bench::gui_toepassing();
  Map m("kv_bench_helling_alles_printen");
  batch_klaarzetten(m, n, 1000);
  platform::programmamap_instellen(KV_DATA_DIR);
  Module1::meldingen_laden();
  platform::ScriptedDialogsScope dialogen;
  Frm_inspectie inspectie;
  Inspectie::bestanden_openen(inspectie.TreeView1->boom(), {m.map.string(), "X.RIB", {"X.RIB"}});
  Module1::state().huidig_inspectiebestand = m.pad("X.RIB");
  double totaal = 0;
  long keer = 0;
  std::size_t metingen = 0;
  inspectie.show();
  for (auto _ : toestand) {
    // shown, as the crew has it: a list on the screen lays its entries out
    frm_helling v(inspectie);
    v.show();
    v.Form_Activate();
    metingen = v.helling().List1.items.size();
    dialogen->afdrukdoelen.push_back(m.pad("alles.pdf"));
    const auto t = Klok::now();
    v.Command5_Click();
    totaal += bench::seconden_sinds(t);
    ++keer;
    if (!dialogen->afdrukdoelen.empty() || !fs::exists(m.pad("alles.pdf"))) toestand.SkipWithError("nothing printed");
  }
  platform::programmamap_instellen({});
  toestand.counters["ms_per_meting"] = 1000 * totaal / static_cast<double>(keer) / static_cast<double>(metingen > 0 ? metingen : 1);
  toestand.counters["metingen"] = static_cast<double>(metingen);
  toestand.counters["MB_pdf"] = static_cast<double>(fs::file_size(m.pad("alles.pdf"))) / 1e6;
}
BENCHMARK(BM_helling_alles_printen)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace bench {

// The child of BM_HelLezen_Gegenereerd_40MB_Kind and BM_RmbLezen_Veld_Kind: the program's start as
// far as the slope list meets it, then the slope file (.HEL, else .RMB) beside the inspection file
// `argv[2]` listed `argv[3]` times, each after cat and the line reader of the file. Prints a line
// per run: cat's, the reader's and the list's seconds and the entries listed.
int helling_lijst_kind(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], kLijstKindOptie) != 0) return -1;
  platform::geheugen_inrichten();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qt_argc = 1;
  QApplication app(qt_argc, argv);
  Module1::reset();
  Module1::state().huidig_inspectiebestand = argv[2];
  // the slope file the list takes: the crew's own, else the measurement file
  const std::string stam = std::string(argv[2]).substr(0, std::strlen(argv[2]) - 4);
  const std::string hel = fs::exists(stam + ".HEL") ? stam + ".HEL" : stam + ".RMB";
  platform::heap_klaarzetten(Module1::kOpeningsheap, true);
  const int runs = std::atoi(argv[3]);
  for (int i = 0; i < runs; ++i) {
    const double kat = cat_tijd(hel);
    const double lezen = leestijd({hel});
    slope::Helling h;
    const auto t = Klok::now();
    h.Command8_Click_HEL();
    const double lijst = seconden_sinds(t);
    std::printf("%.9f %.9f %.9f %zu\n", kat, lezen, lijst, h.List1.items.size());
  }
  return 0;
}

}  // namespace bench
