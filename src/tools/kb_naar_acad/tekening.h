#pragma once
// The drawing of a sewer network from the drawing text files another program writes (TAB
// separated, blanks around each field dropped, one record a line):
// - pipes, 26 fields: begin X, Y, end X, Y (1-4), colour and layer of the line (5, 6), size text,
//   round-profile flag and material (7-9), the label's colour, layer and height (10-12), the under
//   text with its colour, layer and height (13-16), the begin text, colour, layer and height of the
//   begin and end texts, the end text (17-21), the begin and end manholes' names (25, 26; "x6" and
//   "x7": a loose line without manholes);
// - manholes, 17 fields: centre X, Y (1, 2), colour, layer, size and kind of the symbol (3-6), the
//   name with its colour, layer and height (7-10), the underlined second text with its colour,
//   layer and height (11-14), the fill's layer, fill colour and rim colour (15-17);
// - legend: the origin X and Y in line 1, then per entry its colour and text.
// Every pipe is a line with its texts along it, every manhole a symbol with its name in the first
// quadrant around it that no pipe leaves through, and the legend a title and a line per entry.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/conversie.h"
#include "tools/kb_naar_acad/dxf_schrijver.h"

class QObject;

namespace kb_naar_acad {

inline constexpr const char* kStrengen = "tekening_strengen.txt";
inline constexpr const char* kPutten = "tekening_putten.txt";
inline constexpr const char* kLegenda = "tekening_legenda.txt";
inline constexpr const char* kMaten = "tekening_maten.txt";

// Which quadrants the pipes of a manhole leave it through (1 upper left, 2 upper right, 3 lower
// left, 4 lower right) and its name as the pipes file first spelled it.
struct Putkwadranten {
  std::string naam;
  std::array<int, 5> rij{};  // rows 1 to 4 hold 1 for a quadrant taken
};

class clsKBnaarDXF : public platform::clsKBnaarDXF {
 public:
  // "test.dxf" in the user's temporary folder: one line on layer "TestLaag".
  void SchrijfTest() override;
  // The same test drawing into `doel`.
  void schrijf_test(const std::string& doel);
  // The drawing of the pipes, manholes and legend files into `DoelBestand` (the dimension-lines
  // file is not read); "Klaar!" when it stands, with the lines that were skipped. A legend path
  // that names no file (the bare folder) leaves the drawing without legend. Throws Tekenfout when
  // the drawing cannot be made; the target is then as it was.
  void SchrijfTekening(std::string& DoelBestand, std::string& BronPutten, std::string& BronStrengen,
                       std::string& Verklaringbestand, std::string& MaatlijnBestand) override;
  std::string GetUserLocaleInfo(std::int32_t Locale, std::int32_t LCType) override;

  // Run between the lines of the pipes and the manholes file, at most every 20 ms: the screen's
  // pending events.
  std::function<void()> tussendoor;
  // The window the drawing is made from (none from the command line): its close, the program's
  // close or its end stops the drawing between two lines, with nothing written (Tekenfout).
  QObject* venster = nullptr;

  // What the last drawing left: lines skipped with the numbers of the first of them, the
  // manholes' quadrants by index, the index.
  static constexpr std::size_t kGenoemdeRegels = 10;
  long long overgeslagen_strengen = 0;
  long long overgeslagen_putten = 0;
  std::vector<long long> overgeslagen_strengregels, overgeslagen_putregels;
  const std::vector<Putkwadranten>& put_kwadranten() const { return kwadranten_; }
  // The index of a manhole name (letter case ignored); -1 when the pipes named it nowhere.
  long long putnummer(const std::string& naam) const;
  // The path of the test drawing.
  static std::string testbestand();

 private:
  void tekenen(const std::function<void()>& verder);
  // Each draws one line of its file; false (nothing drawn) for a line the drawing cannot use.
  bool streng(const std::vector<std::string>& v);
  bool put(const std::vector<std::string>& v);
  void legenda();
  long long put_registreren(const std::string& naam);
  std::string get(const std::string& waarde) const { return vervang_decimaalteken(waarde); }

  Dxf_schrijver dxf_;
  std::string bronputten_, bronstrengen_, maatlijnbestand_, verklaringbestand_;
  std::string begin_x_, eind_x_, begin_y_, eind_y_, verschuiving_x_, verschuiving_y_, midden_x_, midden_y_,
      hoek_, put_x_, put_y_, puttekst_x_, puttekst_y_;
  std::unordered_map<std::string, long long> putnummers_;
  std::vector<Putkwadranten> kwadranten_;
  std::string legendahoogte_;
};

}  // namespace kb_naar_acad
