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
// The same key in its two parts: the path's (the first kSleutelPadBreedte characters, the same
// for every line of the file) and the position with the line after it, with room for `erna`
// more characters.
std::string regel_sleutel_pad(const std::string& pad);
std::string regel_sleutel_rest(int64_t positie, std::string_view regel, size_t erna = 0);
// The position that a key's rest (from regel_sleutel_rest) holds; 0 when it holds no number.
int64_t sleutelrest_positie(std::string_view rest);

struct SleutelDelen {
  std::string pad;       // trimmed
  int64_t positie = 0;   // 0 when the position cell holds no number
  std::string rest;      // the line, and for nodes made by the file reader "|" + ItemId after it
};

// Reads a key back; nullopt when the text is shorter than the key (the file node holds a bare path).
std::optional<SleutelDelen> regel_sleutel_lezen(std::string_view cel);

}  // namespace Module1
