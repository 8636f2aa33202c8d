#pragma once
// The criteria of the search window as the search reads them: the state of the eight arrays of
// condition controls (which a filter file holds), the condition lines they give (List1), and the
// pipe-data criteria. The window fills these from its controls; the search and the filter files
// work on them without a screen.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zoeken {

// The eight arrays of condition controls, in the order of a filter file's lines.
enum class Reeks { Option2 = 0, Option3, Option21, Option31, Check12, Check13, Option23, Option33 };
inline constexpr int kReeksen = 8;
const char* reeksnaam(Reeks r);
// The element indexes of an array, ascending.
const std::vector<int>& elementen(Reeks r);
// Option arrays hold a choice per row (True/False); the two tick-box arrays 0, 1 or 2.
bool is_optie(Reeks r);
// Class options (the double click and the condition reset clear them).
bool is_klasse(Reeks r);

// The state of every element of the eight arrays.
class Criteriastand {
 public:
  // The start state: no class chosen, "at least" chosen in every row, no box ticked.
  Criteriastand();
  int waarde(Reeks r, int index) const;  // 0/1 for options, 0/1/2 for boxes; 0 for no element
  bool gekozen(Reeks r, int index) const { return waarde(r, index) == 1; }
  // Sets an element. Choosing an option clears the other options of its row (index / 10).
  // False for an index the array lacks or a value it cannot take.
  bool zetten(Reeks r, int index, int waarde);
  bool operator==(const Criteriastand&) const = default;

 private:
  std::array<std::map<int, int>, kReeksen> waarden_;
};

// One line of List1: row, group, class column (0 for a presence row), operator (0 at most,
// 1 at least, 2 equal).
struct Kwaliteitsregel {
  int rij = 0, groep = 0, klassekolom = 0, bewerking = 1;
  int drempel() const { return klassekolom + 1; }
  // " 8\t 1\t 4\t 1"
  std::string tekst() const;
  bool operator==(const Kwaliteitsregel&) const = default;
};

// What the condition panels give. `bah` is the BAH row's line when it gave one.
struct Kwaliteitskriteria {
  std::vector<Kwaliteitsregel> regels;
  std::optional<Kwaliteitsregel> bah;
  bool bah_filter = false;  // the characterisation-3 check of the hits is on
  bool afgebroken = false;  // the window closed during the BAH wait
};

// What the BAH frame answered: nullopt when the wait was ended by closing the window; else
// whether "Filter niet" was chosen.
using BahWacht = std::function<std::optional<bool>()>;

// The condition lines in panel order. `stand` is read again after the BAH wait, so the rows after
// BAH take what the user set meanwhile. `wachten` is asked when the BAH row takes in class 5.
Kwaliteitskriteria kwaliteit_lezen(const std::function<Criteriastand()>& stand, const BahWacht& wachten = {});
// Whether a BAH line's range takes in class 5.
bool neemt_klasse5(const Kwaliteitsregel& r);

// The pipe-data criteria in the order the search tests them: street, village, drawing, drainage
// area, town, then the code lists of pipe fields 11, 25, 28, 29, 30, 34, 35, 39, 41.
inline constexpr std::array<int, 9> kCodevelden = {11, 25, 28, 29, 30, 34, 35, 39, 41};
struct Zoekopdracht {
  Kwaliteitskriteria kwaliteit;
  bool kwaliteit_en = false;  // Option1(0) "Én selectie"; else "Óf selectie"
  bool riool_en = false;      // Optionr(0)
  std::string putnummer;      // Text5
  bool letterlijk = false;    // Check1
  std::string jaar;           // Text6
  int jaar_vergelijking = 0;  // Option4: 0 "=", 1 ">", 2 "<"
  std::array<std::string, 5> keuzelijsten;  // Combo1(0..4) texts
  std::array<std::string, 9> codelijsten;   // Combo2(N) texts, N as kCodevelden
  bool straat_exact = false;  // the answer to "Straatnaam exact"
  // Whether the street criterion is active (the question is asked only then).
  bool straat_actief() const;
};

// One pipe of the index tested against the criteria (the tests of one line).
struct Indexregel {
  std::string_view pad, positie, plaats, rioo, cijfers;
};
bool is_treffer(const Zoekopdracht& op, const Indexregel& regel);

// The key prefix of an index line: the path right-aligned in 255 (cut on the left), the position
// trimmed and right-aligned in 10.
std::string sleutel_prefix(std::string_view pad, std::string_view positie);

struct Zoekuitkomst {
  bool geen_index = false;  // inhoud.txt is missing: message 91
  long regels = 0;          // every line read
  long geselecteerd = 0;    // hits that stayed
  double seconden = 0;
  // The closing box: three lines.
  std::string samenvatting() const;
};

// The run over the index. `treffer(sleutel, regel)` answers whether the hit stays; `voortgang`
// gets the byte position of each line and the file's length.
struct Zoekstappen {
  std::function<void()> voorbereiden;
  std::function<bool(const std::string& sleutel, std::string_view regel)> treffer;
  std::function<void()> afronden;
  std::function<void(int64_t positie, int64_t lengte)> voortgang;
};
Zoekuitkomst zoeken(const std::string& index, const Zoekopdracht& op, const Zoekstappen& stappen);

// Number printing of the search: decimal with one blank before a number that is not negative.
std::string getal_tekst(long n);
// Seconds with a point, no zero before the point below 1, up to seven significant digits.
std::string seconden_tekst(double s);

}  // namespace Zoeken
