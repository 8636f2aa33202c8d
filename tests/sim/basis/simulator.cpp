#include "sim/basis/simulator.h"

#include "platform/settings.h"
#include "platform/waarde.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <deque>
#include <filesystem>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <thread>
#include <utility>
#include <unistd.h>

namespace sim {
namespace {
volatile std::sig_atomic_t signaal = 0;
extern "C" void bij_signaal(int) { signaal = 1; }

std::int64_t nu_ms_sim() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Protocol::~Protocol() = default;
std::string Protocol::gebabbel(const Toestand& t) { return platform::getal_tekst(t.afstand) + "\r"; }

std::string hex(const std::string& bytes) {
  static const char* cijfers = "0123456789ABCDEF";
  std::string uit;
  for (unsigned char c : bytes) {
    if (!uit.empty()) uit.push_back(' ');
    uit.push_back(cijfers[c >> 4]);
    uit.push_back(cijfers[c & 15]);
  }
  return uit;
}

std::optional<Opties> opties_lezen(const std::vector<std::string>& args, std::string& fout) {
  Opties o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto waarde = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        fout = a + " mist zijn waarde";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--instellen") {
      o.instellen = true;
    } else if (a == "--stil") {
      o.stil = true;
    } else if (a == "--kletsen") {
      o.kletsen = true;
    } else if (a == "--hellen") {
      o.hellen = true;
    } else if (a == "--wisselend") {
      o.wisselend = true;
    } else if (a == "--weigeren") {
      o.weigeren = true;
    } else if (a == "--bevestiging-kwijt") {
      o.bevestiging_kwijt = true;
    } else if (a == "--koppeling" || a == "--afstand" || a == "--helling" || a == "--traag" || a == "--rijden" ||
               a == "--gesplitst" || a == "--overslaan" || a == "--aan-na" ||
               a == "--bevestiging-traag") {
      const auto w = waarde();
      if (!w) return std::nullopt;
      if (a == "--koppeling") o.koppeling = *w;
      if (a == "--afstand") o.afstand = platform::leidend_getal(*w);
      if (a == "--helling") o.helling = platform::leidend_getal(*w);
      if (a == "--traag") o.traag_ms = static_cast<int>(platform::leidend_getal(*w));
      if (a == "--rijden") o.rijden_cm_s = platform::leidend_getal(*w);
      if (a == "--gesplitst") o.gesplitst_ms = static_cast<int>(platform::leidend_getal(*w));
      if (a == "--overslaan") o.overslaan = static_cast<int>(platform::leidend_getal(*w));
      if (a == "--aan-na") o.aan_na_ms = static_cast<int>(platform::leidend_getal(*w));
      if (a == "--bevestiging-traag") o.bevestiging_traag_ms = static_cast<int>(platform::leidend_getal(*w));
    } else {
      fout = "onbekende optie " + a;
      return std::nullopt;
    }
  }
  return o;
}

void signalen_opvangen() {
  signaal = 0;
  std::signal(SIGTERM, bij_signaal);
  std::signal(SIGINT, bij_signaal);
}

Simulator::Simulator(Protocol& protocol, Opties opties, Regel regel)
    : protocol_(protocol), opties_(std::move(opties)), regel_(std::move(regel)) {
  toestand_.afstand = opties_.afstand;
  toestand_.helling = opties_.helling;
  protocol_.weigeren = opties_.weigeren;
  if (!opties_.koppeling.empty()) {
    std::error_code ec;
    std::filesystem::remove(opties_.koppeling, ec);
    std::filesystem::create_symlink(pty_.pad(), opties_.koppeling, ec);
  }
  if (opties_.instellen) {
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE", std::to_string(protocol_.de_type()));
    platform::SaveSetting("Kartodeel_EN", "frm_inspectie", "DE_poort", "1");
    platform::SaveSetting("Kartodeel_EN", "Poorten", "COM1", pty_.pad());
  }
}

Simulator::~Simulator() {
  if (!opties_.koppeling.empty()) {
    std::error_code ec;
    std::filesystem::remove(opties_.koppeling, ec);
  }
}

void Simulator::stuur(const std::string& bytes) {
  if (bytes.empty()) return;
  pty_.schrijven(bytes);
  regel_("> " + hex(bytes));
}

