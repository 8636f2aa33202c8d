#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <thread>
#include <optional>
#include <random>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/module1.h"
#include "core/regel_sleutel.h"
#include "core/waarnemingsindex.h"
#include "core/meldingen.h"
#include "platform/deur_rust.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"

using namespace Module1;

namespace {

using Regels = std::vector<std::pair<int64_t, std::string>>;

Regels uit_geheugen(std::string_view inhoud) {
  Regels r;
  regels_doorlopen(inhoud, [&r](int64_t p, std::string_view l) { r.emplace_back(p, l); });
  return r;
}

// The splitting itself, whatever the length of a line: the machinery that a line of the longest
// length the program takes goes through as well.
constexpr size_t kOnbegrensd = std::numeric_limits<size_t>::max();

Regels gestroomd(const std::string& pad, int64_t van, size_t buffer) {
  Regels r;
  Regelstroom s(pad, van, buffer, kOnbegrensd);
  int64_t p = 0;
  std::string_view l;
  while (s.volgende(p, l)) r.emplace_back(p, l);
  EXPECT_FALSE(s.fout());
  return r;
}

// Streamed through buffers of any size, from any line start, and picked at positions, a file
// gives the lines of the reading in memory: CR ends a line, a LF right after it belongs to the
// line end, a lone LF is part of the line, and a last line without CR counts.
TEST(BestandLezen, StreamedAndPickedLinesAreTheLinesReadInMemory) {
  testsupport::Omgeving o;
  std::mt19937 toeval(17);
  const std::string vast[] = {"", "\r", "\n", "\r\n", "a\r\n\r\nb", "a\rb\nc\r\n\n", "\r\r\n\r", std::string(300, 'x') + "\r\ny"};
  std::vector<std::string> inhouden(std::begin(vast), std::end(vast));
  for (int i = 0; i < 40; ++i) {
    std::string s;
    const int n = static_cast<int>(toeval() % 60);
    for (int j = 0; j < n; ++j) s += "ab\r\n"[toeval() % 4];
    inhouden.push_back(s);
  }
  const std::string pad = o.pad("f.txt");
  for (const auto& inhoud : inhouden) {
    SCOPED_TRACE(::testing::PrintToString(inhoud));
    testsupport::schrijf_bestand(pad, inhoud);
    const Regels verwacht = uit_geheugen(inhoud);
    for (size_t buffer : {1u, 2u, 3u, 7u, 64u * 1024u}) EXPECT_EQ(gestroomd(pad, 0, buffer), verwacht) << buffer;
    // from the start of every line on
    for (size_t i = 0; i < verwacht.size(); ++i)
      EXPECT_EQ(gestroomd(pad, verwacht[i].first - 1, 2), Regels(verwacht.begin() + static_cast<long>(i), verwacht.end()));
    // every line at its position, and every other line
    for (size_t stap : {1u, 2u}) {
      std::vector<int64_t> posities;
      Regels gekozen, gelezen;
      for (size_t i = 0; i < verwacht.size(); i += stap) {
        posities.push_back(verwacht[i].first);
        gekozen.push_back(verwacht[i]);
      }
      EXPECT_TRUE(regels_op_posities(pad, posities, [&](int64_t p, std::string_view l) { gelezen.emplace_back(p, l); }));
      EXPECT_EQ(gelezen, gekozen);
    }
  }
  // lines far apart and longer than what is read around them
  std::string groot = std::string(5000, 'a') + "\r\n";
  for (int i = 0; i < 25; ++i) groot += std::string(kLangsteRegel, static_cast<char>('b' + i)) + "\r\n";
  groot += std::string(7000, 'c');
  testsupport::schrijf_bestand(pad, groot);
  Regels gelezen;
  const Regels alle = uit_geheugen(groot);
  EXPECT_TRUE(regels_op_posities(pad, {1, alle[24].first, alle.back().first}, [&](int64_t p, std::string_view l) { gelezen.emplace_back(p, l); }));
  EXPECT_EQ(gelezen, (Regels{alle[0], alle[24], alle.back()}));
  EXPECT_EQ(gestroomd(pad, 0, 16), uit_geheugen(groot));
  EXPECT_FALSE(regels_op_posities(o.pad("weg.txt"), {1}, [](int64_t, std::string_view) {}));
  EXPECT_FALSE(Regelstroom(o.pad("weg.txt")).open());
}

// What a stream hands to whoever reads along: each piece with its offset and address. Its bytes
// are taken only at the last moment the stream allows (when it waits for the piece, or gives up
// its ring), so that a stream that reads over a piece too early shows as bytes that are not the
// file's.
struct Stukken final : Meelezer {
  struct Stuk {
    int64_t offset;
    std::uintptr_t adres;
    std::string bytes;
    const char* bron;  // until the bytes are taken
    size_t lengte;
  };
  explicit Stukken(bool ring_nemen = false) : ring_nemen(ring_nemen) {}
  ~Stukken() override {
    if (ring) ring_teruggeven(ring);
  }
  std::vector<Stuk> stukken;
  int64_t eind = -1;
  size_t room = 0;
  bool ring_nemen;
  void* ring = nullptr;
  void ruimte(size_t bytes) override { room = bytes; }
  void stuk(int64_t offset, const char* b, size_t n) override {
    stukken.push_back({offset, reinterpret_cast<std::uintptr_t>(b), {}, b, n});
  }
  void einde(int64_t offset) override { eind = offset; }
  void wacht(int64_t tot) override {
    for (auto& s : stukken)
      if (s.bron && s.offset + static_cast<int64_t>(s.lengte) <= tot) nemen(s);
  }
  bool ring_overnemen(void* r) override {
    if (!ring_nemen) return false;
    for (auto& s : stukken)
      if (s.bron) nemen(s);
    ring = r;
    return true;
  }
  static void nemen(Stuk& s) {
    s.bytes.assign(s.bron, s.lengte);
    s.bron = nullptr;
  }
};

// A buffer of some blocks reads on block boundaries, in the file and in memory, so that a copy
// beside the read can write the pieces as they stand: every piece starts where a block of the file
// starts (but the first, from the middle of a file) at an address that stands to a block as its
// offset does, and ends on a block boundary (but the last).
// The lines are those of the reading in memory, a line longer than the buffer too, and the pieces
// are the file, whether the stream waits for the last ones or hands its ring over.
TEST(BestandLezen, ABufferOfSomeBlocksReadsOnBlockBoundaries) {
  testsupport::Omgeving o;
  std::mt19937 toeval(23);
  std::string inhoud;
  while (inhoud.size() < kMeeleesruimte / 2 + 300000) {
    const size_t lengte = toeval() % 50 == 0 ? 150000 + toeval() % 9000 : toeval() % 900;
    inhoud += std::string(lengte, static_cast<char>('a' + toeval() % 26)) + (toeval() % 5 == 0 ? "\r" : "\r\n");
  }
  inhoud += "laatste";
  const std::string pad = o.pad("blokken.txt");
  testsupport::schrijf_bestand(pad, inhoud);
  const Regels alle = uit_geheugen(inhoud);
  for (const size_t buffer : {size_t{8192}, size_t{64} << 10, kMeeleesruimte}) {
    for (const size_t eerste : {size_t{0}, size_t{1}, alle.size() / 2}) {
      for (const bool ring_nemen : {false, true}) {
        const int64_t van = alle[eerste].first - 1;
        SCOPED_TRACE(std::to_string(buffer) + " from " + std::to_string(van) + (ring_nemen ? " ring taken" : ""));
        Stukken m(ring_nemen);
        Regels gelezen;
        {
          Regelstroom s(pad, van, buffer, kOnbegrensd);
          s.meelezer_instellen(&m);
          int64_t p = 0;
          std::string_view l;
          while (s.volgende(p, l)) gelezen.emplace_back(p, l);
          EXPECT_FALSE(s.fout());
        }
        EXPECT_EQ(gelezen, Regels(alle.begin() + static_cast<long>(eerste), alle.end()));
        EXPECT_EQ(m.room, buffer);
        EXPECT_EQ(m.ring != nullptr, ring_nemen);
        ASSERT_FALSE(m.stukken.empty());
        std::string samen;
        for (size_t i = 0; i < m.stukken.size(); ++i) {
          const auto& st = m.stukken[i];
          EXPECT_EQ(st.bron, nullptr) << i << ": never waited for";
          EXPECT_EQ(st.offset, van + static_cast<int64_t>(samen.size())) << i;
          EXPECT_EQ(st.adres % kBlok, static_cast<std::uint64_t>(st.offset) % kBlok) << i;
          const auto blok = static_cast<int64_t>(kBlok);
          if (i > 0) {
            EXPECT_EQ(st.offset % blok, 0) << i;
          }
          if (i + 1 < m.stukken.size()) {
            EXPECT_EQ((st.offset + static_cast<int64_t>(st.bytes.size())) % blok, 0) << i;
          }
          samen += st.bytes;
        }
        EXPECT_TRUE(samen == inhoud.substr(static_cast<size_t>(van)));
        EXPECT_EQ(m.eind, static_cast<int64_t>(inhoud.size()));
      }
    }
  }
}

// The ring of a stream read along, given back, serves the next stream of its size, whatever was
// asked of the memory in between: its pages are touched once, by the first such stream.
TEST(BestandLezen, TheRingGivenBackServesTheNextStreamOfItsSize) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("ring.txt");
  std::string inhoud;
  for (int i = 0; i < 3000; ++i) inhoud += std::string(90, static_cast<char>('a' + i % 26)) + "\r\n";
  testsupport::schrijf_bestand(pad, inhoud);
  const auto ring_van = [&pad] {
    Stukken m(true);
    {
      Regelstroom s(pad, 0, kMeeleesruimte);
      s.meelezer_instellen(&m);
      int64_t p = 0;
      std::string_view l;
      while (s.volgende(p, l)) {
      }
    }
    return m.ring;
  };
  void* eerste = ring_van();
  ASSERT_NE(eerste, nullptr);
  void* tussendoor = std::aligned_alloc(size_t{2} << 20, kMeeleesruimte);
  EXPECT_EQ(ring_van(), eerste);
  EXPECT_EQ(ring_van(), eerste);
  std::free(tussendoor);
}

