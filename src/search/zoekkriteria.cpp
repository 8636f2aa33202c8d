/*
 * Holds the state of the condition controls, turns it into rules and tests the lines of the search
 * index against them. kwaliteit_lezen makes a Kwaliteitsregel of every row with a choice, and
 * these become part of a Zoekopdracht. zoeken then reads the index line by line, splits each into
 * an Indexregel, asks is_treffer, and hands a hit with its key to the treffer callback, which can
 * still refuse it. Elements are numbered ten times the row plus the place in the row, and the code
 * relies on that throughout.
 */
#include "search/zoekkriteria.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/meldingen.h"
#include "core/bestand_lezen.h"
#include "core/getallen.h"
#include "core/tekst.h"
#include "platform/cp1252.h"
#include "platform/folders.h"

namespace Zoeken {

namespace {

// The rows of the condition panels.
const std::vector<int> kRijenBA = {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 27, 28, 29, 30, 31, 32};
const std::vector<int> kRijenBB = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kRijenBC = {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
// Row 4 is missing because it has class options instead of a check box; it is read through
// Option23 and Option33.
const std::vector<int> kRijenBD = {1, 2, 3, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

std::vector<int> per_rij(const std::vector<int>& rijen, int breedte) {
  std::vector<int> v;
  for (int r : rijen)
    for (int j = 0; j < breedte; ++j) v.push_back(10 * r + j);
  return v;
}

std::string_view veld_kriteria(const std::vector<std::string_view>& v, size_t i) { return i < v.size() ? v[i] : std::string_view(); }

bool bevat(std::string_view hooiberg, std::string_view naald) { return hooiberg.find(naald) != std::string_view::npos; }

}  // namespace

const char* reeksnaam(Reeks r) {
  // Indexed by the value of Reeks, so the names must keep the order of that enumeration; the lists
  // in elementen depend on it in the same way.
  static const char* namen[] = {"Option2", "Option3", "Option21", "Option31", "Check12", "Check13", "Option23", "Option33"};
  return namen[static_cast<int>(r)];
}

const std::vector<int>& elementen(Reeks r) {
  static const std::array<std::vector<int>, kReeksen> lijsten = {
      per_rij(kRijenBA, 4), per_rij(kRijenBA, 3), per_rij(kRijenBB, 4), per_rij(kRijenBB, 3),
      per_rij(kRijenBC, 1), per_rij(kRijenBD, 1), per_rij({4}, 4),      per_rij({4}, 3),
  };
  return lijsten[static_cast<size_t>(r)];
}

bool is_optie(Reeks r) { return r != Reeks::Check12 && r != Reeks::Check13; }
bool is_klasse(Reeks r) { return r == Reeks::Option2 || r == Reeks::Option21 || r == Reeks::Option23; }

Criteriastand::Criteriastand() {
  for (int k = 0; k < kReeksen; ++k) {
    const auto r = static_cast<Reeks>(k);
    for (int i : elementen(r)) {
      const bool vergelijking = is_optie(r) && !is_klasse(r);
      // Every element gets its entry here, and zetten refuses an index without one. In a
      // comparison row the middle option starts chosen, which klasserij reads as operation 1, at
      // least.
      waarden_[static_cast<size_t>(k)][i] = vergelijking && i % 10 == 1 ? 1 : 0;
    }
  }
}

int Criteriastand::waarde(Reeks r, int index) const {
  const auto& m = waarden_[static_cast<size_t>(r)];
  const auto it = m.find(index);
  return it == m.end() ? 0 : it->second;
}

bool Criteriastand::zetten(Reeks r, int index, int waarde) {
  auto& m = waarden_[static_cast<size_t>(r)];
  const auto it = m.find(index);
  if (it == m.end()) return false;
  // Tested before the row is cleared, so a refused value changes nothing.
  if (waarde < 0 || waarde > (is_optie(r) ? 1 : 2)) return false;
  // Options of one row exclude each other: choosing 82 first sets 80 to 83 to 0, as they share the
  // tens. Check boxes skip this and keep their own values.
  if (is_optie(r) && waarde == 1)
    for (auto& [i, w] : m)
      if (i / 10 == index / 10) w = 0;
  it->second = waarde;
  return true;
}

std::string Kwaliteitsregel::tekst() const {
  return getal_tekst(rij) + "\t" + getal_tekst(groep) + "\t" + getal_tekst(klassekolom) + "\t" + getal_tekst(bewerking);
}

bool neemt_klasse5(const Kwaliteitsregel& r) {
  // At least takes in class 5 whatever the threshold; the other two operations do so only when the
  // threshold itself is 5.
  if (r.bewerking == 1) return true;
  return r.drempel() == 5;
}

namespace {

// The line of a row with class options, when a class is chosen.
std::optional<Kwaliteitsregel> klasserij(const Criteriastand& s, Reeks klassen, Reeks vergelijking, int rij, int groep,
                                         int basis) {
  // The first chosen class decides and no choice means no rule. For row 8 with class 82 and
  // comparison 80 chosen the rule is row 8, group 1, column 3, operation 0.
  for (int j = 0; j < 4; ++j) {
    if (!s.gekozen(klassen, basis + j)) continue;
    int bewerking = 1;
    if (s.gekozen(vergelijking, basis)) bewerking = 0;
    else if (s.gekozen(vergelijking, basis + 2)) bewerking = 2;
    return Kwaliteitsregel{rij, groep, j + 1, bewerking};
  }
  return std::nullopt;
}

}  // namespace

Kwaliteitskriteria kwaliteit_lezen(const std::function<Criteriastand()>& stand, const BahWacht& wachten) {
  Kwaliteitskriteria k;
  Criteriastand s = stand();
  for (int r : kRijenBA) {
    // A row of this panel is of group 1 whatever its caption says.
    const auto regel = klasserij(s, Reeks::Option2, Reeks::Option3, r, 1, 10 * r);
    if (regel) k.regels.push_back(*regel);
    if (r == 8 && regel) {
      k.bah = *regel;
      if (neemt_klasse5(*regel)) {
        k.bah_filter = true;
        // The answer has three outcomes: none stops the reading, true drops the BAH filter and
        // false keeps it. Without a callback it counts as true.
        const std::optional<bool> niet = wachten ? wachten() : std::optional<bool>(true);
        if (!niet) {
          // The rules gathered so far go back too, but the later rows and panels were not read, so
          // the caller has to look at afgebroken first.
          k.afgebroken = true;
          return k;
        }
        if (*niet) k.bah_filter = false;
        // The controls may have changed during the wait, so the rows after 8 and the other panels
        // use the new state. Rules already made, that of row 8 included, keep the old one.
        s = stand();
      }
    }
  }
  for (int r : kRijenBB)
    if (const auto regel = klasserij(s, Reeks::Option21, Reeks::Option31, r, 2, 10 * r)) k.regels.push_back(*regel);
  // Only the value 1 makes a rule; a check box at 2 counts as not ticked.
  for (int r : kRijenBC)
    if (s.waarde(Reeks::Check12, 10 * r) == 1) k.regels.push_back({r, 3, 0, 1});
  for (int r : kRijenBD)
    if (s.waarde(Reeks::Check13, 10 * r) == 1) k.regels.push_back({r, 4, 0, 1});
  if (const auto regel = klasserij(s, Reeks::Option23, Reeks::Option33, 4, 4, 40)) k.regels.push_back(*regel);
  return k;
}

namespace {

// The text a pipe-data criterion compares with: the combo text, or for a code list the text
// before its first ":" (none without one).
std::optional<std::string_view> kenmerktekst(const Zoekopdracht& op, size_t i) {
  // The pick lists come first in the numbering and the code lists follow. The result is a view
  // into the Zoekopdracht, which must outlive it.
  if (i < op.keuzelijsten.size()) return std::string_view(op.keuzelijsten[i]);
  const std::string& t = op.codelijsten[i - op.keuzelijsten.size()];
  const size_t dp = t.find(':');
  if (dp == std::string::npos) return std::nullopt;
  return std::string_view(t).substr(0, dp);
}

bool actief(std::optional<std::string_view> t) { return t && !Module1::bijsnijden_view(*t).empty(); }

int cel(std::string_view cijfers, int groep, int rij) {
  // Each group has 32 digits, one for each row: group 2, row 6 reads position 37, counted from 0.
  // A string that ends earlier, or a character that is no digit, gives 0.
  const size_t p = static_cast<size_t>((groep - 1) * 32 + rij - 1);
  if (p >= cijfers.size()) return 0;
  const char c = cijfers[p];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool regel_geldt(const Kwaliteitsregel& k, std::string_view cijfers) {
  const int v = cel(cijfers, k.groep, k.rij), t = k.drempel();
  switch (k.bewerking) {
    // 0 is left out here; otherwise a pipe with nothing recorded in this row would satisfy every
    // "at most".
    case 0: return v <= t && v > 0;
    case 1: return v >= t;
    default: return v == t;
  }
}

// The inspection year of a date field: its first four characters, when they form a number.
std::optional<int> inspectiejaar(std::string_view datum) {
  const std::string_view jaar = Module1::bijsnijden_view(datum.substr(0, 4));
  if (jaar.empty()) return std::nullopt;
  for (char c : jaar)
    if (c < '0' || c > '9') return std::nullopt;
  // At most four digits get this far, so the conversion cannot overflow.
  return std::stoi(std::string(jaar));
}

}  // namespace

bool Zoekopdracht::straat_actief() const { return actief(std::string_view(keuzelijsten[0])); }

bool is_treffer(const Zoekopdracht& op, const Indexregel& regel) {
  // Condition.
  bool kwaliteit = true;
  // Without rules the condition holds for every line. With three rules of which two hold, the line
  // passes unless kwaliteit_en asks for all.
  if (!op.kwaliteit.regels.empty()) {
    size_t gelden = 0;
    for (const auto& k : op.kwaliteit.regels) gelden += regel_geldt(k, regel.cijfers) ? 1 : 0;
    kwaliteit = op.kwaliteit_en ? gelden == op.kwaliteit.regels.size() : gelden > 0;
  }
  // One room for the fields of every line a run tests.
  static thread_local std::vector<std::string_view> velden;
  // The vector is reused but its views point into this line's text, so they mean nothing after the
  // call.
  Module1::splitsen_views(regel.rioo, '|', velden);
  // Field numbers are one lower than the place in the split line: riool(3) reads piece 4, and a
  // piece that is not there reads as empty.
  auto riool = [](int p) { return veld_kriteria(velden, static_cast<size_t>(p + 1)); };

  // A manhole number sets the other pipe data aside.
  const std::string put = platform::cp1252_hoofdletters(Module1::bijsnijden_view(op.putnummer));
  if (!put.empty()) {
    auto past = [&](int p) {
      const std::string knoop = platform::cp1252_hoofdletters(Module1::bijsnijden_view(riool(p)));
      // Unless letterlijk is set a part is enough: "12" finds "A123". Case plays no part, as both
      // sides are in capitals.
      return op.letterlijk ? knoop == put : bevat(knoop, put);
    };
    // Either end of the pipe will do. The condition still has to hold, but year, lists and codes
    // are not looked at.
    return kwaliteit && (past(3) || past(5));
  }
  if (!Module1::bijsnijden_view(op.jaar).empty()) {
    const auto y = inspectiejaar(riool(17));
    const double n = Module1::getal_lezen(op.jaar);
    // Once a year is filled in, a pipe without a readable one is no hit, also when the other pipe
    // data are joined by "or".
    if (!y) return false;
    const bool goed = op.jaar_vergelijking == 1 ? *y > n : op.jaar_vergelijking == 2 ? *y < n : *y == n;
    if (!goed) return false;
  }
  if (!kwaliteit) return false;

  // Places 1 to 3 are read from here. Place 0 has its own street test and place 4 compares
  // regel.plaats, so -1 is never used as a field.
  static constexpr std::array<int, 5> kKeuzevelden = {9, 12, 15, 13, -1};
  size_t aantal = 0, gelden = 0;
  for (size_t i = 0; i < op.keuzelijsten.size() + op.codelijsten.size(); ++i) {
    const auto t = kenmerktekst(op, i);
    if (!actief(t)) continue;
    ++aantal;
    bool geldt;
    if (i == 0) {
      const std::string straat = platform::cp1252_hoofdletters(*t);
      geldt = op.straat_exact ? straat == platform::cp1252_hoofdletters(Module1::bijsnijden_view(riool(9)))
                              : bevat(platform::cp1252_hoofdletters(riool(9)), straat);
    } else if (i == 4) {
      geldt = Module1::bijsnijden_view(regel.plaats) == *t;
    } else {
      // The code lists start at 5, so the number of pick lists must stay five for both arrays to
      // line up.
      const int p = i < 5 ? kKeuzevelden[i] : kCodevelden[i - 5];
      geldt = Module1::bijsnijden_view(riool(p)) == *t;
    }
    gelden += geldt ? 1 : 0;
  }
  // With no pipe data filled in, the condition and the year have already decided.
  if (aantal == 0) return true;
  return op.riool_en ? gelden == aantal : gelden > 0;
}

std::string sleutel_prefix(std::string_view pad, std::string_view positie) {
  std::string s;
  s.reserve(265);
  // Of a path that is too long the end is kept, with the file name in it. Padding on the left
  // makes the key 265 characters, of which video_van_treffer takes the first 255 as the path.
  if (pad.size() > 255) pad = pad.substr(pad.size() - 255);
  s.append(255 - pad.size(), ' ');
  s.append(pad);
  positie = Module1::bijsnijden_view(positie);
  if (positie.size() > 10) positie = positie.substr(positie.size() - 10);
  s.append(10 - positie.size(), ' ');
  s.append(positie);
  return s;
}

// The place of the sign stays blank for zero and above: 7 gives " 7" and -7 gives "-7".
std::string getal_tekst(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

std::string seconden_tekst(double s) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7g", s);
  std::string t = buf;
  // Small values come out of %.7g with an exponent and are written again with seven decimals:
  // 0.00001234 becomes "0.0000123". Trailing zeros are then removed.
  if (t.find('e') != std::string::npos) {
    std::snprintf(buf, sizeof buf, "%.7f", s);
    t = buf;
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
  }
  // The zero before the point is dropped, so 0.25 ends as " .25".
  if (t.starts_with("0.")) t.erase(0, 1);
  else if (t.starts_with("-0.")) t.erase(1, 1);
  return (s >= 0 ? " " : "") + t;
}

std::string Zoekuitkomst::samenvatting() const {
  return Module1::schermmelding(695) + seconden_tekst(seconden) + Module1::schermmelding(696) + "\r\n" +
         Module1::schermmelding(697) + getal_tekst(regels) + "\r\n" + Module1::schermmelding(698) + getal_tekst(geselecteerd);
}

Zoekuitkomst zoeken(const std::string& index, const Zoekopdracht& op, const Zoekstappen& stappen) {
  Zoekuitkomst u;
  const auto begin = std::chrono::steady_clock::now();
  struct stat st {};
  // Returns before voorbereiden, so without an index no callback runs and what the window shows is
  // left alone.
  if (::stat(index.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    u.geen_index = true;
    return u;
  }
  // One more than the size, so that the total given to voortgang is at least 1, also for an empty
  // index.
  const int64_t lengte = static_cast<int64_t>(st.st_size) + 1;
  if (stappen.voorbereiden) stappen.voorbereiden();
  // The film lookups of the hits list each folder once.
  const platform::Maplijsten lijsten;
  std::vector<std::string_view> velden;
  (void)Module1::regels_lezen(index, 0, [&](int64_t positie, std::string_view regel) {
    if (stappen.voortgang) stappen.voortgang(positie, lengte);
    ++u.regels;
    Module1::splitsen_views(regel, '\t', velden);
    // A line without its pipe is counted but is no hit.
    if (velden.size() < 4) return;
    const Indexregel r{velden[0], velden[1], velden[2], velden[3], veld_kriteria(velden, 4)};
    if (!is_treffer(op, r)) return;
    ++u.geselecteerd;
    // A hit refused by the callback, as treffer_toevoegen does after its check, is taken off the
    // count again.
    if (stappen.treffer && !stappen.treffer(sleutel_prefix(r.pad, r.positie), r.rioo)) --u.geselecteerd;
  });
  if (stappen.afronden) stappen.afronden();
  // Includes the time spent in the callbacks, so filling the tree counts as well.
  u.seconden = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return u;
}

}  // namespace Zoeken
