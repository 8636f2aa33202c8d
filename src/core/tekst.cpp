#include "core/tekst.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Module1 {

std::string_view bijsnijden_view(std::string_view tekst) {
  // Plain loops: the readers trim a field of every line of a file. Fields stand padded to their
  // width, so the blanks after a value go eight at a time.
  constexpr uint64_t kBlanks = 0x2020202020202020ull;
  size_t begin = 0, eind = tekst.size();
  while (begin < eind && tekst[begin] == ' ') ++begin;
  for (uint64_t w; eind - begin >= 8; eind -= 8) {
    std::memcpy(&w, tekst.data() + eind - 8, 8);
    if (w != kBlanks) break;
  }
  while (eind > begin && tekst[eind - 1] == ' ') --eind;
  return tekst.substr(begin, eind - begin);
}

std::string bijsnijden(std::string_view tekst) { return std::string(bijsnijden_view(tekst)); }

std::vector<std::string_view> splitsen_views(std::string_view tekst, char scheiding) {
  std::vector<std::string_view> velden;
  velden.reserve(64);
  splitsen_views(tekst, scheiding, velden);
  return velden;
}

void splitsen_views(std::string_view tekst, char scheiding, std::vector<std::string_view>& velden) {
  velden.clear();
  size_t begin = 0;
  for (;;) {
    const size_t pos = tekst.find(scheiding, begin);
    if (pos == std::string_view::npos) {
      velden.push_back(tekst.substr(begin));
      return;
    }
    velden.push_back(tekst.substr(begin, pos - begin));
    begin = pos + 1;
  }
}

namespace {

// The separator in each of eight bytes.
uint64_t herhaald(char scheiding) { return 0x0101010101010101ull * static_cast<unsigned char>(scheiding); }

// The high bit of every byte of the eight at `p` that equals the separator (`herhaald`), and of
// no other: a byte of Windows-1252 with its own high bit set never passes for it.
uint64_t gelijke_bytes(const char* p, uint64_t herhaald) {
  constexpr uint64_t kLaag = 0x7f7f7f7f7f7f7f7full;
  uint64_t w;
  std::memcpy(&w, p, 8);
  w ^= herhaald;
  return ~(((w & kLaag) + kLaag) | w | kLaag);
}

#if defined(__SSE2__)
// Bit k for byte k of the sixteen at `p` that equals the separator in every byte of `s`.
uint32_t gelijke_bytes16(const char* p, __m128i s) {
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), s)));
}
#endif

}  // namespace

size_t scheidingen_zoeken(std::string_view tekst, char scheiding, uint32_t* posities, size_t max) {
  const char* p = tekst.data();
  const size_t lengte = tekst.size();
  size_t n = 0, i = 0;
#if defined(__SSE2__)
  const __m128i s16 = _mm_set1_epi8(scheiding);
  for (; i + 16 <= lengte && n < max; i += 16)
    for (uint32_t m = gelijke_bytes16(p + i, s16); m != 0 && n < max; m &= m - 1)
      posities[n++] = static_cast<uint32_t>(i + static_cast<size_t>(std::countr_zero(m)));
#endif
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t s8 = herhaald(scheiding);
    for (; i + 8 <= lengte && n < max; i += 8)
      for (uint64_t m = gelijke_bytes(p + i, s8); m != 0 && n < max; m &= m - 1)
        posities[n++] = static_cast<uint32_t>(i + static_cast<size_t>(std::countr_zero(m)) / 8);
  }
  for (; i < lengte && n < max; ++i)
    if (p[i] == scheiding) posities[n++] = static_cast<uint32_t>(i);
  return n;
}

size_t scheidingen_tellen(std::string_view tekst, char scheiding, size_t max) {
  const char* p = tekst.data();
  const size_t lengte = tekst.size();
  size_t n = 0, i = 0;
#if defined(__SSE2__)
  // Each block adds one per separator to its byte of the sum; a byte holds 255 blocks.
  const __m128i s16 = _mm_set1_epi8(scheiding), nul = _mm_setzero_si128();
  while (i + 16 <= lengte && n < max) {
    const size_t eind = std::min(lengte - (lengte - i) % 16, i + 16 * 255);
    __m128i som = nul;
    for (; i < eind; i += 16)
      som = _mm_sub_epi8(som, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), s16));
    const __m128i helften = _mm_sad_epu8(som, nul);
    n += static_cast<size_t>(_mm_cvtsi128_si32(helften)) + static_cast<size_t>(_mm_extract_epi16(helften, 4));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t s8 = herhaald(scheiding);
    // A one in the lowest bit of each byte found; the product adds them up in the highest byte.
    for (; i + 8 <= lengte && n < max; i += 8)
      n += static_cast<size_t>(((gelijke_bytes(p + i, s8) >> 7) * 0x0101010101010101ull) >> 56);
  }
  for (; i < lengte && n < max; ++i) n += p[i] == scheiding;
  return std::min(n, max);
}

std::vector<std::string> splitsen(std::string_view tekst, char scheiding) {
  const auto views = splitsen_views(tekst, scheiding);
  return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string_view> regels_views(std::string_view inhoud) {
  std::vector<std::string_view> regels;
  size_t begin = 0;
  while (begin < inhoud.size()) {
    size_t eind = inhoud.find('\n', begin);
    if (eind == std::string_view::npos) eind = inhoud.size();
    std::string_view regel = inhoud.substr(begin, eind - begin);
    if (!regel.empty() && regel.back() == '\r') regel.remove_suffix(1);
    regels.push_back(regel);
    begin = eind + 1;
  }
  return regels;
}

std::vector<std::string> regels_splitsen(std::string_view inhoud) {
  const auto views = regels_views(inhoud);
  return std::vector<std::string>(views.begin(), views.end());
}

bool eindigt_op(std::string_view s, std::string_view staart) {
  return s.size() >= staart.size() && platform::gelijk_zonder_hoofdletters(s.substr(s.size() - staart.size()), staart);
}

void alles_vervangen(std::string& s, std::string_view wat, std::string_view door) {
  if (wat.empty()) return;
  std::string uit;
  size_t pos = 0;
  while (true) {
    const size_t gevonden = s.find(wat, pos);
    if (gevonden == std::string::npos) break;
    uit.append(s, pos, gevonden - pos);
    uit.append(door);
    pos = gevonden + wat.size();
  }
  uit.append(s, pos, std::string::npos);
  s = std::move(uit);
}

}  // namespace Module1
