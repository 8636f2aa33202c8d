/*
 * Converts between Windows-1252 bytes and Unicode text and changes letter case on the bytes
 * themselves. Both directions rest on one table for 0x80 to 0x9F, as the other bytes equal their
 * code points; the way back uses an inverse of it, built at first use. Case changes go byte by
 * byte without a locale, so a text keeps its length.
 */
#include "platform/cp1252.h"

#include <array>
#include <unordered_map>

namespace platform {
namespace {

// 0x80..0x9F: the printable characters that Windows-1252 puts where Latin-1 has controls.
// The five undefined positions map to themselves, as Windows does.
constexpr std::array<char16_t, 32> kHoog = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char16_t, unsigned char>& terugtabel() {
  static const auto tabel = [] {
    std::unordered_map<char16_t, unsigned char> t;
    // The first entry, 0x20AC, thus leads back to byte 0x80.
    for (int i = 0; i < 32; ++i) t[kHoog[static_cast<size_t>(i)]] = static_cast<unsigned char>(0x80 + i);
    return t;
  }();
  return tabel;
}

}  // namespace

QString cp1252_naar_unicode(std::string_view bytes) {
  QString out;
  // Each byte gives exactly one UTF-16 unit, so the size is known beforehand.
  out.resize(static_cast<qsizetype>(bytes.size()));
  QChar* d = out.data();
  for (unsigned char c : bytes) {
    *d++ = (c >= 0x80 && c < 0xA0) ? QChar(kHoog[c - 0x80]) : QChar(static_cast<char16_t>(c));
  }
  return out;
}

std::string unicode_naar_cp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    const auto& t = terugtabel();
    auto it = t.find(u);
    // A character outside the code page is lost as '?'. One beyond 0xFFFF takes two UTF-16 units
    // and leaves two of them.
    out.push_back(it != t.end() ? static_cast<char>(it->second) : '?');
  }
  return out;
}

char cp1252_hoofdletter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Capitals lie 32 lower: 0xE9 (é) gives 0xC9 (É). 0xF7 is the division sign, not a letter; 0xDF
  // (ß) falls outside the range and stays.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  if (u == 0x9A) return static_cast<char>(0x8A);  // š
  if (u == 0x9C) return static_cast<char>(0x8C);  // œ
  if (u == 0x9E) return static_cast<char>(0x8E);  // ž
  if (u == 0xFF) return static_cast<char>(0x9F);  // ÿ
  return c;
}

char cp1252_kleine_letter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // 0xD7 is the multiplication sign and stays as it is.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  if (u == 0x8A) return static_cast<char>(0x9A);
  if (u == 0x8C) return static_cast<char>(0x9C);
  if (u == 0x8E) return static_cast<char>(0x9E);
  if (u == 0x9F) return static_cast<char>(0xFF);
  return c;
}

std::string cp1252_hoofdletters(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = cp1252_hoofdletter(c);
  return out;
}

std::string cp1252_kleine_letters(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = cp1252_kleine_letter(c);
  return out;
}

bool gelijk_zonder_hoofdletters(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so texts of different length cannot be equal.
  if (a.size() != b.size()) return false;
  // Equal bytes need no folding: a film's kind is compared so for every pipe of a file.
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && cp1252_hoofdletter(a[i]) != cp1252_hoofdletter(b[i])) return false;
  }
  return true;
}

}  // namespace platform