// Read along, a file is split into lines as in memory where a line end meets the border between
// two parts of the stream's ring: a CR as a part's last byte with
// its LF in the next part, a line that fills a part exactly, a file that ends on a border, a line
// longer than the whole ring, no line at all.
TEST(BestandLezen, LinesReadAlongAreTheLinesReadInMemoryAtEveryBorder) {
  testsupport::Omgeving o;
  // the parts of a ring of two blocks
  constexpr size_t deel = kBlok;
  const std::string inhouden[] = {
      std::string(deel - 1, 'a') + "\r\nb",
      std::string(deel - 1, 'a') + "\r",
      std::string(deel, 'a') + "\r\nb\r\n",
      std::string(deel - 2, 'a') + "\r\n" + std::string(deel, 'c'),
      std::string(deel - 2, 'a') + "\r\n" + std::string(deel - 2, 'c') + "\r\n",
      std::string(2 * deel - 1, 'a') + "\r",
      std::string(5 * deel + 3, 'x'),
      std::string(3 * deel, '\r'),
      [] {
        std::string s;
        while (s.size() < 5 * deel) s += "\r\n";
        return s;
      }(),
      "",
  };
  const std::string pad = o.pad("grens.txt");
  int soort = 0;
  for (const auto& inhoud : inhouden) {
    SCOPED_TRACE(soort++);
    testsupport::schrijf_bestand(pad, inhoud);
    Stukken m;
    Regels gelezen;
    {
      Regelstroom s(pad, 0, 2 * kBlok, kOnbegrensd);
      s.meelezer_instellen(&m);
      int64_t p = 0;
      std::string_view l;
      while (s.volgende(p, l)) gelezen.emplace_back(p, l);
      EXPECT_FALSE(s.fout());
    }
    EXPECT_EQ(gelezen, uit_geheugen(inhoud));
    std::string samen;
    for (const auto& st : m.stukken) samen += st.bytes;
    EXPECT_TRUE(samen == inhoud);
    EXPECT_EQ(m.eind, static_cast<int64_t>(inhoud.size()));
  }
}

