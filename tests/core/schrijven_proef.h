#pragma once
// The fixture of the writers' tests: a copy of a field file, the drive type and compression the
// writers see, and the boxes shown.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <limits>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/mman.h>
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "common/testsupport.h"
#include "common/programmateksten.h"
#include "core/bestand_lezen.h"
#include "core/bestand_schrijven.h"
#include "core/inspectiebestand.h"
#include "core/meldingen.h"
#include "core/module1.h"
#include "core/records.h"
#include "core/regel_sleutel.h"
#include "core/sufrib_regels.h"
#include "platform/bestandsattributen.h"
#include "platform/boom.h"
#include "platform/folders.h"


namespace schrijfproef {

using namespace Module1;
using testsupport::lees_bestand;

inline unsigned modus(const std::string& pad) { return platform::bestandsmodus(pad).value_or(0); }

class Schrijven : public ::testing::Test {
 protected:
  void SetUp() override {
    schijftype = platform::schijf_vast;
    platform::schijf_gegevens_instellen([this](const std::string&) {
      platform::SchijfGegevens g;
      g.type = schijftype;
      return g;
    });
    platform::gecomprimeerd_instellen([this](const std::string&) { return gecomprimeerd; });
    pad = testsupport::kopieer_veldbestand("224-4_DWA.rib", omgeving.pad("werk"));
    oud = lees_bestand(pad);
    regels = regels_met_posities(oud);
  }
  void TearDown() override {
    schrijfstap_instellen(nullptr);
    platform::schijf_gegevens_instellen(nullptr);
    platform::gecomprimeerd_instellen(nullptr);
  }

  const Bestandsregel& eerste(std::string_view tag) const {
    for (const auto& r : regels)
      if (r.tekst.compare(0, tag.size(), tag) == 0) return r;
    throw std::runtime_error("no line");
  }
  // A line of the same length with `tekst` over the characters from `van` on.
  static std::string gewijzigd(std::string regel, size_t van, const std::string& tekst) {
    regel.replace(van, tekst.size(), tekst);
    return regel;
  }
  // The old file with `tekst` at 1-based position p.
  std::string verwacht(int64_t p, const std::string& tekst) const {
    std::string s = oud;
    s.replace(static_cast<size_t>(p - 1), tekst.size(), tekst);
    return s;
  }
  std::vector<std::string> meldingen() {
    std::vector<std::string> v;
    for (const auto& g : omgeving.dialogs().getoond) v.push_back(g.tekst);
    return v;
  }

  testsupport::Omgeving omgeving;
  int schijftype = platform::schijf_vast;
  bool gecomprimeerd = false;
  std::string pad, oud;
  std::vector<Bestandsregel> regels;
};

// Runs `schrijf` in a child process that is killed when the write reaches step `punt`.
inline void gedood_bij(const std::string& punt, const std::function<void()>& schrijf) {
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    schrijfstap_instellen([punt](std::string_view s) {
      if (s == punt) ::raise(SIGKILL);
    });
    schrijf();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFSIGNALED(status)) << "step " << punt << " not reached";
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

// The journals kept aside beside `pad`.
inline std::vector<std::string> bewaarde_journalen(const std::string& pad) {
  std::vector<std::string> v;
  const std::string begin = std::filesystem::path(journaal_naam(pad)).filename().string() + ".";
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(pad).parent_path()))
    if (e.path().filename().string().rfind(begin, 0) == 0) v.push_back(e.path().string());
  return v;
}

}  // namespace schrijfproef
