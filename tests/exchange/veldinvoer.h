#pragma once
// What the converter's sweeps over real files take, and how they judge what its sort did with a
// file.
#include <string>
#include <vector>

#include "exchange/sufxml_stappen.h"

namespace exchange_test {

// The inspection files of the field folders (the repository's and the one KV_FIELD_DIR names)
// and the repository's files in the shapes other crews write.
std::vector<std::string> veldinvoer();

// Empty when a step that did not take the field file `bron`, copied to `pad` with the content
// `voor`, refused it as the converter refuses: with a message that names the file, the file left
// as it was. A crews' file of a known shape (testsupport::ploegvormen) is refused only as its row
// says for the sort, with that message; a file of the repository's field folder is never refused.
// Otherwise what is wrong.
std::string weigering_fout(const std::string& bron, const std::string& pad, const std::string& voor,
                           const Sufxml::Stapuitkomst& u);

// Empty when the sort may have taken the field file `bron`, leaving `na`: a crews' file of a known
// shape is taken only when its row says so, and keeps the pipe, manhole and observation lines
// its row counts. Otherwise what is wrong.
std::string genomen_fout(const std::string& bron, const std::string& na);

}  // namespace exchange_test