// A line longer than any line the program reads ends the reading there, whichever way the file
// is read (through a buffer or a ring of parts), with the line named by its number; the
// lines before it are handed out, none after. A file whose first line never ends (a gigabyte of
// zeros) is given up at once, without the memory of its line; the last line too, without a line
// end.
TEST(BestandLezen, ALineLongerThanAnyLineOfTheFormatsEndsTheReadingAndIsNamed) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::string pad = o.pad("lang.RIB");
  std::string kort;
  for (int i = 0; i < 3; ++i) kort += "*WAAR|" + std::string(kLangsteRegel - 6, static_cast<char>('a' + i)) + "\r\n";
  const std::string inhouden[] = {kort + std::string(kLangsteRegel + 1, '\0') + "\r\n*WAAR|na\r\n",
                                  kort + std::string(3 * kMeeleesruimte, 'x') + "\r\n*WAAR|na\r\n",
                                  kort + std::string(kLangsteRegel + 1, 'y')};
  struct Wijze {
    const char* naam;
    size_t buffer;
    bool meelezen;
  };
  const Wijze wijzen[] = {{"buffer", kLeesbuffer, false}, {"small buffer", 16, false}, {"ring", 2 * kBlok, true},
                          {"opening's ring", kMeeleesruimte, true}};
  for (const auto& inhoud : inhouden) {
    testsupport::schrijf_bestand(pad, inhoud);
    for (const auto& w : wijzen) {
      SCOPED_TRACE(std::string(w.naam) + " " + std::to_string(inhoud.size()));
      Stukken m;
      Regelstroom s(pad, 0, w.buffer);
      if (w.meelezen) s.meelezer_instellen(&m);
      Regels gelezen;
      int64_t p = 0;
      std::string_view l;
      while (s.volgende(p, l)) gelezen.emplace_back(p, l);
      EXPECT_EQ(gelezen, Regels(uit_geheugen(kort)));
      EXPECT_TRUE(s.fout());
      EXPECT_EQ(s.te_lange_regel(), static_cast<int64_t>(kort.size()) + 1);
      EXPECT_FALSE(s.volgende(p, l));
      EXPECT_EQ(leesfout_melding(pad, s), platform::pad_als_tekst(pad) + schermmelding(kRegelMelding) + "4" + schermmelding(kTeLangeRegel));
    }
  }
  // A gigabyte of zeros (a sparse file: no disk), read along as an opening reads it.
  const std::string nul = o.pad("nul.RIB");
  {
    const int fd = ::open(nul.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
  }
  struct rusage voor {}, na {};
  ::getrusage(RUSAGE_SELF, &voor);
  for (const bool meelezen : {false, true}) {
    Stukken m;
    Regelstroom s(nul, 0, meelezen ? kMeeleesruimte : kLeesbuffer);
    if (meelezen) s.meelezer_instellen(&m);
    int64_t p = 0;
    std::string_view l;
    EXPECT_FALSE(s.volgende(p, l));
    EXPECT_EQ(s.te_lange_regel(), 1);
    EXPECT_EQ(leesfout_melding(nul, s), platform::pad_als_tekst(nul) + schermmelding(kRegelMelding) + "1" + schermmelding(kTeLangeRegel));
  }
  ::getrusage(RUSAGE_SELF, &na);
  EXPECT_LT(na.ru_maxrss - voor.ru_maxrss, 64 * 1024) << "kB more at the peak";
}

