#include "lifetime/selectierun.h"
#include "platform/deur.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>

#include "core/beheer.h"
#include "core/bestand_schrijven.h"
#include "core/getallen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "core/tekst.h"
#include "lifetime/aanlegjaren.h"
#include "platform/bestandsattributen.h"
#include "platform/boom.h"
#include "platform/cp1252.h"
#include "platform/schermtekst.h"

namespace Restlevensduur {

namespace {

// After a refusal's reason: nothing was written.
constexpr int kNietsGeschreven = 578;
// The log's last line of a run stopped before its end.
constexpr int kAfgebroken = 370;

// A text file the walk writes a line at a time: created empty, each line appended whole with
// one write, so that what was written is on disk whatever happens to the run.
class Regelbestand {
 public:
  // A name taken by a folder, a pipe or a device is refused before anything is written: the walk
  // would wait for a pipe's reader. Opened without waiting for one, so that a pipe put in its
  // place meanwhile is refused too.
  // Whether `pad` may be made or replaced: no folder, pipe or device has the name.
  static bool toelaatbaar(const std::string& pad, std::string& fout) {
    if (!platform::geen_gewoon_bestand(pad)) return true;
    fout = geen_gewoon_tekst(pad);
    return false;
  }
  static std::string geen_gewoon_tekst(const std::string& pad) {
    return platform::pad_als_tekst(pad) + ": " + Module1::schermmelding(Module1::kGeenGewoonDoel) + Module1::schermmelding(kNietsGeschreven);
  }
  bool openen(const std::string& pad, std::string& fout) {
    pad_ = pad;
    const auto geen_gewoon = [&] {
      fout = geen_gewoon_tekst(pad);
      return false;
    };
    if (platform::geen_gewoon_bestand(pad)) return geen_gewoon();
    fd_ = platform::bestand_openen(pad, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0 && (errno == ENXIO || errno == EISDIR)) return geen_gewoon();
    if (fd_ < 0) {
      fout = platform::pad_als_tekst(pad) + ": " + std::strerror(errno);
      return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd_);
      fd_ = -1;
      return geen_gewoon();
    }
    if (::ftruncate(fd_, 0) != 0 || ::fcntl(fd_, F_SETFL, O_APPEND) != 0) {
      fout = platform::pad_als_tekst(pad) + ": " + std::strerror(errno);
      return false;
    }
    return true;
  }
  ~Regelbestand() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool regel(const std::string& tekst, std::string& fout) {
    const std::string r = tekst + "\r\n";
    size_t klaar = 0;
    while (klaar < r.size()) {
      const ssize_t n = ::write(fd_, r.data() + klaar, r.size() - klaar);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fout = pad_ + ": " + std::strerror(errno);
        return false;
      }
      klaar += static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_ = -1;
  std::string pad_;
};

// A step of a pipe's pass that failed: its name and what went wrong.
struct Stapfout {
  std::string tekst;
};

template <class F>
auto stap(const char* naam, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception& e) {
    throw Stapfout{std::string(naam) + ": " + e.what()};
  } catch (...) {
    throw Stapfout{std::string(naam) + ": onbekende fout"};
  }
}

}  // namespace

std::string scoretekst(double score) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, score, std::chars_format::fixed, 3);
  std::string s(buf, r.ptr);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  if (s == "-.") s = ".";
  return s;
}

std::string datumtekst(const std::string& v) {
  const auto deel = [&v](size_t begin, size_t n) { return begin < v.size() ? v.substr(begin, n) : std::string(); };
  return deel(8, 2) + deel(5, 2) + deel(0, 4);
}

std::string jaartekst(int jaar) { return " " + std::to_string(jaar) + " "; }

std::string logregel(const std::string& begin, const std::string& eind, const std::string& reden) {
  std::string s = Module1::bijsnijden(begin) + " - " + Module1::bijsnijden(eind);
  s.resize((s.size() / 14 + 1) * 14, ' ');
  return s + reden;
}

