#include "common/ploegbestanden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace testsupport {

namespace {
constexpr int kLeeg = 415;             // the opening: an empty file
constexpr int kGeenKopregel = 416;     // the opening: no header line
constexpr int kRegeleinden = 501;      // the sort: lines ending in LF alone
constexpr int kAndereSoort = 999;      // the sort: no line of the format to begin with (blanks, a blank line, nothing)

std::string ploegmap() { return std::string(KV_FIXTURES_DIR) + "/ploegen"; }
}  // namespace

const std::vector<Ploegvorm>& ploegvormen() {
  // {refusal, pipes and manholes, observations}: counted by hand from each file's lines (see
  // tests/fixtures/ploegen/README.md).
  static const std::vector<Ploegvorm> vormen = {
      {"afgebroken.rib", "a cut last line", {0, 2, 16}, {0, 2, 16}},
      {"alleen_cr.rib", "lines ending in CR alone", {0, 2, 16}, {0, 2, 16}},
      // no CR in it: one line, the header's, which the opening shows (in the viewer function) with no
      // row; the sort refuses it at once
      {"alleen_lf.rib", "lines ending in LF alone", {0, 0, 0}, {kRegeleinden}},
      {"belgisch.rib", "a Belgian header over 2.0 pipe lines", {0, 2, 7}, {0, 2, 7}},
      {"codes_zonder_rij.rib", "codes the code tree has no row for", {0, 2, 11}, {0, 2, 11}},
      // a row for each of the 4 pipe lines; the 32 observation rows of both copies of a pipe under
      // the first of its rows, none under the second
      {"dubbele_strengen.rib", "every pipe held twice", {0, 4, 32}, {0, 4, 32}},
      {"gemengd.rib", "a short pipe line, decimal commas and manholes of 38 fields", {0, 4, 8}, {0, 4, 8}},
      {"korte_rioolregel.rib", "a pipe line a byte short", {0, 2, 5}, {0, 2, 5}},
      // the pipe and the manhole, the pipe's 38 observations (its begin, 36 between, its end) and
      // the manhole's one
      {"lange_teksten.rib", "long texts: a firm of 60, remarks of 120, photo names of 20", {0, 2, 39}, {0, 2, 39}},
      {"lange_teksten_be.rib", "the long texts under a Belgian header", {0, 2, 39}, {0, 2, 39}},
      {"leeg.rib", "an empty file", {kLeeg}, {kAndereSoort}},
      {"lege_eerste_regel.rib", "a blank first line", {kGeenKopregel}, {kAndereSoort}},
      {"put_38_velden.rib", "manhole lines of 38 fields", {0, 2, 1}, {0, 2, 1}},
      {"sufrib20.rib", "a 2.0 file", {0, 2, 7}, {0, 2, 7}},
      {"zonder_kop.rib", "no header line", {kGeenKopregel}, {kAndereSoort}},
      {"Stra\xDF" "e \xE9\xE9n.rib", "a name in Windows-1252", {0, 2, 16}, {0, 2, 16}},
  };
  return vormen;
}

const Ploegvorm* ploegvorm(const std::string& pad) {
  std::error_code fout;
  if (!std::filesystem::equivalent(std::filesystem::path(pad).parent_path(), ploegmap(), fout)) return nullptr;
  const std::string naam = std::filesystem::path(pad).filename().string();
  for (const Ploegvorm& v : ploegvormen())
    if (naam == v.naam) return &v;
  return nullptr;
}

std::vector<std::string> ploegbestanden() {
  namespace fs = std::filesystem;
  std::vector<std::string> paden;
  std::error_code fout;
  for (const auto& e : fs::directory_iterator(ploegmap(), fout))
    if (e.is_regular_file(fout) && e.path().extension() == ".rib") paden.push_back(e.path().string());
  std::sort(paden.begin(), paden.end());
  // every file with its outcome, every outcome with its file
  for (const std::string& p : paden)
    if (!ploegvorm(p)) ADD_FAILURE() << "a crews' file without its outcome in the table: " << p;
  for (const Ploegvorm& v : ploegvormen())
    if (std::none_of(paden.begin(), paden.end(), [&v](const std::string& p) { return fs::path(p).filename() == v.naam; }))
      ADD_FAILURE() << "the table names a crews' file that is not there: " << v.naam;
  return paden;
}

bool eigen_veldbestand(const std::string& pad) {
  std::error_code fout;
  return std::filesystem::equivalent(std::filesystem::path(pad).parent_path(), std::string(KV_FIELD_DIR), fout);
}

}  // namespace testsupport
