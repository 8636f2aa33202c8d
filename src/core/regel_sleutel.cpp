/*
 * Builds and takes apart the fixed-column keys of file lines. The whole key and its two separate
 * parts are made by the same helpers, so the path part followed by the rest gives the same bytes
 * as the whole. Reading cuts at the same column widths, so no separator is needed.
 */
#include "core/regel_sleutel.h"

#include <charconv>

namespace Module1 {
namespace {
// A text too long keeps its tail; a shorter one gets blanks in front: in width 10, "1234" gets
// six.
void rechts_uitlijnen(std::string& uit, std::string_view s, size_t breedte) {
  if (s.size() >= breedte) {
    uit.append(s.substr(s.size() - breedte));
    return;
  }
  uit.append(breedte - s.size(), ' ');
  uit.append(s);
}

void positie_en_regel(std::string& s, int64_t positie, std::string_view regel) {
  char getal[24];
  // The longest int64_t takes 20 characters with its sign, so the conversion always fits and its
  // error code can be ignored.
  const auto [eind, fout] = std::to_chars(getal, getal + sizeof getal, positie);
  (void)fout;
  rechts_uitlijnen(s, std::string_view(getal, static_cast<size_t>(eind - getal)), kSleutelPositieBreedte);
  s.append(regel);
}

int64_t positie_lezen(std::string_view pos) {
  int64_t positie = 0;
  // from_chars does not skip leading blanks, so they are cut off first; without digits `positie`
  // stays 0.
  const size_t pb = pos.find_first_not_of(' ');
  if (pb != std::string_view::npos) {
    pos = pos.substr(pb);
    std::from_chars(pos.data(), pos.data() + pos.size(), positie);
  }
  return positie;
}
}  // namespace

std::string regel_sleutel(const std::string& pad, int64_t positie, std::string_view regel) {
  std::string s;
  // One allocation, with room for the "|" + ItemId that the file reader puts after it.
  s.reserve(kSleutelLengte + regel.size() + 12);
  rechts_uitlijnen(s, pad, kSleutelPadBreedte);
  positie_en_regel(s, positie, regel);
  return s;
}

std::string regel_sleutel_pad(const std::string& pad) {
  std::string s;
  s.reserve(kSleutelPadBreedte);
  rechts_uitlijnen(s, pad, kSleutelPadBreedte);
  return s;
}

std::string regel_sleutel_rest(int64_t positie, std::string_view regel, size_t erna) {
  std::string s;
  s.reserve(kSleutelPositieBreedte + regel.size() + erna);
  positie_en_regel(s, positie, regel);
  return s;
}

int64_t sleutelrest_positie(std::string_view rest) { return positie_lezen(rest.substr(0, kSleutelPositieBreedte)); }

std::optional<SleutelDelen> regel_sleutel_lezen(std::string_view cel) {
  // A cell of exactly 265 characters passes and gives an empty `rest`.
  if (cel.size() < kSleutelLengte) return std::nullopt;
  SleutelDelen d;
  const std::string_view pad = cel.substr(0, kSleutelPadBreedte);
  const size_t b = pad.find_first_not_of(' ');
  if (b != std::string_view::npos) d.pad = std::string(pad.substr(b, pad.find_last_not_of(' ') - b + 1));
  d.positie = positie_lezen(cel.substr(kSleutelPadBreedte, kSleutelPositieBreedte));
  d.rest = std::string(cel.substr(kSleutelLengte));
  return d;
}

}  // namespace Module1
