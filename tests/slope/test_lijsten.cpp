#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/programmateksten.h"
#include "common/testsupport.h"
#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "platform/boom.h"
#include "platform/componenten.h"
#include "platform/dialogs.h"
#include "slope/helling.h"

namespace {

using slope::Helling;

void schrijven(const std::string& pad, const std::string& data) { std::ofstream(pad, std::ios::binary) << data; }

std::vector<std::string> teksten(const slope::Lijst& l) {
  std::vector<std::string> uit;
  for (const auto& i : l.items) uit.push_back(i.tekst);
  return uit;
}

TEST(Command8ClickHEL, ListsTheBlocksInPipeOrder) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.SUF");
  // lower-case name on disk: found regardless of letter case
  schrijven(omg.pad("x.hel"),
            "*HELL\r\n*HELL,12E3\r\n1,1\r\n2,1\r\n*HELL,12\r\n3.2,0.5\r\n*HELL,5\r\n1,1\r\n$HELL,6\r\n7.5,1\r\nrest\r\n"
            "*HELL, 5\r\n");
  Helling h;
  h.Command8_Click_HEL();
  EXPECT_FALSE(h.rmb_bron);
    // 12E3 and 12 share a key; a header without "," lists an empty id; "$HELL" lines belong to the
  // block before them
  EXPECT_EQ(teksten(h.List1),
            (std::vector<std::string>{"*HELL,,,,", "*HELL,,,7.5,5", "*HELL,,,, 5", "*HELL,,,2,12E3", "*HELL,,,3.2,12"}));
  // each entry points just after its header, counted from 1
  EXPECT_EQ(h.List1.items[3].positie, 20);
  EXPECT_TRUE(omg.dialogs().getoond.empty());
}

// A block ends at the first line that holds a comma and "*HEL" anywhere; a line with "*HEL" but no
// comma is no sample and no end. The same list comes from a small file and from one large enough
// to be mapped, with each kind of line end.
TEST(Command8ClickHEL, BlockEndsAndLastSamplesWhateverTheSizeAndLineEnds) {
  for (const std::string eind : {"\r\n", "\n", "\r"}) {
    std::vector<double> klein_gelezen;
    for (const bool groot : {false, true}) {
      SCOPED_TRACE((groot ? "large, " : "small, ") + std::to_string(eind.size()) + std::to_string(eind[0]));
      testsupport::Omgeving omg;
      Module1::state().huidig_inspectiebestand = omg.pad("X.SUF");
      std::string data;
      std::vector<std::string> verwacht;
      if (groot) {
        // a first measurement of over 8 MiB of samples
        data = "*HELL,7" + eind;
        const std::string monster = "0.25,1" + eind;
        data.reserve(9u << 20);
        while (data.size() < (17u << 19)) data += monster;
        data += "8.75,2" + eind;
        verwacht.push_back("*HELL,,,8.75,7");
      }
      for (const char* r : {"*HELL,12", "1,1", "x*HEL", "2,1", "*HELL,13", "3.5,4", "4;4", "z,*HELL", "9,9"}) data += r + eind;
      verwacht.push_back("*HELL,,,2,12");
      verwacht.push_back("*HELL,,,3.5,13");
      schrijven(omg.pad("X.HEL"), data);
      Helling h;
      h.Command8_Click_HEL();
      EXPECT_EQ(teksten(h.List1), verwacht);
      // the last entry points just after its header, counted from 1
      ASSERT_FALSE(h.List1.items.empty());
      EXPECT_EQ(h.List1.items.back().positie, static_cast<long long>(data.find("*HELL,13") + 8 + eind.size() + 1));
      // and its measurement is read from there, the same from the large file as from the small
      h.List1.huidig = static_cast<int>(h.List1.items.size()) - 1;
      h.List1.items.back().gekozen = true;
      h.hellalg();
      std::vector<double> posities;
      for (long i = 1; i <= h.aantal_waarden; ++i) posities.push_back(h.x(i));
      // the inclination of its sample "3.5,4", with the reader's sign
      EXPECT_EQ(h.g(1), -4);
      if (groot) {
        EXPECT_EQ(posities, klein_gelezen);
      }
      klein_gelezen = posities;
    }
  }
}

