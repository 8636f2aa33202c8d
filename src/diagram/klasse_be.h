#pragma once
// The condition class, 1 (best) to 5 (worst), of an observation coded under NBN EN 13508-2, by
// the fixed rules per main code: from its first quantification, its first characterisation, or
// for BAI, DAI, BAJ and DAJ from both. The search index and the lifetime model call it too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace diagram {

// `splitter`: the observation's line (or a tree cell holding it) split at "|": element 6 the
// main code (compared exactly), 7 and 8 the characterisations (trimmed), 9 quantification 1 (its
// leading number; a text without one reads as 0). Elements the list lacks read as empty texts.
// `klasse_be` receives the class when a rule gives one and is left as it was otherwise.
void klasse_bepalen_BE(const std::vector<std::string_view>& splitter, std::optional<int>& klasse_be);
void klasse_bepalen_BE(const std::vector<std::string>& splitter, std::optional<int>& klasse_be);

}  // namespace diagram