// What is no regular file is opened without waiting for a writer and read as nothing, by every
// door a file's bytes come through: a pipe nobody writes, a device that never ends its first
// line, a folder.
TEST(BestandLezen, APipeOrADeviceIsNoFileToRead) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  ASSERT_EQ(::mkfifo(o.pad("pijp.RIB").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", o.pad("nul.RIB").c_str()), 0);
  ASSERT_EQ(::mkdir(o.pad("map.RIB").c_str(), 0700), 0);
  for (const char* naam : {"pijp.RIB", "nul.RIB", "map.RIB"}) {
    SCOPED_TRACE(naam);
    const std::string pad = o.pad(naam);
    const std::string melding = platform::pad_als_tekst(pad) + schermmelding(kGeenGewoonBestand);
    Regelstroom s(pad);
    int64_t p = 0;
    std::string_view l;
    EXPECT_FALSE(s.volgende(p, l));
    EXPECT_TRUE(s.fout());
    EXPECT_TRUE(s.geen_bestand());
    EXPECT_EQ(leesfout_melding(pad, s), melding);
    EXPECT_FALSE(eerste_regel_lezen(pad));
    Leesweigering reden = Leesweigering::geen;
    EXPECT_FALSE(bestand_lezen(pad, &reden));
    EXPECT_EQ(leesweigering_melding(pad, reden), melding);
    reden = Leesweigering::geen;
    EXPECT_FALSE(document_lezen(pad, kGeenGrens, reden, [](std::string_view) { return true; }));
    EXPECT_EQ(leesweigering_melding(pad, reden), melding);
  }
}

// A file's first line ends at CR LF, CR or LF, and is read no further than a line of the formats:
// a longer one is none, and an empty file has none.
TEST(BestandLezen, TheFirstLineIsReadToItsEndOrNotAtAll) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("a.RIB");
  const std::pair<std::string, std::optional<std::string>> gevallen[] = {
      {"*ALGE|1\r\n*RIOO", "*ALGE|1"}, {"*ALGE|2\n*RIOO", "*ALGE|2"}, {"*ALGE|3\r*RIOO", "*ALGE|3"},
      {"*ALGE|4", "*ALGE|4"}, {"\r\n", ""}, {"", std::nullopt}, {std::string(kLangsteRegel, 'x') + "\r\n", std::string(kLangsteRegel, 'x')},
      {std::string(kLangsteRegel + 1, 'x') + "\r\n", std::nullopt}};
  for (const auto& [inhoud, eerste] : gevallen) {
    testsupport::schrijf_bestand(pad, inhoud);
    EXPECT_EQ(eerste_regel_lezen(pad), eerste) << inhoud.substr(0, 10);
  }
}