// A large file is listed piece by piece: wherever a piece ends (in a header, between CR and LF,
// in a line longer than the buffer) the list is the one of the whole data.
TEST(Command8ClickHEL, AListReadInPiecesIsTheListOfTheWholeData) {
  for (const std::string eind : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(std::to_string(eind.size()) + std::to_string(eind[0]));
    testsupport::Omgeving omg;
    Module1::state().huidig_inspectiebestand = omg.pad("X.SUF");
    std::string data;
    for (const char* r : {"*HELL", "*HELL,12E3", "1,1", "x*HEL", "2,1", "*HELL,13", "3.5,4", "4;4", "z,*HELL", "9,9",
                          "*HELL,5", "1,1", "$HELL,6", "7.5,1", "rest", "*HELL, 5"})
      data += r + eind;
    data += "*HELL,14";  // a header without a line end closes the data
    schrijven(omg.pad("X.HEL"), data);
    Helling geheel;
    geheel.Command8_Click_HEL();
    ASSERT_EQ(geheel.List1.items.size(), 6u);
    EXPECT_EQ(geheel.List1.items.back().positie, static_cast<long long>(data.size()) + 1);
    for (std::size_t buffer = 1; buffer <= data.size() + 1; ++buffer) {
      // the reads give fewer bytes than asked for now and then, as a read may
      std::size_t gelezen = 0, keer = 0;
      const auto lezen = [&](char* p, std::size_t n) -> long {
        n = std::min({n, data.size() - gelezen, 1 + keer++ % 7});
        data.copy(p, n, gelezen);
        gelezen += n;
        return static_cast<long>(n);
      };
      Helling h;
      h.lijst_HEL_lezen(geheel.bronstand, lezen, buffer);
      h.sorteren();
      ASSERT_EQ(h.List1.items.size(), geheel.List1.items.size()) << buffer;
      for (std::size_t i = 0; i < h.List1.items.size(); ++i) {
        EXPECT_EQ(h.List1.items[i].tekst, geheel.List1.items[i].tekst) << buffer;
        EXPECT_EQ(h.List1.items[i].positie, geheel.List1.items[i].positie) << buffer;
      }
    }
  }
}

// Slope data of each kind, one measurement of pipe 7 and `monsters` samples 0.25 m apart after a
// first one that makes the reader beep: pipe 8 follows.
struct Slopesoort {
  const char* naam;
  std::string kop, monster, piep, slot;
};
const Slopesoort kSoorten[] = {
    {"X.HEL", "*HELL,7", "0.25,1", "2000,1", "1,1"},
    {"X.RMB", "*RIOO|7|x", "*MRIO|0.25|1|7||||||||A|F|1|", "*MRIO|-2000|1|7||||||||A|F|1|", "*MRIO|1|1|7||||||||A|F|1|"},
    {"X_ALG.HEL", "*ALGE,1,1,2,7", "100", "101", "102"},
};
std::string slopedata(const Slopesoort& s, int monsters) {
  std::string data = s.kop + "\r\n" + s.piep + "\r\n";
  data.reserve(static_cast<std::size_t>(monsters) * (s.monster.size() + 2) + 200);
  for (int i = 0; i < monsters; ++i) data += s.monster + "\r\n";
  data += s.slot + "\r\n";
  // pipe 8: a header of the kind, one sample
  std::string kop8 = s.kop;
  kop8.back() = '8';
  return data + kop8 + "\r\n" + s.slot + "\r\n";
}

// The samples that make a file of over 8 MiB.
int groot(const Slopesoort& s) { return static_cast<int>((std::size_t{9} << 20) / (s.monster.size() + 2)); }

