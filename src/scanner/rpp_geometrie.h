#pragma once
// The geometry of the unfolded pipe wall: the band's height stands for the circumference C of the
// pipe, so s twips per metre = band height / C in both directions, and strip k covers the
// distances from `eind_afstand` + k × r × C (r its width/height ratio). Which strips are loaded
// for a distance, where they lie in the band while it scrolls, the ruler and the marker, the
// click in the band, the measuring pair and the enlarged image. Twips and pixels as the windows
// give them; nothing here draws.
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Scanner {

inline constexpr double kPi = 3.141592;
inline constexpr int kMaxExtra = 8;           // strips loaded after the first loaded one
inline constexpr double kMarkerBreedte = 50;  // twips
inline constexpr double kKnopBreedte = 255;   // a scroll button as designed; wider where its caption needs it
inline constexpr int kGeenHoogte = 711;  // message: no height at this pipe
inline constexpr int kCdatFout = 709;  // message: no proper start and end in the scanner's log

// The pipe's height in millimetres from its field; nothing when it is empty, 0 or no number: the
// wall then has no scale.
std::optional<double> hoogte_mm(const std::string& veld);
inline double omtrek(double hoogte_mm) { return kPi * hoogte_mm / 1000.0; }

// The last line's second field of cdat.txt, read with "." whatever the locale. `fout` when the
// log has fewer than three lines or line 2 or the last line lacks a second field; the distance
// is given as far as it could be read.
struct Einde {
  std::optional<double> afstand;
  bool fout = false;
};
Einde eind_afstand_lezen(const std::string& inhoud);

// A distance text with either separator made the locale's, and its value.
std::string scheiding_normaliseren(const std::string& tekst, const std::string& decimaalteken);
double afstand_waarde(const std::string& tekst, const std::string& decimaalteken);

// The first strip to load for a distance: floor((m − eind) / (r × C)), never below 0; nothing
// when the ratio or C is 0.
std::optional<int> strook_voor_afstand(double meters, double eind_afstand, double verhouding, double c);
// The marker's left edge in the ruler: centred on the distance.
inline double marker_links(double meters, double s, double breedte = kMarkerBreedte) {
  return s * meters - breedte / 2;
}
// The ruler's left edge in the window: its 0 m lies where the band would show distance 0.
double maatlijn_links(int schuif_offset, double twips_per_pixel, double band_links, int rpp_positie,
                      double strookbreedte, double eind_afstand, double s);
// The ruler's reading of a click in it, "###.00" with the locale's separator.
std::string maatlijn_klik(double x_twips, double s, const std::string& decimaalteken);

// The ruler's marks between two x positions in its own twips: every 0.1 m a short black line,
// every metre a red one with its number, from 0 to 1000 m.
struct Maatstreep {
  double x;
  bool meter;
  int nummer;  // metres; only for a metre mark
};
std::vector<Maatstreep> maatstrepen(double s, double van, double tot);

// The strips of the band: the loaded window of at most nine strips and their lefts in pixels.
struct Strook {
  int index;
  int links;
  int breedte;
};
class Band {
 public:
  int laatste_strook = -1;
  double verhouding_eerste = 0;
  double verhouding_laatste = 0;
  int hoogte = 0;  // H, the band's height in pixels
  int rpp_positie = 0;
  int extra_stroken = 0;
  bool overslaan = false;
  std::deque<Strook> geladen;

  // The width of strip k: its ratio (the last strip its own) × H, whole pixels.
  int breedte(int k) const;
  double verhouding(int k) const { return k < laatste_strook ? verhouding_eerste : verhouding_laatste; }
  // The load at `rpp_positie`: strips side by side from the band's left edge; empty when the
  // position lies beyond the last strip. A full strip's width goes into `strookbreedte` when more
  // strips follow the loaded ones.
  void laden(int positie, float& strookbreedte);
  // One scroll position: lays the loaded strips out at `positie` and moves the set by one strip
  // at an end; may change `positie`. What was loaded and released is returned for the window.
  struct Wissel {
    std::optional<int> geladen;
    std::optional<int> vrijgegeven;
  };
  Wissel positioneren(int& positie);
  const Strook* strook(int index) const;
  // The first strip for a distance (`positie_bepalen`), by the ratio of the strip placed last;
  // `herladen` when it differs from the loaded one, which then is set; `fout` when no strip
  // length can be formed.
  enum class Keuze { gelijk, herladen, fout };
  Keuze positie_bepalen(double meters, double eind_afstand, double c);
};

// The scroll step in pixels: the first loaded strip's width / (5 × C).
int schuifstap(int breedte, double c);
// The repeat of a held scroll button: a first step 5 ms after the press, four more 100 ms apart,
// then a step every 5 ms.
class Herhaling {
 public:
  void neer() { teller_ = 0, interval_ = 5; }
  void op() { interval_ = 5; }
  // After a tick: the interval to the next one.
  int tik() { return interval_ = ++teller_ < 5 ? 100 : 5; }
  int interval() const { return interval_; }

 private:
  int teller_ = 0;
  int interval_ = 5;
};

// A click in the band in metres: x along the pipe (the ruler's reading under it), y around the
// circumference from the band's top. X and Y in twips from the band's corner, which lies
// `band_links` twips from the window's left edge, where the ruler's left edge is measured from.
struct Punt {
  double x;
  double y;
};
Punt klikpunt(double X, double Y, double maatlijn_links, double s, double band_links);

// "###.##": up to two decimals, no leading zero, the locale's separator.
std::string meetformaat(double waarde, const std::string& decimaalteken);

// The measuring pair: two clicks give a distance, the area of the rectangle they span and the
// area of a circle with that distance as diameter; then the next click begins a new pair.
class Meting {
 public:
  void klik(Punt p);
  std::optional<Punt> punt1, punt2;
  std::string afstand, oppervlak, cirkel;  // formatted; empty between the clicks of a pair
  std::string decimaalteken = ".";
};

// The enlarged image of the strip under a click (a strip taken as 2 × C long here): its index,
// the fraction of its width and of the circumference; nothing beyond the last strip.
struct Vergroting {
  int strook;
  double f;
  double fy;
  double links;  // the image's place in the diagram strip, twips
  double top;
};
std::optional<Vergroting> vergroting(Punt p, double eind_afstand, double c, int rpp_positie, int laatste_strook,
                                     double strook_breedte, double strook_hoogte, double beeld_breedte,
                                     double beeld_hoogte);

// The viewer's layout in twips from its inner size; nothing below 500 twips either way.
struct Indeling {
  double hb;
  double band_links, band_breedte, band_hoogte;
  double knop_hoogte;
  double maatlijn_top, maatlijn_hoogte;
  double marker_hoogte;
};
std::optional<Indeling> indeling(double binnen_breedte, double binnen_hoogte, double knop_breedte = kKnopBreedte);

// Where the viewer stands by default: beside the film, bottom edges with the main window's.
struct Rechthoek {
  double links, top, breedte, hoogte;
};
Rechthoek standaardplaats(double diagram_links, double film_hoogte, double hoofd_top, double hoofd_hoogte,
                          double inspectie_breedte);
// The diagram strip's height beside the viewer: the inspection window's inner height − 100 when
// the viewer lies wholly beside the strip, the room above the viewer when it covers part of it
// (only when more than 500), else nothing.
std::optional<double> diagram_hoogte(double strip_links, double strip_breedte, const Rechthoek& viewer,
                                     double hoofd_links, double hoofd_top, double hoofd_rand,
                                     double inspectie_binnenhoogte, double tab_hoogte);

}  // namespace Scanner