// A whole document's bytes are those of one state of it: a document that changes while its reader
// works on its bytes (rewritten in place, or replaced, once or every time) leaves the reader the
// bytes read. A file larger than its kind's bound is refused unread.
TEST(BestandLezen, AWholeFileIsTakenFromOneStateOfIt) {
  testsupport::Omgeving o;
  testsupport::programmameldingen_laden();
  const std::string pad = o.pad("A.XML");
  const std::string eerste(5000, 'a'), tweede(5000, 'b');
  struct Geval {
    const char* naam;
    int wijzigingen;  // how many of the reader's passes change the file
    bool vervangen;   // a new file under the name instead of a rewrite in place
  };
  const Geval gevallen[] = {{"unchanged", 0, false}, {"rewritten once", 1, false}, {"replaced once", 1, true},
                            {"rewritten every time", 99, false}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    testsupport::schrijf_bestand(pad, eerste);
    int keer = 0;
    Leesweigering reden = Leesweigering::geen;
    const auto gezien = document_lezen(pad, kGeenGrens, reden, [&](std::string_view bytes) {
      const std::string begin(bytes.substr(0, 10));
      if (keer++ < g.wijzigingen) {
        const std::string nieuw = (keer % 2 ? tweede : eerste);
        if (g.vervangen) {
          testsupport::schrijf_bestand(pad + ".x", nieuw);
          std::rename((pad + ".x").c_str(), pad.c_str());
        } else {
          // in place, as `cat new > file` writes
          const int fd = ::open(pad.c_str(), O_WRONLY);
          EXPECT_EQ(::pwrite(fd, nieuw.data(), nieuw.size(), 0), static_cast<ssize_t>(nieuw.size()));
          ::close(fd);
        }
      }
      // what the reader sees now is what it made of the bytes
      return std::string(bytes.substr(0, 10)) == begin && std::string(bytes.substr(bytes.size() - 10)) == begin ? begin : std::string("mixture");
    });
    ASSERT_TRUE(gezien);
    EXPECT_EQ(*gezien, eerste.substr(0, 10));
    EXPECT_EQ(keer, 1) << "read once";
  }
  // Another program rewrites the file in place, its size kept, while it is being read: every
  // read takes one whole state of it or is refused, never a mixture of two.
  {
    constexpr size_t kGrootte = size_t{24} << 20, kStuk = size_t{1} << 20, kStukken = kGrootte / kStuk;
    // Pass k writes its letter over every megabyte in an order of its own. A state of the file is
    // pass k's letter on the megabytes that pass has written and pass k-1's on the others: a slow
    // writer leaves such a state standing, and a read may take it. A read of two states has a
    // megabyte of the older pass that the newer wrote before one the read found new, or three
    // letters, or a megabyte of two.
    const auto letter = [](int keer) { return static_cast<char>('a' + keer % 26); };
    const auto volgorde = [](char l) {
      std::vector<size_t> v(kStukken);
      for (size_t i = 0; i < kStukken; ++i) v[i] = i;
      std::shuffle(v.begin(), v.end(), std::mt19937(static_cast<unsigned>(l)));
      return v;
    };
    const auto een_stand = [&](const std::string& inhoud) {
      std::vector<char> l(kStukken);
      for (size_t i = 0; i < kStukken; ++i) {
        l[i] = inhoud[i * kStuk];
        if (inhoud.find_first_not_of(l[i], i * kStuk) < (i + 1) * kStuk) return false;
      }
      std::vector<char> letters = l;
      std::sort(letters.begin(), letters.end());
      letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
      if (letters.size() == 1) return true;
      if (letters.size() > 2) return false;
      const char x = letters[0], y = letters[1];
      const char nieuw = y == letter(x - 'a' + 1) ? y : x == letter(y - 'a' + 1) ? x : '\0';
      if (!nieuw) return false;
      // the new pass's megabytes are the first of its order, the others the old pass's
      const auto v = volgorde(nieuw);
      size_t j = 0;
      while (j < kStukken && l[v[j]] == nieuw) ++j;
      for (size_t k = j; k < kStukken; ++k)
        if (l[v[k]] == nieuw) return false;
      return true;
    };
    testsupport::schrijf_bestand(pad, std::string(kGrootte, letter(0)));
    std::atomic<bool> stoppen{false};
    std::atomic<int> herschreven{0};
    std::thread schrijver([&] {
      const int fd = ::open(pad.c_str(), O_WRONLY);
      for (int keer = 1; !stoppen; ++keer) {
        const std::string stuk(kStuk, letter(keer));
        for (const size_t i : volgorde(letter(keer))) {
          if (stoppen) break;
          ASSERT_EQ(::pwrite(fd, stuk.data(), kStuk, static_cast<off_t>(i * kStuk)), static_cast<ssize_t>(kStuk));
        }
        herschreven.fetch_add(1);
        herschreven.notify_all();
      }
      ::close(fd);
    });
    // the reads start once the writer is at work
    herschreven.wait(0);
    int gemengd = 0, geweigerd = 0, heel = 0;
    for (int keer = 0; keer < 12; ++keer) {
      Leesweigering r = Leesweigering::geen;
      const auto g = bestand_lezen(pad, &r);
      if (!g) {
        EXPECT_EQ(r, Leesweigering::veranderd);
        ++geweigerd;
        continue;
      }
      ASSERT_EQ(g->inhoud.size(), kGrootte);
      if (een_stand(g->inhoud)) ++heel;
      else ++gemengd;
    }
    stoppen = true;
    schrijver.join();
    EXPECT_EQ(gemengd, 0) << "reads that took bytes of two states; whole: " << heel << ", refused: " << geweigerd;
    EXPECT_GT(geweigerd + gemengd, 0) << "no read met the writer";
  }
  testsupport::schrijf_bestand(pad, eerste);
  Leesweigering reden = Leesweigering::geen;
  EXPECT_FALSE(bestand_lezen(pad, &reden, eerste.size() - 1));
  EXPECT_EQ(leesweigering_melding(pad, reden), platform::pad_als_tekst(pad) + schermmelding(kTeGrootBestand));
  EXPECT_TRUE(bestand_lezen(pad, &reden, eerste.size()));
  EXPECT_FALSE(document_lezen(pad, eerste.size() - 1, reden, [](std::string_view) { return true; }));
  EXPECT_EQ(leesweigering_melding(pad, reden), platform::pad_als_tekst(pad) + schermmelding(kTeGrootBestand));
}