// A file that changes while it is listed, or whose read fails, lists nothing: what was read is not
// the file.
TEST(Command8ClickHEL, AFileChangedWhileItIsListedListsNothing) {
  struct Geval {
    const char* wat;
    std::function<void(const std::string&)> wijzigen;  // after the first read
    bool leesfout;
    bool lijst;
  };
  const Geval gevallen[] = {
      {"unchanged", [](const std::string&) {}, false, true},
      {"shortened", [](const std::string& pad) { std::filesystem::resize_file(pad, 20); }, false, false},
      {"lengthened", [](const std::string& pad) { std::ofstream(pad, std::ios::binary | std::ios::app) << "rest\r\n"; }, false, false},
      {"replaced", [&](const std::string& pad) {
         std::filesystem::copy_file(pad, pad + ".x");
         std::filesystem::rename(pad + ".x", pad);
       }, false, false},
      {"read failed", [](const std::string&) {}, true, false},
  };
  const Helling::Lijstsoort soorten[] = {Helling::Lijstsoort::hel, Helling::Lijstsoort::rmb, Helling::Lijstsoort::bytes};
  for (std::size_t k = 0; k < std::size(kSoorten); ++k) {
    for (const auto& g : gevallen) {
      SCOPED_TRACE(std::string(kSoorten[k].naam) + " " + g.wat);
      testsupport::Omgeving omg;
      Module1::state().huidig_inspectiebestand = omg.pad("X.SUF");
      Module1::state().programmafunctie = "kavorint";
      const std::string pad = omg.pad(kSoorten[k].naam);
      schrijven(pad, slopedata(kSoorten[k], 3));
      Helling geheel;
      geheel.Command8_Click_HEL();
      ASSERT_EQ(geheel.List1.items.size(), 2u);
      const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      int keer = 0;
      const auto lezen = [&](char* p, std::size_t n) -> long {
        if (keer++ == 1) {
          g.wijzigen(pad);
          if (g.leesfout) return -1;
        }
        return static_cast<long>(::read(fd, p, std::min<std::size_t>(n, 16)));
      };
      Helling h;
      h.lijst_lezen(soorten[k], geheel.bronstand, lezen, 64);
      ::close(fd);
      EXPECT_EQ(h.List1.items.size(), g.lijst ? 2u : 0u);
      EXPECT_EQ(h.sleutels.size(), g.lijst ? 2u : 0u);
    }
  }
}

// Whether the process maps the file at `pad` (its lines in /proc/self/maps).
bool in_kaart(const std::string& pad) {
  std::ifstream maps("/proc/self/maps");
  for (std::string regel; std::getline(maps, regel);)
    if (regel.size() >= pad.size() && regel.compare(regel.size() - pad.size(), pad.size(), pad) == 0) return true;
  return false;
}

// Slope data are read, never mapped, whatever their kind and size: a mapped file that another
// program shortens takes the pages past its new end away from under its reader.
TEST(Command8ClickHEL, NoSlopeFileIsMappedWhileListedOrShown) {
  for (const auto& s : kSoorten) {
    SCOPED_TRACE(s.naam);
    testsupport::Omgeving omg;
    Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
    Module1::state().programmafunctie = "kavorint";
    const std::string pad = omg.pad(s.naam);
    schrijven(pad, slopedata(s, groot(s)));
    ASSERT_GT(std::filesystem::file_size(pad), 8u << 20);
    Helling h;
    h.Command8_Click_HEL();
    EXPECT_FALSE(in_kaart(pad));
    ASSERT_EQ(h.List1.items.size(), 2u);
    for (auto& i : h.List1.items) i.gekozen = true;
    // the first entry in pipe order: pipe 7's, with every sample
    h.List1.huidig = 0;
    h.hellalg();
    EXPECT_FALSE(in_kaart(pad));
    EXPECT_EQ(h.aantal_waarden, groot(s) + 2);
  }
}

// The ways another program changes a file while it is read: not at all, shortened to 200 bytes,
// lengthened by the line `regel`, replaced by a copy of itself; and whether what is read stands.
struct Wijziging {
  const char* wat;
  std::function<void(const std::string&)> wijzigen;
  bool blijft;
};
std::vector<Wijziging> wijzigingen(const std::string& regel) {
  return {
      {"unchanged", [](const std::string&) {}, true},
      {"shortened", [](const std::string& pad) { std::filesystem::resize_file(pad, 200); }, false},
      {"lengthened", [regel](const std::string& pad) { std::ofstream(pad, std::ios::binary | std::ios::app) << regel; }, false},
      {"replaced", [](const std::string& pad) {
         std::filesystem::copy_file(pad, pad + ".x");
         std::filesystem::rename(pad + ".x", pad);
       }, false},
  };
}

// A measurement file that another program changes while it is listed (here while the list lets
// the events of its first pipe run) lists nothing and says so, small or large.
TEST(Command8ClickHEL, AMeasurementFileChangedWhileItIsListedListsNothing) {
  const auto gevallen = wijzigingen("*RIOO|9|x\r\n");
  for (const int monsters : {3, groot(kSoorten[1])}) {
    for (const auto& g : gevallen) {
      SCOPED_TRACE(std::string(g.wat) + " " + std::to_string(monsters));
      testsupport::Omgeving omg;
      testsupport::programmameldingen_laden();
      Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
      const std::string pad = omg.pad("X.RMB");
      schrijven(pad, slopedata(kSoorten[1], monsters));
      Helling h;
      int pijpen = 0;
      h.gebeurtenissen = [&] {
        if (pijpen++ == 0) g.wijzigen(pad);
      };
      h.Command8_Click_HEL();
      EXPECT_EQ(h.List1.items.size(), g.blijft ? 2u : 0u);
      const std::vector<std::string> melding{pad + Module1::schermmelding(Module1::kVeranderdBijLezen)};
      EXPECT_EQ(omg.dialogs().teksten(), g.blijft ? std::vector<std::string>{} : melding);
    }
  }
}

