/*
 * Takes one pipe line from a template file and returns it in the SUF-RIB version asked for. The
 * pipe line is the file's first line, or the second after a header that names the version. It is
 * held to the layout of its own version before any conversion, because the two converters work at
 * fixed positions and test only the length. Each refusal shows a message and gives nullopt.
 */
#include "inspection/strengsjabloon.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/bestand_lezen.h"
#include "core/meldingen.h"
#include "core/sufrib_layouts.h"
#include "core/tekst.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "platform/schermtekst.h"
#include "records/editormodel.h"

namespace Inspectie {
namespace {

constexpr size_t kLengte20 = 561;
constexpr size_t kLengte21 = 635;

// The 1-based characters van..tot of a line.
std::string_view tekens(std::string_view s, size_t van, size_t tot) { return s.substr(van - 1, tot - van + 1); }

// Whether the line has the pipe layout of its version: its length, and a "|" exactly between
// the fields.
bool past_in_layout(std::string_view regel, bool sufrib21) {
  const Module1::Layout& l = Module1::layout(Module1::Recordsoort::rioo, sufrib21);
  // Comes first because the marks below are set by position in a list of exactly this length.
  if (regel.size() != l.regellengte()) return false;
  std::vector<bool> scheiding(regel.size(), false);
  size_t p = l.tag.size();
  for (const auto& v : l.velden) {
    scheiding[p] = true;
    p += 1 + static_cast<size_t>(v.breedte);
  }
  // Works both ways: a missing mark fails, and so does a "|" inside a field.
  for (size_t i = 0; i < regel.size(); ++i)
    if ((regel[i] == '|') != scheiding[i]) return false;
  return true;
}

// Reads one line of bytes without its line end; false at the end of the file or when it cannot
// be read.
bool regel_lezen(Module1::Regelstroom& f, std::string& regel) {
  int64_t positie = 0;
  std::string_view r;
  if (!f.volgende(positie, r)) return false;
  regel.assign(r);
  return true;
}

void melden(const std::string& tekst) { platform::MsgBox(tekst, platform::vbOKOnly); }

}  // namespace

std::string rioolregel_verbreden(std::string_view regel20) {
  std::string s(regel20);
  if (s.size() != kLengte20) return s;
  const std::string twintig(20, ' ');
  // The positions count the blanks already put in: fields 3 and 5 start at offsets 68 and 99 of
  // the 2.0 line, so at 68 + 20 = 88 and 99 + 40 = 139 here. The blanks go before the value, which
  // keeps its right edge.
  s.insert(37, twintig);
  s.insert(88, twintig);
  s.insert(139, twintig);
  // The line is now 561 + 60 = 621 long; two marks and two depths of 6 make 635. The depths must
  // be copied before their old places are blanked below.
  s += "|" + std::string(tekens(s, 424, 429)) + "|" + std::string(tekens(s, 431, 436));
  s.replace(423, 6, 6, ' ');
  s.replace(430, 6, 6, ' ');
  return s;
}

std::string rioolregel_versmallen(std::string_view regel21) {
  std::string s(regel21);
  if (s.size() != kLengte21) return s;
  // Each pass shortens the line by 20, so from left to right the later fields are met at their 2.0
  // positions 69 and 100, not at 89 and 140.
  for (size_t van : {38u, 69u, 100u}) s.replace(van - 1, 30, records::rechts_uitgelijnd(tekens(s, van, van + 29), 10));
  s.replace(363, 6, tekens(s, 563, 568));
  s.replace(370, 6, tekens(s, 570, 575));
  s.resize(kLengte20);
  return s;
}

std::optional<std::string> sjabloon_lezen(const std::string& pad, bool sufrib21) {
  if (!platform::bestand_bestaat(pad)) {
    melden(platform::pad_als_tekst(pad) + Module1::schermmelding(803));
    return std::nullopt;
  }
  // A regular file only, each line read to the length of a line at most.
  Module1::Regelstroom f(pad);
  std::string eerste, regel, versie;
  bool gevonden = false;
  if (regel_lezen(f, eerste)) {
    if (eerste.starts_with("*RIOO")) {
      regel = eerste;
      gevonden = true;
    } else if (eerste.starts_with("*ALGE")) {
      const auto delen = Module1::splitsen_views(eerste, '|');
      versie = delen.size() > 1 ? Module1::bijsnijden(delen[1]) : std::string();
      gevonden = regel_lezen(f, regel) && regel.starts_with("*RIOO");
    }
  }
  if (!gevonden && f.fout()) {
    if (const std::string waarom = Module1::leesfout_melding(pad, f); !waarom.empty()) {
      melden(waarom);
      return std::nullopt;
    }
  }
  if (!gevonden) {
    melden(Module1::schermmelding(892));
    return std::nullopt;
  }
  // Without a header, or with an empty version in it, the line counts as 2.0.
  bool regel21 = false;
  if (versie == "SUFRIB2.1") regel21 = true;
  else if (!versie.empty() && versie != "SUFRIB2.0") {
    melden(platform::pad_als_tekst(pad) + ": " + Module1::schermmelding(419) + " \"" + versie + "\"");
    return std::nullopt;
  }
  if (!past_in_layout(regel, regel21)) {
    melden(platform::pad_als_tekst(pad) + ": " + Module1::schermmelding(418) + " SUF-RIB " + (regel21 ? "2.1" : "2.0") + " (" +
           std::to_string(regel.size()) + ")");
    return std::nullopt;
  }
  if (regel21 == sufrib21) return regel;
  return sufrib21 ? rioolregel_verbreden(regel) : rioolregel_versmallen(regel);
}

}  // namespace Inspectie
