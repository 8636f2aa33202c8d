#pragma once
// The slope viewer's state without its window: the sample table of one measurement, its pipe,
// the lists and boxes the viewer reads and fills, and the readers that turn one block of slope
// data into samples. The window shows it; the exports and printing walk it entry by entry.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Boom;
class Knoop;
class Tekenvlak;
}  // namespace platform

namespace slope {

// A list box: its rows (text, the byte position it stands for, selected) and its current row.
struct Lijst {
  struct Item {
    std::string tekst;
    long long positie = 0;
    bool gekozen = false;
  };
  std::vector<Item> items;
  int huidig = -1;

  void leeg() { items.clear(); huidig = -1; }
  void toevoegen(std::string tekst, long long positie = 0) { items.push_back({std::move(tekst), positie, false}); }
  const std::string& huidige_tekst() const;
};

// One row of the sample table: column 1 position (m), 2 inclination (%), 5 bottom level and
// 6 water level (cm); columns 0, 3 and 4 hold nothing. Empty reads as 0.
using Rij = std::array<std::optional<double>, 7>;

// The value of a cell, empty as 0.
inline double getal(const std::optional<double>& cel) { return cel.value_or(0.0); }

// The lines of one measurement while the RMB export runs; a distance that does not fit the record
// leaves the measurement out.
struct RmbBlok {
  std::string regels;
  bool buiten_bereik = false;
};

struct Helling {
  // Row 0 is never used; rows 1 to aantal_waarden hold the samples of the current measurement.
  // The table grows with the block: a pipe of any length keeps every sample.
  std::vector<Rij> waarden = std::vector<Rij>(1);
  long aantal_waarden = 0;

  std::string rioolregel;  // the pipe's record line, empty when not found

  // A connection of the pipe, as the graph marks it: the distance text with the locale decimal
  // sign, the fourth and fifth character of its code and the observation's selected image.
  struct Aansluiting {
    std::string afstand;
    char teken4 = ' ', teken5 = ' ';
    int beeld = 0;
  };
  std::vector<Aansluiting> rioolgegevens;  // the connections of the pipe looked up last

  // The standing water of the current measurement as the three printed lines say it: the
  // highest top (cm), the pipe's content over the measured length and the lost storage (m3).
  struct Berging {
    double top = 0, inhoud = 0, verlies = 0;
    std::array<std::string, 3> regels;
  };
  std::optional<Berging> berging;  // none when the last run had no pipe length

  // Profile extremes and closing difference of the current measurement.
  double meetlengte = 0, hoogte = 0, max_hoogte = 0, min_hoogte = 0, sluitfout = 0;
  double bob_meting_begin = 0, bob_meting_eind = 0, eind_afstand = 0;
  long eerste_monster = 1;

  bool rmb_bron = false;  // the list was built from an .RMB
  bool uitgeschaald = false;
  std::string uitvoer_doel;  // "printer" or "scherm1"; the RMB export empties it
  double hoogte_factor = 1;
  // Where the graph stands on its surface: the left margin and the top (twips), twips per metre.
  double linker_marge = 0, grafiek_boven = 0, schaal_x = 1;
  // On paper the band above the graph's top that holds the manholes' names, inside the graph's box
  // (twips); the header ends above it.
  double naamband = 0;
  // The graph's margin on each side as a share of the width: "Kantlijn", on paper widened where the
  // height scale's numbers (6 points, bold at the widest) would not fit between the box and the
  // sheet's frame of 2.5 %, the widest of this graph's numbers (`breedste_hoogtegetal`) included.
  double kantlijn() const;
  std::string breedste_hoogtegetal;
  platform::Tekenvlak* uitvoer_object = nullptr;  // the surface the graph draws on; none: no lines

  // The graph: the scale mode (0 "Deze grafiek schalen", 1 "Uitgeschaald", 2 "Vaste stappen",
  // 3 "Vaste schaal") and its range boxes in millimetres, the margin and the line width.
  int Option1 = 2;
  std::string Text2, Text3, Text4 = "500", Text5 = "500", Text11 = "0.05", Text12 = "1";
  bool Check9 = true;  // "Opschot tonen"
  double schaal_y = 1, lopende_hoogte = 0;
  double regelafstand = 80, voeglijn_verschuiving = 0;

  Lijst List1, List2, List3;
  bool Check4 = false, Check5 = false, Check6 = false, Check8 = false;
  bool Check3 = false;  // "Tabel printen"
  // "Voeglijnen", "Hoek buizen", "Script voor AutoCad 14+".
  bool Check1 = false, Check2 = false, Check7 = false;
  std::string Text1;  // "Buislengte": the section length of the joint lines (m)
  std::array<std::string, 2> Text9;