// Dialogs that let another program change the slope file at the reader's first beep.
struct WijzigBijPiep : platform::ScriptedDialogs {
  std::function<void()> wijzigen;
  void Beep() override {
    ScriptedDialogs::Beep();
    if (auto w = std::exchange(wijzigen, nullptr)) w();
  }
};

// A measurement whose file another program changes while it is read for the screen (here at the
// reader's beep over its first sample) shows no samples and says so, small or large; the same
// measurement of the unchanged file shows them all.
TEST(Hellalg, AMeasurementChangedWhileItIsReadShowsNothing) {
  const auto gevallen = wijzigingen("rest\r\n");
  // the two kinds whose reader beeps while it reads
  for (const auto* s : {&kSoorten[0], &kSoorten[1]}) {
    for (const int monsters : {3, groot(*s)}) {
      for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(s->naam) + " " + g.wat + " " + std::to_string(monsters));
        testsupport::Omgeving omg;
        testsupport::programmameldingen_laden();
        Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
        const std::string pad = omg.pad(s->naam);
        schrijven(pad, slopedata(*s, monsters));
        Helling h;
        h.Command8_Click_HEL();
        ASSERT_EQ(h.List1.items.size(), 2u);
        h.List1.huidig = 0;
        h.List1.items[0].gekozen = true;
        auto dialogen = std::make_unique<WijzigBijPiep>();
        WijzigBijPiep* d = dialogen.get();
        d->wijzigen = [&] { g.wijzigen(pad); };
        auto vorige = platform::dialogs_instellen(std::move(dialogen));
        h.hellalg();
        const auto getoond = d->teksten();
        platform::dialogs_instellen(std::move(vorige));
        EXPECT_EQ(h.aantal_waarden, g.blijft ? monsters + 2 : 0);
        const std::vector<std::string> melding{pad + Module1::schermmelding(Module1::kVeranderdBijLezen)};
        EXPECT_EQ(getoond, g.blijft ? std::vector<std::string>{} : melding);
      }
    }
  }
}

// A measurement whose file was written anew since the list with a line of 64 MiB of zeros in its
// block stops at that line at once, with the message that names it, and takes no more memory
// than a line of a slope file.
TEST(Hellalg, ALineLongerThanAnyLineOfASlopeFileEndsTheMeasurement) {
  testsupport::Omgeving omg;
  testsupport::programmameldingen_laden();
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  const std::string pad = omg.pad("X.HEL");
  schrijven(pad, "*HELL,7\r\n1,1\r\n2,1\r\n");
  Helling h;
  h.Command8_Click_HEL();
  ASSERT_EQ(h.List1.items.size(), 1u);
  h.List1.huidig = 0;
  h.List1.items[0].gekozen = true;
  schrijven(pad, "*HELL,7\r\n1,1\r\n" + std::string(std::size_t{64} << 20, '\0') + "\r\n2,1\r\n");
  const auto begin = std::chrono::steady_clock::now();
  h.hellalg();
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
  EXPECT_EQ(h.aantal_waarden, 0);
  EXPECT_EQ(omg.dialogs().teksten(),
            std::vector<std::string>{pad + Module1::schermmelding(Module1::kRegelMelding) + "3" + Module1::schermmelding(Module1::kTeLangeRegel)});
}

TEST(Command8ClickHEL, SearchOrderAndTheMessageWhenNothingIsFound) {
  struct Geval {
    std::vector<const char*> bestanden;
    const char* gekozen;
    bool rmb;
    int meldingen;
  };
  const Geval gevallen[] = {
      {{"X.HEL", "X_ALG.HEL", "X_VLG.HEL", "X.RMB"}, "X.HEL", false, 0},
      {{"X_ALG.HEL", "X_VLG.HEL", "X.RMB"}, "X_VLG.HEL", false, 0},
      {{"X_ALG.HEL"}, "X_ALG.HEL", false, 0},
      {{"X.RMB"}, "X.RMB", true, 0},
      {{}, "X.HEL", false, 1},
  };
  for (const auto& g : gevallen) {
    testsupport::Omgeving omg;
    Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
    // the viewer function: a byte-sample file beside the slope file is not converted anew
    Module1::state().programmafunctie = "kavorint";
    for (auto b : g.bestanden) schrijven(omg.pad(b), "*ALGE,1,1,2,7\r\n3\r\n");
    Helling h;
    h.Command8_Click_HEL();
    EXPECT_EQ(Module1::state().hellingbestand, omg.pad(g.gekozen));
    EXPECT_EQ(h.rmb_bron, g.rmb);
    ASSERT_EQ(static_cast<int>(omg.dialogs().getoond.size()), g.meldingen);
    if (g.meldingen) {
      EXPECT_EQ(omg.dialogs().getoond[0].tekst, Module1::melding(74));
    }
  }
}