std::string lognaam(const std::string& resultaat) {
  const size_t map = resultaat.find_last_of("/\\");
  const size_t punt = resultaat.rfind('.');
  if (punt != std::string::npos && (map == std::string::npos || punt > map + 1)) {
    std::string s = resultaat.substr(0, punt) + ".log";
    if (s != resultaat) return s;
  }
  return resultaat + ".log";
}

std::string schatting(int n) {
  const double t = std::floor(n * 283.0 / 3876.0 * 100) / 100;
  // asked on the screen: in the user's language
  return Module1::schermmelding(477) + Module1::getal_naar_locale_tekst(t) + Module1::schermmelding(478);
}

Tekeningfilter Tekeningfilter::bouwen() {
  Tekeningfilter f;
  const auto& b = Beheer_Module1::beheernet();
  for (size_t i = 0; i < b.beheer_strengen.size() && static_cast<int>(i) <= b.beheer_aantal; ++i) {
    const auto& s = b.beheer_strengen[i];
    if (s[0] == Beheer_Module1::kGeenKnoop || s[1] == Beheer_Module1::kGeenKnoop) continue;
    const std::string a = Module1::bijsnijden(Beheer_Module1::knooppuntnaam(s[0]));
    const std::string e = Module1::bijsnijden(Beheer_Module1::knooppuntnaam(s[1]));
    f.sleutels_.emplace(platform::cp1252_hoofdletters("key_" + a + "_" + e), static_cast<int>(i));
    f.sleutels_.emplace(platform::cp1252_hoofdletters("key_" + e + "_" + a), static_cast<int>(i));
  }
  return f;
}

bool Tekeningfilter::geselecteerd(const std::string& kaptie) const {
  const size_t streep = kaptie.find(" - ");
  const std::string p1 = kaptie.substr(0, streep);
  std::string p2 = streep == std::string::npos ? std::string() : kaptie.substr(streep + 3);
  p2 = p2.substr(0, p2.find("..."));
  auto it = sleutels_.find(platform::cp1252_hoofdletters("key_" + p1 + "_" + p2));
  if (it == sleutels_.end()) it = sleutels_.find(platform::cp1252_hoofdletters("key_" + p2 + "_" + p1));
  if (it == sleutels_.end()) return false;
  const auto& m = Beheer_Module1::beheernet().beheer_maatregelen;
  return static_cast<size_t>(it->second) < m.size() && m[static_cast<size_t>(it->second)][0] != 0;
}