  // The bytes of slope data that the readers take their lines from: data given whole, or the part
  // of a slope file from a measurement's position on, read piece by piece as the reader goes on.
  // A slope file is read, never mapped: another program may shorten it while it is read.
  class Bron {
   public:
    using Lezer = std::function<long(char*, std::size_t)>;
    Bron() = default;
    Bron& operator=(std::string tekst) {
      lezen_vanaf(0, nullptr, 0);
      tekst_ = std::move(tekst);
      return *this;
    }
    // The data from file offset `van` on, read `stuk` bytes at a time through `lezen`: up to n
    // bytes at p where the last read ended, their count, 0 at the end, negative when the read
    // failed.
    void lezen_vanaf(long long van, Lezer lezen, std::size_t stuk) {
      tekst_.clear();
      basis_ = van;
      lezen_ = std::move(lezen);
      stuk_ = stuk;
      eind_ = !lezen_;
      fout_ = te_lang_ = false;
    }
    void clear() { *this = std::string(); }
    // The bytes held: those at file offsets basis() to basis() + size().
    const char* data() const { return tekst_.data(); }
    std::size_t size() const { return tekst_.size(); }
    long long basis() const { return basis_; }
    // Reads the next piece after the bytes held, which keep theirs from file offset `houden` on;
    // false at the end of the data, when a read failed or when what is kept is longer than any
    // line of a slope file.
    bool meer(long long houden);
    bool eind() const { return eind_; }
    // A read failed, or a line was longer than any line of a slope file (te_lang): what was read
    // is not the data.
    bool fout() const { return fout_; }
    bool te_lang() const { return te_lang_; }

   private:
    std::string tekst_;
    long long basis_ = 0;
    Lezer lezen_;
    std::size_t stuk_ = 0;
    bool eind_ = true, fout_ = false, te_lang_ = false;
  };
  // The slope data of the measurement being read and the read position (a file offset).
  Bron bron;
  std::size_t leespositie = 0;
  // Of the slope file listed last: its path and what changes with any write to it.
  struct Bronstand {
    std::string pad;
    long long apparaat = 0, inode = 0, grootte = -1, gewijzigd_ns = 0, status_ns = 0;
    bool operator==(const Bronstand&) const = default;
  };
  Bronstand bronstand;

  int rmb_meldingen = 0;  // how often the unreadable-kind message was shown in this run

  // What the viewer reaches outside itself: the inspection tree and the loading of a row's
  // observations, and the events the window lets run after each pipe of an .RMB.
  platform::Boom* boom = nullptr;
  std::function<void(platform::Knoop*)> boomrijen;
  std::function<void()> gebeurtenissen;
  // A stop asked of the RMB export: looked at after each pipe; a stopped export writes nothing.
  std::function<bool()> stoppen;
  // Set while the RMB export runs: it takes the line of each pipe looked up.
  std::function<void(const std::string&)> rmb_export;
  // Brings the byte-sample file beside the slope file at this path up to date (the window drives
  // its hidden conversion window); without it the conversion runs here.
  std::function<void(const std::string&)> bytemonsters_verversen;
  // The lines of the measurement in hand while the RMB export runs.
  std::optional<RmbBlok> rmb_blok;
  // "RMB-bestand": the measurement file of the slope data in use, every measurement of the list
  // run with the export's settings and written whole. Says why when it writes nothing and names the
  // measurements it left out. True when the file was written.
  bool rmb_bestand_maken();