TEST(Command8ClickHEL, AnInclinationExportThroughTheConverterComponent) {
  struct Geval {
    bool component;
    std::vector<const char*> bestanden;
    const char* gekozen;
    std::vector<std::string> meldingen;
    int melding = 0;  // a box of the message table, read once the case's surroundings stand
  };
  const Geval gevallen[] = {
      {true, {"X.i32"}, "X.HEL", {}},
      {true, {"X.i32", "Y.kapot", "X.RMB"}, "X.RMB", {"StartConversie: de export is onleesbaar"}},
      {false, {"X.i32", "X.RMB"}, "X.RMB", {}, 432},
  };
  for (const auto& g : gevallen) {
    testsupport::Omgeving omg;
    platform::componentenmap_instellen(g.component ? KV_SLOPE_IMPORT_MAP : omg.map());
    Module1::state().huidige_map = omg.map();  // the file list shows another folder
    std::filesystem::create_directories(omg.pad("veld"));
    Module1::state().huidig_inspectiebestand = omg.pad("veld/X.RIB");
    for (auto b : g.bestanden) schrijven(omg.pad(std::string("veld/") + b), "*RIOO|7|x\r\n");
    Helling h;
    h.Command8_Click_HEL();
    EXPECT_EQ(Module1::state().hellingbestand, omg.pad(std::string("veld/") + g.gekozen));
    std::vector<std::string> getoond;
    for (const auto& d : omg.dialogs().getoond) getoond.push_back(d.tekst);
    std::vector<std::string> verwacht = g.meldingen;
    if (g.melding) verwacht.push_back(Module1::melding(g.melding));
    EXPECT_EQ(getoond, verwacht);
    EXPECT_EQ(h.List1.items.size(), 1u);
  }
}

// A slope file that is no file to list is answered at once with a message that names it, and
// lists nothing: a pipe nobody writes, a device or a folder under a slope file's name or an
// .RMB's, and a gigabyte of zeros, which holds no line of a slope file.
TEST(Command8ClickHEL, WhatIsNoSlopeFileIsAnsweredAtOnce) {
  struct Geval {
    const char* naam;
    std::function<void(const std::string&)> maken;
    int regel;  // the line too long to be one; 0: no regular file
  };
  const Geval gevallen[] = {
      {"X.HEL", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0},
      {"X.RMB", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 0},
      {"X.HEL", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, 0},
      {"X.HEL", [](const std::string& p) { std::filesystem::create_directory(p); }, 0},
      {"X.RMB", [](const std::string& p) { std::filesystem::create_directory(p); }, 0},
      {"X.HEL", [](const std::string& p) {
         schrijven(p, "*HELL,12\r\n1,1\r\n");
         std::filesystem::resize_file(p, std::uintmax_t{1} << 30);
       }, 3},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(std::string(g.naam) + " " + std::to_string(g.regel));
    testsupport::Omgeving omg;
    testsupport::programmameldingen_laden();
    Module1::state().huidig_inspectiebestand = omg.pad("X.SUF");
    Module1::state().programmafunctie = "kavorint";
    g.maken(omg.pad(g.naam));
    const auto begin = std::chrono::steady_clock::now();
    Helling h;
    h.Command8_Click_HEL();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    EXPECT_TRUE(h.List1.items.empty());
    ASSERT_EQ(omg.dialogs().getoond.size(), 1u);
    const std::string melding = g.regel == 0 ? Module1::schermmelding(995)
                                             : Module1::schermmelding(996) + std::to_string(g.regel) + Module1::schermmelding(997);
    EXPECT_EQ(omg.dialogs().getoond[0].tekst, omg.pad(g.naam) + melding);
  }
}

