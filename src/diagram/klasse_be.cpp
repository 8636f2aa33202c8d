/*
 * Looks up a condition class for one split observation line. Both public overloads hand their list
 * to one template, which picks out the main code, two characterisations and a quantification;
 * klasse_van then walks a chain of code tests until one matches. Each main code belongs to one
 * branch, so the order of the branches does not matter, but the order of the tests inside a branch
 * can. A lookup without a result comes back as nullopt and leaves the caller's class untouched. No
 * state is kept between calls.
 */
#include "diagram/klasse_be.h"

#include "core/getallen.h"
#include "core/tekst.h"

namespace diagram {

namespace {

bool een_van_klasse(std::string_view code, std::initializer_list<std::string_view> codes) {
  for (std::string_view c : codes)
    if (code == c) return true;
  return false;
}

// Both ends belong to the range, so 9 falls in 0-9 and 10 in 10-24.
bool tussen(double q, double a, double b) { return q >= a && q <= b; }

// A class by the first characterisation from a list of (letters, class).
std::optional<int> op_kenmerk(std::string_view c1, std::initializer_list<std::pair<std::string_view, int>> regels) {
  // The first matching rule wins. The letters of a rule are alternatives: with ("ABC", 2) a c1 of
  // "B" gives 2, while "AB" matches nothing because c1 must be a single letter.
  for (const auto& [letters, klasse] : regels) {
    // An empty rule stands for an absent characterisation and is handled apart, since the letter
    // test below needs exactly one character.
    if (letters.empty()) {
      if (c1.empty()) return klasse;
      continue;
    }
    if (c1.size() == 1 && letters.find(c1[0]) != std::string_view::npos) return klasse;
  }
  return std::nullopt;
}

// Expects c1 and c2 already trimmed, as bepalen passes them; a stray blank would miss the letter
// rules.
std::optional<int> klasse_van(std::string_view code, std::string_view c1, std::string_view c2, double q) {
  // Rules by quantification 1.
  if (een_van_klasse(code, {"BAA", "DAA"})) {
    // The strict upper bounds join the bands without gaps: 4.5 gives 2 and 5 gives 3. Above 100
    // there is no class.
    if (q == 0) return 1;
    if (q < 5) return 2;
    if (q < 10) return 3;
    if (q < 15) return 4;
    if (q <= 100) return 5;
    return std::nullopt;
  }
  if (een_van_klasse(code, {"BAE", "DAE"})) {
    if (q == 0) return 1;
    if (tussen(q, 1, 9)) return 2;
    if (tussen(q, 10, 19)) return 4;
    if (tussen(q, 20, 39)) return 5;
    if (q > 39) return 5;
    return std::nullopt;
  }
  if (een_van_klasse(code, {"BAG", "DAG"})) {
    if (tussen(q, 0, 9)) return 1;
    if (tussen(q, 10, 24)) return 3;
    if (q > 24) return 5;
    return std::nullopt;
  }
  if (code == "BBA") {
    // Zero must be tested first because the next band starts at 0 too: 0 gives 1, 5 gives 2.
    if (q == 0) return 1;
    if (tussen(q, 0, 9)) return 2;
    if (tussen(q, 10, 24)) return 3;
    if (tussen(q, 25, 49)) return 4;
    if (q > 49) return 5;
    return std::nullopt;
  }
  if (een_van_klasse(code, {"BBB", "BBC", "BBD", "BBE", "DBB", "DBC", "DBD", "DBE"})) {
    if (tussen(q, 0, 4)) return 1;
    if (tussen(q, 5, 9)) return 2;
    if (tussen(q, 10, 24)) return 3;
    if (tussen(q, 25, 49)) return 4;
    if (q > 49) return 5;
    return std::nullopt;
  }
  if (code == "BDD") {
    if (tussen(q, 0, 9)) return 1;
    if (tussen(q, 10, 24)) return 2;
    if (tussen(q, 25, 49)) return 3;
    if (tussen(q, 50, 74)) return 4;
    if (q > 74) return 5;
    return std::nullopt;
  }
  // Rules by characterisation 1.
  if (een_van_klasse(code, {"BAB", "DAB", "BAC", "DAC"})) return op_kenmerk(c1, {{"", 1}, {"A", 2}, {"B", 4}, {"C", 5}});
  // BAD and DAD part at C, which is 4 here and 5 for DAD; D has a class under BAD alone.
  if (code == "BAD") return op_kenmerk(c1, {{"", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}});
  if (code == "DAD") return op_kenmerk(c1, {{"", 1}, {"A", 2}, {"B", 3}, {"C", 5}});
  if (een_van_klasse(code, {"BAF", "DAF"})) return op_kenmerk(c1, {{"", 1}, {"ABC", 2}, {"D", 3}, {"EFGH", 4}, {"I", 5}});
  // Without a rule for the empty text, an observation lacking characterisation 1 gets no class;
  // the same holds for BBH and DBH below.
  if (een_van_klasse(code, {"BAH", "DAH"})) return op_kenmerk(c1, {{"A", 2}, {"BC", 3}, {"D", 4}, {"EZ", 5}});
  if (een_van_klasse(code, {"BAK", "DAK"})) return op_kenmerk(c1, {{"", 1}, {"BC", 2}, {"A", 3}, {"D", 4}, {"Z", 5}});
  if (een_van_klasse(code, {"BAL", "DAL"})) return op_kenmerk(c1, {{"", 1}, {"A", 2}, {"B", 3}, {"Z", 5}});
  if (een_van_klasse(code, {"BAM", "DAM"})) return op_kenmerk(c1, {{"", 1}, {"A", 2}, {"B", 3}, {"C", 5}});
  if (een_van_klasse(code, {"BAN", "BAO", "BAP", "BBG", "DAN", "DAO", "DAP"})) return op_kenmerk(c1, {{"", 1}, {"A", 5}});
  if (een_van_klasse(code, {"BBF", "DBF"})) return op_kenmerk(c1, {{"", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}});
  if (een_van_klasse(code, {"BBH", "DBH"})) return op_kenmerk(c1, {{"A", 1}, {"B", 2}, {"Z", 3}});
  // Rules in two steps.
  if (een_van_klasse(code, {"BAI", "DAI"})) {
    // With A the second characterisation decides and q is ignored; with Z it is the other way
    // round, so Z with 7 gives 3.
    if (c1 == "A") {
      if (code == "BAI") return op_kenmerk(c2, {{"", 1}, {"A", 2}, {"B", 3}, {"C", 4}, {"D", 5}});
      return op_kenmerk(c2, {{"", 1}, {"A", 2}, {"B", 3}, {"C", 5}});
    }
    if (c1 == "Z") {
      if (tussen(q, 0, 4)) return 1;
      if (tussen(q, 5, 14)) return 3;
      if (q > 14) return 5;
    }
    return std::nullopt;
  }
  if (een_van_klasse(code, {"BAJ", "DAJ"})) {
    if (c1 == "A") {
      if (tussen(q, 0, 9)) return 1;
      if (tussen(q, 10, 19)) return 2;
      if (tussen(q, 20, 49)) return 3;
      if (tussen(q, 50, 99)) return 3;
      if (q > 100) return 5;
    } else if (c1 == "B") {
      // As for BBA, zero has to come before the band that begins at 0.
      if (q == 0) return 1;
      if (tussen(q, 0, 9)) return 2;
      if (tussen(q, 10, 19)) return 3;
      if (tussen(q, 20, 29)) return 3;
      if (q > 29) return 5;
    } else if (c1 == "C") {
      if (q == 0) return 1;
      if (q > 0) return 5;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

template <typename T>
void bepalen(const std::vector<T>& s, std::optional<int>& klasse_be) {
  // The explicit return type turns both element types into a view on s without copying the text;
  // the views are used only while s exists.
  auto el = [&s](size_t i) -> std::string_view { return i < s.size() ? std::string_view(s[i]) : std::string_view(); };
  const std::string_view code = el(6);
  const std::string_view c1 = Module1::bijsnijden_view(el(7));
  const std::string_view c2 = Module1::bijsnijden_view(el(8));
  const double q = Module1::getal_lezen(el(9));
  if (const auto k = klasse_van(code, c1, c2, q)) klasse_be = *k;
}

}  // namespace

void klasse_bepalen_BE(const std::vector<std::string_view>& splitter, std::optional<int>& klasse_be) {
  bepalen(splitter, klasse_be);
}
void klasse_bepalen_BE(const std::vector<std::string>& splitter, std::optional<int>& klasse_be) {
  bepalen(splitter, klasse_be);
}

}  // namespace diagram