  // Finds the slope data of the open inspection file and lists its measurements in pipe order.
  void Command8_Click_HEL();
  // Selects the entries of the pipe (or the manhole) selected in the inspection tree.
  void Command9_Click();
  // Looks the pipe of the entry at List1's current index up in the tree: the entry takes the pipe's
  // length (unless Check8), List2 its line with the direction marker, and the connection table.
  void gegevens_rioo_zoeken();
  // Runs the entry at List1's current index: its samples read and condensed.
  void hellalg();
  // The height change, its extremes, the measured length, the ideal inverts and the closing
  // difference of the samples read.
  void maximalen();
  // The corrected bottom (column 5) and the standing water (column 6) of the samples read, the
  // pipe's content and its lost storage; with `printen` the three lines on `uitvoer_object` when
  // there is one.
  void opschot_bepalen(bool printen = true);
  // The storage lines of the last `opschot_bepalen` on `uitvoer_object`, on a white ground over
  // whatever the graph has drawn there.
  void bergingsregels_printen();
  // While a run over every measurement holds it: the sewer system's highest water levels as the
  // management folder had them when the run began (none: the file is not there), read once for
  // all measurements instead of once per measurement.
  struct VasteWaterstanden {
    std::optional<std::string> inhoud;
  };
  std::optional<VasteWaterstanden> vaste_waterstanden;
  // The readout of a click at `x` (twips) on the graph: the bottom and the water level of the sample
  // there. None before a measurement is shown.
  std::optional<std::string> Picture1_MouseUp(double x);
  // The vertical scale of the graph fitted to the corrected profile, its start height and the
  // range boxes.
  void uitschalen();
  // The frame of the graph and the two manholes above it.
  void kader();
  void kadergrafiek() {}
  // The profile of the current measurement on `uitvoer_object`: bottom, standing water, ideal
  // line, axes and the sentences of the greatest deviations.
  void lijn();
  // The greatest deviations of the bottom above and below the ideal line, as texts: distance,
  // measured level, ideal level, deviation. An extreme that no sample reaches stays empty.
  struct Afwijkingen {
    std::optional<std::array<std::string, 4>> boven, onder;
  };
  Afwijkingen tabel_alleen_max();
  // One sample of the measurement against the ideal line between the inverts (metres): its
  // measured level, the ideal level there and the deviation (positive above the line).
  struct Tabelrij {
    long i = 0;
    double niveau = 0, ideaal = 0, afwijking = 0;
  };
  // Samples 2 to n against the ideal line; none when neither the pipe nor the entry has a length.
  std::optional<std::vector<Tabelrij>> tabelrijen();
  std::array<std::string, 4> rijteksten(const Tabelrij& r) const;
  Afwijkingen afwijkingen(const std::vector<Tabelrij>& rijen) const;
  // With "Tabel printen": on paper a page of the rows, their largest deviations and the footer
  // after the graph; during the RMB export the records of the measurement instead. Nothing on
  // the screen.
  void tabel();
  void tabelkop();
  // The end of a printed page: the report's footer, the contents entry `inhoud` (none when empty),
  // the page count, then a new page or the end of the job.
  void pagina_voet(const std::string& inhoud = {});
  // The header of the printed page above the graph; on the screen only its font size.
  void lijntekstenboven();
  std::string kop_titel() const;
  // The labelled rows of the header's two blocks.
  std::vector<std::pair<std::string, std::string>> kopregels_links() const;
  std::vector<std::pair<std::string, std::string>> kopregels_rechts() const;
  // The joint lines over the graph, one a section length (`Text1`) apart, the pattern one step
  // further on each call; with Check2 the angle between the sections at each joint.
  void buisstrepen();
  // The section length: `Text1`, 0 or no number as 1 m.
  double sectielengte() const;
  // Where the joint lines stand (surface units) and their angles (degrees, to hundredths) at the
  // present offset.
  std::vector<double> voeglijn_posities(double p) const;
  std::vector<double> voeghoeken(double p) const;
  // With Check7, the profile just drawn appended to its script and table files in the temporary
  // folder: s0 the first used sample, h0 the start offset, P the pipe length the scale uses.
  void profielbestanden_schrijven(long s0, double h0, double P);
  // The corrections of the slope data in use, each written whole with a backup beside it and the
  // list built again. The header line of the current entry's block, found at its position; none
  // when no header of the file's kind stands there.
  std::optional<std::string> kopregel() const;
  // "Sla op": that line replaced by `tekst`, which must be a header of the file's kind.
  bool kopregel_opslaan(const std::string& tekst);
  // "Vlak trekken ?": every sample of the current entry's pipe takes the inclination of the
  // straight line between the inverts (Text9); the entry of the pipe is chosen again afterwards.
  bool vlak_trekken();
  // "Origineel terugzetten ?": the pipe's first block taken back from the reference copy "_org.hel".
  bool origineel_terugzetten();
  // On paper: the legend of the water classes (with "Opschot tonen") and the end of the page.
  void legenda_en_pagina_einde();
  // Ends a printed graph page: a new page within a series, else the end of the job.
  std::function<void()> pagina_einde;
  // The top margin of printed report pages, a percentage of the page height ("1 op 1 marge boven").
  double marge_boven = 2.5;
  // The first sample that starts the measurement: the first row less than 0.5 m from the one before.
  long eerste_gebruikt() const;
  // Position and inclination of row i; 0 outside the samples.
  double x(long i) const {
    return i >= 0 && static_cast<std::size_t>(i) < waarden.size() ? getal(waarden[static_cast<std::size_t>(i)][1]) : 0.0;
  }
  double g(long i) const {
    return i >= 0 && static_cast<std::size_t>(i) < waarden.size() ? getal(waarden[static_cast<std::size_t>(i)][2]) : 0.0;
  }

  // The file beside the open inspection file with this ending, in whatever letter case it has.
  std::optional<std::string> slope_bestand(const std::string& achtervoegsel) const;

  // Empties the table before a measurement.
  void waarden_legen();
  // The readers: each reads from `leespositie` up to its block's end.
  void waardenin();
  void waardenin_HEL();
  void waardenin_else();
  void waardenin_RMB();
  // Reverses the order of rows 1 to aantal_waarden, columns 1 and 2.
  void omkeren();