TEST(Command8ClickHEL, NoMessageWhileAListBatchPrints) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  Module1::state().overzicht_keuze = 99;
  Helling h;
  h.Command8_Click_HEL();
  EXPECT_TRUE(omg.dialogs().getoond.empty());
  EXPECT_TRUE(h.List1.items.empty());
}

TEST(Command8ClickHEL, RmbLengthWithACommaAndEventsPerPipe) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  // distances padded to their field's width as the crews' files have them; an inner blank ends one
  schrijven(omg.pad("X.RMB"), "kop\r\n*RIOO|20|x\r\n*MRIO|1,5|2\r\n*MRIO|12,25|2\r\n*MRIO|3|2\r\n*RIOO|3|x\r\n*MRIO|4|2\r\n"
                              "*RIOO|5|x\r\n*MRIO|  7,5  |2\r\n*MRIO| 12 3|2\r\n*MRIO|-20|2\r\n*RIOO|6|x\r\n*MRIO| 1.5e1 |2\r\n*MRIO|x|2");
  Helling h;
  int gebeurtenissen = 0;
  h.gebeurtenissen = [&] { ++gebeurtenissen; };
  h.Command8_Click_HEL();
  EXPECT_EQ(teksten(h.List1), (std::vector<std::string>{"*HEL,,,4,3", "*HEL,,,12,5", "*HEL,,,15,6", "*HEL,,,12.25,20"}));
  EXPECT_EQ(gebeurtenissen, 4);
  EXPECT_TRUE(omg.dialogs().getoond.empty());
}

TEST(Command8ClickHEL, AnEmptyFileListsNothing) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  schrijven(omg.pad("X.HEL"), "");
  Helling h;
  h.Command8_Click_HEL();
  EXPECT_TRUE(h.List1.items.empty());
}

// A tree of a file with pipe 12 (observations loaded, the first from the end) and a manhole.
struct Boom {
  platform::Boom boom;
  platform::Knoop *riool, *waarneming, *put;
  static std::string cel(const std::string& regel) { return std::string(265, ' ') + regel; }
  Boom() {
    boom.Add("X.RIB");
    auto* w = boom.GetNodeAtRow(0);
    riool = boom.ExtractNode(w->Add("12"));
    riool->SetCell(1000, cel("*RIOO| 12 |a"));
    waarneming = boom.ExtractNode(riool->Add("w"));
    waarneming->SetCell(1000, cel("*WAAR|2|x"));
    put = boom.ExtractNode(w->Add("p"));
    put->SetCell(1000, cel("*PUTT|P1|x"));
  }
};

TEST(Command9Click, SelectsTheEntriesOfTheSelectedPipe) {
  testsupport::Omgeving omg;
  Boom b;
  Helling h;
  h.boom = &b.boom;
  for (auto t : {"*HELL,,,1,12", "*HELL,,,1,13", "*HELL,,,1,", "*HELL,,,2,12 "}) h.List1.toevoegen(t);
  struct Geval {
    platform::Knoop* knoop;
    std::vector<bool> gekozen;
  };
  for (const auto& g : {Geval{b.riool, {true, false, false, true}}, Geval{b.waarneming, {true, false, false, true}},
                        Geval{b.put, {false, false, true, false}}}) {
    b.boom.SetSelected(g.knoop->ItemId());
    h.Command9_Click();
    std::vector<bool> gekozen;
    for (const auto& i : h.List1.items) gekozen.push_back(i.gekozen);
    EXPECT_EQ(gekozen, g.gekozen) << g.knoop->Cells(1000).substr(265);
  }
}

TEST(Hellalg, AnUnselectedCurrentEntryReadsNothing) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  schrijven(omg.pad("X.HEL"), "*HELL,12\r\n1,1\r\n2,1\r\n");
  Helling h;
  h.Command8_Click_HEL();
  h.List1.huidig = 0;
  h.hellalg();
  EXPECT_EQ(h.aantal_waarden, 0);
  h.List1.items[0].gekozen = true;
  h.hellalg();
  EXPECT_EQ(h.aantal_waarden, 2);
  EXPECT_DOUBLE_EQ(slope::getal(h.waarden[1][1]), 1);
  EXPECT_EQ(h.rioolregel, std::string(45, '|'));  // pipe not in the tree: an empty record
}