Runuitkomst selectie_berekenen(platform::Boom& boom, const Pijphaken& h, const Tekeningfilter* filter,
                               const std::string& resultaat, const std::string& log) {
  Runuitkomst u;
  Regelbestand uit, logboek;
  // Both names are looked at before either file is made: a refused log leaves no empty result.
  if (!Regelbestand::toelaatbaar(resultaat, u.fout) || !Regelbestand::toelaatbaar(log, u.fout) ||
      !uit.openen(resultaat, u.fout) || !logboek.openen(log, u.fout)) {
    u.gelukt = false;
    return u;
  }
  platform::Knoop* wortel = boom.GetNodeAtRow(0);
  if (!wortel) return u;
  auto& r = Module1::records();
  auto& s = Module1::state();
  const auto schrijf = [&u](Regelbestand& b, const std::string& regel) {
    if (!b.regel(regel, u.fout)) u.gelukt = false;
  };
  for (int i = 0; i < wortel->Count() && u.gelukt; ++i) {
    platform::Knoop* kop = wortel->Item(i);
    ++u.passen;
    if (h.voortgang) h.voortgang(u.passen);
    if (h.grafiek_wissen) h.grafiek_wissen();
    const std::string& cel = kop->Cells(1000);
    const bool streng = cel.find("*RIOO") != std::string::npos && (!filter || filter->geselecteerd(kop->Text));
    bool geladen = false;
    if (streng) {
      std::string begin, eind;
      try {
        if (kop->Count() == 0) {
          geladen = true;
          stap("waarnemingen lezen", [&] { h.waarnemingen_inlezen(kop); });
        }
        std::string regel = cel.size() > Module1::kSleutelLengte ? cel.substr(Module1::kSleutelLengte) : std::string();
        (void)Module1::rioolregel_splitsen(regel);
        s.huidig_inspectiebestand = Module1::bijsnijden(std::string_view(cel).substr(0, Module1::kSleutelPadBreedte));
        begin = r.riool_waarden[3];
        eind = r.riool_waarden[5];
        double lengte = Module1::getal_lezen(r.riool_waarden[24]);
        if (kop->Count() > 0) {
          float b = 0, e = 0;
          stap("lengte", [&] { h.laatste_waarneming(kop, b, e); });
          lengte = static_cast<double>(b) + static_cast<double>(e);
        }
        if (lengte == 0) {
          schrijf(logboek, logregel(begin, eind, "Geen lengte 1"));
          ++u.gelogd;
        } else {
          stap("evaluatie", [&] { h.evalueren(kop); });
          const std::string datum = datumtekst(r.riool_waarden[17]);
          const std::string jaar = r.riool_waarden[17].substr(0, 4);
          const Schadescores sc = stap("schade", [&] { return h.scoren(lengte); });
          const int aanleg = stap("aanlegjaar", [&] { return h.aanlegjaar(); });
          const Vervangingsjaar v = stap("vervangingsjaar", [&] { return h.vervangingsjaar(jaar); });
          // The inspection year is looked at first: an empty date is an error in that year, not
          // a construction after the inspection.
          std::string reden;
          if (v.reden == "fout in inspectiejaar") reden = v.reden;
          else if (Module1::getal_lezen(jaar) - aanleg < 0) reden = "aanleg jonger dan inspectie";
          else if (v.jaar == 9999) reden = v.reden;
          if (!reden.empty()) {
            schrijf(logboek, logregel(begin, eind, reden));
            ++u.gelogd;
          } else {
            int delen = 0;
            Module_ZQ::gebroken_streng_opzoeken(knoopsleutel(begin), knoopsleutel(eind), delen);
            std::vector<std::pair<std::string, std::string>> rijen;
            for (int d = 0; d < delen; ++d)
              rijen.emplace_back(Module_ZQ::gebroken_strengen()[static_cast<size_t>(d)][0],
                                 Module_ZQ::gebroken_strengen()[static_cast<size_t>(d)][1]);
            if (rijen.empty()) rijen.emplace_back(begin, eind);
            const std::string staart = "\t" + scoretekst(sc.score_1) + "\t" + scoretekst(sc.score_2) + "\t" +
                                       scoretekst(sc.score_3) + "\t" + datum + "\t" + jaartekst(v.jaar);
            for (const auto& [a, b] : rijen) {
              schrijf(uit, Module1::bijsnijden(a) + "\t" + Module1::bijsnijden(b) + staart);
              ++u.regels;
            }
          }
        }
      } catch (const Stapfout& f) {
        schrijf(logboek, logregel(begin, eind, f.tekst));
        ++u.gelogd;
      }
    }
    // The tree keeps its pipe rows; the observation rows this pass read go again.
    if (geladen) kop->DeleteChildren();
    if (h.gebeurtenissen) h.gebeurtenissen();
    if (h.stoppen && h.stoppen()) {
      u.afgebroken = i + 1 < wortel->Count();
      break;
    }
  }
  // A run stopped before its last pipe says so at the end of its log: the result file holds the
  // pipes up to there only.
  if (u.afgebroken && u.gelukt) schrijf(logboek, Module1::melding(kAfgebroken));
  return u;
}

}  // namespace Restlevensduur