std::string leeswaar(const std::string& ref, char teken = '*') {
  std::string r = std::string(1, teken) + "WAAR|  1.00|" + std::string(10, ' ');
  r += "|x|y|" + ref + std::string(30 - ref.size(), ' ') + "|rest";
  return r;
}

// The index of an open file follows every write made through the writers, and a file changed
// by another program is indexed again at the next lookup.
// The read that waits for a file to stand still waits for another program's write, not for the
// program's own: a file one of its writers has just put in place whole is taken at once, each
// writer in turn; one written just now by another, or changed after the program wrote it, is
// taken only once it has stood still a while (a quarter of a second).
TEST(BestandLezen, AFileTheProgramWroteWholeIsTakenAtOnceAnotherProgramsOnlyOnceStill) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("R.RIB");
  using Klok = std::chrono::steady_clock;
  const auto lezen = [&pad](const std::string& verwacht) {
    const auto t = Klok::now();
    platform::Weigering w = platform::Weigering::geen;
    const auto b = platform::bytes_lezen_in_rust(pad, platform::Leessoort::inspectiebestand, &w);
    const double ms = std::chrono::duration<double, std::milli>(Klok::now() - t).count();
    EXPECT_TRUE(b) << static_cast<int>(w);
    if (b) {
      EXPECT_EQ(b->inhoud, verwacht);
    }
    return ms;
  };
  struct Schrijver {
    const char* naam;
    std::function<bool(const std::string&, const std::string&)> schrijf;
  };
  const Schrijver eigen[] = {
      {"made or replaced", [](const std::string& p, const std::string& t) { return bestand_aanmaken_of_vervangen(p, t).gelukt(); }},
      {"replaced as read, with a backup",
       [](const std::string& p, const std::string& t) {
         const auto s = bestandsstempel(p);
         return s && bestand_vervangen(p, t, *s, backup_naam(p)).gelukt();
       }},
      {"the door's small writer", [](const std::string& p, const std::string& t) { return platform::klein_bestand_schrijven(p, t) == 0; }},
  };
  int n = 0;
  for (const auto& s : eigen) {
    SCOPED_TRACE(s.naam);
    testsupport::schrijf_bestand(pad, "*ALGE|0\r\n");
    const std::string tekst = "*ALGE|" + std::to_string(++n) + "\r\n";
    ASSERT_TRUE(s.schrijf(pad, tekst));
    EXPECT_LT(lezen(tekst), 150) << "waited for the program's own write";
  }
  // Another program's write just now, and its line added after the program's own write.
  testsupport::schrijf_bestand(pad, "*ALGE|x\r\n");
  EXPECT_GE(lezen("*ALGE|x\r\n"), 150);
  ASSERT_TRUE(bestand_aanmaken_of_vervangen(pad, "*ALGE|y\r\n").gelukt());
  {
    const int fd = ::open(pad.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "*RIOO\r\n", 7), 7);
    ::close(fd);
  }
  EXPECT_GE(lezen("*ALGE|y\r\n*RIOO\r\n"), 150);
}

// Whether the file changed less than the reader's 50 ms ago.
bool pas_veranderd(const std::string& pad) {
  struct stat st {};
  struct timespec nu {};
  ::stat(pad.c_str(), &st);
  ::clock_gettime(CLOCK_REALTIME_COARSE, &nu);
  const auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
  return ns(nu) - std::max(ns(st.st_mtim), ns(st.st_ctim)) < 50'000'000;
}

