#pragma once
// The key that ties a tree node to a line of the inspection file: the file path right-aligned in
// 255 characters, the line's 1-based byte position right-aligned in 10, then the line itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Module1 {

inline constexpr size_t kSleutelPadBreedte = 255;
inline constexpr size_t kSleutelPositieBreedte = 10;
inline constexpr size_t kSleutelLengte = kSleutelPadBreedte + kSleutelPositieBreedte;  // the line starts after it

// Key of a line at `positie` of file `pad`, followed by `regel`. A path longer than 255 bytes keeps
// its last 255, as stored keys always have; such a key no longer names its file, and the writers
// refuse it because the bytes at its position do not match.
std::string regel_sleutel(const std::string& pad, int64_t positie, std::string_view regel = {});

struct SleutelDelen {
  std::string pad;       // trimmed
  int64_t positie = 0;   // 0 when the position cell holds no number
  std::string rest;      // the line, and for nodes made by the file reader "|" + ItemId after it
};

// Reads a key back; nullopt when the text is shorter than the key (the file node holds a bare path).
std::optional<SleutelDelen> regel_sleutel_lezen(std::string_view cel);

}  // namespace Module1