// A run over every measurement reads the slope file once, yet a file written anew since (another
// program, an edit) is read again before its next measurement.
TEST(Hellalg, EachMeasurementSeesTheFileAsItIsOnDisk) {
  testsupport::Omgeving omg;
  Module1::state().huidig_inspectiebestand = omg.pad("X.RIB");
  const std::string pad = omg.pad("X.HEL");
  // the inclinations read for the current entry (the reader gives them with the opposite sign)
  const auto hellingen = [](const Helling& v) {
    std::vector<double> uit;
    for (long i = 1; i <= v.aantal_waarden; ++i) uit.push_back(slope::getal(v.waarden[static_cast<std::size_t>(i)][2]));
    return uit;
  };
  schrijven(pad, "*HELL,12\r\n1,1\r\n2,1\r\n*HELL,13\r\n1,4\r\n2,4\r\n3,4\r\n");
  Helling h;
  h.Command8_Click_HEL();
  for (auto& i : h.List1.items) i.gekozen = true;
  h.List1.huidig = 1;
  h.hellalg();
  EXPECT_EQ(hellingen(h), (std::vector<double>{-4, -4, -4}));
  // replaced beside it and renamed over it, with other samples
  schrijven(pad + ".x", "*HELL,12\r\n1,1\r\n2,1\r\n*HELL,13\r\n1,-5\r\n2,-5\r\n3,-6\r\n4,-6\r\n");
  std::filesystem::rename(pad + ".x", pad);
  h.hellalg();
  EXPECT_EQ(hellingen(h), (std::vector<double>{5, 5, 6, 6}));
  h.List1.huidig = 0;
  h.hellalg();
  EXPECT_EQ(hellingen(h), (std::vector<double>{-1, -1}));
}

TEST(Stapgrootte, Bounds) {
  using slope::Stapgrootte;
  struct Geval {
    double eerste;
    long n;
    Stapgrootte klasse;
  };
  for (const auto& g : {Geval{0.79, 10, Stapgrootte::klein}, Geval{0.8, 10, Stapgrootte::normaal}, Geval{1, 10, Stapgrootte::normaal},
                        Geval{1.5, 10, Stapgrootte::groot}, Geval{2, 10, Stapgrootte::groot}, Geval{2.1, 10, Stapgrootte::te_groot}})
    EXPECT_EQ(slope::stapgrootte(g.eerste, g.n), g.klasse) << g.eerste;
}

// A tree of a file with pipe 12 (length field "  45.30", observations not loaded yet, connections
// at 3.20 and 7.80), pipe 13 recorded from its end, pipe 14 without observations, and a manhole.
struct Leidingboom {
  platform::Boom boom;
  platform::Knoop *wortel, *p12, *p13, *p14;
  std::string regel12;
  static std::string cel(const std::string& regel) { return std::string(265, ' ') + regel; }
  static std::string riool(const std::string& id, const std::string& lengte) {
    std::string r = "*RIOO|" + id;
    for (int i = 2; i < 48; ++i) r += "|" + (i == 25 ? lengte : "f" + std::to_string(i));
    return r;
  }
  platform::Knoop* pijp(const std::string& regel) {
    auto* k = boom.ExtractNode(wortel->Add("p"));
    k->SetCell(1000, cel(regel));
    return k;
  }
  Leidingboom() : regel12(riool(" 12 ", "  45.30")) {
    boom.Add("X.RIB");
    wortel = boom.GetNodeAtRow(0);
    boom.ExtractNode(wortel->Add("put"))->SetCell(1000, cel("*PUTT|12x|"));
    p12 = pijp(regel12);
    p13 = pijp(riool("13", "8"));
    p14 = pijp(riool("14", "9"));
    auto* w = boom.ExtractNode(p13->Add("  1.00: BAF: x"));
    w->SetCell(1000, cel("*WAAR| 2 |x"));
  }
  // Frm_inspectie.lees_waarnemingen_in for pipe 12.
  void laden(platform::Knoop* k) {
    if (k != p12) return;
    struct W {
      const char* tekst;
      int beeld;
    };
    for (auto w : {W{"  3.20: BCAAA: aansluiting", 7}, W{"  5.00: BAF: x", 1}, W{"  7.80: BCABA: aansluiting: meer", 8}}) {
      auto* n = boom.ExtractNode(k->Add(w.tekst, 0, 0, w.beeld));
      n->SetCell(1000, cel("*WAAR|1|x"));
    }
  }
};