  // Turns the inclination exports beside the open file into slope files through the converter
  // component; without it, says so.
  void converteren();
  // Reads the current entry's measurement from file offset `van` of `hellingbestand` on, the
  // part it takes and no more. The file must not change while it is read: the samples then stay
  // empty, and the message that says why is returned (empty when the samples stand).
  std::string meting_lezen(long long van);
  // The kinds of slope data a list is made of.
  enum class Lijstsoort { hel, bytes, rmb };
  // The list of a slope file of kind `soort`, read piece by piece through one buffer of `buffer`
  // bytes (grown only for a line longer than it, up to the longest line a reading takes), which
  // `lezen` fills: up to n bytes at p, their count, 0 at the file's end, negative when the read
  // failed. `stand` is the file as it stood before: when a read failed, a line was longer than
  // any line of a slope file, the bytes read were not its size or the file at its path changed
  // meanwhile, what was listed is not the file and the list stays empty. Returns the message that
  // says why, empty when the list stands.
  std::string lijst_lezen(Lijstsoort soort, const Bronstand& stand, const std::function<long(char*, std::size_t)>& lezen,
                          std::size_t buffer);
  std::string lijst_HEL_lezen(const Bronstand& stand, const std::function<long(char*, std::size_t)>& lezen,
                              std::size_t buffer) {
    return lijst_lezen(Lijstsoort::hel, stand, lezen, buffer);
  }
  void sorteren();
  void List2_vullen();
  // The pipe node's file line with the direction marker in its fifth character: "E" when its first
  // observation was recorded from the end manhole, else "B" (the observations loaded first).
  std::string met_richting(platform::Knoop* riool);
  std::vector<std::string> sleutels;  // the hidden sort list, one key per entry

  // Next line from `leespositie` (CR LF, CR or LF end it); false at the end of the data.
  bool regel_lezen(std::string& regel);
  // The same as a view into the data, valid until the next line is asked for. In the header: the
  // readers call it for each of millions of sample lines.
  bool regel_lezen(std::string_view& regel) {
    for (;;) {
      const char* d = bron.data();
      const std::size_t n = bron.size();
      const std::size_t begin = leespositie - static_cast<std::size_t>(bron.basis());
      std::size_t e = begin;
      while (e < n && d[e] != '\r' && d[e] != '\n') ++e;
      // A line that runs to the end of the bytes held, or a CR there whose LF may follow, goes on
      // in the next piece. A refill moves and drops the bytes held, whether it found more or the
      // end: the line is looked for again in what it left, never through `d`.
      if ((e == n || (e + 1 == n && d[e] == '\r')) && !bron.eind()) {
        bron.meer(static_cast<long long>(leespositie));
        continue;
      }
      if (begin >= n) return false;
      regel = std::string_view(d + begin, e - begin);
      std::size_t na = e < n ? e + 1 : n;
      if (e < n && d[e] == '\r' && na < n && d[na] == '\n') ++na;
      leespositie += na - begin;
      return true;
    }
  }
};

// The step between samples as the viewer colours it: below 0.08 m, to 0.1, to 0.2, above.
enum class Stapgrootte { klein, normaal, groot, te_groot };
Stapgrootte stapgrootte(double eerste_positie, long aantal);

// The three lines of the standing water: the highest top T (cm), the profile word and height (mm),
// the pipe's content V and the lost storage B (m3); the third stays empty when V is 0.
std::array<std::string, 3> bergingsregels(double top, const std::string& woord, double profiel_mm, double inhoud, double verlies);

// The number texts of the profile's tables: a distance with two decimals, a level with three,
// a deviation with four and its sign mark behind ("+" or "-/-"). Written from the value rounded
// to its decimals, so that 1.9996 gives " 2.000".
std::string afstand_tekst(double v);
std::string niveau_tekst(double v);
std::string afwijking_tekst(double v);
// The height range step of "Vaste stappen" for a range of `mm` millimetres.
std::string vaste_stap(double mm);

// The name of a pipe's script and table files without extension: the trimmed id, "_", the
// seconds since midnight; "/", "\\", ":" and a leading "." of the id become "_".
std::string profielbestand_naam(std::string_view pipe_id, int seconden);

// Fields of a text split at a separator (an empty text gives one empty field).
std::vector<std::string_view> velden(std::string_view tekst, char scheiding);
// The leading-number rule of the slope files.
double helling_getal(std::string_view tekst);

// The sewer system's highest water levels (verloren_berging_max_waterstand.txt in the management
// folder); none when the file is not there or cannot be read.
std::optional<std::string> max_waterstanden_lezen();

}  // namespace slope
