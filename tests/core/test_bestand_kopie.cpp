// The copy of a file made as it is opened.
#include "schrijven_proef.h"

using namespace schrijfproef;

namespace {

TEST_F(Schrijven, TheOpeningsCopyIsFlushedBeforeTheFirstWriteChangesTheFile) {
  std::vector<std::string> stappen;
  schrijfstap_instellen([&](std::string_view s) { stappen.emplace_back(s); });
  const std::string kopie = openingskopie_naam(pad, 3600), weg = openingskopie_naam(pad, 3601);
  std::string fout;
  ASSERT_TRUE(kopie_schrijven(pad, kopie, fout, true));
  ASSERT_TRUE(kopie_schrijven(pad, weg, fout, true));
  EXPECT_EQ(lees_bestand(kopie), oud);
  std::filesystem::remove(weg);  // a copy removed since is not flushed
  EXPECT_TRUE(stappen.empty());

  // The first write flushes the copy before it touches the file; the next has nothing to flush.
  const Bestandsregel& r = eerste("*RIOO");
  ASSERT_TRUE(knoop_regel_herschrijven(regel_sleutel(pad, r.positie, r.tekst), gewijzigd(r.tekst, 7, "C")).gelukt());
  ASSERT_FALSE(stappen.empty());
  EXPECT_EQ(stappen[0], "kopie vastgelegd");
  EXPECT_EQ(std::count(stappen.begin(), stappen.end(), "kopie vastgelegd"), 1);
  stappen.clear();
  ASSERT_TRUE(regel_toevoegen(pad, r.tekst).gelukt());
  EXPECT_EQ(std::count(stappen.begin(), stappen.end(), "kopie vastgelegd"), 0);
  EXPECT_EQ(lees_bestand(kopie), oud);

  // A copy made beside the reading: the next write waits for it and flushes it first, and its
  // outcome is still told after.
  const std::string ervoor = lees_bestand(pad), ernaast = openingskopie_naam(pad, 3602);
  kopie_beginnen(pad, ernaast);
  stappen.clear();
  ASSERT_TRUE(regel_toevoegen(pad, r.tekst).gelukt());
  ASSERT_FALSE(stappen.empty());
  EXPECT_EQ(stappen[0], "kopie vastgelegd");
  EXPECT_TRUE(kopie_afwachten(fout));
  EXPECT_EQ(lees_bestand(ernaast), ervoor);
  // One that cannot be written leaves nothing and tells why.
  meldingentabel()[411] = "De schijf is vol";
  const std::string vol = openingskopie_naam(pad, 3603);
  std::filesystem::create_symlink("/dev/full", vol);
  kopie_beginnen(pad, vol);
  EXPECT_FALSE(kopie_afwachten(fout));
  EXPECT_EQ(fout, "De schijf is vol");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(vol)));
  EXPECT_TRUE(kopie_afwachten(fout));  // nothing left to wait for
}

// The copy of an opening written from the opening's own read of the file holds the bytes read,
// whatever pieces the read takes them in (a line longer than its buffer too). A read that stops
// early, or never comes, still leaves the whole file; a full disk leaves nothing and says so.
TEST_F(Schrijven, TheOpeningsCopyFromItsReadIsTheFileAsRead) {
  std::string fout;
  auto lezen = [this](Meelezer* m, size_t buffer, int regels) {
    Regelstroom stroom(pad, 0, buffer);
    stroom.meelezer_instellen(m);
    int64_t p = 0;
    std::string_view l;
    for (int n = 0; (regels < 0 || n < regels) && stroom.volgende(p, l); ++n) {
    }
  };
  int seconde = 3700;
  for (const size_t buffer : {size_t{7}, size_t{4096}, size_t{1} << 20}) {
    for (const int regels : {-1, 2, 0}) {
      SCOPED_TRACE(std::to_string(buffer) + " " + std::to_string(regels));
      const std::string ervoor = lees_bestand(pad), kopie = openingskopie_naam(pad, seconde++);
      Meelezer* m = kopie_beginnen_bij_lezen(pad, kopie);
      if (regels != 0) lezen(m, buffer, regels);
      // Changed after a read to its end (same length), the file differs from the copy of what
      // was read; after a read that stopped the copy is made from the file as it then is.
      const std::string erna = "X" + ervoor.substr(1);
      testsupport::schrijf_bestand(pad, erna);
      EXPECT_TRUE(kopie_afwachten(fout)) << fout;
      EXPECT_EQ(lees_bestand(kopie), regels < 0 ? ervoor : erna);
      testsupport::schrijf_bestand(pad, oud);
    }
  }
  meldingentabel()[411] = "De schijf is vol";
  const std::string vol = openingskopie_naam(pad, 3799);
  std::filesystem::create_symlink("/dev/full", vol);
  lezen(kopie_beginnen_bij_lezen(pad, vol), size_t{1} << 20, -1);
  EXPECT_FALSE(kopie_afwachten(fout));
  EXPECT_EQ(fout, "De schijf is vol");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(vol)));
}