// A file written just now is read a second time to see that no write in the same tick of the
// clock slipped past its times; the state one of the program's own writers left whole needs no
// second look, its times tell any later write.
TEST(BestandLezen, AFileWrittenJustNowIsReadTwiceButForTheProgramsOwnWrite) {
  testsupport::Omgeving o;
  const std::string pad = o.pad("R.RIB");
  const std::string tekst(size_t{4} << 20, 'x');
  struct Geval {
    const char* naam;
    std::function<void()> schrijf;
    int lezingen;
  };
  const Geval gevallen[] = {
      {"another program's write", [&] { testsupport::schrijf_bestand(pad, tekst); }, 2},
      {"the program's own write", [&] { ASSERT_TRUE(bestand_aanmaken_of_vervangen(pad, tekst).gelukt()); }, 1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // a busy machine may hold the read up past the 50 ms: then it is tried again
    for (int poging = 0;; ++poging) {
      g.schrijf();
      const int64_t voor = testsupport::bytes_gelezen_tot_nu();
      ASSERT_GE(voor, 0);
      const auto b = platform::bytes_lezen(pad, platform::Leessoort::inspectiebestand);
      const int64_t gelezen = testsupport::bytes_gelezen_tot_nu() - voor;
      ASSERT_TRUE(b);
      EXPECT_EQ(b->inhoud, tekst);
      if (!pas_veranderd(pad) && poging < 20) continue;
      // (the look at /proc itself reads a few hundred bytes)
      EXPECT_EQ(gelezen / static_cast<int64_t>(tekst.size()), g.lezingen) << gelezen << " bytes read";
      break;
    }
  }
}

TEST(BestandLezen, TheObservationIndexFollowsAppendsMarksAndOtherPrograms) {
  testsupport::Omgeving o;
  Module1::reset();
  Module1::state().programmafunctie = "inspecteren";
  const std::string pad = o.pad("a.RIB");
  const std::string begin = "*RIOO|R1\r\n" + leeswaar("R1") + "\r\n*RIOO|R2\r\n" + leeswaar("R2") + "\r\n";
  testsupport::schrijf_bestand(pad, begin);
  Waarnemingsindex index;
  regels_doorlopen(begin, [&index](int64_t p, std::string_view l) { index.regel(p, l); });
  waarnemingsindex_vastleggen(pad, index, *bestandsstempel(pad));
  // the observations of the line of `ref` at `na` (R1's stands at 1)
  auto posities = [&](const char* ref, int64_t na = 1) { return waarnemingsposities(pad, ref, na).value(); };
  const int64_t w1 = 11;
  ASSERT_EQ(posities("R1"), std::vector<int64_t>{w1});
  EXPECT_EQ(posities("R1", w1), std::vector<int64_t>{});

  // appended out of place: R1's new line stands after R2's
  const auto toegevoegd = regel_toevoegen(pad, leeswaar("R1"));
  ASSERT_TRUE(toegevoegd.gelukt());
  EXPECT_EQ(posities("R1"), (std::vector<int64_t>{w1, toegevoegd.positie}));
  // a mark keeps the line where it is; whoever reads it decides by the mark
  ASSERT_TRUE(knoop_regel_markeren(regel_sleutel(pad, w1, leeswaar("R1")), '$').gelukt());
  EXPECT_EQ(posities("R1"), (std::vector<int64_t>{w1, toegevoegd.positie}));
  // an observation rewritten to another reference moves to it
  ASSERT_TRUE(regel_herschrijven(pad, toegevoegd.positie, leeswaar("R1"), leeswaar("R3")).gelukt());
  EXPECT_EQ(posities("R1"), std::vector<int64_t>{w1});
  EXPECT_EQ(posities("R3"), std::vector<int64_t>{toegevoegd.positie});

  // another program appends a line: the index is built again from the file
  const std::string nu = testsupport::lees_bestand(pad);
  testsupport::schrijf_bestand(pad, nu + leeswaar("R2") + "\r\n");
  EXPECT_EQ(posities("R2", uit_geheugen(begin)[2].first),
            (std::vector<int64_t>{uit_geheugen(begin)[3].first, static_cast<int64_t>(nu.size()) + 1}));
  // a whole-file rewrite drops the index; the next lookup reads the new file
  ASSERT_TRUE(bestand_vervangen(pad, leeswaar("R9") + "\r\n").gelukt());
  EXPECT_EQ(posities("R9", 0), std::vector<int64_t>{1});
  EXPECT_EQ(posities("R1"), std::vector<int64_t>{});
  EXPECT_FALSE(waarnemingsposities(o.pad("weg.RIB"), "R1", 0));
  waarnemingsindex_leegmaken();
}

// Which observation lines belong to a pipe or manhole line: the last line of its ID before it.
// The pass over the file and the index of an open file give every line the same owner.
TEST(BestandLezen, AnObservationBelongsToTheLastLineOfItsPipeBeforeIt) {
  struct Geval {
    std::string regel;
    int eigenaar;  // the observation's pipe or manhole line (its number in the table), -1 none
  };
  const std::vector<Geval> gevallen = {
      {leeswaar("R3"), -1},      // before every line of its pipe
      {"*RIOO|R1   |a", -1},  // 1
      {leeswaar("R1"), 1},
      {"*RIOO|R2|b", -1},  // 3
      {leeswaar("R1"), 1},      // added later to the earlier pipe, after another
      {leeswaar("R2"), 3},
      {"*RIOO| R1|c", -1},  // 6: the same pipe again, inspected anew
      {leeswaar("R1"), 6},
      {leeswaar("R1", '%'), 6},
      {leeswaar("R1", '$'), 6},
      {leeswaar("r1"), -1},     // letter case counts
      {"$RIOO|R2|weg", -1},  // a deleted line ends nothing
      {leeswaar("R2"), 3},
      {"*PUT|P1|d", -1},  // 13
      {leeswaar("P1"), 13},
      {"*RIOO|R3|e", -1},  // 15
      {leeswaar("R3"), 15},
      {"*PUT|R3|f", -1},  // 17: a manhole of the pipe's ID takes what follows it
      {leeswaar("R3"), 17},
  };
  Waarnemingstoewijzing toewijzing;
  Waarnemingsindex index;
  std::vector<int> objecten;  // table number of each pipe and manhole line
  std::map<int, std::vector<int64_t>> verwacht;
  for (size_t i = 0; i < gevallen.size(); ++i) {
    SCOPED_TRACE(gevallen[i].regel);
    const auto t = toewijzing.regel(gevallen[i].regel);
    index.regel(static_cast<int64_t>(i + 1), gevallen[i].regel);
    using Soort = Waarnemingstoewijzing::Toewijzing::Soort;
    if (t.soort == Soort::object) {
      objecten.push_back(static_cast<int>(i));
      verwacht[static_cast<int>(i)];
      continue;
    }
    ASSERT_EQ(t.soort, gevallen[i].regel.find("WAAR") == 1 ? Soort::waarneming : Soort::anders);
    if (t.soort != Soort::waarneming) continue;
    const int eigenaar = t.object == Waarnemingstoewijzing::kGeen ? -1 : objecten.at(t.object);
    EXPECT_EQ(eigenaar, gevallen[i].eigenaar);
    if (gevallen[i].eigenaar >= 0) verwacht[gevallen[i].eigenaar].push_back(static_cast<int64_t>(i + 1));
  }
  for (const auto& [object, posities] : verwacht) {
    const std::string& regel = gevallen[static_cast<size_t>(object)].regel;
    SCOPED_TRACE(regel);
    EXPECT_EQ(index.posities(objectregel_id(regel), object + 1), posities);
  }
}

// The reference of an observation line is its item 5 (at most 30 wide, trimmed), wherever its
// separators stand: lines of the record's own widths, where it starts at byte 20, and lines
// whose first items are wider or narrower, which put another separator at byte 19.
TEST(BestandLezen, TheReferenceOfAnObservationLineIsItsFifthItemWhereverItStands) {
  auto vijfde = [](const std::string& regel) {
    std::vector<std::string> delen(1);
    for (char c : regel) {
      if (c == '|') delen.emplace_back();
      else delen.back().push_back(c);
    }
    return delen.size() < 6 ? std::string() : bijsnijden(delen[5].substr(0, 30));
  };
  const std::string ref30 = "R" + std::string(28, '7') + "X";
  const std::vector<std::string> regels = {
      "*WAAR|12345|1|ab|x |  R1                          |BAB|rest",  // own widths: byte 19 holds the fifth
      "*WAAR|12345|1|ab|x |" + ref30 + "TE LANG|BAB",                // an item over 30 wide is cut
      "*WAAR|1234567|12|ab|x|R2 |BAB",                               // the fourth separator at byte 19
      "*WAAR|1|2|3|45|6789|R3|BAB",                                  // the sixth separator at byte 19
      "*WAAR|12345|1|ab|x |R4",                                      // the item ends the line
      "*WAAR|12345|1|ab|x |",                                        // an empty item at the end
      "*WAAR|12345|1|ab|xyz",                                        // no fifth separator
      "%WAAR|12345|1|ab|x ||R5",                                     // an empty item before others
      "$WAAR|1|2|3|4|R6|x",                                          // narrow items
  };
  for (const auto& regel : regels) {
    SCOPED_TRACE(regel);
    EXPECT_EQ(std::string(waarneming_referentie(regel)), vijfde(regel));
  }
  EXPECT_EQ(std::string(waarneming_referentie(regels[0])), "R1");
  EXPECT_EQ(std::string(waarneming_referentie(regels[2])), "R2");
  EXPECT_EQ(std::string(waarneming_referentie(regels[3])), "6789");
  // the index files each line under that reference
  Waarnemingsindex index;
  for (size_t i = 0; i < regels.size(); ++i) index.regel(static_cast<int64_t>(100 * (i + 1)), regels[i]);
  EXPECT_EQ(index.posities("R2", 0), std::vector<int64_t>{300});
  EXPECT_EQ(index.posities(ref30.substr(0, 30), 0), std::vector<int64_t>{200});
}

}  // namespace
