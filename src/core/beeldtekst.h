#pragma once
// The texts the program writes onto the data unit's video overlay: the character conversion to
// the unit's character set, and the overlay layouts of the settings section "frm_DE_algemeen"
// (the general layout, the start block, the measurement layout of the customer's own unit, the
// company name and "Altijd F7"). Every reader and the layout window use these readers and
// builders; the layout window is the section's only writer.
#include <string>
#include <vector>

namespace Module1 {

// Replaces, in place, the 18 accented letters and signs the data unit shows at other codes by
// those codes; every other byte and the length stay as they are.
void tekst_naar_de_tekenset(std::string& tekst);

inline constexpr const char* kLayoutSectie = "frm_DE_algemeen";
inline constexpr const char* kLayoutAlgemeen = "layout_DE";
inline constexpr const char* kLayoutBeginblok = "layout_Z1";
inline constexpr const char* kLayoutMetingen = "layout_DE_metingen";
// Item count of the general layout and the start block: pipe fields 0-44, header fields 0-9,
// the twelve parts of an observation text and the company name.
inline constexpr int kLayoutItems = 68;
inline constexpr int kMetingItems = 6;

// One entry of a layout: item number, column, row and tick, read as numbers.
struct Layoutpost {
  int item = 0;
  int kolom = 0;
  int rij = 0;
  int vinkje = 0;
  bool getoond() const { return vinkje == 1; }
};

// The whole number a layout field begins with after its leading blanks; 0 when it begins with none.
int layoutgetal(const std::string& veld);
// The entries of a layout text in their order ("|" between entries, TAB between fields); an
// empty text has none. A missing field reads as 0.
std::vector<Layoutpost> layout_lezen(const std::string& tekst);

// The stored layout text of a key ("layout_DE", "layout_Z1", "layout_DE_metingen"); empty when absent.
std::string layout_instelling(const std::string& sleutel);
// The measurement layout as the layout window shows it: the stored text, or the six defaults.
std::string metingen_layout();
inline constexpr const char* kMetingenStandaard = "0\t1\t20\t1|1\t30\t20\t1|2\t30\t20\t1|3\t30\t20\t1|4\t30\t20\t1|5\t30\t20\t1";
// The distance polling's own default when nothing is stored (three entries, filled up later).
inline constexpr const char* kMetingenStandaardAfstand = "0\t1\t20\t1|1\t30\t20\t1|2\t30\t20\t1";
// The measurement layout of the distance polling: the stored text or its own default, filled up
// to six entries with column 30, row 20, shown.
std::vector<Layoutpost> metingen_voor_afstand();
// The company name (empty when absent).
std::string bedrijf();
// The stored "Altijd F7" ("1" when absent) and whether it counts as set.
std::string altijd_f7_tekst();
bool altijd_f7();

// Builders, as the layout window stores them.
// A layout entry: blank and item number, column and row as typed, blank and tick.
std::string layoutpost_tekst(int item, const std::string& kolom, const std::string& rij, bool vinkje);
// A measurement entry: the bare digit, column and row as typed, blank and tick.
std::string metingpost_tekst(int item, const std::string& kolom, const std::string& rij, bool vinkje);
// Entries joined by "|".
std::string layout_samenvoegen(const std::vector<std::string>& posten);

}  // namespace Module1