// A read faster than the disk: the copy takes the pieces past the page cache or through it as the
// reader's room allows, and goes on with the last ones once the read is done. It holds the bytes
// read, the file changed right after the read too, and the reader's room is not read over before
// the copy has its bytes.
TEST_F(Schrijven, TheOpeningsCopyOfAFastReadHoldsTheBytesRead) {
  for (const int keer : {41, 67}) {
    SCOPED_TRACE(keer);
    std::string groot;
    for (int i = 0; i < keer; ++i) groot += oud + "*WAAR|" + std::to_string(i) + "\r\n";
    const std::string bron = omgeving.pad("werk/snel" + std::to_string(keer) + ".RIB");
    testsupport::schrijf_bestand(bron, groot);
    const std::string kopie = openingskopie_naam(bron, 3900 + keer);
    int64_t regels = 0;
    {
      Regelstroom stroom(bron, 0, kMeeleesruimte);
      stroom.meelezer_instellen(kopie_beginnen_bij_lezen(bron, kopie));
      int64_t p = 0;
      std::string_view l;
      while (stroom.volgende(p, l)) ++regels;
    }
    EXPECT_EQ(regels, std::count(groot.begin(), groot.end(), '\r'));
    std::string erna = groot;
    std::replace(erna.begin(), erna.end(), '|', '!');
    testsupport::schrijf_bestand(bron, erna);
    std::string fout;
    ASSERT_TRUE(kopie_afwachten(fout)) << fout;
    EXPECT_TRUE(lees_bestand(kopie) == groot);
    EXPECT_EQ(modus(kopie), modus(bron) | S_IWUSR);
  }
}

// A reader held up by the disk sends the copy through the page cache only while that goes faster:
// untried it is tried, measured slower it is left, and a disk that slows down later sends the
// copy back to it.
TEST(Kopietempo, TheCacheOnlyWhileItIsFasterThanTheDisk) {
  constexpr size_t kMB = size_t{1} << 20;
  Kopietempo t;
  EXPECT_TRUE(t.cache_loont());
  t.direct(2 * kMB, 0.0015);  // 1.4 GB/s
  EXPECT_TRUE(t.cache_loont());
  t.via_cache(2 * kMB, 0.0054);  // fresh memory at 2.7 ms a megabyte
  EXPECT_FALSE(t.cache_loont());
  t.direct(2 * kMB, 0.002);
  EXPECT_FALSE(t.cache_loont());
  for (int i = 0; i < 3; ++i) t.direct(2 * kMB, 0.02);  // the disk busy with others
  EXPECT_TRUE(t.cache_loont());

  Kopietempo warm;
  warm.direct(2 * kMB, 0.0015);
  warm.via_cache(2 * kMB, 0.0004);  // memory reused
  EXPECT_TRUE(warm.cache_loont());
  warm.via_cache(2 * kMB, 0.05);  // the kernel holding writers back
  EXPECT_FALSE(warm.cache_loont());
  warm.direct(0, 0);  // a write that wrote nothing tells nothing
  EXPECT_FALSE(warm.cache_loont());
}

// The copy of an opening goes to the disk past the page cache where the file system allows it:
// it stays out of memory (only its last part, shorter than a block, passes through the cache),
// and it holds the file's bytes, written in whole blocks across several fillings of its buffer.
TEST_F(Schrijven, TheOpeningsCopyTakesNoRoomInMemory) {
  // Some megabytes of whole lines, their length no multiple of a block; each file another.
  for (const int keer : {37, 53}) {
    SCOPED_TRACE(keer);
    std::string groot;
    for (int i = 0; i < keer; ++i) groot += oud;
    groot += "*WAAR|" + std::to_string(keer) + "\r\n";
    const std::string bron = omgeving.pad("werk/groot" + std::to_string(keer) + ".RIB");
    testsupport::schrijf_bestand(bron, groot);
    const int proef = ::open(bron.c_str(), O_RDONLY | O_DIRECT);
    if (proef < 0) GTEST_SKIP() << "the temporary folder's file system writes no file past its cache";
    ::close(proef);
    const std::string kopie = openingskopie_naam(bron, 3800 + keer);
    {
      // The reader is done with the copy before the copy is waited for, as an opening is. Its
      // room holds the whole file, so that it never waits for the disk: a reader held up by a
      // disk that others keep busy rightly sends the rest through the page cache.
      Regelstroom stroom(bron, 0, size_t{16} << 20);
      stroom.meelezer_instellen(kopie_beginnen_bij_lezen(bron, kopie));
      int64_t p = 0;
      std::string_view l;
      // A reader slower than any disk: the copy has no reason to fall back to the page cache,
      // however busy the machine's disk is while the test runs.
      int64_t megabyte = 0;
      while (stroom.volgende(p, l)) {
        if (p >> 20 != megabyte) {
          megabyte = p >> 20;
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
      }
    }
    std::string fout;
    ASSERT_TRUE(kopie_afwachten(fout)) << fout;
    const int fd = ::open(kopie.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const size_t pagina = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* kaart = ::mmap(nullptr, groot.size(), PROT_READ, MAP_SHARED, fd, 0);
    ASSERT_NE(kaart, MAP_FAILED);
    std::vector<unsigned char> in_geheugen((groot.size() + pagina - 1) / pagina);
    ASSERT_EQ(::mincore(kaart, groot.size(), in_geheugen.data()), 0);
    ::munmap(kaart, groot.size());
    ::close(fd);
    const auto paginas = std::count_if(in_geheugen.begin(), in_geheugen.end(), [](unsigned char c) { return (c & 1) != 0; });
    EXPECT_LE(paginas, 1) << "of " << in_geheugen.size() << " pages";
    EXPECT_TRUE(lees_bestand(kopie) == groot);
    EXPECT_EQ(modus(kopie), modus(bron) | S_IWUSR);
  }
}

}  // namespace
