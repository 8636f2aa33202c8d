#include "core/regel_sleutel.h"

#include <charconv>

namespace Module1 {
namespace {
std::string rechts_uitlijnen(std::string_view s, size_t breedte) {
  if (s.size() >= breedte) return std::string(s.substr(s.size() - breedte));
  return std::string(breedte - s.size(), ' ') + std::string(s);
}
}  // namespace

std::string regel_sleutel(const std::string& pad, int64_t positie, std::string_view regel) {
  std::string s = rechts_uitlijnen(pad, kSleutelPadBreedte);
  s += rechts_uitlijnen(std::to_string(positie), kSleutelPositieBreedte);
  s.append(regel);
  return s;
}

std::optional<SleutelDelen> regel_sleutel_lezen(std::string_view cel) {
  if (cel.size() < kSleutelLengte) return std::nullopt;
  SleutelDelen d;
  const std::string_view pad = cel.substr(0, kSleutelPadBreedte);
  const size_t b = pad.find_first_not_of(' ');
  if (b != std::string_view::npos) d.pad = std::string(pad.substr(b, pad.find_last_not_of(' ') - b + 1));
  std::string_view pos = cel.substr(kSleutelPadBreedte, kSleutelPositieBreedte);
  const size_t pb = pos.find_first_not_of(' ');
  if (pb != std::string_view::npos) {
    pos = pos.substr(pb);
    std::from_chars(pos.data(), pos.data() + pos.size(), d.positie);
  }
  d.rest = std::string(cel.substr(kSleutelLengte));
  return d;
}

}  // namespace Module1
