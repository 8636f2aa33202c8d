// Every reader of the program against what may stand under its file's name: a pipe nobody
// writes, a folder, a device without end, a sparse file of a gigabyte, a file another program
// rewrites while it is read. Each reader is called as the program calls it; each answers within a
// second, tells a message that names its file (where it has a way to tell one), writes nothing,
// and gives its memory back. The sweep is built over the kinds the door knows: a kind without a
// reader here fails, so a kind added later joins it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/beheer.h"
#include "core/codetabel.h"
#include "core/bestek.h"
#include "core/kapties.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/sneltoetsen.h"
#include "exchange/frm_xml_lees_in.h"
#include "exchange/sufxml_stappen.h"
#include "inspection/bestand_openen.h"
#include "inspection/filmspeler.h"
#include "platform/beeldbuffer.h"
#include "platform/boom.h"
#include "platform/deur_beeld.h"
#include "platform/folders.h"
#include "platform/settings.h"
#include "reports/werklijst.h"
#include "slope/helling.h"

namespace fs = std::filesystem;

namespace {

using platform::Leessoort;

struct Antwoord {
  bool gelezen = false;
  std::string melding;  // what the reader said (returned or shown)
};

struct Lezer {
  const char* naam;
  Leessoort soort;
  // Sets the program up and gives the path its reader reads.
  std::function<std::string(testsupport::Omgeving&)> plek;
  // Reads as the program does.
  std::function<Antwoord(const std::string& pad)> lezen;
  bool meldt = true;  // the reader has a way to tell the user (a box or a returned text)
  // A file of the kind that the reader takes (the rewritten case writes it again and again).
  std::string inhoud = "x\r\n";
};

std::string vaste_regel(std::string r, size_t lengte) {
  r.resize(lengte - 2, ' ');
  return r + "\r\n";
}

const std::vector<Lezer>& lezers() {
  static const std::vector<Lezer> lijst = [] {
    std::vector<Lezer> l;
    l.push_back({"settings", Leessoort::instellingen,
                 [](testsupport::Omgeving& o) {
                   fs::create_directories(o.pad("settings"));
                   return o.pad("settings/Proef.ini");
                 },
                 [](const std::string&) { return Antwoord{platform::GetSetting("Proef", "a", "b", "nee") == "ja", {}}; }, true,
                 "[a]\nb=ja\n"});
    l.push_back({"captions", Leessoort::kapties, [](testsupport::Omgeving& o) { return o.pad("prog/kaptions.txt"); },
                 [](const std::string&) {
                   Antwoord a;
                   try {
                     Module1::kaptiesectie_lezen("Frm_proef");
                     a.gelezen = true;
                   } catch (const std::exception& e) {
                     a.melding = e.what();
                   }
                   return a;
                 }});
    l.push_back({"messages", Leessoort::meldingen, [](testsupport::Omgeving& o) { return o.pad("prog/meldingen.txt"); },
                 [](const std::string&) {
                   Module1::meldingen_laden();
                   // the table's one message, under its number or under the one a rewrite made of it
                   return Antwoord{!Module1::schermmelding(1).empty() || !Module1::schermmelding(0).empty(), {}};
                 },
                 true, "1\tproef\tessai\tTest\ttest\tproef\r\n"});
    l.push_back({"code table", Leessoort::codetabel,
                 [](testsupport::Omgeving& o) { return o.pad("prog/" + Module1::codetabel_kiezen().bestand); },
                 [](const std::string&) {
                   Module1::codetabel_laden();
                   return Antwoord{Module1::codetabel().aantal > 0, {}};
                 }});
    l.push_back({"hotkeys", Leessoort::sneltoetsen,
                 [](testsupport::Omgeving& o) {
                   Module1::state().gebruikersbestanden = o.map();
                   return Module1::sneltoetsenbestand();
                 },
                 [](const std::string&) {
                   const auto s = Module1::sneltoetsenbestand_lezen();
                   return Antwoord{s.items.has_value(), s.melding};
                 },
                 true, "A01\t1\r\n"});
    l.push_back({"photo", Leessoort::beeld, [](testsupport::Omgeving& o) { return o.pad("OV1001_02.jpg"); },
                 [](const std::string& pad) {
                   // read: the door took the file's bytes (whether they make a picture or not)
                   platform::Weigering w = platform::Weigering::geen;
                   (void)platform::beeld_lezen(pad, &w);
                   return Antwoord{w == platform::Weigering::geen, platform::weigering_melding(pad, w)};
                 }});
    l.push_back({"photo of the report pages", Leessoort::beeld, [](testsupport::Omgeving& o) { return o.pad("foto.jpg"); },
                 [](const std::string& pad) { return Antwoord{platform::Beeldbuffer().laden(pad), {}}; }, false});
    l.push_back({"photo size of the scanner", Leessoort::beeld, [](testsupport::Omgeving& o) { return o.pad("strook.jpg"); },
                 [](const std::string& pad) { return Antwoord{platform::beeldmaat_lezen(pad).isValid(), {}}; }, false});
    l.push_back({"film list", Leessoort::filmlijst, [](testsupport::Omgeving& o) { return o.pad("daten.txt"); },
                 [](const std::string& pad) { return Antwoord{Inspectie::daten_starttijd(pad, "P1", "P2").has_value(), {}}; }, true,
                 "P1 P2 streng\n\t0:01:05\n"});
    l.push_back({"management files", Leessoort::beheer,
                 [](testsupport::Omgeving& o) {
                   fs::create_directories(o.pad("beheer"));
                   Module1::state().beheermap = o.pad("beheer");
                   testsupport::schrijf_bestand(o.pad("beheer/rio3.txt"), vaste_regel("*RIO3", 302));
                   Beheer_Module1::beheernet_zetten({{0, 1}}, {{"P1", "", ""}, {"P2", "", ""}});
                   return o.pad("beheer/rio2.txt");
                 },
                 [](const std::string&) {
                   Antwoord a;
                   a.gelezen = Beheer_Module1::aanvullende_gegevens_inlezen(a.melding);
                   return a;
                 },
                 true, vaste_regel("*RIO2", 302)});
    l.push_back({"work list connection", Leessoort::werklijst, [](testsupport::Omgeving&) { return Module_RScom::verbindingsbestand(); },
                 [](const std::string&) {
                   Module_RScom::Verbindingsregels r;
                   return Antwoord{Module_RScom::verbindingsbestand_lezen(r) == 0, {}};
                 },
                 false, "a\r\nb\r\nc\r\nd\r\n"});
    l.push_back({"bestek list", Leessoort::lijst,
                 [](testsupport::Omgeving& o) {
                   Module1::state().gebruikersbestanden = o.map();
                   return Module1::bestek_pad();
                 },
                 [](const std::string&) { return Antwoord{Module1::bestekrecord_lezen("x").has_value(), {}}; }, false});
    l.push_back({"XML import", Leessoort::document, [](testsupport::Omgeving& o) { return o.pad("A.XML"); },
                 [](const std::string& pad) {
                   frm_xml_lees_in venster;
                   std::string p = pad;
                   venster.xml_naar_SUBRIB20(p);
                   return Antwoord{venster.laatste.melding.empty(), venster.laatste.melding};
                 },
                 true, "<a/>"});
    l.push_back({"RIBX read of the converter", Leessoort::document, [](testsupport::Omgeving& o) { return o.pad("A.RIBX"); },
                 [](const std::string& pad) {
                   Sufxml::Ribxinhoud inhoud;
                   const auto u = Sufxml::ribx_inlezen(pad, inhoud);
                   Antwoord a{u.gelukt, {}};
                   for (const auto& m : u.meldingen) a.melding += m;
                   return a;
                 },
                 true, "<a/>"});
    const auto stap = [](Sufxml::Stapuitkomst (*f)(const std::string&)) {
      return [f](const std::string& pad) {
        const auto u = f(pad);
        Antwoord a{u.gelukt, {}};
        for (const auto& m : u.meldingen) a.melding += m;
        return a;
      };
    };
    l.push_back({"RIB read of the converter", Leessoort::inspectiebestand, [](testsupport::Omgeving& o) { return o.pad("B.RIB"); },
                 stap(&Sufxml::rib_inlezen), true, "*RIOO|R1\r\n"});
    l.push_back({"RIB sort", Leessoort::inspectiebestand, [](testsupport::Omgeving& o) { return o.pad("C.RIB"); },
                 [](const std::string& pad) {
                   const auto u = Sufxml::rib_sorteren(pad);
                   Antwoord a{u.gelukt, {}};
                   for (const auto& m : u.meldingen) a.melding += m;
                   return a;
                 },
                 true, "*RIOO|R1\r\n"});
    l.push_back({"RIB opening", Leessoort::inspectiebestand, [](testsupport::Omgeving& o) { return o.pad("D.RIB"); },
                 [](const std::string& pad) {
                   platform::Boom boom;
                   boom.Add("vorige");
                   const std::string map = fs::path(pad).parent_path().string(), naam = fs::path(pad).filename().string();
                   return Antwoord{Inspectie::bestanden_openen(boom, {map, naam, {naam}}).geopend, {}};
                 },
                 true, "*RIOO|R1\r\n"});
    // The slope window's list of the measurements beside the open inspection file, as "Zoek
    // hellingbestand" makes it: of its .HEL, or of its .RMB where it has no .HEL.
    const auto helling_lijst = [](const std::string&) {
      slope::Helling h;
      h.Command8_Click_HEL();
      return Antwoord{!h.List1.items.empty(), {}};
    };
    l.push_back({"slope list of a .HEL", Leessoort::lijst,
                 [](testsupport::Omgeving& o) {
                   Module1::state().huidig_inspectiebestand = o.pad("H.RIB");
                   return o.pad("H.HEL");
                 },
                 helling_lijst, true, "*HELL,P1\r\n0.1,0\r\n0.2,1\r\n"});
    l.push_back({"slope list of an .RMB", Leessoort::lijst,
                 [](testsupport::Omgeving& o) {
                   Module1::state().huidig_inspectiebestand = o.pad("R.RIB");
                   return o.pad("R.RMB");
                 },
                 helling_lijst, true, "*RIOO|P1\r\n|0.1|1\r\n"});
    // The converter's "Schrijf RIBX": the .RMB beside the RIB read with it.
    l.push_back({"RMB read of the converter", Leessoort::inspectiebestand,
                 [](testsupport::Omgeving& o) {
                   testsupport::schrijf_bestand(o.pad("E.RIB"), "*RIOO|R1\r\n");
                   // the crew's inspection file beside it, written long before
                   fs::last_write_time(o.pad("E.RIB"), fs::last_write_time(o.pad("E.RIB")) - std::chrono::hours(1));
                   return o.pad("E.RMB");
                 },
                 [](const std::string& pad) {
                   const fs::path rib = fs::path(pad).replace_extension(".RIB");
                   Sufxml::Omzetter omzetter;
                   omzetter.bestand_geklikt(0, rib.parent_path().string(), rib.filename().string());
                   (void)omzetter.rib_lezen();
                   Antwoord a;
                   for (const auto& m : omzetter.ribx_maken()) a.melding += m;
                   a.gelezen = fs::exists(fs::path(pad).replace_extension(".RIBX"));
                   return a;
                 },
                 true, "*RIOO|R1\r\n"});
    return l;
  }();
  return lijst;
}

enum class Verstoring { pijp, map, apparaat, gigabyte, herschreven };
const char* naam_van(Verstoring v) {
  switch (v) {
    case Verstoring::pijp: return "a pipe";
    case Verstoring::map: return "a folder";
    case Verstoring::apparaat: return "a device";
    case Verstoring::gigabyte: return "a sparse gigabyte";
    case Verstoring::herschreven: return "rewritten while read";
  }
  return "?";
}

long rss_kb() {
  std::ifstream in("/proc/self/statm");
  long totaal = 0, rss = 0;
  in >> totaal >> rss;
  return rss * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Every file below `map` but `behalve`, with its size and time: what a reader wrote shows here.
std::map<std::string, std::pair<uintmax_t, int64_t>> stand(const std::string& map, const std::string& behalve) {
  std::map<std::string, std::pair<uintmax_t, int64_t>> uit;
  std::error_code f;
  for (auto it = fs::recursive_directory_iterator(map, f); it != fs::recursive_directory_iterator(); it.increment(f)) {
    const std::string p = it->path().string();
    if (p.rfind(behalve, 0) == 0) continue;
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) continue;
    uit[p] = {S_ISREG(st.st_mode) ? static_cast<uintmax_t>(st.st_size) : 0, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  }
  return uit;
}

}  // namespace

TEST(Lezers, EveryKindOfTheDoorHasItsReadersInTheSweep) {
  std::set<Leessoort> bedekt;
  for (const auto& l : lezers()) bedekt.insert(l.soort);
  for (const Leessoort s : platform::kLeessoorten) EXPECT_TRUE(bedekt.count(s)) << platform::leessoort_naam(s) << " has no reader in the sweep";
}

TEST(Lezers, EveryReaderAnswersWhatIsNoFileOfItsKindAtOnce) {
  for (const auto& lezer : lezers()) {
    for (const Verstoring v : {Verstoring::pijp, Verstoring::map, Verstoring::apparaat, Verstoring::gigabyte, Verstoring::herschreven}) {
      SCOPED_TRACE(std::string(lezer.naam) + ", " + naam_van(v));
      testsupport::Omgeving o;
      testsupport::programmameldingen_laden();
      Module1::state().programmafunctie = "inspecteren";
      const std::string pad = lezer.plek(o);
      fs::create_directories(fs::path(pad).parent_path());
      switch (v) {
        case Verstoring::pijp: ASSERT_EQ(::mkfifo(pad.c_str(), 0600), 0); break;
        case Verstoring::map: fs::create_directories(pad); break;
        case Verstoring::apparaat: fs::create_symlink("/dev/zero", pad); break;
        case Verstoring::gigabyte: {
          const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
          ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
          ::close(fd);
          break;
        }
        case Verstoring::herschreven: testsupport::schrijf_bestand(pad, lezer.inhoud); break;
      }
      // Another program writes the file anew, its size kept, while the reader works.
      std::atomic<bool> stoppen{false};
      std::atomic<int> keren{0};
      std::thread schrijver;
      if (v == Verstoring::herschreven) {
        schrijver = std::thread([&] {
          const int fd = ::open(pad.c_str(), O_WRONLY);
          std::string anders = lezer.inhoud;
          for (int keer = 0; !stoppen; ++keer) {
            anders[0] = keer % 2 ? lezer.inhoud[0] : '#';
            (void)::pwrite(fd, anders.data(), anders.size(), 0);
            keren.fetch_add(1);
            keren.notify_all();
          }
          ::close(fd);
        });
        keren.wait(0);
      }
      // A reader that waits on the pipe is let go after a while, and counted as hanging.
      std::mutex m;
      std::condition_variable klaar_cv;
      bool klaar = false, hing = false;
      std::thread waker([&] {
        std::unique_lock l(m);
        if (klaar_cv.wait_for(l, std::chrono::seconds(3), [&] { return klaar; })) return;
        hing = true;
        if (v == Verstoring::pijp) {
          const int fd = ::open(pad.c_str(), O_WRONLY | O_NONBLOCK);
          if (fd >= 0) ::close(fd);
        }
      });
      const auto voor_stand = stand(o.map(), pad);
      const long voor_kb = rss_kb();
      const auto begin = std::chrono::steady_clock::now();
      o.dialogs().getoond.clear();
      Antwoord a = lezer.lezen(pad);
      const auto duur = std::chrono::steady_clock::now() - begin;
      {
        std::lock_guard l(m);
        klaar = true;
      }
      klaar_cv.notify_all();
      waker.join();
      stoppen = true;
      if (schrijver.joinable()) schrijver.join();
      const long na_kb = rss_kb();
      for (const auto& t : o.dialogs().teksten()) a.melding += "\n" + t;

      EXPECT_FALSE(hing) << "waited on what is no file";
      EXPECT_LT(duur, std::chrono::seconds(1));
      EXPECT_LT(na_kb - voor_kb, 8 * 1024) << "kB kept";
      // a reader that took one state of a rewritten file may make what it makes of it (the
      // converter its RIBX); of anything else it writes nothing
      if (v != Verstoring::herschreven || !a.gelezen) {
        EXPECT_EQ(stand(o.map(), pad), voor_stand) << "something was written";
      }
      if (v == Verstoring::herschreven) {
        // taken from one state of it, or refused with a word; the state the writer marks with
        // '#' in front may be one that holds nothing for the reader, which it then says as it
        // says it of that state alone
        if (!a.gelezen && lezer.meldt && a.melding.empty()) {
          std::string gemerkt = lezer.inhoud;
          gemerkt[0] = '#';
          testsupport::schrijf_bestand(pad, gemerkt);
          o.dialogs().getoond.clear();
          Antwoord alleen = lezer.lezen(pad);
          for (const auto& t : o.dialogs().teksten()) alleen.melding += "\n" + t;
          EXPECT_TRUE(!alleen.gelezen && alleen.melding.empty()) << "refused without a word";
        }
        continue;
      }
      EXPECT_FALSE(a.gelezen);
      if (lezer.meldt) {
        EXPECT_NE(a.melding.find(fs::path(pad).filename().string()), std::string::npos) << a.melding;
      }
    }
  }
}