void Simulator::draaien(const std::atomic<bool>& stoppen) {
  // A unit is a device of its own: its answers do not wait for the rest of the machine's work. On
  // a busy machine an ordinary thread can be kept from the processor for longer than a driver
  // waits for its reply, and the unit would seem late; its thread runs ahead of the others where
  // the process is allowed to raise it (as root), and as it is where not.
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), -20);
  std::string buffer;
  std::string lijn = pty_.lijninstelling();
  std::int64_t volgend_gebabbel = nu_ms_sim();
  // the camera's own movement: driving at its speed, the inclination swaying about its value
  const std::int64_t begin = nu_ms_sim();
  std::int64_t vorige = begin;
  double basis_helling = toestand_.helling;
  // answers and when they go; a first half marks that its answer is under way
  struct Deel {
    std::int64_t wanneer;
    std::string bytes;
    bool eerste_helft = false;
  };
  std::deque<Deel> wachtrij;
  bool midden_in_antwoord = false;  // a first half went, its second not yet
  while (!stoppen && !signaal) {
    buffer += pty_.lezen(1, 10);
    const std::int64_t nu = nu_ms_sim();
    toestand_.afstand += opties_.rijden_cm_s / 100.0 * static_cast<double>(nu - vorige) / 1000.0;
    vorige = nu;
    const std::string nieuw = pty_.lijninstelling();
    if (nieuw != lijn) {
      lijn = nieuw;
      regel_("= " + lijn);
    }
    {
      std::lock_guard l(zet_m_);
      if (zet_afstand_) toestand_.afstand = *std::exchange(zet_afstand_, std::nullopt);
      if (zet_helling_) basis_helling = toestand_.helling = *std::exchange(zet_helling_, std::nullopt);
      toestand_.afstand += std::exchange(stap_afstand_, 0.0);
      basis_helling += stap_helling_;
      toestand_.helling += std::exchange(stap_helling_, 0.0);
      if (std::exchange(gestapt_, false))
        regel_("# afstand " + platform::getal_tekst(toestand_.afstand) + " helling " +
               platform::getal_tekst(toestand_.helling));
    }
    if (opties_.hellen) {
      // one degree either way over twenty seconds
      const double t = static_cast<double>(nu - begin) / 1000.0;
      toestand_.helling = basis_helling + std::sin(t * 2 * 3.14159265358979 / 20);
    }
    // switched off, the unit hears nothing
    if (nu - begin < opties_.aan_na_ms) buffer.clear();
    const Toestand gebruikt = toestand_;
    bool beantwoord = false;
    for (auto& stap : protocol_.verwerken(buffer, toestand_)) {
      regel_("< " + hex(stap.opdracht));
      for (const auto& s : stap.scherm) regel_("| " + s);
      if (opties_.stil || stap.antwoord.empty()) continue;
      if (++verzoeken_ == opties_.overslaan || (stap.bevestiging && opties_.bevestiging_kwijt)) {
        regel_("- verloren");
        continue;
      }
      regel_("@ afstand " + platform::getal_tekst(gebruikt.afstand) + " helling " +
             platform::getal_tekst(gebruikt.helling));
      beantwoord = true;
      // a slow unit still hears what comes while its answers wait their turn
      const std::int64_t klaar =
          nu_ms_sim() + (stap.bevestiging && opties_.bevestiging_traag_ms > 0 ? opties_.bevestiging_traag_ms : opties_.traag_ms);
      if (opties_.gesplitst_ms > 0 && stap.antwoord.size() > 1) {
        const auto helft = stap.antwoord.size() / 2;
        wachtrij.push_back({klaar, stap.antwoord.substr(0, helft), true});
        wachtrij.push_back({klaar + opties_.gesplitst_ms, stap.antwoord.substr(helft)});
      } else {
        wachtrij.push_back({klaar, stap.antwoord});
      }
    }
    while (!wachtrij.empty() && wachtrij.front().wanneer <= nu_ms_sim()) {
      stuur(wachtrij.front().bytes);
      midden_in_antwoord = wachtrij.front().eerste_helft;
      wachtrij.pop_front();
      // the unit pauses within an answer from the moment its first half went: an answer that
      // waited its turn behind another one keeps its pause, as a unit answering one request after
      // another does
      if (midden_in_antwoord && !wachtrij.empty())
        wachtrij.front().wanneer = std::max(wachtrij.front().wanneer, nu_ms_sim() + opties_.gesplitst_ms);
    }
    if (beantwoord && opties_.wisselend) {
      // the next answer tells other values, so that each can be traced to the request it answered
      static constexpr double kSlinger[] = {1.0, -0.8, 0.6, -0.4, 0.2, -1.0, 0.8};
      ++antwoorden_;
      toestand_.afstand += 0.3;
      toestand_.helling = basis_helling + kSlinger[antwoorden_ % 7];
    }
    // a unit chatters between its answers, never inside one
    if (opties_.kletsen && !midden_in_antwoord && nu_ms_sim() >= volgend_gebabbel) {
      stuur(protocol_.gebabbel(toestand_));
      volgend_gebabbel = nu_ms_sim() + 20;
    }
  }
}

void Simulator::stappen(double afstand, double helling) {
  std::lock_guard l(zet_m_);
  stap_afstand_ += afstand;
  stap_helling_ += helling;
  gestapt_ = true;
}

bool toets(Simulator& s, char c) {
  switch (c) {
    case '+': s.stappen(0.1, 0); return true;
    case '-': s.stappen(-0.1, 0); return true;
    case ']': s.stappen(0, 0.1); return true;
    case '[': s.stappen(0, -0.1); return true;
    default: return false;
  }
}

void Simulator::zetten(std::optional<double> afstand, std::optional<double> helling) {
  std::lock_guard l(zet_m_);
  if (afstand) zet_afstand_ = afstand;
  if (helling) zet_helling_ = helling;
}

int sim_main(const std::vector<std::string>& args, Protocol& protocol, const Simulator::Regel& regel) {
  std::string fout;
  const auto opties = opties_lezen(args, fout);
  if (!opties) {
    regel("fout: " + fout);
    return 1;
  }
  if (opties->weigeren && !protocol.kent_weigering()) {
    regel("fout: --weigeren: deze eenheid kent geen weigering van een opdracht");
    return 1;
  }
  signalen_opvangen();
  Simulator s(protocol, *opties, regel);
  regel(s.pad());

  // the keyboard only when a terminal is there to type on
  std::atomic<bool> stoppen{false};
  std::thread toetsen;
  termios oud{};
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &oud) == 0;
  if (terminal) {
    termios t = oud;
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
    toetsen = std::thread([&] {
      while (!stoppen && !signaal) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        char c = 0;
        if (::read(STDIN_FILENO, &c, 1) != 1) break;
        if (c == 'q') stoppen = true;
        toets(s, c);
      }
    });
  }
  s.draaien(stoppen);
  // the signal ended this run only: simulators started later in the process run on
  signaal = 0;
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
  stoppen = true;
  if (toetsen.joinable()) toetsen.join();
  if (terminal) ::tcsetattr(STDIN_FILENO, TCSANOW, &oud);
  return 0;
}

}  // namespace sim
