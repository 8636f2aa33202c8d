#pragma once
// What the converter's sweeps over real files take, and how they judge a file the converter
// does not take.
#include <string>
#include <vector>

#include "exchange/sufxml_stappen.h"

namespace exchange_test {

// The inspection files of the field folders (the repository's and the one KV_FIELD_DIR names)
// and the repository's files in the shapes other crews write.
std::vector<std::string> veldinvoer();

// Empty when a step that did not take the field file `bron`, copied to `pad` with the content
// `voor`, refused it as the converter refuses: with a message that names the file, the file left
// as it was, and not one of the repository's own field files, which every step takes. Otherwise
// what is wrong.
std::string weigering_fout(const std::string& bron, const std::string& pad, const std::string& voor,
                           const Sufxml::Stapuitkomst& u);

}  // namespace exchange_test