TEST(GegevensRiooZoeken, TheEntryTakesThePipesLengthAndItsLine) {
  testsupport::Omgeving omg;
  Module1::state().decimaalteken = ",";
  Leidingboom b;
  Helling h;
  h.boom = &b.boom;
  int geladen = 0;
  h.boomrijen = [&](platform::Knoop* k) {
    ++geladen;
    b.laden(k);
  };
  std::vector<std::string> export_regels;
  h.rmb_export = [&](const std::string& r) { export_regels.push_back(r); };
  h.List1.toevoegen("*HELL,,,40.1,12");
  h.List1.huidig = 0;
  b.boom.SetSelected(b.p14->ItemId());
  h.gegevens_rioo_zoeken();
  EXPECT_EQ(h.List1.items[0].tekst, "*RIOO,,,  45.30, 12 ");
  EXPECT_DOUBLE_EQ(slope::helling_getal(slope::velden(h.List1.items[0].tekst, ',')[3]), 45.3);
  std::string gemarkeerd = b.regel12;
  gemarkeerd[4] = 'B';
  EXPECT_EQ(teksten(h.List2), std::vector<std::string>{gemarkeerd});
  EXPECT_EQ(export_regels, std::vector<std::string>{b.regel12.substr(0, 635)});
  ASSERT_EQ(h.rioolgegevens.size(), 2u);
  EXPECT_EQ(h.rioolgegevens[0].afstand, "  3,20");
  EXPECT_EQ(h.rioolgegevens[0].teken4, 'A');
  EXPECT_EQ(h.rioolgegevens[0].teken5, 'A');
  EXPECT_EQ(h.rioolgegevens[0].beeld, 7);
  EXPECT_EQ(h.rioolgegevens[1].afstand, "  7,80");
  EXPECT_EQ(h.rioolgegevens[1].teken4, 'B');
  EXPECT_EQ(b.boom.Selected(), b.p14->ItemId());
  // the same pipe again: its line is in List2 once, its observations loaded once
  h.gegevens_rioo_zoeken();
  EXPECT_EQ(h.List2.items.size(), 1u);
  EXPECT_EQ(geladen, 1);
}

TEST(GegevensRiooZoeken, DirectionMarkersLengthChoiceAndMisses) {
  struct Geval {
    const char* ingang;
    bool check8;
    const char* na;  // the entry afterwards
    char teken;      // the List2 line's marker; 0: no line
  };
  for (const auto& g : {Geval{"*HELL,,,8.5,13", false, "*RIOO,,,8,13", 'E'}, Geval{"*HELL,,,8.5,14", true, "*HELL,,,8.5,14", 'B'},
                        Geval{"*HELL,,,8.5,99", false, "*HELL,,,8.5,99", 0}}) {
    testsupport::Omgeving omg;
    Leidingboom b;
    Helling h;
    h.boom = &b.boom;
    h.boomrijen = [&](platform::Knoop* k) { b.laden(k); };
    h.Check8 = g.check8;
    h.List1.toevoegen(g.ingang);
    h.List1.huidig = 0;
    h.gegevens_rioo_zoeken();
    EXPECT_EQ(h.List1.items[0].tekst, g.na);
    EXPECT_TRUE(h.rioolgegevens.empty());
    if (!g.teken) {
      EXPECT_TRUE(h.List2.items.empty());
      continue;
    }
    ASSERT_EQ(h.List2.items.size(), 1u);
    EXPECT_EQ(h.List2.items[0].tekst.substr(0, 5), std::string("*RIO") + g.teken);
  }
  // a tree without a root: nothing changes
  platform::Boom leeg;
  Helling h;
  h.boom = &leeg;
  h.List1.toevoegen("*HELL,,,1,12");
  h.List1.huidig = 0;
  h.gegevens_rioo_zoeken();
  EXPECT_EQ(h.List1.items[0].tekst, "*HELL,,,1,12");
}

TEST(List2Vullen, TheMeasuredPipesOfAByteFileWithTheirMarkers) {
  testsupport::Omgeving omg;
  Leidingboom b;
  Helling h;
  h.boom = &b.boom;
  h.boomrijen = [&](platform::Knoop* k) { b.laden(k); };
  for (auto t : {"*ALGE,1,1,2,13", "*ALGE,1,1,2, 12", "*ALGB,1,1,2,77"}) h.List1.toevoegen(t);
  h.List2_vullen();
  ASSERT_EQ(h.List2.items.size(), 2u);  // in tree order; pipe 14 and the manhole were not measured
  EXPECT_EQ(h.List2.items[0].tekst.substr(0, 10), "*RIOB| 12 ");
  EXPECT_EQ(h.List2.items[1].tekst.substr(0, 8), "*RIOE|13");
  EXPECT_EQ(b.p12->Count(), 3);  // loaded to find its direction
}

}  // namespace
